/*
 * Builds and runs the dialog that edits an RTF template in three parts, merges it with a grid's
 * rows and shows, prints or saves the result. Menu, toolbar and ruler commands act on current_,
 * the editor that last took the focus; the Update methods copy its state back to the controls,
 * with updating_ set where a control would otherwise write into the text. Margin fields reach
 * margins_, the ruler and the editor widths through ApplyMarginFields. Loading and saving pass
 * through a TemplateDocument, and the modified flags of the three parts and the note decide
 * whether closing asks first.
 */
#include "printtemplates/window/WSablonaForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/output/FVolbaSablony.h"
#include "printtemplates/output/OutputFile.h"
#include "printtemplates/output/TemplatePicture.h"
#include "printtemplates/window/RtfTextDocument.h"
#include "printtemplates/window/TemplateEditor.h"
#include "printtemplates/window/TemplateRuler.h"
#include "ui/viewers/FileInfo.h"

namespace pel::printtemplates::window {
namespace {

constexpr const char* kCaption = "Vlastní sestavy";

// QString's std::string conversions use UTF-8 in both directions, so Czech accents survive the way
// between the widgets and the rtf and output functions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The object name matters beyond styling: BuildToolbar finds some of the menu actions by it. The
// hint serves as tool tip and as status tip, and the latter ends up in event(). The owner deletes
// the action.
QAction* MakeAction(QObject* owner, const char* name, const QString& text, const QString& hint = {},
                    const QKeySequence& keys = {}) {
  auto* a = new QAction(text, owner);
  a->setObjectName(name);
  if (!hint.isEmpty()) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  }
  if (!keys.isEmpty()) a->setShortcut(keys);
  return a;
}

// True when the document has no text and no picture.
bool Blank(const QTextDocument& doc) {
  // Spaces and empty lines alone count as blank. For a blank first or last page, NaplVystup and
  // CurrentDocument pass an empty string instead of an RTF document that holds nothing but its
  // header.
  if (!doc.toPlainText().trimmed().isEmpty()) return false;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) return false;
  return true;
}

// Dragging a floating panel by its top strip (move) or by its corner button
// (resize, not below 100 x 100), always within the panel's parent.
class PanelDragger : public QObject {
 public:
  // The panel is pointed to, not owned. The filter's parent is the grip it is installed on, which
  // lies inside that panel, so the filter goes away together with both.
  PanelDragger(QWidget* panel, bool resize, QObject* parent) : QObject(parent), panel_(panel), resize_(resize) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::LeftButton) return false;
      // Global coordinates are needed because the grip travels with the panel, which would shift
      // local ones under the pointer. Each move is measured from this press and the geometry
      // stored here, so clamping at an edge leaves no error behind when the pointer comes back.
      start_ = m->globalPosition().toPoint();
      geometry_ = panel_->geometry();
      active_ = true;
      return true;
    }
    if (e->type() == QEvent::MouseMove && active_) {
      const QPoint d = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - start_;
      const QRect area = panel_->parentWidget()->rect();
      if (resize_) {
        // A panel 320 wide at x 60 in a parent 1000 wide may grow to 999 - 60 = 939, so a drag by
        // 700 asks for 1020 and gets 939. The inner max keeps the upper bound from falling below
        // 100, since std::clamp is undefined when its bounds cross.
        const int w = std::clamp(geometry_.width() + d.x(), 100, std::max(100, area.right() - geometry_.left()));
        const int h = std::clamp(geometry_.height() + d.y(), 100, std::max(100, area.bottom() - geometry_.top()));
        panel_->resize(w, h);
      } else {
        // The same panel in the same parent stops at x = 1000 - 320 = 680. A panel wider than its
        // parent has the bounds 0 and 0 and stays at the left edge.
        const int x = std::clamp(geometry_.left() + d.x(), 0, std::max(0, area.width() - geometry_.width()));
        const int y = std::clamp(geometry_.top() + d.y(), 0, std::max(0, area.height() - geometry_.height()));
        panel_->move(x, y);
      }
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && active_) {
      active_ = false;
      return true;
    }
    // Moves without a press before them, and other events such as painting, go on to the grip
    // itself; returning true for them would stop it from being drawn.
    return false;
  }

 private:
  QWidget* panel_;
  bool resize_;
  bool active_ = false;
  QPoint start_;
  QRect geometry_;
};

}  // namespace

// ------------------------------------------------------------ construction

TSestSablonaForm::TSestSablonaForm(rtf::TemplateGrid grid, TemplateWindowSetup setup, QWidget* parent)
    : QDialog(parent), grid_(std::move(grid)), setup_(std::move(setup)) {
  setObjectName("SestSablonaForm");
  setWindowTitle(kCaption);
  setAcceptDrops(true);
  setSizeGripEnabled(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // The editors exist before the menus and the toolbar connect to them.
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  auto* template_page = new QWidget;
  template_page->setObjectName("TabSablona");
  auto* output_page = new QWidget;
  output_page->setObjectName("TabVystup");
  auto* settings_page = new QWidget;
  settings_page->setObjectName("TabNastaveni");
  BuildTemplateTab(template_page);
  BuildOutputTab(output_page);
  BuildSettingsTab(settings_page);
  PageControl->addTab(template_page, "Načtená šablona");
  PageControl->addTab(output_page, "Výstupní text");
  PageControl->addTab(settings_page, "Nastavení pro tisk stránky");
  PageControl->setTabToolTip(2, "Nastavení tiskové oblasti stránky  a dodatečných  informací");
  // The note is a child of the tab widget but not one of its pages, so it floats above whichever
  // page is open, and PanelDragger keeps it inside the tab widget's area.
  BuildNotePanel(PageControl);

  // The menus come before the toolbar: BuildToolbar puts ActCut, ActCopy, ActPaste and ActUndo on
  // its bar and looks up four more actions by name, all of them made here.
  BuildMenus();
  root->setMenuBar(MainMenu);
  BuildToolbar();
  root->addWidget(ToolBar);
  root->addWidget(PageControl, 1);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  StatusPosition = new QLabel;
  StatusPosition->setObjectName("StatusPosition");
  StatusPosition->setFixedWidth(120);
  StatusModified = new QLabel;
  StatusModified->setObjectName("StatusModified");
  StatusModified->setFixedWidth(60);
  StatusThird = new QLabel;
  StatusThird->setObjectName("StatusThird");
  StatusThird->setFixedWidth(50);
  StatusBar->addWidget(StatusPosition);
  StatusBar->addWidget(StatusModified);
  StatusBar->addWidget(StatusThird);
  root->addWidget(StatusBar);

  // The body is current; its typing font the library's default.
  current_ = Editor;
  // Computed once from the grid. CbPolozkyChange reads this list when the combo stands at index 0,
  // so it has to be filled before the call below.
  grid_items_ = rtf::GridItemList(grid_);
  CbPolozky->setCurrentIndex(0);
  // The combo took index 0 when its items were added, so setting 0 again emits no signal and the
  // list needs this explicit call to be filled.
  CbPolozkyChange();
  ApplyMarginFields();
  for (QAction* a : align_group_->actions()) a->setChecked(false);

  document_name_ = std::string(rtf::kUntitledTemplate);
  SetDocumentName(std::string(rtf::kUntitledTemplate));
  std::error_code ec;
  // The error_code overload answers false for a path that cannot be examined instead of throwing
  // out of the constructor; the window then opens untitled.
  if (!setup_.default_template.empty() && std::filesystem::is_regular_file(setup_.default_template, ec))
    OpenTemplate(setup_.default_template);
  // What has been set up so far is the starting point and not an edit, so closing the window
  // straight away asks nothing.
  ClearModified();
  UpdateToolbar();
  UpdateEditActions();
  UpdateStatus();
  resize(1000, 720);
}

TSestSablonaForm::~TSestSablonaForm() = default;

// Makes an editor and wires it to the window. Taking the focus makes it current_. Cursor, format
// and selection signals are heeded only while it is current, so filling another editor does not
// make the toolbar jump to that one's state.
TTemplateEditor* TSestSablonaForm::NewEditor(const char* name) {
  auto* e = new TTemplateEditor;
  e->setObjectName(name);
  // UpdateToolbar falls back on the document's default font where the text at the cursor has no
  // family or size of its own, so this is also what the toolbar shows for unformatted text.
  e->document()->setDefaultFont(QFont("Times New Roman", 10));
  e->setFont(QFont("Times New Roman", 10));
  connect(e, &TTemplateEditor::FocusEntered, this, [this](TTemplateEditor* ed) { SetCurrentEditor(ed); });
  connect(e, &QTextEdit::cursorPositionChanged, this, [this, e] {
    if (e == current_) {
      UpdateToolbar();
      UpdateStatus();
    }
  });
  connect(e, &QTextEdit::currentCharFormatChanged, this, [this, e] {
    if (e == current_) UpdateToolbar();
  });
  connect(e, &QTextEdit::selectionChanged, this, [this, e] {
    if (e == current_) UpdateEditActions();
  });
  connect(e, &QTextEdit::undoAvailable, this, [this] { UpdateEditActions(); });
  connect(e->document(), &QTextDocument::modificationChanged, this, [this] { UpdateStatus(); });
  // The editor is the context object here, so Qt drops the connection when the editor is
  // destroyed; the clipboard belongs to the application and lives longer than this window.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, e, [this] { UpdateEditActions(); });
  e->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& at) {
    // The font command of this menu works on current_, while undo, cut, copy and paste go to the
    // clicked editor. Making that editor current first keeps them all on the same text.
    SetCurrentEditor(e);
    QMenu menu(this);
    menu.addAction("&Předchozí", e, &QTextEdit::undo);
    menu.addAction("Vyj&mout", e, &QTextEdit::cut);
    menu.addAction("&Kopírovat", e, &QTextEdit::copy);
    menu.addAction("&Vložit", e, &QTextEdit::paste);
    QAction* font = menu.addAction("&Font...", this, [this] { ChooseFont(); });
    font->setStatusTip("Výběr fontu");
    menu.exec(e->mapToGlobal(at));
  });
  return e;
}

void TSestSablonaForm::BuildTemplateTab(QWidget* page) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(2, 2, 2, 2);
  auto* left = new QWidget;
  left->setObjectName("PanelEditory");
  auto* col = new QVBoxLayout(left);
  col->setContentsMargins(0, 0, 0, 0);
  Ruler = new TTemplateRuler;
  col->addWidget(Ruler);
  connect(Ruler, &TTemplateRuler::IndentsDropped, this, [this](int first, int left_px, int right_px) {
    // Changes that the program makes itself are kept out by updating_; current_ is null until the
    // constructor has chosen the body.
    if (updating_ || current_ == nullptr) return;
    QTextCursor c = current_->textCursor();
    QTextBlockFormat bf;
    // The first-line marker is at least a point in; the left marker's
    // position is the left indent, the first line relative to it.
    const int first_abs = std::max(first, 1);
    // Markers at first 40 and left 25 give a left margin of 25 and a text indent of 15. With first
    // at 0 and left at 25 the indent is 1 - 25 = -24, a hanging first line. UpdateToolbar adds the
    // two up again to place the markers.
    bf.setLeftMargin(std::max(0, left_px));
    bf.setTextIndent(first_abs - std::max(0, left_px));
    bf.setRightMargin(std::max(0, right_px));
    // Merging touches just the three indents set above, in each paragraph of the selection.
    // Setting the block format instead would also wipe alignment and list membership.
    c.mergeBlockFormat(bf);
    current_->setTextCursor(c);
    UpdateToolbar();
  });

  EditorPrvni = NewEditor("EditorPrvni");
  Editor = NewEditor("Editor");
  EditorPosledni = NewEditor("EditorPosledni");
  // Each editor gets a holder widget with a layout of its own. LayoutEditors reaches that layout
  // through the editor's parentWidget() and sets its margins, so an editor placed directly in the
  // splitter would no longer follow the page margins.
  auto part = [&](const char* label_name, const QString& label, TTemplateEditor* editor) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* l = new QLabel(label);
    l->setObjectName(label_name);
    v->addWidget(l);
    v->addWidget(editor, 1);
    return w;
  };
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName("SplitterParts");
  splitter->setChildrenCollapsible(false);
  QWidget* first = part("LbPrvni", "Text na první stranu :", EditorPrvni);
  QWidget* body = part("LbTelo", "Základní text (tělo) :", Editor);
  QWidget* last = part("LbPosledni", "Text na poslední stranu :", EditorPosledni);
  // The first-page and last-page parts take 60 to 150 pixels, the body the rest.
  for (QWidget* w : {first, last}) {
    w->setMinimumHeight(60);
    w->setMaximumHeight(150);
  }
  splitter->addWidget(first);
  splitter->addWidget(body);
  splitter->addWidget(last);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({90, 400, 90});
  col->addWidget(splitter, 1);
  row->addWidget(left, 1);

  PanelPolozky = new QFrame;
  PanelPolozky->setObjectName("PanelPolozky");
  PanelPolozky->setFrameShape(QFrame::StyledPanel);
  PanelPolozky->setFixedWidth(230);
  auto* pv = new QVBoxLayout(PanelPolozky);
  auto* top = new QHBoxLayout;
  CbPolozky = new QComboBox;
  CbPolozky->setObjectName("CbPolozky");
  // The position counts, not the text: index 0 shows the grid's own items, the others the basic
  // ones, and the index also goes to rtf::ItemTag when a tag is inserted.
  CbPolozky->addItems({"Výběrové položky", "Základní položky", ""});
  auto* close_items = new QToolButton;
  close_items->setObjectName("BtZavritPolozky");
  close_items->setText("X");
  top->addWidget(CbPolozky, 1);
  top->addWidget(close_items);
  pv->addLayout(top);
  LbPolozky = new QListWidget;
  LbPolozky->setObjectName("LbPolozky");
  pv->addWidget(LbPolozky, 1);
  auto* mask_label = new QLabel("Přidat s maskou :");
  mask_label->setObjectName("LbMaska");
  pv->addWidget(mask_label);
  CbMaska = new QComboBox;
  CbMaska->setObjectName("CbMaska");
  // The masks keep the order of rtf::MaskList, because InsertItemTag passes on the position and
  // not the text; sorting them here would insert the wrong mask.
  for (const std::string& m : rtf::MaskList()) CbMaska->addItem(Q(m));
  CbMaska->setCurrentIndex(0);
  pv->addWidget(CbMaska);
  BtVystup = new QPushButton("Vytvořit výstup");
  BtVystup->setObjectName("BtVystup");
  pv->addWidget(BtVystup);
  row->addWidget(PanelPolozky);

  connect(CbPolozky, &QComboBox::currentIndexChanged, this, [this] { CbPolozkyChange(); });
  connect(CbMaska, &QComboBox::currentIndexChanged, this, [this] { CbPolozkyChange(); });
  connect(LbPolozky, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item == nullptr) return;
    // The item is passed on by its text, since CbPolozkyChange sorts the list and its row numbers
    // do not match those of the source list.
    InsertItemTag(S(item->text()), CbPolozky->currentIndex(), CbMaska->currentIndex());
  });
  connect(BtVystup, &QPushButton::clicked, this, [this] { NaplVystup(); });
  connect(close_items, &QToolButton::clicked, this, [this] { ShowItemPanel(false); });
}

void TSestSablonaForm::BuildOutputTab(QWidget* page) {
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 4, 4, 4);
  // The output on a white page with a decorative left edge.
  auto* edge = new QFrame;
  edge->setObjectName("OkrajVystupu");
  edge->setFixedWidth(12);
  edge->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #9a9a9a, stop:1 #e8e8e8);");
  row->addWidget(edge);
  // Being made by NewEditor, the output can become current_ as the template parts can, so find,
  // copy and the font commands work on it too.
  RichEditVystup = NewEditor("RichEditVystup");
  RichEditVystup->setStyleSheet("QTextEdit { background: white; }");
  row->addWidget(RichEditVystup);
  // LayoutEditors gives the output a fixed width; the stretch takes up the rest of the row and
  // keeps the page at the left beside its edge.
  row->addStretch(1);
}

void TSestSablonaForm::BuildSettingsTab(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* title = new QLabel("Vzhled stránky pro tisk");
  title->setObjectName("LbVzhled");
  v->addWidget(title);
  auto* margins = new QHBoxLayout;
  auto* caption = new QLabel("Okraje (mm)");
  margins->addWidget(caption);
  auto field = [&](const char* name, const QString& label) {
    auto* e = new QLineEdit("10");
    e->setObjectName(name);
    e->setMaxLength(4);
    // The user can type up to four digits or leave the field empty. The empty text is passed on as
    // it stands, so output::ApplyMarginFields has to cope with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), e));
    e->setFixedWidth(50);
    margins->addWidget(new QLabel(label));
    margins->addWidget(e);
    return e;
  };
  EdLevy = field("EdLevy", "Vlevo:");
  EdPravy = field("EdPravy", "Vpravo:");
  EdHorni = field("EdHorni", "Nahoře:");
  EdDolni = field("EdDolni", "Dole:");
  BtNastav = new QPushButton("Nastav");
  BtNastav->setObjectName("BtNastav");
  margins->addWidget(BtNastav);
  margins->addStretch(1);
  v->addLayout(margins);
  auto* lines = new QHBoxLayout;
  auto combo = [&](const char* name, const QStringList& items) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->addItems(items);
    lines->addWidget(c);
    return c;
  };
  // SettingsOfFields stores the position in these lists and ApplySettingsToFields selects by it.
  // Moving an entry or inserting one before others would change what already stored numbers mean.
  const QStringList contents = {"--", "Číslo stránky", "Datum", "Datum a čas", ""};
  const QStringList alignments = {"Vlevo", "Vpravo", "Na střed"};
  lines->addWidget(new QLabel("Záhlaví:"));
  CbZahlavi = combo("CbZahlavi", contents);
  CbZahlaviZarovnani = combo("CbZahlaviZarovnani", alignments);
  lines->addWidget(new QLabel("Zápatí:"));
  CbZapati = combo("CbZapati", contents);
  CbZapatiZarovnani = combo("CbZapatiZarovnani", alignments);
  ChOkraj = new QCheckBox("Vykreslit okraj stránek");
  ChOkraj->setObjectName("ChOkraj");
  lines->addWidget(ChOkraj);
  lines->addStretch(1);
  v->addLayout(lines);
  // The panel keeps the picture's settings itself: SettingsOfFields and ApplySettingsToFields hand
  // it the settings object instead of reading its controls, and printing takes the picture from
  // it.
  PicturePanel = new output::TTemplatePicturePanel(Q(setup_.settings_dir), page->logicalDpiY());
  PicturePanel->setObjectName("PicturePanel");
  v->addWidget(PicturePanel);
  v->addStretch(1);
  connect(BtNastav, &QPushButton::clicked, this, [this] { ApplyMarginFields(); });
  // textEdited comes from the user's typing and not from setText, so neither loading a template
  // nor ApplyMarginFields putting in corrected values marks the template as changed.
  for (QLineEdit* e : {EdLevy, EdPravy, EdHorni, EdDolni})
    connect(e, &QLineEdit::textEdited, this, [this] {
      // The margins travel with the template.
      Editor->document()->setModified(true);
    });
}

void TSestSablonaForm::BuildNotePanel(QWidget* area) {
  PanelPoznamka = new QFrame(area);
  PanelPoznamka->setObjectName("PanelPoznamka");
  PanelPoznamka->setFrameShape(QFrame::Panel);
  PanelPoznamka->setFrameShadow(QFrame::Raised);
  PanelPoznamka->setAutoFillBackground(true);
  PanelPoznamka->setGeometry(60, 60, 320, 220);
  PanelPoznamka->setMinimumSize(100, 100);
  auto* v = new QVBoxLayout(PanelPoznamka);
  auto* strip = new QHBoxLayout;
  auto* title = new QLabel("Poznámka");
  title->setObjectName("LbPoznamkaPruh");
  title->setCursor(Qt::SizeAllCursor);
  title->installEventFilter(new PanelDragger(PanelPoznamka, false, title));
  strip->addWidget(title, 1);
  auto* x = new QToolButton;
  x->setObjectName("BtXPoznamka");
  x->setText("X");
  strip->addWidget(x);
  v->addLayout(strip);
  FMemPoznamka = new QPlainTextEdit;
  FMemPoznamka->setObjectName("FMemPoznamka");
  v->addWidget(FMemPoznamka, 1);
  auto* close = new QPushButton("Zavřít");
  close->setObjectName("BtZavritPoznamku");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(close);
  auto* corner = new QToolButton;
  corner->setObjectName("BtRohPoznamky");
  corner->setText("◢");
  corner->setCursor(Qt::SizeFDiagCursor);
  corner->installEventFilter(new PanelDragger(PanelPoznamka, true, corner));
  bottom->addWidget(corner);
  v->addLayout(bottom);
  // The panel starts hidden in step with ActNote, which BuildMenus leaves unchecked; after that
  // both change together in ShowNotePanel.
  PanelPoznamka->hide();
  connect(x, &QToolButton::clicked, this, [this] { ShowNotePanel(false); });
  connect(close, &QPushButton::clicked, this, [this] { ShowNotePanel(false); });
  // The note is saved with the template, so a change in it has to show as modified in the status
  // bar just as one in the text does.
  connect(FMemPoznamka->document(), &QTextDocument::modificationChanged, this, [this] { UpdateStatus(); });
  FMemPoznamka->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FMemPoznamka, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction("Vyj&mout", FMemPoznamka, &QPlainTextEdit::cut)->setStatusTip("Výjmout označené");
    menu.addAction("&Kopírovat", FMemPoznamka, &QPlainTextEdit::copy)->setStatusTip("kopírovat označené");
    menu.addAction("&Vložit", FMemPoznamka, &QPlainTextEdit::paste)->setStatusTip("Vloží obsah  schránky");
    menu.exec(FMemPoznamka->mapToGlobal(at));
  });
}

void TSestSablonaForm::BuildMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  QMenu* file = MainMenu->addMenu("&Soubor");
  file->setObjectName("MenuSoubor");
  // A slot may take the checked state or no argument at all. Qt passes the bool of triggered to a
  // functor that accepts it and drops it otherwise, which is how the checkable view commands
  // receive their new state.
  auto add = [this](QMenu* m, const char* name, const QString& text, auto slot, const QString& hint = {},
                    const QKeySequence& keys = {}) {
    QAction* a = MakeAction(this, name, text, hint, keys);
    connect(a, &QAction::triggered, this, slot);
    m->addAction(a);
    return a;
  };
  add(file, "ActNew", "&Nová šablona", [this] { NewTemplate(); }, "Vytvořit nový dokument...",
      QKeySequence("Ctrl+N"));
  add(file, "ActOpen", "&Otevřít šablonu", [this] { OpenTemplateCommand(); }, "Otevřít existující soubor",
      QKeySequence("Ctrl+O"));
  add(file, "ActSave", "&Uložit šablonu", [this] { SaveTemplate(false); }, "Uložit dokument", QKeySequence("Ctrl+S"));
  add(file, "ActSaveAs", "Uložit šablonu &jako...", [this] { SaveTemplate(true); });
  file->addSeparator();
  add(file, "ActPrintTemplate", "&Tisk šablony", [this] { PrintTemplate(); });
  add(file, "ActSaveOutput", "Uložit výstup jako...", [this] { SaveOutputAs(); });
  add(file, "ActPrintOutput", "&Tisk výstupu", [this] { PrintOutput(); }, "Vytisknout výstup", QKeySequence("Ctrl+P"));
  file->addSeparator();
  add(file, "ActClose", "&Konec", [this] { close(); }, {}, QKeySequence("Alt+X"));

  QMenu* view = MainMenu->addMenu("Zobrazit");
  view->setObjectName("MenuZobrazit");
  ActRuler = add(view, "ActRuler", "Pravítko", [this](bool on) { Ruler->setVisible(on); });
  ActRuler->setCheckable(true);
  // setChecked emits toggled but not triggered, so neither this initial mark nor the ones set in
  // ShowItemPanel and ShowNotePanel run the connected slots again.
  ActRuler->setChecked(true);
  ActItems = add(view, "ActItems", "Výběr položek", [this](bool on) { ShowItemPanel(on); });
  ActItems->setCheckable(true);
  ActItems->setChecked(true);
  ActNote = add(view, "ActNote", "Poznámku", [this](bool on) { ShowNotePanel(on); });
  ActNote->setCheckable(true);

  QMenu* edit = MainMenu->addMenu("&Editace");
  edit->setObjectName("MenuEditace");
  // The lambda reads current_ when the command runs, not when the menu is built, so one action
  // serves whichever editor was focused last.
  ActUndo = add(edit, "ActUndo", "&Zpět", [this] { current_->undo(); }, "Předchozí stav", QKeySequence("Ctrl+Z"));
  edit->addSeparator();
  ActCut = add(edit, "ActCut", "Vyj&mout", [this] { current_->cut(); }, "Vystřihnout označené",
               QKeySequence("Ctrl+X"));
  ActCopy = add(edit, "ActCopy", "&Kopírovat", [this] { current_->copy(); }, "Kopírovat označené do schránky",
                QKeySequence("Ctrl+C"));
  ActPaste = add(edit, "ActPaste", "&Vložit", [this] { current_->paste(); }, "Vloží obsah  schránky",
                 QKeySequence("Ctrl+V"));
  add(edit, "ActPasteSpecial", "Vložit jinak", [this] { PasteSpecial(); });
  add(edit, "ActSelectAll", "Vybrat vše", [this] { current_->selectAll(); }, {}, QKeySequence("Ctrl+A"));
  edit->addSeparator();
  add(edit, "ActFind", "Najít...", [this] { FindText(); }, "Najít text", QKeySequence("Ctrl+F"));
  add(edit, "ActFindNext", "Najjít další..", [this] { FindNext(); }, {}, QKeySequence(Qt::Key_F3));
  add(edit, "ActReplace", "Nahradit...", [this] { ReplaceText(); }, {}, QKeySequence("Ctrl+R"));
  edit->addSeparator();
  add(edit, "ActFont", "&Font...", [this] { ChooseFont(); });
  add(edit, "ActPicture", "Vložit obrázek", [this] { InsertPicture(); });
  // Qt has no object embedding; the item stays for its place in the menu.
  QAction* object = add(edit, "ActObject", "Vložit objekt", [] {});
  object->setEnabled(false);

  QAction* merge = MakeAction(this, "ActMerge", "Vytvořit výstup");
  connect(merge, &QAction::triggered, this, [this] { NaplVystup(); });
  MainMenu->addAction(merge);
  // This entry has no shortcut. Ctrl+P belongs to ActPrintOutput, and Qt triggers neither of two
  // active actions that share a key, as it treats the key as ambiguous.
  QAction* print = MakeAction(this, "ActPrintOutputBar", "Tisk výstupu");
  connect(print, &QAction::triggered, this, [this] { PrintOutput(); });
  MainMenu->addAction(print);
  QMenu* help = MainMenu->addMenu("&Nápověda");
  help->setObjectName("MenuNapoveda");
  add(help, "ActAbout", "&Verze...", [this] { ui::ShowAboutBox(this, {}, "Vlastní sestavy - tiskové šablony", {}); },
      "O programu");
  // Shortcuts work while the focus is anywhere in the window.
  for (QAction* a : findChildren<QAction*>()) addAction(a);
}

void TSestSablonaForm::BuildToolbar() {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("ToolBar");
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The lookup goes by the object names given in BuildMenus. findChild returns null for a name it
  // cannot find, so renaming one of these actions has to be matched here.
  for (const char* name : {"ActNew", "ActSave", "ActOpen", "ActPrintOutput"})
    ToolBar->addAction(findChild<QAction*>(name));
  ToolBar->addSeparator();
  ToolBar->addAction(ActCut);
  ToolBar->addAction(ActCopy);
  ToolBar->addAction(ActPaste);
  ToolBar->addAction(ActUndo);
  ToolBar->addSeparator();
  FontName = new QFontComboBox;
  FontName->setObjectName("FontName");
  FontName->setCurrentFont(QFont("Times New Roman"));
  ToolBar->addWidget(FontName);
  FontSize = new QSpinBox;
  FontSize->setObjectName("FontSize");
  FontSize->setRange(1, 1638);
  FontSize->setValue(10);
  // The hint's short part is the tooltip, its long part the status text.
  FontSize->setToolTip("Font Velikost");
  FontSize->setStatusTip("Výběr velikosti fontu");
  // With tracking on, each typed digit takes effect at once: typing 12 sets the selection first to
  // 1 and then to 12 points.
  FontSize->setKeyboardTracking(true);
  ToolBar->addWidget(FontSize);
  connect(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
    // UpdateToolbar sets this combo as the cursor moves; without the test, moving through a text
    // in two fonts would write the displayed font into it.
    if (updating_) return;
    ApplyCharFormat([&](QTextCharFormat& cf) { cf.setFontFamilies({f.family()}); });
  });
  connect(FontSize, &QSpinBox::valueChanged, this, [this](int v) { ApplyFontSize(v); });

  auto toggle = [this](const char* name, const QString& text) {
    QAction* a = MakeAction(this, name, text, text);
    a->setCheckable(true);
    ToolBar->addAction(a);
    addAction(a);
    return a;
  };
  ActBold = toggle("ActBold", "Tučně");
  ActItalic = toggle("ActItalic", "Italic");
  ActUnderline = toggle("ActUnderline", "Podtržený");
  connect(ActBold, &QAction::triggered, this, [this](bool on) {
    if (!updating_) ApplyCharFormat([on](QTextCharFormat& cf) { cf.setFontWeight(on ? QFont::Bold : QFont::Normal); });
  });
  connect(ActItalic, &QAction::triggered, this, [this](bool on) {
    if (!updating_) ApplyCharFormat([on](QTextCharFormat& cf) { cf.setFontItalic(on); });
  });
  connect(ActUnderline, &QAction::triggered, this, [this](bool on) {
    if (!updating_) ApplyCharFormat([on](QTextCharFormat& cf) { cf.setFontUnderline(on); });
  });
  ToolBar->addSeparator();
  align_group_ = new QActionGroup(this);
  // Unlike plain exclusion, this lets the whole group be up. It also lets a click on the pressed
  // button release it, which is why the handlers below press the button again before they set the
  // alignment.
  align_group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  ActLeft = toggle("ActLeft", "Zarovnat vlevo");
  ActCenter = toggle("ActCenter", "Zarovnat na střed");
  ActRight = toggle("ActRight", "Zarovnat vpravo");
  ActJustify = toggle("ActJustify", "Zarovnat do bloku");
  const std::pair<QAction*, Qt::Alignment> aligns[] = {
      {ActLeft, Qt::AlignLeft}, {ActCenter, Qt::AlignHCenter}, {ActRight, Qt::AlignRight}, {ActJustify, Qt::AlignJustify}};
  for (const auto& [a, al] : aligns) {
    align_group_->addAction(a);
    connect(a, &QAction::triggered, this, [this, a, al] {
      if (updating_) return;
      a->setChecked(true);
      current_->setAlignment(al);
    });
  }
  ActBullets = toggle("ActBullets", "Odrážky");
  connect(ActBullets, &QAction::triggered, this, [this](bool on) {
    if (updating_) return;
    QTextCursor c = current_->textCursor();
    // The edit block makes the whole change of bullets a single undo step, however many paragraphs
    // are selected.
    c.beginEditBlock();
    if (on) {
      QTextListFormat lf;
      lf.setStyle(QTextListFormat::ListDisc);
      c.createList(lf);
    } else if (QTextList* list = c.currentList()) {
      for (QTextBlock b = c.document()->findBlock(c.selectionStart());
           b.isValid() && b.position() <= c.selectionEnd(); b = b.next())
        list->remove(b);
      // Taking a paragraph out of a QTextList adds the list's indent to the paragraph's own, so
      // that the text does not move. It is put back to 0 here, or the former bullet text would
      // stay shifted to the right.
      QTextBlockFormat bf = c.blockFormat();
      bf.setIndent(0);
      c.setBlockFormat(bf);
    }
    c.endEditBlock();
  });
  ActRedo = MakeAction(this, "ActRedo", "Znovu", "Znovu");
  ToolBar->addAction(ActRedo);
  addAction(ActRedo);
  connect(ActRedo, &QAction::triggered, this, [this] { current_->redo(); });
  ActSuperscript = toggle("ActSuperscript", "Horní index");
  ActSubscript = toggle("ActSubscript", "Dolní index");
  auto vertical = [this] {
    if (updating_) return;
    // The position is worked out from the state of both buttons after the click, so releasing the
    // pressed one brings the text back to the normal baseline.
    const auto v = ActSuperscript->isChecked() ? QTextCharFormat::AlignSuperScript
                   : ActSubscript->isChecked() ? QTextCharFormat::AlignSubScript
                                               : QTextCharFormat::AlignNormal;
    ApplyCharFormat([v](QTextCharFormat& cf) { cf.setVerticalAlignment(v); });
  };
  connect(ActSuperscript, &QAction::triggered, this, vertical);
  connect(ActSubscript, &QAction::triggered, this, vertical);
  // Connected after the constructor has added the pages. The first addTab changes the current
  // index, and an earlier connection would run OnTabChanged in a half-built window.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { OnTabChanged(i); });
}

// ---------------------------------------------------------------- editing

void TSestSablonaForm::SetCurrentEditor(TTemplateEditor* editor) {
  // The focus coming back from the toolbar or a dialog reports the same editor, and then there is
  // nothing to refresh. Widgets that are not editors do not come here, so current_ still names the
  // text while a toolbar field has the focus.
  if (editor == nullptr || editor == current_) return;
  current_ = editor;
  UpdateToolbar();
  UpdateEditActions();
  UpdateStatus();
}

// Starts from an empty format in which the caller sets the one property it changes, then merges
// it. The other properties of a mixed selection stay as they are: making two differently sized
// words bold keeps both sizes. Without a selection, the change applies to what is typed next.
void TSestSablonaForm::ApplyCharFormat(const std::function<void(QTextCharFormat&)>& change) {
  if (updating_ || current_ == nullptr) return;
  QTextCharFormat cf;
  change(cf);
  current_->mergeCurrentCharFormat(cf);
}

void TSestSablonaForm::ApplyFontSize(int points) {
  // While updating_ is set, the size box is merely showing the text's size. A run of 10.5 points
  // shows as 11, and without this test that rounded value would be written into the text.
  if (updating_ || points <= 0) return;
  ApplyCharFormat([points](QTextCharFormat& cf) { cf.setFontPointSize(points); });
}

// Shows the format at the cursor of the current editor in the toolbar and on the ruler. updating_
// is set for the whole run, because changing the font combo and the size box emits the same
// signals as a choice by the user.
void TSestSablonaForm::UpdateToolbar() {
  if (current_ == nullptr || ActBold == nullptr) return;
  updating_ = true;
  const QTextCharFormat cf = current_->currentCharFormat();
  // Any weight from DemiBold up shows as bold, so semi-bold text from a loaded template presses
  // the button as well.
  ActBold->setChecked(cf.fontWeight() >= QFont::DemiBold);
  ActItalic->setChecked(cf.fontItalic());
  ActUnderline->setChecked(cf.fontUnderline());
  ActSuperscript->setChecked(cf.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  ActSubscript->setChecked(cf.verticalAlignment() == QTextCharFormat::AlignSubScript);
  const QTextCursor c = current_->textCursor();
  ActBullets->setChecked(c.currentList() != nullptr);
  const QStringList families = cf.fontFamilies().toStringList();
  FontName->setCurrentFont(QFont(families.isEmpty() ? current_->document()->defaultFont().family() : families.front()));
  // A format without a point size of its own reports 0, and the box then shows the document's
  // default size.
  const double pt = cf.fontPointSize() > 0 ? cf.fontPointSize() : current_->document()->defaultFont().pointSizeF();
  FontSize->setValue(static_cast<int>(std::lround(pt)));
  const QTextBlockFormat bf = c.blockFormat();
  // The mask drops the vertical flags. A paragraph with no horizontal flag that is tested for
  // below falls through to ActLeft, so one button is down after each update.
  const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
  QAction* down = (a & Qt::AlignHCenter) ? ActCenter
                  : (a & Qt::AlignJustify) ? ActJustify
                  : (a & Qt::AlignRight) ? ActRight
                                          : ActLeft;
  for (QAction* x : align_group_->actions()) x->setChecked(x == down);
  if (Ruler != nullptr) {
    // The ruler measures the first line from the edge of the text, while textIndent counts from
    // the left margin. A margin of 25 with an indent of -24 puts the first-line marker at 25 - 24
    // = 1.
    const int left = static_cast<int>(std::lround(bf.leftMargin()));
    Ruler->SetIndents(left + static_cast<int>(std::lround(bf.textIndent())), left,
                      static_cast<int>(std::lround(bf.rightMargin())));
  }
  updating_ = false;
}

void TSestSablonaForm::UpdateEditActions() {
  // NewEditor connects its signals to this method before the menus exist, so it may be called
  // while there are no actions to enable yet.
  if (current_ == nullptr || ActCut == nullptr) return;
  const bool selected = current_->textCursor().hasSelection();
  ActCut->setEnabled(selected);
  ActCopy->setEnabled(selected);
  ActUndo->setEnabled(current_->document()->isUndoAvailable());
  // Whether pasting is possible depends on the clipboard and not just on the editor; the
  // dataChanged connection in NewEditor brings the window here after a copy in another program.
  ActPaste->setEnabled(current_->canPaste());
}

void TSestSablonaForm::UpdateStatus() {
  if (StatusPosition == nullptr || current_ == nullptr) return;
  const QTextCursor c = current_->textCursor();
  char buf[64];
  // Qt counts blocks and positions from 0, so the start of the text shows as 1 and 1. The row is
  // the paragraph's number: text wrapped over three screen lines still counts as one row.
  std::snprintf(buf, sizeof buf, "Řádek: %3d   Pozice: %3d", c.blockNumber() + 1, c.positionInBlock() + 1);
  StatusPosition->setText(QString::fromUtf8(buf));
  StatusModified->setText(IsModified() ? "Upraveno" : "");
}

bool TSestSablonaForm::event(QEvent* e) {
  // Hints of the menus and buttons show in the status bar instead of its
  // panels.
  if (e->type() == QEvent::StatusTip && StatusBar != nullptr) {
    const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
    // Qt sends an empty tip when the pointer leaves a command. Clearing the message brings back
    // the position and modified panels that it had covered.
    if (tip.isEmpty()) StatusBar->clearMessage();
    else StatusBar->showMessage(tip);
    return true;
  }
  return QDialog::event(e);
}

void TSestSablonaForm::ChooseFont() {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, current_->currentFont(), this);
  if (!ok) return;
  // This sets the whole font of the selection, family, size and style together, unlike
  // ApplyCharFormat with its single property. The toolbar is then refreshed to show the result.
  current_->setCurrentFont(f);
  UpdateToolbar();
}

void TSestSablonaForm::InsertPicture() {
  std::string path;
  // When set, the hook takes the place of the file dialog. An empty path means cancelled in both
  // cases.
  if (FAskPictureFile) {
    path = FAskPictureFile();
  } else {
    path = S(QFileDialog::getOpenFileName(
        this, "Vložit obrázek", {},
        "Jpg soubory (*.jpg *.JPG);; Bmp soubory (*.bmp *.BMP);; Emf soubory (*.emf *.EMF);; wmf soubory (*.wmf "
        "*.WMF);; gif soubory (*.gif *.GIF);; Všechny soubory (*)"));
  }
  if (path.empty()) return;
  QImage img;
  if (!img.load(Q(path))) {
    platform::show_message(kCaption, "Obrázek " + path + " nelze načíst.", 'W');
    return;
  }
  QTextDocument* doc = current_->document();
  // The name is the key under which the document finds the picture. The character count tells
  // repeated insertions of one file apart: in an empty document, whose count is 1, the key ends in
  // 1/logo.png, and a second insertion after it ends in 2/logo.png.
  const QUrl url(QStringLiteral("picture:%1").arg(reinterpret_cast<quintptr>(doc)) + "/" +
                 QString::number(doc->characterCount()) + "/" + QFileInfo(Q(path)).fileName());
  // The picture is registered before the insertion, so the document can already resolve the name
  // when it lays out the new text. Once registered, the file on disk is no longer needed for
  // display.
  doc->addResource(QTextDocument::ImageResource, url, img);
  QTextImageFormat f;
  f.setName(url.toString());
  f.setWidth(img.width());
  f.setHeight(img.height());
  current_->textCursor().insertImage(f);
}

void TSestSablonaForm::PasteSpecial() {
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  if (clip == nullptr) return;
  QStringList offered;
  // The formats stand from the richest to the plainest, and the dialog preselects the first one
  // offered, so accepting it at once keeps as much formatting as the clipboard has.
  for (const QString& f : {kRtfMimeType, QStringLiteral("text/html"), QStringLiteral("text/plain")})
    if (clip->hasFormat(f)) offered << f;
  if (offered.isEmpty()) return;
  std::optional<QString> chosen;
  if (FChoosePasteFormat) {
    chosen = FChoosePasteFormat(offered);
  } else {
    bool ok = false;
    const QString s = QInputDialog::getItem(this, "Vložit jinak", "Vložit jako:", offered, 0, false, &ok);
    if (ok) chosen = s;
  }
  // A hook may return a format that was not offered; such an answer is dropped like a cancelled
  // dialog.
  if (chosen && offered.contains(*chosen)) current_->PasteAs(*chosen);
}

void TSestSablonaForm::FindText() {
  const std::string initial = S(current_->textCursor().selectedText());
  std::optional<std::string> text;
  if (FAskFindText) {
    text = FAskFindText(initial);
  } else {
    bool ok = false;
    const QString s = QInputDialog::getText(this, "Najít", "Najít text:", QLineEdit::Normal, Q(initial), &ok);
    if (ok) text = S(s);
  }
  // Cancelling or an empty text leaves last_find_ as it was, so F3 still repeats the former
  // search.
  if (!text || text->empty()) return;
  last_find_ = *text;
  FindNext();
}

void TSestSablonaForm::FindNext() {
  if (last_find_.empty()) return;
  // QTextEdit::find searches forward from the cursor, ignores case and does not start over at the
  // top. A miss leaves the cursor and selection where they were, so the beep is the sole sign of
  // it.
  if (!current_->find(Q(last_find_))) QApplication::beep();
  current_->setFocus();
}

void TSestSablonaForm::ReplaceText() {
  const std::string initial = S(current_->textCursor().selectedText());
  std::optional<std::pair<std::string, std::string>> pair;
  if (FAskReplaceText) {
    pair = FAskReplaceText(initial);
  } else {
    bool ok = false;
    const QString what = QInputDialog::getText(this, "Nahradit", "Najít text:", QLineEdit::Normal, Q(initial), &ok);
    if (!ok) return;
    const QString with = QInputDialog::getText(this, "Nahradit", "Nahradit textem:", QLineEdit::Normal, {}, &ok);
    if (!ok) return;
    pair = std::make_pair(S(what), S(with));
  }
  if (!pair || pair->first.empty()) return;
  QTextDocument* doc = current_->document();
  QTextCursor edit(doc);
  // Edit blocks belong to the document, not to one cursor, so the insertions made through c below
  // fall into this block and one undo takes back the whole replacement.
  edit.beginEditBlock();
  // The search covers the whole document, wherever the cursor stands. It goes on behind the
  // inserted text, so a replacement containing the searched text is not found again: replacing a
  // by aa turns aba into aabaa and ends.
  for (QTextCursor c = doc->find(Q(pair->first)); !c.isNull(); c = doc->find(Q(pair->first), c))
    c.insertText(Q(pair->second));
  edit.endEditBlock();
}

void TSestSablonaForm::ShowItemPanel(bool show) {
  PanelPolozky->setVisible(show);
  // The panel can also be closed by its own button, so the menu's check mark is set here and not
  // left to the click on the menu.
  ActItems->setChecked(show);
}

void TSestSablonaForm::ShowNotePanel(bool show) {
  PanelPoznamka->setVisible(show);
  if (show) PanelPoznamka->raise();
  ActNote->setChecked(show);
}

// --------------------------------------------------------- items and merge

void TSestSablonaForm::CbPolozkyChange() {
  LbPolozky->clear();
  const std::vector<std::string>& items = CbPolozky->currentIndex() == 0 ? grid_items_ : rtf::BasicItemList();
  QStringList texts;
  for (const std::string& s : items) texts << Q(s);
  // In Czech order whatever the machine's locale: Č after C, not after Z,
  // and small letters beside capitals.
  const QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
  // Comparing with the collator puts Č between C and D. The sort is stable, so texts that compare
  // as equal keep the order of their source list.
  std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) { return czech.compare(a, b) < 0; });
  LbPolozky->addItems(texts);
}

void TSestSablonaForm::InsertItemTag(const std::string& item_text, int list_index, int mask_index) {
  if (item_text.empty() || current_ == nullptr) return;
  const std::string tag = rtf::ItemTag(item_text, list_index, mask_index);
  // The tag replaces a selection if there is one and takes on the format at the cursor. The focus
  // then returns from the list to the text, so typing continues behind the tag.
  current_->textCursor().insertText(Q(tag));
  current_->setFocus();
}

// Exports the three parts to RTF, has them merged with the grid's rows and reads the result into
// the output editor. An exception on the way becomes a message instead of escaping into Qt's event
// loop, which does not support that.
void TSestSablonaForm::NaplVystup() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PanelPolozky->setEnabled(false);
  // The destructor gives back the cursor and the item panel on every way out of this method.
  // Override cursors stack up in Qt, so a missing restore would leave the wait cursor over the
  // whole application.
  struct Restore {
    TSestSablonaForm& f;
    ~Restore() {
      f.RichEditVystup->viewport()->update();
      f.PanelPolozky->setEnabled(true);
      QApplication::restoreOverrideCursor();
    }
  } restore{*this};
  try {
    rtf::TemplateCompanyValues company = setup_.company;
    // The template parts lose their hard page breaks as the merge does.
    for (TTemplateEditor* e : {EditorPrvni, Editor, EditorPosledni}) {
      QTextCursor c(e->document());
      c.beginEditBlock();
      for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Paragraphs without a hard break are skipped, so a part that has none is not rewritten
        // and is not marked as modified by the merge.
        if (bf.pageBreakPolicy() == QTextFormat::PageBreak_Auto) continue;
        QTextBlockFormat plain = bf;
        plain.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor at(b);
        // setBlockFormat replaces the paragraph's format as a whole, which is why it is given a
        // copy of the old one with just the page break policy changed.
        at.setBlockFormat(plain);
      }
      c.endEditBlock();
    }
    rtf::TemplateParts parts;
    parts.first_page = Blank(*EditorPrvni->document()) ? std::string() : DocumentToRtf(*EditorPrvni->document());
    parts.body = DocumentToRtf(*Editor->document());
    parts.last_page = Blank(*EditorPosledni->document()) ? std::string() : DocumentToRtf(*EditorPosledni->document());
    // The clock is read once for the whole merge, so the values cannot straddle midnight. The hook
    // in the setup can supply another time.
    const rtf::TemplateValues values(&grid_, std::move(company),
                                     setup_.clock ? setup_.clock() : rtf::TemplateClockNow());
    RichEditVystup->setUpdatesEnabled(false);
    const std::string out = rtf::MergeTemplateParts(parts, grid_, values, only_selected_);
    // With no eligible rows, or nothing merged, the output is emptied, so the result of an earlier
    // merge does not stay behind.
    if (out.empty() || rtf::EligibleRows(grid_, only_selected_).empty()) RichEditVystup->clear();
    else ReadRtfIntoDocument(out, *RichEditVystup->document());
    RichEditVystup->setUpdatesEnabled(true);
  } catch (const std::exception& e) {
    // An exception skips the line that turns painting on again, and without this one the output
    // editor would stay frozen.
    RichEditVystup->setUpdatesEnabled(true);
    platform::show_message(kCaption, e.what(), 'E');
  }
}

// ---------------------------------------------------------------- page

void TSestSablonaForm::ApplyMarginFields() {
  // Works on a copy of the fields, which output::ApplyMarginFields corrects in place while it
  // returns the margins as numbers. Printing, saving the output and changing the tab come here
  // first, so margins that were typed but not yet confirmed by the button count as well.
  rtf::TemplateSettings fields = SettingsOfFields();
  margins_ = output::ApplyMarginFields(fields);
  // The corrected fields (top and bottom at least 10) show what applies.
  EdHorni->setText(Q(fields.top_margin));
  EdDolni->setText(Q(fields.bottom_margin));
  // The ruler goes first, because LayoutEditors asks it for the widths of the margin marks.
  Ruler->SetMargins(margins_.left, margins_.right);
  LayoutEditors();
  UpdateToolbar();
}

void TSestSablonaForm::LayoutEditors() {
  if (Ruler == nullptr || Editor == nullptr) return;
  // The three parts span the space between the ruler's margin marks.
  const int left = Ruler->LeftMarkWidth();
  const int right = Ruler->RightMarkWidth();
  for (TTemplateEditor* e : {EditorPrvni, Editor, EditorPosledni}) {
    QWidget* holder = e->parentWidget();
    // The holder's layout margins narrow the editor to the space between the marks, so text
    // positions and ruler markers share the same left edge.
    if (holder != nullptr && holder->layout() != nullptr) holder->layout()->setContentsMargins(left, 0, right, 0);
  }
  // A ruler 800 wide with marks of 38 on both sides leaves a body of 724 and an output 741 wide.
  // In a very narrow window the body counts as 50, which keeps the fixed width positive.
  const int body_width = std::max(50, Ruler->width() - left - right);
  RichEditVystup->setFixedWidth(body_width + 17);
}

void TSestSablonaForm::OnTabChanged(int index) {
  // Margins typed on the settings page take effect on leaving it, without pressing the button
  // there.
  ApplyMarginFields();
  // Focusing an editor also makes it current, so the commands follow the page in view. The
  // settings page has no editor, and current_ stays at the last one there.
  if (index == 0) Editor->setFocus();
  else if (index == 1) RichEditVystup->setFocus();
}

void TSestSablonaForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The output's width is derived from the ruler's, so it has to be worked out again after each
  // change of the window's size.
  LayoutEditors();
  UpdateToolbar();
}

void TSestSablonaForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The program's notes window stays above this window.
  core::RaiseNotesWindow(this);
  // Widths taken during construction came before the layout had given the ruler its place, so they
  // are taken again now that the window is shown.
  LayoutEditors();
  UpdateStatus();
  if (PageControl->currentIndex() == 1) RichEditVystup->setFocus();
  else Editor->setFocus();
}

void TSestSablonaForm::PrintOutput() {
  // The margins are applied before the settings are read, so the settings carry the corrected top
  // and bottom values and agree with margins_.
  ApplyMarginFields();
  const rtf::TemplateSettings settings = SettingsOfFields();
  if (FPrintDocument) {
    FPrintDocument(*RichEditVystup->document(), settings, margins_, output::kPrintJobTitle.toStdString());
    return;
  }
  output::PrintTemplateText(this, *RichEditVystup->document(), settings, margins_, RichEditVystup->width(),
                            logicalDpiX(), PicturePanel->Picture());
}

void TSestSablonaForm::PrintTemplate() {
  // The body, in the output's print rectangle.
  ApplyMarginFields();
  const rtf::TemplateSettings settings = SettingsOfFields();
  if (FPrintDocument) {
    FPrintDocument(*Editor->document(), settings, margins_, output::kPrintJobTitle.toStdString());
    return;
  }
  output::PrintTemplateText(this, *Editor->document(), settings, margins_, RichEditVystup->width(), logicalDpiX(),
                            PicturePanel->Picture());
}

void TSestSablonaForm::SaveOutputAs() {
  // margins_ is handed over together with the output, so it has to be brought up to date first
  // here too.
  ApplyMarginFields();
  if (FSaveOutput) {
    FSaveOutput(*RichEditVystup->document(), margins_);
    return;
  }
  (void)output::SaveOutputAs(this, DocumentToRtf(*RichEditVystup->document()), margins_, setup_.export_dir);
}

// ---------------------------------------------------------------- document

bool TSestSablonaForm::IsModified() const {
  // The output editor is left out on purpose of saving: its text comes from a merge and is not
  // stored in the template. The note counts, as it is stored there.
  return EditorPrvni->document()->isModified() || Editor->document()->isModified() ||
         EditorPosledni->document()->isModified() || FMemPoznamka->document()->isModified();
}

void TSestSablonaForm::ClearModified() {
  for (TTemplateEditor* e : {EditorPrvni, Editor, EditorPosledni}) e->document()->setModified(false);
  FMemPoznamka->document()->setModified(false);
  // modificationChanged is emitted just when a flag really changes, so with all flags clear
  // already the status text needs this explicit refresh.
  UpdateStatus();
}

void TSestSablonaForm::SetDocumentName(const std::string& path) {
  const std::filesystem::path p(path);
  setWindowTitle(QString("%1 - %2").arg(Q(p.stem().string()), kCaption));
  // The title shows the file's name without folder and extension, Mzda.rtf as Mzda. document_name_
  // is what rtf::TemplateDocumentName makes of the path, given the preset folder and the default
  // template; where that is the untitled name, SaveTemplate asks for a file.
  document_name_ = rtf::TemplateDocumentName(p, setup_.preset_dir, setup_.default_template);
}

// Gathers what a template file holds from the editors and fields. Saving writes this snapshot, and
// OpenTemplate uses it as the starting value for loading.
rtf::TemplateDocument TSestSablonaForm::CurrentDocument() const {
  rtf::TemplateDocument doc;
  doc.first_page_rtf = Blank(*EditorPrvni->document()) ? std::string() : DocumentToRtf(*EditorPrvni->document());
  doc.last_page_rtf = Blank(*EditorPosledni->document()) ? std::string() : DocumentToRtf(*EditorPosledni->document());
  doc.body_rtf = DocumentToRtf(*Editor->document());
  // These two texts have no editor in the window. They are carried along from the opened template,
  // so saving it again does not lose them.
  doc.h_text = h_text_;
  doc.p_text = p_text_;
  doc.note = S(FMemPoznamka->toPlainText());
  doc.settings = SettingsOfFields();
  return doc;
}

rtf::TemplateSettings TSestSablonaForm::SettingsOfFields() const {
  // Starting from the last loaded settings keeps the values for which the window has no field; a
  // fresh object would reset them with the next save.
  rtf::TemplateSettings s = settings_;
  s.left_margin = S(EdLevy->text());
  s.right_margin = S(EdPravy->text());
  s.top_margin = S(EdHorni->text());
  s.bottom_margin = S(EdDolni->text());
  s.header_content = CbZahlavi->currentIndex();
  s.header_alignment = CbZahlaviZarovnani->currentIndex();
  s.footer_content = CbZapati->currentIndex();
  s.footer_alignment = CbZapatiZarovnani->currentIndex();
  s.border = ChOkraj->isChecked();
  PicturePanel->StoreSettings(s);
  return s;
}

void TSestSablonaForm::LoadEditor(TTemplateEditor* editor, const std::string& rtf) {
  editor->setEnabled(false);
  // The existing document is filled and not exchanged for a new one, so the modificationChanged
  // connection made in NewEditor keeps working.
  ReadRtfIntoDocument(rtf, *editor->document());
  editor->setEnabled(true);
}

void TSestSablonaForm::ApplySettingsToFields(const rtf::TemplateSettings& s) {
  // The complete settings are kept before the fields are filled, since SettingsOfFields later
  // takes them as its base and overlays what the fields show.
  settings_ = s;
  EdLevy->setText(Q(s.left_margin));
  EdPravy->setText(Q(s.right_margin));
  EdHorni->setText(Q(s.top_margin));
  EdDolni->setText(Q(s.bottom_margin));
  CbZahlavi->setCurrentIndex(s.header_content);
  CbZahlaviZarovnani->setCurrentIndex(s.header_alignment);
  CbZapati->setCurrentIndex(s.footer_content);
  CbZapatiZarovnani->setCurrentIndex(s.footer_alignment);
  ChOkraj->setChecked(s.border);
  PicturePanel->ApplySettings(s);
}

bool TSestSablonaForm::OpenTemplate(const std::string& path) {
  // Loading starts from the current contents, so whatever rtf::LoadTemplateFile does not set keeps
  // its present value. The two copies below show afterwards whether the first or last page has
  // changed.
  rtf::TemplateDocument doc = CurrentDocument();
  const std::string first_before = doc.first_page_rtf, last_before = doc.last_page_rtf;
  std::string message;
  // A failed load returns before an editor or field has been touched, so the template in the
  // window stays as it was, modified flags included.
  if (!rtf::LoadTemplateFile(path, doc, message)) {
    platform::show_message(kCaption, message, 'W');
    return false;
  }
  PageControl->setCurrentIndex(0);
  RichEditVystup->clear();
  LoadEditor(Editor, doc.body_rtf);
  // A first or last page that comes back unchanged is not read again, which spares its cursor and
  // undo history.
  if (doc.first_page_rtf != first_before) LoadEditor(EditorPrvni, doc.first_page_rtf);
  if (doc.last_page_rtf != last_before) LoadEditor(EditorPosledni, doc.last_page_rtf);
  h_text_ = doc.h_text;
  p_text_ = doc.p_text;
  ApplySettingsToFields(doc.settings);
  FMemPoznamka->setPlainText(Q(doc.note));
  SetDocumentName(path);
  // Filling the editors counts as a change for Qt, so the flags are cleared last, after everything
  // has been loaded.
  ClearModified();
  return true;
}

void TSestSablonaForm::OpenTemplateCommand() {
  const std::string path =
      FChooseTemplate ? FChooseTemplate(setup_.preset_dir, setup_.own_dir, ".RTF")
                      : S(output::ChooseTemplateFile(Q(setup_.preset_dir), Q(setup_.own_dir), ".RTF", this));
  // An empty path means that the choice was cancelled, whether it came from the hook or from the
  // dialog.
  if (!path.empty()) OpenTemplate(path);
}

bool TSestSablonaForm::NewTemplate() {
  if (!AskSaveChanges()) return false;
  SetDocumentName(std::string(rtf::kUntitledTemplate));
  RichEditVystup->clear();
  FMemPoznamka->clear();
  // clear() also drops the undo history, so the old template cannot be brought back by undo. The
  // page settings are not touched and carry over to the new template.
  for (TTemplateEditor* e : {EditorPrvni, Editor, EditorPosledni}) e->clear();
  h_text_.clear();
  p_text_.clear();
  ClearModified();
  return true;
}

bool TSestSablonaForm::SaveTemplate(bool as_new) {
  std::string target = document_name_;
  // A template that already has a name is written to its file without a question; an untitled one
  // is treated like a save under a new name.
  if (as_new || document_name_ == rtf::kUntitledTemplate) {
    std::optional<std::string> chosen;
    if (FAskTemplateFileName) {
      chosen = FAskTemplateFileName(setup_.own_dir);
    } else {
      const QString s = QFileDialog::getSaveFileName(this, "Uložit šablonu", Q(setup_.own_dir),
                                                     "Rich Text Soubory (*.rtf)");
      if (!s.isEmpty()) chosen = S(s);
    }
    if (!chosen || chosen->empty()) return false;
    target = rtf::TemplateFileName(*chosen).string();
    std::error_code ec;
    // The question concerns the name that rtf::TemplateFileName made of the choice. It may differ
    // from the one picked in the dialog, so the existence test has to use the final name. Cancel
    // is the default answer, and anything but Yes gives up the save.
    if (std::filesystem::exists(target, ec) &&
        platform::ask(kCaption, "Opravdu přepsat " + target, 'Q', platform::Buttons::YesNoCancel,
                      platform::Answer::Cancel) != platform::Answer::Yes)
      return false;
    SetDocumentName(target);
  }
  std::string message;
  if (!rtf::SaveTemplateFile(target, CurrentDocument(), setup_.preset_dir, setup_.default_template, message)) {
    // The flags stay set after a failed save, so the window still shows the template as modified.
    platform::show_message(kCaption, message, 'W');
    return false;
  }
  ClearModified();
  return true;
}

// Tells the caller whether to go on. An unchanged template passes without a question, and false
// comes from a question that was answered neither Yes nor No.
bool TSestSablonaForm::AskSaveChanges() {
  if (!IsModified()) return true;
  switch (platform::ask(kCaption, "Uložit změny do " + document_name_ + "?", 'Q', platform::Buttons::YesNoCancel,
                        platform::Answer::Cancel)) {
    case platform::Answer::Yes:
      SaveTemplate(false);
      return true;
    case platform::Answer::No:
      return true;
    default:
      return false;
  }
}

void TSestSablonaForm::closeEvent(QCloseEvent* e) {
  if (!AskSaveChanges()) {
    // An ignored close event leaves the window open with its text as it was.
    e->ignore();
    return;
  }
  // Asked once: the dialog's own closing goes through reject().
  ClearModified();
  QDialog::closeEvent(e);
}

// Escape arrives here without a close event, so the question has to be asked in this method as
// well. Coming from closeEvent, it finds the flags cleared and passes straight through.
void TSestSablonaForm::reject() {
  if (AskSaveChanges()) {
    ClearModified();
    QDialog::reject();
  }
}

void TSestSablonaForm::dragEnterEvent(QDragEnterEvent* e) {
  // Qt delivers a drop just to a widget that has accepted the drag on entering, so without this
  // dropEvent would not be called.
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TSestSablonaForm::dropEvent(QDropEvent* e) {
  if (DropFiles(e->mimeData()->urls())) e->acceptProposedAction();
}

// The result says whether the drop was taken, not whether a template was loaded; OpenTemplate
// reports a failed load itself. No file at all, or a first address that is not a local file, gives
// false.
bool TSestSablonaForm::DropFiles(const QList<QUrl>& urls) {
  // The first file counts, whatever its extension.
  if (urls.isEmpty() || !urls.front().isLocalFile()) return false;
  // The user's cancelling still counts as a handled drop, so it returns true although nothing is
  // opened.
  if (!AskSaveChanges()) return true;
  OpenTemplate(S(urls.front().toLocalFile()));
  return true;
}

}  // namespace pel::printtemplates::window
