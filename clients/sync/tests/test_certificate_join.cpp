// The certificates located from the client settings by each location kind,
// and the answers opened with whichever configured certificate holds the
// key they were encrypted for.
#include <gtest/gtest.h>

#include <filesystem>

#include "clients/security/gzip_streams.h"
#include "clients/sync/CertificateJoin.h"
#include "core/files/base64.h"
#include "samples/TempDir.h"
#include "testsupport/pki/pki.h"

namespace pel::clients::sync {
namespace {

namespace pki = testsupport::pki;
using Status = submission::TLocatedCertificate::TStatus;

// The member order matters: the authority is made first because both leaf certificates are issued
// by it.
struct Pki {
  pki::Identity ca = pki::MakeCa("Location CA");
  pki::Identity signer = pki::MakeLeaf(ca, "Location signer");
  pki::Identity other = pki::MakeLeaf(ca, "Location other");
};
// The identities are made once, on first use, and shared by the tests, so serial numbers stay the
// same within a run.
const Pki& Certs() {
  static const Pki p;
  return p;
}

// A client folder with one certificate in every place the settings can
// name: the suite's AddressBook, the user's My store (key beside it), a
// file and the secure storage.
struct Places {
  // The members depend on their order: the root comes from the directory and the stores are built
  // from the root. The message callback captures this, so a Places object must not be copied or
  // moved.
  samples::TempDir dir;
  std::string root = dir.path();
  security::SettingsFolders folders;
  std::vector<std::string> messages;
  security::CertificateStores stores{{root + "Stores/", root + "User/", {}},
                                     [this](char k, const std::string& t) { messages.push_back(k + t); }};
  // The three files holding the signer's key have different passwords, so a case that obtains the
  // key must have read the place it names. The other certificate lies in the AddressBook without a
  // key.
  Places() {
    folders.set_dir = root + "Set/";
    folders.authority_cert_dir = root + "Cer/";
    for (const char* d : {"Stores/AddressBook", "User/My", "Set", "Cer"}) std::filesystem::create_directories(root + d);
    const auto& c = Certs();
    pki::WriteFile(root + "Stores/AddressBook/other.cer", c.other.CertDer());
    pki::WriteFile(root + "User/My/signer.cer", c.signer.CertDer());
    EXPECT_TRUE(pki::WritePfx(root + "User/My/signer.pfx", c.signer, "my-pass", &c.ca));
    EXPECT_TRUE(pki::WritePfx(root + "signer.pfx", c.signer, "file-pass", &c.ca));
    // The secure storage case finds this file by the letter S that it passes to the lookup, not by
    // a configured path.
    EXPECT_TRUE(pki::WritePfx(folders.set_dir / "1S.dat", c.signer, "safe-pass", &c.ca));
    pki::WriteFile(root + "Cer/Sifrovaci.cer", c.other.CertDer());
  }
};

// Runs one table of settings through the lookup and compares status, certificate, key and origin
// for each row. A wrong password has two outcomes: in the user's store the certificate is still
// found, without its key, while a password-protected file cannot be loaded at all.
TEST(SickLeaveCertificateLocation, EachLocationKindOfTheSettingsFindsItsCertificate) {
  Places p;
  const std::string signer = Certs().signer.serial_hex, other = Certs().other.serial_hex;
  struct Case {
    const char* what;
    security::CertGroup group;
    Status status;
    bool with_key;
    // False asks for the certificate alone, so even the right password must not bring the key.
    bool ask_key = true;
  };
  const Case cases[] = {
      {"user's store with its key", {"", 1, "", "my-pass", "", signer}, Status::Found, true},
      {"user's store, wrong key password", {"", 1, "", "nope", "", signer}, Status::Found, false},
      {"user's store, for encryption only", {"", 1, "", "my-pass", "", signer}, Status::Found, false, false},
      {"user's store, serial not there", {"", 1, "", "my-pass", "", "0A0B0C"}, Status::NotFound, false},
      {"other people's store", {"", 2, "", "", "", other}, Status::Found, false},
      {"serial blanks at the ends", {"", 2, "", "", "", "  " + other + " "}, Status::Found, false},
      {"serial in no store", {"", 2, "", "", "", signer}, Status::NotFound, false},
      {"file with its password", {p.root + "signer.pfx", 3, "", "file-pass", "", signer}, Status::Found, true},
      {"file, wrong password", {p.root + "signer.pfx", 3, "", "bad", "", signer}, Status::Unloadable, false},
      {"file missing", {p.root + "gone.pfx", 3, "", "", "", signer}, Status::FileMissing, false},
      {"secure storage", {"", 4, "", "safe-pass", "", signer}, Status::Found, true},
      {"blank serial", {p.root + "signer.pfx", 3, "", "file-pass", "", " "}, Status::NotConfigured, false},
      {"file and serial blank", {"", 3, "", "", "", ""}, Status::NotConfigured, false},
      {"nothing set", security::CertGroup{}, Status::NotConfigured, false},
      {"unknown location", {"", 7, "", "", "", signer}, Status::NotConfigured, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    security::ClientSettingsRecord record;
    record.s = c.group;
    const GroupCertificate found = LocateGroupCertificate(record, 'S', p.stores, p.folders, {}, c.ask_key);
    EXPECT_EQ(found.located.status, c.status);
    // A certificate is returned exactly when the status is Found, so a caller may rely on either
    // of the two.
    EXPECT_EQ(found.certificate.Empty(), c.status != Status::Found);
    EXPECT_EQ(found.certificate.HasPrivateKey(), c.with_key);
    if (c.status == Status::Found) {
      EXPECT_EQ(found.located.serial, found.certificate.SerialNumber());
      // For the row with blanks around the serial this holds only if the configured serial is kept
      // trimmed.
      EXPECT_EQ(found.located.serial, found.located.configured_serial);
    }
    // The origin is reported for failures too: a missing or unloadable file still counts as coming
    // from a file, while an unconfigured row never does, even with location 3.
    const bool file_kind = c.group.location == 3 || c.group.location == 4;
    EXPECT_EQ(found.located.from_file, c.status != Status::NotConfigured && file_kind);
  }
  // The lookup tells its failures through the status and sends nothing to the message callback.
  EXPECT_TRUE(p.messages.empty());
}

TEST(SickLeaveCertificateLocation, ImportLocatesFromTheSettingsAndTheDefaultAuthorityFile) {
  Places p;
  security::ClientSettingsRecord record;
  record.s = {p.root + "signer.pfx", 3, "", "file-pass", "", Certs().signer.serial_hex};
  // Declared before the object whose callbacks refer to it, so that it is destroyed after them.
  SickLeaveCrypto crypto({});
  SettingsCertificates certificates(
      record, p.stores, p.folders, [&](security::Certificate c) { crypto.SetSigning(std::move(c)); },
      [&](security::Certificate c) { crypto.SetEncryption(std::move(c)); }, {});
  // No encryption certificate named yet: nothing to encrypt with.
  EXPECT_EQ(certificates.LocateEncryption().status, Status::NotConfigured);
  // Without an encryption certificate the result is empty instead of an envelope nobody could
  // open.
  EXPECT_FALSE(crypto.EncryptForAuthority("x", false).has_value());
  EXPECT_EQ(certificates.LocateSigning().status, Status::Found);
  // Signing works from here because LocateSigning has just passed the certificate, with its key,
  // through the callback.
  EXPECT_TRUE(crypto.Sign("<a/>", true, false).has_value());
  EXPECT_EQ(core::DecodeBase64Strict(certificates.SigningCertificateBase64()), Certs().signer.CertDer());
  // The authority's file of the suite becomes the encryption certificate.
  ASSERT_TRUE(certificates.UseDefaultEncryption());
  const auto envelope = crypto.EncryptForAuthority("<a/>", false);
  ASSERT_TRUE(envelope.has_value());
  const auto der = core::DecodeBase64Strict(*envelope);
  ASSERT_TRUE(der.has_value());
  // The default file holds the other certificate, so opening the envelope with that identity's key
  // proves which certificate was used.
  EXPECT_EQ(pki::Decrypt(*der, Certs().other), "<a/>");
  // The file is looked for on every call: once it is gone, the same object that succeeded above
  // reports failure.
  std::filesystem::remove(p.root + "Cer/Sifrovaci.cer");
  EXPECT_FALSE(certificates.UseDefaultEncryption());
}

// The e-submission client hands the located certificates to its own crypto:
// each callback gets what the settings name, and the default authority
// file only when its folder is set.
TEST(SickLeaveCertificateLocation, EachLocatedCertificateGoesToItsCallback) {
  Places p;
  const auto& c = Certs();
  pki::WriteFile(p.root + "authority.cer", c.other.CertDer());
  security::ClientSettingsRecord record;
  record.s = {p.root + "signer.pfx", 3, "", "file-pass", "", c.signer.serial_hex};
  // No password is given, as this file holds a certificate without a key, which is enough for
  // encryption.
  record.c = {p.root + "authority.cer", 3, "", "", "", c.other.serial_hex};
  security::Certificate signing, encryption;
  int encryption_calls = 0;
  SettingsCertificates located(
      record, p.stores, p.folders, [&](security::Certificate cert) { signing = std::move(cert); },
      [&](security::Certificate cert) {
        ++encryption_calls;
        encryption = std::move(cert);
      },
      {});
  EXPECT_EQ(located.LocateSigning().status, Status::Found);
  EXPECT_EQ(located.LocateEncryption().status, Status::Found);
  EXPECT_TRUE(signing.HasPrivateKey());
  EXPECT_EQ(encryption.SerialNumber(), c.other.serial_hex);
  EXPECT_EQ(core::DecodeBase64Strict(located.SigningCertificateBase64()), c.signer.CertDer());
  // Both sources hold the same certificate. Without this clearing, the serial check below would
  // pass on the value left by LocateEncryption.
  encryption.Clear();
  ASSERT_TRUE(located.UseDefaultEncryption());
  EXPECT_EQ(encryption.SerialNumber(), c.other.serial_hex);
  EXPECT_EQ(encryption_calls, 2);

  // Without the authority's folder no file of the working directory is
  // taken for it.
  const std::filesystem::path was = std::filesystem::current_path();
  // This folder contains the default authority file, so a lookup by bare file name would succeed
  // here and be noticed.
  std::filesystem::current_path(p.root + "Cer/");
  SettingsCertificates unset(
      record, p.stores, security::SettingsFolders{}, {}, [&](security::Certificate) { ++encryption_calls; }, {});
  const bool used = unset.UseDefaultEncryption();
  // The working directory belongs to the whole process, so it is put back before the checks and
  // before other tests run.
  std::filesystem::current_path(was);
  EXPECT_FALSE(used);
  EXPECT_EQ(encryption_calls, 2);
}

TEST(SickLeaveCertificateLocation, AnswersOpenWithTheOwnCommercialCertificateAlone) {
  Places p;
  const auto& c = Certs();
  ASSERT_TRUE(pki::WritePfx(p.root + "own.pfx", c.other, "odpovedi", &c.ca));
  const std::string answer = "<Odpoved>přijato</Odpoved>";
  // Builds an answer in the order the decryptor has to undo: compressed first, then encrypted for
  // the recipient, then encoded as Base64.
  const auto envelope_for = [&](const pki::Identity& who) {
    return core::EncodeBase64Standard(pki::EncryptFor(security::GzipCompress(answer), who.CertDer()));
  };
  std::vector<std::string> errors;
  security::DecryptOptions decrypt;
  decrypt.sink = [&](char k, const std::string& t) { errors.push_back(k + t); };
  security::ClientSettingsRecord record;
  record.k = {p.root + "own.pfx", 3, "", "odpovedi", "", c.other.serial_hex};
  const answers::AnswerDecryptor open = DecryptorFromSettings(record, {}, p.stores, p.folders, decrypt);
  EXPECT_EQ(open(envelope_for(c.other)), answer);
  EXPECT_TRUE(errors.empty());
  // The signer's key lies in the user's store and in files, but these settings do not name it, so
  // the answer stays closed.
  EXPECT_EQ(open(envelope_for(c.signer)), std::nullopt);

  // Nothing configured: nothing opens, and the user is told what is missing.
  errors.clear();
  const security::ClientSettingsRecord blank;
  EXPECT_EQ(DecryptorFromSettings(blank, {}, p.stores, p.folders, decrypt)(envelope_for(c.other)), std::nullopt);
  // The leading E is the message kind, which the sink puts in front of the text. The whole list is
  // compared, so a second message would fail the test.
  EXPECT_EQ(errors, std::vector<std::string>{"ENení vyplňěný podepisovací certifikát."});
}

TEST(SickLeaveCertificateLocation, AnswersOpenWithTheCertificateTheyWereEncryptedFor) {
  Places p;
  const auto& c = Certs();
  const std::string answer = "<DZDPNOdpoved/>";
  const auto envelope_for = [&](const pki::Identity& who) {
    return core::EncodeBase64Standard(pki::EncryptFor(security::GzipCompress(answer), who.CertDer()));
  };
  security::ClientSettingsRecord record;
  // The signer's key comes from the user's store through the settings, while the commercial one
  // comes from the program options. This gives the decryptor two separate sources to try.
  record.s = {"", 1, "", "my-pass", "", c.signer.serial_hex};
  security::ClientOptions options;
  options.commercial_cert_file = p.root + "own.pfx";
  options.commercial_cert_password = "own-pass";
  ASSERT_TRUE(pki::WritePfx(options.commercial_cert_file, c.other, "own-pass", &c.ca));
  std::vector<std::string> errors;
  security::DecryptOptions decrypt;
  decrypt.sink = [&](char k, const std::string& t) { errors.push_back(k + t); };
  const answers::AnswerDecryptor open = DecryptorFromSettings(record, options, p.stores, p.folders, decrypt);
  // For the program's own commercial certificate and for the signer's.
  EXPECT_EQ(open(envelope_for(c.other)), answer);
  EXPECT_EQ(open(envelope_for(c.signer)), answer);
  // The two envelopes need different keys, so a certificate that merely did not fit must leave no
  // message once another opened the answer.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // For nobody's key: one failure reported, not one per attempt.
  const pki::Identity stranger = pki::MakeLeaf(c.ca, "Stranger");
  EXPECT_FALSE(open(envelope_for(stranger)).has_value());
  EXPECT_EQ(errors.size(), 1u);

  // Query documents name the user's commercial certificate when he has one,
  // else the program's own.
  answers::QuerySettings query;
  JoinQueryCertificates(query, record, options, p.stores, p.folders, decrypt.sink);
  EXPECT_FALSE(query.commercial_certificate_named);
  EXPECT_EQ(core::DecodeBase64Strict(query.default_answer_certificate), c.other.CertDer());
  // The join is repeated after this change, because whether a commercial certificate is named is
  // settled at the time of joining.
  record.k = {p.root + "signer.pfx", 3, "", "file-pass", "", c.signer.serial_hex};
  JoinQueryCertificates(query, record, options, p.stores, p.folders, decrypt.sink);
  ASSERT_TRUE(query.commercial_certificate_named);
  EXPECT_EQ(core::DecodeBase64Strict(query.load_commercial_certificate().value_or("")), c.signer.CertDer());
  // The record changes after the join and the loader already sees the new path. It reads the
  // settings when called, so the record must live as long as the query settings.
  record.k.file = p.root + "gone.pfx";
  errors.clear();
  EXPECT_FALSE(query.load_commercial_certificate().has_value());
  EXPECT_EQ(errors, std::vector<std::string>{"EChyba načtení komerčního certifikátu."});
}

}  // namespace
}  // namespace pel::clients::sync
