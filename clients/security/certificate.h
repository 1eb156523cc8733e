#pragma once
// Certificates of the clients: the stores they are chosen from, the files
// they are loaded from, and the line by which the settings remember a store
// certificate.
//
// The stores: "Root" is the suite's own folder of trusted authorities
// together with the system's trust store, "AddressBook" (other people's
// certificates) and "Ca" (intermediate authorities) are folders of the
// suite, "My" (the user's own) is a folder of the user. A store folder holds
// certificate files (.cer, .crt, .pem, DER or PEM, one or more each) and is
// read in the order of the file names. A private key is never in a store
// folder in clear: a certificate of "My" may have beside it a
// password-protected PKCS#12 file of the same name (.pfx or .p12), from
// which AttachPrivateKey takes its key.

#include <openssl/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pel::clients::security {

// Where a client's messages go: the kind letter ('E' error, 'W' warning,
// 'I' information, 'Q' question) and the text. The client's own routing
// (its log, its boxes, nothing shown in a hidden run) is plugged in here.
using MessageSink = std::function<void(char kind, const std::string& text)>;

// A certificate file that does not open: a wrong password, damaged bytes,
// no certificate in it. what() is the text for the user (never the
// password).
class CertificateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Certificate {
 public:
  Certificate();
  ~Certificate();
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&);
  Certificate(Certificate&&) noexcept;
  Certificate& operator=(Certificate&&) noexcept;

  // DER or PEM bytes of one certificate; an empty certificate when they are
  // none.
  [[nodiscard]] static Certificate FromBytes(const std::string& bytes);

  [[nodiscard]] bool Empty() const { return cert_ == nullptr; }
  void Clear();

  // The subject as the certificate lists show it: the most specific part
  // first, "E=" for the e-mail, parts joined by ", ".
  [[nodiscard]] std::string SubjectName() const;
  [[nodiscard]] std::string SimpleName() const;        // the subject's common name
  [[nodiscard]] std::string IssuerSimpleName() const;  // the issuer's common name
  [[nodiscard]] std::string Email() const;             // from the name or the alternative names
  // Upper-case hexadecimal, as the settings keep it.
  [[nodiscard]] std::string SerialNumber() const;
  [[nodiscard]] std::time_t ValidTo() const;
  // The valid-to date in the local time: "d.M.yyyy H:mm:ss", the time left
  // out at midnight.
  [[nodiscard]] std::string ValidToText() const;
  [[nodiscard]] bool HasPrivateKey() const { return key_ != nullptr; }

  [[nodiscard]] X509* x509() const { return cert_; }
  [[nodiscard]] EVP_PKEY* private_key() const { return key_; }
  // The other certificates that came with it (a PKCS#12 file's chain).
  [[nodiscard]] const std::vector<X509*>& chain() const { return chain_; }
  // The PKCS#12 file beside a store certificate, empty when none.
  [[nodiscard]] const std::filesystem::path& key_file() const { return key_file_; }

  // Takes over the references (the caller's are consumed).
  void Adopt(X509* cert, EVP_PKEY* key, std::vector<X509*> chain);
  void set_key_file(std::filesystem::path file) { key_file_ = std::move(file); }

 private:
  X509* cert_ = nullptr;
  EVP_PKEY* key_ = nullptr;
  std::vector<X509*> chain_;
  std::filesystem::path key_file_;
};

// "Trimmed subject Pl.:trimmed valid-to text".
[[nodiscard]] std::string CertificateLine(const Certificate& cert);

// 0 "Root", 1 "My", 2 "AddressBook", 5 "Ca"; any other index: empty.
[[nodiscard]] std::string CertStoreNameForLocation(int location);

struct CertStoreFolders {
  std::filesystem::path suite;  // holds Root/, AddressBook/, Ca/
  std::filesystem::path user;   // holds My/
  // The system's trust store read after the suite's Root folder: a bundle
  // file of PEM certificates; empty for none.
  std::filesystem::path system_bundle;
};
// The suite folder below the client's year folder ("Stores/"), the user's
// below $XDG_DATA_HOME/kovra/certificates (or ~/.local/share/...), the
// system bundle as OpenSSL knows it.
[[nodiscard]] CertStoreFolders DefaultCertStoreFolders(const std::filesystem::path& client_year_dir);

class CertificateStores {
 public:
  CertificateStores(CertStoreFolders folders, MessageSink sink);

  // One line per certificate in the store's order; an unknown store name
  // gives the message of an inaccessible store and no lines.
  [[nodiscard]] std::vector<std::string> ListStoreCertificates(const std::string& store) const;
  // The first certificate whose line equals the given one (its blanks at
  // both ends ignored), exactly.
  [[nodiscard]] bool FindCertificateByInfo(const std::string& store, const std::string& line,
                                           Certificate& out) const;
  // The first certificate with this serial number (as text, exactly). An
  // unknown store raises CertificateError, without a message.
  [[nodiscard]] bool FindCertificateBySerial(const std::string& store, const std::string& serial,
                                             Certificate& out) const;

  [[nodiscard]] std::filesystem::path StoreFolder(const std::string& store) const;

 private:
  [[nodiscard]] bool Known(const std::string& store) const;
  [[nodiscard]] std::vector<Certificate> Read(const std::string& store) const;

  CertStoreFolders folders_;
  MessageSink sink_;
};

// A .cer (DER or PEM) or a password-protected .pfx. A missing file gives the
// message "Soubor <name> neexistuje nebo je blokován !!!" and false; a file
// that does not open (a wrong password) raises CertificateError and leaves
// the certificate empty.
bool LoadCertificateFromFile(const std::filesystem::path& file, const std::string& password, Certificate& cert,
                             const MessageSink& sink);

// The private key of a store certificate from its PKCS#12 file; it must
// belong to the certificate. CertificateError when the file is missing,
// does not open or holds another key.
void AttachPrivateKey(Certificate& cert, const std::string& password);

}  // namespace pel::clients::security
