// The computation of the survey from the employees as IspvEmployee gives
// them, and the document it fills.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvXml.h"
#include "platform/files/shared_file.h"

namespace pel::filings::statistics::ispv {

namespace {

// Item numbers of the wage-list groups the survey sums.
bool InWageGroup(int n) { return n >= 10 && n <= 57 && n != 18 && n != 51; }
// Narrower than InWageGroup: it ends at 49, which leaves the compensations from 50 up to a total
// of their own, and it omits 40, which goes to pohotov.
bool InPayGroup(int n) { return (n >= 10 && n <= 17) || (n >= 19 && n <= 39) || (n >= 41 && n <= 49); }
// These numbers also lie in InPayGroup, so priplat is a part of mzda and must not be added to it.
// Item 21 is absent here because prippcas takes it.
constexpr int kAllowances[] = {17, 19, 20, 22, 23, 24, 25, 26, 27, 28};
constexpr int kCompensations[] = {50, 52, 53, 54, 55, 56, 57};
// Items 61, 66 and 67 also feed totals of their own in Employee, so those amounts are contained in
// the other costs as well.
constexpr int kOtherCosts[] = {60, 61, 62, 63, 64, 65, 66, 67, 69};
// Covers 10 to 69 without 18, 51, 58, 59 and 68.
bool InAgreementGroup(int n) {
  return (n >= 10 && n <= 17) || (n >= 19 && n <= 50) || (n >= 52 && n <= 57) || (n >= 60 && n <= 67) || n == 69;
}
constexpr int kOvertime[] = {24, 25, 26, 28, 29};
// Contains the whole of kPaidAbsence and kSickness. Those two describe parts of the total absence,
// and an item added to one of them belongs here too.
constexpr int kAbsence[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 18, 37, 38, 42};
constexpr int kPaidAbsence[] = {7, 8, 9, 10, 11, 12, 37, 38, 42};
constexpr int kSickness[] = {2, 4, 5, 6};
constexpr int kEvidenceLess[] = {1, 13, 17, 19, 21};
// Differs from kEvidenceLess by item 20, and is read from the PD values while the other list is
// read from KD. The two lists cannot be merged.
constexpr int kFundLess[] = {1, 13, 17, 19, 20, 21};

// The items are 30 to 38, 41 to 46 and 48, with 35 left out for variant 40. Item 16 also counts as
// irregular pay but is not listed: Employee adds it separately, outside the comparison with the
// employee's own rate items.
std::vector<int> BonusItems(int variant) {
  std::vector<int> items;
  for (int n = 30; n <= 38; ++n)
    if (!(n == 35 && variant == 40)) items.push_back(n);
  for (int n = 41; n <= 46; ++n) items.push_back(n);
  items.push_back(48);
  return items;
}

template <class Items>
double SumH(IspvEmployee& e, int m, const Items& items) {
  double s = 0;
  for (int n : items) s += e.H(m, n);
  return s;
}

// The hours of item 42 are taken off unless KD item 26 rounds to 1. With 160 hours in item 36 and
// 8 in item 42 the result is 152, or 160 when that mark is set.
double WorkedHours(IspvEmployee& e, int m) {
  const double paid_holiday = std::lround(e.KD(m, 26)) == 1 ? 0 : e.H(m, 42);
  return e.H(m, 36) - paid_holiday;
}

// A month without calendar days gives 0, but the deductions are not limited and can make the
// result negative. Callers add it only when it is above zero.
double EvidenceDays(IspvEmployee& e, int m) {
  const double all = e.KD(m, 23);
  if (all <= 0) return 0;
  double less = 0;
  for (int n : kEvidenceLess) less += e.KD(m, n);
  return all - less;
}

double FundDays(IspvEmployee& e, int m) {
  double less = 0;
  for (int n : kFundLess) less += e.PD(m, n);
  return e.PD(m, 23) - less;
}

// Decides whether somebody belongs in the survey's record at all. Others can still add to the
// company totals for agreements and other costs. Kind 3 counts only while the second value is 0.
bool CountedKind(std::uint8_t kind, std::uint8_t special) {
  return kind == 0 || kind == 5 || (kind == 3 && special == 0);
}

// The length is in characters, not bytes, so a letter with a diacritic is not cut in half.
std::string FirstChars(std::string_view text, std::size_t n) { return core::utf8_substr(text, 0, n); }

// A code-list or master text as the survey takes it: "--" means none.
std::string Coded(std::string text) { return text == "--" ? std::string() : text; }

std::string Digits(std::int64_t v) { return std::to_string(v); }

std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string DateText(const core::DateTimeParts& t) {
  return std::to_string(t.year) + "-" + Two(t.month) + "-" + Two(t.day);
}
std::string TimeText(const core::DateTimeParts& t) {
  return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
}

// An all-zero date gives an empty string, which callers test before using the text. Otherwise 15
// May 2026 becomes 20260515.
std::string YmdText(core::TYPDATUM d) {
  if (d.ROK == 0 && d.MES == 0 && d.DEN == 0) return {};
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", d.ROK, d.MES, d.DEN);
  return b;
}

bool NoDate(core::TYPDATUM d) { return d.ROK == 0 && d.MES == 0 && d.DEN == 0; }
// Year, month and day are weighted so that comparing two numbers compares the dates. A missing
// date becomes 0 and would sort before any real one, hence the separate NoDate test.
std::int32_t Ymd(core::TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }

// The employee's line prefix of the protocol: personal number, ID and name
// in 35 characters.
std::string Prefix(IspvEmployee& e) {
  std::string id = e.Text("Y1a") + "(" + e.Text("Y1e") + ") " + e.Text("Jmeno");
  // Padding by bytes would shift the columns for names with diacritics. "1234(1) Nováková Jana"
  // has 21 characters but 23 bytes, and it needs 14 spaces.
  const std::size_t len = core::utf8_length(id);
  if (len > 35) return core::utf8_substr(id, 0, 35);
  return id + std::string(35 - len, ' ');
}

// The working record of one employee.
struct Record {
  // The initial values are what the file carries when the master gives nothing. idzam stays 0 for
  // an employee whose kind is not counted, and that zero later keeps him out of the employee list.
  std::int32_t idzam = 0, roknar = 0, czicse = 0, czisco = 0;
  std::string pohlavi = " ", stobc = "  ", vzdelani = "-", invald = "Z", mistovp, vedouci = " ", kontopd = "N";
  double eviddny = 0;
  std::string konecep = "0";
  double fondsta = 0, fondsje = 0, dobazam = 0, odpracd = 0, prescas = 0, abscelk = 0, absnemoc = 0, absnemz = 0,
         absplac = 0, absdovol = 0;
  std::int64_t mzda = 0, poprav = 0, poneprav = 0, prippcas = 0, priplat = 0, nahrady = 0, nahrnemz = 0,
               pohotov = 0;
  double prumvyd = 0;
  std::string oborvzd, nazpoz;
};

struct Quarter {
  double evidence = 0, wage = 0, irregular = 0, worked = 0, overtime = 0, absence = 0, paid_absence = 0,
         persons = 0, recalculated = 0;
  // Evidence is left out on purpose. It only decides whether an employee's quarter is added, and
  // no company figure is made from it.
  void Add(const Quarter& q) {
    wage += q.wage;
    irregular += q.irregular;
    worked += q.worked;
    overtime += q.overtime;
    absence += q.absence;
    paid_absence += q.paid_absence;
    persons += q.persons;
    recalculated += q.recalculated;
  }
};

struct Company {
  Quarter q;
  // These sums grow directly in the month loop for any kind of employment. They do not wait for
  // the evidence test that guards q.
  double dpp_hours = 0, dpp_pay = 0, statutory = 0, severance = 0, dpc_hours = 0, dpc_pay = 0, other = 0;
};

// Meant for a single Run: the totals and counters build up in the members, and the protocol is
// moved out at the end. The input is held by reference and must outlive the builder.
class Builder {
 public:
  explicit Builder(const TIspvInput& in) : in_(in), bonus_(BonusItems(in.company.variant)) {
    const auto& c = in.company;
    // The last day of the period serves as the cut-off for entries and as the substitute for an
    // open end. For last_month 6 it is 30 June.
    last_day_ = core::PackDate(core::MonthDaysByRule4000(c.year, in.last_month), in.last_month, c.year);
  }

  TIspvResult Run() {
    TIspvResult r;
    r.document = xml::TXMLDocument::Create();
    r.document->SetDeclaration("1.0", "windows-1250");
    auto& root = GetIspv(*r.document);
    root.Set_struktura("2016");
    auto& sender = root.odesilatel();
    sender.Set_jmeno(in_.sender.person);
    sender.Set_email(in_.sender.email);
    sender.Set_telefon(in_.sender.phone);
    sender.Set_zprava(DateText(in_.now) + "T" + TimeText(in_.now));
    protocol_.push_back(DateText(in_.now) + " " + TimeText(in_.now));
    protocol_.push_back("Protokol o tvorbě souboru ISPV " + in_.output_path);
    protocol_.push_back(" ");

    const int total = static_cast<int>(in_.employees.size());
    // The employees go first because the employer's figures below are read from company_, which
    // this loop fills.
    for (int i = 0; i < total; ++i) {
      // A skipped employee reports no progress, so the index passed on may jump. It starts at
      // zero: the first of three is shown as "0 / 3".
      if (!Employee(*in_.employees[static_cast<std::size_t>(i)], root)) continue;
      if (in_.progress) in_.progress(i, std::to_string(i) + " / " + std::to_string(total));
    }
    protocol_.push_back("Počet započtených zaměstnanců:" + std::to_string(counted_));
    protocol_.push_back("Počet uvedených zaměstnanců:" + std::to_string(written_));

    char ico[16];
    std::snprintf(ico, sizeof ico, "%08d", static_cast<int>(in_.company.ico));
    auto& employer = root.zamestnavatel();
    employer.Set_ico(ico);
    root.zamestnanci().Set_ico(ico);

    std::string name = core::TrimSpaces(in_.sender.organisation);
    // An overlong name is reported and counted as a finding, then cut, so the document is still
    // produced.
    if (core::utf8_length(name) > 45) {
      protocol_.push_back("Délka názvu firmy přesahuje 45 znaků");
      ++findings_;
      name = core::utf8_substr(name, 0, 45);
    }
    auto& firm = employer.ekonomickySubjekt();
    firm.Set_nazev(name);
    firm.Set_ulicecp(in_.company.street + " " + in_.company.house_numbers);
    firm.Set_misto(in_.company.town);
    firm.Set_psc(core::TrimSpaces(in_.company.postcode));
    // The district given with the sender takes precedence, and the company's own is only the
    // fallback.
    firm.Set_lau1(!in_.sender.district.empty() ? in_.sender.district : in_.company.district);
    const auto& q = company_.q;
    firm.Set_hrmzdyq(Digits(static_cast<std::int64_t>(q.wage)));
    firm.Set_poneq(IspvDecimal(IspvRound(q.irregular)));
    firm.Set_odpracdq(IspvDecimal(IspvRound(q.worked)));
    firm.Set_prescasq(IspvDecimal(IspvRound(q.overtime)));
    firm.Set_abscelkq(IspvDecimal(IspvRound(q.absence)));
    firm.Set_absplacq(IspvDecimal(IspvRound(q.paid_absence)));
    // The sums cover the last three months, so a third is the monthly average: 10 + 10 + 13 gives
    // 11, and a single month with 10 gives 3.33.
    firm.Set_pocfyzq(IspvDecimal(IspvRound2(q.persons / 3)));
    firm.Set_pocprepq(IspvDecimal(IspvRound2(q.recalculated / 3)));
    // Adding the two counts nothing twice, because Employee puts the items of kind 1 into dpc_pay
    // and those of the other kinds into other.
    firm.Set_oonq(IspvDecimal(IspvRound(company_.other + company_.dpc_pay)));
    firm.Set_odmdpcq(IspvDecimal(IspvRound(company_.dpc_pay)));
    firm.Set_hoddpcq(IspvDecimal(IspvRound(company_.dpc_hours)));
    firm.Set_odmdppq(IspvDecimal(IspvRound(company_.dpp_pay)));
    firm.Set_hoddppq(IspvDecimal(IspvRound(company_.dpp_hours)));
    firm.Set_odmstatq(IspvDecimal(IspvRound(company_.statutory)));
    firm.Set_odstupq(IspvDecimal(IspvRound(company_.severance)));

    r.protocol = std::move(protocol_);
    r.findings = findings_;
    r.counted = counted_;
    r.written = written_;
    return r;
  }

 private:
  // The line and the count are kept together here. A finding does not stop the employee from being
  // exported.
  void Finding(IspvEmployee& e, const std::string& message) {
    protocol_.push_back(Prefix(e) + message);
    ++findings_;
  }

  std::string PlaceFallback() const {
    // The sender's district is used at full length, while the company's is cut to six characters.
    if (!in_.sender.district.empty()) return in_.sender.district;
    return FirstChars(in_.company.district, 6);
  }

  // False when the employee is skipped.
  bool Employee(IspvEmployee& e, TXMLIspv& root) {
    Record r;
    const std::uint8_t kind = e.Byte("Y3f");
    const bool counted = CountedKind(kind, e.Byte("Y3e"));
    // The dates are checked only inside Master, so an employee of an uncounted kind is never
    // skipped and goes on to the agreement totals.
    if (counted && !Master(e, r)) return false;

    // Collected apart from the company figures, since it becomes clear only after the last month
    // whether the quarter may be added.
    Quarter q;
    const int M = in_.last_month;
    // The two rate items separate regular bonuses from irregular ones. Zero matches no bonus item,
    // as those start at 30, so without a rate every bonus is irregular.
    const std::int32_t rate1 = counted ? e.Integer("Y20c") : 0;
    const std::int32_t rate2 = counted ? e.Integer("Y21c") : 0;
    const auto regular = [&](int n) { return n == rate1 || n == rate2; };
    for (int m = 1; m <= M; ++m) {
      if (!e.HasWageList(m)) continue;
      const double worked = WorkedHours(e, m);
      const double evidence = EvidenceDays(e, m);
      // Selects the last three months, for example 4, 5 and 6 when M is 6. The figures for the
      // employee's own record further down take the whole period.
      if (m >= M - 2) {
        if (counted) {
          if (evidence > 0) q.evidence += evidence;
          for (int n = 10; n <= 57; ++n)
            if (InWageGroup(n)) q.wage += e.MInt(m, n);
          for (int n : bonus_)
            if (!regular(n)) q.irregular += e.M(m, n);
          q.irregular += e.M(m, 16);
          q.worked += worked;
          q.overtime += SumH(e, m, kOvertime) + e.H(m, 48) + e.H(m, 49);
          q.absence += SumH(e, m, kAbsence);
          q.paid_absence += SumH(e, m, kPaidAbsence);
          q.persons += e.PD(m, 34);
          q.recalculated += e.PD(m, 35);
        }
        if (kind == 2 || kind == 22) company_.dpp_hours += worked;
        // The pay is recognised by the item, whatever the kind of employment, whereas the hours
        // above depend on the kind.
        company_.dpp_pay += e.M(m, 61);
        company_.statutory += e.M(m, 66);
        company_.severance += e.M(m, 67);
        if (kind == 1) {
          company_.dpc_hours += worked;
          for (int n = 10; n <= 69; ++n)
            if (InAgreementGroup(n)) company_.dpc_pay += e.M(m, n);
        } else {
          for (int n : kOtherCosts) company_.other += e.M(m, n);
        }
      }
      if (!counted) continue;
      if (evidence > 0) {
        r.eviddny += evidence;
        // Days times item 54 divided by 5: 21 days and a value of 40 make 168 hours. A month
        // without evidence adds nothing here, although its worked hours still count below.
        r.fondsta += FundDays(e, m) * e.H(m, 54) / 5;
      }
      r.odpracd += worked;
      r.prescas += SumH(e, m, kOvertime) - e.H(m, 48) + e.H(m, 49);
      r.abscelk += SumH(e, m, kAbsence);
      r.absnemoc += SumH(e, m, kSickness);
      r.absnemz += e.H(m, 57);
      r.absplac += SumH(e, m, kPaidAbsence);
      r.absdovol += e.H(m, 9);
      // One month with a value that rounds to non-zero is enough, and later months do not take the
      // mark back.
      if (std::nearbyint(e.H(m, 41)) != 0) r.kontopd = "A";
      for (int n = 10; n <= 49; ++n)
        if (InPayGroup(n)) r.mzda += e.MInt(m, n);
      // Both sums have the same type, so the conditional yields the variable itself, and each
      // bonus goes into exactly one of the two.
      for (int n : bonus_) (regular(n) ? r.poprav : r.poneprav) += e.MInt(m, n);
      r.poneprav += e.MInt(m, 16);
      r.prippcas += e.MInt(m, 21);
      for (int n : kAllowances) r.priplat += e.MInt(m, n);
      for (int n : kCompensations) r.nahrady += e.MInt(m, n);
      r.nahrnemz += e.MInt(m, 86);
      r.pohotov += e.MInt(m, 40);
    }
    if (counted) {
      // Worked hours without overtime plus absence: 960 - 12 + 48 gives 996.
      r.fondsje = r.odpracd - r.prescas + r.abscelk;
      // Clearing the days is what removes an employee without hours, because the condition for
      // writing asks for at least one day.
      if (r.fondsje <= 0) r.eviddny = 0;
      // The fixed fund is never left below the hours actually accounted for.
      if (r.fondsje > r.fondsta) r.fondsta = r.fondsje;
    }
    if (q.evidence > 0) company_.q.Add(q);
    // Counts everyone who was not skipped, including kinds that add only to the agreement totals,
    // so it can exceed the number of records written.
    ++counted_;
    // Individual records belong to the half-year and the full year, or to any period for small
    // enterprises. The days are rounded first: 0.6 passes and 0.5 does not, since ties go to the
    // even number.
    if ((M == 6 || M == 12 || in_.small_enterprises) && r.idzam >= 1 && std::nearbyint(r.eviddny) >= 1) {
      Write(root.zamestnanci().Add(), r);
      ++written_;
    }
    return true;
  }

  // The master part of a counted employee's record; false to skip him.
  bool Master(IspvEmployee& e, Record& r) {
    // A concurrent job is reported under the ID of the main one, so several records can carry the
    // same idzam.
    r.idzam = e.Byte("Y3j") != 0 ? e.Integer("Y3g") : e.Integer("Y1e");
    const core::TYPDATUM start = e.Date("Y8abc");
    core::TYPDATUM end = e.Date("Y10abc");
    int days = 0;
    if (Ymd(start) > Ymd(last_day_)) return false;
    if (!NoDate(end)) {
      // A leaving date after the period is cut to its last day, so the tenure does not run past
      // the period.
      days = Ymd(end) <= Ymd(last_day_) ? core::DaysFromTo(start, end) : core::DaysFromTo(start, last_day_);
    } else {
      end = last_day_;
      // Without a leaving date, an entry on the last day itself is also too late. With one, the
      // same entry is accepted.
      if (Ymd(start) >= Ymd(last_day_)) return false;
      days = core::DaysFromTo(start, last_day_);
    }
    // Years with two decimals: days = 729 gives 730 × 100 / 365 = 200, and so 2.
    r.dobazam = IspvRound((days + 1) * 100.0 / 365) / 100;
    r.roknar = e.Integer("Y2c");
    const std::int32_t sex = e.Integer("Y2e");
    r.pohlavi = sex == 0 ? "M" : sex == 1 ? "Z" : " ";
    const std::int32_t pension = e.Integer("Y56c");
    r.invald = pension == 2 ? "C" : pension == 3 ? "P" : "Z";
    // Here and in the similar lines below, an empty or "--" code leaves the default of the record
    // in place. For education that default, "-", is what triggers the finding.
    if (auto t = Coded(e.Text("Y61f")); !t.empty()) r.stobc = FirstChars(t, 2);
    if (auto t = Coded(e.Text("Y6e")); !t.empty()) r.vzdelani = FirstChars(t, 1);
    r.oborvzd = Coded(e.Text("Y6p"));
    const std::int32_t function = e.Integer("Y6c");
    r.nazpoz = Coded(core::TrimSpaces(in_.function_text ? in_.function_text(function) : std::string()));
    if (r.vzdelani == "-") Finding(e, " Chybí vzdělání");
    r.czicse = e.Integer("Y6f");
    if (r.czicse == 0) Finding(e, " Chybí postavení v zaměstnání(CZICSE). ");
    r.mistovp = FirstChars(e.Text("Y6i"), 6);
    // A place that is too short or the general CZ0000 is replaced by the district, without a
    // finding.
    if (r.mistovp == "CZ0000" || core::utf8_length(r.mistovp) < 6) r.mistovp = PlaceFallback();
    r.czisco = e.Integer("Y6a");
    if (r.czisco == 0) Finding(e, " Chybí kód klasifikace zaměstnání(KZAM)dle CZISCO. ");
    if (auto t = Coded(e.Text("Y6g")); !t.empty()) r.vedouci = FirstChars(t, 1);
    const std::uint8_t status = e.Byte("Y10d");
    if (status >= 20 && status <= 29) {
      // The last day of employment is the day before the stored date. If that yields no date, the
      // "0" of an employee who stays is kept.
      const std::string last = YmdText(core::DayBefore(end));
      r.konecep = last.empty() ? "0" : last;
    }
    // Comes last because it may report a finding of its own, which then follows those on the
    // master data.
    r.prumvyd = Average(e);
    return true;
  }

  double Average(IspvEmployee& e) {
    const int M = in_.last_month, month = in_.company.processing_month;
    // If the processing month is the closing month, the average is computed now. Otherwise the
    // stored one is taken, except that a first half-year processed later gets its value from the
    // next line.
    double a = month == M ? e.AverageHourlyEarnings() : e.Value("Y38c");
    // For processing in August, the figure comes from item 129 of July's wage list. If there is no
    // such list, it is computed.
    if (M == 6 && month > 6) a = e.HasWageList(7) ? e.M(7, 129) : e.AverageHourlyEarnings();
    if (a > kIspvAverageCap) a = kIspvAverageCap;
    if (a == 0) a = e.Value("Y994");
    if (a == 0) {
      const std::int32_t system = e.Integer("Y4c");
      const double base = e.Value("Y12a");
      // Minus one means that no division is wanted. Wage system 1 takes the base as the hourly
      // figure itself, and an unknown system leaves the average at 0 without a finding. Only a
      // real zero in the hours is reported.
      double hours = -1;
      if (system == 0) hours = e.Integer("Y1c") >= 3 ? e.Value("Y5b") : e.Value("Y5a");
      if (system == 1) a = base;
      if (system == 2) hours = e.Value("Y5b");
      if (hours == 0) {
        // The estimate would divide by zero: no figure rather than an
        // infinite one, and the clerk is told why.
        Finding(e, " Nulový týdenní úvazek, průměrný výdělek nelze odhadnout. ");
      } else if (hours > 0) {
        // A base of 30000 with 40 hours a week gives 30000 / 173.92, which is 172.49 after
        // rounding.
        a = base / (hours * 4.348);
      }
    }
    // The substitute value and the estimate are set after the first limit, so the cap has to be
    // applied again.
    if (a > kIspvAverageCap) a = kIspvAverageCap;
    return IspvRound2(a);
  }

  // Copies the finished record and decides nothing. Rounding is left to this point so that the
  // sums are formed from unrounded hours.
  static void Write(TXMLTypeZamestnanec& z, const Record& r) {
    z.Set_idzam(Digits(r.idzam));
    z.Set_roknar(Digits(r.roknar));
    z.Set_pohlavi(r.pohlavi);
    z.Set_stobc(r.stobc);
    z.Set_vzdelani(r.vzdelani);
    z.Set_oborvzd(r.oborvzd);
    z.Set_nazpoz(r.nazpoz);
    z.Set_invald(r.invald);
    z.Set_mistovp(r.mistovp);
    z.Set_czicse(Digits(r.czicse));
    z.Set_czisco(Digits(r.czisco));
    z.Set_vedouci(r.vedouci);
    z.Set_kontopd(r.kontopd);
    z.Set_dobazam(IspvDecimal(r.dobazam));
    z.Set_eviddny(Digits(static_cast<std::int64_t>(std::nearbyint(r.eviddny))));
    z.Set_konecep(r.konecep);
    const auto two = [](double v) { return IspvDecimal(IspvRound2(v)); };
    z.Set_fondsta(two(r.fondsta));
    z.Set_fondsje(two(r.fondsje));
    z.Set_odpracd(two(r.odpracd));
    z.Set_prescas(two(r.prescas));
    z.Set_abscelk(two(r.abscelk));
    z.Set_absplac(two(r.absplac));
    z.Set_absdovol(two(r.absdovol));
    z.Set_absnemoc(two(r.absnemoc));
    z.Set_absnemz(two(r.absnemz));
    z.Set_mzda(Digits(r.mzda));
    z.Set_poprav(Digits(r.poprav));
    z.Set_poneprav(Digits(r.poneprav));
    z.Set_prippcas(Digits(r.prippcas));
    z.Set_priplat(Digits(r.priplat));
    z.Set_nahrady(Digits(r.nahrady));
    z.Set_nahrnemz(Digits(r.nahrnemz));
    z.Set_pohotov(Digits(r.pohotov));
    z.Set_prumvyd(two(r.prumvyd));
  }

  // A reference, not a copy: the employees and callbacks of the caller are used directly while Run
  // works.
  const TIspvInput& in_;
  std::vector<int> bonus_;
  core::TYPDATUM last_day_;
  std::vector<std::string> protocol_;
  Company company_;
  int findings_ = 0, counted_ = 0, written_ = 0;
};

}  // namespace

// Follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives 4.
// std::round would give 3 for the first.
double IspvRound(double value) { return std::nearbyint(value); }
double IspvRound2(double value) { return std::nearbyint(value * 100) / 100; }

// std::to_chars writes the shortest text that reads back as the same number, with a decimal point
// under any locale and here without an exponent. An infinite or undefined value becomes "0", so
// the document never contains "inf" or "nan".
std::string IspvDecimal(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, res.ptr);
  return text == "-0" ? "0" : text;
}

TIspvResult BuildIspv(const TIspvInput& input) { return Builder(input).Run(); }

bool SaveIspv(const TIspvResult& result, const std::string& protocol_path, const std::string& output_path,
              std::string* error) {
  std::string text;
  for (const auto& line : result.protocol) text += line + "\r\n";
  // The lines are built in UTF-8 and converted only here, as the protocol is stored in
  // Windows-1250 with CR LF line ends.
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
  // The protocol is written first. If that fails, the output file is not touched, but if the
  // document fails afterwards, the new protocol is already in place.
  if (!platform::write_file_atomically(protocol_path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       error))
    return false;
  return result.document->SaveToFile(output_path, true, error);
}

}  // namespace pel::filings::statistics::ispv
