/*
 * Keeps the language list, fonts and translated texts, and switches between languages while the
 * game runs. The languages file supplies tags, font lists and a key-to-id table for each kind; a
 * separate file for each language supplies id-to-text tables. A lookup goes from key to id to
 * text, and falls back to the key itself. initLanguage must load the list before a switch can
 * work, since changeLanguageByTag ignores unknown tags.
 */
#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"
#include "engine/io/Store.h"

#include <algorithm>

namespace zq {

namespace {
// The least a string pair, a font list, a tag, a key pair and a text pair take in the file.
constexpr std::size_t kPairBytes = 4, kFontListBytes = 4, kTagBytes = 2, kKeyBytes = 6, kTextBytes = 6;

void damaged(const std::string& path, const InputStream& in) {
    eng::log::error("{} is damaged at byte {}; the rest of it is left out", path, in.position());
}
} // namespace

void MultiLanguageManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    // Runs even after a failed load, because read() also clears what an earlier file left behind.
    read(in, path);
}

void MultiLanguageManager::read(InputStream& in, const std::string& path) {
    currentTag_.clear();
    savedTag_.clear();
    firstTag_.clear();
    currentIndex_ = 0;
    languageCount_ = 0;
    indexByTag_.clear();
    tagByIndex_.clear();
    for (auto& table : keys_)
        table.clear();
    for (auto& table : texts_)
        table.clear();
    strings_.clear();
    fonts_.clear();
    if (in.invalid())
        return;

    int pairs = in.ReadJCount16(kPairBytes);
    for (int p = 0; p < pairs; ++p) {
        std::string from = in.ReadStringUTF8();
        std::string to = in.ReadStringUTF8();
        if (in.ended())
            return damaged(path, in);
        strings_[from] = to;
    }
    int fontLists = in.ReadJCount16(kFontListBytes);
    for (int f = 0; f < fontLists; ++f) {
        std::string tag = in.ReadStringUTF8();
        int count = in.ReadJCount16(kTagBytes);
        std::vector<std::string> paths;
        for (int n = 0; n < count; ++n)
            paths.push_back(in.ReadStringUTF8());
        if (in.ended())
            return damaged(path, in);
        fonts_[tag] = std::move(paths);
    }
    int languages = in.ReadJCount16(kTagBytes);
    for (int l = 0; l < languages; ++l) {
        std::string tag = in.ReadStringUTF8();
        if (in.ended())
            return damaged(path, in);
        // A repeated tag keeps its first index here, while tagByIndex_ records every position.
        if (indexByTag_.count(tag) == 0)
            indexByTag_[tag] = l;
        tagByIndex_[l] = tag;
        languageCount_ = l + 1;
        // The first language is the starting one. firstTag_ stays on it after later switches,
        // because font paths are looked up in its list.
        if (l == 0)
            currentTag_ = savedTag_ = firstTag_ = tag;
    }
    for (auto& table : keys_) {
        int count = in.ReadJCount32(kKeyBytes);
        for (int k = 0; k < count; ++k) {
            std::string key = in.ReadStringUTF8();
            int32_t id = in.ReadJInt32();
            if (in.ended())
                return damaged(path, in);
            table[key] = id;
        }
        // Catches a count that was itself bad, where the loop above never ran. A bad count in an
        // earlier section also surfaces here, since the counts after it all give 0.
        if (in.ended())
            return damaged(path, in);
    }
}

// Returns true only when a stored choice other than the first language was applied. With nothing
// stored, or with an index no longer listed (5 when there are 3 languages), it stores 0 and stays
// on the first language.
bool MultiLanguageManager::initLanguage() {
    constexpr int kNeverChosen = -1;
    constexpr int kFirstLanguage = 0;
    initWithFile(kLanguagesFile);
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    int stored = store.getIntegerForKey(kLanguageKey, kNeverChosen);
    if (stored == kNeverChosen) {
        store.setIntegerForKey(kLanguageKey, kFirstLanguage);
        return false;
    }
    if (stored == kFirstLanguage)
        return false;
    auto tag = tagByIndex_.find(stored);
    if (tag == tagByIndex_.end()) {
        store.setIntegerForKey(kLanguageKey, kFirstLanguage);
        return false;
    }
    changeLanguageByTag(tag->second);
    return true;
}

// Loads the new texts and sets the current tag and index before it runs the callbacks, so they
// already see the new language. If the texts file is missing, the switch still happens and
// getString answers with the keys. The stored choice is not written here.
void MultiLanguageManager::changeLanguageByTag(const std::string& tag) {
    if (!isLanguageExist(tag))
        return;
    std::string path = kFolder + tag + kTextsFile;
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    readTexts(in, path);
    currentTag_ = tag;
    currentIndex_ = indexByTag_.at(tag);
    // Walks a copy, so a callback may register or remove others. One added meanwhile waits for the
    // next change; one removed meanwhile still runs this time.
    auto callbacks = callbacks_;
    for (const auto& [handle, callback] : callbacks)
        callback();
    // A callback may add or remove objects; walk a copy.
    auto objects = objectCallbacks_;
    for (const auto& [object, callback] : objects)
        callback(object);
    // savedTag_ holds the former tag while the callbacks run. It is taken from currentTag_ rather
    // than the argument, so a switch made inside a callback is not undone.
    savedTag_ = currentTag_;
}

// Replaces only the texts. The key tables come from the languages file and serve all languages, so
// an id must mean the same entry in each texts file, and the tables must follow in the same order
// of kinds.
void MultiLanguageManager::readTexts(InputStream& in, const std::string& path) {
    for (auto& table : texts_)
        table.clear();
    if (in.invalid())
        return;
    for (auto& table : texts_) {
        int count = in.ReadJCount32(kTextBytes);
        for (int t = 0; t < count; ++t) {
            int32_t id = in.ReadJInt32();
            std::string text = in.ReadStringUTF8();
            if (in.ended())
                return damaged(path, in);
            table[id] = std::move(text);
        }
        if (in.ended())
            return damaged(path, in);
    }
}

bool MultiLanguageManager::isLanguageExist(const std::string& tag) const {
    return indexByTag_.count(tag) > 0;
}

std::string MultiLanguageManager::getLanguageTag(int index) const {
    auto it = tagByIndex_.find(index);
    return it == tagByIndex_.end() ? std::string() : it->second;
}

// Two steps within one kind: if keys_[1] maps "start" to 12, the answer is texts_[1][12]. When
// either step finds nothing, out is left untouched.
bool MultiLanguageManager::findText(const std::string& key, int kind, std::string& out) const {
    if (kind < 0 || kind >= kKinds)
        return false;
    auto id = keys_[static_cast<std::size_t>(kind)].find(key);
    if (id == keys_[static_cast<std::size_t>(kind)].end())
        return false;
    auto text = texts_[static_cast<std::size_t>(kind)].find(id->second);
    if (text == texts_[static_cast<std::size_t>(kind)].end())
        return false;
    out = text->second;
    return true;
}

std::string MultiLanguageManager::getString(const std::string& key, int kind, bool searchOtherKinds) const {
    // Index 0 is the first language, whose texts are the keys themselves, so no table is searched.
    if (currentIndex_ == 0)
        return key;
    std::string text;
    if (findText(key, kind, text))
        return text;
    if (searchOtherKinds)
        for (int other = 0; other < kKinds; ++other)
            if (other != kind && findText(key, other, text))
                return text;
    return key;
}

// Fonts are matched by position. If the first language lists a.ttf, b.ttf and the current one
// c.ttf, d.ttf, then b.ttf becomes d.ttf. A path not listed, a shorter list or an empty entry
// gives the path back unchanged.
std::string MultiLanguageManager::getCurrentLanguageFontPath(const std::string& fontPath) const {
    auto first = fonts_.find(firstTag_);
    auto current = fonts_.find(currentTag_);
    if (first == fonts_.end() || current == fonts_.end())
        return fontPath;
    auto at = std::find(first->second.begin(), first->second.end(), fontPath);
    if (at == first->second.end())
        return fontPath;
    auto k = static_cast<std::size_t>(at - first->second.begin());
    if (k < current->second.size() && !current->second[k].empty())
        return current->second[k];
    return fontPath;
}

int MultiLanguageManager::addLanguageChangedCallback(std::function<void()> callback) {
    // The counter only goes up, so a removed callback's handle is not given to a later one.
    callbacks_.emplace_back(++nextHandle_, std::move(callback));
    return nextHandle_;
}

void MultiLanguageManager::removeLanguageChangedCallback(int handle) {
    std::erase_if(callbacks_, [handle](const auto& entry) { return entry.first == handle; });
}

// An object holds one callback at most: adding it again replaces the function and keeps its place
// in the calling order.
void MultiLanguageManager::addObjectCallback(void* object, std::function<void(void*)> callback) {
    for (auto& [held, fn] : objectCallbacks_)
        if (held == object) {
            fn = std::move(callback);
            return;
        }
    objectCallbacks_.emplace_back(object, std::move(callback));
}

// Objects are held as bare pointers, so an object must be removed here before it is destroyed, or
// the next language change would pass on a dangling pointer.
void MultiLanguageManager::removeObjectCallback(void* object) {
    std::erase_if(objectCallbacks_, [object](const auto& entry) { return entry.first == object; });
}

} // namespace zq
