// Plain particle systems from a property list. They keep the list's basic settings (count, duration, mode,
// blending, picture); without an editor record they do not update.

#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"
#include "Classes/zormCore/component/tools/Tools.h"

namespace {
// A missing key gives an empty string, which initWithDictionary tests for before it touches
// blending or picture.
std::string valueOf(const std::map<std::string, std::string>& dict, const std::string& key) {
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second;
}
} // namespace

bool ParticleSystemExtend::initWithFile(const std::string& plist) {
    const auto& dict = zq::ParticleDataManager::getInstance().getParticleValueMapBy(plist);
    // An empty map counts as a failed load, so create(plist) deletes the system and returns null.
    if (dict.empty())
        return false;
    // The slash stays in the folder name because the picture's name is appended directly:
    // "fx/fire.plist" gives "fx/", and a path without a slash gives an empty folder.
    auto slash = plist.rfind('/');
    return initWithDictionary(dict, slash == std::string::npos ? "" : plist.substr(0, slash + 1));
}

bool ParticleSystemExtend::initWithDictionary(const std::map<std::string, std::string>& dict, const std::string& dir) {
    if (!initWithTotalParticles(zq::Tools::toInt(valueOf(dict, "maxParticles"))))
        return false;
    duration_ = zq::Tools::toFloat(valueOf(dict, "duration"));
    life_ = zq::Tools::toFloat(valueOf(dict, "particleLifespan"));
    // Values other than 1 select gravity mode.
    mode_ =
        zq::Tools::toInt(valueOf(dict, "emitterType")) == static_cast<int>(Mode::Radius) ? Mode::Radius : Mode::Gravity;
    std::string src = valueOf(dict, "blendFuncSource"), dst = valueOf(dict, "blendFuncDestination");
    // One factor alone is ignored; blend_ changes here only when the list has both.
    if (!src.empty() && !dst.empty())
        blend_ = {zq::Tools::toUInt(src), zq::Tools::toUInt(dst)};
    std::string texture = valueOf(dict, "textureFileName");
    if (!texture.empty())
        setTexture(eng::TextureCache::getInstance().addImage(dir + texture));
    return true;
}
