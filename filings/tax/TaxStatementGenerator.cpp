/*
 * Builds the yearly tax statement and its four annexes from payroll data held in memory and writes
 * them as fixed-length record files. The Build, Accumulate and Fill functions turn input into rows
 * or a record and return nullopt when a value doesn't fit; the Create functions ask the user, call
 * them, write the new files and then delete the edited ones. That order matters, because an edited
 * file takes precedence over a new one when an annex is loaded. A refused overwrite ends a Create
 * function with true, as a choice and not a failure. Sums run in 64 bits and are checked before
 * they are narrowed.
 */
#include "filings/tax/TaxStatementGenerator.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <tuple>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::filings::tax {

namespace {

constexpr const char* kGenericFailure = "Nepodařilo se vytvořit vše správně";

void ShowError(const std::string& text) { platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E'}); }

bool Fits(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Sums of 32-bit values; false once a sum leaves the range.
struct TSum32 {
  // The sum keeps its full 64-bit value, but ok never turns back to true: adding 1 to 2147483647
  // and then taking 1 away ends in range with ok false.
  std::int64_t value = 0;
  bool ok = true;
  void Add(std::int64_t v) {
    value += v;
    if (!Fits(value)) ok = false;
  }
};

// The day is cut to the length of the next month: 31 January 2026 gives 28 February 2026. December
// rolls over into January of the next year, so 15 December 2025 gives 15 January 2026.
core::TYPDATUM OneMonthAfter(int day, int month, int year) {
  int m = month + 1, y = year;
  if (m > 12) {
    m = 1;
    ++y;
  }
  const int last = core::DaysInMonthOfYear(y, m);
  return core::TYPDATUM{static_cast<std::uint8_t>(day > last ? last : day), static_cast<std::uint8_t>(m),
                        static_cast<std::uint16_t>(y)};
}


std::string StateText(bool out) { return out ? "OUT" : "IN"; }

// The statement is made in December after the computation: in another
// month or state the user is asked first, with the period he is in.
bool AskAboutPeriod(const TTaxStatementCompany& c, const std::string& caption, const std::string& lines) {
  // No is the preset answer, and anything other than Yes counts as a refusal.
  return platform::dialog_host().ask(
             platform::Message{caption,
                               "Vyúčtování je obvyklé zpracovávat s daty za prosinec po výpočtu.\r" + lines +
                                   std::to_string(c.processed_month) + " " + StateText(c.state_out) +
                                   "\rChcete pokračovat?",
                               'Q'},
             platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

// A progress window over one annex's run, closed however the run ends.
class ProgressBar {
 public:
  // The constructor opens the window and the destructor closes it, so an early return in the
  // caller needs no call of its own.
  ProgressBar(const std::string& caption, long count)
      : handle_(platform::dialog_host().progress_begin(caption, 0, count)) {}
  ~ProgressBar() { platform::dialog_host().progress_end(handle_); }
  // A copy would hold the same handle and end the same progress window twice.
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  int handle_;
};

// The edited file exists: may it go? "Přílohy č. n" or the forms.
bool MayOverwrite(const std::string& edited, const std::string& what) {
  std::error_code ec;
  // Without an edited file there is nothing to lose, so the user is not asked.
  if (!std::filesystem::exists(platform::resolve_path_case(edited), ec)) return true;
  return platform::dialog_host().ask(
             platform::Message{"Přepsat?",
                               "Soubor s daty " + what + " Daňového přiznání již existuje\r"
                               "a již jste do něj provedli úpravy. Pokud jej chcete vytvořit znovu,\r"
                               "tak o všechny tyto úpravy přijdete. Chcete přesto pokračovat?",
                               'Q'},
             platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

template <int N>
std::vector<std::uint8_t> AnnexBytes(const std::vector<Type_DanPrijPril_obj<N>>& rows) {
  // Row i starts at byte 499 * i, and only its data bytes are copied over the zeros. The row
  // number is not written; the position stands for it. No rows give no bytes, which Load reads
  // back as an empty annex.
  std::vector<std::uint8_t> bytes(rows.size() * kTaxAnnexFileRecordLength, 0);
  for (std::size_t i = 0; i < rows.size(); ++i)
    std::memcpy(bytes.data() + i * kTaxAnnexFileRecordLength, rows[i].Data().data(), Type_DanPrijPril_obj<N>::kDataBytes);
  return bytes;
}

// Merges neighbouring adjustments of the same period and month into one row. The input must
// therefore keep such records together: if another selected key comes between them, they end up in
// two rows. The first selected record of a run fills the row's dates and months, and later ones
// only change the amount.
template <int N>
std::optional<std::vector<Type_DanPrijPril_obj<N>>> BuildCorrectionRows(const TTaxStatementInput& input) {
  static_assert(N == 3 || N == 4);
  // A settlement day of 0 means it is not set, and the 15th is used.
  const int day = input.settlement_day == 0 ? 15 : input.settlement_day;
  std::vector<Type_DanPrijPril_obj<N>> rows;
  Type_DanPrijPril_obj<N> pending;
  // Zero in either key means that no run is open yet. That lets flush be called before the first
  // run without adding an empty row.
  std::uint16_t key_period = 0;
  std::uint8_t key_month = 0;
  std::int64_t amount = 0;
  const TTaxField& f_amount = N == 3 ? annex3::kc_castka : annex4::b_kc_castka;
  // Closes the open run: checks the 64-bit amount, stores it and appends a copy of pending. The
  // row number is the vector's size before the append, so numbers run from 0 without gaps.
  auto flush = [&]() -> bool {
    if (key_period == 0 || key_month == 0) return true;
    if (!Fits(amount)) return false;
    pending.SetInt(f_amount, static_cast<std::int32_t>(amount));
    pending.SetRowNumber(static_cast<std::int32_t>(rows.size()));
    rows.push_back(pending);
    return true;
  };
  for (const TTaxAdjustmentRecord& r : input.adjustments) {
    const bool selected = N == 3 ? (r.totals[0] || r.totals[1] || r.totals[2] || r.totals[6])
                                 : (r.totals[3] || r.totals[7]);
    // Skipped records leave before the key comparison, so they don't split a run.
    if (!selected) continue;
    const bool earlier_year = N == 3 ? r.totals[6] != 0 : r.totals[7] != 0;
    if (r.period != key_period || r.month != key_month) {
      if (!flush()) return std::nullopt;
      pending = Type_DanPrijPril_obj<N>();
      amount = 0;
      key_period = r.period;
      key_month = r.month;
      int correction_month = 0;
      // The period has two meanings. For an earlier year it holds that year, and the record's
      // month becomes the correction month. Otherwise it holds the correction month itself, and
      // the record's month is the one being corrected. With day 15, period 5 and month 3, the row
      // gets mesic_nespr 3 and mesic_opr 5 (or their annex 4 counterparts), with dates 15 April
      // and 15 June.
      if (earlier_year) {
        pending.SetText(N == 3 ? annex3::pr_opr : annex4::b_pr_opr, "D");
        pending.SetInt(N == 3 ? annex3::rok_nespr : annex4::b_rok_nespr, r.period);
        correction_month = r.month;
      } else {
        // In this branch the period goes into a one-byte month field, so a value that a byte can't
        // hold fails the build.
        if (r.period > 255) return std::nullopt;
        pending.SetText(N == 3 ? annex3::pr_opr : annex4::b_pr_opr, N == 3 ? "Z" : "M");
        pending.SetInt(N == 3 ? annex3::mesic_nespr : annex4::b_mesic_nespr, r.month);
        pending.SetInt(N == 3 ? annex3::rok_nespr : annex4::b_rok_nespr, kTaxStatementYear);
        pending.SetDate(N == 3 ? annex3::d_puvsraz : annex4::b_d_puvsraz, OneMonthAfter(day, r.month, kTaxStatementYear));
        correction_month = r.period;
      }
      pending.SetInt(N == 3 ? annex3::mesic_opr : annex4::b_mesic_opr, correction_month);
      pending.SetInt(N == 3 ? annex3::rok_opr : annex4::b_rok_opr, kTaxStatementYear);
      pending.SetDate(N == 3 ? annex3::d_dodsraz : annex4::b_d_dodsraz,
                      OneMonthAfter(day, correction_month, kTaxStatementYear));
    }
    // Annex 3 adds every amount. Annex 4 adds those with totals[7] set and subtracts the rest, so
    // 300 under totals[3] followed by 100 under totals[7] gives -200.
    if (N == 3 || r.totals[7] != 0)
      amount += r.amount;
    else
      amount -= r.amount;
  }
  // The loop closes a run only when the next one starts, so the last run has to be closed here or
  // it would be lost.
  if (!flush()) return std::nullopt;
  return rows;
}

bool Before(const core::TYPDATUM& a, const core::TYPDATUM& b) {
  // Year is compared first, then month, then day, so 31 December 2025 comes before 1 January 2026.
  return std::tie(a.ROK, a.MES, a.DEN) < std::tie(b.ROK, b.MES, b.DEN);
}
bool IsEmpty(const core::TYPDATUM& d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }

bool CountsInAnnex1(const TTaxStatementInput& in, const TTaxStatementEmployee& e) {
  const core::TYPDATUM D{1, 12, kTaxStatementYear};
  // An empty date means no limit and must be tested first, since all zeros would otherwise compare
  // as earlier than any real date. An entry on 1 December still counts.
  if (!IsEmpty(e.entry) && Before(D, e.entry)) return false;
  // The end must lie after 1 December: an end on the 1st leaves the employee out, one on the 2nd
  // keeps him in.
  if (!IsEmpty(e.end) && !Before(D, e.end)) return false;
  // Once December is closed, its sheet decides: a sheet with status 0 and no taxable income
  // excludes the employee, while having no sheet does not. Before that, the flag y3j decides
  // instead.
  if (in.company.processed_month == 12 && in.company.state_out) {
    const TTaxStatementMonth& dec = e.months[11];
    if (dec.has_sheet && dec.headcount_status == 0 && dec.taxable_income == 0) return false;
  } else if (e.y3j) {
    return false;
  }
  return true;
}

}  // namespace

// Counts employees per place of work and turns the counters that are not zero into rows: the
// company first, then the places in input order, then those whose place was not found. The
// counters run parallel to input.places, so both must be indexed alike.
std::optional<std::vector<Type_DanPrijPril1_obj>> BuildTaxStatementAnnex1Rows(const TTaxStatementInput& input) {
  std::vector<std::int64_t> counters(input.places.size(), 0);
  std::int64_t company = 0, unassigned = 0;
  auto place_index = [&](std::int32_t number) -> int {
    // Number 0 means no place and never matches a list entry. If two places share a number, the
    // first one gets the employees.
    if (number == 0) return -1;
    for (std::size_t i = 0; i < input.places.size(); ++i)
      if (input.places[i].number == number) return static_cast<int>(i);
    return -1;
  };
  // Employees are counted in December only: a statement of an earlier month
  // keeps just the company row.
  if (input.company.processed_month == 12)
    for (const TTaxStatementEmployee& e : input.employees) {
      if (!CountsInAnnex1(input, e)) continue;
      std::int64_t* counter = &company;
      // An employee's own place wins, and if it isn't in the list he goes to unassigned, not to
      // the default. Only an employee without a place falls to the default place, and to the
      // company row when that isn't found either.
      if (e.place != 0) {
        const int i = place_index(e.place);
        counter = i >= 0 ? &counters[static_cast<std::size_t>(i)] : &unassigned;
      } else if (const int d = place_index(input.default_place); d >= 0) {
        counter = &counters[static_cast<std::size_t>(d)];
      }
      // The counter is raised before the test, so 65535 employees in one row still pass and one
      // more fails the whole annex.
      if (++*counter > 65535) return std::nullopt;
    }
  std::vector<Type_DanPrijPril1_obj> rows;
  Type_DanPrijPril1_obj company_row;
  company_row.SetText(annex1::naz_vykonu, input.company.P012);
  if (company != 0) {
    company_row.SetInt(annex1::poc_zam, static_cast<std::int32_t>(company));
    rows.push_back(company_row);
  }
  for (std::size_t i = 0; i < input.places.size(); ++i) {
    if (counters[i] == 0) continue;
    const TTaxStatementPlace& p = input.places[i];
    Type_DanPrijPril1_obj row;
    row.SetInt(annex1::c_obce_zuj, p.zuj_code);
    row.SetText(annex1::naz_obce_zuj, p.zuj_name);
    row.SetInt(annex1::c_zko, p.second_code);
    row.SetText(annex1::naz_zko, p.second_name);
    row.SetText(annex1::naz_vykonu, p.name);
    row.SetInt(annex1::poc_zam, static_cast<std::int32_t>(counters[i]));
    rows.push_back(row);
  }
  if (unassigned != 0) {
    Type_DanPrijPril1_obj row;
    row.SetText(annex1::naz_vykonu, "Místo výkonu nebo obec nezadané v 2.9.7.");
    row.SetInt(annex1::poc_zam, static_cast<std::int32_t>(unassigned));
    rows.push_back(row);
  }
  // With nobody counted, the annex still gets one row: the company's, with its name but no
  // headcount set.
  if (rows.empty()) rows.push_back(company_row);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].SetRowNumber(static_cast<std::int32_t>(i));
  return rows;
}

std::optional<TTaxStatementMonths> AccumulateTaxStatementMonths(const TTaxStatementInput& input) {
  const int M = input.company.processed_month;
  if (M < 1 || M > 12) return std::nullopt;
  // Slot 0 is left unused so that the index is the month itself; the input arrays start at 0,
  // hence the m - 1 below.
  std::array<TSum32, 13> tax{}, bonus{}, staff{};
  for (const TTaxStatementEmployee& e : input.employees)
    for (int m = 1; m <= M; ++m) {
      const TTaxStatementMonth& s = e.months[static_cast<std::size_t>(m - 1)];
      tax[m].Add(s.tax_after_rebates);
      bonus[m].Add(s.bonus);
      // An employee adds at most one per month, and only with a sheet that shows a headcount
      // status or taxable income above zero.
      if (s.has_sheet && (s.headcount_status > 0 || s.taxable_income > 0)) staff[m].Add(1);
    }
  // B reads the booked amounts and C the concerned ones, both with month and line counted from 1,
  // so B(1, 5) is booked[0][4].
  auto B = [&](int m, int l) { return input.booked[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(l - 1)]; };
  auto C = [&](int m, int l) { return input.concerned[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(l - 1)]; };

  TTaxStatementMonths out;
  const std::int64_t r1 = -B(1, 5), r2 = -B(2, 5), r3 = -B(3, 5);
  std::int64_t best = r1;
  int F = 3;
  if (r1 != 0) F = 1;
  if (r2 >= best) {
    best = r2;
    F = 2;
  }
  if (r3 >= best) F = 3;
  out.refund_month = F;

  TSum32 s250, s246;
  for (int m = 1; m <= M; ++m) {
    s250.Add(B(m, 5));
    s246.Add(B(m, 6));
  }
  if (!s250.ok || !s246.ok) return std::nullopt;

  std::array<TSum32, 11> year{};
  for (int m = 1; m <= M; ++m) {
    // Monthly sums are tested before use, because the flag alone tells that a sum left the 32-bit
    // range on the way.
    if (!tax[m].ok || !bonus[m].ok || !staff[m].ok) return std::nullopt;
    const std::int64_t t = tax[m].value, b = bonus[m].value;
    std::array<std::int64_t, 12> T{};
    // Column 1 takes the concerned amounts and column 2 the booked ones, on the same base t.
    // Columns 3, 6, 7 and 10 are never assigned and stay zero.
    T[1] = t + C(m, 1) + C(m, 2) + C(m, 3);
    T[2] = t + B(m, 1) + B(m, 2) + B(m, 3);
    T[4] = m == F ? -s250.value : 0;
    T[5] = b + C(m, 4) - (m == F ? s246.value : 0);
    T[11] = t + B(m, 1) + B(m, 2) + B(m, 3) + B(m, 5) + B(m, 6) - b - B(m, 4);
    // Columns 8 and 9 build on the ones above and must come after them. With 5000 in column 1,
    // 1200 in column 4 and 300 in column 5, column 8 is 1500 and column 9 is 3500.
    T[8] = T[4] + T[5];
    T[9] = T[1] - T[3] - T[4] - T[5];
    for (int k = 1; k <= 11; ++k) {
      if (!Fits(T[static_cast<std::size_t>(k)])) return std::nullopt;
      out.T[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(m)] = static_cast<std::int32_t>(T[static_cast<std::size_t>(k)]);
      year[static_cast<std::size_t>(k - 1)].Add(T[static_cast<std::size_t>(k)]);
    }
    out.staff[static_cast<std::size_t>(m)] = static_cast<std::int32_t>(staff[m].value);
  }
  for (int k = 1; k <= 11; ++k) {
    if (!year[static_cast<std::size_t>(k - 1)].ok) return std::nullopt;
    // Slot 13 of each column holds the year's sum, behind the months in slots 1 to 12.
    // FillTaxStatementRecord reads it as the column sum.
    out.T[static_cast<std::size_t>(k - 1)][13] = static_cast<std::int32_t>(year[static_cast<std::size_t>(k - 1)].value);
  }
  return out;
}

std::optional<Type_DanPrijVyuct_obj> FillTaxStatementRecord(const TTaxStatementInput& input,
                                                           const TTaxStatementMonths& months) {
  const TTaxStatementCompany& c = input.company;
  Type_DanPrijVyuct_obj r;
  FillTaxIdentity(r, vd6::kIdentity, c);

  r.SetText(vd6::dokument, "VD6");
  r.SetText(vd6::k_rozl, "--");
  r.SetText(vd6::k_uladis, "DPZ");
  r.SetText(vd6::vdadpz_typ, "B");
  const int M = c.processed_month;
  r.SetDate(vd6::zdobd_od, core::TYPDATUM{1, 1, kTaxStatementYear});
  // The period ends on the last day of the processed month, so March gives 1 January to 31 March.
  r.SetDate(vd6::zdobd_do, core::TYPDATUM{static_cast<std::uint8_t>(core::DaysInMonthOfYear(kTaxStatementYear, M)),
                                          static_cast<std::uint8_t>(M), kTaxStatementYear});
  for (int m = 1; m <= 12; ++m) {
    const std::int32_t n = months.staff[static_cast<std::size_t>(m)];
    // The record takes the headcount as an unsigned 16-bit number, so a larger one is refused here
    // instead of being cut by the cast.
    if (n < 0 || n > 65535) return std::nullopt;
    r.SetEmployees(m, static_cast<std::uint16_t>(n));
  }
  TSum32 total5, total6;
  for (int m = 1; m <= 12; ++m) {
    total5.Add(input.booked[static_cast<std::size_t>(m - 1)][4]);
    total6.Add(input.booked[static_cast<std::size_t>(m - 1)][5]);
  }
  // The negated sums need their own test: -2147483648 fits in 32 bits, but its opposite does not.
  if (!total5.ok || !total6.ok || !Fits(-total5.value) || !Fits(-total6.value)) return std::nullopt;
  r.SetInt(vd6::uhrndopl, static_cast<std::int32_t>(-total6.value));
  r.SetInt(vd6::uhrnprepl, static_cast<std::int32_t>(-total5.value));

  int row = 0;
  for (int m = 1; m <= 12; ++m) {
    const std::int64_t v = input.booked[static_cast<std::size_t>(m - 1)][4];
    if (v == 0) continue;
    if (!Fits(-v)) return std::nullopt;
    // The form has three refund rows, filled in month order, each naming the month after the
    // booking: -800 booked in February gives month 3 and amount 800.
    if (row < 3) {
      r.SetRefundRow(++row, TTaxRefundRow{core::TYPDATUM{}, static_cast<std::uint8_t>(m + 1),
                                          static_cast<std::int32_t>(-v), 0});
      continue;
    }
    // Further refunds are only shown to the user to be copied down. The record is still completed
    // and the function goes on.
    platform::dialog_host().show_message(platform::Message{
        "Důležité info",
        "Na formuláři jsou k dispozici pouze tři řádky pro: měsíc a částku vratky daně\r"
        "Vy jste ovšem vraceli víckrát, opište si prosím následující měsíc a částku, které nevejdou:\r"
        "Měsíc: " + std::to_string(m + 1) + " " + ", částka: " + std::to_string(-v),
        'I'});
  }
  // The table is stored by column and then month, while the record is addressed by month and then
  // column.
  for (int m = 1; m <= 12; ++m)
    for (int k = 1; k <= 11; ++k)
      r.SetMonthValue(m, k, months.T[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(m)]);
  for (int k = 1; k <= 11; ++k) r.SetColumnSum(k, months.T[static_cast<std::size_t>(k - 1)][13]);
  if (!CheckTaxStatementSummaryLines(r)) return std::nullopt;
  return r;
}

std::optional<std::vector<Type_DanPrijPril3_obj>> BuildTaxStatementAnnex3Rows(const TTaxStatementInput& input) {
  return BuildCorrectionRows<3>(input);
}

std::optional<std::vector<Type_DanPrijPril4_obj>> BuildTaxStatementAnnex4Rows(const TTaxStatementInput& input) {
  return BuildCorrectionRows<4>(input);
}

std::optional<std::vector<Type_DanPrijPril2_obj>> BuildTaxStatementAnnex2Rows(
    int processed_month, const std::vector<TTaxAnnex2Employee>& employees, core::TExtInfotext* protocol) {
  std::vector<Type_DanPrijPril2_obj> rows;
  // Out-of-range months are pulled to the nearest end here, 0 to 1 and 13 to 12, whereas
  // AccumulateTaxStatementMonths refuses them.
  const int M = processed_month < 1 ? 1 : processed_month > 12 ? 12 : processed_month;
  for (const TTaxAnnex2Employee& e : employees) {
    bool belongs = false;
    TSum32 income, wages, fees, advances, withheld, days;
    for (int m = 1; m <= M; ++m) {
      const TTaxAnnex2Month& x = e.months[static_cast<std::size_t>(m - 1)];
      // One month with taxable income and no concurrent value above zero is enough. The sums then
      // cover all months up to M, including those that don't meet the condition.
      if (x.concurrent <= 0 && x.taxable > 0) belongs = true;
      // Widening the first operand makes the whole addition run in 64 bits; two large 32-bit
      // values could overflow before Add saw them.
      income.Add(std::int64_t{x.gross} + x.base_increase);
      wages.Add(x.taxable);
      fees.Add(std::int64_t{x.board_fees} + x.board_fees2);
      advances.Add(std::int64_t{x.tax_from_wages} + x.deduction48 + x.deduction49);
      // Withheld tax is the advances plus special-rate tax and refund. Wage tax 1000 with
      // deductions 100 and 50 gives advances of 1150; special-rate tax 300 and refund -200 bring
      // this to 1250.
      withheld.Add(std::int64_t{x.tax_from_wages} + x.special_rate_tax + x.deduction48 + x.deduction49 + x.refund);
      days.Add(x.fund_days);
    }
    // This comes before the range test, so an employee who doesn't belong in the annex can't fail
    // it with his sums.
    if (!belongs) continue;
    if (!income.ok || !wages.ok || !fees.ok || !advances.ok || !withheld.ok || !days.ok || days.value < 0 ||
        days.value > 65535)
      return std::nullopt;
    Type_DanPrijPril2_obj row;
    row.SetInt(annex2::h_kc_prijmy, static_cast<std::int32_t>(income.value));
    row.SetInt(annex2::h_kc_mzdy, static_cast<std::int32_t>(wages.value));
    row.SetInt(annex2::h_kc_odmeny, static_cast<std::int32_t>(fees.value));
    row.SetInt(annex2::h_kc_zalohy, static_cast<std::int32_t>(advances.value));
    row.SetInt(annex2::h_sraz_dan, static_cast<std::int32_t>(withheld.value));
    row.SetInt(annex2::h_delka_vyk, static_cast<std::int32_t>(days.value));
    row.SetText(annex2::h_k_stat, e.state);
    row.SetText(annex2::h_prijmeni, e.surname);
    row.SetText(annex2::h_jmeno, e.first_name);
    row.SetDate(annex2::h_d_naroz, e.birth);
    row.SetText(annex2::h_naz_obce, e.town);
    row.SetText(annex2::h_ulice, e.street);
    row.SetText(annex2::h_c_pop_or, e.house_number);
    row.SetText(annex2::h_psc, e.postcode);
    row.SetText(annex2::h_dic, e.tax_id);
    std::string kind = TaxCompanyCode(e.tax_id_kind);
    // A tax ID whose kind is "-" is written as "D", with a warning if a protocol was passed. An
    // empty kind is not "-" and stays empty.
    if (!e.tax_id.empty() && kind == "-") {
      kind = "D";
      if (protocol) {
        protocol->AddLine("Varování: Zaměstnanec [osobní číslo: " + e.personal_number + "] " + e.surname + " " +
                              e.first_name +
                              " má vyplněno DIČ, ale nemá vyplněn nový údaj (2018) 2m-Typ daňové identifikace",
                          core::kLineWarning);
        protocol->AddLine("Pro tuto nabídku nastavíme Typ \"D\" (DIČ), ale !! změňte si přímo v 1.1. u zaměstnance "
                          "v záložce Osobní údaje",
                          core::kLinePlain);
        protocol->AddLine("----------", core::kLinePlain);
      }
    }
    row.SetText(annex2::h_typ_dic, kind);
    row.SetText(annex2::h_c_pasu, e.document_number);
    const char letter = IdentityDocumentTypeLetter(e.document_kind);
    // An unknown document kind comes back as the zero character and is stored as empty text, not
    // as a one-character string.
    row.SetText(annex2::h_typ_pasu, letter ? std::string(1, letter) : std::string());
    row.SetText(annex2::h_k_stat_pasu, e.document_state);
    row.SetRowNumber(static_cast<std::int32_t>(rows.size()));
    rows.push_back(row);
  }
  return rows;
}

bool CreateTaxStatementAnnex2(int processed_month, const std::vector<TTaxAnnex2Employee>& employees,
                              const TTaxStatementPaths& paths, core::TExtInfotext* protocol) {
  if (!MayOverwrite(paths.edited_annex[1], "Přílohy č. 2")) return true;
  const ProgressBar bar("Vytvoření přílohy č. 2 vyúčtování daně z příjmů", static_cast<long>(employees.size()));
  const auto rows = BuildTaxStatementAnnex2Rows(processed_month, employees, protocol);
  if (!rows) {
    ShowError(kGenericFailure);
    return false;
  }
  std::string error;
  if (!platform::write_file_atomically(platform::resolve_path_case(paths.new_annex[1]), AnnexBytes<2>(*rows), &error)) {
    ShowError("Nepodařilo se uložit větu Přílohy č. 2 Vyúčtování daně z příjmů do souboru:\r" + paths.new_annex[1]);
    return false;
  }
  std::error_code ec;
  const std::string edited = platform::resolve_path_case(paths.edited_annex[1]);
  // The edited file goes only after the new one is written, so a failed write keeps the user's
  // changes. It has to go, though, because Load would otherwise keep choosing it over the new
  // file.
  if (std::filesystem::exists(edited, ec) && !std::filesystem::remove(edited, ec)) {
    ShowError("Nepodařilo se smazat soubor\r" + edited);
    return false;
  }
  return true;
}

// Handles annexes 1, 3 and 4; any other number leaves bytes unset and ends in the failure message.
// It doesn't ask before the edited file is deleted, so the caller has to, as
// CreateTaxStatementAnnex1 does.
bool CreateTaxStatementAnnexFile(int annex, const TTaxStatementInput& input, const TTaxStatementPaths& paths) {
  std::optional<std::vector<std::uint8_t>> bytes;
  if (annex == 1) {
    if (const auto rows = BuildTaxStatementAnnex1Rows(input)) bytes = AnnexBytes<1>(*rows);
  } else if (annex == 3) {
    if (const auto rows = BuildTaxStatementAnnex3Rows(input)) bytes = AnnexBytes<3>(*rows);
  } else if (annex == 4) {
    if (const auto rows = BuildTaxStatementAnnex4Rows(input)) bytes = AnnexBytes<4>(*rows);
  }
  if (!bytes) {
    ShowError(annex == 1 ? "Nepodařilo se zapsat do některé z vět Přílohy č.1" : kGenericFailure);
    return false;
  }
  const auto i = static_cast<std::size_t>(annex - 1);
  const std::string what = "Přílohy č. " + std::to_string(annex);
  std::string error;
  if (!platform::write_file_atomically(platform::resolve_path_case(paths.new_annex[i]), *bytes, &error)) {
    ShowError("Nepodařilo se uložit větu " + what + " Vyúčtování daně z příjmů do souboru:\r" + paths.new_annex[i]);
    return false;
  }
  std::error_code ec;
  const std::string edited = platform::resolve_path_case(paths.edited_annex[i]);
  if (std::filesystem::exists(edited, ec) && !std::filesystem::remove(edited, ec)) {
    ShowError("Nepodařilo se smazat soubor\r" + edited);
    return false;
  }
  return true;
}

bool MayCreateTaxStatementAnnex1(const TTaxStatementCompany& c) {
  // The headcount of 1 December is known only in December's period.
  if (c.processed_month != 12) {
    platform::dialog_host().show_message(
        platform::Message{"Nemáte období 12/2026",
                          "Do Přílohy č.1 se uvádějí zaměstnanci, kteří jsou ve stavu k 1.12.\r"
                          "To ve vašem případě nelze zjistit",
                          'W'});
    return false;
  }
  // With December closed there is no question; while it is still open, the user decides.
  return c.state_out || AskAboutPeriod(c, "IN?",
                                        "Údaj počet zaměstnanců k 1.12. nemusí být správně vyplněn.\r"
                                        "Teď jste nastavení v měsíci: ");
}

bool CreateTaxStatementAnnex1(const TTaxStatementInput& input, const TTaxStatementPaths& paths) {
  if (!MayOverwrite(paths.edited_annex[0], "Přílohy č. 1")) return true;
  const ProgressBar bar("Vytvoření Přílohy č.1 Vyúčtování daně z příjmů", static_cast<long>(input.employees.size()));
  return CreateTaxStatementAnnexFile(1, input, paths);
}

bool CreateTaxStatementFiles(const TTaxStatementInput& input, const TTaxStatementPaths& paths) {
  const TTaxStatementCompany& c = input.company;
  // The two refusals differ: declining to overwrite returns true, declining the unusual period
  // returns false. CreateTaxStatementWithAnnexes therefore goes on to annex 2 after the first and
  // stops after the second.
  if (!MayOverwrite(paths.edited_statement, "formulářů")) return true;
  if ((c.processed_month != 12 || !c.state_out) &&
      !AskAboutPeriod(c, "Jiný měsíc? IN? ", "Teď jste ale nastaveni v měsíci: "))
    return false;
  // All questions come before any computing or writing, so a No here leaves every file as it was.
  // Annex 2 is not asked about, as it has its own function.
  for (const int n : {1, 3, 4})
    if (!MayOverwrite(paths.edited_annex[static_cast<std::size_t>(n - 1)], "Přílohy č. " + std::to_string(n)))
      return true;

  // Everything in memory first: a run that fails here has touched nothing.
  const auto months = AccumulateTaxStatementMonths(input);
  // The record is filled only if the months succeeded, since dereferencing an empty optional would
  // be undefined.
  const auto record = months ? FillTaxStatementRecord(input, *months) : std::nullopt;
  const auto annex1 = BuildTaxStatementAnnex1Rows(input);
  const auto annex3 = BuildTaxStatementAnnex3Rows(input);
  const auto annex4 = BuildTaxStatementAnnex4Rows(input);
  if (!months || !record || !annex1 || !annex3 || !annex4) {
    ShowError(kGenericFailure);
    return false;
  }
  std::vector<std::uint8_t> statement(static_cast<std::size_t>(kTaxStatementFileRecordLength), 0);
  PackTaxStatementRecord(record->RecordBuffer(), statement);
  // Index 1 is missing because annex 2 is written separately.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {paths.new_statement, statement},
      {paths.new_annex[0], AnnexBytes<1>(*annex1)},
      {paths.new_annex[2], AnnexBytes<3>(*annex3)},
      {paths.new_annex[3], AnnexBytes<4>(*annex4)},
  };
  // Each new file is replaced whole; the edited files go only once every
  // new one is in place, so the user's edits survive a failed write.
  for (const auto& [path, bytes] : files) {
    std::string error;
    if (!platform::write_file_atomically(platform::resolve_path_case(path), bytes, &error)) {
      ShowError("Nepodařilo se uložit větu parametrů Vyúčtování daně z příjmů do souboru:\r" + path);
      // Writing stops at the first failure. Files earlier in the list have already been replaced
      // by then, but no edited file has been deleted.
      return false;
    }
  }
  for (const std::string& edited :
       {paths.edited_statement, paths.edited_annex[0], paths.edited_annex[2], paths.edited_annex[3]}) {
    std::error_code ec;
    const std::string p = platform::resolve_path_case(edited);
    if (std::filesystem::exists(p, ec) && !std::filesystem::remove(p, ec)) {
      ShowError("Nepodařilo se smazat soubor\r" + p);
      return false;
    }
  }
  return true;
}

bool CreateTaxStatementWithAnnexes(const TTaxStatementInput& input,
                                   const std::vector<TTaxAnnex2Employee>& annex2_employees,
                                   const TTaxStatementPaths& paths, core::TExtInfotext* protocol) {
  // Annex 2 is started only if the statement and the other annexes returned true.
  return CreateTaxStatementFiles(input, paths) &&
         CreateTaxStatementAnnex2(input.company.processed_month, annex2_employees, paths, protocol);
}

int TaxCompanyNumber(const std::string& text) {
  try {
    // Reading stops at the first character that is not part of the number, so "12ab" gives 12.
    // Text without a leading number, or one too large for int, throws and becomes 0.
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// Takes the first byte only, so the code is expected to be a plain ASCII character.
std::string TaxCompanyCode(const std::string& text) { return text.empty() ? std::string() : text.substr(0, 1); }

}  // namespace pel::filings::tax
