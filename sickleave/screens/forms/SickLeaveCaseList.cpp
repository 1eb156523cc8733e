/*
 * Shows sick-leave cases in a grid for two generations of notice records and carries out the
 * actions started from its button frame. Notices are read from the notice file and matched to
 * employees, cases are built over them, and each case is one grid row that a tab or the
 * checked-only mode may hide. Prints and exports work on a temporary choice of cases:
 * GetExportData makes it as the current index list of the case list, and FreeChosenCases must give
 * the list its own rows back afterwards. An opening runs through RunCaseListLoop, which gets
 * callbacks for the import of new files, the showing and the closing. Both generations share one
 * template, with kOlder deciding the differences at compile time.
 */
#include "sickleave/screens/forms/SickLeaveCaseList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/app/client_commands.h"
#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/installation_switches.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "sickleave/records/CaseRegistration.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"
#include "sickleave/screens/engine/CaseExport.h"
#include "sickleave/screens/forms/ListColumns.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "tableview/engine/GridRowMarks.h"
#include "sickleave/xml/CaseListFilings.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/HuPNXml.h"
#include "sickleave/xml/NemPriXml25.h"
#include "sickleave/xml/DznpAnswers25.h"
#include "sickleave/xml/DzdpnNotice25.h"
#include "sickleave/xml/DzdpnNotice.h"
#include "sickleave/xml/NemPriXml20.h"
#include "sickleave/records/DpnStream.h"
#include "sickleave/records/Dpn25Stream.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/U_ExtInfotext.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::sickleave::screens {

namespace fs = std::filesystem;

namespace {

template <class Screen>
struct TListState {
  // The view made for a caller without one; it outlives the screen.
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  // Declared after the view on purpose: members are destroyed in reverse order, so the screen goes
  // before the view it was built on.
  std::unique_ptr<Screen> screen;
};

// The state is looked up by its type in the current context, so the two generations have separate
// slots and closing one list leaves the other's screen and view alone.
template <class Screen>
TListState<Screen>& State() {
  return base::CurrentAppContext().LayerState<TListState<Screen>>();
}

// The grid's columns: id, long caption, short caption, width, length,
// mask, alignment, format.
struct TColumn {
  // The id doubles as the item code: GetCellText passes it to CaseItem unless it has a case of its
  // own for that column.
  int id;
  const char* long_caption;
  const char* caption;
  int width;
  int length;
  const char* mask;
  std::uint8_t align;
  std::uint8_t format;
  std::uint8_t option1, option2;
};

constexpr TColumn kColumns[] = {
    {12301, "ID", "ID", 50, 11, "!Ccccccccccc", 1, 0, 228, 0},
    {2, "Osobní Číslo", "Os.Číslo", 60, 7, "!9999990", 1, 0, 228, 0},
    {12302, "IdZam", "IdZam", 60, 7, "!9999990", 1, 0, 228, 0},
    {12999, "Příjmení a jméno", "Příjmení a jméno", 220, 29, "!Ccccccccccccccccccccccccccccc", 0, 1, 228, 0},
    {12617, "Rodné číslo", "Rodné číslo", 90, 11, "!Ccccccccccc", 2, 1, 228, 0},
    {12922, "Výpočtová skupina zaměstnance", "VSk", 25, 3, "!Cccc", 2, 1, 122, 1},
    {12921, "Pracovní stav", "Stav", 42, 3, "!90", 1, 0, 28, 1},
    {12316, "Neschopenka Od", "Nesch.od", 90, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {12317, "Datum posledního vystaveného trvání", "Trvání", 90, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {12319, "Neschopenka do", "Nesch. do", 90, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {10, "Počet dnů nemoci", "Dnů", 50, 7, "!Ccccccc", 1, 0, 228, 0},
    {12559, "Datum vystavení NEMPRI(14dní)", "Dat.NEMPRI", 100, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {12401, "Datum vystaveného ukončení", "Dat.ukončení", 100, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {12306, "Číslo rozhodnutí", "Číslo rozhodnutí", 175, 19, "!Cccccccccccccccccc", 2, 0, 228, 0},
    {13, "Datum poslední změny nebo obdržené notifikace", "Posl.změna.", 100, 12, "!Ccccccccccc", 2, 6, 228, 0},
    {12334, "Období exportu do odchylek", "Obd.exp.", 110, 11, "!Cccccccccc", 2, 1, 228, 0},
    {17, "Datum registrace neschopnosti na ČSSZ", "Dat.reg.", 110, 11, "!Cccccccccc", 2, 6, 228, 0},
    {14, "Druh neschopenky", "Druh", 50, 6, "!Ccccccccccc", 2, 6, 228, 0},
};

// The columns of a generation: the older list has no "Dat.reg." (17).
template <class Gen>
const std::vector<const TColumn*>& ColumnsOf() {
  // The list is built once per generation and points into kColumns, which has static lifetime.
  // DeclareColumns and GetCellText both walk this list, so a column index means the same column in
  // both, even where column 17 is left out.
  static const std::vector<const TColumn*> columns = ColumnsOfGeneration(kColumns, TCaseListScreen<Gen>::kOlder, 17);
  return columns;
}

// The item a column shows, by the codes of the generation: the grid keeps
// the 2025 column ids, the older notices answer their own codes.
template <class Gen>
int ItemCode(int code) {
  if constexpr (!TCaseListScreen<Gen>::kOlder) {
    return code;
  } else {
    switch (code) {
      case 12316: return 11510;  // incapacity from
      case 12317: return 11549;  // as-of date of a duration
      case 12319: return 11550;  // incapacity to
      case 12306: return 11504;  // decision number
      case 12999: return 11899;  // surname and first name
      case 12617: return 11508;  // birth number
      case 12922: return 11822;  // the employee's calculation group
      case 12921: return 11821;  // the employee's work status
      case 12330: return 11825;  // the notice's date
      case 12559: return 11676;  // the attachment's date of issue
      // A code without an older counterpart passes through unchanged. 12401 is one of these, but
      // CaseItem answers it for the older list before it asks for a mapping.
      default: return code;
    }
  }
}

// The days of an older notice's incapacity, its end day counted: to its
// end in the kinds that hold one, else to today.
std::int32_t OlderDurationDays(const dpn::Type_Dpn_obj& r, core::TYPDATUM today) {
  std::uint8_t kind = r.GetKind();
  // A deleted or replaced notice holds its plain kind plus an offset, which is taken off so that
  // the comparisons below see the plain kind. At most one offset is removed, and testing the
  // replaced one first is right only while it is the larger of the two.
  if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
  else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
  const core::TYPDATUM start = r.Fields().get(dpn::INCAPACITY_FROM);
  if (start.ROK == 0) return 0;
  core::TYPDATUM end{};
  if (kind == kKindCurrentState || kind == kKindEnd || kind == kKindChange)
    end = r.Fields().get(dpn::SECOND_DATE);
  // An incapacity with no end date yet counts up to today, so its number of days grows from one
  // day to the next without any change in the record.
  if (core::IsEmptyDate(end)) end = today;
  // The difference leaves out one of the two border days, hence the added one: 1 March to 10 March
  // differs by 9 and gives 10, and an incapacity that starts and ends on one day gives 1.
  return core::DaysBetweenDates(start, end) + 1;
}

// A kind without a case here, 1 among them, gives an empty cell in the column with id 14.
const char* BenefitShortCode(int kind) {
  switch (kind) {
    case 0: return "NEM";
    case 2: return "OCR";
    case 3: return "PPM";
    case 4: return "VPM";
    case 5: return "OPP";
    case 6: return "DLO";
    default: return "";
  }
}

// These are the columns whose text GetCellText turns to year first at the end. Column 17 is not
// among them because its case already writes the year first, and 12334 is a month and a year, not
// a full date.
bool IsDateColumn(int id) {
  return id == 12316 || id == 12317 || id == 12319 || id == 12559 || id == 12401 || id == 13;
}

// An item's text with the empty date as nothing.
std::string Shown(std::string text) {
  text = core::TrimSpaces(text);
  return text == "00.00.0000" ? std::string() : text;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The export mark of a notice of the generation: the month it was exported
// in, kept as a packed date.
template <class Gen>
constexpr const auto& ExportMark() {
  // The return type is deduced from the branch that is kept, so the choice must stay an if
  // constexpr: with a plain if, two marks of different types would not compile.
  if constexpr (TCaseListScreen<Gen>::kOlder) return dpn::EXPORT_MARK;
  else return dpn25::EXPORT_MARK;
}

}  // namespace

namespace {
// The openers the context holds for a generation's lists, none when unset.
template <class Gen>
const TSickLeaveScreenOpeners<Gen>* OpenersOf(const base::AppContext& context) {
  return context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
}

int ChooseInSelectionDialog(const std::vector<std::string>& choices, int start) {
  // The dialog's answer is moved down by one to become an index into the offered texts: 3 becomes
  // 2, the current row. An answer of 0 becomes -1, and the callers leave on a negative choice.
  return ui::ShowSelectionDialog(choices, start, "Výběr položek", " ") - 1;
}

int LoggedInEditAccessState() {
  const auto* user = dynamic_cast<const params::Type_Uziv_obj*>(core::CurrentUser());
  if (user == nullptr) return static_cast<int>(params::kAccessNoRight);
  // EvaluateAccess is not const, and its outcome is read back from the same user object through
  // AccessState. The cast is needed for that, and the two calls have to stay in this order.
  auto* u = const_cast<params::Type_Uziv_obj*>(user);
  u->EvaluateAccess(kSickLeaveEditRight, false);
  return static_cast<int>(u->AccessState());
}

// The case list's choice among its selections, through the context's
// chooser when it has one.
template <class Gen>
int ChooseCaseRows(const base::AppContext& context, const std::vector<std::string>& choices, int start) {
  // A chooser supplied by the context must answer as the built-in dialog does here, with an index
  // from zero or a negative number for no choice, because the callers do not know which of the two
  // replied.
  const auto* openers = OpenersOf<Gen>(context);
  return openers != nullptr && openers->choose_rows ? openers->choose_rows(choices, start)
                                                    : ChooseInSelectionDialog(choices, start);
}

// Each list opens the notification list of its generation.
template <class Gen>
void OpenOwnNotificationList(TCaseListScreen<Gen>& screen) {
  // The closing call reports whether the list is to be shown again, so it follows each showing. If
  // the showing throws, the list is still closed, but its answer is dropped and the loop ends
  // without passing the failure on.
  bool again = true;
  while (again) {
    try {
      if constexpr (TCaseListScreen<Gen>::kOlder)
        ShowOlderNotificationList("W197T", screen.GetDataFilter(), &screen.Notices(), "", screen.ReadMarksFile());
      else
        ShowNotificationList("W197T", screen.GetDataFilter(), &screen.Notices(), "", screen.ReadMarksFile());
    } catch (...) {
      if constexpr (TCaseListScreen<Gen>::kOlder) (void)CloseOlderNotificationList();
      else (void)CloseNotificationList();
      return;
    }
    if constexpr (TCaseListScreen<Gen>::kOlder) again = CloseOlderNotificationList();
    else again = CloseNotificationList();
  }
}
}  // namespace

namespace {
// The import links every new notice to its employee of the master file.
template <class Matcher, class Run, class Import>
void ImportMatched(Run& run, Import import) {
  master::TExtObjectListKmen employees;
  // Unreadable employees do not stop the import. It runs with the matcher of the run left as it
  // was, so the notices are imported without the links this function would have added.
  if (employees.LoadWithStatuses({}, 31, true, false, true) == core::LoadResult::NotLoaded) {
    import(run);
    return;
  }
  const MasterEmployeeIndex index(employees);
  Matcher matcher(index);
  // The employees, the index and the matcher live in this function, each built from the one
  // before. The run therefore gets a borrowed pointer, which is taken back before they are
  // destroyed.
  run.matcher = &matcher;
  import(run);
  run.matcher = nullptr;
}
}  // namespace

// The order of the steps counts. ReimportEarly2025Notices gets both folders and has to finish
// before the run reads the 2025 one, and the notifications are imported ahead of the answers. Both
// passes use the same run, so they work with one folder, one notice file and one matcher.
void ImportNewSickLeaveFiles(const CaseListPlaces& places) {
  (void)ReimportEarly2025Notices(places.dzdpn_dir, places.dzdpn25_dir);
  xml::DzdpnImportRun run;
  run.folder = core::FolderPath(places.dzdpn25_dir);
  run.notice_file = places.notice_file;
  if (params::TParam* company = params::CompanyParamsOrNull()) {
    std::string vs;
    double value = 0;
    // The company's symbol is set only when the parameters exist and answer P088; otherwise the
    // field stays as the run was created.
    if (company->GetItemByKey("P088", vs, value)) run.company_vs = vs;
  }
  // The variable symbol is checked by default. A marker file in the tests folder switches the
  // check off, so its presence, not its content, decides.
  run.check_vs = !params::TestsFolderFileExists(xml::kVariableSymbolCheckOffMarker);
  ImportMatched<NoticeMatcher25>(run, [](const xml::DzdpnImportRun& r) {
    (void)xml::ImportDzdpnNotifications25(r);
    (void)xml::ImportDznpAnswers25(r);
  });
}

// Prepared like the 2025 import, but it reads the older folder, needs a single pass and matches
// with the older matcher. The notice file comes from the places, so the caller must pass the
// places of the older generation.
void ImportNewOlderSickLeaveFiles(const CaseListPlaces& places) {
  xml::NoticeImportRun run;
  run.folder = core::FolderPath(places.dzdpn_dir);
  run.notice_file = places.notice_file;
  if (params::TParam* company = params::CompanyParamsOrNull()) {
    std::string vs;
    double value = 0;
    if (company->GetItemByKey("P088", vs, value)) run.company_vs = vs;
  }
  run.check_vs = !params::TestsFolderFileExists(xml::kVariableSymbolCheckOffMarker);
  ImportMatched<OlderNoticeMatcher>(run, [](const xml::NoticeImportRun& r) { (void)xml::ImportNoticeFiles(r); });
}

namespace {
// The import before an opening: the context's when it has one, else the
// generation's own.
template <class Gen>
void ImportNewFiles(const CaseListPlaces& places, void (*own)(const CaseListPlaces&)) {
  const auto* openers = OpenersOf<Gen>(base::CurrentAppContext());
  if (openers != nullptr && openers->import_new_files)
    openers->import_new_files(places);
  else
    own(places);
}
}  // namespace

// ---- the screen ----------------------------------------------------------------------------

template <class Gen>
TCaseListScreen<Gen>::TCaseListScreen(tableview::TExtTableIndexFilter* data, CaseListPlaces places)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      places_(std::move(places)) {
  if (DataObject == nullptr) throw std::runtime_error("no data view for the sick-leave cases");
  // The positions are a contract, not just an order of display. The index goes to GetExportData as
  // its choice, where 2 has to stay the current row and 3 the checked rows. In the notice choices
  // 3 means unread, which moves the checked rows to 4; ExecuteAction turns that 4 back into 3.
  case_choices_ = {"Všechny", "Vybrané (označené)", "Jen aktuální položku (řádek)", "Zatržené"};
  notice_choices_ = {"Všechny", "Vybrané (označené)", "Jen aktuální položku (řádek)", "Jen nepřečtené", "Zatržené"};
  // Employees the view already holds are reused. Otherwise they are loaded here and handed to the
  // view, which owns them from then on. A failure is fatal at this point, unlike the one of the
  // personal data below, because the matching needs the employees.
  if (!DataObject->EOLKmen) {
    auto employees = std::make_unique<master::TExtObjectListKmen>();
    if (employees->LoadWithStatuses({}, 31, true, false, true) == core::LoadResult::NotLoaded)
      throw std::runtime_error("the employees cannot be read");
    DataObject->EOLKmen = std::move(employees);
  }
  // The filings and prints read the employees' personal items ("PE" keys:
  // address, documents, contacts) through their linked personnel records.
  // A view that cannot link them still shows its cases; the load has told
  // the user why.
  if (!DataObject->EOLPers) (void)DataObject->LoadPersonalData(false, true, -1);
  // Each notice is linked to the master record of the employee it names:
  // a case answers the employee's own items (names, birth number, date of
  // birth) from that record, and only a notice without an employee from
  // what it holds itself. A notice received before its employee was
  // entered is found now by birth number or by date of birth and name.
  employee_index_ = std::make_unique<MasterEmployeeIndex>(*DataObject->EOLKmen);
  // The next steps depend on each other and cannot be reordered: the index comes from the
  // employees, the matcher from the index, the notices are loaded with the matcher, and the cases
  // are built from the matched notices.
  matcher_ = std::make_unique<typename CaseListGeneration<Gen>::Matcher>(*employee_index_);
  notices_ = std::make_unique<NoticeList>(places_.notice_file);
  if (notices_->LoadAndMatchEmployees({}, *matcher_) != core::LoadResult::Loaded)
    throw std::runtime_error("the notice file cannot be read");
  // A case holds plain pointers to its notices while the notice list owns them, as AddCaseManually
  // shows, so the notice list has to live as long as its cases are used.
  cases_ = std::make_unique<CaseList>(*notices_);
  if (cases_->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("the cases cannot be built");
  // Every case is a row; the rows the tab hides are removed after loading.
  RowSource = [this] {
    // The hidden rows must be worked out before the count is returned. The count covers hidden
    // cases too, which keeps a row number equal to the index of its case.
    RebuildVisible();
    return cases_->Count();
  };
  // The export menu of the grid form writes the chosen cases.
  this->Context.template LayerOpeners<filings::cssz::regexport::TRegExportOpeners>().sick_leave_kind_writer =
      [this](int kind, int code, core::TExtInfotext& protocol) { return KindWriter(kind, code, protocol); };
}

template <class Gen>
TCaseListScreen<Gen>::~TCaseListScreen() {
  // The writer captured this screen, so it is withdrawn before anything is taken down. The timer
  // is stopped next, while the frame can still be reached through the form, and the form is freed
  // after that. The choice of cases is released last, with the case list still alive.
  this->Context.template LayerOpeners<filings::cssz::regexport::TRegExportOpeners>().sick_leave_kind_writer = nullptr;
  if (auto* f = Frame()) f->TimerAutomatenaeschDownload->stop();
  FreeForm();
  FreeChosenCases();
}

template <class Gen>
void TCaseListScreen<Gen>::DeclareColumns() {
  for (const TColumn* column : ColumnsOf<Gen>()) {
    const TColumn& c = *column;
    auto col = ui::TSloupecRol::CreateNumbered(c.id, c.caption, c.mask, c.width, c.align, c.id, c.format, c.length,
                                               false, c.option2, c.option1, nullptr, c.long_caption, "", nullptr,
                                               false, false, c.id == 12921 ? 20104 : 0);
    AddColumn(std::move(col));
  }
}

template <class Gen>
mainwindow::TFrameFbrx* TCaseListScreen<Gen>::Frame() const {
  // Null before the form is built and also when its bottom frame is of another class, so every
  // user of the frame has to test the result.
  return Form ? qobject_cast<mainwindow::TFrameFbrx*>(Form->FBottomFrame) : nullptr;
}

template <class Gen>
void TCaseListScreen<Gen>::MakeFrameSettings() {
  auto s = std::make_unique<mainwindow::TFFuncNastav>();
  // The frame's action numbers are not the codes of ExecuteAction: action 9 runs code 6 and action
  // 11 runs code 3. Actions 4 and 7 go through IssueAttachment and IssueEndNotice instead of
  // straight to codes 8 and 7, because those two ask for the edit right first.
  auto action = [this](int kind) { return [this, kind](QObject*) { ExecuteAction(kind); }; };
  s->Actions[1] = action(1);
  s->Actions[2] = action(2);
  s->Actions[4] = [this](QObject*) { IssueAttachment(); };
  s->Actions[5] = [this](QObject*) { ReloadNewNotices(); };
  s->Actions[6] = [this](QObject*) { AddCaseManually(); };
  s->Actions[7] = [this](QObject*) { IssueEndNotice(); };
  s->Actions[8] = [this](QObject*) { ImportXmlFile(); };
  s->Actions[9] = action(6);
  s->Actions[11] = action(3);
  s->Actions[13] = action(4);
  s->Actions[16] = [this](QObject*) { mainwindow::SignalSickLeaveDownloaderOf(this->Context, 2); };
  // Three entries share StartExport, whose flags are file and next month. Action 20 writes a file
  // for the next month, InstructionsOnly a file for the current one, and action 23 puts the
  // current month into the deviation list.
  s->Actions[20] = [this](QObject*) { StartExport(true, true); };
  s->Actions[21] = [this](QObject*) { ToggleCancel(); };
  s->Actions[23] = [this](QObject*) { StartExport(false, false); };
  s->Actions[24] = [this](QObject*) { DeleteCase(); };
  s->Actions[3] = [this](QObject*) {
    if (auto* f = Frame()) ChangeTab(f->PageControlObdobi->currentIndex());
  };
  s->InstructionsOnly = [this](QObject*, bool) { StartExport(true, false); };
  s->CheckedOnly = [this](QObject*, int mode) { ShowCheckedOnly(mode == 3); };
  // One handler serves all boxes of the frame. The download box starts or stops the timer and
  // saves through SetAutoDownload; another box just saves the settings, with the download box
  // written as it stands.
  s->Check = [this](QObject* sender, int code) {
    auto* f = Frame();
    if (f != nullptr && sender == f->ChbAutomatickyStahovat)
      SetAutoDownload(code == 1);
    else
      SaveSettings(f != nullptr && f->ChbAutomatickyStahovat->isChecked());
    return true;
  };
  frame_params_ = std::make_unique<core::TParamFramu>();
  frame_params_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(s), nullptr, nullptr);
}

template <class Gen>
void TCaseListScreen<Gen>::SetUpFrame() {
  auto* f = Frame();
  if (f == nullptr) return;
  params::TParam* company = params::CompanyParamsOrNull();
  // The state comes from the parameters, not from the user: the box is off
  // while it is set, so its handler does not run.
  f->ChbAutomatickyStahovat->setEnabled(false);
  f->ChbAutomatickyStahovat->setChecked(company != nullptr && company->GetAutoSickLeaveDownload());
  f->ChbAutomatickyStahovat->setEnabled(true);
  std::string text;
  double value = 0;
  // Q031 keeps the file path of the current month's export and Q032 that of the next month's.
  // SaveSettings writes both back from these edits, and a key without an answer leaves its edit
  // untouched.
  if (company && company->GetItemByKey("Q031", text, value)) f->FilenameEditAktCSV->setText(QString::fromStdString(text));
  if (company && company->GetItemByKey("Q032", text, value)) f->FilenameEditNaslCSV->setText(QString::fromStdString(text));
  const bool client = company != nullptr && params::IsClientIdSetD(company->GetCompanyId());
  // Hiding the edits does not take their paths out of use: StartExport reads their texts and
  // SaveSettings stores them whether they are visible or not.
  f->FilenameEditAktCSV->setVisible(client);
  f->FilenameEditNaslCSV->setVisible(client);
  ShowDownloadStatus();
}

template <class Gen>
void TCaseListScreen<Gen>::ShowDownloadStatus() {
  auto* f = Frame();
  if (f == nullptr) return;
  const std::vector<std::string> lines = core::LoadSickLeaveLog(places_.dzdpn_dir);
  const DownloadStatus s = SickLeaveDownloadStatus(lines, [](double v) { return core::DateTimeToTextParts(v, false, ".", " ", ":", ""); });
  // Requests of this program that the client could not send come first:
  // their users wait for an answer that will not come until they are sent.
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  const std::string unsent = start != nullptr ? UnsentRequestsNotice(start->GetSickLeaveClientExportDir()) : "";
  // One unsent request makes the whole status an error, even when the log itself reports none. The
  // log's own text is kept behind the notice so that neither message is lost.
  if (!unsent.empty())
    f->ShowStatusError(s.text.empty() ? unsent : unsent + "  " + s.text);
  else if (s.error)
    f->ShowStatusError(s.text);
  else
    f->ShowStatusText(s.text);
}

// ---- rows ------------------------------------------------------------------------------------

template <class Gen>
typename TCaseListScreen<Gen>::Case* TCaseListScreen<Gen>::VisibleCase(int row) const {
  // The row is an index into the full case list, not into visible_, because RowSource counts
  // hidden cases as well. Taking it as a position in visible_ would show the wrong case as soon as
  // a tab hides a row.
  if (row < 0 || row >= cases_->Count()) return nullptr;
  return cases_->At(row);
}

template <class Gen>
master::Type_Kmen_obj* TCaseListScreen<Gen>::EmployeeOf(const Case& c) const {
  // An employee number of 0 marks a case linked to nobody. Null is a normal answer here, and
  // callers must go on without an employee.
  if (c.GetIdZam() == 0 || !DataObject || !DataObject->EOLKmen) return nullptr;
  return DataObject->EOLKmen->FindById(c.GetIdZam());
}

template <class Gen>
std::vector<ContinuityCase> TCaseListScreen<Gen>::ContinuityCases() const {
  std::vector<ContinuityCase> out;
  if constexpr (!kOlder) {
    // All loaded cases are gathered, whatever the tab hides, since a continuation may join a
    // visible case with a hidden one. A case without an employee still goes in, with its facts
    // left at their defaults. The older generation yields an empty list.
    for (int i = 0; i < cases_->Count(); ++i) {
      const Case& c = *cases_->At(i);
      EmployeeFacts e;
      if (master::Type_Kmen_obj* k = EmployeeOf(c)) {
        e.linked = true;
        e.id = k->EmployeeId();
        e.full_name = k->FullNameWithTitles(true);
      }
      out.push_back(ContinuityCaseOf(c, e));
    }
  }
  return out;
}

template <class Gen>
void TCaseListScreen<Gen>::ShowContinuityProtocol() {
  const NoticeProtocol protocol = sickleave::ContinuityProtocol(ContinuityCases(), true);
  if (!HasFindings(protocol)) return;
  ::ui::TExtInfotextForm window(Form.get());
  window.setObjectName("ContinuityProtocol");
  window.setWindowTitle(QString::fromUtf8("Protokol: Možné navazující DPN"));
  bool heading = false;
  for (const NoticeProtocol::Line& l : protocol.lines) {
    // The heading stands between its two rulers.
    const bool ruler = l.text == "====";
    // The first line that is no error, no warning and no ruler becomes the heading; the flag keeps
    // later ones plain. For the lines "====", a title, "====" and a finding without a mark, the
    // kinds are plain, heading, plain, plain. An error standing ahead of the title keeps its own
    // kind and does not use up the heading.
    const std::uint8_t kind = l.error     ? core::kLineError
                              : l.warning ? core::kLineWarning
                              : !ruler && !heading ? core::kLineHeading
                                                   : core::kLinePlain;
    if (kind == core::kLineHeading) heading = true;
    window.AddLine(l.text, kind);
  }
  window.ShowErrorFilterButton();
  window.exec();
}

template <class Gen>
std::string TCaseListScreen<Gen>::CaseItem(const Case& c, int code, int selector) const {
  std::string text;
  double value = 0;
  if constexpr (kOlder) {
    // The older notices keep the issue date of the employer's end report
    // in the end notice.
    if (code == 12401) {
      if (c.end == nullptr || !Gen::HasEndReport(*c.end)) return {};
      const core::TYPDATUM d = c.end->Fields().get(dpn::END_REPORT_DATE);
      // The text gets the same day, month, year form as the other date items, so 5 March 2024
      // gives "05.03.2024". Shown and YearFirstDate work on that form further on.
      return core::IsEmptyDate(d) ? std::string() : TwoDigits(d.DEN) + "." + TwoDigits(d.MES) + "." + std::to_string(d.ROK);
    }
  }
  if (!CaseItemByCode(c, ItemCode<Gen>(code), selector, text, value)) return {};
  // An item answered as a number alone is written as a whole number, so 7.5 becomes "7". A value
  // of 0 stays an empty text, which callers treat as not filled in.
  if (text.empty() && value != 0) text = std::to_string(static_cast<long long>(value));
  return text;
}

template <class Gen>
std::string TCaseListScreen<Gen>::DayCountText(const Case& c, int* days) const {
  const Record* part = c.current ? c.current : c.Leading();
  // The out value starts at -1, meaning unknown, and keeps it when there is no notice or the
  // computation throws. The callers test for more than 15 days, so an unknown length does not
  // raise a question mark.
  if (days) *days = -1;
  if (part == nullptr) return {};
  std::int32_t n = 0;
  try {
    if constexpr (kOlder)
      n = OlderDurationDays(*part, places_.today);
    else
      n = dpn25::DpnDurationDays(*part, true, places_.today);
  } catch (...) {
    return {};
  }
  if (days) *days = n;
  std::string prefix;
  // The older list marks the cases of every benefit kind.
  if (kOlder || c.GetTypDpn() == 0) {
    const auto flag = [&](int code) {
      if constexpr (kOlder) {
        const Record* p = c.current ? c.current : c.start;
        if (p == nullptr) return false;
        const dpn::Image& f = p->Fields();
        // Any code other than 12357 and 12358 ends at the alcohol or drugs byte, so this lambda
        // may be asked for the three codes used below and no others.
        return (code == 12357   ? f.u8(dpn::WORK_INJURY)
                : code == 12358 ? f.u8(dpn::INJURY_BY_OTHER)
                                : f.u8(dpn::ALCOHOL_OR_DRUGS)) != 0;
      } else {
        std::string t;
        double v = 0;
        return CaseItemByCode(c, code, 0, t, v) && v != 0;
      }
    };
    std::string note;
    // The remark of the current state comes first; the start's remark is read only if that one is
    // empty.
    for (const Record* p : {c.current, c.start})
      if (p != nullptr && note.empty()) note = core::ToUtf8(core::CodeTable::Windows1250, p->GetRemark());
    std::string plain = core::FromUtf8(core::CodeTable::Ascii, note);
    // The case is folded so that a remark beginning with "Karant" matches the stem "karant". The
    // cast to unsigned char is needed because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(plain.begin(), plain.end(), plain.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    // One letter at most is shown, and the order ranks the reasons: an injury or alcohol flag
    // beats the remark, and quarantine beats isolation when the remark names both.
    if (flag(12357) || flag(12358) || flag(12359))
      prefix = "U ";
    else if (plain.find("karant") != std::string::npos)
      prefix = "K ";
    else if (plain.find("izol") != std::string::npos)
      prefix = "I ";
  }
  // The text may carry its letter, as in "K 12", so it cannot be compared as a number. Code that
  // needs the length takes it from the out parameter.
  return prefix + std::to_string(n);
}

template <class Gen>
std::string TCaseListScreen<Gen>::LastChangeText(const Case& c) const {
  // The first notice with a filled-in date wins, in the order end, duration, start. The dates are
  // not compared with each other, so the result is the date of the most advanced notice, not
  // necessarily the latest date.
  for (const Record* p : {c.end, c.Duration(99), c.start}) {
    if (p == nullptr) continue;
    std::string t;
    double v = 0;
    if (NoticeItemByCode(*p, ItemCode<Gen>(12330), t, v) && !core::IsEmptyDate(DateOfItem(t))) return t;
  }
  // The older current state keeps no dates of its own updates.
  if (!kOlder && c.current != nullptr) {
    std::string t;
    double v = 0;
    // A month of 0 stands for an empty date, and 12332 is tried only when 12333 has none.
    if (NoticeItemByCode(*c.current, 12333, t, v) && DateOfItem(t).MES != 0) return t;
    if (NoticeItemByCode(*c.current, 12332, t, v) && DateOfItem(t).MES != 0) return t;
  }
  return {};
}

template <class Gen>
void TCaseListScreen<Gen>::RebuildVisible() {
  // Both results are made afresh on each call and complement each other: visible_ gets the indexes
  // of the kept cases, InvalidRows the hidden ones as texts. InvalidRows stays null while nothing
  // is hidden.
  visible_.clear();
  InvalidRows.reset();
  for (int i = 0; i < cases_->Count(); ++i) {
    const Case& c = *cases_->At(i);
    TabCase t;
    t.start = DateOfItem(CaseItem(c, 12316, 0));
    t.end = DateOfItem(CaseItem(c, 12319, 0));
    t.last_change = DateOfItem(LastChangeText(c));
    bool kept = TabKeepsCase(tab_, t, places_.today, places_.processing_first);
    // Checked rows are kept by personal number, so one checked employee keeps all of his cases
    // that the tab lets through, and a case without an employee drops out. Before the form exists
    // there are no checks to ask for, and the mode has no effect.
    if (kept && checked_only_ && Form) {
      const master::Type_Kmen_obj* e = EmployeeOf(c);
      kept = e != nullptr && Form->ZjistiZdaMaCTrueZalozku(std::to_string(e->PersonalNumber()));
    }
    if (kept) {
      visible_.push_back(i);
      continue;
    }
    if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
    InvalidRows->push_back(std::to_string(i));
  }
}

template <class Gen>
void TCaseListScreen<Gen>::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const Case* c = VisibleCase(row);
  const auto& columns = ColumnsOf<Gen>();
  if (c == nullptr || col < 0 || col >= static_cast<int>(columns.size())) return;
  const int id = columns[static_cast<std::size_t>(col)]->id;
  try {
    switch (id) {
      case 12301: text = std::to_string(c->GetIdDpn()); break;
      case 2:
        // The two kinds of missing employee look different: a case linked to nobody shows "0",
        // while a link that finds no master record leaves the cell empty.
        if (c->GetIdZam() == 0)
          text = "0";
        else if (const master::Type_Kmen_obj* e = EmployeeOf(*c))
          text = std::to_string(e->PersonalNumber());
        break;
      case 12316:
      case 12319: text = core::TrimSpaces(CaseItem(*c, id, 0)); break;
      case 12317: text = core::TrimSpaces(CaseItem(*c, 12317, 99)); break;
      case 10: text = DayCountText(*c, nullptr); break;
      case 12559: {
        text = Shown(CaseItem(*c, 12559, 0));
        int days = -1;
        (void)DayCountText(*c, &days);
        // The question mark points to an attachment not yet issued for a long case. A case of 16
        // days without a date gets it; one of 15 days, or of unknown length (-1), stays empty.
        if (text.empty() && days > 15) text = "?";
        break;
      }
      case 12401: {
        text = Shown(CaseItem(*c, 12401, 0));
        if (!text.empty()) break;
        int days = -1;
        (void)DayCountText(*c, &days);
        // Without a report date, benefits other than kind 0 get dashes. For kind 0 the question
        // mark needs both a length over 15 days and an end date: 20 days with an end gives "?", 20
        // days still running gives an empty cell.
        if (c->GetTypDpn() != 0)
          text = "---";
        else if (days > 15 && !core::IsEmptyDate(DateOfItem(CaseItem(*c, 12319, 0))))
          text = "?";
        break;
      }
      case 12306:
        text = c->DecisionNumber();
        if (IsInternalDecisionNumber(c->GetTypDpn(), text)) text = "---";
        break;
      case 13: text = LastChangeText(*c); break;
      case 12334:
        if (c->start != nullptr) {
          const core::TYPDATUM d =
              core::WordToDate(static_cast<std::uint32_t>(c->start->Fields().i32(ExportMark<Gen>())));
          // Only the month of the mark is shown: a packed date of any day in June 2025 gives
          // "06/2025". A case that has not been exported holds an empty date and shows nothing.
          if (!core::IsEmptyDate(d)) text = TwoDigits(d.MES) + "/" + std::to_string(d.ROK);
        }
        break;
      case 17:
        if constexpr (!kOlder) {
          const core::TYPDATUM d = core::WordToDate(c->EarliestDownload());
          // Year 2099 is treated like a missing date and leaves the cell empty. A real date is
          // written year first right here, as in "2025.03.05".
          if (d.ROK != 0 && d.ROK != 2099)
            text = std::to_string(d.ROK) + "." + TwoDigits(d.MES) + "." + TwoDigits(d.DEN);
        }
        break;
      case 14: text = BenefitShortCode(c->GetTypDpn()); break;
      default: text = CaseItem(*c, id, 0); break;
    }
  } catch (const std::exception&) {
    // A case whose items cannot be read gets an empty cell, and the rest of the grid is still
    // drawn.
    text.clear();
  }
  // The marks "?" and "---" of columns 12559 and 12401 pass through here as well, so YearFirstDate
  // has to give back unchanged a text that is not a date.
  if (IsDateColumn(id)) text = text == "00.00.0000" ? std::string() : YearFirstDate(text);
}

template <class Gen>
bool TCaseListScreen<Gen>::IsRowCancelled(int row) {
  const Case* c = VisibleCase(row);
  return c != nullptr && c->IsCancelled();
}

template <class Gen>
bool TCaseListScreen<Gen>::GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file,
                                         bool& unread_default) {
  read_mark_col = -1;
  key_col = 1;
  index_file = ReadMarksFile();
  unread_default = false;
  return true;
}

template <class Gen>
void TCaseListScreen<Gen>::Refresh() { TKovraRol::Refresh(); }

template <class Gen>
typename TCaseListScreen<Gen>::Case* TCaseListScreen<Gen>::CurrentCase() {
  // The case is found by the id in the row's key column, not by the position of the row, so
  // sorting and hidden rows do not matter. Null comes back when there is no current row or its key
  // is not a number, and each caller tests for it.
  tableview::TRolTexts values;
  std::vector<int> rows;
  GetCurrentRowValue(kCaseKeyColumn, values, rows);
  if (values.empty()) return nullptr;
  int code = 0;
  const std::int32_t id = core::ValIntBlankZero(core::TrimSpaces(values.front()), code);
  return code == 0 ? cases_->FindCaseById(id) : nullptr;
}

// ---- selections ------------------------------------------------------------------------------

template <class Gen>
tableview::TExtTableIndexFilter* TCaseListScreen<Gen>::GetExportData(int choice) {
  // The choice is 0 for all, 1 for marked, 2 for the current row and 3 for checked rows. The
  // returned view merely signals success; the chosen cases lie in the case list's current index
  // list. After a result that is not null the caller owes a FreeChosenCases. After null there is
  // nothing to free, and an empty choice has already been told to the user.
  if (choice < 0 || choice > 3) return nullptr;
  const tableview::TRolTexts values = tableview::ChosenKeyTexts(*this, kCaseKeyColumn, choice);
  if (values.empty()) {
    core::ShowInfoBox(kNoChosenItems, 'W');
    return nullptr;
  }
  std::vector<std::int32_t> keys;
  for (const std::string& v : values) {
    int code = 0;
    const std::int32_t id = core::ValIntBlankZero(core::TrimSpaces(v), code);
    if (code == 0) keys.push_back(id);
  }
  // All but the current row's choice keep the cases in key order.
  if (choice != 2) std::sort(keys.begin(), keys.end());
  // The function gives Make the key of a list item, to be compared with the chosen ids. An item
  // that is not a case of this generation has no key and cannot be chosen.
  chosen_.Make(*cases_, keys, [](core::TObject* item) -> std::optional<std::int32_t> {
    auto* c = dynamic_cast<Case*>(item);
    if (c == nullptr) return std::nullopt;
    return c->GetIdDpn();
  });
  return DataObject;
}

template <class Gen>
void TCaseListScreen<Gen>::FreeChosenCases() { chosen_.Free(); }

template <class Gen>
filings::cssz::regexport::TKindExport TCaseListScreen<Gen>::KindWriter(int export_kind, int code,
                                                                core::TExtInfotext& protocol) {
  namespace rx = filings::cssz::regexport;
  const bool nempri = export_kind == rx::kExportNemPri20 || export_kind == rx::kExportNemPri25;
  const bool huzpn = export_kind == rx::kExportHuzpn20 || export_kind == rx::kExportHuzpn25;
  rx::TKindExport run;
  // The kind is tested before GetExportData runs, so an unsupported kind asks for no rows and
  // leaves no choice behind. Both ways out return a run without a writer.
  if ((!nempri && !huzpn) || GetExportData(code) == nullptr) return run;
  // Until the writer holds the chosen cases, a failure gives the list its
  // own rows back here; the writer gives them back after its run.
  try {
    return KindWriterOfChosen(export_kind, protocol);
  } catch (...) {
    FreeChosenCases();
    throw;
  }
}

template <class Gen>
filings::cssz::regexport::TKindExport TCaseListScreen<Gen>::KindWriterOfChosen(int export_kind,
                                                                        core::TExtInfotext& protocol) {
  namespace rx = filings::cssz::regexport;
  const bool nempri = export_kind == rx::kExportNemPri20 || export_kind == rx::kExportNemPri25;
  rx::TKindExport run;
  const auto employee_of = [this](const Case& c) -> const master::Type_Kmen_obj* { return EmployeeOf(c); };
  const auto restore = [this] { FreeChosenCases(); };
  std::shared_ptr<xml::TStoredCaseFilings> cases;
  // The 2025 attachment filing reads every item from the case's attachment:
  // the request and payment basis of the other benefits lie only there.
  if constexpr (!kOlder) {
    if (nempri) cases = xml::FilingCasesOfList(*cases_, employee_of, restore, xml::CaseFilingReading{4, 0});
  }
  if (!cases) cases = xml::FilingCasesOfList(*cases_, employee_of, restore);
  xml::FilingCompany company;
  // The office code "0" remains only when there are no company parameters; otherwise the whole
  // structure is replaced on the next line.
  company.ossz_code = "0";
  if (params::TParam* p = params::CompanyParamsOrNull()) company = xml::FilingCompanyOf(*p);
  // The cases of this list are of its generation whatever layout the menu
  // was switched to: the other generation's writers read other codes.
  if constexpr (kOlder) {
    if (nempri) run.writer = std::make_unique<xml::TNemPriXml20>(cases.get(), protocol, std::move(company));
    else run.writer = std::make_unique<xml::THuPNXml20>(cases.get(), protocol, std::move(company));
  } else {
    if (nempri) run.writer = std::make_unique<xml::TNemPriXml25>(cases.get(), protocol, std::move(company));
    else run.writer = std::make_unique<xml::THuPNXml25>(cases.get(), protocol, std::move(company));
  }
  // The writer was given a plain pointer to the cases, so the run has to carry the shared owner
  // along with it. Dropping this line would leave the writer with a dangling pointer once the
  // method returns.
  run.data = std::move(cases);
  return run;
}

template <class Gen>
std::vector<SickDaysCase> TCaseListScreen<Gen>::ChosenSickDays() {
  std::vector<SickDaysCase> out;
  // This reads the current index list, so it gives the chosen cases only between GetExportData and
  // FreeChosenCases. The facts are copied into the result, which stays usable after the choice is
  // released.
  core::TExtObjectList* view = cases_->GetIndexList(cases_->PrectiIndexOL());
  for (int i = 0; view != nullptr && i < view->Count(); ++i) {
    auto* c = dynamic_cast<Case*>(view->Items(i));
    if (c == nullptr) continue;
    EmployeeFacts e;
    if (master::Type_Kmen_obj* k = EmployeeOf(*c)) {
      e.linked = true;
      e.id = k->EmployeeId();
      e.personal_number = std::to_string(k->PersonalNumber());
      e.full_name = k->FullName(false);
      std::string t;
      double v = 0;
      // Y5c sets the daily hours; if the item is not answered, the field keeps its default.
      if (k->GetItemByKey("Y5c", t, v)) e.daily_hours = v;
    }
    out.push_back(SickDaysCaseOf(*c, e));
  }
  return out;
}

// ---- actions ---------------------------------------------------------------------------------

template <class Gen>
void TCaseListScreen<Gen>::ExecuteAction(int code) {
  if (!Form || GetDataRowCount() == 0 || visible_.empty()) return;
  // Codes 1, 7 and 8 open the case detail, 2 to 4 print, and 6 and -1 show notifications, where -1
  // takes the current case without asking. A code below -1 falls back to the detail, so -5 acts as
  // 1.
  if (code < -1) code = 1;
  if (code == 1 || code == 7 || code == 8) {
    Case* c = CurrentCase();
    const auto* openers = this->Context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
    if (c == nullptr || openers == nullptr || !openers->open_case_detail) return;
    // The position is noted before the detail opens, so the row refreshed afterwards is the one
    // the case was opened from, even if the current row has moved by then. The form is tested
    // again because it may be gone when the detail returns.
    const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
    openers->open_case_detail(*this, *c, code == 1 ? 0 : code == 7 ? 2 : 5);
    if (Form) RefreshRowTexts(grid_row, data_row);
    return;
  }
  if (code == 2 || code == 3 || code == 4) {
    int choice = 2;
    // The 2025 attachment prints the current row's case; the older one
    // asks as the other prints do.
    if (code != 3 || kOlder) {
      // The dialog starts on the marked rows when there are any and on the current row otherwise.
      choice = ChooseCaseRows<Gen>(this->Context, case_choices_, HasMarkedRows() ? 1 : 2);
      if (choice < 0) return;
    }
    if (GetExportData(choice) == nullptr) return;
    // Kinds 3 and 4 print only cases with an attachment or an end notice.
    if (code == 3 || code == 4) {
      core::TExtObjectList* view = cases_->GetIndexList(cases_->PrectiIndexOL());
      std::vector<std::int32_t> kept;
      for (int i = 0; view != nullptr && i < view->Count(); ++i)
        if (auto* c = dynamic_cast<Case*>(view->Items(i)))
          // The older attachment's items are not answered by code: its
          // notice stands for it.
          if (kOlder && code == 3 ? c->attachment != nullptr
                                  : !Shown(CaseItem(*c, code == 3 ? 12559 : 12401, 0)).empty())
            kept.push_back(c->GetIdDpn());
      // The first choice is replaced by the narrower one. The ids had to be collected in full
      // beforehand, since the new choice changes the index list they were read from.
      chosen_.Make(*cases_, kept, [](core::TObject* item) -> std::optional<std::int32_t> {
        auto* c = dynamic_cast<Case*>(item);
        if (c == nullptr) return std::nullopt;
        return c->GetIdDpn();
      });
    }
    if (cases_->CountOf(cases_->PrectiIndexOL()) == 0) {
      // Narrowing can leave nothing to print. The list gets its own rows back before the message
      // appears, so the grid behind the box is not left on an empty choice.
      FreeChosenCases();
      core::ShowInfoBox(kNoChosenCases, 'W');
      return;
    }
    // A print that fails is told; the list's own choice comes back either way.
    if (const auto* openers = this->Context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
        openers != nullptr && openers->print_chosen_cases)
      (void)core::RunTellingFailure(" Chyba při tisku - ", [&] { openers->print_chosen_cases(*this, code); });
    FreeChosenCases();
    return;
  }
  if (code == 6 || code == -1) {
    std::vector<std::int32_t> ids;
    int choice = 2;
    if (code == -1) {
      if (Case* c = CurrentCase()) ids.push_back(c->GetIdDpn());
    } else {
      choice = ChooseCaseRows<Gen>(this->Context, notice_choices_, HasMarkedRows() ? 1 : 2);
      if (choice < 0) return;
      // The unread choice collects no ids here, because it is decided notice by notice further
      // down. For the others ChosenKeyTexts counts without the unread entry, so 4, the checked
      // rows, is passed as 3.
      if (choice != 3) {
        for (const std::string& v : tableview::ChosenKeyTexts(*this, kCaseKeyColumn, choice == 4 ? 3 : choice)) {
          int err = 0;
          const std::int32_t id = core::ValIntBlankZero(core::TrimSpaces(v), err);
          if (err == 0) ids.push_back(id);
        }
        if (ids.empty()) {
          core::ShowInfoBox(kNoChosenItems, 'W');
          return;
        }
      }
    }
    tableview::TReadMarkIndex marks;
    marks.FReadMarkColumn = 2;
    marks.FReadKeyColumn = 1;
    if (choice == 3) (void)marks.NactiIndexFile(core::FolderPath(places_.payroll_dir) + kNotificationReadMarks);
    // The notification list works on the current index list of the notices, so a filtered one is
    // added and made current for its time, and the earlier number is kept to return to.
    // FreeLastIndexList removes the last one made, so nothing in between may leave another list
    // behind.
    const int before = notices_->PrectiIndexOL();
    const int made = notices_->CreateFilteredIndexListOf(
        [&](core::TObject* item, int) {
          auto* n = dynamic_cast<Record*>(item);
          if (n == nullptr) return false;
          // Here each notice is tested against its own case id, so no case is excluded by id and
          // the read mark decides. The mark's key joins both ids: notification A1 of case 7 is
          // looked up as "A1=7".
          if (choice == 3)
            return NoticeShownForCases(*n, {n->GetInternalId()}, false) &&
                   marks.JePolozkaNePrectena(n->GetNotificationId() + "=" + std::to_string(n->GetInternalId()));
          return NoticeShownForCases(*n, ids, choice == 2);
        },
        -1);
    notices_->NastavAktualIndexOL(made);
    if (notices_->CountOf(made) == 0) {
      notices_->FreeLastIndexList();
      notices_->NastavAktualIndexOL(before);
      core::ShowInfoBox("Výběru neodpovídají žádné notifikace !!!", 'W');
      return;
    }
    // Whatever the notification list throws ends here, so the filtered index list is freed and the
    // earlier one restored in that case too.
    try {
      if (const auto* openers = OpenersOf<Gen>(this->Context); openers != nullptr && openers->open_notification_list)
        openers->open_notification_list(*this);
      else
        OpenOwnNotificationList<Gen>(*this);
    } catch (...) {
    }
    notices_->FreeLastIndexList();
    notices_->NastavAktualIndexOL(before);
    // One case needs just its own row redrawn, several need the whole list. The unread choice
    // holds no ids and redraws nothing.
    if (ids.size() == 1 && ids.front() != 0 && Form) {
      RefreshRowTexts(Form->Stringgrid->Row(), GetCurrentRowRecordIndex());
    } else if (ids.size() > 1) {
      Refresh();
    }
  }
}

template <class Gen>
bool TCaseListScreen<Gen>::Allowed(EditAction action) {
  const auto* openers = OpenersOf<Gen>(this->Context);
  const int state =
      openers != nullptr && openers->edit_access_state ? openers->edit_access_state() : LoggedInEditAccessState();
  // The message and the permission are separate answers: a message may be shown and the action
  // still go on. Since refusals are told here, callers simply return on false.
  const EditAccess a = SickLeaveEditAccess(action, state);
  if (!a.message.empty()) core::ShowInfoBox(a.message, 'I');
  return a.proceed;
}

template <class Gen>
void TCaseListScreen<Gen>::IssueEndNotice() {
  if (Allowed(EditAction::EndNotice)) ExecuteAction(7);
}

template <class Gen>
void TCaseListScreen<Gen>::IssueAttachment() {
  if (Allowed(EditAction::Attachment)) ExecuteAction(8);
}

template <class Gen>
void TCaseListScreen<Gen>::ToggleCancel() {
  // The right is asked for last, so a user with an empty list is not bothered with a message about
  // access.
  if (!Form || visible_.empty() || !Allowed(EditAction::Cancel)) return;
  Case* c = CurrentCase();
  if (c == nullptr) return;
  const bool ok = c->IsCancelled() ? c->UndoCancellation(*notices_) : c->WriteCancellation(*notices_);
  if (ok && Form) RefreshRowTexts(Form->Stringgrid->Row(), GetCurrentRowRecordIndex());
}

template <class Gen>
void TCaseListScreen<Gen>::DeleteCase() {
  if (!Form || visible_.empty() || !Allowed(EditAction::Delete)) return;
  Case* c = CurrentCase();
  if (c == nullptr || c->GetIdDpn() < 1) return;
  if (core::AskYesNoInfo("Opravdu chcete vymazat e-neschopenku ID " + std::to_string(c->GetIdDpn()) + " ?") !=
      platform::Answer::Yes)
    return;
  if (!c->DeleteCase(*notices_)) return;
  // The case leaves the list only after its notices were deleted successfully, which keeps the
  // grid in step with the file. The pointer must not be used once the list has deleted the case.
  const int index = cases_->IndexOf(c);
  if (index >= 0) cases_->Delete(index);
  Refresh();
}

template <class Gen>
void TCaseListScreen<Gen>::AddCaseManually() {
  if (!Allowed(EditAction::Add)) return;
  auto* stream = notices_->Stream();
  // The place for the new record is reserved before the user types anything, and it stays locked
  // while the entry dialog is open.
  std::int32_t start_number = -1;
  if (stream == nullptr || !detail::ReserveRecordAtEnd(*stream, 0, start_number)) {
    if (stream) stream->UnlockAll();
    core::ShowInfoBox("Nelze zamknout záznamy - nelze přidat záznamy pro novou neschopenku a aktuální stav - nelze "
                      "vyhradit",
                      'E');
    return;
  }
  // Every way out lets the reserved records go.
  struct TRelease {
    // The guard is created after the null test because its destructor uses the stream
    // unconditionally. The failed reservation above returns before the guard exists and so unlocks
    // by itself.
    typename Gen::Stream* stream;
    ~TRelease() { stream->UnlockAll(); }
  } release{stream};
  auto start = std::make_unique<Record>();
  start->SetKind(1);
  start->SetBenefitKind(1);
  start->SetOrigin(1);  // by hand
  if constexpr (kOlder) {
    const core::TYPDATUM t = places_.today;
    (void)SetNoticeItemByCode(*start, 11737, TwoDigits(t.DEN) + "." + TwoDigits(t.MES) + "." + std::to_string(t.ROK));
  } else {
    core::PutTypDatum(&start->RecordBuffer()[809], places_.today);
  }
  const auto* openers = this->Context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
  if (openers == nullptr || !openers->show_manual_start_entry || !openers->show_manual_start_entry(*this, *start))
    return;
  // The id is assigned after the entry is confirmed, so a cancelled dialog uses up no number.
  // Nothing has been written to the file up to here.
  if (!notices_->AssignNewInternalId(*start)) return;
  start->SetNotificationId("1");
  // The current state starts as a copy of the finished start notice. It has to be copied after the
  // entry and the numbering, so that both records carry the same data and the same case id; just
  // the kind and the state marks then differ.
  auto state = std::make_unique<Record>(start->RecordBuffer());
  state->SetKind(kKindCurrentState);
  if constexpr (kOlder)
    state->Fields().set(dpn::LAST_MERGED_KIND, kKindStart);  // the start counts as merged
  else
    state->Fields().set(dpn25::STATE, std::uint8_t{1});
  start->SetRecordNumber(start_number);
  if (!WriteNotice(*stream, *start, false)) {
    core::ShowInfoBox("Došlo k chybě při ukládání - nelze přidat záznam pro novou neschopenku: Vznik", 'E');
    return;
  }
  start->SetModified(false);
  // The plain pointer is taken before ownership moves to the notice list, because start is null
  // afterwards and the case still has to point to the record.
  Record* start_ptr = start.get();
  (void)notices_->Add(std::move(start));
  // The current state goes behind the start, which now ends the file.
  std::int32_t state_number = -1;
  // The second half runs only if the reservation succeeded, so the number it sets is valid. The
  // comma sets that number and then writes, which lets both failures share one message. At this
  // point the start is already stored, which is why the user is told to leave the program and log
  // in again.
  if (!detail::ReserveRecordAtEnd(*stream, 1, state_number) ||
      (state->SetRecordNumber(state_number), !WriteNotice(*stream, *state, false))) {
    core::ShowInfoBox("Chyba při ukládání - záznam: Aktuální ke Vzniku. Ukončete ihned program a přihlašte se znovu",
                      'E');
    return;
  }
  state->SetModified(false);
  auto c = std::make_unique<Case>();
  c->start = start_ptr;
  c->current = state.get();
  const std::int32_t id = start_ptr->GetInternalId();
  (void)notices_->Add(std::move(state));
  (void)cases_->Add(std::move(c));
  Refresh();
  if (Form) {
    // Moving to the new row is a convenience. The case is already saved, so a failure here is
    // ignored and does not look like a failed entry.
    try {
      (void)Form->PresunRadekNaPolozkuvAliasSloupci(kCaseKeyColumn, std::to_string(id));
    } catch (...) {
    }
  }
}

template <class Gen>
void TCaseListScreen<Gen>::ReloadNewNotices() {
  const std::vector<std::string> files =
      core::ListDirEntries(core::FolderPath(HandOverDir()), "*.xml", core::ExpandKind::Files);
  if (files.empty()) {
    core::ShowInfoBox("Nebyly nalezeny nově stažené neschopenky.", 'I');
    return;
  }
  // Nothing is imported here. The screen only closes with its flag set, because the import belongs
  // to the callback that RunCaseListLoop got, outside the life of this screen and its loaded
  // notices.
  reopen_ = false;
  SetClosedFlag(1);
  if (Form) Form->close();
}

template <class Gen>
void TCaseListScreen<Gen>::ImportXmlFile() {
  const auto* openers = this->Context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
  const std::optional<std::string> picked =
      openers != nullptr && openers->ask_import_file ? openers->ask_import_file() : std::nullopt;
  if (!picked || picked->empty()) return;
  const std::string folder = core::FolderPath(HandOverDir());
  std::error_code ec;
  // The error code is not examined: a folder that could not be made shows up as a failed copy a
  // few lines down.
  fs::create_directories(folder, ec);
  const std::string name = fs::path(*picked).filename().string();
  const std::string copy = folder + name;
  // A file of that name already there is kept as it is.
  if (!fs::exists(copy, ec) && !fs::copy_file(*picked, copy, ec)) {
    core::ShowInfoBox("Chyba při úpravě importovaného souboru...nebude načten.", 'E');
    return;
  }
  // The older list always prepares the file as a DZDPN notification.
  const int result = !kOlder && xml::SniffNotificationFileKind(copy) == 2 ? xml::DznpNotificationFileKind(copy)
                                                                          : xml::DpnNotificationFileKind(copy);
  if (result != xml::kNotificationReady) {
    fs::remove(copy, ec);
    // A refused file is removed without a message from here; other failures are reported.
    if (result != xml::kNotificationRefused)
      core::ShowInfoBox("Chyba při úpravě importovaného souboru...nebude načten.", 'E');
    return;
  }
  // The copy lies in the folder that ReloadNewNotices searches, so a file picked by hand takes the
  // same way into the list as downloaded ones.
  ReloadNewNotices();
}

template <class Gen>
void TCaseListScreen<Gen>::ChangeTab(int index) {
  // An index outside 0 to 6 selects the first tab, including the -1 a Qt tab bar gives when no tab
  // is current. The tab must be set before Refresh, since RebuildVisible filters by it.
  tab_ = index < 0 || index > 6 ? 0 : index;
  Case* current = Form ? CurrentCase() : nullptr;
  // The id is remembered, not the row, because the same case usually stands on another row after
  // the refresh. If the new tab hides the case, the attempt to return to it below may fail and is
  // ignored.
  const std::int32_t id = current ? current->GetIdDpn() : 0;
  Refresh();
  if (id != 0 && Form) {
    try {
      (void)Form->PresunRadekNaPolozkuvAliasSloupci(kCaseKeyColumn, std::to_string(id));
    } catch (...) {
    }
  }
  RepaintGrid();
}

template <class Gen>
void TCaseListScreen<Gen>::ShowCheckedOnly(bool on) {
  checked_only_ = on;
  SetDetailFrameOption(on);
  Refresh();
  RepaintGrid();
}

template <class Gen>
void TCaseListScreen<Gen>::SetAutoDownload(bool on) {
  if (auto* f = Frame()) {
    if (on)
      f->TimerAutomatenaeschDownload->start();
    else
      f->TimerAutomatenaeschDownload->stop();
  }
  SaveSettings(on);
}

template <class Gen>
void TCaseListScreen<Gen>::SaveSettings(bool auto_download) {
  params::TParam* company = params::CompanyParamsOrNull();
  auto* f = Frame();
  if (company == nullptr) return;
  // The edits are read before the record, and the record is read again under a lock before it is
  // changed. That way just these settings are altered on top of what is currently stored.
  const std::string path1 = f ? f->FilenameEditAktCSV->text().toStdString() : std::string();
  const std::string path2 = f ? f->FilenameEditNaslCSV->text().toStdString() : std::string();
  const auto r = company->ReadRecord(true);
  if (r != base::TReadLockResult::Read) {
    // NotRead means that the lock was obtained but the reading failed, so the lock has to be
    // returned. In the remaining case somebody else is editing, and there is no lock of ours to
    // release.
    if (r == base::TReadLockResult::NotRead) company->Unlock();
    core::ShowInfoBox(r == base::TReadLockResult::NotRead ? "Nelze uložit, chyba čtení dat."
                                                          : "Nelze uložit, parametry právě někdo edituje.",
                      'W');
    return;
  }
  try {
    company->SetAutoSickLeaveDownload(auto_download);
    (void)company->SetItemByKey("Q031", path1);
    (void)company->SetItemByKey("Q032", path2);
    if (!company->WriteRecord(true)) core::ShowInfoBox("Chyba zápisu dat.", 'W');
  } catch (...) {
    company->Unlock();
    core::ShowInfoBox("Chyba zápisu dat.", 'W');
  }
}

template <class Gen>
void TCaseListScreen<Gen>::StartExport(bool to_file, bool next_month) {
  if (!Form || GetDataRowCount() == 0 || visible_.empty()) return;
  const int choice = ChooseCaseRows<Gen>(this->Context, case_choices_, HasMarkedRows() ? 1 : 2);
  if (choice < 0) return;
  if (GetExportData(choice) == nullptr) return;
  if (cases_->CountOf(cases_->PrectiIndexOL()) == 0) {
    FreeChosenCases();
    core::ShowInfoBox(kNoChosenCases, 'W');
    return;
  }
  // The facts are copied out and the choice is released at once. Everything below, the early
  // return and the refresh included, then runs with the list's own rows and owes no release.
  const std::vector<SickDaysCase> chosen = ChosenSickDays();
  FreeChosenCases();

  params::TParam* company = params::CompanyParamsOrNull();
  AbsenceExportRun run;
  run.to_file = to_file;
  run.next_month = next_month;
  run.after_computation = company != nullptr && company->IsStateOut();
  run.period_first = places_.processing_first;
  // The last day comes from the first day of the following month, so the length of the month needs
  // no table: 1 February 2024 leads to 1 March and back to 29 February.
  run.period_last = core::DayBefore(core::MonthAfter(places_.processing_first));
  // The export works on copies, so the case is looked up again by its id to store the export
  // month. A case no longer in the list counts as not stamped.
  run.stamp = [this](std::int32_t id, core::TYPDATUM p2) {
    Case* c = cases_->FindCaseById(id);
    return c != nullptr && StampExportPeriod(*notices_, *c, p2);
  };
  // The result stands outside the try block because the steps after it run in any event. If the
  // export throws before it is assigned, they work with an empty protocol and no stamped cases.
  AbsenceExportOutcome out;
  try {
    if (to_file) {
      auto* f = Frame();
      std::string name = DefaultAbsenceFileName(places_.today, next_month);
      std::string folder = places_.export_dir;
      const std::string stored =
          f ? core::TrimSpaces((next_month ? f->FilenameEditNaslCSV : f->FilenameEditAktCSV)->text().toStdString())
            : std::string();
      // A remembered path overrides the default name and folder: "exp/march.csv" is offered as
      // "march.csv" in "exp". The dialog may change both, and the path is saved again only if it
      // then differs.
      if (!stored.empty()) {
        name = fs::path(stored).filename().string();
        folder = fs::path(stored).parent_path().string();
      }
      int filter = -1;
      const auto* openers = OpenersOf<Gen>(this->Context);
      // Leaving the dialog ends the method at once, so no protocol is shown and the previous one
      // is kept.
      if (openers == nullptr || !openers->ask_export_file || !openers->ask_export_file(name, folder, filter)) return;
      const std::string path = core::FolderPath(folder) + name;
      if (f && path != stored) {
        (next_month ? f->FilenameEditNaslCSV : f->FilenameEditAktCSV)->setText(QString::fromStdString(path));
        SaveSettings(f->ChbAutomatickyStahovat->isChecked());
      }
      const bool hsv = filter == 2 || (company != nullptr && params::IsClientIdSetD(company->GetCompanyId()));
      payrolldata::TExtObjectListOdchylky kinds;
      (void)kinds.Load({});
      TAbsenceFileTarget target(path, hsv, kinds);
      run.file_label = path;
      out = ExportSickDays(chosen, target, run);
    } else {
      payrolldata::TExtObjectListMSO* list = nullptr;
      try {
        bool label = false;
        DataObject->EnsureMsoDeviationList(label, -1);
        list = DataObject->EOLMSO5.get();
      } catch (...) {
        // The failure is not thrown on. An empty list leads to a short protocol with an error
        // line, so the user sees it in the same window as the result of a finished export.
        list = nullptr;
      }
      if (list == nullptr) {
        out.protocol = {{ProtocolLine::Kind::Heading, "Zahájen export do odchylek (nabídka 1.2.3)"},
                        {ProtocolLine::Kind::Plain, std::string(64, '*')},
                        {ProtocolLine::Kind::Error, "Chyba při načtení souboru odchylek."}};
      } else {
        TMsoAbsenceTarget target(*list, [this](std::int32_t id) {
          return DataObject->EOLKmen ? DataObject->EOLKmen->FindById(id) : nullptr;
        });
        out = ExportSickDays(chosen, target, run);
      }
    }
  } catch (...) {
  }
  protocol_ = out.protocol;
  // The period column shows the stamp just written, so the rows are refreshed as soon as one case
  // was stamped. The marks are cleared too, and with nothing stamped they stay for another try.
  if (out.stamped > 0) {
    Refresh();
    if (Form) Form->OdznacVse();
  }
  ShowExportProtocol();
  if (!out.message.empty()) core::ShowInfoBox(out.message, 'W');
}

template <class Gen>
::ui::TInfotextForm* TCaseListScreen<Gen>::ProtocolWindow() const { return protocol_window_.data(); }

template <class Gen>
void TCaseListScreen<Gen>::ShowExportProtocol() {
  if (const auto* openers = this->Context.template FindLayerOpeners<TSickLeaveScreenOpeners<Gen>>();
      openers != nullptr && openers->show_protocol) {
    openers->show_protocol(protocol_);
    return;
  }
  if (!Form) return;
  // One window for the screen's exports, reused by the later ones.
  if (protocol_window_ == nullptr) {
    // The form is the Qt parent of the window and deletes it along with itself, so no release is
    // needed here.
    protocol_window_ = new ::ui::TInfotextForm(Form.get());
    protocol_window_->setWindowTitle(QString::fromUtf8("Výpis :"));
  }
  protocol_window_->Clear();
  for (const ProtocolLine& l : protocol_) {
    switch (l.kind) {
      case ProtocolLine::Kind::Heading: protocol_window_->PridejMainText(l.text); break;
      case ProtocolLine::Kind::Error: protocol_window_->PridejErrorText(l.text); break;
      case ProtocolLine::Kind::Plain: protocol_window_->PridejText(l.text); break;
    }
  }
  protocol_window_->show();
  protocol_window_->raise();
}

// ---- opening and closing ---------------------------------------------------------------------

template class TCaseListScreen<dpn25::Generation>;
// The method bodies stand here and not in the header, so each generation has to be instantiated
// explicitly. A further one would fail to link without its own line.
template class TCaseListScreen<dpn::Generation>;

namespace {

template <class Screen>
void ShowList(const std::string& table_code, tableview::TExtTableIndexFilter* filter, const CaseListPlaces& places) {
  TListState<Screen>& st = State<Screen>();
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull(); sp != nullptr && sp->GetRunMode() == 2)
    core::ShowInfoBox("Jste sice v režimu Pomocného výpočtu a editace, ale eNeschopenky tento režim neumožňují.\r"
                      "eNeschopenky jedou stále v klasickém, \"ostrém\" provozu.",
                      'I');
  // A caller without a view gets one owned by the state. It must last past this function, because
  // the screen keeps working on it until CloseList.
  if (filter == nullptr) {
    st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
    filter = st.own_view.get();
  }
  if (!tableview::CreateScreen(
          kCaseListTitle, [&] { st.screen = std::make_unique<Screen>(filter, places); },
          [&] { st.screen.reset(); }))
    return;
  Screen& s = *st.screen;
  // The settings and the columns must exist before BuildForm, which takes the frame parameters.
  // SetUpFrame has to follow it, because the frame is reached through the form. The continuity
  // protocol comes before the modal run, so its findings are read ahead of the list.
  s.MakeFrameSettings();
  s.DeclareColumns();
  const tableview::TFrameOptions frames{1, 0, 1, 0, 20, 0};
  int cases = s.Cases().Count();
  if constexpr (Screen::kOlder) cases = dpn::OlderCaseCount(&s.Cases());
  s.BuildForm(table_code, "Kovradesk", kCaseListTitle, false, cases + 1, false, false, true, 1, 50000,
              "", 24, nullptr, frames, s.FrameParams(), 0, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  s.SetUpFrame();
  if constexpr (!Screen::kOlder) s.ShowContinuityProtocol();
  (void)s.ShowModalAndSave();
}

template <class Screen>
bool CloseList() {
  TListState<Screen>& st = State<Screen>();
  // The screen is closed before its view is dropped, since it still uses the view while closing.
  // The returned flag tells the opening loop whether to start over.
  const bool again = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return again;
}

}  // namespace

void ShowSickLeaveCaseList(const std::string& table_code, tableview::TExtTableIndexFilter* filter,
                           const CaseListPlaces& places) {
  ShowList<TDPNKovraRoluj>(table_code, filter, places);
}
bool CloseSickLeaveCaseList() { return CloseList<TDPNKovraRoluj>(); }
TDPNKovraRoluj* SickLeaveCaseListScreen() { return State<TDPNKovraRoluj>().screen.get(); }

void ShowOlderSickLeaveCaseList(const std::string& table_code, tableview::TExtTableIndexFilter* filter,
                                const CaseListPlaces& places) {
  ShowList<TDPNKovraRolujOlder>(table_code, filter, places);
}
bool CloseOlderSickLeaveCaseList() { return CloseList<TDPNKovraRolujOlder>(); }
TDPNKovraRolujOlder* OlderSickLeaveCaseListScreen() { return State<TDPNKovraRolujOlder>().screen.get(); }

CaseListPlaces CompanyCaseListPlaces() {
  CaseListPlaces p;
  p.today = core::TodayDate();
  // Without start parameters the folders and the notice file stay empty, and without a company the
  // processing month keeps its default; today's date is set in either case.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    p.dzdpn_dir = sp->GetDzdpnDir();
    p.dzdpn25_dir = sp->GetDzdpn25Dir();
    p.payroll_dir = sp->GetPayrollDataDir(true);
    p.export_dir = sp->GetCompanyExportDir();
    p.notice_file = sp->GetDpn25FilePath();
  }
  if (params::TParam* company = params::CompanyParamsOrNull()) p.processing_first = company->GetPeriodFirstDay();
  return p;
}

CaseListPlaces OlderCompanyCaseListPlaces() {
  CaseListPlaces p = CompanyCaseListPlaces();
  // Both generations share the folders, but each has its own notice file. Mixing them up would
  // read records with the layout of the other generation.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) p.notice_file = sp->GetDpnFilePath();
  return p;
}

void RegisterSickLeaveCaseList() {
  tableview::RegisterTableFormOpener(kCaseList2025Form, [](const tableview::TTableFormCall& c) {
    // The places are worked out at each opening, not at registration, so a change of company or
    // month in between is taken up. The callbacks below capture them by reference, which requires
    // the loop to finish before this function returns.
    const CaseListPlaces places = CompanyCaseListPlaces();
    RunCaseListLoop([&] { ImportNewFiles<dpn25::Generation>(places, ImportNewSickLeaveFiles); },
                    [&] { ShowSickLeaveCaseList(c.table_code, c.filter, places); }, CloseSickLeaveCaseList);
    return false;
  });
  tableview::RegisterTableFormOpener(kCaseListOlderForm, [](const tableview::TTableFormCall& c) {
    const CaseListPlaces places = OlderCompanyCaseListPlaces();
    RunCaseListLoop([&] { ImportNewFiles<dpn::Generation>(places, ImportNewOlderSickLeaveFiles); },
                    [&] { ShowOlderSickLeaveCaseList(c.table_code, c.filter, places); }, CloseOlderSickLeaveCaseList);
    return false;
  });
  RegisterOlderNotificationList();
}

}  // namespace pel::sickleave::screens
