/*
 * Builds a SkeletonData, or a single animation, from JSON text. SkeletonJson::read parses the
 * document and has SetupReader fill the new data in a fixed order: header, bones, slots, events,
 * skins, then animations, because later parts look up names from earlier ones. Names become
 * indices on the way, and a parent, bone, slot or region that cannot be found ends the load.
 * Problems travel as a JsonFieldError, which read and readAnimation turn into the error string, so
 * a caller gets a complete result or null.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/skeleton/AnimationJson.h"
#include "engine/skeleton/JsonFields.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>

namespace eng::skel {

using namespace jsonFields;

namespace {

constexpr auto kDefaultSkin = "default";

std::string baseName(const std::string& path) {
    // The folder goes first, so a dot in a folder name is not taken for the extension:
    // "a.b/hero.json" gives "hero". Only the last dot counts, so "hero.v2.json" gives "hero.v2".
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

BlendMode blendMode(const std::string& s, const std::string& where) {
    if (s == "normal")
        return BlendMode::Normal;
    if (s == "additive")
        return BlendMode::Additive;
    if (s == "multiply")
        return BlendMode::Multiply;
    if (s == "screen")
        return BlendMode::Screen;
    fail(where, fmt::format("unknown blend '{}'", s));
}

// Reads a clipping or bounding box outline as x, y pairs in file order, with the scale applied to
// both. A missing vertexCount counts as 0 and so fails the first check.
std::vector<Vec2> polygon(const Value& a, float scale, const std::string& where) {
    int count = static_cast<int>(number(a, "vertexCount", 0, where));
    const Value* v = array(a, "vertices", where);
    if (!v || count < 3)
        fail(where, "a polygon needs 'vertexCount' of at least 3 and 'vertices'");
    // A triangle needs exactly 6 numbers. Any other length is taken for the weighted form, which
    // lists bone influences as well.
    if (v->Size() != static_cast<rapidjson::SizeType>(count * 2))
        fail(where, "weighted vertices are not supported (give x, y per vertex)");
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) {
        const Value& x = (*v)[2 * i];
        const Value& y = (*v)[2 * i + 1];
        if (!x.IsNumber() || !y.IsNumber())
            fail(where, "vertices must be numbers");
        out.emplace_back(x.GetFloat() * scale, y.GetFloat() * scale);
    }
    return out;
}

// Reads the setup part of the file into the data. `bones` and `slots` append to `out` but check
// names through data_, so `out` has to be the matching vector of that same object; with another
// vector the duplicate and parent checks would search the wrong list.
class SetupReader {
public:
    SetupReader(SkeletonData& data, const std::shared_ptr<Atlas>& atlas, float scale)
        : data_(data), atlas_(atlas), scale_(scale) {}

    // Without a "skeleton" object, width and height keep the values they came in with. Both are
    // stored as written, not multiplied by scale_.
    void header(const Value& root, float& width, float& height) {
        if (const Value* s = object(root, "skeleton", "skeleton")) {
            width = number(*s, "width", 0, "skeleton");
            height = number(*s, "height", 0, "skeleton");
        }
        refuse(root, "ik", "", "IK constraints");
        refuse(root, "transform", "", "transform constraints");
        refuse(root, "path", "", "path constraints");
    }

    void bones(const Value& root, std::vector<BoneData>& out) {
        const Value* list = array(root, "bones", "");
        if (!list || list->Empty())
            fail("bones", "a skeleton needs at least one bone");
        for (const Value& b : list->GetArray()) {
            std::string where = fmt::format("bones[{}]", out.size());
            if (!b.IsObject())
                fail(where, "must be an object");
            BoneData bone;
            bone.index = static_cast<int>(out.size());
            bone.name = requiredText(b, "name", where);
            where += " '" + bone.name + "'";
            // This bone is not in the list yet, so a hit is an earlier bone of the same name.
            if (data_.findBoneIndex(bone.name) >= 0)
                fail(where, "is named twice");
            std::string parent = text(b, "parent", "", where);
            // No parent leaves -1, which marks a root, and more than one bone may do so. Otherwise
            // only bones already read are searched, which guarantees a lower index than the
            // child's: in the list root, arm, hand, a hand that hangs from arm gets parent 1.
            if (!parent.empty()) {
                bone.parent = data_.findBoneIndex(parent);
                if (bone.parent < 0)
                    fail(where, fmt::format("parent '{}' must come before it", parent));
            }
            if (text(b, "transform", "normal", where) != "normal")
                fail(where, "only the normal transform inheritance is supported");
            // Lengths and offsets follow the scale, angles and factors do not: at scale 0.5 an x
            // of 40 becomes 20 while a rotation of 90 stays 90.
            bone.length = number(b, "length", 0, where) * scale_;
            BonePose& p = bone.setup;
            p.x = number(b, "x", 0, where) * scale_;
            p.y = number(b, "y", 0, where) * scale_;
            p.rotation = number(b, "rotation", 0, where);
            p.scaleX = number(b, "scaleX", 1, where);
            p.scaleY = number(b, "scaleY", 1, where);
            p.shearX = number(b, "shearX", 0, where);
            p.shearY = number(b, "shearY", 0, where);
            out.push_back(std::move(bone));
        }
    }

    void slots(const Value& root, std::vector<SlotData>& out) {
        const Value* list = array(root, "slots", "");
        // Unlike bones, slots may be left out altogether.
        if (!list)
            return;
        for (const Value& s : list->GetArray()) {
            std::string where = fmt::format("slots[{}]", out.size());
            if (!s.IsObject())
                fail(where, "must be an object");
            SlotData slot;
            slot.index = static_cast<int>(out.size());
            slot.name = requiredText(s, "name", where);
            where += " '" + slot.name + "'";
            if (data_.findSlotIndex(slot.name) >= 0)
                fail(where, "is named twice");
            std::string bone = requiredText(s, "bone", where);
            slot.bone = data_.findBoneIndex(bone);
            if (slot.bone < 0)
                fail(where, fmt::format("bone '{}' does not exist", bone));
            slot.color = color(text(s, "color", "ffffffff", where), where);
            if (s.HasMember("dark"))
                fail(where, "two-colour tinting is not supported");
            // Kept as a name and not checked here, as the skins that could hold it are read later.
            slot.attachmentName = text(s, "attachment", "", where);
            slot.blend = blendMode(text(s, "blend", "normal", where), where);
            out.push_back(std::move(slot));
        }
    }

    void events(const Value& root, std::vector<std::unique_ptr<EventData>>& out) {
        const Value* map = object(root, "events", "");
        if (!map)
            return;
        for (const auto& m : map->GetObject()) {
            std::string where = fmt::format("events.{}", m.name.GetString());
            if (!m.value.IsObject())
                fail(where, "must be an object");
            auto e = std::make_unique<EventData>();
            e->name = m.name.GetString();
            // The cast drops the fraction, so 2.7 is stored as 2.
            e->intValue = static_cast<int>(number(m.value, "int", 0, where));
            e->floatValue = number(m.value, "float", 0, where);
            e->stringValue = text(m.value, "string", "", where);
            e->audioPath = text(m.value, "audio", "", where);
            e->volume = number(m.value, "volume", 1, where);
            e->balance = number(m.value, "balance", 0, where);
            out.push_back(std::move(e));
        }
    }

    // Skins as an object of skin name to slots, or as an array of {"name", "attachments"}.
    void skins(const Value& root, std::vector<std::unique_ptr<Skin>>& out) {
        // Looked up directly, because the value may be an object or an array.
        auto it = root.FindMember("skins");
        if (it == root.MemberEnd())
            return;
        const Value& skins = it->value;
        if (skins.IsObject()) {
            for (const auto& m : skins.GetObject())
                out.push_back(skin(m.name.GetString(), m.value, fmt::format("skins.{}", m.name.GetString())));
        } else if (skins.IsArray()) {
            for (const Value& s : skins.GetArray()) {
                std::string where = fmt::format("skins[{}]", out.size());
                if (!s.IsObject())
                    fail(where, "must be an object");
                std::string name = requiredText(s, "name", where);
                const Value* attachments = object(s, "attachments", where);
                // An empty object, so a skin without "attachments" is still created, with nothing
                // in it.
                Value none(rapidjson::kObjectType);
                out.push_back(skin(name, attachments ? *attachments : none, where));
            }
        } else {
            fail("skins", "must be an object or an array");
        }
        // Compares each skin with those before it. The object form needs this too, since RapidJSON
        // keeps repeated member names.
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (out[i]->getName() == out[j]->getName())
                    fail("skins", fmt::format("'{}' is named twice", out[i]->getName()));
    }

private:
    // Builds one skin for either file form. Slot names are turned into indices here, so the slots
    // must have been read by now.
    std::unique_ptr<Skin> skin(const std::string& name, const Value& slots, const std::string& where) {
        if (!slots.IsObject())
            fail(where, "must be an object of slots");
        auto skin = std::make_unique<Skin>(name);
        for (const auto& s : slots.GetObject()) {
            std::string slotWhere = fmt::format("{}.{}", where, s.name.GetString());
            int slot = data_.findSlotIndex(s.name.GetString());
            if (slot < 0)
                fail(slotWhere, "no such slot");
            if (!s.value.IsObject())
                fail(slotWhere, "must be an object of attachments");
            for (const auto& a : s.value.GetObject()) {
                std::string attWhere = fmt::format("{}.{}", slotWhere, a.name.GetString());
                if (!a.value.IsObject())
                    fail(attWhere, "must be an object");
                skin->addAttachment(slot, attachment(a.name.GetString(), a.value, attWhere));
            }
        }
        return skin;
    }

    // Chooses the attachment class by "type". The name falls back to the key and a region's path
    // falls back to the name, so an entry "head" with neither is looked up in the atlas as "head".
    std::unique_ptr<Attachment> attachment(const std::string& key, const Value& a, const std::string& where) {
        std::string name = text(a, "name", key, where);
        std::string type = text(a, "type", "region", where);
        if (type == "region")
            return region(name, a, where);
        if (type == "boundingbox")
            return std::make_unique<BoundingBoxAttachment>(name, polygon(a, scale_, where));
        if (type == "clipping") {
            std::string end = text(a, "end", "", where);
            // -1 means no end slot, which lets the clip run to the last slot drawn. A name that
            // matches no slot fails rather than becoming -1 unnoticed.
            int endSlot = end.empty() ? -1 : data_.findSlotIndex(end);
            if (!end.empty() && endSlot < 0)
                fail(where, fmt::format("end slot '{}' does not exist", end));
            return std::make_unique<ClippingAttachment>(name, polygon(a, scale_, where), endSlot);
        }
        if (type == "mesh" || type == "linkedmesh" || type == "skinnedmesh" || type == "weightedmesh")
            fail(where, "meshes are not supported");
        fail(where, fmt::format("'{}' attachments are not supported", type));
    }

    std::unique_ptr<Attachment> region(const std::string& name, const Value& a, const std::string& where) {
        std::string path = text(a, "path", name, where);
        // A null atlas is handled like a missing region, so a skeleton without region attachments
        // can still be read without one.
        const AtlasRegion* r = atlas_ ? atlas_->findRegion(path) : nullptr;
        if (!r)
            fail(where, fmt::format("region '{}' is not in the atlas", path));
        RegionAttachment::Placement p;
        p.x = number(a, "x", 0, where) * scale_;
        p.y = number(a, "y", 0, where) * scale_;
        p.rotation = number(a, "rotation", 0, where);
        p.scaleX = number(a, "scaleX", 1, where);
        p.scaleY = number(a, "scaleY", 1, where);
        // The size defaults to the region's original size in the atlas, and the scale applies
        // either way: 64 wide at scale 0.5 gives 32.
        p.width = number(a, "width", float(r->originalWidth), where) * scale_;
        p.height = number(a, "height", float(r->originalHeight), where) * scale_;
        RgbaF tint = color(text(a, "color", "ffffffff", where), where);
        return std::make_unique<RegionAttachment>(name, path, p, tint, RegionImage::fromAtlas(*r));
    }

    SkeletonData& data_;
    // A reference, so the pointer passed in has to outlive the reader; SkeletonJson::read passes
    // the data's own member.
    const std::shared_ptr<Atlas>& atlas_;
    float scale_;
};

} // namespace

std::shared_ptr<SkeletonData> SkeletonJson::read(const std::string& json, std::shared_ptr<Atlas> atlas,
                                                 std::string& error, float scale, const std::string& path) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = fmt::format("not JSON at offset {}: {}", doc.GetErrorOffset(),
                            rapidjson::GetParseError_En(doc.GetParseError()));
        return nullptr;
    }
    if (!doc.IsObject()) {
        error = "the top level must be an object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->jsonPath_ = path;
    data->name_ = baseName(path);
    data->atlas_ = atlas;
    try {
        SetupReader setup(*data, data->atlas_, scale);
        setup.header(doc, data->width_, data->height_);
        setup.bones(doc, data->bones_);
        setup.slots(doc, data->slots_);
        setup.events(doc, data->events_);
        setup.skins(doc, data->skins_);
        // Set once all skins are in, and null if none has that name. The Skin belongs to skins_,
        // so the pointer is good as long as the data lives.
        data->defaultSkin_ = data->findSkin(kDefaultSkin);
        if (const Value* anims = object(doc, "animations", "")) {
            for (const auto& m : anims->GetObject()) {
                std::string name = m.name.GetString();
                // Repeated member names survive parsing, so a second animation of the same name
                // reaches this check.
                if (data->findAnimation(name))
                    fail("animations." + name, "is named twice");
                data->animations_.push_back(readAnimationJson(m.value, name, *data, scale));
            }
        }
    } catch (const JsonFieldError& e) {
        // The half-filled data is released on return.
        error = e.message;
        return nullptr;
    }
    return data;
}

// Reads one animation out of a JSON text against a skeleton already loaded, and returns it under
// newName. `data` is const and stays as it is; storing the animation is left to the caller, for
// instance through addAnimation.
std::unique_ptr<Animation> SkeletonJson::readAnimation(const std::string& json, const std::string& animation,
                                                       const std::string& newName, const SkeletonData& data,
                                                       std::string& error, float scale) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "not a JSON object";
        return nullptr;
    }
    try {
        const Value* anims = object(doc, "animations", "");
        // Checked first, as RapidJSON's operator[] requires the member to exist.
        if (!anims || !anims->HasMember(animation.c_str())) {
            error = "no animation " + animation;
            return nullptr;
        }
        return readAnimationJson((*anims)[animation.c_str()], newName, data, scale);
    } catch (const JsonFieldError& e) {
        error = e.message;
        return nullptr;
    }
}

} // namespace eng::skel
