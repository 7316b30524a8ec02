#pragma once
// The MD5 digest that the servers' request tokens are made of.

#include <string>

namespace net {

// The digest of `text` as 32 lower-case hex digits.
std::string md5Hex(const std::string& text);

} // namespace net
