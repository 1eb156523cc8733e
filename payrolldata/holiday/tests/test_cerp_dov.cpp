// The holiday draw: days and half days from the shift hours, a month of the
// processing year, the round trip of the 6301-byte record and the label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "payrolldata/holiday/HolidayDraw.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

TEST(HolidayDraw, DaysHalfDaysAndHoursOfAMonthAndPeriod) {
  Type_CerpDov_obj r;
  // The last two arguments are the shift and the hours drawn, both in hundredths: 800 of 800 is a
  // day, 400 is half a day, and 300 reaches neither, so it counts as hours only.
  r.SetDay(3, 2, 800, 800);
  r.SetDay(3, 3, 800, 400);
  r.SetDay(3, 4, 800, 300);
  double h = 0, d = 0;
  r.GetDayUsage(3, 2, h, d);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 8);
  r.GetDayUsage(3, 3, h, d);
  EXPECT_EQ(d, 0.5);
  r.GetDayUsage(3, 4, h, d);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(h, 3);
  // Days come before hours here, the reverse of GetDayUsage and GetPeriodUsage. The hours add up
  // to 8 + 4 + 3.
  r.GetMonthUsage(3, 2026, d, h);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(h, 15);
  // 29 February counts in a leap year, and only there.
  r.SetDay(2, 29, 800, 800);
  r.GetMonthUsage(2, 2028, d, h);
  EXPECT_EQ(d, 1);
  r.GetMonthUsage(2, 2026, d, h);
  EXPECT_EQ(d, 0);
  // A first month after the last one makes an empty period.
  r.GetPeriodUsage(5, 4, 2026, h, d);
  EXPECT_EQ(h, 0);
  // The stored 29 February would make this 2.5 days if 2026 counted it.
  r.GetPeriodUsage(1, 12, 2026, h, d);
  EXPECT_EQ(d, 1.5);
  EXPECT_THROW(r.GetDayUsage(13, 1, h, d), core::RangeError);
}

TEST(HolidayDraw, RecordsRoundTripWithZeroReservesAndTheLabelIsRenewed) {
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  auto installed = period.Install();
  const std::string path = company.period_data_dir() + "MZ_DOVOL.DTA";
  Type_CerpDov_obj r;
  r.SetEmployeeId(4711);
  r.SetMonth(12, 2, 16, 3500);
  r.SetDay(12, 31, 800, 800);
  {
    auto s = TCerpDovStream::CreateNew(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('C', false));
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), 2u * 6301);
  EXPECT_EQ(bytes[7], 'C');
  // The label takes the first 6301 bytes. In the record, months of 524 bytes follow 4 leading
  // bytes, and days of 16 bytes follow 8 bytes at the head of each month, so 31 December starts at
  // byte 12557.
  const std::size_t day31 = 6301 + 4 + 11 * 524 + 8 + 30 * 16;
  EXPECT_EQ(bytes[day31] | bytes[day31 + 1] << 8, 800);
  for (std::size_t i = day31 + 4; i < day31 + 16; ++i) EXPECT_EQ(bytes[i], 0);
  auto s = TCerpDovStream::CreateForRead(path, 0);
  Type_CerpDov_obj back;
  ASSERT_EQ(s->ReadRecord(back, 1), 0);
  EXPECT_EQ(back.Record(), r.Record());
  s.reset();
  EXPECT_TRUE(RelabelHolidayDrawFile(true));
  // For an emptied file the call still succeeds, but it removes the file.
  std::ofstream(path, std::ios::trunc).close();
  EXPECT_TRUE(RelabelHolidayDrawFile(true));
  EXPECT_FALSE(std::filesystem::exists(path));
}
