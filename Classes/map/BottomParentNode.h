#pragma once
// The base of the main menu's three tab pages (shop, level map, events). The menu builds a page the first time its
// tab is shown and afterwards only shows or hides it, telling the page through `resetState`.

#include "engine/scene/Node.h"

namespace zorm {

class BottomParentNode : public eng::Node {
public:
    virtual void resetState(bool shown) {}
};

} // namespace zorm
