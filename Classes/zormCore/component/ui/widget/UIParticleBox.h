#pragma once
// The particle box (control type 17): an effect at the element's centre, the editor particle group of that name
// when there is one, otherwise a particle file of that name. With a start delay the emission waits that long; the
// effect may remove itself when it is done.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace zq {

class UIParticleBox : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    // The effect node; null when neither a group nor a file has the name.
    eng::Node* getEffect() const { return effect_.get(); }

private:
    eng::Weak<eng::Node> effect_;
};

} // namespace zq
