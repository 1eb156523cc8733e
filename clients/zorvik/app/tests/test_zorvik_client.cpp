// The whole sick-leave client offscreen against the test portal, started
// as the payroll program starts it in the background ("TTS"): its import
// timer creates the 31-day queries from the settings' certificates, the
// cycle sends and polls them when the window's timers fire, the answers are
// decrypted, decoded and handed over, the quit timer closes the window and
// the client log is written; meanwhile the lock is held and the commands of
// other programs are answered.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <atomic>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "clients/answers/AnswerDecoder.h"
#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/store/QueryList.h"
#include "clients/sync/SyncCycle.h"
#include "clients/sync/tests/ready_query.h"
#include "clients/registered/forms/TabFormPrihlNesch.h"
#include "clients/security/forms/Fnastav.h"
#include "clients/zorvik/app/ZorvikClient.h"
#include "clients/zorvik/forms/DZDPNForm.h"
#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "core/app/client_commands.h"
#include "platform/ipc/messages.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"
#include "clients/exchange/tests/show_counter.h"

namespace pel::clients::zorvik::app {
namespace {

namespace fs = std::filesystem;
namespace ex = exchange::test;
using sync::testing::ReadyQuery;
using testsupport::portal::TestPortal;

constexpr double kSecond = 1.0 / 86400.0;

// What the desktop is told of a download with new notices, titled with the
// window caption's drive and company.
constexpr const char* kNewNoticesNotification =
    "Kovra e-neschopenky klient|Upozornění e-neschopenky klient (C) č.001|"
    "Byla stažena nová notifikace pracovní neschopnosti.";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Notification(const std::string& id) {
  return "<VznikDpnInfo><IdNotifikace>" + id + "</IdNotifikace><CisloRozhodnuti>1234567-8" + id.substr(1) +
         "</CisloRozhodnuti><DatumVznikuNotifikace>2026-12-11T10:30:00</DatumVznikuNotifikace>"
         "<CasStazeni>2026-12-12T06:00:00</CasStazeni><IdPripadu>P-" + id + "</IdPripadu>"
         "<DatumNeschopenOd>2026-12-10</DatumNeschopenOd>"
         "<Zamestnanec><Jmeno>Jiří</Jmeno><Prijmeni>Dvořák</Prijmeni><RodneCislo>8003121234</RodneCislo>"
         "<DatumNarozeni>1980-03-12</DatumNarozeni></Zamestnanec>"
         "<Zamestnani><VariabilniSymbol>1234567890</VariabilniSymbol><KodDruhuCinnosti>1</KodDruhuCinnosti>"
         "<NazevDruhuCinnosti>Zaměstnanec</NazevDruhuCinnosti><IdentifikacniCisloOrganizace>12345678"
         "</IdentifikacniCisloOrganizace></Zamestnani>"
         "<LekarVystavil><NazevPzs>Poliklinika</NazevPzs><JmenoLekare>MUDr. Nováková</JmenoLekare><AdresaIcpe>"
         "<Ulice>Halasovo nám.</Ulice><CisloPopisne>1</CisloPopisne><NazevObce>Brno</NazevObce>"
         "<PostovniSmerovaciCislo>63800</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe></LekarVystavil>"
         "<UpresneniNeschopnosti><KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>"
         "<AdresaMistaPobytu><Ulice>Lidická 1</Ulice><NazevObce>Brno</NazevObce>"
         "<PostovniSmerovaciCislo>60200</PostovniSmerovaciCislo></AdresaMistaPobytu></VznikDpnInfo>";
}

// The sick-leave answer carries two notices; the other benefits' answer none.
std::string PortalAnswer(const std::string& query) {
  if (query.find("DZNP") != std::string::npos)
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZNPOdpoved verze=\"2025.0\" "
           "xmlns=\"http://schemas.cssz.cz/nem/DZNP/2025\"/>";
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns0:DZDPNOdpoved xmlns:ns0=\"") +
         sickleave::xml::kDzdpn20V2Namespace + "\" verze=\"2020.1\"><ns0:Zamestnavatel><ns0:VS>1234567890</ns0:VS>" +
         "</ns0:Zamestnavatel><ns0:Notifikace>" + Notification("N1") + Notification("N2") +
         "</ns0:Notifikace></ns0:DZDPNOdpoved>";
}

// One company's client folder with its settings as the user left them: the
// signing certificate as a file, the authority's in the secure storage, the
// commercial one (the answers come encrypted for it) in the user's store.
// A query answered and handed over by an earlier run.
store::QueryItem DoneQuery(const std::string& name, const std::string& ident, const char* created) {
  store::QueryItem item;
  item.name = name;
  item.state = store::kStateDone;
  item.state_text = store::QueryStateText(store::kStateDone);
  item.created = created;
  item.server = "-1";
  item.file_ident = ident;
  return item;
}

struct Company {
  samples::TempDir dir;
  std::string root = dir.path();
  std::string client = root + "001/Febrix/";
  std::vector<std::string> boxes, questions;
  // The desktop notifications: application, title and text.
  std::vector<std::string> notifications;
  double now = 0;
  ZorvikClientSetup setup;

  // `waiting`: items of the list beside the done monthly queries.
  Company(const TestPortal& portal, std::vector<std::string> args, std::vector<store::QueryItem> waiting = {}) {
    const auto& pki = ex::Certificates();
    fs::create_directories(client + "Data/Set");
    dir.write_file("001/Febrix/SOFF.SET", "");
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Noon of today: the polls move the clock on by their timers, and from
    // late evening that crossed midnight, so what was downloaded "today"
    // was yesterday's by the next start.
    now = answers::DayCount({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 12, 0, 0});

    forms::WinDownSetup& w = setup.window;
    w.places = {client, client + "Archiv/", client + "Data/", client + "Data/Set/"};
    w.folders = {client + "Data/In/", client + "Data/Out/", client + "Data/Rep/", client + "Data/Set/",
                 client + "Export/"};
    w.key_dir = root + "Febrix/Key/";
    w.dzdpn_dir = root + "DZDPN/";
    w.arguments = std::move(args);
    w.seams.show_box = [this](const std::string& text, char kind, const void*) {
      boxes.push_back(std::string(1, kind) + ":" + text);
      return true;
    };
    w.seams.ask_yes_no = [this](const std::string& text) {
      questions.push_back(text);
      return true;
    };
    w.seams.notify = [this](const std::string& application, const std::string& title, const std::string& text) {
      notifications.push_back(application + "|" + title + "|" + text);
    };
    setup.hand_over = {root + "DZDPN/", root + "DZDPN25/"};
    fs::create_directories(root + "DZDPN");
    fs::create_directories(root + "DZDPN25");
    setup.settings_folders.set_dir = client + "Data/Set/";
    setup.settings_folders.users_dir = root + "Febrix/";
    setup.settings_folders.authority_cert_dir = root + "Cer/";
    setup.certificate_stores = {root + "Febrix/Stores/", root + "user/", {}};
    setup.options.secret_key_file = root + "private/secret.key";
    setup.options.private_folder = root + "private/";
    setup.options.trust_file = pki.ca_file;
    setup.options.endpoints = {portal.SubmissionAddress(), portal.SubmissionAddress()};
    setup.program_root = "/suite/";
    setup.company = 1;
    setup.ipc_runtime_root = root + "ipc/";
    setup.now = [this] { return now; };
    setup.sleep_ms = [this](std::int64_t ms) { now += static_cast<double>(ms) / 86400000.0; };
    setup.is_online = [] { return true; };
    setup.connect_timeout_ms = 10000;
    setup.read_timeout_ms = 30000;
    setup.total_timeout_ms = 60000;

    fs::create_directories(root + "user/My");
    ex::pki::WriteFile(root + "user/My/employer.cer", pki.employer.CertDer());
    EXPECT_TRUE(ex::pki::WritePfx(root + "user/My/employer.pfx", pki.employer, "store-pass", &pki.ca));
    EXPECT_TRUE(ex::pki::WritePfx(root + "signer.pfx", pki.signer, "pfx-pass", &pki.ca));
    ex::pki::WriteFile(client + "Data/Set/2C.dat", pki.authority.CertDer());
    security::ClientSettingsRecord record;
    record.s = {root + "signer.pfx", 3, "", "pfx-pass", "", pki.signer.serial_hex};
    record.c = {"", 4, "", "", "", pki.authority.serial_hex};
    record.k = {"", 1, "", "store-pass", "", pki.employer.serial_hex};
    record.variable_number = "1234567890";
    record.portal_url = portal.SubmissionAddress();
    record.archive_dir = client + "Archiv/";
    security::SecretBox box(setup.options.secret_key_file);
    security::ClientSettingsFiles files(setup.settings_folders, setup.options.endpoints, box, 0);
    std::string error;
    EXPECT_TRUE(files.WriteSettings(record, false, &error)) << error;
    // The monthly queries of the last year were made by earlier runs.
    std::vector<store::QueryItem> done;
    int year = tm.tm_year + 1900, month = tm.tm_mon + 1;
    for (int k = 0; k < 12; ++k) {
      if (--month < 1) month = 12, --year;
      for (const char letter : {'M', 'N'}) {
        char name[32];
        std::snprintf(name, sizeof name, "%c%d-%02d_%c", letter, year, month, letter == 'M' ? 'A' : 'B');
        done.push_back(DoneQuery(name, std::string(1, letter) + std::to_string(k), "1.1.2020 10:00:00"));
      }
    }
    done.insert(done.end(), waiting.begin(), waiting.end());
    const auto bytes = store::SerializeQueryList(done);
    std::ofstream(client + "Data/Set/main.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

QTimer* Timer(ZorvikClient& client, const char* name) {
  QTimer* timer = client.window().findChild<QTimer*>(name);
  EXPECT_NE(timer, nullptr) << name;
  return timer;
}

// Fires a window timer now, as if its time had come.
void Fire(QTimer* timer) { timer->start(0); }

std::vector<const store::QueryItem*> NewQueries(ZorvikClient& client) {
  std::vector<const store::QueryItem*> out;
  for (const auto& item : client.window().items())
    if (item.name.value_or("").rfind("20", 0) == 0) out.push_back(&item);
  return out;
}

// The user's DZDPN query over the form's range, confirmed with "OK": a
// sick-leave and an other-benefits query, both new in the list.
void AskTheDzdpnQuery(ZorvikClient& client) {
  QTimer::singleShot(0, [&] { client.window().dzdpn_form().findChild<QPushButton*>("BtOK")->click(); });
  client.window().findChild<QAction*>("ADotazDZDPN")->trigger();
  ASSERT_EQ(NewQueries(client).size(), 2u);
}

class ZorvikClientRun : public ::testing::Test {
 protected:
  bool app_ = (qt_test_app(), true);
};

TEST_F(ZorvikClientRun, HiddenStartQueriesPollsHandsOverAndQuitsByItself) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
  Company company(portal, {"code", "TTS"});
  int closed = 0;
  company.setup.window.closed = [&] { ++closed; };
  auto client = std::make_unique<ZorvikClient>(company.setup);
  ASSERT_TRUE(client->Start());
  EXPECT_FALSE(client->window().isVisible());
  EXPECT_TRUE(core::IsSickLeaveClientRunning(company.client));
  ASSERT_TRUE(Timer(*client, "ImpTimer")->isActive());
  EXPECT_EQ(Timer(*client, "ImpTimer")->interval(), 20000);

  // Another program asks through the suite's messages: its own company is
  // answered 777, another company -1.
  std::optional<platform::MessagePeer> own, other;
  std::atomic<bool> asked{false};
  std::thread asker([&] {
    platform::SendOptions options;
    options.runtime_root = company.root + "ipc/";
    own = platform::send_to_class("TWinDownForm", "FEBRIX_ANSWER;/suite/;1", 777, options);
    other = platform::send_to_class("TWinDownForm", "FEBRIX_ANSWER;/suite/;2", 777, options);
    asked = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked.load(); }, 10000));
  asker.join();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->answer, 777);
  EXPECT_FALSE(other.has_value());
  EXPECT_EQ(client->HandleCommand("FEBRIX_ANSWER;/SUITE/;001"), 777);
  EXPECT_EQ(client->HandleCommand("FEBRIX_ANSWER;/suite/;2"), -1);

  // The import timer's run: the recent queries, signed and encrypted with
  // the certificates of the settings, sent at once; then the quit timer.
  Fire(Timer(*client, "ImpTimer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Timer(*client, "EndTimer")->isActive(); }, 20000));
  EXPECT_EQ(Timer(*client, "EndTimer")->interval(), 300000);
  const auto queries = NewQueries(*client);
  ASSERT_EQ(queries.size(), 2u);
  for (const auto* item : queries) {
    EXPECT_EQ(item->state, store::kStateWaiting) << item->name.value_or("");
    EXPECT_EQ(item->server, portal.PollAddress());
  }
  ASSERT_TRUE(Timer(*client, "TimerSynchor")->isActive());
  EXPECT_EQ(client->window().items().size(), 26u);

  // The automatic timer fires when its time has come on the moved clocks.
  for (int round = 0; round < 6; ++round) {
    const auto q = NewQueries(*client);
    if (std::all_of(q.begin(), q.end(), [](const auto* i) { return i->server == "-1"; })) break;
    QTimer* sync = Timer(*client, "TimerSynchor");
    ASSERT_TRUE(sync->isActive()) << round;
    const int seconds = sync->remainingTime() / 1000 + 2;
    company.now += seconds * kSecond;
    portal.AdvanceClock(std::chrono::seconds(seconds));
    const std::size_t before = portal.Exchanges().size();
    Fire(sync);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.Exchanges().size() > before && !client->cycle()->Running(); },
                                20000));
  }
  for (const auto* item : NewQueries(*client)) {
    EXPECT_EQ(item->server, "-1") << item->name.value_or("");
    EXPECT_EQ(item->state, store::kStateDone) << item->name.value_or("");
  }
  for (const auto& e : portal.Exchanges()) EXPECT_EQ(e.problem, "") << e.path;
  EXPECT_EQ(portal.KeptMessages(), 0u);

  // The sick-leave answer lies in both hand-over folders and reads back.
  std::vector<fs::path> handed;
  for (const auto& entry : fs::directory_iterator(company.root + "DZDPN/"))
    if (entry.path().extension() == ".xml") handed.push_back(entry.path());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(fs::exists(company.root + "DZDPN25/" + handed[0].filename().string()));
  const auto back = sickleave::xml::LoadDzdpnOdpovedFromStream(ReadAll(handed[0]));
  ASSERT_NE(back.root, nullptr) << back.error;
  EXPECT_EQ(back.root->Notifikace().VznikDpnInfo().Count(), 2);
  // Hidden, the decode refilled no list but told the desktop.
  EXPECT_TRUE(client->window().notification_list().rows().empty());
  EXPECT_EQ(company.notifications, std::vector<std::string>{kNewNoticesNotification});

  // The quit timer closes the hidden window; the list and the client log
  // stay for the payroll program.
  Fire(Timer(*client, "EndTimer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(company.root + "DZDPN/Fbrx.Log"); }, 10000));
  EXPECT_EQ(closed, 1);  // the program ends its run there
  std::vector<std::string> lines;
  EXPECT_GT(core::SickLeaveLogSecondValue(company.root + "DZDPN/", lines), 0.0);
  client.reset();
  EXPECT_FALSE(core::IsSickLeaveClientRunning(company.client));
  // Nobody was asked or shown anything.
  EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
  EXPECT_TRUE(company.questions.empty()) << company.questions.front();
}

// What a modal form does when it opens: `inspect` runs on it, then it is
// closed. The window pumps messages while it sends, so the form is waited
// for.
void WhenModalOpens(std::function<void(QWidget&)> inspect) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect = std::move(inspect)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll->stop();
    poll->deleteLater();
    inspect(*modal);
    modal->close();
  });
  poll->start();
}

TEST_F(ZorvikClientRun, UsersMenusOpenTheFormsAndSendWhatTheyMake) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
  Company company(portal, {"code"});
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  ASSERT_TRUE(client.window().IsInteractive());
  const std::size_t kept = client.window().items().size();
  // The signature's approval stands ready, hidden, from the start.
  const QDialog* approval = client.window().findChild<QDialog*>("OKPodpisDlg");
  ASSERT_NE(approval, nullptr);
  EXPECT_FALSE(approval->isVisible());
  EXPECT_EQ(approval->windowTitle(), "Schválení podpisu");

  // "Nastavení" shows the settings form on the page of the menu item, with
  // the settings the user saved.
  std::string shown_page, shown_symbol;
  WhenModalOpens([&](QWidget& form) {
    shown_page = form.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName().toStdString();
    shown_symbol = client.settings_form().Settings().variable_number;
  });
  client.window().findChild<QAction*>("ANastaveni3")->trigger();
  EXPECT_EQ(shown_symbol, "1234567890");
  EXPECT_EQ(shown_page, client.settings_form().findChild<QTabWidget*>("PageControl1")->widget(3)->objectName().toStdString());

  // The DZDPN query form: a sick-leave and an other-benefits query over the
  // range, both sent.
  QTimer::singleShot(0, [&] { client.window().dzdpn_form().findChild<QPushButton*>("BtOK")->click(); });
  client.window().findChild<QAction*>("ADotazDZDPN")->trigger();
  ASSERT_EQ(client.window().items().size(), kept + 2);
  for (std::size_t i = kept; i < kept + 2; ++i) {
    const store::QueryItem& item = client.window().items()[i];
    EXPECT_EQ(item.state, store::kStateWaiting) << item.name.value_or("");
    EXPECT_EQ(item.server, portal.PollAddress());
  }
  EXPECT_EQ(client.window().items()[kept + 1].name.value_or("").find("__"), 10u);

  // The payroll's registration request goes out before the registered
  // cases' form is shown.
  company.dir.write_file("001/Febrix/Export/RM.CSV", "1234567N;;Novak;02.04.2019;1904021234;OSE;42;;;A\r\n");
  bool table_shown = false;
  WhenModalOpens([&](QWidget& form) { table_shown = &form == static_cast<QWidget*>(&client.registration_form()); });
  QAction* registrations = client.window().findChild<QAction*>("ASeznamRegistr");
  ASSERT_NE(registrations, nullptr);
  registrations->trigger();
  EXPECT_TRUE(table_shown);
  EXPECT_TRUE(registrations->isEnabled());
  ASSERT_EQ(client.window().items().size(), kept + 3);
  EXPECT_EQ(client.window().items().back().name, "OSE registrace(1234567N)-Novak");
  EXPECT_EQ(client.window().items().back().state, store::kStateWaiting);
  EXPECT_EQ(ReadAll(company.client + "Export/RM.CSV"), "");
  // The form took the sent request into the table of registered cases.
  EXPECT_NE(ReadAll(company.client + "Data/Set/TabNemPrihl.csv").find("1234567N"), std::string::npos);

  // "Synchronizovat": a shown client makes no recent queries of its own but
  // sends the requests the form queued.
  company.dir.write_file("001/Febrix/Export/RN.CSV", "2345678N;;Dvorak;01.01.1980;8001011234;OSE;43;;;A\r\n");
  const std::size_t before_sync = client.window().items().size();
  client.window().findChild<QAction*>("ASynchron")->trigger();
  ASSERT_EQ(client.window().items().size(), before_sync + 1);
  EXPECT_EQ(client.window().items().back().name, "OSE registrace(2345678N)-Dvorak");
  EXPECT_EQ(ReadAll(company.client + "Export/RN.CSV"), "");
  EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
}

// Each activation tells in the status line when the queries go next.
TEST_F(ZorvikClientRun, TheStatusLineSaysTheNextSynchronizationAtActivation) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
  Company company(portal, {"code"});
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  auto* status = client.window().findChild<QLabel*>("lbStav");
  ASSERT_NE(status, nullptr);
  struct Case {
    const char* what;
    double next_time;  // of a query waiting for its answer
    bool due;
  };
  for (const Case& c : {Case{"due long ago", 1.0, true}, Case{"due in a century", 80000.0, false}}) {
    SCOPED_TRACE(c.what);
    std::vector<store::QueryItem>& items = client.window().items();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const store::QueryItem& i) { return i.name == std::optional<std::string>("ČEKÁ"); }),
                items.end());
    store::QueryItem waiting = items.front();
    waiting.name = "ČEKÁ";
    waiting.server = portal.PollAddress();
    waiting.state = store::kStateWaiting;
    waiting.next_time = c.next_time;
    items.push_back(waiting);
    client.window().hide();
    status->clear();
    client.window().show();
    const std::string text = status->text().toStdString();
    if (c.due)
      EXPECT_EQ(text, "Nutno synchronizovat");
    else
      EXPECT_TRUE(text.starts_with("Další synchronizace :")) << text;
  }
  client.window().hide();
}

TEST_F(ZorvikClientRun, HiddenStartForARequestFileSendsOnlyItThenQuits) {
  TestPortal portal(ex::PortalOptions());
  Company company(portal, {"code", "TTF"});
  company.dir.write_file("001/Febrix/Export/RM.CSV", "1234567N;;Novak;02.04.2019;1904021234;OSE;42;;;A\r\n");
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  Fire(Timer(client, "ImpTimer"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Timer(client, "EndTimer")->isActive(); }, 20000));
  EXPECT_TRUE(NewQueries(client).empty());
  EXPECT_EQ(client.window().items().back().name, "OSE registrace(1234567N)-Novak");
  EXPECT_EQ(client.window().items().back().state, store::kStateWaiting);
  EXPECT_FALSE(Timer(client, "ImpTimer")->isActive());
  for (const auto& e : portal.Exchanges()) EXPECT_EQ(e.problem, "") << e.path;
  EXPECT_TRUE(company.notifications.empty()) << company.notifications.front();
  EXPECT_TRUE(company.boxes.empty());
}

using pel::clients::exchange::test::ShowCounter;

TEST_F(ZorvikClientRun, TheExchangeWindowComesUpDuringASendOnlyWhenTheSettingsAskForIt) {
  for (const bool show : {false, true}) {
    TestPortal portal(ex::PortalOptions());
    Company company(portal, {"code", "TTF"});
    company.dir.write_file("001/Febrix/Export/RM.CSV", "1234567N;;Novak;02.04.2019;1904021234;OSE;42;;;A\r\n");
    ZorvikClient client(company.setup);
    ASSERT_TRUE(client.Start());
    client.settings_form().findChild<QCheckBox*>("ChbShowComm")->setChecked(show);
    ShowCounter shown("SendForm");
    qApp->installEventFilter(&shown);
    Fire(Timer(client, "ImpTimer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Timer(client, "EndTimer")->isActive(); }, 20000));
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(client.window().items().back().state, store::kStateWaiting) << show;
    EXPECT_EQ(shown.count > 0, show);
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "SendForm") form = w;
    ASSERT_NE(form, nullptr);
    // The window closes itself after each send and keeps the last answer.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->findChild<QTextEdit*>("memoHTML")->toPlainText().isEmpty());
  }
}

TEST_F(ZorvikClientRun, FilingNamedAtStartIsImportedThroughTheImportFormAndSent) {
  TestPortal portal(ex::PortalOptions());
  Company company(portal, {});
  const std::string filing = company.root + "dotaz-dzdpn.xml";
  company.dir.write_file("dotaz-dzdpn.xml", ex::Query());
  company.setup.window.arguments = {"code", "TT" + filing};
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  const std::size_t kept = client.window().items().size();
  std::string form_name, steps;
  WhenModalOpens([&](QWidget& form) {
    form_name = form.objectName().toStdString();
    form.findChild<QPushButton*>("BtImport")->click();
    for (auto* edit : form.findChildren<QPlainTextEdit*>())
      steps += edit->objectName().toStdString() + ": " + edit->toPlainText().left(300).toStdString() + "\n";
    form.findChild<QPushButton*>("BtSend")->click();
  });
  client.window().show();
  EXPECT_EQ(form_name, "TFmNacti");
  ASSERT_EQ(client.window().items().size(), kept + 1)
      << steps << (company.boxes.empty() ? "" : company.boxes.front());
  EXPECT_EQ(client.window().items().back().state, store::kStateWaiting);
  EXPECT_EQ(client.window().items().back().server, portal.PollAddress());
  // Imported once only: the next activation does not ask again.
  client.window().hide();
  client.window().show();
  EXPECT_EQ(client.window().items().size(), kept + 1);
}

TEST_F(ZorvikClientRun, OfflineTimerShowsTheLineState) {
  TestPortal portal(ex::PortalOptions());
  Company company(portal, {});
  bool online = false;
  company.setup.is_online = [&] { return online; };
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  client.window().show();
  ASSERT_TRUE(Timer(client, "OfflineTimer")->isActive());
  QWidget* line = client.window().findChild<QWidget*>("ShLineStat");
  for (const bool state : {false, true, false}) {
    online = state;
    Fire(Timer(client, "OfflineTimer"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->toolTip() == (state ? "OnLine" : "OffLine"); }, 5000)) << state;
  }
}

TEST_F(ZorvikClientRun, HiddenInstanceShownByACommandAsksTheUserFromThenOn) {
  TestPortal portal(ex::PortalOptions());
  Company company(portal, {"code", "TTS"});
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  Timer(client, "EndTimer")->start();
  EXPECT_FALSE(client.window().messages().AskYesNo("Skrytá?"));
  EXPECT_EQ(client.HandleCommand("FEBRIX_RESTORE;/suite/;1"), 777);
  EXPECT_TRUE(client.window().isVisible());
  EXPECT_FALSE(Timer(client, "EndTimer")->isActive());
  EXPECT_TRUE(client.window().IsInteractive());
  EXPECT_TRUE(client.window().messages().AskYesNo("Viditelná?"));
  EXPECT_EQ(company.questions, std::vector<std::string>{"Viditelná?"});
}

// Moves the clocks to the automatic timer's time and fires it until every
// new query has its answer.
void PollUntilAnswered(ZorvikClient& client, Company& company, TestPortal& portal,
                       const std::function<std::vector<const store::QueryItem*>(ZorvikClient&)>& watched = NewQueries) {
  for (int round = 0; round < 6; ++round) {
    const auto q = watched(client);
    if (std::all_of(q.begin(), q.end(), [](const auto* i) { return i->server == "-1"; })) return;
    QTimer* sync = Timer(client, "TimerSynchor");
    ASSERT_TRUE(sync->isActive()) << round;
    const int seconds = sync->remainingTime() / 1000 + 2;
    company.now += seconds * kSecond;
    portal.AdvanceClock(std::chrono::seconds(seconds));
    const std::size_t before = portal.Exchanges().size();
    Fire(sync);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.Exchanges().size() > before && !client.cycle()->Running(); },
                                20000));
  }
}

// A user's query answered with new notices: told on the desktop when the
// window is minimized, not while the user sees it.
TEST_F(ZorvikClientRun, NewNoticesAreToldOnTheDesktopOnlyWhileTheWindowIsMinimized) {
  struct Case {
    const char* what;
    bool minimized;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"shown", false, {}},
      {"minimized", true, {kNewNoticesNotification}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPortal portal(ex::PortalOptions());
    portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
    Company company(portal, {"code"});
    ZorvikClient client(company.setup);
    ASSERT_TRUE(client.Start());
    if (c.minimized)
      client.window().showMinimized();
    else
      client.window().show();
    ASSERT_NO_FATAL_FAILURE(AskTheDzdpnQuery(client));
    PollUntilAnswered(client, company, portal);
    // Either way the notices were found and handed over.
    std::size_t handed = 0;
    for (const auto& entry : fs::directory_iterator(company.root + "DZDPN/"))
      handed += entry.path().extension() == ".xml" ? 1 : 0;
    EXPECT_EQ(handed, 1u);
    EXPECT_EQ(company.notifications, c.told);
    EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
    client.window().close();
  }
}

std::vector<std::string> ListedDecisions(ZorvikClient& client) {
  std::vector<std::string> out;
  for (const auto& row : client.window().notification_list().rows()) out.push_back(row.texts[1]);
  return out;
}

TEST_F(ZorvikClientRun, ShownClientListsDecodedNotificationsDeletesAndSavesThem) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
  Company company(portal, {"code"});
  std::string offered;
  const std::string table = company.root + "tabulka.csv";
  company.setup.choose_table_file = [&](const std::string& start) -> std::optional<std::string> {
    offered = start;
    return table;
  };
  using V = std::vector<std::string>;
  {
    ZorvikClient client(company.setup);
    ASSERT_TRUE(client.Start());
    client.window().show();
    auto& page = client.window().notification_list();
    page.findChild<QTabBar*>("PgNotFilter")->setCurrentIndex(0);  // every download time
    EXPECT_TRUE(page.rows().empty());

    // A query of the user's, sent, polled and decoded: the list fills itself.
    ASSERT_NO_FATAL_FAILURE(AskTheDzdpnQuery(client));
    PollUntilAnswered(client, company, portal);
    ASSERT_EQ(ListedDecisions(client), (V{"1234567-81", "1234567-82"}));
    EXPECT_EQ(page.list().item(0, 3)->text().toStdString(), "Dvořák Jiří");

    // The menu's entries are the window's commands now.
    page.list().clearSelection();
    page.list().setCurrentCell(0, 1);
    page.list().clearSelection();
    page.findChild<QAction*>("SmazatNotifikace1")->trigger();
    EXPECT_EQ(company.questions, V{"Opravdu chcete smazat notifikaci ?"});
    EXPECT_EQ(ListedDecisions(client), V{"1234567-82"});
    page.findChild<QAction*>("Ulozitabulku1")->trigger();
    EXPECT_EQ(offered, company.client + "notif.csv");
    // The rows keep their numbers until the list is filled again.
    EXPECT_EQ(ReadAll(table).substr(0, 13), "2;1234567-82;");
    EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
    client.window().close();
  }
  // Closing saved the deletion: the key is gone, so the portal's next
  // delivery of it counts as new again.
  const std::string keys = ReadAll(company.client + "Data/Set/NotStr.Rep");
  EXPECT_EQ(keys.find(answers::NotificationKey("N1", "1234567-81")), std::string::npos);
  EXPECT_NE(keys.find(answers::NotificationKey("N2", "1234567-82")), std::string::npos);
  EXPECT_EQ(ReadAll(company.client + "Data/Set/Odpovedy.xml").find("1234567-81"), std::string::npos);

  // The next start lists what is kept (downloaded today, the tab shown at
  // first) and its activation selects the newest.
  ZorvikClient again(company.setup);
  ASSERT_TRUE(again.Start());
  again.window().show();
  EXPECT_EQ(ListedDecisions(again), V{"1234567-82"});
  EXPECT_EQ(again.window().notification_list().SelectedRows(), std::vector<int>{0});
}

// A sick-leave answer the decoder cannot read is kept whole in the item's
// X file in the out folder: it is the only copy of what the portal sent.
TEST_F(ZorvikClientRun, AnAnswerThatCannotBeDecodedIsKeptAsTheItemsXFile) {
  const std::string body = "<Neznamy>" + std::string(400, 'x') + "</Neznamy>";
  const std::string unreadable = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([&](const std::string& query) {
    return query.find("DZNP") != std::string::npos ? PortalAnswer(query) : unreadable;
  });
  Company company(portal, {"code"});
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  client.window().show();
  ASSERT_NO_FATAL_FAILURE(AskTheDzdpnQuery(client));
  PollUntilAnswered(client, company, portal);
  int unread = 0;
  for (const auto* item : NewQueries(client)) {
    const std::string x_file = company.client + "Data/Out/X" + item->file_ident.value_or("") + ".Xml";
    if (item->result != "???") {
      EXPECT_FALSE(fs::exists(x_file)) << item->name.value_or("");
      continue;
    }
    ++unread;
    // The answer as it was decrypted (the portal writes its own prolog).
    EXPECT_NE(ReadAll(x_file).find(body), std::string::npos) << ReadAll(x_file);
  }
  EXPECT_EQ(unread, 1);
  client.window().close();
}

// "Synchronizovat" on the shown client, waited for until the cycle that
// reached the portal is over.
void Synchronize(ZorvikClient& client, TestPortal& portal) {
  const std::size_t before = portal.Exchanges().size();
  client.window().findChild<QAction*>("ASynchron")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return portal.Exchanges().size() > before && !client.cycle()->Running(); },
                              20000));
}

// The client's listed item of request file `ident`, null when it lists none.
const store::QueryItem* ListedItem(ZorvikClient& client, const std::string& ident) {
  for (const store::QueryItem& i : client.window().items())
    if (i.file_ident == ident) return &i;
  return nullptr;
}

// A refused query: the portal's error report goes into the item's E file
// after the reports an earlier refusal left there.
TEST_F(ZorvikClientRun, ARefusedQueryAddsItsErrorReportToTheItemsEFile) {
  TestPortal portal(ex::PortalOptions());
  portal.FailSubmissionsWith(1046);
  const store::QueryItem item = ReadyQuery("2026-11-28_2026-12-29_A", "0A01");
  Company company(portal, {"code"}, {item});
  company.dir.write_file("001/Febrix/Data/Out/O0A01.Xml", ex::Envelope());
  company.dir.write_file("001/Febrix/Data/Rep/E0A01.Rep", "Starší chyba\r\ndruhý řádek\r\n");
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  client.window().show();
  ASSERT_NO_FATAL_FAILURE(Synchronize(client, portal));
  const store::QueryItem* listed = ListedItem(client, "0A01");
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->state_text, "Chybná");
  EXPECT_EQ(listed->error_number, "1046");
  const std::string report = ReadAll(company.client + "Data/Rep/E0A01.Rep");
  const std::string older = "Starší chyba\rdruhý řádek\r" + std::string(48, '*') + "\r";
  ASSERT_EQ(report.substr(0, older.size()), older) << report;
  EXPECT_NE(report.find("Číslo chyby : 1046\r(Chyba autentizace. Uživatel není ověřen pro požadovanou službu.)",
                        older.size()),
            std::string::npos)
      << report;
  client.window().close();
}

// An answer with no notices still makes the payroll's hand-over folders, so
// a new company's import finds them, is noted as the kept answers' last
// update and cleans its item's files.
TEST_F(ZorvikClientRun, AnAnswerWithoutNoticesMakesTheHandOverFoldersStampsAndCleansUp) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) {
    return query.find("DZNP") != std::string::npos ? PortalAnswer(query) : std::string("<Prazdna/>");
  });
  Company company(portal, {"code"});
  fs::remove_all(company.root + "DZDPN");
  fs::remove_all(company.root + "DZDPN25");
  ZorvikClient client(company.setup);
  ASSERT_TRUE(client.Start());
  client.window().show();
  ASSERT_NO_FATAL_FAILURE(AskTheDzdpnQuery(client));
  PollUntilAnswered(client, company, portal);
  for (const auto* item : NewQueries(client)) {
    EXPECT_EQ(item->result, "Žádná neschopenka") << item->name.value_or("");
    // Handed over, the item keeps only its answer record and decrypted
    // answer: its envelope is gone (the delete request's exchange leaves an
    // empty file in its place).
    const std::string id = item->file_ident.value_or("");
    EXPECT_EQ(ReadAll(company.client + "Data/Out/O" + id + ".Xml"), "") << id;
    EXPECT_TRUE(fs::exists(company.client + "Data/Rep/R" + id + ".Rep")) << id;
    EXPECT_TRUE(fs::exists(company.client + "Data/Rep/V" + id + ".Rep")) << id;
  }
  EXPECT_TRUE(fs::is_directory(company.root + "DZDPN"));
  EXPECT_TRUE(fs::is_directory(company.root + "DZDPN25"));
  const std::string kept = ReadAll(company.client + "Data/Set/Odpovedy.xml");
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char today[48];
  std::snprintf(today, sizeof today, "%04d-%02d-%02d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  EXPECT_NE(kept.find(std::string("LastUpdate=\"") + today), std::string::npos) << kept;
  client.window().close();
}

// The answer to a monthly query takes the other items of its month off the
// list with all their files, items before the answered one among them; the
// answered item keeps what its answer and its delete gave it, and the list
// is saved so.
TEST_F(ZorvikClientRun, TheAnswerToAMonthlyQueryRemovesTheOtherItemsOfItsMonth) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string& query) { return PortalAnswer(query); });
  const auto finished = [](const char* name, const char* ident) {
    store::QueryItem item = DoneQuery(name, ident, "1.5.2019 10:00:00");
    item.kind = store::kKindDzdpn;
    return item;
  };
  const store::QueryItem month = ReadyQuery("M2019-05_A", "0M05");
  Company company(portal, {"code"},
                  {finished("M2019-05_A stará", "0S01"), finished("X_2019-05_A", "0K01"), month,
                   finished("Kopie_2019-05_A", "0S02"), finished("M2019-06_A", "0K02")});
  company.dir.write_file("001/Febrix/Data/Out/O0M05.Xml", ex::Envelope());
  for (const char* ident : {"0S01", "0S02", "0K01", "0K02"}) {
    company.dir.write_file(std::string("001/Febrix/Data/Rep/R") + ident + ".Rep", "<odpoved/>");
    company.dir.write_file(std::string("001/Febrix/Data/Rep/V") + ident + ".Rep", "<desifrovano/>");
  }
  const auto of_2019 = [](ZorvikClient& client) {
    std::vector<const store::QueryItem*> out;
    for (const auto& item : client.window().items())
      if (item.name.value_or("").find("2019-0") != std::string::npos) out.push_back(&item);
    return out;
  };
  const auto names = [&](ZorvikClient& client) {
    std::vector<std::string> out;
    for (const auto* item : of_2019(client)) out.push_back(item->name.value_or(""));
    return out;
  };
  {
    ZorvikClient client(company.setup);
    ASSERT_TRUE(client.Start());
    client.window().show();
    ASSERT_NO_FATAL_FAILURE(Synchronize(client, portal));
    PollUntilAnswered(client, company, portal, of_2019);
    EXPECT_EQ(names(client), (std::vector<std::string>{"X_2019-05_A", "M2019-05_A", "M2019-06_A"}));
    const store::QueryItem* answered = ListedItem(client, "0M05");
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->name, "M2019-05_A");
    EXPECT_EQ(answered->state, store::kStateDone);
    EXPECT_EQ(answered->state_text, "Úspěšně odeslaná");
    EXPECT_EQ(answered->handed_over, "A");
    EXPECT_NE(answered->result.value_or("").find("dávek NP"), std::string::npos) << answered->result.value_or("");
    EXPECT_EQ(answered->server, "-1");
    EXPECT_TRUE(fs::exists(company.client + "Data/Rep/V0M05.Rep"));
    // The items left beside it are as they were.
    for (const auto* item : of_2019(client)) {
      if (item->file_ident == "0M05") continue;
      EXPECT_EQ(item->state, store::kStateDone) << item->name.value_or("");
      EXPECT_EQ(item->result.value_or(""), "") << item->name.value_or("");
      EXPECT_EQ(item->handed_over.value_or(""), "") << item->name.value_or("");
    }
    for (const char* ident : {"0S01", "0S02"}) {
      EXPECT_FALSE(fs::exists(company.client + "Data/Rep/R" + ident + ".Rep")) << ident;
      EXPECT_FALSE(fs::exists(company.client + "Data/Rep/V" + ident + ".Rep")) << ident;
    }
    for (const char* ident : {"0K01", "0K02"})
      EXPECT_TRUE(fs::exists(company.client + "Data/Rep/V" + ident + ".Rep")) << ident;
    EXPECT_TRUE(company.boxes.empty()) << company.boxes.front();
    client.window().close();
  }
  // The saved list reads back without them.
  ZorvikClient again(company.setup);
  ASSERT_TRUE(again.Start());
  EXPECT_EQ(names(again), (std::vector<std::string>{"X_2019-05_A", "M2019-05_A", "M2019-06_A"}));
}

}  // namespace
}  // namespace pel::clients::zorvik::app
