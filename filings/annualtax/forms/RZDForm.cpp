/*
 * Edits annual tax settlement records one at a time in a modal dialog that
 * ShowAnnualSettlementEditor opens over a list and that reports back the indexes it saved.
 * ShowRecord turns a record into a TRzdEntry and fills the widgets from it; ScreenEntry reads the
 * widgets back into the same structure, on which the totals, refund preview, checks and storing
 * all work. While showing_ is true the change handlers do nothing, so filling the screen does not
 * count as editing. The enabled state of save_ doubles as the flag for unsaved changes, and moving
 * to another record or closing asks about it first. Line edits are found by object name through
 * edits_, so those names must match exactly, including case.
 */
#include "filings/annualtax/forms/RZDForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <tuple>

#include "base/app/AppContext.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "reports/ledger/PayrollLedger.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::filings {

namespace {

namespace pd = payrolldata;

// Both directions go through UTF-8, so accented text survives the way from an entry to a widget
// and back.
QString RzdQ(const std::string& s) { return QString::fromStdString(s); }
std::string RzdS(const QString& s) { return s.toStdString(); }

// The income table's fields by row (0 the current employment).
std::string RzdIncomeName(int row) { return row == 0 ? "LEZdPrijem" : "LEZdPrijem" + std::to_string(row); }
// Row 0 has no number: row 0 gives "LeZaloha", row 3 gives "LeZaloha3". The stems differ in case
// (LEZdPrijem, LeZaloha, LEBonus), and the lookup in edits_ is case-sensitive.
std::string RzdAdvanceName(int row) { return row == 0 ? "LeZaloha" : "LeZaloha" + std::to_string(row); }
std::string RzdBonusName(int row) { return row == 0 ? "LEBonus" : "LEBonus" + std::to_string(row); }
// The six savings fields in the order of kRzdSavingsItems.
constexpr const char* kRzdSavingsNames[] = {"LEPenzPripojSt", "LEDopPenSporeni", "LEPenzPojInstPen",
                                            "LEZivPOj",       "LeDIP",           "LePojDloPec"};
// Paired with kRzdSavingsNames by index in BuildBasicPage, so the captions, the names and
// pd::kRzdSavingsItems have to be reordered together.
constexpr const char* kRzdSavingsCaptions[] = {"Penzijní připojištění se st. příspěvkem",
                                               "Doplňkové penzijní spoření",
                                               "Penzijní pojištění u instituce penzijního pojištění",
                                               "Soukromé životní pojištění",
                                               "Dlouhodobý investiční produkt",
                                               "Pojištění dlouhodobé péče"};
// The field of a deduction with a cap of its own.
std::string RzdLimitedFieldName(int item) {
  // A savings item gets its field from its position in kRzdSavingsItems. Anything else is taken as
  // an interest item: 9542 gives LEUroky and every other number LEUrokyOd2021, without an error
  // for an unknown item.
  for (std::size_t i = 0; i < pd::kRzdSavingsItems.size(); ++i)
    if (pd::kRzdSavingsItems[i] == item) return kRzdSavingsNames[i];
  return item == 9542 ? "LEUroky" : "LEUrokyOd2021";
}

// The children's and persons' fields, the number after the last underscore
// the row.
std::string RzdChildName(const char* stem, int row) { return std::string(stem) + std::to_string(row); }

// Appends without clearing, so it is meant for a box that is still empty. Adding the first line to
// an empty box also selects it, which emits currentIndexChanged; the boxes here are therefore
// filled before their handlers are connected.
template <std::size_t N>
void RzdFill(QComboBox* c, const char* const (&lines)[N]) {
  for (const char* l : lines) c->addItem(QString::fromUtf8(l));
}

// An empty line clears the choice, and so does a text the box does not offer, because findText
// then returns -1. Signals are emitted as usual, so callers that fill the screen hold showing_.
void RzdSelect(QComboBox* c, const std::string& line) {
  c->setCurrentIndex(line.empty() ? -1 : c->findText(RzdQ(line)));
}

// Counterpart of RzdSelect: no choice reads back as an empty string, so an empty value in an entry
// stays empty on its way through the box.
std::string RzdChosen(const QComboBox* c) { return c->currentIndex() < 0 ? std::string() : RzdS(c->currentText()); }

QLabel* RzdLabel(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// The read-only colour of the fields the user may not change.
void RzdReadOnlyLook(QLineEdit* e, bool read_only) {
  e->setReadOnly(read_only);
  // RzdFocusColour restores this same colour when a read-only field loses the focus; the two have
  // to stay equal.
  e->setStyleSheet(read_only ? QStringLiteral("background-color: #C0DCC1;") : QString());
}

}  // namespace

// Builds the widgets first and connects their signals afterwards. The order matters because E()
// looks a field up in edits_ and throws for a name that Edit() has not registered yet.
TRZDForm::TRZDForm(QWidget* parent) : QDialog(parent) {
  setObjectName("RZDForm");
  setWindowTitle(QString::fromUtf8(kRzdFormTitle));
  auto* outer = new QVBoxLayout(this);

  auto* menu = new QMenuBar(this);
  menu->setObjectName("MainMenu");
  outer->setMenuBar(menu);
  // This action is more than a menu entry: MarkChanged enables it, and AskSaveChanges and
  // closeEvent read isEnabled() to learn whether there is anything to save.
  save_ = menu->addAction(QString::fromUtf8("Uložit změny"));
  save_->setObjectName("MnUlozit");
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save_, &QAction::triggered, this, [this] { SaveCommand(); });
  QAction* wage_list = menu->addAction(QString::fromUtf8("Mzdový List (loňský) "));
  wage_list->setObjectName("MnMzdovyList");
  wage_list->setToolTip(QString::fromUtf8("Náhled na sestavu mzdových listů loňského roku"));
  // Decided once, when the dialog is built; the entry does not follow a wage list that appears
  // while the editor is open.
  wage_list->setEnabled(reports::LastYearWageListExists());
  connect(wage_list, &QAction::triggered, this, [this] {
    master::Type_Kmen_obj* employee = record_ ? record_->GetEmployee() : nullptr;
    if (employee == nullptr) return;
    // A report that fails says why; the editor stays as it was.
    try {
      std::unique_ptr<reports::MZLTTableIndexFilter> view;
      reports::RunLastYearLedger(view, employee);
    } catch (const std::exception& e) {
      core::ShowInfoBox(e.what(), 'E');
    }
  });
  QAction* documents = menu->addAction(QString::fromUtf8("Dokumenty"));
  documents->setObjectName("MnDokumenty");
  documents->setToolTip(QString::fromUtf8("Otevře dokumentaci k RZD"));
  connect(documents, &QAction::triggered, this, [this] {
    // Without a handler the entry does nothing. The ID is taken from the field on screen, and a
    // text that is not a number, such as the empty field before a record is shown, passes 0.
    if (!documents_) return;
    bool ok = false;
    const int id = E("LEIdzam")->text().trimmed().toInt(&ok);
    documents_(ok ? id : 0);
  });
  QMenu* print = menu->addMenu(QString::fromUtf8("Tisk"));
  print->setObjectName("MnTisk");
  QAction* print_form = print->addAction(QString::fromUtf8("Tisk Formuláře"));
  print_form->setObjectName("MnTiskFormulare");
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  menu_prev_ = menu->addAction(QString::fromUtf8("&Předchozí"));
  menu_prev_->setObjectName("MnPredchozi");
  menu_prev_->setToolTip(QString::fromUtf8("Předchozí zaměstnanec"));
  connect(menu_prev_, &QAction::triggered, this, [this] { PreviousCommand(); });
  menu_next_ = menu->addAction(QString::fromUtf8("&Další"));
  menu_next_->setObjectName("MnDalsi");
  menu_next_->setToolTip(QString::fromUtf8("Další zaměstnanec"));
  connect(menu_next_, &QAction::triggered, this, [this] { NextCommand(); });
  QAction* close_item = menu->addAction(QString::fromUtf8("Zavřít"));
  close_item->setObjectName("MnZavrit");
  // Goes through close() and so through closeEvent, which asks about unsaved changes.
  connect(close_item, &QAction::triggered, this, [this] { close(); });
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  help->setObjectName("Npov");
  // The lambda copies context, because it runs long after the loop variables are gone.
  for (const auto& [name, caption, context] :
       {std::tuple{"MnAktualni", "Aktuální", 0}, std::tuple{"MnObsah", "Obsah", 50000}}) {
    QAction* a = help->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [context] { base::CurrentAppContext().ShowHelp(context); });
  }
  QAction* version = help->addAction(QString::fromUtf8("Verze"));
  version->setObjectName("MnVerze");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });

  // The header above the pages.
  auto* head = new QGridLayout;
  outer->addLayout(head);
  int col = 0;
  // Puts the caption in row 0 and the widget below it in row 1. Only the second call advances col,
  // so both share a column: the first pair lands in column 0, the next in column 1.
  const auto add = [&](const char* caption, QWidget* w) {
    head->addWidget(RzdLabel(this, caption), 0, col);
    head->addWidget(w, 1, col++);
  };
  add("Osobní číslo", Edit(this, "LEOscis", true));
  add("ID", Edit(this, "LEIdzam", true));
  E("LEIdzam")->setToolTip(QString::fromUtf8("Id zaměstnance"));
  add("Jméno", Edit(this, "LEJmeno"));
  add("Příjmení", Edit(this, "LePrijmeni"));
  add("Titul před", Edit(this, "LeTitulPred"));
  add("Titul za", Edit(this, "LeTitulZa"));
  request_month_ = Combo(this, "Cb_MesZadosti");
  RzdFill(request_month_, pd::kRzdRequestMonthLines);
  add("Zaměstnanec požádál o RZD v měsíci", request_month_);
  processing_month_ = Combo(this, "Cb_MesZprac");
  RzdFill(processing_month_, pd::kRzdProcessingMonthLines);
  add("Měsíc, ve kterém bude RZD zpracováno (10320)", processing_month_);
  settle_ = new QCheckBox(QString::fromUtf8("Zúčtovat (provést roční zúčtování)"), this);
  settle_->setObjectName("ChbZuctovat");
  checked_ = new QCheckBox(QString::fromUtf8("Zkontrolováno"), this);
  checked_->setObjectName("ChbZkontrolovat");
  checked_->setToolTip(QString::fromUtf8("Slouží pro označení již zkontrolovaného ročního zúčtování"));
  head->addWidget(settle_, 2, 0, 1, 2);
  head->addWidget(checked_, 2, 2);
  prev_ = new QPushButton(QStringLiteral("<"), this);
  prev_->setObjectName("SPPrev");
  next_ = new QPushButton(QStringLiteral(">"), this);
  next_->setObjectName("SPNext");
  connect(prev_, &QPushButton::clicked, this, [this] { PreviousCommand(); });
  connect(next_, &QPushButton::clicked, this, [this] { NextCommand(); });
  head->addWidget(prev_, 2, 3);
  head->addWidget(next_, 2, 4);
  head->addWidget(RzdLabel(this, "Vratka daně "), 2, 5);
  head->addWidget(Edit(this, "LeVratkaDane", true), 2, 6);
  head->addWidget(RzdLabel(this, "Vratka bonusu "), 2, 7);
  head->addWidget(Edit(this, "LeVratkaBonusu", true), 2, 8);
  head->addWidget(RzdLabel(this, "Poznámka :"), 3, 0);
  note_ = new QPlainTextEdit(this);
  note_->setObjectName("MemPoznamka");
  note_->setMaximumHeight(50);
  head->addWidget(note_, 3, 1, 1, 7);
  head->addWidget(RzdLabel(this, "(max 250 znaků)"), 3, 8);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl");
  outer->addWidget(pages_, 1);
  // The page has no parent yet; addTab hands it to the tab widget, which then owns it. Building it
  // also registers its line edits in edits_, which the connections further down need.
  auto* basic = new QWidget;
  basic->setObjectName("TsZakladni");
  BuildBasicPage(basic);
  pages_->addTab(basic, QString::fromUtf8("Základní položky"));
  auto* kids = new QWidget;
  kids->setObjectName("TsDeti");
  BuildChildrenPage(kids);
  pages_->addTab(kids, QString::fromUtf8("Sleva na děti"));
  auto* spouse = new QWidget;
  spouse->setObjectName("TsManzel");
  BuildSpousePage(spouse);
  pages_->addTab(spouse, QString::fromUtf8("Sleva manžel/ka - vyživující osoba"));

  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  position_ = new QLabel(status);
  position_->setObjectName("StatPozice");
  message_ = new QLabel(status);
  message_->setObjectName("StatHlaska");
  message_->setStyleSheet(QStringLiteral("color: red;"));
  status->addWidget(position_);
  status->addWidget(new QLabel(status));
  status->addWidget(message_, 1);
  outer->addWidget(status);

  // What every kind of field recomputes when the user changes it.
  for (int row = 0; row < 6; ++row) {
    connect(E(RzdIncomeName(row)), &QLineEdit::textChanged, this, [this] { DataChange(); });
    connect(E(RzdAdvanceName(row)), &QLineEdit::textChanged, this, [this] { DataChange(); });
    connect(E(RzdBonusName(row)), &QLineEdit::textChanged, this, [this] { DataChange(); });
  }
  for (const char* n : kRzdSavingsNames) connect(E(n), &QLineEdit::textChanged, this, [this] { DataChange(); });
  // LESlevaManzelka is read-only for the user but still belongs here: SpouseAmountChange writes
  // it, and this signal is what carries the new amount into the refund preview.
  for (const char* n : {"LEDary", "LEUroky", "LEUrokyOd2021", "LESlevaExekuce", "LESlevaManzelka"})
    connect(E(n), &QLineEdit::textChanged, this, [this] { DataChange(); });
  connect(settle_, &QCheckBox::toggled, this, [this] { DataChange(); });
  connect(request_month_, &QComboBox::currentIndexChanged, this, [this] { DataChange(); });
  connect(processing_month_, &QComboBox::currentIndexChanged, this, [this] { DataChange(); });
  // A change in these fields only enables saving; no total and no refund is recomputed. LEIdzam is
  // read-only, so its signal comes from ShowEntry, where showing_ makes MarkChanged return at
  // once.
  for (const char* n : {"LeAdresa",
                        "LEPSC",
                        "LERodCis1",
                        "LERodCis2",
                        "LEJmeno",
                        "LePrijmeni",
                        "LeTitulPred",
                        "LeTitulZa",
                        "LEIdzam",
                        "se_Manz_Krestni",
                        "se_Manz_Prijmeni",
                        "se_Manz_RodCis1",
                        "se_Manz_RodCis2",
                        "se_Manz_Datnar",
                        "se_VyzOs_Krestni1",
                        "se_VyzOs_Prijmenii1",
                        "se_VyzOs_RodCis1_1",
                        "se_VyzOs_RodCis2_1",
                        "se_VyzOs_Datnar1",
                        "se_VyzOs_Krestni2",
                        "se_VyzOs_Prijmenii2",
                        "se_VyzOs_RodCis1_2",
                        "se_VyzOs_RodCis2_2",
                        "se_VyzOs_Datnar2"})
    connect(E(n), &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  // Cutting the text with setPlainText emits textChanged again. The nested call finds 253
  // characters, does not cut again and marks the change, so the recursion ends after one level.
  // Replacing the text also puts the cursor back to the start.
  connect(note_, &QPlainTextEdit::textChanged, this, [this] {
    // At most 253 characters of the note are kept.
    if (note_->toPlainText().size() > 253) note_->setPlainText(note_->toPlainText().left(253));
    MarkChanged();
  });
  connect(checked_, &QCheckBox::toggled, this, [this] { MarkChanged(); });
  // Unlike the child and person months, these twelve boxes feed the full recalculation in
  // DataChange.
  for (QComboBox* c : invalidity_)
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (showing_) return;
      // Clears the invalidity warning that ShowRecord may have put in the status bar, because the
      // choice it spoke of has just been changed.
      SetStatTextHlaska(" ");
      DataChange();
    });

  // No record is shown yet, and an enabled save_ would make closing the empty dialog ask about
  // changes.
  save_->setEnabled(false);
  // A new check box is already unchecked and emits no toggled signal, so the rows have to be
  // folded explicitly.
  for (int row = 1; row <= 12; ++row) ShowChildRow(row, false);
  // Push buttons in a QDialog are auto-default, so without this Enter could trigger one of them
  // and leave the record.
  prev_->setAutoDefault(false);
  next_->setAutoDefault(false);
  // Has to come after the pages are built, since it installs the filter only on widgets that exist
  // at this moment.
  InstallKeyAndFocusHandling();
  // A limited number field takes its limit when it is left above it.
  for (int item : {9547, 9543, 10030, 9544, 9516, 9583, 9542, 10028}) {
    QLineEdit* e = E(RzdLimitedFieldName(item));
    // editingFinished comes on leaving the field, so a value may stand above its limit while it is
    // being typed. The limit is asked for anew from the whole screen each time. With a limit of
    // 24000, a typed 30000 becomes 24000, and that setText runs DataChange again. A text that is
    // not a number counts as 0.
    connect(e, &QLineEdit::editingFinished, this, [this, e, item] {
      const std::int64_t limit = pd::RzdFieldLimit(ScreenEntry(), item);
      if (e->text().trimmed().toLongLong() > limit) e->setText(RzdQ(std::to_string(limit)));
    });
  }
  // There is no navigation list yet, so this disables both directions and shows 1/1.
  UpdateNavigationButtons();
}

TRZDForm::~TRZDForm() = default;

// Creates a line edit and registers it under its name, which is how the rest of the form reaches
// it. The parent widget owns the field. The name is copied, so the c_str() of a temporary may be
// passed; a name used twice would leave only the later field reachable through E().
QLineEdit* TRZDForm::Edit(QWidget* parent, const char* name, bool read_only) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (read_only) RzdReadOnlyLook(e, true);
  edits_[name] = e;
  return e;
}

// Combo boxes are not registered in edits_. Callers keep the returned pointer in a member, and the
// object name serves the key handling and findChild.
QComboBox* TRZDForm::Combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

// Throws std::out_of_range for a name that was not registered, so a misspelt name fails at its
// first use instead of returning null.
QLineEdit* TRZDForm::E(const std::string& name) const { return edits_.at(name); }

// Lays out address, income, deductions, savings and invalidity months. Nothing is connected here
// except the "editovat" box; the constructor wires the rest once all pages exist.
void TRZDForm::BuildBasicPage(QWidget* page) {
  auto* l = new QGridLayout(page);
  l->addWidget(RzdLabel(page, "Adresa bydliště"), 0, 0);
  l->addWidget(Edit(page, "LeAdresa"), 0, 1, 1, 3);
  l->addWidget(RzdLabel(page, "PSČ"), 0, 4);
  l->addWidget(Edit(page, "LEPSC"), 0, 5);
  E("LEPSC")->setInputMask(QString());
  l->addWidget(RzdLabel(page, "Rodné číslo"), 1, 0);
  l->addWidget(Edit(page, "LERodCis1"), 1, 1);
  l->addWidget(RzdLabel(page, "/"), 1, 2);
  l->addWidget(Edit(page, "LERodCis2"), 1, 3);
  l->addWidget(RzdLabel(page, "Datum nástupu"), 2, 0);
  l->addWidget(Edit(page, "LeNastoupil", true), 2, 1);
  l->addWidget(RzdLabel(page, "Datum loňského výstupu "), 2, 2);
  l->addWidget(Edit(page, "LeVystoupil", true), 2, 3);

  auto* income = new QGroupBox(page);
  income->setObjectName("GbPrijmy");
  auto* g = new QGridLayout(income);
  g->addWidget(RzdLabel(income, "Zdanitelný příjem - základ daně"), 0, 1);
  g->addWidget(RzdLabel(income, "Daňová záloha"), 0, 2);
  g->addWidget(RzdLabel(income, "Daňový bonus"), 0, 3);
  for (int row = 0; row < 6; ++row) {
    g->addWidget(RzdLabel(income, row == 0   ? "Příjmy v aktuálním poměru"
                                  : row == 1 ? "Příjmy od jiných plátců :"
                                             : ""),
                 row + 1, 0);
    g->addWidget(Edit(income, RzdIncomeName(row).c_str(), row == 0), row + 1, 1);
    g->addWidget(Edit(income, RzdAdvanceName(row).c_str(), row == 0), row + 1, 2);
    g->addWidget(Edit(income, RzdBonusName(row).c_str(), row == 0), row + 1, 3);
  }
  g->addWidget(RzdLabel(income, "Celkem :"), 7, 0);
  // The three totals are written only by RecalcTotals and are not part of ScreenEntry, so they are
  // not stored from here.
  g->addWidget(Edit(income, "LEZdPrijemCelkem", true), 7, 1);
  g->addWidget(Edit(income, "LeZalohaCelkem", true), 7, 2);
  g->addWidget(Edit(income, "LEBonusCelkem", true), 7, 3);
  edit_income_ = new QCheckBox(QString::fromUtf8("editovat"), income);
  edit_income_->setObjectName("ChBEditacePrijmu");
  connect(edit_income_, &QCheckBox::toggled, this, [this](bool on) { SetIncomeEditable(on); });
  g->addWidget(edit_income_, 1, 4);
  l->addWidget(income, 3, 0, 1, 6);

  auto* other = new QGroupBox(QString::fromUtf8("Další odpočítatelné položky a slevy :"), page);
  auto* o = new QGridLayout(other);
  const std::pair<const char*, const char*> others[] = {{"Dary(bezúplatná plnění)", "LEDary"},
                                                        {"Úroky do 1.1.2021", "LEUroky"},
                                                        {"Úroky od 1.1.2021", "LEUrokyOd2021"},
                                                        {"Sleva za exekuci", "LESlevaExekuce"}};
  int at = 0;
  // The row number advances only with the field, so each caption stays beside its field.
  for (const auto& [caption, name] : others) {
    o->addWidget(RzdLabel(other, caption), at, 0);
    o->addWidget(Edit(other, name), at++, 1);
  }
  l->addWidget(other, 4, 0, 1, 3);

  auto* savings = new QGroupBox(QString::fromUtf8("Příspěvky zaplacené - daňově podporované :"), page);
  auto* s = new QGridLayout(savings);
  for (int i = 0; i < 6; ++i) {
    s->addWidget(RzdLabel(savings, kRzdSavingsCaptions[i]), i, 0);
    s->addWidget(Edit(savings, kRzdSavingsNames[i]), i, 1);
  }
  // Of the first two only what is above the yearly threshold is deducted.
  s->addWidget(new QLabel(QString::fromStdString(pd::PensionSavingsAboveCaption()), savings), 6, 0);
  // Filled by RecalcDeductionTotal, like the savings total below; both are results and are not
  // read back into an entry.
  s->addWidget(Edit(savings, "LEPenzNadHranici", true), 6, 1);
  s->addWidget(RzdLabel(savings, "Celkem k odečtu"), 7, 0);
  s->addWidget(Edit(savings, "LESoucetPoSporZiv", true), 7, 1);
  l->addWidget(savings, 4, 3, 1, 3);

  auto* invalid = new QGroupBox(QString::fromUtf8("Uplatnění slev na invaliditu měsících (stupeň) :"), page);
  auto* v = new QGridLayout(invalid);
  // Two lines of six months, with a caption and a box for each. Month 8 gives line (8 - 1) / 6 =
  // 1, caption column 2 * (7 % 6) = 2 and box column 3.
  for (int m = 1; m <= 12; ++m) {
    char name[24];
    std::snprintf(name, sizeof name, "LeSlevaInval%02d", m);
    char caption[8];
    std::snprintf(caption, sizeof caption, "%02d.", m);
    v->addWidget(new QLabel(QString::fromLatin1(caption), invalid), (m - 1) / 6, 2 * ((m - 1) % 6));
    invalidity_[m - 1] = Combo(invalid, name);
    RzdFill(invalidity_[m - 1], pd::kRzdInvalidityLines);
    v->addWidget(invalidity_[m - 1], (m - 1) / 6, 2 * ((m - 1) % 6) + 1);
  }
  l->addWidget(invalid, 5, 0, 1, 6);
}

// Creates all twelve child rows up front. A row is not added or removed later; ShowChildRow folds
// it down to its number and check box, or opens it.
void TRZDForm::BuildChildrenPage(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  child_box_ = new QScrollArea(page);
  child_box_->setObjectName("ScrollBox1");
  child_box_->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* rows = new QVBoxLayout(inner);
  for (int r = 1; r <= 12; ++r) {
    TChildRow& row = children_[r - 1];
    row.panel = new QFrame(inner);
    row.panel->setObjectName(RzdQ("PnDite" + std::to_string(r)));
    row.panel->setProperty("tag", r);
    auto* g = new QGridLayout(row.panel);
    auto* number = new QLabel(RzdQ(std::to_string(r) + "."), row.panel);
    // Tag 1 tells ShowChildRow to leave this label visible when the row is folded. The panel's own
    // tag, which is 1 in the first row, does not matter there because only the panel's descendants
    // are visited.
    number->setProperty("tag", 1);
    g->addWidget(number, 0, 0);
    row.on = new QCheckBox(row.panel);
    row.on->setObjectName(RzdQ(RzdChildName("Chb_Deti_", r)));
    g->addWidget(row.on, 0, 1);
    const std::pair<const char*, const char*> fields[] = {{"Jméno ", "se_SlevaNaDeti_Krestni_"},
                                                          {"Příjmení", "se_SlevaNaDeti_Prijmeni_"},
                                                          {"Rodné číslo ", "se_SlevaNaDeti_RodCis1_"},
                                                          {"/", "se_SlevaNaDeti_RodCis2_"},
                                                          {"Datum narození", "JvDE_DatNar_"}};
    int col = 2;
    // Caption and field each take a column of their own, starting at 2 behind the number and the
    // check box.
    for (const auto& [caption, stem] : fields) {
      g->addWidget(RzdLabel(row.panel, caption), 0, col++);
      QLineEdit* e = Edit(row.panel, RzdChildName(stem, r).c_str());
      g->addWidget(e, 0, col++);
      connect(e, &QLineEdit::textChanged, this, [this] {
        // The lists on the spouse page offer the children entered here, so they are rebuilt when a
        // name, birth number or date changes. Filling by code is skipped, because ShowEntry
        // rebuilds the lists once at its end.
        if (!shown_once_ || showing_) return;
        SetStatTextHlaska(" ");
        MarkChanged();
        FillSpouseChildLists();
      });
    }
    auto* month_head = RzdLabel(row.panel, "Měsíc");
    month_head->setToolTip(QString::fromUtf8("Výše daňového zvýhodnění (měsíc)"));
    g->addWidget(month_head, 1, 0);
    auto* months = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
      // RzdKeepsStandardKeys recognises these boxes by the prefix "cb_MesVyseDanZvyh_"; renaming
      // them would hand their arrow keys to the form's navigation.
      QComboBox* c = Combo(row.panel, ("cb_MesVyseDanZvyh_" + std::to_string(r) + "_" + std::to_string(m)).c_str());
      RzdFill(c, pd::kRzdChildBenefitLines);
      c->setCurrentIndex(0);
      // With this policy Qt builds the context menu from the actions added to the box itself.
      c->setContextMenuPolicy(Qt::ActionsContextMenu);
      auto* same = new QAction(QString::fromUtf8("Nastav stejnou hodnotu zvýhodnění na celý rok"), c);
      same->setObjectName("MnStejnaHodnota");
      // The box is captured along with the row, because the month that was right-clicked supplies
      // the value for the year.
      connect(same, &QAction::triggered, this, [this, c, r] { SameValueAllYear(c, r, true); });
      c->addAction(same);
      // Connected only after the lines are in and the first is selected, so building the page
      // triggers no recalculation.
      connect(c, &QComboBox::currentIndexChanged, this, [this, r] { ChildMonthChange(r); });
      row.months[m - 1] = c;
      months->addWidget(new QLabel(RzdQ(std::to_string(m)), row.panel), 0, m - 1);
      months->addWidget(c, 1, m - 1);
    }
    g->addLayout(months, 1, 1, 1, 11);
    row.sum = new QLabel(QStringLiteral(" "), row.panel);
    row.sum->setObjectName(RzdQ(RzdChildName("LbCrc_", r)));
    row.sum->setToolTip(QString::fromUtf8("kontrolní součet daňového zvýhodnění na dítě za rok"));
    g->addWidget(row.sum, 2, 1);
    row.warning = RzdLabel(row.panel, "Upozornění - výše zvýhodnění  není stejná po celý rok ( nemusí  být chyba )");
    row.warning->setObjectName(RzdQ(RzdChildName("LbVarovani_", r)));
    row.warning->setProperty("tag", -2000);
    g->addWidget(row.warning, 2, 2, 1, 8);
    // The row is folded or opened even while a record is being shown. The rest applies only to a
    // change by the user: the child appears in or leaves the spouse page's lists, and the refund
    // is computed anew.
    connect(row.on, &QCheckBox::toggled, this, [this, r](bool on) {
      ShowChildRow(r, on);
      if (showing_) return;
      MarkChanged();
      SetStatTextHlaska(" ");
      FillSpouseChildLists();
      DataChange();
    });
    rows->addWidget(row.panel);
  }
  // Takes up the spare height, so folded rows stay together at the top.
  rows->addStretch(1);
  child_box_->setWidget(inner);
  l->addWidget(child_box_);
}

// Lays out the spouse rebate and the two persons supporting the children. The spouse part is
// recalculated on change, while the persons' fields only mark the record changed.
void TRZDForm::BuildSpousePage(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  auto* spouse = new QGroupBox(page);
  spouse->setObjectName("GbManzel");
  auto* g = new QGridLayout(spouse);
  spouse_claimed_ = new QCheckBox(QString::fromUtf8("Uplatnit slevu na manžela/ku (max do 3let dítěte)"), spouse);
  spouse_claimed_->setObjectName("CHBSlevaManzelka");
  spouse_claimed_->setToolTip(QString::fromUtf8("sleva na manželku/manžela (max 3roky)"));
  spouse_ztpp_ = new QCheckBox(QString::fromUtf8("Invalidní manžel/ka"), spouse);
  spouse_ztpp_->setObjectName("ChbSlevaInvalManzelka");
  g->addWidget(spouse_claimed_, 0, 0, 1, 2);
  g->addWidget(spouse_ztpp_, 0, 2);
  spouse_months_ = Combo(spouse, "JvComboSlevaManMes");
  spouse_ztpp_months_ = Combo(spouse, "JvComboSlevaManMesZTPP");
  // The items run from "0" to "12", so text and index agree. UpdateSpouseControls selects "0" by
  // text and depends on that item being present.
  for (int m = 0; m <= 12; ++m) {
    spouse_months_->addItem(RzdQ(std::to_string(m)));
    spouse_ztpp_months_->addItem(RzdQ(std::to_string(m)));
  }
  g->addWidget(RzdLabel(spouse, "Počet měsíců slevy"), 1, 0);
  g->addWidget(spouse_months_, 1, 1);
  g->addWidget(RzdLabel(spouse, "Z toho se počet měsíců se ZTP/P"), 1, 2);
  g->addWidget(spouse_ztpp_months_, 1, 3);
  // Read-only because the amount is computed by SpouseAmountChange from the months and the chosen
  // children.
  g->addWidget(Edit(spouse, "LESlevaManzelka", true), 1, 4);
  E("LESlevaManzelka")->setToolTip(QString::fromUtf8("Sleva na manželku"));
  E("LESlevaManzelka")->setMaxLength(6);
  for (int k = 0; k < 2; ++k) {
    spouse_child_[k] = Combo(spouse, k == 0 ? "JvCombo_SlevaNaManzelkuDite1" : "JvCombo_SlevaNaManzelkuDite2");
    g->addWidget(
        RzdLabel(spouse, k == 0 ? "1. Dítě, na které je uplatněna sleva" : "2. Dítě, na které je uplatněna sleva"),
        2 + k, 0);
    g->addWidget(spouse_child_[k], 2 + k, 1, 1, 4);
    connect(spouse_child_[k], &QComboBox::currentIndexChanged, this, [this] { SpouseAmountChange(); });
  }
  const std::pair<const char*, const char*> fields[] = {{"Jméno ", "se_Manz_Krestni"},
                                                        {"Příjmení", "se_Manz_Prijmeni"},
                                                        {"Rodné číslo ", "se_Manz_RodCis1"},
                                                        {"/", "se_Manz_RodCis2"},
                                                        {"Datum narození", "se_Manz_Datnar"}};
  int col = 0;
  for (const auto& [caption, name] : fields) {
    g->addWidget(RzdLabel(spouse, caption), 4, col);
    g->addWidget(Edit(spouse, name), 5, col++);
  }
  marital_warning_ = RzdLabel(spouse, "Ověřte si rodinný stav zaměstnance");
  marital_warning_->setObjectName("LbRodinnyStav");
  marital_warning_->setToolTip(QString::fromUtf8("Zaměstnanec není vedený jako ženatý, zkontrolujte si prosím."));
  marital_warning_->hide();
  g->addWidget(marital_warning_, 6, 0, 1, 5);
  l->addWidget(spouse);
  // UpdateSpouseControls comes first because it sets or clears the rebate amount; DataChange then
  // computes the refund from the new amount.
  connect(spouse_claimed_, &QCheckBox::toggled, this, [this] {
    UpdateSpouseControls();
    UpdateMaritalStatusWarning();
    DataChange();
  });
  connect(spouse_ztpp_, &QCheckBox::toggled, this, [this] {
    UpdateSpouseControls();
    DataChange();
  });
  connect(spouse_months_, &QComboBox::currentIndexChanged, this, [this] { SpouseAmountChange(); });
  connect(spouse_ztpp_months_, &QComboBox::currentIndexChanged, this, [this] { SpouseAmountChange(); });

  const char* heads[] = {"1. Osoba vyživující děti ve společně domácnosti (JMHZ 10453)",
                         "2. Osoba vyživující děti ve společně  domácnosti (pokud se změnila v průběhu roku)"};
  for (int p = 1; p <= 2; ++p) {
    auto* box = new QGroupBox(QString::fromUtf8(heads[p - 1]), page);
    box->setProperty("tag", p);
    auto* b = new QGridLayout(box);
    const std::string n = std::to_string(p);
    const std::pair<const char*, std::string> person[] = {{"Jméno ", "se_VyzOs_Krestni" + n},
                                                          {"Příjmení", "se_VyzOs_Prijmenii" + n},
                                                          {"Rodné číslo ", "se_VyzOs_RodCis1_" + n},
                                                          {"/", "se_VyzOs_RodCis2_" + n},
                                                          {"Datum narození", "se_VyzOs_Datnar" + n}};
    int c = 0;
    for (const auto& [caption, name] : person) {
      b->addWidget(RzdLabel(box, caption), 0, c);
      b->addWidget(Edit(box, name.c_str()), 1, c++);
    }
    b->addWidget(RzdLabel(box, "Měs. vyživování"), 2, 0);
    auto* months = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
      QComboBox* cb = Combo(box, ("cb_VyzOs_" + n + "_" + std::to_string(m)).c_str());
      RzdFill(cb, pd::kRzdSupportLines);
      cb->setContextMenuPolicy(Qt::ActionsContextMenu);
      auto* same = new QAction(QString::fromUtf8("Nastav stejnou hodnotu  na celý rok"), cb);
      same->setObjectName("MnStejnaHodnota");
      connect(same, &QAction::triggered, this, [this, cb, p] { SameValueAllYear(cb, p, false); });
      cb->addAction(same);
      // The support months do not enter the totals or the refund preview, so marking the change is
      // enough.
      connect(cb, &QComboBox::currentIndexChanged, this, [this] {
        if (showing_) return;
        SetStatTextHlaska(" ");
        MarkChanged();
      });
      person_months_[p - 1][m - 1] = cb;
      months->addWidget(new QLabel(RzdQ(std::to_string(m)), box), 0, m - 1);
      months->addWidget(cb, 1, m - 1);
    }
    b->addLayout(months, 2, 1, 1, 4);
    l->addWidget(box);
  }
  l->addStretch(1);
}

// ---- showing -------------------------------------------------------------------------

void TRZDForm::ShowRecordAt(int index) {
  if (list_ == nullptr) return;
  // A negative index shows the first record. An index past the end, which includes index 0 in an
  // empty list, leaves the screen and current_ untouched.
  if (index < 0) index = 0;
  if (index >= list_->Count()) return;
  current_ = index;
  ShowRecord(list_->GetItem(index));
}

// Shows one record without counting it as an edit. The stored refunds appear as they are; the
// preview replaces them only after the user changes something. A call made while another record is
// being filled in is ignored.
void TRZDForm::ShowRecord(pd::Type_RZD_obj* record) {
  if (record == nullptr || showing_) return;
  // Has to be set before ShowEntry, whose last step, FillSpouseChildLists, returns early until a
  // record has been shown.
  shown_once_ = true;
  showing_ = true;
  // Set before the widgets are filled, because the spouse check box can emit toggled and its
  // handler reads the employee's marital status through record_.
  record_ = record;
  const pd::TRzdEntry e = pd::ShowSettlementEntry(*record);
  ShowEntry(e);
  UpdateMaritalStatusWarning();
  // DataChange was held back while the fields were filled, so the totals, which are not part of
  // the entry, are computed here in one go.
  RecalcTotals();
  RecalcDeductionTotal();
  UpdateSpouseControls();
  // Nothing has been edited yet. This also drops the changed state left by the previous record
  // when the user chose not to save it.
  save_->setEnabled(false);
  SetStatTextHlaska(pd::InvalidityWarning(e));
  showing_ = false;
}

// Copies an entry into the widgets; ScreenEntry is its mirror, and a field added to one needs
// adding to the other. It relies on the caller holding showing_, otherwise nearly every assignment
// would start a recalculation.
void TRZDForm::ShowEntry(const pd::TRzdEntry& e) {
  RzdSelect(request_month_, e.request_month);
  settle_->setChecked(e.settle);
  checked_->setChecked(e.checked);
  // Comes before the texts and months: unticking this box makes UpdateSpouseControls write 0 into
  // the amount and the months, and the entry's own values then overwrite those.
  spouse_claimed_->setChecked(e.spouse_claimed);
  spouse_ztpp_->setChecked(e.spouse_ztpp);
  const std::pair<const char*, const std::string*> texts[] = {
      {"LEOscis", &e.personal_number},
      {"LEIdzam", &e.employee_id},
      {"LEJmeno", &e.first_name},
      {"LePrijmeni", &e.surname},
      {"LeTitulPred", &e.title_before},
      {"LeTitulZa", &e.title_after},
      {"LERodCis1", &e.birth_number1},
      {"LERodCis2", &e.birth_number2},
      {"se_Manz_Krestni", &e.spouse_first_name},
      {"se_Manz_Prijmeni", &e.spouse_surname},
      {"se_Manz_RodCis1", &e.spouse_birth_number1},
      {"se_Manz_RodCis2", &e.spouse_birth_number2},
      {"se_Manz_Datnar", &e.spouse_birth_date},
      {"LeNastoupil", &e.entry_date},
      {"LeVystoupil", &e.last_exit},
      {"LEPSC", &e.postcode},
      {"LeAdresa", &e.address},
      {"LESlevaManzelka", &e.spouse_amount},
      {"LEUrokyOd2021", &e.interest_from_2021},
      {"LESlevaExekuce", &e.execution_rebate},
      {"LEUroky", &e.interest},
      {"LEDary", &e.gifts},
      {"LeVratkaDane", &e.tax_refund},
      {"LeVratkaBonusu", &e.bonus_refund},
  };
  // The table holds pointers to the entry's strings, so nothing is copied until the text goes into
  // its field.
  for (const auto& [name, value] : texts) E(name)->setText(RzdQ(*value));
  // Text fields take no more than their items hold.
  const std::pair<const char*, int> widths[] = {{"LEJmeno", 9504},
                                                {"LePrijmeni", 9577},
                                                {"LeTitulPred", 9578},
                                                {"LeTitulZa", 9579},
                                                {"LERodCis1", 9581},
                                                {"LERodCis2", 9582},
                                                {"LEPSC", 9507},
                                                {"LeAdresa", 9506},
                                                {"se_Manz_Krestni", 10059},
                                                {"se_Manz_Prijmeni", 10060},
                                                {"se_Manz_RodCis1", 10056},
                                                {"se_Manz_RodCis2", 10057},
                                                {"se_VyzOs_Krestni1", 10089},
                                                {"se_VyzOs_Prijmenii1", 10090},
                                                {"se_VyzOs_RodCis1_1", 10086},
                                                {"se_VyzOs_RodCis2_1", 10087},
                                                {"se_VyzOs_Krestni2", 10109},
                                                {"se_VyzOs_Prijmenii2", 10110},
                                                {"se_VyzOs_RodCis1_2", 10106},
                                                {"se_VyzOs_RodCis2_2", 10107}};
  // setMaxLength also cuts a text that is already longer, so the limit applies to the value just
  // set as well as to later typing. An item that RzdItem does not know leaves the field without a
  // new limit.
  for (const auto& [name, item] : widths)
    if (const auto f = pd::RzdItem(item)) E(name)->setMaxLength(f->width);
  // The item numbers of the children depend on the row, so they are asked for by row instead of
  // standing in the table above.
  for (int r = 1; r <= 12; ++r) {
    const std::pair<const char*, int> child[] = {{"se_SlevaNaDeti_Krestni_", pd::RzdChildFirstNameItem(r)},
                                                 {"se_SlevaNaDeti_Prijmeni_", pd::RzdChildSurnameItem(r)},
                                                 {"se_SlevaNaDeti_RodCis1_", pd::RzdChildBirthNumber1Item(r)},
                                                 {"se_SlevaNaDeti_RodCis2_", pd::RzdChildBirthNumber2Item(r)}};
    for (const auto& [stem, item] : child)
      if (const auto f = pd::RzdItem(item)) E(RzdChildName(stem, r))->setMaxLength(f->width);
  }
  // Persons are counted from 1 in the widget names but from 0 in the entry and in person_months_.
  for (int p = 1; p <= 2; ++p) {
    const pd::TRzdPersonEntry& person = e.persons[static_cast<std::size_t>(p - 1)];
    const std::string n = std::to_string(p);
    E("se_VyzOs_Krestni" + n)->setText(RzdQ(person.first_name));
    E("se_VyzOs_Prijmenii" + n)->setText(RzdQ(person.surname));
    E("se_VyzOs_RodCis1_" + n)->setText(RzdQ(person.birth_number1));
    E("se_VyzOs_RodCis2_" + n)->setText(RzdQ(person.birth_number2));
    E("se_VyzOs_Datnar" + n)->setText(RzdQ(person.birth_date));
    for (int m = 0; m < 12; ++m) RzdSelect(person_months_[p - 1][m], person.months[static_cast<std::size_t>(m)]);
  }
  RzdSelect(spouse_months_, e.spouse_months);
  RzdSelect(spouse_ztpp_months_, e.spouse_ztpp_months);
  {
    // The note's handler cuts the text to 253 characters without looking at showing_. Blocking its
    // signal shows a longer stored note whole; it is cut only when the user edits it.
    QSignalBlocker b(note_);
    note_->setPlainText(RzdQ(e.note));
  }
  for (std::size_t i = 0; i < 6; ++i) E(kRzdSavingsNames[i])->setText(RzdQ(e.savings[i]));
  for (int row = 0; row < 6; ++row) {
    E(RzdIncomeName(row))->setText(RzdQ(e.income[static_cast<std::size_t>(row)]));
    E(RzdAdvanceName(row))->setText(RzdQ(e.advances[static_cast<std::size_t>(row)]));
    E(RzdBonusName(row))->setText(RzdQ(e.bonuses[static_cast<std::size_t>(row)]));
  }
  RzdSelect(processing_month_, e.processing_month);
  for (int m = 0; m < 12; ++m) RzdSelect(invalidity_[m], e.invalidity[static_cast<std::size_t>(m)]);
  for (int r = 1; r <= 12; ++r) {
    const pd::TRzdChildEntry& c = e.children[static_cast<std::size_t>(r - 1)];
    E(RzdChildName("se_SlevaNaDeti_Krestni_", r))->setText(RzdQ(c.first_name));
    E(RzdChildName("se_SlevaNaDeti_Prijmeni_", r))->setText(RzdQ(c.surname));
    E(RzdChildName("se_SlevaNaDeti_RodCis1_", r))->setText(RzdQ(c.birth_number1));
    E(RzdChildName("se_SlevaNaDeti_RodCis2_", r))->setText(RzdQ(c.birth_number2));
    E(RzdChildName("JvDE_DatNar_", r))->setText(RzdQ(c.birth_date));
    for (int m = 0; m < 12; ++m) RzdSelect(children_[r - 1].months[m], c.months[static_cast<std::size_t>(m)]);
    // toggled is emitted only when the state changes. If the previous record had the same state in
    // this row, nothing would refresh it, so ShowChildRow and UpdateChildSum are called directly,
    // after the months are in place.
    children_[r - 1].on->setChecked(c.on);
    ShowChildRow(r, c.on);
    UpdateChildSum(r);
  }
  // The spouse's child choices carry the stored row over.
  for (int k = 0; k < 2; ++k) {
    // The stored choice becomes the only line of the box for a moment, so that ScreenEntry inside
    // FillSpouseChildLists reads it as the current choice and can select it again among the full
    // lines.
    spouse_child_[k]->clear();
    const std::string& chosen = k == 0 ? e.spouse_child1 : e.spouse_child2;
    if (!chosen.empty()) spouse_child_[k]->addItem(RzdQ(chosen));
    spouse_child_[k]->setCurrentIndex(chosen.empty() ? -1 : 0);
  }
  // Has to come after the child rows and both choices above are filled, because it builds the
  // lines from what the screen shows.
  FillSpouseChildLists();
}

// ---- the rules' texts ------------------------------------------------------------------

pd::TRzdEntry TRZDForm::ScreenEntry() const {
  // Reads the whole screen as unchecked texts. Whatever is not copied here reaches the
  // calculations and the storing with its default value, so an omission would show up as lost data
  // on saving.
  pd::TRzdEntry e;
  const auto t = [this](const std::string& name) { return RzdS(E(name)->text()); };
  e.personal_number = t("LEOscis");
  e.employee_id = t("LEIdzam");
  e.first_name = t("LEJmeno");
  e.surname = t("LePrijmeni");
  e.title_before = t("LeTitulPred");
  e.title_after = t("LeTitulZa");
  e.birth_number1 = t("LERodCis1");
  e.birth_number2 = t("LERodCis2");
  e.address = t("LeAdresa");
  e.postcode = t("LEPSC");
  e.entry_date = t("LeNastoupil");
  e.last_exit = t("LeVystoupil");
  e.note = RzdS(note_->toPlainText());
  e.settle = settle_->isChecked();
  e.checked = checked_->isChecked();
  // Choices are passed on as their displayed line, not as an index, so the lines offered and the
  // lines understood by payrolldata have to be the same texts.
  e.request_month = RzdChosen(request_month_);
  e.processing_month = RzdChosen(processing_month_);
  e.tax_refund = t("LeVratkaDane");
  e.bonus_refund = t("LeVratkaBonusu");
  for (int row = 0; row < 6; ++row) {
    e.income[static_cast<std::size_t>(row)] = t(RzdIncomeName(row));
    e.advances[static_cast<std::size_t>(row)] = t(RzdAdvanceName(row));
    e.bonuses[static_cast<std::size_t>(row)] = t(RzdBonusName(row));
  }
  e.gifts = t("LEDary");
  e.interest = t("LEUroky");
  e.interest_from_2021 = t("LEUrokyOd2021");
  e.execution_rebate = t("LESlevaExekuce");
  for (std::size_t i = 0; i < 6; ++i) e.savings[i] = t(kRzdSavingsNames[i]);
  for (int m = 0; m < 12; ++m) e.invalidity[static_cast<std::size_t>(m)] = RzdChosen(invalidity_[m]);
  e.spouse_claimed = spouse_claimed_->isChecked();
  e.spouse_ztpp = spouse_ztpp_->isChecked();
  e.spouse_months = RzdChosen(spouse_months_);
  e.spouse_ztpp_months = RzdChosen(spouse_ztpp_months_);
  e.spouse_amount = t("LESlevaManzelka");
  e.spouse_first_name = t("se_Manz_Krestni");
  e.spouse_surname = t("se_Manz_Prijmeni");
  e.spouse_birth_number1 = t("se_Manz_RodCis1");
  e.spouse_birth_number2 = t("se_Manz_RodCis2");
  e.spouse_birth_date = t("se_Manz_Datnar");
  e.spouse_child1 = RzdChosen(spouse_child_[0]);
  e.spouse_child2 = RzdChosen(spouse_child_[1]);
  for (int r = 1; r <= 12; ++r) {
    pd::TRzdChildEntry& c = e.children[static_cast<std::size_t>(r - 1)];
    // The texts and months of an unticked child are read too; c.on alone says whether the row
    // counts.
    c.on = children_[r - 1].on->isChecked();
    c.first_name = t(RzdChildName("se_SlevaNaDeti_Krestni_", r));
    c.surname = t(RzdChildName("se_SlevaNaDeti_Prijmeni_", r));
    c.birth_number1 = t(RzdChildName("se_SlevaNaDeti_RodCis1_", r));
    c.birth_number2 = t(RzdChildName("se_SlevaNaDeti_RodCis2_", r));
    c.birth_date = t(RzdChildName("JvDE_DatNar_", r));
    for (int m = 0; m < 12; ++m) c.months[static_cast<std::size_t>(m)] = RzdChosen(children_[r - 1].months[m]);
  }
  for (int p = 1; p <= 2; ++p) {
    pd::TRzdPersonEntry& person = e.persons[static_cast<std::size_t>(p - 1)];
    const std::string n = std::to_string(p);
    person.first_name = t("se_VyzOs_Krestni" + n);
    person.surname = t("se_VyzOs_Prijmenii" + n);
    person.birth_number1 = t("se_VyzOs_RodCis1_" + n);
    person.birth_number2 = t("se_VyzOs_RodCis2_" + n);
    person.birth_date = t("se_VyzOs_Datnar" + n);
    for (int m = 0; m < 12; ++m) person.months[static_cast<std::size_t>(m)] = RzdChosen(person_months_[p - 1][m]);
  }
  return e;
}

// ---- change handling --------------------------------------------------------------------

void TRZDForm::MarkChanged() {
  // Guards the changed state: without it, showing a record would enable saving. This is the only
  // place that enables save_.
  if (showing_) return;
  save_->setEnabled(true);
}

// Handles edits that affect a figure. The fields written by the three recalculations have no
// change handler of their own, so this does not call itself.
void TRZDForm::DataChange() {
  if (showing_) return;
  MarkChanged();
  RecalcTotals();
  RecalcDeductionTotal();
  RefreshRefundPreview();
}

void TRZDForm::RecalcTotals() {
  // Adds all six rows of each column, the current employment included. The three sums come from
  // the same snapshot of the screen.
  const pd::TRzdEntry e = ScreenEntry();
  E("LEZdPrijemCelkem")->setText(RzdQ(pd::IncomeTotal(e.income)));
  E("LeZalohaCelkem")->setText(RzdQ(pd::IncomeTotal(e.advances)));
  E("LEBonusCelkem")->setText(RzdQ(pd::IncomeTotal(e.bonuses)));
}

// Recomputes both savings results: the deductible part above the yearly threshold and the sum of
// what can be deducted.
void TRZDForm::RecalcDeductionTotal() {
  const pd::TRzdEntry e = ScreenEntry();
  E("LEPenzNadHranici")->setText(RzdQ(pd::PensionSavingsDeductible(e)));
  E("LESoucetPoSporZiv")->setText(RzdQ(pd::SavingsTotal(e)));
}

void TRZDForm::RefreshRefundPreview() {
  // Needs a record besides the screen, since the preview combines the unsaved entry with it. Until
  // one is shown, and while one is being filled in, the refund fields stay as they are.
  if (showing_ || record_ == nullptr) return;
  std::string tax, bonus;
  pd::ComputeRefundPreview(ScreenEntry(), *record_, tax, bonus);
  E("LeVratkaDane")->setText(RzdQ(tax));
  E("LeVratkaBonusu")->setText(RzdQ(bonus));
}

// Brings the spouse fields in line with the check boxes. The months with ZTP/P need both boxes
// ticked, the others only the claim.
void TRZDForm::UpdateSpouseControls() {
  const bool on = spouse_claimed_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{spouse_ztpp_, spouse_months_, spouse_child_[0], spouse_child_[1],
                                                    E("se_Manz_Krestni"), E("se_Manz_Prijmeni"), E("se_Manz_RodCis1"),
                                                    E("se_Manz_RodCis2"), E("se_Manz_Datnar")})
    w->setEnabled(on);
  spouse_ztpp_months_->setEnabled(on && spouse_ztpp_->isChecked());
  E("LESlevaManzelka")->setEnabled(on);
  if (!on) {
    // Remembers the old value because this also runs inside ShowRecord, where showing_ has to stay
    // true. Raising it keeps the two assignments from starting a recalculation each; after a
    // click, the check box handler calls DataChange once afterwards.
    const bool was = showing_;
    showing_ = true;
    E("LESlevaManzelka")->setText(QStringLiteral("0"));
    RzdSelect(spouse_months_, "0");
    showing_ = was;
    return;
  }
  // While a record is being shown this returns at once, so the stored amount stays until the user
  // changes something.
  SpouseAmountChange();
}

void TRZDForm::SpouseAmountChange() {
  if (showing_) return;
  // No result leaves the displayed amount alone. When the amount differs, setText emits
  // textChanged and so runs DataChange; when it is the same, only MarkChanged below records the
  // edit.
  if (const auto amount = pd::SpouseRebateAmount(ScreenEntry())) {
    E("LESlevaManzelka")->setText(RzdQ(*amount));
    MarkChanged();
  }
}

void TRZDForm::UpdateMaritalStatusWarning() {
  // Only a hint beside the claim: the result is shown in the label and does not stop saving.
  const bool agrees =
      pd::MaritalStatusAgrees(spouse_claimed_->isChecked(), record_ != nullptr ? record_->GetEmployee() : nullptr);
  marital_warning_->setVisible(!agrees);
}

// Affects only row 0, the current employment. Switching back locks the fields but keeps what was
// typed.
void TRZDForm::SetIncomeEditable(bool editable) {
  for (const char* n : {"LEZdPrijem", "LeZaloha", "LEBonus"}) RzdReadOnlyLook(E(n), !editable);
}

// ---- children ----------------------------------------------------------------------------

void TRZDForm::ShowChildRow(int r, bool on) {
  // Visits every descendant of the panel, so a widget added to a child row folds with it without
  // being listed here.
  TChildRow& row = children_[r - 1];
  for (QWidget* w : row.panel->findChildren<QWidget*>()) {
    if (w == row.on || w->property("tag").toInt() == 1) continue;
    // Folding hides the warning, but opening does not show it; UpdateChildSum decides that from
    // the months.
    if (w == row.warning) {
      if (!on) w->hide();
      continue;
    }
    w->setVisible(on);
  }
  // The same check box acts as an "add child" button while folded and as a narrow "-" while open,
  // hence the two widths.
  row.on->setText(on ? QStringLiteral("-") : QString::fromUtf8("+přidat dítě"));
  row.on->setFixedWidth(on ? 25 : 90);
  row.on->show();
  // Runs after the visibility loop, so its decision about the warning is the last word.
  if (on) UpdateChildSum(r);
}

void TRZDForm::UpdateChildSum(int r) {
  TChildRow& row = children_[r - 1];
  // An unticked child has no sum and no warning, whatever its month boxes still hold.
  if (!row.on->isChecked()) {
    row.sum->setText(QStringLiteral(" "));
    row.warning->hide();
    return;
  }
  // Only the months are filled in; ChildYearSum gets no name or birth number from here.
  pd::TRzdChildEntry c;
  for (int m = 0; m < 12; ++m) c.months[static_cast<std::size_t>(m)] = RzdChosen(row.months[m]);
  const pd::TRzdChildSum s = pd::ChildYearSum(c);
  row.sum->setText(RzdQ("CRC " + std::to_string(s.sum)));
  row.warning->setVisible(s.uneven);
}

// A month changes this row's sum and the refund, but none of the totals on the basic page, so the
// full DataChange is not needed.
void TRZDForm::ChildMonthChange(int r) {
  if (showing_) return;
  SetStatTextHlaska(" ");
  MarkChanged();
  UpdateChildSum(r);
  RefreshRefundPreview();
}

// Copies the choice of the clicked month to the whole year. If March stands at index 2, the other
// eleven boxes go to index 2; a box without a choice (-1) clears the year. The row counts from 1,
// for children as for persons.
void TRZDForm::SameValueAllYear(QComboBox* clicked, int row, bool child) {
  const int position = clicked->currentIndex();
  QComboBox* const* months = child ? children_[row - 1].months : person_months_[row - 1];
  const bool was = showing_;
  // Held for the loop so that up to eleven changes lead to a single update afterwards instead of
  // one each. The old value is restored because the caller's state must survive.
  showing_ = true;
  for (int m = 0; m < 12; ++m)
    if (months[m]->currentIndex() != position) months[m]->setCurrentIndex(position);
  showing_ = was;
  SetStatTextHlaska(" ");
  if (child) UpdateChildSum(row);
  MarkChanged();
  // The persons' support months have no sum and no part in the refund preview, so only children
  // need it.
  if (child) RefreshRefundPreview();
}

void TRZDForm::FillSpouseChildLists() {
  if (!shown_once_) return;
  // The present choices are read before the boxes are cleared, since clear() would lose them.
  pd::TRzdEntry e = ScreenEntry();
  const std::vector<std::string> lines = pd::FillSpouseChildLists(e);
  const bool was = showing_;
  // Without this, clear() and the first added line would each emit a change and let
  // SpouseAmountChange compute from a choice that is only passing.
  showing_ = true;
  for (int k = 0; k < 2; ++k) {
    QComboBox* c = spouse_child_[k];
    c->clear();
    for (const std::string& l : lines) c->addItem(RzdQ(l));
    // Looks the choice up by its text. If no line matches, for example after the child's name was
    // edited, the box ends with no choice.
    RzdSelect(c, k == 0 ? e.spouse_child1 : e.spouse_child2);
  }
  showing_ = was;
}

// ---- storing and saving ---------------------------------------------------------------------

bool TRZDForm::StoreScreen(pd::Type_RZD_obj& record, bool report) {
  pd::TRzdStoreFailure failure;
  // Moves the screen into the record in memory only; writing the list is up to SaveRecord. The
  // reason for a refusal is shown only when report is set.
  if (pd::StoreSettlementEntry(ScreenEntry(), record, &failure)) return true;
  if (report) core::ShowInfoBox(pd::StoreFailureMessage(failure), 'W');
  return false;
}

// Stores the screen in the record and then saves the list. Each failure shows a message and leaves
// save_ enabled, so the entry still counts as unsaved and the user can try again.
bool TRZDForm::SaveRecord() {
  if (list_ == nullptr || record_ == nullptr) return false;
  if (!StoreScreen(*record_, true)) return false;
  bool saved = false;
  try {
    // SaveAll is skipped when editing cannot begin. An exception counts as a failed save, so it
    // does not leave the dialog.
    saved = list_->BeginEdit() && list_->SaveAll();
    list_->EndEdit();
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    core::ShowInfoBox("Uložení nebylo provedeno - chyba při ukládání dat.", 'W');
    return false;
  }
  // Keeps each index once even when a record is saved repeatedly; the list is what the editor
  // returns to its caller.
  if (std::find(saved_.begin(), saved_.end(), current_) == saved_.end()) saved_.push_back(current_);
  save_->setEnabled(false);
  return true;
}

// Runs the rules on a copy of the screen. On a refusal it shows the message, opens the page
// concerned and puts the cursor in the field named by the check.
bool TRZDForm::CheckBeforeSave() {
  RecalcTotals();
  UpdateMaritalStatusWarning();
  pd::TRzdEntry e = ScreenEntry();
  const pd::TRzdCheck c = pd::CheckBeforeSave(e);
  if (c.ok) return true;
  // The check may change the spouse amount in its copy; a changed value is shown before the
  // message, so the user sees the figure it speaks of. Comparing first avoids a needless
  // recalculation.
  if (e.spouse_amount != RzdS(E("LESlevaManzelka")->text())) E("LESlevaManzelka")->setText(RzdQ(e.spouse_amount));
  core::ShowInfoBox(c.message, 'W');
  // The page has to be switched before the next line, because a widget on a page that is not open
  // is not visible and would not get the focus.
  pages_->setCurrentIndex(static_cast<int>(c.page));
  if (QWidget* w = findChild<QWidget*>(RzdQ(c.focus)); w != nullptr && w->isEnabled() && w->isVisible()) w->setFocus();
  return false;
}

void TRZDForm::SaveCommand() {
  // The result is dropped because SaveRecord has already told the user about a failure.
  if (CheckBeforeSave()) (void)SaveRecord();
}

// True means the current record may be left: nothing changed, the changes were saved, or the user
// answered No. Cancel, a failed check and a failed save keep the record on screen.
bool TRZDForm::AskSaveChanges() {
  if (!save_->isEnabled()) return true;
  switch (platform::ask("Upozornění", "Chcete uložit provedené změny ?", 'Q', platform::Buttons::YesNoCancel,
                        platform::Answer::Yes)) {
    case platform::Answer::Cancel: return false;
    // Leaving saves only what a save would: the checks first.
    case platform::Answer::Yes: return CheckBeforeSave() && SaveRecord();
    default: return true;
  }
}

// Escape in a QDialog calls reject(), which would hide the dialog without a close event. Going
// through close() brings the question about unsaved changes.
void TRZDForm::reject() { close(); }

void TRZDForm::closeEvent(QCloseEvent* event) {
  if (save_->isEnabled()) {
    switch (platform::ask("Upozornění", "Chcete před odchodem uložit provedené změny ?", 'Q',
                          platform::Buttons::YesNoCancel, platform::Answer::Yes)) {
      case platform::Answer::Cancel: event->ignore(); return;
      case platform::Answer::Yes:
        // A refused check or a failed save keeps the dialog open, so the entered data is not lost.
        if (!CheckBeforeSave() || !SaveRecord()) {
          event->ignore();
          return;
        }
        break;
      default: break;
    }
  }
  event->accept();
  // Ends exec(). The base closeEvent is not called, since it would call reject(), which leads back
  // to close(). The result is Rejected even after a save, so the caller goes by SavedList().
  QDialog::done(QDialog::Rejected);
}

// ---- navigation ----------------------------------------------------------------------------

int TRZDForm::NextRecordIndex() const {
  // The result is an index into the list, not a position in navigation_. With navigation_ {4, 7,
  // 2} and current_ 7 it is 2, and after 2 there is none, so -1. A current record outside the list
  // gives -1 too.
  if (navigation_.size() <= 1) return -1;
  const auto at = std::find(navigation_.begin(), navigation_.end(), current_);
  if (at == navigation_.end() || at + 1 == navigation_.end()) return -1;
  return *(at + 1);
}

// Mirror of NextRecordIndex: with {4, 7, 2} and current_ 7 it gives 4, and for 4 it gives -1.
int TRZDForm::PreviousRecordIndex() const {
  if (navigation_.size() <= 1) return -1;
  const auto at = std::find(navigation_.begin(), navigation_.end(), current_);
  if (at == navigation_.end() || at == navigation_.begin()) return -1;
  return *(at - 1);
}

void TRZDForm::NextCommand() {
  if (!AskSaveChanges()) return;
  // Locks the current employment's income again, so the next record does not open with it
  // editable.
  edit_income_->setChecked(false);
  const int next = NextRecordIndex();
  if (next < 0) {
    next_->setEnabled(false);
    menu_next_->setEnabled(false);
    prev_->setEnabled(true);
    menu_prev_->setEnabled(true);
    return;
  }
  // Moving forward from the children page starts the next employee on the basic page; the other
  // pages stay open. PreviousCommand keeps the page in any case.
  if (pages_->currentIndex() == 1) pages_->setCurrentIndex(0);
  // Sets current_, which the button update after it reads; the two calls cannot change places.
  ShowRecordAt(next);
  UpdateNavigationButtons();
}

void TRZDForm::PreviousCommand() {
  if (!AskSaveChanges()) return;
  edit_income_->setChecked(false);
  const int previous = PreviousRecordIndex();
  if (previous < 0) {
    prev_->setEnabled(false);
    menu_prev_->setEnabled(false);
    next_->setEnabled(true);
    menu_next_->setEnabled(true);
    return;
  }
  ShowRecordAt(previous);
  UpdateNavigationButtons();
}

void TRZDForm::UpdateNavigationButtons() {
  bool can_prev = false, can_next = false;
  int position = 1, count = 1;
  // With {4, 7, 2} and current_ 7 this shows 2/3 and enables both directions. A list of one or
  // none shows 1/1, and a record outside a longer list shows position 1, with both directions
  // disabled in either case.
  if (navigation_.size() > 1) {
    const auto at = std::find(navigation_.begin(), navigation_.end(), current_);
    position = at == navigation_.end() ? 1 : static_cast<int>(at - navigation_.begin()) + 1;
    count = static_cast<int>(navigation_.size());
    can_prev = at != navigation_.end() && at != navigation_.begin();
    can_next = at != navigation_.end() && at + 1 != navigation_.end();
  }
  prev_->setEnabled(can_prev);
  menu_prev_->setEnabled(can_prev);
  next_->setEnabled(can_next);
  menu_next_->setEnabled(can_next);
  ShowPosition(position, count);
}

void TRZDForm::ShowPosition(int position, int count) {
  position_->setText(RzdQ("  " + std::to_string(position) + "/" + std::to_string(count)));
}

void TRZDForm::SetStatTextHlaska(const std::string& text) { message_->setText(RzdQ(text)); }

// ---- keys and focus -------------------------------------------------------------------------

namespace {

// The month choices of the children and persons and the date fields keep
// the standard behaviour of their keys.
bool RzdKeepsStandardKeys(const QWidget* w) {
  // Goes by object name, so a renamed or new date field follows the rule only if its name fits.
  // "Datnar" at the end covers the spouse, the last prefix the two persons. These widgets are also
  // left out of the focus colouring.
  const QString n = w->objectName();
  return n.startsWith("cb_MesVyseDanZvyh_") || n.startsWith("cb_VyzOs_") || n.startsWith("JvDE_DatNar_") ||
         n.endsWith("Datnar") || n.startsWith("se_VyzOs_Datnar");
}

// Editable fields are light yellow with the focus and white without it;
// the others green with the focus and the read-only colour without it.
void RzdFocusColour(QWidget* w, bool focused) {
  auto* e = qobject_cast<QLineEdit*>(w);
  // Combo and check boxes count as editable. The read-only state is read at the moment of the
  // event, so a field unlocked by "editovat" gets the editable colours from then on.
  const bool editable = e == nullptr || !e->isReadOnly();
  if (focused) {
    w->setStyleSheet(editable ? QStringLiteral("background-color: #FFFFB0;")
                              : QStringLiteral("background-color: #32FF1C;"));
  } else {
    w->setStyleSheet(editable ? QString() : QStringLiteral("background-color: #C0DCC1;"));
  }
}

}  // namespace

// Routes keys and focus changes of the named fields, combo boxes and check boxes through
// eventFilter. Push buttons are not included: the navigation can reach them, but from there their
// own keys apply.
void TRZDForm::InstallKeyAndFocusHandling() {
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
        qobject_cast<QCheckBox*>(w) != nullptr)
      w->installEventFilter(this);
  }
}

// Built anew for each move, because opening a child row or scrolling shifts the positions. Widgets
// on closed pages are in the list too; FindNeighbourControl leaves them out.
std::vector<QWidget*> TRZDForm::BuildNavigationList() const {
  std::vector<QWidget*> list;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->parentWidget() == nullptr) continue;
    // Check boxes too: Enter on one moves on like on a field.
    if (qobject_cast<QLineEdit*>(w) == nullptr && qobject_cast<QComboBox*>(w) == nullptr &&
        qobject_cast<QPushButton*>(w) == nullptr && qobject_cast<QCheckBox*>(w) == nullptr)
      continue;
    list.push_back(w);
  }
  // From the bottom right to the top left: lower first, then further right.
  std::stable_sort(list.begin(), list.end(), [this](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(this, QPoint(0, 0)), pb = b->mapTo(this, QPoint(0, 0));
    // Tops up to 2 pixels apart count as one line. Widgets at (300, 100) and (20, 101) are on one
    // line, so the one at x 300 comes first; against (20, 130) the lower widget comes first.
    if (std::abs(pa.y() - pb.y()) > 2) return pa.y() > pb.y();
    return pa.x() > pb.x();
  });
  return list;
}

// Finds where the focus goes from start, or null when there is no such place. The list runs from
// bottom right to top left, so reading order means falling indexes.
QWidget* TRZDForm::FindNeighbourControl(QWidget* start, TDirection direction, bool tab_stop) const {
  const std::vector<QWidget*> list = BuildNavigationList();
  const auto at = std::find(list.begin(), list.end(), start);
  if (at == list.end()) return nullptr;
  // When the start is reached by Tab, the target has to be as well; otherwise it is enough that it
  // can take the focus.
  const auto usable = [&](QWidget* w) {
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
           (!tab_stop || (w->focusPolicy() & Qt::TabFocus) != 0);
  };
  const QPoint origin = start->mapTo(this, QPoint(0, 0));
  const int index = static_cast<int>(at - list.begin());
  const int count = static_cast<int>(list.size());
  switch (direction) {
    case TDirection::Next:
      for (int i = index - 1; i >= 0; --i)
        if (usable(list[static_cast<std::size_t>(i)])) return list[static_cast<std::size_t>(i)];
      return nullptr;
    case TDirection::Previous:
      for (int i = index + 1; i < count; ++i)
        if (usable(list[static_cast<std::size_t>(i)])) return list[static_cast<std::size_t>(i)];
      return nullptr;
    case TDirection::Up:
    case TDirection::Down: {
      // Higher up on the screen means a higher index, hence +1 for Up.
      const int step = direction == TDirection::Up ? 1 : -1;
      QWidget* best = nullptr;
      int best_distance = 0;
      for (int i = index + step; i >= 0 && i < count; i += step) {
        QWidget* w = list[static_cast<std::size_t>(i)];
        const QPoint p = w->mapTo(this, QPoint(0, 0));
        // Skips neighbours on the start's own line, with 3 pixels of tolerance for controls of
        // different height.
        if (!usable(w) || std::abs(p.y() - origin.y()) <= 3) continue;
        const int l1 = origin.x(), r1 = origin.x() + start->width(), l2 = p.x(), r2 = p.x() + w->width();
        // The smallest gap between any two side edges. A start from 100 to 200 and a candidate
        // from 210 to 300 give 110, 200, 10 and 100, so the distance is 10.
        const int distance = std::min({std::abs(l1 - l2), std::abs(l1 - r2), std::abs(r1 - l2), std::abs(r1 - r2)});
        if (best == nullptr || distance < best_distance) {
          best = w;
          best_distance = distance;
        } else {
          // The search ends at the first usable control that is no closer than the best so far:
          // distances of 40, 10 and 60 pick the one with 10, and nothing beyond the third is
          // looked at.
          break;
        }
      }
      return best;
    }
    case TDirection::RowEnd:
    case TDirection::RowStart: {
      // Within a line the rightmost control comes first in the list, so the end of the line lies
      // at lower indexes.
      const int step = direction == TDirection::RowEnd ? -1 : 1;
      QWidget* last = nullptr;
      for (int i = index + step; i >= 0 && i < count; i += step) {
        QWidget* w = list[static_cast<std::size_t>(i)];
        // Leaving the line ends the search; last then holds the outermost usable control passed,
        // or null if start was already the outermost.
        if (std::abs(w->mapTo(this, QPoint(0, 0)).y() - origin.y()) > 4) break;
        if (usable(w)) last = w;
      }
      return last;
    }
  }
  return nullptr;
}

// Returns true when the key is used up and must not reach the widget.
bool TRZDForm::HandleNavigationKey(QWidget* sender, int key, Qt::KeyboardModifiers modifiers) {
  if (RzdKeepsStandardKeys(sender)) return false;
  const bool tab_stop = (sender->focusPolicy() & Qt::TabFocus) != 0;
  const auto move = [&](TDirection d) {
    if (QWidget* w = FindNeighbourControl(sender, d, tab_stop)) w->setFocus(Qt::OtherFocusReason);
    // Also true when there is no neighbour, so at the edge of the form the key is swallowed
    // instead of acting on the widget.
    return true;
  };
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  // Tested before the kinds of widget, so these two replace a text field's own Ctrl+End and
  // Ctrl+Home.
  if (ctrl && key == Qt::Key_End) return move(TDirection::RowEnd);
  if (ctrl && key == Qt::Key_Home) return move(TDirection::RowStart);
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  if (qobject_cast<QComboBox*>(sender) != nullptr) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter: focusNextChild(); return true;
      // Left, Right and Enter follow the tab order here, not the positions on screen.
      case Qt::Key_Right: focusNextChild(); return true;
      case Qt::Key_Left: focusPreviousChild(); return true;
      // Plain Up and Down leave the box without changing its value; with Shift the key goes to the
      // box, which then changes its choice as usual.
      case Qt::Key_Up: return shift ? false : move(TDirection::Up);
      case Qt::Key_Down: return shift ? false : move(TDirection::Down);
      default: return false;
    }
  }
  auto* edit = qobject_cast<QLineEdit*>(sender);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return move(TDirection::Next);
    case Qt::Key_Right:
      // The cursor moves within the text first: in "123" with the cursor behind the 2 the key
      // stays with the field, and behind the 3 it leads to the next control. A check box has no
      // text, so it moves on at once.
      if (edit != nullptr && edit->cursorPosition() < edit->text().size()) return false;
      return move(TDirection::Next);
    case Qt::Key_Left:
      // A selection keeps the key in the field, even with the cursor at the start, so the first
      // press only removes the selection.
      if (edit != nullptr && (edit->cursorPosition() > 0 || edit->hasSelectedText())) return false;
      return move(TDirection::Previous);
    case Qt::Key_Up: return move(TDirection::Up);
    case Qt::Key_Down: return move(TDirection::Down);
    default: return false;
  }
}

// Only a key used for navigation is stopped. Focus events merely change the colour and go on to
// the widget, which needs them for its cursor and for editingFinished.
bool TRZDForm::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w != nullptr) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (HandleNavigationKey(w, k->key(), k->modifiers())) return true;
        break;
      }
      case QEvent::FocusIn:
        if (!RzdKeepsStandardKeys(w)) RzdFocusColour(w, true);
        break;
      case QEvent::FocusOut:
        if (!RzdKeepsStandardKeys(w)) RzdFocusColour(w, false);
        break;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Opens the editor on list position index and blocks until it is closed. rows holds the list
// positions that the Next and Previous commands walk through; the result is the positions that
// were saved, empty when none were.
std::vector<int> ShowAnnualSettlementEditor(pd::TExtObjectListRZD& list, const std::vector<int>& rows, int index,
                                            std::function<void(int)> documents, QWidget* parent) {
  TRZDForm form(parent);
  form.SetExtObjectListRZD(&list);
  form.ShowRecordAt(index);
  form.SetNavigationList(rows);
  // Needs both the current record and the navigation list, so it follows the two calls that set
  // them.
  form.UpdateNavigationButtons();
  form.SetDocumentsHandler(std::move(documents));
  form.exec();
  // The saved indexes are handed over before the form, a local object, is destroyed.
  return form.SavedList();
}

}  // namespace pel::filings
