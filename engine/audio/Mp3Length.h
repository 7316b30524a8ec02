#pragma once
// The playing time of an MP3, read from its frame headers without decoding.
//
// When there is no audio device, a voice still has to end when it would have been heard to end, so the engine needs
// each file's length without a decoder. An encoder's summary frame (Xing/Info, or VBRI) gives the frame count, and
// the LAME extension of the Xing frame gives the encoder's delay and padding, which makes the length exact to the
// sample; without a summary every frame is walked and counted, which is exact to the frame.

#include <cstdint>
#include <optional>
#include <span>

namespace eng {

struct Mp3Length {
    double seconds = 0;
    int sampleRate = 0;
    int channels = 0;
    // Audio frames, not counting the summary frame.
    int64_t frames = 0;
    // True when the count came from a summary frame rather than from walking the frames.
    bool fromSummary = false;
};

// Empty when the bytes hold no MPEG audio frame.
std::optional<Mp3Length> mp3Length(std::span<const uint8_t> bytes);

} // namespace eng
