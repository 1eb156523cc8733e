#pragma once
// The dialog "Export mzdy do CSV" (the months and the export folder), the
// protocol window of the run with its "Odeslat na SFTP" button, and the
// routine the table dispatcher runs as table form 197.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "core/app/client_commands.h"
#include "exchange/monthexport/MonthExport.h"
#include "ui/dialogs/U_Infotext.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace pel::exchange::monthexport {

class TExportFormDbCSV : public QDialog {
  Q_OBJECT
 public:
  // folder: parameter P910 (a separator is added when missing).
  TExportFormDbCSV(int processing_year, int processing_month, bool state_out, const std::string& folder,
                   QWidget* parent = nullptr);

  void BtExportClick();
  void BtCloseClick();
  void EdExpPathChange();
  // Saves the folder into P910 under the parameter record's lock.
  bool MnUlozParClick();
  void NastavenSFTPklienta1Click();

  [[nodiscard]] bool ExportChosen() const { return chosen_; }
  [[nodiscard]] const std::string& ExportFolder() const { return folder_; }
  [[nodiscard]] const std::array<bool, kMonthTags>& Months() const { return months_; }
  // The check box of a tag 1-24.
  [[nodiscard]] QCheckBox* MonthCheckBox(int tag) const { return boxes_[static_cast<std::size_t>(tag - 1)]; }

  QGroupBox* PnAkttRok = nullptr;
  QGroupBox* PnMinRok = nullptr;
  QLineEdit* EdExpPath = nullptr;
  QPushButton* BtExport = nullptr;
  QPushButton* BtClose = nullptr;
  QAction* MnUlozPar = nullptr;
  QAction* NastavenSFTPklienta1 = nullptr;

 private:
  std::array<QCheckBox*, kMonthTags> boxes_{};
  std::array<bool, kMonthTags> months_{};
  bool chosen_ = false;
  std::string folder_;
};

// The protocol window of an export: the run's lines and, when a list of
// files was saved, the button that hands it to the SFTP client.
class TExportProtocolForm : public ui::TInfotextForm {
  Q_OBJECT
 public:
  explicit TExportProtocolForm(QWidget* owner = nullptr);
  // Shows the send button for the list file; `send` starts the client.
  void PrepareSending(const std::string& file_list, std::function<bool(const std::string&)> send);
  [[nodiscard]] QPushButton* SendButton() const { return BtSftpClent; }
  [[nodiscard]] QAction* SftpSettings() const { return NastaveniSftpKlienta; }
};

// The whole run behind table form 197: the annual close refused, the
// dialog, the export and its protocol window, which stays open.
struct ExportRunSetup {
  int processing_year = 0;
  int processing_month = 1;
  bool state_out = false;
  std::string folder;  // P910
  std::int64_t company_id = 0;
  core::ClientStartParams client;
  // The dialog, shown modally; tests answer it.
  std::function<void(TExportFormDbCSV&)> show_dialog;
};
void ExportPayrollDataCsvWith(const ExportRunSetup& setup, IMonthExportSource& source,
                              std::unique_ptr<TExportProtocolForm>& protocol);
// The running program's run (flags 0).
void ExportPayrollDataCsv(int flags);
// Table form 197.
void RegisterMonthExportTableForm();

}  // namespace pel::exchange::monthexport
