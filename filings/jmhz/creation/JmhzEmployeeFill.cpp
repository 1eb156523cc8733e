/*
 * Turns one employee's payroll data into one monthly report record and hands that record to the
 * context's writer. FillJmhzEmployeeRecord sets up a Filler, whose Run clears the record and calls
 * one method per section. The sections also pass data through the record itself: later ones read
 * back items such as 10239, 10548, 10240_01, 10286 and 10495, so their order in Run matters. The
 * context outlives the employee and carries the shared state: the submission's running sums, the
 * record counter and the protocol that collects messages. Missing data mostly produces a protocol
 * line and the fill goes on; an exception ends it with a failure code.
 */
#include "filings/jmhz/creation/JmhzEmployeeFill.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <initializer_list>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/records/U_JMHZAlias.h"

namespace pel::filings::jmhzcreation {
namespace {

using core::TYPDATUM;

std::string I(std::int64_t v) { return std::to_string(v); }

// Zero returns early, so a negative zero also prints as "0". The callers round to two or three
// places first, so the smallest non-zero size is 0.001 and the general format does not switch to
// an exponent for small values.
std::string FloatText(double x) {
  if (x == 0) return "0";
  // Fifteen significant digits with a point, whatever the machine's locale.
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
  std::string s(buf, end);
  for (char& c : s)
    if (c == '.') c = core::DecimalSeparator();
  return s;
}

// In the default rounding mode nearbyint takes a tie to the even neighbour: 0.125 at scale 100 is
// 12.5 and gives 0.12, while 0.375 is 37.5 and gives 0.38.
double RoundTo(double x, double scale) { return std::nearbyint(x * scale) / scale; }

// Reads a whole number after leading spaces and one optional sign, and stops at the next space.
// Any other character makes the whole result 0, not the digits before it: "12 x" gives 12, "12x"
// gives 0. Blank items and the "#" and "-" marks therefore count as zero in the sums and code
// checks.
std::int64_t ToInt(std::string_view text) {
  std::int64_t v = 0;
  bool neg = false;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  if (i >= text.size()) return 0;
  for (; i < text.size(); ++i) {
    if (text[i] == ' ') break;
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    v = v * 10 + (text[i] - '0');
  }
  return neg ? -v : v;
}

bool In(int n, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [a, b] : ranges)
    if (n >= a && n <= b) return true;
  return false;
}

bool IsSetDate(TYPDATUM d) { return d.ROK != 0 || d.MES != 0 || d.DEN != 0; }
// Packs a date into one number that sorts by time: 5 March 2025 becomes 20250305. An unset date
// gives 0 and so sorts before each set date, which is why callers test IsSetDate where an open end
// has to mean "still running".
int DateOrdinal(TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }

// Item sets of the income and deduction items.
const std::initializer_list<std::pair<int, int>> kZ1 = {{10, 17}, {19, 29}, {39, 39}, {49, 49}, {60, 61}, {66, 66}};
const std::initializer_list<std::pair<int, int>> kZ2 = {{30, 38}, {41, 46}, {48, 48}, {58, 59}, {63, 64},
                                                       {69, 69}, {74, 74}, {90, 90}};
const std::initializer_list<std::pair<int, int>> kZC = {{10, 70}, {74, 90}, {93, 94}, {133, 133}, {139, 139}, {178, 178}};
const std::initializer_list<std::pair<int, int>> kOSPlus = {{18, 18}, {77, 77}, {83, 89}, {94, 94},
                                                           {133, 133}, {139, 139}, {178, 178}};
const std::initializer_list<std::pair<int, int>> kOSMinus = {{51, 51}, {97, 97}, {149, 149}, {159, 159}, {179, 179}};
const std::initializer_list<std::pair<int, int>> kSZ = {{1, 17}, {24, 25}, {27, 27}, {30, 45}, {47, 47}, {59, 59}, {61, 90}};
const std::initializer_list<std::pair<int, int>> kPZ = {{1, 2}, {11, 11}, {18, 19}, {23, 23}, {25, 27},
                                                       {46, 46}, {48, 50}, {59, 59}};
// Differs from kPZ by also holding 20 to 22. CompanyChecks adds kPZ to one sum and everything
// outside kPX to another, so deductions 20 to 22 land in neither.
const std::initializer_list<std::pair<int, int>> kPX = {{1, 2}, {11, 11}, {18, 23}, {25, 27}, {46, 46}, {48, 50}, {59, 59}};
const std::initializer_list<std::pair<int, int>> kAbsence = {{2, 12}, {14, 16}, {18, 18}, {37, 38}, {42, 42}};

// Gives the item name of a numbered row, with the row padded to two digits: code 10240 and row 1
// make "10240_01".
std::string Row(int code, int row) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d_%02d", code, row);
  return buf;
}

class Filler {
 public:
  Filler(JmhzFillContext& ctx, JmhzEmployeeSource& src, TJMHZHlasRec& rec) : c_(ctx), s_(src), r_(rec) {}

  int Run();

 private:
  // Without a protocol the message is dropped and the fill carries on unchanged.
  void Line(const std::string& text, JmhzLineKind kind) {
    if (c_.protocol) c_.protocol->Add(text, kind);
  }
  std::string Who() {
    return s_.Surname() + " " + s_.FirstName() + " (Id. Zam. : " + I(s_.EmployeeId()) + ")";
  }
  void T(std::string_view code, std::string_view v) { r_.SetText(code, v); }
  // An employee's item is UTF-8; the report record keeps its texts in
  // Windows-1250, as its readers and the filing's writer take them.
  void TItem(std::string_view code, const std::string& utf8) {
    r_.SetText(code, core::FromUtf8(core::CodeTable::Windows1250, utf8));
  }
  void D(std::string_view code, TYPDATUM d) { r_.SetDate(code, d); }
  int YInt(std::string_view key) { return static_cast<int>(ToInt(s_.Item(key))); }
  // A number counts when it lies both in the set and between from and to, ends included. The flag
  // chooses between the employee's hours H and amounts A.
  double Sum(std::initializer_list<std::pair<int, int>> set, int from, int to, bool hours) {
    double sum = 0;
    for (int n = from; n <= to; ++n)
      if (In(n, set)) sum += hours ? s_.H(n) : static_cast<double>(s_.A(n));
    return sum;
  }
  // The parameter record is shared by the employees of the run, so the item's text serves as the
  // running total: it is read, increased and written back. A blank item starts from 0.
  void AddToParameter(std::string_view code, std::int64_t amount) {
    if (!c_.parameters) return;
    c_.parameters->SetText(code, I(ToInt(c_.parameters->Text(code)) + amount));
  }
  TYPDATUM FirstDay() const { return core::PackDate(1, c_.month, c_.year); }
  TYPDATUM LastDay() const { return core::PackDate(core::DaysInMonthOfYear(c_.year, c_.month), c_.month, c_.year); }

  bool DeferredIncome();
  void SubmissionSums();
  void Person();
  void WorkingTime();
  void HoursNotWorked();
  void Income();
  void PensionRows();
  void InsurancePeriod();
  void IncomeSummary();
  void TaxAdvance();
  void CompanyChecks();
  void Insurance();
  void AnnualSettlement();
  void Certificates();
  void SettlementItems(const JmhzSettlement& st);
  void SpouseItems(const JmhzSettlement& st);

  JmhzFillContext& c_;
  JmhzEmployeeSource& s_;
  TJMHZHlasRec& r_;
};

// Decides whether the employee gets a record at all. Outside statuses 20 to 27, or when counted as
// employed in the month, the answer is yes and 10548 stays "0". Otherwise a record is made only
// when there is something to report: "1" for amounts without any KD(23), "4" for a settlement
// matter, "5" for both. With status 21 in February, amounts of 5000, KD(23) of 0 and a request
// month of 2, the item is "5".
bool Filler::DeferredIncome() {
  T("10548", "0");
  const int status = YInt("Y10d");
  if (status < 20 || status > 27 || s_.CountsAsEmployedInMonth()) return true;
  std::int64_t amounts = 0;
  for (int n = 10; n <= 97; ++n) amounts += s_.A(n);
  std::string item = "0";
  if (s_.KD(23) == 0 && amounts > 0) item = "1";
  // The request month is looked at only when neither of these two amounts is set, and then only in
  // January and February; the amounts themselves count through March.
  if (c_.month <= 3 && (s_.NamedS("S_VratkaDane") != 0 || s_.NamedS("S_Srz46") != 0)) {
    item = item == "1" ? "5" : "4";
  } else if (c_.month <= 2) {
    if (const std::optional<int> q = s_.SettlementRequestMonth(); q && *q == c_.month) item = item == "1" ? "5" : "4";
  }
  T("10548", item);
  return item != "0";
}

void Filler::SubmissionSums() {
  AddToParameter("10034", s_.NamedS("S_DanZeMzdy") + s_.NamedS("S_Srz49") + s_.NamedS("S_Srz48"));
  AddToParameter("10035", s_.NamedA("M_OpravaDanBon") + s_.NamedA("M_DanBonus"));
  if (c_.month <= 3) {
    AddToParameter("10036", s_.NamedS("S_VratkaDane"));
    AddToParameter("10037", s_.NamedS("S_Srz46"));
  }
}

void Filler::Person() {
  r_.SetIdzam(s_.EmployeeId());
  TItem("10051", s_.Item("Y112a"));
  TItem("10053", s_.Item("Y104a"));
  TItem("10054", s_.Item("Y104b"));
  D("10056", s_.Date("Y2abc"));
  D("10223", s_.Date("Y3abc"));
  TItem("10228", s_.Item("Y113a"));
  std::string state = "CZ";
  if (const int place = YInt("Y40b"); place >= 1) {
    if (const std::optional<JmhzPlaceOfWork> p = s_.PlaceOfWork(place)) {
      T("10229", p->name);
      T("10230", p->municipality);
      // Takes the two characters after "ST=" as the state, so a note holding "ST=SK" gives "SK".
      // Without the mark, or without a place of work, the state stays "CZ".
      if (const std::size_t at = p->note.find("ST="); at != std::string::npos) state = p->note.substr(at + 3, 2);
    }
  }
  T("10231", state);
  const std::string y966b = s_.Item("Y966b");
  T("10232", y966b == "0" ? "N" : "A");
  T("10233", y966b);
  std::string activity = s_.Item("Y62m");
  // A missing activity is reported but does not stop the fill. The "0" written instead is what
  // WorkingTime later reads back from 10239, and it matches none of the special activities there.
  if (activity.empty() || activity == "-") {
    activity = "0";
    Line("Chyba, nevyplněn povinný údaj 62m - Druh činnosti pro ČSSZ:\r" + Who(), JmhzLineKind::Error);
  }
  T("10239", activity);
  TItem("10502", s_.Item("Y62n"));
  std::string residence = s_.Item("Y2w");
  if (residence == "-" || residence == "--") residence = YInt("Y23e") == 0 ? "CZ" : "0";
  T("10068", residence);
  // The starting form type has to be in the context before GetFormGuid gets it. Item 10016 is
  // written after the call from that same context field, so the order of these steps matters.
  c_.form_type = "R";
  std::string guid;
  GetFormGuid(c_.recreate, s_.EmployeeId(), c_.month, guid, c_.guid_register, c_.form_type, c_.year);
  T("10012", guid);
  T("10016", c_.form_type);
  // AnnualSettlement reads this item back and does its work only on "A".
  T("10495", s_.ExcludedFlag() ? "N" : "A");
  T("10247", "N");

  const bool assigned = s_.Flag("Y70a");
  T("10251", assigned ? "A" : "N");
  for (int row = 1; row <= 2; ++row) {
    T(Row(10252, row), "");
    T(Row(10457, row), "");
    T(Row(10493, row), "");
    T(Row(10494, row), "");
    // An unassigned employee gets "0" as the kind in both rows. An assigned one starts with
    // blanks, which the user lambda below overwrites for the rows in use.
    T(Row(10492, row), assigned ? "" : "0");
  }
  if (!assigned) return;
  const auto user = [&](int row, char suffix) {
    const std::string s(1, suffix);
    TItem(Row(10252, row), s_.Item("Y71" + s));
    TItem(Row(10457, row), s_.Item("Y72" + s));
    std::string kind = s_.Item("Y73" + s);
    T(Row(10492, row), kind == "--" ? "0" : kind);
    TItem(Row(10493, row), s_.Item("Y74" + s));
    TItem(Row(10494, row), s_.Item("Y74" + s));
  };
  const bool first = s_.Flag("Y70b");
  if (first) user(1, 'a');
  // The second user moves up to row 1 when the first is not set, so the rows have no gap: with
  // Y70b off and Y70c on, the "b" items fill row 1 and row 2 stays blank.
  if (s_.Flag("Y70c")) user(first ? 2 : 1, 'b');
}

void Filler::WorkingTime() {
  T("10261", JmhzF2(s_.H(54)));
  D("10263", core::EmptyDate());
  D("10264", core::EmptyDate());
  const std::string activity = r_.Text("10239");
  const TYPDATUM end = s_.Date("Y10j"), start = s_.Date("Y3abc");
  if (activity == "10" && (!IsSetDate(end) || DateOrdinal(end) > DateOrdinal(FirstDay())) && IsSetDate(start) &&
      DateOrdinal(start) <= DateOrdinal(LastDay())) {
    // Both dates are cut to the reported month. For March, a start on 10 March with no end gives
    // 10 March to 31 March, and a start in January gives 1 March.
    D("10264", !IsSetDate(end) || DateOrdinal(end) > DateOrdinal(LastDay()) ? LastDay() : end);
    D("10263", DateOrdinal(start) < DateOrdinal(FirstDay()) ? FirstDay() : start);
  }
  double days = 0, fund = 0;
  const int y3f = YInt("Y3f");
  // For these three kinds the days and the fund stay 0 at this point. Otherwise the fund is a
  // fifth of H(54) for each remaining workday: 40 hours and 21 workdays make 168. It is worked out
  // only when days are left after the subtractions.
  if (y3f != 1 && y3f != 2 && y3f != 22) {
    days = s_.KD(23);
    if (days > 0) days = days - s_.KD(1) - s_.KD(13) - s_.KD(17) - s_.KD(19) - s_.KD(21);
    if (days > 0) {
      const double workdays =
          s_.PD(23) - s_.PD(1) - s_.PD(13) - s_.PD(17) - s_.PD(19) - s_.PD(20) - s_.PD(21);
      fund = s_.H(54) / 5 * workdays;
    }
  }
  const double overtime_like = s_.H(24) + s_.H(25) + s_.H(26) + s_.H(28) + s_.H(29) - s_.H(48) + s_.H(49);
  // A single letter from K to S reports zero hours but still its days. The size test comes first,
  // so an empty activity is not indexed and a longer code such as "10" goes to the other branch.
  if (activity.size() == 1 && activity[0] >= 'K' && activity[0] <= 'S') {
    T("10259", "0");
    T("10260", "0");
    T("10265", I(static_cast<std::int64_t>(days)));
  } else {
    double agreed = s_.H(36);
    // H(42) belongs to kAbsence and comes back through the absences below, so unless KD(26) is 1
    // it is taken out here to avoid counting it twice. With H(36) at 160, H(42) at 8 and nothing
    // else, 152 plus 8 makes 160.
    if (s_.KD(26) != 1) agreed -= s_.H(42);
    const double absences = Sum(kAbsence, 2, 42, true);
    const double total = agreed - overtime_like + absences;
    if (total <= 0) days = 0;
    // Keeps the fund in 10259 from falling below the hours in 10260: a fund of 168 against a total
    // of 172 is raised to 172.
    if (total > fund) fund = total;
    T("10259", JmhzF3(fund));
    T("10265", I(static_cast<std::int64_t>(days)));
    T("10260", JmhzF3(total));
  }
  T("10267", "###");
  T("10268", "0");
  double worked = s_.H(36);
  if (s_.KD(26) != 1) worked -= s_.H(42);
  worked -= 2 * s_.H(48);
  if (worked > 0) T("10268", JmhzF3(worked));
  T("10269", "0");
  if (overtime_like > 0) T("10269", JmhzF3(overtime_like));
  T("10270", "###");
  T("10271", "###");
  D("10272", core::EmptyDate());
  T("10273_01", "");
  T("10274_01", "0");
  // A(173) takes precedence over A(137), so one employee fills at most one risk row. Here the
  // category must be 6 or 7; anything else leaves "0" and writes a warning.
  if (s_.A(173) > 0) {
    T("10273_01", I(std::llround(s_.H(36))));
    const int category = static_cast<int>(ToInt(s_.Item("Y65i")));
    if (category == 6 || category == 7)
      T("10274_01", I(category));
    else
      Line("Varování, pravděpodobně nevyplněný údaj 65i kategorie rizika (Id. Zam. : " + I(s_.EmployeeId()) + ")",
           JmhzLineKind::Warning);
  } else if (s_.A(137) > 0) {
    // Rounding can push the risk hours above the worked hours, which the check after this block
    // corrects: 7.6 risk hours round to 8, and with 7.5 hours worked the item becomes 7.
    T("10273_01", I(std::llround(s_.H(60))));
    T("10274_01", "1");
  }
  // The risk hours are whole hours: the worked hours cap them cut to whole hours.
  if (const std::string risk = r_.Text("10273_01"); !risk.empty() && ToInt(risk) > worked && worked >= 0)
    T("10273_01", I(static_cast<std::int64_t>(worked > 0 ? worked : 0)));
  for (int row = 2; row <= 4; ++row) {
    T(Row(10273, row), "#");
    T(Row(10274, row), "");
  }
}

void Filler::HoursNotWorked() {
  const double absent = Sum(kAbsence, 2, 42, true);
  T("10275", absent > 0 ? JmhzF3(absent) : "0");
  double excused = 0;
  for (int n : {7, 8, 9, 10, 11, 12, 13, 37, 38, 42}) excused += s_.H(n);
  T("10276", excused > 0 ? JmhzF3(excused) : "0");
  T("10278", JmhzF3(s_.H(57)));
  // H(57) has its own item, 10278, so it is taken out of the group here and not reported in both.
  T("10277", JmhzF3(s_.H(2) + s_.H(4) + s_.H(5) + s_.H(6) - s_.H(57)));
  T("10279", JmhzF3(s_.H(9)));
  const double unpaid = s_.H(3) - s_.H(53);
  T("10280", unpaid > 0 ? I(std::llround(unpaid)) : "0");
  T("10471", JmhzF3(s_.H(10) + s_.H(11) + s_.H(57) + s_.H(13) + s_.H(64) + s_.H(66)));
  T("10472", JmhzF3(s_.H(12) + s_.H(46) + s_.H(37) + s_.H(13) + s_.H(38)));
}

void Filler::Income() {
  const auto A = [&](int n) { return s_.A(n); };
  T("2", I(A(5) + A(9)));
  // Adds the amounts whose wage item exists and has dan equal to 0; a number without a wage item
  // is left out.
  std::int64_t taxed = 0;
  for (int n = 10; n <= 95; ++n)
    if (const auto w = s_.WageItem(n); w && w->dan == 0) taxed += A(n);
  T("10535", I(taxed));
  if (taxed < 0) Line("Chyba, základ pro výpočet daně (10535) - nesmí být záporný.\r" + Who(), JmhzLineKind::Error);
  // Items in kZ1 count outright. Those in kZ2 count only when their wage item exists and has pruzp
  // equal to 0.
  std::int64_t health = 0;
  for (int n = 10; n <= 90; ++n) {
    if (In(n, kZ1)) health += A(n);
    if (In(n, kZ2))
      if (const auto w = s_.WageItem(n); w && w->pruzp == 0) health += A(n);
  }
  T("10328", I(health));
  std::int64_t basic = 0;
  for (int n = 10; n <= 16; ++n) basic += A(n);
  T("10329", I(basic));
  std::int64_t regular = 0, irregular = 0;
  // The two master items hold wage item numbers. An amount under either number is regular, the
  // others in the loop are irregular: with Y20c at 31, A(31) goes to 10330 and A(32) to 10331.
  const int y20c = YInt("Y20c"), y21c = YInt("Y21c");
  for (int n = 30; n <= 48; ++n) {
    if (!In(n, {{30, 38}, {41, 46}, {48, 48}})) continue;
    if (n == 35 && c_.company.p018 == 40) continue;
    const auto w = s_.WageItem(n);
    // Only a wage item that is present and has a non-zero pruzp is left out; a number without a
    // wage item stays in the sum, unlike in the health sum above.
    if (w && w->pruzp != 0) continue;
    (n == y20c || n == y21c ? regular : irregular) += A(n);
  }
  T("10330", I(regular));
  T("10331", I(irregular));
  const bool regime40 = c_.company.p018 == 40;
  std::int64_t extra = 0;
  for (int n : {19, 20, 22, 23, 24, 26, 27, 28, 29}) extra += A(n);
  // A(25) belongs to exactly one of 10332 and 10333, depending on p018. With A(21) at 100 and
  // A(25) at 50, item 10333 is 150 when p018 is 40; otherwise it is 100 and the 50 goes into
  // 10332.
  if (!regime40) extra += A(25);
  T("10332", I(extra));
  T("10333", I(regime40 ? A(21) + A(25) : A(21)));
  T("10334", I(A(28)));
  T("10335", I(A(22)));
  T("10336", I(A(20)));
  T("10337", I(A(50) + A(52) + A(53) + A(54) + A(55) + A(56) + A(57) + A(80) + A(81)));
  T("10338", I(A(52) + A(57)));
  T("10339", I(A(56)));
  T("10340", I(A(50) + A(55)));
  T("10341", I(A(53) + A(54) + A(80) + A(81)));
  T("10342", I(A(86) + A(51)));
  T("10343", I(A(40)));
  T("10345", JmhzF3(s_.AValue(129)));
  D("10410", core::EmptyDate());
}

// Copies up to three rows of the pension table into the record. Row 4 is always marked as unused.
// The code of each row is first set to "0", so without a table, or with a skipped row, Insurance
// still finds a readable 10240_01.
void Filler::PensionRows() {
  for (int row = 1; row <= 4; ++row) T(Row(10240, row), "0");
  T("10356_01", "0");
  D("10354", core::EmptyDate());
  D("10355", core::EmptyDate());
  const auto empty_row = [&](int row) {
    T(Row(10240, row), "0");
    D(Row(10241, row), core::EmptyDate());
    D(Row(10242, row), core::EmptyDate());
    for (int code : {10245, 10356, 10357, 10358, 10359, 10360, 10362, 10536, 10366, 10473, 10474, 10475, 10375,
                     10462, 10463, 10464, 10465, 10466, 10468, 10469, 10537, 10538})
      T(Row(code, row), "#");
  };
  eldpcreation::TEldpRowTable table{};
  const bool made = s_.PensionRows(table);
  // The position in kCodes is the link to the table: entry k takes value 3 + k, so the 22 codes
  // read values 3 to 24. Inserting or moving a code shifts the meaning of those after it.
  if (made) {
    // The values of a table row in the order of the record's items, from value 3 on.
    static constexpr int kCodes[] = {10356, 10245, 10357, 10358, 10359, 10360, 10362, 10536, 10366, 10473,
                                     10474, 10475, 10375, 10462, 10463, 10464, 10465, 10466, 10468, 10469,
                                     10538, 10537};
    for (int i = 1; i <= 3; ++i) {
      const eldpcreation::EldpTableRow& t = table[static_cast<std::size_t>(i - 1)];
      if (t.code.empty() || t.code == "###" || t.code == "0") {
        // A skipped third row gets the "#" marks, while a skipped first or second row keeps just
        // its "0" code.
        if (i == 3) empty_row(3);
        continue;
      }
      T(Row(10240, i), t.code);
      D(Row(10241, i), t.from);
      D(Row(10242, i), t.to);
      for (std::size_t k = 0; k < std::size(kCodes); ++k) {
        const int code = kCodes[k];
        const bool late = code == 10366 || code == 10473 || code == 10474 || code == 10475;
        // Row 1 gets these four items in the loop further down, which also runs when the first
        // table row was skipped for its code.
        if (late && i == 1) continue;
        T(Row(code, i), I(t.value[3 + k]));
      }
    }
    // Row 1 takes these from the first table row whatever its code.
    for (std::size_t k = 0; k < std::size(kCodes); ++k) {
      const int code = kCodes[k];
      if (code == 10366 || code == 10473 || code == 10474 || code == 10475) T(Row(code, 1), I(table[0].value[3 + k]));
    }
  }
  empty_row(4);
  // For income after the employment, the reported month and year replace whatever the table gave
  // for row 1. This has to follow the table loops, which would otherwise overwrite it.
  if (const std::string d = r_.Text("10548"); !d.empty() && d != "0") {
    T("10356_01", "0");
    T("10537_01", I(c_.month));
    T("10538_01", I(c_.year));
  }
}

// Takes the later of the two start dates and uses its day if it falls in the reported month,
// otherwise day 1; the end works the same way with the month's last day. For May, a start on 12
// May and no end gives 12 to 31 May. Must run after PensionRows, which empties both items.
void Filler::InsurancePeriod() {
  TYPDATUM start = s_.Date("Y3abc");
  const TYPDATUM since = s_.Date("Y8abc");
  const TYPDATUM d = DateOrdinal(start) > DateOrdinal(since) ? start : since;
  const int from_day = d.ROK == c_.year && d.MES == c_.month ? d.DEN : 1;
  D("10354", core::PackDate(from_day, c_.month, c_.year));
  const TYPDATUM end = s_.Date("Y10j");
  const int to_day = end.ROK == c_.year && end.MES == c_.month ? end.DEN : core::DaysInMonthOfYear(c_.year, c_.month);
  D("10355", core::PackDate(to_day, c_.month, c_.year));
}

void Filler::IncomeSummary() {
  const auto A = [&](int n) { return s_.A(n); };
  std::int64_t total = 0;
  for (int n = 10; n <= 178; ++n)
    if (In(n, kZC)) total += A(n);
  // Insurance reads this total back to decide on 10476.
  T("10286", I(total));
  if (total < 0) Line("Chyba, Zúčtovaný příjem - celkem (10286) - nesmí být záporný.\r" + Who(), JmhzLineKind::Error);
  T("10416", I(A(157)));
  std::int64_t other = 0;
  for (int n = 1; n <= 179; ++n) {
    if (In(n, kOSPlus)) other += A(n);
    if (In(n, kOSMinus)) other -= A(n);
  }
  T("10289", I(other));
  T("10417", I(A(84) + A(85) + A(87) + A(88) + A(89) + A(139) - A(97)));
  T("10292", I(A(166)));
  T("10293", I(A(168)));
  T("10294", I(A(170)));
  T("10295", I(A(169)));
  T("10296", I(A(171)));
  T("10418", I(A(172)));
}

void Filler::TaxAdvance() {
  const auto A = [&](int n) { return s_.A(n); };
  const int y = YInt("Y23a");
  if (y == 1 || y == 2 || y == 3 || y == 6) {
    T("10419", "A");
    T("10299", y == 1 || y == 6 ? "2570" : "0");
  } else {
    T("10419", "N");
  }
  T("10297", I(A(130)));
  T("10298", I(A(118)));
  const int c = YInt("Y23c");
  // A(103) goes to at most one of the three items, chosen by Y23c; the others get "0".
  T("10300", c == 2 ? I(A(103)) : "0");
  T("10301", c == 3 ? I(A(103)) : "0");
  T("10302", c == 1 || c == 4 || c == 5 ? I(A(103)) : "0");
  T("10303", I(A(121)));
  // The other person who supports the children (58e-58k) by the keys the
  // master record's definition gives those items.
  if (s_.Flag("K1453")) {
    T("10453", "A");
    TItem("10431", s_.Item("K1448"));
    TItem("10432", s_.Item("K1447"));
    D("10433", s_.Date("K1451"));
    TItem("10434", s_.Item("K1449") + s_.Item("K1450"));
  } else {
    T("10453", "N");
  }
  int n = 0;
  static constexpr const char* kHex = "123456789ABC";
  for (int i = 1; i <= 12; ++i) {
    // Blanks row i before child i is looked at. The filled row n is never beyond i, so a row
    // already written for an earlier child is not wiped, and unused rows end up blank after the
    // filled ones.
    SetJmhzTaxChild(r_, i, "", "", core::EmptyDate(), "", "0", "0");
    // Each child has a block of 14 codes with one code per month: child 2 in March is 706 + 14 + 3
    // = 723. The flag read below uses the same step from 905, giving 922.
    const std::string t = s_.ItemByCode(706 + 14 * (i - 1) + c_.month);
    if (t == "-" || t.empty() || t == "0") continue;
    ++n;
    const std::string key = std::string("Y55-") + kHex[i - 1];
    const std::string first_part = s_.Item(key + "b");
    // The number is the "b" part followed by the "a" part; with no "b" part it stays empty, so a
    // lone "a" part is not reported.
    const std::string birth_number = first_part.empty() ? first_part : first_part + s_.Item(key + "a");
    const bool ztpp = ToInt(s_.ItemByCode(905 + 14 * (i - 1) + c_.month)) == 1;
    SetJmhzTaxChild(r_, n, s_.Item(key + "c"), s_.Item(key + "i"), s_.Date(key + "j"), birth_number,
                    ztpp ? "A" : "N", t);
  }
  T("10304", I(A(119)));
  T("10305", I(s_.S(23)));
  T("10306", I(A(102)));
  if (A(102) < 0)
    Line("Chyba, výše vyplaceného měsíčního daňového bonusu (10306) - nesmí být záporná.\r" + Who(),
         JmhzLineKind::Error);
  T("10307", I(A(9) + A(104)));
  T("10308", I(A(157)));
  T("10309", I(s_.S(26)));
  if (YInt("Y23e") > 0) T("10310", I(s_.S(26)));
  const std::int64_t net = std::llround(s_.NetWageOfMonth()) + A(86);
  T("10344", I(net < 0 ? 0 : net));
  bool deduction = false;
  for (int k = 1; k <= 90 && !deduction; ++k) deduction = In(k, kSZ) && s_.S(k) != 0;
  T("10116", deduction ? "A" : "N");
}

void Filler::CompanyChecks() {
  const JmhzCompanyItems& p = c_.company;
  if ((p.p004 == 3 || p.p004 == 4) && !p.p301)
    Line("Upozornění, v parametrech 1.2 jste zadáni jako s více než 50% ZTP...nejste však zadáni jako chráněná "
         "dílna (zaměstnavatel uznán na chráněném trhu), případně si ve 2.1 zaškrtněte.",
         JmhzLineKind::Error);
  // The check above runs for every company; everything below is for those with p301 set, and for
  // others these items stay as cleared.
  if (!p.p301) return;
  const int y56c = YInt("Y56c");
  // Leaves the rest of this section unfilled for the employee, but the later sections still run
  // and the record is still written.
  if (YInt("Y6o") == 0 && (y56c == 2 || y56c == 3)) {
    Line("OZP - chyba nevyplněn kmenový údaj 6o - Zdravotní omezení (10085)\r" + Who(), JmhzLineKind::Error);
    return;
  }
  // P233 holds the number of a deduction, used as the index into S. With 0 there is nothing to
  // look up, and the empty 10351 then counts as zero in the remainder for 10349; P302 and 10352
  // work alike.
  if (p.p233 == 0)
    Line("Chyba, v parametrech 1.2 nezadána srážka pro úhradu škody P233 (JMHZ 10351)\r( pokud nemáte úhradu "
         "škody, tak není nutno plnit)",
         JmhzLineKind::Error);
  else
    T("10351", I(s_.S(p.p233)));
  if (p.p302 == 0)
    Line("Chyba, v parametrech 1.2 nezadána srážka pro stravné P302 (JMHZ 10352)\r( pokud nemáte srážku za "
         "stravné, tak není nutno plnit)",
         JmhzLineKind::Error);
  else
    T("10352", I(s_.S(p.p302)));
  if (p.p031 > 0) {
    // A pay day beyond the month's end is taken as its last day.
    const int day = std::min(p.p031, core::DaysInMonthOfYear(c_.year, c_.month));
    D("10347", core::PackDate(day, c_.month, c_.year));
  } else {
    Line("Chyba, v parametrech 1.2 nezadán výplatní den (10347))", JmhzLineKind::Error);
  }
  T("10348", s_.A(112) > 0 ? "A" : "N");
  std::int64_t claims = 0, others = 0;
  for (int k = 1; k <= 90; ++k) {
    if (In(k, kPZ)) claims += s_.S(k);
    if (!In(k, kPX)) others += s_.S(k);
  }
  T("10350", I(claims));
  T("10353", I(others));
  // What is left of the claims after the two items set above. Claims of 5000 with 1000 in 10351
  // and 4000 in 10352 leave 0, so 10349 is "N".
  const std::int64_t rest = claims - ToInt(r_.Text("10351")) - ToInt(r_.Text("10352"));
  T("10349", rest > 0 ? "A" : "N");
}

void Filler::Insurance() {
  const auto A = [&](int n) { return s_.A(n); };
  T("10482", I(A(2)));
  T("10371", I(s_.S(19)));
  // The income of an activity that does not make the employee insured (an
  // agreement under its limit): the month then has no record line of
  // pension insurance. An insured employee's base is no such income, and
  // the item stays out of the form.
  const std::string line = core::TrimSpaces(r_.Text("10240_01"));
  const bool insured = !line.empty() && line != "0" && line != "#";
  const std::int64_t income = ToInt(r_.Text("10286"));
  T("10476", !insured && income > 0 ? I(income) : std::string());
  T("10477", I(A(3) - A(124)));
  std::int64_t a = 0, b = 0, c = 0;
  const int kd42 = s_.KD(42);
  // Splits the base by KD(42). For 0 or 2, A(137) moves from the normal base to the third one:
  // 30000 with 10000 in A(137) gives 20000 and 10000. For 1 only the second base is filled, and
  // any other value leaves all three at 0.
  if (kd42 == 0 || kd42 == 2) {
    a = A(3) - A(124) - A(137);
    c = A(137);
  } else if (kd42 == 1) {
    b = A(173);
  }
  T("10478", I(a));
  T("10479", I(b));
  T("10480", I(c));
  const JmhzPremiumRates& r = c_.rates;
  // Each part is rounded before adding, so the sum can be higher than one rounding of the whole
  // would give.
  T("10481", I(JmhzPremiumPart(static_cast<double>(a), r.employer_normal) +
               JmhzPremiumPart(static_cast<double>(b), r.employer_rescue) +
               JmhzPremiumPart(static_cast<double>(c), r.employer_high_risk)));
  T("10370", I(JmhzPremiumPart(static_cast<double>(A(3) - A(124)), r.employee)));
  const bool rescue = A(154) > 0;
  T("10372", rescue ? "A" : "N");
  if (rescue) {
    const std::string kind = s_.Item("Y65h");
    // The test uses the item as stored, so it must compare with the small "g"; the capitals are
    // made only afterwards for 10374.
    if (!kind.empty() && kind != "g") T("10373", JmhzF2(s_.H(77)));
    std::string upper = kind;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    T("10374", upper);
  }
  T("10490", A(136) > 0 ? "A" : "N");
  T("10491", I(A(136)));
  T("10546", A(142) > 0 ? "A" : "N");
  T("10547", I(A(142)));
}

// Fills the settlement items in January to March for employees with "A" in 10495. The settlement's
// own items go into the accounting month, the request into its own month: with a request in
// February accounted in March, February has 10319 "A" and 10320 "N", and March has 10320 "A" if
// the settlement was computed.
void Filler::AnnualSettlement() {
  T("10319", "N");
  T("10320", "N");
  if (r_.Text("10495") != "A" || c_.month > 3) {
    T("10319", "");
    return;
  }
  // Comes before the settlement is looked up, so the January certificate items are filled even for
  // an employee without a settlement.
  if (c_.month == 1) Certificates();
  const std::optional<JmhzSettlement> st = s_.Settlement();
  if (!st) return;
  const int q = st->request_month, m = st->accounting_month;
  if (st->computed && q != 0 && !st->result)
    Line("Roční zůčtování - chyba plnění Type_VypRZD_obj\r" + Who(), JmhzLineKind::Error);
  const auto settled = [&] {
    T("10320", st->computed ? "A" : "N");
    if (st->computed) SettlementItems(*st);
  };
  if (c_.month == m) {
    if (c_.month == 1) {
      T("10319", q != 0 ? "A" : "N");
      if (q != 0) settled();
    } else if (c_.month == 2) {
      T("10319", q == 2 ? "A" : "N");
      if (q != 0) settled();
    } else if (q != 0) {
      settled();
    }
    return;
  }
  T("10320", "N");
  if (c_.month == 1) T("10319", q == 1 ? "A" : "N");
  if (c_.month == 2 && m != 1) T("10319", q == 2 ? "A" : "N");
  if (c_.month == 3 && m == 0 && q != 0)
    Line("Roční zůčtování - chyba: " + Who() + " Nutno vyplnit měsíc zúčtování.", JmhzLineKind::Error);
}

void Filler::Certificates() {
  if (c_.advance_certificates)
    if (const std::optional<JmhzAdvanceCertificate> c = s_.AdvanceCertificate(); c && c->i5509 >= 0) {
      T("10313", I(c->i5509));
      T("10317", I(c->i5515));
      T("10316", I(c->i5511));
      T("10318", I(c->i5516));
    }
  if (c_.withholding_certificates)
    if (const std::optional<JmhzWithholdingCertificate> w = s_.WithholdingCertificate()) {
      T("10311", I(w->i8005));
      T("10312", I(w->i8006));
    }
}

void Filler::SettlementItems(const JmhzSettlement& st) {
  if (!st.result) return;
  const JmhzSettlementResult& r = *st.result;
  T("10321", I(r.tax + r.bonus));
  T("10322", I(r.tax));
  T("10323", I(r.bonus));
  T("10420", r.spouse_rebate > 0 ? "A" : "N");
  if (r.spouse_rebate > 0) SpouseItems(st);
  T("10455", "N");
  T("10454", r.child_advantage > 0 ? "A" : "N");
  if (r.child_advantage > 0) {
    // Each other maintaining person with a name and a maintained month
    // takes the next row.
    int next = 0;
    for (const JmhzSettlementPerson& p : st.persons) {
      const bool named = !core::TrimSpaces(p.first_name).empty() || !core::TrimSpaces(p.surname).empty();
      if (!named || std::none_of(p.months.begin(), p.months.end(), [](bool m) { return m; })) continue;
      const int row = ++next;
      T(Row(10441, row), p.first_name);
      T(Row(10442, row), p.surname);
      D(Row(10443, row), p.birth_date);
      T(Row(10444, row), p.birth_number);
      // The months get the letters a to l after the row, so March in row 1 is "10445_01c".
      for (int m = 1; m <= 12; ++m)
        T(Row(10445, row) + static_cast<char>('a' + m - 1), p.months[static_cast<std::size_t>(m - 1)] ? "A" : "N");
      T("10455", "A");
    }
  }
  // Every child with a claim in some month takes the next row.
  int row = 0;
  for (const JmhzSettlementChild& child : st.children) {
    // The record has twelve child rows. Children without a claim do not use one up, so those after
    // them move up.
    if (row == 12) break;
    const bool claimed = std::any_of(child.orders.begin(), child.orders.end(),
                                     [](char c) { return c == '1' || c == '2' || c == '3' || c == 'N'; });
    if (claimed) SetJmhzSettlementChild(r_, ++row, child);
  }
}

void Filler::SpouseItems(const JmhzSettlement& st) {
  const JmhzSettlementSpouse& sp = st.spouse;
  const std::string id = I(s_.EmployeeId());
  T(Row(10421, 1), sp.person.first_name);
  T(Row(10422, 1), sp.person.surname);
  T(Row(10423, 1), sp.person.birth_number);
  D(Row(10424, 1), sp.person.birth_date);
  T(Row(10425, 1), sp.ztpp ? "A" : "N");
  if (sp.ztpp) {
    T(Row(10430, 1), sp.ztpp_months);
    if (sp.ztpp_months == "1")
      Line("Varování, zkontrolujte si, zda máte v RZD zadaný opravdu jen jeden měsíc uplatnění ZTP slevy na "
           "mamželku (Id. Zam. : " + id + ")",
           JmhzLineKind::Warning);
  }
  T(Row(10426, 1), sp.months);
  if (sp.months == "1")
    Line("Varování, zkontrolujte si, zda máte v RZD zadaný opravdu jen jeden měsíc uplatnění slevy na mamželku "
         "(Id. Zam. : " + id + ")",
         JmhzLineKind::Warning);
  // The children the rebate names, each in its own row of the spouse's
  // two; a slot the settlement does not hold names nobody.
  for (std::size_t k = 0; k < sp.children.size(); ++k) {
    const int slot = sp.children[k];
    // Slots count from 1, while the vector counts from 0. The row follows the position k, so a
    // skipped slot leaves its row unfilled: slots 0 and 2 put the second child of the settlement
    // into row 2.
    if (slot < 1 || static_cast<std::size_t>(slot) > st.children.size()) continue;
    SetJmhzSpouseChild(r_, static_cast<int>(k) + 1, st.children[static_cast<std::size_t>(slot - 1)]);
  }
}

int Filler::Run() {
  r_.Clear();
  // The record has no valid number until all sections are done; the real one is set just before
  // writing.
  r_.SetCisloVety(-1);
  try {
    if (!DeferredIncome()) return kJmhzFillNothing;
    SubmissionSums();
    Person();
    WorkingTime();
    HoursNotWorked();
    Income();
    PensionRows();
    InsurancePeriod();
    IncomeSummary();
    TaxAdvance();
    CompanyChecks();
    Insurance();
    AnnualSettlement();
  } catch (const std::exception&) {
    Line("Interní chyba plnění JMHZ zaměstnance - nebude vytvořen\r" + Who(), JmhzLineKind::Error);
    return kJmhzFillFailed;
  }
  r_.SetCisloVety(c_.record_counter);
  try {
    // A missing writer is treated like a failed write.
    if (!c_.write || !c_.write(r_)) {
      Line("Interní zápisu věty JMHZ zaměstnance - nebude vytvořen\r" + Who(), JmhzLineKind::Error);
      return kJmhzFillWriteFailed;
    }
  } catch (const std::exception&) {
    Line("Interní zápisu JMHZ zaměstnance - nebude vytvořen\r" + Who(), JmhzLineKind::Error);
    return kJmhzFillWriteFailed;
  }
  // Advances only after a successful write, so skipped and failed employees leave no gap in the
  // numbering.
  ++c_.record_counter;
  return kJmhzFillWritten;
}

}  // namespace

bool JmhzProtocol::HasMarkedLines() const {
  for (const JmhzProtocolLine& l : lines)
    if (l.kind != JmhzLineKind::Plain) return true;
  return false;
}

// An exact, case-sensitive search within each line; a fragment that spans two lines is not found.
bool JmhzProtocol::Has(std::string_view fragment) const {
  return std::any_of(lines.begin(), lines.end(),
                     [fragment](const JmhzProtocolLine& l) { return l.text.find(fragment) != std::string::npos; });
}

// Trailing zeros are not printed: 8.0 gives "8", and 7.12345 keeps three places as 7.123 with the
// separator from FloatText.
std::string JmhzF3(double x) { return FloatText(RoundTo(x, 1000)); }
std::string JmhzF2(double x) { return FloatText(RoundTo(x, 100)); }

// Rounds a premium up to a whole unit: 10001 at 0.071 is 710.071, plus 0.4999 is 710.5709, which
// gives 711. An exact 710 becomes 710.4999 and stays 710. Using 0.4999 rather than 0.5 lets a tiny
// floating-point excess fall away instead of adding a unit.
std::int64_t JmhzPremiumPart(double base, double rate) {
  return static_cast<std::int64_t>(std::nearbyint(base * rate + 0.4999));
}

int FillJmhzEmployeeRecord(bool& flag, JmhzFillContext& ctx, JmhzEmployeeSource& src, TJMHZHlasRec& record) {
  flag = false;
  return Filler(ctx, src, record).Run();
}

}  // namespace pel::filings::jmhzcreation
