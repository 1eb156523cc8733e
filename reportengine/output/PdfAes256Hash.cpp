#include "reportengine/output/PdfAes256Hash.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace pel::reportengine {
namespace {

// Looked up once: an implicit look-up at every one of the derivation's
// rounds would cost more than the round.
struct Algorithms {
  EVP_CIPHER* aes128_cbc = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  EVP_MD* sha[3] = {EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_fetch(nullptr, "SHA384", nullptr),
                    EVP_MD_fetch(nullptr, "SHA512", nullptr)};
  Algorithms() {
    if (!aes128_cbc || !sha[0] || !sha[1] || !sha[2]) throw std::runtime_error("PDF: OpenSSL nemá AES nebo SHA-2");
  }
};

const Algorithms& Crypto() {
  static const Algorithms algorithms;
  return algorithms;
}

void Digest(const EVP_MD* md, const unsigned char* data, std::size_t length, unsigned char* out) {
  unsigned int written = 0;
  if (EVP_Digest(data, length, out, &written, md, nullptr) != 1) throw std::runtime_error("PDF: SHA-2 selhalo");
}

constexpr int kLongestText = (127 + 64 + 48) * 64;

// One hash as a chain of rounds: each enciphers 64 copies of the password,
// the last hash and U (for the owner's) by AES-128-CBC under that hash and
// hashes the result again by the digest its first bytes choose.
class Hash6Chain {
 public:
  void Start(const Hash6Job& job) {
    job_ = &job;
    u_length_ = job.u_value ? 48 : 0;
    k_length_ = 32;
    round_ = 0;
    const std::string& password = *job.password;
    unsigned char first[127 + 8 + 48];
    std::memcpy(first, password.data(), password.size());
    std::memcpy(first + password.size(), job.salt, 8);
    if (job.u_value) std::memcpy(first + password.size() + 8, job.u_value, 48);
    Digest(Crypto().sha[0], first, password.size() + 8 + static_cast<std::size_t>(u_length_), k_);
  }

  // The round's text to encipher, its length a multiple of 16 (64 times
  // anything); the round's key is the hash's first 16 bytes, its initial
  // vector the next 16.
  int Prepare() {
    const std::string& password = *job_->password;
    const auto password_length = static_cast<int>(password.size());
    const int part = password_length + k_length_ + u_length_;
    std::memcpy(text_, password.data(), password.size());
    std::memcpy(text_ + password_length, k_, static_cast<std::size_t>(k_length_));
    if (job_->u_value) std::memcpy(text_ + password_length + k_length_, job_->u_value, 48);
    // Six doubling copies: 63 small copies one by one were a tenth of the
    // round's AES.
    length_ = part * 64;
    for (int done = part; done < length_; done *= 2) std::memcpy(text_ + done, text_, static_cast<std::size_t>(done));
    return length_;
  }
  [[nodiscard]] int Length() const { return length_; }
  [[nodiscard]] const unsigned char* Key() const { return k_; }
  [[nodiscard]] const unsigned char* Text() const { return text_; }
  unsigned char* Enciphered() { return enciphered_; }

  // The digest the enciphered text asks for: its first 16 bytes as a
  // number modulo 3 (256 leaves 1 modulo 3); 0 SHA-256, 1 SHA-384, 2 SHA-512.
  [[nodiscard]] int Due() const {
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) sum += enciphered_[i];
    return static_cast<int>(sum % 3);
  }
  // The round's digest; true once the chain is done: at least 64 rounds,
  // then until the last byte enciphered is at most the round's number less 32.
  bool Finish() {
    const int which = Due();
    Digest(Crypto().sha[which], enciphered_, static_cast<std::size_t>(length_), k_);
    ++round_;
    k_length_ = 32 + 16 * which;
    return round_ >= 64 && enciphered_[length_ - 1] <= round_ - 32;
  }
  void Result() const { std::memcpy(job_->out, k_, 32); }

 private:
  const Hash6Job* job_ = nullptr;
  int u_length_ = 0;
  unsigned char k_[64];
  int k_length_ = 32;
  int round_ = 0;
  int length_ = 0;
  unsigned char text_[kLongestText];
  // Room after the text for a digest's padding, written in place.
  unsigned char enciphered_[kLongestText + 256];
};

// Some 30 KB: kept off the stack, one for the thread.
Hash6Chain& Chain() {
  static thread_local const auto chain = std::make_unique<Hash6Chain>();
  return *chain;
}

}  // namespace

void EncryptBlocks(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv,
                   const unsigned char* in, int length, unsigned char* out) {
  int written = 0;
  if (EVP_EncryptInit_ex2(ctx, cipher, key, iv, nullptr) != 1 || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1 ||
      EVP_EncryptUpdate(ctx, out, &written, in, length) != 1 || written != length)
    throw std::runtime_error("PDF: šifrování AES selhalo");
}

void Hash6(const Hash6Job* jobs, std::size_t count) {
  CipherContext c;
  Hash6Chain& chain = Chain();
  for (std::size_t j = 0; j < count; ++j) {
    chain.Start(jobs[j]);
    do {
      chain.Prepare();
      EncryptBlocks(c.ctx, Crypto().aes128_cbc, chain.Key(), chain.Key() + 16, chain.Text(), chain.Length(),
                    chain.Enciphered());
    } while (!chain.Finish());
    chain.Result();
  }
}

CipherContext::CipherContext() : ctx(EVP_CIPHER_CTX_new()) {
  if (!ctx) throw std::bad_alloc();
}
CipherContext::~CipherContext() { EVP_CIPHER_CTX_free(ctx); }

}  // namespace pel::reportengine
