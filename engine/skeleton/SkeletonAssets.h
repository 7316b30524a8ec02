#pragma once
// Where skeleton files and page pictures come from.
//
// The loader and the renderer reach files and textures only through these two functions: by default the packaged
// file search and the texture cache. Tests may point them elsewhere; an empty function restores the default.

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Texture2D;

namespace skeletonAssets {

using TextReader = std::function<std::optional<std::string>(const std::string& path)>;
using TextureLoader = std::function<Texture2D*(const std::string& path)>;

void setTextReader(TextReader reader);
void setTextureLoader(TextureLoader loader);

std::optional<std::string> readText(const std::string& path);
Texture2D* loadTexture(const std::string& path);

} // namespace skeletonAssets
} // namespace eng
