#pragma once
// Stateless helpers of the framework: numbers through string streams, splitting and replacing text, colours from
// packed integers, bearings between points, and handing work to the main thread.

#include "engine/core/Types.h"

namespace eng {
class Node;
class RenderTexture;
} // namespace eng

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zq {

class Tools {
public:
    // One value read from the start of the text (leading blanks skipped, reading stops at the first character that
    // does not fit): "12abc" is 12, "abc" is 0.
    static int toInt(const std::string& text);
    static unsigned int toUInt(const std::string& text);
    static uint64_t toUInt64(const std::string& text);
    static float toFloat(const std::string& text);

    // Default stream formatting: a float keeps 6 significant digits, so 0.5 is "0.5".
    template <class T>
    static std::string toString(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // Appends the pieces between separator characters (any character of `separators` counts), keeping empty pieces:
    // "a,,b" gives a, "" and b; a text ending in a separator ends with an empty piece; "" gives one empty piece. This
    // is the one split that keeps empty pieces; the game's own `Tools::split` drops them.
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>* out);
    static std::vector<std::string> split(const std::string& text, const std::string& separators);

    // Replaces the first occurrence of `from` by `to` until none is left, and returns the text. An empty `from`, or
    // one equal to `to`, changes nothing. When `to` is longer than `from` the text is walked once from left to
    // right instead, so a `to` that contains or re-forms `from` ("a" to "aa") is not replaced again.
    static std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

    // Red in bits 16-23, green 8-15, blue 0-7; alpha in 24-31.
    static eng::Rgb getColor3BFromInt32(int packed);
    static eng::Rgba getColor4BFromInt32(unsigned int packed);

    // Flips a point between bottom-up and top-down coordinates of the design resolution.
    static eng::Vec2 ConvertPointFromGL(eng::Vec2 point);
    // The bearing of a seen from b in degrees, clockwise from straight up, 0 to 360. It divides by 3.14 rather than
    // pi, as the layouts and effects were tuned with that: (1, 0) from the origin is about 90.03.
    static float getPointsDegree(const eng::Vec2& a, const eng::Vec2& b);

    // Render textures hold 8-bit RGBA; the format is kept for the callers that name it.
    enum class PixelFormat { RGBA8888 };
    using ScreenShotDone = std::function<void(eng::RenderTexture*, const std::string&)>;
    // Draws `node` (the running scene when null) into a new texture of the window size, cleared to transparent
    // black, and answers it. With `save` the texture is written to the writable folder as "ScreenShot_%04d.png",
    // numbered from 1 by a counter of this form, and `done` gets the texture and the file's full path once the file
    // is written; without, `done` gets the texture and "" at once.
    static eng::RenderTexture* screenShot(bool save, ScreenShotDone done, eng::Node* node = nullptr,
                                          PixelFormat format = PixelFormat::RGBA8888);
    // The same into a given texture, numbered by its own counter.
    static eng::RenderTexture* screenShot(eng::RenderTexture* texture, bool save, ScreenShotDone done,
                                          eng::Node* node = nullptr);

    // Runs fn on the main thread at its next tick; callable from any thread. On the main thread it defers to the
    // next frame.
    static void pushFunctionToPlimoThread(std::function<void()> fn);
};

} // namespace zq
