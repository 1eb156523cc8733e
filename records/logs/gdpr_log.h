#pragma once
// The GDPR log GDPRLOG.DTA: per company, year and run mode, when each
// employee's personal data were introduced, taken into the workforce, ended,
// cancelled, restored, archived or erased, by whom. Many users append at once,
// each to a record number of its own reserved by a lock; the list screen
// changes only the notes; nothing deletes a record.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/gdprlog.h"
#include "records/logs/log_record_io.h"

namespace pel::core {
struct TCurrentUserFacts;
}

namespace pel::records {

inline constexpr std::int32_t kGdprLogRecordSize = gdprlog::kSize;
inline constexpr std::size_t kGdprLogEntrySize = 240;
inline constexpr int kGdprLogDfdFile = 91;
using TGdprLogEntry = std::array<std::uint8_t, kGdprLogEntrySize>;
using TGdprLogFileRecord = std::array<std::uint8_t, kGdprLogRecordSize>;

// The entry keeps the file record's fields at their places (up to byte
// 230) and adds the change mark, the record number and spare bytes.
namespace gdprlog {
inline constexpr auto ENTRY_CHANGED = logs::kEntryMark<STATE.kOffset + 1>;
inline constexpr auto ENTRY_NUMBER = logs::kEntryRecordNumber<ENTRY_CHANGED.kOffset + 1>;
}  // namespace gdprlog

// "Nenastaveno" ... "Převod z jiné firmy" for actions 0-17; empty above.
[[nodiscard]] std::string GdprLogActionText(int action);
// "Nenastaven", "Rodné číslo", "Funkce", "Neuveden" for kinds 0-3; empty above.
[[nodiscard]] std::string GdprLogIdentifierKindText(int kind);

class TGdprLogStream : public base::TExtFixedFileStream {
 public:
  TGdprLogStream(const std::string& path, const base::TOpenSpec& spec);
  // Read-write, others may only read; mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<TGdprLogStream> CreateForUpdate(const std::string& path, int mode);
  // Read-write shared with everybody, record locks in GDPRLOG.LCK.
  [[nodiscard]] static std::unique_ptr<TGdprLogStream> CreateSharedReadWrite(const std::string& path);

  [[nodiscard]] bool ReadEntry(TGdprLogEntry& entry, std::int32_t n);
  // The entry of file record n (texts unscrambled and right-trimmed).
  static void EntryFromRecord(std::span<const std::uint8_t> raw, std::int32_t n, TGdprLogEntry& entry);
  // Writes at the entry's record number; with unlock every record lock of
  // the stream goes afterwards.
  [[nodiscard]] bool WriteEntry(const TGdprLogEntry& entry, bool unlock);
};

class Type_GdprLog_obj : public Type_DataStdRec_obj {
 public:
  Type_GdprLog_obj();
  [[nodiscard]] static std::unique_ptr<Type_GdprLog_obj> CreateFromRecord(const TGdprLogEntry& entry);
  void AssignRecord(const TGdprLogEntry& entry) { entry_ = entry; }
  void CopyRecordTo(TGdprLogEntry& entry) const { entry = entry_; }
  [[nodiscard]] const TGdprLogEntry& Entry() const { return entry_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return entry_; }

  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;

  [[nodiscard]] std::int32_t EmployeeId() const;
  [[nodiscard]] core::TYPOBDOBI Period() const;
  [[nodiscard]] std::int32_t RecordNumber() const;
  [[nodiscard]] bool IsChanged() const { return logs::Fields(entry_).u8(gdprlog::ENTRY_CHANGED) != 0; }
  void SetChanged(bool changed) { logs::Fields(entry_).set(gdprlog::ENTRY_CHANGED, changed ? 1 : 0); }
  [[nodiscard]] std::string Note() const;

  // The accessors every log entry gives the combined object log.
  [[nodiscard]] core::TDateTime EntryTime() const;
  [[nodiscard]] std::int32_t UserId() const;
  [[nodiscard]] std::string UserLogin() const;
  [[nodiscard]] int ActionCode() const;
  [[nodiscard]] std::string Description() const;
  [[nodiscard]] std::string Detail() const;

 private:
  [[nodiscard]] std::string PeriodStateText() const;
  [[nodiscard]] std::string NameText() const;

  TGdprLogEntry entry_{};
};

[[nodiscard]] int CompareGdprLogByPeriodEmployee(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareGdprLogByTime(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareGdprLogByPeriodTime(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareGdprLogByEmployeeTime(core::TObject* a, core::TObject* b);

class TExtObjectListGdprLog : public core::TExtObjectListStream {
 public:
  TExtObjectListGdprLog();
  ~TExtObjectListGdprLog() override;

  void InitSortFunctions() override;
  // Loads every entry the filter keeps; the file stays open shared.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_GdprLog_obj* RecordAt(int index) const;
  [[nodiscard]] Type_GdprLog_obj* FindByRecordNumber(std::int32_t n) const;
  // The entry stored at that position of the file (its record number);
  // none for a negative position or one no loaded entry has.
  [[nodiscard]] Type_GdprLog_obj* FindByPosition(std::int32_t position) const {
    return position < 0 ? nullptr : FindByRecordNumber(position);
  }

  // Locks records 0 .. count - 1 for the editing of notes.
  [[nodiscard]] bool BeginEdit() override;
  bool EndEdit() override;
  // Writes the entries with a changed note at their own record numbers.
  [[nodiscard]] bool SaveAll() override;
  // Reads every entry of the list again from its own record as the file
  // holds it now: whether any differs from the list (none when one cannot
  // be read). With `take` the list then holds what the file holds.
  [[nodiscard]] std::optional<bool> ReadEntriesAgain(bool take);

  [[nodiscard]] bool OpenForAppend();
  // Opens for appending and reserves one new record number per element.
  [[nodiscard]] bool OpenAndReserve(std::vector<std::int32_t>& numbers);
  [[nodiscard]] bool OpenExclusive();
  // Every entry stamped with the time now and written at its own number.
  [[nodiscard]] bool WriteAllStamped(bool unlock);

  [[nodiscard]] TGdprLogStream* GetFileStream() const override { return stream_.get(); }
  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;

 private:
  [[nodiscard]] bool OpenWith(bool exclusive);

  std::unique_ptr<TGdprLogStream> stream_;
};

// What a writer knows of the employee and the action of one entry.
struct TGdprLogEvent {
  std::int32_t employee_id = 0;
  std::uint8_t action = 0;
  std::string first_name;  // UTF-8
  std::string surname;
  std::string identifier;  // the birth number for kind 1
  std::uint8_t identifier_kind = 0;
};

// Where and when an entry is written, and its note.
struct TGdprLogStamp {
  core::TDateTime time = 0;
  std::uint8_t month = 0;
  std::uint16_t year = 0;
  std::uint8_t state = 0;
  std::int32_t record_number = 0;
  std::string note{};  // UTF-8
};
// The entry of an event written by the user.
[[nodiscard]] TGdprLogEntry MakeGdprLogEntry(const TGdprLogEvent& event, const core::TCurrentUserFacts& user,
                                             const TGdprLogStamp& stamp);

// What a caller tells the user in place of the generic failure messages:
// when the log cannot be opened or its next record reserved (given the
// log's file name), and when the entry cannot be written.
struct TGdprLogFailureTexts {
  std::function<void(const std::string& file)> not_opened;
  std::function<void()> not_written;
  // The step that failed, for callers that name it; when set it is told in
  // place of both above.
  enum class Step { Open, LockEnd, Write, Exception };
  std::function<void(Step step, const std::string& file)> failed;
};

// Appends one entry to the current year's GDPR log (the logged-in user, the
// time now, the company's period and the run's state); true when written.
// A failure is told to the user; the employee action goes on.
[[nodiscard]] bool AppendGdprLogEntry(const TGdprLogEvent& event, const TGdprLogFailureTexts& told = {});

// Replaces the personal texts of one raw file record for an anonymised copy.
void AnonymizeGdprLogRecord(std::span<std::uint8_t, kGdprLogRecordSize> record);

}  // namespace pel::records
