#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
} // namespace

Ref::~Ref() {
    if (life_)
        *life_ = nullptr;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

std::weak_ptr<Ref*> Ref::lifeToken() {
    if (!life_)
        life_ = std::make_shared<Ref*>(this);
    return life_;
}

namespace AutoreleasePool {
void add(Ref* object) {
    pool().push_back(object);
}

void drain() {
    // Releasing may destroy objects whose destructors autorelease others; those wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(pool());
    for (Ref* object : batch)
        object->release();
}

std::size_t pending() {
    return pool().size();
}
} // namespace AutoreleasePool

} // namespace eng
