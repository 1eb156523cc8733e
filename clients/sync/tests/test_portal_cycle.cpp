// The cycle against the test portal over HTTPS with the client's own
// exchange, store, answer processing and decoding: the query goes out
// signed and encrypted, is polled on a moved clock, its answer is decrypted
// and decoded and the hand-over file reads back; an error answer and a
// stopped, stalled answer leave the item where the client expects it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "clients/answers/AnswerDecoder.h"
#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/sync/AnswerJoin.h"
#include "clients/sync/AutomaticQueries.h"
#include "clients/sync/CertificateJoin.h"
#include "clients/sync/CryptoJoin.h"
#include "clients/sync/ImportJoin.h"
#include "clients/sync/QueryImportJoin.h"
#include "clients/sync/AnswerServicesJoin.h"
#include "clients/sync/ExchangeJoin.h"
#include "clients/sync/tests/ready_query.h"
#include "clients/sync/tests/sync_fakes.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/DzdpnNotice25.h"
#include "clients/store/ClientLock.h"
#include "clients/store/ClientMessages.h"
#include "core/app/client_commands.h"
#include "base/files/tests/file_test_support.h"

namespace pel::clients::sync {
namespace {

namespace ex = exchange::test;
using testsupport::portal::TestPortal;


// Adapts the client store to the interface that the kept answers use. The first argument of both
// calls is ignored, since all files lie in set_dir, which must end with a separator because names
// are simply appended. The store is held by reference and has to outlive the adapter.
struct StoreForAnswers : answers::IAnswerStore {
  store::ClientStore& store;
  std::string set_dir;
  StoreForAnswers(store::ClientStore& s, std::string dir) : store(s), set_dir(std::move(dir)) {}
  std::optional<std::string> Load(const std::string&, const std::string& name) override {
    // A missing file is reported as no value, so the caller can tell it from a file that exists
    // but is empty.
    if (!store.FileExists(set_dir + name)) return std::nullopt;
    return store.LoadBytes(set_dir + name);
  }
  bool Save(const std::string&, const std::string& name, std::string_view bytes) override {
    store.SaveBytes(std::string(bytes), set_dir + name);
    return true;
  }
};

// A start of incapacity as the portal reports it, complete enough for the
// payroll's import of the hand-over folder.
std::string PortalNotification(const std::string& id) {
  // The digits after the first letter of the id also end the decision number: "N1" gives
  // 1234567-81 and "N2" gives 1234567-82, so two notifications differ in both. The id must not be
  // empty, or substr(1) throws.
  return "<VznikDpnInfo><IdNotifikace>" + id + "</IdNotifikace><CisloRozhodnuti>1234567-8" + id.substr(1) +
         "</CisloRozhodnuti><DatumVznikuNotifikace>2026-12-11T10:30:00</DatumVznikuNotifikace>"
         "<CasStazeni>2026-12-12T06:00:00</CasStazeni><IdPripadu>P-" + id + "</IdPripadu>"
         "<DatumNeschopenOd>2026-12-10</DatumNeschopenOd>"
         "<Zamestnanec><Jmeno>Jiří</Jmeno><Prijmeni>Dvořák</Prijmeni><RodneCislo>8003121234</RodneCislo>"
         "<DatumNarozeni>1980-03-12</DatumNarozeni></Zamestnanec>"
         "<Zamestnani><VariabilniSymbol>1234567890</VariabilniSymbol><KodDruhuCinnosti>1</KodDruhuCinnosti>"
         "<NazevDruhuCinnosti>Zaměstnanec</NazevDruhuCinnosti><IdentifikacniCisloOrganizace>12345678"
         "</IdentifikacniCisloOrganizace></Zamestnani>"
         "<LekarVystavil><NazevPzs>Poliklinika Lesná</NazevPzs><JmenoLekare>MUDr. Nováková</JmenoLekare><AdresaIcpe>"
         "<Ulice>Halasovo nám.</Ulice><CisloPopisne>1</CisloPopisne><NazevObce>Brno</NazevObce>"
         "<PostovniSmerovaciCislo>63800</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe></LekarVystavil>"
         "<UpresneniNeschopnosti><KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>"
         "<AdresaMistaPobytu><Ulice>Lidická 1</Ulice><NazevObce>Brno</NazevObce>"
         "<PostovniSmerovaciCislo>60200</PostovniSmerovaciCislo></AdresaMistaPobytu></VznikDpnInfo>";
}

// Two notifications for one employer, whose variable symbol matches the one set in the client's
// context. The outer elements carry the ns0 prefix and the notifications carry none, so these are
// in no namespace.
std::string PortalAnswer() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns0:DZDPNOdpoved xmlns:ns0=\"") +
         sickleave::xml::kDzdpn20V2Namespace + "\" verze=\"2020.1\"><ns0:Zamestnavatel><ns0:VS>1234567890</ns0:VS>" +
         "</ns0:Zamestnavatel><ns0:Notifikace>" + PortalNotification("N1") + PortalNotification("N2") +
         "</ns0:Notifikace></ns0:DZDPNOdpoved>";
}

// The client as it is put together for one company folder.
struct Client {
  // Members are initialised in the order they are declared, and that order matters: root needs
  // dir, the folders and the store need root, and the two adapters and the exchange need the
  // store. Moving a member up can make it use one that is not yet built.
  samples::TempDir dir;
  std::string root = dir.path();
  store::ClientFolders folders{root + "Data/In/", root + "Data/Out/", root + "Data/Rep/", root + "Data/Set/",
                               root + "Exp/"};
  std::string handover_dir = root + "DZDPN/";
  std::string handover25_dir = root + "DZDPN25/";
  double last_download = 0;
  store::ClientStore store{root, "secret", false};
  StoreForExchange exchange_store{store};
  std::vector<std::pair<std::string, char>> routed;
  exchange::PortalExchange exchange{exchange_store,
                                    [this](const std::string& t, char k) { routed.emplace_back(t, k); }};
  // The client's clock as a day count, where 1.0 is one day. It moves only through sleep_ms and
  // Advance, so a test passes minutes of polling without waiting for them.
  double now = answers::DayCount({2026, 12, 29, 9, 0, 0});
  std::vector<std::string> messages;
  std::map<std::string, std::string> handed_over;
  StoreForAnswers answer_store{store, folders.set};
  answers::DecodeContext context;
  answers::KeptAnswers kept;
  answers::AnswerServices answer_services;
  // The certificates as a real run finds them from its settings: the
  // commercial one (the answers are encrypted for it) in the user's store
  // with its key beside it, the signing one as a file, the authority's in
  // the secure storage.
  security::SettingsFolders settings_folders;
  security::ClientSettingsRecord settings;
  std::vector<std::string> certificate_messages;
  security::CertificateStores stores{{root + "Stores/", root + "User/", {}},
                                     [this](char k, const std::string& t) { certificate_messages.push_back(k + t); }};
  std::vector<store::QueryItem> items;
  testing::FakeHost host;
  // May stay empty. The exchange gets a wrapper that looks here at each call, so a test can set it
  // after the client is built.
  std::function<void()> pump;
  // Created at the end of the constructor, because it takes the services, and those are wired from
  // the members above.
  std::unique_ptr<SyncCycle> cycle;

  answers::LocalTime Local() const {
    core::DateTimeParts p;
    (void)core::DecodeDateTime(now, p);
    return {p.year, p.month, p.day, p.hour, p.minute, p.second};
  }

  // Many callbacks set here capture this, so a Client must stay where it was built and may not be
  // copied or moved. With with_item false the list stays empty and the test has to bring in its
  // own query.
  explicit Client(const std::string& submission_address, bool with_item = true)
      : kept(answer_store, {}, [this] { return Local(); }) {
    for (const auto& d : {folders.in, folders.out, folders.rep, folders.set, folders.exp, handover_dir, handover25_dir})
      std::filesystem::create_directories(d);
    exchange.SetSettingsSource([submission_address] {
      exchange::ExchangeSettings s;
      s.connection.ca_file = ex::Certificates().ca_file;
      s.connection.connect_timeout_ms = 10000;
      s.connection.read_timeout_ms = 30000;
      s.connection.total_timeout_ms = 60000;
      s.submission_address = submission_address;
      return s;
    });
    context.variable_symbol = "1234567890";
    context.clock = [this] { return Local(); };
    context.message = [this](char kind, const std::string& text) { messages.push_back(kind + text); };
    const auto& pki = ex::Certificates();
    settings_folders.set_dir = folders.set;
    settings_folders.authority_cert_dir = root + "Cer/";
    // The User/My folder is not among those created above and must exist before the two employer
    // files are written into it.
    std::filesystem::create_directories(root + "User/My");
    ex::pki::WriteFile(root + "User/My/employer.cer", pki.employer.CertDer());
    EXPECT_TRUE(ex::pki::WritePfx(root + "User/My/employer.pfx", pki.employer, "store-pass", &pki.ca));
    // In the three records the fourth field repeats the password that the matching .pfx was
    // written with, and the last one holds the certificate's serial number. A changed password has
    // to be changed in both places. The authority's record has no password, as its file holds just
    // the certificate.
    settings.k = {"", 1, "", "store-pass", "", pki.employer.serial_hex};
    EXPECT_TRUE(ex::pki::WritePfx(root + "signer.pfx", pki.signer, "pfx-pass", &pki.ca));
    settings.s = {root + "signer.pfx", 3, "", "pfx-pass", "", pki.signer.serial_hex};
    ex::pki::WriteFile(folders.set + "2C.dat", pki.authority.CertDer());
    settings.c = {"", 4, "", "", "", pki.authority.serial_hex};
    security::DecryptOptions decrypt;
    decrypt.sink = [this](char k, const std::string& t) { certificate_messages.push_back(k + t); };
    const answers::AnswerDecryptor decryptor =
        DecryptorFromSettings(settings, security::ClientOptions{}, stores, settings_folders, decrypt);
    JoinAnswerServices(answer_services, kept, context, decryptor, {handover_dir, handover25_dir});
    // The joined function is copied before it is replaced, and the wrapper calls that copy.
    // Calling the member from inside the wrapper would call the wrapper itself without end. The
    // wrapper notes the bytes under their file name and still lets the real save write them.
    const auto save = answer_services.save_handover;
    answer_services.save_handover = [this, save](const std::string& name, const std::string& bytes, bool dznp) {
      handed_over[name] = bytes;
      save(name, bytes, dznp);
    };
    answer_services.show_last_download = [this](const answers::LocalTime& t) { last_download = answers::DayCount(t); };

    SyncServices s;
    s.now = [this] { return now; };
    // Sleeping just moves the clock: the milliseconds are divided by the 86,400,000 in a day, so
    // 1500 ms adds 1.5 seconds to now and takes no real time.
    s.sleep_ms = [this](std::int64_t ms) { now += static_cast<double>(ms) / 86400000.0; };
    JoinItemFiles(s, store, folders);
    JoinExchange(s, exchange, [this] {
      if (pump) pump();
    });
    // The answer is read back from the file the exchange stored. If there is no file, the
    // processing gets no value instead of an empty text.
    s.process_answer = [this](const std::string& file, store::QueryItem& item, int) {
      std::optional<std::string> text;
      if (store.FileExists(file)) text = store.LoadBytes(file);
      return ProcessItemAnswer(text, item, answer_services);
    };
    s.is_online = [] { return true; };
    s.save_list = [] {};
    s.program_marker = [] { return false; };
    // The last argument false makes this a hidden run, with nobody to ask. The list and the host
    // are members, so the tests see each change the cycle makes to them.
    cycle = std::make_unique<SyncCycle>(items, host, s, false);

    if (!with_item) return;
    // The imported query: its envelope in the out folder, the item ready.
    store.SaveBytes(ex::Envelope(), folders.out + "O0A01.Xml");
    // The ident 0A01 ties the item to the envelope saved as O0A01.Xml just above. Setting
    // next_time to now makes it due in the first cycle.
    store::QueryItem item = testing::ReadyQuery("2026-11-28_2026-12-29_A", "0A01");
    item.next_time = now;
    items.push_back(item);
  }
  // Moves the client's clock and the portal's clock by the same amount. If just one moved, the two
  // sides would disagree on whether a poll time has come.
  void Advance(TestPortal& portal, int seconds) {
    now += seconds * testing::kSecond;
    portal.AdvanceClock(std::chrono::seconds(seconds));
  }
};

class SickLeavePortalCycle : public base::test::FileLayerTest {};

TEST_F(SickLeavePortalCycle, QueryIsSentPolledDecodedHandedOverAndDeleted) {
  TestPortal portal(ex::PortalOptions());
  std::string query_seen;
  // The hook receives the query in the clear, so comparing query_seen later proves that the portal
  // could open what the client encrypted.
  portal.SetAnswerHook([&](const std::string& query) {
    query_seen = query;
    return PortalAnswer();
  });
  Client c(portal.SubmissionAddress());
  // A reference into the list, valid only while no item is added or removed. The cycles here
  // change the item in place.
  store::QueryItem& item = c.items[0];
  // The running client holds its lock, as the payroll program sees it.
  store::ClientInstanceLock lock;
  ASSERT_TRUE(lock.Take(c.root));
  EXPECT_TRUE(core::IsSickLeaveClientRunning(c.root));

  ASSERT_TRUE(c.cycle->SynchronizeAll(1));
  EXPECT_EQ(item.state, store::kStateWaiting);
  EXPECT_EQ(item.state_text, "Čeká na zpracování");
  // The acknowledgement has replaced the item's server value with the poll address, and the next
  // cycles send there.
  EXPECT_EQ(item.server, portal.PollAddress());
  ASSERT_EQ(c.host.armed.size(), 1u);
  EXPECT_EQ(c.host.armed.back().second, 180000);  // first poll 180 s after the acknowledgement

  // Polls on the moved clock until the answer comes, then the delete.
  int cycles = 0;
  // An item is finished when its server becomes "-1". The limit of six cycles ends the loop if
  // that does not happen, and the check after it then fails.
  while (item.server != "-1" && cycles < 6) {
    ASSERT_FALSE(c.host.armed.empty());
    // The timer holds milliseconds: 180000 gives 180 seconds, and one more puts the clock just
    // past the due time.
    c.Advance(portal, static_cast<int>(c.host.armed.back().second / 1000) + 1);
    // Cleared before the cycle so that the check at the top of the loop sees only what this cycle
    // armed. An unfinished item without a new timer would otherwise go unnoticed.
    c.host.armed.clear();
    ASSERT_TRUE(c.cycle->SynchronizeAll(0)) << c.host.statuses.back();
    ++cycles;
  }
  EXPECT_EQ(item.server, "-1");
  EXPECT_EQ(item.state, store::kStateDone);
  EXPECT_EQ(item.state_text, "Úspěšně odeslaná");
  EXPECT_EQ(item.handed_over, "A");
  EXPECT_EQ(query_seen, ex::Query());
  // Nothing is left at the portal, so the delete took effect there and was not merely sent.
  EXPECT_EQ(portal.KeptMessages(), 0u);
  // Submit, two polls (the first is only acknowledged), delete.
  const auto exchanges = portal.Exchanges();
  ASSERT_EQ(exchanges.size(), 4u);
  for (const auto& e : exchanges) EXPECT_EQ(e.problem, "") << e.path;

  ASSERT_EQ(c.handed_over.size(), 1u);
  // The bytes noted by the wrapper are parsed as a decoded answer, which fails unless they were
  // decrypted first. Both notifications must still be in it.
  const auto back = sickleave::xml::LoadDzdpnOdpovedFromStream(c.handed_over.begin()->second);
  ASSERT_NE(back.root, nullptr) << back.error;
  EXPECT_EQ(back.root->Notifikace().VznikDpnInfo().Count(), 2);
  EXPECT_TRUE(std::filesystem::exists(c.handover_dir + c.handed_over.begin()->first));
  // The decrypted answer and the communication log are kept with the item.
  EXPECT_TRUE(c.store.FileExists(c.folders.rep + "V0A01.Rep"));
  std::vector<std::string> log;
  c.store.LoadStrings(log, c.folders.rep + "C0A01.Rep");
  int results = 0;
  // rfind with position 0 tests whether the line starts with the text. One such line is logged per
  // exchange, so four lines match the submission, two polls and the delete.
  for (const auto& l : log) results += l.rfind("Zprac result : ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(results, 4);
  EXPECT_TRUE(c.routed.empty());
  EXPECT_TRUE(c.certificate_messages.empty()) << c.certificate_messages.front();

  // The payroll's import takes both notifications from the hand-over.
  make("MZ_DPN25.LCK", "");
  make("MZ_DPN25.DTA", "");
  // The test puts nothing into handover25_dir itself, so what is imported here was written by the
  // client's own save. The variable symbol is the one in both notifications.
  const sickleave::xml::DzdpnImportOutcome imported =
      sickleave::xml::ImportDzdpnNotifications25({c.handover25_dir, path("MZ_DPN25.DTA"), "1234567890", true, nullptr});
  EXPECT_TRUE(imported.messages.empty());
  EXPECT_EQ(imported.added, 2);

  // The run's log for the payroll program: the time of the last download.
  store::ClientMessages messages(false, {});
  ASSERT_GT(c.last_download, 0);
  // A copy is passed, so c.last_download keeps the value of the run for the comparison below.
  double last = c.last_download;
  ASSERT_TRUE(store::WriteClientLog(c.handover_dir, last, messages));
  std::vector<std::string> lines;
  EXPECT_DOUBLE_EQ(core::SickLeaveLogSecondValue(c.handover_dir, lines), c.last_download);
  // The lock is still held here, so reading and writing the log must not have ended the running
  // state.
  EXPECT_TRUE(core::IsSickLeaveClientRunning(c.root));
}

TEST_F(SickLeavePortalCycle, ErrorAnswerAndAStoppedStalledAnswerLeaveTheItemsStates) {
  {
    TestPortal portal(ex::PortalOptions());
    // The portal refuses the submission with this number, and the same number has to reach the
    // item's error field as text.
    portal.FailSubmissionsWith(1046);
    Client c(portal.SubmissionAddress());
    c.cycle->SynchronizeAll(1);
    const store::QueryItem& item = c.items[0];
    EXPECT_EQ(item.state, store::kStateFailed);
    EXPECT_EQ(item.state_text, "Chybná");
    EXPECT_EQ(item.error_number, "1046");
    EXPECT_TRUE(c.handed_over.empty());
    // At most one more exchange may follow the refused submission, so the item is not sent over
    // and over.
    EXPECT_LE(portal.Exchanges().size(), 2u);
  }
  {
    TestPortal portal(ex::PortalOptions());
    Client c(portal.SubmissionAddress());
    ASSERT_TRUE(c.cycle->SynchronizeAll(1));
    const store::QueryItem& item = c.items[0];
    // Kept so that the end of the test can show that the stop left the poll address alone. With it
    // the item can be polled again in a later cycle.
    const std::string address = item.server.value_or("");
    // The poll is held by the portal; the user presses stop once it waits.
    portal.StallAnswers(true);
    c.pump = [&] {
      // Stop is pressed only once the portal holds a request. Pressed earlier it could end the
      // cycle before the poll was sent, and the stalled case would not be tested. The short sleep
      // keeps the waiting from spinning.
      if (portal.Stalled() > 0) c.cycle->RequestStop();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // The first poll is due 180 seconds after the acknowledgement, so 181 makes it due.
    c.Advance(portal, 181);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.cycle->SynchronizeAll(0));
    // Measured in real time. The limit of 20 seconds lies below the read timeout of 30 seconds set
    // in the client, so a cycle that ended only through the timeout would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_GT(portal.Exchanges().size(), 0u);
    EXPECT_EQ(item.state, store::kStateWaiting);
    EXPECT_EQ(item.state_text, "Čeká na zpracování");
    EXPECT_EQ(item.server, address);
    EXPECT_TRUE(c.host.Shown("Synchronizace přerušena. "));
    // The flag is cleared when the cycle ends, so one press of stop does not block the next
    // synchronization.
    EXPECT_FALSE(c.cycle->StopRequested());
    portal.StallAnswers(false);
  }
}

TEST_F(SickLeavePortalCycle, TheImportTimersRecentQueryIsImportedSentAndAnswered) {
  TestPortal portal(ex::PortalOptions());
  portal.SetAnswerHook([](const std::string&) { return PortalAnswer(); });
  // The list starts empty, so the one item checked below can only come from the import.
  Client c(portal.SubmissionAddress(), false);

  // The certificates come from the client's settings, as in a real run.
  std::vector<std::string> sink_messages;
  const security::MessageSink sink = [&](char k, const std::string& t) { sink_messages.push_back(k + t); };
  SickLeaveCrypto crypto(sink);
  // Certificates found from the settings are passed to crypto through the two setters. They
  // capture crypto by reference, so it must live as long as this object.
  SettingsCertificates certificates(
      c.settings, c.stores, c.settings_folders, [&](security::Certificate cert) { crypto.SetSigning(std::move(cert)); },
      [&](security::Certificate cert) { crypto.SetEncryption(std::move(cert)); }, sink);
  SubmissionStoreOver import_store(c.store, c.folders);

  submission::TSubmissionImportSeams seams;
  seams.crypto = &crypto;
  seams.certificates = &certificates;
  seams.store = &import_store;
  // No pump is given, as this test has no window to keep alive while the signing runs.
  seams.signing_worker = SigningOnWorker({});
  seams.add_item = AddToList(c.items, [] { return true; });
  seams.digest_known = DigestInList(c.items);
  // The import works on the real clock while the cycle runs on c.now, which starts at 29.12.2026,
  // so the two dates need not agree.
  seams.now = [] { return std::chrono::system_clock::now(); };
  QueryImportOver import(seams, c.items, false);

  answers::QuerySettings query_settings;
  query_settings.variable_symbol = "1234567890";
  JoinQueryCertificates(query_settings, c.settings, security::ClientOptions{}, c.stores, c.settings_folders, sink);
  query_settings.message = c.context.message;
  answers::SubmitContext submit;
  submit.program_dir = c.root;
  submit.user_name = "1234567890";
  submit.hidden = true;
  submit.message = c.context.message;
  submit.synchronize = [&] { c.cycle->StartSynchronization(); };

  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Today is taken once and used both by the creation services and for the expected name, so the
  // two agree even if midnight passes during the test.
  const answers::QueryDate today{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  QueryCreationServices creation;
  creation.today = [today] { return today; };
  creation.build_dzdpn = [&](const answers::QueryDate& from, const answers::QueryDate& to) {
    return answers::BuildDzdpnQuery(query_settings, from, to);
  };
  // The built document goes through the real import, which signs and encrypts it and adds the item
  // to c.items.
  creation.add_dzdpn = [&](const std::optional<std::string>& document, const std::string& name) {
    (void)answers::SubmitDzdpnQuery(import, submit, document, name);
  };
  creation.start_synchronization = submit.synchronize;
  AutomaticQueries queries(c.items, creation, false);

  // The import timer's first query: the last 31 days, sent at once.
  queries.CreateRecentDzdpnQuery(31);
  ASSERT_EQ(c.items.size(), 1u) << (c.messages.empty() ? std::string() : c.messages[0]);
  // Taken only after the query was added, because growth of the vector would leave an earlier
  // reference dangling.
  store::QueryItem& item = c.items[0];
  // The name is the first day, the last day and "_A". For 29.12.2026 the day 31 days before is
  // 28.11.2026, which gives the form 2026-11-28_2026-12-29_A.
  const std::string name =
      answers::DateText(DaysBefore(today, 31)) + "_" + answers::DateText(today) + "_A";
  EXPECT_EQ(item.name, name);
  EXPECT_EQ(item.state, store::kStateWaiting);
  ASSERT_FALSE(portal.Exchanges().empty());
  EXPECT_EQ(portal.Exchanges()[0].problem, "");
  // Asked again today, the 30-day window follows.
  EXPECT_TRUE(queries.HasTodaysItem(name));

  // The same polling as for the ready-made item: pass the armed time by a second, run a timed
  // cycle, and give up after six.
  for (int cycles = 0; item.server != "-1" && cycles < 6; ++cycles) {
    ASSERT_FALSE(c.host.armed.empty());
    c.Advance(portal, static_cast<int>(c.host.armed.back().second / 1000) + 1);
    c.host.armed.clear();
    ASSERT_TRUE(c.cycle->SynchronizeAll(0)) << c.host.statuses.back();
  }
  EXPECT_EQ(item.server, "-1");
  EXPECT_EQ(item.handed_over, "A");
  EXPECT_EQ(c.handed_over.size(), 1u);
  // Four exchanges, as with the ready-made envelope, so an imported query takes the same path of
  // submission, two polls and delete.
  EXPECT_EQ(portal.Exchanges().size(), 4u);
  EXPECT_TRUE(sink_messages.empty());
  EXPECT_TRUE(c.certificate_messages.empty());
}

}  // namespace
}  // namespace pel::clients::sync
