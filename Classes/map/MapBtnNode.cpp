/*
 * Builds a side icon in two steps: the factory picks the class for a kind and loads the shared
 * control, then `initBtn` stores the kind, applies its table row and lets the subclass add its
 * labels. The helpers for parts, labels and refreshes tolerate missing elements, so a subclass can
 * call them without checks of its own.
 */
#include "Classes/map/MapBtnNode.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Action.h"

namespace zorm {

namespace {

constexpr int kNoAction = -1;

// An animation cell holds exactly two values, the animation and its action; anything else is none.
zq::AnimationID animationOf(const std::vector<int>& cell) {
    // A cell of {5, 0} gives animation 5 with action 0; {5} or an empty cell gives -1 for both,
    // which also hides the tip.
    if (cell.size() != 2)
        return {-1, -1};
    return {cell[0], cell[1]};
}

template <class T>
MapBtnNode* make() {
    // The concrete type is created here, so `init` may be overridden. A node that fails is deleted
    // and the caller gets null.
    auto* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

MapBtnNode* MapBtnNode::create() {
    return make<MapBtnNode>();
}

MapBtnNode::~MapBtnNode() = default;

bool MapBtnNode::init() {
    if (!eng::Node::init())
        return false;
    // The control is required: without it the node fails to initialise and the factory returns
    // null.
    topControl_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl, true);
    if (!topControl_)
        return false;
    topControl_->setVisible(true);
    topControl_->setPosition({0, 0});
    addChild(topControl_);
    return true;
}

const IconBtnInfo* MapBtnNode::infoOf(MapSaleProductType kind) {
    const auto* table = RunDataManager::getInstance().getRunData<RDMapIconBtnData>(RunDataManager::MAP_ICON_BTN);
    return table ? table->getIconBtnInfo(static_cast<int>(kind)) : nullptr;
}

void MapBtnNode::initBtn(MapSaleProductType kind) {
    if (!topControl_)
        return;
    // The kind must be stored first, because the table lookups in both following steps go by it.
    // The subclass step comes last and can change what the row has set up.
    type_ = kind;
    initNode();
    runExtraFunc();
}

void MapBtnNode::initNode() {
    const IconBtnInfo* info = infoOf(type_);
    // A kind without a row gets no form name, animation or touch handler, yet its `runExtraFunc`
    // still runs.
    if (!info)
        return;
    formName_ = info->title;
    if (info->value3 != kNoAction)
        if (zq::UIBase* holder = part(kActionHolder))
            zq::PlimoActionDataManager::getInstance().runActionByNode(holder, info->value3, -1);
    if (zq::UIBase* button = part(kButton)) {
        if (changeButtonAni_)
            CommonTools::getInstance().changeAnimation(button, animationOf(info->anim0));
        // The handler calls the virtual method, so a kind that overrides it opens its form its own
        // way.
        button->setTouchEndCallback([this](zq::UIBase*) { runBtnClickedCallback(); });
    }
    if (zq::UIBase* tip = part(kTip)) {
        const zq::AnimationID ani = animationOf(info->anim1);
        // Both numbers have to be 0 or more for the tip to show.
        tip->setVisible(ani.animation >= 0 && ani.action >= 0);
        CommonTools::getInstance().changeAnimation(tip, ani);
    }
}

void MapBtnNode::runBtnClickedCallback() {
    if (!formName_.empty())
        zq::UIManager::getInstance().popUpFormByName(formName_, false);
}

zq::UIBase* MapBtnNode::part(const std::string& name) const {
    return topControl_ ? topControl_->findChildByName(kLayout, name) : nullptr;
}

void MapBtnNode::showPart(const std::string& name, bool shown) const {
    if (zq::UIBase* element = part(name))
        element->setVisible(shown);
}

void MapBtnNode::setLabel(const std::string& name, const std::string& text) const {
    // A name that is missing or belongs to something other than a label is ignored.
    if (auto* label = dynamic_cast<zq::UILabelBase*>(part(name)))
        label->setFormatString(text);
}

void MapBtnNode::onRefresh(const std::string& name, std::function<void()> fn) {
    // The registration is tied to the control, which matters because the handlers passed in
    // capture the icon itself.
    if (topControl_)
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(name, topControl_, std::move(fn));
}

MapBtnNode* createMapBtnNode(MapSaleProductType kind) {
    using T = MapSaleProductType;
    // Kinds that add nothing of their own share the base class. The node returned has no kind yet,
    // so `initBtn` must follow, and a caller has to expect null for an unlisted kind or a failed
    // `init`.
    switch (kind) {
    case T::ExtraGift: return make<ExtraGiftBtnNode>();
    case T::PayOffer:
    case T::Plain11:
    case T::DicePack:
    case T::Plain20: return make<MapBtnNode>();
    case T::DiceEvent: return make<HalloweenBtnNode>();
    case T::VideoShop: return make<VideoShopBtnNode>();
    case T::DiscountPack: return make<DiscountBtnNode>();
    case T::League: return make<RoundRobinBtnNode>();
    case T::DiscountOffer: return make<DiscountOfferBtnNode>();
    case T::RichRoad: return make<RichRoadBtnNode>();
    default: return nullptr;
    }
}

} // namespace zorm
