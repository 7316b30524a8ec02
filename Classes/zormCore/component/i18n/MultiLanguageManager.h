#pragma once
// Translates texts written in the game's first language into the player's language when a label receives them.
//
// "i18n/i18n.bin" lists the languages (the first is the one texts are written in), four tables of text keys by kind,
// and per-language font substitutions; "i18n/<tag>/data.bin" holds one language's texts by id. With the first
// language current, every text is its own translation and no table is looked at.
//
// Both readers stop at damage with a log line and keep what they had read whole.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace zq {

class InputStream;

class MultiLanguageManager : public SingletonT<MultiLanguageManager> {
    friend class SingletonT<MultiLanguageManager>;

public:
    // The kinds of text key; labels look theirs up as kind 0 and search the others.
    enum class InterpretDataType { Kind0 = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3 };
    static constexpr int kKinds = 4;
    static constexpr const char* kFolder = "i18n/";
    static constexpr const char* kTextsFile = "/data.bin";

    // The stored language index; absent (-1) until the first launch has chosen one.
    static constexpr const char* kLanguageKey = "CurrGameLanguage";
    static constexpr const char* kLanguagesFile = "i18n/i18n.bin";

    void initWithFile(const std::string& path);
    // The start-up choice: reads the languages, then takes the stored index. A first launch, or an index this build
    // no longer lists, stores 0 and stays on the first language; another listed index is loaded. Answers whether
    // labels should draw with the system font (any language but the first). The preload step hands the index in
    // force (`getCurrentLanguageIndex`) and the answer on to the player data and the labels.
    bool initLanguage();
    void read(InputStream& in, const std::string& path);
    // Loads the language's texts and makes it current; an unlisted tag changes nothing.
    void changeLanguageByTag(const std::string& tag);
    void readTexts(InputStream& in, const std::string& path);
    bool isLanguageExist(const std::string& tag) const;

    std::string getString(const std::string& key, int kind = 0, bool searchOtherKinds = true) const;
    std::string getCurrentLanguageFontPath(const std::string& fontPath) const;

    int getCurrentLanguageIndex() const { return currentIndex_; }
    const std::string& getCurrentLanguageTag() const { return currentTag_; }
    int getLanguageCount() const { return languageCount_; }
    // The tag of a language index; empty when there is none.
    std::string getLanguageTag(int index) const;

    // Called in order after every change of language; the answer removes it again.
    int addLanguageChangedCallback(std::function<void()> callback);
    void removeLanguageChangedCallback(int handle);
    // Called with their object after the plain callbacks; an object removes its own before it dies.
    void addObjectCallback(void* object, std::function<void(void*)> callback);
    void removeObjectCallback(void* object);

private:
    MultiLanguageManager() = default;
    bool findText(const std::string& key, int kind, std::string& out) const;

    std::string currentTag_, savedTag_, firstTag_;
    int currentIndex_ = 0;
    int languageCount_ = 0;
    std::unordered_map<std::string, int> indexByTag_;
    std::map<int, std::string> tagByIndex_;
    std::array<std::map<std::string, int32_t>, kKinds> keys_;
    std::array<std::map<int32_t, std::string>, kKinds> texts_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, std::vector<std::string>> fonts_;
    std::vector<std::pair<int, std::function<void()>>> callbacks_;
    int nextHandle_ = 0;
    // In the order they were added, so a change of language refreshes the same way every run.
    std::vector<std::pair<void*, std::function<void(void*)>>> objectCallbacks_;
};

} // namespace zq
