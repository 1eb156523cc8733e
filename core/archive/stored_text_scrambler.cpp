#include "core/archive/stored_text_scrambler.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::core {
namespace {

constexpr std::size_t kAlphabetSize = 222;  // the codes 33 to 254
using Alphabet = std::array<std::uint8_t, kAlphabetSize>;

constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::logic_error("bad hex digit");
}

// A permutation of 33..254 written as hexadecimal; anything else stops the
// compilation.
constexpr Alphabet alphabet(std::string_view hex) {
  if (hex.size() != 2 * kAlphabetSize) throw std::logic_error("alphabet length");
  Alphabet a{};
  std::array<bool, 256> seen{};
  for (std::size_t i = 0; i < kAlphabetSize; ++i) {
    const int b = hex_digit(hex[2 * i]) * 16 + hex_digit(hex[2 * i + 1]);
    if (b < 33 || b > 254 || seen[static_cast<std::size_t>(b)])
      throw std::logic_error("alphabet is not a permutation of 33..254");
    seen[static_cast<std::size_t>(b)] = true;
    a[i] = static_cast<std::uint8_t>(b);
  }
  return a;
}

constexpr Alphabet reference_alphabet() {
  Alphabet a{};
  for (std::size_t i = 0; i < kAlphabetSize; ++i) a[i] = static_cast<std::uint8_t>(33 + i);
  return a;
}

// These five texts are part of every scrambled field ever written; they
// must never change.
constexpr std::array<Alphabet, 5> kAlphabets = {
    reference_alphabet(),
    alphabet(
        "652CB14BDD59DA8E21358CB78A629FCB76FCB5D27BE3873EA44E82F2F3366BCA"
        "8D955AA3A6919EF6BC7328448158A52397D032B3D9DB539BAB3AE23778E6424D"
        "F13DBF3396677DA82FA0E7CC5CDC7C696C47855BA186B69071D8EF2988319248"
        "D340FD56E8932DC1FECE6D30F0CF45464F75EBADFBB9D52BE080398B77ECF852"
        "F4C324274CD4C63BA95E437061E1ED6A6FBD839CB4BEE5C5BA6EA72560CD6334"
        "EEC8D674EAE9D1F951DEAAC99D84262EBB7F55B2B072DF2249896664993FB87E"
        "C73CE4A2ACC0795D5498D79AAF4A2AAE7AC45F9468FA38415057F78FF5C2"),
    alphabet(
        "2A3CB98EA6832D47F987D1EBCEDE95967D58D4C76CF2D6FAE4B6F575798A8DCD"
        "6732BC7ED566CF4E7A9D60A9258CAEA5E52CEEC8356BE673A24177BF88562227"
        "FE867197244FBBAB8265993B4261E1A76FA09EB285C034AF942389DBCB4D31F7"
        "DD7C30C2BAEA5E48FC683FD9F09B38DF766D80F1E2BE2EB169D7D290D8E7C3B4"
        "57B35178FBF462A129374B404945467F9FC6C15044B0AAD3848F3A98A891DCB5"
        "33D063E0934A5A9CEF4C7B6E5570C4F8C559E3265BC9ACF62FED3E743954A4E8"
        "8B8153B8DA9A36ADFD92B7EC2BBD5C5272CA645FCC436AA33D28F35DE921"),
    alphabet(
        "F03DBABD8AB843E5AEE83AD9AB8BB6C3C9816798DC58EF88FB545931E7235B3B"
        "A57EB35C9069FE285E24DA9E8653733974AC9A3FB4833CB92ECDEC29918433B5"
        "6DDD5D402B68A29BC7A38CBFBE4E49E325D7E42795E144C6897997F19441878F"
        "F94563B08DB160AD7F75CCD5D4F46FFAFD4AC051F5646E85CBF8A1C192C8D2F2"
        "CA2CFC8E47A0E2994C57B272366C52933834DFDE6A26E9A9372262BB76CE4842"
        "A67BE680CF2F3571C59FA49C5530DB2D777DD65F65967ABC56D39DD12A5AAF21"
        "B746C261F7A782EE50ED66AAF34FD870A84B4D6BEB78C4D03E7CE0EA32F6"),
    alphabet(
        "E5EA4F287794EC27FDC5AD4E9D65876293A29C6C46FE25D3F0E25BA7A3593258"
        "DFF8D5992D2B71E7D23FBF604AF34CAC80B590F79BAF54C89ACB665A7BD63AC1"
        "B1ABA467CE377D2CBDE6F644D75DA134AA82D0DBCD955E9850848F64CA39DCB0"
        "57439EBA5C707E2640FC3EFBDD6F3585788D888138C9A67F8C2A7CF9BE8B7241"
        "6E52862F79E4B4D176F4C729315196A98949C42256EEEB24BCF253F13BB23021"
        "B3C2738E91A5232EC097554DB747B97569DAE3DE5FCCEF92833D366D7AF58AFA"
        "42A8EDE1D46A743CE861BBB64B9F4868C6D8B86B45C3CF33E9A0AEE063D9"),
};

// Place of every byte in every alphabet (0-based), -1 for bytes outside.
constexpr std::array<std::array<std::int16_t, 256>, 5> make_places() {
  std::array<std::array<std::int16_t, 256>, 5> places{};
  for (std::size_t k = 0; k < 5; ++k) {
    places[k].fill(-1);
    for (std::size_t i = 0; i < kAlphabetSize; ++i)
      places[k][kAlphabets[k][i]] = static_cast<std::int16_t>(i);
  }
  return places;
}
constexpr auto kPlaces = make_places();

// Ready-made byte maps for the eight translations the text routines use:
// [k] from alphabet 0 to k, and [4 + k] from k back to 0 (k 1 to 4).
using ByteMap = std::array<std::uint8_t, 256>;
constexpr std::array<ByteMap, 9> make_maps() {
  std::array<ByteMap, 9> maps{};
  for (std::size_t k = 1; k <= 4; ++k) {
    for (std::size_t b = 0; b < 256; ++b) {
      maps[k][b] = static_cast<std::uint8_t>(b);
      maps[4 + k][b] = static_cast<std::uint8_t>(b);
    }
    for (std::size_t i = 0; i < kAlphabetSize; ++i) {
      maps[k][kAlphabets[0][i]] = kAlphabets[k][i];
      maps[4 + k][kAlphabets[k][i]] = kAlphabets[0][i];
    }
  }
  return maps;
}
constexpr auto kMaps = make_maps();

bool scrambling_on = true;

std::string internal_error_text(char byte, int position, int in, int out, const char* sep) {
  const auto code = static_cast<std::uint8_t>(byte);
  return "Došlo k interní chybě při šifrování dat\rZnak = " +
         ToUtf8(CodeTable::Windows1250, std::string_view(&byte, 1)) + sep + "Pozice = " +
         std::to_string(position) + "\r" + "InputKod = " + std::to_string(in) + sep +
         "OutputKod = " + std::to_string(out) + "\r" + "OrdNum = " + std::to_string(code);
}

void show_error(const std::string& caption, const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, 'E', platform::MessageStyle::InformForm});
}

// Positions 1, 2, 3, 4, 5 ... use alphabets 1, 2, 3, 4, 1 ...
std::string translate(std::string_view bytes, bool scramble) {
  std::string out(bytes);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t k = i % 4 + 1;
    const ByteMap& map = kMaps[scramble ? k : 4 + k];
    out[i] = static_cast<char>(map[static_cast<std::uint8_t>(out[i])]);
  }
  return out;
}

}  // namespace

char JxrKodCh2Ch(char byte, int position, int InputKod, int OutputKod) {
  const auto code = static_cast<std::uint8_t>(byte);
  if (code < 33 || code == 255) return byte;
  const auto valid = [](int k) { return k >= 0 && k <= 4; };
  if (!valid(InputKod) || kPlaces[static_cast<std::size_t>(InputKod)][code] < 0) {
    show_error("Interní chyba JxrKodCh2Ch-IN ",
               internal_error_text(byte, position, InputKod, OutputKod, ""));
    return 'X';
  }
  if (!valid(OutputKod) || kPlaces[static_cast<std::size_t>(OutputKod)][code] < 0) {
    show_error("Interní chyba JxrKodCh2Ch-OUT ",
               internal_error_text(byte, position, InputKod, OutputKod, "; "));
    return 'X';
  }
  const auto i = static_cast<std::size_t>(kPlaces[static_cast<std::size_t>(InputKod)][code]);
  return static_cast<char>(kAlphabets[static_cast<std::size_t>(OutputKod)][i]);
}

std::string ScrambleStoredText(std::string_view bytes) {
  return scrambling_on ? translate(bytes, true) : std::string(bytes);
}

std::string UnscrambleStoredText(std::string_view bytes) {
  return scrambling_on ? translate(bytes, false) : std::string(bytes);
}

void ScrambleStringList(std::vector<std::string>* list) {
  if (list == nullptr) return;
  for (std::string& item : *list) item = ScrambleStoredText(item);
}

void UnscrambleStringList(std::vector<std::string>* list) {
  if (list == nullptr) return;
  for (std::string& item : *list) item = UnscrambleStoredText(item);
}

void SetStoredTextScrambling(bool on) { scrambling_on = on; }
bool StoredTextScrambling() { return scrambling_on; }

}  // namespace pel::core
