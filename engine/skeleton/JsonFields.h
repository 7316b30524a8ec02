#pragma once
// Reading typed members out of skeleton JSON with errors that say where: used by the loader alone.
//
// Every reader throws JsonFieldError naming the place ("animations.walk.bones.leg.rotate[2]") and the fault; the
// loader turns that into its error text. Nothing outside the loader sees the exception.

#include "engine/core/Types.h"
#include "engine/skeleton/Curve.h"

#include <rapidjson/document.h>

#include <string>

namespace eng::skel::jsonFields {

using Value = rapidjson::Value;

struct JsonFieldError {
    std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what);

// Optional members fall back when absent and fail when present with the wrong type.
float number(const Value& object, const char* key, float fallback, const std::string& where);
std::string text(const Value& object, const char* key, const std::string& fallback, const std::string& where);
// Required string member.
std::string requiredText(const Value& object, const char* key, const std::string& where);
// Null when absent.
const Value* object(const Value& parent, const char* key, const std::string& where);
const Value* array(const Value& parent, const char* key, const std::string& where);
// "rrggbbaa" or "rrggbb".
RgbaF color(const std::string& hex, const std::string& where);
// The curve from a key to the next: absent (linear), "stepped", [cx1, cy1, cx2, cy2], or cx1 in "curve" with the
// rest in "c2", "c3" and "c4".
Curve curve(const Value& frame, const std::string& where);
// Fails when the member is present and is not an empty array or object: for features this runtime does not read.
void refuse(const Value& parent, const char* key, const std::string& where, const char* what);

} // namespace eng::skel::jsonFields
