#pragma once
// A text texture atlas: picture pages and the named rectangles (regions) packed on them.
//
// Several skeletons may share one atlas. Regions are measured in page pixels from the top left; a rotated region is
// stored turned 90 degrees clockwise, so it occupies height x width on the page. A trimmed region records the size
// of the picture before trimming and where the kept rectangle sat in it (offset from the bottom left). The page
// texture is asked for the first time it is drawn; the geometry never needs it.

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

struct AtlasPage {
    std::string name; // file name as written in the atlas
    std::string path; // resolved beside the atlas file
    int width = 0, height = 0;
    bool premultipliedAlpha = false;
    bool nearestFilter = false;

    // Loaded through the skeleton assets on first use; null when no texture can be had.
    Texture2D* texture() const;

private:
    mutable Ptr<Texture2D> texture_;
    mutable bool textureAsked_ = false;
};

struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int x = 0, y = 0;          // top left on the page
    int width = 0, height = 0; // the kept picture, upright
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    bool rotated = false;
    int index = -1;
    // Texture coordinates of the footprint on the page, v from the top.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
public:
    // Parses atlas text; `directory` (ending in "/" or empty) is where the pages lie. Null with `error` set on
    // malformed text.
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& directory, std::string& error);

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<AtlasRegion> regions_;
};

} // namespace eng::skel
