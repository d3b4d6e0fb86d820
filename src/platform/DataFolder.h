#pragma once
#include <string>

namespace platform {

// Creates the writable data folder if missing and checks that a file can be written in it.
// Returns "" when usable, else a one-line reason naming the folder. Call before any scene.
std::string prepareDataFolder(const std::string& dir);

// The asset folder to use: `requested` when given, else the source tree's assets. Returns ""
// and a reason in *error when it is not a folder.
std::string resolveAssetsFolder(const std::string& requested, std::string* error);

} // namespace platform
