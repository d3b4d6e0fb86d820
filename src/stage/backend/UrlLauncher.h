#pragma once
#include <string>

namespace stage {

// Opens a checked http(s) URL with the platform's browser; false when it cannot. Main thread.
bool launchUrl(const std::string& url);

} // namespace stage
