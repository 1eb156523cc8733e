/*
 * Lets the user edit, print, refill and export the settlement of withheld tax. The main form sees
 * that the settlement files exist, loads them into one record and lends that record to one modal
 * page at a time, between opening and closing its file. A page ties its controls to item numbers:
 * ShowRecord copies the record into them, StoreControls copies them back, and Save then writes the
 * file. While filling_ is set, text put in by the program does not count as the user's change.
 * Live sums are worked out in scratch records, so the shared record stays as it was until a save.
 */
#include "filings/withholding/forms/F_SrazDanPrij.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <climits>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/app/map_links.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/withholding/WithholdingSettlement.h"
#include "filings/withholding/WithholdingSettlementCreation.h"
#include "filings/withholding/WithholdingSettlementXml.h"
#include "filings/withholding/forms/PayerForm.h"
#include "filings/withholding/forms/WithholdingPrint.h"
#include "base/app/AppContext.h"
#include "base/files/TCommonException.h"
#include "platform/dialogs/dialog_host.h"
#include "records/builtin/territorial_code_tables.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/dialogs/save_as.h"
#include "core/text/S_STR.h"

namespace pel::filings::withholding {

namespace {

// The current context's, else the form's own steps.
const TWithholdingFormHooks& Hooks() {
  // kOwn holds only empty functions, which is why callers test a hook before calling it and
  // otherwise take their own default step. The context is asked again on each call, so hooks put
  // in later take effect at once.
  static const TWithholdingFormHooks kOwn;
  const auto* hooks = base::CurrentAppContext().FindLayerOpeners<TWithholdingFormHooks>();
  return hooks != nullptr ? *hooks : kOwn;
}

// The page belongs to the caller and must outlive this call. What the dialog answers is dropped,
// because a page reports a save through its record and not through its result code.
void ShowModal(QDialog& page) {
  if (Hooks().show_modal) Hooks().show_modal(page);
  else (void)page.exec();
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The first page's fixed lists; the item keeps the code before the dots.
const char* const kIncomeKinds[] = {"0...nevybráno", "771...Právnická osoba", "772...Fyzická osoba"};
// The entries and the record meet through CodeOfEntry: "B...řádné" is found by the code B.
// Changing the letters before the dots changes what is stored, while the words after them are only
// shown.
const char* const kSettlementKinds[] = {"B...řádné", "O...řádné-opravné", "D...dodatečné", "E...dodatečné-opravné"};
// One-letter codes carry a blank to make two characters. ShowRecord trims both sides before
// comparing, so a record holding "A" still finds "A ". The entry "--" stands for no code, and the
// XML export leaves such a value out.
const char* const kDistinctionCodes[] = {"--", "A ", "B ", "C ", "D ", "E ", "F ", "GA", "GB", "GC",
                                         "GD", "GE", "GF", "H ", "I ", "J ", "K ", "L ", "M "};

// The entries go in before the caller binds the box. Adding the first entry makes it current and
// fires currentIndexChanged, which a box bound earlier would take for a change by the user.
QComboBox* NamedComboBox(QWidget* parent, const char* name, const std::vector<std::string>& entries) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (const std::string& e : entries) combo->addItem(QString::fromStdString(e));
  return combo;
}

// Taking the array by reference keeps its length N, so std::end works and no count has to be kept
// beside the list: kIncomeKinds gives three strings.
template <std::size_t N>
std::vector<std::string> Entries(const char* const (&entries)[N]) {
  return std::vector<std::string>(std::begin(entries), std::end(entries));
}

// The label has no item number and is not bound, so loading and saving pass it by.
QLabel* Unused(QWidget* parent, const QString& name) {
  // A box of the official form the system does not fill.
  auto* panel = new QLabel(QString::fromUtf8("Neobsazeno"), parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Panel);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

// Runs the export first and shows its protocol afterwards. An exception becomes one more error
// line, so the lines gathered before it still reach the user and nothing derived from
// std::exception leaves the click handler.
void ShowExportProtocol(QWidget* owner) {
  core::TExtInfotext protocol;
  try {
    (void)ExportWithholdingSettlementXml(protocol, TWithholdingPaths::FromStartParams());
  } catch (const std::exception& e) {
    protocol.AddLine(e.what(), core::kLineErrorEmphasised);
  }
  // Made on the heap because show() returns at once and the window outlives this function.
  // WA_DeleteOnClose frees it when the user closes it, or the owner does so earlier.
  auto* window = new ::ui::TInfotextForm(owner);
  window->setObjectName("InfotextForm");
  window->setWindowTitle("Výpis :");
  window->setAttribute(Qt::WA_DeleteOnClose);
  for (const core::TDisplayLine& line : protocol.DisplayLines()) window->AppendStyled(line.text, line.style);
  window->show();
}

}  // namespace

// kPortalFormPath starts with a slash, so slashes at the end of the configured host are dropped
// first: "host//" becomes "host" and one slash remains at the join. An empty host leaves just the
// path and query.
std::string WithholdingPortalAddress() {
  std::string host = core::GetMapLinkSettings().tax_portal_host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kPortalFormPath + "?" + kPortalFormQuery;
}


// ---- what the pages share ------------------------------------------------------------

TWithholdingPage::TWithholdingPage(QWidget* owner, TSrazDanPrijVyuct_obj& record, const char* name,
                                   const char* caption)
    : QDialog(owner), record_(record) {
  // Builds the frame only: the menu and an empty scrolled body. The derived constructor fills
  // Body() and ends with ShowRecord.
  setObjectName(name);
  setWindowTitle(Q(caption));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(Q("Uložit"));
  save_->setObjectName("m_Ulozit");
  save_->setEnabled(false);
  QAction* close = menu->addAction(Q("Zavřít"));
  close->setObjectName("m_Zavrit");
  // The result can be dropped here because a refused save leaves the page open and modified, with
  // "Uložit" still enabled.
  connect(save_, &QAction::triggered, this, [this] { (void)Save(); });
  // Goes through close() so that closeEvent can ask about unsaved changes; hiding the dialog
  // directly would skip the question.
  connect(close, &QAction::triggered, this, [this] { this->close(); });
  layout->setMenuBar(menu);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("sb_Formular");
  body_ = new QWidget(scroll);
  scroll->setWidget(body_);
  // The body gets its layout later, from the derived constructor. Being resizable lets it follow
  // that layout; otherwise it would keep the size it has now, while still empty.
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
}

// Makes an edit suited to the item's field and binds it. A number gets an integer validator, a
// text is limited to the field's capacity, and a date gets only a hint of its format. The
// validator restrains typing, not setText, and lets unfinished input such as a lone "-" stand,
// which ValueOf then reads as 0.
QLineEdit* TWithholdingPage::Edit(QWidget* parent, const char* name, int item, bool number, bool read_only) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (number) edit->setValidator(new QIntValidator(INT_MIN, INT_MAX, edit));
  else if (const auto f = vd2::FieldOfItem(item); f && f->kind == TaxFieldKind::Text) edit->setMaxLength(f->capacity);
  if (const auto f = vd2::FieldOfItem(item); f && f->kind == TaxFieldKind::Date) edit->setPlaceholderText("DD.MM.RRRR");
  edit->setReadOnly(read_only);
  Bind(item, edit);
  return edit;
}

// The map keeps one control per item, so binding a second one to the same item would leave the
// first out of loading and saving. A control that is neither a line edit nor a combo box is stored
// but never filled or read.
void TWithholdingPage::Bind(int item, QWidget* control) {
  controls_[item] = control;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    // textChanged also fires for setText, unlike textEdited, so programmatic changes have to be
    // told apart by filling_.
    connect(edit, &QLineEdit::textChanged, this, [this] { ne_GlobalChange(); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ne_GlobalChange(); });
  }
}

// Copies the record into the bound controls and leaves the page unmodified. It must run after all
// controls are bound, since it visits only what is in controls_.
void TWithholdingPage::ShowRecord() {
  filling_ = true;
  for (const auto& [item, w] : controls_) {
    std::string text;
    std::int32_t value = 0;
    (void)record_.GetItem(item, text, value);
    text = pel::core::TrimSpaces(text);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // Stays -1 when no entry has the record's code, which leaves the box blank. StoreControls
      // skips such a box, so an unknown code survives a save instead of being replaced by the
      // first entry. If two entries share a code, the later one is chosen.
      int index = -1;
      for (int i = 0; i < combo->count(); ++i)
        if (pel::core::TrimSpaces(CodeOfEntry(combo->itemText(i).toStdString())) == text) index = i;
      combo->setCurrentIndex(index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QString::fromStdString(text));
    }
  }
  filling_ = false;
  modified_ = false;
  save_->setEnabled(false);
}

// Read-only and hidden edits are stored as well. That is how computed totals reach the record, and
// how the columns the form does not show keep their values.
void TWithholdingPage::StoreControls(Type_SrazDanPrijVyuct_obj& into) const {
  for (const auto& [item, w] : controls_) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (combo->currentIndex() >= 0) (void)into.SetItemText(item, CodeOfEntry(combo->currentText().toStdString()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      (void)into.SetItemText(item, edit->text().toStdString());
    }
  }
}

// Change signals of the bound controls end here. The guard keeps the page clean while the program
// itself is filling in values.
void TWithholdingPage::ne_GlobalChange() {
  if (filling_) return;
  modified_ = true;
  save_->setEnabled(true);
}

// Writes the record as it stands, so the caller must have put the controls into it before.
bool TWithholdingPage::WriteAndMarkSaved() {
  // A refused write has shown its own message; the page keeps its changes
  // and stays modified, so closing asks again rather than losing them.
  if (!record_.WriteRecord()) return false;
  modified_ = false;
  save_->setEnabled(false);
  return true;
}

bool TWithholdingPage::Save() {
  StoreControls(record_);
  return WriteAndMarkSaved();
}

// Save is virtual, so the question runs part I's checked save when that page is closing. An
// unmodified page closes without asking.
bool TWithholdingPage::FormCloseQuery() {
  if (!modified_) return true;
  return ui::MayCloseAfterSaveQuestion(kSaveChangesQuestion, [this] { return Save(); });
}

void TWithholdingPage::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) event->accept();
  else event->ignore();
}

// The earlier flag is put back rather than cleared, because calls nest. During ShowRecord a
// total's change runs RecalcTotalsRow, which comes here; clearing filling_ would make the rest of
// the filling look like typing and mark the page modified.
void TWithholdingPage::ShowValue(QLineEdit* edit, std::int32_t value) {
  const bool was = filling_;
  filling_ = true;
  edit->setText(QString::number(value));
  filling_ = was;
}

// Whatever does not parse as an int counts as 0, so sums go on while the user is still typing: "
// 12 " gives 12, while an empty text, "-" and "3000000000" give 0.
std::int32_t TWithholdingPage::ValueOf(const QLineEdit* edit) const {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// ---- page 1 ------------------------------------------------------------------------------

TF_VyuctSDPstr1::TF_VyuctSDPstr1(QWidget* owner, TSrazDanPrijVyuct_obj& record)
    : TWithholdingPage(owner, record, "F_VyuctSDPstr1", "Aktualizace vyúčtování daně vybírané srážkou str. 1") {
  auto* form = new QFormLayout(Body());
  // Both helpers label a row and bind its control in one step, so a new field needs one line here,
  // placed before ShowRecord.
  const auto list = [&](const char* name, int item, const std::vector<std::string>& entries, const char* label) {
    QComboBox* combo = NamedComboBox(Body(), name, entries);
    Bind(item, combo);
    form->addRow(Q(label), combo);
  };
  const auto text = [&](const char* name, int item, const char* label, bool number = false) {
    form->addRow(Q(label), Edit(Body(), name, item, number));
  };
  list("cb_FUobvod", vd2::c_ufo_cil.item, records::TaxOffices(), "Finanční úřad");
  list("cb_FUprac", vd2::c_pracufo.item, records::TaxWorkplaces(), "Územní pracoviště");
  text("se_01_DIC", vd2::dic.item, "01 Daňové identifikační číslo plátce daně / plátcovy pokladny");
  list("cb_DruhPrijmu", vd2::c_drp.item, Entries(kIncomeKinds), "Druh příjmu");
  list("cb_01a_Vyuctovani", vd2::dapdps_forma.item, Entries(kSettlementKinds), "01a Vyúčtování");
  text("de_ZdanObdobiOd", vd2::zdobd_od.item, "Zdaňovací období od");
  text("de_ZdanObdobiDo", vd2::zdobd_do.item, "do");
  text("de_01b_DuvDodVyuct", vd2::d_zjist.item, "01b Důvody pro podání dodatečného vyúčtování zjištěny dne");
  list("cb_01c_KodRozlisVyuct", vd2::k_rozl.item, Entries(kDistinctionCodes), "01c Kód rozlišení vyúčtování");
  text("de_01d_Datum", vd2::d_ins.item, "01d Datum");
  text("se_Prijmeni", vd2::prijmeni.item, "Příjmení");
  text("se_Jmeno", vd2::jmeno.item, "Jméno");
  text("se_Titul", vd2::titul.item, "Titul");
  text("se_NazevPravnicke", vd2::zkrobchjm.item, "Název právnické osoby");
  auto* address = new QLabel(Q("04 Fyzická i právnická osoba: adresa místa pobytu nebo sídlo"), Body());
  form->addRow(address);
  text("se_Ulice", vd2::ulice.item, "Ulice");
  // The one field on this page limited to whole numbers; the orientation number below is kept as
  // text of limited length.
  text("ne_CisloPopisne", vd2::c_pop.item, "Číslo popisné", true);
  text("se_CisloOrientacni", vd2::c_orient.item, "Číslo orientační");
  text("se_NazevObceMestskeCasti", vd2::naz_obce.item, "Název obce/městské části");
  text("se_PSC", vd2::psc.item, "PSČ");
  text("de_05_Lhuta", vd2::lh_odv.item, "05 Lhůta");
  // Has to stay last. A control bound after it would be shown empty, and the next save would store
  // that emptiness over the record's value.
  ShowRecord();
}

// ---- part I ------------------------------------------------------------------------------

TF_VyuctSDPstr2::TF_VyuctSDPstr2(QWidget* owner, TSrazDanPrijVyuct_obj& record)
    : TWithholdingPage(owner, record, "F_VyuctSDPstr2", "Aktualizace vyúčtování daně z příjmů - část I.") {
  setMinimumSize(450, 400);
  auto* grid = new QGridLayout(Body());
  // Grid columns: 0 the month, 1..7 columns 1..7, 8 the reference of
  // column 7, 9 column 8, 10 column 8a, 11..12 columns 9 and 10.
  const auto grid_column = [](int c) { return c <= 7 ? c : c == 8 ? 9 : c + 2; };
  // Thirteen headings for grid columns 0 to 12; the loop below counts on that number.
  const char* heads[] = {"", "1", "2", "3", "4", "5", "6", "7", "7 č. j.", "8", "8a", "9", "10"};
  for (int g = 0; g < 13; ++g) grid->addWidget(new QLabel(heads[g], Body()), 0, g);
  // Reused for name after name, since setObjectName makes its own QString. The longest,
  // "ne_MesicSloupec_12_10", takes 21 characters and the closing null.
  char name[40];
  for (int m = 1; m <= 13; ++m) {
    grid->addWidget(new QLabel(m <= 12 ? QString::number(m) : Q("Celkem"), Body()), m, 0);
  }
  // Months and columns count from 1 as on the form, so index 0 of month_, column8a_ and total_
  // stays null and must not be used.
  for (int m = 1; m <= 12; ++m) {
    for (int c = 1; c <= 10; ++c) {
      std::snprintf(name, sizeof name, "ne_MesicSloupec_%02d_%d", m, c);
      QLineEdit* e = Edit(Body(), name, vd2::MonthCell(m, c).item, true, c == 8);
      e->setProperty("tag", m);
      month_[m][c] = e;
      // Columns 1 to 7 keep their numbers, column 8 lands in grid column 9, column 9 in 11 and
      // column 10 in 12. The gaps at 8 and 10 take the reference and column 8a.
      grid->addWidget(e, m, grid_column(c));
      // Hidden, not left out: the edits stay bound, so the record's values pass through a save,
      // and RecalcRow still reads them as inputs.
      if (c == 4 || c == 5 || c == 8) e->hide();
      // Column 8 is left out because it is a result that RecalcRow writes. The month and column
      // are captured by value, as the loop variables are gone when the signal comes.
      if (c != 8) connect(e, &QLineEdit::textChanged, this, [this, m, c] { MonthChanged(m, c); });
    }
    std::snprintf(name, sizeof name, "se_cj_%02d_7", m);
    grid->addWidget(Edit(Body(), name, vd2::Reference(m).item, false), m, 8);
    std::snprintf(name, sizeof name, "ne_MesicSloupec_%02d_8a", m);
    column8a_[m] = Edit(Body(), name, vd2::Column8a(m).item, true, true);
    grid->addWidget(column8a_[m], m, 10);
  }
  for (int c = 1; c <= 10; ++c) {
    std::snprintf(name, sizeof name, "ne_Suma%d", c);
    total_[c] = Edit(Body(), name, vd2::Total(c).item, true, true);
    total_[c]->setProperty("tag", c);
    grid->addWidget(total_[c], 13, grid_column(c));
    if (c == 4 || c == 5 || c == 8) total_[c]->hide();
    // These are the columns whose change also makes MonthChanged recompute a row. The totals row
    // hangs on the total's own signal, so it follows only when a total's text really changes.
    if (c == 1 || c == 4 || c == 5 || c == 7)
      connect(total_[c], &QLineEdit::textChanged, this, [this] { RecalcTotalsRow(); });
  }
  total8a_ = Edit(Body(), "ne_Suma8a", vd2::total_8a.item, true, true);
  grid->addWidget(total8a_, 13, 10);
  // Columns 4, 5 and 8 are the form's, never filled here.
  for (int c : {4, 5, 8}) grid->addWidget(Unused(Body(), "pn_Neobsazeno_" + QString::number(c)), 1, grid_column(c), 13, 1);
  // The connections above are already live here. MonthChanged returns at once during the filling,
  // so column totals are shown as the record holds them, but a changed total still runs
  // RecalcTotalsRow.
  ShowRecord();
}

// Typing 100 into column 1 of month 3, with the other months empty, makes total 1 show 100; that
// change recomputes the totals row, and RecalcRow(3) then renews the month's own columns 8 and 8a.
// A change in column 2, 3, 6, 9 or 10 needs only its total.
void TF_VyuctSDPstr2::MonthChanged(int month, int column) {
  if (filling_) return;
  RecalcColumnTotal(column);
  if (column == 1 || column == 4 || column == 5 || column == 7) RecalcRow(month);
  ne_GlobalChange();
}

// Sums what is on the screen, not what the record holds. The scratch record lets the checked sum
// be used without touching record_ before a save.
void TF_VyuctSDPstr2::RecalcColumnTotal(int column) {
  Type_SrazDanPrijVyuct_obj scratch;
  for (int m = 1; m <= 12; ++m) scratch.SetMonthValue(m, column, ValueOf(month_[m][column]));
  // An overflow has shown the column message and left the total at 0.
  (void)SumTwelveChecked(scratch, column);
  // The totals of columns 1, 4, 5 and 7 bring the totals row along
  // through their own change.
  ShowValue(total_[column], scratch.TotalValue(column));
}

// Whichever month is asked for, its amounts go into month 1 of the scratch record and the results
// are read back from there: for month 7 the edits of row 7 are read, the formula runs on month 1,
// and the results go to row 7.
void TF_VyuctSDPstr2::RecalcRow(int month) {
  Type_SrazDanPrijVyuct_obj scratch;
  for (int c = 1; c <= 10; ++c) scratch.SetMonthValue(1, c, ValueOf(month_[month][c]));
  (void)RowFormulaChecked(scratch, 1);
  ShowValue(month_[month][8], scratch.MonthValue(1, 8));
  ShowValue(column8a_[month], scratch.Int(vd2::Column8a(1)));
}

void TF_VyuctSDPstr2::RecalcTotalsRow() {
  // The row formula over the ten totals, with the same overflow rule.
  Type_SrazDanPrijVyuct_obj scratch;
  // The ten totals take the place of a month's amounts, so the totals row and the month rows share
  // one formula.
  for (int c = 1; c <= 10; ++c) scratch.SetMonthValue(1, c, ValueOf(total_[c]));
  (void)RowFormulaChecked(scratch, 1);
  ShowValue(total_[8], scratch.MonthValue(1, 8));
  ShowValue(total8a_, scratch.Int(vd2::Column8a(1)));
}

// Works on a copy of the record. When the formula refuses, the shared record and the file stay
// untouched and the page keeps its text and its modified flag.
bool TF_VyuctSDPstr2::Save() {
  Type_SrazDanPrijVyuct_obj copy;
  copy.LoadFromBuffer(record_.RecordBuffer());
  // Must come before the formula, which is to see the totals now on the screen and not those last
  // saved.
  StoreControls(copy);
  if (!PartTwoFormulaChecked(copy)) return false;
  // Only now does the shared record take over the page's values together with the computed rows of
  // part II.
  record_.LoadFromBuffer(copy.RecordBuffer());
  return WriteAndMarkSaved();
}

// ---- part II -----------------------------------------------------------------------------

TF_VyuctSDPstr3::TF_VyuctSDPstr3(QWidget* owner, TSrazDanPrijVyuct_obj& record)
    : TWithholdingPage(owner, record, "F_VyuctSDPstr3", "Aktualizace vyúčtování daně z příjmů - část II.") {
  auto* form = new QFormLayout(Body());
  form->addRow(Q("1"), Edit(Body(), "ne_II_1", vd2::PartTwoRow(1).item, true, true));
  // Kept hidden behind the placeholder so that its value is loaded and stored like the others. No
  // member points to it because nothing here recomputes it.
  QLineEdit* row2 = Edit(Body(), "ne_II_2", vd2::PartTwoRow(2).item, true, true);
  row2->hide();
  form->addRow(Q("2"), Unused(Body(), "pn_Neobsazeno_II_2"));
  row3_ = Edit(Body(), "ne_II_3", vd2::PartTwoRow(3).item, true, true);
  row3_->hide();
  form->addRow(Q("3"), Unused(Body(), "pn_Neobsazeno_II_3"));
  form->addRow(Q("4"), Edit(Body(), "ne_II_4", vd2::PartTwoRow(4).item, true, true));
  row5_ = Edit(Body(), "ne_II_5", vd2::PartTwoRow(5).item, true, true);
  form->addRow(Q("ř. 4 - ř. 1   "), row5_);
  QLineEdit* annexes = Edit(Body(), "ne_PocetPriloh", vd2::annex_count.item, true);
  // Edit has given it the full int range; the next line replaces that validator with one for 0 to
  // 255.
  annexes->setValidator(new QIntValidator(0, 255, annexes));
  form->addRow(Q("Počet příloh"), annexes);
  // Rows 3 and 5 are also written by the handler itself. It does so through ShowValue, with
  // filling_ set, so their signals return at once and do not call it again without end.
  for (QLineEdit* e : {row3_, row5_, annexes})
    connect(e, &QLineEdit::textChanged, this, [this] { ne_EditovaneChange(); });
  auto* contact = new QGroupBox(Q("Kontaktní osoba"), Body());
  auto* contact_form = new QFormLayout(contact);
  contact_form->addRow(Q("Jméno"), Edit(contact, "se_SestOsJmeno", vd2::sest_jmeno.item, false));
  contact_form->addRow(Q("Titul"), Edit(contact, "se_SestOsTitul", vd2::sest_titul.item, false));
  contact_form->addRow(Q("Příjmení"), Edit(contact, "se_SestOsPrijmeni", vd2::sest_prijmeni.item, false));
  contact_form->addRow(Q("Telefon"), Edit(contact, "se_SestOsTelefon", vd2::sest_telef.item, false));
  contact_form->addRow(Q("Email"), Edit(contact, "se_SestOsEmail", vd2::sest_email.item, false));
  form->addRow(contact);
  auto* note = new QLabel(Q("Příloha s opravami podle § 38d zákona o daních z příjmů je povinná."), Body());
  note->setObjectName("lb_Poznamka");
  form->addRow(note);
  ShowRecord();
}

// Recomputes on a copy, so the shared record is not changed by typing. The rows shown here reach
// the record when Save stores the bound edits. The number of annexes just typed is not in the
// copy, as only the record's buffer is loaded into it.
void TF_VyuctSDPstr3::ne_EditovaneChange() {
  if (filling_) return;
  Type_SrazDanPrijVyuct_obj copy;
  copy.LoadFromBuffer(record_.RecordBuffer());
  (void)PartTwoFormulaChecked(copy);
  ShowValue(row3_, copy.Int(vd2::PartTwoRow(3)));
  ShowValue(row5_, copy.Int(vd2::PartTwoRow(5)));
  ne_GlobalChange();
}

namespace {

// Building the page is inside the try as well, so a failure there gives the same message as one
// while it is open. True means the page was shown and closed, not that anything was saved.
template <class Page>
bool ShowPage(TSrazDanPrijVyuct_obj& record, QWidget* owner, const char* failure) {
  try {
    Page page(owner, record);
    ShowModal(page);
    return true;
  } catch (const std::exception&) {
    platform::show_message("Chyba", failure, 'E');
    return false;
  }
}

}  // namespace

bool ShowWithholdingPage1(TSrazDanPrijVyuct_obj& record, QWidget* owner) {
  return ShowPage<TF_VyuctSDPstr1>(record, owner,
                                   "Při zpracování: formulář Vyúčtování Daně vybírané srážkou str. 1 došlo k chybě");
}
bool ShowWithholdingPart1(TSrazDanPrijVyuct_obj& record, QWidget* owner) {
  return ShowPage<TF_VyuctSDPstr2>(record, owner,
                                   "Při zpracování: formulář Vyúčtování Daně vybírané srážkou část I. došlo k chybě");
}
bool ShowWithholdingPart2(TSrazDanPrijVyuct_obj& record, QWidget* owner) {
  return ShowPage<TF_VyuctSDPstr3>(
      record, owner, "Při zpracování: formulář Vyúčtování Daně vybírané srážkou - Část II. došlo k chybě");
}

// ---- the main form -----------------------------------------------------------------------

TF_VyuctSrazDanPrij::TF_VyuctSrazDanPrij(QWidget* owner) : QDialog(owner) {
  // Builds the buttons first, then makes sure there are files, and loads the record last. An
  // exception from the later steps leaves the constructor, so a form that exists has a loaded
  // record.
  setObjectName("F_VyuctSrazDanPrij");
  setWindowTitle(Q("Vyúčtování daně vybírané srážkou podle zvláštní sazby daně"));
  auto* layout = new QVBoxLayout(this);
  // One button of a group. A null click leaves the button unconnected by the loop; "b_Konec" is
  // connected separately, because its target is QDialog::reject and not a method of this form.
  struct B {
    const char* name;
    const char* caption;
    void (TF_VyuctSrazDanPrij::*click)();
    bool enabled;
  };
  const auto group = [&](const char* name, const char* caption, std::initializer_list<B> buttons) {
    // Without a caption the group is a plain widget with no frame. The cast gives both branches of
    // the conditional one pointer type.
    QWidget* box = caption ? static_cast<QWidget*>(new QGroupBox(Q(caption), this)) : new QWidget(this);
    box->setObjectName(name);
    auto* row = new QVBoxLayout(box);
    for (const B& b : buttons) {
      auto* button = new QPushButton(Q(b.caption), box);
      button->setObjectName(b.name);
      // Dialog buttons are auto-default in Qt, so without this Enter could press whichever has the
      // focus, the refill among them.
      button->setAutoDefault(false);
      button->setEnabled(b.enabled);
      if (b.click) connect(button, &QPushButton::clicked, this, b.click);
      // Later code finds buttons by these names with operator[], which adds a null pointer for an
      // unknown name. Renaming a button means changing those lookups too.
      buttons_[b.name] = button;
      row->addWidget(button);
    }
    layout->addWidget(box);
  };
  using F = TF_VyuctSrazDanPrij;
  // The page buttons start disabled and are released by EnablePageButtons once the files exist.
  // Printing is enabled from the start.
  group("gb_Vyuctovani", " Vyúčtování daně z příjmů ze závislé činnosti ",
        {{"b_Strana1", "Úvodní", &F::b_Strana1Click, false},
         {"b_Strana2", "Část I.", &F::b_Strana2Click, false},
         {"b_Strana3", "Část II.", &F::b_Strana3Click, false},
         {"b_VyucDanPrij_VytvorSoubor", "Znovu naplnit", nullptr, false},
         {"b_VyucDanPrijTisk", "Tisk", &F::b_VyucDanPrijTiskClick, true}});
  buttons_["b_VyucDanPrijTisk"]->setToolTip(Q("Příloha č.1 - počty zaměstnanců "));
  group("gb_Zastupce", " Údaje o zástupci - daňový subjekt ",
        {{"b_Zastupce", "Zástupce/Subjekt", &F::b_ZastupceClick, false}});
  group("gb_Priloha1", " Příloha č. 1 ",
        {{"b_Priloha1", "Příloha č. 1", &F::b_Priloha1Click, false},
         {"b_Pril1Tisk", "Tisk", &F::b_Priloha1Click, true}});
  group("gb_Ostatni", nullptr,
        {{"b_VytvorSoubor", "Znovu naplnit data z kmenových údajů", &F::b_VytvorSouboryClick, true},
         {"b_ExportXML", "Exportovat data pro FÚ ( soubor XML)", &F::b_ExportXMLClick, true},
         {"b_WebDP", "Přejít na web Daňového portálu", &F::b_WebDPClick, true},
         {"b_Konec", "Ukončit", nullptr, true}});
  connect(buttons_["b_Konec"], &QPushButton::clicked, this, &QDialog::reject);

  auto* web = new QMenu(this);
  web->setObjectName("pm_WebDP");
  struct W {
    const char* name;
    const char* caption;
    const char* letter;
  };
  // The letter is what WebBrowserClick hands on as the preferred browser. The entry of null
  // pointers becomes the separator before the system default.
  const W browsers[] = {{"WebEdge", "Otevřít v Edge", "e"},       {"WebExplorer", "Otevřít v Exploreru", "i"},
                        {"WebFirefox", "Otevřít ve Firefoxu", "f"}, {"WebChrome", "Otevřít v Chrome", "c"},
                        {"WebOpera", "Otevřít v Opeře", "o"},       {nullptr, nullptr, nullptr},
                        {"WebDefault", "Otevřít v základním", "x"}};
  for (const W& w : browsers) {
    if (!w.name) {
      web->addSeparator();
      continue;
    }
    QAction* a = web->addAction(Q(w.caption));
    a->setObjectName(w.name);
    if (w.letter[0] == 'x') a->setToolTip(Q("Otevřít v systému přednastaveném prohlížeči"));
    // Copies the pointer to the letter, not the table row. The string literal lives as long as the
    // program, while browsers is gone when the constructor ends.
    connect(a, &QAction::triggered, this, [this, letter = w.letter] { WebBrowserClick(letter); });
  }
  // A right click offers the choice of browser, while an ordinary click goes through b_WebDPClick
  // with the one already preferred.
  buttons_["b_WebDP"]->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(buttons_["b_WebDP"], &QPushButton::customContextMenuRequested, this,
          [this, web](const QPoint& at) { web->popup(buttons_["b_WebDP"]->mapToGlobal(at)); });

  // The first opening for a company creates the settlement from the payroll.
  const TWithholdingPaths paths = TWithholdingPaths::FromStartParams();
  // With an error code exists() does not throw; a path that cannot be checked answers false and
  // counts as missing. Creation runs only when both the edited and the new file are missing, so
  // existing edits are not overwritten on opening.
  std::error_code ec;
  if (!std::filesystem::exists(paths.edited_file, ec) && !std::filesystem::exists(paths.new_file, ec)) {
    const bool created = Hooks().create_files ? Hooks().create_files() : CreateWithholdingSettlementFiles();
    if (!created)
      throw base::TCommonException(5900,
                                   "Nepodařilo se vytvořit soubor parametrů pro\rVyúčtování daně  vybírané srážkou");
  }
  EnablePageButtons();
  // Made only after the files are known to exist, since Load follows at once and a failure there
  // ends the opening with 5901.
  record_ = std::make_unique<TSrazDanPrijVyuct_obj>();
  Load(5901, "Nepodařilo se načíst soubor parametrů pro\rVyúčtování daně vybírané srážkou");
}

// Defined here and not in the header, where the record's class is only declared: unique_ptr needs
// the complete type to delete it.
TF_VyuctSrazDanPrij::~TF_VyuctSrazDanPrij() = default;

// Zero is success; other answers become an exception with the caller's code and text.
void TF_VyuctSrazDanPrij::Load(int code, const char* text) {
  if (record_->Load() != 0) throw base::TCommonException(code, text);
}

// Leaves "b_Priloha1" and "b_VyucDanPrij_VytvorSoubor" disabled.
void TF_VyuctSrazDanPrij::EnablePageButtons() {
  for (const char* name : {"b_Strana1", "b_Strana2", "b_Strana3", "b_Zastupce"}) buttons_[name]->setEnabled(true);
}

// Keeps the settlement file open just for as long as the page is shown, so a save from the page
// has a file to write to. With an answer other than 0 or 1 no page appears, but CloseFile is
// called all the same.
void TF_VyuctSrazDanPrij::OpenPage(const std::function<void()>& show) {
  const std::uint8_t opened = record_->OpenForWrite(kPageOpenNote);
  if (opened == 0 || opened == 1) show();
  record_->CloseFile();
}

void TF_VyuctSrazDanPrij::b_Strana1Click() {
  OpenPage([this] { (void)ShowWithholdingPage1(*record_, this); });
}
void TF_VyuctSrazDanPrij::b_Strana2Click() {
  OpenPage([this] { (void)ShowWithholdingPart1(*record_, this); });
}
void TF_VyuctSrazDanPrij::b_Strana3Click() {
  OpenPage([this] { (void)ShowWithholdingPart2(*record_, this); });
}
void TF_VyuctSrazDanPrij::b_ZastupceClick() {
  OpenPage([this] {
    // Declared before the form, so it is destroyed after it and the pointer given to the form
    // stays valid throughout.
    const auto payer = WithholdingPayer(*record_);
    try {
      TF_OPlatci form(this, payer.get(), 2);
      ShowModal(form);
    } catch (const std::exception&) {
      platform::show_message("Chyba",
                             "Při zpracování: formulář Vyúčtování Daně z příjmu - údaje o plátci došlo k chybě", 'E');
    }
  });
}

void TF_VyuctSrazDanPrij::b_VyucDanPrijTiskClick() {
  // Closes the record's file before printing, which takes no record from this form.
  record_->CloseFile();
  if (Hooks().print) Hooks().print();
  else PrintWithholdingPages();
}

void TF_VyuctSrazDanPrij::b_VytvorSouboryClick() {
  record_->CloseFile();
  // No is the preselected answer, and anything but Yes leaves the files as they are, because the
  // refill discards manual edits.
  if (platform::ask("Pokračovat?",
                    "Tato akce smaže již vytvořené formuláře a všechny přílohy\ra naplní je znovu aktuálními daty z "
                    "mezd.\rTakže pokud jste již měli data poeditovaná, tak o všechny změny přijdete\rChcete skutečně "
                    "pokračovat?",
                    'Q', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  // The failure is shown here: an exception must not cross Qt's event
  // loop, and the form stays usable with what it holds.
  try {
    const bool created = Hooks().create_files ? Hooks().create_files() : CreateWithholdingSettlementFiles();
    if (!created)
      throw base::TCommonException(5900, "Nepodařilo se vytvořit soubory\rVyúčtování daně vybírané srážkou");
    EnablePageButtons();
    // Loads into the same record object, so pages opened from now on show the refilled data and
    // references to the record stay valid.
    Load(5901, "Nepodařilo se načíst soubor pro\rVyúčtování daně vybírané srážkou");
  } catch (const base::TCommonException& e) {
    e.Show();
  }
}

void TF_VyuctSrazDanPrij::b_Priloha1Click() {
  platform::show_message("Info", "V současné době není k dispozici", 'I');
}

void TF_VyuctSrazDanPrij::b_ExportXMLClick() {
  record_->CloseFile();
  // The button is passed as owner, so the protocol window is freed with the form if it is still
  // open then.
  if (Hooks().export_xml) Hooks().export_xml(buttons_["b_ExportXML"]);
  else ShowExportProtocol(buttons_["b_ExportXML"]);
}

void TF_VyuctSrazDanPrij::b_WebDPClick() {
  const std::string address = WithholdingPortalAddress();
  if (Hooks().open_page) Hooks().open_page(address);
  else (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser());
}

// The choice is stored before the page opens, because b_WebDPClick reads the preferred browser
// back. It therefore also holds for later ordinary clicks on the button.
void TF_VyuctSrazDanPrij::WebBrowserClick(const char* letter) {
  core::SetPreferredBrowser(letter);
  b_WebDPClick();
}

void TF_VyuctSrazDanPrij::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The form lives inside the try block, so a failed creation or load in its constructor is reported
// here too, before any window has appeared.
bool OpenWithholdingSettlement(QWidget* owner) {
  try {
    TF_VyuctSrazDanPrij form(owner);
    ShowModal(form);
    // Freeing the form frees the record, which moves a saved new file to
    // its edited name.
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return true;
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Při zpracování: formuláře Daně z příjmu vybírané srážkou došlo k chybě", 'E');
    return false;
  }
}

void RegisterWithholdingSettlementForm() {
  // The opener answers false however the form ended; errors have already been shown by then. With
  // no owner the form opens as a top-level window.
  tableview::RegisterTableFormOpener(kWithholdingSettlementForm, [](const tableview::TTableFormCall&) {
    (void)OpenWithholdingSettlement(nullptr);
    return false;
  });
}

}  // namespace pel::filings::withholding
