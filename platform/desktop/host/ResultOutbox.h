#pragma once
// The sandbox host's results on their way to the game. Each tick at most one leaves, posted to the main thread the
// way a native posts it; the game's named refreshes of one tick merge, so two purchases answered in one tick would
// show as one. Nothing leaves before the game is ready for the host (`ZormSDK::isInit_`): the sandbox loses no
// result, where a phone would drop it.

#include <deque>
#include <functional>

namespace desktop::host {

class ResultOutbox {
public:
    ResultOutbox();
    ~ResultOutbox();
    ResultOutbox(const ResultOutbox&) = delete;
    ResultOutbox& operator=(const ResultOutbox&) = delete;

    // `send` posts one result (it calls a native, or posts a closure itself).
    void push(std::function<void()> send);
    std::size_t size() const { return waiting_.size(); }

    // Sends the oldest waiting result, once the game is ready; the director's scheduler calls it every tick.
    void tick();

private:
    std::deque<std::function<void()>> waiting_;
};

} // namespace desktop::host
