#include "reportengine/output/PdfAes256.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pel::reportengine {
namespace {

// Looked up once: an implicit look-up at every one of the derivation's
// rounds would cost more than the round.
struct Algorithms {
  EVP_CIPHER* aes128_cbc = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  EVP_CIPHER* aes256_cbc = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_CIPHER* aes256_ecb = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
  EVP_MD* sha[3] = {EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_fetch(nullptr, "SHA384", nullptr),
                    EVP_MD_fetch(nullptr, "SHA512", nullptr)};
  Algorithms() {
    if (!aes128_cbc || !aes256_cbc || !aes256_ecb || !sha[0] || !sha[1] || !sha[2])
      throw std::runtime_error("PDF: OpenSSL nemá AES nebo SHA-2");
  }
};

const Algorithms& Crypto() {
  static const Algorithms algorithms;
  return algorithms;
}

struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  CipherContext() {
    if (!ctx) throw std::bad_alloc();
  }
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
};

// Whole blocks without padding; `length` a multiple of 16.
void EncryptBlocks(CipherContext& c, const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv,
                   const unsigned char* in, int length, unsigned char* out) {
  int written = 0;
  if (EVP_EncryptInit_ex2(c.ctx, cipher, key, iv, nullptr) != 1 || EVP_CIPHER_CTX_set_padding(c.ctx, 0) != 1 ||
      EVP_EncryptUpdate(c.ctx, out, &written, in, length) != 1 || written != length)
    throw std::runtime_error("PDF: šifrování AES selhalo");
}

void Digest(const EVP_MD* md, const unsigned char* data, std::size_t length, unsigned char* out) {
  unsigned int written = 0;
  if (EVP_Digest(data, length, out, &written, md, nullptr) != 1) throw std::runtime_error("PDF: SHA-2 selhalo");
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

// The revision-6 hash of a prepared password with its 8-byte salt and, for
// the owner's, the 48 bytes of U, as a chain of rounds: each enciphers 64
// copies of the password, the last hash and U by AES-128-CBC under that hash
// and hashes the result again.
class Hash6Chain {
 public:
  void Start(const std::string& password, const unsigned char* salt, const unsigned char* u_value) {
    password_ = &password;
    u_value_ = u_value;
    u_length_ = u_value ? 48 : 0;
    k_length_ = 32;
    round_ = 0;
    unsigned char first[127 + 8 + 48];
    std::memcpy(first, password.data(), password.size());
    std::memcpy(first + password.size(), salt, 8);
    if (u_value) std::memcpy(first + password.size() + 8, u_value, 48);
    Digest(Crypto().sha[0], first, password.size() + 8 + static_cast<std::size_t>(u_length_), k_);
  }

  // The round's text to encipher, its length a multiple of 16 (64 times
  // anything); the round's key is the hash's first 16 bytes, its initial
  // vector the next 16.
  int Prepare() {
    const auto password_length = static_cast<int>(password_->size());
    const int part = password_length + k_length_ + u_length_;
    std::memcpy(k1_, password_->data(), password_->size());
    std::memcpy(k1_ + password_length, k_, static_cast<std::size_t>(k_length_));
    if (u_value_) std::memcpy(k1_ + password_length + k_length_, u_value_, 48);
    // Six doubling copies: 63 small copies one by one were a tenth of the
    // round's AES.
    length_ = part * 64;
    for (int done = part; done < length_; done *= 2)
      std::memcpy(k1_ + done, k1_, static_cast<std::size_t>(done));
    return length_;
  }
  [[nodiscard]] const unsigned char* Key() const { return k_; }
  [[nodiscard]] const unsigned char* Text() const { return k1_; }
  unsigned char* Enciphered() { return e_; }

  // Hashes the enciphered text; true once the chain is done.
  bool Finish() {
    ++round_;
    // The first 16 bytes as a number modulo 3 (256 leaves 1 modulo 3).
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) sum += e_[i];
    const int which = static_cast<int>(sum % 3);
    Digest(Crypto().sha[which], e_, static_cast<std::size_t>(length_), k_);
    k_length_ = 32 + 16 * which;
    // At least 64 rounds, then until the last byte is at most the round's
    // number less 32.
    return round_ >= 64 && e_[length_ - 1] <= round_ - 32;
  }
  void Result(unsigned char out[32]) const { std::memcpy(out, k_, 32); }

 private:
  const std::string* password_ = nullptr;
  const unsigned char* u_value_ = nullptr;
  int u_length_ = 0;
  unsigned char k_[64];
  int k_length_ = 32;
  int round_ = 0;
  int length_ = 0;
  unsigned char k1_[(127 + 64 + 48) * 64];
  unsigned char e_[(127 + 64 + 48) * 64];
};

#if defined(__x86_64__)
// Each round's AES-CBC waits for the block before it, so one chain leaves
// the processor's AES unit idle most of the time: two chains enciphered
// block by block side by side take about the time of one.
__attribute__((target("aes,sse2"))) inline __m128i NextRoundKey(__m128i key, __m128i assist) {
  assist = _mm_shuffle_epi32(assist, 0xff);
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  return _mm_xor_si128(key, assist);
}

__attribute__((target("aes,sse2"))) void Aes128Schedule(const unsigned char* key, __m128i rk[11]) {
  rk[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
  rk[1] = NextRoundKey(rk[0], _mm_aeskeygenassist_si128(rk[0], 0x01));
  rk[2] = NextRoundKey(rk[1], _mm_aeskeygenassist_si128(rk[1], 0x02));
  rk[3] = NextRoundKey(rk[2], _mm_aeskeygenassist_si128(rk[2], 0x04));
  rk[4] = NextRoundKey(rk[3], _mm_aeskeygenassist_si128(rk[3], 0x08));
  rk[5] = NextRoundKey(rk[4], _mm_aeskeygenassist_si128(rk[4], 0x10));
  rk[6] = NextRoundKey(rk[5], _mm_aeskeygenassist_si128(rk[5], 0x20));
  rk[7] = NextRoundKey(rk[6], _mm_aeskeygenassist_si128(rk[6], 0x40));
  rk[8] = NextRoundKey(rk[7], _mm_aeskeygenassist_si128(rk[7], 0x80));
  rk[9] = NextRoundKey(rk[8], _mm_aeskeygenassist_si128(rk[8], 0x1b));
  rk[10] = NextRoundKey(rk[9], _mm_aeskeygenassist_si128(rk[9], 0x36));
}

__attribute__((target("aes,sse2"))) inline __m128i Aes128Block(__m128i block, const __m128i rk[11]) {
  block = _mm_xor_si128(block, rk[0]);
  for (int r = 1; r < 10; ++r) block = _mm_aesenc_si128(block, rk[r]);
  return _mm_aesenclast_si128(block, rk[10]);
}

// AES-128-CBC of both chains' rounds, their keys and initial vectors from
// their hashes; `b` may be null.
__attribute__((target("aes,sse2"))) void EncipherRounds(Hash6Chain& a, int a_length, Hash6Chain* b, int b_length) {
  __m128i ka[11], kb[11];
  Aes128Schedule(a.Key(), ka);
  __m128i ca = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.Key() + 16));
  const auto* ia = reinterpret_cast<const __m128i*>(a.Text());
  auto* oa = reinterpret_cast<__m128i*>(a.Enciphered());
  const int a_blocks = a_length / 16;
  int i = 0;
  if (b) {
    Aes128Schedule(b->Key(), kb);
    __m128i cb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b->Key() + 16));
    const auto* ib = reinterpret_cast<const __m128i*>(b->Text());
    auto* ob = reinterpret_cast<__m128i*>(b->Enciphered());
    const int b_blocks = b_length / 16;
    for (; i < a_blocks && i < b_blocks; ++i) {
      ca = _mm_xor_si128(_mm_xor_si128(ca, _mm_loadu_si128(ia + i)), ka[0]);
      cb = _mm_xor_si128(_mm_xor_si128(cb, _mm_loadu_si128(ib + i)), kb[0]);
      for (int r = 1; r < 10; ++r) {
        ca = _mm_aesenc_si128(ca, ka[r]);
        cb = _mm_aesenc_si128(cb, kb[r]);
      }
      ca = _mm_aesenclast_si128(ca, ka[10]);
      cb = _mm_aesenclast_si128(cb, kb[10]);
      _mm_storeu_si128(oa + i, ca);
      _mm_storeu_si128(ob + i, cb);
    }
    for (int j = i; j < b_blocks; ++j) {
      cb = Aes128Block(_mm_xor_si128(cb, _mm_loadu_si128(ib + j)), kb);
      _mm_storeu_si128(ob + j, cb);
    }
  }
  for (; i < a_blocks; ++i) {
    ca = Aes128Block(_mm_xor_si128(ca, _mm_loadu_si128(ia + i)), ka);
    _mm_storeu_si128(oa + i, ca);
  }
}

bool HasAesInstructions() {
  static const bool has = [] {
    __builtin_cpu_init();  // a static initialiser may ask before the library's own
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
  }();
  return has;
}
#else
void EncipherRounds(Hash6Chain&, int, Hash6Chain*, int) {}
bool HasAesInstructions() { return false; }
#endif

// Two hashes of one password with two salts, as U and UE need them: the
// chains' rounds enciphered side by side where the processor has AES
// instructions, each on its own through the library where not.
void Hash6Pair(CipherContext& c, const std::string& password, const unsigned char* salt_a,
               const unsigned char* salt_b, const unsigned char* u_value, unsigned char out_a[32],
               unsigned char out_b[32]) {
  // Some 30 KB each: kept off the stack, one pair for the thread.
  static thread_local const auto chains = std::make_unique<Hash6Chain[]>(2);
  Hash6Chain* const a = &chains[0];
  Hash6Chain* const b = &chains[1];
  a->Start(password, salt_a, u_value);
  b->Start(password, salt_b, u_value);
  bool a_done = false, b_done = false;
  const bool paired = HasAesInstructions();
  while (!a_done || !b_done) {
    Hash6Chain* first = a_done ? b : a;
    Hash6Chain* second = a_done || b_done ? nullptr : b;
    const int first_length = first->Prepare();
    const int second_length = second ? second->Prepare() : 0;
    if (paired) {
      EncipherRounds(*first, first_length, second, second_length);
    } else {
      EncryptBlocks(c, Crypto().aes128_cbc, first->Key(), first->Key() + 16, first->Text(), first_length,
                    first->Enciphered());
      if (second)
        EncryptBlocks(c, Crypto().aes128_cbc, second->Key(), second->Key() + 16, second->Text(), second_length,
                      second->Enciphered());
    }
    const bool first_done = first->Finish();
    const bool second_done = second && second->Finish();
    if (first == a)
      a_done = first_done;
    else
      b_done = first_done;
    if (second) b_done = second_done;
  }
  a->Result(out_a);
  b->Result(out_b);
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

// U (or O): the password's hash under the validation salt, the salts after
// it; UE (or OE): the file's key under the hash with the key salt. The
// owner's hash takes in U. Salts are drawn again while an entry would begin
// with a byte-order mark, which the library's strings take for a text's.
void PasswordEntries(CipherContext& c, const std::string& password, const unsigned char* u_value,
                     const unsigned char key[32], unsigned char entry[48], unsigned char sealed_key[32]) {
  const unsigned char zero_iv[16] = {};
  unsigned char hash[32];
  do {
    Random(entry + 32, 16);
    Hash6Pair(c, password, entry + 32, entry + 40, u_value, entry, hash);
    EncryptBlocks(c, Crypto().aes256_cbc, hash, zero_iv, key, 32, sealed_key);
  } while (Marked(entry) || Marked(sealed_key));
}

}  // namespace

PoDoFo::PdfDictionary PdfAes256Dictionary(const std::string& user_password, const std::string& owner_password,
                                          int permissions, std::string& file_key) {
  const std::string user = PreparedPassword(user_password);
  const std::string owner = PreparedPassword(owner_password);
  CipherContext c;
  unsigned char key[32];
  Random(key, 32);
  unsigned char u[48], ue[32], o[48], oe[32], perms_sealed[16];
  PasswordEntries(c, user, nullptr, key, u, ue);
  if (owner_password.empty()) {
    // No owner: entries no password can match, as a random password
    // thrown away would be, for some seven tenths less work (the owner's
    // hash takes in U besides the password).
    do Random(o, 48);
    while (Marked(o));
    do Random(oe, 32);
    while (Marked(oe));
  } else {
    PasswordEntries(c, owner, u, key, o, oe);
  }
  // Perms: the permissions, low byte first, four bytes of ones, the
  // metadata encrypted ('T'), "adb" and four bytes of chance.
  const auto p = static_cast<std::uint32_t>(0xFFFFF0C0u | static_cast<std::uint32_t>(permissions));
  unsigned char perms[16];
  for (int i = 0; i < 4; ++i) perms[i] = static_cast<unsigned char>((p >> (8 * i)) & 0xff);
  std::memset(perms + 4, 0xff, 4);
  std::memcpy(perms + 8, "Tadb", 4);
  do {
    Random(perms + 12, 4);
    EncryptBlocks(c, Crypto().aes256_ecb, key, nullptr, perms, 16, perms_sealed);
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
  d.AddKey(PdfName("O"), BinaryString(o, 48));
  d.AddKey(PdfName("U"), BinaryString(u, 48));
  d.AddKey(PdfName("OE"), BinaryString(oe, 32));
  d.AddKey(PdfName("UE"), BinaryString(ue, 32));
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
