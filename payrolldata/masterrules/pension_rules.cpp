/*
 * Checks the pension items of an employee against the retirement, entitlement and disability
 * dates. The rules compare what was entered with the processing month or with a computed
 * retirement date, and report through Fail the first contradiction they meet. An editor flag
 * changes the wording, and in places the subcode or the conditions, because the editor can point
 * to a tab while the check run needs a short text. DefaultPensionEntitlementDate is the exception:
 * it reports nothing and fills in a date, so calling it before the entitlement rules changes what
 * they see.
 */
#include "payrolldata/masterrules/pension_rules.h"

#include "core/dates/S_DATETEXT.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/functions/RetirementDate.h"

namespace pel::payrolldata {

namespace {
// Accepts 0 to 5, 7 to 9 and 22; so 6, 10 to 21 and anything from 23 up are left out. Three rules
// below share this list, and a change here shifts all of them.
bool insured_kind(std::uint8_t dc) { return dc <= 5 || (dc >= 7 && dc <= 9) || dc == 22; }
}  // namespace

bool CheckSicknessInsuranceDays(bool editor, std::int16_t days_63d, std::int16_t days_63e,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM entitlement,
                                TYPDATUM /*retirement*/, std::int16_t days_63f) {
  // With an entitlement date the three day counts may hold anything; without it they must be zero.
  if (IsFilled(entitlement)) return true;
  // The editor names the first non-zero count by its own subcode, 1 to 3. Outside it one finding
  // with subcode 4 covers all three, so a record with several wrong counts gives a single message.
  if (editor) {
    if (days_63d != 0) return Fail(rec, 3814, 1, kCaptionError, items, "Není vyplněno a 63d-Dny pojištění je nenulové");
    if (days_63e != 0) return Fail(rec, 3814, 2, kCaptionError, items, "Není vyplněno a 63e-Kalendářní dny nemoci je nenulové");
    if (days_63f != 0) return Fail(rec, 3814, 3, kCaptionError, items, "Není vyplněno a 63f-Kalendářní dny volna");
    return true;
  }
  if (days_63d != 0 || days_63e != 0 || days_63f != 0)
    return Fail(rec, 3814, 4, kCaptionError, items, "Není nárok na starobní důchod, údaje 63d, 63e a 63f musí být 0");
  return true;
}

bool DefaultPensionEntitlementDate(TYPDATUM retirement, TYPDATUM& entitlement) {
  // An entitlement date that is already filled is never overwritten, and an empty retirement date
  // leaves the target untouched.
  if (IsFilled(retirement) && !IsFilled(entitlement)) entitlement = retirement;
  return true;
}

bool CheckPensionerRetirementDate(bool editor, std::uint8_t kz, std::uint8_t pension,
                                  TRecHlasErr& rec, const std::string& items, TYPDATUM retirement,
                                  std::uint8_t dc, TYPDATUM entitlement, bool last) {
  // Only pension values 1 and 4 are taken as old-age pensioners;
  // CheckRetirementDateWithoutPensioner uses the same pair for the opposite case and must stay in
  // step.
  if (kz > 8 || (pension != 1 && pension != 4)) return true;
  const TYPDATUM first = FirstDayOfProcessingMonth(CurrentProcessingPeriod());
  if (!IsFilled(retirement))
    return Fail(rec, 3815, 1, kCaptionError, items,
                editor ? "Na záložce Základní údaje je nastaven Důchodce\ra na záložce Nápočty není vyplněno Datum odchodu do starobního důchodu"
                       : "Chybí Datum odchodu do starobního důchodu");
  // The mark is valid only for a whole month as pensioner. With June in processing, a retirement
  // date of 1 June passes and 2 June gives subcode 2.
  if (Ymd(retirement) > Ymd(first))
    return Fail(rec, 3815, 2, kCaptionError, items,
                editor ? "Na záložce Základní údaje je nastaven Důchodce.\rNa záložce Nápočty je vyplněno Datum odchodu větší než " +
                             core::DateToDotText(first) + "\r(Indikaci důchodce můžete zadat až v následujícím měsíci - důchodce celý měsíc)"
                       : "Indikaci důchodce zadejte až v následujícím měsíci - důchodce celý měsíc");
  if (!IsFilled(entitlement) && insured_kind(dc)) {
    if (!editor) return Fail(rec, 3815, 3, kCaptionError, items, "Chybí datum nároku na starobní důchod");
    // Both editor branches fail with subcode 3; the last flag decides only between the error
    // caption with a text broken into lines and the "Info" caption with a text on one line.
    if (last)
      return Fail(rec, 3815, 3, kCaptionError, items,
                  "Na záložce Základní údaje je nastaven Důchodce.\rNa záložce Nápočty je vyplněno Datum odchodu do starobního důchodu\ra není zde vyplněno Datum nároku na starobní důchod");
    return Fail(rec, 3815, 3, "Info", items,
                "Na záložce Základní údaje je nastaven Důchodce, Na záložce Nápočty je vyplněno Datum odchodu do starobního důchodu a není tam vyplněno Datum nároku na starobní důchod");
  }
  return true;
}

bool CheckRetirementDateWithoutPensioner(bool editor, bool concurrent, TYPDATUM retirement,
                                         TRecHlasErr& rec, const std::string& items,
                                         std::uint8_t pension) {
  // Outside the editor concurrent records are exempt, but the editor checks them as well.
  if ((!editor && concurrent) || !IsFilled(retirement) || pension == 1 || pension == 4) return true;
  // Mirrors the limit of CheckPensionerRetirementDate: a date after the first of the month does
  // not need the mark yet, one on or before it does.
  if (Ymd(retirement) > Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod()))) return true;
  return Fail(rec, 3816, 0, kCaptionError, items,
              editor ? "Na záložce Nápočty je vyplněno Datum odchodu do starobního důchodu.\rNa záložce Základní údaje chybí indikace starobního důchodce"
                     : "Chybí indikace starobního důchodce");
}

bool CheckInvalidityPensionDate(std::uint8_t kz, std::uint8_t ps, std::uint8_t pension,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM item_440,
                                std::uint8_t dc) {
  // Concerns pension values 2 and 3, with a work state up to 19 and an insured kind of activity. A
  // missing date is only a notice.
  if (kz > 8 || (pension != 2 && pension != 3) || ps > 19 || !insured_kind(dc)) return true;
  if (IsFilled(item_440)) return true;
  return Fail(rec, 3817, 0, kCaptionNotice, items, "Není zadáno");
}

bool CheckDisabilityPeriods(std::uint8_t kz, TYPDATUM zp_from, TYPDATUM zp_to, TRecHlasErr& rec,
                            const std::string& /*items*/, TYPDATUM tzp_to, TYPDATUM tzp_from) {
  if (kz > 8) return true;
  // Replaces the caller's items text, which is why that parameter is unnamed: each finding names
  // the very dates that clash.
  auto fail = [&](int sub, const char* items, const char* message) {
    return Fail(rec, 3124, sub, kCaptionError, items, message);
  };
  // An end without a start is ruled out first. A start without an end is allowed and means a
  // period that is still open.
  if (!IsFilled(zp_from) && IsFilled(zp_to)) return fail(1, "26f-ZP Od", "Není vyplněno datum začátku ZP");
  if (!IsFilled(tzp_from) && IsFilled(tzp_to)) return fail(2, "26h-TZP Od", "Není vyplněno datum začátku TZP");
  if (IsFilled(zp_from) && IsFilled(zp_to) && Ymd(zp_from) > Ymd(zp_to))
    return fail(3, "26f-ZP Od, 26g-ZP Do", "Konec zdravotního postižení ZP je menší než začátek");
  if (IsFilled(tzp_from) && IsFilled(tzp_to) && Ymd(tzp_from) > Ymd(tzp_to))
    return fail(4, "26h-TZP Od, 26i-TZP Do", "Konec zdravotního postižení TZP je menší než začátek");
  // The periods are inclusive at both ends, and an empty end runs on without limit. ZP from 1
  // January to 30 June clashes with TZP from 30 June (subcode 5), but not with TZP from 1 July.
  // The branches split on which period starts first; equal starts fall to the first one.
  if (IsFilled(zp_from) && IsFilled(tzp_from)) {
    if (Ymd(zp_from) <= Ymd(tzp_from) && (!IsFilled(zp_to) || Ymd(tzp_from) <= Ymd(zp_to)))
      return fail(5, "26h-TZP Od, 26g-ZP Do", "Zdravotní postižení TZP se překrývá se ZP");
    if (Ymd(tzp_from) < Ymd(zp_from) && (!IsFilled(tzp_to) || Ymd(zp_from) <= Ymd(tzp_to)))
      return fail(6, "26f-ZP Od, 26i-TZP Do", "Zdravotní postižení ZP se překrývá s TZP");
  }
  return true;
}

bool CheckDisabledEmployeeDates(std::uint8_t dc, std::uint8_t sc, std::uint8_t pension,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM tzp_from,
                                TYPDATUM zp_from, std::uint8_t tax_invalidity) {
  // Either sign of invalidity is enough to go on: pension 2 or 3, or a non-zero tax_invalidity.
  // One of the two start dates then satisfies the rule.
  if ((dc != 0 && dc != 3) || sc == 1 || (pension != 2 && pension != 3 && tax_invalidity == 0)) return true;
  if (IsFilled(zp_from) || IsFilled(tzp_from)) return true;
  return Fail(rec, 3287, 0, kCaptionNotice, items, "Invalidní zaměstnanec - chybí datum ZP nebo TZP");
}

bool CheckRetirementEntitlementDate(bool concurrent, TYPDATUM birth, std::uint8_t participation_65a,
                                    TRecHlasErr& rec, const std::string& items, TYPDATUM entitlement,
                                    int children, bool woman, std::uint8_t dc) {
  const ProcessingPeriod period = CurrentProcessingPeriod();
  int bd = 0, bm = 0, by = 0;
  core::UnpackDate(birth, bd, bm, by);
  // Skips people who turn less than 52 in the processing year. In 2025 the bound is 1973, so
  // someone born in 1973 is checked and someone born in 1974 is not.
  if (concurrent || period.year - 52 < by || !insured_kind(dc) || participation_65a == 0) return true;
  const TYPDATUM computed = payrolldata::RetirementDatePacked(birth, woman, children);
  // For a woman, zero children may just mean the count was not entered. A second date is therefore
  // computed with five children, and the finding asks for the count to be checked instead of
  // quoting a date.
  const bool with_five = woman && children == 0;
  const TYPDATUM computed_five = with_five ? payrolldata::RetirementDatePacked(birth, woman, 5) : TYPDATUM{};
  if (IsFilled(entitlement)) {
    int d = 0, m = 0, y = 0;
    core::UnpackDate(entitlement, d, m, y);
    // The entered date must equal the computed one only if the law was in force in the year and
    // month of that entered date; otherwise it is accepted as it stands.
    if (core::statutory::law_in_force(core::statutory::LawChange::kRetirementDateByLaw, y, m) &&
        Ymd(entitlement) != Ymd(computed))
      return Fail(rec, 3818, 3, kCaptionNotice, items,
                  "Chybně zadané. Vypočtené datum nároku na důchod: " + core::DateToDotText(computed));
    return true;
  }
  // The last day of the month is the limit, so a missing date is reported already in the month in
  // which the entitlement arises.
  const std::int32_t last = Ymd(LastDayOfProcessingMonth(period));
  if (with_five && IsFilled(computed_five) && Ymd(computed_five) <= last)
    return Fail(rec, 3818, 2, kCaptionNotice, items,
                "Není zadáno. Zkontrolujte prosím i 63g-Počet vychovaných dětí (Nápočty/Starobní důchod)");
  if (!with_five && IsFilled(computed) && Ymd(computed) <= last)
    return Fail(rec, 3818, 1, kCaptionNotice, items,
                "Není zadáno. Vypočtené datum nároku na důchod: " + core::DateToDotText(computed));
  return true;
}

}  // namespace pel::payrolldata
