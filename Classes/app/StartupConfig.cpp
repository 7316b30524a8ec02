/*
 * Loads the launch sizes from JSON, sorts the screen into a class by its shape and converts
 * between design and frame coordinates. The class set by initResolutionType steers both the
 * resolution policy and the two conversions, so it has to be current before they are used. The
 * conversions take their sizes from the engine's view, not from the sizes read out of the file.
 */
#include "Classes/app/StartupConfig.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

#include <rapidjson/document.h>

namespace {

// Single-precision thresholds of height over width, tallest first.
constexpr float kTallRatio = 2.0f;
constexpr float kPhoneRatio = 1.7f;
constexpr float kShortRatio = 1.6f;
constexpr float kSquareRatio = 1.3f;

// A missing key or a value that is not a number leaves `out` as it was, which is how the defaults
// survive a partial file.
void readNumber(const rapidjson::Value& object, const char* key, float& out) {
    auto found = object.FindMember(key);
    if (found != object.MemberEnd() && found->value.IsNumber())
        out = static_cast<float>(found->value.GetDouble());
}

// The policy and both conversions ask this one test, so they agree on which side is fixed.
bool fixesHeight(ScreenClass type) {
    return type == ScreenClass::Short || type == ScreenClass::Square;
}

} // namespace

void StartupConfig::initStartupConfig() {
    applyStartupConfig(eng::files::getStringFromFile(kFileName));
}

void StartupConfig::applyStartupConfig(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject())
        return;
    readNumber(document, "designResolutionSize_w", designSize_.width);
    readNumber(document, "designResolutionSize_h", designSize_.height);
    readNumber(document, "frameSize_w", frameSize_.width);
    readNumber(document, "frameSize_h", frameSize_.height);
}

// The tests run from tallest to flattest and the first match wins, so their order matters. A frame
// of 720 by 1280 has ratio 1.78 and is Phone; 1536 by 2048 has 1.33 and is Square. A width of zero
// or less returns before the division.
ScreenClass StartupConfig::classify(eng::Size frame, ScreenClass previous) {
    if (frame.width <= 0)
        return previous;
    float ratio = frame.height / frame.width;
    if (ratio >= kTallRatio)
        return ScreenClass::Tall;
    if (ratio >= kPhoneRatio)
        return ScreenClass::Phone;
    if (ratio >= kShortRatio)
        return ScreenClass::Short;
    if (ratio >= kSquareRatio)
        return ScreenClass::Square;
    return previous;
}

void StartupConfig::initResolutionType() {
    type_ = classify(eng::Director::getInstance().getView().getFrameSize(), type_);
}

eng::ResolutionPolicy StartupConfig::getResolutionPolicy() const {
    return fixesHeight(type_) ? eng::ResolutionPolicy::FixedHeight : eng::ResolutionPolicy::FixedWidth;
}

eng::Rect StartupConfig::convertToAdaptiveRect(const eng::Rect& rect) const {
    auto& view = eng::Director::getInstance().getView();
    eng::Size frame = view.getFrameSize();
    eng::Size design = view.getDesignResolutionSize();
    float scale = 0, x = 0, y = 0;
    if (fixesHeight(type_)) {
        scale = frame.height / design.height;
        // The scaled design is centred on the free axis. With a frame of 1536 by 2048 and a design
        // of 720 by 1280 the scale is 1.6, the margin (1536 - 1152) / 2 = 192, and a rectangle at
        // x 10 lands at 208.
        x = (frame.width - scale * design.width) / 2 + scale * rect.origin.x;
        y = scale * rect.origin.y;
    } else {
        scale = frame.width / design.width;
        x = scale * rect.origin.x;
        y = (frame.height - scale * design.height) / 2 + scale * rect.origin.y;
    }
    return {x, y, rect.size.width * scale, rect.size.height * scale};
}

eng::Vec2 StartupConfig::convertToAdaptivePos(const eng::Size& size) const {
    auto& view = eng::Director::getInstance().getView();
    eng::Size frame = view.getFrameSize();
    eng::Size design = view.getDesignResolutionSize();
    // The frame's width is first turned into design units: 1536 * 1280 / 2048 = 960. Content 720
    // wide then gets (720 - 960) / 2 = -120; the offset is negative whenever the content is
    // narrower than the visible area.
    if (fixesHeight(type_))
        return {(size.width - frame.width * design.height / frame.height) / 2, (size.height - design.height) / 2};
    return {(size.width - design.width) / 2, (size.height - frame.height * design.width / frame.width) / 2};
}

void StartupConfig::reset() {
    type_ = ScreenClass::Phone;
    designSize_ = {kDefaultWidth, kDefaultHeight};
    frameSize_ = {kDefaultWidth, kDefaultHeight};
}
