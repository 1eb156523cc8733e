// The bank module's windows over a company in OUT of 11/2026: the module
// window (bank menu from the code list, the default bank preselected, the
// order sets of the bank in the menus and the indication, cancelling one),
// the kinds and sort questions, the module settings and the parameter forms
// of the bank formats (captions, checks, the question on closing, a second
// user read-only, a file that cannot be taken for writing).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/TableDispatch.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "params/startup/PelmoraStart.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/BankSettings.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/forms/BankDialogs.h"
#include "payments/forms/F_BankMenu.h"
#include "testsupport/reports/ReportPages.h"
#include "payments/forms/BankParams.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/killed_child.h"
#include "samples/run_fixture.h"
#include "samples/sample_users.h"
#include "testsupport/main/test_dirs.h"
#include "ui/dialogs/F_InpDat.h"
#include "ui/grid/XMask.h"
#include "ui/tests/qt_test_app.h"

namespace pel::payments::forms {
namespace {

namespace fs = std::filesystem;


// Binary mode keeps every byte as stored, so sizes and CR LF line ends can be compared exactly. A
// file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces become the default stream iterator, which marks the end of the stream.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Acts on the modal dialog once it is shown.
void WhenShown(std::function<void(QWidget&)> act) {
  // The timer fires in the next event loop to run, which is the one the modal dialog spins. It
  // must therefore be set before the blocking call that opens the dialog. The action is captured
  // by copy because this function returns long before it runs.
  QTimer::singleShot(0, [act] {
    QWidget* d = QApplication::activeModalWidget();
    // A failed ASSERT here leaves just the lambda: the action is skipped and the test body goes
    // on.
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// Acts on the modal dialog of the title once it is the one shown.
void WhenTitled(std::string title, std::function<void(QWidget&)> act, int tries = 200) {
  // Looks every 5 ms and sets itself again with one try less until the title matches. With the
  // default of 200 it looks 201 times, so it waits about a second before failing. This lets it be
  // set while an earlier dialog is still open.
  QTimer::singleShot(5, [title, act, tries] {
    QWidget* d = QApplication::activeModalWidget();
    if (d == nullptr || d->windowTitle().toStdString() != title) {
      // Running out of tries fails with the awaited title and sets no further timer, so the
      // polling ends.
      ASSERT_GT(tries, 0) << title;
      WhenTitled(title, act, tries - 1);
      return;
    }
    act(*d);
  });
}

// Searches the whole child tree by object name and type; both must match. A miss is recorded under
// its name but does not stop the test, and null is returned.
template <typename T>
T* Find(QObject& parent, const char* name) {
  T* w = parent.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Every test gets its own company run in month 11 and its own dialog host, which records the
// messages and takes prepared answers, so a test can check what the user would have been told
// without a box blocking it.
class BankWindows : public ::testing::Test {
 protected:
  // The order counts: the application object must exist before any widget, the company before its
  // folders, and the code list before a window builds its bank menu from it. A failed ASSERT here
  // keeps the test body from running.
  void SetUp() override {
    qt_test_app();
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 11});
    run_->write_period_files({});
    sp().EnsurePayrollLockFiles();
    const std::string tab = sp().GetGlobalTabDir();
    fs::create_directories(tab);
    // Overwriting keeps the copy from failing when the run already has a code list of that name.
    fs::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(payrolldata::EnsureBankFolders(base::StartParams())) << dialogs().texts();
  }
  // The logged-in user and the company parameters are global, so they are reset while the company
  // still exists, and the next test starts without them.
  void TearDown() override {
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return run_->company().params(); }
  // The cast holds because host_ has installed a RecordingDialogHost for the whole life of the
  // fixture.
  platform::RecordingDialogHost& dialogs() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  // Both variants write the same entry for task 15. The entry for task 3 is the one that turns:
  // -1, which has every bit set, with the bank right, and 0 without it.
  void Rights(bool bank) {
    std::vector<samples::SampleRight> rights{{.user = samples::kRunUserId, .rights = -1, .task = 15}};
    rights.push_back({.user = samples::kRunUserId, .rights = static_cast<std::int16_t>(bank ? -1 : 0), .task = 3});
    samples::WriteRights(sp(), rights);
  }
  // The folder depends on the period in the parameters, so it is asked for at each call and not
  // kept. The slash is added when missing because callers append the file name directly.
  std::string BankData() const {
    std::string d = run_->company().params().GetBankDataDir();
    if (d.back() != '/') d += '/';
    return d;
  }
  // The file stays empty: the window learns the bank type and the kinds of a set from the file
  // name, so this is enough for the menus and the indication. Printing a set needs real records.
  void WriteOrderSet(int bank_type, std::uint16_t kinds) {
    fs::create_directories(BankData());
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the window looks for it.
    std::ofstream(BankData() + bank::OrderSetFileName(bank_type, kinds), std::ios::binary);
  }
  // Menu actions are found by the object name, "mBanka" and the abbreviation. A bank that is not
  // in the menu gives null. A period change builds the menu anew, so the pointer must be fetched
  // again afterwards.
  static QAction* BankItem(TF_BankMenu& w, const char* abbreviation) {
    return w.findChild<QAction*>(QString::fromUtf8("mBanka") + QString::fromUtf8(abbreviation));
  }

  // Being a member, the recording host is in place before SetUp runs, so messages of the
  // preparation are recorded too.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;
};

TEST_F(BankWindows, TheWindowOffersTheBanksAndFollowsTheChosenOne) {
  // The constructor loads the period, so labels and menus can be checked at once. The window
  // itself is never shown in this test.
  TF_BankMenu w(nullptr, true);
  EXPECT_EQ(w.windowTitle().toStdString(), "Paylane");
  EXPECT_EQ(Find<QLabel>(w, "P_Banka")->text().toStdString(), "Zatím není vybrána aktuální banka");
  EXPECT_EQ(Find<QLabel>(w, "L_Obdobi")->text().toStdString(), "11/2026");
  EXPECT_EQ(Find<QLabel>(w, "L_InOut")->text().toStdString(), "OUT - po výpočtu");
  EXPECT_FALSE(w.mMainAkce->isEnabled());
  EXPECT_FALSE(w.mEditaceBanka->isEnabled());
  // Entry 0 of the code list is never offered.
  ASSERT_NE(w.Banks(), nullptr);
  EXPECT_EQ(w.mMainBanka->actions().size(), w.Banks()->Count() - 1);
  QAction* kb = BankItem(w, "KB");
  ASSERT_NE(kb, nullptr);

  // The files are written before the bank is chosen, because choosing it is what collects its
  // order sets.
  WriteOrderSet(5, bank::kKindPayouts);
  WriteOrderSet(5, bank::kKindLevies);
  WriteOrderSet(6, bank::kKindFunds);  // another bank's set
  // trigger() runs the connected slots before it returns, so the results can be checked on the
  // next line.
  kb->trigger();
  EXPECT_EQ(w.BankType(), 5);
  EXPECT_TRUE(w.mMainAkce->isEnabled());
  EXPECT_EQ(w.mEditaceBanka->text().toStdString(), "Nastavení KB");
  EXPECT_NE(Find<QLabel>(w, "P_Banka")->text().toStdString(), "Zatím není vybrána aktuální banka");
  // The printed order forms belong to bank type 3, so for KB, type 5, the submenu is taken away. A
  // submenu's entry in its parent menu is shown or hidden through its menuAction().
  EXPECT_FALSE(w.mAkceFormulHP->menuAction()->isVisible());
  // Two of the three files written count: payouts and levies carry type 5, the funds carry type 6.
  EXPECT_EQ(w.mAkceSestava->actions().size(), 2);
  EXPECT_EQ(w.mAkceZruseni->actions().size(), 2);
  EXPECT_EQ(w.OrderSets().AllCreatedKinds(), bank::kKindPayouts | bank::kKindLevies);
  EXPECT_TRUE(Find<QLabel>(w, "P_VyplatySrazky")->property("created").toBool());
  EXPECT_FALSE(Find<QLabel>(w, "P_DalsiSrazky")->property("created").toBool());
  // isVisible() would be false for every control of a window that is not shown. isVisibleTo()
  // tells whether the label would appear if the window did.
  EXPECT_FALSE(Find<QLabel>(w, "P_SrazkyAll")->isVisibleTo(&w));
  EXPECT_TRUE(Find<QLabel>(w, "P_Odvody")->property("created").toBool());
  EXPECT_FALSE(Find<QLabel>(w, "P_Fondy")->property("created").toBool());

  // Cancelling deletes the set's file and rescans.
  const std::string levies = BankData() + bank::OrderSetFileName(5, bank::kKindLevies);
  ASSERT_TRUE(fs::exists(levies));
  // The kinds alone name the set; the bank is the one chosen in the window. The funds of type 6
  // therefore stay on disk, as checked below.
  w.CancelOrderSet(bank::kKindLevies);
  EXPECT_FALSE(fs::exists(levies));
  EXPECT_EQ(w.mAkceZruseni->actions().size(), 1);
  EXPECT_FALSE(Find<QLabel>(w, "P_Odvody")->property("created").toBool());
  EXPECT_TRUE(fs::exists(BankData() + bank::OrderSetFileName(6, bank::kKindFunds)));
  // This was the last set of the bank, so there is nothing left to print or cancel and both
  // submenus are disabled.
  w.CancelOrderSet(bank::kKindPayouts);
  EXPECT_FALSE(w.mAkceSestava->isEnabled());
  EXPECT_FALSE(w.mAkceZruseni->isEnabled());
}

TEST_F(BankWindows, TheRecipientAndOrdererTablesOpenOverThePeriodsView) {
  std::vector<std::pair<int, tableview::TExtTableIndexFilter*>> opened;
  for (int form : {0, 1})
    tableview::RegisterTableFormOpener(form, [&opened, form](const tableview::TTableFormCall& c) {
      // The opener notes the form and the view it was handed and opens nothing, so the test needs
      // no table window.
      opened.emplace_back(form, c.filter);
      return false;
    });
  TF_BankMenu w(nullptr, true);
  w.mEditacePrijemci->trigger();
  w.mEditacePrikazci->trigger();
  // The openers are global and refer to the local vector, so they are removed before the first
  // ASSERT, which could leave the test early.
  tableview::ClearTableFormOpeners();
  ASSERT_EQ(opened.size(), 2u) << dialogs().texts();
  EXPECT_EQ(opened[0].first, 0);
  EXPECT_EQ(opened[1].first, 1);
  ASSERT_NE(w.View(), nullptr);
  // The pointers are compared: the table form works over the window's own view, not over a copy of
  // it.
  EXPECT_EQ(opened[0].second, w.View());
  EXPECT_NE(w.View()->EOLBankPrij, nullptr);
}

TEST_F(BankWindows, TheDefaultBankOfTheSettingsIsPreselected) {
  {
    // The inner scope destroys the settings object before the window is built, so the window reads
    // a finished file and not one still open for update.
    payrolldata::TBankParam settings;
    settings.OpenForUpdate();
    settings.default_bank = 3;
    settings.WriteSettings();
  }
  TF_BankMenu w(nullptr, true);
  EXPECT_EQ(w.DefaultBank(), 3);
  // The default bank is not just remembered but chosen, as if its menu item had been picked, which
  // is why the form submenu of type 3 appears too.
  EXPECT_EQ(w.BankType(), 3);
  EXPECT_TRUE(w.mAkceFormulHP->menuAction()->isVisible());
  // A default bank no record has preselects nothing.
  {
    payrolldata::TBankParam settings;
    settings.OpenForUpdate();
    // 200 fits the eight-bit bank type but no entry of the code list has it, so the window stays
    // without a chosen bank, type 0.
    settings.default_bank = 200;
    settings.WriteSettings();
  }
  TF_BankMenu other(nullptr, true);
  EXPECT_EQ(other.BankType(), 0);
}

TEST_F(BankWindows, CreationChecksTheBackupTargetsBeforeAsking) {
  int created = 0;
  // The hook set starts empty and the test fills in just the creation. The other hooks have no
  // function here, so the test keeps away from what would call them.
  TBankMenuHooks hooks;
  hooks.create_orders = [&](TF_BankMenu&, std::uint8_t, std::uint8_t, int, std::uint16_t) { ++created; };
  TF_BankMenu w(nullptr, true, hooks);
  BankItem(w, "KB")->trigger();
  // Neither a diskette nor a path nor another medium.
  {
    bank::TKonkrB params(5);
    // This takes the parameter file for writing. Without it SetItemByKey answers false and nothing
    // can be saved, which is why each setting is asserted.
    params.ReopenForBankType();
    ASSERT_TRUE(params.SetItemByKey("UB001", "0"));
    ASSERT_TRUE(params.SetItemByKey("UB002", ""));
    params.WriteParamsToFile();
  }
  w.CreateOrders();
  EXPECT_TRUE(dialogs().saw("musí být vyplněno")) << dialogs().texts();
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(w.gb_Info->isVisibleTo(&w));

  // The diskette and the other medium ticked without its folder: the folder
  // is asked for, never the diskette.
  {
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    ASSERT_TRUE(params.SetItemByKey("UB001", "1"));
    ASSERT_TRUE(params.SetItemByKey("UB090", "A"));
    ASSERT_TRUE(params.SetItemByKey("UB091", ""));
    params.WriteParamsToFile();
  }
  // The recorder keeps old messages until cleared. Left in place, the first refusal would mix into
  // the checks on the second.
  dialogs().clear();
  w.CreateOrders();
  EXPECT_TRUE(dialogs().saw("Je zvolena záloha na médium; disk:\\cesta")) << dialogs().texts();
  EXPECT_FALSE(dialogs().saw("disket")) << dialogs().texts();
  EXPECT_EQ(created, 0);
  {
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    // Turns off both the diskette and the other medium, so that the backup folder set next is the
    // one target that lets the creation go on.
    ASSERT_TRUE(params.SetItemByKey("UB001", "0"));
    ASSERT_TRUE(params.SetItemByKey("UB090", "N"));
    params.WriteParamsToFile();
  }

  // With a backup folder: the kinds, then the sort order, then the creation.
  {
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    ASSERT_TRUE(params.SetItemByKey("UB002", run_->company().root() + "zaloha"));
    params.WriteParamsToFile();
  }
  fs::create_directories(run_->company().root() + "zaloha");
  // The period holds advances.
  for (const char* name : {"MZ_SRZA.DTA"}) std::ofstream(sp().GetPeriodDataDir(0) + name).put('x');
  // Set before CreateOrders, which blocks in the kinds dialog. The wait for the sort dialog is in
  // turn set before OK is clicked here, so it is already running when that dialog appears. The
  // single byte written above is enough, as the hook replaces the creation that would read the
  // records.
  WhenShown([](QWidget& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Výběr kombinací");
    auto* zalohy = Find<QCheckBox>(d, "chb_Zalohy");
    EXPECT_TRUE(zalohy->isEnabled()) << zalohy->text().toStdString();
    zalohy->click();
    WhenTitled("Vyberte třídění", [](QWidget& s) {
      Find<QRadioButton>(s, "rb_PkCastka")->click();
      Find<QPushButton>(s, "b_OK")->click();
    });
    Find<QPushButton>(d, "b_OK")->click();
  });
  w.CreateOrders();
  // CreateOrders has been called three times by now; the count of 1 shows that the two refused
  // calls never reached the creation.
  EXPECT_EQ(created, 1) << dialogs().texts();
  // The clicked option rb_PkCastka stands for sort kind 8, and the window remembers it after the
  // creation.
  EXPECT_EQ(w.LastSortKind(), 8);
  EXPECT_EQ(w.LoadedKinds(), bank::kKindAdvances);
}

TEST_F(BankWindows, CreatingOrdersCollectsThePeriodsPaymentsForTheBank) {
  TF_BankMenu w(nullptr, true);
  BankItem(w, "KB")->trigger();
  {
    // The parameters are written after the bank was picked, so CreateOrders must read them from
    // the file itself and not rely on what was there at the choice.
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    ASSERT_TRUE(params.SetItemByKey("UB001", "0"));
    ASSERT_TRUE(params.SetItemByKey("UB002", run_->company().root() + "zaloha"));
    params.WriteParamsToFile();
  }
  fs::create_directories(run_->company().root() + "zaloha");
  // The month's only advance goes through another bank (EB).
  {
    payrolldata::TVetaSrazekProTisk advance;
    advance.set(payrolldata::sraz::DRUH, 22);
    advance.set(payrolldata::sraz::SRAZKA, 5000);
    // VYSTUP decides which bank a payment belongs to. With 8 here and KB being 5, the collection
    // finds nothing to pay; the next test writes 5 and gets its orders.
    advance.set(payrolldata::sraz::VYSTUP, 8);
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_SRZA.DTA", std::ios::binary)
        .write(reinterpret_cast<const char*>(advance.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
  }
  WhenShown([](QWidget& d) {
    Find<QCheckBox>(d, "chb_Zalohy")->click();
    // The sort dialog is accepted as it opens, with its preselected option.
    WhenTitled("Vyberte třídění", [](QWidget& s) { Find<QPushButton>(s, "b_OK")->click(); });
    Find<QPushButton>(d, "b_OK")->click();
  });
  w.CreateOrders();
  EXPECT_TRUE(dialogs().saw("Nenalezena žádná částka pro banku...")) << dialogs().texts();
  EXPECT_FALSE(dialogs().saw("není v této verzi k dispozici"));
  // An empty collection must not leave an order set behind, or the menus would offer one without
  // orders. The controls are usable again afterwards.
  EXPECT_FALSE(fs::exists(BankData() + bank::OrderSetFileName(5, bank::kKindAdvances)));
  EXPECT_TRUE(w.b_ZmenaObdobi->isEnabled());
}

TEST_F(BankWindows, CreatedOrdersGoToTheBanksFileWithTheDatesOfTheDateDialog) {
  // The deduction records answer their items through their definitions.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // A destructor does the freeing because a failed ASSERT returns from the test at once, and the
  // definitions are global and would stay loaded for the tests that follow.
  struct FreeDefinitions {
    ~FreeDefinitions() { records::FreeDfdFiles(); }
  } free_definitions;
  // Payer 1 at KB pays one advance to payee 20.
  {
    // The payee is built over this list and points at the payer, so both are declared before it
    // and outlive it.
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(1);
    payer.SetPrefix("19");
    payer.SetAccount("1234562");
    payer.SetBankCode(100);
    const auto prik = payrolldata::TExtObjectListBankPrik::ToFileRecord(payer);
    std::ofstream(sp().GetBankTabDir() + "PRIKAZCI.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(prik.data()), static_cast<std::streamsize>(prik.size()));
    payrolldata::Type_BankPrij_obj payee(&payers);
    payee.SetRecipientCode(20);
    payee.SetPrefix("35");
    payee.SetAccount("987650");
    payee.SetBankCode(300);
    payee.SetVariableSymbol("77");
    payee.SetPayer(&payer);
    const auto prij = payrolldata::TExtObjectListBankPrij::ToFileRecord(payee);
    std::ofstream(sp().GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(prij.data()), static_cast<std::streamsize>(prij.size()));
    payrolldata::TVetaSrazekProTisk pay;
    pay.set(payrolldata::sraz::DRUH, 99);
    pay.set(payrolldata::sraz::SRAZKA, 30000);
    // 20 is the recipient code given to the payee above; it ties the payment to that payee's
    // account and, through the payee, to the payer. VYSTUP 5 then assigns it to KB.
    pay.set(payrolldata::sraz::PENUSTAV, 20);
    pay.set(payrolldata::sraz::VYSTUP, 5);
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_SRZA.DTA", std::ios::binary)
        .write(reinterpret_cast<const char*>(pay.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
  }
  const std::string backup = run_->company().root() + "zaloha/";
  fs::create_directories(backup);
  {
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"UB001", "0"}, {"UB002", backup}, {"UB004", "KB"}, {"UB013", "12345"}, {"UB014", "1"},
             {"UB015", "5"}, {"UB016", "10"}})
      ASSERT_TRUE(params.SetItemByKey(key, value)) << key;
    params.WriteParamsToFile();
  }
  TF_BankMenu w(nullptr, true);
  BankItem(w, "KB")->trigger();
  std::vector<std::string> prompts;
  // Four dialogs follow one another: kinds, sort order, code date, due date. Each callback sets
  // the wait for the next one before it clicks its own OK, because the click lets CreateOrders go
  // on to the next dialog.
  WhenShown([&prompts](QWidget& d) {
    Find<QCheckBox>(d, "chb_Zalohy")->click();
    WhenTitled("Vyberte třídění", [&prompts](QWidget& s) {
      // The code date proposes today; the due date is typed.
      WhenTitled("Zadejte datum", [&prompts](QWidget& first) {
        // The cast relies on the title: "Zadejte datum" must belong to a TF_EdDat.
        auto& date = static_cast<ui::TF_EdDat&>(first);
        prompts.push_back(date.LbPrompt->text().toStdString());
        // A fixed date replaces the proposed one, so the file name expected below does not depend
        // on the day the test runs.
        date.EdDatum->SetText(QStringLiteral("05.11.2026"));
        // Both date dialogs have the same title. The wait can still be set here, because no timer
        // fires before this callback returns to the event loop, and by then OK of the first dialog
        // has been clicked.
        WhenTitled("Zadejte datum", [&prompts](QWidget& second) {
          auto& due = static_cast<ui::TF_EdDat&>(second);
          prompts.push_back(due.LbPrompt->text().toStdString());
          due.EdDatum->SetText(QStringLiteral("10.11.2026"));
          due.BtOk->click();
        });
        date.BtOk->click();
      });
      Find<QPushButton>(s, "b_OK")->click();
    });
    Find<QPushButton>(d, "b_OK")->click();
  });
  w.CreateOrders();
  EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
  // The order matters: the code date is asked for first, so the dates typed above reach the right
  // questions.
  EXPECT_EQ(prompts, (std::vector<std::string>{"Datum kódu", "Datum splatnosti"}));
  // 2611 is the period, year 26 and month 11. The code date of 5 November 2026 follows twice as
  // 20261105; the due date is not in the name but inside the file.
  const std::string name = "KB2611_Z_20261105_20261105__Z.KPC";
  ASSERT_TRUE(fs::exists(backup + name)) << dialogs().texts();
  const std::vector<std::uint8_t> bytes = ReadAll(backup + name);
  const std::string file(bytes.begin(), bytes.end());
  // The first line holds the payer's account, the total and the due date 10.11.2026 as 101126. The
  // second holds the payee's account, the amount, the variable symbol 77 and bank code 300 padded
  // to 0300. The deduction of 30000 is written in hundredths, 3000000, and with a single payment
  // the total is the same amount.
  EXPECT_NE(file.find("2 19-1234562 00000003000000 101126\r\n35-987650 3000000 77 03000000\r\n"), std::string::npos)
      << file;
  // The window shows the new set.
  EXPECT_TRUE(fs::exists(BankData() + bank::OrderSetFileName(5, bank::kKindAdvances)));
  // Nothing was clicked after the creation, so the window has collected its order sets again by
  // itself.
  EXPECT_EQ(w.OrderSets().AllCreatedKinds(), bank::kKindAdvances);
}

TEST_F(BankWindows, TheKindsDialogJoinsTheDeductionPartsAndRefusesAnEmptyChoice) {
  bank::TKindChoiceFacts facts;
  facts.bank_type = 5;
  {
    // The dialog is never run: the boxes are clicked and done() is called directly, which is the
    // way OK and Storno end it.
    TF_VyberVytvSFO d(nullptr, bank::KindChoiceBoxes(facts));
    // While nothing is chosen Enter means Storno; the first ticked kind moves the default to OK.
    EXPECT_TRUE(d.b_Storno->isDefault());
    d.CheckBoxOfKind(bank::kChoicePayouts)->click();
    EXPECT_TRUE(d.b_OK->isDefault());
    // Payouts and other deductions together become the joined kind: its box is ticked, the payouts
    // box loses its tick, and both parts are locked so that they cannot be chosen beside the
    // whole.
    d.CheckBoxOfKind(bank::kChoiceOtherDeductions)->click();
    EXPECT_TRUE(d.CheckBoxOfKind(bank::kChoiceDeductions)->isChecked());
    EXPECT_FALSE(d.CheckBoxOfKind(bank::kChoicePayouts)->isChecked());
    EXPECT_FALSE(d.CheckBoxOfKind(bank::kChoicePayouts)->isEnabled());
    EXPECT_FALSE(d.CheckBoxOfKind(bank::kChoiceOtherDeductions)->isEnabled());
    d.done(QDialog::Accepted);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The result is the one joined kind, because the orders of both parts go into a single set.
    EXPECT_EQ(d.ResultKinds(), bank::kKindAllDeductions);
  }
  {
    TF_VyberVytvSFO d(nullptr, bank::KindChoiceBoxes(facts));
    // done() itself checks the choice: without any kind the acceptance is turned into a rejection,
    // so the caller sees the same result as after Storno.
    d.done(QDialog::Accepted);  // OK without a click
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs().saw("Nebyla vybrána žádná kombinace, vytvoření neproběhne..."));
  }
  {
    // Before the computation the deductions do not exist yet, so their box is locked and says why,
    // while advances can still be paid.
    facts.state_out = false;
    TF_VyberVytvSFO d(nullptr, bank::KindChoiceBoxes(facts));
    EXPECT_EQ(d.CheckBoxOfKind(bank::kChoiceDeductions)->text().toStdString(), "Srážky nelze - před výpočtem");
    EXPECT_FALSE(d.CheckBoxOfKind(bank::kChoiceDeductions)->isEnabled());
    EXPECT_TRUE(d.CheckBoxOfKind(bank::kChoiceAdvances)->isEnabled());
  }
  {
    TF_VyberTridB s(nullptr, bank::kKindLevies, 5);
    // All ten options stay in place and the unsuitable ones are disabled. For levies at bank type
    // 5 that leaves 0, 4, 8 and 9.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(s.Option(k)->isEnabled(), k == 0 || k == 4 || k == 8 || k == 9) << k;
    EXPECT_EQ(s.SelectedSortKind(), 0);
    // The underline follows the chosen option: L_Souctovano is underlined for option 0, and with
    // option 9 the underline moves to L_Nesouctovano.
    EXPECT_TRUE(s.L_Souctovano->font().underline());
    s.Option(9)->click();
    EXPECT_FALSE(s.L_Souctovano->font().underline());
    EXPECT_TRUE(s.L_Nesouctovano->font().underline());
  }
}

TEST_F(BankWindows, TheModuleSettingsAreEditedOnceAtATime) {
  TF_BankMenu w(nullptr, true);
  const std::string path = sp().GetBanksTablePath();
  {
    TF_NastavBanky d(&w, w.Banks());
    // The settings file has its full 2000 bytes as soon as the dialog is open, though nothing has
    // been saved yet.
    EXPECT_EQ(ReadAll(path).size(), 2000u);
    EXPECT_FALSE(d.cb_DefaultBanka->isEnabled());
    EXPECT_FALSE(d.M_Ulozit->isEnabled());
    d.M_Editovat->trigger();
    ASSERT_TRUE(d.cb_DefaultBanka->isEnabled());
    // A second user's "Editovat" is refused while this one edits.
    {
      // The second dialog lives in an inner scope. Its refusal and its end must not disturb the
      // lock of the first, which goes on to save below.
      TF_NastavBanky second(&w, w.Banks());
      second.M_Editovat->trigger();
      EXPECT_TRUE(dialogs().saw("Soubor nelze zamknout, nelze editovat"));
      EXPECT_FALSE(second.cb_DefaultBanka->isEnabled());
    }
    // Entries are found by their text, the bank type and the abbreviation joined by three dots, so
    // the test does not depend on their order.
    d.cb_DefaultBanka->setCurrentIndex(d.cb_DefaultBanka->findText(QStringLiteral("5...KB")));
    d.cb_SpecUceBanka->setCurrentIndex(1);
    EXPECT_TRUE(d.M_Ulozit->isEnabled());
    d.M_Ulozit->trigger();
    EXPECT_TRUE(dialogs().saw("Změna nastavení se uskuteční až při dalším spuštění úlohy"));
  }
  const auto bytes = ReadAll(path);
  EXPECT_EQ(bytes[0], 5);
  // The byte holds the value that belongs to the chosen entry, 56, and not its position 1 in the
  // list.
  EXPECT_EQ(bytes[1], 56);
  {
    // Closing after a change asks; "Storno" keeps the dialog, "Ne" closes without writing.
    TF_NastavBanky d(&w, w.Banks());
    // Editing is possible again, so the first dialog has given up its lock.
    d.M_Editovat->trigger();
    d.cb_SpecUceBanka->setCurrentIndex(0);
    // The question comes up inside close(), so the answer has to be queued before the call.
    dialogs().queue_answer(platform::Answer::Cancel);
    EXPECT_FALSE(d.close());
    dialogs().queue_answer(platform::Answer::No);
    EXPECT_TRUE(d.close());
  }
  // The entry was changed to index 0, but after "Ne" the file still holds the byte of the earlier
  // save.
  EXPECT_EQ(ReadAll(path)[1], 56);
}

TEST_F(BankWindows, EveryBankFormatHasItsForm) {
  // The fixed number catches a format that is dropped from the definitions, which the loop below
  // could not notice.
  ASSERT_EQ(BankParamFormDefs().size(), 29u);
  for (const TParamFormDef& def : BankParamFormDefs()) {
    TF_BankParamForm f(nullptr, def.bank_type);
    // Bank type 11 has its own spelling of the title, with a small letter after the dash.
    const std::string suffix = def.bank_type == 11 ? " - aktualizace úvodních vět" : " - Aktualizace úvodních vět";
    EXPECT_EQ(f.windowTitle().toStdString(), std::string(def.caption) + suffix);
    EXPECT_EQ(f.m_edit->text().toStdString(), "Editovat");
    EXPECT_EQ(f.m_save->text().toStdString(), "Uložit");
    EXPECT_EQ(f.m_quit->text().toStdString(), "Konec");
    EXPECT_FALSE(f.m_save->isEnabled());
    EXPECT_FALSE(f.Frame().yn_Disketa->isEnabled());
    for (const TParamFieldDef& field : def.fields) {
      // Fields are looked up by their parameter key; the widget's object name is the field's name
      // from the definition.
      QWidget* w = f.Field(field.key);
      ASSERT_NE(w, nullptr) << def.caption << " " << field.key;
      EXPECT_EQ(w->objectName().toStdString(), field.name);
    }
    // Closing without a change asks nothing.
    EXPECT_TRUE(f.close()) << def.caption;
  }
  // Nothing was cleared on the way, so this covers the building and closing of all the forms.
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
}

struct IntervalCase {
  const char* begin;
  const char* end;
  const char* first;
  const char* message;  // on leaving the first number; nullptr: none
};

struct NameCase {
  const char* name;
  bool saved;
  const char* message;
};

TEST_F(BankWindows, TheKbFormChecksTheFirstNumberAndTheFileName) {
  // Both ends belong to the interval: with 1 to 3, the numbers 1 and 3 pass and 7 is too large;
  // with 5 to 9, the number 2 is too small. Zeros in all three fields are accepted as well.
  const IntervalCase intervals[] = {
      {"0", "0", "0", nullptr},
      {"5", "9", "2", "První číslo souboru je menší než začátek intervalu souboru"},
      {"1", "3", "7", "První číslo souboru je větší než konec intervalu souboru"},
      {"1", "3", "3", nullptr},
      {"1", "3", "1", nullptr},
  };
  for (const IntervalCase& c : intervals) {
    dialogs().clear();
    TF_BankParamForm f(nullptr, 5);
    f.m_edit->trigger();
    static_cast<QLineEdit*>(f.Field("UB014"))->setText(c.begin);
    static_cast<QLineEdit*>(f.Field("UB016"))->setText(c.end);
    auto* first = static_cast<QLineEdit*>(f.Field("UB015"));
    first->setText(c.first);
    // setText() does not send editingFinished, so the test sends the signal that leaving the field
    // would.
    emit first->editingFinished();
    if (c.message) {
      EXPECT_TRUE(dialogs().saw(c.message)) << c.first << "\n" << dialogs().texts();
    } else {
      EXPECT_TRUE(dialogs().entries().empty()) << c.first << "\n" << dialogs().texts();
    }
  }
  const NameCase names[] = {
      {"A B", false, "V názvu souboru je neplatný znak \" \""},
      {"", false, "Není vyplněn název souboru"},
      {"A_1#", true, nullptr},
  };
  for (const NameCase& c : names) {
    dialogs().clear();
    TF_BankParamForm f(nullptr, 5);
    f.m_edit->trigger();
    // A combo box signals nothing when set to the index it already has. Going to 0 first makes the
    // step to 1 a real change whatever the form started with.
    f.Frame().yn_Disketa->setCurrentIndex(0);
    f.Frame().yn_Disketa->setCurrentIndex(1);  // a change, and the frame's checks pass
    EXPECT_TRUE(f.m_save->isEnabled()) << c.name;
    // Saving puts a first number outside the interval into it.
    static_cast<QLineEdit*>(f.Field("UB014"))->setText("2");
    static_cast<QLineEdit*>(f.Field("UB016"))->setText("6");
    static_cast<QLineEdit*>(f.Field("UB015"))->setText("9");
    static_cast<QLineEdit*>(f.Field("UB078"))->setText(c.name);
    // A refused file name stops the save as a whole, so the first two cases leave the stored
    // parameters as they were.
    EXPECT_EQ(f.UlozData(), c.saved) << c.name << "\n" << dialogs().texts();
    if (c.message) {
      EXPECT_TRUE(dialogs().saw(c.message)) << c.name << "\n" << dialogs().texts();
    }
    // A refused save leaves the change pending. Clearing the mark means nothing counts as unsaved
    // when the form is destroyed.
    f.Frame().SetModified(false);
  }
  // A new object reads the file afresh, so these are the stored values and not those of a form.
  bank::TKonkrB stored(5);
  EXPECT_EQ(stored.ItemText("UB078"), "A_1#");
  // 9 was typed with the interval 2 to 6, so the nearest end, 6, was stored.
  EXPECT_EQ(stored.ItemValue("UB015"), 6);
  EXPECT_EQ(stored.ItemValue("UB001"), 1);
}

// The field left last wins. Leaving beginning 5 with end 3 and first number 2 raises both others
// to 5; leaving end 4 then pulls the beginning and the first number down to 4.
TEST_F(BankWindows, LeavingTheIntervalBeginningOrEndMovesTheOthers) {
  TF_BankParamForm f(nullptr, 5);
  f.m_edit->trigger();
  auto* b = static_cast<QLineEdit*>(f.Field("UB014"));
  auto* e = static_cast<QLineEdit*>(f.Field("UB016"));
  auto* first = static_cast<QLineEdit*>(f.Field("UB015"));
  b->setText("5");
  e->setText("3");
  first->setText("2");
  emit b->editingFinished();
  EXPECT_EQ(e->text().toStdString(), "5");
  EXPECT_EQ(first->text().toStdString(), "5");
  e->setText("4");
  emit e->editingFinished();
  EXPECT_EQ(b->text().toStdString(), "4");
  EXPECT_EQ(first->text().toStdString(), "4");
  f.Frame().SetModified(false);
}

TEST_F(BankWindows, TheFrameAndTheOwnChecksOfTheOtherFormsRun) {
  struct Case {
    int type;
    std::function<void(TF_BankParamForm&)> fill;
    const char* message;
  };
  const Case cases[] = {
      {8, [](TF_BankParamForm&) {}, "Vyplňte prosím Označení příkazce"},
      {19, [](TF_BankParamForm& f) { static_cast<QLineEdit*>(f.Field("UB069"))->setText("X"); }, nullptr},
      {23, [](TF_BankParamForm& f) { static_cast<QLineEdit*>(f.Field("UB092"))->clear(); },
       "Není vyplněn Swift (BIC) příkazce"},
      {29, [](TF_BankParamForm&) {}, "Vyplňte prosím Identifikaci klienta ČNB"},
      // NCS runs the frame's checks like every other form.
      {11, [](TF_BankParamForm& f) { f.Frame().yn_Disketa->setCurrentIndex(0); }, "povinn"},
  };
  for (const Case& c : cases) {
    dialogs().clear();
    TF_BankParamForm f(nullptr, c.type);
    f.m_edit->trigger();
    // The diskette is chosen first so that the frame's check for a backup target passes and the
    // form's own check is reached. The case's own step comes afterwards and can undo this, as the
    // one for type 11 does.
    f.Frame().yn_Disketa->setCurrentIndex(1);
    c.fill(f);
    EXPECT_EQ(f.Kontroly(), c.message == nullptr) << c.type << "\n" << dialogs().texts();
    if (c.message) {
      EXPECT_TRUE(dialogs().saw(c.message)) << c.type << "\n" << dialogs().texts();
    }
    f.Frame().SetModified(false);
  }
  // Names kept out of the report cannot go into the import file.
  dialogs().clear();
  TF_BankParamForm f(nullptr, 22);
  f.m_edit->trigger();
  f.Frame().yn_Disketa->setCurrentIndex(1);
  f.Frame().yn_JmenaDoSes->setCurrentIndex(0);
  f.Frame().yn_JmenaDoImpSoub->setCurrentIndex(1);
  EXPECT_FALSE(f.Kontroly());
  EXPECT_TRUE(dialogs().saw("Pokud nechcete uvádět jména do sestav"));
  f.Frame().SetModified(false);
}

TEST_F(BankWindows, FolderEntriesOfBlanksCountAsEmpty) {
  struct Case {
    bool diskette;
    bool medium;
    const char* backup;
    const char* medium_folder;
    const char* message;
  };
  const Case cases[] = {
      // Nowhere to back up to: the backup folder becomes required.
      {false, false, "   ", "", "KDYŽ JE \"záloha na disketu = NE\ra médium = NE nebo nevyplněno\" )"},
      {false, true, "   ", "   ", "KDYŽ JE \"záloha na disketu = NE"},
      // The diskette is enough; the other medium, once chosen, needs a folder.
      {true, true, "", "   ", "Je zvolena záloha na médium; disk:\\cesta"},
  };
  // A relative path of blanks would name a folder in the current directory. The test checks that
  // such an entry is not taken for a folder and created.
  const fs::path blanks = fs::current_path() / "   ";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.backup) + "|" + c.medium_folder);
    dialogs().clear();
    TF_BankParamForm f(nullptr, 8);
    f.m_edit->trigger();
    TF_GenBU& g = f.Frame();
    // This format requires the field; filled in, it cannot cause a refusal of its own beside the
    // one about the folders.
    static_cast<QLineEdit*>(f.Field("UB079"))->setText("Mzdy");
    g.yn_Disketa->setCurrentIndex(c.diskette ? 1 : 0);
    // A click turns the box over, so it is sent just when the state differs from the wanted one.
    if (g.chb_Medium->isChecked() != c.medium) g.chb_Medium->click();
    g.de_KopieMedium->setText(QString::fromUtf8(c.medium_folder));
    g.de_DiskCesta->setText(QString::fromUtf8(c.backup));
    EXPECT_FALSE(f.Kontroly());
    EXPECT_TRUE(dialogs().saw(c.message)) << dialogs().texts();
    EXPECT_FALSE(fs::exists(blanks));
    g.SetModified(false);
  }
  // A backup folder of blanks saved earlier is no backup target either.
  {
    bank::TKonkrB params(5);
    params.ReopenForBankType();
    ASSERT_TRUE(params.SetItemByKey("UB001", "0"));
    // Written straight to the parameters, past the checks of the form, so the module window has to
    // recognise the blanks itself.
    ASSERT_TRUE(params.SetItemByKey("UB002", "    "));
    params.WriteParamsToFile();
  }
  int created = 0;
  TBankMenuHooks hooks;
  hooks.create_orders = [&](TF_BankMenu&, std::uint8_t, std::uint8_t, int, std::uint16_t) { ++created; };
  TF_BankMenu w(nullptr, true, hooks);
  BankItem(w, "KB")->trigger();
  dialogs().clear();
  w.CreateOrders();
  EXPECT_TRUE(dialogs().saw("musí být vyplněno")) << dialogs().texts();
  EXPECT_EQ(created, 0);
}

TEST_F(BankWindows, AFolderItsFieldCannotHoldIsRefusedNamingTheFieldAndOneNamedFromTheDataRootIsMade) {
  struct Case {
    const char* backup;
    const char* medium;  // ticked when given
    const char* field;  // the caption the message begins with
    const char* message;  // nullptr: saved
  } cases[] = {
      {"банк/", nullptr, "Záloha disk:\\cesta", ": cesta банк/ obsahuje znak \"б\", který nelze uložit"},
      {"", "zaloha→/", "Je zvolena záloha na médium; disk:\\cesta",
       ": cesta zaloha→/ obsahuje znak \"→\""},
      {"KOVRA/DATA/ZALOHA/", "KOVRA\\DATA\\BANKA\\", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup);
    dialogs().clear();
    TF_BankParamForm f(nullptr, 8);
    f.m_edit->trigger();
    TF_GenBU& g = f.Frame();
    static_cast<QLineEdit*>(f.Field("UB079"))->setText("Mzdy");
    g.yn_Disketa->setCurrentIndex(0);
    if (g.chb_Medium->isChecked() != (c.medium != nullptr)) g.chb_Medium->click();
    g.de_KopieMedium->setText(QString::fromUtf8(c.medium ? c.medium : ""));
    g.de_DiskCesta->setText(QString::fromUtf8(c.backup));
    // The first two cases contain a character that the parameter file cannot store, and the save
    // is refused as a whole. The third is plain text and is saved.
    EXPECT_EQ(f.UlozData(), c.message == nullptr) << dialogs().texts();
    if (c.message) {
      // Exactly one message: the refusal is not followed by a second one for the same save.
      ASSERT_EQ(dialogs().entries().size(), 1u) << dialogs().texts();
      const std::string said = dialogs().entries()[0].message.text;
      // rfind() from position 0 can match just at the start, so this checks that the message
      // begins with the field's caption.
      EXPECT_EQ(said.rfind(c.field, 0), 0u) << said;
      EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    g.SetModified(false);
  }
  // Nothing refused reached the file; the folders named from the data root
  // were made there, where the export copies to.
  bank::TKonkrB stored(8);
  EXPECT_EQ(stored.ItemText("UB002"), "KOVRA/DATA/ZALOHA/");
  // The text is stored as typed, with its backslashes; the separators are converted when the
  // folder is made, as the check on KOVRA/DATA/BANKA/ shows.
  EXPECT_EQ(stored.ItemText("UB091"), "KOVRA\\DATA\\BANKA\\");
  EXPECT_TRUE(fs::is_directory(sp().GetDataRoot() + "KOVRA/DATA/ZALOHA/"));
  EXPECT_TRUE(fs::is_directory(sp().GetDataRoot() + "KOVRA/DATA/BANKA/"));
}

TEST_F(BankWindows, OutputTypesShowTheirFields) {
  TF_BankParamForm ipb(nullptr, 6);
  auto* ipb_note = ipb.findChild<QLabel*>("L_Pozn_UB026");
  ASSERT_NE(ipb_note, nullptr);
  EXPECT_EQ(ipb_note->text(), QString::fromUtf8("KS musí platit pro všechny úhrady!"));
  TF_BankParamForm kb(nullptr, 5);  // no group header, no note
  EXPECT_TRUE(kb.findChildren<QLabel*>(QRegularExpression("^L_Pozn_")).isEmpty());

  TF_BankParamForm csob(nullptr, 7);
  csob.m_edit->trigger();
  auto* type = static_cast<QComboBox*>(csob.Field("UB033"));
  EXPECT_EQ(type->currentText().toStdString(), "1...Multicash");
  // isHidden() reports whether the field itself was hidden and works without showing the form.
  EXPECT_FALSE(csob.Field("UB136")->isHidden());
  EXPECT_FALSE(csob.Field("UB137")->isHidden());
  // UB137 depends on two choices: it needs the Multicash output and disappears once the names go
  // into the import file. UB136 depends on the output type alone here.
  csob.Frame().yn_JmenaDoImpSoub->setCurrentIndex(1);
  EXPECT_TRUE(csob.Field("UB137")->isHidden());
  csob.Frame().yn_JmenaDoImpSoub->setCurrentIndex(0);
  EXPECT_FALSE(csob.Field("UB137")->isHidden());
  type->setCurrentIndex(1);
  EXPECT_TRUE(csob.Field("UB136")->isHidden());
  csob.Frame().SetModified(false);

  TF_BankParamForm spb(nullptr, 13);
  spb.m_edit->trigger();
  // The group's constant symbol carries its note while the ABO fields show.
  auto* note = spb.findChild<QLabel*>("L_Pozn_UB048");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QString::fromUtf8("KS musí platit pro všechny úhrady!"));
  EXPECT_FALSE(note->isHidden());
  static_cast<QComboBox*>(spb.Field("UB076"))->setCurrentIndex(1);  // Multicash
  EXPECT_TRUE(spb.Field("UB078")->isHidden());
  EXPECT_TRUE(note->isHidden());
  EXPECT_FALSE(spb.Field("UB115")->isHidden());
  spb.Frame().yn_Disketa->setCurrentIndex(1);
  // "A B" is a file name that the KB form refuses because of the blank. Here the field does not
  // belong to the chosen output, so its content must not block the save.
  static_cast<QLineEdit*>(spb.Field("UB078"))->setText("A B");  // hidden: not checked
  EXPECT_TRUE(spb.Kontroly()) << dialogs().texts();
  spb.Frame().SetModified(false);
}

TEST_F(BankWindows, ClosingWithChangesAsksAndASecondUserOnlyLooks) {
  const std::string path = bank::TKonkrB(5).FilePath();
  const auto before = ReadAll(path);
  {
    TF_BankParamForm f(nullptr, 5);
    f.m_edit->trigger();
    static_cast<QLineEdit*>(f.Field("UB012"))->setText("Firma");
    // setText() does not send textEdited, so the signal is sent by hand. It marks the form as
    // changed and makes it take the file for writing; "Editovat" alone does not hold the file.
    emit static_cast<QLineEdit*>(f.Field("UB012"))->textEdited("Firma");
    ASSERT_TRUE(f.Frame().Modified());
    // The first user holds the file for writing: the second may only look.
    {
      TF_BankParamForm second(nullptr, 5);
      second.m_edit->trigger();
      EXPECT_TRUE(dialogs().saw("Soubor nelze zamknout, nelze editovat"));
      EXPECT_FALSE(second.Field("UB012")->isEnabled());
      // "Editovat" stays available, so the second user can try again once the file is free.
      EXPECT_TRUE(second.m_edit->isEnabled());
    }
    dialogs().queue_answer(platform::Answer::Cancel);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(dialogs().saw("Chcete uložit provedené změny?"));
    dialogs().queue_answer(platform::Answer::No);
    EXPECT_TRUE(f.close());
  }
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(BankWindows, AFileThatCannotBeTakenForWritingLeavesTheFormToTryAgain) {
  TF_BankParamForm f(nullptr, 8);
  f.m_edit->trigger();
  // Another user takes the file between "Editovat" and the first change.
  auto other = std::make_unique<bank::TKonkrB>(8);
  // From here the file is held by this object, so the form's first change below cannot take it.
  other->ReopenForBankType();
  auto* name = static_cast<QLineEdit*>(f.Field("UB079"));
  name->setText("Mzdy");
  emit name->textEdited("Mzdy");
  EXPECT_TRUE(dialogs().saw("nelze otevřít pro zápis")) << dialogs().texts();
  EXPECT_FALSE(f.Frame().Params().IsOpenForUpdate());
  EXPECT_TRUE(f.Frame().Modified());
  // With the diskette chosen the checks pass, so the failed save that follows comes from the file
  // being held.
  f.Frame().yn_Disketa->setCurrentIndex(1);
  EXPECT_FALSE(f.UlozData());
  // Reading works while another object holds the file, and it shows that nothing of the refused
  // save was written.
  EXPECT_EQ(bank::TKonkrB(8).ItemText("UB079"), "");
  // Once the other user is done, saving again goes through.
  other.reset();
  EXPECT_TRUE(f.UlozData()) << dialogs().texts();
  EXPECT_EQ(bank::TKonkrB(8).ItemText("UB079"), "Mzdy");
}

// Another process (a second user's export, recording its file number and
// date) and a form over the same bank parameters: no one's change is lost.
TEST_F(BankWindows, AnotherProcesssSaveIsNeitherOverwrittenNorOverwritesTheForm) {
  // Run in a child process, where true ends with 0 and false with 1, as the two uses below show. A
  // refused reopening is noticed through SetItemByKey, which then answers false.
  const auto export_elsewhere = [] {
    bank::TKonkrB kb(5);
    kb.ReopenForBankType();  // refused while the form holds the file
    if (!kb.SetItemByKey("UB125", "7") || !kb.SetItemByKey("UB072", "05.03.2026")) return false;
    kb.WriteParamsToFile();
    return true;
  };
  const auto type = [](TF_BankParamForm& f, const char* text) {
    auto* name = static_cast<QLineEdit*>(f.Field("UB012"));
    name->setText(QString::fromUtf8(text));
    emit name->textEdited(name->text());
    static_cast<QLineEdit*>(f.Field("UB078"))->setText("MZDY");  // the file name KB requires
  };
  {
    // Saved elsewhere after the form read the file: its save is refused.
    TF_BankParamForm f(nullptr, 5);
    f.m_edit->trigger();
    // The child saves after "Editovat" has read the file but before the first change takes it,
    // which is the gap this case is about.
    ASSERT_EQ(testsupport::RunInChild(export_elsewhere), 0);
    dialogs().clear();
    type(f, "Firma");
    // The conflict is noticed at the first typed change, when the form takes the file and finds it
    // saved since it was read.
    EXPECT_TRUE(dialogs().saw("mezitím uložil jiný uživatel")) << dialogs().texts();
    f.Frame().yn_Disketa->setCurrentIndex(1);
    EXPECT_FALSE(f.UlozData());
    EXPECT_TRUE(f.Frame().ChangedElsewhere());
    f.Frame().SetModified(false);
  }
  // The child's number is kept and the form's text never reached the file.
  EXPECT_EQ(bank::TKonkrB(5).ItemText("UB125"), "7");
  EXPECT_EQ(bank::TKonkrB(5).ItemText("UB012"), "");
  {
    // "Editovat" starts from what is saved now; while the form holds the
    // file the other process is refused, and then the form saves.
    TF_BankParamForm f(nullptr, 5);
    ASSERT_EQ(testsupport::RunInChild([] {
                bank::TKonkrB kb(5);
                kb.ReopenForBankType();
                if (!kb.SetItemByKey("UB013", "4242")) return false;
                kb.WriteParamsToFile();
                return true;
              }),
              0);
    f.m_edit->trigger();
    // The child saved 4242 after the form was built, so the value can be here just because
    // "Editovat" read the file again.
    EXPECT_EQ(static_cast<QLineEdit*>(f.Field("UB013"))->text().toStdString(), "4242");
    type(f, "Firma");
    ASSERT_TRUE(f.Frame().Params().IsOpenForUpdate()) << dialogs().texts();
    // The form has held the file since its first change, so the child is refused and ends with 1.
    EXPECT_EQ(testsupport::RunInChild(export_elsewhere), 1);
    f.Frame().yn_Disketa->setCurrentIndex(1);
    EXPECT_TRUE(f.UlozData()) << dialogs().texts();
  }
  bank::TKonkrB kb(5);
  // The file now holds the form's text together with what the child processes saved before it, so
  // no change was lost.
  EXPECT_EQ(kb.ItemText("UB012"), "Firma");
  EXPECT_EQ(kb.ItemText("UB013"), "4242");
  EXPECT_EQ(kb.ItemText("UB125"), "7");
}

TEST_F(BankWindows, NcsShowsItsVariableSymbolMode) {
  TF_BankParamForm f(nullptr, 11);
  f.m_edit->trigger();
  auto* box = Find<QCheckBox>(f, "chb_VSobdCisloPodnNCS");
  auto* symbol = static_cast<QLineEdit*>(f.Field("UB107"));
  // Ticking the box puts a fixed text into the symbol field and locks it; unticking empties the
  // field and opens it again.
  box->click();
  EXPECT_EQ(symbol->text().toStdString(), "MMRRCisPod");
  EXPECT_FALSE(symbol->isEnabled());
  box->click();
  EXPECT_EQ(symbol->text().toStdString(), "");
  EXPECT_TRUE(symbol->isEnabled());
  // The third click leaves the box ticked for the save, which UB114 with 1 confirms.
  box->click();
  f.Frame().yn_Disketa->setCurrentIndex(1);
  EXPECT_TRUE(f.UlozData()) << dialogs().texts();
  bank::TKonkrB stored(11);
  EXPECT_EQ(stored.ItemValue("UB114"), 1);
}

TEST_F(BankWindows, ThePeriodChangeLoadsTheChosenPeriodAndMarksAnEarlierOne) {
  // October computed beside November: its folder a copy with month 10.
  base::TParamSpust_obj october(sp());
  october.SetPeriod(10, 2);
  const std::string november_dir = sp().GetPeriodDataDir(0);
  const std::string october_dir = october.GetPeriodDataDir(0);
  fs::create_directories(october_dir);
  for (const auto& e : fs::directory_iterator(november_dir))
    if (e.is_regular_file()) fs::copy_file(e.path(), october_dir + e.path().filename().string());
  {
    // Opening for both reading and writing keeps the content; for writing alone the file would be
    // emptied. One byte is then replaced in place.
    std::fstream f(october_dir + "MZ_PARAM.DTA", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(params::mzparam::MESZPRAC.file_offset);
    // Writes the byte with the value 10, not the digits. Binary mode matters because 10 is also
    // the line feed.
    f.put(10);
  }
  int asked = 0;
  TBankMenuHooks hooks;
  // Stands in for the period dialog: it chooses October, state 2, and reports 11/2026 as the
  // latest period. As 10/2026 lies before it, the window must show the mark of an earlier period.
  hooks.choose_period = [&](TF_BankMenu&, int& month, int& state, int& latest_month, int& latest_year) {
    ++asked;
    month = 10;
    state = 2;
    latest_month = 11;
    latest_year = 2026;
    return true;
  };
  // November has levies of KB, October its funds.
  WriteOrderSet(5, bank::kKindLevies);
  {
    base::TParamSpust_obj oct(sp());
    oct.SetPeriod(10, 2);
    std::string dir = oct.GetBankDataDir();
    if (dir.back() != '/') dir += '/';
    fs::create_directories(dir);
    // The two months get different kinds, so the kinds found later tell which month's folder was
    // read.
    std::ofstream(dir + bank::OrderSetFileName(5, bank::kKindFunds), std::ios::binary);
  }
  TF_BankMenu w(nullptr, true, hooks);
  BankItem(w, "KB")->trigger();
  EXPECT_EQ(w.OrderSets().AllCreatedKinds(), bank::kKindLevies);
  EXPECT_FALSE(w.L_ObdobiZpet->isVisibleTo(&w));
  w.b_ZmenaObdobi->click();
  EXPECT_EQ(asked, 1);
  // The window moves the period of the shared start parameters, not just its own display.
  EXPECT_EQ(sp().GetMonth(), 10);
  EXPECT_EQ(w.L_Obdobi->text().toStdString(), "10/2026");
  EXPECT_TRUE(w.L_ObdobiZpet->isVisibleTo(&w));
  // The bank menu is built anew for the period, KB chosen again with the
  // order sets of October.
  ASSERT_NE(BankItem(w, "KB"), nullptr);
  EXPECT_TRUE(BankItem(w, "KB")->isChecked());
  EXPECT_EQ(w.BankType(), 5);
  EXPECT_EQ(w.OrderSets().AllCreatedKinds(), bank::kKindFunds);
}

TEST_F(BankWindows, NoPeriodChangeInTheAuxiliaryComputation) {
  int asked = 0;
  TBankMenuHooks hooks;
  // Counts the call and answers false, as a cancelled dialog would, so the period stays.
  hooks.choose_period = [&](TF_BankMenu&, int&, int&, int&, int&) { return ++asked, false; };
  TF_BankMenu w(nullptr, true, hooks);
  const auto code = sp().GetKindDigit();
  sp().SetKindDigit(1);
  w.b_ZmenaObdobi->click();
  EXPECT_TRUE(dialogs().saw("V režimu práce jenom s vybranými zaměstnanci nelze změnit období"));
  // The digit is put back before the second click; with the same window that click reaches the
  // dialog, which shows that the digit alone caused the refusal.
  sp().SetKindDigit(code);
  EXPECT_EQ(asked, 0);
  w.b_ZmenaObdobi->click();
  EXPECT_EQ(asked, 1);
}

TEST_F(BankWindows, FromThePayrollTheModuleGivesBackTheUserAndThePeriod) {
  Rights(true);
  // Loads the user for the payroll's task first, so that there is a user the module has to give
  // back.
  ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
  const params::Type_Uziv_obj* payroll_user = params::LoggedInUser();
  const int month = sp().GetMonth();
  bool seen = false;
  // RunBankTask blocks until the window closes, so the timer does the work from inside. The window
  // is created in that call and can be found just by its object name.
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("F_BankMenu") && w->isVisible()) {
        seen = true;
        // The module switched its period; the payroll keeps its own.
        base::StartParams().SetPeriod(3, 2);
        w->close();
      }
  });
  EXPECT_TRUE(RunBankTask(nullptr)) << dialogs().texts();
  EXPECT_TRUE(seen);
  // The same user object is current again, not another one loaded for the same user.
  EXPECT_EQ(params::LoggedInUser(), payroll_user);
  // The period set to month 3 inside the module is gone and the payroll has its month 11 back.
  EXPECT_EQ(base::StartParams().GetMonth(), month);
}

TEST_F(BankWindows, NcsPicksItsOutputBankFromTheCodeList) {
  const int form = mainwindow::CodeListForm(9);
  ASSERT_GE(form, 0);
  std::string offered;
  tableview::RegisterTableFormOpener(form, [&offered](const tableview::TTableFormCall& c) {
    // The selection works both ways: on entry its first item is the bank now chosen, and the
    // opener replaces it with its answer, where the second item is the picked bank type 5.
    offered = c.selection->empty() ? "" : c.selection->front();
    *c.selection = {"", "5"};
    return false;
  });
  payrolldata::TExtObjectListBankyC banks;
  ASSERT_EQ(banks.Load({}), core::LoadResult::Loaded);
  TF_BankParamForm f(nullptr, 11, &banks);
  auto* combo = static_cast<QComboBox*>(f.Field("UB099"));
  EXPECT_EQ(combo->currentText().toStdString(), "3...HP");
  auto* pick = Find<QPushButton>(f, "b_VystBankaNCS");
  // Viewing: the pick shows the bank and changes nothing.
  pick->click();
  EXPECT_EQ(offered, "3");
  EXPECT_EQ(combo->currentText().toStdString(), "5...KB");
  EXPECT_FALSE(f.Frame().Modified());
  f.m_edit->trigger();
  combo->setCurrentIndex(combo->findText(QStringLiteral("3...HP")));
  // Choosing the entry by hand marked the form as changed. The mark is cleared so that the check
  // below shows the effect of the pick alone.
  f.Frame().SetModified(false);
  pick->click();
  EXPECT_EQ(combo->currentText().toStdString(), "5...KB");
  EXPECT_TRUE(f.Frame().Modified());
  // The opener refers to the local string, so it must not stay registered after the test.
  tableview::ClearTableFormOpeners();
  f.Frame().yn_Disketa->setCurrentIndex(1);
  ASSERT_TRUE(f.UlozData()) << dialogs().texts();
  EXPECT_EQ(bank::TKonkrB(11).ItemValue("UB099"), 5);
}

TEST_F(BankWindows, TheTaskIsRefusedWithoutTheBankRight) {
  Rights(false);
  // The refusal comes back as false and no event loop is started, so the test does not block.
  EXPECT_FALSE(RunBankTaskAsProgram());
  ASSERT_FALSE(dialogs().entries().empty());
  // The rights file refuses the user for the bank task.
  EXPECT_TRUE(dialogs().saw("nemáte přidělena administrátorem úlohy příslušná práva")) << dialogs().texts();
  // Nothing opened.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("F_BankMenu"));
}

TEST_F(BankWindows, TaskModeWithoutTheUserEndsRefused) {
  Rights(false);
  // 4001 is the first of the action codes of the bank module, so the main block starts it as its
  // own task.
  base::SetCommandLine({run_->company().program_path(), run_->company().start_code(), "4001"});
  params::TPelmoraStartServices services;
  services.run_bank_task = RunBankTaskAsProgram;
  // The refusal of the module reaches the caller as the program's result 1.
  EXPECT_EQ(static_cast<int>(params::RunPelmoraMainBlock(services)), 1) << dialogs().texts();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("F_BankMenu"));
}

// The window's print items run the printed forms and the order list over the
// stored order set of the chosen bank.
TEST_F(BankWindows, TheStoredOrderSetPrintsAsFormsAndAsTheOrderList) {
  // The vector owns the orders; the writer below receives plain pointers, so the orders must stay
  // alive until the file is written.
  std::vector<std::unique_ptr<bank::Type_ObecB_obj>> orders;
  for (int i = 0; i < 2; ++i) {
    auto o = std::make_unique<bank::Type_ObecB_obj>(3, bank::kKindPayouts);
    o->SetText(2, "19");
    o->SetText(3, "1234562");
    o->SetOrdererBankCode(100);
    o->SetText(5, "Komerční banka");
    o->SetText(8, i == 0 ? "2000123456" : "115");
    o->SetRecipientBankCode(800);
    o->SetAmount(i == 0 ? 1500 : 2700);
    o->SetText(10, "77");
    o->SetText(13, i == 0 ? "Novák Jan" : "Dvořák Petr");
    o->SetIssueDate({5, 11, 2026});
    o->SetDueDate({10, 11, 2026});
    orders.push_back(std::move(o));
  }
  fs::create_directories(BankData());
  // Printing reads the records, so an empty file as in the other tests would not do here.
  ASSERT_TRUE(bank::WriteOrderSetFile(BankData() + bank::OrderSetFileName(3, bank::kKindPayouts),
                                      {orders[0].get(), orders[1].get()}));
  TF_BankMenu w(nullptr, true);
  QAction* hp = BankItem(w, "HP");
  ASSERT_NE(hp, nullptr);
  hp->trigger();
  ASSERT_EQ(w.BankType(), 3);

  int shown = 0;
  // The flag true asks for the order forms, which bank type 3 has; the call below with false
  // prints the order list from the same stored set.
  auto pages = testsupport::CapturePreviewPages([&] { w.PrintOrderSet(bank::kKindPayouts, true); }, &shown);
  EXPECT_GE(shown, 1) << dialogs().texts();
  bool form = false, names = false;
  // The heading and the account number may stand on different pages, so they are gathered over all
  // of them.
  for (const auto& page : pages) {
    form = form || testsupport::PageHas(page, "PŘÍKAZ  K  ÚHRADĚ");
    names = names || testsupport::PageHas(page, "2000123456");
  }
  EXPECT_TRUE(form && names) << testing::PrintToString(pages);

  pages = testsupport::CapturePreviewPages([&] { w.PrintOrderSet(bank::kKindPayouts, false); }, &shown);
  bool list = false;
  for (const auto& page : pages) list = list || testsupport::PageHas(page, "Seznam srážek / odvodů za měsíc: ");
  EXPECT_TRUE(list) << testing::PrintToString(pages) << dialogs().texts();
}

// The fields that act by their key, in every form that has them: a client
// number or fixed key takes blanks in front when left, the interval's
// beginning and end move the others, the first file number is checked
// against them, an output type shows its own fields, and two fields stay
// open while the form is locked.
TEST_F(BankWindows, TheFieldsThatActByTheirKeyActInEveryFormThatHasThem) {
  // Finds the forms through the definitions instead of a fixed list, so a format that gets the key
  // later is tested without a change here.
  const auto forms_with = [](const char* key) {
    std::vector<std::pair<int, int>> found;  // bank type, field size
    for (const TParamFormDef& def : BankParamFormDefs())
      for (const TParamFieldDef& field : def.fields)
        if (std::string(field.key) == key) found.emplace_back(def.bank_type, field.size);
    return found;
  };
  for (const char* key : {"UB013", "UB017", "UB021", "UB025", "UB043", "UB047"}) {
    const auto forms = forms_with(key);
    // Without this a key that no form has would let the loop below run zero times and the test
    // pass.
    EXPECT_FALSE(forms.empty()) << key;
    for (const auto& [type, size] : forms) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(type));
      TF_BankParamForm f(nullptr, type);
      f.m_edit->trigger();
      auto* e = static_cast<QLineEdit*>(f.Field(key));
      e->setText("42");
      emit e->editingFinished();
      // The text is filled from the left to the field's size: with a size of 6, "42" becomes four
      // blanks and 42.
      EXPECT_EQ(e->text().toStdString(), std::string(static_cast<std::size_t>(size) - 2, ' ') + "42");
      f.Frame().SetModified(false);
    }
  }
  const struct {
    const char* begin;
    const char* first;
    const char* end;
  } intervals[] = {
      {"UB014", "UB015", "UB016"},
      {"UB022", "UB023", "UB024"},
      {"UB044", "UB045", "UB046"},
      {"UB118", "UB119", "UB120"},
  };
  for (const auto& c : intervals) {
    const auto forms = forms_with(c.begin);
    EXPECT_FALSE(forms.empty()) << c.begin;
    for (const auto& [type, size] : forms) {
      SCOPED_TRACE(std::string(c.begin) + " " + std::to_string(type));
      dialogs().clear();
      TF_BankParamForm f(nullptr, type);
      f.m_edit->trigger();
      auto* b = static_cast<QLineEdit*>(f.Field(c.begin));
      auto* e = static_cast<QLineEdit*>(f.Field(c.end));
      auto* first = static_cast<QLineEdit*>(f.Field(c.first));
      // A form with the beginning of an interval must also have its end and its first number,
      // since leaving one field changes the others.
      ASSERT_NE(e, nullptr);
      ASSERT_NE(first, nullptr);
      b->setText("5");
      e->setText("3");
      first->setText("2");
      emit b->editingFinished();
      EXPECT_EQ(e->text().toStdString(), "5");
      EXPECT_EQ(first->text().toStdString(), "5");
      e->setText("4");
      emit e->editingFinished();
      EXPECT_EQ(b->text().toStdString(), "4");
      EXPECT_EQ(first->text().toStdString(), "4");
      // The interval is 4 to 4 by now, so 9 lies above its end.
      first->setText("9");
      emit first->editingFinished();
      EXPECT_TRUE(dialogs().saw("První číslo souboru je větší než konec intervalu souboru")) << dialogs().texts();
      f.Frame().SetModified(false);
    }
  }
  for (const char* key : {"UB033", "UB038", "UB039", "UB076", "UB083"}) {
    const auto forms = forms_with(key);
    EXPECT_FALSE(forms.empty()) << key;
    for (const auto& [type, size] : forms) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(type));
      TF_BankParamForm f(nullptr, type);
      f.m_edit->trigger();
      // Notes for each field of the form whether it is hidden, in the order of the definitions, so
      // that two states can be compared as a whole.
      const auto hidden = [&] {
        std::vector<bool> h;
        for (const TParamFieldDef& field : BankParamFormDef(type)->fields) h.push_back(f.Field(field.key)->isHidden());
        return h;
      };
      auto* choice = static_cast<QComboBox*>(f.Field(key));
      const auto before = hidden();
      bool changed = false;
      // Tries the outputs in turn and stops at the first that shows other fields. The index chosen
      // at the start changes nothing and is simply passed over.
      for (int i = 0; i < choice->count() && !changed; ++i) {
        choice->setCurrentIndex(i);
        changed = hidden() != before;
      }
      EXPECT_TRUE(changed);
      f.Frame().SetModified(false);
    }
  }
  for (const char* key : {"UB097", "UB132"}) {
    const auto forms = forms_with(key);
    EXPECT_FALSE(forms.empty()) << key;
    for (const auto& [type, size] : forms) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(type));
      TF_BankParamForm f(nullptr, type);
      EXPECT_TRUE(f.Field(key)->isEnabled());
      int locked = 0;
      // Adds one for each disabled field. At least one must be found, or the open field above
      // would prove nothing about a locked form.
      for (const TParamFieldDef& field : BankParamFormDef(type)->fields) locked += !f.Field(field.key)->isEnabled();
      EXPECT_GT(locked, 0);
    }
  }
}

}  // namespace
}  // namespace pel::payments::forms
