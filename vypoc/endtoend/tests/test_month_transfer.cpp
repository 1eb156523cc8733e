// The sample company's January 2026 computed by the built computation
// console and carried into a new wage-list file: every output item the
// computation wrote lands in the slot of its type and index in block 1 of
// the employee's record, which sits at the employee's place in the master
// file, and the master records learn their first month with wage lists.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"
#include "samples/sample_company.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using pel::samples::RunEmployee;
using pel::samples::RunFixture;
using pel::samples::RunOptions;

const std::string kBuiltProgram = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax";
// Length in bytes of one wage-list record: a 4-byte employee id, then the blocks, with block 1
// first.
constexpr std::size_t kMzl = 20201;

// Reads a little-endian value, so bytes 10 27 00 00 (hex) give 10000. Each char passes through
// uint8_t first, because a negative char would otherwise spread its sign into the higher bytes.
// at() throws on a file that is too short.
std::int32_t I32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}
std::uint16_t U16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s.at(at)) |
                                    static_cast<std::uint8_t>(s.at(at + 1)) << 8);
}

}  // namespace

TEST(MonthTransfer, TheComputedMonthLandsInTheWageListsSlotBySlot) {
  ASSERT_TRUE(fs::exists(kBuiltProgram)) << kBuiltProgram;
  RunFixture f(RunOptions{.year = 2026, .month = 1});
  std::vector<RunEmployee> employees;
  for (const auto& e : pel::samples::SampleCompany::Employees(2026, 1)) employees.push_back(e.employee);
  f.write_period_files(employees);
  f.write_wage_item_names();
  std::ofstream(f.data_dir() + "MZ_PARAM.LCK", std::ios::binary);
  fs::create_directories(fs::path(f.program_path()).parent_path());
  fs::copy_file(kBuiltProgram, f.program_path(), fs::copy_options::overwrite_existing);
  // Both actions work on the same data directory, one after the other, and a failed first run ends
  // the test before the second. The exit code is checked only once the process is known to have
  // exited.
  for (const char* action : {"224", "225"}) {
    platform::SpawnOptions options;
    options.pass_session_token = true;
    const platform::ProcessResult r = platform::run_process(f.program_path(), {f.period_code(), action}, options);
    ASSERT_EQ(r.status, platform::ProcessStatus::Exited) << action;
    ASSERT_EQ(r.exit_code, 0) << action;
  }

  pel::records::InitDfdFiles(std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN",
                             std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/WIN");
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The reference is taken before the host is moved into the guard; it stays valid because the
  // object itself doesn't move and the guard lives to the end of the test.
  platform::RecordingDialogHost& dialogs = *host;
  platform::ScopedDialogHost guard(std::move(host));
  bool new_company = false;
  const bool ok = pel::payrolldata::W_PrihraniMZL_MP(new_company);
  // Released before the result is asserted, so a failed transfer doesn't leave company parameters
  // or DFD files loaded.
  pel::params::ResetCompanyParams();
  pel::records::FreeDfdFiles();
  ASSERT_TRUE(ok) << dialogs.texts();
  EXPECT_TRUE(new_company);

  // Each employee's items as the computation wrote them: (type, index) -> value.
  const std::string items = f.read_data_file("MZ_VYSTU.DTA");
  std::map<std::int32_t, std::map<std::pair<int, int>, std::int32_t>> written;
  // The file is a run of 6-byte entries: a header with the id and, in byte 4, the item count, then
  // that many items holding value, index and type. With a count of 2 the items sit at at + 6 and
  // at + 12, and the next header at at + 18.
  for (std::size_t at = 0; at + 6 <= items.size();) {
    const std::int32_t id = I32(items, at);
    const int count = static_cast<std::uint8_t>(items[at + 4]);
    if (count == 0) {
      at += 6;
      continue;
    }
    for (int i = 1; i <= count; ++i) {
      const std::size_t r = at + 6 * static_cast<std::size_t>(i);
      written[id][{static_cast<std::uint8_t>(items[r + 5]), static_cast<std::uint8_t>(items[r + 4])}] = I32(items, r);
    }
    at += 6 * static_cast<std::size_t>(count + 1);
  }
  // A header with count 0 adds nothing to the map, so this also requires at least one item for
  // every employee.
  ASSERT_EQ(written.size(), employees.size());

  const std::string master = f.read_data_file("MZ_KMEN.DTA");
  const std::string lists = f.read_data_file("MZ_MZLMP.DTA");
  ASSERT_EQ(lists.size(), master.size() / kmen::kSize * kMzl);
  EXPECT_EQ(lists[3], 1);
  EXPECT_EQ(lists[7], 'L');
  int filled = 0;
  // Record 0 is skipped in both files; employees start at record 1, and the same n addresses both.
  for (std::size_t n = 1; n * kmen::kSize < master.size(); ++n) {
    const std::size_t m = n * kmen::kSize;
    const std::int32_t id = I32(master, m + kmen::ID_ZAM.offset);
    SCOPED_TRACE(id);
    const std::size_t r = n * kMzl, b = r + 4;
    EXPECT_EQ(I32(lists, r), id);
    EXPECT_EQ(I32(master, m + kmen::MZLPOSPRVNINENULMES.offset), 1);
    EXPECT_EQ(I32(master, m + kmen::MZLPOSNENUL_A.offset), 1);
    for (const auto& [key, value] : written[id]) {
      const auto [type, index] = key;
      // Except for type 5, the base lies one element before the array, since the index counts from
      // 1: type 2 index 1 is at b + 42 and index 80 at b + 358, just before type 1 begins at b +
      // 362. Type 4 packs two 16-bit numbers into one value: 0x00050003 puts 5 in the first array
      // and 3 in the second.
      switch (type) {
        case 5: EXPECT_EQ(I32(lists, b + 4 * static_cast<std::size_t>(index - 1)), value); break;
        case 2: EXPECT_EQ(I32(lists, b + 38 + 4 * static_cast<std::size_t>(index)), value); break;
        case 1: EXPECT_EQ(I32(lists, b + 358 + 4 * static_cast<std::size_t>(index)), value); break;
        case 3: EXPECT_EQ(I32(lists, b + 1078 + 4 * static_cast<std::size_t>(index)), value); break;
        case 4:
          EXPECT_EQ(U16(lists, b + 1440 + 2 * static_cast<std::size_t>(index)),
                    static_cast<std::uint32_t>(value) >> 16);
          EXPECT_EQ(U16(lists, b + 1560 + 2 * static_cast<std::size_t>(index)),
                    static_cast<std::uint32_t>(value) & 0xFFFF);
          break;
        default: ADD_FAILURE() << "type " << type;
      }
      ++filled;
    }
  }
  // Guards against an empty pass: an id with no entry in the map yields no items, and the loop
  // would then compare nothing.
  EXPECT_GT(filled, 40);
}
