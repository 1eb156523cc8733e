#pragma once
// The e-mail lists of stored reports: the taxpayer's declarations, the
// requests for the annual settlement and reports sent earlier by e-mail.
// Each list pairs the employees with an output set (one member per
// employee; for the tax forms a last member common to all), hands the
// chosen employees to the mail form and keeps, per employee, when his
// member was sent, saving the set as NNN_MMYY.LEF in the variant's folder.
// No Qt: the report run, the choice dialog, the mail form and the viewer
// are hooks, so the lists are tested without windows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printtemplates/PayslipDistribution.h"
#include "printtemplates/StoredReports.h"

namespace pel::exchange::reportmail {

using printtemplates::DistributionRow;
using printtemplates::TByteStream;
using printtemplates::TQJFFileSetObject;

// RecordSheets: the pension record sheets (ELDP) of the period, one
// employee a row, each member a printed sheet half.
enum class MailListVariant { Declarations, Requests, SentReports, RecordSheets };

struct MailListVariantInfo {
  int action_code;
  const char* form_key;
  int frame_kind;            // of the mail frame below the grid
  const char* folder;        // below the mail module's data folder
  const char* document_name; // written into the containers
  bool offers_checked;       // "Zatržené" among the choices
  bool has_report;           // runs a report to fill an output
  const char* first_box;     // caption of the print frame's year box; null: no print frame
  const char* title = nullptr;       // of the screen; null: kMailListTitle
  const char* load_subject = nullptr;  // named when the screen cannot load; null: the title
};
[[nodiscard]] const MailListVariantInfo& VariantInfo(MailListVariant variant);

inline constexpr const char* kMailListTitle = "Seznam zaměstnanců pro odeslání sestavy";

// The grid's columns after the marker column, numbered 1 to 10.
struct MailListColumn {
  const char* identifier;
  const char* header;
  const char* hint;
  int max_length;
  int format;
  char align;  // 'L', 'R', 'C'
  int width;
  const char* mask;
};
[[nodiscard]] const std::array<MailListColumn, printtemplates::kDistributionColumns>& MailListColumns();

[[nodiscard]] std::vector<std::string> FillChoices(MailListVariant variant);
[[nodiscard]] std::vector<std::string> SendChoices(MailListVariant variant);

// The report's options read from the print frame's two boxes.
struct ReportOptions {
  bool year_option = true;
  bool colour = false;
};
// The year option is the opposite of the first box; without the print
// frame (nullopt) the defaults stand.
[[nodiscard]] ReportOptions ReportOptionsFromBoxes(std::optional<bool> first_box, std::optional<bool> colour_box);

// "VL - 20YY/MM" for a four-character period, else "VL - " + the text;
// the record sheets' mails begin "EVL - ".
[[nodiscard]] std::string MailSubject(MailListVariant variant, const std::string& mes);

// What the mail form gets for one employee.
struct MailListAttachment {
  bool go_on = false;         // false: the mail form skips the employee
  std::int32_t id = -1;
  int kind = 0;               // "PE042": 1 PDF, otherwise a container
  std::vector<TByteStream> pages;  // unpacked; empty: the mail form reports what is missing
  std::string period;
  std::string password;
  std::string email;
  std::string name;
  std::string personal_number;
};

using MailListRecipient = printtemplates::DistributionRecipient;

struct MailListSend {
  std::string sender;
  std::string subject;
  std::string document_name;
  bool allow_without_password = false;
  std::vector<MailListRecipient> recipients;
  std::function<MailListAttachment(std::int32_t id, bool checks_off)> provide;
  std::function<void(std::int32_t id, const std::string& when)> mark_sent;
};

struct MailListHooks {
  // The variant's report over the rows: kind 1 prints, kind 2 fills `out`
  // in its e-mail mode. False when it did nothing.
  std::function<bool(const std::vector<int>& rows, int kind, const ReportOptions& options,
                     TQJFFileSetObject* out)>
      run_report;
  // The selection dialog: the 0-based choice, -1 for "Storno".
  std::function<int(const std::vector<std::string>& choices, int preselected)> choose;
  // The mail form, shown modally while the list is hidden.
  std::function<void(const MailListSend& send)> send;
  // The stored-report viewer over pages shown one after another.
  std::function<void(const std::vector<TByteStream>& pages)> show_pages;
  // A file was saved or deleted: the frame rescans its folder.
  std::function<void()> files_changed;
};

class TReportMailList {
 public:
  // mail_data_dir: the mail module's data folder, ending in "/"; month and
  // year: the processing period the saved names carry.
  TReportMailList(MailListVariant variant, std::vector<DistributionRow> rows, std::string mail_data_dir,
                  int month, int year, MailListHooks hooks);

  [[nodiscard]] MailListVariant Variant() const { return variant_; }
  [[nodiscard]] std::vector<DistributionRow>& Rows() { return rows_; }
  void SetCurrentRow(int row) { current_row_ = row; }
  void SetAllowWithoutPassword(bool allow) { allow_without_password_ = allow; }
  [[nodiscard]] std::string OutputFolder() const;
  // The grid's text of a column (0-based after the marker column).
  [[nodiscard]] std::string CellText(int row, int column) const;
  [[nodiscard]] const TQJFFileSetObject* OutputSet() const { return set_.get(); }
  [[nodiscard]] TQJFFileSetObject* OutputSet() { return set_.get(); }

  // The rows of a 0-based fill choice; empty after the warnings when none
  // fits (the current row without an employee warns twice).
  [[nodiscard]] std::vector<int> ChosenEmployees(int choice);
  // Kind 1 prints, kind 2 fills an output; true unless a check refused.
  bool RunForChosenEmployees(int kind, const ReportOptions& options);
  bool FillNewMailOutput(const ReportOptions& options);
  bool LoadMailOutputFromFile(const std::string& path);
  bool ShowMailOutputInGrid();
  bool DeleteMailOutputFile(const std::string& path);
  // False after telling the user why nothing was saved.
  bool SaveMailOutput();
  void SendMailOutput(const std::string& sender);
  [[nodiscard]] MailListAttachment ProvideEmployeeAttachment(std::int32_t id, bool checks_off) const;
  void MarkEmployeeSent(std::int32_t id, const std::string& when);
  void Preview();

  // Takes over an output set made elsewhere.
  void TakeOutputSet(std::unique_ptr<TQJFFileSetObject> set);

 private:
  [[nodiscard]] const DistributionRow* FindById(std::int32_t id) const;
  [[nodiscard]] std::optional<TByteStream> Member(int index) const;
  [[nodiscard]] std::vector<int> MembersOf(std::int32_t id) const;
  [[nodiscard]] bool AnyMarked() const;
  // The tax forms add a last member common to all employees.
  [[nodiscard]] bool HasCommonMember() const;

  MailListVariant variant_;
  std::vector<DistributionRow> rows_;
  std::string data_dir_;
  int month_;
  int year_;
  MailListHooks hooks_;
  std::unique_ptr<TQJFFileSetObject> set_;
  int current_row_ = -1;
  bool allow_without_password_ = false;
};

}  // namespace pel::exchange::reportmail
