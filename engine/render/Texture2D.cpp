/*
 * Makes textures from files, raw pixels, in-memory pictures or empty render targets, and delays
 * file decoding and GL work until needed. A file texture starts with just its header size; bind()
 * decodes it, uploads it and sends any pending filter and wrap settings. The GL name is paired
 * with the context generation it was made in, so a name from a lost context is never used again.
 * Edits go to the pixels in memory first and reach GL as a band of changed rows at the next bind.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/ImageInfo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
constexpr int kChannels = 4;
constexpr int kAlpha = 3;
constexpr int kFullChannel = 255;

// Widening each factor first keeps the product out of int arithmetic; 2 x 3 pixels give 24 bytes.
std::size_t byteSize(int w, int h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kChannels;
}

// Adding 127 before dividing rounds to the nearest value: colour 201 at alpha 128 gives (25728 +
// 127) / 255 = 101, where plain division would give 100.
void premultiply(std::vector<uint8_t>& rgba) {
    for (std::size_t i = 0; i + kAlpha < rgba.size(); i += kChannels) {
        unsigned a = rgba[i + kAlpha];
        if (a == kFullChannel)
            continue;
        for (int c = 0; c < kAlpha; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + kFullChannel / 2) / kFullChannel);
    }
}
} // namespace

Texture2D* Texture2D::createWithFile(const std::string& path) {
    ImageInfo info = readImageInfo(path);
    if (info.kind == ImageKind::Unknown)
        return nullptr;
    auto* t = new Texture2D();
    t->source_ = Source::File;
    t->path_ = path;
    t->width_ = info.width;
    t->height_ = info.height;
    // Decoding multiplies colour by alpha, so that filtering at transparent edges does not bleed dark fringes.
    t->premultiplied_ = true;
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    // The upload hands GL a bare pointer, so the buffer must hold exactly width x height x 4
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != byteSize(width, height))
        return nullptr;
    auto* t = new Texture2D();
    t->source_ = Source::Pixels;
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    // These pixels are the only copy, so decode() must see them as ready and upload() keeps them.
    t->decoded_ = true;
    t->premultiplied_ = premultiplied;
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* t = new Texture2D();
    t->source_ = Source::RenderTarget;
    t->width_ = width;
    t->height_ = height;
    // decoded_ stays false here, so decode() refuses a render target and pixels() stays empty.
    t->premultiplied_ = true;
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    releaseGL();
}

bool Texture2D::isUploaded() const {
    return glName_ != 0 && glGeneration_ == GLContext::generation();
}

void Texture2D::setTexParameters(Filter minFilter, Filter magFilter, Wrap wrapS, Wrap wrapT) {
    min_ = minFilter;
    mag_ = magFilter;
    wrapS_ = wrapS;
    wrapT_ = wrapT;
    // Nothing is sent to GL yet, so this works without a context; the next bind applies it.
    paramsDirty_ = true;
}

Texture2D* Texture2D::createWithImageData(const std::string& bytes) {
    auto* t = new Texture2D();
    t->source_ = Source::Pixels;
    t->premultiplied_ = true;
    t->autorelease();
    // The texture is already in the autorelease pool, so a failed decode needs no delete here.
    return t->decodeBytes(bytes.data(), bytes.size(), "in memory") ? t : nullptr;
}

bool Texture2D::decode() {
    if (decoded_)
        return true;
    // A failure is remembered, so a bad file is read and logged once instead of at every bind.
    if (decodeFailed_ || source_ != Source::File)
        return false;
    // A file that cannot be opened yields no bytes, which decodeBytes rejects as a failed picture.
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // decodeBytes overwrites the size, so the header's values are kept for the comparison below.
    const int headerWidth = width_, headerHeight = height_;
    if (!decodeBytes(bytes.data(), bytes.size(), path_)) {
        decodeFailed_ = true;
        return false;
    }
    if (width_ != headerWidth || height_ != headerHeight)
        log::warn("picture {} is {}x{}, its header said {}x{}", path_, width_, height_, headerWidth, headerHeight);
    return true;
}

bool Texture2D::decodeBytes(const char* data, std::size_t size, const std::string& name) {
    SDL_Surface* loaded = nullptr;
    // SDL takes the length as an int, hence the upper limit; the final 1 makes the loader close
    // the stream.
    if (size > 0 && size <= static_cast<std::size_t>(INT32_MAX))
        loaded = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    // RGBA32 means the bytes R, G, B, A in that order on any machine, which is what GL_RGBA with
    // GL_UNSIGNED_BYTE reads.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!rgba) {
        log::error("cannot decode picture {}: {}", name, SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(byteSize(width_, height_));
    // Surface rows may be padded up to the pitch, while pixels_ is tightly packed, so rows are
    // copied one at a time.
    const std::size_t row = static_cast<std::size_t>(width_) * kChannels;
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.data() + row * static_cast<std::size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(pixels_);
    decoded_ = true;
    return true;
}

const std::vector<uint8_t>& Texture2D::pixels() {
    decode();
    return pixels_;
}

void Texture2D::updateRegion(int x, int y, int width, int height, const uint8_t* rgba) {
    if (source_ == Source::RenderTarget || !decode())
        return;
    // The region is clipped to the picture: x = -2 with width 5 gives x0 = 0 and x1 = 3, so each
    // row copies 3 pixels, starting 2 pixels into the source row.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + width), y1 = std::min(height_, y + height);
    if (x1 <= x0 || y1 <= y0)
        return;
    const std::size_t srcRow = static_cast<std::size_t>(width) * kChannels;
    const std::size_t dstRow = static_cast<std::size_t>(width_) * kChannels;
    const std::size_t span = static_cast<std::size_t>(x1 - x0) * kChannels;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + dstRow * row + static_cast<std::size_t>(x0) * kChannels,
                    rgba + srcRow * (row - y) + static_cast<std::size_t>(x0 - x) * kChannels, span);
    // Equal bounds mean nothing is pending. Otherwise the band grows to cover both edits: rows 2
    // to 4 and then 10 to 12 become 2 to 12.
    if (dirtyTop_ == dirtyBottom_) {
        dirtyTop_ = y0;
        dirtyBottom_ = y1;
    } else {
        dirtyTop_ = std::min(dirtyTop_, y0);
        dirtyBottom_ = std::max(dirtyBottom_, y1);
    }
}

void Texture2D::upload() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* data = source_ == Source::RenderTarget ? nullptr : pixels_.data();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    glName_ = name;
    glGeneration_ = GLContext::generation();
    // A new GL texture has GL's default parameters, so ours must be sent again; the dirty band is
    // emptied because the whole picture has just gone up.
    paramsDirty_ = true;
    dirtyTop_ = dirtyBottom_ = 0;
    if (source_ == Source::File) {
        // The file can be decoded again; an atlas need not sit in memory twice.
        pixels_.clear();
        pixels_.shrink_to_fit();
        decoded_ = false;
    }
}

uint32_t Texture2D::bind() {
    if (!GLContext::current())
        return 0;
    // The stale name is dropped without deleting it, since the new context may use the same number
    // for another texture.
    if (glName_ && glGeneration_ != GLContext::generation())
        glName_ = 0; // made in a context that is gone
    if (!glName_) {
        if (source_ != Source::RenderTarget && !decode())
            return 0;
        upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, glName_);
        // A file's pixels may have been dropped after the upload, so they are brought back before
        // any are read.
        if (dirtyBottom_ > dirtyTop_ && decode()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels_.data() + byteSize(width_, dirtyTop_));
            dirtyTop_ = dirtyBottom_ = 0;
        }
    }
    // Parameters go to whichever texture is bound; both branches above leave this one bound.
    if (paramsDirty_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min_));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mag_));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS_));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT_));
        paramsDirty_ = false;
    }
    return glName_;
}

void Texture2D::releaseGL() {
    // Deletion is right only in the context that made the name; in other cases the name is just
    // forgotten.
    if (glName_ && glGeneration_ == GLContext::generation() && GLContext::current()) {
        GLuint name = glName_;
        glDeleteTextures(1, &name);
    }
    glName_ = 0;
    paramsDirty_ = true;
}

} // namespace eng
