#pragma once
// The yearly work calendar window (form 48, "W49T"): the calendar frame
// `TRocKal` (the months against the days, each date a working day, a public
// holiday on a weekday or a free day, with the counts, a date search and a
// side panel that sets the current day) inside `TKalend`, which adds the
// editing switch with its leave dialog, the per-user automatic editing,
// the copy of marked cells and the print of the whole calendar through its
// print template.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "codelists/engine/YearCalendarGrid.h"
#include "codelists/forms/CodeListFormOpeners.h"
#include "base/app/AppContext.h"
#include "tableview/engine/GridEditCycle.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;
class QAbstractButton;

namespace pel::records {
class TRocKalData_obj;
}
namespace pel::reportengine {
class TSestVystup;
}
namespace pel::printtemplates {
class TExtKovraSes;
}
namespace pel::mainwindow {
class TFrameMain;
class TFrameMain1;
}
namespace pel::params {
class TParam;
}
namespace ui {
class TKovraGrid;
}

namespace pel::codelists {

class TRocKal : public QWidget {
 public:
  // Reads the calendar of the processing year (made and stored when
  // missing); the file layer's exceptions pass on.
  explicit TRocKal(QWidget* owner);
  // Pending changes are saved first.
  ~TRocKal() override;

  // The cells' texts, the codes the stored kinds give, the dates.
  [[nodiscard]] const TYearCalendarGrid& Dates() const { return *dates_; }
  // The day code the grid holds for a cell.
  [[nodiscard]] int DayCode(int col, int row) const;
  [[nodiscard]] bool IsModified() const { return modified_; }
  [[nodiscard]] bool IsEditing() const { return editing_; }
  [[nodiscard]] int Year() const { return year_; }
  [[nodiscard]] const std::string& CompanyName() const { return company_; }

  void SaveCalendar();
  void SetModified(bool modified);
  void SetEditing(bool editing);
  [[nodiscard]] int WorkingDaysInMonth(int month) const;
  [[nodiscard]] int HolidaysInMonth(int month) const;
  void UpdateMonthSummary(int month);
  void ShowDayInfo(int col, int row);
  void ShowCurrentDayInfo();
  // Sets a day code as the in-cell choice does; false for a cell that is
  // no date or while editing is off.
  bool ChooseDayCode(int col, int row, int code);
  // The in-cell choice over the current cell (double-click, Enter); false
  // when the cell is no date or editing is off.
  bool ShowDayKindCombo();

  // Marks of cells.
  [[nodiscard]] bool IsMarked(int col, int row) const;
  void ToggleRowMarks();
  void InvertMarks();
  void MarkAllToggle();

  void BitBtn1Click();
  void MEDatumChange();
  void BTNastClick();

  std::function<void()> OnCloseRequest;
  std::function<void(bool)> OnModified;

  ui::TKovraGrid* KalendGrid = nullptr;
  QComboBox* CBVyber = nullptr;  // the in-cell choice
  QGroupBox* GBRok = nullptr;
  QLabel* LbPocPracDenRok = nullptr;
  QLabel* LbPrumpocRok = nullptr;
  QLabel* LbPracDenMes = nullptr;
  QLabel* LbDen = nullptr;
  QLabel* LbTyden = nullptr;
  QLineEdit* MEDatum = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* CBVyber2 = nullptr;
  QPushButton* BTNast = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CBVyberExit();
  void GridKeyDown(int& key, Qt::KeyboardModifiers& shift);
  void FlipMarks(int from_row, int to_row);
  [[nodiscard]] TDayCodeOf CodeOf() const;

  std::unique_ptr<records::TRocKalData_obj> calendar_;
  std::unique_ptr<TYearCalendarGrid> dates_;
  int year_ = 0;
  int year_working_days_ = 0;
  bool combo_open_ = false;
  std::string company_;
  bool modified_ = false;
  bool editing_ = false;
  bool all_marked_ = false;
};

class TKalend : public QDialog {
 public:
  TKalend(const std::string& table_id, int number, bool read_only);
  ~TKalend() override;

  [[nodiscard]] TRocKal& Frame() { return *frame_; }
  [[nodiscard]] bool Reopen() const { return reopen_; }
  [[nodiscard]] bool AutoEditing() const;
  [[nodiscard]] std::string Title() const;

  void ToggleEditing();
  void SetSaveEnabled(bool enabled);
  void LoadSettings();
  void SaveSettings();
  void CopyMarked();
  // The print job of the whole calendar, laid out; the caller executes it.
  [[nodiscard]] std::unique_ptr<printtemplates::TExtKovraSes> PrintJob();
  void TiskVseClick();


  mainwindow::TFrameMain* TopFrame = nullptr;
  mainwindow::TFrameMain1* BottomFrame = nullptr;
  QAbstractButton* BtUprava = nullptr;  // the top frame's "Úprava" switch
  QAction* MUlozitZmeny = nullptr;
  QAction* Koprovat1 = nullptr;
  QAction* Oznacitradek1 = nullptr;
  QAction* MOznacitVe1 = nullptr;
  QAction* MInvertVyb = nullptr;
  QAction* MAutPustEed = nullptr;
  QAction* TiskVse = nullptr;
  QAction* TiskFormulare = nullptr;
  QAction* MZavrit = nullptr;
  QAction *Aktuln1 = nullptr, *Obsah1 = nullptr, *MVerze = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  [[nodiscard]] int Leave();
  void ShowEditing();

  TRocKal* frame_ = nullptr;
  std::string table_id_;
  int number_ = 0;
  bool editable_ = true;
  bool reopen_ = false;
  bool first_activation_ = true;
};

// The window's caption: the disk, the company folder, the company and its
// plant, and the period with its state.
[[nodiscard]] std::string StatusCaption(params::TParam& param);

// The form of the dispatcher: shown modally; the closer frees it and
// answers whether it is to be opened again.
void OpenYearCalendar(const std::string& table_id, bool read_only, int number);
bool CloseYearCalendar();
// The calendar open now, for the callers that drive it.
[[nodiscard]] TKalend* YearCalendarWindow();

}  // namespace pel::codelists
