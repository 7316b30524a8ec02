#pragma once
// The sandbox host's question to the player: a plain sheet over the running scene saying that this is a test and
// charges nothing, with a confirm and a cancel button. It swallows every touch while it is up, so the game beneath
// cannot be played around it. It removes itself once answered.

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {
class LayerColor;
}

namespace desktop::host {

class ConfirmSheet : public eng::Node {
public:
    // Above any form the game can open.
    static constexpr int kZOrder = 1 << 20;
    static constexpr const char* kConfirmText = "Confirm";
    static constexpr const char* kCancelText = "Cancel";

    using Done = std::function<void(bool confirmed)>;
    static ConfirmSheet* create(const std::string& title, const std::string& body, Done done);
    bool init(const std::string& title, const std::string& body, Done done);

    // The buttons, for tests that tap them.
    eng::Node* confirmButton() const;
    eng::Node* cancelButton() const;
    const std::string& title() const { return title_; }
    const std::string& body() const { return body_; }

    // Answers as a tap on a button would.
    void answer(bool confirmed);

private:
    eng::LayerColor* makeButton(const std::string& text, const eng::Rgba& color, float width, float height);
    bool hits(const eng::Node* button, const eng::Vec2& world) const;

    std::string title_, body_;
    Done done_;
    eng::LayerColor* confirm_ = nullptr;
    eng::LayerColor* cancel_ = nullptr;
    bool answered_ = false;
};

} // namespace desktop::host
