#pragma once
// The protocol of errors and warnings around a month's computation:
// WM_CHYBY.DTA of the window program (317-byte entries from position 0, no
// label; an older form of 191-byte entries is read and rewritten in the new
// form), the take-over of the console's MZ_CHYBY.DTA (89-byte records) and
// the protocol window that says whether the computation may go on.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kErrorLogEntryLength = 317;
inline constexpr std::int32_t kErrorLogOldEntryLength = 191;
inline constexpr std::int32_t kConsoleProtocolRecordLength = 89;
inline constexpr std::uint16_t kErrorLogFormatTag = 22;
// The console's record that only marks the end of its checks.
inline constexpr std::uint16_t kConsoleMarkerCode = 9999;

using TMzErrorLogRecord = std::array<std::uint8_t, kErrorLogEntryLength>;
using TConsoleProtocolRecord = std::array<std::uint8_t, kConsoleProtocolRecordLength>;

class Type_MzErrorLog_obj : public records::Type_Data_obj {
 public:
  Type_MzErrorLog_obj() = default;

  // Items 1-7: department, personal number, name, code, severity, message,
  // instruction type; every request answers true.
  bool GetItem(std::string_view key, int code, double& value, std::string& text,
               int occurrence) override;

  [[nodiscard]] std::int32_t MzErrorLogDepartment() const;
  [[nodiscard]] std::int32_t MzErrorLogSubNumber() const;
  [[nodiscard]] std::string MzErrorLogName() const;
  [[nodiscard]] std::uint16_t MzErrorLogCode() const;
  [[nodiscard]] std::uint8_t MzErrorLogSeverity() const;
  [[nodiscard]] std::string MzErrorLogMessage() const;
  [[nodiscard]] std::uint8_t MzErrorLogFlag() const;

  void SetDepartment(std::int32_t v);
  void SetSubNumber(std::int32_t v);
  void SetName(std::string_view v);     // cut to 28 characters
  void SetCode(std::uint16_t v);
  void SetSeverity(std::uint8_t v);
  void SetMessage(std::string_view v);  // cut to 250 characters
  void SetFlag(std::uint8_t v);
  void SetFormatTag(std::uint16_t v);

  void SetRecord(const TMzErrorLogRecord& r) { record_.Bytes() = r; }
  void GetRecord(TMzErrorLogRecord& r) const { r = record_.Bytes(); }
  [[nodiscard]] const TMzErrorLogRecord& Record() const { return record_.Bytes(); }

 private:
  // Read and written through its layout (records/layouts/mzchyb.h).
  platform::ByteRecord<kErrorLogEntryLength> record_;
};

// Orders a protocol by employee (personal number), then by severity:
// negative, 0 or positive.
[[nodiscard]] int CompareErrorLogEntries(const Type_MzErrorLog_obj& a, const Type_MzErrorLog_obj& b);

// A 191-byte entry of the older form as a new entry (format tag 0).
[[nodiscard]] TMzErrorLogRecord ConvertOldErrorLogEntry(std::span<const std::uint8_t> old_entry);
// A console protocol record as an entry: personal number, code (0 ... 65535),
// message from Kamenický cut to 250, severity 2 for "Upozor...", else 1.
// False when a number is not a number or the code does not fit.
[[nodiscard]] bool TakeOverConsoleRecord(std::span<const std::uint8_t> console,
                                         Type_MzErrorLog_obj& entry);

class TMzErrorLogStream : public base::TExtFixedFileStream {
 public:
  TMzErrorLogStream(const std::string& path, const base::TOpenSpec& open);

  [[nodiscard]] static std::unique_ptr<TMzErrorLogStream> CreateForRead(const std::string& path);
  // Created or emptied.
  [[nodiscard]] static std::unique_ptr<TMzErrorLogStream> CreateNew(const std::string& path);
  // Read-write; a missing file is created.
  [[nodiscard]] static std::unique_ptr<TMzErrorLogStream> CreateForUpdate(const std::string& path);

  [[nodiscard]] bool IsNewForm() const { return new_form_; }
  // The entry at the current position (an old one converted); false after
  // the file layer's message.
  [[nodiscard]] bool ReadEntry(Type_MzErrorLog_obj& entry);
  // Writes the entry at the current position with the tag 22, turning an
  // old-form stream into the new form first; false after the message.
  [[nodiscard]] bool WriteEntry(Type_MzErrorLog_obj& entry);

  [[nodiscard]] std::string GetDisplayName() const override { return "Protokol chyb"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Protokolu chyb"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Protokolu chyb"; }

 private:
  void DetectFormat();
  bool new_form_ = true;
};

class TExtObjectListMzErrorLog : public core::TExtObjectListStream {
 public:
  // With in_memory false the list's file is the given name or WM_CHYBY.DTA
  // of the period data folder.
  explicit TExtObjectListMzErrorLog(bool in_memory, const std::string& file_name = {});
  // Deletes the list's file when the delete flag is set (file lists only).
  ~TExtObjectListMzErrorLog() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;
  [[nodiscard]] bool SaveAll() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }

  [[nodiscard]] bool BeginWriting();
  [[nodiscard]] bool AddEntry(std::int32_t department, std::int32_t personal_number,
                              std::string_view name, std::uint16_t code, std::string_view message,
                              std::uint8_t severity, std::uint8_t instruction_type);
  // Takes MZ_CHYBY.DTA of the list's folder over; the master list, when
  // given, names the employees.
  [[nodiscard]] bool ImportConsoleProtocol(bool write, master::TExtObjectListKmen* employees);
  // True when the entries of those employees are gone (and the file says so).
  [[nodiscard]] bool RemoveEmployees(const std::vector<std::string>& personal_numbers);
  // Keeps the entries meant for the next month; true when the file says so.
  [[nodiscard]] bool CarryToNextMonth();

  [[nodiscard]] Type_MzErrorLog_obj* RecordAt(int index) const;

  // Sorts, builds the protocol and shows it through the protocol viewer;
  // the modal result.
  int ShowProtocol(bool after_computation);

  [[nodiscard]] bool InMemory() const { return in_memory_; }
  [[nodiscard]] bool NoErrors() const { return no_errors_; }
  [[nodiscard]] bool DeleteFileOnDestroy() const { return delete_on_destroy_; }
  void SetDeleteFileOnDestroy(bool on) { delete_on_destroy_ = on; }
  // The entries the last protocol showed.
  [[nodiscard]] const std::vector<TMzErrorLogRecord>& TableList() const { return table_list_; }

 private:
  [[nodiscard]] std::string ListFolder() const;
  [[nodiscard]] bool RewriteAfterRemoval();

  bool in_memory_;
  bool delete_on_destroy_ = true;
  bool no_errors_ = true;
  std::unique_ptr<TMzErrorLogStream> stream_;
  std::vector<TMzErrorLogRecord> table_list_;
};

// Shows the list screen of computation errors over entries (table code,
// entries) and closes it again; the window program installs it.
using TErrorTableOpener =
    std::function<void(const std::string& table_code, const std::vector<TMzErrorLogRecord>& entries)>;
[[nodiscard]] const TErrorTableOpener& ErrorTableOpener();
TErrorTableOpener SetErrorTableOpener(TErrorTableOpener opener);

// The anonymised copy of a stored entry: a name becomes "***" and a message
// "###" (messages name the employee), in place; empty ones stay empty.
void AnonymizeCalcInfoRecord(std::span<std::uint8_t, kErrorLogEntryLength> record);

// "(" ... "):" of a message aligned so that "):" starts in column 20.
[[nodiscard]] std::string FormatProtocolLine(std::string_view message);

}  // namespace pel::payrolldata
