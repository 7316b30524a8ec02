#pragma once
// Cell coordinates on a level's boards, and the sizes and rectangles built from them.
//
// z is the board (the area's index), y the row counted from the bottom, x the column. Locations read from and write
// to JSON either as [x, y, z] or as {"x", "y", "z"}; they write as an array unless the target is already an object.

#include "Classes/board/Direction.h"
#include "Classes/data/JsonUtils.h"

#include <set>
#include <tuple>

namespace game {

class Location : public rapidjson::Utils::Serialize {
public:
    static const Location ZERO;
    static const Location NPOS;

    Location() = default;
    Location(int32_t x, int32_t y) : y_(y), x_(x) {}
    Location(int32_t x, int32_t y, int32_t z) : z_(z), y_(y), x_(x) {}
    Location(const Location&) = default;
    Location& operator=(const Location&) = default;

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    int32_t z() const { return z_; }
    void set(int32_t x, int32_t y) { x_ = x, y_ = y; }
    void set(int32_t x, int32_t y, int32_t z) { x_ = x, y_ = y, z_ = z; }

    // Same board and one side step apart.
    bool isnearby(const Location& o) const;
    // Same board, or same column, or same row (so two cells of one board are always aligned).
    bool isaligned(const Location& o) const;
    // Same board and same column or row.
    bool isaligned2d(const Location& o) const;
    // o is one of the four diagonal neighbours on the same board.
    bool iscorner(const Location& o) const;

    Location operator+(Direction::Type d) const;
    Location operator-(Direction::Type d) const;
    Location& operator+=(Direction::Type d);
    Location& operator-=(Direction::Type d);
    Location operator+(const Location& o) const { return {x_ + o.x_, y_ + o.y_, z_ + o.z_}; }
    Location operator-(const Location& o) const { return {x_ - o.x_, y_ - o.y_, z_ - o.z_}; }
    Location& operator+=(const Location& o) { return *this = *this + o; }
    Location& operator-=(const Location& o) { return *this = *this - o; }

    double length() const;
    double distance(const Location& o) const { return (*this - o).length(); }
    int32_t distance_manhattan(const Location& o) const;
    // The type of the step from here to o by the signs of the column and row differences; NONE across boards.
    Direction::Type direction(const Location& o) const;
    // Every location of this board within n columns and n rows.
    std::set<Location> square(int32_t n) const;

    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
    rapidjson::Type getSerializeType() const override { return rapidjson::kArrayType; }

    // Board first, then row, then column: the order of the fields.
    auto key() const { return std::tie(z_, y_, x_); }
    bool operator==(const Location& o) const { return key() == o.key(); }
    bool operator<(const Location& o) const { return key() < o.key(); }
    bool operator!=(const Location& o) const { return !(*this == o); }

private:
    int32_t z_ = 0;
    int32_t y_ = 0;
    int32_t x_ = 0;
};

class Size : public rapidjson::Utils::Serialize {
public:
    static const Size ZERO;
    static const Size NPOS;

    Size() = default;
    Size(int32_t width, int32_t height) : length_(1), height_(height), width_(width) {}
    Size(int32_t width, int32_t height, int32_t length) : length_(length), height_(height), width_(width) {}
    Size(const Size&) = default;
    Size& operator=(const Size&) = default;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t length() const { return length_; }
    void set(int32_t width, int32_t height, int32_t length) { width_ = width, height_ = height, length_ = length; }

    // "width" or "w", "height" or "h", "length" or "l": the first key present wins.
    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;

    bool operator==(const Size& o) const { return length_ == o.length_ && height_ == o.height_ && width_ == o.width_; }

private:
    int32_t length_ = 0;
    int32_t height_ = 0;
    int32_t width_ = 0;
};

class Frame {
public:
    static const Frame ZERO;
    static const Frame NPOS;

    Frame() : size_(0, 0, 0) {}
    explicit Frame(const Location& origin) : origin_(origin), size_(0, 0, 0) {}
    explicit Frame(const Size& size) : size_(size) {}
    Frame(int32_t x, int32_t y, int32_t width, int32_t height) : origin_(x, y), size_(width, height) {}
    Frame(int32_t x, int32_t y, int32_t z, int32_t width, int32_t height, int32_t length)
        : origin_(x, y, z), size_(width, height, length) {}

    const Location& origin() const { return origin_; }
    const Size& size() const { return size_; }
    int32_t minX() const { return origin_.x(); }
    int32_t minY() const { return origin_.y(); }
    int32_t maxX() const { return origin_.x() + size_.width(); }
    int32_t maxY() const { return origin_.y() + size_.height(); }
    // Same board, minX <= x < maxX and minY <= y < maxY.
    bool contains(const Location& l) const;

private:
    Location origin_;
    Size size_;
};

} // namespace game
