#include "testsupport/portal/basic_auth_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/files/base64.h"

namespace pel::testsupport::portal {
namespace {

void send_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const auto n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string header(const std::string& head, const std::string& name) {
  const auto at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const auto start = at + 4 + name.size();
  return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace

BasicAuthProxy::BasicAuthProxy(std::string user, std::string password)
    : expected_("Basic " + core::EncodeBase64Standard(user + ":" + password)) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd_, 8);
  socklen_t len = sizeof a;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

BasicAuthProxy::~BasicAuthProxy() {
  stop_ = true;
  thread_.join();
  for (auto& t : connections_) t.join();
  ::close(fd_);
}

std::vector<std::string> BasicAuthProxy::Authorizations() const {
  std::lock_guard lock(mutex_);
  return authorizations_;
}

void BasicAuthProxy::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int c = ::accept(fd_, nullptr, nullptr);
    if (c >= 0) connections_.emplace_back([this, c] { Handle(c); });
  }
}

void BasicAuthProxy::Handle(int c) {
  std::string in;
  char buf[16384];
  while (!stop_) {
    const auto end = in.find("\r\n\r\n");
    if (end == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const auto n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    const std::string head = in.substr(0, end + 2);
    in.erase(0, end + 4);
    const std::string login = header(head, "Proxy-Authorization");
    if (!login.empty()) {
      std::lock_guard lock(mutex_);
      authorizations_.push_back(login);
    }
    const bool connect = head.rfind("CONNECT ", 0) == 0;
    if (!connect || login != expected_) {
      send_all(c, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"office\"\r\n"
                  "Content-Length: 0\r\n\r\n");
      continue;
    }
    // "CONNECT 127.0.0.1:port HTTP/1.1"
    const std::string target = head.substr(8, head.find(' ', 8) - 8);
    const auto colon = target.rfind(':');
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(std::stoi(target.substr(colon + 1))));
    ::inet_pton(AF_INET, target.substr(0, colon).c_str(), &a.sin_addr);
    const int up = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(up, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      send_all(c, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
      ::close(up);
      break;
    }
    ++tunnels_;
    send_all(c, "HTTP/1.1 200 Connection established\r\n\r\n");
    if (!in.empty()) send_all(up, in);
    pollfd both[2] = {{c, POLLIN, 0}, {up, POLLIN, 0}};
    bool open = true;
    while (open && !stop_) {
      if (::poll(both, 2, 20) <= 0) continue;
      for (int i = 0; i < 2 && open; ++i) {
        if ((both[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        const auto n = ::recv(both[i].fd, buf, sizeof buf, 0);
        if (n <= 0) {
          open = false;
        } else {
          send_all(both[1 - i].fd, std::string(buf, static_cast<std::size_t>(n)));
        }
      }
    }
    ::close(up);
    break;
  }
  ::close(c);
}

}  // namespace pel::testsupport::portal
