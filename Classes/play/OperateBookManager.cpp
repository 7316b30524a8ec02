#include "Classes/play/OperateBookManager.h"

#include "Classes/board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

#include <csignal>

namespace game {

const std::string OperateBookManager::DOCUMENT_NAME = "GAME_OPERATE";

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT};

// What a crash handler writes: the record with the signal's name, ready before the crash. Two slots, so that a text
// is never changed while it is the one a handler would write; `live` names the published one (-1: none).
struct CrashTexts {
    std::string segv, abrt;
};
struct CrashFile {
    std::string path, tempPath;
    std::array<CrashTexts, 2> slots;
    std::atomic<int> live{-1};
};

CrashFile& crashFile() {
    static CrashFile file;
    return file;
}

std::unique_ptr<OperateBookManager>& instance() {
    static std::unique_ptr<OperateBookManager> recorder;
    return recorder;
}

// Only allocation-free, lock-free calls below: the texts and paths were made before the signal.
void onCrashSignal(int signal) {
    CrashFile& file = crashFile();
    int live = file.live.load(std::memory_order_acquire);
    if (live >= 0) {
        const std::string& text = signal == SIGSEGV ? file.slots[live].segv : file.slots[live].abrt;
        eng::files::writeFromSignalHandler(file.path.c_str(), file.tempPath.c_str(), text.data(), text.size());
    }
    // The handler was reset to the default on entry; the raised signal is delivered as this handler returns and
    // ends the process the way the signal would have.
    std::raise(signal);
}

} // namespace

OperateBookManager& OperateBookManager::sharedInstance() {
    auto& recorder = instance();
    if (!recorder) {
        recorder.reset(new OperateBookManager());
        recorder->readFile();
        recorder->prepareCrashTexts();
        recorder->installCrashHandlers();
    }
    return *recorder;
}

void OperateBookManager::destroyInstance() {
    instance().reset();
}

bool OperateBookManager::hasInstance() {
    return instance() != nullptr;
}

std::string OperateBookManager::path() {
    return eng::files::getWritablePath() + DOCUMENT_NAME + kExtension;
}

OperateBookManager::OperateBookManager() = default;

OperateBookManager::~OperateBookManager() {
    write();
    crashFile().live.store(-1, std::memory_order_release);
}

void OperateBookManager::readFile() {
    std::string text = eng::files::getStringFromFile(path());
    if (text.empty())
        return;
    OperateBook read;
    if (read.from(text))
        book_ = std::move(read);
    // A record the last run wrote in a crash handler speaks for itself; an ordinary one goes to the log.
    if (book_.error.empty())
        eng::log::debug("OPERATE:{}", text);
}

void OperateBookManager::installCrashHandlers() {
    struct sigaction action {};
    action.sa_handler = onCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kCrashSignals)
        sigaction(signal, &action, nullptr);
}

void OperateBookManager::prepareCrashTexts() {
    CrashFile& file = crashFile();
    file.path = path();
    file.tempPath = eng::files::crashTempPath(file.path);
    int spare = file.live.load(std::memory_order_acquire) == 0 ? 1 : 0;
    OperateBook crashed = book_;
    crashed.error = "SIGSEGV";
    file.slots[spare].segv = crashed.to_string();
    crashed.error = "SIGABRT";
    file.slots[spare].abrt = crashed.to_string();
    file.live.store(spare, std::memory_order_release);
}

void OperateBookManager::began(int level, int seed, int moves) {
    replayStep_ = 0;
    if (mode_ == Mode::Replaying)
        return;
    book_.clear();
    book_.version = OperateBook::kVersion;
    book_.level = level;
    book_.seed = seed;
    book_.moves = moves;
    prepareCrashTexts();
}

template <class... A>
void OperateBookManager::record(const A&... a) {
    if (mode_ == Mode::Replaying) {
        ended();
        return;
    }
    book_.append(a...);
    prepareCrashTexts();
}

void OperateBookManager::append(const std::vector<Location>& cells) {
    record(cells);
}

void OperateBookManager::append(GamePropsType kind) {
    record(kind);
}

void OperateBookManager::append(GamePropsType kind, const std::vector<Location>& cells) {
    record(kind, cells);
}

void OperateBookManager::append(const std::vector<CandyAndTargetID>& pieceKinds) {
    record(pieceKinds);
}

void OperateBookManager::recordStartPieces(const std::vector<CandyAndTargetID>& pieceKinds) {
    if (pieceKinds.empty() || LevelManager::getInstance().agentMode() || mode_ == Mode::Replaying)
        return;
    append(pieceKinds);
}

void OperateBookManager::write() {
    eng::files::writeStringToFile(text(), path());
}

void OperateBookManager::ended() {
    if (mode_ == Mode::Replaying && replayStep_ >= book_.operations.size())
        mode_ = Mode::Finished;
}

const Operate* OperateBookManager::step(int boardIndex) {
    if (mode_ != Mode::Replaying)
        return nullptr;
    if (replayStep_ == 0 && replayStart_ == 0)
        replayStart_ = Date::now();
    if (replayStep_ >= book_.operations.size())
        return nullptr;
    const Operate& next = book_.operations[replayStep_];
    if (next.cells.empty() || next.cells.front().z() != boardIndex)
        return nullptr;
    ++replayStep_;
    return &next;
}

bool OperateBookManager::recovering() const {
    return mode_ == Mode::Replaying && replayStep_ < book_.operations.size();
}

} // namespace game
