/*
 * Holds a year as a table of day kinds, fills it from weekday and holiday rules, counts days in it
 * and converts it to and from the fixed file record. The year lives both in a field and in the
 * table, and SetYear writes the two together. Create drives the file side: it generates and saves
 * a calendar when there is none to keep, loads the file and compares the year found with the one
 * asked for. Loading and saving share one stream member, which a local guard closes on every way
 * out.
 */
#include "records/calendar/RocKal.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/codepages/code_pages.h"
#include "core/dates/S_CALENDAR.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/field.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/le_bytes.h"

namespace pel::records {

namespace {

// Tests against 31 whatever the month, so 31 April passes: the table has a slot for it, though no
// real day.
void CheckMonthDay(int month, int day) {
  if (month < 1 || month > 12)
    throw core::RangeError("roční kalendář: měsíc " + std::to_string(month) + " mimo 1-12");
  if (day < 1 || day > 31)
    throw core::RangeError("roční kalendář: den " + std::to_string(day) + " mimo 1-31");
}

// Each month takes 31 entries, or 155 bytes, however short it is, so no month lengths are needed
// here. For 3 April: 15 + 3 * 155 + 2 * 5 = 490.
std::size_t EntryOffset(int month, int day) {
  return kRocKalDaysOffset + static_cast<std::size_t>(month - 1) * 31 * kRocKalDayEntrySize +
         static_cast<std::size_t>(day - 1) * kRocKalDayEntrySize;
}

bool IsWeekdayKind(char kind) { return kind == kDayWorking || kind == kDayWeekdayHoliday; }

// The existing file's spelling (data copied from other systems).
std::string ExistingPath(const std::string& path) { return platform::resolve_path_case(path); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ExistingPath(path), ec);
}

// A size that cannot be read is reported as 0 instead of an exception.
std::uintmax_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(ExistingPath(path), ec);
  return ec ? 0 : size;
}

}  // namespace

// ---- Type_RocKal_obj ---------------------------------------------------------------

Type_RocKal_obj::Type_RocKal_obj(int year) : year_(static_cast<std::uint16_t>(year)) {}

// Field and table must change together: the date arithmetic reads the field, while Table() hands
// out the bytes.
void Type_RocKal_obj::SetYear(int year) {
  year_ = static_cast<std::uint16_t>(year);
  Writable().set(rockal::YEAR, year_);
}

void Type_RocKal_obj::Generate() {
  // The constructor sets only the field, so this call is what puts the year into the table.
  SetYear(year_);
  for (int month = 1; month <= 12; ++month) {
    // Days the month does not have are never written, so in a new object they keep character 0 and
    // match no day kind.
    for (int day = 1; day <= DaysInMonth(month); ++day) {
      char kind = kDayFree;
      // The holiday test has to come first, because a holiday on a weekday also passes the test
      // below 6 and would turn into a working day. A holiday on a weekend passes neither and stays
      // free.
      if (core::IsHolidayOnWeekday(year_, month, day)) kind = kDayWeekdayHoliday;
      else if (core::DayOfWeekOf(year_, month, day) < 6) kind = kDayWorking;
      Writable().set(rockal::DAY_KIND, month, day, kind);
    }
  }
}

void Type_RocKal_obj::DayOutOfRange(int month, int day) {
  // DayKind calls this only with a bad month or day, so the check throws, naming the month first
  // if both are wrong. The throw after it keeps the noreturn promise for the compiler.
  CheckMonthDay(month, day);
  throw core::RangeError("roční kalendář: den " + std::to_string(day) + " mimo 1-31");
}

// Changes memory only; an edit reaches the file when SaveToFile is called.
void Type_RocKal_obj::SetDayKind(int month, int day, char kind) {
  CheckMonthDay(month, day);
  Writable().set(rockal::DAY_KIND, month, day, kind);
}

bool Type_RocKal_obj::IsWorkingDay(int month, int day) const {
  return DayKind(month, day) == kDayWorking;
}

bool Type_RocKal_obj::IsWeekdayHoliday(int month, int day) const {
  return DayKind(month, day) == kDayWeekdayHoliday;
}

int Type_RocKal_obj::DaysInMonth(int month) const { return core::DaysInMonthOfYear(year_, month); }

// Counts days matching either kind. Callers after a single kind pass it twice, and each day still
// counts once.
int Type_RocKal_obj::CountKinds(int first_month, int last_month, char a, char b) const {
  int count = 0;
  for (int month = first_month; month <= last_month; ++month)
    for (int day = 1; day <= DaysInMonth(month); ++day) {
      const char kind = DayKind(month, day);
      if (kind == a || kind == b) ++count;
    }
  return count;
}

int Type_RocKal_obj::WorkingDaysInMonth(int month) const {
  return CountKinds(month, month, kDayWorking, kDayWorking);
}

int Type_RocKal_obj::WeekdayHolidaysInMonth(int month) const {
  return CountKinds(month, month, kDayWeekdayHoliday, kDayWeekdayHoliday);
}

// The range is not cut to the month's length. Days beyond it hold character 0 in a generated table
// and add nothing, a last day above 31 raises the range error, and a first day after the last
// gives 0.
int Type_RocKal_obj::WeekdaysInRange(int month, int first_day, int last_day) const {
  int count = 0;
  for (int day = first_day; day <= last_day; ++day)
    if (IsWeekdayKind(DayKind(month, day))) ++count;
  return count;
}

int Type_RocKal_obj::WeekdaysInMonth(int month) const {
  return WeekdaysInRange(month, 1, DaysInMonth(month));
}

int Type_RocKal_obj::WorkingDaysThroughMonth(int n) const {
  return CountKinds(1, n, kDayWorking, kDayWorking);
}

double Type_RocKal_obj::HoursThroughMonth(int n, double weekly_amount) const {
  // A fifth of the weekly amount is credited for each working day: 252 days at 37.5 give 37.5 *
  // 252 / 5 = 1890.
  return core::StoreAsReal48(weekly_amount * WorkingDaysThroughMonth(n) / 5.0);
}

int Type_RocKal_obj::WorkingDaysInYear() const { return WorkingDaysThroughMonth(12); }

int Type_RocKal_obj::WeekdayHolidaysInYear() const {
  return CountKinds(1, 12, kDayWeekdayHoliday, kDayWeekdayHoliday);
}

TRocKalRecord Type_RocKal_obj::ToFileRecord() const {
  TRocKalRecord record{};
  // The year text has no leading zero: 2026 gives "26" with length 2, while 2005 gives "5" with
  // length 1 and leaves the next byte 0.
  const std::string year_text = core::IntToString(year_ % 100);
  record[0] = static_cast<std::uint8_t>(year_text.size());
  for (std::size_t i = 0; i < year_text.size(); ++i)
    record[1 + i] = static_cast<std::uint8_t>(year_text[i]);
  for (int month = 1; month <= 12; ++month) {
    const int days = DaysInMonth(month);
    // Month 1 lands on byte 3, right after the three bytes of the year text, and month 12 on byte
    // 14.
    record[2 + month] = static_cast<std::uint8_t>(days);
    for (int day = 1; day <= days; ++day) {
      std::uint8_t* entry = &record[EntryOffset(month, day)];
      // Plain ASCII letters: "Út" and "Čt" are stored as "Ut" and "Ct".
      const std::string abbrev =
          core::FromUtf8(core::CodeTable::Ascii, core::WeekdayAbbrev(year_, month, day));
      entry[0] = 2;
      entry[1] = static_cast<std::uint8_t>(abbrev.size() > 0 ? abbrev[0] : ' ');
      entry[2] = static_cast<std::uint8_t>(abbrev.size() > 1 ? abbrev[1] : ' ');
      entry[3] = 1;
      entry[4] = static_cast<std::uint8_t>(DayKind(month, day));
    }
  }
  return record;
}

// Only the year and the day kinds are taken from the record. Month lengths and weekday names are
// ignored, since both follow from the year.
bool Type_RocKal_obj::FromFileRecord(std::span<const std::uint8_t, kRocKalRecordSize> record) {
  const std::size_t length = record[0];
  // The year field has room for two characters, so a longer length would read into the month
  // lengths.
  if (length < 1 || length > 2) return false;
  const std::string year_text(reinterpret_cast<const char*>(&record[1]), length);
  for (char c : year_text)
    if (c < '0' || c > '9') return false;
  int code = 0;
  const int year = 2000 + core::ValInt(year_text, code);
  if (code != 0) return false;
  // Every check that can refuse the record lies above, so a false result leaves the calendar as it
  // was. The year must also be set before the loop, because DaysInMonth depends on it for
  // February.
  SetYear(year);
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= DaysInMonth(month); ++day)
      Writable().set(rockal::DAY_KIND, month, day, static_cast<char>(record[EntryOffset(month, day) + 4]));
  return true;
}

// ---- TFileRocKal -------------------------------------------------------------------------

TFileRocKal::TFileRocKal(const std::string& path, const base::TOpenSpec& spec)
    : base::TFixedFileStream(path, spec, kRocKalRecordSize) {}

std::unique_ptr<TFileRocKal> TFileRocKal::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TFileRocKal>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TFileRocKal> TFileRocKal::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TFileRocKal>(path, base::TOpenSpec::ForUpdate(mode));
}

// ---- TRocKalData_obj -----------------------------------------------------------------------

TRocKalData_obj::TRocKalData_obj(int year, std::string path)
    : Type_RocKal_obj(year), path_(std::move(path)) {}

std::unique_ptr<TRocKalData_obj> TRocKalData_obj::CreateGenerated(int year) {
  auto calendar = std::make_unique<TRocKalData_obj>(year, std::string());
  calendar->Generate();
  return calendar;
}

std::unique_ptr<TRocKalData_obj> TRocKalData_obj::Create(int year, bool reinitialise) {
  return Create(year, reinitialise, base::StartParams().GetAnnualCalendarFilePath());
}

std::unique_ptr<TRocKalData_obj> TRocKalData_obj::Create(int year, bool reinitialise,
                                                         const std::string& path) {
  auto calendar = std::make_unique<TRocKalData_obj>(year, path);
  // Deleting comes before the existence test, so that a removed file falls into the branch that
  // generates and saves.
  if (reinitialise && FileExists(path))
    (void)core::RemoveFileOrReport(ExistingPath(path),
                                   "Nepodařilo se smazat soubor ročního kalendáře (kvůli "
                                   "inicializaci)");
  // An empty file (a creation cut short) holds nothing to keep.
  if (!FileExists(path) || FileSize(path) == 0) {
    calendar->Generate();
    calendar->SaveToFile();
  }
  // A calendar just generated is read back too, so the object returned here holds what the file
  // holds.
  calendar->LoadFromFile();
  if (calendar->Year() == year) return calendar;

  // The file belongs to another year: its days fall on other weekdays and
  // its holidays on other dates, so it must not pass for this year's.
  const int file_year = calendar->Year();
  auto fresh = std::make_unique<TRocKalData_obj>(year, path);
  fresh->Generate();
  // With a file of 2025, a request for 2026 overwrites it; with a file of 2026, a request for 2024
  // gets its calendar in memory only.
  if (file_year < year) {
    // Left over from an earlier year: this year's calendar takes its place.
    fresh->SaveToFile();
    platform::dialog_host().show_message(platform::Message{
        "Info",
        "Soubor ročního kalendáře byl pro rok " + core::IntToString(file_year) + ":\r" + path +
            "\rRoční kalendář roku " + core::IntToString(year) + " byl vytvořen znovu.",
        'I', platform::MessageStyle::InformForm});
  }
  // A later year's file is that year's calendar and stays as it is.
  return fresh;
}

void TRocKalData_obj::OpenForRead(const std::string& path, int mode) {
  stream_ = TFileRocKal::CreateForRead(path, mode);
}

void TRocKalData_obj::OpenForUpdate(const std::string& path, int mode) {
  stream_ = TFileRocKal::CreateForUpdate(path, mode);
}

void TRocKalData_obj::CloseFile() { stream_.reset(); }

void TRocKalData_obj::SaveToFile() {
  // The record is complete before the file is opened, so an error while building it cannot touch
  // the file.
  const TRocKalRecord record = ToFileRecord();
  {
    // A bare file name has no parent folder, and then there is nothing to create.
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) (void)platform::create_data_folders(folder.string());
  }
  // The destructor also runs when seeking or writing throws, so no open stream is left in the
  // object.
  struct Closer {
    TRocKalData_obj& self;
    ~Closer() { self.CloseFile(); }
  } closer{*this};
  // An existing file is opened under the spelling it has on disk, so that a difference in letter
  // case does not produce a second file beside it.
  OpenForUpdate(FileExists(path_) ? ExistingPath(path_) : path_, 1);
  stream_->SeekRecord(0);
  stream_->WriteCurrentRecord(record);
}

void TRocKalData_obj::LoadFromFile() {
  TRocKalRecord record{};
  {
    // The guard's block ends before the record is interpreted, so the file is already closed when
    // a damaged one is reported.
    struct Closer {
      TRocKalData_obj& self;
      ~Closer() { self.CloseFile(); }
    } closer{*this};
    OpenForRead(ExistingPath(path_), 0);
    stream_->SeekRecord(0);
    // A read error keeps its code and gains the path. Errors from opening or seeking pass through
    // unchanged.
    try {
      stream_->ReadCurrentRecord(record);
    } catch (const base::TVeryCommonFileStreamException& e) {
      throw base::TVeryCommonFileStreamException(e.ErrorCode(), e.Message() + "\r" + path_);
    }
  }
  if (!FromFileRecord(record))
    throw base::TVeryCommonFileStreamException(8,
                                               "Chyba čtení z disku\rSoubor ročního kalendáře je poškozen: " + path_);
}

}  // namespace pel::records
