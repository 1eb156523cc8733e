// The table of pay cases: a company of one employee per case, computed for
// February 2025 and February 2026 by the built computation console started
// as the payroll program starts it (actions 224 and 225), the results read
// back from the master file and the deduction print file and compared with
// amounts worked out by hand from the rules of the year.
//
// The statutory values used by hand (2025 / 2026): employee social premium
// 7.1 %; health premium 4.5 % of the base and 13.5 % of the part up to the
// minimum base; minimum wage 20 800 / 22 400; the solidarity limit of the
// 15 % rate 139 671 / 146 901 (23 % above it); DPP insured from 11 500 /
// 12 000 a month; the social ceiling 2 234 736 / 2 350 416 a year; taxpayer's
// rebate 2 570; child benefit 1 267, 1 860, 2 320.  February has 20 working
// days in both years and 28 calendar days.
//
// Rounding as the run rounds: the employee's social premium is the base times
// the rate plus 0.4999999, rounded half away from zero (so any fraction goes
// up); the health premium adds 0.499 before that rounding; the advance base
// goes up to whole hundreds and the tax is 15 % of it (plus 0.49 and rounded
// above the solidarity limit); the withholding tax is 15 % cut to crowns.
//
// The console installed in the suite is the program year's: a 2025 month is
// laid into the folder it reads, with 2025 in the period's parameter record,
// and the console computes it by the rules of 2025.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "platform/process/process.h"
#include "samples/run_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
constexpr std::size_t kSrazSize = 401;

std::int32_t Int32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// What the month leaves for one employee.
struct Result {
  std::int32_t social = 0;        // deduction line 18
  std::int32_t health = 0;        // deduction line 19
  std::int32_t advance_tax = 0;   // DANZALOHA
  std::int32_t withholding = 0;   // DANSRAZKOU
  std::int32_t bonus = 0;         // DANBONUS
  std::int32_t child_rebate = 0;  // DANSLEVADETI
  std::int32_t social_base_of_year = 0;  // VZSOCPOJ after the month
  std::int32_t health_base_of_year = 0;  // VZZDRPOJ after the month
  bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Result& r) {
  return o << "{SP " << r.social << ", ZP " << r.health << ", záloha " << r.advance_tax << ", srážková "
           << r.withholding << ", bonus " << r.bonus << ", sleva na děti " << r.child_rebate << ", VZ SP "
           << r.social_base_of_year << ", VZ ZP " << r.health_base_of_year << "}";
}

std::map<std::int32_t, Result> ReadResults(const RunFixture& f) {
  std::map<std::int32_t, Result> out;
  const std::string kmen_file = f.read_data_file("MZ_KMEN.DTA");
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= kmen_file.size(); off += kmen::kSize) {
    Result& r = out[Int32At(kmen_file, off + kmen::ID_ZAM.offset)];
    r.advance_tax = Int32At(kmen_file, off + kmen::DANZALOHA.offset);
    r.withholding = Int32At(kmen_file, off + kmen::DANSRAZKOU.offset);
    r.bonus = Int32At(kmen_file, off + kmen::DANBONUS.offset);
    r.child_rebate = Int32At(kmen_file, off + kmen::DANSLEVADETI.offset);
    r.social_base_of_year = Int32At(kmen_file, off + kmen::VZSOCPOJ.offset);
    r.health_base_of_year = Int32At(kmen_file, off + kmen::VZZDRPOJ.offset);
  }
  const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
  for (std::size_t off = 0; off + kSrazSize <= sraz.size(); off += kSrazSize) {
    const std::int32_t id = Int32At(sraz, off);
    const int kind = static_cast<std::uint8_t>(sraz.at(off + 41));
    if (kind == 18) out[id].social += Int32At(sraz, off + 42);
    if (kind == 19) out[id].health += Int32At(sraz, off + 42);
  }
  return out;
}

// An employee insured in both insurances (health at least from the minimum
// base), with the declaration and the taxpayer's rebate.
RunEmployee Ordinary(std::int32_t wage) {
  RunEmployee e;
  e.basic_wage = wage;
  e.social_insurance = 1;
  e.health_insurance = 2;
  e.declaration = 1;
  return e;
}

// An agreement to perform work without a schedule and without the
// declaration, paid its reward as wage item 10.
RunEmployee Dpp(std::int32_t reward) {
  RunEmployee e = Ordinary(0);
  e.employment = 2;
  e.category = 3;
  e.health_insurance = 1;
  e.declaration = 0;
  e.wage_items = {{10, reward}};
  return e;
}

struct Case {
  const char* what;
  std::function<RunEmployee(int year)> employee;
  Result expected[2];  // 2025, 2026
};

int MaxSocialBase(int year) { return year == 2025 ? 2234736 : 2350416; }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"salaried full time",
       // 42 000: SP 7.1 % = 2 982; ZP 4.5 % = 1 890; tax 15 % of 42 000 =
       // 6 300 - 2 570 = 3 730.  The same in both years.
       [](int) { return Ordinary(42000); },
       {{2982, 1890, 3730, 0, 0, 0, 42000, 42000}, {2982, 1890, 3730, 0, 0, 0, 42000, 42000}}},
      {"hourly part time under the minimum health base",
       // 210 Kč an hour, 20 hours a week: 20 days x 4 h = 80 h, 16 800 Kč.
       // SP 7.1 % = 1 192.8 -> 1 193.  The minimum base is the minimum wage
       // for the whole month; the employee pays 13.5 % of the rest:
       // 2025: 0.045 x 16 800 + 0.135 x (20 800 - 16 800) = 756 + 540 = 1 296;
       // 2026: 756 + 0.135 x (22 400 - 16 800) = 756 + 756 = 1 512.
       // Tax 15 % of 16 800 = 2 520, all covered by the rebate.
       [](int) {
         RunEmployee e = Ordinary(21000);
         e.wage_form = 1;
         e.actual_hours = 2000;
         return e;
       },
       {{1193, 1296, 0, 0, 0, 0, 16800, 20800}, {1193, 1512, 0, 0, 0, 0, 16800, 22400}}},
      {"three children with the declaration",
       // 38 000: SP 2 698, ZP 1 710; tax 5 700 - 2 570 = 3 130; the child
       // benefit 1 267 + 1 860 + 2 320 = 5 447 takes the tax to 0 (rebate
       // 3 130) and the rest, 2 317, is the bonus.
       [](int) {
         RunEmployee e = Ordinary(38000);
         e.children = "123";
         return e;
       },
       {{2698, 1710, 0, 0, 2317, 3130, 38000, 38000}, {2698, 1710, 0, 0, 2317, 3130, 38000, 38000}}},
      {"no declaration",
       // 30 000 without the declaration: above the withholding limit, so an
       // advance of 15 % = 4 500 with no rebate; SP 2 130, ZP 1 350.
       [](int) {
         RunEmployee e = Ordinary(30000);
         e.declaration = 0;
         return e;
       },
       {{2130, 1350, 4500, 0, 0, 0, 30000, 30000}, {2130, 1350, 4500, 0, 0, 0, 30000, 30000}}},
      {"high income across the solidarity limit",
       // 180 000: SP 12 780, ZP 8 100.
       // 2025: 139 671 x 0.15 = 20 950.65 + 40 329 x 0.23 = 9 275.67,
       //       30 226.32 + 0.49 -> 30 227 - 2 570 = 27 657.
       // 2026: 146 901 x 0.15 = 22 035.15 + 33 099 x 0.23 = 7 612.77,
       //       29 647.92 + 0.49 -> 29 648 - 2 570 = 27 078.
       [](int) { return Ordinary(180000); },
       {{12780, 8100, 27657, 0, 0, 0, 180000, 180000}, {12780, 8100, 27078, 0, 0, 0, 180000, 180000}}},
      {"DPP one crown under its limit",
       // 2025: 11 499 is below 11 500: not insured, withholding tax
       //       11 499 x 15 div 100 = 1 724.
       // 2026: 11 999 below 12 000: 1 799.
       [](int year) { return Dpp(year == 2025 ? 11499 : 11999); },
       {{0, 0, 0, 1724, 0, 0, 0, 0}, {0, 0, 0, 1799, 0, 0, 0, 0}}},
      {"DPP at its limit",
       // At the limit the agreement is insured and taxed by advance, without
       // the rebate (no declaration).
       // 2025: 11 500: SP 816.5 -> 817, ZP 517.5 + 0.499 -> 518, tax 1 725.
       // 2026: 12 000: SP 852, ZP 540, tax 1 800.
       [](int year) { return Dpp(year == 2025 ? 11500 : 12000); },
       {{817, 518, 1725, 0, 0, 0, 11500, 11500}, {852, 540, 1800, 0, 0, 0, 12000, 12000}}},
      {"social ceiling reached in the month",
       // 42 000 with 10 000 left to the year's ceiling: SP from 10 000 =
       // 710; ZP in full 1 890; the year's social base grows by the whole
       // 42 000 (the actual base), 32 000 beyond the ceiling.
       [](int year) {
         RunEmployee e = Ordinary(42000);
         e.social_base_of_year = MaxSocialBase(year) - 10000;
         return e;
       },
       {{710, 1890, 3730, 0, 0, 0, 2234736 + 32000, 42000}, {710, 1890, 3730, 0, 0, 0, 2350416 + 32000, 42000}}},
      {"wage compensation of the first sick days",
       // 30 000 and a compensation of 5 000 (item 86): the premiums are of
       // the wage only, SP 2 130, ZP 1 350, and both years' bases stay
       // 30 000; the compensation is taxed: 15 % of 35 000 = 5 250 - 2 570 =
       // 2 680 (before it was left untaxed: 4 500 - 2 570 = 1 930).
       [](int) {
         RunEmployee e = Ordinary(30000);
         e.wage_items = {{86, 5000}};
         return e;
       },
       {{2130, 1350, 2680, 0, 0, 0, 30000, 30000}, {2130, 1350, 2680, 0, 0, 0, 30000, 30000}}},
      {"low earner with a child and sick-day compensation",
       // 10 hours a week, 20 days x 2 h = 40 h at 225.00 (2025) / 237.50
       // (2026): 9 000 / 9 500, above the hourly minimum; health from the
       // base.  SP 639 / 674.5 -> 675, ZP 405 / 427.5 -> 428.  With the
       // compensation of 2 000 the taxable income is 11 000 / 11 500, at
       // least half of the minimum wage (10 400 / 11 200): the tax 1 650 /
       // 1 725 is all taken by the rebate and the child's 1 267 is paid as
       // the bonus (before, 9 000 / 9 500 alone gave no bonus).
       [](int year) {
         RunEmployee e = Ordinary(year == 2025 ? 22500 : 23750);
         e.wage_form = 1;
         e.actual_hours = 1000;
         e.health_insurance = 1;
         e.children = "1";
         e.wage_items = {{86, 2000}};
         return e;
       },
       {{639, 405, 0, 0, 1267, 0, 9000, 9000}, {675, 428, 0, 0, 1267, 0, 9500, 9500}}},
      {"hourly minimum of a 37.5-hour week",
       // 130.00 Kč an hour, 37.5 hours a week: 20 days x 7.5 h = 150 h,
       // 19 500 Kč, below the week's hourly minimum (the 40-hour rate
       // scaled by 40 / 37.5 and raised to whole ten hellers): 2025
       // 124.40 -> 132.70, 2026 134.40 -> 143.40.  The top-up brings the
       // month to 150 h at the minimum: 19 905 (405 more) / 21 510 (2 010).
       // SP 7.1 %: 1 413.26 -> 1 414 / 1 527.21 -> 1 528; ZP from the base
       // 4.5 %: 895.73 -> 896 / 967.95 -> 968; tax 15 % of 20 000 / 21 600 =
       // 3 000 / 3 240 less the rebate 2 570 = 430 / 670.
       [](int) {
         RunEmployee e = Ordinary(13000);
         e.wage_form = 1;
         e.statutory_hours = 3750;
         e.actual_hours = 3750;
         e.health_insurance = 1;
         return e;
       },
       {{1414, 896, 430, 0, 0, 0, 19905, 19905}, {1528, 968, 670, 0, 0, 0, 21510, 21510}}},
      {"social ceiling passed before the month",
       // Nothing left under the ceiling: no SP; the rest as usual.
       [](int year) {
         RunEmployee e = Ordinary(42000);
         e.social_base_of_year = MaxSocialBase(year) + 1;
         return e;
       },
       {{0, 1890, 3730, 0, 0, 0, 2234736 + 1 + 42000, 42000}, {0, 1890, 3730, 0, 0, 0, 2350416 + 1 + 42000, 42000}}},
  };
  return cases;
}

TEST(PayCases, FebruaryOf2025And2026ThroughTheInstalledConsole) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  for (const int year : {2025, 2026}) {
    SCOPED_TRACE(year);
    RunFixture f(RunOptions{.year = 2026, .month = 2, .rules_year = year});
    std::vector<RunEmployee> employees;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      RunEmployee e = Cases()[i].employee(year);
      e.id = 101 + static_cast<std::int32_t>(i);
      e.personal_number = 1 + static_cast<std::int32_t>(i);
      e.name_key = "PRIPAD";
      employees.push_back(e);
    }
    f.write_period_files(employees);
    f.write_wage_item_names();
    fs::create_directories(fs::path(f.program_path()).parent_path());
    fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
    for (const char* action : {"224", "225"}) {
      platform::SpawnOptions options;
      options.pass_session_token = true;  // as the payroll program starts it
      const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
      ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
      ASSERT_EQ(r.exit_code, 0) << action;
    }
    const std::map<std::int32_t, Result> results = ReadResults(f);
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      const Case& c = Cases()[i];
      const auto found = results.find(101 + static_cast<std::int32_t>(i));
      ASSERT_NE(found, results.end()) << c.what;
      EXPECT_EQ(found->second, c.expected[year == 2025 ? 0 : 1]) << c.what;
    }
  }
}

// The employer's contribution to supplementary pension savings set in the
// master record as 2.5 % of the income, for a product of the rules from
// 2024; the employee has 42 000 and a supplement of 2 000 (item 20), both
// insured, and a deduction 74 of order 1 that transfers the contribution.
// By hand, the premiums and the tax are those of 44 000 (SP 7.1 % = 3 124,
// ZP 4.5 % = 1 980, tax 6 600 - 2 570 = 4 030): item 88 is not insured and
// lies far under the year's tax-free limit of 50 000.
// - The ordinary variant takes the insured income: 44 000 / 100 x 25 / 10 =
//   1 100.
// - Variant 64 takes the basic wage by its own rule: 42 000 x 2.5 % =
//   1 050, and only that (not also the 1 100 of the ordinary rule).
// The whole contribution is tax-free and counts into the year's field of
// supplementary pension savings; the deduction's print line carries it as
// the amount to transfer, and the master record's remainder is spent.
TEST(PayCases, PercentageContributionToPensionSavings) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  struct Variant {
    int modification;
    std::int32_t contribution;
  };
  for (const Variant v : {Variant{0, 1100}, Variant{64, 1050}}) {
    SCOPED_TRACE(v.modification);
    RunFixture f(RunOptions{.year = 2026, .month = 2});
    RunEmployee e = Ordinary(42000);
    e.id = 101;
    e.personal_number = 1;
    e.name_key = "PRISPEVEK";
    e.wage_items = {{20, 2000}};
    e.bonus_slots[0] = {.code = 88, .rate_type = 1, .rate = 25, .from_2024 = 1};
    e.deductions = {{.kind = 74, .order = 1, .remainder = 0}};
    f.write_period_files({e});
    std::vector<std::uint8_t> par = f.read_parameters();
    par.at(pel::params::FindParamField("MODIFIKACEVYPOCTU")->file_offset) = static_cast<std::uint8_t>(v.modification);
    f.write_parameters(par);
    f.write_wage_item_names();
    fs::create_directories(fs::path(f.program_path()).parent_path());
    fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
    for (const char* action : {"224", "225"}) {
      platform::SpawnOptions options;
      options.pass_session_token = true;
      const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
      ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
      ASSERT_EQ(r.exit_code, 0) << action;
    }
    const std::map<std::int32_t, Result> results = ReadResults(f);
    ASSERT_EQ(results.count(101), 1u);
    EXPECT_EQ(results.at(101), (Result{3124, 1980, 4030, 0, 0, 0, 44000, 44000}));
    const std::string kmen_file = f.read_data_file("MZ_KMEN.DTA");
    ASSERT_GE(kmen_file.size(), 2 * kmen::kSize);
    EXPECT_EQ(Int32At(kmen_file, kmen::kSize + kmen::NEDANPRISPDPSPOR.offset), v.contribution);
    const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
    std::vector<std::int32_t> transfers;
    for (std::size_t off = 0; off + kSrazSize <= sraz.size(); off += kSrazSize)
      if (static_cast<std::uint8_t>(sraz.at(off + 41)) == 74) transfers.push_back(Int32At(sraz, off + 50));
    EXPECT_EQ(transfers, std::vector<std::int32_t>{v.contribution});
    EXPECT_EQ(
        Int32At(kmen_file, kmen::kSize + pel::master::Member(kmen::SR, 0, pel::master::sr_row::ZUSTATEK).offset), 0);
  }
}

}  // namespace
