#include "testsupport/pki/pki.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace pel::testsupport::pki {
namespace {

struct Free {
  void operator()(X509* p) const { X509_free(p); }
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
  void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
  void operator()(X509_STORE* p) const { X509_STORE_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("pki: ") + what); }

std::string bio_text(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(n));
}

Owned<X509> read_cert(const std::string& pem) {
  Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Owned<X509> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) fail("certificate PEM");
  return cert;
}

Owned<EVP_PKEY> read_key(const std::string& pem) {
  Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Owned<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) fail("key PEM");
  return key;
}

void add_ext(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  Owned<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
  if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) fail("extension");
}

void add_name(X509_NAME* name, const char* field, const std::string& value) {
  if (value.empty()) return;
  X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.c_str()), -1,
                             -1, 0);
}

void set_serial(X509* cert, std::uint64_t serial) {
  if (serial == 0) {
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    bytes[0] &= 0x7f;
    bytes[0] |= 0x10;  // always sixteen digits
    for (unsigned char b : bytes) serial = (serial << 8) | b;
  }
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serial);
}

Identity make(const std::string& cn, const Identity* issuer, const LeafOptions* leaf) {
  Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048)));
  if (!key) fail("key generation");
  Owned<X509> cert(X509_new());
  X509_set_version(cert.get(), 2);
  set_serial(cert.get(), leaf ? leaf->serial : 0);
  const long from_days = leaf ? leaf->valid_from_days : 0;
  const long days = leaf ? leaf->valid_days : 3650;
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), from_days * 86400 - 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  add_name(name, "C", "CZ");
  add_name(name, "O", leaf ? leaf->organisation : std::string("Zkušební autorita"));
  add_name(name, "CN", cn);
  if (leaf) add_name(name, "emailAddress", leaf->email);
  Owned<X509> issuer_cert;
  Owned<EVP_PKEY> issuer_key;
  if (issuer) {
    issuer_cert = read_cert(issuer->cert_pem);
    issuer_key = read_key(issuer->key_pem);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer_cert.get()));
  } else {
    X509_set_issuer_name(cert.get(), name);
  }
  X509* signer = issuer ? issuer_cert.get() : cert.get();
  add_ext(cert.get(), signer, NID_subject_key_identifier, "hash");
  add_ext(cert.get(), signer, NID_authority_key_identifier, "keyid");
  if (!leaf) {
    add_ext(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    add_ext(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    add_ext(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    add_ext(cert.get(), signer, NID_key_usage,
            "critical,digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment");
    add_ext(cert.get(), signer, NID_ext_key_usage,
            leaf->server ? "serverAuth,clientAuth,emailProtection" : "clientAuth,emailProtection");
    std::string san;
    if (!leaf->email.empty()) san = "email:" + leaf->email;
    for (const auto& d : leaf->dns_names) san += (san.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& ip : leaf->ip_addresses) san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    if (!san.empty()) add_ext(cert.get(), signer, NID_subject_alt_name, san);
  }
  if (X509_sign(cert.get(), issuer ? issuer_key.get() : key.get(), EVP_sha256()) <= 0) fail("signing");

  Identity out;
  Owned<BIO> cb(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(cb.get(), cert.get());
  out.cert_pem = bio_text(cb.get());
  Owned<BIO> kb(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(kb.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  out.key_pem = bio_text(kb.get());
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(cert.get()), nullptr);
  char* hex = BN_bn2hex(bn);
  out.serial_hex = hex;
  OPENSSL_free(hex);
  BN_free(bn);
  return out;
}

}  // namespace

std::string Identity::CertDer() const {
  auto cert = read_cert(cert_pem);
  unsigned char* der = nullptr;
  const int n = i2d_X509(cert.get(), &der);
  if (n <= 0) fail("DER");
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
  OPENSSL_free(der);
  return out;
}

std::string Identity::SubjectName() const {
  auto cert = read_cert(cert_pem);
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert.get()), 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB);
  return bio_text(bio.get());
}

Identity MakeCa(const std::string& common_name) { return make(common_name, nullptr, nullptr); }

Identity MakeLeaf(const Identity& issuer, const std::string& common_name, const LeafOptions& options) {
  return make(common_name, &issuer, &options);
}

Identity MakeLoopbackServer(const Identity& issuer) {
  LeafOptions o;
  o.server = true;
  o.dns_names = {"localhost"};
  o.ip_addresses = {"127.0.0.1"};
  return MakeLeaf(issuer, "localhost", o);
}

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WritePfx(const std::filesystem::path& file, const Identity& identity, const std::string& password,
              const Identity* issuer) {
  auto cert = read_cert(identity.cert_pem);
  auto key = read_key(identity.key_pem);
  STACK_OF(X509)* chain = nullptr;
  Owned<X509> ca;
  if (issuer) {
    ca = read_cert(issuer->cert_pem);
    chain = sk_X509_new_null();
    sk_X509_push(chain, ca.get());
  }
  Owned<PKCS12> p12(PKCS12_create(password.c_str(), "zkouska", key.get(), cert.get(), chain, 0, 0, 0, 0, 0));
  if (chain) sk_X509_free(chain);
  if (!p12) return false;
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  if (i2d_PKCS12_bio(bio.get(), p12.get()) != 1) return false;
  return WriteFile(file, bio_text(bio.get()));
}

namespace {

Owned<BIO> mem_of(const std::string& bytes) {
  return Owned<BIO>(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

std::string der_of(CMS_ContentInfo* cms) {
  Owned<BIO> out(BIO_new(BIO_s_mem()));
  if (i2d_CMS_bio(out.get(), cms) != 1) fail("CMS DER");
  return bio_text(out.get());
}

Owned<CMS_ContentInfo> cms_of(const std::string& der) {
  auto in = mem_of(der);
  Owned<CMS_ContentInfo> cms(d2i_CMS_bio(in.get(), nullptr));
  if (!cms) fail("not CMS");
  return cms;
}

}  // namespace

std::string SignDetached(const std::string& content, const Identity& signer) {
  auto cert = read_cert(signer.cert_pem);
  auto key = read_key(signer.key_pem);
  auto in = mem_of(content);
  Owned<CMS_ContentInfo> cms(
      CMS_sign(nullptr, nullptr, nullptr, in.get(), CMS_DETACHED | CMS_BINARY | CMS_PARTIAL));
  if (!cms) fail("CMS sign");
  if (!CMS_add1_signer(cms.get(), cert.get(), key.get(), EVP_sha256(), CMS_BINARY)) fail("CMS signer");
  auto again = mem_of(content);
  if (CMS_final(cms.get(), again.get(), nullptr, CMS_DETACHED | CMS_BINARY) != 1) fail("CMS final");
  return der_of(cms.get());
}

std::string EncryptFor(const std::string& content, const std::string& recipient_cert_der) {
  const auto* p = reinterpret_cast<const unsigned char*>(recipient_cert_der.data());
  Owned<X509> cert(d2i_X509(nullptr, &p, static_cast<long>(recipient_cert_der.size())));
  if (!cert) fail("recipient certificate");
  STACK_OF(X509)* to = sk_X509_new_null();
  sk_X509_push(to, cert.get());
  auto in = mem_of(content);
  Owned<CMS_ContentInfo> cms(CMS_encrypt(to, in.get(), EVP_des_ede3_cbc(), CMS_BINARY));
  sk_X509_free(to);
  if (!cms) fail("CMS encrypt");
  return der_of(cms.get());
}

std::string Decrypt(const std::string& enveloped_der, const Identity& recipient) {
  auto cms = cms_of(enveloped_der);
  auto cert = read_cert(recipient.cert_pem);
  auto key = read_key(recipient.key_pem);
  Owned<BIO> out(BIO_new(BIO_s_mem()));
  if (CMS_decrypt(cms.get(), key.get(), cert.get(), nullptr, out.get(), CMS_BINARY) != 1) {
    ERR_clear_error();
    fail("CMS decrypt");
  }
  return bio_text(out.get());
}

bool VerifyDetached(const std::string& signature_der, const std::string& content, const std::string& trusted_ca_pem) {
  Owned<CMS_ContentInfo> cms;
  try {
    cms = cms_of(signature_der);
  } catch (const std::runtime_error&) {
    return false;
  }
  Owned<X509_STORE> store(X509_STORE_new());
  unsigned flags = CMS_BINARY;
  Owned<X509> ca;
  if (!trusted_ca_pem.empty()) {
    ca = read_cert(trusted_ca_pem);
    X509_STORE_add_cert(store.get(), ca.get());
  } else {
    flags |= CMS_NO_SIGNER_CERT_VERIFY;
  }
  auto in = mem_of(content);
  const bool ok = CMS_verify(cms.get(), nullptr, store.get(), in.get(), nullptr, flags) == 1;
  ERR_clear_error();
  return ok;
}

}  // namespace pel::testsupport::pki
