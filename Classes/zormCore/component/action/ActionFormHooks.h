#pragma once
// What editor actions ask of the UI: closing and opening forms, out actions, touch switches and element lookups.
//
// The action code stands below the UI manager, so the UI manager installs these functions when it starts. Until it
// has (and for any function it leaves empty) the actions that need it do nothing.
//
// "The form named like a node" is the form name that a UI element carries; `formNameOf` answers it, or null for a
// node that is not a UI element.

#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace zq {

struct ActionFormHooks {
    // Which main form is asked for by kind 58.
    enum class FormKind { Main = 0, PopUp = 1 };

    std::function<const std::string*(eng::Node*)> formNameOf;
    // Takes the form out of the manager's form map and out of its parent.
    std::function<void(const std::string&)> closeForm;
    std::function<void(const std::string&)> replaceMainForm;
    std::function<void(const std::string&)> popUpForm;
    std::function<void(const std::string&)> removePopUpForm;
    std::function<void()> removeTopPopUpForm;
    // Both do nothing when the pop-up is not open.
    std::function<void(const std::string&)> runPopUpOutAction;
    std::function<void()> runTopPopUpOutAction;
    // User touch on one UI element; the node is one that `formNameOf` recognised.
    std::function<void(eng::Node*, bool)> setElementTouchEnabled;
    // The pop-up of that name, else the main form of that name; nothing when neither is open.
    std::function<void(const std::string&, bool)> setFormTouchEnabled;
    // The element of that name within an open form of that kind; null when there is none.
    std::function<eng::Node*(FormKind, const std::string& form, const std::string& element)> findFormElement;
    // The element of that name below a UI element; null when there is none.
    std::function<eng::Node*(eng::Node* element, const std::string& name)> findElementChild;
};

} // namespace zq
