#pragma once
// The D records of the wage lists (MZ_MZLMP.DTA, label 'L', 20201-byte
// records, one per employee with twelve month blocks), their working form
// without the unread part B, the list of a file's D records, the wage-list
// entry through which the master record reads single values, and the checks
// and label renewal of the file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/mzlpol.h"
#include "records/layouts/mzlprac.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kWageListDRecordLength = static_cast<std::int32_t>(mzlmp::kSize);
inline constexpr std::size_t kNewMzlPolRecordLength = mzlprac::kSize;
inline constexpr std::size_t kWageListMonthBlock = mzlmes::kSize;

using TWageListDRecord = std::array<std::uint8_t, mzlmp::kSize>;
using TNewMzlPolRecord = std::array<std::uint8_t, mzlprac::kSize>;

// The fields of a wage-list record held as its bytes: a D record (mzlmp),
// its working form (mzlprac) or one month block (mzlmes, the bytes of
// field_bytes(mzlmp::MESIC, m)).
template <std::size_t N>
[[nodiscard]] platform::ConstByteView WageListFields(const std::array<std::uint8_t, N>& bytes) {
  return platform::ConstByteView(std::span<const std::uint8_t>(bytes));
}
template <std::size_t N>
[[nodiscard]] platform::ByteView WageListFields(std::array<std::uint8_t, N>& bytes) {
  return platform::ByteView(std::span<std::uint8_t>(bytes));
}
[[nodiscard]] inline platform::ConstByteView WageListFields(std::span<const std::uint8_t> bytes) {
  return platform::ConstByteView(bytes);
}
[[nodiscard]] inline platform::ByteView WageListFields(std::span<std::uint8_t> bytes) {
  return platform::ByteView(bytes);
}

// How many bytes from a record's start hold the employee's ID and the
// months up to `month` (1..12): what a read of those months needs of a
// record like `record`.
[[nodiscard]] inline std::int32_t WageListBytesThrough(const TWageListDRecord& record, int month) {
  const std::span<const std::uint8_t> block = WageListFields(record).field_bytes(mzlmp::MESIC, month);
  return static_cast<std::int32_t>(block.data() + block.size() - record.data());
}

// One value of a wage-list entry rescaled by its alias ("MzlPD.pd_DovolenaDny"
// tenths of a day, "h_" hundredths of an hour ...); text as the screens show
// it with a decimal point.
void RescaleByAlias(std::string_view alias, double stored, double& value, std::string& text);
// The same by item code and occurrence (5006, 5008, 5010); false when the
// pair keeps its stored value.
[[nodiscard]] bool RescaleByCode(int code, int occurrence, double stored, double& value, std::string& text);
// The text GetItem gives by code and occurrence (5006-5011) for the value
// ValueByCode gave: a reader that has the value already makes no second
// read of the entry for its text.
void TextOfValueByCode(int code, int occurrence, double value, std::string& text);
// The divisor of a code and occurrence pair; 0 when the pair is stored as is.
[[nodiscard]] int DivisorOfCode(int code, int occurrence);

// One entry as the master record keeps it per month: identifier, month,
// index within its group, group 1-5, and the value (group 4: two 16-bit
// values, part G first: the working-day item of table 5006 in the low half,
// the calendar-day item of table 5007 in the high half).
class Type_MzlPol_obj : public records::Type_Data_obj {
 public:
  using Buffer = platform::ByteRecord<mzlpol::kSize>;
  Type_MzlPol_obj() = default;
  explicit Type_MzlPol_obj(const Buffer& r) : record_(r) {}
  [[nodiscard]] std::uint8_t GetListKind() const { return record_.u8(mzlpol::CISLO); }
  [[nodiscard]] std::uint8_t GetEntryKind() const { return record_.u8(mzlpol::SKUPINA); }
  [[nodiscard]] std::int32_t StoredValue() const;
  void Set(std::int32_t employee, std::uint8_t month, std::uint8_t index, std::uint8_t group, std::int32_t value);
  // "Group.alias" keys of the hour and personal-data groups rescale the value.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // By the item tables 5006-5011 (the occurrence is the item number): the
  // value rescaled by code and occurrence; a key goes to GetItemByKey.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  // The value GetItem gives by item table and number, without its text.
  [[nodiscard]] double ValueByCode(int code, int occurrence) const;
  // A rescaled pair takes a number with a decimal point; another text shows
  // the internal-error message and stores nothing.
  // Tables 5006 and 5007 write only their own half (core::RangeError
  // beyond 16 bits).
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;
  // The half of a day entry that table 5006 (working days) or 5007
  // (calendar days) reads.
  [[nodiscard]] std::int16_t DayHalf(int code) const;
  [[nodiscard]] bool IsDayEntry() const;

 private:
  void PutStored(int code, std::int32_t value);
  Buffer record_{};
};

class Type_NewMzlPol_obj : public records::Type_Data_obj {
 public:
  Type_NewMzlPol_obj() = default;
  explicit Type_NewMzlPol_obj(const TNewMzlPolRecord& r) : record_(r) {}
  [[nodiscard]] std::int32_t GetEmployeeId() const;
  [[nodiscard]] std::int32_t GetRecordNumber() const;
  [[nodiscard]] const TNewMzlPolRecord& Record() const { return record_; }

 private:
  TNewMzlPolRecord record_{};
};

// A D record in the working form: parts A, C-G of each month, part B and
// the tail left out, the record number behind.
[[nodiscard]] TNewMzlPolRecord ConvertWageListDRecord(const TWageListDRecord& file, std::int32_t n);

class TMzlPolStream : public base::TExtFixedFileStream {
 public:
  TMzlPolStream(const std::string& path, const base::TOpenSpec& open);
  [[nodiscard]] static std::unique_ptr<TMzlPolStream> CreateForRead(const std::string& path, int mode);
  // Shared read of the file where it lies, record by record, without the
  // copy in memory the read above keeps (20 KB an employee): for a run
  // that reads a few employees' sheets at a time.
  [[nodiscard]] static std::unique_ptr<TMzlPolStream> CreateForReadInPlace(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TMzlPolStream> CreateForUpdate(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TMzlPolStream> CreateSharedReadWrite(const std::string& path);
  [[nodiscard]] int ReadRecord(TWageListDRecord& buffer, std::int32_t n);
  // The first `bytes` of record n alone (the rest of `buffer` left as it
  // was); 0 when read whole, as ReadRecord.
  [[nodiscard]] int ReadRecordHead(TWageListDRecord& buffer, std::int32_t n, std::int32_t bytes);
  [[nodiscard]] bool WriteRecord(const TWageListDRecord& buffer, std::int32_t n);
  [[nodiscard]] int ReadRecordConverted(Type_NewMzlPol_obj& out, std::int32_t n);
  bool WriteFileLabel(char kind_letter, bool release) override;
};

// The first bytes of some records of one wage-list file as a pass over the
// file read them, kept for a later read of the same records: a record's
// head through the months a run reads is some 5 KB, nearly all of it zero,
// and reading it from the file again costs the kernel's copy and its page
// look-ups once more. Only the 8-byte pieces that are not zero are kept, in
// runs (an employee's sheets keep some tens of bytes of each month); a
// record comes back as the file held it when it was kept. The store takes
// records up to a budget of bytes and passes over those beyond it, which
// are then read from the file as before.
class TKeptSheetHeads {
 public:
  explicit TKeptSheetHeads(std::size_t budget = kDefaultBudget) : budget_(budget) {}
  static constexpr std::size_t kDefaultBudget = std::size_t{8} << 20;

  // Nothing kept; the records kept from now on are of the file at `path`
  // as it lies now (none when empty).
  void Clear(std::string path = {});
  // The file the records are of (as its path is named).
  [[nodiscard]] const std::string& Path() const { return path_; }
  // Whether the file at the path is still the one the records were kept
  // of, unwritten since: the same file (not another put in its place), of
  // the same size and time of its last write. A read takes the kept
  // records only then, so that it finds what a read of the file would.
  [[nodiscard]] bool FileUnchanged() const;
  // Keeps the first bytes of record n (records in ascending order; one out
  // of order, or one the budget has no room for, is not kept). False when
  // it was not kept.
  bool Keep(std::int32_t n, std::span<const std::uint8_t> head);
  // The first head.size() bytes of record n as kept, into `head`; false
  // (head untouched) when the record is not kept or was kept shorter.
  [[nodiscard]] bool Fill(std::int32_t n, std::span<std::uint8_t> head) const;
  [[nodiscard]] std::size_t Records() const { return records_.size(); }
  [[nodiscard]] std::size_t Bytes() const { return bytes_.size() + records_.size() * sizeof(Record); }

 private:
  struct Record {
    std::int32_t n;
    std::uint32_t at;      // its runs' place in bytes_
    std::uint32_t length;  // the head's bytes
  };
  static constexpr std::size_t kPiece = 8;
  // A run: its first piece's number (of kPiece bytes), its pieces, then
  // their bytes.
  struct Run {
    std::uint16_t first;
    std::uint16_t pieces;
  };
  struct FileState {
    platform::FileIdentity identity;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    friend bool operator==(const FileState&, const FileState&) = default;
  };
  [[nodiscard]] static FileState StateOf(const std::string& path);
  std::size_t budget_;
  std::string path_;
  FileState state_;
  std::vector<Record> records_;
  std::vector<std::uint8_t> bytes_;
};

class TExtObjectListNewMzlPol : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListNewMzlPol(bool last_year);
  ~TExtObjectListNewMzlPol() override;
  void InitSortFunctions() override;
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_NewMzlPol_obj* FindByEmployeeId(std::int32_t id, int index_list = -1);
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void WriteNewFileHeader() override;
  void CloseFile() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }

 private:
  bool last_year_;
  std::unique_ptr<TMzlPolStream> stream_;
};

[[nodiscard]] bool CheckWageListFileSize();
[[nodiscard]] bool RelabelWageListFile(bool with_period);
// 0 read and consistent, 2 not read, 3 the identifiers differ, 99 nothing to read.
[[nodiscard]] int ReadWageListDRecord(TMzlPolStream& stream, TWageListDRecord& buffer, std::int32_t n,
                                      std::int32_t employee_id, bool last_year);
// As above from the file itself; 1 when it cannot be opened.
[[nodiscard]] int LoadWageListDRecord(TWageListDRecord& buffer, std::int32_t n, bool last_year,
                                      std::int32_t employee_id);

}  // namespace pel::payrolldata
