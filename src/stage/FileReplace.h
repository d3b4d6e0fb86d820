#pragma once
#include <string>
#include <string_view>

namespace stage {

// Durable whole-file writes. The data goes into a new file of a name no one can guess
// (mkostemp: created with O_EXCL, mode 0600) in the target's own folder, is synced, and is then
// renamed onto the target, and the folder is synced: a crash or power cut leaves the old file
// or the new one, never half of one, and a link planted at either name is never followed (a
// link at the target is replaced). Any thread.

// Writes data as the file at path, in place of any file there. False with the reason in *error
// (when given) if it cannot; the temporary file is then gone and the old file as it was.
bool replaceFile(const std::string& path, std::string_view data, std::string* error = nullptr);
// The same, but only where no file of that name exists yet; false (errno EEXIST) otherwise.
bool createNewFile(const std::string& path, std::string_view data, std::string* error = nullptr);

// The folder and any missing folders above it, each made with mode 0700 (only the user may look
// in); true when the path is a folder afterwards.
bool makeFolders(const std::string& path);

// A temporary file that replaceFile left behind (the process was killed between its write and
// its rename), by its name: ".tmp-" and six characters, or an older version's "NAME.tmpPID",
// "NAME.review-PID" or ".write-test-PID".
bool isLeftoverTemporary(const std::string& fileName);
// Removes the leftover temporary files in the folder. Only for a folder no other program
// writes in at the time (the data folder's lock is held).
void removeLeftoverTemporaries(const std::string& folder);

} // namespace stage
