#include "reportengine/output/PdfAes256Hash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__x86_64__)
// The intrinsics' own "undefined" start values read as uninitialised to
// g++ 12 once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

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
  // Where the round's digest goes.
  unsigned char* Hash() { return k_; }

  // The digest the enciphered text asks for: its first 16 bytes as a
  // number modulo 3 (256 leaves 1 modulo 3); 0 SHA-256, 1 SHA-384, 2 SHA-512.
  [[nodiscard]] int Due() const {
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) sum += enciphered_[i];
    return static_cast<int>(sum % 3);
  }
  // The round's digest (of kind `which`) is in Hash(); true once the chain
  // is done: at least 64 rounds, then until the last byte enciphered is at
  // most the round's number less 32.
  bool Advance(int which) {
    ++round_;
    k_length_ = 32 + 16 * which;
    return round_ >= 64 && enciphered_[length_ - 1] <= round_ - 32;
  }
  // The digest through the library.
  bool Finish() {
    const int which = Due();
    Digest(Crypto().sha[which], enciphered_, static_cast<std::size_t>(length_), k_);
    return Advance(which);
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

// Some 30 KB each: kept off the stack, a pool for the thread.
constexpr int kPool = 16;
Hash6Chain* Chains() {
  static thread_local const auto chains = std::make_unique<Hash6Chain[]>(kPool);
  return chains.get();
}

void Cipher128(EVP_CIPHER_CTX* ctx, Hash6Chain& c) {
  EncryptBlocks(ctx, Crypto().aes128_cbc, c.Key(), c.Key() + 16, c.Text(), c.Length(), c.Enciphered());
}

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

// AES-128-CBC of two chains' rounds; `b` may be null.
__attribute__((target("aes,sse2"))) void EncipherRounds(Hash6Chain& a, Hash6Chain* b) {
  __m128i ka[11], kb[11];
  Aes128Schedule(a.Key(), ka);
  __m128i ca = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.Key() + 16));
  const auto* ia = reinterpret_cast<const __m128i*>(a.Text());
  auto* oa = reinterpret_cast<__m128i*>(a.Enciphered());
  const int a_blocks = a.Length() / 16;
  int i = 0;
  if (b) {
    Aes128Schedule(b->Key(), kb);
    __m128i cb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b->Key() + 16));
    const auto* ib = reinterpret_cast<const __m128i*>(b->Text());
    auto* ob = reinterpret_cast<__m128i*>(b->Enciphered());
    const int b_blocks = b->Length() / 16;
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

#define PEL_LANES __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,vaes,aes")))

// AES-128-CBC of up to 4 × G chains, four to a register: the blocks of one
// chain wait on each other, the chains' do not, and one VAES instruction
// does a round of four. Lanes without a chain repeat the first chain's
// work into its own buffer, the same bytes.
template <int G>
PEL_LANES void CbcLanes(Hash6Chain* const* c, int n) {
  Hash6Chain* lane[4 * G];
  int blocks = 0;
  for (int i = 0; i < 4 * G; ++i) {
    lane[i] = i < n ? c[i] : c[0];
    blocks = std::max(blocks, lane[i]->Length() / 16);
  }
  __m512i rk[G][11];
  __m512i chain[G];
  for (int g = 0; g < G; ++g) {
    __m128i s[4][11];
    for (int j = 0; j < 4; ++j) Aes128Schedule(lane[4 * g + j]->Key(), s[j]);
    for (int r = 0; r < 11; ++r) {
      __m512i v = _mm512_castsi128_si512(s[0][r]);
      v = _mm512_inserti32x4(v, s[1][r], 1);
      v = _mm512_inserti32x4(v, s[2][r], 2);
      rk[g][r] = _mm512_inserti32x4(v, s[3][r], 3);
    }
    __m512i v = _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lane[4 * g]->Key() + 16)));
    v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane[4 * g + 1]->Key() + 16)), 1);
    v = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane[4 * g + 2]->Key() + 16)), 2);
    chain[g] = _mm512_inserti32x4(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lane[4 * g + 3]->Key() + 16)), 3);
  }
  const auto at = [](const unsigned char* p, int offset) { return reinterpret_cast<const __m128i*>(p + offset); };
  const auto to = [](unsigned char* p, int offset) { return reinterpret_cast<__m128i*>(p + offset); };
  for (int b = 0; b < blocks; ++b) {
    const int offset = 16 * b;
    // Unrolled whole, so that the chains stay in registers: a chain kept in
    // memory between the rounds waits on every store.
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      __m512i in = _mm512_castsi128_si512(_mm_loadu_si128(at(lane[4 * g]->Text(), offset)));
      in = _mm512_inserti32x4(in, _mm_loadu_si128(at(lane[4 * g + 1]->Text(), offset)), 1);
      in = _mm512_inserti32x4(in, _mm_loadu_si128(at(lane[4 * g + 2]->Text(), offset)), 2);
      in = _mm512_inserti32x4(in, _mm_loadu_si128(at(lane[4 * g + 3]->Text(), offset)), 3);
      chain[g] = _mm512_ternarylogic_epi64(chain[g], in, rk[g][0], 0x96);
    }
#pragma GCC unroll 10
    for (int r = 1; r < 10; ++r)
#pragma GCC unroll 4
      for (int g = 0; g < G; ++g) chain[g] = _mm512_aesenc_epi128(chain[g], rk[g][r]);
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      chain[g] = _mm512_aesenclast_epi128(chain[g], rk[g][10]);
      _mm_storeu_si128(to(lane[4 * g]->Enciphered(), offset), _mm512_castsi512_si128(chain[g]));
      _mm_storeu_si128(to(lane[4 * g + 1]->Enciphered(), offset), _mm512_extracti32x4_epi32(chain[g], 1));
      _mm_storeu_si128(to(lane[4 * g + 2]->Enciphered(), offset), _mm512_extracti32x4_epi32(chain[g], 2));
      _mm_storeu_si128(to(lane[4 * g + 3]->Enciphered(), offset), _mm512_extracti32x4_epi32(chain[g], 3));
    }
  }
}

void CbcMany(Hash6Chain* const* c, int n) {
  while (n > 0) {
    const int take = std::min(n, 16);
    if (take > 12)
      CbcLanes<4>(c, take);
    else if (take > 8)
      CbcLanes<3>(c, take);
    else if (take > 4)
      CbcLanes<2>(c, take);
    else
      CbcLanes<1>(c, take);
    c += take;
    n -= take;
  }
}

// Pads a digest's text in place after its end (the buffer has room for it)
// and gives its number of blocks of `block` bytes (64 or 128; the length's
// field 8 or 16 bytes, the bits' number in its last 8).
int PadInPlace(unsigned char* text, int length, int block) {
  const int field = block == 128 ? 16 : 8;
  const int padded = (length + 1 + field + block - 1) / block * block;
  std::memset(text + length, 0, static_cast<std::size_t>(padded - length));
  text[length] = 0x80;
  const auto bits = static_cast<std::uint64_t>(length) * 8;
  for (int i = 0; i < 8; ++i) text[padded - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
  return padded / block;
}

constexpr std::uint64_t kSha512Rounds[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};
// The start values of SHA-384 and of SHA-512, which share one compression.
constexpr std::uint64_t kSha384Start[8] = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17,
                                           0x152fecd8f70e5939, 0x67332667ffc00b31, 0x8eb44a8768581511,
                                           0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
constexpr std::uint64_t kSha512Start[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                           0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                           0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};

// One of the 80 rounds over the eight working words a..h.
PEL_LANES inline void Sha512Round(__m512i* v, int t, __m512i word) {
  const __m512i a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7];
  const __m512i s1 =
      _mm512_ternarylogic_epi64(_mm512_ror_epi64(e, 14), _mm512_ror_epi64(e, 18), _mm512_ror_epi64(e, 41), 0x96);
  const __m512i ch = _mm512_ternarylogic_epi64(e, f, g, 0xCA);
  const __m512i k = _mm512_set1_epi64(static_cast<long long>(kSha512Rounds[t]));
  const __m512i t1 = _mm512_add_epi64(_mm512_add_epi64(h, s1), _mm512_add_epi64(ch, _mm512_add_epi64(word, k)));
  const __m512i s0 =
      _mm512_ternarylogic_epi64(_mm512_ror_epi64(a, 28), _mm512_ror_epi64(a, 34), _mm512_ror_epi64(a, 39), 0x96);
  const __m512i maj = _mm512_ternarylogic_epi64(a, b, c, 0xE8);
  v[7] = g;
  v[6] = f;
  v[5] = e;
  v[4] = _mm512_add_epi64(d, t1);
  v[3] = c;
  v[2] = b;
  v[1] = a;
  v[0] = _mm512_add_epi64(t1, _mm512_add_epi64(s0, maj));
}

// SHA-384 or SHA-512 (as `which` says) of up to eight chains' enciphered
// texts, a chain a lane of 64-bit words; a lane whose text is done keeps its
// state while the longer ones go on.
PEL_LANES void Sha512Lanes(Hash6Chain* const* c, const int* which, int n) {
  alignas(64) std::uint64_t state[8][8];
  alignas(64) long long address[8];
  alignas(64) long long blocks[8];
  long long most = 0;
  for (int j = 0; j < 8; ++j) {
    Hash6Chain& chain = *c[j < n ? j : 0];
    const std::uint64_t* start = which[j < n ? j : 0] == 1 ? kSha384Start : kSha512Start;
    for (int w = 0; w < 8; ++w) state[w][j] = start[w];
    blocks[j] = j < n ? PadInPlace(chain.Enciphered(), chain.Length(), 128) : 0;
    most = std::max(most, blocks[j]);
    address[j] = reinterpret_cast<long long>(chain.Enciphered());
  }
  __m512i h[8];
  for (int w = 0; w < 8; ++w) h[w] = _mm512_load_si512(state[w]);
  const __m512i base = _mm512_load_si512(address);
  const __m512i lengths = _mm512_load_si512(blocks);
  // Big-endian words: each 8 bytes reversed.
  const __m512i swap = _mm512_broadcast_i32x4(_mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
  for (long long b = 0; b < most; ++b) {
    const __mmask8 live = _mm512_cmpgt_epi64_mask(lengths, _mm512_set1_epi64(b));
    const __m512i block = _mm512_add_epi64(base, _mm512_set1_epi64(128 * b));
    __m512i w[16];
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t)
      w[t] = _mm512_shuffle_epi8(
          _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), live,
                                      _mm512_add_epi64(block, _mm512_set1_epi64(8 * t)), nullptr, 1),
          swap);
    __m512i v[8];
    for (int i = 0; i < 8; ++i) v[i] = h[i];
    // Unrolled, so that the sixteen words and the eight states stay in
    // registers.
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) Sha512Round(v, t, w[t]);
#pragma GCC unroll 16
    for (int t = 16; t < 80; ++t) {
      const __m512i w2 = w[(t - 2) & 15], w15 = w[(t - 15) & 15];
      const __m512i s1 =
          _mm512_ternarylogic_epi64(_mm512_ror_epi64(w2, 19), _mm512_ror_epi64(w2, 61), _mm512_srli_epi64(w2, 6), 0x96);
      const __m512i s0 =
          _mm512_ternarylogic_epi64(_mm512_ror_epi64(w15, 1), _mm512_ror_epi64(w15, 8), _mm512_srli_epi64(w15, 7),
                                    0x96);
      w[t & 15] = _mm512_add_epi64(_mm512_add_epi64(w[t & 15], s0), _mm512_add_epi64(s1, w[(t - 7) & 15]));
      Sha512Round(v, t, w[t & 15]);
    }
    for (int i = 0; i < 8; ++i) h[i] = _mm512_mask_add_epi64(h[i], live, h[i], v[i]);
  }
  for (int w = 0; w < 8; ++w) _mm512_store_si512(state[w], h[w]);
  for (int j = 0; j < n; ++j) {
    unsigned char* out = c[j]->Hash();
    const int words = which[j] == 1 ? 6 : 8;
    for (int w = 0; w < words; ++w)
      for (int i = 0; i < 8; ++i) out[8 * w + i] = static_cast<unsigned char>(state[w][j] >> (56 - 8 * i));
  }
}

constexpr std::uint32_t kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

#define PEL_SHA __attribute__((target("sha,sse4.1,ssse3")))

// Blocks [from, to) of N texts' SHA-256 side by side: one text's rounds
// wait on each other, the SHA unit takes the next text's meanwhile. The
// states are ABEF and CDGH, as the SHA instructions keep them.
template <int N>
PEL_SHA void Sha256Blocks(__m128i (*state)[2], unsigned char* const* data, int from, int to) {
  const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  __m128i s0[N], s1[N];
  for (int j = 0; j < N; ++j) {
    s0[j] = state[j][0];
    s1[j] = state[j][1];
  }
  for (int b = from; b < to; ++b) {
    __m128i m[N][4], before0[N], before1[N];
    for (int j = 0; j < N; ++j) {
      before0[j] = s0[j];
      before1[j] = s1[j];
    }
#pragma GCC unroll 16
    for (int q = 0; q < 16; ++q) {
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha256Rounds + 4 * q));
#pragma GCC unroll 4
      for (int j = 0; j < N; ++j) {
        if (q < 4) {
          const auto* words = reinterpret_cast<const __m128i*>(data[j] + 64 * b + 16 * q);
          m[j][q] = _mm_shuffle_epi8(_mm_loadu_si128(words), swap);
        } else {
          __m128i t = _mm_sha256msg1_epu32(m[j][q % 4], m[j][(q + 1) % 4]);
          t = _mm_add_epi32(t, _mm_alignr_epi8(m[j][(q + 3) % 4], m[j][(q + 2) % 4], 4));
          m[j][q % 4] = _mm_sha256msg2_epu32(t, m[j][(q + 3) % 4]);
        }
        __m128i wk = _mm_add_epi32(m[j][q % 4], k);
        s1[j] = _mm_sha256rnds2_epu32(s1[j], s0[j], wk);
        wk = _mm_shuffle_epi32(wk, 0x0E);
        s0[j] = _mm_sha256rnds2_epu32(s0[j], s1[j], wk);
      }
    }
    for (int j = 0; j < N; ++j) {
      s0[j] = _mm_add_epi32(s0[j], before0[j]);
      s1[j] = _mm_add_epi32(s1[j], before1[j]);
    }
  }
  for (int j = 0; j < N; ++j) {
    state[j][0] = s0[j];
    state[j][1] = s1[j];
  }
}

// SHA-256 of chains' enciphered texts, up to four side by side.
PEL_SHA void Sha256Many(Hash6Chain* const* c, int n) {
  for (; n > 0; c += 4, n -= 4) {
    const int take = std::min(n, 4);
    Hash6Chain* chain[4];
    int blocks[4];
    for (int j = 0; j < take; ++j) {
      chain[j] = c[j];
      blocks[j] = PadInPlace(chain[j]->Enciphered(), chain[j]->Length(), 64);
    }
    // Longest first: the texts still going are always the first ones.
    for (int i = 1; i < take; ++i)
      for (int j = i; j > 0 && blocks[j] > blocks[j - 1]; --j) {
        std::swap(blocks[j], blocks[j - 1]);
        std::swap(chain[j], chain[j - 1]);
      }
    __m128i state[4][2];
    unsigned char* data[4];
    for (int j = 0; j < take; ++j) {
      data[j] = chain[j]->Enciphered();
      state[j][0] = _mm_set_epi32(0x6a09e667, static_cast<int>(0xbb67ae85), 0x510e527f, static_cast<int>(0x9b05688c));
      state[j][1] = _mm_set_epi32(0x3c6ef372, static_cast<int>(0xa54ff53a), 0x1f83d9ab, 0x5be0cd19);
    }
    int done = 0;
    for (int k = take; k > 0; --k) {
      const int until = blocks[k - 1];
      if (until == done) continue;
      if (k == 4)
        Sha256Blocks<4>(state, data, done, until);
      else if (k == 3)
        Sha256Blocks<3>(state, data, done, until);
      else if (k == 2)
        Sha256Blocks<2>(state, data, done, until);
      else
        Sha256Blocks<1>(state, data, done, until);
      done = until;
    }
    for (int j = 0; j < take; ++j) {
      alignas(16) std::uint32_t abef[4], cdgh[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(abef), state[j][0]);
      _mm_store_si128(reinterpret_cast<__m128i*>(cdgh), state[j][1]);
      const std::uint32_t words[8] = {abef[3], abef[2], cdgh[3], cdgh[2], abef[1], abef[0], cdgh[1], cdgh[0]};
      unsigned char* out = chain[j]->Hash();
      for (int w = 0; w < 8; ++w)
        for (int i = 0; i < 4; ++i) out[4 * w + i] = static_cast<unsigned char>(words[w] >> (24 - 8 * i));
    }
  }
}

bool Supports(Hash6Way way) {
  __builtin_cpu_init();  // a static initialiser may ask before the library's own
  const bool aes = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
  if (way == Hash6Way::kPairs) return aes;
  if (way == Hash6Way::kLanes)
    return aes && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("vaes") && __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1") &&
           __builtin_cpu_supports("ssse3");
  return true;
}

// Up to 16 chains at once. Each round's AES goes for every chain ready,
// the SHA-256 ones four side by side; the SHA-384 and SHA-512 ones wait
// until eight fill the lanes, or nothing else can go on. A chain done makes
// room for the next job.
void HashLanes(const Hash6Job* jobs, std::size_t count) {
  Hash6Chain* const pool = Chains();
  Hash6Chain* free_chains[kPool];
  int free_count = 0;
  for (int i = kPool - 1; i >= 0; --i) free_chains[free_count++] = &pool[i];
  Hash6Chain* ready[kPool];     // to encipher
  Hash6Chain* waiting[kPool];   // enciphered, their SHA-384/512 due
  int waiting_which[kPool];
  int ready_count = 0, waiting_count = 0;
  std::size_t next = 0;
  const auto take_jobs = [&] {
    while (free_count > 0 && next < count) {
      Hash6Chain* c = free_chains[--free_count];
      c->Start(jobs[next++]);
      c->Prepare();
      ready[ready_count++] = c;
    }
  };
  take_jobs();
  while (ready_count + waiting_count > 0) {
    CbcMany(ready, ready_count);
    Hash6Chain* hashed[kPool];
    int hashed_which[kPool];
    int hashed_count = 0;
    for (int i = 0; i < ready_count; ++i) {
      const int which = ready[i]->Due();
      if (which == 0) {
        hashed_which[hashed_count] = 0;
        hashed[hashed_count++] = ready[i];
      } else {
        waiting_which[waiting_count] = which;
        waiting[waiting_count++] = ready[i];
      }
    }
    ready_count = 0;
    Sha256Many(hashed, hashed_count);
    // The lanes go full, or with what there is once no other chain can go on.
    while (waiting_count >= 8 || (waiting_count > 0 && hashed_count == 0)) {
      const int take = std::min(waiting_count, 8);
      Sha512Lanes(waiting, waiting_which, take);
      for (int i = 0; i < take; ++i) {
        hashed_which[hashed_count] = waiting_which[i];
        hashed[hashed_count++] = waiting[i];
      }
      std::move(waiting + take, waiting + waiting_count, waiting);
      std::move(waiting_which + take, waiting_which + waiting_count, waiting_which);
      waiting_count -= take;
    }
    for (int i = 0; i < hashed_count; ++i) {
      Hash6Chain* c = hashed[i];
      if (c->Advance(hashed_which[i])) {
        c->Result();
        free_chains[free_count++] = c;
      } else {
        c->Prepare();
        ready[ready_count++] = c;
      }
    }
    take_jobs();
  }
}
#else
void EncipherRounds(Hash6Chain&, Hash6Chain*) {}
bool Supports(Hash6Way way) { return way == Hash6Way::kLibrary; }
void HashLanes(const Hash6Job*, std::size_t) {}
#endif

// Two chains at a time, their rounds enciphered side by side by AES
// instructions, or each on its own through the library.
void HashPairs(const Hash6Job* jobs, std::size_t count, bool paired) {
  CipherContext c;
  Hash6Chain* const pool = Chains();
  for (std::size_t j = 0; j < count; j += 2) {
    Hash6Chain* const a = &pool[0];
    Hash6Chain* const b = j + 1 < count ? &pool[1] : nullptr;
    a->Start(jobs[j]);
    if (b) b->Start(jobs[j + 1]);
    bool a_done = false, b_done = !b;
    while (!a_done || !b_done) {
      Hash6Chain* first = a_done ? b : a;
      Hash6Chain* second = a_done || b_done ? nullptr : b;
      first->Prepare();
      if (second) second->Prepare();
      if (paired) {
        EncipherRounds(*first, second);
      } else {
        Cipher128(c.ctx, *first);
        if (second) Cipher128(c.ctx, *second);
      }
      const bool first_done = first->Finish();
      const bool second_done = second && second->Finish();
      if (first == a)
        a_done = first_done;
      else
        b_done = first_done;
      if (second) b_done = second_done;
    }
    a->Result();
    if (b) b->Result();
  }
}

}  // namespace

void EncryptBlocks(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv,
                   const unsigned char* in, int length, unsigned char* out) {
  int written = 0;
  if (EVP_EncryptInit_ex2(ctx, cipher, key, iv, nullptr) != 1 || EVP_CIPHER_CTX_set_padding(ctx, 0) != 1 ||
      EVP_EncryptUpdate(ctx, out, &written, in, length) != 1 || written != length)
    throw std::runtime_error("PDF: šifrování AES selhalo");
}

bool Hash6WayAvailable(Hash6Way way) {
  static const bool lanes = Supports(Hash6Way::kLanes);
  static const bool pairs = Supports(Hash6Way::kPairs);
  return way == Hash6Way::kLanes ? lanes : way == Hash6Way::kPairs ? pairs : true;
}

void Hash6(const Hash6Job* jobs, std::size_t count, Hash6Way way) {
  if (!Hash6WayAvailable(way)) throw std::logic_error("PDF: procesor nemá instrukce pro tento výpočet hesla");
  if (way == Hash6Way::kLanes)
    HashLanes(jobs, count);
  else
    HashPairs(jobs, count, way == Hash6Way::kPairs);
}

void Hash6(const Hash6Job* jobs, std::size_t count) {
  // Two chains (one file's) fill too few lanes: they go faster in pairs.
  if (count > 2 && Hash6WayAvailable(Hash6Way::kLanes))
    Hash6(jobs, count, Hash6Way::kLanes);
  else
    Hash6(jobs, count, Hash6WayAvailable(Hash6Way::kPairs) ? Hash6Way::kPairs : Hash6Way::kLibrary);
}

CipherContext::CipherContext() : ctx(EVP_CIPHER_CTX_new()) {
  if (!ctx) throw std::bad_alloc();
}
CipherContext::~CipherContext() { EVP_CIPHER_CTX_free(ctx); }

}  // namespace pel::reportengine
