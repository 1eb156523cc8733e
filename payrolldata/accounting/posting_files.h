#pragma once
// The posting files of a processed month (MZ_UCETH/M/S.DTA, MZ_UCEMK.DTA: one
// file per kind of posting, no label) read into posting records with one set
// of items whatever the record format and accounting output of the company,
// and the recapitulation per account that the accounting reports build.
//
// Two record formats: a negative 32-bit number in the file's first four bytes
// marks the newer 137-byte records, anything else (an empty file too) the
// older 91-byte ones, which are moved into the newer layout when read.

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectList.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kUcSesNewRecordLength = 137;
inline constexpr std::int32_t kUcSesOldRecordLength = 91;

// One posting in memory.
struct TWVetaUcSes {
  std::int32_t MDuc = 0;   // debit account
  std::int32_t Ducet = 0;  // credit account
  std::int32_t Druh = 0;   // kind of posting (also "ZucSk")
  std::int32_t Vykon = 0;
  std::int32_t NaklS = 0;
  std::int32_t OsUc = 0;
  std::int32_t FaktH = 0;
  std::int32_t KcMD = 0;
  std::int32_t KcD = 0;
  std::string KJ{};
  std::string Akce{};
  std::int32_t KmenS = 0;
  std::string Doklad{};
  std::string Nazev{};
  std::int32_t PUcet = 0;
  std::string PKj{};
  std::int32_t PKcMd = 0;
  std::int32_t PKcD = 0;
};

// The bytes of a posting in the newer 137-byte layout (its fields are the
// layout `ucses`) and in the older 91-byte one (`ucsesold`).
using TUcSesRawRecord = platform::ByteRecord<kUcSesNewRecordLength>;
using TUcSesOldRecord = platform::ByteRecord<kUcSesOldRecordLength>;

// The amounts and the accounts they go to: what the recapitulation and the
// sorts need of a posting, without its texts.
struct TUcSesSides {
  std::int32_t MDuc = 0;
  std::int32_t Ducet = 0;
  std::int32_t KcMD = 0;
  std::int32_t KcD = 0;
};

// A posting of a list. It keeps its stored bytes and decodes an item when
// it is asked for, so a month's list costs little more than its file.
class Type_UcSes_obj : public records::Type_Data_obj {
 public:
  Type_UcSes_obj(const Type_UcSes_obj& other);
  Type_UcSes_obj& operator=(const Type_UcSes_obj& other);
  ~Type_UcSes_obj() override;

  void CopyRecordTo(TWVetaUcSes& record) const { record = Record(); }
  // The posting with every item.
  [[nodiscard]] TWVetaUcSes Record() const;
  [[nodiscard]] TUcSesSides Sides() const;

  // Numbers as value and decimal text, texts with value 0; any other key
  // gives an empty text, 0 and true.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // A posting made with new lives on the heap; one a list reads from a file
  // lives in the list's block of postings, which outlives the list while
  // any posting handed out of it lives. Either kind is freed with delete.
  static void* operator new(std::size_t size);
  static void operator delete(void* posting) noexcept;

 private:
  friend class TExtObjectListUcSes;
  friend class UcSesBlockFiller;
  // A posting whose bytes the list's read fills before it is handed out.
  Type_UcSes_obj(platform::ForOverwrite, int accounting_output, int kind);
  [[nodiscard]] TUcSesRawRecord& StoredBytes() { return stored_; }

  TUcSesRawRecord stored_{platform::ForOverwrite{}};
  bool double_entry_ = false;
  bool unit_is_action_ = false;
};

// The accounting outputs whose postings carry both sides in one record.
[[nodiscard]] bool IsDoubleEntryPosting(int accounting_output, int kind);

// Reads a posting file shared with everybody.
class TUcSesStream : public base::TExtFixedFileStream {
 public:
  // Opens the file and tells the format from its first four bytes.
  explicit TUcSesStream(const std::string& path);
  ~TUcSesStream() override;

  void SetKind(int kind) { kind_ = kind; }
  // The company's accounting output code (parameter "P125").
  void SetAccountingOutput(int code) { output_ = code; }
  [[nodiscard]] bool IsNewerFormat() const { return newer_; }
  // Records of the file, 0-based.
  [[nodiscard]] std::int32_t PostingCount();

  // Posting n (0-based) into the record; false when it cannot be read.
  bool ReadPosting(TWVetaUcSes& record, std::int32_t n);
  // The postings first .. first + count - 1 in one read; each converted one is
  // handed to `take`. The number read whole.
  std::int32_t ReadPostings(std::int32_t first, std::int32_t count,
                            const std::function<void(TWVetaUcSes&&)>& take);
  // The records first .. first + count - 1 in the newer layout (older ones
  // moved into it) into `into`, which holds count records; the number read
  // whole.
  std::int32_t ReadStoredPostings(std::int32_t first, std::span<TUcSesRawRecord* const> into);

  // A 137-byte record (newer layout) as a posting of this stream's kind and
  // accounting output.
  void ConvertPosting(const TUcSesRawRecord& newer_record, TWVetaUcSes& record) const;
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] int AccountingOutput() const { return output_; }

 private:
  bool newer_ = false;
  int kind_ = 0;
  int output_ = 0;
};

// Moves an older 91-byte record into the newer 137-byte layout.
void UpgradeOldPosting(const TUcSesOldRecord& old_record, TUcSesRawRecord& newer_record);

[[nodiscard]] int CompareUcSesByDebitAccount(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareUcSesByCreditAccount(core::TObject* a, core::TObject* b);

// The postings of one kind; keeps no file open.
class TExtObjectListUcSes : public core::TExtObjectList {
 public:
  explicit TExtObjectListUcSes(int kind);
  ~TExtObjectListUcSes() override;

  void InitSortFunctions() override;
  // Every posting of the file of the list's kind (the period data folder,
  // unless a file name was set) that the filter accepts. Throws the file
  // layer's exception for a missing file.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_UcSes_obj* RecordAt(int index) const {
    return static_cast<Type_UcSes_obj*>(core::TExtObjectList::RecordAt(index));
  }

  [[nodiscard]] int Kind() const { return kind_; }
  void SetFileName(const std::string& path) { file_name_ = path; }
  [[nodiscard]] const std::string& GetFileName() const { return file_name_; }
  // The accounting output to read with; without one the company parameter "P125".
  void SetAccountingOutput(int code) { output_ = code; }

 private:
  int kind_;
  std::optional<int> output_;
  std::string file_name_;
};

// One row of the recapitulation: an account and its two totals.
struct TWVetaRekapUcSes {
  std::string Ucet{};
  std::int32_t MaDatiKc = 0;
  std::int32_t DalKc = 0;
};

}  // namespace pel::payrolldata
