#pragma once
// Test fixture of the PDF signing: a CA, a signer certificate issued by it
// and PFX files made in code, a small unsigned PDF, and the check of a signed
// PDF with OpenSSL: the CMS signature over the byte range, verified against
// the CA.

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <podofo/podofo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace pel::pdfsign_test {

namespace fs = std::filesystem;

inline X509* make_cert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuer_key, bool ca, long serial) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400L * 365);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
  X509_add_ext(cert, bc, -1);
  X509_EXTENSION_free(bc);
  X509_EXTENSION* ku = X509V3_EXT_conf_nid(nullptr, &ctx, NID_key_usage,
                                           ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation");
  X509_add_ext(cert, ku, -1);
  X509_EXTENSION_free(ku);
  X509_sign(cert, issuer_key ? issuer_key : key, EVP_sha256());
  return cert;
}

// A CA and a signer; PFX files of the signer's key under a password.
struct Pki {
  fs::path dir;
  EVP_PKEY* ca_key = EVP_RSA_gen(2048);
  X509* ca = make_cert(ca_key, "Zkušební CA", nullptr, nullptr, true, 1);
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = make_cert(key, "Mzdová účetní", ca, ca_key, false, 2);

  explicit Pki(fs::path folder) : dir(std::move(folder)) { fs::create_directories(dir); }
  ~Pki() {
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(ca_key);
  }
  Pki(const Pki&) = delete;
  Pki& operator=(const Pki&) = delete;

  // ca_first: the CA's certificate comes before the signer's in the file
  // and no bag tells which one belongs to the key.
  fs::path write_pfx(const std::string& file, const char* password, bool ca_first) const {
    STACK_OF(X509)* chain = sk_X509_new_null();
    PKCS12* p12 = nullptr;
    if (ca_first) {
      sk_X509_push(chain, ca);
      sk_X509_push(chain, cert);
      p12 = PKCS12_create(password, nullptr, key, nullptr, chain, 0, 0, 0, 0, 0);
    } else {
      sk_X509_push(chain, ca);
      p12 = PKCS12_create(password, "podpis", key, cert, chain, 0, 0, 0, 0, 0);
    }
    sk_X509_free(chain);
    const fs::path path = dir / file;
    BIO* out = BIO_new_file(path.c_str(), "wb");
    i2d_PKCS12_bio(out, p12);
    BIO_free(out);
    PKCS12_free(p12);
    return path;
  }
};

inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An unsigned PDF of the given pages with a line of text on each.
inline fs::path write_pdf(const fs::path& path, int pages) {
  PoDoFo::PdfMemDocument doc;
  for (int i = 0; i < pages; ++i) {
    PoDoFo::PdfPage* page = doc.CreatePage(PoDoFo::PdfPage::CreateStandardPageSize(PoDoFo::ePdfPageSize_A4));
    PoDoFo::PdfPainter painter;
    painter.SetPage(page);
    PoDoFo::PdfFont* font = doc.CreateFont("Helvetica", false, false, false,
                                           PoDoFo::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                           PoDoFo::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
    font->SetFontSize(12);
    painter.SetFont(font);
    painter.DrawText(72, 720, PoDoFo::PdfString(("Vyplatni paska " + std::to_string(i + 1)).c_str()));
    painter.FinishPage();
  }
  doc.Write(path.c_str());
  return path;
}

// The same PDF protected as the exports protect it: AES-256, an open
// password and another owner password, with an author in Czech.
inline fs::path write_protected_pdf(const fs::path& path, const std::string& user, const std::string& owner) {
  write_pdf(path, 1);
  PoDoFo::PdfMemDocument doc(path.c_str());
  doc.GetInfo()->SetAuthor(PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>("Řehoř Žák")));
  doc.SetEncrypted(user, owner,
                   PoDoFo::PdfEncrypt::ePdfPermissions_Print | PoDoFo::PdfEncrypt::ePdfPermissions_Copy,
                   PoDoFo::PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6, PoDoFo::PdfEncrypt::ePdfKeyLength_256);
  doc.Write(path.c_str());
  return path;
}

// The name of the first form field of a PDF ("" when it has none).
inline std::string first_field_name(const fs::path& path) {
  PoDoFo::PdfMemDocument doc;
  doc.Load(path.c_str());
  PoDoFo::PdfAcroForm* form = doc.GetAcroForm(PoDoFo::ePdfDontCreateObject);
  if (form == nullptr) return "";
  const PoDoFo::PdfObject* fields = form->GetObject()->GetDictionary().GetKey("Fields");
  if (fields == nullptr || !fields->IsArray() || fields->GetArray().empty()) return "";
  const PoDoFo::PdfObject* field = doc.GetObjects().GetObject(fields->GetArray()[0].GetReference());
  const PoDoFo::PdfObject* name = field ? field->GetDictionary().GetKey("T") : nullptr;
  return name ? name->GetString().GetStringUtf8() : "";
}

// What the check of a signed PDF found.
struct SignedCheck {
  bool found = false;      // one /ByteRange and /Contents
  bool covers_all = false;  // the range covers the file except the signature
  bool verifies = false;   // CMS verify against the CA over the range
  int digest_nid = 0;
  std::string signer_cn;
  std::size_t reserved = 0;  // bytes reserved for the signature
};

inline SignedCheck check_signed_pdf(const std::vector<std::uint8_t>& file, X509* trusted_ca) {
  SignedCheck r;
  const std::string text(file.begin(), file.end());
  std::smatch m;
  static const std::regex range(R"(/ByteRange\s*\[\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*\])");
  if (!std::regex_search(text, m, range)) return r;
  const std::size_t a = std::stoul(m[1]), b = std::stoul(m[2]), c = std::stoul(m[3]), d = std::stoul(m[4]);
  if (a != 0 || a + b > file.size() || c + d > file.size() || c < a + b) return r;
  r.found = file[b] == '<' && file[c - 1] == '>';
  if (!r.found) return r;
  r.covers_all = c + d == file.size();
  const std::string hex = text.substr(b + 1, c - b - 2);
  r.reserved = hex.size() / 2;
  std::vector<unsigned char> der;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) der.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  std::string signed_bytes = text.substr(a, b) + text.substr(c, d);

  const unsigned char* p = der.data();
  CMS_ContentInfo* cms = d2i_CMS_ContentInfo(nullptr, &p, static_cast<long>(der.size()));
  if (cms == nullptr) return r;
  X509_STORE* store = X509_STORE_new();
  X509_STORE_add_cert(store, trusted_ca);
  BIO* content = BIO_new_mem_buf(signed_bytes.data(), static_cast<int>(signed_bytes.size()));
  r.verifies = CMS_verify(cms, nullptr, store, content, nullptr, CMS_BINARY | CMS_DETACHED) == 1;
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms);
  if (sk_CMS_SignerInfo_num(infos) == 1) {
    X509_ALGOR* digest = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(infos, 0), nullptr, nullptr, &digest, nullptr);
    const ASN1_OBJECT* oid = nullptr;
    X509_ALGOR_get0(&oid, nullptr, nullptr, digest);
    r.digest_nid = OBJ_obj2nid(oid);
  }
  STACK_OF(X509)* signers = CMS_get0_signers(cms);
  if (signers != nullptr && sk_X509_num(signers) == 1) {
    char cn[256] = "";
    X509_NAME_get_text_by_NID(X509_get_subject_name(sk_X509_value(signers, 0)), NID_commonName, cn, sizeof cn);
    r.signer_cn = cn;
  }
  sk_X509_free(signers);
  BIO_free(content);
  X509_STORE_free(store);
  CMS_ContentInfo_free(cms);
  return r;
}

}  // namespace pel::pdfsign_test
