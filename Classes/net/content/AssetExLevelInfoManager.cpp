/*
 * Keeps a table of step and kind per level in memory, filled first from a cache file in the
 * writable folder and then from the server's reply. Both texts go through the same parser, which
 * also sets the version sent with the request, so the cache file has to be read before the request
 * goes out. A reply reaches the cache file only after it has parsed.
 */
#include "Classes/net/content/AssetExLevelInfoManager.h"

#include "Classes/net/Network.h"

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace {

int32_t intMember(const rapidjson::Value& object, const char* name, int32_t fallback) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

} // namespace

void AssetExLevelInfoManager::download() {
    const std::string path = eng::files::getWritablePath() + fileName;
    if (eng::files::isFileExist(path)) {
        praseLevelInfo(eng::files::getStringFromFile(path));
        loaded = true;
    }
    Network::getInstance().synAssetExLevelInfo(version, [this](eng::HttpClient&, const eng::HttpResponse& reply) {
        if (!reply.succeeded || reply.body.empty() || !praseLevelInfo(reply.body))
            return;
        write(reply.body);
        loaded = true;
    });
}

bool AssetExLevelInfoManager::praseLevelInfo(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // These checks come before the first write to version and infos, so a refused text leaves the
    // earlier table whole.
    if (doc.HasParseError() || !doc.IsObject() || doc.HasMember("erron"))
        return false;
    version = intMember(doc, "version", 1);
    auto info = doc.FindMember("info");
    if (info != doc.MemberEnd() && info->value.IsArray()) {
        for (const auto& e : info->value.GetArray()) {
            if (!e.IsObject())
                continue;
            // Entries merge by id: a level the new text does not name keeps its earlier values,
            // and a repeated id takes the last entry.
            infos[intMember(e, "id", 0)] = {intMember(e, "step", 0), intMember(e, "kind", 0)};
        }
    }
    return true;
}

int32_t AssetExLevelInfoManager::getStep(int32_t levelId) const {
    auto it = infos.find(levelId);
    return it == infos.end() ? 0 : it->second.step;
}

int32_t AssetExLevelInfoManager::getKind(int32_t levelId) const {
    auto it = infos.find(levelId);
    return it == infos.end() ? 0 : it->second.kind;
}

void AssetExLevelInfoManager::write(const std::string& text) const {
    eng::files::writeStringToFile(text, eng::files::getWritablePath() + fileName);
}
