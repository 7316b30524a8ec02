#include "engine/skeleton/SkeletonAssets.h"

#include <fstream>
#include <sstream>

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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Texture2D* loadTexture(const std::string& path) {
    auto& l = loader();
    return l ? l(path) : nullptr;
}

} // namespace eng::skeletonAssets
