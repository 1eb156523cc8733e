/*
 * Runs the modal window in which month schedules are viewed and edited, either the general ones or
 * the schedule of one employee. The general window has a list page and a schedule page and works
 * on the loaded schedules and their stream; the employee window has the schedule page alone and
 * reads and saves through an edit object. Menu, top frame and schedule frame lead to the same few
 * steps for toggling, saving and closing, which rely on the frame's modified flag and on the
 * number of the schedule shown. The entry functions load the data, keep it alive around the window
 * and publish the window while it runs.
 */
#include "codelists/forms/MonthlyCalendar.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codelists/engine/ScheduleHolidays.h"
#include "codelists/forms/ScheduleCalendarFrame.h"
#include "codelists/forms/ScheduleList.h"
#include "core/dates/S_CALENDAR.h"
#include "mainwindow/engine/HelpFile.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "records/calendar/RocKal.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::codelists {

namespace {

// Returns a reference to the pointer, so the entry functions set it and the destructor clears it
// in place.
TMesKalend*& Current() {
  struct TSlot {
    TMesKalend* value = nullptr;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

constexpr std::uint8_t kGeneralKind = 4;
constexpr int kMonthlyCalendarHelpContext = 70014;
constexpr int kHelpContents = 50000;

// An empty general schedule with the holidays on working days marked.
payrolldata::Type_RozvrhPD_obj EmptyGeneralSchedule(int year, int month) {
  payrolldata::Type_RozvrhPD_obj r;
  const payrolldata::TCalendarLayout l = payrolldata::TCalendarLayout::For(year, month);
  const TMonthHolidays holidays = MonthHolidays(year, month);
  // SetDay takes the day, hours, shift and indicator. A holiday on a Wednesday gets 0 hours, shift
  // 0 and indicator 3; one on a Saturday is passed over.
  for (int day = 1; day <= l.days; ++day)
    if (holidays(day) && core::DayOfWeekOf(year, month, day) <= 5) r.SetDay(day, 0, 0, 3);
  r.SetScheduleKind(kGeneralKind);
  return r;
}

// The year's calendar with the weekday holidays the schedule month marks
// (the company's annual calendar when it holds the year); no file is made.
records::Type_RocKal_obj YearCalendarOf(int year, int month) {
  records::Type_RocKal_obj calendar(year);
  calendar.Generate();
  const TMonthHolidays holidays = MonthHolidays(year, month);
  // Both kinds are written, so a weekday Generate took for a holiday becomes a working day when
  // the schedule month does not mark it. Weekends and the other months stay as generated.
  for (int day = 1; day <= calendar.DaysInMonth(month); ++day)
    if (core::DayOfWeekOf(year, month, day) <= 5)
      calendar.SetDayKind(month, day, holidays(day) ? records::kDayWeekdayHoliday : records::kDayWorking);
  return calendar;
}

}  // namespace

// Starts on the lowest general number in use: with 3 and 5 stored, schedule 3 is shown. With none
// the window is built on an empty record and calendar_ keeps its initial value.
TMesKalend::TMesKalend(QWidget* parent, bool editable, payrolldata::TExtObjectListRozvrhPD* schedules)
    : QDialog(parent), editable_(editable), schedules_(schedules) {
  payrolldata::Type_RozvrhPD_obj first;
  for (int n = 1; n <= payrolldata::kLastGeneralSchedule; ++n)
    if (auto* s = schedules_->FindByNumber(n)) {
      first = *s;
      calendar_ = n;
      break;
    }
  Build(first);
}

// edit_ is set in the initialiser list because Build already branches on the mode. The previous
// and next buttons are hidden, as Build connects no handlers for them in this mode. The caption is
// set here, since Build returns before its own UpdateCaptions.
TMesKalend::TMesKalend(QWidget* parent, bool editable, payrolldata::TEmployeeScheduleEdit* edit,
                       const std::string& employee, int y4d)
    : QDialog(parent), editable_(editable), calendar_(edit->Calendar()), y4d_(y4d), edit_(edit) {
  Build(edit->Schedule());
  TopFrame->SetTitle("Aktualizace měsíčního kalendáře ( rozvrhu )   Zam.: " + employee);
  Frame->HideTemplate();
  Frame->BtPredchozi->setVisible(false);
  Frame->BtNasledujici->setVisible(false);
  Frame->EmployeeScheduleNumber = y4d;
  setWindowTitle(QString::fromStdString("Měsíční kalendář(rozvrh) -   Zaměstnanec : " + employee));
  UpdateCaptions(calendar_);
}

// End may already have been called by closeEvent or by switching the editing off, so it has to
// bear a repeated call. Current is cleared only if it still points to this window.
TMesKalend::~TMesKalend() {
  if (edit_) edit_->End();
  if (Current() == this) Current() = nullptr;
}

// Builds what both modes share, then returns early for an employee. Code that uses List must
// therefore stay on the general path, because the list page is created after that return.
void TMesKalend::Build(const payrolldata::Type_RozvrhPD_obj& record) {
  setObjectName("MesKalend");
  setWindowTitle("Mzdy Kovra");
  // The help contexts of this window are those of the company's help file.
  mainwindow::ApplicationHelpFile() = mainwindow::CompanyHelpFile();
  auto* menu = new QMenuBar(this);
  UlozitZmeny = menu->addAction(QString::fromUtf8("Uložit změny"));
  UlozitZmeny->setObjectName("UlozitZmeny");
  UlozitZmeny->setEnabled(false);
  ZapVypUpravu = menu->addAction(QString::fromUtf8("Zap/Vyp  Úpravu"));
  ZapVypUpravu->setObjectName("ZapVypUpravu");
  ZapVypUpravu->setShortcut(QKeySequence("Ctrl+E"));
  ZapVypUpravu->setEnabled(editable_);
  ZavritRozvrh = menu->addAction(QString::fromUtf8("Zavřít rozvrh"));
  ZavritRozvrh->setObjectName("ZavritRozvrh");
  ZavritRozvrh->setEnabled(false);
  QMenu* print = menu->addMenu("Tisk");
  print->setObjectName("Tisk");
  TiskFormulare = print->addAction(QString::fromUtf8("Tisk Formuláře "));
  TiskFormulare->setObjectName("TiskFormulare");
  TiskFormulare->setStatusTip(QString::fromUtf8("Tisk celého formuláře"));
  TiskFormulare->setToolTip(TiskFormulare->statusTip());
  connect(TiskFormulare, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  Zavrit = menu->addAction(QString::fromUtf8("Zavřít"));
  Zavrit->setObjectName("Zavrit");
  Zavrit->setShortcut(QKeySequence("Alt+F4"));
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  help->setObjectName("Napoveda");
  Aktualni = help->addAction(QString::fromUtf8("Aktuální"));
  Aktualni->setObjectName("Aktualni");
  Obsah = help->addAction("&Obsah");
  Obsah->setObjectName("Obsah");
  Verze = help->addAction("&Verze   ");
  Verze->setObjectName("Verze");
  const auto help_context = [this](int context) {
    context_.ShowHelp(context);
  };
  connect(Aktualni, &QAction::triggered, this, [help_context] { help_context(kMonthlyCalendarHelpContext); });
  connect(Obsah, &QAction::triggered, this, [help_context] { help_context(kHelpContents); });
  connect(Verze, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  // After a successful save the window leaves editing; after a failed one it stays in editing with
  // the changes unsaved.
  connect(UlozitZmeny, &QAction::triggered, this, [this] {
    if (SaveSchedule()) {
      SetEditing(false);
      (void)BeginEditing(false);
    }
  });
  connect(ZapVypUpravu, &QAction::triggered, this, [this] { (void)ToggleEditing(); });
  // The menu item obeys the state of the frame's own close button, so it does nothing when that
  // button is disabled.
  connect(ZavritRozvrh, &QAction::triggered, this, [this] {
    if (Frame->BtZavrit->isEnabled()) CloseSchedule(true);
  });
  connect(Zavrit, &QAction::triggered, this, [this] { close(); });

  PContr = new QTabWidget(this);
  PContr->setObjectName("PContr");
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(PContr);
  params::TParam& p = params::CompanyParams();
  // Made without a parent; adding it to the page's layout below gives it one, and with it an
  // owner.
  Frame = new TFramRozKalend(nullptr, record, p.GetYear(), p.GetMonth(), p.GetParamP048());
  Frame->OnEscape = [this] { close(); };
  Frame->OnDeleteSchedule = [this](int) { DeleteCurrentSchedule(); };
  Frame->OnCloseSchedule = [this](int) { CloseSchedule(true); };
  // The save item follows the modified flag, so code that changes the flag need not touch the
  // menu.
  Frame->OnModifiedChanged = [this](bool on) { UlozitZmeny->setEnabled(on); };
  SchedulePage = new QWidget(this);
  SchedulePage->setObjectName("TSRozvrh");
  TopFrame = new mainwindow::TFrameMain(SchedulePage);
  TopFrame->SetTitle("Aktualizace měsíčního kalendáře ( rozvrhu )");
  // The switch shows the calendar's state, whatever the toggle made of it.
  TopFrame->OnEditToggled = [this](QObject*) {
    (void)ToggleEditing();
    TopFrame->OznacEdit(Frame->Editing());
  };
  TopFrame->EnableEdit(editable_);
  auto* page = new QVBoxLayout(SchedulePage);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(TopFrame);
  page->addWidget(Frame, 1);
  if (EmployeeMode()) {
    PContr->addTab(SchedulePage, QString::fromUtf8("Rozvrh"));
    ZavritRozvrh->setVisible(false);
    return;
  }
  // GetNextRovrh answering the number it was given means there is no other schedule to go to, and
  // the current one stays.
  Frame->OnNextSchedule = [this](int n, bool activate) {
    const int next = List->GetNextRovrh(n, false);
    if (next != n) (void)ShowSchedule(next, activate);
  };
  Frame->OnPreviousSchedule = [this](int n) {
    const int previous = List->GetNextRovrh(n, true);
    if (previous != n) (void)ShowSchedule(previous, true);
  };
  List = new TRozvtab(nullptr);
  PContr->addTab(List, QString::fromUtf8("Výběr"));
  PContr->addTab(SchedulePage, QString::fromUtf8("Rozvrh"));
  // Without these handlers a read-only window has no way to add or remove a schedule from the
  // list.
  if (editable_) {
    List->OnAddSchedule = [this](int n) { return AddSchedule(n); };
    List->OnRemoveSchedule = [this](int n) { return RemoveScheduleFromList(n); };
  }
  List->OnShowSchedule = [this](int n, bool activate) { (void)ShowSchedule(n, activate); };
  List->OnSelectSchedule = [this](int) {
    PContr->setCurrentWidget(List);
    ZavritRozvrh->setEnabled(false);
  };
  // Offers the general numbers that really have a record; gaps in the numbering are left out.
  for (int n = 1; n <= payrolldata::kLastGeneralSchedule; ++n)
    if (schedules_->FindByNumber(n)) List->AddKalendID(n, true);
  List->NastavBtEnable(editable_);
  PContr->setCurrentWidget(List);
  UpdateCaptions(calendar_);
}

// A negative number means no schedule is loaded. For an employee, a number of 100 or more shows
// the record's number with the key in brackets, for example "7 [130]", and allows deletion; a
// lower one shows just the number and cannot be deleted here.
void TMesKalend::UpdateCaptions(int number) {
  const int index = PContr->indexOf(SchedulePage);
  const auto page = [&](const std::string& text) { PContr->setTabText(index, QString::fromStdString(text)); };
  if (number < 0) {
    page("Kalendář ( Rozvrh ) nenaplněn ");
    return;
  }
  if (!EmployeeMode()) {
    page("Kalendář ( Rozvrh ) číslo : " + std::to_string(number));
    Frame->BtOdstranit->setEnabled(editable_);
    return;
  }
  if (number >= 100) {
    page("Kalendář ( Rozvrh ) číslo : " + std::to_string(Frame->Record().Number()) + " [" + std::to_string(number) +
         "]");
    Frame->BtOdstranit->setEnabled(editable_);
    Frame->EmployeeScheduleNumber = number;
  } else {
    page("Kalendář ( Rozvrh ) číslo : " + std::to_string(number));
    Frame->BtOdstranit->setEnabled(false);
  }
}

// Frame and switch are set together so that the switch never shows another state than the frame
// has.
void TMesKalend::SetEditing(bool on) {
  Frame->SetEditing(on);
  TopFrame->OznacEdit(on);
}

// Prepares or ends editing but does not mark it; callers pair it with SetEditing. Switching off
// always succeeds. Switching on fails when the employee's edit cannot begin or when no general
// schedule is chosen.
bool TMesKalend::BeginEditing(bool on) {
  if (!on) {
    if (edit_) edit_->End();
    return true;
  }
  if (EmployeeMode()) {
    if (!edit_->Begin()) return false;
    // Reloaded after Begin, so the user edits the schedule the edit object holds now and not the
    // one shown before.
    Frame->NactiNoveData(edit_->Schedule());
  } else if (calendar_ < 1) {
    return false;
  }
  PContr->setCurrentWidget(SchedulePage);
  return true;
}

// A registered opener answers in place of the dialog. The result is kLeaveSave, kLeaveDiscard or
// 0, and callers treat 0 as staying where they are.
int TMesKalend::Leave(const std::string& text) const {
  if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->monthly_calendar_leave)
    return openers->monthly_calendar_leave(text);
  switch (platform::ask("Kovra", text, 'Q', platform::Buttons::YesNoCancel, platform::Answer::Cancel)) {
    case platform::Answer::Yes: return kLeaveSave;
    case platform::Answer::No: return kLeaveDiscard;
    default: return 0;
  }
}

// Returns true when the mode was switched. Without changes it simply flips the mode; with changes
// it asks first, and a cancelled question or a failed save leaves the editing on.
bool TMesKalend::ToggleEditing() {
  if (!editable_) return false;
  if (!Frame->Modified()) {
    const bool on = !Frame->Editing();
    if (!BeginEditing(on)) return false;
    SetEditing(on);
    return true;
  }
  const int answer = Leave("Konec editace rozvrhu");
  if (answer == kLeaveSave) {
    if (!SaveSchedule()) return false;
  } else if (answer == kLeaveDiscard) {
    Frame->SetModified(false);
    // A new schedule is not yet among the loaded ones, so dropping it means taking its number off
    // the list page and showing the next schedule, or the list if there is none.
    if (!EmployeeMode() && new_pending_) {
      // The added schedule stays a free record.
      new_pending_ = false;
      // Kept aside because ShowSchedule below overwrites calendar_.
      const int dropped = calendar_;
      List->RemKalendID(dropped);
      List->NastavBtEnable(editable_);
      SetEditing(false);
      const int next = List->GetNextRovrh(dropped, false);
      if (next != dropped && schedules_->FindByNumber(next)) (void)ShowSchedule(next, false);
      else CloseSchedule(false);
      return true;
    }
  } else {
    return false;
  }
  SetEditing(false);
  (void)BeginEditing(false);
  return true;
}

// Checks the frame's input first, and a refusal writes nothing. The modified flag is cleared only
// after the write succeeded, so on any failure the changes still count as unsaved.
bool TMesKalend::SaveSchedule() {
  if (!Frame->ZkontrolujAPredejData()) return false;
  if (EmployeeMode()) {
    if (!edit_->Save(Frame->Record())) return false;
    // Saving may leave the employee with another schedule number, so the number and the shown data
    // are taken back from the edit object.
    calendar_ = edit_->Calendar();
    Frame->NactiNoveData(edit_->Schedule());
  } else {
    payrolldata::Type_RozvrhPD_obj record(Frame->Record().Record());
    // A holiday mark without hours is not stored: indicator 3 with 0 hours and shift 1 becomes
    // indicator 0 with the shift kept, while indicator 3 with hours stays. All 31 days are passed,
    // whatever the month's length.
    for (int day = 1; day <= 31; ++day)
      if (record.DayIndicator(day) == 3 && record.DayHours(day) == 0) record.SetDay(day, 0, record.DayShift(day), 0);
    // The file comes first; if the write fails, the loaded list still matches what is stored.
    if (!schedules_->Stream() || !schedules_->Stream()->WriteRecord(record, record.Fpos(), false)) return false;
    // A schedule from AddSchedule is not in the list until its first save and is added here; one
    // already there takes over the new record.
    if (auto* stored = schedules_->FindByNumber(calendar_)) {
      stored->SetRecord(record.Record());
    } else {
      schedules_->Add(std::make_unique<payrolldata::Type_RozvrhPD_obj>(record));
    }
    new_pending_ = false;
  }
  Frame->SetModified(false);
  UpdateCaptions(calendar_);
  return true;
}

// A number with no record behind it is taken off the list page and false is returned, with
// calendar_ unchanged. With activate the schedule page comes forward, but only from the list page.
bool TMesKalend::ShowSchedule(int number, bool activate) {
  payrolldata::Type_RozvrhPD_obj* s = schedules_ ? schedules_->FindByNumber(number) : nullptr;
  if (s == nullptr) {
    List->RemKalendID(number);
    List->NastavBtEnable(editable_);
    List->NastavKalendar();
    return false;
  }
  calendar_ = number;
  Frame->NactiNoveData(*s);
  UpdateCaptions(number);
  if (activate && PContr->currentWidget() == List) {
    PContr->setCurrentWidget(SchedulePage);
    ZavritRozvrh->setEnabled(true);
  }
  return true;
}

bool TMesKalend::AddSchedule(int number) {
  params::TParam& p = params::CompanyParams();
  payrolldata::Type_RozvrhPD_obj record = EmptyGeneralSchedule(p.GetYear(), p.GetMonth());
  (void)record.SetItemByKey("Fpos", std::to_string(number));
  // Written free first: a discarded schedule leaves no general schedule behind.
  if (!schedules_->Stream() || !schedules_->Stream()->WriteRecord(record, number, false)) return false;
  // The number is given after the write, so the file holds an unnumbered record at this position.
  // For number 4, position 4 stays free until SaveSchedule writes the numbered record there.
  record.SetNumber(number);
  calendar_ = number;
  new_pending_ = true;
  Frame->NactiNoveData(record);
  UpdateCaptions(number);
  PContr->setCurrentWidget(SchedulePage);
  ZavritRozvrh->setEnabled(true);
  if (!Frame->Editing()) SetEditing(true);
  // Counts as changed from the start, so the new schedule can be saved untouched and leaving it
  // asks the question.
  Frame->SetModified(true);
  return true;
}

// Frees the record, then shows the next schedule or returns to the list. It does not take the
// number off the list page; DeleteCurrentSchedule does that itself. A new schedule that was never
// saved is not found, so nothing is written for it.
bool TMesKalend::RemoveScheduleFromList(int number) {
  payrolldata::Type_RozvrhPD_obj* s = schedules_->FindByNumber(number);
  if (s != nullptr) {
    // A record is freed by writing it back to its position with number 0. If that fails, the
    // loaded schedule is kept and false is returned.
    payrolldata::Type_RozvrhPD_obj freed(s->Record());
    freed.SetNumber(0);
    if (!schedules_->Stream() || !schedules_->Stream()->WriteRecord(freed, number, false)) return false;
    // Found by identity, not by number. The loop ends with the deletion, because the count and the
    // positions change and s must not be used after it.
    for (int i = 0; i < schedules_->Count(); ++i)
      if (schedules_->GetItem(i) == s) {
        schedules_->Delete(i);
        break;
      }
  }
  const int next = List->GetNextRovrh(number, false);
  if (next != number && schedules_->FindByNumber(next)) (void)ShowSchedule(next, false);
  else CloseSchedule(false);
  return true;
}

void TMesKalend::DeleteCurrentSchedule() {
  if (!EmployeeMode()) {
    // Kept aside, because removing the schedule may show another one and change calendar_ before
    // the list page is told.
    const int number = calendar_;
    if (RemoveScheduleFromList(number)) List->SmazExternClick(number);
    return;
  }
  // The own schedule goes; the employee returns to his general schedule.
  payrolldata::TExtObjectListRozvrhPD general;
  // When the general schedules cannot be loaded, the check below answers false for each number, so
  // none is taken as existing.
  const bool loaded = general.LoadGeneralSchedules(false) != payrolldata::TScheduleLoadResult::Failed;
  if (edit_->RemoveOwnSchedule([&](int n) { return loaded && general.FindByNumber(n) != nullptr; }))
    calendar_ = edit_->Calendar();
  // Cleared before close, otherwise closeEvent would ask about changes to the schedule.
  Frame->SetModified(false);
  UlozitZmeny->setEnabled(false);
  close();
}

// With asking the user decides about the changes through ToggleEditing; without it they are
// dropped. An employee's window has no list to return to, so it closes and closeEvent does the
// asking.
void TMesKalend::CloseSchedule(bool asking) {
  if (EmployeeMode()) {
    close();
    return;
  }
  if (Frame->Editing()) {
    if (asking) {
      (void)ToggleEditing();
      // Still modified means the user cancelled or the save failed, so the schedule page stays
      // open.
      if (Frame->Modified()) return;
    } else {
      Frame->SetModified(false);
    }
  }
  PContr->setCurrentWidget(List);
  ZavritRozvrh->setEnabled(false);
}

// The window closes when nothing is changed, when the changes are discarded or when they are
// saved. A cancelled question or a failed save ignores the event and keeps it open with the
// changes.
void TMesKalend::closeEvent(QCloseEvent* event) {
  if (Frame->Modified()) {
    const int answer = Leave("Konec práce s rozvrhy");
    if (answer == kLeaveDiscard) {
      Frame->SetModified(false);
    } else if (answer != kLeaveSave || !SaveSchedule()) {
      event->ignore();
      return;
    }
  }
  if (edit_) edit_->End();
  event->accept();
}

void ShowGeneralCalendar(bool read_only) {
  // Declared before the form, which keeps a pointer to it, and so destroyed after it.
  payrolldata::TExtObjectListRozvrhPD schedules;
  const payrolldata::TScheduleLoadResult loaded = schedules.LoadGeneralSchedules(true);
  if (loaded != payrolldata::TScheduleLoadResult::Writable && loaded != payrolldata::TScheduleLoadResult::ReadOnly)
    return;  // the loader has told why
  params::TParam& p = params::CompanyParams();
  // Editing needs all three: a caller that allows it, a file opened for writing and a company
  // state that is not out.
  const bool editable = !read_only && loaded == payrolldata::TScheduleLoadResult::Writable && !p.IsStateOut();
  TMesKalend form(nullptr, editable, &schedules);
  Current() = &form;
  form.exec();
  Current() = nullptr;
}

// Resolves which schedule applies before the window is made, and opens nothing if the file cannot
// be loaded or the resolution refuses.
void ShowEmployeeCalendar(const payrolldata::TEmployeeScheduleOwner& owner, int y4d, bool read_only,
                          const std::string& employee, const TEmployeeWorkTime& work_time) {
  payrolldata::TExtObjectListRozvrhPD schedules;
  if (schedules.LoadAll() == payrolldata::TScheduleLoadResult::Failed) return;
  const payrolldata::TScheduleResolution r = payrolldata::ResolveEmployeeSchedule(
      y4d, owner, [&](int key) { return schedules.FindByNumber(key) != nullptr; });
  if (!r.opens) return;
  payrolldata::Type_RozvrhPD_obj schedule;
  // Calendar 0 means none is assigned and skips the search; a search that finds nothing also falls
  // to the default schedule below.
  if (auto* found = r.calendar != 0 ? schedules.FindByNumber(r.key) : nullptr) {
    schedule = *found;
  } else {
    // No schedule: he works by the default one from his weekly hours.
    params::TParam& p = params::CompanyParams();
    const records::Type_RocKal_obj calendar = YearCalendarOf(p.GetYear(), p.GetMonth());
    schedule = payrolldata::DefaultEmployeeSchedule(work_time.kind_of_activity, work_time.weekly_hundredths,
                                                    {p.GetYear(), p.GetMonth(), &calendar});
  }
  schedule.SetUseTemplate(false);  // employee schedules are by month
  // The chosen schedule was taken over above, so the file can be closed before the edit object is
  // given its path.
  schedules.CloseFile();
  payrolldata::TEmployeeScheduleEdit edit(payrolldata::ScheduleFilePath(), owner, r.calendar, schedule);
  TMesKalend form(nullptr, !read_only, &edit, employee, r.calendar);
  Current() = &form;
  form.exec();
  Current() = nullptr;
}

// The selector carries the caller as well as the number. Below 0 it means the general schedules; 7
// means schedule number 7 of the first marked employee, found by personal number; 1007 means the
// same number from the editor, where the mark is an employee id and the window is read-only.
void ShowMonthlyCalendar(int selector, bool read_only, tableview::TExtTableIndexFilter* table) {
  if (selector < 0) {
    ShowGeneralCalendar(read_only);
    return;
  }
  const bool from_editor = selector >= 1000;
  const auto& marked = tableview::SelectedEmployees().numbers;
  if (table == nullptr || table->EOLKmen == nullptr || marked.empty()) return;
  master::Type_Kmen_obj* e =
      from_editor ? table->EOLKmen->FindById(marked.front()) : table->EOLKmen->FindByPersonalNumber(marked.front());
  if (e == nullptr) return;
  // Path, position and id go together: the position finds the master record, and the id tells
  // whether it still belongs to this employee.
  const payrolldata::TEmployeeScheduleOwner owner{base::StartParams().GetMasterFilePath(), e->FPos(), e->EmployeeId()};
  const std::string name = e->FullName(false) + "  Oč.: " + std::to_string(e->PersonalNumber());
  const TEmployeeWorkTime work_time{e->ItemInteger("Y3f"), e->m().i16(master::kmen::SKUTUVAZEK)};
  ShowEmployeeCalendar(owner, from_editor ? selector - 1000 : selector, read_only || from_editor, name, work_time);
  // The calendar may have given the employee another schedule in the file
  // (his own one, or a correction of a missing one): his object follows.
  auto stream = master::TKmenStream::CreateForRead(owner.master_path);
  master::KmenImage image;
  // The values are taken over only if the record could be read and the same employee still stands
  // at that position; otherwise his object stays as it was.
  if (stream && stream->ReadRecord(image, owner.master_position, false, false) == base::TReadLockResult::Read &&
      image.m().i32(master::kmen::ID_ZAM) == owner.employee_id) {
    e->m().set_u8(master::kmen::KALENDAR, image.m().u8(master::kmen::KALENDAR));
    e->m().set_u16(master::kmen::KALPOS, image.m().u16(master::kmen::KALPOS));
  }
}

// Null when no calendar window is running.
TMesKalend* MonthlyCalendarWindow() { return Current(); }

}  // namespace pel::codelists
