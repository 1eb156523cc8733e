#pragma once
// Shift definitions (TSmenyZam.TAB in the program year's GLOBAL/TAB folder,
// shared by every company; 370-byte records without label): identifier,
// start and end, two breaks, lengths, day/night indicator, abbreviation and
// information. Times are held as hours.minutes (6:30 as 6.30) in hundredths
// in 32-bit fields; 99 marks a time that is not set.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/smenyzam.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSmenyZamFileRecordLength = 370;
inline constexpr std::size_t kSmenyZamRecordLength = smenyzam::kSize;
// The bytes of the file's record the definition keeps: those before its
// place in the table.
inline constexpr std::size_t kSmenyZamStoredLength = smenyzam::FPOS.kOffset;

class Type_SmenyZam_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kSmenyZamRecordLength>;
  Type_SmenyZam_obj() = default;
  explicit Type_SmenyZam_obj(const Buffer& r) : record_(r) {}

  // SzISm, SzSOd, SzSDo, SzP1O, SzP1D, SzP2O, SzP2D, SzDSm, SzDSC, SzSND,
  // SzSIn, SzSZ and PkFpo (the position).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // Times outside 0-24 (and empty ones) are stored as 99, lengths outside
  // 0-24 as 0.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::string IdentifierText() const;
  [[nodiscard]] static int CompareByIdentifier(const Type_SmenyZam_obj& a, const Type_SmenyZam_obj& b);
  void SetPosition(std::int32_t p);
  void GetRecord(Buffer& r) const { r = record_; }
  void SetRecord(const Buffer& r) { record_ = r; }

 private:
  Buffer record_{};
};

class TExtObjectListSmenyZam : public TPayrollRecordList<Type_SmenyZam_obj> {
 public:
  TExtObjectListSmenyZam();
  ~TExtObjectListSmenyZam() override;
  void InitSortFunctions() override;
  // Every definition with an identifier (or that the filter accepts),
  // sorted by identifier.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // The definitions with an identifier at positions 0, 1, ...; the table
  // cut after them. False after the message when one cannot be written.
  [[nodiscard]] bool SaveAll() override;
  void FillCodeList() override;
  [[nodiscard]] Type_SmenyZam_obj* GetItem(int index) const;

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
};

}  // namespace pel::payrolldata
