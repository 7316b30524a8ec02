#pragma once
// The rules for file names and paths that a server chooses: a download may land only where the game keeps no state
// of its own, and never outside the folder meant for it.

#include <string>

namespace net {

// One path component: not empty, not "." or "..", no separator, no drive colon, no control character (NUL too).
bool isPlainFileName(const std::string& name);
// A name that the game's own state uses in the writable folder: the database and its side files, the folder lock,
// the play record, the board caches and the social caches.
bool isGameStateFileName(const std::string& name);
// A relative path of plain components joined by "/".
bool isSafeRelativePath(const std::string& path);

} // namespace net
