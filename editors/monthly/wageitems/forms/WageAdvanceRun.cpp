/*
 * Runs the advance computation for the company and shows its protocol. The user's right is settled
 * first and decides whether employees and advance changes are loaded; the engine is called either
 * way and fills the protocol. Its lines are then appended to a single window kept in the
 * application context.
 */
#include "editors/monthly/wageitems/forms/WageAdvanceRun.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "core/app/message_box.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "platform/state/process_state.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::editors::wageitems {

namespace {

// The slot type is local to this function, so other code reaches the window through this
// reference.
std::unique_ptr<ui::TInfotextForm>& Window() {
  struct TSlot {
    std::unique_ptr<ui::TInfotextForm> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool UserMayComputeAdvances() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) return true;
  // Must run before AccessState is read. With no user logged in the answer is already yes;
  // otherwise states up to 4 pass and 5 refuses.
  user->EvaluateAccess(4, false);
  // The run modes alone (auxiliary, anonymous, not current) do not refuse.
  return user->AccessState() <= 4;
}

}  // namespace

ui::TInfotextForm* AdvanceProtocolWindow() { return Window().get(); }

void CloseAdvanceProtocolWindow() { Window().reset(); }

TAdvanceResult ComputeWageAdvances() {
  // Declared outside the try block, so lines gathered before an exception are still shown.
  std::vector<TProtocolLine> protocol;
  TAdvanceResult result;
  const bool may = UserMayComputeAdvances();
  try {
    auto employees = std::make_unique<::pel::master::TExtObjectListKmen>();
    employees->KeepFileOpen = true;
    std::unique_ptr<payrolldata::TExtObjectListZmenZaloh> changes;
    // Without the right nothing is loaded and `changes` stays null; the engine is told so through
    // `may`.
    if (may) {
      (void)employees->Load({});
      // The load can leave the list without a stream, and one is then opened on the master file
      // before the changes are read.
      if (employees->FileStream() == nullptr)
        employees->SetFileStream(
            ::pel::master::TKmenStream::CreateWithSecondFile(base::StartParams().GetMasterFilePath()));
      changes = std::make_unique<payrolldata::TExtObjectListZmenZaloh>(*employees);
      (void)changes->Load({});
    }
    result = ComputeWageAdvances(*employees, changes.get(), CompanyAdvanceServices(*employees), may,
                                 base::IsMultiUserInstallation(), protocol);
  } catch (const std::exception&) {
    core::ShowInfoBox("Nepodařilo se načíst data kmene nebo změn záloh\rInformujte prosím naši firmu", 'E');
  }
  // A run without lines neither creates the window nor raises an existing one.
  if (protocol.empty()) return result;
  auto& window = Window();
  if (!window) {
    window = std::make_unique<ui::TInfotextForm>(nullptr);
    window->KeepTextOnClose();
  }
  window->NastavFont(true);
  for (const auto& line : protocol) {
    switch (line.style) {
      case TProtocolStyle::Heading: window->PridejMainText(line.text); break;
      case TProtocolStyle::Error: window->PridejErrorText(line.text); break;
      case TProtocolStyle::Normal: window->PridejText(line.text); break;
    }
  }
  window->show();
  window->raise();
  return result;
}

void RegisterWageAdvanceTableForm() {
  tableview::RegisterTableFormOpener(166, [](const tableview::TTableFormCall&) {
    (void)ComputeWageAdvances();
    // The opener answers false whatever the computation returned.
    return false;
  });
}

}  // namespace pel::editors::wageitems
