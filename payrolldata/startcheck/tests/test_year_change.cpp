#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "master/kmen/KmenRecord.h"
#include "params/company/ParamFileLayout.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "payrolldata/startcheck/YearChangeRestructure.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "startcheck_test_support.h"
#include "samples/stored_records.h"

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;
constexpr std::size_t kYearChangeRec = 16381;

// One 101-byte record of the master-data change file: the item text and
// the time of the change.
std::vector<std::uint8_t> ChangeRecord(const std::string& item_cp1250, int year, int day) {
  records::TZmenKmenUdEntry entry{};
  entry[0] = static_cast<std::uint8_t>(item_cp1250.size());
  std::memcpy(entry.data() + 1, item_cp1250.data(), item_cp1250.size());
  std::vector<std::uint8_t> raw(records::kZmenKmenUdRecordSize, 0);
  records::logs::WriteScrambledShortString(entry.data(), raw.data(), 6);
  raw[89] = static_cast<std::uint8_t>(day);  // the employee ID tells the records apart
  samples::StoreDouble(raw.data() + 93, core::PackedDateToDateTime(core::PackDate(day, 3, year)));
  return raw;
}

struct YearChange : PeriodCase {
  YearChange() {
    WriteEntries(3);
  }
  void WriteEntries(int count) {
    WriteEmployees(count);
    // The old year's file: a label reserve byte, and the fields the new
    // year retires filled in.
    auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
    bytes[kLabelReserve2Offset] = 7;
    for (int i = 1; i <= count; ++i) {
      master::FieldBytes r = MasterAt(bytes, static_cast<std::size_t>(i));
      r.set_u8(km::ODHLAS122024, 1);
      r.set_i32(km::BENEFITYZDRAV, 1234);
      r.set_u8(km::REZERVA, 9, 6);
    }
    WriteAll(f.path("MZ_KMEN.DTA"), bytes);
    old_master = bytes;
  }
  std::vector<std::uint8_t> old_master;
};

TEST_F(YearChange, MasterFilesGetThisYearsFormOnce) {
  // An empty options archive and a change file of both years.
  WriteAll(archive_dir() + "MZ_KMARO.DTA", {});
  std::vector<std::uint8_t> changes;
  for (const auto& r : {ChangeRecord("Plat", 2025, 5), ChangeRecord("Plat", 2026, 6),
                        ChangeRecord("\xDA" "daje", 2026, 7), ChangeRecord("Adr", 2026, 8)})
    changes.insert(changes.end(), r.begin(), r.end());
  WriteAll(f.path("MZ_ZMKMA.DTA"), changes);

  ASSERT_TRUE(RestructureMasterFilesForNewYear(true)) << host->texts();

  // The old file is kept under the old year's name, byte for byte.
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.25")), old_master);
  const auto now = ReadAll(f.path("MZ_KMEN.DTA"));
  ASSERT_EQ(now.size(), old_master.size());
  // The label stays, its reserve byte cleared; the rest of record 0 is zero.
  for (std::size_t i = 0; i < base::kFileLabelSize; ++i)
    EXPECT_EQ(now[i], i == kLabelReserve2Offset ? 0 : old_master[i]) << "label byte " << i;
  for (std::size_t i = base::kFileLabelSize; i < kYearChangeRec; ++i) ASSERT_EQ(now[i], 0) << "record 0 byte " << i;
  for (int e = 1; e <= 3; ++e) {
    SCOPED_TRACE(e);
    master::KmenRecord rec;
    std::memcpy(rec.bytes().data(), now.data() + kYearChangeRec * static_cast<std::size_t>(e), kYearChangeRec);
    const auto m = rec.f();
    EXPECT_EQ(m.i32(km::ID_ZAM), 10 + e);
    EXPECT_EQ(m.i32(km::OSCIS), 100 + e);
    EXPECT_EQ(m.u8(km::ODHLAS122024), 0);
    EXPECT_EQ(m.i32(km::BENEFITYZDRAV), 0);
    EXPECT_EQ(m.u8(km::X_REZ17_01A), 0);     // retired
    EXPECT_EQ(m.u8(km::REZPOSLBYTEKMEN), 0);  // reserve
    EXPECT_EQ(m.u8(km::REZERVA, 6), 0);
    const std::uint8_t* ref = m.at(km::DATAKMENE2, 0, km::DATAKMENE2.width);
    EXPECT_EQ(std::vector<std::uint8_t>(ref, ref + km::DATAKMENE2.width), std::vector<std::uint8_t>(km::DATAKMENE2.width, 0));
  }
  // An empty file is not recreated and its old copy goes too.
  EXPECT_FALSE(Exists(archive_dir() + "MZ_KMARO.DTA"));
  EXPECT_FALSE(Exists(archive_dir() + "MZ_KMARO.25"));
  // The change file keeps this year's changes, not the views of the data.
  const auto kept = ReadAll(f.path("MZ_ZMKMA.DTA"));
  ASSERT_EQ(kept.size(), 2u * records::kZmenKmenUdRecordSize);
  EXPECT_EQ(kept[89], 6);
  EXPECT_EQ(kept[records::kZmenKmenUdRecordSize + 89], 8);
  EXPECT_EQ(ReadAll(f.path("MZ_ZMKMA.25")), changes);
  EXPECT_EQ(ParamByte(kRestru2526FileOffset), 1);
  EXPECT_FALSE(Exists(f.path("MZ_KMEN.DTA.restru")));

  // Once per period: a second run moves and rewrites nothing.
  std::filesystem::remove(f.path("MZ_KMEN.25"));
  ASSERT_TRUE(RestructureMasterFilesForNewYear(true));
  EXPECT_FALSE(Exists(f.path("MZ_KMEN.25")));
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), now);
}

TEST_F(YearChange, ScaleFourEmployeesGetTheirTariffAndAMissingTariffKeepsTheSalary) {
  const struct {
    const char* name;
    std::uint8_t status, form, scale, step, cls;
    std::int32_t after;  // the base salary of 22222 after the change
    bool reported;
  } cases[] = {
      {"scale 4, step 1, class 4", 0, 0, 4, 1, 4, 18630, false},
      {"scale 4, step 7, class 14, status 30, form 2", 30, 2, 4, 7, 14, 57980, false},
      {"a row the table does not hold", 10, 0, 4, 3, 8, 22222, true},
      {"a class scale 4 does not have", 0, 0, 4, 1, 2, 22222, true},
      {"a step beyond the table", 0, 0, 4, 13, 4, 22222, true},
      {"scale 1 waits for April", 0, 0, 1, 1, 1, 22222, false},
      {"status 20", 20, 0, 4, 1, 4, 22222, false},
      {"hourly wage", 0, 1, 4, 1, 4, 22222, false},
      {"no step", 0, 0, 4, 0, 4, 22222, false},
  };
  const int n = static_cast<int>(std::size(cases));
  WriteEntries(n);
  auto bytes = ReadAll(f.path("MZ_KMEN.DTA"));
  for (int i = 0; i < n; ++i) {
    master::FieldBytes r = MasterAt(bytes, static_cast<std::size_t>(i + 1));
    r.set_u8(km::PRACSTAV, cases[i].status);
    r.set_u8(km::MZDSOUST, cases[i].form);
    r.set_u8(km::STUPNICEPT, cases[i].scale);
    r.set_u8(km::TARIFST, cases[i].step);
    r.set_u8(km::TARIFTRIDA, cases[i].cls);
    r.set_i32(km::MZDZAKLAD, 22222);
  }
  WriteAll(f.path("MZ_KMEN.DTA"), bytes);
  PatchParam(params::mzparam::TYPORGANIZACE.file_offset, 1);  // a wage classification

  ASSERT_TRUE(RestructureMasterFilesForNewYear(true)) << host->texts();

  auto now = ReadAll(f.path("MZ_KMEN.DTA"));
  std::string reported;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(MasterAt(now, static_cast<std::size_t>(i + 1)).i32(km::MZDZAKLAD), cases[i].after);
    if (cases[i].reported) reported += (reported.empty() ? "" : ", ") + std::to_string(11 + i);
  }
  // One message names every employee whose salary was left for a look.
  EXPECT_NE(host->texts().find("ID zaměstnance: " + reported), std::string::npos) << host->texts();

  // Without a wage classification no salary is touched.
  master::KmenImage image;
  std::memcpy(image.rec.bytes().data(), bytes.data() + kYearChangeRec, kYearChangeRec);
  EXPECT_EQ(ApplyPublicSalaryTariff(image, false, kTariffTableFromApril2026), TariffUpdate::NotApplicable);
  EXPECT_EQ(image.m().i32(km::MZDZAKLAD), 22222);
  EXPECT_EQ(ApplyPublicSalaryTariff(image, true, kTariffTableFromApril2026), TariffUpdate::Set);
  EXPECT_EQ(image.m().i32(km::MZDZAKLAD), 18630);
}

TEST_F(YearChange, FailuresLeaveTheMasterFileWhereTheProgramsLookForIt) {
  // A master file of a broken size: nothing is moved.
  auto bytes = old_master;
  bytes.resize(bytes.size() + 10, 0);
  WriteAll(f.path("MZ_KMEN.DTA"), bytes);
  EXPECT_FALSE(RestructureMasterFilesForNewYear(true));
  EXPECT_TRUE(host->saw("Kmenová data nemají správnou velikost věty")) << host->texts();
  EXPECT_FALSE(Exists(f.path("MZ_KMEN.25")));

  // The new file cannot be made: the old one goes back under its name, the
  // marker stays clear for the next start.
  host->clear();
  WriteAll(f.path("MZ_KMEN.DTA"), old_master);
  std::filesystem::create_directories(f.path("MZ_KMEN.DTA.restru/x"));
  EXPECT_FALSE(RestructureMasterFilesForNewYear(true));
  EXPECT_TRUE(host->saw("Došlo k chybě při restruktuře kmene (2025 => 2026)")) << host->texts();
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), old_master);
  EXPECT_FALSE(Exists(f.path("MZ_KMEN.25")));
  EXPECT_EQ(ParamByte(kRestru2526FileOffset), 0);
}

TEST_F(YearChange, ArchiveWithoutLabelIsCopiedFromItsFirstRecord) {
  // The archive holds employees from record 0 on.
  std::vector<std::uint8_t> archive(old_master.begin() + kYearChangeRec, old_master.end());
  WriteAll(archive_dir() + "MZ_KMARC.DTA", archive);
  ASSERT_TRUE(RestructureMasterFile(archive_dir(), "MZ_KMARC.DTA", "MZ_KMARC.25", MasterFileKind::Archive, 0));
  EXPECT_EQ(ReadAll(archive_dir() + "MZ_KMARC.25"), archive);
  const auto now = ReadAll(archive_dir() + "MZ_KMARC.DTA");
  ASSERT_EQ(now.size(), archive.size());
  for (std::size_t e = 0; e < 3; ++e) {
    master::KmenRecord rec;
    std::memcpy(rec.bytes().data(), now.data() + kYearChangeRec * e, kYearChangeRec);
    EXPECT_EQ(rec.f().i32(km::ID_ZAM), 11 + static_cast<int>(e));
    EXPECT_EQ(rec.f().u8(km::ODHLAS122024), 0);
    EXPECT_EQ(rec.f().u8(km::REZPOSLBYTEKMEN), 0);
  }
}

TEST_F(YearChange, MissingMasterStopsOnlyForTheMainFile) {
  const struct {
    MasterFileKind kind;
    bool result;
  } cases[] = {{MasterFileKind::Main, false}, {MasterFileKind::Archive, true}, {MasterFileKind::Other, true}};
  for (const auto& c : cases) {
    host->clear();
    EXPECT_EQ(RestructureMasterFile(f.data_dir(), "MZ_NIC.DTA", "MZ_NIC.25", c.kind, 1), c.result);
    EXPECT_EQ(host->saw("a soubor kmene chybí..."), c.kind == MasterFileKind::Main) << host->texts();
  }
}

TEST(ClearYearlyMasterDataTest, ClearsTheYearsAccumulatorsByStatusAndCategory) {
  const struct {
    std::uint8_t status, category;
    bool keep_additional;
    bool entitlement_kept, remainder_kept, additional_kept;
  } cases[] = {
      {1, 1, false, true, true, false},
      {1, 9, false, false, false, false},   // category 9: no holiday entitlement carried
      {22, 1, false, true, false, false},   // ended employment: remainders go
      {1, 1, true, true, true, true},       // the client keeping additional holiday
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.category));
    master::KmenImage image;
    auto m = image.m();
    m.set_u8(km::PRACSTAV, c.status);
    m.set_u8(km::KATZPRAC, c.category);
    m.set_i16(km::ROCNINAROKDOV, 20);
    m.set_i16(km::DOVZUSTAT2020, 3);
    m.set_i32(km::DOVDODATKOVAHOD, 40);
    m.set_i32(km::DANZAKLAD, 50000);
    m.set_i32(km::UTVARMES, 17, 12);
    m.set_u8(km::SLEVAMES, 1, 6);
    m.set_ch(km::ROCNIUCASTDP, 'A', 3);
    m.set_i32(km::OSCIS, 77);
    ClearYearlyMasterData(image, c.keep_additional);
    EXPECT_EQ(m.i16(km::ROCNINAROKDOV), c.entitlement_kept ? 20 : 0);
    EXPECT_EQ(m.i16(km::DOVZUSTAT2020), c.remainder_kept ? 3 : 0);
    EXPECT_EQ(m.i32(km::DOVDODATKOVAHOD), c.additional_kept ? 40 : 0);
    EXPECT_EQ(m.i32(km::DANZAKLAD), 0);
    EXPECT_EQ(m.i32(km::UTVARMES, 12), 0);
    EXPECT_EQ(m.u8(km::SLEVAMES, 6), 0);
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(m.ch(km::ROCNIUCASTDP, month), ' ');
    EXPECT_EQ(m.i32(km::OSCIS), 77);
  }
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;

struct DecemberCode : PeriodCase {
  // The pension code and personal number of record n of a master file.
  static void Patch(std::vector<std::uint8_t>& bytes, int n, std::uint8_t code, std::int32_t oscis) {
    master::FieldBytes r = MasterAt(bytes, static_cast<std::size_t>(n));
    r.set_u8(km::DUCHODCE, code);
    r.set_i32(km::OSCIS, oscis);
  }
  std::string december_dir() { return start().GetPrevYearPeriodDataDir(12, 2); }
};

TEST_F(DecemberCode, CodeFourOfLastDecemberReturnsToTheSamePersonOnly) {
  WriteEmployees(4);  // IDs 11 to 14, personal numbers 101 to 104
  auto december = ReadAll(f.path("MZ_KMEN.DTA"));
  auto current = december;
  const struct {
    int n;
    std::uint8_t now, then;
    std::int32_t then_oscis;
    std::uint8_t expected;
  } cases[] = {
      {1, 1, 4, 101, 4},  // carried forward
      {2, 1, 4, 999, 1},  // another person under the same ID
      {3, 0, 4, 103, 0},  // code 0 now
      {4, 1, 3, 104, 1},  // code 3 then
  };
  for (const auto& c : cases) {
    Patch(current, c.n, c.now, 100 + c.n);
    Patch(december, c.n, c.then, c.then_oscis);
  }
  WriteAll(f.path("MZ_KMEN.DTA"), current);
  // The repair locks the whole master file, which needs a lock file as shipped.
  WriteAll(f.path("MZ_KMEN.LCK"), std::vector<std::uint8_t>(1000, 0));
  WriteAll(december_dir() + "MZ_KMEN.DTA", december);
  WriteAll(december_dir() + "MZ_KMEN2.DTA", std::vector<std::uint8_t>(16013, 0));
  std::ofstream(december_dir() + "MZ_KMEN.LCK").flush();
  std::ofstream(december_dir() + "MZ_KMEN2.LCK").flush();

  ASSERT_TRUE(CarryForwardDecemberCode()) << host->texts();
  const auto after = ReadAll(f.path("MZ_KMEN.DTA"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const std::uint8_t* r = after.data() + 16381 * static_cast<std::size_t>(c.n);
    EXPECT_EQ(r[km::DUCHODCE.offset], c.expected);
    EXPECT_EQ(r[km::DUCHODCEMINMES.offset], c.expected == 4 && c.now == 1 ? 4 : 0) << "the previous month's code";
  }
  EXPECT_EQ(ReadAll(december_dir() + "MZ_KMEN.DTA"), december) << "last year's data stay as they are";
}

TEST_F(DecemberCode, WithoutLastDecemberNothingIsRepairedOrShown) {
  WriteEmployees(2);
  const auto before = ReadAll(f.path("MZ_KMEN.DTA"));
  EXPECT_FALSE(CarryForwardDecemberCode());
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  EXPECT_EQ(ReadAll(f.path("MZ_KMEN.DTA")), before);
}

}  // namespace
}  // namespace pel::payrolldata
