#pragma once
// Records described once, as a table of fields, instead of three times (read, write, defaults).
//
//     struct PairStruct : FieldRecord<PairStruct> {
//         bool show = false;
//         int32_t times = 0;
//         static constexpr auto kFields = std::make_tuple(field("show", &PairStruct::show),
//                                                         field("times", &PairStruct::times));
//     };
//
// The defaults are the members' initialisers. `read` reads each field in table order with the keyed readers of
// JsonUtils, so a missing or mistyped member keeps its default and the others still read; it always answers true.
// `write` writes, in table order, the fields marked `Stored`; a record with no stored field is never written, and its
// `write` answers false. A field's codec decides how its member meets JSON: `Plain` for anything JsonUtils reads,
// `RewardTextCodec` and `RewardTextsCodec` for the compact reward texts ("1-3,41-2"), `InlineReward` for a reward
// whose "typeId" and "num" sit in the record's own object.

#include "Classes/data/ItemType.h"
#include "Classes/data/JsonUtils.h"
#include "Classes/data/RewardInfo.h"

#include <string>
#include <tuple>
#include <vector>

namespace record {

enum class Stored { No, Yes };

struct Plain {
    template <class T>
    static void read(const rapidjson::Value& object, const char* key, T& out) {
        rapidjson::Utils::read(object, key, out);
    }
    template <class T>
    static void write(rapidjson::Value& object, const char* key, const T& x, rapidjson::Utils::Allocator& allocator) {
        rapidjson::Utils::write(object, key, x, allocator);
    }
};

// One text of rewards read into one list; the text form has no writer.
struct RewardTextCodec {
    static void read(const rapidjson::Value& object, const char* key, std::vector<RewardInfo>& out) {
        std::string text;
        if (rapidjson::Utils::read(object, key, text))
            stringToReward(text, out);
    }
};

// An array of reward texts, one list per text. A non-text element ends the array like any list reader.
struct RewardTextsCodec {
    static void read(const rapidjson::Value& object, const char* key, std::vector<std::vector<RewardInfo>>& out) {
        std::vector<std::string> texts;
        rapidjson::Utils::read(object, key, texts);
        stringToReward(texts, out);
    }
};

// A reward spread over the record's own "typeId" and "num"; the key is unused.
struct InlineReward {
    static void read(const rapidjson::Value& object, const char*, RewardInfo& out) {
        if (object.IsObject())
            out.read(object);
    }
    static void write(rapidjson::Value& object, const char*, const RewardInfo& x,
                      rapidjson::Utils::Allocator& allocator) {
        x.write(object, allocator);
    }
};

template <class R, class T, class Codec>
struct Field {
    const char* key;
    T R::*member;
    Stored stored;
};

template <class Codec = Plain, class R, class T>
constexpr Field<R, T, Codec> field(const char* key, T R::*member, Stored stored = Stored::Yes) {
    return {key, member, stored};
}

// A field that is read but never written.
template <class Codec = Plain, class R, class T>
constexpr Field<R, T, Codec> readOnly(const char* key, T R::*member) {
    return {key, member, Stored::No};
}

template <class Codec, class R, class T>
void readField(const rapidjson::Value& object, const Field<R, T, Codec>& f, R& record) {
    Codec::read(object, f.key, record.*(f.member));
}

template <class Codec, class R, class T>
void writeField(rapidjson::Value& object, const Field<R, T, Codec>& f, const R& record,
                rapidjson::Utils::Allocator& allocator) {
    if constexpr (requires { Codec::write(object, f.key, record.*(f.member), allocator); }) {
        if (f.stored == Stored::Yes)
            Codec::write(object, f.key, record.*(f.member), allocator);
    }
}

template <class Codec, class R, class T>
constexpr bool isStored(const Field<R, T, Codec>& f) {
    return f.stored == Stored::Yes && requires(rapidjson::Value & v, const T& x, rapidjson::Utils::Allocator& a) {
        Codec::write(v, "", x, a);
    };
}

// The base of a field-table record. `Derived::kFields` is a tuple of fields; `Derived::afterRead()` (optional) runs
// once the fields are read.
template <class Derived>
struct FieldRecord : public rapidjson::Utils::Serialize {
    bool read(const rapidjson::Value& value) override {
        auto& self = static_cast<Derived&>(*this);
        std::apply([&](const auto&... f) { (readField(value, f, self), ...); }, Derived::kFields);
        if constexpr (requires { self.afterRead(); })
            self.afterRead();
        return true;
    }

    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override {
        if (!hasStoredFields())
            return false;
        const auto& self = static_cast<const Derived&>(*this);
        std::apply([&](const auto&... f) { (writeField(value, f, self, allocator), ...); }, Derived::kFields);
        return true;
    }

    static bool hasStoredFields() {
        return std::apply([](const auto&... f) { return (isStored(f) || ...); }, Derived::kFields);
    }
};

} // namespace record
