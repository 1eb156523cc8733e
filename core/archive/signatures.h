#pragma once
// Digests of downloaded bytes and the check of a detached signature, for
// whatever the suite fetches and then puts in place or runs. Raw bytes in,
// digests as hexadecimal text out.

#include <string>
#include <string_view>

namespace pel::core {

// 32 / 64 upper-case hexadecimal digits of the bytes' MD5 / SHA-256 digest.
[[nodiscard]] std::string Md5HexOfBytes(std::string_view bytes);
[[nodiscard]] std::string Sha256HexOfBytes(std::string_view bytes);

// True only when `signature` (DER, as `openssl dgst -sha256 -sign` writes
// it) is a valid signature of `data` under the public key given as PEM text
// (RSA, EC or Ed25519). Any failure, a damaged key included, is false.
[[nodiscard]] bool VerifyDetachedSignature(std::string_view data, std::string_view signature,
                                           std::string_view public_key_pem);

}  // namespace pel::core
