#pragma once
// The salary and function history of one employee ("platový a funkční
// vývoj"): the history entry as the program keeps it (413 bytes: the
// 409-byte entry and its record number, items through definition file 35)
// and the stream of the employee's history file of 500-byte records.
//
// File record 0 is the label (the owner's employee ID at 4 and the value
// its creator passes at 405); records from 1 on are entries laid out as the
// first 409 bytes of the in-memory record, with the function description and
// the five allowance texts padded with spaces to their full width.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectList.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "records/layouts/mzvhist.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
class TKmenStream;
}  // namespace pel::master

namespace pel::payrolldata {

class TExtObjectListExtCis;
class TExtObjectListNazMPol;

inline constexpr std::size_t kMZVHistRecordLength = 413;
inline constexpr std::size_t kMZVHistEntryLength = 409;
inline constexpr std::int32_t kMZVHistFileRecordLength = 500;
inline constexpr int kMZVHistDfdFile = 35;
using TMZVHistRecord = std::array<std::uint8_t, kMZVHistRecordLength>;
// An entry's fields read and written where the entry lies, through its
// layout (records/layouts/mzvhist.h).
[[nodiscard]] inline platform::ConstByteView HistoryFields(const TMZVHistRecord& record) {
  return platform::ConstByteView(record);
}
[[nodiscard]] inline platform::ByteView HistoryFields(TMZVHistRecord& record) { return platform::ByteView(record); }

// Two history entries are equal when their four bytes, wage, personal
// rating, working time, trimmed function and component amounts agree; with
// a master record only the components it carries into the history count.
// The component texts are not compared.
[[nodiscard]] bool HistoryRecordsEqual(const TMZVHistRecord& a, const TMZVHistRecord& b,
                                       records::Type_Data_obj* master = nullptr);
// Empties the amount and text of every component the master record does
// not carry into the history.
void ClearUnselectedComponents(TMZVHistRecord& entry, records::Type_Data_obj& master);

class Type_MZVHist_obj : public TFixedStdRec_obj<kMZVHistRecordLength> {
 public:
  Type_MZVHist_obj() : TFixedStdRec_obj<kMZVHistRecordLength>(kMZVHistDfdFile) {}
  explicit Type_MZVHist_obj(const TMZVHistRecord& record) : Type_MZVHist_obj() { SetRecord(record); }

  void CopyRecordTo(TMZVHistRecord& out) const { GetRecord(out); }

  // The file position the entry was read from.
  [[nodiscard]] std::int32_t RecordNumber() const;
  void SetRecordNumber(std::int32_t n);

  // The flag the history list marks entries with.
  [[nodiscard]] bool Flag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }

  // "PFZmR" is the validity date "PFZmD" as the text "RRRR.MM.DD".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // An invalid "PFZmR" text is reported ("Interní chyba") and leaves the
  // date as it was; an empty text stores the empty date.
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  using records::Type_Data_obj::GetItemByKey;

 private:
  bool flag_ = false;
};

class TMZVHistStream : public base::TExtFixedFileStream {
 public:
  TMZVHistStream(const std::string& path, const base::TOpenSpec& open);
  // An existing file for shared reading.
  [[nodiscard]] static std::unique_ptr<TMZVHistStream> CreateShared(const std::string& path);
  // Read-write shared with everybody, no companion lock file.
  [[nodiscard]] static std::unique_ptr<TMZVHistStream> CreateSharedReadWrite(const std::string& path);

  // Each returns false when a record cannot be read or written whole; the
  // other failures of the file layer (seek, read, write errors) reach the
  // caller.
  [[nodiscard]] bool ReadLabelEmployeeId(std::int32_t& employee_id);
  [[nodiscard]] bool WriteLabel(std::int32_t employee_id, std::int32_t value);
  // Converts file record n into `out` and stores n as its record number.
  [[nodiscard]] bool ReadRecord(TMZVHistRecord& out, std::int32_t n);
  // -1 writes at the record number the record carries.
  [[nodiscard]] bool WriteRecord(const TMZVHistRecord& record, std::int32_t n);

  // The 500-byte file record of an in-memory record and back.
  static void ToFileRecord(const TMZVHistRecord& record, std::span<std::uint8_t> file);
  static void FromFileRecord(std::span<const std::uint8_t> file, TMZVHistRecord& record);
  // File record n as stored; false when it is not there whole.
  [[nodiscard]] bool ReadFileRecord(std::span<std::uint8_t> file, std::int32_t n);

 private:
  void read_whole(std::span<std::uint8_t> buffer, std::int32_t n);
  void write_whole(std::span<const std::uint8_t> buffer, std::int32_t n);
};

// The first entry of a history file; records 1 to 12 are the month snapshots.
inline constexpr std::int32_t kMZVHistFirstEntry = 13;

// False for an entry with no pay data: the four bytes, the date, the item at
// 8 and the hours are 0, the function blank and all five allowances 0 with
// a blank text.
[[nodiscard]] bool IsHistoryRecordFilled(const TMZVHistRecord& record);

// Drops the empty entries of the history file at `path`. The label, the
// snapshots and the kept entries are written to a new file that replaces
// the old one whole, so a failure part-way neither mixes moved and old
// entries nor loses any. An entry that cannot be read, or a piece of a
// record at the end, leaves the file as it is (true). False, with `error` set, when the file cannot be read or
// replaced; the file is then unchanged.
[[nodiscard]] bool CompactHistoryFile(const std::string& path, std::string* error = nullptr);

// The history of one employee as a list of entries (records 13 on, oldest
// first), with the master record it is built from. Each operation opens the
// employee's file and closes it again; the file takes no record locks.
class TExtObjectListMZVHist : public core::TExtObjectList {
 public:
  // Mode 0, no failures counted. None of the three is owned.
  TExtObjectListMZVHist(master::Type_Kmen_obj* master, TExtObjectListExtCis* functions, TExtObjectListNazMPol* items);
  ~TExtObjectListMZVHist() override;

  // Sort 1: by the validity date ("PFZmR").
  void InitSortFunctions() override;
  // 0 adds the previous month's state unless the period is after
  // computation, 1 always, 3 also the current state.
  void SetMode(std::uint8_t mode) { mode_ = mode; }
  [[nodiscard]] std::uint8_t Mode() const { return mode_; }

  [[nodiscard]] Type_MZVHist_obj* EntryAt(int index, int index_list = -1);
  // The entry valid from the date; none for the empty date. The list is in
  // sort 1; the walk goes from the newest entry and stops at an older date.
  [[nodiscard]] Type_MZVHist_obj* FindByDate(core::TYPDATUM date, int index_list = -1);

  // The entry the master record gives now, valid from the first day of the
  // processing month.
  void BuildCurrentRecord(TMZVHistRecord& out);
  // Makes the employee's folder and file when missing (label, twelve month
  // snapshots, for an employee new this month the previous month's state);
  // with compact drops the empty entries of an existing file. False after
  // the message when the file cannot be made or written.
  [[nodiscard]] bool OpenOrCreate(bool compact);
  // Loaded, or NotLoaded after the message (file not made, foreign label).
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Writes the filled entries from record 13 on (one of two equal
  // neighbours), the file replaced whole so that a failure keeps the old
  // one; adds the file to the personnel archive when there is one. False
  // after the critical message.
  [[nodiscard]] bool SaveAll();
  // Write the state of the processing month as its snapshot and, when it
  // differs from the month before, as the entry of that month. False when
  // the file layer failed; the fourth failure of the list tells the user
  // once.
  [[nodiscard]] bool RecordCurrentMonth();

  // The employee's history file.
  [[nodiscard]] std::string FilePath() const;
  [[nodiscard]] int FailureCount() const { return failures_; }

 private:
  void BuildRecordFrom(master::Type_Kmen_obj& source, TMZVHistRecord& out);
  [[nodiscard]] bool Record(master::Type_Kmen_obj& source);
  void CountFailure();

  master::Type_Kmen_obj* master_;
  TExtObjectListExtCis* functions_;
  TExtObjectListNazMPol* items_;
  std::uint8_t mode_ = 0;
  int failures_ = 0;  // -1 once the user was told
};

// Loads the employee's history into the object in the given mode unless it
// holds one already (recreate frees that first); false when the load
// failed, and the object then holds none.
bool LoadSalaryHistory(master::Type_Kmen_obj& kmen, bool recreate, std::uint8_t mode, TExtObjectListExtCis* functions,
                       TExtObjectListNazMPol* items);
// LoadSalaryHistory of every employee of the index list under the progress
// bar, the window kept alive every 20 employees; false at the first failure.
bool FillWageHistory(master::TExtObjectListKmen& list, bool recreate, std::uint8_t mode, int index_list,
                     TExtObjectListExtCis* functions, TExtObjectListNazMPol* items);

// "PFPh1".."PFPh5" and "PFPt1".."PFPt5", indexed 1 to 5 (index 0 is empty).
extern const std::array<std::string, 6> HistAmountKeys;
extern const std::array<std::string, 6> HistTextKeys;

}  // namespace pel::payrolldata
