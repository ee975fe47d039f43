/*
 * Reads a JSON object of tunable values from a file or URL and serves them as numbers, falling
 * back to defaults. checkDependencies() settles the source, fetch() reads it on a worker thread
 * (or through the browser's fetch), and finishFetch() takes the outcome on the main thread. A
 * fetched document waits in fetched_ until activate() copies it to active_, which is where
 * getValue() looks first. Apart from stop_, the worker uses copies instead of members and hands
 * its result over through the scheduler, where alive_ decides whether it still counts.
 */
#include "game/services/local_remote_config_service.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#else
#include <curl/curl.h>
#endif

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "game/core/date_time.h"
#include "game/services/test_worker_delay.h"

namespace game {

namespace {

constexpr int kNotConfigured = 7;  // "unavailable for another reason"

bool isUrl(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

#ifndef __EMSCRIPTEN__
void initCurlOnce() {
  static std::once_flag once;
  // libcurl's global setup is process-wide, so it runs once however many services or checks ask
  // for it.
  std::call_once(once, [] {
    if (CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
      engine::log::error("remote config: libcurl did not start: {}", curl_easy_strerror(rc));
  });
}

// The state both curl callbacks get as their user pointer; it lives on readUrl()'s stack, which
// outlasts the blocking transfer.
struct Transfer {
  std::string body;
  std::size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stop;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Checked before appending, so body never exceeds maxBytes: with 65536 allowed and 65000 held, a
  // chunk of 1000 is refused.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort, which is how cancel() ends a transfer early instead of
  // waiting for the timeout.
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

#else
void initCurlOnce() {}
#endif

RemoteDocument failed(std::string why) {
  RemoteDocument d;
  d.error = std::move(why);
  return d;
}

RemoteDocument parseDocument(const std::string& text) {
  // With exceptions turned off, bad JSON comes back as a discarded value, so a parse error is not
  // thrown on the worker thread.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return failed("the document is not JSON");
  if (!j.is_object()) return failed("the document is not a JSON object of keys and values");
  RemoteDocument d;
  d.result = RemoteDocument::Result::Ok;
  d.values = std::move(j);
  return d;
}

#ifndef __EMSCRIPTEN__
RemoteDocument readUrl(const std::string& url, const LocalRemoteConfigOptions& o, const std::atomic<bool>& stop) {
  CURL* c = curl_easy_init();
  if (!c) return failed("libcurl could not make a transfer");
  Transfer t{{}, o.maxBytes, false, &stop};
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only the web: no file://, no other protocols, also after a redirect.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  // Keeps libcurl from using signals for timeouts, which is needed because this runs on a worker
  // thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(o.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(o.timeout.count()));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "PuzzleIsle-config/1");
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // libcurl calls onProgress only when progress is switched on, so without this line stop would go
  // unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t retryAfter = 0;
  curl_easy_getinfo(c, CURLINFO_RETRY_AFTER, &retryAfter);
  curl_easy_cleanup(c);

  // Tested before rc, because the refused chunk also makes rc a write error, whose text would hide
  // the real reason.
  if (t.tooLarge) return failed("the document is larger than " + std::to_string(o.maxBytes) + " bytes");
  if (rc != CURLE_OK) return failed(errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)));
  if (status == 429) {
    RemoteDocument d;
    d.result = RemoteDocument::Result::Throttled;
    // retryAfter is 0 when the server gave no Retry-After; the configured default, 60 seconds
    // unless changed, applies then.
    d.retryAfter = retryAfter > 0 ? std::chrono::seconds(retryAfter) : o.defaultThrottle;
    return d;
  }
  if (status < 200 || status >= 300) return failed("the server answered HTTP " + std::to_string(status));
  return parseDocument(t.body);
}
#endif

#ifdef __EMSCRIPTEN__
// In a browser a URL is read with the browser's own fetch, asynchronously on the main thread.
// The browser decides what a page may read (the server's CORS headers, no plain HTTP from an
// HTTPS page) and follows redirects itself.
struct BrowserFetch {
  // The job is owned through userData while the request runs; onBrowserFetchDone() takes it back
  // and frees it.
  std::function<void(RemoteDocument)> deliver;
  LocalRemoteConfigOptions options;
};

// Retry-After in seconds from the response's headers ("name: value" lines); `fallback` when
// missing or given as a date.
std::chrono::seconds retryAfterOf(emscripten_fetch_t* f, std::chrono::seconds fallback) {
  std::string headers(emscripten_fetch_get_response_headers_length(f) + 1, '\0');
  emscripten_fetch_get_response_headers(f, headers.data(), headers.size());
  for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t at = 0; at < headers.size();) {
    std::size_t end = headers.find('\n', at);
    if (end == std::string::npos) end = headers.size();
    if (headers.compare(at, 12, "retry-after:") == 0) {
      const char* v = headers.c_str() + at + 12;
      while (*v == ' ') ++v;
      long long n = 0;
      // Parsing stops at the first non-digit: "retry-after: 120" followed by a carriage return
      // gives 120, a date gives no number and thus the fallback, and 100000 is cut to 86400.
      auto [p, ec] = std::from_chars(v, headers.c_str() + end, n);
      if (ec == std::errc() && p != v && n > 0) return std::chrono::seconds(std::min(n, 86400LL));
      return fallback;
    }
    at = end + 1;
  }
  return fallback;
}

void onBrowserFetchDone(emscripten_fetch_t* f) {
  std::unique_ptr<BrowserFetch> job(static_cast<BrowserFetch*>(f->userData));
  RemoteDocument doc;
  if (f->status >= 200 && f->status < 300) {
    if (f->numBytes > job->options.maxBytes)
      doc = failed("the document is larger than " + std::to_string(job->options.maxBytes) + " bytes");
    else
      doc = parseDocument(std::string(f->data, static_cast<std::size_t>(f->numBytes)));
  } else if (f->status == 429) {
    doc.result = RemoteDocument::Result::Throttled;
    doc.retryAfter = retryAfterOf(f, job->options.defaultThrottle);
  } else if (f->status == 0) {
    doc = failed("the browser could not read it (offline, no answer in time, or not allowed by the server)");
  } else {
    doc = failed("the server answered HTTP " + std::to_string(f->status));
  }
  // Closing frees the response, so doc must hold its own copy of the data by now.
  emscripten_fetch_close(f);
  job->deliver(std::move(doc));
}

void startBrowserFetch(const std::string& url, const LocalRemoteConfigOptions& o,
                       std::function<void(RemoteDocument)> deliver) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(o.timeout.count()) * 1000;
  attr.onsuccess = onBrowserFetchDone;
  attr.onerror = onBrowserFetchDone;
  auto* job = new BrowserFetch{std::move(deliver), o};
  attr.userData = job;
  if (!emscripten_fetch(&attr, url.c_str())) {
    std::unique_ptr<BrowserFetch> owned(job);
    owned->deliver(failed("the browser would not start the request"));
  }
}

// Only for file sources here: URLs go through startBrowserFetch.
RemoteDocument readUrl(const std::string&, const LocalRemoteConfigOptions&, const std::atomic<bool>&) {
  return failed("a URL is read with the browser's fetch, not at once");
}
#endif

RemoteDocument readFile(const std::string& path, const LocalRemoteConfigOptions& o) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed("cannot open the file");
  std::string text;
  // One byte more than allowed is asked for, so an oversized file shows itself without being read
  // whole: with a limit of 65536, a count of 65537 means too large, and exactly 65536 still
  // passes.
  text.resize(o.maxBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return failed("cannot read the file");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > o.maxBytes) return failed("the document is larger than " + std::to_string(o.maxBytes) + " bytes");
  return parseDocument(text);
}

std::string describe(const nlohmann::json& v) {
  std::string s = v.dump();
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

}  // namespace

RemoteDocument readRemoteDocument(const std::string& source, const LocalRemoteConfigOptions& options,
                                  const std::atomic<bool>& stop) {
  return isUrl(source) ? readUrl(source, options, stop) : readFile(source, options);
}

// Cuts the query and fragment first, then looks for the last '@' before the path, so an '@' inside
// the path stays. After the scheme, "u:p@host/a@b?k=1" becomes "host/a@b". A file path is returned
// unchanged.
std::string loggableSource(const std::string& source) {
  if (!isUrl(source)) return source;
  std::string s = source.substr(0, source.find_first_of("?#"));
  std::size_t hostStart = s.find("://") + 3;
  std::size_t pathStart = s.find('/', hostStart);
  std::size_t at = s.rfind('@', pathStart == std::string::npos ? s.size() : pathStart);
  if (at != std::string::npos && at >= hostStart) s.erase(hostStart, at + 1 - hostStart);
  return s;
}

LocalRemoteConfigService::LocalRemoteConfigService(LocalRemoteConfigOptions options) : options_(std::move(options)) {}

LocalRemoteConfigService::~LocalRemoteConfigService() { cancel(); }

// The order matters: stop_ makes the worker give up, the join waits until it no longer uses this
// object, and only then may stop_ be cleared for the next fetch. A result the worker posted before
// it saw stop_ is caught by the new alive_ token. The call blocks until the worker ends.
void LocalRemoteConfigService::cancel() {
  stop_.store(true);
  if (worker_.joinable()) worker_.join();
  stop_.store(false);
  alive_ = std::make_shared<bool>(true);  // what was posted before now finds its token expired
#ifdef __EMSCRIPTEN__
  browserFetchInFlight_ = false;  // its answer will find the old token expired
#endif
}

// Queues work for the main thread, tied to the current alive_ token; after cancel() or destruction
// the weak pointer no longer locks and fn is skipped. With no active world nothing is queued.
void LocalRemoteConfigService::post(std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  auto guarded = [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  };
  if (engine::World* world = engine::World::active()) world->scheduler().post(std::move(guarded));
}

void LocalRemoteConfigService::checkDependencies(std::function<void(int status)> done) {
  // A new launch: nothing fetched yet.
  cancel();
  fetched_ = active_ = nlohmann::json::object();
  info_ = {};
  throttledUntil_.reset();
  if (options_.source) {
    source_ = *options_.source;
  } else {
    const char* env = std::getenv("PI_REMOTE_CONFIG");
    source_ = env ? env : "";
  }
  int status = 0;
  if (source_.empty()) {
    status = kNotConfigured;
    engine::log::info("remote config: no source configured (PI_REMOTE_CONFIG is a path or an http(s) URL)");
  } else {
    if (source_.rfind("http://", 0) == 0 && source_.find("://127.0.0.1") == std::string::npos &&
        source_.find("://localhost") == std::string::npos)
      engine::log::warn("remote config: {} is plain HTTP; values may be altered on the way", loggableSource(source_));
    initCurlOnce();
  }
  post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void LocalRemoteConfigService::setDefaults(std::map<std::string, RemoteDefault> defaults) {
  defaults_ = std::move(defaults);
}

void LocalRemoteConfigService::fetch(std::chrono::seconds, std::function<void(FetchTaskState)> done) {
  // Nothing is cached here: every fetch reads the source, unless the server throttled us.
#ifdef __EMSCRIPTEN__
  bool underWay = browserFetchInFlight_;
#else
  // The worker stays joinable until finishFetch() joins it, so a fetch also counts as under way
  // while its result waits in the queue.
  bool underWay = worker_.joinable() && !stop_.load();
#endif
  if (underWay) {
    // One fetch at a time: the earlier one is still under way.
    post([this, done = std::move(done)] {
      info_.lastFetchStatus = LastFetchStatus::Pending;
      if (done) done(FetchTaskState::Faulted);
    });
    return;
  }
  if (worker_.joinable()) worker_.join();
  // A throttled source is not contacted again until the moment finishFetch() recorded: after a 429
  // with Retry-After 120, fetches in the next 120 seconds end here.
  if (throttledUntil_ && std::chrono::system_clock::now() < *throttledUntil_) {
    post([this, done = std::move(done)] {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      if (done) done(FetchTaskState::Faulted);
    });
    return;
  }
  if (source_.empty()) {
    post([this, done = std::move(done)] { finishFetch(failed("no source configured"), done); });
    return;
  }
  info_.lastFetchStatus = LastFetchStatus::Pending;
  std::weak_ptr<bool> alive = alive_;
  // On the worker this only moves the document into a posted function; the token check and
  // finishFetch() happen on the main thread, since they touch members. It moves done out, so it
  // can be called once.
  auto deliver = [this, alive, done = std::move(done)](RemoteDocument doc) mutable {
    auto fn = [this, alive, done = std::move(done), doc = std::move(doc)]() mutable {
      if (alive.lock()) finishFetch(std::move(doc), done);
    };
    if (engine::World* world = engine::World::active()) world->scheduler().post(std::move(fn));
  };
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: a URL goes to the browser's fetch, whose answer comes back
  // on the main thread; a file is read at once. Either outcome is posted as usual.
  if (isUrl(source_)) {
    browserFetchInFlight_ = true;
    startBrowserFetch(source_, options_, std::move(deliver));
  } else {
    deliver(readRemoteDocument(source_, options_, stop_));
  }
  return;
#endif
  // A headless frame waits for the fetched document before it starts (see expectResult).
  engine::Scheduler::ExpectedResult expected;
  if (engine::World* world = engine::World::active()) expected = world->scheduler().expectResult();
  try {
    // Source and options are copied so the thread does not read members the main thread may
    // change; stop_ is reached through this, which stays valid because the destructor joins.
    worker_ = std::thread([this, source = source_, options = options_, deliver = std::move(deliver),
                           expected]() mutable {
      takeTestWorkerDelay();
      RemoteDocument doc = readRemoteDocument(source, options, stop_);
      if (!stop_.load()) deliver(std::move(doc));
      // Kept until the document is posted; releasing it earlier would let a headless frame start
      // without the result.
      expected.reset();
    });
  } catch (const std::system_error& e) {
    post([this, why = std::string(e.what())] {
      finishFetch(failed("cannot start the fetch thread: " + why), nullptr);
    });
  }
}

void LocalRemoteConfigService::finishFetch(RemoteDocument doc, const std::function<void(FetchTaskState)>& done) {
  if (worker_.joinable()) worker_.join();  // it has posted this and is ending
#ifdef __EMSCRIPTEN__
  browserFetchInFlight_ = false;
#endif
  FetchTaskState state = FetchTaskState::Faulted;
  switch (doc.result) {
    case RemoteDocument::Result::Ok:
      // Only the pending copy changes; a throttled or failed fetch leaves the earlier document in
      // place.
      fetched_ = std::move(doc.values);
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.fetchTime = DateTime::format(DateTime::now());
      state = FetchTaskState::Completed;
      break;
    case RemoteDocument::Result::Throttled: {
      auto until = std::chrono::system_clock::now() + doc.retryAfter;
      throttledUntil_ = until;
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = DateTime::format(DateTime::now() + static_cast<std::time_t>(doc.retryAfter.count()));
      break;
    }
    case RemoteDocument::Result::Error:
      engine::log::error("remote config: cannot fetch {}: {}", loggableSource(source_), doc.error);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      break;
  }
  // Called last, with the worker joined and info_ up to date, so the callback may read info() or
  // start another fetch.
  if (done) done(state);
}

void LocalRemoteConfigService::activate() { active_ = fetched_; }

// Looks in the activated document first, then in the defaults. A key present with an unusable
// value reports a problem instead of falling back to its default, so the caller can tell it from a
// missing one.
RemoteValue LocalRemoteConfigService::getValue(const std::string& key) const {
  RemoteValue out;
  if (auto it = active_.find(key); it != active_.end()) {
    const nlohmann::json& v = *it;
    if (v.is_number()) {
      out.number = v.get<double>();
    } else if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      double d = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
      // The whole string has to be one finite number: "12" gives 12, while "12px" stops at the p
      // and "inf" parses but is not finite, so both are reported.
      if (ec == std::errc() && end == s.data() + s.size() && !s.empty() && std::isfinite(d)) out.number = d;
      else out.problem = "not a number: " + describe(v);
    } else {
      out.problem = "not a number: " + describe(v);
    }
    return out;
  }
  if (auto it = defaults_.find(key); it != defaults_.end()) {
    out.number = std::visit([](auto x) { return static_cast<double>(x); }, it->second);
    return out;
  }
  out.problem = "missing";
  return out;
}

}  // namespace game
