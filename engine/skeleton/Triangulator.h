#pragma once
// Cuts a simple polygon (convex or not, either winding) into triangles, for filling clipping shapes.

#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace eng::skel {

// Indices into `polygon`, three per triangle; empty for fewer than three points.
std::vector<uint16_t> triangulatePolygon(const std::vector<Vec2>& polygon);

} // namespace eng::skel
