#pragma once
// TFDosVerForm: the installed versions with their history and the update
// texts of the program year ("Seznam nainstalovaných verzí s texty").

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QPushButton;
class QTabWidget;
class QTreeView;
class QStandardItemModel;

namespace pel::launcher {

class TAktVerzionSet;

class TFDosVerForm : public QDialog {
  Q_OBJECT
 public:
  // `versions_path`: the path of "SETLOOM.EXE"; `page` 0 the versions, 1 the texts.
  TFDosVerForm(const std::string& versions_path, int page, QWidget* parent = nullptr);
  ~TFDosVerForm() override;

  QTabWidget* pc_Stranky;
  QTreeView* lv_Historie;
  QTreeView* lv_Aktualni;
  QTreeView* lv_Texty;
  QPushButton* b_Zobrazit;
  QPushButton* b_Zavrit;

  // Opens a text file (the shell's default action unless a test replaces it).
  void SetOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
  [[nodiscard]] const std::string& TextsFolder() const { return texts_folder_; }

 private:
  void OpenSelected();

  std::unique_ptr<TAktVerzionSet> set_;
  std::string texts_folder_;
  std::function<void(const std::string&)> opener_;
};

// ShowVersionsDialog: the dialog, modal, on the page.
void ShowVersionsDialog(QWidget* owner, const std::string& versions_path, int page);

}  // namespace pel::launcher
