#pragma once
// The holiday draw MZ_DOVOL.DTA (label 'C', 6301-byte records parallel to
// the master file): per employee and month the holiday days, hours and
// compensation, and per day the shift hours and the holiday hours taken.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/text/S_NUM.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/cerpdov.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kCerpDovFileRecordLength = 6301;
inline constexpr std::size_t kCerpDovRecordLength = 1588;

using TCerpDovRecord = std::array<std::uint8_t, kCerpDovRecordLength>;

class Type_CerpDov_obj : public records::Type_Data_obj {
 public:
  Type_CerpDov_obj() = default;
  explicit Type_CerpDov_obj(const TCerpDovRecord& r) { record_.Bytes() = r; }
  void SetRecord(const TCerpDovRecord& r) { record_.Bytes() = r; }
  [[nodiscard]] const TCerpDovRecord& Record() const { return record_.Bytes(); }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  // Month 1-12, day 1-31; core::RangeError outside.
  [[nodiscard]] std::int16_t MonthDays(int month) const;
  [[nodiscard]] std::int16_t MonthHours(int month) const;
  [[nodiscard]] std::int32_t MonthCompensation(int month) const;
  void SetMonth(int month, std::int16_t days, std::int16_t hours, std::int32_t compensation);
  [[nodiscard]] std::int16_t ShiftHundredths(int month, int day) const;
  [[nodiscard]] std::int16_t HolidayHundredths(int month, int day) const;
  void SetDay(int month, int day, std::int16_t shift_hundredths, std::int16_t holiday_hundredths);

  // A whole day when the holiday covers the shift, half when it covers half.
  void GetDayUsage(int month, int day, double& hours, double& days) const;
  // The days of that month of the given year (the processing year).
  void GetMonthUsage(int month, int year, double& days, double& hours) const;
  void GetPeriodUsage(int first_month, int last_month, int year, double& hours, double& days) const;

  // The master record the draw belongs to (not owned; null: none).
  [[nodiscard]] records::Type_Data_obj* Master() const { return master_; }
  void SetMaster(records::Type_Data_obj* master) { master_ = master; }

 private:
  // Read and written through its layout (records/layouts/cerpdov.h).
  platform::ByteRecord<cerpdov::kSize, core::RecordRange> record_;
  records::Type_Data_obj* master_ = nullptr;
};

class TCerpDovStream : public base::TExtFixedFileStream {
 public:
  TCerpDovStream(const std::string& path, const base::TOpenSpec& open);
  [[nodiscard]] static std::unique_ptr<TCerpDovStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TCerpDovStream> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TCerpDovStream> CreateNew(const std::string& path, int mode);
  [[nodiscard]] std::string GetDisplayName() const override { return "Čerpání dovolených"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Čerpání dovolených"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Čerpání dovolených"; }
  // 0 read, 3 after the file layer's message.
  [[nodiscard]] int ReadRecord(Type_CerpDov_obj& record, std::int32_t n);
  [[nodiscard]] bool WriteRecord(const Type_CerpDov_obj& record, std::int32_t n);
  bool WriteFileLabel(char kind_letter, bool release) override;
};

class TExtObjectListCerpDov : public core::TExtObjectListStream {
 public:
  TExtObjectListCerpDov();
  ~TExtObjectListCerpDov() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CloseFile() override;
  [[nodiscard]] TCerpDovStream* Stream() const { return stream_.get(); }

 private:
  std::unique_ptr<TCerpDovStream> stream_;
};

// Renews the label of MZ_DOVOL.DTA (with_period: also its period); true
// when absent, emptied (then deleted) or relabelled.
[[nodiscard]] bool RelabelHolidayDrawFile(bool with_period);

}  // namespace pel::payrolldata
