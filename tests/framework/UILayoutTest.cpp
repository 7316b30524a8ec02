// The two layout files: a small hand-made pair read value by value, damaged copies that must stop cleanly, and the
// compiler's output read with the game's reader, whose control types must be the schema the widgets are built on.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/io/FileUtils.h"

#include <string>
#include <vector>

namespace {

using qbtest::Bytes;
using qbtest::cat;
using zq::FormDataType;

Bytes i16(int v) {
    return {uint8_t((v >> 8) & 0xFF), uint8_t(v & 0xFF)};
}
Bytes i32(int64_t v) {
    auto u = uint32_t(v);
    return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}
Bytes str(const std::string& s) {
    return cat({i16(int(s.size())), qbtest::text(s)});
}
// An element record: names, then 22 layout values (value k is base + k, value 0 the kind), then the extras.
Bytes element(const std::string& name, const std::string& father, int kind, int base, std::vector<int> extras = {}) {
    Bytes out = cat({str(name), str(father), i16(kind)});
    for (int k = 1; k < zq::kStoredLayoutValues; ++k)
        out = cat({out, i16(base + k)});
    for (int e : extras)
        out = cat({out, i16(e)});
    return out;
}

Bytes formsFile() {
    return cat({
        i16(2), str("fx_a"), str("fx_b"),                          // animation files
        i16(1), i16(2), i16(7), i16(8), str("alpha"),              // one name, after two discarded values
        i16(1),                                                    // one form
        i16(5), str("shop"),                                       // five elements
        element("shop", "", 0, 0),                                 // the form itself
        element("bt1", "", 3, 100, {7, 8, 9}),                     // kind 3: three more values
        element("or2", "bt1", 0, 200), element("bt1", "", 0, 300), // the same name again
        element("or4", "shop", 0, 400),                            // hangs on element 0: not in the tree
    });
}

Bytes controlsFile() {
    return cat({
        i16(2),     str("A"),   i16(6), i16(1),    i16(2),       i16(3),    i16(4),          i16(5),
        i16(6),     str("B"),   i16(2), i16(5),    i16(1),       i16(1),    str("shop"),     i16(4),
        str("bt1"), i16(0),     i16(6), str("hi"), i32(70000),   i16(-3),   i32(0xFF00FF00), i32(150),
        i16(5),     str("or2"), i16(1), i16(2),    i32(150),     str("hi"), str("or4"),      i16(-1),
        str("or9"), i16(1),     i16(2), i32(-250), str("there"),
    });
}

class UILayoutTest : public qbtest::ScratchTest {
protected:
    zq::UILayoutData read(const Bytes& forms, const Bytes& controls) {
        zq::UILayoutData data;
        zq::InputStream f(forms.data(), uint32_t(forms.size()));
        zq::InputStream c(controls.data(), uint32_t(controls.size()));
        data.readForms(f);
        data.readControls(c);
        return data;
    }
};

TEST_F(UILayoutTest, FormsFileGivesAnimationsBlocksIndexAndTree) {
    Bytes forms = formsFile();
    zq::UILayoutData data = read(forms, {});
    EXPECT_EQ(data.animationFile(1), "fx_b");
    EXPECT_EQ(data.animationFile(-1), "unknownFile");
    EXPECT_EQ(data.animationFile(2), "unknownFile");
    EXPECT_EQ(data.nameList(), (std::vector<std::string>{"alpha"}));
    ASSERT_EQ(data.formCount(), 1);
    EXPECT_EQ(data.elementCount(0), 5);

    // The first of two same-named elements is indexed; the kind 3 element carries its extras, others -1.
    const zq::UIDataIndex* bt1 = data.findIndex("shop", "bt1");
    ASSERT_NE(bt1, nullptr);
    EXPECT_EQ(bt1->elementIndex, 1);
    EXPECT_EQ(data.blockValue(0, 1, FormDataType::ZOrder), 101);
    EXPECT_EQ(data.blockValue(0, 1, FormDataType::Extra22), 7);
    EXPECT_EQ(data.blockValue(0, 1, FormDataType::Extra24), 9);
    EXPECT_EQ(data.blockValue(0, 2, FormDataType::Extra22), -1);
    EXPECT_EQ(data.blockValue(0, 2, FormDataType::X), 209);
    EXPECT_EQ(data.blockValue(0, 5, FormDataType::X), 0);
    EXPECT_EQ(data.blockValue(1, 0, FormDataType::X), 0);
    EXPECT_EQ(data.findIndex("shop", "shop")->elementIndex, 0);

    // The tree holds the later bt1, with or2 under it; or4 is indexed but hangs nowhere.
    const zq::BlockTreeData* root = data.formTree("shop");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.size(), 1u);
    const zq::BlockTreeData* treeBt1 = root->children.at("bt1");
    EXPECT_EQ(treeBt1->children.size(), 1u);
    EXPECT_EQ(treeBt1->children.count("or2"), 1u);
    EXPECT_EQ(data.findIndex("shop", "or4")->fatherName, "shop");
    EXPECT_EQ(zq::UIManager::getBlockTreeDataByName(root, "or4"), nullptr);
    EXPECT_EQ(zq::UIManager::getBlockTreeDataByName(root, "or2"), treeBt1->children.at("or2"));
}

TEST_F(UILayoutTest, ControlsFileInternsValuesByKind) {
    zq::UILayoutData data = read({}, controlsFile());
    ASSERT_EQ(data.controlTypes().size(), 2u);
    EXPECT_EQ(data.controlTypes()[1].kinds, (std::vector<int>{5, 1}));
    const zq::UISourceControlData* bt1 = data.controlData("shop", "bt1");
    ASSERT_NE(bt1, nullptr);
    ASSERT_EQ(bt1->values.size(), 6u);
    EXPECT_EQ(data.stringValue(bt1->values[0]), "hi");
    EXPECT_EQ(data.intValue(bt1->values[1]), 70000);
    EXPECT_EQ(data.intValue(bt1->values[2]), -3);
    EXPECT_EQ(data.uintValue(bt1->values[3]), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(data.floatValue(bt1->values[4]), 1.5f);
    EXPECT_EQ(data.intValue(bt1->values[5]), 5);
    // Equal values share their pool entry; the first value met gets index 0.
    const zq::UISourceControlData* or2 = data.controlData("shop", "or2");
    ASSERT_NE(or2, nullptr);
    EXPECT_EQ(or2->values, (std::vector<int>{0, 0}));
    EXPECT_EQ(bt1->values[1], 0);
    EXPECT_EQ(bt1->values[2], 1);
    // A negative type has no control data; unknown pool indices give zero values.
    EXPECT_EQ(data.controlData("shop", "or4"), nullptr);
    EXPECT_EQ(data.intValue(99), 0);
    EXPECT_EQ(data.stringValue(-1), "");
    EXPECT_FLOAT_EQ(
        data.controlData("shop", "or9") ? data.floatValue(data.controlData("shop", "or9")->values[0]) : 0.0f, -2.5f);
}

TEST_F(UILayoutTest, TypedReadsRefuseTheWrongKind) {
    auto& ui = zq::UIManager::getInstance();
    ui.resetLayoutData();
    ui.initUIControlDataWithFile(put("UI/uicontrol.bin", controlsFile()));
    const zq::UISourceControlData& or2 = ui.getUISourceControlData("shop", "or2");
    EXPECT_FLOAT_EQ(ui.getControlFloat(or2, 0), 1.5f);
    EXPECT_EQ(ui.getControlString(or2, 1), "hi");
    EXPECT_FALSE(loggedError());
    EXPECT_EQ(ui.getControlInt(or2, 0, -7), -7); // a decimal read as an int: refused
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(ui.getControlInt(or2, 5, -7), -7); // past its values
    EXPECT_EQ(ui.getUISourceControlData("shop", "or4").controlType, -1);
    ui.resetLayoutData();
}

TEST_F(UILayoutTest, MissingFilesAreLoggedAndLeaveNoForms) {
    auto& ui = zq::UIManager::getInstance();
    ui.resetLayoutData();
    ui.initUIDataWithFile(dir_ + "none.bin");
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(ui.layoutData().formCount(), 0);
    EXPECT_EQ(ui.createFormByName("shop", false), nullptr);
}

// Every cut and a few scrambled copies: the reader stops at the end of its data, keeps whole forms only, and never
// reads more forms or controls than the file holds.
TEST_F(UILayoutTest, DamagedFilesStopCleanly) {
    const Bytes forms = formsFile(), controls = controlsFile();
    for (std::size_t cut = 0; cut < forms.size(); ++cut) {
        zq::UILayoutData data = read(Bytes(forms.begin(), forms.begin() + long(cut)), {});
        EXPECT_LE(data.formCount(), 1);
        EXPECT_TRUE(data.formCount() == 0 || data.elementCount(0) == 5) << cut;
    }
    for (std::size_t cut = 0; cut < controls.size(); ++cut) {
        zq::UILayoutData data = read({}, Bytes(controls.begin(), controls.begin() + long(cut)));
        EXPECT_LE(data.controlTypes().size(), 2u);
        EXPECT_EQ(data.formControls("shop"), nullptr) << cut;
    }
    for (uint32_t seed = 0; seed < 200; ++seed) {
        zq::UILayoutData data = read(qbtest::scrambled(forms, seed), qbtest::scrambled(controls, seed));
        EXPECT_LE(data.formCount(), 1);
    }
    std::string path = put("cut.bin", Bytes(forms.begin(), forms.end() - 3));
    zq::UILayoutData data;
    data.readForms(path);
    EXPECT_TRUE(loggedError());
}

// --- the compiler's output

class BuiltLayoutTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        ASSERT_TRUE(data_.readForms("UI/uiform.bin"));
        ASSERT_TRUE(data_.readControls("UI/uicontrol.bin"));
        ASSERT_TRUE(errors_.empty()) << errors_.front();
    }
    void TearDown() override {
        eng::files::setSearchPaths({});
        ScratchTest::TearDown();
    }
    zq::UILayoutData data_;
};

TEST_F(BuiltLayoutTest, ControlTypesAreTheSchema) {
    const auto& types = data_.controlTypes();
    ASSERT_EQ(types.size(), zq::ui_schema::kControls.size());
    for (const auto& spec : zq::ui_schema::kControls) {
        const auto& type = types[std::size_t(spec.id)];
        EXPECT_EQ(type.name, spec.cls);
        ASSERT_EQ(int(type.kinds.size()), spec.count) << spec.cls;
        for (int i = 0; i < spec.count; ++i)
            EXPECT_EQ(type.kinds[std::size_t(i)], int(spec.values[i].kind)) << spec.cls << " " << spec.values[i].name;
    }
}

TEST_F(BuiltLayoutTest, EveryControlHasAllItsValues) {
    for (const char* form : {"cover", "quit", "zhuanchang"}) {
        const zq::UIControlDataMap* controls = data_.formControls(form);
        ASSERT_NE(controls, nullptr) << form;
        ASSERT_NE(data_.formTree(form), nullptr) << form;
        for (const auto& [name, control] : *controls) {
            ASSERT_GE(control.controlType, 0);
            EXPECT_EQ(control.values.size(), data_.controlTypes()[std::size_t(control.controlType)].kinds.size())
                << form << "/" << name;
            const zq::UIDataIndex* index = data_.findIndex(form, name);
            ASSERT_NE(index, nullptr) << form << "/" << name;
        }
    }
    // The quit button ends the game through code; staying closes the pop-up like its close button does.
    auto click = [&](const char* name) {
        const auto* button = data_.controlData("quit", name);
        return button ? data_.intValue(button->values[zq::ui_schema::UIButton::kClick]) : -2;
    };
    EXPECT_EQ(click("bt1"), -1);
    EXPECT_GE(click("bt2"), 0);
    EXPECT_EQ(click("bt2"), click("bt90"));
}

} // namespace
