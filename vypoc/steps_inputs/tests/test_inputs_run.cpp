// The month's inputs inside a whole computation run (actions 224 and 225)
// of a small company, read back from the files the run leaves: the master
// record's balances, the deduction print lines and the instructions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/U_WDKJXR.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/run_fixture.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/run/GorvaxProgram.h"
#include "vypoc/tests/run_test_support.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::testsupport::RunFixture;

constexpr std::size_t kKmen = 16381;
constexpr std::size_t kMesp = 29;

std::int64_t Get(const std::string& s, std::size_t off, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(s.at(off + i))) << (8 * i);
  if (width == 4) return static_cast<std::int32_t>(v);
  if (width == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int64_t>(v);
}

void Put(std::string& s, std::size_t off, std::int64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) s.at(off + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A field of master record n (1 ...) in the file's bytes.
std::size_t At(int n, const pel::master::Field& f) { return static_cast<std::size_t>(n) * kKmen + f.offset; }

struct MespItem {
  int slot;  // 1-22 deviations, 23-44 wage items, 45-66 deductions
  int code;
  int kc;
  int word17;
  int byte19;
  int byte20;
};

class InputsRunTest : public pel::vypoc::run_test::WholeRunTest {
 protected:
  // The items of master record fpos in MZ_MESP.DTA.
  static void WriteItems(const RunFixture& f, int fpos, std::int32_t id, const std::vector<MespItem>& items) {
    std::string mesp = f.read_data_file("MZ_MESP.DTA");
    const std::size_t need = kMesp * (static_cast<std::size_t>(fpos) * 66 + 1);
    if (mesp.size() < need) mesp.resize(need, '\0');
    for (const MespItem& it : items) {
      const std::size_t off = kMesp * static_cast<std::size_t>(fpos * 66 - 65 + it.slot - 1);
      Put(mesp, off, id, 4);
      Put(mesp, off + 4, it.kc, 4);
      Put(mesp, off + 15, it.code, 2);
      Put(mesp, off + 17, it.word17, 2);
      Put(mesp, off + 19, it.byte19, 1);
      Put(mesp, off + 20, it.byte20, 1);
    }
    pel::testsupport::write_file_at(f.data_dir() + "MZ_MESP.DTA", mesp);
  }
  static std::vector<std::pair<std::int32_t, std::string>> Instructions(const RunFixture& f) {
    std::vector<std::pair<std::int32_t, std::string>> out;
    const std::string instr = f.read_data_file("MZ_INSTR.DTA");
    for (std::size_t off = 0; off + 3001 <= instr.size(); off += 3001) {
      pel::vypoc::TVetaMzInstr r;
      std::copy(instr.begin() + static_cast<std::ptrdiff_t>(off),
                instr.begin() + static_cast<std::ptrdiff_t>(off + 3001), r.Bytes().begin());
      out.emplace_back(r.OSCIS(),
                       pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, pel::kontroly::JXRDEKODUJSTR(r.POPIS())));
    }
    return out;
  }
};

TEST_F(InputsRunTest, HolidayPersonalDaysAndADeductionThroughTheWholeRun) {
  // The installed suite is the program year's (2026); the rules of 2025 that
  // differ are tested on the steps.
  {
    RunFixture f;  // February 2026: the 10th to the 13th are Tuesday to Friday
    f.write_period_files(RunFixture::three_employees());

    // The salaried employee has 12 hours of last year's holiday and 1.5
    // personal days.
    std::string kmen_bytes = f.read_data_file("MZ_KMEN.DTA");
    Put(kmen_bytes, At(1, kmen::DOVZUSTPREDCHROKYHOD), 1200, 4);
    Put(kmen_bytes, At(1, kmen::FREEDAYSNAROK), 15, 1);
    pel::testsupport::write_file_at(f.data_dir() + "MZ_KMEN.DTA", kmen_bytes);

    // Holiday on the 10th and 11th, personal days on the 12th and 13th, a
    // deduction of kind 21 to creditor 17.
    WriteItems(f, 1, 101, {{1, 9, 0, 0, 11, 10}, {2, 45, 0, 0, 13, 12}, {45, 221, 1200, 17, 0, 0}});

    ASSERT_EQ(Run(f, "224"), 0) << host_->texts();
    ClearRunWin(f);
    ASSERT_EQ(Run(f, "225"), 0) << host_->texts();

    const std::string kmen = f.read_data_file("MZ_KMEN.DTA");
    // Last year's 12 hours are drawn first; the rest of the holiday is this year's.
    EXPECT_EQ(Get(kmen, At(1, kmen::DOVCERPANILONSKEHOD), 4), 1200);
    // One whole personal day, then the last half day; the clerk is told once.
    EXPECT_EQ(Get(kmen, At(1, kmen::FREEDAYSCERP), 1), 15);

    const std::string sraz = f.read_data_file("MZ_SRAZ.DTA");
    int kind21 = 0;
    for (std::size_t off = 0; off + 401 <= sraz.size(); off += 401) {
      if (static_cast<std::uint8_t>(sraz[off + 41]) != 21) continue;
      ++kind21;
      EXPECT_EQ(Get(sraz, off + 0, 4), 101);
      EXPECT_EQ(Get(sraz, off + 42, 4), 1200);
      EXPECT_EQ(Get(sraz, off + 54, 2), 17);
    }
    EXPECT_EQ(kind21, 1);

    int zprav = 0;
    for (const auto& [oscis, text] : Instructions(f)) {
      if (text == "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, zbývající hodiny převedeny") {
        ++zprav;
        EXPECT_EQ(oscis, 11);
      }
    }
    EXPECT_EQ(zprav, 1);
  }
}

}  // namespace
