#pragma once
// What the writers of the accounting outputs share for one output call: the
// company values they read, the questions and look-ups they need from the
// run, the values kept from one posting to the next and the line lists that
// the dispatch saves as files.
//
// Lines hold stored bytes, not UTF-8: the texts of a posting are taken in
// Windows-1250 (code table 4) before its lines are built, so that every
// fixed column counts one byte per character, and each list is converted to
// the code page of its receiving program only where the layout says so.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "payrolldata/accounting/posting_files.h"

namespace pel::xml {
class XmlTextWriter;
}

namespace pel::accounting::outputs {

// The company parameters and configured lists that the outputs read.
struct OutputSettings {
  int format_code = 0;     // "P125"
  int year = 0;            // processed year
  int month = 0;           // processed month
  int company_id = 0;      // "P002"
  int plant = 0;           // "P007"
  int variant_code = 0;    // "P018"
  int day_parameter = 0;   // "P305"
  int due_day = 0;         // "P404"
  std::string text_p088;   // "P088"
  // Switches of the run: 1 activity padding (Money), 2 centre names replaced
  // (code 255), 3 the spreadsheet copy.
  bool activity_switch = false;
  bool centre_replacement_switch = false;
  bool spreadsheet_switch = false;
  std::vector<int> spreadsheet_company_ids;
  // Companies whose "909;" lines carry the department name for the centre.
  std::vector<int> department_centre_company_ids;
  std::vector<std::string> karat_text_company_ids;
  // Companies whose format 86 is written as a received document with a group.
  std::vector<int> money_received_company_ids;
  std::string money_group_id;
  std::map<std::string, std::string> centre_name_replacements;
  // The moment of the output, taken once.
  int today_day = 1, today_month = 1, today_year = 2000;
  int hour = 0, minute = 0;
  // The logged-in user's "Ucetni" + "( ID: " + "ID" + " )", empty without one.
  std::string exporter_text;
  // The program's folder (ending in "/") where the spreadsheet library lies,
  // and the library itself when it is loaded from elsewhere.
  std::string program_folder;
  std::string spreadsheet_library;
  // Folders: the period's accounting folder and report folder.
  std::string accounting_dir;
  std::string report_dir;
};

// One template of the outside program: its code for an account pair.
struct PreAssignment {
  std::string code;
  std::int32_t debit_account = 0;
  std::int32_t credit_account = 0;
};

struct PreAssignmentTable {
  std::vector<PreAssignment> entries;
  std::string numbering;
};

// A payee of the bank payee list, its items as texts.
struct Payee {
  std::string prefix;           // "PjPre"
  std::string number;           // "PjCUc"
  int payer_code = 0;           // "PjSmK"
  std::string variable_symbol;  // "VarS"
  std::string constant_symbol;  // "KonS"
  std::string specific_symbol;  // "SpecS"
  int bank_code = 0;            // "PkKod"
};

// A payer (the company's own account) of the bank payer list.
struct Payer {
  std::string prefix;     // "PkPre"
  std::string number;     // "PkCUc"
  std::string bank_code;  // "PkSmK"
};

// A deduction of the month as the bank list reads it.
struct DeductionPayment {
  int creditor_code = 0;
  std::int64_t amount = 0;
  std::string document;
};

// A levy payment of the period: payee code "PjKod", amount "Kc".
struct LevyPayment {
  int payee_code = 0;
  std::int64_t amount = 0;
};

// One deduction of the month as the invoice files read it.
struct InvoiceDeduction {
  int kind = 0;
  std::int64_t amount = 0;
  bool creditor_pays = false;  // the creditor-payment flag
  int bank_output_code = 0;
  int creditor_code = 0;       // the creditor's payee code
  std::string document{};      // UTF-8
  std::int32_t centre = 0;
  std::int64_t variable_symbol = 0;
  int insurer_code = 0;
  int employee_type = 0;       // "sDrZa"
};

// A tax record of the run (the tax pass of the deduction step).
struct InvoiceTax {
  int kind = 0;
  std::int64_t amount = 0;
  std::int64_t variable_symbol = 0;
  int employee_type = 0;
};

// The deduction kinds with their names (UTF-8) and credit accounts, and the
// debit accounts of the two employee-type sums.
struct InvoiceDeductionTable {
  std::map<int, std::pair<std::string, std::int32_t>> kinds;
  std::int32_t employees_account = 0;  // every type but 3
  std::int32_t partners_account = 0;   // type 3
  bool deposited_account = false;      // "UcDep" set
};

// What the writers ask of the run. The defaults answer every question with
// its default and know no department, employee or template.
class OutputServices {
 public:
  virtual ~OutputServices() = default;
  // A modal input box; nothing when cancelled.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& default_text) {
    (void)caption;
    (void)prompt;
    return default_text;
  }
  // The due-date box (DD.MM.YYYY); nothing when cancelled.
  virtual std::optional<std::string> AskDate(const std::string& preset) { return preset; }
  // A warning box (kind W).
  virtual void ShowWarning(const std::string& text) { warnings.push_back(text); }
  // Whether the run holds the department list, and a name from it (UTF-8).
  virtual bool HasDepartmentList() { return false; }
  virtual std::optional<std::string> DepartmentName(int number) {
    (void)number;
    return std::nullopt;
  }
  // Item "Y1a" of the employee of this ID, nothing when unknown.
  virtual std::optional<std::string> PersonalNumber(std::int32_t employee_id) {
    (void)employee_id;
    return std::nullopt;
  }
  // The templates of the outside program, nothing when the table is missing.
  virtual const PreAssignmentTable* PreAssignments() { return nullptr; }
  // The payee of this code, the payer of this code (0 is none).
  virtual std::optional<Payee> LookupPayee(int code) {
    (void)code;
    return std::nullopt;
  }
  virtual std::optional<Payer> LookupPayer(int code) {
    (void)code;
    return std::nullopt;
  }
  // The recipients ("PjKod") of the social-insurance levy list, in order.
  virtual std::vector<int> SocialLevyRecipients() { return {}; }
  // The payee of a health insurer from the health-insurance levy list.
  virtual std::optional<int> InsurerPayeeCode(int insurer_code) {
    (void)insurer_code;
    return std::nullopt;
  }
  // The month's deductions and the period's levy payments (recreated).
  virtual std::vector<DeductionPayment> Deductions() { return {}; }
  virtual std::vector<LevyPayment> LevyPayments() { return {}; }
  // The invoice files' deduction part: the month's deductions, the run's
  // taxes and the deduction-kind table.
  virtual std::vector<InvoiceDeduction> InvoiceDeductions() { return {}; }
  virtual std::vector<InvoiceTax> InvoiceTaxes() { return {}; }
  virtual InvoiceDeductionTable InvoiceDeductionKinds() { return {}; }

  std::vector<std::string> warnings;
};

// Values that live from the first posting of the run to its end.
struct RunValues {
  std::string document_text;
  std::int64_t item_counter = -1;  // below 0 before the first posting
  std::string posting_date;        // yyyy-mm-dd, last day of the month
  std::string export_date;         // yyyy-mm-dd, today
  std::string exporter_text;
  int money_variant = 0;
  std::optional<std::int32_t> previous_centre;
  std::string batch_label;
  bool batch_asked = false;
};

// One posting as the writers see it: a working copy whose texts are bytes of
// Windows-1250.
using Posting = payrolldata::TWVetaUcSes;

struct OutputContext {
  OutputContext(const OutputSettings& s, OutputServices& svc, MessageLines& window)
      : settings(s), services(svc), messages_window(window) {}

  const OutputSettings& settings;
  OutputServices& services;
  MessageLines& messages_window;  // the run's message window
  int format_number = 0;

  std::vector<std::string> main_lines;
  std::vector<std::string> control_lines;
  std::vector<std::string> dos_lines;
  std::vector<std::string> second_lines;
  // The Money XML of the second file (formats 86, 88), its lines taken
  // into second_lines[1] a posting at a time.
  std::shared_ptr<pel::xml::XmlTextWriter> money_xml;
  std::vector<std::string> third_lines;
  std::set<std::string> message_lines;  // shown in red at the end, once each

  // The 82-byte records of the record file, and whether it is open.
  std::vector<std::uint8_t> record_file;
  bool record_file_open = false;
  std::size_t record_count() const { return record_file.size() / 82; }

  std::string main_file, second_file, third_file, record_file_name;

  int block_number = 1;
  int line_number = 0;
  std::int64_t block_debit_total = 0;
  std::int64_t block_credit_total = 0;
  std::int64_t xml_total = 0;
  int row_counter = 0;  // format 31

  std::string export_date_text;          // formats 65, 70-79
  std::string document_designation;      // formats 31 and 34
  int due_day = 0, due_month = 0, due_year2 = 0;  // formats 14, 63, 64, 74

  RunValues run;

  // The spreadsheet copy of formats 10 and 11 through the library loaded for
  // the export: its file, entry points and whether the workbook was started.
  std::string spreadsheet_file;
  bool spreadsheet_on = false;
  bool spreadsheet_started = false;
  struct SpreadsheetCalls {
    void (*start)(const char*, const char*, const char*) = nullptr;
    void (*text)(int, int, const char*, int, int) = nullptr;
    void (*number)(int, int, int, double, int) = nullptr;
    void (*finish)() = nullptr;
  } spreadsheet;

  // Invoice files (format 51).
  std::optional<std::vector<std::string>> invoice_lines;  // every file of the run
  int invoice_file_number = 0;
  int invoice_line_count = 0;
  std::int64_t invoice_debit_total = 0;
  std::int64_t invoice_credit_total = 0;
  std::string period_end_date;  // DD.MM.YYYY
  std::string due_date_text;    // DD.MM.YYYY
  struct PayeeTexts {
    std::string document = std::string(10, ' ');
    int bank_code = 0;
    std::string account = std::string(32, ' ');
    std::string variable_symbol = "         0";
    std::string constant_symbol = "038";
    std::string bank_text = std::string(8, ' ');
  } payee;
};

}  // namespace pel::accounting::outputs
