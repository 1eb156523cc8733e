#pragma once
// The property bar of the report designer: under the tool bar it shows the
// bar of the current element's kind (text, RTF, picture, line, frame, bar
// code, drawing area) and changes the element, or every marked element of
// the same family, at once. The designer window creates it over its design
// model, gives it its host (current and marked elements, repainting) and
// calls ShowElementProperties whenever the current element changes; every
// change is recorded in the model's history and announced by
// propertyChanged.

#include <cstdint>

#include <QWidget>

#include "reportdesigner/properties/ElementEditing.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace pel::reportdesigner::properties {

// The line styles and fill styles of the boxes, by value.
[[nodiscard]] const QStringList& LineStyleNames();
[[nodiscard]] const QStringList& FillStyleNames();

class TElementPropertyBars : public QWidget {
  Q_OBJECT
 public:
  enum TBar : int { kNoBar, kRtfBar, kPictureBar, kTextBar, kLineBar, kFrameBar, kBarCodeBar, kDrawingAreaBar };

  explicit TElementPropertyBars(design::TDesignModel& model, QWidget* parent = nullptr);

  // What the window lends (its model is the bars' own).
  void SetHost(const TElementEditHost& host);
  [[nodiscard]] const TElementEditHost& Host() const { return host_; }

  // The current element changed (none: null). The bars keep the element
  // they show: call again whenever the paper is rebuilt (undo, redo) or the
  // element is deleted.
  void ShowElementProperties(reportengine::TSiReportElement* e);
  [[nodiscard]] TBar ShownBar() const { return shown_; }
  [[nodiscard]] static TBar BarOf(const reportengine::TSiReportElement& e);

  // ---- the bars and their controls ----
  QWidget *BarRtf = nullptr, *BarObrazek = nullptr, *BarText = nullptr, *BarCara = nullptr, *BarRamecek = nullptr,
          *BarCarKod = nullptr, *BarPlocha = nullptr;
  // RTF bar
  QCheckBox *CBRtfBlok = nullptr, *CBRtfPromVyska = nullptr;
  QToolButton* SBRtfRam[4] = {};
  // picture bar
  QComboBox* CBSoubor = nullptr;
  QCheckBox *CBPodleOkna = nullptr, *CBPomer = nullptr, *CBPovolitZmenu = nullptr;
  // text bar
  QPushButton* BtnPismo = nullptr;
  QComboBox* CBZarovnani = nullptr;
  QLineEdit* EditTextu = nullptr;
  QToolButton* SBTextRam[4] = {};
  // line bar
  QComboBox *CBCaraBarva = nullptr, *CBCaraStyl = nullptr;
  QSpinBox* SECaraSirka = nullptr;
  QToolButton* SBCara[7] = {};
  // frame bar
  QComboBox *CBVyplnBarva = nullptr, *CBVyplnStyl = nullptr, *CBRamBarva = nullptr;
  QSpinBox* SERamSirka = nullptr;
  // bar-code bar
  QComboBox *CBTypKodu = nullptr, *CBVelikost = nullptr;
  QCheckBox *CBKontrolniSoucet = nullptr, *CBText = nullptr, *CBZnaky = nullptr;
  QLineEdit* EditKod = nullptr;
  // drawing-area bar
  QLineEdit* EditIndex = nullptr;
  QSpinBox* SEZoom = nullptr;

 signals:
  // A change of the bars was recorded under this step code.
  void propertyChanged(int code);

 private:
  void BuildRtfBar();
  void BuildPictureBar();
  void BuildTextBar();
  void BuildLineBar();
  void BuildFrameBar();
  void BuildBarCodeBar();
  void BuildDrawingAreaBar();
  void Fill(reportengine::TSiReportElement& e);
  // The current element, or every marked one the predicate takes when the
  // current one is marked.
  template <typename Pred>
  std::vector<reportengine::TSiReportElement*> Targets(Pred pred) const;
  [[nodiscard]] bool CurrentMarked() const;
  // Repaints the elements and records the step.
  void Changed(const std::vector<reportengine::TSiReportElement*>& elements, int code);

  design::TDesignModel& model_;
  TElementEditHost host_;
  reportengine::TSiReportElement* element_ = nullptr;
  TBar shown_ = kNoBar;
  bool filling_ = false;
  // The fill colour behind "jiná barva...".
  std::uint32_t other_fill_colour_ = 0;
};

}  // namespace pel::reportdesigner::properties
