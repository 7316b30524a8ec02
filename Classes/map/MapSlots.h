#pragma once
// Where a level stands on the map's path, and which page holds it.
//
// Every position on the path is a slot, numbered from 1 at the bottom. Levels come in chapters of 25, and after each
// chapter's last level the path has one more slot, the chapter's flower bed: slots 26, 52, 78, ... So the slot of a
// level is level + (level - 1) / 25, the level of a slot is slot - slot / 26, and a flower bed's slot gives the level
// it follows.
//
// Above the base page (which has no slots) the pages are numbered 1, 2, 3, ...; page n is drawn from entry
// (n - 1) mod 4 of the page list, so the pages repeat every four. `MapPages` does the page arithmetic on the slot
// counts and heights of those four entries alone, with no nodes, so it can be checked on its own.

#include <array>
#include <cstdint>

namespace zorm::map {

inline constexpr int kChapterLevels = 25;
inline constexpr int kChapterSlots = kChapterLevels + 1;
inline constexpr int kPageListSize = 4;

constexpr int slotOfLevel(int level) {
    return level + (level - 1) / kChapterLevels;
}
constexpr int levelOfSlot(int slot) {
    return slot - slot / kChapterSlots;
}
constexpr bool isFlowerBed(int slot) {
    return slot > 0 && slot % kChapterSlots == 0;
}

// One entry of the page list: how many slots its picture holds, and its height.
struct PageShape {
    int32_t slots = 0;
    float height = 0;
};

class MapPages {
public:
    MapPages() = default;
    MapPages(float baseHeight, const std::array<PageShape, kPageListSize>& shapes)
        : baseHeight_(static_cast<int32_t>(baseHeight)), shapes_(shapes) {}

    // The list entry page n is drawn from.
    static int entryOf(int page) { return (page - 1) % kPageListSize; }
    int32_t slotsOf(int page) const { return page >= 1 ? shapes_[entryOf(page)].slots : 0; }
    int32_t baseHeight() const { return baseHeight_; }

    // Slots on pages 1 .. pages.
    int32_t slotsBefore(int pages) const {
        int32_t sum = 0;
        for (int n = 1; n <= pages; ++n)
            sum += slotsOf(n);
        return sum;
    }
    // The page holding slot s; 0 for a slot of 0 or below, or when the pages hold no slots.
    int pageOfSlot(int slot) const {
        if (slot <= 0 || !hasSlots())
            return 0;
        int page = 0;
        while (slot > 0)
            slot -= slotsOf(++page);
        return page;
    }
    // The y of the top of page m: the base page and pages 1 .. m, each height truncated.
    int32_t heightUpTo(int pages) const {
        int32_t h = baseHeight_;
        for (int n = 1; n <= pages; ++n)
            h += static_cast<int32_t>(shapes_[entryOf(n)].height);
        return h;
    }
    // The page a height lies on; 0 on the base page.
    int pageOfHeight(int32_t height) const {
        int page = 0;
        int32_t h = height;
        while (h > baseHeight_ && hasHeight()) {
            h -= static_cast<int32_t>(shapes_[entryOf(page + 1)].height);
            ++page;
        }
        return page;
    }

private:
    bool hasSlots() const {
        for (const PageShape& s : shapes_)
            if (s.slots <= 0)
                return false;
        return true;
    }
    bool hasHeight() const {
        for (const PageShape& s : shapes_)
            if (static_cast<int32_t>(s.height) <= 0)
                return false;
        return true;
    }

    int32_t baseHeight_ = 0;
    std::array<PageShape, kPageListSize> shapes_{};
};

} // namespace zorm::map
