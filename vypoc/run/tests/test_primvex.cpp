// The pre-processing of the month (action 224) on single employees: exit
// flags, absence items by work state and individual schedules.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "vypoc/run/GorvaxProgram.h"
#include "vypoc/tests/run_test_support.h"

using pel::samples::RunEmployee;
using pel::samples::RunFixture;
namespace kmen = pel::master::kmen;

namespace {

// Runs the pre-processing inside the test process on a few generated employees and checks single
// fields of the files it leaves. A test writes the period files, adjusts master fields with
// SetField, runs the action and reads the outcome through Field, Items or Le. SetField edits the
// file on disk, so it has to come after write_period_files and before the run that should see the
// value. Record 0 of the master file is a label, which makes employee n of the written list record
// n.
constexpr std::size_t kKmen = 16381;

// Joins the bytes lowest first, so E8 03 gives 1000. The width may be at most 4, the size of the
// result. Reading past the end throws from at(), which fails the test instead of yielding a false
// value.
std::uint32_t Le(const std::string& s, std::size_t off, std::size_t width) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(off + i))) << (8 * i);
  return v;
}

// A field of master record n (1 ...) of the file.
std::uint32_t Field(const std::string& kmen_file, int n, const pel::master::Field& f) {
  // A field wider than four bytes is cut to its first four; for an array of 4-byte values that is
  // element 0.
  return Le(kmen_file, static_cast<std::size_t>(n) * kKmen + f.offset, f.width > 4 ? 4 : f.width);
}

// Rewrites the whole file with at most four bytes of the field changed, lowest first. A narrower
// field takes just the low bytes of the value, and the rest of a wider one keeps its content.
// Record n must already be in the file.
void SetField(RunFixture& f, int n, const pel::master::Field& field, std::uint32_t v) {
  std::string k = f.read_data_file("MZ_KMEN.DTA");
  for (std::size_t i = 0; i < field.width && i < 4; ++i)
    k[static_cast<std::size_t>(n) * kKmen + field.offset + i] = static_cast<char>(v >> (8 * i));
  pel::samples::write_file_at(f.data_dir() + "MZ_KMEN.DTA", k);
}

// An absence item in the form the tests compare. A first day of 32 means from the start of the
// month and a last day of 32 means to its end, so {201,16,32,9} runs up to and including the 9th.
struct Item {
  std::uint32_t id, code, first, last;
  bool operator==(const Item&) const = default;
};
// Lets gtest print differing items as readable numbers.
std::ostream& operator<<(std::ostream& o, const Item& i) {
  return o << "{" << i.id << "," << i.code << "," << i.first << "," << i.last << "}";
}

// The non-empty slots of MZ_MESP.DTA.
std::vector<Item> Items(const RunFixture& f) {
  const std::string m = f.read_data_file("MZ_MESP.DTA");
  std::vector<Item> out;
  // Starting at 29 passes over the label record.
  for (std::size_t off = 29; off + 29 <= m.size(); off += 29) {
    // The record holds the last day at 19 and the first day at 20, so they are read in swapped
    // order.
    const Item i{Le(m, off, 4), Le(m, off + 15, 2), Le(m, off + 20, 1), Le(m, off + 19, 1)};
    if (i.id != 0 && i.code != 0) out.push_back(i);
  }
  return out;
}

class PrimvexTest : public pel::vypoc::run_test::WholeRunTest {
 protected:
  int Run224(const RunFixture& f) { return Run(f, "224"); }
};

RunEmployee One(std::uint8_t state) {
  RunEmployee e;
  e.id = 201;
  e.personal_number = 21;
  e.name_key = "TEST";
  e.work_state = state;
  e.basic_wage = 30000;
  return e;
}

}  // namespace

TEST_F(PrimvexTest, ExitFlagsAndWorkState) {
  struct Case {
    const char* what;
    int exit_day, exit_month;
    std::uint32_t vystmes, pracstav;
  };
  // The exit date is the first day outside the employment. An exit on 1 March therefore still
  // closes February and sets the flag, while 2 March belongs to the next month. An exit on 1
  // February leaves no day in the month, and the state becomes 20 at once.
  const std::vector<Case> cases = {
      {"exit on the 1st of next month", 1, 3, 1, 0},
      {"exit on the 15th", 15, 2, 1, 0},
      {"exit on the 1st of this month", 1, 2, 1, 20},
      {"exit on the 2nd of next month", 2, 3, 0, 0},
      {"no exit", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RunFixture f;
    RunEmployee e = One(0);
    e.exit_day = c.exit_day;
    e.exit_month = c.exit_month;
    e.exit_year = c.exit_day ? 2026 : 0;
    f.write_period_files({e});
    ASSERT_EQ(Run224(f), 0) << c.what << host_->texts();
    const std::string k = f.read_data_file("MZ_KMEN.DTA");
    EXPECT_EQ(Field(k, 1, kmen::VYSTMES), c.vystmes) << c.what;
    EXPECT_EQ(Field(k, 1, kmen::PRACSTAV), c.pracstav) << c.what;
  }
}

TEST_F(PrimvexTest, AbsenceItemsByWorkState) {
  struct Case {
    const char* what;
    std::uint8_t state;
    int exit_day;
    // Called after the period files are written, because it patches the master file on disk.
    std::function<void(RunFixture&)> prepare;
    std::vector<Item> items;
    std::uint32_t list_state_in_kmen;  // MESP counter of the record
  };
  // An absence fills the month unless something cuts it short. An exit on the 10th ends it on the
  // 9th, and an exit on the 1st leaves no item. Maternity leave lasts as many days as the record
  // still has: 10 left gives an item to the 10th, none left gives no item.
  const std::vector<Case> cases = {
      {"unpaid leave all month", 2, 0, [](RunFixture&) {}, {{201, 16, 32, 32}}, 1},
      {"unpaid leave, leaves on the 10th", 2, 10, [](RunFixture&) {}, {{201, 16, 32, 9}}, 1},
      {"unpaid leave, leaves on the 1st", 2, 1, [](RunFixture&) {}, {}, 0},
      {"parental leave, third birthday on the last day", 3, 0,
       [](RunFixture& f) {
         // The date is packed with the day in the lowest byte, the month in the next and the year
         // in the upper two. The third birthday falls on 28 February 2026, so no day remains for a
         // second item.
         SetField(f, 1, kmen::DATUMNARPOSLDITETE, 28u | (2u << 8) | (2023u << 16));
       },
       {{201, 21, 32, 28}}, 1},
      {"parental leave, third birthday on the 10th", 3, 0,
       [](RunFixture& f) {
         // The birthday itself still belongs to the parental leave, code 21; unpaid leave, code
         // 16, takes over from the 11th.
         SetField(f, 1, kmen::DATUMNARPOSLDITETE, 10u | (2u << 8) | (2023u << 16));
       },
       {{201, 21, 32, 10}, {201, 16, 11, 32}}, 2},
      {"maternity leave of 10 days left", 1, 0, [](RunFixture& f) { SetField(f, 1, kmen::ZUSTATMATDOV, 10); },
       {{201, 1, 32, 10}}, 1},
      {"maternity leave without days left", 1, 0, [](RunFixture&) {}, {}, 0},
      {"in employment", 0, 0, [](RunFixture&) {}, {}, 0},
  };
  for (const Case& c : cases) {
    RunFixture f;
    RunEmployee e = One(c.state);
    e.category = 3;  // no schedule of its own
    if (c.exit_day) {
      e.exit_day = c.exit_day;
      e.exit_month = 2;
      e.exit_year = 2026;
    }
    f.write_period_files({e});
    c.prepare(f);
    ASSERT_EQ(Run224(f), 0) << c.what << host_->texts();
    EXPECT_EQ(Items(f), c.items) << c.what;
    // The counter in the master record has to agree with the slots filled in the item file, for
    // example 2 after the split parental leave.
    EXPECT_EQ(Field(f.read_data_file("MZ_KMEN.DTA"), 1, kmen::MESP), c.list_state_in_kmen) << c.what;
  }
}

TEST_F(PrimvexTest, IndividualScheduleForAStartInTheMonth) {
  struct Case {
    const char* what;
    int start_day;
    bool schedule;
  };
  // A start on the 1st covers the whole month and needs no schedule of its own; one day later
  // already does.
  const std::vector<Case> cases = {{"start on the 1st", 1, false}, {"start on the 2nd", 2, true}};
  for (const Case& c : cases) {
    RunFixture f;
    RunEmployee e = One(0);
    e.start_day = c.start_day;
    e.start_month = 2;
    e.start_year = 2026;
    f.write_period_files({e});
    ASSERT_EQ(Run224(f), 0) << c.what << host_->texts();
    const std::string r = f.read_data_file("MZ_ROZPD.DTA");
    const std::string k = f.read_data_file("MZ_KMEN.DTA");
    if (!c.schedule) {
      // A single record of 199 bytes is the label alone.
      EXPECT_EQ(r.size(), 199u) << c.what;
      EXPECT_EQ(Field(k, 1, kmen::KALENDAR), 0u) << c.what;
      continue;
    }
    // The employees' own schedules stand from position 100 on; the general
    // positions 1-99 between stay empty.
    constexpr std::size_t at = 100u * 199u;
    // Positions 0 to 100 make 101 records. This is an ASSERT because the reads below index into
    // the last of them.
    ASSERT_EQ(r.size(), 101u * 199u) << c.what;
    // The search begins behind the label, so a first non-zero byte at 19900 proves positions 1 to
    // 99 empty.
    EXPECT_EQ(r.find_first_not_of('\0', 199), at) << c.what;
    EXPECT_EQ(Le(r, at, 4), 201u) << c.what;           // the schedule carries the employee's id
    // Day 1 takes four bytes after the 4-byte id, with its mark in the last of them, at 7. The
    // mark of day 2, the first day of employment, is at 11.
    EXPECT_EQ(static_cast<std::uint8_t>(r[at + 4 + 3]), 4) << c.what;  // day 1 outside the employment
    EXPECT_NE(static_cast<std::uint8_t>(r[at + 4 + 4 + 3]), 4) << c.what;
    EXPECT_EQ(Field(k, 1, kmen::KALENDAR), 100u) << c.what;
    EXPECT_EQ(Field(k, 1, kmen::KALPOS), 100u) << c.what;
  }
}

TEST_F(PrimvexTest, ConcurrentAndRepeatedEmployments) {
  RunFixture f;
  RunEmployee main_job = One(0);
  main_job.id = 301;
  main_job.name_key = "HLAVNI";
  main_job.health_insurer = 205;
  RunEmployee second = One(0);
  second.id = 302;
  second.name_key = "SOUBEH";
  // The insurers differ, so 205 in this record after the run can come only from the main
  // employment.
  second.health_insurer = 111;
  // A new employment on 16 February after one that ended on 16 February.
  RunEmployee old_job = One(20);
  old_job.id = 303;
  old_job.exit_day = 16;
  old_job.exit_month = 2;
  old_job.exit_year = 2026;
  RunEmployee new_job = One(0);
  new_job.id = 304;
  new_job.start_day = 16;
  new_job.start_month = 2;
  new_job.start_year = 2026;
  // This order fixes the record numbers used below: main 1, concurrent 2, ended 3, new 4.
  f.write_period_files({main_job, second, old_job, new_job});
  SetField(f, 2, kmen::SOUBEH, 1);
  // Employments are linked by employee id, not by record number.
  SetField(f, 2, kmen::SOUBEHOSCIS_ID, 301);
  SetField(f, 4, kmen::IDPROOPAKPOMER, 303);
  SetField(f, 3, kmen::VYMZAKLNP, 25000);      // element 0
  SetField(f, 3, kmen::KDNYPRUMNP, 30);        // element 0
  SetField(f, 3, kmen::DANZALOHA, 4321);
  // A non-zero value of its own shows that the ended employment's base replaces it and does not
  // merely fill an empty field.
  SetField(f, 4, kmen::VYMZAKLNP, 999);
  ASSERT_EQ(Run224(f), 0) << host_->texts();

  const std::string k = f.read_data_file("MZ_KMEN.DTA");
  // The concurrent employment takes the person's data of the main one.
  EXPECT_EQ(Field(k, 2, kmen::POJISTOVNA), 205u);
  EXPECT_EQ(k.substr(2 * kKmen + kmen::JMENOIDX.offset, kmen::JMENOIDX.width),
            k.substr(1 * kKmen + kmen::JMENOIDX.offset, kmen::JMENOIDX.width));
  // The repeated employment continues the ended one: bases, entry date, tax data.
  EXPECT_EQ(Field(k, 4, kmen::VYMZAKLNP), 25000u);
  EXPECT_EQ(Field(k, 4, kmen::KDNYPRUMNP), 30u);
  // The new employment was written with a start in 2026, so 2020 is the entry year carried over
  // from the ended one.
  EXPECT_EQ(Field(k, 4, kmen::VSTUPR), 2020u);
  EXPECT_EQ(Field(k, 4, kmen::DANZALOHA), 4321u);
  EXPECT_EQ(Field(k, 4, kmen::PREDVYSTD), 16u);
  EXPECT_EQ(Field(k, 4, kmen::SOUBEH), 0u);
}

TEST_F(PrimvexTest, AgreementIncomesOfASeparateRunReachTheMasterRecords) {
  // Mode 1 (computation kind 3) computes the agreements and writes their
  // incomes; a hired-out employee is not computed at all.
  pel::samples::RunOptions o;
  o.computation_kind = 3;
  RunFixture f1(o);
  RunEmployee dpp = One(0);
  dpp.id = 401;
  dpp.employment = 2;
  dpp.category = 3;
  RunEmployee hired = One(0);
  hired.id = 402;
  hired.employment = 8;
  hired.category = 3;
  f1.write_period_files({dpp, hired});
  ASSERT_EQ(Run224(f1), 0) << host_->texts();
  // Set after the pre-processing, so that the computation finds these incomes in the record.
  SetField(f1, 1, kmen::VZDOHODYPRACE, 9000);
  SetField(f1, 1, kmen::HODDOHODYPRACEVMES, 4000);
  SetField(f1, 1, kmen::DOHODYODPRHOD, 30001);  // one hundredth over 300 hours
  // Taken between the two actions, so a later difference can come only from the computation.
  const std::string hired_before = f1.read_data_file("MZ_KMEN.DTA").substr(2 * kKmen, kKmen);
  pel::kontroly::TGorvaxApp app;
  // The actions are registered before Run is called on this separate application object.
  // Afterwards the console is reset and its output set to out_ again, ahead of the run on the
  // second fixture.
  pel::vypoc::RegisterComputationActions(app);
  ASSERT_EQ(app.Run({f1.program_path(), f1.period_code(), "225"}, f1.program_path()), 0) << host_->texts();
  pel::kontroly::ResetWinConsole();
  pel::kontroly::SetWinConsoleOutput(&out_);

  // The first 200 bytes are left out of the comparison; the other 16181 must be unchanged.
  EXPECT_EQ(f1.read_data_file("MZ_KMEN.DTA").substr(2 * kKmen + 200, kKmen - 200), hired_before.substr(200));
  const std::string vz = f1.read_data_file("MZ_VZDPP.DTA");
  // One record of 61 bytes means that the agreement employee was written and the hired-out one was
  // not.
  ASSERT_EQ(vz.size(), 61u);
  EXPECT_EQ(Le(vz, 0, 4), 401u);
  EXPECT_EQ(Le(vz, 8, 4), 9000u);
  EXPECT_EQ(Le(vz, 12, 4), 4000u);
  const std::string chyby = f1.read_data_file("MZ_CHYBY.DTA");
  ASSERT_EQ(chyby.size() % 89, 0u);
  bool found = false;
  // The check number stands at byte 8 of a line. Other findings may be present, so 3994 is
  // accepted anywhere in the protocol.
  for (std::size_t off = 0; off < chyby.size(); off += 89) found |= chyby.substr(off + 8, 4) == "3994";
  EXPECT_TRUE(found);

  // The ordinary run of the month (mode 2) takes them over in its pre-processing.
  RunFixture f2;
  // The id stays 401, so the record carried over still names this employee, now in an ordinary
  // employment. The incomes are not set in this fixture and can come only from the file.
  dpp.employment = 0;
  f2.write_period_files({dpp});
  pel::samples::write_file_at(f2.data_dir() + "MZ_VZDPP.DTA", vz);
  ASSERT_EQ(Run224(f2), 0) << host_->texts();
  const std::string k = f2.read_data_file("MZ_KMEN.DTA");
  EXPECT_EQ(Field(k, 1, kmen::VZDOHODYPRACE), 9000u);
  EXPECT_EQ(Field(k, 1, kmen::HODDOHODYPRACEVMES), 4000u);
}

TEST_F(PrimvexTest, AgreementIncomesOfA2025RunWithoutSeasonalIncomeNeedNoSeasonalLimit) {
  // The seasonal agreement's limits exist only from 2026; a 2025 month that
  // takes over ordinary agreement incomes must not stop for want of them.
  pel::samples::RunOptions o;
  o.rules_year = 2025;
  RunFixture f(o);
  RunEmployee dpp = One(0);
  dpp.id = 401;
  f.write_period_files({dpp});
  // Fields that are not put below stay zero, the seasonal income among them.
  std::string vz(61, '\0');
  const auto put = [&vz](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) vz[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, 401);   // the employee
  put(8, 7000);  // ordinary agreement income, no seasonal income
  pel::samples::write_file_at(f.data_dir() + "MZ_VZDPP.DTA", vz);
  ASSERT_EQ(Run224(f), 0) << host_->texts();
  EXPECT_EQ(Field(f.read_data_file("MZ_KMEN.DTA"), 1, kmen::VZDOHODYPRACE), 7000u);
}

TEST_F(PrimvexTest, ClientRatesFromTheBasicWageHoldFromFebruary2024Only) {
  // The client's variant rewrites the rate of standing items 85, 88 and 89
  // of rate type 3 to 3 % of the basic wage (at most 2 500 Kc) from the pay
  // of February 2024 on.  Read as "a later year or a later month" it also
  // rewrote them in the later months of every earlier year.
  struct Case {
    int year, month;
    std::uint32_t rate;
  };
  // 3 % of the basic wage of 30000 is 900, below the cap of 2500, and 111 is the rate as entered.
  // May 2023 has a later month in an earlier year and January 2026 an earlier month in a later
  // year, so the two parts of the date cannot be tested separately.
  const std::vector<Case> cases = {
      {2023, 5, 111}, {2024, 1, 111}, {2024, 2, 900}, {2026, 1, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    pel::samples::RunOptions o;
    o.rules_year = c.year;
    o.month = c.month;
    RunFixture f(o);
    f.write_period_files({One(0)});
    std::vector<std::uint8_t> p = f.read_parameters();
    // Set alike in all the cases, so that the period alone decides whether the rate changes.
    p[pel::params::FindParamField("MODIFIKACEVYPOCTU")->file_offset] = 38;
    f.write_parameters(p);
    // All three fields come from the same row of PP, so that code, rate type and rate describe one
    // standing item.
    const pel::master::Field druh = pel::master::Member(kmen::PP, 1, pel::master::pp_row::DRUH);
    const pel::master::Field typ = pel::master::Member(kmen::PP, 1, pel::master::pp_row::TYPSAZ);
    const pel::master::Field sazba = pel::master::Member(kmen::PP, 1, pel::master::pp_row::SAZBA);
    SetField(f, 1, druh, 85);
    SetField(f, 1, typ, 3);
    SetField(f, 1, sazba, 111);
    ASSERT_EQ(Run224(f), 0) << host_->texts();
    EXPECT_EQ(Field(f.read_data_file("MZ_KMEN.DTA"), 1, sazba), c.rate);
  }
}
