#include "kontroly/files/NarokDovolene.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "records/calendar/RocKal.h"
#include "kontroly/files/KmenVeta.h"
#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::kontroly {

namespace {

struct Date {
  int d = 0, m = 0, y = 0;
};

bool Before(const Date& a, const Date& b) {
  if (a.y != b.y) return a.y < b.y;
  if (a.m != b.m) return a.m < b.m;
  return a.d < b.d;
}

// Whole hours up, in hundredths.
std::int32_t HoursUp(double hundredths) { return RoundUpLimit(hundredths / 100.0) * 100; }

// The agreement's weekly time is set for the computation and put back
// whatever way it ends.
class WeeklyTimeGuard {
 public:
  WeeklyTimeGuard(TKmenVeta& mz, bool agreement) : mz_(mz), saved_(mz.i16(kmen::SKUTUVAZEK)), on_(agreement) {
    if (on_) mz_.set_i16(kmen::SKUTUVAZEK, 2000);
  }
  ~WeeklyTimeGuard() {
    if (on_) mz_.set_i16(kmen::SKUTUVAZEK, saved_);
  }
  WeeklyTimeGuard(const WeeklyTimeGuard&) = delete;
  WeeklyTimeGuard& operator=(const WeeklyTimeGuard&) = delete;

 private:
  TKmenVeta& mz_;
  std::int16_t saved_;
  bool on_;
};

// The day after, over month and year ends.
Date NextDay(Date d) {
  if (d.y == 0) return d;
  if (++d.d > DAYS_OF_MONTH(d.y, d.m)) {
    d.d = 1;
    if (++d.m > 12) {
      d.m = 1;
      ++d.y;
    }
  }
  return d;
}

void NoEntitlement(TKmenVeta& mz) {
  mz.set_i32(kmen::DOVNAROKHOD, 0);
  mz.set_i32(kmen::DOVKRACABSENCEHOD, 0);
}

}  // namespace

int RocniNarokKategorie(int category, std::int16_t rocninarokdovkat2) {
  // The days of a category are the payroll program's; a category without
  // days of its own keeps the stored value (-1).
  constexpr double kKeep = -1;
  const double days = payrolldata::AnnualHolidayDaysByCategory(category, kKeep, rocninarokdovkat2 / 10.0);
  if (days == kKeep) return -1;
  return core::RoundHalfAwayToInt(days * 10);
}

void STANOVENINAROKUNADOVOLENOU(TKmenVeta& mz, const TNarokDovParams& p,
                                const records::Type_RocKal_obj& calendar, int mode) {
  if (p.month < 1 || p.month > 12) throw core::RangeError("nárok na dovolenou: měsíc " + std::to_string(p.month));
  const int stav = mz.u8(kmen::PRACSTAV);
  const int kat = mz.u8(kmen::KATZPRAC);
  // 1. Out of employment or without holiday.
  if (stav == 10 || (stav > 19 && mz.u8(kmen::VYSTMES) == 0) || kat == 3 || kat == 4 || kat == 9) return;
  const int katdov = mz.u8(kmen::KATPRODOV);
  const int pomer = mz.u8(kmen::PRACPOMER);
  const bool agreement = JeDohoda(pomer);

  // 2. Entitlement of the category.
  const int by_category = RocniNarokKategorie(katdov, p.rocninarokdovkat2);
  if (by_category >= 0) mz.set_num(kmen::ROCNINAROKDOV, by_category);
  WeeklyTimeGuard guard(mz, agreement);
  const int uvazek = mz.i16(kmen::SKUTUVAZEK);
  auto hours_of_days = [&](int days) { return ROUNDORIG(static_cast<double>(days) * uvazek / 5.0); };

  // 3.
  if (mz.i16(kmen::TYDENUVAZVMES, p.month) == 0) mz.set_num(kmen::TYDENUVAZVMES, uvazek, p.month);
  // 4.
  if (katdov == 4 || katdov == 9) return;
  const core::TYPDATUM skutvystup = mz.date(kmen::SKUTVYSTUP);
  if (skutvystup.ROK != 0 && skutvystup.ROK < p.year) {
    NoEntitlement(mz);
    return;
  }

  // 5. The period of the year.
  Date end{31, 12, p.year};
  bool ends_in_year = false;
  if (skutvystup.ROK == p.year && mz.u8(kmen::DUVVYSTUPU) != 16) {
    end = Date{skutvystup.DEN, skutvystup.MES, skutvystup.ROK};
    ends_in_year = true;
  }
  const bool ends_this_month = ends_in_year && end.m == p.month;
  Date start{1, 1, p.year};
  if (mz.u16(kmen::NASTUPR) == p.year)
    start = Date{mz.u8(kmen::NASTUPD), mz.u8(kmen::NASTUPM), p.year};
  if (mz.u8(kmen::NAVAZUJICIPP) == 1 && mz.u16(kmen::PREDNASTR) == p.year)
    start = Date{mz.u8(kmen::PREDNASTD), mz.u8(kmen::PREDNASTM), p.year};
  const bool starts_this_month = start.y == p.year && start.m == p.month && !(start.d == 1 && start.m == 1);
  if (start.m < 1 || start.m > 12 || end.m < 1 || end.m > 12)
    throw core::RangeError("nárok na dovolenou: neplatné datum nástupu nebo výstupu");

  std::array<int, 12> month_days{};
  for (int m = 1; m <= 12; ++m) month_days[static_cast<std::size_t>(m - 1)] = calendar.DaysInMonth(m);
  // Day-weighted average of a monthly array in whole hundredths.
  auto weighted = [&](const master::Field& f, int current) {
    std::array<double, 12> stored{};
    for (int m = 1; m < p.month; ++m) stored[static_cast<std::size_t>(m - 1)] = mz.i16(f, m);
    const std::optional<double> average =
        payrolldata::HolidayWeightedAverage(stored, current, p.month, start.d, start.m, end.d, end.m, month_days);
    return average ? ROUNDORIG(*average) : current;
  };

  // 6. Entitlement changed during the year.
  if (p.month >= 2 && !agreement &&
      (katdov == 0 || katdov == 1 || katdov == 2 || katdov == 5 || katdov == 7 || katdov == 8)) {
    const int current = mz.i16(kmen::ROCNINAROKDOV);
    bool differs = false;
    for (int m = start.m; m < p.month; ++m) {
      if (mz.i16(kmen::ROCNARDOVVMES, m) == 0) mz.set_num(kmen::ROCNARDOVVMES, current, m);
      if (mz.i16(kmen::ROCNARDOVVMES, m) != current) differs = true;
    }
    if (differs) mz.set_num(kmen::ROCNINAROKDOV, weighted(kmen::ROCNARDOVVMES, current));
  }
  const int rocni = mz.i16(kmen::ROCNINAROKDOV);

  // 7. Weeks of employment.
  const int weeks = DNYODDO(start.y, start.m, start.d, end.d, end.m, end.y) / 7;
  if (weeks < 4) {
    NoEntitlement(mz);
    return;
  }

  // 8. Weekly time R.
  bool differs = false;
  for (int m = start.m; m <= p.month; ++m) {
    if (mz.i16(kmen::TYDENUVAZVMES, m) == 0) mz.set_num(kmen::TYDENUVAZVMES, uvazek, m);
    if (mz.i16(kmen::TYDENUVAZVMES, m) != uvazek) differs = true;
  }
  int r = uvazek;
  if (differs) r = p.month >= 2 ? weighted(kmen::TYDENUVAZVMES, uvazek) : mz.i16(kmen::TYDENUVAZVMES, 1);
  mz.set_num(kmen::TPD, r);
  if (r <= 0) {
    NoEntitlement(mz);
    return;
  }

  // 9. Non-worked hours, with the parental leave still ahead.
  std::int64_t u = mz.i32(kmen::DOVHODNEODPRAC);
  int parental_days = 0;
  if (stav == 3 && !agreement && (mode == 1 || mode == 2)) {
    Date from{1, p.month, p.year};
    bool counted = true;
    if (mode == 2) {
      from = Date{1, p.month + 1, p.year};
      counted = p.month <= 11 && !ends_this_month;
    }
    const core::TYPDATUM konrd = mz.date(kmen::KONRD);
    Date to = end;
    if (konrd.ROK == p.year && Before(Date{konrd.DEN, konrd.MES, konrd.ROK}, end)) {
      to = Date{konrd.DEN, konrd.MES, konrd.ROK};
      if (!(p.month < konrd.MES)) counted = false;
    }
    if (counted) parental_days = PRACDNYODDOROK(from.d, from.m, from.y, to.d, to.m, to.y);
    u += hours_of_days(parental_days);
  }

  // 10. Worked hours, with the working days still ahead.
  std::int64_t v = mz.i32(kmen::DOVHODODPRAC);
  if (!agreement) {
    int w = 0;
    if (mode == 1) {
      const Date from{starts_this_month ? start.d : 1, p.month, p.year};
      w = PRACDNYODDOROK(from.d, from.m, from.y, end.d, end.m, end.y);
    } else if (p.month <= 11 && !ends_this_month) {
      w = PRACDNYODDOROK(1, p.month + 1, p.year, end.d, end.m, end.y);
    }
    v += hours_of_days(w - parental_days);
  }

  // 11. Maternity: the rest of the year is counted from the day after its end,
  // less the holiday left from 2020 that is taken first.
  const core::TYPDATUM md_do = mz.date(kmen::MD_DO);
  const bool maternity = mode == 3 && mz.i16(kmen::ZUSTATMATDOV) > 0 && md_do.ROK == p.year;
  const bool after_maternity = mode == 3 && mz.i16(kmen::ZUSTATMATDOV) >= 1 && !agreement;
  std::int64_t a_hours = 0;  // A: hours available after the maternity leave
  int d_days = 0;            // d: working days from a to the end of the period
  std::int64_t carry = 0;    // c: holiday from 2020 for the next year, tenths of a day
  std::int64_t h2020 = static_cast<std::int64_t>(mz.i16(kmen::DOVZUSTAT2020)) - mz.i16(kmen::DOVCERPANI2020);
  Date a = NextDay(Date{md_do.DEN, md_do.MES, md_do.ROK});
  if (maternity) {
    if (p.month <= 11 && a.y == p.year) {
      mz.set_i32(kmen::ZUSTDOVPOMDHOD, 0);
      std::int64_t m_hours = 0;
      if (p.month < 12) m_hours = hours_of_days(PRACDNYODDOROK(1, p.month + 1, p.year, md_do.DEN, md_do.MES, md_do.ROK));
      u = hours_of_days(PRACDNYODDOROK(a.d, a.m, a.y, end.d, end.m, end.y));
      d_days = PRACDNYODDO(calendar, a.d, a.m, end.d, end.m);
      a_hours = hours_of_days(d_days);
      if (h2020 > 0) {
        const int whole = static_cast<int>(h2020 / 10);
        if (whole < d_days) {
          const std::int32_t half = h2020 % 10 != 0 ? ROUNDORIG(uvazek / 10.0) : 0;
          const int s = SVATKYVDOVOLENE(calendar, a.d, a.m, whole);
          const std::int64_t taken = hours_of_days(whole + s) + half;
          m_hours += taken;
          u -= taken;
          a_hours -= ROUNDORIG(static_cast<double>(h2020) / 10.0 * uvazek / 5.0) + half;
          int holidays = 0, end_month = a.m, end_day = a.d;
          DATUMKONCEDOVOLENE(calendar, a.d, a.m, whole, holidays, end_month, end_day);
          a = NextDay(Date{end_day, end_month, p.year});
        } else {
          u = 0;
          a_hours = 0;
          m_hours += hours_of_days(PRACDNYODDOROK(a.d, a.m, a.y, end.d, end.m, end.y));
          carry = h2020 - 10LL * d_days;
        }
      }
      v = mz.i32(kmen::DOVHODODPRAC) + m_hours;
      u += mz.i32(kmen::DOVHODNEODPRAC);
    } else {
      // In December, or after a leave ending on 31 December, nothing of the
      // year is left to project; the non-worked hours already hold
      // DOVHODNEODPRAC and are not counted a second time.
      v = mz.i32(kmen::DOVHODODPRAC);
    }
  }

  // 12. Entitlement. Whole hundredths are exact as doubles.
  const std::int64_t v_before = v;
  const std::int64_t u_before = u;
  const std::optional<double> counted =
      payrolldata::CountedHolidayWork(static_cast<double>(v), static_cast<double>(u), static_cast<double>(r));
  if (!counted) {
    NoEntitlement(mz);
    return;
  }
  v = static_cast<std::int64_t>(*counted);
  // Statutory weeks.
  const double n_zakon = payrolldata::StatutoryHolidayDays(katdov, p.typorganizace) / 5;
  // The partial-year entitlement of weeks worked, whole hours up.
  auto partial_year = [&](std::int64_t hours) {
    const auto k = static_cast<double>(hours / r);
    return HoursUp(ROUNDORIG(k * rocni / 50.0 * r / 52.0));
  };
  std::int32_t narok = 0;
  if (weeks >= 52 && v == 52LL * r) {
    narok = ROUNDORIG(static_cast<double>(rocni) * r / 50.0);
    mz.set_num(kmen::DOVNAROKKATDOV7, HoursUp(5.0 * r));
    mz.set_num(kmen::DOVNAROKZAKON, HoursUp(static_cast<double>(n_zakon) * r));
  } else {
    const auto k = static_cast<double>(v / r);
    narok = ROUNDORIG(k * rocni / 50.0 * r / 52.0);
    mz.set_num(kmen::DOVNAROKKATDOV7, HoursUp(ROUNDORIG(k * 5 * r / 52.0)));
    mz.set_num(kmen::DOVNAROKZAKON, HoursUp(ROUNDORIG(k * n_zakon * r / 52.0)));
  }
  narok = HoursUp(narok);
  mz.set_i32(kmen::DOVNAROKHOD, narok);

  if (after_maternity) {
    // 13. The holiday left after the maternity leave; what of it is taken
    // this year counts as worked time, which raises the entitlement again.
    auto remainder = [&]() -> std::int64_t {
      return static_cast<std::int64_t>(mz.i32(kmen::DOVNAROKHOD)) + mz.i32(kmen::DOVUPRAVAHOD) +
             mz.i32(kmen::DOVPREVODHOD) + mz.i32(kmen::DOVDODATKOVAHOD) - mz.i32(kmen::DOVCERPANIHOD) -
             mz.i32(kmen::DOVKRACABSENCEHOD) + mz.i32(kmen::DOVZUSTPREDCHROKYHOD) -
             mz.i32(kmen::DOVCERPANILONSKEHOD);
    };
    const std::int64_t hours_per_day = uvazek / 5;
    std::int64_t rest = remainder();
    if (rest > 0) mz.set_i32(kmen::ZUSTDOVPOMDHOD, static_cast<std::int32_t>(rest));
    if (a_hours > 0 && carry <= 0 && hours_per_day > 0) {
      // Each round raises the remainder or stops; the entitlement is bounded
      // by A, so the rounds end.
      for (int round = 0; round < 100 && rest > 0; ++round) {
        const std::int32_t before = mz.i32(kmen::ZUSTDOVPOMDHOD);
        const std::int64_t taken = std::min(rest, a_hours);
        const int s = SVATKYVDOVOLENE(calendar, a.d, a.m, static_cast<int>(taken / hours_per_day));
        std::int64_t v2 = v_before + taken + hours_of_days(s);
        std::int64_t u2 = u_before - taken - hours_of_days(s);
        if (u2 <= 0) u2 = 0;
        if (v2 >= 12LL * r) v2 += std::min<std::int64_t>(u2, 20LL * r);
        mz.set_i32(kmen::DOVNAROKHOD, partial_year(v2));
        rest = remainder();
        if (rest > 0) mz.set_i32(kmen::ZUSTDOVPOMDHOD, static_cast<std::int32_t>(rest));
        if (mz.i32(kmen::ZUSTDOVPOMDHOD) <= before) break;
      }
    }
    // 14. What cannot be taken in the processed year.
    const std::int64_t zustat = mz.i32(kmen::ZUSTDOVPOMDHOD);
    std::int64_t q = 0;
    if (h2020 > 0) {
      if (h2020 / 10 < d_days) {
        q = std::max<std::int64_t>(0, zustat - hours_of_days(d_days - static_cast<int>(h2020 / 10)));
      } else {
        h2020 -= 10LL * d_days;
        q = zustat;
      }
    } else {
      q = std::max<std::int64_t>(0, zustat - a_hours);
    }
    // 15. The entitlement of the next year that the rest of the maternity
    // leave and the carried holiday earn.
    std::int64_t v_next = 0;
    if (md_do.ROK == p.year + 1) {
      v_next = hours_of_days(PRACDNYODDOROK(1, 1, p.year + 1, md_do.DEN, md_do.MES, md_do.ROK));
      carry = h2020;
    }
    std::int64_t next_entitlement = 0;
    if (carry > 0 || q > 0) {
      Date b = md_do.ROK == 0 ? Date{1, 1, p.year + 1} : NextDay(Date{md_do.DEN, md_do.MES, md_do.ROK});
      if (b.y <= p.year) b = Date{1, 1, p.year + 1};
      if (carry > 0) {
        int holidays = 0, end_month = b.m, end_day = b.d;
        DATUMKONCEDOVOLENEPRISTIROK(p.year, b.d, b.m, static_cast<int>(carry / 10), holidays, end_month, end_day);
        v_next += ROUNDORIG(static_cast<double>(uvazek) * static_cast<double>(carry) / 50.0) + hours_of_days(holidays);
        b = NextDay(Date{end_day, end_month, p.year + 1});
      }
      if (q > 0 && hours_per_day > 0) {
        std::int64_t previous = 0;
        std::int64_t q_round = q;
        for (int round = 0; round < 100; ++round) {
          const int s = b.y == p.year + 1
                            ? SVATKYVDOVOLENEPRISTIROK(p.year, b.d, b.m, static_cast<int>(q_round / hours_per_day))
                            : 0;
          std::int64_t v2 = v_next + q_round + hours_of_days(s);
          if (v2 < 4LL * r) break;
          if (v2 >= 12LL * r) v2 += 20LL * r;
          const std::int64_t o = partial_year(v2);
          next_entitlement = o;
          if (o == previous) break;
          previous = o;
          q_round = q + o;
        }
      } else {
        next_entitlement = rest;
      }
    }
    mz.set_i32(kmen::NAROKDOVPOMDPRISTIROKHOD, static_cast<std::int32_t>(next_entitlement));
    narok = mz.i32(kmen::DOVNAROKHOD);
  }

  // 16. Reduction for absence; a whole-year employee keeps two weeks.
  const bool whole_year = start.m == 1 && start.d == 1 && !ends_in_year;
  const std::int32_t ceiling = std::max<std::int32_t>(0, whole_year ? narok - 2 * r : narok);
  std::int32_t vyp = 0;
  const std::int32_t absence = mz.i32(kmen::DOVABSENCEHOD);
  const std::int32_t denni = mz.i16(kmen::DENNIUVAZ);
  if (!agreement && absence > 0 && denni > 0) vyp = std::min(absence / denni * denni, ceiling);
  mz.set_i32(kmen::DOVKRACABSENCEHODVYP, vyp);
  if (p.dovkratitzaabsenci == 0) mz.set_i32(kmen::DOVKRACABSENCEHOD, vyp);
}

}  // namespace pel::kontroly
