#pragma once
// The import file frame the import windows embed: the kind of input (DBF or
// separated text), its code page, the import folder and the separators,
// over the caller's exchange settings, and the list of the folder's files
// the import offers. The caller validates and stores the choice before it
// reads the chosen file.
#include <QWidget>
#include <string>

#include "payrolldata/dbf/Type_Db_obj.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace pel::exchange {

class TFr_ReadDbf : public QWidget {
  Q_OBJECT

 public:
  // The settings belong to the caller and outlive the frame; the frame
  // shows them at once and writes them back only in StoreSettings.
  TFr_ReadDbf(QWidget* owner, std::string base_name, int list_mode, payrolldata::Type_ParamDb_obj& settings);

  // Every label and input but the file list.
  void DisableInputs();
  // List mode 2: only the file list and its label; otherwise everything the
  // data type allows.
  void EnableInputs();
  // The folder, code-page and separator checks in this order, each refusal
  // told to the user; true when all pass.
  bool ValidateInputs();
  bool CheckFolder();
  bool CheckCodePage();
  bool CheckSeparators();
  // The controls into the settings, the folder with its trailing separator.
  void StoreSettings();
  // "DBF" or "TXT" by the chosen data type.
  [[nodiscard]] std::string DataTypeExtension() const;
  // Drops the chosen file from the list; the first one left is chosen.
  void RemoveSelectedFile();
  // Lists the files of the typed folder the import offers.
  void FillFileList();
  // The chosen file's name (empty when none) and the number listed.
  [[nodiscard]] std::string SelectedFile() const;
  [[nodiscard]] int FileCount() const;

  QLabel *L_TypDb, *L_KodCS, *L_Adresar, *L_OddelovacPolozek, *L_OddelovacZaznamu, *L_OddelovacDesetin, *L_Soubory;
  QComboBox *cb_TypDb, *cb_KodCS, *cb_OddelPol, *cb_OddelVet, *cb_OddelDes;
  QLineEdit* de_Adresar;
  QListWidget* Lb_Soubory;

 private:
  void ShowSettings();
  void DataTypeChanged();
  // The choice of the boxes as a settings record (the folder as typed).
  [[nodiscard]] payrolldata::Type_ParamDb_obj Chosen() const;
  [[nodiscard]] std::string TypedFolder() const;
  [[nodiscard]] bool IsDbf() const;

  std::string base_name_;
  int list_mode_;
  payrolldata::Type_ParamDb_obj& settings_;
};

}  // namespace pel::exchange
