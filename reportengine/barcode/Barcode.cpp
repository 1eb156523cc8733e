#include "reportengine/barcode/Barcode.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include <zint.h>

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

// The symbologies libzint has no form of: Code 128 held to set A (it
// chooses the sets itself), PostNet without a check digit (it always adds
// one) and Codabar with start and stop letters inside the data (it refuses
// them).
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

const char* const kPostNet[10] = {"11000", "00011", "00101", "00110", "01001",
                                  "01010", "01100", "10001", "10010", "10100"};

const char kCodabarChars[] = "0123456789-$:/.+ABCD";
const char* const kCodabar[20] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                  "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                  "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

// The characters of Code 39 and of Code 93 without their shifts.
constexpr std::string_view kCode39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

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

int AddOnCheck(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 9);
  return sum % 10;
}

// libzint's symbol of the data as modules, '1' a bar and '0' a space, and
// the text it shows; nothing when it refuses the data (none at all, a
// check digit that is not the data's).
struct ZintSymbol {
  std::string modules;
  std::string text;
};
ZintSymbol Zint(int symbology, std::string_view data, int option_2 = 0) {
  ZintSymbol out;
  if (data.empty()) return out;
  zint_symbol* s = ZBarcode_Create();
  if (s == nullptr) return out;
  s->symbology = symbology;
  s->option_2 = option_2;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
      ZINT_ERROR) {
    for (int x = 0; x < s->width; ++x) out.modules += ((s->encoded_data[0][x >> 3] >> (x & 7)) & 1) ? '1' : '0';
    out.text = reinterpret_cast<const char*>(s->text);
  }
  ZBarcode_Delete(s);
  return out;
}

// A bar string of the modules' runs. `widths` gives, for a run of n
// modules, the width letter (0 narrow ... 3 widest) by n - 1; a run longer
// than it lists takes its last.
std::string FromRuns(const std::string& modules, std::string_view widths) {
  std::string s;
  for (std::size_t at = 0; at < modules.size();) {
    const std::size_t end = std::min(modules.find(modules[at] == '1' ? '0' : '1', at), modules.size());
    const std::size_t n = std::min(end - at, widths.size());
    s += static_cast<char>((modules[at] == '1' ? '5' : '0') + (widths[n - 1] - '0'));
    at = end;
  }
  return s;
}
constexpr std::string_view kModuleWidths = "0123";  // the codes of one to four modules
constexpr std::string_view kWideNarrow = "01";      // the codes of narrow and wide elements

// A bar string of one letter a module, the guard bars of EAN drawn longer.
std::string PerModule(const std::string& modules, std::initializer_list<int> guards = {}) {
  std::string s;
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const bool guard = std::find(guards.begin(), guards.end(), static_cast<int>(i)) != guards.end();
    s += modules[i] == '1' ? (guard ? 'E' : '5') : '0';
  }
  return s;
}

// The EAN and UPC kinds: the check digit libzint puts in the last place, or
// the one the text holds, which libzint verifies.
std::string EanModules(int symbology, int checked_symbology, std::string& text, std::size_t n, bool check) {
  text = ToLength(text, n);
  if (!check) return Zint(checked_symbology, text).modules;
  ZintSymbol z = Zint(symbology, std::string_view(text).substr(0, n - 1));
  if (!z.modules.empty()) text = z.text;
  return z.modules;
}

}  // namespace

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
    case bcInterleaved25:
      if (text.size() % 2) text.pop_back();
      return FromRuns(Zint(BARCODE_C25INTER, text).modules, kWideNarrow);
    case bcIndustrial25: {
      s = FromRuns(Zint(BARCODE_C25IND, text).modules, kWideNarrow);
      // The stop pattern is closed by a narrow space.
      return s.empty() ? s : s + '0';
    }
    // The start and stop bars of the matrix code are wider than its wide ones.
    case bcMatrix25: return FromRuns(Zint(BARCODE_C25STANDARD, text).modules, "0012");
    case bcCode39: case bcCode39Full: {
      std::string data;
      for (unsigned char c : text)
        if (kind == bcCode39Full ? c < 128 : kCode39Chars.find(static_cast<char>(c)) != std::string_view::npos)
          data += static_cast<char>(c);
      return FromRuns(Zint(kind == bcCode39 ? BARCODE_CODE39 : BARCODE_EXCODE39, data, check ? 1 : 0).modules,
                      kWideNarrow);
    }
    case bcCode128A: {
      // Set A has no lower case: upper-casing would print a code that
      // reads as another text, so such a text gets no bars at all.
      for (unsigned char c : text)
        if (c >= 'a' && c <= 'z') return {};
      constexpr int start = 103;
      s = FromWidths(kCode128[start]);
      int sum = start;
      int position = 1;
      for (unsigned char c : text) {
        const int value = c >= 32 && c <= 95 ? c - 32 : 0;
        s += FromWidths(kCode128[value]);
        sum += value * position++;
      }
      return s + FromWidths(kCode128[sum % 103]) + FromWidths("2331112");
    }
    case bcCode128B: {
      // A character outside the set is printed as a space.
      std::string data = text;
      for (char& c : data)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
      return FromRuns(Zint(BARCODE_CODE128B, data).modules, kModuleWidths);
    }
    // An even count of digits is set C throughout.
    case bcCode128C: return FromRuns(Zint(BARCODE_CODE128, text.size() % 2 ? "0" + text : text).modules, kModuleWidths);
    case bcCode93:
      // A text with a character outside the set shows "111141" and gets no
      // bars: bars of any other text would read as something not asked for.
      if (text.find_first_not_of(kCode39Chars) != std::string::npos) {
        text = "111141";
        return {};
      }
      return FromRuns(Zint(BARCODE_CODE93, text).modules, kModuleWidths);
    case bcCode93Full: {
      std::string data;
      for (unsigned char c : text)
        if (c < 128) data += static_cast<char>(c);
      return FromRuns(Zint(BARCODE_CODE93, data).modules, kModuleWidths);
    }
    case bcMSI: {
      // The check digit is always there.
      ZintSymbol z = Zint(BARCODE_MSI_PLESSEY, text, 1);
      if (!z.modules.empty()) text = z.text;
      return FromRuns(z.modules, kWideNarrow);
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
    case bcEAN8: return PerModule(EanModules(BARCODE_EANX, BARCODE_EANX_CHK, text, 8, check), {0, 2, 32, 34, 64, 66});
    case bcEAN13:
      return PerModule(EanModules(BARCODE_EANX, BARCODE_EANX_CHK, text, 13, check), {0, 2, 46, 48, 92, 94});
    case bcUPC_A: return PerModule(EanModules(BARCODE_UPCA, BARCODE_UPCA_CHK, text, 12, check));
    case bcUPC_E0: case bcUPC_E1: {
      // The number system goes first; the check digit is that of the UPC-A
      // number the symbol stands for, which readers compute from the parities.
      std::string full = std::string(kind == bcUPC_E1 ? "1" : "0") + ToLength(text, 7);
      const std::string modules = EanModules(BARCODE_UPCE, BARCODE_UPCE_CHK, full, 8, check);
      text = full.substr(1);
      return PerModule(modules);
    }
    case bcUPCSupp5: case bcUPCSupp2: {
      text = ToLength(text, kind == bcUPCSupp5 ? 5 : 2);
      s = PerModule(Zint(BARCODE_EANX, text).modules);
      if (kind == bcUPCSupp2 && check) text += static_cast<char>('0' + AddOnCheck(text));
      // The add-on's start: a bar, a space and a bar of two modules.
      return s.size() > 4 ? "506" + s.substr(4) : s;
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
