// The certificate stores, files and lines the settings choose from.
#include <gtest/gtest.h>

#include <vector>

#include "clients/security/certificate.h"
#include "clients/security/tests/security_fixture.h"
#include "samples/TempDir.h"

namespace pel::clients::security {
namespace {

namespace pki = ::pel::testsupport::pki;
using test::SharedPki;

// Collects what the stores report as "kind:text", for instance "E:..." for an error, so one
// comparison checks both. The sink keeps a pointer to this object, which must therefore outlive
// whatever holds the sink.
struct Messages {
  std::vector<std::string> texts;
  MessageSink sink() {
    return [this](char kind, const std::string& text) { texts.push_back(std::string(1, kind) + ":" + text); };
  }
};

class ClientCertificates : public ::testing::Test {
 protected:
  std::filesystem::path Path(const std::string& rel) const { return std::filesystem::path(dir.path()) / rel; }
  // Without a bundle name the system path stays empty. Passing the empty name through Path would
  // give the test folder itself instead of no bundle.
  CertStoreFolders Folders(const std::string& bundle = {}) const {
    return {Path("suite"), Path("user"), bundle.empty() ? std::filesystem::path{} : Path(bundle)};
  }
  // ASSERT_TRUE needs a function that returns void and leaves only this helper, so the test body
  // runs on after a failed write, with the failure recorded.
  void Put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(Path(rel).parent_path());
    ASSERT_TRUE(pki::WriteFile(Path(rel).string(), bytes));
  }
  pel::samples::TempDir dir;
  Messages messages;
};

// Locations without a store, negative numbers included, give the empty name; ListStoreCertificates
// answers that name with its message of an inaccessible store.
TEST_F(ClientCertificates, StoreNamesOfTheLocations) {
  const std::pair<int, const char*> cases[] = {{0, "Root"}, {1, "My"}, {2, "AddressBook"}, {3, ""},
                                               {4, ""},     {5, "Ca"}, {6, ""},            {-1, ""}};
  for (const auto& [location, name] : cases) EXPECT_EQ(CertStoreNameForLocation(location), name) << location;
}

TEST_F(ClientCertificates, CertificateLineAndDetails) {
  const Certificate cert = Certificate::FromBytes(SharedPki().signer.cert_pem);
  ASSERT_FALSE(cert.Empty());
  EXPECT_EQ(cert.SubjectName(), "E=jan.novak@example.cz, CN=Jan Novák, O=Zkušební s.r.o., C=CZ");
  EXPECT_EQ(cert.SimpleName(), "Jan Novák");
  EXPECT_EQ(cert.IssuerSimpleName(), "Zkušební CA");
  EXPECT_EQ(cert.Email(), "jan.novak@example.cz");
  // The serial is shown as whole bytes in upper-case hex. The fixture's 0x1A2B3C4D gives eight
  // digits, and its 0x0C55 keeps the leading zero as "0C55" in the tests below.
  EXPECT_EQ(cert.SerialNumber(), "1A2B3C4D");
  // The PEM text given here is the certificate alone, so no key can come with it.
  EXPECT_FALSE(cert.HasPrivateKey());
  const std::string line = CertificateLine(cert);
  EXPECT_EQ(line, cert.SubjectName() + " Pl.:" + cert.ValidToText());
  // d.M.yyyy and the time without a leading zero of the hour.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(cert.ValidToText()[0])));
  EXPECT_NE(cert.ValidToText().find(':'), std::string::npos);
  // Bytes that are no certificate give an empty object here, while LoadCertificateFromFile raises
  // an error for a damaged .pfx.
  EXPECT_TRUE(Certificate::FromBytes("no certificate").Empty());
}

TEST_F(ClientCertificates, StoresListAndFindInFileOrder) {
  const Certificate signer = Certificate::FromBytes(SharedPki().signer.cert_pem);
  const Certificate authority = Certificate::FromBytes(SharedPki().authority.cert_pem);
  // DER and PEM; a bundle file of two; the same certificate twice (two lines alike).
  Put("suite/AddressBook/b_cssz.cer", SharedPki().authority.CertDer());
  Put("suite/AddressBook/a_two.pem", SharedPki().signer.cert_pem + SharedPki().other.cert_pem);
  Put("suite/AddressBook/c_again.crt", SharedPki().signer.cert_pem);
  Put("suite/AddressBook/notes.txt", "not a certificate file");
  CertificateStores stores(Folders(), messages.sink());

  const std::vector<std::string> lines = stores.ListStoreCertificates("AddressBook");
  // Two from the bundle and one from each of the other two files; notes.txt is passed over because
  // of its extension.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], CertificateLine(signer));
  EXPECT_EQ(lines[2], CertificateLine(authority));
  EXPECT_EQ(lines[3], CertificateLine(signer));

  Certificate found;
  // Spaces around the chosen line do not matter, since the line may come back padded; the rest
  // must agree in full.
  ASSERT_TRUE(stores.FindCertificateByInfo("AddressBook", "  " + CertificateLine(authority) + "   ", found));
  EXPECT_EQ(found.SerialNumber(), "0C55");
  ASSERT_TRUE(stores.FindCertificateByInfo("AddressBook", CertificateLine(signer), found));
  EXPECT_EQ(found.SerialNumber(), "1A2B3C4D");
  EXPECT_FALSE(stores.FindCertificateByInfo("AddressBook", CertificateLine(signer) + "x", found));
  // Here a space stands in place of the first letter. Once the spaces are cut off, the line lacks
  // its beginning, and a partial match must not count.
  EXPECT_FALSE(stores.FindCertificateByInfo("AddressBook", " " + CertificateLine(signer).substr(1), found));

  ASSERT_TRUE(stores.FindCertificateBySerial("AddressBook", "0C55", found));
  EXPECT_EQ(found.SimpleName(), "CSSZ");
  // The variable still holds the certificate found just before, so this miss also shows that a
  // caller is not left with an old result.
  EXPECT_FALSE(stores.FindCertificateBySerial("AddressBook", "c55", found)) << "compared as text, exactly";
  EXPECT_TRUE(found.Empty()) << "cleared first";

  // An empty (or missing) store: no lines, no match, no message.
  EXPECT_TRUE(stores.ListStoreCertificates("Ca").empty());
  EXPECT_FALSE(stores.FindCertificateByInfo("Ca", CertificateLine(signer), found));
  EXPECT_TRUE(messages.texts.empty());

  // A store that is none: the message of an inaccessible store, or an error raised.
  EXPECT_TRUE(stores.ListStoreCertificates("").empty());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0],
            "E:Chyba přístupu k certifikátům...pravděpodobně není registrovaná knihovna pro práci s certifikáty");
  // Listing reports a bad store through the sink and returns nothing, but finding raises an error,
  // so a wrong store name is not mistaken for a certificate that is not there.
  EXPECT_THROW((void)stores.FindCertificateBySerial("Other", "0C55", found), CertificateError);
}

TEST_F(ClientCertificates, RootIsTheSuiteFolderAndThenTheSystemTrustStore) {
  Put("suite/Root/own.cer", SharedPki().ca.cert_pem);
  Put("system/bundle.crt", SharedPki().other.cert_pem + SharedPki().authority.cert_pem);
  CertificateStores stores(Folders("system/bundle.crt"), messages.sink());
  const std::vector<std::string> lines = stores.ListStoreCertificates("Root");
  // One certificate from the suite folder, listed first, and two from the bundle.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], CertificateLine(Certificate::FromBytes(SharedPki().ca.cert_pem)));
  Certificate found;
  // The authority's certificate stands in the bundle only, so finding it proves that the search by
  // serial reaches past the suite folder.
  EXPECT_TRUE(stores.FindCertificateBySerial("Root", "0C55", found));
  // The system bundle belongs to Root only.
  EXPECT_TRUE(stores.ListStoreCertificates("AddressBook").empty());
}

// A certificate in the personal store is tied to its key by file name: novak.cer goes with
// novak.pfx. Finding it only notes the path of the key file, and AttachPrivateKey opens that file
// later, once the password is known.
TEST_F(ClientCertificates, PersonalStoreTakesItsKeyFromThePasswordProtectedFileBeside) {
  Put("user/My/novak.cer", SharedPki().signer.CertDer());
  ASSERT_TRUE(pki::WritePfx(Path("user/My/novak.pfx").string(), SharedPki().signer, "Heslo1", &SharedPki().ca));
  Put("user/My/cizi.cer", SharedPki().other.cert_pem);
  // The name fits but the content does not: the certificate is the second recipient's and the key
  // file beside it the signer's.
  ASSERT_TRUE(pki::WritePfx(Path("user/My/cizi.pfx").string(), SharedPki().signer, "Heslo1"));  // wrong key
  CertificateStores stores(Folders(), messages.sink());
  Certificate cert;
  ASSERT_TRUE(stores.FindCertificateBySerial("My", "1A2B3C4D", cert));
  EXPECT_FALSE(cert.HasPrivateKey());
  EXPECT_EQ(cert.key_file().filename(), "novak.pfx");

  try {
    AttachPrivateKey(cert, "spatne");
    FAIL() << "a wrong password must not give the key";
  } catch (const CertificateError& e) {
    EXPECT_EQ(std::string(e.what()).find("spatne"), std::string::npos) << "the password never in a message";
  }
  // A failed attempt leaves the certificate as it was, so the right password can be tried on the
  // same object.
  EXPECT_FALSE(cert.HasPrivateKey());
  AttachPrivateKey(cert, "Heslo1");
  EXPECT_TRUE(cert.HasPrivateKey());

  // The same certificate twice: the first file in order is the one found.
  Put("user/My/zz_copy.cer", SharedPki().signer.cert_pem);
  Certificate first;
  ASSERT_TRUE(stores.FindCertificateByInfo("My", CertificateLine(cert), first));
  EXPECT_EQ(first.key_file().filename(), "novak.pfx");

  Certificate other;
  // The fixture sets no serial for this certificate, so the number is read from the certificate
  // itself.
  ASSERT_TRUE(stores.FindCertificateBySerial("My", Certificate::FromBytes(SharedPki().other.cert_pem).SerialNumber(),
                                             other));
  // The password is right and the file opens; what is refused is a key that does not belong to the
  // certificate.
  EXPECT_THROW(AttachPrivateKey(other, "Heslo1"), CertificateError) << "the key of another certificate";
  EXPECT_FALSE(other.HasPrivateKey());
}

TEST_F(ClientCertificates, LoadingFilesByKindAndTheirFailures) {
  Put("k/cssz.cer", SharedPki().authority.CertDer());
  Put("k/cssz_pem.cer", SharedPki().authority.cert_pem);
  Put("k/damaged.pfx", "garbage bytes that are no certificate");
  ASSERT_TRUE(pki::WritePfx(Path("k/novak.pfx").string(), SharedPki().signer, "Tajné heslo", &SharedPki().ca));

  Certificate cert;
  // The extension does not tell the encoding: both files end in .cer, one holds DER and the other
  // PEM, and neither needs a password.
  for (const char* name : {"k/cssz.cer", "k/cssz_pem.cer"}) {
    ASSERT_TRUE(LoadCertificateFromFile(Path(name), "", cert, messages.sink())) << name;
    EXPECT_EQ(cert.SimpleName(), "CSSZ");
    EXPECT_FALSE(cert.HasPrivateKey());
  }
  ASSERT_TRUE(LoadCertificateFromFile(Path("k/novak.pfx"), "Tajné heslo", cert, messages.sink()));
  EXPECT_EQ(cert.SerialNumber(), "1A2B3C4D");
  EXPECT_TRUE(cert.HasPrivateKey());
  // The one chain entry is the authority WritePfx was given as its last argument; the signer
  // itself is not counted.
  EXPECT_EQ(cert.chain().size(), 1u);

  // std::pair deduces plain pointers from the literals, so texts of different lengths still give
  // pairs of one type for the list. Each password is a text of its own, so finding it in a message
  // could be no chance match.
  for (const auto& [name, password] : {std::pair{"k/novak.pfx", "Spatne heslo"}, std::pair{"k/damaged.pfx", "Heslo-poskozene"}}) {
    try {
      (void)LoadCertificateFromFile(Path(name), password, cert, messages.sink());
      FAIL() << name;
    } catch (const CertificateError& e) {
      EXPECT_EQ(std::string(e.what()).find(password), std::string::npos) << e.what();
    }
    // Before the loop the variable held the signer with its key; a failed load has to empty it, so
    // that the caller cannot go on with the earlier certificate.
    EXPECT_TRUE(cert.Empty()) << name;
  }
  EXPECT_TRUE(messages.texts.empty());

  // A file that is not there is answered by false and a message to the sink, while a file that is
  // there but does not open raises an error and sends no message.
  EXPECT_FALSE(LoadCertificateFromFile(Path("k/none.pfx"), "x", cert, messages.sink()));
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "E:Soubor " + Path("k/none.pfx").string() + " neexistuje nebo je blokován !!!");
}

}  // namespace
}  // namespace pel::clients::security
