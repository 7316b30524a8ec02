/*
 * Shares one texture per path or key, keeping a reference to each so that repeated requests return
 * the same object. Loading resolves the path, reads the picture's header and stores the result;
 * failures are not stored, so a later request tries again.
 */
#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* known = getTextureForKey(path))
        return known;
    std::string full = files::fullPathForFilename(path);
    Texture2D* texture = full.empty() ? nullptr : Texture2D::createWithFile(full);
    if (!texture) {
        // The note decides whether to log, so a picture asked for repeatedly does not fill the
        // log.
        if (missing::note(path)) {
            if (full.empty())
                log::warn("picture not found: {}", path);
            else
                log::warn("not a PNG or JPEG picture: {}", path);
        }
        return nullptr;
    }
    // The key is the path as asked for, not the resolved one, because the lookup above uses the
    // same spelling.
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture)
        textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The walk does not stop at a match, since one texture may be stored under several keys.
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that only the cache still holds the texture.
        if (it->second->refCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::releaseAllGL() {
    for (auto& [path, texture] : textures_)
        texture->releaseGL();
}

} // namespace eng
