#pragma once
// The one list of the framework's control types: which widget class each layout control type id builds.

namespace zq {

// Registers a creator for every control type with the UI manager (start-up, and tests).
void registerUIWidgets();

} // namespace zq
