#pragma once
// The month's input per employee in MZ_MESP.DTA (label 'M' in a 29-byte
// header, then 1914-byte records parallel to the master file: 66 entries of
// 29 bytes in three groups of 22 - deviations, wage items, deductions), the
// check that it belongs to the master file, its label, the deviation kinds
// and the variable names of the wage list's hour and day items.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/dosmso.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kMonthlyEntryLength = 29;
inline constexpr std::int32_t kMonthlyHeaderLength = 29;
inline constexpr std::int32_t kMonthlyRecordLength = 1914;
inline constexpr int kMonthlyGroupEntries = 22;
inline constexpr std::size_t kDosMSORecordLength = dosmso::kSize;

using TMonthlyFileRecord = std::array<std::uint8_t, kMonthlyRecordLength>;
using TDosMSORecord = std::array<std::uint8_t, kDosMSORecordLength>;

// The file of a monthly-items type 1-6 in the period data folder.
[[nodiscard]] std::string MonthlyItemsFileName(int type);
[[nodiscard]] bool IsEmptyMonthlyItemEntry(std::span<const std::uint8_t> entry);
void ClearMonthlyItemEntry(std::span<std::uint8_t> entry);
// Used entries of the type's group (type 4: all groups); first_free is the
// first free position 1-22 of the group (23 when full) for types 1, 2, 3, 6.
[[nodiscard]] int CountMonthlyItemEntries(std::span<const std::uint8_t> record, int type, int& first_free);
void CompactMonthlyRecordForMemory(const TMonthlyFileRecord& file, TDosMSORecord& memory);
void CompactMonthlyRecordForFile(const TDosMSORecord& memory, TMonthlyFileRecord& file);
[[nodiscard]] bool CheckMonthlyItemsMatchMaster();
[[nodiscard]] bool RelabelMonthlyItemsFile(bool with_period);

class Type_DosMSO_obj : public records::Type_Data_obj {
 public:
  Type_DosMSO_obj() = default;
  explicit Type_DosMSO_obj(const TDosMSORecord& r) : record_(r) {}
  void SetRecord(const TDosMSORecord& r) { record_ = r; }
  void GetRecord(TDosMSORecord& r) const { r = record_; }
  [[nodiscard]] const TDosMSORecord& Record() const { return record_; }
  [[nodiscard]] std::int32_t RecordNumber() const;
  [[nodiscard]] std::span<std::uint8_t> Entry(int group, int position);  // group 1-3, position 1-22

 private:
  TDosMSORecord record_{};
};

enum class TMonthlyReadResult : std::uint8_t { Read = 0, ReadButLocked = 1, NotRead = 3 };

// Block n of a stream over MZ_MESP.DTA into its compact in-memory form (the
// record number stored after the slots); with lock it is read from the file
// and locked, and a block another user holds is read all the same after the
// message. Every stream of the employee blocks reads and writes through these.
[[nodiscard]] TMonthlyReadResult ReadMonthlyBlock(base::TExtFixedFileStream& stream, TDosMSORecord& out, std::int32_t n,
                                                  bool lock);
// The block written at its stored record number; an unlocking write of a
// block the stream has not locked is refused with the internal-error message.
[[nodiscard]] bool WriteMonthlyBlock(base::TExtFixedFileStream& stream, const TDosMSORecord& block, bool unlock);

class TDosMSOstream : public base::TExtFixedFileStream {
 public:
  // Read-write, shared, with the record locks of the lock file.
  explicit TDosMSOstream(const std::string& path);
  [[nodiscard]] std::string GetDisplayName() const override { return "Měsíční položky"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "měsíčních položek"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "měsíčním položkám"; }
  [[nodiscard]] TMonthlyReadResult ReadRecord(Type_DosMSO_obj& record, std::int32_t n, bool lock);
  // An unlocking write of a record this stream has not locked is refused
  // with the internal-error message: another user may hold it.
  [[nodiscard]] bool WriteRecord(const Type_DosMSO_obj& record, bool unlock);
};

class TExtObjectListDosMSO : public core::TExtObjectListStream {
 public:
  TExtObjectListDosMSO();
  ~TExtObjectListDosMSO() override;
  // Loaded (0) or a record not read (3 -> NotLoaded).
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] bool SaveAll() override;
  void CloseFile() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  [[nodiscard]] Type_DosMSO_obj* FindByRecordNumber(std::int32_t n) const;
  [[nodiscard]] TDosMSOstream* Stream() const { return stream_.get(); }

 private:
  std::unique_ptr<TDosMSOstream> stream_;
};

// ---- deviation kinds ---------------------------------------------------------------

// One entry of the table of deviation kinds that the payslip texts fill at
// start: the code at 0, the short name (ShortString[20]) at 18 and the long
// text (a counted text) at 72, 76 bytes; positions 1-74.
inline constexpr int kDeviationKinds = 74;
struct TDeviationKind {
  std::int16_t code = 0;
  std::string short_name;
  std::string text;
};
// The 74 kinds the program knows, in the order of the payslip texts: the
// whole-day kinds at positions 1-27 (codes below 1000), the hour kinds after.
[[nodiscard]] std::array<TDeviationKind, kDeviationKinds> BuiltInDeviationKinds();
// The built-in table, made once.
[[nodiscard]] const std::array<TDeviationKind, kDeviationKinds>& DeviationKindTable();

class Type_Odchylka_obj : public records::Type_Data_obj {
 public:
  Type_Odchylka_obj() = default;
  // The kind at position 1-74 of the table.
  [[nodiscard]] static std::unique_ptr<Type_Odchylka_obj> CreateForKind(int position);
  // OdKod, OdZkr, OdTxt, VOdK; true for every key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::int16_t GetCode() const { return code_; }
  [[nodiscard]] std::string GetAbbreviation();
  [[nodiscard]] bool IsDayKind() const { return code_ < 1000; }

 private:
  std::int16_t code_ = 0;
  std::uint8_t position_ = 0;
};

class TExtObjectListOdchylky : public core::TExtObjectList {
 public:
  TExtObjectListOdchylky();
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_Odchylka_obj* GetItem(int index, int index_list = -1);
  [[nodiscard]] Type_Odchylka_obj* FindByCode(std::int16_t code, int index_list = -1);
};

// ---- lookups -------------------------------------------------------------------------

[[nodiscard]] int HourItemIndex(std::string_view name);
[[nodiscard]] int CalendarDayItemIndex(std::string_view name);
[[nodiscard]] int WorkingDayItemIndex(std::string_view name);
// The hour deviations whose day the checks hold against the work schedule.
[[nodiscard]] bool IsDeviationScheduleChecked(int code, int second_value);

}  // namespace pel::payrolldata
