#pragma once
// The writable folder: where it is by default, and making it. The file utilities keep a second copy of the game
// out of it.

#include <string>

namespace desktop {

// $XDG_DATA_HOME/quillenbry, or ~/.local/share/quillenbry; ends with "/".
std::string defaultUserDir();

// Creates the folder and its parents when missing, and normalises it to end with "/".
bool prepareFolder(std::string& dir, std::string& error);

} // namespace desktop
