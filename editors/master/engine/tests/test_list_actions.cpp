#include <gtest/gtest.h>

#include "editors/master/engine/tests/editor_test_support.h"
#include "editors/master/listactions/ListActions.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "params/files/S_Soubor.h"
#include "records/logs/U_GdprLog.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using platform::Answer;
using testing::EditorCompany;

class ListActions : public ::testing::Test {
 protected:
  EditorCompany company;
  TListActionEnv env{.multi_user = true, .gdpr_log_kept = true, .processing_month = 5, .processing_year = 2026};
  const core::TYPDATUM this_month{1, 5, 2026};
  const core::TYPDATUM last_month{1, 4, 2026};

  [[nodiscard]] std::vector<int> GdprActions() const {
    records::TExtObjectListGdprLog gdpr;
    std::vector<int> out;
    if (gdpr.Load({}) != core::LoadResult::Loaded) return out;
    for (int i = 0; i < gdpr.Count(); ++i) out.push_back(gdpr.RecordAt(i)->ActionCode());
    return out;
  }
};

TEST_F(ListActions, CancelAndRestoreAnEmployeeUnderHisLockWithTheirGdprEntries) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Nový", .entry = this_month},
                           {.id = 102, .number = 2, .surname = "Starý", .entry = last_month},
                           {.id = 103, .number = 3, .surname = "Příští", .status = 10, .entry = this_month},
                           {.id = 104, .number = 4, .surname = "Držený", .entry = this_month}});
  params::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  auto other = company.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(104), false), pel::master::TReadLockResult::Read);

  struct Case {
    const char* name;
    std::int32_t number;
    bool done;
    std::uint8_t flag_after;
    std::uint8_t status_after;
    std::string message;
  };
  const Case cases[] = {
      {"entered this month", 1, true, 1, 0, ""},
      {"entered earlier", 2, false, 0, 0,
       "Nelze zrušit: Zaměstnance nelze zrušit - není ukončen pracovní poměr\rStarý Jan (2)"},
      {"entering next month", 3, true, 1, 30, ""},
      {"held by another user", 4, false, 0, 0,
       "Nelze provést: Nelze provést akci - s daným záznamem pracuje ještě někdo jiný"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    company.host().queue_answer(Answer::Yes);
    company.host().queue_answer(Answer::Yes);
    EXPECT_EQ(ToggleCancelEmployee(*list, c.number, env), c.done);
    const auto img = company.ReadBack(c.number);
    EXPECT_EQ(img.m().u8(kmen::EINDIKACEZRUSENEVETY), c.flag_after);
    EXPECT_EQ(img.m().u8(kmen::PRACSTAV), c.status_after == 0 ? (c.number == 3 ? 10 : 0) : c.status_after);
    if (!c.message.empty()) {
      EXPECT_EQ(company.Messages().back(), c.message);
    }
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
  }
  // The cancelled one comes back.
  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(ToggleCancelEmployee(*list, 1, env));
  EXPECT_EQ(company.ReadBack(1).m().u8(kmen::EINDIKACEZRUSENEVETY), 0);
  EXPECT_EQ(GdprActions(), (std::vector<int>{10, 10, 12}));
}

TEST_F(ListActions, AUnitIsCancelledRestoredAndRenumberedEmployeeByEmployee) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "A", .unit = 10, .entry = this_month},
                           {.id = 102, .number = 2, .surname = "B", .unit = 10, .entry = this_month},
                           {.id = 103, .number = 3, .surname = "C", .unit = 10, .entry = this_month},
                           {.id = 104, .number = 4, .surname = "D", .unit = 11, .entry = this_month}});
  auto list = company.OpenList();
  for (int i = 0; i < 2 + 3 * 2; ++i) company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(CancelUnit(*list, 2, env));
  for (int n : {1, 2, 3}) EXPECT_EQ(company.ReadBack(n).m().u8(kmen::EINDIKACEZRUSENEVETY), 1) << n;
  EXPECT_EQ(company.ReadBack(4).m().u8(kmen::EINDIKACEZRUSENEVETY), 0);

  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(RestoreUnit(*list, 1, env));
  for (int n : {1, 2, 3}) EXPECT_EQ(company.ReadBack(n).m().u8(kmen::EINDIKACEZRUSENEVETY), 0) << n;

  // The same unit again changes nothing once confirmed.
  company.host().clear();
  company.host().queue_answer(Answer::Yes);
  company.host().queue_answer(Answer::Yes);
  EXPECT_FALSE(RenumberUnit(*list, 1, [](std::int32_t) { return std::optional<std::int32_t>(10); }, env));
  EXPECT_TRUE(company.host().saw("Původní útvar: 10 je shodný s novým útvarem: 10"));

  company.host().queue_answer(Answer::Yes);
  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(RenumberUnit(*list, 1, [](std::int32_t) { return std::optional<std::int32_t>(20); }, env));
  for (int n : {1, 2, 3}) {
    const auto img = company.ReadBack(n);
    EXPECT_EQ(img.m().i32(kmen::UTVAR), 20) << n;
    EXPECT_EQ(img.m().i32(kmen::UTVARMES, 5), 20) << n;
  }
  EXPECT_EQ(company.ReadBack(4).m().i32(kmen::UTVAR), 11);
}

}  // namespace
}  // namespace pel::editors::master
