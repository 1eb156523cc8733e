#pragma once
// The list screen "Seznam zaměstnanců pro odeslání sestavy": the month's
// employees with e-mail and attachment type, over the distribution list of
// printtemplates/PayslipDistribution. The mail frame below the grid calls
// the screen's frame actions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/PayslipDistribution.h"
#include "printtemplates/forms/FrameTPostrel.h"
#include "printtemplates/forms/Postrel.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::printtemplates {

inline constexpr const char* kDistributionTitle = "Seznam zaměstnanců pro odeslání sestavy";

// What the list screens of the stored outputs' mail lists share (the
// payslips' and the stored reports'): the data row of an employee ID (-1
// for none), the grid's marks, checks and current row taken into the rows
// (the current data row answered, -1 without a form), and the rows' texts
// again after a pairing.
[[nodiscard]] int DistributionRowIndexById(const std::vector<DistributionRow>& rows, int id);
int SyncDistributionSelection(tableview::TKovraRol& screen, std::vector<DistributionRow>& rows);
void RefreshDistributionRows(tableview::TKovraRol& screen);

class TabAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* view, std::vector<DistributionRow> rows,
                      std::string export_root, DistributionHooks hooks);
  ~TabAkKmUdKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TPayslipDistribution& Distribution() { return distribution_; }

  // The frame's actions.
  bool PrintPayslips();  // "Aktuální sestava výpl. lístků"
  bool PrepareOutput();  // "Naplnit nový výstup výpl. lístků"
  void SendPayslips(const std::string& sender);  // "Předat k odeslání"
  bool LoadOutputFromFile(const std::string& file_name);  // "Naplnit výstup výpl. lístků z disku"
  bool DeleteOutputFile(const std::string& file_name);    // "Smazat položku"

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  [[nodiscard]] int FindRowById(int id) override;

  // The functions the mail frame below the grid calls; the mail folder's
  // settings folder is `set_dir`, the sender the logged-in user's e-mail.
  void BindMailFrame(std::string set_dir, long user_id);
  [[nodiscard]] TFFuncNastav& FrameFunctions() { return frame_functions_; }
  [[nodiscard]] TFrameMail* MailFrame() const { return mail_frame_; }
  void SetMailFrame(TFrameMail* frame) { mail_frame_ = frame; }
  [[nodiscard]] const std::string& ExportRoot() const { return export_root_; }

 private:
  // Marks, checks and the current row from the grid into the list.
  void SyncSelection();
  // Columns 8 and 9 again after a pairing.
  void RefreshPairing();

  TPayslipDistribution distribution_;
  std::string export_root_;
  TFFuncNastav frame_functions_;
  TFrameMail* mail_frame_ = nullptr;  // owned by the form
};

// One employee's mail-form data from the screen's attachment: his one
// member or, joined, every member of his in the set (unpacked when the set
// is packed); nullopt when the mail form is to skip him.
[[nodiscard]] std::optional<TPostrelExport> PostrelExportOf(const DistributionAttachment& a);
// The screen's send hook: the mail form with the screen's sender, subject,
// recipients and callbacks, shown modally.
void SendThroughPostrel(const DistributionSend& send, TPostrelContext context, QWidget* parent = nullptr);
// "Postrel - Disk: " + the start drive letter + " - " + the company name.
[[nodiscard]] std::string DistributionPostrelCaption();
// The preview's mail of stored pages: the output's pages keyed by an
// employee number (page < 0 every page, else that page) go into a data set,
// each employee of `rows` among them is a recipient of the mail form with
// his own pages, and a set with a sent page is kept as
// data_dir + "ExportOst/NNN_MMYY.LEF".
void MailStoredPagesOf(const reportengine::TSestVystup& output, int page, std::vector<DistributionRow> rows,
                       const std::string& sender, TPostrelContext context, const std::string& data_dir, int month,
                       int year, QWidget* parent = nullptr);
// The same for the running program: its employees, its user and folders.
void MailStoredPages(const reportengine::TSestVystup& output, int page);
// The mail form's settings as the running program has them.
[[nodiscard]] TPostrelContext ProgramPostrelContext();

// The rows of the screen: every employee of the view with its personal
// record ("PE001", "PE010", "PE019", "PE020", "PE042", "PE043").
[[nodiscard]] std::vector<DistributionRow> DistributionRowsOf(tableview::TExtTableIndexFilter& view);

// Declares the columns, builds the form and shows it modally.
// With `frame` the mail frame sits below the grid.
void ShowPayslipDistributionScreen(TabAkKmUdKovraRoluj& screen, const std::string& table_code, bool read_only,
                                   const std::string& parameter, int mode, bool frame = false);

// Opens the screen (table action 1056) modally; the hooks reach the payslip
// run, the mail form and the viewer where they exist.
void OpenPayslipDistributionScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                                   bool frame_flag, tableview::TExtTableIndexFilter* filter, int mode,
                                   DistributionHooks hooks);
bool ClosePayslipDistributionScreen();
[[nodiscard]] TabAkKmUdKovraRoluj* PayslipDistributionScreen();
// What the programs give the screen: the payslip runs (the hooks a caller
// of OpenPayslipDistributionScreen leaves empty) and the view of the
// payslip class the opening chooses, when no view is handed in. Without
// them the screen says the payslips are not available.
using TDistributionViewFactory = std::function<std::unique_ptr<tableview::TExtTableIndexFilter>(PayslipView)>;
void InstallPayslipDistribution(DistributionHooks hooks, TDistributionViewFactory make_view);

// Table form 55 (table action 1056).
void RegisterPayslipDistributionTableForm();

}  // namespace pel::printtemplates
