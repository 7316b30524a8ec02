#pragma once
// The number a counting piece shows (a battery's charge, a step bomb's moves left): drawn with the first of its
// bitmap fonts that exists, else the system font at size 20; it sits in the look's slot "yuansu" when the skeleton
// has one, else at the piece's bottom-right corner.

#include "engine/render/Label.h"

#include <string>
#include <vector>

class BoxSprite;

namespace piecelabel {

inline constexpr float kSystemFontSize = 20.0f;

// inSlot false: always at the corner (a holder keeps its slot for the piece it holds).
eng::Label* attach(BoxSprite& piece, const std::vector<std::string>& fonts, int value, bool inSlot = true);

} // namespace piecelabel
