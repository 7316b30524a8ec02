#include "engine/audio/Mp3Length.h"

#include <array>
#include <cstring>

namespace eng {

namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kCrcBytes = 2;
constexpr std::size_t kId3v2HeaderBytes = 10;
constexpr std::size_t kId3v1Bytes = 128;
constexpr uint8_t kId3v2FooterFlag = 0x10;
// The VBRI summary always sits 32 bytes past the header, whatever the side information's size.
constexpr std::size_t kVbriOffset = kHeaderBytes + 32;
constexpr std::size_t kVbriFramesOffset = 14;
constexpr uint32_t kXingFramesFlag = 0x1, kXingBytesFlag = 0x2, kXingTocFlag = 0x4, kXingQualityFlag = 0x8;
constexpr std::size_t kXingTocBytes = 100;
// Inside the LAME extension: a nine-character encoder name first, the packed delay and padding 21 bytes in.
constexpr std::size_t kLameDelayOffset = 21;
constexpr std::size_t kLameTagBytes = 24;

enum class Version { Mpeg1, Mpeg2, Mpeg25 };

struct Frame {
    Version version = Version::Mpeg1;
    int layer = 0;
    int sampleRate = 0;
    int channels = 0;
    int samples = 0;
    std::size_t bytes = 0;
    bool crc = false;
};

// kbit/s by [MPEG-1 or not][layer - 1][index]; index 0 (free format) and 15 are not playable here.
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

std::optional<Frame> parseHeader(const uint8_t* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    Frame f;
    f.version = versionBits == 3 ? Version::Mpeg1 : versionBits == 2 ? Version::Mpeg2 : Version::Mpeg25;
    f.layer = 4 - layerBits;
    f.crc = (p[1] & 1) == 0;
    f.channels = (p[3] >> 6) == 3 ? 1 : 2;
    const bool mpeg1 = f.version == Version::Mpeg1;
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][f.layer - 1][bitrateIndex] * 1000;
    f.sampleRate = kSampleRates[static_cast<int>(f.version)][rateIndex];
    const int padding = (p[2] >> 1) & 1;
    if (f.layer == 1) {
        f.samples = 384;
        f.bytes = static_cast<std::size_t>((12 * bitrate / f.sampleRate + padding) * 4);
    } else {
        const bool shortFrame = f.layer == 3 && !mpeg1;
        f.samples = shortFrame ? 576 : 1152;
        f.bytes = static_cast<std::size_t>((shortFrame ? 72 : 144) * bitrate / f.sampleRate + padding);
    }
    return f;
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

std::size_t skipId3v2(std::span<const uint8_t> b) {
    std::size_t pos = 0;
    while (pos + kId3v2HeaderBytes <= b.size() && std::memcmp(&b[pos], "ID3", 3) == 0) {
        const uint8_t* s = &b[pos + 6];
        // The size is "synch-safe": seven bits a byte.
        const std::size_t size = std::size_t(s[0] & 0x7F) << 21 | std::size_t(s[1] & 0x7F) << 14 |
                                 std::size_t(s[2] & 0x7F) << 7 | std::size_t(s[3] & 0x7F);
        pos += kId3v2HeaderBytes + size + ((b[pos + 5] & kId3v2FooterFlag) ? kId3v2HeaderBytes : 0);
    }
    return pos;
}

// The frame at `pos`, when one starts there and fits. Where the bytes before were not a frame (the start, or a damaged
// stretch), a frame is believed only when the next one follows where it says, or the data ends there: a lone 0xFF
// byte pair inside junk must not start the count.
bool frameAt(std::span<const uint8_t> b, std::size_t pos, bool inStep, Frame& out) {
    if (pos + kHeaderBytes > b.size())
        return false;
    auto f = parseHeader(&b[pos]);
    if (!f || pos + f->bytes > b.size())
        return false;
    const std::size_t next = pos + f->bytes;
    if (!inStep && next + kHeaderBytes <= b.size() && !parseHeader(&b[next]) && b.size() - next != kId3v1Bytes)
        return false;
    out = *f;
    return true;
}

struct Summary {
    int64_t frames = -1;
    int64_t trimmedSamples = 0;
};

// The Xing/Info or VBRI frame that encoders put first, when the frame at `pos` is one.
std::optional<Summary> readSummary(std::span<const uint8_t> b, std::size_t pos, const Frame& f) {
    const uint8_t* frame = &b[pos];
    const std::size_t end = f.bytes;
    if (f.layer != 3)
        return std::nullopt;
    const bool mpeg1 = f.version == Version::Mpeg1;
    const std::size_t sideInfo = mpeg1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    std::size_t x = kHeaderBytes + (f.crc ? kCrcBytes : 0) + sideInfo;
    if (x + 8 <= end && (std::memcmp(frame + x, "Xing", 4) == 0 || std::memcmp(frame + x, "Info", 4) == 0)) {
        Summary s;
        const uint32_t flags = bigEndian32(frame + x + 4);
        x += 8;
        if (flags & kXingFramesFlag) {
            if (x + 4 > end)
                return s;
            s.frames = bigEndian32(frame + x);
            x += 4;
        }
        x += (flags & kXingBytesFlag ? 4 : 0) + (flags & kXingTocFlag ? kXingTocBytes : 0) +
             (flags & kXingQualityFlag ? 4 : 0);
        if (x + kLameTagBytes <= end &&
            (std::memcmp(frame + x, "LAME", 4) == 0 || std::memcmp(frame + x, "Lav", 3) == 0)) {
            const uint8_t* d = frame + x + kLameDelayOffset;
            const int delay = d[0] << 4 | d[1] >> 4;
            const int padding = (d[1] & 0x0F) << 8 | d[2];
            s.trimmedSamples = delay + padding;
        }
        return s;
    }
    if (kVbriOffset + kVbriFramesOffset + 4 <= end && std::memcmp(frame + kVbriOffset, "VBRI", 4) == 0) {
        Summary s;
        s.frames = bigEndian32(frame + kVbriOffset + kVbriFramesOffset);
        return s;
    }
    return std::nullopt;
}

} // namespace

std::optional<Mp3Length> mp3Length(std::span<const uint8_t> b) {
    std::size_t pos = skipId3v2(b);
    Frame first;
    while (pos + kHeaderBytes <= b.size() && !frameAt(b, pos, false, first))
        ++pos;
    if (pos + kHeaderBytes > b.size())
        return std::nullopt;

    Mp3Length len;
    len.sampleRate = first.sampleRate;
    len.channels = first.channels;
    auto summary = readSummary(b, pos, first);
    if (summary && summary->frames >= 0) {
        const int64_t samples = std::max<int64_t>(0, summary->frames * first.samples - summary->trimmedSamples);
        len.frames = summary->frames;
        len.seconds = double(samples) / first.sampleRate;
        len.fromSummary = true;
        return len;
    }
    if (summary)
        pos += first.bytes; // a summary without a count is still no audio

    // Walk the frames; bytes that are no frame (a damaged stretch, a trailing tag) are stepped over one at a time.
    double seconds = 0;
    Frame f;
    bool inStep = true;
    while (pos + kHeaderBytes <= b.size()) {
        if (b.size() - pos == kId3v1Bytes && std::memcmp(&b[pos], "TAG", 3) == 0)
            break;
        inStep = frameAt(b, pos, inStep, f);
        if (!inStep) {
            ++pos;
            continue;
        }
        ++len.frames;
        seconds += double(f.samples) / f.sampleRate;
        pos += f.bytes;
    }
    len.seconds = seconds;
    return len;
}

} // namespace eng
