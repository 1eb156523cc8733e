#pragma once
// The employees of a company period in memory: which master file to read,
// the load with the caller's status switches and filter, look-ups, saving,
// and the 44 sort orders of the list screens.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"

namespace pel::master {

class TExtObjectListKmen : public core::TExtObjectListStream {
 public:
  TExtObjectListKmen();
  ~TExtObjectListKmen() override;

  // ---- switches and what a load found ---------------------------------------
  bool KeepStatus30 = false;
  bool KeepStatus31 = true;
  bool KeepStatus40 = false;
  bool KeepCancelled = true;
  bool DataDamaged = false;
  std::int32_t MaxPersPos = -1;
  std::uint8_t FirstWageMonth = 13;
  std::int32_t MonthSelector = 0;  // 0 current; 1-12 this year's month; 13-24 last year's
  bool KeepFileOpen = false;
  std::uint8_t MonthState = 2;     // 1 IN, 2 OUT, 3 IPE
  std::uint8_t SourceKind = 0;     // 0 current, 1 IN state, 2 own file without label, 3 with label, 4 archive
  std::int32_t ArchiveNumber = -1;
  std::uint8_t LabelMonth = 0;
  std::uint16_t LabelYear = 0;
  // When set, a record whose stored employee ID it refuses is passed over
  // before it is converted, as a record of a status not kept is: a load
  // that wants only some employees (a caller's list of them) spends
  // nothing on the others.
  std::function<bool(std::int32_t id)> KeepsId;

  // ---- the list's hooks ----------------------------------------------------------
  void InitSortFunctions() override;
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::LoadResult LoadWithParam(core::TItemFilter filter, int limit) override;
  core::LoadResult RemoveWhere(core::TItemFilter filter) override;
  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;
  // Every record written back. Refused for a list whose load hit a damaged
  // record: its records would overwrite the file with what is missing.
  [[nodiscard]] bool SaveAll() override;
  // Writes the given employees of the list in one step, all or none, as
  // SaveAll writes all of them; the other records stay as they are stored.
  [[nodiscard]] bool SaveChanged(const std::vector<const Type_Kmen_obj*>& changed);

  [[nodiscard]] core::LoadResult LoadIncludingStatus30(core::TItemFilter filter);
  void SetKeepStatus30() { KeepStatus30 = true; }
  [[nodiscard]] core::LoadResult LoadWithStatuses(core::TItemFilter filter, int kind, bool keep30,
                                                  bool keep40, bool keep_cancelled);
  // The file's records first .. end - 1 (as far as the file goes) loaded
  // as Load loads them all, in place of what the list held: a run that
  // goes through a company a block of employees at a time reads each block
  // with this, so that it never holds the whole file. A damaged record in
  // the range is reported as Load reports it.
  [[nodiscard]] core::LoadResult LoadRecordRange(core::TItemFilter filter, std::int32_t first, std::int32_t end);
  // Only the given records of the file (in any order; those beyond the
  // file are not there), loaded in file order as LoadRecordRange loads a
  // range: a block whose employees lie scattered (sorted by name) reads
  // each record, or a run of records lying close, on its own, rather than
  // the span between its first and its last, and only its own records are
  // converted.
  [[nodiscard]] core::LoadResult LoadRecords(core::TItemFilter filter, std::vector<std::int32_t> records);

  // ---- stream --------------------------------------------------------------------
  [[nodiscard]] TKmenStream* FileStream() const { return stream_.get(); }
  void SetFileStream(std::unique_ptr<TKmenStream> stream) { stream_ = std::move(stream); }
  // The stream the list holds open (none after), for a caller that reads
  // the same files again with the next list.
  [[nodiscard]] std::unique_ptr<TKmenStream> TakeFileStream() { return std::move(stream_); }

  // ---- changing one employee -------------------------------------------------------
  // Reads the employee's record afresh from the file and locks it; on
  // status 0 the object holds what the file holds now.
  [[nodiscard]] TReadLockResult LockForChange(Type_Kmen_obj& employee, bool message = true);
  // Writes the employee back at its FPOS and releases the lock.
  [[nodiscard]] bool WriteChanged(const Type_Kmen_obj& employee, bool unlock = true);

  // ---- look-ups ------------------------------------------------------------------------
  [[nodiscard]] Type_Kmen_obj* RecordAt(int index, int index_list = -1);
  [[nodiscard]] Type_Kmen_obj* FindByPersonalNumber(std::int32_t number, int index_list = -1);
  [[nodiscard]] Type_Kmen_obj* FindByPersonalNumberInIndex(std::int32_t number, int index_list) {
    return FindByPersonalNumber(number, index_list);
  }
  [[nodiscard]] int IndexOfPersonalNumber(std::int32_t number, int index_list = -1);
  [[nodiscard]] Type_Kmen_obj* FindByIdWithPosition(std::int32_t id, int index_list, int& index);
  [[nodiscard]] Type_Kmen_obj* FindById(std::int32_t id, int index_list = -1);
  [[nodiscard]] int IndexOfId(std::int32_t id, int index_list = -1);
  // Personal numbers of the current employees whose "surname first-name" or
  // "first-name surname" starts with the text, joined by "*".
  [[nodiscard]] std::string PersonalNumbersByNamePrefix(std::string_view text, int index_list = -1);
  // The personal numbers an archive load has taken so far (null before
  // the first); a number met again is skipped.
  [[nodiscard]] const std::set<std::int32_t>* SeenPersonalNumbers() const { return seen_personal_numbers_.get(); }
  // The activity type of the social-security filings of a record: its item
  // 62m, or, where that is "-", the type derived from its activity and,
  // for a concurrent employment, from the main employment of this list
  // that its item "Y3g" names.
  [[nodiscard]] std::string ActivityTypeTextOf(records::Type_Data_obj& data);
  [[nodiscard]] std::int32_t MaxPersPosValue() const { return MaxPersPos; }
  void NextPersPos() { ++MaxPersPos; }

  // The wage of sort 28 (the averages unit installs its own).
  void SetProratedWageFunction(ProratedWageFunction f) { wage_ = std::move(f); }
  // The Czech collator of this list's sorts (the process's one).
  [[nodiscard]] const core::CzechCollator& Collator() const;

 private:
  [[nodiscard]] bool OpenStreamForLoad(int& first_record);
  [[nodiscard]] bool SkippedByStatus(const FieldBytes& raw) const;
  [[nodiscard]] bool PassesArchiveChecks(const FieldBytes& rec);
  void CloseAfterLoad();

  std::unique_ptr<TKmenStream> stream_;
  // The records a load reads: from the file's first record (0) to its end
  // (-1) unless a range load narrows them.
  std::int32_t range_first_ = 0;
  std::int32_t range_end_ = -1;
  // Set by LoadRecords (ascending, distinct): the only records read.
  const std::vector<std::int32_t>* wanted_ = nullptr;
  std::unique_ptr<std::set<std::int32_t>> seen_personal_numbers_;
  ProratedWageFunction wage_;
};

}  // namespace pel::master
