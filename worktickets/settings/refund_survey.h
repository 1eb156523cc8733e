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
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes/record.h"
#include "records/layouts/pisp.h"
#include "records/layouts/pzad.h"

namespace pel::worktickets {

inline constexpr std::size_t kSettingsRecordLength = 223;
static_assert(pzad::kSize == kSettingsRecordLength && pisp::kSize == kSettingsRecordLength,
              "both records are their kinds' length");
inline constexpr const char* kRefundRequestFileName = "MZ_PZAD.TAB";
inline constexpr const char* kSurveyFileName = "MZ_PISP.TAB";

// Load results (the save answers 1 written, 0 not).
inline constexpr int kSettingsRead = 0;
inline constexpr int kSettingsShortRead = 3;
inline constexpr int kSettingsNotOpened = 8;

class TSettingsRecord {
 public:
  TSettingsRecord() { record_.fill(0); }
  void SetRecord(const std::uint8_t* buffer);
  [[nodiscard]] const std::array<std::uint8_t, kSettingsRecordLength>& Raw() const { return record_; }

 protected:
  // The record's fields (pzad::NAME, pisp::NAME) over its stored bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(record_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  // A text field in the record's code page, trimmed both ways.
  template <platform::FieldConstant F>
  [[nodiscard]] std::string Text(const F& field) const {
    return Decoded(Fields().text(field));
  }
  template <platform::FieldConstant F>
  void SetText(const F& field, const std::string& utf8) {
    Fields().set(field, Encoded(utf8));
  }
  // Reads the file into the record; a missing file is created empty.
  // `empty` tells whether the file held nothing.
  int LoadFile(const std::string& path, bool& empty);
  [[nodiscard]] int SaveFile(const std::string& path) const;
  bool kamenicky_ = false;
  std::array<std::uint8_t, kSettingsRecordLength> record_{};

 private:
  [[nodiscard]] std::string Decoded(std::string_view stored) const;
  [[nodiscard]] std::string Encoded(const std::string& utf8) const;
};

class TZAD : public TSettingsRecord {
 public:
  [[nodiscard]] std::string AccountNumber() const { return Text(pzad::ACCOUNT_NUMBER); }
  void SetAccountNumber(const std::string& v) { SetText(pzad::ACCOUNT_NUMBER, v); }
  [[nodiscard]] bool ByBankTransfer() const { return Fields().u8(pzad::BANK_TRANSFER) == 1; }
  void SetByBankTransfer(bool v) { Fields().set(pzad::BANK_TRANSFER, static_cast<std::uint8_t>(v ? 1 : 0)); }
  [[nodiscard]] std::string Attachments() const { return Text(pzad::ATTACHMENTS); }
  void SetAttachments(const std::string& v) { SetText(pzad::ATTACHMENTS, v); }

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
  [[nodiscard]] std::string Person() const { return Text(pisp::PERSON); }
  void SetPerson(const std::string& v) { SetText(pisp::PERSON, v); }
  [[nodiscard]] std::string Email() const { return Text(pisp::EMAIL); }
  void SetEmail(const std::string& v) { SetText(pisp::EMAIL, v); }
  [[nodiscard]] std::string Phone() const { return Text(pisp::PHONE); }
  void SetPhone(const std::string& v) { SetText(pisp::PHONE, v); }
  // Budgeted number of employees.
  [[nodiscard]] std::uint16_t AA0116() const { return Fields().u16(pisp::AA0116); }
  void SetAA0116(std::uint16_t v) { Fields().set(pisp::AA0116, v); }
  // Legal-form code.
  [[nodiscard]] std::uint16_t AA0019() const { return Fields().u16(pisp::AA0019); }
  void SetAA0019(std::uint16_t v) { Fields().set(pisp::AA0019, v); }
  // LAU code of the district.
  [[nodiscard]] std::string AA0179() const { return Text(pisp::AA0179); }
  void SetAA0179(const std::string& v) { SetText(pisp::AA0179, v); }
  // Salary funds, CZK.
  [[nodiscard]] std::int32_t AA0123() const { return Fields().i32(pisp::AA0123); }
  void SetAA0123(std::int32_t v) { Fields().set(pisp::AA0123, v); }
  // Extra-budgetary sources, CZK.
  [[nodiscard]] std::int32_t AA0119() const { return Fields().i32(pisp::AA0119); }
  void SetAA0119(std::int32_t v) { Fields().set(pisp::AA0119, v); }
  // IČO of the submitter.
  [[nodiscard]] std::int32_t AA0017() const { return Fields().i32(pisp::AA0017); }
  void SetAA0017(std::int32_t v) { Fields().set(pisp::AA0017, v); }
  [[nodiscard]] std::string IcoText() const;  // AA0017 with leading zeros to 8 digits
  [[nodiscard]] std::string Organisation() const { return Text(pisp::ORGANISATION); }
  void SetOrganisation(const std::string& v) { SetText(pisp::ORGANISATION, v); }
  // Collective-agreement code.
  [[nodiscard]] std::uint8_t AA0676() const { return Fields().u8(pisp::AA0676); }
  void SetAA0676(std::uint8_t v) { Fields().set(pisp::AA0676, v); }

  // As TZAD::Load; an empty file takes the defaults (the organisation's
  // name with the XML special characters as entities).
  int Load(const std::string& path, const TIspDefaults& defaults);
  [[nodiscard]] int Save(const std::string& path) const { return SaveFile(path); }
};

}  // namespace pel::worktickets
