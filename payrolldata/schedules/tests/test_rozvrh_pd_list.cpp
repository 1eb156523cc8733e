// The schedule list and the operations on the whole schedule file: the new
// month, the code list, another user holding the file, locking new
// positions and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/schedules/WorkScheduleList.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/calendar/RocKal.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using pel::payrolldata::test::file_bytes;

struct ScheduleFile : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    calendar.Generate();
    path = company.period_data_dir() + "MZ_ROZPD.DTA";
    ASSERT_TRUE(EnsureScheduleFileLabel());
    // General 4 with a template, general 7 without (its April filled),
    // employee 120 at 100.
    auto s = TRozvrhPDStream::CreateForUpdate(path, 0);
    Type_RozvrhPD_obj four, seven, employee;
    four.SetNumber(4);
    four.SetUseTemplate(true);
    for (int d = 1; d <= 5; ++d) four.SetTemplateDay(d, 8, 0, 0);
    seven.SetNumber(7);
    // April 2026 begins on a Wednesday; Easter Monday the 6th is a paid
    // holiday and stands for no Monday.
    for (int d = 1; d <= 30; ++d) seven.SetDay(d, d % 7 == 4 || d % 7 == 5 ? 0 : d == 6 ? 8 : 7.5, 2, d == 6 ? 3 : 0);
    employee.SetNumber(120);
    employee.SetScheduleKind(5);
    ASSERT_TRUE(s->WriteRecord(four, 4, false));
    ASSERT_TRUE(s->WriteRecord(seven, 7, false));
    ASSERT_TRUE(s->WriteRecord(employee, 100, false));
  }
  void TearDown() override { installed.reset(); }
  bool shown(const std::string& text_start) const {
    for (const auto& e : host->entries())
      if (e.message.text.rfind(text_start, 0) == 0) return true;
    return false;
  }
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  records::Type_RocKal_obj calendar{2026};
  std::string path;
};

}  // namespace

TEST_F(ScheduleFile, TheNewMonthRegeneratesGeneralSchedulesAndDropsEmployeeOnes) {
  ASSERT_EQ(file_bytes(path).size(), 101u * 199);
  {
    // General 9 with neither a template nor hours.
    Type_RozvrhPD_obj nine;
    nine.SetNumber(9);
    ASSERT_TRUE(TRozvrhPDStream::CreateForUpdate(path, 0)->WriteRecord(nine, 9, false));
  }
  ASSERT_TRUE(ApplyWeeklyTemplatesToGeneralSchedules({2026, 5, &calendar}));
  EXPECT_EQ(file_bytes(path).size(), 100u * 199);
  TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadAll(), TScheduleLoadResult::Writable);
  ASSERT_EQ(list.Count(), 99);
  const Type_RozvrhPD_obj* seven = list.FindByNumber(7);
  ASSERT_TRUE(seven);
  // Without a template its April's week carries on: Saturday 2 and Sunday
  // 3 May free as April's weekends, Monday 4 May as April's other Mondays.
  EXPECT_EQ(seven->DayHours(2), 0);
  EXPECT_EQ(seven->DayHours(3), 0);
  EXPECT_EQ(seven->DayHours(4), 7.5);
  EXPECT_EQ(seven->DayShift(4), 2);
  EXPECT_EQ(seven->DayIndicator(4), 0);
  EXPECT_EQ(seven->DayHours(1), 7.5);
  EXPECT_EQ(seven->DayIndicator(1), 3);  // 1 May: a holiday on a Friday
  // Neither a template nor hours to carry: empty, and named.
  const Type_RozvrhPD_obj* nine = list.FindByNumber(9);
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->DayHours(4), 0);
  EXPECT_TRUE(shown("Obecné rozvrhy č. 9 nemají týdenní šablonu ani hodiny v minulém měsíci: v 05/2026"));
  EXPECT_FALSE(shown("Obecné rozvrhy č. 7"));
  const Type_RozvrhPD_obj* four = list.FindByNumber(4);
  EXPECT_EQ(four->DayHours(4), 8);  // Monday 4 May
  EXPECT_EQ(four->DayHours(2), 0);  // Saturday
  EXPECT_EQ(four->DayIndicator(8), 3);
  EXPECT_EQ(list.FindByNumber(120), nullptr);
}

TEST_F(ScheduleFile, TheNewMonthReportsAFileItCannotWrite) {
  auto other = TRozvrhPDStream::CreateForUpdate(path, 0);  // another program writes
  const auto before = file_bytes(path);
  EXPECT_FALSE(ApplyWeeklyTemplatesToGeneralSchedules({2026, 5, &calendar}));
  EXPECT_TRUE(shown("Nepodařilo se otevřít soubor obecných rozvrhů"));
  other.reset();
  EXPECT_EQ(file_bytes(path), before);
}

TEST_F(ScheduleFile, LoadersCodeListAndAReadOnlyLoad) {
  TExtObjectListRozvrhPD general;
  ASSERT_EQ(general.LoadGeneralSchedules(false), TScheduleLoadResult::Writable);
  EXPECT_EQ(general.NumberList(), (std::vector<std::string>{"4", "7"}));
  TExtObjectListRozvrhPD employees;
  ASSERT_EQ(employees.LoadEmployeeSchedules(), TScheduleLoadResult::Writable);
  EXPECT_EQ(employees.NumberList(), (std::vector<std::string>{"120"}));
  TExtObjectListRozvrhPD some;
  ASSERT_EQ(some.LoadGeneralAndNumber(120), TScheduleLoadResult::Writable);
  some.BuildCodeList(true, -120);
  EXPECT_EQ(some.GetCodeList(-1), (std::vector<std::string>{"0", "4", "7", "120"}));
  some.BuildCodeList(false, 7);
  EXPECT_EQ(some.GetCodeList(-1), (std::vector<std::string>{"7"}));
  some.SortByIndex(1, -1, false);
  EXPECT_EQ(some.NumberList(), (std::vector<std::string>{"120", "4", "7"}));

  general.CloseFile();
  employees.CloseFile();
  some.CloseFile();
  TExtObjectListRozvrhPD holder;
  ASSERT_EQ(holder.LoadGeneralSchedules(true), TScheduleLoadResult::Writable);
  TExtObjectListRozvrhPD reader;
  EXPECT_EQ(reader.LoadAll(), TScheduleLoadResult::ReadOnly);
  EXPECT_TRUE(shown("Se souborem rozvrhů pracovní doby již někdo pracuje"));
  EXPECT_EQ(reader.Count(), 99 + 1);
}

TEST_F(ScheduleFile, NewSchedulesGetFreeOrAppendedPositionsUnderLock) {
  TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadEmployeeSchedules(), TScheduleLoadResult::Writable);
  std::vector<std::int32_t> positions = {0, 0};
  ASSERT_TRUE(list.ZamkniPoleZRUSneboEOF(positions));
  EXPECT_EQ(positions, (std::vector<std::int32_t>{-1, -1}));
  EXPECT_TRUE(list.Stream()->IsRecordLockedInSlot(0, 101));
  EXPECT_TRUE(list.Stream()->IsRecordLockedInSlot(1, 102));
  list.CloseFile();

  // A free record in the file is taken before the end.
  {
    auto s = TRozvrhPDStream::CreateForUpdate(path, 0);
    Type_RozvrhPD_obj free_record;
    free_record.SetNumber(-1);
    ASSERT_TRUE(s->WriteRecord(free_record, 101, false));
  }
  TExtObjectListRozvrhPD with_free;
  ASSERT_EQ(with_free.LoadEmployeeSchedules(), TScheduleLoadResult::Writable);
  std::vector<std::int32_t> two = {0, 0};
  ASSERT_TRUE(with_free.ZamkniPoleZRUSneboEOF(two));
  EXPECT_EQ(two, (std::vector<std::int32_t>{101, -1}));
  EXPECT_TRUE(with_free.Stream()->IsRecordLockedInSlot(0, 101));
  EXPECT_TRUE(with_free.Stream()->IsRecordLockedInSlot(1, 102));
  TExtObjectListRozvrhPD closed;
  std::vector<std::int32_t> none = {0};
  EXPECT_FALSE(closed.ZamkniPoleZRUSneboEOF(none));
}

TEST_F(ScheduleFile, ChecksOfSizeAndLabel) {
  EXPECT_TRUE(CheckScheduleFileSize());
  EXPECT_TRUE(RelabelScheduleFile(true));
  // The label of the company's period passes the check before the
  // computation, one of another month does not.
  EXPECT_TRUE(CheckScheduleFileLabel());
  {
    auto other = file_bytes(path);
    const auto own = other;
    other[3] = static_cast<std::uint8_t>(other[3] % 12 + 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
    EXPECT_FALSE(CheckScheduleFileLabel());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(own.data()), static_cast<std::streamsize>(own.size()));
  }
  auto bytes = file_bytes(path);
  bytes.resize(bytes.size() - 50);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_FALSE(CheckScheduleFileSize());
  // A cut file does not pass it either, and nothing is written.
  EXPECT_FALSE(CheckScheduleFileLabel());
  TExtObjectListRozvrhPD list;
  EXPECT_EQ(list.LoadAll(), TScheduleLoadResult::Failed);
  EXPECT_FALSE(RelabelScheduleFile(true));
  EXPECT_EQ(file_bytes(path), bytes);
}
