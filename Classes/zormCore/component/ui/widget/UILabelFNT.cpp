/*
 * Builds a bitmap-font label from layout data and counts its number towards a target, one step per
 * frame. The setString overloads for numbers either show the target at once or set up a roll in
 * startRoll; update then advances the roll, plays the tick and reports the step. Numbers pass
 * through show, which records them in shown_, the place where the next roll starts.
 */
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"

namespace zq {

namespace schema = ui_schema::UILabelFNT;

bool UILabelFNT::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const std::string font = in.text(schema::kFont);
    eng::Label* label = font.empty() ? nullptr : eng::Label::createWithBMFont(font, "", eng::TextHAlignment::Center);
    // A missing font (noted by the engine) still leaves a working label, drawn with the system font.
    if (!label)
        label = eng::Label::createWithSystemFont("", "", float(in.integer(schema::kFontSize, 28)));
    if (!label)
        return false;
    // The system-font fallback already got its size at creation, so this applies to a bitmap font,
    // and a size of zero or less is not applied.
    if (label->getLabelType() == eng::Label::Type::BMFont && in.integer(schema::kFontSize) > 0)
        label->setBMFontSize(float(in.integer(schema::kFontSize)));
    label->setDimensions(getContentSize().width, getContentSize().height);
    const unsigned int colour = in.colour(schema::kColour, 0xFFFFFFFF);
    label->setColor(widget::rgbOf(colour));
    label->setOpacity(widget::alphaOf(colour));
    if (in.flag(schema::kItalics))
        label->enableItalics();
    if (in.flag(schema::kShadow))
        label->enableShadow(widget::unpackColour(in.colour(schema::kShadowColour)),
                            {float(in.integer(schema::kShadowX)), float(in.integer(schema::kShadowY))},
                            in.integer(schema::kShadowBlur));
    if (in.flag(schema::kUnderline))
        label->enableUnderline();
    else if (in.flag(schema::kStrike))
        label->enableStrikethrough();
    label->enableWrap(in.flag(schema::kWrap));
    label->setAdditionalKerning(in.decimal(schema::kKerning));
    label->setLineSpacing(in.decimal(schema::kLineSpacing));
    rollFrames_ = in.integer(schema::kRollFrames);
    tickSound_ = in.text(schema::kTickSound);
    // A sound path without a file is dropped here, so update has nothing to play on each tick.
    if (!tickSound_.empty() && !eng::files::isFileExist(tickSound_))
        tickSound_.clear();
    tickInterval_ = in.integer(schema::kTickInterval, -1);
    tickVolume_ = in.decimal(schema::kTickVolume, 1.0f);
    adoptLabel(label);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    // Must follow adoptLabel, as the text is written through label_. This is the text overload,
    // which leaves shown_ at 0, so a first roll counts up from 0 whatever the layout text says.
    setString(in.text(schema::kText));
    scheduleUpdate();
    return true;
}

void UILabelFNT::setString(int target) {
    setString(target, rollFrames_ > 0);
}

void UILabelFNT::setString(int target, bool animate) {
    // A formatter belongs to the one roll it was given for; plain numbers drop it.
    formatter_ = nullptr;
    if (!animate || rollFrames_ <= 0) {
        reset(target);
        return;
    }
    // A new target during a roll continues from the number on screen, not from the old target.
    startRoll(shown_, target);
}

void UILabelFNT::setString(int start, int target, Formatter formatter) {
    formatter_ = std::move(formatter);
    if (rollFrames_ <= 0) {
        rollLeft_ = 0;
        show(target);
        return;
    }
    startRoll(start, target);
}

void UILabelFNT::reset(int number) {
    rollLeft_ = 0;
    show(number);
}

// Needs rollFrames_ above zero, since it divides by it; both callers check that first. Rolling 0
// to 10 over 4 frames gives a step of 2.5: 0 shows at once, then 2, 5, 7 and 10.
void UILabelFNT::startRoll(int start, int target) {
    target_ = target;
    running_ = float(start);
    stepSize_ = float(target - start) / float(rollFrames_);
    rollLeft_ = rollFrames_;
    rollFrame_ = 0;
    show(start);
}

void UILabelFNT::show(int number) {
    shown_ = number;
    // Going through setFormatString clears the key, so a change of language does not put an old
    // text over the number.
    UILabelBase::setFormatString(formatter_ ? formatter_(number) : std::to_string(number));
}

void UILabelFNT::update(float) {
    if (rollLeft_ <= 0)
        return;
    // With an interval of 5 the sound plays on frames 0, 5 and 10; an interval of 0, or a negative
    // one other than -1, gives no tick.
    const bool tick = tickInterval_ == -1 ? rollFrame_ == 0 : tickInterval_ > 0 && rollFrame_ % tickInterval_ == 0;
    if (tick && !tickSound_.empty())
        SoundManager::getInstance().playSound(tickSound_, false, tickVolume_, nullptr);
    ++rollFrame_;
    --rollLeft_;
    running_ += stepSize_;
    // The running value is cut to a whole number, and the last frame shows target_ itself, so
    // rounding in the float sum cannot leave the label off by one.
    show(rollLeft_ == 0 ? target_ : int(running_));
    // Called after the roll's state is settled, so a callback may start a new roll without this
    // frame overwriting it. It gets the step cut to a whole number: 2 for 2.5.
    if (step_)
        step_(int(stepSize_));
}

} // namespace zq
