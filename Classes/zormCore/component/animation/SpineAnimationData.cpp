/*
 * Loads a skeleton with its atlas and an optional companion file that gives actions their numbers,
 * names and boxes. createWithFileName settles the paths, takes the skeleton from the shared cache
 * and lets readCompanion fill the tables; the getters then go from index to name and from name to
 * box. When no atlas is found under the expected name, a map from skeleton to atlas names is
 * consulted. That map is shared by all instances and read from its file on first need.
 */
#include "Classes/zormCore/component/animation/SpineAnimationData.h"

#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <sstream>

namespace zq {

namespace {

std::map<std::string, std::string>& atlasMap() {
    static std::map<std::string, std::string> map;
    return map;
}

// The file stores two corners, the result is origin and size: 10, 20, 40, 60 becomes x 10, y 20,
// width 30, height 40. Separate declarators keep the four reads in file order.
eng::Rect readBox(InputStream& in) {
    float x1 = in.ReadJInt16(), y1 = in.ReadJInt16(), x2 = in.ReadJInt16(), y2 = in.ReadJInt16();
    return {x1, y1, x2 - x1, y2 - y1};
}

// Lets getActionNameByIndex return a reference even on a miss, as the static string outlives the
// call.
const std::string& noName() {
    static const std::string empty;
    return empty;
}

} // namespace

std::shared_ptr<SpineAnimationData> SpineAnimationData::createWithFileName(const std::string& name,
                                                                           const std::string& atlasName) {
    auto& config = GlobleConfig::getInstance();
    std::string json = config.getSpineJsonDataPath(name);
    if (!eng::files::isFileExist(json))
        return nullptr;
    std::string atlas = config.getSpineAtlasDataPath(atlasName.empty() ? name : atlasName);
    if (!eng::files::isFileExist(atlas)) {
        // The map is searched by the skeleton's name, even when the caller passed an atlas name
        // that led to no file.
        std::string mapped = findAtlas(name);
        atlas = mapped.empty() ? "" : config.getSpineAtlasDataPath(mapped);
        if (atlas.empty() || !eng::files::isFileExist(atlas))
            return nullptr;
    }
    auto& cache = eng::skel::SkeletonDataCache::getInstance();
    auto skeleton = cache.get(json, atlas);
    if (!skeleton)
        return nullptr;
    auto data = std::make_shared<SpineAnimationData>();
    data->skeletonData_ = std::move(skeleton);
    data->atlas_ = data->skeletonData_->getAtlas();
    data->jsonPath_ = json;
    std::string companion = config.getSpineAnimationDataPath(name);
    // Without a companion file the data is still valid, but its tables are empty and every action
    // index yields an empty name.
    if (eng::files::isFileExist(companion)) {
        InputStream in(companion);
        data->readCompanion(in);
    }
    return data;
}

void SpineAnimationData::readCompanion(InputStream& in) {
    // Counts are taken as they stand; every record consumes bytes, so a cut file ends the loops at its end.
    int unused = in.ReadJInt16();
    for (int i = 0; i < unused && !in.ended(); ++i) {
        // Nothing here is kept; the block is read only to bring the stream to the action records.
        in.ReadStringUTF8();
        int pairs = in.ReadJInt16();
        for (int k = 0; k < pairs && !in.ended(); ++k) {
            in.ReadStringUTF8();
            in.ReadJInt16();
        }
    }
    int actions = in.ReadJInt16();
    for (int i = 0; i < actions && !in.ended(); ++i) {
        std::string name = in.ReadStringUTF8();
        eng::Rect collision = readBox(in);
        eng::Rect attack = readBox(in);
        // Checked before storing, so a record enters all four tables or none.
        if (in.ended())
            return;
        actionNames_[i] = name;
        // With a repeated name, emplace keeps the first index while the boxes below are
        // overwritten. If records 0 and 3 share a name, looking it up gives 0, yet both indices
        // get the boxes of record 3.
        actionIndices_.emplace(name, i);
        collisionBoxes_[name] = collision;
        attackBoxes_[name] = attack;
    }
}

const std::string& SpineAnimationData::getActionNameByIndex(int index) const {
    auto it = actionNames_.find(index);
    return it == actionNames_.end() ? noName() : it->second;
}

int SpineAnimationData::getActionIndexByName(const std::string& name) const {
    auto it = actionIndices_.find(name);
    return it == actionIndices_.end() ? -1 : it->second;
}

bool SpineAnimationData::hasAnimation(const std::string& name) const {
    return skeletonData_ && skeletonData_->findAnimation(name) != nullptr;
}

// Goes through the name, so an unknown index ends as an empty rectangle. The second parameter is
// ignored.
eng::Rect SpineAnimationData::getCollisionBox(int action, int) const {
    auto it = collisionBoxes_.find(getActionNameByIndex(action));
    return it == collisionBoxes_.end() ? eng::Rect() : it->second;
}

eng::Rect SpineAnimationData::getAttackBox(int action, int) const {
    auto it = attackBoxes_.find(getActionNameByIndex(action));
    return it == attackBoxes_.end() ? eng::Rect() : it->second;
}

std::string SpineAnimationData::findAtlas(const std::string& skeletonName) {
    loadAtlasMap();
    auto it = atlasMap().find(skeletonName);
    return it == atlasMap().end() ? "" : it->second;
}

void SpineAnimationData::loadAtlasMap() {
    // A non-empty map is the sign that the file has been read.
    if (!atlasMap().empty())
        return;
    parseAtlasMap(eng::files::getStringFromFile(GlobleConfig::getInstance().getSpineAtlasMapPath()));
}

// Each line is an atlas, a colon and its skeletons: "a:x,y" maps x to a and y to a. Lines without
// a colon are skipped, names are not trimmed, and a later line wins for a repeated name. Entries
// are added to whatever the map already holds.
void SpineAnimationData::parseAtlasMap(const std::string& text) {
    auto& map = atlasMap();
    std::string unix;
    unix.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            unix += text[i];
    std::istringstream lines(unix);
    std::string line;
    while (std::getline(lines, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string atlas = line.substr(0, colon);
        std::istringstream names(line.substr(colon + 1));
        std::string name;
        while (std::getline(names, name, ','))
            if (!name.empty())
                map[name] = atlas;
    }
    // A map that yields nothing still counts as read, so the file is not asked for again.
    if (map.empty())
        map.emplace("", "");
}

// Emptying the map also removes the sign that it was read, so the next findAtlas loads the file
// again.
void SpineAnimationData::forgetAtlasMap() {
    atlasMap().clear();
}

} // namespace zq
