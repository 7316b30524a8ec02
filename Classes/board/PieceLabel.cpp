/*
 * Builds a number label, trying the fonts in list order, and hangs it on the look's slot or on the
 * piece itself.
 */
#include "Classes/board/PieceLabel.h"

#include "Classes/board/BoxSprite.h"

#include "engine/io/FileUtils.h"

namespace piecelabel {

namespace {

eng::Label* make(const std::vector<std::string>& fonts, const std::string& text) {
    for (const std::string& font : fonts)
        if (eng::files::isFileExist(font))
            if (eng::Label* label = eng::Label::createWithBMFont(font, text))
                return label;
    return eng::Label::createWithSystemFont(text, "", kSystemFontSize);
}

} // namespace

eng::Label* attach(BoxSprite& piece, const std::vector<std::string>& fonts, int value, bool inSlot) {
    eng::Label* label = make(fonts, std::to_string(value));
    if (!label)
        return nullptr;
    if (eng::Node* slot = inSlot ? piece.getSlotNode() : nullptr) {
        slot->addChild(label);
        return label;
    }
    // The anchor is the label's bottom-right corner, so longer numbers grow leftwards: on a piece
    // 80 wide, a label 30 wide spans 50 to 80.
    label->setAnchorPoint({1.0f, 0.0f});
    label->setPosition({piece.getContentSize().width, 0.0f});
    piece.addChild(label, 1);
    return label;
}

} // namespace piecelabel
