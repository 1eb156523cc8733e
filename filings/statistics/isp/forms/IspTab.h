#pragma once
// The dialog of the ISP survey (TIspDial, action code 1138): the return of
// the current month, of the first half-year or of the year, the survey
// parameters form and the protocol of the last export. The export folder is
// the one the ISP and ISPV dialogs share per company.

#include <QDialog>

#include <functional>
#include <string>

#include "filings/statistics/common/SurveyExportFolder.h"

class QPushButton;

namespace pel::filings::statistics::isp {

// The ministry's page on the survey.
inline constexpr const char* kIspWebPage =
    "https://www.mfcr.cz/cs/o-ministerstvu/zakladni-informace/informacni-systemy/is-o-platech";
inline constexpr int kIspDialogHelpContext = 50000;
inline constexpr int kIspHelpMenuContext = 60230;

// What the dialog does beyond its own checks (tests put their own).
struct IspDialogServices {
  // The save dialog: the name (without folder) and the folder (with a
  // trailing separator) in and out; false when cancelled. It may throw.
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_file;
  // ExportIspFile(M, no table, path).
  std::function<int(int months, const std::string& path)> export_file;
  std::function<void()> show_protocol;
  std::function<void(QWidget* parent)> open_parameters;
  std::function<void(int context)> help;
};
[[nodiscard]] IspDialogServices DefaultIspDialogServices();

class TIspDial : public QDialog {
  Q_OBJECT

 public:
  TIspDial(QWidget* parent, IspDialogServices services);
  ~TIspDial() override;

  void UpdateProtocolButton();
  void EnableButtons(bool on);
  // The export of a button's tag (1 the month, 2 the half-year, 3 the year).
  void BtExportPolClick(int tag);
  // The save dialog through the service; its failure is the warning
  // "Chyba ukládací dialog " with the reason, and false.
  bool AskExportFile(std::string& name, std::string& folder, const std::string& extension);
  [[nodiscard]] const TSurveyExportFolder& ExportFolder() const { return folder_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  IspDialogServices services_;
  TSurveyExportFolder folder_;
  QPushButton* edit_ = nullptr;
  QPushButton* month_ = nullptr;
  QPushButton* half_ = nullptr;
  QPushButton* year_ = nullptr;
  QPushButton* protocol_ = nullptr;
};

// The protocol file of the period ("ispprot.ses" in the report folder).
[[nodiscard]] std::string IspProtocolPath();

// The handler of action 1138 and the closer the router calls after it.
void ShowIspDialog();
bool FreeIspParams();
// Binds both to table form 137.
void RegisterIspTableForm();

}  // namespace pel::filings::statistics::isp
