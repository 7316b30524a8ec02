#pragma once
// The console commands that belong to the engine rather than the game: ticks, touches, keys, lifecycle, a shot of
// the frame, counters and quitting. Commands that need time (`step`, `drag`) answer from `onTick`, which the
// program's loop calls after every tick it runs; a headless loop runs ticks only while `wantsTicks` says so.
//
// The game adds its own commands to the same console later, and tells `tap` how to find an element by name.

#include "engine/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Console;

class EngineCommands {
public:
    // What the program's loop does for the commands.
    struct Host {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> quit; // an orderly exit after the reply has gone
        std::function<int()> drawCalls;
        std::function<int()> quads;
    };
    // Finds the centre of `FORM/ELEMENT` in frame pixels from the top left; empty with a reason when it cannot.
    using ElementLocator = std::function<std::optional<Vec2>(const std::string& path, std::string& error)>;

    static constexpr int kDragTicks = 8;
    static constexpr int kMaxStep = 10'000'000;
    // Frame pixels, top left; both ends of a drag and every tap use the one finger a mouse has.
    static constexpr int kTouchId = 0;

    explicit EngineCommands(Host host);
    ~EngineCommands();

    void registerAll(Console& console);
    void setElementLocator(ElementLocator locator) { locator_ = std::move(locator); }
    // The writable folder, ending with "/", where `shot` puts its pictures.
    void setShotFolder(const std::string& folder) { shotFolder_ = folder; }

    void onTick();
    bool wantsTicks() const { return !waiters_.empty(); }
    // A command answers in the coming `onTick`.
    bool answersNextTick() const {
        for (const Waiter& w : waiters_)
            if (w.ticksLeft <= 1)
                return true;
        return false;
    }

private:
    struct Waiter {
        int ticksLeft;
        std::function<void()> then;
    };
    void after(int ticks, std::function<void()> then);
    bool framePoint(const std::string& args, Vec2& point, std::string& error) const;
    static bool insideFrame(Vec2 point);

    Host host_;
    ElementLocator locator_;
    std::string shotFolder_;
    std::vector<Waiter> waiters_;
    bool dragging_ = false;
};

} // namespace eng
