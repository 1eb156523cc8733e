#include "payrolldata/startmaps/start_maps.h"

namespace pel::payrolldata {

namespace {

// Owners as the units name their record classes.
constexpr std::string_view kRebate = "Type_SezSlevZamPVPOJ_obj";
constexpr std::string_view kObjectLog = "Type_ObjLog_obj";
constexpr std::string_view kOverview = "Type_PrehledPlatPoj_obj";
constexpr std::string_view kLevies = "TExtObjectListOdvody";
constexpr std::string_view kFunds = "Type_SpolFond_obj";

}  // namespace

const std::vector<TItemMapRule>& ItemMapRules() {
  static const std::vector<TItemMapRule> rules = {
      // Premium-discount employees: twelve months, then four maps of five.
      {kRebate, "Mesice", 0, 12, 9528, 1},
      {kRebate, "Blok1", 0, 5, 9552, 1},
      {kRebate, "Blok2", 0, 5, 9557, 1},
      {kRebate, "Blok3", 0, 5, 9562, 1},
      {kRebate, "Blok4", 0, 5, 9567, 1},
      // Object log: two maps by month 1-12.
      {kObjectLog, "Mesic1", 1, 12, 11313, 1},
      {kObjectLog, "Mesic2", 1, 12, 11325, 1},
      // Premium payment overview: three interleaved maps of rows 0-11, the
      // rows of the second block, two maps of rows 0-13 and single items.
      {kOverview, "Radek1", 0, 12, 16713, 3},
      {kOverview, "Radek2", 0, 12, 16714, 3},
      {kOverview, "Radek3", 0, 12, 16715, 3},
      {kOverview, "Blok2a", 0, 12, 16951, 1},
      {kOverview, "Blok2b", 0, 12, 16963, 1},
      {kOverview, "Blok2c", 0, 12, 16975, 1},
      {kOverview, "Blok2d", 0, 12, 16987, 1},
      {kOverview, "Blok2e", 0, 12, 16933, 1},
      {kOverview, "Radek14a", 0, 14, 16792, 1},
      {kOverview, "Radek14b", 0, 14, 16806, 1},
      {kOverview, "Jednotlive", 0, 6, 16775, 1},
  };
  return rules;
}

std::vector<std::uint16_t> ItemMap(std::string_view owner, std::string_view map) {
  std::vector<std::uint16_t> numbers;
  for (const TItemMapRule& r : ItemMapRules()) {
    if (r.owner != owner || r.map != map) continue;
    for (int i = 0; i < r.count; ++i) numbers.push_back(static_cast<std::uint16_t>(r.base + r.step * i));
  }
  return numbers;
}

std::uint16_t ItemNumberAt(std::string_view owner, std::string_view map, int position) {
  for (const TItemMapRule& r : ItemMapRules()) {
    if (r.owner != owner || r.map != map) continue;
    const int i = position - r.first_position;
    return i >= 0 && i < r.count ? static_cast<std::uint16_t>(r.base + r.step * i) : 0;
  }
  return 0;
}

const std::vector<TNameArrayRule>& NameArrayRules() {
  static const std::vector<TNameArrayRule> rules = {
      // The line names of the levy and ELDP outputs, each for lines 1-3.
      {kLevies, "A19_", 1, 3}, {kLevies, "B19_", 1, 3}, {kLevies, "A20_", 1, 3}, {kLevies, "B20_", 1, 3},
      {kLevies, "A21_", 1, 3}, {kLevies, "B21_", 1, 3}, {kLevies, "A22_", 1, 3}, {kLevies, "B22_", 1, 3},
      {kLevies, "A24_", 1, 3}, {kLevies, "B24_", 1, 3}, {kLevies, "A25_", 1, 3}, {kLevies, "B25_", 1, 3},
      {kLevies, "A26_", 1, 3}, {kLevies, "B26_", 1, 3}, {kLevies, "A30_", 1, 3}, {kLevies, "B30_", 1, 3},
      // The joint funds.
      {kFunds, "PFPh", 1, 5}, {kFunds, "PFPt", 1, 5},
  };
  return rules;
}

std::vector<std::string> TemplateNames(std::string_view owner, std::string_view prefix) {
  std::vector<std::string> names;
  for (const TNameArrayRule& r : NameArrayRules()) {
    if (r.owner != owner || r.prefix != prefix) continue;
    for (int i = r.first; i <= r.last; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  }
  return names;
}

}  // namespace pel::payrolldata
