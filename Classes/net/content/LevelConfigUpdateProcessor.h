#pragma once
// Asks the game-file update server which level files changed and downloads each into the writable folder. The
// server names each file by the last part of its address; a name that is no plain file name, or that the game's own
// state uses, is refused, so that no answer can overwrite the save or write outside the folder.

#include <string>
#include <vector>

class LevelConfigUpdateProcessor {
public:
    static constexpr const char* kListPath = "/api/Gamefile/getUpdateGameFile";
    static constexpr const char* kListBody = "&appid=1001";
    // The game-file update server; a setting, empty until a build sets it.
    static inline std::string serverUrl;

    void start();
    // The addresses of a reply {"status":1,"data":[...]}; empty for any other reply.
    static std::vector<std::string> praseJson(const std::string& text);
    void download(const std::string& address);
    // False (and nothing written) for a refused name.
    static bool writeNewConfigToStorage(const std::string& content, const std::string& name);
    // The part of the address after its last "/".
    static std::string fileNameOf(const std::string& address);
};
