#pragma once
// The display settings of a launch: the design and frame sizes from "startupConfig.json" (720 by 1280 when absent),
// and the screen class that the frame's shape falls into. The class picks the resolution policy, and layout code asks
// it where a form must lay itself out differently on tall, short or square screens.
//
// Classes by frame height over width: 2.0 and more is class 2 (very tall), 1.7 class 0 (the common phone), 1.6 class
// 1, 1.3 class 3 (tablets); a flatter screen keeps the class it had. Classes 0 and 2 fix the width of the design, 1
// and 3 its height.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <string>

namespace eng {
enum class ResolutionPolicy;
}

enum class ScreenClass : uint32_t { Phone = 0, Short = 1, Tall = 2, Square = 3 };

class StartupConfig : public zq::SingletonT<StartupConfig> {
    friend class zq::SingletonT<StartupConfig>;

public:
    static constexpr const char* kFileName = "startupConfig.json";
    static constexpr float kDefaultWidth = 720;
    static constexpr float kDefaultHeight = 1280;

    // Reads the file through the engine's files; every key present replaces its default.
    void initStartupConfig();
    // The same from JSON text (tests): a text that is not a JSON object changes nothing.
    void applyStartupConfig(const std::string& json);
    // Classifies the frame size of the engine's view.
    void initResolutionType();
    // The class for a frame; `previous` when the frame is flatter than every class.
    static ScreenClass classify(eng::Size frame, ScreenClass previous);

    uint32_t getResolutionType() const { return static_cast<uint32_t>(type_); }
    ScreenClass getScreenClass() const { return type_; }
    eng::ResolutionPolicy getResolutionPolicy() const;
    const eng::Size& getDesignSize() const { return designSize_; }
    const eng::Size& getFrameSize() const { return frameSize_; }

    // A rectangle of the design in frame pixels of this screen.
    eng::Rect convertToAdaptiveRect(const eng::Rect& rect) const;
    // The offset that centres content of the given design size in the visible design area.
    eng::Vec2 convertToAdaptivePos(const eng::Size& size) const;

    // Back to the defaults (tests).
    void reset();

private:
    StartupConfig() = default;

    ScreenClass type_ = ScreenClass::Phone;
    eng::Size designSize_{kDefaultWidth, kDefaultHeight};
    eng::Size frameSize_{kDefaultWidth, kDefaultHeight};
};
