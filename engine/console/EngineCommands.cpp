/*
 * Registers the engine's console commands and carries out those that take time. Handlers that need
 * numbers or a point check them before acting through the dispatcher, the app hooks or the host's
 * callbacks. `step` and `drag` hand closures to `after`; `onTick` counts them down and fires them,
 * and the captured reply is sent from there. `dragging_` keeps `tap` and a second `drag` off the
 * one touch id while a drag runs. Handlers that use this object capture `this`, so it must outlive
 * them.
 */
#include "engine/console/EngineCommands.h"

#include "engine/app/AppHooks.h"
#include "engine/console/Console.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace eng {

namespace {

constexpr auto kDone = "done";

using ReplyPtr = std::shared_ptr<Console::Reply>;

// Splits on spaces; each word must be a whole number (integers when `integers`).
bool parseNumbers(const std::string& args, std::size_t count, std::vector<double>& out, bool integers = false) {
    std::istringstream in(args);
    std::string word;
    // On failure `out` may hold the words parsed so far, so callers read it only after a true
    // result.
    out.clear();
    while (in >> word) {
        double value = 0;
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, value);
        // The whole word must be consumed: "12px" stops at the p and fails, and a number too large
        // for a double fails through `ec`.
        if (ec != std::errc() || ptr != end ||
            (integers && value != static_cast<double>(static_cast<long long>(value))))
            return false;
        out.push_back(value);
    }
    // Too many words fail just as too few do; empty `args` gives a count of 0.
    return out.size() == count;
}

// Returns `text` as a quoted JSON string, so the names that `stats` lists cannot break its reply.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Unsigned matters here: as a signed char, a UTF-8 byte of 0x80 or more would be negative and
    // fall into the control character branch below.
    for (unsigned char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (ch < 0x20)
                out += fmt::format("\\u{:04x}", ch);
            else
                out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

// A shot's name becomes a file name in the writable folder, so it may not climb out of it.
bool isPlainName(const std::string& name) {
    // Refusing a leading dot rules out ".." as well as hidden files. Dots further in are harmless,
    // since no path separator is in the accepted set: "a..b" passes, "a/b" does not.
    if (name.empty() || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}

// Sends one phase of the console's finger to the dispatcher, with the position in both design and
// frame coordinates. A cancel carries no position.
void touch(EventTouch::Phase phase, Vec2 framePixel) {
    Vec2 design = Director::getInstance().getView().frameToDesign(framePixel);
    switch (phase) {
    case EventTouch::Phase::Began: dispatcher().touchBegan(EngineCommands::kTouchId, design, framePixel); break;
    case EventTouch::Phase::Moved: dispatcher().touchMoved(EngineCommands::kTouchId, design, framePixel); break;
    case EventTouch::Phase::Ended: dispatcher().touchEnded(EngineCommands::kTouchId, design, framePixel); break;
    case EventTouch::Phase::Cancelled: dispatcher().touchCancelled(EngineCommands::kTouchId); break;
    }
}

// A key press is two events, down then up, so listeners for either one see it.
void pressKey(KeyCode code) {
    EventKeyboard down(code, true);
    dispatcher().dispatchEvent(&down);
    EventKeyboard up(code, false);
    dispatcher().dispatchEvent(&up);
}

} // namespace

EngineCommands::EngineCommands(Host host) : host_(std::move(host)) {}

EngineCommands::~EngineCommands() = default;

// Runs `then` at once for zero or fewer ticks, otherwise during the `ticks`-th coming `onTick`.
// With 3, the count goes 2, 1, 0 and it fires on the third call.
void EngineCommands::after(int ticks, std::function<void()> then) {
    if (ticks <= 0)
        then();
    else
        waiters_.push_back({ticks, std::move(then)});
}

void EngineCommands::onTick() {
    // A waiter that fires may add more (a drag's next move), so fire from a copy of the ones that are due.
    std::vector<std::function<void()>> due;
    // Due waiters leave the list in the order they were added, and `drag` relies on that: its last
    // move and its release fall due on the same tick.
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        if (--it->ticksLeft <= 0) {
            due.push_back(std::move(it->then));
            it = waiters_.erase(it);
        } else {
            ++it;
        }
    }
    // The list is already consistent here, so a callback may call `after`; what it adds is first
    // counted down on the next tick.
    for (auto& fn : due)
        fn();
}

// The edges count as inside: in an 800x600 frame, 800 600 is accepted and 800.5 600 is not.
bool EngineCommands::insideFrame(Vec2 p) {
    Size frame = Director::getInstance().getView().getFrameSize();
    return p.x >= 0 && p.y >= 0 && p.x <= frame.width && p.y <= frame.height;
}

// Turns the arguments of `tap` into a frame point. Two numbers are taken as they are, a single
// word with a slash goes to the locator, and on false `error` holds the reason to send back.
bool EngineCommands::framePoint(const std::string& args, Vec2& point, std::string& error) const {
    std::vector<double> n;
    if (parseNumbers(args, 2, n)) {
        point = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    } else if (args.find('/') != std::string::npos && args.find(' ') == std::string::npos) {
        if (!locator_) {
            error = "no forms to find " + args + " in";
            return false;
        }
        // The locator fills in `error` itself when it finds nothing.
        auto found = locator_(args, error);
        if (!found)
            return false;
        point = *found;
    } else {
        error = "needs X Y in frame pixels, or FORM/ELEMENT";
        return false;
    }
    // Located elements are checked too, as an element can lie outside the visible frame.
    if (!insideFrame(point)) {
        Size frame = Director::getInstance().getView().getFrameSize();
        error = fmt::format("{} {} is outside the frame of {}x{}", point.x, point.y, frame.width, frame.height);
        return false;
    }
    return true;
}

void EngineCommands::registerAll(Console& console) {
    console.registerCommand("step", "step N: runs N ticks", [this](const std::string& args, ReplyPtr reply) {
        std::vector<double> n;
        // The size check inside `parseNumbers` comes first, so `n[0]` exists when it is read, and
        // the upper limit keeps the later cast within an int.
        if (!parseNumbers(args, 1, n, true) || n[0] < 0 || n[0] > kMaxStep)
            return reply->error(fmt::format("step needs a whole number of ticks from 0 to {}", kMaxStep));
        // The closure shares ownership of the reply, which keeps it alive until the ticks have
        // run. `step 0` answers at once.
        after(static_cast<int>(n[0]), [reply] { reply->send(kDone); });
    });

    console.registerCommand("tap", "tap X Y | tap FORM/ELEMENT: a touch down and up",
                            [this](const std::string& args, ReplyPtr reply) {
                                Vec2 p;
                                std::string error;
                                // A tap uses the same touch id as a drag, so its down and up would
                                // cut into the drag's own sequence.
                                if (dragging_)
                                    return reply->error("a drag is under way");
                                if (!framePoint(args, p, error))
                                    return reply->error(error);
                                // Both phases go out within this one call, so a tap needs no tick
                                // and answers immediately.
                                touch(EventTouch::Phase::Began, p);
                                touch(EventTouch::Phase::Ended, p);
                                reply->send(kDone);
                            });

    console.registerCommand("drag", "drag X1 Y1 X2 Y2: a touch moved over a few ticks",
                            [this](const std::string& args, ReplyPtr reply) {
                                std::vector<double> n;
                                if (!parseNumbers(args, 4, n))
                                    return reply->error("drag needs X1 Y1 X2 Y2 in frame pixels");
                                Vec2 from(static_cast<float>(n[0]), static_cast<float>(n[1]));
                                Vec2 to(static_cast<float>(n[2]), static_cast<float>(n[3]));
                                if (!insideFrame(from) || !insideFrame(to))
                                    return reply->error("drag must start and end inside the frame");
                                if (dragging_)
                                    return reply->error("a drag is under way");
                                // Set only after every check has passed, as nothing but the final
                                // closure clears it; a refusal after this point would block later
                                // taps and drags.
                                dragging_ = true;
                                touch(EventTouch::Phase::Began, from);
                                for (int i = 1; i <= kDragTicks; ++i) {
                                    // Evenly spaced points that end exactly on `to`: from 0 0 to
                                    // 80 40 with 8 ticks, the first move is at 10 5 and the eighth
                                    // at 80 40.
                                    Vec2 at = from + (to - from) * (static_cast<float>(i) / kDragTicks);
                                    after(i, [at] { touch(EventTouch::Phase::Moved, at); });
                                }
                                // Queued after the moves, so on the last tick the move to `to`
                                // runs first and the release follows it.
                                after(kDragTicks, [this, to, reply] {
                                    touch(EventTouch::Phase::Ended, to);
                                    // Cleared before the reply goes out, so a client that has read
                                    // "done" can start another touch.
                                    dragging_ = false;
                                    reply->send(kDone);
                                });
                            });

    console.registerCommand("back", "the back key", [](const std::string&, ReplyPtr reply) {
        pressKey(KeyCode::Back);
        reply->send(kDone);
    });

    console.registerCommand("type", "type TEXT: text into the focused field",
                            [](const std::string& args, ReplyPtr reply) {
                                if (!app::feedText(args))
                                    return reply->error("no text field takes input");
                                reply->send(kDone);
                            });

    console.registerCommand("background", "the app goes to the background", [this](const std::string&, ReplyPtr reply) {
        // Host callbacks are optional: an unset one is skipped and the command still answers
        // "done".
        if (host_.enterBackground)
            host_.enterBackground();
        reply->send(kDone);
    });

    console.registerCommand("foreground", "the app comes back", [this](const std::string&, ReplyPtr reply) {
        if (host_.enterForeground)
            host_.enterForeground();
        reply->send(kDone);
    });

    console.registerCommand("shot", "shot NAME: the frame into NAME.png in the writable folder",
                            [this](const std::string& args, ReplyPtr reply) {
                                if (!isPlainName(args))
                                    return reply->error("shot needs a plain file name");
                                std::string error;
                                // `shotFolder_` is joined without a separator, so it must already
                                // end with one.
                                if (!app::writeShot(shotFolder_ + args + ".png", error))
                                    return reply->error(error);
                                reply->send(kDone);
                            });

    console.registerCommand(
        "stats", "ticks, live nodes, the last frame, what was missing", [this](const std::string&, ReplyPtr reply) {
            // The local may share the namespace's name: lookup before `::` ignores variables, so
            // `missing::all()` still finds the namespace.
            std::string missing;
            for (auto& name : missing::all())
                missing += (missing.empty() ? "" : ",") + jsonString(name);
            // Doubled braces are fmt's escape for literal ones. Without missing names the list is
            // `[]`, and a counter the host does not supply reads 0.
            reply->send(fmt::format(R"({{"ticks":{},"nodes":{},"drawCalls":{},"quads":{},"missing":[{}]}})",
                                    Director::getInstance().getTicks(), Node::liveCount(),
                                    host_.drawCalls ? host_.drawCalls() : 0, host_.quads ? host_.quads() : 0, missing));
        });

    console.registerCommand("quit", "an orderly exit", [this](const std::string&, ReplyPtr reply) {
        // The reply goes first, because the host may begin shutting down as soon as `quit` is
        // called.
        reply->send(kDone);
        if (host_.quit)
            host_.quit();
    });
}

} // namespace eng
