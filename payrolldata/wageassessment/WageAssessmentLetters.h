#pragma once
// Data of the wage assessment letters: per employee five texts and five
// option flags (MZ_EMZVYM.DTA as prepared, MZ_NMZVYM.DTA once edited, which
// is read whenever it exists) and the letter templates (MZ_MZVYMPAR.DTA),
// 509-byte records with a parameter record at position 0.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "master/kmen/kmen_fwd.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/mzvym.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kMzdVymFileRecordLength = 509;
inline constexpr std::size_t kMzdVymDataLength = 450;
static_assert(mzvym::kSize == kMzdVymDataLength, "a letter's data are their layout's length");

class Type_ParMzdVym_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kMzdVymFileRecordLength>;
  void GetRecord(Buffer& record) const { record = rec_; }
  void SetRecord(const Buffer& record) { rec_ = record; }

 private:
  Buffer rec_{};
};

class Type_MzdVym_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kMzdVymDataLength>;
  [[nodiscard]] Data& Record() { return data_.Bytes(); }
  [[nodiscard]] const Data& Record() const { return data_.Bytes(); }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }
  [[nodiscard]] master::Type_Kmen_obj* GetLinkedRecord() const { return master_; }
  void SetLinkedRecord(master::Type_Kmen_obj* master) { master_ = master; }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  // Texts 1 to 5 (at most 80 characters).
  [[nodiscard]] std::string Text(int n) const;
  void SetText(int n, const std::string& text);
  [[nodiscard]] bool Option(int n) const { return data_.u8(mzvym::VOLBA, n) == 1; }
  void SetOption(int n, bool on) { data_.set(mzvym::VOLBA, n, on ? 1 : 0); }
  // The number (1 to 5) of the n-th chosen option; 0 when fewer are chosen.
  [[nodiscard]] int NthSelectedOption(int n) const;

  // The letter's figures: the logo's place in the logo list, the base wage
  // and the amounts of text rows 1 to 5 (whole crowns), the letter's date
  // and the date it applies from, the pay day of the month, the position of
  // the amounts from the left edge (mm) and the power-of-attorney text at
  // the representative. A row's option is whether the row is used.
  [[nodiscard]] std::uint8_t Logo() const { return data_.u8(mzvym::LOGO); }
  void SetLogo(std::uint8_t logo) { data_.set(mzvym::LOGO, logo); }
  [[nodiscard]] std::int32_t BaseWage() const;
  void SetBaseWage(std::int32_t crowns);
  [[nodiscard]] std::int32_t Amount(int n) const;
  void SetAmount(int n, std::int32_t crowns);
  [[nodiscard]] core::TYPDATUM LetterDate() const { return data_.get(mzvym::DATDOPISU); }
  void SetLetterDate(core::TYPDATUM d) { data_.set(mzvym::DATDOPISU, d); }
  [[nodiscard]] core::TYPDATUM ValidFrom() const { return data_.get(mzvym::PLATIOD); }
  void SetValidFrom(core::TYPDATUM d) { data_.set(mzvym::PLATIOD, d); }
  [[nodiscard]] std::uint8_t PayDay() const { return data_.u8(mzvym::VYPLDEN); }
  void SetPayDay(std::uint8_t day) { data_.set(mzvym::VYPLDEN, day); }
  [[nodiscard]] std::uint8_t AmountPosition() const { return data_.u8(mzvym::POZICECASTEK); }
  void SetAmountPosition(std::uint8_t mm) { data_.set(mzvym::POZICECASTEK, mm); }
  [[nodiscard]] bool PowerOfAttorney() const { return data_.u8(mzvym::PLNAMOC) == 1; }
  void SetPowerOfAttorney(bool on) { data_.set(mzvym::PLNAMOC, on ? 1 : 0); }

 private:
  // Read and written through its layout (records/layouts/mzvym.h).
  platform::ByteRecord<kMzdVymDataLength> data_;
  std::int32_t position_ = -1;
  master::Type_Kmen_obj* master_ = nullptr;
};

class TExtObjectListMzdVym : public core::TExtObjectListStream {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListMzdVym(std::string folder = {});
  // Frees the parameter record and closes the file; when the list was read
  // from the prepared file and written since, that file becomes the edited
  // one.
  ~TExtObjectListMzdVym() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::LoadResult LoadTemplates();
  [[nodiscard]] core::LoadResult LoadForEmployees(master::TExtObjectListKmen& employees);

  [[nodiscard]] Type_MzdVym_obj* GetItem(int index) const;
  [[nodiscard]] Type_MzdVym_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_ParMzdVym_obj* Parameters() const { return parameters_.get(); }
  // Writes one record at its position (the file opened read-write).
  [[nodiscard]] bool WriteRecord(const Type_MzdVym_obj& record);

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void ReadFileHeader() override;
  void WriteFileHeader() override;

  [[nodiscard]] std::string Path(const char* name) const;

 private:
  // Reads the file's records into the list; `keep` decides, `fix` adjusts.
  core::LoadResult LoadFile(const std::string& path,
                            const std::function<bool(Type_MzdVym_obj&)>& keep);

  std::string folder_;
  std::unique_ptr<Type_ParMzdVym_obj> parameters_;
  std::unique_ptr<base::TExtFixedFileStream> stream_;
  bool loaded_prepared_ = false;
  bool written_ = false;
};

}  // namespace pel::payrolldata
