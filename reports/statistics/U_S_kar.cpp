/*
 * Counts the employees of the processed month and lays the figures out as the text lines of a
 * printed statistic. The entry point builds the lines and then shows them, reporting an error in
 * either step to the user. Building fills a view with the accepted employees, the places of work
 * and that month's wage sheets, and only then counts. One pass over the employees feeds the
 * company, region, place and district totals together, and the output is written from those totals
 * afterwards. Full-time equivalents are summed unrounded and rounded only when a line is
 * formatted.
 */
#include "reports/statistics/U_S_kar.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/monthly/month_input_file.h"
#include "printtemplates/InfoTextReport.h"
#include "records/builtin/classifications.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;

// The statistics' fixed years: a disability or pension dated up to 2026
// counts, and the born in 1971 or earlier are the 55 and over, whatever the
// processed period.
constexpr int kLastCountedYear = 2026;
// The year follows from the fixed 2026: 2026 - 55 = 1971. Only the year is compared, so a birthday
// late in 1971 counts as well.
constexpr int kLastYearOfBirth55 = 1971;
// Also the last index of the region array, which is sized from it, and the end of the loop that
// prints the regions.
constexpr int kUnknownRegion = 16;
// Lower than any list position, so the unknown place comes first among the printed places.
constexpr int kUnknownPlace = -1;
// Sorts after every position of the district list, so "???" comes last.
constexpr int kUnknownDistrict = INT_MAX;
// This and the next marker are negative while every district key is zero or more, so one test for
// a negative tracker covers both "none seen" and "several seen".
constexpr int kNoDistrictYet = -2;
constexpr int kSeveralDistricts = -3;

// The sum keeps its fractions: two half-time employees give 0.5 + 0.5 and print as 1, where
// rounding each one first would give 0.
struct TCountFte {
  std::int64_t count = 0;
  double fte = 0;
  void Add(double f) {
    ++count;
    fte += f;
  }
};

// Education classes: A-D, E/H/J, L, K/M, N, R/T/V; the last index is the
// total of every filled code.
constexpr int kEducationClasses = 6;

// The second index of both tables is the sex code itself, 0 men and 1 women, so a code must be
// checked before it is used there.
struct THeadcountEntry {
  TCountFte all, men, women, disabled1, disabled2, pensioners, slovak, eu, foreign, czech, aged55;
  std::array<std::array<std::int64_t, 2>, kEducationClasses + 1> education{};
  std::array<std::array<std::int64_t, 2>, 10> isco{};  // major groups 1-9; 0 the total
};

// A code outside the classes gives -1. Such an employee is still counted in the total of filled
// codes, so that total can exceed the sum of the six rows.
int EducationClass(char c) {
  switch (c) {
    case 'A': case 'B': case 'C': case 'D': return 0;
    case 'E': case 'H': case 'J': return 1;
    case 'L': return 2;
    case 'K': case 'M': return 3;
    case 'N': return 4;
    case 'R': case 'T': case 'V': return 5;
    default: return -1;
  }
}

// Year 0 does not count as a date, and neither does 2027 or later.
bool CountedYear(int year) { return year >= 1 && year <= kLastCountedYear; }

// One employee into an entry; the pension year is the company's or the
// district's date. Throws core::RangeError for a sex or a CZ-ISCO code the
// entry has no counter for, after what was counted before it.
void CountInto(THeadcountEntry& t, const master::FieldBytes& m, double f, int pension_year) {
  t.all.Add(f);
  // Another sex code is counted in the overall figure but in neither of these two. It raises an
  // error only further down, where it would index a table.
  const int sex = m.u8(kmen::POHLAVI);
  if (sex == 0) t.men.Add(f);
  else if (sex == 1) t.women.Add(f);
  if (CountedYear(m.date(kmen::ZPS1_OD).ROK)) t.disabled1.Add(f);
  if (CountedYear(m.date(kmen::ZPS2_OD).ROK)) t.disabled2.Add(f);
  if (CountedYear(pension_year)) t.pensioners.Add(f);
  // Only value 1 looks at the citizenship text, to separate Slovaks from the other EU citizens. A
  // value above 2 enters none of the four counters.
  switch (m.u8(kmen::CIZINEC)) {
    case 0: t.czech.Add(f); break;
    case 1: (m.text(kmen::STOBCANSTVI) == "SK" ? t.slovak : t.eu).Add(f); break;
    case 2: t.foreign.Add(f); break;
    default: break;
  }
  if (m.date(kmen::NAROZEN).ROK <= kLastYearOfBirth55) t.aged55.Add(f);

  const char code = m.ch(kmen::VZDELANI);
  if (code != '\0' && code != ' ') {
    if (sex > 1) throw core::RangeError("pohlaví " + std::to_string(sex));
    if (const int k = EducationClass(code); k >= 0) ++t.education[static_cast<std::size_t>(k)][sex];
    ++t.education[kEducationClasses][sex];
  }
  // The leading digit of a five-digit code is the major group: 52230 / 10000 = 5. A code below
  // 10000 gives 0 and is left out, which also keeps index 0 free for the total.
  const std::int32_t group = m.i32(kmen::KZAM) / 10000;
  if (group != 0) {
    // Keeps the index inside the ten rows: 100000 would give group 10.
    if (group < 0 || group > 9) throw core::RangeError("KZAM " + std::to_string(m.i32(kmen::KZAM)));
    if (sex > 1) throw core::RangeError("pohlaví " + std::to_string(sex));
    ++t.isco[static_cast<std::size_t>(group)][sex];
    ++t.isco[0][sex];
  }
}

std::string N(std::int64_t v, int w) { return NumberOrBlankText(v, w); }

// A full-time equivalent as printed: rounded halves to even, in 7
// characters; one that 32 bits cannot hold ends the report.
std::string SKarF(double x) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A sum of 0.5 becomes 0 and
  // so prints as blanks, even beside a count of 1.
  const std::int64_t v = core::RoundHalfEvenToInt64(static_cast<long double>(x));
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("přepočtený počet " + std::to_string(v));
  return N(v, 7);
}

std::string SKarLine(const std::string& label, const TCountFte& c) { return label + N(c.count, 9) + SKarF(c.fte); }

// The total is derived from the two sexes here and not stored, so it always agrees with the
// columns beside it.
std::string BySex(const std::string& label, const std::array<std::int64_t, 2>& c, int first_width) {
  return label + N(c[0] + c[1], first_width) + N(c[0], 7) + N(c[1], 7);
}

void DetailBlock(std::vector<std::string>& out, const THeadcountEntry& t) {
  out.push_back(SKarLine(" Počet zaměstnanců muži             ", t.men));
  out.push_back(SKarLine(" Počet zaměstnanců ženy             ", t.women));
  out.push_back(" Počet zaměstnanců OZP              " + N(t.disabled1.count + t.disabled2.count, 9) +
                SKarF(t.disabled1.fte + t.disabled2.fte));
  out.push_back(SKarLine(" Počet zaměstnanců TZP              ", t.disabled2));
  out.push_back(SKarLine(" Počet zaměstnanců 55+              ", t.aged55));
  out.push_back(SKarLine(" Počet zaměstnanců důchodců         ", t.pensioners));
  out.push_back(SKarLine(" Cizinci - Slováci                  ", t.slovak));
  out.push_back(SKarLine(" Cizinci - EU/EHP                   ", t.eu));
  out.push_back(SKarLine(" Cizinci - ostatní                  ", t.foreign));
  out.push_back(SKarLine(" Češi                               ", t.czech));
  out.push_back(" ");
  out.push_back(" Vzděláni                        celkem   muži   ženy          ");
  static const char* const kEducation[kEducationClasses] = {
      " Zakladní a bez vzděláni        ", " Vyučení bez maturity           ", " Vyučení s maturitou            ",
      " Střední s maturitou            ", " Vyšší odborné                  ", " Vysokoškolské                  "};
  for (int k = 0; k < kEducationClasses; ++k) out.push_back(BySex(kEducation[k], t.education[static_cast<std::size_t>(k)], 6));
  out.push_back(" ");
  out.push_back(BySex(" Úhrnem                         ", t.education[kEducationClasses], 6));
  out.push_back(" ");
  out.push_back(" CZ-ICSO   Kategorie zaměstnání  celkem   muži   ženy");
  // The label takes 3 + 29 = 32 columns, as does the total's below with 7 + 25, which keeps the
  // figures aligned.
  for (int k = 1; k <= 9; ++k) out.push_back(BySex(N(k, 3) + SpacesText(29), t.isco[static_cast<std::size_t>(k)], 6));
  out.push_back(" ");
  out.push_back(BySex(" Celkem" + SpacesText(25), t.isco[0], 6));
  out.push_back(" ");
}

const std::string kStars(69, '*');

}  // namespace

// Serves as the filter while the employees are loaded, so the counting itself does not test these
// conditions again.
bool IsHeadcountEmployee(master::Type_Kmen_obj& e, int month, int year) {
  if (e.LoadMarker() != 0) return false;
  if (e.ItemInteger("Y3j") != 0) return false;
  // Only the low byte decides: a stored 259 would read as 3.
  const int kind = e.ItemInteger("Y3f") & 0xFF;
  if (kind != 0 && kind != 3) return false;
  if (e.MPPNM() == 0) return false;
  const int state = e.m().u8(kmen::PRACSTAV);
  if (state == 0) return true;
  // Someone in state 20 counts only in the month of leaving: an exit dated 15 March counts in the
  // March statistic and not in April's.
  if (state != 20) return false;
  const core::TYPDATUM exit = e.m().date(kmen::SKUTVYSTUP);
  return exit.MES == month && exit.ROK == year;
}

// A negative width gives an empty text. Callers rely on this when a number is wider than its
// column.
std::string SpacesText(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

// With width 6, 42 becomes four spaces and "42". A longer number is never cut; it pushes the rest
// of the line to the right.
std::string NumberOrBlankText(std::int64_t value, int n) {
  if (value == 0) return SpacesText(n);
  const std::string digits = std::to_string(value);
  return SpacesText(n - static_cast<int>(digits.size())) + digits;
}

std::string PadRightWithSpaces(std::string_view text, int n) { return core::PadRightToWidth(" ", text, n); }

// Expects a view whose employees are already filtered and whose wage sheets for the month are
// loaded. A missing employee list counts as empty, and a missing list of places puts everyone
// under the unknown place.
std::vector<std::string> HeadcountStatisticsLines(TPEUPTTableIndexFilter& view, int month, int year) {
  const records::TObjectListLau districts;
  const payrolldata::TExtObjectListMvpZuj* places = view.EOLMvpZuj.get();
  // The company's own code stands in for an employee whose code is not found, for the region and
  // the district alike.
  const std::string company_lau = CompanyParameterText("P097");
  const int item = KnownWageSheetItem(payrolldata::WorkingDayItemIndex("pd_PrepStav"), "Statistika zaměstnanců",
                                      "pd_PrepStav");

  THeadcountEntry company;
  std::array<TCountFte, kUnknownRegion + 1> regions{};
  std::map<int, TCountFte> by_place;
  std::map<int, THeadcountEntry> by_district;
  std::int64_t part_time = 0, part_time_women = 0;
  int tracker = kNoDistrictYet;

  const int count = view.EOLKmen ? view.EOLKmen->Count() : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    if (!e) continue;
    try {
      const master::FieldBytes m = e->m();
      // Read before anything is counted, so an error here leaves the employee out of every figure.
      const double f = payrolldata::WageListValue(*e, month, 3, item, {}, "MzlPD", 0);
      // The company takes the pension year from NAROK and the districts below take it from DUCHOD,
      // so the districts' pensioners need not add up to the company's.
      CountInto(company, m, f, m.date(kmen::NAROK).ROK);
      if (m.i16(kmen::SKUTUVAZEK) != m.i16(kmen::ZAKONUVAZEK)) {
        ++part_time;
        if (m.u8(kmen::POHLAVI) == 1) ++part_time_women;
      }
      const std::int32_t number = m.i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA);
      const int place = number > 0 && places ? places->IndexOfNumber(number) : kUnknownPlace;
      by_place[place < 0 ? kUnknownPlace : place].Add(f);

      const std::string lau = m.text(kmen::LAU1);
      int region = records::RegionNumberOf(lau);
      if (region < 0) region = records::RegionNumberOf(company_lau);
      if (region < 0) region = kUnknownRegion;
      regions[static_cast<std::size_t>(region)].Add(f);

      int district = districts.IndexOfCode(lau);
      if (district < 0) district = districts.IndexOfCode(company_lau);
      if (district < 0) district = kUnknownDistrict;
      // Districts 12, 12, 30 take the tracker to 12, 12 and then the "several" marker, which no
      // later district can change back.
      if (tracker == kNoDistrictYet) tracker = district;
      else if (tracker != district) tracker = kSeveralDistricts;
      CountInto(by_district[district], m, f, m.date(kmen::DUCHOD).ROK);
    } catch (const std::exception&) {
      // What was counted for this employee stays; the others are counted.
      core::ShowInfoBox("Chyba Os. číslo " + std::to_string(e->PersonalNumber()), 'E');
    }
  }

  std::vector<std::string> out;
  out.push_back(" " + PadRightWithSpaces(CompanyParameterText("P001"), 67) + core::FormatShortDate(core::TodayDate()));
  out.push_back(" ");
  out.push_back(" Počet zaměstnanců organizace           počet  přepoč. počet stav k: " +
                core::LastDayOfMonthText(year, month));
  out.push_back(" ");
  out.push_back(SKarLine(" Počet zaměstnanců celkem           ", company.all));
  out.push_back(kStars);
  out.push_back(" Počty v krajích :  ");
  const auto& region_names = records::Regions();
  for (int r = 1; r <= kUnknownRegion; ++r) {
    // Region numbers start at 1 and the names at 0, so region 1 takes the name at index 0.
    const TCountFte& c = regions[static_cast<std::size_t>(r)];
    if (c.count == 0) continue;
    if (r == kUnknownRegion || r > static_cast<int>(region_names.size()))
      out.push_back(SKarLine(" Počet ??? kraj                     ", c));
    else
      out.push_back(SKarLine(" Počet " + PadRightWithSpaces(region_names[static_cast<std::size_t>(r - 1)].second, 20) +
                             "\t" + SpacesText(8),
                         c));
  }
  out.push_back(kStars);
  for (const auto& [place, c] : by_place) {
    if (c.count == 0) continue;
    if (place == kUnknownPlace) {
      out.push_back(SKarLine(" Počet obec ???                      ", c));
    } else if (const payrolldata::Type_MvpZuj_obj* p = places ? places->GetItem(place) : nullptr) {
      out.push_back(SKarLine(" Počet obec " + PadRightWithSpaces(p->MunicipalityName(), 24), c));
    }
  }
  out.push_back(kStars);
  out.push_back(" Údaje po za celou firmu :");
  // The company block is printed for several districts or when none was recorded. With a single
  // one it is left out, also when that one is the unknown district, whose key is positive.
  if (tracker < 0) DetailBlock(out, company);
  out.push_back(" Zaměstnanci na zkrácený úvazek " + N(part_time, 6) + " z toho ženy" + N(part_time_women, 3));
  out.push_back(" ");
  out.push_back(kStars);
  out.push_back(" Údaje po okresech :");
  // The keys are positions in the district list, so the blocks follow that list's order.
  for (const auto& [district, t] : by_district) {
    if (t.all.count == 0) continue;
    std::string name = "???";
    if (district != kUnknownDistrict)
      if (const records::TCodeListItem* d = districts.RecordAt(district)) name = core::TrimSpaces(d->StoredText());
    out.push_back(" Okres " + PadRightWithSpaces(name, 25) + "        počet  přepoč. počet");
    DetailBlock(out, t);
  }
  return out;
}

std::vector<std::string> BuildHeadcountStatistics() {
  const TCompanyParamsScope company;
  params::TParam& p = params::CompanyParams();
  // A closing thirteenth period counts December's employees.
  const int month = std::clamp(static_cast<int>(p.GetMonth()), 1, 12);
  const int year = p.GetYear();

  TPEUPTTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  view.EOLKmen->KeepCancelled = false;
  (void)view.EOLKmen->Load([month, year](core::TObject* item, int) {
    // An item of another type casts to null and is rejected.
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && IsHeadcountEmployee(*e, month, year);
  });
  view.EOLMvpZuj = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
  (void)view.EOLMvpZuj->Load({});
  view.EOLMvpZuj->BuildCodeList();
  // The range is the single month whose values the counting reads for each employee.
  view.LoadWageSheets(month, month, 1, -1, false, {});
  // The lines own their text, so the view can be destroyed on return.
  return HeadcountStatisticsLines(view, month, year);
}

void PrintHeadcountStatistics(int) {
  std::vector<std::string> lines;
  try {
    lines = BuildHeadcountStatistics();
  } catch (const std::exception& e) {
    // The run ends without a report, and says why, rather than passing the
    // error to the menu that started it.
    core::ShowReportStartError(e.what());
    return;
  }
  // The lines are passed by address and are declared outside both try blocks, so they outlive the
  // display.
  try {
    (void)printtemplates::ShowInfoTextListReport(&lines, false);
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
  // Reached whether showing succeeded or failed, but not when building failed, since nothing was
  // shown then.
  printtemplates::FreeInfoTextReport();
}

}  // namespace pel::reports
