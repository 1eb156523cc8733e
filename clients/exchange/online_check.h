#pragma once
// Whether the portal can be reached: a short TCP connect to its host in
// place of asking the desktop whether it has a connection at all, which says
// little about the portal anyway.

#include <string>
#include <string_view>

namespace pel::clients::exchange {

struct HostPort {
  std::string host;
  int port = 0;
};

// The host and port of an address ("https://host:port/path"; 443 for https
// and 80 for http without a port). An empty host when the text is no such
// address.
[[nodiscard]] HostPort HostPortOf(std::string_view address);

// True when a TCP connection to the host and port opens within the time;
// the connection is closed at once. Name lookup counts against the time
// only as far as the system's resolver lets it.
[[nodiscard]] bool CanConnect(const std::string& host, int port, int timeout_ms);

}  // namespace pel::clients::exchange
