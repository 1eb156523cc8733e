/*
 * Builds the main table window with its grid, menus, pop-up and group frame, and carries out
 * sorting, keeping of settings and closing. Menu actions and grid callbacks lead to methods of the
 * form, while the editing state lives in Edit, which reaches back through the hooks in Edit.host.
 * SyncActions carries that state over to the menu. The sorts first work out an order of rows and
 * then let the grid move whole rows. LoadSettings copies stored options into members and menu
 * checks, and SaveSettings collects them again, so the two have to match.
 */
#include "tableview/forms/WLForm.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "core/app/message_box.h"
#include "core/text/S_Typ.h"
#include "params/company/TParam.h"
#include "reportengine/run/DesignSwitches.h"
#include "tableview/forms/SaveDial.h"

namespace pel::tableview {

namespace {

constexpr const char* kSavingWait = "Počkejte prosím, probíhá ukládání dat.";

// The whole part counts days from 30 December 1899 and the fraction is the part of the day gone
// by. Noon on 1 January 1900 gives 2 + 43200000 / 86400000 = 2.5.
pel::core::TDateTime NowAsDateTime() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / 86400000.0;
}

// The owner frees the action. A window shortcut works only once the action sits in a menu or on a
// widget of the window, so an action placed in neither needs addAction on the form as well.
QAction* NewAction(QObject* owner, const char* name, const char* caption, const QKeySequence& key) {
  auto* a = new QAction(QString::fromUtf8(caption), owner);
  a->setObjectName(name);
  a->setShortcut(key);
  a->setShortcutContext(Qt::WindowShortcut);
  return a;
}

}  // namespace

// The order matters: the grid and the layouts come first, then the actions that work on them, then
// the hooks of Edit, and the SetUp steps last, when all of these exist.
THrprik::THrprik(QWidget* parent) : QMainWindow(parent) {
  setObjectName("THrprik");
  setWindowTitle("Kovradesk");
  resize(782, 590);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 202));
  setPalette(pal);

  Stringgrid = new TRolGrid(this);
  Stringgrid->setObjectName("Stringgrid");
  Stringgrid->SetDefaultColWidth(65);
  Stringgrid->SetColObjectCount(2);
  Stringgrid->SetRowObjectCount(2);
  // Tab and Shift+Tab move between the cells, the editor's included, rather
  // than taking the focus out of the grid.
  Stringgrid->SetOptions(static_cast<ui::TXGridOptions>(Stringgrid->Options() | ui::XgoTabs));
  // Frames of other subsystems dock above, beside and below the grid.
  auto* body = new QWidget(this);
  body->setObjectName("Telo");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  FTopArea = new QVBoxLayout;
  FMiddle = new QHBoxLayout;
  FBottomArea = new QVBoxLayout;
  for (auto* l : {static_cast<QBoxLayout*>(FTopArea), static_cast<QBoxLayout*>(FMiddle),
                  static_cast<QBoxLayout*>(FBottomArea)}) {
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
  }
  Stringgrid->setParent(body);
  // The stretch factor gives the grid the width that side frames leave over, and the same factor
  // on FMiddle below gives it the height left by the top and bottom areas.
  FMiddle->addWidget(Stringgrid, 1);
  column->addLayout(FTopArea);
  column->addLayout(FMiddle, 1);
  column->addLayout(FBottomArea);
  setCentralWidget(body);

  SortButton = new QToolButton(Stringgrid);
  SortButton->setObjectName("SortButton");
  SortButton->setText("S");
  SortButton->move(2, 2);
  SortButton->hide();
  connect(SortButton, &QToolButton::clicked, this, [this] { SortButtonMouseUp(Qt::LeftButton); });
  // The left button arrives as clicked and the right one as a context menu request, and both end
  // in SortButtonMouseUp with the button named.
  SortButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SortButton, &QWidget::customContextMenuRequested, this,
          [this] { SortButtonMouseUp(Qt::RightButton); });
  // The blue frame round the columns of a group; hidden until a screen
  // puts the current column in one.
  const std::pair<QWidget**, const char*> panels[] = {
      {&Panel1L, "Panel1L"}, {&Panel2H, "Panel2H"}, {&Panel3D, "Panel3D"}, {&Panel4P, "Panel4P"}};
  // The four strips are children of the same body as the grid and are created after it was moved
  // there, so Qt stacks them above it. Created earlier, they would be hidden behind the grid.
  for (const auto& [panel, name] : panels) {
    *panel = new QWidget(body);
    (*panel)->setObjectName(name);
    (*panel)->setAutoFillBackground(true);
    QPalette blue = (*panel)->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    (*panel)->setPalette(blue);
    (*panel)->resize(3, 3);
    (*panel)->hide();
  }
  // The frame follows a column or the grid that changes size.
  Stringgrid->OnColResize = [this] {
    // Column widths also change while a table is still being set up, so the frame is redrawn only
    // for a grid already on screen. The arguments -1, -1 are the same ones the other callbacks
    // pass.
    if (Stringgrid->isVisible()) VykresliRam(-1, -1);
  };
  Stringgrid->OnGridResize = [this] { VykresliRam(-1, -1); };
  Stringgrid->OnTopLeftChanged = [this] { GridTopLeftChanged(); };

  QMenuBar* bank = menuBar();
  bank->setObjectName("BankMenu");
  MUlozitZmeny = NewAction(this, "MUlozitZmeny", "Uložit změny", QKeySequence("Ctrl+S"));
  MUlozitZmeny->setEnabled(false);
  bank->addAction(MUlozitZmeny);
  QMenu* edit = bank->addMenu("Editace");
  MEditace = edit;
  edit->setObjectName("MEditace");
  Editace = NewAction(this, "Editace", "Zap/Vyp  editace ", QKeySequence("Ctrl+E"));
  Editace->setCheckable(true);
  edit->addAction(Editace);
  QMenu* sort = edit->addMenu("Setřídit");
  MSetridit = sort;
  sort->setObjectName("MSetridit");
  Vzestupne = NewAction(this, "Vzestupne", "Vzestupně", QKeySequence("Alt+E"));
  Sestupn = NewAction(this, "Sestupn", "Sestupně", QKeySequence("Alt+S"));
  sort->addAction(Vzestupne);
  sort->addAction(Sestupn);
  SpecSort = NewAction(this, "SpecSort", "Speciální třídění", QKeySequence());
  SpecSort->setEnabled(false);
  SpecSort->setVisible(false);
  sort->addAction(SpecSort);
  connect(SpecSort, &QAction::triggered, this, [this] { (void)SpecialSort(); });
  MInsMode = NewAction(this, "MInsMode", "Zap/Vyp přepis (Insert mode)", QKeySequence(Qt::Key_Insert));
  MInsMode->setCheckable(true);
  MPosunZad = NewAction(this, "MPosunZad", "Zap/Vyp posun při zadávání ", QKeySequence("Ctrl+Alt+P"));
  MPosunZad->setCheckable(true);
  edit->addAction(MInsMode);
  VloztRadek = NewAction(this, "VloztRadek", "Vložit Řádek", QKeySequence("Alt+V"));
  VymRadek = NewAction(this, "VymRadek", "Odstranit Řádek", QKeySequence("Alt+Z"));
  // setShortcuts replaces the key given to NewAction, so Alt+Z has to be listed again beside
  // Alt+Y.
  VymRadek->setShortcuts({QKeySequence("Alt+Z"), QKeySequence("Alt+Y")});
  ADellAllRows = NewAction(this, "ADellAllRows", "Odstranit všechny řádky", QKeySequence("Ctrl+Alt+Z"));
  ADelSelRows = NewAction(this, "ADelSelRows", "Odstranit označené řádky", QKeySequence());
  ADelSelRows->setToolTip("Odstraní označené řádky");
  edit->addAction(VymRadek);
  edit->addAction(ADellAllRows);
  edit->addAction(ADelSelRows);
  connect(ADellAllRows, &QAction::triggered, this, [this] { AOdstrRadky(); });
  connect(ADelSelRows, &QAction::triggered, this, [this] { AOdstrOznRadky(); });
  // The menu names the insert "Vložit prázdný  řádek"; the action behind it
  // (Alt+V, the frames' buttons) keeps its own caption, so the menu entry is
  // its own item that follows the action's state.
  QAction* insert_item = edit->addAction("Vložit prázdný  řádek");
  insert_item->setObjectName("MVloztRadek");
  // The entry shows Alt+V but takes the key only in widget context. With window context on both
  // actions Qt would find the shortcut ambiguous and trigger neither of them.
  insert_item->setShortcut(VloztRadek->shortcut());
  insert_item->setShortcutContext(Qt::WidgetShortcut);
  insert_item->setEnabled(VloztRadek->isEnabled());
  connect(insert_item, &QAction::triggered, VloztRadek, &QAction::trigger);
  // The menu entry is the context object of the connection, so the link ends with the entry and
  // the lambda cannot run on a deleted one.
  connect(VloztRadek, &QAction::changed, insert_item, [this, insert_item] {
    insert_item->setEnabled(VloztRadek->isEnabled());
    insert_item->setVisible(VloztRadek->isVisible());
  });
  OtevritNavData = NewAction(this, "OtevritNavData", "Otevřít navazující data", QKeySequence());
  DodatNavData = NewAction(this, "DodatNavData", "Dodat navazující data", QKeySequence());
  OtevritNavData->setEnabled(false);
  DodatNavData->setEnabled(false);
  edit->addAction(OtevritNavData);
  edit->addAction(DodatNavData);
  // The grid's pop-up menu; its row items stay hidden until editing allows them.
  PopMemu = new QMenu(this);
  PopMemu->setObjectName("PopMemu");
  PVloztRadek = PopMemu->addAction("Vložit prázdný řádek");
  PVloztRadek->setObjectName("PVloztRadek");
  PVymRadek = PopMemu->addAction("Odstranit Řádek");
  PVymRadek->setObjectName("PVymRadek");
  POtevtriNavazujcData = PopMemu->addAction("Otevřít navazující data ");
  POtevtriNavazujcData->setObjectName("POtevtriNavazujcData");
  PDodatNavazujcData = PopMemu->addAction("Dodat navazující data");
  PDodatNavazujcData->setObjectName("PDodatNavazujcData");
  // The entry for opening linked data is left out here: it stays visible and is only disabled by
  // the next line, while the other three are both hidden and disabled.
  for (QAction* a : {PVloztRadek, PVymRadek, PDodatNavazujcData}) a->setVisible(false);
  for (QAction* a : {PVloztRadek, PVymRadek, POtevtriNavazujcData, PDodatNavazujcData}) a->setEnabled(false);
  connect(PVloztRadek, &QAction::triggered, this, [this] { VlozButtonClick(); });
  connect(PVymRadek, &QAction::triggered, this, [this] { VymButtonClick(); });
  connect(POtevtriNavazujcData, &QAction::triggered, this, [this] { OtevriDalsIform(); });
  connect(OtevritNavData, &QAction::triggered, this, [this] { OtevriDalsIform(); });
  for (QAction* a : {PDodatNavazujcData, DodatNavData})
    connect(a, &QAction::triggered, this, [this] { PDodatNavazujcDataClick(); });
  Stringgrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Stringgrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopMemu->popup(Stringgrid->viewport()->mapToGlobal(at)); });
  connect(VloztRadek, &QAction::triggered, this, [this] { VlozButtonClick(); });
  connect(VymRadek, &QAction::triggered, this, [this] { VymButtonClick(); });
  MUlozitDataTabulky = bank->addMenu("Uložit data tabulky do souboru");
  MUlozitDataTabulky->setObjectName("MUlozitDataTabulky");
  Vechny1 = NewAction(this, "Vechny1", "Všechny", QKeySequence());
  JenOznaen1 = NewAction(this, "JenOznaen1", "Jen označené", QKeySequence());
  MUlozitDataTabulky->addAction(Vechny1);
  MUlozitDataTabulky->addAction(JenOznaen1);
  // Offered in "Editace" without a graph output behind it.
  Vytvoitgraf1 = NewAction(this, "Vytvoitgraf1", "Vytvořit výstup do grafu", QKeySequence());
  connect(Vechny1, &QAction::triggered, this, [this] { AExportDataToFileExecute(); });
  connect(JenOznaen1, &QAction::triggered, this, [this] { AExportOznacenaDataToFileExecute(); });
  SaveToCSVA = NewAction(this, "SaveToCSVA", "SaveToCSVA", QKeySequence());
  SaveToHtmlA = NewAction(this, "SaveToHtmlA", "SaveToHtmlA", QKeySequence());
  connect(SaveToCSVA, &QAction::triggered, this, [this] { (void)SaveToCSV(); });
  connect(SaveToHtmlA, &QAction::triggered, this, [this] { (void)SaveToHtml(); });
  // In no menu: only its keys reach it.
  AUpravaTisku = NewAction(this, "AUpravaTisku", "AUpravaTisku", QKeySequence());
  AUpravaTisku->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q)});
  // Adding the action to the form is what makes its two shortcuts work, since no menu carries it.
  addAction(AUpravaTisku);
  connect(AUpravaTisku, &QAction::triggered, this, [this] { AUpravaTiskuExecute(); });
  MTiskMenu = bank->addMenu("Tisk");
  MTiskMenu->setObjectName("MTiskMenu");
  MZavrit = NewAction(this, "MZavrit", "   Zavřít   ", QKeySequence("Alt+F4"));
  bank->addAction(MZavrit);
  QMenu* help = bank->addMenu("Nápověda");
  help->setObjectName("Napoveda");
  Aktuln1 = help->addAction("Aktuální");
  Aktuln1->setObjectName("Aktuln1");
  Obsah1 = help->addAction("&Obsah");
  Obsah1->setObjectName("Obsah1");
  connect(Aktuln1, &QAction::triggered, this, [this] { Aktuln1Click(); });
  connect(Obsah1, &QAction::triggered, this, [this] { Obsah1Click(); });
  MVerze = help->addAction("&Verze   ");
  MVerze->setObjectName("MVerze");
  connect(MVerze, &QAction::triggered, this, [this] { MVerzeClick(); });
  MNastaveni = bank->addMenu("&Nastavení ");
  MNastaveni->setObjectName("MNastaveni");
  Plocha = MNastaveni->addMenu("Plocha");
  Plocha->setObjectName("Plocha");
  MAutcentr = Plocha->addAction("Automaticky centrovat ");
  MAutcentr->setObjectName("MAutcentr");
  MPrizpVelikos = Plocha->addAction("Přizpůsobovat velikosti tabulky");
  MPrizpVelikos->setObjectName("MPrizpVelikos");
  for (QAction* a : {MAutcentr, MPrizpVelikos}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  // These handlers hang on triggered, which setChecked does not emit. LoadSettings can therefore
  // set the check marks without resizing the window through them.
  connect(MAutcentr, &QAction::triggered, this, [this](bool on) { MAutcentrClick(on); });
  connect(MPrizpVelikos, &QAction::triggered, this, [this](bool on) { MPrizpVelikosClick(on); });
  MNastaveni->addAction(MPosunZad);
  MnPreskokPolozky = MNastaveni->addAction("Přeskakovat sloupec \"Osobní číslo\"");
  MnPreskokPolozky->setObjectName("MnPreskokPolozky");
  MnPreskokPolozky->setCheckable(true);
  MnPreskokPolozky->setVisible(false);
  MnPreskokPolozky->setToolTip("Pokud zaškrtnuto, pak se zadává první Jméno a Příjmení");
  connect(MnPreskokPolozky, &QAction::triggered, this, [this](bool on) { FSkipPersonalNumber = on; });
  ZoomPlus = NewAction(this, "ZoomPlus", "ZoomPlus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
  ZoomMinus = NewAction(this, "ZoomMinus", "ZoomMinus", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
  addAction(ZoomPlus);
  addAction(ZoomMinus);
  ConnectZoomKeys();
  QMenu* start_row = MNastaveni->addMenu("Po spuštění umístit kurzor na :");
  // The group is exclusive by default, so checking one of the three start positions unchecks the
  // other two.
  auto* start_rows = new QActionGroup(this);
  const std::pair<QAction**, std::pair<const char*, const char*>> cursor_items[] = {
      {&MKurPrvRadek, {"MKurPrvRadek", "První řádek"}},
      {&MKurPoslRadek, {"MKurPoslRadek", "Poslední řádek"}},
      {&MKurPouzitRadek, {"MKurPouzitRadek", "Posledně použitý řádek"}}};
  for (const auto& [item, names] : cursor_items) {
    *item = start_row->addAction(QString::fromUtf8(names.second));
    (*item)->setObjectName(names.first);
    (*item)->setCheckable(true);
    start_rows->addAction(*item);
  }
  // The last used row is the start position until LoadSettings sets the stored one. It also
  // matches SaveSettings, which writes 2 when neither of the other two is checked.
  MKurPouzitRadek->setChecked(true);
  fDataRowBeffore = MNastaveni->addAction("Nabízet při zadávání data předchozího řádku");
  fDataRowBeffore->setObjectName("fDataRowBeffore");
  fDataRowBeffore->setCheckable(true);
  fDataRowBeffore->setChecked(FOfferPrevious);
  // The choice is kept in the member for this window, and the status text is refreshed because the
  // click changed the mode.
  connect(fDataRowBeffore, &QAction::triggered, this, [this](bool on) {
    FOfferPrevious = on;
    ZapisStatusTextForm();
  });
  MAutPustEed = MNastaveni->addAction("Po spuštění zapnout editaci (automaticky)");
  MAutPustEed->setObjectName("MAutPustEed");
  MAutPustEed->setCheckable(true);
  MAutPustEed->setChecked(true);
  // The toggle is checked before the click reaches us; the handler may undo it.
  connect(MAutPustEed, &QAction::triggered, this, [this] { MAutPustEedClick(); });
  MnUpravPolTab = MNastaveni->addAction("Upravit položky tabulky");
  MnUpravPolTab->setObjectName("MnUpravPolTab");
  MnUpravPolTab->setEnabled(false);
  connect(MnUpravPolTab, &QAction::triggered, this, [this] { MnUpravPolTabClick(); });
  // Adding the actions to the form ties their keys to the window itself. VloztRadek depends on it,
  // because the Editace menu holds a separate entry in its place.
  for (QAction* a : {MUlozitZmeny, Editace, Vzestupne, Sestupn, MInsMode, MPosunZad, VloztRadek, VymRadek, MZavrit})
    addAction(a);
  connect(MInsMode, &QAction::triggered, this, [this] { MInsModeClick(); });
  connect(MPosunZad, &QAction::triggered, this, [this] { MPosunZadClick(); });

  connect(Editace, &QAction::triggered, this, [this] { ZapVypEditClick(); });
  connect(MUlozitZmeny, &QAction::triggered, this, [this] {
    // The save item tells that a save runs for as long as it runs (a second
    // click meanwhile is only warned about and leaves the caption alone).
    const bool starts = !Edit.Saving();
    const QString caption = MUlozitZmeny->text();
    if (starts) MUlozitZmeny->setText("Ukládá se");
    // The guard puts the caption back on every way out, an exception from the save included. It is
    // declared after `caption`, so it runs while that string still exists.
    const auto restore = qScopeGuard([&] {
      if (starts) MUlozitZmeny->setText(caption);
    });
    Edit.MUlozitZmenyClick();
    SyncActions();
  });
  // Shared by the main menu and the pop-up, and copied into each connection, so it may outlive the
  // constructor. The direction is stored in FSortAscending, from which the next header click flips
  // it.
  const auto sort_current = [this](bool ascending) {
    if (Edit.Saving()) {
      pel::core::ShowInfoBox(kSavingWait, 'W');
      return;
    }
    Stringgrid->setFocus();
    FSortAscending = ascending;
    Stringrid1Sort(Stringgrid->Col(), Stringgrid->Row(), ascending);
  };
  connect(Vzestupne, &QAction::triggered, this, [sort_current] { sort_current(true); });
  connect(Sestupn, &QAction::triggered, this, [sort_current] { sort_current(false); });
  // The pop-up's own sort items; the keys stay with the main menu's.
  PVzestupne = new QAction("Setřídit Vzestupně", this);
  PVzestupne->setObjectName("PVzestupne");
  PSestupne = new QAction("Setřídit Sestupně", this);
  PSestupne->setObjectName("PSestupne");
  // Inserting before the entry for linked data puts the two sort items below the row items and
  // above the data items.
  PopMemu->insertActions(POtevtriNavazujcData, {PVzestupne, PSestupne});
  connect(PVzestupne, &QAction::triggered, this, [sort_current] { sort_current(true); });
  connect(PSestupne, &QAction::triggered, this, [sort_current] { sort_current(false); });
  connect(MZavrit, &QAction::triggered, this, [this] { close(); });
  Stringgrid->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    HeaderPressed(b, x, y);
  };

  // Edit knows the window only through these hooks. They capture the form, so they may be called
  // only while the form exists.
  Edit.host.RunExitDialog = [this](const TExitDialogRequest& r) { return RunExitDialog(this, r); };
  Edit.host.TableEmpty = [this] { return IsTableEmpty(); };
  Edit.host.FirstMissingRequiredCell = [this] { return FirstEmptyRequiredCell(); };
  Edit.host.GoToCell = [this](int row, int col) {
    Stringgrid->SetRow(row);
    Stringgrid->SetCol(col);
  };
  Edit.host.RestoreFocus = [this] { Stringgrid->setFocus(); };
  Edit.host.RestoreFocusOnCell = [this] {
    Stringgrid->setFocus();
    PlaceMouseOnCell(Stringgrid->Col(), Stringgrid->Row());
  };
  Edit.host.SaveSettings = [this] { SaveSettings(); };
  // A cell still open in its editor is checked as Enter checks it before the
  // form saves, switches editing off or closes; a refused value keeps the
  // editor open with its message, so a typed value is neither lost nor
  // stored unchecked.
  Edit.host.FinishCellEdit = [this] {
    // True means that nothing stands in the way: no editor is open, the cell is a header or cannot
    // be edited, or its value was accepted. False means the value was refused, and the caller has
    // to stop what it was about to do.
    auto* editor = Stringgrid->InplaceEditor();
    const int col = Stringgrid->Col(), row = Stringgrid->Row();
    if (editor == nullptr || !editor->isVisible() || !Stringgrid->EditorMode() || col < 1 || row < 1 ||
        !Stringgrid->IsCellEditable(col, row))
      return true;
    std::string ident = Stringgrid->GetCellIdent(col, row);
    // A cell without an identifier of its own is checked under its column's name.
    if (ident.empty()) ident = Stringgrid->GetColumnName(col);
    std::string text = Stringgrid->GetCells(col, row);
    if (CheckAndCommitCell(col, row, true, ident, text)) return true;
    Stringgrid->setFocus();
    return false;
  };
  // The form closes after the exit dialog has run to its end.
  Edit.host.CloseForm = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
  SetUpCellEntry();
  SetUpMarks();
  SetUpSums();
  SetUpClipboard();
  SetUpQuickFind();
  SetUpCommands();
  // The first call brings the save item and the edit check mark in line with Edit before the
  // window is shown.
  SyncActions();
}

// The size correction is only queued here, so FormActivate runs before it. FActivated is set last,
// which lets FormActivate see whether this is the first showing.
void THrprik::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Its lower frames take their full height only once shown (their pages
  // filled and laid out): sized before that alone, the grid kept two rows.
  // It grows downwards where it stands, as far as the screen lets it:
  // the window the clerk was about to click into stays where she saw it.
  if (!FSizedShown && FFitSize) {
    // The flag is set before the timer fires, so a window shown again meanwhile does not queue a
    // second correction. If the window is maximised or minimised when the timer fires, the
    // correction is dropped and not tried again.
    FSizedShown = true;
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() || isMinimized() || isMaximized() || Stringgrid->viewport() == nullptr) return;
      int rows = 0;
      // Each row takes its height and one pixel of grid line. With 21 rows of 20 pixels the sum is
      // 441, a viewport of 300 misses 141, and with 100 pixels of room below the window it grows
      // by 100.
      for (int r = 0; r < Stringgrid->RowCount(); ++r) rows += Stringgrid->RowHeights(r) + 1;
      const int missing = rows - Stringgrid->viewport()->height();
      const QScreen* s = screen();
      if (missing <= 0 || s == nullptr) return;
      // The room is measured from the outer frame to the bottom of the area left free by task
      // bars, and a window already reaching that edge is not resized.
      const int room = s->availableGeometry().bottom() - frameGeometry().bottom();
      if (room > 0) resize(width(), height() + std::min(missing, room));
    });
  }
  WatchMenuRightClicks();
  FormActivate();
  FActivated = true;
}

// FormActivate runs again whenever the window becomes the active one, but not when it loses
// activation, which sends the same event type.
void THrprik::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

THrprik::~THrprik() {
  // Read marks changed in this form reach the shared index file now.
  (void)FReadMarks.UlozIndexFile();
}

// Copies the state of Edit to the menu and tells the listeners, so it has to follow every call
// that may change that state. setChecked emits no triggered signal, so updating the check mark
// does not switch editing through ZapVypEditClick.
void THrprik::SyncActions() {
  MUlozitZmeny->setEnabled(Edit.ChangesPending());
  Editace->setChecked(Edit.EditMode());
  if (FOnEditModeChanged) FOnEditModeChanged(Edit.EditMode());
  if (FOnEditAllowedChanged) FOnEditAllowedChanged(Edit.EditAllowed());
}

// The sorted mark is dropped whichever value comes in, and the listeners in SyncActions run before
// FOnUnsavedChanges.
void THrprik::NastavPriznakEdit(bool changed) {
  Edit.NastavPriznakEdit(changed);
  FSorted = false;
  SyncActions();
  if (FOnUnsavedChanges) FOnUnsavedChanges(changed);
}

void THrprik::SetTableTitle(const std::string& title) {
  FTableTitle = title;
  if (FOnTitleChanged) FOnTitleChanged(title);
}

// Without company parameters the plain title is returned. With them the title "Mzdy" and the
// company "Firma" give "Mzdy( Firma )".
std::string THrprik::NadpisTabulky() const {
  params::TParam* company = params::CompanyParamsOrNull();
  if (company == nullptr) return FTableTitle;
  return FTableTitle + "( " + company->CompanyName() + " )";
}

void THrprik::GridTopLeftChanged() {
  const int left = Stringgrid->LeftCol();
  // Vertical scrolling also arrives here, so the strip is told only when the left column has
  // really changed.
  if (left != FLastLeftCol) {
    FLastLeftCol = left;
    if (FOnLeftColChanged) {
      // The strip starts 8 pixels in; each scrolled-off column takes its
      // width and its grid line.
      int hidden = -8;
      // With columns 1 and 2 scrolled off at 65 pixels each, the sum is -8 + 66 + 66 = 124 and the
      // strip gets -124. With nothing scrolled off it gets 8, its starting position.
      for (int c = 1; c < left; ++c) hidden += Stringgrid->ColWidths(c) + 1;
      FOnLeftColChanged(-hidden);
    }
  }
  // An open pick list is placed by the grid itself; otherwise the group
  // frame follows the cells it surrounds.
  if (!Stringgrid->ComboShown) VykresliRam(-1, -1);
}

void THrprik::HeaderPressed(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  int col = -1;
  int row = -1;
  Stringgrid->MouseToCell(x, y, col, row);
  // Only row 0 counts as the header, and column 0 is left out because sorting starts at column 1.
  // A click below or beside the cells ends here too.
  if (row != 0 || col < 1 || col >= Stringgrid->ColCount()) return;
  if (Edit.Saving()) {
    pel::core::ShowInfoBox(kSavingWait, 'W');
    return;
  }
  // The direction flips with every accepted header click, whether or not it hits the same column,
  // and starts from the direction a menu sort left behind.
  FSortAscending = !FSortAscending;
  Stringrid1Sort(col, Stringgrid->Row(), FSortAscending);
}

// Describes the columns for the sort functions. Entry 0 stands for grid column 1, so callers shift
// column numbers by one. The data type is taken from the cell in the given row, and a header or
// negative row falls back to row 1.
std::vector<TSortColumnInfo> THrprik::SortColumns(int row) const {
  const int r = row < 1 ? 1 : row;
  std::vector<TSortColumnInfo> cols;
  cols.reserve(static_cast<std::size_t>(std::max(0, Stringgrid->ColCount() - 1)));
  for (int c = 1; c < Stringgrid->ColCount(); ++c) {
    const auto kind = static_cast<pel::core::TTypDat>(Stringgrid->GetCellFormatCode(c, r));
    cols.push_back({Stringgrid->GetColumnName(c),
                    kind == pel::core::TTypDat::TDString || kind == pel::core::TTypDat::TDMemo,
                    Stringgrid->GetCellMaxLength(c, r)});
  }
  return cols;
}

// `order` lists zero-based data rows in their new sequence, while grid rows start at 1 below the
// header. For {2, 0, 1} the grid gets {3, 1, 2}, and a cursor on row 1 moves to row 2. A current
// row missing from `order`, such as the blank last one, sends the cursor to row 1.
void THrprik::ApplyOrder(const std::vector<int>& order) {
  // The current row follows its data.
  const int current = Stringgrid->Row();
  std::vector<int> rows(order.size());
  int new_current = 1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    rows[i] = order[i] + 1;
    if (rows[i] == current) new_current = static_cast<int>(i) + 1;
  }
  Stringgrid->ApplyRowOrder(rows);
  Stringgrid->SetRow(new_current);
  Stringgrid->setFocus();
  FSorted = true;
  Stringgrid->update();
  if (FOnAfterSort) FOnAfterSort();
}

// With ten data rows, the last of them blank in an editable table, nine are sorted. A read-only
// table or a single row is counted in full.
int THrprik::SortedRows() const {
  // The empty row kept last for typing a new record stays last.
  const int rows = DataRows();
  return !FReadOnly && FRowsEditable && rows > 1 && JePoslprazdny() ? rows - 1 : rows;
}

void THrprik::Stringrid1Sort(int col, int row, bool ascending) {
  // Two rows mean the header and one data row, so there is nothing to sort. When FSortReady is
  // off, this call is swallowed and switches it on again, so the next one sorts.
  if (Stringgrid->RowCount() <= 2 || !FSortAllowed || !FSortReady) {
    Stringgrid->setFocus();
    FSortReady = true;
    return;
  }
  FSortColumn = FLastSortColumn = col;
  Stringgrid->SetSortIndicator(FSorted, ascending ? ui::TSortIndicatorDir::Up : ui::TSortIndicatorDir::Down,
                               col);
  if (col < 1 || col > Stringgrid->ColCount() - 1) return;
  std::string buffer;
  // The view points into the one shared buffer and holds only until the next cell is read. Code
  // that compares two cells has to copy the first text before it asks for the second.
  const SortCellText cell = [&](int r, int c) -> std::string_view {
    buffer = Stringgrid->GetCells(c + 1, r + 1);
    return buffer;
  };
  // The column is passed less one because the list from SortColumns starts with grid column 1.
  ApplyOrder(SortByColumn(SortedRows(), SortColumns(row), cell, col - 1, ascending));
}

// The stored text is read against the present columns, so the columns must be set up before this
// is called. PredejSortPol turns the items back into text for saving.
void THrprik::NastavSortPol(const std::string& stored) {
  FSortItems = pel::tableview::NastavSortPol(stored, SortColumns(1));
}

std::string THrprik::PredejSortPol() const { return pel::tableview::PredejSortPol(FSortItems); }

void THrprik::SortByKeys(int row, bool ascending) {
  if (Stringgrid->RowCount() <= 2 || !FSortAllowed || !FSortReady) {
    Stringgrid->setFocus();
    FSortReady = true;
    return;
  }
  // The keys are read from the stored text at the first sort and then kept, until LoadSettings
  // empties them.
  if (FSortItems.empty()) NastavSortPol(FSortText);
  // Zero stands for no single column, since sortable columns start at 1, and SaveSettings stores
  // it as it is.
  FLastSortColumn = 0;
  std::string buffer;
  const SortCellText cell = [&](int r, int c) -> std::string_view {
    buffer = Stringgrid->GetCells(c + 1, r + 1);
    return buffer;
  };
  ApplyOrder(SortByItems(SortedRows(), SortColumns(row), cell, FSortItems, ascending));
}

// An empty comparison takes the special sort away again: its menu item is then both disabled and
// hidden.
void THrprik::SetSpecialSort(TSpecialSortCompare compare) {
  FSpecialSort = std::move(compare);
  SpecSort->setEnabled(static_cast<bool>(FSpecialSort));
  SpecSort->setVisible(static_cast<bool>(FSpecialSort));
}

// Returns true only when the rows were put in order. It sorts all of DataRows, blank rows
// included, where the other two sorts leave out the blank last row.
bool THrprik::SpecialSort() {
  ui::TKovraGrid& g = *Stringgrid;
  // From a blank row, or from outside the data, there is no record to follow, so the cursor goes
  // to row 1 afterwards.
  const bool on_empty = g.Row() < 1 || g.Row() >= g.RowCount() || JeprazdnyRadek(g.Row());
  const int remembered = on_empty ? 1 : g.Row();
  if (!FSortAllowed) {
    g.setFocus();
    return false;
  }
  const int rows = DataRows();
  if (rows < 2 || !FSpecialSort) {
    g.setFocus();
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // All texts are copied first, column 0 included, so the comparison works on fixed rows and never
  // reads the grid. Entry r holds grid row r + 1.
  std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    auto& t = texts[static_cast<std::size_t>(r)];
    t.reserve(static_cast<std::size_t>(g.ColCount()));
    for (int c = 0; c < g.ColCount(); ++c) t.push_back(g.GetCells(c, r + 1));
  }
  std::vector<int> order(static_cast<std::size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  try {
    // A negative result puts the first row ahead. The stable sort keeps rows that compare equal in
    // their present sequence, so an earlier sort survives among them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return FSpecialSort(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]) < 0;
    });
  } catch (...) {
    // Override cursors are stacked in Qt, so the wait cursor has to come off before the exception
    // goes on. The grid has not been touched at this point.
    QApplication::restoreOverrideCursor();
    throw;
  }
  int moved_to = 1;
  std::vector<int> grid_order(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    grid_order[i] = order[i] + 1;
    if (grid_order[i] == remembered) moved_to = static_cast<int>(i) + 1;
  }
  // Whole rows move: a row's marks and the data row it stands for stay with
  // its texts, so a save or an opened record after the sort meets its own row.
  Stringgrid->ApplyRowOrder(grid_order);
  QApplication::restoreOverrideCursor();
  g.setFocus();
  FSorted = true;
  int deleted = 0;
  // Blank rows that the comparison put at the top are removed one at a time, and at least one data
  // row is left even if all are blank.
  while (DataRows() > 1 && JeprazdnyRadek(1)) {
    const int before = g.RowCount();
    DeleteGridRow(1);
    if (g.RowCount() == before) break;  // the grid could not take the focus
    ++deleted;
  }
  // The deleted rows stood above the remembered one, so it moved up by their number: landed on row
  // 5 with two deleted, it is now row 3.
  g.SetRow(on_empty ? 1 : std::max(1, moved_to - deleted));
  if (deleted < 2) KontrPridaniRadku();
  else NastavRozmery();
  g.update();
  if (FOnAfterSort) FOnAfterSort();
  return true;
}

// Defaults come first, so every field has a value even when this form keeps no settings. In that
// case only the menu checks and the last used row are set, and the sort and layout members keep
// their values.
void THrprik::LoadSettings() {
  FSettings = DefaultGridSettings(FSettingsPlace.data_root);
  FGoToBookmark = false;
  // The opening options hold their defaults when nothing is kept.
  const auto apply_opening_options = [this] {
    MAutPustEed->setChecked(FSettings.AutPustEed);
    // The offer starts off whatever the file says: a key typed into a blank
    // pick-list cell would be lost to it (the editor's first key goes to
    // the offered text), so the user switches it on for the session.
    fDataRowBeffore->setChecked(FOfferPrevious);
    MAutcentr->setChecked(FAutoCenter);
    MPrizpVelikos->setChecked(FFitSize);
    MnPreskokPolozky->setChecked(FSkipPersonalNumber);
    // The start position is stored as a number: 0 for the first row, 1 for the last and 2 for the
    // last used one. SaveSettings writes the same codes.
    MKurPrvRadek->setChecked(FSettings.FLastKurPozSave == 0);
    MKurPoslRadek->setChecked(FSettings.FLastKurPozSave == 1);
    MKurPouzitRadek->setChecked(FSettings.FLastKurPozSave == 2);
    FLastUsedRow = FSettings.LastRow;
  };
  if (!FKeepSettings) {
    apply_opening_options();
    return;
  }
  TGridSettingsPlace place = FSettingsPlace;
  // The table and the form kind complete the place of the settings. SaveSettings has to fill them
  // the same way, or the stored values would not be found again.
  place.table_id = FTableId;
  place.form_kind = FFormKind;
  FSettings = LoadGridSettings(place, "MainTab.ini");
  FSortText = FSettings.BaseSortText;
  // Sestupne holds the ascending flag just as it is, and SaveSettings writes it the same way
  // round. Turning round only one of the two would reverse the direction at each opening.
  FSortAscending = FSettings.Sestupne;
  FLastSortColumn = FSettings.SortCol;
  // The old keys have to go, or SortByKeys would go on using them instead of reading the text just
  // loaded.
  FSortItems.clear();
  FAutoAdvance = FSettings.AutoPosun;
  FSkipPersonalNumber = FSettings.PreskokPolozky;
  FAutoCenter = FSettings.PlochAutCentr;
  FFitSize = FSettings.PlochVlekostTab;
  FStartMaximized = FSettings.Maximized;
  // This has to follow the assignments above, because it copies FAutoCenter, FFitSize and
  // FSkipPersonalNumber from the members to the menu.
  apply_opening_options();
  LoadKeyLists();
}

// Switching on takes effect at once through NastavRozmery, while switching off leaves the window
// where it is.
void THrprik::MAutcentrClick(bool on) {
  FAutoCenter = on;
  if (on) NastavRozmery();
}

void THrprik::MPrizpVelikosClick(bool on) {
  FFitSize = on;
  if (on) NastavRozmery();
}

// Fields not set here keep the values from LoadSettings, because the same FSettings is filled and
// written back. A form that keeps no settings writes nothing, its key lists included.
void THrprik::SaveSettings() {
  if (!FKeepSettings) return;
  TGridSettingsPlace place = FSettingsPlace;
  place.table_id = FTableId;
  place.form_kind = FFormKind;
  FSettings.Sestupne = FSortAscending;
  FSettings.SortCol = FLastSortColumn;
  FSettings.LastRow = Stringgrid->Row();
  FSettings.Maximized = isMaximized();
  FSettings.AutoPosun = FAutoAdvance;
  FSettings.PreskokPolozky = FSkipPersonalNumber;
  FSettings.PlochAutCentr = FAutoCenter;
  FSettings.PlochVlekostTab = FFitSize;
  FSettings.AutPustEed = MAutPustEed->isChecked();
  FSettings.FLastKurPozSave = MKurPrvRadek->isChecked() ? 0 : MKurPoslRadek->isChecked() ? 1 : 2;
  // The keys are read only when first needed, so an empty list may simply mean that they were not
  // used. The loaded text is then kept and written back unchanged.
  if (!FSortItems.empty()) FSortText = PredejSortPol();
  FSettings.BaseSortText = FSortText.empty() ? "A===" : FSortText;
  // The bookmarks' kind goes before the check marks' one. If both are empty, the loaded value
  // stays.
  if (!FBookmarks.kind.empty()) FSettings.GlobalZalozkaAlias = FBookmarks.kind;
  else if (!FCheckMarks.kind.empty()) FSettings.GlobalZalozkaAlias = FCheckMarks.kind;
  SaveKeyLists();
  (void)SaveGridSettings(place, "MainTab.ini", FSettings, false, NowAsDateTime());
}

// Edit gets the form kind before FormClose decides. A false answer keeps the window open, and a
// close agreed on later comes back here through Edit.host.CloseForm. The actions are synchronised
// on both ways out, because FormClose may have changed the editing state.
void THrprik::closeEvent(QCloseEvent* e) {
  Edit.FFormKind = FFormKind;
  if (!Edit.FormClose()) {
    e->ignore();
    SyncActions();
    return;
  }
  SyncActions();
  e->accept();
}

// The next print job of any list opens its report in the designer rather
// than the preview; the job turns the request off once it has used it.
void THrprik::AUpravaTiskuExecute() { reportengine::SetDesignNextReport(true); }

}  // namespace pel::tableview
