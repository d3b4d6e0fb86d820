#pragma once

namespace stage {

// Moves the file `from` to the name `to` unless that name is taken (then -1 with errno EEXIST);
// -1 with errno set on any other failure, 0 on success.
int renameNoReplace(const char* from, const char* to);

} // namespace stage
