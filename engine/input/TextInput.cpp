/*
 * Passes typed text, Backspace and Enter to the one attached client, and runs the platform hooks
 * only when input goes from no client to some client or back, so swapping fields runs neither.
 */
#include "engine/input/TextInput.h"

namespace eng {

TextInput& TextInput::getInstance() {
    static TextInput input;
    return input;
}

void TextInput::setPlatformHooks(std::function<void()> start, std::function<void()> stop) {
    start_ = std::move(start);
    stop_ = std::move(stop);
}

void TextInput::attach(TextInputClient* client) {
    if (client == client_)
        return;
    TextInputClient* previous = client_;
    const bool wasActive = previous != nullptr;
    // Set before the old client is told, so a detach it makes from that callback no longer matches
    // and does nothing.
    client_ = client;
    if (previous)
        previous->didDetachFromInput();
    if (!wasActive && client_ && start_)
        start_();
    if (!client_ && wasActive && stop_)
        stop_();
}

// Unlike stop(), this does not call didDetachFromInput. The pointer is not owned, so a client must
// detach before it is destroyed.
void TextInput::detach(TextInputClient* client) {
    if (!client || client != client_)
        return;
    client_ = nullptr;
    if (stop_)
        stop_();
}

void TextInput::stop() {
    TextInputClient* previous = client_;
    if (!previous)
        return;
    client_ = nullptr;
    previous->didDetachFromInput();
    if (stop_)
        stop_();
}

bool TextInput::commitText(std::string_view utf8) {
    if (!client_)
        return false;
    if (!utf8.empty())
        client_->insertText(utf8);
    return true;
}

bool TextInput::backspace() {
    if (!client_)
        return false;
    client_->deleteBackward();
    return true;
}

bool TextInput::enter() {
    if (!client_)
        return false;
    client_->insertReturn();
    return true;
}

} // namespace eng
