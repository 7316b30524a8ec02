#pragma once
// What a slot can show: a textured rectangle (region), a bounding polygon for hit tests, or a clipping polygon that
// masks the slots drawn after it up to an end slot. Attachments are part of the shared skeleton data and never
// change; an instance that needs a different picture gets its own copy (see Skeleton::replaceRegion).
//
// Vertices of polygons are in the space of the slot's bone; a region keeps its four corners in that space too.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

struct AtlasPage;
struct AtlasRegion;
class Bone;

enum class AttachmentKind { Region, BoundingBox, Clipping };

class Attachment {
public:
    Attachment(std::string name, AttachmentKind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~Attachment() = default;
    const std::string& getName() const { return name_; }
    AttachmentKind getKind() const { return kind_; }

private:
    std::string name_;
    AttachmentKind kind_;
};

// The picture a region shows: a rectangle of an atlas page or of a loose texture.
struct RegionImage {
    const AtlasPage* page = nullptr;
    Ptr<Texture2D> texture; // used when there is no page
    float u = 0, v = 0, u2 = 1, v2 = 1;
    bool rotated = false;
    float width = 0, height = 0;                 // kept picture, upright, in pixels
    float originalWidth = 0, originalHeight = 0; // before trimming
    float offsetX = 0, offsetY = 0;              // of the kept picture in the untrimmed one, from the bottom left
    bool premultipliedAlpha = false;

    static RegionImage fromAtlas(const AtlasRegion& region);
    // The whole of a texture, untrimmed.
    static RegionImage wholeTexture(Texture2D* texture);
    Texture2D* resolveTexture() const;
};

class RegionAttachment : public Attachment {
public:
    // Corners in the order of a quad: bottom left, bottom right, top left, top right.
    enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight, kCorners };

    struct Placement {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        float width = 0, height = 0; // size of the untrimmed picture in skeleton units
    };

    RegionAttachment(std::string name, std::string path, const Placement& placement, RgbaF color, RegionImage image);

    const std::string& getPath() const { return path_; }
    const Placement& getPlacement() const { return placement_; }
    const RgbaF& getColor() const { return color_; }
    const RegionImage& getImage() const { return image_; }
    const std::array<Vec2, kCorners>& getOffsets() const { return offsets_; }
    const std::array<Vec2, kCorners>& getUVs() const { return uvs_; }

    // Corners in skeleton space.
    std::array<Vec2, kCorners> computeWorldVertices(const Bone& bone) const;
    // The same rectangle and placement showing another picture.
    std::unique_ptr<RegionAttachment> withImage(RegionImage image) const;

private:
    void update();

    std::string path_;
    Placement placement_;
    RgbaF color_;
    RegionImage image_;
    std::array<Vec2, kCorners> offsets_{};
    std::array<Vec2, kCorners> uvs_{};
};

// A polygon in bone space: bounding boxes and clipping shapes.
class PolygonAttachment : public Attachment {
public:
    PolygonAttachment(std::string name, AttachmentKind kind, std::vector<Vec2> vertices)
        : Attachment(std::move(name), kind), vertices_(std::move(vertices)) {}
    const std::vector<Vec2>& getVertices() const { return vertices_; }
    std::vector<Vec2> computeWorldVertices(const Bone& bone) const;

private:
    std::vector<Vec2> vertices_;
};

class BoundingBoxAttachment : public PolygonAttachment {
public:
    BoundingBoxAttachment(std::string name, std::vector<Vec2> vertices)
        : PolygonAttachment(std::move(name), AttachmentKind::BoundingBox, std::move(vertices)) {}
};

class ClippingAttachment : public PolygonAttachment {
public:
    // `endSlot` is the index of the last slot clipped, -1 for every slot after this one.
    ClippingAttachment(std::string name, std::vector<Vec2> vertices, int endSlot)
        : PolygonAttachment(std::move(name), AttachmentKind::Clipping, std::move(vertices)), endSlot_(endSlot) {}
    int getEndSlot() const { return endSlot_; }

private:
    int endSlot_;
};

} // namespace eng::skel
