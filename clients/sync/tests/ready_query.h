#pragma once
// A query the clerk imported and the cycle has yet to send, its request
// file the exchange fixture's test envelope.

#include <string>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/store/QueryList.h"

namespace pel::clients::sync::testing {

inline store::QueryItem ReadyQuery(const char* name, const char* ident) {
  store::QueryItem item;
  item.name = name;
  item.state = store::kStateReady;
  item.state_text = "Připravena k odeslání";
  item.server = "1";
  item.file_ident = ident;
  item.kind = store::kKindDzdpn;
  item.time_difference = 180;
  item.file_size = std::to_string(exchange::test::Envelope().size());
  return item;
}

}  // namespace pel::clients::sync::testing
