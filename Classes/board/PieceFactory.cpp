/*
 * Holds one table of rows per layer, each tying a range of kinds to a class name, a z-order and
 * the functions that build and register the object. A caller picks a row with find, and the row's
 * functions are meant to run in the order before, make, enrol. The enrol functions write to the
 * board's family lists, flags and pointers, which is how later board code reaches these objects
 * without searching the cells. Each enrol function casts to a concrete class without a check, so a
 * row's make and enrol must always belong together.
 */
#include "Classes/board/PieceFactory.h"

#include "Classes/board/AddMovesSprite.h"
#include "Classes/board/BatterySprite.h"
#include "Classes/board/BlockBoxSprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/BoardBoxSprite.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/BombBoxSprite.h"
#include "Classes/board/ButterflyBoxSprite.h"
#include "Classes/board/ChanegColorBallSprite.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/CollectFloorSprite.h"
#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/ConveyorPortalBoxSprite.h"
#include "Classes/board/ConvoyerBoxSprites.h"
#include "Classes/board/CrownBoxSprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/DyeingFloorSprite.h"
#include "Classes/board/EasterEggBoxSprite.h"
#include "Classes/board/ElfBoxSprite.h"
#include "Classes/board/ExploreEnergySprite.h"
#include "Classes/board/ExploreGiftSprite.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/ExploreRoadSprite.h"
#include "Classes/board/FiveBoxSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"
#include "Classes/board/GoldenFloorBoxSprite.h"
#include "Classes/board/HoneyFloorSprite.h"
#include "Classes/board/HoneyPotSprite.h"
#include "Classes/board/HorizontalBoxSprite.h"
#include "Classes/board/IceBoxSprite.h"
#include "Classes/board/InfectionBlockBoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/MaskBoxSprite.h"
#include "Classes/board/NoExchangeStickSprite.h"
#include "Classes/board/RockBoxSprite.h"
#include "Classes/board/ShellObstacleSprite.h"
#include "Classes/board/StepBombBoxSprite.h"
#include "Classes/board/TBoxBoxSprite.h"
#include "Classes/board/TreasureBoxSprite.h"
#include "Classes/board/VerticalBoxSprite.h"

namespace {

using Row = PieceFactory::Row;

// The z-order of pieces drawn over their neighbours (elves, batteries, step bombs, the explore girl), and of the
// floors and covers that sit over the rest of their layer.
constexpr int kOnTop = 9999;
// In the bottom layer these two give three levels: wood and honey floors at 2, roads and flip
// floors at 1, and ice, golden, dyeing and collect floors and belts at 0.
constexpr int kRaised = 2;
constexpr int kLow = 1;

// Gives each class a plain function that fits Row::make, so a class only needs a static create()
// and initWithType(kind). The result is null when create() fails, and it must be tested before
// enrol, which takes a reference.
template <class T>
BoxSprite* make(CandyAndTargetID kind) {
    T* made = T::create();
    if (made)
        made->initWithType(kind);
    return made;
}

// Only raises the flag: a second ball changes nothing, and nothing here lowers it again.
void enrolChangeColourBall(Board& board, BoxSprite&) {
    board.hasChangeColourBalls = true;
}

void enrolInfection(Board& board, BoxSprite& made) {
    // The cast is unchecked; it holds because the only row using this function builds its objects
    // with make<InfectionBlockBoxSprite>.
    board.infections.push_back(static_cast<InfectionBlockBoxSprite*>(&made));
}

// The class depends on the kind and is chosen inside createConvoyer, so both belt rows share this
// adapter instead of the make template.
BoxSprite* makeConvoyer(CandyAndTargetID kind) {
    return createConvoyer(kind);
}

// The floors that act at the end of a move join the board's list of their family.
void enrolDyeingFloor(Board& board, BoxSprite& made) {
    board.dyeingFloors.push_back(static_cast<DyeingFloorSprite*>(&made));
}
void enrolCollectFloor(Board& board, BoxSprite& made) {
    board.collectFloors.push_back(static_cast<CollectFloorSprite*>(&made));
}
void enrolFlipFloor(Board& board, BoxSprite& made) {
    board.flipFloors.push_back(static_cast<FlipFloorBoxSprite*>(&made));
}
void enrolConvoyer(Board& board, BoxSprite& made) {
    // Relies on createConvoyer returning only objects that derive from IConvoyer, for the plain
    // belts and the against belts alike.
    board.conveyors.push_back(static_cast<IConvoyer*>(&made));
}

// Starts the battery with the energy set by the level, or 0 when the board has no controller, and
// reports the colour its kind stands for. The row hands over an object already initialised with
// its kind, which getType() needs here.
void enrolBattery(Board& board, BoxSprite& made) {
    auto& battery = static_cast<BatterySprite&>(made);
    board.batteries.push_back(&battery);
    battery.recover(board.getController() ? board.getController()->getLevel().batteryEnergy : 0);
    board.addBatteryColor(static_cast<int>(kind::standsForColour(made.getType())));
}

// The bomb joins no list. It takes entry 0 of the level's steps whatever its colour, or 0 without
// a controller.
void enrolStepBomb(Board& board, BoxSprite& made) {
    static_cast<StepBombBoxSprite&>(made).recover(
        board.getController() ? board.getController()->getLevel().stepBombSteps[0] : 0);
}

void enrolDeskLamp(Board& board, BoxSprite& made) {
    board.deskLamps.push_back(&static_cast<DeskLampBoxSprite&>(made));
}

void enrolExploreGirl(Board& board, BoxSprite& made) {
    // The board keeps a single pointer, so a girl made later replaces the earlier one.
    board.exploreGirl = &static_cast<ExploreGirlSprite&>(made);
}

// The goal display belongs to the host, not to the board, so the parameter is there only to fit
// Row::before.
void refreshGoals(Board&) {
    BoardHost::current().updateTargetInfo();
}

// Rows with a null `make` wait for their class; see the header.
const std::vector<Row> kPieces{
    {kind::HorizontalStripe, kind::HorizontalStripe + 5, "HorizontalBoxSprite", 0, make<HorizontalBoxSprite>, nullptr,
     nullptr},
    {kind::VerticalStripe, kind::VerticalStripe + 5, "VerticalBoxSprite", 0, make<VerticalBoxSprite>, nullptr, nullptr},
    {kind::Bomb, kind::Bomb + 5, "BombBoxSprite", 0, make<BombBoxSprite>, nullptr, nullptr},
    {kind::Red, kind::Purple, "ColorBoxSprite", 0, make<ColorBoxSprite>, nullptr, nullptr},
    {kind::ColourBomb, kind::ColourBomb, "FiveBoxSprite", 0, make<FiveBoxSprite>, nullptr, nullptr},
    // Sets the board's change-colour-balls flag when made.
    {kind::ChangeColourBall, kind::ChangeColourBall + 5, "ChanegColorBallSprite", 0, make<ChanegColorBallSprite>,
     enrolChangeColourBall, nullptr},
    {kind::Treasure, kind::Treasure, "TreasureBoxSprite", 0, make<TreasureBoxSprite>, nullptr, nullptr},
    {kind::Block, kind::Block4, "BlockBoxSprite", 0, make<BlockBoxSprite>, nullptr, nullptr},
    {kind::Shell, kind::Shell, "ShellObstacleSprite", 0, make<ShellObstacleSprite>, nullptr, nullptr},
    {kind::TimedShell, kind::TimeShellLast, "ShellObstacleSprite", 0, make<ShellObstacleSprite>, nullptr, nullptr},
    // Joins the infection list.
    {kind::Infection, kind::Infection, "InfectionBlockBoxSprite", 0, make<InfectionBlockBoxSprite>, enrolInfection,
     nullptr},
    // Initialised with (92, true).
    {kind::ExtraMoves, kind::ExtraMoves, "AddMovesSprite", 0, make<AddMovesSprite>, nullptr, nullptr},
    {kind::Crown, kind::Crown, "CrownBoxSprite", 0, make<CrownBoxSprite>, nullptr, nullptr},
    {kind::Rock, kind::Rock, "RockBoxSprite", 0, make<RockBoxSprite>, nullptr, nullptr},
    {kind::Butterfly, kind::Butterfly + 5, "ButterflyBoxSprite", 0, make<ButterflyBoxSprite>, nullptr, nullptr},
    {kind::Elf, kind::Elf + 5, "ElfBoxSprite", kOnTop, make<ElfBoxSprite>, nullptr, nullptr},
    {kind::HoneyPot, kind::HoneyPot, "HoneyPotSprite", 0, make<HoneyPotSprite>, nullptr, nullptr},
    // Becomes the board's explore girl.
    {kind::ExploreGirl, kind::ExploreGirl, "ExploreGirlSprite", kOnTop, make<ExploreGirlSprite>, enrolExploreGirl,
     nullptr},
    {kind::ExploreGift, kind::ExploreGift, "ExploreGiftSprite", 0, make<ExploreGiftSprite>, nullptr, nullptr},
    {kind::ExploreEnergy, kind::ExploreEnergy + 5, "ExploreEnergySprite", 0, make<ExploreEnergySprite>, nullptr,
     nullptr},
    // Battery list; recover(the level's battery energy); addBatteryColor(kind - 179).
    {kind::Battery, kind::Battery + 5, "BatterySprite", kOnTop, make<BatterySprite>, enrolBattery, nullptr},
    // recover(the first of the level's step-bomb steps).
    {kind::StepBomb, kind::StepBomb + 5, "StepBombBoxSprite", kOnTop, make<StepBombBoxSprite>, enrolStepBomb, nullptr},
    {kind::EasterEgg, kind::EasterEgg + 5, "EasterEggBoxSprite", 0, make<EasterEggBoxSprite>, nullptr, nullptr},
    // Desk-lamp list.
    {kind::DeskLamp, kind::DeskLamp, "DeskLampBoxSprite", 0, make<DeskLampBoxSprite>, enrolDeskLamp, nullptr},
};

// The golden floor is the only row in the four tables with a before step. Belts and explore roads
// take two rows each because their numbers come in two separate ranges: 291 falls in the first
// belt row, 2901 in the second.
const std::vector<Row> kBottoms{
    {kind::Wood, kind::Wood + 2, "BoardBoxSprite", kRaised, make<BoardBoxSprite>, nullptr, nullptr},
    {kind::Ice, kind::Ice, "IceBoxSprite", 0, make<IceBoxSprite>, nullptr, nullptr},
    {kind::GoldenFloor, kind::GoldenFloor, "GoldenFloorBoxSprite", 0, make<GoldenFloorBoxSprite>, nullptr,
     refreshGoals},
    {kind::HoneyFloor, kind::HoneyFloor, "HoneyFloorSprite", kRaised, make<HoneyFloorSprite>, nullptr, nullptr},
    // Dyeing-floor list.
    {kind::DyeingFloor, kind::DyeingFloor + 5, "DyeingFloorSprite", 0, make<DyeingFloorSprite>, enrolDyeingFloor,
     nullptr},
    // Collect-floor list.
    {kind::CollectFloor, kind::CollectFloor + 5, "CollectFloorSprite", 0, make<CollectFloorSprite>, enrolCollectFloor,
     nullptr},
    // 290 CR, 291 R, 292 CD, 293 D, 294 CL, 295 L, 296 CU, 297 U: initialised with (kind, true); conveyor list.
    {kind::Conveyor, kind::ConveyorLast, "ConvoyerBoxSprite*", 0, makeConvoyer, enrolConvoyer, nullptr},
    // 2900 AgainstD, 2901 AgainstR, 2902 AgainstU, 2903 AgainstL: as the belts above.
    {kind::ConveyorAgainst, kind::ConveyorAgainstLast, "ConvoyerBoxSpriteAgainst*", 0, makeConvoyer, enrolConvoyer,
     nullptr},
    {kind::ExploreRoad, kind::ExploreRoadLast, "ExploreRoadSprite", kLow, make<ExploreRoadSprite>, nullptr, nullptr},
    {kind::ExploreRoad2, kind::ExploreRoad2Last, "ExploreRoadSprite", kLow, make<ExploreRoadSprite>, nullptr, nullptr},
    // Flip-floor list.
    {kind::FlipFloorDown, kind::FlipFloorUp, "FlipFloorBoxSprite", kLow, make<FlipFloorBoxSprite>, enrolFlipFloor,
     nullptr},
};

// No cover registers with the board. The sticks' z of 2 puts them over the treasure boxes, masks
// and chargers, which have 0; one row serves the whole stick range, so the kind alone tells the
// sticks apart.
const std::vector<Row> kTops{
    {kind::TreasureBox, kind::TreasureBox + 3, "TBoxBoxSprite", 0, make<TBoxBoxSprite>, nullptr, nullptr},
    {kind::Mask, kind::Mask, "MaskBoxSprite", 0, make<MaskBoxSprite>, nullptr, nullptr},
    {kind::Border, kind::BorderLast, "NoExchangeStickSprite", kRaised, make<NoExchangeStickSprite>, nullptr, nullptr},
    {kind::Charger, kind::Charger, "ChargeBoxSprite", 0, make<ChargeBoxSprite>, nullptr, nullptr},
};

// One row spans both ends of a portal: the class is the same, and only the kind passed to
// initWithType differs.
const std::vector<Row> kPortals{
    {kind::PortalIn, kind::PortalOut, "ConveyorPortalBoxSprite", 0, make<ConveyorPortalBoxSprite>, nullptr, nullptr},
};

} // namespace

// Returns a reference to a table that lives as long as the program. The tables are filled during
// static initialisation, so code running in another file's static initialiser may find them empty.
const std::vector<Row>& PieceFactory::table(Layer layer) {
    switch (layer) {
    case Layer::Piece: return kPieces;
    case Layer::Bottom: return kBottoms;
    case Layer::Top: return kTops;
    // Portal leaves the switch for the final return, which gives every path a result. A new layer
    // without its own case would silently get the portal table.
    case Layer::Portal: break;
    }
    return kPortals;
}

// A linear search where the first match wins, so if two ranges overlap, the narrower row has to
// come first. Both ends of a range count, as the rows with first equal to last need. The returned
// pointer stays valid because the tables are const and never grow; null means the kind makes
// nothing in this layer.
const Row* PieceFactory::find(Layer layer, CandyAndTargetID k) {
    for (const Row& row : table(layer))
        if (kind::in(k, row.first, row.last))
            return &row;
    return nullptr;
}
