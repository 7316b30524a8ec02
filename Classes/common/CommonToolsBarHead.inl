// The progress-bar head of CommonTools, a template so that it stands on whichever bar widget calls it.

#include "engine/core/Ref.h"

namespace zorm {

template <class Bar>
void CommonTools::registerBarHead(Bar* bar, const std::string& image, float percent) {
    if (!bar)
        return;
    eng::Node* head = barHead(bar, image, bar->getPercent());
    if (!head)
        return;
    if (percent <= bar->getPercent()) {
        head->setPositionX(barHeadX(bar, head, percent));
        return;
    }
    // The bar's own advance is started by the caller; the head follows it and snaps to the end once it is there.
    head->schedule(
        [weakBar = eng::Weak<Bar>(bar), head, percent](float) {
            Bar* b = weakBar.get();
            if (!b)
                return;
            head->setPositionX(barHeadX(b, head, b->getPercent()));
            if (percent <= b->getPercent()) {
                b->setPercent(percent, true);
                head->setPositionX(barHeadX(b, head, percent));
                head->unschedule("movebar");
            }
        },
        "movebar");
}

} // namespace zorm
