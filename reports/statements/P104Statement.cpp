/*
 * Turns plain monthly facts into the statement's figures and then into printed text. Each employee
 * month gets a corrected staff category and a set of eligibility flags, and P104RowAdmits decides
 * by financing source which rows of most groups it feeds. The sums build up in one shared
 * TP104Totals across employees, so Finalise must run once, after the last AddEmployee and before
 * P104ValueText reads the totals. Until then, headcounts are sums over months and pay is unscaled;
 * afterwards they are monthly averages and thousands.
 */
#include "reports/statements/P104Statement.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"

namespace pel::reports {

namespace {

// Wage item numbers of the payroll's fixed item order.
constexpr int kMOsOhod = 17, kOdmenaUcnu = 18, kPripProstredi = 24, kPripVedeni = 25, kPripValor = 27;
constexpr int kZaklMzdPresc = 15, kPripPresc = 21, kOdmJPodnikat = 39, kOdstupne = 67;
constexpr int kOdmDohCinn = 60, kOdmDohPrace = 61;

// Both ends are inclusive, so {67, 67} names the single item 67.
struct Range {
  int from, to;
};
using ItemSet = std::initializer_list<Range>;

// The lists sit at namespace scope, so their backing arrays live as long as the program and an
// ItemSet can be passed by value. Items 51 and 86 are summed through kNem, which is why this set
// stops at 50 and resumes at 52, while kG2 runs through 51.
constexpr ItemSet kG1 = {{10, 17}, {19, 38}, {40, 50}, {52, 59}, {67, 67}};
constexpr ItemSet kG2 = {{10, 17}, {19, 38}, {40, 59}, {67, 67}};
constexpr ItemSet kG3 = {{10, 15}, {18, 18}, {20, 38}, {50, 50}, {52, 62}, {64, 64}, {67, 68}};
constexpr ItemSet kG4 = {{10, 17}, {19, 38}, {40, 40}, {50, 50}, {52, 59}, {64, 64}, {69, 69}};
constexpr ItemSet kG5 = {{10, 17}, {19, 38}, {40, 59}, {64, 64}, {67, 67}, {69, 69}};
constexpr ItemSet kTar = {{10, 14}};
constexpr ItemSet kNah = {{50, 59}};
constexpr ItemSet kPre = {{30, 38}, {40, 40}};
// The gaps are the items that have rows of their own: 17, 21, 24, 25 and 27. Adding one of them
// here would count it in two rows of the breakdown.
constexpr ItemSet kPri = {{16, 16}, {19, 20}, {22, 23}, {26, 26}, {28, 29}};
constexpr ItemSet kNem = {{51, 51}, {86, 86}};
constexpr ItemSet kAgreementExtra = {{10, 15}, {20, 38}, {50, 59}};
constexpr ItemSet kGroup7Wages = {{10, 17}, {19, 38}, {40, 59}};

// The 21 teaching codes in this list are each covered by exactly one of InA1 to InA4 or a
// single-code test (118, 148, 149, 156, 206, 212) in AddMonth. A new teaching code needs such a
// place too, or it would enter the totals but no category row.
constexpr std::int32_t kValidJkp[] = {101, 102, 110, 111, 112, 116, 118, 131, 140, 147, 148, 149, 150,
                                      151, 153, 154, 155, 156, 205, 206, 207, 208, 212, 213, 217, 218};

bool In(std::int32_t v, std::initializer_list<std::int32_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}
bool InA1(std::int32_t j) { return In(j, {101, 110, 111, 112, 116, 131, 154, 155}); }
bool InA2(std::int32_t j) { return In(j, {102, 140}); }
bool InA3(std::int32_t j) { return In(j, {147, 150, 218}); }
bool InA4(std::int32_t j) { return In(j, {151, 153}); }
bool InCs(std::int32_t j) {
  return In(j, {101, 102, 110, 111, 112, 118, 131, 140, 147, 148, 149, 150, 151, 153, 154, 155, 156, 206, 212});
}

// Ties go to the even number: 100.5 becomes 100 and 101.5 becomes 102.
double Rounded(double v) { return static_cast<double>(core::RoundHalfEvenToInt64(v)); }

double P104StatementSum(const TP104Month& mo, ItemSet set, bool whole, bool positive_only = false) {
  double s = 0;
  for (const Range& r : set)
    for (int n = r.from; n <= r.to; ++n) {
      const double v = whole ? Rounded(mo.w[n]) : mo.w[n];
      if (!positive_only || v > 0) s += v;
    }
  return s;
}

// A month outside 1 to 12 yields 30, so the result can always serve as a divisor.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return month >= 1 && month <= 12 ? kDays[month - 1] : 30;
}

// The numbers index the array directly, with no range check, and a number listed twice would be
// divided twice.
void DivideFields(double* fields, std::initializer_list<int> numbers, double by) {
  for (int n : numbers) fields[n] /= by;
}

// Width and decimals of a field's text.
std::string P104StatementFixed(int width, int decimals, double v) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

}  // namespace

// A month inside a quarter that is still open reports the last closed one: 10 and 11 give 9.
int P104QuarterEnd(int processed_month) {
  if (processed_month >= 3 && processed_month <= 5) return 3;
  if (processed_month >= 6 && processed_month <= 8) return 6;
  if (processed_month >= 9 && processed_month <= 11) return 9;
  if (processed_month == 12) return 12;
  return 0;
}


// The larger offset must be tested first: 2101 gives 101, whereas testing 1000 first would leave
// 1101.
std::int32_t NormaliseP104Jkp(std::int32_t stored) {
  if (stored >= 2000) return stored - 2000;
  if (stored >= 1000) return stored - 1000;
  return stored;
}

// Expects a code already passed through NormaliseP104Jkp. The message is cleared first because the
// caller takes an empty text as the sign of a valid category. 152 is handled ahead of the list
// search only to get its own wording; both failures return 217.
std::int32_t CheckP104Jkp(std::int32_t jkp, const std::string& prefix, std::string& message) {
  message.clear();
  if (jkp == 152) {
    message = prefix +
              "- chybná  kategorie JKP = 152...od 01/2017 zrušena...přednastaveno na JKP = 217 (ostatní "
              "zaměstnanci)";
    return 217;
  }
  if (std::find(std::begin(kValidJkp), std::end(kValidJkp), jkp) != std::end(kValidJkp)) return jkp;
  message = prefix + "- chybná  kategorie JKP = " + std::to_string(jkp) +
            "...přednastaveno na JKP = 217 (ostatní zaměstnanci)";
  return 217;
}

bool IsP104NonPedagogical(std::int32_t jkp) { return In(jkp, {205, 207, 208, 213, 217}); }

// Maps a printed row code to a test on the sources and, for many rows, on the teaching flag p. F1,
// F2 and F3 widen step by step: an employee with only dc set fails F1 but passes F2, so rows 102
// and 104 count the month and row 103 does not. Row codes are not field numbers; row 130, for
// example, fills g1[29].
bool P104RowAdmits(int row, const TP104Sources& s, bool p) {
  const auto range = [row](int a, int b) { return row >= a && row <= b; };
  if (In(row, {103, 108, 109, 110, 111, 112, 113, 114, 116, 117, 122, 123, 124, 126, 131, 136, 137})) return s.F1();
  if (In(row, {102, 106, 121})) return s.F2();
  if (row == 107) return s.F3();
  if (In(row, {104, 118, 127})) return s.dc;
  if (In(row, {105, 120, 128, 142, 143, 144})) return s.oz;
  if (row == 119) return s.fo;
  if (In(row, {130, 132, 133})) return s.esf;
  if (In(row, {139, 140, 141})) return s.Sr();
  if (In(row, {145, 146}) || range(149, 162)) return !p && s.F4();
  if (range(302, 309) || range(311, 318) ||
      In(row, {340, 341, 351, 353, 354, 360, 372, 388, 389, 392, 393}) || range(363, 370) || range(382, 385))
    return p && s.F1();
  if (range(319, 326) || range(328, 335) || In(row, {338, 339, 342, 343, 361, 386, 387, 390, 391}))
    return !p && s.F1();
  if (In(row, {350, 352, 375})) return p && s.esf;
  if (In(row, {355, 356})) return !p && s.esf;
  if (row == 701) return s.esf && s.esfx;
  return false;  // 376, 379 and any code the statement does not have
}

TP104Collector::TP104Collector(int quarter_end, int year) : q_(quarter_end), year_(year) {}

// Element 0 of the vector is January. A month past its end goes through the same branches with
// zero hours and zero wages.
void TP104Collector::AddEmployee(const TP104Employee& e, const std::vector<TP104Month>& months) {
  static const TP104Month kEmpty{};
  for (int m = 1; m <= q_; ++m) {
    const auto at = static_cast<std::size_t>(m - 1);
    AddMonth(e, at < months.size() ? months[at] : kEmpty, m);
  }
}

// Derives the category, work state and eligibility flags first, then feeds the groups one after
// another. Nothing is divided into averages or thousands here; that is left to Finalise. A
// corrected category adds one message per month, so the same employee can appear in the list
// several times.
void TP104Collector::AddMonth(const TP104Employee& e, const TP104Month& mo, int m) {
  const TP104Sources& src = e.sources;
  std::string message;
  // The offset has to come off before the check, since 1207 is not in the valid list but 207 is.
  const std::int32_t jkp = CheckP104Jkp(NormaliseP104Jkp(mo.jkp), e.message_prefix, message);
  if (!message.empty()) messages_.push_back(message);
  const bool p = !IsP104NonPedagogical(jkp);
  // The state arrives as a double and is limited to 0 to 255. A zero then falls back to the
  // employee's y10d, so r == 0 further down means that both are zero.
  std::int32_t r = static_cast<std::int32_t>(std::clamp<std::int64_t>(core::RoundHalfEvenToInt64(mo.work_state), 0, 255));
  if (r == 0) r = e.y10d;
  // The first day after the quarter: a leaver on the quarter's last day.
  const int after_month = q_ == 12 ? 1 : q_ + 1, after_year = q_ == 12 ? year_ + 1 : year_;
  // For q_ = 6 the matching end date is 1 July of year_; for q_ = 12 it is 1 January of the next
  // year. A leaver also needs work state 20, so the date alone is not enough.
  const bool ends_after_quarter = e.end_day == 1 && e.end_month == after_month && e.end_year == after_year;
  const bool leaver = r == 20 && ends_after_quarter;
  const std::int32_t k = mo.kind, s = mo.special;
  const double h = mo.converted;
  // The share of full-time hours in the month, such as 84 of 168 giving 0.5. Without statutory
  // hours it is 0, which avoids a division by zero.
  const double t = mo.hours_statutory > 0 ? mo.hours_actual / mo.hours_statutory : 0;
  const auto& w = mo.w;
  const auto admit = [&](int row) { return P104RowAdmits(row, src, p); };
  const bool y6g_a = !e.y6g.empty() && e.y6g[0] == 'A';
  const bool y6g_n = e.y6g == "N";
  const bool tariff_kind = e.y4f != 0 && e.y4f != 3;
  // These flags gate headcounts. ga also drops special activity 22, which gb and gc let through;
  // gb serves the teaching rows and gc the non-teaching ones.
  const bool ga = k == 0 && s != 2 && s != 22 && e.y59a != 7 && r != 2;
  const bool gb = k == 0 && s != 2 && e.y59a != 7 && (r != 2 || leaver);
  const bool gc = k == 0 && s != 2 && e.y59a != 7 && r != 2;
  const bool kc = k == 1 || k == 2 || k == 22;
  auto& g1 = t_.g1;

  // Group 1 with group 19 and the contract split of page 1.
  if (ga) {
    if (admit(102)) g1[2] += h;
    if (admit(103)) g1[3] += h;
    if (admit(104)) g1[4] += h;
    if (admit(105)) g1[5] += h;
    if (admit(106) && !(mo.concurrent > 0)) g1[6] += mo.registered;
    if (admit(130)) g1[29] += h;
    if (admit(139) && mo.hours_statutory > 0) {
      // From May 2025 the paid sick days are read directly; for earlier months they are the sick
      // days less the unpaid ones.
      const bool paid_item = year_ > 2025 || (year_ == 2025 && m >= 5);
      double d = paid_item ? mo.paid_sick_days : mo.sick_days - mo.unpaid_sick_days;
      // The cap applies to days before weighting. In April 2025, 20 sick days with 2 unpaid give
      // 18, capped to 14; at t = 0.5 that adds 14 * 0.5 / 30 = 0.2333. A negative difference adds
      // nothing.
      d = std::min(d, 14.0);
      if (d > 0) g1[35] += d * t / DaysInMonth(m, year_);
    }
    if (admit(142) && y6g_a) g1[36] += h;
    if (admit(145) && y6g_a) g1[42] += h;
    if (admit(146)) g1[43] += h;
    if (admit(153) && jkp == 207) g1[50] += h;
    if (admit(155) && jkp == 205) g1[52] += h;
    if (admit(157) && jkp == 208) g1[54] += h;
    if (admit(159) && (jkp == 213 || jkp == 217)) g1[56] += h;
  }
  // Pay is tested on the kind alone, not on ga, so wages paid in a month that the headcounts leave
  // out still count.
  if (k == 0) {
    const double s1 = P104StatementSum(mo, kG1, false), s2 = P104StatementSum(mo, kG2, false), nem = P104StatementSum(mo, kNem, false);
    if (admit(107)) g1[7] += s1;
    if (admit(108)) g1[8] += s1;
    if (admit(132)) g1[30] += s1;
    if (admit(136)) g1[32] += nem;
    if (admit(140)) g1[38] += nem;
    if (admit(109) && tariff_kind) g1[9] += P104StatementSum(mo, kTar, false);
    if (admit(110)) g1[10] += P104StatementSum(mo, kNah, false);
    if (admit(111)) g1[11] += w[kMOsOhod];
    if (admit(112)) g1[12] += P104StatementSum(mo, kPre, false);
    if (admit(113)) g1[13] += w[kPripVedeni];
    if (admit(114)) g1[14] += w[kPripProstredi];
    if (admit(131)) g1[15] += w[kPripValor];
    if (admit(116)) g1[16] += w[kZaklMzdPresc] + w[kPripPresc];
    if (admit(117)) g1[17] += P104StatementSum(mo, kPri, false);
    if (admit(118)) g1[18] += s2;
    if (admit(119)) g1[19] += s2;
    if (admit(120)) g1[20] += s2;
    if (admit(143) && y6g_a) g1[37] += s2;
    if (admit(149) && y6g_a) g1[46] += s2;
    if (admit(150)) g1[47] += s2;
    if (admit(151)) g1[48] += w[kMOsOhod];
    if (admit(152)) g1[49] += P104StatementSum(mo, kPre, false);
    if (admit(154) && jkp == 207) g1[51] += s2;
    if (admit(156) && jkp == 205) g1[53] += s2;
    if (admit(158) && jkp == 208) g1[55] += s2;
    if (admit(160) && (jkp == 213 || jkp == 217)) g1[57] += s2;
  }
  if (kc) {
    const double s3 = P104StatementSum(mo, kG3, false), nem = P104StatementSum(mo, kNem, false);
    if (admit(121)) g1[21] += s3;
    // Only positive items enter here: 500 and -200 add 500, while s3 in the row above adds 300.
    if (admit(122)) g1[22] += P104StatementSum(mo, kG3, false, true);
    if (admit(127)) g1[27] += s3;
    if (admit(128)) g1[28] += s3;
    if (admit(133)) g1[31] += s3;
    if (admit(144) && y6g_a) g1[40] += s3;
    if (admit(161) && y6g_a) g1[58] += s3;
    if (admit(162)) g1[59] += s3;
    if (admit(137)) g1[33] += nem;
    if (admit(141)) g1[39] += nem;
  }
  // Items 60 and 61 count for every kind of activity, the wider set only for kinds 1, 2 and 22.
  // kAgreementExtra stops at 59, so the two parts never overlap.
  if (admit(123)) g1[23] += w[kOdmDohCinn] + w[kOdmDohPrace] + (kc ? P104StatementSum(mo, kAgreementExtra, false) : 0);
  if (admit(124)) g1[24] += w[kOdstupne];
  if (admit(126)) g1[26] += w[kOdmenaUcnu];
  // Field i takes wage item 40 + i, that is items 41 to 49.
  if (k == 0 && !src.oz)
    for (int i = 1; i <= 9; ++i) t_.g19[i] += w[40 + i];
  if (kc)
    for (int n = 10; n <= 86; ++n) {
      // No financing test applies here. The field 14 total is raised together with 15 or 16, so it
      // stays equal to their sum.
      if (InCs(jkp)) {
        t_.g5[15] += w[n];
        t_.g5[14] += w[n];
      } else if (IsP104NonPedagogical(jkp)) {
        t_.g5[16] += w[n];
        t_.g5[14] += w[n];
      }
    }

  // Group 2: the December headcounts.
  if (m == 12 && k == 0 && s != 2 && e.y59a != 7 && e.y1c >= 1 && e.y1c <= 4 && !(mo.concurrent > 0)) {
    // Fields 2 and 3 are subsets of field 1 and may overlap. These are whole people in a single
    // month, so Finalise leaves the group unscaled.
    if (r == 0 || r == 6 || leaver) {
      ++t_.g2[1];
      if (e.y2e == 1) ++t_.g2[2];
      if (e.y26_date) ++t_.g2[3];
    }
    if (r == 1) ++t_.g2[4];
    if (r == 3) ++t_.g2[5];
  }

  // Group 3.
  auto& g3 = t_.g3;
  // Each item is rounded on its own, as P104StatementSum does with whole set; nem below stays
  // unrounded.
  const double opp = Rounded(w[60]) + Rounded(w[61]) + Rounded(w[62]) + Rounded(w[63]) + Rounded(w[66]) +
                     Rounded(w[67]) + Rounded(w[93]) + Rounded(w[kOdmenaUcnu]) + Rounded(w[kOdmJPodnikat]);
  const double nem = w[51] + w[86];
  if (p) {
    // gb limits the headcounts only. The pay further down needs just k == 0, so a teacher's wages
    // count even in a month whose state or special activity keeps the headcount out.
    if (gb) {
      if (admit(302)) g3[2] += h;
      if (admit(350)) g3[57] += h;
      // y6g_n splits the month between two fields: 65 for everyone else and 40 for an exact "N".
      // The pay fields 66 and 41 follow the same split.
      if (admit(388) && !y6g_n) g3[65] += h;
      if (admit(340) && y6g_n) g3[40] += h;
      if (admit(313) && InA1(jkp)) g3[13] += h;
      if (admit(315) && InA2(jkp)) g3[15] += h;
      if (admit(317) && jkp == 206) g3[17] += h;
      if (admit(363) && InA4(jkp)) g3[49] += h;
      if (admit(365) && jkp == 148) g3[51] += h;
      if (admit(367) && jkp == 149) g3[53] += h;
      if (admit(369) && jkp == 212) g3[55] += h;
      if (admit(353) && InA3(jkp)) g3[46] += h;
      if (admit(382) && jkp == 156) g3[70] += h;
      if (admit(392) && jkp == 118) g3[77] += h;
      // Taken from September alone, so fields 61 and 62 must stay out of both the averaging and
      // the thousands in Finalise.
      if (m == 9 && admit(372)) g3[61] += h;
      if (m == 9 && admit(375)) g3[62] += h;
    }
    if (k == 0) {
      const double s4 = P104StatementSum(mo, kG4, true);
      if (admit(303)) g3[3] += s4;
      if (admit(352)) g3[58] += s4;
      if (admit(389) && !y6g_n) g3[66] += s4;
      if (admit(341) && y6g_n) g3[41] += s4;
      if (admit(314) && InA1(jkp)) g3[14] += s4;
      if (admit(316) && InA2(jkp)) g3[16] += s4;
      if (admit(318) && jkp == 206) g3[18] += s4;
      if (admit(364) && InA4(jkp)) g3[50] += s4;
      if (admit(366) && jkp == 148) g3[52] += s4;
      if (admit(368) && jkp == 149) g3[54] += s4;
      if (admit(370) && jkp == 212) g3[56] += s4;
      if (admit(354) && InA3(jkp)) g3[47] += s4;
      if (admit(383) && jkp == 156) g3[71] += s4;
      if (admit(393) && jkp == 118) g3[78] += s4;
      if (admit(384)) g3[68] += nem;
      if (admit(304) && tariff_kind) g3[4] += P104StatementSum(mo, kTar, true);
      if (admit(305)) g3[5] += P104StatementSum(mo, kNah, true);
      if (admit(306)) g3[6] += Rounded(w[kMOsOhod]);
      if (admit(307)) g3[7] += P104StatementSum(mo, kPre, true);
      if (admit(308)) g3[8] += Rounded(w[kPripVedeni]);
      if (admit(309)) g3[9] += Rounded(w[kPripProstredi]);
      if (admit(351)) g3[10] += w[kPripValor];
      if (admit(311)) g3[11] += Rounded(w[kZaklMzdPresc]) + Rounded(w[kPripPresc]);
      if (admit(312)) g3[12] += P104StatementSum(mo, kPri, true);
    } else {
      // Reached for every nonzero kind, not just those in kc. Sick pay joins field 69 only beside
      // positive agreement pay: opp = 0 with nem = 800 adds nothing.
      if (admit(360)) g3[44] += opp;
      if (admit(385) && opp > 0) g3[69] += opp + nem;
    }
  } else {
    // For non-teaching staff gc covers both headcount and pay, unlike the teaching branch, where
    // pay needs only k == 0.
    if (gc) {
      if (admit(319)) g3[19] += h;
      if (admit(355)) g3[59] += h;
      if (admit(390) && !y6g_n) g3[75] += h;
      if (admit(342) && y6g_n) g3[42] += h;
      if (admit(330) && jkp == 207) g3[30] += h;
      if (admit(332) && jkp == 205) g3[32] += h;
      if (admit(334) && jkp == 208) g3[34] += h;
      if (admit(338) && (jkp == 213 || jkp == 217)) g3[38] += h;
      if (m == 9 && admit(376)) g3[63] += h;
      if (m == 9 && admit(379)) g3[64] += h;
      const double s4 = P104StatementSum(mo, kG4, true);
      if (admit(320)) g3[20] += s4;
      if (admit(356)) g3[60] += s4;
      if (admit(391) && !y6g_n) g3[76] += s4;
      if (admit(343) && y6g_n) g3[43] += s4;
      if (admit(331) && jkp == 207) g3[31] += s4;
      if (admit(333) && jkp == 205) g3[33] += s4;
      if (admit(335) && jkp == 208) g3[35] += s4;
      if (admit(339) && (jkp == 213 || jkp == 217)) g3[39] += s4;
      if (admit(386)) g3[72] += nem;
      if (admit(321) && tariff_kind) g3[21] += P104StatementSum(mo, kTar, true);
      if (admit(322)) g3[22] += P104StatementSum(mo, kNah, true);
      if (admit(323)) g3[23] += Rounded(w[kMOsOhod]);
      if (admit(324)) g3[24] += P104StatementSum(mo, kPre, true);
      if (admit(325)) g3[25] += Rounded(w[kPripVedeni]);
      if (admit(326)) g3[26] += Rounded(w[kPripProstredi]);
      if (admit(328)) g3[28] += Rounded(w[kZaklMzdPresc]) + Rounded(w[kPripPresc]);
      if (admit(329)) g3[29] += P104StatementSum(mo, kPri, true);
    }
    if (k != 0 && s != 2 && e.y59a != 7 && r != 2) {
      if (admit(361)) g3[45] += opp;
      if (admit(387) && opp > 0) g3[73] += opp + nem;
    }
  }

  // Group 4: P1C-01, September of the third quarter.
  if (q_ == 9 && m == 9 && !src.oz && r != 10 && r != 30 && e.y1c >= 1 && e.y1c <= 4 &&
      ((k == 0 && r == 0) ||
       (k == 0 && r >= 20 && r <= 27 && e.end_day == 1 && e.end_month == 10 && e.end_year == year_))) {
    const std::int32_t c = e.y4a, row = e.y4b;
    auto& g4 = t_.g4;
    // The column comes from the master record and indexes g4 directly, so the range check keeps it
    // inside the 17-wide rows.
    if (c >= 1 && c <= 16) {
      // Each call raises a cell, its subtotal and the grand total in row 22, which keeps the three
      // consistent. Non-teaching rows are 1 to 13 with subtotal 14, teaching rows 15 to 20 with
      // subtotal 21. A teacher with y4b = 3, y4a = 9 and t = 0.5 adds 0.5 to [17][9], [21][9] and
      // [22][9].
      const auto add = [&](int a, int b, int z) {
        g4[a][c] += t;
        g4[b][c] += t;
        g4[z][c] += t;
      };
      if (!p) {
        if (row >= 1 && row <= 12) add(row, 14, 22);
        if (e.y4f == 3 && c >= 13) add(13, 14, 22);
      } else {
        if (row >= 1 && row <= 5) add(14 + row, 21, 22);
        if (e.y4f == 3 && c >= 13) add(20, 21, 22);
      }
    }
  }

  // Group 5 (page 1).
  auto& g5 = t_.g5;
  // Group 5 asks no P104RowAdmits, so these figures cover the employee whatever the financing
  // source.
  if (p) {
    if (gb) {
      g5[4] += h;
      if (m == 9) g5[18] += h;
      if (InA1(jkp)) g5[6] += h;
      if (InA2(jkp)) g5[8] += h;
      if (jkp == 206) g5[10] += h;
      if (InA3(jkp)) g5[20] += h;
      if (InA4(jkp)) g5[22] += h;
      if (jkp == 148) g5[24] += h;
      if (jkp == 149) g5[26] += h;
      if (jkp == 212) g5[28] += h;
      if (jkp == 156) g5[30] += h;
      if (jkp == 118) g5[32] += h;
    }
    if (k == 0) {
      const double s5 = P104StatementSum(mo, kG5, true);
      g5[5] += s5;
      if (InA1(jkp)) g5[7] += s5;
      if (InA2(jkp)) g5[9] += s5;
      if (jkp == 206) g5[11] += s5;
      if (InA3(jkp)) g5[21] += s5;
      if (InA4(jkp)) g5[23] += s5;
      if (jkp == 148) g5[25] += s5;
      if (jkp == 149) g5[27] += s5;
      if (jkp == 212) g5[29] += s5;
      if (jkp == 156) g5[31] += s5;
      if (jkp == 118) g5[33] += s5;
    }
  } else {
    if (gc) g5[12] += h;
    if (m == 9) g5[19] += h;
    if (k == 0) g5[13] += P104StatementSum(mo, kG5, true);
  }

  // Group 6 (page 5).
  if (!src.oz && (r == 0 || leaver)) {
    auto& g6 = t_.g6;
    // What is added is the share of full time, never the amount paid. Item numbers without a
    // branch, such as 18 and 19, are ignored, so callers may pass the whole range.
    const auto add = [&](std::int64_t item) {
      if (item == 17) g6[1] += t;
      else if (item == 25) g6[2] += t;
      else if (item == 24) g6[3] += t;
      else if ((item >= 20 && item <= 23) || item == 26 || item == 27) g6[4] += t;
    };
    for (std::int32_t item : e.standing) add(item);
    for (int n = 17; n <= 27; ++n)
      if (core::RoundHalfEvenToInt64(w[n]) >= 1) add(n);
    if (e.y12b != 0) g6[1] += t;
    if (e.y4f == 0 || e.y4f == 3) g6[5] += t;
  }

  // Group 7 (page 5): ESF projects outside employment regulation.
  if (admit(701) && (k == 0 || kc) && s != 2 && e.y59a != 7 && (r != 2 || leaver)) {
    auto& g7 = t_.g7;
    const double hh = Rounded(h);
    const bool np = IsP104NonPedagogical(jkp);
    g7[1] += hh;
    if (k == 0 && p) g7[3] += hh;
    if (np) g7[5] += hh;
    g7[2] += P104StatementSum(mo, kGroup7Wages, false);
    double all = 0;
    for (int n = 10; n <= 59; ++n) all += w[n];
    if (p) g7[4] += all;
    if (np) g7[6] += all;
    // Items 60 and 61 lie outside kGroup7Wages, so Finalise can add fields 2 and 7 into field 10
    // without counting anything twice.
    if (kc) {
      const double agreements = w[kOdmDohCinn] + w[kOdmDohPrace];
      g7[7] += agreements;
      if (p) g7[8] += agreements;
      if (np) g7[9] += agreements;
    }
  }
}

// Headcounts are divided by the number of months and pay by 1000, in place, so a second call would
// scale everything again. A full-time employee present for three months has summed to 3.0 and
// comes out as 1.0. The order matters wherever one field is built from another.
void TP104Collector::Finalise() {
  const double q = q_ > 0 ? q_ : 1;
  double* g1 = t_.g1.data();
  DivideFields(g1, {2, 3, 4, 5, 6, 29, 35, 36, 42, 43, 50, 52, 54, 56}, q);
  // The combined fields are formed while all parts are still unscaled, and the loop below then
  // scales each once: 12000 in field 32 plus 900000 in field 8 becomes 912000 and prints as 912.
  g1[32] += g1[8];
  g1[33] += g1[22];
  g1[41] = g1[32] + g1[33];
  for (int n = 7; n <= 60; ++n) {
    // The skipped numbers include the headcounts already averaged above. A field must be in one of
    // the two lists at most, or it would be scaled twice.
    const bool thousands = (n <= 28) || (n >= 30 && n <= 33) || (n >= 37 && n <= 41) || (n >= 46 && n <= 49) ||
                           n == 51 || n == 53 || n == 55 || n >= 57;
    if (thousands) g1[n] /= 1000;
  }
  for (int n = 1; n <= 9; ++n) t_.g19[n] /= 1000;

  double* g3 = t_.g3.data();
  g3[69] /= 1000;
  // Must run before the loop below, because field 3 is still unscaled here; afterwards the sum
  // would mix it with thousands. Field 72 relies on field 20 in the same way. Both lie above 66,
  // so the loop does not touch them again.
  g3[68] = (g3[68] + g3[3]) / 1000;
  g3[71] /= 1000;
  g3[70] /= q;
  g3[72] = (g3[72] + g3[20]) / 1000;
  g3[73] /= 1000;
  g3[75] /= q;
  g3[76] /= 1000;
  g3[77] /= q;
  g3[78] /= 1000;
  for (int n = 2; n <= 66; ++n) {
    if (In(n, {2, 13, 15, 17, 19, 30, 32, 34, 36, 38, 40, 42, 46, 49, 51, 53, 55, 57, 59, 65}))
      g3[n] /= q;
    else if (n != 61 && n != 62)
      g3[n] /= 1000;
  }

  double* g5 = t_.g5.data();
  // These three copies are taken after g1 was scaled, so they are missing from the divisions below
  // on purpose.
  g5[1] = g1[2];
  g5[2] = g1[6];
  g5[3] = g1[7];
  DivideFields(g5, {4, 6, 8, 10, 12, 20, 22, 24, 26, 28, 30, 32}, q);
  DivideFields(g5, {5, 7, 9, 11, 13, 14, 15, 16, 21, 23, 25, 27, 29, 31, 33}, 1000);
  // Both parts are in thousands only at this point, so the sum has to follow the divisions.
  g5[17] = g5[14] + g5[3];

  for (int n = 1; n <= 5; ++n) t_.g6[n] /= q;

  double* g7 = t_.g7.data();
  DivideFields(g7, {2, 4, 6, 7, 8, 9}, 1000);
  // Fields 2 and 7 have just been brought to thousands, so their sum needs no scaling of its own.
  g7[10] = g7[2] + g7[7];
  DivideFields(g7, {1, 3, 5}, q);
}

// The counts match the last index of the group's array in TP104Totals, and FieldOf depends on that
// when its result is used as an index. An unknown group, and group 4 with its two-part names,
// gives an empty list.
std::vector<std::string> P104FieldNames(int group) {
  int count = 0;
  std::string stem;
  switch (group) {
    case 1: count = 60, stem = "_Pole1_"; break;
    case 2: count = 5, stem = "_Pole2_"; break;
    case 3: count = 78, stem = "_Pole3_"; break;
    case 5: count = 33, stem = "_Pole5_"; break;
    case 6: count = 5, stem = "_Pole6_"; break;
    case 7: count = 10, stem = "_Pole7_"; break;
    case 19: count = 9, stem = "_Pol19_"; break;
    default: break;
  }
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) out.push_back(stem + std::to_string(n));
  return out;
}

std::string P104CellName(int row, int column) {
  return "_Pole4_" + std::to_string(row) + "_" + std::to_string(column);
}

namespace {

// The field number of a name of the group, 0 when it is none of them. The
// first six characters sort the names out quickly, the exact name decides.
int FieldOf(std::string_view key, int group) {
  // The name table is built once, on the first call, and returned by reference. It is indexed by
  // group, so only 0 to 7 may be passed; slots 0 and 4 are empty and resolve nothing.
  const std::vector<std::string>& names = [group]() -> const std::vector<std::string>& {
    static const std::vector<std::string> g[8] = {{},
                                                  P104FieldNames(1),
                                                  P104FieldNames(2),
                                                  P104FieldNames(3),
                                                  {},
                                                  P104FieldNames(5),
                                                  P104FieldNames(6),
                                                  P104FieldNames(7)};
    return g[group];
  }();
  if (names.empty() || key.substr(0, 6) != std::string_view(names[0]).substr(0, 6)) return 0;
  // Names start at 1 while the list starts at 0, hence the + 1. The match is exact, so "_Pole1_01"
  // is not taken for "_Pole1_1".
  for (std::size_t i = 0; i < names.size(); ++i)
    if (key == names[i]) return static_cast<int>(i) + 1;
  return 0;
}

// Like the other group functions, returns false and leaves text alone when the name is not its
// own, which lets P104ValueText try the next group. Averaged headcounts get four decimals, amounts
// in thousands three.
bool Group1Text(const TP104Totals& t, std::string_view key, std::string& text) {
  const int n = FieldOf(key, 1);
  if (n == 0) return false;
  const bool four = In(n, {2, 3, 4, 5, 6, 29, 35, 36, 42, 43, 44, 45, 50, 52, 54, 56});
  text = P104StatementFixed(8, four ? 4 : 3, t.g1[n]);
  return true;
}

bool Group3Text(const TP104Totals& t, std::string_view key, bool page3, std::string& text) {
  const int n = FieldOf(key, 3);
  if (n == 0) return false;
  bool four = In(n, {2, 13, 15, 17, 19, 30, 32, 34, 36, 38, 40, 42, 46, 49, 51, 53, 55, 57, 59, 61, 62, 63, 64});
  // The same field can print differently by page: 65, 70, 75 and 77 have four decimals on page
  // kind 3 and three on kind 5.
  if (page3 && In(n, {65, 70, 75, 77})) four = true;
  text = P104StatementFixed(8, four ? 4 : 3, t.g3[n]);
  return true;
}

bool Group5Text(const TP104Totals& t, std::string_view key, std::string& text) {
  const int n = FieldOf(key, 5);
  if (n == 0) return false;
  const bool four = In(n, {1, 2, 4, 6, 8, 10, 12, 18, 19, 20, 22, 24, 26, 28, 32});
  text = P104StatementFixed(8, four ? 4 : 3, t.g5[n]);
  return true;
}

bool Group2Text(const TP104Totals& t, std::string_view key, std::string& text) {
  const int n = FieldOf(key, 2);
  if (n == 0) return false;
  // The count is an integer, so the decimals are appended as text: 3 prints as "3.0000".
  text = std::to_string(t.g2[n]) + ".0000";
  return true;
}

bool Group6Text(const TP104Totals& t, std::string_view key, std::string& text) {
  const int n = FieldOf(key, 6);
  if (n == 0) return false;
  text = P104StatementFixed(6, 3, t.g6[n]);
  return true;
}

bool Group7Text(const TP104Totals& t, std::string_view key, std::string& text) {
  const int n = FieldOf(key, 7);
  if (n == 0) return false;
  text = P104StatementFixed(8, In(n, {1, 3, 5}) ? 4 : 3, t.g7[n]);
  return true;
}

bool Group4Text(const TP104Totals& t, std::string_view key, std::string& text) {
  // The prefix test spares other names the search below, which builds up to 22 * 16 = 352 cell
  // names for comparison.
  if (key.substr(0, 6) != "_Pole4") return false;
  for (int r = 1; r <= 22; ++r)
    for (int c = 1; c <= 16; ++c)
      if (key == P104CellName(r, c)) {
        text = P104StatementFixed(6, 3, t.g4[r][c]);
        return true;
      }
  return false;
}

}  // namespace

bool P104ValueText(const TP104Totals& t, int page_kind, std::string_view key, std::string& text) {
  // Names are compared on their first 50 characters at most; a shorter key is unchanged.
  key = key.substr(0, 50);
  // The first group that knows the name supplies the text. The group prefixes differ, so the order
  // of the calls affects only speed, not the result. Groups 6 and 7 resolve on every listed page
  // kind, group 2 only on 7 and group 4 only on 6.
  switch (page_kind) {
    case 1:
      return Group5Text(t, key, text) || Group6Text(t, key, text) || Group7Text(t, key, text);
    case 2:
    case 8:
      return Group1Text(t, key, text) || Group6Text(t, key, text) || Group7Text(t, key, text);
    case 3:
      return Group3Text(t, key, true, text) || Group6Text(t, key, text) || Group7Text(t, key, text);
    case 5:
      return Group7Text(t, key, text) || Group3Text(t, key, false, text) || Group6Text(t, key, text);
    case 6:
      return Group4Text(t, key, text) || Group6Text(t, key, text) || Group7Text(t, key, text);
    case 7:
      return Group5Text(t, key, text) || Group2Text(t, key, text) || Group6Text(t, key, text) ||
             Group7Text(t, key, text);
    default:
      return false;
  }
}

}  // namespace pel::reports
