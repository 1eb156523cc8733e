/*
 * Checks the termination reason functions and the two monthly classifications against tables of
 * cases. The wage list is played by a reader over a map, so each case states just the items it
 * needs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/activity/KmenClassification.h"

namespace pel::payrolldata {
namespace {

TEST(KmenClassificationTest, TerminationReasonTextsAndLabels) {
  // Covers both ends of the table and the first code beyond each: 0 has a text but no label, 33 is
  // the last reason, 34 and -1 give two empty strings.
  const struct {
    int code;
    const char* label;
    const char* text;
  } cases[] = {
      {0, "", "není"},
      {5, "5-výpověď §52a-c",
       "výpověď dle § 52 a) až c) ZP - org. změny (aut. výpočet odstupného na MP67...max. 3 násobek)"},
      {12, "12-úmrtí §48 ZP", "§ 48 odst. 4 ZP - úmrtí (náhrada za přečerpanou dov. se nesrazí)"},
      {29, "29-ukončení §77", "ukončení DPČ a DPP dle § 77 dohodou"},
      {33, "33-dohodou §52 d) bez odst.",
       "ukončení dohodou z důvodů v § 52d ZP d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá nárok, "
       "zaměstnanec není schopen vykonávat práci )"},
      {34, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminationReasonLabel(c.code), c.label) << c.code;
    EXPECT_EQ(TerminationReasonText(c.code), c.text) << c.code;
  }
  // The overload for an employee is tried through a record image with the reason byte set to 5,
  // which must give the same label as code 5.
  master::KmenImage image;
  image.m().set_u8(master::kmen::DUVVYSTUPU, 5);
  const auto employee = master::Type_Kmen_obj::CreateFromRecord(image);
  EXPECT_EQ(TerminationReasonLabel(*employee), "5-výpověď §52a-c");
}

// A month's wage list of named items.
WageListMonthReader Reader(std::map<std::string, double> items) {
  // The map is moved into the closure, so the reader stays valid after this function returns. The
  // item kind is ignored, so items are told apart by name alone.
  return [items = std::move(items)](int, std::string_view name) {
    const auto it = items.find(std::string(name));
    // A name not in the map reads as 0.
    return it == items.end() ? 0.0 : it->second;
  };
}

TEST(KmenClassificationTest, InsuredInMonthAndStatisticalActivity) {
  const core::TYPOBDOBI period{5, 2026};
  // Status 22 shows the date rule: 20 May fits period 5/2026, 20 April does not. Below status 20
  // the date has no effect, so those rows leave it empty.
  const struct {
    double insured, item986;
    std::uint8_t status;
    core::TYPDATUM last_day;
    int expected;
  } insured[] = {
      {1, 0, 0, {}, 1},
      {3, 0, 0, {}, 0},                              // not insured by the list
      {3, 1, 0, {}, 1},                              // Y986 makes it hold anyway
      {2, 0, 22, core::PackDate(20, 5, 2026), 1},    // ending in this period
      {2, 0, 22, core::PackDate(20, 4, 2026), 0},
      {2, 0, 28, core::PackDate(20, 5, 2026), 0},    // 28 never counts
  };
  for (const auto& c : insured)
    EXPECT_EQ(IsInsuredInMonth(Reader({{"KD_JePojisten", c.insured}}), c.item986, c.status, c.last_day, period),
              c.expected)
        << c.insured << " " << c.item986 << " " << int(c.status);

  // In the last rows status 22 passes by a fund of 8 or by wage list 3, while 23 fails in strict
  // mode even with a list.
  const struct {
    double status, worked, kind, special;
    bool strict;
    std::int32_t position;
    int expected;
  } activity[] = {
      {0, 0, 0, 0, false, 0, 1},
      {0, 0, 2, 0, false, 0, 0},    // an agreement does not count
      {0, 0, 5, 0, false, 0, 1},
      {0, 0, 5, 1, false, 0, 0},    // a special kind of it does not
      {4, 0, 0, 0, false, 0, -1},
      {3, 0, 0, 0, false, 0, 1},
      {3, 0, 0, 0, true, 0, -1},    // strict: status 3 is not an employment of the month
      {22, 0, 0, 0, false, 0, -1},  // ended without a worked fund or wage list
      {22, 8, 0, 0, false, 0, 1},
      {22, 0, 0, 0, true, 3, 1},
      {23, 0, 0, 0, true, 3, -1},
  };
  for (const auto& c : activity)
    EXPECT_EQ(StatisticalActivityKind(Reader({{"pd_PracStav", c.status},
                                              {"pd_ZFPDskutecny", c.worked},
                                              {"KD_DruhCinnosti", c.kind},
                                              {"KD_SpecCinnosti", c.special}}),
                                      c.strict, c.position),
              c.expected)
        << c.status << " " << c.kind << " " << c.strict;
}

}  // namespace
}  // namespace pel::payrolldata
