/*
 * Fills the rich road icon's two labels, leaving either untouched when its source is not
 * installed.
 */
#include "Classes/map/MapIconNodes.h"
#include "Classes/map/MapIconSources.h"

namespace zorm {

void RichRoadBtnNode::runExtraFunc() {
    const auto& s = map::iconSources();
    if (s.richRoadTime)
        setLabel(kTimeLabel, s.richRoadTime());
    if (s.richRoadProgress)
        setLabel(kTextLabel, s.richRoadProgress());
}

} // namespace zorm
