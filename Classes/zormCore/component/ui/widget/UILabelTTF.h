#pragma once
// The text label (control type 2): an outline font from a file, or the system font, with the layout's colour and
// effects, laid out in the element's rectangle. While `globalUseSystemFont` is set (any language but the first),
// every label draws with the system font, as the outline fonts carry only the first language's letters.

#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

namespace zq {

class UILabelTTF : public UILabelBase {
public:
    static inline bool globalUseSystemFont = false;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;
    // With alpha.
    void setOutlineColor(const eng::Rgba& colour);
};

} // namespace zq
