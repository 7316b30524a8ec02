/*
 * Parses one animation file into flat tables and answers lookups on them. The sections follow each
 * other without offsets, so each reader starts where the previous one stopped, and the first to
 * fail ends the parse. An action points to a run of sequences, a sequence to a frame, and a frame
 * to a run of elements and two box indices. Key frame values live apart in maps whose key joins
 * the sequence index and the value's own key. Lookups by action and sequence go through one shared
 * index calculation, which gives -1 when out of range.
 */
#include "Classes/zormCore/component/animation/AnimationData.h"

#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"

namespace zq {

namespace {

constexpr float kHundredths = 100.f;
constexpr int kSequenceShift = 16;
constexpr uint32_t kKeyMask = 0xFFFF;
constexpr const char* kSuitExtension = ".png";

// Record sizes in the file, used to refuse a count the rest of the file cannot hold.
constexpr std::size_t kPieceBytes = 9;
// The table of first elements has one entry more than there are frames; that extra entry is not
// counted here.
constexpr std::size_t kFrameBytes = 2 + 1 + 2; // box indices, element count, first element
// Kind 1, piece 2, position 4, two skipped values 4, effect 2 and one more skipped value 2.
constexpr std::size_t kElementBytes = 15;
constexpr std::size_t kActionBytes = 1 + 1 + 2;
// The fixed part of a sequence, 21 bytes: base values, delay, frame, sound, two skipped values and
// the two counts. Custom pairs and zones come on top, so this is a lower bound.
constexpr std::size_t kMinSequenceBytes = 8 + 1 + 2 + 2 + 4 + 2 + 2;
constexpr std::size_t kBoxBytes = 8;
constexpr std::size_t kExtraBytes = 5;
constexpr std::size_t kEffectBytes = 14;
constexpr std::size_t kCustomPairBytes = 4;
constexpr std::size_t kCustomZoneBytes = 10;
constexpr int kColorShiftAlpha = 24, kColorShiftRed = 16, kColorShiftGreen = 8;
constexpr uint32_t kByteMask = 0xFF;

// A count of records that the bytes left can hold; otherwise the stream is marked ended and -1 returned.
int countOf(InputStream& in, int count, std::size_t each) {
    // The caller has already read the count, so `remaining()` covers just the records. Ten records
    // of 9 bytes with 80 bytes left are refused, as 90 exceeds 80; a count of 0 passes.
    if (in.ended() || count < 0 || static_cast<std::size_t>(count) * each > in.remaining()) {
        // Skipping one byte more than is left puts the stream past its end, so later `ended()`
        // tests fail as well.
        in.Skip(in.remaining() + 1);
        return -1;
    }
    return count;
}

eng::Rect readBox(InputStream& in) {
    // The file holds two corners, the result an origin and a size: 10, 20, 50, 80 becomes x 10, y
    // 20, width 40, height 60.
    float x1 = in.ReadJInt16(), y1 = in.ReadJInt16(), x2 = in.ReadJInt16(), y2 = in.ReadJInt16();
    return {x1, y1, x2 - x1, y2 - y1};
}

} // namespace

// Differs from an empty rectangle at the origin, so a missing box can be told from one of size 0.
const eng::Rect AnimationData::kNoRect{-1, -1, -1, -1};

// Null only when the file cannot be opened. A damaged file still gives an object, holding what was
// read before the fault.
std::shared_ptr<AnimationData> AnimationData::createWithFileName(const std::string& path) {
    InputStream in(path);
    if (in.invalid()) {
        eng::log::error("LoadFile :{} Failed!", path);
        return nullptr;
    }
    auto data = std::make_shared<AnimationData>();
    data->initWithStream(in);
    return data;
}

void AnimationData::initWithStream(InputStream& in) {
    header_ = in.ReadInt8();
    if (readImages(in) && readFrames(in) && readActions(in) && readSequences(in))
        readBoxesAndEffects(in);
}

bool AnimationData::readImages(InputStream& in) {
    auto& config = GlobleConfig::getInstance();
    int images = in.ReadUInt8();
    for (int i = 0; i < images && !in.ended(); ++i) {
        std::string name = in.ReadStringUTF8();
        // Signed, so a negative count simply reads no suits.
        int suits = in.ReadInt8();
        std::vector<std::string> suitPaths;
        for (int k = 0; k < suits && !in.ended(); ++k)
            suitPaths.push_back(config.getAnimationImagePath(in.ReadStringUTF8() + kSuitExtension));
        // Leaves before the three pushes below, so paths, names and suit lists keep the same
        // length and one image index fits them all.
        if (in.ended())
            return false;
        imagePaths_.push_back(config.getAnimationImagePath(name));
        imageNames_.push_back(name);
        suitPaths_.push_back(std::move(suitPaths));
    }
    int pieces = countOf(in, in.ReadJUInt16(), kPieceBytes);
    if (pieces < 0)
        return false;
    pieces_.resize(static_cast<std::size_t>(pieces));
    for (Piece& p : pieces_) {
        p.image = in.ReadUInt8();
        float x = in.ReadJInt16(), y = in.ReadJInt16(), w = in.ReadJInt16(), h = in.ReadJInt16();
        p.rect = {x, y, w, h};
    }
    // Tables the editor no longer uses.
    int legacyBytes = countOf(in, in.ReadJInt16(), 1 + 2);
    if (legacyBytes < 0)
        return false;
    // The first old table has one byte per entry and then two-byte values, one more of them than
    // entries: 3 entries take 3 + 2 * 4 = 11 bytes. Skipping it exactly keeps the following
    // sections aligned.
    in.Skip(static_cast<std::size_t>(legacyBytes) + 2 * (static_cast<std::size_t>(legacyBytes) + 1));
    int legacyInts = countOf(in, in.ReadJInt16(), 4);
    if (legacyInts < 0)
        return false;
    in.Skip(4 * static_cast<std::size_t>(legacyInts));
    return !in.ended();
}

bool AnimationData::readFrames(InputStream& in) {
    int frames = countOf(in, in.ReadJUInt16(), kFrameBytes);
    if (frames < 0)
        return false;
    auto n = static_cast<std::size_t>(frames);
    // Each frame has two neighbouring bytes, the collision box index and then the attack box
    // index: frame 3 uses entries 6 and 7.
    boxIndices_.resize(2 * n);
    in.ReadUInt8Array(boxIndices_);
    elementCounts_.resize(n);
    in.ReadUInt8Array(elementCounts_);
    // The file stores one closing entry after the last frame's, which must be read to stay
    // aligned.
    firstElements_.resize(n + 1);
    for (auto& first : firstElements_)
        first = in.ReadJUInt16();
    for (uint8_t count : elementCounts_)
        maxElements_ = std::max<int32_t>(maxElements_, count);

    int elements = countOf(in, in.ReadJUInt16(), kElementBytes);
    if (elements < 0)
        return false;
    elements_.resize(static_cast<std::size_t>(elements));
    for (Element& e : elements_) {
        e.kind = in.ReadUInt8();
        e.piece = in.ReadJUInt16();
        float x = in.ReadJInt16(), y = in.ReadJInt16();
        // y changes sign on loading: 12 in the file is kept as -12.
        e.position = {x, -y};
        in.ReadJInt16();
        in.ReadJInt16();
        e.effect = in.ReadJInt16();
        in.ReadJInt16();
    }
    return !in.ended();
}

bool AnimationData::readActions(InputStream& in) {
    int actions = countOf(in, in.ReadJInt16(), kActionBytes);
    if (actions < 0)
        return false;
    auto n = static_cast<std::size_t>(actions);
    // One byte per action is passed over; the sequence counts begin after that block.
    in.Skip(n);
    sequenceCounts_.resize(n);
    in.ReadUInt8Array(sequenceCounts_);
    firstSequences_.resize(n + 1);
    for (auto& first : firstSequences_)
        first = in.ReadJInt16();
    return !in.ended();
}

bool AnimationData::readSequences(InputStream& in) {
    int count = countOf(in, in.ReadJInt16(), kMinSequenceBytes);
    if (count < 0)
        return false;
    for (int s = 0; s < count; ++s) {
        Sequence seq;
        bool key = false;
        int16_t base[kBaseValues];
        for (int16_t& v : base)
            v = in.ReadJInt16();
        seq.delay = in.ReadUInt8();
        seq.frame = in.ReadJInt16();
        seq.sound = in.ReadJInt16();
        in.ReadJInt16();
        in.ReadJInt16();
        // Collected per sequence first, so a cut sequence adds nothing to the shared maps. A key
        // that occurs twice keeps its last value.
        std::map<uint32_t, int16_t> custom;
        std::map<uint32_t, eng::Rect> zones;
        int pairs = countOf(in, in.ReadJInt16(), kCustomPairBytes);
        for (int i = 0; i < pairs; ++i) {
            int k = in.ReadJInt16();
            custom[keyOf(s, k)] = in.ReadJInt16();
        }
        // A refused pair count carries over as -1, so neither loop runs and the `ended()` test
        // below reports the failure.
        int zoneCount = pairs < 0 ? -1 : countOf(in, in.ReadJInt16(), kCustomZoneBytes);
        for (int i = 0; i < zoneCount; ++i) {
            int k = in.ReadJInt16();
            float x = in.ReadJInt16(), y = in.ReadJInt16(), w = in.ReadJInt16(), h = in.ReadJInt16();
            zones[keyOf(s, k)] = {x, y, w, h};
        }
        if (in.ended())
            return false;
        // Zeros are not stored: the getter answers 0 for an absent value anyway, and the exist
        // check therefore says false for a base value of 0.
        for (int t = 0; t < kBaseValues; ++t)
            if (base[t] != 0) {
                baseData_[keyOf(s, t)] = base[t];
                key = true;
            }
        // Must come before the merges, which empty both maps. A custom pair counts here even when
        // its value is 0.
        key = key || !custom.empty() || !zones.empty();
        customData_.merge(custom);
        customZones_.merge(zones);
        // Both vectors grow together, because `isKeyFrame` uses an index checked against
        // `sequences_` to read `keyFrames_`.
        sequences_.push_back(seq);
        keyFrames_.push_back(key);
    }
    return true;
}

bool AnimationData::readBoxesAndEffects(InputStream& in) {
    int collisions = in.ReadJInt16();
    int attacks = in.ReadJInt16();
    // Both counts precede the boxes, so each may fit alone while the two together do not: with 100
    // bytes left, 10 and 10 pass singly at 80 bytes but fail at 160.
    if (countOf(in, collisions, kBoxBytes) < 0 || countOf(in, attacks, kBoxBytes) < 0 ||
        countOf(in, collisions + attacks, kBoxBytes) < 0)
        return false;
    for (int i = 0; i < collisions; ++i)
        collisionBoxes_.push_back(readBox(in));
    for (int i = 0; i < attacks; ++i)
        attackBoxes_.push_back(readBox(in));
    int extras = countOf(in, in.ReadJInt16(), kExtraBytes);
    if (extras < 0)
        return false;
    in.Skip(kExtraBytes * static_cast<std::size_t>(extras));
    int effects = countOf(in, in.ReadJInt16(), kEffectBytes);
    for (int i = 0; i < effects; ++i) {
        Effect e;
        e.rotation = in.ReadJInt16();
        e.scaleX = static_cast<float>(in.ReadJInt32()) / kHundredths;
        e.scaleY = static_cast<float>(in.ReadJInt32()) / kHundredths;
        // Alpha is kept apart from the colour: 0x80FF4000 gives alpha 128 and colour 255, 64, 0.
        uint32_t argb = in.ReadJUInt32();
        e.alpha = static_cast<int32_t>((argb >> kColorShiftAlpha) & kByteMask);
        e.color = {static_cast<uint8_t>((argb >> kColorShiftRed) & kByteMask),
                   static_cast<uint8_t>((argb >> kColorShiftGreen) & kByteMask),
                   static_cast<uint8_t>(argb & kByteMask)};
        effects_.push_back(e);
    }
    return !in.ended();
}

uint32_t AnimationData::keyOf(int sequence, int key) {
    // Sequence 2 with key 5 gives 0x20005. The mask keeps a negative key from overwriting the
    // sequence half: -1 becomes 0xFFFF.
    return (static_cast<uint32_t>(sequence) << kSequenceShift) | (static_cast<uint32_t>(key) & kKeyMask);
}

// `at` throws on a bad index, so check the pair with `isSuitIDVaild` first.
const std::string& AnimationData::getSuitPath(int image, int suit) const {
    return suitPaths_.at(static_cast<std::size_t>(image)).at(static_cast<std::size_t>(suit));
}

bool AnimationData::isSuitIDVaild(int image, int suit) const {
    return image >= 0 && suit >= 0 && image < getImageCount() &&
           suit < static_cast<int>(suitPaths_[static_cast<std::size_t>(image)].size());
}

int AnimationData::getElementCount(int frame) const {
    return frame >= 0 && frame < getFrameCount() ? elementCounts_[static_cast<std::size_t>(frame)] : 0;
}

int AnimationData::getFirstElement(int frame) const {
    return frame >= 0 && frame < getFrameCount() ? firstElements_[static_cast<std::size_t>(frame)] : 0;
}

int AnimationData::getSequenceCount(int action) const {
    return action >= 0 && action < getActionCount() ? sequenceCounts_[static_cast<std::size_t>(action)] : 0;
}

int AnimationData::sequenceIndex(int action, int sequence) const {
    if (action < 0 || action >= getActionCount())
        return -1;
    // An action whose first sequence is 10 finds its sequence 2 at index 12. Only the bounds of
    // the whole table are tested here; the action's own limit comes from `getSequenceCount`.
    int index = firstSequences_[static_cast<std::size_t>(action)] + sequence;
    return index >= 0 && index < static_cast<int>(sequences_.size()) ? index : -1;
}

const AnimationData::Sequence* AnimationData::getSequence(int action, int sequence) const {
    int i = sequenceIndex(action, sequence);
    return i < 0 ? nullptr : &sequences_[static_cast<std::size_t>(i)];
}

int AnimationData::getFrameID(int action, int sequence) const {
    const Sequence* s = getSequence(action, sequence);
    return s ? s->frame : 0;
}

eng::Rect AnimationData::getCollisionBox(int action, int sequence) const {
    // A negative frame id turns into a huge offset and fails the size test below.
    auto box = 2 * static_cast<std::size_t>(getFrameID(action, sequence));
    if (box >= boxIndices_.size() || boxIndices_[box] >= collisionBoxes_.size())
        return kNoRect;
    return collisionBoxes_[boxIndices_[box]];
}

eng::Rect AnimationData::getAttackBox(int action, int sequence) const {
    // The attack index is the second byte of the frame's pair, hence the + 1.
    auto box = 2 * static_cast<std::size_t>(getFrameID(action, sequence)) + 1;
    if (box >= boxIndices_.size() || boxIndices_[box] >= attackBoxes_.size())
        return kNoRect;
    return attackBoxes_[boxIndices_[box]];
}

bool AnimationData::isKeyFrame(int action, int sequence) const {
    int i = sequenceIndex(action, sequence);
    return i >= 0 && keyFrames_[static_cast<std::size_t>(i)];
}

int AnimationData::getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const {
    int i = sequenceIndex(action, sequence);
    // Index -1 must not reach `keyOf`, where it would turn into the valid-looking sequence half
    // 0xFFFF.
    auto it = i < 0 ? baseData_.end() : baseData_.find(keyOf(i, static_cast<int>(type)));
    return it == baseData_.end() ? 0 : it->second;
}

int AnimationData::getKeyFrameCustomData(int action, int sequence, int key) const {
    int i = sequenceIndex(action, sequence);
    auto it = i < 0 ? customData_.end() : customData_.find(keyOf(i, key));
    return it == customData_.end() ? 0 : it->second;
}

eng::Rect AnimationData::getKeyFrameCustomZoneData(int action, int sequence, int key) const {
    int i = sequenceIndex(action, sequence);
    auto it = i < 0 ? customZones_.end() : customZones_.find(keyOf(i, key));
    return it == customZones_.end() ? kNoRect : it->second;
}

bool AnimationData::isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const {
    int i = sequenceIndex(action, sequence);
    return i >= 0 && baseData_.count(keyOf(i, static_cast<int>(type))) > 0;
}

// Tells a stored 0 from a missing value, which `getKeyFrameCustomData` answers alike.
bool AnimationData::isKeyFrameCustomDataExist(int action, int sequence, int key) const {
    int i = sequenceIndex(action, sequence);
    return i >= 0 && customData_.count(keyOf(i, key)) > 0;
}

// Needed where a stored zone could itself equal `kNoRect`, the getter's answer for a missing one.
bool AnimationData::isKeyFrameCustomZoneDataExist(int action, int sequence, int key) const {
    int i = sequenceIndex(action, sequence);
    return i >= 0 && customZones_.count(keyOf(i, key)) > 0;
}

} // namespace zq
