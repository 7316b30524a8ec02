#pragma once
// Typed text on its way to the one field that is editing.
//
// A field attaches while it edits and detaches when it stops; attaching another field detaches the first. Whoever
// types feeds the bridge: the desktop window (committed text from its input method, Backspace, Enter) and the
// console's `type` command. The platform's hooks are told when input starts and stops, so that a window turns its
// text events, or a phone its keyboard, on only while a field wants them. Everything runs on the main thread.

#include <functional>
#include <string_view>

namespace eng {

class TextInputClient {
public:
    virtual ~TextInputClient() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    // The Enter (return) key.
    virtual void insertReturn() = 0;
    // Another field took over, or input was stopped from outside.
    virtual void didDetachFromInput() {}
};

class TextInput {
public:
    static TextInput& getInstance();

    // The platform's start and stop; either may be empty.
    void setPlatformHooks(std::function<void()> start, std::function<void()> stop);

    void attach(TextInputClient* client);
    // Does nothing unless `client` is the attached one.
    void detach(TextInputClient* client);
    // Detaches whatever is attached, telling it.
    void stop();
    TextInputClient* getClient() const { return client_; }
    bool isActive() const { return client_ != nullptr; }

    // Feeding. Each returns false when no field is attached (the text goes nowhere).
    bool commitText(std::string_view utf8);
    bool backspace();
    bool enter();

private:
    TextInput() = default;
    TextInputClient* client_ = nullptr;
    std::function<void()> start_, stop_;
};

} // namespace eng
