#pragma once
// One frame-clip animation of the editor, read from "ANIMATION/<name>.actor".
//
// Pictures are composed of pieces of images: a frame lists elements, each a piece placed at an offset with one of
// eight mirror and quarter-turn kinds and an optional effect (rotation, scale, tint). An action is a run of
// sequences; a sequence shows one frame for a number of update steps, may play a sound, and carries key-frame
// values for game code. Frames have a collision and an attack box.
//
// The reader never reports a format fault: once the file opens, it keeps whatever it read whole and stops at the
// first count the rest of the file cannot hold, so a cut or scrambled file gives a smaller animation, never a crash
// or a huge allocation. Lookups outside the data answer 0, false or the rectangle (-1, -1, -1, -1).

#include "engine/core/Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zq {

class InputStream;

class AnimationData {
public:
    // The four base values of a key frame; game code gives them their meaning.
    enum class KeyFrameBaseType : int32_t { Value0 = 0, Value1 = 1, Value2 = 2, Value3 = 3 };
    static constexpr int kBaseValues = 4;

    struct Piece {
        uint8_t image = 0;
        eng::Rect rect; // in the image, pixels from the top left
    };
    struct Element {
        uint8_t kind = 0;
        uint16_t piece = 0;
        eng::Vec2 position; // y points up (negated from the file)
        int16_t effect = -1;
    };
    struct Sequence {
        uint8_t delay = 0; // update steps
        int16_t frame = 0;
        int16_t sound = -1;
    };
    struct Effect {
        int16_t rotation = 0; // degrees
        float scaleX = 1, scaleY = 1;
        int32_t alpha = 255;
        eng::Rgb color;
    };

    static const eng::Rect kNoRect;

    // Null when the file is missing or empty.
    static std::shared_ptr<AnimationData> createWithFileName(const std::string& path);
    void initWithStream(InputStream& in);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    int getImageCount() const { return static_cast<int>(imagePaths_.size()); }
    const std::string& getImagePath(int image) const { return imagePaths_.at(static_cast<std::size_t>(image)); }
    const std::string& getImageName(int image) const { return imageNames_.at(static_cast<std::size_t>(image)); }
    const std::string& getSuitPath(int image, int suit) const;
    bool isSuitIDVaild(int image, int suit) const;

    const std::vector<Piece>& getPieces() const { return pieces_; }
    const std::vector<Element>& getElements() const { return elements_; }
    const std::vector<Effect>& getEffects() const { return effects_; }
    int getFrameCount() const { return static_cast<int>(elementCounts_.size()); }
    int getElementCount(int frame) const;
    int getFirstElement(int frame) const;
    int getMaxElementCount() const { return maxElements_; }

    int getActionCount() const { return static_cast<int>(sequenceCounts_.size()); }
    int getSequenceCount(int action) const;
    // Null outside the data.
    const Sequence* getSequence(int action, int sequence) const;
    int getFrameID(int action, int sequence) const;
    eng::Rect getCollisionBox(int action, int sequence) const;
    eng::Rect getAttackBox(int action, int sequence) const;

    bool isKeyFrame(int action, int sequence) const;
    int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const;
    int getKeyFrameCustomData(int action, int sequence, int key) const;
    eng::Rect getKeyFrameCustomZoneData(int action, int sequence, int key) const;
    bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const;
    bool isKeyFrameCustomDataExist(int action, int sequence, int key) const;
    bool isKeyFrameCustomZoneDataExist(int action, int sequence, int key) const;

private:
    // Index into the sequence list, -1 outside it.
    int sequenceIndex(int action, int sequence) const;
    static uint32_t keyOf(int sequence, int key);
    bool readImages(InputStream& in);
    bool readFrames(InputStream& in);
    bool readActions(InputStream& in);
    bool readSequences(InputStream& in);
    bool readBoxesAndEffects(InputStream& in);

    int32_t header_ = 0;
    std::vector<std::string> imagePaths_, imageNames_;
    std::vector<std::vector<std::string>> suitPaths_;
    std::vector<Piece> pieces_;
    std::vector<uint8_t> boxIndices_; // two per frame: collision, attack
    std::vector<uint8_t> elementCounts_;
    std::vector<uint16_t> firstElements_;
    int32_t maxElements_ = 0;
    std::vector<Element> elements_;
    std::vector<uint8_t> sequenceCounts_;
    std::vector<int16_t> firstSequences_;
    std::vector<Sequence> sequences_;
    std::vector<bool> keyFrames_;
    std::map<uint32_t, int16_t> baseData_;
    std::map<uint32_t, int16_t> customData_;
    std::map<uint32_t, eng::Rect> customZones_;
    std::vector<eng::Rect> collisionBoxes_, attackBoxes_;
    std::vector<Effect> effects_;
    std::string name_;
};

} // namespace zq
