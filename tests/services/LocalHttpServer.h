/*
 * Serves canned replies over a real loopback socket, so that client code can be tested with no
 * outside network. The constructor binds, listens and starts one thread, which takes connections
 * one at a time, notes the requested path, sends the matching reply and closes. The recorded paths
 * are shared with the test's thread under a mutex, and an atomic flag asks the loop to end. Check
 * Ok() before using the address.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests: it answers each GET with the reply its path
// is given, or 404, and stops after a set number of requests or when dropped.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  explicit LocalHttpServer(std::map<std::string, Reply> replies, int maxRequests = 16)
      : replies_(std::move(replies)), maxRequests_(maxRequests) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reports, so parallel tests
    // do not collide.
    a.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The flag goes first so that the join can end, and the socket is closed only after the thread
    // has stopped using it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return port_ != 0; }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }

 private:
  void Serve() {
    // At most 20 s of waiting in all, however the test goes.
    for (int served = 0, waited = 0; served < maxRequests_ && !stop_ && waited < 200;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) {
        ++waited;
        continue;
      }
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++served;
      std::string request;
      char buf[2048];
      for (int tries = 0; request.find("\r\n\r\n") == std::string::npos && tries < 50; ++tries) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // "GET /a?x=1 HTTP/1.1" gives the path "/a?x=1"; without two spaces the path is empty.
      const size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
      const std::string path = sp1 != std::string::npos && sp2 != std::string::npos
                                   ? request.substr(sp1 + 1, sp2 - sp1 - 1) : std::string();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the reply is sent, so a client that has its answer finds its path in
        // Paths().
        paths_.push_back(path);
      }
      Reply reply{404, "{}"};
      // Replies are looked up without the query: "/a?x=1" finds "/a".
      const std::string route = path.substr(0, path.find('?'));
      if (auto it = replies_.find(route); it != replies_.end()) reply = it->second;
      const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                               "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string all = head + reply.body;
      ::send(c, all.data(), all.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }

  std::map<std::string, Reply> replies_;
  int maxRequests_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
};

}  // namespace servicestest
