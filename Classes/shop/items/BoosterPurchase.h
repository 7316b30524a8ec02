#pragma once
// Buying boosters for coins, as both booster shops do: the coins are taken and the goods given in one tick, so a
// purchase is whole or not at all; too few coins opens the shop instead and changes nothing.

#include "Classes/data/ItemType.h"

namespace zorm::booster {

// Takes `price` coins and grants `count` of `item`, then shows them; false (and the shop opened) when the coins are
// short. `number` names the booster in the coin analytics.
bool buy(GamePropsType type, int price, ItemType item, int count, int number);

} // namespace zorm::booster
