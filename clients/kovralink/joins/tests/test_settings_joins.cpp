#include <gtest/gtest.h>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/security/gzip_streams.h"
#include "core/files/base64.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::clients::kovralink::joins::test {
namespace {

namespace pki = testsupport::pki;
using exchange::test::Certificates;
using Status = submission::TLocatedCertificate::TStatus;

TEST(KovraJoinSettings, ASendTakesTheProxyPortalTrustAndKeysOfTheSettings) {
  security::ClientSettingsRecord record;
  record.proxy_server = "proxy.firma.cz";
  record.proxy_port = "3128";
  record.proxy_user = "mzdy";
  record.proxy_password = "Pr0xy-heslo";
  record.portal_url = "https://127.0.0.1:4443/VREP/submission";
  record.test_portal = 1;
  security::ClientOptions options;
  options.trust_file = "/etc/kovra/portal-ca.pem";
  options.mpsv_host = "b2b.example.test";
  options.mpsv_keys[2] = "klic-c";
  const posting::PostingSettings s = PostingSettingsOf(record, options);
  EXPECT_EQ(s.connection.proxy_server, "proxy.firma.cz");
  EXPECT_EQ(s.connection.proxy_port, "3128");
  EXPECT_EQ(s.connection.proxy_user, "mzdy");
  EXPECT_EQ(s.connection.proxy_password, "Pr0xy-heslo");
  EXPECT_EQ(s.connection.ca_file, "/etc/kovra/portal-ca.pem");
  EXPECT_EQ(s.submission_address, record.portal_url);
  EXPECT_TRUE(s.test_environment);
  EXPECT_EQ(s.mpsv_host, "b2b.example.test");
  EXPECT_EQ(s.mpsv_keys[2], "klic-c");
}

struct KovraJoinCertificates : ::testing::Test {
  testsupport::TempDir dir;
  std::vector<std::string> said;
  security::MessageSink sink = [this](char kind, const std::string& text) { said.push_back(kind + text); };
  security::CertificateStores stores{security::CertStoreFolders{dir.path() + "suite", dir.path() + "user", {}}, sink};
  void SetUp() override {
    const auto& c = Certificates();
    ASSERT_TRUE(pki::WritePfx(dir.path() + "signer.pfx", c.signer, "pfx-heslo", &c.ca));
    pki::WriteFile(dir.path() + "authority.cer", c.authority.CertDer());
  }
  static security::CertGroup FileGroup(const std::string& file, const std::string& password) {
    security::CertGroup g;
    g.location = 3;
    g.file = file;
    g.password = password;
    return g;
  }
};

TEST_F(KovraJoinCertificates, AGroupIsFoundOnlyWhenItsFileOpensAndTheStatusTellsWhyNot) {
  struct Case {
    security::CertGroup group;
    Status status;
  };
  security::CertGroup store_group;  // a store location by serial
  store_group.location = 1;
  store_group.serial = "0A0B0C";
  const Case cases[] = {
      {FileGroup(dir.path() + "signer.pfx", "pfx-heslo"), Status::Found},
      {FileGroup(dir.path() + "signer.pfx", "spatne"), Status::Unloadable},
      {FileGroup(dir.path() + "neni.pfx", "pfx-heslo"), Status::FileMissing},
      {FileGroup("", ""), Status::NotConfigured},
      {security::CertGroup{}, Status::NotConfigured},
      {store_group, Status::NotFound},
  };
  for (const Case& c : cases) {
    const GroupCertificate g = LocateGroupCertificate(c.group, stores, true, sink);
    EXPECT_EQ(g.located.status, c.status) << c.group.file << " " << c.group.serial;
    EXPECT_EQ(g.certificate.Empty(), c.status != Status::Found) << c.group.file;
  }
  const GroupCertificate found = LocateGroupCertificate(cases[0].group, stores, true, sink);
  EXPECT_EQ(found.located.serial, Certificates().signer.serial_hex);
  EXPECT_TRUE(found.certificate.HasPrivateKey());
}

TEST_F(KovraJoinCertificates, TheImportGetsTheSettingsSigningAndAuthorityCertificates) {
  security::ClientSettingsRecord record;
  record.s = FileGroup(dir.path() + "signer.pfx", "pfx-heslo");
  record.c = FileGroup(dir.path() + "authority.cer", "");
  security::Certificate signing, encryption;
  SettingsCertificates located(
      record, stores, sink, [&](security::Certificate c) { signing = std::move(c); },
      [&](security::Certificate c) { encryption = std::move(c); }, dir.path() + "Sifrovaci.cer");
  EXPECT_EQ(located.LocateSigning().status, Status::Found);
  EXPECT_EQ(located.LocateEncryption().status, Status::Found);
  EXPECT_TRUE(signing.HasPrivateKey());
  EXPECT_EQ(encryption.SerialNumber(), Certificates().authority.serial_hex);
  EXPECT_EQ(core::DecodeBase64Strict(located.SigningCertificateBase64()), Certificates().signer.CertDer());
  EXPECT_FALSE(located.UseDefaultEncryption());  // no Sifrovaci.cer beside
  pki::WriteFile(dir.path() + "Sifrovaci.cer", Certificates().authority.CertDer());
  encryption.Clear();
  EXPECT_TRUE(located.UseDefaultEncryption());
  EXPECT_FALSE(encryption.Empty());
}

TEST_F(KovraJoinCertificates, AnswersAreDecryptedWithTheOwnEncryptionCertificate) {
  const auto& c = Certificates();
  ASSERT_TRUE(pki::WritePfx(dir.path() + "employer.pfx", c.employer, "odpovedi", &c.ca));
  const GroupCertificate own =
      LocateGroupCertificate(FileGroup(dir.path() + "employer.pfx", "odpovedi"), stores, true, sink);
  ASSERT_EQ(own.located.status, Status::Found);
  const answers::AnswerDecryptor decrypt = AnswerDecryptorOf(own.certificate, {});
  ASSERT_TRUE(decrypt);
  const std::string answer = "<Odpoved>přijato</Odpoved>";
  const std::string envelope =
      core::EncodeBase64Standard(pki::EncryptFor(security::GzipCompress(answer), c.employer.CertDer()));
  EXPECT_EQ(decrypt(envelope), answer);
  const std::string foreign =
      core::EncodeBase64Standard(pki::EncryptFor(security::GzipCompress(answer), c.signer.CertDer()));
  EXPECT_EQ(decrypt(foreign), std::nullopt);
  EXPECT_FALSE(AnswerDecryptorOf(security::Certificate{}, {}));
}

TEST(KovraJoinSettings, TheImportsNewItemIsARowOfItsKindAndGoesWhenTheListIsNotSaved) {
  submission::TNewQueryItem item;
  item.name = "EV291226.XML";
  item.state_text = StateText(kStateReady);
  item.file_ident = "12";
  item.type_number = 24;
  std::vector<SubmissionItem> rows;
  bool saves = true;
  const submission::TAddQueryItem add = AddRowToList(rows, [&] { return saves; });
  ASSERT_TRUE(add(item));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, 24);
  EXPECT_EQ(rows[0].kind_text, KindName(24));
  EXPECT_EQ(rows[0].file_ident, "12");
  EXPECT_EQ(rows[0].server, "1");
  saves = false;
  EXPECT_FALSE(add(item));
  EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
