#pragma once
// The background sprite (control type 22): a picture that fills its box by repeating (or mirroring, or stretching
// its edge) its texture, centred on the position. Position 3 is both the horizontal wrap and the out action, as the
// layouts have it.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace eng {
class Sprite;
}

namespace zq {

class UIBGSprite : public UIBase {
public:
    enum class Wrap : int { Repeat = 0, Mirror = 1, Clamp = 2, Border = 3 };
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    eng::Sprite* getSprite() const { return sprite_.get(); }

private:
    eng::Ptr<eng::Sprite> sprite_;
};

} // namespace zq
