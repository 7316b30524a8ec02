/*
 * Lets a caller invoke a host native by name with plain values. findNative picks the entry, the
 * caller has to match its values to the entry's kinds (describeKinds words the expected list), and
 * call unpacks them by position into the typed function in natives or chat. Nothing here checks
 * the arguments beforehand, so each row's kinds must agree with the indexes and accessors of its
 * lambda.
 */
#include "Classes/bridge/NativeTable.h"
#include "Classes/bridge/ChatNatives.h"
#include "Classes/bridge/Natives.h"

namespace bridge {

namespace {

using Args = std::vector<NativeArg>;
using K = ArgKind;

// Reads one argument by position. std::get throws std::bad_variant_access when the value holds
// another type, while a[n] past the end of the list is undefined behaviour, so the length has to
// be right before call runs.
int i(const Args& a, std::size_t n) {
    return std::get<int>(a[n]);
}
bool b(const Args& a, std::size_t n) {
    return std::get<bool>(a[n]);
}
std::optional<std::string> t(const Args& a, std::size_t n) {
    return std::get<std::optional<std::string>>(a[n]);
}
// For a K::Text argument, which travels as the same optional string as K::OptionalText: an absent
// text becomes an empty one here, whereas t keeps the two apart for the chat functions.
std::string s(const Args& a, std::size_t n) {
    return t(a, n).value_or("");
}

} // namespace

const std::vector<NativeEntry>& nativeTable() {
    namespace nv = natives;
    // Built on the first call and never changed, so pointers to its entries stay valid. The
    // lambdas capture nothing, which lets them convert to the plain function pointer in
    // NativeEntry. The row for onGetUserCount, with three kinds, reads indexes 0, 1 and 2.
    static const std::vector<NativeEntry> table = {
        {"pr", {K::Int, K::Int}, [](const Args& a) { nv::pr(i(a, 0), i(a, 1)); }},
        {"rr", {K::Bool, K::Int}, [](const Args& a) { nv::rr(b(a, 0), i(a, 1)); }},
        {"networkstatus", {K::Bool}, [](const Args& a) { nv::networkstatus(b(a, 0)); }},
        {"adloaded", {K::Int}, [](const Args& a) { nv::adloaded(i(a, 0)); }},
        {"trumbeleiconclicked", {K::Text, K::Text}, [](const Args& a) { nv::trumbeleiconclicked(s(a, 0), s(a, 1)); }},
        {"oag", {K::Bool}, [](const Args& a) { nv::oag(b(a, 0)); }},
        {"gr", {K::Int, K::Bool}, [](const Args& a) { nv::gr(i(a, 0), b(a, 1)); }},
        {"sns", {K::Int, K::Bool, K::Int}, [](const Args& a) { nv::sns(i(a, 0), b(a, 1), i(a, 2)); }},
        {"lb", {K::Bool, K::Bool, K::Text, K::Text}, [](const Args& a) { nv::lb(b(a, 0), b(a, 1), s(a, 2), s(a, 3)); }},
        {"sr", {K::Int, K::Bool, K::Text}, [](const Args& a) { nv::sr(i(a, 0), b(a, 1), s(a, 2)); }},
        {"url", {K::Int, K::Bool, K::Text}, [](const Args& a) { nv::url(i(a, 0), b(a, 1), s(a, 2)); }},
        {"aws", {K::Int, K::Text}, [](const Args& a) { nv::aws(i(a, 0), s(a, 1)); }},
        {"awc", {K::Int, K::Text}, [](const Args& a) { nv::awc(i(a, 0), s(a, 1)); }},
        {"awd", {K::Int, K::Text}, [](const Args& a) { nv::awd(i(a, 0), s(a, 1)); }},
        {"lar", {K::Text, K::Bool}, [](const Args& a) { nv::lar(s(a, 0), b(a, 1)); }},
        {"pe", {K::Text}, [](const Args& a) { nv::pe(s(a, 0)); }},
        {"ps", {K::Text}, [](const Args& a) { nv::ps(s(a, 0)); }},
        {"nd", {K::Text}, [](const Args& a) { nv::nd(s(a, 0)); }},
        {"hal", {}, [](const Args&) { nv::hal(); }},
        {"pv", {}, [](const Args&) { nv::pv(); }},

        {"onInit", {K::Int}, [](const Args& a) { chat::onInit(i(a, 0)); }},
        {"onJoinRoom", {K::OptionalText, K::Int}, [](const Args& a) { chat::onJoinRoom(t(a, 0), i(a, 1)); }},
        {"onJoinAutoAddRoom",
         {K::OptionalText, K::Int},
         [](const Args& a) { chat::onJoinAutoAddRoom(t(a, 0), i(a, 1)); }},
        {"onLeaveRoom", {K::OptionalText, K::Int}, [](const Args& a) { chat::onLeaveRoom(t(a, 0), i(a, 1)); }},
        {"onTalking",
         {K::OptionalText, K::OptionalText, K::Bool, K::OptionalText, K::OptionalText, K::Int},
         [](const Args& a) { chat::onTalking(t(a, 0), t(a, 1), b(a, 2), t(a, 3), t(a, 4), i(a, 5)); }},
        {"onGetUserList", {K::OptionalText, K::Int}, [](const Args& a) { chat::onGetUserList(t(a, 0), i(a, 1)); }},
        {"onGetUserCount",
         {K::OptionalText, K::Int, K::Int},
         [](const Args& a) { chat::onGetUserCount(t(a, 0), i(a, 1), i(a, 2)); }},
        {"onGetTalkHistories",
         {K::OptionalText, K::Int},
         [](const Args& a) { chat::onGetTalkHistories(t(a, 0), i(a, 1)); }},
        {"onGetRoomInfoByPrefix",
         {K::OptionalText, K::Int},
         [](const Args& a) { chat::onGetRoomInfoByPrefix(t(a, 0), i(a, 1)); }},
        {"onSetCloudData",
         {K::OptionalText, K::OptionalText, K::Int, K::Int},
         [](const Args& a) { chat::onSetCloudData(t(a, 0), t(a, 1), i(a, 2), i(a, 3)); }},
        {"onGetCloudData",
         {K::OptionalText, K::OptionalText, K::Int},
         [](const Args& a) { chat::onGetCloudData(t(a, 0), t(a, 1), i(a, 2)); }},
        {"onGetSimpleId",
         {K::OptionalText, K::OptionalText, K::Int},
         [](const Args& a) { chat::onGetSimpleId(t(a, 0), t(a, 1), i(a, 2)); }},
    };
    return table;
}

// A linear scan by exact, case-sensitive name; names must be unique, as the first match wins.
const NativeEntry* findNative(std::string_view name) {
    for (const auto& entry : nativeTable())
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// A native without arguments, such as hal, gives "[]"; onGetUserCount gives "[text or null, int,
// int]".
std::string describeKinds(const std::vector<ArgKind>& kinds) {
    std::string out = "[";
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        if (n)
            out += ", ";
        // There is no default case: a kind added to ArgKind without a case here leaves its place
        // in the list blank.
        switch (kinds[n]) {
        case ArgKind::Int: out += "int"; break;
        case ArgKind::Bool: out += "bool"; break;
        case ArgKind::Text: out += "text"; break;
        case ArgKind::OptionalText: out += "text or null"; break;
        }
    }
    return out + "]";
}

} // namespace bridge
