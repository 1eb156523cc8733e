/*
 * Checks one employee's monthly wage items and deductions against payroll input rules and turns
 * violations into findings with a code, a sub-code, a severity and Czech text.
 * CheckMonthlyInputItems bundles the inputs into a context and runs wage items, then deductions,
 * then deviations over it. The W and D functions test one row apiece and hand a violation to a
 * TRuleCall, whose Finish composes the text and appends the finding to the context.
 * MonthCheckCompanyOf prepares the company settings and yearly limits the rules read, so it has to
 * run before the checks. AppendFindings afterwards copies the collected findings into the error
 * log.
 */
#include "payrolldata/monthchecks/MonthItemChecks.h"

#include <algorithm>
#include <initializer_list>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "params/company/ParamLayout.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/inputchecks/MonthItemRules.h"
#include "payrolldata/monthchecks/MonthCheckRule.h"

namespace pel::payrolldata::monthchecks {

namespace rules = pel::payrolldata::inputchecks;

namespace {

constexpr const char* kWageItems = "Mzdové MP";
constexpr const char* kDeductions = "Srážky MP";

bool OneOf(int v, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

std::string Str(std::int64_t v) { return core::Int64ToString(v); }

// Two decimals with a decimal point, width 4, blanks trimmed.
std::string Money(double v) {
  std::string s = core::FormatRealFixed(4, 2, false, v);
  const auto first = s.find_first_not_of(' ');
  // The npos test is needed because substr with npos as its start would throw on an all-blank
  // string.
  return first == std::string::npos ? std::string() : s.substr(first);
}

// ---- wage items -------------------------------------------------------------

void W1AllowedCodes(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  // The conditions after the two early returns are not exclusive, and Fail overwrites what an
  // earlier Fail stored, so the last matching line decides the sub-code. Kind 65 with activity 4
  // first records sub-code 6 and ends as 210/10, because 65 is also absent from the activity 4
  // list. Reordering the lines changes what users see.
  TRuleCall r(ctx, kWageItems);
  const int k = w.Kod;
  const int act = ctx.e.activity_kind;
  if (!rules::Rule210WageKindAllowed(k)) {
    r.Fail(210, 12, CodePrefix(k) + " Přípustné jsou 6,10-81,83,84,86-98");
    return;
  }
  // Returning here keeps sub-code 11. Otherwise activity 4, whose list lacks 78, would replace it
  // with sub-code 10.
  if (k == 78 && act != 8) {
    r.Fail(210, 11, ": 78 lze zadat pouze pronajatým zaměstnancům");
    return;
  }
  if (ctx.e.secondary && OneOf(k, {6, 65, 77, 84, 85, 87, 88, 89, 94, 95, 99}))
    r.Fail(210, 1, ": U vedlejší činnosti nelze zadat " + Str(k));
  if (ctx.e.category == 9 && OneOf(k, {6, 65, 66, 77, 83, 84, 85, 87, 88, 89, 94, 99}))
    r.Fail(210, 2, ": U hromadných brigád nelze zadat " + Str(k));
  if (ctx.e.work_state < 8 && k == 70) r.Fail(210, 3, ": 70 lze zadat pouze po skončení pracovního poměru");
  if (k == 60 && act != 1) r.Fail(210, 4, ": 60 lze zadat pouze u dohod o pracovní činnosti");
  if (k == 61 && act != 2 && act != 22) r.Fail(210, 5, ": 61 lze zadat pouze u dohod o provedení práce");
  if (k == 65 && act != 3) r.Fail(210, 6, ": 65 lze zadat pouze u společníků");
  if (k == 66 && act != 4 && act != 9) r.Fail(210, 7, ": 66 lze zadat pouze členům statutárního orgánu");
  if (k == 47 && act != 0 && act != 4) r.Fail(210, 8, ": 47 lze zadat pouze u druhu činnosti 0 nebo 4");
  if (k == 49 && act != 7) r.Fail(210, 9, ": 49 lze zadat pouze druhu činnosti 7");
  // This is a list of permitted kinds, unlike the two lists of forbidden kinds above. A newly
  // introduced kind is therefore rejected for activity 4 until it is added here.
  if (act == 4 && !OneOf(k, {6, 47, 58, 59, 66, 67, 71, 72, 73, 83, 84, 85, 87, 88, 89, 91, 92, 94, 95, 96, 97, 99}))
    r.Fail(210, 10, ": Statutárnímu orgánu nelze zadat " + Str(k));
}

void W2ZeroAmount(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  TRuleCall r(ctx, kWageItems);
  if (rules::Rule220ZeroAmount(w.Kod, w.Kc)) r.Fail(220, 0, CodePrefix(w.Kod) + "Nulová částka v korunách");
}

// What Obdob may hold depends on the wage kind: a month or year, a number from a fixed set, or an
// order number. The branches are exclusive, so at most one failure is recorded. Kinds matched by
// no branch, such as 83 or 97, get no period check here.
void W3Period(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  TRuleCall r(ctx, kWageItems);
  const int k = w.Kod;
  const int p = w.Obdob;
  const int year = ctx.c.year;
  const int month = ctx.c.month;
  const std::string code = CodePrefix(k);
  if (k == 6) {
    if (month == 1) {
      // January has no earlier month in the same year, so the decision goes to a separate rule
      // that gets only the period and the year.
      if (!rules::Rule230Kind6JanuaryPeriodValid(p, year))
        r.Fail(230, 1, code + ". Období - v lednu přípustné pouze předchozí roky");
    } else if (!InRange(p, 1, month - 1) && !InRange(p, 13, year - 1)) {
      r.Fail(230, 2, code + (month == 2 ? std::string(". Období - přípustné 1 nebo předcházející roky")
                                        : ". Období - přípustné 1 až " + Str(month - 1) + " nebo předcházející roky"));
    }
  } else if (InRange(k, 10, 50) || InRange(k, 52, 66) || InRange(k, 68, 79) || InRange(k, 90, 93)) {
    if (!OneOf(p, {0, 3, 6, 9, 12})) r.Fail(230, 3, code + ". Období - přípustné hodnoty 0, 3, 6, 9, 12");
  } else if (k == 51 || k == 86) {
    if (p != 0 && p != 6) r.Fail(230, 4, code + ". Období - přípustná hodnota pouze 0 nebo 6");
  } else if (k == 67) {
    if (p == 0) r.Warn(230, 5, code + ". Je zadáno Období = 0. Na sestavách si případně vyplňte počet měsíců.");
  } else if (k == 80 || k == 81) {
    if (p != 0) r.Fail(230, 6, code + ". Období - přípustná hodnota pouze 0");
  } else if (OneOf(k, {84, 85, 87, 88, 89, 99})) {
    // The second range is the first one with 100 added. W4PeriodAsDeductionOrder takes the 100 off
    // again, so both forms name the same order number.
    if (!InRange(p, 0, 49) && !InRange(p, 100, 149)) r.Fail(230, 7, code + ". Období - přípustné hodnoty 0 až " + Str(49));
  } else if (k == 95) {
    if (!rules::Rule230Kind95PeriodValid(p)) r.Fail(230, 8, code + ". Období - přípustné hodnoty 0 nebo 1");
  } else if (k == 96) {
    if (!rules::Rule230Kind96PeriodValid(p)) r.Fail(230, 9, code + ". Období - přípustné hodnoty 0, 1, 2, 3");
  }
}

// For five wage kinds the period points to one of the employee's constant deductions by its order
// number. The rule checks that a matching deduction of the linked kind exists.
void W4PeriodAsDeductionOrder(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  struct Link {
    int wage_kind;
    int deduction_kind;
    int sub;
  };
  // Wage kind, the deduction kind it must refer to, and the sub-code to report. The sub-code keeps
  // the five cases distinguishable under the shared code 231.
  static constexpr Link kLinks[] = {{84, 75, 1}, {85, 17, 2}, {87, 15, 3}, {88, 74, 4}, {89, 24, 5}};
  const Link* link = nullptr;
  for (const Link& l : kLinks)
    if (l.wage_kind == w.Kod) link = &l;
  if (link == nullptr) return;
  TRuleCall r(ctx, kWageItems);
  // Removes the optional 100, so 103 and 3 both mean order 3, and 100 means order 0.
  const int order = w.Obdob < 100 ? w.Obdob : w.Obdob - 100;
  const auto& rows = ctx.e.constant_deductions;
  // Order 0 names no particular deduction, so having one of the linked kind is enough and its
  // absence is only a warning. Adding 10 separates it from the hard failure: kind 84 warns with
  // sub-code 11 and fails with sub-code 1.
  if (order == 0) {
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [&](const TConstantDeduction& d) { return d.Druh == link->deduction_kind; });
    if (!any)
      r.Warn(231, link->sub + 10,
             CodePrefix(w.Kod) + ". Pro tuto měsíční položku není zadán v konstatních srážkách zaměstnance Druh srážky: " +
                 Str(link->deduction_kind));
  } else {
    const bool found = std::any_of(rows.begin(), rows.end(), [&](const TConstantDeduction& d) {
      // Both fields must match in the same row. The same order number under another deduction kind
      // does not count.
      return d.Poradi == order && d.Druh == link->deduction_kind;
    });
    if (!found)
      r.Fail(231, link->sub,
             CodePrefix(w.Kod) + ". Pro tuto měsíční položku je chybné Období (=Pořadí pro Druh srážky: " +
                 Str(link->deduction_kind) +
                 (w.Kod == 89 ? "v konstatních srážkách zaměstnance)" : " v konstatních srážkách zaměstnance)"));
  }
}

// With P912 set, only a missing period is reported and the amount is not limited. Without it, a
// nonzero period is taken as a number of days and caps the amount, while a zero period passes
// unchecked.
void W5MealAllowance(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  if (w.Kod != 83) return;
  TRuleCall r(ctx, kWageItems);
  if (ctx.c.P912) {
    if (w.Obdob == 0) r.Fail(240, 1, CodePrefix(83) + ". Stravenkový paušál nad zák. výši - zadejte Období");
  } else if (w.Obdob != 0) {
    // This test must come before the dereference below, as the maximum may be absent for the year.
    if (!ctx.c.max_meal_lump_sum_per_day) {
      // No maximum of another year stands in for the one the table lacks.
      r.Fail(240, 2, CodePrefix(83) + ". " + MissingStatutoryYearText("MaxStravPausal "));
      return;
    }
    const double per_day = *ctx.c.max_meal_lump_sum_per_day;
    const double most = w.Obdob * per_day;
    // The small tolerance keeps an amount exactly at the limit from failing through binary
    // rounding. With a daily maximum of 70 and 20 days the limit is 1400, so 1400 passes and 1401
    // fails.
    if (w.Kc > most + 1e-9)
      r.Fail(240, 2,
             CodePrefix(83) + ". Chybný počet dnů v Období: " + Str(w.Obdob) +
                 " NEBO Chybná částka příspěvku stravného (na den je max." + Money(per_day) + " Kč)." +
                 " Maximálně tedy: " + Money(most) + " Kč. ");
  }
}

void W6StartsNextMonth(TMonthCheckContext& ctx, const TMonthWageItem& w) {
  TRuleCall r(ctx, kWageItems);
  if (rules::Rule271StartsNextMonth(ctx.e.work_state) && w.Kod != 0)
    r.Fail(271, 1, CodePrefix(w.Kod) + ". Nástup příští měsíc - lze zadat pouze vratka daně");
}

// ---- deductions -------------------------------------------------------------

void D1Secondary(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  if (ctx.e.secondary)
    r.Fail(200, 0, CodePrefix(d.DruhS) + ". Zaměstnanec ve vedlejším pracovním poměru - nelze zadávat srážky");
}

// Categories outside 1 to 9 are skipped entirely. For a secondary job this rule reports in
// addition to D1Secondary, under its own code. If the activity 8 test also matches, sub-code 2
// replaces sub-code 1.
void D2AllowedKinds(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  if (!InRange(ctx.e.category, 1, 9)) return;
  TRuleCall r(ctx, kDeductions);
  const int k = d.DruhS;
  if (!rules::Rule210DeductionKindAllowed(k)) {
    r.Fail(210, 3, CodePrefix(k) + " Přípustné jsou 1-14,16,17,21-23,25-90");
    return;
  }
  if (ctx.e.secondary) r.Fail(210, 1, CodePrefix(k) + ". U vedlejší činnosti nelze zadat srážky");
  if (ctx.e.activity_kind == 8 && k != 23 && k != 26)
    r.Fail(210, 2, CodePrefix(k) + ". Pronajatému zaměstnanci nelze zadat tuto srážku");
}

void D3ZeroAmount(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  if (InRange(d.DruhS, 1, 90) && d.Kc == 0) r.Fail(220, 0, CodePrefix(d.DruhS) + "Nulová částka v korunách");
}

// For these kinds Verit carries a month or an earlier year. Other kinds pass through unchecked.
void D4Creditor(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  const int k = d.DruhS;
  const int v = d.Verit;
  const int year = ctx.c.year;
  const int month = ctx.c.month;
  // The upper bound is the year before the processed one, so in 2024 the values 1999 to 2023 count
  // as earlier years.
  const bool earlier_year = InRange(v, 1999, year - 1);
  const std::string prev_year = Str(year - 1);
  if (k == 23) {
    // Zero is accepted here, unlike for kinds 48 and 49 below. In March 0, 1 and 2 pass; in
    // January only 0 does, apart from earlier years.
    if (!(v >= 0 && v < month) && !earlier_year)
      r.Fail(270, 1,
             CodePrefix(k) + ". " +
                 (month == 1 ? "Chybný věřitel - přípustné hodnoty v lednu pouze 0 nebo 1999 až " + prev_year
                             : "Chybný věřitel - přípustné hodnoty 0 až " + Str(month - 1) + "  nebo  1999 až " +
                                   prev_year));
  } else if (k == 46 || k == 50) {
    if (v != 99 && !earlier_year)
      r.Fail(270, 2, CodePrefix(k) + ".  - přípustné hodnoty 99  nebo  1999 až " + prev_year);
  } else if (k == 48 || k == 49) {
    // In January the month range becomes 1 to 0, which is empty, so only an earlier year passes.
    if (!InRange(v, 1, month - 1) && !earlier_year)
      r.Fail(270, 2,
             CodePrefix(k) + ". " +
                 (month == 1 ? "Chybný věřitel - přípustné hodnoty v lednu pouze 1999 až " + prev_year
                             : "Chybný věřitel - přípustné hodnoty 1 až " + Str(month - 1) + "  nebo  1999 až " +
                                   prev_year));
  }
}

void D5StartsNextMonth(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  if (rules::Rule271StartsNextMonth(ctx.e.work_state) && d.DruhS != 46 && d.DruhS != 50)
    r.Fail(271, 2, CodePrefix(d.DruhS) + ". Nástup příští měsíc - lze zadat pouze vratka daně");
}

void D6Insolvency(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  const int k = d.DruhS;
  // Kinds that never raise the insolvency warning. Kind 25 is not among them, so for an insolvent
  // employee it warns like an ordinary deduction.
  const bool exempt = k == 0 || InRange(k, 17, 23) || k == 26 || k == 46 || InRange(k, 48, 58) || k == 60 || k > 90;
  // A nonzero PjKod or bcKVy also suppresses the warning; both must be zero for it to appear.
  if (ctx.e.insolvency >= 1 && !exempt && d.PjKod == 0 && d.bcKVy == 0)
    r.Warn(272, 0, CodePrefix(k) + ". Zadaná měsíční srážka u zaměstnance v insolvenci");
}

void D7NotInInsolvency(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  TRuleCall r(ctx, kDeductions);
  // Uses the same threshold of 1 as D6Insolvency, so the two rules agree on who counts as
  // insolvent.
  if (rules::Rule273NotDeductedOutsideInsolvency(ctx.e.insolvency >= 1, d.DruhS, d.PjKod, d.bcKVy))
    r.Warn(273, 0, CodePrefix(25) + ". Zadaná měsíční srážka 25 nebude sražena - zaměstnanec není v insolvenci");
}

// For these kinds Verit is a row number in the employee's master deductions, and that row must be
// filled in with the same kind. Verit 0 means no row is referenced and ends the check.
void D8Executions(TMonthCheckContext& ctx, const TMonthDeduction& d) {
  const int k = d.DruhS;
  if (!OneOf(k, {1, 2, 11, 27, 59}) || d.PjKod != 0 || d.Verit == 0) return;
  TRuleCall r(ctx, kDeductions);
  const int row = d.Verit;
  // The range test has to return before the row is used as an index below. Zero was already
  // excluded above, so 1 to 50 remain.
  if (row > 50 || row < 0) {
    r.Fail(274, 1,
           ": Pro Exekuce,druh srážky-" + Str(k) + " musí být Věřitel(=Číslo řádku ve srážkách kmene) " + Str(row) +
               " menší než " + Str(50));
    return;
  }
  // Row numbers start at 1 and the array at 0, so row 1 reads element 0 and row 50 reads element
  // 49.
  const TConstantDeduction& master_row = ctx.e.deduction_rows[static_cast<std::size_t>(row - 1)];
  if (master_row.Poradi == 0)
    r.Fail(274, 2,
           ": Pro Exekuce,druh srážky-" + Str(k) + " musí být na Čísle řádku ve srážkách kmene " + Str(row) +
               " nenulové Pořadí");
  // Runs even when the order was zero. If both tests fail, sub-code 3 is the one that stays.
  if (master_row.Druh != k)
    r.Fail(274, 3,
           ": Pro Exekuce, druh srážky-" + Str(k) + " musí být na Čísle řádku ve srážkách kmene " + Str(row) +
               " stejná hodnota Druhu srážky");
}

}  // namespace

// Only stores the violation; nothing reaches the findings until Finish. A second call before that
// replaces the first completely, so one TRuleCall yields at most one finding at a time.
void TRuleCall::Fail(int code, int sub_code, std::string message, int severity, const char* caption) {
  failed_ = true;
  code_ = code;
  sub_code_ = sub_code;
  severity_ = severity;
  caption_ = caption;
  message_ = std::move(message);
}

void TRuleCall::Finish() {
  if (!failed_) return;
  // Clearing the flag first makes a repeated call harmless: the same violation is not appended
  // twice.
  failed_ = false;
  // The protocol's record: code in parentheses, the items in brackets, a
  // blank separator, never shown on screen.
  core::TRecHlasErr rec = core::ProtocolCheckResult();
  rec.ShowAtOnce = false;
  rec.Code = code_;
  rec.SubCode = sub_code_;
  // The codes are set before this call because the composer receives the record, and the finding
  // takes its text from that record afterwards.
  core::ComposeCheckErrorText(caption_, items_, message_, rec);
  TMonthCheckFinding f;
  f.department = ctx_.e.department;
  f.personal_number = ctx_.e.personal_number;
  f.name = ctx_.e.name;
  // The finding stores the code in 16 bits and the severity in 8. Codes such as 274 fit, but a
  // severity above 255 would wrap.
  f.code = static_cast<std::uint16_t>(code_);
  f.sub_code = sub_code_;
  f.severity = static_cast<std::uint8_t>(severity_);
  f.text = rec.Text;
  ctx_.findings.push_back(std::move(f));
}

// Gives ": 78" for 78, with no trailing blank, so callers supply their own separator.
std::string CodePrefix(int code) { return ": " + Str(code); }
// Both bounds are inclusive. A lower bound above the upper one matches nothing, which the January
// checks rely on.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// An item goes through all six rules even after one has failed, so one row can produce several
// findings.
void CheckWageItems(TMonthCheckContext& ctx) {
  for (const TMonthWageItem& w : ctx.e.wage_items) {
    W1AllowedCodes(ctx, w);
    W2ZeroAmount(ctx, w);
    W3Period(ctx, w);
    W4PeriodAsDeductionOrder(ctx, w);
    W5MealAllowance(ctx, w);
    W6StartsNextMonth(ctx, w);
  }
}

void CheckDeductions(TMonthCheckContext& ctx) {
  for (const TMonthDeduction& d : ctx.e.deductions) {
    D1Secondary(ctx, d);
    D2AllowedKinds(ctx, d);
    D3ZeroAmount(ctx, d);
    D4Creditor(ctx, d);
    D5StartsNextMonth(ctx, d);
    D6Insolvency(ctx, d);
    D7NotInInsolvency(ctx, d);
    D8Executions(ctx, d);
  }
}

// Builds the company side of the checks for one period from the raw parameter bytes. P912 is
// reduced to a flag, while the other parameters keep their byte value.
TMonthCheckCompany MonthCheckCompanyOf(std::span<const std::uint8_t> company_params, int year, int month) {
  namespace item = params::item;
  TMonthCheckCompany c;
  c.SetPeriod(year, month);
  const auto byte = [&](params::Item it) { return static_cast<int>(params::MemU8(company_params, it)); };
  c.P902 = byte(item::P902);
  c.P912 = byte(item::P912) != 0;
  c.P018 = byte(item::P018);
  c.P099 = byte(item::P099);
  c.P221 = byte(item::P221);
  c.P222 = byte(item::P222);
  c.P223 = byte(item::P223);
  c.P226 = byte(item::P226);
  c.P227 = byte(item::P227);
  c.P229 = byte(item::P229);
  c.P305 = byte(item::P305);
  // A month outside 1 to 12 is looked up as December instead of being passed on.
  c.max_meal_lump_sum_per_day = MealAllowanceMaximum(year, month >= 1 && month <= 12 ? month : 12);
  // Kind 2 has its limit in every year, the years outside the table included.
  c.max_agreement_hours = core::statutory::agreement_hour_limit(year, 2).value() / 100.0;
  return c;
}

// Returns true whatever the rules find, so callers must look at the findings to learn whether the
// input passed. The vector is not cleared here, and entries from earlier calls stay in it.
bool CheckMonthlyInputItems(const TMonthCheckEmployee& employee, const TMonthCheckCompany& company,
                            const TMonthSchedule& schedule, TMonthItemsSummary& summary,
                            std::vector<TMonthCheckFinding>& findings) {
  TMonthCheckContext ctx{employee, company, schedule, summary, findings};
  CheckWageItems(ctx);
  CheckDeductions(ctx);
  CheckDeviations(ctx);
  return true;
}

bool AppendFindings(const std::vector<TMonthCheckFinding>& findings, TExtObjectListMzErrorLog& protocol) {
  bool all = true;
  for (const TMonthCheckFinding& f : findings)
    all = protocol.AddEntry(f.department, f.personal_number, f.name, f.code, f.text, f.severity, 0) && all;
  return all;
}

}  // namespace pel::payrolldata::monthchecks
