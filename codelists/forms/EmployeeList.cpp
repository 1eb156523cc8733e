#include "codelists/forms/EmployeeList.h"

#include <filesystem>
#include <stdexcept>

#include "codelists/engine/NewEmploymentVariants.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/FrameKmen.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TKmenStream.h"
#include "params/files/S_Soubor.h"
#include "params/users/U_Uziv.h"
#include "tableview/forms/F_InpHrM.h"
#include "master/kmen/KmenLayout.h"
#include "platform/files/shared_file.h"
#include "params/company/TParam.h"
#include "params/files/TCommonException.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "records/groups/U_SkupZam.h"
#include "tableview/engine/SelectedEmployees.h"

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

TEmployeeListState& State() {
  static TEmployeeListState state;
  return state;
}

bool PersonnelClerk() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  return user != nullptr && user->GetItemByKey("TypUc", text, value) && value == 1;
}

void Info(const std::string& text) { (void)core::InformOk("Info", text); }

// The refusals of an employee the monthly actions may not touch: cancelled,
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

const char* TitleOf(int mode) {
  if (mode == kArchiveMode) return kArchiveTitle;
  if (mode == kInductionListMode) return kInductionTitle;
  return kEmployeeListTitle;
}

// The list of an own file: the induction list or the archive. A missing
// file is created empty first; false when that failed (the creation has
// said why).
bool MakeOwnView(int mode, std::unique_ptr<tableview::TExtTableIndexFilter>& view) {
  const params::TParamSpust_obj& start = params::StartParams();
  const bool induction = mode == kInductionListMode;
  const std::string path = induction ? start.GetZavlFilePath() : start.GetMasterArchiveFilePath(-1);
  const std::string found = platform::resolve_path_case(path);
  if (!std::filesystem::exists(found) &&
      !core::TryCreateFile(path, 0, induction ? "Zavádění zaměstnanců" : "Nelze založit soubor archívu Kmene: " + path))
    return false;
  view = std::make_unique<tableview::TExtTableIndexFilter>();
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->SourceKind = induction ? 2 : 4;
  if (induction) list->SetFileName(platform::resolve_path_case(path));
  (void)list->Load(nullptr);
  view->EOLKmen = std::move(list);
  return true;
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
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (list == nullptr || row < 0 || row >= list->Count()) return;
  master::Type_Kmen_obj* record = list->RecordAt(row);
  if (record == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(record->ItemText(id));
  // The row is judged once, on its first column.
  if (col == 0) HideRowIfFiltered(row, *record);
}

void TabAkKmUdKovraRoluj::HideRowIfFiltered(int row, master::Type_Kmen_obj& record) {
  if (!hide_filter_active_) return;
  if (!filter_parsed_ && !hidden_filter_text_.empty()) SetHiddenFilterText(hidden_filter_text_);
  TEmployeeFilterFacts facts;
  facts.working_state = record.WorkStatus();
  facts.leaving_month = record.m().u8(master::kmen::VYSTMES);
  facts.cancelled = core::TrimSpaces(record.ItemText("Zrusen")) == "ZRUŠEN";
  facts.group = core::TrimSpaces(record.ItemText("Y1f"));
  if (!HidesEmployee(filter_, facts)) return;
  if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
  InvalidRows->push_back(std::to_string(row));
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
      State().result = code;
      Form->close();
      return;
    case 110:
    case 111:
      State().result = code;
      Form->close();
      return;
    case 115: {
      master::TExtObjectListKmen* list = EmployeeRecords();
      try {
        (void)VymenaSoubehHpp(DataObject, list && !ids.empty() ? list->FindById(ids.front()) : nullptr);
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
    default:
      return;
  }
}

bool TabAkKmUdKovraRoluj::AddNewEmployee() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr || !AddNewEmployeeAction) return false;
  // Entry 0: the current row's personal number going in (none in an empty
  // list, whose grid's only row is the header), the new employee's coming out.
  std::vector<std::int32_t> keys;
  if (list->Count() > 0) GetCurrentRowInteger("Y1a", keys);
  if (keys.empty()) keys.push_back(0);
  const bool added = AddNewEmployeeAction(*list, keys);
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
    SetCellErrorValue(0, r, 0);
    (void)WriteCellMessage(0, r, "-" + core::TrimSpaces(g.GetCells(col, r)));
  }
}

void TabAkKmUdKovraRoluj::GetRowNote(int, int, std::string& text) {
  text = Notes ? Notes->NoteOfRow(text) : std::string();
}

bool TabAkKmUdKovraRoluj::OpenMasterData(int) {
  if (!Form || !OpenMasterRecordEditor) return false;
  // An empty list has no row to open (its grid's only row is the header).
  if (EmployeeRecords() == nullptr || EmployeeRecords()->Count() == 0) return false;
  std::vector<std::int32_t> key;
  GetCurrentRowInteger(mode_ == kInductionListMode ? "Y1a" : "Y1e", key);
  if (key.empty() || key.front() < 100) return false;
  const std::int32_t id = mode_ == kInductionListMode ? -1 : key.front();
  const std::int32_t personal_number = mode_ == kInductionListMode ? key.front() : 0;
  const std::vector<int> changed = OpenMasterRecordEditor(DataObject, id, Form.get(), personal_number);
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

master::Type_Kmen_obj* TabAkKmUdKovraRoluj::CurrentEmployee() {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr || list->Count() == 0) return nullptr;
  std::vector<std::int32_t>& numbers = tableview::SelectedEmployees().numbers;
  GetCurrentRowInteger("Y1a", numbers);
  master::Type_Kmen_obj* e = numbers.empty() ? nullptr : list->FindByPersonalNumber(numbers.front());
  if (e == nullptr) (void)core::InformOk("Chyba", "Nelze otevřít kmen na požadované osobní číslo.");
  return e;
}

bool TabAkKmUdKovraRoluj::OpenMonthlyItems(int kind) {
  if (kind < 1 || kind > 4) return false;
  if (PersonnelClerk()) {
    Info("Personální účetní nemá oprávnění k měsíčním položkám");
    return false;
  }
  master::Type_Kmen_obj* e = CurrentEmployee();
  if (e == nullptr || RefuseEmployee(*e, false)) return false;
  // After the computation the items are only shown.
  const bool read_only = Form->FReadOnly || params::CompanyParams().IsStateOut();
  constexpr int kWageItemsForm = 43;  // "W44T"; deductions, deviations and all three follow
  mainwindow::OpenTableForm(kWageItemsForm + kind - 1, read_only, "", DataObject, nullptr, -1);
  return true;
}

bool TabAkKmUdKovraRoluj::OpenWorkSchedule() {
  if (PersonnelClerk()) {
    Info("Personální účetní nemá oprávnění k rozvrhům pracovní doby");
    return false;
  }
  master::Type_Kmen_obj* e = CurrentEmployee();
  if (e == nullptr || RefuseEmployee(*e, true)) return false;
  const bool read_only = Form->FReadOnly || params::CompanyParams().IsStateOut();
  constexpr int kScheduleForm = 40;  // "W41T"; the dispatcher reopens it while it asks
  const auto schedule = [e] {
    std::string text;
    double value = 0;
    return e->GetItemByKey("Y4d", text, value) ? static_cast<std::int32_t>(value) : 0;
  };
  const std::int32_t before = schedule();
  std::vector<std::string> selection{std::to_string(before)};
  mainwindow::OpenTableForm(kScheduleForm, read_only, std::to_string(1000 + before), DataObject, &selection, -1);
  return !read_only && schedule() != before;
}

void TabAkKmUdKovraRoluj::NetToGross() {
  if (PersonnelClerk()) {
    Info("Personální účetní nemá oprávnění k výpočtu");
    return;
  }
  master::Type_Kmen_obj* e = CurrentEmployee();
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (e == nullptr || list == nullptr) return;
  // Another user may have changed the record since the list was read.
  if (params::IsNetworkLockingOn()) {
    if (master::TKmenStream* stream = list->FileStream()) {
      master::KmenImage image;
      stream->SetReadThrough(true);
      try {
        if (stream->ReadRecord(image, e->FPos(), false, true) == params::TReadLockResult::Read)
          e->SetRecord(std::move(image), false);
      } catch (const std::exception&) {
      }
      stream->SetReadThrough(false);
    }
  }
  params::TParam& company = params::CompanyParams();
  tableview::ShowNetToGross(*e, company.GetYear(), company.GetMonth());
}

bool TabAkKmUdKovraRoluj::RunMasterAction(int action) {
  master::TExtObjectListKmen* list = EmployeeRecords();
  if (!Form || list == nullptr || list->Count() == 0) return false;
  if (!MasterListAction) return ReportActionNotAvailable();
  std::vector<std::int32_t> number;
  GetCurrentRowInteger("Y1a", number);
  if (number.empty()) return false;
  if (!MasterListAction(*list, action, number.front())) return false;
  constexpr int kToggleCancel = 2;
  const int index = list->IndexOfPersonalNumber(number.front());
  if (action == kToggleCancel && index >= 0)
    RefreshRow(Form->Stringgrid->Row(), index);
  else
    Refresh();
  return true;
}

bool TabAkKmUdKovraRoluj::ReportActionNotAvailable() {
  Info("Akci nelze provést: Tato funkce není zpřístupněna");
  return false;
}

void TabAkKmUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  if (OpenTableForm) OpenTableForm(unit, editable, data, form, mode, alias);
}

void OpenEmployeeListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          bool extra_columns, bool frame, tableview::TExtTableIndexFilter* table_view,
                          core::TObject* selection, int mode) {
  TEmployeeListState& st = State();
  st.result = 0;
  const bool own_file = mode == kInductionListMode || mode == kArchiveMode;
  const std::uint8_t lower = frame ? (own_file ? 14 : 4) : 0;
  const tableview::TFrameOptions frames{1, 1, 1, 0, lower, 0};
  const int help_context = frame ? 30022 : 30039;
  try {
    st.created_params = params::CompanyParamsOrNull() == nullptr;
    (void)params::CompanyParams();
    const bool own_data = table_view != nullptr;
    if (table_view == nullptr && own_file) {
      if (!MakeOwnView(mode, st.own_view)) return;
      table_view = st.own_view.get();
    }
    const tableview::TKovraRolArgs args =
        tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view,
                                         frame, true);
    st.screen = std::make_unique<TabAkKmUdKovraRoluj>(args, mode, own_data);
    records::TExtObjectListSkupZam groups;
    if (groups.Load(nullptr) == core::LoadResult::Loaded) st.screen->OtherUsersGroups = groups.OtherContactGroupNumbers();
  } catch (const params::TCommonException& e) {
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
  st.frame_settings.reset();
  if (frame && !own_file) {
    // The frame's buttons this screen answers; the others say they are not
    // set up yet.
    auto settings = std::make_unique<mainwindow::TFFuncNastav>();
    settings->Actions[1] = [&s](QObject*) { (void)s.OpenMasterData(0); };
    settings->Actions[16] = [&s](QObject*) { (void)s.AddNewEmployee(); };
    settings->Actions[2] = [&s](QObject*) { (void)s.OpenMonthlyItems(4); };
    settings->Actions[10] = [&s](QObject*) { (void)s.OpenMonthlyItems(1); };
    settings->Actions[11] = [&s](QObject*) { (void)s.OpenMonthlyItems(2); };
    settings->Actions[12] = [&s](QObject*) { (void)s.OpenMonthlyItems(3); };
    settings->Actions[3] = [&s](QObject*) {
      if (s.OpenWorkSchedule() && s.Form) s.Refresh();
    };
    settings->Actions[15] = [&s](QObject*) { s.NetToGross(); };
    settings->Actions[9] = [&s](QObject*) { (void)s.RunMasterAction(2); };
    settings->Actions[6] = [&s](QObject*) { (void)s.RunMasterAction(4); };
    settings->Actions[5] = [&s](QObject*) { (void)s.RunMasterAction(5); };
    settings->Actions[4] = [&s](QObject*) { (void)s.RunMasterAction(6); };
    // The master data before the computation and the personnel data need
    // screens this version does not have.
    settings->Actions[7] = [](QObject*) { (void)TabAkKmUdKovraRoluj::ReportActionNotAvailable(); };
    settings->Actions[13] = [](QObject*) { (void)TabAkKmUdKovraRoluj::ReportActionNotAvailable(); };
    st.frame_settings = std::make_unique<core::TParamFramu>();
    st.frame_settings->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  }
  s.ActionGuard = true;
  s.DeclareColumns(extra_columns);
  s.SetMinFormWidth(750);
  const int rows = s.RowSource ? s.RowSource() : 0;
  if (!own_file) {
    // The notes are shared by all users of the company; without their file
    // the list simply shows none.
    auto notes = std::make_unique<records::TExtObjectListMzPoznZamestnanci>();
    std::error_code ec;
    if (std::filesystem::exists(notes->GetFileName(), ec) && notes->Load({}) == core::LoadResult::Loaded)
      s.Notes = std::make_unique<TEmployeeNotes>(s.EmployeeRecords(), std::move(notes));
  }
  s.BuildForm(form_key, "Kovradesk", TitleOf(mode), false, rows, read_only, false, true, 1, 1, parameter_text, mode,
              selection, frames, st.frame_settings.get(), help_context, true);
  if (s.Form) s.Form->FReadOnly = read_only;
  s.MarkInstructionRows();
  (void)s.ShowModalAndSave();
}

void OpenEmployeeListFramed(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            bool frame, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                            int mode) {
  State().result = 0;
  OpenEmployeeListFull(form_key, read_only, parameter_text, false, frame, table_view, selection, mode);
}

void OpenEmployeeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  State().result = 0;
  OpenEmployeeListFramed(form_key, read_only, parameter_text, false, table_view, selection, mode);
}

bool CloseEmployeeList() {
  TEmployeeListState& st = State();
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

int GetEmployeeListResult() { return State().result; }

TabAkKmUdKovraRoluj* EmployeeListScreen() { return State().screen.get(); }

}  // namespace pel::codelists
