/*
 * Builds the employee button panel under the list screen and routes each button to the handler in
 * its slot of the shared settings table. A click, or the screen's default action, ends in
 * RunButton, which lets one action run at a time and wraps it in BeforeAction and AfterAction. The
 * button last entered is kept in current_, shown in purple and stored as the default action, so
 * the screen can trigger it without knowing the button. The frame writes callbacks to itself into
 * the settings and takes them out in its destructor, so the settings have to outlive it.
 */
#include "mainwindow/frames/FrameKmen.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "mainwindow/engine/InstructionProtocol.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FZobrZamTyp.h"
#include "params/company/TParam.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"

namespace pel::mainwindow {

namespace {
// The filter button has a branch of its own in RunButton, because its handler also takes the kinds
// and is therefore not in Actions.
constexpr int kFilterSlot = 19;
}  // namespace

TFFuncNastav::TFFuncNastav(TOwnerHook* owner_hook) {
  // The screen's hook is bound to this object and may be called only as long as it exists.
  if (owner_hook) *owner_hook = [this](int index, int number) { return RunFrameAction(index, number); };
}

bool TFFuncNastav::RunFrameAction(int index, int number) {
  // The selection has to come first, because it replaces the default action that the next line
  // runs. With number 5, SelectButon makes BtPers the default, and slot 13 then runs. With 0 or 1
  // the button entered last is run.
  if (number > 1 && SelectButton) (void)SelectButton(index, number);
  if (Actions[kDefaultSlot]) Actions[kDefaultSlot](nullptr);
  return true;
}

TFFuncNastav* FrameSettingsOf(const tableview::TFrameRequest& r) {
  // A settings object of another type casts to null just like a missing one, so the search then
  // goes on through the frame parameters from slot 0.
  if (auto* own = dynamic_cast<TFFuncNastav*>(r.settings)) return own;
  if (!r.frame_params) return nullptr;
  for (std::size_t i = 0; i < core::TParamFramu::kSlots; ++i)
    if (auto* s = dynamic_cast<TFFuncNastav*>(r.frame_params->At(i))) return s;
  return nullptr;
}

QPushButton* TFrameKmen::AddButton(const char* name, const char* caption, const char* hint, int slot) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  // The map gives ButtonEntered the slot of a button, and it also tells eventFilter which widgets
  // are action buttons.
  slots_[b] = slot;
  b->installEventFilter(this);
  connect(b, &QPushButton::clicked, this, [this, b, slot] { RunButton(b, slot); });
  return b;
}

TFrameKmen::TFrameKmen(QWidget* owner, TFFuncNastav* settings, bool hide_cancelled, bool show_checked,
                       std::string hidden_kinds, bool large)
    : QFrame(owner), settings_(settings), hidden_kinds_(std::move(hidden_kinds)) {
  // The object names are the same as the names under which the factory registers the two sizes.
  setObjectName(large ? "TFrameKmenVelke" : "TFrameKmen");
  auto* outer = new QVBoxLayout(this);
  auto* buttons = new QGridLayout;
  outer->addLayout(buttons);
  BTkmenS = AddButton("BTkmenS", "Kmenová data", "Kmenové data zaměstnance  ", 1);
  BtMesPOl = AddButton("BtMesPOl", "Měsíční položky (náhled)", "Náhled na všechny měsíční položky zaměstnance", 2);
  BtRozPrDob = AddButton("BtRozPrDob", "Rozvrh pracovní doby", "Rozvrh pracovní doby zaměstnance", 3);
  BtZmenUt = AddButton("BtZmenUt", "Přečíslování celého útvaru", nullptr, 4);
  BtZmenJm = AddButton("BtZmenJm", "Obnova celého útvaru", nullptr, 5);
  BtPrecCelUt = AddButton("BtPrecCelUt", "Vyřazení celého útvaru", nullptr, 6);
  BtKmenPred = AddButton("BtKmenPred", "Kmenová data před výp.", "Kmenová data zaměstnance před výpočtem mezd", 7);
  BtObPracPom = AddButton("BtObPracPom", "Obnovení prac. poměru", nullptr, 8);
  BtVyrObZam = AddButton("BtVyrObZam", "Vyřazení/Obnova zam.", "Vyřazení nebo obnova zaměstnance", 9);
  BtMzPol = AddButton("BtMzPol", "Mzdové položky", "Mzdové položky zaměstnance", 10);
  BtSrZMz = AddButton("BtSrZMz", "Srážky ze mzdy", "Srážky ze mzdy zaměstnance", 11);
  BtOdchZFPD = AddButton("BtOdchZFPD", "Odchylky od ZFPD",
                         "Odchylky od základního fondu pracovní doby zaměstnance (dovolená , nemoc atd.)", 12);
  BtPers = AddButton("BtPers", "Personální data", "Personální  data zaměstnaců", 13);
  BtHrMzdy = AddButton("BtHrMzdy", "Výpočet hrubé mzdy zam.",
                       "Předvýpočet hrubé mzdy pro požadovanou čistou mzdu zaměstnance", 15);
  BtNovZam = AddButton("BtNovZam", "Nový zaměstnanec", "Zavedení nového zaměstnance", 16);
  BtFiltr = AddButton("BtFiltr", "Filtru", nullptr, kFilterSlot);
  BitBtnPersSabl = AddButton("BitBtnPersSabl", "Personální  šablony",
                             "Nastavení kurzů, školení,  lékařských prohlídek zaměstnanců přes předvolené šablony  ",
                             20);
  BitBtnPersSabl->hide();
  BitBtnDokZam = AddButton("BitBtnDokZam", "Dokumenty zam.", "Souborová dokumentace k zaměstnanci", 24);
  int at = 0;
  for (QPushButton* b : {BTkmenS, BtMesPOl, BtRozPrDob, BtKmenPred, BtZmenUt, BtZmenJm, BtPrecCelUt, BtObPracPom,
                         BtVyrObZam, BtPers, BtHrMzdy, BtNovZam, BtFiltr, BitBtnPersSabl, BitBtnDokZam}) {
    // Five buttons go in a row: BtObPracPom has index 7 and lands in row 1, column 2.
    buttons->addWidget(b, at / 5, at % 5);
    ++at;
  }
  auto* monthly = new QGroupBox(QString::fromUtf8("Měsíční pol.(editace)"), this);
  monthly->setObjectName("GbMesPol");
  auto* ml = new QHBoxLayout(monthly);
  for (QPushButton* b : {BtMzPol, BtSrZMz, BtOdchZFPD}) {
    // AddButton made these as children of the frame. Moving them into the group box keeps their
    // click connection, event filter and slot.
    b->setParent(monthly);
    ml->addWidget(b);
  }
  outer->addWidget(monthly);
  ChbZobrZrusZam = new QCheckBox(QString::fromUtf8("Nezobrazovat zaměstnance z "), this);
  ChbZobrZrusZam->setObjectName("ChbZobrZrusZam");
  outer->addWidget(ChbZobrZrusZam);
  REPoznamka = new QTextEdit(this);
  REPoznamka->setObjectName("REPoznamka");
  REPoznamka->setReadOnly(true);
  AddInstructionActions();
  LabelIstrInfo = new QLabel(QString::fromUtf8("(instrukce jsou plněny/mazány automaticky při výpočtu)"), this);
  LabelIstrInfo->setObjectName("LabelIstrInfo");
  BtChyba = new QPushButton(QString::fromUtf8("Vymazat text"), this);
  BtChyba->setObjectName("BtChyba");
  BtChyba->setToolTip(QString::fromUtf8("Vymaže varování"));
  ChbZobrVarovani = new QCheckBox(QString::fromUtf8("Zobrazit pouze řádky s instrukcemi"), this);
  ChbZobrVarovani->setObjectName("ChbZobrVarovani");
  // This points to the layout that takes the instruction widgets: the frame's own one, or the
  // first tab's in the large form.
  QBoxLayout* instructions = outer;
  if (large) {
    BtChyba->setText(QString::fromUtf8("Vymazat"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto* page = new QWidget(PageControl);
    page->setObjectName("TabSheetInstrukce");
    instructions = new QVBoxLayout(page);
    PageControl->addTab(page, QString::fromUtf8("Instrukce"));
    NotePage = new QWidget(PageControl);
    NotePage->setObjectName("TabSheetPoznamka");
    // A layout constructed with a widget installs itself there, so the pointer need not be kept.
    new QVBoxLayout(NotePage);
    PageControl->addTab(NotePage, QString::fromUtf8("Poznámka"));
    PageControl->setTabEnabled(1, false);
    outer->addWidget(PageControl);
  }
  for (QWidget* w : {static_cast<QWidget*>(REPoznamka), static_cast<QWidget*>(LabelIstrInfo),
                     static_cast<QWidget*>(BtChyba), static_cast<QWidget*>(ChbZobrVarovani)})
    instructions->addWidget(w);
  StatBar = new QStatusBar(this);
  StatBar->setObjectName("StatBar");
  StatPosition = new QLabel(QStringLiteral("XXXX/XXXX"), StatBar);
  StatPosition->setObjectName("StatPosition");
  StatPosition->setFixedWidth(120);
  StatPosition->setAlignment(Qt::AlignCenter);
  StatMessage = new QLabel(StatBar);
  StatMessage->setObjectName("StatMessage");
  ChbZobrZaskrtnute = new QCheckBox(StatBar);
  ChbZobrZaskrtnute->setObjectName("ChbZobrZaskrtnute");
  ChbZobrZaskrtnute->setToolTip(
      QString::fromUtf8("Pokud zatrženo, tak zobrazí pouze zatrhnuté řádky (neukládá se)"));
  StatBar->addWidget(StatPosition);
  StatBar->addWidget(StatMessage, 1);
  StatBar->addPermanentWidget(ChbZobrZaskrtnute);
  outer->addWidget(StatBar);
  // An empty text hides the instruction widgets, so the frame starts without them. The call has to
  // follow their creation.
  ShowInstructions({});

  // Setting a box from code emits toggled but not clicked, so these starting states do not call
  // the handlers connected below.
  ChbZobrZrusZam->setChecked(hide_cancelled);
  ChbZobrZaskrtnute->setChecked(show_checked);
  // The last argument is worked out at each click, so a handler set after construction still
  // counts. It also guards the lambda, which uses settings_ unchecked and is run only when the
  // handler is present.
  connect(ChbZobrZrusZam, &QCheckBox::clicked, this, [this] {
    RunBox(ChbZobrZrusZam, [this] { settings_->HideCancelled(ChbZobrZrusZam, ChbZobrZrusZam->isChecked()); },
           settings_ && settings_->HideCancelled);
  });
  connect(ChbZobrVarovani, &QCheckBox::clicked, this, [this] {
    if (ChbZobrVarovani->isHidden()) return;
    RunBox(ChbZobrVarovani,
           [this] { settings_->InstructionsOnly(ChbZobrVarovani, ChbZobrVarovani->isChecked()); },
           settings_ && settings_->InstructionsOnly);
  });
  // The handler gets a row mode instead of a bool: 3 for a ticked box, 2 for an unticked one.
  connect(ChbZobrZaskrtnute, &QCheckBox::clicked, this, [this] {
    if (ChbZobrZaskrtnute->isHidden()) return;
    RunBox(ChbZobrZaskrtnute,
           [this] { settings_->CheckedOnly(ChbZobrZaskrtnute, ChbZobrZaskrtnute->isChecked() ? 3 : 2); },
           settings_ && settings_->CheckedOnly);
  });
  connect(BtChyba, &QPushButton::clicked, this, [this] { ClearInstructions(); });

  // Without settings the frame is complete to look at, but its buttons run nothing and no
  // callbacks are stored.
  if (!settings_) return;
  ChbZobrVarovani->setVisible(static_cast<bool>(settings_->InstructionsOnly));
  ChbZobrZaskrtnute->setVisible(static_cast<bool>(settings_->CheckedOnly));
  // In a computed month the bulk changes and the new employee are closed.
  try {
    // If the company parameters throw, the buttons keep their enabled state and the construction
    // goes on.
    if (params::CompanyParams().IsStateOut())
      for (QPushButton* b : {BtZmenUt, BtZmenJm, BtPrecCelUt, BtObPracPom, BtVyrObZam, BtNovZam}) b->setEnabled(false);
  } catch (const std::exception&) {
  }
  // This gives the screen a default action from the start, before any button has had the focus.
  ButtonEntered(BTkmenS);
  settings_->SelectButton = [this](int index, int number) { return SelectButon(index, number); };
}

TFrameKmen::~TFrameKmen() {
  // Both fields hold callbacks to this frame. The settings belong to the screen and can live
  // longer, so they are emptied here to keep a later frame action from reaching a deleted frame.
  if (!settings_) return;
  settings_->Actions[TFFuncNastav::kDefaultSlot] = nullptr;
  settings_->SelectButton = nullptr;
}

void TFrameKmen::RunButton(QPushButton* button, int slot) {
  // An action may open a screen with its own event loop, in which further clicks arrive. They are
  // dropped until the running action has ended.
  if (!idle_) return;
  idle_ = false;
  // The result says whether there is something to bring back. When BeforeAction returns false, or
  // is not set, AfterAction is not called.
  const bool restore = BeforeAction ? BeforeAction() : false;
  struct Done {
    TFrameKmen& f;
    bool restore;
    // This runs on each return below and also when a handler throws. Otherwise idle_ would stay
    // false and the buttons would be dead from then on. AfterAction comes first, so clicks during
    // it are still dropped.
    ~Done() {
      if (restore && f.AfterAction) f.AfterAction();
      f.idle_ = true;
    }
  } done{*this, restore};
  if (!settings_) return;
  if (slot == kFilterSlot) {
    // The dialog edits a copy, and hidden_kinds_ takes it over only when the dialog returns true.
    // The filter handler then gets the stored kinds, also when no dialog was available.
    std::string kinds = hidden_kinds_;
    const auto* openers = ContextOfFrameOwner(window()).FindLayerOpeners<TFrameOpeners>();
    if (openers != nullptr && openers->hidden_kinds_dialog && openers->hidden_kinds_dialog(this, kinds))
      hidden_kinds_ = kinds;
    if (settings_->Filter)
      settings_->Filter(button, hidden_kinds_);
    else
      core::ShowInfoBox(kNotYetEntered, 'I');
    return;
  }
  const TFFuncNastav::TAction& action = settings_->Actions[static_cast<std::size_t>(slot)];
  if (!action) {
    core::ShowInfoBox(kNotYetEntered, 'I');
    return;
  }
  // For these two buttons an exception from the handler ends in a warning box. From the other
  // buttons it passes on to the caller, after Done has restored the state.
  if (button == BTkmenS || button == BitBtnDokZam) {
    try {
      action(button);
    } catch (const std::exception& e) {
      core::ShowInfoBox(std::string("Chyba při zobrazení formuláře zaměstnance ") + e.what(), 'W');
    }
    return;
  }
  action(button);
}

void TFrameKmen::RunBox(QCheckBox* box, const std::function<void()>& call, bool present) {
  if (!present) {
    core::ShowInfoBox(kNotYetEntered, 'I');
    return;
  }
  // The box is closed while its handler runs, so it cannot be toggled again meanwhile, and the
  // guard opens it again even after a throw.
  box->setEnabled(false);
  struct Enable {
    QCheckBox* b;
    ~Enable() { b->setEnabled(true); }
  } enable{box};
  call();
}

void TFrameKmen::ClearInstructions() {
  // The flag is shared with RunButton, so clearing cannot start during a button's action, nor an
  // action during clearing.
  if (!idle_) return;
  idle_ = false;
  struct Done {
    TFrameKmen& f;
    ~Done() { f.idle_ = true; }
  } done{*this};
  if (settings_ && settings_->Actions[21])
    settings_->Actions[21](BtChyba);
  else
    core::ShowInfoBox(kNotYetEntered, 'I');
  // This is reached only when the handler has returned normally; if it throws, the text stays.
  REPoznamka->clear();
}

void TFrameKmen::AddInstructionActions() {
  // With this policy the menu consists of the box's own actions, in the order they are added
  // below, in place of the standard text menu.
  REPoznamka->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto add = [this](const char* name, const char* caption) {
    auto* a = new QAction(QString::fromUtf8(caption), REPoznamka);
    a->setObjectName(QString::fromLatin1(name));
    REPoznamka->addAction(a);
    return a;
  };
  QAction* copy = add("Kopirovat1", "&Kopírovat");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // The shortcut works only while the text box has the focus, so Ctrl+C elsewhere in the window is
  // left alone.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, REPoznamka, &QTextEdit::copy);
  connect(add("Font1", "&Font..."), &QAction::triggered, this, [this] {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, REPoznamka->currentFont(), this);
    if (ok) REPoznamka->setCurrentFont(font);
    REPoznamka->setFocus();
  });
  connect(add("Tisk1", "Tisk"), &QAction::triggered, this, [this] {
    (void)ui::PrintDocumentWithDialog(*REPoznamka->document(), QStringLiteral("Instrukce(Tisk)"), this);
  });
  // The call below names the namespace because a plain ShowInstructions would find the member
  // function that fills the text box.
  connect(add("ZobrazitTabulku1", "Zobrazit tabulku všech instrukcí"), &QAction::triggered, this, [] {
    TInstructionDisplay display;
    display.show_list = tableview::ShowInstructionErrorList;
    (void)mainwindow::ShowInstructions(3, display);
  });
}

void TFrameKmen::ButtonEntered(QPushButton* button) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, QColor(128, 0, 128));
  button->setPalette(p);
  if (settings_) {
    const int slot = slots_[button];
    // Each entered button overwrites the default action, so the slot always stands for the button
    // entered last. The call goes through RunButton and keeps its guard against a second action.
    settings_->Actions[TFFuncNastav::kDefaultSlot] = [this, button, slot](QObject*) { RunButton(button, slot); };
  }
  // The former button goes back to black. The comparison matters when the same button is entered
  // twice, as it would otherwise lose the purple just set.
  if (current_ && current_ != button) {
    QPalette q = current_->palette();
    q.setColor(QPalette::ButtonText, QColor(Qt::black));
    current_->setPalette(q);
  }
  current_ = button;
}

bool TFrameKmen::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  // The focus change is only noted here; the event still goes on to the button.
  if (button && event->type() == QEvent::FocusIn && slots_.count(button)) ButtonEntered(button);
  return QFrame::eventFilter(watched, event);
}

void TFrameKmen::AktPozRadek(int row, int count) {
  // Row 3 of 120 is shown as "3/120" after two spaces.
  StatPosition->setText(QString::fromStdString("  " + std::to_string(row) + "/" + std::to_string(count)));
}

void TFrameKmen::SetStatusMessage(const std::string& text) { StatMessage->setText(QString::fromStdString(text)); }

void TFrameKmen::ShowInstructions(const std::string& text) {
  const bool any = !text.empty();
  // An empty text does not clear the box, it only hides it together with the button and the label.
  if (any) REPoznamka->setPlainText(QString::fromStdString(text));
  REPoznamka->setVisible(any);
  BtChyba->setVisible(any);
  LabelIstrInfo->setVisible(any);
}

bool TFrameKmen::SelectButon(int, int number) {
  QPushButton* b = nullptr;
  // Only 2 to 7 name a button; 4, for example, takes BtOdchZFPD with slot 12. With another number
  // the current button and the default action stay as they were.
  switch (number) {
    case 2: b = BtMzPol; break;
    case 3: b = BtSrZMz; break;
    case 4: b = BtOdchZFPD; break;
    case 5: b = BtPers; break;
    case 6: b = BTkmenS; break;
    case 7: b = BtHrMzdy; break;
    default: break;
  }
  // Entering the button makes it the default action, as focusing it does.
  if (b) {
    // Focus may not arrive at once, for instance in an inactive window, so the button is also
    // entered directly. A focus event on top of that repeats the same settings and does no harm.
    b->setFocus();
    ButtonEntered(b);
  }
  return true;
}

namespace {

QWidget* BuildEmployeeFrame(const tableview::TFrameRequest& r) {
  auto* frame = new TFrameKmen(r.form, FrameSettingsOf(r), false, false, "", r.frame == "TFrameKmenVelke");
  if (r.form) {
    // The callbacks stored in the form hold a bare pointer to the frame, which is the form's child
    // and is destroyed with it at the latest.
    r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
    r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
    // The current row's instructions.
    r.form->FOnMessageBar = [frame](const std::string& s) { frame->ShowInstructions(s); };
    // The search dialog steps aside while a button's screen runs and comes
    // back after it, unless the user had closed it.
    tableview::THrprik* form = r.form;
    frame->BeforeAction = [form] { return form->VyhledavaniHide(); };
    frame->AfterAction = [form] { form->VyhledavaniShow(); };
  }
  return frame;
}

}  // namespace

void RegisterEmployeeFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  // One builder serves both names and chooses the size by the name in the request.
  f.Register("TFrameKmen", BuildEmployeeFrame);
  f.Register("TFrameKmenVelke", BuildEmployeeFrame);
}

void UnregisterEmployeeFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  // The names have to match those used in the registration.
  f.Unregister("TFrameKmen");
  f.Unregister("TFrameKmenVelke");
}

}  // namespace pel::mainwindow
