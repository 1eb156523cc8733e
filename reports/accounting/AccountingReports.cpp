/*
 * Turns the accounting postings of wages or deductions into two kinds of printed report: a detail
 * list with a running sum for each kind, and a recapitulation by account. A run frees the previous
 * job, reads the company's rules, loads the postings and computes plain rows from them; only then
 * does it create the job, fill its table and parameters and execute it. The computing functions
 * take their input as arguments and touch no shared state. The job and rules of the current run
 * sit in one state object of the application context, which all four reports share, so starting
 * one discards the job of another. Amounts are added as checked 32-bit numbers.
 */
#include "reports/accounting/AccountingReports.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CheckedSum.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::accounting {

namespace {

// Strips spaces only; tabs and line ends stay. A text of nothing but spaces has to return early,
// because `substr` throws for a start of npos.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Number(std::int64_t v) { return std::to_string(v); }

// The smallest 32-bit number has no positive counterpart, and negating it would overflow, so it
// throws instead.
std::int32_t Absolute(std::int32_t a) {
  if (a == std::numeric_limits<std::int32_t>::min()) throw core::RangeError("Přetečení částky zaúčtování");
  return a < 0 ? -a : a;
}

// Text that is no number counts as account 0. `PlainAccount` passes on at most nine characters, so
// the narrowing to 32 bits loses nothing.
std::int32_t PlainAccountNumber(const std::string& shown_plain) {
  try {
    return static_cast<std::int32_t>(std::stol(shown_plain));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Three digits, a dash and up to six more: "221001" gives "221-001" and "221" gives "221-".
// Characters after the ninth are dropped, and an empty or zero account is a lone dash.
std::string ShownAccount(const std::string& account_text) {
  const std::string t = Trimmed(account_text);
  if (t.empty() || t == "0") return "-";
  return t.substr(0, 3) + "-" + (t.size() > 3 ? t.substr(3, 6) : std::string());
}

// Cuts the account like `ShownAccount` but without the dash, and gives "0" for an empty one, so
// that the result can be turned back into a number.
std::string PlainAccount(const std::string& account_text) {
  const std::string t = Trimmed(account_text);
  if (t.empty() || t == "0") return "0";
  return t.substr(0, 3) + (t.size() > 3 ? t.substr(3, 6) : std::string());
}

// The order here must match the order of the cells in `BuildDetailRows`: cells are added by
// position, without a name. Wages have 15 columns and deductions 14; a column added to one list
// needs its cell in the same branch there.
std::vector<std::pair<const char*, int>> DetailColumns(bool wages) {
  if (wages)
    return {{"_Druh", 0},   {"_Nazev", 1},  {"_UcetMD", 0}, {"_UcetD", 0},      {"_Doklad", 0},
            {"_Vykon", 0},  {"_NaklStr", 0}, {"_OsUcet", 0}, {"_Fakt", 0},       {"_Akce", 0},
            {"_KJ", 1},     {"_Kc", 3},      {"_SumaKc", 3}, {"_NaklStrNaz", 1}, {"_Predkontace", 1}};
  return {{"_Druh", 0},  {"_Nazev", 1},   {"_UcetMD", 0}, {"_UcetD", 0}, {"_Doklad", 0},
          {"_Utvar", 0}, {"_Vykon", 0},   {"_NaklStr", 0}, {"_OsUcet", 0}, {"_Fakt", 0},
          {"_Kc", 3},    {"_SumaKc", 3},  {"_NaklStrNaz", 1}, {"_Predkontace", 1}};
}

// `BuildDetailRows` restarts its sum whenever the kind changes, so postings of one kind must stand
// together. Within a kind they follow `NaklS`, and equal ones keep their loaded order.
void SortDeductionPostings(std::vector<payrolldata::TWVetaUcSes>& postings) {
  std::ranges::stable_sort(postings, [](const payrolldata::TWVetaUcSes& a, const payrolldata::TWVetaUcSes& b) {
    return a.Druh != b.Druh ? a.Druh < b.Druh : a.NaklS < b.NaklS;
  });
}

// Makes one row for each posting that is to be printed, in the order given. The sum runs over
// neighbours of one kind: amounts 100 and 50 of kind 1 show sums 100 and 150, and a following 30
// of kind 2 starts again at 30. Kind 0 is neither printed nor summed, yet it still separates two
// runs of the same kind.
std::vector<TDetailRow> BuildDetailRows(const std::vector<payrolldata::TWVetaUcSes>& postings,
                                        const TAccountingRules& rules, const TCentreName& centre_name,
                                        const TPrescription& prescription) {
  std::vector<TDetailRow> rows;
  const bool exchange_codes = rules.p125 == 21 || rules.p125 == 22;
  // Wages drop the minus sign for both 21 and 22, deductions only for 21; deductions under 22
  // exchange their accounts but stay negative.
  const bool absolute = rules.wages ? exchange_codes : rules.p125 == 21;
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < postings.size(); ++i) {
    const payrolldata::TWVetaUcSes& p = postings[i];
    if (p.Druh == 0) continue;
    std::string debit = std::to_string(p.MDuc), credit = std::to_string(p.Ducet);
    std::string debit_shown = ShownAccount(debit), credit_shown = ShownAccount(credit);
    std::string debit_plain = PlainAccount(debit), credit_plain = PlainAccount(credit);
    // A one-sided posting keeps its amount on its own side: a negative
    // debit is the posting's amount, never the empty credit beside it.
    const std::int32_t original = p.KcMD != 0 ? p.KcMD : p.KcD;
    const std::int32_t a = absolute && original < 0 ? Absolute(original) : original;
    // The kind's sum restarts where the kind differs from the posting
    // before it in the list, printed or not.
    if (i == 0 || postings[i - 1].Druh != p.Druh)
      sum = a;
    else
      sum = CheckedAdd32(sum, a, "součet za druh");
    // Tests `original`, since `a` may have lost its sign by now. With wages under 21, a posting of
    // -500 with debit 331100 and credit 221001 prints as 500 with debit 221-001 and credit
    // 331-100.
    if (exchange_codes && original < 0) {
      std::swap(debit_shown, credit_shown);
      std::swap(debit_plain, credit_plain);
    }
    // Comes after the summing on purpose of the order: a wage posting credited to 230000 gets no
    // row, but its amount is in the sum shown by the next row of its kind. The test reads the
    // posting's own credit account, not the exchanged text.
    if (rules.wages ? p.Ducet == 230000 : a == 0) continue;
    // With `p325` set the column shows the centre's name, or stays blank without a lookup
    // function; otherwise it shows the number.
    std::string centre = rules.p325 != 0 ? (centre_name ? centre_name(p.NaklS) : std::string()) : Number(p.NaklS);
    std::string pre;
    if (rules.p125 == 255 && prescription)
      pre = prescription(PlainAccountNumber(debit_plain), PlainAccountNumber(credit_plain));
    TDetailRow row;
    if (rules.wages) {
      row.cells = {Number(p.Druh), p.Nazev,       debit_shown,    credit_shown,   p.Doklad,
                   Number(p.Vykon), Number(p.NaklS), Number(p.OsUc), Number(p.FaktH), p.Akce,
                   p.KJ,            Number(a),       Number(sum),    centre,          pre};
    } else {
      row.cells = {Number(p.Druh),  p.Nazev,         debit_shown,    credit_shown,     p.Doklad,
                   Number(p.KmenS), Number(p.Vykon), Number(p.NaklS), Number(p.OsUc), Number(p.FaktH),
                   Number(a),       Number(sum),     centre,          pre};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Groups the postings twice, by debit and then by credit account. The passes are not merged: an
// account used on both sides gets two rows, one with only a debit and one with only a credit
// amount, and the stable sort at the end leaves the debit row first.
TRecapitulation Recapitulate(const std::vector<payrolldata::TWVetaUcSes>& postings, const TAccountingRules& rules) {
  TRecapitulation recap;
  std::vector<const payrolldata::TWVetaUcSes*> order;
  for (const auto& p : postings) order.push_back(&p);
  const auto pass = [&](bool debit_side) {
    std::ranges::stable_sort(order, [debit_side](const auto* a, const auto* b) {
      return debit_side ? a->MDuc < b->MDuc : a->Ducet < b->Ducet;
    });
    // The row being summed. It is stored once another account begins, so the last one has to be
    // stored after the loop.
    std::optional<payrolldata::TWVetaRekapUcSes> open;
    std::int32_t open_account = 0;
    std::int32_t& total = debit_side ? recap.debit_total : recap.credit_total;
    for (const auto* p : order) {
      const std::int32_t account = debit_side ? p->MDuc : p->Ducet;
      // Account 0 means the posting has nothing on this side; it enters neither a row nor the
      // total.
      if (account == 0) continue;
      if (!rules.wages && rules.p125 == 38 && p->Druh == 0) continue;
      const std::int32_t amount = debit_side ? p->KcMD : p->KcD;
      // These programs take the clearing account 230000 from the other
      // side: its postings join the account before it.
      const bool joins = !rules.wages && !debit_side && (rules.p125 == 21 || rules.p125 == 22) && account == 230000;
      if (joins) {
        // With credits of 100 on 221001 and 40 on 230000, the row 221-001 ends at 140. If no
        // account is open yet, the posting is left out of the total too.
        if (!open) continue;
      } else if (!open || open_account != account) {
        if (open) recap.rows.push_back(*open);
        open = payrolldata::TWVetaRekapUcSes{ShownAccount(std::to_string(account)), 0, 0};
        open_account = account;
      }
      std::int32_t& side = debit_side ? open->MaDatiKc : open->DalKc;
      side = CheckedAdd32(side, amount, "rekapitulace účtu");
      total = CheckedAdd32(total, amount, debit_side ? "Má dáti celkem" : "Dal celkem");
    }
    if (open) recap.rows.push_back(*open);
  };
  pass(true);
  pass(false);
  // Fills an account up to the ten characters of a full one, so "221-" compares as "221-000000".
  // The passes sorted by number, where 395 comes before 221001; by this key 221-001 precedes 395-.
  const auto key = [](const std::string& account) {
    return account.size() >= 10 ? account : account + std::string(10 - account.size(), '0');
  };
  std::ranges::stable_sort(recap.rows, [&](const auto& a, const auto& b) { return key(a.Ucet) < key(b.Ucet); });
  return recap;
}

std::string TotalText(std::int32_t total) {
  return Trimmed(core::InsertThousandsSpaces(core::IntToStrPadLeft(" ", total, 10)));
}

// Wages write the month with two digits, deductions as it is: 03/2024 against 3/2024.
std::string PeriodText(bool wages, int month, int year) {
  const std::string m = std::to_string(month);
  return (wages ? core::PadLeftToWidth("0", m, 2) : m) + "/" + std::to_string(year);
}

// The list is opened with 2 for wages and 3 for deductions. It is local, so the records are copied
// out before it goes.
std::vector<payrolldata::TWVetaUcSes> LoadPostings(bool wages) {
  payrolldata::TExtObjectListUcSes list(wages ? 2 : 3);
  (void)list.Load({});
  std::vector<payrolldata::TWVetaUcSes> postings;
  postings.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) postings.push_back(list.RecordAt(i)->Record());
  return postings;
}

// The columns are declared before the layout and the row table are built, and the table is fetched
// only after that. Each row is then opened, filled cell by cell in column order and committed.
void PrepareDetailJob(printtemplates::TExtKovraSes& job, const TAccountingRules& rules,
                      const std::vector<TDetailRow>& rows, int month, int year) {
  const char* title = rules.wages ? "Účetní sestava mezd za období" : "Účetní sestava srážek za období";
  job.BeginProgress(title, 200);
  for (const auto& [name, kind] : DetailColumns(rules.wages)) job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  auto* table = job.RowTable();
  job.BeginSubProgress("Práce s daty", 0, static_cast<int>(rows.size()));
  int i = 0;
  for (const auto& row : rows) {
    job.SubProgressStep(std::to_string(i) + " / " + std::to_string(rows.size()), i);
    ++i;
    table->NewItem();
    for (const auto& cell : row.cells) table->AddCell(cell);
    table->CommitItem();
  }
  job.EndSubProgress();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, std::string(rules.wages ? "Zúčtování mezd za období " : "Zúčtování srážek za období ") +
                          PeriodText(rules.wages, month, year));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

// Follows the same order of calls as `PrepareDetailJob`. Row amounts go in as bare digits, whereas
// the two totals in parameters 4 and 5 are already formatted text.
void PrepareRecapitulationJob(printtemplates::TExtKovraSes& job, bool wages, const TRecapitulation& recap,
                              int month, int year) {
  const std::string title = wages ? "Rekapitulace zúčtování mezd" : "Rekapitulace zúčtování srážek";
  job.BeginProgress(title, 200);
  job.AddColumn("Ucet", 1);
  job.AddColumn("MaDatiKc", 3);
  job.AddColumn("DalKc", 3);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  auto* table = job.RowTable();
  for (const auto& row : recap.rows) {
    table->NewItem();
    table->AddCell(row.Ucet);
    table->AddCell(std::to_string(row.MaDatiKc));
    table->AddCell(std::to_string(row.DalKc));
    table->CommitItem();
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, title + " za období " + PeriodText(wages, month, year));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.SetParameter(4, TotalText(recap.debit_total));
  job.SetParameter(5, TotalText(recap.credit_total));
  job.PublishColumnNames();
}

// ---- run and free ---------------------------------------------------------------

namespace {

// Keeps the job after the run function has returned, until the next run or `FreeAccountingReport`.
struct TAccountingRun : TJobRunState {
  TAccountingRules rules;
};
TAccountingRun& AccountingReportsState() { return base::CurrentAppContext().LayerState<TAccountingRun>(); }

TAccountingRules CompanyRules(bool wages) {
  params::TParam& p = params::CompanyParams();
  TAccountingRules rules;
  rules.wages = wages;
  rules.p125 = p.GetParamP125();
  // An empty or non-numeric parameter becomes 0, which makes the detail list show centre numbers.
  rules.p325 = std::atoi(CompanyParameterText("P325").c_str());
  return rules;
}

void RunDetail(bool wages) {
  // The state is shared, so the previous job goes before anything of this run is stored.
  FreeAccountingReport();
  TAccountingRun& run = AccountingReportsState();
  run.params.Ensure();
  run.rules = CompanyRules(wages);
  auto postings = LoadPostings(wages);
  if (!wages) SortDeductionPostings(postings);
  payrolldata::TExtObjectListNazUt departments;
  // `BuildDetailRows` asks for centre names only when `p325` is not 0, so the departments are read
  // only then.
  if (run.rules.p325 != 0) (void)departments.Load({});
  std::optional<payrolldata::TExtObjectListPohPred> prescriptions;
  // Both lookups refer to locals of this function, which is enough because they are called only
  // while the rows are built. An unknown centre gives a blank name.
  const auto centre_name = [&](std::int32_t centre) {
    return departments.FindByNumber(centre) ? departments.NameByNumber(centre) : std::string();
  };
  const auto prescription = [&](std::int32_t debit, std::int32_t credit) {
    // Read once, the first time a row needs it.
    if (!prescriptions) {
      prescriptions.emplace();
      (void)prescriptions->Load({});
    }
    return prescriptions->Count() > 0 ? prescriptions->AbbreviationFor(debit, credit) : std::string();
  };
  const auto rows = BuildDetailRows(postings, run.rules, centre_name, prescription);
  // The layout writer gets its own copy of the rules, as the job it is handed to outlives this
  // function.
  const TAccountingRules rules = run.rules;
  run.job = printtemplates::TExtKovraSes::CreateForRows([rules](std::ostream& out) {
    if (rules.wages)
      BuildWageDetailLayout(out, rules);
    else
      BuildDeductionDetailLayout(out, rules);
  });
  params::TParam& p = params::CompanyParams();
  PrepareDetailJob(*run.job, run.rules, rows, p.GetMonth(), p.GetYear());
  (void)run.job->Execute(false);
}

void RunRecapitulation(bool wages) {
  FreeAccountingReport();
  TAccountingRun& run = AccountingReportsState();
  run.params.Ensure();
  run.rules = CompanyRules(wages);
  // No sorting is needed beforehand, for deductions either: `Recapitulate` orders the postings
  // itself.
  const TRecapitulation recap = Recapitulate(LoadPostings(wages), run.rules);
  run.job = printtemplates::TExtKovraSes::CreateForRows(
      [wages](std::ostream& out) { BuildRecapitulationLayout(out, wages); });
  params::TParam& p = params::CompanyParams();
  PrepareRecapitulationJob(*run.job, wages, recap, p.GetMonth(), p.GetYear());
  (void)run.job->Execute(false);
}

}  // namespace

void RunDeductionAccountingReport() { RunDetail(false); }
void RunDeductionAccountingRecapitulation() { RunRecapitulation(false); }
void RunWageAccountingReport() { RunDetail(true); }
void RunWageAccountingRecapitulation() { RunRecapitulation(true); }

void FreeAccountingReport() { AccountingReportsState().Free(); }

}  // namespace pel::reports::accounting
