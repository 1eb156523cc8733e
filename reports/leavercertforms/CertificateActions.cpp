#include "reports/leavercertforms/CertificateActions.h"

#include "core/protocol/ExtInfotext.h"
#include "base/app/AppContext.h"
#include "platform/state/process_state.h"
#include "reports/leavercertforms/U_PotUPRoluj.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::reports::leavercertforms {

namespace {

std::vector<std::string>& Pending() {
  struct TState {
    std::vector<std::string> pending;
  };
  return params::CurrentAppContext().LayerState<TState>().pending;
}

[[maybe_unused]] const bool kRegistered = platform::register_process_state(
    "the certificate build's warnings", [] { Pending().clear(); }, [] { return Pending().empty(); });

// Shows the pending warnings when they hold a warning or an error line,
// with the error filter, and lets them go either way.
void ShowPendingProtocol() {
  core::TExtInfotext protocol;
  for (const std::string& line : Pending()) protocol.AddLine(line, core::kLineWarning);
  Pending().clear();
  if (!protocol.HasMarkedLines()) return;
  core::TProtocolWindowSettings settings;
  settings.caption = kCertificateProtocolCaption;
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

}  // namespace

bool PrepareCertificateData(std::uint8_t kind) {
  Pending().clear();
  std::vector<std::string> warnings;
  const auto* openers = params::CurrentAppContext().FindLayerOpeners<TLeaverCertFormOpeners>();
  const bool built = openers != nullptr && openers->build_certificate_data
                         ? openers->build_certificate_data(kind, warnings)
                         : leavercerts::VytvorPotUP(kind, warnings);
  Pending() = std::move(warnings);
  if (!built) ShowPendingProtocol();
  return built;
}

const std::vector<std::string>& PendingCertificateWarnings() { return Pending(); }

void RegisterCertificateForms() {
  tableview::RegisterTableFormPreparation(kCertificateBuildForm,
                                          [](std::uint8_t kind) { return PrepareCertificateData(kind); });
  tableview::RegisterTableFormOpener(kCertificateListForm, [](const tableview::TTableFormCall& c) {
    // The build's warnings come before the list, once.
    ShowPendingProtocol();
    const int mode = c.variant == 0 ? 0 : 1;
    try {
      OpenCertificateList(c.table_code.empty() ? "W161T" : c.table_code, c.read_only, c.parameter, mode, c.filter,
                          nullptr, true);
    } catch (...) {
      (void)CloseCertificateList();
      throw;
    }
    return CloseCertificateList();
  });
}

}  // namespace pel::reports::leavercertforms
