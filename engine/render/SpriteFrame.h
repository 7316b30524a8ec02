#pragma once
// A rectangle of a texture, and the sheets (".plist") that name many of them.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame : public Ref {
public:
    // rect in texture pixels from the top left; rotated frames are stored turned 90 degrees clockwise.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect) {
        return create(texture, rect, false, {0, 0}, rect.size);
    }

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    SpriteFrame* clone() const { return create(texture_.get(), rect_, rotated_, offset_, originalSize_); }

private:
    Ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_{0, 0};
    Size originalSize_;
};

// Texture coordinates of a point of a rectangle of `texture`, the point given from the rectangle's top left in the
// frame's own orientation (so a rotated frame is turned back). A null texture counts as 1 x 1.
Vec2 regionTexCoord(const Texture2D* texture, const Rect& rect, bool rotated, float fromLeft, float fromTop);

// Frames by name, from sheets in the property-list format. A frame name loaded twice keeps the later frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Reads the sheet and its picture (named in the sheet, else the same name ending in ".png"). False when missing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, without logging, when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    std::vector<std::string> sheets_;
    std::map<std::string, Ptr<SpriteFrame>> frames_;
};

} // namespace eng
