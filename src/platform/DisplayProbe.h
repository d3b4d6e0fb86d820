#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace platform {

// How long the display may take to answer a new client before the window is given up.
constexpr std::chrono::milliseconds kDisplayAnswerLimit{5000};

// The parts of an X display name "[host]:number[.screen]".
struct DisplayName {
    std::string host; // "" or "unix": this machine's socket
    int number = 0;
};
// nullopt for a name of another shape.
std::optional<DisplayName> parseDisplayName(const std::string& display);

// Asks the X display named by display (as in $DISPLAY) for its first answer, the way a client
// opens its connection, and waits at most limit: a display that accepts and never answers
// would hang the window's start for good. "" when it answered or cannot be asked here (no
// display, another kind of address, a host name to look up); otherwise what went wrong.
std::string probeDisplay(const std::string& display, std::chrono::milliseconds limit);

// Whether a Wayland compositor takes connections at display (as in $WAYLAND_DISPLAY: a name in
// runtimeDir, or a path).
bool waylandReachable(const std::string& display, const std::string& runtimeDir);

} // namespace platform
