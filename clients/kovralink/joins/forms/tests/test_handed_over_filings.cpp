// The payroll's filings end to end: written by the payroll's own writers,
// handed over to the running client the way the payroll does it, imported
// (signed and encrypted with the settings' certificates), sent to the test
// portal over HTTPS, polled, accepted and deleted.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <future>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/kovralink/joins/forms/KovralinkClient.h"
#include "clients/kovralink/joins/forms/tests/import_form_script.h"
#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "clients/sync/CertificateJoin.h"
#include "clients/sync/CryptoJoin.h"
#include "core/app/client_commands.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/cssz/premiumdiscount/U_Ozuspoj.h"
#include "filings/eldp/xml/tests/eldp_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/Type_Param_obj.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::kovralink::joins::test {
namespace {

namespace fs = std::filesystem;
namespace pki = testsupport::pki;
using exchange::test::Certificates;
using posting::test::TestPortal;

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
  testsupport::TestCompanyPeriod period{{.year = 2026, .month = 3}};
  params::ScopedCompanyPeriod installed{&period};
  KovralinkHandOver() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~KovralinkHandOver() override { records::FreeDfdFiles(); }
};

TEST_F(KovralinkHandOver, ThePayrollsFilingsAreImportedSentAcceptedAndDeleted) {
  TestPortal::Options portal_options = exchange::test::PortalOptions();
  portal_options.filings_without_answer_certificate = true;
  TestPortal portal(portal_options);
  testsupport::TempDir dir;
  const std::string company_dir = dir.path() + "KOVRA/DATA/001/";
  const std::string client_dir = company_dir + "Kovrawire/";
  fs::create_directories(client_dir + "Data/Set");
  dir.write_file("KOVRA/DATA/001/Kovrawire/SOFF.SET", "");
  fs::create_directories(dir.path() + "run");
  fs::permissions(dir.path() + "run", fs::perms::owner_all);
  fs::create_directories(dir.path() + "export");

  // The settings' certificates: the signer's protected key and the
  // authority's encryption certificate.
  const auto& c = Certificates();
  ASSERT_TRUE(pki::WritePfx(dir.path() + "signer.pfx", c.signer, "pfx-heslo", &c.ca));
  pki::WriteFile(dir.path() + "authority.cer", c.authority.CertDer());
  security::ClientSettingsRecord record;
  record.s.location = record.c.location = 3;
  record.s.file = dir.path() + "signer.pfx";
  record.s.password = "pfx-heslo";
  record.c.file = dir.path() + "authority.cer";
  // The settings form keeps the serial of the certificate a file holds.
  record.s.serial = c.signer.serial_hex;
  record.c.serial = c.authority.serial_hex;
  std::vector<std::string> said;
  const security::MessageSink sink = [&](char kind, const std::string& text) { said.push_back(kind + text); };
  security::CertificateStores stores({dir.path() + "suite", dir.path() + "user", {}}, sink);
  clients::sync::SickLeaveCrypto crypto(sink);
  clients::sync::SettingsCertificates certificates(
      record, stores, {}, [&](security::Certificate cert) { crypto.SetSigning(std::move(cert)); },
      [&](security::Certificate cert) { crypto.SetEncryption(std::move(cert)); }, sink);

  std::vector<std::string> boxes;
  posting::Millis now = 1798700000000;
  ClientParts parts;
  parts.setup.company_dir = company_dir;
  parts.setup.program_year_dir = dir.path() + "KOVRA/2026/";
  parts.setup.arguments = {"C001@001*121"};
  parts.setup.company = 1;
  parts.setup.year = 2026;
  parts.setup.seams.show_box = [&](const std::string& text, char kind, const void*) {
    boxes.push_back(std::string(1, kind) + ":" + text);
    return true;
  };
  parts.setup.seams.ask_yes_no = [](const std::string&) { return true; };
  parts.posting_settings = [&portal] { return posting::test::Settings(portal); };
  parts.payroll = {dir.path() + "DZDPN25/", dir.path() + "DZMH/", dir.path() + "RegZec/"};
  parts.program_root = "/opt/kovra/Mzdy/";
  parts.ipc_runtime_root = dir.path() + "run";
  parts.now = [&] { return now; };
  parts.sleep_ms = [&](std::int64_t ms) { now += ms; };
  HandOverImport import;
  import.crypto = &crypto;
  import.certificates = &certificates;
  import.settings.variable_number = "1234567890";
  import.settings.ico = "00123456";
  parts.import = import;
  // The user completes each import form the hand-over opens.
  ImportFormUser user;
  KovralinkClient client(parts);
  ASSERT_TRUE(client.Start());

  core::ClientStartParams payroll;
  payroll.program_root = "/opt/kovra/Mzdy/";
  payroll.company_number = 1;
  payroll.submission_client_dir = client_dir;
  payroll.ipc_runtime_root = dir.path() + "run";
  const std::vector<std::string> files = {WriteEldp(dir.path() + "export/"), WriteOzuspoj(dir.path() + "export/")};
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(file));
    const std::size_t before = client.window().items().size();
    auto handed = std::async(std::launch::async, [&] { return core::SendFileToSubmissionClient(payroll, file); });
    PumpUntil([&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    ASSERT_TRUE(handed.get()) << file;
    // The import timer takes the file after the answer.
    PumpUntil([&] { return client.window().items().size() > before || !boxes.empty(); });
    ASSERT_EQ(client.window().items().size(), before + 1) << (boxes.empty() ? file : boxes.back());
    EXPECT_TRUE(fs::exists(file)) << "the payroll's file stays";
  }
  ASSERT_EQ(user.seen.size(), files.size());
  EXPECT_EQ(user.seen[1].input, "OZUSPOJ_P_150126.XML");
  auto& items = client.window().items();
  EXPECT_NE(items[0].kind, items[1].kind);
  EXPECT_EQ(items[1].kind, kKindOzuspoj);
  for (const SubmissionItem& item : items)
    EXPECT_TRUE(item.kind_text.value_or("").starts_with(KindName(item.kind))) << item.kind_text.value_or("");
  for (const SubmissionItem& item : items) EXPECT_EQ(item.state, kStateReady) << *item.name;

  auto* runs = client.window().findChild<QAction*>("ASynchron");
  const auto finished = [&] {
    return std::all_of(items.begin(), items.end(), [](const SubmissionItem& i) { return i.server == "-1"; });
  };
  for (int pass = 0; pass < 10 && !finished(); ++pass) {
    runs->trigger();
    portal.AdvanceClock(std::chrono::seconds(200));
    now += 200000;
  }
  for (const SubmissionItem& item : items) {
    EXPECT_EQ(item.state, kStateAccepted) << *item.name;
    EXPECT_EQ(item.state_text, "Úspěšně odeslaná") << *item.name;
    EXPECT_TRUE(item.note.value_or("").ends_with(" *")) << *item.name << ": " << item.note.value_or("");
    const std::string klass = "<Class>" + KindClass(item.kind) + "</Class>";
    const auto& exchanges = portal.Exchanges();
    EXPECT_TRUE(std::any_of(exchanges.begin(), exchanges.end(),
                            [&](const auto& e) { return e.request.find(klass) != std::string::npos; }))
        << klass;
  }
  EXPECT_EQ(portal.KeptMessages(), 0u);
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  client.window().close();
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
