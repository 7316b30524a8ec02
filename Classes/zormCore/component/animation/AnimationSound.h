#pragma once
// The sounds that animations ask for: skeleton sound events by path and clip sequences by sound-table id.
//
// This is the one place the players reach audio; everything goes through the sound manager, so its per-frame
// limit, its switches and its volumes hold for animations too.

#include <string>

namespace zq::animationSound {

// A one-shot effect by path at full volume; the audio id, -1 when nothing started.
int play(const std::string& path);
void stop(int audioId);
// A one-shot effect of the editor's sound table.
void playTableSound(int soundId);

} // namespace zq::animationSound
