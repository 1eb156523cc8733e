#include "editors/master/engine/EditorChecks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/app/input_validators.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/DerivedValues.h"
#include "payrolldata/masterrules/birth_number_rules.h"
#include "payrolldata/masterrules/category_rules.h"
#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/deduction_rules.h"
#include "payrolldata/masterrules/discount_rules.h"
#include "payrolldata/masterrules/hire_exit_rules.h"
#include "payrolldata/masterrules/holiday_rules.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/other_rules.h"
#include "payrolldata/masterrules/parental_rules.h"
#include "payrolldata/masterrules/pension_rules.h"
#include "payrolldata/masterrules/supplement_rules.h"
#include "payrolldata/masterrules/tax_child_rules.h"

namespace pel::editors::master {
namespace {

using core::EditorCheckResult;
using core::TRecHlasErr;

std::uint8_t Byte(const TCheckedControls& c, std::string_view name) {
  return static_cast<std::uint8_t>(std::clamp(c.Number(name), 0, 255));
}

TCheckVerdict Refuse(std::string_view focus) { return {.passes = false, .focus = std::string(focus)}; }

TRecHlasErr& FreshRecord() {
  TRecHlasErr& rec = EditorCheckResult();
  rec.Code = 0;
  rec.SubCode = 0;
  return rec;
}

bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The date edits whose leaving checks the text of a date.
constexpr std::string_view kCheckedDates[] = {
    "de_PredNast", "de_PredVyst", "de_SkutPredVyst", "de_ZacRD", "de_KonPobRP", "de_Narok", "de_DuchOd",
    "de_VypocNarokDuch", "de_DatumPrihlSP", "de_InvalDuchPobiranOd", "de_ZacatekBankrotu", "DFDDateEdit_DatRegJMHZ",
    "DFDDateEdit_DatPredRegJMHZ", "DFDDateEdit_DatOdhlJMHZ", "de_KontoPD_Od", "de_KontoPD_Do", "DE_NarozenVO",
    "DFDDateEdit_PlatnostZmenyKoduStatu", "de_MD_Od", "de_MD_Do", "de_KonRD"};

// The date fields that may stay empty.
constexpr std::string_view kEmptyDatesAllowed[] = {
    "de_PredNast", "de_SkutPredVyst", "de_Narok", "de_DuchOd", "de_SkutVystup", "de_ZacRD", "de_KonRD",
    "de_KonPobRP", "de_DatumNarPoslDitete", "de_MD_Od", "de_MD_Do", "DE_NarozenVO", "de_KontoPD_Od",
    "de_KontoPD_Do", "de_InvalDuchPobiranOd", "DFDDateEdit_DatRegJMHZ", "DFDDateEdit_DatPredRegJMHZ",
    "DFDDateEdit_DatOdhlJMHZ", "DFDDateEdit_JinyDuchodD1", "de_DatumPrihlSP", "de_ZacatekBankrotu",
    "DFDDateEdit_PlatnostZmenyKoduStatu", "DFDDateEdit_TrvaniOpravneniDo", "DFDDateEdit_TrvaniOpravneniOd",
    "de_PredVyst"};

struct DayCountField {
  std::string_view control;
  std::int32_t error_code;
};
// Day counts that hold whole or half days, with the code of their finding.
constexpr DayCountField kDayCounts[] = {
    {"ne_DovZustat2020dny", 3862}, {"ne_DovCerpani2020dny", 3863}, {"ne_SickDays", 3868},
    {"ne_FreeDaysRocNar", 3868},   {"ne_FreeDaysNarok", 3868},     {"ne_FreeDaysCerp", 3868}};

// Names whose emptiness is refused; the titles may stay empty.
constexpr std::string_view kRequiredNames[] = {"se_Prijmeni", "se_Krestni", "se_RodneJmeno"};
constexpr std::string_view kNames[] = {"se_Prijmeni", "se_Krestni", "se_Titul", "se_TitulZa", "se_RodneJmeno"};

template <std::size_t N>
bool Listed(std::string_view name, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

TCheckVerdict CheckDateText(std::string_view control, const TCheckedControls& c, const TCheckModes& modes) {
  std::string text = c.Text(control);
  const bool may_be_empty = modes.read_only || modes.checks_off || DateFieldMayBeEmpty(control) || c.ReadOnly(control);
  // An empty date edit shows only its separators.
  const bool blank = std::none_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  if (blank && may_be_empty) return {.passes = true, .focus = {}, .rewritten_text = std::string{}};
  if (!core::ValidateDateText(text, may_be_empty, c.Label(control), FreshRecord())) return Refuse(control);
  return {.passes = true, .focus = {}, .rewritten_text = text};
}

TCheckVerdict CheckDayCount(std::string_view control, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  for (const DayCountField& f : kDayCounts) {
    if (f.control != control) continue;
    if (!core::ValidateWholeOrHalfDays(c.Label(control), f.error_code, FreshRecord(), c.Real(control))) {
      return Refuse(control);
    }
  }
  return {};
}

TCheckVerdict CheckName(std::string_view control, const TCheckedControls& c) {
  if (core::ValidateNameText(c.Text(control), Listed(control, kRequiredNames), c.Label(control), FreshRecord())) {
    return {};
  }
  return Refuse(control);
}

// The messages of the categories and the state name the item the clerk is
// sent back to: it may lie far down its page.
TCheckVerdict ProcessingCategoryNotZero(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off || c.Number("cb_KatZprac") != 0) return {};
  core::InformOk("Chyba", "Kategorie zpracování nesmí být nulová (1c - Kategorie zpracování)");
  return Refuse("cb_KatZprac");
}

// Working state 30 is the archive's, never typed; 31 (not yet started)
// only for an employee who has never been paid.
TCheckVerdict WorkStatus(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const int ps = c.Number("cb_PracStav");
  if (ps == 31 && modes.has_wage_months) {
    core::InformOk("Chyba", "hodnotu 31 - lze nastavit jen u zaměstnance, který nenastoupil.");
    return Refuse("cb_PracStav");
  }
  if (ps == 30) {
    core::InformOk("Chyba", "Pracovní stav již nesmí mít hodnotu 30 (10d - Pracovní stav)");
    return Refuse("cb_PracStav");
  }
  // 31 is an employee who has not started: no base period yet.
  if (!modes.activation_check || ps == 31) return {};
  const std::optional<core::TYPOBDOBI> first = FirstSicknessBasePeriod(
      ps, {static_cast<std::uint8_t>(modes.processed_month), static_cast<std::uint16_t>(modes.processed_year)},
      c.Date("de_Vystup"));
  if (!first) {
    core::InformOk("Interní nečekávaná chyba",
                   "Zaměstnanec se převádí do stavu a přesto má hodnotu PS jinou\rnež 1-7,10,20-27. Hodnota=" +
                       std::to_string(ps) + "\rKontaktujte prosím naši firmu");
    return {.passes = false};
  }
  if (modes.write_first_base_period) modes.write_first_base_period(*first);
  return {};
}

TCheckVerdict SettlementCategoryNotZero(const TCheckedControls& c) {
  if (c.Number("cb_KatZuct") != 0) return {};
  core::InformOk("Chyba", "Kategorie zúčtování nesmí být nulová (59a - Kategorie zúčtování)");
  return Refuse("cb_KatZuct");
}

TCheckVerdict CompanyCar(const TCheckedControls& c) {
  const auto amount = static_cast<std::int16_t>(std::clamp(c.Number("ne_SluzAuto"), -32768, 32767));
  if (payrolldata::CheckZeroOrAtLeast1000(Byte(c, "cb_KatZprac"), amount, c.Label("ne_SluzAuto"), FreshRecord())) {
    return {};
  }
  return Refuse("ne_SluzAuto");
}

TCheckVerdict LeavingReason(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckExitReason(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), c.Date("de_SkutVystup"),
                                   Byte(c, "cb_DuvVystupu"), c.Label("cb_DuvVystupu"), FreshRecord())) {
    return {};
  }
  return Refuse("cb_DuvVystupu");
}

// The activity detail ("cb_SpecCinnosti") must suit the activity kind; the user returns
// to the control the check was run for.
TCheckVerdict ActivityDetailCheck(std::string_view back_to, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const std::string items = c.Label("cb_SpecCinnosti") + " ; " + c.Label("cb_DruhCinnosti");
  if (payrolldata::CheckActivitySpecification(Byte(c, "cb_SpecCinnosti"), Byte(c, "cb_DruhCinnosti"), items,
                                              FreshRecord())) {
    return {};
  }
  return Refuse(back_to);
}

// Activity kinds 1 and 2 allow only some processing categories; the clerk
// corrects the kind, so the user returns to it and not to the category.
TCheckVerdict ProcessingCategoryForActivity(const TCheckedControls& c) {
  if (payrolldata::CheckProcessingCategory(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), Byte(c, "cb_DruhCinnosti"),
                                           c.Label("cb_DruhCinnosti"), FreshRecord())) {
    return {};
  }
  return Refuse("cb_DruhCinnosti");
}

TCheckVerdict UnitNotZero(const TCheckedControls& c) {
  if (payrolldata::CheckUnitNotZero(c.Number("cb_Utvar"), c.Label("cb_Utvar"), FreshRecord())) return {};
  return Refuse("cb_Utvar");
}

// Without the table of levy accounts only a missing insurer is found; in
// working state 10 that is a warning after which the value may stay, but
// the user is still taken to the insurer.
TCheckVerdict InsurerGiven(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckInsurerInLevyTable(true, nullptr, Byte(c, "cb_KatZprac"), c.Number("cb_Pojistovna"),
                                           Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_SrazitZdravPoj"),
                                           c.Date("de_SkutVystup"), Byte(c, "cb_PracStav"), c.Label("cb_Pojistovna"),
                                           rec)) {
    return {};
  }
  return {.passes = rec.SubCode == 10, .focus = "cb_Pojistovna"};
}

// The start of the employment, whichever of the dates sharing its exit was left.
TCheckVerdict StartDate(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckHireYear(Byte(c, "cb_KatZprac"), c.Date("de_Narozen"), c.Date("de_Nastup"),
                                 c.Label("de_Nastup"), FreshRecord())) {
    return {};
  }
  return Refuse("de_Nastup");
}

// The hours of a weekly time are compared in hours: the edits show the
// record's hundredths as hours.
TCheckVerdict ActualWeeklyHours(const TCheckedControls& c) {
  if (payrolldata::CheckActualWeeklyHours(true, Byte(c, "cb_KatZprac"), c.Real("ne_SkutUvazek"),
                                          c.Real("ne_ZakonUvazek"), c.Label("ne_SkutUvazek"), FreshRecord())) {
    return {};
  }
  return Refuse("ne_SkutUvazek");
}

// The legal weekly hours take one of the allowed times and an employee's
// actual hours lie within what his category and agreement allow. The
// edits show the record's hundredths as hours, which the rule compares.
TCheckVerdict WeeklyHours(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckWeeklyHours(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), Byte(c, "cb_DruhCinnosti"),
                                    c.Real("ne_ZakonUvazek"), c.Real("ne_SkutUvazek"), c.Label("ne_ZakonUvazek"),
                                    c.Label("ne_SkutUvazek"), rec)) {
    return {};
  }
  return Refuse(rec.SubCode == 1 ? "ne_ZakonUvazek" : "ne_SkutUvazek");
}

TCheckVerdict TaxDiscountClaim(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckTaxDiscountClaim(Byte(c, "cb_KatZprac"), Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_Rezident"),
                                         Byte(c, "cb_UplatneniSlevy"), c.Label("cb_UplatneniSlevy"), FreshRecord())) {
    return {};
  }
  return Refuse("cb_UplatneniSlevy");
}

TCheckVerdict StudentAge(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckStudentAge(Byte(c, "cb_KatZprac"), c.Date("de_Narozen"), Byte(c, "cb_Studujici"),
                                   c.Label("cb_Studujici"), FreshRecord())) {
    return {};
  }
  return Refuse("cb_Studujici");
}

// A meal allowance excludes a meal-voucher deduction, each judged from the
// page it is typed on, and stays within the legal maximum.
TCheckVerdict MealAllowance(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const std::string label = c.Label("ne_StravenkovyPausal");
  const double lump_sum = c.Real("ne_StravenkovyPausal");
  if (payrolldata::CheckMealLumpSumExclusive(label, FreshRecord(), lump_sum, c.Real("ne_HodnStravenky")) &&
      payrolldata::CheckMealAllowanceLimit(label, FreshRecord(), lump_sum)) {
    return {};
  }
  return Refuse("ne_StravenkovyPausal");
}

TCheckVerdict MealVoucherDeduction(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckMealVoucherDeductionExclusive(c.Label("ne_HodnStravenky"), FreshRecord(),
                                                      c.Real("ne_StravenkovyPausal"), c.Real("ne_HodnStravenky"))) {
    return {};
  }
  return Refuse("ne_HodnStravenky");
}

TCheckVerdict AgreementAllowedValues(const TCheckedControls& c) {
  if (payrolldata::CheckAgreementAllowedValues(Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_PracStav"),
                                               c.Label("cb_PracStav"), FreshRecord())) {
    return {};
  }
  return Refuse("cb_PracStav");
}

// The settlement category an agreement must have, for the client company
// the settings name; it only gives notice. Mode 1 (basic page) sends the
// user to the activity kind on an activity kind outside 1, 2, 3 and 7,
// mode 2 (wage page) to the category otherwise.
TCheckVerdict AgreementSettlementCategory(int mode, const TCheckedControls& c) {
  TRecHlasErr& rec = FreshRecord();
  const std::string items = c.Label("cb_DruhCinnosti") + " ; " + c.Label("cb_KatZuct");
  if (payrolldata::CheckAgreementSettlementCategory(mode, Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_KatZuct"), items,
                                                    rec)) {
    return {};
  }
  const bool kind = rec.SubCode == 5;
  if (mode == 1) return {.passes = false, .focus = kind ? "cb_DruhCinnosti" : ""};
  return {.passes = false, .focus = kind ? "" : "cb_KatZuct"};
}

TCheckVerdict RunInOrderOf(std::initializer_list<std::function<TCheckVerdict()>> checks) {
  for (const auto& check : checks) {
    TCheckVerdict v = check();
    if (!v.passes) return v;
  }
  return {};
}

std::int16_t Small(const TCheckedControls& c, std::string_view name) {
  return static_cast<std::int16_t>(std::clamp(c.Number(name), -32768, 32767));
}

// The whole-page checks of the holiday page, in their order.
TCheckVerdict MaternityDates(const TCheckedControls& c, const TCheckModes& modes);
TCheckVerdict ParentalLeaveRules(const TCheckedControls& c);
TCheckVerdict SickDays(const TCheckedControls& c, const TCheckModes& modes);

TCheckVerdict HolidayPageRules(const TCheckedControls& c, const TCheckModes& modes) {
  return RunInOrderOf({
      [&] {
        if (payrolldata::CheckMaternityLeaveBalance(
                true, Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), Small(c, "ne_ZustatMatDov"),
                c.Label("cb_PracStav") + " ; " + c.Label("ne_ZustatMatDov"), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse("ne_ZustatMatDov");
      },
      [&] {
        if (payrolldata::CheckMaternityLeaveDays(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"),
                                                 Small(c, "ne_KdnyNemoc"), c.Label("ne_KdnyNemoc"), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse("ne_KdnyNemoc");
      },
      [&] { return MaternityDates(c, modes); },
      [&] { return ParentalLeaveRules(c); },
      [&] { return SickDays(c, modes); },
      [&] {
        TRecHlasErr& rec = FreshRecord();
        const std::string items =
            c.Label("ne_FreeDaysRocNar") + " ; " + c.Label("ne_FreeDaysNarok") + " ; " + c.Label("ne_FreeDaysCerp");
        if (payrolldata::CheckFreeDays(true, items, c.Real("ne_FreeDaysRocNar"), c.Real("ne_FreeDaysNarok"),
                                       c.Real("ne_FreeDaysCerp"), rec)) {
          return TCheckVerdict{};
        }
        return Refuse(rec.SubCode == 1 ? "ne_FreeDaysNarok" : "ne_FreeDaysCerp");
      },
      [&] {
        if (payrolldata::CheckHolidayDrawVsBalance(
                c.Label("ne_DovZustat2020dny") + ";" + c.Label("ne_DovCerpani2020dny"), c.Real("ne_DovZustat2020dny"),
                c.Real("ne_DovCerpani2020dny"), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse("ne_DovCerpaniLonskeHod");
      },
  });
}

// The code in front of a combo entry's text ("SK - Slovensko" gives "SK").
std::string EntryCode(const std::string& text) {
  const std::size_t end = text.find_first_of(" .-");
  return text.substr(0, end);
}

// A rule that refuses asks whether the user corrects the value: Yes puts
// him back on `field`, No keeps the value.
TCheckVerdict CorrectionQuestion(const char* caption, const char* text, std::string_view field) {
  if (core::InformYesNo(caption, text, true) == core::mrYes) return Refuse(field);
  return {};
}

// The date of birth: its text always; with the checks on its year (from
// 1901) and the minimum age at the start of the employment.
TCheckVerdict BirthDate(const TCheckedControls& c, const TCheckModes& modes) {
  if (auto v = CheckDateText("de_Narozen", c, modes); !v.passes) return v;
  if (modes.checks_off) return {};
  if (payrolldata::CheckBirthDateYear(c.Date("de_Narozen"), c.Date("de_Nastup"), Byte(c, "cb_KatZprac"), FreshRecord(),
                                      c.Label("de_Narozen"))) {
    return {};
  }
  return Refuse("de_Narozen");
}

// Birth-number parts hold digits only; an empty part is judged by the
// rules of the whole number.
TCheckVerdict DigitsOnly(std::string_view control, const TCheckedControls& c) {
  if (core::ValidateAllowedChars(c.Text(control), false, false, c.Label(control), FreshRecord())) return {};
  return Refuse(control);
}

// The first part of the birth number: its characters, and unless only
// they are asked for, the number itself.
TCheckVerdict BirthNumberFirstPart(bool chars_only, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (auto v = DigitsOnly("se_RodneCIS1", c); !v.passes || chars_only) return v;
  if (payrolldata::CheckBirthNumber(c.Text("se_RodneCIS1"), Byte(c, "cb_KatZprac"), c.Number("cb_Cizinec") != 0,
                                    FreshRecord(), c.Label("se_RodneCIS1"), Byte(c, "cb_DruhCinnosti"))) {
    return {};
  }
  return Refuse("se_RodneCIS1");
}

// A part a read-only record cannot change is not judged.
TCheckVerdict CharsUnlessReadOnly(std::string_view control, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.read_only || modes.checks_off) return {};
  return DigitsOnly(control, c);
}

// The birth number against the date of birth and the sex; a refusal asks
// whether to correct it. The first part's characters are judged first,
// whatever the modes.
TCheckVerdict BirthNumberAgainstBirthDate(const TCheckedControls& c) {
  if (auto v = DigitsOnly("se_RodneCIS1", c); !v.passes) return v;
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckBirthNumberMatchesBirthDate(true, Byte(c, "cb_PracStav"), c.Text("se_RodneCIS1"), rec,
                                                    c.Label("se_RodneCIS1") + " nebo " + c.Label("se_RodneCis2"),
                                                    Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_Pohlavi"),
                                                    c.Number("cb_Cizinec") != 0, Byte(c, "cb_KatZprac"),
                                                    c.Date("de_Narozen"), c.Text("se_RodneCis2"))) {
    return {};
  }
  return CorrectionQuestion("Opravit? Rodné číslo - datum narození", "Chcete opravit? (rodné číslo - datum narození)",
                            rec.SubCode == 2 ? "se_RodneCis2" : "se_RodneCIS1");
}

TCheckVerdict BirthDateAgainstEntry(const TCheckedControls& c) {
  if (payrolldata::CheckBirthDateMinimumAge(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), c.Date("de_Nastup"),
                                            FreshRecord(), c.Label("de_Narozen"), c.Date("de_Narozen"))) {
    return {};
  }
  return Refuse("de_Narozen");
}

TCheckVerdict BirthNumberSecondPart(const TCheckedControls& c) {
  if (payrolldata::CheckBirthNumberSuffix(c.Text("se_RodneCis2"), Byte(c, "cb_KatZprac"), Byte(c, "cb_Pohlavi"),
                                          FreshRecord(), c.Label("se_RodneCis2"), Byte(c, "cb_DruhCinnosti"),
                                          EntryCode(c.Text("cb_StObcanstvi")), c.Number("cb_Cizinec") != 0,
                                          c.Date("de_Narozen"), c.Text("se_RodneCIS1"))) {
    return {};
  }
  return CorrectionQuestion("Opravit? 2. část rodného čísla", "Chcete opravit? (2. část rodného čísla)",
                            "se_RodneCis2");
}

TCheckVerdict AverageEarningsHours(const TCheckedControls& c) {
  if (payrolldata::CheckAverageEarningsHours(Byte(c, "cb_KatZprac"), c.Label("ne_FondPD_Q"), c.Real("ne_FondPD_Q"),
                                             FreshRecord())) {
    return {};
  }
  return Refuse("ne_FondPD_Q");
}

using Check = std::function<TCheckVerdict()>;

// Runs the checks in order; the first refusal ends the run.
TCheckVerdict RunInOrder(std::initializer_list<Check> checks) {
  for (const Check& check : checks) {
    TCheckVerdict v = check();
    if (!v.passes) return v;
  }
  return {};
}

std::string RowName(const char* prefix, int row) { return prefix + std::to_string(row); }

constexpr int kDeductionRows = 50;

// The row of a control of a row column ("cb_SR_Druh_12" with the prefix
// "cb_SR_Druh_" gives 12), or -1 when the control is not of that column.
int RowOf(std::string_view control, std::string_view prefix, int rows) {
  if (!control.starts_with(prefix) || control.size() == prefix.size()) return -1;
  int row = 0;
  for (const char ch : control.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return -1;
    row = row * 10 + (ch - '0');
    if (row >= rows) return -1;
  }
  return row;
}

struct DeductionRow {
  std::uint8_t order;
  std::uint8_t kind;
  std::string kind_control;
};

DeductionRow DeductionAt(const TCheckedControls& c, int row) {
  return {.order = Byte(c, RowName("cb_SR_Poradi_", row)),
          .kind = Byte(c, RowName("cb_SR_Druh_", row)),
          .kind_control = RowName("cb_SR_Druh_", row)};
}

// Kinds whose order must not repeat in another row.
bool OrderMustBeUnique(std::uint8_t kind) {
  return (kind >= 3 && kind <= 10) || (kind >= 12 && kind <= 26) || (kind >= 28 && kind <= 50) || kind == 59 ||
         (kind >= 61 && kind <= 90);
}

TCheckVerdict DeductionOrderUnique(int row, const TCheckedControls& c) {
  const DeductionRow r = DeductionAt(c, row);
  if (r.order == 0 || !OrderMustBeUnique(r.kind)) return {};
  std::vector<std::string> others;
  for (int other = 0; other < kDeductionRows; ++other) {
    if (other != row) others.push_back(c.Text(RowName("cb_SR_Poradi_", other)));
  }
  const std::string control = RowName("cb_SR_Poradi_", row);
  TRecHlasErr& rec = FreshRecord();
  rec.Code = 3911;
  if (core::IsUniqueInList(c.Text(control), others, 2, c.Label(control), rec)) return {};
  return Refuse(control);
}

// The controls as the checks of one page run have corrected them: a
// corrected combo reads its new number at once, before the window selects
// it, so that the later rules judge the row as it will be saved.
class CorrectedControls : public TCheckedControls {
 public:
  explicit CorrectedControls(const TCheckedControls& shown) : shown_(shown) {}
  int Number(std::string_view name) const override {
    for (const auto& [control, number] : selections) {
      if (control == name) return number;
    }
    for (const auto& [control, value] : values) {
      if (control == name) return static_cast<int>(value);
    }
    return shown_.Number(name);
  }
  double Real(std::string_view name) const override {
    for (const auto& [control, value] : values) {
      if (control == name) return value;
    }
    return shown_.Real(name);
  }
  std::string Text(std::string_view name) const override { return shown_.Text(name); }
  core::TYPDATUM Date(std::string_view name) const override { return shown_.Date(name); }
  std::string Label(std::string_view name) const override { return shown_.Label(name); }
  // The corrections of a verdict taken over; the verdict is handed on.
  TCheckVerdict Take(TCheckVerdict v) {
    Merge(selections, v.selections);
    Merge(values, v.values);
    return v;
  }
  // The verdict with every correction made so far.
  TCheckVerdict With(TCheckVerdict v) const {
    v.selections = selections;
    v.values = values;
    return v;
  }
  std::vector<std::pair<std::string, int>> selections;
  std::vector<std::pair<std::string, double>> values;

 private:
  // A later correction of a control replaces its earlier one; what was
  // taken leaves the verdict.
  template <typename T>
  static void Merge(std::vector<std::pair<std::string, T>>& into, std::vector<std::pair<std::string, T>>& taken) {
    for (auto& t : taken) {
      auto same = std::find_if(into.begin(), into.end(), [&](const auto& x) { return x.first == t.first; });
      if (same != into.end()) {
        same->second = t.second;
      } else {
        into.push_back(t);
      }
    }
    taken.clear();
  }

 public:

 private:
  const TCheckedControls& shown_;
};

// A kind the rule corrected (order 99 to kind 22) is selected in the row's
// kind combo by the window.
TCheckVerdict KindCorrected(const DeductionRow& r, bool corrected) {
  TCheckVerdict v;
  if (corrected) v.selections.emplace_back(r.kind_control, r.kind);
  return v;
}

TCheckVerdict DeductionKindGiven(int row, const TCheckedControls& c, const TCheckModes& /*modes*/) {
  DeductionRow r = DeductionAt(c, row);
  bool corrected = false;
  if (payrolldata::CheckDeductionKindGiven(true, Byte(c, "cb_KatZprac"), r.order, FreshRecord(), corrected,
                                           c.Label(r.kind_control), r.kind)) {
    return KindCorrected(r, corrected);
  }
  return Refuse(r.kind_control);
}

TCheckVerdict DeductionKindAllowed(int row, const TCheckedControls& c, const TCheckModes& /*modes*/) {
  DeductionRow r = DeductionAt(c, row);
  if (r.kind == 0) return {};
  bool corrected = false;
  if (payrolldata::CheckDeductionKindAllowed(true, Byte(c, "cb_KatZprac"), r.order, FreshRecord(), corrected,
                                             c.Label(r.kind_control), r.kind)) {
    return KindCorrected(r, corrected);
  }
  return Refuse(r.kind_control);
}

TCheckVerdict DeductionRate(int row, const TCheckedControls& c, const TCheckModes& /*modes*/) {
  const DeductionRow r = DeductionAt(c, row);
  const std::string rate = RowName("ne_SR_Sazba_", row);
  if (payrolldata::CheckDeductionRateNonZero(true, Byte(c, "cb_KatZprac"), r.order, FreshRecord(), c.Label(rate),
                                             c.Number(rate) != 0, r.kind)) {
    return {};
  }
  return Refuse(rate);
}

TCheckVerdict DeductionPayeeCodes(int row, const TCheckedControls& c, const TCheckModes& /*modes*/) {
  const DeductionRow r = DeductionAt(c, row);
  const std::string output = RowName("cb_SR_Zapis_", row);
  const std::string payee = RowName("cb_SR_PenUstav_", row);
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckDeduction22PayeeCodes(true, Byte(c, "cb_KatZprac"), r.order, rec, c.Label(payee),
                                              c.Label(output), c.Number(payee) != 0, Byte(c, output), r.kind)) {
    return {};
  }
  return Refuse(rec.SubCode == 2 || rec.SubCode == 4 ? output : payee);
}

// A row of kind 11 names a recipient of the recipients table at the one
// bank that kind is paid through; the rule judges the kind, not the output.
TCheckVerdict DeductionPayeeExists(int row, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.payees == nullptr) return {};
  const DeductionRow r = DeductionAt(c, row);
  const std::string payee = RowName("cb_SR_PenUstav_", row);
  if (payrolldata::CheckDeductionPayeeExists(true, Byte(c, "cb_KatZprac"), r.order, FreshRecord(), c.Label(payee),
                                             c.Number(payee), modes.payees, r.kind)) {
    return {};
  }
  return Refuse(payee);
}

TCheckVerdict DeductionDebtBalance(int row, const TCheckedControls& c) {
  const DeductionRow r = DeductionAt(c, row);
  const std::string balance = RowName("ne_SR_Zustatek_", row);
  if (payrolldata::CheckDeductionDebtBalance(true, Byte(c, "cb_KatZprac"), r.order, FreshRecord(), c.Label(balance),
                                             c.Number(balance) != 0, r.kind)) {
    return {};
  }
  return Refuse(balance);
}

// The row of the tax refund of an execution, by its label number (1 to 50).
TCheckVerdict TaxRefundRow(const TCheckedControls& c) {
  constexpr std::string_view kCombo = "cb_RadekProSrazkuVratkyDane";
  const int number = c.Number(kCombo);
  if (number < 1 || number > kDeductionRows) return {};
  const DeductionRow r = DeductionAt(c, number - 1);
  if (!payrolldata::CheckDeductionReferenceOrder(r.order, number, c.Label(kCombo), FreshRecord()) ||
      !payrolldata::CheckDeductionReferenceKind(r.order, r.kind, number, FreshRecord(), c.Label(kCombo))) {
    return Refuse(kCombo);
  }
  return {};
}

TCheckVerdict AdvanceToAccountDeduction(const TCheckedControls& c) {
  std::vector<std::uint8_t> orders;
  for (int row = 0; row < kDeductionRows; ++row) orders.push_back(Byte(c, RowName("cb_SR_Poradi_", row)));
  int found = -1;
  if (payrolldata::CheckDeductionOrderSequence(true, Byte(c, "cb_PracStav"), c.Number("cb_ZalohaNaUcet") != 0,
                                               FreshRecord(), c.Label("cb_ZalohaNaUcet"), found, orders)) {
    return {};
  }
  return Refuse("cb_ZalohaNaUcet");
}

TCheckVerdict BankruptcyDetails(const TCheckedControls& c) {
  TRecHlasErr& rec = FreshRecord();
  std::string items;
  for (const char* name : {"se_CisDoklBankrot", "ne_UhrazenoBankrot", "cb_PenUstavBankrot", "cb_ZapisBankrot",
                           "cb_PrijemceBankrot", "de_ZacatekBankrotu"}) {
    items += (items.empty() ? "" : " ; ") + c.Label(name);
  }
  // The creditor combo shows an entry even for no creditor (its code 0):
  // only a creditor's code counts as given.
  const std::string creditor = c.Number("cb_PrijemceBankrot") != 0 ? c.Text("cb_PrijemceBankrot") : std::string{};
  if (payrolldata::CheckPersonalBankruptcyItems(c.Real("ne_DluhBankrot"), c.Date("de_ZacatekBankrotu"), creditor, rec,
                                                items, c.Real("ne_UhrazenoBankrot"), c.Number("cb_PenUstavBankrot"),
                                                Byte(c, "cb_ZapisBankrot"), c.Text("se_CisDoklBankrot"))) {
    return {};
  }
  switch (rec.SubCode) {
    case 11:
    case 14:
      return Refuse("cb_PenUstavBankrot");
    case 12:
      return Refuse("de_ZacatekBankrotu");
    case 13:
      return Refuse("cb_ZapisBankrot");
    case 15:
      return Refuse("ne_UhrazenoBankrot");
    case 17:
      return Refuse("cb_PrijemceBankrot");
    default:
      return Refuse("se_CisDoklBankrot");
  }
}

// Each row check over all rows before the next check begins, then the
// checks of the page's single items. A kind corrected in one row is read
// corrected by every later rule.
TCheckVerdict DeductionPageRules(CorrectedControls& c, const TCheckModes& modes) {
  for (auto* row_check : {&DeductionKindGiven, &DeductionKindAllowed, &DeductionRate, &DeductionPayeeCodes}) {
    for (int row = 0; row < kDeductionRows; ++row) {
      if (auto v = c.Take(row_check(row, c, modes)); !v.passes) return v;
    }
  }
  if (auto v = TaxRefundRow(c); !v.passes) return v;
  for (int row = 0; row < kDeductionRows; ++row) {
    if (auto v = DeductionPayeeExists(row, c, modes); !v.passes) return v;
  }
  for (int row = 0; row < kDeductionRows; ++row) {
    if (auto v = DeductionDebtBalance(row, c); !v.passes) return v;
  }
  return RunInOrder({[&] { return AdvanceToAccountDeduction(c); }, [&] { return BankruptcyDetails(c); }});
}

// ---- the children rows (1 to 12) ----

constexpr int kChildRows = 12;

struct ChildRowValues {
  std::string birth;  // the first part of the child's birth number
  std::uint16_t from_year;
  std::uint8_t from_month;
  std::uint16_t to_year;
  std::uint8_t to_month;
};

ChildRowValues ChildAt(const TCheckedControls& c, int row) {
  auto year = [&](const char* prefix) {
    return static_cast<std::uint16_t>(std::clamp(c.Number(RowName(prefix, row)), 0, 65535));
  };
  return {.birth = c.Text(RowName("se_SlevaNaDeti_RodCis1_", row)),
          .from_year = year("cb_SlevaNaDeti_OdRok_"),
          .from_month = Byte(c, RowName("cb_SlevaNaDeti_OdMes_", row)),
          .to_year = year("cb_SlevaNaDeti_DoRok_"),
          .to_month = Byte(c, RowName("cb_SlevaNaDeti_DoMes_", row))};
}

std::string Joined(const TCheckedControls& c, const std::string& a, const std::string& b) {
  return c.Label(a) + " ; " + c.Label(b);
}

// Children are entered in the main employment only.
TCheckVerdict ChildInMainEmployment(int row, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const std::string edit = RowName("se_SlevaNaDeti_RodCis1_", row);
  if (payrolldata::CheckChildrenInMainEmployment(Byte(c, "cb_KatZprac"), c.Text(edit), c.Number("yn_Soubeh") != 0,
                                                 c.Label(edit), FreshRecord())) {
    return {};
  }
  return Refuse(edit);
}

// The exit check of a child's birth number: children only in the main
// employment, a valid date part not after the processed period; the
// child's date of birth then follows from it (emptied for a year 0).
TCheckVerdict ChildBirthNumber(int row, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (auto v = ChildInMainEmployment(row, c, modes); !v.passes) return v;
  const std::string edit = RowName("se_SlevaNaDeti_RodCis1_", row);
  const std::string text = c.Text(edit);
  TRecHlasErr& rec = FreshRecord();
  rec.Code = 3500;
  if (!core::CheckBirthDateNotAfterPeriod(text, false, modes.processed_month, modes.processed_year, c.Label(edit),
                                          rec)) {
    return Refuse(edit);
  }
  const core::TYPDATUM born = core::BirthNumberToPacked(text);
  TCheckVerdict v;
  v.follow_ups.emplace_back(RowName("De_NarozenD", row), born.ROK == 0 ? "  .  .    " : core::DateToDotText(born));
  return v;
}

TCheckVerdict DiscountStartYearAfterBirth(int row, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const std::string combo = RowName("cb_SlevaNaDeti_OdRok_", row);
  const ChildRowValues r = ChildAt(c, row);
  if (payrolldata::CheckDiscountStartNotBeforeBirthYear(Byte(c, "cb_KatZprac"), r.from_year, r.birth, c.Label(combo),
                                                        FreshRecord())) {
    return {};
  }
  return Refuse(combo);
}

// Zeros around a part mean nothing was typed.
bool Given(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  return t.find_first_not_of('0') != std::string::npos;
}

TCheckVerdict ChildNames(const TCheckedControls& c) {
  for (int row = 1; row <= kChildRows; ++row) {
    if (!Given(c.Text(RowName("se_SlevaNaDeti_RodCis1_", row)))) continue;
    for (const auto& [prefix, text] : {std::pair{"se_SlevaNaDeti_Krestni_", "Není vyplněno Jméno dítěte"},
                                       std::pair{"se_SlevaNaDeti_Prijmeni_", "Není vyplněno Příjmení dítěte"}}) {
      const std::string name = RowName(prefix, row);
      if (Given(c.Text(name))) continue;
      core::InformOk("Chyba", text);
      return Refuse(name);
    }
  }
  return {};
}

// A whole birth number that is no valid number is asked about: the user
// corrects it or lets it stand.
TCheckVerdict ChildBirthNumbers(const TCheckedControls& c) {
  for (int row = 1; row <= kChildRows; ++row) {
    const std::string first = RowName("se_SlevaNaDeti_RodCis1_", row), second = RowName("se_SlevaNaDeti_RodCis2_", row);
    if (!Given(c.Text(second))) continue;
    const std::string number = core::TrimSpaces(c.Text(first)) + core::TrimSpaces(c.Text(second));
    if (core::CheckBirthNumberModulo11(number, c.Label(first) + " / " + c.Label(second), FreshRecord())) continue;
    if (core::InformYesNo("Opravit? rodné číslo", "Chcete rodné číslo opravit?", true) == core::mrYes) {
      return Refuse(first);
    }
  }
  return {};
}

// 23d claims more than twelve children: every row should then be used.
TCheckVerdict MoreThan12Children(const TCheckedControls& c) {
  if (c.Number("cb_SlevaViceDeti") == 0) return {};
  for (int row = 1; row <= kChildRows; ++row) {
    const std::string used = core::TrimSpaces(c.Text(RowName("se_SlevaNaDeti_RodCis1_", row))) +
                             core::TrimSpaces(c.Text(RowName("se_SlevaNaDeti_RodCis2_", row))) +
                             core::TrimSpaces(c.Text(RowName("se_SlevaNaDeti_Krestni_", row)));
    if (!used.empty()) continue;
    if (core::InformYesNo("Varování - je v pořádku?",
                          std::to_string(row) +
                              ". řádek v seznamu dětí není použit a přesto máte vyplněn 23d-Více jak 12 dětí\r"
                              "Domníváme se, že by 23d mělo být nulové. Je to podle vás přesto v pořádku?",
                          false) == core::mrYes) {
      core::InformOk("Info", "Kontaktujte nás prosím k ujasnění situace");
      return {};
    }
    return Refuse("cb_SlevaViceDeti");
  }
  return {};
}

// The current month's mark of each row against the row's period of the
// discount.
TCheckVerdict TaxBenefitMarks(const TCheckedControls& c) {
  for (int row = 1; row <= kChildRows; ++row) {
    const std::string current = RowName("cb_AktVyseDanZvyh_", row);
    const ChildRowValues r = ChildAt(c, row);
    if (!payrolldata::CheckTaxBenefitMark(row, r.from_month, r.from_year, c.CodeChar(current), r.to_year, r.to_month,
                                          c.Label(current), FreshRecord())) {
      return Refuse(current);
    }
  }
  return {};
}

std::string GridCell(const char* prefix, int row, int month) {
  return prefix + std::to_string(row) + "_" + std::to_string(month);
}

// The children table the month rule judges: the rows as typed, the grid's
// slots the view lets count and, over them, the current month's controls.
payrolldata::ChildrenTable ChildTableForMonths(const TCheckedControls& c, const TChildMonthSlots& slots, int pm) {
  payrolldata::ChildrenTable table;
  for (int row = 1; row <= kChildRows; ++row) {
    payrolldata::ChildRow& r = table[static_cast<std::size_t>(row - 1)];
    const ChildRowValues v = ChildAt(c, row);
    r.birth_first = core::TrimSpaces(v.birth).substr(0, 6);
    r.birth_second = core::TrimSpaces(c.Text(RowName("se_SlevaNaDeti_RodCis2_", row))).substr(0, 4);
    r.from_month = v.from_month;
    r.from_year = v.from_year;
    r.to_month = v.to_month;
    r.to_year = v.to_year;
    const bool current_disability = c.Number(RowName("yn_AktSlevaNaDeti_ZTPP_", row)) != 0;
    r.ztp_p[0] = current_disability;
    for (const int m : slots.from_grid) {
      const auto at = static_cast<std::size_t>(m - 1);
      r.marks[at] = c.CodeChar(GridCell("cb_MesVyseDanZvyh_", row, m));
      r.ztp_p[at] = c.Number(GridCell("yn_SlevaNaDeti_ZTPP_", row, m)) != 0;
    }
    const auto now = static_cast<std::size_t>(pm - 1);
    r.marks[now] = c.CodeChar(RowName("cb_AktVyseDanZvyh_", row));
    r.ztp_p[now] = current_disability;
  }
  return table;
}

// The rules over each row's period of the discount, each over all rows
// before the next begins.
TCheckVerdict ChildDiscountPeriods(const TCheckedControls& c) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac");
  using RowCheck = std::function<TCheckVerdict(int, const ChildRowValues&)>;
  auto field = [](const char* prefix, int row) { return RowName(prefix, row); };
  const RowCheck checks[] = {
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_DoRok_", i), month = field("cb_SlevaNaDeti_DoMes_", i);
        TRecHlasErr& rec = FreshRecord();
        if (payrolldata::CheckDiscountEndGiven(kz, r.birth, r.to_year, r.to_month, Joined(c, year, month), rec)) {
          return TCheckVerdict{};
        }
        return Refuse(rec.Code == 1 ? year : month);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_OdRok_", i), month = field("cb_SlevaNaDeti_OdMes_", i);
        TRecHlasErr& rec = FreshRecord();
        if (payrolldata::CheckDiscountStartGiven(kz, r.birth, r.from_year, r.from_month, Joined(c, year, month), rec)) {
          return TCheckVerdict{};
        }
        return Refuse(rec.Code == 1 ? year : month);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_OdRok_", i), month = field("cb_SlevaNaDeti_OdMes_", i);
        if (payrolldata::CheckDiscountEndWithoutStart(kz, Byte(c, "cb_PracStav"), r.birth, r.to_month, r.to_year,
                                                      r.from_month, r.from_year, Joined(c, year, month),
                                                      FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse(month);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_DoRok_", i);
        if (payrolldata::CheckDiscountEndAfterStart(kz, r.birth, r.from_year, r.from_month, r.to_year, r.to_month,
                                                    c.Label(year), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse(year);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_DoRok_", i);
        if (payrolldata::CheckChildAge26(kz, r.birth, c.Number("yn_Soubeh") != 0, r.to_month, r.to_year, r.from_year,
                                         c.Label(year), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse(year);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_OdRok_", i);
        if (payrolldata::CheckDiscountStartAfterBirth(kz, r.birth, r.from_year, r.from_month, c.Label(year),
                                                      FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse(year);
      },
      [&](int i, const ChildRowValues& r) {
        const std::string year = field("cb_SlevaNaDeti_DoRok_", i);
        if (payrolldata::CheckDiscountEndAt26(kz, r.birth, r.to_year, r.to_month, c.Label(year), FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse(year);
      },
  };
  for (const RowCheck& check : checks) {
    for (int row = 1; row <= kChildRows; ++row) {
      if (auto v = check(row, ChildAt(c, row)); !v.passes) return v;
    }
  }
  return {};
}

}  // namespace

char TCheckedControls::CodeChar(std::string_view name) const {
  const std::string text = Text(name);
  const std::string code = text.substr(0, text.find('.'));
  return code.empty() ? '-' : code[0];
}

TChildMonthSlots ChildDiscountMonthSlots(bool corrections, int work_status, int discount_claim, int processed_month) {
  const int pm = processed_month;
  // An employee starting next month has no past month of his own.
  if (work_status == 10) return {.first = pm + 1, .last = pm + 1, .from_grid = {pm + 1}};
  const bool next_month = discount_claim == 3;
  TChildMonthSlots slots{.first = corrections ? 1 : pm, .last = next_month ? pm + 1 : pm, .from_grid = {}};
  if (corrections) {
    for (int m = 1; m < pm; ++m) slots.from_grid.push_back(m);
  }
  if (next_month) slots.from_grid.push_back(pm + 1);
  return slots;
}

bool ChildCorrectionsViewOn(const TCheckedControls& c) {
  const std::string caption = c.Text("b_DetiOpravy");
  return !caption.empty() && caption != "Opravy" && caption != "Úprava";
}

TCheckVerdict ValidChildDiscountMonths(const TCheckedControls& c, const TCheckModes& modes) {
  const int pm = modes.processed_month;
  if (pm < 1 || pm > 12) return {};
  const std::uint8_t claim = Byte(c, "cb_UplatneniSlevy");
  const TChildMonthSlots slots = ChildDiscountMonthSlots(ChildCorrectionsViewOn(c), c.Number("cb_PracStav"), claim, pm);
  const payrolldata::ChildrenTable table = ChildTableForMonths(c, slots, pm);
  const std::string label = c.Label(GridCell("cb_MesVyseDanZvyh_", 1, slots.first)) + " ... " +
                            c.Label(GridCell("cb_MesVyseDanZvyh_", kChildRows, slots.last));
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckChildTableMarks(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), claim, label, rec, slots.last,
                                        slots.first, table, Byte(c, "cb_Rezident"))) {
    return {};
  }
  const int row = rec.Row;
  switch (rec.SubCode) {
    case 103:  // only a reminder that the number is due next month
      return {};
    case 6:
      return Refuse(RowName("se_SlevaNaDeti_RodCis1_", row));
    case 9:
      return Refuse(RowName("cb_SlevaNaDeti_OdMes_", row));
    default:
      return Refuse(rec.Column == pm ? RowName("cb_AktVyseDanZvyh_", row)
                                     : GridCell("cb_MesVyseDanZvyh_", row, rec.Column));
  }
}

namespace {

constexpr int kSupplementRows = 5;

struct SupplementRow {
  std::int32_t wage_kind;
  std::uint8_t rate_type;
  double rate;
  std::string kind, type, rate_edit;
};

SupplementRow SupplementAt(const TCheckedControls& c, int row) {
  const std::string kind = RowName("cb_PP_Druh_", row), type = RowName("cb_PP_TypSaz_", row);
  const std::string rate = RowName("ne_PP_Sazba_", row);
  return {.wage_kind = c.Number(kind), .rate_type = Byte(c, type), .rate = c.Real(rate),
          .kind = kind, .type = type, .rate_edit = rate};
}

// The wage kind of one supplement row against the category, working state
// and activity kind. The code set first (3320 for a changed row, 3324 from
// the page) is the finding's only where the rule names none of its own.
TCheckVerdict SupplementWageKind(int row, std::int32_t code, const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  const SupplementRow r = SupplementAt(c, row);
  TRecHlasErr& rec = FreshRecord();
  rec.Code = code;
  if (payrolldata::CheckSupplementWageKind(true, Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), r.wage_kind,
                                           Byte(c, "cb_DruhCinnosti"), c.Label(r.kind), rec)) {
    return {};
  }
  return Refuse(r.kind);
}

// Rate types 11, 13 and 14 are not for agreements to perform a job nor for
// small-scope employment. From the wage page (mode 0) the row's rate type
// is refused; from the basic page (mode 1) small scope is refused on the
// activity detail, while an agreement is only shown and sends the user to
// the activity kind.
TCheckVerdict SupplementRateTypeForScope(int mode, const TCheckedControls& c) {
  std::string shown_focus;
  for (int row = 1; row <= kSupplementRows; ++row) {
    const SupplementRow r = SupplementAt(c, row);
    const std::string items =
        c.Label(r.type) + "; " + c.Label("cb_DruhCinnosti") + "; " + c.Label("cb_SpecCinnosti");
    TRecHlasErr& rec = FreshRecord();
    if (payrolldata::CheckSupplementRateTypeForScope(true, mode == 1, Byte(c, "cb_DruhCinnosti"), r.rate_type,
                                                     Byte(c, "cb_SpecCinnosti"), items, rec)) {
      continue;
    }
    if (rec.SubCode == 7) return Refuse("cb_SpecCinnosti");
    if (rec.SubCode == 11) return Refuse(r.type);
    if (rec.SubCode == 2) shown_focus = "cb_DruhCinnosti";
  }
  return {.passes = true, .focus = shown_focus};
}

// The supplement rows, row by row within each rule, as the wage page judges them.
TCheckVerdict SupplementRowRules(const TCheckedControls& c, const TCheckModes& modes) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac");
  using RowRule = std::function<TCheckVerdict(int, const SupplementRow&)>;
  const RowRule rules[] = {
      [&](int, const SupplementRow& r) {
        return payrolldata::CheckSupplementWageKindGiven(kz, r.rate_type, r.wage_kind, r.rate, c.Label(r.kind),
                                                         FreshRecord())
                   ? TCheckVerdict{}
                   : Refuse(r.kind);
      },
      [&](int, const SupplementRow& r) {
        return payrolldata::CheckSupplementRateTypeGiven(kz, r.wage_kind, r.rate_type, r.rate, c.Label(r.type),
                                                         FreshRecord())
                   ? TCheckVerdict{}
                   : Refuse(r.type);
      },
      [&](int, const SupplementRow& r) {
        return payrolldata::CheckSupplementRate(kz, r.wage_kind, r.rate_type, r.rate, c.Label(r.rate_edit),
                                                FreshRecord())
                   ? TCheckVerdict{}
                   : Refuse(r.rate_edit);
      },
      [&](int row, const SupplementRow& r) {
        const std::string mark = RowName("chb_PP_SmlOd2024_", row);
        return payrolldata::CheckContractWageKind(kz, r.wage_kind, c.Number(mark) != 0,
                                                  "Smlouva od 2024 řádek č." + std::to_string(row), FreshRecord())
                   ? TCheckVerdict{}
                   : Refuse(mark);
      },
      [&](int row, const SupplementRow&) { return SupplementWageKind(row, 3324, c, modes); },
      [&](int, const SupplementRow& r) {
        return payrolldata::CheckConcurrentEmploymentContributions(true, c.Number("yn_Soubeh") != 0, r.wage_kind,
                                                                   c.Label(r.kind), FreshRecord())
                   ? TCheckVerdict{}
                   : Refuse(r.kind);
      },
      [&](int, const SupplementRow& r) {
        return payrolldata::CheckSupplementRateType(kz, r.rate_type, c.Label(r.type), FreshRecord()) ? TCheckVerdict{}
                                                                                                     : Refuse(r.type);
      },
  };
  for (const RowRule& rule : rules) {
    for (int row = 1; row <= kSupplementRows; ++row) {
      if (auto v = rule(row, SupplementAt(c, row)); !v.passes) return v;
    }
  }
  if (auto v = SupplementRateTypeForScope(0, c); !v.passes) return v;
  for (int row = 1; row <= kSupplementRows; ++row) {
    const SupplementRow r = SupplementAt(c, row);
    if (!payrolldata::CheckRateTypeForWageKind(r.wage_kind, r.rate_type, c.Label(r.type), FreshRecord())) {
      return Refuse(r.type);
    }
  }
  return {};
}

// A supplement paid on behalf of the employee wants its deduction; only a
// notice, the pages are left anyway. All five rows go to the rule, which
// names the row by its place; deduction rows without an order are unused.
void WarnWageItemDeductionPairs(const TCheckedControls& c) {
  std::vector<std::int32_t> wage_kinds;
  for (int row = 1; row <= kSupplementRows; ++row) wage_kinds.push_back(c.Number(RowName("cb_PP_Druh_", row)));
  std::vector<std::int32_t> deduction_kinds;
  for (int row = 0; row < kDeductionRows; ++row) {
    const DeductionRow r = DeductionAt(c, row);
    if (r.order > 0) deduction_kinds.push_back(r.kind);
  }
  (void)payrolldata::CheckWageItemDeductionPairs(true, Byte(c, "cb_PracStav"), wage_kinds, FreshRecord(),
                                                 deduction_kinds);
}

// The premium rows; each rule reports under the code set before it.
TCheckVerdict PremiumRowRules(const TCheckedControls& c) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac");
  auto coded = [](std::int32_t code) -> TRecHlasErr& {
    TRecHlasErr& rec = FreshRecord();
    rec.Code = code;
    return rec;
  };
  for (int row = 1; row <= 2; ++row) {
    const std::string period = RowName("cb_PremMesObd_", row), percent = RowName("ne_PremMesProc_", row);
    if (!payrolldata::CheckPremiumPeriodOrPercent(kz, Byte(c, period), c.Number(percent), c.Label(percent),
                                                  coded(3349 + row))) {
      return Refuse(percent);
    }
  }
  for (int row = 1; row <= 2; ++row) {
    const std::string period = RowName("cb_PremMesObd_", row), code = RowName("cb_PremMesKod_", row);
    if (!payrolldata::CheckPremiumCodePresent(kz, Byte(c, period), Byte(c, code), c.Label(code), coded(3369 + row))) {
      return Refuse(code);
    }
  }
  for (int row = 1; row <= 2; ++row) {
    const std::string code = RowName("cb_PremCasKod_", row);
    if (!payrolldata::CheckPremiumCode(kz, Byte(c, code), c.Real(RowName("ne_PremCasSazba", row)), c.Label(code),
                                       coded(3769 + row))) {
      return Refuse(code);
    }
  }
  return {};
}

// The two maternity dates: each date's text, then (outside the exit of
// one date) their range; a missing start returns to the start.
TCheckVerdict MaternityDates(const TCheckedControls& c, const TCheckModes& modes) {
  for (const char* date : {"de_MD_Od", "de_MD_Do"}) {
    if (auto v = CheckDateText(date, c, modes); !v.passes) return v;
  }
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckDateRange(c.Date("de_MD_Od"), c.Date("de_MD_Do"), true,
                                  c.Label("de_MD_Od") + " ; " + c.Label("de_MD_Do"), rec, true)) {
    return {};
  }
  return Refuse(rec.SubCode == 1 ? "de_MD_Od" : "de_MD_Do");
}

TCheckVerdict MaternityBalanceLimit(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (payrolldata::CheckMaternityLeaveBalanceLimit(Small(c, "ne_ZustatMatDov"), c.Label("ne_ZustatMatDov"),
                                                   FreshRecord())) {
    return {};
  }
  return Refuse("ne_ZustatMatDov");
}

// The parental leave: its range, a start for its end, the end against the
// last child's third birthday, the working state of a leave that ended,
// and the end of the allowance after the start.
TCheckVerdict ParentalLeaveRules(const TCheckedControls& c) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac"), ps = Byte(c, "cb_PracStav");
  const core::TYPDATUM start = c.Date("de_ZacRD"), end = c.Date("de_KonRD");
  const std::string both = c.Label("de_ZacRD") + " ; " + c.Label("de_KonRD");
  return RunInOrder({
      [&] {
        if (payrolldata::CheckDateRange(start, end, true, both, FreshRecord(), false) &&
            payrolldata::CheckParentalLeaveStartGiven(kz, start, end, both, FreshRecord()) &&
            payrolldata::CheckParentalLeaveDates(true, kz, ps, both, FreshRecord(), c.Number("ne_DnyOtcovske"),
                                                 c.Date("de_DatumNarPoslDitete"), end, start)) {
          return TCheckVerdict{};
        }
        return Refuse("de_ZacRD");
      },
      [&] {
        if (payrolldata::CheckParentalLeaveStart(true, kz, ps, FreshRecord(), both, end, start)) return TCheckVerdict{};
        return Refuse("de_KonRD");
      },
      [&] {
        if (payrolldata::CheckParentalLeaveEnd(kz, c.Date("de_KonPobRP"), start, c.Label("de_KonPobRP"),
                                               FreshRecord())) {
          return TCheckVerdict{};
        }
        return Refuse("de_KonPobRP");
      },
  });
}

// The health-leave days are kept in hours or in days by the company's
// choice; the drawing may not exceed the entitlement of the same unit.
TCheckVerdict SickDays(const TCheckedControls& c, const TCheckModes& modes) {
  const bool hours = modes.sick_days_type > 2;
  const char* draw = hours ? "ne_SickDaysHod" : "ne_SickDays";
  const char* entitlement = hours ? "ne_SickDaysNarokHod" : "ne_SickDaysNarok";
  if (payrolldata::CheckSickDaysDraw(c.Label(draw), c.Real(entitlement), c.Real(draw), FreshRecord())) return {};
  return Refuse(draw);
}

// The pension findings are shown and move the user, but never keep him on
// the page: mode 1 from the basic page, mode 0 from the totals page.
TCheckVerdict PensionFindings(int mode, const TCheckedControls& c) {
  const std::string items = c.Label("cb_Duchodce") + " : " + c.Label("de_DuchOd");
  std::string focus;
  TRecHlasErr& rec = FreshRecord();
  if (!payrolldata::CheckPensionerRetirementDate(true, Byte(c, "cb_KatZprac"), Byte(c, "cb_Duchodce"), rec, items,
                                                 c.Date("de_DuchOd"), Byte(c, "cb_DruhCinnosti"), c.Date("de_Narok"),
                                                 mode == 0)) {
    if (mode == 0) {
      focus = rec.SubCode == 1 || rec.SubCode == 2 ? "de_DuchOd" : "de_Narok";
    } else if (rec.SubCode == 1) {
      focus = "cb_Duchodce";
    }
  }
  if (!payrolldata::CheckRetirementDateWithoutPensioner(true, c.Number("yn_Soubeh") != 0, c.Date("de_DuchOd"),
                                                        FreshRecord(), items, Byte(c, "cb_Duchodce"))) {
    focus = mode == 1 ? "cb_Duchodce" : "de_DuchOd";
  }
  return {.passes = true, .focus = focus};
}

// Activity kind 22 is reported only from April 2026: the rule's finding
// of an earlier month is a notice; sub-codes 1 and 2 send the user to 62m.
TCheckVerdict ActivityKind22Start(const TCheckedControls& c) {
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckActivityKind22Start(Byte(c, "cb_PracStav"), Byte(c, "cb_DruhCinnosti"),
                                            c.Label("cb_DruhCinnostiProCSSZ"), rec)) {
    return {};
  }
  if (rec.SubCode == 1 || rec.SubCode == 2) return Refuse("cb_DruhCinnostiProCSSZ");
  return {};
}

// An empty pension entitlement date takes the retirement date: the text
// the entitlement date's control then shows (none: it stays).
std::optional<std::string> PensionEntitlementCompleted(const TCheckedControls& c) {
  const core::TYPDATUM shown = c.Date("de_Narok");
  core::TYPDATUM entitlement = shown;
  (void)payrolldata::DefaultPensionEntitlementDate(c.Date("de_DuchOd"), entitlement);
  if (entitlement == shown) return std::nullopt;
  return core::DateToDotText(entitlement);
}

TCheckVerdict SicknessInsuranceDays(const TCheckedControls& c) {
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckSicknessInsuranceDays(true, Small(c, "ne_KDnyPojPoNaroku"), Small(c, "ne_KDnyNemPoNaroku"), rec,
                                              c.Label("de_Narok"), c.Date("de_Narok"), c.Date("de_DuchOd"),
                                              Small(c, "ne_KDnyNeplPoNaroku"))) {
    return {};
  }
  return Refuse(rec.SubCode == 1   ? "ne_KDnyPojPoNaroku"
                : rec.SubCode == 2 ? "ne_KDnyNemPoNaroku"
                                   : "ne_KDnyNeplPoNaroku");
}

// ---- page 0: the dates of the employment and of its end, insurance,
// concurrent and previous employment ----

TCheckVerdict Unless(bool passed, std::string_view field) { return passed ? TCheckVerdict{} : Refuse(field); }

std::string Both(const TCheckedControls& c, std::string_view a, std::string_view b, const char* between = " ; ") {
  return c.Label(a) + between + c.Label(b);
}

// The start of work not before the employment was concluded, unless the
// employment continues the previous one in the same kind of activity.
// An empty start of work is the date check's to refuse when it is left; a
// page check does not judge it as a start before the employment.
TCheckVerdict WorkStartRule(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off || core::IsEmptyDate(c.Date("de_Vstup"))) return {};
  return Unless(payrolldata::CheckEntryNotBeforeHire(Byte(c, "cb_KatZprac"), Byte(c, "cb_DruhCinnosti"),
                                                     modes.stored_activity, c.Date("de_PredVyst"), c.Date("de_Vstup"),
                                                     c.Date("de_Nastup"), modes.stored_specification,
                                                     Byte(c, "cb_SpecCinnosti"), c.Label("de_Vstup"), FreshRecord()),
                "de_Vstup");
}

TCheckVerdict WorkStartDate(const TCheckedControls& c, const TCheckModes& modes) {
  TCheckVerdict text = CheckDateText("de_Vstup", c, modes);
  if (!text.passes) return text;
  TCheckVerdict v = WorkStartRule(c, modes);
  v.rewritten_text = std::move(text.rewritten_text);
  return v;
}

// The actual end not before the last day of the year before, and no
// short-term employment, which the law abolished.
TCheckVerdict ActualLeavingRules(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  if (!payrolldata::CheckExitNotBeforePreviousYear(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"),
                                                   c.Date("de_SkutVystup"), c.Label("de_SkutVystup"), FreshRecord())) {
    return Refuse("de_SkutVystup");
  }
  return Unless(
      payrolldata::CheckShortTermEmploymentAbolished(Byte(c, "cb_PracStav"), Byte(c, "cb_SpecCinnosti"),
                                                     c.Date("de_Nastup"), c.Label("cb_SpecCinnosti"), FreshRecord()),
      "cb_SpecCinnosti");
}

// Leaving the actual end or the day after it judges the actual end; only
// the field left takes its rewritten text.
TCheckVerdict ActualLeavingDate(std::string_view left, const TCheckedControls& c, const TCheckModes& modes) {
  TCheckVerdict text = CheckDateText("de_SkutVystup", c, modes);
  if (!text.passes) return text;
  TCheckVerdict v = ActualLeavingRules(c, modes);
  if (left == "de_SkutVystup") v.rewritten_text = std::move(text.rewritten_text);
  return v;
}

TCheckVerdict FilledValue(std::string_view control, double value) {
  TCheckVerdict v;
  v.values.emplace_back(std::string(control), value);
  return v;
}

// The place of payment takes the unit while it is empty.
TCheckVerdict FillPlaceOfPayment(const TCheckedControls& c) {
  std::int32_t place = c.Number("ne_MistoVyplaty");
  if (!payrolldata::SetIfZero(c.Number("cb_Utvar"), place) || place == 0) return {};
  return FilledValue("ne_MistoVyplaty", place);
}

// An advance only in working state 0; the rule clears it and says so.
TCheckVerdict ResetAdvance(const TCheckedControls& c) {
  double advance = c.Real("ne_Zaloha");
  if (!payrolldata::ResetAdvanceOutsideState0(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), advance)) return {};
  return FilledValue("ne_Zaloha", advance);
}

// The page's advance rule: outside working state 0 the rule reports and
// clears the advance, and the user is told it is gone; the page goes on.
TCheckVerdict ClearAdvanceOutsideState0(const TCheckedControls& c) {
  double advance = c.Real("ne_Zaloha");
  if (payrolldata::CheckAdvanceOnlyInState0(Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), advance,
                                            c.Label("ne_Zaloha"), FreshRecord())) {
    return {};
  }
  core::InformOk("Info", "Záloha byla vynulována");
  TCheckVerdict v = FilledValue("ne_Zaloha", 0);
  v.focus = "ne_Zaloha";
  return v;
}

// Empty legal weekly hours take the company's full weekly working time.
TCheckVerdict FillLegalWeeklyHours(const TCheckedControls& c) {
  double hours = c.Real("ne_ZakonUvazek");
  bool changed = false;
  payrolldata::DefaultWeeklyHours(Byte(c, "cb_KatZprac"), hours, changed);
  return changed ? FilledValue("ne_ZakonUvazek", hours) : TCheckVerdict{};
}

// The personal number of the main employment: the number the picker's
// entry starts with.
std::int32_t MainPersonalNumber(const TCheckedControls& c) {
  const std::string text = core::TrimSpaces(c.Text("stcb_SoubehOsCis"));
  std::int32_t number = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9' || number > 99999999) break;
    number = number * 10 + (ch - '0');
  }
  return number;
}

constexpr const char* kConcurrentItems = "Souběh vs. Hlavní poměr";

// An employment that is no concurrent one refers to no main employment.
TCheckVerdict ClearMainPersonalNumber(const TCheckedControls& c) {
  std::int32_t main = MainPersonalNumber(c);
  if (!payrolldata::ClearConcurrentNumber(Byte(c, "cb_KatZprac"), c.Number("yn_Soubeh") != 0, main)) return {};
  TCheckVerdict v;
  v.follow_ups.emplace_back("stcb_SoubehOsCis", "0");
  return v;
}

TCheckVerdict ConcurrentMainEmployment(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.master_list == nullptr) return {};
  return Unless(payrolldata::CheckConcurrentMainEmployment(true, Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"),
                                                           *modes.master_list, c.Number("yn_Soubeh") != 0,
                                                           MainPersonalNumber(c), kConcurrentItems, FreshRecord()),
                "stcb_SoubehOsCis");
}

TCheckVerdict ConcurrentInsurerAndClaim(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.master_list == nullptr) return {};
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckConcurrentInsurerAndClaim(
          Byte(c, "cb_KatZprac"), Byte(c, "cb_PracStav"), Byte(c, "cb_SrazitZdravPoj"), *modes.master_list,
          c.Number("yn_Soubeh") != 0, MainPersonalNumber(c), Byte(c, "cb_UplatneniSlevy"), c.Number("cb_Pojistovna"),
          kConcurrentItems, rec)) {
    return {};
  }
  return Refuse(rec.Code == 3243 && rec.SubCode == 3 ? "cb_UplatneniSlevy" : "stcb_SoubehOsCis");
}

TCheckVerdict ConcurrentEducation(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.master_list == nullptr) return {};
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckConcurrentEducationCode(Byte(c, "cb_KatZprac"), Byte(c, "cb_DruhCinnosti"),
                                                MainPersonalNumber(c), *modes.master_list, c.CodeChar("cb_Vzdelani"),
                                                c.Number("yn_Soubeh") != 0, kConcurrentItems, rec)) {
    return {};
  }
  return Refuse(rec.Code == 3244 && rec.SubCode == 2 ? "cb_Vzdelani" : "stcb_SoubehOsCis");
}

TCheckVerdict StatePaidHealthInsurance(const TCheckedControls& c) {
  payrolldata::StatePaidHealthInputs in;
  in.kz = Byte(c, "cb_KatZprac");
  in.ps = Byte(c, "cb_PracStav");
  in.dc = Byte(c, "cb_DruhCinnosti");
  in.payer_65b = Byte(c, "cb_SrazitZdravPoj");
  in.job_seeker = Byte(c, "cb_UchazecUP");
  in.maternity_balance = Small(c, "ne_ZustatMatDov");
  in.end_of_study = c.Date("de_KonecStudia");
  in.exit = c.Date("de_SkutVystup");
  in.end_of_parental_allowance = c.Date("de_KonPobRP");
  in.end_of_parental_leave = c.Date("de_KonRD");
  in.start_of_parental_allowance = c.Date("de_ZacRD");
  in.birth = c.Date("de_Narozen");
  in.claim_23a = Byte(c, "cb_UplatneniSlevy");
  in.invalidity_for_tax = Byte(c, "cb_SlevaInval");
  in.student = Byte(c, "cb_Studujici");
  in.pension = Byte(c, "cb_Duchodce");
  in.concurrent = c.Number("yn_Soubeh") != 0;
  return Unless(payrolldata::CheckStatePaidHealthInsurance(in, c.Label("cb_SrazitZdravPoj"), FreshRecord()),
                "cb_SrazitZdravPoj");
}

TCheckVerdict JobSeekerAgreement(const TCheckedControls& c) {
  return Unless(
      payrolldata::CheckJobSeekerAgreement(Byte(c, "cb_KatZprac"), Byte(c, "cb_DruhCinnosti"), Byte(c, "cb_UchazecUP"),
                                           Byte(c, "cb_SrazitZdravPoj"), c.Label("cb_SrazitZdravPoj"), FreshRecord()),
      "cb_SrazitZdravPoj");
}

TCheckVerdict TerminationComplete(const TCheckedControls& c) {
  TRecHlasErr& rec = FreshRecord();
  if (payrolldata::CheckTerminationComplete(c.Date("de_SkutVystup"), Byte(c, "cb_DuvVystupu"),
                                            Both(c, "de_SkutVystup", "cb_DuvVystupu"), rec)) {
    return {};
  }
  return Refuse(rec.SubCode == 1 ? "cb_DuvVystupu" : rec.SubCode == 2 ? "de_SkutVystup" : "");
}

// The previous employment: its start not after its end, and both given.
TCheckVerdict PreviousEmploymentDates(const TCheckedControls& c) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac");
  const core::TYPDATUM start = c.Date("de_PredNast"), end = c.Date("de_SkutPredVyst");
  const std::string items = Both(c, "de_PredNast", "de_SkutPredVyst");
  if (!payrolldata::CheckPreviousEmploymentDates(kz, start, end, items, FreshRecord()) ||
      !payrolldata::CheckPreviousStartGiven(kz, start, end, items, FreshRecord())) {
    return Refuse("de_PredNast");
  }
  return Unless(payrolldata::CheckPreviousExitGiven(kz, start, end, items, FreshRecord()), "de_SkutPredVyst");
}

// The working-time account's rules accept every value today; they are
// asked all the same, so that a condition they gain is judged here.
TCheckVerdict TimeAccountRules(const TCheckedControls& c) {
  const core::TYPDATUM from = c.Date("de_KontoPD_Od"), to = c.Date("de_KontoPD_Do");
  const std::string dates = Both(c, "de_KontoPD_Od", "de_KontoPD_Do");
  const double fixed_wage = c.Real("ne_StalaMzdaMes");
  return RunInOrder({
      [&] { return Unless(payrolldata::CheckTimeAccountDates(from, to, dates, FreshRecord()), "de_KontoPD_Od"); },
      [&] {
        return Unless(payrolldata::CheckTimeAccountFrom(from, c.Label("de_KontoPD_Od"), FreshRecord()),
                      "de_KontoPD_Od");
      },
      [&] {
        return Unless(payrolldata::CheckTimeAccountTo(to, c.Label("de_KontoPD_Do"), FreshRecord()), "de_KontoPD_Do");
      },
      [&] {
        return Unless(payrolldata::CheckTimeAccountCategory(Byte(c, "cb_KatZprac"), fixed_wage, c.Label("cb_KatZprac"),
                                                            FreshRecord()),
                      "cb_KatZprac");
      },
      [&] {
        return Unless(payrolldata::CheckTimeAccountWorkState(Byte(c, "cb_PracStav"), fixed_wage, c.Label("cb_PracStav"),
                                                             FreshRecord()),
                      "cb_PracStav");
      },
  });
}

// The whole-page rules of the basic page over the employment's dates, in
// the page's order, each sending the user to the item it is about.
TCheckVerdict EmploymentDateRules(const TCheckedControls& c) {
  const std::uint8_t kz = Byte(c, "cb_KatZprac"), ps = Byte(c, "cb_PracStav");
  const core::TYPDATUM exit = c.Date("de_SkutVystup"), arising = c.Date("de_Nastup");
  return RunInOrder({
      [&] {
        return Unless(payrolldata::CheckExitDateGiven(kz, ps, exit, c.Label("de_SkutVystup"), FreshRecord()),
                      "de_SkutVystup");
      },
      [&] {
        return Unless(
            payrolldata::CheckExitDateOfEndedEmployment(kz, ps, exit, c.Label("de_SkutVystup"), FreshRecord()),
            "de_SkutVystup");
      },
      [&] {
        return Unless(payrolldata::CheckHireNotAfterExit(kz, exit, arising, c.Label("de_Nastup"), FreshRecord()),
                      "de_Nastup");
      },
      [&] {
        return Unless(
            payrolldata::CheckEntryNotAfterExit(kz, exit, c.Date("de_Vstup"), c.Label("de_Vstup"), FreshRecord()),
            "de_Vstup");
      },
      [&] { return JobSeekerAgreement(c); },
      [&] {
        return Unless(payrolldata::CheckHirePeriod(ps, arising, c.Label("de_Nastup"), FreshRecord()), "de_Nastup");
      },
      [&] {
        return Unless(payrolldata::CheckHireAge(kz, c.Date("de_Narozen"), arising, c.Label("de_Nastup"), FreshRecord()),
                      "de_Nastup");
      },
      [&] { return ProcessingCategoryForActivity(c); },
      [&] { return AgreementAllowedValues(c); },
      [&] { return TerminationComplete(c); },
      [&] {
        return Unless(payrolldata::CheckExitNotBeforePeriod(kz, ps, exit, c.Label("de_SkutVystup"), FreshRecord()),
                      "de_SkutVystup");
      },
  });
}

// The page's rules after the advance rule, up to the main employment.
TCheckVerdict EmploymentAfterAdvanceRules(const TCheckedControls& c, const TCheckModes& modes) {
  return RunInOrder({
      [&] { return ActivityDetailCheck("cb_DruhCinnosti", c, modes); },
      [&] { return ConcurrentMainEmployment(c, modes); },
  });
}

// The rules after the clearing of the main employment's number, up to the
// unit, in the page's order.
TCheckVerdict InsuranceAndPreviousEmploymentRules(const TCheckedControls& c, const TCheckModes& modes) {
  return RunInOrder({
      [&] { return ConcurrentInsurerAndClaim(c, modes); },
      [&] { return ValidEmployerInsuranceDiscount(c, modes); },
      [&] { return ActualWeeklyHours(c); },
      [&] { return StatePaidHealthInsurance(c); },
      [&] { return PreviousEmploymentDates(c); },
      [&] {
        return Unless(payrolldata::CheckPreviousExitBeforeHire(Byte(c, "cb_KatZprac"), c.Date("de_SkutPredVyst"),
                                                               c.Date("de_Nastup"), Both(c, "de_PredVyst", "de_Nastup"),
                                                               FreshRecord()),
                      "de_SkutPredVyst");
      },
      [&] { return UnitNotZero(c); },
  });
}

// The rules of the basic page after the unit.
TCheckVerdict InsurerPeriodAndAccountRules(const TCheckedControls& c, const TCheckModes& modes) {
  return RunInOrder({
      [&] {
        TRecHlasErr& rec = FreshRecord();
        if (payrolldata::CheckInsurerToPeriodGiven(
                Byte(c, "cb_PojistovnaMes"),
                static_cast<std::uint16_t>(std::clamp(c.Number("cb_PojistovnaRok"), 0, 65535)),
                Both(c, "cb_PojistovnaMes", "cb_PojistovnaRok", ", "), rec)) {
          return TCheckVerdict{};
        }
        return Refuse(rec.SubCode == 1 ? "cb_PojistovnaMes" : "cb_PojistovnaRok");
      },
      [&] {
        return Unless(
            payrolldata::CheckExitInCurrentPeriod(modes.stored_exit_set, c.Date("de_SkutVystup"),
                                                  Byte(c, "cb_PracStav"), c.Label("cb_PracStav"), FreshRecord()),
            "cb_PracStav");
      },
      [&] { return TimeAccountRules(c); },
  });
}

// A foreigner who is no resident needs his address in the country; only
// a warning, the page goes on.
void WarnForeignerAddress(const TCheckedControls& c) {
  (void)payrolldata::CheckForeignerAddress(Byte(c, "cb_Cizinec"), Byte(c, "cb_Rezident"), c.Text("se_PobytCrObec"),
                                           c.Text("se_pobytCrPSC"),
                                           c.Label("cb_Cizinec") + " ; " + c.Label("cb_Rezident") + " ; " +
                                               c.Label("se_PobytCrObec") + " ; " + c.Label("se_pobytCrPSC"),
                                           FreshRecord());
}

}  // namespace

TCheckVerdict ValidEmployerInsuranceDiscount(const TCheckedControls& c, const TCheckModes& modes) {
  if (modes.checks_off) return {};
  payrolldata::DiscountItems d;
  d.dc = Byte(c, "cb_DruhCinnosti");
  d.sc = Byte(c, "cb_SpecCinnosti");
  d.participation_65a = Byte(c, "cb_UcastNaNP");
  d.zp_from_26f = c.Date("de_ZPS1_Od");
  d.zp_to_26g = c.Date("de_ZPS1_Do");
  d.tzp_from_26h = c.Date("de_ZPS2_Od");
  d.tzp_to_26i = c.Date("de_ZPS2_Do");
  d.pension = Byte(c, "cb_Duchodce");
  d.reason = c.CodeChar("cb_DuvodSlevaPoj");
  d.registration_65m = c.Date("de_RegistraceSlevaSP");
  d.from_65j = c.Date("de_UplatnitSlevuSP_Od");
  d.to_65k = c.Date("de_UplatnitSlevuSP_Do");
  d.birth = c.Date("de_Narozen");
  d.exit = c.Date("de_SkutVystup");
  d.arising = c.Date("de_Nastup");
  d.organisation_type = payrolldata::CurrentRuleSettings().organisation_type;
  TRecHlasErr& rec = FreshRecord();
  rec.Code = 3255;
  if (payrolldata::CheckEmployerInsuranceDiscount(true, d, c.Label("cb_UcastNaNP"), rec)) return {};
  auto among = [&](std::initializer_list<int> subs) { return std::find(subs.begin(), subs.end(), rec.SubCode) != subs.end(); };
  if (among({3, 53, 101, 116})) return Refuse("de_RegistraceSlevaSP");
  if (among({4, 9, 10, 54, 112, 118})) return Refuse("de_UplatnitSlevuSP_Od");
  if (among({5, 12, 13, 14, 15, 55})) return Refuse("cb_DuvodSlevaPoj");
  if (among({16, 17, 26, 57, 115, 117})) return Refuse("de_UplatnitSlevuSP_Do");
  return Refuse("cb_UcastNaNP");
}

bool DateFieldMayBeEmpty(std::string_view control) {
  return Listed(control, kEmptyDatesAllowed) || control.starts_with("de_SR_DatumDoruceni_");
}

TCheckVerdict CheckActivityChange(std::string_view control, const TCheckedControls& c, const TCheckModes& modes,
                                  int loaded_activity) {
  if (control == "cb_DruhCinnostiProCSSZ") return modes.checks_off ? TCheckVerdict{} : ActivityKind22Start(c);
  if (control != "cb_DruhCinnosti" && control != "cb_SpecCinnosti") return {};
  if (auto v = ActivityDetailCheck(control, c, modes); !v.passes || control == "cb_SpecCinnosti") return v;
  if (modes.checks_off) return {};
  // The combo shows "S...Ano" or " ...Ne": the mark is the entry's first character.
  const std::string shown = c.Text("cb_StatutarZast");
  const std::string items = c.Label("cb_DruhCinnosti") + " ; " + c.Label("cb_StatutarZast");
  (void)payrolldata::CheckStatutoryRepresentativeMark(shown.substr(0, std::min<std::size_t>(shown.size(), 1)),
                                                      static_cast<std::uint8_t>(std::clamp(loaded_activity, 0, 255)),
                                                      Byte(c, "cb_DruhCinnosti"), items, FreshRecord());
  return {};
}

bool SharesStartDateExit(std::string_view control) {
  return In(control, {"de_Nastup", "de_ZPS1_Od", "de_ZPS2_Od", "de_ZPS1_Do", "de_ZPS2_Do"}) ||
         control.starts_with("de_AkceDeti_Datum_");
}

TCheckVerdict CheckFieldOnExit(std::string_view control, const TCheckedControls& c, const TCheckModes& modes) {
  if (Listed(control, kCheckedDates) || control.starts_with("de_SR_DatumDoruceni_")) {
    return CheckDateText(control, c, modes);
  }
  if (Listed(control, kNames)) return CheckName(control, c);
  if (In(control, {"cb_KatZprac", "b_KatZprac"})) return ProcessingCategoryNotZero(c, modes);
  if (control == "cb_KatZuct") return SettlementCategoryNotZero(c);
  if (In(control, {"cb_PracStav", "b_PracStav"})) return WorkStatus(c, modes);
  if (control == "ne_SluzAuto") return CompanyCar(c);
  if (control == "se_RodneCIS1") return BirthNumberFirstPart(false, c, modes);
  if (In(control, {"se_RodneCis2", "DE_RC2VO"})) return CharsUnlessReadOnly(control, c, modes);
  if (control == "DE_RC1VO") return modes.checks_off ? TCheckVerdict{} : DigitsOnly(control, c);
  if (In(control, {"ne_SkutUvazek", "ne_SkutDenUvaz"})) return WeeklyHours(c, modes);
  if (In(control, {"cb_UplatneniSlevy", "b_UplatneniSlevy"})) return TaxDiscountClaim(c, modes);
  if (control == "cb_Studujici") return StudentAge(c, modes);
  if (control == "ne_StravenkovyPausal") return MealAllowance(c, modes);
  if (control == "ne_HodnStravenky") return MealVoucherDeduction(c, modes);
  if (control == "ne_ZustatMatDov") return MaternityBalanceLimit(c, modes);
  if (const int row = RowOf(control, "cb_PP_Druh_", kSupplementRows + 1); row >= 1) {
    return SupplementWageKind(row, 3320, c, modes);
  }
  if (control == "cb_DuvVystupu") return LeavingReason(c, modes);
  if (control == "de_Vstup") return WorkStartDate(c, modes);
  if (In(control, {"de_SkutVystup", "de_Vystup"})) return ActualLeavingDate(control, c, modes);
  if (control == "ne_MistoVyplaty") return FillPlaceOfPayment(c);
  if (control == "ne_Zaloha") return ResetAdvance(c);
  if (control == "ne_ZakonUvazek") return FillLegalWeeklyHours(c);
  if (control == "de_DatumNarPoslDitete") {
    // A birth in a past period only warns that the filing needs a correction.
    TCheckVerdict v = CheckDateText(control, c, modes);
    if (v.passes) (void)payrolldata::WarnChildBirthInPastPeriod(Byte(c, "cb_PracStav"), c.Date(control));
    return v;
  }
  if (In(control, {"cb_Pojistovna", "b_Pojistovna"})) return InsurerGiven(c, modes);
  if (SharesStartDateExit(control)) return StartDate(c, modes);
  if (const int row = RowOf(control, "cb_SR_Poradi_", kDeductionRows); row >= 0) {
    return modes.checks_off ? TCheckVerdict{} : DeductionOrderUnique(row, c);
  }
  for (const std::string_view prefix : {"cb_SR_Druh_", "b_SR_Druh_"}) {
    if (const int row = RowOf(control, prefix, kDeductionRows); row >= 0) {
      return modes.checks_off ? TCheckVerdict{} : DeductionKindAllowed(row, c, modes);
    }
  }
  if (const int row = RowOf(control, "se_SlevaNaDeti_RodCis1_", kChildRows + 1); row >= 1) {
    return ChildBirthNumber(row, c, modes);
  }
  if (const int row = RowOf(control, "cb_SlevaNaDeti_OdRok_", kChildRows + 1); row >= 1) {
    return DiscountStartYearAfterBirth(row, c, modes);
  }
  if (const int row = RowOf(control, "ne_SR_Sazba_", kDeductionRows); row >= 0) {
    return modes.checks_off ? TCheckVerdict{} : DeductionRate(row, c, modes);
  }
  if (const int row = RowOf(control, "ne_SR_Zustatek_", kDeductionRows); row >= 0) {
    return modes.checks_off ? TCheckVerdict{} : DeductionDebtBalance(row, c);
  }
  return CheckDayCount(control, c, modes);
}

void NotifyPersonalBankruptcy(std::int32_t loaded_debt, std::int32_t debt, std::int32_t stored_debt) {
  // A debt the record already had when it was opened is no new bankruptcy.
  if (debt != 0 && loaded_debt == 0 && stored_debt == 0) {
    core::InformOk("Upozornění",
                   "Nastavili jste osobní bankrot. Většina srážek nebude provedena\r"
                   "i když je u nich zadáno nenulové pořadí - nebude na to brán zřetel.");
  } else if (debt == 0 && loaded_debt != 0) {
    core::InformOk("Upozornění",
                   "Deaktivovali jste osobní bankrot. Srážky se budou provádět\rv tom pořadí, jaké mají zadáno.");
  }
}

void TEditorPageChecks::MarkPageChanged(int page) {
  if (page >= 0 && page < kEditorPageCount) PageChanged[static_cast<std::size_t>(page)] = true;
}

void TEditorPageChecks::Reset() { *this = TEditorPageChecks{}; }

TCheckVerdict TEditorPageChecks::CheckPage(int page, bool item_check, std::string_view focused,
                                           const TCheckedControls& c) {
  const auto p = static_cast<std::size_t>(page);
  const bool all = Modes.check_all;
  auto focused_on = [&](std::initializer_list<std::string_view> names) {
    return item_check && (all || In(focused, names));
  };
  const bool whole_page = !Modes.checks_off && !(PageChecked[p] && !PageChanged[p]);
  switch (page) {
    case 0: {
      // The corrections of the page (the place of payment, the legal weekly
      // hours, an advance) are read corrected by every later rule.
      CorrectedControls cc(c);
      std::vector<std::pair<std::string, std::string>> cleared;
      auto basic = [&]() -> TCheckVerdict {
        if (auto v = WorkStatus(cc, Modes); !v.passes) return v;
        if (focused_on({"cb_KatZprac", "b_KatZprac"})) {
          if (auto v = ProcessingCategoryNotZero(cc, Modes); !v.passes) return v;
        }
        if (focused_on({"cb_DruhCinnosti", "b_DruhCinnosti"})) {
          if (auto v = ActivityDetailCheck("cb_DruhCinnosti", cc, Modes); !v.passes) return v;
        }
        if (focused_on({"cb_SpecCinnosti", "b_SpecCinnosti"})) {
          if (auto v = ActivityDetailCheck("cb_SpecCinnosti", cc, Modes); !v.passes) return v;
        }
        if (focused_on({"de_Nastup"})) {
          if (auto v = StartDate(cc, Modes); !v.passes) return v;
        }
        if (focused_on({"de_SkutVystup"})) {
          if (auto v = ActualLeavingDate({}, cc, Modes); !v.passes) return v;
        }
        if (focused_on({"ne_Zaloha"})) (void)cc.Take(ResetAdvance(cc));
        if (focused_on({"cb_Pojistovna", "b_Pojistovna"})) {
          if (auto v = InsurerGiven(cc, Modes); !v.passes) return v;
        }
        if (item_check) {
          for (const char* date : {"de_PredNast", "de_SkutPredVyst"}) {
            if (auto v = CheckDateText(date, cc, Modes); !v.passes) return v;
          }
        }
        (void)cc.Take(FillPlaceOfPayment(cc));
        if (auto v = WorkStartRule(cc, Modes); !v.passes) return v;
        (void)cc.Take(FillLegalWeeklyHours(cc));
        if (auto v = RunInOrder({[&] { return ActualLeavingRules(cc, Modes); },
                                 [&] { return LeavingReason(cc, Modes); }, [&] { return CompanyCar(cc); },
                                 [&] { return WeeklyHours(cc, Modes); }, [&] { return TaxDiscountClaim(cc, Modes); },
                                 [&] { return StudentAge(cc, Modes); }});
            !v.passes) {
          return v;
        }
        if (Modes.checks_off) {
          if (auto v = UnitNotZero(cc); !v.passes) return v;
          (void)cc.Take(ClearAdvanceOutsideState0(cc));
          cleared = ClearMainPersonalNumber(cc).follow_ups;
          return {};
        }
        if (!whole_page) return {};
        if (auto v = RunInOrder({[&] { return ProcessingCategoryNotZero(cc, Modes); },
                                 [&] { return EmploymentDateRules(cc); },
                                 [&] { return cc.Take(ClearAdvanceOutsideState0(cc)); },
                                 [&] { return EmploymentAfterAdvanceRules(cc, Modes); }});
            !v.passes) {
          return v;
        }
        cleared = ClearMainPersonalNumber(cc).follow_ups;
        if (auto v = InsuranceAndPreviousEmploymentRules(cc, Modes); !v.passes) return v;
        // The settlement category of an agreement only gives notice: its
        // refusal marks the page checked, so the notice is not repeated at
        // every page check; while it passes the whole page is judged again
        // at the next one.
        const TCheckVerdict pension = PensionFindings(1, cc);
        if (auto v = InsurerPeriodAndAccountRules(cc, Modes); !v.passes) return v;
        TCheckVerdict scope = SupplementRateTypeForScope(1, cc);
        if (!scope.passes) return scope;
        if (scope.focus.empty()) scope.focus = pension.focus;
        if (const TCheckVerdict notice = AgreementSettlementCategory(1, cc); !notice.passes) {
          PageChecked[p] = true;
          return {.passes = true, .focus = notice.focus.empty() ? scope.focus : notice.focus};
        }
        PageChecked[p] = false;
        return {.passes = true, .focus = scope.focus};
      };
      TCheckVerdict v = cc.With(basic());
      v.follow_ups.insert(v.follow_ups.end(), cleared.begin(), cleared.end());
      return v;
    }
    case 1:
      if (focused_on({"ne_StravenkovyPausal"})) {
        if (auto v = MealAllowance(c, Modes); !v.passes) return v;
      }
      if (auto v = SettlementCategoryNotZero(c); !v.passes) return v;
      if (whole_page) {
        if (auto v = SupplementRowRules(c, Modes); !v.passes) return v;
        WarnWageItemDeductionPairs(c);
        if (auto v = PremiumRowRules(c); !v.passes) return v;
        if (auto v = ConcurrentEducation(c, Modes); !v.passes) return v;
        if (auto v = MealAllowance(c, Modes); !v.passes) return v;
      }
      // After the whole page passed, the agreement's settlement category
      // only gives notice.
      if (whole_page) (void)AgreementSettlementCategory(2, c);
      break;
    case 2:
      if (item_check) {
        if (auto v = CheckDateText("de_DatumNarPoslDitete", c, Modes); !v.passes) return v;
        for (const char* days : {"ne_DovZustat2020dny", "ne_DovCerpani2020dny"}) {
          if (!(all || focused == days)) continue;
          if (auto v = CheckDayCount(days, c, Modes); !v.passes) return v;
        }
      }
      if (Modes.checks_off) return {};
      if (whole_page) {
        if (auto v = HolidayPageRules(c, Modes); !v.passes) return v;
      }
      break;
    case 3:
      if (auto v = AverageEarningsHours(c); !v.passes) return v;
      break;
    case 4:
      if (item_check) {
        for (const char* date : {"de_Narok", "de_DuchOd"}) {
          if (auto v = CheckDateText(date, c, Modes); !v.passes) return v;
        }
      }
      if (whole_page) {
        if (auto v = SicknessInsuranceDays(c); !v.passes) return v;
        if (auto v = ActivityKind22Start(c); !v.passes) return v;
        // The pension findings never refuse; the entitlement date is
        // completed after them.
        TCheckVerdict shown = PensionFindings(0, c);
        if (auto completed = PensionEntitlementCompleted(c)) shown.follow_ups.emplace_back("de_Narok", *completed);
        PageChecked[p] = true;
        return shown;
      }
      break;
    case 5: {
      CorrectedControls corrected(c);
      if (item_check && !Modes.checks_off) {
        if (all || focused == "ne_HodnStravenky") {
          if (auto v = MealVoucherDeduction(c, Modes); !v.passes) return v;
        }
        for (int row = 0; row < kDeductionRows; ++row) {
          const std::string order = RowName("cb_SR_Poradi_", row);
          if (all || focused == order) {
            if (auto v = DeductionOrderUnique(row, corrected); !v.passes) return corrected.With(v);
          }
          if (all || focused == RowName("cb_SR_Druh_", row) || focused == RowName("b_SR_Druh_", row)) {
            if (auto v = corrected.Take(DeductionKindAllowed(row, corrected, Modes)); !v.passes) {
              return corrected.With(v);
            }
          }
        }
      }
      if (whole_page) {
        if (auto v = DeductionPageRules(corrected, Modes); !v.passes) return corrected.With(v);
        WarnWageItemDeductionPairs(corrected);
        PageChecked[p] = true;
      }
      return corrected.With({});
    }
    case 6:
      for (std::string_view name : kNames) {
        if (name == "se_RodneJmeno" || !focused_on({name})) continue;
        if (auto v = CheckName(name, c); !v.passes) return v;
      }
      if (focused_on({"se_RodneCIS1"})) {
        if (auto v = BirthNumberFirstPart(false, c, Modes); !v.passes) return v;
      }
      // Even with the checks off the date of birth and the birth number
      // must agree.
      if (auto v = RunInOrder({[&] { return BirthDate(c, Modes); }, [&] { return BirthNumberAgainstBirthDate(c); },
                               [&] { return CharsUnlessReadOnly("se_RodneCis2", c, Modes); }});
          !v.passes) {
        return v;
      }
      if (whole_page) {
        if (auto v = RunInOrder({[&] { return BirthDateAgainstEntry(c); }, [&] { return BirthNumberSecondPart(c); }});
            !v.passes) {
          return v;
        }
        WarnForeignerAddress(c);
      }
      break;
    case kChildrenPage: {
      // Children are kept on the main employment only.
      if (c.Number("yn_Soubeh") != 0) return {};
      std::vector<std::pair<std::string, std::string>> follow_ups;
      if (item_check) {
        const std::string second = c.Text("DE_RC2VO");
        const std::string first = c.Text("DE_RC1VO");
        if (!second.empty() && second != "0000" && !first.empty() &&
            !core::CheckBirthNumberParts(first, second, true, true, c.Label("DE_RC1VO"), FreshRecord())) {
          return Refuse("DE_RC1VO");
        }
      }
      for (int row = 1; row <= kChildRows; ++row) {
        TCheckVerdict born = ChildBirthNumber(row, c, Modes);
        if (!born.passes) return born;
        for (auto& f : born.follow_ups) follow_ups.push_back(std::move(f));
        if (auto v = DiscountStartYearAfterBirth(row, c, Modes); !v.passes) return v;
      }
      if (whole_page) {
        if (auto v = RunInOrder({[&] { return ChildNames(c); }, [&] { return ChildBirthNumbers(c); },
                                 [&] { return ChildDiscountPeriods(c); }, [&] { return MoreThan12Children(c); },
                                 [&] { return TaxBenefitMarks(c); },
                                 [&] { return ValidChildDiscountMonths(c, Modes); }});
            !v.passes) {
          return v;
        }
      }
      if (whole_page) PageChecked[p] = true;
      return {.passes = true, .focus = {}, .rewritten_text = {}, .follow_ups = std::move(follow_ups)};
    }
    default:
      break;
  }
  if (whole_page) PageChecked[p] = true;
  return {};
}

TCheckVerdict TEditorPageChecks::CheckActivePage(int page, std::string_view focused, const TCheckedControls& c) {
  if (Modes.read_only || page < 0 || page >= kEditorPageCount) return {};
  const auto p = static_cast<std::size_t>(page);
  if (PageChanged[p]) RecordChanged = true;
  TCheckVerdict v = CheckPage(page, RecordChanged, focused, c);
  if (v.passes) PageChanged[p] = false;
  return v;
}

TCheckVerdict TEditorPageChecks::CheckAllPages(const TCheckedControls& c, const std::function<void(int)>& show_page) {
  // The corrections and the follow-up values of the pages that passed go
  // back with the last verdict: a page once passed is not checked again.
  std::vector<std::pair<std::string, int>> selections;
  std::vector<std::pair<std::string, std::string>> follow_ups;
  for (int page = 0; page < kEditorPageCount; ++page) {
    const auto p = static_cast<std::size_t>(page);
    if (PageDone[p]) continue;
    MarkPageChanged(page);
    if (show_page) show_page(page);
    TCheckVerdict v = CheckPage(page, true, {}, c);
    selections.insert(selections.end(), v.selections.begin(), v.selections.end());
    if (!v.passes) {
      v.selections = std::move(selections);
      v.follow_ups = std::move(follow_ups);
      return v;
    }
    for (auto& f : v.follow_ups) follow_ups.push_back(std::move(f));
    PageDone[p] = true;
  }
  Modes.check_all = false;
  TCheckVerdict passed;
  passed.selections = std::move(selections);
  passed.follow_ups = std::move(follow_ups);
  return passed;
}

}  // namespace pel::editors::master
