#pragma once
// What every widget shares when it is built from its control record: the typed reads of its values, the common
// prefix (anchor type, enter and out actions), colours packed as the layouts store them, where an inner visual sits
// for an anchor type, and whether a point is clipped away by a scrolling ancestor.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Types.h"
#include "engine/input/Event.h"

#include <string>

namespace zq::widget {

// Typed reads of one control record, bound once so a widget reads `in.integer(kPress, -1)`.
class ControlReader {
public:
    explicit ControlReader(const UISourceControlData& data) : data_(data) {}
    int integer(int position, int fallback = 0) const;
    bool flag(int position) const { return integer(position) == 1; }
    float decimal(int position, float fallback = 0.0f) const;
    unsigned int colour(int position, unsigned int fallback = 0) const;
    std::string text(int position, const std::string& fallback = {}) const;
    int count() const { return static_cast<int>(data_.values.size()); }

private:
    const UISourceControlData& data_;
};

// Layouts pack colours as ARGB.
eng::Rgba unpackColour(unsigned int argb);
inline eng::Rgb rgbOf(unsigned int argb) {
    return {uint8_t((argb >> 16) & 0xFF), uint8_t((argb >> 8) & 0xFF), uint8_t(argb & 0xFF)};
}
inline uint8_t alphaOf(unsigned int argb) {
    return uint8_t((argb >> 24) & 0xFF);
}

// The centre of an element's content relative to its position, for its anchor type: where an inner visual that is
// drawn around its own origin goes.
eng::Vec2 contentCentre(UIBase::UIAnchorType type, const eng::Size& size);

// Anchor type, enter and out actions from the usual positions; a negative position is not read.
void applyPrefix(UIBase* element, const ControlReader& in, int pivot, int enter, int out);

// True when an ancestor that clips its children (a list, a scroll view) does not contain the world point: what lies
// outside a list's window takes no touch.
bool clippedAway(const eng::Node* node, const eng::Vec2& world);

// Who may take a touch, buttons and check boxes alike: on screen (no hidden ancestor, not clipped away), user touch
// on, the touch channel open, the first finger, no enter or out action running, and the touch on its rectangle.
bool mayTouch(const UIBase* element, const eng::Touch* touch);

// A layout value of an element.
int layoutValue(const UIBase* element, FormDataType type);

// An image from a file, or from a sheet frame when `frames` is set; the name is noted as missing when neither is there.
bool imageExists(const std::string& name, bool frames);

} // namespace zq::widget
