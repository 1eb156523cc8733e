#pragma once
// The accounting groups (MZ_UCET2.TAB of the period's table folder: 109-byte
// records from the first byte on, no label, texts in Kamenický). Groups 1-99
// are the users'; group 101, the statutory employer liability insurance, is
// built in: always in the loaded list, stored as "A1" and written last.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "records/layouts/zuctsk.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

class Type_NazUt_obj;
class TExtObjectListNazUt;

inline constexpr std::int32_t kZuctSkFileRecordLength = 109;
inline constexpr std::size_t kZuctSkRecordLength = 70;
inline constexpr int kZuctSkDfdFile = 6;
inline constexpr std::uint8_t kLiabilityGroup = 101;
inline constexpr std::string_view kLiabilityGroupName = "Zák. pojištění odpovědnosti";

using TZuctSkRecord = std::array<std::uint8_t, kZuctSkRecordLength>;

class Type_ZuctSk_obj : public TFixedStdRec_obj<kZuctSkRecordLength> {
 public:
  Type_ZuctSk_obj(TExtObjectListNazUt* centres, std::uint8_t byte);
  // Copies the record in and links the cost centre its number names.
  Type_ZuctSk_obj(TExtObjectListNazUt* centres, const TZuctSkRecord& record, std::uint8_t byte);

  void CopyFromRecord(const TZuctSkRecord& record) { SetRecord(record); }
  void CopyToRecord(TZuctSkRecord& record) const { GetRecord(record); }

  // "NUT01"/"NUT02" come from the linked cost centre ("--" and 0 without one).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // "NUT01" links the cost centre of that number ("--" unlinks); "NUT02" is ignored.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::string CentreName();
  [[nodiscard]] int CompareByNumber(const Type_ZuctSk_obj& other) const;

  [[nodiscard]] std::uint8_t GroupNumber() const { return Fields().u8(zuctsk::ZUCTS); }
  [[nodiscard]] Type_NazUt_obj* LinkedCentre() const { return centre_; }
  void LinkCentre(std::int32_t number);

 private:
  TExtObjectListNazUt* centres_;
  std::uint8_t byte_;
  Type_NazUt_obj* centre_ = nullptr;
};

// A group number that does not fit the file's two characters.
[[nodiscard]] bool GroupNumberFitsFile(int number);

class TZuctSkStream : public TLabelledEntryStream<TZuctSkStream, kZuctSkFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;

  // The group at the position (0-based) converted into the record; false
  // (and a zeroed record) when the raw read fails. core::RangeError for a
  // stored number above 255.
  bool ReadGroup(TExtObjectListNazUt* centres, std::int32_t position, TZuctSkRecord& record);
  // Groups in the file.
  [[nodiscard]] std::int32_t GroupCount() { return EntryCount(); }
};

// The two conversions between the stored and the in-memory record.
void GroupFromFileRecord(const std::uint8_t* file_record, TZuctSkRecord& record);
void GroupToFileRecord(const TZuctSkRecord& record, const Type_NazUt_obj* centre,
                       std::uint8_t* file_record);

class TExtObjectListZuctSk : public core::TExtObjectListStream {
 public:
  TExtObjectListZuctSk(TExtObjectListNazUt* centres, std::uint8_t byte);
  ~TExtObjectListZuctSk() override;

  void InitSortFunctions() override;
  // Every group of the file (created empty when missing) that the filter
  // accepts, in file order, and group 101 when the file has none; a file
  // cut short or unreadable is not loaded, after a message.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] TZuctSkStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  // Writes the groups in list order, group 101 last, and cuts the file
  // after them. Refused (false, after a message, the file untouched) for a
  // group number the file cannot hold, for a list loaded through a filter
  // and after a load that met a file cut short or unreadable.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_ZuctSk_obj* RecordAt(int index) const;
  [[nodiscard]] Type_ZuctSk_obj* FindByNumber(std::uint8_t number) const;
  // "number [name]" of each group once, then "--" and "0".
  [[nodiscard]] std::vector<std::string> GroupTextList() const;
  [[nodiscard]] bool HasLiabilityGroup() const { return has_liability_; }

 private:
  // Tells that the file is damaged, empties the list and refuses its saves.
  core::LoadResult RefuseDamagedFile();

  std::unique_ptr<TZuctSkStream> stream_;
  TExtObjectListNazUt* centres_;
  std::uint8_t byte_;
  bool has_liability_ = false;
  bool filtered_ = false;
  bool load_refused_ = false;  // the last load met a damaged file
};

}  // namespace pel::payrolldata
