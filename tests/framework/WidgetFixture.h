#pragma once
// A small layout written in the test, with the real widgets registered: each test states just the elements it needs
// (name, parent, control type, rectangle on the 720x1280 design and the control values it cares about, by their
// schema names) and builds the form.

#include "FrameworkFixture.h"
#include "UITestSupport.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace qbtest {

using ControlValue = std::variant<int, double, std::string>;

// Tests fill this by position in braces, so the order of the members matters. The rectangle is
// measured from the top left corner, with y down.
struct FixtureElement {
    std::string name;
    std::string father; // empty: on the form
    int type = 0;       // control type, or -1 for a holder
    float x = 0, y = 0, w = 100, h = 100;
    std::map<std::string, ControlValue> values = {};
    bool hidden = false;
};

class WidgetFixture : public UIFixture {
protected:
    static constexpr const char* kForm = "w";

    void SetUp() override {
        UIFixture::SetUp();
        // The process id keeps test processes running side by side from overwriting each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() / ("qb-widgets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        UIFixture::TearDown();
    }

    using FormLayout = std::pair<std::string, std::vector<FixtureElement>>;
    // Loads the layout of form "w" and registers the real widgets for every control type.
    void load(const std::vector<FixtureElement>& elements) { loadForms({{kForm, elements}}); }
    // Loads several forms at once (pages, templates of other forms).
    void loadForms(const std::vector<FormLayout>& forms) {
        auto& ui = zq::UIManager::getInstance();
        // Drops the layouts that setScreen loaded, so that only the forms given here remain.
        ui.resetLayoutData();
        ui.initUIDataWithFile(write("f.bin", formsFile(forms)));
        ui.initUIControlDataWithFile(write("c.bin", controlsFile(forms)));
        zq::registerUIWidgets();
    }
    // Builds the form and puts it on the main-form layer.
    zq::UIBase* build(const std::vector<FixtureElement>& elements) {
        load(elements);
        zq::UIBase* form = zq::UIManager::getInstance().createFormByName(kForm, false);
        if (form)
            zq::UIManager::getInstance().getMainFormLayer()->addChild(form);
        // Runs even when no form was made; the caller gets the null and has to check it.
        tick();
        return form;
    }

    // High byte first: 520 becomes 02 08 and -1 becomes FF FF. Only the low 16 bits are kept.
    static Bytes i16(int v) { return {uint8_t((v >> 8) & 0xFF), uint8_t(v & 0xFF)}; }
    static Bytes i32(int64_t v) {
        auto u = uint32_t(v);
        return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
    }
    static Bytes str(const std::string& s) { return cat({i16(int(s.size())), text(s)}); }

private:
    std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a reader opens the path. Truncating keeps the tail of a longer earlier file out.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    static Bytes formsFile(const std::vector<FormLayout>& forms) {
        Bytes out = cat({i16(0), i16(0), i16(int(forms.size()))});
        for (const auto& [form, elements] : forms) {
            // The count is one higher than the list because the form has a record of its own,
            // written first.
            out = cat({out, i16(int(elements.size()) + 1), str(form)});
            auto record = [&](const std::string& name, const std::string& father, const FixtureElement& e) {
                std::vector<int> v(zq::kStoredLayoutValues, 0);
                v[2] = v[4] = v[5] = -1;
                v[7] = e.hidden ? 1 : 0;
                // Coordinates are stored as whole numbers, so a fraction is cut off: 10.7 becomes
                // 10.
                v[9] = int(e.x), v[10] = int(e.y), v[11] = int(e.w), v[12] = int(e.h);
                v[15] = v[16] = 100;
                out = cat({out, str(name), str(father)});
                for (int value : v)
                    out = cat({out, i16(value)});
            };
            record(form, "", FixtureElement{form, "", -1, 0, 0, 720, 1280});
            for (const auto& e : elements)
                record(e.name, e.father, e);
        }
        return out;
    }

    static Bytes controlsFile(const std::vector<FormLayout>& forms) {
        const auto& specs = zq::ui_schema::kControls;
        int types = 0;
        // The table is indexed by id, so its length is the highest id plus one, not the number of
        // specs. An id missing in between is written as "none" with no values.
        for (const auto& spec : specs)
            types = std::max(types, spec.id + 1);
        Bytes out = i16(types);
        for (int id = 0; id < types; ++id) {
            const zq::ui_schema::ControlSpec* spec = find(id);
            out = cat({out, str(spec ? spec->cls : "none"), i16(spec ? spec->count : 0)});
            for (int i = 0; spec && i < spec->count; ++i)
                out = cat({out, i16(int(spec->values[i].kind))});
        }
        out = cat({out, i16(int(forms.size()))});
        for (const auto& [form, elements] : forms) {
            out = cat({out, str(form), i16(int(elements.size()) + 1), str(form), i16(-1)});
            for (const auto& e : elements) {
                out = cat({out, str(e.name), i16(e.type)});
                // A holder has no control values, so its record ends after the type, without even
                // a count.
                if (e.type < 0)
                    continue;
                const zq::ui_schema::ControlSpec* spec = find(e.type);
                out = cat({out, i16(spec->count)});
                // Goes through the schema's values in their order, not the test's. A name the
                // schema does not have is therefore never looked up, and a misspelt one leaves the
                // default in place.
                for (int i = 0; i < spec->count; ++i)
                    out = cat({out, value(spec->values[i], e.values)});
            }
        }
        return out;
    }

    static const zq::ui_schema::ControlSpec* find(int id) {
        for (const auto& spec : zq::ui_schema::kControls)
            if (spec.id == id)
                return &spec;
        return nullptr;
    }

    // A value not given is -1 for an action (0 is a real one) and 0 or empty otherwise.
    static Bytes value(const zq::ui_schema::ValueSpec& spec, const std::map<std::string, ControlValue>& given) {
        using K = zq::ui_schema::ValueKind;
        static const std::vector<std::string> actions = {"enter", "out",   "press",  "release",
                                                         "click", "check", "uncheck"};
        auto it = given.find(spec.name);
        const bool isAction = std::find(actions.begin(), actions.end(), spec.name) != actions.end();
        auto number = [&]() -> double {
            if (it == given.end())
                return isAction ? -1 : 0;
            if (auto* i = std::get_if<int>(&it->second))
                return *i;
            if (auto* d = std::get_if<double>(&it->second))
                return *d;
            // Text given for a numeric value counts as 0.
            return 0;
        };
        switch (spec.kind) {
        case K::Text: {
            const auto* s = it == given.end() ? nullptr : std::get_if<std::string>(&it->second);
            return str(s ? *s : "");
        }
        case K::Int: return i32(int64_t(number()));
        case K::Short: return i16(int(number()));
        // A colour left out is stored with all bits set, unlike the other numbers.
        case K::Colour: return i32(it == given.end() ? int64_t(0xFFFFFFFF) : int64_t(uint32_t(number())));
        // Stored in hundredths: 10.0 is written as 1000 and 0.5 as 50.
        case K::Decimal: return i32(int64_t(number() * 100));
        }
        return {};
    }

    std::filesystem::path dir_;
};

} // namespace qbtest
