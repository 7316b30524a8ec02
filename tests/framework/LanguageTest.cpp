/*
 * Checks the language manager against two small hand-written binary files: one lists the
 * languages, their fonts and the id of each key, the other holds the French texts by id. Each test
 * starts from a fresh load with English in force, then switches language, damages the files or
 * goes through the stored choice. The manager is a singleton that outlives each test, so callbacks
 * and search paths set here have to be taken back.
 */
#include "FrameworkFixture.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::MultiLanguageManager;

namespace {

// "i18n/i18n.bin" written by hand from the format: English first, then French.
const Bytes kLanguages = cat({
    {0x00, 0x01},
    {0x00, 0x01},
    text("a"),
    {0x00, 0x01},
    text("b"),    // one string pair
    {0x00, 0x02}, // two font lists
    {0x00, 0x02},
    text("en"),
    {0x00, 0x02},
    {0x00, 0x01},
    text("A"),
    {0x00, 0x01},
    text("B"),
    {0x00, 0x02},
    text("fr"),
    {0x00, 0x02},
    {0x00, 0x01},
    text("C"),
    {0x00, 0x00},
    {0x00, 0x02},
    {0x00, 0x02},
    text("en"),
    {0x00, 0x02},
    text("fr"), // two languages
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x05},
    text("Hello"),
    {0x00, 0x00, 0x00, 0x01}, // kind 0: Hello is 1
    {0x00, 0x00, 0x00, 0x00}, // kind 1: none
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x03},
    text("Bye"),
    {0x00, 0x00, 0x00, 0x02}, // kind 2: Bye is 2
    {0x00, 0x00, 0x00, 0x00}, // kind 3: none
});

// "i18n/fr/data.bin": texts by id for kinds 0 to 3.
const Bytes kFrench = cat({
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x07},
    text("Bonjour"),
    {0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x00, 0x00, 0x02},
    {0x00, 0x05},
    text("Salut"),
    {0x00, 0x00, 0x00, 0x00},
});

class LanguageTest : public qbtest::ScratchTest {
protected:
    // The base makes dir_ and starts collecting errors, so it runs first. The search path must be
    // set before initWithFile, which is given a relative name.
    void SetUp() override {
        ScratchTest::SetUp();
        eng::files::setSearchPaths({dir_});
        put("i18n/i18n.bin", kLanguages);
        put("i18n/fr/data.bin", kFrench);
        lang().initWithFile("i18n/i18n.bin");
    }
    // The search path is dropped before the base deletes the folder it points to.
    void TearDown() override {
        eng::files::setSearchPaths({});
        ScratchTest::TearDown();
    }
    MultiLanguageManager& lang() { return MultiLanguageManager::getInstance(); }
};

} // namespace

TEST_F(LanguageTest, TheFirstLanguageIsItsOwnTranslation) {
    // No text file for English was put in the folder, yet nothing is logged: the first language
    // uses the keys themselves as its texts.
    EXPECT_FALSE(loggedError());
    EXPECT_EQ(lang().getLanguageCount(), 2);
    EXPECT_EQ(lang().getCurrentLanguageTag(), "en");
    EXPECT_EQ(lang().getString("Hello"), "Hello");
    EXPECT_EQ(lang().getCurrentLanguageFontPath("A"), "A");
    EXPECT_TRUE(lang().isLanguageExist("fr"));
    EXPECT_FALSE(lang().isLanguageExist("de"));
    lang().changeLanguageByTag("de"); // unlisted: nothing changes
    EXPECT_EQ(lang().getCurrentLanguageIndex(), 0);
}

TEST_F(LanguageTest, TextsAndFontsOfAnotherLanguage) {
    std::vector<std::string> order;
    int object = 0;
    int plain = lang().addLanguageChangedCallback([&] { order.push_back("plain"); });
    // The callback is handed the pointer it was registered with. The expected order below also
    // fixes that plain callbacks run before object ones.
    lang().addObjectCallback(&object, [&](void* o) { order.push_back(o == &object ? "object" : "other"); });
    lang().changeLanguageByTag("fr");
    // Both callbacks capture locals of this test by reference, so leaving them registered would
    // let a later language change write to dead variables.
    lang().removeObjectCallback(&object);
    lang().removeLanguageChangedCallback(plain);
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "object"}));
    EXPECT_EQ(lang().getCurrentLanguageIndex(), 1);

    // Hello has id 1 in kind 0, and kind 0 of the French file gives id 1 as Bonjour. With false as
    // the last argument only the given kind is searched, so Bye, listed in kind 2 alone, comes
    // back as its key.
    EXPECT_EQ(lang().getString("Hello", 0, false), "Bonjour");
    EXPECT_EQ(lang().getString("Bye", 0, false), "Bye"); // only in kind 2
    EXPECT_EQ(lang().getString("Bye", 0, true), "Salut");
    EXPECT_EQ(lang().getString("Bye"), "Salut"); // labels search every kind
    EXPECT_EQ(lang().getString("Unknown"), "Unknown");

    // Fonts are matched by their place in the lists: A is first in the English list, and C is
    // first in the French one.
    EXPECT_EQ(lang().getCurrentLanguageFontPath("A"), "C");
    EXPECT_EQ(lang().getCurrentLanguageFontPath("B"), "B"); // empty substitute
    EXPECT_EQ(lang().getCurrentLanguageFontPath("Z"), "Z");
    EXPECT_EQ(lang().getLanguageTag(1), "fr");
    EXPECT_EQ(lang().getLanguageTag(5), "");
}

TEST_F(LanguageTest, MissingOrDamagedFilesLeaveKeysAsTheirTexts) {
    // Removed after the manager was loaded but before the switch, because the French texts are
    // read only when that language is chosen.
    std::filesystem::remove(dir_ + "i18n/fr/data.bin");
    lang().changeLanguageByTag("fr");
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(lang().getString("Hello"), "Hello");

    // Tries each length short of the whole file. An empty stream counts as having no texts and
    // logs nothing; a cut anywhere later must be reported.
    for (std::size_t length = 0; length < kFrench.size(); ++length) {
        errors_.clear();
        Bytes cut(kFrench.begin(), kFrench.begin() + long(length));
        zq::InputStream in(cut.data(), uint32_t(cut.size()));
        lang().readTexts(in, "cut");
        EXPECT_EQ(loggedError(), length > 0) << length;
    }
    // Here even the empty file is an error, unlike the texts above. A cut list may keep some
    // languages, but never more than the two in the full file.
    for (std::size_t length = 0; length < kLanguages.size(); ++length) {
        errors_.clear();
        lang().initWithFile(put("cut.bin", Bytes(kLanguages.begin(), kLanguages.begin() + long(length))));
        EXPECT_TRUE(loggedError()) << length;
        EXPECT_LE(lang().getLanguageCount(), 2);
    }
    // There is no check on the results, since changed bytes can still form a readable file, for
    // instance with one letter different. What is tested is that reading comes back at all.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        auto a = qbtest::scrambled(kLanguages, seed), b = qbtest::scrambled(kFrench, seed);
        zq::InputStream sa(a.data(), uint32_t(a.size())), sb(b.data(), uint32_t(b.size()));
        lang().read(sa, "scrambled");
        lang().readTexts(sb, "scrambled");
    }
    // Errors from the loops above would otherwise satisfy the last check.
    errors_.clear();
    lang().initWithFile("i18n/none.bin");
    EXPECT_EQ(lang().getLanguageCount(), 0);
    EXPECT_EQ(lang().getString("Hello"), "Hello");
    EXPECT_TRUE(loggedError());
}

TEST_F(LanguageTest, TheStartUpTakesTheStoredLanguageOrSettlesOnTheFirst) {
    eng::Database& db = eng::Database::getInstance();
    ASSERT_TRUE(db.open(dir_ + eng::Database::kFileName));
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    store.load();
    struct Case {
        int stored; // -1: never chosen
        // The expected answer of initLanguage, true only in the row that ends in French.
        bool systemFont;
        int index;       // in force afterwards
        int storedAfter; // what the store holds then
    };
    // A first launch and an index of an older build both settle on the first language and store it.
    const Case cases[] = {{-1, false, 0, 0}, {0, false, 0, 0}, {1, true, 1, 1}, {7, false, 0, 0}};
    for (const Case& c : cases) {
        // The rows share one store, so the key left by an earlier run has to be deleted to get the
        // state of a first launch.
        if (c.stored < 0)
            store.deleteValueForKey(MultiLanguageManager::kLanguageKey);
        else
            store.setIntegerForKey(MultiLanguageManager::kLanguageKey, c.stored);
        EXPECT_EQ(lang().initLanguage(), c.systemFont) << c.stored;
        EXPECT_EQ(lang().getCurrentLanguageIndex(), c.index) << c.stored;
        // The default of -1 differs from each expected value, so a choice that was not stored back
        // would show.
        EXPECT_EQ(store.getIntegerForKey(MultiLanguageManager::kLanguageKey, -1), c.storedAfter) << c.stored;
    }
    lang().initWithFile("i18n/i18n.bin");
    // The database is a singleton too, and its file lies in the folder that TearDown deletes, so
    // it is closed first.
    db.close();
}
