/*
 * Lets console commands inspect and play the running level. Queries and moves become handlers in a
 * queue, which the board's poll hook runs one per call; clearing, resetting and "in_game" act at
 * once. New work is refused while the queue holds any, so a client waits for its replies before
 * sending more. One mutex guards the queue and stays locked while a handler runs, so handlers must
 * not call the members that lock it.
 */
#include "Classes/play/GameAgent.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/PlayScenes.h"

#include <charconv>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace play {

namespace {

constexpr int kSize = 9;
// The number `useProp` receives for a plain swap of two pieces, as opposed to a booster.
constexpr GamePropsType kNormalSwap = static_cast<GamePropsType>(10);

// Empty pieces are kept: "3  4" split at spaces gives three, and an empty text gives one. The
// piece counts checked by the callers therefore also catch doubled separators.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(by, from);
        // At the last piece `at` is npos, and `substr` cuts the oversized length at the end of the
        // text.
        pieces.push_back(text.substr(from, at - from));
        if (at == std::string::npos)
            return pieces;
        from = at + 1;
    }
}

// The whole text must be one number that fits an int. "-3" passes; "12x", "+3", " 3" and an
// out-of-range value give nothing.
std::optional<int> decimal(const std::string& text) {
    int value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Null when there is no play layer or it has no controller; `whyNoLevel` tells the two apart for
// the reply.
LevelController* runningLevel() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    return layer ? layer->controller() : nullptr;
}

// "no game" or "no controller" when there is nothing to ask; empty when there is.
std::string whyNoLevel() {
    if (!GamePlayLayer::_instance)
        return "no game";
    if (!GamePlayLayer::_instance->controller())
        return "no controller";
    return {};
}

std::string cell(int x, int y, int z) {
    return fmt::format("[{},{},{}]", x, y, z);
}

// The answers of a "multi_action", one per group in order, sent as consecutive replies once the last has run. If
// the queue is emptied first, what has run is still sent.
class Replies {
public:
    Replies(GameAgent::Reply fd, std::size_t count) : fd_(std::move(fd)), count_(count) {}
    // Runs when the last queued command holding this object is dropped. With three groups, two run
    // and then a clear, the two answers go out here; a batch refused at the queue has no answers
    // and stays silent.
    ~Replies() {
        if (!sent_ && !texts_.empty())
            send();
    }
    void add(const std::string& text) {
        texts_.push_back(text);
        // The count is fixed at the start, so each group must add exactly one answer, errors
        // included.
        if (texts_.size() == count_)
            send();
    }

private:
    void send() {
        sent_ = true;
        std::string joined;
        // The end mark goes between answers and not after the last, since the console adds that
        // one itself.
        for (std::size_t i = 0; i < texts_.size(); ++i)
            joined += i == 0 ? texts_[i] : GameAgent::END_OF_MSG + texts_[i];
        GameAgent::printToConsole(fd_, joined);
    }

    GameAgent::Reply fd_;
    std::size_t count_;
    std::vector<std::string> texts_;
    bool sent_ = false;
};

} // namespace

void GameAgent::printToConsole(const Reply& fd, const std::string& text) {
    // The console adds the end of the reply; the text goes as it is.
    if (fd)
        fd->send(text);
}

void GameAgent::registerCommands(eng::Console& console) {
    LevelManager::getInstance().setAgentMode(true);
    // Each poll runs at most one command, which leaves the board free to act on a move before the
    // next is tried.
    BoardHost::agentPoll() = [] { GameAgent::getInstance().executeCommandIfExists(); };
    console.registerCommand("clear_queue", "clear_queue", [](const std::string&, Reply fd) {
        GameAgent::getInstance().clearQueue();
        printToConsole(fd, "done");
    });
    console.registerCommand("reset_level", "reset level", [](const std::string& args, Reply fd) {
        GameAgent& agent = GameAgent::getInstance();
        // Commands still waiting were meant for the old level and must not run against the new
        // one.
        if (agent.queued() > 0)
            agent.clearQueue();
        agent.resetLevel(fd, args);
    });
    console.registerCommand("get_board_status", "get_board_status",
                            [](const std::string&, Reply fd) { GameAgent::getInstance().getBoardStatus(fd); });
    console.registerCommand("get_possible_actions", "get_possible_actions",
                            [](const std::string&, Reply fd) { GameAgent::getInstance().getPossibleActions(fd); });
    console.registerCommand("execute_action", "execute_action", [](const std::string& args, Reply fd) {
        GameAgent::getInstance().addExecuteAction(fd, args);
    });
    console.registerCommand("multi_action", "multi_action", [](const std::string& args, Reply fd) {
        GameAgent::getInstance().addMultiActions(fd, args);
    });
    console.registerCommand("in_game", "in_game", [](const std::string&, Reply fd) {
        printToConsole(fd, LevelManager::getInstance().inGame() ? "1" : "0");
    });
}

// The command leaves the queue before it runs, but the lock is held until its handler returns, so
// a call from another thread waits and cannot slip in between. Returns whether a command was run.
bool GameAgent::executeCommandIfExists() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty())
        return false;
    std::shared_ptr<MyCommand> command = queue_.front();
    queue_.pop_front();
    command->handler(command->fd, command->text);
    return true;
}

// Dropping the commands also releases a partly run "multi_action", whose collected answers are
// sent at that point.
void GameAgent::clearQueue() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

std::size_t GameAgent::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

// Checking and filling happen under one lock, so two callers cannot both find the queue empty. The
// batch is taken whole or not at all, and a refusal is answered here, so callers need not reply
// again.
bool GameAgent::enqueueIfIdle(const Reply& fd, std::deque<std::shared_ptr<MyCommand>> batch) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!queue_.empty()) {
        printToConsole(fd, "Command queue not empty");
        return false;
    }
    queue_ = std::move(batch);
    return true;
}

// Expects "level seed", such as "12 7". Both numbers and the level's startability are checked
// before the running level is stopped, so a refused request leaves it playing.
void GameAgent::resetLevel(const Reply& fd, const std::string& text) {
    std::vector<std::string> pieces = split(text, ' ');
    if (pieces.size() != 2)
        return printToConsole(fd, "Need both level id and seed");
    std::optional<int> levelId = decimal(pieces[0]), seed = decimal(pieces[1]);
    if (!levelId || !seed)
        return printToConsole(fd, "Got error");
    // A level the catalogue cannot start would leave no level at all: the running one goes on.
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Main);
    if (!LevelController::whyCannotStart(*levelId).empty())
        return printToConsole(fd, "Got error");
    if (LevelController* level = runningLevel())
        level->stopUpdate();
    LevelManager& levels = LevelManager::getInstance();
    levels.setSelectedLevel(*levelId);
    levels.setLevelSeed(*seed);
    // The success reply waits for the callback given to `enterLevel`; a false return is answered
    // here instead. The callback holds its own copy of the reply handle, as this call may be over
    // by then.
    if (!enterLevel([fd] { printToConsole(fd, "Set to level done"); }))
        printToConsole(fd, "Got error");
}

// Takes the lock itself and fills the queue directly: `enqueueIfIdle` would lock the same mutex a
// second time.
void GameAgent::getBoardStatus(const Reply& fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::string why = whyNoLevel(); !why.empty())
        return printToConsole(fd, why);
    LevelController* level = runningLevel();
    // A finished level is answered at once, even with commands waiting, because its state no
    // longer depends on a poll.
    if (level->finished)
        return printToConsole(fd, boardStateJson(*level));
    if (!queue_.empty())
        return printToConsole(fd, "Command queue not empty");
    queue_.push_back(std::make_shared<MyCommand>(MyCommand{[](const Reply& to, const std::string&) {
                                                               // Asked again when the command runs, since the level
                                                               // may have gone between queueing and polling.
                                                               if (std::string why = whyNoLevel(); !why.empty())
                                                                   return printToConsole(to, why);
                                                               printToConsole(to, boardStateJson(*runningLevel()));
                                                           },
                                                           fd,
                                                           {}}));
}

// The level is not checked here but when the command runs, so "no game" also arrives through the
// queue.
void GameAgent::getPossibleActions(const Reply& fd) {
    std::deque<std::shared_ptr<MyCommand>> batch;
    batch.push_back(std::make_shared<MyCommand>(MyCommand{[](const Reply& to, const std::string&) {
                                                              if (std::string why = whyNoLevel(); !why.empty())
                                                                  return printToConsole(to, why);
                                                              printToConsole(to, possibleActionsJson(*runningLevel()));
                                                          },
                                                          fd,
                                                          {}}));
    enqueueIfIdle(fd, std::move(batch));
}

void GameAgent::addExecuteAction(const Reply& fd, const std::string& text) {
    std::deque<std::shared_ptr<MyCommand>> batch;
    batch.push_back(std::make_shared<MyCommand>(MyCommand{
        [](const Reply& to, const std::string& args) { printToConsole(to, executeAction(args)); }, fd, text}));
    enqueueIfIdle(fd, std::move(batch));
}

// Groups are parted by "&", as in "0 0 1 0&2 3 2 4", and each becomes a command of its own. They
// run on separate polls, so a later move can find the board still busy and answer with that. An
// empty group is still queued and answers "Argument not correct".
void GameAgent::addMultiActions(const Reply& fd, const std::string& text) {
    std::vector<std::string> groups = split(text, '&');
    // Shared by the handlers of the batch; the object lives until the last of them has been run or
    // dropped.
    auto replies = std::make_shared<Replies>(fd, groups.size());
    std::deque<std::shared_ptr<MyCommand>> batch;
    for (const std::string& group : groups)
        batch.push_back(std::make_shared<MyCommand>(MyCommand{
            [replies](const Reply&, const std::string& args) { replies->add(executeAction(args)); }, fd, group}));
    enqueueIfIdle(fd, std::move(batch));
}

// Builds the JSON by hand. Doubled braces print as single ones, and `targets` being empty marks
// the first goal, which takes no comma before it.
std::string GameAgent::boardStateJson(const LevelController& level) {
    std::string targets;
    for (const Target& goal : level.getTargets())
        targets += fmt::format("{}{{\"type\":{},\"total\":{},\"count\":{}}}", targets.empty() ? "" : ",", goal.kind,
                               goal.needed, goal.collected);
    return fmt::format("{{\"levelId\":{},\"seed\":{},\"targets\":[{}],\"moveRemaining\":{},\"isGameOver\":{},"
                       "\"win\":{},\"score\":{}}}",
                       level.getLevel().levelId, const_cast<LevelController&>(level).getRandom().seed(), targets,
                       level.moves, level.finished, level.isGoalAttainment(), level.score);
}

// Lists the swaps the board would accept as pairs of [x,y,z] cells, for example [[3,4,0],[4,4,0]].
// Without a board the list is empty.
std::string GameAgent::possibleActionsJson(LevelController& level) {
    Board* board = level.getCurrentBoard();
    const int z = level.getCurrentBoardIndex();
    std::string out;
    if (board) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                BoxSprite* piece = level.getCandy(game::Location(x, y, z));
                if (!piece)
                    continue;
                // Looking only one step up in y and one in x names each neighbouring pair once;
                // the other two directions would repeat it reversed.
                for (auto [dx, dy] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    BoxSprite* other = level.getCandy(game::Location(x + dx, y + dy, z));
                    if (other && board->canSwapCandy(piece, other) > 0)
                        out += fmt::format("{}[{},{}]", out.empty() ? "" : ",", cell(x, y, z), cell(x + dx, y + dy, z));
                }
            }
    }
    return "[" + out + "]";
}

// The text is "x1 y1 x2 y2" on the current board. It is parsed before the level is looked at, so a
// malformed text gets its own answer even with no game running.
std::string GameAgent::executeAction(const std::string& text) {
    std::vector<std::string> pieces = split(text, ' ');
    if (pieces.size() != 4)
        return "Argument not correct";
    int at[4];
    for (int i = 0; i < 4; ++i) {
        std::optional<int> value = decimal(pieces[static_cast<std::size_t>(i)]);
        if (!value)
            return "Got error";
        at[i] = *value;
    }
    if (std::string why = whyNoLevel(); !why.empty())
        return why;
    LevelController* level = runningLevel();
    Board* board = level->getCurrentBoard();
    if (!board)
        return "no board";
    // A swap is tried only on a resting board: idle, no victory under way, no removals pending,
    // not running and no match left to resolve. The replies differ so that a client can tell which
    // wait it has run into.
    if (board->getBoardState() != BoxSprite::State::Idle || level->victoryMark || !board->delayedRemovals().empty())
        return "board not in valid state";
    if (board->isRunning())
        return "board is running";
    if (board->hasMatch())
        return "board has match";
    const int z = level->getCurrentBoardIndex();
    BoxSprite* first = level->getCandy(game::Location(at[0], at[1], z));
    BoxSprite* second = level->getCandy(game::Location(at[2], at[3], z));
    // A cell without a piece is a swap the board refuses; the answer is the same as for any other.
    if (first && second)
        if (InteractionController* touch = level->getInteractionController())
            touch->useProp(kNormalSwap, Interaction(first, second));
    return "executed";
}

} // namespace play
