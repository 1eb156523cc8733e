/*
 * Turns PEM, DER and PKCS#12 bytes into Certificate objects, each owning one OpenSSL reference to
 * whatever it holds, and looks certificates up in the store folders. A store name becomes a
 * folder, its sorted files are parsed, and the resulting certificates are compared by display line
 * or by serial number. Certificates from a store carry no key, just the path of a key file;
 * AttachPrivateKey opens that file later, once a password is at hand. Parsing clears the OpenSSL
 * error queue after itself, because a failed attempt is a normal way of finding out what the bytes
 * are.
 */
#include "clients/security/certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/files/file_utils.h"

namespace pel::clients::security {
namespace {

std::string ReadWholeFile(const std::filesystem::path& path, bool& ok) {
  std::string bytes;
  ok = core::ReadFileBytes(path.string(), bytes);
  return bytes;
}

// Strips blanks but not tabs or line ends. For "  CN=A " the first letter is at 2 and the last at
// 5, so four characters from 2 remain: "CN=A".
std::string Trim(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// OpenSSL allocates the UTF-8 buffer and it is freed here after copying. A negative length means
// the conversion failed and there is nothing to free.
std::string EntryText(X509_NAME_ENTRY* entry) {
  unsigned char* utf8 = nullptr;
  const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
  if (n < 0) return {};
  std::string out(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(n));
  OPENSSL_free(utf8);
  return out;
}

std::string NameField(X509_NAME* name, int nid) {
  if (!name) return {};
  // Starting at -1 searches from the first entry, so when a name has several fields of this kind
  // the first encoded one is taken.
  const int at = X509_NAME_get_index_by_NID(name, nid, -1);
  if (at < 0) return {};
  return EntryText(X509_NAME_get_entry(name, at));
}

// Every PEM certificate of a text, or the one DER certificate.
std::vector<X509*> ParseCertificates(const std::string& bytes) {
  // The caller owns the references in the result and has to adopt or free them.
  std::vector<X509*> out;
  if (bytes.find("-----BEGIN") != std::string::npos) {
    // The reader skips PEM blocks of other kinds, such as keys. The loop ends at the first null,
    // which is the end of the text or a block that does not parse, and either leaves an error in
    // the queue.
    BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) out.push_back(cert);
    BIO_free(bio);
    ERR_clear_error();
    return out;
  }
  // d2i_X509 advances the pointer it is given, so it gets a local one.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (X509* cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()))) out.push_back(cert);
  ERR_clear_error();
  return out;
}

// The case of the extension does not matter. PKCS#12 extensions are left out, so a key file beside
// a certificate is not read as a certificate itself.
bool IsCertificateFile(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".cer" || ext == ".crt" || ext == ".pem" || ext == ".der";
}

// For "klic.cer" this tries klic.pfx, klic.p12, klic.PFX and klic.P12 in that order and takes the
// first regular file; an empty path means there is none.
std::filesystem::path KeyFileBeside(const std::filesystem::path& cert_file) {
  for (const char* ext : {".pfx", ".p12", ".PFX", ".P12"}) {
    std::filesystem::path candidate = cert_file;
    candidate.replace_extension(ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

// Plain pointers without a destructor: whoever receives this must hand them to Adopt or free them.
struct Pkcs12Content {
  X509* cert = nullptr;
  EVP_PKEY* key = nullptr;
  std::vector<X509*> chain;
};

// A PKCS#12 file opened with the password; CertificateError otherwise.
Pkcs12Content OpenPkcs12(const std::string& bytes, const std::string& password, const std::string& shown_name) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size()));
  if (!p12) {
    ERR_clear_error();
    throw CertificateError("Soubor " + shown_name + " není čitelný certifikát");
  }
  // Checked before unpacking, so that a wrong password gets its own message and does not look like
  // a damaged file.
  if (PKCS12_verify_mac(p12, password.c_str(), static_cast<int>(password.size())) != 1) {
    PKCS12_free(p12);
    ERR_clear_error();
    throw CertificateError("Chybné heslo certifikátu " + shown_name);
  }
  Pkcs12Content out;
  STACK_OF(X509)* ca = nullptr;
  const int ok = PKCS12_parse(p12, password.c_str(), &out.key, &out.cert, &ca);
  PKCS12_free(p12);
  // Shifting from the front keeps the chain's order. The certificates now belong to out.chain, so
  // just the emptied stack is freed.
  if (ca) {
    while (sk_X509_num(ca) > 0) out.chain.push_back(sk_X509_shift(ca));
    sk_X509_free(ca);
  }
  ERR_clear_error();
  // Unpacking can succeed without giving a certificate, so both are tested. A missing key passes;
  // AttachPrivateKey tests for it itself.
  if (ok != 1 || !out.cert) {
    EVP_PKEY_free(out.key);
    X509_free(out.cert);
    for (X509* c : out.chain) X509_free(c);
    throw CertificateError("Certifikát " + shown_name + " nelze načíst");
  }
  return out;
}

}  // namespace

Certificate::Certificate() = default;
Certificate::~Certificate() { Clear(); }

// Shares the OpenSSL objects by raising their reference counts instead of duplicating them. The
// self-assignment test matters because Clear would release the very objects about to be copied.
Certificate& Certificate::operator=(const Certificate& other) {
  if (this == &other) return *this;
  Clear();
  if (other.cert_) X509_up_ref(cert_ = other.cert_);
  if (other.key_) EVP_PKEY_up_ref(key_ = other.key_);
  for (X509* c : other.chain_) {
    X509_up_ref(c);
    chain_.push_back(c);
  }
  key_file_ = other.key_file_;
  return *this;
}

// The in-class initializers have already set the pointers to null, so the Clear inside the
// assignment finds nothing to release.
Certificate::Certificate(Certificate&& other) noexcept { *this = std::move(other); }

Certificate& Certificate::operator=(Certificate&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  cert_ = std::exchange(other.cert_, nullptr);
  key_ = std::exchange(other.key_, nullptr);
  chain_ = std::move(other.chain_);
  // A moved-from vector has no promised content; pointers left in it would be freed a second time
  // by the other object's destructor.
  other.chain_.clear();
  key_file_ = std::move(other.key_file_);
  return *this;
}

void Certificate::Clear() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
  for (X509* c : chain_) X509_free(c);
  cert_ = nullptr;
  key_ = nullptr;
  chain_.clear();
  key_file_.clear();
}

// Takes the pointers without raising their counts. Clear runs first, so an object already held
// here needs an extra reference before it is passed in, and key_file_ is emptied, so set_key_file
// has to follow.
void Certificate::Adopt(X509* cert, EVP_PKEY* key, std::vector<X509*> chain) {
  Clear();
  cert_ = cert;
  key_ = key;
  chain_ = std::move(chain);
}

// The first certificate found becomes the main one and the rest its chain. Finding none is no
// error: LoadCertificateFromFile relies on the empty result to go on to PKCS#12.
Certificate Certificate::FromBytes(const std::string& bytes) {
  Certificate out;
  std::vector<X509*> certs = ParseCertificates(bytes);
  if (certs.empty()) return out;
  X509* first = certs.front();
  certs.erase(certs.begin());
  out.Adopt(first, nullptr, std::move(certs));
  return out;
}

std::string Certificate::SubjectName() const {
  if (!cert_) return {};
  X509_NAME* name = X509_get_subject_name(cert_);
  std::string out;
  // Names are usually encoded from the general to the specific, so the walk goes backwards: C=CZ,
  // O=Firma, CN=Test gives "CN=Test, O=Firma, C=CZ".
  for (int i = X509_NAME_entry_count(name) - 1; i >= 0; --i) {
    X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
    const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry));
    std::string field;
    // OpenSSL's own short name would be "emailAddress". The text ends up in CertificateLine, which
    // is matched exactly, so its spelling must not change.
    if (nid == NID_pkcs9_emailAddress) {
      field = "E";
    } else if (nid != NID_undef && OBJ_nid2sn(nid)) {
      field = OBJ_nid2sn(nid);
    } else {
      // A field type without a short name is shown by its dotted number, for example
      // "OID.1.2.3=...".
      char oid[80];
      OBJ_obj2txt(oid, sizeof oid, X509_NAME_ENTRY_get_object(entry), 1);
      field = std::string("OID.") + oid;
    }
    if (!out.empty()) out += ", ";
    out += field + "=" + EntryText(entry);
  }
  return out;
}

std::string Certificate::SimpleName() const {
  return cert_ ? NameField(X509_get_subject_name(cert_), NID_commonName) : std::string{};
}

std::string Certificate::IssuerSimpleName() const {
  return cert_ ? NameField(X509_get_issuer_name(cert_), NID_commonName) : std::string{};
}

std::string Certificate::Email() const {
  if (!cert_) return {};
  std::string mail = NameField(X509_get_subject_name(cert_), NID_pkcs9_emailAddress);
  if (!mail.empty()) return mail;
  // The decoded list is a copy owned here, so the address is copied into mail before the list is
  // freed. The first non-empty e-mail name ends the loop.
  auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert_, NID_subject_alt_name, nullptr, nullptr));
  if (!names) return {};
  for (int i = 0; i < sk_GENERAL_NAME_num(names) && mail.empty(); ++i) {
    const GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
    if (gn->type == GEN_EMAIL)
      mail.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(gn->d.rfc822Name)),
                  static_cast<std::size_t>(ASN1_STRING_length(gn->d.rfc822Name)));
  }
  GENERAL_NAMES_free(names);
  return mail;
}

std::string Certificate::SerialNumber() const {
  if (!cert_) return {};
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert_), nullptr);
  if (!bn) return {};
  // The digits come in whole bytes: number 2587 gives "0A1B", with the leading zero.
  // FindCertificateBySerial compares text, so that zero counts.
  char* hex = BN_bn2hex(bn);
  std::string out = hex ? hex : "";
  OPENSSL_free(hex);
  BN_free(bn);
  return out;
}

std::time_t Certificate::ValidTo() const {
  if (!cert_) return 0;
  std::tm tm{};
  if (ASN1_TIME_to_tm(X509_get0_notAfter(cert_), &tm) != 1) return 0;
  // The broken-down time is UTC; mktime would read it as local time and shift the result.
  return timegm(&tm);
}

std::string Certificate::ValidToText() const {
  if (!cert_) return {};
  const std::time_t t = ValidTo();
  std::tm local{};
  localtime_r(&t, &local);
  std::string out = std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
                    std::to_string(local.tm_year + 1900);
  // Hours have no leading zero, minutes and seconds do: " 9:05:00". An expiry at local midnight
  // gives the date alone, such as "1.1.2031".
  if (local.tm_hour || local.tm_min || local.tm_sec) {
    char time_text[16];
    std::snprintf(time_text, sizeof time_text, " %d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    out += time_text;
  }
  return out;
}

std::string CertificateLine(const Certificate& cert) {
  return Trim(cert.SubjectName()) + " Pl.:" + Trim(cert.ValidToText());
}

// An index without a store gives an empty name, which Known rejects, so the lookups treat it as an
// unknown store.
std::string CertStoreNameForLocation(int location) {
  switch (location) {
    case 0: return "Root";
    case 1: return "My";
    case 2: return "AddressBook";
    case 5: return "Ca";
    default: return {};
  }
}

CertStoreFolders DefaultCertStoreFolders(const std::filesystem::path& client_year_dir) {
  CertStoreFolders folders;
  folders.suite = client_year_dir / "Stores";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as missing. Without HOME too, the path starts at the
  // root folder.
  const std::filesystem::path data =
      xdg && *xdg ? std::filesystem::path(xdg) : std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
  folders.user = data / "kovra" / "certificates";
  folders.system_bundle = X509_get_default_cert_file();
  return folders;
}

CertificateStores::CertificateStores(CertStoreFolders folders, MessageSink sink)
    : folders_(std::move(folders)), sink_(std::move(sink)) {}

bool CertificateStores::Known(const std::string& store) const {
  return store == "Root" || store == "My" || store == "AddressBook" || store == "Ca";
}

std::filesystem::path CertificateStores::StoreFolder(const std::string& store) const {
  if (!Known(store)) return {};
  return (store == "My" ? folders_.user : folders_.suite) / store;
}

std::vector<Certificate> CertificateStores::Read(const std::string& store) const {
  std::vector<Certificate> out;
  const std::filesystem::path folder = StoreFolder(store);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that is missing or cannot be opened sets ec, so the loop does not run and the store
  // reads as empty without an exception.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsCertificateFile(it->path())) files.push_back(it->path());
  // Directory order is unspecified; sorting makes "the first match" the same certificate on each
  // run.
  std::sort(files.begin(), files.end());
  // Certificates from one file become separate entries sharing that file's key path. The path is
  // set after Adopt, which would otherwise erase it.
  auto add_all = [&](const std::string& bytes, const std::filesystem::path& key_file) {
    for (X509* x : ParseCertificates(bytes)) {
      Certificate cert;
      cert.Adopt(x, nullptr, {});
      cert.set_key_file(key_file);
      out.push_back(std::move(cert));
    }
  };
  for (const std::filesystem::path& file : files) {
    bool ok = false;
    const std::string bytes = ReadWholeFile(file, ok);
    if (ok) add_all(bytes, store == "My" ? KeyFileBeside(file) : std::filesystem::path{});
  }
  // The system's certificates come after the suite's own, so on equal lines or serial numbers the
  // suite's copy is found first.
  if (store == "Root" && !folders_.system_bundle.empty()) {
    bool ok = false;
    const std::string bytes = ReadWholeFile(folders_.system_bundle, ok);
    if (ok) add_all(bytes, {});
  }
  return out;
}

std::vector<std::string> CertificateStores::ListStoreCertificates(const std::string& store) const {
  if (!Known(store)) {
    if (sink_)
      sink_('E', "Chyba přístupu k certifikátům...pravděpodobně není registrovaná knihovna pro práci s certifikáty");
    return {};
  }
  std::vector<std::string> lines;
  for (const Certificate& cert : Read(store)) lines.push_back(CertificateLine(cert));
  return lines;
}

bool CertificateStores::FindCertificateByInfo(const std::string& store, const std::string& line,
                                              Certificate& out) const {
  if (!Known(store)) {
    if (sink_)
      sink_('E', "Chyba přístupu k certifikátům...pravděpodobně není registrovaná knihovna pro práci s certifikáty");
    return false;
  }
  // The wanted line is trimmed at its ends and otherwise compared as it stands. When nothing
  // matches, out keeps its former content, unlike in FindCertificateBySerial.
  const std::string wanted = Trim(line);
  for (Certificate& cert : Read(store)) {
    if (CertificateLine(cert) == wanted) {
      out = std::move(cert);
      return true;
    }
  }
  return false;
}

bool CertificateStores::FindCertificateBySerial(const std::string& store, const std::string& serial,
                                                Certificate& out) const {
  // Cleared before the store name is checked, so out is empty after an exception as well as after
  // a fruitless search.
  out.Clear();
  if (!Known(store)) throw CertificateError("Úložiště certifikátů \"" + store + "\" neexistuje");
  for (Certificate& cert : Read(store)) {
    if (cert.SerialNumber() == serial) {
      out = std::move(cert);
      return true;
    }
  }
  return false;
}

bool LoadCertificateFromFile(const std::filesystem::path& file, const std::string& password, Certificate& cert,
                             const MessageSink& sink) {
  std::error_code ec;
  bool ok = std::filesystem::is_regular_file(file, ec);
  const std::string bytes = ok ? ReadWholeFile(file, ok) : std::string{};
  if (!ok) {
    if (sink) sink('E', "Soubor " + file.string() + " neexistuje nebo je blokován !!!");
    return false;
  }
  // A missing file leaves the caller's certificate as it was. From here on it is emptied first, so
  // an exception from OpenPkcs12 cannot leave the old one behind.
  cert.Clear();
  Certificate plain = Certificate::FromBytes(bytes);
  if (!plain.Empty()) {
    cert = std::move(plain);
    return true;
  }
  Pkcs12Content content = OpenPkcs12(bytes, password, file.filename().string());
  cert.Adopt(content.cert, content.key, std::move(content.chain));
  return true;
}

void AttachPrivateKey(Certificate& cert, const std::string& password) {
  if (cert.Empty()) throw CertificateError("Certifikát není vybrán");
  if (cert.HasPrivateKey()) return;
  if (cert.key_file().empty()) throw CertificateError("Certifikát " + cert.SimpleName() + " nemá soukromý klíč");
  bool ok = false;
  const std::string bytes = ReadWholeFile(cert.key_file(), ok);
  if (!ok) throw CertificateError("Soubor " + cert.key_file().string() + " neexistuje nebo je blokován !!!");
  Pkcs12Content content = OpenPkcs12(bytes, password, cert.key_file().filename().string());
  // The key must fit the public key of the store certificate. The container's own certificate and
  // chain are not used and are released either way.
  const bool same = content.key && X509_check_private_key(cert.x509(), content.key) == 1;
  ERR_clear_error();
  X509_free(content.cert);
  for (X509* c : content.chain) X509_free(c);
  if (!same) {
    EVP_PKEY_free(content.key);
    throw CertificateError("Soubor " + cert.key_file().filename().string() + " patří jinému certifikátu");
  }
  // Adopt starts by clearing the object, so the path is copied and the certificate and its chain
  // get extra references first. Without that, Adopt would take pointers it had just released.
  const std::filesystem::path key_file = cert.key_file();
  X509* x = cert.x509();
  X509_up_ref(x);
  std::vector<X509*> chain;
  for (X509* c : cert.chain()) {
    X509_up_ref(c);
    chain.push_back(c);
  }
  cert.Adopt(x, content.key, std::move(chain));
  cert.set_key_file(key_file);
}

}  // namespace pel::clients::security
