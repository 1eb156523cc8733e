#pragma once
// The revision-6 password hash of AES-256 PDF files, many at once. Every
// employee's payslip has its own password, and each hash is a chain of some
// 70 rounds (AES-128-CBC over a few kilobytes, then a SHA-2 digest the
// result chooses) in which every step waits for the one before: one chain
// leaves most of the processor idle, so the chains of several files are
// worked side by side.

#include <openssl/types.h>

#include <cstddef>
#include <string>

namespace pel::reportengine {

struct Hash6Job {
  const std::string* password;   // prepared (NFKC, UTF-8), at most 127 bytes
  const unsigned char* salt;     // 8 bytes
  const unsigned char* u_value;  // the 48 bytes of U for an owner's hash, else null
  unsigned char* out;            // 32 bytes
};

// How the chains go: each through the library (no AES instructions); two at
// a time, their AES rounds interleaved (AES instructions); many at once in
// the lanes of vector registers (AVX-512, VAES and the SHA instructions).
enum class Hash6Way { kLibrary, kPairs, kLanes };

[[nodiscard]] bool Hash6WayAvailable(Hash6Way way);

// The hashes of `count` jobs the fastest way this processor has for so
// many; the lanes pay from two files' hashes on.
void Hash6(const Hash6Job* jobs, std::size_t count);
void Hash6(const Hash6Job* jobs, std::size_t count, Hash6Way way);

// One cipher context of the library, freed with its holder.
struct CipherContext {
  EVP_CIPHER_CTX* ctx;
  CipherContext();
  ~CipherContext();
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
};

// Whole blocks without padding; `length` a multiple of 16.
void EncryptBlocks(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv,
                   const unsigned char* in, int length, unsigned char* out);

}  // namespace pel::reportengine
