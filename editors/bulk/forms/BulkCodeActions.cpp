/*
 * Runs three bulk code changes: bank output code, deduction kind and health insurer. Each public
 * function passes its kind to RunAction, which reads the dialog's lines from a code list, wires
 * dialogs and follow-up steps into a TBulkChangeUi and hands control to RunBulkCodeChange. One
 * TExtTableIndexFilter, local to RunAction, owns the lists used along the way, so callbacks and
 * list pointers are good only while that call runs. The levy and fund tables are changed
 * separately, each after its own question.
 */
#include "editors/bulk/forms/BulkCodeActions.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "editors/bulk/engine/BulkCodeChange.h"
#include "editors/bulk/forms/BulkCodeDialogs.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/TCommonException.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::bulk {
namespace {

std::string TrimmedItemByKey(records::Type_Data_obj& record, const char* key) {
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
      // The Ensure call has to come before the list is read. If the pointer is still null
      // afterwards, no lines are added and the dialog gets an empty set.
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
            lines.push_back({r->InsurerCode(), TrimmedItemByKey(*r, "ZpZkr")});
      break;
  }
  return lines;
}

// The code list of a kind opened for choosing at the current code.
std::optional<int> PickCode(int kind, int current) {
  std::string chosen;
  mainwindow::PickCodeListValue(kind, true, std::to_string(current), chosen, false);
  // A blank choice comes back as no value rather than as a number, so the caller can tell "nothing
  // chosen" from a code.
  if (core::TrimSpaces(chosen).empty()) return std::nullopt;
  return BulkDialogValue(chosen);
}

// The output code O becomes N in every record of a levy or fund list that
// has it (0 is never replaced); the list is written back when any changed.
// False after a failure (a file in use, a failed write).
bool ReplaceOutputCodeInList(core::TExtObjectListStream& list, int old_code, int new_code) {
  // Reports success without touching the list, since there is nothing to replace.
  if (old_code == 0) return true;
  bool changed = false;
  for (int i = 0; i < list.Count(); ++i) {
    auto* record = dynamic_cast<records::Type_Data_obj*>(list.Items(i));
    if (record == nullptr) continue;
    std::string text;
    double value = 0;
    // The item arrives as a double and is compared as a whole number. With old code 3 and new code
    // 5, records holding 3, 0, 3 become 5, 0, 5.
    if (!record->GetItemByKey("bcKVy", text, value) || static_cast<int>(value) != old_code) continue;
    (void)record->SetItemByKey("bcKVy", std::to_string(new_code));
    changed = true;
  }
  // One SaveAll covers all the changed records. When none matched, the file is not written and the
  // result is still true.
  return !changed || list.SaveAll();
}

// Offers the tables one after another. A refusal or a failure in one doesn't stop the next, so
// some tables may end up changed and others not.
void ChangeLevyTables(tableview::TExtTableIndexFilter& table, int old_code, int new_code) {
  const auto ask = [](const char* caption, const char* text) { return platform::ask_yes_no(caption, text, false); };
  const auto info = [](const char* text) { platform::show_message("Info", text, 'I'); };
  struct Step {
    const char* caption;
    const char* question;
    const char* done;
    const char* failed;
    std::function<core::TExtObjectListStream*()> load;
  };
  // The loaders are stored as functions so that a list is loaded only after its question was
  // answered yes. The order matters: the fund entry must stay at index 2, where the loop below
  // looks for it.
  const Step steps[] = {
      {"Změnit v tabulce odvodů - zdravotní?",
       "Chcete takto změnit kód výstupu i ve všech řádcích tabulky odvodů pro zdravotní pojišťovny?",
       "Kódy výstupu byly u všech zdravotních pojišťoven změněny",
       "Se souborem odvodů zdravotních pojišťoven již někdo jiný pracuje\rnebo došlo k chybě, změňte později nebo "
       "ručně",
       [&table]() -> core::TExtObjectListStream* {
         table.EnsureLevyLists(1);
         return table.EOLOdvodZdrPoj.get();
       }},
      {"Změnit v tabulce ostatních odvodů ?",
       "Chcete takto změnit kód výstupu i ve všech řádcích tabulky ostatních odvodů?",
       "Kódy výstupu byly u všech ostatních odvodů změněny",
       "Se souborem ostatních odvodů již někdo jiný pracuje\rnebo došlo k chybě, změňte později nebo ručně",
       [&table]() -> core::TExtObjectListStream* {
         table.EnsureLevyLists(2);
         return table.EOLOdvodSocPoj.get();
       }},
      {"Změnit v tabulce fondů?", "Chcete změnit i ve všech řádcích tabulky fondů a pojišťoven?",
       "Kódy výstupu byly u všech fondů a pojišťoven změněny",
       "Se souborem fondů a pojišťoven již někdo jiný pracuje\rnebo došlo k chybě, změňte později nebo ručně",
       [&table]() -> core::TExtObjectListStream* {
         // Every fund, so that the write leaves none out.
         table.EnsureFundLists(false);
         return table.EOLSpolFond.get();
       }},
  };
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  std::error_code ec;
  // With the error_code overload a failed check counts as "no file" instead of throwing.
  const bool funds = start != nullptr &&
                     std::filesystem::exists(platform::resolve_path_case(start->GetFundsTablePath()), ec);
  for (const Step& step : steps) {
    // Without a fund file the user isn't even asked about funds.
    if (&step == &steps[2] && !funds) continue;
    if (!ask(step.caption, step.question)) continue;
    bool done = false;
    try {
      core::TExtObjectListStream* list = step.load();
      // A missing list, a failed write and a caught exception all end in the same "failed"
      // message. A list with no matching code counts as done.
      done = list != nullptr && ReplaceOutputCodeInList(*list, old_code, new_code);
    } catch (const std::exception&) {
      done = false;
    }
    info(done ? step.done : step.failed);
  }
}

bool RunAction(TBulkChangeKind kind) {
  // Declared outside the try block and captured by reference below, so it outlives each callback
  // that uses its lists.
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
      // Reached only for a kind outside the switch, which is treated as a cancelled dialog.
      return kResultCancel;
    };
    ui.ask_creditor = [](int& old_creditor, int& new_creditor) {
      return AskCreditorChange(old_creditor, new_creditor);
    };
    ui.ask_yes_no = [](const char* caption, const char* text) { return platform::ask_yes_no(caption, text, false); };
    // The list argument is ignored: the chooser works from the table, which is where load below
    // puts the master list.
    ui.choose_employees = [&table](master::TExtObjectListKmen&) { return mainwindow::ChooseEmployeeIds(table); };
    ui.change_levy_tables = [&table](int old_code, int new_code) { ChangeLevyTables(table, old_code, new_code); };
    // The master list is loaded only once the dialog has been answered.
    const auto load = [&table]() -> master::TExtObjectListKmen* {
      // The table keeps ownership and the caller gets a plain pointer. Calling load again would
      // destroy the earlier list.
      table.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      // Set before Load, so that it is already in force when the file is opened.
      table.EOLKmen->KeepFileOpen = true;
      if (table.EOLKmen->Load(nullptr) != core::LoadResult::Loaded) return nullptr;
      return table.EOLKmen.get();
    };
    // The engine's result is returned as it is; the general error message below appears only after
    // an exception.
    return RunBulkCodeChange(load, kind, ui);
  } catch (const base::TCommonException& e) {
    // Shows the exception's own message first; the general one then follows, as both handlers fall
    // through to it.
    e.Show();
  } catch (const std::exception&) {
  }
  platform::show_message("Chyba", "Nepodařilo se vše správně změnit", 'E');
  return false;
}

}  // namespace

bool BulkChangeBankOutputCode() { return RunAction(TBulkChangeKind::BankOutputCode); }
// The kind passed on is DeductionKind, so the code dialog asks for deduction kinds; creditors have
// their own callback, ask_creditor.
bool BulkChangeDeductionCreditor() { return RunAction(TBulkChangeKind::DeductionKind); }
bool BulkChangeHealthInsurer() { return RunAction(TBulkChangeKind::HealthInsurer); }

}  // namespace pel::editors::bulk
