/*
 * Runs the preview window of a finished report and the host that opens it, with paging, zoom,
 * painting, text search, the menu of exports and the way into printing. The window's state is the
 * output, the current page counted from 0, the zoom factor and the list of search hits. Paging
 * goes through ShowPage and scaling through ApplyZoom; both drop the marked rectangles, which are
 * then worked out again while a search is open. The window answers its host through the result of
 * exec, where -1 means released: the host then keeps the window and hands it the output in
 * KeepOutput.
 */
#include "reportdesigner/preview/SestPrev.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/mail/SendMail.h"
#include "reportengine/definition/Printers.h"
#include "reportengine/output/TextPrinter.h"
#include "reportengine/output/SestVystup.h"
#include "ui/dialogs/FindDialog.h"

namespace pel::reportdesigner {

using reportengine::TRect;
using reportengine::TSestVystup;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Halves go to the even neighbour, as the page geometry was laid out.
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// Zoom factors are sums of tenths; a hair's tolerance keeps 2.9 + 0.1
// inside the limit and 1.0 + 0.1 below 1.2.
constexpr double kEps = 1e-9;

// A page kept packed that its file no longer gives back stops the command
// that asked for it, nothing written or printed, with the reader's message.
void TellingUnreadablePages(const std::function<void()>& run) {
  // Only this one exception is turned into a message; any other passes on to whoever called.
  try {
    run();
  } catch (const reportengine::TPageUnreadable& e) {
    platform::show_message("Chyba", e.what(), 'E');
  }
}

QAction* MakeAction(QObject* owner, const char* name, const char* text) {
  auto* a = new QAction(Q(text), owner);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

TStoredPagesMailer& StoredPagesMailer() {
  // The slot is found by its type. This local TSlot and the one in DocumentsFolder are different
  // types in spite of the shared name, so the two values do not get mixed up.
  struct TSlot {
    TStoredPagesMailer value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

// The company's documents folder, set by the main window when the company
// opens; another company of the process has its own.
std::string& DocumentsFolder() {
  struct TSlot {
    std::string value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

void SetDocumentsFolder(const std::string& folder) { DocumentsFolder() = folder; }
const std::string& GetDocumentsFolder() { return DocumentsFolder(); }

// The company's own folder among the documents; the stored folder may lack
// its closing delimiter.
std::string CompanyDocumentsFolder() {
  const std::string& folder = DocumentsFolder();
  // "docs" and "docs/" both give "docs/Firma/". The empty string is tested first because back()
  // must not be called on it; it gives the relative "Firma/".
  return folder.empty() || folder.back() == '/' ? folder + "Firma/" : folder + "/Firma/";
}

// The order of building matters: BuildMenus reuses the actions and the page tool bar, SetZoomLevel
// needs the zoom actions and the canvas, and UpdatePageState writes into the two page boxes. Keep
// these three calls at the end.
TFormSestP::TFormSestP(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSestP"));
  setWindowTitle(Q("Prohlížení sestavy před tiskem"));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(800, 600);

  ActionKonec = MakeAction(this, "ActionKonec", "Zavřít náhled");
  ActionEdit = MakeAction(this, "ActionEdit", "Oprava předlohy...");
  ActionEdit->setToolTip(Q("Návrat k opravě předlohy..."));
  ActionPrint = MakeAction(this, "ActionPrint", "Tisk náhledu...");
  ActionUser = MakeAction(this, "ActionUser", "");
  ActionUser->setVisible(false);
  ActionPgFi = MakeAction(this, "ActionPgFi", "První stránka");
  ActionPgUp = MakeAction(this, "ActionPgUp", "Předchozí stránka");
  ActionPgDn = MakeAction(this, "ActionPgDn", "Následující stránka");
  ActionPgLa = MakeAction(this, "ActionPgLa", "Poslední stránka");
  ActionPage = MakeAction(this, "ActionPage", "Zobrazit stránku ...");
  // In no menu or bar: only its keys reach it. It keeps the print jobs
  // opening their reports in the designer until the designer's own check
  // box turns that off again.
  ActionEditace = MakeAction(this, "ActionEditace", "ActionEditace");
  ActionEditace->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F5));
  ActionEditace->setShortcutContext(Qt::WindowShortcut);
  // A shortcut works only for an action that belongs to some widget; being in no menu or bar, this
  // one is added to the window itself.
  addAction(ActionEditace);
  connect(ActionEditace, &QAction::triggered, this, [] { printtemplates::SetKeepDesigning(true); });
  connect(ActionKonec, &QAction::triggered, this, [this] { ActionKonecExecute(); });
  connect(ActionEdit, &QAction::triggered, this, [this] { ActionEditExecute(); });
  connect(ActionPrint, &QAction::triggered, this, [this] { ActionPrintExecute(); });
  // The callback is tested when the action runs, because the host sets it only after the window is
  // built.
  connect(ActionUser, &QAction::triggered, this, [this] {
    if (OnUserAction) OnUserAction(current_);
  });
  connect(ActionPgFi, &QAction::triggered, this, [this] { ActionPgFiExecute(); });
  connect(ActionPgUp, &QAction::triggered, this, [this] { ActionPgUpExecute(); });
  connect(ActionPgDn, &QAction::triggered, this, [this] { ActionPgDnExecute(); });
  connect(ActionPgLa, &QAction::triggered, this, [this] { ActionPgLaExecute(); });
  connect(ActionPage, &QAction::triggered, this, [this] { ActionPageExecute(); });

  ZoomGroup = new QActionGroup(this);
  ZoomGroup->setExclusive(true);
  // The place in this list is the tag, which is also the index into kZoomFactors, so both lists
  // must keep the same order and length.
  static const char* const kZoomTexts[11] = {"32 %", "40 %", "50 %",  "64 %",  "75 %", "83 %",
                                             "100 %", "120 %", "150 %", "200 %", "300 %"};
  for (int tag = 0; tag < 11; ++tag) {
    QAction* a = MakeAction(this, "", kZoomTexts[tag]);
    a->setObjectName(QStringLiteral("ActionZoom%1").arg(tag));
    a->setCheckable(true);
    a->setData(tag);
    a->setToolTip(Q("Zobrazení v měřítku [%]"));
    ZoomGroup->addAction(a);
    // Tied to triggered, which setChecked does not emit; SetZoomLevel can therefore mark the
    // action without being called again.
    connect(a, &QAction::triggered, this, [this, tag] { SetZoomLevel(tag); });
    ActionZoom[tag] = a;
  }

  // The left column: actions, the zoom levels and the page block.
  auto* column = new QWidget(this);
  column->setObjectName(QStringLiteral("PanelLevy"));
  // At least 26 pixels, and as wide as its buttons: their captions are
  // text, and a button cut off would leave its command to the pop-up menu.
  column->setMinimumWidth(26);
  column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  column->setAutoFillBackground(true);
  QPalette pal = column->palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 202));
  column->setPalette(pal);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto bar = [&](const char* name) {
    auto* t = new QToolBar(column);
    t->setObjectName(QString::fromLatin1(name));
    t->setOrientation(Qt::Vertical);
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    col->addWidget(t);
    return t;
  };
  ToolBarAkce = bar("ToolBarAkce");
  ToolBarAkce->addAction(ActionKonec);
  ToolBarAkce->addAction(ActionEdit);
  ToolBarAkce->addAction(ActionPrint);
  ToolBarAkce->addAction(ActionUser);
  col->addSpacing(6);
  ToolBarZoom = bar("ToolBarZoom");
  ToolBarZoom->setToolTip(Q("Zobrazení v měřítku [%]"));
  for (QAction* a : ActionZoom) ToolBarZoom->addAction(a);
  col->addStretch(1);
  ToolBarStrany = bar("ToolBarStrany");
  auto box = [&](const char* name, const char* hint) {
    auto* e = new QLineEdit(column);
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(Q(hint));
    // The boxes only show numbers; the page is chosen through ActionPage.
    e->setReadOnly(true);
    e->setFixedSize(25, 17);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(true);
    e->setFont(f);
    e->setStyleSheet(QStringLiteral("background: silver"));
    return e;
  };
  EdAktStrana = box("EdAktStrana", "Aktuální stránka");
  EdCelkemStran = box("EdCelkemStran", "Celkem stran");
  ToolBarStrany->addAction(ActionPgFi);
  ToolBarStrany->addAction(ActionPgUp);
  ToolBarStrany->addWidget(EdAktStrana);
  ToolBarStrany->addWidget(EdCelkemStran);
  ToolBarStrany->addAction(ActionPgDn);
  ToolBarStrany->addAction(ActionPgLa);

  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setBackgroundRole(QPalette::Dark);
  ScrollBox->setAlignment(Qt::AlignCenter);
  // The canvas keeps the size ApplyZoom gives it, and the scroll bars appear when that is larger
  // than the view. A resizable widget would be stretched to the view and lose its scale.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->horizontalScrollBar()->setSingleStep(16);
  ScrollBox->verticalScrollBar()->setSingleStep(16);
  // Made without a parent, since setWidget below hands it over to the scroll area.
  PanelCanvas = new TPanelCanvasSest;
  PanelCanvas->setObjectName(QStringLiteral("PanelCanvas"));
  PanelCanvas->OnPaint = [this](QPainter& p) { PreviewPaint(p); };
  ScrollBox->setWidget(PanelCanvas);
  // The scroll area gets its wheel events through the viewport, so they have to be caught there to
  // turn pages.
  ScrollBox->viewport()->installEventFilter(this);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(column);
  layout->addWidget(ScrollBox, 1);

  BuildMenus();
  // Level 6 is the "100 %" entry; the call also gives the canvas its first size.
  SetZoomLevel(6);
  UpdatePageState();
}

TFormSestP::~TFormSestP() = default;

void TFormSestP::BuildMenus() {
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  PopupMenu->addAction(ActionKonec);
  PopupMenu->addAction(ActionEdit);
  QAction* print = PopupMenu->addAction(Q("Tisk..."));
  print->setObjectName(QStringLiteral("Tisk1"));
  // The item has a caption of its own and only passes the command on. Its enabled state follows
  // ActionPrint, so DisablePrint greys both.
  connect(print, &QAction::triggered, ActionPrint, &QAction::trigger);
  connect(ActionPrint, &QAction::enabledChanged, print, &QAction::setEnabled);
  PopupMenu->addSeparator();
  Hledat1 = MakeAction(this, "Hledat1", "Hledat text v položkách...");
  Hledat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  Hledat1->setShortcutContext(Qt::WindowShortcut);
  // Added to the window as well, so that Ctrl+F works while the pop-up menu is closed.
  addAction(Hledat1);
  connect(Hledat1, &QAction::triggered, this, [this] { ShowSearchDialog(); });
  PopupMenu->addAction(Hledat1);
  PopupMenu->addSeparator();

  // The menu items carry their handlers' names; the ones whose command is
  // not wired stay disabled.
  struct Item {
    const char* name;
    const char* text;
    std::function<void()> run;
  };
  auto group = [&](const char* name, const char* text, std::initializer_list<Item> items) {
    QMenu* m = PopupMenu->addMenu(Q(text));
    m->setObjectName(QString::fromLatin1(name));
    // The items live only as long as this call, so each handler keeps its own copy of run. The
    // wrapper is where a TPageUnreadable thrown by an export ends up.
    for (const Item& item : items) {
      if (std::string(item.text) == "-") {
        m->addSeparator();
        continue;
      }
      QAction* a = m->addAction(Q(item.text));
      a->setObjectName(QString::fromLatin1(item.name));
      if (item.run) connect(a, &QAction::triggered, this, [run = item.run] { TellingUnreadablePages(run); });
      else a->setEnabled(false);
    }
    return m;
  };
  auto pdf = [this](bool current_only, bool as_images) {
    std::string file;
    ExportPdf(true, true, {}, current_only, -1, as_images, file);
  };
  // The company folder is worked out when the command runs, so it follows the folder set at that
  // moment.
  auto company_pdf = [this](bool current_only) {
    std::string file;
    ExportPdf(false, true, CompanyDocumentsFolder(), current_only, -1, false, file);
  };
  const Item sep{"", "-", {}};
  auto qjo = [this](bool current_only) {
    std::string file;
    ExportQjo(current_only, file);
  };
  // The mail program gets the file the export wrote, on a thread of its own.
  auto mail_pdf = [this](bool current_only) {
    // The name stays empty when the export was cancelled or failed, and then no mail is started.
    std::string file;
    ExportPdf(true, true, {}, current_only, -1, false, file);
    if (!file.empty()) (void)reportengine::StartMailThread(file);
  };
  auto mail_qjo = [this](bool current_only) {
    std::string file;
    ExportQjo(current_only, file);
    if (!file.empty()) (void)reportengine::StartMailThread(file);
  };
  // The PDF commands for all pages go through RunForAllPages, whose second function serves a
  // report of one page. The image variant passes the same function twice and true, so even one
  // page takes the path for all pages.
  MnUlozit = group(
      "MnUlozit", "Uložit do souboru",
      {{"AktulnstrnkujakoPdf1", "Aktuální stránku jako PDF...", [pdf] { pdf(true, false); }},
       {"VechnystrnkyjakoPDF1", "Všechny stránky jako PDF...",
        [this, pdf] { RunForAllPages([pdf] { pdf(false, false); }, [pdf] { pdf(true, false); }, false); }},
       {"AktulnstrnkujakoPDFzazipuj1", "Aktuální stránku jako PDF...(zazipuj)",
        [this] { ExportZippedPdf(true, false); }},
       {"VechnystrnkyjakoPDFzazipuj1", "Všechny stránky jako PDF...(zazipuj)",
        [this] {
          RunForAllPages([this] { ExportZippedPdf(false, false); }, [this] { ExportZippedPdf(true, false); }, false);
        }},
       sep,
       {"AktulnstrnkujakoPDF2", "Aktuální stránku jako PDF(image)...", [pdf] { pdf(true, true); }},
       {"VechnystrnkyjakoPDF2", "Všechny stránky jako PDF(image)...",
        [this, pdf] { RunForAllPages([pdf] { pdf(false, true); }, [pdf] { pdf(false, true); }, true); }},
       sep,
       {"AktulnstrnkujakoXLS2", "Aktuální stránku jako XLS...", [this] { ExportXls(current_, false); }},
       {"VechnystrnkyjakoXLS2", "Všechny stránky jako XLS...", [this] { ExportXls(-1, false); }},
       {"VechnystrnkyjakoXLS1", "Všechny stránky jako XLS s úpravou", [this] { ExportXls(-1, true); }},
       {"KadoustrnkudosamostatnhoXLS1", "Každou stránku do samostatného XLS...", [this] { ExportXlsPages(); }},
       sep,
       {"AktulnstrnkujakoQJO1", "Aktuální stránku jako QJO...", [qjo] { qjo(true); }},
       {"VechnystrnkyjakoQJO1", "Všechny stránky jako QJO...", [qjo] { qjo(false); }},
       sep,
       {"AktulnstrnkujakoXLSX1", "Aktuální stránku jako XLSX...", [this] { ExportXlsx(current_, false); }},
       {"VechnystrnkyjakoXLS3", "Všechny stránky jako XLSX...", [this] { ExportXlsx(-1, false); }},
       {"VechnystrnkyjakoXLSXspravou1", "Všechny stránky jako XLSX s úpravou", [this] { ExportXlsx(-1, true); }},
       sep,
       {"Textovsoubor1", "Textový soubor...", [this] { ExportText(); }},
       {"AktulnstrnkujakoRTF1", "Soubor ve formátu RTF...", [this] { ExportRtf(); }},
       sep,
       {"AktulnstrnkujakoHTML1", "Aktuální stránku jako HTML...", [this] { ExportPageHtml(); }},
       {"VechnystrnkyjakoHTML1", "Všechny stránky jako HTML...", [this] { ExportAllHtml(); }},
       sep,
       {"AktulnstrnkujakoWMF1", "Aktuální stránku jako EMF/WMF...", [this] { ExportPageMetafile(); }},
       {"VechnystrnkyjakoWMF1", "Všechny stránky jako EMF/WMF...", [this] { ExportAllMetafiles(); }}});
  // The items are looked up by object name. A name that no longer matches an item gives null and
  // leaves that item without its hint.
  for (const auto& [name, hint] : {std::pair{"AktulnstrnkujakoPDF2", "Aktuální stránku jako PDF(image)...obraz"},
                                   std::pair{"VechnystrnkyjakoPDF2", "Všechny stránky jako PDF image ...obraz"}})
    if (QAction* a = MnUlozit->findChild<QAction*>(QString::fromLatin1(name))) a->setToolTip(Q(hint));
  // Qt menus do not show the tool tips of their items unless told to.
  MnUlozit->setToolTipsVisible(true);
  MnEmail = group("MnEmail", "Uložit a odeslat sestavu jako přílohu e-mailem",
                  {{"AktulnstrnkujakoPDF3", "Aktuální stránku jako PDF...", [mail_pdf] { mail_pdf(true); }},
                   {"VechnystrnkyjakoPDF3", "Všechny stránky jako PDF...",
                    [this, mail_pdf] {
                      RunForAllPages([mail_pdf] { mail_pdf(false); }, [mail_pdf] { mail_pdf(true); }, false);
                    }},
                   sep,
                   {"AktulnstrnkujakoQJO2", "Aktuální stránku jako QJO...", [mail_qjo] { mail_qjo(true); }},
                   {"VechnystrnkyjakoQJO2", "Všechny stránky jako QJO...", [mail_qjo] { mail_qjo(false); }}});
  MnEmail->menuAction()->setToolTip(Q("Odešle sestavu jako soubor emailem"));
  MnModul = PopupMenu->addMenu(Q("Odeslat sestavu e-mailem přes modul"));
  MnModul->setObjectName(QStringLiteral("MnModul"));
  Aktulnstrnkuzamstnanci1 = MnModul->addAction(Q("Aktuální stránku zaměstnanci"));
  Aktulnstrnkuzamstnanci1->setObjectName(QStringLiteral("Aktulnstrnkuzamstnanci1"));
  MnVechnystrjednotlivmzam = MnModul->addAction(Q("Všechny stránky jednotlivým zaměstnancům"));
  MnVechnystrjednotlivmzam->setObjectName(QStringLiteral("MnVechnystrjednotlivmzam"));
  MnModul->addSeparator();
  // The page shown, -1 every page to its own employee, -2 all pages to one.
  const auto mail_pages = [this](int page) {
    if (!output_ || output_->PageCount() == 0) return;
    // The mailer is looked up at each use, so one set after the window was built still counts.
    // Without one the user gets a message instead of silence.
    if (const TStoredPagesMailer& mailer = StoredPagesMailer()) {
      mailer(*output_, page);
      return;
    }
    platform::show_message(platform::kInfoCaption, "Odeslání e-mailem není v této verzi programu k dispozici.", 'W');
  };
  // current_ is read when the command runs, not when the menu is built, so the page shown at that
  // moment is mailed.
  connect(Aktulnstrnkuzamstnanci1, &QAction::triggered, this,
          [this, mail_pages] { TellingUnreadablePages([&] { mail_pages(current_); }); });
  connect(MnVechnystrjednotlivmzam, &QAction::triggered, this,
          [mail_pages] { TellingUnreadablePages([&] { mail_pages(kMailEveryPageToItsOwn); }); });
  MnVechnystrjednomu = MnModul->addAction(Q("Všechny stránky zaměstnanci"));
  MnVechnystrjednomu->setObjectName(QStringLiteral("MnVechnystrjednomu"));
  connect(MnVechnystrjednomu, &QAction::triggered, this,
          [mail_pages] { TellingUnreadablePages([&] { mail_pages(kMailAllPagesToOne); }); });
  PopupMenu->addSeparator();

  // Both page menus hold the same actions as the tool bar, so the states set in UpdatePageState
  // apply in all three places.
  auto pageMenu = [&](QMenu* m) {
    m->addAction(ActionPage);
    m->addSeparator();
    m->addAction(ActionPgFi);
    m->addAction(ActionPgUp);
    m->addAction(ActionPgDn);
    m->addAction(ActionPgLa);
  };
  MnZobrazit = PopupMenu->addMenu(Q("Zobrazit stránku"));
  MnZobrazit->setObjectName(QStringLiteral("MnZobrazit"));
  pageMenu(MnZobrazit);
  PopupMenu->addSeparator();

  Pesunoutsestavunapozad1 = MakeAction(this, "Pesunoutsestavunapozad1", "Uvolnit okno sestavy");
  Pesunoutsestavunapozad1->setToolTip(Q("Uvolní okno sestavy z pozice hlavního okna"));
  Pesunoutsestavunapozad1->setVisible(false);
  // Ctrl+B in keyPressEvent calls the same handler directly, past this action's state; the handler
  // therefore tests modal_ itself.
  Pesunoutsestavunapozad1->setEnabled(false);
  connect(Pesunoutsestavunapozad1, &QAction::triggered, this, [this] { Pesunoutsestavunapozad1Click(); });
  PopupMenu->addAction(Pesunoutsestavunapozad1);
  MnSpustitSestDoProhl = MakeAction(this, "MnSpustitSestDoProhl", "Převést sestavu do prohlížečky");
  MnSpustitSestDoProhl->setToolTip(Q("Přesune sestavu do externí prohlížečky"));
  connect(MnSpustitSestDoProhl, &QAction::triggered, this,
          [this] { TellingUnreadablePages([this] { PrevedDoProhlizecky(false); }); });
  PopupMenu->addAction(MnSpustitSestDoProhl);
  Pevstsestavudoprohlekypouzeaktstrnku1 =
      MakeAction(this, "Pevstsestavudoprohlekypouzeaktstrnku1", "Převést sestavu do prohlížečky (pouze akt. stránku)");
  connect(Pevstsestavudoprohlekypouzeaktstrnku1, &QAction::triggered, this,
          [this] { TellingUnreadablePages([this] { PrevedDoProhlizecky(true); }); });
  PopupMenu->addAction(Pevstsestavudoprohlekypouzeaktstrnku1);
  PopupMenu->addSeparator();

  Zkladnjazyk1 = MakeAction(this, "Zkladnjazyk1", "Základní jazyk - čeština");
  Peloitdojazyka21 = MakeAction(this, "Peloitdojazyka21", "Přeložit do jazyka 1");
  Peloitdojazyka22 = MakeAction(this, "Peloitdojazyka22", "Přeložit do jazyka 2");
  Peloitdojazyka31 = MakeAction(this, "Peloitdojazyka31", "Přeložit do jazyka 3");
  // The index is the language number that LanguageCommand stores in the report: 0 for the base
  // language, 1 to 3 for the translations.
  QAction* languages[4] = {Zkladnjazyk1, Peloitdojazyka21, Peloitdojazyka22, Peloitdojazyka31};
  for (int n = 0; n < 4; ++n) {
    if (n > 0) languages[n]->setToolTip(Q("Přeloží sestavu do jazyku %1 dle tabulky").arg(n));
    connect(languages[n], &QAction::triggered, this, [this, n] { LanguageCommand(n); });
    PopupMenu->addAction(languages[n]);
  }
  PopupMenu->addSeparator();
  // The command for all pages passes one function twice and true, so a report of one page goes the
  // same way. RunForAllPages then serves for its busy guard and for the return to the page shown.
  MnDokZam = group("MnDokZam", "Uložit do dokumentů zaměstnance",
                   {{"JenAktulnstrnkuzamestnnacijakoPDF1", "Jen aktuální stránku zaměstnance jako PDF...",
                     [this] { (void)SavePageToEmployeeDocuments(current_); }},
                    {"VechnystrnkyjednotlivmzamstnancmjakoPDF1", "Všechny stránky jednotlivým zaměstnancům jako PDF...",
                     [this] { RunForAllPages([this] { SaveAllPagesToEmployeeDocuments(); },
                                             [this] { SaveAllPagesToEmployeeDocuments(); }, true); }}});
  MnDokZam->setEnabled(false);
  MnDokFirmy = group("MnDokFirmy", "Uložit do dokumentů firmy",
                     {{"DokAktulnstrnkujakoPDF", "Aktuální stránku jako PDF...", [company_pdf] { company_pdf(true); }},
                      {"DokVechnystrnkyjakoPDF", "Všechny stránky jako PDF...", [this, company_pdf] {
                         RunForAllPages([company_pdf] { company_pdf(false); }, [company_pdf] { company_pdf(true); },
                                        false);
                       }}});
  // Filing into documents needs the folder the main window names.
  MnDokZam->menuAction()->setVisible(!GetDocumentsFolder().empty());
  // The folder is read once, while the menus are built. A folder set later does not bring these
  // two menus into a window that already exists.
  MnDokFirmy->menuAction()->setVisible(!GetDocumentsFolder().empty());
  PopupMenu->addSeparator();
  Nastaventiskuaexportu1 = MakeAction(this, "Nastaventiskuaexportu1", "Nastavení tisku a exportu");
  connect(Nastaventiskuaexportu1, &QAction::triggered, this, [this] {
    // With true the flow ends after the settings dialog, and PrintFromPreview prints nothing.
    if (OnPrint) OnPrint(*this, true);
  });
  PopupMenu->addAction(Nastaventiskuaexportu1);

  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
  PopupStrany = new QMenu(this);
  PopupStrany->setObjectName(QStringLiteral("PopupStrany"));
  pageMenu(PopupStrany);
  // The bar answers a right click with its own menu of pages; without this the click would open
  // the window's large menu.
  ToolBarStrany->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ToolBarStrany, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupStrany->popup(ToolBarStrany->mapToGlobal(p)); });
}

void TFormSestP::SetMenuState(bool store_enabled, bool mail_enabled, bool mail_all_to_employee,
                              bool mail_each_to_own) {
  MnDokZam->setEnabled(store_enabled);
  MnModul->setEnabled(mail_enabled);
  // The two finer permissions count only together with mail_enabled, so an item cannot stay active
  // in a menu that is off.
  MnVechnystrjednomu->setEnabled(mail_enabled && mail_all_to_employee);
  MnVechnystrjednotlivmzam->setEnabled(mail_enabled && mail_each_to_own);
  Aktulnstrnkuzamstnanci1->setEnabled(mail_enabled);
}

// Only the pointer to the picture is kept, so the picture must live as long as the window may
// paint. The rectangle is in unscaled page units, and PreviewPaint applies the zoom.
void TFormSestP::SetBackground(const reportengine::TPicture* picture, const TRect& rect, bool print_background) {
  background_ = picture;
  background_rect_ = rect;
  print_background_ = print_background;
}

// The action's state is the one switch for printing: the pop-up item follows it by signal, while
// Ctrl+P, Ctrl+T and ActionPrintExecute test it.
void TFormSestP::DisablePrint() { ActionPrint->setEnabled(false); }

// While the window is modal the caller keeps the output and its pointer is left alone. Otherwise
// the window becomes the owner and sets the caller's pointer to null, so that only one side
// deletes it.
void TFormSestP::SetOutput(TSestVystup*& output) {
  output_ = output;
  if (output_) {
    // first_page counts from 1 and the current page from 0: a first page of 3 opens index 2.
    output_->SetCurrentPage(output_->first_page - 1);
    output_->SetPrintRange(output_->first_page, output_->last_page, output_->code_page, output_->copies);
    current_ = output_->first_page - 1;
  }
  if (!modal_) {
    // Resetting a unique_ptr to the object it already holds would delete that object, hence the
    // comparison.
    if (owned_output_.get() != output) owned_output_.reset(output);
    output = nullptr;
  }
  // The hits hold positions in the former output and mean nothing in the new one.
  hits_.clear();
  PanelCanvas->update();
  UpdatePageState();
}

void TFormSestP::TakeOutput(std::unique_ptr<TSestVystup> output) {
  if (!output || output.get() == owned_output_.get()) return;
  // The raw pointer is taken before the move, which leaves the parameter empty. The move also
  // destroys an output owned until now, so output_ must no longer point to it.
  output_ = output.get();
  owned_output_ = std::move(output);
}

void TFormSestP::SetEditAllowed(bool allowed) {
  // This state also decides what Escape does: it goes back to the template when editing is allowed
  // and closes the preview otherwise.
  ActionEdit->setEnabled(allowed);
  if (allowed) ActionKonec->setToolTip(Q("Ukončit opravu předlohy"));
}

// ---- paging ----

void TFormSestP::ShowPage(int page) {
  // The page is not checked here, so callers keep it in range; PreviewPaint leaves the canvas
  // blank for an index outside the output.
  current_ = page;
  if (output_) output_->SetCurrentPage(page);
  // The marks are pixel rectangles of the page being left. UpdatePageState works out new ones if a
  // search is open.
  marked_.clear();
  PanelCanvas->update();
  UpdatePageState();
}

void TFormSestP::UpdatePageState() {
  // first_page and last_page are counted from 1 and both belong to the range. For pages 2 to 5,
  // index 1 switches the backward actions off and index 4 the forward ones. The total box shows
  // all pages of the output, not the length of the range.
  int n = output_ ? output_->PageCount() : 0;
  int s = output_ ? output_->first_page : 1;
  int e = output_ ? output_->last_page : 0;
  ActionPgFi->setEnabled(current_ > s - 1);
  ActionPgUp->setEnabled(current_ > s - 1);
  ActionPgDn->setEnabled(current_ < e - 1);
  ActionPgLa->setEnabled(current_ < e - 1);
  EdCelkemStran->setText(QString::number(n));
  EdAktStrana->setText(QString::number(current_ + 1));
  MarkCurrentHitsIfSearching();
}

void TFormSestP::ActionPgFiExecute() {
  // The limit is tested again although the action is disabled at the edge, because the PageUp and
  // PageDown keys call these methods directly.
  if (output_ && current_ > output_->first_page - 1) ShowPage(output_->first_page - 1);
}
void TFormSestP::ActionPgUpExecute() {
  if (output_ && current_ > output_->first_page - 1) ShowPage(current_ - 1);
}
void TFormSestP::ActionPgDnExecute() {
  if (output_ && current_ < output_->last_page - 1) ShowPage(current_ + 1);
}
void TFormSestP::ActionPgLaExecute() {
  if (output_ && current_ < output_->last_page - 1) ShowPage(output_->last_page - 1);
}

void TFormSestP::ActionPageExecute() {
  if (!output_) return;
  int s = output_->first_page;
  platform::TextRequest request;
  request.caption = "Výběr stránky";
  request.prompt = "Stránka číslo:";
  request.initial = std::to_string(s);
  std::string answer = platform::dialog_host().ask_text(request).value_or(request.initial);
  // Leading and trailing blanks aside, only a whole number counts.
  std::string t = core::TrimSpaces(answer);
  char* end = nullptr;
  // end shows where the number stopped: after "12" it stands at the closing zero, while "12a"
  // leaves it at the letter, and the first page is taken instead.
  long number = t.empty() ? s : std::strtol(t.c_str(), &end, 10);
  if (!t.empty() && (end == t.c_str() || *end != '\0')) number = s;
  // Brings the answer to an index inside the output: with ten pages, 99 gives 9 and 0 gives 0. An
  // output without pages gives -1, which the next line ignores. The bound is the page count, so
  // pages outside the print range can be reached too.
  long n = std::min(std::max(number - 1, 0L), static_cast<long>(output_->PageCount()) - 1);
  if (n >= 0 && n != current_) ShowPage(static_cast<int>(n));
}

// ---- zoom ----

void TFormSestP::SetZoomLevel(int tag) {
  // A level outside the list is ignored and the zoom stays as it was; the host passes on its
  // requested index unchecked.
  if (tag < 0 || tag > 10) return;
  zoom_ = kZoomFactors[tag];
  ApplyZoom();
  ActionZoom[tag]->setChecked(true);
  // ApplyZoom has dropped the marks made for the old scale, so they are worked out again after it.
  MarkCurrentHitsIfSearching();
}

void TFormSestP::SetZoomPlusMin(bool plus) {
  double z = zoom_ + (plus ? 0.1 : -0.1);
  // A step that would leave the range from 0.1 to 3.0 is not taken at all, instead of being cut to
  // the limit.
  if (z < 0.1 - kEps || z > 3.0 + kEps) return;
  zoom_ = z;
  ApplyZoom();
  for (int tag = 0; tag < 11; ++tag) {
    // Checks the first level that is not below the new factor: at 1.1 this is "120 %", although
    // the page is shown at 110 %. The tolerance lets a sum that falls a hair beside a level still
    // match it.
    if (kZoomFactors[tag] >= z - kEps) {
      ActionZoom[tag]->setChecked(true);
      break;
    }
  }
  MarkCurrentHitsIfSearching();
}

// Sizes the canvas to the zoomed page and keeps the zoomed printable area for PaintPage. Each edge
// is rounded by itself: 25 at a zoom of 0.5 is 12.5 and becomes 12. Callers set zoom_ first and
// mark the hits again afterwards.
void TFormSestP::ApplyZoom() {
  const reportengine::TRect area = reportengine::PrintableRect();
  PanelCanvas->resize(Nearest(reportengine::EffectivePageWidth() * zoom_),
                      Nearest(reportengine::EffectivePageHeight() * zoom_));
  page_rect_ = TRect{Nearest(area.left * zoom_), Nearest(area.top * zoom_), Nearest(area.right * zoom_),
                     Nearest(area.bottom * zoom_)};
  marked_.clear();
  PanelCanvas->update();
}

void TFormSestP::resizeEvent(QResizeEvent* e) { QDialog::resizeEvent(e); }

void TFormSestP::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each showing starts without marking, also when a released window is shown again; the search
  // dialog turns it on through OnSynShow.
  search_active_ = false;
}

// ---- painting ----

void TFormSestP::PreviewPaint(QPainter& painter) {
  // Paints from the bottom up: white paper, the background picture, the page and last the search
  // marks, which would otherwise be covered.
  painter.fillRect(PanelCanvas->rect(), Qt::white);
  if (background_ && !print_background_ && !background_->Image().isNull()) {
    // A QRect made of two points includes the second one, so 1 is taken off the far corner: 0 to
    // 100 then covers 100 pixels.
    const TRect& b = background_rect_;
    painter.drawImage(QRect(QPoint(Nearest(b.left * zoom_), Nearest(b.top * zoom_)),
                            QPoint(Nearest(b.right * zoom_) - 1, Nearest(b.bottom * zoom_) - 1)),
                      background_->Image());
  }
  if (output_ && current_ >= 0 && current_ < output_->PageCount()) {
    try {
      output_->PaintPage(painter, current_, page_rect_);
    } catch (const reportengine::TPageUnreadable& e) {
      // The page stays white, and the message comes once the painting is
      // over: a window is not to be opened from within it.
      if (unreadable_told_ != current_) {
        // Remembers the page already told about. Without it each repaint, such as the one after
        // the message closes, would queue the message again.
        unreadable_told_ = current_;
        // The text is copied because the exception is gone by the time the timer fires.
        QTimer::singleShot(0, this, [text = std::string(e.what())] { platform::show_message("Chyba", text, 'E'); });
      }
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine));
  for (const QRect& r : marked_) painter.drawRect(r);
}

// ---- keys and wheel ----

void TFormSestP::keyPressEvent(QKeyEvent* e) {
  bool ctrl = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
    case Qt::Key_Escape:
      // Where editing is allowed, Escape means going back to the template, not just closing.
      if (ActionEdit->isEnabled()) ActionEditExecute();
      else ActionKonecExecute();
      return;
    case Qt::Key_PageUp:
      ctrl ? ActionPgFiExecute() : ActionPgUpExecute();
      return;
    case Qt::Key_PageDown:
      ctrl ? ActionPgLaExecute() : ActionPgDnExecute();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      QScrollBar* sb = ScrollBox->horizontalScrollBar();
      // The arrow keys move by 8 pixels, half of a wheel step; setValue keeps the result within
      // the bar's range.
      sb->setValue(sb->value() + (e->key() == Qt::Key_Left ? -8 : 8));
      return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
      QScrollBar* sb = ScrollBox->verticalScrollBar();
      sb->setValue(sb->value() + (e->key() == Qt::Key_Up ? -8 : 8));
      return;
    }
    case Qt::Key_B:
      if (ctrl) return Pesunoutsestavunapozad1Click();
      break;
    case Qt::Key_E:
      if (ctrl) {
        // The key counts as handled even when the action is disabled, so it does not travel on to
        // the dialog.
        if (ActionEdit->isEnabled()) ActionEditExecute();
        return;
      }
      break;
    case Qt::Key_P:
    case Qt::Key_T:
      if (ctrl) {
        if (ActionPrint->isEnabled()) ActionPrintExecute();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(e);
}

bool TFormSestP::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ScrollBox->viewport() && e->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(e);
    // The event is consumed in any case, so the scroll area does not scroll as well while the
    // wheel turns pages or zooms.
    ScrollBoxMouseWheel(w->angleDelta().y(), w->modifiers(), w->buttons());
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormSestP::ScrollBoxMouseWheel(int delta, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  // Shift or the right button makes the wheel zoom, the left button makes it scroll, and without
  // them it turns pages. Zoom is tested first and wins when both apply.
  bool zoom = (modifiers & Qt::ShiftModifier) || (buttons & Qt::RightButton);
  bool scroll = buttons & Qt::LeftButton;
  // Qt reports 120 for one notch of a common wheel, so a delta of -240 moves two pages forward.
  int k = std::abs(delta / 120);
  QScrollBar* sb = ScrollBox->verticalScrollBar();
  if (delta < 0) {
    if (zoom) return SetZoomPlusMin(true);
    if (scroll) return sb->setValue(sb->value() + 16);
    if (!output_) return;
    int e = output_->last_page;
    // A step past the range stops at its last page: from index 3 with last_page 5, two notches
    // give 5, which is not below 4, so index 4 is shown.
    if (current_ + k < e - 1) ShowPage(current_ + k);
    else if (current_ != e - 1) ShowPage(e - 1);
  } else if (delta > 0) {
    if (zoom) return SetZoomPlusMin(false);
    if (scroll) return sb->setValue(sb->value() - 16);
    if (!output_) return;
    if (current_ - k > 0) ShowPage(current_ - k);
    else if (current_ != 0) ShowPage(0);
  }
}

// ---- print, languages, release ----

void TFormSestP::ActionPrintExecute() {
  if (!ActionPrint->isEnabled()) return;
  // The printers are counted at each call, so one installed while the window is open is noticed.
  if (reportengine::PrinterCount() <= 0) {
    platform::show_message("Varování", "V systému není nainstalovaná žádná tiskárna.", 'W');
    return;
  }
  if (OnPrint) TellingUnreadablePages([this] { OnPrint(*this, false); });
}

void TFormSestP::LanguageCommand(int language) {
  if (report_) {
    // Choosing the language already shown changes nothing and leaves the window open.
    if (report_->preview_language == language) return;
    report_->preview_language = language;
    // The print job sees this and lays the report out again translated.
    report_->regeneration_done = false;
  }
  // Ends exec, because the translated report has to be laid out outside this window.
  done(0);
}

void TFormSestP::Pesunoutsestavunapozad1Click() {
  // Only a window still inside its modal run can be released; for one already released the command
  // does nothing.
  if (!modal_) return;
  MnSpustitSestDoProhl->setEnabled(false);
  // ShowPreview takes -1 as the sign to keep the window instead of deleting it.
  done(-1);
}

// ---- search ----

void TFormSestP::ShowSearchDialog() {
  // The dialog is made once and then shown again, with its text and callbacks kept.
  if (find_) {
    find_->show();
    find_->activateWindow();
    find_->Edit1->setFocus();
    return;
  }
  find_ = new ui::TFsynDialog(this);
  find_->SearchAllowed = true;
  find_->OnSynShow = [this] {
    // Dropping the list when the dialog appears makes the next search start from the page shown,
    // not as a continuation.
    hits_.clear();
    search_active_ = true;
    MarkCurrentHitsIfSearching();
  };
  find_->OnSynClose = [this] {
    // Switched off first; otherwise UpdatePageState below would mark the hits again right after
    // they were cleared.
    search_active_ = false;
    marked_.clear();
    PanelCanvas->update();
    UpdatePageState();
  };
  find_->SynSearch = [this](const std::string& text, bool up, bool wrap, int, bool case_sensitive) {
    return SearchText(text, up, case_sensitive, true, wrap);
  };
  find_->show();
  find_->activateWindow();
  find_->Edit1->setFocus();
}

void TFormSestP::MarkCurrentHitsIfSearching() {
  // A page change or a new zoom comes through here, so the hits stay marked while the dialog is
  // open and holds a text.
  if (search_active_ && find_ && !find_->Edit1->text().isEmpty()) MarkHitsOnPage(current_);
}

bool TFormSestP::SearchText(const std::string& text_in, bool up, bool case_sensitive, bool from_dialog,
                            bool wrap) {
  if (text_in.empty()) return true;
  try {
    // Without case sensitivity the text is kept in upper case, so "abc" and "Abc" count as the
    // same search.
    std::string text = case_sensitive ? text_in : core::utf8_upper(text_in);
    bool continuing = false;
    // A list made with the other case switch is a new search too, or
    // "ABC" case-sensitive would go on through the hits of "abc".
    if (!hits_.empty() && (hits_[0] != text || hits_case_sensitive_ != case_sensitive)) {
      hits_.clear();
      if (from_dialog) {
        marked_.clear();
        PanelCanvas->update();
      }
    } else if (!hits_.empty() && from_dialog) {
      // The same text asked again from the dialog goes on from the current page instead of finding
      // that page once more.
      continuing = true;
    }
    int n = output_ ? output_->PageCount() : 0;
    if (hits_.empty() && output_) {
      // The whole output is searched at once. The first entry of the list is the searched text
      // itself and the hits follow from index 1, which is why the comparison above looks at
      // hits_[0] and the loops start at 1.
      hits_ = output_->Search(1, n, {}, case_sensitive, text);
      hits_case_sensitive_ = case_sensitive;
    }
    if (!hits_.empty()) {
      // The search moves by pages, not by single hits, since all hits of a page are marked
      // together. With hits on pages 2 and 7 and page 2 shown, going on forward starts at 3 and
      // shows 7. Beyond an end, wrap moves the start to the other one.
      int start = current_;
      if (continuing && up) {
        start = current_ - 1;
        if (start < 0 && wrap) start = n;
      } else if (continuing) {
        start = current_ + 1;
        if (start > n && wrap) start = 0;
      }
      int page = FindHitPage(start, up, n, wrap);
      if (page >= 0) {
        if (page != current_) ShowPage(page);
        MarkHitsOnPage(page);
      }
    }
    // More than one entry means that the text occurs somewhere in the report, even if no further
    // page was found in this direction.
    return hits_.size() > 1;
  } catch (const reportengine::TPageUnreadable& e) {
    platform::show_message("Chyba", e.what(), 'E');
    return false;
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Chyba hledání textu.", 'E');
    return false;
  }
}

// Returns the nearest page with a hit from start on, start included, or -1. It takes the first
// match in list order, so it relies on the hits being sorted by page.
int TFormSestP::FindHitPage(int start, bool up, int pages, bool wrap) const {
  int count = static_cast<int>(hits_.size());
  for (int pass = 0; pass < 2; ++pass) {
    TRect r;
    int page = -1;
    if (up) {
      for (int i = count - 1; i >= 1; --i) {
        reportengine::ParseHit(hits_[static_cast<std::size_t>(i)], r, page);
        if (page <= start) return page;
      }
      // The second pass begins outside all pages, and that value of start also shows that the wrap
      // has been used. With hits on pages 1 and 4, a forward search from 5 finds nothing, starts
      // again at -1 and returns 1.
      if (!wrap || start == pages + 1) return -1;
      start = pages + 1;
    } else {
      for (int i = 1; i < count; ++i) {
        reportengine::ParseHit(hits_[static_cast<std::size_t>(i)], r, page);
        if (page >= start) return page;
      }
      if (!wrap || start == -1) return -1;
      start = -1;
    }
  }
  return -1;
}

bool TFormSestP::MarkHitsOnPage(int page) {
  const auto& ps = reportengine::PageSettings();
  // Hit positions leave out the page margins, so these are added before scaling: a left edge of
  // 100 with a margin of 25 at a zoom of 2 lands at pixel 250.
  double l = ps.left, t = ps.top;
  bool any = false;
  marked_.clear();
  for (std::size_t i = 1; i < hits_.size(); ++i) {
    TRect r;
    int p = -1;
    reportengine::ParseHit(hits_[i], r, p);
    // The list covers the whole report, so hits of other pages are passed over.
    if (p != page) continue;
    any = true;
    marked_.push_back(QRect(QPoint(Nearest((r.left + l) * zoom_), Nearest((r.top + t) * zoom_)),
                            QPoint(Nearest((r.right + l) * zoom_), Nearest((r.bottom + t) * zoom_))));
  }
  PanelCanvas->update();
  return any;
}

// ---- printing ----

void PrintFromPreview(TFormSestP& preview, bool settings_only, const std::function<void(TSestPrintDlg&)>& on_show) {
  reportengine::TSestVystup* output = preview.Output();
  if (!output || output->PageCount() == 0) return;
  TPrintDialogTyp dialog;
  // The range offered is kept inside the output: a first page of 0 becomes 1, and a last page
  // beyond the end becomes the page count.
  dialog.FromPage = std::max(output->first_page, 1);
  dialog.ToPage = std::min(output->last_page, output->PageCount());
  dialog.Copies = output->copies;
  dialog.OnShow = on_show;
  int result = dialog.Execute(settings_only);
  // Only the two print buttons print; a preview or template edit asked
  // from here ends the flow.
  if (settings_only || (result != 2 && result != 3)) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!dialog.PrinterName.empty()) printer.setPrinterName(QString::fromStdString(dialog.PrinterName));
  printer.setPageOrientation(dialog.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  TPrintJobOptions options = dialog.JobOptions(preview.CurrentPage());
  // Asked after the printer's name and orientation are set, as it is given that printer, and
  // before OnBeforePrint, so a refusal does not leave that callback run without its counterpart.
  if (!AskOversizedPage(printer, *output, options)) return;
  if (preview.OnBeforePrint) preview.OnBeforePrint();
  PrintOutput(printer, *output, options);
  if (preview.OnAfterPrint) preview.OnAfterPrint();
}

// ---- the host ----

TPreviewHost::TPreviewHost(reportengine::IReportHost* others) : others_(others) {}

TPreviewHost::~TPreviewHost() {
  // The released windows have no parent that would delete them, so the host does.
  for (TFormSestP* w : released_) delete w;
}

int TPreviewHost::ShowPreview(reportengine::TPreviewRequest& request) {
  auto* w = new TFormSestP(nullptr);
  w->SetReport(request.report);
  w->SetMenuState(request.store_enabled, request.mail_enabled,
                  request.mail_all_to_employee, request.mail_each_to_own);
  if (const reportengine::TSestavaTyp* d = request.report) {
    // The definition's page background (a printed one is already on the
    // pages), and printing withheld where the definition forbids it.
    w->SetBackground(d->background_picture.get(),
                     TRect{d->bg_left, d->bg_top, d->bg_left + d->bg_width, d->bg_top + d->bg_height},
                     d->PrintsBackground());
    if (d->PrintDisabled) w->DisablePrint();
  }
  w->setWindowTitle(QString::fromStdString(request.caption));
  w->OnBeforePrint = request.before_print;
  w->OnAfterPrint = request.after_print;
  w->OnUserAction = request.custom_event;
  w->OnPrint = [](TFormSestP& form, bool settings_only) { PrintFromPreview(form, settings_only); };
  // SetOutput takes the pointer by reference and may set it to null; the copy keeps the request's
  // own pointer untouched.
  TSestVystup* output = request.output;
  w->SetOutput(output);
  // Bounds without a positive width and height are ignored, and the window keeps the size from its
  // constructor.
  if (request.bounds.Width() > 0 && request.bounds.Height() > 0)
    w->setGeometry(request.bounds.left, request.bounds.top, request.bounds.Width(), request.bounds.Height());
  w->SetZoomLevel(request.zoom_index);
  w->SetEditAllowed(request.edit_allowed);
  // Called last before exec, so the callback meets a window that is completely set up.
  if (OnWindowReady) OnWindowReady(*w);
  int result = w->exec();
  if (result == -1) {
    // Released: the window stays beside the application and takes the
    // output over in KeepOutput.
    w->SetModalPreview(false);
    released_.push_back(w);
    // Remembered until KeepOutput brings the output; up to then the window shows an output it does
    // not own.
    last_released_ = w;
    w->show();
    return -1;
  }
  delete w;
  return result;
}

void TPreviewHost::KeepOutput(std::unique_ptr<TSestVystup> output) {
  // When no window was released, the output is destroyed as this function returns, because the
  // parameter owns it.
  if (last_released_) {
    last_released_->TakeOutput(std::move(output));
    // Cleared so that the output of a later preview is not handed to this window.
    last_released_ = nullptr;
  }
}

// The viewer hand-over and the printers belong to the host the window
// program had before; without one they are not available here, and the
// user is told so instead of being left to think something happened.
void TPreviewHost::HandToViewer(reportengine::TPreviewRequest& request) {
  if (others_) return others_->HandToViewer(request);
  // The window is never shown: the report goes straight to the viewer.
  TFormSestP w(nullptr);
  w.SetReport(request.report);
  TSestVystup* output = request.output;
  w.SetOutput(output);
  // False means all pages, as in the menu command for the whole report.
  w.PrevedDoProhlizecky(false);
}
void TPreviewHost::PrintGraphic(TSestVystup& output, int first, int last, int copies, const std::string& title,
                                const std::function<bool()>& cancelled) {
  if (others_) return others_->PrintGraphic(output, first, last, copies, title, cancelled);
  platform::show_message("Chyba", "Tiskárny nenalezeny.", 'E');
}
void TPreviewHost::PrintTextOnly(TSestVystup& output, int first, int last, int copies, const std::string& title,
                                 const std::function<bool()>& cancelled) {
  if (others_) return others_->PrintTextOnly(output, first, last, copies, title, cancelled);
  // The current printer is a raw queue fed the character pages.
  const auto& printers = reportengine::InstalledPrinters();
  // The index may stand for no printer, so it is checked against the list before it is used to
  // reach into it.
  const int index = reportengine::CurrentPrinterIndex();
  if (index < 0 || index >= static_cast<int>(printers.size())) {
    platform::show_message("Chyba", "Tiskárny nenalezeny.", 'E');
    return;
  }
  (void)reportengine::PrintTextOnlyToQueue(output, printers[static_cast<std::size_t>(index)].name, first, last, copies,
                                           title, cancelled);
}

TStoredPagesMailer SetStoredPagesMailer(TStoredPagesMailer mailer) {
  // The former mailer is returned so that the caller can put it back later. Moving it out leaves
  // the slot in no defined state, and the next line fills it at once.
  TStoredPagesMailer previous = std::move(StoredPagesMailer());
  StoredPagesMailer() = std::move(mailer);
  return previous;
}

}  // namespace pel::reportdesigner
