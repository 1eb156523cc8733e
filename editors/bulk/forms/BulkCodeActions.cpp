#include "editors/bulk/forms/BulkCodeActions.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "editors/bulk/engine/BulkCodeChange.h"
#include "editors/bulk/forms/F_ZmenKod.h"
#include "editors/monthly/EmployeeSelection.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/files/TCommonException.h"
#include "payrolldata/banks/U_BankyC.h"
#include "payrolldata/deductionkinds/U_UcSraz.h"
#include "payrolldata/levies/U_Odvody.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::bulk {
namespace {

std::string ItemText(records::Type_Data_obj& record, const char* key) {
  std::string text;
  double value = 0;
  (void)record.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// The dialog's lines from the code list the action's table loaded.
std::vector<TBulkCodeLine> CodeLines(tableview::TExtTableIndexFilter& table, TBulkChangeKind kind) {
  std::vector<TBulkCodeLine> lines;
  switch (kind) {
    case TBulkChangeKind::BankOutputCode:
      table.EnsureBankCodes();
      if (table.EOLBankyC)
        for (int i = 0; i < table.EOLBankyC->Count(); ++i)
          if (payrolldata::Type_BankyC_obj* b = table.EOLBankyC->RecordAt(i))
            lines.push_back({b->OutputCode(), b->ShortName()});
      break;
    case TBulkChangeKind::DeductionKind:
      table.EnsureDeductionAccountLists(1);
      if (table.EOLUcSraz)
        for (int i = 0; i < table.EOLUcSraz->Count(); ++i)
          if (payrolldata::Type_UcSraz_obj* k = table.EOLUcSraz->RecordAt(i))
            lines.push_back({k->GetKind(), core::TrimSpaces(k->GetAbbreviation())});
      break;
    case TBulkChangeKind::HealthInsurer:
      table.EnsureLevyLists(1);
      if (table.EOLOdvodZdrPoj)
        for (int i = 0; i < table.EOLOdvodZdrPoj->Count(); ++i)
          if (payrolldata::Type_OdvodZdrPoj_obj* r = table.EOLOdvodZdrPoj->RecordAt(i))
            lines.push_back({r->InsurerCode(), ItemText(*r, "ZpZkr")});
      break;
  }
  return lines;
}

// The code list of a kind opened for choosing at the current code.
std::optional<int> PickCode(int kind, int current) {
  std::string chosen;
  mainwindow::PickCodeListValue(kind, true, std::to_string(current), chosen, false);
  if (core::TrimSpaces(chosen).empty()) return std::nullopt;
  return BulkDialogValue(chosen);
}

bool RunAction(TBulkChangeKind kind) {
  tableview::TExtTableIndexFilter table;
  try {
    const std::vector<TBulkCodeLine> lines = CodeLines(table, kind);
    TBulkChangeUi ui;
    ui.ask_codes = [&lines](TBulkChangeKind k, int& old_code, int& new_code) {
      switch (k) {
        case TBulkChangeKind::BankOutputCode:
          return AskOutputCodeChange(lines, old_code, new_code, &PickCode);
        case TBulkChangeKind::DeductionKind:
          return AskDeductionKindChange(lines, old_code, new_code, &PickCode);
        case TBulkChangeKind::HealthInsurer:
          return AskHealthInsurerChange(lines, old_code, new_code, &PickCode);
      }
      return kResultCancel;
    };
    ui.ask_creditor = [](int& old_creditor, int& new_creditor) {
      return AskCreditorChange(old_creditor, new_creditor);
    };
    ui.ask_yes_no = [](const char* caption, const char* text) { return platform::ask_yes_no(caption, text, false); };
    ui.choose_employees = [&table](master::TExtObjectListKmen&) { return ChooseEmployeeIds(table); };
    // The master list is loaded only once the dialog has been answered.
    const auto load = [&table]() -> master::TExtObjectListKmen* {
      table.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      table.EOLKmen->KeepFileOpen = true;
      if (table.EOLKmen->Load(nullptr) != core::LoadResult::Loaded) return nullptr;
      return table.EOLKmen.get();
    };
    return RunBulkCodeChange(load, kind, ui);
  } catch (const params::TCommonException& e) {
    e.Show();
  } catch (const std::exception&) {
  }
  platform::show_message("Chyba", "Nepodařilo se vše správně změnit", 'E');
  return false;
}

}  // namespace

bool BulkChangeBankOutputCode() { return RunAction(TBulkChangeKind::BankOutputCode); }
bool BulkChangeDeductionCreditor() { return RunAction(TBulkChangeKind::DeductionKind); }
bool BulkChangeHealthInsurer() { return RunAction(TBulkChangeKind::HealthInsurer); }

}  // namespace pel::editors::bulk
