#pragma once
// The item kinds that rewards, purchases and the shops grant, and the booster kinds that the board and the pre-level
// dialog use. Both are plain numbers in saved data, content and server replies, so they stay unscoped integers with
// named values; anything outside the named values is a kind that grants nothing.

#include <cstdint>

// Reward item kinds. Kinds 41-45 are the one-hour copies of boosters 1, 2, 3, 5 and 6 (there is none of item 4).
enum ItemType : int32_t {
    ItemType_Gold = 0,
    ItemType_Prop1 = 1, // single hammer
    ItemType_Prop2 = 2, // cross hammer
    ItemType_Prop3 = 3, // colour hammer
    ItemType_Prop4 = 4, // counted, never granted by a bundle
    ItemType_Prop5 = 5, // refresh
    ItemType_Prop6 = 6, // exchange
    ItemType_None7 = 7,
    ItemType_HeadFrame2 = 8,
    ItemType_HeadFrame3 = 9,
    ItemType_None10 = 10,
    ItemType_PreProp1 = 11,
    ItemType_PreProp2 = 12,
    ItemType_PreProp3 = 13,
    ItemType_FreePowerMinutes = 14,
    ItemType_SecondaryGold = 15,
    ItemType_Power = 16,
    ItemType_NoLimit1 = 17,
    ItemType_NoLimit2 = 18,
    ItemType_NoLimit3 = 19,
    ItemType_EventPower = 20,
    ItemType_HeadFrame4 = 21,
    ItemType_HeadFrame15 = 32,
    ItemType_Chip1 = 33,
    ItemType_Chip5 = 37,
    ItemType_None38 = 38,
    ItemType_DicePack = 39, // 50 dice points a unit
    ItemType_DicePoint = 40,
    ItemType_TimeProp1 = 41,
    ItemType_TimeProp2 = 42,
    ItemType_TimeProp3 = 43,
    ItemType_TimeProp5 = 44,
    ItemType_TimeProp6 = 45,
    ItemType_BundleProps = 46,
    ItemType_BundleTimeProps = 47,
    ItemType_BundlePreProps = 48,
    ItemType_BundleNoLimit = 49,
};

// Booster kinds: 0-5 in the level, 6-8 before it; 10 is "no booster" (and the normal swap on the board).
enum GamePropsType : int32_t {
    GamePropsType_Hammer = 0,
    GamePropsType_CrossHammer = 1,
    GamePropsType_ColorHammer = 2,
    GamePropsType_Unused3 = 3,
    GamePropsType_Refresh = 4,
    GamePropsType_Exchange = 5,
    GamePropsType_Pre1 = 6,
    GamePropsType_Pre2 = 7,
    GamePropsType_Pre3 = 8,
    GamePropsType_None = 10,
};

inline constexpr int kBoosterKinds = 9;
// Avatar frame unlocked by kinds 21-32 is the kind minus this.
inline constexpr int kHeadFrameItemOffset = 17;
inline constexpr int kDicePointsPerPack = 50;

// The booster kind of an item kind, GamePropsType_None for items that are not boosters.
constexpr GamePropsType propTypeOfItem(int item) {
    if (item >= ItemType_Prop1 && item <= ItemType_Prop6)
        return static_cast<GamePropsType>(item - ItemType_Prop1);
    if (item >= ItemType_PreProp1 && item <= ItemType_PreProp3)
        return static_cast<GamePropsType>(item - ItemType_PreProp1 + GamePropsType_Pre1);
    return GamePropsType_None;
}

// 41 -> 1, 42 -> 2, 43 -> 3, 44 -> 5, 45 -> 6; every other kind to itself.
constexpr ItemType oneHourRemap(ItemType item) {
    switch (item) {
    case ItemType_TimeProp1: return ItemType_Prop1;
    case ItemType_TimeProp2: return ItemType_Prop2;
    case ItemType_TimeProp3: return ItemType_Prop3;
    case ItemType_TimeProp5: return ItemType_Prop5;
    case ItemType_TimeProp6: return ItemType_Prop6;
    default: return item;
    }
}
