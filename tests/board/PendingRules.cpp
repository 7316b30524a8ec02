// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

namespace boardtest::pending {
Calls& calls() {
    static Calls c;
    return c;
}
} // namespace boardtest::pending
