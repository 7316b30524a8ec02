#pragma once
// Where skeleton files and page pictures come from.
//
// The loader and the renderer reach files and textures only through these two functions, so that the skeleton
// runtime (and its tests) needs neither the file layer nor GL. The application points them at the packaged-file
// search and at the texture cache once at start-up. By default text is read from the path as given and no texture
// is loaded, in which case regions draw untextured.

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Texture2D;

namespace skeletonAssets {

using TextReader = std::function<std::optional<std::string>(const std::string& path)>;
using TextureLoader = std::function<Texture2D*(const std::string& path)>;

// An empty function restores the default.
void setTextReader(TextReader reader);
void setTextureLoader(TextureLoader loader);

std::optional<std::string> readText(const std::string& path);
Texture2D* loadTexture(const std::string& path);

} // namespace skeletonAssets
} // namespace eng
