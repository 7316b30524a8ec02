#pragma once
// The animation half of the skeleton JSON loader.

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/JsonFields.h"

#include <memory>
#include <string>

namespace eng::skel {

class SkeletonData;

// Throws jsonFields::JsonFieldError on malformed or unsupported keys.
std::unique_ptr<Animation> readAnimationJson(const jsonFields::Value& json, const std::string& name,
                                             const SkeletonData& data, float scale);

} // namespace eng::skel
