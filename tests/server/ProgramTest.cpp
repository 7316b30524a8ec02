// quillenbry-server as a program: options, the line it prints, its clock from --time, and a clean stop.

#include "ServerHarness.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It stands outside the namespaces so that it names
// the C library's variable, and it hands our environment on to the child.
extern char** environ;

namespace servertest {
namespace {

// A started child and the reading end of its output. Each one from launch() goes to waitFor()
// once, which collects the process and closes the stream.
struct Program {
    pid_t pid = -1;
    std::FILE* out = nullptr;
};

// Takes the arguments by value because it puts the program's path in front of them and lends their
// buffers to argv.
Program launch(std::vector<std::string> args) {
    args.insert(args.begin(), QB_SERVER_PROGRAM);
    // The pointers are collected after the insert, which may move the strings; `args` must not
    // change again before the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The child needs only the writing end, which is now its standard output.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    Program p;
    EXPECT_EQ(posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the writing end must go, or a read would wait for ever after a child that exits
    // without printing.
    close(pipeFds[1]);
    p.out = fdopen(pipeFds[0], "r");
    return p;
}

int waitFor(Program& p) {
    int status = 0;
    // Waits before closing the stream, so a child that is still printing does not lose its reader.
    waitpid(p.pid, &status, 0);
    std::fclose(p.out);
    // A child killed by a signal gives -1, so the 0 expected after SIGTERM means that the program
    // caught it and exited by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, ServesFromItsStartTimeAndStopsOnTerm) {
    // The folder "new" is not created here; the program has to make it, as the check for server.db
    // shows.
    const auto data = freshFolder("data") / "new";
    const auto content = freshFolder("content");
    writeFile(content / "server.json", kTestContent);
    Program p = launch({"--port", "0", "--data", data.string(), "--time", "1000000000", "--content", content.string()});
    char line[128] = {};
    // Blocks until the program prints its line, so no sleep is needed before the first request.
    // With port 0 this line is also the only way to learn the real port.
    ASSERT_NE(std::fgets(line, sizeof line, p.out), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "server: 127.0.0.1:%d", &port), 1) << line;

    httplib::Client client("127.0.0.1", port);
    const auto res = client.Get("/index/getTime");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.size(), 10u);
    EXPECT_GE(std::stoll(res->body), 1000000000);
    EXPECT_LE(std::stoll(res->body), 1000000000 + 30); // it runs in real time from there
    EXPECT_TRUE(std::filesystem::exists(data / "server.db"));

    kill(p.pid, SIGTERM);
    EXPECT_EQ(waitFor(p), 0);
}

TEST(ServerProgram, RefusesBadOptionsWithStatusTwo) {
    const auto data = freshFolder("data");
    // The valid options are given alongside each bad one, so the status comes from the fault in
    // question. 70000 is above 65535, the highest port.
    const std::vector<std::vector<std::string>> bad = {
        {"--data", data.string()},                    // no port
        {"--port", "0"},                              // no data folder
        {"--port", "70000", "--data", data.string()}, // no such port
        {"--port", "0", "--data", data.string(), "--time", "soon"},
        {"--port", "0", "--data", data.string(), "--bind", "0.0.0.0"},
    };
    for (const auto& args : bad) {
        Program p = launch(args);
        EXPECT_EQ(waitFor(p), 2) << args.back();
    }
}

} // namespace
} // namespace servertest
