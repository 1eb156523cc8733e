#pragma once
// The three e-mail list screens of stored reports ("Seznam zaměstnanců pro
// odeslání sestavy"): declarations (table form 190), requests (191) and
// reports sent earlier (201), each over TReportMailList with the mail frame
// below its grid and, for the tax forms, the print frame above it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/reportmail/ReportMailList.h"
#include "printtemplates/forms/FrameTPostrel.h"
#include "printtemplates/forms/Postrel.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::exchange::reportmail {

class TabAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  TabAkKmUdKovraRoluj(MailListVariant variant, tableview::TExtTableIndexFilter* view,
                      std::vector<DistributionRow> rows, std::string data_dir, int month, int year,
                      MailListHooks hooks);
  ~TabAkKmUdKovraRoluj() override;

  virtual void DeclareColumns();
  [[nodiscard]] TReportMailList& List() { return list_; }
  [[nodiscard]] const std::string& DataDir() const { return data_dir_; }

  // The frame's actions.
  bool PrintReport();                               // "Tisk sestavy"
  bool FillNewMailOutput();                         // "Naplnit nová prohlášení"
  void SendMailOutput(const std::string& sender);   // "Předat k odeslání"
  bool LoadMailOutputFromFile(const std::string& path);
  bool DeleteMailOutputFile(const std::string& path);
  // The year and colour boxes of the print frame above the grid.
  [[nodiscard]] ReportOptions PrintFrameOptions() const;

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  [[nodiscard]] int FindRowById(int id) override;

  void BindMailFrame(std::string set_dir, long user_id);
  [[nodiscard]] printtemplates::TFFuncNastav& FrameFunctions() { return frame_functions_; }
  [[nodiscard]] printtemplates::TFrameMail* MailFrame() const { return mail_frame_; }
  void SetMailFrame(printtemplates::TFrameMail* frame) { mail_frame_ = frame; }

 private:
  void SyncSelection();
  void RefreshPairing();

  TReportMailList list_;
  std::string data_dir_;
  printtemplates::TFFuncNastav frame_functions_;
  printtemplates::TFrameMail* mail_frame_ = nullptr;  // owned by the form
};

// The mail form's data of one employee; nullopt when it is to skip him.
[[nodiscard]] std::optional<printtemplates::TPostrelExport> PostrelExportOf(const MailListAttachment& a);
// The list's send hook: the mail form with the list's sender, subject,
// recipients and callbacks, shown modally.
void SendThroughMailForm(const MailListSend& send, printtemplates::TPostrelContext context,
                         QWidget* parent = nullptr);

// The marker files of the program folder: "PdfPas.off" allows an
// attachment without password; without "VolbaVyb.ON" the permission is
// switched off first; otherwise it keeps `current`.
[[nodiscard]] bool AllowWithoutPassword(const std::string& program_folder, bool current);

// Declares the columns, builds the form and shows it modally.
void ShowReportMailScreen(TabAkKmUdKovraRoluj& screen, const std::string& table_code, bool read_only,
                          const std::string& parameter, int mode, bool frame);

// A list whose rows and screen its caller makes (the record sheets'): the
// maker gets the view with its personal data loaded, the mail module's
// folder, the period and the hooks of the dialogs, the mail form and the
// viewer, and returns the screen with its rows and its report run. It may
// throw; the screen is then not shown.
using TMailListScreenMaker = std::function<std::unique_ptr<TabAkKmUdKovraRoluj>(
    tableview::TExtTableIndexFilter& view, const std::string& data_dir, int month, int year, MailListHooks hooks)>;
void OpenMailListWith(MailListVariant variant, const std::string& form_key, bool read_only,
                      const std::string& parameter, bool frame_flag, tableview::TExtTableIndexFilter* view, int mode,
                      const TMailListScreenMaker& make);
bool CloseMailList(MailListVariant variant);
// The listed employees of the view (records with the load marker left out)
// and each row's position in the view.
void ListedRows(tableview::TExtTableIndexFilter& view, std::vector<DistributionRow>& rows, std::vector<int>& positions);

// The tax reports' runs the programs install (print or e-mail mode over the
// chosen rows of the view); without them filling says that the report is
// not available.
using TMailListReportRun = std::function<bool(tableview::TExtTableIndexFilter& view, const std::vector<int>& rows,
                                              int kind, const ReportOptions& options, TQJFFileSetObject* out)>;
void InstallMailListReport(MailListVariant variant, TMailListReportRun run);

// Table forms 190, 191 and 201.
void RegisterReportMailTableForms();

}  // namespace pel::exchange::reportmail
