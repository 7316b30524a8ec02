#pragma once
// The platform's message box and web browser. With a window they are the system's own; headless, or before a
// window exists, they only write to the log, so a run without a display never blocks on a dialog.

#include <string>

struct SDL_Window;

namespace eng::dialogs {

// The window that dialogs belong to; null when there is none.
void setWindow(SDL_Window* window);
void setHeadless(bool headless);
bool isHeadless();

// Shows a modal box with one button and returns once it is closed.
void messageBox(const std::string& message, const std::string& title);
// Opens the address in the system's browser; false when that failed, or when it was only logged.
bool openURL(const std::string& url);

} // namespace eng::dialogs
