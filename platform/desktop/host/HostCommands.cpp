/*
 * Registers the console's two commands for the sandbox host. One hands over the call log and
 * empties it. The other looks a native up by name, checks a JSON array against the argument kinds
 * of its entry, and queues the call in the host's outbox. Nothing is queued unless every argument
 * fits.
 */
#include "platform/desktop/host/HostCommands.h"

#include "Classes/bridge/NativeTable.h"
#include "platform/desktop/host/SandboxHost.h"

#include "engine/console/Console.h"

#include <rapidjson/document.h>

namespace desktop::host {

namespace {

constexpr auto kDone = "done";

// One JSON value as an argument of `kind`; false when it is not one.
bool toArg(const rapidjson::Value& v, bridge::ArgKind kind, bridge::NativeArg& out) {
    // Both text kinds are stored as an optional string. Only OptionalText accepts null, which
    // becomes the empty optional; for Text a null fails the string check below. IsInt also refuses
    // 1.5 and numbers outside the range of int.
    switch (kind) {
    case bridge::ArgKind::Int:
        if (!v.IsInt())
            return false;
        out = v.GetInt();
        return true;
    case bridge::ArgKind::Bool:
        if (!v.IsBool())
            return false;
        out = v.GetBool();
        return true;
    case bridge::ArgKind::OptionalText:
        if (v.IsNull()) {
            out = std::optional<std::string>();
            return true;
        }
        [[fallthrough]];
    case bridge::ArgKind::Text:
        if (!v.IsString())
            return false;
        out = std::optional<std::string>(std::string(v.GetString(), v.GetStringLength()));
        return true;
    }
    return false;
}

bool parseNative(const std::string& line, const bridge::NativeEntry*& entry, std::vector<bridge::NativeArg>& args,
                 std::string& error) {
    // Splits at the first space: "pr [7,0]" gives the name "pr" and the list "[7,0]". Without a
    // space, substr with npos takes the whole line as the name and the list becomes "[]", so a
    // native without arguments can be called by its name alone.
    auto space = line.find(' ');
    std::string name = line.substr(0, space);
    std::string list = space == std::string::npos ? "[]" : line.substr(space + 1);
    if (name.empty()) {
        error = "usage: native NAME [ARGS]";
        return false;
    }
    entry = bridge::findNative(name);
    if (!entry) {
        error = "no native " + name;
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(list.c_str());
    std::string expected = name + " takes " + bridge::describeKinds(entry->kinds);
    // The count is checked here, so the loop below can index the kinds by the position of the
    // value.
    if (doc.HasParseError() || !doc.IsArray() || doc.Size() != entry->kinds.size()) {
        error = expected;
        return false;
    }
    args.clear();
    for (rapidjson::SizeType n = 0; n < doc.Size(); ++n) {
        bridge::NativeArg arg;
        if (!toArg(doc[n], entry->kinds[n], arg)) {
            error = expected;
            return false;
        }
        args.push_back(std::move(arg));
    }
    return true;
}

} // namespace

void registerHostCommands(eng::Console& console, SandboxHost& host) {
    console.registerCommand(
        "calls", "the calls to the host since the last `calls`",
        [&host](const std::string&, std::shared_ptr<eng::Console::Reply> reply) { reply->send(host.calls().take()); });
    console.registerCommand("native", "NAME ARGS: a result from the host, its arguments a JSON array",
                            [&host](const std::string& line, std::shared_ptr<eng::Console::Reply> reply) {
                                const bridge::NativeEntry* entry = nullptr;
                                std::vector<bridge::NativeArg> args;
                                std::string error;
                                if (!parseNative(line, entry, args, error))
                                    return reply->error(error);
                                // The closure owns the arguments but only points at the entry, so
                                // the table behind findNative must still be there when the call's
                                // turn comes.
                                host.outbox().push([entry, args = std::move(args)] { entry->call(args); });
                                // Sent as soon as the call is queued; it does not mean that the
                                // game has received the result.
                                reply->send(kDone);
                            });
}

} // namespace desktop::host
