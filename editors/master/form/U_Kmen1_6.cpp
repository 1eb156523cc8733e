/*
 * Runs the master record editor: a tabbed window built from a table of bindings, where each
 * control is tied to one item of the record. The window is built once per application context and
 * reused, so OpenRecord has to reset and refill it for each employee. Values flow from the record
 * to the controls in SetValuesForm and back in StoreControls, which is also run on scratch copies
 * to detect changes or to feed a report or calculator. SaveRecord checks, stores and hands the
 * record to session_, and closeEvent decides whether a save is offered first.
 * OpenMasterEditorForEmployee gathers the access facts, runs the window modally and returns the
 * employee whose list row needs a refresh.
 */
#include "editors/master/form/U_Kmen1_6.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QKeySequence>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTime>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/inform/F_Inform.h"
#include "editors/master/listactions/ListActions.h"
#include "platform/files/shared_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/ConcurrentLinks.h"
#include "editors/master/engine/DiscountNoticeCommand.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/EditorChildItems.h"
#include "editors/master/engine/OwnSchedule.h"
#include "editors/master/form/U_PravdepodForm.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/TableDispatch.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "master/kmen/KmenLayout.h"
#include "records/dfd/DFDFiles.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "base/sessions/TGlobal.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "records/dfd/Udaj_spec.h"
#include "records/notes/EmployeeNoteFile.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/U_WTIF.h"
#include "core/text/utf8.h"
#include "editors/master/engine/DepositedRelease.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

// "3h - ID zástupce" of the master definitions.
constexpr int kDeputyItem = 1576;
// The leading "0" matters: GetDeputyId reads the number in front of "...", so this text is stored
// as deputy 0.
constexpr const char* kNoDeputy = "0...nemá zástupce nebo není uveden";
constexpr const char* kReadOnlyValue = "Data máte k dispozici pouze pro čtení. Změnu hodnoty neumožníme";

// The control becomes a child of `parent`, which owns it. The return after the switch serves a
// kind outside the listed values with a plain text field.
QWidget* make_control(TControlKind kind, QWidget* parent) {
  switch (kind) {
    case TControlKind::Combo: return new ui::TDFDCmbBxEdit(parent);
    case TControlKind::YesNo: return new ui::TDFDYesNoEdit(parent);
    case TControlKind::Number: return new ui::TDFDNumEdit(parent);
    case TControlKind::Text: return new ui::TDFDStrEdit(parent);
    case TControlKind::Date: return new ui::TDFDDateEdit(parent);
  }
  return new ui::TDFDStrEdit(parent);
}

}  // namespace

// The pages must be built before the later steps, because those look controls up by name or walk
// bound_. The font and size snapshot comes last so that it covers the widgets created by all the
// steps before it.
TF_Aktualizace_kmene::TF_Aktualizace_kmene(QWidget* parent) : QDialog(parent) {
  setObjectName("F_Aktualizace_kmene");
  setWindowTitle(QString::fromUtf8("Aktualizace kmenového souboru"));
  setMinimumSize(800, 580);
  auto* layout = new QVBoxLayout(this);

  M_Kmen = new QMenuBar(this);
  M_Kmen->setObjectName("M_Kmen");
  M_Ulozit = M_Kmen->addAction(QString::fromUtf8("Uložit"));
  M_Ulozit->setObjectName("M_Ulozit");
  M_KonecBezKontrol = M_Kmen->addAction(QString::fromUtf8("Ukončit bez kontrol"));
  M_KonecBezKontrol->setObjectName("M_KonecBezKontrol");
  Hledat1 = M_Kmen->addAction(QString::fromUtf8("Hledat"));
  Hledat1->setObjectName("Hledat1");
  Hledat1->setToolTip(QString::fromUtf8("Hledat položku"));
  Hledat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  Hledat1->setShortcutContext(Qt::WindowShortcut);
  addAction(Hledat1);
  connect(Hledat1, &QAction::triggered, this, [this] { HledatPolozkuClick(); });
  mTisk = M_Kmen->addMenu(QString::fromUtf8("Tisk"));
  mTisk->setObjectName("mTisk");
  mtTiskForm = mTisk->addAction(QString::fromUtf8("Tisk formuláře"));
  mtTiskForm->setObjectName("mtTiskForm");
  connect(mtTiskForm, &QAction::triggered, this, [this] { mtTiskFormClick(); });
  M_Zavrit = M_Kmen->addAction(QString::fromUtf8("Zavřít"));
  M_Zavrit->setObjectName("M_Zavrit");
  MNapoveda = M_Kmen->addMenu(QString::fromUtf8("Nápověda"));
  MNapoveda->setObjectName("MNapoveda");
  MSezKmen = MNapoveda->addAction(QString::fromUtf8("Seznam Kmenových Položek"));
  MSezKmen->setObjectName("MSezKmen");
  MObsah = MNapoveda->addAction(QString::fromUtf8("Obsah"));
  MObsah->setObjectName("MObsah");
  MNapoveda->addSeparator();
  M_Verze = MNapoveda->addAction(QString::fromUtf8("Verze"));
  M_Verze->setObjectName("M_Verze");
  connect(MSezKmen, &QAction::triggered, this, [this] { MSezKmenClick(); });
  connect(MObsah, &QAction::triggered, this, [this] { MObsahClick(); });
  connect(M_Verze, &QAction::triggered, this, [this] { M_VerzeClick(); });
  layout->setMenuBar(M_Kmen);
  connect(M_Ulozit, &QAction::triggered, this, [this] { M_UlozitClick(); });
  connect(M_KonecBezKontrol, &QAction::triggered, this, [this] { M_KonecBezKontrolClick(); });
  // Through the close query, as the window's own close button.
  connect(M_Zavrit, &QAction::triggered, this, [this] { close(); });
  // This action sits in no menu, so adding it to the window is what makes its shortcut work.
  ActionResize = new QAction(QStringLiteral("ActionResize"), this);
  ActionResize->setObjectName("ActionResize");
  ActionResize->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F11));
  ActionResize->setShortcutContext(Qt::WindowShortcut);
  addAction(ActionResize);
  connect(ActionResize, &QAction::triggered, this, [this] { ActionResizeExecute(); });
  setProperty("helpContext", kHelpContext);

  auto* top = new QHBoxLayout();
  e_Jmeno = new QLineEdit(this);
  e_Jmeno->setObjectName("e_Jmeno");
  e_Jmeno->setReadOnly(true);
  e_Jmeno->setFocusPolicy(Qt::NoFocus);
  stcb_SoubehOsCis = new QComboBox(this);
  stcb_SoubehOsCis->setObjectName("stcb_SoubehOsCis");
  BtRegisPoj = new QPushButton(QString::fromUtf8("Oznam. slevy"), this);
  BtRegisPoj->setObjectName("BtRegisPoj");
  connect(BtRegisPoj, &QPushButton::clicked, this, [this] { BtRegisPojClick(); });
  bb_ZamDoStavu = new QPushButton(QString::fromUtf8("Převést zaměstnance do stavu"), this);
  bb_ZamDoStavu->setObjectName("bb_ZamDoStavu");
  bb_ZamDoStavu->setStyleSheet("QPushButton { color: red; font-weight: bold; }");
  connect(bb_ZamDoStavu, &QPushButton::clicked, this, [this] { bb_ZamDoStavuClick(); });
  BtSetHlavniPP = new QPushButton(QString::fromUtf8("Nastavit jako hlavní PP"), this);
  BtSetHlavniPP->setObjectName("BtSetHlavniPP");
  // The button starts disabled; UpdateSetMainButton is called at each opening, once the session
  // and the main employment list are filled.
  BtSetHlavniPP->setEnabled(false);
  connect(BtSetHlavniPP, &QPushButton::clicked, this, [this] { BtSetHlavniPPClick(); });
  top->addWidget(e_Jmeno, 1);
  top->addWidget(new QLabel(QString::fromUtf8("3g - Os.číslo hl.PP"), this));
  top->addWidget(stcb_SoubehOsCis);
  top->addWidget(BtRegisPoj);
  top->addWidget(BtSetHlavniPP);
  top->addWidget(bb_ZamDoStavu);
  layout->addLayout(top);
  se_PoznamkaMem = new QPlainTextEdit(this);
  se_PoznamkaMem->setObjectName("se_PoznamkaMem");
  se_PoznamkaMem->setMaximumHeight(60);
  layout->addWidget(se_PoznamkaMem);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1, 1);
  SB_AktKmene = new QStatusBar(this);
  SB_AktKmene->setObjectName("SB_AktKmene");
  SB_AktKmene->setStyleSheet("QStatusBar { color: red; font-weight: bold; }");
  layout->addWidget(SB_AktKmene);
  BuildPages();
  BuildRemainingHolidayGroup();
  BuildNonSeizableLabels();
  ConnectTariffItems();
  BuildWageFormSwitch();
  BuildLinkButtons();
  BuildPickerButtons();
  BuildAccountAndRowMarks();
  ConnectDeductionRows();

  Ramecek = new QFrame(this);
  Ramecek->setObjectName("Ramecek");
  // The frame can lie over a field and still let the mouse through to it.
  Ramecek->setAttribute(Qt::WA_TransparentForMouseEvents);
  Ramecek->hide();
  NastavRamecekOK();
  // Display-only fields are read-only by design.
  for (const char* name : {"e_Jmeno", "ne_ID_Zam", "DFDNumEdiIdPredPP", "DFDNumEditZustatekDnu",
                           "e_SheetDeti_ZamOsCis", "e_SheetDeti_ZamJmeno"}) {
    // A name that matches no widget is skipped, so the list may name fields that a page does not
    // have.
    if (QWidget* w = findChild<QWidget*>(name)) {
      w->setProperty("Tag", -1);
      locked_.push_back(w);
    }
  }
  // From here on the window's event filter sees the events of these controls before the controls
  // do.
  for (QWidget* w : bound_) w->installEventFilter(this);
  stcb_SoubehOsCis->installEventFilter(this);
  SetFixedItemLists();
  TrackPageChanges();
  ConnectControlStates();
  // A list box asks for no more width than a short entry: sized by its
  // longest entry ("0...neuplatňuje slevu na dani (nepodepsal prohlášení)")
  // it made every page wider than the window, its captions and fields
  // scrolled off to the side; the open list still shows each entry whole.
  for (QComboBox* box : PageControl1->findChildren<QComboBox*>()) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
  }
  // The sizes the rescaling key scales from.
  resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
  design_size_ = size();
  // The point size is kept beside each widget, so rescaling starts from the built size and not
  // from the result of an earlier rescale.
  for (QWidget* w : findChildren<QWidget*>()) design_fonts_.emplace_back(w, w->font().pointSizeF());
}

// The session is closed here too, for a window destroyed without passing through closeEvent.
TF_Aktualizace_kmene::~TF_Aktualizace_kmene() { session_.Close(); }

void TF_Aktualizace_kmene::mtTiskFormClick() { ui::PrintFormWithDialog(this); }

void TF_Aktualizace_kmene::MSezKmenClick() {
  context_.ShowHelp(kHelpContext);
}

// Both help entries lead to the same help context.
void TF_Aktualizace_kmene::MObsahClick() { MSezKmenClick(); }

void TF_Aktualizace_kmene::M_VerzeClick() { ui::ShowVersionDialog(this); }

// Scales the fonts by the smaller of the width and height ratios to the built size, so the text
// fits in both directions. Built at 800x580 and enlarged to 1600x870, the ratios are 2 and 1.5, so
// a 10 point font becomes 15. Repeated use does not add up, because the stored design sizes are
// the base.
void TF_Aktualizace_kmene::ActionResizeExecute() {
  if (design_size_.isEmpty()) return;
  const qreal factor = std::min(static_cast<qreal>(width()) / design_size_.width(),
                                static_cast<qreal>(height()) / design_size_.height());
  const bool shown = isVisible();
  hide();
  for (const auto& [w, points] : design_fonts_) {
    // A widget may have been destroyed since the snapshot, and a font set in pixels reports a
    // point size of -1; neither can be scaled.
    if (w.isNull() || points <= 0) continue;
    QFont f = w->font();
    f.setPointSizeF(std::clamp(points * factor, 8.0, 48.0));
    w->setFont(f);
  }
  if (shown) show();
}

// Enables the main window, if there is one, and then minimises the top-level windows that are
// visible and not yet minimised.
void TF_Aktualizace_kmene::MinimizeApplication() {
  QWidget* main_window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  if (main_window != nullptr) main_window->setEnabled(true);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized()) w->showMinimized();
}

void TF_Aktualizace_kmene::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Goes on for the change to minimised alone. minimizing_ stops a second run when minimising the
  // other windows brings a further state change back here.
  if (event->type() != QEvent::WindowStateChange || !isMinimized() || minimizing_) return;
  minimizing_ = true;
  try {
    MinimizeApplication();
  } catch (...) {
    // The editor alone stays minimised.
  }
  // Reached after a failure as well, since the handler above swallows it; otherwise the flag would
  // block later minimising.
  minimizing_ = false;
}

// Builds the tabs and then walks the bindings once, creating the control, its label and, where
// needed, its group box. bound_ and bound_items_ grow in step, one entry per binding. A control
// that could not be tied to an item is disabled and gets code 0.
void TF_Aktualizace_kmene::BuildPages() {
  // One scroll page per tab, one group box per group, in the table's order.
  std::vector<QWidget*> pages;
  // One map per page, so the same group name on two pages gives two separate boxes.
  std::vector<QMap<QString, QFormLayout*>> groups(kEditorPageCount);
  for (int p = 0; p < kEditorPageCount; ++p) {
    auto* scroll = new QScrollArea(PageControl1);
    auto* page = new QWidget(scroll);
    page->setObjectName(kEditorPageNames[p]);
    new QVBoxLayout(page);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    PageControl1->addTab(scroll, QString::fromUtf8(kEditorPageCaptions[p]));
    pages.push_back(page);
  }
  // The child rows' entries, read once for the whole build.
  std::optional<TPinnedChildEntries> pinned_children;
  for (const TEditorBinding& b : EditorBindings()) {
    QWidget* page = pages.at(b.page);
    const QString group = QString::fromUtf8(b.group);
    // The first binding that names a group creates its box, and later ones on that page add rows
    // to it. The order of the bindings is therefore the order on the screen.
    QFormLayout* form = groups[b.page].value(group, nullptr);
    if (form == nullptr) {
      auto* box = new QGroupBox(page);
      box->setObjectName(group);
      // The groups whose caption says what their fields are about.
      static const QMap<QString, const char*> kGroupTitles = {
          // The dates of the employment before this one: the start of
          // this one is "3abc - VznikPP" of the group below.
          {QStringLiteral("gb_PredchoziPP"), "Předchozí pracovní poměr"},
          {QStringLiteral("gb_Adresa"), " Adresa bydliště"},
          {QStringLiteral("gb_PobytCR"), " Adresa pobytu v ČR (je-li trvalý pobyt mimo ČR) "},
          {QStringLiteral("gb_Nerezidenti"), "Daňový nerezident ČR"},
          {QStringLiteral("gb_UdajeDalsiMesic"), "Údaje pro příští měsíc"},
          {QStringLiteral("gb_TrvajiciNemoc"), "Trvající nemoc"},
          {QStringLiteral("gb_Bankrot"), "Osobní bankrot a bonusy"},
      };
      if (const auto title = kGroupTitles.constFind(group); title != kGroupTitles.constEnd())
        box->setTitle(QString::fromUtf8(title.value()));
      form = new QFormLayout(box);
      static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
      groups[b.page].insert(group, form);
    }
    QWidget* control = make_control(b.kind, form->parentWidget());
    control->setObjectName(QString::fromUtf8(b.control));
    control->setProperty("item", b.item);
    // The control takes the item its caption names by key ("12a - Základní
    // mzda"): the numbers beside the captions count the items otherwise
    // than the definition file does, and a control on the wrong item would
    // show and save another value. A caption whose key the file lacks
    // leaves the control unbound and disabled.
    records::Type_Udaj_spec_obj spec;
    // The key from the caption comes first. If it is empty, the control's name is looked up among
    // the child rows, whose entries are loaded when the first such control turns up and then
    // reused.
    std::string key = EditorItemKey(b);
    // The child rows' fields have keys of their own that no caption names.
    if (key.empty() && !pinned_children) pinned_children = PinnedChildEntries();
    const std::optional<TChildItem> child = key.empty() ? ChildRowItem(b.control, *pinned_children) : std::nullopt;
    if (child) key = child->key;
    // Loading is not enough: the key of the definition found must equal the one asked for, or the
    // control stays unbound.
    if (!key.empty() && spec.LoadByKey(1, key) && records::DefKey(spec.Definition()) == key) {
      // An item that repeats needs to know which element the control shows. A child row brings its
      // own occurrence; for the others it comes from the control's name, and zero leaves the
      // specification as loaded.
      if (child) spec.SetOccurrence(static_cast<std::uint16_t>(child->occurrence));
      else if (const int element = EditorItemOccurrence(b.control); element > 0)
        spec.SetOccurrence(static_cast<std::uint16_t>(element));
      (void)dynamic_cast<ui::TDfdBound*>(control)->SET_Udaj_spec(spec, false);
      if (auto* number = dynamic_cast<ui::TDFDNumEdit*>(control)) number->SetStoredScale(EditorStoredScale(key));
      // The change log reads the item again by code: the code that reaches
      // this line, which is not always the line's own number.
      bound_items_.push_back(records::DfdFiles()->CodeOf(1, spec.Definition()));
    } else {
      control->setEnabled(false);
      bound_items_.push_back(0);
    }
    auto* label = new QLabel(QString::fromUtf8(b.label), form->parentWidget());
    // The labels of the month rows show their periods.
    const QString name = control->objectName();
    // The current period's sick-pay base is what the computation left.
    if (name == "cb_KdnyPrumNP_13" || name == "ne_VymZaklNP_13") control->setEnabled(false);
    // The suffix after the prefix is carried over to the label: "cb_KdnyPrumNP_13" gives
    // "L_ObdobiNP_13", which lets the label of one row be found by name. The cut positions 14 and
    // 17 are the lengths of the two prefixes.
    if (name.startsWith("cb_KdnyPrumNP_")) label->setObjectName("L_ObdobiNP_" + name.mid(14));
    else if (name.startsWith("ne_TydenUvazVMes_")) label->setObjectName("L_TydenUvazVMes_" + name.mid(17));
    form->addRow(label, control);
    // The "Bez nařízení" mark of a deduction row sits beside its note.
    if (name.startsWith("se_SR_Poznamka_")) {
      auto* mark = new QCheckBox(QString::fromUtf8("Bez nařízení"), form->parentWidget());
      mark->setObjectName("chb_SR_BezNarizeni_" + name.mid(15));
      form->addRow(QString(), mark);
      // The position in this vector is used as the deduction row index when filling and storing,
      // so the bindings must list the notes in row order.
      without_order_marks_.push_back(mark);
    }
    bound_.push_back(control);
  }
  // Check boxes of one item each (by its key in the definition file), in
  // the group of their page.
  const struct {
    const char* group;
    const char* name;
    const char* caption;
    const char* item;
    int page;
  } plain_marks[] = {
      {"GroupBox5", "ChB_VolnyPristupTrh", "2u - Má volný přístup na trh práce", "K1427", 8},
      {"gb_StarobniDuchod", "CkB_StarobniDuchodSnizenyVek", "63j - Snížený důchodový věk", "K1430", 4},
      // The registration notices report the foreign legislation (2x).
      {"GroupBox8", "ChB_CiziPravniPredpis", "2x - Příslušnost k cizím právním předpisům", "K1433", 8},
      // The supporting person of the children's rebate.
      {"GB_VyzivOsoba", "ChB_JeZTP_PVO", "58j - Je držitelem průkazu ZTP/P", "K1452", 7},
      {"GB_VyzivOsoba", "ChB_JeVo", "58k - Děti vyživuje i jiná osoba", "K1453", 7},
  };
  // These boxes are not in bound_. SetValuesForm and StoreControls read and write them by the item
  // key kept in plain_marks_, so a box left out of that list would be neither filled nor saved.
  for (const auto& m : plain_marks) {
    auto* group = findChild<QGroupBox*>(QString::fromUtf8(m.group));
    auto* form = group != nullptr ? qobject_cast<QFormLayout*>(group->layout()) : nullptr;
    // A mark whose group was not built on any page is left out altogether.
    if (form == nullptr) continue;
    auto* mark = new QCheckBox(QString::fromUtf8(m.caption), group);
    mark->setObjectName(QString::fromUtf8(m.name));
    form->addRow(QString(), mark);
    plain_marks_.emplace_back(mark, m.item);
    // The clicked signal comes from the user, not from setChecked, so filling a record does not
    // mark the page as changed.
    connect(mark, &QCheckBox::clicked, this, [this, page = m.page] { page_checks_.MarkPageChanged(page); });
  }
  // The calendar button sits beside the schedule it shows.
  if (auto* schedule = findChild<QWidget*>("cb_RozvrhPracDoby")) {
    auto* form = static_cast<QFormLayout*>(schedule->parentWidget()->layout());
    b_RozvrhPracDoby = new QPushButton(QString::fromUtf8("Rozvrh"), schedule->parentWidget());
    b_RozvrhPracDoby->setObjectName("b_RozvrhPracDoby");
    form->addRow(QString(), b_RozvrhPracDoby);
    connect(b_RozvrhPracDoby, &QPushButton::clicked, this, [this] { b_RozvrhPracDobyClick(); });
  }
  // The rebate amounts of the processed month head the children page.
  if (auto* children = findChild<QWidget*>("S_Deti")) {
    auto* layout = static_cast<QVBoxLayout*>(children->layout());
    auto* amounts = new QLabel(children);
    amounts->setObjectName("L_SlevyDetiKonstanty");
    // Both labels are inserted at position 0, so the heading added second ends up above the
    // amounts.
    layout->insertWidget(0, amounts);
    auto* heading = new QLabel(children);
    heading->setObjectName("L_VyseSlevyNadpis");
    layout->insertWidget(0, heading);
  }
  // A current-month child control hands its value to its grid cell of the
  // processed month, which stands for the same element.
  for (int l = 1; l <= 12; ++l) {
    for (const char* current : {"yn_AktSlevaNaDeti_ZTPP_%1", "cb_AktVyseDanZvyh_%1"}) {
      auto* from = findChild<QComboBox*>(QString(current).arg(l));
      if (from == nullptr) continue;
      const bool flag = QString(current).startsWith("yn_");
      // The month is read when the signal fires and not when the connection is made, so one
      // connection serves every later opening. With row 3 and month 5 the flag control goes to
      // "yn_SlevaNaDeti_ZTPP_3_5".
      connect(from, &QComboBox::currentIndexChanged, this, [this, l, flag, from](int index) {
        const QString grid = flag ? QString("yn_SlevaNaDeti_ZTPP_%1_%2") : QString("cb_MesVyseDanZvyh_%1_%2");
        auto* cell = findChild<QComboBox*>(grid.arg(l).arg(opening_month_));
        // The index is handed over, not the text, so both boxes must list their choices in the
        // same order. An index beyond the cell's list is ignored.
        if (cell != nullptr && cell != from && index < cell->count()) cell->setCurrentIndex(index);
      });
    }
  }
  // The deputy is picked, never typed: the field only shows him.
  if (auto* base = findChild<QGroupBox*>("gb_Zaklad")) {
    auto* form = static_cast<QFormLayout*>(base->layout());
    auto* row = new QWidget(base);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // This text is also the source of the stored value: StoreControls takes the deputy's number
    // from it through GetDeputyId.
    e_IDzastupce = new QLineEdit(row);
    e_IDzastupce->setObjectName("e_IDzastupce");
    e_IDzastupce->setReadOnly(true);
    b_IDzastupce = new QPushButton(QString::fromUtf8("..."), row);
    b_IDzastupce->setObjectName("b_IDzastupce");
    b_IDzastupceNul = new QPushButton(QString::fromUtf8("0"), row);
    b_IDzastupceNul->setObjectName("b_IDzastupceNul");
    line->addWidget(e_IDzastupce, 1);
    line->addWidget(b_IDzastupce);
    line->addWidget(b_IDzastupceNul);
    form->addRow(QString::fromUtf8("3h - ID zástupce"), row);
    connect(b_IDzastupce, &QPushButton::clicked, this, [this] { b_IDzastupceClick(); });
    connect(b_IDzastupceNul, &QPushButton::clicked, this, [this] { b_IDzastupceNulClick(); });
  }
  // The calculator's "K" buttons sit beside the averages they fill.
  for (const auto& [field, purpose] : {std::pair{"ne_PrumZP", 0}, std::pair{"ne_PrumZPNaslQ", 1}}) {
    auto* average = findChild<QWidget*>(field);
    if (average == nullptr) continue;
    auto* form = static_cast<QFormLayout*>(average->parentWidget()->layout());
    auto* button = new QPushButton(QStringLiteral("K"), average->parentWidget());
    button->setObjectName(purpose == 0 ? "b_pravdepPrumAkt" : "b_pravdepPrumPristi");
    button->setToolTip(QString::fromUtf8("Kalkulačka pravděpodobného výdělku"));
    form->addRow(QString(), button);
    (purpose == 0 ? b_pravdepPrumAkt : b_pravdepPrumPristi) = button;
    connect(button, &QPushButton::clicked, this, [this, p = purpose] { b_pravdepPrumClick(p); });
  }
  // Page 5 must be the deductions page in the page table. The report button is inserted at the top
  // after the ordering button, so it stands above it.
  QWidget* deductions = pages.at(5);
  btb_SrazkyZamPreskup = new QPushButton(QString::fromUtf8("Srážky - uspořádání"), deductions);
  btb_SrazkyZamPreskup->setObjectName("btb_SrazkyZamPreskup");
  static_cast<QVBoxLayout*>(deductions->layout())->insertWidget(0, btb_SrazkyZamPreskup);
  connect(btb_SrazkyZamPreskup, &QPushButton::clicked, this, [this] { btb_SrazkyZamPreskupClick(); });
  btb_SrazkyZamSest = new QPushButton(QString::fromUtf8("Srážky - sestava"), deductions);
  btb_SrazkyZamSest->setObjectName("btb_SrazkyZamSest");
  static_cast<QVBoxLayout*>(deductions->layout())->insertWidget(0, btb_SrazkyZamSest);
  connect(btb_SrazkyZamSest, &QPushButton::clicked, this, [this] { btb_SrazkyZamSestClick(); });
}

// Loads one employee into the reused window. session_.Open has to come first, because the note,
// the edited record and the read-only state used below are taken from the session. The flags left
// by the previous employee are cleared before that.
void TF_Aktualizace_kmene::OpenRecord(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& record,
                                      const TOpeningFacts& facts, const TOpeningEnv& env) {
  forced_close_ = false;
  activation_check_ = false;
  refused_control_ = nullptr;
  PageControl1->setCurrentIndex(0);
  session_.Open(list, record, facts, env);
  session_.AttachNotes(Notes);
  se_PoznamkaMem->setPlainText(QString::fromStdString(session_.NoteText()));
  // Without an attached note list there is nowhere to save a note, so the field is locked even if
  // the session would allow writing.
  se_PoznamkaMem->setReadOnly(session_.NoteReadOnly || Notes == nullptr);
  state_out_ = env.state_out;
  opening_month_ = env.processed_month;
  // Takes the year from a text such as "05/2024": four characters from position 3 give 2024. A
  // text shorter than seven characters gives 0.
  processing_year_ = env.period_text.size() >= 7 ? [&] { int code = 0; return static_cast<int>(core::ValIntBlankZero(env.period_text.substr(3, 4), code)); }() : 0;
  PrepareTableCodeLists();
  const bool schedule_error = LoadOpeningSchedules(record);
  SetValuesForm();
  ResetPageChecks();
  e_Jmeno->setText(QString::fromStdString(record.m().text(kmen::PRIJMENI) + " " + record.m().text(kmen::KRESTNI)));
  FillMainEmploymentCombo(session_.MainEmploymentText);
  BtRegisPoj->setEnabled(session_.RegisPojEnabled);
  // Offered when the session runs with its checks off and the record may be written.
  bb_ZamDoStavu->setVisible(session_.ChecksOff && !session_.ReadOnlyMode);
  M_KonecBezKontrol->setEnabled(!session_.ReadOnlyMode);
  UpdateSetMainButton();
  setWindowTitle(QString::fromStdString(session_.Caption));
  ApplyReadOnlyState();
  ApplyControlStates();
  // The processing period as the caller found it ("MM/YYYY").
  processing_month_ = env.processed_month;
  // The page checks get the same month and year as the form, so that both judge the record by one
  // period.
  page_checks_.Modes.processed_month = processing_month_;
  page_checks_.Modes.processed_year = processing_year_;
  LockActivityChange();
  BindWeeklyHoursMonths(processing_year_);
  SetSicknessBasePeriods();
  ShowAnnualEntitlementWeeks();
  RemainingHolidayOnChange(Named("ne_DovNarokHod"));
  TakeSubsistenceAmount();
  UpdateNonSeizableAmount();
  if (facts.personnel_clerk) HidePayrollOnlyControls();
  // The hint needs both a reported schedule error and a list with something to choose from.
  if (auto* schedule = qobject_cast<QComboBox*>(Named("cb_RozvrhPracDoby"));
      schedule_error && schedule != nullptr && schedule->count() > 0)
    core::InformOk("Info", "Kvůli chybě rozvrhu možná budete chtít vybrat Rozvrh = 0");
  // The status text is not set after a failed opening: its message says why.
  if (!session_.OpenFailed) SetStatusText(session_.StatusText);
  else SB_AktKmene->clearMessage();
}

// Hands over what the screen shows at this moment, including values not yet saved. Without an
// installed opener or an open record the button does nothing.
void TF_Aktualizace_kmene::BtRegisPojClick() {
  const TDiscountNoticeOpener* open = DiscountNoticeOpener();
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (open == nullptr || record == nullptr) return;
  TDiscountNoticeEntry entry;
  if (auto* participation = qobject_cast<QComboBox*>(Named("cb_UcastNaNP")))
    entry.participation_caption = participation->currentText().toStdString();
  if (auto* reason = qobject_cast<QComboBox*>(Named("cb_DuvodSlevaPoj")))
    entry.reason_caption = reason->currentText().toStdString();
  // A date field that is not on the form gives an empty date instead of stopping the notice.
  const auto date_of = [this](const char* name) {
    auto* edit = dynamic_cast<ui::TDFDDateEdit*>(Named(name));
    return edit ? edit->AsDate() : core::TYPDATUM{};
  };
  entry.applied_from = date_of("de_UplatnitSlevuSP_Od");
  entry.applied_to = date_of("de_UplatnitSlevuSP_Do");
  entry.registration = date_of("de_RegistraceSlevaSP");
  entry.processing_year = processing_year_;
  entry.processing_month = processing_month_;
  entry.employee_id = record->EmployeeId();
  (*open)(entry, EditorTable, *record);
}

// Rebuilds the list of personal numbers offered as the main employment. The two parts of the
// identity number are trimmed and joined from the screen, so a typed correction counts before it
// is saved.
void TF_Aktualizace_kmene::FillMainEmploymentCombo(const std::string& current) {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  pel::master::TExtObjectListKmen* list = session_.MasterList();
  stcb_SoubehOsCis->clear();
  const auto candidates =
      record != nullptr && list != nullptr
          ? FillMainEmploymentCandidates(
                *list, *record, record->m().u8(kmen::SOUBEH) != 0, current,
                core::TrimSpaces(TextOf("se_RodneCIS1")) + core::TrimSpaces(TextOf("se_RodneCis2")),
                session_.ReadOnlyMode)
          : std::nullopt;
  // With no list of candidates the current text is the single entry, so the stored main employment
  // is still shown and is read back on save.
  if (!candidates) {
    stcb_SoubehOsCis->addItem(QString::fromStdString(current));
    return;
  }
  for (const std::string& item : candidates->items) stcb_SoubehOsCis->addItem(QString::fromStdString(item));
  stcb_SoubehOsCis->setCurrentIndex(candidates->selected);
}

// Copies the record into the controls. Lists are set before the values that are selected in them,
// and the deduction snapshot is taken after the values. Both guards below undo their switch on
// leaving the method, including by an exception.
void TF_Aktualizace_kmene::SetValuesForm() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  // Filled values are no user's changes: nothing is derived from them one by one.
  opening_ = true;
  struct TOpeningEnd {
    bool& flag;
    ~TOpeningEnd() { flag = false; }
  } opening_end{opening_};
  // A read-only record shows what it holds without reporting values its
  // lists lack; the switch is on again whatever happens.
  ui::SetReportMissingComboValues(!session_.ReadOnlyMode);
  struct TReportOn {
    ~TReportOn() { ui::SetReportMissingComboValues(true); }
  } report_on;
  // Messages gathered while the code lists are filled are shown together after the fill and not
  // one by one in the middle of it.
  std::string collected;
  try {
    if (BeforeFill) BeforeFill();
    SetOpeningItemLists(*record);
    for (QWidget* w : bound_) {
      // Controls without an item are skipped; they were disabled when the pages were built.
      auto* bound = dynamic_cast<ui::TDfdBound*>(w);
      if (bound != nullptr && bound->IsBound()) (void)bound->SET_Value(*record, false);
    }
    (void)FillCodeListCombos(*record, collected);
    ApplyWageForms();
    LoadSupplementMarks(*record);
    for (std::size_t r = 0; r < without_order_marks_.size(); ++r) {
      without_order_marks_[r]->setChecked(
          record->m().flag(pel::master::Member(kmen::SR, static_cast<int>(r), pel::master::sr_row::BEZNARIZENI)));
    }
    for (const auto& [mark, item] : plain_marks_) {
      std::string text;
      double value = 0;
      // The box is ticked when the item could be read and is not zero; a failed read leaves it
      // clear.
      mark->setChecked(record->GetItemByKey(item, text, value) && value != 0);
    }
    // The snapshot is read from the controls and not from the record, so a difference caused
    // purely by how a control shows a value is not mistaken for an edit in DeductionRowsChanged.
    deduction_rows_filled_ = DeductionRowsShown();
    DeputyId = SetDeputy(record->m().i32(kmen::IDZASTUPCE));
  } catch (const std::exception& e) {
    // The window still opens after a failed fill. The session is marked, and OpenRecord then
    // clears the status bar instead of showing the usual text.
    core::InformOk("Info", std::string("Chyba create formuláře - Sekce 6 ") + e.what());
    session_.MarkOpenFailed();
  }
  (void)core::InformOkIfText("", collected);
  ShowDefaultPlacesOfWork();
}

void TF_Aktualizace_kmene::ShowDefaultPlacesOfWork() {
  // A place of work not entered shows the company's municipality code. The
  // record takes it with the next save; until then it is no change of the
  // user's, so a close without other changes asks nothing.
  places_of_work_shown_.clear();
  params::TParam* company = params::CompanyParamsOrNull();
  std::string text;
  double code = 0;
  // No company, no such item or a zero code means there is no default to show, and the combos stay
  // as the record filled them.
  if (company == nullptr || !company->GetItemByKey("P619", text, code) || code == 0) return;
  const auto municipality = static_cast<std::int32_t>(code);
  for (const char* name : {"cb_FU_KodMistoVykonuZUJobceSmlouva", "cb_FU_KodMistoVykonuZUJobceSkutecne"}) {
    auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(name));
    // A place of work already chosen is kept.
    if (combo == nullptr || combo->SelectedNumber() != 0) continue;
    const QSignalBlocker quiet(combo);
    combo->SelectByNumber(municipality);
    // Remembered only if the selection took effect, which needs the code to be in the combo's
    // list. ControlsChanged uses these pairs to leave the default out of the comparison.
    if (combo->SelectedNumber() == municipality) places_of_work_shown_.emplace_back(name, municipality);
  }
}

// Moves the screen into `record` in two passes: the first only looks for refused values, the
// second writes. If writing throws, the result is false but the fields written before it stay in
// `record`. Callers that just want to look therefore pass a copy, with `tell` false to suppress
// messages and the jump to the field.
bool TF_Aktualizace_kmene::StoreControls(pel::master::Type_Kmen_obj& record, bool tell) {
  // A field holding what its item cannot take ("35OOOx" in 12a) is refused
  // before the record takes anything: the clerk is shown the field.
  for (QWidget* w : bound_) {
    auto* bound = dynamic_cast<ui::TDfdBound*>(w);
    // A disabled control is not held against the user here, since he could not correct it. The
    // second pass does write it if it is bound.
    if (bound == nullptr || !bound->IsBound() || !w->isEnabled()) continue;
    const std::string refused = bound->RefusedValue();
    if (refused.empty()) continue;
    if (tell) {
      core::InformOk("Chyba", refused);
      ShowRefusedField(w);
    }
    return false;
  }
  for (QWidget* w : bound_) {
    auto* bound = dynamic_cast<ui::TDfdBound*>(w);
    // The combo test below leaves out the yes/no fields, so these are written even when nothing is
    // selected in them.
    auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w);
    if (bound == nullptr || !bound->IsBound()) continue;
    // A combo without a selection keeps the stored value.
    if (combo != nullptr && dynamic_cast<ui::TDFDYesNoEdit*>(w) == nullptr && combo->currentIndex() < 0) continue;
    try {
      (void)bound->GET_Value(record);
    } catch (const std::exception& e) {
      if (tell) {
        core::InformOk("Chyba", ui::FieldCaption(w) + ": " + e.what());
        ShowRefusedField(w);
      }
      return false;
    }
  }
  // The deputy, the plain marks and the deduction marks have no entry in bound_, so each needs its
  // own store step after the loops.
  record.m().set_i32(kmen::IDZASTUPCE, GetDeputyId());
  for (const auto& [mark, item] : plain_marks_) (void)record.SetItemByKey(item, mark->isChecked() ? "1" : "0");
  StoreMonthUnit(record);
  StoreSupplementMarks(record);
  // The index is the deduction row, the same order in which SetValuesForm filled these marks.
  for (std::size_t r = 0; r < without_order_marks_.size(); ++r) {
    record.m().set_u8(pel::master::Member(kmen::SR, static_cast<int>(r), pel::master::sr_row::BEZNARIZENI),
                      without_order_marks_[r]->isChecked() ? 1 : 0);
  }
  return true;
}

// Answers by trial: two copies are made of the edited record, the screen is stored into one, and
// the bytes of both are compared. The edited record itself is not touched. The note is compared
// first, as it is not part of the record.
bool TF_Aktualizace_kmene::ControlsChanged() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return false;
  if (core::TrimSpaces(se_PoznamkaMem->toPlainText().toStdString()) != session_.NoteText()) return true;
  auto before = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  auto after = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  // The company's place of work shown for an empty one is what the record
  // is compared with.
  for (const auto& [name, code] : places_of_work_shown_) {
    auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromStdString(name)));
    if (combo == nullptr || !combo->IsBound()) continue;
    const std::string key = records::DefKey(combo->Spec().Definition());
    std::string text;
    double value = 0;
    // The default is put into the copy that stands for the stored state. If the record holds 0 and
    // the screen shows the default 500, both copies have 500 and are equal; if the user picks 600,
    // they differ.
    if (before->GetItemByKey(key, text, value) && value == 0) (void)before->SetItemByKey(key, std::to_string(code));
  }
  // A value the record cannot take counts as a change: saving tells why.
  if (!StoreControls(*after, false)) return true;
  // The images are kept in locals because the byte ranges compared below point into them.
  const auto a = before->Image();
  const auto b = after->Image();
  return !std::ranges::equal(a.m().bytes(), b.m().bytes());
}

// Saves the note alone for a read-only opening and the whole record otherwise. PageRefused tells
// the caller that the user has something to correct, and closeEvent keeps the window open for it.
// The note is written after the record, so a failed record save leaves it unsaved as well.
TSaveOutcome TF_Aktualizace_kmene::SaveRecord(bool closing) {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return TSaveOutcome::NotSaved;
  if (session_.ReadOnlyMode) {
    // Only the note: nothing of a read-only opening reaches the master file.
    if (!se_PoznamkaMem->isReadOnly()) {
      std::string memo = se_PoznamkaMem->toPlainText().toStdString();
      // The field is refilled from the string SaveNote worked on, so the screen and the stored
      // note agree.
      if (session_.SaveNote(memo)) session_.ListRefreshNeeded = true;
      se_PoznamkaMem->setPlainText(QString::fromStdString(memo));
    }
    return TSaveOutcome::NotSaved;
  }
  // In check-all mode nothing is saved before every page passed.
  if (page_checks_.Modes.check_all && !CheckAllPages()) return TSaveOutcome::PageRefused;
  TSaveSteps steps;
  // A save that failed has left its changes in the record: what was last
  // saved is what the garnishments released or taken back are judged by.
  auto saved = pel::master::Type_Kmen_obj::CreateFromRecord(session_.OriginalRecord);
  // The second comparison is needed after a failed save. The typed values are then already in the
  // edited record, so ControlsChanged finds no difference, while the last saved image still
  // differs.
  if (ControlsChanged() || !std::ranges::equal(record->Image().m().bytes(), session_.OriginalRecord.m().bytes())) {
    // The rows shown and the rows last saved are captured now, while the work runs when
    // session_.Save calls the step. With nothing to add or remove, it reports success without
    // opening the banks or accounts.
    steps.release_table = [this, shown = ReleaseRowsShown(), stored = StoredReleaseRows(*saved),
                           id = record->EmployeeId()] {
      const TReleaseRows rows = DepositedRowsToRelease(shown, stored);
      if (rows.to_add.empty() && rows.to_remove.empty()) return true;
      TReleaseLinks links;
      links.master_stream = session_.MasterList() != nullptr ? session_.MasterList()->FileStream() : nullptr;
      // Without the caller's table, the account, bank and payee links are left as TReleaseLinks
      // sets them up.
      if (EditorTable != nullptr) {
        EditorTable->EnsureBanksAndDeductionAccounts();
        links.accounts = EditorTable->EOLUcSraz.get();
        links.banks = EditorTable->EOLBankyC.get();
        links.payees = EditorTable->EOLBankPrij.get();
      }
      return UpdateReleaseTable(rows, id, links);
    };
  }
  // From this point the edited record holds the typed values, whether or not the save below
  // succeeds.
  if (!StoreControls(*record, true)) return TSaveOutcome::PageRefused;
  steps.logged_items = bound_items_;
  // The deputy field is not among the bound controls, so its item code is added for the change log
  // by hand.
  steps.logged_items.push_back(kDeputyItem);
  steps.list_column_keys = ListColumnKeys;
  // The main employment by the personal number that leads its text.
  const std::string main_text = core::TrimSpaces(stcb_SoubehOsCis->currentText().toStdString());
  // Reads the leading digits only, so "1234 ..." gives 1234. The limit of nine digits keeps the
  // largest value, 999999999, within an int, so std::stoi cannot overflow. A text without leading
  // digits leaves the step's number unset.
  std::size_t digits = 0;
  while (digits < main_text.size() && digits < 9 && main_text[digits] >= '0' && main_text[digits] <= '9') ++digits;
  if (digits > 0) steps.main_personal_number = std::stoi(main_text.substr(0, digits));
  // An employee put into the register: the GDPR log keeps the activation.
  steps.gdpr_activation = activation_check_;
  if (params::TParam* param = params::CompanyParamsOrNull()) {
    std::string text;
    double kept = 0;
    steps.gdpr_log_kept = param->GetItemByKey("P326", text, kept) && kept != 0;
  }
  const TSaveOutcome outcome = session_.Save(steps);
  if (outcome == TSaveOutcome::Saved) {
    // Only once the record no longer names it is the own schedule freed:
    // a save that failed leaves the employee on it.
    ReconcileOwnSchedule(closing);
    // These flags are cleared after a successful save alone, so a failed one can be repeated with
    // the activation still in force.
    activation_check_ = false;
    page_checks_.Modes.activation_check = false;
    session_.AutoRepaired = session_.SaveWithoutAsking = false;
    std::string memo = se_PoznamkaMem->toPlainText().toStdString();
    if (session_.SaveNote(memo)) session_.ListRefreshNeeded = true;
    se_PoznamkaMem->setPlainText(QString::fromStdString(memo));
  }
  return outcome;
}

// Packs the three own-schedule members into one structure, lets the engine function of the same
// name update it and copies the result back. The namespace is spelled out because this method
// would otherwise hide that function. The schedule number comes from the last saved record, not
// from the screen.
void TF_Aktualizace_kmene::ReconcileOwnSchedule(bool closing) {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || session_.ReadOnlyMode) return;
  TOwnSchedule own{OwnScheduleNo, OwnSchedulePos, OwnScheduleRecord};
  (void)editors::master::ReconcileOwnSchedule(own, record->EmployeeId(), OrigOwnScheduleNo,
                                              session_.OriginalRecord.m().u8(kmen::KALENDAR), closing,
                                              EditorTable != nullptr ? EditorTable->EOLRozvrhPD() : nullptr);
  OwnScheduleNo = own.number;
  OwnSchedulePos = own.position;
  OwnScheduleRecord = own.record;
}

void TF_Aktualizace_kmene::M_UlozitClick() {
  // Outside check-all mode the page shown must pass its check, as when it
  // is left (the focused field's own check with it); check-all mode checks
  // every page in the save itself.
  if (!session_.ReadOnlyMode && !page_checks_.Modes.check_all && session_.EditedRecord() != nullptr &&
      !CheckShownPage()) {
    return;
  }
  // The clerk sees that the record went to disk, and when: a refused or
  // failed save has said why in its own message.
  if (SaveRecord() == TSaveOutcome::Saved)
    SetStatusText(std::string(kSavedStatusText) + QTime::currentTime().toString("HH:mm:ss").toStdString());
}

void TF_Aktualizace_kmene::M_KonecBezKontrolClick() {
  // The question is asked just when something would be lost. The answer 6 means yes; any other
  // answer keeps the editor open.
  if (!session_.ReadOnlyMode && ControlsChanged() &&
      core::InformYesNo("Ukončit násilně?",
                        "Zvolili jste násilné ukončení programu.\r"
                        "Program tedy neprovede většinu kontrol, ale také NEULOŽÍ žádnou změnu\r"
                        "Chcete SKUTEČNĚ násilně ukončit?",
                        false) != 6) {
    return;
  }
  // Must be set before close, because closeEvent reads it to skip the questions and the save.
  forced_close_ = true;
  close();
}

// The Esc key of a dialog arrives here. Passing it to close sends it through the same questions as
// the close button.
void TF_Aktualizace_kmene::reject() { (void)close(); }

// Decides between asking, saving silently and just closing. Either the event is ignored and the
// session stays open, or the session is closed and the event accepted. The base class handler is
// not called, since it would lead back to reject.
void TF_Aktualizace_kmene::closeEvent(QCloseEvent* event) {
  // Closing never drops the user's changes unasked (of a read-only opening,
  // the note's).
  if (!forced_close_ && session_.ReadOnlyMode && !se_PoznamkaMem->isReadOnly() &&
      core::TrimSpaces(se_PoznamkaMem->toPlainText().toStdString()) != session_.NoteText()) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    if (answer == 2) {
      event->ignore();
      return;
    }
    if (answer == 6) (void)SaveRecord();
  }
  if (!forced_close_ && !session_.ReadOnlyMode && session_.EditedRecord() != nullptr) {
    if (ControlsChanged()) {
      const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
      // Answer 2 is cancel and 6 is yes. Cancel and a save refused by a page keep the window open;
      // the other results go on to closing.
      if (answer == 2 || (answer == 6 && SaveRecord(true) == TSaveOutcome::PageRefused)) {
        event->ignore();
        return;
      }
    } else if (session_.SaveWithoutAsking) {
      // What the opening repaired itself is saved without a question.
      (void)SaveRecord(true);
    } else if (session_.SavedWhileOpen) {
      ReconcileOwnSchedule(true);
    }
  }
  // Closed without checks, only what a save while open wrote counts.
  if (forced_close_ && !session_.ReadOnlyMode && session_.SavedWhileOpen) ReconcileOwnSchedule(true);
  // The window object is used again for the next employee, who must not inherit the forced close.
  forced_close_ = false;
  if (FindMenuForm != nullptr && FindMenuForm->isVisible()) FindMenuForm->hide();
  session_.Close();
  rule_settings_.reset();
  event->accept();
}

// Opens the calendar for the schedule selected on the screen. If the combo is missing or empty,
// the number stored in the record is used.
void TF_Aktualizace_kmene::b_RozvrhPracDobyClick() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || EditorTable == nullptr) return;
  // The schedule chosen in the combo, not yet saved: the calendar shows it.
  int number = record->m().u8(kmen::KALENDAR);
  if (auto* combo = findChild<ui::TDFDCmbBxEdit*>("cb_RozvrhPracDoby"); combo && combo->count() > 0)
    number = combo->SelectedNumber();
  // The shared selection is set to this employee before the table form is opened.
  tableview::SelectedEmployees().numbers = {record->EmployeeId()};
  constexpr int kScheduleForm = 40;  // "W41T"
  // The schedule number is passed with 1000 added, so schedule 5 goes out as "1005".
  mainwindow::DispatchTableForm(kScheduleForm, true, std::to_string(1000 + number), 0, EditorTable, nullptr, -1);
}

// Each row is copied out as plain bytes, so two snapshots can be compared by content.
std::vector<std::vector<std::uint8_t>> TF_Aktualizace_kmene::DeductionRowsShown() {
  std::vector<std::vector<std::uint8_t>> rows;
  for (int r = 0; r < kDeductionRows; ++r) {
    payrolldata::Type_WKmenRadekSrazky_obj row;
    ReadDeductionRow(r, row);
    rows.emplace_back(row.Record().begin(), row.Record().end());
  }
  return rows;
}

// Gives the deduction rows as shown plus one extra row at the end for the bankruptcy block, put
// into the same layout so that the release logic can treat them alike.
std::vector<payrolldata::TDeductionRow> TF_Aktualizace_kmene::ReleaseRowsShown() {
  namespace sr = pel::master::sr_row;
  std::vector<payrolldata::TDeductionRow> rows;
  for (int r = 0; r < kDeductionRows; ++r) {
    payrolldata::Type_WKmenRadekSrazky_obj row;
    ReadDeductionRow(r, row);
    rows.push_back(row.Record());
  }
  payrolldata::TDeductionRow bankruptcy{};
  // `b` writes straight into the bytes of `bankruptcy`, which starts out zeroed, so a field
  // missing from the form stays zero.
  pel::master::FieldBytes b(bankruptcy);
  const auto number = [this](const char* name) {
    auto* edit = findChild<ui::TDFDNumEdit*>(name);
    return edit != nullptr ? static_cast<std::int32_t>(edit->AsInteger()) : 0;
  };
  const auto choice = [this](const char* name) {
    auto* combo = findChild<ui::TDFDCmbBxEdit*>(name);
    return combo != nullptr ? combo->SelectedNumber() : 0;
  };
  const std::int32_t debt = number("ne_DluhBankrot");
  // A debt of 0 gives the row number 0, otherwise the row gets the fixed insolvency number.
  b.set_u8(sr::PORADI, debt != 0 ? payrolldata::kInsolvencyRowNumber : 0);
  b.set_u8(sr::DRUH, payrolldata::kInsolvencyDeductionKind);
  b.set_i16(sr::PRIJEMCE, static_cast<std::int16_t>(choice("cb_PrijemceBankrot")));
  b.set_u8(sr::ZAPIS, static_cast<std::uint8_t>(choice("cb_ZapisBankrot")));
  b.set_i32(sr::PENUSTAV, choice("cb_PenUstavBankrot"));
  b.set_i32(sr::SAZBA, number("ne_SazbaBankrot"));
  b.set_i32(sr::ZUSTATEK, debt);
  b.set_i32(sr::DOSUDUHRAZENO, number("ne_UhrazenoBankrot"));
  b.set_i32(sr::DEPONOVANO, number("ne_DeponovanoBankrot"));
  if (auto* start = findChild<ui::TDFDDateEdit*>("de_ZacatekBankrotu")) b.set_date(sr::DATUMDORUCENI, start->AsDate());
  if (auto* document = findChild<ui::TDFDStrEdit*>("se_CisDoklBankrot"))
    b.set_text(sr::CISDOKL, core::utf8_substr(document->RawText(), 0, 50));
  rows.push_back(bankruptcy);
  return rows;
}

bool TF_Aktualizace_kmene::DeductionRowsChanged() { return DeductionRowsShown() != deduction_rows_filled_; }

// Shows the deduction rows again after another screen has moved them in the record. Checks are off
// and opening_ is set meanwhile, as in the first fill, so that the writing is not taken for the
// user's edits. The previous checks state is restored, because the session may have had them off
// already.
void TF_Aktualizace_kmene::RefillDeductionRows() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  const bool checks_off = session_.ChecksOff;
  session_.ChecksOff = true;
  opening_ = true;
  // The image must stay in a local for the whole loop, because `bytes` refers to its memory.
  const auto image = record->Image();
  const auto bytes = image.m().bytes();
  for (int r = 0; r < kDeductionRows; ++r) {
    payrolldata::Type_WKmenRadekSrazky_obj row;
    // Row 0 starts at the field's offset and each next one lies `elem` bytes further, so row 2
    // begins at the offset plus twice `elem`.
    row.SetRecord(bytes.subspan(kmen::SR.offset + static_cast<std::size_t>(r) * kmen::SR.elem)
                      .first<payrolldata::kWKmenRadekSrazkyLength>());
    WriteDeductionRow(r, row);
  }
  // The refilled rows become the new baseline, so the next change test does not report the move
  // itself.
  deduction_rows_filled_ = DeductionRowsShown();
  opening_ = false;
  session_.ChecksOff = checks_off;
}

// Prints the deductions as the screen shows them. Unchanged rows let the report use the edited
// record directly; otherwise a temporary copy is built for it.
void TF_Aktualizace_kmene::btb_SrazkyZamSestClick() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  // A failing report must not end the editor: it is told (the report frees
  // its job itself).
  const auto show = [](pel::master::Type_Kmen_obj* employee) {
    const auto* reports = base::CurrentAppContext().FindLayerOpeners<TMasterEditorReports>();
    // Without a registered report the button does nothing.
    if (reports == nullptr || !reports->constant_deductions) return;
    try {
      reports->constant_deductions(employee);
    } catch (const std::exception&) {
      core::InformOk("Chyba", "Došlo k chybě buď při plnění dat nebo zpracování údajů");
    }
  };
  if (!DeductionRowsChanged()) {
    show(record);
    return;
  }
  // What the screen shows of the deduction rows and the bankruptcy block,
  // over a copy: the edited record stays as it is until it is saved.
  auto shown = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  // The whole form is stored into `typed`, but just the two blocks are carried over to `shown`.
  // Unsaved edits elsewhere on the form thus stay out of the report.
  auto typed = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  (void)StoreControls(*typed, false);
  const auto from = typed->m().bytes();
  const auto to = shown->m().bytes();
  for (const pel::master::Field* block : {static_cast<const pel::master::Field*>(&kmen::SR),
                                          static_cast<const pel::master::Field*>(&kmen::BANKROT)})
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(block->offset), block->width,
                to.begin() + static_cast<std::ptrdiff_t>(block->offset));
  show(shown.get());
}

void TF_Aktualizace_kmene::btb_SrazkyZamPreskupClick() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr || EditorTable == nullptr) return;
  // The refill at the end overwrites the rows on the screen from the record, so unsaved edits in
  // them would be lost. They have to be saved before the rows are rearranged.
  if (DeductionRowsChanged()) {
    core::InformOk("Info", "Na formuláři srážek jste něco editovali, před touto akcí musíte změny uložit");
    return;
  }
  // The screen moves the rows in this same master object; it is saved by
  // the editor's own save.
  const auto before = record->Image();
  constexpr int kDeductionOrderForm = 180;  // "W181T"
  mainwindow::DispatchTableForm(kDeductionOrderForm, true, "", record->EmployeeId(), EditorTable, nullptr, -1);
  const auto after = record->Image();
  const std::size_t from = kmen::SR.offset;
  const std::size_t size = kmen::SR.width;
  // If the deduction block is byte for byte the same, the screen is still right and is left alone.
  if (std::ranges::equal(before.m().bytes().subspan(from, size), after.m().bytes().subspan(from, size))) return;
  RefillDeductionRows();
}

// Runs the calculator on a copy that holds the typed values, so the edited record is not changed
// by looking. The result goes into the field on the screen and reaches the record with the next
// save.
void TF_Aktualizace_kmene::b_pravdepPrumClick(int purpose) {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  // The values typed so far count, not only the stored ones.
  auto shown = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  (void)StoreControls(*shown, false);
  const double result = RunProbableEarningsCalculator(EditorTable, shown.get(), purpose);
  auto* target = dynamic_cast<ui::TDFDNumEdit*>(Named(purpose == 0 ? "ne_PrumZP" : "ne_PrumZPNaslQ"));
  // A result of zero or less is no result to take over. A read-only opening may still use the
  // calculator, but its field is not filled.
  if (result <= 0 || session_.ReadOnlyMode || target == nullptr || target->isHidden()) return;
  target->SetValue(core::StoreAsReal48(result));
  page_checks_.MarkPageChanged(3);
}

// Reads the number in front of "..." in the field: "1234...[OČ:56]" gives 1234. A text without the
// dots is read whole. Anything that is not a number, is negative or does not fit into 32 bits
// counts as no deputy.
std::int32_t TF_Aktualizace_kmene::GetDeputyId() const {
  if (e_IDzastupce == nullptr) return 0;
  const std::string text = e_IDzastupce->text().toStdString();
  const std::string part = core::TrimSpaces(text.substr(0, text.find("...")));
  int code = 0;
  const long id = core::ValIntBlankZero(part, code);
  return code != 0 || id < 0 || id > INT32_MAX ? 0 : static_cast<std::int32_t>(id);
}

// Shows the deputy and returns the number really set, which is 0 if the employee is not in the
// list. The user is told about an unknown number, but 0 itself is accepted silently. As the stored
// value is read back from this text, an unknown deputy is then stored as 0.
std::int32_t TF_Aktualizace_kmene::SetDeputy(std::int32_t id) {
  if (e_IDzastupce == nullptr) return 0;
  pel::master::TExtObjectListKmen* list = session_.MasterList();
  pel::master::Type_Kmen_obj* deputy = id != 0 && list != nullptr ? list->FindById(id) : nullptr;
  if (id != 0 && deputy == nullptr) {
    core::InformOk("Chyba", "Nelze nastavit hodnotu 3h-ID zástupce.\rV seznamu zaměstnanců nelze nalézt hodnotu: " +
                                std::to_string(id));
  }
  if (deputy == nullptr) {
    e_IDzastupce->setText(QString::fromUtf8(kNoDeputy));
    return 0;
  }
  // The number must stay first and be followed by "...", as GetDeputyId depends on it. The rest is
  // there for the reader.
  const std::string shown = std::to_string(id) + "...[OČ:" + core::TrimSpaces(deputy->ItemTextByCode(2, 0)) + "] " +
                            core::TrimSpaces(deputy->ItemTextByCode(2999, 0)) + " " +
                            core::TrimSpaces(deputy->ItemTextByCode(6, 0)) + " " +
                            core::TrimSpaces(deputy->ItemTextByCode(2982, 0));
  e_IDzastupce->setText(QString::fromStdString(shown));
  return id;
}

// Lets the user pick the deputy from the caller's table. The read-only test comes after the
// picking, so the list can be looked at even when the choice cannot be taken.
void TF_Aktualizace_kmene::b_IDzastupceClick() {
  const std::int32_t current = GetDeputyId();
  // Without the caller's table there is nobody to choose from.
  if (EditorTable == nullptr) return;
  std::optional<std::int32_t> chosen;
  try {
    chosen = mainwindow::PickEmployee(*EditorTable, 11, current);
  } catch (const std::exception&) {
    // A failing list is no choice.
    chosen.reset();
  }
  if (!chosen) return;
  if (session_.ReadOnlyMode) {
    core::InformOk("Info", kReadOnlyValue);
    return;
  }
  DeputyId = SetDeputy(*chosen);
  // Picking the same deputy again does not mark the page as changed.
  if (DeputyId != current) page_checks_.MarkPageChanged(0);
}

void TF_Aktualizace_kmene::b_IDzastupceNulClick() {
  if (session_.ReadOnlyMode) {
    core::InformOk("Info", kReadOnlyValue);
    return;
  }
  // The old number has to be read before SetDeputy overwrites the text it is read from.
  const std::int32_t current = GetDeputyId();
  DeputyId = SetDeputy(0);
  if (DeputyId != current) page_checks_.MarkPageChanged(0);
}

// Finds the employee by identifier if it is positive and by personal number otherwise, then runs
// the editor and waits for it. The result holds his identifier if the list should refresh his row.
// It is empty if nothing was written, he was not found or access was refused.
std::vector<int> OpenMasterEditorForEmployee(pel::master::TExtObjectListKmen& list, std::int32_t employee_id,
                                             std::int32_t personal_number, const std::string& list_column_keys,
                                             tableview::TExtTableIndexFilter* table, bool preview_in) {
  pel::master::Type_Kmen_obj* record =
      employee_id > 0 ? list.FindById(employee_id) : list.FindByPersonalNumber(personal_number);
  if (record == nullptr) return {};
  TOpeningFacts facts;
  TOpeningEnv env;
  env.multi_user = base::IsMultiUserInstallation();
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    // The two evaluations share the user's single access state, so the first verdict has to be
    // read before the second call replaces it. The first can stop the opening; the second is
    // passed on as facts for the session.
    user->EvaluateAccess(4, false);
    if (user->AccessState() > 4) {
      core::InformOk("Info", "Akci nelze provést:\r" + user->AccessMessage());
      return {};
    }
    user->EvaluateAccess(16, true);
    facts.access_state = user->AccessState();
    facts.access_message = user->GetAccessMessageOneLine();
    std::string text;
    double value = 0;
    facts.personnel_clerk = user->GetItemByKey("TypUc", text, value) && value == 1;
  }
  // Without company parameters the facts and the environment keep the defaults of their
  // structures.
  if (params::TParam* param = params::CompanyParamsOrNull()) {
    facts.company_allows_editing = params::KontrolaAkceIco(7, param->GetCompanyId(), false);
    env.state_out = param->IsStateOut();
    env.processed_month = param->GetMonth();
    env.period_text = param->GetPeriodText();
  }
  facts.cancelled = record->Cancelled;
  facts.archive = list.SourceKind == 4;
  facts.preview_in = preview_in;

  // One editor per company, reused by every later opening; the notes as the
  // file holds them now.
  struct TEditorSlot {
    TF_Aktualizace_kmene* editor = nullptr;
    std::unique_ptr<records::TExtObjectListMzPoznZamestnanci> notes;
    TEditorSlot() = default;
    TEditorSlot(const TEditorSlot&) = delete;
    TEditorSlot& operator=(const TEditorSlot&) = delete;
    // A window outliving the application (the program's own context at
    // the process's end) is left to the end of the process.
    ~TEditorSlot() {
      if (QCoreApplication::instance() != nullptr) delete editor;
    }
  };
  TEditorSlot& slot = base::CurrentAppContext().LayerState<TEditorSlot>();
  if (slot.editor == nullptr) slot.editor = new TF_Aktualizace_kmene();
  if (!slot.notes) slot.notes = std::make_unique<records::TExtObjectListMzPoznZamestnanci>();
  TF_Aktualizace_kmene* const editor = slot.editor;
  records::TExtObjectListMzPoznZamestnanci* const notes = slot.notes.get();
  // The notes are read again at each opening. If that fails, the editor gets no list, and
  // OpenRecord then makes the note field read-only.
  facts.notes_list_exists = notes->Reload() == core::LoadResult::Loaded;
  editor->Notes = facts.notes_list_exists ? notes : nullptr;
  editor->ListColumnKeys = list_column_keys;
  // Set anew at every opening, because the reused window would otherwise keep the table of the
  // previous caller. It may be null, and the buttons that need it then do nothing.
  editor->EditorTable = table;
  editor->OpenRecord(list, *record, facts, env);
  editor->exec();
  // The window lives on, while the list may belong to the caller's stack, so the session must let
  // go of it before returning. The two flags are read after this call and must survive it.
  editor->Session().Close();
  if (editor->Session().ListRefreshNeeded || editor->Session().SavedWhileOpen) return {record->EmployeeId()};
  return {};
}

// Opens the editor in preview mode over the period's incoming master file. It passes no table, so
// the deputy picker, the schedule calendar and the reordering of deductions are without effect in
// this view.
void PreviewMasterINOfRun(std::int32_t personal_number) {
  const TListActionEnv env = ListActionEnvOfRun();
  if (env.personnel_clerk_in_ipe) {
    core::InformOk("Info", "Přihlášena je personální účetní a data jsou ve stavu IPE\rKmen IN samozřejmě v této "
                           "kombinaci ještě neexistuje");
    return;
  }
  if (!env.state_out) {
    core::InformOk("Info", "Mzdy jsou již před výpočtem");
    return;
  }
  const std::string path = base::StartParams().GetPeriodInMasterFilePath();
  std::error_code ec;
  // The error code overload keeps a path that cannot be examined from throwing; it is reported
  // like a missing file.
  if (!std::filesystem::is_regular_file(platform::resolve_path_case(path), ec)) {
    core::InformOk("Chyba", "Neexistuje buď adresář nebo soubor\r" + path);
    return;
  }
  // A list of its own: the run's master list stays as it is.
  pel::master::TExtObjectListKmen in_list;
  in_list.SourceKind = 1;
  if (in_list.Load(nullptr) != core::LoadResult::Loaded) return;
  pel::master::Type_Kmen_obj* employee = in_list.FindByPersonalNumber(personal_number);
  if (employee == nullptr) return;
  // A cancelled employee is turned away here, before the editor is opened.
  if (employee->Cancelled) {
    core::InformOk("Info", "Údaje zrušeného zaměstnance nelze aktualizovat !");
    return;
  }
  (void)OpenMasterEditorForEmployee(in_list, employee->EmployeeId(), 0, "", nullptr, true);
}

}  // namespace pel::editors::master
