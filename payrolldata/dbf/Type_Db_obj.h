#pragma once
// The exchange of tables with other programs as DBF or separated text files:
// one object per file. A writer declares its fields, puts values into the
// table of texts and writes it out; a reader declares the fields it
// requires, reads the whole file into the table, checks and normalises
// every cell against its declaration (every finding a protocol line),
// converts cells into program values and finishes with the report.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/dbf/S_Dbf.h"

namespace pel::payrolldata {

// The user's choice of an import's file: kind (1 DBF, 2 TXT), code page
// (the code-table numbers), folder and the separators of the settings frame.
struct Type_ParamDb_obj {
  std::uint8_t FileKind = 0;      // 5801
  std::uint8_t CodePage = 0;      // 5802
  std::string Folder;             // 5803, at most 128 characters
  std::uint8_t FieldSeparator = 0;   // 5804
  std::uint8_t RecordSeparator = 0;  // 5805
  std::uint8_t DecimalSeparator = 0; // 5806

  // "DBF", "TXT" or "XXX".
  void FormatText(std::string& text) const;
};

// A cell converted into a program value: the member of the field's program
// type is filled.
struct TDbValue {
  std::int64_t Int = 0;  // B, W, I, L, i
  bool Bool = false;     // b
  double Real = 0;       // R, d
  std::string Text;      // S, C
  core::TYPDATUM Date{}; // D
};

// The end of a reading: the protocol shown with what it holds (errors,
// warnings only, neither), saved as RTF beside the file when a name is
// given; with warnings only the user may cancel the whole action (false).
bool FinishReadProtocol(core::TExtInfotext& protocol, bool errors, bool warnings, const std::string& protocol_file);

class Type_Db_obj {
 public:
  explicit Type_Db_obj(std::string display_name);

  // ---- writing and reading set-up ----
  bool PrepareOutput(const std::string& file_name, bool text_form, bool required_mode,
                     std::uint8_t file_code_page);
  void SetVersionByte(std::uint8_t version);
  bool SetSeparators(const std::string& field_separator, const std::string& line_end, bool leading_zeros,
                     bool keep_padding, char decimal_char);
  // The declaration's name becomes plain ASCII of at most 11 characters.
  bool AddField(TDbfFieldDef& field);
  bool AddFieldGetNumber(TDbfFieldDef& field, std::int32_t& number);

  // ---- writing ----
  // Raw: the value is a text put into the cell as it is.
  bool StoreFieldValue(std::int32_t row, std::int32_t column, bool raw, const TDbfValue& value);
  bool ZapisData();

  // ---- reading ----
  bool PrepareRead();
  bool OpenInput();
  bool CheckAllRows();
  bool CheckFieldValue(std::int32_t row, std::int32_t field, std::string& cell);
  bool ConvertFieldValue(TDbValue& value, std::int32_t row, bool to_errors_window, std::int32_t field);
  // The birth number of a cell into its two parts (see the unit); the birth
  // date is filled from it when empty and compared when given.
  bool CheckBirthNumber(std::string& first_part, std::string& second_part, bool must_be_filled,
                        std::int32_t personal_number, bool ignore_birth_date, bool woman, core::TYPDATUM& birth_date,
                        std::int32_t field, std::int32_t row);
  bool CheckPeriodMonthYear(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled,
                            std::int32_t personal_number, std::int32_t field);
  bool CheckPeriodYearMonth(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled,
                            std::int32_t personal_number, std::int32_t field);
  bool FinishReadReport(const std::string& protocol_file);

  bool CheckColumnCount(std::int32_t n);
  bool MapRequiredFields();
  bool CheckFieldTypes();

  // ---- queries ----
  [[nodiscard]] std::int32_t RecordCount() const { return static_cast<std::int32_t>(table_.size()); }
  void CellText(std::int32_t row, std::int32_t column, std::string& text) const;
  void GetFileBaseName(std::string& text) const { text = file_.FileName; }
  void GetFileExtension(std::string& text) const { text = file_.Extension; }

  // The protocol windows: warnings and errors, and errors.
  [[nodiscard]] core::TExtInfotext& WarningsAndErrors() { return log_; }
  [[nodiscard]] core::TExtInfotext& Errors() { return errors_log_; }
  bool ErrorsFlag = false;
  bool WarningsFlag = false;

 private:
  bool ReadTextRows(const std::string& bytes);
  bool ReadDbfRows();
  void AddError(const std::string& text, bool to_errors_window = false);
  void AddWarning(const std::string& text);
  bool CellError(std::int32_t row, const TDbfFieldDef& f, const std::string& cell, const std::string& suffix,
                 const std::string& where = " } data položky - ");
  bool CheckPeriod(core::TYPOBDOBI& period, std::int32_t row, bool must_be_filled, std::int32_t personal_number,
                   std::int32_t field, bool month_first);

  std::string display_name_;
  bool required_mode_ = false;
  bool windows_ = false;
  TypStruktDBF row_;
  TypStruktDBF file_;
  std::vector<TDbfFieldDef> required_;
  std::vector<std::vector<std::string>> table_;
  std::vector<std::int32_t> column_map_;
  core::TExtInfotext log_;
  core::TExtInfotext errors_log_;
};

}  // namespace pel::payrolldata
