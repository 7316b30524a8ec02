/*
 * Registers the game's console commands and supplies the element locator for the engine's tap. The
 * commands that only look (board, forms, tree) build JSON with a rapidjson writer; the others act
 * on the game's managers and answer "done" once the call is made, without waiting for what it
 * shows. Where an argument needs checking, a bad one is answered with an error. The tree and the
 * locator share shownOnScreen and frameRect, so a rectangle printed by one has its centre where
 * the other taps.
 */
#include "platform/desktop/GameCommands.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/OpenByName.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/board/Board.h"
#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/ItemNode.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/features/notices/UIFormStandbyEnterItem.h"
#include "Classes/features/notices/UIFormUpNotice.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/console/Console.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace desktop {

namespace {

// A score that counts as played, and a spread of one to three stars that looks like a real player's.
constexpr int kPlayedScore = 1000;

// Rewrites the record of the whole map: levels below `level` become played, while that level and
// those above it lose their stars and score. The caller has checked that `level` lies between 1
// and the level count.
void setProgress(int level) {
    auto& levels = LevelManager::getInstance();
    for (int id = 1; id <= levels.levelCount(); ++id) {
        const bool played = id < level;
        // The stars depend on the id alone, so repeated runs give the same map. Levels 1 to 5 get
        // 2, 3, 2, 3 and 1; for level 4 that is 1 + (28 + 1) % 3 = 3. The id / 3 term shifts the
        // pattern after every third level, which would otherwise repeat 2, 3, 1.
        levels.setLevelStarCount(id, played ? 1 + (id * 7 + id / 3) % 3 : 0);
        levels.setLevelScore(id, played ? kPlayedScore : 0);
    }
    levels.setCurrentLevel(level);
    // The level a game scene entered next plays, as if chosen on the map.
    levels.setSelectedLevel(level);
    // Saved last, when the stars, the scores and both level numbers agree.
    levels.save();
}

} // namespace

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The main-form layers a scene may use.
constexpr int kMainLayers = 4;

// A hidden ancestor hides all below it, so the walk goes up to the root. Only the visible flags
// count: an element that is covered or lies outside the screen still passes.
bool shownOnScreen(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// The element's touch rectangle in frame pixels from the top left.
eng::Rect frameRect(zq::UIBase* element) {
    // World y grows upwards and frame y downwards, so the top edge comes from the world's top
    // right corner. If the corners land on (100, 500) and (300, 440), the result is x 100, y 440,
    // width 200, height 60.
    auto& view = eng::Director::getInstance().getView();
    eng::Rect world = element->getTouchRectInWorldTransform();
    eng::Vec2 bottomLeft = view.designToFrame(world.origin);
    eng::Vec2 topRight = view.designToFrame({world.origin.x + world.size.width, world.origin.y + world.size.height});
    return {bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y};
}

// The kind comes from the layout data, looked up by form and element name, and not from the
// element's C++ class.
bool isButton(const zq::UIBase* element) {
    auto& ui = zq::UIManager::getInstance();
    const auto& data = ui.getUISourceControlData(element->getFormName(), element->getElementName());
    return data.controlType == zq::ui_schema::UIButton::kType;
}

// The text a label shows.
std::string elementText(zq::UIBase* element) {
    // An element that is not a label gives an empty string, so the "text" key is present for every
    // element.
    auto* label = dynamic_cast<zq::UILabelBase*>(element);
    return label ? label->getString() : std::string();
}

// Declared ahead because writeElement and writeElements call each other to walk the tree.
void writeElements(Writer& out, zq::UIBase* parent, bool clones);

// Closes the element's object before it writes the children, so they follow as further entries of
// the array the caller has opened. The result is a flat list with a parent ahead of its children,
// not a nested one.
void writeElement(Writer& out, zq::UIBase* element, bool clones) {
    eng::Rect rect = frameRect(element);
    out.StartObject();
    out.Key("name");
    out.String(element->getElementName().c_str());
    out.Key("rect");
    out.StartArray();
    // Position and size are rounded separately, each to the nearest pixel: x 10.4 with width 20.4
    // is written as 10 and 20, although the right edge lies at 30.8.
    for (float value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
        out.Int(static_cast<int>(std::lround(value)));
    out.EndArray();
    out.Key("visible");
    // Hidden elements are written as well, with false here.
    out.Bool(shownOnScreen(element));
    out.Key("button");
    out.Bool(isButton(element));
    out.Key("text");
    out.String(elementText(element).c_str());
    out.EndObject();
    writeElements(out, element, clones);
}

// Elements cloned from other layouts hang under plain nodes (a tab's page, a list's cells) rather than in their
// parent's element list; they follow the listed ones.
void writeClones(Writer& out, eng::Node* node, const std::vector<zq::UIBase*>& listed) {
    // Goes down through plain nodes and stops at the first element on each branch, whose own
    // subtree writeElement then takes over. Listed elements are passed over because writeElements
    // has written them already. With A listed and a clone B under a plain node, the output is A,
    // then B, each once.
    for (eng::Node* child : node->getChildren()) {
        auto* element = dynamic_cast<zq::UIBase*>(child);
        if (!element)
            writeClones(out, child, listed);
        else if (std::find(listed.begin(), listed.end(), element) == listed.end())
            writeElement(out, element, true);
    }
}

void writeElements(Writer& out, zq::UIBase* parent, bool clones) {
    const std::vector<zq::UIBase*> listed = parent->getElementChildren();
    for (zq::UIBase* element : listed)
        writeElement(out, element, clones);
    // The clones come after the whole listed part, and the same copy of the list decides which
    // elements were already written.
    if (clones)
        writeClones(out, parent, listed);
}

// Gathers the game state, the forms and the tutorial flag into one object, read from the managers
// at the moment of the call.
std::string formsJson() {
    auto& ui = zq::UIManager::getInstance();
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("state");
    out.Int(zq::GameStateManager::getInstance().lastState());
    out.Key("main");
    out.StartArray();
    for (int layer = 0; layer < kMainLayers; ++layer) {
        // A form that has no parent is not in the scene and is left out. The array can therefore
        // be shorter than the number of layers, and a position in it does not tell the layer.
        if (auto* form = ui.getCurrentMainForm(layer); form && form->getParent())
            out.String(form->getFormName().c_str());
    }
    out.EndArray();
    out.Key("popups");
    out.StartArray();
    for (auto* form : ui.getPopUpForms())
        out.String(form->getFormName().c_str());
    out.EndArray();
    out.Key("tutorial");
    auto* tutorial = ui.getTutorialLayer();
    // A tutorial layer without children counts as no tutorial.
    out.Bool(tutorial && tutorial->getChildrenCount() > 0);
    out.EndObject();
    return buffer.GetString();
}

// The battle type that a state's levels come from.
void setBattleTypeOf(int state) {
    using zq::GameState;
    // The battle type is static and outlives a scene change. A state without a case here, such as
    // the loading one, keeps the type set before.
    switch (static_cast<GameState>(state)) {
    case GameState::Game: LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Main); break;
    case GameState::Event: LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::WeekEvent); break;
    case GameState::DailyEvent: LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Daily); break;
    default: break;
    }
}

} // namespace

// The returned function checks the form, then the element, then its visibility, so the error names
// the first of them that fails. It answers with the centre of the element's frame rectangle.
eng::EngineCommands::ElementLocator gameElementLocator() {
    return [](const std::string& path, std::string& error) -> std::optional<eng::Vec2> {
        // Splits at the first slash and wants text on both sides: "/bt1" and "map/" are refused,
        // while "map/a/b" asks for element "a/b" of form "map".
        auto slash = path.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
            error = "tap needs FORM/ELEMENT";
            return std::nullopt;
        }
        std::string form = path.substr(0, slash), name = path.substr(slash + 1);
        auto& ui = zq::UIManager::getInstance();
        if (!ui.findShownElement(form)) {
            error = "no form " + form + " on screen";
            return std::nullopt;
        }
        zq::UIBase* element = ui.findShownElement(form, name);
        if (!element) {
            error = "no element " + name + " in " + form;
            return std::nullopt;
        }
        // The lookup alone is not enough: an ancestor may be hidden, and a tap would then land
        // where the element is not drawn.
        if (!shownOnScreen(element)) {
            error = form + "/" + name + " is hidden";
            return std::nullopt;
        }
        eng::Rect rect = frameRect(element);
        return eng::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    };
}

namespace {

// The running level's board as the console shows it: rows from the bottom, the legal swaps (the upward one before
// the rightward, row by row from the bottom left), and the centre of cell 0,0 with the cell's size in frame pixels.
std::string boardJson() {
    // The play layer may be absent or hold no level; both cases give a bare JSON null in place of
    // an object.
    GamePlayLayer* layer = GamePlayLayer::_instance;
    PlayLevel* level = layer ? layer->level() : nullptr;
    if (!level)
        return "null";
    LevelController& c = level->controller();
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("level");
    out.Int(c.getLevel().levelId);
    out.Key("ready");
    out.Bool(level->ready());
    out.Key("moves");
    out.Int(c.moves);
    out.Key("score");
    out.Int(c.score);
    out.Key("rows");
    out.StartArray();
    for (int row = 0; row < Board::kSize; ++row) {
        out.StartArray();
        // A negative kind is written as 0, so readers of the rows meet no negative numbers.
        for (int column = 0; column < Board::kSize; ++column)
            out.Int(std::max(0, level->pieceKind(row, column)));
        out.EndArray();
    }
    out.EndArray();
    out.Key("swaps");
    out.StartArray();
    // Only the second cell can cross the edge, and it is tested before canSwap is asked, so
    // canSwap gets cells on the board only. Cells are written with the column first: swap(2, 5, 3,
    // 5) gives [[5,2],[5,3]].
    auto swap = [&](int row1, int column1, int row2, int column2) {
        if (row2 >= Board::kSize || column2 >= Board::kSize || !level->canSwap(row1, column1, row2, column2))
            return;
        out.StartArray();
        for (auto [x, y] : {std::pair{column1, row1}, std::pair{column2, row2}}) {
            out.StartArray();
            out.Int(x);
            out.Int(y);
            out.EndArray();
        }
        out.EndArray();
    };
    for (int row = 0; row < Board::kSize; ++row) {
        for (int column = 0; column < Board::kSize; ++column) {
            // Each cell is paired only with the one above and the one to its right. Pairing it
            // with the cells below and to the left as well would list every swap twice.
            swap(row, column, row + 1, column);
            swap(row, column, row, column + 1);
        }
    }
    out.EndArray();
    auto& view = eng::Director::getInstance().getView();
    // The cell size is the distance between two neighbouring centres once both are in frame
    // pixels, so it follows the window's scaling and does not depend on the direction from one to
    // the other. Centres at (60, 900) and (140, 900) give 80. These numbers stay unrounded, unlike
    // the rectangles of the tree.
    const eng::Vec2 origin = view.designToFrame(layer->cellInWorld({0, 0}));
    const eng::Vec2 next = view.designToFrame(layer->cellInWorld({0, 1}));
    out.Key("origin");
    out.StartArray();
    out.Double(origin.x);
    out.Double(origin.y);
    out.EndArray();
    out.Key("cell");
    out.Double(std::hypot(next.x - origin.x, next.y - origin.y));
    out.EndObject();
    return buffer.GetString();
}

} // namespace

// The handlers keep no state between calls and look the managers up when they run, so each call
// sees the game as it stands then.
void registerGameCommands(eng::Console& console) {
    console.registerCommand("board", "board: the running level's board, or null",
                            [](const std::string&, auto reply) { reply->send(boardJson()); });

    console.registerCommand("forms", "forms: the game state, the main forms and the pop-ups, the top one last",
                            [](const std::string&, auto reply) { reply->send(formsJson()); });

    console.registerCommand(
        "tree", "tree FORM [all]: every element of a form on screen; with all, also the ones cloned into it",
        [](const std::string& args, auto reply) {
            constexpr std::string_view kAll = " all";
            // The suffix counts only with something in front of it: "map all" means form "map"
            // with its clones, while " all" alone is taken as a form name.
            const bool clones = args.size() > kAll.size() && args.ends_with(kAll);
            const std::string name = clones ? args.substr(0, args.size() - kAll.size()) : args;
            auto* form = zq::UIManager::getInstance().findShownElement(name);
            if (name.empty() || !form)
                return reply->error("no form " + args + " on screen");
            rapidjson::StringBuffer buffer;
            Writer out(buffer);
            // The array is opened and closed here, since writeElements writes only its entries.
            // The form itself is not among them, just what it holds.
            out.StartArray();
            writeElements(out, form, clones);
            out.EndArray();
            reply->send(buffer.GetString());
        });

    console.registerCommand("open", "open FORM: pops a form up by name", [](const std::string& args, auto reply) {
        if (args.empty())
            return reply->error("open needs a form name");
        if (!zorm::openFormByName(args, true))
            return reply->error("no form " + args);
        reply->send("done");
    });

    console.registerCommand("award", "award KIND-COUNT,...: grants rewards and shows them in the reward pop-up",
                            [](const std::string& args, auto reply) {
                                std::vector<RewardInfo> rewards;
                                stringToReward(args, rewards);
                                // Text that yields no reward leaves the list empty, and that is
                                // how a malformed argument is noticed.
                                if (rewards.empty())
                                    return reply->error("award needs rewards, as 0-100,1-2");
                                if (!zorm::CommonTools::getInstance().showAward(rewards, false, false, false,
                                                                                zorm::FromUIName_None, {}, false, true))
                                    return reply->error("no reward pop-up");
                                reply->send("done");
                            });

    console.registerCommand("icons", "icons KIND-COUNT,...: shows reward icons in a row over a shade",
                            [](const std::string& args, auto reply) {
                                std::vector<RewardInfo> rewards;
                                stringToReward(args, rewards);
                                eng::Scene* scene = eng::Director::getInstance().getRunningScene();
                                const auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(
                                    zorm::RunDataManager::ITEM);
                                // Tested before the shade is added, so a bad argument changes
                                // nothing on screen. The test for an empty list also keeps the
                                // size() - 1 below from wrapping round.
                                if (rewards.empty() || !scene || !items)
                                    return reply->error("icons needs rewards, as 0-100,1-2, and a running scene");
                                constexpr float kGap = 160.0f, kRowY = 640.0f, kCentreX = 360.0f;
                                constexpr int kShadeZ = 9000;
                                scene->addChild(eng::LayerColor::create(eng::Rgba(40, 24, 12, 185)), kShadeZ);
                                // Centres the row on x = 360: one icon sits at 360, two at 280 and
                                // 440, three at 200, 360 and 520.
                                const float first = kCentreX - kGap * static_cast<float>(rewards.size() - 1) / 2;
                                for (std::size_t i = 0; i < rewards.size(); ++i) {
                                    auto* icon = zorm::ItemNode::create({items->getItemByType(rewards[i].item),
                                                                         rewards[i], "item_icon", "or1", "or2", false});
                                    if (!icon)
                                        return reply->error("no reward icon");
                                    icon->setPosition({first + kGap * static_cast<float>(i), kRowY});
                                    // One step above the shade, which would otherwise darken the
                                    // icons too.
                                    scene->addChild(icon, kShadeZ + 1);
                                }
                                reply->send("done");
                            });

    console.registerCommand(
        "booster", "booster KIND [limited]: shows a won booster", [](const std::string& args, auto reply) {
            int kind = 0;
            // Reading stops after the digits, and `end` marks the rest, which is searched for the
            // word. "12 limited" gives kind 12 as a limited booster; "12" gives the same kind
            // unlimited.
            auto [end, fault] = std::from_chars(args.data(), args.data() + args.size(), kind);
            if (fault != std::errc())
                return reply->error("booster needs an item kind");
            const bool limited =
                std::string_view(end, args.data() + args.size()).find("limited") != std::string_view::npos;
            auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormStandbyEnterItem>(
                zorm::UIFormStandbyEnterItem::kForm, true);
            if (!form)
                return reply->error("no booster form");
            // The form has to be up before it can be filled, and it always shows a count of one.
            form->initWithPlayAnimation(RewardInfo(static_cast<ItemType>(kind), 1, limited));
            reply->send("done");
        });

    console.registerCommand(
        "notice", "notice KIND: shows the notice of that kind", [](const std::string& args, auto reply) {
            int kind = 0;
            auto [end, fault] = std::from_chars(args.data(), args.data() + args.size(), kind);
            // The number must take up the whole argument: "3x" stops at the x and is refused,
            // where the booster command would accept a tail.
            if (fault != std::errc() || end != args.data() + args.size())
                return reply->error("notice needs a notice kind");
            auto* form =
                zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormUpNotice>(zorm::UIFormUpNotice::kForm, true);
            if (!form)
                return reply->error("no notice form");
            form->initUI(static_cast<zorm::UpNoticeType>(kind));
            reply->send("done");
        });

    console.registerCommand("scene", "scene N: switches to game state N", [](const std::string& args, auto reply) {
        int state = 0;
        auto [end, fault] = std::from_chars(args.data(), args.data() + args.size(), state);
        if (fault != std::errc() || end != args.data() + args.size())
            return reply->error("scene needs a game state number");
        auto& states = zq::GameStateManager::getInstance();
        // Checked ahead of the battle type, so an unknown state number leaves that type as it was.
        if (!states.hasGameState(state))
            return reply->error("no game state " + args);
        // Set before the switch, so the state's scene finds its battle type in place.
        setBattleTypeOf(state);
        // The loading screen as a scene change shows it: with a tip, and staying until the next switch.
        if (state == static_cast<int>(zq::GameState::Loading))
            zorm::RuntimeConfigManager::getInstance().enterToNextScene({}, zorm::RuntimeConfigManager::None);
        else
            states.setGameState(state, false, {});
        reply->send("done");
    });

    console.registerCommand("teach", "teach N: runs tutorial N over what is on screen",
                            [](const std::string& args, auto reply) {
                                int teach = -1;
                                auto [end, fault] = std::from_chars(args.data(), args.data() + args.size(), teach);
                                if (fault != std::errc() || end != args.data() + args.size())
                                    return reply->error("teach needs a tutorial number");
                                // Tutorials count from 0: with five of them, 0 to 4 are accepted.
                                if (teach < 0 || teach >= zq::TeachDataManager::getInstance().getTeachDataCount())
                                    return reply->error("no tutorial " + args);
                                zq::TeachManager::getInstance().runTeachByIndex(teach);
                                reply->send("done");
                            });

    console.registerCommand(
        "progress",
        "progress N [COUNT]: the player has reached level N, with stars on the levels below, and plays it next; COUNT "
        "previews a map of that many levels",
        [](const std::string& args, auto reply) {
            int level = 0, count = 0;
            const char* end = args.data() + args.size();
            std::from_chars_result read = std::from_chars(args.data(), end, level);
            // The count is read only when a space follows the level. "12 300" gives level 12 and
            // count 300, and "12" leaves the count at 0. In "12 " the second read finds no digits
            // and sets the error, while "12x" leaves `next` short of the end; both are refused
            // below.
            if (read.ec == std::errc() && read.ptr != end && *read.ptr == ' ')
                read = std::from_chars(read.ptr + 1, end, count);
            const char* next = read.ptr;
            const std::errc fault = read.ec;
            auto& levels = LevelManager::getInstance();
            if (fault != std::errc() || next != end || count < 0)
                return reply->error("progress needs a level and may take a level count");
            // Loaded before the level is checked, because the range below must be that of the
            // previewed map: "progress 300 500" is valid even if the map had fewer than 300 levels
            // until now. The count is captured by value, so the source does not depend on this
            // handler's locals.
            if (count > 0) {
                levels.setLevelCountSource([count] { return count; });
                levels.load();
            }
            if (level < 1 || level > levels.levelCount())
                return reply->error("progress needs a level from 1 to the level count");
            // Safe to call only here, after the range check that setProgress itself does not make.
            setProgress(level);
            reply->send("done");
        });
}

} // namespace desktop
