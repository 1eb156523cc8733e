#pragma once
// A tunnelling proxy for the clients' tests on 127.0.0.1: it asks for a
// Basic login, and a CONNECT with the expected user and password is
// tunnelled to the requested host and port (the test portal); anything
// else is refused with 407. It records every Proxy-Authorization it saw.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pel::testsupport::portal {

class BasicAuthProxy {
 public:
  BasicAuthProxy(std::string user, std::string password);
  ~BasicAuthProxy();
  BasicAuthProxy(const BasicAuthProxy&) = delete;
  BasicAuthProxy& operator=(const BasicAuthProxy&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::vector<std::string> Authorizations() const;
  // Tunnels opened after a good login.
  [[nodiscard]] int Tunnels() const { return tunnels_.load(); }

 private:
  void Serve();
  void Handle(int fd);

  std::string expected_;  // "Basic " + Base64(user:password)
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> tunnels_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> authorizations_;
  std::vector<std::thread> connections_;
  std::thread thread_;
};

}  // namespace pel::testsupport::portal
