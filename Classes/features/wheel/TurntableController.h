#pragma once
// One spin of the lucky wheel ("zhuanpan", "zhuanpan_2"): the winning sector is chosen first, then the wheel is
// driven frame by frame through a speed-up, a steady and a slow-down phase whose steady part is stretched or cut so
// that it comes to rest inside the chosen sector, at least 3 degrees from its borders. A pointer flicks as each
// sector border passes it and swings back to rest during the slow-down.
//
// Sector 0 is the top prize, and it is guaranteed now and then: each wheel counts its spins since it last gave
// sector 0 and gives it when the count reaches the threshold; the seventh general spin ever and the second advanced
// spin ever give it too. The counts are kept in the key store.
//
// The motion counts frames (the game runs at 60 a second); the wheel's rotation is never reduced modulo 360.

#include "Classes/data/RunDataRecords.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace eng {
class Node;
}

namespace zorm {

class TurntableController {
public:
    static constexpr const char* kAdvancedCountKey = "UserDefault_MinimumGuaranteeCount";
    static constexpr const char* kGeneralCountKey = "UserDefault_OrdinaryMinimumGuaranteeCount";
    static constexpr const char* kAllStartsKey = "UserDefault_AllStartCount";
    static constexpr const char* kGeneralStartsKey = "UserDefault_OrdinaryAllStartCount";
    static constexpr int kDefaultGuarantee = 30;
    static constexpr int kGeneralGuaranteedStart = 7;
    static constexpr int kBorderMargin = 6; // degrees kept clear of a sector's borders, both sides together
    static constexpr float kFrameSeconds = 0.016f;
    static constexpr int kRestingDeflectionChance = 16;
    static constexpr float kSmallDeflection = 10.0f, kBigDeflection = 40.0f, kTopDeflection = -60.0f;
    static constexpr int kDeflectionSpread = 20;
    static constexpr const char* kTickSound = "sounds/ui_turntable_arrow.mp3";

    using EndCallback = std::function<void(int sector)>;

    TurntableController(eng::Node* wheel, eng::Node* pointer, std::vector<Turntable> sectors);

    void start(bool advanced);
    void update(float dt);
    int randIndex();
    int getBlockRotationByIndex(int k) const;
    static void AddOrdinaryAllStartCount();
    void setEndCallback(EndCallback fn) { end_ = std::move(fn); }

    bool isSpinning() const { return spinning_; }
    int chosenSector() const { return chosen_; }
    float rotation() const { return rotation_; }
    float targetRotation() const { return target_; }
    int steadyFrames() const { return f2_; }
    const std::vector<Turntable>& sectors() const { return sectors_; }

private:
    int sectorCount() const { return static_cast<int>(sectors_.size()); }
    int size(int k) const;
    int borderWidth(int tick) const;
    float getPointerRotateTime(int idx, float step, float acceleration) const;
    void tickCheck(float step, float acceleration);
    void decelerationSweep(int frames);
    void flick();

    eng::Weak<eng::Node> wheel_, pointer_;
    std::vector<Turntable> sectors_;
    float v0_ = 0, a_ = 0, d_ = 0, v1_ = 0;
    int f1_ = 0, f2_ = 0, f3_ = 0;
    int guarantee_ = kDefaultGuarantee;
    float speed_[3] = {0, 0, 0};
    float rotation_ = 0;
    int frame_ = 0;
    bool spinning_ = false;
    int chosen_ = 0;
    float target_ = 0;
    bool advanced_ = false;
    int advancedCount_ = 0, generalCount_ = 0, allStarts_ = 0, generalStarts_ = 0;
    float tickAccumulator_ = 0;
    int tickIndex_ = 0, totalTicks_ = 0;
    float deflection_ = 0;
    bool firstDeceleration_ = true;
    float lastTickTime_ = 0;
    float slowDownScale_ = 1.0f;
    EndCallback end_;
};

} // namespace zorm
