// The lists the editor's combo boxes offer: the fixed ones once, when the
// form is built; the table view's code lists and the lists built from the
// company's tables at every opening, so that a code added to a code list
// shows in the next opened employee.
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorChildItems.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "payrolldata/masterrules/supplement_rules.h"
#include "master/kmen/EditorItemLists.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "params/users/installation_switches.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/Udaj_spec.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

constexpr int kWorkStatusItem = 47;

template <typename List>
std::vector<std::string> CodeListOf(const std::unique_ptr<List>& list) {
  return list ? list->GetCodeList(-1) : std::vector<std::string>{};
}

}  // namespace

void TF_Aktualizace_kmene::SetFixedItemLists() {
  int year = 0;
  if (params::TParam* param = params::CompanyParamsOrNull()) year = param->GetYear();
  for (const std::string& name : pel::master::ControlsWithFixedItemList()) {
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromStdString(name))))
      combo->SetItemsFromArray(pel::master::FixedItemListOf(name, year));
  }
  for (int i = 0; i < kDeductionRows; ++i) {
    if (auto* order = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SR_Poradi_" + QString::number(i))))
      order->NumberFromWholeEntry = true;
  }
  // The group list holds bare numbers.
  if (auto* group = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SkupZam"))) group->NumberFromWholeEntry = true;
  for (int m = 1; m <= 12; ++m) {
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_Invalidita_" + QString::number(m))))
      combo->SetItemsFromArray(pel::master::InvalidityList());
  }
  if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SlevaInval")))
    combo->SetItemsFromArray(pel::master::InvalidityList());
  for (int l = 1; l <= 12; ++l) {
    if (auto* from = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SlevaNaDeti_OdRok_" + QString::number(l))))
      from->SetItemsFromArray(pel::master::ChildFromYearList());
    if (auto* to = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SlevaNaDeti_DoRok_" + QString::number(l))))
      to->SetItemsFromArray(pel::master::ChildToYearList());
  }
}

void TF_Aktualizace_kmene::PrepareTableCodeLists() {
  tableview::TExtTableIndexFilter* t = EditorTable;
  if (t == nullptr) return;
  // The cost centres, the payroll code table and the guaranteed wages are
  // read anew at every opening; the other lists stay in the table view once
  // loaded.
  auto centres = std::make_unique<payrolldata::TExtObjectListNazUt>();
  if (centres->Load({}) == core::LoadResult::Loaded) {
    centres->BuildNumberCodeList(false);
    t->ReplaceCostCentres(std::move(centres));
  }
  auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  if (functions->Load({}) == core::LoadResult::Loaded) {
    functions->BuildCodeList();
    t->ReplacePayrollCodeTable(std::move(functions));
  }
  if (!t->EOLMvpZuj) {
    auto places = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
    if (places->Load({}) == core::LoadResult::Loaded) t->EOLMvpZuj = std::move(places);
  }
  if (t->EOLMvpZuj && t->EOLMvpZuj->GetCodeList(-1).empty()) t->EOLMvpZuj->BuildCodeList();
  // The groups of the processed year, which the parameters may have
  // changed since the last opening.
  auto guaranteed = std::make_unique<payrolldata::TExtObjectListZarucMzd>(0);
  (void)guaranteed->Load({});
  guaranteed->BuildCodeList();
  t->EOLZarucMzd = std::move(guaranteed);
  if (!t->EOLSkupZam) {
    auto groups = std::make_unique<records::TExtObjectListSkupZam>();
    if (groups->Load({}) == core::LoadResult::Loaded) t->EOLSkupZam = std::move(groups);
  }
  if (!t->EOLNazMPol) {
    auto items = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    if (items->Load({}) == core::LoadResult::Loaded) t->EOLNazMPol = std::move(items);
  }
  t->EnsureLevyLists(1);
  if (t->EOLOdvodZdrPoj) t->EOLOdvodZdrPoj->FillCodeTexts(false);
  t->EnsureCreditorList();
  if (t->EOLVeritel) t->EOLVeritel->FillNumberCodeList();
  if (t->EOLBankyC && t->EOLBankyC->GetCodeList(-1).empty()) t->EOLBankyC->FillPickTexts();
  if (t->EOLBankPrij) t->EOLBankPrij->FillPickTexts();
}

void TF_Aktualizace_kmene::SetOpeningItemLists(pel::master::Type_Kmen_obj& record) {
  params::TParam* param = params::CompanyParamsOrNull();
  const bool archive = session_.MasterList() != nullptr && session_.MasterList()->SourceKind == 4;
  const std::int32_t status = record.ItemIntegerByCode(kWorkStatusItem, 0);
  if (auto* state = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PracStav"))) {
    if (archive) state->SetItemsFromArray({pel::master::kArchivedWorkState});
    else if (status == 30) state->SetItemsFromArray({pel::master::kEnteredWorkState});
    else state->SetItemsFromArray(pel::master::WorkStateList());
    if (QWidget* pick = Named("b_PracStav")) pick->setVisible(!archive && status != 30);
  }
  if (param != nullptr && pel::master::SalaryScaleListApplies(param->GetTariffTableVersion())) {
    if (auto* scale = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_StupnicePT")))
      scale->SetItemsFromArray(pel::master::SalaryScaleList());
  }
  if (auto* category = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_KatZuct"))) {
    category->SetItemsFromArray(pel::master::AccountingCategoryList([&](int k) {
      std::string text;
      double value = 0;
      if (param == nullptr || !param->GetItemByKey("PKZN" + std::to_string(k), text, value)) return std::string{};
      return core::TrimSpaces(text);
    }));
  }
  // The months up to the processed one can no longer be "not set": the
  // grid follows the processed month, once per month.
  if (lists_month_ != opening_month_) {
    lists_month_ = opening_month_;
    // The heading keeps its year whatever the processing year is.
    if (auto* heading = findChild<QLabel*>("L_VyseSlevyNadpis")) heading->setText(QString::fromUtf8("Výše slevy 2026:"));
    if (auto* amounts = findChild<QLabel*>("L_SlevyDetiKonstanty")) {
      const auto rebate = [&](char order) {
        return QString::number(payrolldata::SlevaDite(order, opening_month_, processing_year_));
      };
      try {
        amounts->setText(QString::fromUtf8("1. dítě - %1 Kč    2. dítě - %2 Kč    3. a více - %3 Kč")
                             .arg(rebate('1'), rebate('2'), rebate('3')));
      } catch (const core::statutory::StatutoryYearMissing&) {
        // The message named the year the statutory table lacks: no amounts
        // of another year are shown as this year's.
        amounts->clear();
      }
    }
    for (int l = 1; l <= 12; ++l) {
      for (int m = 1; m <= 13; ++m) {
        if (auto* order = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString("cb_MesVyseDanZvyh_%1_%2").arg(l).arg(m))))
          order->SetItemsFromArray(pel::master::RebateOrderList(m > opening_month_));
      }
      BindCurrentMonthChildControls(l);
    }
  }
  tableview::TExtTableIndexFilter* t = EditorTable;
  if (t == nullptr || wage_kind_lists_set_) return;
  // The wage kinds are named once per program run, by the wage items of
  // the first opening.
  wage_kind_lists_set_ = true;
  const auto abbreviation = [t](int kind) {
    return t->EOLNazMPol && t->EOLNazMPol->Count() > 0 ? t->EOLNazMPol->ItemAbbreviation(kind) : std::string{};
  };
  const std::vector<std::string> supplements =
      pel::master::SupplementKindList(payrolldata::SupplementWageKinds(), abbreviation);
  const std::vector<std::string> periods = pel::master::PeriodPremiumKindList(abbreviation);
  const bool variant64 = param != nullptr && param->GetCustomVariantCode() == 64;
  const std::vector<std::string> monthly = variant64 ? pel::master::MonthlyPremiumKindList(abbreviation) : periods;
  for (int i = 1; i <= 5; ++i) {
    if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PP_Druh_" + QString::number(i))))
      c->SetItemsFromArray(supplements);
  }
  for (int i = 1; i <= 2; ++i) {
    if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PremMesKod_" + QString::number(i))))
      c->SetItemsFromArray(periods);
    if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PremCasKod_" + QString::number(i))))
      c->SetItemsFromArray(monthly);
  }
}

// The current month of a child row is edited beside its grid: both controls
// stand for the grid's element of the processed month, and as they come
// after the grid in the binding order, theirs is the value a save keeps.
void TF_Aktualizace_kmene::BindCurrentMonthChildControls(int row) {
  for (const QString& name : {QString("yn_AktSlevaNaDeti_ZTPP_%1").arg(row), QString("cb_AktVyseDanZvyh_%1").arg(row)}) {
    QWidget* control = Named(name);
    auto* bound = dynamic_cast<ui::TDfdBound*>(control);
    if (bound == nullptr) continue;
    const std::optional<TChildItem> item = CurrentMonthChildItem(name.toStdString(), opening_month_);
    records::Type_Udaj_spec_obj spec;
    if (item && spec.LoadByKey(1, item->key) && records::DefKey(spec.Definition()) == item->key) {
      spec.SetOccurrence(static_cast<std::uint16_t>(item->occurrence));
      control->setEnabled(bound->SET_Udaj_spec(spec, false));
    } else {
      control->setEnabled(false);
    }
    if (auto* order = dynamic_cast<ui::TDFDCmbBxEdit*>(control);
        order && dynamic_cast<ui::TDFDYesNoEdit*>(control) == nullptr)
      order->SetItemsFromArray(pel::master::RebateOrderList(false));
  }
}

bool TF_Aktualizace_kmene::FillCodeListCombos(pel::master::Type_Kmen_obj& record, std::string& collected) {
  bool result = true;
  const bool read_only = session_.ReadOnlyMode;
  const auto fill = [&](const QString& name, const std::vector<std::string>& list) {
    auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(name));
    if (combo == nullptr || !combo->isEnabled()) return;
    std::string message;
    // Read-only, the combo shows the stored entry alone, or the bare value
    // when the list lacks it.
    if (read_only) combo->clear();
    combo->SetValueFromSource(record, list, message, read_only, read_only);
    // An unset code (0 or nothing) is no code the list lacks: the fifty
    // empty deduction rows would otherwise each report their output.
    std::string stored;
    combo->VratHodnotuPromenneJakoStr(record, stored);
    if (core::TrimSpaces(stored) == "\"0\"" || core::TrimSpaces(stored) == "\"\"") {
      if (message.find("Interní chyba") == std::string::npos) message.clear();
    }
    if (!pel::master::AppendValueError(message, collected)) result = false;
  };
  tableview::TExtTableIndexFilter* t = EditorTable;
  std::vector<std::string> kinds = pel::master::DeductionKindList([t](int kind) {
    return t != nullptr && t->EOLUcSraz ? t->EOLUcSraz->GetAbbreviationOfKind(kind) : std::string{};
  });
  for (int i = 0; i < kDeductionRows; ++i) fill("cb_SR_Druh_" + QString::number(i), kinds);
  if (t == nullptr) return result;
  const std::vector<std::string> centres = CodeListOf(t->EOLNazUt);
  fill("cb_Utvar", centres);
  fill("cb_StredZuct", centres);
  if (t->EOLSkupZam) fill("cb_SkupZam", t->EOLSkupZam->FillCodeList());
  const std::vector<std::string> functions = CodeListOf(t->EOLExtCis);
  fill("cb_Funkce", functions);
  params::TParam* param = params::CompanyParamsOrNull();
  if (auto* next = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_FunkceDalsiMes"));
      next != nullptr && param != nullptr && params::IsClientIdSetB(param->GetCompanyId()))
    next->SetItemsFromArray(functions);
  if (auto* schedule = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_RozvrhPracDoby"));
      schedule != nullptr && t->EOLRozvrhPD() != nullptr) {
    schedule->SetItemsFromArray(t->EOLRozvrhPD()->GetCodeList(-1));
    // New entries leave the first one shown: the record's schedule again.
    schedule->SelectByNumber(record.m().u8(kmen::KALENDAR));
  }
  fill("cb_Pojistovna", CodeListOf(t->EOLOdvodZdrPoj));
  const std::vector<std::string> places = CodeListOf(t->EOLMvpZuj);
  fill("cb_FU_KodMistoVykonuZUJobceSmlouva", places);
  fill("cb_FU_KodMistoVykonuZUJobceSkutecne", places);
  const std::vector<std::string> creditors = CodeListOf(t->EOLVeritel);
  const std::vector<std::string> banks = CodeListOf(t->EOLBankyC);
  const std::vector<std::string> recipients = CodeListOf(t->EOLBankPrij);
  for (int i = 0; i < kDeductionRows; ++i) {
    fill("cb_SR_Prijemce_" + QString::number(i), creditors);
    fill("cb_SR_Zapis_" + QString::number(i), banks);
    fill("cb_SR_PenUstav_" + QString::number(i), recipients);
  }
  fill("cb_PrijemceBankrot", creditors);
  fill("cb_ZapisBankrot", banks);
  fill("cb_PenUstavBankrot", recipients);
  return result;
}

}  // namespace pel::editors::master
