/*
 * Builds the button rows of the grid screens and turns each click into a call of a handler that
 * the screen has put into TFFuncNastav. Buttons made by AddButton go through RunSlot to a numbered
 * entry of Actions, while custom buttons run a closure of their own. The settings are shared with
 * the screen, outlive the frame and may be null, and then a click does nothing. In guarded frames
 * ready_ drops clicks that arrive while a handler is still running. Finish, called once the
 * buttons exist, publishes the default action and SelectButton into the settings.
 * RegisterButtonFrames makes the frames available by name and ties their status bars to the form.
 */
#include "mainwindow/frames/ButtonFrames.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>
#include <stdexcept>
#include <tuple>

#include "core/app/message_box.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::mainwindow {

namespace {
// Holds for the work-ticket frames only; in TFrameRocDan slot 6 belongs to an ordinary button.
constexpr int kDeleteSlot = 6;

void SetButtonColour(QPushButton* b, const QColor& c) {
  // A copy of the button's own palette is changed, so its other colours stay as they are.
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, c);
  b->setPalette(p);
}

// Runs the call with the box disabled, enabled again also after an exception.
void WithBoxDisabled(QCheckBox* box, const std::function<void()>& call) {
  // For ChbAutomatickyStahovat disabled also means mute: its toggled handler ignores changes while
  // the box is disabled, so the call may correct the tick without being started again.
  box->setEnabled(false);
  struct Enable {
    QCheckBox* b;
    ~Enable() { b->setEnabled(true); }
  } enable{box};
  call();
}
}  // namespace

// ---- the common frame --------------------------------------------------------------------

TButtonFrame::TButtonFrame(QWidget* owner, TFFuncNastav* settings, bool guarded)
    : QFrame(owner), settings_(settings), guarded_(guarded) {}

// Both entries can hold closures that capture this frame, so a call through the settings after its
// end would reach freed memory.
TButtonFrame::~TButtonFrame() {
  if (!settings_) return;
  // The settings outlive the frame: nothing of the frame may stay in them.
  settings_->Actions[TFFuncNastav::kDefaultSlot] = nullptr;
  settings_->SelectButton = nullptr;
}

// Creates the bar but does not place it; the constructor adds StatBar to its own layout. It must
// run before AktPozRadek or SetStatusText, which use the two labels without asking whether they
// exist.
void TButtonFrame::AddStatusBar(int position_width, bool centred) {
  StatBar = new QStatusBar(this);
  StatBar->setObjectName("StatBar");
  StatBar->setSizeGripEnabled(false);
  // A placeholder that stands until the first AktPozRadek.
  PanelPosition = new QLabel(QStringLiteral("XXXX/XXXX"), StatBar);
  PanelPosition->setObjectName("PanelPosition");
  PanelPosition->setFixedWidth(position_width);
  if (centred) PanelPosition->setAlignment(Qt::AlignCenter);
  PanelStatus = new QLabel(StatBar);
  PanelStatus->setObjectName("PanelStatus");
  PanelStatus->setMinimumWidth(30);
  StatBar->addWidget(PanelPosition);
  // The stretch of 1 gives the status text all the width that the fixed position label leaves.
  StatBar->addWidget(PanelStatus, 1);
}

// Ties a button to one slot of Actions. The parameter empty decides what a click on an unfilled
// slot does: TEmpty::Message tells the user, TEmpty::Nothing passes in silence.
QPushButton* TButtonFrame::AddButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                                     int slot, TEmpty empty) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  // Kept in runs_ and not only in the click connection, because the default action set by
  // ButtonEntered runs the same closure.
  runs_[b] = [this, b, slot, empty] { (void)RunSlot(b, slot, empty); };
  b->installEventFilter(this);
  connect(b, &QPushButton::clicked, this, [this, b] { runs_[b](); });
  return b;
}

// For buttons whose work is more than one slot call. RunSlot does not stand in between, so the
// closure itself has to look at settings_, at the guard and at an empty handler.
QPushButton* TButtonFrame::AddCustomButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                                           std::function<void()> run) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  runs_[b] = std::move(run);
  b->installEventFilter(this);
  connect(b, &QPushButton::clicked, this, [this, b] { runs_[b](); });
  return b;
}

// True only when a handler was really called; null settings, a running action and an empty slot
// all give false.
bool TButtonFrame::RunSlot(QObject* sender, int slot, TEmpty empty) {
  if (!settings_) return false;
  // RunGuarded asks this again, but here it comes before the empty-slot message, so a click during
  // a running action brings up no box.
  if (guarded_ && !ready_) return false;
  const TFFuncNastav::TAction& action = settings_->Actions[static_cast<std::size_t>(slot)];
  if (!action) {
    if (empty == TEmpty::Message) core::ShowInfoBox(kNotYetEntered, 'I');
    return false;
  }
  RunGuarded([&] { action(sender); });
  return true;
}

// An unguarded frame calls straight through and allows nested calls. A guarded one runs a single
// call at a time, and a call that comes meanwhile is dropped, not queued.
void TButtonFrame::RunGuarded(const std::function<void()>& call) {
  if (!guarded_) {
    call();
    return;
  }
  if (!ready_) return;
  ready_ = false;
  // Opens the guard again on every way out, also after an exception. The reference points into the
  // frame, so the frame must live until the call returns.
  struct Ready {
    bool& r;
    ~Ready() { r = true; }
  } again{ready_};
  call();
}

// Marks the button as the current one and aims the default slot at it. With fixed_default_ set,
// the colour still follows the focus but the default action does not: in TFrameRocDan it runs
// BTAktualizace whichever button was entered.
void TButtonFrame::ButtonEntered(QPushButton* button) {
  SetButtonColour(button, QColor(0x80, 0x00, 0x80));
  if (settings_) {
    QPushButton* target = fixed_default_ ? fixed_default_ : button;
    // The target is looked up in runs_, so it must have been made by AddButton or AddCustomButton.
    settings_->Actions[TFFuncNastav::kDefaultSlot] = [this, target](QObject*) { runs_[target](); };
  }
  // Without the comparison a button entered twice in a row would lose the colour it was given just
  // above.
  if (last_ && last_ != button) SetButtonColour(last_, QColor(Qt::black));
  last_ = button;
}

// Call it last in a constructor: ButtonEntered reads runs_ and fixed_default_, so the buttons must
// exist and a fixed default must already be set. Without settings only the initial button is
// remembered.
void TButtonFrame::Finish(QPushButton* initial) {
  initial_ = initial;
  if (!settings_) return;
  ButtonEntered(initial);
  // The first argument is dropped; only the code decides.
  settings_->SelectButton = [this](int, int code) { return SelectButon(nullptr, code); };
}

// Only code 6 moves the focus. The answer is true for every code, also when nothing was done.
bool TButtonFrame::SelectButon(QObject*, int code) {
  // A disabled or hidden initial button cannot take the focus; it is left alone.
  if (code == 6 && initial_ && initial_->isEnabled() && !initial_->isHidden()) {
    initial_->setFocus();
    ButtonEntered(initial_);  // as the focus would
  }
  return true;
}

bool TButtonFrame::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  // The test against runs_ limits this to the frame's own buttons. The event is passed on, so the
  // button still takes the focus as usual.
  if (button && event->type() == QEvent::FocusIn && runs_.count(button)) ButtonEntered(button);
  return QFrame::eventFilter(watched, event);
}

// Row 3 of 25 shows as "  3/25".
void TButtonFrame::AktPozRadek(int row, int count) {
  PanelPosition->setText(QString::fromStdString("  " + std::to_string(row) + "/" + std::to_string(count)));
}

void TButtonFrame::SetStatusText(const std::string& text) { PanelStatus->setText(QString::fromStdString(text)); }

// ---- work-ticket frames ------------------------------------------------------------------------

TWorkTicketFrame::TWorkTicketFrame(QWidget* owner, TFFuncNastav* settings) : TButtonFrame(owner, settings, false) {}

// Looks at the slots once, while the frame is being built, so the screen must fill them before it
// asks for the frame; a handler set later does not enable its button. The three buttons must
// already exist.
void TWorkTicketFrame::DisableEmpty() {
  if (!settings_) return;
  if (!settings_->Actions[1]) BTkmenS->setEnabled(false);
  if (!settings_->Actions[5]) BtZmenJm->setEnabled(false);
  if (!settings_->Actions[kDeleteSlot]) BtPrecCelUt->setEnabled(false);
}

// Runs the delete handler and then asks Check, with code 0, whether the buttons may stay in use.
// The question is put even when the delete slot is empty; without a Check the buttons keep their
// state.
void TWorkTicketFrame::DeleteClick() {
  if (!settings_) return;
  if (settings_->Actions[kDeleteSlot]) settings_->Actions[kDeleteSlot](BtPrecCelUt);
  // False is the answer that disables all three buttons together, as the records they work on are
  // the same ticket file's.
  if (settings_->Check && !settings_->Check(BtPrecCelUt, 0))
    for (QPushButton* b : {BtPrecCelUt, BTkmenS, BtZmenJm}) b->setEnabled(false);
}

namespace {

// The two action buttons and the delete button of a work-ticket frame.
void BuildWorkTicketRow(QWidget* frame, QHBoxLayout* row, std::initializer_list<QPushButton*> buttons) {
  (void)frame;
  for (QPushButton* b : buttons) row->addWidget(b);
  // Keeps the buttons together at the left when the window is wider than they need.
  row->addStretch(1);
}

}  // namespace

TFrameDazud::TFrameDazud(QWidget* owner, TFFuncNastav* settings) : TWorkTicketFrame(owner, settings) {
  setObjectName("TFrameDazud");
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  // Slots 1 and 5 need no message when empty: DisableEmpty greys their buttons.
  BTkmenS = AddButton(this, "BTkmenS", "Přehled vět zaměstnance z  prac. lístku",
                      "Přehled vypočtených vět zaměstnance z  prac. lístku v Hmzdách", 1, TEmpty::Nothing);
  BtZmenJm = AddButton(this, "BtZmenJm", "Přehled vět zaměstnanců z  prac. lístků", nullptr, 5, TEmpty::Nothing);
  BtPrecCelUt = AddCustomButton(this, "BtPrecCelUt", "Zrušení souboru výroby", nullptr, [this] { DeleteClick(); });
  BuildWorkTicketRow(this, row, {BTkmenS, BtZmenJm, BtPrecCelUt});
  AddStatusBar(65, false);
  outer->addWidget(StatBar);
  DisableEmpty();
  // BTkmenS becomes the default even when DisableEmpty has just disabled it; its run then ends
  // quietly in RunSlot, since the slot is empty.
  Finish(BTkmenS);
}

TFrameKmenDazud::TFrameKmenDazud(QWidget* owner, TFFuncNastav* settings) : TWorkTicketFrame(owner, settings) {
  setObjectName("TFrameKmenDazud");
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  BTkmenS = AddButton(this, "BTkmenS", "Časová mzda", "Pracovní lístky - časová mzda", 1, TEmpty::Nothing);
  BtZmenJm = AddButton(this, "BtZmenJm", "Úkolová mzda", "Pracovní lístky - úkolová mzda", 5, TEmpty::Nothing);
  BtPrecCelUt = AddCustomButton(this, "BtPrecCelUt", "Zrušení souboru výroby", nullptr, [this] { DeleteClick(); });
  BuildWorkTicketRow(this, row, {BTkmenS, BtZmenJm, BtPrecCelUt});
  // Hidden but still created, because DisableEmpty and DeleteClick use BtPrecCelUt without asking
  // whether it exists.
  BtPrecCelUt->hide();
  AddStatusBar(65, false);
  outer->addWidget(StatBar);
  DisableEmpty();
  Finish(BTkmenS);
}

TFrameDokladyDazud::TFrameDokladyDazud(QWidget* owner, TFFuncNastav* settings) : TWorkTicketFrame(owner, settings) {
  setObjectName("TFrameDokladyDazud");
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  BTkmenS = AddButton(this, "BTkmenS", "Nový doklad", "Tvorba nové položky - dokladu", 1, TEmpty::Nothing);
  BtZmenJm = AddButton(this, "BtZmenJm", "Upravit doklad", "Úprava položky - dokladu", 5, TEmpty::Nothing);
  BtPrecCelUt = AddCustomButton(this, "BtPrecCelUt", "Zrušit doklad", "Yrušení dokladu", [this] { DeleteClick(); });
  // DisableEmpty does not know this button and the two after it, so they stay enabled and answer
  // an empty slot with the message.
  BtZobrazitPol = AddButton(this, "BtZobrazitPol", "Zobrazit položky dokladu", nullptr, 7, TEmpty::Message);
  BitBtn2 = AddButton(this, "BitBtn2", "Přihrát doklad", "Přihrání dokladu", 2, TEmpty::Message);
  BitBtn3 = AddButton(this, "BitBtn3", "Přihrát všechny dokl.", "Přihrání všech dokladů", 3, TEmpty::Message);
  BuildWorkTicketRow(this, row, {BTkmenS, BtZmenJm, BtPrecCelUt, BtZobrazitPol, BitBtn2, BitBtn3});
  AddStatusBar(65, false);
  outer->addWidget(StatBar);
  DisableEmpty();
  // Here the default action is showing the items of the document, slot 7, and not the first button
  // of the row.
  Finish(BtZobrazitPol);
}

// ---- annual tax settlement --------------------------------------------------------------------

namespace {

QCheckBox* CheckedOnlyBox(QStatusBar* bar) {
  auto* box = new QCheckBox(bar);
  box->setObjectName("ChbZobrZaskrtnute");
  box->setToolTip(QString::fromUtf8("Pokud zatrženo, tak zobrazí pouze zatrhnuté řádky (neukládá se)"));
  bar->addPermanentWidget(box);
  return box;
}

// The show-only-checked box: slot 25 with 3 (ticked) or 2, only while shown.
void ConnectCheckedOnly(QObject* owner, QCheckBox* box, TFFuncNastav* settings) {
  // clicked comes from the user's action and not from setChecked(), so giving the box its initial
  // state calls nothing.
  QObject::connect(box, &QCheckBox::clicked, owner, [box, settings] {
    // The pointer is captured by value; the settings have to outlive the box, which they do as
    // they outlive the frame.
    if (!settings || box->isHidden()) return;
    if (!settings->CheckedOnly) {
      core::ShowInfoBox(kNotYetEntered, 'I');
      return;
    }
    WithBoxDisabled(box, [&] { settings->CheckedOnly(box, box->isChecked() ? 3 : 2); });
  });
}

// Slot 25 set: the box shows with its initial state; otherwise it hides.
void SetUpCheckedOnly(QCheckBox* box, TFFuncNastav* settings, bool show_checked) {
  // Without settings the box is neither shown nor hidden here.
  if (!settings) return;
  if (settings->CheckedOnly) {
    box->setChecked(show_checked);
    box->show();
  } else {
    box->hide();
  }
}

}  // namespace

TFrameRocDan::TFrameRocDan(QWidget* owner, TFFuncNastav* settings, bool show_checked)
    : TButtonFrame(owner, settings, true) {
  setObjectName("TFrameRocDan");
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  const TEmpty m = TEmpty::Message;
  // The slot numbers are an agreement with the screen that fills Actions. They do not follow the
  // order of the buttons, so moving a button must not change its number.
  BTAktualizace = AddButton(this, "BTAktualizace", "Aktualizace údajů poplatníka", nullptr, 1, m);
  BtVypocet = AddButton(this, "BtVypocet", "Nastavit zúčtovat vybraným",
                        "Nastaví pro zúčtování aktuální, nebo vybrané položky", 4, m);
  BitBtn1 = AddButton(this, "BitBtn1", "Obnova osobních dat vybraným", nullptr, 6, m);
  BtPrenos = AddButton(this, "BtPrenos", "Přenos vratek do souboru srážek", nullptr, 7, m);
  BtZkontrolovamo = AddButton(this, "BtZkontrolovamo", "Nastavit zkontrolováno vybraným",
                              "Označí jako zkontrolovanou položku aktuální či vybrané ", 9, m);
  BitBtn2 = AddButton(this, "BitBtn2", "Nastavit zažádáno vybraným",
                      "Označí/odznačí jako zaměstnance který požádal o provedení ročního zúčtování", 13, m);
  BtNovZam = AddButton(this, "BtNovZam", "Nový poplatník", nullptr, 16, m);
  auto* reports = new QGroupBox(QString::fromUtf8("Sestavy a podklady"), this);
  reports->setObjectName("GbSestavy");
  auto* rl = new QHBoxLayout(reports);
  Btseznam = AddButton(reports, "Btseznam", "Seznam", nullptr, 5, m);
  BtFormular = AddButton(reports, "BtFormular", "Formulář", nullptr, 2, m);
  BtPotvrzeni = AddButton(reports, "BtPotvrzeni", "Potvrzení o příspěvcích odborům", nullptr, 3, m);
  BtPodklady = AddButton(reports, "BtPodklady", "Podklady", nullptr, 8, m);
  BtPoznamky = AddButton(reports, "BtPoznamky", "Poznámky", nullptr, 10, m);
  BtDokumenty = AddButton(reports, "BtDokumenty", "Dokumenty", nullptr, 11, m);
  btnImportCSV = AddButton(reports, "btnImportCSV", "Import z CSV", nullptr, 12, m);
  for (QPushButton* b : {Btseznam, BtFormular, BtPotvrzeni, BtPodklady, BtPoznamky, BtDokumenty, btnImportCSV})
    rl->addWidget(b);
  // These two are built and connected like the others and keep their place in the layout, so
  // show() is enough to bring one back.
  BtPotvrzeni->hide();
  btnImportCSV->hide();
  int at = 0;
  for (QPushButton* b : {BTAktualizace, BtVypocet, BitBtn1, BtPrenos, BtZkontrolovamo, BitBtn2, BtNovZam}) {
    // Four to a row: BitBtn2 is the sixth button, so at is 5 and it lands in row 1, column 1.
    grid->addWidget(b, at / 4, at % 4);
    ++at;
  }
  outer->addWidget(reports);
  AddStatusBar(120, true);
  ChbZobrZaskrtnute = CheckedOnlyBox(StatBar);
  outer->addWidget(StatBar);
  ConnectCheckedOnly(this, ChbZobrZaskrtnute, settings_);
  // Set before Finish, whose ButtonEntered already reads it when it fills the default slot.
  fixed_default_ = BTAktualizace;
  // Without settings there is nothing to publish, so the box just gets its tick and Finish is left
  // out.
  if (!settings_) {
    ChbZobrZaskrtnute->setChecked(show_checked);
    return;
  }
  SetUpCheckedOnly(ChbZobrZaskrtnute, settings_, show_checked);
  // After the month's computation, or in another period, the refunds may
  // no longer go to the deductions file.
  try {
    // The run mode is asked only if the state is not OUT. If either call throws, the button stays
    // enabled as it was built.
    const bool closed = params::CompanyParams().IsStateOut() || base::StartParams().GetRunMode() == 1;
    BtPrenos->setEnabled(!closed);
  } catch (const std::exception&) {
  }
  BtNovZam->show();
  Finish(BTAktualizace);
}

// ---- sick-leave notices ------------------------------------------------------------------------

base::AppContext& ContextOfFrameOwner(QWidget* owner) {
  // The cast gives null both for a null owner and for one that is not a THrprik; either way the
  // current context is used.
  auto* form = dynamic_cast<tableview::THrprik*>(owner);
  return form != nullptr ? form->Context() : base::CurrentAppContext();
}

void SignalSickLeaveDownloaderOf(const base::AppContext& context, int mode) {
  const auto* openers = context.FindLayerOpeners<TFrameOpeners>();
  // Both the set of openers and the single function may be absent, and then the signal is dropped
  // without a message.
  if (openers != nullptr && openers->signal_sick_leave_downloader) openers->signal_sick_leave_downloader(mode);
}

// Also the base of TFrameJMHZ, whose constructor starts when all of this is done and then renames
// and hides parts of it. A control added here therefore appears there too unless it is hidden.
TFrameFbrx::TFrameFbrx(QWidget* owner, TFFuncNastav* settings, bool show_checked)
    : TButtonFrame(owner, settings, true),
      Context(ContextOfFrameOwner(owner)) {
  setObjectName("TFrameFbrx");
  auto* outer = new QVBoxLayout(this);
  auto* pages = new QHBoxLayout;
  auto* pages_caption = new QLabel(QString::fromUtf8("Zobrazit neschopenky  :"), this);
  PageControlObdobi = new QTabBar(this);
  PageControlObdobi->setObjectName("PageControlObdobi");
  PageControlObdobi->setShape(QTabBar::RoundedNorth);
  struct Tab {
    const char* caption;
    int tag;
    const char* hint;
  };
  // The tag becomes the tab's data. The last two pages share tag 0, so a handler cannot tell them
  // apart by the tag alone.
  const Tab tabs[] = {{"Všechny", 3, nullptr},
                      {"Probíhající", 1, "Otevřené - probíhající neschopnosti"},
                      {"Ukončené", 2, nullptr},
                      {"Za posledních 31 dnů", 4, "Stažené za posledních 31 dnů"},
                      {"Za posledních 7 dní", 5, "Stažené za poslední týden"},
                      {"Pro zadání odchylek", 0, nullptr},
                      {"Do dalšího měsíce", 0, nullptr}};
  for (const Tab& t : tabs) {
    const int i = PageControlObdobi->addTab(QString::fromUtf8(t.caption));
    PageControlObdobi->setTabData(i, t.tag);
    if (t.hint) PageControlObdobi->setTabToolTip(i, QString::fromUtf8(t.hint));
  }
  PageControlObdobi->setCurrentIndex(0);
  pages->addWidget(pages_caption);
  pages->addWidget(PageControlObdobi, 1);
  outer->addLayout(pages);

  const TEmpty m = TEmpty::Message;
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  // As in the other frames, the number is the slot in Actions. Slots 3 and 22 are missing from
  // this list because the page tabs use the first and BitBtn1 stands for the second.
  BTZobrNesch = AddButton(this, "BTZobrNesch", "Zobrazit eNeschopenku", nullptr, 1, m);
  QFont bold = BTZobrNesch->font();
  bold.setBold(true);
  BTZobrNesch->setFont(bold);
  BtTiskNesch = AddButton(this, "BtTiskNesch", "Tisk eNeschopenky", nullptr, 2, m);
  BtZobrNempri = AddButton(this, "BtZobrNempri", "Vystavit přílohu k nemocenské",
                           "Vystavit přílohu k nemocenské (NEMPRI)...vystavuje se po 14 dnech", 4, m);
  BtNacistNove = AddButton(this, "BtNacistNove", "Načíst nové eNeschopenky", nullptr, 5, m);
  BtPridejNesch = AddButton(this, "BtPridejNesch", "Přidat eNeschopenku ručně", nullptr, 6, m);
  BtUkonceni = AddButton(this, "BtUkonceni", "Vystavit ukončení", "Vystavit ukončení - HZUPN", 7, m);
  BtImportNesch = AddButton(this, "BtImportNesch", "Import XML eNeschopenky", nullptr, 8, m);
  BtTabNotif = AddButton(this, "BtTabNotif", "Zobrazit tabulku notifikací", nullptr, 9, m);
  BtTiskNempri = AddButton(this, "BtTiskNempri", "Tisk Nempri             ", nullptr, 11, m);
  BtTiskUkonceni = AddButton(this, "BtTiskUkonceni", "Tisk ukončení         ", nullptr, 13, m);
  BtDotazVrep = AddButton(this, "BtDotazVrep", "Poslat ručně dotaz přes VREP", nullptr, 16, m);
  btn1 = AddButton(this, "btn1", "Export do CSV souboru násl. měsíc", nullptr, 20, m);
  BtStono = AddButton(this, "BtStono", "Stornování/ Zrušení storna", nullptr, 21, m);
  BTExportDoOdchylek = AddButton(this, "BTExportDoOdchylek", "Export do Odchylek", nullptr, 23, m);
  BtSmazatNesch = AddButton(this, "BtSmazatNesch", "Smazat eNeschopenku", nullptr, 24, m);
  // Slot 22 takes a code: 1 for the current month's export.
  BitBtn1 = AddCustomButton(this, "BitBtn1", "Export do CSV souboru akt. měsíc", nullptr, [this] {
    // The same order of checks as in RunSlot: no settings, then a running action, then the message
    // for a missing handler.
    if (!settings_ || !Ready()) return;
    if (!settings_->InstructionsOnly) {
      core::ShowInfoBox(kNotYetEntered, 'I');
      return;
    }
    RunGuarded([this] { settings_->InstructionsOnly(BitBtn1, true); });
  });
  int at = 0;
  for (QPushButton* b : {BTZobrNesch, BtTiskNesch, BtZobrNempri, BtNacistNove, BtPridejNesch, BtUkonceni,
                         BtImportNesch, BtTabNotif, BtTiskNempri, BtTiskUkonceni, BtDotazVrep, btn1, BtStono,
                         BitBtn1, BTExportDoOdchylek, BtSmazatNesch}) {
    // Six to a row, so the sixteen buttons fill rows of 6, 6 and 4; BitBtn1 has at 13 and lands in
    // row 2, column 1.
    grid->addWidget(b, at / 6, at % 6);
    ++at;
  }

  ChbAutomatickyStahovat = new QCheckBox(QString::fromUtf8("Stahovat neschopenky automaticky"), this);
  ChbAutomatickyStahovat->setObjectName("ChbAutomatickyStahovat");
  ChbAutomatickyStahovat->setToolTip(
      QString::fromUtf8("Po startu mezd bude automaticky vygenerován a odeslán dotaz na vrep portál"));
  FilenameEditAktCSV = new QLineEdit(this);
  FilenameEditAktCSV->setObjectName("FilenameEditAktCSV");
  FilenameEditNaslCSV = new QLineEdit(this);
  FilenameEditNaslCSV->setObjectName("FilenameEditNaslCSV");
  auto* files = new QHBoxLayout;
  files->addWidget(ChbAutomatickyStahovat);
  files->addWidget(FilenameEditAktCSV, 1);
  files->addWidget(FilenameEditNaslCSV, 1);
  outer->addLayout(files);

  AddStatusBar(120, true);
  ChbZobrZaskrtnute = CheckedOnlyBox(StatBar);
  outer->addWidget(StatBar);
  ConnectCheckedOnly(this, ChbZobrZaskrtnute, settings_);

  TimerAutomatenaeschDownload = new QTimer(this);
  TimerAutomatenaeschDownload->setObjectName("TimerAutomatenaeschDownload");
  // Ten seconds, counted from a start() that this constructor does not make.
  TimerAutomatenaeschDownload->setInterval(10000);
  connect(TimerAutomatenaeschDownload, &QTimer::timeout, this, [this] {
    // Makes the timer fire once per start. Stopping comes before the signal, so a handler that
    // takes long cannot be overtaken by a second timeout.
    TimerAutomatenaeschDownload->stop();
    // Uses the context taken when the frame was built and does not ask for the current one at the
    // time of the timeout.
    SignalSickLeaveDownloaderOf(Context, 1);
  });

  // Connected after the tabs are in place, because adding the first tab already changes the
  // current page and would call slot 3 during construction.
  connect(PageControlObdobi, &QTabBar::currentChanged, this, [this] {
    if (!settings_ || !Ready()) return;
    (void)RunSlot(PageControlObdobi, 3, TEmpty::Message);
  });
  // The screen disables the box before it sets its state by code, so only
  // the user's change reaches the check.
  connect(ChbAutomatickyStahovat, &QCheckBox::toggled, this, [this](bool checked) {
    if (!settings_ || !ChbAutomatickyStahovat->isEnabled()) return;
    if (!settings_->Check) {
      core::ShowInfoBox(kNotYetEntered, 'I');
      return;
    }
    // Check gets 1 for a ticked box and 0 for an unticked one; its answer is not used.
    WithBoxDisabled(ChbAutomatickyStahovat, [&] { (void)settings_->Check(ChbAutomatickyStahovat, checked ? 1 : 0); });
  });
  // Hands an edited file name to Check. The field goes along as the sender, and the code tells the
  // two apart: 99 for FilenameEditAktCSV, 97 for FilenameEditNaslCSV.
  const auto leave = [this](QLineEdit* edit, int code) {
    if (!settings_) return;
    if (!settings_->Check) {
      core::ShowInfoBox(kNotYetEntered, 'I');
      return;
    }
    (void)settings_->Check(edit, code);
  };
  connect(FilenameEditAktCSV, &QLineEdit::editingFinished, this, [leave, this] { leave(FilenameEditAktCSV, 99); });
  connect(FilenameEditNaslCSV, &QLineEdit::editingFinished, this, [leave, this] { leave(FilenameEditNaslCSV, 97); });

  // Has to precede Finish, which fills the default slot from it.
  fixed_default_ = BTZobrNesch;
  // Comes before the exit for null settings, so the error flag and the text colour have a defined
  // start in every frame.
  ShowStatusText({});
  if (!settings_) return;
  SetUpCheckedOnly(ChbZobrZaskrtnute, settings_, show_checked);
  Finish(BTZobrNesch);
}

// Stands in for the plain SetStatusText in this frame and its descendant: an ordinary text also
// takes back the red colour and the flag left by an earlier error.
void TFrameFbrx::ShowStatusText(const std::string& text) {
  status_error_ = false;
  PanelStatus->setStyleSheet("color: #000000;");
  SetStatusText(text);
}

// The flag and the red colour are set together and last until the next ShowStatusText.
void TFrameFbrx::ShowStatusError(const std::string& text) {
  status_error_ = true;
  PanelStatus->setStyleSheet("color: #FF0000;");
  SetStatusText(text);
}

// ---- the archive of employees ------------------------------------------------------------------

TFrameKmenArchiv::TFrameKmenArchiv(QWidget* owner, TFFuncNastav* settings) : TButtonFrame(owner, settings, true) {
  setObjectName("TFrameKmenArchiv");
  setToolTip(QString::fromUtf8("Smaže označené zaměstnance z archivu"));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  BTkmenS = AddButton(this, "BTkmenS", "Kmenová data", "Kmenové údaje - soubor zaměstnance  ", 1, TEmpty::Message);
  BtPers = AddButton(this, "BtPers", "Personální data", "Personální  data zaměstnaců v archivu", 13, TEmpty::Message);
  BtDeleteZam =
      AddButton(this, "BtDeleteZam", "Smazat označené zaměstnance", "Smazat zaměstnance", 2, TEmpty::Message);
  for (QPushButton* b : {BTkmenS, BtPers, BtDeleteZam}) row->addWidget(b);
  row->addStretch(1);
  AddStatusBar(65, false);
  outer->addWidget(StatBar);
  if (!settings_) return;
  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
  }
  Finish(BTkmenS);
  // Must follow Finish, which puts the common SelectButton there; in the other order this one
  // would be overwritten.
  settings_->SelectButton = [this](int, int number) { return SelectArchiveButton(number); };
}

// Maps the number to a button: 5 is BtPers, 6 is BTkmenS and 7 is BtDeleteZam. Any other number
// leaves the focus where it is, and the answer is true in each case.
bool TFrameKmenArchiv::SelectArchiveButton(int number) {
  QPushButton* b = number == 5 ? BtPers : number == 6 ? BTkmenS : number == 7 ? BtDeleteZam : nullptr;
  if (b) {
    b->setFocus();
    ButtonEntered(b);  // as the focus would
  }
  return true;
}

// ---- the monthly employer reports ---------------------------------------------------------------

TFrameJMHZ::TFrameJMHZ(QWidget* owner, TFFuncNastav* settings, bool show_checked)
    : TFrameFbrx(owner, settings, show_checked) {
  // The base constructor has already built, connected and published everything. From here on only
  // names, captions, pages and visibility change, so each button keeps its slot: BtNacistNove, now
  // a status query, still runs slot 5.
  setObjectName("TFrameJMHZ");
  struct Caption {
    QPushButton* button;
    const char* text;
    const char* hint;
  };
  for (const Caption& c : {Caption{BtNacistNove, "Poslat dotaz na stav JMHZ dle guid podání", nullptr},
                           Caption{BtImportNesch, "Poslat dotaz na stav JMHZ v měsíci            ", nullptr},
                           Caption{BtUkonceni, "Změnit typ formulářů a podání (R,O,S)", nullptr},
                           Caption{BtDotazVrep, "Změnit GUID formulářů/podání", "Změnit GUID formulářů/podání"},
                           Caption{BtTabNotif, "Zobrazit výsledky dotazů", nullptr},
                           Caption{BtSmazatNesch, "Poslat stornování celého podání", nullptr}}) {
    c.button->setText(QString::fromUtf8(c.text));
    // A null hint clears the tooltip of the base frame; BtUkonceni would otherwise keep its text
    // about HZUPN under a new caption.
    c.button->setToolTip(c.hint ? QString::fromUtf8(c.hint) : QString());
  }
  {
    // Rebuilding the pages must not reach slot 3.
    const QSignalBlocker quiet(PageControlObdobi);
    while (PageControlObdobi->count() > 0) PageControlObdobi->removeTab(0);
    // The missing hint is an empty string and not nullptr, because the tuples of one list must all
    // have the same type and nullptr would give a different one.
    for (const auto& [caption, tag, hint] : {std::tuple{"Všechny", 3, ""},
                                             std::tuple{"Nutno opravit", 1, "Otevřené - probíhající neschopnosti"},
                                             std::tuple{"Přijaté", 2, ""}}) {
      const int i = PageControlObdobi->addTab(QString::fromUtf8(caption));
      PageControlObdobi->setTabData(i, tag);
      if (*hint) PageControlObdobi->setTabToolTip(i, QString::fromUtf8(hint));
    }
    // Still under the signal blocker, so the first page is chosen without a call of the handler.
    PageControlObdobi->setCurrentIndex(0);
  }
  // The sick-leave controls wait hidden until the list screen shows them.
  for (QWidget* w : std::initializer_list<QWidget*>{
           BTZobrNesch, BtTiskNesch, PageControlObdobi, BtZobrNempri, BtPridejNesch, BtTiskNempri, BtTiskUkonceni,
           ChbAutomatickyStahovat, FilenameEditAktCSV, FilenameEditNaslCSV, btn1, BtStono, BitBtn1,
           BTExportDoOdchylek, BtSmazatNesch})
    w->hide();
  // The caption in front of the tabs has no member of its own and is found by its text, which must
  // match the base constructor's letter for letter, with both spaces before the colon.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8("Zobrazit neschopenky  :")) l->hide();
  Label1 = new QLabel(QString::fromUtf8("Datum přijetí poslední odpovědi :"), this);
  Label1->setObjectName("Label1");
  // The status bar was added last, so inserting at count() - 1 puts the label just above it.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(box->count() - 1, Label1);
}

// ---- the deductions of an employee -----------------------------------------------------------

TFrameSrazKmen::TFrameSrazKmen(QWidget* owner, TFFuncNastav* settings) : TButtonFrame(owner, settings, true) {
  setObjectName("TFrameSrazKmen");
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  // All three buttons go through RunWithHooks: slot 2 moves the row up, slot 5 moves it down and
  // slot 1 confirms the order.
  BtPosunRadkuNahoru = AddCustomButton(this, "BtPosunRadkuNahoru", "Posun řádku se srážkou nahoru", nullptr,
                                       [this] { RunWithHooks(BtPosunRadkuNahoru, 2, false); });
  BtPosunRadkuDolu = AddCustomButton(this, "BtPosunRadkuDolu", "    Posun řádku se srážkou dolů", nullptr,
                                     [this] { RunWithHooks(BtPosunRadkuDolu, 5, false); });
  BTSavePoradi = AddCustomButton(this, "BTSavePoradi", "Potvrdit pořadí srážek", nullptr,
                                 [this] { RunWithHooks(BTSavePoradi, 1, true); });
  for (QPushButton* b : {BtPosunRadkuNahoru, BtPosunRadkuDolu, BTSavePoradi}) {
    // No button becomes the default action on entering.
    b->removeEventFilter(this);
    row->addWidget(b);
  }
  row->addStretch(1);
  AddStatusBar(65, false);
  outer->addWidget(StatBar);
  if (!settings_) return;
  try {
    // With the state OUT the order can no longer be changed from here. The hidden buttons also
    // serve as the sign of it: ZmenenoTrideni and RunWithHooks ask isHidden(). If the parameters
    // cannot be had, the buttons stay visible.
    if (params::CompanyParams().IsStateOut())
      for (QPushButton* b : {BtPosunRadkuNahoru, BtPosunRadkuDolu, BTSavePoradi}) b->hide();
  } catch (const std::exception&) {
  }
  // Takes the place of Finish, which would make a button the default action. A request to select a
  // button is answered with true and moves no focus.
  settings_->SelectButton = [](int, int) { return true; };
}

// Called after the rows have been sorted, so there is a new order to confirm. A hidden button is
// left alone.
void TFrameSrazKmen::ZmenenoTrideni() {
  if (!BTSavePoradi->isHidden()) BTSavePoradi->setEnabled(true);
}

// Runs a slot between BeforeAction and AfterAction, all under the guard, so a second click cannot
// start while the hooks are halfway. With confirm set, an exception ends here as a warning;
// without it, the exception goes on to the caller.
void TFrameSrazKmen::RunWithHooks(QObject* sender, int slot, bool confirm) {
  if (!settings_ || !Ready()) return;
  RunGuarded([&] {
    // The answer of BeforeAction decides whether AfterAction is due. Without a hook nothing needs
    // restoring.
    const bool restore = BeforeAction ? BeforeAction() : false;
    // A destructor, so AfterAction follows on every way out: after the action, after the message
    // for an empty slot and after an exception.
    struct After {
      TFrameSrazKmen& f;
      bool restore;
      ~After() {
        if (restore && f.AfterAction) f.AfterAction();
      }
    } after{*this, restore};
    const TFFuncNastav::TAction& action = settings_->Actions[static_cast<std::size_t>(slot)];
    if (!action) {
      core::ShowInfoBox(kNotYetEntered, 'I');
      return;
    }
    if (!confirm) {
      action(sender);
      return;
    }
    try {
      action(sender);
    } catch (const std::exception& e) {
      core::ShowInfoBox(std::string("Chyba zobrazení tabulky ") + e.what(), 'W');
      // Leaves before the button is disabled, so an order that was not stored can be confirmed
      // again.
      return;
    }
    // The order is confirmed; the button waits for the next ZmenenoTrideni.
    if (!BTSavePoradi->isHidden()) BTSavePoradi->setEnabled(false);
  });
}

// ---- the factory -------------------------------------------------------------------------------

namespace {

// Ties the row position and status text of the form to the frame. The closures hold a plain
// pointer to the frame, so it must live as long as the form may call them. Without a form nothing
// is tied.
template <typename F>
QWidget* Bind(const tableview::TFrameRequest& r, F* frame) {
  if (r.form) {
    r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
    r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusText(s); };
  }
  return frame;
}

// Has to name each frame that RegisterButtonFrames registers; a name left out here would stay in
// the factory after UnregisterButtonFrames.
const char* const kNames[] = {"TFrameDazud",      "TFrameRocDan", "TFrameKmenDazud", "TFrameDokladyDazud",
                              "TFrameFbrx",       "TFrameKmenArchiv", "TFrameJMHZ",   "TFrameSrazKmen"};

}  // namespace

// Registers creators only; a frame is made when the factory calls one with a request. The
// request's form becomes the parent widget, so Qt deletes the frame with it, and when the form is
// null the receiver of the frame has to see to that.
void RegisterButtonFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  f.Register("TFrameDazud", [](const tableview::TFrameRequest& r) {
    return Bind(r, new TFrameDazud(r.form, FrameSettingsOf(r)));
  });
  f.Register("TFrameKmenDazud", [](const tableview::TFrameRequest& r) {
    return Bind(r, new TFrameKmenDazud(r.form, FrameSettingsOf(r)));
  });
  f.Register("TFrameDokladyDazud", [](const tableview::TFrameRequest& r) {
    return Bind(r, new TFrameDokladyDazud(r.form, FrameSettingsOf(r)));
  });
  f.Register("TFrameRocDan", [](const tableview::TFrameRequest& r) {
    return Bind(r, new TFrameRocDan(r.form, FrameSettingsOf(r), false));
  });
  f.Register("TFrameKmenArchiv", [](const tableview::TFrameRequest& r) {
    return Bind(r, new TFrameKmenArchiv(r.form, FrameSettingsOf(r)));
  });
  f.Register("TFrameJMHZ", [](const tableview::TFrameRequest& r) {
    auto* frame = new TFrameJMHZ(r.form, FrameSettingsOf(r), false);
    if (r.form) {
      // Tied by hand and not through Bind, which would use SetStatusText and leave the red of an
      // earlier error in place.
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->ShowStatusText(s); };
    }
    return static_cast<QWidget*>(frame);
  });
  f.Register("TFrameSrazKmen", [](const tableview::TFrameRequest& r) {
    auto* frame = new TFrameSrazKmen(r.form, FrameSettingsOf(r));
    // The order can be confirmed once the rows have moved.
    if (!frame->BTSavePoradi->isHidden()) frame->BTSavePoradi->setEnabled(false);
    if (tableview::THrprik* form = r.form) {
      // Set only after the button has been disabled above, so it is a sort from now on that
      // enables the confirmation.
      form->FOnAfterSort = [frame] { frame->ZmenenoTrideni(); };
      // As on the employee frame: the search dialog steps aside meanwhile.
      frame->BeforeAction = [form] { return form->VyhledavaniHide(); };
      // Runs only if VyhledavaniHide() returned true, since RunWithHooks takes that answer as the
      // order to restore.
      frame->AfterAction = [form] { form->VyhledavaniShow(); };
    }
    return Bind(r, frame);
  });
  f.Register("TFrameFbrx", [](const tableview::TFrameRequest& r) {
    auto* frame = new TFrameFbrx(r.form, FrameSettingsOf(r), false);
    if (r.form) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      // ShowStatusText again, for the same reason as in TFrameJMHZ.
      r.form->FOnStatusText = [frame](const std::string& s) { frame->ShowStatusText(s); };
    }
    return static_cast<QWidget*>(frame);
  });
}

// Takes the creators out of the factory; frames already made are not touched.
void UnregisterButtonFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  for (const char* n : kNames) f.Unregister(n);
}

}  // namespace pel::mainwindow
