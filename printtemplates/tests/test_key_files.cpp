// Key files hand the payslip key from the viewer to the import without the
// fast unsalted digest of the pass phrase in them: sealed under a key
// derived from the installation's key-file secret and a salt of the file.
// The payslips keyed with it still open with the phrase alone (the viewers
// out there derive the key so); key files of the former form are read once
// and kept sealed; damaged or foreign ones are refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/digests.h"
#include "core/archive/sealed_box.h"
#include "core/files/base64.h"
#include "printtemplates/QJKImport.h"
#include "printtemplates/StoredReports.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
namespace core = pel::core;
namespace fs = std::filesystem;

namespace {

const std::string kPhrase = "Jablko77";
const std::string kEmail = "jan.novak@firma.cz";

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string raw_md5(const std::string& hex) {
  std::string raw;
  for (std::size_t i = 0; i < hex.size(); i += 2) raw += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return raw;
}

struct KeyFiles : ::testing::Test {
  void SetUp() override {
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    s.key_filler32 = "00112233445566778899AABBCCDDEEFF";
    s.key_file_key = "firma-7f3a9c21d04e58b6";
    core::SetCipherSettings(s);
    saved_with_key = s;
    folder = dir.make_dir("klice");
  }
  void TearDown() override { core::SetCipherSettings(saved); }

  // A key file with the given header address and content string, as a
  // writer of either form (or a damaging one) leaves it.
  void write_key_file(const std::string& path, const std::string& kind, const std::string& email,
                      const std::string& content) {
    TQJOFileSetObject qjo;
    qjo.Password = core::GetCipherSettings().container_key;
    qjo.Extension = kind;
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=šifrovací klíč");
    qjo.Header->Add("QJOOWNER=Jan_Novák");
    qjo.Header->Add("QJOOPOZN=" + email);
    qjo.Header->Add("QJOOPCNT=0");
    qjo.Content = std::make_unique<TByteStream>();
    WriteString(*qjo.Content, content);
    qjo.OutputFile = path;
    ASSERT_TRUE(qjo.Save());
  }
  // The content string and header of a key file.
  std::pair<std::string, std::unique_ptr<THeaderList>> open_container(const std::string& path) {
    std::unique_ptr<THeaderList> header;
    std::string failure, token;
    auto content = ReadQJOFileEx(path, header, {}, failure, token, core::GetCipherSettings().container_key);
    EXPECT_TRUE(content) << failure;
    if (!content) return {};
    TByteReader r(content->data(), content->size());
    return {r.ReadString(), std::move(header)};
  }
  // A payslip keyed as the mail form keys it: the imported key in mode 3.
  TByteStream payslip(const std::string& key) {
    TQJOFileSetObject qjo;
    qjo.Password = key;
    qjo.Extension = ".emf";
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Content = std::make_unique<TByteStream>(TByteStream{'p', 'a', 's', 'k', 'a'});
    qjo.Output = std::make_unique<TByteStream>();
    EXPECT_TRUE(qjo.SaveWithKeyMode(3));
    return *qjo.Output;
  }
  // Whether the payslip opens with the phrase typed as the viewers take it.
  bool opens_with(const TByteStream& slip, const std::string& phrase) {
    std::unique_ptr<THeaderList> header;
    std::string failure, token;
    try {
      return ReadQJOStream(slip, failure, header, token, phrase, {}) != nullptr;
    } catch (const StoredReportFormatError&) {
      return false;
    }
  }

  core::CipherSettings saved;
  core::CipherSettings saved_with_key;
  pel::samples::TempDir dir;
  std::string folder;
};

}  // namespace

TEST_F(KeyFiles, HoldNeitherThePhraseNorItsDigestAndTheirPayslipsOpenWithThePhrase) {
  const std::string digest = core::Md5Hex(kPhrase);
  SaveKeyFile(folder + "a.QJK", "NEZADÁNO_NEZADÁNO", kEmail, kPhrase);
  SaveKeyFile(folder + "b.QJK", "NEZADÁNO_NEZADÁNO", kEmail, kPhrase);

  const auto [text, header] = open_container(folder + "a.QJK");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Value("EXT"), kSealedKeyFileKind);
  // The file and its deciphered content: no phrase, no digest in any case,
  // not the digest's bytes.
  for (const std::string& where : {file_text(folder + "a.QJK"), text})
    for (const std::string& secret : {kPhrase, digest, lower(digest), raw_md5(digest)})
      EXPECT_EQ(where.find(secret), std::string::npos) << "found " << secret;
  // The derivation is stored with it: scheme, iteration count, salt.
  EXPECT_EQ(text.rfind("PBKDF2-SHA256-IK:" + std::to_string(kKeyFileIterations) + ":", 0), 0u) << text;
  // Each file has a salt of its own.
  EXPECT_NE(text, open_container(folder + "b.QJK").first);

  std::string failure;
  const std::optional<TKeyFileContent> k = ReadKeyFileContent(folder + "a.QJK", failure);
  ASSERT_TRUE(k) << failure;
  EXPECT_EQ(k->digest, digest);
  EXPECT_EQ(k->email, kEmail);
  EXPECT_FALSE(k->former_form);
  const TByteStream slip = payslip(k->digest);
  EXPECT_TRUE(opens_with(slip, kPhrase));
  EXPECT_FALSE(opens_with(slip, "Jablko78"));
  EXPECT_FALSE(opens_with(slip, digest));
}

// The seal belongs to the installation's secret and to the address in the
// header: a file from an installation with another secret, or one whose
// address was changed to another employee's, is refused with the reason.
TEST_F(KeyFiles, AnotherSecretOrAnotherAddressDoesNotOpen) {
  SaveKeyFile(folder + "a.QJK", "Jan", kEmail, kPhrase);
  const std::string text = open_container(folder + "a.QJK").first;
  write_key_file(folder + "relabelled.QJK", kSealedKeyFileKind, "eva.novakova@firma.cz", text);

  std::string failure;
  EXPECT_FALSE(ReadKeyFileContent(folder + "relabelled.QJK", failure));
  EXPECT_NE(failure.find("nelze otevřít"), std::string::npos) << failure;

  core::CipherSettings other = core::GetCipherSettings();
  other.key_file_key = "jina-firma-0c55e1b2a9";
  core::SetCipherSettings(other);
  failure.clear();
  EXPECT_FALSE(ReadKeyFileContent(folder + "a.QJK", failure));
  EXPECT_NE(failure.find("KeyFileKey"), std::string::npos) << failure;

}

// The container key is every installation's: no key file is sealed under
// it. Without a key of its own the installation writes none and says which
// file and setting; files that an earlier version sealed under the
// container key (the former scheme says so) are still read, and a file of
// the present scheme is never opened with the container key.
TEST_F(KeyFiles, NoKeyFileIsSealedUnderTheSharedContainerKey) {
  SaveKeyFile(folder + "own.QJK", "Jan", kEmail, kPhrase);
  const std::string own = open_container(folder + "own.QJK").first;
  EXPECT_EQ(own.rfind("PBKDF2-SHA256-IK:", 0), 0u) << own;

  core::CipherSettings none = core::GetCipherSettings();
  none.key_file_key.clear();
  core::SetCipherSettings(none);
  try {
    SaveKeyFile(folder + "c.QJK", "Jan", kEmail, kPhrase);
    ADD_FAILURE() << "a key file was written without the installation's key";
  } catch (const QjoError& e) {
    EXPECT_NE(std::string(e.what()).find(folder + "c.QJK"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("KeyFileKey v CIPHER.INI"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(folder + "c.QJK"));

  // Sealed as an earlier version sealed without a key of its own.
  const auto sealed_under = [&](const std::string& scheme, const std::string& secret) {
    const std::string salt(16, 'q');
    const auto sealed = core::SealAes256Gcm(core::DerivePbkdf2Sha256(secret, salt, 10000, core::kSealKeyBytes),
                                            raw_md5(core::Md5Hex(kPhrase)),
                                            std::string(kSealedKeyFileKind) + "\n" + kEmail);
    return scheme + ":10000:" + core::EncodeBase64Standard(salt) + ":" + core::EncodeBase64Standard(*sealed);
  };
  core::SetCipherSettings(saved_with_key);
  const std::string container = core::GetCipherSettings().container_key;
  write_key_file(folder + "former.QJK", kSealedKeyFileKind, kEmail, sealed_under("PBKDF2-SHA256", container));
  write_key_file(folder + "forged.QJK", kSealedKeyFileKind, kEmail, sealed_under("PBKDF2-SHA256-IK", container));
  std::string failure;
  const auto former = ReadKeyFileContent(folder + "former.QJK", failure);
  ASSERT_TRUE(former) << failure;
  EXPECT_EQ(former->digest, core::Md5Hex(kPhrase));
  EXPECT_FALSE(ReadKeyFileContent(folder + "forged.QJK", failure));
  EXPECT_NE(failure.find("KeyFileKey"), std::string::npos) << failure;
}

TEST_F(KeyFiles, DamagedKeyFilesAreRefusedWithTheReason) {
  SaveKeyFile(folder + "good.QJK", "Jan", kEmail, kPhrase);
  const std::string good = open_container(folder + "good.QJK").first;
  const std::size_t last = good.rfind(':');
  const std::string head = good.substr(0, last + 1);
  std::string sealed = *core::DecodeBase64Strict(good.substr(last + 1));
  std::string flipped = sealed;
  flipped[flipped.size() / 2] ^= 1;
  const std::string salt = core::EncodeBase64Standard(std::string(16, 's'));
  struct Case {
    const char* what;
    std::string kind, content;
    const char* reason;
  };
  const Case cases[] = {
      {"former form, not a digest", ".QJK", "XYZ", "poškozený"},
      {"former form, cut digest", ".QJK", core::Md5Hex(kPhrase).substr(0, 31), "poškozený"},
      {"no scheme", kSealedKeyFileKind, "", "poškozený"},
      {"another scheme", kSealedKeyFileKind, "SCRYPT:120000:" + salt + ":AAAA", "poškozený"},
      {"iterations not a number", kSealedKeyFileKind, "PBKDF2-SHA256:12x:" + salt + ":AAAA", "poškozený"},
      {"no iterations", kSealedKeyFileKind, "PBKDF2-SHA256:0:" + salt + ":AAAA", "poškozený"},
      // A count that would keep the reader busy for hours.
      {"iterations beyond reason", kSealedKeyFileKind, "PBKDF2-SHA256:2000000000:" + salt + ":AAAA", "poškozený"},
      {"salt not Base64", kSealedKeyFileKind, "PBKDF2-SHA256:120000:*!:AAAA", "poškozený"},
      {"salt cut", kSealedKeyFileKind, "PBKDF2-SHA256:120000:c2FsdA==:AAAA", "poškozený"},
      {"a part missing", kSealedKeyFileKind, "PBKDF2-SHA256:120000:" + salt, "poškozený"},
      {"sealed key cut", kSealedKeyFileKind, head + core::EncodeBase64Standard(sealed.substr(0, 20)), "nelze otevřít"},
      {"sealed key changed", kSealedKeyFileKind, head + core::EncodeBase64Standard(flipped), "nelze otevřít"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_key_file(folder + "bad.QJK", c.kind, kEmail, c.content);
    std::string failure;
    EXPECT_FALSE(ReadKeyFileContent(folder + "bad.QJK", failure));
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
  // A container cut short is the container's own damage.
  const std::string bytes = file_text(folder + "good.QJK");
  std::ofstream(folder + "cut.QJK", std::ios::binary) << bytes.substr(0, bytes.size() - 9);
  std::string failure;
  EXPECT_FALSE(ReadKeyFileContent(folder + "cut.QJK", failure));
  EXPECT_FALSE(failure.empty());

  // The import logs the file and the reason, stores nothing, and leaves
  // the file where it was.
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  write_key_file(folder + "bad.QJK", kSealedKeyFileKind, kEmail, head + core::EncodeBase64Standard(flipped));
  fs::remove(folder + "good.QJK");
  fs::remove(folder + "cut.QJK");
  KeyImportEmployees employees;
  employees.list = {{"Novák Jan", "101", kEmail, ""}};
  int stored = 0;
  employees.store = [&](std::size_t, const std::string&) { return ++stored, true; };
  const std::vector<std::string> log = ImportKeyFiles(folder, false, employees);
  EXPECT_EQ(stored, 0);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[1], "Soubor:" + folder + "bad.QJK Nelze načíst.");
  EXPECT_NE(log[0].find("nelze otevřít"), std::string::npos) << log[0];
  EXPECT_TRUE(fs::exists(folder + "bad.QJK"));
}

// A key file of the former form (the digest as it stands, as the viewers
// out there write it) is imported, and what the import keeps of it is the
// sealed form: the next reading of the kept file is no longer the former
// form, and gives the same key.
TEST_F(KeyFiles, AFormerKeyFileIsImportedAndKeptSealed) {
  const std::string digest = core::Md5Hex(kPhrase);
  write_key_file(folder + "stary.QJK", ".QJK", kEmail, digest);
  std::string failure;
  const auto former = ReadKeyFileContent(folder + "stary.QJK", failure);
  ASSERT_TRUE(former) << failure;
  EXPECT_TRUE(former->former_form);
  EXPECT_EQ(former->digest, digest);

  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  KeyImportEmployees employees;
  employees.list = {{"Novák Jan", "101", "Jan.Novak@Firma.cz", ""}};
  std::vector<std::string> stored;
  employees.store = [&](std::size_t, const std::string& key) { return stored.push_back(key), true; };
  (void)ImportKeyFiles(folder, false, employees);
  ASSERT_EQ(stored, std::vector<std::string>{digest});
  EXPECT_FALSE(fs::exists(folder + "stary.QJK"));
  const std::string kept = folder + "Import/stary.QJK";
  const std::string bytes = file_text(kept);
  const auto [text, header] = open_container(kept);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->Value("EXT"), kSealedKeyFileKind);
  EXPECT_EQ(header->Value("QJOOWNER"), "Jan_Novák");
  for (const std::string& where : {bytes, text}) EXPECT_EQ(where.find(digest), std::string::npos);
  const auto again = ReadKeyFileContent(kept, failure);
  ASSERT_TRUE(again) << failure;
  EXPECT_FALSE(again->former_form);
  EXPECT_EQ(again->digest, digest);
  EXPECT_TRUE(opens_with(payslip(again->digest), kPhrase));

  // Imported again from the archive it is taken as it is, not converted
  // a second time.
  fs::copy_file(kept, folder + "stary.QJK");
  (void)ImportKeyFiles(folder, false, employees);
  EXPECT_EQ(stored, (std::vector<std::string>{digest, digest}));
  EXPECT_EQ(file_text(folder + "Import/stary.QJK"), bytes);
  EXPECT_EQ(file_text(folder + "Import/0stary.QJK"), bytes);
}
