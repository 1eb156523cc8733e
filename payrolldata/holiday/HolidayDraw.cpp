#include "payrolldata/holiday/HolidayDraw.h"

#include <filesystem>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

std::string FilePath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_DOVOL.DTA") : std::string();
}

}  // namespace

std::int32_t Type_CerpDov_obj::EmployeeId() const { return record_.i32(cerpdov::ID_ZAM); }
void Type_CerpDov_obj::SetEmployeeId(std::int32_t id) { record_.set(cerpdov::ID_ZAM, id); }
std::int16_t Type_CerpDov_obj::MonthDays(int m) const { return record_.i16(cerpdov::POCDNU, m); }
std::int16_t Type_CerpDov_obj::MonthHours(int m) const { return record_.i16(cerpdov::POCHOD, m); }
std::int32_t Type_CerpDov_obj::MonthCompensation(int m) const { return record_.i32(cerpdov::NAHRADA, m); }
void Type_CerpDov_obj::SetMonth(int m, std::int16_t days, std::int16_t hours, std::int32_t compensation) {
  record_.set(cerpdov::POCDNU, m, days);
  record_.set(cerpdov::POCHOD, m, hours);
  record_.set(cerpdov::NAHRADA, m, compensation);
}
std::int16_t Type_CerpDov_obj::ShiftHundredths(int m, int d) const { return record_.i16(cerpdov::HODSMENA, m, d); }
std::int16_t Type_CerpDov_obj::HolidayHundredths(int m, int d) const { return record_.i16(cerpdov::HODDOV, m, d); }
void Type_CerpDov_obj::SetDay(int m, int d, std::int16_t shift, std::int16_t holiday) {
  record_.set(cerpdov::HODSMENA, m, d, shift);
  record_.set(cerpdov::HODDOV, m, d, holiday);
}

void Type_CerpDov_obj::GetDayUsage(int month, int day, double& hours, double& days) const {
  hours = 0;
  days = 0;
  const std::int16_t h = HolidayHundredths(month, day);
  if (h == 0) return;
  const std::int16_t shift = ShiftHundredths(month, day);
  if (h == shift) days = 1;
  else if (2 * h == shift) days = 0.5;
  hours = core::RoundReal(2, h / 100.0);
}

void Type_CerpDov_obj::GetMonthUsage(int month, int year, double& days, double& hours) const {
  days = 0;
  hours = 0;
  if (month < 1 || month > 12) return;
  // The days of the month of the year processed; a fixed year would count
  // 29 February in a leap year as no day.
  for (int d = 1; d <= core::DaysInMonthOfYear(year, month); ++d) {
    double h = 0, n = 0;
    GetDayUsage(month, d, h, n);
    hours += h;
    days += n;
  }
}

void Type_CerpDov_obj::GetPeriodUsage(int first, int last, int year, double& hours, double& days) const {
  hours = 0;
  days = 0;
  for (int m = first; m <= last; ++m) {
    double h = 0, n = 0;
    GetMonthUsage(m, year, n, h);
    hours += h;
    days += n;
  }
}

TCerpDovStream::TCerpDovStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kCerpDovFileRecordLength) {}

std::unique_ptr<TCerpDovStream> TCerpDovStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TCerpDovStream>(path, base::TOpenSpec::ForRead(mode));
}
std::unique_ptr<TCerpDovStream> TCerpDovStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TCerpDovStream>(path, base::TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TCerpDovStream> TCerpDovStream::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TCerpDovStream>(path, base::TOpenSpec::ForNew(mode));
}

int TCerpDovStream::ReadRecord(Type_CerpDov_obj& record, std::int32_t n) {
  TVetaCerpaniDovolene f;
  try {
    if (!ReadRawRecord(f.Span(), n)) return 3;
  } catch (const base::TCommonException& e) {
    e.Show();
    return 3;
  }
  Type_CerpDov_obj r;
  r.SetEmployeeId(f.i32(dovol::ID_ZAM));
  for (int m = 1; m <= 12; ++m) {
    r.SetMonth(m, f.i16(dovol::POCDNU, m), f.i16(dovol::POCHOD, m), f.i32(dovol::NAHRADA, m));
    for (int d = 1; d <= 31; ++d) r.SetDay(m, d, f.i16(dovol::HODSMENA, m, d), f.i16(dovol::HODDOV, m, d));
  }
  record.SetRecord(r.Record());
  return 0;
}

bool TCerpDovStream::WriteRecord(const Type_CerpDov_obj& record, std::int32_t n) {
  TVetaCerpaniDovolene f;
  f.set(dovol::ID_ZAM, record.EmployeeId());
  for (int m = 1; m <= 12; ++m) {
    f.set(dovol::POCDNU, m, record.MonthDays(m));
    f.set(dovol::POCHOD, m, record.MonthHours(m));
    f.set(dovol::NAHRADA, m, record.MonthCompensation(m));
    for (int d = 1; d <= 31; ++d) {
      f.set(dovol::HODSMENA, m, d, record.ShiftHundredths(m, d));
      f.set(dovol::HODDOV, m, d, record.HolidayHundredths(m, d));
    }
  }
  try {
    return WriteRawRecord(f.Span(), n);
  } catch (const std::exception&) {
    return false;
  }
}

bool TCerpDovStream::WriteFileLabel(char, bool release) {
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    base::TFileLabel& label = EnsureLabel('C');
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(kCerpDovFileRecordLength);
    label.KindLetter = 'C';
  }
  return base::TExtFixedFileStream::WriteFileLabel('C', release);
}

TExtObjectListCerpDov::TExtObjectListCerpDov() {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    SetFileName(sp->GetPeriodDataDir(0) + "MZ_DOVOL.DTA");
  InitSortFunctions();
}
TExtObjectListCerpDov::~TExtObjectListCerpDov() { CloseFile(); }
void TExtObjectListCerpDov::OpenForRead() { stream_ = TCerpDovStream::CreateForRead(GetFileName(), 0); }
void TExtObjectListCerpDov::CloseFile() { stream_.reset(); }

bool RelabelHolidayDrawFile(bool with_period) {
  const std::string path = FilePath();
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TCerpDovStream::CreateForUpdate(path, 0);
    if (s->GetFileSize() == 0) {
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    if (!s->CheckFileLength("Čerpání dovolených")) return false;
    if (s->ReadFileLabel('C', false) != base::TReadLockResult::Read) {
      platform::dialog_host().show_message(platform::Message{
          "Chyba", "Jmenovku souboru čerpání dovolených nelze měnit - jiná chyba", 'E',
          platform::MessageStyle::InformForm});
      return false;
    }
    if (!with_period) {
      // Only the kind, length and plant are renewed; the period stays.
      base::TFileLabel* label = s->Label();
      label->KindLetter = 'C';
      label->RecordLength = static_cast<std::uint16_t>(kCerpDovFileRecordLength);
      if (base::ICompanyPeriod* period = base::CompanyPeriod()) label->PlantNumber = period->PlantNumber();
      return s->base::TExtFixedFileStream::WriteFileLabel('C', false);
    }
    return s->WriteFileLabel('C', false);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

}  // namespace pel::payrolldata
