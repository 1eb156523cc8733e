/*
 * Checks the employer's discount on social insurance, first within one relation and then across
 * the relations of one person. The first rule compares the items with the processing month and
 * stops at the first finding, whose sub code under 3255 tells which test failed. The second adds
 * up discounts and working hours of a main relation and its concurrent ones, and writes its
 * findings under 3259 to the protocol. Both take the month from CurrentProcessingPeriod, not from
 * the computer's date, and compare months as ordinals so that year ends need no special care.
 */
#include "payrolldata/masterrules/discount_rules.h"

#include "core/inform/F_Inform.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

namespace {
// Drops the day, so two dates in the same month are equal here. Use after() where the day matters.
int period_of(TYPDATUM d) { return core::MonthOrdinal(d.ROK, d.MES); }
bool known_reason(char reason) { return reason >= 'a' && reason <= 'g'; }
// Strict: equal dates are not after each other.
bool after(TYPDATUM a, TYPDATUM b) { return Ymd(a) > Ymd(b); }
constexpr const char* kKinds = "(DČ=0; DČ=3 a SČ=0; DČ=3 a SČ=3";
constexpr const char* kPensionOr = "\rNEBO  by měl být údaj \"56c-Důchodce\" = \"2\" nebo \"3\"";
}  // namespace

// The sequence of tests matters: a missing item is reported before any test that compares it, and
// later tests rely on it being filled. With warning_passes set, sub codes 8, 21 to 24 and 25 are
// skipped; the others still apply.
bool CheckEmployerInsuranceDiscount(bool warning_passes, const DiscountItems& d,
                                    const std::string& items, TRecHlasErr& rec) {
  const ProcessingPeriod pp = CurrentProcessingPeriod();
  const TYPDATUM first = FirstDayOfProcessingMonth(pp);
  const TYPDATUM last = LastDayOfProcessingMonth(pp);
  const int p = period_of(first);
  auto fail = [&](int sub, const std::string& message) {
    return Fail(rec, 3255, sub, kCaptionError, items, message);
  };
  const bool qualifies = core::statutory::IsEmploymentRelationKind(d.dc, d.sc);
  const bool discount = d.participation_65a == 2;
  // A relation that does not qualify must have no discount, registration, start, end or reason;
  // what is left over from an earlier relation kind is reported one item at a time.
  if (!qualifies) {
    // A: nothing of the discount may be filled for other relations.
    if (discount)
      return fail(51, std::string("Hodnotu 2 (Sleva organizace na sociální pojištění) lze zadat pouze pro Pracovní poměry ") + kKinds);
    if (IsFilled(d.registration_65m))
      return fail(53, std::string("Údaj \"65m-Registrace\" je možné zadat pouze pro Pracovní poměry ") + kKinds);
    if (IsFilled(d.from_65j))
      return fail(54, std::string("Údaj \"65j-Uplatnit slevu Od\" je možné zadat pouze pro Pracovní poměry ") + kKinds);
    if (IsFilled(d.to_65k))
      return fail(57, std::string("Údaj \"65k-Uplatnit slevu Do\" je možné zadat pouze pro Pracovní poměry ") + kKinds);
    if (known_reason(d.reason))
      return fail(55, std::string("Údaj \"65h-Důvod slevy\"  je možné zadat pouze pro Pracovní poměry ") + kKinds);
  } else {
    if (!discount) {
      // Without the discount, only a start date in the processing month is taken as a forgotten
      // setting. A start in another month is left to the date tests further down.
      if (IsFilled(d.from_65j) && period_of(d.from_65j) == p)
        return fail(204, "Je zadán platný údaj \"65j-Uplatnit slevu Od\", ale není nastavena sleva organizace na sociální pojištění");
    } else {
      const core::statutory::YearMonth discount_start =
          core::statutory::law_change_from(core::statutory::LawChange::kEmployerPremiumDiscount);
      // The first month comes from the statutory table, but the messages name it in fixed words,
      // here and at sub codes 101 and 102. If the table value changes, those texts must change
      // with it.
      if (p < core::MonthOrdinal(discount_start.year, discount_start.month))
        return fail(1, "Hodnotu 2 (Sleva organizace na sociální pojištění) lze zadat až od února 2023");
      if (!IsFilled(d.registration_65m))
        return fail(3, "Pro slevu organizace na sociální pojištění musí být zadán údaj \"65m-Registrace\".");
      if (!IsFilled(d.from_65j))
        return fail(4, "Pro slevu organizace na sociální pojištění musí být zadán údaj \"65j-Uplatnit slevu Od\".");
      if (period_of(d.from_65j) > p)
        return fail(6, "Je zadaná sleva organizace na sociální pojištění,\rale údaj \"65j-Uplatnit slevu Od ještě neplatí pro aktuální období");
      // The start is compared with the beginning of the employment just in the month the discount
      // starts. For someone who joined on the 10th of this month, a start on the 8th gives 9 and
      // one on the 10th passes. For someone who joined in an earlier month, the start must be the
      // first day, so the 15th gives 10.
      if (period_of(d.from_65j) == p) {
        const int arose = period_of(d.arising);
        if (arose == p && after(d.arising, d.from_65j))
          return fail(9, "Údaj \"65j-Uplatnit slevu Od\" nesmí být nižší než vznik pracovního poměru");
        if (arose < p && d.from_65j != first)
          return fail(10, "Je zadaná sleva organizace na sociální pojištění, Nástup zaměstnance je dříve než aktuální měsíc,\rale údaj \"65j-Uplatnit slevu Od\" není nastaven na celý měsíc (od prvního)");
        if (arose > p)
          return fail(11, "Je zadaná sleva organizace na sociální pojištění, ale Nástup zaměstnance je někdy v dalších měsících");
      }
      // The 21st birthday must fall after the first day of the month. A birthday on the 1st ends
      // the claim for that month, one on the 2nd still allows it.
      if (d.reason == 'g' && !after(core::AddYearsToDate(d.birth, 21), first))
        return fail(14, "Pro slevu organizace na sociální pojištění máte zadán údaj \"65h-Důvod slevy\" = \"g\", ale zaměstnanec již dosáhl 21 let");
      if (d.reason == 'a') {
        const TYPDATUM at55 = core::AddYearsToDate(d.birth, 55);
        // By month: a birthday later in the processing month passes this test and is judged by the
        // next one.
        if (period_of(at55) > p)
          return fail(12, "Pro slevu organizace na sociální pojištění máte zadán údaj \"65h-Důvod slevy\" = \"a\", ale zaměstnanec ještě nedosáhl 55 let");
        // Age 55 must be reached by the first day of the month or by the day of joining, whichever
        // is later. With the birthday on the 10th, joining on the 15th passes and joining on the
        // 5th gives 13; from the next month on the second case passes too.
        if (after(at55, first) && after(at55, d.arising))
          return fail(13, "Pro slevu organizace na sociální pojištění máte zadán údaj \"65h-Důvod slevy\" = \"a\", ale zaměstnanec nedosáhl v době nástupu 55 let");
      }
      if (!known_reason(d.reason))
        return fail(5, "Pro slevu organizace na sociální pojištění musí být zadán údaj \"65h-Důvod slevy\".");
      if (d.reason == 'b' && !IsFilled(d.to_65k))
        return fail(16, "Pro slevu organizace na sociální pojištění a Důvod slevy b) \"Péče o dítě\" musí být zadán údaj \"65k-Uplatnit slevu Do\".");
      if (d.reason == 'd') {
        if (!IsFilled(d.to_65k))
          return fail(17, "Pro slevu organizace na sociální pojištění a Důvod slevy d) \"Studium\" musí být zadán údaj \"65k-Uplatnit slevu Do\".");
        // The end must lie in a month before the one of the 26th birthday; the day plays no part.
        // Someone who turns 26 in May can have an end in April at the latest. The end date is
        // known to be filled here.
        if (core::MonthOrdinal(d.birth.ROK + 26, d.birth.MES) <= period_of(d.to_65k))
          return fail(26, "Sleva organizace na sociální pojištění a Důvod slevy d) \"Studium\": údaj \"65k-Uplatnit slevu Do\" musí být předcházet měsíci dosažení 26. let");
      }
      // Any one of the three is enough: pension 2 or 3, a ZP start or a TZP start. Their dates are
      // tested further down, after the general date tests.
      if (d.reason == 'f' && d.pension != 2 && d.pension != 3 && !IsFilled(d.zp_from_26f) &&
          !IsFilled(d.tzp_from_26h))
        return fail(18, "Pro slevu organizace na sociální pojištění a Důvod slevy f) \"Zdravotní postižení\" musí být zadán\r\"údaj56c-Důchod\"=\"2\"nebo\"3\"  NEBO  údaj \"26f-ZP Od\"  NEBO  údaj \"26h-TZP Od\"");
      // An end within the processing month is still valid here; just earlier months are refused.
      if (IsFilled(d.to_65k) && period_of(d.to_65k) < p)
        return fail(7, "Je zadaná sleva organizace na sociální pojištění,\rale údaj \"65k-Uplatnit slevu Do\" už neplatí pro aktuální období");
      // With no exit date, an end in the processing month is expected on its last day. In a month
      // of 30 days an end on the 29th gives 8 and on the 30th passes.
      if (!warning_passes && !IsFilled(d.exit) && IsFilled(d.to_65k) && period_of(d.to_65k) == p &&
          d.to_65k.DEN != core::DaysInMonthOfYear(d.to_65k.ROK, d.to_65k.MES))
        return fail(8, "Je zadaná sleva organizace na sociální pojištění, není zadán Výstup zaměstnance,\rale údaj \"65k-Uplatnit slevu Do\" není nastaven na celý měsíc");
    }
    // D: the dates, for every qualifying relation.
    const core::statutory::YearMonth discount_start =
        core::statutory::law_change_from(core::statutory::LawChange::kEmployerPremiumDiscount);
    const TYPDATUM first_discount_day = core::PackDate(1, discount_start.month, discount_start.year);
    // From here to sub code 117 the dates are tested even when the discount is not set, so dates
    // left behind without it are still reported.
    if (IsFilled(d.registration_65m) && Ymd(d.registration_65m) < Ymd(first_discount_day))
      return fail(101, "Pokud je zadán údaj \"65m-Registrace\", tak datum musí být nejméně 01.02.2023.\rPro registraci slevy organizace na sociální pojištění použijte tlačítko \"Oznam. slevy\".");
    if (IsFilled(d.from_65j) && Ymd(d.from_65j) < Ymd(first_discount_day))
      return fail(102, "Pokud je zadán údaj zadán údaj \"65j-Uplatnit slevu Od\", tak datum musí být nejméně 01.02.2023");
    if (!IsFilled(d.from_65j) && IsFilled(d.to_65k))
      return fail(118, "Máte zadaný údaj \"65k-Uplatnit slevu Do\", musíte zadat i údaj \"65j-Uplatnit slevu Od\"");
    if (IsFilled(d.to_65k) && IsFilled(d.from_65j) && after(d.from_65j, d.to_65k))
      return fail(115, "Údaj \"65j-Uplatnit slevu Od\" nesmí být vyšší než údaj \"65k-Uplatnit slevu Do\"");
    if (IsFilled(d.registration_65m) && IsFilled(d.exit) && after(d.registration_65m, d.exit))
      return fail(116, "Údaj \"65m-Registrace\" nesmí být vyšší než 10j-Skut.výstup");
    if (IsFilled(d.to_65k) && IsFilled(d.registration_65m) && after(d.registration_65m, d.to_65k))
      return fail(117, "Údaj \"65m-Registrace\" nesmí být vyšší než údaj \"65k-Uplatnit slevu Do\"");
    if (discount && d.reason == 'f' && d.pension != 2 && d.pension != 3) {
      const std::string head = "Pro slevu organizace na sociální pojištění a Důvod slevy f) \"Zdravotní postižení\"\rmusí být údaj \"";
      // Tested when just one of the two starts is filled, because with both filled either could
      // support the claim. A start on the same day as the discount is accepted.
      if (!IsFilled(d.tzp_from_26h) && IsFilled(d.zp_from_26f) && IsFilled(d.from_65j) && after(d.zp_from_26f, d.from_65j))
        return fail(19, head + "26f-ZP Od\" nižší nebo roven údaji \"65j-Uplatnit slevu Od\"" + kPensionOr);
      if (!IsFilled(d.zp_from_26f) && IsFilled(d.tzp_from_26h) && IsFilled(d.from_65j) && after(d.tzp_from_26h, d.from_65j))
        return fail(20, head + "26h-TZP Od\" nižší nebo roven údaji \"65j-Uplatnit slevu Od\"" + kPensionOr);
      if (!warning_passes) {
        const std::string f = "Je zadaná sleva organizace na sociální pojištění, Důvod slevy f) \"Zdravotní postižení\",\r";
        const bool exit_set = IsFilled(d.exit);
        const bool exit_in_p = exit_set && period_of(d.exit) == p;
        auto not_after = [](TYPDATUM date, TYPDATUM limit) { return !IsFilled(date) || !after(date, limit); };
        if (!exit_set && not_after(d.zp_to_26g, last))
          return fail(21, f + "není zadán Výstup zaměstnance, ale údaj \"26g-ZP Do\" není nastaven na celý měsíc" + kPensionOr);
        if (exit_in_p && not_after(d.zp_to_26g, d.exit))
          return fail(22, f + "Výstup zaměstnance je v aktuálním období, ale údaj \"26g-ZP Do\" není vyšší než skut. výstup" + kPensionOr);
        if (!exit_set && not_after(d.tzp_to_26i, last))
          return fail(23, f + "není zadán Výstup zaměstnance, ale údaj \"26i-TZP Do\" není nastaven na celý měsíc" + kPensionOr);
        if (exit_in_p && not_after(d.tzp_to_26i, d.exit))
          return fail(24, f + "Výstup zaměstnance je v aktuálním období, ale údaj \"26i-TZP Do\" není vyšší než skut výstup" + kPensionOr);
      }
    }
  }
  // E
  if (warning_passes) return true;
  // Depends on a filled reason, not on the discount being set. Relations that do not qualify
  // cannot get this far with a reason, as sub code 55 has already stopped them.
  if ((d.organisation_type == 3 || d.organisation_type == 4) && known_reason(d.reason) &&
      (d.pension == 2 || d.pension == 3 || IsFilled(d.zp_from_26f) || IsFilled(d.tzp_from_26h)))
    return Fail(rec, 3255, 25, kCaptionNotice, items,
                "Jste Typ organizace > 50% ZP, pro zaměstnance je zadána Sleva na pojistném, ale má zadán "
                "\"údaj56c-Důchod\"=\"2\"nebo\"3\" NEBO údaj \"26f-ZP Od\" NEBO údaj \"26h-TZP Od\" !Zjistěte "
                "zda u něj lze Sleva organizace čerpat");
  return true;
}

// Call it for the main relation; a concurrent one returns true at once, since it is counted with
// its main. The index must hold the main record first and its concurrent records directly behind
// it, because the walk ends at the first readable record of another main relation.
bool CheckSingleInsuranceDiscount(const DiscountRelation& employee,
                                  const std::vector<DiscountRelation>& index,
                                  std::vector<ProtocolEntry>& protocol) {
  const ProcessingPeriod pp = CurrentProcessingPeriod();
  // A period month above 12 counts as December, so that it does not run into the next year.
  const int p = core::MonthOrdinal(pp.year, pp.month > 12 ? 12 : pp.month);
  // An exit within the processing month does not count as ended, so such a relation still adds its
  // discount and hours.
  auto ended_before = [&](const DiscountRelation& r) { return IsFilled(r.exit) && period_of(r.exit) < p; };
  if (employee.concurrent || ended_before(employee)) return true;
  TRecHlasErr rec = core::ProtocolCheckResult();
  auto log = [&](int sub, const char* caption, const std::string& message) {
    // Called for the text it leaves in rec, which is then copied to the entry; its result is not
    // used. Every entry gets severity 1, whichever caption it has.
    Fail(rec, 3259, sub, caption, "65a-srážet SP", message);
    ProtocolEntry e;
    e.unit = employee.unit;
    e.personal_number = employee.personal_number;
    e.severity = 1;
    e.code = 3259;
    e.text = rec.Text;
    e.name = employee.text_376;
    protocol.push_back(std::move(e));
  };
  std::size_t pos = 0;
  while (pos < index.size() && index[pos].employee_id != employee.employee_id) ++pos;
  // Without the employee's position the concurrent relations cannot be found, so the check ends
  // with a failure instead of a partial count.
  if (pos == index.size()) {
    log(11, kCaptionInternal,
        "Nenalezen ID: " + std::to_string(employee.employee_id) +
            ". Zkontrolujte případný počet slev na SP HPP a jeho souběhů sami\rInformujte prosím naši firmu");
    return false;
  }
  int count = 0;
  std::string list;
  char reason = ' ';
  if (employee.participation_65a == 2) {
    count = 1;
    list = "Zaměstnanec může mít jedinou Slevu na SP. Vy máte zadáno více - OČ HPP: " +
           std::to_string(employee.personal_number) + "; OČ souběhy: ";
    reason = employee.reason;
  }
  // Hours are summed over the qualifying relations whether or not they carry the discount.
  double hours = core::statutory::IsEmploymentRelationKind(employee.dc, employee.sc) ? employee.actual_hours : 0;
  bool passed = true;
  for (std::size_t i = pos + 1; i < index.size(); ++i) {
    const DiscountRelation& r = index[i];
    // Tested before the main relation is compared, so an unreadable record is reported and skipped
    // without ending the walk. The result is then false even if the rest is in order.
    if (!r.readable) {
      log(12, kCaptionInternal,
          "Nevrácená pozice paměti kmene: " + std::to_string(i) + "/" + std::to_string(index.size() - 1) +
              "\rZkontrolujte případný počet slev na SP HPP a jeho souběhů nebo sumu skutečných úvazků sami - "
              "informujte prosím naši firmu");
      passed = false;
      continue;
    }
    // Must come before the test for ended relations: a foreign record ends the walk, an ended one
    // of the same person is just passed over.
    if (r.main_employee_id != employee.employee_id) break;
    if (ended_before(r)) continue;
    if (r.participation_65a == 2) {
      // Keeps the reason of the first discount found. It is read only when there is exactly one,
      // so it belongs to that one.
      if (++count == 1) reason = r.reason;
      list += std::to_string(r.personal_number) + "; ";
    }
    if (core::statutory::IsEmploymentRelationKind(r.dc, r.sc)) hours += r.actual_hours;
  }
  // With no discount the hours have no limit, and the answer depends on unreadable records alone.
  if (count == 0) return passed;
  if (count >= 2) {
    log(2, kCaptionError, list + "Počet slev: " + std::to_string(count));
    return false;
  }
  // Both limits are included, and reason g is free of them. With reason b, 20 hours in the main
  // relation and 15 in a concurrent one make 35 and give sub code 1; 20 and 10 make 30 and pass.
  if (reason == 'g' || (hours >= 8 && hours <= 30)) return passed;
  log(1, kCaptionError,
      "Suma skutečných úvazků za všechny pracovní poměry zaměstnance není mezi 8-30 hodinami: " + Num(7, 2, hours));
  return false;
}

}  // namespace pel::payrolldata
