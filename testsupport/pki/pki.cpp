#include "testsupport/pki/pki.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace testsupport::pki {
namespace {

struct Free {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
};
template <class T>
using Own = std::unique_ptr<T, Free>;

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("pki: ") + what); }

std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(n));
}

Own<X509> ReadCert(const std::string& pem) {
  Own<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Own<X509> cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) Fail("certificate");
  return cert;
}

Own<EVP_PKEY> ReadKey(const std::string& pem) {
  Own<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  Own<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) Fail("key");
  return key;
}

void AddExt(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) Fail("extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

void AddName(X509_NAME* name, const char* field, const std::string& value) {
  if (value.empty()) return;
  X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0);
}

Issued Finish(X509* cert, EVP_PKEY* key, EVP_PKEY* signer) {
  if (X509_sign(cert, signer, EVP_sha256()) == 0) Fail("sign");
  Issued out;
  Own<BIO> c(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(c.get(), cert);
  out.cert_pem = BioText(c.get());
  Own<BIO> k(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(k.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  out.key_pem = BioText(k.get());
  Own<BIGNUM> bn(ASN1_INTEGER_to_BN(X509_get_serialNumber(cert), nullptr));
  char* hex = BN_bn2hex(bn.get());
  out.serial_hex = hex;
  OPENSSL_free(hex);
  return out;
}

void SetSerial(X509* cert, std::uint64_t serial) {
  if (serial == 0) {
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    bytes[0] &= 0x7f;
    bytes[0] |= 0x10;
    for (unsigned char b : bytes) serial = (serial << 8) | b;
  }
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serial);
}

}  // namespace

Issued MakeCa(const std::string& common_name) {
  Own<EVP_PKEY> key(EVP_RSA_gen(2048));
  Own<X509> cert(X509_new());
  if (!key || !cert) Fail("new");
  X509_set_version(cert.get(), 2);
  SetSerial(cert.get(), 0);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3650L * 86400);
  X509_NAME* name = X509_get_subject_name(cert.get());
  AddName(name, "C", "CZ");
  AddName(name, "O", "Zkušební autorita");
  AddName(name, "CN", common_name);
  X509_set_issuer_name(cert.get(), name);
  X509_set_pubkey(cert.get(), key.get());
  AddExt(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExt(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExt(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
  return Finish(cert.get(), key.get(), key.get());
}

Issued MakeLeaf(const Issued& ca, const std::string& common_name, const LeafOptions& options) {
  Own<X509> ca_cert = ReadCert(ca.cert_pem);
  Own<EVP_PKEY> ca_key = ReadKey(ca.key_pem);
  Own<EVP_PKEY> key(EVP_RSA_gen(2048));
  Own<X509> cert(X509_new());
  if (!key || !cert) Fail("new");
  X509_set_version(cert.get(), 2);
  SetSerial(cert.get(), options.serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), static_cast<long>(options.valid_from_days) * 86400 - 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(options.valid_days) * 86400);
  X509_NAME* name = X509_get_subject_name(cert.get());
  AddName(name, "C", "CZ");
  AddName(name, "O", options.organisation);
  AddName(name, "CN", common_name);
  AddName(name, "emailAddress", options.email);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(ca_cert.get()));
  X509_set_pubkey(cert.get(), key.get());
  AddExt(cert.get(), ca_cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExt(cert.get(), ca_cert.get(), NID_key_usage,
         "critical,digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment");
  AddExt(cert.get(), ca_cert.get(), NID_ext_key_usage, "emailProtection,serverAuth,clientAuth");
  std::string alt;
  if (!options.email.empty()) alt = "email:" + options.email;
  for (const std::string& dns : options.dns_names) alt += (alt.empty() ? "" : ",") + ("DNS:" + dns);
  if (!alt.empty()) AddExt(cert.get(), ca_cert.get(), NID_subject_alt_name, alt);
  return Finish(cert.get(), key.get(), ca_key.get());
}

std::string CertDer(const Issued& issued) {
  Own<X509> cert = ReadCert(issued.cert_pem);
  unsigned char* der = nullptr;
  const int n = i2d_X509(cert.get(), &der);
  if (n <= 0) Fail("der");
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
  OPENSSL_free(der);
  return out;
}

bool WritePfx(const std::string& path, const Issued& leaf, const std::string& password, const Issued* ca) {
  Own<X509> cert = ReadCert(leaf.cert_pem);
  Own<EVP_PKEY> key = ReadKey(leaf.key_pem);
  STACK_OF(X509)* chain = sk_X509_new_null();
  if (ca) sk_X509_push(chain, ReadCert(ca->cert_pem).release());
  Own<PKCS12> p12(PKCS12_create(password.c_str(), "zkouska", key.get(), cert.get(), chain, 0, 0, 0, 0, 0));
  sk_X509_pop_free(chain, X509_free);
  if (!p12) return false;
  unsigned char* der = nullptr;
  const int n = i2d_PKCS12(p12.get(), &der);
  if (n <= 0) return false;
  const bool ok = WriteFile(path, std::string(reinterpret_cast<char*>(der), static_cast<std::size_t>(n)));
  OPENSSL_free(der);
  return ok;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace testsupport::pki
