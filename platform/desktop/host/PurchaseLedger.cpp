/*
 * Keeps the list of undelivered purchases as one text in the key-value store. Nothing is cached:
 * each change reads the whole list, edits it and writes it back.
 */
#include "platform/desktop/host/PurchaseLedger.h"

#include "engine/io/Store.h"

#include <charconv>

namespace desktop::host::ledger {

namespace {

constexpr char kEntrySeparator = ',';
constexpr char kFieldSeparator = ':';

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

bool readInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Two purchases of product 7 are stored as "1:7,2:7". An empty list deletes the key.
void store(const std::vector<Entry>& entries) {
    std::string text;
    for (const auto& e : entries) {
        if (!text.empty())
            text += kEntrySeparator;
        text += std::to_string(e.number) + kFieldSeparator + std::to_string(e.payId);
    }
    if (text.empty())
        kv().deleteValueForKey(kListKey);
    else
        kv().setStringForKey(kListKey, text);
}

} // namespace

std::vector<Entry> undelivered() {
    std::vector<Entry> out;
    std::string text = kv().getStringForKey(kListKey);
    std::string_view rest = text;
    while (!rest.empty()) {
        auto cut = rest.find(kEntrySeparator);
        std::string_view item = rest.substr(0, cut);
        // The last entry has no separator after it, so the rest becomes empty and the loop ends.
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        auto colon = item.find(kFieldSeparator);
        Entry e{};
        // An entry that does not read is skipped rather than granted by guess.
        if (colon != std::string_view::npos && readInt(item.substr(0, colon), e.number) &&
            readInt(item.substr(colon + 1), e.payId))
            out.push_back(e);
    }
    return out;
}

int add(int payId) {
    // Numbers start at 1, which leaves 0 free for the host to mean "no entry". The counter only
    // moves forward, so the number of a removed purchase is not given out again.
    int number = kv().getIntegerForKey(kNextNumberKey, 1);
    kv().setIntegerForKey(kNextNumberKey, number + 1);
    auto entries = undelivered();
    entries.push_back({number, payId});
    store(entries);
    return number;
}

// An unknown number removes nothing, though the list is still rewritten.
void remove(int number) {
    auto entries = undelivered();
    std::erase_if(entries, [number](const Entry& e) { return e.number == number; });
    store(entries);
}

} // namespace desktop::host::ledger
