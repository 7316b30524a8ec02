/*
 * Finds the pixel size of a picture from its header bytes, without decoding it. The first 24 bytes
 * decide the path: a PNG has its size at a fixed place in them, while a JPEG sends the stream back
 * to just after its start marker and walks the segments until a frame header turns up. The kind is
 * set last, once both sides are above zero, so test the kind before using the size.
 */
#include "engine/render/ImageInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace eng {

namespace {
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, chunk length, "IHDR", then width and height.
constexpr int kPngHeaderBytes = 24;
// 8 signature bytes, 4 of length and 4 of type put the width at 16 and the height at 20.
constexpr int kPngWidthAt = 16;

constexpr uint8_t kJpegMarker = 0xFF;
constexpr uint8_t kJpegStart = 0xD8;
constexpr uint8_t kJpegEnd = 0xD9;
constexpr uint8_t kJpegScan = 0xDA;
constexpr uint8_t kJpegTem = 0x01;
constexpr uint8_t kJpegRestartFirst = 0xD0, kJpegRestartLast = 0xD7;
// Start-of-frame markers C0..CF carry the size, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
constexpr uint8_t kJpegFrameFirst = 0xC0, kJpegFrameLast = 0xCF;
constexpr uint8_t kJpegHuffman = 0xC4, kJpegReserved = 0xC8, kJpegArithmetic = 0xCC;

// Each round moves the earlier bytes up by eight bits: 0x01, 0x2C gives 1 * 256 + 44 = 300. More
// than four bytes would push the first ones out of the result.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Expects the stream to stand right after the start marker, and hops from segment to segment by
// their lengths.
bool readJpegSize(std::ifstream& in, ImageInfo& info) {
    auto get = [&]() -> int { return in.get(); };
    for (;;) {
        int c = get();
        if (c == EOF)
            return false;
        if (c != kJpegMarker)
            continue; // stray bytes between segments
        int marker = get();
        while (marker == kJpegMarker)
            marker = get(); // fill bytes
        if (marker == EOF || marker == kJpegEnd || marker == kJpegScan)
            return false;
        if (marker == kJpegStart || marker == kJpegTem || (marker >= kJpegRestartFirst && marker <= kJpegRestartLast))
            continue; // markers without a length
        uint8_t lengthBytes[2];
        if (!in.read(reinterpret_cast<char*>(lengthBytes), 2))
            return false;
        uint32_t length = bigEndian(lengthBytes, 2);
        // The length counts its own two bytes, so a smaller value is malformed and would make the
        // unsigned length - 2 below wrap around.
        if (length < 2)
            return false;
        bool isFrame = marker >= kJpegFrameFirst && marker <= kJpegFrameLast && marker != kJpegHuffman &&
                       marker != kJpegReserved && marker != kJpegArithmetic;
        if (isFrame) {
            uint8_t frame[5]; // precision, height, width
            if (!in.read(reinterpret_cast<char*>(frame), sizeof frame))
                return false;
            info.height = static_cast<int>(bigEndian(frame + 1, 2));
            info.width = static_cast<int>(bigEndian(frame + 3, 2));
            return info.width > 0 && info.height > 0;
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in)
            return false;
    }
}
} // namespace

ImageInfo readImageInfo(const std::string& path) {
    ImageInfo info;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return info;
    std::array<uint8_t, kPngHeaderBytes> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    auto got = in.gcount();
    if (got >= kPngHeaderBytes && std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin())) {
        info.width = static_cast<int>(bigEndian(head.data() + kPngWidthAt, 4));
        info.height = static_cast<int>(bigEndian(head.data() + kPngWidthAt + 4, 4));
        // A side beyond the int range turns negative in the cast and is refused here.
        if (info.width > 0 && info.height > 0)
            info.kind = ImageKind::Png;
        return info;
    }
    if (got >= 2 && head[0] == kJpegMarker && head[1] == kJpegStart) {
        // A file shorter than 24 bytes has left the fail bit set, and the seek would fail until it
        // is cleared.
        in.clear();
        in.seekg(2);
        if (readJpegSize(in, info))
            info.kind = ImageKind::Jpeg;
        return info;
    }
    return {};
}

} // namespace eng
