#pragma once
// The stored-report viewer: containers (.QJO), single page pictures (.EMF,
// .WMF, .JPG) and page streams of other screens, shown page by page; zoom,
// print, PDF pages and the recipients' key files. It is also the whole
// window of the program Viewora.
//
// Pages live in one list model and are drawn by one preview control (no
// widget per page). File names from the command line or a dialog are only
// ever opened as files; names read from a container only propose a name in
// a save dialog. Passwords reach neither a message nor a file: the
// remembered token sits in the user's own Viewora.ini (mode 0600).

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QImage>
#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace pel::printtemplates {

// One page: a metafile, or a picture.
struct TQJPage {
  std::string metafile;  // EMF or WMF bytes
  QImage picture;
  double width_inch = 8.27;  // A4 until the page says otherwise
  double height_inch = 11.69;
  // Draws the page into the rectangle (white paper first).
  void Paint(QPainter& painter, const QRectF& target) const;
};

class TQJPageModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  void Add(TQJPage page);
  void Clear();
  [[nodiscard]] const TQJPage& Page(int i) const { return pages_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] int Count() const { return static_cast<int>(pages_.size()); }

 private:
  std::vector<TQJPage> pages_;
};

// The page-preview control: the model's pages one below the other at the
// scale given, each with a shadow of 5 pixels.
class TQJPreview : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TQJPreview(TQJPageModel* model, QWidget* parent = nullptr);
  void SetScale(int percent);
  [[nodiscard]] int Scale() const { return scale_; }
  // The page whose row is at the top of the view (-1 without pages).
  [[nodiscard]] int TopPage() const;
  void SetTopPage(int page);
  // The scale at which a page fits the view: whole (true) or by width.
  [[nodiscard]] int FitScale(bool whole_page) const;
  void Relayout();
  // The printable margins (half an inch at least) drawn on each page.
  void SetShowMargins(bool on);
  [[nodiscard]] bool ShowMargins() const { return show_margins_; }

 signals:
  void PageClicked(bool alt);
  void TopPageChanged(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  [[nodiscard]] QSizeF PagePixels(int i, int percent) const;
  [[nodiscard]] double PageTop(int i) const;
  TQJPageModel* model_;
  int scale_ = 100;
  bool show_margins_ = false;
};

class TQJMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQJMain(QWidget* parent = nullptr);
  ~TQJMain() override;

  // Window state.
  int Scale = 100;
  bool UsePrinterDevice = true;
  int ScaleMode = 1;  // 0 whole page, 1 page width, 2 custom, 3 automatic
  std::string Title;
  // The application's title and hint while a container is shown.
  std::string AppTitle = "Viewora";
  std::string AppHint;
  // The help file of the program that runs the window.
  std::string HelpFile;

  // Opens a file by its extension; pages accumulate.
  void OpenFile(const std::string& file_name);
  // Adds a page stream of the given kind (".EMF", ".WMF", ".ICO", others: a
  // bitmap), read from its start.
  void AddPageStream(const std::string& bytes, const std::string& extension);
  // "Zavřít náhled": no pages.
  void Clear1Click();
  // Lays the pages out in the current scale mode.
  void RenderPages();
  void SetScaleMode(int mode);
  void ApplyPresetScale(int percent);
  void ZoomBy(int delta);
  void SavePagesAsPdf(bool all_pages);
  void ExportKeyFile();
  void PrintPages();
  [[nodiscard]] int PageCount() const { return Pages->Count(); }
  [[nodiscard]] const TQJPageModel& PageModel() const { return *Pages; }

  // The file choices; tests answer them. Empty: cancelled.
  std::function<std::vector<std::string>(const std::string& filter)> ChooseOpenFiles;
  std::function<std::string(const std::string& title, const std::string& filter,
                            const std::string& default_extension, const std::string& proposed)>
      ChooseSaveFile;

  // The settings file of this user: Viewora/Viewora.ini in the user's data
  // folder ($XDG_DATA_HOME, else ~/.local/share).
  [[nodiscard]] static std::string SettingsPath();
  // The login name under which the token is remembered.
  [[nodiscard]] static std::string UserName();

  TQJPageModel* Pages = nullptr;
  TQJPreview* Preview = nullptr;
  QTabWidget* PageControl = nullptr;
  QToolButton *SbFirst = nullptr, *SbPrior = nullptr, *SbNext = nullptr, *SbLast = nullptr;
  QToolButton *SbZoomOut = nullptr, *SbZoomIn = nullptr;
  QToolButton *SbWholePage = nullptr, *SbPageWidth = nullptr, *SbScale = nullptr;
  std::vector<QToolButton*> ScaleButtons;  // the presets, their scale as "tag"
  QLabel* LbScale = nullptr;
  QLineEdit* EdScale = nullptr;
  QPushButton *BtnSetScale = nullptr, *BtnPrint = nullptr, *BtnEnd = nullptr;
  QLabel *StatusFile = nullptr, *StatusPage = nullptr, *StatusEmpty = nullptr;
  QAction *MnOpen = nullptr, *MnSaveCurrentPdf = nullptr, *MnSaveAllPdf = nullptr, *MnClose = nullptr,
          *MnPrint = nullptr, *MnPrinterSetup = nullptr, *MnEnd = nullptr, *MnShowMargins = nullptr,
          *MnViewWhole = nullptr, *MnViewWidth = nullptr, *MnViewCustom = nullptr,
          *MnUsePrinter = nullptr, *MnExportKey = nullptr, *MnHelpContents = nullptr, *MnVersion = nullptr;
  QMenu* PopupMenu = nullptr;

 signals:
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenQjo(const std::string& file_name);
  void OpenFromDialog();
  void ApplyEditScale();
  void UpdateStatus();
  void ReleasePresets();
  void GoTo(int page);
  void PageClicked(bool alt);
  std::string last_opened_;
};

// Creates the viewer once (owned by `owner`) and keeps it for later calls.
// With a page stream: adds it, after clearing when asked; with a file name:
// clears and opens it. In these cases without `render` it returns without
// showing the window. Then maximised and shown, modally when asked.
TQJMain* ShowViewer(QWidget* owner, bool modal, const std::string* file_name, bool render, bool clear,
                    const std::string* page_stream, const std::string& stream_extension = ".EMF");
TQJMain* ShowStoredReportStream(QWidget* owner, bool modal, const std::string& stream, bool render, bool clear);
// The window ShowViewer keeps, created now when there is none yet.
TQJMain* CreateViewerWindow(QWidget* owner);
// The window ShowViewer keeps (null before the first call); tests free it.
TQJMain* ViewerWindow();
void FreeViewerWindow();

// The proposed PDF name of a title: spaces at both ends removed, each of
// " /*?:." made "_", then each "__" made "_" in one pass.
[[nodiscard]] std::string PdfNameFromTitle(const std::string& title);

}  // namespace pel::printtemplates
