#pragma once
// The annual work calendar: for every day of a year a working day "P", a
// public holiday on a weekday "S" or a free day " " (weekends, and holidays
// that fall on them). Generated from the weekdays and the Czech public
// holidays, kept in the period's data folder as MZ_RKAL.DTA and editable day
// by day.
//
// MZ_RKAL.DTA: one record of 1875 bytes, no label:
//   0     3     year modulo 100 as a short text (length byte, up to 2 digits)
//   3     12    days of months 1..12
//   15    1860  12 x 31 entries of 5 bytes: weekday abbreviation (length
//               byte + 2 ASCII letters), day kind (length byte + 1 character);
//               entries of days a month does not have are all zero.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/dates/S_DATE.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/rockal.h"

namespace pel::records {

inline constexpr char kDayWorking = 'P';
inline constexpr char kDayWeekdayHoliday = 'S';
inline constexpr char kDayFree = ' ';

// The in-memory table: the year as 16 bits, then 12 x 31 day kinds.
inline constexpr std::size_t kRocKalTableSize = 374;
inline constexpr std::int32_t kRocKalRecordSize = 1875;
inline constexpr std::size_t kRocKalDayEntrySize = 5;
inline constexpr std::size_t kRocKalDaysOffset = 15;
static_assert(kRocKalDaysOffset + 12 * 31 * kRocKalDayEntrySize == kRocKalRecordSize);
static_assert(rockal::kSize == kRocKalTableSize);

using TRocKalRecord = std::array<std::uint8_t, kRocKalRecordSize>;

class Type_RocKal_obj : public Type_Data_obj {
 public:
  explicit Type_RocKal_obj(int year);

  [[nodiscard]] int Year() const { return year_; }
  // Fills the table from the weekdays and public holidays of the year.
  void Generate();

  // Range errors (core::RangeError) outside months 1-12 and days 1-31.
  [[nodiscard]] char DayKind(int month, int day) const {
    // Walked day by day for every employee: the check is expanded in place,
    // its error built out of line.
    if (month < 1 || month > 12 || day < 1 || day > 31) [[unlikely]] DayOutOfRange(month, day);
    return platform::ConstByteView(std::span<const std::uint8_t>(table_)).ch(rockal::DAY_KIND, month, day);
  }
  void SetDayKind(int month, int day, char kind);
  [[nodiscard]] bool IsWorkingDay(int month, int day) const;
  [[nodiscard]] bool IsWeekdayHoliday(int month, int day) const;

  [[nodiscard]] int DaysInMonth(int month) const;
  [[nodiscard]] int WorkingDaysInMonth(int month) const;
  [[nodiscard]] int WeekdayHolidaysInMonth(int month) const;
  // Days "P" or "S" from the first to the last day, inclusive.
  [[nodiscard]] int WeekdaysInRange(int month, int first_day, int last_day) const;
  [[nodiscard]] int WeekdaysInMonth(int month) const;
  [[nodiscard]] int WorkingDaysThroughMonth(int n) const;
  // A weekly number of hours prorated to the working days of months 1..n,
  // as a 6-byte real.
  [[nodiscard]] double HoursThroughMonth(int n, double weekly_amount) const;
  [[nodiscard]] int WorkingDaysInYear() const;
  [[nodiscard]] int WeekdayHolidaysInYear() const;

  [[nodiscard]] const std::array<std::uint8_t, kRocKalTableSize>& Table() const { return table_; }

  // The file's record of this calendar, and the calendar of a record.
  [[nodiscard]] TRocKalRecord ToFileRecord() const;
  // False (and nothing changed) when the year text is not a year.
  [[nodiscard]] bool FromFileRecord(std::span<const std::uint8_t, kRocKalRecordSize> record);

 protected:
  void SetYear(int year);

 private:
  [[nodiscard]] platform::ByteView Writable() { return platform::ByteView(std::span<std::uint8_t>(table_)); }
  [[nodiscard]] int CountKinds(int first_month, int last_month, char a, char b) const;
  [[noreturn]] static void DayOutOfRange(int month, int day);

  std::uint16_t year_;
  std::array<std::uint8_t, kRocKalTableSize> table_{};
};

class TFileRocKal : public base::TFixedFileStream {
 public:
  TFileRocKal(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TFileRocKal> CreateForRead(const std::string& path,
                                                                  int mode);
  [[nodiscard]] static std::unique_ptr<TFileRocKal> CreateForUpdate(const std::string& path,
                                                                    int mode);
};

class TRocKalData_obj : public Type_RocKal_obj {
 public:
  // The calendar of the year from the period's calendar file: with
  // reinitialise the file is made anew; a missing file is generated and
  // saved. A file of an earlier year is not taken for this year's: it is
  // generated anew, saved and the user told; a file of a later year is left
  // alone and this year's calendar generated in memory. Read and write
  // errors of the file come as the file layer's exceptions.
  [[nodiscard]] static std::unique_ptr<TRocKalData_obj> Create(int year, bool reinitialise);
  // The same with the calendar file named.
  [[nodiscard]] static std::unique_ptr<TRocKalData_obj> Create(int year, bool reinitialise,
                                                               const std::string& path);
  // Generated, the file untouched.
  [[nodiscard]] static std::unique_ptr<TRocKalData_obj> CreateGenerated(int year);

  TRocKalData_obj(int year, std::string path);

  // A file shorter than one record, or whose year text is not a year,
  // raises TVeryCommonFileStreamException code 8 naming the file.
  void LoadFromFile();
  void SaveToFile();
  void OpenForRead(const std::string& path, int mode);
  void OpenForUpdate(const std::string& path, int mode);
  void CloseFile();

  [[nodiscard]] const std::string& FilePath() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<TFileRocKal> stream_;
};

}  // namespace pel::records
