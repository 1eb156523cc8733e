#pragma once
// The instructions for the payroll accountant that the computation writes
// into MZ_INSTR.DTA: per employee, short texts of what to check after the
// computation, each with up to four detail lines. Read as a three-level list
// (employee -> instruction -> detail) and printed as the character-mode
// report "INSTRUKCE PRO MZDOVOU ÚČTÁRNU" (MZ_INSTR.SES).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/instr.h"

namespace pel::records {

inline constexpr std::int32_t kInstrRecordSize = static_cast<std::int32_t>(instr::kSize);
using TVETAMZINSTR = std::array<std::uint8_t, kInstrRecordSize>;
// The file record read through the instr constants.
using TInstrRecord = platform::ByteRecord<instr::kSize>;

class TInstrZamStream : public base::TExtFixedFileStream {
 public:
  // Mode 0 shared, 1 exclusive.
  TInstrZamStream(const std::string& path, int mode);
  // The record at the current position with its ten texts unscrambled; a
  // file error is shown and gives false.
  [[nodiscard]] bool ReadRecord(TInstrRecord& record);
};

class Type_InstrDetail_obj : public Type_Data_obj {
 public:
  Type_InstrDetail_obj(std::string text, std::string value) : text_(std::move(text)), value_(std::move(value)) {}
  [[nodiscard]] const std::string& DetailText() const { return text_; }
  [[nodiscard]] const std::string& DetailValue() const { return value_; }

 private:
  std::string text_;
  std::string value_;
};

class TExtObjectListInstrDetail : public core::TExtObjectList {};

class Type_InstrPopis_obj : public Type_Data_obj {
 public:
  explicit Type_InstrPopis_obj(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] TExtObjectListInstrDetail& Details() { return details_; }
  [[nodiscard]] const TExtObjectListInstrDetail& Details() const { return details_; }

 private:
  std::string text_;
  TExtObjectListInstrDetail details_;
};

class TExtObjectListInstrPopis : public core::TExtObjectList {};

class Type_InstrZam_obj : public Type_Data_obj {
 public:
  Type_InstrZam_obj(std::int32_t centre, std::int32_t personal_number, std::string name, std::uint8_t type)
      : centre_(centre), personal_number_(personal_number), name_(std::move(name)), type_(type) {}
  [[nodiscard]] std::int32_t Centre() const { return centre_; }
  [[nodiscard]] std::int32_t PersonalNumber() const { return personal_number_; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] std::uint8_t InstructionType() const { return type_; }
  void SetInstructionType(std::uint8_t type) { type_ = type; }
  [[nodiscard]] TExtObjectListInstrPopis& Instructions() { return instructions_; }
  [[nodiscard]] const TExtObjectListInstrPopis& Instructions() const { return instructions_; }
  // The lines the employee takes on the page; 0 without instructions.
  [[nodiscard]] int LineCount() const;

 private:
  std::int32_t centre_;
  std::int32_t personal_number_;
  std::string name_;
  std::uint8_t type_;
  TExtObjectListInstrPopis instructions_;
};

// What the report takes from the installed company period (all empty
// without one).
struct TInstrCompanyInfo {
  std::string company_name;  // "P001" trimmed
  std::string plant_name;    // "P006"
  std::uint8_t plant_number = 0;
  std::string period_text;   // "MM/YYYY"
  bool option7_flag = false; // option-table entry 7: page per centre
  int sort_number = 0;       // entry 7's order code mapped to 1..4, else 0
};
[[nodiscard]] TInstrCompanyInfo InstrCompanyInfo();
// The date the report's header shows ("DD.MM.RRRR"); today when empty (tests
// fix it).
void SetInstrReportDate(std::string date_text);

class TExtObjectListInstrZam : public core::TExtObjectListStream {
 public:
  TExtObjectListInstrZam();
  ~TExtObjectListInstrZam() override;

  void InitSortFunctions() override;
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  void SetTypeFilter(std::uint8_t type) { type_filter_ = type; }
  [[nodiscard]] std::uint8_t TypeFilter() const { return type_filter_; }

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CloseFile() override;

 private:
  std::unique_ptr<TInstrZamStream> stream_;
  std::uint8_t type_filter_ = 0;
};

// The text without any "UPOZORNĚNÍ!" (case ignored).
[[nodiscard]] std::string StripWarningWord(std::string_view text);

// One instruction as it enters the computation error log (severity 2, code 0).
struct TInstrErrorLogEntry {
  std::int32_t centre = 0;
  std::int32_t personal_number = 0;
  std::string item_name;  // the name, at most 28 characters
  std::uint8_t severity = 2;
  std::string message;    // "*" + text [+ " [" + details + "]"], at most 250 characters
  std::int16_t code = 0;
  std::uint8_t flag = 0;  // the employee's instruction type
};

// The report file of a type: "MZ_INSTR.SES", "1MZ_INSTR.SES", "20MZ_INSTR.SES" ...
[[nodiscard]] std::string InstructionReportPath(int type);
// Prints the report; the number of entries added to the log, -1 when the
// report file could not be made.
[[nodiscard]] int PrintProtocol(int type, std::vector<TInstrErrorLogEntry>* error_log);
// The number of employees in the protocol, -1 on failure.
[[nodiscard]] int BuildInstructions(int type, std::vector<TInstrErrorLogEntry>* error_log);
// Replaces the employee's name by the scrambled "Osoba XYZ".
void AnonymizeInstructionRecord(TVETAMZINSTR& record);

}  // namespace pel::records
