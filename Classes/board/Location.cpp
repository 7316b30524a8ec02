/*
 * Does cell arithmetic and the JSON reading and writing for cells and sizes. Steps in a direction
 * come from Direction::step and never change the board, and the compound operators go through the
 * plain ones. Both readers refuse a value of the wrong JSON shape with false before touching a
 * field.
 */
#include "Classes/board/Location.h"

#include <cmath>
#include <cstdlib>

namespace game {

// These constants are built at run time because the constructors are not constexpr, so another
// file's static initialiser must not rely on them.
const Location Location::ZERO{0, 0, 0};
const Location Location::NPOS{-1, -1, -1};
const Size Size::ZERO{0, 0, 0};
const Size Size::NPOS{-1, -1, -1};
const Frame Frame::ZERO{0, 0, 0, 0, 0, 0};
const Frame Frame::NPOS{-1, -1, -1, -1, -1, -1};

namespace {
constexpr const char* kKeysX = "x";
constexpr const char* kKeysY = "y";
constexpr const char* kKeysZ = "z";
} // namespace

bool Location::isnearby(const Location& o) const {
    // The sum is 0 for the cell itself and 2 for a diagonal, so only side neighbours pass: from
    // (2,3), (3,3) gives 1 and (3,4) gives 2.
    return z_ == o.z_ && std::abs(x_ - o.x_) + std::abs(y_ - o.y_) == 1;
}

bool Location::isaligned(const Location& o) const {
    return z_ == o.z_ || x_ == o.x_ || y_ == o.y_;
}

bool Location::isaligned2d(const Location& o) const {
    return z_ == o.z_ && (x_ == o.x_ || y_ == o.y_);
}

bool Location::iscorner(const Location& o) const {
    // A step keeps z, so a diagonal cell on another board never compares equal.
    for (auto d : Direction::CORNERS)
        if (*this + d == o)
            return true;
    return false;
}

Location Location::operator+(Direction::Type d) const {
    auto s = Direction::step(d);
    return {x_ + s.dx, y_ + s.dy, z_};
}

Location Location::operator-(Direction::Type d) const {
    auto s = Direction::step(d);
    return {x_ - s.dx, y_ - s.dy, z_};
}

Location& Location::operator+=(Direction::Type d) {
    return *this = *this + d;
}

Location& Location::operator-=(Direction::Type d) {
    return *this = *this - d;
}

double Location::length() const {
    // Widening before multiplying matters: 50000 * 50000 would overflow int32_t.
    return std::sqrt(double(x_) * x_ + double(y_) * y_ + double(z_) * z_);
}

int32_t Location::distance_manhattan(const Location& o) const {
    // A board change counts too: (0,0,0) to (2,3,1) is 6.
    return std::abs(z_ - o.z_) + std::abs(y_ - o.y_) + std::abs(x_ - o.x_);
}

Direction::Type Location::direction(const Location& o) const {
    if (z_ != o.z_)
        return Direction::NONE;
    return Direction::fromSigns(o.x_ - x_, o.y_ - y_);
}

std::set<Location> Location::square(int32_t n) const {
    std::set<Location> out;
    // n = 1 gives nine cells, the centre included; a negative n gives none. Nothing is clipped, so
    // coordinates may fall outside the board.
    for (int32_t dy = -n; dy <= n; ++dy)
        for (int32_t dx = -n; dx <= n; ++dx)
            out.insert({x_ + dx, y_ + dy, z_});
    return out;
}

bool Location::read(const rapidjson::Value& value) {
    using rapidjson::Utils::read;
    if (value.IsArray()) {
        int32_t* fields[] = {&x_, &y_, &z_};
        // A short array leaves the later fields as they were: [4, 5] sets x and y and keeps z.
        for (rapidjson::SizeType i = 0; i < value.Size() && i < 3; ++i)
            read(value[i], *fields[i]);
        return true;
    }
    if (!value.IsObject())
        return false;
    read(value, kKeysX, x_);
    read(value, kKeysY, y_);
    read(value, kKeysZ, z_);
    return true;
}

bool Location::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    if (value.IsObject()) {
        rapidjson::Utils::write(value, kKeysX, x_, allocator);
        rapidjson::Utils::write(value, kKeysY, y_, allocator);
        rapidjson::Utils::write(value, kKeysZ, z_, allocator);
        return true;
    }
    // SetArray drops whatever the value held, so exactly three elements result.
    value.SetArray();
    for (int32_t v : {x_, y_, z_})
        value.PushBack(v, allocator);
    return true;
}

bool Size::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    auto first = [&](const char* longKey, const char* shortKey, int32_t& out) {
        // With both keys present the long one wins: {"width": 5, "w": 7} reads 5.
        rapidjson::Utils::read(value, value.HasMember(longKey) ? longKey : shortKey, out);
    };
    first("width", "w", width_);
    first("height", "h", height_);
    first("length", "l", length_);
    return true;
}

bool Size::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, "width", width_, allocator);
    rapidjson::Utils::write(value, "height", height_, allocator);
    rapidjson::Utils::write(value, "length", length_, allocator);
    return true;
}

bool Frame::contains(const Location& l) const {
    // Origin x 2 and width 3 cover columns 2, 3 and 4; a zero width holds nothing.
    return l.z() == origin_.z() && minX() <= l.x() && l.x() < maxX() && minY() <= l.y() && l.y() < maxY();
}

} // namespace game
