#pragma once
// The text window: a read-only rich text in a fixed-pitch font to which
// callers append lines in six styles, with printing, saving as text, RTF or
// HTML, searching, the filter to the red lines, a progress gauge and the
// master-data button (modal result 100). The lines themselves are kept as
// the engine's display lines; the text area only shows them.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/protocol/ExtInfotext.h"

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace ui {

class TInfotextForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInfotextForm(QWidget* owner = nullptr);
  ~TInfotextForm() override;

  void PridejText(const std::string& text);
  void PridejMainText(const std::string& text);
  void PridejErrorText(const std::string& text);
  void PridejErrorTextEnd(const std::string& text);
  void PridejInfoTextEnd(const std::string& text);
  void PridejTextString(const std::vector<std::string>& lines);
  void AppendStyled(const std::string& text, pel::core::TextStyle style);

  // Empties the text and the kept full text of the filter.
  void Clear();
  [[nodiscard]] bool SaveText(const std::string& file);
  [[nodiscard]] bool SaveRTF(const std::string& file);
  [[nodiscard]] bool SaveHTML(const std::string& file);
  // The save of the button by the dialog's filter index (1 text, 2 RTF,
  // 3 HTML); a failure shows "Ukládání souboru se nezdařilo.".
  bool SaveAs(const std::string& file, int filter_index);
  // Prints the text in 7-point fixed pitch onto the device.
  void TiskniText(QPagedPaintDevice& device);
  void NastavKurzorNaZacatek();
  void NastavFont(bool fixed);
  void HideMasterDataButton();
  void ShowMasterDataButton(const std::string& caption, const std::string& hint);
  void KeepTextOnClose() { clear_on_close_ = false; }
  void SetExportFileName(const std::string& path) { export_file_name_ = path; }
  [[nodiscard]] const std::string& ExportFileName() const { return export_file_name_; }

  // The send panel of an exported file, hidden until its caller shows it:
  // "Odeslat přes QVX" fires OnSendToSubmission (while the window is shown),
  // "Odeslat přes ePortál" opens EPortalAddress in the browser chosen from
  // its pop-up menu PopupMenuWeb, or runs OnOpenPortal when the caller gives
  // its own page. "Odeslat na SFTP" (hidden) tells so and hands
  // ExportFileName to the SFTP client; the menu item "Nastavení SFTP
  // klienta" (hidden) starts the client without a file, for its settings.
  QFrame* PnSendFile = nullptr;
  QPushButton* BtnQVX = nullptr;
  QPushButton* BitBtnportal = nullptr;
  QMenu* PopupMenuWeb = nullptr;
  QPushButton* BtSftpClent = nullptr;
  QAction* NastaveniSftpKlienta = nullptr;
  std::function<void(QObject* sender)> OnSendToSubmission;
  std::function<void()> OnOpenPortal;
  std::string EPortalAddress;
  // What starts the SFTP client with its arguments (the run's client
  // unless the caller sends another way); false when it did not start.
  std::function<bool(const std::vector<std::string>& arguments)> StartSftp;

  // "Zobraz chybné" and "Zobraz všechny".
  void ShowErrorLinesOnly();
  void ShowAllLines();
  // Searches from the selection; selects the hit, beeps when none.
  bool Find(const std::string& text, bool down, bool whole_word, bool match_case);

  // What the window shows, line by line.
  [[nodiscard]] const std::vector<pel::core::TDisplayLine>& ShownLines() const { return lines_; }
  [[nodiscard]] QTextEdit* TextArea() const { return infotext_; }

 signals:
  void markErrorsClicked();

 protected:
  void showLines(const std::vector<pel::core::TDisplayLine>& lines);
  QPushButton* bt_oznac_ = nullptr;
  QPushButton* bt_pruvodka_ = nullptr;
  QPushButton* extra_button_ = nullptr;

 private:
  void insertLine(const pel::core::TDisplayLine& line);
  void onClose();
  void onSave();
  void onPrint();
  void onFind();
  // The text as the report "Informační text": in the preview, or handed
  // to the stored-report viewer.
  void onOpenAsReport(bool open_in_viewer);

  std::vector<pel::core::TDisplayLine> lines_;
  // The full text while the red filter shows a part of it.
  std::vector<pel::core::TDisplayLine> saved_full_;
  bool clear_on_close_ = true;
  std::string export_file_name_;
  qint64 last_progress_ms_ = 0;
  QTextEdit* infotext_ = nullptr;
  QFrame* pn_prubeh_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QFrame* panel_kmen_ = nullptr;
  QPushButton* bit_btn_kmen_ = nullptr;
};

}  // namespace ui
