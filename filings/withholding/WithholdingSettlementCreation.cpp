/*
 * Builds the yearly settlement record in memory from the employees' withheld tax and puts it in
 * place of the stored file pair. The creation without arguments reads the company parameters and
 * the wage lists into a TWithholdingInput, which the overload with paths then works from without
 * touching the payroll again. That overload asks about existing edits and lets WriteSettlement sum
 * the months, build the record, turn it into file bytes and write them. Each stage hands its
 * result on by value, and an empty optional stops the run before a file is changed.
 */
#include "filings/withholding/WithholdingSettlementCreation.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/progress/TShowObject.h"
#include "filings/tax/TaxStatementReading.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::withholding {

namespace {

void ShowCreationError(const std::string& text) { platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E'}); }

// A file system error in the query counts as absent instead of throwing, because the error code is
// taken and then ignored.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(platform::resolve_path_case(path), ec);
}

// Only the edited file prompts the question. A new file on its own is replaced silently, as it
// holds nothing but what the payroll can produce again.
bool MayOverwrite(const TWithholdingPaths& paths) {
  if (!Exists(paths.edited_file)) return true;
  return platform::dialog_host().ask(
             platform::Message{"Přepsat?",
                               "Soubor s daty formulářů Daňového přiznání (srážkové) již existuje\r"
                               "a již jste do něj provedli úpravy. Pokud jej chcete vytvořit znovu,\r"
                               "tak o všechny tyto úpravy přijdete. Chcete přesto pokračovat?",
                               'Q'},
             platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

void ShowNoLastYear() {
  platform::dialog_host().show_message(platform::Message{
      "Info",
      "Není k dispozici soubor mzdových listů z předchozího roku (12. měsíc)\r"
      "Nejspíše firma ještě nebyla zpracovávána. Pokud byla, kontaktujte nás prosím\r"
      "Nejde o chybu, pouze si data za prosinec předchozího roku musíte dozadat sami",
      'I'});
}

// The record and the new file in place, then the edited file gone.
int WriteSettlement(const TWithholdingInput& input, const TWithholdingPaths& paths) {
  const std::string target = platform::resolve_path_case(paths.new_file);
  const std::optional<TWithholdingMonths> months = SumWithholdingTaxByMonth(input);
  if (!months) {
    ShowCreationError("Nepodařilo se vytvořit vše správně");
    return 0;
  }
  const std::optional<Type_SrazDanPrijVyuct_obj> record = BuildWithholdingSettlementRecord(input, *months);
  std::optional<std::vector<std::uint8_t>> bytes;
  // bytes stays empty when the record was not built or the checks refuse it, so the test below
  // covers these cases and a failed write with one message.
  if (record) bytes = WithholdingFileBytes(*record, input.company.P403);
  std::string error;
  if (!bytes || !platform::write_file_atomically(target, *bytes, &error)) {
    ShowCreationError("Nepodařilo se uložit větu parametrů Vyúčtování (srážkové) daně z příjmů do souboru:\r" + target);
    return 0;
  }
  // The edits go last, so a failure further up leaves them untouched. By now the new file is
  // already replaced, and a 0 from here means fresh data lying beside the old edits.
  const std::string edited = platform::resolve_path_case(paths.edited_file);
  if (Exists(edited) && !core::RemoveFileForce(edited)) {
    ShowCreationError("Nepodařilo se smazat soubor\r" + edited);
    return 0;
  }
  return 1;
}

}  // namespace

// Examples: 5 gives 5, 12 and 13 give 11, a negative month gives 0. The cap of 11 also keeps the
// index j + 1 in SumWithholdingTaxByMonth within the twelve months of M.
int WithholdingMonthsRead(int processed_month) { return processed_month >= 12 ? 11 : std::max(processed_month, 0); }

// The cast turns away a null pointer and any other line type. Both keys must be found as well as
// match, and the values are whole numbers, so comparing doubles for equality is exact.
bool IsWithholdingTaxSheetLine(core::TObject* line, int) {
  auto* entry = dynamic_cast<payrolldata::Type_MzlPol_obj*>(line);
  if (!entry) return false;
  std::string text;
  double value = 0;
  if (!entry->GetItemByKey("MzlTP", text, value) || value != 3) return false;
  return entry->GetItemByKey("MzlKo", text, value) && value == 26;
}

// Example for processed month 3 and one employee with 100 in last December and 200, 300, 400 in
// months 1 to 3: M[1] = 100, M[2] = 200, M[3] = 300, M[4] = 400, the rest 0, and the total in slot
// 13 is 1000.
std::optional<TWithholdingMonths> SumWithholdingTaxByMonth(const TWithholdingInput& input) {
  TWithholdingMonths w;
  const int n = WithholdingMonthsRead(input.company.processed_month);
  core::TShowObject& progress = core::ShowObject();
  core::TProgresPanel* bar = nullptr;
  progress.AddBar(bar);
  progress.SetWindowAndBarText(bar, "Vytvoření vyúčtování daně z příjmů");
  progress.SetBarRange(bar, 0, static_cast<std::int32_t>(input.employees.size()));
  bool ok = true;
  // An overflow ends the loop through ok rather than by returning, so that the progress bar is
  // still removed below.
  for (std::size_t i = 0; i < input.employees.size() && ok; ++i) {
    const TWithholdingEmployee& e = input.employees[i];
    progress.SetBarText(bar, e.name);
    progress.SetBarPosition(bar, static_cast<std::int32_t>(i));
    // The builtin stores the wrapped sum even when it reports an overflow. That value never gets
    // out, because the function then returns nothing.
    ok = !__builtin_add_overflow(w.M[1], e.last_december, &w.M[1]);
    for (int j = 1; j <= n && ok; ++j)
      ok = !__builtin_add_overflow(w.M[static_cast<std::size_t>(j + 1)], e.months[static_cast<std::size_t>(j - 1)],
                                   &w.M[static_cast<std::size_t>(j + 1)]);
  }
  progress.RemoveBar(bar);
  if (!ok) return std::nullopt;
  // The three columns take the same amounts. The other columns keep the zeros from the
  // initialisation of T, and the later steps rely on that for column 7.
  for (const int c : {1, 2, 10}) {
    auto& column = w.T[static_cast<std::size_t>(c)];
    for (int k = 1; k <= 12; ++k) {
      column[static_cast<std::size_t>(k)] = w.M[static_cast<std::size_t>(k)];
      if (__builtin_add_overflow(column[13], w.M[static_cast<std::size_t>(k)], &column[13])) return std::nullopt;
    }
  }
  return w;
}

std::optional<Type_SrazDanPrijVyuct_obj> BuildWithholdingSettlementRecord(const TWithholdingInput& input,
                                                                         const TWithholdingMonths& months) {
  const tax::TTaxStatementCompany& c = input.company;
  Type_SrazDanPrijVyuct_obj r;
  tax::FillTaxIdentity(r, vd2::kIdentity, c);

  r.SetInt(vd2::annex_count, 0);
  r.SetInt(vd2::c_drp, 772);
  r.SetText(vd2::dapdps_forma, "B");
  r.SetText(vd2::dokument, "VD2");
  r.SetText(vd2::k_rozl, "--");
  r.SetText(vd2::k_uladis, "DPS");
  r.SetDate(vd2::zdobd_od, core::TYPDATUM{1, 1, kWithholdingYear});
  // The annual processing (13) ends the period with December.
  const int last_month = std::clamp(c.processed_month, 1, 12);
  // Processed month 2 gives 28 February and 13 gives 31 December. A month of 0 is raised to 1 and
  // gives 31 January, so the period is never empty.
  r.SetDate(vd2::zdobd_do, core::TYPDATUM{static_cast<std::uint8_t>(core::DaysInMonthOfYear(kWithholdingYear, last_month)),
                                         static_cast<std::uint8_t>(last_month), kWithholdingYear});

  std::int32_t total8a = 0;
  for (int m = 1; m <= 12; ++m) {
    for (int col = 1; col <= kWithholdingColumns; ++col)
      r.SetMonthValue(m, col, months.T[static_cast<std::size_t>(col)][static_cast<std::size_t>(m)]);
    // Column 8a is column 1 less column 7. The summing leaves column 7 at 0, so column 1 is taken
    // as it is; filling column 7 one day would need the subtraction here.
    const std::int32_t c8a = r.MonthValue(m, 1);
    r.SetInt(vd2::Column8a(m), c8a);
    if (__builtin_add_overflow(total8a, c8a, &total8a)) return std::nullopt;
  }
  r.SetInt(vd2::total_8a, total8a);
  for (int col = 1; col <= kWithholdingColumns; ++col)
    r.SetTotalValue(col, months.T[static_cast<std::size_t>(col)][13]);
  // Has to follow the totals, since row 5 is computed from the totals of columns 10 and 1. With
  // both at 1000, as in a freshly summed table, it comes to 0.
  if (!PartTwoFormulaChecked(r)) return std::nullopt;
  return r;
}

// Declining counts as success (1), so callers must not take 1 as proof that a file was written.
// The question comes first, which spares a user who declines the box about the missing last year.
int CreateWithholdingSettlementFile(const TWithholdingInput& input, const TWithholdingPaths& paths) {
  if (!MayOverwrite(paths)) return 1;
  try {
    if (!input.have_last_year) ShowNoLastYear();
    return WriteSettlement(input, paths);
  } catch (const std::exception&) {
    ShowCreationError("Nepodařilo se vytvořit vše správně");
    return 0;
  }
}

int CreateWithholdingSettlementFile() {
  // Without the company's parameters loaded, they are read for this run.
  std::unique_ptr<params::TParam> own;
  params::TParam* p = params::CompanyParamsOrNull();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  TWithholdingInput input;
  try {
    // The exception only leads to the common handler below; its text is not shown.
    if (!sp) throw std::runtime_error("start parameters");
    if (!p) {
      own = params::TParam::Create(sp->GetParamFilePath());
      p = own.get();
    }
    input.company = tax::ReadTaxStatementCompany(*p);
    const int n = WithholdingMonthsRead(input.company.processed_month);
    tableview::TExtTableIndexFilter view;
    // Every work status but 40; compact wage lists of months 1..N that keep
    // only the withholding lines (a positional list would hold a place for
    // every item of every month of every employee).
    view.NaplnData_Kmen_MzlPol({}, IsWithholdingTaxSheetLine, 1, std::max(n, 1), 1, false, true, false, true);
    if (!view.EOLKmen) throw std::runtime_error("employees");
    // This flag decides three things: whether December is loaded, whether it is read for each
    // employee, and whether the later step shows the info box. When false, last_december stays 0
    // and January comes out empty.
    input.have_last_year = Exists(sp->GetWageListFilePath(true));
    if (input.have_last_year) view.LoadWageSheets(12, 12, 1, -1, true, IsWithholdingTaxSheetLine);
    // Names and amounts are copied out because the view and its employee list end with the try
    // block, while input is still needed after it. For processed month 0 the view was asked for
    // month 1, but n is 0 here and no month is read.
    for (int i = 0; i < view.EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj& e = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
      TWithholdingEmployee w;
      w.name = e.FullName(false);
      if (input.have_last_year) w.last_december = payrolldata::WageListInteger(e, 12, 2, 26, {}, "MzlHo", 1);
      for (int m = 1; m <= n; ++m)
        w.months[static_cast<std::size_t>(m - 1)] = payrolldata::WageListInteger(e, m, 2, 26, {}, "MzlHo", 0);
      input.employees.push_back(std::move(w));
    }
  } catch (const std::exception&) {
    ShowCreationError("Nepodařilo se vytvořit vše správně");
    return 0;
  }
  return CreateWithholdingSettlementFile(input, TWithholdingPaths::FromStartParams());
}

// Also true when the user chose to keep the edited file, as that returns 1 too.
bool CreateWithholdingSettlementFiles() { return CreateWithholdingSettlementFile() == 1; }

}  // namespace pel::filings::withholding
