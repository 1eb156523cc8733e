#pragma once
// The import form "Import dat" of both portal clients: it loads a filing,
// runs the eight import steps with their status list and result lines,
// shows the filing, the envelope and the two listings, saves the envelope
// on request and hands the new item over to the query list.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "clients/submission/SubmissionImport.h"
#include "clients/submission/XmlTreeView.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pel::clients::submission::forms {

struct TImportFormContext {
  // The run the form drives (owned by the caller, reused for every import).
  TSubmissionImport* run = nullptr;
  // The settings' folders of input and output XML, and their writers.
  std::string input_folder;
  std::function<void(const std::string&)> store_input_folder;
  std::string output_folder;
  std::function<void(const std::string&)> store_output_folder;
  std::string program_folder;
  // The save dialog: the chosen path, nullopt when cancelled. Empty: a file
  // dialog.
  std::function<std::optional<std::string>(const std::string& proposed_path)> choose_save_path;
  // The hand-over's fixed options (company prefix, verbose log, keep marker).
  THandOverOptions hand_over;
  // Keeps "Zobrazovat &data k podpisu" in the user's settings.
  std::function<void(bool)> store_show_data;
  // The portal log-in fields the main window fills.
  std::string uid;
  std::string password;
};

class TFmNacti : public QDialog {
  Q_OBJECT

 public:
  TFmNacti(TClientVariant variant, TImportFormContext context, QWidget* parent = nullptr);
  ~TFmNacti() override;

  // "Vstupní soubor :" and "Výstupní soubor :".
  void SetInputCaption(const std::string& text);
  void SetOutputCaption(const std::string& text);
  // The input of the next import: a file, as the main window picked it.
  void SetInputFile(const std::string& path);

  // Clears the results and loads the input; true when it was read.
  bool FormActivate();
  void BtImportClick();
  // The hand-over of the interactive path; true when an item was added.
  bool BtSendClick();
  void BtSaveClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormClose();
  void ShowResults();
  void ShowInputViews();
  void ShowOutputViews();
  void ShowNode(QTreeWidgetItem* item);
  void ShowCaret(QPlainTextEdit* edit, QLabel* label);
  QWidget* MakeTextTab(QPlainTextEdit*& edit, QLabel*& caret, const char* edit_name, const char* caret_name);

  TClientVariant variant_;
  TImportFormContext context_;
  std::string input_path_;

  QLineEdit* ed_vstup_ = nullptr;
  QLineEdit* ed_vystup_ = nullptr;
  QListWidget* steps_ = nullptr;
  QPlainTextEdit* mem_er_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* tree_in_ = nullptr;
  QTreeWidget* tree_out_ = nullptr;
  QPlainTextEdit* mem_xml_in_ = nullptr;
  QPlainTextEdit* mem_xml_out_ = nullptr;
  QPlainTextEdit* mem_evid_ = nullptr;
  QPlainTextEdit* mem_sez_ = nullptr;
  QLabel* caret_in_ = nullptr;
  QLabel* caret_out_ = nullptr;
  QLabel* caret_evid_ = nullptr;
  QLabel* caret_sez_ = nullptr;
  QTableWidget* values_ = nullptr;
  QLineEdit* node_value_ = nullptr;
  QLineEdit* ed_reldp_ = nullptr;
  QLineEdit* ed_uid_ = nullptr;
  QLineEdit* ed_ident_ = nullptr;
  QLineEdit* ed_pass_ = nullptr;
  QLineEdit* ed_email_ = nullptr;
  QCheckBox* delete_input_ = nullptr;
  QCheckBox* show_data_ = nullptr;
  QPushButton* bt_import_ = nullptr;
  QPushButton* bt_send_ = nullptr;
  QPushButton* bt_save_ = nullptr;
  bool activated_ = false;
  std::optional<TXmlViewNode> view_in_;
  std::optional<TXmlViewNode> view_out_;
};

}  // namespace pel::clients::submission::forms
