#pragma once
// The value rules of the master-data change file: which items a change may
// address (the agreed items), the label check, and how a new value is
// checked and normalised. Values come from a file made outside the
// program: a value too long, not a number or with a label that does not
// match its item is a finding, never taken cut or half-read as valid.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

// Row severities: 3 warning (taken, maybe corrected), 4 postponed, 5 new
// value missing, 6 error.
inline constexpr int kSeverityWarning = 3;
inline constexpr int kSeverityPostponed = 4;
inline constexpr int kSeverityMissing = 5;
inline constexpr int kSeverityError = 6;

// One change of one item of one employee (a row of the file or a pending
// change of an earlier import).
struct TWVetaImportZmen {
  std::int32_t personal_number = 0;
  std::uint16_t item_id = 0;
  std::string label;      // OZN_UDAJE, trimmed
  TYPDATUM changed_on{};       // DAT_EDIT
  std::string changed_at;      // CAS_EDIT, "HH:MM:SS"
  core::TYPOBDOBI valid_from{};  // OBD_OD
  std::int32_t store_index = -1;  // position in its pending-change store
  std::string new_value;  // NOV_HODN, trimmed; normalised by the item's rule
  int severity = 0;
  std::string row_message;  // of the worst finding, at most 100 characters
  // The typed value: a number for numeric items, the text for text items.
  bool numeric = false;
  double number = 0;
  std::string text;
  // Keeps the highest severity and its message; an equal one does not
  // replace the first.
  void Raise(int new_severity, const std::string& message);
};

// The master items of the employee that the value rules read.
struct ChangeEmployeeItems {
  std::uint8_t kz = 0;        // 5
  std::uint8_t dc = 0;        // 19
  std::uint8_t ps = 0;        // 47
  double legal_hours = 0;     // 29, 5b
  std::uint8_t wage_system = 0;  // 24, 1 = hourly
};

// The company's department (cost-centre) list.
class IDepartmentList {
 public:
  virtual ~IDepartmentList() = default;
  [[nodiscard]] virtual bool FindByNumber(std::int32_t number) const = 0;
};

// A line for one of the two protocol windows.
struct ChangeProtocolLine {
  enum class Window { Errors, Warnings };  // "Protokol chyb", "Protokol případných varování a chyb"
  Window window = Window::Errors;
  int kind = 2;  // 2 error, 6 warning, 0 plain
  std::string text;
};

struct ChangeCheckSink {
  std::vector<ChangeProtocolLine> lines;
  bool error_flag = false;
  bool warning_flag = false;
  void Error(const std::string& text);
  void Warning(const std::string& text);
};

struct AgreedItem {
  std::uint16_t item_id;
  std::string_view label;
  int max_length;       // characters; 0 for the items of their own rules
  bool empty_allowed;
};
// The agreed item of this ID; nullptr when a change may not address it.
[[nodiscard]] const AgreedItem* FindAgreedItem(std::uint16_t item_id);

enum class ChangeItemOutcome { NotAgreed, LabelMismatch, Processed };

// The item step of one change: file form (a row of the file being
// imported, row_number 1-based, label checked) or stored form (a pending
// change checked again). Findings go into the sink and raise the row's
// severity.
ChangeItemOutcome CheckChangeItem(TWVetaImportZmen& row, int row_number, bool file_form,
                                  const ChangeEmployeeItems& employee,
                                  const IDepartmentList* departments, ChangeCheckSink& sink);

// Department check of the file form: 0 in the list (or not reporting), 6
// otherwise or without a list.
int KontrDb_Utvar(std::int32_t number, const IDepartmentList* departments, int row_number,
                  bool error_window, std::string& message, ChangeCheckSink& sink, bool report,
                  const std::string& label, std::int32_t personal_number);
// Family-status check of the file form: 0 for 1-6, 3 for 0, 6 above.
int CheckFamilyStatusCode(int code, int row_number, std::int32_t personal_number,
                          bool error_window, std::string& message, ChangeCheckSink& sink,
                          bool report, const std::string& label);

}  // namespace pel::payrolldata
