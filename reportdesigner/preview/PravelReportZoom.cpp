/*
 * Asks how a report page larger than the printer's sheet is to be printed and draws the answer in
 * a small picture. The plan is the one shared state: the constructor gives it the sheet,
 * SetReportPage the page with its margins, and the buttons change it through the plan's own
 * methods. After each change the labels are rewritten and a repaint is requested, so text and
 * picture come from the same numbers. Call SetReportPage before showing the dialog, because the
 * constructor leaves the two size labels empty and does not fit the plan.
 */
#include "reportdesigner/preview/PravelReportZoom.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace pel::reportdesigner {

namespace {
// With the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }
}  // namespace

TFormPravelReportZoom::TFormPravelReportZoom(int sheet_width, int sheet_height, bool landscape, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormPravelReportZoom"));
  setWindowTitle(QString::fromUtf8("Pravel - možnosti tisku"));
  plan_.sheet_width = sheet_width;
  plan_.sheet_height = sheet_height;
  plan_.landscape = landscape;
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* sizes = new QGridLayout;
  sizes->addWidget(new QLabel(QString::fromUtf8("Formát tiskové sestavy:"), this), 0, 0);
  LabelReport = new QLabel(this);
  LabelReport->setObjectName(QStringLiteral("LabelReport"));
  sizes->addWidget(LabelReport, 0, 1);
  sizes->addWidget(new QLabel(QString::fromUtf8("Formát média v tiskárně:"), this), 1, 0);
  LabelSheet = new QLabel(this);
  LabelSheet->setObjectName(QStringLiteral("LabelSheet"));
  sizes->addWidget(LabelSheet, 1, 1);
  left->addLayout(sizes);
  PaintBox = new QWidget(this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(200, 200);
  // PaintBox is a plain QWidget, so its picture is drawn from eventFilter; without this filter
  // PaintBoxPaint would never be called.
  PaintBox->installEventFilter(this);
  left->addWidget(PaintBox);
  root->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* group = new QGroupBox(QString::fromUtf8("Možnosti tisku:"), this);
  auto* options = new QVBoxLayout(group);
  RadioButtonCut = new QRadioButton(QString::fromUtf8("Oříznout tiskovou sestavu"), group);
  RadioButtonCut->setObjectName(QStringLiteral("RadioButtonCut"));
  RadioButtonZoom = new QRadioButton(QString::fromUtf8("Zmenšit měřítko tisku"), group);
  RadioButtonZoom->setObjectName(QStringLiteral("RadioButtonZoom"));
  LabelZoom = new QLabel(QStringLiteral("100 %"), group);
  LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
  RadioButtonMulti = new QRadioButton(QString::fromUtf8("Tisknout na více listů"), group);
  RadioButtonMulti->setObjectName(QStringLiteral("RadioButtonMulti"));
  options->addWidget(RadioButtonCut);
  options->addWidget(RadioButtonZoom);
  options->addWidget(LabelZoom);
  options->addWidget(RadioButtonMulti);
  // This marks the button only. setChecked does not emit clicked, so Choose is not run and the
  // plan is left as it is.
  RadioButtonCut->setChecked(true);
  right->addWidget(group);
  CheckBox1 = new QCheckBox(QString::fromUtf8("Otočit médium v tiskárně"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  right->addWidget(CheckBox1);
  BtnTisknout = new QPushButton(QStringLiteral("Tisknout"), this);
  BtnTisknout->setObjectName(QStringLiteral("BtnTisknout"));
  BtnStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtnStorno->setObjectName(QStringLiteral("BtnStorno"));
  right->addWidget(BtnTisknout);
  right->addWidget(BtnStorno);
  root->addLayout(right);

  using Option = reportengine::TOversizedPagePlan::Option;
  // The clicked signal answers the user alone: neither setChecked nor the button that loses its
  // mark calls Choose.
  connect(RadioButtonCut, &QRadioButton::clicked, this, [this] { Choose(Option::Cut); });
  connect(RadioButtonZoom, &QRadioButton::clicked, this, [this] { Choose(Option::Shrink); });
  connect(RadioButtonMulti, &QRadioButton::clicked, this, [this] { Choose(Option::Tiles); });
  // Checking and unchecking both call Turn and the box's state is not passed on, so the plan
  // itself keeps track of which way the sheet lies.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    plan_.Turn();
    UpdateLabels();
  });
  // Choices go into the plan at once, so it stays changed after Storno too; the caller has to look
  // at the dialog's result before using Plan().
  connect(BtnTisknout, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnStorno, &QPushButton::clicked, this, &QDialog::reject);
}

// The page measures must be in the same unit as the sheet, because PaintBoxPaint compares them
// directly. Fit comes after all six values are stored, and the labels after Fit, since they show
// the zoom held in the plan.
void TFormPravelReportZoom::SetReportPage(int width, int height, int left, int top, int right, int bottom) {
  plan_.report_width = width;
  plan_.report_height = height;
  plan_.left = left;
  plan_.top = top;
  plan_.right = right;
  plan_.bottom = bottom;
  plan_.Fit();
  UpdateLabels();
}

void TFormPravelReportZoom::Choose(reportengine::TOversizedPagePlan::Option option) {
  plan_.Apply(option);
  UpdateLabels();
}

// update() only schedules the painting, so several calls in a row end in one repaint, made from
// the plan as it stands by then. With a zoom of 71 the label reads "71 %".
void TFormPravelReportZoom::UpdateLabels() {
  LabelReport->setText(QStringLiteral("%1 x %2").arg(plan_.report_width).arg(plan_.report_height));
  LabelSheet->setText(QStringLiteral("%1 x %2").arg(plan_.sheet_width).arg(plan_.sheet_height));
  LabelZoom->setText(QStringLiteral("%1 %").arg(plan_.zoom));
  PaintBox->update();
}

// The filter runs while the paint event is being delivered, which is when Qt lets a painter open
// on a widget. Returning true keeps the box from handling the event again.
bool TFormPravelReportZoom::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PaintBox && e->type() == QEvent::Paint) {
    PaintBoxPaint();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormPravelReportZoom::PaintBoxPaint() {
  const auto& p = plan_;
  const int cw = PaintBox->width(), ch = PaintBox->height();
  // Neighbouring sheets overlap by their margins, so each further column adds less than a full
  // sheet. Where Scaled leaves the numbers as they are, two columns of 800 with margins of 50 and
  // 50 take 700 + 800 = 1500; a page wider than that would decide instead.
  const double W = std::max((p.sheet_width - p.Scaled(p.left + p.right)) * (p.columns - 1) + p.sheet_width,
                            p.Scaled(p.report_width));
  const double H = std::max((p.sheet_height - p.Scaled(p.top + p.bottom)) * (p.rows - 1) + p.sheet_height,
                            p.Scaled(p.report_height));
  // Both values are divisors below, so a plan without sizes draws nothing.
  if (W <= 0 || H <= 0) return;
  double s = 0;
  int x0 = 0, y0 = 0;
  // The longer side fills the box less three pixels for the shadow, and the other is centred. For
  // W 1500 and H 1000 in 200 pixels, s is 197 / 1500, the height about 131 and y0 33. Comparing H
  // with W is enough only because the box is square.
  if (H < W) {
    s = (cw - 3) / W;
    y0 = Nearest((ch - H * s - 3) / 2);
  } else {
    s = (ch - 3) / H;
    x0 = Nearest((cw - W * s - 3) / 2);
  }
  QPainter g(PaintBox);
  const int rw = p.Scaled(p.report_width), rh = p.Scaled(p.report_height);
  // Later shapes cover earlier ones: the shadow, moved by three pixels, then the page, its
  // printable area and last the sheets.
  g.setPen(Qt::gray);
  g.setBrush(Qt::gray);
  g.drawRect(QRect(QPoint(x0 + 3, y0 + 3), QPoint(Nearest(rw * s + x0 + 3), Nearest(rh * s + y0 + 3))));
  g.setPen(Qt::black);
  g.setBrush(Qt::white);
  g.drawRect(QRect(QPoint(x0, y0), QPoint(Nearest(rw * s + x0), Nearest(rh * s + y0))));
  // The printable area: white with aqua where row and column agree in parity.
  QImage hatch(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) hatch.setPixel(x, y, (x % 2 == y % 2) ? qRgb(0, 255, 255) : qRgb(255, 255, 255));
  g.setPen(Qt::blue);
  g.setBrush(QBrush(hatch));
  g.drawRect(QRect(QPoint(Nearest(p.Scaled(p.left) * s + x0), Nearest(p.Scaled(p.top) * s + y0)),
                   QPoint(Nearest(p.Scaled(p.report_width - p.right) * s + x0),
                          Nearest(p.Scaled(p.report_height - p.bottom) * s + y0))));
  g.setPen(QPen(Qt::red, 1, Qt::DotLine));
  // Without a fill the page stays visible under the sheet outlines.
  g.setBrush(Qt::NoBrush);
  for (int r = 0; r < p.rows; ++r) {
    for (int k = 0; k < p.columns; ++k) {
      const double x = k * s * (p.sheet_width - p.left - p.right) + x0;
      const double y = r * s * (p.sheet_height - p.top - p.bottom) + y0;
      g.drawRect(QRect(QPoint(Nearest(x), Nearest(y)),
                       QPoint(Nearest(x + s * p.sheet_width), Nearest(y + s * p.sheet_height))));
    }
  }
}

}  // namespace pel::reportdesigner
