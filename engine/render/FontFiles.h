#pragma once
// The game's three typefaces and the names a "system font" label may ask for.
//
// Headings and numbers use the rounded display face, other text the bold rounded sans; the plain sans stands behind
// both for scripts they lack. A system font name that is not registered gives the body face, so a layout asking for
// a phone's font still gets one of ours.

#include <string>

namespace eng::fonts {

inline constexpr const char* kHeadingFile = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";
inline constexpr const char* kBodyFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline constexpr const char* kHeadingName = "Cherry Bomb";
inline constexpr const char* kBodyName = "Quicksand Bold";
inline constexpr const char* kFallbackName = "DejaVu Sans";

// The font file for a system font name (case-insensitive); the body face for unknown or empty names.
std::string systemFontFile(const std::string& name);
// Adds or replaces a name.
void registerSystemFont(const std::string& name, const std::string& file);

} // namespace eng::fonts
