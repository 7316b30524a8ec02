// Sprite sheets as XML property lists. We write the sheets ourselves, so only this subset is read:
//
//   <plist><dict>
//     <key>frames</key>
//     <dict>
//       <key>NAME</key>
//       <dict>
//         frame "{{x,y},{w,h}}"  offset "{x,y}"  rotated <true/>|<false/>  sourceSize "{w,h}"
//         (or the same as textureRect, spriteOffset, textureRotated, spriteSourceSize)
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict> textureFileName "sheet.png" (or realTextureFileName) </dict>
//   </dict></plist>
//
// Rectangles are in texture pixels from the top left; {w,h} is the frame's size as shown, so a rotated frame takes
// h x w pixels of the sheet. The offset moves the trimmed picture's centre from the centre of sourceSize, y up.
// The picture's name is relative to the sheet's folder; without one, the sheet's name ending in ".png" is used.

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

namespace eng {

namespace {
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kSheetSuffix = ".plist";

// All numbers of a "{{1,2},{3,4}}" or "{1,2}" string, in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            if (end == p)
                ++p;
            else
                p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The values of a <dict>, by key.
class Dict {
public:
    explicit Dict(pugi::xml_node dict) : dict_(dict) {}
    pugi::xml_node value(const char* key) const {
        for (pugi::xml_node k = dict_.child("key"); k; k = k.next_sibling("key"))
            if (std::string_view(k.child_value()) == key)
                return k.next_sibling();
        return {};
    }
    pugi::xml_node valueOf(std::initializer_list<const char*> keys) const {
        for (const char* key : keys)
            if (pugi::xml_node v = value(key))
                return v;
        return {};
    }
    std::string text(std::initializer_list<const char*> keys) const { return valueOf(keys).child_value(); }
    bool flag(std::initializer_list<const char*> keys) const {
        return std::string_view(valueOf(keys).name()) == "true";
    }

private:
    pugi::xml_node dict_;
};

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return std::find(sheets_.begin(), sheets_.end(), plist) != sheets_.end();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist))
        return true;
    std::string full = files::fullPathForFilename(plist);
    pugi::xml_document doc;
    if (full.empty() || !doc.load_file(full.c_str())) {
        if (missing::note(plist))
            log::warn("sprite sheet not found or not readable: {}", plist);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    Dict top(root);
    Dict metadata(top.value("metadata"));
    std::string picture = metadata.text({"textureFileName", "realTextureFileName"});
    if (picture.empty()) {
        picture = plist;
        if (picture.size() > std::string(kSheetSuffix).size() &&
            picture.compare(picture.size() - std::string(kSheetSuffix).size(), std::string::npos, kSheetSuffix) == 0)
            picture.resize(picture.size() - std::string(kSheetSuffix).size());
        picture += kPictureSuffix;
    } else if (std::string folder = folderOf(plist);
               !folder.empty() && !files::fullPathForFilename(folder + picture).empty()) {
        picture = folder + picture;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(picture);
    if (!texture)
        return false;

    pugi::xml_node frames = top.value("frames");
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        Dict f(key.next_sibling("dict"));
        std::vector<float> r = numbersIn(f.text({"frame", "textureRect"}));
        if (r.size() != 4) {
            log::warn("sheet {}: frame {} has no rectangle", plist, key.child_value());
            continue;
        }
        std::vector<float> o = numbersIn(f.text({"offset", "spriteOffset"}));
        std::vector<float> s = numbersIn(f.text({"sourceSize", "spriteSourceSize"}));
        Rect rect(r[0], r[1], r[2], r[3]);
        Vec2 offset = o.size() == 2 ? Vec2(o[0], o[1]) : Vec2(0, 0);
        Size original = s.size() == 2 ? Size(s[0], s[1]) : rect.size;
        bool rotated = f.flag({"rotated", "textureRotated"});
        frames_[key.child_value()] = SpriteFrame::create(texture, rect, rotated, offset, original);
    }
    sheets_.push_back(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

} // namespace eng
