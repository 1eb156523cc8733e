#pragma once
// The portal's local stand-in (portal_stub.py behind the shared HTTPS
// stand-in) for the tests of the portal's clients: started at first use,
// stopped when the test program ends; and a proxy's that asks for a login.

#include <string>
#include "testsupport/main/test_dirs.h"

#include "testsupport/fixtures/https_stand_in.h"

namespace pel::services::test {

inline testsupport::HttpsStandIn& PortalStandIn() {
  static testsupport::HttpsStandIn stand_in(std::string(PEL_SOURCE_DIR) + "/services/net/tests/portal_stub.py", {});
  return stand_in;
}

// A proxy that asks for a login (proxy_stub.py), plain HTTP.
inline testsupport::HttpsStandIn& ProxyStandIn() {
  static testsupport::HttpsStandIn stand_in(std::string(PEL_SOURCE_DIR) + "/services/net/tests/proxy_stub.py", {});
  return stand_in;
}

}  // namespace pel::services::test
