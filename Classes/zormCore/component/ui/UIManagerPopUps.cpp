// The pop-up stack and the blurred background behind it.

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zq {

namespace {

constexpr float kLimitFadeSeconds = 1.0f;
constexpr float kBlurInSeconds = 0.3f;
constexpr float kBlurOutSeconds = 0.2f;
constexpr float kBlurRadius = 16.0f;
constexpr float kBlurSamples = 4.0f;
// Negative, so the picture stays behind the pop-ups that share its layer.
constexpr int kBlurZ = -1;

} // namespace

// Whether the stack is empty decides when the blur comes and goes, so dead entries must leave
// before that test. One left behind would make the next pop-up look like the second and open
// without blur.
void UIManager::pruneStack() {
    std::erase_if(popUps_, [](const eng::Weak<UIBase>& w) { return !w.get(); });
}

std::vector<UIBase*> UIManager::getPopUpForms() const {
    std::vector<UIBase*> out;
    for (const auto& w : popUps_) {
        if (UIBase* form = w.get())
            out.push_back(form);
    }
    return out;
}

// Among main forms only the current one of each layer counts, so a cached form that was switched
// away is not found.
UIBase* UIManager::findShownElement(const std::string& form, const std::string& element) const {
    UIBase* shown = getPopUpForm(form);
    if (!shown) {
        for (const auto& [layer, current] : currentForms_) {
            UIBase* main = current.get();
            if (main && main->getFormName() == form) {
                shown = main;
                break;
            }
        }
    }
    if (!shown || element.empty())
        return shown;
    return shown->getChildByName(element);
}

UIBase* UIManager::popUpFormByName(const std::string& name, bool blur) {
    eng::Node* layer = popUpLayer_.get();
    if (!layer)
        return nullptr;
    UIBase* form = createFormByName(name, true);
    if (!form)
        return nullptr;
    pruneStack();
    // Tested before the new form is pushed, so only the first pop-up of a stack brings up the
    // blur; a second one finds the stack filled and reuses what is there.
    if (blur && popUps_.empty())
        Tools::pushFunctionToPlimoThread([this] { showBlurEffect(true); });
    layer->addChild(form);
    popUps_.emplace_back(form);
    applyVisibleLimit();
    return form;
}

// Waiting for the next tick lets a form close itself from its own callback without being taken
// apart in the middle of it. The weak reference covers a form destroyed before then.
void UIManager::postRemoval(UIBase* form) {
    eng::Weak<UIBase> weak(form);
    Tools::pushFunctionToPlimoThread([weak] {
        if (UIBase* f = weak.get())
            f->removeFromParent();
    });
}

void UIManager::removePopUpForm() {
    pruneStack();
    if (!popUps_.empty()) {
        UIBase* top = popUps_.back().get();
        popUps_.pop_back();
        // With two pop-ups open, closing one keeps the blur for the other; closing the last one
        // fades it out.
        if (popUps_.empty())
            Tools::pushFunctionToPlimoThread([this] { showBlurEffect(false); });
        postRemoval(top);
    }
    // One form fewer may bring a hidden one back within the limit.
    applyVisibleLimit();
}

void UIManager::removePopUpFormByName(const std::string& name) {
    pruneStack();
    // Walks from the top, so when two pop-ups share a name the newer one closes.
    for (auto it = popUps_.rbegin(); it != popUps_.rend(); ++it) {
        UIBase* form = it->get();
        if (form->getFormName() != name)
            continue;
        // A reverse iterator's base points one element further on. In a stack A, B, C with it at
        // B, it.base() is C and std::next(it).base() is B, the one to erase. The loop must then
        // end, as the erase invalidates its iterators.
        popUps_.erase(std::next(it).base());
        if (popUps_.empty())
            Tools::pushFunctionToPlimoThread([this] { showBlurEffect(false); });
        postRemoval(form);
        break;
    }
    applyVisibleLimit();
}

void UIManager::removeAllPopUpForm() {
    // The blur stays: a form popped up next without asking for blur shows over it, and its closing fades it out.
    for (UIBase* form : getPopUpForms())
        postRemoval(form);
    popUps_.clear();
}

// Being const it cannot prune, so it steps over dead entries itself.
UIBase* UIManager::getPopUpForm(const std::string& name) const {
    for (auto it = popUps_.rbegin(); it != popUps_.rend(); ++it) {
        UIBase* form = it->get();
        if (form && form->getFormName() == name)
            return form;
    }
    return nullptr;
}

UIBase* UIManager::getTopPopUpForm() const {
    for (auto it = popUps_.rbegin(); it != popUps_.rend(); ++it) {
        if (UIBase* form = it->get())
            return form;
    }
    return nullptr;
}

void UIManager::applyVisibleLimit() {
    if (visibleLimit_ <= 0)
        return;
    std::vector<UIBase*> forms = getPopUpForms();
    // Five forms with a limit of 3 give 2, so indices 0 and 1, the oldest, are hidden. With fewer
    // forms than the limit the number is negative and none are. A limit of 0 or less switches the
    // feature off.
    const int hiddenBelow = static_cast<int>(forms.size()) - visibleLimit_;
    for (int i = 0; i < static_cast<int>(forms.size()); ++i) {
        UIBase* form = forms[static_cast<std::size_t>(i)];
        if (hiddenBelow > 0 && i < hiddenBelow) {
            if (form->isVisible()) {
                // Both fades carry one tag, so a new fade replaces a running one and two never
                // change the opacity together.
                form->stopActionByTag(kVisibleLimitActionTag);
                // Hide at the end makes isVisible false, which is how later passes know the form
                // is already hidden and may need bringing back.
                auto* fade = eng::Sequence::create(eng::FadeOut::create(kLimitFadeSeconds), eng::Hide::create());
                fade->setTag(kVisibleLimitActionTag);
                form->runAction(fade);
            }
        } else if (!form->isVisible()) {
            form->stopActionByTag(kVisibleLimitActionTag);
            form->setVisible(true);
            auto* fade = eng::FadeIn::create(kLimitFadeSeconds);
            fade->setTag(kVisibleLimitActionTag);
            form->runAction(fade);
        }
    }
}

void UIManager::takeScreenshot() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    const eng::Size size = eng::Director::getInstance().getWinSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (!screenshot_)
        screenshot_ = eng::RenderTexture::create(w, h);
    if (!scene || !screenshot_)
        return;
    // The shot is taken a tick after the pop-up arrived: leave the pop-ups out, so the blur shows what is behind.
    eng::Node* popUps = popUpLayer_.get();
    // The earlier state is remembered so that a layer hidden for another reason is not shown by
    // the restore below.
    const bool popUpsShown = popUps && popUps->isVisible();
    if (popUps)
        popUps->setVisible(false);
    // GL cannot read a texture while drawing into it, so the plain shot goes through a scratch texture.
    eng::Ptr<eng::RenderTexture> plain = eng::RenderTexture::create(w, h);
    if (plain && plain->beginWithClear(0, 0, 0, 1)) {
        plain->drawNode(scene);
        plain->end();
    }
    if (popUps)
        popUps->setVisible(popUpsShown);
    if (!plain)
        return;
    // Second pass: the plain shot is drawn through the blur shader into the kept texture. The blur
    // node's picture uses that same texture, so it shows the new shot without being rebuilt.
    auto* blurred = eng::Sprite::createWithTexture(plain->getTexture());
    auto* state = eng::ShaderState::create(eng::Shader::blur());
    state->setUniform("u_resolution", eng::Vec2(float(w), float(h)));
    state->setUniform("u_blurRadius", kBlurRadius);
    state->setUniform("u_sampleNum", kBlurSamples);
    blurred->setShaderState(state);
    blurred->setFlippedY(true); // upright rows in the kept texture, like any render texture's
    blurred->setAnchorPoint({0.5f, 0.5f});
    blurred->setPosition(size.width / 2, size.height / 2);
    if (screenshot_->beginWithClear(0, 0, 0, 1)) {
        screenshot_->drawNode(blurred);
        screenshot_->end();
    }
}

void UIManager::showBlurEffect(bool on) {
    eng::Node* blur = blurNode_.get();
    if (!on) {
        // A blur that was never shown, or has already faded out, needs no action.
        if (blur && blur->isVisible()) {
            blur->stopAllActions();
            blur->runAction(eng::Sequence::create(eng::FadeOut::create(kBlurOutSeconds), eng::Hide::create()));
        }
        return;
    }
    // A fade-out of the last pop-up's blur may still be running; it would hide the new one when it ends.
    if (blur)
        blur->stopAllActions();
    takeScreenshot();
    if (!screenshot_)
        return;
    if (!blur) {
        eng::Node* layer = popUpLayer_.get();
        if (!layer)
            return;
        blur = eng::Node::create();
        // The fades run on this container, and without cascading the picture inside would keep its
        // full opacity.
        blur->setCascadeOpacityEnabled(true);
        // The render texture's own sprite shows its rows upright.
        auto* picture = eng::Sprite::createWithTexture(screenshot_->getTexture());
        picture->setFlippedY(true);
        picture->setAnchorPoint({0.5f, 0.5f});
        const eng::Size win = eng::Director::getInstance().getWinSize();
        picture->setPosition(win.width / 2, win.height / 2);
        blur->addChild(picture);
        layer->addChild(blur, kBlurZ);
        blurNode_ = blur;
    }
    // An earlier fade-out may have finished and hidden the node, or been stopped halfway. Showing
    // it at opacity 0 gives every fade-in the same start.
    blur->setVisible(true);
    blur->setOpacity(0);
    blur->runAction(eng::FadeIn::create(kBlurInSeconds));
}

} // namespace zq
