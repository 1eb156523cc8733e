/*
 * Works out one employee's yearly wage sheet and serves it to the view cell by cell. A cell
 * request reaches GetRowItemByCode, which has ComputeEmployeeLedger fill Data when another
 * employee comes up; that asks LedgerItemValue for each row and month, and this year's values are
 * sums of wage list items read through TSheet. Rows that are not shown are left out, so the row
 * numbers in Data are output rows and may be lower than the ledger's own numbers. Data belongs to
 * the employee in computed_, which ReadBesideBlock clears because the next block may reuse the
 * same addresses.
 */
#include "reports/ledger/PayrollLedger.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/ledger/LastYearRows.h"

namespace pel::reports {

namespace {

enum class Shown { Always, NonZero, P124Is70, Never };

// Gives the rule for this year's book; last year's rows have tests of their own. Row 93 is no
// output row: its entry only lends row 21 another title when P124 is 70. Rows 22 to 24 appear in
// that same case, since they carry M items 32, 31 and 33, which row 21 then leaves out.
Shown ShownRule(int row) {
  switch (row) {
    case 16: case 20: case 25: case 27: case 28: case 29: case 30: case 31: case 32: case 33: case 37: case 38:
    case 39: case 44: case 45: case 46: case 47: case 54: case 69: case 71: case 72: case 73: case 74: case 75:
    case 83: case 84: case 85: case 86: case 90:
      return Shown::NonZero;
    case 22: case 23: case 24: return Shown::P124Is70;
    case 93: return Shown::Never;
    default: return Shown::Always;
  }
}

// Kept in the current application context instead of a global. The state type is local to the
// function, so other code can reach the list only through here.
std::vector<std::string>& VoucherIds() {
  struct TState {
    std::vector<std::string> ids;
  };
  return base::CurrentAppContext().LayerState<TState>().ids;
}

// The wage list of one month by area: H hours (5010), P working days
// (5006), K calendar days (5007), M wage items (5008), S deductions (5009).
class TSheet {
 public:
  // Holds a reference to the employee and no values, so making a sheet costs nothing, each getter
  // reads the wage list again, and the employee must outlive the sheet.
  TSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  double H(int n) const { return payrolldata::WageListValueByCode(e_, month_, 0, n, 5010, 0); }
  double P(int n) const { return payrolldata::WageListValueByCode(e_, month_, 3, n, 5006, 0); }
  double K(int n) const { return payrolldata::WageListValueByCode(e_, month_, 3, n, 5007, 0); }
  double M(int n) const { return payrolldata::WageListValueByCode(e_, month_, 1, n, 5008, 0); }
  double S(int n) const { return payrolldata::WageListValueByCode(e_, month_, 2, n, 5009, 0); }
  // Integer readings are for items compared with fixed codes or flags, the double ones for amounts
  // that are summed.
  std::int32_t KInt(int n) const { return payrolldata::WageListIntegerByCode(e_, month_, 3, n, 5007, 0); }
  std::int32_t MInt(int n) const { return payrolldata::WageListIntegerByCode(e_, month_, 1, n, 5008, 0); }
  double Hs(std::initializer_list<int> n) const { return Add(n, &TSheet::H); }
  double Ks(std::initializer_list<int> n) const { return Add(n, &TSheet::K); }
  double Ms(std::initializer_list<int> n) const { return Add(n, &TSheet::M); }
  double Ss(std::initializer_list<int> n) const { return Add(n, &TSheet::S); }
  double MSpan(int from, int to) const { return Span(from, to, &TSheet::M); }
  double SSpan(int from, int to) const { return Span(from, to, &TSheet::S); }
  master::Type_Kmen_obj& Employee() const { return e_; }
  int Month() const { return month_; }

 private:
  double Add(std::initializer_list<int> numbers, double (TSheet::*get)(int) const) const {
    double s = 0;
    for (int n : numbers) s += (this->*get)(n);
    return s;
  }
  // Both ends belong to the span, so MSpan(74, 76) adds items 74, 75 and 76.
  double Span(int from, int to, double (TSheet::*get)(int) const) const {
    double s = 0;
    for (int n = from; n <= to; ++n) s += (this->*get)(n);
    return s;
  }
  master::Type_Kmen_obj& e_;
  int month_;
};

// Decides whether rows 13 and 14 have a value or stay 0. Items 39 and 34 must both hold an
// accepted code, and code 9 in item 34 is accepted only when item 35 is 5. So 39 = 1, 34 = 9, 35 =
// 5 passes, while 39 = 4 fails whatever the others hold.
bool SicknessInsured(const TSheet& s) {
  const std::int32_t a = s.KInt(39), b = s.KInt(34);
  const bool first = a == 0 || a == 1 || a == 2 || a == 3 || a == 7;
  const bool second = b == 0 || b == 1 || b == 2 || b == 3 || b == 5 || b == 7 || b == 8 || b == 22;
  return first && (second || (b == 9 && s.KInt(35) == 5));
}

// Row 53, and the amount row 54 compares the insurance base with. The gaps between the spans
// matter: items 71 to 73, 77 and 78 are not part of this sum.
double Taxable(const TSheet& s) {
  return s.MSpan(10, 70) + s.MSpan(74, 76) + s.MSpan(79, 82) + s.Ms({90, 93, 95, 99, 132});
}

// Close to Taxable but a list of its own: item 95 is missing, items 78, 86, 108, 6 and 102 come
// in, and the deductions go off. An item added to Taxable does not arrive here by itself, so both
// lists have to be looked at together.
double Net(const TSheet& s) {
  return s.MSpan(10, 70) + s.MSpan(74, 76) + s.MSpan(78, 82) + s.Ms({86, 90, 93, 132}) + s.Ms({99, 108, 6, 102}) -
         s.Ss({18, 19, 23, 26, 48, 49, 50, 46});
}

// Sends the amount through the levy rounding in long double and back, for the premiums that are
// worked out here from base and rate instead of being read.
double Round499(double x) { return static_cast<double>(payrolldata::LevyRound(static_cast<long double>(x))); }

std::string Padded(int row) {
  // Rows 12, 61 and 67 are held at their own length.
  const std::string title = ThisYearLedgerTitles()[static_cast<std::size_t>(row)];
  if (row == 12 || row == 61 || row == 67) return title;
  return core::PadRightToWidth(" ", title, 32);
}

std::string PadTo(const std::string& text, int width) { return core::PadRightToWidth(" ", text, width); }

std::string RelationKind(int kind) {
  static const std::array<const char*, 10> kinds = {
      "Pracovní smlouva", "Dohoda o pracovní činnosti", "Dohoda o provedení práce", "Společník",
      "Člen statutárního orgánu", "Člen družstva", "Student/žák", "Jednatel", "Smluvní zaměstnanec",
      "Člen orgánu družstva"};
  if (kind < 0 || kind > 9) return {};
  return PadTo(kinds[static_cast<std::size_t>(kind)], 28);
}

// The second code has a text only beside certain kinds: 3 gives one with kinds 0 and 8, 0 and 1
// with kind 3, 4 and 5 with kind 9. Other pairs leave the line empty.
std::string RelationDetail(int kind, int sub) {
  if ((kind == 0 || kind == 8) && sub == 3) return "Zaměstnání malého rozsahu";
  if (kind == 3 && sub == 0) return "Pracovní smlouva";
  if (kind == 3 && sub == 1) return "Bez pracovní smlouvy";
  if (kind == 9 && sub == 4) return "Odměna není stanovena";
  if (kind == 9 && sub == 5) return "Odměna je stanovena";
  return {};
}

std::string MaritalStatus(int status, bool female) {
  static const std::array<const char*, 6> male = {"svobodný", "ženatý", "rozvedený", "vdovec", "druh", ""};
  static const std::array<const char*, 6> woman = {"svobodná", "vdaná", "rozvedená", "vdova", "družka",
                                                   "osamělá žena"};
  // A man with code 6 has no text of his own: the label stays alone.
  if (status < 1 || status > 6) return {};
  const char* text = (female ? woman : male)[static_cast<std::size_t>(status - 1)];
  return PadTo(text, female ? 12 : 10);
}

// A code outside 1 to 6 gives 14 blanks, not an empty string, so the field keeps its width.
std::string PensionKind(int kind) {
  static const std::array<const char*, 7> kinds = {"",        "starobní", "inv. 1.a 2.st.", "inv. 3. stupně",
                                                   "star. po 1.1.", "vdovský", "jiný"};
  const std::string text = kind >= 1 && kind <= 6 ? kinds[static_cast<std::size_t>(kind)] : "";
  return PadTo(text, 14);
}

// The social-insurance participation code ("Y65a").
std::uint8_t SocialParticipation(master::Type_Kmen_obj& e) {
  std::string text;
  double value = 0;
  // A "Y65a" item on the employee goes before the field of the record, which counts only when the
  // item is not found.
  return e.GetItemByKey("Y65a", text, value) ? static_cast<std::uint8_t>(value)
                                              : e.m().u8(master::kmen::SRAZITPOJISTNESOC);
}

std::string PayrollLedgerDateText(core::TYPDATUM d) { return core::IsEmptyDate(d) ? std::string() : core::DateToDotText(d); }

// Returns the pointer by reference so that reading and setting share one slot per context. It is
// null until a view is set, and nothing here deletes the view.
MZLTTableIndexFilter*& ViewSlot() {
  struct TState {
    MZLTTableIndexFilter* view = nullptr;
  };
  return base::CurrentAppContext().LayerState<TState>().view;
}

}  // namespace

std::string LedgerRowTitle(int row) {
  if (row < 1 || row > kLedgerRows) return {};
  return Padded(row);
}

// Row numbers are those of the given book, not output rows. For this year's book a number outside
// 1 to 93 gives an empty title.
std::string LedgerRowTitle(TLedgerBook book, int row) {
  return book == TLedgerBook::LastYear ? LastYearLedgerTitle(row) : LedgerRowTitle(row);
}

int LedgerRowCount(TLedgerBook book) { return book == TLedgerBook::LastYear ? kLastYearLedgerRows : kLedgerRows; }

const std::vector<std::string>& LedgerVoucherCompanyIds() { return VoucherIds(); }


// The value of one ledger row in one month, whether or not the row will be shown. Last year's book
// branches off first because its row numbers mean other items. Row 93 and unknown rows give 0.
double LedgerItemValue(master::Type_Kmen_obj& e, int row, int month, const TLedgerSettings& st) {
  if (st.book == TLedgerBook::LastYear) return LastYearLedgerItemValue(e, row, month, st);
  const TSheet s(e, month);
  // These settings move items between rows without changing their sum. With variant 40, items 22
  // and 25 go from row 19 to row 18; with variant 45, item 90 goes from row 34 to row 39; P004
  // likewise takes item 16 out of row 15 into row 16. An item moved on one side only would be
  // counted twice or lost.
  const bool v40 = st.variant == 40, v45 = st.variant == 45;
  // Rows a concurrent relation leaves to the main one.
  const auto own = [&](double v) { return LedgerConcurrent(e, month) ? 0.0 : v; };
  switch (row) {
    case 1: return s.P(28);
    case 2: return s.H(36);
    case 3: return s.Hs({24, 25, 26, 28, 29});
    case 4: return s.Hs({22, 23});
    case 5: return s.H(40);
    case 6: return s.P(9) + s.P(41);
    case 7: return s.H(9);
    case 8: return s.Ks({1, 2, 3, 4, 5, 6});
    // Hours item 42 counts here only in a month where calendar item 26 is exactly 1.
    case 9: return s.Hs({7, 10, 11, 12, 13, 20, 37, 38, 64, 66}) + (s.KInt(26) == 1 ? s.H(42) : 0.0);
    case 10: return s.Hs({14, 16, 17, 18, 19, 21, 41});
    case 11: return s.Ks({14, 16, 17, 18, 19, 21});
    case 12: return s.H(15);
    case 13: return SicknessInsured(s) ? s.K(23) - s.K(24) : 0.0;
    case 14: return SicknessInsured(s) ? s.K(43) : 0.0;
    case 15: return s.Ms({10, 11, 12, 13, 14, 15, 18}) + (st.p004 ? 0.0 : s.M(16));
    case 16: return st.p004 ? s.M(16) : 0.0;
    case 17: return s.M(17);
    case 18: return v40 ? s.Ms({21, 22, 25}) : s.M(21);
    case 19: return v40 ? s.Ms({20, 23, 24, 26, 27, 28, 29}) : s.Ms({20, 22, 23, 24, 25, 26, 27, 28, 29});
    case 20: return s.M(19);
    case 21: return st.p124 == 70 ? s.Ms({30, 34, 35, 36, 37, 38}) : s.MSpan(30, 38);
    case 22: return s.M(32);
    case 23: return s.M(31);
    case 24: return s.M(33);
    case 25: return s.M(39);
    case 26: return s.Ms({42, 43, 44, 45, 46, 48});
    case 27: return s.Ms({66, 49});
    case 28: return s.M(47);
    case 29: return s.M(40);
    case 30: return s.M(41);
    case 31: return s.Ms({58, 59});
    case 32: return s.M(62);
    case 33: return s.M(67);
    case 34: return v45 ? s.Ms({99, 132}) : s.Ms({90, 99, 132});
    case 35: return s.M(60);
    case 36: return s.M(61);
    case 37: return s.Ms({63, 64, 69});
    case 38: return s.M(78);
    case 39: return v45 ? s.Ms({74, 90}) : s.M(74);
    case 40: return s.Ms({50, 53, 54, 55, 56, 80, 81});
    case 41: return s.Ms({52, 57});
    case 42: return s.M(51);
    case 43: return s.M(93);
    case 44: return s.M(79);
    case 45: return s.M(76);
    case 46: return s.M(75);
    case 47: return s.M(70);
    case 48: return s.Ms({68, 82});
    case 49: return s.M(65);
    case 50: return s.M(109);
    case 51: return s.M(97);
    // Splits item 95 over three rows: 50 shows item 109, 51 shows item 97, and this one the rest.
    // With 3000 in item 95, 1000 in 97 and 1500 in 109, it shows 500.
    case 52: return s.M(95) - s.M(97) - s.M(109);
    case 53: return Taxable(s);
    // Shows only what the insurance base has above the taxable income: a base of 30500 against
    // 30000 gives 500, while a base below it gives 0 and not a negative amount.
    case 54: return std::max(0.0, s.M(3) - Taxable(s));
    case 55: return s.M(3);
    case 56:
      // For a concurrent month the premium is not taken from deduction 18 but worked out from this
      // relation's own base and the rate for its participation code. Row 58 does the same for
      // health insurance, whose rate depends on the year alone.
      if (LedgerConcurrent(e, month))
        return Round499(s.M(3) * payrolldata::ProcSPPrac(SocialParticipation(e), 0, st.year));
      return s.S(18);
    case 57: return s.M(4);
    case 58: return LedgerConcurrent(e, month) ? Round499(s.M(4) * payrolldata::ProcZPPrac(st.year)) : s.S(19);
    case 59: return own(s.M(5));
    case 60: return own(s.M(150));
    case 61: return own(s.M(5) + s.M(150));
    case 62: return own(s.M(118));
    case 63: return own(s.Ms({101, 103}));
    case 64: return own(s.M(118) - s.M(101) - s.M(103));
    case 65: return s.M(121);
    case 66: return s.M(119);
    case 67: return s.M(102);
    case 68: return s.M(118) - s.M(101) - s.M(103) - s.M(119);
    // The signs are turned so that a correction in the employee's favour reads as positive. With
    // deduction 23 at 1000 and 48 at -200, this row shows 200 and row 70, which adds them as they
    // stand, shows 800.
    case 69: return -s.S(48) - s.S(49);
    case 70: return s.Ss({23, 48, 49});
    case 71: return s.M(6);
    case 72: return s.M(9);
    case 73: return s.M(104);
    case 74: return s.M(105);
    case 75: return s.S(26);
    case 76: return -s.S(50);
    case 77: return -s.S(46);
    case 78: return s.M(86);
    // Takes off item 111 the items that rows 82 and 86 show on their own: 71, 72, 73, 91 and 92 in
    // row 82, and 83 in row 86.
    case 79: return own(s.M(111) - s.Ms({71, 72, 73, 83, 91, 92}));
    case 80: return own(Net(s));
    case 81: return s.Ms({84, 85, 87, 88, 89, 139}) - s.M(97);
    case 82: return s.Ms({71, 72, 73, 91, 92});
    case 83: return s.M(77);
    case 84: return s.M(94);
    case 85: return s.M(178);
    case 86: return s.M(83);
    case 87: return own(s.Ss({1, 2, 11, 27, 25}));
    case 88: return own(s.Ss({3, 6}));
    // Rows 87, 88 and 89 share the deductions among them and no number stands in two of the rows.
    // A new deduction must be added to just one of these lists.
    case 89:
      return own(s.Ss({4, 5, 7, 8, 9, 10, 24}) + s.SSpan(12, 16) + s.SSpan(28, 45) + s.S(47) + s.SSpan(59, 90));
    case 90: return s.M(127);
    case 91: return LedgerEmployerSocialInsurance(e, st.year, month);
    case 92: return LedgerEmployerHealthInsurance(e, st.year, month);
    default: return 0;
  }
}

// Fills the sheet in three steps that share one running row count: the ledger rows that are shown,
// then the children, then the note on summed levies. The later steps get only the room the earlier
// ones leave, so they test the capacity before adding.
void ComputeEmployeeLedger(master::Type_Kmen_obj& e, const TLedgerSettings& st, TLedgerData& out,
                           const TLedgerNotice& too_many_children) {
  // Clears count, marks and first child row as well as the values, since the same object is filled
  // for one employee after another.
  out = TLedgerData{};
  const bool last_year = st.book == TLedgerBook::LastYear;
  const int capacity = LedgerRowCount(st.book);
  // The rows that switch titles or carry the levy marks in each book.
  const int benefits_row = last_year ? 83 : 84, voucher_row = last_year ? 92 : 90;
  // The last entry of each book is only a spare title, so the levies stand just before it: rows 91
  // and 92 of 93 this year, 93 and 94 of 95 last year.
  const int social_row = capacity - 2, health_row = capacity - 1;
  // Months are cut to 1 to 12. With an empty range no month is read: rows shown only with a value
  // drop out, and the unconditional ones stay with zeros.
  const int from = std::max(1, st.from_month), to = std::min(12, st.to_month);
  // Appends one output row. It does not test for room itself; the ledger rows always fit because
  // they number at most capacity - 1, and the other callers check first.
  const auto add = [&out, from, to](const std::array<double, 14>& values, std::string title) {
    ++out.count;
    auto& row = out.values[static_cast<std::size_t>(out.count)];
    for (int m = from; m <= to; ++m) row[static_cast<std::size_t>(m)] = values[static_cast<std::size_t>(m)];
    row[kLedgerTotal] = values[kLedgerTotal];
    out.titles[static_cast<std::size_t>(out.count)] = std::move(title);
  };
  for (int r = 1; r <= capacity - 1; ++r) {
    std::array<double, 14> values{};
    // Kept apart from the total because months can cancel out: 500 in one and -500 in another add
    // up to 0, yet the row has to be shown.
    bool non_zero = false;
    const bool levy = r == social_row || r == health_row;
    for (int m = from; m <= to; ++m) {
      const double v = LedgerItemValue(e, r, m, st);
      values[static_cast<std::size_t>(m)] = v;
      values[kLedgerTotal] += v;
      non_zero = non_zero || v != 0;
      // The employer's levies of a month with another relation's wage
      // summed in.
      if (levy && (last_year ? LastYearLevyMark(e, m) : !LedgerConcurrent(e, m) && TSheet(e, m).MInt(99) >= 1))
        out.relation_marks[static_cast<std::size_t>(r - social_row)] = true;
    }
    bool shown = true;
    if (last_year) {
      if (LastYearRowShownIfNonZero(r)) shown = non_zero || values[kLedgerTotal] != 0;
      // 'F' has the character code 70, so both books test P124 for the same value.
      if (LastYearRowShownWithVariantF(r)) shown = st.p124 == 'F';
    } else {
      const Shown rule = ShownRule(r);
      shown = rule == Shown::Always || (rule == Shown::NonZero && (non_zero || values[kLedgerTotal] != 0)) ||
              (rule == Shown::P124Is70 && st.p124 == 70);
    }
    if (!shown) continue;
    std::string title = LedgerRowTitle(st.book, r);
    // The last entry of the book supplies the title here, as row 21 then holds a smaller set of
    // items in this year's book.
    if (r == 21 && st.p124 == 70) title = LedgerRowTitle(st.book, capacity);
    if (r == benefits_row && st.cafeterie) title = PadTo("Cafeterie", 32);
    if (r == voucher_row && st.voucher) title = PadTo("Hodnota poukázky, Flexipass", 32);
    if (levy && out.relation_marks[static_cast<std::size_t>(r - social_row)]) title += " (*)";
    add(values, std::move(title));
  }

  // The children claimed for the rebate in some month of the range.
  const auto claims = [from, to](core::TObject* item, int) {
    // The cast relies on the list handing over child rebate records. Item 3008 + m holds the claim
    // for month m, 3009 for January, and one accepted letter within the range is enough to keep
    // the child.
    auto* child = static_cast<payrolldata::Type_SlevaDeti_obj*>(item);
    for (int m = from; m <= to; ++m) {
      double value = 0;
      std::string letter;
      (void)child->GetItem({}, 3008 + m, value, letter, 0);
      if (letter == "1" || letter == "2" || letter == "3" || letter == "N") return true;
    }
    return false;
  };
  payrolldata::TExtObjectListSlevaDeti& children = payrolldata::BuildChildRebateList(e, claims);
  bool child_left_out = false;
  if (children.Count() > 0 && out.count < capacity) add({}, "-- Děti: daňové zvýhodnění");
  for (int i = 0; i < children.Count(); ++i) {
    // One notice covers this child and those after it, so the loop ends. When the third child
    // finds no room, i is 2 and the text speaks of child 3. The notice may be unset, and then the
    // children are left out silently.
    if (out.count + 1 > capacity) {
      child_left_out = true;
      if (too_many_children)
        too_many_children(e.ItemTextByCode(2981, 0),
                          std::to_string(i + 1) +
                              ". dítě (a případné další) už nelze zobrazit na mzdovém listu - málo řádků.\n"
                              "Kontaktujte prosím naši firmu");
      break;
    }
    payrolldata::Type_SlevaDeti_obj& child = *children.RecordAt(i);
    std::array<double, 14> values{};
    for (int m = from; m <= to; ++m) {
      double value = 0, mark = 0;
      std::string letter, unused;
      (void)child.GetItem({}, 3008 + m, value, letter, 0);
      (void)child.GetItem({}, 3022 + m, mark, unused, 0);
      // Packs letter and mark into one number, since the sheet holds only doubles: 1 to 3 stand
      // for themselves, N is 99, and the mark adds 100. A marked "2" becomes 102, which
      // LedgerCellText turns back into "ztpp 2". The total is not filled, so its cell stays blank.
      double v = letter == "1" ? 1 : letter == "2" ? 2 : letter == "3" ? 3 : letter == "N" ? 99 : 0;
      if (mark != 0) v += 100;
      values[static_cast<std::size_t>(m)] = v;
    }
    const auto text = [&child](int code) {
      double value = 0;
      std::string t;
      (void)child.GetItem({}, code, value, t, 0);
      return t;
    };
    // Set once, at the first child. From this output row on, LedgerCellText reads values as packed
    // codes and no longer as amounts.
    if (out.first_child == kNoChildRow) out.first_child = out.count + 1;
    add(values, text(3007) + " " + text(3003) + " " + text(3001) + "/" + text(3002));
  }
  // Explains the "(*)" put behind the levy titles. With two free rows a blank one goes before the
  // note, with one the note stands alone, and with none it is dropped. If a child was already left
  // out, the note is not tried.
  if ((out.relation_marks[0] || out.relation_marks[1]) && !child_left_out) {
    const std::string note = "(*) Sečtená hodnota za všechny pracovní poměry zaměstnance";
    if (out.count + 2 <= capacity) {
      add({}, {});
      add({}, note);
    } else if (out.count + 1 <= capacity) {
      add({}, note);
    }
  }
  // Stands after the last use of children, which refers to the list built for this employee.
  e.SetChildRebateList(nullptr);
}

// Takes an output row, not a ledger row number. Rows past the count and months outside the columns
// give an empty text.
std::string LedgerCellText(const TLedgerData& d, int row, int month) {
  if (row < 1 || row > d.count || month < 1 || month > kLedgerTotal) return {};
  const double value = d.values[static_cast<std::size_t>(row)][static_cast<std::size_t>(month)];
  if (d.first_child != kNoChildRow && row >= d.first_child) {
    auto v = static_cast<std::int64_t>(value);
    std::string text;
    if (v >= 100) {
      text = "ztpp ";
      v -= 100;
    }
    if (v == 99) return text + "N";
    return v == 0 ? text : text + std::to_string(v);
  }
  // The format goes by output row. This works for this year's book because the first row that can
  // drop out is 16, so rows 1 to 12 keep their ledger numbers; making an earlier row conditional
  // would shift the formats. Hours and row 6 are blank unless positive, whereas other rows are
  // blank only at exactly 0 and print negative amounts too.
  switch (row) {
    case 2: case 3: case 4: case 5: case 7: case 9: case 10: case 12:
      return value > 0 ? core::FormatRealFixed(6, 2, false, value) : std::string();
    case 6: return value > 0 ? core::FormatRealFixed(5, 1, false, value) : std::string();
    default: return value != 0 ? core::FormatRealFixed(8, 0, false, std::nearbyint(value)) : std::string();
  }
}

// ---- the view ----------------------------------------------------------------------

std::string MZLTTableIndexFilter::DepartmentText(master::Type_Kmen_obj& e) {
  const std::int32_t number = e.ItemIntegerByCodeFirst(1);
  if (DepartmentNames && EOLNazUt && EOLNazUt->FindByNumber(number) != nullptr) return EOLNazUt->NameByNumber(number);
  return std::to_string(number);
}

// True means the column is answered here, even if with an empty text. False passes the code on to
// the base view, so a new column has to return true or its text is lost.
bool MZLTTableIndexFilter::PersonalColumn(master::Type_Kmen_obj& e, int column, std::string& text) {
  const auto item = [&e](int code) { return core::TrimSpaces(e.ItemTextByCode(code, 0)); };
  const auto date = [&e](int code) { return PayrollLedgerDateText(e.ItemDateByCode(code, 0, true)); };
  // Last year's ledger of a record with item 5 set to 9 keeps the personal
  // lines empty and leaves the department, document and tax number lines to
  // the view's own columns.
  if (Settings.book == TLedgerBook::LastYear && e.ItemByteByCode(5, 0) == 9) {
    switch (column) {
      case 65001: case 65002: case 65003: case 65005: case 65006: case 65010: case 65011: case 65012:
      case 65013: case 65014: case 65015:
        text.clear();
        return true;
      case 65016: case 65017: case 65018: return false;
      default: break;
    }
  }
  switch (column) {
    case 10998: text = "OsCis_" + item(2) + " [" + item(4) + "]"; return true;
    case 65001: text = "Bydliště: " + e.AddressTextByCode(2); return true;
    case 65002: text = "Odchod do důch.: " + date(246); return true;
    case 65003:
      // The label takes 14 characters and the padded kind another 14, which makes up the 28 kept.
      text = core::utf8_substr("Druh důchodu: " + PensionKind(e.ItemByteByCode(245, 0)), 0, 28);
      return true;
    case 65004: text = RelationKind(e.ItemByteByCode(19, 0)); return true;
    case 65005:
      text = (e.ItemByteByCode(10, 0) != 0 ? "Narozena: " : "Narozen: ") + date(6);
      return true;
    case 65006: {
      const auto* insurer = EOLPojistovna ? EOLPojistovna->FindByInsurerCode(e.ItemByteByCode(288, 0)) : nullptr;
      text = "Zdravotní pojišťovna: " + (insurer ? insurer->InsurerShortName() : std::string());
      return true;
    }
    case 65007: text = "Os.číslo: " + item(2); return true;
    case 65008: text = RelationDetail(e.ItemByteByCode(19, 0), e.ItemByteByCode(18, 0)); return true;
    case 65009: {
      core::TYPDATUM end{};
      (void)e.DayBeforeEndDate(true, end);
      // The end date starts out empty, so a relation without an end falls into the "trvá" branch
      // and the call's result need not be looked at.
      text = "PP: " + date(17) + " - " + (core::IsEmptyDate(end) ? std::string("trvá") : core::DateToDotText(end));
      return true;
    }
    case 65010: {
      const std::string from = item(292);
      const core::TYPDATUM to = e.ItemDateByCode(293, 0, true);
      text = "Předch.PP: ";
      // Item 293 is printed as the day before, so 1 July appears as 30 June. With a start but no
      // end the range stays open, and with neither the label stands alone.
      if (!core::IsEmptyDate(to))
        text += from + " - " + core::DateToDotText(core::DayBefore(to));
      else if (!from.empty())
        text += from + " - ";
      return true;
    }
    case 65011:
      text = "Rodné číslo: " + item(12) + "/" + item(13);
      if (e.ItemByteByCode(94, 0) != 0) text += ", pro ZP: " + item(15) + "/" + item(16);
      return true;
    case 65012: text = "Rodné příjmení: " + item(259); return true;
    case 65013: text = "Rod. stav: " + MaritalStatus(e.ItemByteByCode(9, 0), e.ItemByteByCode(10, 0) != 0); return true;
    case 65014: text = "Státní občanství: " + item(261); return true;
    case 65015: text = "Nástup do zam.: " + date(41); return true;
    case 65016: text = DepartmentText(e); return true;
    case 65017: {
      auto* personal = dynamic_cast<master::Type_Pers_obj*>(e.PersonalRecord());
      // dynamic_cast also gives null for a null pointer, so a missing personnel record and one of
      // another type both end in an empty line.
      if (personal == nullptr) {
        text.clear();
        return true;
      }
      // A resident's permanent-residence document comes first.
      const bool resident = e.m().u8(master::kmen::REZIDENT) == 0;
      const master::TPersIdentityDocument doc = personal->PrimaryIdentityDocument(resident);
      text = "Doklad: " + core::TrimSpaces(doc.name) + " " + core::TrimSpaces(doc.number) +
             " Stát: " + core::TrimSpaces(doc.country);
      return true;
    }
    case 65018:
      text = e.ItemByteByCode(94, 0) != 0 ? "DIČ: " + item(1086) + "    " + item(389) : std::string();
      return true;
    default: return false;
  }
}

// Layout variant 1 lists employees as the payslip view does; any other layout lists the entries of
// the register.
int MZLTTableIndexFilter::RowCount(int list) {
  if (LayoutVariant == 1) return TPayslipBlockView::RowCount(list);
  return static_cast<int>(Register.size());
}

void MZLTTableIndexFilter::ReadBlock(const tableview::TEmployeeFilter& in_block, int last_month, bool keep_marked,
                                     const std::vector<std::int32_t>& records) {
  // Positional, each employee's sheets read as his ledger is worked out,
  // as a run over the whole company reads them.
  (void)SheetsOnDemandForRecords(in_block, 1, last_month, 2, false, false, keep_marked, records);
  for (int i = 0; EOLKmen && i < EOLKmen->Count(); ++i)
    if (auto* e = EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
}

// Returns true even when the personnel records could not be loaded. The failure only switches
// PersonalDataInBlocks off, and later blocks then skip the attempt.
bool MZLTTableIndexFilter::ReadBesideBlock() {
  // A block's records may stand where the block before's stood.
  computed_ = nullptr;
  // The ledgers are made without the personnel records where these cannot
  // be read; the load that failed has told why, once.
  if (PersonalDataInBlocks && !LoadPersonalData(false, true, -1)) PersonalDataInBlocks = false;
  return true;
}

bool MZLTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  text.clear();
  value = 0;
  if (LayoutVariant != 1) {
    if (row >= 0 && row < static_cast<int>(Register.size())) {
      const TLedgerRegisterEntry& entry = Register[static_cast<std::size_t>(row)];
      // The register uses codes from 63001 on for its own columns, while in layout variant 1 the
      // same codes are ledger titles. The layout therefore has to be tested before the code.
      switch (code) {
        case 63001: text = entry.name; break;
        case 63002: text = entry.personal_number; break;
        case 63003: text = entry.department; break;
        case 63004: text = std::to_string(entry.order); break;
        default: break;
      }
    }
    return true;
  }
  master::Type_Kmen_obj* e = row >= 0 && row < RowCount(list) ? RowEmployee(row, list) : nullptr;
  if (e == nullptr) return TPayslipBlockView::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  const int rows = LedgerRowCount(Settings.book);
  const bool cell = code >= LedgerCellColumn(1, 1) && code <= LedgerCellColumn(rows, kLedgerTotal);
  const bool title = code > LedgerTitleColumn(0) && code <= LedgerTitleColumn(rows);
  if (cell || title) {
    // Each employee is computed once, whichever of its cells comes first.
    if (computed_ != e) {
      // The key is the employee alone, so Settings must stay the same while the cells of one
      // employee are read.
      ComputeEmployeeLedger(*e, Settings, Data, Notice);
      computed_ = e;
    }
    if (title) {
      const int r = code - 63000;
      // A row past the count gives an empty text and still counts as answered, so a form with
      // fixed lines prints blanks below the last used row.
      if (r <= Data.count) text = Data.titles[static_cast<std::size_t>(r)];
      return true;
    }
    // Undoes the column numbering of 20 codes to a row. Code 60047 leaves 67, which is row 3,
    // month 7. Remainders of 0 or above kLedgerTotal lie between two rows' cells and stay empty.
    const int r = (code - 59980) / 20, m = (code - 59980) % 20;
    if (m >= 1 && m <= kLedgerTotal) {
      if (r <= Data.count) value = Data.values[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)];
      text = LedgerCellText(Data, r, m);
    }
    return true;
  }
  // Asked before the base view, so the texts of this ledger win wherever both know a code.
  if (PersonalColumn(*e, code, text)) return true;
  return TPayslipBlockView::GetRowItemByCode(row, key, list, value, text, occurrence, code);
}

MZLTTableIndexFilter* PayrollLedgerView() { return ViewSlot(); }
void SetPayrollLedgerView(MZLTTableIndexFilter* view) { ViewSlot() = view; }

}  // namespace pel::reports
