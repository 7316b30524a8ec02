#pragma once
// The one typed layer between the game's records and JSON text.
//
// Every JSON-mapped record derives from `Serialize` and names its members one by one in its own `read` and `write`,
// using the keyed functions here. A reader accepts exactly one kind of JSON value for each C++ type and, on any
// other, answers false and leaves its output as it was, so a record's `read` can read every member, ignore the
// answers and keep its defaults for what is missing or mistyped. Nothing here throws or logs.
//
// Two rules surprise newcomers and are relied on by saved data:
// - a float or double refuses a JSON integer: `5` does not read into a float member, `5.0` does;
// - a list reader appends to what the list already holds; it never clears it.
// Records are written compactly, members in the order the record writes them; writing a key twice gives two members.

#include <rapidjson/document.h>

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

namespace rapidjson::Utils {

using Allocator = Document::AllocatorType;

// The description of the last failed parse of a text: "(code:offset) message". Kept for inspection only.
extern std::string ERROR_TEXT;

class Serialize {
public:
    virtual ~Serialize() = default;
    // Fills the record's members from the value.
    virtual bool read(const Value& value) = 0;
    // Records that are only ever read keep this default, which writes nothing.
    virtual bool write(Value& value, Allocator& allocator) const { return false; }
    // A record written as a JSON array answers the array type here.
    virtual Type getSerializeType() const { return kObjectType; }
    virtual void setSerializeType(Type) {}
    virtual bool simplified() const { return false; }
    virtual bool empty() const { return false; }

    // Reads this record from a JSON text; false for an empty or malformed text.
    bool from(const std::string& text);
    // The compact JSON text of this record; empty when it cannot be written.
    std::string to_string() const;
    operator std::string() const { return to_string(); }
};

template <class T>
concept Record = std::derived_from<T, Serialize>;

// ---- value readers: one kind of JSON value each; out is untouched on false ----

bool read(const Value& value, bool& out);
bool read(const Value& value, signed char& out);
bool read(const Value& value, unsigned char& out);
bool read(const Value& value, short& out);
bool read(const Value& value, int& out);
bool read(const Value& value, unsigned short& out);
bool read(const Value& value, unsigned int& out);
bool read(const Value& value, long& out);
bool read(const Value& value, long long& out);
bool read(const Value& value, unsigned long& out);
bool read(const Value& value, unsigned long long& out);
bool read(const Value& value, float& out);
bool read(const Value& value, double& out);
bool read(const Value& value, std::string& out);

template <class E>
requires std::is_enum_v<E>
bool read(const Value& value, E& out) {
    if (!value.IsInt())
        return false;
    out = static_cast<E>(value.GetInt());
    return true;
}

// A null value leaves the record as it is and counts as read.
template <Record R>
bool read(const Value& value, R& record) {
    if (value.IsNull())
        return true;
    if (!value.IsObject() && !value.IsArray())
        return false;
    return record.read(value);
}

// Appends the array's elements; the first element that fails ends the walk, keeping those before it.
template <class T>
bool read(const Value& value, std::vector<T>& out) {
    if (value.IsNull())
        return true;
    if (!value.IsArray())
        return false;
    out.reserve(out.size() + value.Size());
    for (const auto& element : value.GetArray()) {
        T item{};
        if (!read(element, item))
            return false;
        out.push_back(std::move(item));
    }
    return true;
}

// ---- keyed readers: the member of an object ----

template <class T>
bool read(const Value& object, const char* key, T& out) {
    if (!key || !object.IsObject())
        return false;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd())
        return false;
    return read(member->value, out);
}

template <class T>
bool read(const Value& object, const std::string& key, T& out) {
    return read(object, key.c_str(), out);
}

// ---- value writers: into an array they append, otherwise they replace the target ----

bool write(Value& target, bool x, Allocator& allocator);
bool write(Value& target, short x, Allocator& allocator);
bool write(Value& target, unsigned short x, Allocator& allocator);
bool write(Value& target, int x, Allocator& allocator);
bool write(Value& target, unsigned int x, Allocator& allocator);
bool write(Value& target, long x, Allocator& allocator);
bool write(Value& target, long long x, Allocator& allocator);
bool write(Value& target, unsigned long x, Allocator& allocator);
bool write(Value& target, unsigned long long x, Allocator& allocator);
bool write(Value& target, float x, Allocator& allocator);
bool write(Value& target, double x, Allocator& allocator);
bool write(Value& target, const char* x, Allocator& allocator);
bool write(Value& target, const std::string& x, Allocator& allocator);

namespace detail {
// Appends to an array target, replaces any other.
bool place(Value& target, Value& value, Allocator& allocator);
} // namespace detail

template <class E>
requires std::is_enum_v<E>
bool write(Value& target, E x, Allocator& allocator) {
    Value value(static_cast<int64_t>(x));
    return detail::place(target, value, allocator);
}

template <Record R>
bool write(Value& target, const R& record, Allocator& allocator) {
    if (record.getSerializeType() == kArrayType)
        target.SetArray();
    return record.write(target, allocator);
}

// The target becomes an array of the elements, whatever it held before.
template <class T>
bool write(Value& target, const std::vector<T>& list, Allocator& allocator) {
    target.SetArray();
    target.Reserve(static_cast<SizeType>(list.size()), allocator);
    for (const auto& element : list) {
        Value item;
        write(item, element, allocator);
        target.PushBack(item, allocator);
    }
    return true;
}

// ---- keyed writers: a member appended to an object (a non-object target becomes an empty object first) ----

template <class T>
bool write(Value& object, const char* key, const T& x, Allocator& allocator) {
    if (!key)
        return false;
    if (!object.IsObject())
        object.SetObject();
    Value name(key, allocator);
    Value value;
    write(value, x, allocator);
    object.AddMember(name, value, allocator);
    return true;
}

template <class T>
bool write(Value& object, const std::string& key, const T& x, Allocator& allocator) {
    return write(object, key.c_str(), x, allocator);
}

// ---- texts ----

// Strict JSON; on a failure ERROR_TEXT describes it.
bool read(const std::string& text, Document& document);

namespace detail {
template <class T>
bool readText(const std::string& text, T& out) {
    if (text.empty())
        return false;
    Document document;
    if (!read(text, document))
        return false;
    return read(static_cast<const Value&>(document), out);
}
} // namespace detail

// An empty text answers false without parsing (ERROR_TEXT stays as it was).
template <Record R>
bool read(const std::string& text, R& record) {
    return detail::readText(text, record);
}

template <class T>
bool read(const std::string& text, std::vector<T>& list) {
    return detail::readText(text, list);
}

// The compact text of the value.
bool write(std::string& out, const Value& value);

template <Record R>
bool write(std::string& out, const R& record) {
    Document document;
    if (!write(static_cast<Value&>(document), record, document.GetAllocator()))
        return false;
    return write(out, static_cast<const Value&>(document));
}

inline bool Serialize::from(const std::string& text) {
    return Utils::read(text, *this);
}

inline std::string Serialize::to_string() const {
    std::string text;
    Utils::write(text, *this);
    return text;
}

} // namespace rapidjson::Utils
