#pragma once
// GLSL ES 1.00 sources of the built-in programs.

namespace eng::shaders {

extern const char* const kVertex;
extern const char* const kTexturedFragment;
extern const char* const kVertexUnits;
extern const char* const kTexturedUnitsFragment;
extern const char* const kColorFragment;
extern const char* const kAlphaTestFragment;
extern const char* const kGrayscaleFragment;
extern const char* const kBlurFragment;

} // namespace eng::shaders
