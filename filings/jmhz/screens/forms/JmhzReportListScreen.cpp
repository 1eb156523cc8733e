/*
 * Runs the report list as a grid screen: it loads the master and report files, supplies the cells
 * and carries the user's choice of rows to the editors, the export, the changes of type, GUID and
 * mark, and the answer viewer. The grid knows only employee IDs, so exports and bulk changes turn
 * these into a temporary index list over the records. The one open screen lives in the application
 * context's layer state. The form openers at the end hold the report lock around a loop that
 * reopens the list, and lead to the creation when there is no report yet.
 */
#include "filings/jmhz/screens/forms/JmhzReportListScreen.h"

#include <filesystem>
#include <stdexcept>

#include <QAction>
#include <QPushButton>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/inform/F_Inform.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/jmhz/creation/JmhzLock.h"
#include "filings/jmhz/creation/JmhzProgramRun.h"
#include "filings/jmhz/catalogue/JmhzListCommands.h"
#include "filings/jmhz/dzmh/forms/DatView4JMHZ.h"
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"
#include "filings/jmhz/editors/JmhzItemTree.h"
#include "filings/jmhz/screens/JmhzExportRun.h"
#include "filings/records/JmhzReportList.h"
#include "mainwindow/frames/FrameKmen.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"
#include "ui/grid/KovraGrid.h"

namespace pel::filings::jmhz::screens {

namespace {

// Owns the open screen from its creation in OpenJmhzReportScreen until CloseJmhzReportScreen.
struct TScreenState {
  std::unique_ptr<TJMHZHlasKovraRoluj> screen;
};

TScreenState& State() { return pel::base::CurrentAppContext().LayerState<TScreenState>(); }

// The length leaves out the leading "!" of the mask, so "!999990" gives 6. Without a data key the
// column reads its text under its own ident; "Y10abc" is the column that names another key,
// "YVystupRev".
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width, const char* data_key = nullptr) {
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  return ui::TSloupecRol::Create(ident, caption, mask, width, 0, data_key != nullptr ? data_key : ident, 1, length,
                                 false, 0, 228, nullptr, long_caption, "", nullptr, false, false);
}

// The screen's choice among items: the context's chooser, else the
// selection dialog.
int ChooseItem(const TJmhzScreenOpeners* openers, const std::vector<std::string>& items, int start,
               const std::string& note) {
  return openers != nullptr && openers->choose ? openers->choose(items, start, note)
                                               : ui::ShowSelectionDialog(items, start, "", note);
}

}  // namespace

// Both additions can apply at once, one before the title and one after it. A report without
// records gets the bare title whatever the channel and the run mode are.
std::string JmhzReportScreenTitle(const std::string& channel, bool normal_run, bool has_records) {
  std::string title = kJmhzScreenTitle;
  if (!has_records) return title;
  if (channel == "#KO") title = kJmhzOutsideMainData + title;
  if (!normal_run) title += kJmhzNotMainBranch;
  return title;
}

// Loads the employees first, because the report list is given them and their current index before
// its own load. A file that cannot be read throws, so no screen exists without its data.
TJMHZHlasKovraRoluj::TJMHZHlasKovraRoluj(tableview::TExtTableIndexFilter* data, const std::string& report_file)
    : TKovraRol(tableview::TKovraRolArgs::Create(-99, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // A caller may pass no view. The screen then owns one, so DataObject is set from here on and
  // GetExportData can return it as its sign of success.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  employees_ = std::make_unique<master::TExtObjectListKmen>();
  employees_->KeepCancelled = false;
  if (employees_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
  reports_ = std::make_unique<TExtObjectListJMHZHlas26>();
  reports_->KmenList = employees_.get();
  reports_->KmenIndex = employees_->PrectiIndexOL();
  // Cleared before the load and read right after it, so upraveno_ tells what the load itself did
  // and not what later edits do.
  reports_->Upraveno = false;
  if (!report_file.empty()) reports_->SetFileName(report_file);
  if (reports_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the report file cannot be read");
  upraveno_ = reports_->Upraveno;
  // Counted before the summary row is added below; afterwards the count would no longer tell an
  // empty report from a filled one.
  const bool has_records = reports_->Count() > 0;
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  title_ = JmhzReportScreenTitle(core::TrimSpaces(reports_->ParRec.Text("10470")),
                                 start == nullptr || start->IsNormalRunMode(), has_records);
  // The summary row, last.
  reports_->AddSummaryRecord(reports_->ParHlas() != nullptr ? reports_->ParHlas()->Record() : reports_->ParRec);
  RowSource = [this] { return reports_->Count(); };
  Context.LayerOpeners<TJmhzExportOpeners>().screen_export_data =
      [this](int code) -> std::unique_ptr<writer::IJmhzExportData> {
    // GetExportData leaves the selection in chosen_, and TakeChosen hands it to the export, which
    // then decides how long it lasts. Null means that nothing was chosen or the code is unknown.
    if (GetExportData(code) == nullptr) return nullptr;
    return TakeChosen();
  };
}

// The opener captured this object, so it is cleared before anything else goes. The selection
// refers to the report list and restores its index when destroyed, so it must go while that list
// still exists.
TJMHZHlasKovraRoluj::~TJMHZHlasKovraRoluj() {
  Context.LayerOpeners<TJmhzExportOpeners>().screen_export_data = nullptr;
  chosen_.reset();
  FreeForm();
}

// The register is kept only once it can be edited. After a failure guids_ stays empty and the next
// call tries again, so callers must check for null each time. The result of the load is not looked
// at; BeginEdit decides.
payrolldata::TExtObjectListCis* TJMHZHlasKovraRoluj::GuidRegister() {
  if (guids_) return guids_.get();
  auto reg = std::make_unique<payrolldata::TExtObjectListPersCis>(10);
  try {
    (void)reg->Load(nullptr);
    if (!reg->BeginEdit()) throw std::runtime_error("the GUID register cannot be edited");
  } catch (const std::exception&) {
    (void)core::ShowInfoBox("Chyba, nelze otevřít soubor GUID...kontaktujte firmu Kovra", 'E');
    return nullptr;
  }
  guids_ = std::move(reg);
  return guids_.get();
}

// Code 2 changes the form type of the chosen records, and the other code let in by ExecuteAction,
// 6, gives them new GUIDs. The questions come first, then the records are changed in memory and
// the GUIDs registered, and only then are the report and the register written. A return before the
// loop leaves the records as they were.
void TJMHZHlasKovraRoluj::ChangeChosenRecords(int code) {
  std::string letter;
  if (code == 2) {
    const int t = ChooseItem(Openers(), {"Řádné", "Opravné", "Storno"}, 2,
                             "Zadejte na jaký typ formulářů/podání chcete změnit.");
    if (t < 1 || t > 3) return;
    // The letters follow the order of the items offered: 1 gives R, 2 gives O and 3 gives S.
    // Reordering the items means reordering this text too.
    letter = std::string(1, "ROS"[t - 1]);
  } else if (core::InformYesNo(
                 "Naplnit vybraným nové GUID identifikátory?",
                 "Opravdu chcete naplnit nové GUID (identifikátor podání a formulářů)?\rOpět se může vytvářet :     "
                 "                      \r1) po \"zamítnutém formuláři nebo podání\" (neplést s chybným) \r2) po "
                 "\"stornování formuláři nebo podání\" \r{Akce je nevratná, při této akci přijdete o původní GUID "
                 "identifikátory}",
                 false) != 6) {
    // Any answer but 6 ends here, before a GUID is touched.
    return;
  }
  // The selected rows are proposed when there are some, otherwise the current row.
  const int scope = ChooseItem(Openers(), {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"},
                               HasMarkedRows() ? 2 : 3, "");
  if (scope < 1 || scope > 4) return;
  // The dialog answers 1 to 4 and GetExportData takes 0 to 3 in the same order, so "Aktuální
  // řádek", answer 3, becomes code 2.
  if (GetExportData(scope - 1) == nullptr || !chosen_ || chosen_->CurrentCount() <= 0) {
    // Dropping the selection puts the former index list back; otherwise the report list would stay
    // on an empty one.
    chosen_.reset();
    (void)core::ShowInfoBox("Výběru neodpovídají žádné položky ( řádky ) !!!", 'W');
    return;
  }
  // The register is fetched before the first record changes, so a register that cannot be opened
  // leaves the records untouched.
  payrolldata::TExtObjectListCis* reg = GuidRegister();
  if (reg == nullptr) {
    chosen_.reset();
    return;
  }
  params::TParam* company = params::CompanyParamsOrNull();
  const int month = company != nullptr ? company->GetMonth() : 0;
  std::vector<Type_JMHZHlas_obj*> changed;
  bool header_changed = false;
  // Read while the selection is current, so the loop below walks the chosen records and not the
  // whole report.
  const int index = reports_->PrectiIndexOL();
  const int count = chosen_->CurrentCount();
  for (int i = 0; i < count; ++i) {
    Type_JMHZHlas_obj* record = JMHZHlasRecordAt(*reports_, i, index);
    if (record == nullptr) continue;
    const bool summary = record->Idzam() == 0;
    // The summary has no employee, so its GUID is registered under the owner number set aside for
    // the submission.
    const std::int32_t owner = summary ? jmhzcreation::kSubmissionOwnerId : record->Idzam();
    std::string type = core::TrimSpaces(record->Record().Text("3E80"));
    std::string guid;
    if (code == 2) {
      // A record that already has the wanted type is left out, so it is neither registered again
      // nor rewritten.
      if (type == letter) continue;
      (void)record->SetItemByKey("3E80", letter);
      // A change of type keeps the GUID and registers it under the new letter. For code 6 the text
      // stays empty, which asks for a new GUID.
      guid = core::TrimSpaces(record->Record().Text("2EE0"));
      type = letter;
      // The submission's type is held in the header as well, so both places must change together.
      // The GUID below follows the same rule with "2EE0" and "3E8".
      if (summary && reports_->ParHlas() != nullptr) (void)reports_->ParHlas()->SetItemByKey("1B58", letter);
    }
    // An empty GUID makes the register give a new one.
    if (!jmhzcreation::RecordFormGuid(owner, month, guid, reg, type) && code == 6) continue;
    // A new GUID gets this far only when the register took it, so no record carries one that was
    // refused. A change of type goes on even if the registration failed.
    if (code == 6) {
      (void)record->SetItemByKey("2EE0", guid);
      if (summary && reports_->ParHlas() != nullptr) (void)reports_->ParHlas()->SetItemByKey("3E8", guid);
    }
    // The summary is saved through the header, so a flag is enough for it and it stays out of the
    // list of records.
    if (summary)
      header_changed = true;
    else
      changed.push_back(record);
  }
  // The selection is no longer needed: the records are held by pointer, and the writes below run
  // with the former index list back in place.
  chosen_.reset();
  if (changed.empty() && !header_changed) return;
  // Each record is written by its number in one staged rewrite, the
  // summary through the header; a refused or failed write says so itself.
  for (Type_JMHZHlas_obj* record : changed)
    if (editors::SaveJmhzRecord(*reports_, *record) != editors::TJmhzSaveResult::Saved) break;
  // The loop above stops at the first record that is not saved, but a changed header is still
  // written.
  if (header_changed) (void)editors::SaveJmhzHeader(*reports_);
  if (Form) Refresh();
  if (!reg->SaveAll()) (void)core::ShowInfoBox("Chyba, ukládání soubor GUID...kontaktujte firmu Kovra", 'E');
}

// Code 1 opens the editor of the current employee, 5 that of the submission, and 2 and 6 change
// the chosen records. Other codes do nothing, and neither does any code on an empty grid.
void TJMHZHlasKovraRoluj::ExecuteAction(int code) {
  if ((code == 2 || code == 6) && GetDataRowCount() > 0) {
    ChangeChosenRecords(code);
    return;
  }
  if (code != 1 && code != 5) return;
  if (GetDataRowCount() == 0) return;
  bool submission = code == 5;
  std::int32_t employee_id = 0;
  if (code == 1) {
    std::vector<std::int32_t> ids;
    GetCurrentRowInteger("Y1e", ids);
    if (ids.empty()) return;
    employee_id = ids.front();
    // ID 0 is the summary row, which has no employee form, so editing it opens the submission
    // instead.
    submission = employee_id == 0;
  }
  payrolldata::TExtObjectListCis* reg = GuidRegister();
  if (reg == nullptr) return;
  TJmhzEditorCall call;
  call.List = reports_.get();
  // The register may replace the GUID it is given, so the callback works on a copy and returns
  // that. It holds a bare pointer to the register owned by this screen, so the editor must not
  // keep it after the screen has gone.
  call.RecordGuid = [reg](std::int32_t owner, int month, const std::string& guid, const std::string& type) {
    std::string g = guid;
    (void)jmhzcreation::RecordFormGuid(owner, month, g, reg, type);
  };
  // The two flags are independent: a saved form calls for a new reading of the grid, a changed
  // history for writing the register, even when the form itself was not saved.
  bool saved = false;
  bool history_changed = false;
  const TJmhzScreenOpeners* openers = Openers();
  if (submission) {
    if (openers == nullptr || !openers->open_submission_editor) return;
    openers->open_submission_editor(call, saved, history_changed);
  } else {
    if (openers == nullptr || !openers->open_employee_editor) return;
    std::unique_ptr<tableview::TRolTexts> rows = RowRecordIndexList();
    openers->open_employee_editor(call, employee_id, rows ? std::move(*rows) : tableview::TRolTexts{}, saved,
                                  history_changed);
  }
  if (saved && Form) Refresh();
  if (history_changed && !reg->SaveAll())
    (void)core::ShowInfoBox("Chyba, ukládání soubor GUID...kontaktujte firmu Kovra", 'E');
}

// Chosen rows all get the same mark. Without chosen rows the current row is used and the value
// stays 2, which leaves the decision to SetJmhzRecordMark.
void TJMHZHlasKovraRoluj::TurnOverCancelMarks() {
  if (GetDataRowCount() == 0) return;
  tableview::TRolTexts values;
  std::vector<int> rows;
  GetColumnValues("Y1e", values, rows, false);
  std::vector<std::int32_t> ids;
  for (const std::string& v : values) {
    const std::string t = core::TrimSpaces(v);
    if (!t.empty()) ids.push_back(static_cast<std::int32_t>(std::strtol(t.c_str(), nullptr, 10)));
  }
  int value = 2;
  if (ids.empty()) {
    GetCurrentRowInteger("Y1e", ids);
    if (ids.empty()) return;
  } else {
    // The first chosen row decides for all: unmarked, they all get the mark.
    int position = -1;
    Type_JMHZHlas_obj* first = FindJMHZHlasByNumber(*reports_, ids.front(), position, -1);
    // With employees 12 and 15 chosen and 12 already marked, the value is 0 and both lose the
    // mark. A first record that is not found counts as unmarked.
    value = first != nullptr && first->CancelMark() != 0 ? 0 : 1;
  }
  // SetJmhzRecordMark gets no ID as an argument; each one is placed alone in this global list
  // before the call. The former content is put back afterwards, because other code shares the
  // list.
  std::vector<std::int32_t>& selection = core::GlobalIntList();
  const std::vector<std::int32_t> before = selection;
  for (const std::int32_t id : ids) {
    selection.assign(1, id);
    (void)SetJmhzRecordMark(*reports_, value);
  }
  selection = before;
  if (Form) Refresh();
}

// Connects the frame's numbered actions to this screen. The slot numbers differ from the codes of
// ExecuteAction: slot 7 runs code 2 and slot 16 runs code 6. The functions hold this object, so
// the frame must not call them once it is gone.
void TJMHZHlasKovraRoluj::MakeFrameSettings() {
  auto s = std::make_unique<mainwindow::TFFuncNastav>();
  s->Actions[5] = [this](QObject*) { QueryStatusBySubmission(); };
  s->Actions[8] = [this](QObject*) { QueryStatusForMonth(); };
  s->Actions[9] = [this](QObject*) { ShowQueryResults(); };
  s->Actions[7] = [this](QObject*) { ExecuteAction(2); };
  s->Actions[16] = [this](QObject*) { ExecuteAction(6); };
  s->Actions[21] = [this](QObject*) { TurnOverCancelMarks(); };
  s->CheckedOnly = [this](QObject*, int mode) { (void)SetTickedOnly(mode); };
  frame_params_ = std::make_unique<core::TParamFramu>();
  frame_params_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(s), nullptr, nullptr);
}

// The idents are also the keys that JmhzCellText looks up, so changing one changes where the
// column gets its text. "x3E80" and "xZrus" exist only as computed items and differ from stored
// keys by their "x".
void TJMHZHlasKovraRoluj::DeclareColumns() {
  AddColumn(Column("Y1e", "Id Zam.", "Identifikátor zaměstnance", "!999990", 60));
  AddColumn(Column("Y1a", "Os.Číslo", "Osobní Číslo", "!9999990", 60));
  AddColumn(Column("Y1b", "Útvar", "Útvar", "!999990", 60));
  AddColumn(Column("Y10d", "Stav", "Pracovní stav", "!90", 42));
  AddColumn(Column("Jmeno", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220));
  AddColumn(Column("STR_RodneCisN", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 40));
  AddColumn(Column("YNarozenRev", "Dat. Narození", "Dat. Narození", "!Cccccccccc", 95));
  AddColumn(Column("Y112a", "OIČ(IK MPSV)", "IK MPSV (Osobní identifikační číslo - OIČ)", "!ccccccccccc", 95));
  AddColumn(Column("Y3f", "DČ", "Druh činnosti", "!00", 35));
  AddColumn(Column("Y62m", "DČ ČSSZ(62m)", "Druh činnosti ČSSZ", "!00", 35));
  AddColumn(Column("Y8abc", "Dat.vstup.do z.", "Datum vstupu do zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("Y10abc", "Výstup", "Datum ukončení zaměsnání", "!Ccccccccccc", 90, "YVystupRev"));
  AddColumn(Column("x3E80", "Typ", "Typ podání(1007) a formuláře(10016)  R-řádné, O-opravné, S-storno)",
                   "!Cccccccc", 70));
  AddColumn(Column("2EE0", "GUID formuláře(10012)", "GUID formuláře(10012)",
                   "!Cccccccccccccccccccccccccccccccccccccccc", 50));
  AddColumn(Column("xZrus", "ZRUŠ", "Značka zrušení hlášení", "!Cccc", 40));
  AddColumn(Column("Y113a", "ID PPV", "ID pracovněprávního vztahu (Identifikátor zaměstnání)",
                   "!cccccccccccccccccccccc", 110));
}

// The text is cleared first, so a row without a record or a column out of range shows an empty
// cell and not the one loaded before.
void TJMHZHlasKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  Type_JMHZHlas_obj* record = JMHZHlasRecordAt(*reports_, row, -1);
  if (record == nullptr || col < 0 || col >= Columns.Count()) return;
  std::string key;
  GetColumnDataId(row, col, key);
  if (key.empty()) key = Columns.Items(col)->Ident;
  // The summary row is not looked up among the employees. Its null master makes JmhzCellText take
  // the caption from the record itself.
  master::Type_Kmen_obj* master = record->Idzam() != 0 ? employees_->FindById(record->Idzam()) : nullptr;
  text = core::TrimSpaces(JmhzCellText(*record, key, master));
  // The grid drops the rows so listed once their cells are loaded.
  if (key == "Y1e" && GetDetailFrameOption() && Form && !Form->ZjistiZdaMaCTrueZalozku(text)) {
    // Only the "Y1e" cell is tested, so a row is listed once for each loading of its cells and not
    // once for every column.
    if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
    InvalidRows->push_back(std::to_string(row));
  }
}

// Mode 3 shows the ticked rows only, any other mode shows all. Asking for the ticked rows again
// changes nothing and skips the reload.
bool TJMHZHlasKovraRoluj::SetTickedOnly(int mode) {
  if (!Form) return true;
  const bool on = mode == 3;
  if (GetDetailFrameOption() && on) return true;
  // Set before the refresh, because GetCellText reads this option while the cells load to decide
  // which rows to drop.
  SetDetailFrameOption(on);
  Refresh();
  (void)MoveRowToBookmark();
  if (GetDetailFrameOption()) RepaintGrid();
  return true;
}

// Turns a selection code into employee IDs read from the grid and these into the index list held
// in chosen_. The returned view is only the sign that a selection was made; the records themselves
// are reached through chosen_.
tableview::TExtTableIndexFilter* TJMHZHlasKovraRoluj::GetExportData(int code) {
  // The old selection must go before the new one is built. Left to the assignment below, its
  // destructor would run after the new index list was made current, switch the list back and free
  // the newest one.
  chosen_.reset();
  std::vector<std::int32_t> keys;
  // Code 14 picks its records by their own data, so no rows are read from the grid.
  if (code != 14) {
    tableview::TRolTexts values;
    std::vector<int> rows;
    switch (code) {
      case 0: GetColumnValues("Y1e", values, rows, true); break;
      case 1: GetColumnValues("Y1e", values, rows, false); break;
      case 2:
      case 4: GetCurrentRowValue("Y1e", values, rows); break;
      case 3:
      case 5: GetColumnValuesBookmarked("Y1e", values, rows, false); break;
      default: return nullptr;
    }
    for (const std::string& v : values) {
      const std::string t = core::TrimSpaces(v);
      // Text that does not start with a number becomes 0, the same key as the summary row.
      if (!t.empty()) keys.push_back(static_cast<std::int32_t>(std::strtol(t.c_str(), nullptr, 10)));
    }
  }
  chosen_ = ChooseJmhzRecords(*reports_, code, keys);
  return chosen_ ? DataObject : nullptr;
}

// The submission's GUID is taken from the header when there is one, otherwise from the parameter
// record. A query function set in the context takes the place of the built-in one.
void TJMHZHlasKovraRoluj::QueryStatusBySubmission() {
  const std::string guid = reports_->ParHlas() != nullptr ? reports_->ParHlas()->Record().Text("3E8")
                                                          : reports_->ParRec.Text("3E8");
  if (const TJmhzScreenOpeners* openers = Openers(); openers != nullptr && openers->query_by_id)
    openers->query_by_id(core::TrimSpaces(guid));
  else
    dzmh::QueryDzmhStatusById(core::TrimSpaces(guid));
}

void TJMHZHlasKovraRoluj::QueryStatusForMonth() {
  if (const TJmhzScreenOpeners* openers = Openers(); openers != nullptr && openers->query_by_period)
    openers->query_by_period();
  else
    dzmh::QueryDzmhStatusByPeriod();
}

// Files the answers found in the DZMH folder, shows the protocol if it has lines, and opens the
// viewer on the processed month's folder. Without start or company parameters there is neither
// folder nor period, so nothing happens.
void TJMHZHlasKovraRoluj::ShowQueryResults() {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  params::TParam* company = params::CompanyParamsOrNull();
  if (start == nullptr || company == nullptr) return;
  const int month = company->GetMonth();
  const int year = company->GetYear();
  const std::string dzmh_dir = start->GetDzmhDir();
  std::string guid;
  for (int i = 0; i < reports_->Count(); ++i) {
    Type_JMHZHlas_obj* record = JMHZHlasRecordAt(*reports_, i, -1);
    if (record != nullptr && record->Idzam() == 0) {
      // The GUID sits in the first record with ID 0. No master is needed, since "2EE0" is not a
      // master column. If no such record exists it stays empty and the filing goes by name and
      // period alone.
      guid = core::TrimSpaces(JmhzCellText(*record, "2EE0", nullptr));
      break;
    }
  }
  core::TExtInfotext protocol;
  // Shared by both passes below, so the heading appears once even if each of them finds files.
  bool heading = false;
  // The month has no leading zero, so March is searched as "<mesic>3</mesic>". With the closing
  // tag in the text, month 1 does not match 12. The second pass sees only what the first left in
  // the folder.
  const std::string m = std::to_string(month);
  const std::string y = std::to_string(year);
  (void)FileJmhzResults(dzmh_dir, year, month, "<ns0:mesic>" + m + "</ns0:mesic>", "<ns0:rok>" + y + "</ns0:rok>",
                        guid, protocol, heading);
  (void)FileJmhzResults(dzmh_dir, year, month, "<mesic>" + m + "</mesic>", "<rok>" + y + "</rok>", guid, protocol,
                        heading);
  if (protocol.Count() > 0) {
    core::TProtocolWindowSettings settings;
    settings.show_error_filter = protocol.HasMarkedLines();
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  }
  const std::string folder = JmhzResultsFolder(dzmh_dir, year, month);
  std::error_code ec;
  // The folder is made even when nothing was filed, so the viewer can open on an empty month.
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    (void)core::ShowInfoBox("Cesta pro dokumenty ( " + folder + " ) nenalezena.", 'W');
    return;
  }
  // The answer reports name the employee of a form by the GUID register.
  form_guids_.clear();
  // Without a register the list stays empty and the viewer still opens, only without these pairs
  // of number and GUID.
  if (payrolldata::TExtObjectListCis* reg = GuidRegister())
    for (int i = 0; i < reg->Count(); ++i)
      if (payrolldata::Type_Cis_obj* e = reg->RecordAt(i))
        form_guids_.push_back({e->GetNumber(), e->GetContent()});
  // The viewer is given pointers, so the GUID list and the context are members and not locals of
  // this method.
  answer_context_.form_guids = &form_guids_;
  answer_context_.employee_name = dzmh::MasterListNames(employees_.get());
  if (const TJmhzScreenOpeners* openers = Openers(); openers != nullptr && openers->show_documents)
    openers->show_documents(Form.get(), folder, "Výsledky JMHZ podání", &answer_context_);
  else
    dzmh::ShowJmhzDocuments(Form.get(), folder, "Výsledky JMHZ podání", "", "", &answer_context_);
}

// Creates the screen, builds its form and runs it modally. On return the screen is still in the
// layer state, and the caller must end it with CloseJmhzReportScreen. If CreateScreen answers
// false, nothing is built.
void OpenJmhzReportScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                          tableview::TExtTableIndexFilter* filter, int mode) {
  TScreenState& st = State();
  if (!tableview::CreateScreen(
          kJmhzScreenTitle, [&] { st.screen = std::make_unique<TJMHZHlasKovraRoluj>(filter); },
          [&] { st.screen.reset(); }))
    return;
  TJMHZHlasKovraRoluj& s = *st.screen;
  (void)mode;
  // Settings and columns must be ready before BuildForm: it takes the settings through
  // FrameParams() and sets up the grid.
  s.MakeFrameSettings();
  s.DeclareColumns();
  // Form kind 16: the grid form's export menu runs the JMHZ export.
  s.BuildForm(table_code, "Kovradesk", s.Title(), false, s.Reports().Count() + 1, read_only, false, true, 1, 1,
              parameter, kJmhzReportFormKind, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 24, 0}, s.FrameParams(), 0, true);
  if (s.Form) {
    // The cells themselves cannot be edited; changes go through the editors and actions, which
    // also keep the header and the GUID register in step.
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    // The discount correction is offered only when loading corrected records.
    if (auto* correction = s.Form->findChild<QAction*>(QStringLiteral("MenXMLOpravaCZ")); correction && !s.Corrected())
      correction->setEnabled(false);
    // The cancellation mark of the chosen records, shown in "ZRUŠ".
    if (auto* mark = s.Form->findChild<QPushButton*>(QStringLiteral("BtStono")); mark && !read_only) mark->show();
    // The selection frame edits the employee's form (1) or the submission
    // (5); it has nothing to print or cancel here.
    const auto button = [&s](const char* name) { return s.Form->findChild<QPushButton*>(QString::fromLatin1(name)); };
    // The buttons belong to the general form and are found by name, so each one is checked for
    // null before it is changed.
    if (QPushButton* b = button("BtPrevzit1")) {
      b->setText(QString::fromUtf8("Aktualizace údajů formulářů zaměstnanců"));
      b->setFixedWidth(220);
    }
    if (QPushButton* b = button("BtnVarSymb")) {
      b->setText(QString::fromUtf8("Aktualizace údajů podání (Souhrn/Pvpoj/Firma)"));
      b->setToolTip(QString::fromUtf8("Aktualizace údajů podání(Souhrn/Pvpoj/Firma)"));
      b->setFixedWidth(290);
      b->show();
    }
    for (const char* hidden : {"BtSes3", "BtZrus2"})
      if (QPushButton* b = button(hidden)) b->hide();
  }
  (void)s.ShowModalAndSave();
}

// The answer steers RunJmhzReportLoop: true means that the list is to be opened again.
bool CloseJmhzReportScreen() { return tableview::CloseScreen(State().screen); }

// Null while no list is open.
TJMHZHlasKovraRoluj* JmhzReportScreen() { return State().screen.get(); }

namespace {

// The list in its reopen loop; the caller holds the lock.
void RunJmhzReportLoop(const tableview::TTableFormCall& c) {
  do {
    try {
      OpenJmhzReportScreen(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    } catch (...) {
      (void)CloseJmhzReportScreen();
      // The screen is closed before the exception goes on, so none is left behind in the layer
      // state.
      throw;
    }
  } while (CloseJmhzReportScreen());
}

std::string PeriodTabDir() {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? start->GetPeriodTabDir(false) : std::string();
}

}  // namespace

// Creates the report and goes straight on to the list. It returns false on every path, so the
// result does not tell whether a report was made.
bool RunJmhzCreationForm(const tableview::TTableFormCall& call) {
  // One lock over the creation and the list it leads to, so nobody edits
  // the report between the two.
  jmhzcreation::JmhzLockGuard lock(PeriodTabDir());
  if (!lock.held()) return false;
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TJmhzScreenOpeners>();
  const bool created = openers != nullptr && openers->create_report ? openers->create_report()
                                                                    : jmhzcreation::RunJmhzCreation(0);
  if (!created) return false;
  // The call is copied so that the list keeps the caller's parameter, filter and mode while the
  // form and the table code change.
  tableview::TTableFormCall list = call;
  list.form = kJmhzReportForm;
  list.table_code = "W222T";
  RunJmhzReportLoop(list);
  return false;
}

// An existing report file leads to the list. Without one, the payroll must be computed and the
// user must agree before the creation starts. Like the creation, it answers false in every case.
bool RunJmhzReportForm(const tableview::TTableFormCall& call) {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return false;
  std::error_code ec;
  // With an error code given, a path that cannot be examined counts as missing and does not throw.
  if (std::filesystem::exists(start->GetJmhzTabFilePath(), ec)) {
    // The lock is taken in this branch only. The creation below takes its own, so none is held
    // here when it is called.
    jmhzcreation::JmhzLockGuard lock(start->GetPeriodTabDir(false));
    if (!lock.held()) return false;
    RunJmhzReportLoop(call);
    return false;
  }
  std::unique_ptr<params::TParam> own;
  params::TParam* company = params::CompanyParamsOrNull();
  // Parameters already open are used as they are; otherwise a copy is opened and owned here for
  // the check of the state.
  if (company == nullptr) {
    own = params::TParam::Open();
    company = own.get();
  }
  if (company == nullptr) return false;
  if (!company->IsStateOut()) {
    (void)core::ShowInfoBox(kJmhzNotComputed, 'W');
    return false;
  }
  if (core::InformYesNo(kJmhzNotCreatedCaption, kJmhzNotCreatedQuestion, true) != 6) return false;
  // Releases the copy opened here before the creation runs. After this, company may point to freed
  // memory and must not be used.
  own.reset();
  tableview::TTableFormCall creation = call;
  creation.form = kJmhzCreationForm;
  return RunJmhzCreationForm(creation);
}

// Until this has run, neither form code leads to these functions.
void RegisterJmhzReportScreen() {
  tableview::RegisterTableFormOpener(kJmhzCreationForm, RunJmhzCreationForm);
  tableview::RegisterTableFormOpener(kJmhzReportForm, RunJmhzReportForm);
}

}  // namespace pel::filings::jmhz::screens
