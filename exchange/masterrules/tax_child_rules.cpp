#include "exchange/masterrules/tax_child_rules.h"

#include "core/app/birth_numbers.h"
#include "core/text/S_STR.h"

namespace pel::exchange {

namespace {
bool has_child(const std::string& birth_number) { return !core::TrimSpaces(birth_number).empty(); }
TYPDATUM birth_of(const std::string& birth_number) {
  std::uint8_t female = 0;
  TYPDATUM date{};
  core::BirthNumberToDate(core::TrimSpaces(birth_number), female, date);
  return date;
}
}  // namespace

bool Age26ReachedByPeriod(const std::string& birth_number, int month, int year) {
  const TYPDATUM birth = birth_of(birth_number);
  if (!IsFilled(birth)) return false;
  int index = PeriodIndex(birth.MES, birth.ROK + 26);
  if (birth.DEN == 1) --index;
  return index < PeriodIndex(month, year);
}

bool CheckTaxDiscountClaim(std::uint8_t kz, std::uint8_t dc, std::uint8_t residency,
                           std::uint8_t claim, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  if (claim >= 8) return Fail(rec, 3410, 0, kCaptionError, items, "Může nabývat 0, 1, 2, 3, 4, 5 nebo 7");
  if (claim == 4 && residency == 0)
    return Fail(rec, 3410, 0, kCaptionError, items, "Uplatnění slevy 4 pouze pro nerezidenty");
  if (dc == 8 && claim != 0 && claim != 5 && claim != 6)
    return Fail(rec, 3410, 0, kCaptionError, items,
                "Pronajatý zaměstnanec uplatnění slevy pouze 0, 5 nebo 6");
  return true;
}

bool CheckStudentEndOfStudy(std::uint8_t kz, std::uint8_t ps, TYPDATUM end_of_study,
                            std::uint8_t student, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || !IsFilled(end_of_study)) return true;
  const std::int32_t first = Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod()));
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
  if (PeriodIndex(birth.MES, birth.ROK) >= PeriodIndex(p.month, p.year - years)) return true;
  return Fail(rec, 3411, 0, kCaptionError, items,
              student == 1 ? "Student je starší 26 let" : "Student je starší 28 let");
}

bool CheckChildrenInMainEmployment(std::uint8_t kz, const std::string& birth_number,
                                   bool concurrent, const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || !concurrent) return true;
  return Fail(rec, 3500, 0, kCaptionError, items, "Děti nutno zadat do hlavního pracovního poměru");
}

bool CheckDiscountEndGiven(std::uint8_t kz, const std::string& birth_number,
                           std::uint16_t end_year, std::uint8_t end_month,
                           const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || (end_year == 0 && end_month == 0)) return true;
  if (end_year == 0) {
    Fail(rec, 3510, 0, kCaptionError, items, "Chybí konec slevy - rok");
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
  if (PeriodIndex(start_month, start_year) <= PeriodIndex(end_month, end_year)) return true;
  return Fail(rec, 3530, 0, kCaptionError, items, "Konec slevy musí být větší než začátek nebo nevyplněn");
}

bool CheckDiscountStartNotBeforeBirthYear(std::uint8_t kz, std::uint16_t start_year,
                                          const std::string& birth_number,
                                          const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || start_year == 0) return true;
  const TYPDATUM birth = birth_of(birth_number);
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
  if (birth.ROK == 0 || PeriodIndex(start_month, start_year) >= PeriodIndex(birth.MES, birth.ROK))
    return true;
  return Fail(rec, 3550, 0, kCaptionError, items,
              "Chybný měsíc začátku slevy - menší než měsíc narozeni (z rodného čísla)");
}

bool CheckChildAge26(std::uint8_t kz, const std::string& birth_number, bool concurrent,
                     std::uint8_t end_month, std::uint16_t end_year, std::uint16_t start_year,
                     const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || start_year == 0 || concurrent) return true;
  if (end_year != 0) {
    if (!Age26ReachedByPeriod(birth_number, end_month, end_year)) return true;
    return Fail(rec, 3540, 0, kCaptionError, items, "Ukončení slevy po dosažení 26 let - opravte");
  }
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (!Age26ReachedByPeriod(birth_number, p.month > 12 ? 12 : p.month, p.year)) return true;
  return Fail(rec, 3540, 0, kCaptionError, items, "Dítě dosáhlo 26 let - ukončete slevu");
}

bool CheckDiscountEndAt26(std::uint8_t kz, const std::string& birth_number,
                          std::uint16_t end_year, std::uint8_t end_month,
                          const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !has_child(birth_number) || end_year == 0) return true;
  const TYPDATUM birth = birth_of(birth_number);
  if (!IsFilled(birth) || PeriodIndex(end_month, end_year) <= PeriodIndex(birth.MES, birth.ROK + 27))
    return true;
  return Fail(rec, 3580, 0, kCaptionError, items, "Ukončení slevy po dosažení 26 let - opravte");
}

}  // namespace pel::exchange
