#include "core/pdfsign/MPdfSigner.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace pel::core {

namespace {

struct Freed {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(X509* p) const { X509_free(p); }
  void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
  void operator()(PKCS7* p) const { PKCS7_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Freed>;

[[noreturn]] void fail(const std::string& prefix) {
  const unsigned long code = ERR_peek_last_error();
  char text[256] = "";
  if (code != 0) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  throw TLitePDFException(code, prefix + (code != 0 ? text : "neznámá chyba"));
}

}  // namespace

MPdfSigner::~MPdfSigner() { WipePassword(); }

void MPdfSigner::SetCertificate(std::string pfx_path, std::string password) {
  WipePassword();
  pfx_path_ = std::move(pfx_path);
  password_ = std::move(password);
}

void MPdfSigner::WipePassword() {
  if (!password_.empty()) OPENSSL_cleanse(password_.data(), password_.size());
  password_.clear();
  password_.shrink_to_fit();
}

void MPdfSigner::Clear() {
  data_.clear();
  position_ = -1;
  failure_ = nullptr;
}

void MPdfSigner::AppendSignatureData(const std::uint8_t* bytes, std::uint32_t count) {
  if (count == 0) return;
  if (data_.size() > std::numeric_limits<std::size_t>::max() - count) throw std::overflow_error("Integer overflow");
  data_.insert(data_.end(), bytes, bytes + count);
  position_ = static_cast<std::int64_t>(data_.size());
}

void MPdfSigner::FinishSignature(std::uint8_t* signature, std::uint32_t* count) {
  struct Wipe {
    MPdfSigner* s;
    ~Wipe() { s->WipePassword(); }
  } wipe{this};  // used once, whatever happens

  std::ifstream in(pfx_path_, std::ios::binary);
  const std::string blob((std::istreambuf_iterator<char>(in)), {});
  Owned<BIO> blob_bio(BIO_new_mem_buf(blob.data(), static_cast<int>(blob.size())));
  Owned<PKCS12> p12(blob.empty() ? nullptr : d2i_PKCS12_bio(blob_bio.get(), nullptr));
  EVP_PKEY* key_raw = nullptr;
  X509* cert_raw = nullptr;
  STACK_OF(X509)* ca_raw = nullptr;
  if (!p12 || PKCS12_parse(p12.get(), password_.c_str(), &key_raw, &cert_raw, &ca_raw) != 1)
    fail("Chyba načtení certifikátu: ");
  Owned<EVP_PKEY> key(key_raw);
  Owned<X509> cert(cert_raw);
  Owned<STACK_OF(X509)> ca(ca_raw);
  if (!cert || !key) fail("Certifikát nenalezen: ");

  Owned<BIO> data(BIO_new_mem_buf(data_.data(), static_cast<int>(data_.size())));
  constexpr int kFlags = PKCS7_DETACHED | PKCS7_BINARY | PKCS7_PARTIAL;
  Owned<PKCS7> p7(PKCS7_sign(nullptr, nullptr, nullptr, nullptr, kFlags));
  if (!p7 || PKCS7_sign_add_signer(p7.get(), cert.get(), key.get(), EVP_sha256(), kFlags) == nullptr ||
      PKCS7_add_certificate(p7.get(), cert.get()) != 1 || PKCS7_final(p7.get(), data.get(), kFlags) != 1)
    fail("Chyba při podpisu dat: ");
  const int size = i2d_PKCS7(p7.get(), nullptr);
  if (size <= 0) fail("Chyba při podpisu dat: ");
  if (static_cast<std::uint32_t>(size) > *count)
    throw TLitePDFException(0, "Chyba při podpisu dat: podpis (" + std::to_string(size) +
                                   " B) je větší než místo pro něj (" + std::to_string(*count) + " B)");
  unsigned char* out = signature;
  (void)i2d_PKCS7(p7.get(), &out);
  *count = static_cast<std::uint32_t>(size);
}

void MPdfSigner::RethrowCallbackFailure() {
  if (failure_) {
    std::exception_ptr f = failure_;
    failure_ = nullptr;
    std::rethrow_exception(f);
  }
}

extern "C" void AppendSignatureDataCallback(const unsigned char* bytes, unsigned int count, void* user_data) {
  auto* signer = static_cast<MPdfSigner*>(user_data);
  try {
    signer->AppendSignatureData(bytes, count);
  } catch (...) {
    signer->KeepCallbackFailure(std::current_exception());
  }
}

extern "C" void FinishSignatureCallback(unsigned char* signature, unsigned int* count, void* user_data) {
  auto* signer = static_cast<MPdfSigner*>(user_data);
  try {
    signer->FinishSignature(signature, count);
  } catch (...) {
    *count = 0;
    signer->KeepCallbackFailure(std::current_exception());
  }
}

}  // namespace pel::core
