#pragma once
// The payslip distribution list: the month's employees with their e-mail
// and attachment type, paired with a data set of rendered payslips (one
// member per employee, "I"n / "A"id / "OD"n / "Mes" in its header), which
// is prepared, loaded from Export/NNN_MMYY.LEF, sent and saved again so
// the sent dates survive. No Qt: the payslip run, the choice dialog, the
// mail form and the stored-report viewer are hooks, so the list works
// (and is tested) before those land.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printtemplates/StoredReports.h"

namespace pel::printtemplates {

// The grid's columns, in order.
enum DistributionColumn : int {
  kColJmeno = 0,
  kColY1b,
  kColY1a,
  kColY1e,
  kColY10d,
  kColZrusen,
  kColPE010,
  kColVypLisD,
  kColOdeslId,
  kColPE042,
  kDistributionColumns
};
struct DistributionColumnInfo {
  const char* identifier;
  const char* caption;
  const char* short_caption;
  int width;
};
[[nodiscard]] const std::array<DistributionColumnInfo, kDistributionColumns>& DistributionColumns();

// One employee of the list.
struct DistributionRow {
  std::int32_t id = -1;               // "Y1e" (and "PE001" of the personal record)
  std::int32_t personal_id = -1;      // "PE001"
  std::array<std::string, kDistributionColumns> items;  // the stored items; 7 and 8 are filled by pairing
  std::string pdf_password;           // "PE043"
  std::string qjo_password;           // "PE019"
  bool wants_mail = false;            // "PE020"
  bool marked = false;
  bool checked = false;
};

[[nodiscard]] const std::vector<std::string>& PrintChoices();  // "Všechny" ...
[[nodiscard]] const std::vector<std::string>& SendChoices();

struct DistributionRecipient {
  std::int32_t id;
  std::string name;
  std::string email;
};

// What the mail form is given for one employee.
struct DistributionAttachment {
  bool handle = false;    // false: the mail form skips the employee
  std::int32_t id = -1;   // the employee asked for
  int type = 0;           // 1 PDF, otherwise QJO
  bool joined = false;    // several members: the whole set is handed over
  const TQJFFileSetObject* set = nullptr;
  std::optional<TByteStream> member;  // the employee's one member, unpacked
  std::string period;
  std::string password;
  std::string email;
  std::string name;
  std::string personal_number;
};

struct DistributionSend {
  bool send_without_password = false;  // the mail form's switch ("PdfPas.off")
  std::string sender;
  std::string subject;
  std::string attachment_name;  // "Výplatní lístek"
  std::vector<DistributionRecipient> recipients;
  std::function<DistributionAttachment(std::int32_t id, bool force)> provide;
  std::function<void(std::int32_t id, const std::string& when)> mark_sent;
};


// ---- which payslips the screen runs ------------------------------------------------

// The installation's company-ID lists (settings; empty by default): who is
// asked the kind of payslip, lists A-D of the variant and the view, the
// company E that keeps the forms, and the companies whose mail needs the
// internal protected domain set.
struct DistributionCompanyLists {
  std::vector<std::int32_t> asked, a, b, c, d;
  std::int32_t e = -1;
  std::vector<std::int32_t> protected_domain;
};

// The lists live in "DISTRIB.INI" of the installation's GLOBAL\WIN folder,
// section "CompanyLists": "Asked", "A" to "D" and "ProtectedDomain" hold
// company IDs ("P002") separated by commas, semicolons or blanks, "E" one
// ID. A missing file or key lists nothing (true). A value that is not such
// a list makes the whole file count for nothing (empty lists, false): a
// typing error must not move a company into another list.
inline constexpr const char* kCompanyListsFile = "DISTRIB.INI";
[[nodiscard]] bool LoadDistributionCompanyLists(const std::string& path, DistributionCompanyLists& lists);
// The running installation's lists; empty without start parameters.
[[nodiscard]] DistributionCompanyLists InstallationCompanyLists();
[[nodiscard]] bool CompanyListed(const std::vector<std::int32_t>& list, std::int32_t company_id);

enum class PayslipView { PlainPaper, Bvst, Vl2, OntoForms };

struct DistributionSetup {
  int answer = 0;    // 0 not asked, 6 Yes (onto forms), 7 No (plain paper)
  int variant = 1;   // of the plain-paper payslips
  bool send_without_password = false;
  PayslipView view = PayslipView::OntoForms;
};

// The opening's choices: the question "Chcete výplatní lístky do formuláře
// (Ne = na čistý papír) ?" when "VolbaVyb.ON" is in the program folder or
// the company is listed, the switch of "PdfPas.off", the variant and the
// payslip view. tests_folder holds "OldVLbvst.txt".
[[nodiscard]] DistributionSetup ChooseDistributionSetup(const std::string& program_folder,
                                                        const std::string& tests_folder, std::int32_t company_id,
                                                        char p124, const DistributionCompanyLists& lists);

// What one run prints or stores: the payslips, and the mode or variant
// they are run with (the plain-paper variant is negative when storing;
// the payslips onto forms ask whether one goes on a page when printing).
struct PayslipRun {
  PayslipView view = PayslipView::OntoForms;
  int argument = 1;
};
[[nodiscard]] PayslipRun ChoosePayslipRun(const DistributionSetup& setup, int mode, std::int32_t company_id,
                                          char p124, const DistributionCompanyLists& lists);

struct DistributionHooks {
  // Runs the payslips of the rows as `run` says: mode 1 prints; mode 2
  // stores them into the set given. False when nothing was done.
  std::function<bool(const std::vector<int>& rows, int mode, const PayslipRun& run, TQJFFileSetObject* out)>
      run_payslips;
  // The choice dialog: the index chosen, or -1 when cancelled.
  std::function<int(const std::vector<std::string>& choices, int preselected)> choose;
  // The mail form, shown modally.
  std::function<void(const DistributionSend&)> send;
  // The stored-report viewer over the members of one employee.
  std::function<void(const std::vector<TByteStream>& members)> show_members;
};

// What the stored outputs' mail lists share (the payslips' and the stored
// reports'): the rows a send choice takes (0 all, 1 marked, 2 not sent
// yet, 3 with an address, 4 the current row, 5 checked; a row without a
// member is never taken), a row by employee ID, and a member of the output
// unpacked (none for a missing or damaged one).
[[nodiscard]] std::vector<DistributionRecipient> ChosenRecipients(const std::vector<DistributionRow>& rows, int choice,
                                                                  int current_row);
[[nodiscard]] const DistributionRow* FindRowById(const std::vector<DistributionRow>& rows, std::int32_t id);
[[nodiscard]] std::optional<TByteStream> OutputMember(const TQJFFileSetObject* set, int index);

class TPayslipDistribution {
 public:
  // export_root: the sending program's data folder (ending with '/'); the
  // saved outputs lie in its "Export/".
  TPayslipDistribution(std::vector<DistributionRow> rows, std::string export_root, DistributionHooks hooks);

  [[nodiscard]] std::vector<DistributionRow>& Rows() { return rows_; }
  void SetCurrentRow(int row) { current_row_ = row; }
  [[nodiscard]] std::string CellText(int row, int column) const;
  [[nodiscard]] const TQJFFileSetObject* DataSet() const { return set_.get(); }
  [[nodiscard]] TQJFFileSetObject* DataSet() { return set_.get(); }
  [[nodiscard]] std::string ExportFolder() const { return export_root_ + "Export/"; }

  // The rows of a print choice; empty after the warning when none fits.
  [[nodiscard]] std::vector<int> BuildPrintSelection(int choice);
  bool PrintOrStorePayslips(int mode);
  bool PrepareOutput();
  bool PairOutputWithGrid();
  // Saves the set under its file name or the next free Export/NNN_MMYY.LEF;
  // false after telling the user why it could not be saved.
  bool SaveOutput();
  bool LoadOutputFromFile(const std::string& file_name);
  bool DeleteOutputFile(const std::string& file_name);
  void SendPayslips(const std::string& sender);
  [[nodiscard]] DistributionAttachment ProvideAttachment(std::int32_t id, bool force) const;
  void MarkSent(std::int32_t id, const std::string& when);
  void ShowStoredPayslip();
  // The opening's choices, which every payslip run follows.
  void SetPayslipChoice(const DistributionSetup& setup, std::int32_t company_id, char p124,
                        DistributionCompanyLists lists);

  // Takes over a set (the prepared output).
  void TakeDataSet(std::unique_ptr<TQJFFileSetObject> set);

 private:
  [[nodiscard]] const DistributionRow* FindById(std::int32_t id) const;
  [[nodiscard]] std::optional<TByteStream> Member(int index) const;

  std::vector<DistributionRow> rows_;
  std::string export_root_;
  DistributionHooks hooks_;
  std::unique_ptr<TQJFFileSetObject> set_;
  int current_row_ = -1;
  bool send_without_password_ = false;
  DistributionSetup setup_;
  std::int32_t company_id_ = 0;
  char p124_ = ' ';
  DistributionCompanyLists lists_;
};

}  // namespace pel::printtemplates
