#pragma once
// One page of the level map: a tiled map's picture with the level buttons and the little animations its objects
// name.
//
// The map owns four of these, one per entry of its page list, and moves each to every page number that is drawn
// from its entry; moving a page renumbers its buttons (`updateTileMapButton`). The objects of the group "object" are
// read in file order: an object without a name is a level button (numbered 1, 2, ... up the page), one with a name
// and a type is a skeleton playing that animation in a loop, one with a name only is a particle group. The base page
// at the bottom of the map is read the same way but has no buttons.

#include "Classes/map/UIFormLvButton.h"
#include "engine/scene/Node.h"
#include "engine/scene/TMXTiledMap.h"

#include <functional>
#include <string>
#include <vector>

namespace zorm {

class TileMap : public eng::Node {
public:
    using ButtonHook = std::function<void(UIFormLvButton*)>;

    // The object group that lists a page's buttons and decorations.
    static constexpr const char* kObjectGroup = "object";
    // A button stands this far above its object.
    static constexpr float kButtonLift = 80.0f;
    static constexpr int kButtonZ = 100;
    static constexpr int kSkeletonZ = 10;
    static constexpr int kParticleZ = 11;
    static constexpr int kTeachIconZ = 100;
    static constexpr float kTeachIconLift = 80.0f;

    // Null when the tiled map cannot be read.
    static TileMap* create(const std::string& name, int listIndex);
    bool initMapWithName(const std::string& name, int listIndex);

    eng::Size getContentSize() const;
    int listIndex() const { return listIndex_; }
    int slotCount() const { return static_cast<int>(buttons_.size()); }
    int numberedAfter() const { return numberedAfter_; }
    const std::vector<UIFormLvButton*>& buttons() const { return buttons_; }

    // Gives the buttons the slots before + 1, before + 2, ...; with onlyIfMoved, nothing when already numbered so.
    // `unlockSlot` is not used: every button reads the unlocked level itself.
    void updateTileMapButton(int unlockSlot, int before, bool onlyIfMoved);
    // The button for slot s of this page's numbering; null when the page does not hold it.
    UIFormLvButton* getButton(int slot) const;
    eng::Vec2 getButtonPos(int slot) const;
    void refreshForSyncCloud();
    void setButtonHook(ButtonHook hook) { hook_ = std::move(hook); }

    void addTeachIcon(UIFormLvButton* button);
    void removeTeachIcon(UIFormLvButton* button);
    bool hasGivePropIcon(int level) const;

    // Adds the skeletons and particle groups of a tiled map's objects; with buttons, also its level buttons.
    static void addDecorations(eng::TMXTiledMap* map, eng::Node* into);

private:
    eng::TMXTiledMap* map_ = nullptr;
    int listIndex_ = 0;
    std::vector<UIFormLvButton*> buttons_;
    int numberedAfter_ = 0;
    ButtonHook hook_;
};

} // namespace zorm
