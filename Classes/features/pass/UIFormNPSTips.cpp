/*
 * Fills in the first tier's need, then sends both buttons through the shared flight.
 */
#include "Classes/features/pass/UIFormNPSTips.h"

#include "Classes/data/UserProperties.h"
#include "Classes/features/pass/PassTipFlight.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <fmt/format.h>

namespace zorm {

bool UIFormNPSTips::init() {
    if (!UICustomBase::init())
        return false;
    const auto& tiers = UserProperties::getInstance().battlePass.lv;
    // With no tiers configured, the layout's own text stays.
    if (!tiers.empty())
        setText(kFirstTier, fmt::format("0 / {}", tiers.front()));
    onTap(kLaterButton, [this] { passflight::closeByFlight(this, kLaterButton); });
    onTap(kGoButton, [this] {
        // closeByFlight ignores a closing form by itself, but the page pop-up after it would not;
        // this check keeps a second tap from opening the page again.
        if (isClosing())
            return;
        const bool newer = getFormName() == kNewerForm;
        passflight::closeByFlight(this, kGoButton);
        zq::UIManager::getInstance().popUpFormByName(newer ? kNewerPage : kOlderPage, false);
    });
    return true;
}

} // namespace zorm
