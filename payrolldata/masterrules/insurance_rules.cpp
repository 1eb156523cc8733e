/*
 * Checks whether the social and health insurance codes of a relation fit its activity kind,
 * pension, studies and leave. Most rules come down to who pays: payer_65b 0 stands for no health
 * insurance and 3 for the state, and each rule rejects a payer that the other fields rule out. The
 * three small helpers give the rules a common reading of insured kinds, non-residents and months.
 * Some findings are only notices that are reported while the rule still returns true, so a true
 * result does not mean that nothing was reported.
 */
#include "payrolldata/masterrules/insurance_rules.h"
#include "core/statutory/statutory_values.h"

#include "core/dates/S_DATETEXT.h"

namespace pel::payrolldata {

namespace {
// Kind 6 is the gap in the range; 22 is the only insured kind above 9.
bool insured_kind(std::uint8_t dc) { return dc <= 5 || (dc >= 7 && dc <= 9) || dc == 22; }
bool non_resident(std::uint8_t claim) { return claim >= 4 && claim <= 6; }
// Drops the day, so two dates in the same month compare as equal.
int period_of(TYPDATUM d) { return core::MonthOrdinal(d.ROK, d.MES); }
}  // namespace

bool CheckInsurerInLevyTable(bool skip_table, const ILevyAccounts* table, std::uint8_t kz,
                             std::int32_t insurer, std::uint8_t dc, std::uint8_t payer_65b,
                             TYPDATUM /*exit*/, std::uint8_t ps, const std::string& items,
                             TRecHlasErr& rec) {
  if (kz >= 9) return true;
  // State 10 softens a missing insurer to a warning and multiplies the subcode by ten: 1 becomes
  // 10 and 2 becomes 20. The table test further down stays an error for it.
  const bool entry_next_month = ps == 10;
  if (payer_65b != 0 && dc != 1 && dc != 2 && dc != 22) {
    if (insurer == 0)
      return entry_next_month ? Fail(rec, 3284, 10, kCaptionWarning, items, "Není vyplněno")
                              : Fail(rec, 3284, 1, kCaptionError, items, "Není vyplněno");
    // Insurer 99 counts as not set only when the levy table is in use.
    if (insurer == 99 && !skip_table)
      return entry_next_month ? Fail(rec, 3284, 20, kCaptionWarning, items, "Není nastaveno")
                              : Fail(rec, 3284, 2, kCaptionError, items, "Není nastaveno");
  }
  // Applies to every activity kind, also those exempt above. Insurer 0 is left alone here, and a
  // null table counts as having no account.
  if (!skip_table && insurer != 0 && (table == nullptr || !table->HasAccountFor(insurer)))
    return Fail(rec, 3284, 3, kCaptionError, items, "Není uvedeno v tabulce účtů pro odvody (2.6.1.)");
  return true;
}

bool CheckInsurerToPeriodGiven(std::uint8_t month, std::uint16_t year, const std::string& items,
                               TRecHlasErr& rec) {
  // Month and year must be both given or both zero.
  if (year != 0 && month == 0)
    return Fail(rec, 3205, 1, kCaptionError, items,
                "Není vyplněn údaj Pojišťovna DO - měsíc. Pouze rok nestačí");
  if (month != 0 && year == 0)
    return Fail(rec, 3205, 2, kCaptionError, items,
                "Není vyplněn údaj Pojišťovna DO - rok. Pouze měsíc nestačí");
  return true;
}

bool CheckJobSeekerAgreement(std::uint8_t kz, std::uint8_t dc, std::uint8_t job_seeker,
                             std::uint8_t payer_65b, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || job_seeker != 1) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const bool old_rules =
      !core::statutory::law_in_force(core::statutory::LawChange::kJobSeekerWithoutDpp, p.year, p.month);
  // Once the law applies, kinds 2 and 22 are refused outright. Before that they fall through to
  // the payer test, since they are insured kinds as well.
  if (!old_rules && (dc == 2 || dc == 22))
    return Fail(rec, 3058, 1, kCaptionError, items, "Uchazeč z ÚP nesmí mít dohodu o provedení práce");
  if (insured_kind(dc) && dc != 6 && payer_65b != 3)
    return Fail(rec, 3058, 2, kCaptionError, items, "U uchazeče z ÚP platí zdravotní pojištění stát");
  return true;
}

bool CheckInvalidityDegree(bool warning_passes, std::uint8_t kz, bool concurrent,
                           std::uint8_t degree, std::uint8_t pension, const std::string& items,
                           TRecHlasErr& rec) {
  if (kz >= 9 || concurrent) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (!core::statutory::law_in_force(core::statutory::LawChange::kInvalidityDegreeChecked, p.year, p.month))
    return true;
  int sub = 0;
  const char* message = "";
  // Pension 2 needs degree 1 or 2, while pensions 1 and 4 to 7 need degree 0. Other pension codes
  // are not checked.
  if (pension == 2 && degree != 1 && degree != 2) {
    sub = 1;
    message = "Dle 56c-Důchod je nutné rozlišit Stupeň invalidity 1 nebo 2";
  } else if ((pension == 1 || (pension >= 4 && pension <= 7)) && degree != 0) {
    sub = 3;
    message = "Dle 56c-Důchod musí být Stupeň invalidity nulový";
  }
  if (sub == 0) return true;
  // The finding is still reported, but as a notice with ten added to the subcode, and the rule
  // passes. Pension 4 with degree 1 gives 13 and true here, or 3 and a failure without the flag.
  if (warning_passes) {
    Fail(rec, 3250, sub + 10, kCaptionNotice, items, message);
    return true;
  }
  return Fail(rec, 3250, sub, kCaptionError, items, message);
}

bool CheckActivityWithoutSocialInsurance(std::uint8_t kz, std::uint8_t dc, std::uint8_t sc,
                                         std::uint8_t participation_65a, std::uint8_t claim_23a,
                                         const std::string& items, TRecHlasErr& rec) {
  // Judges only relations marked as participating; CheckActivityWithSocialInsurance takes those
  // marked 0, so the two never fail together.
  if (kz >= 9 || participation_65a == 0) return true;
  if (dc == 6 || (dc == 4 && sc == 6))
    return Fail(rec, 3252, 1, kCaptionError, items, "Druh (nebo Specifikace) činnosti nezakládá účast na SP");
  if (non_resident(claim_23a))
    return Fail(rec, 3252, 5, kCaptionError, items, "Cizinci - nerezidenti neplatí v ČR pojistné");
  return true;
}

bool CheckActivityWithSocialInsurance(std::uint8_t kz, std::uint8_t sc, std::uint8_t dc,
                                      std::uint8_t participation_65a, std::uint8_t claim_23a,
                                      const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || non_resident(claim_23a) || participation_65a != 0) return true;
  // Kind 4 founds participation unless its sc is 6, the pair the opposite rule rejects. Kind 22 is
  // in neither list, so its kind alone causes no finding in either rule.
  const bool founds = dc <= 3 || dc == 5 || (dc >= 7 && dc <= 9) || (dc == 4 && sc != 6);
  if (!founds) return true;
  return Fail(rec, 3253, 0, kCaptionError, items, "Druh činnosti zakládá účast na SP");
}

bool CheckApprenticeHealthInsurance(std::uint8_t kz, std::uint8_t dc, std::uint8_t claim_23a,
                                    std::uint8_t payer_65b, const std::string& items,
                                    TRecHlasErr& rec) {
  if (kz >= 9 || payer_65b == 0) return true;
  // The kind is tested before residence, so a non-resident of kind 6 gets the apprentice message.
  // Both findings share code and subcode.
  if (dc == 6) return Fail(rec, 3282, 0, kCaptionError, items, "U učňů se nesráží zdravotní pojištění");
  if (non_resident(claim_23a))
    return Fail(rec, 3282, 0, kCaptionError, items, "Cizinec - nerezident neplatí v ČR pojistné");
  return true;
}

bool CheckHealthInsuranceRequired(std::uint8_t kz, std::uint8_t dc, std::uint8_t claim_23a,
                                  std::uint8_t payer_65b, const std::string& items,
                                  TRecHlasErr& rec) {
  // The counterpart of CheckApprenticeHealthInsurance: that rule needs a payer other than 0 to
  // fail, this one needs 0.
  if (kz > 8 || !insured_kind(dc) || dc == 6 || non_resident(claim_23a) || payer_65b != 0) return true;
  return Fail(rec, 3283, 0, kCaptionError, items, "Zaměstnanec musí platit zdravotní pojištění");
}

// Runs the cases in a fixed order and stops at the first error, so an earlier case hides later
// ones. The two notices at the end are reached only when no error was found.
bool CheckStatePaidHealthInsurance(const StatePaidHealthInputs& in, const std::string& items,
                                   TRecHlasErr& rec) {
  // Cleared before the category exit, so a pass without a notice leaves no subcode from an earlier
  // rule.
  rec.SubCode = 0;
  if (in.kz >= 9) return true;
  const ProcessingPeriod pp = CurrentProcessingPeriod();
  const TYPDATUM last = LastDayOfProcessingMonth(pp);
  const int p = period_of(last);
  auto fail = [&](int sub, const char* message) {
    return Fail(rec, 3281, sub, kCaptionError, items, message);
  };
  if (insured_kind(in.dc) && in.dc != 6) {
    // Pension 6 is not in the list. Claims 5 and 6 are exempt from the state payer, claim 4 is
    // not.
    const bool pensioner = (in.pension >= 1 && in.pension <= 5) || in.pension == 7;
    if (pensioner && in.claim_23a != 5 && in.claim_23a != 6 && in.payer_65b != 3)
      return fail(1, "U důchodců platí zdravotní pojištění stát");
    // The state must pay only if the leave covers the whole month. In period 5/2024 a start in
    // April with an end in June, or with no end, requires payer 3; a start or end in May does not.
    if (in.payer_65b != 3 && in.ps == 3 && IsFilled(in.start_of_parental_allowance) &&
        period_of(in.start_of_parental_allowance) < p &&
        (!IsFilled(in.end_of_parental_leave) || period_of(in.end_of_parental_leave) > p))
      return fail(2, "U Rodičovské dovolené platí zdravotní pojištění stát");
    // The balance threshold comes from the rule settings, and reaching it exactly is enough.
    if (in.payer_65b != 3 && in.ps == 1 &&
        in.maternity_balance >= CurrentRuleSettings().state_paid_maternity_balance)
      return fail(3, "U Mateřské dovolené a Rodičovské dovolené platí ZP stát");
    if ((in.invalidity_for_tax == 1 || in.invalidity_for_tax == 4 || in.invalidity_for_tax == 5) &&
        in.payer_65b == 2)
      return fail(4, "Zaměstnanec s průkazem ZTP-P platí ZP pouze z dosaženého příjmu");
    if (in.student == 1 || in.student == 2) {
      int day = in.birth.DEN;
      // The year 26 years after a leap year is not a leap year, so 29.2.2000 has to become
      // 28.2.2026 to give a valid date.
      if (in.birth.MES == 2 && day == 29) day = 28;
      TYPDATUM d = core::PackDate(day, in.birth.MES, in.birth.ROK + 26);
      bool study_end = false;
      // From here d is the earlier of the 26th birthday and the end of study, and study_end
      // remembers which one it was for the choice of message.
      if (IsFilled(in.end_of_study) && Ymd(in.end_of_study) < Ymd(d)) {
        d = in.end_of_study;
        study_end = true;
      }
      const bool exit_set = IsFilled(in.exit);
      // Student status lasting past the month or past the exit calls for the state as payer. Born
      // 10.5.1998, d is 10.5.2024: in period 4/2024 payer 1 gives subcode 6, while in 5/2024 payer
      // 3 gives 8. If d is exactly the last day of the month and no exit is set, either payer
      // passes.
      if (Ymd(d) > Ymd(last) || (exit_set && Ymd(d) > Ymd(in.exit))) {
        if (in.payer_65b != 0 && in.payer_65b != 3) {
          if (study_end && exit_set)
            return fail(5, "Zdravotní pojištění platí stát (studium končí až po dni výstupu)");
          return fail(6, "Zdravotní pojištění platí stát (u studentů mladších 26 let)");
        }
      } else if (in.payer_65b == 3 &&
                 ((exit_set && Ymd(in.exit) <= Ymd(last) && Ymd(d) < Ymd(in.exit)) ||
                  (!exit_set && Ymd(d) < Ymd(last)))) {
        if (study_end)
          return fail(7, "Konec studia dříve než Výstup nebo v průběhu měsíce zpracování - "
                         "zdravotní pojištění neplatí stát");
        return fail(8, "U studentů starších 26 let neplatí zdravotní pojištění stát");
      }
    }
  }
  // Notices only: they are seen where a finding is shown at once.
  const bool all_set = IsFilled(in.start_of_parental_allowance) && IsFilled(in.end_of_parental_leave) &&
                       IsFilled(in.end_of_parental_allowance);
  // With only some of the three dates filled, neither this nor leave_over holds, and states 0 and
  // 2 then get no notice.
  const bool none_set = !IsFilled(in.start_of_parental_allowance) &&
                        !IsFilled(in.end_of_parental_leave) && !IsFilled(in.end_of_parental_allowance);
  const bool leave_over = all_set && Ymd(in.end_of_parental_leave) < Ymd(last) &&
                          Ymd(in.end_of_parental_allowance) < Ymd(last);
  // Reported when none of the tested fields explains the state as payer. States 4 to 7 qualify
  // whatever the leave dates say. The result of Fail is dropped on purpose, since the rule must
  // still pass.
  if (!in.concurrent && in.payer_65b == 3 && in.pension == 0 && in.student == 0 &&
      in.job_seeker == 0 &&
      ((in.ps >= 4 && in.ps <= 7) || ((in.ps == 0 || in.ps == 2) && (leave_over || none_set))))
    Fail(rec, 3281, 9, kCaptionNotice, items,
         "Plátce ZP máte: stát, ale nejedná se o důchodce, studenta, uchazeče ÚP, MD nebo RD");
  // Both the leave and the allowance must end in the processing month. If this notice follows the
  // one above, it is the last one reported.
  if (IsFilled(in.end_of_parental_leave) && period_of(in.end_of_parental_leave) == p &&
      IsFilled(in.end_of_parental_allowance) && period_of(in.end_of_parental_allowance) == p)
    Fail(rec, 3281, 10, kCaptionNotice, items,
         "Konec RD v aktuálním měsíci ( " + core::DateToDotText(in.end_of_parental_leave) + " )");
  return true;
}

}  // namespace pel::payrolldata
