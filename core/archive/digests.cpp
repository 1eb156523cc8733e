/*
 * Turns key texts into 16-byte keys, and runs texts and byte streams through triple DES under
 * them. Texts first pass through the single-byte conversion, so every digest, key length and
 * cipher count here is in those bytes, not in UTF-8 ones. A mode number picks the key derivation,
 * and the same number and key text must be given to encrypt and to decrypt. The installation's
 * settings and the token base are process-wide state that has to be set before the derivations
 * that read them. Helpers report failure by throwing, and the decrypting entry points turn that
 * into an empty result or false.
 */
#include "core/archive/digests.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <optional>

#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"

namespace pel::core {
namespace {

// Built on first use, so it is ready even for code that runs during static initialisation. Access
// takes no lock: set the values before other threads derive keys.
CipherSettings& settings() {
  static CipherSettings s;
  return s;
}

std::string& token_base() {
  static std::string base;
  return base;
}

// The single-byte form of a text, as stored data hold it.
std::string stored_bytes(std::string_view text) {
  const auto b = FromUtf8(CodeTable::Windows1250, text);
  return std::string(b.begin(), b.end());
}

// The length check ties the digest to the 16 bytes of the key type, which lets a digest serve
// directly as a key.
TKey128 md5_of(std::string_view bytes) {
  TKey128 out{};
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr) != 1 ||
      len != out.size())
    throw CipherError("MD5 nelze spočítat");
  return out;
}

std::string hex_upper(const TKey128& d) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : d) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Fixed width, so digits can be found by position later: 7 gives "007", 205 gives "205".
std::string three_digits(std::uint8_t b) {
  return {char('0' + b / 100), char('0' + b / 10 % 10), char('0' + b % 10)};
}

// Bytes past the sixteenth are dropped, and a shorter source leaves zeros at the end.
void copy_key(std::string_view bytes, TKey128& key) {
  key.fill(0);
  for (std::size_t i = 0; i < key.size() && i < bytes.size(); ++i)
    key[i] = static_cast<std::uint8_t>(bytes[i]);
}

// Lower-case letters count as no digit, so fillers in the settings file must be upper case.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_hex_text(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (hex_digit(c) < 0) return false;
  return true;
}

bool is_letter_text(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// A secret of at least `length` printable characters without spaces; an
// empty one leaves the setting unset.
bool is_secret_text(const std::string& s, std::size_t length) {
  if (s.empty()) return true;
  if (s.size() < length) return false;
  for (char c : s)
    if (c <= ' ' || c > '~') return false;
  return true;
}

bool is_digit_text(const std::string& s, std::size_t length) {
  if (s.size() != length) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Any number other than 0, 1 and 3 lands in the repeated-text derivation. Mode 4 has a meaning of
// its own only in Decrypt3DesStream, which handles it before coming here.
void key_for_mode(std::string_view key_text, int mode, TKey128& key) {
  switch (mode) {
    case 0: Md5KeyFromText(key_text, key); return;
    case 1: KeyFromTextOrFiller(key_text, key); return;
    case 3: KeyFromHexText(key_text, key); return;
    default: KeyFromRepeatedText(key_text, key); return;
  }
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};

// Two-key triple DES in ECB mode over whole blocks, without padding.
void des_ede_ecb(const TKey128& key, bool encrypt, const std::uint8_t* in, std::size_t n,
                 std::uint8_t* out) {
  // The fetched cipher and the context are both owned here, so they are released on the throwing
  // paths too.
  std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr));
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!cipher || !ctx ||
      EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), nullptr, encrypt ? 1 : 0,
                         nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
    throw CipherError("Šifru 3DES nelze připravit");
  std::size_t done = 0;
  // `n` must be a multiple of 8. The chunk size is one as well, so with padding off each update
  // gives back exactly what it was fed, and no final call is needed.
  while (done < n) {
    // EVP takes int lengths: go in chunks.
    const int chunk = static_cast<int>(std::min<std::size_t>(n - done, 1 << 26));
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), out + done, &len, in + done, chunk) != 1 || len != chunk)
      throw CipherError("Chyba šifrování 3DES");
    done += static_cast<std::size_t>(chunk);
  }
}

TByteStream encrypt_bytes(std::string_view plain, const TKey128& key) {
  // For 11 bytes, `full` is 8 and `rest` 3: the buffer grows to 16 bytes and byte 15 holds 3. For
  // 8 bytes `rest` is 0 and a whole extra block follows.
  const std::size_t full = plain.size() / 8 * 8;
  const std::size_t rest = plain.size() - full;
  // Whole blocks, then the final block: the remaining bytes, zero fill and
  // their count in its last byte.
  TByteStream block(plain.begin(), plain.end());
  block.resize(full + 8, 0);
  block[full + 7] = static_cast<std::uint8_t>(rest);
  TByteStream out(block.size());
  des_ede_ecb(key, true, block.data(), block.size(), out.data());
  return out;
}

TByteStream decrypt_bytes(const std::uint8_t* data, std::size_t n, const TKey128& key) {
  if (n == 0 || n % 8 != 0) throw CipherError("Invalid file format");
  TByteStream out(n);
  des_ede_ecb(key, false, data, n, out.data());
  // The reverse of the final block's layout: 16 bytes whose last one is 3 give 16 - 8 + 3 = 11. A
  // count above 7 cannot come from encrypt_bytes, so it is refused.
  const std::size_t rest = out.back();
  if (rest > 7) throw CipherError("Invalid file format");
  out.resize(n - 8 + rest);
  return out;
}

std::string base64_encode(const TByteStream& bytes) {
  return EncodeBase64Standard(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TByteStream base64_decode(std::string_view text) {
  const std::optional<std::string> bytes = DecodeBase64Strict(text);
  if (!bytes) throw CipherError("Chybný text Base64");
  return TByteStream(bytes->begin(), bytes->end());
}

}  // namespace

// ---- settings and token base -----------------------------------------------------

void SetCipherSettings(CipherSettings s) { settings() = std::move(s); }
// The reference is to the live settings, so a later SetCipherSettings changes what its holder
// sees.
const CipherSettings& GetCipherSettings() { return settings(); }

bool LoadCipherSettings(const std::string& path) {
  IniFile ini;
  if (!ini.Load(path)) return false;
  // Work goes on in a copy that is stored only after every value has passed, so a bad line cannot
  // leave half of the new settings in force. A key absent from the file keeps its present value.
  CipherSettings s = settings();
  const auto read = [&](const char* key, std::string& target, bool (*valid)(const std::string&, std::size_t),
                        std::size_t length) {
    if (!ini.ValueExists("Cipher", key)) return true;
    const std::string value = TrimSpaces(ini.ReadString("Cipher", key));
    if (!valid(value, length)) return false;
    target = value;
    return true;
  };
  if (!read("KeyFiller16", s.key_filler16, is_hex_text, 16) || !read("KeyFiller32", s.key_filler32, is_hex_text, 32) ||
      !read("DefaultKeyText", s.default_key, is_digit_text, 16) ||
      !read("ContainerKey", s.container_key, is_letter_text, 16) ||
      !read("KeyFileKey", s.key_file_key, is_secret_text, 16))
    return false;
  SetCipherSettings(std::move(s));
  return true;
}

void SetTokenBase(std::string_view text) { token_base() = std::string(text); }
std::string GetTokenBase() { return token_base(); }

// ---- digests and keys -------------------------------------------------------------

std::string Md5Hex(std::string_view text) { return hex_upper(md5_of(stored_bytes(text))); }

void Md5KeyFromText(std::string_view text, TKey128& key) { key = md5_of(stored_bytes(text)); }

std::string Md5DecimalText(std::string_view text) {
  std::string out;
  for (std::uint8_t b : md5_of(stored_bytes(text))) out += three_digits(b);
  return out;
}

// A text under 16 bytes is replaced by the filler as a whole, not topped up: 15 bytes are ignored,
// 16 or more give their first 16. The filler's characters are used as bytes here, not read as
// hexadecimal.
void KeyFromTextOrFiller(std::string_view text, TKey128& key) {
  std::string bytes = stored_bytes(text);
  if (bytes.size() < 16) bytes = settings().key_filler16;
  copy_key(bytes, key);
}

// The text is doubled until it is long enough, then cut: "ABCDE" grows to 10 and 20 bytes and
// gives "ABCDEABCDEABCDEA". The loop's test for emptiness keeps it from running forever when the
// default text is unset too.
void KeyFromRepeatedText(std::string_view text, TKey128& key) {
  std::string bytes = stored_bytes(text);
  if (bytes.empty()) bytes = settings().default_key;
  while (!bytes.empty() && bytes.size() < 16) bytes += bytes;
  copy_key(bytes, key);
}

void KeyFromHexText(std::string_view text, TKey128& key) {
  // The filler completes a short text: "A1" is followed by the filler's first 30 digits. Zeros are
  // added only if both together are shorter than 32.
  std::string hex = stored_bytes(text) + settings().key_filler32;
  hex.resize(32, '0');
  for (std::size_t i = 0; i < 16; ++i) {
    // A character that is no digit counts as -1, and the mask brings the sum back into a byte:
    // "G1" gives -16 + 1 = -15, so 241. "FF" becomes 254, so no key byte is 255.
    const int v = (hex_digit(hex[2 * i]) * 16 + hex_digit(hex[2 * i + 1])) & 0xFF;
    key[i] = static_cast<std::uint8_t>(v == 255 ? 254 : v);
  }
}

// ---- key token --------------------------------------------------------------------

std::string InterleaveDecimalBytes(const TKey128& a, const TKey128& b) {
  std::string out;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::string x = three_digits(a[i]);
    const std::string y = three_digits(b[i]);
    for (int k = 0; k < 3; ++k) {
      out += x[k];
      out += y[k];
    }
  }
  return out;
}

// The key half equals the mode 0 key of `key_source`. The other half is the check, so a reader
// must have set the same `base` with SetTokenBase to accept the token.
std::string MakeKeyToken(std::string_view key_source, std::string_view base) {
  return InterleaveDecimalBytes(md5_of(stored_bytes(key_source)), md5_of(stored_bytes(base)));
}

// Undoes InterleaveDecimalBytes: of each six characters the even places hold a key byte and the
// odd ones the check. "200057" gives key byte 205 and check digits "007". True means only that the
// length was right; comparing `check` is left to the caller.
bool DecodeKeyToken(std::string_view token, TKey128& key, std::string& check) {
  if (token.size() != 96) return false;
  check.clear();
  for (std::size_t i = 0; i < 16; ++i) {
    const std::string_view g = token.substr(6 * i, 6);
    int v = 0;
    bool number = true;
    for (int k : {0, 2, 4}) {
      if (g[k] < '0' || g[k] > '9') number = false;
      v = v * 10 + (g[k] - '0');
      check += g[k + 1];
    }
    // A group with a non-digit gives 0, and a number above 255 keeps its low byte: 300 becomes 44.
    key[i] = number ? static_cast<std::uint8_t>(v & 0xFF) : 0;
  }
  return true;
}

// ---- triple DES ---------------------------------------------------------------------

std::string Encrypt3DesText(std::string_view plain, std::string_view key_text, int mode) {
  TKey128 key{};
  key_for_mode(key_text, mode, key);
  return base64_encode(encrypt_bytes(stored_bytes(plain), key));
}

std::string Decrypt3DesText(std::string_view cipher, std::string_view key_text, int mode) {
  // Encrypting even an empty text gives one block, so an empty cipher text is no product of
  // Encrypt3DesText. An empty answer may thus mean an empty plain text or a failure.
  if (cipher.empty()) return {};
  try {
    TKey128 key{};
    key_for_mode(key_text, mode, key);
    const TByteStream data = base64_decode(cipher);
    const TByteStream plain = decrypt_bytes(data.data(), data.size(), key);
    return ToUtf8(CodeTable::Windows1250,
                  std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
  } catch (...) {
    return {};
  }
}

void Encrypt3DesStream(const TByteStream& input, TByteStream& output, std::string_view key_text,
                       int mode) {
  TKey128 key{};
  key_for_mode(key_text, mode, key);
  // The result is complete before it is assigned, so `input` and `output` may be the same vector.
  output = encrypt_bytes(
      std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), key);
}

bool Decrypt3DesStream(const TByteStream& input, TByteStream& output, std::string_view key_text,
                       int mode) {
  try {
    TKey128 key{};
    if (mode == 4) {
      // Without a token base there is nothing to hold the token's check against, so mode 4 is
      // refused.
      if (token_base().empty()) return false;
      const std::string expected = Md5DecimalText(token_base());
      std::string check;
      if (!DecodeKeyToken(key_text, key, check) || check != expected) return false;
    } else {
      key_for_mode(key_text, mode, key);
    }
    // Reached only once the key is settled; a failure inside throws before the assignment, leaving
    // `output` as it was.
    output = decrypt_bytes(input.data(), input.size(), key);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace pel::core
