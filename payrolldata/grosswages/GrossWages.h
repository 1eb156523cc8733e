#pragma once
// The gross wages handed over into the month from outside the payroll's own
// input (MZ_DAZUD.DTA: a label of kind 'H', then 18-byte records, per
// employee a header record and one record per wage item): the file's
// stream with its record locks, an employee's group, the list of the
// groups of one file with the merge of holiday records, and the renewal of
// the period file's label.
//
// The period's file identifies employees by ID, and each master record's
// HfPos points at its employee's header (record 0 is the label). The
// work-ticket module's and the workplaces' files use the same layout keyed
// by personal number.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TObjectList.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kHrubeMzdyRecordLength = 18;
// The wage kind of the holiday wage.
inline constexpr std::uint8_t kHolidayWageKind = 52;

// The period data folder (month 0) followed by "MZ_DAZUD.DTA"; empty
// without start parameters.
[[nodiscard]] std::string GrossWageFilePath();

// Status of a record read: 0 read (and locked when asked), 1 read but
// another user holds the lock, 3 not read.
using base::TReadLockResult;

class THrubeMzdyStream : public TPayrollFileStream {
 public:
  THrubeMzdyStream(const std::string& path, const base::TOpenSpec& open);

  // Read-write, writing denied to others; mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<THrubeMzdyStream> CreateForUpdate(const std::string& path, int mode);

  // Reads record n into the buffer (18 bytes), locking it when asked. A
  // record another user holds is read all the same (result 1, after the
  // message naming who is logged in); the data are then not to be changed.
  [[nodiscard]] TReadLockResult ReadRecordLocked(std::span<std::uint8_t> buffer, std::int32_t n, bool lock);
  // The label from the company parameters: kind 'H', the record length and
  // the kind's byte 6.
  bool WriteFileLabel(char kind_letter, bool release) override;
};

// One 18-byte record of the file.
class TWVetaDazudObj : public core::TObject {
 public:
  TWVetaDazudObj() = default;
  explicit TWVetaDazudObj(const TVetaHrubychMezd& record) : record_(record) {}
  [[nodiscard]] TVetaHrubychMezd& Record() { return record_; }
  [[nodiscard]] const TVetaHrubychMezd& Record() const { return record_; }

 private:
  TVetaHrubychMezd record_{};
};

// An employee's group: the header (row 0) and the wage items behind it.
class THrubeMzdyZam : public records::Type_Data_obj {
 public:
  // owns_records false: a view over records other groups own.
  explicit THrubeMzdyZam(bool owns_records = true);
  ~THrubeMzdyZam() override;

  std::int32_t Key = 0;          // employee ID or personal number
  std::uint16_t DetailCount = 0;  // POCETVET
  std::uint8_t VypocPrum = 0;
  std::uint8_t PracList = 0;
  std::int32_t NormoHod = 0;
  double HoursTotal = 0;          // filled by SumAmountAndHours
  std::int32_t AmountTotal = 0;
  // The header's record number in the file it was loaded from (0 for a
  // group made in memory); what the employee's HfPos must hold.
  std::int32_t HeaderPosition = 0;

  void AddRecord(const TVetaHrubychMezd& record);
  // A record another group owns (views only).
  void AddRecordRef(TWVetaDazudObj* record);
  // The record at a row (0 the header); nullptr beyond the last.
  [[nodiscard]] TWVetaDazudObj* RecordAt(int index) const;
  [[nodiscard]] int RecordCount() const { return records_.Count(); }

  // The items of the record in a row (Hm000-Hm013). Always false; the
  // text and the value say it (empty and 0 for a row outside the group or
  // a key that is not one of them).
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // Merges the holiday wage records (wage kind 52) of rows 1 onward (0
  // onward when asked) into the last of them: its amount and hours become
  // the sums, the others are removed. True when it merged.
  bool MergeHolidayRecords(bool include_row0);
  // Amount (Hm011) and hours (Hm012) totals over rows 1 onward (0 onward).
  void SumAmountAndHours(bool include_row0);

 private:
  core::TObjectList records_;
};

// A new group that refers to the detail records (rows 1 onward) of every
// group of the list, in list order; the groups keep them.
[[nodiscard]] std::unique_ptr<THrubeMzdyZam> CollectDetailRecords(const core::TObjectList& groups);

// The groups of one file. After a load it holds the file open for update
// (no other user writes it) until it is destroyed.
class TExtObjectListHrubeMzdyZam : public core::TExtObjectListStream {
 public:
  TExtObjectListHrubeMzdyZam();
  ~TExtObjectListHrubeMzdyZam() override;

  [[nodiscard]] THrubeMzdyZam* Group(int index) const;
  [[nodiscard]] THrubeMzdyZam* FindById(std::int32_t key) const;

  // Reads the groups of the file. When the list already holds its file it
  // lets the file go instead and keeps the groups it has. False when the
  // file cannot be opened or read (after the file layer's message), and
  // when it is not whole: a length that is not whole records, or a group
  // whose header counts more records than the file holds behind it (its
  // rewrite would take the next group's header for a detail). A refused
  // file is left as it is.
  bool LoadFromFile(const std::string& path);
  // Merges the holiday records of every group when there are at least two
  // groups, and rewrites the file when any changed. Otherwise the master
  // links are put right where they do not point at their groups (a rewrite
  // stopped between the file and the master file leaves them so). False
  // only when the rewrite or the links failed.
  bool ConsolidateHolidays(master::TExtObjectListKmen* employees);
  // Points every employee's HfPos at his group's header, under the
  // whole-file lock of the master file; nothing is locked or written when
  // all links hold. `employees` null: the period's master list is loaded.
  bool RenewMasterLinks(master::TExtObjectListKmen* employees);
  // Writes the groups back, from the last to the first, leaving out groups
  // with only their header, and points every employee's HfPos at his
  // header, under the whole-file lock of the master file. The new file
  // replaces the old in one step. `employees` null: the period's master
  // list is loaded for it. A header that would lie beyond record 65535
  // (HfPos holds 16 bits) stops the rewrite before the file changes.
  bool RewriteFile(master::TExtObjectListKmen* employees);

  [[nodiscard]] THrubeMzdyStream* FileStream() const { return stream_.get(); }
  void CloseFile() override;

 private:
  std::unique_ptr<THrubeMzdyStream> stream_;
};

// Loads the period's file and merges its holiday records (rewriting it
// when that changed anything). True unless an error occurred; a missing
// file is nothing to do.
[[nodiscard]] bool ConsolidateGrossWageFile(master::TExtObjectListKmen* employees);

// Renews the label of the period's gross-wage file after the company
// parameters changed (with_period: also its year, month and state); a
// missing file is left alone, an empty one deleted.
[[nodiscard]] bool ResetGrossWageFile(bool with_period);

}  // namespace pel::payrolldata
