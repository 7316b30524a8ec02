#pragma once
// The purchases the sandbox host has confirmed and the game has not yet granted, kept in the key-value store so a
// purchase survives a crash or a quit between the confirm and the grant. An entry is removed on the main thread in
// the same tick as the payment handler runs, so the grant and the removal are in one commit.
//
// Stored under kListKey as "number:payId" entries joined by ",", oldest first; each purchase has its own number so
// two purchases of one product stay two.

#include <string>
#include <vector>

namespace desktop::host::ledger {

inline constexpr const char* kListKey = "sandboxHost.undeliveredPurchases";
inline constexpr const char* kNextNumberKey = "sandboxHost.nextPurchaseNumber";

struct Entry {
    int number;
    int payId;
};

// Records a confirmed purchase; returns its number.
int add(int payId);
std::vector<Entry> undelivered();
void remove(int number);

} // namespace desktop::host::ledger
