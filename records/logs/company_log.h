#pragma once
// The company log FIRMLOG.DTA: per company and year, who started, computed,
// stepped or switched the company's payroll and when. Every program and user
// of the company appends to the one file; it is never rewritten.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/firmalog.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

inline constexpr std::int32_t kFirmaLogRecordSize = firmalog::kSize;
inline constexpr std::size_t kFirmaLogEntrySize = 110;
inline constexpr int kFirmaLogDfdFile = 93;
using TFirmaLogEntry = std::array<std::uint8_t, kFirmaLogEntrySize>;
static_assert(kFirmaLogEntrySize == firmalog::COMPUTATION_KIND.kOffset + 1 + 4,
              "entry: the file fields, then the record number");

// The entry keeps the file record's fields at their places (up to byte
// 105) and its record number after them.
namespace firmalog {
inline constexpr auto ENTRY_NUMBER = logs::kEntryRecordNumber<COMPUTATION_KIND.kOffset + 1>;
}  // namespace firmalog

// The texts of the event codes 0 to 22; empty above.
[[nodiscard]] std::string FirmaLogEventText(int code);
// "StandardOK", "PouzeČtení", "PomVypEdit", "AnonymData"; empty above 3.
[[nodiscard]] std::string FirmaLogRunModeText(int mode);

class TFirmaLogStream : public base::TExtFixedFileStream {
 public:
  TFirmaLogStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TFirmaLogStream> CreateShared(const std::string& path);
  // Read-write, others may only read; mode 1 creates the file when missing.
  [[nodiscard]] static std::unique_ptr<TFirmaLogStream> CreateForUpdate(const std::string& path, int mode);

  [[nodiscard]] bool ReadEntry(TFirmaLogEntry& entry, std::int32_t n);
  // Writes at the entry's record number.
  [[nodiscard]] bool WriteEntry(const TFirmaLogEntry& entry);
};

class Type_FirmaLog_obj : public Type_DataStdRec_obj {
 public:
  Type_FirmaLog_obj();
  [[nodiscard]] static std::unique_ptr<Type_FirmaLog_obj> CreateFromRecord(const TFirmaLogEntry& entry);
  void AssignRecord(const TFirmaLogEntry& entry) { entry_ = entry; }
  [[nodiscard]] const TFirmaLogEntry& Entry() const { return entry_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return entry_; }

  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;

  // The accessors every log entry gives the combined object log.
  [[nodiscard]] core::TDateTime EntryTime() const;
  [[nodiscard]] std::int32_t UserId() const;
  [[nodiscard]] std::string UserLogin() const;
  [[nodiscard]] int ActionCode() const;
  [[nodiscard]] std::string Description() const;
  [[nodiscard]] std::string Detail() const { return {}; }

  [[nodiscard]] std::int32_t CompanyId() const;
  [[nodiscard]] core::TYPOBDOBI Period() const;

 private:
  [[nodiscard]] std::string PeriodStateText() const;
  [[nodiscard]] std::string ComputationKindText() const;

  TFirmaLogEntry entry_{};
};

// Ascending time; equal times compare equal.
[[nodiscard]] int CompareFirmaLogByTime(core::TObject* a, core::TObject* b);

class TExtObjectListFirmaLog : public core::TExtObjectListStream {
 public:
  TExtObjectListFirmaLog();
  ~TExtObjectListFirmaLog() override;

  void InitSortFunctions() override;
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_FirmaLog_obj* RecordAt(int index) const;

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenShared() { OpenForRead(); }
  void CloseFile() override;

 private:
  std::unique_ptr<TFirmaLogStream> stream_;
};

// The company log takes the user from the installed current user
// (core::CurrentUser()) and the company and period from the installed
// company period (base::CompanyPeriod()).
struct TCompanyLogSources {
  // The clock and the pause between the two attempts; the system's when unset.
  std::function<core::TDateTime()> now;
  std::function<void(int milliseconds)> wait;
};
void SetCompanyLogSources(TCompanyLogSources sources);
void ResetCompanyLogSources();

// Appends one event to the current year's company log; true when written.
[[nodiscard]] bool AddCompanyLogEvent(std::uint8_t event_code);
// The entry AddCompanyLogEvent writes, made now from the same sources but
// not written (an action keeps it in its journal and writes it as part of
// the action); none, after the message, when a source is missing.
[[nodiscard]] std::optional<TFirmaLogEntry> MakeCompanyLogEntry(std::uint8_t event_code);
// Appends a made entry to the log at `path` (its record number is the
// log's next); with `once`, an entry of the same user, time and event
// already in the log counts as written. True when the log holds it.
[[nodiscard]] bool AppendCompanyLogEntry(const TFirmaLogEntry& entry, const std::string& path, bool once);

}  // namespace pel::records
