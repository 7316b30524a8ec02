/*
 * Runs a local server for the game on the packaged content: start finds the content folder, sets
 * the clock, starts the server and then hooks the clock to the director's ticks.
 */
#include "platform/desktop/BuiltInServer.h"

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {
constexpr auto kContentFile = "server/server.json";
} // namespace

bool BuiltInServer::start(const std::string& dataDir, std::string& error) {
    std::string content = eng::files::fullPathForFilename(kContentFile);
    if (content.empty()) {
        error = std::string("the server's content (") + kContentFile + ") is missing from the assets";
        return false;
    }
    // The path found is that of the file, and the server wants its folder: "/a/server/server.json"
    // becomes "/a/server/".
    content.erase(content.size() - std::string("server.json").size());

    // Set before the server exists, so its threads find the game's time from the start.
    clock_.set(eng::clock::nowSeconds());
    server_ = std::make_unique<qbserver::Server>(
        qbserver::Options{.dataDir = dataDir, .contentDir = content, .port = 0, .clock = clock_.function()});
    if (!server_->start(&error)) {
        server_.reset();
        return false;
    }
    // The port was given as 0, so the address is read back only once the server has started.
    url_ = server_->url();
    // The game's clock is the main thread's; the server's threads read this copy of it.
    eng::Director::getInstance().addTickEndHook([this] { clock_.set(eng::clock::nowSeconds()); });
    return true;
}

void BuiltInServer::stop() {
    if (server_)
        server_->stop();
    server_.reset();
}

} // namespace desktop
