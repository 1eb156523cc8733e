#pragma once
// Certificates for the labour office and employment credit certificates,
// which share one record: MZ_NUP.DTA as generated, MZ_EUP.DTA once edited
// (read whenever it exists). 499-byte records: the 203-byte parameter
// record at position 0, a certificate at each later position. Also the two
// employee selection rules the labour-office loader shares with the
// social-insurance screens.
//
// The record: the employee ID 8101 (i32, the key) at 0, the relationship
// kind 8102 at 4, employed until 8104 at 9, the four pension-insurance
// periods 8105-8112 in 25-byte slots from 13 (start, end), severance kind
// 8113 at 113, its multiple 8114 (text of 3) at 114, paid 8115 at 123, the
// average net earnings 8116 (i32) at 124, ended for a listed reason 8117 at
// 128 and the reason 8118 at 129, the reason texts 8119 and 8120 (80 each)
// at 130 and 211, insured 8121 at 292, processed on 8122 at 293 and the kind
// of work 8123 (120) at 297. Dates are day, month, year (u16).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "master/kmen/kmen_fwd.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_list.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/potup.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPotUPFileRecordLength = 499;
inline constexpr std::size_t kPotUPStoredLength = potup::kSize;

inline constexpr int kPupKey = 8101;
inline constexpr int kPupRelationship = 8102;
inline constexpr int kPupEmployedUntil = 8104;
// Period n (1-4) starts at item 8103 + 2n and ends at 8104 + 2n.
inline constexpr int kPupPeriodFirst = 8105;
inline constexpr int kPupSeveranceKind = 8113;
inline constexpr int kPupSeveranceMultiple = 8114;
inline constexpr int kPupSeverancePaid = 8115;
inline constexpr int kPupAverageNet = 8116;
inline constexpr int kPupEndedForReason = 8117;
inline constexpr int kPupListedReason = 8118;
inline constexpr int kPupReasonNotice = 8119;
inline constexpr int kPupReasonAgreement = 8120;
inline constexpr int kPupInsured = 8121;
inline constexpr int kPupProcessedOn = 8122;
inline constexpr int kPupJob = 8123;

// The parameter record has the shape of the income certificates' one.
using Type_ParPotUP_obj = Type_ParPotZdP_obj;

class Type_PotUP_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kPotUPStoredLength>;
  [[nodiscard]] Data& Record() { return data_; }
  [[nodiscard]] const Data& Record() const { return data_; }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }
  void SetEmployee(master::Type_Kmen_obj* employee) { employee_ = employee; }
  [[nodiscard]] master::Type_Kmen_obj* GetEmployee() const { return employee_; }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  // The key is the employee ID.
  [[nodiscard]] std::int32_t Key() const { return EmployeeId(); }
  // The one-byte items 8102, 8113, 8115, 8117, 8118 and 8121.
  [[nodiscard]] std::uint8_t Byte(int code) const;
  void SetByte(int code, std::uint8_t value);
  // The dates 8104, 8105-8112 and 8122.
  [[nodiscard]] core::TYPDATUM Date(int code) const;
  void SetDate(int code, core::TYPDATUM date);
  [[nodiscard]] std::int32_t AverageNet() const;
  void SetAverageNet(std::int32_t crowns);
  // Items 8114, 8119, 8120 and 8123.
  [[nodiscard]] std::string Text(int code) const;
  void SetText(int code, const std::string& text);

  // The master items 1, 2, 4, 6, 17, 18, 19, 46, 47, 402, 2992, 2994 and
  // 2999 come from the linked employee (false and empty without one); the
  // certificate's own items by code (a date as "DD.MM.RRRR", empty when
  // empty).
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(data_));
  }
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(data_)); }
  Data data_{};
  std::int32_t position_ = 0;
  master::Type_Kmen_obj* employee_ = nullptr;
};

class TPotUPStream : public base::TExtFixedFileStream {
 public:
  TPotUPStream(const std::string& path, const base::TOpenSpec& spec)
      : base::TExtFixedFileStream(path, spec, kPotUPFileRecordLength) {}
  // 0 read, 3 not read (the record zeroed).
  [[nodiscard]] int ReadCertificate(Type_PotUP_obj& record, std::int32_t n);
  // False for position 0 (the parameter record) and on a failed write.
  [[nodiscard]] bool WriteCertificate(const Type_PotUP_obj& record);
  [[nodiscard]] bool ReadParameters(Type_ParPotUP_obj::Buffer& params);
  [[nodiscard]] bool WriteParameters(const Type_ParPotUP_obj::Buffer& params);
};

// Rule 1: the date of master item 636 lies in the processing month and
// master item 19 is 0, 1, 2, 3, 5 or 22.
[[nodiscard]] bool IsEmployeeInPeriodWithKind(master::Type_Kmen_obj& employee);
// Rule 2: master item 47 is at least 20 and item 19 as in rule 1.
[[nodiscard]] bool IsEmployeeWithCode47AtLeast20(master::Type_Kmen_obj& employee);

class TExtObjectListPotUP : public TCertificateList<TPotUPStream, Type_PotUP_obj> {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListPotUP(std::string folder = {});
  // Closes the file; a list read from the generated file and written since
  // makes that file the edited one.
  ~TExtObjectListPotUP() override;

  // Reads the file and closes it; a missing file raises the file layer's
  // exception to the caller.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // The certificates of employees of the master list the rule (1, 2, any
  // other: all) accepts, each linked to its employee; the file stays open
  // for update, or read-only when another user holds it in a multi-user
  // installation. NotLoaded after the message when it cannot be opened.
  [[nodiscard]] core::LoadResult LoadForEmployees(int rule, master::TExtObjectListKmen& employees);

  [[nodiscard]] Type_PotUP_obj* FindByKey(std::int32_t key) const;
  [[nodiscard]] Type_ParPotUP_obj* Parameters() const { return parameters_.get(); }
  [[nodiscard]] bool WriteCertificate(const Type_PotUP_obj& record);

  void ReadFileHeader() override;
  void WriteFileHeader() override;

 private:
  std::unique_ptr<Type_ParPotUP_obj> parameters_;
};

}  // namespace pel::payrolldata
