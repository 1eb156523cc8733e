#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "master/kmen/KmenRecord.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "payrolldata/startcheck/YearChangeRestructure.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/layouts/dovol.h"
#include "records/layouts/rozpd.h"
#include "records/logs/gdpr_log.h"
#include "startcheck_test_support.h"

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;
constexpr std::size_t kStartupCheckRec = 16381;
constexpr std::size_t kHoliday = 6301;

struct StartupCheck : PeriodCase {
  StartupCheck() { PatchParam(kRestru2526FileOffset, 1); }

  std::string holiday_path() { return f.path("MZ_DOVOL.DTA"); }
  std::string gdpr_path() { return start().GetGdprLogFilePath(0); }

  std::vector<records::TGdprLogEntry> GdprEntries() {
    std::vector<records::TGdprLogEntry> out;
    const auto bytes = ReadAll(gdpr_path());
    for (std::size_t n = 0; n * records::kGdprLogRecordSize < bytes.size(); ++n) {
      records::TGdprLogEntry e{};
      records::TGdprLogStream::EntryFromRecord(
          std::span(bytes).subspan(n * records::kGdprLogRecordSize, records::kGdprLogRecordSize),
          static_cast<std::int32_t>(n), e);
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(StartupCheck, MissingParallelFilesAreCreatedForEveryEmployee) {
  WriteEmployees(4);  // 5 master records with the label
  ASSERT_TRUE(CheckDataFilesAgainstMaster(false, true)) << host->texts();
  EXPECT_EQ(ReadAll(f.path("MZ_MESP.DTA")).size(), 29u + 4u * 1914u);
  EXPECT_TRUE(Exists(f.path("MZ_ROZPD.DTA")));
  // The holiday draw: a label and each employee's ID at its master position.
  const auto holiday = ReadAll(holiday_path());
  ASSERT_EQ(holiday.size(), 5 * kHoliday);
  EXPECT_EQ(holiday[7], 'C');
  for (int pos = 1; pos <= 4; ++pos)
    EXPECT_EQ(platform::ConstByteView(
                  std::span<const std::uint8_t>(holiday).subspan(kHoliday * static_cast<std::size_t>(pos), kHoliday))
                  .i32(dovol::ID_ZAM),
              10 + pos);
  EXPECT_FALSE(Exists(gdpr_path()));  // basic: no GDPR entries
  // The files just made pass the next start.
  EXPECT_TRUE(CheckDataFilesAgainstMaster(false, true)) << host->texts();
}

TEST_F(StartupCheck, ParallelFilesOfAnotherLengthStopTheStart) {
  WriteEmployees(4);
  ASSERT_TRUE(CheckDataFilesAgainstMaster(false, true)) << host->texts();
  const auto mesp = ReadAll(f.path("MZ_MESP.DTA"));
  const auto holiday = ReadAll(holiday_path());
  const struct {
    const char* file;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"MZ_MESP.DTA", std::vector<std::uint8_t>(mesp.begin(), mesp.end() - 1914),
       "Soubor měsíčních položek nemá požadovanou strukturu"},
      {"MZ_DOVOL.DTA", std::vector<std::uint8_t>(holiday.begin(), holiday.end() - kHoliday),
       "Soubor Čerpání dovolené nemá shodný počet položek jako Kmenový soubor"},
      {"MZ_MZLMP.DTA", std::vector<std::uint8_t>(6 * 20201, 0), "Soubor mzdových listů nemá požadovanou strukturu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    host->clear();
    const auto good = Exists(f.path(c.file)) ? ReadAll(f.path(c.file)) : std::vector<std::uint8_t>{};
    WriteAll(f.path(c.file), c.bytes);
    EXPECT_FALSE(CheckDataFilesAgainstMaster(false, true));
    EXPECT_TRUE(host->saw(c.message)) << host->texts();
    EXPECT_EQ(ReadAll(f.path(c.file)), c.bytes);  // a check never repairs by cutting data
    if (good.empty())
      std::filesystem::remove(f.path(c.file));
    else
      WriteAll(f.path(c.file), good);
  }
  host->clear();
  EXPECT_TRUE(CheckDataFilesAgainstMaster(false, true)) << host->texts();
}

TEST_F(StartupCheck, GdprLogAndWageItemTableAreBroughtUpToDateOncePerPeriod) {
  // Three archived employees (no label in the archive), then two current.
  WriteEmployees(3);
  auto archived = ReadAll(f.path("MZ_KMEN.DTA"));
  archived.erase(archived.begin(), archived.begin() + kStartupCheckRec);
  for (std::size_t i = 0; i < 3; ++i) MasterAt(archived, i).set_i32(km::ID_ZAM, 31 + static_cast<int>(i));
  WriteAll(start().GetMasterArchiveFilePath(0), archived);
  WriteEmployees(2);
  // A log written before the initialisation keeps its entries.
  const std::vector<std::uint8_t> earlier(records::kGdprLogRecordSize, 0x41);
  WriteAll(gdpr_path(), earlier);
  // A wage-item table of an older version: its fixed items stored blank.
  WriteAll(f.path("MZ_NAZMZ.DTA"), std::vector<std::uint8_t>(kNazMzFileLength, 0));
  {
    TExtObjectListNazMPol before;
    ASSERT_EQ(before.Load({}), core::LoadResult::Loaded);
    ASSERT_TRUE(before.HasChangedFixedItems());
  }

  ASSERT_TRUE(CheckDataFilesAgainstMaster(false, false)) << host->texts();
  const auto entries = GdprEntries();
  ASSERT_EQ(entries.size(), 5u) << host->texts();
  std::set<double> stamps;
  const std::int32_t ids[] = {11, 12, 31, 32, 33};
  for (std::size_t n = 0; n < entries.size(); ++n) {
    SCOPED_TRACE(n);
    const auto& e = entries[n];
    const auto f = records::logs::Fields(e);
    EXPECT_EQ(f.i32(records::gdprlog::ENTRY_NUMBER), static_cast<std::int32_t>(n));
    EXPECT_EQ(f.i32(records::gdprlog::EMPLOYEE_ID), ids[n]);
    EXPECT_EQ(f.u8(records::gdprlog::ACTION), n < 2 ? 2 : 5);  // working / archived
    EXPECT_EQ(f.i32(records::gdprlog::USER_ID), 7);
    EXPECT_EQ(f.u8(records::gdprlog::IDENTIFIER_KIND), 1);
    EXPECT_EQ(f.u8(records::gdprlog::PERIOD_MONTH), 1);
    stamps.insert(f.f64(records::gdprlog::TIME));
  }
  EXPECT_EQ(stamps.size(), 1u);
  EXPECT_EQ(ParamByte(kP326FileOffset), 1);  // the item's value "1"
  // The earlier log lies beside it under a dated name.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(gdpr_path()).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("GDPRLOG_", 0) == 0) {
      ++kept;
      EXPECT_EQ(ReadAll(entry.path().string()), earlier);
    }
  }
  EXPECT_EQ(kept, 1);

  // The wage-item table got this version's fixed items and needs no rewrite now.
  payrolldata::TExtObjectListNazMPol names;
  ASSERT_EQ(names.Load({}), core::LoadResult::Loaded);
  EXPECT_FALSE(names.HasChangedFixedItems());

  // The next start finds the log initialised and writes nothing.
  const auto log = ReadAll(gdpr_path());
  ASSERT_TRUE(CheckDataFilesAgainstMaster(false, false)) << host->texts();
  EXPECT_EQ(ReadAll(gdpr_path()), log);
}

TEST(GdprInitActionCodeTest, FollowsTheWorkStatus) {
  const struct {
    bool archive;
    std::uint8_t status;
    bool cancelled;
    std::uint8_t code;
  } cases[] = {{true, 1, false, 5},  {false, 0, false, 2},  {false, 7, false, 2},  {false, 10, false, 16},
               {false, 20, false, 3}, {false, 27, true, 4},  {false, 30, false, 1}, {false, 40, false, 5},
               {false, 8, false, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(GdprInitActionCode(c.archive, c.status, c.cancelled), c.code)
        << int(c.status) << (c.archive ? " archive" : "") << (c.cancelled ? " cancelled" : "");
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;

struct StartupCheckSchedules : PeriodCase {
  StartupCheckSchedules() { PatchParam(kRestru2526FileOffset, 1); }
};

TEST_F(StartupCheckSchedules, SchedulesWithoutTheirEmployeeAreCancelledAtStart) {
  WriteEmployees(2);  // IDs 11 and 12
  // Employee 11 keeps his schedule at 100; 500 has no employee.
  std::vector<std::int32_t> ids(99, 0);
  ids.push_back(11);
  ids.push_back(500);
  f.WriteSchedules(ids, 800);
  auto kmen = ReadAll(f.path("MZ_KMEN.DTA"));
  MasterAt(kmen, 1).set_u8(master::kmen::KALENDAR, 150);
  MasterAt(kmen, 1).set_u16(master::kmen::KALPOS, 100);
  WriteAll(f.path("MZ_KMEN.DTA"), kmen);
  ASSERT_TRUE(CheckDataFilesAgainstMaster(false, true)) << host->texts();
  const auto at = [&](int n) {
    const std::vector<std::uint8_t> r = f.ReadRecord("MZ_ROZPD.DTA", rozpd::kSize, n);
    return platform::ConstByteView(std::span<const std::uint8_t>(r)).i32(rozpd::KALENDAR);
  };
  EXPECT_EQ(at(100), 11);
  EXPECT_EQ(at(101), 0);
}

}  // namespace
}  // namespace pel::payrolldata
