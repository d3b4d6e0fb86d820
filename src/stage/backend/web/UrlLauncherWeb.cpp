#include "stage/backend/UrlLauncher.h"

#include <emscripten.h>

namespace stage {

// A new tab, with no handle back to this page.
bool launchUrl(const std::string& url) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; },
                      url.c_str()) != 0;
}

} // namespace stage
