/*
 * Plans a whole spin before the wheel moves, then plays it one frame per update() call. start()
 * has randIndex() pick the sector, works out the resting angle, fits the steady phase to it and
 * stores the counts behind the guarantees. update() adds each frame's step to rotation_ and ends
 * by passing the chosen sector to the end callback. Borders crossed before the slow-down reach the
 * pointer through tickCheck() and flick(), and decelerationSweep() takes over from there.
 */
#include "Classes/features/wheel/TurntableController.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/io/Store.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace zorm {

namespace {

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

int nint(float value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

TurntableController::TurntableController(eng::Node* wheel, eng::Node* pointer, std::vector<Turntable> sectors)
    : wheel_(wheel), pointer_(pointer), sectors_(std::move(sectors)) {
    if (auto* config =
            RunDataManager::getInstance().getRunData<RDTurntableConfigData>(RunDataManager::TURNTABLE_CONFIG)) {
        const TurntableConfig& c = config->config();
        v0_ = c.decimal0;
        a_ = c.decimal1;
        f1_ = c.value2;
        f2_ = c.value3;
        d_ = c.decimal4;
        guarantee_ = c.value7;
    }
    v1_ = v0_ + a_ * float(f1_);
    // Frames for the speed to fall from v1_ to zero, cut to a whole number: v1_ = 10 and d_ = -0.5
    // give 20.
    f3_ = d_ < 0 ? static_cast<int>(-v1_ / d_) : 0;
    advancedCount_ = kv().getIntegerForKey(kAdvancedCountKey, 0);
    generalCount_ = kv().getIntegerForKey(kGeneralCountKey, 0);
    allStarts_ = kv().getIntegerForKey(kAllStartsKey, 0);
    generalStarts_ = kv().getIntegerForKey(kGeneralStartsKey, 0);
}

// Changes only the store; randIndex() reads the value back. Call it before start(false), or the
// seventh general start is judged by a count one too low.
void TurntableController::AddOrdinaryAllStartCount() {
    kv().setIntegerForKey(kGeneralStartsKey, kv().getIntegerForKey(kGeneralStartsKey, 0) + 1);
}

int TurntableController::size(int k) const {
    const int n = sectorCount();
    return n ? sectors_[static_cast<std::size_t>(((k % n) + n) % n)].value2 : 0;
}

// Angle from the middle of sector 0 to the middle of sector k. With sectors of 60 degrees, k = 2
// gives 30 + 60 + 30 = 120.
int TurntableController::getBlockRotationByIndex(int k) const {
    const int n = sectorCount();
    if (n == 0 || k % n == 0)
        return 0;
    k %= n;
    int total = size(0) / 2;
    for (int i = 1; i < k; ++i)
        total += size(i);
    return total + size(k) / 2;
}

int TurntableController::randIndex() {
    // The counts the form keeps up to date: the general spin was counted before it started.
    generalStarts_ = kv().getIntegerForKey(kGeneralStartsKey, 0);
    if (advanced_) {
        // start() raises allStarts_ after this call, so a difference of 1 means one advanced spin
        // came before this one.
        if (advancedCount_ == guarantee_ || allStarts_ - generalStarts_ == 1)
            return 0;
    } else if (generalCount_ == guarantee_ || generalStarts_ == kGeneralGuaranteedStart) {
        return 0;
    }
    long total = 0;
    for (const Turntable& sector : sectors_)
        total += sector.weight;
    const int n = sectorCount();
    if (total <= 0 || n == 0)
        return 0;
    // The first sector whose running sum exceeds r wins: with weights 10, 20 and 70, r = 10 passes
    // sector 0 and stops at sector 1, where the sum is 30.
    const long r = eng::random::lrand48() % total;
    const int fallback = static_cast<int>(eng::random::lrand48() % n);
    long running = 0;
    for (int i = 0; i < n; ++i) {
        running += sectors_[static_cast<std::size_t>(i)].weight;
        if (running > r)
            return i;
    }
    return fallback;
}

void TurntableController::start(bool advanced) {
    advanced_ = advanced;
    if (spinning_ || sectors_.empty())
        return;
    frame_ = 0;
    speed_[0] = v0_;
    speed_[1] = v1_;
    speed_[2] = v1_;
    const float f1 = float(f1_), f2 = float(f2_), f3 = float(f3_);
    const float distance = a_ * f1 * f1 / 2 + v0_ * f1 + v1_ * f2 + d_ * f3 * f3 / 2 + v1_ * f3;
    const float o = rotation_ + distance;
    chosen_ = randIndex();
    const int room = std::max(1, (size(chosen_) - kBorderMargin) / 2);
    const long j = eng::random::lrand48() % room;
    const int sign = eng::random::lrand48() % 2 == 1 ? 1 : -1;
    // Brings o to the next full turn, give or take a random offset within the sector. For o =
    // 1000, offset 0 and block 120, extra is 80 and the target 960, that is 120 short of three
    // full turns.
    const float extra = std::ceil(o / 360.0f) * 360.0f - o + float(j * sign);
    const int block = getBlockRotationByIndex(chosen_);
    // The same correction in whole steady frames: with v1_ = 10 those numbers give 8 - 12, four
    // frames fewer.
    if (v1_ > 0)
        f2_ += nint(extra / v1_) - nint(float(block) / v1_);
    int& count = advanced ? advancedCount_ : generalCount_;
    // The winning spin is counted too, so the count is 1 after a top prize. With a threshold of
    // 30, the 29th miss brings it to 30 and the next spin is guaranteed.
    if (chosen_ == 0)
        count = 0;
    ++count;
    kv().setIntegerForKey(advanced ? kAdvancedCountKey : kGeneralCountKey, count);
    ++allStarts_;
    kv().setIntegerForKey(kAllStartsKey, allStarts_);
    spinning_ = true;
    target_ = o + extra - float(block);
    // The steady phase moves in whole frames of top speed, so the planned motion stops up to a step short of or
    // past the target, maybe in the next sector. The slow-down takes up the difference: its steps are scaled so
    // that the wheel rests on the target itself.
    const float f2New = float(f2_);
    const float planned = rotation_ + a_ * f1 * f1 / 2 + v0_ * f1 + v1_ * f2New;
    const float slowDown = d_ * f3 * f3 / 2 + v1_ * f3;
    slowDownScale_ = slowDown > 0 ? (target_ - planned) / slowDown : 1.0f;
    float left = target_ - rotation_ + tickAccumulator_;
    int t = tickIndex_;
    while (left > 0) {
        left -= float(borderWidth(t));
        if (left > 0)
            ++t;
    }
    totalTicks_ = t;
}

// Degrees from one border to the next. The first stretch is half of sector 0, since the wheel
// starts on its middle; then the sectors pass in falling order. With 8 of them, tick 1 is sector 7
// and tick 8 is sector 0 in full.
int TurntableController::borderWidth(int tick) const {
    const int n = sectorCount();
    if (tick == 0)
        return size(0) / 2;
    return size((n - tick % n) % n);
}

// Half the time sector idx takes to pass, because flick() spends it twice, out and back. A sector
// of 45 degrees at a steady 9 per frame has m = 5 and gives 5 * 0.016 / 2 = 0.04 seconds.
float TurntableController::getPointerRotateTime(int idx, float step, float acceleration) const {
    const float c = v1_;
    if (c <= 0)
        return 0;
    const float m = std::floor(float(size(idx)) / c);
    const float denominator = (2 * step + m * acceleration) / 2;
    float time = denominator != 0 ? m * kFrameSeconds * (c / denominator) / 2 : 0;
    if (tickIndex_ == totalTicks_ && size(idx) > 0)
        time *= (target_ - rotation_) / float(size(idx));
    return std::max(0.0f, time);
}

void TurntableController::tickCheck(float step, float acceleration) {
    tickAccumulator_ += step;
    const int width = borderWidth(tickIndex_);
    if (tickAccumulator_ < float(width))
        return;
    ++tickIndex_;
    tickAccumulator_ -= float(width);
    const int n = sectorCount();
    lastTickTime_ = getPointerRotateTime((n - tickIndex_ % n) % n, step, acceleration);
    flick();
}

void TurntableController::flick() {
    const float next = eng::random::lrand48() % 100 < kRestingDeflectionChance
                           ? kSmallDeflection
                           : kBigDeflection + float(eng::random::lrand48() % kDeflectionSpread);
    eng::Node* pointer = pointer_.get();
    if (!pointer) {
        deflection_ = next;
        return;
    }
    pointer->stopAllActions();
    pointer->setRotation(-deflection_);
    zq::SoundManager::getInstance().playSound(kTickSound, false, 1.0f, nullptr);
    const float time = lastTickTime_;
    pointer->runAction(
        eng::Sequence::create({eng::EaseOf<eng::EaseKind::SineOut>::create(eng::RotateTo::create(time, kTopDeflection)),
                               eng::EaseOf<eng::EaseKind::BackOut>::create(eng::RotateTo::create(time, -next)),
                               eng::CallFunc::create([pointer, next] { pointer->setRotation(-next); })}));
    deflection_ = next;
}

// Runs the remaining frames on local copies and sums the pointer times of the borders met; the
// pointer then makes one swing back to 0 over that total.
void TurntableController::decelerationSweep(int frames) {
    float accumulator = tickAccumulator_, speed = speed_[2];
    int tick = tickIndex_;
    float total = 0;
    const int n = sectorCount();
    for (int i = 0; i < frames; ++i) {
        const float step = speed + d_ / 2;
        speed += d_;
        accumulator += step;
        const int width = borderWidth(tick);
        if (accumulator >= float(width)) {
            ++tick;
            accumulator -= float(width);
            total += getPointerRotateTime((n - tick % n) % n, step, d_);
        }
    }
    eng::Node* pointer = pointer_.get();
    if (!pointer)
        return;
    zq::SoundManager::getInstance().playSound(kTickSound, false, 1.0f, nullptr);
    pointer->stopAllActions();
    pointer->runAction(
        eng::Sequence::create({eng::EaseOf<eng::EaseKind::BackOut>::create(eng::RotateTo::create(total, 0.0f)),
                               eng::CallFunc::create([pointer] { pointer->setRotation(0); })}));
}

void TurntableController::update(float) {
    if (!spinning_)
        return;
    const int f = frame_;
    float step = 0;
    if (f < f1_) {
        // The frame moves at the mean of its first and last speed, so the steps add up to the
        // distance start() planned.
        step = speed_[0] + a_ / 2;
        speed_[0] += a_;
        tickCheck(step, a_);
    } else if (f < f1_ + f2_) {
        step = speed_[1];
        tickCheck(step, 0);
    } else if (f < f1_ + f2_ + f3_) {
        if (firstDeceleration_) {
            firstDeceleration_ = false;
            decelerationSweep(f1_ + f2_ + f3_ - f);
        }
        step = (speed_[2] + d_ / 2) * slowDownScale_;
        speed_[2] += d_;
    }
    rotation_ += step;
    if (f == f1_ + f2_ + f3_ - 1)
        rotation_ = target_; // float sums drift by a hair over a few hundred frames
    if (eng::Node* wheel = wheel_.get())
        wheel->setRotation(rotation_);
    ++frame_;
    if (f >= f1_ + f2_ + f3_ - 1) {
        // Cleared first, so the callback finds isSpinning() false.
        spinning_ = false;
        if (end_)
            end_(chosen_);
    }
}

} // namespace zorm
