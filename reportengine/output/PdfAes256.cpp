#include "reportengine/output/PdfAes256.h"

#include "reportengine/output/PdfAes256Hash.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pel::reportengine {
namespace {

// Looked up once: an implicit look-up at every one of the derivation's
// rounds would cost more than the round.
struct Algorithms {
  EVP_CIPHER* aes256_cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_CIPHER* aes256_ecb = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
  Algorithms() {
    if (!aes256_cbc || !aes256_ecb) throw std::runtime_error("PDF: OpenSSL nemá AES");
  }
};

const Algorithms& Crypto() {
  static const Algorithms algorithms;
  return algorithms;
}

void Random(unsigned char* out, int length) {
  if (RAND_bytes(out, length) != 1) throw std::runtime_error("PDF: chybí náhodná čísla");
}

// A password as the format hashes it: spaces of other kinds as the plain
// space, the characters meant to be invisible left out, the text in
// compatibility composition (NFKC), in UTF-8, at most 127 bytes.
std::string PreparedPassword(const std::string& password) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(password);
  icu::UnicodeString mapped;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 ch = text.char32At(i);
    i += U16_LENGTH(ch);
    const bool space = ch == 0x00A0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200B) || ch == 0x202F ||
                       ch == 0x205F || ch == 0x3000;
    const bool nothing = ch == 0x00AD || ch == 0x034F || ch == 0x1806 || (ch >= 0x180B && ch <= 0x180D) ||
                         ch == 0x200C || ch == 0x200D || ch == 0x2060 || (ch >= 0xFE00 && ch <= 0xFE0F) ||
                         ch == 0xFEFF;
    if (space)
      mapped.append(static_cast<UChar32>(0x20));
    else if (!nothing)
      mapped.append(ch);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  std::string out;
  if (U_SUCCESS(status)) {
    const icu::UnicodeString normal = nfkc->normalize(mapped, status);
    if (U_SUCCESS(status)) normal.toUTF8String(out);
  }
  if (U_FAILURE(status)) out = password;
  if (out.size() > 127) out.resize(127);
  return out;
}

// A binary string as the PDF's hexadecimal text: the library's own strings
// would read a leading byte-order mark of chance as a text's.
PoDoFo::PdfVariant HexString(const unsigned char* data, std::size_t length) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * length + 2);
  text += '<';
  for (std::size_t i = 0; i < length; ++i) {
    text += digits[data[i] >> 4];
    text += digits[data[i] & 15];
  }
  text += '>';
  return PoDoFo::PdfVariant(PoDoFo::PdfData(text.c_str()));
}

bool Marked(const unsigned char* b) { return (b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE); }

PoDoFo::PdfString BinaryString(const unsigned char* data, std::size_t length) {
  return PoDoFo::PdfString(reinterpret_cast<const char*>(data), static_cast<PoDoFo::pdf_long>(length), true);
}

// AES-256-CBC under the file's key with a fresh initial vector before the
// text, padded as the format asks (PKCS#7).
std::vector<unsigned char> Encipher(CipherContext& c, const unsigned char key[32], const unsigned char* data,
                                    std::size_t length) {
  std::vector<unsigned char> out(16 + length + 16);
  Random(out.data(), 16);
  int first = 0;
  int last = 0;
  if (EVP_EncryptInit_ex2(c.ctx, Crypto().aes256_cbc, key, out.data(), nullptr) != 1 ||
      EVP_EncryptUpdate(c.ctx, out.data() + 16, &first, data, static_cast<int>(length)) != 1 ||
      EVP_EncryptFinal_ex(c.ctx, out.data() + 16 + first, &last) != 1)
    throw std::runtime_error("PDF: šifrování AES selhalo");
  out.resize(16 + static_cast<std::size_t>(first + last));
  return out;
}

void EncipherStrings(CipherContext& c, const unsigned char key[32], PoDoFo::PdfVariant& value) {
  if (value.IsString() || value.IsHexString()) {
    const PoDoFo::PdfString& s = value.GetString();
    std::string raw = s.IsUnicode() ? std::string("\xFE\xFF") : std::string();
    raw.append(s.GetString(), static_cast<std::size_t>(s.GetLength()));
    const auto sealed = Encipher(c, key, reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    value = HexString(sealed.data(), sealed.size());
  } else if (value.IsArray()) {
    for (PoDoFo::PdfObject& item : value.GetArray()) EncipherStrings(c, key, item);
  } else if (value.IsDictionary()) {
    for (auto& [name, item] : value.GetDictionary().GetKeys()) EncipherStrings(c, key, *item);
  }
}

// The file's key and the entries of its passwords.
struct Entries {
  unsigned char key[32];
  unsigned char u[48], ue[32], o[48], oe[32];
};

// UE (or OE): the file's key under the hash with the key salt.
void SealKey(CipherContext& c, const unsigned char hash[32], const unsigned char key[32], unsigned char sealed[32]) {
  const unsigned char zero_iv[16] = {};
  EncryptBlocks(c.ctx, Crypto().aes256_cbc, hash, zero_iv, key, 32, sealed);
}

// U (or O): the password's hash under the validation salt, the salts after
// it. The owner's hash takes in U. Salts are drawn again while an entry
// would begin with a byte-order mark, which the library's strings take for
// a text's.
void PasswordEntries(CipherContext& c, const std::string& password, const unsigned char* u_value,
                     const unsigned char key[32], unsigned char entry[48], unsigned char sealed_key[32]) {
  unsigned char hash[32];
  do {
    Random(entry + 32, 16);
    const Hash6Job jobs[2] = {{&password, entry + 32, u_value, entry}, {&password, entry + 40, u_value, hash}};
    Hash6(jobs, 2);
    SealKey(c, hash, key, sealed_key);
  } while (Marked(entry) || Marked(sealed_key));
}

// No owner: entries no password can match, as a random password thrown
// away would be, for some seven tenths less work (the owner's hash takes in
// U besides the password).
void NoOwner(Entries& e) {
  do Random(e.o, 48);
  while (Marked(e.o));
  do Random(e.oe, 32);
  while (Marked(e.oe));
}

Entries FileEntries(CipherContext& c, const std::string& user_password, const std::string& owner_password) {
  Entries e;
  const std::string user = PreparedPassword(user_password);
  Random(e.key, 32);
  PasswordEntries(c, user, nullptr, e.key, e.u, e.ue);
  if (owner_password.empty())
    NoOwner(e);
  else
    PasswordEntries(c, PreparedPassword(owner_password), e.u, e.key, e.o, e.oe);
  return e;
}

}  // namespace

PoDoFo::PdfDictionary PdfAes256Dictionary(const std::string& user_password, const std::string& owner_password,
                                          int permissions, std::string& file_key) {
  CipherContext c;
  const Entries e = FileEntries(c, user_password, owner_password);
  const unsigned char* const key = e.key;
  unsigned char perms_sealed[16];
  // Perms: the permissions, low byte first, four bytes of ones, the
  // metadata encrypted ('T'), "adb" and four bytes of chance.
  const auto p = static_cast<std::uint32_t>(0xFFFFF0C0u | static_cast<std::uint32_t>(permissions));
  unsigned char perms[16];
  for (int i = 0; i < 4; ++i) perms[i] = static_cast<unsigned char>((p >> (8 * i)) & 0xff);
  std::memset(perms + 4, 0xff, 4);
  std::memcpy(perms + 8, "Tadb", 4);
  do {
    Random(perms + 12, 4);
    EncryptBlocks(c.ctx, Crypto().aes256_ecb, key, nullptr, perms, 16, perms_sealed);
  } while (Marked(perms_sealed));

  using PoDoFo::PdfName;
  using PoDoFo::PdfObject;
  PoDoFo::PdfDictionary filter;
  filter.AddKey(PdfName("AuthEvent"), PdfName("DocOpen"));
  filter.AddKey(PdfName("CFM"), PdfName("AESV3"));
  filter.AddKey(PdfName("Length"), PdfObject(static_cast<PoDoFo::pdf_int64>(32)));
  PoDoFo::PdfDictionary filters;
  filters.AddKey(PdfName("StdCF"), filter);
  PoDoFo::PdfDictionary d;
  d.AddKey(PdfName("Filter"), PdfName("Standard"));
  d.AddKey(PdfName("V"), PdfObject(static_cast<PoDoFo::pdf_int64>(5)));
  d.AddKey(PdfName("R"), PdfObject(static_cast<PoDoFo::pdf_int64>(6)));
  d.AddKey(PdfName("Length"), PdfObject(static_cast<PoDoFo::pdf_int64>(256)));
  d.AddKey(PdfName("CF"), filters);
  d.AddKey(PdfName("StmF"), PdfName("StdCF"));
  d.AddKey(PdfName("StrF"), PdfName("StdCF"));
  d.AddKey(PdfName("P"), PdfObject(static_cast<PoDoFo::pdf_int64>(static_cast<std::int32_t>(p))));
  d.AddKey(PdfName("O"), BinaryString(e.o, 48));
  d.AddKey(PdfName("U"), BinaryString(e.u, 48));
  d.AddKey(PdfName("OE"), BinaryString(e.oe, 32));
  d.AddKey(PdfName("UE"), BinaryString(e.ue, 32));
  d.AddKey(PdfName("Perms"), BinaryString(perms_sealed, 16));
  file_key.assign(reinterpret_cast<const char*>(key), 32);
  return d;
}

void EncryptPdfAes256(PoDoFo::PdfMemDocument& doc, PdfEncryptedWriter& writer, const std::string& user_password,
                      const std::string& owner_password, int permissions) {
  std::string file_key;
  const PoDoFo::PdfDictionary dictionary = PdfAes256Dictionary(user_password, owner_password, permissions, file_key);
  const auto* key = reinterpret_cast<const unsigned char*>(file_key.data());
  CipherContext c;
  for (PoDoFo::PdfObject* object : doc.GetObjects()) {
    EncipherStrings(c, key, *object);
    if (!object->HasStream()) continue;
    PoDoFo::PdfStream* stream = object->GetStream();
    char* raw = nullptr;
    PoDoFo::pdf_long length = 0;
    stream->GetCopy(&raw, &length);
    std::vector<unsigned char> sealed;
    try {
      sealed = Encipher(c, key, reinterpret_cast<const unsigned char*>(raw), static_cast<std::size_t>(length));
    } catch (...) {
      PoDoFo::podofo_free(raw);
      throw;
    }
    PoDoFo::podofo_free(raw);
    PoDoFo::PdfMemoryInputStream in(reinterpret_cast<const char*>(sealed.data()), static_cast<PoDoFo::pdf_long>(sealed.size()));
    stream->SetRawData(&in, static_cast<PoDoFo::pdf_long>(sealed.size()));
  }
  writer.SetEncryptionObject(doc.GetObjects().CreateObject(PoDoFo::PdfVariant(dictionary)));
}

void PdfEncryptedWriter::SetEncryptionObject(PoDoFo::PdfObject* dictionary) { m_pEncryptObj = dictionary; }

}  // namespace pel::reportengine
