#pragma once
// Certificates of taxable income from dependent activity with the children
// of the child rebate: MZ_NPZP.DTA as generated, MZ_EPZP.DTA once edited
// (read whenever it exists). 2503-byte records: the 203-byte parameter
// record at position 0, one certificate at each later position.
//
// The places of the items are ours (no definition file fixes them): the
// kind potzdp (records/definitions/layouts/potzdp.txt) gives them all.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/certificates/certificate_list.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/potzdp.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPotZdPFileRecordLength = 2503;
inline constexpr std::size_t kPotZdPStoredLength = potzdp::kSize;
inline constexpr std::size_t kCertificateParamLength = 203;
inline constexpr std::size_t kChildRebateLength = potzdp_child::kSize;

// Item codes the certificate answers.
inline constexpr int kPzpEmployeeId = 5501;
inline constexpr int kPzpFirstMonth = 5502;
inline constexpr int kPzpLastMonth = 5503;
inline constexpr int kPzpDeclared = 5504;
inline constexpr int kPzpWholePeriod = 5505;
inline constexpr int kPzpTaxPeriod = 5506;
inline constexpr int kPzpDeclarationMonths = 5507;
inline constexpr int kPzpIncome = 5508;
inline constexpr int kPzpIncomeMonths = 5510;
inline constexpr int kPzpBonusPaid = 5575;
inline constexpr int kPzpSettled = 5549;
inline constexpr int kPzpOverpaidBySettlement = 5550;
inline constexpr int kPzpOverpaidReturnedOn = 5551;
inline constexpr int kPzpUnderpaidBySettlement = 5552;
inline constexpr int kPzpUnderpaidReturnedOn = 5553;
inline constexpr int kPzpOverpaidTax = 5554;
inline constexpr int kPzpBonusTopUp = 5555;
inline constexpr int kPzpBonusDifference = 5556;
inline constexpr int kPzpInsuranceRow14 = 5557;
inline constexpr int kPzpReplacesOn = 5558;
inline constexpr int kPzpIssuedOn = 5559;
inline constexpr int kPzpLifeInsurance = 5565;
inline constexpr int kPzpAddress = 5567;
inline constexpr int kPzpPostalCode = 5568;
inline constexpr int kPzpBirthOrDate = 5647;
inline constexpr int kPzpPensionInsuranceSupplement = 5648;
inline constexpr int kPzpPensionSavings = 5649;
inline constexpr int kPzpPensionInsurance = 5650;
inline constexpr int kPzpInvestmentProduct = 5651;
// Letters a to e of the settlement section: 5652 ... 5656.
inline constexpr int kPzpSettlementLetterA = 5652;
inline constexpr int kPzpIncomeTo31 = 5509;
inline constexpr int kPzpAdditionalIncome = 5511;
inline constexpr int kPzpAdvancesRow2 = 5515;
inline constexpr int kPzpAdvancesRow4 = 5516;
inline constexpr int kPzpEmployeeDate = 5569;
inline constexpr int kPzpPersonalNumber = 5574;
inline constexpr int kPzpFirstName = 5577;
inline constexpr int kPzpSurname = 5578;
inline constexpr int kPzpTitle = 5579;
inline constexpr int kPzpSurnameFirst = 5696;
inline constexpr int kPzpFirstNameFirst = 5697;
inline constexpr int kPzpTotalAdvances = 5698;
inline constexpr int kPzpTaxBase = 5699;

// The parameter record of a certificate file, kept whole and never read.
class Type_ParPotZdP_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kCertificateParamLength>;
  void GetRecord(Buffer& record) const { record = rec_; }
  void SetRecord(const Buffer& record) { rec_ = record; }

 private:
  Buffer rec_{};
};

// One child of the child rebate (the same 130 bytes inside a certificate).
class Type_PotZdpSlevaDeti_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kChildRebateLength>;
  Type_PotZdpSlevaDeti_obj() = default;
  explicit Type_PotZdpSlevaDeti_obj(const Buffer& record) : rec_(record) {}
  void GetRecord(Buffer& record) const { record = rec_; }
  void SetRecord(const Buffer& record) { rec_ = record; }
  [[nodiscard]] const Buffer& Record() const { return rec_; }

  [[nodiscard]] std::string FirstName() const;
  [[nodiscard]] std::string Surname() const;
  [[nodiscard]] std::string BirthNumber() const;
  // The months of the rebate of a first (1), second (2) or third and
  // further child (3).
  [[nodiscard]] std::string RebateMonths(int order) const;
  [[nodiscard]] std::string ZtpMonths() const;
  // Each text cut to its field (20, 28, 11, 13 and 8 characters).
  void SetFirstName(const std::string& text);
  void SetSurname(const std::string& text);
  void SetBirthNumber(const std::string& text);
  void SetRebateMonths(int order, const std::string& text);
  void SetZtpMonths(const std::string& text);

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(rec_));
  }
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(rec_)); }
  Buffer rec_{};
};

// First name, surname or birth number not empty.
[[nodiscard]] bool IsChildRebateEntryFilled(const Type_PotZdpSlevaDeti_obj& entry);

class Type_PotZdP_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kPotZdPStoredLength>;
  Type_PotZdP_obj();
  ~Type_PotZdP_obj() override;

  [[nodiscard]] Data& Record() { return data_; }
  [[nodiscard]] const Data& Record() const { return data_; }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  // 5508, 5509, 5511, 5515, 5516, 5575 and the further amounts below.
  [[nodiscard]] std::int32_t Amount(int code) const;
  void SetAmount(int code, std::int32_t value);
  // 5569: the last day of the employment (empty while it lasts).
  [[nodiscard]] core::TYPDATUM EmployeeDate() const;
  void SetEmployeeDate(core::TYPDATUM date);
  [[nodiscard]] std::int32_t PersonalNumber() const;  // 5574
  void SetPersonalNumber(std::int32_t number);
  [[nodiscard]] std::string Name(int code) const;  // 5577, 5578, 5579
  void SetName(int code, const std::string& text);
  // The two 50-character texts of the certificate (slot 0 at 635, 1 at 692):
  // the degree texts of the two disability rows.
  [[nodiscard]] std::string SlotText(int slot) const;
  void SetSlotText(int slot, const std::string& text);
  // Disability row 1 or 2: first and last month.
  [[nodiscard]] std::uint8_t DisabilityMonth(int row, bool last) const;
  void SetDisabilityMonth(int row, bool last, std::uint8_t month);

  // The further items by code: bytes 5502-5505, 5549, 5555; texts 5506,
  // 5507, 5510, 5567, 5568, 5647; amounts (Amount) also 5550, 5552, 5554,
  // 5556, 5557, 5565, 5648-5656; dates 5551, 5553, 5558, 5559. Any other
  // code is a core::RangeError.
  [[nodiscard]] std::uint8_t Byte(int code) const;
  void SetByte(int code, std::uint8_t value);
  [[nodiscard]] std::string Text(int code) const;
  void SetText(int code, const std::string& text);
  [[nodiscard]] core::TYPDATUM Date(int code) const;
  void SetDate(int code, core::TYPDATUM date);

  // The fields without an item code.
  enum class Mark { Marked, NoIncome, ZeroY66b, NoAdvances, EmploymentCode2 };
  void SetMark(Mark mark, bool on);
  [[nodiscard]] std::string BirthNumber() const;  // text[11]
  void SetBirthNumber(const std::string& text);
  void SetDepartment(std::int32_t department);
  // 1 for the first confirmation of the file, then 2, 3 ...
  void SetSequenceNumber(std::int32_t number);
  // Child entry n (1-4) of the certificate's own group, (1-8) of the annex.
  [[nodiscard]] Type_PotZdpSlevaDeti_obj::Buffer ChildEntry(bool annex, int n) const;
  void SetChildEntry(bool annex, int n, const Type_PotZdpSlevaDeti_obj::Buffer& entry);

  // Item 5509 + item 5511; item 5515 + item 5516. Throw core::RangeError
  // when the sum leaves the 32-bit range.
  [[nodiscard]] std::int32_t TaxBase() const;
  [[nodiscard]] std::int32_t TotalAdvances() const;

  // Answers the items above and the composed 5696-5699 by code.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(data_));
  }
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(data_)); }
  Data data_{};
  std::int32_t position_ = 0;
};

// Whether the month and year of item 5569 are the processing period.
[[nodiscard]] bool IsCertificateEndingThisMonth(const Type_PotZdP_obj& certificate);

class TPotZdPStream : public base::TExtFixedFileStream {
 public:
  TPotZdPStream(const std::string& path, const base::TOpenSpec& spec)
      : base::TExtFixedFileStream(path, spec, kPotZdPFileRecordLength) {}
  // 0 read, 3 not read (the record zeroed).
  [[nodiscard]] int ReadCertificate(Type_PotZdP_obj& record, std::int32_t n);
  // At the certificate's record number; false for position 0 (the
  // parameter record) and on a failed write.
  [[nodiscard]] bool WriteCertificate(const Type_PotZdP_obj& record);
  [[nodiscard]] bool ReadParameters(Type_ParPotZdP_obj::Buffer& params);
  [[nodiscard]] bool WriteParameters(const Type_ParPotZdP_obj::Buffer& params);
};

class TExtObjectListPotZdP : public TCertificateList<TPotZdPStream, Type_PotZdP_obj> {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListPotZdP(std::string folder = {});
  // Closes the file; a list read from the generated file and written since
  // makes that file the edited one.
  ~TExtObjectListPotZdP() override;

  // The period's file; a missing one raises the file layer's exception.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] Type_PotZdP_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_PotZdP_obj* FindByPersonalNumber(std::int32_t number) const;
  [[nodiscard]] Type_ParPotZdP_obj* Parameters() const { return parameters_.get(); }
  // Writes one certificate at its record number, opening the file for update.
  [[nodiscard]] bool WriteCertificate(const Type_PotZdP_obj& record);

  void ReadFileHeader() override;
  void WriteFileHeader() override;

 private:
  std::unique_ptr<Type_ParPotZdP_obj> parameters_;
};

}  // namespace pel::payrolldata
