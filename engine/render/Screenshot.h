#pragma once
// Draws the running scene off screen, at the frame size, into pixels or a PNG file (the console's `shot`, the
// gallery). When no GL context exists yet (headless play), the first call makes an offscreen one and keeps it.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA rows from the top; false when nothing could be drawn.
bool renderScenePixels(std::vector<uint8_t>& rgba, int& width, int& height);
bool renderSceneToPng(const std::string& path);

} // namespace eng
