#include "engine/audio/Mp3Length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(QB_AUDIO_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LengthCase {
    const char* file;
    double seconds;
    int sampleRate;
    int channels;
    bool fromSummary;
};

// The lengths the decoder reports for the same files: to the sample where the encoder left its delay and padding,
// to the frame where it left no summary.
const LengthCase kLengths[] = {
    {"tone_500ms.mp3", 0.5, 44100, 1, true},
    {"vbr_250ms.mp3", 5512.0 / 22050, 22050, 2, true},
    {"untagged_500ms.mp3", 22 * 576.0 / 22050, 22050, 1, false},
    {"music_12s.mp3", 169 * 576.0 / 8000, 8000, 1, false},
};

} // namespace

TEST(AudioMp3Length, MatchesTheDecodedLengthOfEachKindOfFile) {
    for (const auto& c : kLengths) {
        SCOPED_TRACE(c.file);
        auto bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        auto len = eng::mp3Length(bytes);
        ASSERT_TRUE(len);
        EXPECT_NEAR(len->seconds, c.seconds, 1e-6);
        EXPECT_EQ(len->sampleRate, c.sampleRate);
        EXPECT_EQ(len->channels, c.channels);
        EXPECT_EQ(len->fromSummary, c.fromSummary);
    }
}

TEST(AudioMp3Length, StrayBytesBeforeAndBetweenFramesDoNotCount) {
    const auto clean = fixture("untagged_500ms.mp3");
    const double expected = eng::mp3Length(clean)->seconds;

    // A lone header-like pattern in front, and a damaged stretch between two frames: neither is taken for audio.
    std::vector<uint8_t> dirty = {0xFF, 0xFB, 0x90, 0x00, 'j', 'u', 'n', 'k'};
    dirty.insert(dirty.end(), clean.begin(), clean.end());
    auto len = eng::mp3Length(dirty);
    ASSERT_TRUE(len);
    EXPECT_NEAR(len->seconds, expected, 1e-9);

    // Two frames in: 32 kbit/s at 22.05 kHz makes 104 bytes, one more where a header's padding bit is set.
    std::size_t cut = 0;
    for (int i = 0; i < 2; ++i)
        cut += 104 + ((clean[cut + 2] >> 1) & 1);
    std::vector<uint8_t> gap(clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(cut));
    gap.insert(gap.end(), {0x12, 0x34, 0xFF, 0x00, 0x56});
    gap.insert(gap.end(), clean.begin() + static_cast<std::ptrdiff_t>(cut), clean.end());
    len = eng::mp3Length(gap);
    ASSERT_TRUE(len);
    EXPECT_NEAR(len->seconds, expected, 1e-9);
}

TEST(AudioMp3Length, BytesWithoutFramesHaveNoLength) {
    const std::string text = "this is not a sound";
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {text.begin(), text.end()},
        {0xFF, 0xFB, 0x90},                   // a header cut short
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // reserved bit rate and rate
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(eng::mp3Length(bytes)) << bytes.size() << " bytes";
}
