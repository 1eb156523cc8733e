#pragma once
// The e-submission client's one way to the authorities' services: the
// prepared request (a file of the item store or a text) is posted through
// the shared portal exchange, dressed for the action code of the item's
// kind. Six kinds go to the labour ministry's B2B service, with the
// subscription key of their group and, in the reference environment, the
// test case the gateway expects; every other code is a ČSSZ request to the
// prepared address. The dressing is built anew for every send, so nothing
// of an MPSV request reaches the next ČSSZ one.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/exchange/portal_exchange.h"

namespace pel::clients::kovralink::posting {

// What a send reads from the installation's settings, again at every send.
struct PostingSettings {
  exchange::ConnectionSettings connection;
  std::string submission_address;  // the ČSSZ address chosen in the settings form
  bool test_environment = false;   // "Testovací"
  std::string mpsv_host;           // the B2B service's host (may carry a port)
  // Reference environment A, B, C, then production A, B, C.
  std::array<std::string, 6> mpsv_keys;
};

// One of the labour ministry's services.
struct MpsvService {
  int code = 0;
  const char* reference_path = "";
  const char* production_path = "";
  char key_group = 'A';
  const char* test_case = "";
};

// The service of an action code; none for a ČSSZ code.
[[nodiscard]] std::optional<MpsvService> MpsvServiceOf(int action_code);
[[nodiscard]] inline bool IsMpsvKind(int action_code) { return MpsvServiceOf(action_code).has_value(); }
// "https://" + host + the path of the environment.
[[nodiscard]] std::string MpsvAddress(const MpsvService& service, const PostingSettings& settings);

// How the request of an action code is dressed (the address only for the
// MPSV codes).
[[nodiscard]] exchange::RequestShape ConfigureHttp(int action_code, const PostingSettings& settings);

// The test every portal address passes: "HTTP://" or "HTTPS://" anywhere,
// in any letter case.
[[nodiscard]] inline bool IsHttpAddress(const std::string& text) { return exchange::HasPortalScheme(text); }

inline constexpr int kUnknownKind = -1;

class Postman {
 public:
  // Over the exchange of the posting form that owns it.
  Postman(exchange::PortalExchange& exchange, exchange::MessageRoute route);

  void SetSettingsSource(std::function<PostingSettings()> source);

  bool SendSoubor(const std::string& file, const std::string& communication_file, int action_code);
  bool SendString(const std::string& text, const std::string& communication_file, const std::string& address,
                  int action_code);
  // True when the request was posted and neither Stop nor a failed
  // transfer set the cancel flag; the answer pane's lines are then in the
  // communication file.
  bool Send(int tag, int action_code, const std::function<void()>& pump = {});
  void Stop() { exchange_.Stop(); }
  [[nodiscard]] bool IsStopped() const { return exchange_.StopTag() != exchange::StopFlag::kRunning; }

  [[nodiscard]] const std::vector<std::string>& Lines() const { return exchange_.Lines(); }
  [[nodiscard]] const std::string& TextToSend() const { return exchange_.TextToSend(); }
  [[nodiscard]] exchange::PortalExchange& Exchange() { return exchange_; }

  // The main window's synchronisation stop routine: kept, never raised.
  std::function<void()> stop_event;

 private:
  exchange::MessageRoute route_;
  exchange::PortalExchange& exchange_;
  std::function<PostingSettings()> settings_;
};

}  // namespace pel::clients::kovralink::posting
