#pragma once
// The text-report viewer: a character-mode report or a text protocol in a
// fixed-pitch editor (one QPlainTextEdit, never a widget per line), paged
// by its form feeds, searched, copied, edited, printed (all pages, a page
// range or the selection) through Qt PrintSupport, saved as RTF; the
// chosen printer is kept in Print.cfg beside the program.

#include <QDialog>

#include <string>
#include <vector>

#include "printtemplates/TextReport.h"
#include "printtemplates/TextReportLauncher.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPrinter;

namespace pel::printtemplates {

class TEditForm : public QDialog {
  Q_OBJECT
 public:
  // The viewer over the source lines (stored bytes; they become UTF-8 when
  // loaded). Print.cfg is read from program_folder (ending with '/').
  TEditForm(std::vector<std::string> lines, std::string program_folder, QWidget* parent = nullptr);

  void SetFontSize(int points);
  void SetBold(bool bold);
  // Pages and converts the source lines (position 163-165: as stored) and
  // shows them.
  void LoadLines(const std::string& file_name, int position, bool convert);

  [[nodiscard]] const TStrankaList& Pages() const { return pages_; }
  [[nodiscard]] bool Paged() const { return paged_; }
  [[nodiscard]] int CurrentPage() const { return current_page_; }
  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] QPlainTextEdit* Editor() const { return editor_; }

  // Pages from..to (1-based) onto the printer, one sheet per page.
  void PrintPages(QPrinter& printer, int from, int to);
  // The selected text onto the printer.
  void PrintSelection(QPrinter& printer);
  // "&Tisk": the print dialog, then the pages or the selection.
  void PrintGraphic();
  // The editor's text as RTF; false when it could not be written. The
  // overwrite question is asked by "Uložit jako..." only.
  bool SaveAsRtf(const std::string& path);
  // "Uložit jako..." with a chosen name (the dialog's part).
  bool SaveAsChosen(const std::string& chosen);
  // Stores the printer as the program's choice and writes Print.cfg.
  bool SavePrinterChoice(const std::string& printer_name);
  // "Otevřít jako sestavu" (false) and "Převést do prohlížečky" (true): the
  // editor's text as an information-text report.
  void OpenAsReport(bool open_in_viewer);
  // Searches from the selection; false (a beep) without a match.
  bool FindText(const QString& text, bool down, bool whole_word, bool match_case);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateStatus();
  void PrinterSetup();
  void AskFind();
  void SaveAsDialog();

  std::vector<std::string> lines_;
  std::string program_folder_;
  std::string file_name_ = "Untitled";
  TStrankaList pages_;
  bool paged_ = false;
  int current_page_ = 0;
  int font_size_ = 10;
  bool bold_ = false;
  QPlainTextEdit* editor_ = nullptr;
  QLabel* position_panel_ = nullptr;
  QLabel* page_panel_ = nullptr;
  QAction* edit_action_ = nullptr;
  QAction* copy_action_ = nullptr;
};

// Puts the program's printer choice on the printer when that queue exists;
// false leaves the system's default.
bool ApplySharedPrinter(QPrinter& printer);

// The program's folder of the running program (Print.cfg lies there).
[[nodiscard]] std::string ViewerProgramFolder();

// Shows one file modally in the viewer; false when it does not exist or
// could not be shown.
bool ShowTextFile(const TextFileRequest& request, QWidget* parent = nullptr);

// The month choice of a fund's archived reports: twelve buttons, each
// enabled when its month holds the report.
class TVybMesForm : public QDialog {
  Q_OBJECT
 public:
  TVybMesForm(FundArchiveChoice choice, TextReportHooks hooks, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FundArchiveChoice choice_;
  TextReportHooks hooks_;
};

// The launcher's hooks with the real viewer and month choice.
[[nodiscard]] TextReportHooks ViewerTextReportHooks(QWidget* parent = nullptr);

}  // namespace pel::printtemplates
