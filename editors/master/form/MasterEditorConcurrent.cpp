// The editor's actions on the links between employments of one person:
// making a concurrent employment the main one and putting an employee
// outside the register into it. The engine's session decides and holds
// the other records under their locks; the window takes the controls into
// the record first and shows the record again afterwards.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/EditorItemLists.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/newemployee/AddNewEmployee.h"
#include "editors/master/newemployee/BirthNumberCheck.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/rows/DeductionRows.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/calendar/RocKal.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "tableview/engine/SelectedEmployees.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

// The work states offered once the employee is in the register: every one
// but "did not start".
const std::vector<std::string>& WorkStates() {
  static const std::vector<std::string> states(pel::master::WorkStateList().begin(),
                                               pel::master::WorkStateList().end() - 1);
  return states;
}

// The company's settings of the register defaults; none without the
// company's parameters.
TRegisterSettings CompanySettings(int month, int year) {
  TRegisterSettings s{.processed_month = month, .processed_year = year};
  params::TParam* param = params::CompanyParamsOrNull();
  if (param == nullptr) return s;
  const auto number = [&](const char* key) {
    std::string text;
    double value = 0;
    return param->GetItemByKey(key, text, value) ? value : 0.0;
  };
  s.legal_weekly_hours = param->GetWeeklyWorkingHours();
  s.variant = static_cast<int>(number("P018"));
  s.holiday_category = static_cast<int>(number("P084"));
  std::string district;
  double ignored = 0;
  if (param->GetItemByKey("P097", district, ignored)) s.district = core::TrimSpaces(district);
  s.sick_days = static_cast<int>(number("P901"));
  s.sick_days_kind = static_cast<int>(number("P902"));
  s.free_days = static_cast<int>(number("P907"));
  s.sick_hours = number("P920");
  s.classification = param->HasWageClassification();
  s.tariff_table_version = param->GetTariffTableVersion();
  return s;
}

}  // namespace

void TF_Aktualizace_kmene::FillRegisterDefaults(bool main_ended) {
  TRegisterSettings settings = CompanySettings(processing_month_, processing_year_);
  // The annual calendars of the years asked for, each read once.
  auto calendars = std::make_shared<std::map<int, std::unique_ptr<records::TRocKalData_obj>>>();
  settings.working_day = [calendars](core::TYPDATUM day) {
    auto& calendar = (*calendars)[day.ROK];
    if (!calendar) {
      try {
        calendar = records::TRocKalData_obj::Create(day.ROK, false);
      } catch (const std::exception&) {
        // Without the period's calendar file the year's calendar is made.
        calendar = records::TRocKalData_obj::CreateGenerated(day.ROK);
      }
    }
    return calendar->IsWorkingDay(day.MES, day.DEN) || calendar->IsWeekdayHoliday(day.MES, day.DEN);
  };
  for (const TDefaultValue& v : RegisterDefaultsOfControls(settings, main_ended)) {
    QWidget* w = Named(QString::fromStdString(v.control));
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w)) {
      if (!v.text.empty()) combo->SelectByCodeText(v.text);
      else combo->SelectByNumber(static_cast<std::int32_t>(v.number));
    } else if (auto* date = dynamic_cast<ui::TDFDDateEdit*>(w)) {
      date->SetAsDate(v.date);
    } else if (auto* number = dynamic_cast<ui::TDFDNumEdit*>(w)) {
      number->SetValue(v.number);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QString::fromStdString(v.text));
    }
  }
}

bool TF_Aktualizace_kmene::BirthNumberTaken() {
  TBirthNumberLists lists;
  lists.master = session_.MasterList();
  // The record itself is a concurrent employment or outside the register:
  // only another active main employment counts.
  return JeRodCisPouzitoPlusZobrazTytoZam(core::TrimSpaces(TextOf("se_RodneCIS1")),
                                          core::TrimSpaces(TextOf("se_RodneCis2")), lists, false, false, true);
}

void TF_Aktualizace_kmene::UpdateSetMainButton() {
  const std::string main = core::TrimSpaces(stcb_SoubehOsCis->currentText().toStdString());
  // The record as last filled or stored: the combos of a code list not
  // loaded read no value.
  const pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  BtSetHlavniPP->setEnabled(record != nullptr && !session_.ReadOnlyMode && record->m().u8(kmen::SOUBEH) != 0 &&
                            record->WorkStatus() < 8 && !main.empty() && main != "0");
}

void TF_Aktualizace_kmene::BtSetHlavniPPClick() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || session_.ReadOnlyMode) return;
  if (core::InformYesNo("Nastavit jako hlavní ?",
                        "Chcete tento pracovní poměr nastavit jako hlavní ?\r"
                        "(zkopírují se údaje o dětech a srážky z hlavního prac. poměru a prohodí se souběhem )\r"
                        "Pokud \"Ano\", dojde k prohození. ",
                        false) != 6) {
    return;
  }
  // What the user typed so far goes with the record.
  if (!StoreControls(*record, true)) return;
  if (!session_.SetAsMainEmployment([this] { return BirthNumberTaken(); })) return;
  SetValuesForm();
  if (session_.HeldMainEmployment() != nullptr) {
    // The personal bankruptcy came over with the deductions; the former
    // main employment's insolvency administrator's expenses do not.
    const payrolldata::TDeductionRow moved =
        payrolldata::DeductionRowFromRecord(*record, payrolldata::kInsolvencyRowIndex);
    payrolldata::Type_WKmenRadekSrazky_obj bankruptcy;
    bankruptcy.SetRecord(moved);
    NastavBankrotDleBankrotWKmenRadekSrazky(bankruptcy);
  }
  stcb_SoubehOsCis->clear();
  stcb_SoubehOsCis->addItem(QStringLiteral("0"));
  page_checks_.Modes.check_all = true;
  session_.ChecksOff = false;
  page_checks_.Modes.checks_off = false;
  page_checks_.MarkPageChanged(0);
  UpdateSetMainButton();
  M_UlozitClick();
}

void TF_Aktualizace_kmene::bb_ZamDoStavuClick() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || session_.ReadOnlyMode) return;
  if (!StoreControls(*record, true)) return;
  std::uint8_t target = 30;
  const bool done = session_.PutIntoRegister({.month = processing_month_, .year = processing_year_},
                                             [this] { return BirthNumberTaken(); }, target);
  SetValuesForm();
  // The main employment the record is now linked to, as the save reads it.
  const pel::master::Type_Kmen_obj* main = session_.HeldMainEmployment();
  FillMainEmploymentCombo(main != nullptr ? std::to_string(main->PersonalNumber()) : "0");
  if (!done) return;
  FillRegisterDefaults(main != nullptr &&
                       MainEmploymentEnded(main->m().date(kmen::SKUTVYSTUP), processing_month_, processing_year_));
  // The user chooses which of the former main employment's personnel data
  // the successor copies.
  if (session_.DataMustMove() && main != nullptr) {
    // The personnel record goes through the shared personnel file, when
    // the period has one; without it only the files kept per employee.
    std::unique_ptr<pel::master::TPersStream> personnel;
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
      const std::string path = TNewEmployeeFiles::OfPeriod(*start).personnel;
      std::error_code ec;
      try {
        if (std::filesystem::exists(path, ec)) personnel = pel::master::TPersStream::CreateShared(path);
      } catch (const std::exception&) {
        core::InformOk("Info", "Nepodařilo se otevřít soubor osobních údajů\rOsobní údaje původního zaměstnance "
                               "nebudou zkopírovány");
      }
    }
    (void)editors::master::CopyPersonnelDataVariants(personnel.get(), *main, *record);
  }
  page_checks_.Modes.check_all = true;
  session_.ChecksOff = false;
  // The page checks judge him from now on, as any employee in the register.
  page_checks_.Modes.checks_off = false;
  activation_check_ = true;
  page_checks_.Modes.activation_check = true;
  if (auto* status = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PracStav"))) {
    status->SetItemsFromArray(WorkStates());
    status->SelectByNumber(target);
  }
  bb_ZamDoStavu->hide();
  if (QWidget* pick = Named("b_PracStav")) pick->show();
  page_checks_.MarkPageChanged(0);
  tableview::SelectedEmployees().numbers = {record->EmployeeId()};
  UpdateSetMainButton();
  PageControl1->setCurrentIndex(0);
  (void)FocusWithErrorFrame(Named("cb_PracStav"));
}

}  // namespace pel::editors::master
