/*
 * Runs the HTTP server around the request handlers. start() loads the content, opens the database,
 * registers the routes and binds the port before a background thread begins to listen. For each
 * routed request a worker thread builds a Form, then answer() runs the handler under one mutex and
 * in one transaction, turning its failures into the game's error replies. Pictures come straight
 * from disk and take neither the mutex nor the database. stop(), which the destructor also calls,
 * ends listening and joins the thread.
 */
#include "platform/server/Server.h"

#include "platform/server/Config.h"
#include "platform/server/Database.h"
#include "platform/server/Routes.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace qbserver {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kDatabaseFile = "server.db";
constexpr const char* kContentFile = "server.json";
constexpr const char* kPicturesFolder = "pictures/";
// Leaves room for percent-encoding, which can turn one byte into three: the largest limit in
// Form.h, 256 KiB, may arrive as 768 KiB.
constexpr size_t kMaxRequestBytes = 1024 * 1024;
constexpr size_t kWorkerThreads =
    4; // requests are answered one at a time anyway; a few threads keep slow clients apart
constexpr size_t kMaxHostBytes = 255;
constexpr auto kStartPoll = std::chrono::milliseconds(1);
constexpr int kMethodNotAllowed = 405;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

std::string errorBody(std::string_view why) {
    json::Out out;
    out.startStatus(kStatusFailed, why);
    out.w().EndObject();
    return out.str();
}

int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// An empty folder stays empty, so a file name added to it is looked up in the working directory
// and not in the root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// The address the client used, so that picture addresses work for it too; anything odd falls back to loopback.
std::string originOf(const httplib::Request& req, int port) {
    const std::string host = req.get_header_value("Host");
    const bool sane = !host.empty() && host.size() <= kMaxHostBytes &&
                      host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:[]") ==
                          std::string::npos;
    return "http://" + (sane ? host : std::string(kLoopback) + ":" + std::to_string(port));
}

} // namespace

struct Server::Impl {
    Options options;
    Config config;
    std::unique_ptr<Database> db;
    httplib::Server http;
    std::thread thread;
    std::mutex mutex; // one request at a time touches the database
    // Set before the listening thread starts, so the workers read it without a lock.
    int port = 0;
    bool started = false;
    // Lets start() stop waiting when listening ends before the server was ever seen running.
    std::atomic<bool> listenEnded{false};

    void answer(Handler handler, const httplib::Request& req, httplib::Response& res);
    void servePicture(const httplib::Request& req, httplib::Response& res);
    void install();
};

void Server::Impl::answer(Handler handler, const httplib::Request& req, httplib::Response& res) {
    // The query is cut from the raw target: "/x?a=1&b=2" gives "a=1&b=2", and a target without "?"
    // gives an empty query.
    const size_t q = req.target.find('?');
    const Form form(q == std::string::npos ? std::string_view() : std::string_view(req.target).substr(q + 1), req.body);
    Reply reply;
    {
        // The clock is read under the lock too, so requests take their times in the order they
        // run.
        std::lock_guard lock(mutex);
        const Context ctx{*db, config, options.clock(), originOf(req, port)};
        try {
            // A throwing handler leaves this block before commit(), and the transaction object is
            // gone before the error reply is built. commit() is inside the try as well, so a
            // DatabaseError from it replaces the handler's reply.
            Transaction t(*db);
            reply = handler(ctx, form);
            t.commit();
        } catch (const BadRequest& e) {
            reply = {e.status, errorBody(e.what())};
        } catch (const DatabaseError& e) {
            reply = {kServerError, errorBody(e.what())};
        }
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.type.c_str());
}

void Server::Impl::servePicture(const httplib::Request& req, httplib::Response& res) {
    // The pattern in install() captures only letters and digits followed by ".png". It must go on
    // excluding slashes, because the name is joined to the folder unchecked.
    std::ifstream in(withSlash(options.contentDir) + kPicturesFolder + req.matches[1].str(), std::ios::binary);
    if (!in) {
        res.status = kNotFound;
        res.set_content(errorBody("no such picture"), "application/json");
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), "image/png");
}

void Server::Impl::install() {
    // httplib takes ownership of the pool and deletes it when listening ends.
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http.set_payload_max_length(kMaxRequestBytes);
    const auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = kMethodNotAllowed;
        res.set_content(errorBody("method not allowed"), "application/json");
    };
    for (const Route& route : routes()) {
        // httplib reads a path as a regular expression, so special characters are escaped to match
        // literally: "a.b" becomes "a\.b".
        const std::string path = std::regex_replace(route.path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        const auto serve = [this, handler = route.handler](const httplib::Request& req, httplib::Response& res) {
            answer(handler, req, res);
        };
        if (route.method == Method::Get) {
            http.Get(path, serve);
            http.Post(path, refuse);
        } else {
            http.Post(path, serve);
            http.Get(path, refuse);
        }
    }
    const std::string pictures = std::string(kPicturesPath) + "([A-Za-z0-9]+\\.png)";
    http.Get(pictures, [this](const httplib::Request& req, httplib::Response& res) { servePicture(req, res); });
    http.Post(pictures, refuse);
    // Anything else that fails (no such path, a body over the limit) still gets the game's error shape.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // httplib also comes here for error statuses set by answer(), whose body already gives the
        // reason and must be kept.
        if (!res.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        res.set_content(errorBody(res.status == kNotFound ? "no such request" : "bad request"), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
}

Server::Server(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // With a default filled in here, answer() can call the clock without checking it.
    if (!impl_->options.clock)
        impl_->options.clock = systemSeconds;
}

Server::~Server() {
    stop();
}

bool Server::start(std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (impl_->started)
        return fail("a server starts only once");
    // Set before anything can fail and never cleared, so a failed start also uses up the object.
    impl_->started = true;
    try {
        impl_->config = Config::load(withSlash(impl_->options.contentDir) + kContentFile);
        std::filesystem::create_directories(impl_->options.dataDir);
        impl_->db = std::make_unique<Database>(withSlash(impl_->options.dataDir) + kDatabaseFile);
        createSchema(*impl_->db);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Routes must be in place before the thread listens, since the workers read them without a
    // lock.
    impl_->install();
    auto& http = impl_->http;
    if (impl_->options.port == 0) {
        impl_->port = http.bind_to_any_port(kLoopback);
        if (impl_->port <= 0)
            return fail("cannot listen on 127.0.0.1");
    } else {
        if (!http.bind_to_port(kLoopback, impl_->options.port))
            return fail("cannot listen on 127.0.0.1:" + std::to_string(impl_->options.port));
        impl_->port = impl_->options.port;
    }
    // Binding was done on the caller's thread, so a port in use is reported by start() and the
    // port is known before the first request.
    impl_->thread = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->listenEnded = true;
    });
    // stop() only reaches a server that has begun listening, so wait for that before handing it out.
    while (!http.is_running() && !impl_->listenEnded)
        std::this_thread::sleep_for(kStartPoll);
    if (!http.is_running()) {
        // Joining here leaves no joinable thread, so a later stop() has nothing to do.
        impl_->thread.join();
        return fail("the server stopped as it started");
    }
    return true;
}

void Server::stop() {
    // Covers a server that never started, one that failed to start and a repeated stop().
    if (!impl_->thread.joinable())
        return;
    impl_->http.stop();
    impl_->thread.join();
}

bool Server::running() const {
    return impl_->thread.joinable() && impl_->http.is_running();
}

int Server::port() const {
    return impl_->port;
}

std::string Server::url() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(impl_->port);
}

Clock realTimeFrom(int64_t unixSeconds) {
    // Counts on the steady clock, so later changes to the system's time do not shift it. Parts of
    // a second are dropped: from 1000, after 2.9 seconds, it gives 1002.
    const auto origin = std::chrono::steady_clock::now();
    return [unixSeconds, origin] {
        const auto passed = std::chrono::steady_clock::now() - origin;
        return unixSeconds + std::chrono::duration_cast<std::chrono::seconds>(passed).count();
    };
}

} // namespace qbserver
