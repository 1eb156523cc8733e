// The deduction rows and the personal-bankruptcy group of the page
// "Srážky" between their controls and row records.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QString>
#include <cstdlib>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "editors/master/engine/EditorFieldStates.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {

namespace sr = pel::master::sr_row;
namespace kmen = pel::master::kmen;

namespace {

void check_deduction_row(int r) {
  if (r < 0 || r >= TF_Aktualizace_kmene::kDeductionRows) {
    throw core::RangeError("Řádek srážky " + std::to_string(r) + " mimo rozsah 0.." +
                           std::to_string(TF_Aktualizace_kmene::kDeductionRows - 1));
  }
}

std::int32_t as_int(const ui::TDFDNumEdit* e) { return static_cast<std::int32_t>(e->AsInteger()); }

// The line of a popup question that names the row: "[ Pořadí = 3, Druh srážky=5, atd. ]".
std::string RowNamed(TF_Aktualizace_kmene& f, int r) {
  payrolldata::Type_WKmenRadekSrazky_obj row;
  f.ReadDeductionRow(r, row);
  return "[ Pořadí = " + std::to_string(row.Fields().u8(sr::PORADI)) +
         ", Druh srážky=" + std::to_string(row.Fields().u8(sr::DRUH)) + ", atd. ]";
}

}  // namespace

template <typename T>
T* TF_Aktualizace_kmene::RowControl(const char* prefix, int r) {
  T* w = findChild<T*>(QString::fromUtf8(prefix) + QString::number(r));
  if (w == nullptr) throw core::RangeError(std::string("Chybí ovládací prvek ") + prefix + std::to_string(r));
  return w;
}

void TF_Aktualizace_kmene::ReadDeductionRow(int r, payrolldata::Type_WKmenRadekSrazky_obj& row) {
  check_deduction_row(r);
  auto f = row.Fields();
  f.set_u8(sr::PORADI, static_cast<std::uint8_t>(RowControl<ui::TDFDCmbBxEdit>("cb_SR_Poradi_", r)->SelectedNumber()));
  f.set_u8(sr::DRUH, static_cast<std::uint8_t>(RowControl<ui::TDFDCmbBxEdit>("cb_SR_Druh_", r)->SelectedNumber()));
  f.set_i16(sr::PRIJEMCE,
            static_cast<std::int16_t>(RowControl<ui::TDFDCmbBxEdit>("cb_SR_Prijemce_", r)->SelectedNumber()));
  f.set_u8(sr::ZAPIS, static_cast<std::uint8_t>(RowControl<ui::TDFDCmbBxEdit>("cb_SR_Zapis_", r)->SelectedNumber()));
  f.set_i32(sr::PENUSTAV, RowControl<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_", r)->SelectedNumber());
  f.set_i32(sr::SAZBA, as_int(RowControl<ui::TDFDNumEdit>("ne_SR_Sazba_", r)));
  f.set_i32(sr::ZUSTATEK, as_int(RowControl<ui::TDFDNumEdit>("ne_SR_Zustatek_", r)));
  f.set_i32(sr::DOSUDUHRAZENO, as_int(RowControl<ui::TDFDNumEdit>("ne_SR_DosudUhrazeno_", r)));
  f.set_i32(sr::DEPONOVANO, as_int(RowControl<ui::TDFDNumEdit>("ne_SR_Deponovano_", r)));
  f.set_date(sr::DATUMDORUCENI, RowControl<ui::TDFDDateEdit>("de_SR_DatumDoruceni_", r)->AsDate());
  f.set_text(sr::CISDOKL, core::utf8_substr(RowControl<ui::TDFDStrEdit>("se_SR_CisDokl_", r)->RawText(), 0, 50));
  f.set_text(sr::DOPLNENI, core::utf8_substr(RowControl<ui::TDFDStrEdit>("se_SR_Doplneni_", r)->RawText(), 0, 50));
  f.set_text(sr::POZNAMKA, core::utf8_substr(RowControl<ui::TDFDStrEdit>("se_SR_Poznamka_", r)->RawText(), 0, 90));
  f.set_u8(sr::BEZNARIZENI, RowControl<QCheckBox>("chb_SR_BezNarizeni_", r)->isChecked() ? 1 : 0);
}

void TF_Aktualizace_kmene::WriteDeductionRow(int r, payrolldata::Type_WKmenRadekSrazky_obj& row) {
  check_deduction_row(r);
  const auto f = row.Fields();
  RowControl<ui::TDFDCmbBxEdit>("cb_SR_Poradi_", r)->SelectByNumber(f.u8(sr::PORADI));
  RowControl<ui::TDFDCmbBxEdit>("cb_SR_Druh_", r)->SelectByNumber(f.u8(sr::DRUH));
  RowControl<ui::TDFDCmbBxEdit>("cb_SR_Prijemce_", r)->SelectByNumber(f.i16(sr::PRIJEMCE));
  RowControl<ui::TDFDCmbBxEdit>("cb_SR_Zapis_", r)->SelectByNumber(f.u8(sr::ZAPIS));
  RowControl<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_", r)->SelectByNumber(f.i32(sr::PENUSTAV));
  RowControl<ui::TDFDNumEdit>("ne_SR_Sazba_", r)->SetAsInteger(f.i32(sr::SAZBA));
  RowControl<ui::TDFDNumEdit>("ne_SR_Zustatek_", r)->SetAsInteger(f.i32(sr::ZUSTATEK));
  RowControl<ui::TDFDNumEdit>("ne_SR_DosudUhrazeno_", r)->SetAsInteger(f.i32(sr::DOSUDUHRAZENO));
  RowControl<ui::TDFDNumEdit>("ne_SR_Deponovano_", r)->SetAsInteger(f.i32(sr::DEPONOVANO));
  RowControl<ui::TDFDDateEdit>("de_SR_DatumDoruceni_", r)->SetAsDate(f.date(sr::DATUMDORUCENI));
  RowControl<ui::TDFDStrEdit>("se_SR_CisDokl_", r)->setText(QString::fromStdString(f.text(sr::CISDOKL)));
  RowControl<ui::TDFDStrEdit>("se_SR_Doplneni_", r)->setText(QString::fromStdString(f.text(sr::DOPLNENI)));
  RowControl<ui::TDFDStrEdit>("se_SR_Poznamka_", r)->setText(QString::fromStdString(f.text(sr::POZNAMKA)));
  RowControl<QCheckBox>("chb_SR_BezNarizeni_", r)->setChecked(f.flag(sr::BEZNARIZENI));
}

void TF_Aktualizace_kmene::ClearDeductionRow(int r) {
  // An empty row record written to the controls: every number 0, every
  // text and the date empty, the flag cleared.
  check_deduction_row(r);
  payrolldata::Type_WKmenRadekSrazky_obj empty;
  WriteDeductionRow(r, empty);
}

void TF_Aktualizace_kmene::NastavBankrotDleBankrotWKmenRadekSrazky(payrolldata::Type_WKmenRadekSrazky_obj& row) {
  const auto f = row.Fields();
  const int number = f.u8(sr::CISLORADKU);
  if (number != kBankruptcyRowNumber) {
    core::InformOk("Interní chyba",
                   "Ve funkci \"TF_Aktualizace_kmene.NastavBankrotDleBankrotWKmenRadekSrazky\"\r"
                   "neodkazuje Číslo řádku: " + std::to_string(number) + " na Bankrot: " +
                       std::to_string(kBankruptcyRowNumber) + "\rProsíme kontaktujte naši firmu");
    return;
  }
  findChild<ui::TDFDDateEdit*>("de_ZacatekBankrotu")->SetAsDate(f.date(sr::DATUMDORUCENI));
  findChild<ui::TDFDCmbBxEdit*>("cb_PrijemceBankrot")->SelectByNumber(f.i16(sr::PRIJEMCE));
  findChild<ui::TDFDCmbBxEdit*>("cb_ZapisBankrot")->SelectByNumber(f.u8(sr::ZAPIS));
  findChild<ui::TDFDCmbBxEdit*>("cb_PenUstavBankrot")->SelectByNumber(f.i32(sr::PENUSTAV));
  findChild<ui::TDFDNumEdit*>("ne_SazbaBankrot")->SetAsInteger(f.i32(sr::SAZBA));
  findChild<ui::TDFDNumEdit*>("ne_DluhBankrot")->SetAsInteger(f.i32(sr::ZUSTATEK));
  findChild<ui::TDFDNumEdit*>("ne_UhrazenoBankrot")->SetAsInteger(f.i32(sr::DOSUDUHRAZENO));
  findChild<ui::TDFDNumEdit*>("ne_DeponovanoBankrot")->SetAsInteger(f.i32(sr::DEPONOVANO));
  findChild<ui::TDFDStrEdit*>("se_CisDoklBankrot")
      ->setText(QString::fromStdString(core::TrimSpaces(f.text(sr::CISDOKL))));
  findChild<ui::TDFDNumEdit*>("ne_VydajeISbankrot")->SetAsInteger(0);
}

void TF_Aktualizace_kmene::ConnectDeductionRows() {
  pm_PopupSrazky = new QMenu(this);
  pm_PopupSrazky->setObjectName("pm_PopupSrazky");
  auto* clear = pm_PopupSrazky->addAction(QString::fromUtf8("Vynulování všech údajů srážky v řádku"));
  clear->setObjectName("pmsraz_Nulovani");
  connect(clear, &QAction::triggered, this, [this] { pmsraz_NulovaniClick(); });
  auto* remove =
      pm_PopupSrazky->addAction(QString::fromUtf8("Zrušení řádku srážky (posune řádky s vyšším číslem o 1 vzhůru)"));
  remove->setObjectName("pmsraz_ZruseniPosun");
  connect(remove, &QAction::triggered, this, [this] { pmsraz_ZruseniPosunClick(); });
  for (int r = 0; r < kDeductionRows; ++r) {
    auto* panel = findChild<QGroupBox*>(QString("P_SR_%1").arg(r));
    if (panel == nullptr) continue;
    panel->setProperty("Tag", r);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel](const QPoint& at) { pm_PopupSrazkyOpen(panel, at); });
  }
  // An order chosen is judged at once, not only when its combo is left.
  for (int r = 0; r < kDeductionRows; ++r) {
    auto* order = findChild<QComboBox*>(QString("cb_SR_Poradi_%1").arg(r));
    if (order == nullptr) continue;
    connect(order, &QComboBox::activated, this, [this, order] { (void)FieldCheckOnExit(order); });
  }
}

int TF_Aktualizace_kmene::PopupDeductionRow() const {
  if (PopupComponent == nullptr) return 0;
  // The panel's tag read as a read-only mark is undone.
  const int tag = PopupComponent->property("Tag").toInt();
  return tag == kZeroTagMark ? 0 : std::abs(tag);
}

bool TF_Aktualizace_kmene::DeductionRowEditable(int r) {
  if (session_.ReadOnlyMode || session_.EditedRecord() == nullptr) return false;
  QWidget* order = Named(QString("cb_SR_Poradi_%1").arg(r));
  return order != nullptr && !IsReadOnlyTag(order->property("Tag").toInt());
}

void TF_Aktualizace_kmene::pm_PopupSrazkyOpen(QWidget* panel, const QPoint& at) {
  PopupComponent = panel;
  // Rows the user cannot edit are not changed through the popup either.
  if (panel == nullptr || !DeductionRowEditable(PopupDeductionRow())) return;
  pm_PopupSrazky->popup(panel->mapToGlobal(at));
}

bool TF_Aktualizace_kmene::PopupRowConfirmed(int r, const std::string& caption, const std::string& question,
                                             const std::string& more) {
  if (r >= kDeductionRows || !DeductionRowEditable(r)) return false;
  const std::string n = std::to_string(r + 1);
  return core::InformYesNo(caption + n + "?", question + n + "?\r" + RowNamed(*this, r) + more, false) == core::mrYes;
}

void TF_Aktualizace_kmene::pmsraz_NulovaniClick() {
  const int r = PopupDeductionRow();
  if (!PopupRowConfirmed(r, "Vynulovat řádek č.", "Chcete vynulovat řádek č.", "")) return;
  ClearDeductionRow(r);
  if (DeductionRowsChanged()) page_checks_.MarkPageChanged(5);
}

void TF_Aktualizace_kmene::pmsraz_ZruseniPosunClick() {
  const int r = PopupDeductionRow();
  if (!PopupRowConfirmed(r, "Zrušit řádek č.", "Chcete zrušit řádek č.",
                         "\rŘádky s vyšším číslem se posunou o jednu pozici vzhůru (tj. " + std::to_string(r + 2) +
                             " => " + std::to_string(r + 1) + ", " + std::to_string(r + 3) + " => " +
                             std::to_string(r + 2) + ", atd. )")) {
    return;
  }
  // Each row below moves up whole, its order with it.
  for (int i = r; i < kDeductionRows - 1; ++i) {
    payrolldata::Type_WKmenRadekSrazky_obj below;
    ReadDeductionRow(i + 1, below);
    WriteDeductionRow(i, below);
  }
  ClearDeductionRow(kDeductionRows - 1);
  if (DeductionRowsChanged()) page_checks_.MarkPageChanged(5);
}

void TF_Aktualizace_kmene::NotifyPersonalBankruptcy() {
  auto* debt = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_DluhBankrot"));
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (debt == nullptr || record == nullptr || session_.ReadOnlyMode || page_checks_.Modes.checks_off) return;
  const auto loaded = static_cast<std::int32_t>(debt->ShownValue());
  debt->MarkValueShown();
  const std::int32_t stored = record->m().i32(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::DLUH));
  editors::master::NotifyPersonalBankruptcy(loaded, debt->AsInteger(), stored);
}

}  // namespace pel::editors::master
