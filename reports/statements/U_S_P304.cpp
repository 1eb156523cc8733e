/*
 * Turns the wage lists of a range of months into one page per department plus one for the
 * organisation, and prints them. PrintP304Statement loads the employees, FillDepartments walks
 * them month by month, and AddEmployeeMonth files each employee-month under a single category of
 * the open page. The pages share one TP304Run by reference; it holds the category, running sums
 * and cached reads of the employee-month in hand, so employee-months must be handled one after
 * another. Finish closes a department and adds it to the organisation total, so it has to run once
 * per department and before that total is copied. The print job then fetches the figures by column
 * name through GetItemByKey.
 */
#include "reports/statements/U_S_P304.h"

#include <cstdio>
#include <limits>
#include <string>

#include "core/app/program_settings.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSP304Report = "Vykaz P3_04";

// Binds the report name to the lookup, so SP304Items passes just the item number and the item
// name.
int Known(int number, const char* name) { return KnownWageSheetItem(number, kSP304Report, name); }

// The item positions the statement reads, looked up once.
struct TP304Items {
  int kd_druh, kd_spec, kd_soubeh, kd_pohlavi, kd_zfpd, kd_materska, kd_refundace, kd_trest, kd_mimo, kd_rod;
  int pd_katzuct, pd_pracstav, pd_prepstav, pd_evidstav, pd_evstav, pd_materska, pd_roddovol, pd_dovolena;
  int pd_odpr, pd_2sm, pd_3sm, pd_4sm;
  std::array<int, 4> pd_sick;      // row 11
  std::array<int, 3> pd_paid;      // row 12
  std::array<int, 3> pd_unpaid;    // row 13
  int pd_absence;                  // row 14
  std::array<int, 5> pd_obstacle;  // row 15
  std::array<int, 2> pd_free;      // row 15 of Pole5 only
  int h_total;
  std::array<int, 5> h_overtime;
};

// The static local is filled on the first call and reused afterwards, so the name lookups are not
// repeated for every employee-month. An exception thrown while filling leaves it uninitialised,
// and the next call tries again.
const TP304Items& SP304Items() {
  static const TP304Items items = [] {
    const auto kd = [](const char* n) { return Known(payrolldata::CalendarDayItemIndex(n), n); };
    const auto pd = [](const char* n) { return Known(payrolldata::WorkingDayItemIndex(n), n); };
    const auto h = [](const char* n) { return Known(payrolldata::HourItemIndex(n), n); };
    TP304Items i{};
    i.kd_druh = kd("KD_DruhCinnosti");
    i.kd_spec = kd("KD_SpecCinnosti");
    i.kd_soubeh = kd("KD_Soubeh");
    i.kd_pohlavi = kd("KD_Pohlavi");
    i.kd_zfpd = kd("KD_ZFPDskutecny");
    i.kd_materska = kd("KD_Materska");
    i.kd_refundace = kd("KD_Refundace");
    i.kd_trest = kd("KD_Trest");
    i.kd_mimo = kd("KD_MimoEvStav");
    i.kd_rod = kd("KD_RodDovol");
    i.pd_katzuct = pd("pd_KatZuct");
    i.pd_pracstav = pd("pd_PracStav");
    i.pd_prepstav = pd("pd_PrepStav");
    i.pd_evidstav = pd("pd_EvidStav");
    i.pd_evstav = pd("pd_EvStav");
    i.pd_materska = pd("pd_Materska");
    i.pd_roddovol = pd("pd_RodDovol");
    i.pd_dovolena = pd("pd_DovolenaDny");
    i.pd_odpr = pd("pd_PocetOdprDnu");
    i.pd_2sm = pd("pd_Pocet2sm");
    i.pd_3sm = pd("pd_Pocet3sm");
    i.pd_4sm = pd("pd_Pocet4sm");
    i.pd_sick = {pd("pd_Nemoc"), pd("pd_UrazNeprac"), pd("pd_UrazPrac"), pd("pd_Karantena")};
    i.pd_paid = {pd("pd_OCR"), pd("pd_Vojna"), pd("pd_VolnoPlacPrac")};
    i.pd_unpaid = {pd("pd_ZakVolnoNepl"), pd("pd_MimVolnoNepl"), pd("pd_StudiumNepl")};
    i.pd_absence = pd("pd_Absence");
    i.pd_obstacle = {pd("pd_Prostoje"), pd("pd_StudiumPlac"), pd("pd_VolnoPlacOrga"), pd("pd_PrekPocasi"),
                     pd("pd_Vyluky")};
    i.pd_free = {pd("pd_DnySickDays"), pd("pd_DnyFreeDays")};
    i.h_total = h("h_HodCelkem");
    i.h_overtime = {h("h_Prescas1"), h("h_Prescas2"), h("h_Prescas3"), h("h_SvatekPresc1"), h("h_SvatekPresc2")};
    return i;
  }();
  return items;
}

// KD and PD read whole numbers from two different item sets; an index looked up for one must not
// be passed to the other, as both are plain ints and the compiler cannot tell them apart.
std::int32_t KD(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListInteger(e, m, 3, item, {}, "MzlKD", 0);
}
std::int32_t PD(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListInteger(e, m, 3, item, {}, "MzlPD", 0);
}
// Same item set as PD but keeps the fraction, which the average headcounts and the leave days
// need.
double PDValue(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListValue(e, m, 3, item, {}, "MzlPD", 0);
}
double Hours(master::Type_Kmen_obj& e, int m, int item) {
  return payrolldata::WageListValue(e, m, 0, item, {}, "MzlHo", 0);
}
std::int64_t SP304Item(master::Type_Kmen_obj& e, int m, int n) {
  return payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0);
}
template <std::size_t N>
std::int64_t PDSum(master::Type_Kmen_obj& e, int m, const std::array<int, N>& items) {
  std::int64_t s = 0;
  for (int i : items) s += PD(e, m, i);
  return s;
}

// Both ends are included: {19, 19} is one item, {13, 16} is four, and a range with first above
// last adds nothing.
struct TRange {
  int first, last;
};
// Takes a braced list as well as a vector, so the columns and the kComponents table share one
// loop. The sum is 64-bit; narrowing is left to the caller, who checks it.
template <class Ranges>
std::int64_t SumRanges(master::Type_Kmen_obj& e, int m, const Ranges& ranges) {
  std::int64_t s = 0;
  for (const TRange& r : ranges)
    for (int n = r.first; n <= r.last; ++n) s += SP304Item(e, m, n);
  return s;
}
std::int64_t ItemSum(master::Type_Kmen_obj& e, int m, std::initializer_list<TRange> ranges) {
  return SumRanges(e, m, ranges);
}

[[noreturn]] void OutOfRange(const std::string& what) {
  throw core::RangeError(std::string(kSP304Report) + ": " + what);
}

// The one gate from 64-bit sums to the 32-bit figures. A value outside the range ends the run with
// core::RangeError, and `what` names the kind of figure in the message.
std::int32_t Checked32(std::int64_t v, const char* what) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    OutOfRange(std::string(what) + " mimo rozsah: " + std::to_string(v));
  return static_cast<std::int32_t>(v);
}
// The addition is done in 64 bits and checked before it is stored: 2147483647 plus 1 throws and
// leaves `into` unchanged instead of wrapping to a negative figure.
void Add32(std::int32_t& into, std::int64_t v) { into = Checked32(std::int64_t{into} + v, "součet"); }

template <std::size_t N>
void AddAll(std::array<std::int32_t, N>& into, const std::array<std::int32_t, N>& from) {
  for (std::size_t i = 0; i < N; ++i) Add32(into[i], from[i]);
}
// The overloads for rows of doubles add without a range check; the checked sums are those of the
// 32-bit arrays.
template <std::size_t N>
void AddAll(std::array<TP304Row, N>& into, const std::array<TP304Row, N>& from) {
  for (std::size_t r = 0; r < N; ++r)
    for (std::size_t c = 0; c < kP304Columns; ++c) into[r][c] += from[r][c];
}
void AddAll(TP304Row& into, const TP304Row& from) {
  for (std::size_t c = 0; c < kP304Columns; ++c) into[c] += from[c];
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundEven32(double v) { return Checked32(core::RoundHalfEvenToInt64(v), "počet"); }

// Rows s..s+8 of section VI: the items of column 8 by component.
const std::vector<TRange> kComponents[9] = {
    {{10, 11}, {13, 16}, {19, 19}, {40, 40}},
    {{12, 12}},
    {{21, 21}},
    {{24, 24}},
    {{26, 26}},
    {{20, 20}, {22, 23}, {25, 25}, {27, 29}},
    {{17, 17}},
    {{58, 59}},
    {{50, 57}, {80, 81}, {86, 86}}};

std::string N(const char* prefix, int a) { return prefix + std::to_string(a); }
std::string N2(const char* prefix, int r, int c) { return prefix + std::to_string(r) + "_" + std::to_string(c); }

// Row labels, one per row of the matching table. Their counts are repeated in GetItemByKey and in
// the loops of P304ColumnNames, so adding a label means changing all three places.
constexpr const char* kText1[] = {"Dohody   ", "Refundace", "Učni     ", "Součet   "};
constexpr const char* kText2[] = {"10 ", "20 ", "30 ", "40 ", "THP"};
constexpr const char* kText3[] = {"50 ", "POP"};
constexpr const char* kText4[] = {"60    ", "70    ", "80    ", "90    ", "Dělník"};
constexpr const char* kText6[] = {"Dělníci", "THP    ", "POP    "};

// "_Pole2_" + "3_12" → (3, 12); false unless the rest is row "_" column in
// range.
bool RowColumn(std::string_view rest, int rows, int& r, int& c) {
  const auto sep = rest.find('_');
  if (sep == std::string_view::npos) return false;
  const std::string a(rest.substr(0, sep)), b(rest.substr(sep + 1));
  if (a.empty() || b.empty() || a.find_first_not_of("0123456789") != std::string::npos ||
      b.find_first_not_of("0123456789") != std::string::npos || a.size() > 3 || b.size() > 3)
    return false;
  r = std::stoi(a);
  c = std::stoi(b);
  return r >= 1 && r <= rows && c >= 1 && c <= kP304Columns && std::to_string(r) == a && std::to_string(c) == b;
}
// The one-number counterpart of RowColumn with the same strictness: "7" is accepted, while "07",
// "0" and an empty text are refused.
bool Index(std::string_view rest, int count, int& i) {
  if (rest.empty() || rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  i = std::stoi(std::string(rest));
  return i >= 1 && i <= count && std::to_string(i) == rest;
}

// Adds nothing to its base; a type of its own gives this report its own entry to ask the
// application context for.
struct TP304UnitState : TJobRunState {};
TP304UnitState& SP304Unit() { return base::CurrentAppContext().LayerState<TP304UnitState>(); }

}  // namespace

// Works on finished pages: derived rows such as sums and differences are added like the others,
// which keeps them consistent because they are all linear.
void TP304Figures::Add(const TP304Figures& o) {
  AddAll(Pole1, o.Pole1);
  AddAll(Pole2, o.Pole2);
  AddAll(Pole3, o.Pole3);
  AddAll(Pole4, o.Pole4);
  AddAll(Pole5, o.Pole5);
  AddAll(P5_6, o.P5_6);
  AddAll(P5_7, o.P5_7);
  AddAll(Pole6, o.Pole6);
  AddAll(P6_6, o.P6_6);
  AddAll(P6_7, o.P6_7);
  AddAll(Sum2_4, o.Sum2_4);
  AddAll(Sum1_4, o.Sum1_4);
}

// Adding 0.449 before rounding moves the threshold down to about 0.05: 0.5 becomes 0.949 and gives
// 1, 0.1 becomes 0.549 and gives 1, 0.05 becomes 0.499 and gives 0. It is applied to each
// employee-month, so two months with half a day count as 2 days, not 1.
std::int32_t P304LeaveDays(double days) { return Checked32(core::RoundHalfEvenToInt64(days + 0.449), "počet dnů"); }

// The page keeps a reference to the run, so the run must outlive it; even reading a finished page
// goes back to it for the number of months.
Type_Utvar_obj::Type_Utvar_obj(TP304Run& run) : run_(run) {}

// The tests run in order of precedence: kind 6 wins over wage category 7, which wins over kinds 1,
// 2 and 22. Only what is left is classified by the KZAM code, so those earlier groups never need
// one.
std::uint8_t Type_Utvar_obj::CategoryOf(master::Type_Kmen_obj& e, int m) {
  const TP304Items& it = SP304Items();
  const std::int32_t kind = KD(e, m, it.kd_druh);
  if (kind == 6) return 3;
  if (PD(e, m, it.pd_katzuct) == 7) return 2;
  if (kind == 1 || kind == 2 || kind == 22) return 1;
  std::int32_t code = payrolldata::WageListInteger(e, m, 4, 0, "u_KZAM", "MzlHo", 0);
  // The code in the month's wage list comes first, and the master record is asked only when that
  // one is zero.
  if (code == 0) code = e.ItemInteger("Y6a");
  if (code == 0) {
    // A set, so an employee lacking the code in several months is named once in the warning.
    // Category 0 then keeps the month out of every table.
    run_.MissingKzam.insert(core::TrimSpaces(e.ItemText("Y1e")));
    return 0;
  }
  // The leading digit of a five-digit code is the major class: 71234 / 10000 = 7, which becomes
  // category 10. A code below 10000 gives 0 and is not counted, without being listed as missing.
  const std::int32_t quotient = code / 10000;
  // The category is a byte: a code beyond it would be counted in a wrong
  // row, so the run ends instead.
  if (quotient < 0 || quotient > 255)
    OutOfRange("KZAM " + std::to_string(code) + " zaměstnance " + core::TrimSpaces(e.ItemText("Y1e")) +
               " mimo rozsah");
  if (quotient >= 1 && quotient <= 9) return static_cast<std::uint8_t>(3 + quotient);
  return static_cast<std::uint8_t>(quotient);
}

// Depends on state left by earlier calls: columns 1-7 clear the running sums, 8-11 build them up,
// and 12 and 13 read them. Skipping the first group or asking out of order would mix in wages of
// the previous employee-month.
double Type_Utvar_obj::ColumnValue(master::Type_Kmen_obj& e, int column, int m) {
  const TP304Items& it = SP304Items();
  const std::uint8_t category = run_.Category;
  // Agreement wages are moved unless P124 is 40: columns 8-12 then give 0 and column 13 takes the
  // amount. With 1000 in column 8 and 200 in column 9, both return 0 and column 13 grows by 1200.
  const bool moved = run_.P124 != 40 && category == 1;
  TP304Run::TEmployeeMonth& f = MonthFacts(e, m);
  if (column >= 1 && column <= 7) {
    run_.RunningSum = 0;
    run_.AgreementCarry = 0;
    // Read once for all of columns 1-7. The flag belongs to the cached employee-month and
    // disappears with it when MonthFacts starts a new one.
    if (!f.heads_read) {
      f.heads_read = true;
      const std::int32_t kind = KD(e, m, it.kd_druh);
      f.kind_counts = kind == 0 || kind == 1 || kind == 2 || kind == 6 || kind == 22 ||
                      (kind == 3 && KD(e, m, it.kd_spec) == 0);
      f.status = PD(e, m, it.pd_pracstav);
      f.concurrent = KD(e, m, it.kd_soubeh) > 0;
      f.registered = PD(e, m, it.pd_evstav) == 1;
      f.woman = KD(e, m, it.kd_pohlavi) == 1;
      f.maternity = PD(e, m, it.pd_materska);
      f.parental = PD(e, m, it.pd_roddovol);
      f.converted = PDValue(e, m, it.pd_prepstav);
      f.registered_avg = PDValue(e, m, it.pd_evidstav);
    }
    // Category 2, working status 2 and kinds that do not count add nothing to the headcounts, but
    // their wages still go into the later columns.
    if (category == 2 || f.status == 2 || !f.kind_counts) return 0;
    switch (column) {
      case 1: return f.converted;
      case 2: return f.registered_avg;
      case 3: return f.registered && !f.concurrent ? 1 : 0;
      case 4: return f.registered && !f.concurrent && f.woman ? 1 : 0;
      case 5: return f.registered && f.concurrent ? 1 : 0;
      // Statuses 21 and 23 count in columns 6 and 7 only when the month really has maternity or
      // parental days; statuses 1 and 3 count without that test.
      case 6: return !f.concurrent && (f.status == 1 || (f.status == 21 && f.maternity > 0)) ? 1 : 0;
      default: return !f.concurrent && (f.status == 3 || (f.status == 23 && f.parental > 0)) ? 1 : 0;
    }
  }
  if (column >= 8 && column <= 11) {
    std::int64_t v = 0;
    switch (column) {
      case 8:
        for (std::int64_t c : Components(e, m)) v += c;
        break;
      case 9: v = ItemSum(e, m, {{30, 38}}); break;
      case 10: v = ItemSum(e, m, {{42, 49}}); break;
      default: v = SP304Item(e, m, 41); break;
    }
    // The sum is built even for moved wages, so column 12 must test `moved` itself to return 0.
    run_.RunningSum = Checked32(run_.RunningSum + v, "součet mezd");
    if (moved) {
      run_.AgreementCarry = Checked32(run_.AgreementCarry + v, "součet mezd");
      return 0;
    }
    return static_cast<double>(v);
  }
  if (column == 12) return moved ? 0 : static_cast<double>(run_.RunningSum);
  if (column == 13) {
    std::int64_t v = ItemSum(e, m, {{60, 64}, {18, 18}, {67, 67}, {69, 69}});
    if (run_.P124 != 40) v += SP304Item(e, m, 66);
    // Item 71 lies inside the range 70-77 of column 14. With P018 at 19 it is added here and
    // subtracted there, so the two columns together stay the same: an item 71 of 300 raises column
    // 13 by 300 and lowers column 14 by 300.
    if (run_.P018 == 19) v += SP304Item(e, m, 71);
    if (moved) v += run_.AgreementCarry;
    return static_cast<double>(v);
  }
  if (column == 14) {
    std::int64_t v = ItemSum(e, m, {{68, 68}, {70, 77}, {79, 79}, {83, 84}, {90, 92}, {94, 94}});
    if (run_.P018 == 19) v -= SP304Item(e, m, 71);
    return static_cast<double>(v);
  }
  return 0;
}

// One employee-month goes into one category row, the subtotal row of its table and the overall
// sums, then into sections V and VI where the category has them. Categories outside 1-12 leave the
// page untouched.
void Type_Utvar_obj::AddEmployeeMonth(master::Type_Kmen_obj& e, int m) {
  // The wage lists may have changed since the month was last read.
  run_.Month = {};
  // Must come before the columns, because ColumnValue takes the category from the run and not as a
  // parameter.
  run_.Category = CategoryOf(e, m);
  const int k = run_.Category;
  if (k < 1 || k > 12) return;
  for (int c = 1; c <= kP304Columns; ++c) {
    double v = ColumnValue(e, c, m);
    // Columns 3-7 are headcounts at the end of the period, so only the last month counts: someone
    // present from month 1 to month 3 adds 1, not 3. The value is dropped after the call because
    // ColumnValue must still run to reset the sums.
    if (c >= 3 && c <= 7 && m != run_.LastMonth) v = 0;
    const auto i = static_cast<std::size_t>(c - 1);
    // Sum1_4 takes every counted category, Sum2_4 further down only those from 4 up, so the two
    // differ by the Pole1 rows.
    F.Sum1_4[i] += v;
    if (k <= 3) {
      F.Pole1[static_cast<std::size_t>(k - 1)][i] += v;
      F.Pole1[3][i] += v;
    } else if (k <= 7) {
      // Category 4 is the first row here, hence k - 4: KZAM class 2 is category 5 and lands in row
      // 2. Index 4 holds the subtotal.
      F.Pole2[static_cast<std::size_t>(k - 4)][i] += v;
      F.Pole2[4][i] += v;
    } else if (k == 8) {
      F.Pole3[0][i] += v;
      F.Pole3[1][i] += v;
    } else {
      F.Pole4[static_cast<std::size_t>(k - 9)][i] += v;
      F.Pole4[4][i] += v;
    }
    if (k >= 4) F.Sum2_4[i] += v;
  }
  if (k >= 4 && k <= 7) {
    // The last argument is the first row of a block of ten in Pole6: 1 for categories 9-12, 11 for
    // 4-7 and 21 for 8.
    AddBasicWageComponents(e, m, 11);
  } else if (k == 8) {
    if (run_.P124 == 50 || run_.P124 == 30) AddWorkingTime(e, m);
    AddBasicWageComponents(e, m, 21);
  } else if (k >= 9) {
    AddWorkingTime(e, m);
    AddBasicWageComponents(e, m, 1);
    // Categories 9 and 10 are also kept in separate tables, in addition to the shared ones and not
    // instead of them.
    if (run_.P124 == 40 && k == 9) {
      AddWorkingTime60(e, m);
      AddBasicWageComponents60(e, m);
    }
    if (k == 10) {
      AddWorkingTime70(e, m);
      AddBasicWageComponents70(e, m);
    }
  }
}

// `target` picks the hour totals that belong to `rows`: 0 for Pole5, 1 for P5_6, 2 for P5_7. The
// wrappers below keep each pair together; a mismatch would print hours under the wrong table.
void Type_Utvar_obj::AddWorkingTimeTo(std::array<std::int32_t, 17>& rows, int target, master::Type_Kmen_obj& e,
                                      int m) {
  const TP304Items& it = SP304Items();
  const auto row = [&rows](int r) -> std::int32_t& { return rows[static_cast<std::size_t>(r - 1)]; };
  // A nonzero Y3j keeps the employee out of the day rows only; the hours after this block are
  // added either way.
  if (e.ItemInteger("Y3j") == 0) {
    Add32(row(1), std::int64_t{KD(e, m, it.kd_zfpd)} - KD(e, m, it.kd_materska) - KD(e, m, it.kd_refundace) -
                      KD(e, m, it.kd_trest) - KD(e, m, it.kd_mimo) - KD(e, m, it.kd_rod));
    Add32(row(3), P304LeaveDays(PDValue(e, m, it.pd_dovolena)));
    Add32(row(5), PD(e, m, it.pd_odpr));
    Add32(row(7), PD(e, m, it.pd_2sm));
    Add32(row(8), PD(e, m, it.pd_3sm));
    Add32(row(9), PD(e, m, it.pd_4sm));
    Add32(row(11), PDSum(e, m, it.pd_sick));
    Add32(row(12), PDSum(e, m, it.pd_paid));
    Add32(row(13), PDSum(e, m, it.pd_unpaid));
    Add32(row(14), PD(e, m, it.pd_absence));
    std::int64_t obstacles = PDSum(e, m, it.pd_obstacle);
    if (target == 0) obstacles += PDSum(e, m, it.pd_free);
    Add32(row(15), obstacles);
    // Derived rows are assigned, not added, since they come from rows already accumulated over the
    // department. The order matters: 10 feeds 4, and 4 feeds 2. With row 1 = 22, leave 2, row 5 =
    // 17 and 3 sick days, row 10 is 3, row 4 is 20 and row 2 is 0.
    row(6) = Checked32(std::int64_t{row(5)} - row(7) - row(8) - row(9), "počet dnů");
    row(10) = Checked32(std::int64_t{row(11)} + row(12) + row(13) + row(14) + row(15), "počet dnů");
    row(4) = Checked32(std::int64_t{row(5)} + row(10), "počet dnů");
    row(2) = Checked32(std::int64_t{row(1)} - row(3) - row(4), "počet dnů");
  }
  const auto t = static_cast<std::size_t>(target);
  // Kept as doubles until Finish, so fractions of an hour are not rounded for each employee.
  hours_[t] += Hours(e, m, it.h_total);
  for (int h : it.h_overtime) overtime_[t] += Hours(e, m, h);
}

void Type_Utvar_obj::AddWorkingTime(master::Type_Kmen_obj& e, int m) { AddWorkingTimeTo(F.Pole5, 0, e, m); }
void Type_Utvar_obj::AddWorkingTime60(master::Type_Kmen_obj& e, int m) { AddWorkingTimeTo(F.P5_6, 1, e, m); }
void Type_Utvar_obj::AddWorkingTime70(master::Type_Kmen_obj& e, int m) { AddWorkingTimeTo(F.P5_7, 2, e, m); }

// Returns the run's single cache slot, emptied first when the employee or the month differs. The
// employee is recognised by address, so changed data of the same object would go unnoticed;
// AddEmployeeMonth clears the slot for that reason.
TP304Run::TEmployeeMonth& Type_Utvar_obj::MonthFacts(master::Type_Kmen_obj& e, int m) {
  TP304Run::TEmployeeMonth& f = run_.Month;
  if (f.employee != &e || f.month != m) {
    f = {};
    f.employee = &e;
    f.month = m;
  }
  return f;
}

// Column 8 and up to two section VI tables need these nine sums for the same employee-month, so
// they are read from the wage list once. The reference points into the cache and is valid until
// the next employee-month.
const std::array<std::int64_t, 9>& Type_Utvar_obj::Components(master::Type_Kmen_obj& e, int m) {
  TP304Run::TEmployeeMonth& f = MonthFacts(e, m);
  if (!f.components_read) {
    f.components_read = true;
    for (std::size_t r = 0; r < 9; ++r) f.components[r] = SumRanges(e, m, kComponents[r]);
  }
  return f.components;
}

// `rows` must point to at least nine elements; the tenth row of each block is left for Finish.
void Type_Utvar_obj::AddComponentsTo(std::int32_t* rows, master::Type_Kmen_obj& e, int m) {
  const auto& components = Components(e, m);
  for (std::size_t r = 0; r < 9; ++r) Add32(rows[r], components[r]);
}

void Type_Utvar_obj::AddBasicWageComponents(master::Type_Kmen_obj& e, int m, int first_row) {
  // Nine rows are written from first_row on, so 22 is the highest start that stays inside the 30
  // rows of Pole6: 22 + 8 = 30.
  if (first_row < 1 || first_row > 22) OutOfRange("řádek " + std::to_string(first_row));
  AddComponentsTo(F.Pole6.data() + (first_row - 1), e, m);
}
void Type_Utvar_obj::AddBasicWageComponents60(master::Type_Kmen_obj& e, int m) { AddComponentsTo(F.P6_6.data(), e, m); }
void Type_Utvar_obj::AddBasicWageComponents70(master::Type_Kmen_obj& e, int m) { AddComponentsTo(F.P6_7.data(), e, m); }

// Call it once, after the last employee-month of the department. A second call would add the block
// sums to themselves and count the page twice in the organisation total.
void Type_Utvar_obj::Finish() {
  // Each block of section VI is nine components followed by their sum, so Pole6 is three such
  // blocks starting at indexes 0, 10 and 20.
  const auto sum_rows = [](std::int32_t* rows) {
    std::int64_t s = 0;
    for (int r = 0; r < 9; ++r) s += rows[r];
    Add32(rows[9], s);
  };
  sum_rows(F.Pole6.data());
  sum_rows(F.Pole6.data() + 10);
  sum_rows(F.Pole6.data() + 20);
  sum_rows(F.P6_6.data());
  sum_rows(F.P6_7.data());
  // Column 12 is set again from columns 8-11 of the finished row, replacing what was accumulated
  // month by month. Moved agreement wages stay out, because they entered those columns as 0.
  const auto wages = [](TP304Row& row) { row[11] = row[7] + row[8] + row[9] + row[10]; };
  for (auto& row : F.Pole1) wages(row);
  for (auto& row : F.Pole2) wages(row);
  for (auto& row : F.Pole3) wages(row);
  for (auto& row : F.Pole4) wages(row);
  wages(F.Sum2_4);
  wages(F.Sum1_4);
  std::array<std::int32_t, 17>* targets[] = {&F.Pole5, &F.P5_6, &F.P5_7};
  // Rows 16 and 17 are rounded per department before the page is added, so the organisation shows
  // the sum of the printed figures: two departments with 10.4 hours each give 20, not 21.
  for (std::size_t t = 0; t < 3; ++t) {
    (*targets[t])[15] = RoundEven32(hours_[t]);
    (*targets[t])[16] = RoundEven32(overtime_[t]);
  }
  // Has to stay last: what is computed after this point would be missing from the organisation
  // total.
  run_.Organisation.Add(F);
}

// The copied figures are already closed, so Finish must not be called on this page.
void Type_Utvar_obj::CopyOrganisationTotal() { F = run_.Organisation; }

bool Type_Utvar_obj::GetItemByKey(std::string_view name, std::string& text) const {
  if (name.size() > 50) name = name.substr(0, 50);
  if (name == "_Utvar") {
    text = Title;
    return true;
  }
  // Columns 1 and 2 hold average headcounts summed over the months, so they are divided by the
  // number of months: 1, 1 and 0.5 over three months give 2.5 / 3 = 0.83. MonthCount is at least
  // 1, so the division is defined.
  const auto figure = [&](int column, double v) {
    const bool average = column <= 2;
    if (average) v /= run_.MonthCount();
    text = core::TrimSpaces(core::FormatRealFixed(6, average ? 2 : 0, false, v));
    return true;
  };
  const auto whole = [&](std::int32_t v) {
    text = std::to_string(v);
    return true;
  };
  const auto starts = [&](std::string_view p) { return name.starts_with(p); };
  int r = 0, c = 0, i = 0;
  struct TTable {
    const char* prefix;
    const TP304Row* rows;
    int count;
  };
  const TTable tables[] = {{"_Pole1_", F.Pole1.data(), 4},
                           {"_Pole2_", F.Pole2.data(), 5},
                           {"_Pole3_", F.Pole3.data(), 2},
                           {"_Pole4_", F.Pole4.data(), 5}};
  for (const TTable& t : tables)
    if (starts(t.prefix)) {
      // 7 is the length of the table prefixes; a prefix of another length would need its own cut.
      // A known prefix with a row or column out of range ends the search and leaves `text` alone.
      if (RowColumn(name.substr(7), t.count, r, c)) return figure(c, t.rows[r - 1][static_cast<std::size_t>(c - 1)]);
      return true;
    }
  if (starts("_Sum2_4_") || starts("_Sum1_4_")) {
    const TP304Row& row = starts("_Sum2_4_") ? F.Sum2_4 : F.Sum1_4;
    if (Index(name.substr(8), kP304Columns, c)) return figure(c, row[static_cast<std::size_t>(c - 1)]);
    return true;
  }
  struct TLabels {
    const char* prefix;
    const char* const* labels;
    int count;
  };
  const TLabels labels[] = {
      {"_Text1_", kText1, 4}, {"_Text2_", kText2, 5}, {"_Text3_", kText3, 2}, {"_Text4_", kText4, 5},
      {"_Text6_", kText6, 3}};
  for (const TLabels& l : labels)
    if (starts(l.prefix)) {
      if (Index(name.substr(7), l.count, i)) text = l.labels[i - 1];
      return true;
    }
  if (starts("_Pole5_")) {
    if (Index(name.substr(7), 17, i)) return whole(F.Pole5[static_cast<std::size_t>(i - 1)]);
    return true;
  }
  if (starts("_Pole6_")) {
    if (Index(name.substr(7), 30, i)) return whole(F.Pole6[static_cast<std::size_t>(i - 1)]);
    return true;
  }
  if (starts("_P5_6") || starts("_P5_7")) {
    const auto& rows = starts("_P5_6") ? F.P5_6 : F.P5_7;
    // These names have no separator before the row number: "_P5_612" is row 12 of P5_6, read after
    // the fixed five-character prefix.
    if (Index(name.substr(5), 17, i)) return whole(rows[static_cast<std::size_t>(i - 1)]);
    return true;
  }
  if (starts("_P6_6") || starts("_P6_7")) {
    const auto& rows = starts("_P6_6") ? F.P6_6 : F.P6_7;
    if (Index(name.substr(5), 10, i)) return whole(rows[static_cast<std::size_t>(i - 1)]);
    return true;
  }
  return true;
}

// Built on the first call and then shared. The names must be spelled the way GetItemByKey takes
// them apart, since a mismatch would not raise an error but leave the printed field unfilled.
const std::vector<std::string>& P304ColumnNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int r = 1; r <= 4; ++r) {
      n.push_back(N("_Text1_", r));
      for (int c = 1; c <= kP304Columns; ++c) n.push_back(N2("_Pole1_", r, c));
    }
    // Pole2 and Pole4 both have five rows, so one loop declares them interleaved, row by row and
    // column by column.
    for (int r = 1; r <= 5; ++r) {
      n.push_back(N("_Text2_", r));
      n.push_back(N("_Text4_", r));
      for (int c = 1; c <= kP304Columns; ++c) {
        n.push_back(N2("_Pole2_", r, c));
        n.push_back(N2("_Pole4_", r, c));
      }
    }
    for (int r = 1; r <= 2; ++r) {
      n.push_back(N("_Text3_", r));
      for (int c = 1; c <= kP304Columns; ++c) n.push_back(N2("_Pole3_", r, c));
    }
    for (int i = 1; i <= 17; ++i) {
      n.push_back(N("_Pole5_", i));
      n.push_back(N("_P5_6", i));
      n.push_back(N("_P5_7", i));
    }
    for (int i = 1; i <= 3; ++i) n.push_back(N("_Text6_", i));
    for (int i = 1; i <= 30; ++i) n.push_back(N("_Pole6_", i));
    for (int i = 1; i <= 10; ++i) {
      n.push_back(N("_P6_6", i));
      n.push_back(N("_P6_7", i));
    }
    for (int i = 1; i <= kP304Columns; ++i) {
      n.push_back(N("_Sum2_4_", i));
      n.push_back(N("_Sum1_4_", i));
    }
    return n;
  }();
  return names;
}

// Decides on the master record whether the employee is loaded at all; CategoryOf and ColumnValue
// later judge each month by its own wage list.
bool IncludeInP304(master::Type_Kmen_obj& e) {
  if (e.LoadMarker() != 0) return false;
  const std::int32_t status = e.ItemInteger("Y10d");
  if (status >= 20 && status <= 27) {
    // An ended employment counts when it ended in the processed year or
    // has no exit date yet.
    const core::TYPDATUM left = e.ItemDate("Y10j", true);
    params::TParam* p = params::CompanyParamsOrNull();
    // For the processed year 2026 an exit in 2025 is left out and one in 2026 is kept. Without
    // company parameters there is no year to compare with, so the employee stays in.
    if (left.ROK != 0 && p && left.ROK < p->GetYear()) return false;
  } else if (status < 0 || status > 7) {
    return false;
  }
  const std::int32_t kind = e.ItemInteger("Y3f");
  // The same rule on kinds that ColumnValue applies to the month's wage list for the headcount
  // columns.
  if (kind == 0 || kind == 1 || kind == 2 || kind == 6 || kind == 22) return true;
  return kind == 3 && e.ItemInteger("Y3e") == 0;
}

P304TTableIndexFilter::P304TTableIndexFilter() = default;
P304TTableIndexFilter::~P304TTableIndexFilter() = default;

// A new page starts whenever the department number changes, so the list must be sorted by
// department; otherwise one department would be split over several pages. Departments whose
// employees have no wage list in the months get no page.
void P304TTableIndexFilter::FillDepartments() {
  Run.RunningSum = 0;
  Run.AgreementCarry = 0;
  Run.ClearOrganisationTotal();
  Utvary.clear();
  const int n = EOLKmen ? EOLKmen->CountOf(AktIndexOL) : 0;
  if (n == 0) return;
  std::unique_ptr<Type_Utvar_obj> open;
  std::int32_t current = 0;
  std::string current_name;
  // Uses the number and name of the department being left, so it must run before `current` and
  // `current_name` take the new values. It does nothing when no page is open.
  const auto close = [&] {
    if (!open) return;
    open->Finish();
    open->Title = "Útvar: " + core::PadLeftToWidth(" ", std::to_string(current), 6) + "  " + current_name;
    Utvary.push_back(std::move(open));
  };
  EOLKmen->ProgressBegin("Práce s daty", 0, n);
  for (int i = 0; i < n; ++i) {
    EOLKmen->ProgressStep(std::to_string(i) + " / " + std::to_string(n), i);
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, AktIndexOL);
    if (!e) continue;
    for (int m = Run.FirstMonth; m <= Run.LastMonth; ++m) {
      if (!payrolldata::HasWageListInMonths(*e, m, m, 0)) continue;
      const std::int32_t d = e->ItemInteger("Y1b");
      // A negative department number ends the run with the employee named, instead of opening a
      // page for it.
      if (d < 0) OutOfRange("číslo útvaru " + std::to_string(d) + " zaměstnance " + core::TrimSpaces(e->ItemText("Y1e")));
      if (!open || d != current) {
        close();
        open = std::make_unique<Type_Utvar_obj>(Run);
        current = d;
        const payrolldata::Type_NazUt_obj* unit = EOLNazUt ? EOLNazUt->FindByNumber(d) : nullptr;
        current_name = unit ? unit->GetName() : std::string();
      }
      open->AddEmployeeMonth(*e, m);
    }
  }
  EOLKmen->ProgressEnd();
  // Without any wage list in the months there is nothing to state: the
  // job refuses the empty report rather than print a total of nothing.
  if (!open && Utvary.empty()) return;
  // The last department has no following change of number to close it, and its figures must reach
  // the organisation total before that is copied below.
  close();
  auto total = std::make_unique<Type_Utvar_obj>(Run);
  total->CopyOrganisationTotal();
  total->Title = "Organizace celkem: ";
  Utvary.push_back(std::move(total));
}

// In fill mode the base class answers for the employee list; afterwards the same view presents
// pages, so FillMode must be switched off before printing.
int P304TTableIndexFilter::RowCount(int list) {
  if (FillMode) return TExtTableIndexFilter::RowCount(list);
  return static_cast<int>(Utvary.size());
}

bool P304TTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  if (FillMode) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // A row outside the pages is reported as handled, with `text` and `value` left as they were. For
  // a valid row only `text` is filled.
  if (row < 0 || row >= static_cast<int>(Utvary.size())) return true;
  return Utvary[static_cast<std::size_t>(row)]->GetItemByKey(key.substr(0, 50), text);
}

// A `last` equal to or below `first` prints a single month: 3 and 3 of 2026 give "03/2026".
std::string P304Title(int first, int last, int year) {
  char b[64];
  if (last > first) std::snprintf(b, sizeof b, "%02d - %02d/%04d", first, last, year);
  else std::snprintf(b, sizeof b, "%02d/%04d", first, year);
  return std::string("Podklad pro výkaz práce P3-04 za období ") + b + " (zrušen)";
}

std::string P304MissingKzamText(const std::set<std::string>& ids) {
  if (ids.empty()) return {};
  std::string list;
  // Keeps the order of the set, which sorts IDs as texts: "12" comes before "7", giving "12,7".
  for (const std::string& id : ids) list += (list.empty() ? "" : ",") + id;
  return "P3-04 Chyba - chybí údaje o (6a)KZAM u zaměstnanců Idzam :" + list + "\n\rNejsou v sestavě započítáni.";
}

// The cast is unchecked, so the job must have been created with a P304TTableIndexFilter. The title
// takes its months from the run, which therefore has to be set beforehand.
void PrepareP304Job(printtemplates::TExtKovraSes& job, int year) {
  auto& view = static_cast<P304TTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSP304Report, 800);
  job.AddColumn("_Utvar", 0);
  for (const std::string& name : P304ColumnNames()) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, P304Title(view.Run.FirstMonth, view.Run.LastMonth, year));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void PrintP304Statement() {
  TP304UnitState& unit = SP304Unit();
  // The job of the previous run is dropped first, so the early returns below leave none behind.
  unit.job.reset();
  if (!WageSheetFileExists()) return;
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = p.GetMonth(), last = first;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  const int year = p.GetYear();
  unit.job = printtemplates::TExtKovraSes::CreateFull(
      1, 1, BuildP304Layout, [] { return std::make_unique<P304TTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && IncludeInP304(*e);
      },
      {}, 7);
  auto& view = static_cast<P304TTableIndexFilter&>(*unit.job->GetFilter());
  // Clears leftovers of an earlier run, including the employees noted without a code, which
  // FillDepartments does not clear itself. The parameters and months must be set after it and
  // before filling, because the columns depend on them.
  view.Run = {};
  view.Run.P124 = static_cast<int>(p.ItemValue("P124"));
  view.Run.P018 = static_cast<int>(p.ItemValue("P018"));
  view.Run.FirstMonth = first;
  view.Run.LastMonth = last;
  view.LoadWageSheets(first, last, 1, view.AktIndexOL, false, {});
  view.EnsureUnits();
  view.FillMode = true;
  view.FillDepartments();
  // From here on the view's rows are the finished pages.
  view.FillMode = false;
  PrepareP304Job(*unit.job, year);
  // The employees left out are known only after the filling, and the warning is shown before the
  // statement is printed without them.
  const std::string warning = P304MissingKzamText(view.Run.MissingKzam);
  if (!warning.empty()) (void)core::ShowInfoBox(warning, 'W');
  (void)unit.job->Execute(false);
}

void FreeP304Statement() { SP304Unit().Free(); }

}  // namespace pel::reports
