#pragma once
// Web requests: an HTTP(S) GET runs on a worker thread, and its answer is delivered on the main
// thread during the frame's update, like any other game callback.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct WebResponse {
  enum class Result { Success, ConnectionError, ProtocolError };
  Result result = Result::ConnectionError;  // ProtocolError: the server answered with status >= 400
  long status = 0;                          // the HTTP status; 0 when no answer came
  std::string text;                         // the body
  std::string error;                        // why it failed
  bool ok() const { return result == Result::Success; }
};

struct WebRequestOptions {
  float timeoutSeconds = 10;          // the whole request, connection included
  size_t maxBytes = 8 * 1024 * 1024;  // a longer body fails the request
};

// The world's request runner (a system: it delivers the answers).
class WebRequestSystem final : public System {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  explicit WebRequestSystem(World& world);
  ~WebRequestSystem() override;  // requests still running are dropped, their callbacks never run
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;
  static WebRequestSystem& Of(World& world);  // made on first use

  // From the main thread. False, with a log line, for an address that is not http or https;
  // the callback then still runs, with a connection error, so that a caller waiting for it goes on.
  bool Get(const std::string& url, Callback callback, WebRequestOptions options = {});

  // Blocks until every request sent has its answer waiting (or `limit` passes); true if so.
  // For quitting and tests: the answers are still delivered by the next update.
  // Sent with every request from now on; none is sent while it is empty.
  void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

  bool WaitUntilAnswered(std::chrono::milliseconds limit);
  size_t Unanswered() const;

  void OnUpdate() override;

 private:
  struct Job {
    uint64_t id;
    std::string url;
    WebRequestOptions options;
    bool loopback;
    std::string userAgent;
  };
  void Run();
  void Finish(uint64_t id, WebResponse response);

  World& world_;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<Job> incoming_;
  std::vector<std::pair<uint64_t, WebResponse>> done_;
  size_t unanswered_ = 0;
  bool stop_ = false;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, Callback> callbacks_;  // main thread only
  std::string userAgent_;                             // main thread only
};

// Requests through the current world.
class WebRequest {
 public:
  static bool Get(const std::string& url, WebRequestSystem::Callback callback, WebRequestOptions options = {});
  static bool Get(const std::string& url, std::function<void(long status, const std::string& text)> callback,
                  WebRequestOptions options = {});
};

}  // namespace engine
