#include "Classes/play/UIFormAddMove.h"

#include "Classes/data/GameData.h"

#include <fmt/format.h>

namespace zorm {

bool UIFormAddMove::init() {
    if (!UICustomBase::init())
        return false;
    auto& data = GameData::getInstance();
    data.clearAddMovePending();
    setText(kMovesLabel, fmt::format("+{}", data.getBackMoves()));
    show(kMovesLabel);
    for (const char* name : kButtons) {
        if (zq::UIBase* button = element(name)) {
            // The click action closes the form; a second tap must not reach it while it goes.
            button->setTouchEndCallback([this](zq::UIBase* pressed) {
                pressed->setEnableUserTouch(false);
                setEnableUserTouch(false);
            });
        }
    }
    return true;
}

} // namespace zorm
