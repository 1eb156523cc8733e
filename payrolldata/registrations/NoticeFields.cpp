/*
 * Moves registration notices and their parameter record between file bytes and memory bytes, and
 * builds the texts of some computed items. A notice read goes from ReadNoticeRecord through
 * ConvertNoticeFields to, where the company asks for it, CopyForeignAddress; a write converts into
 * a zeroed buffer and ends in WriteNoticeRecord. Parameter records are converted in place instead,
 * so each direction may run once only on a given copy. Nothing is kept between calls: the caller
 * owns the buffers, and offsets and rules come from its tables. Memory texts are Windows-1250,
 * file texts Kamenický.
 */
#include "payrolldata/registrations/NoticeFields.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "params/company/param_services.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/builtin/registration_code_tables.h"
#include "records/layouts/parsocpo26.h"
#include "records/layouts/parsocpoold.h"

namespace pel::payrolldata {

namespace {

using namespace notice;

// The result is a view into the caller's characters, so it must not outlive them. Only the space
// character counts as blank; tabs and zero bytes stay.
std::string_view Trimmed(std::string_view s, bool both) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (both)
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool IsBlank(std::string_view s) { return Trimmed(s, true).empty(); }

// A text field of the conversion tables: its length byte and `capacity`
// characters at `at`, kept as the stored bytes by the records' text codec.
using StoredText = platform::TextCodec<platform::StoredBytes>;

// The codec takes the whole field width, hence capacity + 1: a text of 48 characters occupies 49
// bytes.
std::string ReadStr(const std::uint8_t* at, std::size_t capacity) { return StoredText::Read(at, capacity + 1); }

void PutStr(std::uint8_t* at, std::size_t capacity, std::string_view bytes) {
  StoredText::Write(at, capacity + 1, bytes);
}

// The parameter records of both notice files begin with the office's number
// and the variable symbol's number, which the conversions read by the older
// record's fields.
static_assert(parsocpoold::CISLO_OSSZ.kOffset == parsocpo26::CISLO_OSSZ.kOffset &&
              parsocpoold::CISLO_OSSZ.kWidth == parsocpo26::CISLO_OSSZ.kWidth);
static_assert(parsocpoold::VARIABILNI_SYMBOL_CISLO.kOffset == parsocpo26::VARIABILNI_SYMBOL_CISLO.kOffset &&
              parsocpoold::VARIABILNI_SYMBOL_CISLO.kWidth == parsocpo26::VARIABILNI_SYMBOL_CISLO.kWidth);

std::uint16_t OfficeOf(std::span<const std::uint8_t> r) {
  return platform::ConstByteView(r).u16(parsocpoold::CISLO_OSSZ);
}

// In these calls 4 stands for Windows-1250 and 2 for Kamenický; the same 4 is passed to FromUtf8
// further down.
std::string Kamenicky(std::string_view windows1250) { return core::ConvertCodePage(windows1250, 4, 2); }
std::string Windows1250(std::string_view kamenicky) { return core::ConvertCodePage(kamenicky, 2, 4); }
std::string ToMemoryOrFile(std::string_view text, bool reading) {
  return reading ? Windows1250(text) : Kamenicky(text);
}

// The first rule that settles the byte wins. The yes/no, flag and foreign-kind rules answer for
// every byte, so combining one of them with a later rule has no effect. The pension and activity
// rules answer only for the bytes they replace and let the others through to the code page step.
std::uint8_t OneChar(std::uint8_t c, std::uint32_t rule, bool reading) {
  if (rule & kYesNo) return reading ? (c == 1 ? 'A' : 'N') : (c == 'A' ? 1 : 0);
  if (rule & kFlagByte) return reading ? (c == 1 ? 1 : 0) : (c != 0 ? 1 : 0);
  if (rule & kForeignKind) return c == 'N' || c == 'P' || c == 'S' ? c : '0';
  if (rule & kForeignKindOld) return c == ' ' || c == 'N' || c == 'P' || c == 'S' ? c : ' ';
  if ((rule & kPension) && (c == '-' || c == '0')) return ' ';
  if ((rule & kPensionDash) && c == '-') return ' ';
  if ((rule & kActivity) && !records::IsActivityTypeCode(std::string(1, static_cast<char>(c)))) return '1';
  if (rule & kKamenicky) {
    const std::string one = ToMemoryOrFile(std::string(1, static_cast<char>(c)), reading);
    // An empty conversion result keeps the original byte, so one[0] is never read from an empty
    // string. A longer result gives only its first byte, as the field has room for one.
    return one.empty() ? c : static_cast<std::uint8_t>(one[0]);
  }
  return c;
}

// One field from `from` into `to` by the rule; the target's bytes were zero.
void Convert(const std::uint8_t* from, std::uint8_t* to, std::size_t size, std::uint32_t rule, bool reading) {
  // Without kStr, rules work only on single bytes. A wider field, such as a number, a date or a
  // run of fields, is copied unchanged whatever its rule says, and the two records must not
  // overlap.
  if (!(rule & kStr)) {
    if (size == 1) {
      *to = OneChar(*from, rule, reading);
      return;
    }
    std::memcpy(to, from, size);
    return;
  }
  // The size includes the length byte, so a string field must be at least 1 byte wide; 0 would
  // wrap around here.
  const std::size_t capacity = size - 1;
  std::string text = ReadStr(from, capacity);
  // The steps build on each other. Trimming and code page come first, so the defaults and code
  // checks see the final characters. With both blank rules set, "0" wins, because the text is no
  // longer blank when "--" is tried.
  if (rule & (kTrimRight | kTrimBoth)) text = std::string(Trimmed(text, (rule & kTrimBoth) != 0));
  if (rule & kKamenicky) text = ToMemoryOrFile(text, reading);
  if ((rule & kBlankZero) && IsBlank(text)) text = "0";
  if ((rule & kBlankDashes) && IsBlank(text)) text = "--";
  // "1234" becomes "01234"; a code of 5 characters, or a blank one, is left alone.
  if ((rule & kPost4) && Trimmed(text, true).size() == 4) text = "0" + text;
  if ((rule & kActivity) && !records::IsActivityTypeCode(text)) text = "1";
  // Undoes the defaults given on reading: "0" and "--" go back to blank. The test looks at the
  // first character only, so "05" is cleared too, while "10" stays.
  if (rule & kDashBlank) {
    const std::string_view t = Trimmed(text, true);
    if (t == "--" || (!t.empty() && t.front() == '0')) text.clear();
  }
  if ((rule & kCut62) && text.size() > 62) text.resize(62);
  PutStr(to, capacity, text);
}

// The name comes back in UTF-8 and must be converted before it goes into a record; an unknown
// number gives an empty name.
std::string OfficeNameOf(int number) {
  return params::SocialSecurityOfficeNameByNumber(number).value_or(std::string());
}

std::string RawText(std::span<const std::uint8_t> r, const TNoticeParText& t) { return ReadStr(r.data() + t.off, t.capacity); }
void SetRawText(std::span<std::uint8_t> r, const TNoticeParText& t, std::string_view bytes) {
  PutStr(r.data() + t.off, t.capacity, bytes);
}

}  // namespace

void ConvertNoticeFields(std::span<const TNoticeField> fields, const std::uint8_t* from, std::uint8_t* to,
                         bool reading) {
  for (const TNoticeField& f : fields) {
    // The row's two offsets swap roles with the direction while the size serves both, so one table
    // describes reading and writing.
    const std::size_t source = reading ? f.file : f.memory;
    const std::size_t target = reading ? f.memory : f.file;
    Convert(from + source, to + target, f.size, reading ? f.read : f.write, reading);
  }
}

// Each offset is that of a length byte, and the next field starts capacity + 1 further on: 386 +
// 49 = 435, 435 + 9 = 444, 444 + 7 = 451. A change of the memory layout must be carried over here
// by hand.
void CopyForeignAddress(std::uint8_t* m) {
  std::string country = ReadStr(m + 383, 2);
  // Upper case is used for the comparison only; the record keeps its country as entered. An empty
  // country differs from "CZ" and so counts as foreign.
  std::ranges::transform(country, country.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
  // One filled part is enough to leave the whole Czech address alone, so an entered address is
  // never mixed with the permanent one.
  const bool czech_blank = IsBlank(ReadStr(m + 386, 48)) && IsBlank(ReadStr(m + 435, 8)) &&
                           IsBlank(ReadStr(m + 444, 6)) && IsBlank(ReadStr(m + 451, 48));
  if (country == "CZ" || !czech_blank) return;
  PutStr(m + 386, 48, ReadStr(m + 264, 48));
  PutStr(m + 435, 8, ReadStr(m + 313, 8));
  PutStr(m + 451, 48, ReadStr(m + 334, 48));
  // The permanent postal code is overwritten here, not copied, so its former value is gone from
  // memory.
  PutStr(m + 322, 11, "99999");
  PutStr(m + 444, 6, "99999");
}

void ReadNoticeParameters(const TNoticeParLayout& layout, std::span<std::uint8_t> r,
                          std::string_view company_variable_symbol) {
  for (const TNoticeParText& t : layout.texts) SetRawText(r, t, Windows1250(Trimmed(RawText(r, t), false)));
  SetRawText(r, layout.office_name, Windows1250(Trimmed(RawText(r, layout.office_name), false)));
  const std::uint16_t office = OfficeOf(r);
  // Must follow the conversion above: the looked-up name goes in as Windows-1250 already and would
  // be garbled if it were converted from Kamenický.
  if (RawText(r, layout.office_name).empty() && office != 0)
    SetRawText(r, layout.office_name, core::FromUtf8(4, OfficeNameOf(office)));
  std::string vs(Trimmed(RawText(r, layout.variable_symbol), true));
  // The company's symbol is preferred to the number in the record. With neither a text nor a
  // company symbol, a stored number of 0 gives the text "0", not an empty one.
  if (vs.empty())
    vs = !company_variable_symbol.empty() ? std::string(company_variable_symbol)
                                          : std::to_string(platform::ConstByteView(std::span<const std::uint8_t>(r))
                                                                       .i32(parsocpoold::VARIABILNI_SYMBOL_CISLO));
  SetRawText(r, layout.variable_symbol, vs);
}

void WriteNoticeParameters(const TNoticeParLayout& layout, std::span<std::uint8_t> r) {
  for (const TNoticeParText& t : layout.texts) SetRawText(r, t, Kamenicky(Trimmed(RawText(r, t), false)));
  const std::uint16_t office = OfficeOf(r);
  // The name held in memory is ignored: an edited name is replaced by the table's, and office 0 or
  // a number not in the table writes an empty name.
  const std::string name = office != 0 ? core::FromUtf8(4, OfficeNameOf(office)) : std::string();
  SetRawText(r, layout.office_name, Kamenicky(Trimmed(name, false)));
  SetRawText(r, layout.variable_symbol, std::string(Trimmed(RawText(r, layout.variable_symbol), true)));
}

std::uint8_t ReadNoticeRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> file, std::int32_t n) {
  if (n < 1) throw std::out_of_range("registration notices count from 1");
  const auto length = static_cast<std::int32_t>(file.size());
  // Clearing first means the early return after a failed seek also leaves an empty record, which
  // ReadNotice converts whatever the status.
  std::ranges::fill(file, 0);
  // A place the file layer cannot reach is said, not read as an empty notice.
  if (!stream.SeekRecord(n)) {
    base::TCommonFileStreamException(5, "Chyba čtení z disku", &stream).Show();
    return 3;
  }
  const std::int32_t got = stream.Read(file.data(), length);
  if (got == length) return 0;
  // A negative count is raised. A count from 0 to length - 1 is reported as a short read, and the
  // bytes that did arrive are wiped so that half a notice is not converted.
  if (got < 0) throw base::TVeryCommonFileStreamException(8, "Chyba čtení z disku");
  base::TCommonFileStreamException(5, "Přečten jiný než požadovaný počet bytů", &stream).Show();
  std::ranges::fill(file, 0);
  return 3;
}

bool WriteNoticeRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> file, std::int32_t n) {
  if (n < 1) throw std::out_of_range("registration notice without a record number");
  const auto length = static_cast<std::int32_t>(file.size());
  // Stays -1 when the seek fails, so that case takes the same path as a short write; the message
  // then shows it as 0 bytes.
  std::int32_t put = -1;
  try {
    if (stream.SeekRecord(n)) put = stream.Write(file.data(), length);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  if (put == length) return true;
  base::TCommonFileStreamException(4,
                                   "Zapsán jiný než požadovaný počet bytů ( zapsáno " +
                                       std::to_string(std::max(put, 0)) + "z " + std::to_string(length) + " )",
                                   &stream)
      .Show();
  return false;
}

std::string NoticeDateText(const std::uint8_t* p, std::string_view mask) {
  const core::TYPDATUM d = core::GetTypDatum(p);
  return core::IsEmptyDate(d) ? std::string() : core::DateToTextMask(d, mask, false);
}

namespace {
namespace detail_items {

struct Get {
  const TNoticeDetails& d;
  bool r0_or_3;   // a reason of not granting of 0 or 3
  bool e4_or_5;   // an end reason of 4 or 5
  bool excluded;  // an activity from M to S with a reason other than 0
  std::string& text;
};

// When the condition fails, or the number is 0, the text stays as the caller passed it; it is not
// cleared.
void NumberIf(Get& g, bool on, std::int64_t n) {
  if (!g.d.suppressed && on && n != 0) g.text = std::to_string(n);
}
void XIf(Get& g, bool on) {
  if (!g.d.suppressed && on) g.text = "X";
}

// For r = 0, e = 4, entitled but not paid in full, vNalA and vNVPN give "X" while vNalN and vNVPA
// leave the text alone. The "no" items do not look at the end reason, so with e = 1 neither item
// of a pair may be marked.
constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
    {"vNDuN", [](Get& g) { NumberIf(g, true, g.d.r); }},
    {"vNDrZ", [](Get& g) { NumberIf(g, !g.excluded, g.d.employment_kind); }},
    {"vNPCV", [](Get& g) { NumberIf(g, g.r0_or_3, g.d.earnings); }},
    {"vNalA", [](Get& g) { XIf(g, g.r0_or_3 && g.e4_or_5 && g.d.entitled); }},
    {"vNalN", [](Get& g) { XIf(g, g.r0_or_3 && !g.d.entitled); }},
    {"vNVPA", [](Get& g) { XIf(g, g.r0_or_3 && g.e4_or_5 && g.d.entitled && g.d.paid_in_full); }},
    {"vNVPN", [](Get& g) { XIf(g, g.r0_or_3 && !g.d.paid_in_full); }},
    {"vNDUP", [](Get& g) { NumberIf(g, !g.excluded, g.d.e); }},
});

}  // namespace detail_items
}  // namespace

// True means the key is known, not that a text was set: suppressed details or an unmet condition
// also answer true with the text untouched.
bool NoticeDetailItem(std::string_view key, const TNoticeDetails& d, std::string& text) {
  const bool r0_or_3 = d.r == 0 || d.r == 3;
  // Reason 3 with an activity from M to S meets both conditions: the earnings are still shown, but
  // the employment kind and the end reason are not.
  const bool excluded = d.r != 0 && d.activity >= 'M' && d.activity <= 'S';
  if (const auto* item = detail_items::kItems.Find(key)) {
    detail_items::Get get{d, r0_or_3, d.e == 4 || d.e == 5, excluded, text};
    item->fn(get);
    return true;
  }
  // One digit is enough, so "vPO7" and "vPO07" name the same period; characters after the second
  // digit are ignored.
  if (key.size() >= 4 && (key.starts_with("vPO") || key.starts_with("vPD"))) {
    const std::string_view digits = key.substr(3, 2);
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int period = std::stoi(std::string(digits));
    // Checked before the suppressed flag, so "vPO13" raises the error even for a notice without
    // details.
    if (period < 1 || period > 12)
      throw core::RangeError("období důchodového pojištění " + std::to_string(period) + " mimo 1-12");
    if (!d.suppressed && r0_or_3 && d.periods) {
      // Each period takes 8 bytes, 4 for the start and 4 for the end: vPO03 reads at 8 * 2 = 16,
      // vPD03 at 20.
      const std::size_t at = 8 * static_cast<std::size_t>(period - 1) + (key[2] == 'D' ? 4 : 0);
      text = NoticeDateText(d.periods + at, "D.M.RRRR");
    }
    return true;
  }
  return false;
}

namespace notice {

// The cut comes before the conversion, so it counts characters of the entered text and not its
// UTF-8 bytes.
std::string Cp1250Cut(std::string_view utf8, std::size_t chars) {
  return core::FromUtf8(4, core::utf8_substr(utf8, 0, chars));
}

}  // namespace notice

bool NoticeCancelItemText(std::string_view key, double value, std::string& text) {
  // Each answers from the item's value rounded to a whole number.
  static constexpr auto kItems = platform::MakeComputedItems<const char* (*)(std::int32_t)>({
      {"SP046", [](std::int32_t n) { return n == 1 ? "ZRUŠ" : ""; }},
      {"SP047", [](std::int32_t n) { return n == 0 ? "" : "X"; }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) return false;
  // Halves round away from zero: 0.5 becomes 1 and gives "ZRUŠ", while 0.4 becomes 0 and empties
  // both items. A known key overwrites the text even when its answer is empty.
  text = item->fn(static_cast<std::int32_t>(core::RoundHalfAwayToInt64(value)));
  return true;
}

}  // namespace pel::payrolldata
