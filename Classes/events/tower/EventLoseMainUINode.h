#pragma once
// The body of the tower's loss form: the shared retry panel of the level-failed form (boosters for the next try,
// the retry that spends a tower energy, the video that grants a random special piece), laid out on the tower's own
// panel. The tower offers its video from the second loss in a row; giving up goes back to the tower's map, where a
// run with no energy left dies.

#include "Classes/play/LoseMainUINode.h"

namespace zorm {

class EventLoseMainUINode : public LoseMainUINode {
public:
    static constexpr const char* kLayout = "event_ret";
    static constexpr const char* kForm = "event_ret";

    static EventLoseMainUINode* create();
    void close() override;

protected:
    std::string panelLayout() const override { return kLayout; }
    int titleNumber() const override;
    bool offerVideo() override;
    const char* formName() const override { return kForm; }
    const char* controlsLayout() const override { return kLayout; }
};

} // namespace zorm
