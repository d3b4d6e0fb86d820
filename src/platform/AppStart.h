#pragma once
#include "platform/HostOptions.h"

namespace platform {

// Sets up the app on a Director whose backend is running: design resolution, asset folders,
// writable folder, and the first scene. The one place that decides what the user sees first.
// Returns false with a reason in *error when no first scene could be made. Main thread only.
bool startApp(const HostOptions& options, const std::string& assetsDir, std::string* error);
// Tells the app it is about to end, before the Director shuts down. Main thread only.
void stopApp();

} // namespace platform
