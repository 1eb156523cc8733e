// The checks of the month's input (action 223) run by the built console as
// the payroll program would start it: the protocol with errors, with
// warnings only, no protocol without findings, and the refusals that leave
// the period as it was.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kontroly/files/PeriodRecords.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "platform/process/process.h"
#include "samples/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;

// Runs the built console as a child process on a generated period and judges action 223 by its
// exit code and the files it leaves. A test writes the period files, patches single bytes where
// needed, calls RunChecks, and then reads the result back from disk with Protocol, Runwin or
// FilesOf. Patches must therefore be closed before the start. Findings alone do not make the run
// fail: it ends with 0 and lists them in MZ_CHYBY.DTA, while unusable input gives 252.
const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";

// The program is copied into the fixture's suite first because it refuses to run from elsewhere. A
// child that does not exit normally fails the test, but its exit code is still returned to the
// caller's check.
int RunChecks(const RunFixture& f) {
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  platform::SpawnOptions options;
  options.pass_session_token = true;  // as the payroll program starts it
  const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), "223"}, options);
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
  return r.exit_code;
}

// personal number, check number, text of each protocol line.
using Line = std::tuple<std::string, std::string, std::string>;
// Cuts the protocol into 89-byte records in file order. The numbers keep their leading blanks, so
// check 220 reads as " 220" and expected lines must be padded alike.
std::vector<Line> Protocol(const RunFixture& f) {
  const std::string bytes = f.read_data_file("MZ_CHYBY.DTA");
  EXPECT_EQ(bytes.size() % 89, 0u);
  std::vector<Line> lines;
  // The bound keeps memcpy inside the buffer; a shorter tail is left out, having already failed
  // the size check.
  for (std::size_t off = 0; off + 89 <= bytes.size(); off += 89) {
    pel::kontroly::TVetaProtokoluChyb line;
    std::memcpy(line.Span().data(), bytes.data() + off, 89);
    lines.emplace_back(line.text(pel::payrolldata::chyby::OSCIS), line.text(pel::payrolldata::chyby::CISLO), line.text(pel::payrolldata::chyby::NAZEV));
  }
  return lines;
}

// Maps file names to full contents, so two results are equal when no file was added, removed or
// changed between the calls. Subfolders are passed over.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::uint32_t Runwin(const RunFixture& f) {
  const pel::params::ParamField* p = pel::params::FindParamField("RUNWIN");
  return static_cast<std::uint8_t>(f.read_data_file("MZ_PARAM.DTA").at(p->file_offset));
}

RunEmployee Employee(std::int32_t id, std::int32_t number) {
  RunEmployee e;
  e.id = id;
  e.personal_number = number;
  e.name_key = "ZAMESTNANEC " + std::to_string(number);
  e.basic_wage = 30000;
  return e;
}

}  // namespace

TEST(GorvaxChecksAction, ErrorsAreWrittenWithThePersonalNumber) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f;
  RunEmployee e = Employee(11, 4321);
  // Given out of order: 82 is not a permitted code, 10 is permitted but has a zero amount, and 20
  // gives no finding.
  e.wage_items = {{82, 500}, {10, 0}, {20, 1000}};
  f.write_period_files({e, Employee(12, 77)});
  ASSERT_EQ(RunChecks(f), 0);
  // The items are checked in their canonical order, which the run also
  // leaves in the block.
  EXPECT_EQ(Protocol(f), (std::vector<Line>{{"  4321", " 220", "Nulová částka v korunách "},
                                            {"  4321", " 210", "Chybný kod - přípustné 6,10..79,86,87,89..96,98"}}));
  const std::string mesp = f.read_data_file("MZ_MESP.DTA");
  std::vector<int> codes;
  for (std::size_t slot = 0; slot < 3; ++slot) {
    // For slot 0 this is record 23, since record 0 is the label, and the code begins at byte 29 *
    // 23 + 15 = 682.
    const std::size_t at = 29 * (23 + slot) + 15;  // wage items follow the 22 deviation slots
    // Low byte first. The casts to uint8_t matter because 182 in a signed char would be negative
    // and spoil the combined value.
    codes.push_back(static_cast<std::uint8_t>(mesp.at(at)) | static_cast<std::uint8_t>(mesp.at(at + 1)) << 8);
  }
  // Codes are stored raised by 100 and sorted, so item 10 is reported before item 82.
  EXPECT_EQ(codes, (std::vector<int>{110, 120, 182}));
  EXPECT_EQ(Runwin(f), 1u);
}

TEST(GorvaxChecksAction, WarningsOnlyEndWithTheInfoLine) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f;
  RunEmployee e = Employee(11, 15);
  e.exit_day = 1;
  e.exit_month = 2;
  e.exit_year = 2026;
  e.declaration = 1;
  f.write_period_files({e});
  ASSERT_EQ(RunChecks(f), 0);
  // With no error among the findings, a closing line follows under personal number 0 and check
  // 9999.
  EXPECT_EQ(Protocol(f),
            (std::vector<Line>{{"    15", "3993", "Upozornění ! Zam.končí PP a uplatňuje slevu na daň (podepsal prohlášení)"},
                               {"     0", "9999", "INFO: V souboru jsou pouze povolené chyby"}}));
}

TEST(GorvaxChecksAction, NoFindingsLeaveNoProtocol) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f;
  RunEmployee e = Employee(11, 15);
  e.wage_items = {{20, 1000}};
  // A cancelled record is not checked at all, whatever its items.
  RunEmployee cancelled = Employee(13, 17);
  // Both the code and the zero amount would be reported if this record were examined.
  cancelled.wage_items = {{82, 0}};
  f.write_period_files({e, Employee(12, 16), cancelled});
  {
    // Opening for reading and writing keeps the existing content, and the end of the block puts
    // the byte on disk before the console starts.
    std::fstream kmen(f.data_dir() + "MZ_KMEN.DTA", std::ios::in | std::ios::out | std::ios::binary);
    kmen.seekp(static_cast<std::streamoff>(pel::master::kmen::kSize * 3 + pel::master::kmen::EINDIKACEZRUSENEVETY.offset));
    kmen.put(1);
  }
  {
    // With an old protocol in place, the run has to delete it; merely writing none would not pass.
    std::ofstream old(f.data_dir() + "MZ_CHYBY.DTA", std::ios::binary);
    old << std::string(89, 'x');
  }
  ASSERT_EQ(RunChecks(f), 0);
  EXPECT_FALSE(fs::exists(f.data_dir() + "MZ_CHYBY.DTA"));
  EXPECT_EQ(Runwin(f), 1u);
}

TEST(GorvaxChecksAction, MissingOrDamagedItemsStopWithNothingWritten) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  struct Case {
    const char* what;
    void (*damage)(const std::string& path);
  };
  const std::vector<Case> cases = {
      {"no monthly-item file", [](const std::string& path) { fs::remove(path); }},
      {"a record cut short", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) - 5); }},
  };
  for (const Case& c : cases) {
    RunFixture f;
    RunEmployee e = Employee(11, 15);
    // Code 82 would produce a protocol file if the checks got as far as the items.
    e.wage_items = {{82, 500}};
    f.write_period_files({e});
    c.damage(f.data_dir() + "MZ_MESP.DTA");
    // Taken after the damage, so the missing or shortened file is part of the state that must
    // stay.
    const auto before = FilesOf(f.data_dir());
    EXPECT_EQ(RunChecks(f), 252) << c.what;
    EXPECT_TRUE(FilesOf(f.data_dir()) == before) << c.what;
  }
}

namespace {

// A full-day deviation written into slot `slot` (1-22) of employee n's block
// (n from 1), with the master record's item count set to `count`.
void PutDeviation(RunFixture& f, int n, int slot, std::int32_t id, int code, int from, int to, int count) {
  const std::string dir = f.data_dir();
  // Both files must already exist, as this mode creates neither; call it after write_period_files.
  std::fstream mesp(dir + "MZ_MESP.DTA", std::ios::in | std::ios::out | std::ios::binary);
  std::string item(29, '\0');
  for (int i = 0; i < 4; ++i) item[static_cast<std::size_t>(i)] = static_cast<char>((id >> (8 * i)) & 0xFF);
  item[15] = static_cast<char>(code & 0xFF);
  item[16] = static_cast<char>(code >> 8);
  // The last day lies before the first day in the record.
  item[19] = static_cast<char>(to);
  item[20] = static_cast<char>(from);
  // Each employee owns 66 records after the label. Employee 1, slot 2 gives 66 - 65 + 2 - 1 =
  // record 2, at byte 58; employee 2 starts at record 67.
  mesp.seekp(static_cast<std::streamoff>(29 * (n * 66 - 65 + slot - 1)));
  mesp.write(item.data(), 29);
  std::fstream kmen(dir + "MZ_KMEN.DTA", std::ios::in | std::ios::out | std::ios::binary);
  kmen.seekp(static_cast<std::streamoff>(pel::master::kmen::kSize * static_cast<std::size_t>(n) +
                                         pel::master::kmen::MESP.offset));
  kmen.put(static_cast<char>(count));
}

}  // namespace

// A sickness entered in two parts that should have continued (2983), which
// also asks for the average earnings that the employee lacks: the warning
// names the statutory minimum of the year the console computes by.
TEST(GorvaxChecksAction, DeviationsContinuityAndTheMinimumOfTheYear) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  struct Case {
    int rules_year;
    const char* minimum;
  };
  for (const Case& c : {Case{2025, "124.40"}, Case{2026, "134.40"}}) {
    // The period is February 2026 in both cases, so a different minimum can come only from the
    // rules year.
    RunFixture f(RunOptions{.year = 2026, .month = 2, .rules_year = c.rules_year});
    RunEmployee e = Employee(11, 15);
    e.wage_items = {{20, 1000}};
    f.write_period_files({e});
    PutDeviation(f, 1, 1, 11, 2, 2, 5, 3);
    // This part starts on the 6th, right after the first ends on the 5th. The count of 3 covers
    // both deviations and the wage item.
    PutDeviation(f, 1, 2, 11, 2, 6, 8, 3);
    ASSERT_EQ(RunChecks(f), 0) << c.rules_year;
    EXPECT_EQ(Protocol(f),
              (std::vector<Line>{
                  {"    15", "2983", "U navazujících prac.neschopností musí být DatZac = 33"},
                  {"    15", "3992", std::string("Upozornění ! Průměr na údaji 38c je menší než zákonná min.mzda ") + c.minimum}}))
        << c.rules_year;
  }
}
