#pragma once
// The master fields that the employee's derived values read, named by what
// they mean. The holiday, working-time account, average, tax-declaration
// and monthly participation operations read these fields through the names
// below, never through the item codes of definition file 1: several of
// those codes were laid out long ago over other fields, and stored files
// and other tables rely on the codes as they stand, so the codes stay and
// the readers go by name.
//
// kNamedItems lists, for each code such an operation reads by number, the
// field it means; kAbsentItems lists the codes whose meaning has no field
// in the master record at all: their readers are not built, rather than
// built over some other field. A test checks both against the definition
// sources.

#include <string_view>

#include "master/kmen/KmenLayout.h"
#include "records/dfd/ItemCodeRedirects.h"

namespace pel::master::kmen_items {

// ---- working-time account --------------------------------------------------
inline constexpr auto WorkingTimeAccountStart = kmen::KONTOPD_OD;
inline constexpr auto WorkingTimeAccountEnd = kmen::KONTOPD_DO;
// The two values of the account that are reset when the employee cannot be
// in it. The record layout counts STALAMZDAMES among the account's fields
// (cleared with KONTOPD_OD, KONTOPD_DO and PRUMKONTOPD at every read and
// write), not as a wage of its own.
inline constexpr auto WorkingTimeAccountAverage = kmen::PRUMKONTOPD;
inline constexpr auto WorkingTimeAccountValue = kmen::STALAMZDAMES;

// ---- holiday, in hundredths of an hour -------------------------------------
inline constexpr auto HolidayEntitlementHours = kmen::DOVNAROKHOD;
inline constexpr auto HolidayAdditionalHours = kmen::DOVDODATKOVAHOD;
inline constexpr auto HolidayAdjustmentHours = kmen::DOVUPRAVAHOD;   // added to the entitlement
inline constexpr auto HolidayCarriedOverHours = kmen::DOVPREVODHOD;
// The cut for absence: subtracted, and not counted for categories 3 and up.
inline constexpr auto HolidayReductionHours = kmen::DOVKRACABSENCEHOD;
inline constexpr auto HolidayTakenHours = kmen::DOVCERPANIHOD;

// ---- weekly working hours, in hundredths of an hour ------------------------
// Code 28 is the actual week (5a) for every rule that reads it by number, and
// code 29 the legal one (5b); the file's code 28 lies over the legal week and
// its code 29 over another field, so both are redirected for every access by
// code (records/dfd/ItemCodeRedirects.h).
inline constexpr auto ActualWeeklyHours = kmen::SKUTUVAZEK;
inline constexpr auto LegalWeeklyHours = kmen::ZAKONUVAZEK;

// ---- averages ----------------------------------------------------------------
inline constexpr auto AveragingPeriodHours = kmen::HODCTVRTLETI;        // hours worked in the quarter
inline constexpr auto AveragingPeriodGross = kmen::HRUBAMZDACTVRTLETI;  // gross wage of the quarter
inline constexpr auto AverageHourlyEarnings = kmen::PRUMZP;             // hundredths of a crown an hour
inline constexpr auto AverageHourlyEarningsOfQuarterEnd = kmen::PRUMZPNASLQ;  // for the next quarter

// ---- sickness insurance -------------------------------------------------------
// The first period (month and year) of the sickness-insurance assessment
// base, the decisive period the fourteen base rows start from; the file's
// codes 154 and 155 lie over the insured days after the pension entitlement.
inline constexpr auto SicknessBaseFirstMonth = kmen::PRODLRO_M;
inline constexpr auto SicknessBaseFirstYear = kmen::PRODLRO_R;

// ---- tax declaration -------------------------------------------------------
inline constexpr auto TaxpayerDeclaration = kmen::UPLATNENISLEVY;  // SLEVAMES[m] keeps it per month
inline constexpr auto DisabilityRebate = kmen::SLEVAINVAL;         // INVALIDITA[m] keeps it per month
inline constexpr auto FurtherChildren = kmen::SLEVAVICEDETI;       // a count, at the third child's rebate

// ---- pension participation marks per month ('A', 'B', 'X', ' ') -----------
inline constexpr auto ParticipationThisYear = kmen::ROCNIUCASTDP;
inline constexpr auto ParticipationLastYear = kmen::LONIROCNIUCASTDP;
inline constexpr auto ParticipationYearBeforeLast = kmen::PREDLONIROCNIUCASTDP;

// ---- moved by the concurrent-employment take-over, set by the register ----
// The numbers of these items are another numbering's: the file's codes 176,
// 257, 286, 390, 491, 635 and 896-898 lie over child rows, a supplement's
// kind, the sum of insured bases and deduction rows, and 1579, 1621, 1650
// and 1651 over the companion record's reserve; 1810-1814 and 1858 the file
// does not reach. The fields carry the editor's keys instead (6o, 60b, 65a,
// 66d, 66l, 51p, 51o, 51m, 51n, 66n, 42d).
inline constexpr auto HealthLimitation = kmen::TYPZDRAVOTNIHOOMEZENI;
inline constexpr auto AdvanceToAccount = kmen::ZALOHANAUCET;
inline constexpr auto SocialInsuranceParticipation = kmen::SRAZITPOJISTNESOC;
inline constexpr auto SocialInsuranceBaseOfYear = kmen::VZSOCPOJ;
inline constexpr auto LongTermCareContributions = kmen::NEDANPRISPPDP;
inline constexpr auto SickDaysEntitlement = kmen::SICKDAYSNAROK;
inline constexpr auto FreeDaysOfYear = kmen::FREEDAYSROCNAR;
inline constexpr auto FreeDaysEntitlement = kmen::FREEDAYSNAROK;
inline constexpr auto FreeDaysTaken = kmen::FREEDAYSCERP;
// Bit n - 1 set: supplement row n is carried into the salary history.
inline constexpr auto SupplementsToHistory = kmen::PPBITDOMZVH;
inline constexpr auto HealthBenefits = kmen::BENEFITYZDRAV;
inline constexpr auto SickHoursEntitlement = kmen::SICKDAYSNAROKHOD;
// The non-taxable contributions as they stood at the end of last month.
inline constexpr auto LifeInsuranceOfLastMonth = kmen::NEDANPRISPZIVPOJMES;
inline constexpr auto LongTermCareOfLastMonth = kmen::NEDANPRISPPDPMES;
inline constexpr auto PensionSchemeOfLastMonth = kmen::NEDANPRISPPPRIPMES;
inline constexpr auto PensionSavingsOfLastMonth = kmen::NEDANPRISPDPSPORMES;
inline constexpr auto InvestmentProductOfLastMonth = kmen::NEDANPRISPDIPMES;
inline constexpr auto PensionInsuranceOfLastMonth = kmen::NEDANPRISPPPOJMES;
// Hours worked on agreements by farmers and fruit growers, in hundredths.
inline constexpr auto FarmAgreementHours = kmen::DOHODYODPRHODZEM;

// A code read by number and the field it means; `months` 12 for a run of
// codes of months 1 to 12 over the array's elements.
struct NamedItem {
  int code;
  int months;
  const Field* field;
  std::string_view meaning;
};

inline constexpr NamedItem kNamedItems[] = {
    {28, 1, &ActualWeeklyHours, "actual weekly working hours (5a)"},
    {29, 1, &LegalWeeklyHours, "legal weekly working hours (5b)"},
    {90, 1, &TaxpayerDeclaration, "taxpayer declaration of the current state"},
    {92, 1, &DisabilityRebate, "disability kind of the current state"},
    {93, 1, &FurtherChildren, "count of further children"},
    {95, 12, &ParticipationLastYear, "participation mark of a month, last year"},
    {131, 1, &AveragingPeriodHours, "hours worked in the averaging period (Y35a)"},
    {135, 1, &AveragingPeriodGross, "gross wage of the averaging period (Y38b)"},
    {136, 1, &AverageHourlyEarnings, "average hourly earnings now valid"},
    {154, 1, &SicknessBaseFirstMonth, "month of the first period of the sickness-insurance base"},
    {155, 1, &SicknessBaseFirstYear, "year of the first period of the sickness-insurance base"},
    {176, 1, &HealthLimitation, "health limitation (6o)"},
    {257, 1, &AdvanceToAccount, "advance paid to an account (60b)"},
    {274, 12, &ParticipationThisYear, "participation mark of a month, this year"},
    {286, 1, &SocialInsuranceParticipation, "participation in social insurance (65a)"},
    {390, 1, &SocialInsuranceBaseOfYear, "social-insurance assessment base of the year (66d)"},
    {467, 1, &WorkingTimeAccountAverage, "working-time account value reset to 0"},
    {468, 1, &WorkingTimeAccountValue, "working-time account value reset to 0"},
    {469, 1, &WorkingTimeAccountStart, "start of the working-time account"},
    {470, 1, &WorkingTimeAccountEnd, "end of the working-time account"},
    {491, 1, &LongTermCareContributions, "non-taxable long-term care contributions (66l)"},
    {635, 1, &SickDaysEntitlement, "sick days entitlement (51p)"},
    {896, 1, &FreeDaysOfYear, "yearly free days entitlement (51o)"},
    {897, 1, &FreeDaysEntitlement, "free days entitlement (51m)"},
    {898, 1, &FreeDaysTaken, "free days taken (51n)"},
    {1579, 1, &SupplementsToHistory, "supplement rows carried into the salary history"},
    {1621, 1, &HealthBenefits, "health benefits (66n)"},
    {1627, 1, &HolidayEntitlementHours, "holiday entitlement hours"},
    {1628, 1, &HolidayAdditionalHours, "additional holiday hours"},
    {1629, 1, &HolidayTakenHours, "holiday hours taken"},
    {1631, 1, &HolidayAdjustmentHours, "hours adding up to the year's holiday entitlement"},
    {1632, 1, &HolidayCarriedOverHours, "holiday hours carried over"},
    {1634, 1, &HolidayReductionHours, "holiday correction, cancelled for categories 3, 4 and 9"},
    {1650, 1, &SickHoursEntitlement, "sick hours entitlement (51p in hours)"},
    {1651, 1, &LifeInsuranceOfLastMonth, "life insurance contributions, last month (66e)"},
    {1675, 1, &AverageHourlyEarningsOfQuarterEnd, "average hourly earnings of the quarter's end"},
    {1739, 12, &ParticipationYearBeforeLast, "participation mark of a month, two years back"},
    {1810, 1, &LongTermCareOfLastMonth, "long-term care contributions, last month (66l)"},
    {1811, 1, &PensionSchemeOfLastMonth, "pension scheme contributions, last month (66h)"},
    {1812, 1, &PensionSavingsOfLastMonth, "pension savings contributions, last month (66j)"},
    {1813, 1, &InvestmentProductOfLastMonth, "long-term investment product, last month (66k)"},
    {1814, 1, &PensionInsuranceOfLastMonth, "pension insurance contributions, last month (66m)"},
    {1858, 1, &FarmAgreementHours, "hours of agreements of farmers and fruit growers (42d)"},
};

// A code that records::kRedirectedItemCodes sends to another line of
// definition file 1 reaches, for every reader by number, the field named
// here: the one table is that of the definition files, and this checks
// when compiling that both say the same.
[[nodiscard]] constexpr bool RedirectsAgreeWithNamedItems() {
  for (const records::RedirectedItemCode& r : records::kRedirectedItemCodes) {
    if (r.file != 1) continue;
    bool named = false;
    for (const NamedItem& n : kNamedItems) named = named || (n.code == r.code && n.months == 1 && n.field->name == r.field);
    if (!named) return false;
  }
  return true;
}
static_assert(RedirectsAgreeWithNamedItems(), "a redirected item code of file 1 means another field than its named item");

// Codes whose meaning the master record holds nowhere.
struct AbsentItem {
  int code;
  std::string_view meaning;
};

inline constexpr AbsentItem kAbsentItems[] = {
    {46, "date from which the average of code 398 holds"},
    {132, "hours the bonus for a longer period is spread over (Y35b)"},
    {137, "bonus for a longer period (Y39a)"},
    {398, "average hourly earnings valid from the date of code 46"},
    {1815, "weekly hours of the average of code 136"},
    {1816, "weekly hours of the average of code 398"},
    {1857, "weekly hours of the average of code 1675"},
};

// ---- hours kept in hundredths under a whole-number definition -------------
// The weekly hours 5a and 5b, the actual daily hours 5c, the holiday daily
// hours 52e and the holiday hours 51a-51j: the record keeps hundredths of an
// hour while definition file 1 calls them whole numbers. The remaining
// holiday divides the 51 hours by 52e and the daily hours follow 5a, so all
// of them share the one scale. Editors show and take them in hours with two decimals; the stored
// bytes stay hundredths for every other reader. 1 for an item shown as
// stored.
// The hours worked, not worked and of absence the entitlement counts (50c,
// 52a, 52b) are hundredths too, and so are the hours of agreements of the
// year (42b, and 42d of farmers), which the computation sets against its
// limits in hundredths; the annual entitlement 50d is kept in tenths of a day.
[[nodiscard]] constexpr int StoredScale(std::string_view item_key) {
  constexpr std::string_view kHundredths[] = {"5a",  "5b",  "5c",  "52e", "51a", "51b", "51c", "51d", "51e",
                                              "51g", "51h", "51j", "50c", "52a", "52b", "42b", "42d"};
  for (std::string_view key : kHundredths) {
    if (key == item_key) return 100;
  }
  if (item_key == "50d") return 10;
  return 1;
}

}  // namespace pel::master::kmen_items
