#pragma once
// The reader every binary editor file goes through. Editor files are big-endian (the "J" reads); the plain reads are
// in the device's own little-endian order and serve only the particle editor data.
//
// Editor conventions: a decimal is one unsigned byte d and an int32 v, worth v / 10^d; a boolean is true only for
// the byte 1; a string is an int16 length and that many UTF-8 bytes; an array is an int16 count and its values.
//
// Files come from content we compile, but a cut or damaged file must never crash the game or make it allocate
// without end. So a read past the end gives 0 (an empty string, an empty array), leaves the position at the end and
// marks the stream `ended()`; a negative count or length, or one larger than the bytes left, marks it ended too.
// Readers check `ended()` and stop with what they had read whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq {

class InputStream {
public:
    // Reads the whole file through the engine's file search.
    explicit InputStream(const std::string& path);
    explicit InputStream(const char* path);
    // The caller keeps the buffer alive while the stream is used.
    InputStream(const uint8_t* buffer, uint32_t length);

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    bool valid() const { return size_ > 0; }
    bool invalid() const { return !valid(); }
    // A read went past the end, or met a count that cannot be right.
    bool ended() const { return ended_; }
    uint32_t size() const { return size_; }
    uint32_t position() const { return static_cast<uint32_t>(pos_); }
    uint32_t remaining() const { return static_cast<uint32_t>(size_ - pos_); }

    int8_t ReadInt8();
    uint8_t ReadUInt8();
    int16_t ReadInt16();
    int32_t ReadInt32();
    int64_t ReadInt64();
    int16_t ReadJInt16();
    uint16_t ReadJUInt16();
    int32_t ReadJInt32();
    uint32_t ReadJUInt32();
    int64_t ReadJInt64();
    // The editor's decimal, in single precision.
    float ReadJFloat();
    bool ReadBool();
    std::string ReadStringUTF8();
    std::vector<int16_t> ReadArray1Int16();
    std::vector<std::vector<int16_t>> ReadArray2Int16();
    std::vector<int32_t> ReadArray1Int32();
    std::vector<std::vector<int32_t>> ReadArray2Int32();
    // Fill the caller's vector, already sized, with that many bytes.
    void ReadInt8Array(std::vector<int8_t>& out);
    void ReadUInt8Array(std::vector<uint8_t>& out);
    // Copies n bytes; false (and ended) when fewer are left.
    bool read(void* buffer, std::size_t n);
    void Skip(std::size_t n);
    // Back to the first byte; also forgets that the end was met.
    void reset();

    // A count read as int16 or int32 that each stands for at least `minBytesEach` bytes to follow; a negative count,
    // or one the bytes left cannot hold, marks the stream ended and gives 0.
    int ReadJCount16(std::size_t minBytesEach);
    int ReadJCount32(std::size_t minBytesEach);

    // Kept for the editor's own API; nothing in the game calls them.
    std::string getWritablePath() const { return {}; }
    bool isFileExist(const std::string&) const { return true; }

private:
    // True when n bytes are left; otherwise moves to the end and marks the stream ended.
    bool take(std::size_t n);
    template <class T>
    T readBigEndian();
    template <class T>
    T readLittleEndian();
    template <class T>
    std::vector<T> readArray1();

    std::vector<uint8_t> owned_;
    const uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    std::size_t pos_ = 0;
    bool ended_ = false;
};

} // namespace zq
