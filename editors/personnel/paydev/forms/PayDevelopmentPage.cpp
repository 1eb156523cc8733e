/*
 * Builds a page of two group boxes, the pay held in the master record context_.kmen above and one
 * record of its salary history below. ShowValues fills the upper box from the record and ends in
 * ShowTotals, which adds up the texts just shown; CollectValues takes only the two dates back. The
 * history list hangs on the master record: LoadHistory puts it there, History() looks it up anew
 * on each use and LeavePage detaches it. Moves through the history pass through Navigate, which
 * refreshes the record count, steps, and redraws through ShowHistoryRecord. The grid button lends
 * the list to the table form and afterwards reloads it, so no pointer to the list may be kept
 * across that click.
 */
#include "editors/personnel/paydev/forms/PayDevelopmentPage.h"

#include <charconv>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::personnel::paydev {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Fields made here start disabled, because they only display. A field the user types into must be
// created without this helper, as the two date fields are.
QLineEdit* Edit(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setEnabled(false);
  return e;
}
QLabel* Label(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}
QComboBox* Combo(QWidget* parent, const QString& name, const std::vector<std::string>& entries) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const std::string& e : entries) c->addItem(Q(e));
  c->setEnabled(false);
  return c;
}
QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

// Rounds to a whole number without decimals. In the default rounding mode nearbyint takes halves
// to the even neighbour, so 2.5 gives "2" and 3.5 gives "4".
std::string Whole(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::nearbyint(v));
  return buffer;
}

// The code itself is the entry's index, so the order of the entries must match the stored codes:
// code 3 selects the fourth entry. A code outside the list selects nothing (-1) instead of leaving
// the previous record's choice standing.
void SelectCode(QComboBox* c, int code) { c->setCurrentIndex(code >= 0 && code < c->count() ? code : -1); }

// Amounts kept in hundredths: two decimals.
std::string Decimals(double v) {
  // "." whatever the machine's locale.
  char buffer[32];
  // to_chars writes no terminating zero, so the string is cut at the returned end pointer. Two
  // decimals are written even for whole values: 1234.5 becomes "1234.50".
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  return std::string(buffer, written.ptr);
}

// The lookup's result is ignored on purpose: if it leaves the text untouched, or finds only
// spaces, the field shows the zero date as its sign for "no date".
std::string DateText(master::Type_Kmen_obj& k, const char* key) {
  std::string text;
  double value = 0;
  (void)k.GetItemByKey(key, text, value);
  text = core::TrimSpaces(text);
  return text.empty() ? "00.00.0000" : text;
}

}  // namespace

// Creates all widgets first, then connects them, and calls ShowHistoryRecord last, since that
// touches the history fields, labels and buttons and needs them to exist. Widgets get a parent on
// creation, so Qt deletes them with the page.
TPayDevelopmentPage::TPayDevelopmentPage(TPersonnelEditorContext& context, QWidget* parent)
    : TPersonnelPage(context, parent) {
  setObjectName("PlatovyFunkcniVyvoj");
  setWindowTitle(QString::fromUtf8("Platový a funkční vývoj"));

  current_ = new QGroupBox(QString::fromUtf8("Aktuálně ve mzdách"), this);
  current_->setObjectName("gb_AktualneVeMzdach");
  auto* cg = new QGridLayout(current_);
  cb_MzdSoust = Combo(current_, "cb_MzdSoust", WageSystemEntries());
  cb_TarStupen = Combo(current_, "cb_TarStupen", NumberEntries(12));
  cb_TarTrida = Combo(current_, "cb_TarTrida", NumberEntries(16));
  cb_StupnicePT = Combo(current_, "cb_StupnicePT", TariffScaleEntries());
  cb_Funkce = Combo(current_, "cb_Funkce", {});
  ne_SkutUvazek = Edit(current_, "ne_SkutUvazek");
  ne_Mzda = Edit(current_, "ne_Mzda");
  ne_OsOhod = Edit(current_, "ne_OsOhod");
  // The next free grid row, shared with put through its reference capture. Code that places
  // widgets by hand must advance it once a line is full, or the next line lands on top.
  int row = 0;
  const auto put = [&](const char* label, QWidget* w) {
    cg->addWidget(new QLabel(QString::fromUtf8(label), current_), row, 0);
    cg->addWidget(w, row++, 1, 1, 2);
  };
  put("Mzdová soustava", cb_MzdSoust);
  put("Platový\nstupeň", cb_TarStupen);
  put("Platová\nTřída", cb_TarTrida);
  put("Stupnice platových tarifů", cb_StupnicePT);
  put("Skutečný\núvazek", ne_SkutUvazek);
  put("Funkce", cb_Funkce);
  put("Mzda", ne_Mzda);
  put("Os.oh.", ne_OsOhod);
  cg->addWidget(new QLabel(QString::fromUtf8("Příplatky"), current_), row++, 0);
  // Arrays count from 0 while object names count from 1: index 0 is "ne_Pripl1", "e_Pripl1Text"
  // and "chb_PP_DoPers_1".
  for (int n = 0; n < 5; ++n) {
    const QString k = QString::number(n + 1);
    ne_Pripl[n] = Edit(current_, "ne_Pripl" + k);
    e_PriplText[n] = Edit(current_, "e_Pripl" + k + "Text");
    chb_PP_DoPers[n] = new QCheckBox(current_);
    chb_PP_DoPers[n]->setObjectName("chb_PP_DoPers_" + k);
    chb_PP_DoPers[n]->setEnabled(false);
    cg->addWidget(ne_Pripl[n], row, 0);
    cg->addWidget(e_PriplText[n], row, 1);
    cg->addWidget(chb_PP_DoPers[n], row++, 2);
  }
  // Made directly and not through Edit, so that the two date fields stay enabled.
  de_MzdVymerPlatnostOD = new QLineEdit(current_);
  de_MzdVymerPlatnostOD->setObjectName("de_MzdVymerPlatnostOD");
  de_MzdVymerDatumVystaveni = new QLineEdit(current_);
  de_MzdVymerDatumVystaveni->setObjectName("de_MzdVymerDatumVystaveni");
  put("Mzdový výměr: Platnost", de_MzdVymerPlatnostOD);
  put("Mzdový výměr: Vystaven", de_MzdVymerDatumVystaveni);
  L_CelkemBezPripl = Label(current_, "L_CelkemBezPripl");
  L_CelkemPripl = Label(current_, "L_CelkemPripl");
  L_Celkem = Label(current_, "L_Celkem");
  L_CelkemDoHistPripl = Label(current_, "L_CelkemDoHistPripl");
  L_CelkemDoHist = Label(current_, "L_CelkemDoHist");
  // Four columns share this row; only the caption in the last one advances the counter.
  cg->addWidget(L_CelkemBezPripl, row, 0);
  cg->addWidget(L_CelkemPripl, row, 1);
  cg->addWidget(L_Celkem, row, 2);
  cg->addWidget(new QLabel(QString::fromUtf8("i s neoznačenými příplatky"), current_), row++, 3);
  cg->addWidget(new QLabel(QString::fromUtf8("Přenos do historie"), current_), row++, 0);
  cg->addWidget(L_CelkemDoHistPripl, row, 1);
  cg->addWidget(L_CelkemDoHist, row, 2);
  cg->addWidget(new QLabel(QString::fromUtf8("pouze s označenými příplatky (takto půjde případně do historie)"),
                           current_),
                row++, 3);

  history_ = new QGroupBox(QString::fromUtf8("Vybraná položka z historie"), this);
  history_->setObjectName("gb_VybranaPolozkaZHistorie");
  auto* hg = new QGridLayout(history_);
  e_MzdSoustHist = Edit(history_, "e_MzdSoustHist");
  e_TarStupenHist = Edit(history_, "e_TarStupenHist");
  e_TarTridaHist = Edit(history_, "e_TarTridaHist");
  e_StupnicePTHist = Edit(history_, "e_StupnicePTHist");
  e_SkutUvazekHist = Edit(history_, "e_SkutUvazekHist");
  e_FunkceHist = Edit(history_, "e_FunkceHist");
  p_MzdaHist = Edit(history_, "p_MzdaHist");
  p_OsOhodHist = Edit(history_, "p_OsOhodHist");
  e_DatumZmeny = Edit(history_, "e_DatumZmeny");
  // The history box has its own grid layout, so counting starts again from the top.
  row = 0;
  const auto hput = [&](const char* label, QWidget* w) {
    hg->addWidget(new QLabel(QString::fromUtf8(label), history_), row, 0);
    hg->addWidget(w, row++, 1);
  };
  hput("Datum změny", e_DatumZmeny);
  hput("Mzdová soustava", e_MzdSoustHist);
  hput("Platový stupeň", e_TarStupenHist);
  hput("Platová třída", e_TarTridaHist);
  hput("Stupnice platových tarifů", e_StupnicePTHist);
  hput("Skutečný úvazek", e_SkutUvazekHist);
  hput("Funkce", e_FunkceHist);
  hput("Mzda", p_MzdaHist);
  hput("Os.oh.", p_OsOhodHist);
  for (int n = 0; n < 5; ++n) {
    const QString k = QString::number(n + 1);
    p_PriplHist[n] = Edit(history_, "p_Pripl" + k + "Hist");
    e_PriplTextHist[n] = Edit(history_, "e_Pripl" + k + "TextHist");
    hg->addWidget(p_PriplHist[n], row, 0);
    hg->addWidget(e_PriplTextHist[n], row++, 1);
  }
  L_Pending = Label(history_, "L_PridaniDoHistorie", QString::fromUtf8(kPendingHistoryNote));
  L_CelkemBezPriplHist = Label(history_, "L_CelkemBezPriplHist");
  L_CelkemPriplHist = Label(history_, "L_CelkemPriplHist");
  L_CelkemHist = Label(history_, "L_CelkemHist");
  hg->addWidget(L_Pending, row++, 0, 1, 2);
  hg->addWidget(L_CelkemBezPriplHist, row, 0);
  hg->addWidget(L_CelkemPriplHist, row, 1);
  hg->addWidget(L_CelkemHist, row++, 2);
  auto* nav = new QHBoxLayout;
  b_PlatFuncVyvojZac = Button(history_, "b_PlatFuncVyvojZac", "<<");
  b_PlatFuncVyvojVzad = Button(history_, "b_PlatFuncVyvojVzad", "<");
  L_PlatFuncVyvojUkaz = Label(history_, "L_PlatFuncVyvojUkaz");
  b_PlatFuncVyvojVpred = Button(history_, "b_PlatFuncVyvojVpred", ">");
  b_PlatFuncVyvojKon = Button(history_, "b_PlatFuncVyvojKon", ">>");
  b_PlatFuncVyvojHist =
      Button(history_, "b_PlatFuncVyvojHist", QString::fromUtf8("Platový a funkční vývoj - editace a tabulka"));
  // The list type is spelled out because buttons and a label have different pointer types, from
  // which the loop could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{b_PlatFuncVyvojZac, b_PlatFuncVyvojVzad, L_PlatFuncVyvojUkaz,
                                                    b_PlatFuncVyvojVpred, b_PlatFuncVyvojKon, b_PlatFuncVyvojHist})
    nav->addWidget(w);
  hg->addLayout(nav, row, 0, 1, 3);
  connect(b_PlatFuncVyvojZac, &QPushButton::clicked, this, [this] { b_PlatFuncVyvojZacClick(); });
  connect(b_PlatFuncVyvojVzad, &QPushButton::clicked, this, [this] { b_PlatFuncVyvojVzadClick(); });
  connect(b_PlatFuncVyvojVpred, &QPushButton::clicked, this, [this] { b_PlatFuncVyvojVpredClick(); });
  connect(b_PlatFuncVyvojKon, &QPushButton::clicked, this, [this] { b_PlatFuncVyvojKonClick(); });
  connect(b_PlatFuncVyvojHist, &QPushButton::clicked, this, [this] { b_PlatFuncVyvojHistClick(); });
  // The two wage-assessment dates are this page's only input.
  for (QLineEdit* e : {de_MzdVymerPlatnostOD, de_MzdVymerDatumVystaveni})
    connect(e, &QLineEdit::textEdited, this, [this] {
      // Qt sends textEdited for the user's typing and not for setText; showing_ additionally keeps
      // ShowValues from marking the page as modified.
      if (showing_) return;
      modified_ = true;
      emit Changed();
    });

  auto* top = new QVBoxLayout(this);
  top->addWidget(current_);
  top->addWidget(history_);
  navigator_ = {};
  ShowHistoryRecord();
}

TPayDevelopmentPage::~TPayDevelopmentPage() = default;

// Gives null without a master record, without a history, or when the attached list is of another
// type. Callers must check before use.
payrolldata::TExtObjectListMZVHist* TPayDevelopmentPage::History() const {
  return context_.kmen ? dynamic_cast<payrolldata::TExtObjectListMZVHist*>(context_.kmen->SalaryHistory()) : nullptr;
}

// Without a master record the fields keep what they showed. The method must reach its end once
// showing_ is set, because that flag is cleared only there; an early return in between would make
// later typing go unnoticed.
void TPayDevelopmentPage::ShowValues() {
  master::Type_Kmen_obj* k = context_.kmen;
  if (k == nullptr) return;
  showing_ = true;
  const int wage_form = k->ItemByte("Y4c");
  SelectCode(cb_MzdSoust, wage_form);
  SelectCode(cb_TarStupen, k->ItemByte("Y4b"));
  SelectCode(cb_TarTrida, k->ItemByte("Y4a"));
  SelectCode(cb_StupnicePT, k->ItemByte("Y4f"));
  ne_SkutUvazek->setText(Q(core::TrimSpaces(k->ItemText("Y5a"))));

  // The code list of functions, shown as its number, three dots and text.
  cb_Funkce->clear();
  // The value is cut to an integer, and its decimal text is compared with the trimmed ID below.
  // Function 7 therefore matches the ID "7" but not "007".
  const int function = static_cast<int>(k->ItemValue("Y6c"));
  int chosen = -1;
  if (context_.view && context_.view->EOLExtCis) {
    auto& list = *context_.view->EOLExtCis;
    for (int i = 0; i < list.Count(); ++i) {
      auto* f = dynamic_cast<records::Type_Data_obj*>(list.Items(i));
      if (f == nullptr) continue;
      const std::string id = core::TrimSpaces(f->ItemText("ID"));
      cb_Funkce->addItem(Q(id + "..." + core::TrimSpaces(f->ItemText("Obsah"))));
      if (id == std::to_string(function)) chosen = cb_Funkce->count() - 1;
    }
  }
  // No list, or no entry with this number: the bare number is added as an entry of its own, so a
  // stored function 12 still shows as "12" and not as an empty box.
  if (chosen < 0) {
    cb_Funkce->addItem(QString::number(function));
    chosen = cb_Funkce->count() - 1;
  }
  cb_Funkce->setCurrentIndex(chosen);

  // A monthly wage is whole crowns; an hourly one keeps its decimals.
  const bool hourly = wage_form == 1;
  // The limits come before the texts because QLineEdit cuts a text to its maximum length. 32767 is
  // Qt's default and lifts a shorter limit left by a record shown earlier.
  ne_Mzda->setMaxLength(hourly ? 32767 : 6);
  ne_OsOhod->setMaxLength(hourly ? 32767 : 5);
  ne_Mzda->setText(Q(hourly ? Decimals(k->ItemValue("Y12a")) : Whole(k->ItemValue("Y12a"))));
  ne_OsOhod->setText(Q(hourly ? Decimals(k->ItemValue("Y12b")) : Whole(k->ItemValue("Y12b"))));
  payrolldata::TExtObjectListNazMPol* items = context_.view ? context_.view->EOLNazMPol.get() : nullptr;
  for (int n = 1; n <= 5; ++n) {
    // Premium n lies under item 12 + n, with the amount in part "a" and its kind in part "b":
    // premium 1 reads Y13a and Y13b, premium 5 reads Y17a and Y17b.
    const std::string base = "Y" + std::to_string(12 + n);
    const std::string amount = base + "a";
    ne_Pripl[n - 1]->setMaxLength(IsDecimalRateKind(k->ItemByte(base + "b")) ? 32767 : 5);
    ne_Pripl[n - 1]->setText(Q(IsDecimalRateKind(k->ItemByte(base + "b")) ? Decimals(k->ItemValue(amount))
                                                                           : Whole(k->ItemValue(amount))));
    // The description needs the view's list of item names; without that list the field is left
    // blank while the amount still shows.
    e_PriplText[n - 1]->setText(items ? Q(payrolldata::SalaryComponentText(n, *k, *items)) : QString());
    // Both start out empty for each premium, so a mark the lookup does not set counts as 0 and
    // leaves the box unchecked.
    std::string text;
    double mark = 0;
    (void)k->GetItemByKey("_PP_DoPers_" + std::to_string(n), text, mark);
    chb_PP_DoPers[n - 1]->setChecked(mark != 0);
  }
  de_MzdVymerPlatnostOD->setText(Q(DateText(*k, "PE029")));
  de_MzdVymerDatumVystaveni->setText(Q(DateText(*k, "PE030")));
  // Must follow the amounts and check boxes, since it reads them from the widgets and not from the
  // record.
  ShowTotals();
  showing_ = false;
}

// Works from the displayed texts, so the totals agree with what the user sees: a monthly wage of
// 15000.4 is shown, and handed on, as "15000". All five premiums are passed together with their
// marks, which separate the full total from the one meant for the history.
void TPayDevelopmentPage::ShowTotals() {
  const auto number = [](const QLineEdit* e) { return PanelNumber(e->text().toStdString()); };
  double premiums[5];
  bool marked[5];
  for (int n = 0; n < 5; ++n) {
    premiums[n] = number(ne_Pripl[n]);
    marked[n] = chb_PP_DoPers[n]->isChecked();
  }
  const TPayTotals t = ComputePayTotals(number(ne_Mzda), number(ne_OsOhod), premiums, marked);
  L_CelkemBezPripl->setText(Q(TotalText(t.without_premiums)));
  L_CelkemPripl->setText(Q(TotalText(t.premiums)));
  L_Celkem->setText(Q(TotalText(t.total)));
  L_CelkemDoHistPripl->setText(Q(TotalText(t.marked_premiums)));
  L_CelkemDoHist->setText(Q(TotalText(t.to_history)));
}

// Stores the dates one after the other and stops at the first that cannot be read, with the focus
// put on it. If the second is refused, the first has already been written to the record. Without a
// record there is nothing to store and the result is true.
bool TPayDevelopmentPage::CollectValues() {
  master::Type_Kmen_obj* k = context_.kmen;
  if (k == nullptr) return true;
  struct Date {
    QLineEdit* edit;
    const char* key;
  };
  for (const Date& d : {Date{de_MzdVymerPlatnostOD, "PE029"}, Date{de_MzdVymerDatumVystaveni, "PE030"}}) {
    const std::string text = d.edit->text().trimmed().toStdString();
    // Starts as the empty date. A blank field skips the parsing and leaves it so, and an empty
    // date is stored as an empty string.
    core::TYPDATUM date{};
    if (!text.empty() && !core::DotTextToDate(text, true, date)) {
      platform::show_message("Chyba", "Datum není správně: " + text, 'E');
      d.edit->setFocus();
      return false;
    }
    (void)k->SetItemByKey(d.key, date == core::TYPDATUM{} ? std::string() : core::DateToDotText(date));
  }
  return true;
}

// Only the two dates need switching; the other fields and the check boxes are disabled from their
// creation.
void TPayDevelopmentPage::SetReadOnly(bool readOnly) {
  de_MzdVymerPlatnostOD->setReadOnly(readOnly);
  de_MzdVymerDatumVystaveni->setReadOnly(readOnly);
}

// Loads the list onto the master record, from where History() fetches it. The view is optional:
// without it the code lists of functions and item names are passed as null.
bool TPayDevelopmentPage::LoadHistory() {
  if (context_.kmen == nullptr) return false;
  tableview::TExtTableIndexFilter* v = context_.view;
  return payrolldata::LoadSalaryHistory(*context_.kmen, true, 0, v ? v->EOLExtCis.get() : nullptr,
                                        v ? v->EOLNazMPol.get() : nullptr);
}

bool TPayDevelopmentPage::EnterPage() {
  if (!LoadHistory()) return false;
  Navigate(2);
  return true;
}

// The list is detached and the navigator reset before the redraw, so that ShowHistoryRecord does
// not draw from a list that has been given up.
void TPayDevelopmentPage::LeavePage() {
  if (context_.kmen) context_.kmen->SetSalaryHistory(nullptr);
  navigator_ = {};
  ShowHistoryRecord();
}

// The count is read from the list before each step, because loading, leaving and the grid button
// change the list behind the navigator's back. No list counts as 0 records.
void TPayDevelopmentPage::Navigate(int step) {
  payrolldata::TExtObjectListMZVHist* h = History();
  navigator_.count = h ? h->Count() : 0;
  navigator_.Step(step);
  ShowHistoryRecord();
}

void TPayDevelopmentPage::ShowHistoryRecord() {
  payrolldata::TExtObjectListMZVHist* h = History();
  // The index is checked against the navigator's count and against the list itself, which may have
  // become shorter since the last step. Everything below that touches a record relies on this
  // test.
  const bool any = h != nullptr && navigator_.count > 0 && navigator_.index >= 0 && navigator_.index < h->Count();
  L_PlatFuncVyvojUkaz->setText(Q(navigator_.CounterText()));
  b_PlatFuncVyvojZac->setEnabled(any && navigator_.CanGoBack());
  b_PlatFuncVyvojVzad->setEnabled(any && navigator_.CanGoBack());
  b_PlatFuncVyvojVpred->setEnabled(any && navigator_.CanGoForward());
  b_PlatFuncVyvojKon->setEnabled(any && navigator_.CanGoForward());
  // Stays enabled even with no record to show, since its click loads a missing history by itself.
  b_PlatFuncVyvojHist->setEnabled(true);
  std::vector<QLineEdit*> all = {e_MzdSoustHist, e_TarStupenHist, e_TarTridaHist, e_StupnicePTHist, e_SkutUvazekHist,
                                 e_FunkceHist,   p_MzdaHist,      p_OsOhodHist,   e_DatumZmeny};
  for (int n = 0; n < 5; ++n) {
    all.push_back(p_PriplHist[n]);
    all.push_back(e_PriplTextHist[n]);
  }
  // With no record, the fields and totals of the previous one are wiped, and the return comes
  // before the list is dereferenced.
  if (!any) {
    for (QLineEdit* e : all) e->clear();
    L_Pending->setVisible(false);
    for (QLabel* l : {L_CelkemBezPriplHist, L_CelkemPriplHist, L_CelkemHist}) l->clear();
    return;
  }
  payrolldata::Type_MZVHist_obj& r = *h->EntryAt(navigator_.index);
  const auto text = [&](const std::string& key) { return Q(core::TrimSpaces(r.ItemText(key))); };
  // The note appears only beside a flagged record, the same kind that the grid button takes out of
  // the list before editing.
  L_Pending->setVisible(r.Flag());
  e_MzdSoustHist->setText(Q(CodeAsEntry(WageSystemEntries(), r.ItemText("PFMzS"))));
  e_TarStupenHist->setText(text("PFTSt"));
  e_TarTridaHist->setText(text("PFTTr"));
  e_StupnicePTHist->setText(Q(CodeAsEntry(TariffScaleEntries(), r.ItemText("PFSPT"))));
  e_SkutUvazekHist->setText(text("PFSkU"));
  e_FunkceHist->setText(text("PFFun"));
  p_MzdaHist->setText(text("PFMzd"));
  p_OsOhodHist->setText(text("PFOsO"));
  e_DatumZmeny->setText(text("PFZmD"));
  for (int n = 1; n <= 5; ++n) {
    // The key tables are indexed by premium number from 1, the widget arrays from 0, hence the n -
    // 1.
    p_PriplHist[n - 1]->setText(text(payrolldata::HistAmountKeys[n]));
    e_PriplTextHist[n - 1]->setText(text(payrolldata::HistTextKeys[n]));
  }
  const auto number = [](const QLineEdit* e) { return PanelNumber(e->text().toStdString()); };
  double premiums[5];
  // All false: a history record has no marks here, and only the three totals that do not depend on
  // them are shown.
  const bool marked[5] = {};
  for (int n = 0; n < 5; ++n) premiums[n] = number(p_PriplHist[n]);
  const TPayTotals t = ComputePayTotals(number(p_MzdaHist), number(p_OsOhodHist), premiums, marked);
  L_CelkemBezPriplHist->setText(Q(TotalText(t.without_premiums)));
  L_CelkemPriplHist->setText(Q(TotalText(t.premiums)));
  L_CelkemHist->setText(Q(TotalText(t.total)));
}

// Whatever happens to the grid, the history is loaded again and redrawn from its last record. The
// pointer h must not be used after that reload.
void TPayDevelopmentPage::b_PlatFuncVyvojHistClick() {
  payrolldata::TExtObjectListMZVHist* h = History();
  if (h == nullptr && LoadHistory()) h = History();
  if (h != nullptr) {
    // The record the computation will add is not the user's to edit.
    for (int i = h->Count() - 1; i >= 0; --i)
      if (h->EntryAt(i)->Flag()) {
        // The search runs from the end and stops after one deletion, so only the last flagged
        // record goes and the shifted indexes are not used again.
        h->Delete(i);
        break;
      }
    // The opener's call carries no list, so it has to be in the hand-over slot before the opener
    // runs.
    HandPayHistoryToScreen(h);
    // If no opener is registered for this form, nothing is shown and the method goes on to the
    // reload.
    if (const tableview::TTableFormOpener* open = tableview::TableFormOpener(kPayHistoryTableForm)) {
      tableview::TTableFormCall call;
      call.form = kPayHistoryTableForm;
      call.table_code = kPayHistoryTableCode;
      call.read_only = context_.readOnly;
      call.filter = context_.view;
      (void)(*open)(call);
    }
    // Empties the slot in case the opener did not take the list; the reload that follows would
    // otherwise leave an outdated pointer there.
    HandPayHistoryToScreen(nullptr);
  }
  if (LoadHistory()) {
    // Sorting has to come before Navigate, which picks the last record by its position in the
    // list.
    if (auto* fresh = History()) fresh->SortByIndex(1, -1, false);
  }
  Navigate(2);
}

// With a parent, Qt deletes the page together with it; with a null parent the caller has to delete
// it.
TPersonnelPage* MakePayDevelopmentPage(TPersonnelEditorContext& context, QWidget* parent) {
  return new TPayDevelopmentPage(context, parent);
}

}  // namespace pel::editors::personnel::paydev
