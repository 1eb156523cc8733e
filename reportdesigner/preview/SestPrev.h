#pragma once
// The report preview window: one page of a finished output at a chosen
// zoom, paging, searching the page texts, the language commands and the
// release into an ordinary window beside the application. The opener (the
// report definition through the preview host) reads from the modal result
// what the user did: 1 closed, 2 back to the template editor, -1 released,
// anything else closed otherwise (a language command among them).

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolBar;

namespace ui {
class TFsynDialog;
}

namespace pel::reportengine {
class TSestavaTyp;
class TSestVystup;
class TPicture;
}  // namespace pel::reportengine

namespace pel::reportdesigner {

class TPanelCanvasSest;

// The documents folder the preview files reports into; a window made while
// it is empty offers neither documents group.
void SetDocumentsFolder(const std::string& folder);
[[nodiscard]] const std::string& GetDocumentsFolder();
// The company's folder there ("Firma/").
[[nodiscard]] std::string CompanyDocumentsFolder();

// The mail of stored pages to the employees whose pages they are (the
// mail form lives above the preview, so the program installs it): a page
// index sends that page, kMailEveryPageToItsOwn every page to its own
// employee, kMailAllPagesToOne all pages to one employee (offered when no
// page has a caption of its own, so the report's title names him). The
// previous mailer comes back.
inline constexpr int kMailEveryPageToItsOwn = -1;
inline constexpr int kMailAllPagesToOne = -2;
using TStoredPagesMailer = std::function<void(const reportengine::TSestVystup& output, int page)>;
TStoredPagesMailer SetStoredPagesMailer(TStoredPagesMailer mailer);

// A usable name folder + "ses<n>.qjo" (n from 1 to count, the first whose
// file is absent or can be removed), the folder made when missing; empty,
// after telling the user, when there is none.
[[nodiscard]] std::string FreeViewerFileName(const std::string& folder, int count);

class TFormSestP : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSestP(QWidget* parent = nullptr);
  ~TFormSestP() override;

  // ---- what the opener calls, in this order ----
  void SetReport(reportengine::TSestavaTyp* report) { report_ = report; }
  void SetMenuState(bool store_enabled, bool mail_enabled, bool mail_all_to_employee, bool mail_each_to_own);
  void SetBackground(const reportengine::TPicture* picture, const reportengine::TRect& rect, bool print_background);
  void DisablePrint();
  // Shows the output from its start page. While the window is modal the
  // caller keeps owning the output; once released the window takes it and
  // clears the caller's pointer.
  void SetOutput(reportengine::TSestVystup*& output);
  // The released window's output, owned from now on.
  void TakeOutput(std::unique_ptr<reportengine::TSestVystup> output);
  void SetZoomLevel(int tag);
  void SetZoomPlusMin(bool plus);
  void SetEditAllowed(bool allowed);

  // Hooks of the definition around a print and of its user action.
  std::function<void()> OnBeforePrint, OnAfterPrint;
  std::function<void(int)> OnUserAction;
  // The print flow; the preview itself has no printer path of its own.
  std::function<void(TFormSestP&, bool settings_only)> OnPrint;

  // ---- state ----
  [[nodiscard]] int CurrentPage() const { return current_; }
  [[nodiscard]] double Zoom() const { return zoom_; }
  [[nodiscard]] bool IsModalPreview() const { return modal_; }
  void SetModalPreview(bool modal) { modal_ = modal; }
  [[nodiscard]] reportengine::TSestVystup* Output() const { return output_; }
  [[nodiscard]] const reportengine::TRect& PageRect() const { return page_rect_; }
  [[nodiscard]] const std::vector<std::string>& Hits() const { return hits_; }
  // The page frames drawn over the page since its last repaint (panel pixels).
  [[nodiscard]] const std::vector<QRect>& MarkedFrames() const { return marked_; }

  // ---- commands ----
  void ActionPgFiExecute();
  void ActionPgUpExecute();
  void ActionPgDnExecute();
  void ActionPgLaExecute();
  void ActionPageExecute();
  void ActionKonecExecute() { done(1); }
  void ActionEditExecute() { done(2); }
  void ActionPrintExecute();
  void LanguageCommand(int language);
  void Pesunoutsestavunapozad1Click();
  void ShowSearchDialog();
  [[nodiscard]] ui::TFsynDialog* SearchDialog() const { return find_; }
  // text, up, case sensitive, from the dialog, wrap → the list holds a hit.
  bool SearchText(const std::string& text, bool up, bool case_sensitive, bool from_dialog, bool wrap);
  // The page of the next hit from start, or -1.
  [[nodiscard]] int FindHitPage(int start, bool up, int pages, bool wrap) const;

  // ---- file exports ----
  // What the save dialog is asked: filter in the "text|mask|text|mask"
  // form, the default extension, the initial folder and name, whether an
  // existing file is to be confirmed.
  struct TSaveFileRequest {
    std::string filter, default_extension, title, folder, file_name;
    bool overwrite_prompt = true;
  };
  // The file chosen; empty when the dialog was cancelled. Tests answer it.
  std::function<std::string(const TSaveFileRequest&)> ChooseSaveFile;
  // The Cellvane library of the XLSX exports; empty: beside the program.
  std::string CellvaneLibrary;

  void ExportText();
  void ExportRtf();
  void ExportPageHtml();
  void ExportAllHtml();
  void ExportPageMetafile();
  void ExportAllMetafiles();
  // page -1: all pages; with_list asks the rows to omit first.
  void ExportXls(int page, bool with_list);
  void ExportXlsx(int page, bool with_list);
  // Each page into its own spreadsheet, the chosen name numbered per page
  // (n.XLS) by the report definition; only while the window shows its
  // definition's own output.
  void ExportXlsPages();
  // The PDF export; the written file's name comes back in file_name (empty
  // when nothing was chosen). Page -1 is the page shown.
  void ExportPdf(bool ask, bool cursor, const std::string& folder, bool current_only, int page, bool as_images,
                 std::string& file_name);
  bool WritePdfFile(bool cursor, const std::string& file_name, const std::string& password, bool current_only,
                    int page, bool as_images);
  void ExportZippedPdf(bool current_only, bool as_images);
  bool SavePageToEmployeeDocuments(int page);
  void SaveAllPagesToEmployeeDocuments();
  // The all-pages frame of the PDF commands: ignored while busy; a report
  // of fewer than two pages runs `single` instead (unless always_all); the
  // page shown stays the page shown.
  void RunForAllPages(const std::function<void()>& all, const std::function<void()>& single, bool always_all);

  // ---- stored reports and mail ----
  // The stored-report export; the written file's name comes back (empty
  // when cancelled or failed).
  void ExportQjo(bool current_only, std::string& file_name);
  // Writes the report into the installation's temporary folder and hands
  // it to the stored-report viewer; the window closes when it started.
  void PrevedDoProhlizecky(bool current_only);
  bool WriteViewerFile(const std::string& file_name, bool current_only);
  // The program folder the viewer and its temporary folder are found from;
  // empty: the running program's.
  std::string ProgramFolder;

  // Controls, named as the window names them.
  QToolBar *ToolBarAkce, *ToolBarZoom, *ToolBarStrany;
  QAction *ActionKonec, *ActionEdit, *ActionPrint, *ActionUser;
  QAction* ActionEditace;  // hidden, Ctrl+Alt+F5: print jobs keep opening the designer
  QAction *ActionPgFi, *ActionPgUp, *ActionPgDn, *ActionPgLa, *ActionPage;
  QAction* ActionZoom[11];
  QActionGroup* ZoomGroup;
  QAction *Hledat1, *Zkladnjazyk1, *Peloitdojazyka21, *Peloitdojazyka22, *Peloitdojazyka31;
  QAction *Pesunoutsestavunapozad1, *MnSpustitSestDoProhl, *Pevstsestavudoprohlekypouzeaktstrnku1;
  QAction *Aktulnstrnkuzamstnanci1, *MnVechnystrjednotlivmzam, *MnVechnystrjednomu;
  QAction* Nastaventiskuaexportu1;
  QMenu *PopupMenu, *PopupStrany, *MnUlozit, *MnEmail, *MnModul, *MnZobrazit, *MnDokZam, *MnDokFirmy;
  QLineEdit *EdAktStrana, *EdCelkemStran;
  QScrollArea* ScrollBox;
  TPanelCanvasSest* PanelCanvas;

  static constexpr double kZoomFactors[11] = {0.32, 0.40, 0.50, 0.64, 0.75, 0.83, 1.0, 1.2, 1.5, 2.0, 3.0};

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildMenus();
  void ApplyZoom();
  void CentrePanel();
  void ShowPage(int page);
  void UpdatePageState();
  void PreviewPaint(QPainter& painter);
  bool MarkHitsOnPage(int page);
  void MarkCurrentHitsIfSearching();
  void ScrollBoxMouseWheel(int delta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

  std::string AskSaveFile(const char* filter, const char* extension, bool overwrite_prompt, bool whole_report,
                          const std::string& folder = {});
  void RestorePageAfterExport(int page);
  bool AskPdfPassword(const std::string& file, std::string& password);

  bool busy_ = false;
  bool sign_pdf_ = false;
  reportengine::TSestavaTyp* report_ = nullptr;
  reportengine::TSestVystup* output_ = nullptr;
  std::unique_ptr<reportengine::TSestVystup> owned_output_;
  const reportengine::TPicture* background_ = nullptr;
  reportengine::TRect background_rect_;
  bool print_background_ = false;
  reportengine::TRect page_rect_;
  int current_ = 0;
  double zoom_ = 1.0;
  bool modal_ = true;
  bool search_active_ = false;
  std::vector<std::string> hits_;
  bool hits_case_sensitive_ = false;
  std::vector<QRect> marked_;
  ui::TFsynDialog* find_ = nullptr;
  // The page whose packed bytes could not be read back, told once: the
  // window is painted again at every exposure.
  int unreadable_told_ = -1;
};

class TSestPrintDlg;

// The preview's print flow: the dialog, then the chosen pages on the chosen
// printer between the preview's before- and after-print hooks. With
// settings_only nothing is printed.
void PrintFromPreview(TFormSestP& preview, bool settings_only,
                      const std::function<void(TSestPrintDlg&)>& on_show = {});

// The preview host a window program installs: the engine's previews open
// in TFormSestP; a released window stays until the host goes.
class TPreviewHost : public reportengine::IReportHost {
 public:
  // Viewer hand-over and printing go on to `others` (none: the user is told).
  explicit TPreviewHost(reportengine::IReportHost* others = nullptr);
  ~TPreviewHost() override;
  int ShowPreview(reportengine::TPreviewRequest& request) override;
  void KeepOutput(std::unique_ptr<reportengine::TSestVystup> output) override;
  void HandToViewer(reportengine::TPreviewRequest& request) override;
  void PrintGraphic(reportengine::TSestVystup& output, int first, int last, int copies, const std::string& title,
                    const std::function<bool()>& cancelled) override;
  void PrintTextOnly(reportengine::TSestVystup& output, int first, int last, int copies, const std::string& title,
                     const std::function<bool()>& cancelled) override;

  // Called with each window before it is shown (tests drive it from here).
  std::function<void(TFormSestP&)> OnWindowReady;
  [[nodiscard]] const std::vector<TFormSestP*>& ReleasedWindows() const { return released_; }

 private:
  std::vector<TFormSestP*> released_;
  TFormSestP* last_released_ = nullptr;
  reportengine::IReportHost* others_ = nullptr;
};

}  // namespace pel::reportdesigner
