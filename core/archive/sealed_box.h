#pragma once
// Authenticated sealing of a short secret (AES-256-GCM) and the slow,
// salted key derivation (PBKDF2-HMAC-SHA256) that turns a text into a key,
// on OpenSSL. A sealed value is the 12-byte nonce, the cipher text and the
// 16-byte tag; the additional data bound to it must be given again to open
// it, so a value moved under another name does not open.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pel::core {

inline constexpr std::size_t kSealKeyBytes = 32;
inline constexpr std::size_t kSealNonceBytes = 12;
inline constexpr std::size_t kSealTagBytes = 16;

// `length` bytes of PBKDF2-HMAC-SHA256; CipherError when OpenSSL fails.
[[nodiscard]] std::string DerivePbkdf2Sha256(std::string_view secret, std::string_view salt, int iterations,
                                             std::size_t length);
// Bytes from the system's random source; CipherError when it gives none.
[[nodiscard]] std::string SecureRandomBytes(std::size_t count);

// nullopt when the key is not kSealKeyBytes long or OpenSSL fails.
[[nodiscard]] std::optional<std::string> SealAes256Gcm(std::string_view key, std::string_view plain,
                                                       std::string_view additional);
// nullopt when the value is cut, damaged, or sealed under another key or
// other additional data.
[[nodiscard]] std::optional<std::string> OpenAes256Gcm(std::string_view key, std::string_view sealed,
                                                       std::string_view additional);

}  // namespace pel::core
