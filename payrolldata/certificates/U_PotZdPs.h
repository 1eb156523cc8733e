#pragma once
// Certificates of income taxed by withholding: MZ_NPZPS.DTA as generated,
// MZ_EPZPS.DTA once edited (read whenever it exists). 489-byte records
// without label or header, every record a certificate.
//
// Item places are ours (no definition file fixes them): employee ID i32 at
// 0, amounts 8004, 8005, 8006 i32 at 4, 8, 12, dates 8007, 8008 at 16, 20,
// first name text[20] at 24, surname text[28] at 45, birth number text[11]
// at 74, address text[100] at 86, postcode text[6] at 187, personal number
// i32 at 194, resident u8 at 198, months text[10] at 199. Bytes 210-213 are
// a working value that is never stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "params/files/TFixedFileStream.h"
#include "payrolldata/certificates/certificate_list.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPotZdPsFileRecordLength = 489;
inline constexpr std::size_t kPotZdPsStoredLength = 242;

inline constexpr int kPzpsEmployeeId = 8001;
inline constexpr int kPzpsFirstName = 8009;
inline constexpr int kPzpsSurname = 8010;
inline constexpr int kPzpsPersonalNumber = 8015;
inline constexpr int kPzpsFirstNameFirst = 8098;
inline constexpr int kPzpsSurnameFirst = 8099;

class Type_PotZdPs_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kPotZdPsStoredLength>;
  [[nodiscard]] Data& Record() { return data_; }
  [[nodiscard]] const Data& Record() const { return data_; }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] std::int32_t PersonalNumber() const;
  void SetPersonalNumber(std::int32_t number);
  [[nodiscard]] std::string FirstName() const;
  void SetFirstName(const std::string& text);
  [[nodiscard]] std::string Surname() const;
  void SetSurname(const std::string& text);
  // The working value at 210-213: zero after reading, never stored.
  [[nodiscard]] std::int32_t WorkValue() const;
  void SetWorkValue(std::int32_t value);

  // Items 8001, 8009, 8010, 8015 and the composed 8098 and 8099 by code.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  Data data_{};
  std::int32_t position_ = 0;
};

class TPotZdPsStream : public params::TExtFixedFileStream {
 public:
  TPotZdPsStream(const std::string& path, const params::TOpenSpec& spec)
      : params::TExtFixedFileStream(path, spec, kPotZdPsFileRecordLength) {}
  // 0 read, 3 not read (the record zeroed).
  [[nodiscard]] int ReadCertificate(Type_PotZdPs_obj& record, std::int32_t n);
  [[nodiscard]] bool WriteCertificate(const Type_PotZdPs_obj& record);
};

class TExtObjectListPotZdPs : public TCertificateList<TPotZdPsStream, Type_PotZdPs_obj> {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListPotZdPs(std::string folder = {});
  // Closes the file; a list read from the generated file (not by
  // LoadCurrent) and written since makes that file the edited one.
  ~TExtObjectListPotZdPs() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // The file of month 12 of the year.
  [[nodiscard]] core::LoadResult LoadCurrent(core::TItemFilter filter);

  [[nodiscard]] Type_PotZdPs_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_PotZdPs_obj* FindByPersonalNumber(std::int32_t number) const;
  [[nodiscard]] bool WriteCertificate(const Type_PotZdPs_obj& record);


 private:
  bool loaded_current_ = false;
};

}  // namespace pel::payrolldata
