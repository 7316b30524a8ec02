#pragma once
// One logger for the engine and the game. Messages go to standard error and, once the writable folder is known, to
// "quillenbry.log" there. Tests can capture what was logged.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);
void setFile(const std::string& path);
void setMinimum(Level level);
// Every message also goes to the sink while it is set; used by tests to see what was reported.
void setSink(std::function<void(Level, std::string_view)> sink);

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) {
    write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
    write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
    write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

} // namespace eng::log
