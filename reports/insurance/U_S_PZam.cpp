#include "reports/insurance/U_S_PZam.h"

#include <cstdint>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wagelist/U_KmenMzl.h"

namespace pel::reports {

namespace {

// One month's wage-list values of list L, record R (as the confirmation
// names them), from this or last year's wage lists.
class TMonthValues {
 public:
  TMonthValues(master::Type_Kmen_obj& e, int month, int year_flag) : e_(e), month_(month), year_(year_flag) {}
  // By item number, which reads the compact and the positional wage lists
  // alike.
  std::int64_t Int(int slot, int table, int n) const {
    return payrolldata::WageListInteger(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  double Real(int slot, int table, int n) const {
    return payrolldata::WageListValue(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  bool Has(int slot, int table, int n) const {
    return payrolldata::HasWageListValue(e_, month_, slot, n, {}, ListName(slot, table), year_);
  }
  // The day section's items go by their number under "MzlKD", whether the
  // confirmation counts them as days (5006) or as codes (5007).
  static const char* ListName(int slot, int) {
    if (slot == 3) return "MzlKD";
    return slot == 1 ? "MzlHo" : slot == 2 ? "MzlSr" : "MzlHl";
  }
  // The money items from..to of the money section.
  std::int64_t Money(std::initializer_list<std::pair<int, int>> ranges) const {
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(1, 5008, n);
    return sum;
  }
  std::int64_t Deductions(std::initializer_list<std::pair<int, int>> ranges) const {
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(2, 5009, n);
    return sum;
  }
  std::int64_t Days(std::initializer_list<std::pair<int, int>> ranges) const {
    std::int64_t sum = 0;
    for (const auto& [from, to] : ranges)
      for (int n = from; n <= to; ++n) sum += Int(3, 5006, n);
    return sum;
  }

 private:
  master::Type_Kmen_obj& e_;
  int month_;
  int year_;
};

std::string Fixed(int width, int decimals, double value) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, value));
}

std::int64_t CellInt(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void PZamTTableIndexFilter::FillMonth(master::Type_Kmen_obj& e, core::TYPOBDOBI month, int page, int column) {
  const TMonthValues v(e, month.MES, month.ROK + 1 == ProcessingYear ? 1 : 0);
  auto& cells = Table[static_cast<std::size_t>(page)];
  const auto set = [&](int row, std::string text) {
    cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = std::move(text);
  };
  const auto set_int = [&](int row, std::int64_t value) { set(row, std::to_string(value)); };
  char period[16];
  std::snprintf(period, sizeof period, "%02d/%04d", month.MES, month.ROK);
  set(1, period);
  const double worked = v.Real(3, 5006, 28);
  set(2, Fixed(5, 1, worked < 0 ? 0 : worked));
  std::string absent;
  const auto part = [&absent](const char* letter, std::int64_t days) {
    if (days < 1) return;
    if (!absent.empty()) absent += ",";
    absent += letter + std::to_string(days);
  };
  part("D", v.Int(3, 5006, 9));
  part("N", v.Days({{2, 6}}));
  part("A", v.Days({{7, 8}, {10, 14}, {16, 20}}));
  part("Z", v.Int(3, 5006, 15));
  set(3, absent);
  set(4, Fixed(5, 2, v.Real(0, 5010, 24) + v.Real(0, 5010, 25) + v.Real(0, 5010, 26)));
  set_int(5, v.Money({{10, 16}, {18, 18}, {58, 59}}));
  set_int(6, v.Money({{20, 28}}));
  set_int(7, v.Money({{17, 17}, {19, 19}, {29, 39}, {41, 49}, {60, 69}, {74, 74}, {90, 90}, {99, 99}}));
  set_int(8, v.Money({{50, 57}, {75, 76}, {79, 81}, {93, 93}}));
  set_int(9, v.Int(1, 5008, 40));
  std::int64_t gross = 0;
  for (int r = 5; r <= 9; ++r) gross += CellInt(cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(column)]);
  set_int(10, gross);
  const std::int64_t sick = v.Int(1, 5008, 86) + v.Int(1, 5008, 51);
  set_int(11, sick);
  const std::int64_t tax = v.Int(2, 5009, 23) + v.Int(2, 5009, 26) - v.Int(1, 5008, 102) + v.Int(2, 5009, 46) +
                           v.Int(2, 5009, 50);
  set_int(12, tax);
  const std::int64_t social = v.Int(2, 5009, 18), health = v.Int(2, 5009, 19);
  set_int(13, social);
  set_int(14, health);
  set_int(15, gross + sick - tax - social - health);
  set_int(16, v.Money({{71, 73}, {77, 77}, {91, 92}}));
  set_int(17, v.Money({{83, 85}, {87, 89}, {94, 94}, {139, 139}}) - v.Int(1, 5008, 97));
  set_int(18, v.Has(3, 5007, 44) && v.Int(3, 5007, 44) > 0
                  ? 0
                  : v.Deductions({{1, 17}, {24, 25}, {27, 45}, {47, 47}, {61, 90}}));
}

void PZamTTableIndexFilter::FillMonthTable(int list) {
  Table = {};
  Averages = {};
  PageCount = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(0, list) : nullptr;
  if (!e) return;
  Title = "OsCis_" + e->ItemTextByCode(2, 0) + " Potvrzení výživné" + " [" + e->ItemTextByCode(4, 0) + "]";
  // A closing thirteenth period is December's.
  const auto december = [](core::TYPOBDOBI p) {
    if (p.MES > 12) p.MES = 12;
    return p;
  };
  const core::TYPOBDOBI last = december(To);
  int page = 0, column = 0;
  std::int64_t page_sum = 0;
  for (core::TYPOBDOBI m = december(From); core::ComparePeriods("<=", 0, m, last); m = core::NextPeriod(m)) {
    // Four pages of six months hold the longest period the dialog offers;
    // anything beyond is not printed rather than written past the table.
    if (page >= kMaintenancePages) break;
    FillMonth(*e, m, page, column);
    page_sum += CellInt(Table[static_cast<std::size_t>(page)][14][static_cast<std::size_t>(column)]);
    if (++column == kMaintenanceMonthsPerPage) {
      Averages[static_cast<std::size_t>(page)] =
          std::to_string(core::RoundHalfEvenToInt64(static_cast<long double>(page_sum) / kMaintenanceMonthsPerPage));
      column = 0;
      ++page;
      page_sum = 0;
    }
  }
  if (column != 0) {
    Averages[static_cast<std::size_t>(page)] =
        std::to_string(core::RoundHalfEvenToInt64(static_cast<long double>(page_sum) / column));
    PageCount = page + 1;
  } else {
    PageCount = page;
  }
}

int PZamTTableIndexFilter::RowCount(int) { return PageCount; }

bool PZamTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                             std::string& text, int occurrence, int code) {
  text.clear();
  value = 0;
  if (code >= 60001 && code <= 60176) {
    const int r = (code - 60001) / 10, c = code % 10;
    if (row >= 0 && row < kMaintenancePages && r < kMaintenanceRows && c >= 1 && c <= kMaintenanceMonthsPerPage)
      text = Table[static_cast<std::size_t>(row)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)];
    return true;
  }
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(0, list) : nullptr;
  if (code == 60177) {
    if (row >= 0 && row < kMaintenancePages)
      text = "16. Průměrný čistý měsíční příjem za výše uvedené měsíce činí:   " +
             Averages[static_cast<std::size_t>(row)] + ",- Kč.";
    return true;
  }
  if (code == 60178) {
    if (Variant == 2 && e) text = "Jméno zaměstnance: " + e->ItemTextByCode(376, 0);
    return true;
  }
  if (code == 60179) {
    if (Variant == 2 && e) text = "narozen(a): " + e->ItemTextByCode(6, 0);
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
}

}  // namespace pel::reports
