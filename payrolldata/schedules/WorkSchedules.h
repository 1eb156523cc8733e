#pragma once
// Working-time schedules (MZ_ROZPD.DTA, label 'R', 199-byte records): the
// 321-byte record the program works with, its items and month totals, the
// generation of days from weekly hours and from the weekly template, and
// the stream that converts to and from the file record the console reads
// (VETAROZVRHUPRACOVNIDOBY). Positions 1 to 99 hold the general schedules
// by their number; employee schedules lie from position 100 on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/rozvrh.h"

namespace pel::records {
class Type_RocKal_obj;
}

namespace pel::payrolldata {

inline constexpr std::size_t kRozvrhRecordLength = rozvrh::kSize;
inline constexpr std::int32_t kRozvrhFileRecordLength = 199;
inline constexpr int kGeneralSchedulePositions = 99;

using TRozvrhPDRecord = std::array<std::uint8_t, kRozvrhRecordLength>;
using TVetaRozvrhuPracovniDoby = std::array<std::uint8_t, kRozvrhFileRecordLength>;

// The file record itself is TVetaRozvrhu (payrolldata/layouts/PeriodLayouts.h).

// Origin states of a schedule record.
enum class TScheduleState : std::uint8_t {
  Free = 0,
  FromWeeklyHours = 1,
  General = 3,
  GeneralAssigned = 4,
  Employee = 5,
  EmployeeAssigned = 6,
};

// The processing month the totals describe and the calendar of its year.
struct TSchedulePeriod {
  int year = 0;
  int month = 0;
  const records::Type_RocKal_obj* calendar = nullptr;
};
// The month of the installed company period (no calendar).
[[nodiscard]] TSchedulePeriod CurrentSchedulePeriod();

class Type_RozvrhPD_obj : public records::Type_Data_obj {
 public:
  Type_RozvrhPD_obj() = default;
  explicit Type_RozvrhPD_obj(const TRozvrhPDRecord& r) : record_(r) {}
  // An empty schedule; with mark, the weekday holidays of the period's month
  // get indicator 3. Throws std::runtime_error without calendar or period.
  [[nodiscard]] static std::unique_ptr<Type_RozvrhPD_obj> CreateFromCalendar(
      bool mark, const TSchedulePeriod& period);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  void GetRecord(TRozvrhPDRecord& r) const { r = record_; }
  void SetRecord(const TRozvrhPDRecord& r) { record_ = r; }
  [[nodiscard]] const TRozvrhPDRecord& Record() const { return record_; }

  [[nodiscard]] std::int32_t Number() const;
  void SetNumber(std::int32_t n);
  [[nodiscard]] std::uint16_t Fpos() const;
  [[nodiscard]] std::uint8_t Stav() const;
  void SetScheduleKind(std::uint8_t state);
  // Days 1-31; core::RangeError outside.
  [[nodiscard]] double DayHours(int day) const;
  [[nodiscard]] std::uint8_t DayIndicator(int day) const;
  [[nodiscard]] std::uint8_t DayShift(int day) const;
  void SetDay(int day, double hours, std::uint8_t shift, std::uint8_t indicator);
  // Weekdays 1 (Monday) - 7.
  void SetTemplateDay(int weekday, double hours, std::uint8_t shift, std::uint8_t indicator);
  void SetUseTemplate(bool on);

  [[nodiscard]] bool IsGeneral() const;
  [[nodiscard]] static int CompareByNumber(const Type_RozvrhPD_obj& a, const Type_RozvrhPD_obj& b);
  [[nodiscard]] bool HasHours(const TSchedulePeriod& period) const;
  // Days of the period's month from weekly hours (daily = weekly / 5).
  void BuildFromWeeklyHours(int kind_of_activity, double weekly_hours, const TSchedulePeriod& period);

 private:
  TRozvrhPDRecord record_{};
};

// The record-block operations of the list.
[[nodiscard]] bool ApplyWeeklyTemplate(TRozvrhPDRecord& record, int days_in_month, int first_weekday,
                                       const TSchedulePeriod& period);
// A schedule without a weekly template into the period's month: each
// weekday as the month before had it (its paid holidays aside). False, the
// record untouched, when the month before had no hours to carry.
[[nodiscard]] bool CarryLastMonthsWeek(TRozvrhPDRecord& record, const TSchedulePeriod& period);
void MarkPaidHolidays(TRozvrhPDRecord& record, const TSchedulePeriod& period);
void MarkPaidHolidaysWithHours(TRozvrhPDRecord& record, const TSchedulePeriod& period);

// The month totals of a schedule over the days of the period's month.
struct TScheduleTotals {
  double HSkut = 0, Hplny = 0, HNoc = 0, HSvatek = 0;
  int DPrac = 0, DKalend = 0, DSvatek = 0, DNeprac = 0, D1sm = 0, D2sm = 0, D3sm = 0, D4sm = 0;
};
[[nodiscard]] TScheduleTotals ComputeScheduleTotals(const TRozvrhPDRecord& record, int days);

// File record <-> schedule record; the totals describe a month of `days`.
[[nodiscard]] TRozvrhPDRecord ScheduleFromFileRecord(const TVetaRozvrhuPracovniDoby& file,
                                                     std::int32_t position);
[[nodiscard]] TVetaRozvrhuPracovniDoby ScheduleToFileRecord(const TRozvrhPDRecord& record, int days);

enum class TScheduleReadResult : std::uint8_t { Read = 0, ReadButLocked = 1, NotRead = 3 };

class TRozvrhPDStream : public base::TExtFixedFileStream {
 public:
  TRozvrhPDStream(const std::string& path, const base::TOpenSpec& open);
  ~TRozvrhPDStream() override;

  [[nodiscard]] static std::unique_ptr<TRozvrhPDStream> CreateShared(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TRozvrhPDStream> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TRozvrhPDStream> CreateNew(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TRozvrhPDStream> CreateSharedReadWrite(const std::string& path);

  [[nodiscard]] std::string GetDisplayName() const override { return "Rozvrh pracovní doby"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Rozvrhů pracovní doby"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Rozvrhům pracovní doby"; }

  // With lock, a record another user holds is read but refused for editing
  // with the message that names the users logged in.
  [[nodiscard]] TScheduleReadResult ReadRecord(Type_RozvrhPD_obj& record, std::int32_t position,
                                               bool lock);
  // Position -1: the record's own. Position 0 and an unlocking write of a
  // record this stream has not locked are refused with the internal-error
  // message; false then and after a failed write.
  [[nodiscard]] bool WriteRecord(const Type_RozvrhPD_obj& record, std::int32_t position, bool unlock);
  // The label 'R'; a new or empty file gets the label and 99 empty general
  // positions.
  bool WriteFileLabel(char kind_letter, bool lock) override;
};

}  // namespace pel::payrolldata
