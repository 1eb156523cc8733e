/*
 * Builds text keys from employee and notice items and orders records by comparing those texts.
 * Every key is a leading part followed by shared pieces, the name and end of employment or the
 * decision, type and start. Plain text comparison works only because each piece has a fixed width,
 * so a change of width shifts all that follows it. Both keys are built afresh on each comparison
 * and nothing is cached.
 */
#include "worktickets/sicklists/list_keys.h"

#include <cstdio>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::worktickets {

namespace {

// The year comes first and the parts are zero-padded, so text order is date order: 5 March 1987
// gives "870305" or "19870305".
std::string DateText(const core::TYPDATUM& d, bool two_digit_year) {
  char buf[16];
  if (two_digit_year) {
    std::snprintf(buf, sizeof buf, "%02u%02u%02u", static_cast<unsigned>(d.ROK % 100), unsigned{d.MES},
                  unsigned{d.DEN});
  } else {
    std::snprintf(buf, sizeof buf, "%04u%02u%02u", unsigned{d.ROK} % 10000, unsigned{d.MES} % 100,
                  unsigned{d.DEN} % 100);
  }
  return buf;
}

bool IsEmpty(const core::TYPDATUM& d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }

// Blanks removed, Czech capitals, Windows-1250, blank-padded or cut to width.
std::string NameForm(const std::string& utf8, std::size_t width) {
  std::string no_blanks;
  for (char c : utf8) {
    if (c != ' ') no_blanks += c;
  }
  // Converting before the resize makes the width count characters, as each takes one byte in
  // Windows-1250.
  std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, core::utf8_upper(no_blanks));
  bytes.resize(width, ' ');
  return bytes;
}

// A later end gives a smaller text; no end is smaller than every end.
std::string EndComplement(const core::TYPDATUM& end) {
  if (IsEmpty(end)) return "00000000";
  core::TYPDATUM c;
  // 31 December 2025 becomes day 1, month 1, year 2001, or "20010101"; 1 January 2024 becomes
  // "20021231" and sorts after it.
  c.DEN = static_cast<std::uint8_t>(32 - end.DEN);
  c.MES = static_cast<std::uint8_t>(13 - end.MES);
  c.ROK = static_cast<std::uint16_t>(4026 - end.ROK);
  return DateText(c, false);
}

std::string NameAndEnd(const TEmployeeKeyItems& e) {
  return NameForm(e.Surname, 28) + NameForm(e.FirstName, 20) + EndComplement(e.EndDate);
}

std::string Person(const TNoticeKeyItems& n) {
  std::string p = n.BirthNumber;
  const auto b = p.find_first_not_of(' ');
  // A number of blanks alone counts as missing, just as an empty one does.
  p = b == std::string::npos ? std::string() : p.substr(b, p.find_last_not_of(' ') - b + 1);
  // The birth date stands in for a missing number: 5 March 1987 gives "8703050000", and with no
  // date either the result is ten zeros.
  if (p.empty()) p = (IsEmpty(n.BirthDate) ? std::string("000000") : DateText(n.BirthDate, true)) + "0000";
  if (p.size() >= 10) return p.substr(0, 10);
  // A short number is padded on the left, so "510101123" becomes "0510101123".
  return std::string(10 - p.size(), '0') + p;
}

std::string Decision(const TNoticeKeyItems& n) {
  return core::FromUtf8(core::CodeTable::Windows1250, sickleave::ZeroPadTo18(n.DecisionNumber));
}

std::string TypeAndStart(const TNoticeKeyItems& n) {
  char type[8];
  std::snprintf(type, sizeof type, "%03u", unsigned{n.NotificationType});
  // The start date counts for type 2 alone; notices of other types that differ only in it compare
  // equal.
  const std::string start = n.NotificationType == 2 && !IsEmpty(n.Start) ? DateText(n.Start, false) : "00000000";
  return type + start;
}

int Ordinal(const std::string& a, const std::string& b) {
  const int c = a.compare(b);  // char_traits<char> compares as unsigned char
  // compare() promises only the sign, so it is reduced to -1, 0 or 1.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::string EmployeeKeyByBirthNumber(const TEmployeeKeyItems& e) {
  return core::JoinBirthNumberParts(e.BirthNumber1, e.BirthNumber2) + NameAndEnd(e);
}

std::string EmployeeKeyByBirthDate(const TEmployeeKeyItems& e) {
  // A missing birth date sorts ahead of every real one.
  return (IsEmpty(e.BirthDate) ? std::string("00000000") : DateText(e.BirthDate, false)) + NameAndEnd(e);
}

int CompareEmployeesByBirthNumber(const TEmployeeKeyItems& a, const TEmployeeKeyItems& b) {
  return Ordinal(EmployeeKeyByBirthNumber(a), EmployeeKeyByBirthNumber(b));
}
int CompareEmployeesByBirthDate(const TEmployeeKeyItems& a, const TEmployeeKeyItems& b) {
  return Ordinal(EmployeeKeyByBirthDate(a), EmployeeKeyByBirthDate(b));
}

std::string NoticeKeyByPersonAndDecision(const TNoticeKeyItems& n) { return Person(n) + Decision(n) + TypeAndStart(n); }
std::string NoticeKeyByDecisionAndType(const TNoticeKeyItems& n) { return Decision(n) + TypeAndStart(n); }
std::string NoticeKeyByDecision(const TNoticeKeyItems& n) { return Decision(n); }

int CompareNoticesByPersonAndDecision(const TNoticeKeyItems& a, const TNoticeKeyItems& b) {
  return Ordinal(NoticeKeyByPersonAndDecision(a), NoticeKeyByPersonAndDecision(b));
}
int CompareNoticesByDecisionAndType(const TNoticeKeyItems& a, const TNoticeKeyItems& b) {
  return Ordinal(NoticeKeyByDecisionAndType(a), NoticeKeyByDecisionAndType(b));
}
int CompareNoticesByDecision(const TNoticeKeyItems& a, const TNoticeKeyItems& b) {
  return Ordinal(NoticeKeyByDecision(a), NoticeKeyByDecision(b));
}

bool HasSocialInsuranceDiscount(std::uint8_t y65a, std::uint8_t load_marker) { return y65a == 2 && load_marker == 0; }

}  // namespace pel::worktickets
