/*
 * Shows dialogs through SDL when a window is set and headless mode is off, and otherwise logs what
 * would have been shown. Both entry points ask `canShow` first.
 */
#include "engine/core/Dialogs.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace eng::dialogs {

namespace {
SDL_Window* window = nullptr;
bool headless = false;

bool canShow() {
    return window && !headless;
}
} // namespace

void setWindow(SDL_Window* w) {
    window = w;
}

void setHeadless(bool h) {
    headless = h;
}

bool isHeadless() {
    return headless;
}

void messageBox(const std::string& message, const std::string& title) {
    if (canShow()) {
        // SDL returns 0 on success; a failed box falls through to the log below, so its message is
        // not lost.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window) == 0)
            return;
        log::warn("cannot show a message box: {}", SDL_GetError());
    }
    log::info("message box \"{}\": {}", title, message);
}

bool openURL(const std::string& url) {
    if (!canShow()) {
        log::info("open URL: {}", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace eng::dialogs
