// The play record: its JSON both ways, the lenient reading of older or damaged files, what the board's host records,
// and the three moments it reaches the disk (going to the background, the exit, and a crash signal, after which the
// signal must still end the process).

#include "GameFixture.h"

#include "Classes/app/AppDelegate.h"
#include "Classes/board/BoardHost.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/PlayRecordHost.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace qbgame {
namespace {

using game::Location;
using game::OperateBook;
using game::OperateBookManager;

class PlayRecordTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::files::setWritablePath(dir_);
    }
    void TearDown() override {
        // A test may install a host that lives on its own stack, so the pointer must not remain
        // for the next one. The recorder is then destroyed while the writable path still points to
        // the test's folder.
        BoardHost::install(nullptr);
        OperateBookManager::destroyInstance();
        eng::files::setWritablePath("");
        GameTest::TearDown();
    }
    static std::string onFile() { return eng::files::getStringFromFile(OperateBookManager::path()); }
    static void leaveFile(const std::string& text) {
        // A fatal gtest assertion returns from the function it stands in, which is why this helper
        // returns void. It ends the helper and not the calling test.
        ASSERT_TRUE(eng::files::writeStringToFile(text, OperateBookManager::path()));
    }
    // Runs fn in a child process and answers the signal that ended it (0 when it exited).
    static int signalEnding(const std::function<void()>& fn) {
        pid_t child = fork();
        if (child == 0) {
            fn();
            // _exit skips the exit handlers and the flushing of buffers inherited from the parent,
            // so the child does not repeat the test program's own output or clean-up.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
};

TEST_F(PlayRecordTest, ALevelsOperationsWriteAsCompactJsonAndReadBackTheSame) {
    // Every operation stores the time at which it was added, so the clock is set to a known moment
    // before the first append.
    eng::clock::startAt(kMonday10am);
    OperateBook book;
    book.version = OperateBook::kVersion;
    book.level = 12, book.seed = 345, book.moves = 25;
    // Pieces and boosters are both written with tp 2; pp tells them apart. It is -1 for pieces, as
    // for a swap, and the booster's number otherwise: 4 for the refresh and 5 for the exchange
    // below.
    book.append(std::vector<CandyAndTargetID>{70, 80});
    book.append({Location(1, 2, 0), Location(1, 3, 0)});
    book.append(GamePropsType_Refresh);
    book.append(GamePropsType_Exchange, {Location(4, 5, 1), Location(5, 5, 1)});
    const std::string t = std::to_string(kMonday10am);
    const std::string expected = R"({"v":4,"l":12,"s":345,"m":25,"e":"","tgs":[],"ops":[)"
                                 R"({"tp":2,"pp":-1,"tm":)" +
                                 t +
                                 R"(,"cds":[],"pps":[70,80]},)"
                                 R"({"tp":1,"pp":-1,"tm":)" +
                                 t +
                                 R"(,"cds":[[1,2,0],[1,3,0]],"pps":[]},)"
                                 R"({"tp":2,"pp":4,"tm":)" +
                                 t +
                                 R"(,"cds":[],"pps":[]},)"
                                 R"({"tp":2,"pp":5,"tm":)" +
                                 t + R"(,"cds":[[4,5,1],[5,5,1]],"pps":[]}]})";
    EXPECT_EQ(book.to_string(), expected);

    OperateBook read;
    ASSERT_TRUE(read.from(expected));
    EXPECT_EQ(read.to_string(), expected);
    // A book that no level has begun has version 0, not kVersion, and writes its lists as empty
    // ones instead of leaving them out.
    EXPECT_EQ(OperateBook().to_string(), R"({"v":0,"l":0,"s":0,"m":0,"e":"","tgs":[],"ops":[]})");
}

TEST_F(PlayRecordTest, ReadingKeepsWhatItCanOfOlderOrDamagedRecords) {
    struct Case {
        const char* text;
        const char* readsAs;
    };
    // In the last row 4294967296 is 2 to the power 32, too large for 32 bits. Only 70 is kept: the
    // 80 behind it is lost too although it would fit, because reading stops there and does not
    // skip.
    const Case cases[] = {
        // A swap in its bare form: the cells alone.
        {R"({"ops":[[[1,2,0],[1,3,0]]]})",
         R"({"v":0,"l":0,"s":0,"m":0,"e":"","tgs":[],"ops":[{"tp":1,"pp":-1,"tm":0,"cds":[[1,2,0],[1,3,0]],"pps":[]}]})"},
        // A number of the wrong kind leaves its field alone; a cell may be an object.
        {R"({"l":2.5,"s":7,"ops":[{"tp":1,"cds":[{"x":3,"y":4,"z":1}]}]})",
         R"({"v":0,"l":0,"s":7,"m":0,"e":"","tgs":[],"ops":[{"tp":1,"pp":-1,"tm":0,"cds":[[3,4,1]],"pps":[]}]})"},
        // A null element is a default one; an element of another kind ends its list.
        {R"({"tgs":[null,{"t":20,"c":5},7,{"t":30,"c":1}],"ops":[null]})",
         R"({"v":0,"l":0,"s":0,"m":0,"e":"","tgs":[{"t":0,"c":0},{"t":20,"c":5}],"ops":[{"tp":0,"pp":-1,"tm":0,"cds":[],"pps":[]}]})"},
        // The first piece kind that is no 32-bit integer ends the pieces.
        {R"({"ops":[{"tp":2,"pps":[70,4294967296,80]}]})",
         R"({"v":0,"l":0,"s":0,"m":0,"e":"","tgs":[],"ops":[{"tp":2,"pp":-1,"tm":0,"cds":[],"pps":[70]}]})"},
    };
    for (const auto& c : cases) {
        OperateBook book;
        // The return value is not checked here; what counts is the state left in the book,
        // compared through its full text.
        book.from(c.text);
        EXPECT_EQ(book.to_string(), c.readsAs) << c.text;
    }
}

TEST_F(PlayRecordTest, TheBoardsHostRecordsTheLevelItsSwapsAndBoostersAndTheRecorderReadsTheLastRunsFile) {
    // The file has to be in place before the first call of sharedInstance, since the recorder
    // reads it when it is created.
    leaveFile(R"({"v":4,"l":3,"s":1,"m":9,"e":"SIGSEGV","tgs":[],"ops":[]})");
    EXPECT_EQ(OperateBookManager::sharedInstance().book().level, 3) << "the last run's record, read at creation";

    PlayRecordHost host;
    BoardHost::install(&host);
    auto& board = BoardHost::current();
    // This host records and does not replay: the state is -1 here, and at the end it offers
    // neither a seed nor a next step.
    EXPECT_EQ(board.playRecordState(), -1);
    EXPECT_FALSE(board.isRestoringRecord());
    // Starts the record over. Level 3 and its "SIGSEGV" from the file must be gone afterwards,
    // replaced by level 8 and an empty error.
    board.beginRecord(8, 4242, 30);
    board.recordSwap(Location(0, 1, 0), Location(1, 1, 0));
    board.recordBooster(GamePropsType_Hammer, {Location(2, 2, 0)});
    board.recordBooster(GamePropsType_Refresh, {});

    const auto& book = OperateBookManager::sharedInstance().book();
    EXPECT_EQ(book.version, OperateBook::kVersion);
    EXPECT_EQ(book.level, 8);
    EXPECT_EQ(book.seed, 4242);
    EXPECT_EQ(book.moves, 30);
    EXPECT_EQ(book.error, "");
    // Fatal, because the lines below index the three operations: the swap, the hammer and the
    // refresh, in the order in which they were made.
    ASSERT_EQ(book.operations.size(), 3u);
    EXPECT_EQ(book.operations[0].type, game::Operate::Type::Cells);
    EXPECT_EQ(book.operations[0].cells, (std::vector<Location>{Location(0, 1, 0), Location(1, 1, 0)}));
    EXPECT_EQ(book.operations[1].prop, GamePropsType_Hammer);
    EXPECT_EQ(book.operations[2].prop, GamePropsType_Refresh);
    EXPECT_TRUE(book.operations[2].cells.empty());
    EXPECT_EQ(board.recordedSeed(), 0) << "only a replayed record supplies a seed";
    EXPECT_FALSE(board.nextRecordedStep());
}

TEST_F(PlayRecordTest, GoingToTheBackgroundAndTheExitWriteTheRecord) {
    AppDelegate app;
    // Before any level: the default record goes out.
    app.applicationDidEnterBackground();
    EXPECT_EQ(onFile(), R"({"v":0,"l":0,"s":0,"m":0,"e":"","tgs":[],"ops":[]})");

    OperateBookManager::sharedInstance().began(5, 77, 18);
    app.applicationDidEnterBackground();
    EXPECT_NE(onFile().find(R"("l":5,"s":77,"m":18)"), std::string::npos) << onFile();

    // Added after the last write to the background, so finding these cells in the file proves that
    // the exit wrote the record again.
    OperateBookManager::sharedInstance().append({Location(3, 3, 0), Location(3, 4, 0)});
    app.applicationWillTerminate();
    // The exit also destroys the recorder, so a later sharedInstance would create a new one.
    EXPECT_FALSE(OperateBookManager::hasInstance());
    EXPECT_NE(onFile().find(R"("cds":[[3,3,0],[3,4,0]])"), std::string::npos) << onFile();
}

TEST_F(PlayRecordTest, ACrashSignalWritesTheRecordWithItsNameAndStillEndsTheProcess) {
    auto& recorder = OperateBookManager::sharedInstance();
    recorder.began(11, 5, 20);
    recorder.append({Location(0, 0, 0), Location(0, 1, 0)});
    // Taken in the parent. The child inherits the same record through fork, so its file must match
    // this text except for the error name.
    const std::string before = recorder.text();
    for (int signal : {SIGABRT, SIGSEGV}) {
        // Empties the file for each signal; otherwise the second round could find what the first
        // one had written.
        leaveFile("");
        int ended = signalEnding([signal] {
            if (signal == SIGABRT)
                std::abort();
            std::raise(SIGSEGV);
        });
        // The process must die of the same signal it received. A handler that wrote the record and
        // then exited would give 0 here.
        EXPECT_EQ(ended, signal) << "the crash must not pass for a clean exit";
        std::string expected = before;
        const std::string name = signal == SIGABRT ? "SIGABRT" : "SIGSEGV";
        // The text replaced is "e":"" with its quotes, 6 characters long, and becomes for example
        // "e":"SIGABRT". The rest has to match byte for byte.
        expected.replace(expected.find(R"("e":"")"), 6, R"("e":")" + name + "\"");
        EXPECT_EQ(onFile(), expected);
    }
}

} // namespace
} // namespace qbgame
