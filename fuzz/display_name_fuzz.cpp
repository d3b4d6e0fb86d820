// The X display's name as $DISPLAY gives it.
#include "FuzzInput.h"

#include "platform/DisplayProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string display = fuzz::text(data, size);
    const std::optional<platform::DisplayName> name = platform::parseDisplayName(display);
    if (!name) return 0;
    fuzz::require(name->number >= 0 && name->number <= 60000, "a display number a port can hold");
    fuzz::require(display.rfind(name->host + ":", 0) == 0, "the host is the name's own start");
    return 0;
}
