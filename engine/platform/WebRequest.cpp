/*
 * Fetches web addresses over HTTP in the background and hands the answers back during the world's
 * update. Get files the callback under a fresh id and queues a job; a worker thread drives the
 * transfers through one curl multi handle and queues each outcome; OnUpdate then matches outcomes
 * to callbacks by id. The job queue, the answer queue, the stop flag and the unanswered count are
 * shared under one mutex, while the callback table is used without it and never touched by the
 * worker.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// One running request. Curl keeps raw pointers to this object and its error buffer, so it must
// stay at one address until its easy handle is cleaned up.
struct Transfer {
  uint64_t id;
  CURL* easy;
  std::string body;
  size_t maxBytes;
  bool tooLong = false;
  // Starts empty, so a first byte of zero at the end means curl wrote no message.
  char error[CURL_ERROR_SIZE] = {};
};

// Refuses a chunk whole rather than cutting it: with maxBytes 10 and 8 bytes held, a chunk of 3 is
// dropped and the body stays at 8. The flag lets Run tell this abort from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLong = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

// Checks the address and finds whether its host is this machine (which no proxy should see).
bool ParseUrl(const std::string& url, bool* loopback, std::string* why) {
  CURLU* u = curl_url();
  bool ok = false;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    *why = "not a web address";
  } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             (std::string_view(scheme) != "http" && std::string_view(scheme) != "https")) {
    *why = "only http and https are requested";
  } else if (curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    *why = "no host";
  } else {
    const std::string_view h(host);
    *loopback = h == "localhost" || h == "[::1]" || h.starts_with("127.");
    ok = true;
  }
  // Every branch ends here because curl allocates both strings; one that was never fetched is
  // still null, which curl_free accepts.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

WebRequestSystem::WebRequestSystem(World& world) : world_(world) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  world_.AddSystem(this);
  world_.SetService<WebRequestSystem>(this);
  // Started last, since Run uses multi_ at once.
  worker_ = std::thread([this] { Run(); });
}

WebRequestSystem::~WebRequestSystem() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  // The worker must be gone before the multi handle is freed; it detaches its own easy handles on
  // the way out.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  world_.RemoveSystem(this);
  if (world_.GetService<WebRequestSystem>() == this) world_.SetService<WebRequestSystem>(nullptr);
}

WebRequestSystem& WebRequestSystem::Of(World& world) {
  if (auto* s = world.GetService<WebRequestSystem>()) return *s;
  return world.Emplace<WebRequestSystem>(world);
}

// A refused address returns false, yet its callback still runs, with the reason in the error, at
// the next OnUpdate. It is not counted as unanswered, as no job reaches the worker.
bool WebRequestSystem::Get(const std::string& url, Callback callback, WebRequestOptions options) {
  const uint64_t id = nextId_++;
  callbacks_[id] = std::move(callback);
  bool loopback = false;
  std::string why;
  if (!ParseUrl(url, &loopback, &why)) {
    Log::Warning("[WebRequest] refused '" + url + "': " + why);
    std::lock_guard lock(mutex_);
    WebResponse r;
    r.error = why;
    done_.emplace_back(id, std::move(r));
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back({id, url, options, loopback, userAgent_});
    ++unanswered_;
  }
  // Cuts the worker's poll short; a wakeup sent just before the poll begins still ends it, so the
  // job does not sit out the wait.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return true;
}

void WebRequestSystem::Finish(uint64_t id, WebResponse response) {
  std::lock_guard lock(mutex_);
  done_.emplace_back(id, std::move(response));
  --unanswered_;
  answered_.notify_all();
}

// Answered means queued by the worker: callbacks still need an OnUpdate after this returns true.
// False means the limit ran out first.
bool WebRequestSystem::WaitUntilAnswered(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, limit, [this] { return unanswered_ == 0; });
}

size_t WebRequestSystem::Unanswered() const {
  std::lock_guard lock(mutex_);
  return unanswered_;
}

void WebRequestSystem::OnUpdate() {
  std::vector<std::pair<uint64_t, WebResponse>> ready;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue frees the lock before callbacks run, so a callback may call Get; a
    // refusal it causes is delivered on the next update.
    ready.swap(done_);
  }
  for (auto& [id, response] : ready) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;
    Callback cb = std::move(it->second);
    // Erased before the call because a callback that calls Get inserts into this table, which
    // could invalidate the iterator.
    callbacks_.erase(it);
    if (cb) cb(response);
  }
}

void WebRequestSystem::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> transfers;
  for (;;) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      jobs.swap(incoming_);
    }
    for (Job& job : jobs) {
      auto t = std::make_unique<Transfer>();
      t->id = job.id;
      t->maxBytes = job.options.maxBytes;
      t->easy = curl_easy_init();
      CURL* e = t->easy;
      // Curl reads 0 as no limit, so tiny values are raised: 2.5 s gives 2500, while 0.0004 s
      // truncates to 0 and becomes 1.
      const long timeoutMs = std::max(1L, static_cast<long>(job.options.timeoutSeconds * 1000.0f));
      curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
      // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // Holds redirects to the same schemes ParseUrl accepted for the first address.
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
      if (!job.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, job.userAgent.c_str());
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
      curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
      if (job.loopback) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
      curl_multi_add_handle(multi, e);
      transfers.push_back(std::move(t));
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      const CURLcode code = msg->data.result;
      WebResponse r;
      // Stays 0 when the transfer failed before any response arrived.
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.text = std::move(t->body);
      if (code == CURLE_OK) {
        // A completed exchange with status 404 is a ProtocolError and keeps the server's text; a
        // transfer that curl ended is a ConnectionError, whatever part of the body came.
        r.result = r.status >= 400 ? WebResponse::Result::ProtocolError : WebResponse::Result::Success;
        if (r.status >= 400) r.error = "HTTP status " + std::to_string(r.status);
      } else {
        r.result = WebResponse::Result::ConnectionError;
        r.error = t->tooLong ? "answer longer than " + std::to_string(t->maxBytes) + " bytes"
                  : t->error[0] ? std::string(t->error)
                                : std::string(curl_easy_strerror(code));
      }
      // Removing the handle invalidates msg, so its result was copied out above; the id is
      // likewise saved before the erase destroys t.
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      const uint64_t id = t->id;
      std::erase_if(transfers, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      Finish(id, std::move(r));
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers cut off by the stop get no Finish, so their callbacks never run.
  for (auto& t : transfers) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
}

// Without a current world the callback is dropped uncalled, unlike a refused address, which is
// still answered.
bool WebRequest::Get(const std::string& url, WebRequestSystem::Callback callback, WebRequestOptions options) {
  World* w = World::Current();
  if (!w) {
    Log::Error("[WebRequest] no world to deliver the answer to '" + url + "'");
    return false;
  }
  return WebRequestSystem::Of(*w).Get(url, std::move(callback), options);
}

bool WebRequest::Get(const std::string& url, std::function<void(long, const std::string&)> callback,
                     WebRequestOptions options) {
  // The wrapper is never empty itself, so OnUpdate's check cannot catch an empty cb and it is
  // tested here. Result and error are not passed on.
  return Get(
      url, [cb = std::move(callback)](const WebResponse& r) { if (cb) cb(r.status, r.text); }, options);
}

}  // namespace engine
