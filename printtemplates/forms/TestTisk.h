#pragma once
// The reprint list: the catalogued reports of the period (checked and
// dated when their file is there, disabled otherwise) and the other report
// files found in the period's report folder and in the folders the user
// added (kept in Printavo.INI). A double click or Enter opens a line
// through the launcher.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "printtemplates/TextReportLauncher.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace pel::printtemplates {

class TFtisksez : public QDialog {
  Q_OBJECT
 public:
  // mode 'A' payroll reports, any other letter work-ticket wage reports.
  TFtisksez(char mode, TextReportFolders folders, TextReportHooks hooks, QWidget* parent = nullptr);

  // Adds a search folder (as the folder dialog's answer would).
  void AddFolder(const std::string& folder);
  // Removes the selected folder and its reports.
  void RemoveSelectedFolder();

 protected:
  // Closing keeps the folder list in Printavo.INI.
  void done(int result) override;

 private:
  void Fill();
  void OpenCatalogueLine(QListWidgetItem* item);
  void OpenOtherLine(QListWidgetItem* item);

  char mode_;
  TextReportFolders folders_;
  TextReportHooks hooks_;
  std::vector<std::string> extra_folders_;
  ReprintList list_;
  QLabel* label_ = nullptr;
  QListWidget* catalogue_ = nullptr;
  QListWidget* others_ = nullptr;
  QListWidget* folder_list_ = nullptr;
  QPushButton* remove_ = nullptr;
};

// The stored-report action: codes up to 3997 open launcher number code -
// 3000, 3999 the reprint list of payroll reports, 3998 that of work-ticket
// wage reports.
void RunStoredTextReport(std::int32_t code);

}  // namespace pel::printtemplates
