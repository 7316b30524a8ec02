/*
 * Checks file lookup, reading, whole-file replacement, the write made from a signal handler, and
 * the lock on the writable folder, all on a real temporary directory. The fixture builds a tree
 * with two search paths and one writable folder and points the global file settings at it. Tests
 * place files with put() and read results back with slurp(), so the functions under test are not
 * used to check themselves. Two tests fork, because dying in a handler and holding a lock across
 * processes cannot be shown within one process.
 */
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace files = eng::files;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer;
        // afterwards `pattern` holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "qb-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern + "/";
        fs::create_directories(root_ + "assets");
        fs::create_directories(root_ + "built");
        fs::create_directories(root_ + "user");
        // One path ends in a slash and the other does not, so lookups show that both forms work.
        files::setSearchPaths({root_ + "assets", root_ + "built/"});
        files::setWritablePath(root_ + "user");
    }
    void TearDown() override {
        // The lock goes first, while its folder still exists. The search and writable paths are
        // global and would otherwise point later tests at a deleted directory.
        files::unlockWritableFolder();
        files::setSearchPaths({});
        files::setWritablePath("");
        fs::remove_all(root_);
    }
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the next line reads it.
    void put(const std::string& rel, const std::string& text) { std::ofstream(root_ + rel, std::ios::binary) << text; }
    std::string root_;
};

// Reads a file with plain streams. A missing file gives an empty string, so it cannot tell missing
// from empty.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(FilesTest, LookupTakesTheFirstSearchPathThenTheWritableFolder) {
    put("assets/both.txt", "override");
    put("built/both.txt", "built");
    put("built/only-built.txt", "b");
    put("user/saved.json", "{}");
    put("built/saved.json", "packaged wins");
    // An empty `expected` stands for "not found", and the loop derives the isFileExist result from
    // it. "saved.json" exists in both built and user; the search path wins by bare name, while the
    // full path still reaches the user copy.
    struct Case {
        std::string name, expected;
    } cases[] = {
        {"both.txt", root_ + "assets/both.txt"},
        {"only-built.txt", root_ + "built/only-built.txt"},
        {"saved.json", root_ + "built/saved.json"},
        {root_ + "user/saved.json", root_ + "user/saved.json"},
        {"missing.txt", ""},
        {root_ + "missing.txt", ""},
        {"", ""},
        {"folder", ""}, // a folder is not a file
    };
    fs::create_directories(root_ + "built/folder");
    for (const auto& c : cases) {
        EXPECT_EQ(files::fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files::isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    put("user/only-user.txt", "u");
    EXPECT_EQ(files::fullPathForFilename("only-user.txt"), root_ + "user/only-user.txt");
    EXPECT_TRUE(files::isDirectoryExist(root_ + "assets"));
    EXPECT_FALSE(files::isDirectoryExist(root_ + "built/both.txt"));
}

TEST_F(FilesTest, ReadsKeepEveryByteAndTellMissingFromEmpty) {
    // The length 8 is passed because the second byte is zero and would otherwise end the string.
    // The mixed line endings would show any text-mode translation.
    const std::string binary("a\0b\xff\n\r\nz", 8);
    put("built/bin.dat", binary);
    put("built/empty.txt", "");
    EXPECT_EQ(files::getStringFromFile("bin.dat"), binary);
    auto data = files::getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(files::getFileSize("bin.dat"), 8);

    // The optional tells an empty file from a missing one. getDataFromFile returns an empty result
    // for a missing file, so there a caller needs getFileSize, which gives -1.
    EXPECT_EQ(files::readText("empty.txt"), std::optional<std::string>(""));
    EXPECT_EQ(files::readText("missing.txt"), std::nullopt);
    EXPECT_TRUE(files::getDataFromFile("missing.txt").empty());
    EXPECT_EQ(files::getFileSize("missing.txt"), -1);
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndLeaveNothingBeside) {
    // A relative path goes to the writable folder.
    ASSERT_TRUE(files::writeStringToFile("first version, longer", "GAME_OPERATE.json"));
    // The second text is shorter than the first, so a write over the old bytes without truncation
    // would leave a visible tail.
    ASSERT_TRUE(files::writeStringToFile("second", "GAME_OPERATE.json"));
    EXPECT_EQ(slurp(root_ + "user/GAME_OPERATE.json"), "second");
    ASSERT_TRUE(files::writeDataToFile({0, 1, 2}, root_ + "user/shot.png"));
    EXPECT_EQ(files::getFileSize(root_ + "user/shot.png"), 3);
    ASSERT_TRUE(files::writeStringToFile("", "empty.txt"));
    EXPECT_EQ(files::readText("empty.txt"), std::optional<std::string>(""));
    // Listing the folder shows whether a write left a temporary file beside its target. Directory
    // order is unspecified, hence the sort; capitals come before small letters.
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(root_ + "user"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"GAME_OPERATE.json", "empty.txt", "shot.png"}));

    EXPECT_TRUE(files::renameFile("shot.png", "ScreenShot_0001.png"));
    EXPECT_TRUE(files::isFileExist(root_ + "user/ScreenShot_0001.png"));
    // The source was renamed away just above, so a second rename has to report failure.
    EXPECT_FALSE(files::renameFile("shot.png", "again.png"));
    EXPECT_TRUE(files::removeFile("ScreenShot_0001.png"));
    EXPECT_FALSE(files::removeFile("ScreenShot_0001.png"));
    EXPECT_TRUE(files::createDirectory(root_ + "user/download/deep"));
    // Creating a folder that is already there counts as success. The next call fails because a
    // regular file stands where a parent folder is needed.
    EXPECT_TRUE(files::createDirectory(root_ + "user/download/deep"));
    EXPECT_FALSE(files::createDirectory(root_ + "user/GAME_OPERATE.json/x"));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(files::writeStringToFile("kept", "record.json"));
    // The temporary file cannot be made where a folder has its name; this fails for root too.
    fs::create_directories(root_ + "user/record.json.tmp");
    EXPECT_FALSE(files::writeStringToFile("lost", "record.json"));
    EXPECT_EQ(slurp(root_ + "user/record.json"), "kept");
    // A write does not create missing parent folders.
    EXPECT_FALSE(files::writeStringToFile("x", root_ + "no/such/folder/file.txt"));
}

TEST_F(FilesTest, AReaderNeverSeesHalfAFile) {
    // The two contents differ in letter and in length, so a mixture, a short read or a leftover
    // tail matches neither.
    const std::string a(256 * 1024, 'a'), b(100 * 1024, 'b');
    const std::string path = root_ + "user/big.txt";
    ASSERT_TRUE(files::writeStringToFile(a, path));
    constexpr int kWrites = 60;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i)
            files::writeStringToFile(i % 2 ? a : b, path);
        done = true;
    });
    int reads = 0, torn = 0;
    // `reads == 0` forces at least one read even if the writer finishes before the loop starts;
    // with none, the test would pass without having checked anything.
    while (!done || reads == 0) {
        std::string seen = slurp(path);
        ++reads;
        if (seen != a && seen != b)
            ++torn;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

TEST_F(FilesTest, ACrashHandlerWritesItsRecordAndTheProcessEndsCleanly) {
    const std::string path = files::getWritablePath() + "GAME_OPERATE.json";
    ASSERT_TRUE(files::writeStringToFile("{\"e\":\"\"}", path));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Both paths are built before the signal, since a handler must not allocate memory. They
        // are static because a handler converted to a plain function pointer cannot capture
        // locals.
        static std::string target = path, temp = files::crashTempPath(path);
        static const char kRecord[] = "{\"e\":\"SIGABRT\"}";
        std::signal(SIGABRT, [](int) {
            // sizeof counts the closing zero byte of the array, so 1 is taken off to keep it out
            // of the file.
            bool ok = files::writeFromSignalHandler(target.c_str(), temp.c_str(), kRecord, sizeof kRecord - 1);
            ::_exit(ok ? 0 : 1);
        });
        // Raises SIGABRT. The handler leaves through _exit, so the child runs neither gtest's
        // shutdown nor the fixture's TearDown, which would delete the parent's directory.
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True for a process that exited by itself and false for one killed by the signal. The exit
    // code then tells whether the handler's write succeeded.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(path), "{\"e\":\"SIGABRT\"}");
    // The temporary file must be gone once the record is in place.
    EXPECT_FALSE(fs::exists(files::crashTempPath(path)));
}

TEST_F(FilesTest, OneProcessHoldsTheWritableFolderUntilItEnds) {
    std::string error;
    // Not there yet: the lock makes the folder.
    files::setWritablePath(root_ + "fresh/profile");
    ASSERT_TRUE(files::lockWritableFolder(error)) << error;
    EXPECT_TRUE(files::lockWritableFolder(error)); // taking it again in the same process is fine

    // A separate lock object is refused even inside the same process, while repeating
    // lockWritableFolder above succeeds.
    eng::FolderLock second;
    EXPECT_FALSE(second.acquire(root_ + "fresh/profile", error));
    EXPECT_NE(error.find("already"), std::string::npos) << error;
    files::unlockWritableFolder();
    // The trailing slash must not make it a different folder. The release below leaves the lock
    // free for the child.
    EXPECT_TRUE(second.acquire(root_ + "fresh/profile/", error)) << error;
    second.release();

    // Another process holds it and is killed: the folder is free at once.
    int ready[2];
    // The pipe tells the parent when the child has tried the lock. Without it the parent could ask
    // first and take the lock itself.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::FolderLock held;
        std::string why;
        char ok = held.acquire(root_ + "fresh/profile", why) ? 'y' : 'n';
        ssize_t n = ::write(ready[1], &ok, 1);
        (void)n;
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    // Blocks until the child has written its result: 'y' if it got the lock, 'n' if not.
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    // The child is paused with the lock still held, so the parent must be refused. After the kill,
    // waitpid makes sure the child is really gone before the last attempt.
    EXPECT_FALSE(files::lockWritableFolder(error));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(files::lockWritableFolder(error)) << error;
}
