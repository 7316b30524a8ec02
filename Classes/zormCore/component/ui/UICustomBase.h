#pragma once
// The base of every game form and custom control.
//
// A game form is built by its registered creator from the layout's parameters:
//
//     class UIFormQuit : public zq::CreateSimpleT<UIFormQuit, zq::UICustomBase> {
//     public:
//         using CreateSimpleT::CreateSimpleT;   // takes the CustomControlCreateFuncParameters
//         bool init() override;                 // UICustomBase::init() builds the elements; then bind them
//     };
//
// For a whole form (control type -1) the element children are the form's top-level controls. For a custom control
// inside a form, the element holds the typed control, whose children are the element's subtree.
//
// Forms bind their elements through a few helpers that never crash on a layout out of step with the code: each
// names an element once (bind the names to constants), does nothing when it is not there, and answers whether it
// was. An element the layout lacks is listed as missing ("form/element"), so the console's `stats` shows it and
// whole-game tests fail on it:
//
//     constexpr auto kBuyButton = "bt4";
//     onTap(kBuyButton, [this] { buyRefill(); });
//     show(kVideoButton, videosLeft() > 0);
//     setText("tb1", "shop_title");                    // a language key, or a ready-made text
//     countdown("tb7", [] { return offerSecondsLeft(); });

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zq {

class UICustomBase : public CreateSimpleT<UICustomBase, UIBase> {
public:
    UICustomBase() = default;
    // Keeps the parameters for `init()`.
    explicit UICustomBase(const CustomControlCreateFuncParameters& parameters);

    // Builds the element's content when parameters were given at construction.
    bool init() override;
    // Names the element after its form and builds its content from the layout.
    bool initWith(CustomControlCreateFuncParameters&& parameters);

    int getControlType() const { return controlType_; }

    // --- binding helpers
    using SecondsLeft = std::function<int64_t()>;
    using CountdownFormat = std::function<std::string(int64_t)>;
    // The element of this form by name, of the wanted kind; null (and listed as missing) when it is not there.
    UIBase* element(const std::string& name);
    template <class T>
    T* element(const std::string& name) {
        return asKind<T>(element(name), name);
    }
    // A label's text: a language key (translated) or a ready-made text; a number.
    bool setText(const std::string& name, const std::string& text);
    bool setText(const std::string& name, int number);
    bool show(const std::string& name, bool visible = true);
    bool hide(const std::string& name) { return show(name, false); }
    // Runs `fn` on each click of the element (a button's release on it, or any element's touch end).
    bool onTap(const std::string& name, std::function<void()> fn);
    // Closes this form: a pop-up runs its out action (the layout's closing child removes it), a main form leaves its
    // layer. A second call while closing does nothing.
    void close();
    bool isClosing() const { return closing_; }
    // A label refreshed now and then every second with the seconds left, shown through `format` (formatCountdown by
    // default); at 0 it stops and `onZero` runs once. A second countdown on the same label replaces the first.
    bool countdown(const std::string& name, SecondsLeft secondsLeft, CountdownFormat format = {},
                   std::function<void()> onZero = {});
    void stopCountdown(const std::string& name);

private:
    template <class T>
    T* asKind(UIBase* found, const std::string& name) {
        T* typed = dynamic_cast<T*>(found);
        if (found && !typed)
            noteWrongKind(name);
        return typed;
    }
    void noteWrongKind(const std::string& name) const;

    bool closing_ = false;
    struct Pending {
        int controlType;
        std::string formName, elementName;
        const UIControlDataMap* controls;
        const BlockTreeData* tree;
    };
    std::optional<Pending> pending_;
    int controlType_ = -1;
};

} // namespace zq

namespace zq {

// "MM:SS" under an hour, "HH:MM:SS" from an hour on, "Nd HH:MM:SS" from a day on; negative counts as 0.
std::string formatCountdown(int64_t seconds);

} // namespace zq
