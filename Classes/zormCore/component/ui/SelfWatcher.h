#pragma once
// A token that an element owns and that expires with it. A closure that may run after the element is gone (a call
// posted to the next tick, a timer elsewhere) keeps a `Watch` and does nothing once `alive()` is false.

#include <memory>

namespace zq {

class SelfWatcher {
public:
    class Watch {
    public:
        Watch() = default;
        bool alive() const { return !token_.expired(); }

    private:
        friend class SelfWatcher;
        explicit Watch(std::weak_ptr<const void> token) : token_(std::move(token)) {}
        std::weak_ptr<const void> token_;
    };

    SelfWatcher() : token_(std::make_shared<char>(0)) {}
    // A copied element gets its own token, never the original's.
    SelfWatcher(const SelfWatcher&) : SelfWatcher() {}
    SelfWatcher& operator=(const SelfWatcher&) { return *this; }

    Watch watch() const { return Watch(token_); }

private:
    std::shared_ptr<const void> token_;
};

} // namespace zq
