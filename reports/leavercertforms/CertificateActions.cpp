#include "reports/leavercertforms/CertificateActions.h"

#include "base/app/AppContext.h"
#include "reports/leavercertforms/LeaverCertificateList.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::reports::leavercertforms {

namespace {

// Shows the build's current warning protocol with its error filter when it
// holds a warning or an error line, and lets the protocols go either way.
void ShowBuildProtocol() {
  (void)reports::insuranceperiods::ShowProtocolErrorFilter();
  reports::insuranceperiods::FreeWarningProtocols();
}

}  // namespace

bool PrepareCertificateData(std::uint8_t kind) {
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TLeaverCertFormOpeners>();
  std::vector<std::string> warnings;
  const bool built = openers != nullptr && openers->build_certificate_data ? openers->build_certificate_data(kind)
                                                                            : leavercerts::VytvorPotUP(kind, warnings);
  if (!built) ShowBuildProtocol();
  return built;
}

void RegisterCertificateForms() {
  tableview::RegisterTableFormPreparation(kCertificateBuildForm,
                                          [](std::uint8_t kind) { return PrepareCertificateData(kind); });
  tableview::RegisterTableFormOpener(kCertificateListForm, [](const tableview::TTableFormCall& c) {
    // The build's warnings come before the list, once.
    ShowBuildProtocol();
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
