#pragma once
// The paths the game calls, with their methods. Paths are matched exactly and with case.

#include "platform/server/Store.h"

#include <span>

namespace qbserver {

enum class Method { Get, Post };

struct Route {
    Method method;
    const char* path;
    Handler handler;
};

std::span<const Route> routes();

// Pictures are served from the content's pictures/ folder under this prefix.
inline constexpr const char* kPicturesPath = "/pictures/";

} // namespace qbserver
