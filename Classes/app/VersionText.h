#pragma once
// Game versions as the host and the remote settings write them, "2.10.0": compared part by part as numbers, so
// "2.10.0" is above "2.9.0". A missing or unreadable part counts as 0, so "2.1" equals "2.1.0" and "2.x" equals "2".

#include <string>

namespace zorm {

// Negative, 0 or positive as `a` is below, equal to or above `b`.
int compareVersions(const std::string& a, const std::string& b);

} // namespace zorm
