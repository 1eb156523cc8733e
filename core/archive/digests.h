#pragma once
// MD5 digests as text and two-key triple DES (EDE, ECB) of texts and
// streams under a key derived from a key text in one of five ways, and the
// program's 96-character key token that carries a key with a check value.
//
// The cipher stream keeps the layout of the stored data: whole 8-byte
// blocks, then one final block with the 0 to 7 remaining bytes, zero fill and
// the count of remaining bytes in its last byte (always present: n plain
// bytes give 8 * (n / 8 + 1) cipher bytes).
//
// Texts are UTF-8 in memory and are ciphered and digested as their
// single-byte (Windows-1250) bytes, as the stored data hold them. Streams
// are raw bytes. Encrypting lets errors propagate (CipherError);
// decrypting never throws: a wrong key or a damaged input gives an empty
// text or false.
//
// The two hexadecimal fillers and the default key text of key modes 1 to 3,
// and the key of the stored-report containers, are settings of the installation (the same in every program that reads
// data written with them), loaded at start with LoadCipherSettings.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TKey128 = std::array<std::uint8_t, 16>;
using TByteStream = std::vector<std::uint8_t>;

struct CipherSettings {
  std::string key_filler16;  // mode 1: 16 hexadecimal characters
  std::string key_filler32;  // mode 3: 32 hexadecimal digits
  std::string default_key;   // mode 2: 16 digits
  // The key of the stored-report containers and key files: 16 letters.
  std::string container_key;
  // The secret under which key files (.QJK) carry the payslip key: each
  // file's own key is derived from it with a salt of the file. Given to the
  // installations whose key files this one imports; unset, the container
  // key stands in, which every installation holds.
  std::string key_file_key;
};
void SetCipherSettings(CipherSettings settings);
[[nodiscard]] const CipherSettings& GetCipherSettings();
// Reads "KeyFiller16=", "KeyFiller32=", "DefaultKeyText=", "ContainerKey=" and "KeyFileKey=" lines of the
// installation's settings file; false (settings unchanged) when the file
// cannot be read or a value has the wrong form.
[[nodiscard]] bool LoadCipherSettings(const std::string& path);

void SetTokenBase(std::string_view text);
[[nodiscard]] std::string GetTokenBase();

[[nodiscard]] std::string Md5Hex(std::string_view text);
void Md5KeyFromText(std::string_view text, TKey128& key);
[[nodiscard]] std::string Md5DecimalText(std::string_view text);
void KeyFromTextOrFiller(std::string_view text, TKey128& key);
void KeyFromRepeatedText(std::string_view text, TKey128& key);
void KeyFromHexText(std::string_view text, TKey128& key);

[[nodiscard]] std::string InterleaveDecimalBytes(const TKey128& a, const TKey128& b);
[[nodiscard]] std::string MakeKeyToken(std::string_view key_source, std::string_view base);
[[nodiscard]] bool DecodeKeyToken(std::string_view token, TKey128& key, std::string& check);

[[nodiscard]] std::string Encrypt3DesText(std::string_view plain, std::string_view key_text,
                                          int mode);
[[nodiscard]] std::string Decrypt3DesText(std::string_view cipher, std::string_view key_text,
                                          int mode);
void Encrypt3DesStream(const TByteStream& input, TByteStream& output, std::string_view key_text,
                       int mode);
[[nodiscard]] bool Decrypt3DesStream(const TByteStream& input, TByteStream& output,
                                     std::string_view key_text, int mode);

}  // namespace pel::core
