/*
 * Serves canned HTTP replies to a client in the same process, one request per connection. The
 * constructor binds and listens before it starts the accepting thread, so clients can connect as
 * soon as it returns. That thread gives each connection a thread of its own, which reads the
 * request head, looks its path up in the routes and either replies or stays quiet. Waits for input
 * are 20 ms polls that recheck the stop flag and the deadline, so the destructor can join the
 * threads.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web request tests: canned answers by path, a bounded
// number of connections, and it stops by itself after its lifetime whatever the test does.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace webtest {

struct Reply {
  // Not explicit, so a route table can spell a reply as {200, "hi"}.
  Reply(int s = 200, std::string b = {}, std::string l = {}) : status(s), body(std::move(b)), location(std::move(l)) {}
  // Accepts and reads the request, never answers.
  static Reply Silent() {
    Reply r;
    r.silent = true;
    return r;
  }
  // Answers with the request's own head, so a test can read the headers sent.
  static Reply Echo() {
    Reply r;
    r.echo = true;
    return r;
  }
  int status;
  std::string body;
  std::string location;  // for redirects
  bool silent = false;
  bool echo = false;
};

class LoopbackServer {
 public:
  explicit LoopbackServer(std::map<std::string, Reply> routes, int maxConnections = 16,
                          std::chrono::seconds lifetime = std::chrono::seconds(20))
      : routes_(std::move(routes)), maxConnections_(maxConnections),
        deadline_(std::chrono::steady_clock::now() + lifetime) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads back which one it was.
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    listen(listen_, 16);
    // Started last, once the socket is listening and all members exist, including handlers_, which
    // is declared after thread_.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    // The accepting thread is joined first, since it may still be adding to handlers_; the socket
    // it polls is closed only after that.
    thread_.join();
    for (auto& t : handlers_) t.join();
    close(listen_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int connections() const { return served_; }

  // A port that nothing listens on (bound, then closed again).
  static int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

 private:
  bool Over() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

  void Serve() {
    while (!Over() && served_ < maxConnections_) {
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      // Counted at accept, before the request has been read.
      ++served_;
      handlers_.emplace_back([this, fd] { Handle(fd); });
    }
  }

  void Handle(int fd) {
    std::string request;
    char buf[1024];
    // The head may arrive in several pieces, so reading goes on until its closing blank line.
    while (request.find("\r\n\r\n") == std::string::npos && !Over()) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4. Without two spaces the path is empty.
    const size_t a = request.find(' '), b = request.find(' ', a + 1);
    const std::string path = a == std::string::npos || b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
    auto it = routes_.find(path);
    // A copy, so an echo can replace the body without changing the routes that other handler
    // threads read.
    Reply reply = it == routes_.end() ? Reply(404, "no route") : it->second;
    if (reply.echo) reply.body = request;
    if (reply.silent) {
      while (!Over()) {  // until the client gives up
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && read(fd, buf, sizeof buf) <= 0) break;
      }
    } else {
      std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                         std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
      if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
      const std::string all = head + "\r\n" + reply.body;
      for (size_t sent = 0; sent < all.size();) {
        // One send may take only part of the data. MSG_NOSIGNAL makes a closed peer an error
        // return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
    }
    close(fd);
  }

  std::map<std::string, Reply> routes_;
  int maxConnections_;
  std::chrono::steady_clock::time_point deadline_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
  std::vector<std::thread> handlers_;  // touched by the serving thread only, until the join
};

}  // namespace webtest
