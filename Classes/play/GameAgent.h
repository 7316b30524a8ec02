#pragma once
// The automation agent: an outside program plays a level through the console. It asks for the level's status and
// the swaps the board allows, makes swaps, and restarts a level with a level id and a seed.
//
// Commands that touch the board wait in a queue; the level controller runs one per frame, once the board is idle
// and the move's phases are done, or while the level is over. At most one batch waits: every queuing command is
// refused while the queue holds one. Each reply goes back to the connection that asked, ended like every console
// reply. The commands exist only after `registerCommands`, which the desktop program calls for `--agent`; it also
// puts the level catalogue in agent mode (no tutorials, no start pieces, no timed levels, ten more moves whenever
// they run out).

#include "Classes/zormCore/component/base/SingletonT.h"

#include "engine/console/Console.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class LevelController;

namespace play {

class GameAgent : public zq::SingletonT<GameAgent> {
    friend class zq::SingletonT<GameAgent>;

public:
    using Reply = std::shared_ptr<eng::Console::Reply>;
    // The console ends every reply with this.
    static constexpr const char* END_OF_MSG = eng::Console::kEndOfReply;

    struct MyCommand {
        std::function<void(const Reply&, const std::string&)> handler;
        Reply fd;
        std::string text;
    };

    // Adds the seven commands and turns agent mode on.
    void registerCommands(eng::Console& console);
    // Runs the oldest queued command; true when one ran. The level controller's frame calls it.
    bool executeCommandIfExists();

    void resetLevel(const Reply& fd, const std::string& text);
    void getBoardStatus(const Reply& fd);
    void getPossibleActions(const Reply& fd);
    void addExecuteAction(const Reply& fd, const std::string& text);
    void addMultiActions(const Reply& fd, const std::string& text);
    void clearQueue();
    std::size_t queued() const;

    // The replies, built on the main thread from the running level (exposed for the tests).
    static std::string boardStateJson(const LevelController& level);
    static std::string possibleActionsJson(LevelController& level);
    static std::string executeAction(const std::string& text);

    static void printToConsole(const Reply& fd, const std::string& text);

private:
    GameAgent() = default;
    // Queues under the lock; false (and the refusal sent) when a batch is already waiting.
    bool enqueueIfIdle(const Reply& fd, std::deque<std::shared_ptr<MyCommand>> batch);

    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<MyCommand>> queue_;
};

} // namespace play
