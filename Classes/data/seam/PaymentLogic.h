#pragma once
// Player data's way to PaymentLogic, which lives in a later folder. The purchase ids that can be bought again. The
// application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>

namespace seam {

struct PaymentLogic {
    // setPayIDEnable(payId, enabled). Empty: nothing.
    std::function<void(int, bool)> setPayIDEnable;
};
PaymentLogic& paymentLogic();

} // namespace seam
