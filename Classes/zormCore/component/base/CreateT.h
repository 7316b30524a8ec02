#pragma once
// Factories for engine objects: construct, initialise, hand to the autorelease pool; null when the initialisation
// fails, so a caller never holds a half-made object.
//
// `CreateT<T, Base>` is for classes built with no arguments and initialised with `init(args...)`.
// `CreateSimpleT<T, Base>` is for classes whose constructor takes the arguments and whose `init()` takes none (the
// game's forms, built from their layout parameters).
// Both derive from `Base`, so a class writes `class Shop : public zq::CreateSimpleT<Shop, zq::UICustomBase>`.

#include "engine/core/Ref.h"

#include <utility>

namespace zq {

template <class T, class Base>
class CreateT : public Base {
public:
    using Base::Base;

    template <class... Args>
    static T* create(Args&&... args) {
        T* object = new T();
        if (!object->init(std::forward<Args>(args)...)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

template <class T, class Base>
class CreateSimpleT : public Base {
public:
    using Base::Base;

    template <class... Args>
    static T* create(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        if (!object->init()) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

} // namespace zq
