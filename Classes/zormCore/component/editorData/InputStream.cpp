/*
 * Decodes binary data from a file or a caller's buffer, one value at a time, moving pos_ forward
 * through data_. Before bytes are touched, either take() or a count reader checks that enough are
 * left. A failed check moves to the end and sets ended_, after which reads of a byte or more give
 * zero or empty until reset(). Callers can therefore read a whole record and test ended() once,
 * before they keep it.
 */
#include "Classes/zormCore/component/editorData/InputStream.h"

#include "engine/io/FileUtils.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace zq {

namespace {
constexpr uint8_t kTrueByte = 1;
constexpr double kDecimalBase = 10.0;
constexpr int kBitsPerByte = 8;
} // namespace

InputStream::InputStream(const std::string& path) : owned_(eng::files::getDataFromFile(path)) {
    // data_ points into owned_, so owned_ must not be resized or replaced once the stream is
    // built.
    data_ = owned_.data();
    // The formats count in 32 bits; a larger file is not one of ours.
    size_ = owned_.size() <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(owned_.size()) : 0;
}

InputStream::InputStream(const char* path) : InputStream(std::string(path ? path : "")) {}

InputStream::InputStream(const uint8_t* buffer, uint32_t length) : data_(buffer), size_(buffer ? length : 0) {}

// pos_ never passes size_, so the subtraction cannot wrap. Testing pos_ + n instead could overflow
// for a huge n, such as the one the count readers pass on purpose to end the stream.
bool InputStream::take(std::size_t n) {
    if (n <= size_ - pos_)
        return true;
    pos_ = size_;
    ended_ = true;
    return false;
}

template <class T>
T InputStream::readBigEndian() {
    if (!take(sizeof(T)))
        return T{};
    // Bits gather in an unsigned type and the cast at the end restores the sign: the bytes FF FE
    // read as int16 become 0xFFFE, which is -2.
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits = static_cast<std::make_unsigned_t<T>>((bits << kBitsPerByte) | data_[pos_ + i]);
    pos_ += sizeof(T);
    return static_cast<T>(bits);
}

template <class T>
T InputStream::readLittleEndian() {
    if (!take(sizeof(T)))
        return T{};
    std::make_unsigned_t<T> bits = 0;
    // Walks from the last byte to the first, so the bytes 01 02 give 0x0201 (513), where the
    // big-endian read gives 258.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<std::make_unsigned_t<T>>((bits << kBitsPerByte) | data_[pos_ + i]);
    pos_ += sizeof(T);
    return static_cast<T>(bits);
}

int8_t InputStream::ReadInt8() {
    return readBigEndian<int8_t>();
}
uint8_t InputStream::ReadUInt8() {
    return readBigEndian<uint8_t>();
}
int16_t InputStream::ReadInt16() {
    return readLittleEndian<int16_t>();
}
int32_t InputStream::ReadInt32() {
    return readLittleEndian<int32_t>();
}
int64_t InputStream::ReadInt64() {
    return readLittleEndian<int64_t>();
}
int16_t InputStream::ReadJInt16() {
    return readBigEndian<int16_t>();
}
uint16_t InputStream::ReadJUInt16() {
    return readBigEndian<uint16_t>();
}
int32_t InputStream::ReadJInt32() {
    return readBigEndian<int32_t>();
}
uint32_t InputStream::ReadJUInt32() {
    return readBigEndian<uint32_t>();
}
int64_t InputStream::ReadJInt64() {
    return readBigEndian<int64_t>();
}

float InputStream::ReadJFloat() {
    // The two reads stay separate statements because their order matters: digits come first in the
    // data. Digits 2 and value 314 give 3.14.
    uint8_t digits = ReadUInt8();
    int32_t value = ReadJInt32();
    return static_cast<float>(value) / static_cast<float>(std::pow(kDecimalBase, digits));
}

bool InputStream::ReadBool() {
    return ReadUInt8() == kTrueByte;
}

int InputStream::ReadJCount16(std::size_t minBytesEach) {
    int count = ReadJInt16();
    // A count of 5 at 2 bytes each needs 10 bytes; with 9 left the stream ends and the answer is
    // 0. A true count of 0 passes and leaves ended_ alone.
    if (count < 0 || static_cast<std::size_t>(count) * minBytesEach > remaining()) {
        take(std::numeric_limits<std::size_t>::max());
        return 0;
    }
    return count;
}

int InputStream::ReadJCount32(std::size_t minBytesEach) {
    int32_t count = ReadJInt32();
    // The product is taken in 64 bits, so a large count cannot wrap round to a small size and
    // pass.
    if (count < 0 || static_cast<uint64_t>(count) * minBytesEach > remaining()) {
        take(std::numeric_limits<std::size_t>::max());
        return 0;
    }
    return count;
}

std::string InputStream::ReadStringUTF8() {
    int length = ReadJCount16(1);
    // Zero means either an empty string or a rejected length; only ended() tells them apart.
    if (length == 0)
        return {};
    std::string text(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return text;
}

template <class T>
std::vector<T> InputStream::readArray1() {
    int count = ReadJCount16(sizeof(T));
    std::vector<T> values;
    // The count was checked against the bytes left, so a damaged file cannot force a huge
    // reservation.
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(readBigEndian<T>());
    return values;
}

std::vector<int16_t> InputStream::ReadArray1Int16() {
    return readArray1<int16_t>();
}

std::vector<int32_t> InputStream::ReadArray1Int32() {
    return readArray1<int32_t>();
}

std::vector<std::vector<int16_t>> InputStream::ReadArray2Int16() {
    // Each inner array holds at least its own count.
    int count = ReadJCount16(sizeof(int16_t));
    std::vector<std::vector<int16_t>> arrays;
    // The outer check covers only the inner counts, so an inner array can still end the stream.
    // That one is added as an empty array and the loop stops.
    for (int i = 0; i < count && !ended_; ++i)
        arrays.push_back(ReadArray1Int16());
    return arrays;
}

std::vector<std::vector<int32_t>> InputStream::ReadArray2Int32() {
    // The minimum is the inner array's int16 count, not the size of its int32 values, since an
    // inner array may be empty.
    int count = ReadJCount16(sizeof(int16_t));
    std::vector<std::vector<int32_t>> arrays;
    for (int i = 0; i < count && !ended_; ++i)
        arrays.push_back(ReadArray1Int32());
    return arrays;
}

void InputStream::ReadInt8Array(std::vector<int8_t>& out) {
    read(out.data(), out.size());
}

void InputStream::ReadUInt8Array(std::vector<uint8_t>& out) {
    read(out.data(), out.size());
}

bool InputStream::read(void* buffer, std::size_t n) {
    if (!take(n))
        return false;
    // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
    if (n > 0)
        std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return true;
}

void InputStream::Skip(std::size_t n) {
    if (take(n))
        pos_ += n;
}

void InputStream::reset() {
    pos_ = 0;
    ended_ = false;
}

} // namespace zq
