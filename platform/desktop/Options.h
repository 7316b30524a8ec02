#pragma once
// The command line of `quillenbry`. An unknown or malformed option prints one line and ends with status 2.

#include "platform/desktop/Settings.h"

#include <optional>

namespace desktop {

constexpr int kBadOption = 2;

// Fills `out`; returns the exit status when the program should end now (after --help, --version or an error, with
// the text already printed), or nothing to go on.
std::optional<int> parseOptions(int argc, char** argv, Settings& out);

} // namespace desktop
