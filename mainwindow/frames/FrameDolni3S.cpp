/*
 * Draws a strip of days with hour bars, letter marks and strokes, a set of employee figures and a
 * status bar, and registers the frame with the grid frame factory. The widget arrays are indexed
 * by day: 1 to 31 are the month's days, 0 and 32 the neighbouring months. The constructor creates
 * all the widgets and shows as many days as the company's current month has; SetDay and the mark
 * methods then paint them. The voucher count has no variable of its own: SetDayStroke derives it
 * from the state of the day widgets.
 */
#include "mainwindow/frames/FrameDolni3S.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>
#include <cstdio>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::mainwindow {

namespace {

constexpr int kBarPixelsPerHour = 20;
constexpr int kMinBarHeight = 4;
constexpr int kCellHeight = 20;
// More than a colour: SetDay and SetDayStroke recognise a holiday by a label of exactly this blue,
// so callers have to pass the same value.
const QColor kBlue(0, 0, 255);

void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

// Without autoFillBackground the frame would not paint its Window brush and the fill would stay
// invisible.
void SetFill(QFrame* f, const QColor& colour, Qt::BrushStyle style) {
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setBrush(QPalette::Window, QBrush(colour, style));
  f->setPalette(p);
}

// Returns the value label. The caption label is handed out only on request, for a caller that
// needs to reach it later.
QLabel* Figure(QWidget* parent, QLayout* layout, const char* caption, const char* name, const char* text,
               QLabel** caption_label = nullptr) {
  auto* c = new QLabel(QString::fromUtf8(caption), parent);
  if (caption_label != nullptr) *caption_label = c;
  layout->addWidget(c);
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  layout->addWidget(l);
  return l;
}

// Hundredths, half to even, with the program's decimal separator.
std::string BalanceText(double v) {
  // nearbyint follows the current rounding mode, which belongs to the whole thread, so the mode is
  // set for this one step and then restored. 0.125 becomes 12.5, then 12, and gives 0.12; 0.375
  // becomes 37.5, then 38, and gives 0.38.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v * 100.0) / 100.0;
  std::fesetround(saved);
  char buf[64];
  // A small negative value such as -0.001 rounds to minus zero; the test prints it as 0 and not as
  // -0.
  std::snprintf(buf, sizeof buf, "%.15g", r == 0 ? 0.0 : r);
  return core::ToLocaleDecimalSeparator(buf);
}

}  // namespace

TFrameDolni3S::TFrameDolni3S(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameDolni3S");
  auto* outer = new QVBoxLayout(this);
  // The month part: hidden while no employee is shown.
  PMes = new QWidget(this);
  PMes->setObjectName("PMes");
  auto* month = new QVBoxLayout(PMes);
  month->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(PMes);
  auto* strip = new QWidget(PMes);
  strip->setObjectName("PnKalendar");
  strip->setMinimumWidth(557);
  strip->setMinimumHeight(70);
  month->addWidget(strip);
  for (int d = 0; d < kDays; ++d) {
    // Days stand 16 pixels apart: day 0 at 4, day 1 at 20, day 32 at 516.
    const int x = 4 + d * 16;
    auto* label = new QLabel(strip);
    label->setObjectName(QStringLiteral("LDen%1").arg(d));
    label->setText(d == 0 ? QString::fromUtf8("Minulý") : d == 32 ? QString::fromUtf8("Další") : QString::number(d));
    label->setGeometry(x, 50, 16, 14);
    auto* cell = new QFrame(strip);
    cell->setObjectName(QStringLiteral("ShDen%1").arg(d));
    cell->setFrameShape(QFrame::Box);
    cell->setGeometry(x, 28, 14, kCellHeight);
    auto* bar = new QFrame(strip);
    bar->setObjectName(QStringLiteral("ShHod%1").arg(d));
    bar->setGeometry(x, 28 + kCellHeight - kMinBarHeight, 15, kMinBarHeight);
    bar->hide();
    DayLabels[static_cast<std::size_t>(d)] = label;
    DayCells[static_cast<std::size_t>(d)] = cell;
    HourBars[static_cast<std::size_t>(d)] = bar;
    // Letter and stroke marks exist for days 1 to 31 only, so code that uses those arrays must
    // keep to that range. These days start hidden until the length of the month is known.
    if (d >= 1 && d <= 31) {
      label->hide();
      auto* mark = new QLabel(QStringLiteral("M"), strip);
      mark->setObjectName(QStringLiteral("LZnak%1").arg(d));
      QFont bold = mark->font();
      bold.setBold(true);
      mark->setFont(bold);
      SetTextColour(mark, Qt::red);
      mark->setGeometry(x, 10, 14, 16);
      mark->hide();
      auto* stroke = new QFrame(strip);
      stroke->setObjectName(QStringLiteral("ShCara%1").arg(d));
      stroke->setGeometry(x + 6, 24, 2, 29);
      SetFill(stroke, Qt::green, Qt::Dense4Pattern);
      stroke->hide();
      LetterMarks[static_cast<std::size_t>(d)] = mark;
      StrokeMarks[static_cast<std::size_t>(d)] = stroke;
      cell->hide();
    }
  }
  // The layout moves its labels under PMes, although they are created with the frame as parent, so
  // hiding PMes hides them too.
  auto* figures = new QHBoxLayout;
  month->addLayout(figures);
  LbDovolena = Figure(this, figures, "Zbývající dovolená - letošní(", "LbDovolena", "hod)");
  LbHodLonska = Figure(this, figures, "min.roky(", "LbHodLonska", "hod)");
  LbDnyPredLonska = Figure(this, figures, "za 2020(", "LbDnyPredLonska", "dnů)");
  LBStravenky = Figure(this, figures, "Předp. počet stravenek ", "LBStravenky", "");
  LPracSt = Figure(this, figures, "Pracovní stav ", "LPracSt", "");
  LOdchCount = Figure(this, figures, "Počet již přihraných odchylek", "LOdchCount", "", &LbOdch);
  LbOdch->setObjectName("LbOdch");
  LabelOtcovska = new QLabel(QStringLiteral("O"), this);
  LabelOtcovska->setObjectName("LabelOtcovska");
  LabelOtcovska->setToolTip(QString::fromUtf8("Otcovská- indikace návaznosti"));
  LabelOtcovska->hide();
  figures->addWidget(LabelOtcovska);
  auto* second = new QHBoxLayout;
  month->addLayout(second);
  LDruhCin = Figure(this, second, "Druh činnosti ", "LDruhCin", "");
  LSpecPP = Figure(this, second, "Spec. druh činnosti  ", "LSpecPP", "");
  LKat = Figure(this, second, "Kategorie zpracování ", "LKat", "");
  LbDPP = Figure(this, second, "Počet odprac. hodin DPP", "LbDPP", "");
  ChbFiltrujZrusene = new QCheckBox(QString::fromUtf8("Nabízet i ukončené"), this);
  ChbFiltrujZrusene->setObjectName("ChbFiltrujZrusene");
  ChbFiltrujZrusene->setToolTip(
      QString::fromUtf8("Pokud zatrhnuto, pak jsou v rozbalovací nabídce i ukončení zaměstnanci"));
  // The switch serves the employee lists of rows without an employee too.
  outer->addWidget(ChbFiltrujZrusene);
  connect(ChbFiltrujZrusene, &QCheckBox::clicked, this, [this] {
    if (OnFilter) OnFilter(ChbFiltrujZrusene);
  });
  StatBar = new QStatusBar(this);
  StatBar->setObjectName("StatBar");
  PanelPosition = new QLabel(QStringLiteral("xxxx/xxxx"), StatBar);
  PanelPosition->setObjectName("PanelPosition");
  PanelPosition->setFixedWidth(55);
  PanelMessage = new QLabel(StatBar);
  PanelMessage->setObjectName("PanelMessage");
  PanelMessage->setFixedWidth(300);
  PanelNote = new QLabel(StatBar);
  PanelNote->setObjectName("PanelNote");
  SetTextColour(PanelNote, Qt::red);
  StatBar->addWidget(PanelPosition);
  StatBar->addWidget(PanelMessage);
  StatBar->addWidget(PanelNote, 1);
  outer->addWidget(StatBar);

  try {
    params::TParam& p = params::CompanyParams();
    year_ = p.GetYear();
    month_ = p.GetMonth();
    days_ = core::DaysInMonthOfYear(year_, month_);
  } catch (const std::exception&) {
    days_ = 0;
  }
  // The count is used as an array index below, so a value out of range becomes 0 and shows no
  // days, as after a failed read. A month of 30 days leaves day 31 hidden.
  if (days_ < 0 || days_ > 31) days_ = 0;
  for (int d = 1; d <= days_; ++d) {
    DayLabels[static_cast<std::size_t>(d)]->show();
    DayCells[static_cast<std::size_t>(d)]->show();
  }
}

void TFrameDolni3S::SetDay(int day, const QColor& bar, Qt::BrushStyle brush, const QColor& label, double hours,
                           const std::string& hint, bool stroke) {
  if (day < 0 || day >= kDays) return;
  const auto d = static_cast<std::size_t>(day);
  QLabel* l = DayLabels[d];
  SetTextColour(l, label);
  QFont f = l->font();
  // Bold and underline are set both ways, so a day painted again as an ordinary one loses its
  // holiday look.
  const bool holiday = label == kBlue;
  f.setBold(holiday);
  f.setUnderline(holiday);
  l->setFont(f);
  SetFill(DayCells[d], brush == Qt::DiagCrossPattern ? QColor(Qt::black) : DayCells[d]->palette().color(QPalette::Window),
          brush);
  SetDayStroke(day, stroke);
  DayCells[d]->show();
  l->show();
  DayCells[d]->setToolTip(QString::fromStdString(hint));
  // An hours value of 0.5 gives 10 pixels and 1 fills the cell's 20. Anything below 0.05 truncates
  // to 0 and hides the bar.
  const int h = static_cast<int>(std::trunc(hours * kBarPixelsPerHour));
  QFrame* b = HourBars[d];
  if (h <= 0) {
    b->hide();
    return;
  }
  SetFill(b, bar, Qt::SolidPattern);
  if (day >= 1 && day <= 31) {
    // The bar grows upward from the cell's lower edge. QRect::bottom is the last row inside, 47
    // for a cell at 28 of height 20, hence the + 1. A height of 10 puts the top at 38; a height of
    // 2 is raised to 4 and starts at 44.
    const int height = std::max(h, kMinBarHeight);
    const int bottom = DayCells[d]->geometry().bottom() + 1;
    b->setGeometry(b->x(), bottom - height, b->width(), height);
  }
  b->show();
}

// Hiding a day also removes its stroke, and SetDayStroke then counts the vouchers anew.
void TFrameDolni3S::ShowDay(int day, bool visible) {
  if (day < 0 || day >= kDays) return;
  const auto d = static_cast<std::size_t>(day);
  HourBars[d]->setVisible(visible);
  DayCells[d]->setVisible(visible);
  DayLabels[d]->setVisible(visible);
  if (!visible) SetDayStroke(day, false);
}

// Recounts all 31 days on each call, also for days 0 and 32, which have no stroke. A day counts
// when it has no stroke, its cell is shown, its hint lacks the quoted text and its label is not
// holiday blue. isHidden asks for the widget's own state, so the count holds even while the frame
// or PMes is not on screen.
void TFrameDolni3S::SetDayStroke(int day, bool shown) {
  if (day >= 1 && day <= 31) StrokeMarks[static_cast<std::size_t>(day)]->setVisible(shown);
  int vouchers = 0;
  for (std::size_t d = 1; d <= 31; ++d) {
    const bool counts = StrokeMarks[d]->isHidden() && !DayCells[d]->isHidden() &&
                        !DayCells[d]->toolTip().contains(QStringLiteral("Volné :0.00")) &&
                        DayLabels[d]->palette().color(QPalette::WindowText) != kBlue;
    if (counts) ++vouchers;
  }
  LBStravenky->setText(QString::number(vouchers));
}

// The range is cut to 1 to 31, so -3 to 5 marks days 1 to 5, and first above last marks nothing.
// Other marks stay, so several calls add up.
void TFrameDolni3S::ShowDayMarks(int first, int last, const std::string& text, const QColor& colour) {
  for (int d = std::max(1, first); d <= std::min(31, last); ++d) {
    QLabel* m = LetterMarks[static_cast<std::size_t>(d)];
    m->setText(QString::fromStdString(text));
    SetTextColour(m, colour);
    m->show();
  }
}

// Replaces all marks, where ShowDayMarks adds to them. With first above last each day lies outside
// the range, so every mark is cleared.
void TFrameDolni3S::SetDayMarks(int first, int last, const std::string& text, const QColor& colour) {
  for (int d = 1; d <= 31; ++d)
    if (d < first || d > last) LetterMarks[static_cast<std::size_t>(d)]->hide();
  ShowDayMarks(first, last, text, colour);
}

void TFrameDolni3S::SetHolidayBalances(double this_year, double last_year, double year_before) {
  const std::pair<QLabel*, double> figures[] = {
      {LbDovolena, this_year}, {LbHodLonska, last_year}, {LbDnyPredLonska, year_before}};
  for (const auto& [label, value] : figures) {
    label->setText(QString::fromStdString(BalanceText(value)));
    SetTextColour(label, value >= 0 ? kBlue : QColor(Qt::red));
  }
}

void TFrameDolni3S::ShowPaternityMark(bool visible) { LabelOtcovska->setVisible(visible); }

void TFrameDolni3S::AktPozRadek(int row, int count) {
  PanelPosition->setText(QString::fromStdString("  " + std::to_string(row) + "/" + std::to_string(count)));
}
void TFrameDolni3S::SetStatusMessage(const std::string& text) { PanelMessage->setText(QString::fromStdString(text)); }
void TFrameDolni3S::SetStatusNote(const std::string& text) { PanelNote->setText(QString::fromStdString(text)); }

// Registered apart from RegisterLowerFrames, so a program that wants this frame has to call both.
void RegisterCalendarFrame() {
  tableview::TGridFrameFactory::Instance().Register("TFrameDolni3S", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolni3S(r.form);
    if (r.form) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
      r.form->FOnMessageBar = [frame](const std::string& s) { frame->SetStatusNote(s); };
    }
    return frame;
  });
}

void UnregisterCalendarFrame() { tableview::TGridFrameFactory::Instance().Unregister("TFrameDolni3S"); }

}  // namespace pel::mainwindow
