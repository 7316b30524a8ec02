#pragma once
// The stand-in server that the game starts for itself unless `--server URL` names another or `--offline` wants none.
// It runs on its own threads and reads the game's clock through a copy set once per tick, so `--time` moves both.

#include "platform/server/Server.h"

#include <memory>
#include <string>

namespace desktop {

class BuiltInServer {
public:
    // Starts serving from the packaged server content, keeping its state in `dataDir`; false, with the reason, when
    // it cannot.
    bool start(const std::string& dataDir, std::string& error);
    const std::string& url() const { return url_; }
    void stop();

private:
    qbserver::SettableClock clock_;
    std::unique_ptr<qbserver::Server> server_;
    std::string url_;
};

} // namespace desktop
