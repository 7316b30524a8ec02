#pragma once
// The kinds of the side icons beside the map, which also key their rows of the map-icon table.

namespace zorm {

enum class MapSaleProductType : int {
    ExtraGift = 2,
    FreeVideo = 4,
    WeekEvent = 5,
    PayOffer = 8,
    Plain11 = 11,
    DailyEvent = 15,
    DiceEvent = 16,
    DicePack = 17,
    VideoShop = 18,
    DiscountPack = 19,
    Plain20 = 20,
    League = 21,
    DiscountOffer = 22,
    RichRoad = 23,
};

} // namespace zorm
