#pragma once
// Reference counting for everything that lives in the scene graph.
//
// An object starts with one reference owned by whoever created it. `create` functions hand that reference to the
// autorelease pool, which drops it at the end of the tick, so a freshly created node survives exactly as long as
// somebody (usually its parent) retains it. Game code keeps nodes through `Ptr` (counted) or `Weak` (observing) and
// never calls retain or release itself.

#include <memory>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    void release();
    // Hands the creator's reference to the pool; returns this for chaining.
    Ref* autorelease();
    int refCount() const { return refs_; }

    // A token that expires when this object is destroyed; `Weak` is built on it.
    std::weak_ptr<Ref*> lifeToken();

protected:
    Ref() = default;

private:
    int refs_ = 1;
    std::shared_ptr<Ref*> life_;
};

// Releases every object handed to `autorelease` since the last drain. The director drains once per tick.
namespace AutoreleasePool {
void add(Ref* object);
void drain();
std::size_t pending();
} // namespace AutoreleasePool

// Intrusive counted pointer.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(o.get()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(const Ptr& o) {
        Ptr(o).swap(*this);
        return *this;
    }
    Ptr& operator=(Ptr&& o) noexcept {
        Ptr(std::move(o)).swap(*this);
        return *this;
    }
    Ptr& operator=(T* p) {
        Ptr(p).swap(*this);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(p_, nullptr))
            old->release();
    }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Observing pointer: `get()` is null once the object has been destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) { *this = p; }
    Weak& operator=(T* p) {
        if (p)
            token_ = static_cast<Ref*>(p)->lifeToken();
        else
            token_.reset();
        return *this;
    }

    T* get() const {
        auto alive = token_.lock();
        return alive ? static_cast<T*>(*alive) : nullptr;
    }
    Ptr<T> lock() const { return Ptr<T>(get()); }
    bool expired() const { return token_.expired(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<Ref*> token_;
};

// Constructs T, runs its `init(args...)` and hands it to the pool; null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
