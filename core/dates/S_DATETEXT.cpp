#include "core/dates/S_DATETEXT.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/clock/clock.h"

namespace pel::core {

namespace {

std::string Z(std::int64_t value, int width) { return IntToStrPadLeft("0", value, width); }

std::size_t Len(std::string_view text) { return utf8_length(text); }

// Characters from the 1-based position, count of them.
std::string Chars(std::string_view text, std::size_t pos, std::size_t count) {
  return utf8_substr(text, pos - 1, count);
}

// 1-based position of the first occurrence of c at or after from; 0 if none.
std::size_t PosFrom(const std::u32string& s, char32_t c, std::size_t from = 1) {
  for (std::size_t i = from - 1; i < s.size(); ++i)
    if (s[i] == c) return i + 1;
  return 0;
}

// Reads a whole text as a number; false when any character is not part of it.
bool ReadInt(std::string_view text, int& value) {
  int code = 0;
  try {
    value = ValInt(text, code);
  } catch (const RangeError&) {
    return false;
  }
  return code == 0;
}

bool Contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

}  // namespace

// ---- writing ----------------------------------------------------------------------------

namespace {

// The number's digits padded with zeros to `width` and cut to its first
// `width` characters, as Z gives them, without the texts of its steps: a
// filing writes a date in every form.
void AppendPadded(std::string& out, unsigned value, int width) {
  char digits[16];
  const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, static_cast<std::size_t>(std::min(length, width)));
}

// AppendPadded into exactly `width` characters.
void PutPadded(char* at, unsigned value, int width) {
  char digits[16];
  const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  const int zeros = std::max(width - length, 0);
  std::memset(at, '0', static_cast<std::size_t>(zeros));
  std::memcpy(at + zeros, digits, static_cast<std::size_t>(width - zeros));
}

void AppendNumber(std::string& out, unsigned value) {
  char digits[16];
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

}  // namespace

std::string DateToTextMask(TYPDATUM date, std::string_view mask, bool write_empty) {
  if (date.ROK == 0 && !write_empty) return {};
  // The filings' form, a date for most of their elements: written without
  // reading the mask, the same digits as below.
  if (mask == "RRRR-MM-DD") {
    char text[10];
    PutPadded(text, date.ROK, 4);
    text[4] = '-';
    PutPadded(text + 5, date.MES, 2);
    text[7] = '-';
    PutPadded(text + 8, date.DEN, 2);
    return std::string(text, sizeof text);
  }
  const bool four_digits = Contains(mask, "RRRR");
  const bool year_first = four_digits ? mask.rfind("RRRR", 0) == 0 : mask.rfind("RR", 0) == 0;
  // The first character of the mask that is no D, M or R.
  std::string_view separator;
  std::string encoded;
  for (std::size_t at = 0; at < mask.size(); ++at) {
    const auto c = static_cast<unsigned char>(mask[at]);
    if (c == 'D' || c == 'M' || c == 'R') continue;
    if (c < 0x80) {
      separator = mask.substr(at, 1);
    } else {
      for (const char32_t u : utf8_chars(mask.substr(at))) {
        encoded = utf8_encode(u);
        break;
      }
      separator = encoded;
    }
    break;
  }
  const bool padded = Contains(mask, "DD");
  std::string text;
  text.reserve(10 + 2 * separator.size());
  const auto year = [&] { AppendPadded(text, four_digits ? date.ROK : date.ROK % 100, four_digits ? 4 : 2); };
  const auto day_or_month = [&](unsigned value) {
    if (padded) {
      AppendPadded(text, value, 2);
    } else {
      AppendNumber(text, value);
    }
  };
  if (year_first) {
    year();
    text.append(separator);
    day_or_month(date.MES);
    text.append(separator);
    day_or_month(date.DEN);
  } else {
    day_or_month(date.DEN);
    text.append(separator);
    day_or_month(date.MES);
    text.append(separator);
    year();
  }
  return text;
}

std::string PeriodToTextMask(std::string_view mask, TYPOBDOBI p) {
  const std::string mm = Z(p.MES, 2), yy = Z(p.ROK % 100, 2), yyyy = Z(p.ROK, 4);
  if (mask == "MMRR") return mm + yy;
  if (mask == "RRMM") return yy + mm;
  if (mask == "RRRRMM") return yyyy + mm;
  if (mask == "RRRR/MM") return yyyy + "/" + mm;
  if (mask == "MMRRRR") return mm + yyyy;
  std::string between;
  for (const char32_t c : utf8_chars(mask))
    if (c != U'M' && c != U'R') utf8_append(between, c);
  return mm + between + yyyy;
}

std::string TimeToTextMask(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                           std::uint16_t fraction, std::string_view mask) {
  const std::string h = Z(hour, 2), m = Z(minute, 2), s = Z(second, 2);
  if (mask == "HHMMSSTT") return h + m + s + Z(fraction, 2);  // first two digits of the ms
  if (mask == "HHMMSS") return h + m + s;
  if (mask == "HH-MM-SS") return h + "-" + m + "-" + s;
  if (mask == "HH:MM:SS") return h + ":" + m + ":" + s;
  if (mask == "HH:MM") return h + ":" + m;
  return {};
}

std::string DateToDotText(TYPDATUM d) { return DateToTextMask(d, "DD.MM.RRRR", true); }
std::string DateToYmdDotText(TYPDATUM d) { return DateToTextMask(d, "RRRR.MM.DD", true); }
std::string DateToYmdText(TYPDATUM d) { return DateToTextMask(d, "RRRRMMDD", true); }
std::string PeriodToSlashText(TYPOBDOBI p) { return PeriodToTextMask("MM/RRRR", p); }

std::string NowTimeStampText() { return NowTimeText("HHMMSSTT"); }

std::string DateToDotTextBlank(TYPDATUM d) {
  if (d.DEN == 0) return {};
  return DateToDotText(d);
}

std::string DateToShortDotText(TYPDATUM d) {
  if (d.DEN == 0) return {};
  return DateToTextMask(d, "D.M.RRRR", true);
}

std::string DateToYmdTextSep(TYPDATUM d, std::string_view sep) {
  if (d.DEN == 0 || d.MES == 0) return {};
  const std::string s(sep);
  return Z(d.ROK, 4) + s + Z(d.MES, 2) + s + Z(d.DEN, 2);
}

std::string LastDayOfMonthText(int year, int month) {
  return Z(DaysInMonthOfYear(year, month), 2) + "." + Z(month, 2) + "." + Z(year, 4);
}

std::string TodayText(std::string_view mask) { return DateToTextMask(TodayDate(), mask, false); }

std::string NowTimeText(std::string_view mask) {
  const DateTimeParts now = NowDateTimeRec();
  return TimeToTextMask(std::uint16_t(now.hour), std::uint16_t(now.minute),
                        std::uint16_t(now.second), std::uint16_t(now.millisecond), mask);
}

// ---- converting between fixed texts -----------------------------------------------------

std::string DotTextToYmdDotText(std::string_view t) {
  if (Len(t) < 10) return "0000.00.00";
  return Chars(t, 7, 4) + "." + Chars(t, 4, 2) + "." + Chars(t, 1, 2);
}

// ---- reading ---------------------------------------------------------------------------

bool DotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date) {
  date = {};
  const std::string_view t = text.empty() ? std::string_view("00.00.0000") : text;
  int d = 0, m = 0, y = 0;
  // Ten bytes are ten characters only when none is beyond ASCII: then the
  // parts are cut by bytes, as a stored date of every employee is read,
  // without the texts of the cut by characters.
  if (t.size() == 10) {
    for (const char c : t)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (!ReadInt(t.substr(0, 2), d) || !ReadInt(t.substr(3, 2), m) || !ReadInt(t.substr(6, 4), y)) return false;
    return TryPackDate(d, m, y, allow_empty, date);
  }
  if (Len(t) != 10) return false;
  if (!ReadInt(Chars(t, 1, 2), d) || !ReadInt(Chars(t, 4, 2), m) || !ReadInt(Chars(t, 7, 4), y))
    return false;
  return TryPackDate(d, m, y, allow_empty, date);
}

std::string PadDotDateText(std::string_view text) {
  std::u32string chars = utf8_chars(text);
  for (char32_t& c : chars)
    if (c == U' ') c = U'0';
  if (chars.size() > 1 && chars[1] == U'.') chars.insert(chars.begin(), U'0');
  if (chars.size() > 4 && chars[4] == U'.') chars.insert(chars.begin() + 3, U'0');
  // A year of two digits is of the century that puts it at most twenty
  // years ahead of today: "15.03.80" is 1980, "01.02.24" 2024.
  const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  if (chars.size() == 8 && chars[2] == U'.' && chars[5] == U'.' && digit(chars[6]) && digit(chars[7])) {
    const int short_year = static_cast<int>(chars[6] - U'0') * 10 + static_cast<int>(chars[7] - U'0');
    const int century = 2000 + short_year <= TodayDate().ROK + 20 ? 20 : 19;
    chars.insert(chars.begin() + 6, {static_cast<char32_t>(U'0' + century / 10), static_cast<char32_t>(U'0' + century % 10)});
  }
  return utf8_encode(chars);
}

bool TypedDotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date) {
  if (text.empty()) return DotTextToDate(text, allow_empty, date);
  return DotTextToDate(PadDotDateText(text), allow_empty, date);
}

bool YmdDotTextToDate(std::string_view text, bool allow_empty, TYPDATUM& date) {
  date = {};
  const std::string t = text.empty() ? std::string("0000.00.00") : std::string(text);
  if (Len(t) != 10) return false;
  int d = 0, m = 0, y = 0;
  if (!ReadInt(Chars(t, 9, 2), d) || !ReadInt(Chars(t, 6, 2), m) || !ReadInt(Chars(t, 1, 4), y))
    return false;
  return TryPackDate(d, m, y, allow_empty, date);
}

bool SlashTextToPeriod(std::string_view text, TYPOBDOBI& period) {
  period = {};
  const std::string t = text.empty() ? std::string("00/0000") : std::string(text);
  if (Len(t) != 7) return false;
  int m = 0, y = 0;
  if (!ReadInt(Chars(t, 1, 2), m)) m = 0;
  if (!ReadInt(Chars(t, 4, 4), y)) y = 0;
  period = MakePeriod(m, y);
  return IsValidPeriod(period);
}

bool ParseFlexibleDateText(std::string_view text, TYPDATUM& date) {
  date = {};
  std::u32string t = utf8_chars(TrimSpaces(text));
  if (t.empty()) return true;
  for (auto& c : t)
    if (c == U'-' || c == U'/') c = U'.';
  const std::size_t dot1 = PosFrom(t, U'.');
  const std::size_t dot2 = dot1 ? PosFrom(t, U'.', dot1 + 1) : 0;
  if (dot2 == 0) return false;
  const std::string first = utf8_encode(t.substr(0, dot1 - 1));
  const std::string middle = utf8_encode(t.substr(dot1, dot2 - dot1 - 1));
  const std::string last = utf8_encode(t.substr(dot2));
  int a = 0, m = 0, b = 0;
  if (!ReadInt(first, a) || !ReadInt(middle, m) || !ReadInt(last, b)) return false;
  int d = 0, y = 0;
  if (dot1 == 2 || dot1 == 3) {
    d = a;
    y = b;
  } else if (dot1 == 5) {
    y = a;
    d = b;
  } else {
    return false;
  }
  // No calendar check, but nothing that the record cannot hold.
  if (d < 0 || d > 255 || m < 0 || m > 255 || y < 0 || y > 65535) return false;
  date = PackDate(d, m, y);
  return true;
}

bool TextToTimeRec(std::string_view text, TYPHODMINSEK& time) {
  time = {};
  std::string t = TrimSpaces(text);
  if (t.empty()) return true;
  const std::size_t n = Len(t);
  if (n <= 2) {
    t = PadLeftToWidth("0", t, 2) + ":00:00";
  } else {
    if (Chars(t, 3, 1) != ":") return false;
    if (n == 4) {
      t = Chars(t, 1, 3) + "0" + Chars(t, 4, 1) + ":00";
    } else if (n == 5) {
      t += ":00";
    } else {
      if (Chars(t, 6, 1) != ":") return false;
      if (n == 7) t = Chars(t, 1, 6) + "0" + Chars(t, 7, 1);
    }
  }
  if (Len(t) != 8 || Chars(t, 3, 1) != ":" || Chars(t, 6, 1) != ":") return false;
  int h = 0, m = 0, s = 0;
  if (!ReadInt(Chars(t, 1, 2), h) || !ReadInt(Chars(t, 4, 2), m) || !ReadInt(Chars(t, 7, 2), s))
    return false;
  if (!IsValidTime(h, m, s)) return false;
  time = {std::uint8_t(h), std::uint8_t(m), std::uint8_t(s)};
  return true;
}

bool ParseTimeText(std::string_view text, TYPHODMINSEKMILI& time) {
  time = {};
  const std::u32string t = utf8_chars(TrimSpaces(text));
  if (t.empty()) return true;
  const std::size_t colon1 = PosFrom(t, U':');
  if (colon1 != 2 && colon1 != 3) return false;
  const std::size_t colon2 = PosFrom(t, U':', colon1 + 1);
  int h = 0, m = 0, s = 0, ms = 0;
  if (!ReadInt(utf8_encode(t.substr(0, colon1 - 1)), h)) return false;
  if (colon2 == 0) {
    if (!ReadInt(utf8_encode(t.substr(colon1)), m)) return false;
  } else {
    if (colon2 < 4 || colon2 > 6) return false;
    const std::size_t point = PosFrom(t, U'.');
    if (point != 0 && (point < 6 || point > 9)) return false;
    if (!ReadInt(utf8_encode(t.substr(colon1, colon2 - colon1 - 1)), m)) return false;
    const std::size_t seconds_end = point != 0 ? point - 1 : t.size();
    if (seconds_end < colon2) return false;
    if (!ReadInt(utf8_encode(t.substr(colon2, seconds_end - colon2)), s)) return false;
    if (point != 0 && !ReadInt(utf8_encode(t.substr(point, 3)), ms)) return false;
  }
  // Not range-checked here, but it must fit the record.
  if (h < 0 || h > 255 || m < 0 || m > 255 || s < 0 || s > 255 || ms < 0 || ms > 65535)
    return false;
  time = {std::uint8_t(h), std::uint8_t(m), std::uint8_t(s), std::uint16_t(ms)};
  return true;
}

bool IsoDateTimeTextToDateTime(std::string_view text, TDateTime& value) {
  value = 0;
  const std::size_t t = text.find('T');
  TYPDATUM date;
  TYPHODMINSEKMILI time;
  if (!ParseFlexibleDateText(text.substr(0, t), date)) return false;
  if (!ParseTimeText(t == std::string_view::npos ? std::string_view() : text.substr(t + 1), time))
    return false;
  try {
    value = DateTimeFromDateAndTimeMs(date, time);
  } catch (const DateConvertError&) {
    value = 0;
    return false;
  }
  return true;
}

// ---- date-time texts and stamps --------------------------------------------------------

std::string DateTimeToTextParts(TDateTime value, bool year_first, std::string_view date_sep,
                                std::string_view dt_sep, std::string_view time_sep,
                                std::string_view fraction_sep) {
  DateTimeParts p;
  if (!DecodeDateTime(value, p)) p = DateTimeParts{};
  const std::string ds(date_sep), ts(time_sep);
  const std::string date = year_first
                               ? Z(p.year, 4) + ds + Z(p.month, 2) + ds + Z(p.day, 2)
                               : Z(p.day, 2) + ds + Z(p.month, 2) + ds + Z(p.year, 4);
  return date + std::string(dt_sep) + Z(p.hour, 2) + ts + Z(p.minute, 2) + ts + Z(p.second, 2) +
         std::string(fraction_sep) + Z(p.millisecond, 3);
}

std::string NowIsoText() {
  const DateTimeParts n = NowDateTimeRec();
  return IntToString(n.year) + "-" + Z(n.month, 2) + "-" + Z(n.day, 2) + "T" + Z(n.hour, 2) +
         ":" + Z(n.minute, 2) + ":" + Z(n.second, 2);
}

std::string CompactStamp10Of(const DateTimeParts& n) {
  return IntToString(n.year % 10) + Z(n.month, 2) + Z(n.day, 2) + Z(n.hour, 2) + Z(n.minute, 2) +
         IntToString(n.second / 6);
}

std::string NowCompactStamp10() { return CompactStamp10Of(NowDateTimeRec()); }

namespace {

std::string OffsetText(long offset_seconds) {
  const char* sign = offset_seconds >= 0 ? "+" : "-";
  const long minutes = std::labs(offset_seconds) / 60;
  return std::string(sign) + Z(minutes / 60, 2) + ":" + Z(minutes % 60, 2);
}

}  // namespace

std::string TimeZoneOffsetText() {
  tzset();
  const time_t now = std::chrono::system_clock::to_time_t(platform::wall_clock_now());
  tm local{};
  localtime_r(&now, &local);
  return OffsetText(local.tm_gmtoff);
}

std::string TimeZoneOffsetTextAt(TDateTime local_value) {
  DateTimeParts p;
  if (!DecodeDateTime(local_value, p)) return TimeZoneOffsetText();
  tzset();
  tm local{};
  local.tm_year = p.year - 1900;
  local.tm_mon = p.month - 1;
  local.tm_mday = p.day;
  local.tm_hour = p.hour;
  local.tm_min = p.minute;
  local.tm_sec = p.second;
  local.tm_isdst = -1;  // let the zone's rules decide
  if (mktime(&local) == time_t(-1)) return TimeZoneOffsetText();
  return OffsetText(local.tm_gmtoff);
}

std::string DateTimeToIsoTextWithZone(TDateTime value) {
  DateTimeParts p;
  if (!DecodeDateTime(value, p)) p = DateTimeParts{};
  return Z(p.year, 4) + "-" + Z(p.month, 2) + "-" + Z(p.day, 2) + "T" + Z(p.hour, 2) + ":" +
         Z(p.minute, 2) + ":" + Z(p.second, 2) + TimeZoneOffsetTextAt(value);
}

namespace {

ServiceAccessTable& service_access_table() {
  static ServiceAccessTable table = DefaultServiceAccessTable();
  return table;
}

// "first,second,offset" as three whole numbers in range.
bool parse_access_pair(std::string_view text, ServiceAccessPair& pair) {
  std::array<std::uint32_t, 3> v{};
  std::size_t i = 0;
  for (std::uint32_t& n : v) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 4) n = n * 10 + (text[i++] - '0');
    if (i == start) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (&n != &v.back()) {
      if (i >= text.size() || text[i] != ',') return false;
      ++i;
    }
  }
  if (i != text.size() || v[0] >= 64 || v[1] >= 64 || v[2] >= 26) return false;
  pair = {v[0], v[1], v[2]};
  return true;
}

}  // namespace

ServiceAccessTable DefaultServiceAccessTable() {
  return {{{0, 5, 3}, {1, 4, 7}, {2, 3, 1}, {3, 2, 5}, {4, 1, 2}, {5, 0, 4}}};
}

void SetServiceAccessTable(const ServiceAccessTable& table) { service_access_table() = table; }

const ServiceAccessTable& GetServiceAccessTable() { return service_access_table(); }

bool LoadServiceAccessSettings(const std::string& path) {
  IniFile ini;
  if (!ini.Load(path)) return false;
  ServiceAccessTable table = service_access_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string key = "Pair" + std::to_string(i + 1);
    if (!ini.ValueExists("ServiceAccess", key)) continue;
    if (!parse_access_pair(ini.ReadString("ServiceAccess", key), table[i])) return false;
  }
  SetServiceAccessTable(table);
  return true;
}

std::string ServiceAccessCodeFor(std::string_view first, std::string_view second) {
  const std::u32string a = utf8_chars(first), b = utf8_chars(second);
  std::string code;
  for (const ServiceAccessPair& pair : service_access_table()) {
    const std::uint32_t ca = pair.first < a.size() ? std::uint32_t(a[pair.first]) : 0;
    const std::uint32_t cb = pair.second < b.size() ? std::uint32_t(b[pair.second]) : 0;
    code.push_back(char('A' + (ca + cb + pair.offset) % 26));
  }
  return code;
}

}  // namespace pel::core
