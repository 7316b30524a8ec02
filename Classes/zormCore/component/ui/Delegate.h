#pragma once
// A list of handlers called together. Handlers run in the order added; one may add or remove handlers, which takes
// effect from the next call.

#include <functional>
#include <utility>
#include <vector>

namespace zq {

template <class R, class... Args>
class Delegate {
public:
    using Handler = std::function<R(Args...)>;
    using Id = int;

    Id add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    Delegate& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    void remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    explicit operator bool() const { return !empty(); }

    void operator()(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (entry.handler)
                entry.handler(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

} // namespace zq
