/*
 * Runs the bank payments window, both inside the payroll and as its own program. Loading a period
 * builds the bank menu; choosing a bank sets bank_type_, and the order-set menus and coloured
 * panels are then rebuilt from the files found in the bank data folder, so those files are the
 * record of what has been created. Creating, printing, opening tables, editing parameters and
 * choosing a period go through replaceable hooks, which get working defaults when the caller
 * leaves them empty. The start and company parameters are shared with the rest of the process, so
 * a period change has to drop everything built on the old period before it loads the new one.
 */
#include "payments/forms/F_BankMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "core/dates/S_DATETEXT.h"
#include "core/files/drive_questions.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/PeriodChoice.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/FileInfo.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/PelmoraApp.h"
#include "params/users/user_rights.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/BankSettings.h"
#include "payments/bankprint/BankPrint.h"
#include "payments/bankprint/OrderSetView.h"
#include "payments/bank/order_choice.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_set.h"
#include "payments/bank/order_creation.h"
#include "payments/forms/BankDialogs.h"
#include "payments/forms/BankParams.h"
#include "payrolldata/banks/BankCodeList.h"
#include "records/logs/company_log.h"
#include "ui/dialogs/F_InpDat.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace pel::payments::forms {

namespace {

// Both overloads read UTF-8, which the Czech literals and the texts from the data need alike; a
// Latin-1 conversion would spoil the accented letters.
QString BankMenuQ(const std::string& s) { return QString::fromStdString(s); }
QString BankMenuQ(const char* s) { return QString::fromUtf8(s); }

constexpr int kBankTask = 3;
constexpr int kHelpContext = 60040;
// Texts for InformOk part their lines with \r, while the QLabel hints in BuildControls use \n.
constexpr const char* kUnsupported =
    "Zatím je podporováno: HP, HSOF, KB, IPB, CSOB, EB, RFB, CITI, NCS,\rKPB, SPB, GECB, HYPO, VOLK, EXPB, ZIBA, "
    "ING, VUB,\rCOMB, RBS, CSOZ, FIO, RFBZ, CNB, EXPO, HSBC";

// Shown by CreateOrders and EditBankParams when bank_type_ lies outside 3..31, which includes 0,
// the value while no bank has been chosen.
void ShowUnsupportedBank() { core::InformOk("Nelze vytvořit", kUnsupported); }

// A state other than 1 to 3 gives an empty text, so the label beside the period stays blank.
const char* LongStateText(int state) {
  switch (state) {
    case 1: return "IN - před výpočtem";
    case 2: return "OUT - po výpočtu";
    case 3: return "IPE - personální in";
    default: return "";
  }
}

// Pads to two digits, so 3 becomes "03" and 12 stays "12". OrderMask depends on this fixed width,
// because the file-name checks compare exactly three leading characters.
std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Reads an item of the logged-in user as text, whichever way it is stored. A non-empty text wins;
// otherwise a non-zero number is cut to a whole one, so 2.0 gives "2". A missing user, an unknown
// key and a number 0 all give an empty string, and callers cannot tell them apart.
std::string UserItem(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) return {};
  std::string text;
  double value = 0;
  if (!user->GetItemByKey(key, text, value)) return {};
  return text.empty() && value != 0 ? std::to_string(static_cast<long long>(value)) : text;
}

QLabel* Panel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(BankMenuQ(caption), parent);
  l->setObjectName(BankMenuQ(name));
  l->setFrameShape(QFrame::Panel);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  return l;
}

// Replaces the whole style sheet of the panel, so any greying done earlier is lost; ShowIndication
// therefore colours first and greys afterwards. The state is also kept in the "created" property,
// where it can be read without parsing the style.
void Colour(QLabel* panel, bool created) {
  panel->setStyleSheet(created ? QStringLiteral("background-color: silver; color: black;")
                               : QStringLiteral("background-color: white; color: black;"));
  panel->setProperty("created", created);
}

// Leaves an empty folder empty: adding a slash to it would turn a relative name into one under the
// root.
std::string Slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

// The constructor takes from this set whichever hooks the caller left empty. Each hook gets the
// window as an argument instead of capturing it, so the set can be built before any window exists.
TBankMenuHooks DefaultBankMenuHooks() {
  TBankMenuHooks h;
  // The order set is collected through the window's table view and
  // exported; the dates are asked in the date dialog.
  h.create_orders = [](TF_BankMenu& window, std::uint8_t bank_type, std::uint8_t accounting_output, int sort_kind,
                       std::uint16_t kinds) {
    try {
      bank::TCreateOrdersSetup setup = bank::CurrentCreateOrdersSetup();
      // A cancelled date dialog is passed on as nullopt. This keeps it apart from a confirmed
      // empty date, which is possible when allow_empty is set. A preset date is shown as dotted
      // text; without one the field starts empty.
      setup.questions.date = [](const std::string& prompt, std::optional<core::TYPDATUM> preset,
                                bool allow_empty) -> std::optional<core::TYPDATUM> {
        bool confirmed = false;
        const core::TYPDATUM d = ui::InputDateValue("Zadejte datum", prompt, "", "",
                                                    preset ? core::DateToDotText(*preset) : std::string(),
                                                    allow_empty, confirmed);
        if (!confirmed) return std::nullopt;
        return d;
      };
      (void)bank::CreateOrders(window.View(), bank_type, accounting_output, static_cast<std::uint8_t>(sort_kind),
                               kinds, setup);
    } catch (const std::exception& e) {
      // A file the run could not read or write: said, and the window goes on.
      core::InformOk("Chyba", std::string("Vaše data nebyla vytvořena\r") + e.what());
    }
  };

  // Each print reads the stored order set afresh and lets its job go when the
  // preview closes.
  h.print_order_forms = [](TF_BankMenu& window, std::uint16_t kinds) {
    bankprint::TBankyTableIndexFilter view;
    bankprint::PrintPaymentOrderForms(view, kinds, window.AccountingOutput());
    bankprint::FreePaymentOrderJob();
  };
  // Unlike the forms, the list also needs the bank type, since it can be printed for any bank
  // while the forms are offered for bank type 3 alone.
  h.print_order_report = [](TF_BankMenu& window, std::uint16_t kinds) {
    bankprint::TBankyTableIndexFilter view;
    bankprint::PrintDeductionList(view, kinds, window.AccountingOutput(), window.BankType());
    bankprint::FreeDeductionListJob();
  };
  h.open_table = [](TF_BankMenu& window, int table) {
    // The view is missing when LoadPeriod gave up before creating it, or while a period is being
    // exchanged.
    if (window.View() == nullptr) return;
    mainwindow::OpenTableForm(table, false, "", window.View(), nullptr, 0);
  };
  h.open_bank_params = [](TF_BankMenu& window, int bank_type, payrolldata::TExtObjectListBankyC* banks) {
    ShowBankParamForm(&window, bank_type, banks);
  };
  // The month and state go in as the current values and come back as the chosen ones. The latest
  // month and year are returned as well, so that LoadPeriod can tell whether the chosen period
  // lies back. A user without a "TypUc" item counts as type 0.
  h.choose_period = [](TF_BankMenu& window, int& month, int& state, int& latest_month, int& latest_year) {
    const std::string typ = UserItem("TypUc");
    return mainwindow::ChoosePeriodAndState(&window,
                                            "Vyberte si měsíc zpracování (a stav),\rkterý chcete nastavit v úloze",
                                            typ.empty() ? 0 : std::atoi(typ.c_str()), mainwindow::kOfferOut, true,
                                            latest_month, latest_year, state, month);
  };
  return h;
}

// The hooks are completed before anything else, because the menu commands call them without
// testing for empty ones. The controls must exist before LoadPeriod, which fills the bank menu and
// the period labels.
TF_BankMenu::TF_BankMenu(QWidget* owner, bool from_payroll, TBankMenuHooks hooks)
    : QMainWindow(owner), hooks_(std::move(hooks)), from_payroll_(from_payroll) {
  const TBankMenuHooks defaults = DefaultBankMenuHooks();
  if (!hooks_.create_orders) hooks_.create_orders = defaults.create_orders;
  if (!hooks_.print_order_forms) hooks_.print_order_forms = defaults.print_order_forms;
  if (!hooks_.print_order_report) hooks_.print_order_report = defaults.print_order_report;
  if (!hooks_.open_table) hooks_.open_table = defaults.open_table;
  if (!hooks_.open_bank_params) hooks_.open_bank_params = defaults.open_bank_params;
  if (!hooks_.choose_period) hooks_.choose_period = defaults.choose_period;
  setObjectName(QStringLiteral("F_BankMenu"));
  setWindowTitle(QStringLiteral("Paylane"));
  BuildControls();
  setMinimumSize(585, 664);
  resize(585, 664);
  // A copy taken before any period change, so the destructor can hand the payroll its own period
  // back. It has to be a copy, because ChangePeriod alters the shared object in place.
  saved_start_ = std::make_unique<base::TParamSpust_obj>(base::StartParams());
  const base::TParamSpust_obj& sp = base::StartParams();
  period_loaded_ = LoadPeriod(true, sp.GetMonth(), sp.GetYear());
  (void)records::AddCompanyLogEvent(1);
  last_sort_kind_ = 0;
  FillUserLabels();
}

TF_BankMenu::~TF_BankMenu() {
  // An exception leaving a destructor would end the program, so a failed log entry is dropped here
  // and the restoring below still runs.
  try {
    (void)records::AddCompanyLogEvent(from_payroll_ ? 14 : 13);
  } catch (const std::exception&) {
  }
  if (from_payroll_ && saved_start_) {
    // The payroll goes on in the period it had, whatever the module chose.
    (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(*saved_start_));
    // Comes after the start parameters are back, so that company parameters belonging to the
    // module's period are not carried on into the payroll.
    params::ResetCompanyParams();
  }
}

// Builds the widgets and menus once; LoadPeriod, SelectBank and RebuildOrderSets later change only
// their texts, states and entries. Every widget gets a parent here, so Qt deletes it along with
// the window.
void TF_BankMenu::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  gb_AktualniNastaveni = new QGroupBox(BankMenuQ("     Nastavení  "), central);
  gb_AktualniNastaveni->setObjectName(QStringLiteral("gb_AktualniNastaveni"));
  auto* settings = new QGridLayout(gb_AktualniNastaveni);
  auto label = [&](const char* name) {
    auto* l = new QLabel(gb_AktualniNastaveni);
    l->setObjectName(BankMenuQ(name));
    return l;
  };
  L_AktDisk = label("L_AktDisk");
  L_AktMulti = label("L_AktMulti");
  L_Uziv = label("L_Uziv");
  L_UzivInfo = label("L_UzivInfo");
  L_UzivPrava = label("L_UzivPrava");
  QFont bold = L_UzivPrava->font();
  bold.setBold(true);
  L_UzivPrava->setFont(bold);
  P_Firma = label("P_Firma");
  P_Firma->setFrameShape(QFrame::Panel);
  L_Datum = label("L_Datum");
  rxc_Hodiny = label("rxc_Hodiny");
  settings->addWidget(new QLabel(BankMenuQ("Disk:"), gb_AktualniNastaveni), 0, 0);
  settings->addWidget(L_AktDisk, 0, 1);
  settings->addWidget(new QLabel(BankMenuQ("Firma:"), gb_AktualniNastaveni), 1, 0);
  settings->addWidget(L_AktMulti, 1, 1);
  settings->addWidget(P_Firma, 1, 2, 1, 2);
  settings->addWidget(new QLabel(BankMenuQ("Uživatel:"), gb_AktualniNastaveni), 2, 0);
  settings->addWidget(L_Uziv, 2, 1);
  settings->addWidget(L_UzivInfo, 2, 2);
  settings->addWidget(L_UzivPrava, 2, 3);
  settings->addWidget(L_Datum, 3, 2);
  settings->addWidget(rxc_Hodiny, 3, 3);
  layout->addWidget(gb_AktualniNastaveni);
  auto* clock = new QTimer(this);
  // Passing this as the context object ends the connection with the window, so the lambda cannot
  // run on a destroyed one.
  connect(clock, &QTimer::timeout, this,
          [this] { rxc_Hodiny->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
  clock->start(1000);
  // The first timeout comes a full second after the start, so the time is set once by hand to
  // avoid an empty label until then.
  rxc_Hodiny->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));

  gb_Info = new QGroupBox(BankMenuQ("     Info o stavu  "), central);
  gb_Info->setObjectName(QStringLiteral("gb_Info"));
  auto* info = new QVBoxLayout(gb_Info);
  gb_Banka = new QGroupBox(BankMenuQ("  Banka  "), gb_Info);
  gb_Banka->setObjectName(QStringLiteral("gb_Banka"));
  auto* bank = new QVBoxLayout(gb_Banka);
  P_Banka = Panel(gb_Banka, "P_Banka", "Zatím není vybrána aktuální banka");
  QFont big = P_Banka->font();
  big.setPixelSize(16);
  P_Banka->setFont(big);
  // Red stands for "no bank chosen". SelectBank turns the panel silver, and ChangePeriod puts text
  // and colour back when the new period cannot be loaded.
  P_Banka->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
  bank->addWidget(P_Banka);
  auto* bank_hint = new QLabel(
      BankMenuQ("Pro výběr banky klikněte na menu Banka \na poté klikněte na požadovanou banku -např. KB.\nTaké lze určit "
        "převolenou banku, která se zvolí při  spuštění \nautomaticky - najdete v menu Editace - Obecné nastavení"),
      gb_Banka);
  bank->addWidget(bank_hint);
  info->addWidget(gb_Banka);
  GroupBox1 = new QGroupBox(BankMenuQ("  Indikace zpracování  "), gb_Info);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* panels = new QGridLayout(GroupBox1);
  P_VyplatySrazky = Panel(GroupBox1, "P_VyplatySrazky", "Výplaty (srážky)");
  P_DalsiSrazky = Panel(GroupBox1, "P_DalsiSrazky", "Srážky (mimo výplat)");
  P_SrazkyAll = Panel(GroupBox1, "P_SrazkyAll", "Srážky");
  P_Odvody = Panel(GroupBox1, "P_Odvody", "Odvody");
  P_Fondy = Panel(GroupBox1, "P_Fondy", "Fondy");
  P_Zalohy = Panel(GroupBox1, "P_Zalohy", "Zálohy");
  P_SporZal = Panel(GroupBox1, "P_SporZal", "Spořitel (zálohy)");
  P_SporVyuc = Panel(GroupBox1, "P_SporVyuc", "Spořitel (vyúčtování)");
  P_NposZal = Panel(GroupBox1, "P_NposZal", "Rizuri (zálohy)");
  P_NposVyuc = Panel(GroupBox1, "P_NposVyuc", "Rizuri (vyúčtování)");
  panels->addWidget(P_SrazkyAll, 0, 0);
  panels->addWidget(P_VyplatySrazky, 0, 1);
  panels->addWidget(P_DalsiSrazky, 0, 2);
  panels->addWidget(P_Zalohy, 1, 0);
  panels->addWidget(P_Odvody, 1, 1);
  panels->addWidget(P_Fondy, 1, 2);
  panels->addWidget(P_SporZal, 2, 0);
  panels->addWidget(P_SporVyuc, 2, 1);
  panels->addWidget(P_NposZal, 3, 0);
  panels->addWidget(P_NposVyuc, 3, 1);
  auto* hint = new QLabel(BankMenuQ("vybarvené políčko je již zpracováno. Zpracování - vytvoření \nsouboru naleznete v menu "
                            "Akce - Vytvoření příkazů. Již vytvořený\npříkaz můžete zrušit v položce Akce - Zrušení "
                            "příkazů"),
                          GroupBox1);
  panels->addWidget(hint, 4, 0, 1, 3);
  info->addWidget(GroupBox1);
  layout->addWidget(gb_Info);

  gb_Obdobi = new QGroupBox(central);
  gb_Obdobi->setObjectName(QStringLiteral("gb_Obdobi"));
  auto* period = new QHBoxLayout(gb_Obdobi);
  L_Obdobi = new QLabel(gb_Obdobi);
  L_Obdobi->setObjectName(QStringLiteral("L_Obdobi"));
  L_InOut = new QLabel(gb_Obdobi);
  L_InOut->setObjectName(QStringLiteral("L_InOut"));
  L_ObdobiZpet = new QLabel(BankMenuQ("Období zpět"), gb_Obdobi);
  L_ObdobiZpet->setObjectName(QStringLiteral("L_ObdobiZpet"));
  L_ObdobiZpet->setStyleSheet(QStringLiteral("color: red;"));
  L_PomVypoc = new QLabel(BankMenuQ("Pomocný výpočet"), gb_Obdobi);
  L_PomVypoc->setObjectName(QStringLiteral("L_PomVypoc"));
  L_PomVypoc->setStyleSheet(QStringLiteral("color: fuchsia;"));
  L_JenVybraniZam = new QLabel(BankMenuQ("Jen vybraní zam."), gb_Obdobi);
  L_JenVybraniZam->setObjectName(QStringLiteral("L_JenVybraniZam"));
  L_JenVybraniZam->setStyleSheet(QStringLiteral("color: green;"));
  // Hidden until LoadPeriod knows the run mode. The last two can appear only when the window
  // opens, while the first is decided anew at each period change.
  for (QLabel* l : {L_ObdobiZpet, L_PomVypoc, L_JenVybraniZam}) l->setVisible(false);
  b_ZmenaObdobi = new QPushButton(BankMenuQ("Změna období"), gb_Obdobi);
  b_ZmenaObdobi->setObjectName(QStringLiteral("b_ZmenaObdobi"));
  for (QWidget* w : std::initializer_list<QWidget*>{L_Obdobi, L_InOut, L_ObdobiZpet, L_PomVypoc, L_JenVybraniZam})
    period->addWidget(w);
  period->addStretch(1);
  period->addWidget(b_ZmenaObdobi);
  layout->addWidget(gb_Obdobi);
  connect(b_ZmenaObdobi, &QPushButton::clicked, this, [this] { ChangePeriod(); });

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBanky"));
  mMainBanka = bar->addMenu(QStringLiteral("&Banka"));
  mMainBanka->setObjectName(QStringLiteral("mMainBanka"));
  mMainEditace = bar->addMenu(QStringLiteral("&Editace"));
  mMainEditace->setObjectName(QStringLiteral("mMainEditace"));
  mEditacePrijemci = mMainEditace->addAction(BankMenuQ("Tabulka příje&mců"));
  mEditacePrijemci->setObjectName(QStringLiteral("mEditacePrijemci"));
  mEditacePrikazci = mMainEditace->addAction(BankMenuQ("Tabulka příka&zců"));
  mEditacePrikazci->setObjectName(QStringLiteral("mEditacePrikazci"));
  mEditaceBanka = mMainEditace->addAction(BankMenuQ("&Nastavení [banka]"));
  mEditaceBanka->setObjectName(QStringLiteral("mEditaceBanka"));
  // Enabled by SelectBank, which also puts the bank's short name into the caption. Before that
  // there is no bank whose parameters could be opened.
  mEditaceBanka->setEnabled(false);
  mEditaceObecBanky = mMainEditace->addAction(BankMenuQ("&Obecné nastavení"));
  mEditaceObecBanky->setObjectName(QStringLiteral("mEditaceObecBanky"));
  mMainAkce = bar->addMenu(QStringLiteral("&Akce"));
  mMainAkce->setObjectName(QStringLiteral("mMainAkce"));
  // The whole menu stays shut until a bank is chosen, since every command in it works with
  // bank_type_.
  mMainAkce->setEnabled(false);
  mAkceVytvoreni = mMainAkce->addAction(BankMenuQ("&Vytvoření příkazů"));
  mAkceVytvoreni->setObjectName(QStringLiteral("mAkceVytvoreni"));
  mAkceFormulHP = mMainAkce->addMenu(BankMenuQ("&Formuláře příkazů"));
  mAkceFormulHP->setObjectName(QStringLiteral("mAkceFormulHP"));
  mAkceSestava = mMainAkce->addMenu(BankMenuQ("&Sestava příkazů"));
  mAkceSestava->setObjectName(QStringLiteral("mAkceSestava"));
  mAkceZruseni = mMainAkce->addMenu(BankMenuQ("&Zrušení příkazů"));
  mAkceZruseni->setObjectName(QStringLiteral("mAkceZruseni"));
  mMainNapoveda = bar->addAction(BankMenuQ("&Nápověda"));
  mMainNapoveda->setObjectName(QStringLiteral("mMainNapoveda"));
  mMainKonec = bar->addAction(QStringLiteral("&Konec"));
  mMainKonec->setObjectName(QStringLiteral("mMainKonec"));
  mMainVerze = bar->addAction(QStringLiteral("&Verze"));
  mMainVerze->setObjectName(QStringLiteral("mMainVerze"));

  // Shared by the two table commands. It is copied into their connections together with the this
  // pointer, and it reads period_loaded_ and the hook at the moment of the click, so a later
  // period change is respected.
  auto open_table = [this](int table) {
    // Without a loaded period there is no table to open.
    if (!period_loaded_) return;
    try {
      hooks_.open_table(*this, table);
    } catch (const std::exception& e) {
      core::InformOk("Chyba", e.what());
    }
  };
  connect(mEditacePrijemci, &QAction::triggered, this, [open_table] { open_table(0); });
  connect(mEditacePrikazci, &QAction::triggered, this, [open_table] { open_table(1); });
  connect(mEditaceBanka, &QAction::triggered, this, [this] { EditBankParams(); });
  connect(mEditaceObecBanky, &QAction::triggered, this, [this] { EditModuleSettings(); });
  connect(mAkceVytvoreni, &QAction::triggered, this, [this] { CreateOrders(); });
  connect(mMainKonec, &QAction::triggered, this, [this] { close(); });
  connect(mMainVerze, &QAction::triggered, this,
          [this] { ui::ShowAboutBox(this, "", "Paylane", base::StartParams().GetPayrollWinDir() + "PAYLANE.DLL"); });
  connect(mMainNapoveda, &QAction::triggered, this, [this] {
    context_.ShowHelp(kHelpContext);
  });
}

// Called once by the constructor and not by LoadPeriod: a period change keeps the disk, the
// company and the user.
void TF_BankMenu::FillUserLabels() {
  const base::TParamSpust_obj& sp = base::StartParams();
  L_AktDisk->setText(BankMenuQ(sp.GetProgramRoot()));
  L_AktMulti->setText(BankMenuQ(sp.GetCompanyNumberText()));
  L_Uziv->setText(BankMenuQ(UserItem("Login")));
  L_UzivInfo->setText(BankMenuQ(UserItem("First") + " " + UserItem("Last")));
  L_UzivPrava->setText(BankMenuQ(UserItem("Prava")));
  L_Datum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// QMenu::clear deletes the actions the menu owns, so selected_bank_ would be left pointing at a
// deleted one. Resetting it also makes the next SelectBank take its first-choice branch, which
// enables the menus again.
void TF_BankMenu::ClearBankMenu() {
  mMainBanka->clear();
  selected_bank_ = nullptr;
}

// Builds all that depends on the period: the view, the bank list, the defaults, the bank menu and
// the labels. With first set, the latest month and year are not used, and the run mode decides the
// notices instead. False means the bank folders could not be provided; view_, banks_ and the menu
// have not been touched by then.
bool TF_BankMenu::LoadPeriod(bool first, int latest_month, int latest_year) {
  base::TParamSpust_obj& sp = base::StartParams();
  std::error_code ec;
  // Errors go into ec and are not examined here; the check that decides about going on is
  // EnsureBankFolders below.
  for (const std::string& dir : {sp.GetModuleDataDir(3), sp.GetModuleTabDir(3, false), sp.GetModuleSesDir(3)})
    std::filesystem::create_directories(dir, ec);
  if (!payrolldata::EnsureBankFolders(base::StartParams())) return false;

  view_ = std::make_unique<tableview::TExtTableIndexFilter>();
  view_->EnsureBankOrderLists(0);
  banks_ = std::make_unique<payrolldata::TExtObjectListBankyC>();
  // A bank list that fails to load is reported but does not stop the window: the loop below then
  // adds items for whatever records the list holds.
  try {
    (void)banks_->Load({});
  } catch (const std::exception& e) {
    core::InformOk("Chyba", e.what());
  }
  loaded_kinds_ = 0;
  // Set to 0 before the read, whose result is ignored, so a read that stores nothing leaves "no
  // default bank" and not the values of the former period.
  default_bank_ = 0;
  accounting_output_ = 0;
  (void)payrolldata::ReadBankDefaults(default_bank_, accounting_output_);

  ClearBankMenu();
  QAction* preselected = nullptr;
  QAction* same_bank = nullptr;
  // Starts at 1, so record 0 of the list never becomes a menu item.
  for (int i = 1; i < banks_->Count(); ++i) {
    const payrolldata::Type_BankyC_obj* b = banks_->RecordAt(i);
    if (b == nullptr) continue;
    // The item text must remain exactly the short name, because SelectBank finds the bank record
    // again by that text.
    QAction* item = mMainBanka->addAction(BankMenuQ(b->ShortName()));
    item->setObjectName(BankMenuQ("mBanka" + b->ShortName()));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item] { SelectBank(item); });
    // The default bank is matched by its output code, not by its place in the list. If several
    // records share the code, the last one is preselected here, while the line below keeps the
    // first one found.
    if (default_bank_ != 0 && b->OutputCode() == default_bank_) preselected = item;
    if (bank_type_ != 0 && b->OutputCode() == bank_type_ && same_bank == nullptr) same_bank = item;
  }
  // After a period change without a default bank the bank chosen before
  // stays, with the order sets of the new period.
  if (preselected == nullptr && !first) preselected = same_bank;

  params::TParam& company = params::CompanyParams();
  P_Firma->setText(BankMenuQ(company.GetCompanyName()));
  L_Obdobi->setText(BankMenuQ(TwoDigits(company.GetMonth()) + "/" + std::to_string(company.GetYear())));
  L_InOut->setText(BankMenuQ(LongStateText(sp.GetState())));

  // The notice is put together from the run mode and the choice of employees. Run mode 2 with a
  // non-zero kind digit gives "Období zpět, pomocný výpočet, pouze vybraní zaměstnanci"; a kind
  // digit alone gives "Pouze vybraní zaměstnanci" with a capital. When nothing applies, no message
  // appears.
  if (first) {
    std::string notice;
    if (sp.GetRunMode() == 1 || sp.GetRunMode() == 2) {
      L_ObdobiZpet->setVisible(true);
      notice = "Období zpět";
    }
    if (sp.GetRunMode() == 2) {
      L_PomVypoc->setVisible(true);
      notice += ", pomocný výpočet";
    }
    if (sp.GetKindDigit() != 0) {
      L_JenVybraniZam->setVisible(true);
      notice = notice.empty() ? "Pouze vybraní zaměstnanci" : notice + ", pouze vybraní zaměstnanci";
    }
    if (!notice.empty())
      core::InformOk("Info", "Pouze upozornění\rSpouštíte modul Banky v režimu:\r" + notice + "\r" +
                                 "Buďte si prosím dostatečně jistí svým postupem, případně nás kontaktujte");
  } else {
    // The label shows unless both month and year equal the latest period. With month 6 as the
    // latest, choosing month 5 of the same year shows it and going back to 6 hides it.
    L_ObdobiZpet->setVisible(!(latest_month == sp.GetMonth() && latest_year == sp.GetYear()));
  }
  // Comes last because SelectBank needs the loaded banks_ and reads the order files of the period
  // now set.
  if (preselected != nullptr) SelectBank(preselected);
  return true;
}

// Runs for a click and for the preselection in LoadPeriod alike. It sets bank_type_ first and
// refreshes the order-set menus afterwards, since the file mask and the visibility of the forms
// menu are derived from it.
void TF_BankMenu::SelectBank(QAction* item) {
  if (selected_bank_ != nullptr) {
    // At most one other bank can be ticked, so the search stops at the first one found.
    for (QAction* a : mMainBanka->actions())
      if (a->isChecked() && a != item) {
        a->setChecked(false);
        break;
      }
  } else {
    mMainEditace->setEnabled(true);
    mMainAkce->setEnabled(true);
  }
  // Clicking a checkable item that is already ticked unticks it before this runs; setting it again
  // keeps the current bank marked.
  item->setChecked(true);
  selected_bank_ = item;
  mEditaceBanka->setText(BankMenuQ("Nastavení ") + item->text());
  mEditaceBanka->setEnabled(true);
  const payrolldata::Type_BankyC_obj* b = banks_ ? banks_->FindByShortName(item->text().toStdString()) : nullptr;
  if (b != nullptr) {
    setWindowTitle(BankMenuQ(b->Name()));
    P_Banka->setText(BankMenuQ(b->Name()));
    P_Banka->setStyleSheet(QStringLiteral("background-color: silver; color: black;"));
    bank_type_ = b->OutputCode();
  }
  mAkceFormulHP->menuAction()->setVisible(bank_type_ == 3);
  loaded_kinds_ = 0;
  // The order matters: UpdateOrderSetMenus can enable the submenus, whereas RebuildOrderSets fills
  // them and can only disable them.
  UpdateOrderSetMenus();
  RebuildOrderSets();
}

// The leading part of the order file names of the current bank: type 3 gives "B03", type 14 gives
// "B14".
std::string TF_BankMenu::OrderMask() const {
  return "B" + TwoDigits(bank_type_);
}

// Reads the folder afresh and builds one entry per order file in each submenu, then colours the
// panels by the union of the kinds found. The old entries are removed first, otherwise each call
// would add them again. The iteration order of a directory is not specified, so neither is the
// order of the entries.
void TF_BankMenu::RebuildOrderSets() {
  order_sets_ = bank::TObjectListSestavaMnozina{};
  mAkceSestava->clear();
  mAkceZruseni->clear();
  mAkceFormulHP->clear();
  const std::string dir = Slash(base::StartParams().GetBankDataDir());
  std::error_code ec;
  const std::string prefix = OrderMask();
  // A missing or unreadable folder simply yields no files: with the error code passed in, the
  // iterator becomes the end iterator instead of throwing.
  if (std::filesystem::is_directory(dir, ec))
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::string name = entry.path().filename().string();
      // "B" + two digits + five kind letters + ".DTA"
      if (name.size() != 12 || name.compare(0, 3, prefix) != 0) continue;
      std::string ext = name.substr(8);
      // The extension is compared in capitals, so ".dta" counts too. The cast to unsigned char is
      // needed because toupper is undefined for negative values, which a plain char can hold for
      // bytes above 127.
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (ext != ".DTA") continue;
      const std::string letters = name.substr(3, 5);
      const std::uint16_t kinds = bank::KindsFromFileName(name);
      order_sets_.Add(kinds);
      // Takes the caption from the last element, so it relies on Add having just put this set at
      // the end.
      const std::string caption = order_sets_.Sets().back().Caption();
      QAction* report = mAkceSestava->addAction(BankMenuQ(caption));
      report->setObjectName(BankMenuQ("mSestava_" + letters));
      // The kinds are captured by value, so the command does not depend on order_sets_, which is
      // replaced at every rebuild.
      connect(report, &QAction::triggered, this, [this, kinds] { PrintOrderSet(kinds, false); });
      QAction* cancel = mAkceZruseni->addAction(BankMenuQ(caption));
      cancel->setObjectName(BankMenuQ("mZruseni_" + letters));
      connect(cancel, &QAction::triggered, this, [this, kinds] { CancelOrderSet(kinds); });
      if (bank_type_ == 3) {
        QAction* forms = mAkceFormulHP->addAction(BankMenuQ(caption));
        forms->setObjectName(BankMenuQ("mFormulHP_" + letters));
        connect(forms, &QAction::triggered, this, [this, kinds] { PrintOrderSet(kinds, true); });
      }
    }
  // Shuts the submenus when no file passed the exact name test, even if the looser test in
  // UpdateOrderSetMenus had opened them. This is also how they close after the last set is
  // cancelled, since CancelOrderSet calls only this method.
  if (mAkceSestava->isEmpty()) {
    mAkceFormulHP->setEnabled(false);
    mAkceSestava->setEnabled(false);
    mAkceZruseni->setEnabled(false);
  }
  ShowIndication(order_sets_.AllCreatedKinds());
}

// Opens or shuts the submenus by whether the folder holds a data file with the prefix of the
// current bank. It creates no entries, so RebuildOrderSets has to follow it whenever the bank or
// the files have changed.
void TF_BankMenu::UpdateOrderSetMenus() {
  const std::string dir = Slash(base::StartParams().GetBankDataDir());
  bool any = false;
  std::error_code ec;
  const std::string prefix = OrderMask();
  if (std::filesystem::is_directory(dir, ec))
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file(ec) && name.size() > 7 && name.compare(0, 3, prefix) == 0 &&
          (name.ends_with(".DTA") || name.ends_with(".dta")))
        any = true;
    }
  mAkceSestava->setEnabled(any);
  mAkceZruseni->setEnabled(any);
  mAkceFormulHP->setEnabled(any && bank_type_ == 3);
}

// Shows which kinds are already created. The deductions have three panels: one for all of them
// together and two for the parts. The joint panel stands alone when the kinds say so directly, or
// when payouts and other deductions were created separately. With only one part created, the two
// part panels show which one is still open; with none, all three are white.
void TF_BankMenu::ShowIndication(std::uint16_t kinds) {
  const bool all = (kinds & bank::kKindAllDeductions) ||
                   ((kinds & bank::kKindPayouts) && (kinds & bank::kKindOtherDeductions));
  if (all) {
    P_SrazkyAll->setVisible(true);
    Colour(P_SrazkyAll, true);
    P_VyplatySrazky->setVisible(false);
    P_DalsiSrazky->setVisible(false);
  } else if (kinds & bank::kKindPayouts) {
    P_SrazkyAll->setVisible(false);
    P_VyplatySrazky->setVisible(true);
    Colour(P_VyplatySrazky, true);
    P_DalsiSrazky->setVisible(true);
    Colour(P_DalsiSrazky, false);
  } else if (kinds & bank::kKindOtherDeductions) {
    P_SrazkyAll->setVisible(false);
    P_VyplatySrazky->setVisible(true);
    Colour(P_VyplatySrazky, false);
    P_DalsiSrazky->setVisible(true);
    Colour(P_DalsiSrazky, true);
  } else {
    for (QLabel* p : {P_SrazkyAll, P_VyplatySrazky, P_DalsiSrazky}) {
      p->setVisible(true);
      Colour(p, false);
    }
  }
  Colour(P_Odvody, kinds & bank::kKindLevies);
  Colour(P_Fondy, kinds & bank::kKindFunds);
  Colour(P_Zalohy, kinds & bank::kKindAdvances);
  Colour(P_SporZal, kinds & bank::kKindSavingsAdvances);
  Colour(P_SporVyuc, kinds & bank::kKindSavingsSettlement);
  // The two postal panels are never shown as created: no bit of kinds is examined for them.
  Colour(P_NposZal, false);
  Colour(P_NposVyuc, false);
  const base::TParamSpust_obj& sp = base::StartParams();
  std::error_code ec;
  // Greys the text of a panel whose program is not found and leaves its background alone. In
  // "background-color: silver; color: black;" only the second declaration matches the search, so
  // the sign of a created kind survives.
  auto grey = [](QLabel* p, bool missing) {
    if (missing) p->setStyleSheet(p->styleSheet().replace(QStringLiteral("color: black;"), QStringLiteral("color: gray;")));
  };
  // With the error code overload a path that cannot be examined gives false instead of an
  // exception, and is treated like a missing program.
  grey(P_Fondy, !std::filesystem::exists(sp.GetFundsProgramDir(), ec));
  const bool ncs = std::filesystem::exists(Slash(sp.GetBankProgramDir()) + "NCS.EXE", ec);
  grey(P_SporZal, !ncs);
  grey(P_SporVyuc, !ncs);
  const bool postal = std::filesystem::exists(sp.GetPostalProgramDir(), ec);
  grey(P_NposZal, !postal);
  grey(P_NposVyuc, !postal);
}

void TF_BankMenu::EnableWindowControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{b_ZmenaObdobi, gb_Info, gb_AktualniNastaveni, gb_Obdobi})
    w->setEnabled(on);
}

// Goes from the checks of the bank's backup settings through the choice of kinds and sorting to
// the hook that makes the orders. Every refusal or cancel before the hook returns with no orders
// made and with loaded_kinds_ unchanged.
void TF_BankMenu::CreateOrders() {
  if (bank_type_ < 3 || bank_type_ > 31) {
    ShowUnsupportedBank();
    return;
  }
  gb_Info->setVisible(false);
  // Brings the info box back on every way out, including the many early returns and an exception
  // from the hook.
  struct ShowInfoAgain {
    QGroupBox* box;
    ~ShowInfoAgain() { box->setVisible(true); }
  } show_again{gb_Info};
  // Carries the sorting defaults out of the block below, where the parameter object ends its life.
  // That object is therefore already gone when the dialogs and the hook run.
  std::uint8_t sort_table[10] = {};
  try {
    bank::TKonkrB params(bank_type_);
    const bool diskette = bank::DisketteChosen(params);
    const std::string backup = core::TrimSpaces(params.ItemText("UB002"));
    const bool medium = bank::OtherMediumTicked(params);
    const std::string medium_path = core::TrimSpaces(params.ItemText("UB091"));
    // At least one backup target is required: a non-zero UB001, a backup path in UB002 or the
    // other medium. A path made of blanks counts as empty, because it was trimmed above.
    if (params.ItemValue("UB001") == 0 && backup.empty() && !bank::OtherMediumChosen(params)) {
      core::InformOk("CHYBA",
                     "V menu č. 3 - \"Aktualizace úvodních vět\" musí být vyplněno\r\"Záloha na disketu\" nebo "
                     "\"Záloha disk+cesta\"");
      return;
    }
    if (diskette) {
      const char drive = params::CompanyParams().GetBackupDriveLetter();
      // Repeats until a diskette is accepted. Any answer other than 6, the value for ANO, gives up
      // the whole creation.
      while (!core::EnsureEmptyFloppy(drive)) {
        if (core::InformYesNo("Disketu nelze použít",
                              "Tuto disketu nelze použít. Pokud chcete zkusit jinou,\rtak ji vložte do mechaniky a "
                              "zvolte ANO",
                              true) != 6)
          return;
      }
    }
    // The medium path matters only when the medium is ticked, while the backup path below is
    // checked every time.
    if (medium && !bank::ValidateBankFolderEntry(medium_path, "Je zvolena záloha na médium; disk:\\cesta", true))
      return;
    if (!bank::ValidateBankFolderEntry(backup, "Záloha disk:\\cesta", false)) return;
    params.CopyTenByteBlock(sort_table);
  } catch (const std::exception& e) {
    core::InformOk("Chyba", e.what());
    return;
  }
  std::uint16_t kinds = 0;
  // The kinds already created go into the choice, which is why order_sets_ must match the files on
  // disk at this point.
  if (!ChooseOrderKinds(this, bank::KindChoiceFactsOfPeriod(bank_type_, order_sets_.AllCreatedKinds()), kinds))
    return;
  // The postal kinds add no orders of their own.
  if (kinds == 0) return;
  // The default is worked out from the chosen kinds and the bank's table, and the dialog may then
  // replace it.
  int sort_kind = bank::DefaultSortKind(kinds, sort_table);
  if (!ChooseSortKind(this, kinds, sort_kind)) return;
  loaded_kinds_ = kinds;
  last_sort_kind_ = sort_kind;
  EnableWindowControls(false);
  // The default hook reports standard exceptions itself, but a hook given by the caller may throw.
  // The controls are switched on before the exception goes on, otherwise the window would stay
  // locked.
  try {
    hooks_.create_orders(*this, bank_type_, accounting_output_, sort_kind, kinds);
  } catch (...) {
    EnableWindowControls(true);
    throw;
  }
  EnableWindowControls(true);
  // Runs whatever the outcome was: the hook returns no result, so the files in the folder tell
  // whether a set was made.
  UpdateOrderSetMenus();
  RebuildOrderSets();
}

void TF_BankMenu::PrintOrderSet(std::uint16_t kinds, bool forms) {
  if (kinds != loaded_kinds_) loaded_kinds_ = kinds;
  if (forms)
    hooks_.print_order_forms(*this, kinds);
  else
    hooks_.print_order_report(*this, kinds);
}

// Deletes the order file of the given kinds for the current bank, which is all that cancelling
// means here, since menus and panels are derived from the files.
void TF_BankMenu::CancelOrderSet(std::uint16_t kinds) {
  if (kinds == loaded_kinds_) loaded_kinds_ = 0;
  const std::string path = Slash(base::StartParams().GetBankDataDir()) + bank::OrderSetFileName(bank_type_, kinds);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // A file that was already gone is no error: remove then reports nothing through ec and the path
  // does not exist. The message comes when the deletion failed or the file is still there.
  if (ec || std::filesystem::exists(path))
    core::InformOk("Interní chyba",
                   "Omlouváme se - došlo k neočekávané chybě.\rUkončete prosím Paylane, poté ukončete Kovradesk.\r"
                   "Znovu spusťte aplikaci Kovradesk, přihlaste se, spusťte Paylane a opakujte rušení.\rDěkujeme za "
                   "pochopení");
  // Also done after a failure, so the menus show what is really in the folder.
  RebuildOrderSets();
}

void TF_BankMenu::EditBankParams() {
  if (bank_type_ < 3 || bank_type_ > 31) {
    ShowUnsupportedBank();
    return;
  }
  try {
    // The form gets a plain pointer to the bank list; the window keeps the ownership and must not
    // drop the list while the form is open.
    hooks_.open_bank_params(*this, bank_type_, banks_.get());
  } catch (const std::exception& e) {
    core::InformOk("Chyba", e.what());
  }
}

void TF_BankMenu::EditModuleSettings() {
  std::unique_ptr<TF_NastavBanky> dialog;
  // The try covers only the construction of the dialog; an exception from exec is not caught here.
  try {
    dialog = std::make_unique<TF_NastavBanky>(this, banks_.get());
  } catch (const std::exception&) {
    core::InformOk("Chyba",
                   "Soubor s nastavením buď neexistuje, nelze založit\rnebo se s ním právě pracuje NEBO jiná kritická "
                   "chyba.\rZkuste později.");
    return;
  }
  dialog->exec();
  // The dialog is destroyed before the defaults are read again, so nothing it may hold open stands
  // in the way. The new accounting output applies from the next creation or print, whereas a
  // changed default bank does not switch the bank already chosen.
  dialog.reset();
  (void)payrolldata::ReadBankDefaults(default_bank_, accounting_output_);
}

// Changes the period in place: it asks, drops what belongs to the old period, sets the new one and
// loads it. If loading returns false, the start parameters go back to the old month and state, but
// the window stays without a bank until another change succeeds.
void TF_BankMenu::ChangePeriod() {
  base::TParamSpust_obj& sp = base::StartParams();
  if (sp.GetKindDigit() != 0) {
    core::InformOk("Info", "V režimu práce jenom s vybranými zaměstnanci nelze změnit období");
    return;
  }
  if (sp.GetRunMode() == 2) {
    core::InformOk("Info", "V režimu pomocného výpočtu nelze změnit období");
    return;
  }
  const int old_month = sp.GetMonth();
  const int old_state = sp.GetState();
  int month = old_month;
  int state = old_state;
  int latest_month = 0;
  int latest_year = 0;
  // Nothing has been dropped yet, so a cancelled choice leaves the window as it was.
  if (!hooks_.choose_period(*this, month, state, latest_month, latest_year)) return;
  order_sets_ = bank::TObjectListSestavaMnozina{};
  loaded_kinds_ = 0;
  banks_.reset();
  view_.reset();
  ClearBankMenu();
  // The company parameters are dropped before the period is set and fetched again after it, so
  // that none of the old period's values are used in LoadPeriod.
  params::ResetCompanyParams();
  try {
    sp.SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    (void)params::CompanyParams();
    period_loaded_ = LoadPeriod(false, latest_month, latest_year);
    if (!period_loaded_) {
      // No view and no bank menu: nothing but another period change or
      // the end is offered.
      bank_type_ = 0;
      mMainAkce->setEnabled(false);
      mEditaceBanka->setEnabled(false);
      P_Banka->setText(BankMenuQ("Zatím není vybrána aktuální banka"));
      P_Banka->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
      params::ResetCompanyParams();
      sp.SetPeriod(static_cast<std::uint8_t>(old_month), static_cast<std::uint8_t>(old_state));
      (void)params::CompanyParams();
    }
  } catch (const std::exception&) {
    // Makes the two table commands do nothing, as the view may be missing or only half prepared.
    period_loaded_ = false;
    core::InformOk("Chyba", "Nezdařilo se načtení parametrů Mzdy nebo změna období.\rUkončete prosím modul Banky");
  }
}

// ---- the ways in ------------------------------------------------------------------------------

namespace {

// The user of the bank task and his right to it; false after the message.
bool LoadBankUser() {
  // Returns without a message of its own when the user cannot be loaded; the message below covers
  // a missing user object and a missing right.
  if (!params::LoadLoggedInUser(kBankTask)) return false;
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr || !user->HasTaskRight(kBankTask)) {
    core::InformOk("Info", "Nemáte práva pro spuštění tohoto modulu");
    return false;
  }
  return true;
}

}  // namespace

// Opens the window from the payroll and returns only after it has been closed. False means that
// the user could not be loaded or has no right to the task; no window is created in that case.
bool RunBankTask(QWidget* owner) {
  // The module loads the user for its own task; the payroll gets its own
  // user object back afterwards, whatever happened in between.
  struct PayrollUser {
    // Takes the payroll's user out while clearing the global one. As payroll_user is declared
    // before the window, it is destroyed after it, so the window's destructor still runs under the
    // bank user.
    std::unique_ptr<params::Type_Uziv_obj> user = params::SetLoggedInUser(nullptr);
    ~PayrollUser() { (void)params::SetLoggedInUser(std::move(user)); }
  } payroll_user;
  if (!LoadBankUser()) return false;
  TF_BankMenu window(owner, true);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  // A loop of its own keeps this call waiting while the application's main loop, which belongs to
  // the payroll, goes on existing beneath it.
  QEventLoop loop;
  QObject::connect(qApp, &QApplication::lastWindowClosed, &loop, &QEventLoop::quit);
  // Without this, closing the module's window could count as closing the last window and end the
  // whole payroll.
  window.setAttribute(Qt::WA_QuitOnClose, false);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  // The window closes by "Konec" or its close box.
  struct Closed : QObject {
    QEventLoop* loop;
    bool eventFilter(QObject*, QEvent* e) override {
      // The filter only watches: returning false lets the close event go on to the window. The
      // loop must be ended here, because the window is a local object and is destroyed only after
      // exec returns.
      if (e->type() == QEvent::Close) loop->quit();
      return false;
    }
  } closed;
  closed.loop = &loop;
  // The filter is declared after the window and so is destroyed first; a QObject that is destroyed
  // leaves the filter lists by itself.
  window.installEventFilter(&closed);
  loop.exec();
  return true;
}

// The entry without the payroll. It uses an existing QApplication or makes one, and hands no user
// or period back at the end, since nobody is waiting for them.
bool RunBankTaskAsProgram() {
  // Without the user (or his right) the window would have nobody to work
  // for: the task ends refused.
  if (!LoadBankUser()) return false;
  // QApplication keeps references to argc and argv for its whole life, so they are static and not
  // locals of this call.
  static int argc = 1;
  static char name[] = "Pelmora";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> own_app;
  if (QApplication::instance() == nullptr) {
    // The platform is read when QApplication is constructed, so the variable must be set before
    // that. A value already in the environment is respected.
    if (params::ConsoleDialogHostRequested() && std::getenv("QT_QPA_PLATFORM") == nullptr)
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    own_app = std::make_unique<QApplication>(argc, argv);
  }
  (void)params::CompanyParams();
  QApplication::setApplicationDisplayName(
      QString::fromStdString("Pelmora  Kovra " + std::to_string(base::kProcessingYear)));
  // Declared after own_app, so the window is destroyed first; widgets must not outlive the
  // application object.
  TF_BankMenu window(nullptr, false);
  // With the console dialog host the window is built, which loads the period and writes the log
  // entries, but it is neither shown nor is an event loop started.
  if (params::ConsoleDialogHostRequested()) return true;
  window.show();
  QApplication::exec();
  return true;
}

}  // namespace pel::payments::forms
