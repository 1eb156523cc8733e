#pragma once
// The insured-person list of a processed year for the health insurers
// (MZ_SEZP.DTA: 52-byte records from the first byte on, no label): per
// employee and insurer the period of the year insured with it. The year is
// not stored; it is the year given to the list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSeznamPojRecordLength = 52;

struct TWVetaSeznamPoj {
  core::TYPDATUM DatOd{};
  core::TYPDATUM DatDo{};
  std::uint16_t Poj = 0;
  std::int32_t OsCis = 0;
};

class Type_SeznamPoj_obj : public records::Type_Data_obj {
 public:
  Type_SeznamPoj_obj() = default;
  explicit Type_SeznamPoj_obj(const TWVetaSeznamPoj& record) : record_(record) {}
  void SetRecord(const TWVetaSeznamPoj& record) { record_ = record; }
  void CopyRecordTo(TWVetaSeznamPoj& record) const { record = record_; }
  [[nodiscard]] const TWVetaSeznamPoj& Record() const { return record_; }
  // The employee's master record, which answers every other key.
  void SetMasterRecord(records::Type_Data_obj* master) { master_ = master; }
  [[nodiscard]] std::int32_t PersonalNumber() const { return record_.OsCis; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TWVetaSeznamPoj record_;
  records::Type_Data_obj* master_ = nullptr;
};

[[nodiscard]] int CompareByInsurerAndNumber(core::TObject* a, core::TObject* b);
// By insurer, then the attached master records' surname and first name.
[[nodiscard]] int CompareByInsurerAndName(core::TObject* a, core::TObject* b);

class TSeznamPojStream : public base::TExtFixedFileStream {
 public:
  TSeznamPojStream(const std::string& path, const base::TOpenSpec& open, std::uint16_t year);
  ~TSeznamPojStream() override;
  [[nodiscard]] static std::unique_ptr<TSeznamPojStream> CreateForRead(const std::string& path, std::uint16_t year);

  // Record n (0-based); false (after the message naming the date) for a
  // record that cannot be read or whose dates are no dates of the year.
  [[nodiscard]] bool ReadRecord(std::int32_t n, TWVetaSeznamPoj& record);
  [[nodiscard]] std::int32_t InsuredCount();

 private:
  std::uint16_t year_;
};

// The 52 bytes of a record.
void InsuredToFileRecord(const TWVetaSeznamPoj& record, std::uint8_t* file);

class TExtObjectListSeznamPoj : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListSeznamPoj(std::uint16_t year);
  ~TExtObjectListSeznamPoj() override;

  void InitSortFunctions() override;
  // The records the filter accepts, in file order. A missing file raises. A
  // record that cannot be read ends the load after the two messages
  // (NotLoaded); the records before it stay, and the list will not save.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TSeznamPojStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CloseFile() override;
  // Rewrites the file with the list through a temporary file renamed over
  // it: a failed write keeps the old file (false after the message).
  // Refused for a list that does not hold the whole file.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_SeznamPoj_obj* RecordAt(int index) const {
    return static_cast<Type_SeznamPoj_obj*>(core::TExtObjectList::RecordAt(index));
  }

 private:
  std::unique_ptr<TSeznamPojStream> stream_;
  std::uint16_t year_;
  bool partial_ = false;
};

}  // namespace pel::payrolldata
