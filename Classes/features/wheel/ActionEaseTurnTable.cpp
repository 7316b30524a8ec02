/*
 * Maps the action's progress through a table of curve pieces and reports the end from `step`.
 * `ease` passes the time to `curve`, which picks the piece and rescales the time to that piece's
 * own 0 to 1.
 */
#include "Classes/features/wheel/ActionEaseTurnTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace zorm {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// One piece of the curve: from its start time to its end time, the value at the piece's local time u in [0, 1].
struct Piece {
    float from, to;
    float (*value)(float u);
};

// Neighbours meet in value: 0.3 at time 0.2, 1 at 0.845, 0.996 at 0.88, 0.9935 at 0.91. Changing
// where one piece ends means changing where the next starts, or the wheel jumps.
constexpr Piece kPieces[] = {
    {0.0f, 0.2f, [](float u) { return 0.3f * u * u; }},
    {0.2f, 0.845f, [](float u) { return 0.3f + 0.7f * ((u - 1.0f) * (u - 1.0f) * (u - 1.0f) + 1.0f); }},
    {0.845f, 0.88f, [](float u) { return 0.996f + 0.004f * std::cos(u * kHalfPi); }},
    {0.88f, 0.91f, [](float u) { return 0.9935f + 0.0025f * (1.0f - std::sin(u * kHalfPi)); }},
    {0.91f, 0.935f, [](float u) { return 0.9935f + 0.0025f * (1.0f - std::cos(u * kHalfPi)); }},
    {0.935f, 0.965f, [](float u) { return 0.996f + 0.0015f * (1.0f - std::cos(u * kHalfPi)); }},
    {0.965f, 0.985f, [](float u) { return 0.9968f + 0.0007f * std::cos(u * kHalfPi); }},
    {0.985f, 1.0f, [](float u) { return 0.996f + 0.0008f * (1.0f - std::sin(u * kHalfPi)); }},
};

} // namespace

ActionEaseTurnTable* ActionEaseTurnTable::create(eng::ActionInterval* action, Callback done) {
    return action ? eng::createAutoreleased<ActionEaseTurnTable>(action, std::move(done)) : nullptr;
}

bool ActionEaseTurnTable::init(eng::ActionInterval* action, Callback done) {
    done_ = std::move(done);
    return ActionEase::init(action);
}

float ActionEaseTurnTable::curve(float t) {
    // The first piece ending at or after t is used: t = 0.1 gives u = 0.5 and the value 0.075.
    // Times below 0 count as 0; times above 1 give the settled value.
    for (const Piece& piece : kPieces)
        if (t <= piece.to)
            return piece.value(std::max(0.0f, (t - piece.from) / (piece.to - piece.from)));
    return kPieces[std::size(kPieces) - 1].value(1.0f);
}

void ActionEaseTurnTable::step(float dt) {
    ActionEase::step(dt);
    // Checked after the base class has advanced the time. The flag is set and the callback moved
    // out before the call, so a callback that leads back here cannot fire twice.
    if (!fired_ && isDone()) {
        fired_ = true;
        if (auto done = std::move(done_))
            done();
    }
}

ActionEaseTurnTable* ActionEaseTurnTable::clone() const {
    return create(inner_->clone(), done_);
}

} // namespace zorm
