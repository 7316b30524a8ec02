/*
 * Turns the layout tables into live forms and keeps track of the main form shown on each layer
 * index. A form name leads to its tree and control data, then a pre-created element, a custom
 * creator or the creator of the control type supplies each element from the root downwards.
 * initUISystem must have put the layers into a scene before runWithFormByName shows anything.
 * Layers and main forms are held weakly, so one destroyed with its scene reads back as null.
 * Lookups that find nothing answer with a shared empty value, zero, null or the caller's fallback.
 */
#include "Classes/zormCore/component/ui/UIManager.h"

#include "Classes/zormCore/component/action/PlimoActionCreater.h"
#include "Classes/zormCore/component/ui/UIActionFormHooks.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"

// Editor actions that open, close or look into forms ask the UI manager through hooks, installed when it starts.

namespace zq {

namespace {

// Some lookups return references, so a miss needs an object that outlives the call. Returning a
// fresh temporary there would leave the caller with a dangling reference.
const UIDataIndex kNoIndex;
const UISourceControlData kNoControlData;
const std::string kNoName;

} // namespace

UIManager::UIManager() {
    alive_ = true;
    PlimoActionCreater::getInstance().setFormHooks(makeUIActionFormHooks<ActionFormHooks>());
}

UIManager::~UIManager() {
    alive_ = false;
}

// --- tables

void UIManager::initUIDataWithFile(const std::string& path) {
    data_.readForms(path);
}

void UIManager::initUIControlDataWithFile(const std::string& path) {
    data_.readControls(path);
}

int UIManager::getBlockDataByType(int formIndex, int elementIndex, FormDataType type) const {
    return data_.blockValue(formIndex, elementIndex, type);
}

// Resolves the names to the pair of table indices first. An unknown element gives 0, which a
// caller cannot tell from a stored 0.
int UIManager::getBlockDataByType(const std::string& form, const std::string& element, FormDataType type) const {
    const UIDataIndex* index = data_.findIndex(form, element);
    return index ? data_.blockValue(index->formIndex, index->elementIndex, type) : 0;
}

// Ends the recursion of the variadic overload in the header. A call with X, x, Y, y reads X there,
// then lands here for Y because no further pairs are left.
void UIManager::getBlockDataByType(const std::string& form, const std::string& element, FormDataType type,
                                   int& out) const {
    out = getBlockDataByType(form, element, type);
}

eng::Rect UIManager::getBlockRect(const std::string& form, const std::string& element) const {
    const UIDataIndex* index = data_.findIndex(form, element);
    if (!index)
        return {};
    // The names are looked up once and the index pair then serves all four reads. Table values are
    // whole numbers and become floats here.
    auto v = [&](FormDataType t) { return float(data_.blockValue(index->formIndex, index->elementIndex, t)); };
    return {v(FormDataType::X), v(FormDataType::Y), v(FormDataType::Width), v(FormDataType::Height)};
}

const std::string& UIManager::getBlockFatherName(const std::string& form, const std::string& element) const {
    const UIDataIndex* index = data_.findIndex(form, element);
    return index ? index->fatherName : kNoName;
}

const UIDataIndex& UIManager::getUIDataIndexByName(const std::string& form, const std::string& element) const {
    const UIDataIndex* index = data_.findIndex(form, element);
    return index ? *index : kNoIndex;
}

const BlockTreeData* UIManager::getBlockTreeDataByName(const std::string& form, const std::string& element) const {
    const BlockTreeData* root = data_.formTree(form);
    // The tree search below compares only children, never the node it starts from, so the form's
    // own name has to be matched here. An unknown form leaves root null, and the search answers
    // null for that.
    if (root && element == root->elementName)
        return root;
    return getBlockTreeDataByName(root, element);
}

const BlockTreeData* UIManager::getBlockTreeDataByName(const BlockTreeData* tree, const std::string& element) {
    if (!tree)
        return nullptr;
    // Own children first, then each child's subtree in name order; kept off the call stack, as a file could nest
    // elements very deep.
    std::vector<const BlockTreeData*> pending{tree};
    while (!pending.empty()) {
        const BlockTreeData* node = pending.back();
        pending.pop_back();
        auto hit = node->children.find(element);
        if (hit != node->children.end())
            return hit->second;
        // Pushed in reverse because the stack pops the last entry first. With children a and b, b
        // goes in before a, so the whole subtree of a is searched before b's.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->second);
    }
    return nullptr;
}

const UISourceControlData& UIManager::getUISourceControlData(const std::string& form,
                                                             const std::string& control) const {
    const UISourceControlData* data = data_.controlData(form, control);
    return data ? *data : kNoControlData;
}

namespace {

// These three kinds are all read through intValue, so getControlInt accepts any of them.
bool isIntKind(int kind) {
    return kind == int(UIValueKind::Int32) || kind == int(UIValueKind::Int16) || kind == int(UIValueKind::Short);
}

// The pool index at a position of the wanted kind, or -1 (logged when the kind is wrong).
int poolIndex(const UILayoutData& data, const UISourceControlData& control, int position, bool (*wanted)(int)) {
    // A position past the end is an ordinary case, not an error: with three values, position 3
    // quietly gives -1 and the caller uses its fallback. Only a kind mismatch is logged.
    if (position < 0 || position >= static_cast<int>(control.values.size()))
        return -1;
    int kind = data.valueKind(control.controlType, position);
    if (!wanted(kind)) {
        eng::log::error("UI control type {} reads value {} as the wrong kind ({})", control.controlType, position,
                        kind);
        return -1;
    }
    // The control stores an index into the pool of the value's kind, not the value itself. That is
    // why the kind is checked first: the same index in another pool would fetch an unrelated
    // value. A negative stored index also ends in the fallback.
    return control.values[static_cast<std::size_t>(position)];
}

} // namespace

int UIManager::getControlInt(const UISourceControlData& data, int position, int fallback) const {
    int index = poolIndex(data_, data, position, isIntKind);
    return index < 0 ? fallback : data_.intValue(index);
}

unsigned int UIManager::getControlColour(const UISourceControlData& data, int position, unsigned int fallback) const {
    // The lambda must stay without captures, since poolIndex takes a plain function pointer.
    int index = poolIndex(data_, data, position, [](int k) { return k == int(UIValueKind::UInt32); });
    return index < 0 ? fallback : data_.uintValue(index);
}

float UIManager::getControlFloat(const UISourceControlData& data, int position, float fallback) const {
    int index = poolIndex(data_, data, position, [](int k) { return k == int(UIValueKind::Decimal); });
    return index < 0 ? fallback : data_.floatValue(index);
}

// Returns a copy, so a fallback passed as a temporary, such as the default argument, does not
// dangle in the caller.
std::string UIManager::getControlString(const UISourceControlData& data, int position,
                                        const std::string& fallback) const {
    int index = poolIndex(data_, data, position, [](int k) { return k == int(UIValueKind::Text); });
    return index < 0 ? fallback : data_.stringValue(index);
}

// --- creators

void UIManager::registerUIControlCreateFunc(int id, ControlCreator creator) {
    creators_[id] = std::move(creator);
}

// An empty creator removes the registration. Using the form's own name as the element registers a
// creator for the whole form: createFormByName looks for "Shop" inside the entries of "Shop".
void UIManager::registUICustomControlCreateFunc(const std::string& form, const std::string& element,
                                                CustomCreator creator) {
    if (creator)
        customCreators_[form][element] = std::move(creator);
    else if (auto it = customCreators_.find(form); it != customCreators_.end())
        it->second.erase(element);
}

// --- the scene's layers

void UIManager::initUISystem(eng::Node* scene) {
    // Runs before the null check, so passing no scene still drops every pointer to the old layers.
    clear();
    // The tutorial's layer went with the old scene.
    TeachManager::getInstance().clear();
    if (!scene)
        return;
    auto* root = eng::Node::create();
    scene->addChild(root, kRootZ);
    auto* main = eng::Node::create();
    auto* popUps = eng::Node::create();
    auto* tutorial = eng::Node::create();
    auto* overMain = eng::Node::create();
    // The z values set the stacking, not the order of these calls: the over-main layer is added
    // last, yet at 101 it lies above the main forms and below the pop-ups at 102.
    root->addChild(main, kMainFormLayerZ);
    root->addChild(popUps, kPopUpLayerZ);
    root->addChild(tutorial, kTutorialLayerZ);
    root->addChild(overMain, kOverMainFormLayerZ);
    root_ = root;
    mainLayer_ = main;
    popUpLayer_ = popUps;
    tutorialLayer_ = tutorial;
    overMainLayer_ = overMain;
    mainForms_.clear();
    popUps_.clear();
    // Hooks run once the new layers are stored, so they can already reach them through the
    // getters.
    for (const auto& hook : sceneResetHooks_)
        hook();
    // takeScreenshot reuses a texture that exists, so letting it go here makes the next blur
    // create one at the window size of that moment.
    if (screenshot_) {
        blurNode_ = nullptr;
        screenshot_.reset();
    }
}

// Forgets what belongs to one scene but removes no node, as the scene owns them. Creators,
// pre-created elements, skip lists, refreshes registered by name and the kept screenshot all
// survive.
void UIManager::clear() {
    root_ = mainLayer_ = overMainLayer_ = popUpLayer_ = tutorialLayer_ = nullptr;
    mainForms_.clear();
    currentForms_.clear();
    popUps_.clear();
    blurNode_ = nullptr;
    special_.clear();
    perElement_.clear();
}

void UIManager::forgetScene() {
    clear();
    screenshot_.reset();
    pendingAll_ = false;
    pendingNames_.clear();
}

// --- building

UIBase* UIManager::createFormByName(const std::string& name, bool runEnter) {
    const BlockTreeData* tree = data_.formTree(name);
    const UIControlDataMap* controls = data_.formControls(name);
    if (!tree || !controls)
        return nullptr;
    const std::string& formName = tree->elementName; // lives as long as the tables
    // A pre-created form wins over a custom creator, and that wins over building from the tree.
    // Only the last path creates the children here; a custom creator gets the tree and control
    // data to build its own.
    UIBase* form = getPreCreateUI(formName, formName);
    if (!form) {
        auto custom = customCreators_.find(formName);
        if (custom != customCreators_.end() && custom->second.count(formName)) {
            form = custom->second.at(formName)({-1, formName, formName, *controls, *tree});
        } else {
            form = UIBase::create();
            form->setUIElementName(formName, formName);
            createElementByBlockTreeData(*tree, form, *controls);
        }
    }
    if (!form)
        return nullptr;
    // The form hears that it is ready only after its whole tree exists. Both calls are made even
    // when runEnter is false, so a caller can start the enter action later on a prepared form.
    form->onFormReady();
    form->beforeRunEnterAction();
    if (runEnter)
        form->runEnterAction();
    return form;
}

UIBase* UIManager::createUIControlBySourceControlType(int id, const std::string& form, const std::string& element,
                                                      const UISourceControlData& data) {
    auto it = creators_.find(id);
    if (it != creators_.end())
        return it->second(form, element, data);
    // An id without a creator still yields a plain named element. The builders in this class test
    // hasUIControlCreateFunc first, so they leave such controls out instead of getting this one.
    UIBase* plain = UIBase::create();
    plain->setUIElementName(form, element);
    return plain;
}

// Builds the children of one node, recursing for standard controls. The form name is read from the
// parent, so its names must be set before this call; the custom creators and pre-created elements
// are looked up under it.
void UIManager::createElementByBlockTreeData(const BlockTreeData& tree, UIBase* parent,
                                             const UIControlDataMap& controls) {
    if (!parent)
        return;
    const std::string& formName = parent->getFormName();
    auto custom = customCreators_.find(formName);
    for (const auto& [name, child] : tree.children) {
        auto data = controls.find(name);
        // A tree node without control data is skipped together with everything beneath it.
        if (data == controls.end())
            continue;
        // The ready element is added as it stands, and its layout children are not built.
        if (UIBase* ready = getPreCreateUI(formName, name)) {
            parent->addElement(ready);
            continue;
        }
        if (custom != customCreators_.end()) {
            auto creator = custom->second.find(name);
            if (creator != custom->second.end()) {
                if (UIBase* made = creator->second({data->second.controlType, formName, name, controls, *child}))
                    parent->addElement(made);
                // Also reached when the custom creator returns null: the element is then left out,
                // with no second try through the standard creator.
                continue;
            }
        }
        if (!hasUIControlCreateFunc(data->second.controlType))
            continue;
        if (UIBase* control =
                createUIControlBySourceControlType(data->second.controlType, formName, name, data->second)) {
            // The control joins its parent before its own children are made, so while they are
            // being built it already has its place in the tree.
            parent->addElement(control);
            createElementByBlockTreeData(*child, control, controls);
        }
    }
    // Fires from the leaves upwards, since each recursion finishes first. For a form holding a
    // panel with a button, the button is told first, then the panel, then the form. A node without
    // children is told too.
    parent->onChildCreateComplete();
}

// Does not look for a pre-created version of the element itself, though its descendants may still
// be pre-created. The result has no parent yet, so the caller has to add it. The last parameter
// has no effect.
UIBase* UIManager::createUIControlByName(const std::string& form, const std::string& element, bool) {
    const UIControlDataMap* controls = data_.formControls(form);
    const BlockTreeData* node = getBlockTreeDataByName(form, element);
    if (!controls || !node)
        return nullptr;
    auto data = controls->find(element);
    if (data == controls->end())
        return nullptr;
    // The form's tree cannot be null here, because the node found above came out of it. The
    // table's own strings are passed on, as creators receive the names by reference.
    const std::string& formName = data_.formTree(form)->elementName;
    const std::string& elementName = node->elementName;
    UIBase* control = nullptr;
    auto custom = customCreators_.find(formName);
    if (custom != customCreators_.end() && custom->second.count(elementName)) {
        control = custom->second.at(elementName)({data->second.controlType, formName, elementName, *controls, *node});
    } else if (hasUIControlCreateFunc(data->second.controlType)) {
        control = createUIControlBySourceControlType(data->second.controlType, formName, elementName, data->second);
        if (control)
            createElementByBlockTreeData(*node, control, *controls);
    }
    if (control)
        control->onFormReady();
    return control;
}

// Holds a strong reference until it is replaced or clearAllPreCreateUI runs. Using the element
// does not take it out, so later builds are handed the same object.
void UIManager::preCreateUI(const std::string& form, const std::string& element, UIBase* ui) {
    preCreated_[form][element] = ui;
}

UIBase* UIManager::getPreCreateUI(const std::string& form, const std::string& element) const {
    auto f = preCreated_.find(form);
    if (f == preCreated_.end())
        return nullptr;
    auto e = f->second.find(element);
    return e == f->second.end() ? nullptr : e->second.get();
}

bool UIManager::isPreCreateUIExist(const std::string& form, const std::string& element) const {
    return getPreCreateUI(form, element) != nullptr;
}

// --- main forms

void UIManager::runWithFormByName(const std::string& name, MainFormLayerIndex layer) {
    eng::Node* mainLayer = mainLayer_.get();
    if (!mainLayer)
        return;
    auto cached = mainForms_.find(layer);
    if (cached != mainForms_.end()) {
        auto hit = cached->second.find(name);
        // The cache is weak, so an entry may outlive its form. In that case the form is built
        // again below and the entry is overwritten.
        if (hit != cached->second.end() && hit->second.get()) {
            UIBase* form = hit->second.get();
            UIBase* current = currentForms_[layer].get();
            // Asking for the form already shown replays its enter action without running its out
            // action first.
            if (current != form) {
                if (current)
                    current->runOutAction();
                currentForms_[layer] = form;
            }
            form->runEnterAction();
            return;
        }
    }
    // Built before the current form is sent out, so a name that yields no form leaves the screen
    // as it was.
    UIBase* form = createFormByName(name, true);
    if (!form)
        return;
    mainForms_[layer][form->getFormName()] = form;
    if (UIBase* current = currentForms_[layer].get())
        current->runOutAction();
    currentForms_[layer] = form;
    // The layer index doubles as the z order, so a form on layer 2 lies above one on layer 1.
    mainLayer->addChild(form, layer);
}

// Searches cached forms, not just the current ones. Layer -1 means all layers, taken in rising
// order: a name cached on 0 and 3 gives the one on 0.
UIBase* UIManager::getFormByName(const std::string& name, MainFormLayerIndex layer) const {
    for (const auto& [index, forms] : mainForms_) {
        if (layer != -1 && index != layer)
            continue;
        auto hit = forms.find(name);
        if (hit != forms.end() && hit->second.get())
            return hit->second.get();
    }
    return nullptr;
}

// Only the cache entry goes; the form stays in the scene and may still be the current one. The
// next runWithFormByName for it builds a new instance.
void UIManager::removeExistFormFromMapByName(const std::string& name, MainFormLayerIndex layer) {
    for (auto& [index, forms] : mainForms_) {
        if (layer == -1 || index == layer)
            forms.erase(name);
    }
}

UIBase* UIManager::getCurrentMainForm(MainFormLayerIndex layer) const {
    auto it = currentForms_.find(layer);
    return it == currentForms_.end() ? nullptr : it->second.get();
}

// --- skip lists and settings

void UIManager::registerSkipEnterActionElement(const std::string& form, const std::string& element) {
    skipEnter_[form].insert(element);
}

void UIManager::unRegisterSkipEnterActionElement(const std::string& form, const std::string& element) {
    auto it = skipEnter_.find(form);
    if (it != skipEnter_.end())
        it->second.erase(element);
}

bool UIManager::isElementSkipEnterAction(const std::string& form, const std::string& element) const {
    auto it = skipEnter_.find(form);
    return it != skipEnter_.end() && it->second.count(element) != 0;
}

bool UIManager::isElementSkipOutAction(const std::string& form, const std::string& element) const {
    auto it = skipOut_.find(form);
    return it != skipOut_.end() && it->second.count(element) != 0;
}

void UIManager::setNotchQuery(std::function<bool()> query) {
    notchQuery_ = std::move(query);
    // Drops the kept answer, so the next hasNotch asks the new query.
    notch_ = -1;
}

bool UIManager::hasNotch() {
    // With no query set the answer is no, and that too is kept until setNotchQuery is called.
    if (notch_ < 0)
        notch_ = notchQuery_ && notchQuery_() ? 1 : 0;
    return notch_ == 1;
}

} // namespace zq
