#pragma once
// The nine-slice box (control type 18): a picture sized to the element, its corners kept (slice mode 0) or simply
// stretched (layout value 18 set to 1), tinted by its colour, optionally drawn grey (shader 1). A touchable box
// swallows the touches on it and reports them through the touch callbacks.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace eng {
class Scale9Sprite;
}

namespace zq {

class UIScale9SpriteBox : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    eng::Scale9Sprite* getSprite() const { return sprite_.get(); }
    void setContentSize(const eng::Size& size) override;
    void setAnchorType(UIAnchorType type) override;

private:
    eng::Ptr<eng::Scale9Sprite> sprite_;
};

} // namespace zq
