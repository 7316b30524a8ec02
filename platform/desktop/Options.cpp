/*
 * Turns the command line into Settings. CLI11 reads the options and checks the port and the host
 * file; the server address, the frame size and the seed are checked by hand afterwards. An exit
 * code as the result means that the program should end, 0 after help or version and kBadOption
 * after a mistake, while nullopt means go on. After a mistake the settings may be partly filled.
 */
#include "platform/desktop/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <regex>

namespace desktop {

namespace {

constexpr int kMaxFrameSide = 16384;
constexpr int kMaxPort = 65535;

std::optional<int> fail(const std::string& message) {
    // Keeps the error to one line. Without a line break find gives npos, and substr then keeps the
    // whole message.
    std::string line = message.substr(0, message.find('\n'));
    std::fprintf(stderr, "quillenbry: %s (see --help)\n", line.c_str());
    return kBadOption;
}

bool parseSize(const std::string& text, int& width, int& height) {
    // One to five digits without a leading zero keep stoi within range and each side at least 1.
    // "0x10" fails here, while 99999 fits the shape and fails the limit below.
    static const std::regex shape(R"(([1-9][0-9]{0,4})x([1-9][0-9]{0,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, shape))
        return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width <= kMaxFrameSide && height <= kMaxFrameSide;
}

} // namespace

Settings& settings() {
    // Made on the first call; later calls return the same object.
    static Settings s;
    return s;
}

std::optional<int> parseOptions(int argc, char** argv, Settings& out) {
    CLI::App app("Quillenbry, a match-3 puzzle game in a woodland picture book.", "quillenbry");
    app.set_version_flag("--version", "quillenbry " QB_VERSION);

    std::string size, userDir, seed;
    // Stands for no console asked for, since 0 is a valid choice that picks a port.
    int port = -1;
    int64_t time = 0;
    app.add_option("--user-dir", userDir, "the writable folder (default $XDG_DATA_HOME/quillenbry)")->type_name("DIR");
    app.add_option("--assets", out.assetsDir, "look for each packaged file here first")->type_name("DIR");
    app.add_option("--size", size, "the frame size, WxH (default 720x1280)")->type_name("WxH");
    app.add_flag("--headless", out.headless, "no window, no sound; time moves only in the console's step");
    app.add_option("--console", port, "serve the console on 127.0.0.1:PORT; 0 picks a port")
        ->check(CLI::Range(0, kMaxPort).description(""))
        ->type_name("PORT");
    app.add_flag("--agent", out.agent, "also register the automation agent's console commands");
    auto* seedOption = app.add_option("--seed", seed, "seed every random source")->type_name("N");
    auto* timeOption =
        app.add_option("--time", time, "the clock starts at Unix time T and moves with the ticks")->type_name("T");
    app.add_option("--server", out.serverUrl, "use this server for every address")->type_name("URL");
    app.add_flag("--offline", out.offline, "no server, and the host reports no network");
    app.add_option("--host", out.hostFile, "the sandbox host's settings (JSON)")
        ->check(CLI::ExistingFile.description(""))
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }

    static const std::regex serverShape(R"(https?://[^/?#\s]+([/?#]\S*)?)", std::regex::icase);
    if (!out.serverUrl.empty() && !std::regex_match(out.serverUrl, serverShape))
        return fail("--server: expected an http or https address, such as http://127.0.0.1:8080, not " + out.serverUrl);
    if (!size.empty() && !parseSize(size, out.frameWidth, out.frameHeight))
        return fail("--size: expected WxH, such as 720x1280, not " + size);
    if (port >= 0)
        out.consolePort = port;
    // The count tells "--seed 0" from no seed at all.
    if (seedOption->count()) {
        // Read by hand: the option library would wrap a negative number or one too large into a seed.
        uint64_t value = 0;
        // An unsigned read refuses a minus sign and reports a number that is too large; the test
        // of `end` refuses a tail, as in "12a".
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
            return fail("--seed: expected a whole number from 0 to 18446744073709551615, not " + seed);
        out.seed = value;
    }
    // Zero is a valid time, so the option's presence decides and not its value.
    if (timeOption->count())
        out.time = time;
    out.userDir = userDir;
    return std::nullopt;
}

} // namespace desktop
