/*
 * Runs a modal window that shows the numbers behind a probable hourly wage and returns the value
 * the clerk takes over. The entry function creates the form, sets its record, purpose, period and
 * sources, and only then has it filled, as the fill reads them. One fill routine serves both the
 * opening and a recomputation: a flag decides whether the typed fields go into the calculation,
 * whose answer is then written back over the same fields. Each take-over button parses its edit
 * into the result and accepts the dialog, while closing leaves the result at -1.
 */
#include "editors/master/form/U_PravdepodForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "core/app/message_box.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::editors::master {

namespace {


// The text carries the program's decimal separator, so 183.5 reads "183,50" under a comma;
// NumberInEdit reads either form back.
std::string two_decimals(double v) {
  return core::TrimSpaces(core::FormatRealFixed(0, 2, core::DecimalSeparator() == ',', v));
}

// A comma becomes a dot before parsing, so "12,5" and "12.5" both give 12.5. Empty or unreadable
// text gives 0, which callers cannot tell from a typed 0.
double NumberInEdit(const QLineEdit* e) {
  return core::StrToFloatDotDef(core::CommaToDot(core::TrimSpaces(e->text().toStdString())), 0);
}

const char* const kNote[] = {
    "Potřeba stanovit pravděpodobný výdělek může nastat nejen u nového zaměstnance, ",
    "ale také, pokud zaměstnanec v rozhodném období neodpracoval alespoň 21 dnů, např. z důvodů:",
    " - pracovní neschopnosti",
    " - mateřské nebo rodičovské dovolené",
    " - neplaceného volna či dlouhodobých překážek v práci",
    "Pravděpodobný výdělek můžeme stanovit několika způsoby např.:",
    " - z hrubé mzdy nebo platu, které zaměstnanec dosáhl od počátku rozhodného období,",
    " - z hrubé mzdy nebo platu, které by zřejmě dosáhl (přitom se přihlédne zejména k obvyklé výši jednotlivých "
    "složek mzdy nebo platu zaměstnance),",
    " - z hrubé mzdy nebo platu zaměstnanců vykonávajících stejnou práci nebo práci stejné hodnoty.",
};

}  // namespace

// Builds the widgets and connections but reads no record: the caller sets Record and the other
// inputs afterwards, and FillCalculation shows them. The widgets have this window or one of its
// boxes as parent, so Qt deletes them with it.
TPVForm::TPVForm(QWidget* parent) : QDialog(parent) {
  setObjectName("PVForm");
  resize(763, 677);
  setMinimumSize(740, 500);
  auto* layout = new QVBoxLayout(this);
  MainMenuIsp = new QMenuBar(this);
  MainMenuIsp->setObjectName("MainMenuIsp");
  QMenu* print = MainMenuIsp->addMenu(QString::fromUtf8("Tisk"));
  QAction* print_form = print->addAction(QString::fromUtf8("Tisk Formuláře"));
  print_form->setObjectName("iskFormule1");
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  QAction* close_action = MainMenuIsp->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName("MnZavrit");
  connect(close_action, &QAction::triggered, this, [this] { close(); });
  QMenu* help = MainMenuIsp->addMenu(QString::fromUtf8("Nápověda"));
  QAction* version = help->addAction(QString::fromUtf8("Verze"));
  version->setObjectName("verze1");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialogWithText(this, {}); });
  layout->setMenuBar(MainMenuIsp);

  gb_UdajeProVypocetPrumeruZP = new QGroupBox(this);
  gb_UdajeProVypocetPrumeruZP->setObjectName("gb_UdajeProVypocetPrumeruZP");
  auto* data = new QFormLayout(gb_UdajeProVypocetPrumeruZP);
  LabelNadpisVlevo = new QLabel(gb_UdajeProVypocetPrumeruZP);
  LabelNadpisVlevo->setObjectName("LabelNadpisVlevo");
  LabelNadpisVpravo = new QLabel(gb_UdajeProVypocetPrumeruZP);
  LabelNadpisVpravo->setObjectName("LabelNadpisVpravo");
  for (QLabel* l : {LabelNadpisVlevo, LabelNadpisVpravo}) l->setStyleSheet("color: purple; font-weight: bold;");
  BevelObdobi = new QFrame(gb_UdajeProVypocetPrumeruZP);
  BevelObdobi->setObjectName("BevelObdobi");
  BevelTop = new QFrame(gb_UdajeProVypocetPrumeruZP);
  BevelTop->setObjectName("BevelTop");
  for (QFrame* b : {BevelObdobi, BevelTop}) b->setFrameShape(QFrame::HLine);
  data->addRow(LabelNadpisVlevo, LabelNadpisVpravo);
  data->addRow(BevelTop);
  data->addRow(BevelObdobi);
  const auto row = [&](const char* caption, QWidget* field) { data->addRow(QString::fromUtf8(caption), field); };
  row("Skutečný pracovní úvazek (5a)", ne_SkutUvazek = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_SkutUvazek"));
  row("Zákonný úvazek (5b) ", ne_ZakonUvazek = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_ZakonUvazek"));
  row("Základní mzda (12a)", ne_MzdZaklad = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_MzdZaklad"));
  row("Osobní ohodnocení (12b)", Ne_OsOhod = NumberField(gb_UdajeProVypocetPrumeruZP, "Ne_OsOhod"));
  row("Čtvrtletí odpracované dny (38a)", ne_DnyCtvrtleti = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_DnyCtvrtleti"));
  row("Čtvrtletí odpracované  hodiny (35a)",
      ne_HodCtvrtleti = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_HodCtvrtleti"));
  row("Čtvrtletí hrubá mzda  Kč (38b)",
      ne_HrubaMzdaCtvrtleti = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_HrubaMzdaCtvrtleti"));
  row("Mzda za delší období  Kč (39a)", ne_HrubaMzdaIQ = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_HrubaMzdaIQ"));
  row("Fond prac. doby hod. (35b)", ne_FondPD_Q = NumberField(gb_UdajeProVypocetPrumeruZP, "ne_FondPD_Q"));
  cb_MzdSoust = new QComboBox(gb_UdajeProVypocetPrumeruZP);
  cb_MzdSoust->setObjectName("cb_MzdSoust");
  // The position in the list is the wage form code itself: TypedNumbers reads the index and
  // ShowNumbers sets it. A new item must keep index and code equal.
  cb_MzdSoust->addItems({QString::fromUtf8("0...měsíční"), QString::fromUtf8("1...hodinová"),
                         QString::fromUtf8("2...měsíční na plný úvazek")});
  // activated comes only from the user's choice, so ShowNumbers setting the index leaves the
  // button alone. The member is read when the signal arrives, which is why the button may be
  // created after this line.
  connect(cb_MzdSoust, &QComboBox::activated, this, [this] { BtnPrepocitat->setEnabled(true); });
  row("Mzdová soustava (4c)", cb_MzdSoust);
  BtnPrepocitat = new QPushButton(QString::fromUtf8("Znovu přepočítat "), gb_UdajeProVypocetPrumeruZP);
  BtnPrepocitat->setObjectName("BtnPrepocitat");
  BtnPrepocitat->setEnabled(false);
  connect(BtnPrepocitat, &QPushButton::clicked, this, [this] { BtnPrepocitatClick(); });
  data->addRow(BtnPrepocitat);
  layout->addWidget(gb_UdajeProVypocetPrumeruZP);

  auto* minimum = new QHBoxLayout();
  LbMinZar = new QLabel(QString::fromUtf8("Minimální nebo zaručená hodinová mzda tohoto zaměstnance je:"), this);
  LbMinZar->setObjectName("LbMinZar");
  DFDNumMinZarMzda = new QLineEdit(this);
  DFDNumMinZarMzda->setObjectName("DFDNumMinZarMzda");
  DFDNumMinZarMzda->setReadOnly(true);
  BtnPrevzitMinPrumer = new QPushButton(QString::fromUtf8("Převzít"), this);
  BtnPrevzitMinPrumer->setObjectName("BtnPrevzitMinPrumer");
  connect(BtnPrevzitMinPrumer, &QPushButton::clicked, this, [this] { Take(DFDNumMinZarMzda); });
  minimum->addWidget(LbMinZar);
  minimum->addWidget(DFDNumMinZarMzda);
  minimum->addWidget(new QLabel(QString::fromUtf8("Kč/hod"), this));
  minimum->addWidget(BtnPrevzitMinPrumer);
  layout->addLayout(minimum);

  GBPracPomer = new QGroupBox(QString::fromUtf8("Tři časté varianty pro výpočtet pravděpodobného výdělku:"), this);
  GBPracPomer->setObjectName("GBPracPomer");
  auto* variants = new QGridLayout(GBPracPomer);
  int line = 0;
  // Adds one variant as two grid rows, the caption above the formula, result and button, and moves
  // line past both: the first variant takes rows 0 and 1, the second 2 and 3, the note on 4,348
  // row 4 and the third 5 and 6. The reference parameters store the new widgets in the caller's
  // pointers.
  const auto variant = [&](QLabel*& caption, const char* caption_name, const char* caption_text, QLabel*& formula,
                           const char* formula_name, QLineEdit*& result, const char* result_name,
                           QPushButton*& take, const char* take_name) {
    caption = new QLabel(QString::fromUtf8(caption_text), GBPracPomer);
    caption->setObjectName(caption_name);
    formula = new QLabel(QStringLiteral(" "), GBPracPomer);
    formula->setObjectName(formula_name);
    result = new QLineEdit(QStringLiteral("0"), GBPracPomer);
    result->setObjectName(result_name);
    result->setMaxLength(40);
    result->installEventFilter(this);
    take = new QPushButton(QString::fromUtf8("Převzít"), GBPracPomer);
    take->setObjectName(take_name);
    QLineEdit* field = result;
    connect(take, &QPushButton::clicked, this, [this, field] { Take(field); });
    variants->addWidget(caption, line++, 0, 1, 4);
    variants->addWidget(formula, line, 0);
    variants->addWidget(result, line, 1);
    variants->addWidget(new QLabel(QString::fromUtf8("Kč/hod"), GBPracPomer), line, 2);
    variants->addWidget(take, line++, 3);
  };
  // The widget numbers do not follow the order on screen: the first variant has the names ending
  // in 3, the second those in 1 and the third those in 2. The caption is empty here because
  // FillCalculation supplies it.
  variant(LabelvzorecPopis1, "LabelvzorecPopis1", "", LbVzorec3, "LbVzorec3", LEVz3, "LEVz3", BtnPrevzitV3,
          "BtnPrevzitV3");
  QLabel* caption2 = nullptr;
  // With 30000 + 2000 a month and 40 hours a week the caption's formula gives 32000 / 40 / 4,348 =
  // 183,99 an hour; 4,348 is 365,25 / 7 / 12.
  variant(caption2, "Labelvar1",
          "2. varianta - podle měsíční mzdy rozpočtené přes průměrný měsíc:\n"
          "...(základní mzda(12a)+12b) / skutečný úvazek(5a) / 4,348 ",
          LbVzorec1, "LbVzorec1", LEVz1, "LEVz1", BtnPrevzitV1, "BtnPrevzitV1");
  variants->addWidget(
      new QLabel(QString::fromUtf8("4,348 = počet týdnů připadajících na 1 měsíc v průměrném roce "), GBPracPomer),
      line++, 0, 1, 4);
  QLabel* caption3 = nullptr;
  variant(caption3, "LabelVar2",
          "3. varianta - podle měsíční mzdy za čtvrtletí rozpočtené na pracovní dny:\n"
          "... 3 x( základní mzda(12a)+12b )/ počet hodin čtvrtletí ",
          LbVzorec2, "LbVzorec2", LEVz2, "LEVz2", BtnPrevzitV2, "BtnPrevzitV2");
  layout->addWidget(GBPracPomer);

  // The agreement's hours are not offered.
  GBDohoda = new QGroupBox(this);
  GBDohoda->setObjectName("GBDohoda");
  auto* agreement = new QHBoxLayout(GBDohoda);
  ne_HodDohoda960 = NumberField(GBDohoda, "ne_HodDohoda960");
  LbhodDohoda = new QLabel(GBDohoda);
  LbhodDohoda->setObjectName("LbhodDohoda");
  LbKcDohoda = new QLabel(GBDohoda);
  LbKcDohoda->setObjectName("LbKcDohoda");
  LbVzorec4 = new QLabel(QStringLiteral(" "), GBDohoda);
  LbVzorec4->setObjectName("LbVzorec4");
  for (QWidget* w : std::initializer_list<QWidget*>{LbhodDohoda, ne_HodDohoda960, LbKcDohoda, LbVzorec4})
    agreement->addWidget(w);
  layout->addWidget(GBDohoda);
  GBDohoda->hide();

  auto* note = new QHBoxLayout();
  note->addWidget(new QLabel(QString::fromUtf8("Pozn.  :"), this), 0, Qt::AlignTop);
  QString text;
  for (const char* l : kNote) text += (text.isEmpty() ? "" : "\n") + QString::fromUtf8(l);
  auto* note_text = new QLabel(text, this);
  note_text->setWordWrap(true);
  note->addWidget(note_text, 1);
  layout->addLayout(note);
}

// textEdited fires for typing but not for setText, so the numbers written by ShowNumbers do not
// enable the recompute button.
QLineEdit* TPVForm::NumberField(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(QStringLiteral("0.00"), parent);
  e->setObjectName(name);
  connect(e, &QLineEdit::textEdited, this, [this] { BtnPrepocitat->setEnabled(true); });
  return e;
}

void TPVForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

// Applies to the three result edits; other events go on to the base class. The selection waits for
// the button release, since the press itself places the cursor, and needs a one-character text, so
// a result like 183,99 can be corrected in place.
bool TPVForm::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field != nullptr && (field == LEVz1 || field == LEVz2 || field == LEVz3)) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves to the next control and stops here; passed on, it could press the dialog's
        // default button.
        focusNextChild();
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease && field->text().size() == 1) {
      // Typing replaces the "0".
      field->selectAll();
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Unreadable fields come through as 0, and wage_form is -1 when nothing is selected. The values
// are those on display, so a number filled in by ShowNumbers comes back with two decimals only.
TEarningsNumbers TPVForm::TypedNumbers() const {
  TEarningsNumbers n;
  n.actual_weekly = NumberInEdit(ne_SkutUvazek);
  n.legal_weekly = NumberInEdit(ne_ZakonUvazek);
  n.base_wage = NumberInEdit(ne_MzdZaklad);
  n.rating = NumberInEdit(Ne_OsOhod);
  n.quarter_days = NumberInEdit(ne_DnyCtvrtleti);
  n.quarter_hours = NumberInEdit(ne_HodCtvrtleti);
  n.quarter_gross = NumberInEdit(ne_HrubaMzdaCtvrtleti);
  n.longer_period = NumberInEdit(ne_HrubaMzdaIQ);
  n.quarter_fund = NumberInEdit(ne_FondPD_Q);
  n.wage_form = cb_MzdSoust->currentIndex();
  return n;
}

void TPVForm::ShowNumbers(const TEarningsNumbers& n) {
  const std::pair<QLineEdit*, double> fields[] = {
      {ne_SkutUvazek, n.actual_weekly},   {ne_ZakonUvazek, n.legal_weekly},   {ne_MzdZaklad, n.base_wage},
      {Ne_OsOhod, n.rating},              {ne_DnyCtvrtleti, n.quarter_days},  {ne_HodCtvrtleti, n.quarter_hours},
      {ne_HrubaMzdaCtvrtleti, n.quarter_gross}, {ne_HrubaMzdaIQ, n.longer_period}, {ne_FondPD_Q, n.quarter_fund}};
  for (const auto& [field, value] : fields) field->setText(QString::fromStdString(two_decimals(value)));
  // A code outside the list clears the selection: with three items, 0 to 2 are selected and 3
  // gives -1.
  cb_MzdSoust->setCurrentIndex(n.wage_form >= 0 && n.wage_form < cb_MzdSoust->count() ? n.wage_form : -1);
}

// Without a record nothing changes, not even the Recompute flag. Otherwise one answer of
// FillProbableEarnings drives the whole window; the headers, numbers and first caption are written
// only when the answer has them.
void TPVForm::FillCalculation() {
  if (Record == nullptr) return;
  for (QLineEdit* r : {LEVz1, LEVz2, LEVz3, ne_HodDohoda960}) r->setText(QStringLiteral("0"));
  for (QLabel* l : {LbVzorec1, LbVzorec2, LbVzorec3, LbVzorec4}) l->setText(QStringLiteral(" "));
  GBPracPomer->show();
  for (QWidget* w : std::initializer_list<QWidget*>{GBDohoda, ne_HodDohoda960, LbhodDohoda, LbKcDohoda}) w->hide();
  // Read before ShowNumbers overwrites the fields; the calculation gets them only on a
  // recomputation and a null pointer otherwise.
  const TEarningsNumbers typed = TypedNumbers();
  const TEarningsView view =
      FillProbableEarnings(*Record, Purpose, ProcessingMonth, ProcessingYear, Recompute ? &typed : nullptr, Sources);
  Recompute = false;
  setWindowTitle(QString::fromStdString(view.title));
  const TEarningsPeriod& p = view.period;
  // The calculation may return another purpose; it is kept, so a recomputation starts from that
  // one. After a stop before the headers, the purpose and both headers stay as they were.
  if (p.stop != TEarningsStop::BeforeHeaders) {
    Purpose = p.purpose;
    LabelNadpisVlevo->setText(QString::fromStdString(p.left_header));
    LabelNadpisVpravo->setText(QString::fromStdString(p.right_header));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelNadpisVpravo, BevelObdobi, BevelTop})
      w->setVisible(p.right_header_shown);
  }
  if (!p.variant1_caption.empty()) LabelvzorecPopis1->setText(QString::fromStdString(p.variant1_caption));
  if (view.numbers_shown) ShowNumbers(view.numbers);
  const bool minimum = view.guaranteed_wage > 0;
  if (minimum) DFDNumMinZarMzda->setText(QString::fromStdString(two_decimals(view.guaranteed_wage)));
  for (QWidget* w : std::initializer_list<QWidget*>{DFDNumMinZarMzda, BtnPrevzitMinPrumer, LbMinZar})
    w->setVisible(minimum);
  // The first variant on screen has the widgets ending in 3, so 1 goes to 3, 2 to 1 and 3 to 2.
  // Crossing a pair would let a button take over another variant's wage.
  LbVzorec3->setText(QString::fromStdString(view.variants.formula1));
  LbVzorec1->setText(QString::fromStdString(view.variants.formula2));
  LbVzorec2->setText(QString::fromStdString(view.variants.formula3));
  LEVz3->setText(QString::fromStdString(view.variants.result1));
  LEVz1->setText(QString::fromStdString(view.variants.result2));
  LEVz2->setText(QString::fromStdString(view.variants.result3));
}

// The flag must be set before the fill, which uses it up. The button is disabled last and waits
// for the next correction.
void TPVForm::BtnPrepocitatClick() {
  Recompute = true;
  FillCalculation();
  BtnPrepocitat->setEnabled(false);
}

// An empty or unreadable edit gives 0, which still counts as a taken value, unlike -1. Result is
// set before accept ends the dialog.
void TPVForm::Take(QLineEdit* field) {
  Result = NumberInEdit(field);
  accept();
}

// What exec returns is not needed, because Result stays -1 unless Take ran. A caught exception
// shows a message and gives -1 as well.
double RunProbableEarningsCalculator(tableview::TExtTableIndexFilter* table, const pel::master::Type_Kmen_obj* record,
                                     int purpose) {
  if (record == nullptr) return -1;
  try {
    TPVForm form;
    // The guaranteed wages the editor's opening put into its table view;
    // a table without them gets them here and keeps them.
    if (table != nullptr) {
      if (!table->EOLZarucMzd) {
        table->EOLZarucMzd = std::make_unique<payrolldata::TExtObjectListZarucMzd>(0);
        (void)table->EOLZarucMzd->Load({});
      }
      const payrolldata::TExtObjectListZarucMzd* groups = table->EOLZarucMzd.get();
      // The lambda holds a bare pointer to a list the table owns, so the table must keep that list
      // while the window is open. Without a table the form's default source stays in place.
      form.Sources.guaranteed_wage = [groups](const pel::master::Type_Kmen_obj& r) {
        return GuaranteedHourlyWageOfRecord(r, groups);
      };
    }
    form.Record = record;
    form.Purpose = purpose;
    form.Recompute = false;
    form.Result = -1;
    // Without company parameters the period stays at the form's defaults, month 1 of 2026.
    if (params::TParam* param = params::CompanyParamsOrNull()) {
      form.ProcessingMonth = param->GetMonth();
      form.ProcessingYear = param->GetYear();
    }
    form.FillCalculation();
    (void)form.exec();
    return form.Result;
  } catch (const std::exception&) {
    (void)core::ShowInfoBox(kEarningsOpenFailed, 'W');
    return -1;
  }
}

}  // namespace pel::editors::master
