#include "core/archive/signatures.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <memory>

namespace pel::core {
namespace {

std::string hex_of(const unsigned char* digest, unsigned int len) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < len; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 15];
  }
  return text;
}

std::string digest_hex(const EVP_MD* md, std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1) return {};
  return hex_of(out, len);
}

}  // namespace

std::string Md5HexOfBytes(std::string_view bytes) { return digest_hex(EVP_md5(), bytes); }
// Every program proves its user's session by a SHA-256 digest as it starts.
// Through EVP the first digest of a process loads the system's OpenSSL
// configuration and starts the default provider, some 1.4 ms of a start
// that is otherwise 3-4 ms, and the provider is torn down again at exit;
// the digest's own functions compute the same bytes with the same code
// and start nothing.
// OpenSSL 3 keeps those functions as deprecated; the warning is silenced
// here alone, not by a macro before the headers, which a unity batch's
// earlier file would have included already.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string Sha256HexOfBytes(std::string_view bytes) {
  SHA256_CTX ctx;
  unsigned char out[SHA256_DIGEST_LENGTH];
  if (SHA256_Init(&ctx) != 1 || SHA256_Update(&ctx, bytes.data(), bytes.size()) != 1 ||
      SHA256_Final(out, &ctx) != 1)
    return {};
  return hex_of(out, SHA256_DIGEST_LENGTH);
}
#pragma GCC diagnostic pop

bool VerifyDetachedSignature(std::string_view data, std::string_view signature, std::string_view public_key_pem) {
  if (signature.empty() || public_key_pem.empty()) return false;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(public_key_pem.data(), static_cast<int>(public_key_pem.size())), &BIO_free);
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                         &EVP_PKEY_free);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) return false;
  // Ed25519 signs the message itself and takes no separate digest.
  const EVP_MD* md = EVP_PKEY_get_id(key.get()) == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

}  // namespace pel::core
