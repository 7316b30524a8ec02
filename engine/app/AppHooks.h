#pragma once
// Hooks between the program's loop and parts of the engine that arrive on their own: the HTTP client, the focused
// text field and the screenshot writer. Each is a plain function slot, set by the part that can do the job; while a
// slot is empty the loop or the console says the job cannot be done.

#include <functional>
#include <string>

namespace eng::app {

// True when the program runs with no window: no sound, and time moves only in the console's `step`.
bool isHeadless();
void setHeadless(bool headless);

// A headless tick first waits for the HTTP requests under way, so a reply lands in the same tick on every run.
// The HTTP client installs the wait.
void setTickBarrier(std::function<void()> wait);
void waitBeforeTick();

// Text typed at the keyboard or by the console's `type`. The text input of the engine installs the sink; false
// when nothing takes text (no field has the focus).
void setTextSink(std::function<bool(const std::string&)> sink);
bool feedText(const std::string& text);

// Draws one frame of the running scene into a PNG at `path`; false with a reason when it cannot.
using ShotWriter = std::function<bool(const std::string& path, std::string& error)>;
void setShotWriter(ShotWriter writer);
bool writeShot(const std::string& path, std::string& error);

} // namespace eng::app
