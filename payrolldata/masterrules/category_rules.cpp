/*
 * Checks that the codes of one employment fit together: which categories, specifications, hours
 * and pay items go with which activity kind and work state. Each check first lets through the
 * cases it does not cover, then returns true or passes a numbered finding to Fail for the caller's
 * record. Two of the checks give a notice and return a flag chosen by the caller, so a notice need
 * not stop the work. The last three helpers correct values in place instead of filling a record.
 * Nothing is kept between calls; the processing period and company settings are read anew where a
 * rule needs them.
 */
#include "payrolldata/masterrules/category_rules.h"

#include "core/statutory/statutory_values.h"

#include <initializer_list>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"

namespace pel::payrolldata {

namespace {
bool one_of_category_rules(int value, std::initializer_list<int> values) {
  for (int v : values)
    if (v == value) return true;
  return false;
}
// The negation of the law switch for activity kind 22, so the date itself is kept in the statutory
// tables and not here.
bool before_april_2026(const ProcessingPeriod& p) {
  return !core::statutory::law_in_force(core::statutory::LawChange::kActivityKind22, p.year, p.month);
}
}  // namespace

// The tests run in order and the first hit is the one reported. Activity kind 1 in category 9 and
// state 0 gives sub-code 4 once the agreements law is in force, and sub-code 3 before that.
bool CheckProcessingCategory(std::uint8_t kz, std::uint8_t ps, std::uint8_t dc,
                             const std::string& items, TRecHlasErr& rec) {
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // Work states 8, 9 and those above 10 are exempt. Category 0 is refused along with 3 and above,
  // which leaves 1 and 2.
  if ((dc == 1 || dc == 2) &&
      core::statutory::law_in_force(core::statutory::LawChange::kCategoryOfAgreements, p.year, p.month) &&
      (ps < 8 || ps == 10) && (kz == 0 || kz > 2))
    return Fail(rec, 3170, 4, kCaptionError, items,
                "Pro Druh činnosti 1 nebo 2 může být Kategorie zpracování pouze 1 nebo 2");
  if (dc == 6 && one_of_category_rules(kz, {1, 2, 9}))
    return Fail(rec, 3170, 1, kCaptionError, items,
                "Učně lze zadat pouze v kategorii zpracování 3 nebo 4");
  if (dc == 8 && one_of_category_rules(kz, {1, 2, 3, 9}))
    return Fail(rec, 3170, 2, kCaptionError, items,
                "Smluvní zaměstnanec-lze zadat pouze v kategorii zpracování 4");
  // Kinds 6 and 8 in category 9 do not get this far, as the two tests above have already reported
  // them.
  if (kz == 9 && dc != 2 && dc != 22)
    return Fail(rec, 3170, 3, kCaptionError, items,
                "Druh činnosti hromadných brigád musí být pouze 2 a 22");
  return true;
}

// Each case sets both the verdict and the text that goes with it, and the single Fail at the end
// uses them. A new kind needs both, or it would report an empty text.
bool CheckActivitySpecification(std::uint8_t sc, std::uint8_t dc, const std::string& items,
                                TRecHlasErr& rec) {
  bool allowed = true;
  const char* message = "";
  switch (dc) {
    case 0:
    case 1:
      allowed = one_of_category_rules(sc, {0, 3});
      message = "Pro Druh činnosti 0, 1 může být Specifikace činnosti pouze 0, 3";
      break;
    case 2:
    case 6:
      allowed = sc == 0;
      message = "Pro Druh činnosti 2, 6, 22 může být Specifikace činnosti pouze 0";
      break;
    case 3:
      allowed = one_of_category_rules(sc, {0, 1, 3, 4});
      message = "Pro Druh činnosti 3 může být Specifikace činnosti pouze 0, 1, 3, 4";
      break;
    case 4:
      allowed = one_of_category_rules(sc, {1, 3, 6});
      message = "Pro Druh činnosti 4 může být Specifikace činnosti pouze 1, 3, 6";
      break;
    case 5:
    case 8:
      allowed = one_of_category_rules(sc, {1, 3});
      message = "Pro Druh činnosti 5, 8 může být Specifikace činnosti pouze 1, 3";
      break;
    case 7:
      allowed = one_of_category_rules(sc, {1, 3});
      message = "Pro Druh činnosti 7 může být Specifikace činnosti pouze 1, 3";
      break;
    case 9:
      allowed = one_of_category_rules(sc, {4, 5});
      message = "Pro Druh činnosti 9 může být Specifikace činnosti pouze 4, 5";
      break;
    case 22:
      // The date is tested before the specification, so a start that is too early gets the date
      // message whatever sc holds. wage_list_editing lifts the date limit alone; the specification
      // must still be 0.
      if (before_april_2026(CurrentProcessingPeriod()) && !CurrentRuleSettings().wage_list_editing)
        return Fail(rec, 3233, 0, kCaptionError, items, "Druh činnosti 22 může být použit až za 04/2026");
      allowed = sc == 0;
      message = "Pro Druh činnosti 22 může být Specifikace činnosti pouze 0";
      break;
    // A kind without a case of its own keeps allowed at true and passes with any specification.
    default:
      break;
  }
  if (allowed) return true;
  return Fail(rec, 3233, 0, kCaptionError, items, message);
}

// Reports kind 22 while the law from before its introduction is in force. Work states 8, 9 and
// those above 10 are left out, as in CheckProcessingCategory.
bool CheckActivityKind22Start(std::uint8_t ps, std::uint8_t dc, const std::string& items,
                              TRecHlasErr& rec) {
  if (dc != 22 || !(ps < 8 || ps == 10)) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (!core::statutory::law_in_force(core::statutory::LawChange::kBeforeActivityKind22, p.year, p.month)) return true;
  // State 10 is let through one month early, in March for a kind that starts in April.
  // CheckBirthDateMinimumAge gives the same state one extra month.
  if (p.month == 3 && ps == 10) return true;
  return Fail(rec, 3174, 3, kCaptionError, items, "Druh činnosti 22 lze používat až od 04/2026");
}

bool CheckAgreementAllowedValues(std::uint8_t dc, std::uint8_t ps, const std::string& items,
                                 TRecHlasErr& rec) {
  if ((dc != 2 && dc != 22) || one_of_category_rules(ps, {0, 10, 20, 30, 31})) return true;
  return Fail(rec, 3190, 0, kCaptionError, items, "U dohod může být pouze 0, 10, 20, 30, 31");
}

bool CheckNoScheduleForCategory(std::uint8_t kz, std::int32_t schedule, const std::string& items,
                                TRecHlasErr& rec) {
  // A schedule of 0 stands for none, so it passes in every category.
  if (kz < 3 || schedule == 0) return true;
  return Fail(rec, 3132, 0, kCaptionError, items,
              "Kategorie zpracování 3, 4 nebo 9 nesmí mít rozvrh pracovní doby");
}

// Applies to one client alone, the one whose id in the settings equals the company's. sub serves
// as both verdict and sub-code: it stays 0 when the category fits the activity kind.
bool CheckAgreementSettlementCategory(int caption_choice, std::uint8_t dc, std::uint8_t category,
                                      const std::string& items, TRecHlasErr& rec) {
  const RuleCompanySettings& settings = CurrentRuleSettings();
  // The test for empty is needed because two ids that are both empty would compare equal and
  // switch the rule on.
  if (settings.settlement_client_id.empty() ||
      settings.settlement_client_id != settings.company_id)
    return true;
  int sub = 0;
  const char* message = "";
  switch (dc) {
    case 0:
      if (category != 1 && category != 2) sub = 1;
      message = "Pro Hlavní pracovní poměr máte určenu Kategorii zúčtování 1 nebo 2 (aktuálně máte: ";
      break;
    case 1:
      if (category != 3 && category != 4) sub = 2;
      message = "Pro Dohodu o pracovní činnosti máte určenu Kategorii zúčtování 3 nebo 4 (aktuálně máte: ";
      break;
    case 2:
    case 22:
      if (category != 5) sub = 3;
      message = "Pro Dohodu o provedení práce máte určenu Kategorii zúčtování 5 (aktuálně máte: ";
      break;
    case 7:
      if (category != 6) sub = 4;
      message = "Pro Dohodu o provedení práce máte určenu Kategorii zúčtování 6 (aktuálně máte: ";
      break;
    default:
      // An activity kind outside the list is a finding whatever its category.
      sub = 5;
      message = "Dle podkladů máte používat Druh činnosti pouze 1 nebo 2 nebo 3 nebo 7 (aktuálně máte: ";
      break;
  }
  if (sub == 0) return true;
  // The texts end in an open bracket that is closed below with the offending value. Kind 0 with
  // category 3 shows "3).", while for an unlisted kind such as 5 the category is not the problem,
  // so the kind is shown.
  const int shown = sub == 5 ? dc : category;
  // The choice changes the caption and nothing else; the finding is raised and returned in the
  // same way.
  const char* caption = (caption_choice == 1 || caption_choice == 2) ? kCaptionNotice : kCaptionError;
  return Fail(rec, 3172, sub, caption, items, message + std::to_string(shown) + ").");
}

bool CheckKzamGiven(std::uint8_t sc, std::uint8_t category, std::uint8_t dc, std::int32_t kzam,
                    const std::string& items, TRecHlasErr& rec) {
  if (!CurrentRuleSettings().kzam_required) return true;
  // Kind 0 needs the classification with any specification, kind 3 only with specification 0.
  // Category 7 is exempt, and a code of 0 means that none was given.
  if (!(dc == 0 || (dc == 3 && sc == 0)) || category == 7 || kzam != 0) return true;
  return Fail(rec, 3171, 0, kCaptionError, items, "Není zadána klasifikace KZAM");
}

// Tests the statutory time first and the actual time second. Each has its own item list, so that
// the finding points at the field that is wrong.
bool CheckWeeklyHours(std::uint8_t kz, std::uint8_t ps, std::uint8_t dc, double legal_hours,
                      double actual_hours, const std::string& legal_items,
                      const std::string& actual_items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  // Only the four statutory weekly times; compared exactly, as stored.
  if (legal_hours != 40.0 && legal_hours != 38.75 && legal_hours != 37.5 && legal_hours != 35.0)
    return Fail(rec, 3261, 1, kCaptionError, legal_items,
                "Povoleno pouze 40.00, 38.75, 37.5, 35.00 hod");
  // The statutory time is checked up to category 8, but the actual time just below category 3 and
  // work state 30.
  if (kz >= 3 || ps >= 30) return true;
  // Comes before the lower limit so that a blank field gets its own message: 0 is reported as not
  // filled in, while 0.05 reaches the 0.1 test below.
  if (actual_hours <= 0) return Fail(rec, 3261, 2, kCaptionError, actual_items, "Není vyplněno");
  // The limit itself is allowed: kind 1 passes with 20 hours and is reported with 20.5.
  if (dc == 1 && actual_hours > 20)
    return Fail(rec, 3261, 3, kCaptionError, actual_items,
                "DPČ nesmí mít Skutečný úvazek vyšší než 20 hodin");
  if (actual_hours < 0.1)
    return Fail(rec, 3261, 4, kCaptionError, actual_items,
                "Skutečný úvazek nelze zadat nižší než 0.1 hodin. Vy máte: " + Num(4, 2, actual_hours));
  return true;
}

bool CheckActualWeeklyHours(bool warning_passes, std::uint8_t kz, double actual_hours,
                            double legal_hours, const std::string& items, TRecHlasErr& rec) {
  // Equal times pass. With 40 actual and 37.5 statutory hours, categories below 3 get an error and
  // the others a notice.
  if (actual_hours <= legal_hours) return true;
  if (kz < 3)
    return Fail(rec, 3262, 1, kCaptionError, items,
                "5a-Skutečný týdenní úvazek nesmí být větší než 5b-zákonný úvazek");
  // The result of Fail is dropped on purpose, as the caller's flag decides whether the notice lets
  // the record pass.
  Fail(rec, 3262, 2, kCaptionNotice, items,
       "5a-Skutečný týdenní úvazek je vyšší než 5b-zákonný úvazek");
  return warning_passes;
}

bool CheckZeroBasicWage(bool warning_passes, std::uint8_t kz, std::uint8_t dc, double basic_wage,
                        const std::string& items, TRecHlasErr& rec) {
  // Narrow by design: category 1 together with activity kind 0. Other combinations may have a zero
  // basic wage without notice.
  if (kz != 1 || dc != 0 || basic_wage != 0) return true;
  Fail(rec, 3127, 0, kCaptionNotice, items,
       "Nulová Základní mzda (Kategorie zpracování = 1 a Druh činnosti = 0)");
  return warning_passes;
}

bool CheckStatutoryBodyBasicWage(std::uint8_t dc, double basic_wage, const std::string& items,
                                 TRecHlasErr& rec) {
  if (dc != 4 || basic_wage <= 0) return true;
  return Fail(rec, 3221, 0, kCaptionError, items,
              "Členové statutárního orgánu mají pouze odměny-vynulujte Základní mzdu");
}

bool CheckStatutoryBodyPersonalBonus(std::uint8_t dc, double personal_bonus,
                                     const std::string& items, TRecHlasErr& rec) {
  if (dc != 4 || personal_bonus <= 0) return true;
  return Fail(rec, 3222, 0, kCaptionError, items,
              "Členové statutárního orgánu mají pouze odměny-vynulujte Osobní ohodnocení");
}

// Looks at the change of activity kind, not at the kind alone. Going from 0 to 4 without the mark
// is reported; going from 3 to 4 is not, because the employment was in the group 3, 4, 7, 9
// already.
bool CheckStatutoryRepresentativeMark(const std::string& mark_62e, std::uint8_t previous_dc,
                                      std::uint8_t dc, const std::string& items, TRecHlasErr& rec) {
  const std::uint8_t kind = CurrentRuleSettings().wage_classification_kind;
  // The company's wage classification decides whether the mark matters at all; kinds other than 0
  // and 4 skip the rule.
  if (kind != 0 && kind != 4) return true;
  if (one_of_category_rules(previous_dc, {3, 4, 7, 9}) || !one_of_category_rules(dc, {3, 4, 7, 9}) || mark_62e == "S") return true;
  return Fail(rec, 3231, 0, kCaptionNotice, items,
              "Chybí označení \"S\" v údaji 62e - statutární zástupce (Nápočty)");
}

bool CheckAdvanceOnlyInState0(std::uint8_t kz, std::uint8_t ps, double& advance,
                              const std::string& items, TRecHlasErr& rec) {
  if (kz >= 3 || ps == 0 || advance <= 0) return true;
  // Written through the reference before the finding is raised, so the caller's value is 0
  // whatever it does with the result. An advance of 500 in state 1 becomes 0, and a second call
  // then passes.
  advance = 0;
  return Fail(rec, 3220, 0, kCaptionNotice, items,
              "Záloha je přípustná pouze pro pracovní stav 0. Zálohu vynulujeme!");
}

bool CheckZeroOrAtLeast1000(std::uint8_t kz, std::int16_t amount, const std::string& items,
                            TRecHlasErr& rec) {
  // Refuses 1 to 999 and lets 0, 1000 and above, and negative amounts through.
  if (kz > 8 || amount < 1 || amount > 999) return true;
  return Fail(rec, 3251, 0, kCaptionError, items, "Hodnota pouze 0 nebo minimálně 1000 Kč");
}

bool CheckForeignerAddress(std::uint8_t foreigner, std::uint8_t residency,
                           const std::string& municipality, const std::string& postal_code,
                           const std::string& items, TRecHlasErr& rec) {
  if (foreigner == 0 || residency == 0) return true;
  // Both the municipality and the postal code are needed; one of them alone is still reported, and
  // blanks count as empty.
  if (!core::TrimSpaces(municipality).empty() && !core::TrimSpaces(postal_code).empty()) return true;
  return Fail(rec, 3070, 0, kCaptionNotice, items,
              "Neúplná nebo nezadaná adresa cizince, nerezidenta - Pobyt v ČR (107-Obec, 108-PSČ atd.)");
}

bool CheckTimeAccountDates(TYPDATUM, TYPDATUM, const std::string&, TRecHlasErr&) { return true; }
bool CheckTimeAccountFrom(TYPDATUM, const std::string&, TRecHlasErr&) { return true; }
bool CheckTimeAccountTo(TYPDATUM, const std::string&, TRecHlasErr&) { return true; }
bool CheckTimeAccountCategory(std::uint8_t, double, const std::string&, TRecHlasErr&) { return true; }
bool CheckTimeAccountWorkState(std::uint8_t, double, const std::string&, TRecHlasErr&) { return true; }

// Categories above 8 are skipped, as they are in CheckWeeklyHours. changed is set but not cleared
// here, so a caller must start it at false and can then collect several corrections in the same
// flag.
void DefaultWeeklyHours(std::uint8_t kz, double& hours, bool& changed) {
  if (kz > 8 || hours != 0) return;
  hours = CurrentRuleSettings().full_weekly_hours;
  changed = true;
}

// A value that is already there wins. The result tells the caller that an assignment was made.
bool SetIfZero(std::int32_t value, std::int32_t& target) {
  if (target != 0) return false;
  target = value;
  return true;
}

// Does the clearing of CheckAdvanceOnlyInState0 without a record, telling the user directly. The
// limits differ: an advance of 0.5 is left alone here, while the check clears any amount above 0.
bool ResetAdvanceOutsideState0(std::uint8_t kz, std::uint8_t ps, double& advance) {
  if (kz > 2 || ps == 0 || advance < 1) return false;
  // Cleared before the message, which tells the user that it has already been done.
  advance = 0;
  core::InformOk(kCaptionNotice, "Záloha je přípustná pouze pro pracovní stav: 0\rVynulovali jsme");
  return true;
}

}  // namespace pel::payrolldata
