/*
 * Shows a year as a grid of months by days, where the user changes the kind of a day, and copies,
 * prints and stores the result. TRocKal loads the stored calendar into the grid; edits then go
 * through ChooseDayCode into the grid's day codes, and SaveCalendar writes them back to calendar_
 * and its file. TKalend hosts the frame, follows it through OnModified and OnCloseRequest, and
 * asks about pending changes before they are lost. OpenYearCalendar runs the window modally from a
 * slot in the application context; CloseYearCalendar must follow, because freeing the window
 * stores changes kept on closing.
 */
#include "codelists/forms/WKalF.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "core/app/app_helpers.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/ini/ini_file.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "mainwindow/frames/ListFrames.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/grid/KovraGrid.h"
#include "ui/viewers/FileInfo.h"
#include "printtemplates/PtsSestava.h"
#include "records/calendar/RocKal.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/forms/SaveDial.h"

namespace pel::codelists {

namespace {

// fromStdString reads the bytes as UTF-8, so the Czech texts passed here must be in that encoding.
QString Q(const std::string& text) { return QString::fromStdString(text); }

void Warn(const std::string& text) {
  platform::dialog_host().show_message({"Kovra", text, 'W', platform::MessageStyle::InformForm});
}

// The day kinds' choice texts, "Svátek" and "Nepracovní" in their colours.
void FillDayKinds(QComboBox& box) {
  // Items go in by rising code, so a list index is the day code less one. The frame converts with
  // code - 1 and index + 1 in several places and relies on this order, as do the two colours
  // below.
  for (int code = kDayWorking; code <= kDayFree; ++code) box.addItem(Q(DayCodeText(code)));
  box.setItemData(1, QColor(0x00, 0x80, 0xFF), Qt::ForegroundRole);
  box.setItemData(2, QColor(0xFF, 0x33, 0x33), Qt::ForegroundRole);
}

}  // namespace

// ---- frame ----------------------------------------------------------------------------

TRocKal::TRocKal(QWidget* owner) : QWidget(owner) {
  setObjectName("TRocKal");
  params::TParam& param = params::CompanyParams();
  year_ = param.GetYear();
  company_ = param.GetCompanyName();
  calendar_ = records::TRocKalData_obj::Create(year_, false);
  // dates_ is built over *calendar_. The header declares calendar_ first, so dates_ is destroyed
  // before the object it was given.
  dates_ = std::make_unique<TYearCalendarGrid>(*calendar_);

  KalendGrid = new ui::TKovraGrid(this);
  KalendGrid->setObjectName("KalendGrid");
  KalendGrid->SetColObjectCount(kCalendarColumns);
  KalendGrid->SetRowObjectCount(kCalendarRows);
  KalendGrid->StandardDraw = false;
  // Fewer than 9 colours pick the grid's coarse set.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The limit of 24 keeps the shift below within an int: a 32-bit screen gives 1 << 24 = 16777216
  // colours, where 1 << 32 would be undefined. With no screen 24 is taken too.
  const int depth = screen != nullptr ? std::clamp(screen->depth(), 1, 24) : 24;
  KalendGrid->SetNumberOfColors(1 << depth);
  KalendGrid->SetDefaultColWidth(26);
  KalendGrid->SetColWidths(0, 110);
  // This fills the working copy. From here on the grid's day codes are what the user edits and
  // what is counted, and calendar_ gets them back in SaveCalendar. Row 0 and column 0 are headings
  // and get no code.
  for (int row = 0; row < kCalendarRows; ++row)
    for (int col = 0; col < kCalendarColumns; ++col) {
      KalendGrid->SetCells(col, row, dates_->CellText(col, row));
      KalendGrid->SetCellEditable(col, row, dates_->IsEditable(col, row));
      if (row > 0 && col > 0)
        KalendGrid->SetCellDayCode(col, row, static_cast<std::uint8_t>(dates_->DayCode(col, row)));
    }
  // Counted after the loop, since CodeOf reads the codes out of the grid.
  year_working_days_ = WorkingDaysOfYear(CodeOf());

  // The combo is a child of the grid, so ShowDayKindCombo can place it by a cell's rectangle
  // without converting coordinates.
  CBVyber = new QComboBox(KalendGrid);
  CBVyber->setObjectName("CBVyber");
  FillDayKinds(*CBVyber);
  CBVyber->setStyleSheet("background-color: #FFFFB0;");
  CBVyber->view()->setMinimumWidth(60);
  CBVyber->setCurrentIndex(-1);
  CBVyber->hide();
  CBVyber->installEventFilter(this);
  // Both objects share one filter; eventFilter tells them apart by the watched pointer.
  KalendGrid->installEventFilter(this);

  GBRok = new QGroupBox(this);
  GBRok->setObjectName("GBRok");
  LbPocPracDenRok = new QLabel(Q(YearCountLabel(year_working_days_)), GBRok);
  LbPocPracDenRok->setObjectName("LbPocPracDenRok");
  LbPrumpocRok = new QLabel(Q(YearAverageLabel(year_working_days_)), GBRok);
  LbPrumpocRok->setObjectName("LbPrumpocRok");
  LbPracDenMes = new QLabel(GBRok);
  LbPracDenMes->setObjectName("LbPracDenMes");
  auto* label1 = new QLabel("Den :", GBRok);
  label1->setObjectName("Label1");
  LbDen = new QLabel(GBRok);
  LbDen->setObjectName("LbDen");
  LbTyden = new QLabel(GBRok);
  LbTyden->setObjectName("LbTyden");
  auto* label2 = new QLabel("Prům. počet  týdnů na měsíc : 4,348", GBRok);
  label2->setObjectName("Label2");
  auto* panel = new QWidget(GBRok);
  panel->setObjectName("Panel1");
  MEDatum = new QLineEdit(panel);
  MEDatum->setObjectName("MEDatum");
  // The mask supplies the dots and accepts digits between them, so the text handed to FindDate
  // already has its separators, as in 01.05.2024.
  MEDatum->setInputMask("99.99.9999;_");
  BitBtn1 = new QPushButton("Najdi", panel);
  BitBtn1->setObjectName("BitBtn1");
  CBVyber2 = new QComboBox(panel);
  CBVyber2->setObjectName("CBVyber2");
  FillDayKinds(*CBVyber2);
  CBVyber2->setEnabled(false);
  BTNast = new QPushButton("Nastav", panel);
  BTNast->setObjectName("BTNast");
  BTNast->setEnabled(false);

  auto* panel_layout = new QHBoxLayout(panel);
  for (QWidget* w : std::initializer_list<QWidget*>{MEDatum, BitBtn1, CBVyber2, BTNast}) panel_layout->addWidget(w);
  auto* box_layout = new QVBoxLayout(GBRok);
  for (QWidget* w : std::initializer_list<QWidget*>{LbPocPracDenRok, LbPrumpocRok, LbPracDenMes, label1, LbDen,
                                                    LbTyden, label2, panel})
    box_layout->addWidget(w);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(KalendGrid, 1);
  layout->addWidget(GBRok);

  // A row number is a month number, because row 0 is the heading; March is row 3. The cell
  // callbacks are set further down, so this move does not reach ShowDayInfo and the end of the
  // constructor fills the panel itself.
  const int month = std::clamp(static_cast<int>(param.GetMonth()), 1, 12);
  KalendGrid->MoveColRow(1, month, true, true);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BTNast, &QPushButton::clicked, this, [this] { BTNastClick(); });
  // textEdited is not emitted by setText. With textChanged, ShowDayInfo writing the date would run
  // MEDatumChange and wipe the choice it is about to show.
  connect(MEDatum, &QLineEdit::textEdited, this, [this] { MEDatumChange(); });
  KalendGrid->OnSelectCell = [this](int col, int row, bool&) {
    ShowDayInfo(col, row);
    // The bold headers follow the selected day.
    KalendGrid->InvalidateHeaderCells();
  };
  KalendGrid->OnDblClick = [this] { (void)ShowDayKindCombo(); };
  KalendGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers& shift) { GridKeyDown(key, shift); };

  // The month's texts are set separately, because ShowDayInfo leaves them alone when the selected
  // cell is no date.
  UpdateMonthSummary(month);
  ShowCurrentDayInfo();
}

// The grid is still alive in this body, as child widgets are deleted later by the QWidget
// destructor, so SaveCalendar can read its codes. An exception must be caught here: one that left
// a destructor would end the program.
TRocKal::~TRocKal() {
  if (modified_) {
    try {
      SaveCalendar();
    } catch (const std::exception& e) {
      Warn(e.what());
    }
  }
}

// The returned function reads the grid at each call, so counts include changes not yet saved. It
// holds the bare grid pointer and must not be kept longer than the grid lives.
TDayCodeOf TRocKal::CodeOf() const {
  return [grid = KalendGrid](int col, int row) { return static_cast<int>(grid->GetCellDayCode(col, row)); };
}

int TRocKal::DayCode(int col, int row) const { return KalendGrid->GetCellDayCode(col, row); }
int TRocKal::WorkingDaysInMonth(int month) const { return DaysWithCode(CodeOf(), month, kDayWorking); }
int TRocKal::HolidaysInMonth(int month) const { return DaysWithCode(CodeOf(), month, kDayHoliday); }

// The modified flag is cleared last. If writing the file throws, the change still counts as
// pending, the save command stays enabled and the destructor tries again.
void TRocKal::SaveCalendar() {
  WriteDayCodes(CodeOf(), *calendar_);
  calendar_->SaveToFile();
  SetModified(false);
}

// Sets the flag and tells the window; the codes in the grid stay as they are. Passing false
// without a save therefore drops the changes, as the destructor will not write them.
void TRocKal::SetModified(bool modified) {
  modified_ = modified;
  if (OnModified) OnModified(modified);
}

// The side panel needs both conditions: editing switched on and a date under the cursor.
// ShowDayInfo applies the same rule when the cursor moves.
void TRocKal::SetEditing(bool editing) {
  editing_ = editing;
  const bool day = KalendGrid->IsCellEditable(KalendGrid->Col(), KalendGrid->Row());
  BTNast->setEnabled(editing && day);
  CBVyber2->setEnabled(editing && day);
}

// Callers pass a grid row as the month. The heading row 0 falls outside 1 to 12 and leaves the
// texts of the month shown before.
void TRocKal::UpdateMonthSummary(int month) {
  if (month < 1 || month > 12) return;
  GBRok->setTitle(Q(dates_->GroupCaption(month)));
  LbPracDenMes->setText(Q(MonthSummaryLabel(WorkingDaysInMonth(month), HolidaysInMonth(month))));
}

// Fills the side panel for a cell. For a cell that is no date it empties the day texts and the
// choice and disables the button, but keeps the typed date and the month's counts.
void TRocKal::ShowDayInfo(int col, int row) {
  const auto info = KalendGrid->IsCellEditable(col, row) ? dates_->DayInfo(col, row) : std::nullopt;
  if (!info) {
    LbDen->clear();
    LbTyden->clear();
    CBVyber2->setCurrentIndex(-1);
    BTNast->setEnabled(false);
    return;
  }
  MEDatum->setText(Q(info->date));
  LbDen->setText(Q(info->day));
  LbTyden->setText(Q(info->week));
  // Turns a code into a list index: code 2 selects item 1, and code 0 gives -1, which is no
  // selection.
  CBVyber2->setCurrentIndex(DayCode(col, row) - 1);
  UpdateMonthSummary(row);
  BTNast->setEnabled(editing_);
  CBVyber2->setEnabled(editing_);
}

void TRocKal::ShowCurrentDayInfo() { ShowDayInfo(KalendGrid->Col(), KalendGrid->Row()); }

// The in-cell combo and the side panel both end here, so the checks for editing, a date cell and
// the code's range stand in one place. The new code goes into the grid; the file is not touched
// until SaveCalendar.
bool TRocKal::ChooseDayCode(int col, int row, int code) {
  if (!editing_ || !KalendGrid->IsCellEditable(col, row) || code < kDayWorking || code > kDayFree) return false;
  KalendGrid->SetCellDayCode(col, row, static_cast<std::uint8_t>(code));
  KalendGrid->InvalidateCell(col, row);
  SetModified(true);
  UpdateMonthSummary(row);
  return true;
}

// Opens the combo over the current cell, preset to the cell's code. Nothing is written until
// CBVyberExit, which takes the selection when the user leaves the combo.
bool TRocKal::ShowDayKindCombo() {
  const int col = KalendGrid->Col(), row = KalendGrid->Row();
  if (!editing_ || combo_open_ || !KalendGrid->IsCellEditable(col, row)) return false;
  const QRect cell = KalendGrid->CellRect(col, row);
  CBVyber->move(cell.topLeft() + QPoint(12, 3));
  CBVyber->setCurrentIndex(DayCode(col, row) - 1);
  // Must be set before the combo is focused: eventFilter handles the combo's keys and loss of
  // focus only while this flag is true.
  combo_open_ = true;
  CBVyber->show();
  CBVyber->raise();
  CBVyber->setFocus(Qt::OtherFocusReason);
  CBVyber->showPopup();
  return true;
}

// Closes the in-cell combo and stores its selection. Return, Enter, Escape and loss of focus all
// lead here.
void TRocKal::CBVyberExit() {
  if (!combo_open_) return;
  // Cleared before the combo is hidden. Hiding takes the focus away, which comes back through
  // eventFilter, and the flag stops a second pass from storing again.
  combo_open_ = false;
  // Read before the index is reset below. Escape has set it to -1 by now, so the test for chosen
  // >= 0 leaves the cell unchanged.
  const int chosen = CBVyber->currentIndex();
  const int col = KalendGrid->Col(), row = KalendGrid->Row();
  CBVyber->hidePopup();
  CBVyber->setCurrentIndex(-1);
  CBVyber->hide();
  if (chosen >= 0) (void)ChooseDayCode(col, row, chosen + 1);
  UpdateMonthSummary(row);
}

bool TRocKal::IsMarked(int col, int row) const { return KalendGrid->IsCellMarked(col, row) != 0; }

// Inverts whole rows, both end rows and the heading column included. Equal arguments flip a single
// row.
void TRocKal::FlipMarks(int from_row, int to_row) {
  for (int row = from_row; row <= to_row; ++row)
    for (int col = 0; col < kCalendarColumns; ++col)
      (void)KalendGrid->SetCellMarked(col, row, IsMarked(col, row) ? 0 : 1);
  KalendGrid->InvalidateGrid();
}

void TRocKal::ToggleRowMarks() { FlipMarks(KalendGrid->Row(), KalendGrid->Row()); }

void TRocKal::InvertMarks() { FlipMarks(0, kCalendarRows - 1); }

// Follows its own flag and not the marks present: the first call marks the whole grid, the next
// clears it, even if single rows were flipped in between.
void TRocKal::MarkAllToggle() {
  all_marked_ = !all_marked_;
  for (int row = 0; row < kCalendarRows; ++row)
    for (int col = 0; col < kCalendarColumns; ++col) (void)KalendGrid->SetCellMarked(col, row, all_marked_ ? 1 : 0);
  KalendGrid->InvalidateGrid();
}

void TRocKal::BitBtn1Click() {
  const auto found = dates_->FindDate(MEDatum->text().toStdString());
  // An empty message means that the date was found; otherwise the cursor stays where it was and
  // the button is disabled.
  if (!found.message.empty()) {
    Warn(found.message);
    BTNast->setEnabled(false);
    // The case is recognised by its wording, so this literal must stay equal to the text FindDate
    // returns for a wrong year.
    if (found.message == "Špatně zadaný rok!!") CBVyber2->setEnabled(false);
    return;
  }
  // Selecting the cell shows its day information.
  KalendGrid->FocusCell(found.col, found.row, true);
}

// A date being typed no longer belongs to the selected cell. Clearing the choice also blocks
// BTNastClick, which refuses index -1, until a cell is shown again.
void TRocKal::MEDatumChange() {
  LbDen->clear();
  LbTyden->clear();
  CBVyber2->setCurrentIndex(-1);
  CBVyber2->setEnabled(false);
}

// Sets the grid's current cell, not the date typed in MEDatum; a typed date has to be found first,
// which moves the cursor to it.
void TRocKal::BTNastClick() {
  if (!editing_ || CBVyber2->currentIndex() < 0) return;
  (void)ChooseDayCode(KalendGrid->Col(), KalendGrid->Row(), CBVyber2->currentIndex() + 1);
  KalendGrid->InvalidateGrid();
}

// Both arguments are references, so the changes made here are what the grid goes on with. A key
// set to 0 is used up.
void TRocKal::GridKeyDown(int& key, Qt::KeyboardModifiers& shift) {
  // Keys reach the grid itself only while no in-cell choice is open.
  if (key == Qt::Key_Escape) {
    if (OnCloseRequest) OnCloseRequest();
    key = 0;
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    (void)ShowDayKindCombo();
    key = 0;
    return;
  }
  if (!(shift & Qt::ShiftModifier)) return;
  if (key == Qt::Key_Insert) key = Qt::Key_Down;
  if (key == Qt::Key_Down || key == Qt::Key_Up) {
    // The flip comes before the move, so it affects the row being left: Shift+Down in row 3 flips
    // row 3, and row 4 is flipped by the next press.
    ToggleRowMarks();
    // The marks are the selection: the move must not stretch a range.
    shift &= ~Qt::ShiftModifier;
  }
}

bool TRocKal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == KalendGrid && event->type() == QEvent::KeyPress) {
    // Shift+Insert moves as Shift+Down does, not as the paste it is elsewhere.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier)) {
      int down = Qt::Key_Down;
      // The key goes in as Key_Down with Shift still held, so GridKeyDown flips the row as for the
      // arrow. Returning true keeps the grid from also seeing the original Insert.
      KalendGrid->KeyDownFromScreen(down, key->modifiers());
      return true;
    }
  }
  // Past this point the event belongs to the open in-cell combo.
  if (watched != CBVyber || !combo_open_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Down:
        CBVyber->showPopup();
        return true;
      case Qt::Key_Escape:
        // With no selection CBVyberExit stores nothing, so Escape can share the path of Return.
        CBVyber->setCurrentIndex(-1);
        [[fallthrough]];
      case Qt::Key_Return:
      case Qt::Key_Enter:
        CBVyberExit();
        // The hidden combo had the focus; handing it to the grid lets the keyboard go on working
        // there.
        KalendGrid->setFocus(Qt::OtherFocusReason);
        return true;
      default:
        break;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    // Opening the list or switching windows does not leave the choice.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* now = QApplication::focusWidget();
    const bool into_popup = popup != nullptr && now != nullptr && (now == popup || popup->isAncestorOf(now));
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !into_popup) CBVyberExit();
  }
  // Loss of focus is passed on even when handled above, as the combo box needs the event for
  // itself.
  return QWidget::eventFilter(watched, event);
}

// ---- window ---------------------------------------------------------------------------

namespace {

constexpr int kYearCalendarHelpContext = 30018;
constexpr int kHelpContents = 50000;

}  // namespace

std::string StatusCaption(params::TParam& param) {
  const base::TParamSpust_obj& start = base::StartParams();
  // The text is declared empty and the call's result is not used, so an item that is left unset
  // adds an empty part to the caption.
  const auto item = [&param](const char* key) {
    std::string text;
    double value = 0;
    (void)param.GetItemByKey(key, text, value);
    return core::TrimSpaces(text);
  };
  std::string drive = start.GetDriveLetterText();
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast. "c:" becomes "C:".
  for (char& ch : drive) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "(Disk: " + drive + " Firma: " + start.GetCompanyNumberText() + ") Kovradesk - " + item("P001") + " - " +
         item("P007") + " - " + item("P006") + " Stav : " + (param.IsStateOut() ? "OUT " : "IN ") + item("VP001");
}

TKalend::TKalend(const std::string& table_id, int number, bool read_only)
    : table_id_(table_id), number_(number), editable_(!read_only) {
  setObjectName("TKalend");
  params::TParam& param = params::CompanyParams();
  setWindowTitle(Q(StatusCaption(param)));
  auto* menu = new QMenuBar(this);
  MUlozitZmeny = menu->addAction("Uložit změny");
  MUlozitZmeny->setObjectName("MUlozitZmeny");
  // Disabled until the frame reports a change through OnModified, which ends in SetSaveEnabled.
  MUlozitZmeny->setEnabled(false);
  QMenu* edit = menu->addMenu("Editace");
  Koprovat1 = edit->addAction("Kopírovat");
  Koprovat1->setObjectName("Koprovat1");
  Koprovat1->setShortcut(QKeySequence("Ctrl+C"));
  Oznacitradek1 = edit->addAction("Označit/Vybrat Řádek     Shift + Šipky (Nahorů, Dolů)");
  Oznacitradek1->setObjectName("Oznacitradek1");
  MOznacitVe1 = edit->addAction("Označit/Odznačit  Vše");
  MOznacitVe1->setObjectName("MOznacitVe1");
  MOznacitVe1->setShortcut(QKeySequence("Ctrl+A"));
  MInvertVyb = edit->addAction("Invertovat Výběr");
  MInvertVyb->setObjectName("MInvertVyb");
  QMenu* settings = menu->addMenu("Nastavení");
  MAutPustEed = settings->addAction("Po spuštění zapnout editaci (automaticky)");
  MAutPustEed->setObjectName("MAutPustEed");
  MAutPustEed->setCheckable(true);
  QMenu* print = menu->addMenu("Tisk");
  TiskVse = print->addAction("Vše");
  TiskVse->setObjectName("TiskVse");
  TiskVse->setShortcut(QKeySequence("Ctrl+P"));
  TiskFormulare = print->addAction("Tisk Formuláře");
  TiskFormulare->setObjectName("iskFormule1");
  MZavrit = menu->addAction("Zavřít");
  MZavrit->setObjectName("MZavrit");
  MZavrit->setShortcut(QKeySequence("Alt+F4"));
  QMenu* help = menu->addMenu("Nápověda");
  Aktuln1 = help->addAction("Aktuální");
  Aktuln1->setObjectName("Aktuln1");
  Obsah1 = help->addAction("Obsah");
  Obsah1->setObjectName("Obsah1");
  MVerze = help->addAction("Verze");
  MVerze->setObjectName("MVerze");

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  // Created before the title is set, since Title() reads the year from the frame. An exception
  // while the calendar is read leaves this constructor and is reported by OpenYearCalendar.
  frame_ = new TRocKal(this);
  // The list screens' standard frames: title and edit switch above, the
  // company and period below.
  TopFrame = new mainwindow::TFrameMain(this);
  TopFrame->SetTitle(Title());
  TopFrame->OnEditToggled = [this](QObject*) { ToggleEditing(); };
  TopFrame->OnEscape = [this](QObject*) { close(); };
  BtUprava = TopFrame->EditCheck;
  BottomFrame = new mainwindow::TFrameMain1(this, nullptr);
  layout->addWidget(TopFrame);
  layout->addWidget(frame_, 1);
  layout->addWidget(BottomFrame);

  frame_->OnCloseRequest = [this] { close(); };
  frame_->OnModified = [this](bool modified) { SetSaveEnabled(modified); };
  connect(MUlozitZmeny, &QAction::triggered, this, [this] { frame_->SaveCalendar(); });
  connect(Koprovat1, &QAction::triggered, this, [this] { CopyMarked(); });
  connect(Oznacitradek1, &QAction::triggered, this, [this] { frame_->ToggleRowMarks(); });
  connect(MOznacitVe1, &QAction::triggered, this, [this] { frame_->MarkAllToggle(); });
  connect(MInvertVyb, &QAction::triggered, this, [this] { frame_->InvertMarks(); });
  connect(TiskVse, &QAction::triggered, this, [this] { TiskVseClick(); });
  connect(MZavrit, &QAction::triggered, this, [this] { close(); });
  connect(TiskFormulare, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  // The lambda is copied into the connections below, so they do not depend on this local variable
  // after the constructor ends.
  const auto help_context = [this](int context) {
    context_.ShowHelp(context);
  };
  connect(Aktuln1, &QAction::triggered, this, [help_context] { help_context(kYearCalendarHelpContext); });
  connect(Obsah1, &QAction::triggered, this, [help_context] { help_context(kHelpContents); });
  connect(MVerze, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  LoadSettings();
  ShowEditing();
}

TKalend::~TKalend() {
  // Done in this body, while the menu action that holds the setting still exists.
  SaveSettings();
  // The frame is freed after this window's own parts: its save of pending
  // changes must not reach back into them.
  frame_->OnModified = nullptr;
  frame_->OnCloseRequest = nullptr;
}

std::string TKalend::Title() const {
  return "Aktualizace ročního kalendáře ( roční kalendář " + std::to_string(frame_->Year()) + " )";
}

bool TKalend::AutoEditing() const { return MAutPustEed->isChecked(); }

void TKalend::SetSaveEnabled(bool enabled) { MUlozitZmeny->setEnabled(enabled); }

// Passes the frame's real state to the switch. ToggleEditing also calls it after a cancelled
// dialog, where the click has changed nothing.
void TKalend::ShowEditing() {
  TopFrame->OznacEdit(frame_->IsEditing());  // red when on, blue when off
  TopFrame->EnableEdit(editable_);
}

// Asks whether to save, drop or stay. A handler registered in the form openers answers in place of
// the dialog when there is one.
int TKalend::Leave() {
  tableview::TExitDialogRequest request;
  request.version = -1;
  request.save_enabled = true;
  request.dont_save_enabled = true;
  request.header = "Formulář";
  const auto* openers = CurrentCodeListFormOpeners();
  return openers && openers->year_calendar_leave ? openers->year_calendar_leave(this, request)
                                                 : tableview::RunExitDialog(this, request);
}

// With nothing pending the switch just flips. With changes pending the user decides: saving flips
// it and writes the file, dropping closes the window for a fresh start, and any other answer
// leaves editing as it was.
void TKalend::ToggleEditing() {
  if (!editable_) return;
  if (!frame_->IsModified()) {
    frame_->SetEditing(!frame_->IsEditing());
    ShowEditing();
    return;
  }
  switch (Leave()) {
    case tableview::kExitSave:
      frame_->SetEditing(!frame_->IsEditing());
      frame_->SaveCalendar();
      reopen_ = false;
      break;
    case tableview::kExitDontSave:
      // The dispatcher opens the form again over the calendar as stored.
      frame_->SetEditing(!frame_->IsEditing());
      // Cleared before close(): closeEvent then accepts without asking again, and the frame's
      // destructor does not write the dropped changes. With the flag still set, closeEvent would
      // refuse because reopen_ is true.
      frame_->SetModified(false);
      reopen_ = true;
      ShowEditing();
      close();
      return;
    default:
      break;
  }
  ShowEditing();
}

namespace {
// Names where a setting belongs: folder, company, user, table and form number. Loading and saving
// both build it here, so they look in the same place.
tableview::TGridSettingsPlace PlaceOf(const std::string& table_id, int number) {
  tableview::TGridSettingsPlace place;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    place.folder = sp->GetGlobalWinDir();
    place.company = sp->GetCompanyNumber();
  }
  place.user_id = core::CurrentUserId();
  place.table_id = table_id;
  place.form_kind = number;
  return place;
}
}  // namespace

void TKalend::LoadSettings() {
  const tableview::TGridSettingsPlace place = PlaceOf(table_id_, number_);
  MAutPustEed->setChecked(tableview::LoadGridSettings(place, "MainTab.ini").AutPustEed);
}

void TKalend::SaveSettings() {
  const tableview::TGridSettingsPlace place = PlaceOf(table_id_, number_);
  const bool value = MAutPustEed->isChecked();
  (void)tableview::UpdateSharedIni(place.folder + "MainTab.ini", [&](core::IniFile& ini) {
    ini.WriteBool(tableview::UserSection(place.company, place.user_id),
                  tableview::KeyPrefix(place.table_id, place.form_kind) + "AutPustEed", value);
  });
}

void TKalend::CopyMarked() {
  QApplication::clipboard()->setText(
      Q(frame_->Dates().CopyText([this](int col, int row) { return frame_->IsMarked(col, row); })));
}

void TKalend::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowEditing();
  if (!first_activation_) return;
  // Cleared before the attempt, so a failure is reported once and not at each later showing of the
  // window.
  first_activation_ = false;
  if (editable_ && AutoEditing() && !frame_->IsEditing()) {
    try {
      // A frame without changes is just switched on here; no dialog appears.
      ToggleEditing();
    } catch (const std::exception&) {
      core::ShowInfoBox("Chyba při automatickém zapnutí editace formuláře.", 'W');
    }
  }
}

void TKalend::closeEvent(QCloseEvent* event) {
  if (!frame_->IsModified()) {
    event->accept();
    return;
  }
  if (reopen_) {
    event->ignore();
    return;
  }
  switch (Leave()) {
    case tableview::kExitDontSave:
      // Keeps the frame's destructor from saving what the user has just dropped.
      frame_->SetModified(false);
      event->accept();
      return;
    case tableview::kExitSave:
      // The frame saves as it goes.
      event->accept();
      return;
    default:
      event->ignore();
  }
}

// ---- print ------------------------------------------------------------------------------

namespace {

// Turns codes 0, 1 and 2 into the single bits 1, 2 and 4; any other code gives no flag. PrintJob
// passes 0 for the month column, giving 1, and 2 for the rest, giving 4.
printtemplates::TAlignSet YearCalendarAlignmentFlag(int alignment_code) {
  switch (alignment_code) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<printtemplates::TExtKovraSes> TKalend::PrintJob() {
  TRocKal& f = *frame_;
  const QFont font = f.KalendGrid->font();
  const std::string font_name = font.family().toStdString();
  // Qt returns -1 as the point size of a font set in pixels; 8 stands in for it.
  const int font_size = font.pointSize() > 0 ? font.pointSize() : 8;
  // Every cell where the grid shows it, from its column widths and row heights.
  std::vector<int> lefts(kCalendarColumns + 1, 0), tops(kCalendarRows + 1, 0);
  // Running sums of the widths, with one entry more than there are columns so that the last cell
  // has a right edge too. Widths 110, 26, 26 give the edges 0, 110, 136, 162, and column 1 is 136
  // - 110 = 26 wide.
  for (int c = 0; c < kCalendarColumns; ++c) lefts[c + 1] = lefts[c] + f.KalendGrid->ColWidths(c);
  for (int r = 0; r < kCalendarRows; ++r) tops[r + 1] = tops[r] + f.KalendGrid->RowHeights(r);
  const std::string company = f.CompanyName();
  const std::string title = Title();
  std::vector<int> codes(kCalendarRows * kCalendarColumns);
  std::vector<std::string> texts(codes.size());
  for (int r = 0; r < kCalendarRows; ++r)
    for (int c = 0; c < kCalendarColumns; ++c) {
      // Cells are stored row after row, at r * kCalendarColumns + c; the builder uses the same
      // formula to read them.
      codes[static_cast<std::size_t>(r * kCalendarColumns + c)] = f.DayCode(c, r);
      texts[static_cast<std::size_t>(r * kCalendarColumns + c)] = f.KalendGrid->GetCells(c, r);
    }
  // Captures by value: the builder works on copies of the texts, codes and edges and does not
  // touch the grid or the window, whenever it is run.
  auto builder = [=](std::ostream& out) {
    printtemplates::TptsSestava t("Tisk tabulky");
    // The year's grid of 31 days (and the heading's date at its right end)
    // is wider than a portrait sheet's printable width: on one the last
    // days of every month would be lost past the paper's edge.
    t.SetPageFormat(1, 1169, 826, 50, 70, 50, 70, 1, 0);
    t.SetFont(font_name, font_size, 0, 0);
    t.PlaceElementAt(0, 10, 5, 600, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", 0, company, 1, 0));
    t.PlaceElementAt(0, 610, 5, 100, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(
                         0, 0, 0, 0, "", 0, " Datum: " + core::DateToDotText(core::TodayDate()), 2, 0));
    t.PlaceElementAt(0, 0, 40, 700, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", 14, title, 4, 5));
    for (int r = 0; r < kCalendarRows; ++r) {
      for (int c = 0; c < kCalendarColumns; ++c) {
        const auto at = static_cast<std::size_t>(r * kCalendarColumns + c);
        const int code = codes[at];
        // Headings, holidays and free days share style 1; ordinary working days get 0.
        const int style = r == 0 || c == 0 || code == kDayHoliday || code == kDayFree ? 1 : 0;
        std::string text = core::TrimSpaces(texts[at]);
        if (text.empty()) text = " ";
        const int alignment = c == 0 ? 0 : 2;
        t.PlaceElementAt(1, lefts[c], tops[r] + 50, lefts[c + 1] - lefts[c], tops[r + 1] - tops[r],
                         printtemplates::TptsText_GrafText::CreateAlignedStyled(
                             0, 0, 0, 0, "", 0, text, YearCalendarAlignmentFlag(alignment), style));
        // A holiday also gets a frame of the cell's size, placed 2 units higher than its text (48
        // against 50).
        if (code == kDayHoliday)
          t.PlaceElementAt(1, lefts[c], tops[r] + 48, lefts[c + 1] - lefts[c], tops[r + 1] - tops[r],
                           printtemplates::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
      }
    }
    t.SaveToStream(out);
  };
  auto job = printtemplates::TExtKovraSes::CreateForRows(builder);
  job->SetRecordCount(1);
  // The layout is built before the job is handed over, so the caller has only to execute it.
  job->BuildLayout();
  return job;
}

// Runs from a Qt signal, and exceptions must not pass through Qt's event loop, so a failed print
// ends as a message.
void TKalend::TiskVseClick() {
  try {
    auto job = PrintJob();
    (void)job->Execute(false);
  } catch (const std::exception& e) {
    Warn(e.what());
  }
}

// ---- opener --------------------------------------------------------------------------------

namespace {
// Returns the slot by reference, so callers can replace or free the window through it. The local
// struct gives LayerState a type that no other function can name.
std::unique_ptr<TKalend>& FormSlot() {
  struct TSlot {
    std::unique_ptr<TKalend> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
}  // namespace

void OpenYearCalendar(const std::string& table_id, bool read_only, int number) {
  try {
    (void)params::CompanyParams();
    // The new window is complete before the assignment frees one still in the slot. If its
    // constructor throws, the handler empties the slot, so no older window stays behind.
    FormSlot() = std::make_unique<TKalend>(table_id, number, read_only);
  } catch (const std::exception& e) {
    FormSlot().reset();
    core::ShowInfoBox(std::string(e.what()) + "\rChyba při načítání dat do formuláře: " +
                          "Aktualizace ročního kalendáře\r- formulář nebude spuštěn",
                      'W');
    return;
  }
  // The window remains in the slot after exec returns, so that CloseYearCalendar can still read
  // its answer.
  FormSlot()->exec();
}

bool CloseYearCalendar() {
  std::unique_ptr<TKalend>& form = FormSlot();
  if (!form) return false;
  // Read before reset(), which destroys the window and with it the flag. The reset also runs the
  // frame's destructor, where pending changes are saved.
  const bool reopen = form->Reopen();
  form.reset();
  return reopen;
}

// Null when no window is open. The slot keeps ownership, and the pointer is no longer valid after
// CloseYearCalendar.
TKalend* YearCalendarWindow() { return FormSlot().get(); }

}  // namespace pel::codelists
