#pragma once
// The game's calls to the sandbox host, in order, for the console's `calls`: each is the method's name followed by
// its arguments, as one JSON array. The log keeps the newest kMaxCalls, so a run that nobody asks stays small.

#include <cstddef>
#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace desktop::host {

using CallArg = std::variant<int, bool, double, std::string>;

class CallLog {
public:
    static constexpr std::size_t kMaxCalls = 10'000;

    void add(const char* method, std::vector<CallArg> args = {});
    // [["trackEvent","enter","action,start_show"],...] since the last take, which it empties.
    std::string take();
    std::size_t size() const { return calls_.size(); }

private:
    std::deque<std::string> calls_;
};

} // namespace desktop::host
