/*
 * Reduces an atlas region or a loose texture to one picture description, then turns that picture
 * and a placement into four corners in bone space with matching texture coordinates. Corners and
 * coordinates are worked out once, in the constructor, so drawing only has to map stored points
 * through a bone. Polygons take the same path through the bone with the vertices they were given.
 */
#include "engine/skeleton/Attachment.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"

#include <cmath>

namespace eng::skel {

RegionImage RegionImage::fromAtlas(const AtlasRegion& r) {
    RegionImage image;
    image.page = r.page;
    image.u = r.u;
    image.v = r.v;
    image.u2 = r.u2;
    image.v2 = r.v2;
    image.rotated = r.rotated;
    image.width = float(r.width);
    image.height = float(r.height);
    image.originalWidth = float(r.originalWidth);
    image.originalHeight = float(r.originalHeight);
    image.offsetX = float(r.offsetX);
    image.offsetY = float(r.offsetY);
    image.premultipliedAlpha = r.page && r.page->premultipliedAlpha;
    return image;
}

RegionImage RegionImage::wholeTexture(Texture2D* texture) {
    RegionImage image;
    image.texture = texture;
    // A null texture leaves the sizes at 0, and the corners then collapse to a single point.
    if (texture) {
        image.width = image.originalWidth = float(texture->getPixelsWide());
        image.height = image.originalHeight = float(texture->getPixelsHigh());
        image.premultipliedAlpha = texture->hasPremultipliedAlpha();
    }
    return image;
}

// The page wins when both are set; asking it may load the page's texture on this call.
Texture2D* RegionImage::resolveTexture() const {
    return page ? page->texture() : texture.get();
}

RegionAttachment::RegionAttachment(std::string name, std::string path, const Placement& placement, RgbaF color,
                                   RegionImage image)
    : Attachment(std::move(name), AttachmentKind::Region), path_(std::move(path)), placement_(placement), color_(color),
      image_(std::move(image)) {
    update();
}

// Building anew recomputes corners and coordinates. The placement keeps its size, so a picture of
// another resolution is stretched to the same untrimmed rectangle.
std::unique_ptr<RegionAttachment> RegionAttachment::withImage(RegionImage image) const {
    return std::make_unique<RegionAttachment>(getName(), path_, placement_, color_, std::move(image));
}

// Example: a placement of 100 x 50 for a 200 x 100 original gives 0.5 units per pixel. A kept part
// of 120 x 60 at offset (40, 20) then spans x -30..30 and y -15..15 before rotation.
void RegionAttachment::update() {
    const Placement& p = placement_;
    const RegionImage& im = image_;
    // The attachment's size is that of the untrimmed picture; the kept part is placed inside it by its offset.
    float origW = im.originalWidth > 0 ? im.originalWidth : 1;
    // The substitute 1 keeps the divisions below from dividing by zero.
    float origH = im.originalHeight > 0 ? im.originalHeight : 1;
    float pixelX = p.width / origW * p.scaleX;
    float pixelY = p.height / origH * p.scaleY;
    float x0 = -p.width / 2 * p.scaleX + im.offsetX * pixelX;
    float y0 = -p.height / 2 * p.scaleY + im.offsetY * pixelY;
    float x1 = x0 + im.width * pixelX;
    float y1 = y0 + im.height * pixelY;
    float rad = glm::radians(p.rotation);
    float c = std::cos(rad), s = std::sin(rad);
    // Scale is already in the corners, so the order is scale, rotate about the placement's centre,
    // then move.
    auto place = [&](float x, float y) { return Vec2(x * c - y * s + p.x, x * s + y * c + p.y); };
    offsets_[kBottomLeft] = place(x0, y0);
    offsets_[kBottomRight] = place(x1, y0);
    offsets_[kTopLeft] = place(x0, y1);
    offsets_[kTopRight] = place(x1, y1);

    // Texture v runs down the page. A rotated picture lies turned clockwise: its top edge is the footprint's right.
    if (im.rotated) {
        // The picture's top left lands on the footprint's top right, and the other corners follow
        // clockwise.
        uvs_[kTopLeft] = {im.u2, im.v};
        uvs_[kTopRight] = {im.u2, im.v2};
        uvs_[kBottomRight] = {im.u, im.v2};
        uvs_[kBottomLeft] = {im.u, im.v};
    } else {
        uvs_[kTopLeft] = {im.u, im.v};
        uvs_[kTopRight] = {im.u2, im.v};
        uvs_[kBottomRight] = {im.u2, im.v2};
        uvs_[kBottomLeft] = {im.u, im.v2};
    }
}

std::array<Vec2, RegionAttachment::kCorners> RegionAttachment::computeWorldVertices(const Bone& bone) const {
    std::array<Vec2, kCorners> out;
    for (int i = 0; i < kCorners; ++i)
        out[i] = bone.localToWorld(offsets_[i]);
    return out;
}

std::vector<Vec2> PolygonAttachment::computeWorldVertices(const Bone& bone) const {
    std::vector<Vec2> out;
    out.reserve(vertices_.size());
    for (const Vec2& v : vertices_)
        out.push_back(bone.localToWorld(v));
    return out;
}

} // namespace eng::skel
