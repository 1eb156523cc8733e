#include "payrolldata/functions/ItemKeys.h"

#include <array>
#include <cstdio>

#include "payrolldata/monthly/month_input_file.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

std::string Hex(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}
std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
std::string N(int v) { return std::to_string(v); }

TItemKeyTables Build() {
  TItemKeyTables t;
  auto add = [&](std::string pattern, auto make, int from, int to) {
    TKeyTable table{std::move(pattern), {}};
    for (int i = from; i <= to; ++i) table.keys.push_back(make(i));
    t.tables.push_back(std::move(table));
  };
  add("Y22g{i}", [](int i) { return "Y22g" + N(i); }, 1, 6);
  // Step 2: six tables of 5 for a = i + 12.
  add("{a}c", [](int i) { return N(i + 12) + "c"; }, 1, 5);
  add("Y{a}c", [](int i) { return "Y" + N(i + 12) + "c"; }, 1, 5);
  add("Y{a}b", [](int i) { return "Y" + N(i + 12) + "b"; }, 1, 5);
  add("Y{a}a", [](int i) { return "Y" + N(i + 12) + "a"; }, 1, 5);
  add("Y{a}d", [](int i) { return "Y" + N(i + 12) + "d"; }, 1, 5);
  add("_PP_DoPers_{i}", [](int i) { return "_PP_DoPers_" + N(i); }, 1, 5);
  // Steps 3 and 4: pairs of Y18/Y19 and Y20/Y21.
  for (const char* l : {"b", "d", "a", "c"})
    add(std::string("Y{18,19}") + l, [l](int i) { return "Y" + N(17 + i) + l; }, 1, 2);
  for (const char* l : {"c", "b", "a"})
    add(std::string("Y{20,21}") + l, [l](int i) { return "Y" + N(19 + i) + l; }, 1, 2);
  add("YVOb{i}", [](int i) { return "YVOb" + N(i); }, 1, 6);
  add("YVOy{i}", [](int i) { return "YVOy" + N(i); }, 1, 6);
  add("YVOa{i}", [](int i) { return "YVOa" + N(i); }, 1, 6);
  add("YVOz{i}", [](int i) { return "YVOz" + N(i); }, 1, 6);
  for (const char* l : {"a", "b", "c", "e", "d", "g", "f", "h", "i", "j"})
    add(std::string("Y55-{m:X}") + l, [l](int m) { return "Y55-" + Hex(m) + l; }, 1, 12);
  for (const char* p : {"Y55x", "Y55y"}) {
    TKeyTable table{std::string(p) + "{m:X}{d:X}", {}};
    for (int m = 1; m <= 12; ++m)
      for (int d = 0; d <= 13; ++d) table.keys.push_back(p + Hex(m) + Hex(d));
    t.tables.push_back(std::move(table));
  }
  add("Yx5-{i}i", [](int i) { return "Yx5-" + N(i) + "i"; }, 1, 6);
  add("Y66g{ii}", [](int i) { return "Y66g" + Two(i); }, 1, 13);
  for (const char* p : {"Y41", "Y43"})
    add(std::string(p) + "-{i}", [p](int i) { return i == 0 ? std::string(p) + "e" : std::string(p) + "-" + N(i); }, 0, 12);
  t.tables.push_back({"Y41a", {"Y41a"}});
  t.tables.push_back({"Y43a", {"Y43a"}});
  for (const char* p : {"Y44a", "Y44b", "Y44c"}) add(std::string(p) + "{i}", [p](int i) { return p + N(i); }, 1, 7);
  const std::pair<const char*, const char*> fifteen[] = {
      {"Y7", "c"}, {"Y7", "b"}, {"Y7", "b"}, {"Y7", "a"}, {"Y7", "d"}, {"Y8", "b"}, {"Y8", "a"}, {"Y8", "c"},
      {"Y8", "d"}, {"Y9", "b"}, {"Y8", "e"}, {"Y8", "f"}, {"Y9", "c"}, {"Y9", "d"}, {"Y9", "e"}};
  for (const auto& [p, l] : fifteen)
    add(std::string(p) + "{nn}" + l, [p = p, l = l](int nn) { return p + Two(nn) + l; }, 0, 49);
  add("Y10{mm}", [](int m) { return "Y10" + Two(m); }, 1, 12);
  add("Y99-{m}", [](int m) { return "Y99-" + N(m); }, 1, 12);
  add("Y956{mm}", [](int m) { return "Y956" + Two(m); }, 1, 12);
  for (const char* p : {"Y25-", "Y64-", "Y64L", "Y64P", "Y23y", "Y23z"})
    add(std::string(p) + "{m}", [p](int m) { return p + N(m); }, 1, 12);
  for (const char* p : {"Y26-", "Y31-", "Y98-", "Y97-", "Y96-"})
    add(std::string(p) + "{m}", [p](int m) { return p + N(m); }, 1, 12);
  add("Y98a{mm}", [](int m) { return "Y98a" + Two(m); }, 1, 12);
  for (const char* p : {"VGN_RozhObd_Obdobi_", "VGN_RozhObd_VymZaklNP_", "VGN_RozhObd_KDnyPrumNP_",
                        "VGN_RozhObd_VyloucDoby_"})
    add(std::string(p) + "{i}", [p](int i) { return p + N(i); }, 0, 13);
  const std::vector<std::string> singles = {"Y2k",   "Y61a",  "Y61b",  "Y104b", "Y104a", "Y104c", "Y104d",
                                            "Y105",  "Y106",  "Y116p", "Y116o", "Y107",  "Y108",  "Y109a",
                                            "Y109b", "Y109f", "Y109c", "Y109d", "Y9Ab",  "Y6p"};
  t.tables.push_back({"single", singles});
  t.combined = singles;
  for (const char* l : {"b", "c", "i"})
    for (int m = 1; m <= 12; ++m) t.combined.push_back("Y55-" + Hex(m) + l);
  for (const char* l : {"b", "c", "d"})
    for (int nn = 0; nn <= 49; ++nn) t.combined.push_back("Y9" + Two(nn) + l);
  return t;
}

}  // namespace

const TItemKeyTables& ItemKeyTables() {
  // Built once: the tables never change while the program runs.
  static const TItemKeyTables tables = Build();
  return tables;
}

void HourItemCodeOfAlias(std::string_view alias, std::string& code) {
  // The hour items of the monthly items; the last five (the holiday balance,
  // the weekly time and the reserves) have no item key.
  constexpr int kHoursWithKeys = 75;
  const int index = HourItemIndex(alias);
  if (index >= 1 && index <= kHoursWithKeys) code = "H" + Two(index);
}

}  // namespace pel::payrolldata
