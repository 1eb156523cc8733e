#include "mainwindow/forms/MainWindowCommands.h"

#include <fstream>
#include <iterator>

#include "core/app/client_commands.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/MenuRights.h"
#include "mainwindow/forms/FormMzdy.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "platform/state/process_state.h"
#include "records/instr/U_Instr.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/menu/TKMenu.h"

namespace pel::mainwindow {

namespace {

// The tile menu as the rights rules address it.
class TileMenuRights : public IActionMenu {
 public:
  explicit TileMenuRights(ui::TCustomKovraMenu& menu) : menu_(menu) {}
  void EnableItemByAction(int action) override { menu_.EnableItemByAction(action); }
  void DisableItemByAction(int action) override { menu_.DisableItemByAction(action); }
  void RefreshChain() override { menu_.RefreshChain(); }

 private:
  ui::TCustomKovraMenu& menu_;
};

// The clients' start parameters of the run.
core::ClientStartParams ClientParamsOfRun() {
  core::ClientStartParams c;
  const params::TParamSpust_obj& sp = params::StartParams();
  c.drive_letter = sp.GetDriveLetter();
  c.company_number = sp.GetCompanyNumber();
  c.month = sp.GetMonth();
  c.state = sp.GetState();
  c.run_mode = sp.GetRunMode();
  c.year = sp.GetYear();
  c.program_root = sp.GetProgramRoot();
  if (params::Type_Uziv_obj* user = params::LoggedInUser(); user && user->LoginRecord())
    c.user_id = user->LoginRecord()->Record().ID;
  c.sick_leave_client_exe_dir = sp.GetSickLeaveClientProgramDir();
  c.sick_leave_client_dir = sp.GetSickLeaveClientDir();
  c.sick_leave_log_dir = sp.GetDzdpnDir();
  return c;
}

TReportRunner g_report_runner;

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the main window's report runner", [] { g_report_runner = nullptr; }, [] { return !g_report_runner; });

}  // namespace

void InstallReportRunner(TReportRunner runner) { g_report_runner = std::move(runner); }

std::int32_t TMainWindowFunctions::RunReportByActionCode(std::int32_t code) {
  if (!g_report_runner) return UnavailableActionFunctions::RunReportByActionCode(code);
  g_report_runner(code);
  return 0;
}

std::vector<std::string> StoredReportLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t at = bytes.find("\r\n", from);
    const std::size_t end = at == std::string::npos ? bytes.size() : at;
    const std::string line = core::UnscrambleStoredText(std::string_view(bytes).substr(from, end - from));
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
    from = at == std::string::npos ? bytes.size() : at + 2;
  }
  return lines;
}

std::int32_t TMainWindowFunctions::ShowStoredReport(std::int32_t code) {
  if (code != kInstructionReportCode) return UnavailableActionFunctions::ShowStoredReport(code);
  const std::string path = records::InstructionReportPath(0);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    core::InformOk("Info", "Sestava " + path + " neexistuje.");
    return 0;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* view = new ui::TInfotextForm(&form_);
  view->setObjectName(QStringLiteral("StoredReportView"));
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(QString::fromStdString(path));
  view->PridejTextString(StoredReportLines(bytes));
  view->NastavKurzorNaZacatek();
  view->show();
  return 0;
}

std::int32_t TMainWindowCommandHost::RunBuiltInAction(BuiltInAction action, const RunnerCommand& command) {
  switch (action) {
    case BuiltInAction::DataMaintenance: (void)CopyAndRestore(command.number_text); return 0;
    case BuiltInAction::AnnualSettlementBackup:
      if (command.number_text.empty())
        (void)BackupBeforeAction(1);
      else
        (void)RestoreAnnualSettlement(command.number_text);
      return 0;
    default: return UnavailableCommandHost::RunBuiltInAction(action, command);
  }
}

params::RunProgramOwner* TMainWindowCommandHost::ProgramOwner() { return &form_; }

void TMainWindowCommandHost::RefreshStatusPanel() { form_.ZobrazMesRokInOut(); }

void RunMenuCommand(TMzdyForm& form, int action) {
  TMainWindowCommandHost host(form);
  TCommandParser parser(host);
  parser.RekurzeChodu = form.RekurzeChodu;
  if (!RunCommandTableRow(parser, action))
    core::InformOk("Info", "Položka menu " + std::to_string(action) + " nemá v této verzi žádnou funkci.");
  form.RekurzeChodu = parser.RekurzeChodu;
}

TMzdyFormHooks MainWindowHooks() {
  TMzdyFormHooks hooks;
  hooks.run_action = [](TMzdyForm& form, ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) {
    RunMenuCommand(form, action);
  };
  hooks.enable_by_rights = [](ui::TCustomKovraMenu& menu) {
    TileMenuRights rights(menu);
    EnableMenuByUserRights(rights);
  };
  // The backups at closing are data-maintenance requests like any other.
  hooks.backup_before_action = [](int kind) { return BackupBeforeAction(kind); };
  hooks.safety_copy = [] { (void)ArchivniBezpecnostniKopie(SafetyCopyAtCloseRequest()); };
  hooks.signal_sick_leave_client = [] { (void)core::SignalSickLeaveDownloader(ClientParamsOfRun(), 1); };
  hooks.close_sick_leave_client = [] { (void)core::CloseSickLeaveClient(ClientParamsOfRun()); };
  return hooks;
}

}  // namespace pel::mainwindow
