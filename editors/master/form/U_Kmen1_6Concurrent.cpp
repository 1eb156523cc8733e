// The editor's actions on the links between employments of one person:
// making a concurrent employment the main one and putting an employee
// outside the register into it. The engine's session decides and holds
// the other records under their locks; the window takes the controls into
// the record first and shows the record again afterwards.
#include <QComboBox>
#include <QPushButton>

#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/newemployee/BirthNumberCheck.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/controls/DFDEdit.h"
#include "tableview/engine/SelectedEmployees.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

// The work states offered once the employee is in the register.
const std::vector<std::string>& WorkStates() {
  static const std::vector<std::string> states{
      "0...v evidenčním stavu",          "1...mateřská dovolená",
      "2...neplacená dovolená",          "3...rodičovská dovolená",
      "5...výkon trestu/vazby",          "6...studijní volno",
      "7...mimo evidenční stav",         "10...PP od příštího měsíce",
      "20...rozvázaný PP-při evid. stavu", "21...rozvázaný PP-při řádné MD",
      "22...rozvázaný PP-při nepl. dov.", "23...rozvázaný PP-při RD",
      "24...rozvázaný PP-konkur. doložka", "25...rozvázaný PP-při trestu/vazbě",
      "26...rozvázaný PP-při stud. volnu", "27...rozvázaný PP-mimo evid. stav",
      "30...zavedený zam., není ve stavu"};
  return states;
}

}  // namespace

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
  stcb_SoubehOsCis->clear();
  stcb_SoubehOsCis->addItem(QStringLiteral("0"));
  page_checks_.Modes.check_all = true;
  session_.ChecksOff = false;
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
  page_checks_.Modes.check_all = true;
  session_.ChecksOff = false;
  if (auto* status = dynamic_cast<records::TDFDCmbBxEdit*>(Named("cb_PracStav"))) {
    status->SetItemsFromArray(WorkStates());
    status->SelectByNumber(target);
  }
  bb_ZamDoStavu->hide();
  page_checks_.MarkPageChanged(0);
  tableview::SelectedEmployees().numbers = {record->EmployeeId()};
  UpdateSetMainButton();
  PageControl1->setCurrentIndex(0);
  (void)FocusWithErrorFrame(Named("cb_PracStav"));
}

}  // namespace pel::editors::master
