#pragma once
// A one-line text field: a box that a tap opens for typing, its text (or, while empty, a placeholder), a maximum
// length, an input mode that filters what may be typed, a password flag that hides the letters, and a delegate told
// when editing begins, the text changes, Return is pressed and editing ends.
//
// Typing arrives through TextInput while the box is editing. Tapping the box starts editing; a touch elsewhere, or
// Return, ends it. Text set by code tells the delegate nothing. The maximum length counts code points, not bytes.
// Without a background node of its own the box draws a plain framed well.

#include "engine/core/Ref.h"
#include "engine/input/TextInput.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class EditBox;
class EventListenerTouchOneByOne;
class LayerColor;

// The numbers are the ones layouts store.
enum class EditBoxInputMode {
    Any = 0,
    EmailAddress = 1,
    Numeric = 2,
    PhoneNumber = 3,
    Url = 4,
    Decimal = 5,
    SingleLine = 6,
};
enum class EditBoxInputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAllCharacters = 4,
    LowercaseAllCharacters = 5,
};
enum class EditBoxReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4, Next = 5 };

class EditBoxDelegate {
public:
    enum class EndAction { Unknown, Return };
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    // Return was pressed; editing has already ended.
    virtual void editBoxReturn(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxEditingDidEndWithAction(EditBox* box, EndAction action) {}
};

class EditBox : public Node, private TextInputClient {
public:
    static constexpr float kDefaultFontSize = 28;

    // `background` (optional) is shown centred behind the text, sized by its creator.
    static EditBox* create(const Size& size, Node* background = nullptr);
    bool init(const Size& size, Node* background);
    ~EditBox() override;

    // Cut to the maximum length; tells the delegate nothing.
    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    void setPlaceholder(const std::string& utf8);
    const std::string& getPlaceholder() const { return placeholder_; }

    void setFontName(const std::string& systemFontName);
    void setFontSize(float size);
    void setFontColor(const Rgba& color);
    void setPlaceholderFontName(const std::string& systemFontName);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const Rgba& color);

    // 0 or less: no limit.
    void setMaxLength(int codePoints);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(EditBoxReturnType type) { returnType_ = type; }
    EditBoxReturnType getReturnType() const { return returnType_; }

    // Not owned: the delegate must outlive the box or be cleared first.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setBackground(Node* background);
    Node* getBackground() const { return background_; }
    // A disabled box ignores taps (editing under way goes on until it ends).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }

    // The label showing the text (or its bullets), and the placeholder's.
    Label* getTextLabel() const { return textLabel_; }
    Label* getPlaceholderLabel() const { return placeholderLabel_; }

    void onEnter() override;
    void onExit() override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void insertReturn() override;
    void didDetachFromInput() override;

    void endEditing(EditBoxDelegate::EndAction action);
    // What may be typed of `utf8` now, after the mode's filter, the flag's case and the length limit.
    std::string acceptable(std::string_view utf8) const;
    void textChangedByUser();
    void refresh();
    bool hit(const Vec2& world) const;

    std::string text_, placeholder_;
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsSentence;
    EditBoxReturnType returnType_ = EditBoxReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    bool enabled_ = true;

    Ptr<Node> background_;
    Ptr<Label> textLabel_, placeholderLabel_;
    Ptr<LayerColor> caret_;
    Ptr<EventListenerTouchOneByOne> listener_;
};

} // namespace eng
