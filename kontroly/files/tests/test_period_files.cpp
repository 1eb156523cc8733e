// The period files of the computation console: record round trips, labels,
// the employee list and schedule index, monthly-item blocks and the limits.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/MespBloky.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "kontroly/files/StagedRun.h"
#include "kontroly/files/U_WDKJXR.h"
#include "params/company/ParamFieldKinds.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::kontroly {
namespace {

using testsupport::EmployeeSpec;
using testsupport::MonthlyItemSpec;
using testsupport::PeriodFilesFixture;

std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(gen());
  return v;
}

// ---- round trips ------------------------------------------------------------------------------

TEST(PeriodRecords, EveryRecordComesBackByteForByte) {
  PeriodFilesFixture f;
  struct Case {
    const char* file;
    std::size_t size;
    std::function<void(TPeriodFile&, const std::vector<std::uint8_t>&)> write_read_check;
  };
  auto via = [](auto rec) {
    return [rec](TPeriodFile& file, const std::vector<std::uint8_t>& bytes) mutable {
      std::copy(bytes.begin(), bytes.end(), rec.Bytes().begin());
      file.WriteRecord(2, rec);
      decltype(rec) back;
      file.ReadRecord(2, back);
      EXPECT_EQ(back, rec) << file.Path();
    };
  };
  const std::vector<Case> cases = {
      {"MZ_MESP.DTA", 29, via(TVetaMesp{})},
      {"MZ_ROZPD.DTA", 199, via(TVetaRozvrhu{})},
      {"MZ_DAZUD.DTA", 18, via(TVetaHrubychMezd{})},
      {"MZ_ZALOH.DTA", 47, via(TVetaZmenZaloh{})},
      {"MZ_DOVOL.DTA", 6301, via(TVetaCerpaniDovolene{})},
      {"MZ_NAZMZ.DTA", 68, via(TVetaNazvuMzdovychPolozek{})},
      {"MZ_CHYBY.DTA", 89, via(TVetaProtokoluChyb{})},
      {"MZ_ODVOD.TAB", 1900, via(TOdvodyRec{})},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    TPeriodFile file(f.path(c.file), static_cast<std::int32_t>(c.size), false, TPeriodFile::Mode::Create);
    const auto bytes = RandomBytes(c.size, seed++);
    c.write_read_check(file, bytes);
    // The gap before record 2 reads as zero records.
    EXPECT_EQ(file.RecordCount(), 3);
    std::vector<std::uint8_t> gap(c.size, 0xFF);
    ASSERT_TRUE(file.TryRead(0, gap));
    EXPECT_EQ(gap, std::vector<std::uint8_t>(c.size, 0)) << c.file;
    EXPECT_EQ(f.ReadRecord(c.file, static_cast<int>(c.size), 2), bytes) << c.file;
  }
}

// A run's staged output file that a loop over the employees fills is given
// room for the rest after a sample of them: whether the rest write more
// than the sample (the file outgrows the room), less (the room stays
// unused), leave gaps between their blocks, or the file starts as last
// run's longer file emptied, or no room is asked for at all, the file holds
// exactly the records written and zero records in the gaps.
TEST(PeriodRecords, RoomForTheRestAfterASampleOfEmployeesLeavesTheRecordsAsWritten) {
  constexpr std::int32_t kLength = 40;
  constexpr int kEmployees = 12;
  constexpr int kSample = 4;
  struct Case {
    const char* name;
    int sample_records;  // records of each employee of the sample
    int later_records;   // and of each employee after it
    bool gaps;           // a free record before each later employee's block
    std::size_t old_records;  // the staged file's records before the run
    bool ask;
  };
  const Case cases[] = {
      {"no room asked for", 3, 3, false, 0, false},
      {"the rest write more than the sample", 1, 6, false, 0, true},
      {"the rest write less than the sample", 6, 1, false, 0, true},
      {"gaps between the later blocks", 2, 2, true, 0, true},
      {"last run's longer file emptied", 2, 3, false, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeriodFilesFixture f;
    const std::filesystem::path staging = std::filesystem::path(f.data_dir()) / kStagingFolderName;
    std::filesystem::create_directory(staging);
    const std::string name = "MZ_INSTR.DTA";
    const std::string path = (staging / name).string();
    if (c.old_records > 0) std::ofstream(path, std::ios::binary) << std::string(c.old_records * kLength, 'o');
    std::vector<std::uint8_t> expected;
    {
      TPeriodFile file(path, kLength, false, TPeriodFile::Mode::Create);
      file.MarkGrowthStart();
      for (int e = 0; e < kEmployees; ++e) {
        if (c.ask && e == kSample) file.ExpectRestAtSampleRate(kSample, kEmployees);
        const int n = e < kSample ? c.sample_records : c.later_records;
        const std::vector<std::uint8_t> block = RandomBytes(static_cast<std::size_t>(n * kLength), 100U + e);
        const std::int32_t first = file.RecordCount() + (c.gaps && e >= kSample ? 1 : 0);
        file.WriteRecords(first, block);
        expected.resize(static_cast<std::size_t>(first * kLength), 0);
        expected.insert(expected.end(), block.begin(), block.end());
      }
      EXPECT_EQ(static_cast<std::size_t>(file.RecordCount() * kLength), expected.size());
      file.Close();
    }
    EXPECT_EQ(f.ReadFile(std::string(kStagingFolderName) + "/" + name), expected);
  }
}

TEST(PeriodRecords, MasterRecordReadAndWrittenUnchangedIsIdentical) {
  PeriodFilesFixture f;
  f.WriteMaster({{.id = 7, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 8, .oscis = 102, .name = "ČERNÁ EVA"}}, 8);
  const auto before = f.ReadFile("MZ_KMEN.DTA");
  {
    TKmenFile kmen(f.path(kSouborKmen), TPeriodFile::Mode::Update);
    ASSERT_EQ(kmen.DataRecordCount(), 2);
    auto rec = std::make_unique<TKmenRecord>();
    for (int n = 1; n <= 2; ++n) {
      kmen.ReadEmployee(n, *rec);
      kmen.WriteEmployee(n, *rec);
    }
    EXPECT_THROW(kmen.ReadEmployee(0, *rec), core::RangeError);
    EXPECT_THROW(kmen.ReadEmployee(3, *rec), TGorvaxFileError);
  }
  EXPECT_EQ(f.ReadFile("MZ_KMEN.DTA"), before);
}

TEST(PeriodRecords, TextsAreKamenickyOnDiskAndUtf8InMemory) {
  TVetaProtokoluChyb line;
  line.Set(42, 7, "Chybí úvazek - zkontrolujte");
  EXPECT_EQ(line.text(payrolldata::chyby::OSCIS), "    42");
  EXPECT_EQ(line.text(payrolldata::chyby::CISLO), "   7");
  EXPECT_EQ(line.text(payrolldata::chyby::NAZEV), "Chybí úvazek - zkontrolujte");
  // "í" of Kamenický is 0xA1, one byte per character.
  EXPECT_EQ(static_cast<unsigned char>(line.Bytes()[12 + 1 + 4]), 0xA1);
  TVetaNazvuMzdovychPolozek name;
  name.set(payrolldata::nazmz::NAZEV, std::string(60, 'x'));
  EXPECT_EQ(name.text(payrolldata::nazmz::NAZEV).size(), 44u);
  EXPECT_EQ(name.Bytes()[61], 'x');
  EXPECT_EQ(name.Bytes()[62], 0);  // the next field stays untouched
}

// ---- labels -----------------------------------------------------------------------------------

TEST(PeriodLabels, BuiltFromTheParameterRecordAsEachKindWants) {
  struct Case {
    char kind;
    TJmenovkaParams params;
    std::vector<std::uint8_t> expected;  // the 13 label bytes
  };
  const TJmenovkaParams out{3, 2026, 5, 'O'};
  const std::vector<Case> cases = {
      {'M', out, {1, 3, 26, 5, 29, 0, 0, 'M', 0, 0, 0, 0, 'O'}},
      {'m', out, {1, 3, 26, 5, 29, 0, 0, 'M', 0, 0, 0, 0, 'O'}},
      {'R', out, {0, 3, 26, 5, 199, 0, 0, 'R', 0, 0, 0, 0, 'O'}},
      {'H', out, {0, 3, 26, 5, 18, 0, 6, 'H', 0, 0, 0, 0, 'I'}},
      {'Z', out, {0, 3, 26, 5, 47, 0, 0, 'Z', 0, 0, 0, 0, 'I'}},
      {'R', {9, 2026, 13, 'I'}, {0, 9, 26, 13, 199, 0, 0, 'R', 0, 0, 0, 0, 'I'}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> buffer(JmenovkaRecordLength(c.kind), 0xEE);
    ASSERT_TRUE(VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM(c.kind, c.params, buffer)) << c.kind;
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 13), c.expected) << c.kind;
    // The rest of the record is cleared.
    EXPECT_EQ(buffer.back(), 0) << c.kind;
  }
  std::vector<std::uint8_t> buffer(100, 0x11);
  EXPECT_FALSE(VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM('X', out, buffer));
  EXPECT_EQ(buffer[0], 0x11);
}

// The label layout's keys and codes reach the places counted by hand in the
// label bytes above, and a label read in place sees what they hold.
TEST(PeriodLabels, TheLayoutsFieldsLieWhereTheLabelKeepsThem) {
  const struct {
    const char* key;
    std::size_t offset, width;
  } cases[] = {{"POSLEDNIMESIC", 0, 1}, {"ZAVODOZNAC", 1, 1}, {"ROKZPRAC", 2, 1},     {"MESZPRAC", 3, 1},
               {"DELKAVETY", 4, 2},     {"REZERVA2", 6, 1},   {"IDENTSOUBORU", 7, 1}, {"POZICEMESICE", 8, 4},
               {"MZDYIO", 12, 1}};
  EXPECT_EQ(std::size(base::jmenovka::kFields), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const ::platform::FieldInfo* f = ::platform::FindFieldByKey(base::jmenovka::kFields, c.key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(::platform::FindFieldByCode(base::jmenovka::kFields, f->code), f);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->width, c.width);
  }
  std::vector<std::uint8_t> bytes = {2, 3, 26, 5, 0x1D, 0x01, 6, 'K', 0x04, 0x03, 0x02, 0x01, 'O'};
  TJmenovka label(bytes);
  EXPECT_EQ(label.DELKAVETY(), 0x011D);
  EXPECT_EQ(label.POZICEMESICE(), 0x01020304);
  EXPECT_EQ(label.IDENTSOUBORU(), 'K');
  EXPECT_EQ(label.MZDYIO(), 'O');
  label.SetPOZICEMESICE(-2);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 12), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(PeriodLabels, MasterLabelRewriteKeepsLastMonthAndLastEmployeeId) {
  PeriodFilesFixture f({.month = 4, .state = 1, .plant = 7});
  f.WriteParam();
  f.WriteMaster({{.id = 5}}, 123456, 3);
  const TJmenovkaParams params{7, 2026, 5, 'O'};
  {
    TKmenFile kmen(f.path(kSouborKmen), TPeriodFile::Mode::Update);
    kmen.ZMEN_JMENOVKU(params);
  }
  const auto label = f.ReadRecord("MZ_KMEN.DTA", 16381, 0);
  const std::vector<std::uint8_t> expected = {3, 7, 26, 5, 0xFD, 0x3F, 0, 'K', 0x40, 0xE2, 0x01, 0, 'O'};
  EXPECT_EQ(std::vector<std::uint8_t>(label.begin(), label.begin() + 13), expected);
  // The labels come from the period's parameter record.
  const TJmenovkaParams read =
      JmenovkaParamsFromParamRecord(f.ReadRecord(kSouborParam, params::kParamFileRecordSize, 0));
  EXPECT_EQ(read.plant, 7);
  EXPECT_EQ(read.year, 2026);
  EXPECT_EQ(read.month, 4);
  EXPECT_EQ(read.state, 'I');
}

}  // namespace
}  // namespace pel::kontroly
