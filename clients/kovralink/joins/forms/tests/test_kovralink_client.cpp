/*
 * Runs the client window inside the test process against a throwaway company folder and checks
 * what it leaves behind: the item list on disk, item files, the password store, archives, settings
 * and message boxes. ClientCompany builds the folders and hands out ClientParts whose hooks
 * replace the clock, the sleep, the boxes and the questions, so a test steers time and reads back
 * what the user would have been told. Tests then fire the window's actions by object name and
 * compare the files with the window's own list. Those hooks point back into the company, the
 * portal and the settings record, so these are declared before the client and outlive it. The
 * fixture brings up the Qt application before a test body makes its first widget.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/joins/forms/KovralinkClient.h"
#include "clients/kovralink/joins/forms/tests/import_form_script.h"
#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "clients/kovralink/sync/ItemStore.h"
#include "clients/store/QueryList.h"
#include "clients/store/StoreMode.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/security/secret_box.h"
#include "platform/ipc/messages.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"
#include "clients/exchange/tests/show_counter.h"

namespace pel::clients::kovralink::joins::test {
namespace {

namespace fs = std::filesystem;
using posting::test::TestPortal;

// Reads in binary mode, so the bytes come back unchanged. A file that cannot be opened gives an
// empty string, which the comparisons with expected content then report.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the window's events until the answer of another thread is there.
template <class T>
T Pumped(std::future<T>& answer) {
  // The window answers on this thread, so waiting on the future straight away would keep it from
  // ever handling the request. Short waits of 5 ms alternate with event processing, for up to 20
  // seconds.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Also rethrows whatever the other thread threw, so its failure surfaces in the test.
  return answer.get();
}

// One company with plain data folders, its payroll folders and the
// runtime folder its window listens in.
struct ClientCompany {
  samples::TempDir dir;
  std::string company_dir, client, set;
  std::vector<std::string> boxes;
  // Fake clock in milliseconds, moved by the tests and by sleep_ms. Read as Unix time it falls on
  // 31 December 2026, inside the program year set below and two days after the creation time
  // ReadyRow writes.
  posting::Millis now = 1798700000000;

  // The marker file SOFF.SET is what separates the two kinds of company. Tests that pass false
  // leave it out and expect the window in zip mode with its data in QVX.dta; the others work on
  // the plain files.
  explicit ClientCompany(bool plain_files = true) {
    company_dir = dir.path() + "KOVRA/DATA/001/";
    client = company_dir + "Kovrawire/";
    set = client + "Data/Set/";
    fs::create_directories(set);
    fs::create_directories(dir.path() + "run");
    // Replaces the permission bits outright, so the folder the instances talk through is open to
    // its owner alone whatever the umask was.
    fs::permissions(dir.path() + "run", fs::perms::owner_all);
    if (plain_files) dir.write_file("KOVRA/DATA/001/Kovrawire/SOFF.SET", "");
  }
  // Each call gives a new set of parts over the same folders, clock and box list. That lets one
  // test start a second instance, or start again on what the first one left. Without a portal the
  // posting settings stay at their default.
  ClientParts Parts(const TestPortal* portal = nullptr) {
    ClientParts p;
    p.setup.company_dir = company_dir;
    p.setup.program_year_dir = dir.path() + "KOVRA/2026/";
    p.setup.arguments = {"C001@001*121"};
    p.setup.company = 1;
    p.setup.year = 2026;
    // Boxes are kept as kind, colon, text, so a warning reads "W:..." and an error "E:...".
    // Nothing is shown, so no box can hold up a test.
    p.setup.seams.show_box = [this](const std::string& text, char kind, const void*) {
      boxes.push_back(std::string(1, kind) + ":" + text);
      return true;
    };
    // Each question is answered with yes, so actions that ask for confirmation run through.
    p.setup.seams.ask_yes_no = [](const std::string&) { return true; };
    // Keeps the pointer and builds the settings when they are asked for, so the portal has to live
    // as long as the client.
    if (portal != nullptr) p.posting_settings = [portal] { return posting::test::Settings(*portal); };
    p.payroll = {dir.path() + "DZDPN25/", dir.path() + "DZMH/", dir.path() + "RegZec/"};
    p.program_root = "/opt/kovra/Mzdy/";
    p.ipc_runtime_root = dir.path() + "run";
    p.now = [this] { return now; };
    // A sleep only moves the fake clock on, so waits inside a run cost no real time.
    p.sleep_ms = [this](std::int64_t ms) { now += ms; };
    return p;
  }
  // Replaces main.dat as a whole. The temporary stream closes at the end of the statement, so the
  // file is complete before a client starts on it. The folder exists since the constructor made
  // it.
  void WriteList(const std::vector<SubmissionItem>& items) const {
    const auto bytes = store::SerializeQueryList(items, store::kSubmissionItemValues);
    std::ofstream(set + "main.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Parses the file anew on each call, so a check sees what the client really wrote and not what
  // its window holds in memory.
  [[nodiscard]] std::vector<SubmissionItem> ReadList() const {
    const std::string bytes = ReadAll(set + "main.dat");
    return store::ParseQueryList(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                 store::kSubmissionItemValues)
        .items;
  }
};

// A row ready to be sent. The id serves as file_ident too, which ties the row to its files: id "7"
// goes with Data/Out/O7.Xml and later Data/Rep/C7.Rep.
SubmissionItem ReadyRow(const std::string& id, int kind) {
  SubmissionItem row;
  row.name = "Podání " + id;
  row.created = "29.12.2026 10:00:00";
  // State changes go through SetItemState, here and in the tests that make finished rows, and not
  // through the state field by itself.
  SetItemState(row, kStateReady);
  row.correlation_id = "-";
  row.note = "";
  row.file_ident = id;
  row.sent = "-";
  row.file_size = "1200";
  row.server = "1";  // as the import leaves a new item
  row.time_difference = 180;
  row.kind_text = KindName(kind);
  row.kind = kind;
  return row;
}

class KovralinkClientRun : public ::testing::Test {
 protected:
  // The comma operator calls qt_test_app() for its effect and keeps true. As a member initialiser
  // it runs for each test before the body, where the first widgets are made.
  bool app_ = (qt_test_app(), true);
};

TEST_F(KovralinkClientRun, TheRunningWindowAnswersCommandsAndASecondStartIsRefused) {
  ClientCompany company;
  KovralinkClient first(company.Parts());
  ASSERT_TRUE(first.Start());

  // Another program asks over the messages between programs, as the payroll
  // does: the root in another letter case, the company with leading zeros.
  platform::SendOptions options;
  options.runtime_root = company.dir.path() + "run";
  // The sender waits for its answer, and that answer comes from this thread's event loop. It
  // therefore runs on a thread of its own while Pumped keeps the window alive.
  auto answer = std::async(std::launch::async, [&] {
    return platform::send_to_class("TBentrixForm", "QVX_ANSWER;/OPT/KOVRA/MZDY/;0001", 666, options);
  });
  const auto peer = Pumped(answer);
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(peer->answer, 666);
  struct Case {
    const char* text;
    int answer;
  };
  // The command word matches in either letter case. Another company number, another program root,
  // an unknown command, and a restore call carrying the archive mark sent to a normal instance all
  // answer -1.
  for (const Case& c : {Case{"qvx_answer;/opt/kovra/Mzdy/;1", 666}, Case{"QVX_ANSWER;/opt/kovra/Mzdy/;2", -1},
                        Case{"QVX_ANSWER;/opt/jine/Mzdy/;1", -1}, Case{"QVX_RESTORE;/opt/kovra/Mzdy/;1;AWA", -1},
                        Case{"QVX_NEZNAMY;/opt/kovra/Mzdy/;1", -1}})
    EXPECT_EQ(first.Command(c.text), c.answer) << c.text;

  // Starts while the first instance is still running on the same company and runtime folder. The
  // exact box list also shows that the first start raised no box of its own.
  KovralinkClient second(company.Parts());
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(company.boxes, std::vector<std::string>{"W:Chyba , Úloha QVX je na tomto multi právě používána."});
  first.window().close();
}

TEST_F(KovralinkClientRun, TheWindowsRunsTakeAnItemToAcceptedAndDeletedAndMainDatFollows) {
  TestPortal portal(exchange::test::PortalOptions());
  ClientCompany company;
  company.WriteList({ReadyRow("7", 2)});
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Out/O7.Xml", exchange::test::Envelope());
  KovralinkClient client(company.Parts(&portal));
  ASSERT_TRUE(client.Start());
  auto* runs = client.window().findChild<QAction*>("ASynchron");
  ASSERT_NE(runs, nullptr);

  // The first run sends the item: it goes from ready to waiting, and its server field changes from
  // the import's "1" to the address where the portal is to be polled.
  runs->trigger();
  ASSERT_EQ(company.ReadList().size(), 1u);
  EXPECT_EQ(company.ReadList()[0].state, kStateWaiting) << (company.boxes.empty() ? "" : company.boxes.back());
  EXPECT_EQ(company.ReadList()[0].server, portal.PollAddress());
  // Server "-1" marks the end of the exchange. Portal and client keep separate clocks, so both
  // move by the same 200 seconds (200000 ms) before each run; the limit of eight passes turns an
  // endless wait into a failed check.
  for (int pass = 0; pass < 8 && client.window().items()[0].server != "-1"; ++pass) {
    portal.AdvanceClock(std::chrono::seconds(200));
    company.now += 200000;
    runs->trigger();
  }
  const SubmissionItem done = company.ReadList().at(0);
  // Disk and window must agree on the whole row, not just on its state.
  EXPECT_EQ(done, client.window().items()[0]);
  EXPECT_EQ(done.state, kStateAccepted);
  EXPECT_EQ(done.state_text, "Úspěšně odeslaná");
  EXPECT_EQ(done.server, "-1");
  ASSERT_TRUE(done.note.has_value());
  EXPECT_TRUE(done.note->ends_with(" *")) << *done.note;
  // The exchange ends with a delete request, after which the portal holds no message any more.
  EXPECT_NE(portal.Exchanges().back().request.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_EQ(portal.KeptMessages(), 0u);
  EXPECT_TRUE(fs::exists(company.client + "Data/Rep/C7.Rep"));
  client.window().close();
}

using pel::clients::exchange::test::ShowCounter;

TEST_F(KovralinkClientRun, ThePostingFormComesUpDuringASendOnlyWhenTheSettingsAskForIt) {
  for (const bool show : {false, true}) {
    TestPortal portal(exchange::test::PortalOptions());
    ClientCompany company;
    company.WriteList({ReadyRow("7", 2)});
    company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Out/O7.Xml", exchange::test::Envelope());
    ClientParts parts = company.Parts(&portal);
    // Captures the loop value by copy. The setting is asked through a function, so the client
    // decides at the time it needs the answer.
    parts.show_transfer_window = [show] { return show; };
    KovralinkClient client(std::move(parts));
    ASSERT_TRUE(client.Start());
    ShowCounter shown("SendForm");
    // The filter is on the application just for the length of the run, so windows shown during the
    // start are not counted. It is taken off again while the counter still exists.
    qApp->installEventFilter(&shown);
    client.window().findChild<QAction*>("ASynchron")->trigger();
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(company.ReadList().at(0).state, kStateWaiting) << show;
    EXPECT_EQ(shown.count, show ? 1 : 0);
    // The form is looked up by name among the top-level widgets, hidden ones included. It has to
    // exist in both passes: the setting decides whether it is shown, not whether it does the
    // sending.
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "SendForm") form = w;
    ASSERT_NE(form, nullptr);
    // The form closes itself after the send and keeps the portal's answer.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->findChild<QTextEdit*>("memoHTML")->toPlainText().contains("CorrelationID"));
    client.window().close();
  }
}

TEST_F(KovralinkClientRun, TheFirstStartPacksTheDataIntoThePasswordStoreAndTheRunsWorkInIt) {
  TestPortal portal(exchange::test::PortalOptions());
  // No SOFF.SET, so the start has to pack the plain data into the store.
  ClientCompany company(false);
  company.WriteList({ReadyRow("7", 2)});
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Out/O7.Xml", exchange::test::Envelope());
  ClientParts parts = company.Parts(&portal);
  parts.store_password = "Jine-Heslo-7";
  {
    // The client lives in an inner scope and is destroyed before the store is opened below, so the
    // later checks read what it left on disk.
    KovralinkClient client(parts);
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.window().zip_mode());
    EXPECT_TRUE(fs::exists(company.client + "QVX.dta"));
    EXPECT_FALSE(fs::exists(company.client + "Data/Out/O7.Xml")) << "the plain files went into the store";
    auto* runs = client.window().findChild<QAction*>("ASynchron");
    // There is no separate first send here: pass one sends, the later ones poll, with both clocks
    // moved on after each run.
    for (int pass = 0; pass < 8 && client.window().items()[0].server != "-1"; ++pass) {
      runs->trigger();
      portal.AdvanceClock(std::chrono::seconds(200));
      company.now += 200000;
    }
    EXPECT_EQ(client.window().items()[0].state, kStateAccepted);
    // The report must not lie as a plain file; the check on the reopened store below finds it
    // under the same path.
    EXPECT_FALSE(fs::exists(company.client + "Data/Rep/C7.Rep"));
    client.window().close();
  }
  // Another password must not open the container. Without this check the successful opening below
  // would not show that the given password was the one used.
  store::ClientStore wrong(company.client, "ZVXPrivetLinden", true, sync::QvxStoreNames(false));
  EXPECT_FALSE(wrong.CanOpenContainer(company.client + "QVX.dta"));
  store::ClientStore kept(company.client, "Jine-Heslo-7", true, sync::QvxStoreNames(false));
  ASSERT_TRUE(kept.Open());
  EXPECT_TRUE(kept.FileExists(company.client + "Data/Rep/C7.Rep"));
  EXPECT_NE(kept.LoadBytes(company.client + "Data/Rep/C7.Rep").find("</GovTalkMessage>"), std::string::npos);
}

// Without a store password of the installation the client takes its own
// key: a store of the shipped password, its good copy and its archive are
// read once with it and rewritten under the key, the shipped password opens
// none of them afterwards, every entry is there, the store is the user's
// alone and no temporary file stays; a new store never takes the shipped
// password.
TEST_F(KovralinkClientRun, StoresOfTheShippedPasswordMoveOnceToTheOwnKey) {
  const char* shipped = security::kDefaultStorePassword;
  // Compares the whole permission mask with read and write for the owner, so a single extra bit
  // for group or others fails.
  const auto owner_only = [](const std::string& path) {
    return (fs::status(path).permissions() & fs::perms::all) == (fs::perms::owner_read | fs::perms::owner_write);
  };
  // The store kept under its former name out of store mode moves as well.
  const std::vector<std::string> copies = {"QVX.old", "Archiv/PrArchivZamQVX3_26.zip", "QVX.puv"};
  ClientCompany company(false);
  company.WriteList({ReadyRow("7", 2)});
  const std::string envelope = exchange::test::Envelope();
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Out/O7.Xml", envelope);
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/Data/Rep/C7.Rep", "odpověď");
  std::string error;
  // Builds the starting state by hand: the data folder packed under the shipped password. Out and
  // Rep are then removed from disk, so their content can later come from the store alone; Data/Set
  // stays, as ReadList reads main.dat there.
  ASSERT_TRUE(store::PackFolderIntoStore(company.client + "Data/", company.client + "QVX.dta", shipped, &error))
      << error;
  fs::remove_all(company.client + "Data/Out");
  fs::remove_all(company.client + "Data/Rep");
  fs::create_directories(company.client + "Archiv");
  // The copies are byte for byte the same container, so before the first start the shipped
  // password opens each of them.
  for (const std::string& copy : copies) fs::copy_file(company.client + "QVX.dta", company.client + copy);
  // The test does not create the folder of this file, so the start has to make the folder as well
  // as the key.
  const std::string key_file = company.dir.path() + "private/kovralink/" + store::kSubmissionStoreKeyFile;
  ClientParts parts = company.Parts();
  parts.store_key_file = key_file;
  // The first start makes the key and moves the stores. The second finds both already done and
  // must come up with the same list, still without a box.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    KovralinkClient client(parts);
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.window().zip_mode());
    EXPECT_EQ(client.window().items(), company.ReadList());
    client.window().close();
  }
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
  ASSERT_TRUE(fs::exists(key_file));
  EXPECT_TRUE(owner_only(key_file));
  const std::string key = ReadAll(key_file);
  const store::ClientStore own(company.client, key, true, sync::QvxStoreNames(false));
  const store::ClientStore old(company.client, shipped, true, sync::QvxStoreNames(false));
  // Checks the store and its three copies alike: closed to the shipped password, open with the new
  // key, and readable by the owner alone.
  for (const std::string& container : {std::string("QVX.dta"), copies[0], copies[1], copies[2]}) {
    SCOPED_TRACE(container);
    EXPECT_FALSE(old.CanOpenContainer(company.client + container));
    EXPECT_TRUE(own.CanOpenContainer(company.client + container));
    EXPECT_TRUE(owner_only(company.client + container));
  }
  store::ClientStore kept(company.client, key, true, sync::QvxStoreNames(false));
  ASSERT_TRUE(kept.Open());
  // Opening a container says nothing about its entries, so the contents are compared too, to show
  // that the rewriting lost nothing.
  EXPECT_EQ(kept.LoadBytes(company.client + "Data/Out/O7.Xml"), envelope);
  EXPECT_EQ(kept.LoadBytes(company.client + "Data/Rep/C7.Rep"), "odpověď");
  EXPECT_TRUE(kept.FileExists(company.client + "Data/Set/main.dat"));
  for (const std::string& folder : {company.client, company.client + "Archiv/"})
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_NE(entry.path().extension(), ".new") << entry.path();

  // A second company that never had a store, started with the existing key file. Its new store
  // must open with the key read above, which also shows that the start reused that key and did not
  // make another.
  ClientCompany fresh(false);
  fresh.WriteList({ReadyRow("8", 2)});
  ClientParts fresh_parts = fresh.Parts();
  fresh_parts.store_key_file = key_file;
  {
    KovralinkClient client(fresh_parts);
    ASSERT_TRUE(client.Start());
    client.window().close();
  }
  EXPECT_FALSE(store::ClientStore(fresh.client, shipped, true, sync::QvxStoreNames(false)).CanOpenContainer(
      fresh.client + "QVX.dta"));
  EXPECT_TRUE(
      store::ClientStore(fresh.client, key, true, sync::QvxStoreNames(false)).CanOpenContainer(fresh.client + "QVX.dta"));
  EXPECT_TRUE(owner_only(fresh.client + "QVX.dta"));
}

// The list's pop-up "Přesuň označené položky do archivu QVX" moves the
// finished items among the rows marked in the list; a row not marked, or
// one still waiting to be sent, stays.
TEST_F(KovralinkClientRun, MarkedFinishedItemsMoveToTheArchiveFromTheListsPopUp) {
  ClientCompany company;
  SubmissionItem first = ReadyRow("51", 3), second = ReadyRow("52", 3), unmarked = ReadyRow("53", 3);
  for (SubmissionItem* done : {&first, &second, &unmarked}) SetItemState(*done, kStateAccepted);
  // Three finished items and one still ready, in the order 51, 52, 53, 54, which the item indexes
  // below refer to.
  company.WriteList({first, second, unmarked, ReadyRow("54", 3)});
  for (const char* id : {"51", "52", "53"})
    company.dir.write_file("KOVRA/DATA/001/Kovrawire/" + sync::ItemFilePath("Data/", id, 1), "obsah");
  KovralinkClient client(company.Parts());
  ASSERT_TRUE(client.Start());
  auto* list = client.window().findChild<QTableView*>("OvcReportView1");
  ASSERT_NE(list, nullptr);
  // Drops whatever the start selected, so the marked rows are exactly those chosen here.
  list->selectionModel()->clear();
  // Marks 51, 52 and 54 and leaves out 53. RowOfItem translates the list index, because the view's
  // row need not be the same number. With 51 and 52 moved, 53 stays as unmarked and 54 as unsent.
  for (int item : {0, 1, 3}) {
    const int row = client.window().model().RowOfItem(item);
    list->selectionModel()->select(client.window().model().index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // A synchronisation waiting to run would step the items being moved.
  auto* sync_timer = client.findChild<QTimer*>("TimerSynchor");
  ASSERT_NE(sync_timer, nullptr);
  // A minute is far longer than the test runs, so a timer found inactive afterwards was stopped by
  // the action and did not just run out.
  sync_timer->start(60000);
  client.window().findChild<QAction*>("MnPresunOznPolArchiv")->trigger();
  EXPECT_FALSE(sync_timer->isActive());
  std::vector<std::string> left;
  for (const SubmissionItem& item : client.window().items()) left.push_back(item.file_ident.value_or(""));
  EXPECT_EQ(left, (std::vector<std::string>{"53", "54"}));
  EXPECT_FALSE(fs::exists(company.company_dir + "Kovrawire/" + sync::ItemFilePath("Data/", "51", 1)));
  EXPECT_TRUE(fs::exists(company.company_dir + "Kovrawire/" + sync::ItemFilePath("Data/", "53", 1)));
  // A box of any kind counts as a failure here.
  for (const auto& b : company.boxes) ADD_FAILURE() << b;
  client.window().close();
}

// "U&ložit zobr.data jako" on the detail page: the save dialog opens in the
// output XML folder of the settings and the shown text lands in the file the
// user names there; a folder the settings name but that is gone falls back
// to the program's folder.
TEST_F(KovralinkClientRun, TheShownDetailIsSavedWhereTheSaveDialogIsAnswered) {
  for (const bool output_exists : {true, false}) {
    ClientCompany company;
    company.WriteList({ReadyRow("7", 3)});
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Žluť</a>";
    company.dir.write_file("KOVRA/DATA/001/Kovrawire/" + sync::ItemFilePath("Data/", "7", 1), xml);
    const std::string output = company.dir.path() + "vystup";
    if (output_exists) fs::create_directories(output);
    security::ClientSettingsRecord record;
    record.output_xml_dir = output + "/";
    ClientParts parts = company.Parts();
    parts.settings = &record;
    parts.write_settings = [](security::ClientSettingsRecord&) { return true; };
    KovralinkClient client(std::move(parts));
    ASSERT_TRUE(client.Start());
    auto& window = client.window();
    window.show();
    auto* list = window.findChild<QTableView*>("OvcReportView1");
    ASSERT_NE(list, nullptr);
    // Clicks the first row the way a user would, through the view's viewport, so that the detail
    // button works on that item.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(window.model().index(0, 0)).center());
    window.findChild<QPushButton*>("SB1")->click();

    const std::string saved = company.dir.path() + "ulozeno.xml";
    QString started_in;
    QStringList filters;
    // The click on the save button does not return until the dialog is closed. This timer keeps
    // firing inside the dialog's own event loop and is what answers it.
    QTimer look;
    // Remembers the dialog already answered, so a later tick does not type into it again. QPointer
    // turns null once the dialog is deleted, so no stale address is compared.
    QPointer<QFileDialog> answered;
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog != nullptr && dialog->isVisible() && dialog != answered) {
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          // A dialog without the expected name field is rejected, since leaving it open would hang
          // the test.
          if (name == nullptr) return dialog->reject();
          // A person types into the dialog once it is the active window. Keys
          // sent to its name field before that leave every folder the partial
          // path named selected in its list, and Enter then opens the first of
          // them, "/", instead of saving.
          if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
          }
          answered = dialog;
          // Folder and filters are read before typing, because the typed path may lead the dialog
          // elsewhere.
          started_in = dialog->directory().absolutePath();
          filters = dialog->nameFilters();
          name->setFocus();
          // The full path lies outside the folder the dialog started in, so the file must land
          // where the user named it.
          QTest::keyClicks(name, QString::fromStdString(saved));
          QTest::keyClick(name, Qt::Key_Return);
        }
    });
    look.start(20);
    window.findChild<QPushButton*>("BtUlozit")->click();
    look.stop();
    EXPECT_EQ(started_in.toStdString(),
              output_exists ? output : QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(filters,
              (QStringList{QString::fromUtf8("XML soubor (*.xml)"), QString::fromUtf8("Textový soubor (*.txt)")}));
    // Compares bytes, so the accented letters must be saved in the same UTF-8 as the item file.
    EXPECT_EQ(ReadAll(saved), xml) << "folder exists: " << output_exists;
    for (const auto& b : company.boxes) ADD_FAILURE() << b;
    window.close();
  }
}

// "Archivace dat" over plain files packs the data folder into the month's
// archive through the archive dialog (the synchronisation stopped first),
// and "Obnovit data z archivu" brings a lost item file back from it.
TEST_F(KovralinkClientRun, PlainFilesAreArchivedAndRestoredThroughTheArchiveDialog) {
  ClientCompany company;
  SubmissionItem done = ReadyRow("61", 3);
  SetItemState(done, kStateAccepted);
  company.WriteList({done});
  const std::string item_file = company.client + sync::ItemFilePath("Data/", "61", 1);
  company.dir.write_file("KOVRA/DATA/001/Kovrawire/" + sync::ItemFilePath("Data/", "61", 1), "obsah 61");
  KovralinkClient client(company.Parts());
  ASSERT_TRUE(client.Start());
  auto* sync_timer = client.findChild<QTimer*>("TimerSynchor");
  ASSERT_NE(sync_timer, nullptr);
  // Started so that the check after the action can tell that the archiving stopped it.
  sync_timer->start(60000);
  client.window().findChild<QAction*>("AArchivace")->trigger();
  EXPECT_FALSE(sync_timer->isActive());
  std::vector<fs::path> archives;
  // Searches the whole client folder, so a second or misplaced archive would be found as well. Its
  // name must begin with "archiv", which rfind at position 0 tests.
  for (const auto& entry : fs::recursive_directory_iterator(company.client))
    if (entry.path().extension() == ".zip") archives.push_back(entry.path());
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0].parent_path().filename(), "Archiv");
  EXPECT_EQ(archives[0].filename().string().rfind("archiv", 0), 0u) << archives[0];

  // With the plain file gone, its content can only come back out of the archive.
  fs::remove(item_file);
  client.window().findChild<QAction*>("AExtrakce")->trigger();
  EXPECT_EQ(ReadAll(item_file), "obsah 61");
  // Information boxes are expected along the way; a warning or an error fails the test.
  for (const auto& b : company.boxes)
    if (b.rfind("I:", 0) != 0) ADD_FAILURE() << b;
  client.window().close();
}

// "Archivované položky" starts the archive instance with this instance's
// arguments and the archive mark; that instance takes in at its start what
// was moved over, and while it runs the button brings it up instead.
TEST_F(KovralinkClientRun, TheArchiveButtonStartsTheArchiveInstanceWhichTakesInTheMovedItems) {
  ClientCompany company;
  SubmissionItem done = ReadyRow("41", 3);
  SetItemState(done, kStateAccepted);
  company.WriteList({done, ReadyRow("42", 3)});
  // Gives the finished item a file of each of four kinds, so the move has more than the list row
  // to carry.
  for (int kind : {1, 2, 3, 5})
    company.dir.write_file("KOVRA/DATA/001/Kovrawire/" + sync::ItemFilePath("Data/", "41", kind),
                           "obsah " + ItemFileName("41", kind));
  std::vector<std::vector<std::string>> started;
  ClientParts parts = company.Parts();
  // Records the arguments instead of starting a process. The test then plays the second instance
  // itself with exactly these arguments.
  parts.start_archive_instance = [&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  };
  KovralinkClient normal(std::move(parts));
  ASSERT_TRUE(normal.Start());
  normal.window().SetCurrentItem(0);
  normal.window().findChild<QAction*>("MnPresunAktPolArchiv")->trigger();
  ASSERT_EQ(normal.window().items().size(), 1u) << "the finished item left the working list";
  for (const auto& b : company.boxes) ADD_FAILURE() << b;
  normal.window().findChild<QPushButton*>("BtArchiv")->click();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"C001@001*121", "GNQJM"}));

  // Starts on the same company while the normal instance is still open. Unlike a second start with
  // equal arguments this one is accepted, because the archive mark makes it a different instance.
  ClientParts archive_parts = company.Parts();
  archive_parts.setup.arguments = started[0];
  KovralinkClient archive(std::move(archive_parts));
  ASSERT_TRUE(archive.Start());
  ASSERT_EQ(archive.window().items().size(), 1u);
  EXPECT_EQ(archive.window().items()[0].file_ident.value_or(""), "41");
  // The import folder must be gone after the start, so a later start does not take the same items
  // in twice.
  EXPECT_FALSE(fs::exists(company.company_dir + "KovrawireArchiv/Import/Set"));

  // While it runs, the button's command brings it up (the archive instance
  // answers it, the normal one does not).
  EXPECT_EQ(archive.Command("QVX_RESTORE;/opt/kovra/Mzdy/;1;AWA"), 666);
  EXPECT_EQ(normal.Command("QVX_RESTORE;/opt/kovra/Mzdy/;1;AWA"), -1);
  archive.window().close();
  normal.window().close();
}

// The list's date tab lives in the user's settings file: a chosen tab is
// written there at once and the next start comes up on it.
TEST_F(KovralinkClientRun, TheDateTabIsWrittenToTheSettingsFileAndTheNextStartComesUpOnIt) {
  ClientCompany company;
  security::SecretBox box(fs::path(company.dir.path()) / "home" / "secret.key");
  security::SettingsFolders folders;
  folders.set_dir = company.set;
  folders.users_dir = company.dir.path() + "KOVRA/2026/Kovrawire";
  security::ClientSettingsFiles files(folders, {}, box, 7);
  // The record is passed by reference and the client keeps its address, so it has to outlive the
  // returned client. The lambda returns a value, which rules out the ASSERT macros, hence EXPECT.
  const auto started = [&](security::ClientSettingsRecord& record) {
    ClientParts parts = company.Parts();
    parts.settings = &record;
    parts.write_settings = [&files](security::ClientSettingsRecord& r) { return files.WriteSettings(r, true); };
    auto client = std::make_unique<KovralinkClient>(std::move(parts));
    EXPECT_TRUE(client->Start());
    client->window().show();
    return client;
  };
  const auto tabs = [](KovralinkClient& client) { return client.window().findChild<QTabBar*>("PgFiltr"); };

  security::ClientSettingsRecord record;
  {
    auto client = started(record);
    ASSERT_NE(tabs(*client), nullptr);
    EXPECT_EQ(tabs(*client)->currentIndex(), 0);
    // The record is checked before the window closes, so the tab has to be stored at the moment it
    // is chosen and not at the end.
    tabs(*client)->setCurrentIndex(4);  // "Poslední dva měsíce"
    EXPECT_EQ(record.filter_page, "4");
    client->window().close();
  }
  // An empty record filled from the files shows that the choice reached the disk; reusing the
  // first record would prove only what was in memory.
  security::ClientSettingsRecord again;
  ASSERT_TRUE(files.ReadSettings(again));
  EXPECT_EQ(again.filter_page, "4");
  auto client = started(again);
  EXPECT_EQ(tabs(*client)->currentIndex(), 4);
  client->window().close();
}

// Only the tabs 1 to 5 come back at a start; any other kept value, a
// damaged one too, starts on "Všechny".
TEST_F(KovralinkClientRun, OnlyTheKeptDateTabsOneToFiveComeBackAtTheStart) {
  struct Case {
    const char* kept;
    int shown;
  };
  // Covers both ends of the accepted range, the values just outside it, a negative number and text
  // that is no number.
  for (const Case& c : {Case{"1", 1}, Case{"5", 5}, Case{"0", 0}, Case{"6", 0}, Case{"-2", 0}, Case{"x", 0}}) {
    ClientCompany company;
    security::ClientSettingsRecord record;
    record.filter_page = c.kept;
    ClientParts parts = company.Parts();
    parts.settings = &record;
    parts.write_settings = [](security::ClientSettingsRecord&) { return true; };
    KovralinkClient client(std::move(parts));
    ASSERT_TRUE(client.Start());
    client.window().show();
    EXPECT_EQ(client.window().findChild<QTabBar*>("PgFiltr")->currentIndex(), c.shown) << c.kept;
    // The kept value stays as it was until the user chooses a tab.
    EXPECT_EQ(record.filter_page, std::string(c.kept));
    client.window().close();
  }
}

// "Načíst zdrojový soubor" through the import form: the form shows the file
// and the identity of the settings, the dialog starts in the settings' input
// folder and, once a file was taken, in that file's folder.
TEST_F(KovralinkClientRun, TheImportFormTakesTheChosenFileAndTheSettingsIdentity) {
  struct Case {
    const char* ico;
    const char* identifier;
  };
  // An identification number that is empty or only spaces gives the identifier "AAA"; a real one
  // is taken over with its leading zeros.
  for (const Case& c : {Case{"", "AAA"}, Case{"   ", "AAA"}, Case{"00123456", "00123456"}}) {
    ClientCompany company;
    company.dir.write_file("podani/EV291226.XML", "<?xml version=\"1.0\" encoding=\"utf-8\"?><ELDP09/>");
    const std::string folder = company.dir.path() + "podani/";
    security::ClientSettingsRecord record;
    // Names a folder that does not exist, so the first dialog has to fall back to the program
    // folder.
    record.input_xml_dir = company.dir.path() + "missing/";
    record.variable_number = "1234567890";
    record.ico = c.ico;
    record.email = "mzdy@firma.cz";
    record.portal_password_filler = "heslo-pvs";
    int writes = 0;
    std::vector<std::string> starts;
    ClientParts parts = company.Parts();
    parts.setup.program_dir = company.dir.path() + "program/";
    parts.settings = &record;
    // Counts the calls and reports success each time, as the count is above zero after the
    // increment.
    parts.write_settings = [&writes](security::ClientSettingsRecord&) { return ++writes > 0; };
    parts.import = HandOverImport{};
    parts.choose_source_file = [&](const std::string& start) -> std::optional<std::string> {
      starts.push_back(start);
      return folder + "EV291226.XML";
    };
    KovralinkClient client(std::move(parts));
    ASSERT_TRUE(client.Start());
    // Must exist before the action fires: by the time trigger() returns the form has been filled,
    // read and closed, and its content stands in seen.
    ImportFormUser user(false);
    auto* action = client.window().findChild<QAction*>("AFileImport");
    // The second run shows where the dialog starts once a file has been taken: starts holds the
    // program folder first, then the folder of that file.
    action->trigger();
    action->trigger();

    ASSERT_EQ(user.seen.size(), 2u) << c.ico;
    const ImportFormUser::Seen& seen = user.seen[0];
    EXPECT_EQ(seen.input, "EV291226.XML");
    EXPECT_EQ(seen.output, "1.xml");
    EXPECT_EQ(seen.variable_number, "1234567890");
    EXPECT_EQ(seen.uid, "1234567890");
    EXPECT_EQ(seen.password, "heslo-pvs");
    EXPECT_EQ(seen.email, "mzdy@firma.cz");
    EXPECT_EQ(seen.identifier, c.identifier) << "ico '" << c.ico << "'";
    // The input folder does not exist: the program folder; then the file's.
    EXPECT_EQ(starts, (std::vector<std::string>{company.dir.path() + "program/", folder}));
    EXPECT_EQ(record.input_xml_dir, folder);
    EXPECT_GE(writes, 1);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(client.window().findChild<QLabel*>("StatusText")->text().toStdString(), " Import dat ukončen.");
    EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
    client.window().close();
  }
}

// What opens no form: a cancelled dialog and a chosen file that is gone
// (its message); neither moves the input folder.
TEST_F(KovralinkClientRun, NoImportFormOpensForACancelledDialogOrAGoneFile) {
  ClientCompany company;
  const std::string input = company.dir.path() + "vstup/";
  fs::create_directories(input);
  company.dir.write_file("vstup/OZUSPOJ_P_150126.XML", "<?xml version=\"1.0\"?><OZUSPOJ/>");
  security::ClientSettingsRecord record;
  record.input_xml_dir = input;
  // The hook reads this variable by reference at each call. Empty it stands for a cancelled
  // dialog; given a path later, the same hook returns a chosen file.
  std::optional<std::string> chosen;
  std::vector<std::string> starts;
  ClientParts parts = company.Parts();
  parts.settings = &record;
  parts.import = HandOverImport{};
  parts.choose_source_file = [&](const std::string& start) {
    starts.push_back(start);
    return chosen;
  };
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  ImportFormUser user(false);
  auto* action = client.window().findChild<QAction*>("AFileImport");

  action->trigger();  // cancelled
  EXPECT_EQ(starts, std::vector<std::string>{input});
  EXPECT_EQ(record.input_xml_dir, input);
  EXPECT_TRUE(action->isEnabled());
  EXPECT_TRUE(company.boxes.empty());

  // Neither this folder nor the file was created. The message names the file without its path, and
  // the input folder stays as it was.
  chosen = company.dir.path() + "jinde/ZMIZELY.XML";
  action->trigger();
  EXPECT_EQ(company.boxes, std::vector<std::string>{"E:Importovaný soubor ( ZMIZELY.XML ) neexistuje !!!"});
  EXPECT_EQ(record.input_xml_dir, input);
  EXPECT_TRUE(action->isEnabled());

  // Checked at the end, so it covers both the cancelled dialog and the file that is gone.
  EXPECT_TRUE(user.seen.empty());
  client.window().close();
}

// A file named at the start ("TT" and the file) reaches the import form at
// the first show, once.
TEST_F(KovralinkClientRun, AFileNamedAtTheStartOpensTheImportFormOnce) {
  ClientCompany company;
  company.dir.write_file("vstup/OZUSPOJ_P_150126.XML", "<?xml version=\"1.0\"?><OZUSPOJ/>");
  ClientParts parts = company.Parts();
  // Mark and path form one argument, added after the usual first one.
  parts.setup.arguments.push_back("TT" + company.dir.path() + "vstup/OZUSPOJ_P_150126.XML");
  parts.import = HandOverImport{};
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  // Set up before the first show, because that is when the form opens.
  ImportFormUser user(false);
  client.window().show();
  // Hiding and showing again must not open the form a second time, so seen holds one entry. No
  // settings were given, and the identifier falls back to "AAA".
  client.window().hide();
  client.window().show();
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_EQ(user.seen[0].input, "OZUSPOJ_P_150126.XML");
  EXPECT_EQ(user.seen[0].identifier, "AAA");
  client.window().close();
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
