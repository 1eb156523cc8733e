// The master-data checks of the check run before the computation: which
// rules a work state reaches, the corrected items written back into the
// master file, the deduction orders, and the whole run in one call with
// the one-person groups and the further main employment of one person.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exchange/masterrules/check_run_driver.h"
#include "exchange/masterrules/rule_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/errorlog/U_MzErrorLog.h"
#include "payrolldata/monthly/tests/mso_env.h"

namespace pel::exchange {
namespace {

using payrolldata::mso_test::MsoEnv;
namespace kmen = master::kmen;

struct Person {
  const char* first;
  const char* second;
  int state;
  int items;
};

class CheckRunDriver : public ::testing::Test {
 protected:
  void Staff(const std::vector<Person>& people) {
    std::vector<payrolldata::mso_test::Employee> staff;
    for (std::size_t i = 0; i < people.size(); ++i)
      staff.push_back({static_cast<std::int32_t>(11 + i), static_cast<std::int32_t>(101 + i), "Novák"});
    env.WriteStaff(staff);
    for (std::size_t i = 0; i < people.size(); ++i) {
      master::KmenImage image = env.employees[i]->Image();
      image.rec.f().set_text(kmen::RODNECIS1, people[i].first);
      image.rec.f().set_text(kmen::RODNECIS2, people[i].second);
      image.rec.f().set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(people[i].state));
      image.rec.f().set_u8(kmen::MESP, static_cast<std::uint8_t>(people[i].items));
      image.rec.f().set_u8(kmen::KATZPRAC, 1);
      env.employees[i]->SetRecord(image, false);
      // The file holds what the test loaded, so a write-back is seen whole.
      ASSERT_TRUE(env.master_stream->WriteRecord(image, false));
    }
    list.SetFileStream(master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA"));
    for (auto& k : env.employees) list.Add(std::move(k));
  }
  master::Type_Kmen_obj& At(int i) { return *list.ItemAs<master::Type_Kmen_obj>(i); }
  void Edit(int i, const std::function<void(master::FieldBytes)>& change) {
    master::KmenImage image = At(i).Image();
    change(image.rec.f());
    At(i).SetRecord(image, false);
    ASSERT_TRUE(env.master_stream->WriteRecord(image, false));
  }
  std::multiset<int> Codes() const {
    std::multiset<int> codes;
    for (int i = 0; i < protocol.Count(); ++i) codes.insert(protocol.RecordAt(i)->MzErrorLogCode());
    return codes;
  }
  const payrolldata::Type_MzErrorLog_obj* Entry(int code) const {
    for (int i = 0; i < protocol.Count(); ++i)
      if (protocol.RecordAt(i)->MzErrorLogCode() == code) return protocol.RecordAt(i);
    return nullptr;
  }

  MsoEnv env;
  master::TExtObjectListKmen list;
  payrolldata::TExtObjectListMzErrorLog protocol{true};
  RuleCompanySettings settings;
};

// A child row whose end has no month, no job classification and an
// advance: work state 20 reaches the relief rows and the classification,
// 22 to 29 only the classification, in state the employment rules and the
// classification but no relief-row rule, beyond 29 nothing.
TEST_F(CheckRunDriver, TheWorkStateChoosesTheRules) {
  struct Case {
    int state;
    bool relief_rows;
    bool classification;
    bool employment_rules;
  };
  const Case cases[] = {{1, false, true, true}, {20, true, true, false}, {22, false, true, false},
                        {25, false, true, false}, {29, false, true, false}, {31, false, false, false}};
  settings.kzam_required = true;
  const RuleCompanySettings* previous = SetRuleSettings(&settings);
  Staff({{"800101", "1234", 1, 0}});
  for (const Case& c : cases) {
    Edit(0, [&](master::FieldBytes f) {
      f.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(c.state));
      f.set_text(master::Member(kmen::SLEVANADETI, 1, master::sleva_row::RODCIS1), "100101");
      f.set_text(master::Member(kmen::SLEVANADETI, 1, master::sleva_row::RODCIS2), "0001");
      f.set_u16(master::Member(kmen::SLEVANADETI, 1, master::sleva_row::DOROK), 2027);  // no month
      f.set_i32(kmen::ZALOHA, 500);
    });
    protocol.Clear();
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    const std::multiset<int> codes = Codes();
    EXPECT_EQ(codes.count(3510), c.relief_rows ? 1u : 0u) << c.state;
    EXPECT_EQ(codes.count(3171), c.classification ? 1u : 0u) << c.state;
    // An advance outside work state 0 is an employment rule's finding.
    EXPECT_EQ(codes.count(3220), c.employment_rules ? 1u : 0u) << c.state;
  }
  SetRuleSettings(previous);
}

// An advance outside work state 0 is a warning and is cleared in the
// master file as it is stored now: another user's edit since the load stays.
TEST_F(CheckRunDriver, TheClearedAdvanceIsWrittenIntoTheMasterFile) {
  Staff({{"800101", "1234", 1, 0}});
  Edit(0, [](master::FieldBytes f) {
    f.set_i32(kmen::UTVAR, 17);
    f.set_i32(kmen::ZALOHA, 500);
  });
  {
    master::KmenImage image;
    ASSERT_EQ(env.master_stream->ReadRecord(image, 1, false, false), params::TReadLockResult::Read);
    image.m().set_text(kmen::PRIJMENI, "Horáková");
    ASSERT_TRUE(env.master_stream->WriteRecord(image, false));
  }
  TMasterDataCheckRun run(list, protocol, {}, env.master_stream.get());
  EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
  EXPECT_EQ(run.FailedWrites(), 0);

  master::KmenImage stored;
  env.master_stream->SetReadThrough(true);
  ASSERT_EQ(env.master_stream->ReadRecord(stored, 1, false, false), params::TReadLockResult::Read);
  EXPECT_EQ(stored.m().i32(kmen::ZALOHA), 0);
  EXPECT_EQ(stored.m().text(kmen::PRIJMENI), "Horáková");
  EXPECT_EQ(At(0).m().i32(kmen::ZALOHA), 0);
  const auto* advance = Entry(3220);
  ASSERT_NE(advance, nullptr);
  EXPECT_EQ(advance->MzErrorLogSeverity(), 2);
  EXPECT_EQ(Codes().count(3220), 1u);
}

// Two rows of one order: a duplicate only among the kinds that take an
// order (kind 60 does not).
TEST_F(CheckRunDriver, DuplicateDeductionOrders) {
  struct Case {
    int second_kind;
    std::size_t findings;
  };
  for (const Case c : {Case{60, 0}, Case{4, 1}}) {
    protocol.Clear();
    if (list.Count() == 0) Staff({{"800101", "1234", 1, 0}});
    Edit(0, [&](master::FieldBytes f) {
      f.set_u8(master::Member(kmen::SR, 0, master::sr_row::PORADI), 5);
      f.set_u8(master::Member(kmen::SR, 0, master::sr_row::DRUH), 3);
      f.set_u8(master::Member(kmen::SR, 1, master::sr_row::PORADI), 5);
      f.set_u8(master::Member(kmen::SR, 1, master::sr_row::DRUH), static_cast<std::uint8_t>(c.second_kind));
    });
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    EXPECT_EQ(Codes().count(3911), c.findings) << c.second_kind;
  }
}

// The whole run in one call: one person with an employment out of state
// that still holds a month item and two in state gets rule 3003 on the
// one out of state, and the first in state is told of the second (3010).
TEST_F(CheckRunDriver, TheWholeRunReportsOnePersonsEmployments) {
  Staff({{"800101", "1234", 20, 1}, {"800101", "1234", 1, 0}, {"800101", "1234", 1, 0}, {"750101", "0001", 1, 0}});
  TChecksBeforeComputation setup;
  setup.run.gross_wage_path = env.dir() + "MZ_DAZUD.DTA";
  setup.run.employees.company.year = 2026;
  setup.run.employees.company.month = 5;
  setup.run.employees.company.days_in_month = 31;
  setup.master_stream = env.master_stream.get();
  bool converted = false;
  ASSERT_TRUE(RunChecksBeforeComputation(list, protocol, env.deviations, env.links(), setup, converted));

  const auto* group = Entry(3003);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->MzErrorLogSubNumber(), 101);
  EXPECT_EQ(std::string(group->MzErrorLogMessage()).rfind("Chyba (3003): Není ve stavu, ale má měsíční položku. "
                                                       "Jiné jeho PP [OČ: 102, 103] jsou ve stavu.", 0),
            0u)
      << group->MzErrorLogMessage();
  const auto* same = Entry(kSamePersonCode);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->MzErrorLogSubNumber(), 102);
  EXPECT_EQ(same->MzErrorLogSeverity(), 2);
  EXPECT_EQ(std::string(same->MzErrorLogMessage()), "Zaměstnanec má další PP na os. čísle 103. Doporučujeme souběh.");
  EXPECT_EQ(Codes().count(kSamePersonCode), 1u);
  EXPECT_EQ(Codes().count(3002) + Codes().count(3004) + Codes().count(3005), 0u);
}

}  // namespace
}  // namespace pel::exchange
