#pragma once
// The production wages of an outside system in the payroll period: the
// form that takes the month's file from drive A or B, the network drive,
// a typed folder or any file chosen by hand and stores it in the period
// (the CSV forms converted on the way), the read-only preview of the
// stored production file, and the transfer into the hand-over with its
// protocol. Only in state IN.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "base/app/AppContext.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/forms/WtScreenSupport.h"
#include "worktickets/transfer/production_files.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::worktickets::forms {

// The help topic of the form ("Nápověda" › "Aktuální").
inline constexpr int kProductionImportHelpContext = 60205;
inline constexpr const char* kProductionWarning = " !!! Soubor není dostupný na žádném volitelném umístění  !!!";

class TFormVyrobaImport : public QDialog {
  Q_OBJECT
 public:
  TFormVyrobaImport(TProductionSource kind, const TProductionImport& import, QWidget* parent = nullptr);
  ~TFormVyrobaImport() override;

  void BtRefreshClick();
  void DEditChange();
  // Imports the file at the path (a Windows path of the start code or a
  // native one); true when it was stored.
  bool ImportFile(const std::string& source);
  [[nodiscard]] const std::string& ExpectedName() const { return name_; }

  QLabel* LbCaption = nullptr;
  QLabel* LbUpozorneni = nullptr;
  QLineEdit* DEdit = nullptr;
  QPushButton* BtDisketaA = nullptr;
  QPushButton* BtDisketaB = nullptr;
  QPushButton* BtSitDisk = nullptr;
  QPushButton* BtVybrAdres = nullptr;
  QPushButton* BtRefresh = nullptr;
  QPushButton* BitBtnFindFile = nullptr;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void UpdateSourceButtons();
  [[nodiscard]] std::string NetworkRoot() const;
  void LoadSettings();
  void SaveSettings();

  TProductionImport import_;
  std::string name_;
};

// Table actions 1090, 1091, 1144, 1165 and 1211: the form for the source
// kind, shown modally; in state OUT only the message.
void OpenProductionImport(const std::string& table_code, TProductionSource kind);

// The stored production file, one row a record (table action 1158).
class TMSVyrobaKovraRoluj : public tableview::TKovraRol {
 public:
  TMSVyrobaKovraRoluj(tableview::TExtTableIndexFilter* data, TFoundProductionFile file,
                      std::vector<TProductionRecord> records);
  ~TMSVyrobaKovraRoluj() override;
  void DeclareColumns();
  [[nodiscard]] const TFoundProductionFile& File() const { return file_; }

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  TFoundProductionFile file_;
  std::vector<TProductionRecord> records_;
};

void OpenProductionPreview(const std::string& table_code, const std::string& parameter_text, int mode);
bool CloseProductionPreview();
[[nodiscard]] TMSVyrobaKovraRoluj* ProductionPreviewScreen();

// Table actions 1155 (the production file) and 1166 (the DBF summary):
// the transfer with the period's settings, its protocol shown at the end.
void RunProductionTransfer(TProductionSource kind);

// The source kinds' form numbers of the dispatcher.
void RegisterProductionForms();

}  // namespace pel::worktickets::forms
