#include "params/company/param_services.h"

#include <algorithm>

#include "core/anonym/anon_placeholders.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/social_security_offices.h"
#include "core/statutory/statutory_values.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

struct Services {
  std::vector<std::string> part_of_town;
  std::vector<std::string> constant_wage;
  OfficeTableHook offices;
  ExtCodeListHook ext_codes;
};

// The program's one set of hooks; start-up fills it, tests reset it.
Services g_services;

Services& paramServicesServices() { return g_services; }

bool listed(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string trim(std::string_view t) { return core::TrimSpaces(t); }

}  // namespace

void SetPartOfTownClientIds(std::vector<std::string> ids) { paramServicesServices().part_of_town = std::move(ids); }
bool IsPartOfTownClient(std::string_view id) { return listed(paramServicesServices().part_of_town, id); }
void SetConstantWageClientIds(std::vector<std::string> ids) { paramServicesServices().constant_wage = std::move(ids); }
bool IsConstantWageClient(std::string_view id) { return listed(paramServicesServices().constant_wage, id); }

void SetSocialSecurityOfficeTable(OfficeTableHook table) { paramServicesServices().offices = std::move(table); }
std::optional<std::string> SocialSecurityOfficeNameByNumber(int number) {
  if (!paramServicesServices().offices) return SocialSecurityOfficeName(number);
  return paramServicesServices().offices(number);
}

void SetExtCodeListHook(ExtCodeListHook hook) { paramServicesServices().ext_codes = std::move(hook); }
std::string ExtCodeListContentById(int kind, std::int32_t id) {
  return paramServicesServices().ext_codes ? paramServicesServices().ext_codes(kind, id) : std::string{};
}

namespace {

// A year the statutory table does not know is told, and the action that
// asked ends: another year's minimum wage would stand in for this year's.
int KnownYear(int year, const char* function) {
  if (core::statutory::min_monthly_wage(year, 1, 0)) return year;
  const std::string text = std::string("funkce ") + function + " (chybí aktuální rok), kontaktujte naši firmu prosím";
  platform::show_message(platform::kInfoCaption, text, 'W');
  throw core::statutory::StatutoryYearMissing(text);
}

}  // namespace

std::int32_t ZakMinMzdaMes(int year) {
  return *core::statutory::min_monthly_wage(KnownYear(year, "ZakMinMzdaMes"), 1, 0);
}

std::int32_t MinHourlyWageInHundredths(int year, int weekly_hours_x100) {
  const int y = KnownYear(year, "MinHourlyWageInHundredths");
  if (weekly_hours_x100 <= 0 || weekly_hours_x100 >= 4000) return *core::statutory::min_hourly_wage(y, 1, 0);
  if (const auto v = core::statutory::min_hourly_wage_for_week(y, weekly_hours_x100)) return *v;
  // A week the law lists no rate for: the 40-hour rate in proportion.
  const std::int32_t base40 = *core::statutory::min_hourly_wage(y, 1, 0);
  return static_cast<std::int32_t>(
      core::RoundReal(0, static_cast<double>(base40) * 4000.0 / weekly_hours_x100));
}

namespace {

// Two parts trimmed of their spaces, joined by `separator` where both are
// there: what every line of an address is made of. The parts are trimmed
// where they lie and the text is made once (a payslip run makes two lines
// of every employee's address).
std::string JoinTrimmed(std::string_view a, std::string_view separator, std::string_view b) {
  a = core::TrimSpacesView(a);
  b = core::TrimSpacesView(b);
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out;
  out.reserve(a.size() + separator.size() + b.size());
  out.append(a).append(separator).append(b);
  return out;
}

}  // namespace

std::string JoinHouseNumbers(std::string_view descriptive, std::string_view orientation) {
  return JoinTrimmed(descriptive, "/", orientation);
}

std::string JoinPostcodeAndTown(std::string_view postcode, std::string_view town) {
  return JoinTrimmed(postcode, "  ", town);
}

std::string JoinTownAndPart(std::string_view town, std::string_view part) { return JoinTrimmed(town, ", ", part); }

std::string FormatStreetLine(std::string_view town, std::string_view part, std::string_view street,
                             std::string_view orientation, std::string_view descriptive) {
  std::string_view first = core::TrimSpacesView(street);
  if (first.empty()) first = core::TrimSpacesView(part);
  if (first.empty()) first = core::TrimSpacesView(town);
  const std::string numbers = JoinHouseNumbers(descriptive, orientation);
  if (numbers.empty()) return std::string(first);
  if (first.empty()) return numbers;
  std::string line;
  line.reserve(first.size() + 1 + numbers.size());
  line.append(first).append(" ").append(numbers);
  return line;
}

std::string FormatAddress(int layout, std::string_view street, std::string_view descriptive,
                          std::string_view postcode, std::string_view town, std::string_view part,
                          std::string_view orientation) {
  // A line alone is made without the other (a payslip asks for each).
  if (layout == 4) return FormatStreetLine(town, part, street, orientation, descriptive);
  if (layout == 5) return JoinPostcodeAndTown(postcode, town);
  const std::string street_line = FormatStreetLine(town, part, street, orientation, descriptive);
  const std::string town_line = JoinPostcodeAndTown(postcode, town);
  // The part of the town is named only when the street line does not already carry it.
  const std::string part_text = trim(street).empty() ? std::string{} : trim(part);
  const auto join = [](std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
      if (p.empty()) continue;
      if (!out.empty()) out += ", ";
      out += p;
    }
    return out;
  };
  switch (layout) {
    case 1: return join({street_line, town_line, part_text});
    case 2: return join({street_line, part_text, town_line});
    case 3: return join({town_line, part_text, street_line});
    case 4: return street_line;
    case 5: return town_line;
    default: return {};
  }
}

std::string EmployeeCategoryName(int n) {
  if (n < 0 || n > 9) throw core::RangeError("EmployeeCategoryName: " + std::to_string(n));
  static constexpr const char* kNames[] = {"nezadáno",
                                           "THP režijní",
                                           "THP provozní",
                                           "učeň",
                                           "dělník režijní",
                                           "dělník výrobní",
                                           "společník, člen družstva, komanditista",
                                           "plně refundovaný zaměstnanec",
                                           "DPČ",
                                           "DPP"};
  return kNames[n];
}

std::string AnonTaxReturnMask(std::string_view field) {
  // The masks are those of every anonymised tax filing, kept in one place.
  return core::AnonTaxFilingMask(field);
}

void ResetParamServices() { paramServicesServices() = Services{}; }

}  // namespace pel::params

namespace pel::params {
namespace {
[[maybe_unused]] const bool kParamServicesStateRegistered = platform::register_process_state(
    "the company parameter services", [] { ResetParamServices(); }, [] { return g_services.part_of_town.empty() && g_services.constant_wage.empty() && !g_services.offices && !g_services.ext_codes; });
}  // namespace
}  // namespace pel::params
