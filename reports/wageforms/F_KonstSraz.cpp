/*
 * Builds the modal dialog that asks for the filters of the constant deductions listing and turns
 * its fields into a TKonstSrazParams. AskConstantDeductionsParams creates the form from the
 * caller's lists, runs it and reads Params after an accepted close. The OK buttons go through
 * Close, which lets FormCloseQuery veto the closing, while "Storno" bypasses the check. Entries of
 * the drop-downs start with a number and "...", and Lead takes that number back from the text, so
 * the wording of an entry carries its value. InstallConstantDeductionsDialog has to run before the
 * run procedure can reach this dialog.
 */
#include "reports/wageforms/F_KonstSraz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/screen/screen_helpers.h"
#include "mainwindow/engine/TableDispatch.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"

namespace pel::reports {

namespace {

// The stored colour 13303807 is blue-green-red: a pale yellow.
const QColor kFormColour(0xFF, 0xFF, 0xCA);

// The list is not editable, so its current text is either one of the added entries or empty when
// nothing is selected; Params and Pick rely on that when they parse the text.
QComboBox* DropDown(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  return c;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  // The object name is a lookup key: findChild reaches a button by this string, so renaming it
  // breaks such callers without a compile error.
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// The number before the first "." of the text, or the default.
int Lead(const QString& text, int fallback) { return core::IntPartOrDefault(text.toStdString(), fallback); }

// Lays out two rows, OD above DO. The fields come in as children of the dialog; adding them to the
// grid of the group box makes them children of the box, so they move and are destroyed with it.
// Without the optional buttons the third column stays empty.
QGroupBox* RangeGroup(QWidget* parent, const char* name, const char* title, QWidget* from, QWidget* to,
                      QPushButton* from_button = nullptr, QPushButton* to_button = nullptr) {
  auto* g = new QGroupBox(QString::fromUtf8(title), parent);
  g->setObjectName(QString::fromLatin1(name));
  auto* grid = new QGridLayout(g);
  grid->addWidget(new QLabel(QStringLiteral("OD"), g), 0, 0);
  grid->addWidget(from, 0, 1);
  if (from_button) grid->addWidget(from_button, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("DO"), g), 1, 0);
  grid->addWidget(to, 1, 1);
  if (to_button) grid->addWidget(to_button, 1, 2);
  return g;
}

}  // namespace

// The two lists are read here and their pointers are not kept, so they need to live only as long
// as the constructor. A null list leaves its pair of drop-downs empty, and Params then falls back
// to its defaults. The single_employee flag changes three things: the starting order, the caption
// of the first button and whether the second one is enabled.
TF_ParamKonstSraz::TF_ParamKonstSraz(QWidget* owner, const payrolldata::TExtObjectListUcSraz* kinds,
                                     const payrolldata::TExtObjectListBankyC* banks, bool single_employee)
    : QDialog(owner) {
  setObjectName(QStringLiteral("F_ParamKonstSraz"));
  setWindowTitle(QString::fromUtf8("Vyberte ..."));
  // CustomizeWindowHint switches off the default title bar buttons and just the title is asked
  // back, so the form is left through its own buttons or the Esc key.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(396, 552);
  QFont font = this->font();
  font.setPixelSize(16);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kFormColour);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  L_Nadpis = new QLabel(QString::fromUtf8("Sestava údajů konstantních srážek\nfiltry/parametry"), this);
  L_Nadpis->setObjectName(QStringLiteral("L_Nadpis"));
  L_Nadpis->setAlignment(Qt::AlignHCenter);
  layout->addWidget(L_Nadpis);

  auto* choices = new QGridLayout;
  L_Trideni = new QLabel(QString::fromUtf8("Třídění"), this);
  L_Trideni->setObjectName(QStringLiteral("L_Trideni"));
  cbx_Trideni = DropDown(this, "cbx_Trideni");
  // The digit before the dots is the sort code, and the entries are not in numeric order. The
  // index is therefore no substitute for the text: index 0 means sort 2, index 1 means sort 5.
  for (const char* line : {"2...Útvar + osobní číslo", "5...Příjmení + jméno", "1...Osobní číslo",
                           "7...Útvar + Příjmení + jméno"})
    cbx_Trideni->addItem(QString::fromUtf8(line));
  cbx_Trideni->setCurrentIndex(0);
  L_Radky = new QLabel(QString::fromUtf8("Řádky"), this);
  L_Radky->setObjectName(QStringLiteral("L_Radky"));
  cbx_Radky = DropDown(this, "cbx_Radky");
  for (const char* line : {"2...bez Číslo dokladu, Doplnění a Poznámka", "3...navíc Číslo dokladu a Doplnění",
                           "4...navíc Číslo dokladu, Doplnění a Poznámka"})
    cbx_Radky->addItem(QString::fromUtf8(line));
  // Index 1 is the entry "3...", the same value Params uses as its fallback.
  cbx_Radky->setCurrentIndex(1);
  choices->addWidget(L_Trideni, 0, 0);
  choices->addWidget(cbx_Trideni, 0, 1);
  choices->addWidget(L_Radky, 1, 0);
  choices->addWidget(cbx_Radky, 1, 1);
  layout->addLayout(choices);

  cbx_DruhSrazOD = DropDown(this, "cbx_DruhSrazOD");
  cbx_DruhSrazDO = DropDown(this, "cbx_DruhSrazDO");
  if (kinds != nullptr) {
    for (int i = 0; i < kinds->Count(); ++i) {
      auto* kind = kinds->RecordAt(i);
      if (kind == nullptr) continue;
      // Both ends of the range get the same entries in list order, for example "15..." followed by
      // the abbreviation; the number must come first for Lead to find it.
      const QString text =
          QString::fromStdString(std::to_string(kind->GetKind()) + "..." + kind->GetAbbreviation());
      cbx_DruhSrazOD->addItem(text);
      cbx_DruhSrazDO->addItem(text);
    }
  }
  for (auto* c : {cbx_DruhSrazOD, cbx_DruhSrazDO}) c->setMaxVisibleItems(20);
  // Starts at the second kind when there is one. With kinds 1, 15, 30 and 90 that is 15; a single
  // entry gives index 0, and an empty list gives -1, no selection.
  cbx_DruhSrazOD->setCurrentIndex(cbx_DruhSrazOD->count() > 1 ? 1 : cbx_DruhSrazOD->count() - 1);
  cbx_DruhSrazDO->setCurrentIndex(cbx_DruhSrazDO->count() - 1);
  b_DruhSrazOD = Button(this, "b_DruhSrazOD", "...");
  b_DruhSrazDO = Button(this, "b_DruhSrazDO", "...");
  gb_DruhSrazky = RangeGroup(this, "gb_DruhSrazky", " Druh srážky ", cbx_DruhSrazOD, cbx_DruhSrazDO, b_DruhSrazOD,
                             b_DruhSrazDO);
  layout->addWidget(gb_DruhSrazky);

  e_VeritelOD = new QLineEdit(QStringLiteral("0"), this);
  e_VeritelOD->setObjectName(QStringLiteral("e_VeritelOD"));
  e_VeritelDO = new QLineEdit(QStringLiteral("9999"), this);
  e_VeritelDO->setObjectName(QStringLiteral("e_VeritelDO"));
  for (auto* e : {e_VeritelOD, e_VeritelDO}) e->setMaxLength(4);
  gb_Veritel = RangeGroup(this, "gb_Veritel", " Věřitel ", e_VeritelOD, e_VeritelDO);
  layout->addWidget(gb_Veritel);

  cbx_PoradiOD = DropDown(this, "cbx_PoradiOD");
  cbx_PoradiDO = DropDown(this, "cbx_PoradiDO");
  for (auto* c : {cbx_PoradiOD, cbx_PoradiDO}) {
    // Entries 0 to 50 have an index equal to their value; 99 follows at index 51. That is why the
    // next statements can pick the starting order 0 or 1 by index.
    for (int n = 0; n <= 50; ++n) c->addItem(QString::number(n));
    c->addItem(QStringLiteral("99"));
  }
  cbx_PoradiOD->setCurrentIndex(single_employee ? 0 : 1);
  cbx_PoradiDO->setCurrentIndex(cbx_PoradiDO->count() - 1);
  gb_Poradi = RangeGroup(this, "gb_Poradi", " Pořadí ", cbx_PoradiOD, cbx_PoradiDO);
  layout->addWidget(gb_Poradi);

  cbx_KodVystOD = DropDown(this, "cbx_KodVystOD");
  cbx_KodVystDO = DropDown(this, "cbx_KodVystDO");
  if (banks != nullptr) {
    for (int i = 0; i < banks->Count(); ++i) {
      auto* bank = banks->RecordAt(i);
      if (bank == nullptr) continue;
      const QString text = QString::fromStdString(std::to_string(bank->OutputCode()) + "..." + bank->ShortName());
      cbx_KodVystOD->addItem(text);
      cbx_KodVystDO->addItem(text);
    }
  }
  // Opens the list at its full length without scrolling; the lower bound of 1 covers an empty bank
  // list.
  for (auto* c : {cbx_KodVystOD, cbx_KodVystDO}) c->setMaxVisibleItems(std::max(1, c->count()));
  cbx_KodVystOD->setCurrentIndex(cbx_KodVystOD->count() > 0 ? 0 : -1);
  cbx_KodVystDO->setCurrentIndex(cbx_KodVystDO->count() - 1);
  b_KodVystOD = Button(this, "b_KodVystOD", "...");
  b_KodVystDO = Button(this, "b_KodVystDO", "...");
  gb_KodVystupu = RangeGroup(this, "gb_KodVystupu", " Kód výstupu ", cbx_KodVystOD, cbx_KodVystDO, b_KodVystOD,
                             b_KodVystDO);
  layout->addWidget(gb_KodVystupu);

  auto* buttons = new QHBoxLayout;
  b_OK_Vsem = Button(this, "b_OK_Vsem", single_employee ? "OK" : "OK, všem zam.");
  b_OK_Vsem->setDefault(true);
  b_VybranymZam = Button(this, "b_VybranymZam", "OK, vybraným zam.");
  b_VybranymZam->setEnabled(!single_employee);
  b_Cancel = Button(this, "b_Cancel", "Storno");
  for (auto* b : {b_OK_Vsem, b_VybranymZam, b_Cancel}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(b_OK_Vsem, &QPushButton::clicked, this, [this] { Close(QDialog::Accepted); });
  // Closes with a result different from QDialog::Accepted, which is how the caller tells the two
  // OK buttons apart.
  connect(b_VybranymZam, &QPushButton::clicked, this, [this] { Close(kSelectedEmployees); });
  // Goes straight to reject, so the form can be abandoned while its ranges are still invalid.
  connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(b_DruhSrazOD, &QPushButton::clicked, this, [this] { Pick(cbx_DruhSrazOD, 15); });
  connect(b_DruhSrazDO, &QPushButton::clicked, this, [this] { Pick(cbx_DruhSrazDO, 15); });
  connect(b_KodVystOD, &QPushButton::clicked, this, [this] { Pick(cbx_KodVystOD, 9); });
  connect(b_KodVystDO, &QPushButton::clicked, this, [this] { Pick(cbx_KodVystDO, 9); });
}

void TF_ParamKonstSraz::Close(int result) {
  // When the check refuses, done is not called and the modal loop goes on with the fields as they
  // were.
  if (FormCloseQuery()) done(result);
}

void TF_ParamKonstSraz::Pick(QComboBox* list, int code_list) {
  std::string chosen;
  // The picker is given the number of the current entry as its starting value; an empty answer
  // leaves the selection untouched.
  mainwindow::PickCodeListValue(code_list, false, std::to_string(Lead(list->currentText(), 0)), chosen, false);
  if (chosen.empty()) return;
  // The two fallbacks differ on purpose of the comparison: -1 for the answer and -2 for an entry,
  // so two texts without a number do not count as equal. With entries 1, 15, 30 and 90, the answer
  // "30" stops at index 2.
  const int value = Lead(QString::fromStdString(chosen), -1);
  int found = 0;
  for (int i = 0; i < list->count(); ++i)
    if (Lead(list->itemText(i), -2) == value) {
      found = i;
      break;
    }
  list->setCurrentIndex(found);
}

// Leaves selected_employees alone, because that depends on the button and not on a field. The
// fallbacks apply when a text has no leading number, such as an empty list, which gives kinds 1 to
// 90 and output codes 0 to 31.
TKonstSrazParams TF_ParamKonstSraz::Params() const {
  TKonstSrazParams p;
  // Clamps before narrowing; a bare cast would turn 300 into 44, while this gives 255.
  const auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  const auto word = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); };
  p.sort = byte(Lead(cbx_Trideni->currentText(), 2));
  p.line_mode = byte(Lead(cbx_Radky->currentText(), 3));
  p.kind_from = byte(Lead(cbx_DruhSrazOD->currentText(), 1));
  p.kind_to = byte(Lead(cbx_DruhSrazDO->currentText(), 90));
  p.creditor_from = word(Lead(e_VeritelOD->text(), 0));
  p.creditor_to = word(Lead(e_VeritelDO->text(), 9999));
  p.order_from = byte(Lead(cbx_PoradiOD->currentText(), 1));
  p.order_to = byte(Lead(cbx_PoradiDO->currentText(), 99));
  p.output_from = byte(Lead(cbx_KodVystOD->currentText(), 0));
  p.output_to = byte(Lead(cbx_KodVystDO->currentText(), 31));
  return p;
}

// Stops at the first failing rule, so one message appears per attempt. Equal ends pass, since a
// range of one value is valid.
bool TF_ParamKonstSraz::FormCloseQuery() {
  // The creditors are read again without clamping: in Params a negative number has already become
  // 0, and the range test below could not see it.
  const int creditor_from = Lead(e_VeritelOD->text(), 0), creditor_to = Lead(e_VeritelDO->text(), 9999);
  const TKonstSrazParams p = Params();
  const auto refuse = [](const char* text, QWidget* focus) {
    core::InformOk("Info", text);
    focus->setFocus();
    return false;
  };
  if (p.kind_to < p.kind_from) return refuse("Druh srážky OD nesmí být větší jako DO", cbx_DruhSrazOD);
  if (creditor_from < 0 || creditor_from > 9999)
    return refuse("Věřitel OD musí být číslo,\rmusí být v rozmezí 0 až 9999", e_VeritelOD);
  if (creditor_to < 0 || creditor_to > 9999)
    return refuse("Věřitel DO musí být číslo,\rmusí být v rozmezí 0 až 9999", e_VeritelDO);
  if (creditor_to < creditor_from) return refuse("Věřitel OD nesmí být větší jako DO", e_VeritelOD);
  if (p.order_to < p.order_from) return refuse("Pořadí OD nesmí být větší jako DO", cbx_PoradiOD);
  if (p.output_to < p.output_from) return refuse("Kód výstupu OD nesmí být větší jako DO", cbx_KodVystOD);
  return true;
}

std::optional<TKonstSrazParams> AskConstantDeductionsParams(const TKonstSrazDialogInput& input) {
  TF_ParamKonstSraz form(nullptr, input.kinds, input.banks, input.single_employee);
  // Closing a QDialog hides it without destroying its widgets, so the fields can still be read
  // after exec returns.
  const int result = form.exec();
  // A result other than the two OK codes, including the one from Esc, counts as cancelled.
  if (result != QDialog::Accepted && result != TF_ParamKonstSraz::kSelectedEmployees) return std::nullopt;
  TKonstSrazParams p = form.Params();
  p.selected_employees = result == TF_ParamKonstSraz::kSelectedEmployees;
  return p;
}

void InstallConstantDeductionsDialog() { (void)SetConstantDeductionsDialog(AskConstantDeductionsParams); }

}  // namespace pel::reports
