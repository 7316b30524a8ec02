#pragma once
// The sounds that animations ask for: skeleton sound events by path and clip sequences by sound-table id.
//
// This is the one place the players reach audio, so that pointing them at the sound manager (its per-frame limit,
// its switches and volumes) is a change here alone. Until then paths go to the audio engine directly, and table
// ids, which only the sound manager can resolve, play nothing.

#include <string>

namespace zq::animationSound {

// A one-shot effect by path at full volume; the audio id, -1 when nothing started.
int play(const std::string& path);
void stop(int audioId);
// A one-shot effect of the editor's sound table.
void playTableSound(int soundId);

} // namespace zq::animationSound
