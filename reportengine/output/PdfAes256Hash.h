#pragma once
// The revision-6 password hash of AES-256 PDF files: a chain of some 70
// rounds (AES-128-CBC over a few kilobytes, then a SHA-2 digest the result
// chooses), each round through the cipher library, which takes the
// processor's AES and SHA instructions where it has them.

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

// The hashes of `count` jobs, one after the other.
void Hash6(const Hash6Job* jobs, std::size_t count);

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
