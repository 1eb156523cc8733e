#include "codelists/forms/EmployeeList.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "codelists/engine/EmployeeDocuments.h"
#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "codelists/forms/CodeListScreen.h"
#include "codelists/forms/EmployeeNotePage.h"
#include "core/app/message_box.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameKmen.h"
#include "master/kmen/KmenLayout.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/groups/EmployeeGroupFile.h"
#include "records/notes/EmployeeNoteFile.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/forms/F_InpHrM.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/TGlobal.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/KmenRecord.h"
#include "mainwindow/engine/TableDispatch.h"

namespace pel::codelists {

namespace {

struct TEmployeeListState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  // The handlers of the employee frame's buttons, for the form's lifetime.
  std::unique_ptr<core::TParamFramu> frame_settings;
  std::unique_ptr<TabAkKmUdKovraRoluj> screen;
  int result = 0;
  bool created_params = false;
};

TEmployeeListState& EmployeeListState() { return pel::base::CurrentAppContext().LayerState<TEmployeeListState>(); }

bool PersonnelClerk() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  return user != nullptr && user->GetItemByKey("TypUc", text, value) && value == 1;
}

void Info(const std::string& text) { (void)core::InformOk("Info", text); }

// The refusals of an employee the monthly screens may not touch: cancelled,
// still in the induction list (30) or never started (31); with `ended` also
// an ended employment before the computation and a processing category
// above 2. True when refused (after the message).
bool RefuseEmployee(master::Type_Kmen_obj& e, bool ended) {
  if (e.LoadMarker() != 0) {
    Info("Údaje zrušeného zaměstnance nelze aktualizovat !");
    return true;
  }
  const int status = e.WorkStatus();
  if (status == 30 || status == 31) {
    Info(std::string("Tyto údaje zaměstnance nelze aktualizovat (není ve stavu) ! \r") +
         (status == 30 ? "Zatím je v \"zaváděcím listu\" - Pracovní stav = 30"
                       : "Zaměstnanec nenastoupil - Pracovní stav = 31"));
    return true;
  }
  if (!ended) return false;
  if (status >= 20 && !params::CompanyParams().IsStateOut()) {
    Info("Zaměstnanec má rozvázaný pracovní poměr !");
    return true;
  }
  if (e.m().u8(master::kmen::KATZPRAC) >= 3) {
    Info("Zaměstnanec s kategorií zpracování > 2 !");
    return true;
  }
  return false;
}

// The row's employee in the list's records; nullptr after the message.
master::Type_Kmen_obj* EmployeeOfRow(tableview::TExtTableIndexFilter* data, std::int32_t personal_number) {
  master::Type_Kmen_obj* e =
      data != nullptr && data->EOLKmen != nullptr ? data->EOLKmen->FindByPersonalNumber(personal_number) : nullptr;
  if (e == nullptr) (void)core::InformOk("Chyba", "Nelze otevřít kmen na požadované osobní číslo.");
  return e;
}

// The screens the list opens are only shown after the computation and
// while the list itself is read-only.
bool OpensReadOnly() {
  const TEmployeeListState& st = EmployeeListState();
  return params::CompanyParams().IsStateOut() || (st.screen && st.screen->Form && st.screen->Form->FReadOnly);
}
// Whether the user may look at the employee's monthly screens or schedule,
// and whether he may edit them there: nullopt when the view right is
// missing (after the message); else true for read-only. Without the edit
// right the user is told he will not edit; a computed period only keeps
// the screen read-only. The company may withhold the editing (the action
// of the company policy, asked without a message).
std::optional<bool> ScreenReadOnly(int company_action) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) {
    Info("Akci nelze provést:\rNemáte dostatečná práva pro nahlížení ani editaci");
    return std::nullopt;
  }
  user->EvaluateAccess(4, false);
  if (user->AccessState() >= 5) {
    Info("Akci nelze provést:\r" + user->AccessMessage());
    return std::nullopt;
  }
  params::TParam& param = params::CompanyParams();
  const bool company_may_edit = params::KontrolaAkceIco(company_action, param.GetCompanyId(), false);
  user->EvaluateAccess(16, true);
  const std::uint8_t edit = user->AccessState();
  bool read_only = OpensReadOnly() || !company_may_edit;
  if (edit >= 2) {
    if ((edit & params::kAccessAfterCompute) == 0) Info("Nebudete moci editovat\r" + user->AccessMessage());
    read_only = true;
  }
  return read_only;
}

// The opening's bar in the shared progress window, 22 steps; it goes on
// every way out of the opening, and before the form shows.
class TOpeningProgress {
 public:
  TOpeningProgress() {
    core::TShowObject& window = core::ShowObject();
    window.AddBar(bar_);
    window.SetWindowAndBarText(bar_, "Seznam zaměstanců");
    window.SetBarRange(bar_, 0, 22);
    Step(1, "Nastavení vlastností formuláře");
  }
  ~TOpeningProgress() { End(); }
  TOpeningProgress(const TOpeningProgress&) = delete;
  TOpeningProgress& operator=(const TOpeningProgress&) = delete;
  void Step(int position, const std::string& text) {
    if (bar_ == nullptr) return;
    // Every step is shown: the new text comes with its position at once,
    // past the throttle that would drop quick steps.
    bar_->Position = position;
    core::ShowObject().SetBarText(bar_, text);
  }
  // The columns are steps 6 to 20, one each.
  void ColumnStep(const std::string& ident) { Step(std::min(20, 6 + columns_++), "Přidej sloupec: " + ident); }
  void End() {
    if (bar_ != nullptr) core::ShowObject().RemoveBar(bar_);
  }

 private:
  core::TProgresPanel* bar_ = nullptr;
  int columns_ = 0;
};

// The bar of the opening running now, for the column declarations.
TOpeningProgress* g_opening = nullptr;

// The personnel records of the listed employees, for the rows and the
// export that read them. The induction list's employees are not in the
// master file yet and have none; a company without a personnel file has
// nothing to read, and the opening creates none. False when the load failed
// (it has said why): the list is then not shown.
bool LoadListPersonalData(TabAkKmUdKovraRoluj& s, int mode) {
  tableview::TExtTableIndexFilter* view = s.DataObject;
  if (mode == kInductionListMode || view == nullptr) return true;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return true;
  std::error_code ec;
  const std::string path =
      platform::resolve_path_case(start->GetPersonnelMasterPathByKind(view->PersonalDataKind()));
  if (!std::filesystem::exists(path, ec)) return true;
  return view->LoadPersonalData(false, true, -1);
}

const char* TitleOf(int mode) {
  if (mode == kArchiveMode) return kArchiveTitle;
  if (mode == kInductionListMode) return kInductionTitle;
  return kEmployeeListTitle;
}

// The list of an own file: the induction list or the archive. A missing
// file is created empty first; false when that failed (the creation has
// said why).
bool MakeOwnView(int mode, std::unique_ptr<tableview::TExtTableIndexFilter>& view) {
  const base::TParamSpust_obj& start = base::StartParams();
  const bool induction = mode == kInductionListMode;
  const std::string path = induction ? start.GetZavlFilePath() : start.GetMasterArchiveFilePath(-1);
  const std::string found = platform::resolve_path_case(path);
  if (!std::filesystem::exists(found) &&
      !core::TryCreateFile(path, 0, induction ? "Zavádění zaměstnanců" : "Nelze založit soubor archívu Kmene: " + path))
    return false;
  // Under network locking the file layer takes its record locks in the
  // ".LCK" beside the data file. The installation ships none for the
  // induction list, so it is made here, empty like every shipped one.
  if (induction) {
    const std::string lock = std::filesystem::path(platform::resolve_path_case(path)).replace_extension(".LCK").string();
    if (!std::filesystem::exists(platform::resolve_path_case(lock)) &&
        !core::TryCreateFile(lock, 0, "Zavádění zaměstnanců"))
      return false;
  }
  view = std::make_unique<tableview::TExtTableIndexFilter>();
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->SourceKind = induction ? 2 : 4;
  if (induction) list->SetFileName(platform::resolve_path_case(path));
  (void)list->Load(nullptr);
  view->EOLKmen = std::move(list);
  return true;
}

constexpr const char* kNotSetYet = "Zatím nezadáno !!!";

// The handlers of the frame's buttons this screen answers; the frame says
// "Zatím nezadáno !!!" for the others.
std::unique_ptr<mainwindow::TFFuncNastav> MakeFrameSettingsEmployeeList(TabAkKmUdKovraRoluj& s) {
  auto settings = std::make_unique<mainwindow::TFFuncNastav>();
  auto& a = settings->Actions;
  const TabAkKmUdKovraRoluj::TOperations& op = TabAkKmUdKovraRoluj::Operations();
  a[1] = [&s](QObject*) { (void)s.OpenMasterData(0); };
  if (s.Mode() == kInductionListMode) {
    a[13] = [](QObject*) { platform::show_message(platform::kInfoCaption, "Zatim se nevi, jestli bude k dispozici", 'I'); };
    a[2] = [](QObject*) { platform::show_message(platform::kInfoCaption, "Tu bude obrazovka zadani jednoho zaměstnance", 'I'); };
    return settings;
  }
  if (op.PersonnelData) a[13] = [&s](QObject*) { s.OpenPersonnelData(); };
  if (s.Mode() == kArchiveMode) {
    if (op.DeleteArchivedEmployees)
      a[2] = [&s](QObject*) {
        s.RunOnMarkedEmployees(TabAkKmUdKovraRoluj::Operations().DeleteArchivedEmployees, true);
      };
    return settings;
  }
  if (op.MonthlyData) {
    a[2] = [&s](QObject*) { s.OpenMonthlyData(4); };
    a[10] = [&s](QObject*) { s.OpenMonthlyData(1); };
    a[11] = [&s](QObject*) { s.OpenMonthlyData(2); };
    a[12] = [&s](QObject*) { s.OpenMonthlyData(3); };
  }
  // Each operation on the current employee with what it refreshes.
  const struct {
    int slot;
    TabAkKmUdKovraRoluj::TOperations::TOnEmployee TabAkKmUdKovraRoluj::TOperations::*operation;
    int refresh;
  } on_employee[] = {
      {3, &TabAkKmUdKovraRoluj::TOperations::WorkSchedule, 1},
      {4, &TabAkKmUdKovraRoluj::TOperations::RenumberDepartment, 2},
      {5, &TabAkKmUdKovraRoluj::TOperations::RestoreDepartment, 2},
      {6, &TabAkKmUdKovraRoluj::TOperations::CancelDepartment, 2},
      {7, &TabAkKmUdKovraRoluj::TOperations::MasterDataBeforeComputation, 0},
      {8, &TabAkKmUdKovraRoluj::TOperations::RestoreEmployment, 3},
      {9, &TabAkKmUdKovraRoluj::TOperations::CancelOrRestoreEmployee, 1},
      {15, &TabAkKmUdKovraRoluj::TOperations::GrossWageCalculation, 0},
  };
  for (const auto& e : on_employee)
    if (op.*e.operation)
      a[static_cast<std::size_t>(e.slot)] = [&s, e](QObject*) {
        s.RunOnCurrentEmployee(TabAkKmUdKovraRoluj::Operations().*e.operation, e.refresh);
      };
  a[16] = [&s](QObject*) { (void)s.AddNewEmployee(); };
  if (op.PersonnelTemplates)
    a[20] = [&s](QObject*) { s.RunOnMarkedEmployees(TabAkKmUdKovraRoluj::Operations().PersonnelTemplates, false); };
  if (op.ShowDocuments) a[24] = [&s](QObject*) { s.OpenEmployeeDocuments(); };
  if (s.Instructions) {
    a[21] = [&s](QObject*) { s.ClearEmployeeInstructions(); };
    settings->InstructionsOnly = [&s](QObject*, bool checked) { s.ApplyInstructionsOnly(checked); };
  }
  settings->CheckedOnly = [&s](QObject*, int row_mode) { s.ApplyCheckedRowsOnly(row_mode == 3); };
  settings->HideCancelled = [&s](QObject*, bool checked) { s.ApplyHideFilter(checked); };
  settings->Filter = [&s](QObject*, const std::string& text) { s.ApplyFilterText(text); };
  return settings;
}

// "Export pro Tollerwick" in the grid's pop-up menu of the current list;
// each entry runs the list's action of its code over the current, marked,
// checked or all rows.
void AddExportMenu(TabAkKmUdKovraRoluj& s) {
  if (!s.Form || s.Form->PopMemu == nullptr) return;
  // The grid form's own pop-up items may carry the export already.
  for (const QAction* a : s.Form->PopMemu->actions())
    if (a->objectName() == QLatin1String("PMenHM13")) return;
  QMenu* menu = s.Form->PopMemu->addMenu(QString::fromUtf8("Export pro Tollerwick"));
  menu->setObjectName(QStringLiteral("PMenHM13"));
  menu->setToolTip(QString::fromUtf8("Export dat zaměstnanců do aplikace Tollerwick"));
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    int code;
  } entries[] = {
      {"PMenP1", "Aktuálního zaměstnance", "Export aktuálního zaměstnance.", 122},
      {"PMenP2", "Vybraných zaměstnanců", "Export vybraných zaměstnanců.", 123},
      {"PMenP3", "Zatrhlých zaměstnanců(záložky tabulky)",
       "Export zatrhlých zaměstnanců (mají zatrženou záložku tabulky).", 124},
      {"PMenP4", "Všech zaměstnanců (kompletní)", "Export všech zaměstnanců.", 125},
  };
  for (const auto& e : entries) {
    QAction* action = menu->addAction(QString::fromUtf8(e.caption));
    action->setObjectName(QString::fromUtf8(e.name));
    action->setStatusTip(QString::fromUtf8(e.hint));
    const int code = e.code;
    QObject::connect(action, &QAction::triggered, s.Form.get(), [&s, code] { s.ExecuteAction(code); });
  }
}

// The large frame's page "Poznámka" gets the note editor of the current
// row, disabled when the company may not edit master data or the user's
// access state says so.
void AttachNotePage(TabAkKmUdKovraRoluj& s) {
  if (!s.Form || !s.Notes) return;
  auto* frame = s.Form->findChild<mainwindow::TFrameKmen*>();
  if (frame == nullptr || frame->NotePage == nullptr) return;
  auto* page = new TEmployeeNotePage(s.Notes.get(), frame->NotePage);
  frame->NotePage->layout()->addWidget(page);
  bool locked = !params::KontrolaAkceIco(7, params::CompanyParams().GetCompanyId(), false);
  if (const params::Type_Uziv_obj* user = params::LoggedInUser()) locked = locked || user->AccessState() == 8;
  frame->PageControl->setTabEnabled(1, !locked);
  s.Form->FOnNoteBar = [page](const std::string& text) { page->ShowNoteText(text); };
}

void ShowOpeningFailure(const std::string& cause, int mode) {
  const std::string tail =
      std::string("Chyba při načítání dat do formuláře: ") + TitleOf(mode) + "\r" + "- formulář nebude spuštěn";
  core::ShowInfoBox(cause.empty() ? tail : cause + "\r" + tail, 'W');
}

}  // namespace

TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(const tableview::TKovraRolArgs& args, int mode, bool own_data)
    : TKovraRol(args), mode_(mode), own_data_(own_data) {
  RowSource = [this] {
    master::TExtObjectListKmen* list = EmployeeRecords();
    return list ? list->Count() : 0;
  };
}

master::TExtObjectListKmen* TabAkKmUdKovraRoluj::EmployeeRecords() const {
  return DataObject ? DataObject->EOLKmen.get() : nullptr;
}

void TabAkKmUdKovraRoluj::DeclareColumns(bool extra_columns) {
  const auto column = [this](const char* ident, const char* caption, const char* hint, const char* lookup,
                             std::uint8_t group, std::uint8_t editor, int max_length, std::uint8_t format,
                             const char* data_item, std::uint8_t align, int width, const char* mask,
                             int numeric_id = -1) {
    if (g_opening != nullptr) g_opening->ColumnStep(ident);
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, data_item, format, max_length, false,
                                          editor, group, nullptr, hint, lookup, nullptr, false, false, numeric_id));
  };
  column("Y1b", "Útvar", "Útvar", "NUT01", 15, 1, 7, 0, "Y1b", 1, 60, "!999990");
  column("Y1a", "Os.Číslo", "Osobní Číslo", "", 228, 0, 7, 0, "Y1a", 1, 60, "!999990");
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno", "", 228, 0, 29, 1, "Jmeno", 0, 140,
         "!Cccccccccccccccccccccccccccc");
  column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "", 228, 0, 7, 0, "Y1e", 1, 60, "!999990");
  column("Y2abc", "Dat. Narození", "Dat. Narození", "", 228, 0, 11, 6, "YNarozenRev", 1, 95, "!9999999990");
  column("Y10d", "Stav", "Pracovní stav", "KodPracStav", 28, 1, 3, 0, "Y10d", 1, 42, "!90", 20104);
  column("Y1c", "Kat.", "Kat.", "KatZpKod", 27, 1, 2, 0, "Y1c", 1, 42, "!0", 20013);
  column("Y4d", "Roz.", "Číslo rozvrhu pracovní doby", "", 228, 0, 4, 0, "Y4d", 1, 42, "!900");
  column("Y3f", "DČ", "Druh činnosti", "PracPomerKod", 29, 1, 3, 0, "Y3f", 1, 35, "!00", 20036);
  column("Y3e", "SČ", "Specifikace činnosti", "KodSpecPracPom", 30, 1, 2, 0, "Y3e", 1, 35, "!0", 20035);
  column("Y3j", "S", "Souběh", "", 228, 0, 2, 1, "AN_Soubeh", 1, 40, "!0");
  column("Mesp", "MPol.", "Počet zadaných měsíčních položek", "", 228, 0, 3, 0, "Mesp", 1, 42, "!90");
  column("Zrusen", "Zrušen", "Identifikace zrušení zaměstnanců", "", 228, 0, 7, 1, "Zrusen", 0, 50, "!Cccccc");
  column("Y1f", "Výp.sk.", "Výpočtová skupina zaměstnance", "1", 122, 1, 10, 0, "Y1f", 1, 90, "!999999990");
  if (extra_columns) {
    column("Y65c", "Zdr. poj", "Kód zdravotní pojišťovna zaměstnance", "KodPojistovna", 3, 1, 4, 0, "Y65c", 1, 60,
           "!0000");
    column("STR_RodneCisN", "Rodné číslo", "Rodné číslo", "", 228, 0, 12, 6, "STR_RodneCisN", 1, 95,
           "!ccccccccccc");
  }
}

void TabAkKmUdKovraRoluj::SetHiddenFilterText(const std::string& text) {
  hidden_filter_text_ = text;
  filter_ = ParseHiddenEmployeeFilter(text, OtherUsersGroups);
  filter_parsed_ = true;
}

void TabAkKmUdKovraRoluj::ApplyHideFilter(bool active) {
  SetHideFilterActive(active);
  Refresh();
  MarkInstructionRows();
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  master::Type_Kmen_obj* record = EmployeeCellText(*this, EmployeeRecords(), row, col, text);
  if (record == nullptr) return;
  // The row is judged once, on its first column.
  if (col == 0) HideRowIfFiltered(row, *record);
}

void TabAkKmUdKovraRoluj::HideRowIfFiltered(int row, master::Type_Kmen_obj& record) {
  const auto hide = [&] {
    if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
    InvalidRows->push_back(std::to_string(row));
  };
  if (instructions_only_ && Instructions && Instructions->Mark(record.PersonalNumber()) == 0) {
    hide();
    return;
  }
  if (checked_only_ && Form && !Form->ZjistiZdaMaCTrueZalozku(std::to_string(record.PersonalNumber()))) {
    hide();
    return;
  }
  if (!hide_filter_active_) return;
  if (!filter_parsed_ && !hidden_filter_text_.empty()) SetHiddenFilterText(hidden_filter_text_);
  TEmployeeFilterFacts facts;
  facts.working_state = record.WorkStatus();
  facts.leaving_month = record.m().u8(master::kmen::VYSTMES);
  facts.cancelled = core::TrimSpaces(record.ItemText("Zrusen")) == "ZRUŠEN";
  facts.group = core::TrimSpaces(record.ItemText("Y1f"));
  if (HidesEmployee(filter_, facts)) hide();
}

void TabAkKmUdKovraRoluj::ExecuteAction(int code) {
  if (!ActionGuard || !Form) return;
  tableview::TSelectedEmployees& sel = tableview::SelectedEmployees();
  std::vector<std::int32_t>& ids = sel.numbers;
  switch (code) {
    case 108: case 113: case 115: case 116: case 117: case 118: case 122:
      GetCurrentRowInteger("Y1e", ids);
      break;
    case 109: case 123:
      if (GetMarkedIntegers("Y1e", ids) == 0) return;
      break;
    case 120: case 124:
      if (GetBookmarkedIntegers("Y1e", ids) == 0) return;
      break;
    case 125:
      if (GetAllColumnIntegers("Y1e", ids) == 0) return;
      break;
    default:
      break;
  }
  if ((code == 108 || code == 109 || code == 113 || code == 120) && !ids.empty() && ids.front() != 0) {
    sel.list.clear();
    sel.list_made = true;
    for (const std::int32_t id : ids) sel.list.push_back(std::to_string(id));
  }
  switch (code) {
    case 108:
    case 109:
    case 120:
      // A computation of selected employees needs somebody selected.
      if (!sel.list_made || sel.list.empty()) {
        core::ShowInfoBox("Není vybrán žádný zaměstnanec..výpočet se neprovede.", 'W');
        return;
      }
      EmployeeListState().result = code;
      Form->close();
      return;
    case 110:
    case 111:
      EmployeeListState().result = code;
      Form->close();
      return;
    case 113:
    case 116:
    case 117:
    case 118: {
      if (sel.list_made && sel.list.empty() && code == 113) {
        core::ShowInfoBox("Není vybrán žádný zaměstnanec.", 'W');
        return;
      }
      master::TExtObjectListKmen* list = EmployeeRecords();
      master::Type_Kmen_obj* employee = list && !ids.empty() ? list->FindById(ids.front()) : nullptr;
      const bool payslip = code == 117 || code == 118;
      // A ledger or wage-item report needs the employee's payroll sheet.
      if (employee == nullptr || (!payslip && employee->MPPNM() == 0)) {
        core::ShowInfoBox(payslip ? "Vybraný zaměstnanec nelze spustit." : "Vybraný zaměstnanec nemá mzdový list.",
                          'W');
        return;
      }
      if (!Operations().EmployeeReport) {
        core::ShowInfoBox(kNotSetYet, 'I');
        return;
      }
      ActionGuard = false;
      Guarded([&] { Operations().EmployeeReport(*employee, code); });
      ActionGuard = true;
      return;
    }
    case 122:
    case 123:
    case 124:
    case 125:
      if (ids.empty() || ids.front() == 0) {
        core::ShowInfoBox("Pro export není vybraný žádný zaměstnanec.", 'W');
        return;
      }
      if (!Operations().ExportEmployees) {
        core::ShowInfoBox(kNotSetYet, 'I');
        return;
      }
      Guarded([&] { (void)Operations().ExportEmployees(DataObject, ids); });
      return;
    case 115: {
      master::TExtObjectListKmen* list = EmployeeRecords();
      try {
        (void)editors::master::VymenaSoubehHpp(DataObject,
                                               list && !ids.empty() ? list->FindById(ids.front()) : nullptr);
      } catch (...) {
        (void)core::InformOk("Neočekávaná chyba",
                             "Došlo k neočekávané chybě při výměně souběhu a hlavního pracovního poměru");
      }
      if (list == nullptr) return;
      tableview::TRolTexts indexes;
      for (const std::int32_t id : ids)
        if (const int index = list->IndexOfId(id); index >= 0) indexes.push_back(std::to_string(index));
      RefreshRowsByRecordIndex(indexes);
      return;
    }
    default: {
      // The menu's plain entries go to the frame, which focuses the button
      // of the code and runs it; an empty list has nothing to run them on.
      master::TExtObjectListKmen* list = EmployeeRecords();
      const core::TParamFramu* frames = EmployeeListState().frame_settings.get();
      if (code <= 1 || list == nullptr || list->Count() == 0 || frames == nullptr) return;
      for (std::size_t i = 0; i < core::TParamFramu::kSlots; ++i)
        if (auto* settings = dynamic_cast<mainwindow::TFFuncNastav*>(frames->At(i))) {
          ActionGuard = false;
          Guarded([&] { (void)settings->RunFrameAction(0, code); });
          ActionGuard = true;
          return;
        }
      return;
    }
  }
}

TabAkKmUdKovraRoluj::TAddNewEmployeeAction& TabAkKmUdKovraRoluj::AddNewEmployeeAction() {
  struct TSlot {
    TAddNewEmployeeAction value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

TabAkKmUdKovraRoluj::TOperations& TabAkKmUdKovraRoluj::Operations() {
  return base::CurrentAppContext().LayerState<TOperations>();
}

bool TabAkKmUdKovraRoluj::AddNewEmployee() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr || !AddNewEmployeeAction()) return false;
  // Entry 0: the current row's personal number going in (none in an empty
  // list, whose grid's only row is the header), the new employee's coming out.
  std::vector<std::int32_t> keys;
  if (list->Count() > 0) GetCurrentRowInteger("Y1a", keys);
  if (keys.empty()) keys.push_back(0);
  const bool added = AddNewEmployeeAction()(*list, keys);
  if (!added) return false;
  const int index = keys.empty() || keys.front() == 0 ? -1 : list->IndexOfPersonalNumber(keys.front());
  if (index >= 0) RefreshAtRow(index + 1);
  else Refresh();
  return true;
}

void TabAkKmUdKovraRoluj::MarkInstructionRows() {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int col = ColumnIndexByName("Y1a") + 1;
  if (col <= 0) return;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    const std::string number = core::TrimSpaces(g.GetCells(col, r));
    std::int32_t value = 0;
    (void)std::from_chars(number.data(), number.data() + number.size(), value);
    const int mark = Instructions && value != 0 ? Instructions->Mark(value) : 0;
    SetCellErrorValue(0, r, static_cast<std::uint8_t>(mark));
    (void)WriteCellMessage(0, r, mark != 0 ? number : "-" + number);
  }
}

void TabAkKmUdKovraRoluj::GetRowMessage(int, int, std::string& text) {
  text = Instructions ? Instructions->TextOf(text) : std::string();
}

void TabAkKmUdKovraRoluj::ClearEmployeeInstructions() {
  if (!Form || !Instructions) return;
  const std::int32_t number = CurrentRowValue("Y1a");
  if (number == 0) return;
  Guarded([&] {
    if (!Instructions->Remove(number)) return;
    const int row = Form->Stringgrid->Row();
    (void)SetCellError(0, row, false);
    (void)WriteCellMessage(0, row, "-" + std::to_string(number));
    RepaintGrid();
  });
}

void TabAkKmUdKovraRoluj::ApplyCheckedRowsOnly(bool on) {
  checked_only_ = on;
  Refresh();
  MarkInstructionRows();
  if (on) RepaintGrid();
}

void TabAkKmUdKovraRoluj::ApplyInstructionsOnly(bool on) {
  instructions_only_ = on;
  Refresh();
  MarkInstructionRows();
}

void TabAkKmUdKovraRoluj::GetRowNote(int, int, std::string& text) {
  text = Notes ? Notes->NoteOfRow(text) : std::string();
}

bool TabAkKmUdKovraRoluj::OpenMasterData(int) {
  const tableview::TMasterRecordEditor* editor = MasterRecordEditorOfContext();
  if (!Form || editor == nullptr) return false;
  // An empty list has no row to open (its grid's only row is the header).
  if (EmployeeRecords() == nullptr || EmployeeRecords()->Count() == 0) return false;
  std::vector<std::int32_t> key;
  GetCurrentRowInteger(mode_ == kInductionListMode ? "Y1a" : "Y1e", key);
  if (key.empty() || key.front() < 100) return false;
  const std::int32_t id = mode_ == kInductionListMode ? -1 : key.front();
  const std::int32_t personal_number = mode_ == kInductionListMode ? key.front() : 0;
  const std::vector<int> changed = (*editor)(DataObject, id, Form.get(), personal_number);
  if (mode_ == kArchiveMode || mode_ == kInductionListMode) return true;
  // After the computation the rows show what was computed.
  if (params::CompanyParams().IsStateOut()) return true;
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (list == nullptr || changed.empty()) return true;
  if (changed.size() == 1) {
    const int index = list->IndexOfId(changed.front());
    if (index >= 0) RefreshRow(Form->Stringgrid->Row(), index);
    return true;
  }
  tableview::TRolTexts indexes;
  for (const int changed_id : changed)
    if (const int index = list->IndexOfId(changed_id); index >= 0) indexes.push_back(std::to_string(index));
  RefreshRowsByRecordIndex(indexes);
  return true;
}

void TabAkKmUdKovraRoluj::Guarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba aplikace - ") + e.what(), 'W');
  } catch (...) {
    core::ShowInfoBox("Chyba aplikace.", 'W');
  }
}

std::int32_t TabAkKmUdKovraRoluj::CurrentRowValue(const char* column) {
  master::TExtObjectListKmen* list = EmployeeRecords();
  // An empty list has no row (its grid's only row is the header).
  if (!Form || list == nullptr || list->Count() == 0) return 0;
  std::vector<std::int32_t> values;
  GetCurrentRowInteger(column, values);
  return values.empty() ? 0 : values.front();
}

void TabAkKmUdKovraRoluj::RefreshCurrentRow() {
  // After the computation the rows show what was computed.
  if (!Form || params::CompanyParams().IsStateOut()) return;
  const int index = GetCurrentRowRecordIndex();
  if (index >= 0) RefreshRow(Form->Stringgrid->Row(), index);
}

void TabAkKmUdKovraRoluj::OpenMonthlyData(int kind) {
  const std::int32_t number = CurrentRowValue("Y1a");
  if (number == 0 || !Operations().MonthlyData) return;
  // The editor moves between the employees in the grid's order.
  std::vector<std::string> numbers;
  tableview::TRolTexts texts;
  if (GetAllColumnValues("Y1a", texts))
    for (const std::string& t : texts) numbers.push_back(core::TrimSpaces(t));
  Guarded([&] {
    const std::int32_t ended = Operations().MonthlyData(DataObject, number, kind, numbers);
    if (params::CompanyParams().IsStateOut()) return;
    if (ended == 0 || ended == number) {
      RefreshCurrentRow();
      return;
    }
    (void)Form->PresunRadekNaPolozkuvAliasSloupci("Y1a", std::to_string(ended));
    Refresh();
  });
}

// refresh: 0 nothing, 1 the current row, 2 the whole grid, 3 the master
// data in mode 1 (a restored employment).
void TabAkKmUdKovraRoluj::RunOnCurrentEmployee(const TOperations::TOnEmployee& operation, int refresh) {
  const std::int32_t number = CurrentRowValue("Y1a");
  if (number == 0 || !operation) return;
  Guarded([&] {
    if (!operation(DataObject, number)) return;
    switch (refresh) {
      case 1: RefreshCurrentRow(); break;
      case 2: Refresh(); break;
      case 3: (void)OpenMasterData(1); break;
      default: break;
    }
  });
}

void TabAkKmUdKovraRoluj::RunOnMarkedEmployees(const TOperations::TOnEmployees& operation, bool close_after) {
  if (!Form || !operation) return;
  std::vector<std::int32_t> ids;
  if (GetMarkedIntegers("Y1e", ids) == 0) return;
  Guarded([&] {
    const bool done = operation(DataObject, ids);
    if (close_after && done)
      Form->close();
    else
      Form->Stringgrid->setFocus();
  });
}

void TabAkKmUdKovraRoluj::OpenPersonnelData() {
  const std::int32_t id = CurrentRowValue("Y1e");
  if (id == 0 || !Operations().PersonnelData) return;
  Guarded([&] { Operations().PersonnelData(DataObject, id); });
}

void TabAkKmUdKovraRoluj::OpenEmployeeDocuments() {
  if (mode_ == kInductionListMode) return;
  const std::int32_t id = CurrentRowValue("Y1e");
  if (id < 100) return;
  params::TParam& param = params::CompanyParams();
  std::string stored;
  double value = 0;
  if (!param.GetItemByKey("P329", stored, value)) stored.clear();
  const std::optional<std::string> folder = EmployeeDocumentsFolder(core::TrimSpaces(stored), id);
  if (!folder) return;
  std::string name;
  if (master::TExtObjectListKmen* list = EmployeeRecords())
    if (master::Type_Kmen_obj* employee = list->FindById(id)) name = employee->FullName(false);
  std::string user_text;
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    std::string text, id_text;
    double number = 0;
    (void)user->GetItemByKey("Ucetni", text, number);
    (void)user->GetItemByKey("ID", id_text, number);
    user_text = core::TrimSpaces(text) + "( ID: " + core::TrimSpaces(id_text) + " )";
  }
  if (Operations().ShowDocuments)
    Operations().ShowDocuments(*folder, user_text, name, " (IDZam:" + std::to_string(id) + ")");
}

void TabAkKmUdKovraRoluj::ApplyFilterText(const std::string& text) {
  if (text == hidden_filter_text_) return;
  SetHiddenFilterText(text);
  Refresh();
}

void TabAkKmUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void InstallEmployeeScreenOperations() {
  TabAkKmUdKovraRoluj::TOperations& op = TabAkKmUdKovraRoluj::Operations();
  // The personnel templates are not offered to the payroll's users.
  op.PersonnelTemplates = [](tableview::TExtTableIndexFilter*, const std::vector<std::int32_t>&) {
    Info("Akci nelze provést: Tato funkce není zpřístupněna");
    return false;
  };
  op.MonthlyData = [](tableview::TExtTableIndexFilter* data, std::int32_t number, int kind,
                      const std::vector<std::string>& grid_order) -> std::int32_t {
    if (kind < 1 || kind > 4) return 0;
    if (PersonnelClerk()) {
      Info("Personální účetní nemá oprávnění k měsíčním položkám");
      return 0;
    }
    master::Type_Kmen_obj* e = EmployeeOfRow(data, number);
    if (e == nullptr || RefuseEmployee(*e, false)) return 0;
    constexpr int kMonthlyItemsEditing = 9;
    const std::optional<bool> read_only = ScreenReadOnly(kMonthlyItemsEditing);
    if (!read_only) return 0;
    // Where the screen may change one employee's items, his record is held
    // for it (read through) while it shows: a second user gets the message
    // instead of the same items to edit. The screen itself takes no lock
    // over the list's employees, so this is the only one. The combined
    // screen of all three steps through its own employees.
    constexpr int kAllThreeKind = 4;
    master::TKmenStream* held = nullptr;
    if (!*read_only && kind != kAllThreeKind && base::IsMultiUserInstallation()) {
      if (data->EOLKmen->FileStream() == nullptr)
        data->EOLKmen->SetFileStream(master::TKmenStream::CreateWithSecondFile(data->EOLKmen->GetFileName()));
      held = data->EOLKmen->FileStream();
      bool locked = false;
      try {
        locked = held != nullptr && held->LockRecord(e->FPos());
      } catch (const std::exception&) {
        locked = false;
      }
      if (!locked) {
        Info("Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
        return 0;
      }
      held->SetReadThrough(true);
    }
    struct TRelease {
      master::TKmenStream* stream;
      ~TRelease() {
        if (stream == nullptr) return;
        stream->UnlockAll();
        stream->SetReadThrough(false);
      }
    } release{held};
    // The monthly screen finds its employee in the employee-number array.
    tableview::SelectedEmployees().numbers = {number};
    constexpr int kWageItemsForm = 43;  // "W44T"; deductions, deviations and all three follow
    // The one-employee screens step through the list's rows in grid order.
    std::vector<std::string> order = grid_order;
    mainwindow::OpenTableForm(kWageItemsForm + kind - 1, *read_only, "", data, &order, -1);
    // A screen that stepped leaves the employee it ended on marked, so the
    // list can move its cursor to him.
    const std::vector<std::int32_t>& marked = tableview::SelectedEmployees().numbers;
    return marked.empty() ? number : marked.front();
  };
  op.WorkSchedule = [](tableview::TExtTableIndexFilter* data, std::int32_t number) {
    if (PersonnelClerk()) {
      Info("Personální účetní nemá oprávnění k rozvrhům pracovní doby");
      return false;
    }
    master::Type_Kmen_obj* e = EmployeeOfRow(data, number);
    if (e == nullptr || RefuseEmployee(*e, true)) return false;
    constexpr int kScheduleEditing = 8;
    const std::optional<bool> access = ScreenReadOnly(kScheduleEditing);
    if (!access) return false;
    const bool read_only = *access;
    tableview::SelectedEmployees().numbers = {number};
    constexpr int kScheduleForm = 40;  // "W41T"; the dispatcher reopens it while it asks
    const auto schedule = [e] {
      std::string text;
      double value = 0;
      return e->GetItemByKey("Y4d", text, value) ? static_cast<std::int32_t>(value) : 0;
    };
    const std::int32_t before = schedule();
    std::vector<std::string> selection{std::to_string(before)};
    // The plain schedule number: the calendar takes the marked number as a
    // personal number and may edit (1000 + n is the editor's viewing).
    mainwindow::OpenTableForm(kScheduleForm, read_only, std::to_string(before), data, &selection, -1);
    return !read_only && schedule() != before;
  };
  op.GrossWageCalculation = [](tableview::TExtTableIndexFilter* data, std::int32_t number) {
    if (PersonnelClerk()) {
      Info("Personální účetní nemá oprávnění k výpočtu");
      return false;
    }
    master::Type_Kmen_obj* e = EmployeeOfRow(data, number);
    if (e == nullptr) return false;
    // Another user may have changed the record since the list was read.
    if (base::IsNetworkLockingOn()) {
      if (master::TKmenStream* stream = data->EOLKmen->FileStream()) {
        master::KmenImage image;
        stream->SetReadThrough(true);
        try {
          if (stream->ReadRecord(image, e->FPos(), false, true) == base::TReadLockResult::Read)
            e->SetRecord(std::move(image), false);
        } catch (const std::exception&) {
        }
        stream->SetReadThrough(false);
      }
    }
    params::TParam& company = params::CompanyParams();
    tableview::ShowNetToGross(*e, company.GetYear(), company.GetMonth());
    return false;
  };
}

void OpenEmployeeListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          bool extra_columns, bool frame, tableview::TExtTableIndexFilter* table_view,
                          core::TObject* selection, int mode) {
  TEmployeeListState& st = EmployeeListState();
  st.result = 0;
  TOpeningProgress progress;
  const bool own_file = mode == kInductionListMode || mode == kArchiveMode;
  const std::uint8_t lower = frame ? (own_file ? 14 : 4) : 0;
  const tableview::TFrameOptions frames{1, 1, 1, 0, lower, 0};
  const int help_context = frame ? 30022 : 30039;
  try {
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    (void)params::CompanyParams();
    const bool own_data = table_view != nullptr;
    progress.Step(2, "Načtení dat kmene");
    if (table_view == nullptr && own_file) {
      if (!MakeOwnView(mode, st.own_view)) return;
      table_view = st.own_view.get();
    }
    const tableview::TKovraRolArgs args =
        tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view,
                                         frame, true);
    st.screen = std::make_unique<TabAkKmUdKovraRoluj>(args, mode, own_data);
    progress.Step(3, "Nastavení vlastností formuláře");
    records::TExtObjectListSkupZam groups;
    if (groups.Load(nullptr) == core::LoadResult::Loaded) st.screen->OtherUsersGroups = groups.OtherContactGroupNumbers();
  } catch (const base::TCommonException& e) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(e.what(), mode);
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure({}, mode);
    return;
  }
  TabAkKmUdKovraRoluj& s = *st.screen;
  if (!own_file) {
    s.Instructions = TEmployeeInstructions::Load(base::StartParams().GetPeriodDataDir(0) + "WM_CHYBY.DTA");
    // The notes are shared by all users of the company. Without their file
    // an ordinary run takes the old note field of the master records over
    // into a new one; otherwise the list simply shows none.
    auto notes = std::make_unique<records::TExtObjectListMzPoznZamestnanci>();
    std::error_code ec;
    if (!std::filesystem::exists(notes->GetFileName(), ec) && base::StartParams().IsNormalRunMode()) {
      std::unique_ptr<records::TExtObjectListMzPoznZamestnanci> created;
      records::CreateNotesFromMaster(s.EmployeeRecords(), created);
      if (created && std::filesystem::exists(created->GetFileName(), ec))
        s.Notes = std::make_unique<TEmployeeNotes>(s.EmployeeRecords(), std::move(created));
    }
    // The file there, or made by another user while this one looked.
    if (!s.Notes && std::filesystem::exists(notes->GetFileName(), ec) && notes->Load({}) == core::LoadResult::Loaded)
      s.Notes = std::make_unique<TEmployeeNotes>(s.EmployeeRecords(), std::move(notes));
  }
  st.frame_settings.reset();
  if (frame) {
    st.frame_settings = std::make_unique<core::TParamFramu>();
    st.frame_settings->AddSettings(nullptr, nullptr, nullptr, nullptr, MakeFrameSettingsEmployeeList(s), nullptr, nullptr);
  }
  progress.Step(4, "Dočtení personálních dat");
  if (!LoadListPersonalData(s, mode)) {
    st.screen.reset();
    st.frame_settings.reset();
    st.own_view.reset();
    return;
  }
  progress.Step(5, "Základní nastavení formuláře v pořádku");
  s.ActionGuard = true;
  {
    g_opening = &progress;
    const std::unique_ptr<TOpeningProgress*, void (*)(TOpeningProgress**)> steps(&g_opening,
                                                                                [](TOpeningProgress** p) { *p = nullptr; });
    s.DeclareColumns(extra_columns);
  }
  s.SetMinFormWidth(750);
  const int rows = s.RowSource ? s.RowSource() : 0;
  progress.Step(21, "Inicializace formuláře");
  s.BuildForm(form_key, "Kovradesk", TitleOf(mode), false, rows, read_only, false, true, 1, 1, parameter_text, mode,
              selection, frames, st.frame_settings.get(), help_context, true);
  if (s.Form) s.Form->FReadOnly = read_only;
  AttachNotePage(s);
  if (mode == -9) AddExportMenu(s);
  progress.Step(22, "Inicializace formuláře");
  s.MarkInstructionRows();
  progress.End();
  (void)s.ShowModalAndSave();
}

bool CloseEmployeeList() {
  TEmployeeListState& st = EmployeeListState();
  if (!st.screen) return false;
  if (st.created_params) params::ResetCompanyParams();
  st.created_params = false;
  st.screen->FreeForm();
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.frame_settings.reset();
  st.own_view.reset();
  return closed;
}

int GetEmployeeListResult() { return EmployeeListState().result; }

TabAkKmUdKovraRoluj* EmployeeListScreen() { return EmployeeListState().screen.get(); }

}  // namespace pel::codelists
