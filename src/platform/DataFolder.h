#pragma once
#include "platform/DataFolderLock.h"

#include <string>

namespace platform {

// Creates the writable data folder if missing (mode 0700, and so any folder above it that is
// made), takes `lock` on it, checks that a file can be written in it and removes the temporary
// files a killed run left there. Returns "" when it can be written, else a one-line reason
// naming the folder; when another copy of the game holds it, nothing at all is written in it
// (lock.state() says so). Call before any scene.
std::string prepareDataFolder(const std::string& dir, DataFolderLock& lock);

// The asset folder to use: `requested` when given; else the installed one, found from the
// program's own folder (bin/../share/chess/assets, wherever the tree was installed); else the
// source tree's (a program run from its build folder). Returns "" and a reason in *error when
// the folder chosen is not a folder.
std::string resolveAssetsFolder(const std::string& requested, const std::string& programFolder,
                                std::string* error);

// The folder holding the running program, or "" when the system does not say.
std::string runningProgramFolder();

} // namespace platform
