// Placeholder until the GL texture layer lands: keeps pixels on the CPU and decodes no files. On a merge, the real
// file replaces this one whole.
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string&) {
    return nullptr;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    auto* texture = new Texture2D;
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->premultiplied_ = premultiplied;
    texture->decoded_ = true;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() = default;

void Texture2D::setTexParameters(Filter minFilter, Filter magFilter, Wrap wrapS, Wrap wrapT) {
    min_ = minFilter, mag_ = magFilter, wrapS_ = wrapS, wrapT_ = wrapT;
}

void Texture2D::updateRegion(int x, int y, int width, int height, const uint8_t* rgba) {
    constexpr int kBytes = 4;
    for (int row = 0; row < height && y + row < height_; ++row)
        std::copy_n(rgba + static_cast<std::ptrdiff_t>(row) * width * kBytes, std::min(width, width_ - x) * kBytes,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(y + row) * width_ + x) * kBytes);
}

uint32_t Texture2D::bind() {
    return 0;
}

const std::vector<uint8_t>& Texture2D::pixels() {
    return pixels_;
}

void Texture2D::releaseGL() {}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string&) {
    return nullptr;
}

} // namespace eng
