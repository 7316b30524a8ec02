#pragma once
// One skeleton as the players share it: the runtime's skeleton data and atlas, and the table of the companion file
// "ANIMATION/<name>.sp" that turns action indices into animation names, with a collision and an attack box each.
//
// Companion file (editor stream, big-endian): int16 n, then n records of (string, int16 k, k x (string, int16)) that
// nothing uses; int16 m, then m actions of (string name, int16 x1, y1, x2, y2 collision box, the same for the attack
// box). Action i has index i; a box is the rectangle at (x1, y1) with width x2 - x1 and height y2 - y1. A missing
// companion leaves the table empty; a cut one keeps the actions read whole.
//
// Skeletons without an atlas of their own name find theirs in "EFFECT/atlas.map": lines of "atlas:name,name,...".

#include "engine/core/Types.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <memory>
#include <string>

namespace zq {

class InputStream;

class SpineAnimationData {
public:
    // Null when the skeleton, or any atlas for it, is missing or will not load. Reports nothing itself: only the
    // runtime logs a file that is there but malformed.
    static std::shared_ptr<SpineAnimationData> createWithFileName(const std::string& name,
                                                                  const std::string& atlasName = "");

    const std::shared_ptr<eng::skel::Atlas>& getAtlas() const { return atlas_; }
    const std::shared_ptr<const eng::skel::SkeletonData>& getSkeletonData() const { return skeletonData_; }
    const std::string& getJsonPath() const { return jsonPath_; }

    // Empty when the index is not in the table.
    const std::string& getActionNameByIndex(int index) const;
    // -1 when the name is not in the table.
    int getActionIndexByName(const std::string& name) const;
    int getActionCount() const { return static_cast<int>(actionNames_.size()); }
    bool hasAnimation(const std::string& name) const;
    // An empty rectangle for an action without a box. The second argument is not used.
    eng::Rect getCollisionBox(int action, int = 0) const;
    eng::Rect getAttackBox(int action, int = 0) const;

    // Reads the action table from a companion stream; public so the format can be checked on bytes.
    void readCompanion(InputStream& in);

    // The atlas mapped to a skeleton name; empty when none.
    static std::string findAtlas(const std::string& skeletonName);
    // Reads "EFFECT/atlas.map" the first time it is needed; later calls do nothing.
    static void loadAtlasMap();
    static void parseAtlasMap(const std::string& text);
    // Forgets the map so the next lookup reads the file again (tests, reloaded content).
    static void forgetAtlasMap();

private:
    std::shared_ptr<eng::skel::Atlas> atlas_;
    std::shared_ptr<const eng::skel::SkeletonData> skeletonData_;
    std::string jsonPath_;
    std::map<int, std::string> actionNames_;
    std::map<std::string, int> actionIndices_;
    std::map<std::string, eng::Rect> collisionBoxes_;
    std::map<std::string, eng::Rect> attackBoxes_;
};

} // namespace zq
