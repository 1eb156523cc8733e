/*
 * Tests the tax discount claim, the student marks and the children rows against each other and
 * against the processing period. A rule returns true when it passes or does not apply; otherwise
 * it fills the caller's record through Fail with a code, a subcode and a Czech message. Rules that
 * take kz pass everything from 9 up unchecked. Months are compared as running ordinals, so a
 * period may cross a year boundary without special handling. The discount date rules each look at
 * one child's fields, while CheckChildTableMarks runs CheckChildRowMarks down the whole table,
 * where a row is compared with the rows below it. Several rules read CurrentProcessingPeriod, so
 * that period has to be in place before they run.
 */
#include "payrolldata/masterrules/tax_child_rules.h"

#include "core/app/birth_numbers.h"
#include "core/text/S_STR.h"

namespace pel::payrolldata {

namespace {
// A field padded with spaces counts as empty, so an unused row is recognised whether its text is
// blank or missing.
bool has_child(const std::string& birth_number) { return !core::TrimSpaces(birth_number).empty(); }
// Works from the first part of the birth number alone and drops the sex flag that the decoder also
// returns. Callers test the result with IsFilled before they use its year or month.
TYPDATUM birth_of(const std::string& birth_number) {
  std::uint8_t female = 0;
  TYPDATUM date{};
  core::BirthNumberToDate(core::TrimSpaces(birth_number), female, date);
  return date;
}
}  // namespace

// A birth number that gives no date answers false, so the age rule stays silent instead of
// reporting a wrong age.
bool Age26ReachedByPeriod(const std::string& birth_number, int month, int year) {
  const TYPDATUM birth = birth_of(birth_number);
  if (!IsFilled(birth)) return false;
  int index = core::MonthOrdinal(birth.ROK + 26, birth.MES);
  // Born 2 March 2000: the index is March 2026, so April 2026 is the first period that answers
  // true. Born 1 March 2000: the index drops to February 2026 and March 2026 already answers true.
  if (birth.DEN == 1) --index;
  return index < core::MonthOrdinal(year, month);
}

bool CheckTaxDiscountClaim(std::uint8_t kz, std::uint8_t dc, std::uint8_t residency,
                           std::uint8_t claim, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  if (claim >= 8) return Fail(rec, 3410, 0, kCaptionError, items, "Může nabývat 0, 1, 2, 3, 4, 5 nebo 7");
  // Residency 0 stands for a resident here; any other value lets claim 4 through.
  if (claim == 4 && residency == 0)
    return Fail(rec, 3410, 0, kCaptionError, items, "Uplatnění slevy 4 pouze pro nerezidenty");
  if (dc == 8 && claim != 0 && claim != 5 && claim != 6)
    return Fail(rec, 3410, 0, kCaptionError, items,
                "Pronajatý zaměstnanec uplatnění slevy pouze 0, 5 nebo 6");
  return true;
}

// The end of study and the student mark must agree, with the first day of the processing month as
// the dividing line. In a March period an end on 15 March still allows marks 1 and 2, while an end
// on 28 February does not.
bool CheckStudentEndOfStudy(std::uint8_t kz, std::uint8_t ps, TYPDATUM end_of_study,
                            std::uint8_t student, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || !IsFilled(end_of_study)) return true;
  const std::int32_t first = Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod()));
  // From ps 8 up an outdated student mark is tolerated; the opposite case below is tested for
  // every ps.
  if ((student == 1 || student == 2) && ps < 8 && Ymd(end_of_study) < first)
    return Fail(rec, 3412, 1, kCaptionError, items,
                "Nemůže nabývat hodnot 1, 2; pokud již nastal Konec studia");
  if (student == 0 && Ymd(end_of_study) >= first)
    return Fail(rec, 3412, 2, kCaptionError, items,
                "Není student, ale Konec studia nemůže být v aktuálním měsíci nebo v budoucnosti");
  return true;
}

bool CheckStudentAge(std::uint8_t kz, TYPDATUM birth, std::uint8_t student,
                     const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || (student != 1 && student != 2)) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const int years = student == 1 ? 26 : 28;
  // Only the month of birth counts, not the day. For student 1 in May 2024 the limit is May 1998:
  // a birth in that month passes, one in April 1998 fails.
  if (core::MonthOrdinal(birth.ROK, birth.MES) >= core::MonthOrdinal(p.year - years, p.month)) return true;
  return Fail(rec, 3411, 0, kCaptionError, items,
              student == 1 ? "Student je starší 26 let" : "Student je starší 28 let");
}

bool CheckChildrenInMainEmployment(std::uint8_t kz, const std::string& birth_number,
                                   bool concurrent, const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || !concurrent) return true;
  return Fail(rec, 3500, 0, kCaptionError, items, "Děti nutno zadat do hlavního pracovního poměru");
}

// An end with both parts empty means an open discount and passes; only a half-filled end is
// reported.
bool CheckDiscountEndGiven(std::uint8_t kz, const std::string& birth_number,
                           std::uint16_t end_year, std::uint8_t end_month,
                           const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || (end_year == 0 && end_month == 0)) return true;
  if (end_year == 0) {
    Fail(rec, 3510, 0, kCaptionError, items, "Chybí konec slevy - rok");
    // Has to follow Fail, which reports under 3510; the record then leaves with the number that
    // tells the editor which control to mark.
    rec.Code = 1;
    return false;
  }
  if (end_month == 0) {
    Fail(rec, 3510, 0, kCaptionError, items, "Chybí konec slevy - měsíc");
    rec.Code = 2;
    return false;
  }
  return true;
}

bool CheckDiscountStartGiven(std::uint8_t kz, const std::string& birth_number,
                             std::uint16_t start_year, std::uint8_t start_month,
                             const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || (start_year == 0 && start_month == 0)) return true;
  if (start_year == 0) {
    Fail(rec, 3520, 0, kCaptionError, items, ": chybí začátek slevy - rok");
    rec.Code = 1;
    return false;
  }
  if (start_month == 0) {
    Fail(rec, 3520, 0, kCaptionError, items, "Chybí začátek slevy - měsíc");
    rec.Code = 2;
    return false;
  }
  return true;
}

// One filled part is enough for the end to count as set, but the start counts as empty only when
// both parts are missing. A half-filled start is thus left to CheckDiscountStartGiven.
bool CheckDiscountEndWithoutStart(std::uint8_t kz, std::uint8_t ps,
                                  const std::string& birth_number, std::uint8_t end_month,
                                  std::uint16_t end_year, std::uint8_t start_month,
                                  std::uint16_t start_year, const std::string& items,
                                  TRecHlasErr& rec) {
  if (kz > 8 || ps >= 8 || !has_child(birth_number)) return true;
  const bool end_set = end_month != 0 || end_year != 0;
  const bool start_empty = start_month == 0 && start_year == 0;
  if (!end_set || !start_empty) return true;
  return Fail(rec, 3525, 0, kCaptionError, items, "Je vyplněn konec slevy a není vyplněn začátek");
}

bool CheckDiscountEndAfterStart(std::uint8_t kz, const std::string& birth_number,
                                std::uint16_t start_year, std::uint8_t start_month,
                                std::uint16_t end_year, std::uint8_t end_month,
                                const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || end_year == 0) return true;
  // Equal months pass, so a discount may last a single month.
  if (core::MonthOrdinal(start_year, start_month) <= core::MonthOrdinal(end_year, end_month)) return true;
  return Fail(rec, 3530, 0, kCaptionError, items, "Konec slevy musí být větší než začátek nebo nevyplněn");
}

bool CheckDiscountStartNotBeforeBirthYear(std::uint8_t kz, std::uint16_t start_year,
                                          const std::string& birth_number,
                                          const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || start_year == 0) return true;
  const TYPDATUM birth = birth_of(birth_number);
  // Compares years only; the month within the birth year is the concern of
  // CheckDiscountStartAfterBirth.
  if (!IsFilled(birth) || start_year >= birth.ROK) return true;
  return Fail(rec, 3560, 0, kCaptionError, items,
              "Rok začátku slevy je menší než rok narození (v rodném čísle)\r\"" +
                  std::to_string(start_year) + " < " + std::to_string(birth.ROK) + "\"");
}

bool CheckDiscountStartAfterBirth(std::uint8_t kz, const std::string& birth_number,
                                  std::uint16_t start_year, std::uint8_t start_month,
                                  const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || start_year == 0 || start_month == 0 || !has_child(birth_number)) return true;
  core::TYPOBDOBI birth{};
  core::BirthNumberToPeriod(core::TrimSpaces(birth_number), birth);
  // The birth month itself is an allowed start. A birth number that yields no year passes, since
  // there is nothing to compare with.
  if (birth.ROK == 0 || core::MonthOrdinal(start_year, start_month) >= core::MonthOrdinal(birth.ROK, birth.MES))
    return true;
  return Fail(rec, 3550, 0, kCaptionError, items,
              "Chybný měsíc začátku slevy - menší než měsíc narozeni (z rodného čísla)");
}

// With an end year given, only that end is judged against the age limit; an open discount is
// judged by the processing month instead. Rows of a concurrent employment are left out, as
// CheckChildrenInMainEmployment already rejects children there.
bool CheckChildAge26(std::uint8_t kz, const std::string& birth_number, bool concurrent,
                     std::uint8_t end_month, std::uint16_t end_year, std::uint16_t start_year,
                     const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || start_year == 0 || concurrent) return true;
  if (end_year != 0) {
    if (!Age26ReachedByPeriod(birth_number, end_month, end_year)) return true;
    return Fail(rec, 3540, 0, kCaptionError, items, "Ukončení slevy po dosažení 26 let - opravte");
  }
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // The period's month can exceed 12, and such a period is treated as December so that the ordinal
  // stays within the year.
  if (!Age26ReachedByPeriod(birth_number, p.month > 12 ? 12 : p.month, p.year)) return true;
  return Fail(rec, 3540, 0, kCaptionError, items, "Dítě dosáhlo 26 let - ukončete slevu");
}

bool CheckDiscountEndAt26(std::uint8_t kz, const std::string& birth_number,
                          std::uint16_t end_year, std::uint8_t end_month,
                          const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || end_year == 0) return true;
  const TYPDATUM birth = birth_of(birth_number);
  if (!IsFilled(birth) || core::MonthOrdinal(end_year, end_month) <= core::MonthOrdinal(birth.ROK + 27, birth.MES))
    return true;
  return Fail(rec, 3580, 0, kCaptionError, items, "Ukončení slevy po dosažení 26 let - opravte");
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {

namespace {
// The marks that grant nothing for a month, as opposed to the child order numbers 1, 2 and 3.
bool no_benefit(char mark) { return mark == '-' || mark == 'N' || mark == 'X'; }
std::string period_text(int month, int year) {
  return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
}
// Month j of the table as a period of the processing year; month 13 is
// January of the next year.
int table_month_index(int j, int year) {
  return j == 13 ? core::MonthOrdinal(year + 1, 1) : core::MonthOrdinal(year, j);
}
std::string table_month_text(int j, int year) {
  return j == 13 ? period_text(1, year + 1) : period_text(j, year);
}
}  // namespace

// Outside the discount period the mark of the processing month must not grant anything. Subcode 1
// means the period has not begun, subcode 2 that it is over; both need a complete start, so
// without one the rule passes.
bool CheckTaxBenefitMark(int row, std::uint8_t from_month, std::uint16_t from_year,
                         char mark_of_processing_month, std::uint16_t to_year,
                         std::uint8_t to_month, const std::string& items, TRecHlasErr& rec) {
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const int now = core::MonthOrdinal(p.year, p.month > 12 ? 12 : p.month);
  const bool from_set = from_year != 0 && from_month != 0;
  const bool to_set = to_year != 0 && to_month != 0;
  // Narrower than no_benefit: an 'X' is not accepted here.
  const bool allowed = mark_of_processing_month == '-' || mark_of_processing_month == 'N';
  int sub = 0;
  if (from_set && now < core::MonthOrdinal(from_year, from_month) && !allowed)
    sub = 1;
  else if (from_set && to_set && core::MonthOrdinal(to_year, to_month) < now && !allowed)
    sub = 2;
  if (sub == 0) return true;
  rec.Row = row;
  return Fail(rec, 3562, sub, kCaptionError, items,
              "Daňové zvýhodnění v aktuálním měsíci může nabývat pouze hodnot \"-\" nebo \"N\"\r"
              "pro zadané období Aktuálního daňového zvýhodnění (" +
                  period_text(from_month, from_year) + " - " +
                  (to_set ? period_text(to_month, to_year) : std::string("neohraničeno")) + ")");
}

// Checks one row, numbered from 1, and returns at the first finding, so the order of the tests
// decides which subcode is reported. Row, SubCode and Column are written as the check proceeds,
// even when the row passes in the end.
bool CheckChildRowMarks(std::uint8_t kz, std::uint8_t ps, std::uint8_t claim,
                        const std::string& items, TRecHlasErr& rec, int last_month,
                        int first_month, const ChildrenTable& table, std::uint8_t residency,
                        int row) {
  if (kz >= 9 || row < 1 || row > static_cast<int>(table.size())) return true;
  rec.Row = row;
  rec.SubCode = 0;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const int pm = p.month;
  const ChildRow& r = table[row - 1];
  const bool child = has_child(r.birth_first);
  const std::string r_text = std::to_string(row);
  auto fail = [&](int sub, const std::string& message) {
    // Subcode 103 is the one finding shown as a notice; the others are errors.
    return Fail(rec, 3561, sub, sub == 103 ? kCaptionNotice : kCaptionError, items, message);
  };
  // Looks only at later rows, so a pair of equal birth numbers is reported once, at its upper row.
  // Both parts must match. This runs before the month loop, so Column is not set for it.
  if (child)
    for (int i = row + 1; i <= static_cast<int>(table.size()); ++i) {
      const ChildRow& other = table[i - 1];
      if (has_child(other.birth_first) &&
          core::TrimSpaces(other.birth_first) == core::TrimSpaces(r.birth_first) &&
          core::TrimSpaces(other.birth_second) == core::TrimSpaces(r.birth_second))
        return fail(6, "Dítě na řádku: " + r_text + " má stejné Rodné číslo jako na řádku " +
                           std::to_string(i));
    }
  // One filled part is enough here, unlike in CheckTaxBenefitMark, which wants both month and
  // year.
  const bool from_set = r.from_year != 0 || r.from_month != 0;
  const bool to_set = r.to_year != 0 || r.to_month != 0;
  // The bounds keep j within 1 to 13, the size of the marks array.
  for (int j = first_month < 1 ? 1 : first_month; j <= last_month && j <= 13; ++j) {
    rec.Column = j;
    const char mark = r.marks[j - 1];
    // The tested month in the processing year (month 13: January after it).
    const std::string prefix = "Dítě na řádku " + r_text + " v " + table_month_text(j, p.year);
    if (!child) {
      // A row without a child is tested in every month of the range, and even 'N' fails there.
      if (mark != '-' && mark != 'X') return fail(1, prefix + ": je jiný symbol než \"-\", \"X\" a RodČ není zadáno");
      continue;
    }
    // With a child, only the processing month is tested, plus the last month of the range when ps
    // is 10 or claim is 3.
    const bool next_month_case = j != pm && j == last_month && (ps == 10 || claim == 3);
    if (j != pm && !next_month_case) continue;
    // Claim 3 takes effect only in the last month of the range, so in an earlier processing month
    // the row must still carry a mark without benefit.
    const bool claims = claim == 1 || (claim == 3 && j == last_month);
    if ((!claims || residency != 0) && !no_benefit(mark))
      return fail(7, prefix + ": je jiný symbol než \"-\", \"N\", \"X\" a neuplatňuje slevu nebo není rezident");
    // Without any dates the processing month accepts '-' and 'N', while the following month also
    // accepts 'X'.
    if (!from_set && !to_set) {
      if (next_month_case && !no_benefit(mark))
        return fail(8, prefix + ": není vyplněn datum slevy OD nebo musí být \"-\", \"N\" nebo \"X\"");
      if (!next_month_case && mark != '-' && mark != 'N')
        return fail(2, prefix + ": není vyplněn datum slevy OD nebo musí být \"-\" nebo \"N\"");
    }
    // The second tested month is taken as the one right after the processing month, whatever j is,
    // so last_month is expected to be that month. For December 2024 the sum gives January 2025,
    // which matches column 13.
    const int month_p = core::MonthOrdinal(p.year, pm > 12 ? 12 : pm) + (next_month_case ? 1 : 0);
    if (from_set) {
      const int from = core::MonthOrdinal(r.from_year, r.from_month);
      // Both ends are inclusive, and a missing end means the discount still runs.
      const bool runs = from <= month_p && (!to_set || core::MonthOrdinal(r.to_year, r.to_month) >= month_p);
      if (runs) {
        if (claims && residency == 0 && no_benefit(mark)) {
          if (next_month_case) return fail(103, prefix + ": nejpozdějí příští měsíc zadejte číslo (1,2,3)");
          return fail(3, prefix + ": je nutné zadat číslo (1,2,3)");
        }
        // The start is already known not to lie after the tested month, so this leaves only a
        // start in exactly that month. With claim 3 in March and last month 4, a start in March
        // fails and one in April passes.
        if ((ps == 10 || claim == 3) && j == last_month && pm < j &&
            from < table_month_index(j, p.year))
          return fail(9, prefix + ": období slevy OD musí být = " + table_month_text(j, p.year));
      } else if (!no_benefit(mark)) {
        // Turns the ordinal back into year and month. Subtracting 1 first keeps December in its
        // own year: 2024 * 12 + 12 gives 2024 and 12, not 2025 and 0.
        const int y = (month_p - 1) / 12, m = (month_p - 1) % 12 + 1;
        return fail(5, prefix + ": není \"-\" nebo \"N\" nebo \"X\" a období DO < " + period_text(m, y));
      }
    }
    // Marks 1 and 2 may each occur once per month across the children; 3 may repeat. Only rows
    // below are searched, so a clash with a row above shows up when that row is checked.
    if (mark == '1' || mark == '2')
      for (int i = row + 1; i <= static_cast<int>(table.size()); ++i)
        if (has_child(table[i - 1].birth_first) && table[i - 1].marks[j - 1] == mark)
          return fail(4, prefix + ": je \"1\" nebo \"2\" jako na řádku " + std::to_string(i));
    // Once the discount has ended and the mark grants nothing, the ZTP-P flag of the processing
    // month must be cleared as well.
    if (j == pm && to_set && core::MonthOrdinal(r.to_year, r.to_month) < table_month_index(j, p.year) &&
        no_benefit(mark) && r.ztp_p[j - 1])
      return fail(10, "Dítě na řádku " + r_text +
                          " v aktuálním období již nemá slevu, daňové zvýhodnění není nastaveno." +
                          "V aktuálním měsíci již nesmí být nastaveno ZTP-P");
  }
  return true;
}

bool CheckChildTableMarks(std::uint8_t kz, std::uint8_t ps, std::uint8_t claim,
                          const std::string& items, TRecHlasErr& rec, int last_month,
                          int first_month, const ChildrenTable& table, std::uint8_t residency) {
  if (kz >= 9) return true;
  // Going down from row 1 matters for the pairwise tests, since each row looks only at those after
  // it. On failure the record keeps the row and subcode of that finding.
  for (int row = 1; row <= static_cast<int>(table.size()); ++row)
    if (!CheckChildRowMarks(kz, ps, claim, items, rec, last_month, first_month, table, residency, row))
      return false;
  return true;
}

}  // namespace pel::payrolldata
