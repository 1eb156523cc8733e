// Row and form commands of the grid edit form: the double click that hands
// the row to the list screen, moving a row, the close query, the search
// dialog's hide and show around modal actions and the link menu's browser
// choice.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "tableview/engine/GridFormCommands.h"
#include "tableview/forms/SetTiskDialog.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

// A right-button release over a menu's item goes to the form first.
class TMenuRightClickFilter : public QObject {
 public:
  // The parent owns the filter, so the handler may capture the form as long as the form is that
  // parent.
  TMenuRightClickFilter(QObject* parent, std::function<bool(QAction*)> handler)
      : QObject(parent), handler_(std::move(handler)) {}

 protected:
  // True swallows the release and the menu never sees it; false lets the menu treat it as usual.
  // The handler's answer is passed on unchanged.
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || e->type() != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::RightButton) return false;
    // The event's position is relative to the menu, as actionAt expects. Off the items the result
    // is null, so the handler has to accept a null action.
    return handler_(menu->actionAt(me->position().toPoint()));
  }

 private:
  std::function<bool(QAction*)> handler_;
};

}  // namespace

// PopMemu must exist by now. MTiskMenu may be null: the print actions are then still created and
// connected, they just sit in no menu.
void THrprik::SetUpCommands() {
  // Adding the action to the form itself makes its shortcut work across the window without a menu.
  const auto action = [this](const char* name, const char* caption) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setObjectName(name);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  MnPosunRadekUp = action("MnPosunRadekUp", "Posunout řádek nahoru");
  MnPosunRadekDown = action("mnPosunRadekDown", "Posunout řádek dolů");
  MZakazatSetrideni = action("MZakazatSetrideni", "Zakázat setřídění ");
  MZakazatSetrideni->setCheckable(true);
  MnPustKmen = action("MnPustKmen", "Otevřít kmenová data zaměstnance");
  MVyhledat = action("MVyhledat", "Hledat text");
  MVyhledat->setShortcuts({QKeySequence(QStringLiteral("Ctrl+F")), QKeySequence(QStringLiteral("Alt+H"))});
  connect(MnPosunRadekUp, &QAction::triggered, this, [this] { PosunRadek(true); });
  connect(MnPosunRadekDown, &QAction::triggered, this, [this] { PosunRadek(false); });
  connect(MnPustKmen, &QAction::triggered, this, [this] { MnPustKmenClick(); });
  // In the pop-up menu after the follow-up items, between two separators.
  {
    // `before` is the item that follows PDodatNavazujcData. It is null when that item is missing
    // or last, and Qt then appends to the end. Three inserts before the same item keep their
    // order: separator, MnPustKmen, separator.
    const QList<QAction*> items = PopMemu->actions();
    const qsizetype after = items.indexOf(PDodatNavazujcData);
    QAction* before = after >= 0 && after + 1 < items.size() ? items[after + 1] : nullptr;
    // Both separators are kept so that ShowEmployeeItems can hide them with the item; otherwise
    // two lines would stay around nothing.
    employee_separators_[0] = PopMemu->insertSeparator(before);
    PopMemu->insertAction(before, MnPustKmen);
    employee_separators_[1] = PopMemu->insertSeparator(before);
  }
  MKmData = new QAction(QString::fromUtf8("Km. da&ta"), this);
  MKmData->setObjectName("MKmData");
  // After "&Nastavení " in the main menu.
  menuBar()->addAction(MKmData);
  connect(MKmData, &QAction::triggered, this, [this] { MnPustKmenClick(); });
  // Has to come after the separators, MnPustKmen and MKmData are created, because it hides those
  // four.
  ShowEmployeeItems(false);
  connect(MVyhledat, &QAction::triggered, this, [this] { MVyhledatClick(); });

  PopupMenuWeb = new QMenu(this);
  PopupMenuWeb->setObjectName("PopupMenuWeb");
  const char* const browsers[] = {"Edge", "Explorer", "Firefox", "Chrome", "Opera", "Výchozí prohlížeč"};
  // Tags start at 1 because MenuItemRightClicked takes 0 as "nothing chosen". The tag is also what
  // BrowserLetter receives, so the order of the names matters.
  for (int tag = 1; tag <= 6; ++tag) {
    QAction* a = PopupMenuWeb->addAction(QString::fromUtf8(browsers[tag - 1]));
    a->setData(tag);
  }

  Nastaventiskutabulky1 = new QAction(QString::fromUtf8("Nastavení tisku tabulky"), this);
  Nastaventiskutabulky1->setObjectName("Nastaventiskutabulky1");
  if (MTiskMenu) MTiskMenu->addAction(Nastaventiskutabulky1);
  connect(Nastaventiskutabulky1, &QAction::triggered, this, [this] { OpenTablePrintSettings(*this); });

  iskcelhoformule1 = new QAction(QString::fromUtf8("Tisk celého formuláře"), this);
  iskcelhoformule1->setObjectName("iskcelhoformule1");
  if (MTiskMenu) MTiskMenu->addAction(iskcelhoformule1);
  connect(iskcelhoformule1, &QAction::triggered, this, [this] { iskcelhoformule1Click(); });

  PrintThroughTemplateMenu = new QMenu(QString::fromUtf8("Přes tiskovou šablonu"), this);
  PrintThroughTemplateMenu->setObjectName("PrintThroughTemplateMenu");
  Ve1 = PrintThroughTemplateMenu->addAction(QString::fromUtf8("Vše"));
  Ve1->setObjectName("Ve1");
  Ve1->setToolTip(QString::fromUtf8("Všechny řádky"));
  JenVybran1 = PrintThroughTemplateMenu->addAction(QString::fromUtf8("Jen vybrané"));
  JenVybran1->setObjectName("JenVybran1");
  JenVybran1->setToolTip(QString::fromUtf8("Jen vybrané řádky"));
  // A QMenu does not show the tool tips of its items by default; without this line the two texts
  // above would never appear.
  PrintThroughTemplateMenu->setToolTipsVisible(true);
  if (MTiskMenu) MTiskMenu->addMenu(PrintThroughTemplateMenu);
  connect(Ve1, &QAction::triggered, this, [this] { Ve1Click(); });
  connect(JenVybran1, &QAction::triggered, this, [this] { JenVybran1Click(); });

  // Each click leaves its time and row behind. HandleDoubleClick refuses a double click without
  // the time and uses the row to recognise a click on the header.
  Stringgrid->OnClick = [this] {
    FLastClickTime = std::chrono::steady_clock::now();
    FMouseRow = Stringgrid->Row();
  };
  Stringgrid->OnDblClick = [this] { StringgridDblClick(); };
}

// Measures the time since the last click on the steady clock, which a change of the system time
// does not move. The -1 stands for "no click yet", a state HandleDoubleClick tests for itself.
void THrprik::StringgridDblClick() {
  std::int64_t ms = -1;
  if (FLastClickTime)
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *FLastClickTime)
             .count();
  HandleDoubleClick(ms, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
}

// Time and Shift come in as arguments, so the decision needs neither the clock nor the keyboard.
// An accepted double click uses up the stored time, and another one needs a new click first.
void THrprik::HandleDoubleClick(std::int64_t ms_since_click, bool shift) {
  if (!FLastClickTime || !DoubleClickCounts(ms_since_click)) return;
  FLastClickTime.reset();
  // Both the current row and the clicked row are tested, as a click on the header can leave the
  // cursor in a data row. With Shift held the row is not handed over either.
  if (Stringgrid->Row() == 0 || FMouseRow == 0 || shift) {
    FMouseRow = -1;
    return;
  }
  RunHandOver(DoubleClickHandOver(FFormKind));
}

// Shared by the double click and by Enter in PStringGridKeyDown; they differ in the table that
// supplies `h`.
void THrprik::RunHandOver(const TDoubleClickHandOver& h) {
  switch (h.kind) {
    case TDoubleClickHandOver::TKind::Nothing:
      return;
    case TDoubleClickHandOver::TKind::HandOver:
      BPosliRadekClick(h.code);
      return;
    case TDoubleClickHandOver::TKind::MarkRowAndHandOver: {
      // The mark comes before the hand-over, so the row already counts as marked while
      // BPosliRadekClick runs.
      MarkRow(Stringgrid->Row());
      FSelectionLock = false;
      BPosliRadekClick(h.code);
      // With an upper choice of 3 to 6 all marks are taken off after the hand-over, not just the
      // one set here. With other values they stay.
      const int upper = FFrameChoice.top_kind;
      if (upper >= 3 && upper <= 6) OdznacVse();
      return;
    }
    case TDoubleClickHandOver::TKind::TakeOver:
      // While editing, Enter belongs to the cell, not to the hand-over.
      if (!Edit.EditMode()) BPrevzitClick();
      return;
  }
}

// Moves the current row by one place, renumbers and lets the cursor follow. A running save stops
// it before anything is touched.
void THrprik::PosunRadek(bool up) {
  if (Edit.Saving()) {
    VarovaniNaUkladani();
    return;
  }
  Stringgrid->setFocus();
  // Set before the tests below, so a refused move leaves the direction ascending too.
  FSortAscending = true;
  // Any failed condition ends the call without FOnAfterSort and arms FSortReady again. A false
  // FSortReady therefore blocks one call; the next passes this test if the other conditions hold.
  if (DataRows() < 1 || !FSortAllowed || !FSortReady || MZakazatSetrideni->isChecked()) {
    FSortReady = true;
    return;
  }
  const int row = Stringgrid->Row();
  // When the grid reports no move, the cursor and the numbering stay as they are, but FOnAfterSort
  // below is still called.
  if (Stringgrid->MoveRowUpDown(row, up)) {
    // From row 5 the row is now at 4 after a move up, or at 6 after a move down. The default
    // values and the cursor need this new place.
    const int moved_to = up ? row - 1 : row + 1;
    Ciselnik();
    DodejDefaultniHodnoty(moved_to);
    Stringgrid->FocusCell(Stringgrid->Col(), moved_to, true);
    Stringgrid->InvalidateGrid();
  }
  if (FOnAfterSort) FOnAfterSort();
}

// False just when both hold: the form asks for read-only related forms during editing, and editing
// is on.
bool THrprik::RelatedFormEditable() const { return !(FReadOnlyWhileEditing && Edit.EditMode()); }

void THrprik::ShowEmployeeItems(bool show) {
  FShowEmployeeItems = show;
  for (QAction* a : {employee_separators_[0], employee_separators_[1], MnPustKmen, MKmData})
    if (a) a->setVisible(show);
}

// Without a callback nothing happens. The callback learns from RelatedFormEditable whether the
// employee's form may be edited.
void THrprik::MnPustKmenClick() {
  if (!FOnOpenEmployee) return;
  const int col = Stringgrid->Col();
  const int row = Stringgrid->Row();
  FOnOpenEmployee(UnitaFormulare(col), RelatedFormEditable(), row, Stringgrid->GetCellLookupName(col, row));
}

// The search and replace dialogs are out of the way while the template work runs and return
// afterwards, each only if this call hid it.
void THrprik::PrintThroughTemplate(bool only_marked) {
  const bool find_hidden = VyhledavaniHide();
  const bool replace_hidden = NahrazovaniHide();
  struct Restore {
    THrprik& f;
    bool find, replace;
    // Being a destructor, this also runs when the callback throws. The grid gets the focus first,
    // then the dialogs come back.
    ~Restore() {
      f.Stringgrid->setFocus();
      if (find) f.VyhledavaniShow();
      if (replace) f.NahrazovaniShow();
    }
  } restore{*this, find_hidden, replace_hidden};
  // The form's own callback goes before the opener registered in the context. With neither,
  // nothing is printed and the dialogs still return.
  if (FOnPrintThroughTemplate) {
    FOnPrintThroughTemplate(only_marked);
  } else if (const auto* openers = Context().FindLayerOpeners<TGridFormOpeners>();
             openers != nullptr && openers->template_window) {
    openers->template_window(*this, only_marked);
  }
}

void THrprik::JenVybran1Click() {
  if (MarkedRowCount() == 0) {
    pel::core::ShowInfoBox("Pro tisk není vybrán žádný řádek.", 'W');
    return;
  }
  PrintThroughTemplate(true);
}

// An empty string means that no folder was chosen. FAskFolder, when set, replaces the system
// dialog completely.
std::string THrprik::GetDirectory(const std::string& initial) {
  std::optional<std::string> chosen;
  if (FAskFolder) {
    chosen = FAskFolder(initial);
  } else {
    const QString folder = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Vyberte složku :"),
                                                             QString::fromStdString(initial));
    if (!folder.isEmpty()) chosen = folder.toStdString();
  }
  return chosen.value_or(std::string());
}

// ---- the grid's search and replace dialogs -------------------------------------------------

void THrprik::MVyhledatClick() {
  // The grid takes the focus before the dialog opens at the position remembered in FSettings.
  Stringgrid->setFocus();
  Stringgrid->ShowFindDialog(this, FSettings.HledDialLeft, FSettings.HledDialTop);
}

bool THrprik::VyhledavaSe() const { return Stringgrid->HledDial() && Stringgrid->IsFindDialogVisible(); }
bool THrprik::NahrazujeSe() const { return Stringgrid->NahradDial() && Stringgrid->IsReplaceDialogVisible(); }

// True means "was visible and is now hidden", so the caller knows whether to show it again. A
// dialog that was not open gives false.
bool THrprik::VyhledavaniHide() { return VyhledavaSe() && Stringgrid->HideFindDialog(); }
void THrprik::VyhledavaniShow() { Stringgrid->RestoreFindDialog(); }
bool THrprik::NahrazovaniHide() { return NahrazujeSe() && Stringgrid->HideReplaceDialog(); }
void THrprik::NahrazovaniShow() { Stringgrid->RestoreReplaceDialog(); }

// ---- the link menu -------------------------------------------------------------------------------

bool THrprik::MenuItemRightClicked(QAction* item) {
  // While the browser menu is open, another right click is left to the menu it fell on, so a
  // second choice cannot start inside the first.
  if (FLinkPopupBusy || !item) return false;
  // Kept for VyberProhlizecClick, which triggers this item once the browser is chosen.
  FLinkItem = item;
  // For an item that is no link, true makes the filter swallow the release, so the right button
  // does not set the item off.
  if (!IsLinkCaption(item->text().toStdString())) return true;
  // The guard clears the flag on the way out, also after an exception; a flag left set would
  // switch the browser choice off for good.
  FLinkPopupBusy = true;
  struct Free {
    bool& busy;
    ~Free() { busy = false; }
  } free_again{FLinkPopupBusy};
  int tag = 0;
  if (FChooseBrowser) {
    tag = FChooseBrowser();
  } else if (QAction* chosen = PopupMenuWeb->exec(QCursor::pos())) {
    tag = chosen->data().toInt();
  }
  if (tag > 0) VyberProhlizecClick(tag);
  return false;
}

// May be called again after menus were added. The filter is looked up by name and reused, and Qt
// does not install the same filter object twice on one menu, so a click is handled once.
void THrprik::WatchMenuRightClicks() {
  QObject* filter = findChild<QObject*>(QStringLiteral("MenuRightClicks"), Qt::FindDirectChildrenOnly);
  if (!filter) {
    filter = new TMenuRightClickFilter(this, [this](QAction* item) { return MenuItemRightClicked(item); });
    filter->setObjectName("MenuRightClicks");
  }
  // Reaches the menus under the menu bar at the moment of the call; one added later needs another
  // call.
  for (QMenu* m : menuBar()->findChildren<QMenu*>()) m->installEventFilter(filter);
}

// The preference is stored before the item is triggered, because the link opens during trigger().
// A tag without a letter changes nothing and opens nothing.
void THrprik::VyberProhlizecClick(int tag) {
  const char letter = BrowserLetter(tag);
  if (letter == 0) return;
  core::SetPreferredBrowser(std::string(1, letter));
  if (FLinkItem) FLinkItem->trigger();
}

// Takes any paged device, the printer being one case. A form of 1000 by 500 on a page of 2000 by
// 3000 gets min(2, 6) = 2 and covers 2000 by 1000 from the top left corner.
void THrprik::PrintWholeForm(QPagedPaintDevice& device) {
  QPainter painter(&device);
  const QRect page = painter.viewport();
  // The scale below divides by both sizes, so a form without an area is not drawn.
  if (width() <= 0 || height() <= 0) return;
  // The whole form on one page, its proportions kept.
  const double scale = std::min(static_cast<double>(page.width()) / width(),
                                static_cast<double>(page.height()) / height());
  painter.scale(scale, scale);
  render(&painter);
}

void THrprik::iskcelhoformule1Click() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintWholeForm(printer);
}

}  // namespace pel::tableview
