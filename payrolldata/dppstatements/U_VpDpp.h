#pragma once
// Statements of income of employees working under an agreement to complete
// a job (DPP) for the social-security office: MZ_neVpDPP.DTA as prepared,
// MZ_edVpDPP.DTA once edited (read whenever it exists). 501-byte records:
// the form header at position 0, one statement at each later position.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "core/text/utf8.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/vpdpp.h"
#include "records/layouts/vpdpphl.h"

namespace pel::master {
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {

inline constexpr std::int32_t kVpDppFileRecordLength = 501;
inline constexpr std::size_t kVpDppStatementLength = 164;
inline constexpr std::size_t kVpDppHeaderLength = 121;

// Item codes of the statement form.
inline constexpr int kVpDppAction = 12103;
inline constexpr int kVpDppCodeItem = 12106;
inline constexpr int kVpDppOffice = 12112;
inline constexpr int kVpDppCompanyName = 12113;
inline constexpr int kVpDppCompanyId = 12114;
inline constexpr int kVpDppVariableSymbol = 12115;
inline constexpr int kVpDppDiffers = 12198;

struct DppStatementAction {
  int code;
  const char* long_text;
  const char* short_text;
};
inline constexpr std::array<DppStatementAction, 5> DppStatementActions{{
    {1, "Výkaz příjmů", "Výkaz příjmů"},
    {2, "Nástup na DPP s výkazem příjmů", "Nástup"},
    {3, "Skončení DPP s výkazem příjmů", "Skončení"},
    {4, "Oprava", "Oprava"},
    {5, "Storno", "Storno"},
}};

// The character when it is a letter 'T' to 'Z', else the default.
[[nodiscard]] char DppCodeOrDefault(char c, char default_code);

// The company identification number as the form shows it: trimmed, and
// padded with "0" to 8 characters unless empty or "0".
[[nodiscard]] std::string DppCompanyIdText(const std::string& text);

// The form header (record 0). Item places inside its 121 bytes are ours
// (the layout `vpdpphl`).
class Type_VpDppHeader_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kVpDppHeaderLength>;
  void GetRecord(Buffer& record) const { record = rec_.Bytes(); }
  void SetRecord(const Buffer& record) { rec_.Bytes() = record; }

  [[nodiscard]] std::uint16_t OfficeCode() const;
  void SetOfficeCode(std::uint16_t code);
  [[nodiscard]] std::string CompanyName() const;
  void SetCompanyName(const std::string& text);
  [[nodiscard]] std::int32_t CompanyId() const;
  void SetCompanyId(std::int32_t id);
  [[nodiscard]] std::string VariableSymbol() const;
  void SetVariableSymbol(const std::string& text);
  // Items 12112 to 12115; false for any other code.
  bool FormItem(int code, double& value, std::string& text) const;

 private:
  // Read and written through its layout (records/layouts/vpdpphl.h).
  platform::ByteRecord<kVpDppHeaderLength> rec_;
};

class Type_VpDpp_obj : public records::Type_Data_obj {
 public:
  using Data = std::array<std::uint8_t, kVpDppStatementLength>;
  [[nodiscard]] Data& Record() { return data_.Bytes(); }
  [[nodiscard]] const Data& Record() const { return data_.Bytes(); }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position) { position_ = position; }
  [[nodiscard]] master::Type_Kmen_obj* GetLinkedRecord() const { return master_; }
  void SetLinkedRecord(master::Type_Kmen_obj* master) { master_ = master; }

  [[nodiscard]] std::int32_t EmployeeId() const;
  void SetEmployeeId(std::int32_t id);
  [[nodiscard]] std::string BirthNumber() const { return Text(vpdpp::RODCIS); }
  void SetBirthNumber(const std::string& s) { SetText(vpdpp::RODCIS, s); }
  [[nodiscard]] core::TYPDATUM StartDate() const;
  void SetStartDate(core::TYPDATUM d);
  [[nodiscard]] core::TYPDATUM EndDate() const;
  void SetEndDate(core::TYPDATUM d);
  [[nodiscard]] char DppCode() const { return static_cast<char>(data_.u8(vpdpp::KODDPP)); }
  void SetDppCode(char c) { data_.set(vpdpp::KODDPP, static_cast<std::uint8_t>(c)); }
  // Our place of item 12103: the byte between the DPP code and the income.
  [[nodiscard]] int Action() const { return data_.u8(vpdpp::AKCE); }
  void SetAction(int code) { data_.set(vpdpp::AKCE, static_cast<std::uint8_t>(code)); }
  [[nodiscard]] std::int32_t Income() const;
  void SetIncome(std::int32_t income);
  [[nodiscard]] core::TYPDATUM BirthDate() const;
  void SetBirthDate(core::TYPDATUM d);
  [[nodiscard]] std::uint8_t OldInsurerCode() const { return data_.u8(vpdpp::STARYKODPOJ); }
  [[nodiscard]] std::string Surname() const { return Text(vpdpp::PRIJMENI); }
  void SetSurname(const std::string& s) { SetText(vpdpp::PRIJMENI, s); }
  [[nodiscard]] std::string FirstName() const { return Text(vpdpp::JMENO); }
  void SetFirstName(const std::string& s) { SetText(vpdpp::JMENO, s); }
  [[nodiscard]] bool IsWoman() const { return data_.u8(vpdpp::ZENA) != 0; }
  void SetWoman(bool woman) { data_.set(vpdpp::ZENA, woman ? 1 : 0); }
  [[nodiscard]] std::string BirthSurname() const { return Text(vpdpp::RODPRIJMENI); }
  void SetBirthSurname(const std::string& s) { SetText(vpdpp::RODPRIJMENI, s); }
  [[nodiscard]] std::string Citizenship() const { return Text(vpdpp::OBCANSTVI); }
  void SetCitizenship(const std::string& s) { SetText(vpdpp::OBCANSTVI, s); }
  [[nodiscard]] std::string PlaceOfBirth() const { return Text(vpdpp::MISTONAROZ); }
  void SetPlaceOfBirth(const std::string& s) { SetText(vpdpp::MISTONAROZ, s); }
  [[nodiscard]] std::uint16_t InsurerCode() const;
  void SetInsurerCode(std::uint16_t code);

  [[nodiscard]] bool DiffersFromParameters() const { return differs_parameters_; }
  [[nodiscard]] bool DiffersFromMaster() const { return differs_master_; }
  void SetDifferences(bool parameters, bool master) {
    differs_parameters_ = parameters;
    differs_master_ = master;
  }
  // The statement's own items 12103, 12106 and the difference mark 12198;
  // false for any other code.
  bool FormItem(int code, double& value, std::string& text) const;
  // Items by code: 1-2999 are the linked master record's (nothing without
  // one), 12199 its sex ("Z" for a woman, "M"), the statement's own items
  // otherwise; 12114 comes back as the eight-digit company number.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

  // The message window of the last comparison (nullptr before the first):
  // its lines, and its caption with the error filter. A new comparison
  // replaces it; a copy of the statement shares the one it had.
  [[nodiscard]] const core::TExtInfotext* ComparisonLines() const { return comparison_.get(); }
  [[nodiscard]] core::TProtocolWindowSettings ComparisonWindowSettings() const;
  void SetComparisonLines(const std::vector<core::TDisplayLine>& lines);
  // Shows the window through the installed protocol viewer; 0 when there
  // was no comparison.
  int ShowComparison() const;

 private:
  template <class F>
  [[nodiscard]] std::string Text(const F& f) const {
    return data_.text(f);
  }
  // Cut by characters first, as the form shows them.
  template <class F>
  void SetText(const F& f, const std::string& text) {
    data_.set(f, core::utf8_substr(text, 0, F::kWidth - 1));
  }

  // Read and written through its layout (records/layouts/vpdpp.h).
  platform::ByteRecord<kVpDppStatementLength> data_;
  std::int32_t position_ = -1;
  master::Type_Kmen_obj* master_ = nullptr;
  bool differs_parameters_ = false;
  bool differs_master_ = false;
  std::shared_ptr<const core::TExtInfotext> comparison_;
};

class TVpDppStream : public params::TExtFixedFileStream {
 public:
  TVpDppStream(const std::string& path, params::TOpenSpec spec)
      : params::TExtFixedFileStream(path, spec, kVpDppFileRecordLength) {}
  static std::unique_ptr<TVpDppStream> CreateForRead(const std::string& path, int mode);
  static std::unique_ptr<TVpDppStream> CreateForUpdate(const std::string& path, int mode);

  // 0 read, 3 not read. Position 0 fills the header bytes only.
  [[nodiscard]] int ReadRecord(Type_VpDpp_obj& record, std::int32_t position);
  [[nodiscard]] int ReadHeader(Type_VpDppHeader_obj::Buffer& header);
  // Refuses position 0 (the header) with a message.
  [[nodiscard]] bool WriteStatement(const Type_VpDpp_obj& record);
  [[nodiscard]] bool WriteHeaderRecord(const Type_VpDppHeader_obj::Buffer& header);
};

class TExtObjectListVpDpp : public core::TExtObjectListStream {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListVpDpp(std::string folder = {});
  // Closes the file; a list read from the prepared file and written since
  // makes that file the edited one.
  ~TExtObjectListVpDpp() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_VpDpp_obj* GetItem(int index) const;
  [[nodiscard]] Type_VpDpp_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] int IndexOfEmployeeId(std::int32_t id) const;
  [[nodiscard]] const Type_VpDppHeader_obj* Header() const { return header_.get(); }
  void SetHeader(const Type_VpDppHeader_obj::Buffer& record);
  [[nodiscard]] bool WriteHeader(const Type_VpDppHeader_obj::Buffer& record);
  // Writes one statement at its position (the file opened read-write).
  [[nodiscard]] bool WriteStatement(const Type_VpDpp_obj& record);

  [[nodiscard]] params::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;

  [[nodiscard]] std::string Path(const char* name) const;

 private:
  [[nodiscard]] bool EnsureWritable();

  std::string folder_;
  std::unique_ptr<Type_VpDppHeader_obj> header_;
  std::unique_ptr<TVpDppStream> stream_;
  bool loaded_prepared_ = false;
};

// What decides whether an employee is listed for a statement, read from
// the master record and the company parameters by the caller.
struct DppEmployeeFacts {
  int processing_year = 0;
  int processing_month = 0;
  int relation_kind = 0;        // PRACPOMER
  int status = 0;               // PRACSTAV
  core::TYPDATUM start_date{};  // master date item 41
  core::TYPDATUM end_date{};    // master date item 636
  double month_income = 0;      // wage-list value 5008 of the processing month
};
[[nodiscard]] bool IsDppStatementEmployee(const DppEmployeeFacts& f);

// What the comparison reads from the company parameters.
struct DppCompanyFacts {
  int office = 0;              // P059
  std::string name;            // P001
  std::int32_t company_id = 0; // P002
  std::string variable_symbol; // P088
};
// What the comparison reads from the linked master record.
struct DppMasterFacts {
  int processing_year = 0;
  int processing_month = 0;
  std::string surname;          // 377
  std::string first_name;       // 378
  core::TYPDATUM birth_date{};  // 6
  std::string birth_number;     // 2995
  bool woman = false;           // byte item 10
  std::string birth_surname;    // 259
  std::uint16_t insurer = 0;    // 288
  int foreigner_kind = 0;       // byte item 14
  std::string citizenship;      // 261
  std::string place_of_birth;   // 260
  core::TYPDATUM start_date{};  // 41
  core::TYPDATUM end_date{};    // 636
  char dpp_code = 0;            // 1683 reduced to one character
  double month_income = 0;      // wage-list value 5008 of the processing month
  // What a new statement takes besides the above.
  std::int32_t employee_id = 0;
  std::string personal_number;          // item 2
  bool birth_number_complete = false;   // items 12 and 13 both filled
  core::TYPDATUM registration_date{};   // 433: registered with the social security
};
inline constexpr const char* kDppComparisonCaption =
    "Rozdíly mezi údaji v Kmeni a Parametrech oproti údajům ve Formuláři";
// Compares the statement with the form header and the company parameters,
// and with the master record; sets the statement's two difference flags,
// puts the lines into its message window and answers them.
std::vector<core::TDisplayLine> CompareWithMasterAndParameters(Type_VpDpp_obj& statement,
                                                               const Type_VpDppHeader_obj& header,
                                                               const DppCompanyFacts& company,
                                                               const DppMasterFacts& master);

// The insurer code a statement files: 99 (no insurer) becomes 0, and 0 of
// a foreigner 999.
[[nodiscard]] std::uint16_t DppInsurerMarker(std::uint16_t insurer, int foreigner_kind);

enum class DppStatementBuild : std::uint8_t {
  Built,
  // The employment ended before the processed period, and the month
  // settled no income: such an employee should not have been listed.
  EndedBeforeWithoutIncome,
  // No date of the registration with the social security (433).
  NotRegistered,
};
// A new statement of the processed period for the employee: its action is
// the status (1 continuing, 2 started, 3 ended), the end date the one
// that falls into the statement, the income the month's rounded to a
// whole number. ended_before tells that the employment ended before the
// period (the month still settled income). The record is left zeroed
// unless Built.
[[nodiscard]] DppStatementBuild BuildDppStatement(const DppMasterFacts& f, Type_VpDpp_obj& statement,
                                                  bool& ended_before);

}  // namespace pel::payrolldata
