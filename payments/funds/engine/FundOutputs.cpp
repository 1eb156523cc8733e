/*
 * Creates and cancels a month's fund outputs and words the title of a fund's list. The three
 * overloads of CreateFundOutputs hand over to each other: one takes the fund companies from the
 * table, the next wraps the loading of deductions in a function, and the last asks the user,
 * deletes the joint file, creates the writers, distributes the deductions and exports. That
 * function is called only after the user's consent, the deletion and the creation of the writers,
 * so a declined run loads nothing. The writers work with bare pointers to the deductions, so their
 * lists are released before the deductions themselves are freed.
 */
#include "payments/funds/engine/FundOutputs.h"

#include <exception>
#include <filesystem>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payments/funds/engine/FundExport.h"
#include "payrolldata/deductions/DeductionSelection.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "tableview/engine/U_WTIF.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments {

namespace {

// Deletes the joint file, also when it is read-only; false (after the
// message) when it is still there.
bool DeleteJointFile(const std::string& path) {
  // The error code keeps exists from throwing; a path that cannot be examined then counts as
  // absent. Success is judged by looking again after the removal, not by the result of the
  // removal.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  (void)core::RemoveFileForce(path);
  if (!std::filesystem::exists(path, ec)) return true;
  platform::show_message("Chyba",
                         "Nepodařilo se smazat soubor\r" + path + "\r" +
                             "Zkontrolujte jestli modul Fondy nepoužívá již jiný uživatel",
                         'E');
  return false;
}

bool AskYesNoFirst(const std::string& caption, const std::string& text) {
  return platform::ask(caption, text, 'Q', platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

}  // namespace

bool CreateFundOutputs(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies,
                       const TFundDeductionSource& deductions, const std::string& joint_file) {
  std::error_code ec;
  if (std::filesystem::exists(joint_file, ec) &&
      !AskYesNoFirst("Vytvořit znovu?",
                     "Výstupy v modulu Fondy jste již v tomto měsíci vytvořili\rChcete jej přesto vytvořit znovu?"))
    return true;
  if (!DeleteJointFile(joint_file)) return false;
  // Declared after the early returns and before the writers are filled, so the lists are released
  // on success, failure and exception alike, but not when the user declined or the old file
  // stayed.
  struct Release {
    TFondy_obj& all;
    ~Release() { all.ReleaseDeductionLists(); }
  } release{all};
  try {
    // The throw lands in the catch below, so writers that cannot be created and an exception
    // during the run give the same message and the same false.
    if (!all.NaplnData(0, companies)) throw std::runtime_error("fund writers");
    // An empty function object counts as no deductions; the export still runs, with an empty list.
    all.DistributeDeductions(deductions ? deductions() : std::vector<TFundDeduction*>{});
    // The export tells its own outcome; the run itself went through.
    (void)all.ExportAllFunds();
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Nepodařilo se vytvořit vše správně", 'E');
    return false;
  }
  return true;
}

bool CreateFundOutputs(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies,
                       tableview::TExtTableIndexFilter& table, const std::string& joint_file) {
  // Noted before anything is loaded: true means the table has no employees yet, so those loaded
  // for the run are dropped afterwards, while a list the caller put there stays.
  const bool own_employees = !table.EOLKmen;
  // Owns the deductions whose bare pointers go to the writers. It stands outside the lambda and
  // before the release guard, so it outlives the run and is destroyed after the guard has emptied
  // the table's lists.
  std::vector<std::unique_ptr<TFundDeduction>> month;
  // The run's lists go on every way out; the writers keep no pointer into
  // them after the run (their lists are released first).
  struct Release {
    tableview::TExtTableIndexFilter& table;
    bool employees;
    // Runs on a declined run too, so a deduction list the table held beforehand is dropped as
    // well.
    ~Release() {
      table.EOLSrazky.reset();
      if (employees) table.EOLKmen.reset();
    }
  } release{table, own_employees};
  const TFundDeductionSource source = [&]() {
    if (!table.EOLKmen) {
      table.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      (void)table.EOLKmen->Load({});
    }
    table.EOLSrazky.reset();
    // Sort 12: by fund kind, deduction kind and personal number.
    table.LoadDeductions(12, 0, 0, 255, payrolldata::deduction_codes::kFunds, true, true, 0, {}, -1);
    month = table.EOLSrazky ? FundDeductionsOfMonth(*table.EOLSrazky) : std::vector<std::unique_ptr<TFundDeduction>>{};
    std::vector<TFundDeduction*> list;
    for (const auto& d : month) list.push_back(d.get());
    return list;
  };
  return CreateFundOutputs(all, companies, source, joint_file);
}

bool CreateFundOutputs(TFondy_obj& all, tableview::TExtTableIndexFilter& table, const std::string& joint_file) {
  table.EnsureFundLists(true);
  if (!table.EOLSpolFond) return false;
  return CreateFundOutputs(all, *table.EOLSpolFond, table, joint_file);
}

bool CancelFundOutputs(const std::string& joint_file) {
  std::error_code ec;
  if (std::filesystem::exists(joint_file, ec) &&
      !AskYesNoFirst("Zrušit?", "Skutečně chcete výstupy (sestavy a soubor pro banku) zrušit"))
    return true;
  return DeleteJointFile(joint_file);
}

std::string FundListTitle(int month, int year, const std::string& fund_code) {
  // December rolls over into January of the next year: 12/2023 gives the following period 01/2024,
  // while 5/2024 gives 06/2024.
  const int next_month = month >= 12 ? 1 : month + 1;
  const int next_year = month >= 12 ? year + 1 : year;
  return "Seznam srážek a příspěvků za: " + core::IntToStrPadLeft("0", month, 2) + "/" + std::to_string(year) +
         " pro " + fund_code + " na období " + core::IntToStrPadLeft("0", next_month, 2) + "/" +
         std::to_string(next_year);
}

}  // namespace pel::payments
