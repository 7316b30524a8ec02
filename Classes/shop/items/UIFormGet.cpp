#include "Classes/shop/items/UIFormGet.h"

#include <fmt/format.h>

namespace zorm {

// Shows an amount as a label such as "x1", the count init starts with.
bool UIFormGet::init() {
    if (!UICustomBase::init())
        return false;
    initUI(1);
    return true;
}

void UIFormGet::initUI(int count) {
    setText(kCountLabel, fmt::format("x{}", count));
}

} // namespace zorm
