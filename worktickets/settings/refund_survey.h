#pragma once
// Two single-record settings files of the period's table folder, 223 bytes
// each, no label: the wage-refund request for time off for events for
// children and youth (MZ_PZAD.TAB) and the basic data of the quarterly
// earnings surveys (MZ_PISP.TAB). The objects hold the stored bytes, so the
// unused bytes survive a load-edit-save; the texts are converted on access
// (the refund request in Windows-1250, the survey data in Kamenický) and
// read trimmed.

#include <array>
#include <cstdint>
#include <string>

namespace pel::worktickets {

inline constexpr std::size_t kSettingsRecordLength = 223;
inline constexpr const char* kRefundRequestFileName = "MZ_PZAD.TAB";
inline constexpr const char* kSurveyFileName = "MZ_PISP.TAB";

// Load results (the save answers 1 written, 0 not).
inline constexpr int kSettingsRead = 0;
inline constexpr int kSettingsShortRead = 3;
inline constexpr int kSettingsNotOpened = 8;

class TSettingsRecord {
 public:
  TSettingsRecord() { record_.fill(0); }
  void CopyRecordTo(std::uint8_t* buffer) const;
  void SetRecord(const std::uint8_t* buffer);
  [[nodiscard]] const std::array<std::uint8_t, kSettingsRecordLength>& Raw() const { return record_; }

 protected:
  // A text of up to `width` characters at `offset`, length byte first.
  [[nodiscard]] std::string Text(std::size_t offset, std::size_t width) const;
  void SetText(std::size_t offset, std::size_t width, const std::string& utf8);
  // Reads the file into the record; a missing file is created empty.
  // `empty` tells whether the file held nothing.
  int LoadFile(const std::string& path, bool& empty);
  [[nodiscard]] int SaveFile(const std::string& path) const;
  bool kamenicky_ = false;
  std::array<std::uint8_t, kSettingsRecordLength> record_{};
};

class TZAD : public TSettingsRecord {
 public:
  [[nodiscard]] std::string AccountNumber() const { return Text(0, 40); }
  void SetAccountNumber(const std::string& v) { SetText(0, 40, v); }
  [[nodiscard]] bool ByBankTransfer() const { return record_[41] == 1; }
  void SetByBankTransfer(bool v) { record_[41] = v ? 1 : 0; }
  [[nodiscard]] std::string Attachments() const { return Text(42, 2); }
  void SetAttachments(const std::string& v) { SetText(42, 2, v); }

  // 0 read (an empty file gives a zero record), 3 a short file (zero
  // record), 8 the file cannot be opened or created (object unchanged).
  int Load(const std::string& path);
  [[nodiscard]] int Save(const std::string& path) const { return SaveFile(path); }
};

// What an empty survey file is filled with: the logged-in user's contact
// items and the company's name (VP009) and IČO (P002).
struct TIspDefaults {
  std::string Person, Email, Phone, Organisation;
  std::int32_t Ico = 0;
};

class TISP : public TSettingsRecord {
 public:
  TISP() { kamenicky_ = true; }
  [[nodiscard]] std::string Person() const { return Text(0, 40); }
  void SetPerson(const std::string& v) { SetText(0, 40, v); }
  [[nodiscard]] std::string Email() const { return Text(41, 40); }
  void SetEmail(const std::string& v) { SetText(41, 40, v); }
  [[nodiscard]] std::string Phone() const { return Text(82, 28); }
  void SetPhone(const std::string& v) { SetText(82, 28, v); }
  [[nodiscard]] std::uint16_t AA0116() const;  // budgeted number of employees
  void SetAA0116(std::uint16_t v);
  [[nodiscard]] std::uint16_t AA0019() const;  // legal-form code
  void SetAA0019(std::uint16_t v);
  [[nodiscard]] std::string AA0179() const { return Text(115, 6); }  // LAU code of the district
  void SetAA0179(const std::string& v) { SetText(115, 6, v); }
  [[nodiscard]] std::int32_t AA0123() const;  // salary funds, CZK
  void SetAA0123(std::int32_t v);
  [[nodiscard]] std::int32_t AA0119() const;  // extra-budgetary sources, CZK
  void SetAA0119(std::int32_t v);
  [[nodiscard]] std::int32_t AA0017() const;  // IČO of the submitter
  void SetAA0017(std::int32_t v);
  [[nodiscard]] std::string IcoText() const;  // AA0017 with leading zeros to 8 digits
  [[nodiscard]] std::string Organisation() const { return Text(142, 60); }
  void SetOrganisation(const std::string& v) { SetText(142, 60, v); }
  [[nodiscard]] std::uint8_t AA0676() const { return record_[203]; }  // collective-agreement code
  void SetAA0676(std::uint8_t v) { record_[203] = v; }

  // As TZAD::Load; an empty file takes the defaults (the organisation's
  // name with the XML special characters as entities).
  int Load(const std::string& path, const TIspDefaults& defaults);
  [[nodiscard]] int Save(const std::string& path) const { return SaveFile(path); }
};

}  // namespace pel::worktickets
