#pragma once
// The key every animated picture is addressed by: which animation, which of its actions, where to start and how to
// play it.

#include <cstdint>

namespace zq {

enum class AniPlayState : int32_t {
    Loop = 0,
    Once = 1,
    // The clip player stands still and reports play over on every update; a skeleton loops.
    Hold = 2,
};

enum class AniPlayType : int32_t {
    Forward = 0,
    Backward = 1,
};

struct AnimationID {
    int32_t animation = 0;
    int32_t action = 0;
    int32_t sequence = 0;
    bool selfUpdate = true;
    AniPlayState playState = AniPlayState::Loop;
    AniPlayType playType = AniPlayType::Forward;

    AnimationID() = default;
    AnimationID(int32_t animation_, int32_t action_, int32_t sequence_ = 0, bool selfUpdate_ = true,
                AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward)
        : animation(animation_), action(action_), sequence(sequence_), selfUpdate(selfUpdate_), playState(state),
          playType(type) {}
};

} // namespace zq
