#pragma once
// The dialog of the personal-number tool: the input and the output file
// (each with its file dialog), the button "Převést a doplnit" and the note
// on what the tool does. The two names are kept per company in the shared
// settings file "MainTab.ini".

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace pel::exchange::exports {

class TFormCSVImport : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCSVImport(QWidget* parent = nullptr);
  ~TFormCSVImport() override;

  // The names remembered for the company into the edits (empty when none).
  void LoadSettings();
  // Both edits into the settings file; a failure is not told.
  void SaveSettings() const;
  // The checks of the two names, then the conversion; true when it ran.
  bool BtRefreshClick();

  QLineEdit* DEditIn = nullptr;
  QLineEdit* DEditOut = nullptr;
  QToolButton* BtIn = nullptr;
  QToolButton* BtOut = nullptr;
  QPushButton* BtRefresh = nullptr;
  QLabel* LbNote = nullptr;
  QMenuBar* MainMenu = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Browse(QLineEdit* edit, bool save);
};

// The settings file and section of the company ("MainTab.ini" of the shared
// folder, copied from the payroll program's folder when missing there).
[[nodiscard]] std::string CsvToolSettingsFile();
[[nodiscard]] std::string CsvToolSettingsSection();

// The opener the table dispatcher calls ("W187T", 3).
void OpenCsvPersonalNumberTool(const std::string& table_code, int flags);
// Registers it as table form 186.
void RegisterCsvPersonalNumberTableForm();

}  // namespace pel::exchange::exports
