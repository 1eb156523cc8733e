#include <gtest/gtest.h>

#include <string>

#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/activity/KmenClassification.h"

namespace pel::payrolldata {
namespace {

TEST(KmenClassificationTest, TerminationReasonTextsAndLabels) {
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
  master::KmenImage image;
  image.m().set_u8(master::kmen::DUVVYSTUPU, 5);
  const auto employee = master::Type_Kmen_obj::CreateFromRecord(image);
  EXPECT_EQ(TerminationReasonLabel(*employee), "5-výpověď §52a-c");
}

TEST(KmenClassificationTest, OrdinaryEmploymentMaxBaseAndOccupationGroup) {
  const core::TYPOBDOBI period{5, 2026};
  const struct {
    std::uint8_t status, relation, special;
    core::TYPDATUM item636;
    bool regular;
  } employment[] = {
      {0, 0, 0, {}, true},
      {0, 3, 2, {}, false},
      {0, 9, 5, {}, true},
      {10, 3, 1, {}, true},
      {20, 0, 0, core::PackDate(20, 5, 2026), true},   // ended in the processing month
      {20, 0, 0, core::PackDate(30, 4, 2026), false},
      {22, 0, 0, core::PackDate(20, 5, 2026), false},
  };
  for (const auto& c : employment)
    EXPECT_EQ(IsRegularEmployment(c.status, c.relation, c.special, c.item636, period), c.regular)
        << int(c.status) << " " << int(c.relation) << "/" << int(c.special);

  const std::int32_t max = 2350416;  // 2026
  EXPECT_EQ(MaxBaseMark(max, 0, 0, 2026), "M");
  EXPECT_EQ(MaxBaseMark(max - 1, 0, max, 2026), " ");
  EXPECT_EQ(MaxBaseMark(max - 1, 2, max, 2026), "M");
  EXPECT_EQ(MaxBaseMark(max - 1, 22, max - 1, 2026), " ");

  const struct {
    std::int16_t jkp;
    bool in_group;
  } jkp[] = {{205, true}, {1205, true}, {2205, true}, {1000, false}, {206, false}, {2217, true}, {3205, false}};
  for (const auto& c : jkp) EXPECT_EQ(HasJkpCodeOfGroup(c.jkp), c.in_group) << c.jkp;
}

}  // namespace
}  // namespace pel::payrolldata
