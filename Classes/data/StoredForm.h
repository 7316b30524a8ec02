#pragma once
// The text forms in which player data keeps its values in the key-value store. Each form reads a key with the
// field's default and writes it back; the key table of GameDataKeys.h names one form per key.
//
// A stored text that does not read as its form (letters for a number, a number out of the field's range) gives the
// field's default; map and list texts keep every entry that reads and drop the rest. Nothing here logs or throws.

#include "engine/io/Store.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace storedform {

using Store = eng::KeyValueStore;

struct Int {
    using Value = int32_t;
    static constexpr const char* kName = "int";
    static Value read(const Store& s, const char* key, Value def) { return s.getIntegerForKey(key, def); }
    static void write(Store& s, const char* key, Value v) { s.setIntegerForKey(key, v); }
};

// A count that is never negative; a negative stored one gives the default.
struct Count {
    using Value = int32_t;
    static constexpr const char* kName = "count";
    static Value read(const Store& s, const char* key, Value def) {
        int v = s.getIntegerForKey(key, def);
        return v < 0 ? def : v;
    }
    static void write(Store& s, const char* key, Value v) { s.setIntegerForKey(key, v); }
};

struct UInt {
    using Value = uint32_t;
    static constexpr const char* kName = "uint";
    static Value read(const Store& s, const char* key, Value def);
    static void write(Store& s, const char* key, Value v) { s.setInt64ForKey(key, v); }
};

// An 8-bit signed count.
struct Int8 {
    using Value = int8_t;
    static constexpr const char* kName = "int8";
    static Value read(const Store& s, const char* key, Value def);
    static void write(Store& s, const char* key, Value v) { s.setIntegerForKey(key, v); }
};

struct Bool {
    using Value = bool;
    static constexpr const char* kName = "bool";
    static Value read(const Store& s, const char* key, Value def) { return s.getBoolForKey(key, def); }
    static void write(Store& s, const char* key, Value v) { s.setBoolForKey(key, v); }
};

// A count kept as a boolean: it reads back as 0 or 1, and any count other than 0 is written as true.
struct CountAsBool {
    using Value = int32_t;
    static constexpr const char* kName = "count-as-bool";
    static Value read(const Store& s, const char* key, Value def) { return s.getBoolForKey(key, def != 0) ? 1 : 0; }
    static void write(Store& s, const char* key, Value v) { s.setBoolForKey(key, v != 0); }
};

struct Text {
    using Value = std::string;
    static constexpr const char* kName = "text";
    static Value read(const Store& s, const char* key, const Value& def) { return s.getStringForKey(key, def); }
    static void write(Store& s, const char* key, const Value& v) { s.setStringForKey(key, v); }
};

// Shared by the forms that keep a whole collection in one text.
template <class Codec>
struct TextCoded {
    using Value = typename Codec::Value;
    static constexpr const char* kName = Codec::kName;
    static Value read(const Store& s, const char* key, const Value& def) {
        if (!s.hasKey(key))
            return def;
        return Codec::decode(s.getStringForKey(key));
    }
    static void write(Store& s, const char* key, const Value& v) { s.setStringForKey(key, Codec::encode(v)); }
};

// Nine booster counts, each followed by ",": "3,0,2,1,0,0,5,5,5,". Extra pieces are dropped, a negative one reads 0.
struct BoosterCodec {
    using Value = std::array<int32_t, 9>;
    static constexpr const char* kName = "booster-list";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
    // How many pieces the text holds (an older save has fewer than nine).
    static std::size_t pieces(const std::string& text);
};
using Boosters = TextCoded<BoosterCodec>;

// Integer map "k_v," in ascending key order.
struct IntMapCodec {
    using Value = std::map<int, int>;
    static constexpr const char* kName = "int-map";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
};
using IntMap = TextCoded<IntMapCodec>;

// Name to integer map "name_v,".
struct NameMapCodec {
    using Value = std::map<std::string, int>;
    static constexpr const char* kName = "name-map";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
};
using NameMap = TextCoded<NameMapCodec>;

// Version to taken flag: "2.0.0-1-,2.1.0-0-,". The first entry of a version wins.
struct VersionGiftCodec {
    using Value = std::map<std::string, bool>;
    static constexpr const char* kName = "version-gift-map";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
};
using VersionGifts = TextCoded<VersionGiftCodec>;

// One-hour booster copies: per booster kind its start times, "0-100,200,;4-300,;". The first piece of a kind wins;
// a piece whose kind is not a booster is skipped.
struct TimeLimitCodec {
    using Value = std::map<int, std::vector<int>>;
    static constexpr const char* kName = "time-limit-copies";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
};
using TimeLimitCopies = TextCoded<TimeLimitCodec>;

// A timed unlimited item: start and length in seconds; the in-use flag is never stored.
struct UnlimitedItem {
    int start = 0;
    int length = 0;
    bool inUse = false;
    bool operator==(const UnlimitedItem&) const = default;
};

// Unlimited items 17-19: "17-start-length,18-start-length,". Entries of other kinds are dropped.
struct UnlimitedCodec {
    using Value = std::map<int, UnlimitedItem>;
    static constexpr const char* kName = "unlimited-items";
    static Value decode(const std::string& text);
    static std::string encode(const Value& v);
};
using UnlimitedItems = TextCoded<UnlimitedCodec>;

} // namespace storedform
