/*
 * Spreads the departments of the period's work-ticket employees over workplaces 1 to 99 and
 * exports the ticket data workplace by workplace. ShowWorkplaceSplit takes the edit lock, creates
 * the screen, which reads the departments and the saved pairs, and runs it modally; the lock, the
 * screen and a view of its own live in one state object of the application context.
 * BuildWorkplaceList turns the grid into "workplace=department" lines, and both saving and the
 * export start from these. The export menu is made by the frame factory while the screen exists,
 * collects the employee records and hands everything to the module's export function, whose
 * protocol it then shows.
 */
#include "worktickets/forms/WorkplaceSplit.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/ScreenState.h"

namespace pel::worktickets::forms {

namespace {

constexpr const char* kSplitNote =
    "Vytvořte seznam pro pořizování pracovních lístku rozdělený až na 99 dílupodle označení střediska(útvaru) "
    "pořadovými čísly pracoviště (1 az 99).Takto vytvořené \"dílčí\" seznamy společně s dalšími potřebnými soubory "
    "pro úlohu HMZDYbudou při exportu přeneseny do jednotlivých adresářů, odkud je následně načtete do úlohy DAZUD "
    "pomocí volby 5.3 (Pozn. do Hmezd se exportují zaměstnanci kat. zprac 2,3,9)";

// Members are destroyed in reverse order, so the screen goes before the view it holds a plain
// pointer to, and the lock goes last. The clean-up after a failed opening keeps the same order by
// hand.
struct TSplitState {
  TWtFileLock lock;
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TSesStrHmzKovraRoluj> screen;
};
TSplitState& WorkplaceSplitState() { return base::CurrentAppContext().LayerState<TSplitState>(); }

// Removes blanks inside the text as well as at its ends, so padded grid cells compare equal: " 3"
// and "3 " both give "3". Tabs and other white space stay.
std::string NoBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The work-ticket employees of the period: categories 2, 3 and 9, status
// below 2.
void LoadWorkTicketEmployees(master::TExtObjectListKmen& employees) {
  // The filter turns away an object that is no master record or whose load marker is not 0 before
  // it reads category and status. An employee of category 3 with status 1 is taken, one of
  // category 3 with status 2 is not.
  const auto loaded = employees.Load([](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    if (e == nullptr || e->LoadMarker() != 0) return false;
    const int category = static_cast<int>(e->ItemValue("Y1c"));
    return (category == 2 || category == 3 || category == 9) && e->ItemValue("Y10d") < 2;
  });
  // Any result other than Loaded becomes an exception. The screen's constructor lets it through to
  // ShowWorkplaceSplit, which reports a failed opening; during an export it ends as the error line
  // of the protocol.
  if (loaded != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
}

// The departments of the work-ticket employees of the period, as texts
// sorted as text.
std::vector<std::string> WorkTicketDepartments() {
  master::TExtObjectListKmen employees;
  LoadWorkTicketEmployees(employees);
  // The set drops duplicates, so many employees of one department give one row. The order is that
  // of text, not of numbers: 3, 20 and 100 come out as "100", "20", "3".
  std::set<std::string> texts;
  for (int i = 0; i < employees.Count(); ++i)
    if (master::Type_Kmen_obj* e = employees.RecordAt(i)) texts.insert(core::TrimSpaces(e->ItemText("Y1b")));
  return {texts.begin(), texts.end()};
}

// What the export's record of an employee is made of.
TExportMasterData ExportMasterDataOf(master::Type_Kmen_obj& e, double company_weekly_hours) {
  namespace k = master::kmen;
  TExportMasterData m;
  const auto byte = [&](const char* item) { return static_cast<std::uint8_t>(e.ItemValue(item)); };
  const auto whole = [&](const char* item) { return static_cast<std::int32_t>(e.ItemValue(item)); };
  m.WageSystem = byte("Y4c");
  m.Category = byte("Y1c");
  m.TariffWage = e.ItemValue("Y12a");
  m.PersonalEvaluation = e.ItemValue("Y12b");
  // Both weekly hours are kept as whole hundredths in the master record: 3750 becomes 37.5.
  // Dividing by 100.0 instead of 100 keeps the fraction.
  m.WeeklyHours = e.m().i16(k::SKUTUVAZEK) / 100.0;
  m.StatutoryWeeklyHours = e.m().i16(k::ZAKONUVAZEK) / 100.0;
  // An employee without a schedule, or whose schedule has no "Hplny" item, keeps the default full
  // hours of the structure. The schedules have to be assigned before this runs, as ExportEmployees
  // does.
  if (records::Type_Data_obj* schedule = e.WorkSchedule()) {
    std::string text;
    double hours = 0;
    if (schedule->GetItemByKey("Hplny", text, hours)) m.ScheduleFullHours = hours;
  }
  m.CompanyWeeklyHours = company_weekly_hours;
  m.Department = whole("Y1b");
  m.PersonalNumber = whole("Y1a");
  m.Name = core::TrimSpaces(e.ItemText("Jmeno"));
  m.EmployeeId = whole("Y1e");
  m.CostCentre = whole("Y59b");
  m.TariffGrade = byte("Y4b");
  m.BirthYear = whole("Y2c");
  m.WorkStatus = byte("Y10d");
  m.Cancelled = e.m().u8(k::EINDIKACEZRUSENEVETY);
  m.AverageEarnings = e.ItemValue("Y38c");
  m.ActivityKind = e.m().u8(k::PRACPOMER);
  m.ActivitySpec = e.m().u8(k::SPECPRACPOM);
  m.GuaranteedGroup = e.m().u8(k::TARIFTRIDA);
  m.Pensioner = e.m().u8(k::DUCHODCE);
  return m;
}

// The export's records of the work-ticket employees with their schedules;
// false, after the message, when the schedules cannot be had (the hourly
// figures would be wrong).
bool ExportEmployees(std::vector<TWorkplaceEmployee>& out) {
  params::TParam& p = params::CompanyParams();
  tableview::TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  LoadWorkTicketEmployees(*view.EOLKmen);
  // With no work-ticket employees there is nothing to assign, so the step is skipped and the
  // function succeeds with an empty list. Otherwise the schedules must be in place before the loop
  // below, because ExportMasterDataOf reads them from the employee.
  if (view.EOLKmen->Count() > 0 && !view.AssignAllSchedules(-1)) {
    core::ShowInfoBox("Nelze načíst rozvrhy u zaměstnanců...export nebude povolen", 'I');
    return false;
  }
  payrolldata::TExtObjectListZarucMzd groups(0);
  (void)groups.Load(nullptr);
  const TExportCompany company{static_cast<int>(p.ItemInteger("P099")), p.HasWageClassification(), p.GetYear()};
  const double weekly = p.GetWeeklyWorkingHours();
  for (int i = 0; i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    if (e == nullptr) continue;
    const TExportMasterData m = ExportMasterDataOf(*e, weekly);
    const TExportRecordResult r = FillWorkTicketIndexRecord(m, company, 0, &groups);
    // A refused employee is passed on too, with Accepted false and the message, so that the export
    // itself can decide what to do with the record and what to report.
    out.push_back({m.Department, m.Name, m.EmployeeId, r.Accepted, r.Message, r.Record});
  }
  return true;
}

// Translates the style letter of an export line into the line style of the protocol window. A
// letter not listed here is shown as a plain line.
std::uint8_t StyleOfExportLine(char style) {
  switch (style) {
    case 'B': return core::kLineHeading;
    case 'R': return core::kLineError;
    case 'E': return core::kLineErrorEmphasised;
    case 'F': return core::kLineInfoEmphasised;
    default: return core::kLinePlain;
  }
}

}  // namespace

TSesStrHmzKovraRoluj::TSesStrHmzKovraRoluj(tableview::TExtTableIndexFilter* data, std::string path,
                                           std::string previous_path)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      path_(std::move(path)),
      previous_path_(std::move(previous_path)) {
  // The departments have to be filled before the grid asks for its row count, since RowSource
  // reads the size of this vector at the time of the call. A master file that cannot be read makes
  // the constructor throw, and no screen comes into being.
  departments_ = WorkTicketDepartments();
  DataObject->EnsureUnits();
  record_ = LoadWorkplaceSplit(path_);
  RowSource = [this] { return static_cast<int>(departments_.size()); };
}

// FreeForm is called here and not left to the base class, so that it runs while the members and
// overrides of this class still exist; in a base destructor, virtual calls would no longer reach
// them.
TSesStrHmzKovraRoluj::~TSesStrHmzKovraRoluj() { FreeForm(); }

void TSesStrHmzKovraRoluj::DeclareColumns() {
  // The list is emptied first, so a second call does not offer the numbers twice. The workplace
  // column gets a pointer to it, which is why it is a member and not a local variable.
  workplaces_.clear();
  for (int i = 1; i <= 99; ++i) workplaces_.push_back(std::to_string(i));
  AddColumn(ui::TSloupecRol::Create("NUT01Hmz", "Středisko", "!999990", 70, 1, "NUT01Hmz", 0, 7, false, 0, 228,
                                    nullptr, "Středisko(útvar)", "", nullptr, false, false));
  AddColumn(ui::TSloupecRol::Create("NUT02", "Název Střediska", "!C" + std::string(30, 'c'), 260, 0, "NUT02", 1, 31,
                                    false, 0, 228, nullptr, "Název Střediska(útvaru)", "", nullptr, false, false));
  AddColumn(ui::TSloupecRol::Create("NUT03Hmz", "Pracoviště", "!99", 70, 1, "NUT03Hmz", 0, 3, true, 2, 228,
                                    &workplaces_, "Pracoviště", "", nullptr, false, false));
}

const core::TParamFramu* TSesStrHmzKovraRoluj::FrameSettings() {
  // The screen owns the settings and gives out a plain pointer. A further call replaces the object
  // and makes the earlier pointer invalid.
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr,
                       std::make_unique<mainwindow::TFDolniNastav2>(kSplitNote, "", "", "", false, false, false,
                                                                    false, true, false, false, false, -1, -1),
                       nullptr, nullptr);
  return frames_.get();
}

void TSesStrHmzKovraRoluj::OfferPreviousMonth() {
  // Has to be called after BuildForm, since the button is looked up in the finished form. Nothing
  // is offered in a view-only screen, in the first month of the year (the previous path is then
  // empty) or when the previous month has no file.
  if (!Form || view_only_ || previous_path_.empty() || !std::filesystem::exists(previous_path_)) return;
  auto* bottom = Form->findChild<mainwindow::TFrameDolni4S*>();
  if (bottom == nullptr) return;
  bottom->BtnAkce->show();
  bottom->OnAction = [this](QObject*) { LoadPreviousMonthSplit(); };
}

// Computes a cell from the department list and the loaded record; row and column count from 0,
// while the grid's own cells have their data from 1. A row out of range or an unknown column gives
// an empty text.
void TSesStrHmzKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(departments_.size())) return;
  const std::string& department = departments_[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  std::int32_t number = 0;
  // A department that does not start with a number, or is too large for an int, is looked up as 0
  // instead of letting the exception leave the cell drawing.
  try {
    number = std::stoi(department);
  } catch (const std::exception&) {
    number = 0;
  }
  if (id == "NUT01Hmz") {
    text = department;
  } else if (id == "NUT03Hmz") {
    // Workplace 0 means that the department has no workplace, so its cell stays empty.
    // BuildWorkplaceList skips such rows, and they are neither saved nor exported.
    const std::uint8_t w = record_.WorkplaceOf(number);
    if (w != 0) text = std::to_string(w);
  } else if (id == "NUT02") {
    if (DataObject->EOLNazUt)
      if (const payrolldata::Type_NazUt_obj* u = DataObject->EOLNazUt->FindByNumber(number))
        text = core::TrimSpaces(u->GetName());
  }
}

// Reads the grid and not the loaded record, so edits that are not saved yet count as well. Modes
// 20 and 40 limit the list to marked workplaces, every other mode (0 when saving) takes all rows.
// Without a form the list is empty.
std::vector<std::string> TSesStrHmzKovraRoluj::BuildWorkplaceList(int mode) {
  std::vector<std::string> out;
  if (!Form) return out;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int workplace_col = ColumnIndexByName("NUT03Hmz") + 1;
  const int department_col = ColumnIndexByName("NUT01Hmz") + 1;
  const bool marked_only = mode == 20 || mode == 40;
  // Marks are collected as workplace numbers, not as rows. If departments 100 and 200 both belong
  // to workplace 3 and just the row of 100 is marked, both are listed, so a workplace is never
  // exported with part of its departments.
  std::set<std::string> marked;
  if (marked_only)
    for (int r = 1; r <= GetDataRowCount(); ++r)
      if (IsRowMarked(r)) marked.insert(NoBlanks(g.GetCells(workplace_col, r)));
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    const std::string workplace = NoBlanks(g.GetCells(workplace_col, r));
    if (workplace.empty() || (marked_only && marked.count(workplace) == 0)) continue;
    const std::string department = NoBlanks(g.GetCells(department_col, r));
    if (department.empty()) continue;
    // The padding makes the text sort below follow the workplace number, because a blank sorts
    // before the digits: " 3=200" comes before "12=100". Without it "12" would come before "3".
    // Within one workplace the departments are ordered as text.
    out.push_back((workplace.size() < 2 ? " " : "") + workplace + "=" + department);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool TSesStrHmzKovraRoluj::SaveChanges() {
  if (!Form) return false;
  std::vector<TWorkplacePair> pairs;
  for (const std::string& p : BuildWorkplaceList(0)) {
    const std::size_t eq = p.find('=');
    // Both numbers are parsed as hundredths so that fractions can be told apart: "3" gives 300 and
    // passes, "3.5" gives 350 and is refused. The upper limit 9900 is workplace 99, which also
    // keeps the later cast to one byte from overflowing. One bad pair stops the whole save before
    // anything is written.
    const auto workplace = ParseHundredths(core::TrimSpaces(p.substr(0, eq)));
    const auto department = ParseHundredths(p.substr(eq + 1));
    if (!workplace || !department || *workplace % 100 != 0 || *department % 100 != 0 || *workplace < 0 ||
        *workplace > 9900) {
      core::ShowInfoBox("Chybné číslo pracoviště nebo střediska: " + p + "\rSeznam pracovišť nebyl uložen.", 'W');
      return false;
    }
    pairs.push_back({static_cast<std::uint8_t>(*workplace / 100), static_cast<std::int32_t>(*department / 100)});
  }
  if (!PairsFit(pairs.size())) return false;
  try {
    if (!SaveWorkplaceSplit(path_, pairs)) return false;
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rSeznam pracovišť nebyl uložen.", 'W');
    return false;
  }
  // The record is read back from the file, so GetCellText then shows what was stored.
  record_ = LoadWorkplaceSplit(path_);
  return true;
}

bool TSesStrHmzKovraRoluj::PairsFit(std::size_t count) {
  // The record holds 100 pairs: more are refused whole rather than cut.
  if (count <= kSplitEntries) return true;
  std::string text = kTooManyDepartments;
  // The message text must contain "%1". Without it find returns npos and replace throws
  // std::out_of_range.
  text.replace(text.find("%1"), 2, std::to_string(count));
  core::ShowInfoBox(text, 'W');
  return false;
}

// The base class checks first, and its refusal stands with the cell it has set. The number of
// pairs is tested only after that; when there are too many, the position is set to the workplace
// column of the first data row, with 1 added because the grid's columns are shifted against the
// declared ones.
void TSesStrHmzKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted) return;
  if (!PairsFit(BuildWorkplaceList(0).size())) {
    accepted = false;
    col = ColumnIndexByName("NUT03Hmz") + 1;
    row = 1;
  }
}

void TSesStrHmzKovraRoluj::LoadPreviousMonthSplit() {
  if (view_only_) {
    core::ShowInfoBox(EditedElsewhereMessage(path_), 'W');
    return;
  }
  if (core::AskYesNoInfo(kCopyQuestion) != platform::Answer::Yes) return;
  // The file is looked for again, since it may have gone after the button was shown or while the
  // question was open.
  if (previous_path_.empty() || !std::filesystem::exists(previous_path_)) return;
  std::error_code ec;
  // Copied beside and renamed over, so that a failed copy leaves this
  // month's assignment as it was.
  const std::string temporary = path_ + ".new";
  std::filesystem::copy_file(previous_path_, temporary, std::filesystem::copy_options::overwrite_existing, ec);
  // The rename runs only after a complete copy, and one error code serves both steps. The removal
  // in the failure branch overwrites that code, which does no harm because the branch has already
  // been chosen.
  if (!ec) std::filesystem::rename(temporary, path_, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    core::ShowInfoBox("Nastavení pracovišť z minulého měsíce nelze nahrát.", 'W');
    return;
  }
  // The grid still holds the old assignment, so the changed flag is cleared before closing to keep
  // that from counting as an edit over the copied file. The record is not reloaded here; the
  // copied assignment appears when the screen is opened again.
  SetChangedFlag(false);
  SetClosedFlag(1);
  if (Form) Form->close();
}

void TSesStrHmzKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                           tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

tableview::TExtTableIndexFilter* TSesStrHmzKovraRoluj::GetExportData(int) { return DataObject; }

void ShowWorkplaceSplit(const std::string& table_code, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TSplitState& st = WorkplaceSplitState();
  try {
    params::TParam& p = params::CompanyParams();
    const base::TParamSpust_obj& start = base::StartParams();
    tableview::TExtTableIndexFilter* view = caller_view;
    // A view passed in by the caller stays the caller's. Otherwise one is created and kept in the
    // state, because the screen goes on using the plain pointer after this block.
    if (view == nullptr) {
      st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
      view = st.own_view.get();
    }
    const int month = p.GetMonth();
    // In month 5 this is the file in the folder of month 4. In month 1 the path stays empty, and
    // the screen then offers no copy.
    const std::string previous = month > 1 ? start.GetPeriodDataDir(month - 1) + kSplitFileName : std::string();
    const std::string path = start.GetPeriodDataDir(0) + kSplitFileName;
    // The lock is requested before the screen is created, because the constructor already reads
    // the file.
    TakeEditLock(st.lock, path, kWholeFileEditKey, read_only);
    st.screen = std::make_unique<TSesStrHmzKovraRoluj>(view, path, previous);
    st.screen->SetViewOnly(read_only);
  } catch (const base::TCommonException& e) {
    st.screen.reset();
    st.own_view.reset();
    st.lock.Unlock();
    ShowOpeningFailure(kSplitTitle, e.what());
    return;
  } catch (const TWtFileError& e) {
    st.screen.reset();
    st.own_view.reset();
    st.lock.Unlock();
    ShowOpeningFailure(kSplitTitle, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    st.lock.Unlock();
    ShowOpeningFailure(kSplitTitle, {});
    return;
  }
  TSesStrHmzKovraRoluj& s = *st.screen;
  // The columns must be declared before BuildForm, and the previous month's button can be offered
  // only after it, when the form exists.
  s.DeclareColumns();
  const int rows = static_cast<int>(s.DepartmentTexts().size());
  s.BuildForm(table_code, "Kovradesk", kSplitTitle, false, rows, read_only, false, true, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 0, 1, 0, 6, 0}, s.FrameSettings(), 50000, true);
  if (s.Form) {
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = false;
  }
  s.OfferPreviousMonth();
  (void)s.ShowModalAndSave();
}

bool CloseWorkplaceSplit() {
  TSplitState& st = WorkplaceSplitState();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  st.lock.Unlock();
  return closed;
}

// Null before the first opening and after a failed one, so callers have to test the result.
TSesStrHmzKovraRoluj* WorkplaceSplitScreen() { return WorkplaceSplitState().screen.get(); }

// ---- the export to the workplaces ---------------------------------------------------------

TDialExpDazud::TDialExpDazud(QWidget* owner, int last_workplace, const std::string& folder) : QDialog(owner) {
  setObjectName("DialExpDazud");
  setWindowTitle(QString::fromUtf8("Export pro Dazud - pracoviště ") + QString::number(last_workplace));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("Cesta pro export :"), this));
  auto* row = new QHBoxLayout;
  DEExpDir = new QLineEdit(QString::fromStdString(folder), this);
  DEExpDir->setObjectName("DEExpDir");
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName("BtProchazet");
  row->addWidget(DEExpDir);
  row->addWidget(browse);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QString::fromUtf8("Vyměňte médium (disk/disketu),\r\nnebo změňte cestu pro export a "
                                                 "pokračujte\r\nv exportu pro další pracoviště. "),
                               this));
  auto* buttons = new QHBoxLayout;
  auto* go_on = new QPushButton(QString::fromUtf8("Pokračovat"), this);
  go_on->setObjectName("BtPokracovat");
  go_on->setToolTip(QString::fromUtf8("Prokračuje v exportu dalšího pracoviště"));
  go_on->setDefault(true);
  auto* stop = new QPushButton(QString::fromUtf8("Přerušit export"), this);
  stop->setObjectName("BtPrerusit");
  buttons->addWidget(go_on);
  buttons->addWidget(stop);
  layout->addLayout(buttons);
  connect(go_on, &QPushButton::clicked, this, &QDialog::accept);
  connect(stop, &QPushButton::clicked, this, &QDialog::reject);
  // Cancelling the folder choice leaves the path as it was. A chosen folder gets a closing slash,
  // because the directory dialog returns its path without one.
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Cesta pro export :"),
                                                             DEExpDir->text());
    if (!chosen.isEmpty()) DEExpDir->setText(chosen + "/");
  });
}

std::string TDialExpDazud::Folder() const { return core::TrimSpaces(DEExpDir->text().toStdString()); }

TExportMenu6::TExportMenu6(tableview::THrprik* form, TSesStrHmzKovraRoluj* screen)
    : QMenu(QStringLiteral("Export"), form), form_(form), screen_(screen) {
  setObjectName("TExportMenu6");
  std::error_code ec;
  // The start folder is the one remembered from the last export, then the root of the network
  // drive, then the current directory. The error code overload makes an unreachable drive count as
  // no directory instead of throwing.
  if (!form_->FSettings.ExportPathDAzud.empty() && std::filesystem::is_directory(form_->FSettings.ExportPathDAzud, ec)) {
    Folder = form_->FSettings.ExportPathDAzud;
  } else if (params::TParam* p = params::CompanyParamsOrNull();
             p != nullptr && !p->GetNetworkDriveRoot().empty() && std::filesystem::is_directory(p->GetNetworkDriveRoot(), ec)) {
    Folder = p->GetNetworkDriveRoot();
  } else {
    Folder = std::filesystem::current_path(ec).string();
  }
  // Each entry passes its mode to ExportWorkplaces: 10 all to one place, 20 marked to one place,
  // 30 all to several places, 40 marked to several places. BuildWorkplaceList tests the same
  // numbers for the marked ones, so they must be changed together.
  const auto item = [this](QMenu* in, const char* name, const char* caption, int mode) {
    QAction* a = in->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, mode] { (void)ExportWorkplaces(mode); });
  };
  QMenu* all = addMenu(QString::fromUtf8("--> Všechny"));
  item(all, "VsechnyJednoMisto", "Na jedno umístění", 10);
  item(all, "VsechnyViceMist", "Na více míst jednotlivě (na diskety/adresáře)", 30);
  QMenu* marked = addMenu(QString::fromUtf8("--> Jen Označené (doplňují se i nevybrané útvary)"));
  item(marked, "OznaceneJednoMisto", "Na jedno umístění", 20);
  item(marked, "OznaceneViceMist", "Na více míst jednotlivě (na diskety/adresáře)", 40);
}

bool TExportMenu6::ExportWorkplaces(int mode) {
  Protocol.clear();
  params::TParam& p = params::CompanyParams();
  // Kept because stamping overwrites this item for each workplace; it is put back in the loaded
  // parameters after the export, also when an exception was caught. The two early returns need no
  // restoring, since nothing has been stamped by then.
  const std::string remembered = p.ItemText(kWorkplaceGroupItem);
  const std::string chosen = form_->GetDirectory(Folder);
  if (chosen.empty()) return false;
  Folder = chosen;
  form_->FSettings.ExportPathDAzud = chosen;
  bool exported = false;
  try {
    TWorkplaceExport source;
    const base::TParamSpust_obj& start = base::StartParams();
    source.PeriodDataFolder = start.GetPeriodDataDir(0);
    source.TariffTablePath = start.GetTariffTablePath();
    source.WorkplaceDepartments = screen_->BuildWorkplaceList(mode);
    if (!ExportEmployees(source.Employees)) return false;
    // Puts the workplace number into the company parameters and writes the record. The write is
    // not tried when the item cannot be set, and either failure is returned to the export as
    // false.
    source.StampWorkplace = [&p](int workplace) {
      return p.SetItemByKey(kWorkplaceGroupItem, std::to_string(workplace)) && p.WriteRecord(false);
    };
    // The question between two workplaces is set only for the modes with several places; in the
    // others the callback stays empty. An opener registered in the screen's context answers in
    // place of the dialog.
    if (mode == 30 || mode == 40) {
      source.AskNextFolder = [this](std::string& folder, int last) {
        if (const auto* openers = screen_->Context.FindLayerOpeners<TWorkTicketFormOpeners>();
            openers != nullptr && openers->ask_next_folder)
          return openers->ask_next_folder(folder, last);
        TDialExpDazud dialog(form_, last, folder);
        if (dialog.exec() != QDialog::Accepted) return false;
        folder = dialog.Folder();
        return true;
      };
    }
    // The qualified name is needed: inside this class the plain name finds the member function and
    // hides the module's function.
    exported = pel::worktickets::ExportWorkplaces(source, Folder, Protocol);
  } catch (const std::exception&) {
    Protocol.push_back(
        {"Závažná chyba exportu - export neproveden, zkontrolujte si přístup na exportní adresář ", 'E'});
  }
  (void)p.SetItemByKey(kWorkplaceGroupItem, remembered);
  // The protocol is shown after a failed export too, as it then carries the error line added
  // above. The lines stay in the member until the next run clears them.
  core::TExtInfotext protocol;
  for (const TExportLine& l : Protocol) protocol.AddLine(l.Text, StyleOfExportLine(l.Style));
  (void)core::ProtocolViewer().ShowProtocol(protocol, core::TProtocolWindowSettings{});
  return exported;
}

// Has to run before a form asks the factory for this name. The menu is built for the screen open
// at that moment and keeps a plain pointer to it; without a screen or a form the factory gets
// null.
void RegisterWorkplaceExportMenu() {
  tableview::TGridFrameFactory::Instance().Register("TExportMenu6", [](const tableview::TFrameRequest& r) -> QWidget* {
    TSesStrHmzKovraRoluj* s = WorkplaceSplitScreen();
    if (s == nullptr || r.form == nullptr) return nullptr;
    return new TExportMenu6(r.form, s);
  });
}

}  // namespace pel::worktickets::forms
