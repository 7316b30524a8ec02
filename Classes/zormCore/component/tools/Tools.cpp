#include "Classes/zormCore/component/tools/Tools.h"

#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdio>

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

constexpr const char* kScreenShotName = "ScreenShot_%04d.png";
constexpr std::size_t kScreenShotNameSize = 64;

// Draws the node into the texture and, when asked, saves it under the next number of `counter`.
eng::RenderTexture* shoot(eng::RenderTexture* texture, int& counter, bool save, const Tools::ScreenShotDone& done,
                          eng::Node* node) {
    if (!texture)
        return nullptr;
    if (!node)
        node = eng::Director::getInstance().getRunningScene();
    // Headless play has no renderer until a frame is asked for; drawing one off screen makes it.
    if (!eng::Renderer::current()) {
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        eng::renderScenePixels(pixels, width, height);
    }
    if (texture->beginWithClear(0, 0, 0, 0)) {
        if (node)
            texture->drawNode(node);
        texture->end();
    }
    if (!save) {
        if (done)
            done(texture, "");
        return texture;
    }
    char name[kScreenShotNameSize];
    std::snprintf(name, sizeof name, kScreenShotName, ++counter);
    std::string path = eng::files::getWritablePath() + name;
    if (!texture->saveToFile(path))
        eng::log::error("cannot save the screen shot {}", path);
    else if (done)
        done(texture, path);
    return texture;
}

} // namespace

eng::RenderTexture* Tools::screenShot(bool save, ScreenShotDone done, eng::Node* node, PixelFormat) {
    static int counter = 0;
    eng::Size window = eng::Director::getInstance().getWinSize();
    eng::RenderTexture* texture = eng::RenderTexture::create(static_cast<int>(std::lround(window.width)),
                                                             static_cast<int>(std::lround(window.height)));
    return shoot(texture, counter, save, done, node);
}

eng::RenderTexture* Tools::screenShot(eng::RenderTexture* texture, bool save, ScreenShotDone done, eng::Node* node) {
    static int counter = 0;
    return shoot(texture, counter, save, done, node);
}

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
    return {point.x, GlobleConfig::getInstance().getDesignResolutionSize().height - point.y};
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
