#include "Classes/zormCore/component/tools/Tools.h"

#include "engine/core/MainQueue.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace zq {

namespace {

// The bearing's constant is the rounded one on purpose (see the header).
constexpr float kRoughPi = 3.14f;
constexpr float kHalfTurn = 180.f;
constexpr float kFullTurn = 360.f;

template <class T>
T readNumber(const std::string& text) {
    std::istringstream in(text);
    T value{};
    if (!(in >> value))
        return T{};
    return value;
}

} // namespace

int Tools::toInt(const std::string& text) {
    return readNumber<int>(text);
}

unsigned int Tools::toUInt(const std::string& text) {
    return readNumber<unsigned int>(text);
}

uint64_t Tools::toUInt64(const std::string& text) {
    return readNumber<uint64_t>(text);
}

float Tools::toFloat(const std::string& text) {
    return readNumber<float>(text);
}

void Tools::split(const std::string& text, const std::string& separators, std::vector<std::string>* out) {
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find_first_of(separators, start);
        if (at == std::string::npos) {
            out->push_back(text.substr(start));
            return;
        }
        out->push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> Tools::split(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    split(text, separators, &out);
    return out;
}

std::string& Tools::replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || from == to)
        return text;
    // A longer `to` could keep forming `from` ("a" to "aa", "ab" to "bbaa"), so it gets one pass that resumes after
    // each replacement. Otherwise the search starts again from the front, which also replaces what a replacement
    // forms with the text before it ("aab" with "ab" to "b" gives "b"); the text never grows, so this ends.
    const bool onePass = to.size() > from.size();
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at = onePass ? at + to.size() : 0;
    }
    return text;
}

eng::Rgb Tools::getColor3BFromInt32(int packed) {
    auto bits = static_cast<uint32_t>(packed);
    return {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
}

eng::Rgba Tools::getColor4BFromInt32(unsigned int packed) {
    return {static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed),
            static_cast<uint8_t>(packed >> 24)};
}

eng::Vec2 Tools::ConvertPointFromGL(eng::Vec2 point) {
    return {point.x, eng::Director::getInstance().getWinSize().height - point.y};
}

float Tools::getPointsDegree(const eng::Vec2& a, const eng::Vec2& b) {
    float degrees = std::atan2(a.x - b.x, a.y - b.y) * kHalfTurn / kRoughPi;
    if (degrees < 0)
        degrees += kFullTurn;
    return degrees;
}

void Tools::pushFunctionToPlimoThread(std::function<void()> fn) {
    eng::mainQueue::post(std::move(fn));
}

} // namespace zq
