/*
 * Builds a modal question out of coloured layers and labels, sized from the visible area and the
 * heights of its texts. One touch listener on the sheet takes the touches and works out itself
 * which button was meant. A tap and a direct call both end in answer(), which runs the callback
 * once and then takes the sheet off its parent.
 */
#include "platform/desktop/host/ConfirmSheet.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop::host {

namespace {

const eng::Rgba kShade{0, 0, 0, 150};
const eng::Rgba kPanel{250, 248, 240, 255};
const eng::Rgba kInk{40, 40, 48, 255};
const eng::Rgba kConfirmColor{70, 150, 90, 255};
const eng::Rgba kCancelColor{150, 150, 158, 255};
const eng::Rgba kButtonInk{255, 255, 255, 255};

// Fractions of the visible width, and point sizes at the 720-wide design.
constexpr float kPanelWidth = 0.8f;
constexpr float kPadding = 32;
constexpr float kTitleSize = 40;
constexpr float kBodySize = 28;
constexpr float kButtonSize = 30;
constexpr float kButtonHeight = 84;
constexpr float kGap = 24;

} // namespace

ConfirmSheet* ConfirmSheet::create(const std::string& title, const std::string& body, Done done) {
    return eng::createAutoreleased<ConfirmSheet>(title, body, std::move(done));
}

bool ConfirmSheet::init(const std::string& title, const std::string& body, Done done) {
    title_ = title;
    body_ = body;
    done_ = std::move(done);

    auto& director = eng::Director::getInstance();
    eng::Size visible = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();
    // The sheet covers the visible area and sits at its origin, so the children below are placed
    // relative to the visible corner, not the scene's.
    setContentSize(visible);
    setPosition(origin);

    addChild(eng::LayerColor::create(kShade, visible.width, visible.height));

    // At a visible width of 720 the panel is 576 wide, its text 512 and each button (512 - 24) / 2
    // = 244. Confirm then starts at 32 + 244 + 24 = 300 and ends at 544, which leaves the same
    // padding of 32 on the right.
    float panelWidth = visible.width * kPanelWidth;
    float textWidth = panelWidth - 2 * kPadding;
    // Both labels are made before the panel, because the panel's height depends on theirs.
    auto* titleLabel = eng::Label::createWithSystemFont(title, eng::fonts::kHeadingName, kTitleSize);
    auto* bodyLabel = eng::Label::createWithSystemFont(body, eng::fonts::kBodyName, kBodySize, {textWidth, 0},
                                                       eng::TextHAlignment::Center);
    float buttonWidth = (textWidth - kGap) / 2;
    float panelHeight = kPadding + titleLabel->getContentSize().height + kGap + bodyLabel->getContentSize().height +
                        kGap + kButtonHeight + kPadding;

    auto* panel = eng::LayerColor::create(kPanel, panelWidth, panelHeight);
    panel->setPosition((visible.width - panelWidth) / 2, (visible.height - panelHeight) / 2);
    addChild(panel);

    // y is the top edge of the next label and moves down from the panel's top. After the body it
    // stands at kPadding + kButtonHeight, the upper edge of the buttons, so a new row must be
    // added to panelHeight as well.
    float y = panelHeight - kPadding;
    for (auto* label : {titleLabel, bodyLabel}) {
        label->setTextColor(kInk);
        label->setAnchorPoint({0.5f, 1.f});
        label->setPosition(panelWidth / 2, y);
        panel->addChild(label);
        y -= label->getContentSize().height + kGap;
    }

    cancel_ = makeButton(kCancelText, kCancelColor, buttonWidth, kButtonHeight);
    cancel_->setPosition(kPadding, kPadding);
    panel->addChild(cancel_);
    confirm_ = makeButton(kConfirmText, kConfirmColor, buttonWidth, kButtonHeight);
    confirm_->setPosition(kPadding + buttonWidth + kGap, kPadding);
    panel->addChild(confirm_);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch, also those beside the panel, is what lets the listener swallow them
    // and receive their end.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // The return leaves the loop at the first hit. It must, since answer() removes the sheet and
    // may release it, after which no member can be read.
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        // A button answers when the finger both went down and came up on it.
        for (auto [button, confirmed] : {std::pair{confirm_, true}, {cancel_, false}})
            if (hits(button, touch->getLocation()) && hits(button, touch->getStartLocation()))
                return answer(confirmed);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

eng::LayerColor* ConfirmSheet::makeButton(const std::string& text, const eng::Rgba& color, float width, float height) {
    auto* button = eng::LayerColor::create(color, width, height);
    auto* label = eng::Label::createWithSystemFont(text, eng::fonts::kBodyName, kButtonSize);
    label->setTextColor(kButtonInk);
    label->setPosition(width / 2, height / 2);
    button->addChild(label);
    return button;
}

// Works in the button's own space, where its lower left corner is (0, 0), so the offsets of panel
// and sheet need no handling here. The edges count as inside.
bool ConfirmSheet::hits(const eng::Node* button, const eng::Vec2& world) const {
    eng::Vec2 local = button->convertToNodeSpace(world);
    const eng::Size& size = button->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

eng::Node* ConfirmSheet::confirmButton() const {
    return confirm_;
}

eng::Node* ConfirmSheet::cancelButton() const {
    return cancel_;
}

void ConfirmSheet::answer(bool confirmed) {
    if (answered_)
        return;
    // Set before the callback runs, so a second tap, or a callback that calls answer() again, does
    // nothing.
    answered_ = true;
    // Keeps this sheet alive through the callback, which may look at it, and the removal.
    eng::Ptr<ConfirmSheet> keep(this);
    if (done_)
        done_(confirmed);
    removeFromParent();
}

} // namespace desktop::host
