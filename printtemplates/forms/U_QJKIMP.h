#pragma once
// The window of the key-file import: the folder of the key files, whether
// to ask before a password is replaced, and the log of the last import
// (newest line first). The employees and the writing of their personal
// records are given to it, so the window is tested without data files.

#include <QDialog>

#include <string>

#include "printtemplates/QJKImport.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::master {
class TPersStream;
}

namespace pel::printtemplates {

class TQJKImportF : public QDialog {
  Q_OBJECT
 public:
  // settings_path: the program's INI file (section "LOADQJKSET").
  TQJKImportF(KeyImportEmployees employees, std::string settings_path, QWidget* parent = nullptr);
  ~TQJKImportF() override;

  void EdDirectoryExit();
  void Button1Click();

 private:
  KeyImportEmployees employees_;
  std::string settings_path_;
  QLineEdit* directory_ = nullptr;
  QCheckBox* override_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
};

// The employees of a loaded view with their personal records; the store
// sets "PE019" and writes the record through the stream (a key that is no
// digest is not stored).
[[nodiscard]] KeyImportEmployees KeyImportEmployeesOf(tableview::TExtTableIndexFilter& view,
                                                      master::TPersStream* stream);

// Table form 71: all employees with their personal records, the personal
// data file held whole while the window is open (another user editing it
// is told and the window does not open).
bool OpenQJKImport(int mode);
void RegisterQJKImportTableForm();

}  // namespace pel::printtemplates
