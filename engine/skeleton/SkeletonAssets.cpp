/*
 * Routes the skeleton code's file and texture requests to a replaceable function, held in a static
 * that is built on first use, and falls back to files::readText or TextureCache while that
 * function is empty.
 */
#include "engine/skeleton/SkeletonAssets.h"

#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace eng::skeletonAssets {

namespace {
TextReader& reader() {
    static TextReader r;
    return r;
}
TextureLoader& loader() {
    static TextureLoader l;
    return l;
}
} // namespace

void setTextReader(TextReader r) {
    reader() = std::move(r);
}

void setTextureLoader(TextureLoader l) {
    loader() = std::move(l);
}

std::optional<std::string> readText(const std::string& path) {
    if (auto& r = reader())
        return r(path);
    return files::readText(path);
}

Texture2D* loadTexture(const std::string& path) {
    if (auto& l = loader())
        return l(path);
    return TextureCache::getInstance().addImage(path);
}

} // namespace eng::skeletonAssets
