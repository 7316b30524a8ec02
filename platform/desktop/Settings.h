#pragma once
// What the command line asked for. The desktop host reads the members whose subjects it serves (the server, the
// sandbox host's settings, the automation agent, being offline); the loop takes the rest.

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Settings {
    std::string userDir; // the writable folder, ending with "/"
    std::string assetsDir;
    int frameWidth = 720;
    int frameHeight = 1280;
    bool headless = false;
    std::optional<int> consolePort;
    bool agent = false;
    std::optional<uint64_t> seed;
    std::optional<int64_t> time;
    std::string serverUrl; // empty: the built-in server
    bool offline = false;
    std::string hostFile; // empty: the sandbox host's defaults
};

// The settings of this run, filled in once by main before anything else starts.
Settings& settings();

} // namespace desktop
