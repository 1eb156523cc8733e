#pragma once
// The program event log of a year (JXR + year + ".LOG" in the data's GLOBAL
// folder): log-ins, log-outs, program starts and ends and failed log-ins of
// every user of the suite. The launcher writes it; the payroll only reads.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/kovralog.h"
#include "records/logs/log_record_io.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::records {

inline constexpr std::int32_t kKovraLogRecordSize = kovralog::kSize;
inline constexpr std::size_t kKovraLogEntrySize = 143;
inline constexpr int kKovraLogDfdFile = 94;
using TKovraLogEntry = std::array<std::uint8_t, kKovraLogEntrySize>;
static_assert(kKovraLogEntrySize == kovralog::TASK_TEXT.kOffset + kovralog::TASK_TEXT.kWidth + 4,
              "entry: the file fields, then the record number");

// The entry keeps the file record's fields at their places (up to byte
// 138) and its record number after them.
namespace kovralog {
inline constexpr auto ENTRY_NUMBER = logs::kEntryRecordNumber<TASK_TEXT.kOffset + TASK_TEXT.kWidth>;
}  // namespace kovralog

// The texts of the events 0 to 6; empty above.
[[nodiscard]] std::string KovraLogEventText(int event);

class TKovraLogStream : public base::TExtFixedFileStream {
 public:
  TKovraLogStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TKovraLogStream> CreateShared(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TKovraLogStream> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] bool ReadEntry(TKovraLogEntry& entry, std::int32_t n);
  // Writes the entry at its record number, the texts scrambled.
  [[nodiscard]] bool WriteEntry(const TKovraLogEntry& entry);
};

class Type_KovraLog_obj : public Type_DataStdRec_obj {
 public:
  Type_KovraLog_obj();
  [[nodiscard]] static std::unique_ptr<Type_KovraLog_obj> CreateFromRecord(const TKovraLogEntry& entry);
  void AssignRecord(const TKovraLogEntry& entry) { entry_ = entry; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return entry_; }

  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;

  [[nodiscard]] core::TDateTime EntryTime() const;
  [[nodiscard]] std::int32_t UserId() const;
  [[nodiscard]] std::string UserLogin() const;
  [[nodiscard]] int ActionCode() const;
  [[nodiscard]] std::string Description() const;
  [[nodiscard]] std::string Detail() const { return {}; }

  [[nodiscard]] std::string UserName() const;
  [[nodiscard]] std::string TaskText() const;
  [[nodiscard]] std::uint16_t Year() const;
  [[nodiscard]] std::uint16_t CompanyNumber() const;

 private:
  [[nodiscard]] std::string CompanyText() const;
  [[nodiscard]] std::string ApplicationName() const;

  TKovraLogEntry entry_{};
};

// One event of the launcher log. Log-in events carry task 20, the processing
// year and company 65535; program starts and ends the task's kind, year,
// company number and display name.
struct TProgramLogEvent {
  std::int32_t user_id = 0;
  std::string login;
  std::string last_name;
  std::string first_name;
  std::uint8_t event = 0;
  std::uint8_t kind = 20;  // 0 is written as 15
  std::uint16_t year = 0;  // 0: the processing year
  std::uint16_t company = 65535;
  std::string text;        // empty: the event's own text
};

// Appends one record to the launcher log of the event's year in the data
// GLOBAL folder of the start parameters (the folder is made when missing).
// A file another appender holds is tried again every 500 ms a few times;
// false after the message when it cannot be opened or written.
[[nodiscard]] bool AddProgramLogEvent(const base::TParamSpust_obj& sp, const TProgramLogEvent& event);

[[nodiscard]] int CompareKovraLogByTime(core::TObject* a, core::TObject* b);

class TExtObjectListKovraLog : public core::TExtObjectListStream {
 public:
  static constexpr std::uint16_t kFirstLoggedYear = 2018;

  TExtObjectListKovraLog();
  ~TExtObjectListKovraLog() override;

  void InitSortFunctions() override;
  // The processing year's log.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::LoadResult LoadYear(core::TItemFilter filter, std::uint16_t year);
  // Every year from 2018 to the processing year into the one list.
  [[nodiscard]] core::LoadResult LoadAllYears(core::TItemFilter filter);
  [[nodiscard]] Type_KovraLog_obj* RecordAt(int index) const;

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenShared() { OpenForRead(); }
  void CloseFile() override;

 private:
  std::unique_ptr<TKovraLogStream> stream_;
};

}  // namespace pel::records
