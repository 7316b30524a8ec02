/*
 * The actions here store what they were created with and pick up the node's state only when they
 * start. Clones are built anew from the creation values, so a clone of a running action carries
 * none of its recorded start state. Reversing depends on the kind: fades in and out turn into each
 * other, relative tints negate their amounts, a blink is its own reverse, and actions towards a
 * fixed value have none.
 */
#pragma once
// Actions on a node's opacity, colour and visibility over time.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

#include <cstdint>

namespace eng {

// Moves the opacity from its value at the start to a fixed end value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }
    bool init(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, end_); }
    // The starting opacity is unknown until the action runs, so there is nothing to go back to;
    // callers must expect null.
    FadeTo* reverse() const override { return nullptr; }

protected:
    // Overwritten each time the action starts.
    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

// From the current opacity to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return createAutoreleased<FadeIn>(duration); }
    bool init(float duration) { return FadeTo::init(duration, kOpaque); }
    // Overridden to keep the type: the inherited clone would give a plain FadeTo, whose reverse is
    // null.
    FadeIn* clone() const override { return create(duration_); }
    // Returns the base type because the result is a FadeOut, which is not a FadeIn. The body is in
    // the source file, since FadeOut is not yet declared here.
    FadeTo* reverse() const override;

    static constexpr uint8_t kOpaque = 255;
};

// From the current opacity to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return createAutoreleased<FadeOut>(duration); }
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override { return create(duration_); }
    FadeTo* reverse() const override;
};

// Moves all three channels together from the node's colour at the start to a fixed colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Rgb& color) { return createAutoreleased<TintTo>(duration, color); }
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
        return create(duration, Rgb{red, green, blue});
    }
    bool init(float duration, const Rgb& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, end_); }
    // Null for the same reason as in FadeTo: the colour to return to is not known beforehand.
    TintTo* reverse() const override { return nullptr; }

private:
    Rgb start_, end_;
};

// Adds signed amounts to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
        return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
    }
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override { return create(duration_, delta_[0], delta_[1], delta_[2]); }
    TintBy* reverse() const override;

private:
    // Red, green and blue. Signed and wider than a channel, so a full change of 255 fits in either
    // direction.
    int16_t delta_[3] = {0, 0, 0};
    // The colour at the start, to which each update adds its share of the amounts.
    Rgb start_;
};

// Hides and shows the node `times` times; at the end (or when stopped) the node is as visible as it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }
    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, times_); }
    Blink* reverse() const override { return clone(); }

private:
    int times_ = 1;
    // Recorded at each start; update and stop put it back.
    bool originallyVisible_ = true;
};

} // namespace eng
