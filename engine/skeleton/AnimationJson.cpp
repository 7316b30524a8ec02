/*
 * Turns the JSON object of one animation into timelines and wraps them in an Animation.
 * readAnimationJson makes an AnimationReader for a single call; its read method walks bones,
 * slots, events and draw order in turn, and each section adds finished timelines to timelines_.
 * Every list of keys passes through frames, which checks shape and time order and hands each key
 * to the section's lambda. Names are looked up in the SkeletonData while reading, so its bones,
 * slots and events must already be filled in.
 */
#include "engine/skeleton/AnimationJson.h"

#include "engine/skeleton/SkeletonData.h"

#include <fmt/format.h>

namespace eng::skel {

using namespace jsonFields;

namespace {

struct BoneTimelineKey {
    const char* name;
    TimelineKind kind;
    float fallback; // value of an absent x or y
    bool scaled;    // lengths follow the loader's scale
};

// Translation is the one length here, so it alone follows the loader's scale. Scale falls back to
// 1 because it multiplies: a key holding just x = 2 reads as (2, 1), where a fallback of 0 would
// flatten the bone.
constexpr BoneTimelineKey kBoneTimelines[] = {
    {"rotate", TimelineKind::Rotate, 0, false},
    {"translate", TimelineKind::Translate, 0, true},
    {"scale", TimelineKind::Scale, 1, false},
    {"shear", TimelineKind::Shear, 0, false},
};

class AnimationReader {
public:
    AnimationReader(const SkeletonData& data, float scale, std::string where)
        : data_(data), scale_(scale), where_(std::move(where)) {}

    std::vector<std::unique_ptr<Timeline>> read(const Value& anim) {
        if (!anim.IsObject())
            fail(where_, "must be an object");
        // These sections are turned down before any timeline is built, so an animation that relies
        // on them does not load with part of its motion silently left out.
        refuse(anim, "ik", where_, "IK keys");
        refuse(anim, "transform", where_, "transform constraint keys");
        refuse(anim, "path", where_, "path constraint keys");
        refuse(anim, "deform", where_, "deform keys");
        refuse(anim, "ffd", where_, "deform keys");
        if (const Value* bones = object(anim, "bones", where_))
            readBones(*bones);
        if (const Value* slots = object(anim, "slots", where_))
            readSlots(*slots);
        if (const Value* events = array(anim, "events", where_))
            readEvents(*events);
        // Both spellings are accepted; drawOrder wins when an animation has the two.
        const char* orderKey = anim.HasMember("drawOrder") ? "drawOrder" : "draworder";
        if (const Value* order = array(anim, orderKey, where_))
            readDrawOrder(*order);
        // A member is not moved implicitly on return, and a vector of unique_ptr cannot be copied,
        // so the move has to be written out.
        return std::move(timelines_);
    }

private:
    // Frames in time order; returns each frame's time.
    template <class Fn>
    void frames(const Value& list, const std::string& where, Fn&& each) {
        if (!list.IsArray())
            fail(where, "must be an array of keys");
        float last = 0;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            std::string at = fmt::format("{}[{}]", where, i);
            const Value& f = list[i];
            if (!f.IsObject())
                fail(at, "must be an object");
            float time = number(f, "time", 0, at);
            // Equal times are allowed, falling ones are not: 0, 0.5, 0.5 passes, while 0, 0.5, 0.2
            // fails at the third key. A key without a time counts as 0.
            if (time < 0 || (i > 0 && time < last))
                fail(at, "keys must be in time order, from 0");
            last = time;
            each(f, time, at);
        }
    }

    void readBones(const Value& bones) {
        for (const auto& b : bones.GetObject()) {
            std::string where = fmt::format("{}.bones.{}", where_, b.name.GetString());
            int bone = data_.findBoneIndex(b.name.GetString());
            if (bone < 0)
                fail(where, "no such bone");
            if (!b.value.IsObject())
                fail(where, "must be an object");
            for (const auto& t : b.value.GetObject()) {
                std::string type = t.name.GetString();
                const BoneTimelineKey* key = nullptr;
                for (const auto& k : kBoneTimelines)
                    if (type == k.name)
                        key = &k;
                if (!key)
                    fail(where, fmt::format("'{}' keys are not supported", type));
                auto timeline = std::make_unique<BoneTimeline>(key->kind, bone);
                float k = key->scaled ? scale_ : 1.f;
                // The lambda captures by reference, which works because frames calls it before
                // returning; timeline must not be moved into timelines_ until then.
                frames(t.value, where + "." + type, [&](const Value& f, float time, const std::string& at) {
                    float v[2];
                    if (key->kind == TimelineKind::Rotate)
                        v[0] = number(f, "angle", number(f, "value", 0, at), at);
                    else {
                        // At a loader scale of 0.5 a translate x of 10 becomes 5, while a scale x
                        // of 10 stays 10.
                        v[0] = number(f, "x", key->fallback, at) * k;
                        v[1] = number(f, "y", key->fallback, at) * k;
                    }
                    timeline->addFrame(time, v, curve(f, at));
                });
                timelines_.push_back(std::move(timeline));
            }
        }
    }

    void readSlots(const Value& slots) {
        for (const auto& s : slots.GetObject()) {
            std::string where = fmt::format("{}.slots.{}", where_, s.name.GetString());
            int slot = data_.findSlotIndex(s.name.GetString());
            if (slot < 0)
                fail(where, "no such slot");
            if (!s.value.IsObject())
                fail(where, "must be an object");
            for (const auto& t : s.value.GetObject()) {
                std::string type = t.name.GetString();
                std::string at = where + "." + type;
                if (type == "attachment") {
                    auto timeline = std::make_unique<AttachmentTimeline>(slot);
                    frames(t.value, at, [&](const Value& f, float time, const std::string& w) {
                        auto name = f.FindMember("name");
                        // A missing name and an explicit null both store an empty optional; an
                        // empty string is still stored as a name.
                        if (name == f.MemberEnd() || name->value.IsNull())
                            timeline->addFrame(time, std::nullopt);
                        else if (name->value.IsString())
                            timeline->addFrame(time, std::string(name->value.GetString()));
                        else
                            fail(w, "'name' must be a string or null");
                    });
                    timelines_.push_back(std::move(timeline));
                } else if (type == "color") {
                    auto timeline = std::make_unique<ColorTimeline>(slot);
                    frames(t.value, at, [&](const Value& f, float time, const std::string& w) {
                        RgbaF c = color(requiredText(f, "color", w), w);
                        float v[4] = {c.r, c.g, c.b, c.a};
                        timeline->addFrame(time, v, curve(f, w));
                    });
                    timelines_.push_back(std::move(timeline));
                } else if (type == "twoColor") {
                    fail(at, "two-colour keys are not supported");
                } else {
                    fail(at, "keys of this kind are not supported");
                }
            }
        }
    }

    void readEvents(const Value& events) {
        auto timeline = std::make_unique<EventTimeline>();
        frames(events, where_ + ".events", [&](const Value& f, float time, const std::string& at) {
            std::string name = requiredText(f, "name", at);
            // The key keeps this pointer into the skeleton data, so the data must outlive the
            // animation.
            const EventData* d = data_.findEvent(name);
            if (!d)
                fail(at, fmt::format("event '{}' is not declared", name));
            Event e;
            e.data = d;
            e.time = time;
            // Fields the key leaves out take the values of the event's declaration. The cast cuts
            // fractions toward zero, so an int of 2.7 becomes 2.
            e.intValue = static_cast<int>(number(f, "int", float(d->intValue), at));
            e.floatValue = number(f, "float", d->floatValue, at);
            e.stringValue = text(f, "string", d->stringValue, at);
            e.volume = number(f, "volume", d->volume, at);
            e.balance = number(f, "balance", d->balance, at);
            timeline->addFrame(std::move(e));
        });
        timelines_.push_back(std::move(timeline));
    }

    // Each key moves some slots by an offset from their setup place; the rest keep their order in the gaps.
    void readDrawOrder(const Value& keys) {
        auto timeline = std::make_unique<DrawOrderTimeline>();
        int count = static_cast<int>(data_.getSlots().size());
        frames(keys, where_ + ".drawOrder", [&](const Value& f, float time, const std::string& at) {
            const Value* offsets = array(f, "offsets", at);
            if (!offsets) {
                // No offsets means no slot is moved; the key is stored with an empty order and not
                // a spelled-out list.
                timeline->addFrame(time, {});
                return;
            }
            // order[i] is the slot drawn at place i, with -1 for a place still free. unchanged
            // gathers the slots that no offset names, in setup order, and next is the first slot
            // not yet handled either way.
            std::vector<int> order(count, -1), unchanged;
            int next = 0;
            for (const Value& o : offsets->GetArray()) {
                if (!o.IsObject())
                    fail(at, "offsets must be objects");
                std::string slotName = requiredText(o, "slot", at);
                int slot = data_.findSlotIndex(slotName);
                if (slot < 0)
                    fail(at, fmt::format("no such slot '{}'", slotName));
                // Catches repeats as well as wrong order: once slot 2 is placed next is 3, so a
                // second entry for slot 2 fails.
                if (slot < next)
                    fail(at, "offsets must follow the slots' setup order");
                while (next != slot)
                    unchanged.push_back(next++);
                int to = next + static_cast<int>(number(o, "offset", 0, at));
                if (to < 0 || to >= count || order[to] != -1)
                    fail(at, fmt::format("offset of '{}' leaves the slots or collides", slotName));
                order[to] = next++;
            }
            while (next < count)
                unchanged.push_back(next++);
            // Filling from the back with the last unmoved slot keeps the setup order. With four
            // slots and slot 0 moved by 2, order[2] is 0 and unchanged is 1, 2, 3; place 3 gets 3,
            // place 1 gets 2 and place 0 gets 1, giving 1, 2, 0, 3.
            for (int i = count - 1; i >= 0; --i)
                if (order[i] == -1) {
                    if (unchanged.empty())
                        fail(at, "offsets do not make an order");
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            timeline->addFrame(time, std::move(order));
        });
        timelines_.push_back(std::move(timeline));
    }

    const SkeletonData& data_;
    float scale_;
    std::string where_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
};

} // namespace

std::unique_ptr<Animation> readAnimationJson(const Value& json, const std::string& name, const SkeletonData& data,
                                             float scale) {
    AnimationReader reader(data, scale, "animations." + name);
    // No length is taken from the JSON, so 0 is passed and the last key decides the duration.
    return std::make_unique<Animation>(name, reader.read(json), 0.f);
}

} // namespace eng::skel
