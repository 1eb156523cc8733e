/*
 * Takes the month's postings one at a time and appends their text to the lists of the output
 * context. WriteVersionedPosting converts a private copy to Windows-1250, counts it, adds the
 * control line and hands the copy to the function of the format's family. The context carries the
 * line number, block number and block totals from one posting to the next, and WriteBlockTrailer
 * starts them afresh for a new block. The remaining functions are small conversions shared by the
 * families.
 */
#include "accounting/outputs/versioned_writer.h"


#include <charconv>
#include <cstdlib>
#include <exception>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/invoice_files.h"
#include "core/codepages/code_pages.h"
#include "core/text/csv_field.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace fields {

// The whole text must be a number that fits 64 bits: 12a, an empty text and an overflow all give
// 0, so a caller cannot tell them from a real 0.
std::int64_t TextAsNumber(std::string_view s) {
  const std::string t = T(s);
  if (t.empty()) return 0;
  std::int64_t value = 0;
  const char* begin = t.data();
  // std::from_chars accepts a minus but not a plus.
  if (t[0] == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size()) return 0;
  return value;
}

// A month outside 1 to 12 gives 31 and keeps the table from being read out of range.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace fields

namespace {


Posting WorkingCopy(const payrolldata::TWVetaUcSes& posting) {
  Posting p = posting;
  // A text field missing from this list would stay in UTF-8 and be converted wrongly later.
  for (std::string* text : {&p.KJ, &p.Akce, &p.Doklad, &p.Nazev, &p.PKj})
    *text = core::FromUtf8(core::CodeTable::Windows1250, *text);
  return p;
}

}  // namespace

std::string ControlLine(const Posting& p) {
  std::string line;
  line += R(p.PUcet, 6) + ";";
  line += R(p.Druh, 4) + ";";
  line += R(p.Vykon, 8) + ";";
  line += R(p.NaklS, 6) + ";";
  line += R(p.OsUc, 6) + ";";
  line += R(p.FaktH, 8) + ";";
  line += R(p.PKcMd, 10) + ";";
  line += R(p.PKcD, 10) + ";";
  // The texts keep their widths; one holding the separator or a quote is
  // quoted past them, so that the columns stay where a reader splits them.
  line += core::CsvField(L(T(Cp(p.PKj, kWindows1250, kPcLatin2)), 10), ";") + ";";
  line += R(p.KmenS, 6) + ";";
  line += core::CsvField(L(Cp(p.Doklad, kWindows1250, kPcLatin2), 12), ";") + ";";
  line += core::CsvField(L(Cp(p.Nazev, kWindows1250, kPcLatin2), 30), ";");
  return line;
}

void WriteVersionedPosting(int pass, const payrolldata::TWVetaUcSes& posting, OutputContext& ctx) {
  const int n = ctx.format_number;
  try {
    Posting p = WorkingCopy(posting);
    // Counted before anything is written, because the families print this number: from 997 the
    // first line gets 998.
    ctx.line_number += 1;
    ctx.control_lines.push_back(ControlLine(p));
    // Both ends belong to the range. A number that no branch takes, such as 26, ends with its
    // control line.
    const auto in = [n](int from, int to) { return n >= from && n <= to; };
    if (in(10, 19) || in(60, 80)) {
      WritePostingRecord909(pass, p, ctx);
    } else if (in(20, 25) || n == 28 || n == 29 || in(40, 49)) {
      WriteFixedPosting(pass, p, ctx);
    } else if (in(30, 39)) {
      WriteBlockedOrSemicolon(pass, p, ctx);
    } else if (n == 50 || in(52, 54) || in(56, 59)) {
      WriteFamilyFivePosting(pass, p, ctx);
    } else if (n == 51) {
      WriteInvoicePostingLines(pass, p, ctx);
    } else if (n == 55) {
      WritePohodaPosting(pass, p, ctx);
    } else if (n == 86 || n == 88 || n == 89) {
      WriteMoneyPosting(pass, p, ctx);
    }
  } catch (const std::exception&) {
    // What was appended before the exception stays, and the caller goes on with the next posting.
    ctx.messages_window.Add(std::string(kOutputErrorText) + std::to_string(n), LineStyle::Error);
  }
}

void WriteBlockTrailer(OutputContext& ctx) {
  std::string line = "MZ" + Z(ctx.block_number, 4) + R(ctx.line_number, 3) + S(7) + S(2) + Two(ctx.settings.month) +
                     S(3) + S(2) + S(5) + S(10) + R(ctx.block_debit_total, 14) + R(ctx.block_credit_total, 14);
  ctx.main_lines.push_back(std::move(line));
  // 1 and not 0, because the rest of the current posting may follow at once without another count.
  ctx.line_number = 1;
  ctx.block_debit_total = 0;
  ctx.block_credit_total = 0;
  ctx.block_number += 1;
}

std::string NumberOrStar(std::int64_t value) { return value == 0 ? "*" : D(value); }

// One point at most: 331 gives .331, 521100 gives 521.100 and 1234567 gives 1234.567.
std::string InsertThousandthsPoint(const std::string& text) {
  if (text.size() <= 2) return text;
  std::string s = text;
  s.insert(s.size() < 3 ? 0 : s.size() - 3, 1, '.');
  return s;
}

std::string DepartmentName(OutputContext& ctx, int number) {
  const auto name = ctx.services.DepartmentName(number);
  return name ? core::FromUtf8(core::CodeTable::Windows1250, *name) : std::string();
}

// Each call asks again, so the caller has to keep the answer. No answer, 12a or an overflow gives
// the default, and a minus sign is dropped: -7 becomes 7.
std::int64_t AskNumber(OutputContext& ctx, const std::string& caption, const std::string& prompt,
                       std::int64_t default_value) {
  const auto answer = ctx.services.AskText(caption, prompt, std::to_string(default_value));
  std::int64_t value = default_value;
  if (answer) {
    const std::string t = T(*answer);
    std::int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) value = parsed;
  }
  return value < 0 ? -value : value;
}

std::string PostingDateIso(const OutputSettings& s) {
  return Z(s.year, 4) + "-" + Two(s.month) + "-" + Two(DaysInMonth(s.year, s.month));
}

std::string TodayIso(const OutputSettings& s) {
  return Z(s.today_year, 4) + "-" + Two(s.today_month) + "-" + Two(s.today_day);
}

}  // namespace pel::accounting::outputs
