#pragma once
// The pension insurance record sheets (ELDP) of a period: LZ_ELDP.DTA as the
// computation writes it, LZ_ELDPA.DTA once a user has edited it (1000-byte
// records from the first byte on, no label). One file record holds one sheet
// with six period lines; in memory it is two half sheets of three lines,
// kept next to each other in the list, first half first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kEvListFileRecordLength = 1000;
inline constexpr std::size_t kEvListRecordLength = 456;
inline constexpr int kEvListDfdFile = 29;

using TEvListRecord = std::array<std::uint8_t, kEvListRecordLength>;
using TEvListFileRecord = std::array<std::uint8_t, kEvListFileRecordLength>;

class Type_EvList_obj : public TFixedStdRec_obj<kEvListRecordLength> {
 public:
  Type_EvList_obj() : TFixedStdRec_obj<kEvListRecordLength>(kEvListDfdFile) {}
  explicit Type_EvList_obj(const TEvListRecord& record) : Type_EvList_obj() { SetRecord(record); }

  void CopyFromRecord(const TEvListRecord& record) { SetRecord(record); }
  void CopyToRecord(TEvListRecord& record) const { GetRecord(record); }

  // "vELPJ": surname and first name; "ELzru": "ZRUŠ" for a cancelled half;
  // the "A" names of the line fields answer as their "B" names.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  // Mode 2 toggles the cancellation mark; any other mode is stored as it.
  void SetCancelled(int mode);
  [[nodiscard]] std::int32_t OwnerNumber() const;
  [[nodiscard]] std::uint8_t OrderNumber() const;
  // The file record (0-based) the half was read from.
  [[nodiscard]] std::int32_t FilePosition() const;
};

// The personal data of one half sheet copied into another (lines, totals,
// numbers and position stay).
void CopyPersonalData(const Type_EvList_obj& source, Type_EvList_obj& target);

[[nodiscard]] std::int32_t SheetKey(std::int32_t owner, int order);
// The key of the other half of the same file record; core::RangeError for a
// key ending in 0.
[[nodiscard]] std::int32_t CompanionSheetKey(std::int32_t key);
[[nodiscard]] int CompareSheetKeys(core::TObject* a, core::TObject* b);

// Overwrites the personal texts of a file record (those not blank) with the
// placeholders of the employee's person, and the address with a fixed one,
// for the anonymised copy of the data.
void AnonymizeSheet(TEvListFileRecord& file);

// Filters: a line code in one of the three lines (and not cancelled).
[[nodiscard]] bool HasLinesNotCancelled(core::TObject* record, int index);
[[nodiscard]] bool HasLines(core::TObject* record, int index);

// The item names of the three lines of a half sheet, by which the screens
// and outputs address the line fields.
struct TEvListLineNames {
  // A19_, B19_, A20_, B20_, A21_, B21_, A22_, B22_ for lines 1-3.
  std::array<std::array<std::string, 3>, 8> first;
  // A30_, B30_, A24_, B24_, A25_, B25_, A26_, B26_.
  std::array<std::array<std::string, 3>, 8> second;
  // Marks m = 1-13: A3 n mm and B3 n (m + 20).
  std::array<std::array<std::string, 13>, 3> marks_a;
  std::array<std::array<std::string, 13>, 3> marks_b;
};

class TEvListStream : public TLabelledEntryStream<TEvListStream, kEvListFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;

  // The sheet at the position (0-based) as its two halves: 0, or 3 when the
  // file layer could not read it. core::RangeError for a pair number 0 or
  // above 128.
  [[nodiscard]] int ReadSheet(TEvListRecord& first, TEvListRecord& second, std::int32_t position);
  // The two halves as one file record at the first half's position; false
  // when the file layer could not write it. core::RangeError for a day count
  // that the file cannot hold.
  [[nodiscard]] bool WriteSheet(const TEvListRecord& first, const TEvListRecord& second);
  [[nodiscard]] std::int32_t SheetCount() { return EntryCount(); }
};

// The conversions between a file record and its two halves.
void SheetFromFileRecord(const TEvListFileRecord& file, std::int32_t position, TEvListRecord& first,
                         TEvListRecord& second);
void SheetToFileRecord(const TEvListRecord& first, const TEvListRecord& second, TEvListFileRecord& file);

class TExtObjectListEvList : public core::TExtObjectListStream {
 public:
  TExtObjectListEvList();
  // Closes the file; a list that saved the computation's file makes it the
  // edited one (LZ_ELDP.DTA moves to LZ_ELDPA.DTA).
  ~TExtObjectListEvList() override;

  // Both halves of every sheet that the filter accepts, from the edited
  // file when there is one. NotLoaded (after the message, the list empty)
  // when a sheet cannot be read: a gap loaded as empty halves would be
  // saved over the sheet.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] TEvListStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Writes the halves two by two as file records and cuts the file after
  // them. False (after a message) when a sheet cannot be written; refused
  // (the file untouched) for an odd number of halves and for a list loaded
  // through a filter that left halves out.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_EvList_obj* RecordAt(int index, int number = -1);
  [[nodiscard]] Type_EvList_obj* FindByKey(std::int32_t key, int number = -1);

 private:
  std::unique_ptr<TEvListStream> stream_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
