#pragma once
// Player data's way to the UI manager until that lands: named refresh broadcasts and opening a pop-up by name.
//
// Until a UI manager installs `refresh`, a deferred refresh is coalesced per name within a tick and dispatched on the
// next tick as an engine custom event of that name; an immediate one is dispatched at once. Forms can listen for
// these names on the director's event dispatcher meanwhile.

#include <functional>
#include <string>

namespace seam::ui {

// The UI manager's callUIRefreshFunctionsWithName(name, deferred).
void refresh(const std::string& name, bool deferred = true);
// Opens a pop-up form by name; does nothing until installed.
void openPopup(const std::string& form);

struct Hooks {
    std::function<void(const std::string&, bool)> refresh;
    std::function<void(const std::string&)> openPopup;
};
Hooks& hooks();

} // namespace seam::ui
