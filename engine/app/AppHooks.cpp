/*
 * Keeps one process-wide set of replaceable callbacks that the loop and the engine parts reach
 * through free functions. Installing a callback replaces the one before it, and an empty slot
 * means no wait, or false for text and shots.
 */
#include "engine/app/AppHooks.h"

namespace eng::app {

namespace {
struct Hooks {
    bool headless = false;
    std::function<void()> tickBarrier;
    std::function<bool(const std::string&)> textSink;
    ShotWriter shotWriter;
};
// Built on first use, so a hook can be set even during static initialisation.
Hooks& hooks() {
    static Hooks h;
    return h;
}
} // namespace

bool isHeadless() {
    return hooks().headless;
}

void setHeadless(bool headless) {
    hooks().headless = headless;
}

void setTickBarrier(std::function<void()> wait) {
    hooks().tickBarrier = std::move(wait);
}

void waitBeforeTick() {
    if (hooks().tickBarrier)
        hooks().tickBarrier();
}

void setTextSink(std::function<bool(const std::string&)> sink) {
    hooks().textSink = std::move(sink);
}

bool feedText(const std::string& text) {
    if (!hooks().textSink)
        return false;
    return hooks().textSink(text);
}

void setShotWriter(ShotWriter writer) {
    hooks().shotWriter = std::move(writer);
}

bool writeShot(const std::string& path, std::string& error) {
    if (!hooks().shotWriter) {
        error = "no renderer";
        return false;
    }
    return hooks().shotWriter(path, error);
}

} // namespace eng::app
