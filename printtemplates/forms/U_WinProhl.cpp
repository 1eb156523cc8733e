#include "printtemplates/forms/U_WinProhl.h"

#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "core/archive/digests.h"
#include "core/ini/ini_file.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "printtemplates/StoredReports.h"
#include "reportengine/definition/Printers.h"
#include "reportengine/output/EmfPlayer.h"
#include "ui/app/app_minimise.h"
#include "ui/viewers/FileInfo.h"

namespace pel::printtemplates {
namespace {

namespace fs = std::filesystem;

// The line break of the viewer's messages: LF, then CR.
const std::string kBreak = "\n\r";
const std::string kPasswordCaption = "Chyba hesla";
const std::string kNotShown = "Soubor nebude zobrazen - chybné heslo";
constexpr double kScreenDpi = 96.0;
constexpr int kGap = 10, kShadow = 5;
// The devices' margins are raised to at least half an inch.
constexpr double kMarginInch = 0.5;
const int kPresets[] = {10, 20, 60, 70, 90, 120, 150, 200};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string Upper(const std::string& s) { return S(Q(s).toUpper()); }
std::string Trim(const std::string& s) { return S(Q(s).trimmed()); }

// The extension of a name, upper-cased, at most its first four characters.
std::string ExtensionOf(const std::string& name) {
  std::string ext = fs::path(name).extension().string();
  return Upper(ext.substr(0, 4));
}

// Whether a page file is whole: a metafile whose records all play, or a
// picture the image readers take.
bool PictureReadable(const std::string& bytes, const std::string& ext) {
  if (ext == ".JPG")
    return !QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())).isNull();
  reportengine::EmfFrame frame;
  if (!reportengine::ReadMetafileFrame(bytes, frame)) return false;
  QImage probe(8, 8, QImage::Format_ARGB32);
  QPainter painter(&probe);
  return reportengine::PlayMetafile(painter, bytes, QRectF(0, 0, 8, 8));
}

void ShowReadError(const std::string& text) {
  platform::show_message(kPasswordCaption,
                         kNotShown + (text.empty() ? std::string() : kBreak + "(" + text + ")"), 'E');
}

// ---- the remembered token -----------------------------------------------------------

std::string ReadRememberedToken(const std::string& path, const std::string& user) {
  core::IniFile ini;
  if (!ini.Load(path)) return {};
  return ini.ReadString("QJO", user);
}

// Errors are ignored: a token not remembered is asked for next time.
void WriteRememberedToken(const std::string& path, const std::string& user, const std::string& token) {
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
  core::IniFile ini;
  if (!ini.LoadIntact(path)) return;
  ini.WriteString("QJO", user, token);
  if (!ini.SaveAtomically(path)) return;
  // Only this user reads the token back.
  ::chmod(path.c_str(), 0600);
}

// ---- file choices -------------------------------------------------------------------

// "Caption|*.x|Caption|*.y" as a Qt filter.
QString QtFilter(const std::string& filter) {
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
  return out.join(";;");
}

std::vector<std::string> DialogOpenFiles(QWidget* owner, const std::string& filter) {
  std::vector<std::string> files;
  for (const QString& f : QFileDialog::getOpenFileNames(owner, QString(), QString(), QtFilter(filter)))
    files.push_back(S(f));
  return files;
}

std::string DialogSaveFile(QWidget* owner, const std::string& title, const std::string& filter,
                           const std::string& default_extension, const std::string& proposed) {
  QString f = QFileDialog::getSaveFileName(owner, Q(title), Q(proposed), QtFilter(filter));
  if (f.isEmpty()) return {};
  if (QFileInfo(f).suffix().isEmpty()) f += Q(default_extension);
  return S(f);
}

// A name read from a container proposes at most a plain extension.
std::string PlainExtension(const std::string& ext) {
  static const std::regex plain(R"(\.[A-Za-z0-9_]{1,10})");
  return std::regex_match(ext, plain) ? ext : std::string();
}

QPointer<TQJMain>& KeptViewer() {
  struct TSlot {
    QPointer<TQJMain> value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

// ---- pages --------------------------------------------------------------------------

void TQJPage::Paint(QPainter& painter, const QRectF& target) const {
  painter.fillRect(target, Qt::white);
  if (!metafile.empty()) {
    // A damaged page shows what could be drawn of it.
    (void)reportengine::PlayMetafile(painter, metafile, target);
  } else if (!picture.isNull()) {
    painter.drawImage(target, picture);
  }
}

int TQJPageModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

QVariant TQJPageModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole) return QString("Strana %1").arg(index.row() + 1);
  return {};
}

void TQJPageModel::Add(TQJPage page) {
  beginInsertRows(QModelIndex(), Count(), Count());
  pages_.push_back(std::move(page));
  endInsertRows();
}

void TQJPageModel::Clear() {
  beginResetModel();
  pages_.clear();
  endResetModel();
}

// ---- preview ------------------------------------------------------------------------

TQJPreview::TQJPreview(TQJPageModel* model, QWidget* parent) : QAbstractScrollArea(parent), model_(model) {
  setObjectName("Preview");
  setFocusPolicy(Qt::NoFocus);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { Relayout(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { Relayout(); });
}

QSizeF TQJPreview::PagePixels(int i, int percent) const {
  const TQJPage& p = model_->Page(i);
  return {p.width_inch * kScreenDpi * percent / 100.0, p.height_inch * kScreenDpi * percent / 100.0};
}

double TQJPreview::PageTop(int i) const {
  double top = kGap;
  for (int k = 0; k < i; ++k) top += PagePixels(k, scale_).height() + kGap + kShadow;
  return top;
}

void TQJPreview::SetScale(int percent) {
  const int top = TopPage();
  scale_ = std::max(1, percent);
  Relayout();
  if (top >= 0) SetTopPage(top);
}

int TQJPreview::FitScale(bool whole_page) const {
  const int page = std::max(TopPage(), 0);
  if (model_->Count() == 0) return scale_;
  const QSizeF at100 = PagePixels(page, 100);
  const double w = viewport()->width() - 2 * kGap - kShadow - verticalScrollBar()->sizeHint().width();
  const double h = viewport()->height() - 2 * kGap - kShadow;
  double s = w / at100.width();
  if (whole_page) s = std::min(s, h / at100.height());
  return std::max(1, static_cast<int>(std::floor(s * 100)));
}

int TQJPreview::TopPage() const {
  if (model_->Count() == 0) return -1;
  const double y = verticalScrollBar()->value();
  double top = kGap;
  for (int i = 0; i < model_->Count(); ++i) {
    top += PagePixels(i, scale_).height() + kGap + kShadow;
    // The same whole pixels SetTopPage scrolls to.
    if (y < std::floor(top - kGap)) return i;
  }
  return model_->Count() - 1;
}

void TQJPreview::SetTopPage(int page) {
  if (page < 0 || page >= model_->Count()) return;
  verticalScrollBar()->setValue(static_cast<int>(PageTop(page) - kGap));
  viewport()->update();
  emit TopPageChanged(TopPage());
}

void TQJPreview::Relayout() {
  double height = kGap, width = 0;
  for (int i = 0; i < model_->Count(); ++i) {
    const QSizeF s = PagePixels(i, scale_);
    height += s.height() + kGap + kShadow;
    width = std::max(width, s.width());
  }
  width += 2 * kGap + kShadow;
  const QSize vp = viewport()->size();
  // Every page, the last one too, can be brought to the top.
  const int last_top = model_->Count() > 0 ? static_cast<int>(PageTop(model_->Count() - 1)) - kGap : 0;
  verticalScrollBar()->setRange(0, std::max({0, static_cast<int>(height) - vp.height(), last_top}));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(width) - vp.width()));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(20);
  viewport()->update();
  emit TopPageChanged(TopPage());
}

void TQJPreview::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const double dy = verticalScrollBar()->value(), dx = horizontalScrollBar()->value();
  const double view_h = viewport()->height();
  double top = kGap;
  for (int i = 0; i < model_->Count(); ++i) {
    const QSizeF s = PagePixels(i, scale_);
    const double y = top - dy;
    if (y > view_h) break;
    if (y + s.height() + kShadow >= 0) {
      const double left = std::max<double>(kGap, (viewport()->width() - s.width()) / 2) - dx;
      const QRectF page(left, y, s.width(), s.height());
      p.fillRect(page.translated(kShadow, kShadow), Qt::black);
      model_->Page(i).Paint(p, page);
      if (show_margins_) {
        const double m = kMarginInch * kScreenDpi * scale_ / 100.0;
        p.save();
        p.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(page.adjusted(m, m, -m, -m));
        p.restore();
      }
    }
    top += s.height() + kGap + kShadow;
  }
}

void TQJPreview::SetShowMargins(bool on) {
  show_margins_ = on;
  viewport()->update();
}

void TQJPreview::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
}

void TQJPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit PageClicked(event->modifiers() & Qt::AltModifier);
}

void TQJPreview::scrollContentsBy(int, int) {
  viewport()->update();
  emit TopPageChanged(TopPage());
}

// ---- the window ---------------------------------------------------------------------

TQJMain::TQJMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("TQJMain");
  setWindowTitle("Kovra Viewora");
  setToolTip("viewer qjo souborů Kovra ");
  ::ui::MinimiseApplicationWith(this);
  ChooseOpenFiles = [this](const std::string& filter) { return DialogOpenFiles(this, filter); };
  ChooseSaveFile = [this](const std::string& title, const std::string& filter, const std::string& ext,
                          const std::string& proposed) { return DialogSaveFile(this, title, filter, ext, proposed); };

  Pages = new TQJPageModel(this);
  Pages->setObjectName("Pages");

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  auto* tab = new QWidget(PageControl);
  tab->setObjectName("TabNahled");
  PageControl->addTab(tab, "Náhled");
  setCentralWidget(PageControl);

  auto* left = new QWidget(tab);
  left->setObjectName("PnLeft");
  auto* grid = new QGridLayout(left);
  const auto tool = [&](const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(left);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    return b;
  };
  SbFirst = tool("SbFirst", "|<", "První stránka");
  SbPrior = tool("SbPrior", "<", "Předchozí stránka");
  SbNext = tool("SbNext", ">", "Další stránka");
  SbLast = tool("SbLast", ">|", "POslední stránka");
  SbZoomOut = tool("SbZoomOut", "-", "Oddálit");
  SbZoomIn = tool("SbZoomIn", "+", "Přiblížit");
  SbWholePage = tool("SbWholePage", "[ ]", "Velikost na celou stránku");
  SbPageWidth = tool("SbPageWidth", "<->", "Velikost na šířku stránky");
  SbScale = tool("SbScale", "%", "Velikost dle měřítka");
  SbScale->setCheckable(true);
  grid->addWidget(SbFirst, 0, 0);
  grid->addWidget(SbPrior, 0, 1);
  grid->addWidget(SbNext, 0, 2);
  grid->addWidget(SbLast, 0, 3);
  grid->addWidget(SbZoomOut, 1, 0);
  grid->addWidget(SbZoomIn, 1, 1);
  grid->addWidget(SbWholePage, 2, 0);
  grid->addWidget(SbPageWidth, 2, 1);
  grid->addWidget(SbScale, 2, 2);
  int row = 3, col = 0;
  for (int percent : kPresets) {
    auto* b = tool(("Sb" + std::to_string(percent)).c_str(), QString::number(percent), QString("%1 %").arg(percent));
    b->setCheckable(true);
    b->setProperty("tag", percent);
    connect(b, &QToolButton::clicked, this, [this, percent] { ApplyPresetScale(percent); });
    ScaleButtons.push_back(b);
    grid->addWidget(b, row, col);
    if (++col == 4) {
      col = 0;
      ++row;
    }
  }
  LbScale = new QLabel("Měřítko:", left);
  LbScale->setObjectName("LbScale");
  EdScale = new QLineEdit("100", left);
  EdScale->setObjectName("EdScale");
  EdScale->setValidator(new QIntValidator(1, 999999, EdScale));
  BtnSetScale = new QPushButton("Nastav", left);
  BtnSetScale->setObjectName("BtnSetScale");
  BtnSetScale->setToolTip("Nastav měřítko");
  BtnPrint = new QPushButton("Tisk", left);
  BtnPrint->setObjectName("BtnPrint");
  BtnEnd = new QPushButton("Konec", left);
  BtnEnd->setObjectName("BtnEnd");
  grid->addWidget(LbScale, row + 1, 0, 1, 2);
  grid->addWidget(EdScale, row + 1, 2, 1, 2);
  grid->addWidget(BtnSetScale, row + 2, 0, 1, 4);
  grid->addWidget(BtnPrint, row + 3, 0, 1, 4);
  grid->addWidget(BtnEnd, row + 4, 0, 1, 4);
  grid->setRowStretch(row + 5, 1);

  Preview = new TQJPreview(Pages, tab);
  auto* h = new QHBoxLayout(tab);
  h->addWidget(left);
  h->addWidget(Preview, 1);

  StatusFile = new QLabel(this);
  StatusFile->setObjectName("StatusFile");
  StatusPage = new QLabel(this);
  StatusPage->setObjectName("StatusPage");
  StatusEmpty = new QLabel(this);
  StatusEmpty->setObjectName("StatusEmpty");
  statusBar()->setObjectName("StatusBar1");
  statusBar()->addWidget(StatusFile, 2);
  statusBar()->addWidget(StatusPage, 1);
  statusBar()->addWidget(StatusEmpty, 1);

  // Menus.
  const auto action = [&](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!keys.isEmpty()) a->setShortcut(keys);
    return a;
  };
  QMenu* file = menuBar()->addMenu("Soubor");
  file->setObjectName("MnSoubor");
  MnOpen = action(file, "MnOpen", "Otevřít...", QKeySequence("Ctrl+O"));
  QMenu* save = file->addMenu("Uložit do souboru");
  save->setObjectName("MnSaveToFile");
  MnSaveCurrentPdf = action(save, "MnSaveCurrentPdf", "Aktuální stránku jako PDF...");
  MnSaveAllPdf = action(save, "MnSaveAllPdf", "Všechny stránky jako PDF...");
  MnClose = action(file, "MnClose", "Zavřít náhled");
  MnPrint = action(file, "MnPrint", "Tisk...", QKeySequence("Ctrl+P"));
  MnPrinterSetup = action(file, "MnPrinterSetup", "Tiskárna nastavení...", QKeySequence("Ctrl+Shift+P"));
  MnEnd = action(file, "MnEnd", "Konec", QKeySequence("Alt+F4"));
  QMenu* settings = menuBar()->addMenu("Nastavení");
  settings->setObjectName("MnNastaveni");
  MnShowMargins = action(settings, "MnShowMargins", "Zobrazovat hranice tisku");
  MnShowMargins->setCheckable(true);
  QMenu* view = settings->addMenu("Zobrazení");
  view->setObjectName("MnZobrazeni");
  MnViewWhole = action(view, "MnViewWhole", "Na celou stránku");
  MnViewWidth = action(view, "MnViewWidth", "Na šířku stránky");
  MnViewCustom = action(view, "MnViewCustom", "Vlastní");
  MnUsePrinter = action(settings, "MnUsePrinter", "Použít zobrazení dle nastavení tiskárny");
  MnUsePrinter->setCheckable(true);
  MnUsePrinter->setChecked(true);
  QMenu* exportMenu = menuBar()->addMenu("Export");
  exportMenu->setObjectName("MnExport");
  MnExportKey = action(exportMenu, "MnExportKey", "Export hesla do souboru s klíčem");
  // The help menu stands at the right end of the menu bar.
  auto* right = new QMenuBar(menuBar());
  QMenu* help = right->addMenu("Nápověda");
  help->setObjectName("MnNapoveda");
  MnHelpContents = action(help, "MnHelpContents", "Obsah");
  MnVersion = action(help, "MnVersion", "Verze");
  menuBar()->setCornerWidget(right, Qt::TopRightCorner);

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PopupMenu");
  PopupMenu->addAction(MnPrint);
  PopupMenu->addAction(MnSaveCurrentPdf);
  PopupMenu->addAction(MnSaveAllPdf);
  Preview->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Preview, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(Preview->mapToGlobal(at)); });

  connect(SbFirst, &QToolButton::clicked, this, [this] { GoTo(0); });
  connect(SbPrior, &QToolButton::clicked, this, [this] { GoTo(Preview->TopPage() - 1); });
  connect(SbNext, &QToolButton::clicked, this, [this] { GoTo(Preview->TopPage() + 1); });
  connect(SbLast, &QToolButton::clicked, this, [this] { GoTo(PageCount() - 1); });
  connect(SbZoomOut, &QToolButton::clicked, this, [this] { ZoomBy(-2); });
  connect(SbZoomIn, &QToolButton::clicked, this, [this] { ZoomBy(2); });
  connect(SbWholePage, &QToolButton::clicked, this, [this] { SetScaleMode(0); });
  connect(SbPageWidth, &QToolButton::clicked, this, [this] { SetScaleMode(1); });
  connect(SbScale, &QToolButton::toggled, this, [this](bool on) {
    if (on) ApplyEditScale();
    else unsetCursor();
  });
  connect(BtnSetScale, &QPushButton::clicked, this, [this] { ApplyEditScale(); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { PrintPages(); });
  connect(BtnEnd, &QPushButton::clicked, this, &QWidget::close);
  connect(MnOpen, &QAction::triggered, this, [this] { OpenFromDialog(); });
  connect(MnSaveCurrentPdf, &QAction::triggered, this, [this] { SavePagesAsPdf(false); });
  connect(MnSaveAllPdf, &QAction::triggered, this, [this] { SavePagesAsPdf(true); });
  connect(MnClose, &QAction::triggered, this, [this] { Clear1Click(); });
  connect(MnPrint, &QAction::triggered, this, [this] { PrintPages(); });
  connect(MnPrinterSetup, &QAction::triggered, this, [this] {
    if (reportengine::InstalledPrinters().empty()) {
      platform::show_message(platform::kInfoCaption, "Tiskárna nenalezena.", 'W');
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
    RenderPages();
  });
  connect(MnEnd, &QAction::triggered, this, &QWidget::close);
  connect(MnShowMargins, &QAction::toggled, Preview, &TQJPreview::SetShowMargins);
  connect(MnViewWhole, &QAction::triggered, this, [this] { SetScaleMode(0); });
  connect(MnViewWidth, &QAction::triggered, this, [this] { SetScaleMode(1); });
  connect(MnViewCustom, &QAction::triggered, this, [this] { SetScaleMode(2); });
  connect(MnUsePrinter, &QAction::toggled, this, [this](bool on) {
    UsePrinterDevice = on;
    RenderPages();
  });
  connect(MnExportKey, &QAction::triggered, this, [this] { ExportKeyFile(); });
  connect(MnVersion, &QAction::triggered, this, [this] {
    ui::ShowAboutBox(this, "", "Viewora", platform::own_program_path().string());
  });
  auto* print_t = new QShortcut(QKeySequence("Ctrl+T"), this);
  connect(print_t, &QShortcut::activated, this, [this] { PrintPages(); });
  connect(Preview, &TQJPreview::TopPageChanged, this, [this] { UpdateStatus(); });
  connect(Preview, &TQJPreview::PageClicked, this, [this](bool alt) { PageClicked(alt); });
  resize(900, 700);
  UpdateStatus();
}

TQJMain::~TQJMain() = default;

std::string TQJMain::SettingsPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
  }
  return (base / "Viewora" / "Viewora.ini").string();
}

std::string TQJMain::UserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  return std::to_string(::geteuid());
}

void TQJMain::Clear1Click() {
  Pages->Clear();
  Preview->Relayout();
  UpdateStatus();
}

void TQJMain::AddPageStream(const std::string& bytes, const std::string& extension) {
  TQJPage page;
  const std::string ext = Upper(extension);
  if (ext == ".EMF" || ext == ".WMF") {
    page.metafile = bytes;
    reportengine::EmfFrame frame;
    if (reportengine::ReadMetafileFrame(bytes, frame) && frame.dpi_x > 0 && frame.dpi_y > 0) {
      page.width_inch = frame.width / frame.dpi_x;
      page.height_inch = frame.height / frame.dpi_y;
    }
  } else {
    page.picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                                    ext == ".ICO" ? "ICO" : nullptr);
    if (!page.picture.isNull()) {
      const double dpi_x = page.picture.dotsPerMeterX() > 0 ? page.picture.dotsPerMeterX() * 0.0254 : kScreenDpi;
      const double dpi_y = page.picture.dotsPerMeterY() > 0 ? page.picture.dotsPerMeterY() * 0.0254 : kScreenDpi;
      page.width_inch = page.picture.width() / dpi_x;
      page.height_inch = page.picture.height() / dpi_y;
    }
  }
  Pages->Add(std::move(page));
  UpdateStatus();
}

void TQJMain::OpenFile(const std::string& file_name) {
  last_opened_ = file_name;
  StatusFile->setText(Q(file_name));
  const std::string ext = ExtensionOf(file_name);
  if (ext == ".QJO") {
    OpenQjo(file_name);
    return;
  }
  if (ext == ".EMF" || ext == ".WMF" || ext == ".JPG") {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) {
      ShowReadError("Chybně zadaný vstup  - cesta pro QJO soubor!!! ->" + file_name);
      return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!PictureReadable(bytes, ext)) {
      // A page that cannot be drawn is refused, not shown blank.
      platform::show_message("Upozornění", "Neznámý typ souboru. Soubor nelze načíst", 'W');
      return;
    }
    AddPageStream(bytes, ext);
  }
}

void TQJMain::OpenQjo(const std::string& file_name) {
  const std::string user = UserName();
  core::SetTokenBase(user);
  const std::string settings = SettingsPath();
  std::error_code ec;
  const bool settings_exist = fs::exists(settings, ec);
  std::string token = settings_exist ? ReadRememberedToken(settings, user) : std::string();

  std::unique_ptr<THeaderList> header;
  std::unique_ptr<TByteStream> content;
  std::string failure;
  try {
    content = ReadQJOFileEx(file_name, header, {}, failure, token, std::string());
  } catch (const std::exception& e) {
    ShowReadError(e.what());
    return;
  }
  // A token made from a password that did not open the file is not
  // remembered; a token the user gave up is forgotten either way.
  if ((content || token.empty()) && (settings_exist || !token.empty()))
    WriteRememberedToken(settings, user, token);

  if (!content) {
    // A damaged file or a refused password is said, not passed over.
    if (!failure.empty()) ShowReadError(failure);
    return;
  }

  const std::string ext = Upper(header ? header->Value("EXT") : std::string());
  int page_count = 1;
  if (header && header->Has("QJOOPCNT")) {
    bool ok = false;
    page_count = Q(header->Value("QJOOPCNT")).trimmed().toInt(&ok);
    if (!ok) page_count = 1;
  }
  Title = Trim(header ? header->Value("QJONAME") : std::string());
  int scale = 0;
  if (header) {
    bool ok = false;
    scale = Q(header->Value("QJOSCALE")).trimmed().toInt(&ok);
    if (!ok) scale = 0;
  }
  if (Title != "Tiskový výstup") {
    setWindowTitle(Q("KOVRA VIEWORA (" + Title + ")"));
    AppHint = "Viewora (" + Title + ")";
    const QString t = Q(Title);
    const QString shortTitle = t.size() > 15 ? t.left(13) + "..." : t;
    AppTitle = "Viewora (" + S(shortTitle) + ")";
  }

  if (ext != ".EMF") {
    const std::string question = "QJView nepodporuje zobrazení souboru typu:" + ext + "." + kBreak +
                                 "Umožní Vám ho však Exportovat a uložit z QJO souboru na disk." + kBreak +
                                 "Chcete jej exportovat ? ";
    if (platform::ask("Export", question, 'Q', platform::Buttons::YesNo, platform::Answer::No) !=
        platform::Answer::Yes)
      return;
    const std::string proposed = fs::path(file_name).stem().string() + PlainExtension(ext);
    const std::string target = ChooseSaveFile("Export", "*" + ext + "|*" + ext, ext, proposed);
    if (target.empty()) return;
    if (!platform::write_file_atomically(target, *content))
      platform::show_message("Chyba", "Výstupní soubor se nepodařilo uložit.", 'E');
    return;
  }

  if (page_count < 2) {
    Pages->Clear();
    AddPageStream(std::string(content->begin(), content->end()), ".EMF");
  } else {
    TQJFFileSetObject set;
    std::string error;
    if (!set.ReadFromStream(*content, false, &error)) {
      ShowReadError(error);
      return;
    }
    for (int i = 0; i < set.StreamCount(); ++i) {
      // Each member is copied out before the next is asked for.
      const TByteStream* member = set.GetStream(i);
      if (member) AddPageStream(std::string(member->begin(), member->end()), ".EMF");
    }
  }
  if (scale >= 1 && scale <= 399) {
    EdScale->setText(QString::number(scale));
    ApplyEditScale();
  }
}

void TQJMain::OpenFromDialog() {
  const std::vector<std::string> files =
      ChooseOpenFiles("Kovra Viewer Object (*.qjo)|*.qjo|Enhanced Metafiles (*.emf)|*.emf");
  if (files.empty()) return;
  const std::string ext = ExtensionOf(files.front());
  if (ext != ".QJO" && ext != ".EMF" && ext != ".JPG") {
    platform::show_message("Upozornění", "Neznámý typ souboru. Soubor nelze načíst", 'W');
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const std::string& f : files) OpenFile(f);
  RenderPages();
  QApplication::restoreOverrideCursor();
}

void TQJMain::RenderPages() {
  SetScaleMode(ScaleMode);
}

void TQJMain::ReleasePresets() {
  for (QToolButton* b : ScaleButtons) b->setChecked(false);
}

void TQJMain::SetScaleMode(int mode) {
  ScaleMode = mode;
  const int top = Preview->TopPage();
  if (mode == 0 || mode == 1) {
    Preview->SetScale(Preview->FitScale(mode == 0));
    Scale = Preview->Scale();
    unsetCursor();
  } else {
    Preview->SetScale(Scale);
  }
  if (top >= 0) Preview->SetTopPage(top);
  EdScale->setText(QString::number(Preview->Scale()));
  ReleasePresets();
  UpdateStatus();
}

void TQJMain::ApplyPresetScale(int percent) {
  Scale = percent;
  SetScaleMode(2);
  setCursor(Qt::CrossCursor);
  for (QToolButton* b : ScaleButtons) b->setChecked(b->property("tag").toInt() == percent);
}

void TQJMain::ZoomBy(int delta) {
  int s = Scale + delta;
  if (s < 1) s = 1;
  Scale = s;
  SetScaleMode(2);
}

void TQJMain::ApplyEditScale() {
  bool ok = false;
  const int value = EdScale->text().toInt(&ok);
  if (!ok || value < 1) return;
  Scale = value;
  SetScaleMode(2);
}

void TQJMain::PageClicked(bool alt) {
  if (ScaleMode != 2 || !SbScale->isChecked()) return;
  if (alt) {
    setCursor(Qt::PointingHandCursor);
    ZoomBy(Scale < 6 ? 1 - Scale : -5);
  } else {
    setCursor(Qt::CrossCursor);
    ZoomBy(5);
  }
}

void TQJMain::GoTo(int page) {
  if (PageCount() == 0) return;
  Preview->SetTopPage(std::clamp(page, 0, PageCount() - 1));
  UpdateStatus();
}

void TQJMain::UpdateStatus() {
  const int top = Preview ? Preview->TopPage() : -1;
  StatusPage->setText(top < 0 ? QString() : QString("%1 Strana /%2 Stran").arg(top + 1).arg(PageCount()));
}

void TQJMain::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageUp: GoTo(ctrl ? 0 : Preview->TopPage() - 1); return;
    case Qt::Key_PageDown: GoTo(ctrl ? PageCount() - 1 : Preview->TopPage() + 1); return;
    case Qt::Key_Up: Preview->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: Preview->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: Preview->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: Preview->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    default: QMainWindow::keyPressEvent(event);
  }
}

void TQJMain::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

// ---- PDF, printing, key files -------------------------------------------------------

std::string PdfNameFromTitle(const std::string& title) {
  std::string s = Trim(title);
  for (char& c : s)
    if (c == ' ' || c == '/' || c == '*' || c == '?' || c == ':' || c == '.') c = '_';
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_' && i + 1 < s.size() && s[i + 1] == '_') {
      out += '_';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void TQJMain::SavePagesAsPdf(bool all_pages) {
  if (PageCount() == 0) return;
  const std::string file =
      ChooseSaveFile("Výběr souboru", "Soubor PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*", ".pdf",
                     PdfNameFromTitle(Title));
  if (file.empty()) return;
  std::vector<int> pages;
  if (all_pages && PageCount() > 1) {
    for (int i = 0; i < PageCount(); ++i) pages.push_back(i);
  } else {
    const int top = Preview->TopPage();
    if (top < 0) {
      platform::show_message("Chyba", "Výstupní soubor se nepodařilo vytvořit.", 'E');
      return;
    }
    pages.push_back(top);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setTitle("KOVRA, s.r.o. - sestava");
    pdf.setCreator("Viewora");
    QPainter painter;
    bool first = true;
    for (int i : pages) {
      const TQJPage& page = Pages->Page(i);
      pdf.setPageSize(QPageSize(QSizeF(page.width_inch * 25.4, page.height_inch * 25.4), QPageSize::Millimeter));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      if (first) {
        if (!painter.begin(&pdf)) break;
        first = false;
      } else {
        pdf.newPage();
      }
      page.Paint(painter, QRectF(0, 0, page.width_inch * 600, page.height_inch * 600));
    }
    if (painter.isActive()) painter.end();
  }
  const QByteArray& bytes = buffer.data();
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  if (data.empty() || !platform::write_file_atomically(file, data))
    platform::show_message("Chyba", "Výstupní soubor se nepodařilo uložit.", 'E');
}

void TQJMain::PrintPages() {
  if (reportengine::InstalledPrinters().empty()) {
    platform::show_message(platform::kInfoCaption, "Tiskárna nenalezena...tisk přerušen", 'W');
    return;
  }
  if (PageCount() == 0) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  QPrintDialog dialog(&printer, this);
  if (PageCount() > 1) dialog.setMinMax(1, PageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  int from = printer.fromPage(), to = printer.toPage();
  if (from <= 0) from = 1;
  if (to <= 0 || to > PageCount()) to = PageCount();
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const double res = printer.resolution();
  for (int i = from - 1; i < to; ++i) {
    if (i > from - 1) printer.newPage();
    const TQJPage& page = Pages->Page(i);
    page.Paint(painter, QRectF(0, 0, page.width_inch * res, page.height_inch * res));
  }
  painter.end();
  RenderPages();
}

void TQJMain::ExportKeyFile() {
  PasswordQuestion q;
  q.prompt = "Heslo ( minimálně 6 znaků )";
  q.mode = "K";
  const PasswordAnswer a = AskPasswordQuestion(q);
  const std::string password = Trim(a.password);
  if (Q(password).size() < 6) return;
  if (a.remember) {
    if (core::GetTokenBase().empty()) core::SetTokenBase(UserName());
    const std::string token = core::MakeKeyToken(password, core::GetTokenBase());
    if (!token.empty()) WriteRememberedToken(SettingsPath(), UserName(), token);
  }
  const std::string proposed = core::Md5Hex(Upper(a.mode + a.user_name)).substr(0, 8);
  const std::string file = ChooseSaveFile("Výběr souboru pro export klíče s heslem",
                                          "Kovra key soubory (*.qjk)|*.QJK", ".qjk", proposed);
  if (file.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    SaveKeyFile(file, a.user_name, a.mode, password);
  } catch (const KeyFileKeyMissing& e) {
    QApplication::restoreOverrideCursor();
    platform::show_message("Chyba", std::string("Nepodařilo se exportovat klíč\r") + e.what(), 'E');
    return;
  } catch (const std::exception&) {
    QApplication::restoreOverrideCursor();
    platform::show_message("Chyba", "Nepodařilo se exportovat klíč", 'E');
    return;
  }
  QApplication::restoreOverrideCursor();
}

// ---- the shared window --------------------------------------------------------------

TQJMain* ShowViewer(QWidget* owner, bool modal, const std::string* file_name, bool render, bool clear,
                    const std::string* page_stream, const std::string& stream_extension) {
  QPointer<TQJMain>& viewer = KeptViewer();
  CreateViewerWindow(owner);
  if (page_stream) {
    if (clear) viewer->Clear1Click();
    viewer->AddPageStream(*page_stream, stream_extension);
    if (!render) return viewer;
    viewer->RenderPages();
  } else if (file_name) {
    viewer->Clear1Click();
    viewer->OpenFile(*file_name);
    if (!render) return viewer;
    viewer->RenderPages();
  }
  viewer->showMaximized();
  viewer->RenderPages();
  if (modal) {
    QEventLoop loop;
    QObject::connect(viewer, &TQJMain::Closed, &loop, &QEventLoop::quit);
    QObject::connect(viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return viewer;
}

TQJMain* ShowStoredReportStream(QWidget* owner, bool modal, const std::string& stream, bool render, bool clear) {
  return ShowViewer(owner, modal, nullptr, render, clear, &stream);
}

TQJMain* CreateViewerWindow(QWidget* owner) {
  QPointer<TQJMain>& viewer = KeptViewer();
  if (!viewer) viewer = new TQJMain(owner);
  return viewer;
}

TQJMain* ViewerWindow() { return KeptViewer(); }

void FreeViewerWindow() {
  delete KeptViewer().data();
  KeptViewer() = nullptr;
}

}  // namespace pel::printtemplates
