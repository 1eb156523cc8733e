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

std::vector<std::uint8_t> MPdfSigner::MakeSignature(const std::uint8_t* bytes, std::size_t count) const {
  std::ifstream in(pfx_path_, std::ios::binary);
  const std::string blob((std::istreambuf_iterator<char>(in)), {});
  Owned<BIO> blob_bio(BIO_new_mem_buf(blob.data(), static_cast<int>(blob.size())));
  Owned<PKCS12> p12(blob.empty() ? nullptr : d2i_PKCS12_bio(blob_bio.get(), nullptr));
  EVP_PKEY* key_raw = nullptr;
  X509* cert_raw = nullptr;
  STACK_OF(X509)* ca_raw = nullptr;
  // PKCS12_parse gives the certificate that belongs to the key, wherever it
  // stands in the file: a CA certificate stored before it never signs.
  if (!p12 || PKCS12_parse(p12.get(), password_.c_str(), &key_raw, &cert_raw, &ca_raw) != 1)
    fail("Chyba načtení certifikátu: ");
  Owned<EVP_PKEY> key(key_raw);
  Owned<X509> cert(cert_raw);
  Owned<STACK_OF(X509)> ca(ca_raw);
  if (!cert || !key) fail("Certifikát nenalezen: ");

  Owned<BIO> data(BIO_new_mem_buf(count ? bytes : reinterpret_cast<const std::uint8_t*>(""), static_cast<int>(count)));
  constexpr int kFlags = PKCS7_DETACHED | PKCS7_BINARY | PKCS7_PARTIAL;
  Owned<PKCS7> p7(PKCS7_sign(nullptr, nullptr, nullptr, nullptr, kFlags));
  if (!p7 || PKCS7_sign_add_signer(p7.get(), cert.get(), key.get(), EVP_sha256(), kFlags) == nullptr ||
      PKCS7_add_certificate(p7.get(), cert.get()) != 1 || PKCS7_final(p7.get(), data.get(), kFlags) != 1)
    fail("Chyba při podpisu dat: ");
  const int size = i2d_PKCS7(p7.get(), nullptr);
  if (size <= 0) fail("Chyba při podpisu dat: ");
  std::vector<std::uint8_t> der(static_cast<std::size_t>(size));
  unsigned char* out = der.data();
  (void)i2d_PKCS7(p7.get(), &out);
  return der;
}

std::uint32_t MPdfSigner::RequiredSignatureSize() const {
  // The signature's size depends on the certificate and the key, not on the
  // data: a trial signature of nothing gives it; the room adds a margin for
  // the few bytes by which lengths and the signing time may differ.
  return static_cast<std::uint32_t>(MakeSignature(nullptr, 0).size()) + 512;
}

void MPdfSigner::FinishSignature(std::uint8_t* signature, std::uint32_t* count) {
  struct Wipe {
    MPdfSigner* s;
    ~Wipe() { s->WipePassword(); }
  } wipe{this};  // used once, whatever happens

  const std::vector<std::uint8_t> der = MakeSignature(data_.data(), data_.size());
  if (der.size() > *count)
    throw TLitePDFException(0, "Chyba při podpisu dat: podpis (" + std::to_string(der.size()) +
                                   " B) je větší než místo pro něj (" + std::to_string(*count) + " B)");
  std::memcpy(signature, der.data(), der.size());
  *count = static_cast<std::uint32_t>(der.size());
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
