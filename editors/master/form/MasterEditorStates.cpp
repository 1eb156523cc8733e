// What the editor shows and locks while the user works: the header panel
// that travels with the page shown, the locked deduction page of a
// concurrent employment, the labels that carry a year or follow the
// foreigner mark, the fields that follow the processing category and the
// activity kind, and the birth number's prefix and typing aid.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/ControlStates.h"
#include "editors/master/engine/DerivedValues.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/functions/RetirementDate.h"
#include "payrolldata/constants/LegalConstants.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {

namespace {

constexpr const char* kHeaderFields[] = {"cb_Utvar", "cb_SkupZam", "ne_OsCis", "cb_KatZprac", "cb_PracStav"};
constexpr const char* kHeaderButtons[] = {"b_Utvar", "b_SkupZam", "b_KatZprac"};

// The labels the editor changes, by the field they stand beside.
constexpr std::pair<const char*, const char*> kNamedLabels[] = {
    {"se_RodneCIS1", "L_Rodne_cislo"},
    {"se_CisProZP1", "L_CisProZP"},
    {"se_CisProZP2", "L_CisProZP_Lom"},
    {"yn_DocasnaOchranaCizinec", "L_DocasnaOchranaCizinec"},
    {"ne_SkutUvazek", "L_SkutUvazek"},
    {"ne_ZustDovPoMDhod", "L_ZustDovPoMDhod"},
    {"ne_NarokDovPoMDPristiRokHod", "L_NarokDovPoMDPristiRokHod"},
};

// The deduction rows' columns and the page's other fields that a
// concurrent employment shows for viewing only.
constexpr const char* kDeductionRowColumns[] = {
    "cb_SR_Poradi_",   "cb_SR_Druh_",         "b_SR_Druh_",          "cb_SR_Prijemce_",  "cb_SR_Zapis_",
    "b_SR_Zapis_",     "cb_SR_PenUstav_",     "b_SR_PenUstav_",      "ne_SR_Sazba_",     "ne_SR_Zustatek_",
    "ne_SR_DosudUhrazeno_", "se_SR_CisDokl_", "ne_SR_Deponovano_",   "de_SR_DatumDoruceni_", "se_SR_Doplneni_",
    "se_SR_Poznamka_", "chb_SR_BezNarizeni_"};
constexpr const char* kDeductionPageFields[] = {
    "de_ZacatekBankrotu", "cb_PrijemceBankrot", "b_PrijemceBankrot", "cb_ZapisBankrot", "b_ZapisBankrot",
    "cb_PenUstavBankrot", "b_PenUstavBankrot", "ne_SazbaBankrot", "ne_DluhBankrot", "ne_UhrazenoBankrot",
    "ne_DeponovanoBankrot", "se_CisDoklBankrot", "yn_BankrotSrazetBonus", "ne_VydajeISbankrot", "ne_VyzOsExistMin",
    "cb_ZalohaNaUcet", "ne_UpravaZaklNezabavitelneCastky", "ne_MesUpravaZaklNezabavitelneCastky",
    "ne_HodnStravenky", "cb_RadekProSrazkuVratkyDane", "cb_ROH", "ne_VyberciROH"};

int NumberOf(QWidget* w) {
  if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w)) return combo->SelectedNumber();
  if (auto* number = dynamic_cast<ui::TDFDNumEdit*>(w)) return number->AsInteger();
  return 0;
}

void ShowWithLabel(QWidget* field, QWidget* label, bool shown) {
  if (field != nullptr) field->setVisible(shown);
  if (label != nullptr) label->setVisible(shown);
}

}  // namespace

void TF_Aktualizace_kmene::ConnectControlStates() {
  for (const auto& [field, label] : kNamedLabels) {
    QWidget* w = findChild<QWidget*>(field);
    auto* form = w != nullptr ? qobject_cast<QFormLayout*>(w->parentWidget()->layout()) : nullptr;
    if (QWidget* l = form != nullptr ? form->labelForField(w) : nullptr) l->setObjectName(label);
  }
  // The identity document is taken over from the personnel record.
  if (auto* number = findChild<QWidget*>("DFDStrEdit_DokladCislo")) {
    Bt_DoplnDokladPers = new QPushButton(QString::fromUtf8("<- Doplnit z Pers."), number->parentWidget());
    Bt_DoplnDokladPers->setObjectName("Bt_DoplnDokladPers");
    (void)InsertBelow(number, Bt_DoplnDokladPers);
    connect(Bt_DoplnDokladPers, &QPushButton::clicked, this, [this] { Bt_DoplnDokladPersClick(); });
  }
  // The supplement rows' "+-%" marks beside their rates; a change of the
  // rate type reformats the rate.
  for (int row = 1; row <= kSupplementRateRows; ++row) {
    QWidget* rate = findChild<QWidget*>("ne_PP_Sazba_" + QString::number(row));
    if (rate == nullptr) continue;
    auto* mark = new QLabel(QStringLiteral("+-%"), rate->parentWidget());
    mark->setObjectName("L_PP_Sazba_PripProc_" + QString::number(row));
    mark->hide();
    (void)InsertBelow(rate, mark);
    if (auto* type = findChild<QComboBox*>("cb_PP_TypSaz_" + QString::number(row))) {
      connect(type, &QComboBox::currentIndexChanged, this, [this, row] {
        if (!opening_) FormatSupplementRate(row);
      });
    }
  }
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row)
    if (auto* type = findChild<QComboBox*>("cb_PremCasTypSazby" + QString::number(row)))
      connect(type, &QComboBox::currentIndexChanged, this, [this, row] {
        if (!opening_) FormatMonthlyPremiumRate(row, true);
      });
  // The name table and the control list are built on first use; both now
  // hold the buttons and labels named since.
  named_.clear();
  controls_.clear();

  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ZobrazNaVsechny(); });
  auto on_change = [this](const char* name, auto handler) {
    if (auto* combo = qobject_cast<QComboBox*>(Named(name)))
      connect(combo, &QComboBox::currentIndexChanged, this, handler);
  };
  on_change("cb_Cizinec", [this] { ShowForeignerFields(); });
  on_change("cb_DruhCinnosti", [this] { ApplyActivityStates(); });
  on_change("yn_Soubeh", [this] {
    if (!opening_) ZobrazNaVsechny();
  });
  if (auto* category = qobject_cast<QComboBox*>(Named("cb_KatZprac"))) {
    connect(category, &QComboBox::activated, this, [this] {
      ApplyCategoryStates();
      // Categories 3 and 4 take holiday category 9.
      auto* holiday = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_KatProDov"));
      const TCategoryStates s = CategoryStates(NumberOf(Named("cb_KatZprac")), session_.ReadOnlyMode);
      if (holiday != nullptr && s.holiday_category && holiday->SelectedNumber() != *s.holiday_category) {
        holiday->SelectByNumber(*s.holiday_category);
        page_checks_.MarkPageChanged(2);
      }
    });
  }
  if (auto* unit = qobject_cast<QComboBox*>(Named("cb_Utvar")))
    connect(unit, &QComboBox::activated, this, [this] { month_unit_changed_ = true; });
  // The record follows the schedule shown, however it came to be shown.
  on_change("cb_RozvrhPracDoby", [this] {
    if (!opening_) cb_RozvrhPracDobyChange();
  });
  for (const char* activity : {"cb_DruhCinnosti", "cb_SpecCinnosti", "cb_DruhCinnostiProCSSZ"}) {
    if (auto* combo = qobject_cast<QComboBox*>(Named(activity))) {
      const std::string name = activity;
      connect(combo, &QComboBox::activated, this, [this, name] { ActivityChanged(name); });
    }
  }
  if (auto* sex = qobject_cast<QComboBox*>(Named("cb_Pohlavi")))
    connect(sex, &QComboBox::activated, this, [this] { BirthNumberPrefixAndRetirement(true); });
}

void TF_Aktualizace_kmene::cb_RozvrhPracDobyChange() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  const int number = NumberOf(Named("cb_RozvrhPracDoby"));
  OrigOwnScheduleNo = static_cast<std::uint8_t>(std::clamp(number, 0, 255));
  payrolldata::TExtObjectListRozvrhPD* schedules = EditorTable != nullptr ? EditorTable->EOLRozvrhPD() : nullptr;
  record->SetWorkSchedule(schedules != nullptr && number != 0 ? schedules->FindByNumber(number) : nullptr);
}

bool TF_Aktualizace_kmene::LoadOpeningSchedules(pel::master::Type_Kmen_obj& record) {
  const std::uint8_t number = record.m().u8(pel::master::kmen::KALENDAR);
  OwnScheduleNo = OrigOwnScheduleNo = number;
  OwnSchedulePos = 0;
  OwnScheduleRecord = nullptr;
  tableview::TExtTableIndexFilter* t = EditorTable;
  bool failed = false;
  // The fill links the employees of the table's list to the schedules it
  // reads and repairs a schedule position in the master file: only the
  // caller's own record, and only in an opening that may write.
  if (t != nullptr && !session_.ReadOnlyMode && t->EOLKmen &&
      t->EOLKmen->FindById(record.EmployeeId()) == &record)
    failed = !t->LoadEmployeeScheduleWithGeneral(record, true, true) && number >= 100;
  if (OwnScheduleNo < 100) {
    OwnScheduleNo = 0;
    return failed;
  }
  payrolldata::TExtObjectListRozvrhPD* schedules = t != nullptr ? t->EOLRozvrhPD() : nullptr;
  OwnScheduleRecord = schedules != nullptr ? schedules->FindByNumber(record.EmployeeId()) : nullptr;
  if (OwnScheduleRecord != nullptr) {
    OwnSchedulePos = OwnScheduleRecord->Fpos();
  } else {
    OwnScheduleNo = 0;
    OrigOwnScheduleNo = 0;
  }
  return failed;
}

void TF_Aktualizace_kmene::LockActivityChange() {
  ActivityChangeLocked = false;
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  loaded_activity_ = NumberOf(Named("cb_DruhCinnosti"));
  // The controls were just filled from the record: its status and entry
  // date are the ones shown.
  const core::TYPDATUM start = record->m().date(pel::master::kmen::NASTUP);
  ActivityChangeLocked = !session_.ReadOnlyMode &&
                         ActivityChangeLockedAt(record->m().u8(pel::master::kmen::PRACSTAV), start.MES, start.ROK,
                                                processing_month_, processing_year_, params::MarkerZmenaDppExists());
  if (!ActivityChangeLocked) return;
  SetControlReadOnly(Named("cb_DruhCinnosti"), true);
  SetControlReadOnly(Named("cb_SpecCinnosti"), true);
}

void TF_Aktualizace_kmene::StatesOnLeave(QWidget* control) {
  if (control == nullptr || opening_ || session_.ReadOnlyMode) return;
  AdjustHoursAccountOnLeave(control);
  const QString name = control->objectName();
  if (name == QLatin1String("de_MD_Od")) {
    ShowHolidayAfterMaternityLabels();
  } else if (name == QLatin1String("de_Narozen")) {
    auto* date = dynamic_cast<ui::TDFDDateEdit*>(control);
    BirthNumberPrefixAndRetirement(date != nullptr && date->DateChanged());
  }
}

void TF_Aktualizace_kmene::FormatSupplementRate(int row) {
  const QString n = QString::number(row);
  const int type = NumberOf(Named("cb_PP_TypSaz_" + n));
  // A rate of a decimal rate type is kept in hundredths and shown with two
  // decimals: switching the type keeps the stored value, so 1250 shows as
  // 12.50 and back.
  if (auto* rate = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_PP_Sazba_" + n))) {
    if (payrolldata::IsDecimalRateType(type)) rate->ConfigureNumber(11, 9, 0, 0);
    else rate->ConfigureNumber(10, 8, 0, 0);
  }
  if (QWidget* mark = Named("L_PP_Sazba_PripProc_" + n)) mark->setVisible(type == 11 || type == 14);
}

void TF_Aktualizace_kmene::FormatMonthlyPremiumRate(int row, bool type_changed) {
  const QString n = QString::number(row);
  const int type = NumberOf(Named("cb_PremCasTypSazby" + n));
  auto* rate = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_PremCasSazba" + n));
  if (rate == nullptr) return;
  // The rate is stored in hundredths, tenths or whole units by its type; a
  // new type that takes other decimals starts the rate again from 0.
  const int number_type = type == 0 ? 11 : type == 1 ? 23 : 10;
  const bool other_decimals = rate->Spec().TypeCode() != number_type;
  rate->ConfigureNumber(number_type, number_type == 10 ? 7 : 8, 0, 0);
  if (type_changed && other_decimals) rate->SetValue(0);
}

void TF_Aktualizace_kmene::StoreMonthUnit(pel::master::Type_Kmen_obj& record) {
  // The table has the twelve months; the annual close (13) has none.
  if (!month_unit_changed_ || processing_month_ < 1 || processing_month_ > 12) return;
  record.m().set_i32(pel::master::kmen::UTVARMES, NumberOf(Named("cb_Utvar")), processing_month_);
}

void TF_Aktualizace_kmene::ApplyControlStates() {
  month_unit_changed_ = false;
  // The deduction page looks its rows' recipients up in the caller's table.
  page_checks_.Modes.payees = EditorTable != nullptr ? EditorTable->EOLBankPrij.get() : nullptr;
  rule_settings_.reset();
  if (params::TParam* company = params::CompanyParamsOrNull())
    rule_settings_.emplace(payrolldata::RuleSettingsOf(*company));
  for (int row = 1; row <= kSupplementRateRows; ++row) FormatSupplementRate(row);
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row) FormatMonthlyPremiumRate(row, false);
  ShowHolidayAfterMaternityLabels();
  ShowForeignerFields();
  ApplyCategoryStates();
  ApplyActivityStates();
  ZobrazNaVsechny();
  RefreshWorkingTimeAccount();
  // Each opening shows the children's grid in its basic view.
  child_view_ = TChildGridView::Basic;
  ApplyConcurrentEmploymentToChildren();
}

void TF_Aktualizace_kmene::ZobrazNaVsechny() {
  const int page = PageControl1->currentIndex();
  const THeaderPanelState s = HeaderPanelState(page, session_.ReadOnlyMode, NumberOf(Named("cb_PracStav")),
                                               page_checks_.Modes.check_all);
  auto* panel = findChild<QGroupBox*>("PanelHorni");
  QWidget* target = page >= 0 && page < kEditorPageCount ? findChild<QWidget*>(kEditorPageNames[page]) : nullptr;
  // The panel heads the page, the first page too, where the form is built
  // with it last: the working state and the category are seen at once.
  auto* rows = target != nullptr ? static_cast<QVBoxLayout*>(target->layout()) : nullptr;
  if (s.move_to_page && panel != nullptr && rows != nullptr &&
      (panel->parentWidget() != target || rows->indexOf(panel) != 0)) {
    if (QLayout* from = panel->parentWidget() != nullptr ? panel->parentWidget()->layout() : nullptr)
      from->removeWidget(panel);
    rows->insertWidget(0, panel);
    panel->show();
  }
  if (!s.change_locks) return;
  for (const char* name : kHeaderFields) SetControlReadOnly(Named(name), !s.editable);
  for (const char* name : kHeaderButtons) {
    if (QWidget* b = Named(name)) {
      b->setVisible(s.editable);
      b->setFocusPolicy(s.editable ? Qt::StrongFocus : Qt::NoFocus);
    }
  }
  if (QWidget* b = Named("b_PracStav")) {
    b->setVisible(s.status_button_shown);
    b->setFocusPolicy(s.status_button_shown ? Qt::StrongFocus : Qt::NoFocus);
  }
  if (auto* concurrent = dynamic_cast<ui::TDFDYesNoEdit*>(Named("yn_Soubeh")); concurrent && concurrent->IsYes())
    ReadOnlyObrazovkaSrazek();
}

void TF_Aktualizace_kmene::ReadOnlyObrazovkaSrazek() {
  for (int r = 0; r < kDeductionRows; ++r) {
    for (const char* column : kDeductionRowColumns) SetControlReadOnly(Named(QString(column) + QString::number(r)), true);
  }
  for (const char* name : kDeductionPageFields) SetControlReadOnly(Named(name), true);
}

void TF_Aktualizace_kmene::ShowHolidayAfterMaternityLabels() {
  auto* start = dynamic_cast<ui::TDFDDateEdit*>(Named("de_MD_Od"));
  std::optional<int> year;
  if (start != nullptr && !core::IsEmptyDate(start->AsDate())) {
    int d = 0, m = 0, y = 0;
    core::UnpackDate(start->AsDate(), d, m, y);
    year = y;
  }
  const THolidayAfterMaternityLabels labels = HolidayAfterMaternityLabels(year);
  if (auto* l = qobject_cast<QLabel*>(Named("L_ZustDovPoMDhod"))) l->setText(QString::fromStdString(labels.remaining));
  if (auto* l = qobject_cast<QLabel*>(Named("L_NarokDovPoMDPristiRokHod")))
    l->setText(QString::fromStdString(labels.next_year));
}

void TF_Aktualizace_kmene::BuildNonSeizableLabels() {
  const std::pair<const char*, const char*> below[] = {
      {"ne_VyzOsExistMin", "L_VypZaklNezabavitelneCastky"},
      {"ne_UpravaZaklNezabavitelneCastky", "L_ZaklNezabCastkaMinusUpravaTrvale"},
      {"ne_MesUpravaZaklNezabavitelneCastky", "L_ZaklNezabCastkaCELKEMpoOdectech"}};
  for (const auto& [field, name] : below) {
    auto* edit = findChild<QLineEdit*>(field);
    if (edit == nullptr) continue;
    auto* label = new QLabel(edit->parentWidget());
    label->setObjectName(name);
    if (!InsertBelow(edit, label)) label->hide();
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (!opening_) UpdateNonSeizableAmount();
    });
  }
}

void TF_Aktualizace_kmene::TakeSubsistenceAmount() {
  subsistence_amount_.reset();
  try {
    subsistence_amount_ = payrolldata::FuncZivMinJed(processing_year_, processing_month_);
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The message named the missing year; the amounts stay empty.
  }
}

void TF_Aktualizace_kmene::UpdateNonSeizableAmount() {
  const auto show = [this](const char* name, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(Named(name))) label->setText(text);
  };
  const char* const names[] = {"L_VypZaklNezabavitelneCastky", "L_ZaklNezabCastkaMinusUpravaTrvale",
                               "L_ZaklNezabCastkaCELKEMpoOdectech"};
  if (!subsistence_amount_) {
    for (const char* name : names) show(name, QString());
    return;
  }
  const std::int32_t base = NonSeizableBase(NumberOf(Named("ne_VyzOsExistMin")), *subsistence_amount_,
                                            core::statutory::execution_terms(processing_year_, processing_month_));
  const TNonSeizableShown shown = NonSeizableShown(base, NumberOf(Named("ne_UpravaZaklNezabavitelneCastky")),
                                                   NumberOf(Named("ne_MesUpravaZaklNezabavitelneCastky")));
  const std::int32_t amounts[] = {shown.base, shown.with_permanent, shown.total};
  for (int i = 0; i < 3; ++i) show(names[i], QString::number(amounts[i]) + QString::fromUtf8(" Kč"));
}

void TF_Aktualizace_kmene::ShowForeignerFields() {
  const bool foreigner = NumberOf(Named("cb_Cizinec")) != 0;
  if (auto* l = qobject_cast<QLabel*>(Named("L_Rodne_cislo")))
    l->setText(QString::fromStdString(BirthNumberCaption(foreigner)));
  ShowWithLabel(Named("se_CisProZP1"), Named("L_CisProZP"), foreigner);
  ShowWithLabel(Named("se_CisProZP2"), Named("L_CisProZP_Lom"), foreigner);
  ShowWithLabel(Named("yn_DocasnaOchranaCizinec"), Named("L_DocasnaOchranaCizinec"), foreigner);
}

void TF_Aktualizace_kmene::ApplyCategoryStates() {
  const TCategoryStates s = CategoryStates(NumberOf(Named("cb_KatZprac")), session_.ReadOnlyMode);
  ShowWithLabel(Named("ne_SkutUvazek"), Named("L_SkutUvazek"), s.weekly_hours_shown);
  SetControlReadOnly(Named("cb_KatProDov"), s.holiday_category_locked);
}

void TF_Aktualizace_kmene::ApplyActivityStates() {
  if (QWidget* group = Named("GB_OvocnarSlevaMes")) group->setVisible(FruitGrowerGroupShown(NumberOf(Named("cb_DruhCinnosti"))));
}

void TF_Aktualizace_kmene::BirthNumberPrefixAndRetirement(bool set_prefix) {
  auto* born = dynamic_cast<ui::TDFDDateEdit*>(Named("de_Narozen"));
  if (born == nullptr) return;
  const core::TYPDATUM birth = born->AsDate();
  const bool woman = NumberOf(Named("cb_Pohlavi")) != 0;
  if (set_prefix && NumberOf(Named("cb_Cizinec")) == 0 && !core::IsEmptyDate(birth)) {
    std::string prefix;
    core::MakeBirthNumberPrefix(woman ? 1 : 0, birth, prefix);
    if (auto* first = qobject_cast<QLineEdit*>(Named("se_RodneCIS1"))) first->setText(QString::fromStdString(prefix));
  }
  if (auto* retirement = dynamic_cast<ui::TDFDDateEdit*>(Named("de_VypocNarokDuch"));
      retirement && !core::IsEmptyDate(birth))
    retirement->SetAsDate(payrolldata::RetirementDatePacked(birth, woman, NumberOf(Named("ne_PocetVychovanychDeti"))));
}

void TF_Aktualizace_kmene::WithLinkedPersonnelRecord(const std::function<void(pel::master::Type_Pers_obj&)>& use) {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || record->Ppos() <= 0) return;
  try {
    const auto stream = pel::master::TPersStream::CreateForRead(base::StartParams().GetPersonnelMasterFilePath());
    pel::master::TPersMemRecord read;
    const auto m = record->m();
    const auto result = stream->ReadRecord(read, record->Ppos(), record->EmployeeId(), false,
                                           m.text(pel::master::kmen::STOBCANSTVI), m.u8(pel::master::kmen::CIZINEC));
    if (result != pel::master::TPersReadResult::Read && result != pel::master::TPersReadResult::ReadButLocked) {
      core::InformOk("Chyba", "Personální data se nepodařilo načíst, akci nelze dokončit\rKontaktujte prosím naši firmu");
      return;
    }
    pel::master::Type_Pers_obj personal(read);
    use(personal);
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze pracovat se souborem personálních údajů");
  }
}

void TF_Aktualizace_kmene::Bt_DoplnDokladPersClick() {
  WithLinkedPersonnelRecord([this](pel::master::Type_Pers_obj& personal) {
    const pel::master::TPersIdentityDocument doc = personal.PrimaryIdentityDocument(true);
    if (core::TrimSpaces(doc.number).empty()) return;
    if (auto* type = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("CB_DokladTyp")))
      type->SelectByFirstChar(doc.kind == 1 ? 'P' : doc.kind == 2 ? 'I' : 'O');
    if (auto* number = qobject_cast<QLineEdit*>(Named("DFDStrEdit_DokladCislo")))
      number->setText(QString::fromStdString(core::TrimSpaces(doc.number)));
    if (auto* state = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("CB_DokladStat")))
      state->SelectByCodeText(core::TrimSpaces(doc.country));
    if (auto* authority = qobject_cast<QLineEdit*>(Named("DFDStrEdit_DokladOrganVydal")))
      authority->setText(QString::fromStdString(core::TrimSpaces(doc.authority)));
    page_checks_.MarkPageChanged(8);
  });
}

bool TF_Aktualizace_kmene::FirstPartKeyPressed(QWidget* first, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const QString name = first->objectName();
  const char* second = name == "se_RodneCIS1" ? "se_RodneCis2" : name == "se_CisProZP1" ? "se_CisProZP2" : nullptr;
  auto* edit = qobject_cast<QLineEdit*>(first);
  if (second == nullptr || edit == nullptr || edit->isReadOnly()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Moving, Tab, Enter and the shortcuts are no typing.
  const QString typed = key->text();
  const bool printable = typed.size() == 1 && typed[0].unicode() >= 0x20 && typed[0].unicode() != 0x7f;
  if (!printable && key->key() != Qt::Key_Backspace) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const char c = typed.size() == 1 && typed[0].unicode() < 128 ? static_cast<char>(typed[0].unicode()) : '\0';
  const TFirstPartKey k = FirstPartKey(edit->text().toStdString(), edit->hasSelectedText(), c,
                                       key->key() == Qt::Key_Backspace);
  if (k.text) {
    edit->setText(QString::fromStdString(*k.text));
    if (!opening_) {
      const TEditorBinding* b = FindEditorBinding(name.toStdString());
      if (b != nullptr) page_checks_.MarkPageChanged(b->page);
    }
  }
  if (k.to_second_part) {
    if (auto* next = qobject_cast<QLineEdit*>(Named(second))) {
      next->setFocus(Qt::TabFocusReason);
      next->setCursorPosition(0);
    }
  }
  return k.swallow;
}

}  // namespace pel::editors::master
