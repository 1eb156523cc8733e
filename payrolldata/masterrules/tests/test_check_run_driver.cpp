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

#include "core/dates/S_DATE.h"
#include "payrolldata/masterrules/check_run_driver.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "payrolldata/masterrules/rule_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "samples/TestCompanyPeriod.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata {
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
    ASSERT_EQ(env.master_stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
    image.m().set_text(kmen::PRIJMENI, "Horáková");
    ASSERT_TRUE(env.master_stream->WriteRecord(image, false));
  }
  TMasterDataCheckRun run(list, protocol, {}, env.master_stream.get());
  EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
  EXPECT_EQ(run.FailedWrites(), 0);

  master::KmenImage stored;
  env.master_stream->SetReadThrough(true);
  ASSERT_EQ(env.master_stream->ReadRecord(stored, 1, false, false), base::TReadLockResult::Read);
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
// one out of state, and the first in state is told of the second (3010);
// a later employment in state 7 is no further one.
TEST_F(CheckRunDriver, TheWholeRunReportsOnePersonsEmployments) {
  Staff({{"800101", "1234", 20, 1}, {"800101", "1234", 1, 0}, {"800101", "1234", 1, 0}, {"750101", "0001", 1, 0},
         {"690101", "0001", 0, 0}, {"690101", "0001", 7, 0}});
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

// The cost centre of an employee in state must be a department of the
// list: an empty one takes the department (a warning, written into the
// master file), an unknown one is an error; without a list only the empty
// one is looked at.
TEST_F(CheckRunDriver, TheCostCentreMustBeADepartmentOfTheList) {
  class Departments : public IDepartmentList {
   public:
    bool FindByNumber(std::int32_t number) const override { return number == 17 || number == 40; }
  } departments;
  struct Case {
    std::int32_t cost_centre;
    bool with_list;
    int severity;  // 0: no entry
    const char* text;
    std::int32_t stored;
  };
  const Case cases[] = {
      {0, true, 2, "Upozornění (3490/2): Hodnota je nulová. Naplníme hodnotou pole Útvar ! ( 17 ) [ Údaj(-e): 254 ]",
       17},
      {0, false, 2, "Upozornění (3490/2): Hodnota je nulová. Naplníme hodnotou pole Útvar ! ( 17 ) [ Údaj(-e): 254 ]",
       17},
      {5, true, 1, "Chyba (3490/1): Není uvedeno v tabulce útvarů ( 5 ) [ Údaj(-e): 254 ]", 5},
      {40, true, 0, "", 40},
      {5, false, 0, "", 5},
  };
  Staff({{"800101", "1234", 1, 0}});
  for (const Case& c : cases) {
    Edit(0, [&](master::FieldBytes f) {
      f.set_i32(kmen::UTVAR, 17);
      f.set_i32(kmen::STREDZUCT, c.cost_centre);
    });
    protocol.Clear();
    PreComputationInputs inputs;
    if (c.with_list) inputs.departments = &departments;
    TMasterDataCheckRun run(list, protocol, inputs, env.master_stream.get());
    EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    const auto* entry = Entry(3490);
    if (c.severity == 0) {
      EXPECT_EQ(entry, nullptr) << c.cost_centre;
    } else {
      ASSERT_NE(entry, nullptr) << c.cost_centre;
      EXPECT_EQ(entry->MzErrorLogSeverity(), c.severity);
      EXPECT_EQ(std::string(entry->MzErrorLogMessage()), c.text);
      EXPECT_EQ(Codes().count(3490), 1u);
    }
    master::KmenImage stored;
    env.master_stream->SetReadThrough(true);
    ASSERT_EQ(env.master_stream->ReadRecord(stored, 1, false, false), base::TReadLockResult::Read);
    EXPECT_EQ(stored.m().i32(kmen::STREDZUCT), c.stored) << c.cost_centre;
    EXPECT_EQ(At(0).m().i32(kmen::STREDZUCT), c.stored) << c.cost_centre;
  }
}

// The rules that read the month's summary, each with the entry it makes
// (severity and exact text) and a near case that passes; processing month
// 5/2026.
TEST_F(CheckRunDriver, TheAbsenceAndAgreementRulesReadTheMonthsSummary) {
  using Summary = payrolldata::monthchecks::TMonthItemsSummary;
  struct Case {
    const char* what;
    std::function<void(master::FieldBytes)> record;
    Summary summary;
    int code;  // 0: no entry
    int severity;
    const char* text;
    // The probable hourly earnings (38c) as the editor writes them, by key.
    const char* earnings = "500";
  };
  const auto account = [](std::int32_t average) {
    return [average](master::FieldBytes f) {
      f.set_date(kmen::KONTOPD_OD, core::PackDate(1, 1, 2026));
      f.set_date(kmen::KONTOPD_DO, core::PackDate(31, 12, 2026));
      f.set_i32(kmen::PRUMKONTOPD, average);
    };
  };
  const auto leaving = [](std::uint8_t state, std::uint8_t claim, std::uint8_t concurrent) {
    return [=](master::FieldBytes f) {
      f.set_u8(kmen::PRACSTAV, state);
      f.set_u8(kmen::UPLATNENISLEVY, claim);
      f.set_u8(kmen::SOUBEH, concurrent);
      f.set_u8(kmen::MESP, 1);
    };
  };
  const auto leaving_last_month = [](master::FieldBytes f) {
    f.set_u8(kmen::UPLATNENISLEVY, 3);
    f.set_date(kmen::SKUTVYSTUP, core::PackDate(30, 4, 2026));
  };
  const auto week = [](std::int16_t hundredths) {
    return [hundredths](master::FieldBytes f) { f.set_i16(kmen::ZAKONUVAZEK, hundredths); };
  };
  const auto agreement = [](std::uint8_t kind) {
    return [kind](master::FieldBytes f) { f.set_u8(kmen::PRACPOMER, kind); };
  };
  // The calendar days of the sickness carried over (57e) and its code of
  // last month, by field: the definition file's codes 250 and 1581 lie over
  // other fields.
  const auto sick = [](std::uint8_t state, std::int16_t days, std::uint8_t code) {
    return [=](master::FieldBytes f) {
      f.set_u8(kmen::PRACSTAV, state);
      f.set_i16(kmen::KDNYNEMOC, days);
      f.set_u8(kmen::KODNEMOCI, code);
    };
  };
  Summary continued_4{};
  continued_4.SickCarriedIn = 1;
  continued_4.SickCarriedInCode = 4;
  Summary needs_average{};
  needs_average.NeedsAverageEarnings = 1;
  Summary hours_60{};
  hours_60.AgreementHours = 60;
  Summary hours_61 = hours_60;
  hours_61.AgreementHours = 61;
  const Case cases[] = {
      {"account without average", account(0), needs_average, 3991, 2,
       "Upozornění (3991): Chybí průměr u konta pracovní doby [ Údaj(-e): 467 ]"},
      {"account with average", account(15000), needs_average, 0, 0, ""},
      {"no average needed", account(0), Summary{}, 0, 0, ""},
      {"probable earnings missing", [](master::FieldBytes) {}, needs_average, 3992, 2,
       "Upozornění (3992/1): Není uveden. Zadejte pravděpodobný [ Údaj(-e): 100 ]", "0"},
      {"probable earnings below the minimum of the 40-hour week", week(4000), needs_average, 3992, 2,
       "Upozornění (3992/2): Je nižší než zákonná minimální mzda 134.40 [ Údaj(-e): 100 ]", "134.39"},
      {"probable earnings on the minimum of the 37.5-hour week", week(3750), needs_average, 0, 0, "", "143.40"},
      {"probable earnings below the minimum of the 37.5-hour week", week(3750), needs_average, 3992, 2,
       "Upozornění (3992/2): Je nižší než zákonná minimální mzda 143.40 [ Údaj(-e): 100 ]", "143.39"},
      {"left with a claim and items", leaving(20, 1, 0), Summary{}, 3993, 2,
       "Upozornění (3993/2): Zaměstnanec ukončil PP a uplatňuje slevu na daň (podepsal prohlášení) "
       "[ Údaj(-e): 90 ]"},
      {"left, concurrent", leaving(20, 1, 1), Summary{}, 0, 0, ""},
      {"left without a claim", leaving(20, 2, 0), Summary{}, 0, 0, ""},
      {"leaving last month with a claim", leaving_last_month, Summary{}, 3993, 2,
       "Upozornění (3993/1): Zaměstnanec končí PP a uplatňuje slevu na daň (podepsal prohlášení) "
       "[ Údaj(-e): 90 ]"},
      {"agreement over its limit", agreement(2), hours_61, 3994, 1,
       "Chyba (3994): Odpracované hodiny na dohodu: 301.00 jsou větší než: 300.00 [ Údaj(-e): 157 ]"},
      {"agreement at its limit", agreement(2), hours_60, 0, 0, ""},
      {"employment has no hour limit", agreement(0), hours_61, 0, 0, ""},
      {"sickness carried over without its continuation", sick(0, 5, 2), Summary{}, 3995, 2,
       "Upozornění (3995/1): Chybí pokračování pracovní neschopnosti z minulého měsíce - odchylka: 2 "
       "[ Údaj(-e): Pracovní neschopnost ]"},
      {"sickness continued under another code", sick(0, 5, 2), continued_4, 3995, 2,
       "Upozornění (3995/2): Nesouhlasí kód pracovní neschopnosti: 4 - minulý měsíc: 2 "
       "[ Údaj(-e): Pracovní neschopnost ]"},
      {"sickness continued under its code", sick(0, 5, 4), continued_4, 0, 0, ""},
      {"no sickness carried over", sick(0, 0, 2), Summary{}, 0, 0, ""},
      {"sickness carried over in a maternity state", sick(1, 5, 2), Summary{}, 0, 0, ""},
  };
  Staff({{"800101", "1234", 1, 0}});
  const master::KmenImage clean = At(0).Image();
  for (const Case& c : cases) {
    At(0).SetRecord(clean, false);
    // 240 agreement hours of the year before this month (42b, in
    // hundredths; the definition file's code 157 lies over another field,
    // left empty) and the probable hourly earnings written by key through
    // the definition file; the performance item of code 136 holds the
    // opposite, so a rule that read it would answer every case wrongly.
    Edit(0, [](master::FieldBytes f) { f.set_i32(kmen::DOHODYODPRHOD, 24000); });
    ASSERT_TRUE(At(0).SetItemByKey("38c", c.earnings));
    ASSERT_TRUE(At(0).SetItemByCode(136, 0, std::string(c.earnings) == "500" ? "0" : "500"));
    Edit(0, c.record);
    protocol.Clear();
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    EXPECT_TRUE(run.CheckAbsenceAndAgreementData(At(0), c.summary)) << c.what;
    if (c.code == 0) {
      EXPECT_EQ(protocol.Count(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(protocol.Count(), 1) << c.what;
    const auto* entry = protocol.RecordAt(0);
    EXPECT_EQ(entry->MzErrorLogCode(), c.code) << c.what;
    EXPECT_EQ(entry->MzErrorLogSeverity(), c.severity) << c.what;
    EXPECT_EQ(std::string(entry->MzErrorLogMessage()), c.text) << c.what;
    EXPECT_EQ(entry->MzErrorLogSubNumber(), 101) << c.what;
  }
}

// The whole run hands every employee's summary to those rules.
TEST_F(CheckRunDriver, TheWholeRunRunsTheAbsenceAndAgreementRules) {
  Staff({{"800101", "1234", 20, 1}});
  Edit(0, [](master::FieldBytes f) { f.set_u8(kmen::UPLATNENISLEVY, 1); });
  TChecksBeforeComputation setup;
  setup.run.gross_wage_path = env.dir() + "MZ_DAZUD.DTA";
  setup.run.employees.company.year = 2026;
  setup.run.employees.company.month = 5;
  setup.run.employees.company.days_in_month = 31;
  bool converted = false;
  ASSERT_TRUE(RunChecksBeforeComputation(list, protocol, env.deviations, env.links(), setup, converted));
  const auto* leaving = Entry(3993);
  ASSERT_NE(leaving, nullptr);
  EXPECT_EQ(leaving->MzErrorLogSeverity(), 2);
  EXPECT_EQ(Codes().count(3993), 1u);
}

// The whole run judges by the company's own parameters: P125 11 keeps an
// order-99 row of another kind than 22, and P322 asks for the job
// classification; with both at 0 the row is reported and the missing
// classification is not.
TEST_F(CheckRunDriver, TheWholeRunReadsTheCompanysSwitchesFromItsParameters) {
  struct Case {
    const char* p125;
    const char* p322;
    std::size_t order99_findings;
    std::size_t classification_findings;
  };
  testsupport::PeriodFilesFixture period({.month = 5});
  period.WriteParam();
  auto company = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  Staff({{"800101", "1234", 1, 0}});
  Edit(0, [](master::FieldBytes f) {
    f.set_u8(master::Member(kmen::SR, 0, master::sr_row::PORADI), 99);
    f.set_u8(master::Member(kmen::SR, 0, master::sr_row::DRUH), 15);
  });
  for (const Case& c : {Case{"0", "0", 1, 0}, Case{"11", "0", 0, 0}, Case{"0", "1", 1, 1}, Case{"11", "1", 0, 1}}) {
    SCOPED_TRACE(std::string("P125 ") + c.p125 + ", P322 " + c.p322);
    ASSERT_TRUE(company->SetItemByKey("P125", c.p125));
    ASSERT_TRUE(company->SetItemByKey("P322", c.p322));
    protocol.Clear();
    TChecksBeforeComputation setup;
    setup.run.gross_wage_path = env.dir() + "MZ_DAZUD.DTA";
    setup.run.employees.company.year = 2026;
    setup.run.employees.company.month = 5;
    setup.run.employees.company.days_in_month = 31;
    setup.rules = RuleSettingsOf(*company);
    bool converted = false;
    ASSERT_TRUE(RunChecksBeforeComputation(list, protocol, env.deviations, env.links(), setup, converted));
    EXPECT_EQ(Codes().count(3922), c.order99_findings);
    EXPECT_EQ(Codes().count(3171), c.classification_findings);
    // The run's settings are the company's only while it runs.
    EXPECT_EQ(CurrentRuleSettings().deduction_p125, 0);
  }
}

// The rules of an employee in state that read the record's own items
// beyond the common ones, each with the severity its entry takes: change
// one item group, and the rule's code is entered; left as it was, it is not.
TEST_F(CheckRunDriver, AnEmployeeInStateMeetsTheRecordsOwnRulesWithTheirSeverity) {
  const ProcessingPeriod period = CurrentProcessingPeriod();
  struct Case {
    const char* name;
    std::function<void(master::FieldBytes)> change;
    int code;
    int severity;
  };
  const Case cases[] = {
      {"work state 10 entering this month",
       [&](master::FieldBytes f) {
         f.set_u8(kmen::PRACSTAV, 10);
         f.set_date(kmen::NASTUP, core::PackDate(1, static_cast<std::uint8_t>(period.month),
                                                 static_cast<std::uint16_t>(period.year)));
       },
       3190, 1},
      {"a Czech citizen who is no tax resident", [](master::FieldBytes f) { f.set_u8(kmen::REZIDENT, 1); }, 3234, 2},
      {"a disability that ends before it starts",
       [](master::FieldBytes f) {
         f.set_date(kmen::ZPS1_OD, core::PackDate(1, 6, 2025));
         f.set_date(kmen::ZPS1_DO, core::PackDate(1, 1, 2025));
       },
       3124, 1},
      {"a pensioner whose health insurance the state does not pay",
       [](master::FieldBytes f) {
         f.set_u8(kmen::DUCHODCE, 1);
         f.set_u8(kmen::SRAZITZDRAVPOJ, 1);
       },
       3281, 1},
      {"an invalidity pensioner without the date of the pension",
       [](master::FieldBytes f) { f.set_u8(kmen::DUCHODCE, 2); }, 3817, 2},
      {"an advance paid to an account without its deduction row",
       [](master::FieldBytes f) { f.set_u8(kmen::ZALOHANAUCET, 1); }, 3982, 1},
      {"a holiday transfer of an employment of a former year",
       [](master::FieldBytes f) { f.set_i32(kmen::DOVPREVODHOD, 800); }, 3869, 2},
  };
  Staff({{"800101", "1234", 0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edit(0, [&](master::FieldBytes f) {
      f.set_date(kmen::NASTUP, core::PackDate(1, 2, 2020));
      f.set_u8(kmen::SRAZITZDRAVPOJ, 1);
      f.set_u8(kmen::POJISTOVNA, 111);
    });
    const master::KmenImage valid = At(0).Image();
    protocol.Clear();
    {
      TMasterDataCheckRun run(list, protocol, {}, nullptr);
      EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    }
    EXPECT_EQ(Codes().count(c.code), 0u) << "before the items are changed";
    Edit(0, c.change);
    protocol.Clear();
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    const payrolldata::Type_MzErrorLog_obj* entry = Entry(c.code);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->MzErrorLogSeverity(), c.severity) << entry->MzErrorLogMessage();
    At(0).SetRecord(valid, false);
  }
}

// At 1 July after an insurer valid until June the clerk is asked to enter the
// new insurer while the record still holds last month's one, and only to
// clear the until period once another is entered.
TEST_F(CheckRunDriver, TheInsurerChangeComparesWithLastMonthsInsurer) {
  struct Case {
    const char* what;
    std::uint8_t last_month;
    const char* text;
  };
  const Case cases[] = {
      {"still last month's insurer", 111,
       "Chyba (3286/4): Změna zdravotní pojišťovny k 1.7. Zadejte novou {65c} a vynulujte údaj Pojišťovna do "
       "měsíc/rok [ Údaj(-e): 288 ]"},
      {"a new insurer entered", 211,
       "Chyba (3286/3): Změna zdravotní pojišťovny k 1.7. Vynulujte údaj Pojišťovna do měsíc/rok [ Údaj(-e): 288 ]"},
  };
  Staff({{"800101", "1234", 0, 0}});
  samples::TestCompanyPeriod july{{.year = 2026, .month = 7, .state = 'I', .plant = 3}};
  const base::ScopedCompanyPeriod installed(&july);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edit(0, [&](master::FieldBytes f) {
      f.set_date(kmen::NASTUP, core::PackDate(1, 2, 2020));
      f.set_u8(kmen::SRAZITZDRAVPOJ, 1);
      f.set_u8(kmen::POJISTOVNA, 111);
      f.set_u8(kmen::POJISTOVNAMES, 6);
      f.set_u16(kmen::POJISTOVNAROK, 2026);
      // By field: the definition file's code 393 lies over a child row.
      f.set_u8(kmen::POJISTOVNAMINMES, c.last_month);
    });
    protocol.Clear();
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    EXPECT_TRUE(run.CheckEmployeeMasterData(0, At(0)));
    const payrolldata::Type_MzErrorLog_obj* entry = Entry(3286);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->MzErrorLogSeverity(), 1);
    EXPECT_EQ(std::string(entry->MzErrorLogMessage()), c.text);
  }
}

// The employer's insurance discount is claimed once over a main employment
// and its concurrent ones, and their actual hours add up to 8 to 30 hours
// (reason "g", the age below 21, has no hour limit): the run hands the
// employments in its order, each main one followed by its concurrent ones.
TEST_F(CheckRunDriver, OneInsuranceDiscountOverTheMainAndItsConcurrentEmployments) {
  struct Case {
    const char* name;
    int main_discount, concurrent_discount;  // 65a of each
    std::int16_t main_hundredths, concurrent_hundredths;
    char reason;
    int findings;  // entries 3259 of the main employment
    const char* text;
  };
  const Case cases[] = {
      {"both claim it", 2, 2, 2000, 1000, 'a', 1, "Počet slev: 2"},
      {"one claims it over 7.5 hours", 2, 1, 500, 250, 'a', 1, "není mezi 8-30 hodinami"},
      {"one claims it over 20 hours", 2, 1, 1000, 1000, 'a', 0, nullptr},
      {"reason g over 7.5 hours", 2, 1, 500, 250, 'g', 0, nullptr},
      {"none claims it", 1, 1, 500, 250, 'a', 0, nullptr},
  };
  Staff({{"800101", "1234", 0, 0}, {"800101", "1234", 0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edit(0, [&](master::FieldBytes f) {
      f.set_u8(kmen::SRAZITPOJISTNESOC, static_cast<std::uint8_t>(c.main_discount));
      f.set_i16(kmen::SKUTUVAZEK, c.main_hundredths);
      f.set_u8(kmen::DUVODSLEVAPOJ, static_cast<std::uint8_t>(c.reason));
    });
    Edit(1, [&](master::FieldBytes f) {
      f.set_u8(kmen::SOUBEH, 1);
      f.set_i32(kmen::SOUBEHOSCIS_ID, At(0).EmployeeId());
      f.set_u8(kmen::SRAZITPOJISTNESOC, static_cast<std::uint8_t>(c.concurrent_discount));
      f.set_i16(kmen::SKUTUVAZEK, c.concurrent_hundredths);
    });
    protocol.Clear();
    TMasterDataCheckRun run(list, protocol, {}, nullptr);
    payrolldata::monthchecks::TEmployeeCheckServices services;
    run.Install(services);
    const std::vector<master::Type_Kmen_obj*> by_employment{&At(0), &At(1)};
    EXPECT_TRUE(services.master_data(0, At(0), by_employment));
    int findings = 0;
    for (int i = 0; i < protocol.Count(); ++i) {
      const payrolldata::Type_MzErrorLog_obj* e = protocol.RecordAt(i);
      if (e->MzErrorLogCode() != 3259) continue;
      ++findings;
      EXPECT_EQ(e->MzErrorLogSubNumber(), At(0).PersonalNumber());
      EXPECT_NE(e->MzErrorLogMessage().find(c.text), std::string::npos) << e->MzErrorLogMessage();
    }
    EXPECT_EQ(findings, c.findings);
  }
}

}  // namespace
}  // namespace pel::payrolldata
