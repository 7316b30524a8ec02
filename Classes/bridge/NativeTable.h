#pragma once
// Every native of the host app by its short name ("pr", "sns", "onJoinRoom", ...) with the kinds of its arguments, so
// a tool (the desktop console's `native` command) can play one from plain values.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bridge {

enum class ArgKind {
    Int,
    Bool,
    Text,
    // A text that may be absent (null), as the chat-room and cloud-data modules send.
    OptionalText,
};

using NativeArg = std::variant<int, bool, std::optional<std::string>>;

struct NativeEntry {
    const char* name;
    std::vector<ArgKind> kinds;
    // Takes arguments of exactly `kinds`, in order.
    void (*call)(const std::vector<NativeArg>& args);
};

const std::vector<NativeEntry>& nativeTable();
// Null for an unknown name.
const NativeEntry* findNative(std::string_view name);
// "[int, bool, text]": how an entry's arguments read in an error message.
std::string describeKinds(const std::vector<ArgKind>& kinds);

} // namespace bridge
