#pragma once
// The frames the grid edit form docks above its grid: the top frames (the
// screen's title with the edit switch; the company and period), the
// selection frames with the buttons that act on the current row, the print
// frames with the processing buttons, and the header strip over the grid
// columns. A frame holds no data logic: its buttons call the callbacks the
// form installed, and an unset callback makes its button do nothing.

#include <QFrame>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace pel::mainwindow {

// ---- settings objects carried by the screen's frame parameters ---------------------

class TFMainNastav : public core::TFrameSettings {
 public:
  explicit TFMainNastav(bool option) : Option(option) {}
  bool Option;
};

class TFMain1Nastav : public core::TFrameSettings {
 public:
  explicit TFMain1Nastav(std::string name_tag) : NameTag(std::move(name_tag)) {}
  std::string NameTag;
};

class TFrameHStr1;
class TFHStrNastav : public core::TFrameSettings {
 public:
  TFHStrNastav(std::vector<std::string> widths, std::vector<std::string> captions)
      : Widths(std::move(widths)), Captions(std::move(captions)) {}
  std::vector<std::string> Widths;    // integers as texts
  std::vector<std::string> Captions;
  TFrameHStr1* Frame = nullptr;       // the strip made from these settings
};

// ---- top frames -----------------------------------------------------------------------

class TFrameMain : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameMain(QWidget* owner = nullptr);

  QLabel *LabelHorni, *LabelDolni, *LbBanner, *LbBannerText, *LUcetniW;
  QFrame* SpBanner;
  QToolButton *SPPrev, *SPNext;
  QFrame* Panel2;
  QCheckBox* EditCheck;
  QGroupBox* GBucetniPanel;

  std::function<void(QObject* sender)> OnEditToggled, OnEscape, OnNext, OnPrev;

  [[nodiscard]] bool EditMode() const { return edit_mode_; }
  void CheckEdit();
  void OznacEdit(bool on);
  void EnableEdit(bool enabled);
  void SetTitle(const std::string& text);
  void ShowRecordNavigation(bool visible);
  void ShowBanner(bool visible);
  void SPNextClick();
  void SPPrevClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintEditState();
  bool edit_mode_ = false;
  bool navigating_ = false;
};

class TFrameMain1 : public QFrame {
  Q_OBJECT
 public:
  TFrameMain1(QWidget* owner, const TFMain1Nastav* settings);
  ~TFrameMain1() override;

  QLabel *LNazevZ, *Label3, *LJmenovka, *Label1, *LObdobi;
  // So that the form treats both top frames alike.
  void CheckEdit() {}
  void OznacEdit(bool) {}
  void EnableEdit(bool) {}

 private:
  bool own_params_ = false;
};

// ---- selection frames -----------------------------------------------------------------

class TFrameVyberBase : public QFrame {
  Q_OBJECT
 public:
  using QFrame::QFrame;
  // The button's tag (the frame itself for TFrameVyber: tag 0).
  std::function<void(int tag)> OnButton;
  // TFrameVyber4's import button.
  std::function<void(int tag)> OnSecondButton;
  QTableWidget* RadekGrid = nullptr;

 protected:
  QPushButton* AddButton(const char* name, const char* caption, int tag, const char* hint = nullptr,
                         bool second = false);
  void AddRowGrid();
};

class TFrameVyber : public TFrameVyberBase {
  Q_OBJECT
 public:
  explicit TFrameVyber(QWidget* owner = nullptr);
  QLineEdit* EditVyber;
  void NastavText(const std::string& text);
};

// Variants 2 to 7 of the selection frame, built from their own table.
class TFrameVyberN : public TFrameVyberBase {
  Q_OBJECT
 public:
  TFrameVyberN(int variant, QWidget* owner = nullptr);
  // Frames 4 and 6: enables both print buttons.
  void DisEnButtons(bool enabled);
  // Frames 2, 3, 5 and 7: the header grid shows items 1.. of the row (item 0,
  // the grid's mark column, is left out), one column each.
  void VykresliGrid(const std::vector<std::string>& items);
};

// ---- print frames -----------------------------------------------------------------------

class TFrameTisk : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameTisk(QWidget* owner = nullptr);
  QLabel *LbNadpis, *lb_1;
  QPushButton *BTiskVybr, *BTiskVse, *btZatrhle, *BZrusitTisk;
  QCheckBox *ChbTiskLabel, *ChbBarevneTiskLabel, *ChBTiskRok;
  std::function<void()> OnCancel, OnSelected, OnChecked, OnAll;
  void SetNadpis(const std::string& text);
  void ZobrazitZpracovatVse(bool enabled);
};

class TFrameTisk10 : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameTisk10(QWidget* owner = nullptr);
  QLabel* LbNadpis;
  QCheckBox *ChbBarevneTiskLabel, *ChBTiskRok;
  void SetNadpis(const std::string& text);
};

class TFrameSave : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameSave(QWidget* owner = nullptr);
  QPushButton* BtObnova;
  std::function<void()> OnObnova;
};

// ---- header strip -------------------------------------------------------------------------

class TFrameHStr1 : public QFrame {
  Q_OBJECT
 public:
  TFrameHStr1(QWidget* owner, TFHStrNastav* settings);
  QFrame *PRadek, *Panel1, *Panel2;
  std::vector<QToolButton*> Labels;  // one per non-empty caption
  void HighlightLabel(int index);
  void SetLabelBounds(int index, int width, int left);
  void SetLabelClickHandler(int index, std::function<void()> handler);
  // Keeps the strip over the horizontally scrolled grid's columns.
  void ScrollTo(int left);
};

// Registers every frame of this unit with the grid form's frame factory.
void RegisterListFrames();
void UnregisterListFrames();

}  // namespace pel::mainwindow
