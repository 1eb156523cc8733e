#pragma once
// The plain lower frames of the list screens that need no employee
// buttons: the status bar with the row position, the form's status text
// and a red note (TFrameDolniS), and the strip of up to four labelled
// totals (TFrameDolni2S) configured by TFDolniNastav2.

#include <QFrame>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTextEdit;

namespace pel::mainwindow {

class TFDolniNastav2 : public core::TFrameSettings {
 public:
  // The short form: captions and values 1-2, their flags, total columns 2 and 1.
  TFDolniNastav2(std::string caption1, std::string caption2, std::string value1, std::string value2,
                 bool label1_enabled, bool label2_enabled, bool edit1_enabled, bool edit2_enabled,
                 bool label1_visible, bool label2_visible, bool edit1_visible, bool edit2_visible, int total_column2,
                 int total_column1);
  // The long form: everything in field order.
  static std::unique_ptr<TFDolniNastav2> CreateFull(std::array<std::string, 4> captions,
                                                    std::array<std::string, 4> values,
                                                    std::array<bool, 16> flags, int total_column2,
                                                    int total_column1, int total_column3, int fourth);
  void SetHandler(std::function<void(QObject* sender)> handler) { FilterHandler = std::move(handler); }

  std::array<std::string, 4> Captions;
  std::array<std::string, 4> Values;
  // Label enabled 1-4, edit enabled 1-4, label visible 1-4, edit visible 1-4.
  std::array<bool, 16> Flags{};
  int TotalColumn2 = -1, TotalColumn1 = -1, TotalColumn3 = -1, Fourth = -1;
  // The custom total of edit 1 (a column's total), or none.
  std::function<double(int column)> CustomTotal;
  // The screen's own total of a column, asked for every total in place of
  // adding up the grid's column (a screen whose grid holds rows that must
  // not count), or none.
  std::function<double(int column)> ColumnTotal;
  std::function<void(QObject* sender)> FilterHandler;

 private:
  TFDolniNastav2() = default;
};


class TFrameDolniS : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameDolniS(QWidget* owner = nullptr);
  QStatusBar* statbar;
  QLabel *PanelPosition, *PanelMessage, *PanelNote;
  QCheckBox* ChbZobrZaskrtnute;
  // (Sender, 3) only the checked rows, (Sender, 2) all rows.
  std::function<void(QObject* sender, int row_mode)> OnCheckedOnly;
  void AktPozRadek(int row, int count);
  void SetStatusMessage(const std::string& text);
  void SetStatusNote(const std::string& text);
  void ShowCheckedOnlySwitch(bool show);
};

// The status frame with the filter of agreements (bottom kind 23).
class TFrameDolni10S : public TFrameDolniS {
  Q_OBJECT
 public:
  explicit TFrameDolni10S(QWidget* owner = nullptr);
  QCheckBox* ChBFiltrujDPP;
  void SetFilterHandler(std::function<void(QObject* sender)> handler) { filter_ = std::move(handler); }

 private:
  std::function<void(QObject* sender)> filter_;
};

// The note box of bottom kind 6: caption 1 of the settings as the note.
class TFrameDolni4S : public QFrame {
  Q_OBJECT
 public:
  TFrameDolni4S(QWidget* owner, TFDolniNastav2* settings);
  QTextEdit* MPozn;
  QPushButton* BtnAkce;
  QCheckBox* ChbFiltr;
  QStatusBar* statbar;
  QLabel *PanelPosition, *PanelMessage, *PanelNote;
  std::function<void(QObject* sender)> OnAction, OnFilter;
  void AktPozRadek(int row, int count);
  void SetStatusMessage(const std::string& text);
  void SetStatusNote(const std::string& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitScrollBar();
};

// The template of the header-and-totals grid of bottom kind 7: its column
// widths and header texts, and its row count (no columns and no rows: no
// grid).
class TFDolniNastGrid : public core::TFrameSettings {
 public:
  TFDolniNastGrid(std::vector<int> widths, std::vector<std::string> header, int rows)
      : Widths(std::move(widths)), Header(std::move(header)), Rows(rows) {}
  std::vector<int> Widths;
  std::vector<std::string> Header;
  int Rows = 0;
};

class TFrameDolni5S : public QFrame {
  Q_OBJECT
 public:
  TFrameDolni5S(QWidget* owner, const TFDolniNastGrid* settings);
  QLineEdit *MEdit1, *MEdit2;
  QTableWidget* grTab;
  QStatusBar* StatBar;
  [[nodiscard]] bool HeaderFilled() const { return header_filled_; }
  // The totals row (row 1) of the grid.
  void SetSumCell(int column, const std::string& text);
  void SetStatusMessage(const std::string& text);

 private:
  bool header_filled_ = false;
};

class TFrameDolni2S : public QFrame {
  Q_OBJECT
 public:
  TFrameDolni2S(QWidget* owner, TFDolniNastav2* settings);
  std::array<QLabel*, 4> Labels{};
  std::array<QLineEdit*, 4> Edits{};  // MEdit1 .. MEdit4
  QCheckBox* ChbFiltrujZrusene;
  QLineEdit* EdCiselnarada;
  QStatusBar* statbar;
  QLabel *PanelPosition, *PanelMessage, *PanelNote;
  // The grid form's "data edited" (told once until NulujEdit).
  std::function<void()> OnChange;

  void AktPozRadek(int row, int count);
  void SetStatusMessage(const std::string& text);
  void SetStatusNote(const std::string& text);
  void EnableAll(bool editable);
  void NulujEdit() { edited_ = false; }
  [[nodiscard]] bool Edited() const { return edited_; }
  // Writes the column sums of the grid's data rows into the total edits,
  // or the settings' ColumnTotal of each column when they have one.
  void FillTotals(const std::function<double(int column)>& grid_sum);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed(QLineEdit* edit);
  TFDolniNastav2* settings_;
  bool edited_ = false;
};

// Registers "TFrameDolniS", "TFrameDolni2S", "TFrameDolni4S" and
// "TFrameDolni10S" with the grid form's frame factory.
void RegisterLowerFrames();
void UnregisterLowerFrames();

}  // namespace pel::mainwindow
