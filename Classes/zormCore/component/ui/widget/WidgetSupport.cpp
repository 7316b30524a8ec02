/*
 * Shared helpers for the widgets: reading control fields, placing content by anchor, and deciding
 * whether a touch may start on an element. The ControlReader calls pass position and fallback on
 * to the UI manager, so widgets name a field by its schema position. mayTouch combines the
 * element's own state, the manager's open channels and the clipping of its ancestors.
 */
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/widget/Widget.h"

namespace zq::widget {

int ControlReader::integer(int position, int fallback) const {
    return UIManager::getInstance().getControlInt(data_, position, fallback);
}

float ControlReader::decimal(int position, float fallback) const {
    return UIManager::getInstance().getControlFloat(data_, position, fallback);
}

unsigned int ControlReader::colour(int position, unsigned int fallback) const {
    return UIManager::getInstance().getControlColour(data_, position, fallback);
}

std::string ControlReader::text(int position, const std::string& fallback) const {
    return UIManager::getInstance().getControlString(data_, position, fallback);
}

eng::Rgba unpackColour(unsigned int argb) {
    const eng::Rgb rgb = rgbOf(argb);
    return {rgb.r, rgb.g, rgb.b, alphaOf(argb)};
}

// An element's origin lies at its anchor, so this gives the way from there to the middle of its
// rectangle, with y pointing up. TopLeft with 100 by 40 gives (50, -20). Values not listed count
// as centred, which matters because applyPrefix casts the layout's number without checking it.
eng::Vec2 contentCentre(UIBase::UIAnchorType type, const eng::Size& size) {
    const float w = size.width, h = size.height;
    switch (type) {
    case UIBase::TopLeft: return {w / 2, -h / 2};
    case UIBase::BottomLeft: return {w / 2, h / 2};
    case UIBase::TopRight: return {-w / 2, -h / 2};
    case UIBase::BottomRight: return {-w / 2, h / 2};
    case UIBase::TopCentre: return {0, -h / 2};
    case UIBase::BottomCentre: return {0, h / 2};
    case UIBase::LeftCentre: return {w / 2, 0};
    case UIBase::RightCentre: return {-w / 2, 0};
    default: return {0, 0};
    }
}

// A negative position means that the control has no such field, and the element's setting is then
// left alone. The anchor is set last; setAnchorType can be overridden and may lay the content out
// again, as UIScale9SpriteBox does.
void applyPrefix(UIBase* element, const ControlReader& in, int pivot, int enter, int out) {
    if (enter >= 0)
        element->setEnterActionId(in.integer(enter, -1));
    if (out >= 0)
        element->setOutActionId(in.integer(out, -1));
    if (pivot >= 0)
        element->setAnchorType(static_cast<UIBase::UIAnchorType>(in.integer(pivot)));
}

// A child scrolled out of a clipping widget keeps its rectangle, so that rectangle alone would
// still accept touches. The walk starts at the parent, as a node's own clipping does not hide the
// node itself; a null node counts as not clipped.
bool clippedAway(const eng::Node* node, const eng::Vec2& world) {
    for (const eng::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* w = dynamic_cast<const eng::Widget*>(n); w && w->clipsChildren() && !w->hitTest(world))
            return true;
    }
    return false;
}

bool mayTouch(const UIBase* element, const eng::Touch* touch) {
    if (!element->isRunning() || !element->isVisibleOnScreen() || !element->getEnableUserTouch())
        return false;
    const int channel = element->getTouchChannel();
    // Every bit of the element's channel must be open: channel 6 is refused while only 2 is open.
    // Channel 0 passes in any case.
    if ((UIManager::getInstance().getTouchChannel() & channel) != channel)
        return false;
    // Only the touch with id 0 counts, so further fingers cannot press a second element.
    if (touch->getId() != 0)
        return false;
    // An element still moving in or out takes no touch.
    if (element->getActionByTag(UIBase::kEnterActionTag) || element->getActionByTag(UIBase::kOutActionTag))
        return false;
    const eng::Vec2 at = touch->getLocation();
    return element->getTouchRectInWorldTransform().containsPoint(at) && !clippedAway(element, at);
}

int layoutValue(const UIBase* element, FormDataType type) {
    return UIManager::getInstance().getBlockDataByType(element->getFormIndex(), element->getElementIndex(), type);
}

// The frames flag chooses between the loaded sprite frames and the files. A name that is not found
// is noted as missing, while an empty one means no image and goes unnoted.
bool imageExists(const std::string& name, bool frames) {
    if (name.empty())
        return false;
    const bool there = frames ? eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr
                              : eng::files::isFileExist(name);
    if (!there)
        eng::missing::note(name);
    return there;
}

} // namespace zq::widget
