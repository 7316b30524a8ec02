// The batteries' turn on an idle board: the energy gathered per colour during the move drains the batteries of
// that colour, and a battery drained to 0 blasts the twelve cells around it.
#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"

#include <array>

namespace {

// (row, column) offsets the blast visits, in order.
constexpr std::array<IntPos, 12> kBlastOffsets{
    {{0, 1}, {0, 2}, {0, -1}, {0, -2}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

bool onFaceDownFlipFloor(const Board& board, const BoxSprite* piece) {
    const CellInfo* cell = board.getCellInfo(piece->getRow(), piece->getCol());
    return cell && cell->floors[1] == kind::FlipFloorDown;
}

// The offsets form a diamond of radius 2 without its centre, and cells off the board are dropped:
// around (0, 0) five of the twelve remain.
void blastAround(Board& board, int row, int column) {
    for (auto [dr, dc] : kBlastOffsets) {
        int r = row + dr, c = column + dc;
        if (!Board::inBoard(r, c))
            continue;
        BoxSprite* piece = board.getCandy(r, c, false);
        // A missing, unbreakable or busy piece is not hit, but a charger covering the cell takes
        // the hit instead.
        if (!piece || !piece->isBreakable() || piece->getState() != BoxSprite::State::Idle) {
            BoxSprite* cover = board.getTop(r, c).first;
            if (cover && cover->getType() == kind::Charger)
                board.deleteBoxSprite(cover, DeleteOptions{});
            continue;
        }
        if (piece->getType() == kind::ColourBomb)
            continue;
        // A drained battery is passed over, as its own blast is started from bombBattery; one that
        // still holds charge is hit like other pieces.
        auto* battery = dynamic_cast<BatterySprite*>(piece);
        if (battery && battery->getCharge() <= 0)
            continue;
        board.changeIsCanBeTrigger(r, c, true);
        board.deleteBoxSprite(piece, DeleteOptions{});
    }
}

} // namespace

void Board::bombBattery() {
    std::map<int, int32_t> gathered;
    // The counters go back to 0 but keep their keys, because addBatteryEnergy counts just the
    // colours already listed. Energy added from here on belongs to the next call.
    for (auto& [colour, energy] : batteryEnergy) {
        gathered[colour] = energy;
        energy = 0;
    }
    // These strong references keep the batteries alive and the loops valid even if `batteries`
    // changes meanwhile.
    std::vector<eng::Ptr<BoxSprite>> all(batteries.begin(), batteries.end());
    for (auto& p : all) {
        auto* battery = static_cast<BatterySprite*>(p.get());
        // Batteries of one colour do not share the energy: with 3 gathered, two of them both get
        // destroy(3).
        int energy = gathered[static_cast<int>(kind::standsForColour(battery->getType()))];
        if (energy > 0 && battery->getCharge() > 0 && battery->getState() != BoxSprite::State::Removing &&
            !onFaceDownFlipFloor(*this, battery))
            battery->destroy(energy);
    }
    eng::Weak<Board> self(this);
    for (auto& p : all) {
        auto* battery = static_cast<BatterySprite*>(p.get());
        if (battery->getState() != BoxSprite::State::Idle || battery->getCharge() != 0)
            continue;
        // The cell is copied out so that the callback needs neither the battery nor its later
        // position.
        int row = battery->getRow(), column = battery->getCol();
        battery->bomb([self, row, column] {
            if (Board* b = self.get())
                blastAround(*b, row, column);
        });
    }
}
