#pragma once
// Certificates of income taxed by withholding: MZ_NPZPS.DTA as generated,
// MZ_EPZPS.DTA once edited (read whenever it exists). 489-byte records
// without label or header, every record a certificate.
//
// Item places are ours (no definition file fixes them); the layout
// `potzdps` gives them. The creation fills at most 90 characters of the
// address. An older months text too short for a year of single months is
// read when the months text 8020 is empty and cleared whenever 8020 is
// set. The working value is never stored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/certificates/certificate_list.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPotZdPsFileRecordLength = 489;
inline constexpr std::size_t kPotZdPsStoredLength = 256;

inline constexpr int kPzpsEmployeeId = 8001;
inline constexpr int kPzpsIncome = 8004;
inline constexpr int kPzpsIncomeBy31January = 8005;
inline constexpr int kPzpsTaxWithheld = 8006;
inline constexpr int kPzpsReplacesDate = 8007;
inline constexpr int kPzpsIssueDate = 8008;
inline constexpr int kPzpsFirstName = 8009;
inline constexpr int kPzpsSurname = 8010;
inline constexpr int kPzpsBirthOrDate = 8012;
inline constexpr int kPzpsAddress = 8013;
inline constexpr int kPzpsPostcode = 8014;
inline constexpr int kPzpsPersonalNumber = 8015;
inline constexpr int kPzpsDepartment = 8016;
inline constexpr int kPzpsEndOfEmployment = 8017;
inline constexpr int kPzpsResidence = 8018;
inline constexpr int kPzpsMonths = 8020;
inline constexpr int kPzpsFirstNameFirst = 8098;
inline constexpr int kPzpsSurnameFirst = 8099;

class Type_PotZdPs_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kPotZdPsStoredLength>;
  [[nodiscard]] Data& Record() { return data_.Bytes(); }
  [[nodiscard]] const Data& Record() const { return data_.Bytes(); }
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
  // Amounts 8004, 8005, 8006, department 8016 (others: core::RangeError).
  [[nodiscard]] std::int32_t Amount(int code) const;
  void SetAmount(int code, std::int32_t value);
  // Dates 8007, 8008, 8017.
  [[nodiscard]] core::TYPDATUM Date(int code) const;
  void SetDate(int code, core::TYPDATUM date);
  // Texts 8012, 8013, 8014, 8020 (and the names 8009, 8010).
  [[nodiscard]] std::string Text(int code) const;
  void SetText(int code, const std::string& text);
  // 0 resident of the Czech Republic, 1 of the EU, the EEA or a treaty
  // state, 2 of another state.
  [[nodiscard]] std::uint8_t Residence() const;
  void SetResidence(std::uint8_t code);
  void SetMonthRange(std::uint8_t first, std::uint8_t last);
  // The working value at 210-213: zero after reading, never stored.
  void SetWorkValue(std::int32_t value);

  // Every item above by code (dates as "DD.MM.RRRR", the empty date as an
  // empty text) and the composed 8098 and 8099.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  // Read and written through its layout (records/layouts/potzdps.h).
  platform::ByteRecord<kPotZdPsStoredLength> data_;
  std::int32_t position_ = 0;
};

class TPotZdPsStream : public base::TExtFixedFileStream {
 public:
  TPotZdPsStream(const std::string& path, const base::TOpenSpec& spec)
      : base::TExtFixedFileStream(path, spec, kPotZdPsFileRecordLength) {}
  // 0 read, 3 not read (the record zeroed).
  [[nodiscard]] int ReadCertificate(Type_PotZdPs_obj& record, std::int32_t n);
  [[nodiscard]] bool WriteCertificate(const Type_PotZdPs_obj& record);
};

class TExtObjectListPotZdPs : public TCertificateList<TPotZdPsStream, Type_PotZdPs_obj> {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListPotZdPs(std::string folder = {});
  // Closes the file; a list read from the generated file and written since
  // makes that file the edited one.
  ~TExtObjectListPotZdPs() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] Type_PotZdPs_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_PotZdPs_obj* FindByPersonalNumber(std::int32_t number) const;
  [[nodiscard]] bool WriteCertificate(const Type_PotZdPs_obj& record);


 private:
};

}  // namespace pel::payrolldata
