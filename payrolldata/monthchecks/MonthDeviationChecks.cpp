// The rules on the month's time deviations, their continuity, the flags
// they leave for the absence and agreement rules and the absences before
// the entry into employment.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/text/S_NUM.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/inputchecks/MonthItemRules.h"
#include "payrolldata/monthchecks/MonthCheckRule.h"

namespace pel::payrolldata::monthchecks {

namespace rules = pel::payrolldata::inputchecks;

namespace {

constexpr const char* kDeviations = "Odchylky MP";
constexpr const char* kContinuity = "Odchylky MP-návaznosti";
constexpr const char* kRecalculation = "Odchylky MP-přepočty";
constexpr const char* kMonthDays = "Odchylky MP-DnyMěsíce";

bool OneOf(int v, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}
std::string Str(std::int64_t v) { return core::Int64ToString(v); }

// Dates split by decimal places: 20250314 gives 2025, 3 and 14. An empty date of 0 gives 0 for
// each part.
int YearOf(std::int32_t ymd) { return ymd / 10000; }
int MonthOf(std::int32_t ymd) { return ymd / 100 % 100; }
int DayOf(std::int32_t ymd) { return ymd % 100; }

// Brings days of the processed month into the yyyymmdd form of the employee's dates, so that both
// compare as plain integers. Day does not check its range: a start day of 32 in March 2025 becomes
// 20250332, which sorts after the real days of March and before 20250401.
struct Period {
  const TMonthCheckCompany& c;
  [[nodiscard]] std::int32_t Day(int day) const { return c.year * 10000 + c.month * 100 + day; }
  [[nodiscard]] bool InMonth(std::int32_t ymd) const {
    return ymd != 0 && YearOf(ymd) == c.year && MonthOf(ymd) == c.month;
  }
  [[nodiscard]] std::int32_t First() const { return Day(1); }
  [[nodiscard]] std::int32_t Last() const { return Day(c.days_in_month); }
};

// Days outside 1-31 count as having no hours. This keeps the markers 32 and 33 and an empty day 0
// from indexing the array, but it also means that 0 hours alone does not prove a day off; callers
// who need that test the day's range first.
double HoursOf(const TMonthSchedule& s, int day) {
  return day >= 1 && day <= 31 ? s.hours[static_cast<std::size_t>(day)] : 0.0;
}

// MonthDeviationChecksWhole-day codes the start, end and order rules look at.
bool WholeDayRuleCode(int k) { return InRange(k, 1, 21) || k == 35 || InRange(k, 37, 39) || k == 42 || k == 45; }

// Both values are rounded to whole numbers before the shared rule compares them, so fractions
// below one half are lost: 1.4 and 1.0 both enter as 1.
bool HealthLeaveExhausted(const TMonthCheckEmployee& e) {
  return rules::Rule210NoHealthLeaveLeft(static_cast<int>(std::lround(e.health_leave_entitlement)),
                                         static_cast<int>(std::lround(e.health_leave_taken)));
}
bool PersonalLeaveExhausted(const TMonthCheckEmployee& e) {
  return e.personal_leave_entitlement == 0 || e.personal_leave_entitlement == e.personal_leave_taken;
}

// Also serves category 2, which T2AllowedCodes extends by 45 and 1043-1045. Codes 42, 1042, 45 and
// 1045 are absent here because they depend on an entitlement and are handled before this list is
// asked.
bool Category1Code(int k) {
  return InRange(k, 1, 21) || k == 35 || InRange(k, 37, 39) || InRange(k, 1001, 1018) || InRange(k, 1021, 1038) ||
         k == 1040 || k == 1041 || k == 1043 || k == 1044 || k == 1052 || k == 2009 || InRange(k, 9024, 9026) ||
         k == 9036;
}

// Work state decides first: below 10 the category selects the allowed codes, from 10 on any code
// other than 0 fails. Categories without a case of their own pass unchecked. Each refusal is code
// 210 with a sub-code naming the branch.
void T2AllowedCodes(TMonthCheckContext& ctx, TRuleCall& r, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const int k = d.OdKod;
  const std::string code = CodePrefix(k);
  if (e.work_state < 10) {
    switch (e.category) {
      case 1:
      case 2:
        // Must stand before the Category1Code test. That list lacks these codes, so an employee
        // with leave left would otherwise be refused as having a wrong code.
        if (k == 42 || k == 1042) {
          if (HealthLeaveExhausted(e)) r.Fail(210, 1, code + ". Chybný kód časové odchylky - není nárok na zdravotní volno");
        } else if (e.category == 1 && (k == 45 || k == 1045)) {
          if (PersonalLeaveExhausted(e)) r.Fail(210, 2, code + ". Chybný kód časové odchylky - není nárok na osobní volno");
        } else if (e.category == 2 && (k == 45 || InRange(k, 1043, 1045))) {
        } else if (!Category1Code(k)) {
          r.Fail(210, e.category == 1 ? 3 : 4, code + ". Chybný kód časové odchylky");
        }
        break;
      case 3:
      case 4:
        // The remainder by 1000 judges a day code and its hour counterpart alike: 4 and 1004 both
        // give 4 and are refused, while 1, 3, 1001 and 1003 pass unless the activity kind is 6.
        if (InRange(k, 1, 6) || InRange(k, 1001, 1006)) {
          if (e.activity_kind == 6)
            r.Fail(210, 5, code + ". Není účast na nemocenském pojištění");
          else if (OneOf(k % 1000, {2, 4, 5, 6}))
            r.Fail(210, 6, code + ". Pracovní neschopnost pouze v KatZprac = 1 nebo 2");
        } else if (k == 9) {
          if (e.holiday_daily_hours == 0) r.Fail(210, 7, code + ". Chybí denní úvazek pro dovolenou na údaji 52e");
        } else if (k == 20 || k == 21 || k == 1007 || InRange(k, 1021, 1029) || InRange(k, 1032, 1035) || k == 1040 ||
                   k == 1041 || k == 1043 || k == 1052 || InRange(k, 9024, 9026) || k == 9036) {
          // Of this branch's codes, activity kinds 2 and 22 may use just 21; their worked hours
          // come in as 1036, which the next branch lets through. Activity kind 8 is refused in
          // both branches.
          if ((e.activity_kind == 2 || e.activity_kind == 22) && k != 21)
            r.Fail(210, 8, code + ". Chybný kód časové odchylky u dohody o provedení práce");
          else if (e.activity_kind == 8)
            r.Fail(210, 9, code + ". Pronajatému zaměstnanci nelze zadat odchylky");
        } else if (k == 1036) {
          if (e.activity_kind == 8) r.Fail(210, 10, code + ". Pronajatému zaměstnanci nelze zadat odchylky");
        } else {
          r.Fail(210, 11, code + ". Chybný kód časové odchylky u KatZprac = 3 nebo 4");
        }
        break;
      case 9:
        if (k != 1036) r.Fail(210, 12, code + ". Chybný kód časové odchylky. Pro KatZprac = 9 lze použít 1036");
        break;
      default:
        break;
    }
  } else if (e.work_state == 10) {
    if (k != 0) r.Fail(210, 13, code + ". Zaměstnanec ještě není v pracovním stavu - nelze zadávat odchylky");
  } else if (k != 0) {
    r.Fail(210, 14, code + ". Ukončený pracovní poměr - nelze zadávat odchylky");
  }
}

// The tests below share one rule call and do not exclude each other, so the last one that fails
// supplies the finding. Moving a test changes which sub-code the user sees when several apply.
void T3StartDay(TMonthCheckContext& ctx, TRuleCall& r, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const Period p{ctx.c};
  const int k = d.OdKod;
  const std::string code = CodePrefix(k);
  const int days = ctx.c.days_in_month;
  const std::int32_t start = p.Day(d.DenZa);
  if (InRange(k, 1, 6)) {
    // Start days 32 and 33 are markers: 32 means carried in from the previous month, 33 means
    // following directly on the preceding deviation. Codes 1-6 may use them; for other codes the
    // range test is left out when ZvlDN is 7.
    if (!InRange(d.DenZa, 1, days) && d.DenZa != 32 && d.DenZa != 33) {
      r.Fail(240, 1, code + ". Chybný dne začátku odchylky: " + Str(d.DenZa));
    } else if (d.DenZa < 32) {
      // The end date itself already counts as outside the employment: with an end on the 20th, a
      // start on the 19th passes and one on the 20th fails.
      if (e.work_state >= 8 || (e.end != 0 && start >= e.end))
        r.Fail(240, 2, code + ". Pracovní neschopnost po ukončení pracovního poměru");
      if (e.work_state >= 8 || start == e.entry)
        r.Fail(240, 3, code + ". Celodenní pracovní neschopnost v den vzniku pojištění");
    }
    if (d.DenZa == 1 && OneOf(k, {2, 4, 5, 6}) && e.sick_days_before > 0 &&
        !core::statutory::law_in_force(core::statutory::LawChange::kContinuingSicknessUnchecked, ctx.c.year,
                                       ctx.c.month))
      r.Fail(240, 4, code + ". Pracovní neschopnost pokračuje z minulého měsíce");
  } else if (d.ZvlDN != 7 && !InRange(d.DenZa, 1, days)) {
    r.Fail(240, 5, code + ". Chybná hodnota Dne začátku odchylky: " + Str(d.DenZa));
  }
  // Applies when an earlier maternity period began on or before the start and has no end, ends in
  // a later year, or ends this year on or after the start. With an end of 20250820 a start of
  // 20250314 fails with sub-code 7; an end in a past year passes.
  if (k == 1 && e.maternity_from != 0 && e.maternity_from <= start) {
    if (e.maternity_to == 0 || YearOf(e.maternity_to) > ctx.c.year)
      r.Fail(240, 6, code + ". Začátek MD před ukončením RD");
    else if (YearOf(e.maternity_to) == ctx.c.year && start <= e.maternity_to)
      r.Fail(240, 7, code + ". Začátek MD před ukončením RD");
  }
  if (k == 21 && d.ZvlDN == 7) {
    // A carried-in start needs days already taken and some left, so 5 taken days pass while 0 and
    // 14 fail. Conversely, with 1-13 days taken a start on an ordinary day is refused until the
    // statutory change takes effect.
    if (d.DenZa == 32 && (e.paternity_taken == 0 || e.paternity_taken == 14))
      r.Fail(240, 8, code + ". Chybná hodnota Dne začátku odchylky");
    else if (d.DenZa != 32 && InRange(e.paternity_taken, 1, 13) &&
             !core::statutory::law_in_force(core::statutory::LawChange::kPaternityContinuedFromADay, ctx.c.year,
                                            ctx.c.month))
      r.Fail(240, 9, code + ". Chybná hodnota Dne začátku odchylky");
  }
}

void T4EndDay(TMonthCheckContext& ctx, TRuleCall& r, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const Period p{ctx.c};
  const int k = d.OdKod;
  const std::string code = CodePrefix(k);
  const int days = ctx.c.days_in_month;
  if (d.DenKo == 32 && !rules::Rule241End32Allowed(k))
    r.Fail(241, 1, code + ". Den ukončení odchylky = 32 pouze pro kódy 1-6, 16-19, 21, 1001-1006");
  if (!rules::Rule241EndDayValid(d.DenKo, days)) r.Fail(241, 2, code + ". Chybné datum ukončení odchylky");
  if (p.InMonth(e.entry)) {
    const int entry_day = DayOf(e.entry);
    // An absence begun before the entry day, or carried in, has to end before it: with an entry on
    // the 10th, an end on the 9th passes and an end on the 10th fails. When the entry lies in
    // another month this is not tested.
    if (InRange(k, 1, 6) && (d.DenZa < entry_day || d.DenZa == 32) && d.DenKo >= entry_day)
      r.Fail(241, 3, code + ". Datum ukončení odchylky musí být menší než vstup do zaměstnání");
    if (InRange(k, 1001, 1006) && d.DenZa < entry_day)
      r.Fail(241, 4, code + ". Hodinová odchylka před dnem vstupu do zaměstnání");
  }
  if ((e.work_state == 1 || e.work_state == 21) && WholeDayRuleCode(k) && e.maternity_end_day >= d.DenKo)
    r.Fail(241, 5, code + ". Odchylka před před ukončením mateřské dovolené");
  if (k == 21 && d.ZvlDN == 7) {
    const std::string text = code + ". Otcovská dovolená může být maximálně ";
    if (d.DenZa == 32) {
      // For a carried-in leave the end day equals the days used this month: 5 taken before and an
      // end on the 9th make 14 and pass, an end on the 10th fails.
      if (e.paternity_taken + d.DenKo > 14) r.Fail(241, 6, text + Str(14) + " kalendářních dnů");
    } else {
      const int limit =
          (e.paternity_taken != 0 &&
           core::statutory::law_in_force(core::statutory::LawChange::kPaternityFirstMonth, ctx.c.year, ctx.c.month))
              ? 7
              : 14;
      // Both ends count, and an end of 32 stands for the last day of the month: from the 20th to
      // 32 in a month of 31 days gives 12 days.
      const int taken = d.DenKo == 32 ? days - d.DenZa + 1 : d.DenKo - d.DenZa + 1;
      if (taken > limit) r.Fail(241, d.DenKo == 32 ? 7 : 8, text + Str(limit) + " kalendářních dnů");
    }
  }
  if ((k == 3 || k == 1003) && d.ZvlDN == 0) {
    const std::string text = code + ". Pro ZVL=0 může být maximálně 16 kalendářních dnů";
    if (d.DenZa == 32) {
      if (e.sick_days_before + d.DenKo > 16) r.Fail(241, 9, text);
    } else if (d.DenKo == 32) {
      // The difference leaves out the first day, so a difference of 15 is already 16 days. From
      // the 10th to the 25th passes, to the 26th fails. An end of 32 is measured to the month's
      // last day.
      if (days - d.DenZa >= 16) r.Fail(241, 10, text);
    } else if (d.DenKo - d.DenZa >= 16) {
      r.Fail(241, 11, text);
    }
  }
}

// Finds deviations that straddle the limit of the account period. An account ending by the last
// day of the month is tested at its end alone; its start is looked at just when it does not end by
// then. A start on the 1st cannot be straddled and is left out.
void T7Account(TMonthCheckContext& ctx, TRuleCall& r, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const Period p{ctx.c};
  const int k = d.OdKod;
  if (e.account_from == 0 || !(InRange(k, 7, 21) || k == 35 || InRange(k, 37, 39) || k == 1015)) return;
  const bool starting = p.InMonth(e.account_from) && DayOf(e.account_from) > 1;
  const bool ending = e.account_to != 0 && e.account_to <= p.Last();
  if (ending) {
    // An account that ended before this month gives 0, and no start day is below 0, so it yields
    // no finding. With an end on the 10th, a deviation from the 8th to the 12th fails and one from
    // the 8th to the 10th passes.
    const int last = p.InMonth(e.account_to) ? DayOf(e.account_to) : 0;
    if (d.DenZa < last && last < d.DenKo)
      r.Fail(244, 2, CodePrefix(k) + ". Odchylka začíná v Kontu PD a končí po Kontu PD");
  } else if (starting) {
    const int first = DayOf(e.account_from);
    // With an account starting on the 15th, a deviation from the 12th to the 14th passes and one
    // to the 15th fails. An end of 32 also counts as reaching into the account.
    if (d.DenZa < first && d.DenKo >= first)
      r.Fail(244, 1, CodePrefix(k) + ". Odchylka začíná před Kontem PD a končí v Kontu PD");
  }
}

void T18SpecialValue(TMonthCheckContext& ctx, TRuleCall& r, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const int k = d.OdKod;
  const int z = d.ZvlDN;
  const std::string code = CodePrefix(k);
  // The first branch that names the code decides the allowed ZvlDN values; a code named by no
  // branch passes with any value.
  if (k == 1 || k == 1001) {
    if (z != 0 && z != 999) r.Fail(260, 1, code + ". Přípustné hodnoty ZVL 0 nebo 999");
  } else if (k == 2 || k == 4 || k == 5) {
    if (!OneOf(z, {0, 42, 997, 998, 999, 1042}))
      r.Fail(260, 3, code + ". Přípustné hodnoty ZVL 0, 42, 1042, 997, 998, 999");
    else if (z == 42 && HealthLeaveExhausted(e))
      r.Fail(260, 4, code + ". Chybná hodnota ZVL, není nárok na zdravotní volno");
  } else if (k == 3 || k == 1003) {
    const bool dpp_or_small = e.activity_kind == 2 || e.activity_kind == 22 || e.insurance_kind == 3 ||
                              e.insurance_kind == 4;
    if (z == 0) {
      if (dpp_or_small || e.activity_kind == 1)
        r.Fail(260, 16, code + ". Pro DPČ, DPP nebo ZMR musí být zadané ZVL (90, 999 nebo 1 až 12)");
    } else if (InRange(z, 1, 12)) {
      if (dpp_or_small) {
        // The previous month comes from the company's period, so the turn of the year works: in
        // January the values 1 and 12 pass.
        if (z != ctx.c.month && z != ctx.c.previous_month)
          r.Fail(260, 17,
                 code + ". Přípustné hodnoty ZVL pro DPP nebo ZMR jsou měsíc aktuálního období nebo předcházejícího "
                        "aktuálnímu");
      } else if (e.activity_kind == 1 &&
                 core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceFirstMonth, ctx.c.year,
                                               ctx.c.month)) {
        // In January 2025 an agreement to perform work (DPČ) names the
        // month of the sickness: the previous or the current one.
        if (z != 12 && z != 1)
          r.Fail(260, 18,
                 code + ". Přípustné hodnoty ZVL pro DPČ jsou v 01/2025 pouze 12 (předchozí měsíc) nebo 1 (aktuální měsíc)");
      } else {
        r.Fail(260, 19,
               code + ". Hodnoty 1 .. 12 v ZVL jsou přípustné pouze pro DPP a ZMR. Speciálně DPČ pouze v 01/2025 hodnoty: "
                      "12, 1");
      }
    } else if (z != 90 && z != 999) {
      r.Fail(260, 20, code + ". Přípustné hodnoty ZVL 0, 1 až 12, 90, 999");
    }
  } else if (OneOf(k, {6, 1002, 1004, 1005, 1006})) {
    if (!OneOf(z, {0, 996, 997, 998, 999})) r.Fail(260, 2, code + ". Přípustné hodnoty ZVL 0, 997, 998, 999");
  } else if (OneOf(k, {7, 8, 11, 1007, 1008})) {
    if (z != 0 && z != 1) r.Fail(260, 9, code + ". Chybná hodnota ZVL - přípustné 0 nebo 1");
  } else if (k == 10) {
    if (!OneOf(z, {0, 1, 7})) r.Fail(260, 15, code + ". Chybná hodnota ZVL - přípustné 0, 1, 7");
  } else if (k == 12 || k == 1012) {
    if (!InRange(z, 0, 100)) r.Fail(260, 10, code + ". Chybná hodnota ZVL - max. 100");
  } else if (k == 21) {
    if (z != 0 && z != 7)
      r.Fail(260, 13, code + ". Chybná hodnota ZVL - přípustné hodnoty 0 nebo 7");
    else if (z == 7 && e.paternity_taken > 13)
      r.Fail(260, 14, code + ". Chybná hodnota ZVL - přípustná hodnota 0");
  } else if (OneOf(k, {1024, 1025, 1026, 1028, 1029})) {
    // Equality passes: P305 = 30 and P099 = 21 allow a Dnu of up to 9.
    if (d.Dnu > ctx.c.P305 - ctx.c.P099)
      r.Fail(260, 11, code + ". Počet Dnů odchylky je větší než počet nepracovních dnů");
  } else if (k == 1040) {
    if (!rules::Rule260Code1040Valid(z)) r.Fail(260, 12, code + ". Chybná hodnota ZVL - přípustné hodnoty 1 nebo 2");
  } else if (k == 1043) {
    if (d.Dnu > ctx.c.days_in_month) r.Fail(260, 7, code + ". Počet dnů dovolené je větší než počet dnů v měsíci");
    if (d.Dnu == 0) r.Fail(260, 8, code + ". Chybí počet dělených směn");
  }
}

// Each block opens its own TRuleCall, whose destructor closes the rule at the end of the block.
// One deviation can therefore leave several findings, in the order of the blocks. Merging two
// blocks would let the later failure replace the earlier one.
void PerRecordRules(TMonthCheckContext& ctx, const TMonthDeviation& d) {
  const auto& e = ctx.e;
  const Period p{ctx.c};
  const int k = d.OdKod;
  const std::string code = CodePrefix(k);
  // For categories 3 and 4, code 9 is exempt from the date rules T3 to T11. The code, hours,
  // schedule and special-value rules still run for it.
  const bool holiday_skipped = k == 9 && (e.category == 3 || e.category == 4);
  const int days = ctx.c.days_in_month;

  {  // T1
    TRuleCall r(ctx, kDeviations);
    if (InRange(e.work_state, 2, 7)) r.Fail(200, 0, code + ". Zaměstnanec není v pracovním stavu - nelze zadávat odchylky");
  }
  {
    TRuleCall r(ctx, kDeviations);
    T2AllowedCodes(ctx, r, d);
  }
  if (!holiday_skipped && WholeDayRuleCode(k)) {
    TRuleCall r(ctx, kDeviations);
    T3StartDay(ctx, r, d);
  }
  if (!holiday_skipped && (WholeDayRuleCode(k) || InRange(k, 1001, 1006) || k == 1015)) {
    TRuleCall r(ctx, kDeviations);
    T4EndDay(ctx, r, d);
  }
  if (!holiday_skipped && WholeDayRuleCode(k)) {  // T5
    TRuleCall r(ctx, kDeviations);
    // A missing end of 0 is no reversed range. The markers 32 and 33 are larger than real end days
    // and would fail here, although they stand for an early start.
    if (d.DenKo != 0 && d.DenZa != 32 && d.DenZa != 33 && d.DenKo < d.DenZa)
      r.Fail(242, 0, code + ". Datum začátku odchylky nesmí být větší než datum ukončení");
  }
  if (!holiday_skipped && (InRange(k, 7, 13) || k == 35 || k == 37 || k == 38 || k == 42 || k == 45)) {  // T6
    TRuleCall r(ctx, kDeviations);
    // Whole dates are compared, not day numbers, so an entry in a later month also fails: 20250331
    // lies before an entry of 20250401. An empty entry date is passed over.
    if (d.DenZa == 32 || (e.entry != 0 && p.Day(d.DenZa) < e.entry))
      r.Fail(243, 0, code + ". Chybný kód časové odchylky - před dnem vstupu");
  }
  if (!holiday_skipped) {
    TRuleCall r(ctx, kDeviations);
    T7Account(ctx, r, d);
  }
  const bool start_day_code = WholeDayRuleCode(k) || InRange(k, 1001, 1007) || InRange(k, 1009, 1018) ||
                              InRange(k, 1022, 1038) || InRange(k, 1040, 1045) || k == 1052;
  if (!holiday_skipped && start_day_code && p.InMonth(e.start)) {  // T8
    TRuleCall r(ctx, kDeviations);
    // A start day of 0 fails here for these five codes; for the others it counts as not entered.
    // With a start of employment on the 10th, code 4 with day 0 fails and code 1003 with day 0
    // passes.
    const bool even_zero = OneOf(k, {1, 2, 4, 5, 6});
    if (d.DenZa < DayOf(e.start) && (even_zero || d.DenZa != 0))
      r.Fail(245, 1, code + ". Odchylka začíná před dnem nástupu");
  }
  const bool ends_in_month = p.InMonth(e.end);
  if (!holiday_skipped && ends_in_month && (InRange(k, 7, 21) || k == 35 || InRange(k, 37, 39) || k == 42 || k == 45)) {
    TRuleCall r(ctx, kDeviations);  // T9
    // The limit below 32 keeps the markers out, as they would otherwise count as later than any
    // end day.
    if (d.DenZa < 32 && d.DenZa >= DayOf(e.end)) r.Fail(247, 0, code + ". Odchylka začíná po ukončení pracovního poměru");
  }
  if (!holiday_skipped && ends_in_month) {  // T10
    TRuleCall r(ctx, kDeviations);
    const std::string text = code + ". Odchylka končí po ukončení pracovního poměru";
    if (WholeDayRuleCode(k) && (d.DenKo == 32 || d.DenKo >= DayOf(e.end))) r.Fail(248, 1, text);
    if ((InRange(k, 1001, 1006) || k == 1015) && d.DenKo >= DayOf(e.end)) r.Fail(248, 2, text);
  }
  if (!holiday_skipped && (e.work_state == 1 || e.work_state == 21) && WholeDayRuleCode(k)) {  // T11
    TRuleCall r(ctx, kDeviations);
    // A start of 32 reaches back to the beginning of the month and fails whatever the maternity
    // end day is. A start of 33 is larger than any day and passes.
    if (d.DenZa == 32 || d.DenZa <= e.maternity_end_day)
      r.Fail(249, 0, code + ". Odchylka před ukončením mateřské dovolené");
  }
  {  // T12
    TRuleCall r(ctx, kDeviations);
    const bool hourly = InRange(k, 1001, 1007) || InRange(k, 1009, 1018) || InRange(k, 1022, 1031) || k == 1035 ||
                        InRange(k, 1037, 1040) || k == 1042 || k == 1045 || k == 1052;
    if (hourly && d.Hod <= 0) r.Fail(250, 1, code + ". Počet hodin musí být větší než 0");
    // Reaching the maximum is allowed: with a maximum of 300 and 280 hours so far, 20 more pass
    // and 21 fail. Category 9 is not tested.
    if (k == 1036 && e.category <= 8 && (e.activity_kind == 2 || e.activity_kind == 22) &&
        ctx.c.max_agreement_hours < d.Hod + e.agreement_hours_year)
      r.Fail(250, 2,
             code + ". Počet hodin na dohodu o provedení práce přesáhl " +
                 core::FormatRealFixed(6, 2, false, ctx.c.max_agreement_hours));
  }
  const bool hourly_absence = InRange(k, 1001, 1006) || k == 1015;
  if (hourly_absence) {  // T13, T14
    {
      TRuleCall r(ctx, kDeviations);
      if (d.Den == 0) r.Fail(251, 0, code + ". Chybí datum hodinové odchylky");
    }
    TRuleCall r(ctx, kDeviations);
    if (e.work_state == 1 && d.Den <= e.maternity_end_day)
      r.Fail(252, 0, code + ". Odchylka před ukončením mateřské dovolené");
  }
  {  // T15
    TRuleCall r(ctx, kDeviations);
    const double planned = HoursOf(ctx.s, d.Den);
    // Days without scheduled hours are not judged. For 8 planned hours, 9 fail as too many, 8 fail
    // because a full day belongs in a whole-day deviation, and 7.5 pass.
    if (InRange(k, 1001, 1006) && planned > 0) {
      if (planned < d.Hod) r.Fail(253, 2, code + ". Hodiny odchylky jsou větší než v rozvrhu-kalendáři");
      if (planned == d.Hod)
        r.Fail(253, 3, code + ". Hodiny odchylky jsou rovny dennímu úvazku, celodenní odchylka (máte hodinovou)");
    }
    // Measured against a fifth of the weekly hours instead of the schedule: 40 weekly hours allow
    // 8.
    if (k == 1015 && d.Hod > e.weekly_hours / 5)
      r.Fail(253, 1, code + ". Hodiny odchylky jsou větší než denní úvazek");
  }
  if (InRange(k, 7, 15)) {  // T16, T17
    {
      TRuleCall r(ctx, kDeviations);
      // The range test has to come along with the hours: HoursOf gives 0 for 32 and 33, and
      // without it each marker would be reported as a day off.
      if (InRange(d.DenZa, 1, days) && HoursOf(ctx.s, d.DenZa) == 0)
        r.Warn(254, 0, code + ". Odchylka začíná v nepracovní den");
    }
    TRuleCall r(ctx, kDeviations);
    if (InRange(d.DenKo, 1, days) && HoursOf(ctx.s, d.DenKo) == 0)
      r.Warn(255, 0, code + ". Odchylka končí v nepracovní den");
  }
  {
    TRuleCall r(ctx, kDeviations);
    T18SpecialValue(ctx, r, d);
  }
  {  // T19
    TRuleCall r(ctx, kDeviations);
    if (rules::Rule271StartsNextMonth(e.work_state) && k != 0)
      r.Fail(271, 3, code + ". Nástup příští měsíc - lze zadat pouze vratka daně");
  }
}

// Runs once per employee, not per deviation, and applies to activity kinds 1, 2 and 22. Work
// states 20-27 are exempt when the holiday pay flag is 0. The first public holiday with scheduled
// hours gives the warning and ends the search, so further holidays of the month are not listed.
void HolidayPayWarning(TMonthCheckContext& ctx) {
  const auto& e = ctx.e;
  const auto& list = e.deviations;
  // Looks at the last entry alone, so the result depends on the order in which the caller sorted
  // the deviations.
  if (!list.empty() && list.back().OdKod == 1027) return;
  const char* kind = nullptr;
  if (e.activity_kind == 1) kind = "DPČ";
  if (e.activity_kind == 2 || e.activity_kind == 22) kind = "DPP";
  if (kind == nullptr) return;
  if (InRange(e.work_state, 20, 27) && e.holiday_pay_flag == 0) return;
  for (int day = 1; day <= ctx.c.days_in_month; ++day) {
    if (ctx.s.kind[static_cast<std::size_t>(day)] == 3 && HoursOf(ctx.s, day) != 0) {
      TRuleCall r(ctx, kDeviations);
      r.Warn(253, 99,
             std::string(": ") + kind + " vyplacena náhrada nebo mzda za svátek (v rozvrhu zadán svátek " + Str(day) +
                 "." + Str(ctx.c.month) + ".)");
      return;
    }
  }
}

// Wider than WholeDayRuleCode: it takes any code below 1000, for example 22, which the start and
// end rules leave out. The continuity rules build on this wider set.
bool MonthDeviationChecksWhole(const TMonthDeviation& d) { return d.OdKod < 1000; }
bool WholeNotPaid(const TMonthDeviation& d) { return MonthDeviationChecksWhole(d) && d.OdKod != 35 && d.OdKod != 39; }
// The hour codes that take part in the continuity rules. 1021 joins them just with ZvlDN 7, the
// value that also subjects 21 to the paternity limits.
bool HourlyLinked(const TMonthDeviation& d) {
  return InRange(d.OdKod, 1000, 1006) || d.OdKod == 1015 || (d.OdKod == 1021 && d.ZvlDN == 7);
}

// Opens a rule call of its own, so several continuity findings can stand for the same pair. The
// shown code may be that of either deviation, as the caller chooses.
void ContinuityFinding(TMonthCheckContext& ctx, int code, int sub, int shown_code, const char* text) {
  TRuleCall r(ctx, kContinuity);
  r.Fail(code, sub, CodePrefix(shown_code) + text);
}

// C0: a whole-day deviation continuing the preceding one needs an earlier
// deviation it can continue.
void C0(TMonthCheckContext& ctx, std::size_t i) {
  const auto& list = ctx.e.deviations;
  const TMonthDeviation& d = list[i];
  if (!MonthDeviationChecksWhole(d) || d.DenZa != 33) return;
  const int k = d.OdKod;
  bool matched = false;
  // Other codes never match, so a start of 33 is a finding for them wherever they stand. The first
  // deviation of the list has nothing before it and is reported too.
  const bool may_continue = InRange(k, 1, 6) || (k == 21 && d.ZvlDN == 7);
  if (may_continue) {
    // Any earlier deviation is enough here; whether the direct neighbour fits is left to
    // ComparePair. Code 4 matches after 1002, since these sickness codes may follow one another,
    // but code 3 needs an earlier 3 or 1003.
    for (std::size_t j = 0; j < i && !matched; ++j) {
      const int o = list[j].OdKod;
      if (k == 1 || k == 3 || k == 21)
        matched = o == k || o == k + 1000;
      else
        matched = OneOf(o, {2, 4, 5, 6, 1002, 1004, 1005, 1006});
    }
  }
  if (!matched) ContinuityFinding(ctx, 2990, 0, k, ". První celodenní odchylka nesmí mít datum začátku 33");
}

// The three tests are independent and can each leave a finding. A start of 33 is larger than any
// end day and so passes the first; the last test catches it when the preceding deviation already
// fills the month's last day.
void StartAfterPrevious(TMonthCheckContext& ctx, const TMonthDeviation& cur, const TMonthDeviation& next) {
  if (cur.DenKo >= next.DenZa)
    ContinuityFinding(ctx, 2991, 0, next.OdKod, ". Datum začátku musí být větší než datum konce předcházející");
  if (next.DenZa == 32)
    ContinuityFinding(ctx, 2992, 0, next.OdKod, ". Datum začátku=32 může být pouze u první celodenní odchylky");
  if (next.DenZa == 33 && cur.DenKo == ctx.c.days_in_month)
    ContinuityFinding(ctx, 2993, 0, next.OdKod, ". Po odchylce posledního dne v měsíci nelze zadat celodenní odchylku");
}

void SameEnd(TMonthCheckContext& ctx, const TMonthDeviation& cur, const TMonthDeviation& next) {
  if (next.DenKo == cur.DenKo)
    ContinuityFinding(ctx, 2982, 0, next.OdKod, ". Datum konce musí být větší než datum konce předcházející");
}

// Compares two neighbours of the sorted list. The blocks depend on which side is a whole-day and
// which an hour deviation, and more than one can apply. Codes 35 and 39 are not compared as
// whole-day successors, but they may stand as the predecessor of one.
void ComparePair(TMonthCheckContext& ctx, const TMonthDeviation& cur, const TMonthDeviation& next) {
  constexpr const char* kSick33 = ". U navazující pracovní neschopnosti musí být DenZac = 33";
  const int c = cur.OdKod;
  const int n = next.OdKod;
  if (MonthDeviationChecksWhole(cur) && WholeNotPaid(next)) {
    StartAfterPrevious(ctx, cur, next);
    if (next.DenZa == 33) {
      if (c == 1 || c == 3) {
        if (n != c) ContinuityFinding(ctx, 2981, 2, c, ". U navazující odchylky musí být stejný kód");
      } else if (OneOf(c, {2, 4, 5, 6})) {
        if (!OneOf(n, {2, 4, 5, 6})) ContinuityFinding(ctx, 2981, 1, c, ". Chybný kód u navazující odchylky");
      } else {
        ContinuityFinding(ctx, 2981, 3, n, ". Předcházející odchylka není nemoc ani mateřská");
      }
    }
    SameEnd(ctx, cur, next);
    // Sickness that goes on the next day has to be linked by the marker: after an end on the 14th,
    // a start on the 15th is reported, while 33 is accepted. A later start with a gap is a new
    // sickness and passes.
    if (OneOf(c, {2, 4, 5}) && OneOf(n, {2, 4, 5}) && next.DenZa == cur.DenKo + 1)
      ContinuityFinding(ctx, 2983, 1, c, kSick33);
  }
  if (WholeNotPaid(cur) && HourlyLinked(next)) SameEnd(ctx, cur, next);
  if (OneOf(c, {2, 4, 5}) && OneOf(n, {1002, 1004, 1005})) {
    if (next.DenZa == cur.DenKo + 1) ContinuityFinding(ctx, 2983, 2, c, kSick33);
  } else if (c == 21 && n == 1021) {
    TRuleCall r(ctx, kContinuity);
    if (cur.ZvlDN != 7)
      r.Fail(2983, 3, ": 21 s navazující 1021 - nemáte u 21 DVL s hodnotou 7");
    else if (next.ZvlDN != 7)
      r.Fail(2983, 4, ": 21 s navazující 1021 - nemáte u 1021 DVL s hodnotou 7");
    else if (next.DenZa == cur.DenKo + 1)
      r.Fail(2983, 2, CodePrefix(c) + kSick33);
  }
  if (WholeNotPaid(next) && HourlyLinked(cur)) {
    SameEnd(ctx, cur, next);
    // Without an end day there is nothing to order the next start against, so the start and link
    // tests are left out.
    if (cur.DenKo != 0) {
      StartAfterPrevious(ctx, cur, next);
      // The hour code less 1000 must equal the day code that continues it: 1004 may be followed by
      // 4, while 5 is reported.
      if (next.DenZa == 33 && c != n + 1000)
        ContinuityFinding(ctx, 2981, 4, c, ". U navazující odchylky musí být stejný kód");
      if (OneOf(c, {1002, 1004, 1005}) && OneOf(n, {2, 4, 5}) && next.DenZa == cur.DenKo + 1)
        ContinuityFinding(ctx, 2983, 2, c, kSick33);
    }
  }
  // Two hour deviations without an end both carry 0 and would look as if they shared an end day;
  // the last condition keeps them out.
  if (InRange(c, 1000, 1006) && InRange(n, 1000, 1006) && cur.DenKo != 0) SameEnd(ctx, cur, next);
}

void Continuity(TMonthCheckContext& ctx) {
  const auto& list = ctx.e.deviations;
  if (list.empty()) return;
  if (list.size() == 1) {
    C0(ctx, 0);
    return;
  }
  // Leading entries of code 9 are passed over for these categories, matching the exemption in
  // PerRecordRules. The skip stops at the first other code, so it relies on the caller's sorting.
  // A list of one entry is handled above and goes through C0 in any case.
  const bool cat34 = ctx.e.category == 3 || ctx.e.category == 4;
  std::size_t i = 0;
  while (i < list.size() && list[i].OdKod == 9 && cat34) ++i;
  for (; i < list.size(); ++i) {
    C0(ctx, i);
    if (i + 1 < list.size()) ComparePair(ctx, list[i], list[i + 1]);
  }
}

// Reports a start of 33 on the first deviation, where no predecessor exists to take an end day
// from. Callers must test for index 0 before they read the preceding entry.
void InternalFinding(TMonthCheckContext& ctx, const char* items, int sub, int code) {
  TRuleCall r(ctx, items);
  r.Fail(2990, sub, CodePrefix(code) + ". DenZac=33 je první odchylka", 1, kCaptionInternal);
}

// Limits the range to days 1-31 and answers false for an empty one, so callers may pass computed
// limits that run past the month.
bool AnyWorkingDay(const TMonthSchedule& s, int from, int to) {
  for (int day = std::max(from, 1); day <= std::min(to, 31); ++day)
    if (HoursOf(s, day) > 0) return true;
  return false;
}

// Fills the summary for the later absence and agreement rules. The flags are set here but never
// cleared, and the agreement hours are added up, so the summary must start out empty for each
// employee.
void Recalculation(TMonthCheckContext& ctx) {
  const auto& e = ctx.e;
  const auto& c = ctx.c;
  auto& sum = ctx.summary;
  const auto& list = e.deviations;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TMonthDeviation& d = list[i];
    const int k = d.OdKod;
    const int base = k % 1000;
    if ((InRange(k, 2, 6) || InRange(k, 1002, 1006)) && d.DenZa == 32) {
      sum.SickCarriedIn = 1;
      sum.SickCarriedInCode = static_cast<std::uint8_t>(base);
      // Asks whether a working day falls into what remains of the first 14 days of sickness: with
      // 9 days before this month, days 1-5 are looked at. Code 3 is noted as carried in but does
      // not ask for average earnings here.
      if (OneOf(base, {2, 4, 5, 6}) && e.sick_days_before < 14 && AnyWorkingDay(ctx.s, 1, 14 - e.sick_days_before))
        sum.NeedsAverageEarnings = 1;
    } else if (OneOf(k, {2, 4, 5, 6})) {
      int first = d.DenZa;
      if (d.DenZa == 33) {
        if (i == 0) {
          InternalFinding(ctx, kRecalculation, 1, k);
          continue;
        }
        // A linked sickness begins the day after its predecessor ends: an end on the 10th gives
        // the 11th.
        first = list[i - 1].DenKo + 1;
      }
      // The window covers 14 days counting the first one: a start on the 10th reaches the 23rd, or
      // less when the sickness or the month ends sooner.
      const int last = std::min(d.DenKo < 32 ? d.DenKo : c.days_in_month, first + 13);
      // A sickness from the 1st with days before it, or marked as continuing, is no new case and
      // does not raise the flag on this path.
      const bool carried = first == 1 && (e.sick_continues == 1 || e.sick_days_before != 0);
      if (!carried && AnyWorkingDay(ctx.s, first, last)) sum.NeedsAverageEarnings = 1;
    }
    // The remainder covers the day code and its hour counterpart together. The limit of 2000 is
    // needed because 9024, for example, also leaves 24 and would be taken for one of them.
    if (k < 2000 && OneOf(base, {7, 8, 11}) && d.ZvlDN == 0) sum.NeedsAverageEarnings = 1;
    if (k < 2000 && OneOf(base, {9, 10, 12, 13, 24, 25, 26, 27, 28, 29, 38, 40, 45, 52})) sum.NeedsAverageEarnings = 1;
    if (k == 22 || k == 1022)
      if (c.P018 != 7 && c.P223 != 0) sum.NeedsAverageEarnings = 1;
    if (k == 23 || k == 1023)
      if (c.P018 != 7 && c.P222 != 0) sum.NeedsAverageEarnings = 1;
    if (((k == 33 || k == 1033) && c.P226 != 0) || ((k == 34 || k == 1034) && c.P227 != 0) ||
        ((k == 35 || k == 1035) && c.P221 != 0) || ((k == 42 || k == 1042) && c.P902 == 1) ||
        ((k == 43 || k == 1043) && c.P229 != 0))
      sum.NeedsAverageEarnings = 1;
    if (k == 36 || k == 1036) sum.AgreementHours += d.Hod;
  }
  // These conditions come from the employee and the schedule, so they can raise the flag even when
  // he has no deviations.
  if (e.work_state < 8) {
    if (e.flag24 == 1 && (e.category == 1 || e.category == 2) && ctx.s.HasPublicHoliday()) sum.NeedsAverageEarnings = 1;
    const Period p{c};
    if (p.InMonth(e.date636) && OneOf(e.code48, {3, 5, 10, 17, 32})) sum.NeedsAverageEarnings = 1;
  }
}

// Looks for days between the start of employment and a later entry that no absence explains. Such
// days are marked 2, then cleared to 0 where the employment has ended, no work is scheduled or a
// deviation covers them. The clearing must follow the marking, and whatever remains at 2 is
// reported.
void AbsencesBeforeEntry(TMonthCheckContext& ctx) {
  const auto& e = ctx.e;
  const Period p{ctx.c};
  if (e.work_state >= 8 || (e.category != 1 && e.category != 2)) return;
  if (e.entry == 0 || e.entry < p.First()) return;
  // Dropping the day leaves year and month, 20250310 becoming 202503. When start and entry fall in
  // the same month the rule does not apply.
  const auto period_of = [](std::int32_t ymd) { return ymd / 100; };
  if (period_of(e.entry) == period_of(e.start)) return;
  auto& marks = ctx.summary.DayMarks;
  const int days = ctx.c.days_in_month;
  // Limits both ends to the month, so callers may pass computed days: an entry on the 1st asks for
  // days 1 to 0 and marks nothing. Day 1 is stored at index 0.
  const auto mark = [&](int from, int to, std::uint8_t value) {
    for (int day = std::max(from, 1); day <= std::min(to, days); ++day) marks[static_cast<std::size_t>(day - 1)] = value;
  };
  if (p.InMonth(e.entry)) {
    // The entry day itself needs no absence: a start on 20250220 and an entry on 20250310 mark
    // days 1-9 of March.
    mark(1, DayOf(e.entry) - 1, 2);
    if (p.InMonth(e.start)) mark(1, DayOf(e.start) - 1, 0);
  } else {
    // With the entry still in a later month, the whole month needs absences if the employment
    // began earlier, otherwise the part from the start day on.
    if (e.start < p.First()) mark(1, days, 2);
    else if (p.InMonth(e.start)) mark(DayOf(e.start), days, 2);
  }
  if (p.InMonth(e.end)) mark(DayOf(e.end), days, 0);
  for (int day = 1; day <= days; ++day)
    if (ctx.s.kind[static_cast<std::size_t>(day)] == 3 || HoursOf(ctx.s, day) == 0) mark(day, day, 0);
  const auto& list = e.deviations;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TMonthDeviation& d = list[i];
    // Hour deviations do not explain a whole day, so they clear nothing.
    if (d.OdKod > 39) continue;
    int first = d.DenZa;
    if (d.DenZa == 32) {
      first = 1;
    } else if (d.DenZa == 33) {
      if (i == 0) {
        InternalFinding(ctx, kMonthDays, 2, d.OdKod);
        continue;
      }
      first = list[i - 1].DenKo + 1;
    }
    mark(first, d.DenKo < 32 ? d.DenKo : days, 0);
  }
  // The search stops at the month's length, and a single day left at 2 is enough. One finding is
  // given however many days are open; the marks themselves stay in the summary.
  if (std::find(marks.begin(), marks.begin() + days, std::uint8_t{2}) != marks.begin() + days) {
    ctx.summary.MissingAbsenceBeforeEntry = 1;
    TRuleCall r(ctx, kMonthDays);
    r.Fail(3996, 0, ": Chybí odchylky nepřítomnosti před vstupem do zaměstnání");
  }
}

}  // namespace

// Findings appear in the order of these calls. An empty list still needs the calls after the loop:
// the holiday warning, the average-earnings flag and the search for missing absences can all apply
// to an employee without deviations.
void CheckDeviations(TMonthCheckContext& ctx) {
  for (const TMonthDeviation& d : ctx.e.deviations) PerRecordRules(ctx, d);
  HolidayPayWarning(ctx);
  Continuity(ctx);
  Recalculation(ctx);
  AbsencesBeforeEntry(ctx);
}

}  // namespace pel::payrolldata::monthchecks
