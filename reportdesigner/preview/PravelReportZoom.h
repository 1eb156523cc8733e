#pragma once
// The question before printing a page larger than the printer's sheet:
// cut it at the sheet's edge, shrink it to one sheet or tile it over
// several, optionally on the turned sheet; a small picture shows the page,
// its printable area and the sheets over it.

#include <QDialog>

#include "reportengine/output/PrintPlan.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pel::reportdesigner {

class TFormPravelReportZoom : public QDialog {
  Q_OBJECT
 public:
  // The sheet of the printer in hundredths of an inch and its orientation.
  TFormPravelReportZoom(int sheet_width, int sheet_height, bool landscape, QWidget* parent = nullptr);

  void SetReportPage(int width, int height, int left, int top, int right, int bottom);
  [[nodiscard]] const reportengine::TOversizedPagePlan& Plan() const { return plan_; }

  QLabel *LabelReport, *LabelSheet, *LabelZoom;
  QWidget* PaintBox;
  QRadioButton *RadioButtonCut, *RadioButtonZoom, *RadioButtonMulti;
  QCheckBox* CheckBox1;
  QPushButton *BtnTisknout, *BtnStorno;

 private:
  void Choose(reportengine::TOversizedPagePlan::Option option);
  void UpdateLabels();
  void PaintBoxPaint();
  bool eventFilter(QObject* watched, QEvent* e) override;

  reportengine::TOversizedPagePlan plan_;
};

}  // namespace pel::reportdesigner
