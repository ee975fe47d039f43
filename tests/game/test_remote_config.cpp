// Remote configuration: the unavailable, file, HTTP, failing and throttled sources, how fetched
// values are taken (truncation, refusals, the always-1 keys) and what the next launch starts with.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/core/constant.h"
#include "game/services/local_remote_config_service.h"
#include "game/services/remote_config_control.h"
#include "game/services/services.h"
#include "game/services/tracker_controller.h"
#include "tests/support/game_fixture.h"

using namespace game;
using testing_support::GameTest;

namespace {

// Checked as a set: without a source, keys not seeded beforehand must be absent from the prefs;
// after a fetch every one must be present, including keys the document left out or sent with a
// refused value.
const char* const kKeys[] = {"fullads_enable", "banner_enable", "startapp_enable", "ads_interval", "ads_interval_ios",
                             "taichi_threshold", "time_load_startapp", "imposter_enable", "level_noads", "iOS_Content",
                             "level_active_shop", "level_noads_mode_delete", "level_unlock_mode_delete"};

// A one-page HTTP server on 127.0.0.1 (an ephemeral port) that answers every request alike.
class TinyHttpServer {
 public:
  // Leaves port_ at 0 and starts no thread if bind or listen fails, so the destructor must cope
  // with a server that never ran.
  explicit TinyHttpServer(std::string response) : response_(std::move(response)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel runs don't collide; getsockname reads
    // the choice back for url().
    addr.sin_port = 0;
    int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 4) != 0) return;
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket listens and port_ is known, because serve() uses fd_ at once.
    thread_ = std::thread([this] { serve(); });
  }
  // On Linux, shutting down a listening socket makes a blocked accept return with an error, which
  // ends serve(). The join must finish before the members go, since the thread reads response_ and
  // writes requests_.
  ~TinyHttpServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path = "/config.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_.load(); }

  // Content-Length is the byte count of the body, which tells the client where it ends; the close
  // header matches serve(), which drops each connection after one answer.
  static std::string ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  // Handles one connection at a time and never looks at the path, so what a test puts in the URL
  // doesn't change the answer.
  void serve() {
    while (!stop_) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      std::string req;
      // Headers may arrive in pieces and the blank line may be split between two reads, so the
      // search runs over all the text gathered. A closed or failed connection ends the loop and
      // still counts as a request.
      while (req.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      // Counted before the answer goes out, so a client that has seen the response is already
      // included in requests().
      ++requests_;
      // MSG_NOSIGNAL turns a client that has hung up into a failed send instead of a SIGPIPE,
      // which would end the whole test process.
      send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
      close(c);
    }
  }
  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// Sets a variable for one scope and removes it even when a failed ASSERT returns early. It unsets
// rather than restoring an earlier value, and keeps only the name's pointer, so the name must
// outlive the guard; the tests pass literals.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~EnvGuard() { unsetenv(name_); }

 private:
  const char* name_;
};

// Adds a ring buffer sink to the default logger, so that tests can wait for and check outcomes
// that show only in the log.
class RemoteConfigTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    spdlog::default_logger()->sinks().push_back(lines);
  }
  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    // The default logger is shared by the whole process, so this test's sink is taken out again;
    // comparing pointers leaves the other sinks in place.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), lines), sinks.end());
    GameTest::TearDown();
  }
  RemoteConfigControl* rc() { return RemoteConfigControl::instance.get(); }
  // Frames until `done` holds (the fetch runs on a worker thread), a few seconds at most.
  bool until(const std::function<bool()>& done) {
    // Each round sleeps to give the worker time, then runs a frame so the main thread can act on
    // the result. The condition is evaluated once more after the loop, so one met by the very last
    // frame still counts.
    for (int i = 0; i < 2000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frames(1);
    }
    return done();
  }
  // The engine log's lines since the test began.
  std::string gameLog() {
    std::string all;
    for (const std::string& l : lines->last_formatted()) all += l;
    return all;
  }
  // Holds the latest 2000 messages; beyond that the oldest drop out and gameLog() no longer finds
  // them.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> lines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(2000);
  std::string writeConfig(const std::string& text) {
    std::string path = data.file("config.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. A second call overwrites the same file.
    std::ofstream(path) << text;
    return path;
  }
  // Boots and waits for the launch's fetch to finish, whatever its outcome.
  void bootAndFetch() {
    boot();
    ASSERT_NE(rc(), nullptr);
    // A failed fetch leaves isDataFetched false, so its log line is the other signal to stop. The
    // log covers the whole test: after one failure, a later call would stop waiting at once. The
    // outcome isn't asserted here; callers check it.
    until([&] { return rc()->isDataFetched || gameLog().find("Fetch encountered an error.") != std::string::npos; });
  }
};

}  // namespace

TEST_F(RemoteConfigTest, WithoutASourceTheServiceIsUnavailableAndNothingIsLoadedOrStored) {
  unsetenv("PI_REMOTE_CONFIG");
  // Differs from the construction default of 2, so the check below can tell whether the stored
  // value was read.
  prefs().setInt("level_noads", 5);  // fetched by an earlier launch
  boot();
  frames(20);
  ASSERT_NE(rc(), nullptr);
  EXPECT_NE(rc()->dependencyStatus, 0);
  EXPECT_EQ(rc()->level_noads, 2);  // the construction default, not the stored 5
  EXPECT_FALSE(rc()->isDataFetched);
  EXPECT_FALSE(gm()->firebaseIsReady);  // bare analytics events stay off
  for (const char* k : kKeys) {
    // Seeded above, so its presence says nothing about what this launch stored.
    if (std::string(k) == "level_noads") continue;
    EXPECT_FALSE(prefs().hasKey(k)) << k;
  }
  EXPECT_NE(gameLog().find("RemoteConfig: could not resolve all dependencies: 7"), std::string::npos);
}

TEST_F(RemoteConfigTest, AFetchedFileIsTruncatedCheckedAppliedAndStored) {
  // The numbers separate similar rules: 3.7 would round to 4 but truncates to 3, and -1.5 would
  // floor to -2 but truncates to -1. -2147483648.9 lies below the 32-bit range until its fraction
  // is dropped, so it is accepted only if the range is checked after truncation; 3e10 is too large
  // either way.
  EnvGuard src("PI_REMOTE_CONFIG", writeConfig(R"({
    "level_noads": 3.7, "ads_interval": -1.5, "fullads_enable": 0, "banner_enable": 0,
    "taichi_threshold": 0.05, "level_active_shop": "12", "imposter_enable": true,
    "time_load_startapp": 3e10, "iOS_Content": -2147483648.9, "unknown_key": 4 })"));
  bootAndFetch();
  ASSERT_TRUE(rc()->isDataFetched) << gameLog();
  EXPECT_EQ(rc()->dependencyStatus, 0);
  EXPECT_TRUE(gm()->firebaseIsReady);
  EXPECT_TRUE(TrackerController::Instance()->firebaseIsReady.load());
  // Field and stored value are listed apart because they can differ: a server's 0 for
  // fullads_enable reaches the field while the prefs hold 1.
  struct Case { const char* key; int field; int stored; };
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 doesn't fit in an
  // int.
  const Case cases[] = {
      {"level_noads", 3, 3},                    // 3.7 → 3
      {"ads_interval", -1, -1},                 // −1.5 → −1
      {"fullads_enable", 0, 1},                 // the field follows the server, the store keeps 1
      {"banner_enable", 0, 1},
      {"level_active_shop", 12, 12},            // a number sent as text
      {"imposter_enable", 0, 0},                // not a number: refused
      {"time_load_startapp", 6, 6},             // beyond 32 bits: refused
      {"iOS_Content", -2147483647 - 1, -2147483647 - 1},  // truncates onto the lowest 32-bit value
      {"level_unlock_mode_delete", 30, 30},     // absent: its default stays
  };
  // Ties each key to its live field. A case added above needs an entry here too, or at() throws.
  const std::map<std::string, int> fields = {
      {"level_noads", rc()->level_noads}, {"ads_interval", rc()->ads_interval},
      {"fullads_enable", rc()->fullads_enable}, {"banner_enable", rc()->banner_enable},
      {"level_active_shop", rc()->level_active_shop}, {"imposter_enable", rc()->imposter_enable},
      {"time_load_startapp", rc()->time_load_startapp}, {"iOS_Content", rc()->iOS_Content},
      {"level_unlock_mode_delete", rc()->level_unlock_mode_delete}};
  for (const Case& c : cases) {
    EXPECT_EQ(fields.at(c.key), c.field) << c.key;
    // The fallback of -99 matches no expected value, so a missing key fails instead of passing as
    // a 0.
    EXPECT_EQ(prefs().getInt(c.key, -99), c.stored) << c.key;
  }
  EXPECT_FLOAT_EQ(rc()->taichi_threshold, 0.05f);
  EXPECT_EQ(prefs().kindOf("taichi_threshold"), "float");
  for (const char* k : kKeys) EXPECT_TRUE(prefs().hasKey(k)) << k;
  std::string log = gameLog();
  for (const char* line : {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
                           "Remote data loaded and ready (last fetch time", "OnRemoteDone 0 --",
                           "imposter_enable refused", "time_load_startapp refused"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(RemoteConfigTest, TheNextLaunchStartsFromTheStoredValuesAndHandsThemOverAsDefaults) {
  EnvGuard src("PI_REMOTE_CONFIG", writeConfig(R"({"level_noads": 5})"));
  bootAndFetch();
  ASSERT_EQ(rc()->level_noads, 5);
  // The next launch's source leaves the key out: the stored 5 is its default.
  writeConfig(R"({"ads_interval": 40})");
  restart();
  bootAndFetch();
  // The construction default is 2 and the new document has no such key, so 5 can only have come
  // from the store.
  EXPECT_EQ(rc()->level_noads, 5);
  EXPECT_EQ(rc()->ads_interval, 40);
  // Asks the service itself rather than the control's field, which shows that the stored value was
  // handed over as its default.
  EXPECT_EQ(Services::remoteConfig().getValue("level_noads").number, 5.0);
}

TEST_F(RemoteConfigTest, FailingSourcesKeepTheStoredValuesAndStillReportTheFetchDone) {
  struct Case { std::string name; std::string body; const char* cause; };
  const Case cases[] = {
      {"missing file", "", "cannot open the file"},
      {"not JSON", "{\"level_noads\": ", "the document is not JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
  };
  for (const Case& c : cases) {
    // An empty body stands for the missing file: the path is formed but nothing is written there.
    std::string path = c.body.empty() ? data.file("absent.json") : writeConfig(c.body);
    EnvGuard src("PI_REMOTE_CONFIG", path);
    // Again unlike the default of 2, so finding 7 after the failure proves the stored value was
    // loaded and kept.
    prefs().setInt("level_noads", 7);
    boot();
    int done = 0;
    rc()->OnFetchDone = [&] { ++done; };
    // The launch's own fetch may have ended before the callback was set, so another is requested
    // to be sure of a report.
    rc()->FetchDataAsync();
    ASSERT_TRUE(until([&] { return done > 0; })) << c.name;
    EXPECT_FALSE(rc()->isDataFetched) << c.name;
    EXPECT_EQ(rc()->level_noads, 7) << c.name;
    std::string log = gameLog();
    // The log accumulates over the loop, so it is the cause that tells one case from another.
    for (const char* line : {"Fetch encountered an error.", "Fetch failed for unknown reason", c.cause})
      EXPECT_NE(log.find(line), std::string::npos) << c.name << ": " << line;
    // Ends this launch while `done`, which the callback holds by reference, is still in scope.
    restart();
  }
}

TEST_F(RemoteConfigTest, AFetchFromALocalHttpServerIsApplied) {
  TinyHttpServer server(TinyHttpServer::ok(R"({"taichi_threshold": 0.25, "level_noads": 9})"));
  EnvGuard src("PI_REMOTE_CONFIG", server.url());
  bootAndFetch();
  ASSERT_TRUE(rc()->isDataFetched) << gameLog();
  EXPECT_FLOAT_EQ(rc()->taichi_threshold, 0.25f);
  EXPECT_EQ(rc()->level_noads, 9);
  // One launch makes exactly one request.
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(RemoteConfigTest, AThrottlingServerIsNotAskedAgainUntilItsTimeIsUp) {
  // Retry-After is in seconds, so the two minutes far outlast the test.
  TinyHttpServer server("HTTP/1.1 429 Too Many Requests\r\nRetry-After: 120\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  EnvGuard src("PI_REMOTE_CONFIG", server.url());
  boot();
  // Waits for both signs: the server counts a request before answering it, so the count alone
  // could let the next fetch start before the client has recorded the throttling.
  ASSERT_TRUE(until([&] { return server.requests() == 1 && gameLog().find("Fetch throttled until ") != std::string::npos; }));
  int done = 0;
  rc()->OnFetchDone = [&] { ++done; };
  rc()->FetchDataAsync();
  ASSERT_TRUE(until([&] { return done > 0; }));
  EXPECT_EQ(server.requests(), 1);  // throttled without a request
  EXPECT_FALSE(rc()->isDataFetched);
  // Nothing was stored or fetched, so the field keeps its construction default and the prefs gain
  // no key.
  EXPECT_EQ(rc()->level_noads, 2);
  EXPECT_FALSE(prefs().hasKey("level_noads"));
}

TEST_F(RemoteConfigTest, AServerErrorIsAFailedFetch) {
  TinyHttpServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  // The query is there only so the log can be searched for it below.
  EnvGuard src("PI_REMOTE_CONFIG", server.url("/config.json?token=s3cret"));
  boot();
  ASSERT_TRUE(until([&] { return gameLog().find("Fetch failed for unknown reason") != std::string::npos; }));
  std::string log = gameLog();
  EXPECT_NE(log.find("HTTP 500"), std::string::npos);
  EXPECT_EQ(log.find("s3cret"), std::string::npos);  // a URL's query never reaches the log
  EXPECT_FALSE(rc()->isDataFetched);
}

// Runs without the game fixture, since both functions can be called directly.
TEST(RemoteConfigSource, OnlyWebUrlsAreFetchedAndLoggedWithoutCredentials) {
  std::atomic<bool> stop{false};
  LocalRemoteConfigOptions o;
  // A URL of another scheme is read as a file name, never handed to libcurl.
  RemoteDocument d = readRemoteDocument("file:///etc/passwd", o, stop);
  EXPECT_EQ(d.result, RemoteDocument::Result::Error);
  // User info, query and fragment are cut while scheme, host and path stay; a plain file path
  // comes back unchanged.
  EXPECT_EQ(loggableSource("https://user:pw@example.org/c.json?key=1#x"), "https://example.org/c.json");
  EXPECT_EQ(loggableSource("/home/me/config.json"), "/home/me/config.json");
}
