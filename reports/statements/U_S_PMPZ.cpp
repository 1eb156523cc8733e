/*
 * Produces the P1-04 statement per department, with a closing row for the organisation. Each page
 * loads its own employee view, walks the employees sorted by department, and adds their months to
 * the sections that the page needs. When the department changes, its sums are scaled to averages
 * and thousands, added to the total and stored as a row. A collecting flag switches the view from
 * employee rows to department rows, from which the print job then reads its texts. Page 1 sets the
 * period and the department selection that the later pages rely on.
 */
#include "reports/statements/U_S_PMPZ.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::p104departments {

namespace {

constexpr const char* kSPMPZReport = "Čtvrtletní výkaz P1-04";

// ---- category and wage-item sets -------------------------------------------

using TRanges = std::initializer_list<std::pair<int, int>>;

// Bounds are inclusive: {{101, 102}, {120, 120}} gives 101, 102, 120. Duplicates are not removed,
// so overlapping ranges would make the wage sums below count an item twice.
std::vector<int> Numbers(TRanges ranges) {
  std::vector<int> out;
  for (const auto& [from, to] : ranges)
    for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

bool In(const std::vector<int>& set, int n) { return std::find(set.begin(), set.end(), n) != set.end(); }

// This set and kNonPedagogical share no number, so a month falls under at most one of IsA and IsB.
const std::vector<int> kPedagogical = Numbers({{101, 102}, {110, 115}, {120, 120}, {131, 131}, {140, 140},
                                               {146, 152}, {206, 206}, {212, 212}, {215, 215}});
const std::vector<int> kNonPedagogical = Numbers({{205, 205}, {207, 208}, {210, 210}, {213, 213}, {217, 217}});
// The lists of sections V and III are not interchangeable: the one for III leaves out 114 and adds
// 147 and 152.
const std::vector<int> kTeachersV = Numbers({{101, 101}, {110, 115}, {120, 120}, {131, 131}});
const std::vector<int> kTeachersIII =
    Numbers({{101, 101}, {110, 113}, {115, 115}, {120, 120}, {131, 131}, {147, 147}, {152, 152}});
const std::vector<int> kEducators = Numbers({{102, 102}, {114, 114}, {140, 140}});

// The wage item sets look alike but differ in single items. kS0 leaves out 18 and 39; kS3 is kS1
// without 18; kSN5 is kSP5 plus 41 to 49, the items of kFO; kSP3 is kSP5 without 67. A change to
// one set therefore doesn't carry over to the others.
const std::vector<int> kS0 = Numbers({{10, 17}, {19, 38}, {40, 59}});
const std::vector<int> kS1 = Numbers({{10, 15}, {18, 18}, {20, 38}, {50, 59}});
const std::vector<int> kS2 = Numbers({{60, 62}, {64, 64}, {67, 69}, {78, 78}});
const std::vector<int> kS3 = Numbers({{10, 15}, {20, 38}, {50, 59}});
const std::vector<int> kSP5 = Numbers({{10, 17}, {19, 38}, {40, 40}, {50, 59}, {64, 64}, {67, 69}});
const std::vector<int> kSN5 = Numbers({{10, 17}, {19, 38}, {40, 59}, {64, 64}, {67, 69}});
const std::vector<int> kSP3 = Numbers({{10, 17}, {19, 38}, {40, 40}, {50, 59}, {64, 64}, {68, 69}});
const std::vector<int> kSN3 = Numbers({{10, 17}, {19, 38}, {40, 40}, {50, 59}, {64, 64}, {67, 69}});
const std::vector<int> kOP = Numbers({{60, 63}, {66, 67}, {93, 93}});
const std::vector<int> kTAR = Numbers({{10, 14}});
const std::vector<int> kNAH = Numbers({{50, 59}});
const std::vector<int> kODM = Numbers({{30, 38}, {40, 40}});
const std::vector<int> kFO = Numbers({{41, 49}});
const std::vector<int> kPRI = Numbers({{20, 20}, {22, 23}, {26, 29}});

int SPMPZItem(const char* name) { return KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(name), kSPMPZReport, name); }

// ---- the reads of one employee-month --------------------------------------------

struct TMonth {
  // A reference, not an owner: the object lives no longer than one AccumulateEmployeeMonth call.
  master::Type_Kmen_obj& e;
  int m;

  std::int32_t KD(const char* name) const {
    return payrolldata::WageListInteger(e, m, 3, KnownWageSheetItem(payrolldata::CalendarDayItemIndex(name), kSPMPZReport, name),
                                        {}, "MzlKD", 0);
  }
  double PD(const char* name) const {
    return payrolldata::WageListValue(e, m, 3, KnownWageSheetItem(payrolldata::WorkingDayItemIndex(name), kSPMPZReport, name),
                                      {}, "MzlPD", 0);
  }
  double W(int n) const { return payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0); }
  // Wr reads each item as an integer before anything is summed, whereas W keeps fractions. Items
  // of 100.4 and 200.4 give 300.8 through W, but a sum of two whole numbers through Wr. Swapping
  // the two changes the printed figures.
  double Wr(int n) const { return payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0); }
  double W(const char* name) const { return W(SPMPZItem(name)); }
  double Wr(const char* name) const { return Wr(SPMPZItem(name)); }
  double W(const std::vector<int>& set) const {
    double s = 0;
    for (int n : set) s += W(n);
    return s;
  }
  double Wr(const std::vector<int>& set) const {
    double s = 0;
    for (int n : set) s += Wr(n);
    return s;
  }
};

// The classification of an employee-month and the facts its sections test.
struct TFacts {
  int c = 0;           // the category; 0 belongs to no set
  bool O = false;      // paid from other sources
  int R = 0;           // the work status
  bool E = false;      // left at the end of the quarter
  int K = 0, S = 0;
  bool concurrent = false;
  double h = 0;        // recalculated headcount
  // GK means K is 0 and GF narrows it further, so GF implies GK. KC needs K to be 1, 2 or 22 and
  // so never holds together with GK.
  bool GF = false, GK = false, KC = false;
};

bool IsA(const TFacts& f) { return In(kPedagogical, f.c); }
bool IsB(const TFacts& f) { return In(kNonPedagogical, f.c); }

// Month 12 rolls over into the next year: 12 and 2023 give 1 January 2024, 9 and 2023 give 1
// October 2023. It is compared with the end date to find employments that finish with the month.
core::TYPDATUM DayAfterMonth(int month, int year) {
  core::TYPDATUM d;
  d.DEN = 1;
  d.MES = static_cast<std::uint8_t>(month == 12 ? 1 : month + 1);
  d.ROK = static_cast<std::uint16_t>(month == 12 ? year + 1 : year);
  return d;
}

core::TYPDATUM EndOfEmployment(master::Type_Kmen_obj& e) {
  core::TYPDATUM d;
  // Without an end date the caller gets a value-initialised date, whatever the call may have left
  // in d.
  if (!e.EndDate(true, d)) return core::TYPDATUM{};
  return d;
}

// ---- the sections -------------------------------------------------------------

void SectionI(TP104Sections& s, const TMonth& x, const TFacts& f) {
  auto& p = s.Pole1;
  // Numbers passed to add are element numbers counted from 1, so add(2, v) changes Pole1[1]. The
  // other sections with such a helper count the same way.
  const auto add = [&p](int n, double v) { p[static_cast<std::size_t>(n - 1)] += v; };
  if (f.GF) {
    add(2, f.h);
    // Elements 3 and 5 split element 2 by the source of payment, so together they add up to it.
    if (!f.O) add(3, f.h);
    if (f.O) add(5, f.h);
    if (!f.concurrent) add(6, x.PD("pd_EvidStav"));
  }
  if (f.GK) {
    const double s0 = x.W(kS0);
    add(7, s0);
    if (f.O) add(20, s0);
    // The breakdown by wage component is kept only for months not paid from other sources; for the
    // others element 20 takes the whole sum. Element 8 is not filled here but derived in
    // FinishDepartment.
    if (!f.O) {
      add(9, x.W(kTAR));
      add(10, x.W(kNAH));
      add(11, x.W("M_MOsOhod"));
      add(12, x.W(kODM));
      add(13, x.W("M_PripVedeni"));
      add(14, x.W("M_PripProstredi"));
      add(15, x.W("M_PripValor"));
      add(16, x.W("M_ZaklMzdPresc") + x.W("M_PripPresc"));
      add(17, x.W(kPRI));
      add(19, x.W(kFO));
    }
  }
  // The kS2 items count for any activity, the kS1 items only for the KC kinds. With 500 in kS1 and
  // 200 in kS2, a month with K = 1 adds 700 and one with K = 0 adds 200.
  const double other = (f.KC ? x.W(kS1) : 0) + x.W(kS2);
  add(21, other);
  if (!f.O) add(22, other);
  if (f.O) add(28, other);
  // Elements 15 and 16 of Pole5 are filled here and not in SectionV, so page 1 needs both
  // sections. A category outside both sets still counts in the sums of Pole1.
  if (IsA(f)) s.Pole5[14] += other;
  if (IsB(f)) s.Pole5[15] += other;
  if (!f.O) {
    add(23, (f.KC ? x.W(kS3) : 0) + x.W("M_OdmDohCinn") + x.W("M_OdmDohPrace"));
    add(24, x.W("M_Odstupne"));
    add(26, x.W("M_OdmenaUcnu"));
  }
}

void SectionII(TP104Sections& s, master::Type_Kmen_obj& e, const TFacts& f) {
  // Counts persons, not headcount fractions, and is called for December alone, so each employee
  // adds at most 1 to an element.
  const int kind = e.ItemInteger("Y1c");
  if (f.K != 0 || f.S == 2 || e.ItemInteger("Y59a") == 7 || kind < 1 || kind > 4 || f.concurrent) return;
  auto& p = s.Pole2;
  if (f.R == 0 || f.R == 6 || (f.R == 20 && f.E)) {
    p[0] += 1;
    if (e.ItemInteger("Y2e") == 1) p[1] += 1;
    // Either date is enough, and having both still adds 1.
    if (!core::IsEmptyDate(e.ItemDate("Y26f", true)) || !core::IsEmptyDate(e.ItemDate("Y26h", true))) p[2] += 1;
  }
  if (f.R == 1) p[3] += 1;
  if (f.R == 3) p[4] += 1;
}

// Headcounts and wages go in pairs, 4 with 5, 6 with 7 and so on. The headcount needs GF, the
// wages the wider GK.
void SectionV(TP104Sections& s, const TMonth& x, const TFacts& f) {
  auto& p = s.Pole5;
  const auto add = [&p](int n, double v) { p[static_cast<std::size_t>(n - 1)] += v; };
  if (IsA(f)) {
    if (f.GF) {
      add(4, f.h);
      // Element 18 takes a single month, so FinishDepartment doesn't divide it by the number of
      // months.
      if (x.m == 9) add(18, f.h);
      if (In(kTeachersV, f.c)) add(6, f.h);
      if (In(kEducators, f.c)) add(8, f.h);
      if (f.c == 206) add(10, f.h);
    }
    if (f.GK) {
      const double w = x.Wr(kSP5);
      add(5, w);
      if (In(kTeachersV, f.c)) add(7, w);
      if (In(kEducators, f.c)) add(9, w);
      if (f.c == 206) add(11, w);
    }
  }
  if (IsB(f)) {
    if (f.GF) add(12, f.h);
    if (x.m == 9) add(19, f.h);
    if (f.GK) add(13, x.Wr(kSN5));
  }
}

void SectionVI(TP104Sections& s, const TMonth& x, const TFacts& f) {
  auto& p = s.Pole6;
  // This count stands before the guard, so the work status and the source of payment don't matter.
  // Nine such months in a nine-month period become 1 after the division in FinishDepartment.
  if (x.Wr("M_ZaklMzdOstat") != 0) p[4] += 1;
  if (!((f.R == 0 || (f.R == 20 && f.E)) && !f.O)) return;
  const double b = x.e.ItemValue("Y5b");
  // The ratio of the two master fields: 20 against 40 gives 0.5. A zero or negative divisor gives
  // 0 and avoids the division.
  const double t = b > 0 ? x.e.ItemValue("Y5a") / b : 0;
  // Each of the five fields is judged separately, so an employee with two matching codes adds the
  // ratio twice, possibly to different elements.
  for (int k = 13; k <= 17; ++k) {
    switch (x.e.ItemByte("Y" + std::to_string(k) + "c")) {
      case 17: p[0] += t; break;
      case 25: p[1] += t; break;
      case 24: p[2] += t; break;
      case 23:
      case 26:
      case 27: p[3] += t; break;
      default: break;
    }
  }
  // A nonzero Y12b adds to the same element as code 17, on top of what the loop gave.
  if (x.e.ItemInteger("Y12b") != 0) p[0] += t;
}

void SectionIII(TP104Sections& s, const TMonth& x, const TFacts& f) {
  auto& p = s.Pole3;
  const auto add = [&p](int n, double v) { p[static_cast<std::size_t>(n - 1)] += v; };
  const bool not_manager = x.e.ItemText("Y6g") == "N";
  // Kept as a function so that the wage items are read only in the branches that use the sum.
  const auto others = [&x] { return x.Wr(kOP) + x.Wr("M_OdmenaUcnu") + x.Wr("M_OdmJPodnikat"); };
  if (IsA(f)) {
    // GF gates the headcounts and GK the wages. The narrower groups repeat amounts already in
    // elements 2 and 3, so they are shares of those and not additions to them.
    if (f.GF) {
      add(2, f.h);
      if (not_manager) add(40, f.h);
      if (In(kTeachersIII, f.c)) add(13, f.h);
      if (In(kEducators, f.c)) add(15, f.h);
      if (f.c == 206) add(17, f.h);
    }
    if (f.GK) {
      const double w = x.Wr(kSP3);
      add(3, w);
      if (not_manager) add(41, w);
      if (In(kTeachersIII, f.c)) add(14, w);
      if (In(kEducators, f.c)) add(16, w);
      if (f.c == 206) add(18, w);
      add(44, others());
      add(4, x.Wr(kTAR));
      add(5, x.Wr(kNAH));
      add(6, x.Wr("M_MOsOhod"));
      add(7, x.Wr(kODM));
      add(8, x.Wr("M_PripVedeni"));
      add(9, x.Wr("M_PripProstredi"));
      add(10, x.W("M_PripValor"));
      add(11, x.Wr("M_ZaklMzdPresc") + x.Wr("M_PripPresc"));
      add(12, x.Wr(kPRI));
    }
  }
  if (IsB(f) && f.GF) {
    const double w = x.Wr(kSN3);
    add(19, f.h);
    add(20, w);
    if (not_manager) {
      add(42, f.h);
      add(43, w);
    }
    const auto group = [&](int headcount, int wages) {
      add(headcount, f.h);
      add(wages, w);
    };
    // The six categories of kNonPedagogical each land in exactly one pair, so elements 30, 32, 34
    // and 38 together give element 19.
    if (f.c == 207) group(30, 31);
    if (f.c == 205) group(32, 33);
    if (f.c == 208) group(34, 35);
    if (f.c == 210 || f.c == 213 || f.c == 217) group(38, 39);
    add(45, others());
    add(21, x.Wr(kTAR));
    add(22, x.Wr(kNAH));
    add(23, x.Wr("M_MOsOhod"));
    add(24, x.Wr(kODM));
    add(25, x.Wr("M_PripVedeni"));
    add(26, x.Wr("M_PripProstredi"));
    add(27, x.Wr("M_ZaklMzdOstat"));
    add(28, x.Wr("M_ZaklMzdPresc") + x.Wr("M_PripPresc"));
    add(29, x.Wr(kPRI));
  }
}

void SectionIV(TP104Sections& s, const TMonth& x, const TFacts& f) {
  master::Type_Kmen_obj& e = x.e;
  if (f.K != 0 || f.S != 0) return;
  bool counts = f.R == 0;
  if (!counts && f.R == 20) {
    const core::TYPDATUM end = EndOfEmployment(e);
    // An employee with status 20 still counts if no end date is known or if the employment ends
    // with this very month. As the call is made for September, that means an end date of 1
    // October, while f.E compares with the last month of the quarter.
    counts = core::IsEmptyDate(end) || end == DayAfterMonth(x.m, P104DepartmentsState().Year);
  }
  const int kind = e.ItemInteger("Y1c");
  if (!counts || kind < 1 || kind > 4) return;
  const double b = e.ItemValue("Y5b");
  const double t = b > 0 ? e.ItemValue("Y5a") / b : 0;
  const int g = e.ItemByte("Y4a"), step = e.ItemByte("Y4b");
  // The grade becomes a column index in Pole4, so values outside 1 to kPole4Grades must stop here.
  if (g < 1 || g > kPole4Grades) return;
  const auto add = [&s, g, t](int row) { s.Pole4[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(g - 1)] += t; };
  const bool contract = e.ItemInteger("Y4f") == 3 && g >= 13;
  // Rows 1 to 12 hold the steps of this group, 13 the contracts and 14 their subtotal. The other
  // group has 15 to 19, 20 and 21. Row 22 sums both groups.
  if (IsB(f)) {
    if (step >= 1 && step <= 12) {
      add(step);
      add(14);
      add(22);
    }
    if (contract) {
      add(13);
      add(14);
      add(22);
    }
  }
  if (IsA(f)) {
    if (step >= 1 && step <= 5) {
      // Step 3 goes to row 17, then to subtotal row 21 and to the overall row 22.
      add(step + 14);
      add(21);
      add(22);
    }
    if (contract) {
      add(20);
      add(21);
      add(22);
    }
  }
}

void SectionVII(TP104Sections& s, const TMonth& x, const TFacts& f) {
  // The whole section stays zero unless the company parameter holds exactly this text.
  if (CompanyParameterText("P124") != "76") return;
  const int kind = x.e.ItemInteger("Y59b");
  if (kind != 107 && kind != 108) return;
  if (!(f.K == 0 || f.KC) || f.S == 2 || x.e.ItemInteger("Y59a") == 7 || f.R == 2) return;
  auto& p = s.Pole7;
  // The headcount is rounded for each month before averaging, with halves going to the even
  // number: 0.5 adds 0 and 1.5 adds 2.
  p[0] += static_cast<double>(core::RoundHalfEvenToInt64(f.h));
  // K being 0 excludes KC, so a month adds either here or to the agreement sums below, never to
  // both.
  if (f.K == 0) p[1] += x.W(kS0);
  if (f.KC) {
    const double w = x.W("M_OdmDohCinn") + x.W("M_OdmDohPrace");
    p[6] += w;
    if (IsA(f)) p[7] += w;
    if (IsB(f)) p[8] += w;
  }
}

std::string MessagePrefix(master::Type_Kmen_obj& e) {
  return "Os.číslo " + e.ItemText("Y1a") + " " + e.FullName(false) + " ";
}

// Takes element numbers counted from 1, like the add helpers.
template <std::size_t N>
void Divide(std::array<double, N>& a, std::initializer_list<int> elements, double by) {
  for (int n : elements) a[static_cast<std::size_t>(n - 1)] /= by;
}

// Members are destroyed in reverse order, so the job goes before the view it was built on. Keep
// view declared above job.
struct TP104Unit {
  TP104DepartmentsState state;
  TP104DepartmentChooser chooser;
  std::unique_ptr<PMPTTableIndexFilter> view;
  std::unique_ptr<PMPTKovraSes> job;
  TReportCompanyParams params;
};

TP104Unit& SPMPZUnit() { return base::CurrentAppContext().LayerState<TP104Unit>(); }

}  // namespace

// Used on finished departments, whose figures are already averages and thousands. The total must
// therefore not go through FinishDepartment again.
void TP104Sections::Add(const TP104Sections& o) {
  for (std::size_t i = 0; i < Pole1.size(); ++i) Pole1[i] += o.Pole1[i];
  for (std::size_t i = 0; i < Pole2.size(); ++i) Pole2[i] += o.Pole2[i];
  for (std::size_t i = 0; i < Pole3.size(); ++i) Pole3[i] += o.Pole3[i];
  for (std::size_t r = 0; r < Pole4.size(); ++r)
    for (std::size_t g = 0; g < Pole4[r].size(); ++g) Pole4[r][g] += o.Pole4[r][g];
  for (std::size_t i = 0; i < Pole5.size(); ++i) Pole5[i] += o.Pole5[i];
  for (std::size_t i = 0; i < Pole6.size(); ++i) Pole6[i] += o.Pole6[i];
  for (std::size_t i = 0; i < Pole7.size(); ++i) Pole7[i] += o.Pole7[i];
}

TP104DepartmentsState& P104DepartmentsState() { return SPMPZUnit().state; }

// Meaningful only after the last department has been added to the total.
void Type_Utvar_obj::CopyOrganisationTotal() { Sections = P104DepartmentsState().Total; }

bool QuarterOfMonth(int month, int& last_month, std::string& quarter_text) {
  if (month < 3 || month > 12) return false;
  // Integer division rounds down to a finished quarter: month 8 gives 8 / 3 * 3 = 6 and the text "
  // 2.". Months below 3 or above 12 are refused and leave both outputs untouched.
  last_month = month == 12 ? 12 : month / 3 * 3;
  quarter_text = " " + std::to_string(last_month / 3) + ".";
  return true;
}

std::string DepartmentCaption(std::int32_t department) {
  // The number is right-aligned to six places, so captions line up for shorter and longer numbers.
  return "Útvar: " + core::PadLeftToWidth(" ", std::to_string(department), 6) + "  ";
}

void AccumulateEmployeeMonth(Type_Utvar_obj& accumulator, master::Type_Kmen_obj& e, int m,
                             core::TExtInfotext* messages) {
  const TP104DepartmentsState& st = P104DepartmentsState();
  const TMonth x{e, m};
  TFacts f;
  // The month's own category wins; the master record is asked only when the month holds 0.
  std::int32_t j = x.KD("KD_JKP");
  if (j == 0) j = e.ItemInteger("Y6d");
  if (j != 0) {
    // A code above 1000 marks payment from other sources, and the rest is the category: 1101 gives
    // category 101 with O set. If the processed month is 3 to 5, the mark comes from the master
    // record and not from the month.
    f.c = j % 1000;
    f.O = st.ProcessedMonth >= 3 && st.ProcessedMonth <= 5 ? e.ItemInteger("Y6d") > 1000 : j > 1000;
  }
  // This has to come before the limit of 255 below, which would otherwise drop these months.
  if (f.c == 266) f.c = 212;
  f.R = static_cast<int>(std::clamp<std::int64_t>(core::RoundHalfEvenToInt64(x.PD("pd_PracStav")), 0, 255));
  // A zero status in the month is replaced by the one in the master record; zero in both stays 0.
  if (f.R == 0) f.R = e.ItemInteger("Y10d");
  // With a quarter ending in June 2024 the end date has to be 1 July 2024.
  f.E = f.R == 20 && EndOfEmployment(e) == DayAfterMonth(st.LastMonth, st.Year);
  // Such a month is left out of all sections, without a message.
  if (f.c > 255) return;
  f.K = x.KD("KD_DruhCinnosti");
  f.S = x.KD("KD_SpecCinnosti");
  f.concurrent = x.KD("KD_Soubeh") > 0;
  f.h = x.PD("pd_PrepStav");
  f.GK = f.K == 0;
  f.GF = f.GK && f.S != 2 && e.ItemInteger("Y59a") != 7 && f.R != 2;
  f.KC = f.K == 1 || f.K == 2 || f.K == 22;
  // Neither the month nor the master record names a category: the month
  // counts under none rather than under the employee's previous month's,
  // and the user is told of every such month the employee worked or was
  // paid in.
  if (j == 0 && messages &&
      (payrolldata::HasWageListOfMonthAnySlot(e, m, 0) || f.h != 0 || x.PD("pd_EvidStav") != 0 ||
       x.W(kS0) != 0 || x.W(kS2) != 0))
    messages->AddLine(MessagePrefix(e) + "- měsíc " + std::to_string(m) +
                          ": chybí kategorie JKP (KD_JKP i 6d = 0)...měsíc není započten v žádné kategorii",
                      core::kLineError);
  TP104Sections& s = accumulator.Sections;
  // Only the sections that the page prints or derives from are filled. Page 1 includes SectionI
  // because FinishDepartment copies several elements of Pole5 from Pole1.
  switch (st.PageKind) {
    case 1:
      if (m == 12) SectionII(s, e, f);
      SectionI(s, x, f);
      SectionV(s, x, f);
      break;
    case 2:
      SectionI(s, x, f);
      SectionVI(s, x, f);
      break;
    case 3:
      if (!f.O) SectionIII(s, x, f);
      break;
    case 4:
      // Page 4 describes September alone, so it stays zero when the quarter ends earlier.
      if (!f.O && m == 9) SectionIV(s, x, f);
      break;
    case 5: SectionVII(s, x, f); break;
    default: break;
  }
}

void FinishDepartment(Type_Utvar_obj& a) {
  // Guards the averages against division by zero.
  const double L = P104DepartmentsState().LastMonth > 0 ? P104DepartmentsState().LastMonth : 1;
  TP104Sections& s = a.Sections;
  auto& p1 = s.Pole1;
  Divide(p1, {2, 3, 5, 6}, L);
  // Computed before the loop below, so it is scaled with the rest: 900000 less 100000 and 50000
  // leaves 750000, printed as 750. Elements 18 and 27 are left unscaled.
  p1[7] = p1[6] - p1[18] - p1[19];
  for (int n = 7; n <= 28; ++n)
    if (n != 18 && n != 27) p1[static_cast<std::size_t>(n - 1)] /= 1000;
  for (int n = 3; n <= kPole3; ++n) {
    // Headcounts become monthly averages and wages become thousands. Over 6 months a headcount sum
    // of 60 gives 10, and wages of 1200000 give 1200. A new headcount element has to be added to
    // this list.
    const bool average = In({2, 13, 15, 17, 19, 30, 32, 34, 36, 38, 40, 42}, n);
    s.Pole3[static_cast<std::size_t>(n - 1)] /= average ? L : 1000;
  }
  s.Pole3[1] /= L;  // element 2 is an average, element 1 never filled
  auto& p5 = s.Pole5;
  // The elements copied from Pole1 are already scaled, so these lines must follow the scaling
  // above and the copies must not be divided again.
  p5[0] = p1[1];
  p5[1] = p1[5];
  p5[2] = p1[6];
  Divide(p5, {4, 6, 8, 10, 12}, L);
  Divide(p5, {5, 7, 9, 11, 13, 15, 16}, 1000);
  p5[13] = p1[20];
  p5[16] = p1[6] + p1[20];
  // Pole2 and Pole4 don't appear in this function: each is taken from one month, so their counts
  // need no scaling.
  for (double& v : s.Pole6) v /= L;
  Divide(s.Pole7, {1, 3, 5}, L);
  Divide(s.Pole7, {2, 4, 6, 7, 8, 9, 10}, 1000);
}

// ---- the view ----------------------------------------------------------------------

PMPTTableIndexFilter::PMPTTableIndexFilter() = default;
PMPTTableIndexFilter::~PMPTTableIndexFilter() = default;

int PMPTTableIndexFilter::RowCount(int list) {
  // During collection a row is an employee and the base view answers; afterwards a row is a
  // finished department.
  if (P104DepartmentsState().Collecting) return TExtTableIndexFilter::RowCount(list);
  return static_cast<int>(Departments.size());
}

bool PMPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  if (P104DepartmentsState().Collecting) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  value = 0;
  text.clear();
  if (const Type_Utvar_obj* d = DepartmentAt(row)) return d->GetItemByKey(key, text, value);
  // A row outside the department list gives empty text and still counts as answered.
  return true;
}

const Type_Utvar_obj* PMPTTableIndexFilter::DepartmentAt(int row) const {
  return row >= 0 && row < static_cast<int>(Departments.size()) ? &Departments[static_cast<std::size_t>(row)]
                                                                : nullptr;
}

// Expects the employees in department order for the given index. It starts from empty rows,
// messages and totals, so it can run again for each page.
void PMPTTableIndexFilter::CollectDepartments(int index) {
  TP104DepartmentsState& st = P104DepartmentsState();
  Departments.clear();
  Messages = core::TExtInfotext{};
  st.Total = TP104Sections{};
  const int n = EOLKmen ? EOLKmen->CountOf(index) : 0;
  if (EOLKmen) EOLKmen->ProgressBegin("Práce s daty", 0, n);
  std::int32_t current = -1;
  std::unique_ptr<Type_Utvar_obj> open;
  const auto close = [&] {
    // Scaling comes first, because both the total and the stored row take the scaled figures. The
    // object is moved away last.
    FinishDepartment(*open);
    st.Total.Add(open->Sections);
    open->Caption = DepartmentCaption(current);
    open->Department = current;
    Departments.push_back(std::move(*open));
    open.reset();
  };
  for (int i = 0; i < n; ++i) {
    EOLKmen->ProgressStep(std::to_string(i) + " / " + std::to_string(n), i);
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, index);
    if (!e) continue;
    const std::int32_t d = e->ItemInteger("Y1b");
    // A department marked twice is still counted once.
    if (std::find(st.Selection.begin(), st.Selection.end(), d) == st.Selection.end()) continue;
    // A change of number closes the open department. If a department's employees were not
    // together, it would get several rows.
    if (d != current) {
      if (open) close();
      open = std::make_unique<Type_Utvar_obj>();
      current = d;
    }
    for (int m = 1; m <= st.LastMonth; ++m) AccumulateEmployeeMonth(*open, *e, m, &Messages);
  }
  if (EOLKmen) EOLKmen->ProgressEnd();
  // When no employee belongs to the selection there are no rows at all, not even the
  // organisation's.
  if (!open) return;
  close();
  Type_Utvar_obj total;
  total.CopyOrganisationTotal();
  total.Caption = "Celkem organizace";
  Departments.push_back(std::move(total));
}

// ---- value texts ----------------------------------------------------------------------

bool Type_Utvar_obj::GetItemByKey(std::string_view key, std::string& text, double& value) const {
  value = 0;
  text.clear();
  struct Get : platform::ItemAnswer {
    const Type_Utvar_obj& department;
  };
  // The department's heading; the figures are found by their names below.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"_Utvar", [](const Get& g) { return g.Text(g.department.Caption); }},
  });
  key = key.substr(0, 50);
  // The heading is looked up before the page's names, so it works for every page kind.
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, *this});
  const auto real = [&text](double v, int width) { text = core::TrimSpaces(core::FormatRealFixed(width, 3, false, v)); };
  const auto find = [key](const std::vector<std::string>& names) -> int {
    // Quick rejection by the first six characters of the list's first name. It works only if the
    // names in a list share those characters; a name that differs there would never be found.
    if (names.empty() || key.substr(0, 6) != std::string_view(names.front()).substr(0, 6)) return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == key) return static_cast<int>(i);
    return -1;
  };
  const auto reals = [&](const std::vector<std::string>& names, const auto& a, int width) {
    // A name not in the list gives false, which lets page 2 try Pole1 first and then Pole6.
    const int i = find(names);
    if (i < 0) return false;
    real(a[static_cast<std::size_t>(i)], width);
    return true;
  };
  const TP104Sections& s = Sections;
  switch (P104DepartmentsState().PageKind) {
    case 1:
      if (const int i = find(Pole2Names()); i >= 0) {
        // These counts are whole numbers; the added zeros give them the same three decimals as the
        // other figures.
        text = std::to_string(s.Pole2[static_cast<std::size_t>(i)]) + ".000";
        return true;
      }
      (void)reals(Pole5Names(), s.Pole5, 8);
      break;
    case 2:
      if (!reals(Pole1Names(), s.Pole1, 8)) (void)reals(Pole6Names(), s.Pole6, 6);
      break;
    case 3: (void)reals(Pole3Names(), s.Pole3, 8); break;
    case 4:
      if (const int i = find(Pole4Names()); i >= 0)
        real(s.Pole4[static_cast<std::size_t>(i / kPole4Grades)][static_cast<std::size_t>(i % kPole4Grades)], 6);
      break;
    case 5: (void)reals(Pole7Names(), s.Pole7, 8); break;
    default: break;
  }
  // An unknown name is also reported as answered, with empty text and value 0; the figures
  // themselves travel as text.
  return true;
}

// ---- the print job and the pages ------------------------------------------------------------

PMPTKovraSes::PMPTKovraSes(printtemplates::TLayoutBuilder builder, PMPTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false) {
  view.ResetAliases();
}
PMPTKovraSes::~PMPTKovraSes() = default;

TP104DepartmentChooser SetP104DepartmentChooser(TP104DepartmentChooser chooser) {
  return std::exchange(SPMPZUnit().chooser, std::move(chooser));
}

// The department selection is not tested here but applied later, in CollectDepartments.
bool P104DepartmentEmployeeTest(master::Type_Kmen_obj& employee) { return employee.MPPNM() != 0; }

std::string CompanyIdGrid(const std::string& ico) {
  // Up to eight characters are padded with zeros on the left, longer input is cut to nine. Thus
  // 1234567 becomes 01234567, printed with two spaces between the digits.
  const std::string digits = ico.size() > 8 ? ico.substr(0, 9) : core::PadLeftToWidth("0", ico, 8);
  std::string out;
  for (char ch : digits) {
    if (!out.empty()) out += "  ";
    out += ch;
  }
  return out;
}

std::vector<std::string> Page1Parameters() {
  const TP104DepartmentsState& st = P104DepartmentsState();
  std::string house;
  if (params::TParam* p = params::CompanyParamsOrNull()) house = p->GetHouseNumberPair();
  // The position in this list is the parameter number set in the job, so the order has to match
  // the layout.
  return {"Škol ( MŠMT ) P 1-04 ",
          "ČTVRTLETNÍ VÝKAZ",
          "O ZAMĚSTNANCÍCH",
          "A MZDOVÝCH PROSTŘEDCÍCH",
          "V REGIONÁLNÍM ŠKOLSTVÍ",
          "za 1. - " + st.QuarterText + " čtvrtletí " + std::to_string(st.Year),
          "Vykazující organizace :",
          "Název : " + CompanyParameterText("P001"),
          "Místo :  " + CompanyParameterText("P012") + "      PSČ : " + CompanyParameterText("P013"),
          "Ulice :  " + CompanyParameterText("P011") + "  " + house,
          CompanyIdGrid(CompanyParameterText("P002"))};
}

void PrepareP104DepartmentsJob(PMPTKovraSes& job, int page_kind) {
  TP104DepartmentsState& st = P104DepartmentsState();
  // The job must have been built on this module's view, because the cast is not checked at run
  // time.
  PMPTTableIndexFilter& view = static_cast<PMPTTableIndexFilter&>(*job.GetFilter());
  // The page kind has to be set before the collection, which chooses the sections by it.
  st.PageKind = page_kind;
  st.Collecting = true;
  job.BeginProgress("Čtvrtletní výkaz P1-04 - " + std::to_string(page_kind) + ". strana", page_kind == 1 ? 800 : 600);
  // Index -1 matches the sort that RunPage applies to the list.
  view.CollectDepartments(-1);
  // From here on the view gives department rows, which the layout and the rendering need.
  st.Collecting = false;
  // Every page collects the messages again, so they are shown on the first one only.
  if (page_kind == 1 && view.Messages.Count() > 0) {
    core::TExtInfotext shown;
    shown.AddLine("Pozor: měsíce bez kategorie JKP nejsou ve výkazu započteny v žádné kategorii, doporučujeme u "
                  "těchto zaměstnanců opravit údaj 6d-JKP.",
                  core::kLineHeading);
    shown.AddLine("", core::kLineError);
    for (const core::TInfoDruh& line : view.Messages.Lines()) shown.AddLine(line.Text, line.Kind);
    (void)core::ProtocolViewer().ShowProtocol(shown, core::TProtocolWindowSettings{});
  }
  job.AddColumn("_Utvar", 0);
  for (const std::string& name : PageColumnNames(page_kind)) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  if (page_kind == 1) {
    const std::vector<std::string> parameters = Page1Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) job.SetParameter(static_cast<int>(i), parameters[i]);
  }
  job.PublishColumnNames();
}

namespace {

// Page k: a new view over all employees, its own collection, its columns,
// its template and the preview.
void RunPage(int page_kind) {
  TP104Unit& unit = SPMPZUnit();
  TP104DepartmentsState& st = unit.state;
  unit.params.Ensure();
  // Set before the load so that the view answers as an employee table from the beginning.
  st.Collecting = true;
  st.PageKind = page_kind;
  unit.view = std::make_unique<PMPTTableIndexFilter>();
  PMPTTableIndexFilter& view = *unit.view;
  view.NaplnData_Kmen_MzlPol(P104DepartmentEmployeeTest, {}, 1, st.LastMonth, 1, false, true, true, false);
  // The walk needs each department's employees together.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(2, -1, false);
  view.AktIndexOL = -1;
  unit.job = std::make_unique<PMPTKovraSes>(BuildP104DepartmentsLayout, view);
  PrepareP104DepartmentsJob(*unit.job, page_kind);
  (void)unit.job->Execute(false);
}

}  // namespace

// Sets stop when the later pages should not run: no wage file, no finished quarter, a cancelled
// choice or an empty one. On success it leaves the period and selection in the unit state for
// those pages.
void RunP104DepartmentsPage1(bool& stop, int& processed_month) {
  TP104Unit& unit = SPMPZUnit();
  TP104DepartmentsState& st = unit.state;
  // A missing wage-list file ends the whole report: the later pages would
  // print whatever period and departments an earlier run left behind.
  if (!WageSheetFileExists()) {
    stop = true;
    return;
  }
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  st.Year = p.GetYear();
  st.ProcessedMonth = p.GetMonth();
  processed_month = st.ProcessedMonth;
  if (!QuarterOfMonth(st.ProcessedMonth, st.LastMonth, st.QuarterText)) {
    stop = true;
    (void)core::InformOk("Info", "Sestava se vytváří po skončení alespoň 1. čtvrtletí");
    unit.params.Free();
    return;
  }
  // Being optional, it tells a cancelled choice from a confirmed one without departments; the two
  // get different messages.
  std::optional<std::vector<std::int32_t>> chosen;
  {
    // A temporary view for the chooser only, gone before the first page loads its own.
    tableview::TExtTableIndexFilter choice;
    if (unit.chooser) chosen = unit.chooser(choice);
  }
  // Without a choice the pages would only refuse one after another.
  if (!chosen) {
    stop = true;
    (void)core::InformOk("Info", "Sestava ukončena.");
    return;
  }
  if (chosen->empty()) {
    stop = true;
    (void)core::InformOk("Info", "Sestava ukončena, pro sestavu nebyla vybrána data.");
    return;
  }
  st.Selection = std::move(*chosen);
  RunPage(1);
}

// Pages 2 to 5 load and collect anew but take year, last month and selection from the page 1 run.
void RunP104DepartmentsPage2() { RunPage(2); }
void RunP104DepartmentsPage3() { RunPage(3); }
void RunP104DepartmentsPage4() { RunPage(4); }
void RunP104DepartmentsPage5() { RunPage(5); }

void FreeP104DepartmentsPage() {
  TP104Unit& unit = SPMPZUnit();
  // The job goes first because it was built on the view. Period and selection stay in the state,
  // so another page can still run after this release.
  unit.job.reset();
  unit.view.reset();
  unit.state.Collecting = false;
  unit.params.Free();
}

}  // namespace pel::reports::p104departments
