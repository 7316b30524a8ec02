// The dark layer behind the colour bomb's strikes. Several effects may want it at once (two colour bombs going off
// together), so it counts its callers and goes only when the last one lets it go.
#include "Classes/board/Board.h"

#include "Classes/zormCore/component/action/PlimoActionDataManager.h"

#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kPicture = "img/black_bg.png";
constexpr int kLayerZ = 20;
// Editor actions: the fade in and the fade out.
constexpr int kShowAction = 899;
constexpr int kHideAction = 900;
} // namespace

void Board::showBirdBackgroundLayer() {
    ++birdLayerCount;
    if (birdLayer || !eng::files::isFileExist(kPicture))
        return;
    eng::Sprite* layer = eng::Sprite::create(kPicture);
    if (!layer)
        return;
    const eng::Size window = eng::Director::getInstance().getWinSize();
    const eng::Size own = layer->getContentSize();
    if (own.width > 0 && own.height > 0) {
        layer->setScaleX(window.width / own.width);
        layer->setScaleY(window.height / own.height);
    }
    layer->setAnchorPoint({0, 0});
    layer->setPosition(convertToNodeSpace({0, 0}));
    addChild(layer, kLayerZ);
    layer->setOpacity(0);
    if (eng::FiniteTimeAction* fade = zq::PlimoActionDataManager::getInstance().getGameActionBy(kShowAction))
        layer->runAction(fade);
    birdLayer = layer;
}

void Board::hideBirdBackgroundLayer() {
    --birdLayerCount;
    if (birdLayerCount > 0)
        return;
    birdLayerCount = 0;
    eng::Ptr<eng::Node> layer = std::move(birdLayer);
    birdLayer = nullptr;
    if (!layer)
        return;
    eng::FiniteTimeAction* fade = zq::PlimoActionDataManager::getInstance().getGameActionBy(kHideAction);
    if (!fade) {
        layer->removeFromParent();
        return;
    }
    layer->runAction(eng::Sequence::create(fade, eng::RemoveSelf::create()));
}
