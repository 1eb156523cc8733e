/*
 * Joins the designer window's commands, paper, rulers, tree and property bar to one editable model
 * of a report definition. LoadReportType builds the model and the editor, and RebuildPaper lays
 * the design out as controls. Mouse work comes back through AnswerPaperQuery and TakePaperNotice,
 * keys through eventFilter. Edits go to the editor or the model, and the display is then refreshed
 * from them. Controls, tree items and property bar hold plain pointers to the model's elements, so
 * they must let go before elements are replaced. Saving, preview and printing hand the current
 * history snapshot to the definition.
 */
#include "reportdesigner/designer/FormSestE.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/design/forms/sestepr.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/forms/PaperGeometry.h"
#include "reportdesigner/forms/ReportSettingsDialog.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/Papir.h"
#include "reportdesigner/paper/Pravitko.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportdesigner/properties/ElementEditing.h"
#include "reportdesigner/properties/PropertyBars.h"
#include "reportdesigner/wizard/NewReportWizard.h"
#include "reportdesigner/wizard/forms/sest_new.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/canvas/DesignerCursors.h"
#include "reportengine/definition/DesignerHost.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner::designer {

namespace engine = pel::reportengine;
using design::TDesignEditor;

namespace {

// The picture files in the folder of a definition's template file, by name.
std::vector<std::string> PictureFilesBeside(const std::string& template_file) {
  std::vector<std::string> names;
  if (template_file.empty()) return names;
  // With an error code the iterator's constructor turns a missing or unreadable folder into an
  // empty range instead of throwing.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(template_file).parent_path(), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = entry.path().extension().string();
    // Lower case serves the comparison alone: Logo.BMP passes as .bmp and is listed under its own
    // spelling. The unsigned char parameter matters because tolower is undefined for negative
    // values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".bmp" || ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".gif")
      names.push_back(entry.path().filename().string());
  }
  // The file system gives entries in no particular order; sorting keeps the list steady from one
  // opening to the next.
  std::sort(names.begin(), names.end());
  return names;
}

// The slot type is local to this function, so it is a different type from the TSlot in
// HelpOpenerHook and LayerState is asked for a different state. The reference serves both for
// storing and for reading; SaveTemplateAs tests the value first, as nobody need have set one.
TFormSestE::TemplateFileChooser& FileChooserHook() {
  struct TSlot {
    TFormSestE::TemplateFileChooser value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

TFormSestE::HelpOpener& HelpOpenerHook() {
  struct TSlot {
    TFormSestE::HelpOpener value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The resolver the window registers with the evaluator.
class TDesignerResolver : public engine::ICalcResolver {
 public:
  explicit TDesignerResolver(TFormSestE& w) : w_(w) {}
  int Resolve(int code, engine::TCalcType& value) override { return w_.ResolveIdentifier(code, value); }

 private:
  // A plain reference: the window owns this resolver and takes it out of the evaluator in its
  // destructor.
  TFormSestE& w_;
};

// Compares byte by byte without regard to case. The size test comes first because std::equal is
// given no end for b and would read past a shorter one. The casts keep UTF-8 bytes from reaching
// tolower as negative numbers.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Ties a tool's code to the window member that holds its action, so that BuildActions can make the
// actions in one loop and ChooseTool can set their check marks from the code alone.
struct ToolDef {
  QAction* TFormSestE::*member;
  const char* name;
  const char* hint;
  // Stored as the action's data and passed to ChooseTool. The pointer has code 0 and no row in the
  // table.
  int code;
  int tab;     // palette tab 0..4
  int cursor;  // the designer cursor shown while the tool is chosen
};

// The rows of a tab appear there in this order. Codes have to be unique, since ToolCursor takes
// the first match and ChooseTool checks every action whose code fits. A new row gets its action,
// button and check mark from the loops over this table.
const ToolDef kTools[] = {
    {&TFormSestE::ActionDb, "ActionDb", "Prvek databáze", 2000, 0, 2},
    {&TFormSestE::ActionLb, "ActionLb", "Popis prvku databáze", 4000, 0, 3},
    {&TFormSestE::ActionPar, "ActionPar", "Parametr sestavy", 6000, 0, 4},
    {&TFormSestE::ActionDate, "ActionDate", "Datum tisku", 8000, 1, 6},
    {&TFormSestE::ActionTime, "ActionTime", "Čas tisku", 8001, 1, 7},
    {&TFormSestE::ActionRadek, "ActionRadek", "Pořadové číslo řádku", 8002, 1, 8},
    {&TFormSestE::ActionStr, "ActionStr", "Pořadové číslo strany", 8003, 1, 9},
    {&TFormSestE::ActionStrCelk, "ActionStrCelk", "Celkový počet stran", 8004, 1, 10},
    {&TFormSestE::ActionRadSk, "ActionRadSk", "Číslo řádku ve skupině", 8005, 1, 11},
    {&TFormSestE::ActionSkCis, "ActionSkCis", "Pořadové číslo skupiny", 8006, 1, 12},
    {&TFormSestE::ActionFn, "ActionFn", "Uživatelská funkce", 10000, 2, 5},
    {&TFormSestE::ActionGrText, "ActionGrText", "Grafický text", 1, 3, 13},
    {&TFormSestE::ActionGrCara, "ActionGrCara", "Úsečka", 2, 3, 14},
    {&TFormSestE::ActionGrRect, "ActionGrRect", "Obdélník", 3, 3, 15},
    {&TFormSestE::ActionRoRect, "ActionRoRect", "Zaoblený obdélník", 4, 3, 16},
    {&TFormSestE::ActionElip, "ActionElip", "Elipsa", 5, 3, 17},
    {&TFormSestE::ActionObr, "ActionObr", "Obrázek", 6, 3, 18},
    {&TFormSestE::ActionBarc, "ActionBarc", "Čárový kód", 7, 3, 19},
    {&TFormSestE::ActionPaintB, "ActionPaintB", "Kreslicí plocha", 8, 3, 20},
    {&TFormSestE::ActionDetail, "ActionDetail", "Detail sestavy", 12000, 4, 21},
};

// The cursor of the insertion of the pasted elements.
constexpr int kInsertCursor = 1;

// The cursor of a tool; the arrow for the pointer.
QCursor ToolCursor(int code) {
  // Code 0 and codes without a row fall through to the arrow.
  for (const ToolDef& t : kTools)
    if (t.code == code) return engine::DesignerCursor(t.cursor);
  return QCursor(Qt::ArrowCursor);
}

// The position text of a unit: the shown numbers scaled as the unit's
// label says.
QString PositionText(int unit, int x, int y) {
  // ToDisplay gives whole display units, which are then scaled to the named one. In unit 1, 200
  // report units become 508 tenths of a millimetre and print as 5.08 cm; in unit 4, 25 become 36
  // and print as 360 twip. Units without a case print as inches.
  const double sx = design::ToDisplay(unit, x), sy = design::ToDisplay(unit, y);
  char buf[96];
  switch (unit) {
    case 1: std::snprintf(buf, sizeof buf, "[%5.2f;%5.2f] cm", sx / 100, sy / 100); break;
    case 2: std::snprintf(buf, sizeof buf, "[%5.1f;%5.1f] pica", sx / 10, sy / 10); break;
    case 3: std::snprintf(buf, sizeof buf, "[%5.0f;%5.0f] point", sx, sy); break;
    case 4: std::snprintf(buf, sizeof buf, "[%5.0f;%5.0f] twip", sx * 10, sy * 10); break;
    default: std::snprintf(buf, sizeof buf, "[%5.2f;%5.2f] inch", sx / 100, sy / 100); break;
  }
  QString s = QString::fromLatin1(buf);
  // Dots occur in this text inside numbers and nowhere else, so replacing all of them is right:
  // with a decimal comma 5.08 shows as 5,08.
  const QString dp = QLocale::system().decimalPoint();
  if (dp != QStringLiteral(".")) s.replace(QLatin1Char('.'), dp);
  return s;
}

}  // namespace

// Kept in the application context and not in one window, so the designer windows under that
// context share it and the last opener set wins.
void TFormSestE::SetHelpOpener(HelpOpener opener) { HelpOpenerHook() = std::move(opener); }
void TFormSestE::SetTemplateFileChooser(TemplateFileChooser chooser) { FileChooserHook() = std::move(chooser); }

// Null settings select the shared record; either way the pointer is not owned and must outlive the
// window. The order below counts: BuildControls puts the actions of BuildActions on its bars, and
// SetElementCommandsEnabled needs the edits and the tree. Model and editor stay null until
// LoadReportType, hence the null tests in the handlers.
TFormSestE::TFormSestE(QWidget* parent, design::DesignerSettings* settings)
    : QDialog(parent), settings_(settings ? settings : &design::TheDesignerSettings()) {
  setObjectName(QStringLiteral("FormSestE"));
  setWindowTitle(QStringLiteral("Oprava předlohy tiskové sestavy"));
  // Made here, but registered with the evaluator by LoadReportType, when there is a definition to
  // answer from.
  resolver_ = std::make_unique<TDesignerResolver>(*this);
  konfig_dlg_ = new design::TSestKonfigDlg(this, settings_);
  // The settings' default font is chosen on the element dialog's font page,
  // as every font of the designer is.
  konfig_dlg_->OnChooseFont = forms::ChooseFontInElementDialog;
  konfig_dlg_->SetPrinterSetup([](QWidget* owner) {
    QPrinter printer;
    QPrintDialog dialog(&printer, owner);
    (void)forms::RunModal(dialog);
  });
  engine::LoadDesignerCursors();
  BuildActions();
  BuildControls();
  // Installed on the application so that keys are seen whichever child has the focus; eventFilter
  // sorts out the widgets of other windows.
  qApp->installEventFilter(this);
  SetElementCommandsEnabled(false);
  UpdateUndoRedo();
}

TFormSestE::~TFormSestE() {
  // Goes first, so that events raised while the controls are being deleted no longer reach
  // eventFilter, which uses the paper and the tree.
  qApp->removeEventFilter(this);
  // Takes out its own registration and no other: a designer opened later may have put its resolver
  // in, and that one must stay. Evaluation returns to the definition itself, or to nothing if none
  // was loaded.
  if (engine::CalcResolver() == resolver_.get())
    engine::SetCalcResolver(definition_ ? static_cast<engine::ICalcResolver*>(definition_) : nullptr);
  // The paper's controls and the property bar show the model's elements:
  // they go before the model.
  delete PropertyBars;
  // The members, model_ among them, are destroyed right after this body, while remaining child
  // widgets go later, in the QWidget base. Without the explicit deletes the controls would outlive
  // their elements.
  PropertyBars = nullptr;
  delete paper_;
  paper_ = nullptr;
}

// The window owns the action and also lists it among its own, whether or not a bar shows it. A tag
// of 0 is stored, as the pointer tool needs it; a negative one is left out.
QAction* TFormSestE::NewAction(const char* name, const QString& text, int tag) {
  auto* a = new QAction(text, this);
  a->setObjectName(QString::fromLatin1(name));
  a->setToolTip(text);
  if (tag >= 0) a->setData(tag);
  addAction(a);
  return a;
}

// The handlers hang on triggered, which setChecked does not emit. ChooseTool and PasteCommand can
// therefore set check marks without starting a command again.
void TFormSestE::BuildActions() {
  ActionNoSelect = NewAction("ActionNoSelect", QStringLiteral("Výběr prvku"), 0);
  ActionNoSelect->setCheckable(true);
  connect(ActionNoSelect, &QAction::triggered, this, [this] { ChooseTool(0); });
  for (const ToolDef& t : kTools) {
    QAction* a = NewAction(t.name, QString::fromUtf8(t.hint), t.code);
    a->setCheckable(true);
    this->*(t.member) = a;
    const int code = t.code;
    connect(a, &QAction::triggered, this, [this, code] { ChooseTool(code); });
  }
  ActionNew = NewAction("ActionNew", QStringLiteral("Nová předloha..."));
  ActionSave = NewAction("ActionSave", QStringLiteral("Uložit předlohu"));
  ActionSaveAs = NewAction("ActionSaveAs", QStringLiteral("Uložit předlohu jako..."));
  ActionDel = NewAction("ActionDel", QStringLiteral("Smazat prvek"));
  ActionKonfPrv = NewAction("ActionKonfPrv", QStringLiteral("Opravit vlastnosti prvku"));
  ActionUndo = NewAction("ActionUndo", QStringLiteral("Zrušit změny"));
  ActionRedo = NewAction("ActionRedo", QStringLiteral("Znovu provést změny"));
  ActionPreview = NewAction("ActionPreview", QStringLiteral("Náhled sestavy"));
  ActionPrint = NewAction("ActionPrint", QStringLiteral("Tisk sestavy"));
  ActionCut = NewAction("ActionCut", QStringLiteral("Vystřihnout do úschovy"));
  ActionCopy = NewAction("ActionCopy", QStringLiteral("Kopírovat do úschovy"));
  ActionPaste = NewAction("ActionPaste", QStringLiteral("Vložit z úschovy"));
  ActionPaste->setCheckable(true);
  ActionKonfSest = NewAction("ActionKonfSest", QStringLiteral("Nastavení předlohy..."));
  ActionKonfig = NewAction("ActionKonfig", QStringLiteral("Nastavení prostředí..."));
  ActionClose = NewAction("ActionClose", QStringLiteral("Konec oprav"));
  ActionFnInsert = NewAction("ActionFnInsert", QStringLiteral("Přidat uživatelskou funkci"));
  ActionFnEdit = NewAction("ActionFnEdit", QStringLiteral("Upravit uživatelskou funkci"));
  ActionFnDelete = NewAction("ActionFnDelete", QStringLiteral("Zrušit uživatelskou funkci"));
  ActionAlignAll = NewAction("ActionAlignAll", QStringLiteral("Vyrovnat vše do rastru"));
  ActionAlignSel = NewAction("ActionAlignSel", QStringLiteral("Vyrovnat vybrané"));
  ActionFront = NewAction("ActionFront", QStringLiteral("Přenést dopředu"));
  ActionBack = NewAction("ActionBack", QStringLiteral("Přesunout dozadu"));
  MenuDel = NewAction("MenuDel", QStringLiteral("Výmaz prvku"));
  MenuUndo = NewAction("MenuUndo", QStringLiteral("Zrušit změny"));
  MenuRedo = NewAction("MenuRedo", QStringLiteral("Znovu změny"));

  connect(ActionNew, &QAction::triggered, this, [this] { NewTemplate(); });
  connect(ActionSave, &QAction::triggered, this, [this] { SaveTemplate(); });
  connect(ActionSaveAs, &QAction::triggered, this, [this] {
    SaveTemplateAs();
    // The title holds the template's file name, which saving under another name may have changed.
    RenewTitle();
  });
  // The button and the menu entry are two actions with their own captions and one handler, so they
  // have to be enabled and disabled in pairs, as SetElementCommandsEnabled and UpdateUndoRedo do.
  for (QAction* a : {ActionDel, MenuDel}) connect(a, &QAction::triggered, this, [this] { DeleteSelectedElements(); });
  connect(ActionKonfPrv, &QAction::triggered, this, [this] {
    if (editor_) EditElement(editor_->Current());
  });
  for (QAction* a : {ActionUndo, MenuUndo}) connect(a, &QAction::triggered, this, [this] { Undo(); });
  for (QAction* a : {ActionRedo, MenuRedo}) connect(a, &QAction::triggered, this, [this] { Redo(); });
  connect(ActionPreview, &QAction::triggered, this, [this] { Preview(); });
  connect(ActionPrint, &QAction::triggered, this, [this] { Print(); });
  connect(ActionCut, &QAction::triggered, this, [this] { CutSelection(); });
  connect(ActionCopy, &QAction::triggered, this, [this] { CopySelection(); });
  connect(ActionPaste, &QAction::triggered, this, [this] { PasteCommand(); });
  connect(ActionKonfSest, &QAction::triggered, this, [this] { EditReportSettings(-1); });
  connect(ActionKonfig, &QAction::triggered, this, [this] { EditEnvironment(); });
  connect(ActionClose, &QAction::triggered, this, [this] { close(); });
  connect(ActionFnInsert, &QAction::triggered, this, [this] { InsertFunction(); });
  connect(ActionFnEdit, &QAction::triggered, this, [this] { EditFunction(); });
  connect(ActionFnDelete, &QAction::triggered, this, [this] { DeleteFunction(); });
  connect(ActionAlignAll, &QAction::triggered, this, [this] {
    if (!editor_) return;
    editor_->AlignAllToRaster();
    // The editor has moved the elements, not their controls. Setting the unchanged zoom again
    // makes each control take its place anew from its element.
    for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->SetZoom(paper_->Zoom());
    UpdateUndoRedo();
  });
  connect(ActionAlignSel, &QAction::triggered, this, [this] {
    if (!editor_) return;
    editor_->AlignSelectedToRaster();
    for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->SetZoom(paper_->Zoom());
    ShowCoordinates();
    UpdateUndoRedo();
  });
  // The drawing order exists twice, in the model's element order and in the stacking of the
  // controls, and both must change together. The tree lists elements in model order, so it is
  // rebuilt as well.
  auto order = [this](bool front) {
    if (!editor_ || !editor_->Current()) return;
    if (front) editor_->BringToFront();
    else editor_->SendToBack();
    if (paper::TSesPrvek* c = ControlOf(editor_->Current())) paper_->ChangeZOrder(c, front);
    RebuildTree();
  };
  // The helper is captured by value, since it is a local that is gone when the slots run.
  connect(ActionFront, &QAction::triggered, this, [order] { order(true); });
  connect(ActionBack, &QAction::triggered, this, [order] { order(false); });
}

void TFormSestE::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);

  // The fourteen command buttons.
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  for (QAction* a : {ActionNew, ActionDel, ActionUndo, ActionPreview, ActionCut, ActionCopy, ActionPaste, ActionSave,
                     ActionKonfPrv, ActionRedo, ActionPrint, ActionKonfSest, ActionKonfig, ActionClose})
    ToolBar->addAction(a);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  PopupMenu->addAction(ActionNew);
  PopupMenu->addAction(ActionSave);
  PopupMenu->addAction(ActionSaveAs);
  QMenu* edits = PopupMenu->addMenu(QStringLiteral("Úpravy"));
  edits->setObjectName(QStringLiteral("MenuUpravy"));
  for (QAction* a : {MenuDel, MenuUndo, MenuRedo, ActionAlignAll, ActionAlignSel}) edits->addAction(a);
  for (QAction* a : {ActionPreview, ActionPrint, ActionKonfSest, ActionKonfig, ActionClose}) PopupMenu->addAction(a);
  // With this policy a right click on the bar arrives as the signal connected below. The menu it
  // opens also holds commands that have no button, such as saving under another name and aligning
  // to the raster.
  ToolBar->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ToolBar, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(ToolBar->mapToGlobal(p)); });
  root->addWidget(ToolBar);

  // The palette.
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // All five tabs share the one pointer action, so its state is the same on each of them.
  auto tab = [this](const char* name, const QString& caption) {
    auto* bar = new QToolBar(PageControl);
    bar->setObjectName(QString::fromLatin1(name));
    bar->addAction(ActionNoSelect);
    PageControl->addTab(bar, caption);
    return bar;
  };
  // The tab field of kTools indexes this array, and LoadReportType and AnswerPaperQuery use the
  // same numbers: 0 data, 1 variables, 2 functions, 3 graphics, 4 details. Reordering the tabs
  // means changing all of these.
  QToolBar* tabs[5] = {tab("TabDatove", QStringLiteral("Datové prvky")), tab("TabPromenne", QStringLiteral("Proměnné")),
                       tab("TabFunkce", QStringLiteral("Funkce")), tab("TabGraficke", QStringLiteral("Grafické prvky")),
                       tab("TabDetaily", QStringLiteral("Detaily"))};
  tabs[2]->addAction(ActionFnInsert);
  tabs[2]->addAction(ActionFnDelete);
  tabs[2]->addAction(ActionFnEdit);
  for (const ToolDef& t : kTools) tabs[t.tab]->addAction(this->*(t.member));
  CBPolozky = new QComboBox(tabs[0]);
  CBPolozky->setObjectName(QStringLiteral("CBPolozky"));
  CBPolozky->setMinimumContentsLength(30);
  // In a tool bar the widget's action decides whether it shows.
  polozky_action_ = tabs[0]->addWidget(CBPolozky);
  CBSkupiny = new QComboBox(tabs[1]);
  CBSkupiny->setObjectName(QStringLiteral("CBSkupiny"));
  tabs[1]->addWidget(CBSkupiny);
  CBFunkce = new QComboBox(tabs[2]);
  CBFunkce->setObjectName(QStringLiteral("CBFunkce"));
  CBFunkce->setMinimumContentsLength(30);
  tabs[2]->addWidget(CBFunkce);
  CBDetaily = new QComboBox(tabs[4]);
  CBDetaily->setObjectName(QStringLiteral("CBDetaily"));
  tabs[4]->addWidget(CBDetaily);
  // Connected after the tabs are in, because adding the first tab already changes the current one.
  // Switching tabs drops the chosen tool, whose button would otherwise stay active out of sight.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
    ShowItemChooser(false);
    ChooseTool(0);
  });
  // One chooser serves two sorts of tool. With a function tool, codes 10000 to 11999, it picks the
  // function and moves CBFunkce along; otherwise it picks a field or parameter, and an index of -1
  // counts as item 0. CBFunkce's handler does not write back, so the two cannot call each other in
  // a circle.
  connect(CBPolozky, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!editor_) return;
    if (editor_->tool >= 10000 && editor_->tool < 12000) {
      editor_->function_choice = i;
      if (i >= 0 && i < CBFunkce->count()) CBFunkce->setCurrentIndex(i);
    } else {
      editor_->item_choice = std::max(i, 0);
    }
  });
  connect(CBSkupiny, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (editor_) editor_->group_choice = i;
  });
  connect(CBFunkce, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (editor_) editor_->function_choice = i;
    UpdateFunctionCommands();
  });
  connect(CBDetaily, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (editor_) editor_->detail_choice = i;
  });
  root->addWidget(PageControl);

  // Coordinates, units, zoom, position, sample data.
  auto* line = new QHBoxLayout;
  // The number given as which is 0 left, 1 top, 2 width, 3 height. ShowCoordinates lists the edits
  // in the same order, and the editor is asked by the same number.
  auto edit = [&](QLineEdit*& e, const char* name, const QString& caption, const QString& hint, int which) {
    line->addWidget(new QLabel(caption, this));
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(hint);
    e->setMaxLength(4);
    e->setFixedWidth(48);
    line->addWidget(e);
    QLineEdit* self = e;
    // Return stores the typed value, while leaving the field without it brings the stored one
    // back. QLineEdit emits returnPressed before editingFinished, so a value confirmed by Return
    // is taken over before ShowCoordinates rewrites the text.
    connect(e, &QLineEdit::returnPressed, this, [this, which, self] { TakeCoordinate(which, self); });
    connect(e, &QLineEdit::editingFinished, this, [this] { ShowCoordinates(); });
  };
  edit(EditLevy, "EditLevy", QStringLiteral("L:"), QStringLiteral("Levý okraj"), 0);
  edit(EditHorni, "EditHorni", QStringLiteral("H:"), QStringLiteral("Horní okraj"), 1);
  edit(EditSirka, "EditSirka", QStringLiteral("Š:"), QStringLiteral("Šířka"), 2);
  edit(EditVyska, "EditVyska", QStringLiteral("V:"), QStringLiteral("Výška"), 3);
  CBJednotky = new QComboBox(this);
  CBJednotky->setObjectName(QStringLiteral("CBJednotky"));
  for (const auto& u : design::DisplayUnitNames()) CBJednotky->addItem(Q(u));
  // activated comes from the user's choice alone. The setCurrentIndex calls in LoadReportType and
  // SetUnits therefore do not count as a change of units to be recorded.
  connect(CBJednotky, &QComboBox::activated, this, [this](int i) { SetUnits(i, true); });
  line->addWidget(CBJednotky);
  CBZoom = new QComboBox(this);
  CBZoom->setObjectName(QStringLiteral("CBZoom"));
  for (const auto& z : design::ZoomItems()) CBZoom->addItem(Q(z));
  // Set before any editor exists; LoadReportType reads the starting zoom level from this combo.
  CBZoom->setCurrentIndex(6);
  connect(CBZoom, &QComboBox::activated, this, [this](int i) { SetZoom(i, true); });
  line->addWidget(CBZoom);
  auto* position = new QVBoxLayout;
  LabelOddil = new QLabel(this);
  LabelOddil->setObjectName(QStringLiteral("LabelOddil"));
  LabelPozice = new QLabel(this);
  LabelPozice->setObjectName(QStringLiteral("LabelPozice"));
  position->addWidget(LabelOddil);
  position->addWidget(LabelPozice);
  line->addLayout(position);
  auto sample = [&](QPushButton*& b, const char* name, const QString& text, int tag) {
    b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("tag", tag);
    b->setFixedWidth(28);
    connect(b, &QPushButton::clicked, this, [this, tag] { StepSample(tag); });
    line->addWidget(b);
  };
  sample(BtnPrvni, "BtnPrvni", QStringLiteral("|<"), 1);
  sample(BtnPredch, "BtnPredch", QStringLiteral("<"), 2);
  sample(BtnDalsi, "BtnDalsi", QStringLiteral(">"), 3);
  sample(BtnPosl, "BtnPosl", QStringLiteral(">|"), 4);
  CBPonechat = new QCheckBox(QStringLiteral("Ponechat zapnutou editaci"), this);
  CBPonechat->setObjectName(QStringLiteral("CBPonechat"));
  // Shown while a print job sent its report here instead of the preview.
  const bool layout_editing = printtemplates::DesignNextReport() || printtemplates::KeepDesigning();
  CBPonechat->setVisible(layout_editing);
  CBPonechat->setChecked(printtemplates::KeepDesigning());
  // Connected after the box got its first state, so that setting it up does not write the flag
  // back. The flag belongs to the print templates and outlives the window.
  connect(CBPonechat, &QCheckBox::toggled, this, [](bool on) { printtemplates::SetKeepDesigning(on); });
  line->addWidget(CBPonechat);
  line->addStretch();
  root->addLayout(line);

  // The element tree and the paper.
  auto* split = new QSplitter(this);
  split->setObjectName(QStringLiteral("Splitter"));
  TreeView = new QTreeWidget(split);
  TreeView->setObjectName(QStringLiteral("TreeView"));
  TreeView->setHeaderHidden(true);
  TreeView->setVisible(false);
  // Items carry the element's address under UserRole + 1 and the section number under UserRole +
  // 2. The root and the section nodes have no address, which reads as null, so clicking them
  // selects nothing.
  connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    auto* e = static_cast<Element*>(item->data(0, Qt::UserRole + 1).value<void*>());
    if (e) {
      SelectElement(e);
      // Keeps the keyboard in the tree, where KeyOnPaper also serves undo, delete and the
      // clipboard keys.
      TreeView->setFocus();
    }
  });
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    auto* e = static_cast<Element*>(item->data(0, Qt::UserRole + 1).value<void*>());
    // The root has no section number and would read as 0, which is a real section. The test for a
    // parent below keeps it from opening settings.
    const int section = item->data(0, Qt::UserRole + 2).toInt();
    // EditElement works on the current element alone; the click that begins the double click has
    // already selected it.
    if (e) EditElement(e);
    else if (item->parent()) EditSectionSettings(section);
  });
  auto* framed = new QWidget(split);
  framed->setObjectName(QStringLiteral("PanelPapir"));
  auto* grid = new QGridLayout(framed);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  ScrollBox = new paper::TScrollBoxPravel(framed);
  ScrollBox->setObjectName(QStringLiteral("ScrollBoxPravel"));
  ScrollBox->setWidgetResizable(false);
  // The grid is three by three: the scroll box in the middle, a ruler on each side, the corners
  // empty.
  auto ruler = [&](paper::TPravitko*& r, const char* name, Qt::Alignment side, int row, int column) {
    r = new paper::TPravitko;
    r->Attach(framed, side);
    r->setObjectName(QString::fromLatin1(name));
    grid->addWidget(r, row, column);
  };
  ruler(PravitkoTop, "PravitkoTop", Qt::AlignTop, 0, 1);
  ruler(PravitkoBottom, "PravitkoBottom", Qt::AlignBottom, 2, 1);
  ruler(PravitkoLeft, "PravitkoLeft", Qt::AlignLeft, 1, 0);
  ruler(PravitkoRight, "PravitkoRight", Qt::AlignRight, 1, 2);
  grid->addWidget(ScrollBox, 1, 1);
  // The rulers lie outside the scroll box and move when told to: sideways scrolling shifts the top
  // and bottom rulers, scrolling down the left and right ones.
  ScrollBox->OnScrollH = [this](QObject*, int, int& position) {
    PravitkoTop->SetScrollOffset(position);
    PravitkoBottom->SetScrollOffset(position);
  };
  ScrollBox->OnScrollV = [this](QObject*, int, int& position) {
    PravitkoLeft->SetScrollOffset(position);
    PravitkoRight->SetScrollOffset(position);
  };
  split->addWidget(TreeView);
  split->addWidget(framed);
  split->setStretchFactor(1, 1);
  root->addWidget(split, 1);
  resize(900, 700);
}

// ---- opening ----

void TFormSestE::DisablePrint() {
  // The flag outlasts the state of the button: Preview switches printing back on when the flag is
  // clear, and Print tests it again before it runs.
  print_disabled_ = true;
  ActionPrint->setEnabled(false);
}

// The description comes from the design being edited, so a new one shows before it is saved.
// Before a load both parts are empty and the title ends in an empty pair of brackets.
QString TFormSestE::Caption() const {
  const std::string description = model_ ? model_->settings.description : std::string();
  const std::string file = definition_ ? definition_->GetTemplateFileName() : std::string();
  return QStringLiteral("Oprava předlohy tiskové sestavy - ") + Q(description) + QStringLiteral(" (") + Q(file) +
         QStringLiteral(")");
}

void TFormSestE::RenewTitle() { setWindowTitle(Caption()); }

// Returns false for a null definition, or when the definition is empty and its wizard is
// cancelled. The definition is kept as a plain pointer and must outlive its use here. The old
// paper goes before the old model, since its controls point into it; the new paper is built after
// the template has been read.
bool TFormSestE::LoadReportType(engine::TSestavaTyp* definition, bool fixed_description) {
  if (!definition) return false;
  DropPaper();
  definition_ = definition;
  model_ = std::make_unique<design::TDesignModel>(*definition);
  model_->designer_settings = settings_;
  model_->fixed_description = fixed_description;
  model_->settings.description = definition->Popis;
  editor_ = std::make_unique<TDesignEditor>(*model_);
  editor_->SetZoom(CBZoom->currentIndex());
  delete PropertyBars;
  PropertyBars = new properties::TElementPropertyBars(*model_, this);
  PropertyBars->setObjectName(QStringLiteral("PropertyBars"));
  // The host carries the plain pointer of the model just made. That is why a new load makes a new
  // property bar instead of keeping the old one.
  PropertyBars->SetHost(EditHost());
  connect(PropertyBars, &properties::TElementPropertyBars::propertyChanged, this, [this](int) {
    UpdateUndoRedo();
    RebuildTree();
  });
  // Place 1 is between the tool bar and the palette.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, PropertyBars);
  RenewTitle();
  // From here on, expressions look functions up in the design under edit, so this has to precede
  // the first step through the sample data.
  engine::SetCalcResolver(resolver_.get());

  // Sample data: the first record, unless one record only is printed.
  SetSampleButtons(definition->TiskJedenZaznam ? engine::TStepResult::srOK
                                               : definition->StepData(engine::TStepDir::sdFirst));

  const std::string file = definition->GetTemplateFileName();
  const std::string folder = file.empty() ? std::string() : std::filesystem::path(file).parent_path().string();
  konfig_dlg_->LoadSettings(*definition, folder);
  // The raster is copied after LoadSettings, because the dialog works on the same settings record
  // and may have just filled it.
  model_->settings.raster_x = settings_->RastrX;
  model_->settings.raster_y = settings_->RastrY;
  model_->settings.show_raster = settings_->RastrZobrazovat;
  model_->settings.align_raster = settings_->RastrZarovnavat;
  model_->SetUnits(model_->settings.unit);

  ShowItemChooser(false);
  const bool details = definition->HasDetails();
  CBDetaily->clear();
  // A null detail still gets its row, which keeps the chooser's index equal to the detail's
  // number.
  for (std::size_t d = 0; d < definition->details.size(); ++d)
    CBDetaily->addItem(QStringLiteral("Detail %1: %2")
                           .arg(d + 1)
                           .arg(definition->details[d] ? Q(definition->details[d]->Popis) : QString()));
  PageControl->setTabVisible(4, details);

  model_->LoadBaseVariant();
  // The combo lists the units in the order of their numbers, so a unit is also its row.
  CBJednotky->setCurrentIndex(model_->settings.unit);
  RebuildPaper();
  FillGroupChooser();
  FillFunctionChooser(0);
  UpdateToolStates();
  ChooseTool(0);
  RenewTitle();
  UpdateUndoRedo();
  SetElementCommandsEnabled(false);
  if (!model_->History().Snapshot(0).empty()) return true;
  // An empty definition opens the wizard; designing by hand opens the
  // designer on the empty page, only a cancel keeps it closed.
  return VytvorNovouPredlohu() != wizard::TDlgNovaSestava::mrCancel;
}

void TFormSestE::FocusPaper() {
  // Both scroll positions are put back afterwards, so that giving the paper the focus leaves the
  // visible part where it was.
  if (!paper_) return;
  const int h = ScrollBox->horizontalScrollBar()->value(), v = ScrollBox->verticalScrollBar()->value();
  paper_->setFocus(Qt::OtherFocusReason);
  ScrollBox->horizontalScrollBar()->setValue(h);
  ScrollBox->verticalScrollBar()->setValue(v);
}

bool TFormSestE::Modified() const { return model_ && model_->Modified(); }

// ---- the paper ----

void TFormSestE::DropPaper() {
  // A second call does nothing, which the callers use: they drop the paper before changing the
  // model, and RebuildPaper drops it again. Whether it had the focus is kept for the next paper.
  if (!paper_) return;
  // The old paper may be the receiver of the event being handled: it goes
  // when the event loop comes back, showing nothing until then.
  paper_had_focus_ = paper_had_focus_ || PaperHasFocus();
  // The property bar and the controls let go of their elements here, while those still exist; the
  // callers usually replace them next.
  if (PropertyBars) PropertyBars->ShowElementProperties(nullptr);
  // QScrollArea owns its widget and deletes it when another is set. Taking it out first is what
  // allows the delayed deletion below.
  ScrollBox->takeWidget();
  for (int i = 0; i < paper_->ElementCount(); ++i) paper_->Element(i)->SetElement(nullptr);
  paper_->setParent(this);  // gone with the window at the latest
  paper_->hide();
  // While it waits to be deleted, the old paper must not ask or notify the window about a design
  // that has moved on.
  paper_->SetHost(nullptr);
  paper_->deleteLater();
  paper_ = nullptr;
}

void TFormSestE::RebuildPaper() {
  if (!model_) return;
  // Read before DropPaper takes the old widget out of the scroll box.
  const int h = ScrollBox->horizontalScrollBar()->value(), v = ScrollBox->verticalScrollBar()->value();
  DropPaper();
  paper_ = new paper::TPapir;
  paper_->setObjectName(QStringLiteral("Papir"));
  paper_->SetZoom(static_cast<float>(design::ZoomLevelFactor(editor_->ZoomLevel())));
  paper_->SetPaperWidth(engine::PrintableWidth());
  paper::PlaceDesignOnPaper(*paper_, *model_);
  // The host is set after the design has been placed, so that notices raised while placing it find
  // nobody to call.
  paper_->SetHost(this);
  for (int i = 0; i < paper_->ElementCount(); ++i)
    if (Element* e = paper_->Element(i)->Element()) paper_->Element(i)->setToolTip(Q(editor_->ElementCaption(*e)));
  paper_->OnEnter = [this] {
    // The clipboard may have been filled by another window in the meantime. Text that parses as an
    // element block enables pasting; other text leaves the command as it was.
    design::TElementBlock b;
    if (ParseElementBlock(QApplication::clipboard()->text().toStdString(), b)) ActionPaste->setEnabled(true);
  };
  paper_->Arrange();
  ScrollBox->setWidget(paper_);
  ScrollBox->horizontalScrollBar()->setValue(h);
  ScrollBox->verticalScrollBar()->setValue(v);
  LayoutSections();
  SyncSelection();
  RebuildTree();
  if (paper_had_focus_) FocusPaper();
  paper_had_focus_ = false;
}

// A plain search through the controls. Null means that the element has no control on the paper,
// and callers have to allow for that.
paper::TSesPrvek* TFormSestE::ControlOf(const Element* e) const {
  if (!paper_ || !e) return nullptr;
  for (int i = 0; i < paper_->ElementCount(); ++i)
    if (paper_->Element(i)->Element() == e) return paper_->Element(i);
  return nullptr;
}

// Section numbers are not positions: 0 to 4 are the fixed sections, and group g has 5 + 2g before
// section 2 and 6 + 2g after it. Group 1 therefore has sections 7 and 8. The search goes by
// IndexOdd for this reason.
paper::TOddil* TFormSestE::PaperSection(int section) const {
  if (!paper_) return nullptr;
  for (int i = 0; i < paper_->SectionCount(); ++i)
    if (paper_->Section(i)->IndexOdd == section) return paper_->Section(i);
  return nullptr;
}

// Used after inserting and pasting, where one more control is cheaper than a new paper. An element
// whose section has no panel gets no control.
void TFormSestE::AddControl(Element* e) {
  paper::TOddil* s = PaperSection(editor_->SectionOf(e));
  if (!s) return;
  auto* c = new paper::TSesPrvek(s);
  c->SetElement(e);
  c->setToolTip(Q(editor_->ElementCaption(*e)));
  paper_->AddElement(s, c);
}

// The editor owns the selection and this copies it to the controls, commands, property bar and
// coordinate edits, so it has to follow a change made in the editor. Current and marked are two
// things: an element can be current without being marked.
void TFormSestE::SyncSelection() {
  if (!paper_ || !editor_) return;
  for (int i = 0; i < paper_->ElementCount(); ++i) {
    paper::TSesPrvek* c = paper_->Element(i);
    c->SetSelected(c->Element() == editor_->Current());
    c->SetMultiSelected(editor_->IsMarked(c->Element()));
  }
  SetElementCommandsEnabled(editor_->Current() != nullptr);
  if (PropertyBars) PropertyBars->ShowElementProperties(editor_->Current());
  ShowCoordinates();
}

// ---- selection ----

void TFormSestE::SelectElement(Element* e) {
  if (!editor_) return;
  editor_->SelectElement(e);
  SyncSelection();
  // Keys act on the selection when the paper or the tree has the focus, so the paper takes it
  // unless one of them has it already.
  if (paper_ && !PaperHasFocus() && !TreeView->hasFocus()) FocusPaper();
}

void TFormSestE::AddToSelection(Element* e) {
  if (!editor_) return;
  editor_->AddToSelection(e);
  SyncSelection();
  // These two act on the current element alone and are switched off while more are being selected.
  // It has to come after SyncSelection, which has just enabled them.
  ActionFront->setEnabled(false);
  ActionBack->setEnabled(false);
}

void TFormSestE::RemoveFromSelection(Element* e) {
  if (!editor_) return;
  editor_->RemoveFromSelection(e);
  SyncSelection();
  SetElementCommandsEnabled(false);
}

void TFormSestE::ClearSelection() {
  if (!editor_) return;
  editor_->ClearSelection();
  SyncSelection();
}

void TFormSestE::SetElementCommandsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{EditLevy, EditHorni, EditSirka, EditVyska}) w->setEnabled(on);
  // Pasting is not in this list, as it depends on the clipboard and not on a current element.
  for (QAction* a : {ActionFront, ActionBack, ActionDel, MenuDel, ActionAlignSel, ActionKonfPrv, ActionCut, ActionCopy})
    a->setEnabled(on);
  if (TreeView->isVisible()) TreeView->viewport()->update();
}

void TFormSestE::ShowCoordinates() {
  // Rewrites all four edits from the editor, which also throws away text typed but not confirmed.
  // Without a current element they are emptied.
  QLineEdit* edits[4] = {EditLevy, EditHorni, EditSirka, EditVyska};
  for (int i = 0; i < 4; ++i)
    edits[i]->setText(editor_ && editor_->Current() ? Q(editor_->CoordinateText(i)) : QString());
}

void TFormSestE::TakeCoordinate(int which, QLineEdit* edit) {
  if (!editor_ || !editor_->Current()) return;
  // A true result means the element has changed, and then the controls and the undo commands
  // follow.
  if (editor_->SetCoordinate(which, edit->text().toStdString())) {
    for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->SetZoom(paper_->Zoom());
    UpdateUndoRedo();
  }
  // Runs after a refusal as well, so that an entry not accepted gives way to the stored value.
  ShowCoordinates();
}

// ---- tools ----

void TFormSestE::ChooseTool(int code) {
  if (!editor_) return;
  editor_->ChooseTool(code);
  SyncSelection();
  ActionNoSelect->setChecked(false);
  // A click on a checkable action flips its mark by itself. Setting all marks from the code keeps
  // a tool pressed when it is chosen a second time.
  for (const ToolDef& t : kTools) (this->*(t.member))->setChecked(t.code == code);
  ActionPaste->setChecked(false);
  if (paper_) paper_->setCursor(ToolCursor(code));
  const int kind = TDesignEditor::KindOfTool(code);
  // These four kinds need to know which field, parameter or function is meant, so the chooser is
  // filled for them. Other tools insert without a choice from it.
  if (kind == engine::ekField || kind == engine::ekFieldLabel || kind == engine::ekParameter ||
      kind == engine::ekFunction) {
    FillItemChooser();
    ShowItemChooser(true);
  } else {
    ShowItemChooser(false);
    // If the index changes, the chooser's handler runs and, with no function tool active, puts the
    // item choice back to 0.
    if (code == 0) CBPolozky->setCurrentIndex(-1);
  }
}

void TFormSestE::ShowItemChooser(bool on) {
  if (polozky_action_) polozky_action_->setVisible(on);
}

void TFormSestE::FillItemChooser() {
  const int kind = TDesignEditor::KindOfTool(editor_->tool);
  // Clearing and filling would otherwise run the handler with passing indexes and overwrite the
  // editor's choice. Since it stays silent, the choice is written by hand at the end.
  QSignalBlocker block(CBPolozky);
  CBPolozky->clear();
  int count = 0;
  if (kind == engine::ekField || kind == engine::ekFieldLabel) count = definition_->FieldCount();
  else if (kind == engine::ekParameter) count = static_cast<int>(definition_->Parametry.size());
  else if (kind == engine::ekFunction) count = static_cast<int>(model_->functions.size());
  for (int i = 0; i < count; ++i) CBPolozky->addItem(Q(editor_->ElementCaption(kind, i)));
  // With three functions the first is chosen, index 0, in both function lists. With none it is -1,
  // which function_choice keeps, while for fields and parameters item_choice becomes 0.
  const int first = count > 0 ? 0 : -1;
  CBPolozky->setCurrentIndex(first);
  if (kind == engine::ekFunction) {
    editor_->function_choice = first;
    if (first >= 0) CBFunkce->setCurrentIndex(first);
  } else {
    editor_->item_choice = std::max(first, 0);
  }
}

// Function and group tools follow the lists of the design, which change during editing, so the two
// chooser fillers call this again. Fields, parameters and details are counted in the definition.
void TFormSestE::UpdateToolStates() {
  if (!definition_ || !model_) return;
  const bool fields = definition_->FieldCount() > 0;
  ActionDb->setEnabled(fields);
  ActionLb->setEnabled(fields);
  ActionPar->setEnabled(!definition_->Parametry.empty());
  ActionFn->setEnabled(!model_->functions.empty());
  const bool groups = !model_->groups.empty();
  ActionRadSk->setEnabled(groups);
  ActionSkCis->setEnabled(groups);
  ActionDetail->setEnabled(definition_->HasDetails());
}

void TFormSestE::FillGroupChooser() {
  if (!model_) return;
  // The handler is silenced while the list is refilled, so group_choice is set by hand below.
  // Captions count from 1 and choices from 0: choice 0 is the first group, -1 means there are no
  // groups.
  QSignalBlocker block(CBSkupiny);
  CBSkupiny->clear();
  for (std::size_t g = 0; g < model_->groups.size(); ++g) CBSkupiny->addItem(QStringLiteral("Skupina %1").arg(g + 1));
  CBSkupiny->setEnabled(!model_->groups.empty());
  CBSkupiny->setCurrentIndex(model_->groups.empty() ? -1 : 0);
  editor_->group_choice = CBSkupiny->currentIndex();
  UpdateToolStates();
}

void TFormSestE::FillFunctionChooser(int choose) {
  if (!model_) return;
  {
    // The block ends with these braces. The handler has not run by then, so the choice and the
    // commands are brought up to date after them.
    QSignalBlocker block(CBFunkce);
    CBFunkce->clear();
    for (const auto& f : model_->functions) CBFunkce->addItem(Q(f.name + " - " + f.description));
    // The wish is held within the list: if undoing leaves two functions and index 2 was chosen,
    // the choice becomes 1. With an empty list it is -1.
    CBFunkce->setCurrentIndex(std::min(choose, CBFunkce->count() - 1));
  }
  editor_->function_choice = CBFunkce->currentIndex();
  UpdateFunctionCommands();
  UpdateToolStates();
}

void TFormSestE::UpdateFunctionCommands() {
  // For an empty list i is -1 and so equals n - 1; the tests for n > 0 are what keeps deleting off
  // then.
  const int n = CBFunkce->count(), i = CBFunkce->currentIndex();
  ActionFnEdit->setEnabled(n > 0 && i >= 0);
  // Only the last function can go: the elements name the others by number.
  ActionFnDelete->setEnabled(n > 0 && i == n - 1);
}

// ---- the paper's questions and notices ----

int TFormSestE::AnswerPaperQuery(int code, paper::TSesPrvek* control) {
  if (!editor_) return 0;
  // The paper asks by number and reads the return value. Requests that merely do something answer
  // 0, as do unknown codes. Without a control the element is null.
  Element* e = control ? control->Element() : nullptr;
  switch (code) {
    case paper::kQueryPointerTool:
      // After an insertion the new element stays current.
      if (editor_->tool != 0 || editor_->paste_mode) {
        editor_->tool = 0;
        editor_->paste_mode = false;
        ActionNoSelect->setChecked(false);
        for (const ToolDef& t : kTools) (this->*(t.member))->setChecked(false);
        ActionPaste->setChecked(false);
        ShowItemChooser(false);
        if (paper_) paper_->setCursor(Qt::ArrowCursor);
      }
      return 0;
    case paper::kQueryMakeCurrent: SelectElement(e); return 0;
    // The place of the current element among the paper's controls, or -1 when no control shows it.
    case 6: {
      for (int i = 0; paper_ && i < paper_->ElementCount(); ++i)
        if (paper_->Element(i)->Element() == editor_->Current()) return i;
      return -1;
    }
    case paper::kQueryRemoveFromSelection: RemoveFromSelection(e); return 0;
    case paper::kQueryAddToSelection: AddToSelection(e); return 0;
    case paper::kQueryProperties:
      if (e && e == editor_->Current()) EditElement(e);
      return 0;
    // An answer of -1 tells the paper that pasted elements wait for a click; otherwise it is the
    // tool's code, 0 for the pointer.
    case paper::kQueryActiveTool: return editor_->paste_mode ? -1 : editor_->tool;
    case 17: return editor_->SelectedCount();
    case paper::kQueryNextChooserEntry: {
      QComboBox* box = PageControl->currentIndex() == 2 ? CBFunkce : CBPolozky;
      if (PageControl->currentIndex() == 0 || PageControl->currentIndex() == 2) {
        // Steps on and wraps round: with five entries, index 4 leads to 0, and so does -1 to the
        // first entry. The count is tested first because the remainder by zero is undefined.
        if (box->count() > 0) box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        // Both lists show the same functions here, so the visible chooser is moved to the same
        // row.
        if (box == CBFunkce && CBPolozky->isVisible()) CBPolozky->setCurrentIndex(CBFunkce->currentIndex());
      }
      return 0;
    }
    default: return 0;
  }
}

int TFormSestE::TakePaperNotice(int code, int a, int b) {
  if (!editor_) return 0;
  const int unit = model_->settings.unit;
  // Codes from this constant upward carry the section in the number itself: the constant plus 2 is
  // a click in section 2, with a and b as the place. They have no case in the switch, so they are
  // handled before it.
  if (code >= paper::kNoticeClickInSection) {
    const int section = code - paper::kNoticeClickInSection;
    const std::string clip = QApplication::clipboard()->text().toStdString();
    // A waiting paste comes before a chosen tool, and a click with neither clears the selection.
    // The editor makes the elements; controls are added here for those it returns, and a null
    // insertion adds none.
    if (editor_->paste_mode) {
      auto made = editor_->PasteAt(section, a, b, clip);
      for (Element* e : made) AddControl(e);
      ActionPaste->setChecked(false);
      if (paper_) paper_->setCursor(Qt::ArrowCursor);
    } else if (editor_->tool != 0) {
      if (Element* e = editor_->InsertElementAt(section, a, b)) AddControl(e);
    } else {
      editor_->ClearSelection();
    }
    SyncSelection();
    RebuildTree();
    UpdateUndoRedo();
    return 0;
  }
  switch (code) {
    case paper::kNoticePosition:
      // This notice and the next show passing values in the edits and change nothing in the model.
      // A change is entered in the history by kNoticeRecordChange.
      EditLevy->setText(Q(design::LengthText(unit, a)));
      EditHorni->setText(Q(design::LengthText(unit, b)));
      break;
    case paper::kNoticeSize:
      EditSirka->setText(Q(design::LengthText(unit, a)));
      EditVyska->setText(Q(design::LengthText(unit, b)));
      break;
    case paper::kNoticeMoveOthers:
      // The editor moves the other selected elements and their controls are renewed. The current
      // element's control is left out.
      editor_->MoveOtherSelected(a, b);
      for (int i = 0; paper_ && i < paper_->ElementCount(); ++i)
        if (paper_->Element(i)->Element() != editor_->Current()) paper_->Element(i)->SetZoom(paper_->Zoom());
      break;
    case paper::kNoticeRecordChange:
      RecordChange(a);
      ShowCoordinates();
      break;
    case paper::kNoticeSectionSettings: EditSectionSettings(a); break;
    case paper::kNoticeMousePosition: ShowPosition(a, b); break;
    case paper::kNoticeSectionHeight:
      // The panel already has the new height and the model takes it over from there.
      // LayoutSections then moves the neighbouring sections and the rulers.
      if (paper::TOddil* s = PaperSection(a)) {
        editor_->SectionHeightChanged(a, s->SectionHeight());
        UpdateUndoRedo();
        LayoutSections();
      }
      break;
    case 19: return SaveTemplate() ? 0 : 5;
    case paper::kNoticeOverSection:
      // Position notices do not say which section they mean, so ShowPosition uses the number kept
      // here for the rulers.
      section_under_mouse_ = a;
      if (paper::TOddil* s = PaperSection(a)) LabelOddil->setText(s->caption);
      break;
    default: break;
  }
  return 0;
}

void TFormSestE::ShowPosition(int x, int y) {
  for (paper::TPravitko* r : {PravitkoTop, PravitkoBottom, PravitkoLeft, PravitkoRight})
    r->SetMarker(section_under_mouse_, x, y);
  // The pair -1, -1 goes to the rulers, but the label keeps the last real position.
  if (x == -1 && y == -1) return;
  LabelPozice->setText(PositionText(model_->settings.unit, x, y));
}

// Code 3 finds a function by name and code 2 a field, both as an index or -1; the remaining codes
// go to the definition. Functions are sought in the design, so one just inserted can be used in
// expressions before saving.
int TFormSestE::ResolveIdentifier(int code, engine::TCalcType& value) {
  try {
    // Thrown to land in the handler below, which also takes whatever the definition throws: the
    // value becomes null and the answer 0, and the exception does not reach the evaluator.
    if (!definition_) throw 0;
    if (code == 3) {
      for (std::size_t i = 0; model_ && i < model_->functions.size(); ++i)
        if (SameText(model_->functions[i].name, value.text)) return static_cast<int>(i);
      return -1;
    }
    if (code == 2) {
      for (int i = 0; i < definition_->FieldCount(); ++i)
        if (SameText(definition_->GetFieldName(i), value.text)) return i;
      return -1;
    }
    return definition_->Resolve(code, value);
  } catch (...) {
    engine::ClearValue(value);
    value.null = true;
    return 0;
  }
}

// ---- moving, deleting, clipboard ----

void TFormSestE::MoveSelection(double down, double across) {
  // The vertical amount comes first: Ctrl+Right arrives as down 0, across 1. A false answer from
  // the editor means nothing moved, and the display is left alone.
  if (!editor_ || !editor_->MoveSelection(down, across)) return;
  for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->SetZoom(paper_->Zoom());
  ShowCoordinates();
  UpdateUndoRedo();
}

void TFormSestE::ResizeSelection(double down, double across) {
  // Takes its amounts in the same order, so Shift+Down arrives as down 1, across 0.
  if (!editor_ || !editor_->ResizeSelection(down, across)) return;
  for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->SetZoom(paper_->Zoom());
  ShowCoordinates();
  UpdateUndoRedo();
}

void TFormSestE::DeleteSelectedElements() {
  if (!editor_ || !editor_->Current()) return;
  auto ask = [](const std::string& q) {
    return platform::ask("Potvrzení", q, 'Q', platform::Buttons::YesNo, platform::Answer::Yes) == platform::Answer::Yes;
  };
  // The controls and the property bar let go before the elements go.
  if (PropertyBars) PropertyBars->ShowElementProperties(nullptr);
  std::vector<Element*> doomed = editor_->SelectedElements();
  // When the current element is not marked, it alone is deleted, whatever else the editor lists as
  // selected.
  if (!editor_->IsMarked(editor_->Current())) doomed = {editor_->Current()};
  const auto& ds = *settings_;
  // Deleting marked elements and deleting a single one have separate settings. By default the
  // first asks and the second does not.
  const bool will_ask = editor_->IsMarked(editor_->Current()) ? ds.MazaniVice : ds.MazaniJedne;
  if (will_ask) {
    const std::string q = editor_->IsMarked(editor_->Current()) ? "Smazat všechny vybrané prvky?" : "Smazat vybraný prvek?";
    if (!ask(q)) return;
  }
  for (Element* e : doomed)
    if (paper::TSesPrvek* c = ControlOf(e)) {
      // The control leaves the paper and forgets its element before the editor destroys it. Its
      // own deletion waits for the event loop, because the control may be handling the key or
      // click that started this.
      paper_->RemoveElement(c);
      c->hide();
      c->SetElement(nullptr);
      c->deleteLater();
    }
  // Already asked above.
  editor_->DeleteSelectedElements([](const std::string&) { return true; });
  SyncSelection();
  RebuildTree();
  UpdateUndoRedo();
}

void TFormSestE::CopySelection() {
  if (!editor_ || !editor_->Current()) return;
  const std::string block = editor_->CopySelection();
  // The block travels as ordinary text, and RebuildPaper's clipboard test recognises it by
  // parsing. Pasting is enabled at once, without waiting for that test.
  QApplication::clipboard()->setText(Q(block));
  ActionPaste->setEnabled(true);
}

void TFormSestE::CutSelection() {
  if (!editor_ || !editor_->Current()) return;
  const int section = editor_->SectionOf(editor_->Current());
  if (PropertyBars) PropertyBars->ShowElementProperties(nullptr);
  std::vector<Element*> doomed;
  // A cut stays within the section of the current element, so controls of selected elements in
  // other sections are left in place.
  for (Element* e : editor_->SelectedElements())
    if (editor_->SectionOf(e) == section) doomed.push_back(e);
  for (Element* e : doomed)
    if (paper::TSesPrvek* c = ControlOf(e)) {
      paper_->RemoveElement(c);
      c->hide();
      c->SetElement(nullptr);
      c->deleteLater();
    }
  // CutSelection returns the block and takes the elements out of the design, which is why their
  // controls have been released above.
  QApplication::clipboard()->setText(Q(editor_->CutSelection()));
  ActionPaste->setEnabled(true);
  SyncSelection();
  RebuildTree();
  UpdateUndoRedo();
}

void TFormSestE::PasteCommand() {
  if (!editor_) return;
  // Nothing is inserted yet. The editor waits in paste mode for a click in a section, which
  // TakePaperNotice turns into PasteAt. Whether the mode was entered is read back from paste_mode,
  // and the button and the cursor follow it.
  editor_->BeginPaste();
  ActionNoSelect->setChecked(false);
  for (const ToolDef& t : kTools) (this->*(t.member))->setChecked(false);
  ShowItemChooser(false);
  ActionPaste->setChecked(editor_->paste_mode);
  if (paper_) paper_->setCursor(editor_->paste_mode ? engine::DesignerCursor(kInsertCursor) : QCursor(Qt::ArrowCursor));
  SyncSelection();
}

// ---- history ----

void TFormSestE::RecordChange(int code) {
  if (!model_) return;
  // Called after the model has been changed, as InsertFunction and RunReportSettings do. The
  // commands and the tree are then renewed from the new state.
  model_->RecordChange(code);
  UpdateUndoRedo();
  RebuildTree();
}

void TFormSestE::UpdateUndoRedo() {
  // Without a model both are false, which is how the constructor gets the commands switched off.
  const bool can_undo = model_ && model_->History().CanUndo();
  const bool can_redo = model_ && model_->History().CanRedo();
  ActionUndo->setEnabled(can_undo);
  MenuUndo->setEnabled(can_undo);
  ActionRedo->setEnabled(can_redo);
  MenuRedo->setEnabled(can_redo);
  if (model_) {
    ActionUndo->setToolTip(Q(model_->History().UndoHint()));
    ActionRedo->setToolTip(Q(model_->History().RedoHint()));
  }
}

void TFormSestE::Undo() { StepHistory(true); }

void TFormSestE::Redo() { StepHistory(false); }

void TFormSestE::StepHistory(bool back) {
  // The keys call this without regard to the state of the actions, so the test is repeated here.
  if (!model_ || !(back ? model_->History().CanUndo() : model_->History().CanRedo())) return;
  DropPaper();  // its controls show the elements about to go
  // The editor holds pointers to the current and the marked elements and must drop them before the
  // model replaces those.
  editor_->Forget();
  if (back)
    model_->Undo();
  else
    model_->Redo();
  RebuildPaper();
  // A step may have brought back or removed groups and functions, so both choosers are refilled.
  // The old function index is passed on and held within the new list.
  FillGroupChooser();
  FillFunctionChooser(CBFunkce->currentIndex());
  UpdateUndoRedo();
}

// ---- saving, preview, print ----

bool TFormSestE::SaveTemplate() {
  if (!model_) return false;
  // A reference: the template is written into the history's own snapshot, and the definition gets
  // the same lines.
  design::TPredloha& snapshot = model_->History().CurrentSnapshot();
  model_->WriteTemplate(snapshot);
  definition_->SetPredloha(snapshot);
  bool saved = false;
  // The way of storing is chosen in this order: a detail is saved by the designer of its owner,
  // then the store_template hook if one is set, then the report itself. A detail without an
  // owner's designer, or a definition that fits none of these, counts as not saved.
  if (definition_->master) {
    saved = owner_designer_ && owner_designer_->SaveTemplate();
  } else if (store_template) {
    saved = store_template(*definition_) == engine::TSestError::seOK;
  } else if (auto* report = dynamic_cast<engine::TSestava*>(definition_)) {
    saved = report->SaveTemplate() == engine::TSestError::seOK;
  }
  if (!saved) {
    platform::show_message("Chyba", "Předlohu se nepodařilo uložit.", 'E');
    return false;
  }
  // Reached after success alone. After a failure the design stays modified, so closing the window
  // asks again.
  model_->Saved();
  UpdateUndoRedo();
  return true;
}

bool TFormSestE::SaveTemplateAs() {
  if (!model_) return false;
  definition_->SetPredloha(model_->History().CurrentSnapshot());
  auto* report = dynamic_cast<engine::TSestava*>(definition_);
  // A chooser that the report already has is respected. The one lent here asks the hook first and
  // falls back to Qt's file dialog.
  const bool lend_chooser = report && !report->ChooseTemplateFile;
  if (lend_chooser)
    report->ChooseTemplateFile = [this](const std::string& folder) {
      if (FileChooserHook()) return FileChooserHook()(this, folder);
      return QFileDialog::getSaveFileName(this, QStringLiteral("Výběr souboru"), Q(folder),
                                          QStringLiteral("Předlohy tiskových sestav (*.pts)"))
          .toStdString();
    };
  const engine::TSestError r = definition_->SaveTemplateAs();
  // The lent chooser captures this window, so it must not stay in a report that lives on after the
  // window has closed.
  if (lend_chooser) report->ChooseTemplateFile = nullptr;
  if (r != engine::TSestError::seOK) {
    platform::show_message("Chyba", "Předlohu se nepodařilo uložit.", 'E');
    return false;
  }
  return true;
}

int TFormSestE::ZoomLevelOf() const { return editor_ ? editor_->ZoomLevel() : 6; }

void TFormSestE::Preview() {
  if (!model_) return;
  // Both commands are off while the preview runs, so that neither can be started a second time
  // from inside it. The earlier state of printing is kept to be restored.
  const bool print_was = ActionPrint->isEnabled();
  ActionPreview->setEnabled(false);
  ActionPrint->setEnabled(false);
  definition_->SetPredloha(model_->History().CurrentSnapshot());
  // The layout run has to succeed before there is something to show; otherwise its error is kept
  // in r and the preview is skipped.
  engine::TSestError r = definition_->RunLayout(true);
  if (r == engine::TSestError::seOK) {
    const QRect g = geometry();
    const int zoom = static_cast<int>(design::ZoomLevelFactor(ZoomLevelOf()) * 100);
    // QRect::right() is the last column inside the rectangle, so 1 is added: a window at 100 with
    // width 900 has right() 999 and an edge at 1000. The zoom goes as a whole percentage, a factor
    // of 0.75 as 75.
    r = definition_->Preview(engine::TRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1}, 0, zoom, 2);
  }
  ActionPreview->setEnabled(true);
  ActionPrint->setEnabled(print_was && !print_disabled_);
  // The preview closed with its OK result: the designer closes too, through
  // its own question, so that a modified design is not lost unasked.
  if (r == engine::TSestError::seClose) close();
}

void TFormSestE::Print() {
  if (!model_ || print_disabled_) return;
  ActionPreview->setEnabled(false);
  ActionPrint->setEnabled(false);
  // Printing borrows the definition: the design goes in for the run, and the template held before
  // comes back afterwards whether or not the layout succeeded.
  const std::vector<std::string> kept = definition_->Predloha;
  definition_->SetPredloha(model_->History().CurrentSnapshot());
  if (definition_->RunLayout(true) == engine::TSestError::seOK) (void)definition_->Print();
  definition_->SetPredloha(kept);
  ActionPreview->setEnabled(true);
  ActionPrint->setEnabled(true);
}

// ---- new template ----

void TFormSestE::NewTemplate() {
  if (!model_) return;
  bool any = false;
  // The question is asked when at least one section holds an element, so an empty design goes on
  // at once. The preset answer is No.
  for (int s = 0; s < editor_->SectionCount(); ++s) any = any || !editor_->SectionAt(s)->elements.empty();
  if (any && platform::ask("Potvrzení", "Zrušit všechny prvky a začít s návrhem nové předlohy?", 'Q',
                           platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  DropPaper();
  editor_->Forget();
  model_->ClearPaper();
  // The history is cut to one entry and that entry emptied, so undo cannot lead back to the
  // elements dropped here.
  model_->History().KeepCurrentOnly();
  model_->History().CurrentSnapshot().clear();
  RebuildPaper();
  // The result is not needed: after a cancel the window stays open on the empty page.
  VytvorNovouPredlohu();
  UpdateUndoRedo();
}

int TFormSestE::VytvorNovouPredlohu() {
  // Returns mrOk when a template was generated, mrNo when the user wants to design by hand, and
  // mrCancel for all else. The design is touched in the first case alone.
  wizard::TDlgNovaSestava dlg(this);
  const wizard::WizardSource source = wizard::WizardSourceOf(*definition_);
  dlg.Fill(source, settings_->SledPodle);
  // The paper can be changed while the wizard is open. The printable size is read after it has
  // closed, so the generated layout fits the new paper.
  dlg.OnPaperFormat = [this] { EditReportSettings(1); };
  const int r = forms::RunModal(dlg);
  if (r != QDialog::Accepted && r != wizard::TDlgNovaSestava::mrOk)
    return r == wizard::TDlgNovaSestava::mrNo ? r : wizard::TDlgNovaSestava::mrCancel;
  wizard::WizardStyle style;
  style.row_height = settings_->ImplVyska;
  style.font_name = settings_->ImplNazevFontu;
  style.font_size = settings_->ImplVyskaFontu;
  style.font_colour = static_cast<std::int32_t>(settings_->ImplBarvaFontu);
  style.font_style = settings_->ImplStylFontu;
  style.charset = settings_->ImplSkriptFontu;
  style.units = model_->settings.unit;
  style.raster_x = model_->settings.raster_x;
  style.raster_y = model_->settings.raster_y;
  design::TPredloha lines;
  wizard::GenerateDefinition(lines, source, dlg.Choice(), style, engine::PrintableWidth(), engine::PrintableHeight());
  DropPaper();
  editor_->Forget();
  model_->ClearPaper();
  // The generated lines become the first entry of the history, the starting point of undo.
  model_->History().Snapshot(0) = lines;
  model_->ReadTemplate(lines);
  // The history starts with these very lines and shows no step, so the design is marked as
  // modified by hand; otherwise closing would not ask about saving it.
  model_->SetModified(true);
  RebuildPaper();
  FillGroupChooser();
  FillFunctionChooser(0);
  return wizard::TDlgNovaSestava::mrOk;
}

// ---- settings ----

void TFormSestE::SyncGroupsFromDefinition() {
  // The dialog's group page works on the definition's groups at once.
  const auto& groups = definition_->groups;
  while (model_->groups.size() > groups.size()) model_->groups.pop_back();
  // Groups are matched by number. Surplus ones were taken off the end above, and missing ones are
  // added with starting values that the lines below overwrite. Where the definition has no header
  // or footer, the model's own visibility and height remain.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const engine::TPolSkup& src = *groups[g];
    if (g >= model_->groups.size()) model_->AddGroup(static_cast<int>(g), "", false, 24, false, 24, false);
    design::TPolSkupE& dst = *model_->groups[g];
    dst.number = static_cast<int>(g);
    dst.expression = src.expression;
    dst.new_page = src.new_page;
    if (src.header) {
      dst.header.visible = src.header->visible;
      dst.header.height = src.header->height;
    }
    if (src.footer) {
      dst.footer.visible = src.footer->visible;
      dst.footer.height = src.footer->height;
    }
  }
}

void TFormSestE::EditReportSettings(int tab) { RunReportSettings(tab, -1); }

void TFormSestE::EditSectionSettings(int section) {
  // Both sections of a group lead to its row: 7 and 8 give (7 - 5) / 2 = 1 and (8 - 5) / 2 = 1 in
  // whole numbers. Sections 0 to 4 open the page of the fixed sections.
  if (section > 4) RunReportSettings(4, (section - 5) / 2);
  else RunReportSettings(3, -1);
}

// The dialog works on a copy of most values, which is read back after OK. Groups are the
// exception: it changes them in the definition directly, so they are taken over after a cancel
// too. A group of -1 chooses no row.
void TFormSestE::RunReportSettings(int tab, int group) {
  if (!model_) return;
  // The dialog reads the definition: hand it the design first.
  model_->HandBack();
  forms::TSestDlg dlg(definition_, this);
  dlg.SetFieldsByName(settings_->SledPodle);
  dlg.LockPageSettings(definition_->IsDetail());
  dlg.ShowPages(tab);
  const int unit = model_->settings.unit;
  const engine::TPageSettings& ps = engine::PageSettings();
  dlg.SetUnits(unit);
  dlg.FillFormats();
  dlg.SetFormatSize({"", ps.page_width, ps.page_height});
  dlg.SetPage(ps.orientation, ps.orientation_change_allowed, ps.left, ps.right, ps.top, ps.bottom,
              definition_->columns, definition_->column_gap);
  // The background: the pictures of the definition's folder to choose from.
  const design::TDesignSettings& bg = model_->settings;
  dlg.CBPozadi->clear();
  for (const std::string& name : PictureFilesBeside(definition_->GetTemplateFileName()))
    dlg.CBPozadi->addItem(Q(name));
  // A background whose file is not in the folder is added to the list, so that confirming the
  // dialog does not lose it.
  if (!bg.bg_file.empty() && dlg.CBPozadi->findText(Q(bg.bg_file)) < 0) dlg.CBPozadi->addItem(Q(bg.bg_file));
  dlg.CBPozadi->setCurrentIndex(bg.bg_file.empty() ? -1 : dlg.CBPozadi->findText(Q(bg.bg_file)));
  dlg.CBTiskPozadi->setChecked(bg.print_background);
  // This box and the one for the default background show the opposite of the stored flag, and
  // reading back negates them again.
  dlg.CBCelyPapir->setChecked(!bg.not_whole_paper);
  dlg.CBVychozi->setChecked(!bg.own_background);
  dlg.ShowBackgroundPlacement(bg.bg_left, bg.bg_top, bg.bg_width, bg.bg_height);
  dlg.EditPopis->setText(Q(model_->settings.description));
  for (int s = 0; s < 5; ++s) {
    dlg.CBOddil[s]->setChecked(model_->sections[s].visible);
    dlg.EditVyska[s]->setText(Q(design::LengthText(unit, model_->sections[s].height)));
  }
  dlg.RBGraficky->setChecked(model_->settings.raster_kind == 0);
  dlg.RBZnakovy->setChecked(model_->settings.raster_kind == 1);
  dlg.CBZobrazRastr->setChecked(model_->settings.show_raster);
  dlg.CBZarovnat->setChecked(model_->settings.align_raster);
  dlg.EditRastrX->setText(QString::number(model_->settings.raster_x));
  dlg.EditRastrY->setText(QString::number(model_->settings.raster_y));
  dlg.FillGroups();
  if (group >= 0 && group < dlg.LBSkupiny->count()) dlg.LBSkupiny->setCurrentRow(group);
  const bool confirmed = forms::RunModal(dlg) == QDialog::Accepted;

  // Paper and editor let go first, since taking over the groups can remove sections together with
  // their elements.
  DropPaper();
  editor_->Forget();
  SyncGroupsFromDefinition();
  if (confirmed) {
    const forms::TSestDlgState& st = dlg.State();
    // No selection in the units combo counts as unit 0, and without a combo the old unit stays.
    const int new_unit = dlg.CBJednotky ? std::max(dlg.CBJednotky->currentIndex(), 0) : unit;
    engine::TPageSettings& page = engine::PageSettings();
    // The page settings are one record shared through the engine, not part of the model, so the
    // new paper also holds for PrintableWidth, which RebuildPaper uses below.
    page.orientation = std::max(st.orientation, 0);
    page.orientation_change_allowed = st.orientation_change_allowed;
    page.page_width = st.paper_width;
    page.page_height = st.paper_height;
    page.left = st.left;
    page.right = st.right;
    page.top = st.top;
    page.bottom = st.bottom;
    // There is at least one column, even if the dialog reports 0.
    definition_->columns = std::max(st.columns, 1);
    definition_->column_gap = st.gap;
    model_->settings.raster_kind = dlg.RBZnakovy->isChecked() ? 1 : 0;
    model_->settings.show_raster = dlg.CBZobrazRastr->isChecked();
    model_->settings.align_raster = dlg.CBZarovnat->isChecked();
    // Text that is not a whole number leaves the old raster step.
    model_->settings.raster_x = forms::WholeNumberOr(dlg.EditRastrX->text().toStdString(), model_->settings.raster_x);
    model_->settings.raster_y = forms::WholeNumberOr(dlg.EditRastrY->text().toStdString(), model_->settings.raster_y);
    model_->settings.own_background = !dlg.CBVychozi->isChecked();
    model_->settings.print_background = dlg.CBTiskPozadi->isChecked();
    model_->settings.not_whole_paper = !dlg.CBCelyPapir->isChecked();
    model_->settings.bg_file = dlg.CBPozadi->currentText().toStdString();
    model_->settings.bg_left = st.bg_left;
    model_->settings.bg_top = st.bg_top;
    model_->settings.bg_width = st.bg_width;
    model_->settings.bg_height = st.bg_height;
    model_->settings.description = dlg.EditPopis->text().toStdString();
    // Heights are read in the new unit, in which the dialog shows them by now: a section of 200
    // units stands as 508 in tenths of a millimetre and as 144 in points. Unreadable text falls
    // back to the old height.
    for (int s = 0; s < 5; ++s) {
      model_->sections[s].visible = dlg.CBOddil[s]->isChecked();
      model_->sections[s].height =
          design::LengthFromText(dlg.EditVyska[s]->text().toStdString(), model_->sections[s].height, new_unit);
    }
    model_->SetUnits(new_unit);
    CBJednotky->setCurrentIndex(new_unit);
    if (model_->settings.raster_kind == 1) {
      // The character raster's fixed steps come with the raster line.
      design::TPredloha raster = {"I,6,1,0,0," + std::to_string(model_->settings.line_pitch) + "," +
                                  std::to_string(model_->settings.char_pitch) + "," +
                                  (model_->settings.show_raster ? "1" : "0") + "," +
                                  (model_->settings.align_raster ? "1" : "0")};
      // The description is carried over the call, because the single line read here does not
      // contain one.
      auto kept = model_->settings.description;
      model_->ReadTemplate(raster);
      model_->settings.description = kept;
    }
    // Recorded once, after all values are in, so the dialog makes one step in the history.
    RecordChange(design::kStepSections);
  }
  // Needed after a cancel as well: the paper was dropped above and the groups may have changed.
  RebuildPaper();
  FillGroupChooser();
  LayoutSections();
  RenewTitle();
  UpdateUndoRedo();
}

void TFormSestE::EditEnvironment() {
  if (forms::RunModal(*konfig_dlg_) == QDialog::Accepted) {
    TreeView->setVisible(settings_->ShowTree);
    RebuildTree();
    LayoutSections();
    ShowItemChooser(false);
  }
  // The dialog can change the number of undo steps to keep, and the shorter or longer history
  // decides which commands are enabled afterwards.
  if (model_) model_->ApplyHistoryLength();
  UpdateUndoRedo();
}

void TFormSestE::SetUnits(int unit, bool record) {
  // Choosing the unit already in use ends here and leaves no empty step in the history.
  if (!editor_ || unit == model_->settings.unit) return;
  editor_->SetUnits(unit, record);
  CBJednotky->setCurrentIndex(unit);
  ShowCoordinates();
  LayoutSections();
  UpdateUndoRedo();
}

void TFormSestE::SetZoom(int level, bool forced) {
  if (!editor_) return;
  const float before = settings_->zoom_x;
  // A call that is not forced is ignored while the settings hold the factor of level 6. Comparing
  // floats exactly works because both sides are meant to be the same converted value; the combo
  // passes true and skips the test.
  if (!forced && before == static_cast<float>(design::ZoomLevelFactor(6))) return;
  editor_->SetZoom(level);
  // The combo shows the level the editor kept, which need not be the one asked for.
  CBZoom->setCurrentIndex(editor_->ZoomLevel());
  if (paper_) paper_->SetZoom(static_cast<float>(design::ZoomLevelFactor(editor_->ZoomLevel())));
  LayoutSections();
}

void TFormSestE::LayoutSections() {
  if (!paper_ || !model_) return;
  if (!model_->settings.not_whole_paper) {
    // A background over the whole paper follows the paper's size.
    model_->settings.bg_left = model_->settings.bg_top = 0;
    model_->settings.bg_width = engine::PageSettings().page_width;
    model_->settings.bg_height = engine::PageSettings().page_height;
  }
  for (int i = 0; i < paper_->SectionCount(); ++i) {
    paper::TOddil* s = paper_->Section(i);
    s->SetRaster(model_->settings.unit, model_->settings.show_raster, static_cast<float>(model_->settings.step_x),
                 static_cast<float>(model_->settings.step_y), model_->settings.align_raster,
                 model_->settings.raster_kind == 1);
    // Height and visibility are taken from the model, so this also brings a panel back in line
    // after undo or the settings dialog.
    if (design::TDesignSection* d = editor_->SectionAt(s->IndexOdd)) {
      s->SetSectionHeight(d->height);
      s->setVisible(d->visible);
    }
  }
  paper_->Arrange();
  // The rulers: vertical ones over the visible sections in display order.
  const bool lr = settings_->ShowRulesLR, tb = settings_->ShowRulesTB;
  const float zoom = paper_->Zoom();
  // Display order differs from numbering: footers run backwards so that the groups nest. Two
  // groups give 0, 1, 5, 7, 2, 8, 6, 3, 4. RebuildTree builds the same order and has to change
  // with it.
  std::vector<int> order = {0, 1};
  const int groups = static_cast<int>(model_->groups.size());
  for (int g = 0; g < groups; ++g) order.push_back(5 + 2 * g);
  order.push_back(2);
  for (int g = groups - 1; g >= 0; --g) order.push_back(6 + 2 * g);
  order.push_back(3);
  order.push_back(4);
  for (paper::TPravitko* r : {PravitkoTop, PravitkoBottom, PravitkoLeft, PravitkoRight}) {
    r->units = model_->settings.unit;
    r->SetVisibility(lr, tb);
    r->SetZoom(zoom);
    r->SetPaperWidth(engine::PrintableWidth());
    // Segments are cleared on each pass, as they would otherwise pile up with every layout. They
    // are then added for the vertical rulers alone, from visible sections.
    r->ClearSegments();
    if (r->Vertical() && lr)
      for (int s : order)
        if (const design::TDesignSection* d = editor_->SectionAt(s); d && d->visible) r->AddSegment(s, d->height);
  }
  // The new layout may have changed the scroll range, so the rulers take their offsets again from
  // the scroll bars.
  PravitkoTop->SetScrollOffset(ScrollBox->horizontalScrollBar()->value());
  PravitkoBottom->SetScrollOffset(ScrollBox->horizontalScrollBar()->value());
  PravitkoLeft->SetScrollOffset(ScrollBox->verticalScrollBar()->value());
  PravitkoRight->SetScrollOffset(ScrollBox->verticalScrollBar()->value());
}

// ---- user functions ----

namespace {
// The same values have different names on the two sides, for instance reset_at and reset_group or
// width and precision. A field added here is needed in FromRow too, or it is lost when a function
// is edited.
void ToRow(const design::TDesignFunction& f, engine::TRadekFunkce& row) {
  row.name = f.name;
  row.description = f.description;
  row.result_type = f.result_type;
  row.initial_value = f.initial_value;
  row.reset_group = f.reset_at;
  row.expression = f.expression;
  row.kind = f.further;
  row.precision = f.width;
  row.digits = f.decimals;
  row.number_format = f.format;
}
void FromRow(const engine::TRadekFunkce& row, design::TDesignFunction& f) {
  f.name = row.name;
  f.description = row.description;
  f.result_type = row.result_type;
  f.initial_value = row.initial_value;
  f.reset_at = row.reset_group;
  f.expression = row.expression;
  f.further = row.kind;
  f.width = row.precision;
  f.decimals = row.digits;
  // Formats above 4 become 2, so a row with 5 comes back as 2 while 4 stays 4.
  f.format = row.number_format > 4 ? 2 : row.number_format;
}
}  // namespace

void TFormSestE::InsertFunction() {
  if (!model_) return;
  ChooseTool(0);
  // Rows are numbered from 1: with two functions in the design the new row gets 3.
  engine::TRadekFunkce row(static_cast<int>(model_->functions.size()) + 1);
  forms::TFunkceDlg dlg(this);
  dlg.SetSources(definition_, &definition_->functions, settings_->SledPodle);
  dlg.AddGroupLevels(static_cast<int>(model_->groups.size()));
  dlg.FillFrom(row);
  if (forms::RunModal(dlg) != QDialog::Accepted) return;
  dlg.WriteTo(row);
  design::TDesignFunction f;
  FromRow(row, f);
  // The function enters the design after the dialog is confirmed, and at the end, so the numbers
  // by which elements name the others stay valid.
  model_->functions.push_back(f);
  FillFunctionChooser(static_cast<int>(model_->functions.size()) - 1);
  RecordChange(10);
}

void TFormSestE::EditFunction() {
  if (!model_) return;
  const int i = CBFunkce->currentIndex();
  // An empty chooser gives -1 and ends here, before the index is used.
  if (i < 0 || i >= static_cast<int>(model_->functions.size())) return;
  engine::TRadekFunkce row(i + 1);
  ToRow(model_->functions[static_cast<std::size_t>(i)], row);
  forms::TFunkceDlg dlg(this);
  dlg.SetSources(definition_, &definition_->functions, settings_->SledPodle);
  dlg.AddGroupLevels(static_cast<int>(model_->groups.size()));
  dlg.FillFrom(row);
  if (forms::RunModal(dlg) == QDialog::Accepted) {
    dlg.WriteTo(row);
    // The function is replaced in its place, which keeps its number and so the elements that refer
    // to it.
    FromRow(row, model_->functions[static_cast<std::size_t>(i)]);
    RecordChange(9);
  }
  FillFunctionChooser(i);
}

void TFormSestE::DeleteFunction() {
  // Repeats the rule of UpdateFunctionCommands that the last function alone can go, so it also
  // holds if this is reached another way.
  if (!model_ || model_->functions.empty() || CBFunkce->currentIndex() != CBFunkce->count() - 1) return;
  if (platform::ask("Potvrzení", "Smazat vybranou funkci?", 'Q', platform::Buttons::YesNo, platform::Answer::No) !=
      platform::Answer::Yes)
    return;
  model_->functions.pop_back();
  // The new last function is chosen; after deleting the only one the index is -1.
  FillFunctionChooser(static_cast<int>(model_->functions.size()) - 1);
  RecordChange(11);
}

// ---- sample data ----

void TFormSestE::SetSampleButtons(engine::TStepResult r) {
  // At the first record the two backward buttons go off, at the last record the two forward ones,
  // and srBoth switches off all four.
  const bool bof = r == engine::TStepResult::srBof || r == engine::TStepResult::srBoth;
  const bool eof = r == engine::TStepResult::srEof || r == engine::TStepResult::srBoth;
  BtnPrvni->setEnabled(!bof);
  BtnPredch->setEnabled(!bof);
  BtnDalsi->setEnabled(!eof);
  BtnPosl->setEnabled(!eof);
}

void TFormSestE::StepSample(int tag) {
  if (!definition_ || tag < 1 || tag > 4) return;
  // The buttons are tagged 1 to 4 and the directions count from 0, so the third button gives 2.
  // The cast relies on the enum listing the directions in the order of the buttons.
  SetSampleButtons(definition_->StepData(static_cast<engine::TStepDir>(tag - 1)));
  RefreshSampleValues();
}

void TFormSestE::RefreshSampleValues() {
  if (!definition_) return;
  // Functions are computed before the repaint, so that elements showing them do not draw values of
  // the previous record.
  definition_->functions.ComputeAll();
  for (int i = 0; paper_ && i < paper_->ElementCount(); ++i) paper_->Element(i)->update();
}

// ---- element properties, tree ----

properties::TElementEditHost TFormSestE::EditHost() {
  // The callbacks look the editor and the paper up when they are called, so they follow a rebuilt
  // paper. The model is a plain pointer fixed now, so a host must not be kept past the next load.
  properties::TElementEditHost h;
  h.model = model_.get();
  h.owner = this;
  h.print_layout = print_layout_editing_;
  h.current = [this] { return editor_ ? editor_->Current() : nullptr; };
  h.marked = [this] {
    std::vector<Element*> out;
    if (!editor_) return out;
    // The editor's selected list is filtered down to marked elements, so a current element that is
    // not marked does not appear here.
    for (Element* e : editor_->SelectedElements())
      if (editor_->IsMarked(e)) out.push_back(e);
    return out;
  };
  h.redraw = [this](Element& e) {
    if (paper::TSesPrvek* c = ControlOf(&e)) {
      c->SetZoom(paper_->Zoom());
      c->update();
    }
  };
  h.clear_selection = [this] { ClearSelection(); };
  h.make_current = [this](Element& e) { SelectElement(&e); };
  h.set_hint = [this](Element& e, const std::string& hint) {
    if (paper::TSesPrvek* c = ControlOf(&e)) c->setToolTip(Q(hint));
  };
  h.kind_name = [](int kind) { return paper::KindName(kind); };
  h.edit_owned = [this](engine::TSestavaTyp& detail, QWidget*, bool fixed) {
    return detail.EditOwned(this, fixed);
  };
  return h;
}

void TFormSestE::EditElement(Element* e) {
  // Callers may pass an element that is not current, and that one is left alone.
  if (!e || !editor_ || e != editor_->Current()) return;
  const bool changed = properties::EditElement(EditHost(), *e);
  if (changed) RebuildTree();
  ShowCoordinates();
  UpdateUndoRedo();
}

void TFormSestE::RebuildTree() {
  if (!model_ || !TreeView->isVisible()) return;
  // Clearing the tree destroys the items, so the open sections are remembered by number and opened
  // again below. Numbers that no longer exist are simply not found.
  std::set<int> expanded;
  QTreeWidgetItem* old_root = TreeView->topLevelItemCount() ? TreeView->topLevelItem(0) : nullptr;
  for (int i = 0; old_root && i < old_root->childCount(); ++i)
    if (old_root->child(i)->isExpanded()) expanded.insert(old_root->child(i)->data(0, Qt::UserRole + 2).toInt());
  TreeView->clear();
  auto* root = new QTreeWidgetItem(TreeView, {Q(model_->settings.description)});
  std::vector<int> order = {0, 1};
  const int groups = static_cast<int>(model_->groups.size());
  for (int g = 0; g < groups; ++g) order.push_back(5 + 2 * g);
  order.push_back(2);
  for (int g = groups - 1; g >= 0; --g) order.push_back(6 + 2 * g);
  order.push_back(3);
  order.push_back(4);
  for (int s : order) {
    design::TDesignSection* sec = editor_->SectionAt(s);
    paper::TOddil* panel = PaperSection(s);
    auto* node = new QTreeWidgetItem(root, {QStringLiteral("Oddil: %1").arg(panel ? panel->caption : QString())});
    node->setData(0, Qt::UserRole + 2, s);
    QFont f = node->font(0);
    f.setBold(true);
    f.setItalic(!sec->visible);
    node->setFont(0, f);
    for (const auto& e : sec->elements) {
      QString name = Q(editor_->ElementCaption(*e));
      // Captions of 80 characters or more are cut to 76 and three dots, 79 in all; one of 79
      // characters stays whole.
      if (name.size() >= 80) name = name.left(76) + QStringLiteral("...");
      auto* item = new QTreeWidgetItem(node, {name});
      // The address is not owned, so the tree has to be rebuilt whenever elements are removed or
      // replaced.
      item->setData(0, Qt::UserRole + 1, QVariant::fromValue(static_cast<void*>(e.get())));
      item->setData(0, Qt::UserRole + 2, s);
      QFont ef = item->font(0);
      ef.setItalic(!sec->visible);
      item->setFont(0, ef);
      if (e.get() == editor_->Current() || editor_->IsMarked(e.get())) item->setForeground(0, Qt::red);
    }
    node->setExpanded(expanded.count(s) > 0);
  }
  root->setExpanded(true);
}

// ---- keys and closing ----

bool TFormSestE::PaperHasFocus() const {
  QWidget* f = QApplication::focusWidget();
  // Focus on a control inside the paper counts as well.
  return paper_ && f && (f == paper_ || paper_->isAncestorOf(f));
}

bool TFormSestE::KeyOnPaper(int key, Qt::KeyboardModifiers mods) {
  const bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
  const bool on_paper = PaperHasFocus();
  const bool on_tree = TreeView->hasFocus();
  // With the focus elsewhere, such as in a coordinate edit, the key is left to that widget, so
  // Ctrl+C there copies text and Delete removes a character.
  if (!on_paper && !on_tree) return false;
  if ((ctrl && !shift && key == Qt::Key_Z) || (alt && !shift && key == Qt::Key_Backspace)) {
    Undo();
  } else if ((ctrl && shift && key == Qt::Key_Z) || (alt && shift && key == Qt::Key_Backspace)) {
    Redo();
  } else if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
    CopySelection();
  } else if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete)) {
    CutSelection();
  } else if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
    PasteCommand();
  } else if (key == Qt::Key_Delete && !ctrl && !shift && !alt) {
    DeleteSelectedElements();
  } else if (on_paper && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) &&
             (ctrl || shift)) {
    // Ctrl moves by one unit, Ctrl+Shift by one raster step, and Shift alone resizes by one. The
    // arrows are taken on the paper only, so the tree keeps them for walking through its items.
    // Focus on the paper means an editor exists, so it is used without a test.
    const int sx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int sy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (ctrl && shift) MoveSelection(sy * editor_->StepY(), sx * editor_->StepX());
    else if (ctrl) MoveSelection(sy, sx);
    else ResizeSelection(sy, sx);
  } else {
    return false;
  }
  return true;
}

bool TFormSestE::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  // The filter sees the events of the whole application. isAncestorOf is false across window
  // borders, so dialogs opened from the designer keep their own keys although they are its
  // children.
  if (!w || (w != this && !isAncestorOf(w))) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::WindowActivate && w == this) FocusPaper();
  // Qt sends ShortcutOverride before KeyPress. Accepting the first claims the key so that no
  // shortcut takes it; the work is done on the second, otherwise it would run twice.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F1) {
      if (event->type() == QEvent::KeyPress && HelpOpenerHook()) HelpOpenerHook()("sestavy.hlp");
      event->accept();
      return event->type() == QEvent::KeyPress;
    }
    // Escape goes through close(), which leads to the question in done. With a modifier held it is
    // left to the usual handling.
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
      if (event->type() == QEvent::KeyPress) close();
      event->accept();
      return event->type() == QEvent::KeyPress;
    }
    if (event->type() == QEvent::KeyPress && KeyOnPaper(k->key(), k->modifiers())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// QDialog leads accepting, rejecting and closing through done, so the question about unsaved
// changes stands in one place.
void TFormSestE::done(int) {
  if (Modified()) {
    const platform::Answer a = platform::ask("Potvrzení", "V předloze sestavy byly provedeny změny. Uložit?", 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::Yes);
    // Returning without calling the base class leaves the dialog open.
    if (a == platform::Answer::Cancel) return;
    if (a == platform::Answer::Yes) (void)SaveTemplate();  // closes also when saving failed
  }
  // The designer never closes with the OK result.
  QDialog::done(QDialog::Rejected);
}

}  // namespace pel::reportdesigner::designer
