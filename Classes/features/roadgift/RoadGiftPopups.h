#pragma once
// The road gift's two forms: "roadgift", which presents a new cycle's chests (the first one starts the windows), and
// "dailygift", which claims a reached chest. The forms fill `init` when they arrive; the map's pop-up queue calls
// `open`.

#include <functional>

namespace road_gift_popup {

inline constexpr const char* kPresentForm = "roadgift";
inline constexpr const char* kClaimForm = "dailygift";

// Fills an opened form with the chest it is about. Empty: the form opens as laid out.
std::function<void(int kind)>& initPresent();
std::function<void(int kind)>& initClaim();
void openPresent(int kind);
void openClaim(int kind);

} // namespace road_gift_popup
