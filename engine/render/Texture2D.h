#pragma once
// A picture that can be drawn. Loading reads only the file's header (its size); the pixels are decoded and uploaded
// to GL the first time the texture is drawn, so headless play touches no GL at all.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    // GL numbers, so that content can name them directly.
    enum Filter : uint32_t { kNearest = 0x2600, kLinear = 0x2601 };
    enum Wrap : uint32_t { kRepeat = 0x2901, kClampToEdge = 0x812F, kMirroredRepeat = 0x8370 };

    // A PNG or JPEG, told apart by content. Null when the file is missing or not a picture.
    static Texture2D* createWithFile(const std::string& path);
    // RGBA8 pixels, top row first. Premultiplied says whether the colour is already multiplied by alpha.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);
    // A PNG or JPEG held in memory (a download), decoded at once; null when the bytes are no picture.
    static Texture2D* createWithImageData(const std::string& bytes);
    // A texture whose pixels only ever come from drawing into it (render textures); it keeps no copy in memory, and
    // its contents start transparent and are lost with the context.
    static Texture2D* createRenderTarget(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::string& getPath() const { return path_; }

    void setTexParameters(Filter minFilter, Filter magFilter, Wrap wrapS, Wrap wrapT);
    void setAliasTexParameters() { setTexParameters(kNearest, kNearest, wrapS_, wrapT_); }
    void setAntiAliasTexParameters() { setTexParameters(kLinear, kLinear, wrapS_, wrapT_); }

    // Replaces a region of the pixels (glyph atlases grow this way); x, y from the top left.
    void updateRegion(int x, int y, int width, int height, const uint8_t* rgba);

    // Decodes and uploads if needed; returns the GL name, 0 when the picture cannot be decoded. Render thread only.
    uint32_t bind();
    bool isUploaded() const;
    // Decoded RGBA pixels, premultiplied for files (decoding now if needed); empty when the file cannot be decoded
    // and for render targets. A file's pixels are dropped once uploaded and decoded again when asked for.
    const std::vector<uint8_t>& pixels();
    Filter getMinFilter() const { return min_; }
    Filter getMagFilter() const { return mag_; }
    Wrap getWrapS() const { return wrapS_; }
    Wrap getWrapT() const { return wrapT_; }

    // Forgets the GL object, e.g. when the context is lost; the next bind uploads again.
    void releaseGL();

private:
    enum class Source { File, Pixels, RenderTarget };
    Texture2D() = default;
    bool decode();
    // Decodes a picture's bytes into premultiplied RGBA pixels and takes their size; false when they are none.
    bool decodeBytes(const char* data, std::size_t size, const std::string& name);
    void upload();

    Source source_ = Source::Pixels;
    std::string path_;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    bool decoded_ = false, decodeFailed_ = false;
    std::vector<uint8_t> pixels_;
    uint32_t glName_ = 0;
    uint32_t glGeneration_ = 0; // context generation the GL name belongs to
    bool paramsDirty_ = true;
    // Rows [dirtyTop_, dirtyBottom_) changed since the upload; GL ES 2 cannot upload part of a row cheaply.
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    Filter min_ = kLinear, mag_ = kLinear;
    Wrap wrapS_ = kClampToEdge, wrapT_ = kClampToEdge;
};

// Textures by path, loaded once. A path that cannot be found or read is noted as missing and logged once.
class TextureCache {
public:
    static TextureCache& getInstance();
    // Null (and the path noted as missing) when it cannot be found or read.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    // Keeps a texture made elsewhere (a downloaded picture) under a key of its own; a texture already under the key
    // is replaced.
    Texture2D* addTexture(const std::string& key, Texture2D* texture);
    void removeTexture(Texture2D* texture);
    void removeUnusedTextures();
    void removeAllTextures();
    // Called when the GL context goes away.
    void releaseAllGL();

private:
    std::map<std::string, Ptr<Texture2D>> textures_;
};

} // namespace eng
