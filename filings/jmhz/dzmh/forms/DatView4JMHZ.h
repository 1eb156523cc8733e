#pragma once
// The JMHZ documents browser: a month's folder of ČSSZ's answers and
// protocols as a file list, a note beside each file in its ".LINF" file,
// and the opening of a file as its report (the DZMH answer or the MH
// protocol) or with the system's default application.

#include <string>
#include <vector>

#include <QDialog>

#include "filings/jmhz/dzmh/JmhzDocuments.h"

class QAction;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStatusBar;
class QTextEdit;
class QTreeView;

namespace pel::filings::jmhz::dzmh {

inline constexpr const char* kJmhzDocumentsCaption = "Soubory odpovědí na JMHZ v měsíci";
inline constexpr const char* kJmhzErrorCatalogPath = "/web/MH_katalog_kontrol_kovra.html";

class TFileViewFormDokumentyJMHZ : public QDialog {
  Q_OBJECT
 public:
  TFileViewFormDokumentyJMHZ(const std::string& folder, const std::string& editor,
                             const TJmhzAnswerContext* context, QWidget* owner = nullptr);

  // Opens the selected file: with the system when asked, else as its
  // report and with the system only when no report was shown.
  void OpenItem(bool with_system);
  // Shows the file of the folder as its report; true when one was shown.
  bool PustSestavu(const std::string& file_name, const std::string& folder);

  // The note of the selected file (created when it has none).
  void ShowSelectedNote();
  void SaveNote();
  void Refresh();

  [[nodiscard]] std::string SelectedPath() const;
  [[nodiscard]] const std::string& Folder() const { return folder_; }

  QTreeView* LVDat;
  QFileSystemModel* Files;
  QSortFilterProxyModel* Visible;
  QStatusBar* StatusBar;
  QLabel* LbPopis;
  QLabel* EdKomentar2;
  QLabel* EdKomentar1;
  QTextEdit* MemoPopisSouboru;
  QPushButton* ButtonSave;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLabel* L_Web;
  QAction* ActionSavePoznamku;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowNote(const std::string& path);
  void DeleteSelected();
  [[nodiscard]] std::vector<std::string> SelectedFiles() const;

  std::string folder_;
  std::string editor_;
  const TJmhzAnswerContext* context_;
  std::string shown_path_;
};

// Opens the browser modally over the folder; nothing when it is missing.
void ShowJmhzDocuments(QWidget* owner, const std::string& folder, const std::string& caption_text,
                       const std::string& description, const std::string& editor,
                       const TJmhzAnswerContext* context);

}  // namespace pel::filings::jmhz::dzmh
