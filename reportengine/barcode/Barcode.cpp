#include "reportengine/barcode/Barcode.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace pel::reportengine {

namespace {

constexpr TBCdata kKinds[20] = {
    {"2/5 interleaved", true}, {"2/5 industrial", true}, {"2/5 matrix", true}, {"Code 39", false},
    {"Code 39 Full", false},   {"Code 128A", false},     {"Code 128B", false}, {"Code 128C", true},
    {"Code 93", false},        {"Code 93 Full", false},  {"MSI", true},        {"PostNet", true},
    {"Codebar", false},        {"EAN 8", true},          {"EAN 13", true},     {"UPC-A", true},
    {"UPC-E0", true},          {"UPC-E1", true},         {"UPC Supp2", true},  {"UPC Supp5", true}};

constexpr int kWidthCodes[36] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26,
                                 28, 30, 32, 34, 36, 38, 40, 44, 48, 52, 56, 60, 64, 72, 80, 96, 112, 128};

// 2-of-5 digit patterns, 1 = wide.
const char* const k25[10] = {"00110", "10001", "01001", "11000", "00101",
                             "10100", "01100", "00011", "10010", "01010"};

// Code 39: characters in value order (the start/stop "*" last) and their
// nine elements, 1 = wide.
const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
const char* const kCode39[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100"};

// Full-ASCII sequences of Code 39 for the codes 0..127.
const char* const kCode39Full[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T"};

const char* const kCode128[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};

// Code 93: the 47 characters (the four shifts written "[", "]", "{", "}")
// and their widths.
const char kCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
const char* const kCode93[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};

const char* const kPostNet[10] = {"11000", "00011", "00101", "00110", "01001",
                                  "01010", "01100", "10001", "10010", "10100"};

const char kCodabarChars[] = "0123456789-$:/.+ABCD";
const char* const kCodabar[20] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                  "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                  "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

// EAN left-hand odd-parity set A; set C is its complement, set B set C
// read backwards.
const char* const kEanA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                      "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
const char* const kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                     "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
const char* const kSupp5Parity[10] = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO",
                                      "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

std::string EanSet(char set, int digit) {
  std::string a = kEanA[digit];
  std::string c;
  for (char ch : a) c += ch == '1' ? '0' : '1';
  std::string pattern = set == 'A' ? a : set == 'C' ? c : std::string(c.rbegin(), c.rend());
  std::string bars;
  for (char ch : pattern) bars += ch == '1' ? '5' : '0';
  return bars;
}

// Bars and spaces from a string of module counts.
std::string FromWidths(const char* widths) {
  std::string s;
  for (std::size_t i = 0; widths[i]; ++i) {
    int d = widths[i] - '1';
    s += static_cast<char>((i % 2 == 0 ? '5' : '0') + d);
  }
  return s;
}

// Bars and spaces from a wide/narrow pattern that starts with a bar.
std::string FromWide(const char* pattern) {
  std::string s;
  for (std::size_t i = 0; pattern[i]; ++i) {
    bool wide = pattern[i] == '1';
    s += i % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
  }
  return s;
}

// Pads to n - 1 with leading zeros, appends the check position and keeps
// the last n characters.
std::string ToLength(std::string t, std::size_t n) {
  if (t.size() < n) {
    while (t.size() < n - 1) t.insert(t.begin(), '0');
    t += '0';
  }
  return t.substr(t.size() - n);
}

int EanCheck(const std::string& digits) {
  int sum = 0;
  int w = 3;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * w;
    w = w == 3 ? 1 : 3;
  }
  return (10 - sum % 10) % 10;
}

int AddOnCheck(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
  return sum % 10;
}

// The EAN kinds: the data digits and the check digit in the last place.
std::string WithEanCheck(std::string t, std::size_t n, bool check) {
  t = ToLength(t, n);
  if (check) t[n - 1] = static_cast<char>('0' + EanCheck(t.substr(0, n - 1)));
  return t;
}

// The UPC-A number a UPC-E symbol stands for (number system and ten
// digits, without the check), by the last of its six digits.
std::string UpcEExpanded(char number_system, const std::string& six) {
  const std::string d = six.substr(0, 6);
  const char last = d[5];
  std::string body;
  if (last <= '2')
    body = d.substr(0, 2) + last + "0000" + d.substr(2, 3);
  else if (last == '3')
    body = d.substr(0, 3) + "00000" + d.substr(3, 2);
  else if (last == '4')
    body = d.substr(0, 4) + "00000" + d[4];
  else
    body = d.substr(0, 5) + "0000" + last;
  return std::string(1, number_system) + body;
}

int MsiCheck(const std::string& digits) {
  int sum = 0;
  bool dbl = true;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    int d = *it - '0';
    if (dbl) {
      int p = d * 2;
      sum += p / 10 + p % 10;
    } else {
      sum += d;
    }
    dbl = !dbl;
  }
  return (10 - sum % 10) % 10;
}

std::string Code93(const std::string& data, std::string& text) {
  std::vector<int> values;
  for (char c : data) {
    const char* p = std::strchr(kCode93Chars, c);
    if (!p || c == '\0') {
      // A character outside the set: the start pattern alone, with the
      // checks and stop of the text "111141".
      text = "111141";
      std::vector<int> v;
      for (char d : text) v.push_back(d - '0');
      std::string s = FromWidths("111141");
      int cs = 0, ks = 0;
      for (std::size_t i = 0; i < v.size(); ++i) {
        std::size_t from_right = v.size() - 1 - i;
        cs += v[i] * static_cast<int>(from_right % 20 + 1);
        ks += v[i] * static_cast<int>((from_right + 1) % 15 + 1);
      }
      int c1 = cs % 47;
      int k1 = (ks + c1) % 47;
      return s + FromWidths(kCode93[c1]) + FromWidths(kCode93[k1]) + FromWidths("1111411");
    }
    values.push_back(static_cast<int>(p - kCode93Chars));
  }
  std::string s = FromWidths("111141");
  for (int v : values) s += FromWidths(kCode93[v]);
  int cs = 0, ks = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t from_right = values.size() - 1 - i;
    cs += values[i] * static_cast<int>(from_right % 20 + 1);
    ks += values[i] * static_cast<int>((from_right + 1) % 15 + 1);
  }
  int c = cs % 47;
  int k = (ks + c) % 47;
  return s + FromWidths(kCode93[c]) + FromWidths(kCode93[k]) + FromWidths("1111411");
}

std::string Code39(const std::string& data, bool check) {
  std::string s = FromWide(kCode39[43]) + "0";
  int sum = 0;
  for (char c : data) {
    const char* p = c ? std::strchr(kCode39Chars, c) : nullptr;
    if (!p || *p == '*') continue;
    int v = static_cast<int>(p - kCode39Chars);
    sum += v;
    s += FromWide(kCode39[v]) + "0";
  }
  if (check) s += FromWide(kCode39[sum % 43]) + "0";
  return s + FromWide(kCode39[43]);
}

}  // namespace

const TBCdata& BarcodeKindData(int kind) { return kKinds[std::clamp(kind, 0, 19)]; }

void FillBarcodeKinds(std::vector<std::string>& strings) {
  for (const auto& k : kKinds) strings.emplace_back(k.name);
}

void FillBarWidths(std::vector<std::string>& strings) {
  for (int c : kWidthCodes) strings.push_back(BarWidthText(c));
}

std::string BarWidthText(int code) {
  for (int c : kWidthCodes) {
    if (c >= code) {
      char b[16];
      std::snprintf(b, sizeof b, "%.2f", c / 8.0);
      std::string s = b;
      std::replace(s.begin(), s.end(), '.', ',');
      return s;
    }
  }
  return "1,00";
}

int BarWidthOfIndex(int i) { return i >= 0 && i < 36 ? kWidthCodes[i] : 8; }

std::string BarcodeBars(int kind, std::string& text, bool check) {
  if (kind < 0 || kind > 19) return {};
  if (kKinds[kind].numeric_only) {
    std::size_t b = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    for (auto& c : text)
      if (c < '0' || c > '9') c = '0';
  }
  std::string s;
  switch (kind) {
    case bcInterleaved25: {
      if (text.size() % 2) text.pop_back();
      s = "5050";
      for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const char* a = k25[text[i] - '0'];
        const char* b = k25[text[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
          s += a[k] == '1' ? '6' : '5';
          s += b[k] == '1' ? '1' : '0';
        }
      }
      return s + "605";
    }
    case bcIndustrial25:
      s = "606050";
      for (char c : text)
        for (int k = 0; k < 5; ++k) s += k25[c - '0'][k] == '1' ? "60" : "50";
      return s + "605060";
    case bcMatrix25:
      s = "705050";
      for (char c : text) {
        for (int k = 0; k < 5; ++k) {
          bool wide = k25[c - '0'][k] == '1';
          s += k % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
        }
        s += '0';
      }
      return s + "70505";
    case bcCode39: return Code39(text, check);
    case bcCode39Full: {
      std::string data;
      for (unsigned char c : text)
        if (c < 128) data += kCode39Full[c];
      return Code39(data, check);
    }
    case bcCode128A: case bcCode128B: case bcCode128C: {
      int start = kind == bcCode128A ? 103 : kind == bcCode128B ? 104 : 105;
      std::vector<int> values;
      if (kind == bcCode128C) {
        std::string t = text.size() % 2 ? "0" + text : text;
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) values.push_back((t[i] - '0') * 10 + (t[i + 1] - '0'));
      } else {
        // Set A has no lower case: upper-casing would print a code that
        // reads as another text, so such a text gets no bars at all.
        if (kind == bcCode128A)
          for (unsigned char c : text)
            if (c >= 'a' && c <= 'z') return {};
        for (unsigned char c : text) {
          if (kind == bcCode128A) {
            values.push_back(c >= 32 && c <= 95 ? c - 32 : 0);
          } else {
            values.push_back(c >= 32 && c <= 126 ? c - 32 : 0);
          }
        }
      }
      s = FromWidths(kCode128[start]);
      int sum = start;
      for (std::size_t i = 0; i < values.size(); ++i) {
        s += FromWidths(kCode128[values[i]]);
        sum += values[i] * static_cast<int>(i + 1);
      }
      return s + FromWidths(kCode128[sum % 103]) + FromWidths("2331112");
    }
    case bcCode93: return Code93(text, text);
    case bcCode93Full: {
      std::string data;
      for (unsigned char c : text) {
        if (c >= 128) continue;
        std::string seq = kCode39Full[c];
        if (seq.size() == 2) {
          switch (seq[0]) {
            case '$': seq[0] = '['; break;
            case '%': seq[0] = ']'; break;
            case '/': seq[0] = '{'; break;
            case '+': seq[0] = '}'; break;
            default: break;
          }
        }
        data += seq;
      }
      std::string shown = text;
      s = Code93(data, shown);
      if (shown == "111141") text = shown;
      return s;
    }
    case bcMSI: {
      s = "60";
      std::string t = text + static_cast<char>('0' + MsiCheck(text));
      for (char c : t) {
        int d = c - '0';
        for (int bit = 3; bit >= 0; --bit) s += (d >> bit) & 1 ? "60" : "51";
      }
      text = t;
      return s + "515";
    }
    case bcPostNet:
      s = "51";
      for (char c : text)
        for (int k = 0; k < 5; ++k) s += kPostNet[c - '0'][k] == '1' ? "51" : "A1";
      return s + "5";
    case bcCodabar: {
      // A text given with its own start and stop letters ("A1234B") keeps
      // them, each encoded once; any other is framed by A and B.
      const auto letter = [](char c) { return c >= 'A' && c <= 'D'; };
      int start = 16, stop = 17;
      std::string_view inner = text;
      if (inner.size() >= 2 && letter(inner.front()) && letter(inner.back())) {
        start = 16 + (inner.front() - 'A');
        stop = 16 + (inner.back() - 'A');
        inner = inner.substr(1, inner.size() - 2);
      }
      s = FromWide(kCodabar[start]) + "0";
      for (char c : inner) {
        const char* p = c ? std::strchr(kCodabarChars, c) : nullptr;
        if (!p) continue;
        s += FromWide(kCodabar[p - kCodabarChars]) + "0";
      }
      return s + FromWide(kCodabar[stop]);
    }
    case bcEAN8:
      text = WithEanCheck(text, 8, check);
      s = "E0E";
      for (int i = 0; i < 4; ++i) s += EanSet('A', text[static_cast<std::size_t>(i)] - '0');
      s += "0E0E0";
      for (int i = 4; i < 8; ++i) s += EanSet('C', text[static_cast<std::size_t>(i)] - '0');
      return s + "E0E";
    case bcEAN13: {
      text = WithEanCheck(text, 13, check);
      const char* parity = kEan13Parity[text[0] - '0'];
      s = "E0E";
      for (int i = 1; i <= 6; ++i) s += EanSet(parity[i - 1], text[static_cast<std::size_t>(i)] - '0');
      s += "0E0E0";
      for (int i = 7; i <= 12; ++i) s += EanSet('C', text[static_cast<std::size_t>(i)] - '0');
      return s + "E0E";
    }
    case bcUPC_A:
      text = WithEanCheck(text, 12, check);
      s = "505";
      for (int i = 0; i < 6; ++i) s += EanSet('A', text[static_cast<std::size_t>(i)] - '0');
      s += "05050";
      for (int i = 6; i < 12; ++i) s += EanSet('C', text[static_cast<std::size_t>(i)] - '0');
      return s + "505";
    case bcUPC_E0: case bcUPC_E1: {
      text = WithEanCheck(text, 7, false);
      // The check digit is that of the UPC-A number the symbol stands for,
      // which readers compute from the parities.
      if (check)
        text[6] = static_cast<char>('0' + EanCheck(UpcEExpanded(kind == bcUPC_E1 ? '1' : '0', text)));
      const char* parity = kUpcEParity[text[6] - '0'];
      s = "505";
      for (int i = 0; i < 6; ++i) {
        bool even = parity[i] == 'E';
        if (kind == bcUPC_E1) even = !even;
        s += EanSet(even ? 'B' : 'A', text[static_cast<std::size_t>(i)] - '0');
      }
      // The end guard is space-bar-space-bar-space-bar: 51 modules in all,
      // or readers refuse the symbol.
      return s + "050505";
    }
    case bcUPCSupp5: {
      text = ToLength(text, 5);
      const char* parity = kSupp5Parity[AddOnCheck(text)];
      s = "506";
      for (int i = 0; i < 5; ++i) {
        if (i) s += "05";
        s += EanSet(parity[i] == 'E' ? 'B' : 'A', text[static_cast<std::size_t>(i)] - '0');
      }
      return s;
    }
    case bcUPCSupp2: {
      text = ToLength(text, 2);
      int v = std::stoi(text) % 4;
      s = "506" + EanSet((v == 2 || v == 3) ? 'B' : 'A', text[0] - '0') + "05" +
          EanSet((v == 1 || v == 3) ? 'B' : 'A', text[1] - '0');
      if (check) text += static_cast<char>('0' + AddOnCheck(text));
      return s;
    }
    default: return {};
  }
}

void BarcodeGeometry(const TRect& r, int kind, int module, int angle, bool check, bool with_text, bool markers,
                     const std::string& text_in, std::vector<TBarShape>& shapes, std::vector<TBarText>& texts) {
  if (module < 1 || module > 128) module = 8;
  std::string text = text_in;
  std::string bars = BarcodeBars(kind, text, check);
  double ratio = kind == bcMatrix25 ? 2.25 : 2.0;
  int m0 = module;
  int m1 = RoundHalfEvenInt(module * ratio);
  int m2 = m1 * 3 / 2;
  int m3 = m1 * 2;
  shapes.push_back(TBarShape{{r.left, r.right, r.right, r.left}, {r.top, r.top, r.bottom, r.bottom}, false});
  bool ean = kind == bcEAN8 || kind == bcEAN13;
  int x = 0;
  if (with_text && kind == bcEAN8) x = 7 * module;
  if (with_text && kind == bcEAN13) x = 8 * module;
  double th = angle * M_PI / 180.0;
  auto rx = [&](int px, int py) { return r.left + static_cast<int>(std::lround(px * std::cos(th) + py * std::sin(th))); };
  auto ry = [&](int px, int py) { return r.top + static_cast<int>(std::lround(-px * std::sin(th) + py * std::cos(th))); };
  int h = r.Height();
  for (char c : bars) {
    int w;
    bool bar = true;
    int height = h;
    bool guard = false;
    switch (c) {
      case '0': w = m0; bar = false; break;
      case '1': w = m1; bar = false; break;
      case '2': w = m2; bar = false; break;
      case '3': w = m3; bar = false; break;
      case '5': w = m0; break;
      case '6': w = m1; break;
      case '7': w = m2; break;
      case '8': w = m3; break;
      case '9': case 'A': w = m0; height = h * 2 / 5; break;
      case 'B': w = m1; height = h * 2 / 5; break;
      case 'C': w = m2; height = h * 2 / 5; break;
      case 'D': w = m3; height = h * 2 / 5; break;
      case 'E': w = m0; guard = true; break;
      default: w = m3; height = h * 2 / 5; break;
    }
    if (with_text && ean) height = (guard || !bar) ? h - 5 * module : h - 11 * module;
    TBarShape s{};
    int px[4] = {x, x, x + w - 1, x + w - 1};
    int py[4] = {0, height, height, 0};
    for (int k = 0; k < 4; ++k) {
      s.x[k] = rx(px[k], py[k]);
      s.y[k] = ry(px[k], py[k]);
    }
    s.black = bar;
    shapes.push_back(s);
    x += w;
  }
  if (!with_text) return;
  if (ean) {
    int size = 9 * module * 100 / 72;
    int y = r.top + h - 12 * module + size * 9 / 10;
    if (kind == bcEAN8) {
      texts.push_back(TBarText{r.left + 11 * module, y, size, text.substr(0, 4)});
      texts.push_back(TBarText{r.left + 42 * module, y, size, text.size() > 4 ? text.substr(4, 4) : ""});
      if (markers) {
        texts.push_back(TBarText{r.left, y, size, "<"});
        texts.push_back(TBarText{r.left + 74 * module, y, size, ">"});
      }
    } else {
      texts.push_back(TBarText{r.left, y, size, text.substr(0, 1)});
      texts.push_back(TBarText{r.left + 12 * module, y, size, text.size() > 1 ? text.substr(1, 6) : ""});
      texts.push_back(TBarText{r.left + 57 * module, y, size, text.size() > 7 ? text.substr(7, 6) : ""});
      if (markers) texts.push_back(TBarText{r.left + 104 * module, y, size, ">"});
    }
  } else {
    int size = 3 * module * 100 / 72;
    texts.push_back(TBarText{r.left, r.top + size * 9 / 10, size, text});
  }
}

void DrawBarcode(QPainter& p, const TRect& r, int kind, int module, int angle, bool check, bool with_text,
                 bool markers, const std::string& text) {
  std::vector<TBarShape> shapes;
  std::vector<TBarText> texts;
  BarcodeGeometry(r, kind, module, angle, check, with_text, markers, text, shapes, texts);
  p.save();
  for (const auto& s : shapes) {
    QColor colour = s.black ? Qt::black : Qt::white;
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    QPolygon poly;
    for (int k = 0; k < 4; ++k) poly << QPoint(s.x[k], s.y[k]);
    p.drawPolygon(poly);
  }
  p.setPen(Qt::black);
  for (const auto& t : texts) {
    QFont f("Arial");
    f.setPixelSize(std::max(1, t.pixel_size));
    p.setFont(f);
    p.drawText(t.x, t.y, QString::fromLatin1(t.text.c_str()));
  }
  p.restore();
}

void DrawBarcodeElement(QPainter& p, const TRect& r, int kind, double hs, bool check, bool with_text, bool markers,
                        int width_code, int angle, const std::string& text) {
  try {
    DrawBarcode(p, r, kind, RoundHalfEvenInt(width_code * hs / 6.0), angle, check, with_text, markers, text);
  } catch (...) {
    // A bar code is left as far as it got.
  }
}

}  // namespace pel::reportengine
