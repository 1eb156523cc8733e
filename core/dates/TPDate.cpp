#include "core/dates/TPDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/state/process_state.h"

namespace pel::core {

namespace {

constexpr std::size_t kPictureWidth = 20;
constexpr int kShortStrMax = 255;

TPDateSettings g_settings;

char32_t Lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }

std::u32string Cut(std::string_view text, std::size_t width) {
  std::u32string s = utf8_chars(text);
  if (s.size() > width) s.resize(width);
  return s;
}

int ExpandYear(int year) {
  if (year < 0 || year >= 100) return year;
  return 1900 + year < g_settings.century_threshold ? 2000 + year : 1900 + year;
}

int DefaultMonth() {
  return g_settings.default_month != 0 ? g_settings.default_month : NowDateTimeRec().month;
}
int DefaultYear() {
  return g_settings.default_year != 0 ? g_settings.default_year : NowDateTimeRec().year;
}

struct Run {
  std::size_t start = 0;
  std::size_t length = 0;  // 0: the picture has no such letter
};

// The run of a letter (either case) that starts at its first occurrence.
Run FindRun(const std::u32string& picture, char32_t letter) {
  Run r;
  const std::size_t n = picture.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Lower(picture[i]) != letter) continue;
    r.start = i;
    while (i < n && Lower(picture[i]) == letter) ++i;
    r.length = i - r.start;
    return r;
  }
  return r;
}

// -1 when the characters under the run are not a number.
int ReadField(const std::u32string& picture, const std::u32string& text, char32_t letter,
              int default_value) {
  const Run r = FindRun(picture, letter);
  if (r.length == 0 || text.size() != picture.size()) return default_value;
  std::u32string digits;
  for (std::size_t i = r.start; i < r.start + r.length; ++i)
    if (text[i] != U' ') digits.push_back(text[i]);
  int code = 0;
  try {
    const int v = ValInt(utf8_encode(digits), code);
    return code == 0 ? v : -1;
  } catch (const RangeError&) {
    return -1;
  }
}

// Writes a number into the run from its last letter back; places the number
// does not reach get "0" under a lower-case letter and a space under an
// upper-case one; a number longer than the run loses its leading digits.
void WriteField(std::u32string& out, const std::u32string& picture, char32_t letter, int value) {
  const Run r = FindRun(picture, letter);
  if (r.length == 0) return;
  const std::u32string number =
      utf8_chars(PadLeftToWidth(" ", IntToString(value), int(kPictureWidth)));
  std::size_t k = number.size();
  for (std::size_t i = r.start + r.length; i-- > r.start;) {
    const char32_t c = k > 0 ? number[--k] : U' ';
    if (c != U' ') out[i] = c;
    else out[i] = IsUpper(picture[i]) ? U' ' : U'0';
  }
}

void BlankRun(std::u32string& out, const std::u32string& picture, char32_t letter) {
  const Run r = FindRun(picture, letter);
  for (std::size_t i = r.start; i < r.start + r.length; ++i) out[i] = U' ';
}

void ReplaceAll(std::u32string& s, char32_t from, char32_t to) {
  for (auto& c : s)
    if (c == from) c = to;
}

std::size_t FindLetter(const std::u32string& picture, char32_t letter) {
  for (std::size_t i = 0; i < picture.size(); ++i)
    if (Lower(picture[i]) == letter) return i;
  return std::u32string::npos;
}

}  // namespace

TPDateSettings& TPDateSettingsRef() { return g_settings; }
void ResetTPDateSettings() { g_settings = TPDateSettings{}; }

// ---- day numbers ----------------------------------------------------------------------

int DaysInMonthTP(int month, int year) {
  return MonthDaysByRule4000(ExpandYear(year), month);
}

bool IsValidDayMonthYear(int day, int month, int year) {
  year = ExpandYear(year);
  if (day < 1 || year < 1600 || year > 3999 || month < 1 || month > 12) return false;
  return day <= DaysInMonthTP(month, year);
}

// ---- date and time pictures -----------------------------------------------------------------

bool DatePictureToDayMonthYear(std::string_view picture, std::string_view text, int& day,
                               int& month, int& year) {
  const std::u32string pic = Cut(picture, kPictureWidth), txt = Cut(text, kPictureWidth);
  month = ReadField(pic, txt, U'm', DefaultMonth());
  day = ReadField(pic, txt, U'd', 1);
  year = ReadField(pic, txt, U'y', DefaultYear());
  return IsValidDayMonthYear(day, month, year);
}

std::string DayMonthYearToDatePicture(std::string_view picture, int day, int month, int year) {
  const std::u32string pic = Cut(picture, kPictureWidth);
  std::u32string out = pic;
  WriteField(out, pic, U'm', month);
  WriteField(out, pic, U'd', day);
  WriteField(out, pic, U'y', year);
  ReplaceAll(out, U'/', g_settings.date_separator);
  return utf8_encode(out);
}

bool TimePictureToHMS(std::string_view picture, std::string_view text, int& hours,
                      int& minutes, int& seconds) {
  const std::u32string pic = Cut(picture, kPictureWidth), txt = Cut(text, kPictureWidth);
  hours = ReadField(pic, txt, U'h', 0);
  minutes = ReadField(pic, txt, U'm', 0);
  seconds = ReadField(pic, txt, U's', 0);
  if (hours < 0 || minutes < 0 || seconds < 0) return false;
  const auto at = [&](std::size_t i) -> char32_t { return i < txt.size() ? txt[i] : U' '; };
  if (const std::size_t t = FindLetter(pic, U't'); t != std::u32string::npos) {
    const char32_t c = Lower(at(t));
    if (c == U' ' || c == U'a') {
      if (hours == 12) hours = 0;
      else if (hours < 1 || hours > 11) return false;
    } else if (c == U'p') {
      if (hours >= 1 && hours <= 11) hours += 12;
      else if (hours != 12) return false;
    } else {
      return false;
    }
  }
  if (const std::size_t e = FindLetter(pic, U'e'); e != std::u32string::npos) {
    const char32_t c = Lower(at(e));
    if (c != U' ' && c != U'm') return false;
  }
  return IsValidHMS(hours, minutes, seconds);
}

std::string SecondsToTimePicture(std::string_view picture, std::int32_t seconds) {
  const std::u32string pic = Cut(picture, kPictureWidth);
  std::u32string out = pic;
  int h = 0, m = 0, s = 0;
  SecondsToHMS(seconds, h, m, s);
  const bool upper = g_settings.upper_case_am_pm;
  const std::size_t t = FindLetter(pic, U't'), e = FindLetter(pic, U'e');
  if (seconds == kBadTime) {
    BlankRun(out, pic, U'h');
    BlankRun(out, pic, U'm');
    BlankRun(out, pic, U's');
    if (t != std::u32string::npos) out[t] = U' ';
    if (e != std::u32string::npos) out[e] = U' ';
  } else {
    if (t != std::u32string::npos) {
      out[t] = h < 12 ? (upper ? U'A' : U'a') : (upper ? U'P' : U'p');
      if (h == 0) h = 12;
      else if (h > 12) h -= 12;
    }
    WriteField(out, pic, U'h', h);
    WriteField(out, pic, U'm', m);
    WriteField(out, pic, U's', s);
    if (e != std::u32string::npos) out[e] = upper ? U'M' : U'm';
  }
  ReplaceAll(out, U':', g_settings.time_separator);
  return utf8_encode(out);
}

void SecondsToHMS(std::int32_t seconds, int& hours, int& minutes, int& secs) {
  if (seconds < 0) {
    hours = minutes = secs = 0;
    return;
  }
  hours = seconds / 3600;
  minutes = seconds % 3600 / 60;
  secs = seconds % 60;
}

std::int32_t HMSToSeconds(int hours, int minutes, int seconds) {
  return ((hours % 24) * 3600 + minutes * 60 + seconds) % 86400;
}

bool IsValidHMS(int hours, int minutes, int seconds) {
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 60 && seconds >= 0 &&
         seconds <= 60;
}

// ---- numeric pictures ------------------------------------------------------------------------

namespace {
bool IsFieldChar(char c) {
  return c == '#' || c == '@' || c == '*' || c == '$' || c == '-' || c == '+' || c == ',' ||
         c == '.';
}
bool IsDigitPlace(char c) { return c == '#' || c == '@' || c == '*' || c == '$'; }

// A numeric picture read once. Every character of the field is ASCII and no
// byte of a longer UTF-8 sequence (or of a damaged one, which comes back
// unchanged) is, so the field is found among the bytes and the text around
// it is copied as it stands.
struct NumericPicture {
  std::string text;
  std::size_t fs = 0, fe = 0;  // the field's bytes; fs == text.size(): no field
  std::size_t point = std::string::npos;  // the decimal point: the field's last "."
  char fill = ' ';
  bool currency = false, has_sign = false;
  // Nothing but digit places with at most one point among them ("#####",
  // "#######.##"): the pictures of most record items, filled the short way.
  bool plain = false;
  int int_places = 0, decimals = 0;
};

NumericPicture ReadNumericPicture(std::string_view picture) {
  NumericPicture p;
  p.text = std::string(picture);
  std::size_t fs = 0;
  while (fs < picture.size() && !IsFieldChar(picture[fs])) ++fs;
  std::size_t fe = fs;
  while (fe < picture.size() && IsFieldChar(picture[fe])) ++fe;
  p.fs = fs;
  p.fe = fe;
  int places = 0;
  for (std::size_t i = fs; i < fe; ++i) {
    const char c = picture[i];
    if (c == '.') p.point = i;
    if (c == '*') p.fill = '*';
    if (c == '@') {
      p.fill = '0';
      p.currency = false;
    }
    if (c == '$' && p.fill != '0') p.currency = true;
    if (c == '+' || c == '-') p.has_sign = true;
  }
  for (std::size_t i = fs; i < fe; ++i) {
    if (!IsDigitPlace(picture[i])) continue;
    ++places;
    if (p.point != std::string::npos && i > p.point) ++p.decimals;
  }
  p.int_places = places - p.decimals;
  p.plain = fs == 0 && fe == picture.size() && fe > 0 &&
            std::all_of(picture.begin(), picture.end(), [](char c) { return c == '#' || c == '.'; }) &&
            std::count(picture.begin(), picture.end(), '.') <= 1;
  return p;
}

// A list fills its items through a handful of pictures over and over; each
// thread keeps the last few it read.
const NumericPicture& CachedNumericPicture(std::string_view picture) {
  constexpr std::size_t kKept = 32;
  thread_local std::vector<NumericPicture> kept = [] {
    std::vector<NumericPicture> v;
    v.reserve(kKept);
    return v;
  }();
  thread_local std::size_t last = 0, next = 0;
  if (last < kept.size() && kept[last].text == picture) return kept[last];
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (kept[i].text == picture) return kept[last = i];
  if (kept.size() < kKept) {
    kept.push_back(ReadNumericPicture(picture));
    return kept[last = kept.size() - 1];
  }
  kept[next] = ReadNumericPicture(picture);
  last = next;
  next = (next + 1) % kKept;
  return kept[last];
}

// The digits of |value| with the decimals, as FormatExtendedFixed(0,
// decimals, |value|) writes them, into |buf| (at least 32 bytes) where that
// is exact, else into |spill|.
//
// A whole number below 10^12, scaled and rounded, comes back to itself, so
// its digits are its integer's. Any other value is rounded the extended way
// to r = N / 10^decimals; while N stays below 10^15 the extended r lies far
// closer to N / 10^decimals than half a last decimal, so the fixed writing
// of r is N's digits with the point put in.
std::string_view PictureDigits(double value, int decimals, char* buf, std::string& spill) {
  const double magnitude = std::abs(value);
  char* const end = buf + 32;
  if (decimals >= 0 && decimals <= 6 && magnitude < 1e12 && magnitude == std::trunc(magnitude)) {
    char* p = std::to_chars(buf, end, static_cast<std::int64_t>(magnitude)).ptr;
    if (decimals > 0) {
      *p++ = '.';
      for (int i = 0; i < decimals; ++i) *p++ = '0';
    }
    return {buf, static_cast<std::size_t>(p - buf)};
  }
  if (decimals >= 0 && decimals <= 9 && std::isfinite(magnitude)) {
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i) scale *= 10.0L;
    const long double scaled = RoundExtended(decimals, magnitude) * scale;
    if (scaled < 1e15L) {
      const auto n = static_cast<std::int64_t>(std::llround(scaled));
      char digits[24];
      char* const dend = std::to_chars(digits, digits + sizeof digits, n).ptr;
      const auto count = static_cast<int>(dend - digits);
      const int int_count = count > decimals ? count - decimals : 1;
      char* p = buf;
      if (count > decimals) {
        p = std::copy(digits, digits + int_count, p);
      } else {
        *p++ = '0';
      }
      if (decimals > 0) {
        *p++ = '.';
        for (int i = count; i < decimals; ++i) *p++ = '0';
        p = std::copy(dend - std::min(count, decimals), dend, p);
      }
      return {buf, static_cast<std::size_t>(p - buf)};
    }
  }
  spill = FormatExtendedFixed(0, decimals, magnitude);
  return spill;
}


// The value's digits at the picture's decimals, split at the point, and
// whether a minus goes before them (a value that rounds to nothing shows
// none). The views point into `buf` or `spill`.
struct PictureDigitParts {
  std::string_view int_digits, frac_digits;
  bool negative = false;
};
PictureDigitParts SplitPictureDigits(const NumericPicture& pic, double value, char* buf, std::string& spill) {
  const std::string_view written = PictureDigits(value, pic.decimals, buf, spill);
  const std::size_t dot = written.find('.');
  return {written.substr(0, dot), dot == std::string_view::npos ? std::string_view() : written.substr(dot + 1),
          value < 0 && written.find_first_not_of("0.") != std::string_view::npos};
}

// A plain picture filled as the general way below fills it: the whole
// digits right-aligned before the point with a minus before them, blanks
// before that, the decimals after the point; stars in every place when they
// do not fit.  Only the characters of the field change, so the text is the
// picture's room written once.
// The whole digits right-aligned before `int_end` with a minus before
// them; false, nothing written, when they do not fit the places.
bool PlaceWholeDigits(char* field, std::size_t int_end, std::string_view digits, bool negative, int places) {
  if (int(digits.size()) + (negative ? 1 : 0) > places) return false;
  char* const start = field + int_end - digits.size();
  std::copy(digits.begin(), digits.end(), start);
  if (negative) start[-1] = '-';
  return true;
}

std::string FillPlainPicture(const NumericPicture& pic, double value) {
  char digit_buf[32];
  std::string spill;
  const auto [int_digits, frac_digits, negative] = SplitPictureDigits(pic, value, digit_buf, spill);
  const char out_point = g_settings.exchange_comma_and_point ? ',' : '.';
  const std::size_t width = pic.text.size();
  const std::size_t int_end = pic.point == std::string::npos ? width : pic.point;
  std::string out(width, ' ');
  char* const field = out.data();
  if (int(frac_digits.size()) != pic.decimals ||
      !PlaceWholeDigits(field, int_end, int_digits, negative, pic.int_places)) {
    std::fill(field, field + width, '*');
  } else if (!frac_digits.empty()) {
    std::copy(frac_digits.begin(), frac_digits.end(), field + int_end + 1);
  }
  if (pic.point != std::string::npos) field[pic.point] = out_point;
  return out;
}
}  // namespace

void FormatWholeInDigitPlacesInto(std::int64_t value, std::size_t places, std::string& out) {
  char digits[24];
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  out.assign(places, ' ');
  if (!PlaceWholeDigits(out.data(), places, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                        value < 0, static_cast<int>(places)))
    std::fill(out.begin(), out.end(), '*');
}

std::string FormatWholeInDigitPlaces(std::int64_t value, std::size_t places) {
  std::string out;
  FormatWholeInDigitPlacesInto(value, places, out);
  return out;
}

std::string FormatByPicture(std::string_view picture, double value) {
  const NumericPicture& pic = CachedNumericPicture(picture);
  if (pic.plain) return FillPlainPicture(pic, value);
  if (pic.fs == pic.text.size()) return pic.text;
  const std::size_t fs = pic.fs, fe = pic.fe, point = pic.point;

  char digit_buf[32];
  std::string spill;
  const auto [int_digits, frac_digits, negative] = SplitPictureDigits(pic, value, digit_buf, spill);

  const bool show_minus = negative && !pic.has_sign && pic.fill == ' ';
  const int needed = int(int_digits.size()) + (pic.currency ? 1 : 0) + (show_minus ? 1 : 0);
  const bool exchange = g_settings.exchange_comma_and_point;
  const char out_point = exchange ? ',' : '.';
  const char out_comma = exchange ? '.' : ',';

  // The field as bytes: all ASCII; the currency sign, which may not be, goes
  // in where the field keeps its place.
  const std::size_t width = fe - fs;
  char small[64];
  std::string large;
  char* field = small;
  if (width > sizeof small) {
    large.resize(width);
    field = large.data();
  }
  std::copy(pic.text.data() + fs, pic.text.data() + fe, field);
  std::size_t sign_at = std::string::npos;
  const auto at = [&](std::size_t i) -> char& { return field[i - fs]; };
  const auto put_sign = [&](std::size_t i) {
    if (at(i) == '+') at(i) = negative ? '-' : '+';
    else if (at(i) == '-') at(i) = negative ? '-' : ' ';
  };

  if (needed > pic.int_places || int(frac_digits.size()) != pic.decimals) {
    for (std::size_t i = fs; i < fe; ++i) {
      const char c = at(i);
      if (IsDigitPlace(c)) at(i) = '*';
      else if (i == point) at(i) = out_point;
      else if (c == ',') at(i) = out_comma;
      else put_sign(i);
    }
  } else {
    // Fraction digits left to right after the point.
    std::size_t f = 0;
    for (std::size_t i = (point == std::string::npos ? fe : point + 1); i < fe; ++i)
      if (IsDigitPlace(at(i))) at(i) = frac_digits[f++];

    // Integer part right to left: digits, then the currency sign, then a minus.
    const std::size_t digit_count = int_digits.size();
    const std::size_t queued = digit_count + (pic.currency ? 1 : 0) + (show_minus ? 1 : 0);
    std::size_t q = 0;
    const std::size_t int_end = point == std::string::npos ? fe : point;
    for (std::size_t i = int_end; i-- > fs;) {
      const char c = at(i);
      if (IsDigitPlace(c)) {
        if (q >= queued) {
          at(i) = pic.fill;
        } else if (q < digit_count) {
          at(i) = int_digits[digit_count - 1 - q];
        } else if (pic.currency && q == digit_count) {
          sign_at = i - fs;
        } else {
          at(i) = '-';
        }
        if (q < queued) ++q;
      } else if (c == ',') {
        at(i) = q < digit_count ? out_comma : pic.fill;
      } else if (c == '.') {
        at(i) = out_comma;  // a stray point before the decimal one groups like a comma
      } else {
        put_sign(i);
      }
    }
    if (point != std::string::npos) at(point) = out_point;
    for (std::size_t i = int_end; i < fe; ++i) put_sign(i);
  }

  std::string out;
  out.reserve(pic.text.size() + 4);
  out.append(pic.text, 0, fs);
  if (sign_at == std::string::npos) {
    out.append(field, width);
  } else {
    out.append(field, sign_at);
    const std::string& sign = g_settings.currency_sign;
    if (sign.empty()) {
      out.push_back('$');
    } else {
      std::size_t k = 0;
      utf8_append(out, utf8_next(sign, k));
    }
    out.append(field + sign_at + 1, width - sign_at - 1);
  }
  out.append(pic.text, fe);
  return out;
}

// ---- short texts -------------------------------------------------------------------------

}  // namespace pel::core

namespace pel::core {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the date settings", [] { ResetTPDateSettings(); }, [] { return g_settings == TPDateSettings{}; });
}  // namespace
}  // namespace pel::core
