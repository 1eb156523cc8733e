#include "records/dfd/Udaj_spec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/dates/TPDate.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "platform/bytes/le_bytes.h"

namespace pel::records {

namespace {

long double pow10(int n) {
  // The powers a type's decimals ask for, each exact.
  constexpr long double kPowers[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
  if (n >= 0 && n < static_cast<int>(std::size(kPowers))) return kPowers[n];
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A stored integer (32 bits udajSpecAt most) over 10^decimals, rounded once to a
// double as the quotient in extended precision rounds to it. Up to four
// decimals one double division gives that double: the exact quotient lies
// udajSpecAt least 1 / (2 * 5^4) of a double's last place away from any half-way
// point between two doubles, farther than the extended quotient's rounding
// moves it (2^-12 of that place), so the second rounding cannot land
// differently. It saves the extended division and its loads and stores on
// every number read.
double scaled_value(std::int64_t stored, int decimals) {
  // A whole number is its own value: divided by 1 in the wider type it
  // comes back as it was, and rounds to a double as it does from there.
  if (decimals == 0) return static_cast<double>(stored);
  constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  const bool within = stored >= INT32_MIN && stored <= UINT32_MAX;
  if (within && decimals > 0 && decimals < static_cast<int>(std::size(kPowers)))
    return static_cast<double>(stored) / kPowers[decimals];
  return static_cast<double>(static_cast<long double>(stored) / pow10(decimals));
}

// A byte of the item, 0 beyond its bytes (a definition whose size is
// smaller than its type's width).
std::uint8_t udajSpecAt(std::span<const std::uint8_t> raw, std::size_t i) {
  return i < raw.size() ? raw[i] : 0;
}
// The item's bytes from i, zero-padded to n (n <= 8), for the codec.
std::array<std::uint8_t, 8> padded(std::span<const std::uint8_t> raw, std::size_t i, std::size_t n) {
  std::array<std::uint8_t, 8> b{};
  for (std::size_t k = 0; k < n; ++k) b[k] = udajSpecAt(raw, i + k);
  return b;
}
// An item that has all the bytes is read where they lie.
std::uint16_t u16(std::span<const std::uint8_t> raw, std::size_t i) {
  if (i + 2 <= raw.size()) return ::platform::le::get_u16(raw.data() + i);
  return ::platform::le::get_u16(padded(raw, i, 2).data());
}
std::int32_t i32(std::span<const std::uint8_t> raw, std::size_t i) {
  if (i + 4 <= raw.size()) return ::platform::le::get_i32(raw.data() + i);
  return ::platform::le::get_i32(padded(raw, i, 4).data());
}

std::int64_t stored_integer(std::span<const std::uint8_t> raw, int type) {
  switch (type) {
    case 0: case 1: case 2: return udajSpecAt(raw, 0);
    case 3: case 4: case 5: return u16(raw, 0);
    case 6: case 7: case 8: case 9: return static_cast<std::int16_t>(u16(raw, 0));
    case 10: case 11: case 16: case 17: case 23: return i32(raw, 0);
    default: return 0;
  }
}

[[noreturn]] void range_error(const std::string& what) { throw core::RangeError(what); }

// The platform's text-to-number conversion with "," as the decimal point
// when the text has one; a text that is no number gives 0. The program's
// decimal separator is not touched.
long double text_to_number(std::string_view text) {
  std::string t = core::TrimRepeated(" ", text, true, true);
  std::replace(t.begin(), t.end(), ',', '.');
  int code = 0;
  const long double v = core::ValExtended(t, code);
  return code == 0 ? v : 0.0L;
}

// An integer part of a number pair or period; false when it is none.
bool int_part(std::string_view text, std::int32_t& value) {
  int code = 0;
  value = core::ValInt(text, code);
  return code == 0;
}

// The found definition, or none (an empty one of file 0).
bool take_definition(Type_Udaj_spec_obj& spec, const DfdDefinition* d, int file_number) {
  spec.SetDefinition(d != nullptr ? *d : DfdDefinition{}, d != nullptr ? file_number : 0);
  return d != nullptr;
}

// The two parts of a number pair or period: "first/second", or without a
// slash the parts udajSpecAt their fixed places; the second has 4 characters udajSpecAt most.
void split_pair(std::string_view text, std::size_t first_width, std::string& first, std::string& second) {
  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    first = std::string(text.substr(0, slash));
    second = core::utf8_substr(text.substr(slash + 1), 0, 4);
  } else {
    first = core::utf8_substr(text, 0, first_width);
    second = core::utf8_substr(text, first_width, 4);
  }
}

}  // namespace

long double RoundHalfEven(long double x) {
  const long double f = std::floor(x);
  const long double diff = x - f;
  if (diff < 0.5L) return f;
  if (diff > 0.5L) return f + 1;
  return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

double RoundHalfEven(double x) {
  // Below 2^52 adding 2^52 leaves no bit for a fraction, so the sum rounds
  // to the nearest whole number, halves to even, and taking 2^52 away again
  // is exact; from 2^52 on a double is whole. The extended floor and fmod
  // cost several times as much, and the program's build has no rounding
  // instruction of its own for a double.
  const double a = std::fabs(x);
  if (!(a < 0x1p52) || x == 0) return x;  // whole, infinite or no number; a zero keeps its sign
  const double r = (a + 0x1p52) - 0x1p52;
  // The extended form gives a zero without its sign where a negative value
  // rounds to it.
  return x < 0 && r != 0 ? -r : r;
}

// ---- the field description ----------------------------------------------------------------

bool Type_Udaj_spec_obj::LoadByKey(int file_number, std::string_view key) {
  const DfdDefinition* d = DfdFiles() ? DfdFiles()->FindByKey(file_number, key.substr(0, 5)) : nullptr;
  return take_definition(*this, d, file_number);
}

bool Type_Udaj_spec_obj::LoadByKeyDefaultFile(std::string_view key) {
  return LoadByKey(KeyStartsWithDigit(key) ? 1 : 2, key);
}

bool Type_Udaj_spec_obj::LoadByCode(int file_number, int code, int /*occurrence*/) {
  const DfdDefinition* d = DfdFiles() ? DfdFiles()->FindByCode(file_number, code) : nullptr;
  return take_definition(*this, d, file_number);
}

void Type_Udaj_spec_obj::SetNumberFormat(int type_code, int display_width, double minimum,
                                         double maximum) {
  SetDefByte(def_, dfd_offset::kType, static_cast<std::uint8_t>(type_code));
  SetDefByte(def_, dfd_offset::kWidth, static_cast<std::uint8_t>(display_width));
  SetDefI32(def_, dfd_offset::kMin, ValueToScaled(type_code, minimum));
  SetDefI32(def_, dfd_offset::kMax, ValueToScaled(type_code, maximum));
  SetDefPicture(def_, std::string_view("9999999999").substr(
                          0, static_cast<std::size_t>(std::clamp(display_width, 0, 10))));
}

int Type_Udaj_spec_obj::Decimals() const { return TypeDecimals(TypeCode()); }

int Type_Udaj_spec_obj::DisplayWidth() const {
  const int w = DefWidthByte(def_);
  return w != 0 ? w : def_[dfd_offset::kPicture];
}

double Type_Udaj_spec_obj::MinValue() const { return ScaledToValue(DefMinScaled(def_), TypeCode()); }
double Type_Udaj_spec_obj::MaxValue() const { return ScaledToValue(DefMaxScaled(def_), TypeCode()); }

bool Type_Udaj_spec_obj::HasValueLimits() const {
  return DefMinScaled(def_) != 0 || DefMaxScaled(def_) != 0;
}

// ---- conversions ------------------------------------------------------------------------

double RawItemToNumber(std::span<const std::uint8_t> raw, const DfdDefinition& d) {
  const int type = DefTypeCode(d);
  if (IsNumericTypeCode(type)) {
    const std::int64_t stored = stored_integer(raw, type);
    return scaled_value(stored, TypeDecimals(type));
  }
  if (type == 20) return udajSpecAt(raw, 0);
  return 0;
}

std::string PictureWithHashes(const DfdDefinition& d) {
  std::string p = DefPicture(d);
  std::replace(p.begin(), p.end(), '9', '#');
  return p;
}

double ScaledToValue(std::int32_t scaled, int type_code) {
  return scaled_value(scaled, TypeDecimals(type_code));
}

std::int32_t ValueToScaled(int type_code, double value) {
  const long double r = RoundHalfEven(static_cast<long double>(value) * pow10(TypeDecimals(type_code)));
  if (r < INT32_MIN || r > INT32_MAX) range_error("Hodnota mimo rozsah: " + core::FormatExtendedFixed(0, 4, value));
  return static_cast<std::int32_t>(r);
}

namespace {

// A stored text of plain ASCII is its own UTF-8: copied into the caller's
// room as it lies; a text with letters of the code page is converted.
// The high bits of eight bytes udajSpecAt a time, then of the bytes left: a name or
// an address of a record is read on every payslip.
bool all_ascii(std::string_view bytes) {
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ull) == 0;
}

void code_page_text_into(std::string_view bytes, std::string& out) {
  if (all_ascii(bytes)) out.assign(bytes);
  else out = Cp1250ToUtf8(bytes);
}

// The text of every kind but a stored text.
std::string other_kind_text(std::span<const std::uint8_t> raw, const DfdDefinition& d);

}  // namespace

void ReadRawItemInto(std::span<const std::uint8_t> raw, const DfdDefinition& d, std::string& text, double& value) {
  FormatRawItemInto(raw, d, text);
  value = 0;
  const int type = DefTypeCode(d);
  if (IsNumericTypeCode(type) || type == 20) {
    value = RawItemToNumber(raw, d);
  } else if (type == 12 || (type == 14 && DefWidthByte(d) == 1)) {
    int code = 0;
    const std::int32_t n = core::ValInt(text, code);
    value = code == 0 ? n : 0;
  }
}

void FormatRawItemInto(std::span<const std::uint8_t> raw, const DfdDefinition& d, std::string& out) {
  out.clear();
  if (DefTypeCode(d) == 14) {
    // The length byte may be damaged; never read beyond the item.
    const std::size_t room = raw.empty() ? 0 : raw.size() - 1;
    const std::size_t n = std::min<std::size_t>({udajSpecAt(raw, 0), room, DefWidthByte(d)});
    if (n != 0) code_page_text_into(std::string_view(reinterpret_cast<const char*>(raw.data() + 1), n), out);
    return;
  }
  out = other_kind_text(raw, d);
}

std::size_t WholeDigitPlaces(const DfdDefinition& d) {
  const int type = DefTypeCode(d);
  const std::size_t length = std::min<std::size_t>(d[dfd_offset::kPicture], kDfdPictureChars);
  if (!IsNumericTypeCode(type) || TypeDecimals(type) != 0 || length == 0) return 0;
  const auto picture = d.begin() + dfd_offset::kPicture + 1;
  return std::all_of(picture, picture + static_cast<std::ptrdiff_t>(length),
                     [](std::uint8_t c) { return c == '9' || c == '#'; })
             ? length
             : 0;
}

namespace {

std::string other_kind_text(std::span<const std::uint8_t> raw, const DfdDefinition& d) {
  const int type = DefTypeCode(d);
  if (IsNumericTypeCode(type)) {
    // A number's picture is a few ASCII characters, the same in UTF-8: its
    // nines turned to hashes where it lies, without a text made for it (a
    // payslip formats some dozens of numbers an employee); another picture
    // goes the long way.
    // Most items are whole numbers in a picture of digit places alone: their
    // stored integer is written straight into the places, with no value made
    // of it and no picture read.
    if (const std::size_t places = WholeDigitPlaces(d))
      return core::FormatWholeInDigitPlaces(stored_integer(raw, type), places);
    const std::size_t length = std::min<std::size_t>(d[dfd_offset::kPicture], kDfdPictureChars);
    std::array<char, kDfdPictureChars> picture{};
    bool ascii = true;
    for (std::size_t i = 0; i < length; ++i) {
      const auto c = static_cast<char>(d[dfd_offset::kPicture + 1 + i]);
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
      picture[i] = c == '9' ? '#' : c;
    }
    if (!ascii) return core::FormatByPicture(PictureWithHashes(d), RawItemToNumber(raw, d));
    return core::FormatByPicture(std::string_view(picture.data(), length), RawItemToNumber(raw, d));
  }
  switch (type) {
    case 12:
      {
      const char c = static_cast<char>(udajSpecAt(raw, 0));
      return Cp1250ToUtf8(std::string_view(&c, 1));
    }
    case 13: {
      const int day = udajSpecAt(raw, 0), month = udajSpecAt(raw, 1), year = u16(raw, 2);
      if (!core::IsValidDayMonthYear(day, month, year)) return {};
      return core::DayMonthYearToDatePicture(DefPicture(d), day, month, year);
    }
    case 15: {
      const std::int32_t first = i32(raw, 0);
      const auto second = static_cast<std::int16_t>(u16(raw, 4));
      return core::IntToString(first) + core::FormatByPicture(DefPicture(d), second);
    }
    case 18: case 19:
      return "NoDef";
    case 20:
      return udajSpecAt(raw, 0) != 0 ? "A" : "N";
    case 21: {
      core::TYPOBDOBI period;
      period.MES = udajSpecAt(raw, 0);
      period.ROK = u16(raw, 1);
      if (!core::IsValidPeriod(period)) return {};
      return core::IntToStrPadLeft("0", period.MES, 2) + "/" + core::IntToStrPadLeft("0", period.ROK, 4);
    }
    case 22: {
      const int h = udajSpecAt(raw, 0), m = udajSpecAt(raw, 1), s = udajSpecAt(raw, 2);
      if (h == 0 && m == 0 && s == 0) return {};
      return core::SecondsToTimePicture(DefPicture(d), core::HMSToSeconds(h, m, s));
    }
    default:
      return {};
  }
}

}  // namespace

ItemWorkBuffer ParseItemTextToRaw(const DfdDefinition& d, std::string_view text,
                                  std::span<const std::uint8_t> current) {
  ItemWorkBuffer buf{};
  // Where the conversion writes nothing, or stops part-way, the item keeps
  // what it held.
  std::copy_n(current.begin(), std::min(current.size(), buf.size()), buf.begin());
  const int type = DefTypeCode(d);
  const auto store_scaled = [&](long double lo, long double hi, int width) {
    const long double scaled = RoundHalfEven(text_to_number(text) * pow10(TypeDecimals(type)));
    if (scaled < lo || scaled > hi) {
      range_error("Hodnota " + std::string(text) + " je mimo rozsah položky " + DefKey(d));
    }
    const auto v = static_cast<std::int64_t>(scaled);
    for (int i = 0; i < width; ++i) buf[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  switch (type) {
    case 0: case 1: case 2: store_scaled(0, 255, 1); break;
    case 3: case 4: case 5: store_scaled(0, 65535, 2); break;
    case 6: case 7: case 8: case 9: store_scaled(-32768, 32767, 2); break;
    case 10: case 11: case 16: case 17: case 23: store_scaled(INT32_MIN, INT32_MAX, 4); break;
    case 12: {
      const std::string bytes = Utf8ToCp1250(core::utf8_substr(text, 0, 1));
      if (bytes.empty()) range_error("Prázdný znak položky " + DefKey(d));
      buf[0] = static_cast<std::uint8_t>(bytes[0]);
      break;
    }
    case 13: {
      int day = 0, month = 0, year = 0;
      bool valid = true;
      if (!core::IsBlank(text)) {
        // People type "20.3.2026"; read by the picture's positions alone, a
        // text of another length gave the picture's defaults (1.12.) without
        // a word.
        const std::string picture = DefPicture(d);
        const bool dotted = picture.find('.') != std::string::npos && text.find('.') != std::string_view::npos;
        const std::string typed = dotted ? core::PadDotDateText(text) : std::string(text);
        // All zero is the stored empty date.
        valid = core::utf8_length(typed) == core::utf8_length(picture) &&
                (core::DatePictureToDayMonthYear(picture, typed, day, month, year) ||
                 (day == 0 && month == 0 && year == 0));
      }
      if (!valid || day < 0 || day > 255 || month < 0 || month > 255 || year < 0 || year > 65535) {
        range_error("Chybné datum " + std::string(text) + " položky " + DefKey(d));
      }
      buf[0] = static_cast<std::uint8_t>(day);
      buf[1] = static_cast<std::uint8_t>(month);
      le::put_u16(&buf[2], static_cast<std::uint16_t>(year));
      break;
    }
    case 14: {
      const std::size_t room = DefSize(d) > 0 ? DefSize(d) - 1u : 0u;
      std::string bytes = Utf8ToCp1250(text);
      if (bytes.size() > room) bytes.resize(room);
      std::fill(buf.begin(), buf.end(), 0);
      buf[0] = static_cast<std::uint8_t>(bytes.size());
      std::copy(bytes.begin(), bytes.end(), buf.begin() + 1);
      break;
    }
    case 15: {
      std::string first, second;
      split_pair(text, 6, first, second);
      std::int32_t a = 0, b = 0;
      if (!int_part(first, a)) break;
      le::put_i32(&buf[0], a);
      if (!int_part(second, b)) break;
      if (b < -32768 || b > 32767) range_error("Hodnota " + second + " je mimo rozsah položky " + DefKey(d));
      le::put_i16(&buf[4], static_cast<std::int16_t>(b));
      break;
    }
    case 18: case 19:
      buf[0] = 0;
      break;
    case 20: {
      if (text.empty()) break;
      const char c = text[0];
      buf[0] = (c == 'N' || c == 'F' || c == '0') ? 0 : 1;
      break;
    }
    case 21: {
      std::string month_text, year_text;
      split_pair(text, 2, month_text, year_text);
      std::int32_t month = 0, year = 0;
      if (!int_part(month_text, month)) break;
      if (month < 0 || month > 255) range_error("Chybný měsíc " + month_text + " položky " + DefKey(d));
      buf[0] = static_cast<std::uint8_t>(month);
      if (!int_part(year_text, year)) break;
      if (year < 0 || year > 65535) range_error("Chybný rok " + year_text + " položky " + DefKey(d));
      le::put_u16(&buf[1], static_cast<std::uint16_t>(year));
      break;
    }
    case 22: {
      const std::string t = core::TrimRepeated(" ", text, true, true);
      int h = 0, m = 0, s = 0;
      if (!t.empty()) (void)core::TimePictureToHMS(DefPicture(d), t, h, m, s);
      if (h < 0 || h > 255 || m < 0 || m > 255 || s < 0 || s > 255) {
        range_error("Chybný čas " + t + " položky " + DefKey(d));
      }
      buf[0] = static_cast<std::uint8_t>(h);
      buf[1] = static_cast<std::uint8_t>(m);
      buf[2] = static_cast<std::uint8_t>(s);
      break;
    }
    default:
      break;
  }
  return buf;
}

void CopyItemBytes(std::uint8_t* target, const Type_Udaj_spec_obj& spec,
                   std::span<const std::uint8_t> raw) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(spec.Size()), raw.size());
  std::copy_n(raw.begin(), n, target);
}

}  // namespace pel::records
