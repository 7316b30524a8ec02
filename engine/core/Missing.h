#pragma once
// Every asset or element that was asked for and not found, each listed once (the console's `stats` shows them).

#include <string>
#include <vector>

namespace eng::missing {

// Notes `name` once; returns true the first time, so the caller may log just then.
bool note(const std::string& name);
std::vector<std::string> all();
void clear();

} // namespace eng::missing
