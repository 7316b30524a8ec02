// The windowed loop: one SDL window, the mouse as the finger, Escape as the back key.

#include "engine/app/AppHooks.h"
#include "engine/app/AppRunner.h"
#include "engine/app/FixedStep.h"
#include "engine/app/Letterbox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/console/Console.h"
#include "engine/core/Clock.h"
#include "engine/core/Dialogs.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// The first window takes at most this share of the usable display.
constexpr float kDisplayShare = 0.9f;
// While minimised the loop waits this long for an event before it looks at the console again.
constexpr int kMinimisedWaitMillis = 50;
constexpr int kMouseTouchId = EngineCommands::kTouchId;

// Owns the SDL window and the GL context. Once one exists in runWindowed, each return path cleans
// up through its destructor, SDL itself included.
struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<GLContext> gl;
    Letterbox letterbox;
    bool minimised = false;
    bool mouseDown = false;

    ~Window() {
        // The context was made for this window, so it goes first, then the window, and SDL last.
        gl.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Drawable pixels per window point: more than one on a high-DPI display.
    Vec2 pixelsPerPoint() const {
        int pw = 0, ph = 0, w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A window without a size would divide by zero, so points and pixels then count as equal.
        // Otherwise 800 points backed by 1600 pixels give a factor of 2.
        if (w <= 0 || h <= 0)
            return {1, 1};
        return {static_cast<float>(pw) / w, static_cast<float>(ph) / h};
    }

    // Has to run after each change of the window's size: it refreshes the letterbox that mouse
    // positions go through and the view's placement together, so that drawing and touches agree.
    void measure() {
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        letterbox.setWindowSize({static_cast<float>(pw), static_cast<float>(ph)});
        Director::getInstance().getView().setWindowPlacement(letterbox.getPlacementFromBottom());
    }

    bool canDraw() const { return gl != nullptr; }

    void draw(Renderer& renderer) {
        // The GL calls below act on whichever context is current.
        gl->makeCurrent();
        // The bars around the letterboxed frame.
        glViewport(0, 0, gl->width(), gl->height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Director::getInstance().drawFrame(renderer);
        gl->swapBuffers();
    }

    // SDL gives mouse positions in window points, while the letterbox counts drawable pixels.
    Vec2 toPixels(int x, int y) const {
        Vec2 k = pixelsPerPoint();
        return {x * k.x, y * k.y};
    }
};

// Keeps the frame's own size if it fits, else shrinks it in shape. With 1600x1000 usable the room
// is 1440x900, so a 720x1280 frame is scaled by 0.703 to about 506x900. If the display cannot be
// measured, the frame's size is used as it is.
Size firstWindowSize(Size frame) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return frame;
    Size room(usable.w * kDisplayShare, usable.h * kDisplayShare);
    if (frame.width <= room.width && frame.height <= room.height)
        return frame;
    return Letterbox::fit(frame, room);
}

// SDL falls back on drivers that show nothing when it finds no display; only a caller that names one of them (the
// tests) gets it.
bool isInvisibleFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // Having the variable set at all counts as a deliberate choice, whatever its value.
    if (!driver || std::getenv("SDL_VIDEODRIVER"))
        return false;
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, invisible) == 0)
            return true;
    return false;
}

void sayNoDisplay(const char* why) {
    std::fprintf(stderr, "quillenbry: no display (%s); run with --headless to play without a window\n", why);
}

void dispatchBack(bool pressed) {
    EventKeyboard event(KeyCode::Back, pressed);
    Director::getInstance().getEventDispatcher().dispatchEvent(&event);
}

} // namespace

// Brings up video, sound, window and GL in that order, launches the application, then loops until
// quitting() and returns the status of finish(). Without a display it returns before the
// application is launched.
int AppRunner::runWindowed() {
    // SDL looks at the signal hint while it initialises, so the hints come before SDL_Init.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // our own handlers make Ctrl-C an orderly end
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse is the finger; no second, synthetic finger
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sayNoDisplay(SDL_GetError());
        return kNoDisplay;
    }
    if (isInvisibleFallback()) {
        sayNoDisplay(fmt::format("only SDL's {} driver", SDL_GetCurrentVideoDriver()).c_str());
        // No Window exists yet to shut SDL down, so it is done by hand here.
        SDL_Quit();
        return kNoDisplay;
    }
    Window w;
    // Sound is initialised apart from video so that a machine without a sound device can still
    // play.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn("no sound device ({}): playing silently", SDL_GetError());
        AudioEngine::init(AudioOutput::Silent);
    } else {
        AudioEngine::init(AudioOutput::Device);
    }

    // GL attributes affect only windows created after they are set.
    GLContext::requestAttributes();
    Size size = firstWindowSize(options_.frame);
    w.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        sayNoDisplay(SDL_GetError());
        return kNoDisplay;
    }
    std::string error;
    // Failing to get a context does not end the run: renderer_ stays null, canDraw() stays false
    // and draw() is not reached, while input and ticks carry on.
    w.gl = GLContext::createForWindow(w.window, error);
    if (!w.gl)
        log::error("no GL context ({}): the window stays dark", error);
    else
        renderer_ = std::make_unique<Renderer>();
    w.letterbox.setFrameSize(options_.frame);
    // Done before the launch, so the view already knows its placement when the application starts.
    w.measure();
    dialogs::setWindow(w.window);
    TextInput::getInstance().setPlatformHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
    SDL_StopTextInput(); // SDL starts with text input on; only an edit box that has the focus wants it

    if (!app_.applicationDidFinishLaunching())
        return kLaunchFailed;
    tellStartNotice();

    auto& director = Director::getInstance();
    auto& events = director.getEventDispatcher();
    auto& view = director.getView();
    auto& console = Console::getInstance();
    FixedStep step(Director::kTickSeconds);
    // Read after the launch, so time spent loading does not turn into ticks.
    double last = clock::steadySeconds();
    bool drawn = false;

    // Takes a point in frame pixels and passes it on both in design coordinates and as it came.
    auto touch = [&](EventTouch::Phase phase, Vec2 frame) {
        Vec2 design = view.frameToDesign(frame);
        if (phase == EventTouch::Phase::Began)
            events.touchBegan(kMouseTouchId, design, frame);
        else if (phase == EventTouch::Phase::Moved)
            events.touchMoved(kMouseTouchId, design, frame);
        else
            events.touchEnded(kMouseTouchId, design, frame);
    };

    // Each turn handles input, then the console, then the ticks that are due, then draws, then
    // sleeps until about the next tick.
    while (!quitting()) {
        // Given a null event, SDL leaves what arrived in the queue, and the poll loop below picks
        // it up.
        if (w.minimised)
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMillis);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    w.minimised = true;
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // These events also come when the window was not minimised, for example when
                    // it is first shown. The flag makes enterForeground() answer only an earlier
                    // enterBackground().
                    if (w.minimised) {
                        w.minimised = false;
                        enterForeground();
                    }
                    w.measure();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: w.measure(); break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press on a bar starts no touch and leaves mouseDown false, so the moves and
                // the release that follow it are ignored as well.
                if (e.button.button == SDL_BUTTON_LEFT && !w.mouseDown) {
                    if (auto frame = w.letterbox.windowToFrame(w.toPixels(e.button.x, e.button.y))) {
                        w.mouseDown = true;
                        touch(EventTouch::Phase::Began, *frame);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (w.mouseDown)
                    touch(EventTouch::Phase::Moved,
                          w.letterbox.windowToFrameClamped(w.toPixels(e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // The release is clamped rather than dropped on a bar, so a touch that began gets
                // its end there too.
                if (e.button.button == SDL_BUTTON_LEFT && w.mouseDown) {
                    w.mouseDown = false;
                    touch(EventTouch::Phase::Ended,
                          w.letterbox.windowToFrameClamped(w.toPixels(e.button.x, e.button.y)));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is filtered out for the back key, so holding it gives one press and
                // one release. Backspace has no such filter and goes on deleting while held.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    dispatchBack(e.type == SDL_KEYDOWN);
                else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE)
                    TextInput::getInstance().backspace();
                else if (e.type == SDL_KEYDOWN &&
                         (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    TextInput::getInstance().enter();
                break;
            // Typed characters come as text events, already put together by the keyboard layout or
            // input method; the key events above serve only the editing keys.
            case SDL_TEXTINPUT: app::feedText(e.text.text); break;
            default: break;
            }
        }
        // Polled on each turn, also while minimised, and ahead of this turn's ticks.
        console.poll();

        double now = clock::steadySeconds();
        // For example, 40 ms since the last turn gives 2 ticks and keeps about 6.7 ms for later;
        // 200 ms would be 12 ticks but gives 4, and the rest is dropped.
        int due = step.advance(now - last);
        last = now;
        // Checked again before each tick, so a quit asked for during one tick cancels the
        // remaining catch-up ticks.
        for (int i = 0; i < due && !quitting(); ++i)
            tickSlot();

        // Drawing changes nothing, so a frame is drawn only when a tick has moved the game on.
        if (w.canDraw() && !w.minimised && (due > 0 || !drawn)) {
            w.draw(*renderer_);
            drawn = true;
        }
        double wait = step.untilNext();
        // Cut to whole milliseconds, so the sleep asked for does not go past the tick: 16.67 ms
        // becomes 16, and the last 0.67 ms passes in turns without a sleep, which have no tick due
        // and draw nothing new.
        if (wait > 0.001)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    view.clearWindowPlacement();
    // Runs while the window, its GL context and SDL still exist; `w` is destroyed only on return.
    int status = finish();
    // The window goes with `w`; what asks for a dialog or for text input later gets the headless behaviour.
    dialogs::setWindow(nullptr);
    TextInput::getInstance().setPlatformHooks(nullptr, nullptr);
    return status;
}

} // namespace eng
