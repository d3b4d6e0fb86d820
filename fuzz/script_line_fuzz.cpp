// A host automation script: its lines as the host reads them from the file, each parsed.
#include "FuzzInput.h"

#include "platform/ScriptCommand.h"
#include "platform/ScriptLineReader.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::text(data, size));
    std::string text;
    platform::ScriptRead read;
    while ((read = platform::readScriptLine(in, text)) == platform::ScriptRead::LINE) {
        fuzz::require(text.size() <= platform::kMaxScriptLineBytes, "a line within the bound");
        const platform::ScriptLine line = platform::parseScriptLine(text);
        fuzz::require(!(line.command && !line.error.empty()), "a command or an error, not both");
        fuzz::require(line.error.size() < 256, "an error in few words, whatever the line");
    }
    fuzz::require(read != platform::ScriptRead::TOO_LONG || size > platform::kMaxScriptLineBytes,
                  "too long only past the bound");
    return 0;
}
