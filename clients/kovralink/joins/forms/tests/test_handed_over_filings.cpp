// The payroll's filings end to end: written by the payroll's own writers,
// handed over to the running client the way the payroll does it, imported
// (signed and encrypted with the settings' certificates), sent to the test
// portal over HTTPS, polled, accepted and deleted.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/kovralink/joins/forms/KovralinkClient.h"
#include "clients/kovralink/joins/forms/tests/import_form_script.h"
#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "clients/security/client_options.h"
#include "clients/submission/SubmissionKinds.h"
#include "clients/sync/CertificateJoin.h"
#include "clients/sync/CryptoJoin.h"
#include "core/app/client_commands.h"
#include "core/files/base64.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "filings/eldp/xml/tests/eldp_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/Type_Param_obj.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::kovralink::joins::test {
namespace {

namespace fs = std::filesystem;
namespace pki = testsupport::pki;
using exchange::test::Certificates;
using posting::test::TestPortal;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void PumpUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The record sheet file as the payroll's register export writes it.
std::string WriteEldp(const std::string& folder) {
  payrolldata::TExtObjectListEvList list;
  EXPECT_TRUE(filings::eldpxml::testing::AddSheet(list, filings::eldpxml::testing::GoodSheet(1)));
  core::TExtInfotext protocol;
  filings::eldpxml::TEvidXml writer(&list, protocol, filings::eldpxml::TEldpLayout::Eldp09);
  writer.Company = filings::eldpxml::testing::Company();
  const std::string path = folder + "EV291226.XML";
  writer.Export(path);
  EXPECT_TRUE(writer.Written);
  return path;
}

// The premium-discount notice of intent as the payroll's form writes it.
std::string WriteOzuspoj(const std::string& folder) {
  namespace kmen = master::kmen;
  master::Type_Kmen_obj employee;
  master::KmenImage image = employee.Image();
  auto f = image.rec.f();
  f.set_i32(kmen::ID_ZAM, 7);
  f.set_i32(kmen::OSCIS, 1234);
  f.set_text(kmen::PRIJMENI, "Nováková");
  f.set_text(kmen::KRESTNI, "Jana");
  f.set_u8(kmen::NAROZEND, 9);
  f.set_u8(kmen::NAROZENM, 11);
  f.set_u16(kmen::NAROZENR, 1985);
  f.set_text(kmen::RODNECIS1, "856109");
  f.set_text(kmen::RODNECIS2, "1234");
  employee.SetRecord(image, false);
  params::Type_Param_obj company;
  EXPECT_TRUE(company.SetItemByKey("P001", "Strojírny Řeky s.r.o."));
  EXPECT_TRUE(company.SetItemByKey("P002", "00123456"));
  EXPECT_TRUE(company.SetItemByKey("P088", "1234567890"));
  EXPECT_TRUE(company.SetItemByKey("P059", "112"));
  filings::TOzuspojRecObj& rec = filings::CreateOzuspojRecObj();
  rec.SubmissionType = 1;
  rec.StartDate = {1, 3, 2026};
  rec.EndDate = {};
  core::TExtInfotext protocol;
  filings::TOzuspojXml20 writer(employee, protocol);
  writer.Company = &company;
  writer.Contact = filings::TOzuspojContact{"Eva", "Malá", "777 123 456", "eva@firma.cz"};
  const std::string path = folder + "OZUSPOJ_P_150126.XML";
  writer.Export(path);
  EXPECT_EQ(writer.ErrorCount, 0);
  filings::FreeOzuspojRecObj();
  return path;
}

struct KovralinkHandOver : ::testing::Test {
  bool app_ = (qt_test_app(), true);
  samples::TestCompanyPeriod period{{.year = 2026, .month = 3}};
  base::ScopedCompanyPeriod installed{&period};
  KovralinkHandOver() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~KovralinkHandOver() override { records::FreeDfdFiles(); }
};

// The company, the settings' certificates and the portal of a client
// that signs and encrypts for real.
struct SigningClient {
  TestPortal portal{[] {
    TestPortal::Options o = exchange::test::PortalOptions();
    o.filings_without_answer_certificate = true;
    return o;
  }()};
  samples::TempDir dir;
  std::string company_dir = dir.path() + "KOVRA/DATA/001/";
  std::string client_dir = company_dir + "Kovrawire/";
  security::ClientSettingsRecord record;
  std::vector<std::string> said;
  security::CertificateStores stores{{dir.path() + "suite", dir.path() + "user", {}},
                                     [this](char kind, const std::string& text) { said.push_back(kind + text); }};
  // The installation's options: the outside signing program is the
  // client's own "SIGNEX4.EXE" (none unless a test writes one).
  security::ClientOptions options = [this] {
    security::ClientOptions o;
    o.private_folder = dir.path() + "private";
    return o;
  }();
  clients::sync::SickLeaveCrypto crypto{
      [this](char kind, const std::string& text) { said.push_back(kind + text); },
      clients::sync::OutsideSignOf(options, dir.path(),
                                   [this](char kind, const std::string& text) { said.push_back(kind + text); })};
  std::unique_ptr<clients::sync::SettingsCertificates> certificates;
  std::vector<std::string> boxes;
  posting::Millis now = 1798700000000;

  SigningClient() {
    fs::create_directories(client_dir + "Data/Set");
    dir.write_file("KOVRA/DATA/001/Kovrawire/SOFF.SET", "");
    fs::create_directories(dir.path() + "run");
    fs::permissions(dir.path() + "run", fs::perms::owner_all);
    fs::create_directories(dir.path() + "export");
    // The settings' certificates: the signer's protected key and the
    // authority's encryption certificate.
    const auto& c = Certificates();
    EXPECT_TRUE(pki::WritePfx(dir.path() + "signer.pfx", c.signer, "pfx-heslo", &c.ca));
    pki::WriteFile(dir.path() + "authority.cer", c.authority.CertDer());
    record.s.location = record.c.location = 3;
    record.s.file = dir.path() + "signer.pfx";
    record.s.password = "pfx-heslo";
    record.c.file = dir.path() + "authority.cer";
    // The settings form keeps the serial of the certificate a file holds.
    record.s.serial = c.signer.serial_hex;
    record.c.serial = c.authority.serial_hex;
    const security::MessageSink sink = [this](char kind, const std::string& text) { said.push_back(kind + text); };
    certificates = std::make_unique<clients::sync::SettingsCertificates>(
        record, stores, security::SettingsFolders{},
        [this](security::Certificate cert) { crypto.SetSigning(std::move(cert)); },
        [this](security::Certificate cert) { crypto.SetEncryption(std::move(cert)); }, sink);
  }

  ClientParts Parts(submission::TImportDialogs* dialogs = nullptr) {
    ClientParts parts;
    parts.setup.company_dir = company_dir;
    parts.setup.program_year_dir = dir.path() + "KOVRA/2026/";
    parts.setup.arguments = {"C001@001*121"};
    parts.setup.company = 1;
    parts.setup.year = 2026;
    parts.setup.seams.show_box = [this](const std::string& text, char kind, const void*) {
      boxes.push_back(std::string(1, kind) + ":" + text);
      return true;
    };
    parts.setup.seams.ask_yes_no = [](const std::string&) { return true; };
    parts.posting_settings = [this] { return posting::test::Settings(portal); };
    parts.payroll = {dir.path() + "DZDPN25/", dir.path() + "DZMH/", dir.path() + "RegZec/"};
    parts.program_root = "/opt/kovra/Mzdy/";
    parts.ipc_runtime_root = dir.path() + "run";
    parts.now = [this] { return now; };
    parts.sleep_ms = [this](std::int64_t ms) { now += ms; };
    HandOverImport import;
    import.crypto = &crypto;
    import.certificates = certificates.get();
    import.dialogs = dialogs;
    import.settings.variable_number = "1234567890";
    import.settings.ico = "00123456";
    parts.import = import;
    return parts;
  }

  // The file handed over as the payroll does it; true once the client has
  // answered. The import timer takes the file after the answer: this waits
  // until the list has one more item or a box was shown.
  bool HandOver(KovralinkClient& client, const std::string& file) {
    core::ClientStartParams payroll;
    payroll.program_root = "/opt/kovra/Mzdy/";
    payroll.company_number = 1;
    payroll.submission_client_dir = client_dir;
    payroll.ipc_runtime_root = dir.path() + "run";
    const std::size_t before = client.window().items().size();
    auto handed = std::async(std::launch::async, [&] { return core::SendFileToSubmissionClient(payroll, file); });
    PumpUntil([&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!handed.get()) return false;
    PumpUntil([&] { return client.window().items().size() > before || !boxes.empty(); });
    return true;
  }

  // The runs until every item is finished with the portal.
  void RunUntilFinished(KovralinkClient& client) {
    auto& items = client.window().items();
    auto* runs = client.window().findChild<QAction*>("ASynchron");
    const auto finished = [&] {
      return std::all_of(items.begin(), items.end(), [](const SubmissionItem& i) { return i.server == "-1"; });
    };
    for (int pass = 0; pass < 10 && !finished(); ++pass) {
      runs->trigger();
      portal.AdvanceClock(std::chrono::seconds(200));
      now += 200000;
    }
  }
};

TEST_F(KovralinkHandOver, ThePayrollsFilingsAreImportedSentAcceptedAndDeleted) {
  SigningClient rig;
  auto& portal = rig.portal;
  auto& dir = rig.dir;
  auto& boxes = rig.boxes;
  const std::string& client_dir = rig.client_dir;
  // The user completes each import form the hand-over opens.
  ImportFormUser user;
  KovralinkClient client(rig.Parts());
  ASSERT_TRUE(client.Start());

  const std::vector<std::string> files = {WriteEldp(dir.path() + "export/"), WriteOzuspoj(dir.path() + "export/")};
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(file));
    const std::size_t before = client.window().items().size();
    ASSERT_TRUE(rig.HandOver(client, file)) << file;
    ASSERT_EQ(client.window().items().size(), before + 1) << (boxes.empty() ? file : boxes.back());
    EXPECT_TRUE(fs::exists(file)) << "the payroll's file stays";
  }
  ASSERT_EQ(user.seen.size(), files.size());
  EXPECT_EQ(user.seen[1].input, "OZUSPOJ_P_150126.XML");
  // The form listed each filing before it was signed.
  EXPECT_NE(user.seen[0].details.find("RČ: "), std::string::npos) << user.seen[0].details;
  EXPECT_FALSE(user.seen[0].employees.empty());
  EXPECT_NE(user.seen[1].details.find("Nováková"), std::string::npos) << user.seen[1].details;
  EXPECT_NE(user.seen[1].employees.find("PVPOJ neobsahuje seznam zaměstnanců"), std::string::npos)
      << user.seen[1].employees;
  // The client's own listings files beside the source.
  for (const SubmissionItem& item : client.window().items()) {
    const std::string id = item.file_ident.value_or("?");
    EXPECT_FALSE(ReadFile(client_dir + "Data/In/P" + id + ".TXT").empty()) << id;
  }
  auto& items = client.window().items();
  EXPECT_NE(items[0].kind, items[1].kind);
  EXPECT_EQ(items[1].kind, kKindOzuspoj);
  for (const SubmissionItem& item : items)
    EXPECT_TRUE(item.kind_text.value_or("").starts_with(KindName(item.kind))) << item.kind_text.value_or("");
  for (const SubmissionItem& item : items) EXPECT_EQ(item.state, kStateReady) << *item.name;

  rig.RunUntilFinished(client);
  for (const SubmissionItem& item : items) {
    EXPECT_EQ(item.state, kStateAccepted) << *item.name;
    EXPECT_EQ(item.state_text, "Úspěšně odeslaná") << *item.name;
    EXPECT_TRUE(item.note.value_or("").ends_with(" *")) << *item.name << ": " << item.note.value_or("");
    const std::string klass =
        "<Class>" + submission::KindInfo(submission::TClientVariant::ESubmission, item.kind).govtalk_class + "</Class>";
    const auto& exchanges = portal.Exchanges();
    EXPECT_TRUE(std::any_of(exchanges.begin(), exchanges.end(),
                            [&](const auto& e) { return e.request.find(klass) != std::string::npos; }))
        << klass;
  }
  EXPECT_EQ(portal.KeptMessages(), 0u);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  client.window().close();
}

// "Vymazat vstupní soubor po načtení" left ticked: the handed-over file is
// deleted once its copy is in the client's In folder, unless "NechXml.txt"
// lies in the suite's tests folder.
TEST_F(KovralinkHandOver, TheTickedBoxDeletesTheHandedOverFileUnlessTheTestsFolderKeepsIt) {
  for (const bool marked : {false, true}) {
    SigningClient rig;
    ImportFormUser user(true, false);
    ClientParts parts = rig.Parts();
    parts.import->tests_dir = rig.dir.path() + "KOVRA/Testy/";
    fs::create_directories(parts.import->tests_dir);
    if (marked) rig.dir.write_file("KOVRA/Testy/NechXml.txt", "");
    KovralinkClient client(std::move(parts));
    ASSERT_TRUE(client.Start());
    const std::string file = WriteEldp(rig.dir.path() + "export/");
    const std::string written = ReadFile(file);
    ASSERT_TRUE(rig.HandOver(client, file));
    ASSERT_EQ(client.window().items().size(), 1u) << (rig.boxes.empty() ? file : rig.boxes.back());
    EXPECT_EQ(fs::exists(file), marked) << "marker: " << marked;
    const std::string id = client.window().items()[0].file_ident.value_or("?");
    EXPECT_EQ(ReadFile(rig.client_dir + "Data/In/I" + id + ".Xml"), written) << "marker: " << marked;
    EXPECT_TRUE(rig.boxes.empty()) << rig.boxes.front();
    client.window().close();
  }
}

// The import's questions answered by the user: a duplicate is sent on,
// the item keeps its proposed name.
class SendOnDialogs : public submission::TImportDialogs {
 public:
  void Message(const std::string& text, char kind) override { said.push_back(std::string(1, kind) + ":" + text); }
  bool Ask(const std::string& question) override {
    asked.push_back(question);
    return true;
  }
  std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::vector<std::string> said, asked;
};

bool PortalGotClass(const TestPortal& portal, const std::string& klass) {
  const auto& exchanges = portal.Exchanges();
  return std::any_of(exchanges.begin(), exchanges.end(), [&](const auto& e) {
    return e.request.find("<Class>" + klass + "</Class>") != std::string::npos;
  });
}

// "Dotaz na pracovní neschopnost (DZDPN)": the dates the user confirms go
// into a query carrying the answer certificate, which becomes an item
// without the import form and is sent at once; a range not confirmed makes
// nothing.
TEST_F(KovralinkHandOver, TheDzdpnQueryOfTheMenuBecomesAnItemAndIsSentAtOnce) {
  SigningClient rig;
  SendOnDialogs dialogs;
  ClientParts parts = rig.Parts(&dialogs);
  const std::string answer_certificate = core::Base64Encode(Certificates().signer.CertDer());
  parts.query_settings = [&] {
    answers::QuerySettings q;
    q.commercial_certificate_named = true;
    q.load_commercial_certificate = [&] { return std::optional<std::string>(answer_certificate); };
    return q;
  };
  std::optional<std::pair<answers::QueryDate, answers::QueryDate>> range;
  int asked = 0;
  parts.choose_dzdpn_range = [&] {
    ++asked;
    return range;
  };
  ImportFormUser user;
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  auto* query = client.window().findChild<QAction*>("DotaznaparcovnneschopnostDZDPN1");
  ASSERT_NE(query, nullptr);

  query->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(client.window().items().empty());
  EXPECT_TRUE(rig.portal.Exchanges().empty());

  range = std::pair{answers::QueryDate{2026, 3, 1}, answers::QueryDate{2026, 3, 15}};
  query->trigger();
  ASSERT_EQ(client.window().items().size(), 1u) << (rig.boxes.empty() ? "" : rig.boxes.back());
  const SubmissionItem item = client.window().items()[0];
  EXPECT_EQ(submission::KindInfo(submission::TClientVariant::ESubmission, item.kind).govtalk_class, "CSSZ_DZDPN");
  EXPECT_TRUE(user.seen.empty()) << "the query road shows no import form";
  const std::string source = ReadFile(rig.client_dir + "Data/In/I" + item.file_ident.value_or("?") + ".Xml");
  EXPECT_NE(source.find("<DatumOd>2026-03-01</DatumOd>"), std::string::npos) << source;
  EXPECT_NE(source.find("<DatumDo>2026-03-15</DatumDo>"), std::string::npos);
  EXPECT_NE(source.find("<VS>1234567890</VS>"), std::string::npos);
  EXPECT_NE(source.find(answer_certificate.substr(0, 40)), std::string::npos);
  // The synchronisation started with the item: the portal has it.
  EXPECT_TRUE(PortalGotClass(rig.portal, "CSSZ_DZDPN"));
  EXPECT_NE(client.window().items()[0].state, kStateReady);
  EXPECT_TRUE(rig.boxes.empty()) << rig.boxes.front();
  client.window().close();
}

// "Komunikace" / "Nouzové doplnění položek" / "Nempri": the portal is asked
// for the list of the sickness-benefit attachments it holds.
TEST_F(KovralinkHandOver, TheNempriCompletionAsksThePortalForItsAttachments) {
  SigningClient rig;
  SendOnDialogs dialogs;
  KovralinkClient client(rig.Parts(&dialogs));
  ASSERT_TRUE(client.Start());
  client.window().findChild<QAction*>("AnouzNepri")->trigger();
  const auto exchanges = rig.portal.Exchanges();
  ASSERT_FALSE(exchanges.empty()) << (rig.boxes.empty() ? "" : rig.boxes.back());
  EXPECT_NE(exchanges.back().request.find("<Class>CSSZ_NEM_PRI</Class>"), std::string::npos)
      << exchanges.back().request;
  EXPECT_NE(exchanges.back().request.find("<Function>list</Function>"), std::string::npos);
  client.window().close();
}

// "Oděšli aktuální položku znovu": the current item's stored source goes
// through the import form again and becomes a second item, which is sent
// and accepted like the first; an item whose source is gone opens nothing.
TEST_F(KovralinkHandOver, AnItemIsSentAgainAsANewItemFromItsSource) {
  SigningClient rig;
  SendOnDialogs dialogs;
  ClientParts parts = rig.Parts(&dialogs);
  const std::string eldp = WriteEldp(rig.dir.path() + "export/");
  parts.choose_source_file = [&](const std::string&) { return std::optional<std::string>(eldp); };
  ImportFormUser user;
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  client.window().findChild<QAction*>("AFileImport")->trigger();
  auto& items = client.window().items();
  ASSERT_EQ(items.size(), 1u) << (rig.boxes.empty() ? "" : rig.boxes.back());
  const std::string first_id = items[0].file_ident.value_or("");
  const std::string in = rig.client_dir + "Data/In/";
  const std::string first_source = ReadFile(in + "I" + first_id + ".Xml");
  ASSERT_FALSE(first_source.empty());

  client.window().SetCurrentItem(0);
  client.window().findChild<QAction*>("mnSendZnovu")->trigger();
  ASSERT_EQ(user.seen.size(), 2u);
  EXPECT_EQ(user.seen[1].input, "I" + first_id + ".Xml");
  ASSERT_EQ(items.size(), 2u) << user.seen[1].errors;
  // The same data: the user was asked before it went on.
  EXPECT_EQ(dialogs.asked.size(), 1u);
  const std::string second_id = items[1].file_ident.value_or("");
  EXPECT_NE(second_id, first_id);
  EXPECT_EQ(ReadFile(in + "I" + second_id + ".Xml"), first_source);
  EXPECT_EQ(items[1].state, kStateReady);
  // The copy the import read is not left for the archive instance.
  const std::string archive_in = rig.company_dir + "KovrawireArchiv/Import/In/";
  EXPECT_FALSE(fs::exists(archive_in + "I" + first_id + ".Xml"));

  rig.RunUntilFinished(client);
  for (const SubmissionItem& item : items) EXPECT_EQ(item.state, kStateAccepted) << *item.name;

  fs::remove(in + "I" + second_id + ".Xml");
  client.window().SetCurrentItem(1);
  client.window().findChild<QAction*>("mnSendZnovu")->trigger();
  EXPECT_EQ(user.seen.size(), 2u);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_TRUE(rig.boxes.empty()) << rig.boxes.front();
  client.window().close();
}

// A reply to a labour office's income request and a foreigner's
// information card: recognised as labour-office filings, listed, signed by
// the outside signing program beside the client (a stand-in here that
// writes its signature only for a non-empty input), not encrypted, and
// sent to the labour ministry's service at its own path.
TEST_F(KovralinkHandOver, LabourOfficeFilingsAreSignedByTheOutsideSignerAndSent) {
  SigningClient rig;
  const std::string signer = rig.dir.path() + "SIGNEX4.EXE";
  const std::string log = rig.dir.path() + "signer.log";
  std::ofstream(signer) << "#!/bin/sh\n"
                        << "echo \"$#|$1\" >> '" << log << "'\n"
                        << "[ -s \"$2\" ] || { printf 'prázdný vstup' > \"$4\"; exit 1; }\n"
                        << "printf 'PODPIS-%s' \"$1\" > \"$3\"\n";
  fs::permissions(signer, fs::perms::owner_all);
  const std::string uuid = "5f0c6a8e-1d2b-4c3a-9e8f-0a1b2c3d4e5f";
  const std::string income = rig.dir.path() + "export/PPZC.XML";
  std::ofstream(income) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<PoskytnutiPrijmuRequest xmlns=\"http://mpsv.cz/empinc/v1\">\n"
                           "  <UUID>" << uuid << "</UUID>\n"
                           "  <zamestnavatel><ico>00123456</ico></zamestnavatel>\n"
                           "  <osoba><prijmeni>Nováková</prijmeni><rodneCislo>8561091234</rodneCislo></osoba>\n"
                           "  <prijmy><mesic>2</mesic><rok>2026</rok><castka>31250</castka></prijmy>\n"
                           "</PoskytnutiPrijmuRequest>\n";
  const std::string card = rig.dir.path() + "export/CIZINF.XML";
  std::ofstream(card) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<CizInformace xmlns=\"http://mpsv.cz/foreigners/v2\">\n"
                         "  <zamestnavatel><ico>00123456</ico><nazev>Strojírny Řeky s.r.o.</nazev></zamestnavatel>\n"
                         "  <cizinec><prijmeni>Kowalski</prijmeni><jmeno>Jan</jmeno><stat>PL</stat></cizinec>\n"
                         "  <nastup>2026-03-02</nastup>\n"
                         "</CizInformace>\n";
  SendOnDialogs dialogs;
  ClientParts parts = rig.Parts(&dialogs);
  parts.import->settings.email = "mzdy@firma.cz";
  std::vector<std::string> picks = {income, card};
  parts.choose_source_file = [&](const std::string&) -> std::optional<std::string> {
    if (picks.empty()) return std::nullopt;
    std::string next = picks.front();
    picks.erase(picks.begin());
    return next;
  };
  ImportFormUser user;
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  auto* import = client.window().findChild<QAction*>("AFileImport");
  import->trigger();
  import->trigger();
  auto& items = client.window().items();
  ASSERT_EQ(items.size(), 2u) << (user.seen.empty() ? "" : user.seen.back().errors) << " "
                              << (rig.said.empty() ? "" : rig.said.back());
  EXPECT_EQ(items[0].kind, 26);
  EXPECT_EQ(items[1].kind, 31);
  // The listing gave the income reply's request identifier to the item.
  EXPECT_EQ(items[0].correlation_id.value_or(""), uuid);
  ASSERT_EQ(user.seen.size(), 2u);
  EXPECT_NE(user.seen[0].details.find("Elektronické podání - Příjmy zaměstnanců pro ÚP"), std::string::npos)
      << user.seen[0].details;
  EXPECT_NE(user.seen[1].details.find("Kowalski"), std::string::npos) << user.seen[1].details;

  // Each filing went once through the signing program with its four
  // arguments, whose work files are gone.
  std::ifstream signed_log(log);
  std::vector<std::string> runs;
  for (std::string line; std::getline(signed_log, line);) runs.push_back(line);
  ASSERT_EQ(runs.size(), 2u);
  for (const std::string& run : runs) EXPECT_EQ(run.rfind("4|", 0), 0u) << run;
  EXPECT_TRUE(fs::is_empty(rig.options.private_folder / "signer"));
  for (const SubmissionItem& item : items) {
    const std::string envelope = ReadFile(rig.client_dir + "Data/Out/O" + item.file_ident.value_or("?") + ".Xml");
    EXPECT_NE(envelope.find("<Signature>PODPIS-" + runs[0].substr(2) + "</Signature>"), std::string::npos)
        << envelope.substr(0, 600);
    EXPECT_NE(envelope.find("<Key Type=\"ico\">00123456</Key>"), std::string::npos);
  }

  rig.portal.AnswerPath("/empinc/reference/v1/postIncome", 200, "<odpoved><status>OK</status></odpoved>");
  rig.portal.AnswerPath("/foreigners/reference/v2/informace", 200, "<odpoved><status>OK</status></odpoved>");
  client.window().findChild<QAction*>("ASynchron")->trigger();
  for (const char* path : {"/empinc/reference/v1/postIncome", "/foreigners/reference/v2/informace"}) {
    const auto exchanges = rig.portal.Exchanges();
    const auto sent = std::find_if(exchanges.begin(), exchanges.end(), [&](const auto& e) { return e.path == path; });
    ASSERT_NE(sent, exchanges.end()) << path;
    EXPECT_NE(sent->request.find("PODPIS-"), std::string::npos) << path;
  }
  for (const SubmissionItem& item : items) EXPECT_NE(item.state, kStateReady) << *item.name;
  EXPECT_TRUE(rig.said.empty()) << rig.said.front();
  client.window().close();
}

// "Zobrazovat &data k podpisu" on the import form: the user's setting,
// kept for the next import; while it is on, "Schválení podpisu" shows the
// filing, its listing and its employees with the signing certificate
// before anything is signed, and only "Podepsat" lets the import go on.
TEST_F(KovralinkHandOver, TheSignatureWaitsForTheApprovalWhenTheUserAskedToSeeTheData) {
  SigningClient rig;
  SendOnDialogs dialogs;
  ClientParts parts = rig.Parts(&dialogs);
  security::ClientSettingsRecord settings;
  settings.variable_number = "1234567890";
  settings.ico = "00123456";
  std::vector<bool> kept;
  parts.settings = &settings;
  parts.write_settings = [&](security::ClientSettingsRecord& r) {
    kept.push_back(r.show_data_to_sign);
    return true;
  };
  const std::string eldp = WriteEldp(rig.dir.path() + "export/");
  parts.choose_source_file = [&](const std::string&) { return std::optional<std::string>(eldp); };
  ImportFormUser user;
  user.show_data_to_sign = true;
  user.approve = false;
  KovralinkClient client(std::move(parts));
  ASSERT_TRUE(client.Start());
  auto* import = client.window().findChild<QAction*>("AFileImport");

  import->trigger();
  ASSERT_EQ(user.approvals.size(), 1u);
  EXPECT_TRUE(client.window().items().empty()) << "refused: nothing signed";
  EXPECT_TRUE(settings.show_data_to_sign);
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(kept.back()) << "the setting was written as ticked";
  const ImportFormUser::Approval& shown = user.approvals[0];
  EXPECT_FALSE(shown.subject.empty());
  EXPECT_NE(shown.xml.find("eldp09"), std::string::npos) << shown.xml.substr(0, 300);
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_EQ(shown.details, user.seen[0].details);
  EXPECT_NE(shown.details.find("RČ: "), std::string::npos);
  EXPECT_EQ(shown.employees, user.seen[0].employees);

  // The setting ticks the box of the next form; "Podepsat" signs.
  user.show_data_to_sign.reset();
  user.approve = true;
  import->trigger();
  EXPECT_EQ(user.approvals.size(), 2u);
  ASSERT_EQ(client.window().items().size(), 1u) << (user.seen.empty() ? "" : user.seen.back().errors);

  // Cleared, the next import signs without asking.
  user.show_data_to_sign = false;
  dialogs.asked.clear();
  import->trigger();
  EXPECT_EQ(user.approvals.size(), 2u);
  EXPECT_FALSE(settings.show_data_to_sign);
  EXPECT_EQ(client.window().items().size(), 2u) << "the duplicate was sent on";
  client.window().close();
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
