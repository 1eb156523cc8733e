/*
 * Joins the main window to the command engine. Menu actions and month-cycle buttons arrive through
 * the hooks of MainWindowHooks; a menu action goes to RunMenuCommand, where a parser works through
 * a host bound to the window, and the host either runs a built-in action here or passes a function
 * to an opener of the window's context. The window carries the shared state: last month and state,
 * recursion depth, busy flag and selected employees. Code that changes the period first updates
 * these fields, then resets the company parameters and, where the data changed, the shared master
 * copy, and redraws the status panel last.
 */
#include "mainwindow/forms/MainWindowCommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/client_commands.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/ArchiveMove.h"
#include "mainwindow/engine/AuxiliaryEdit.h"
#include "mainwindow/engine/BulkCancellation.h"
#include "mainwindow/engine/ComputationChecks.h"
#include "mainwindow/engine/ComputationRun.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/HelpFile.h"
#include "mainwindow/engine/InstructionProtocol.h"
#include "mainwindow/engine/MonthBack.h"
#include "mainwindow/engine/NewMonth.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "mainwindow/engine/PeriodChange.h"
#include "mainwindow/engine/PersonnelMonth.h"
#include "mainwindow/engine/ServiceCode.h"
#include "mainwindow/forms/PeriodChoice.h"
#include "mainwindow/engine/PeriodPreparation.h"
#include "mainwindow/engine/MenuRights.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/engine/WageListLinkRepair.h"
#include "mainwindow/forms/FormMzdy.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "payrolldata/banks/PayeeCleanup.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/HtmlHelp.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/monthtransfer/ControlTables.h"
#include "records/instr/AccountantInstructions.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"

namespace pel::mainwindow {

namespace {

// The tile menu as the rights rules address it.
class TileMenuRights : public IActionMenu {
 public:
  // Keeps only a reference, so the adapter must not outlive the menu; the enable_by_rights hook
  // makes one on the stack for a single call.
  explicit TileMenuRights(ui::TCustomKovraMenu& menu) : menu_(menu) {}
  void EnableItemByAction(int action) override { menu_.EnableItemByAction(action); }
  void DisableItemByAction(int action) override { menu_.DisableItemByAction(action); }
  void RefreshChain() override { menu_.RefreshChain(); }

 private:
  ui::TCustomKovraMenu& menu_;
};

// The clients' start parameters of the run.
core::ClientStartParams ClientParamsOfRun() { return params::ClientStartParamsOfRun(); }

// The run's shared copy of the master data, which the reports and lists
// fill from, is read again after an action that rewrote the month's data or
// moved its state (the computation, the return to IN, a new month): a copy
// of before would print payslips without the computed amounts.
void ReadSharedMasterAgain() {
  // Without the global object there is no shared copy to refresh, and the callers go on to redraw
  // the panel. Otherwise the old copy is freed before the load is asked for, so that the two calls
  // together replace it.
  base::TGlobal* g = base::Global();
  if (g == nullptr) return;
  g->FreeVirtualMaster();
  g->EnsureVirtualMasterLoaded();
}


}  // namespace


void RegisterHelpFileTableForm(std::function<void(const std::string& path)> open) {
  // The opener is moved into the registered closure and lives as long as the registration. The
  // path is asked for inside the closure, at each opening, so it is not fixed at the time of
  // registration.
  tableview::RegisterTableFormOpener(84, [open = std::move(open)](const tableview::TTableFormCall&) {
    const std::string path = CompanyHelpFile();
    // An empty std::function tests false here; calling it would throw std::bad_function_call, so
    // the desktop's viewer takes its place.
    if (open) open(path);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    return false;
  });
}

void RegisterFileLabelRestoreTableForm() {
  // The master file's label is repaired through the callback, because that work belongs to the
  // table view's index filter and the payroll data layer is only handed a way to call it.
  tableview::RegisterTableFormOpener(kFileLabelRestoreForm, [](const tableview::TTableFormCall&) {
    (void)payrolldata::RestoreFileLabels([] { return tableview::TExtTableIndexFilter::RepairMasterLabel(); });
    return false;
  });
}

std::function<void(int context)> HelpViewer(std::shared_ptr<ui::IHtmlHelpControl> control) {
  if (control) {
    // std::function must be copyable, so the viewer sits in a shared_ptr: copies of the returned
    // function all use this one viewer and keep it, and the given control, alive.
    auto viewer = std::make_shared<ui::VIdiVidaZezuDezore>(std::move(control));
    return [viewer](int context) {
      // The help file is asked for and set before each page, so a changed path takes effect at the
      // next help call.
      viewer->SetHelpFile(ApplicationHelpFile());
      viewer->ShowHelpContext(context);
    };
  }
  // The help window is made on first use and goes with the application; a
  // help call after that makes a new one.
  return [window = QPointer<ui::TChmHelpWindow>()](int context) mutable {
    // QPointer turns null by itself once the window is deleted, so this one test covers both the
    // first call and a call after the deletion. The pointer is part of the closure, which is why
    // the lambda is mutable; a copy of the function taken before the first call would make its own
    // window.
    if (window.isNull()) {
      window = new ui::TChmHelpWindow;
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
    }
    // The viewer wants a shared_ptr but lives only for this call. The empty deleter keeps it from
    // deleting the window when it goes out of scope; the window is owned by the deleteLater
    // connection above.
    ui::VIdiVidaZezuDezore viewer(std::shared_ptr<ui::IHtmlHelpControl>(window.data(), [](ui::IHtmlHelpControl*) {}));
    viewer.SetHelpFile(ApplicationHelpFile());
    viewer.ShowHelpContext(context);
  };
}

// The openers give no result for a report, so 0 is returned whenever one is set. With an empty
// opener the base class answers, and its result is passed on; the task methods below follow the
// same pattern but return the opener's own result.
std::int32_t TMainWindowFunctions::RunReportByActionCode(std::int32_t code) {
  const auto& run = form_.Context().openers.run_report;
  if (!run) return UnavailableActionFunctions::RunReportByActionCode(code);
  run(code);
  return 0;
}

// The opener receives only the window as parent; the argument is used just for the base class's
// answer when no opener is set.
std::int32_t TMainWindowFunctions::RunBankTask(std::int32_t argument) {
  const auto& run = form_.Context().openers.run_bank_task;
  if (!run) return UnavailableActionFunctions::RunBankTask(argument);
  return run(static_cast<QWidget*>(&form_));
}

std::int32_t TMainWindowFunctions::RunVeveviTask() {
  const auto& run = form_.Context().openers.run_postal_task;
  if (!run) return UnavailableActionFunctions::RunVeveviTask();
  return run(static_cast<QWidget*>(&form_));
}

std::int32_t TMainWindowFunctions::RunFundsTask(std::int32_t argument) {
  const auto& run = form_.Context().openers.run_funds_task;
  if (!run) return UnavailableActionFunctions::RunFundsTask(argument);
  return run(static_cast<QWidget*>(&form_));
}

std::int32_t TMainWindowFunctions::OptimizePayeeTable() {
  (void)payrolldata::OptimizeCompanyRecipientTable();
  return 0;
}

std::int32_t TMainWindowFunctions::RunTableActionWithFlag(std::int32_t action_type, std::uint8_t flag) {
  // The qualified name picks the dispatcher's free function. Unqualified, the call would find this
  // member first and recurse without end.
  mainwindow::RunTableActionWithFlag(action_type, flag);
  return 0;
}

// Cuts the raw bytes at each CR LF and decodes piece by piece. "ab\r\ncd" gives from = 0 with a
// break at 2, then from = 4 up to the end at 6: two lines. A closing CR LF adds no empty line,
// since from then equals the size, but "ab\r\n\r\ncd" keeps its empty middle line. Empty input
// gives no lines.
std::vector<std::string> StoredReportLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t at = bytes.find("\r\n", from);
    const std::size_t end = at == std::string::npos ? bytes.size() : at;
    // Unscrambling works on the stored bytes, so it must come before the conversion to UTF-8,
    // which can change the number of bytes. The line breaks are searched in the stored bytes,
    // before any unscrambling.
    const std::string line = core::UnscrambleStoredText(std::string_view(bytes).substr(from, end - from));
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
    from = at == std::string::npos ? bytes.size() : at + 2;
  }
  return lines;
}

std::int32_t TMainWindowFunctions::ShowStoredReport(std::int32_t code) {
  // Only the instruction protocol is shown by the window itself; every other code goes to the
  // stored-report opener or, when that is empty, to the base class.
  if (code != kInstructionReportCode) {
    const auto& run = form_.Context().openers.run_stored_report;
    if (!run) return UnavailableActionFunctions::ShowStoredReport(code);
    run(code);
    return 0;
  }
  const std::string path = records::InstructionReportPath(0);
  // Binary mode keeps the CR LF pairs as they are in the file. A text-mode read on Windows would
  // reduce them to LF, and StoredReportLines would then return the whole report as one line.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    core::InformOk("Info", "Sestava " + path + " neexistuje.");
    return 0;
  }
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of building a string.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto* view = new ui::TInfotextForm(&form_);
  view->setObjectName(QStringLiteral("StoredReportView"));
  // The view is not modal and stays open after this method returns, so it deletes itself when
  // closed; if the main window goes first, it is deleted as its child.
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(QString::fromStdString(path));
  view->PridejTextString(StoredReportLines(bytes));
  view->NastavKurzorNaZacatek();
  view->show();
  return 0;
}

std::int32_t TMainWindowFunctions::ShowPayrollInstructions(std::int32_t kind) {
  TInstructionDisplay display;
  // An instruction report comes back into ShowStoredReport, so code 3202 opens in the window's own
  // viewer and other codes go through the opener.
  display.show_report = [this](std::int32_t code) { (void)ShowStoredReport(code); };
  display.show_list = tableview::ShowInstructionErrorList;
  (void)mainwindow::ShowInstructions(kind, display);
  return 0;
}

// Runs the actions the window can do itself; the rest fall to the base class. Most cases drop the
// called function's answer and return 0, since the user has been told by then or the panel shows
// the outcome; the computation passes its result on.
std::int32_t TMainWindowCommandHost::RunBuiltInAction(BuiltInAction action, const RunnerCommand& command) {
  switch (action) {
    case BuiltInAction::DataMaintenance: (void)CopyAndRestore(command.number_text); return 0;
    case BuiltInAction::RestoreInputTables: (void)payrolldata::RestoreInputControlTables(); return 0;
    case BuiltInAction::AnnualSettlementBackup:
      // The same action works in two directions: an empty number text makes the backup, and any
      // other text is handed to the restore.
      if (command.number_text.empty())
        (void)BackupBeforeAction(1);
      else
        (void)RestoreAnnualSettlement(command.number_text);
      return 0;
    case BuiltInAction::Computation: {
      TComputationSteps steps;
      steps.owner = &form_;
      steps.show_stored_report = [this](std::int32_t code) { (void)functions_.ShowStoredReport(code); };
      // Every employee's master data and month items are checked before
      // the first run: errors stop the month with the protocol, warnings
      // are the user's choice.
      steps.run_checks = MenuComputationChecks([this] { form_.SpustKmenMenu = true; });
      // The protocol answers two questions at once: the returned value says whether the run goes
      // on, and to_master_data, filled by reference, asks for the master data menu. The flag is
      // set on the form without changing the returned answer.
      steps.show_protocol = [this] {
        bool to_master_data = false;
        const bool keep = ShowComputationProtocol({}, base::StartParams().GetKindDigit(), to_master_data);
        if (to_master_data) form_.SpustKmenMenu = true;
        return keep;
      };
      steps.build_settlement_reports = [this](const std::string&) {
        TSettlementReportSteps reports;
        reports.build = [] { return BuildMonthReportSets(false, SuiteReportSetSteps()); };
        return BuildSettlementReports(reports, false, form_.JePustenoMimoMenu, base::StartParams().GetKindDigit());
      };
      TComputationRun run(std::move(steps));
      // The selection is copied into the run. RunEmployeeListFollowUp fills the form's list for a
      // marked group and clears it afterwards.
      for (const QString& id : form_.VybraneIDStrings) run.VybraneIDStrings.push_back(id.toStdString());
      run.JePustenoMimoMenu = form_.JePustenoMimoMenu;
      // The enabled group button stands for a group result on display, so its state is taken
      // before the command runs. The pointer is tested first because the button may not exist.
      run.GroupResultShown = form_.b_SkupZamVyp_PredVyp != nullptr && form_.b_SkupZamVyp_PredVyp->isEnabled();
      const std::int32_t result = run.Command(command.number);
      // A PoslStav of 0 means the run has no new state to report, and the window keeps the one it
      // had. The refresh below happens whatever the result was.
      if (run.PoslStav != 0) form_.SetPoslStav(run.PoslStav);
      params::ResetCompanyParams();
      ReadSharedMasterAgain();
      form_.ZobrazMesRokInOut();
      return result;
    }
    case BuiltInAction::SettlementReports:
      (void)BuildSettlementReports({}, true, form_.JePustenoMimoMenu, base::StartParams().GetKindDigit());
      params::ResetCompanyParams();
      form_.ZobrazMesRokInOut();
      return 0;
    case BuiltInAction::BackToIn: ReturnToIn(form_, true); return 0;
    case BuiltInAction::NewMonth: {
      if (command.number == 1) {
        // The personnel accountant goes on in the new month's IPE: the
        // program is started again in it.
        const bool done = StartNewPersonnelMonth({});
        // The start parameters are read only after the month start, so the month and state below
        // are those it left behind.
        const base::TParamSpust_obj& sp = base::StartParams();
        params::ResetCompanyParams();
        if (!done) {
          form_.ZobrazMesRokInOut();
          return 0;
        }
        form_.PoslMes = sp.GetMonth();
        form_.SetPoslStav(3);
        form_.ZobrazMesRokInOut();
        // A finished start must have left state 3. If it did not, the window stays open with the
        // error message instead of closing for the restart.
        if (sp.GetState() != 3) {
          core::InformOk("Interní chyba", "Zahájení nového měsíce nehlásí chyby, ale období není nastaveno na IPE");
          return 0;
        }
        form_.CloseWithoutQuestions();
        core::InformOk("Info", "Vše v pořádku - pokud se po odkliknutí této zprávy program neukončí, ukončete jej "
                               "ručně a znovu spusťte");
        form_.close();
        return 0;
      }
      // A refusal leaves here before any step has run, so nothing needs to be reset or redrawn.
      if (!ConfirmNewMonthBesideNextYear()) return 0;
      TNewMonthSteps steps;
      steps.initialise = [](bool december) { return InitNewMonthData(december); };
      steps.restructure = [] { return PripRestrukturaPlusObnovyIndexu(payrolldata::CheckDataFilesAgainstMaster); };
      // The window's month and state move only when the start succeeded. The parameters and the
      // shared master are read again in either case, because a start that stopped part-way may
      // already have touched them.
      if (StartNewMonth(steps)) {
        form_.PoslMes = base::StartParams().GetMonth();
        form_.SetPoslStav(1);
      }
      params::ResetCompanyParams();
      ReadSharedMasterAgain();
      form_.ZobrazMesRokInOut();
      return 0;
    }
    case BuiltInAction::MonthBack: {
      // front() on an empty string is undefined, so an empty text becomes a blank. "2" goes back a
      // payroll month, "4" a personnel month, and a blank or any other first character leads to
      // the link repair.
      const char variant = command.number_text.empty() ? ' ' : command.number_text.front();
      if (variant != '2' && variant != '4') {
        // The old name's other use: last year's wage-list links repaired.
        (void)RepairLastYearWageListLinks();
        params::ResetCompanyParams();
        return 0;
      }
      const bool personnel = variant == '4';
      const bool done = MonthBack(personnel);
      const base::TParamSpust_obj& sp = base::StartParams();
      // Month and state are taken from the start parameters even when the step back was not done;
      // the window then simply shows the period the program is really in.
      form_.PoslMes = sp.GetMonth();
      form_.SetPoslStav(sp.GetState());
      params::ResetCompanyParams();
      ReadSharedMasterAgain();
      form_.ZobrazMesRokInOut();
      // Only a completed personnel step closes the window for a restart; a payroll step goes on
      // working in the earlier month.
      if (done && personnel) {
        core::InformOk("Info", "Vše v pořádku - pokud se po odkliknutí této zprávy program neukončí, ukončete jej "
                               "ručně a znovu spusťte");
        form_.close();
      }
      return 0;
    }
    case BuiltInAction::BulkCancellation: {
      (void)RunCancellation(command.number);
      params::ResetCompanyParams();
      form_.ZobrazMesRokInOut();
      return 0;
    }
    case BuiltInAction::ArchiveCancelled: {
      (void)MoveCancelledToArchive({});
      params::ResetCompanyParams();
      form_.ZobrazMesRokInOut();
      return 0;
    }
    default: return UnavailableCommandHost::RunBuiltInAction(action, command);
  }
}

void ReturnToIn(TMzdyForm& form, bool ask) {
  // The run mode is noted before the return, so the test below concerns the mode in which the
  // return was started.
  const bool normal = base::StartParams().GetRunMode() == 0;
  // The return stands first in the condition and is therefore tried in every run mode; the mode
  // only decides whether the window's last state becomes 1. Swapping the two operands would skip
  // the return itself outside mode 0.
  if (ReturnToStateIn(ask) && normal) form.SetPoslStav(1);
  params::ResetCompanyParams();
  ReadSharedMasterAgain();
  form.ZobrazMesRokInOut();
}

void ChangePeriodFromWindow(TMzdyForm& form) {
  TPeriodChangeSteps steps;
  steps.choose = [&form](const std::string& prompt, int user_type, int& month, int& state) {
    return ChoosePeriodAndState(&form, prompt, user_type, 1, 3, month, state);
  };
  steps.restructure = [] { return PripRestrukturaPlusObnovyIndexu(payrolldata::CheckDataFilesAgainstMaster); };
  const TPeriodChangeResult result = ChangePeriod(steps, form.PoslMes, form.PoslStav());
  // Without a change neither the auxiliary-edit button nor the panel is touched.
  if (result == TPeriodChangeResult::Unchanged) return;
  // A computed period is no place for a trial computation.
  const bool other = result == TPeriodChangeResult::OtherPeriod;
  // Another period in a state other than OUT enables the button; another period in OUT, or a
  // change that did not lead to another period, disables it.
  form.SetAuxiliaryEditEnabled(other && !params::CompanyParams().IsStateOut());
  form.ZobrazMesRokInOut();
}

// The button is disabled only when the scratch copy was entered; the panel is redrawn either way.
void AuxiliaryEditFromWindow(TMzdyForm& form) {
  // The status panel gives run mode 2 its captions and its group.
  if (EnterAuxiliaryEdit(form.PoslMes)) form.SetAuxiliaryEditEnabled(false);
  form.ZobrazMesRokInOut();
}

// The message goes to the label the user can see: the first one when the panel shows it or the run
// mode is not 0, otherwise the second. The || binds tighter than the ?:, so both tests together
// choose the label.
void SwitchGroupViewFromWindow(TMzdyForm& form) {
  (form.Panel().L_PVE_SkupZamVyp.visible || base::StartParams().GetRunMode() != 0 ? form.L_PVE_SkupZamVyp
                                                                                  : form.L_SkupZamVyp)
      ->setText(QString::fromUtf8("Částečný výpočet k disp."));
  // The button's caption is the only record here of the direction, so it must be read before
  // ResetGroupButtonCaption changes it. Rewording the caption elsewhere without this string would
  // make the comparison fail and the switch go the other way.
  const bool back_to_out = form.b_SkupZamVyp_PredVyp->text() == QString::fromUtf8("Přepnout zpět do OUT");
  (void)SwitchGroupView(back_to_out);
  form.ResetGroupButtonCaption();
  form.ZobrazMesRokInOut();
}

base::RunProgramOwner* TMainWindowCommandHost::ProgramOwner() { return &form_; }

void TMainWindowCommandHost::RefreshStatusPanel() { form_.ZobrazMesRokInOut(); }

bool TMainWindowCommandHost::CheckServiceAccessCode() { return AskServiceCode(); }

// Host and parser live for one command. The recursion depth is lent to the parser and written back
// afterwards, also when the action has no row in the command table and the user only gets the
// message.
void RunMenuCommand(TMzdyForm& form, int action) {
  TMainWindowCommandHost host(form);
  TCommandParser parser(host);
  parser.RekurzeChodu = form.RekurzeChodu;
  if (!RunCommandTableRow(parser, action))
    core::InformOk("Info", "Položka menu " + std::to_string(action) + " nemá v této verzi žádnou funkci.");
  form.RekurzeChodu = parser.RekurzeChodu;
}

bool RunEmployeeListFollowUp(TMzdyForm* form, int follow_up, const std::vector<std::string>& ids) {
  if (form == nullptr) return true;
  TMzdyForm& f = *form;
  if (follow_up == 111) {
    // The busy flag is lowered while the button's handler runs, and the guard puts the earlier
    // value back on every way out, an exception included.
    const bool busy = f.JeSpustenaUlohaMenu;
    f.JeSpustenaUlohaMenu = false;
    struct Restore {
      TMzdyForm& f;
      bool busy;
      ~Restore() { f.JeSpustenaUlohaMenu = busy; }
    } restore{f, busy};
    // The first enabled button wins: the return before the computation, else the group switch.
    // With neither enabled nothing happens, and the list still opens again.
    if (f.b_PredVypocet != nullptr && f.b_PredVypocet->isEnabled())
      f.MonthCycleButtonClick(f.b_PredVypocet);
    else if (f.b_SkupZamVyp_PredVyp != nullptr && f.b_SkupZamVyp_PredVyp->isEnabled())
      f.MonthCycleButtonClick(f.b_SkupZamVyp_PredVyp);
    return true;
  }
  const bool selected = follow_up == 108 || follow_up == 109 || follow_up == 120;
  if (!selected && follow_up != 110) return false;
  // The menu item decides whether a computation is allowed, so the user's rights and the state of
  // the month need no second test here.
  const ui::TKovraMenuItem* compute = f.KovraMenu1 ? f.KovraMenu1->Items().FindByAction(141) : nullptr;
  if (compute == nullptr || !compute->Enabled()) return false;
  const bool busy = f.JeSpustenaUlohaMenu;
  const int depth = f.RekurzeChodu;
  // Puts back the busy flag and the depth, and clears the selection only when this call made it.
  // Selected employees left in the form would otherwise narrow the next computation from the menu.
  struct Restore {
    TMzdyForm& f;
    bool busy;
    int depth;
    bool selected;
    ~Restore() {
      f.JeSpustenaUlohaMenu = busy;
      f.RekurzeChodu = depth;
      if (selected) {
        f.JePustenoMimoMenu = false;
        f.VybraneIDStrings.clear();
      }
    }
  } restore{f, busy, depth, selected};
  f.JeSpustenaUlohaMenu = false;
  // The parser starts one level lower than the window stands: at depth 1 it gets 0, and the guard
  // sets 1 again at the end.
  f.RekurzeChodu = depth - 1;
  if (selected) {
    f.VybraneIDStrings.clear();
    for (const std::string& id : ids) f.VybraneIDStrings.push_back(QString::fromStdString(id));
    f.JePustenoMimoMenu = true;
  }
  TMainWindowCommandHost host(f);
  TCommandParser parser(host);
  parser.JeSpustenaUlohaMenu = false;
  parser.RekurzeChodu = f.RekurzeChodu;
  (void)parser.UkazExeSestavu("LAUNVIX.EXE", selected ? "R0 CALCORA.EXE 6" : "CALCORA.EXE 0", true);
  // The value is computed before the guard runs. The checks and the protocol set SpustKmenMenu
  // when the user wants the master data, and then the list must not open again.
  return !f.SpustKmenMenu;
}

void InstallEmployeeListFollowUp(TMzdyForm& form) {
  // The runner may be called after the window is gone; the QPointer is then null, and the
  // follow-up answers true without touching the form.
  SetEmployeeListFollowUpRunner([window = QPointer<TMzdyForm>(&form)](int follow_up, const std::vector<std::string>& ids) {
    return RunEmployeeListFollowUp(window.data(), follow_up, ids);
  });
}

TMzdyFormHooks MainWindowHooks() {
  TMzdyFormHooks hooks;
  hooks.run_action = [](TMzdyForm& form, ui::TCustomKovraMenu*, int action, ui::TKovraMenuItem*) {
    RunMenuCommand(form, action);
  };
  // The adapter exists only for this call; the rights rules work on it and so reach the tile menu
  // without knowing its class.
  hooks.enable_by_rights = [](ui::TCustomKovraMenu& menu) {
    TileMenuRights rights(menu);
    EnableMenuByUserRights(rights);
  };
  // The backups at closing are data-maintenance requests like any other.
  hooks.backup_before_action = [](int kind) { return BackupBeforeAction(kind); };
  hooks.safety_copy = [] { (void)ArchivniBezpecnostniKopie(SafetyCopyAtCloseRequest()); };
  hooks.signal_sick_leave_client = [] { (void)core::SignalSickLeaveDownloader(ClientParamsOfRun(), 1); };
  hooks.close_sick_leave_client = [] { (void)core::CloseSickLeaveClient(ClientParamsOfRun()); };
  // Buttons are told apart by object name, so renaming one in the form cuts it off from its
  // command. A known button without a command here gets the message with its caption; a name that
  // matches no button does nothing.
  hooks.month_cycle = [](TMzdyForm& form, const std::string& button) {
    if (button == "b_PredVypocet")
      ReturnToIn(form, true);
    else if (button == "b_ZmenaObdobi")
      ChangePeriodFromWindow(form);
    else if (button == "b_SkupZamVyp_PredVyp")
      SwitchGroupViewFromWindow(form);
    else if (button == "b_PomocnaEditaceVypocet")
      AuxiliaryEditFromWindow(form);
    else if (const auto* b = form.findChild<QPushButton*>(QString::fromStdString(button)))
      core::InformOk("Info", "\"" + b->text().toStdString() + "\" není v této verzi programu k dispozici.");
  };
  return hooks;
}

}  // namespace pel::mainwindow
