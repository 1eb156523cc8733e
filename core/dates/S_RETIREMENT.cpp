/*
 * Turns a birth date, sex and number of children into the date of reaching retirement age. The
 * packed and the updating entry points both go through RetirementDate, which takes an age in
 * months from AgeMonths, adds it to the birth date and fits the day to the target month. Three
 * zeros mean that nothing was computed, and both callers pass that on as an empty date.
 */
#include "core/dates/S_RETIREMENT.h"

#include "core/dates/S_DATE.h"

namespace pel::core {

namespace {

// Ages are whole months, so A(57, 4) is 688 and splits again with / 12 and % 12.
constexpr int A(int years, int months) { return years * 12 + months; }

// Women born 1939-1972 by children raised: none, 1, 2, 3 or 4, 5 and more.
constexpr int kWomen[][5] = {
    {A(57, 4), A(56, 0), A(55, 0), A(54, 0), A(53, 0)},   // 1939
    {A(57, 8), A(56, 4), A(55, 0), A(54, 0), A(53, 0)},   // 1940
    {A(58, 0), A(56, 8), A(55, 4), A(54, 0), A(53, 0)},   // 1941
    {A(58, 4), A(57, 0), A(55, 8), A(54, 4), A(53, 0)},   // 1942
    {A(58, 8), A(57, 4), A(56, 0), A(54, 8), A(53, 4)},   // 1943
    {A(59, 0), A(57, 8), A(56, 4), A(55, 0), A(53, 8)},   // 1944
    {A(59, 4), A(58, 0), A(56, 8), A(55, 4), A(54, 0)},   // 1945
    {A(59, 8), A(58, 4), A(57, 0), A(55, 8), A(54, 4)},   // 1946
    {A(60, 0), A(58, 8), A(57, 4), A(56, 0), A(54, 8)},   // 1947
    {A(60, 4), A(59, 0), A(57, 8), A(56, 4), A(55, 0)},   // 1948
    {A(60, 8), A(59, 4), A(58, 0), A(56, 8), A(55, 4)},   // 1949
    {A(61, 0), A(59, 8), A(58, 4), A(57, 0), A(55, 8)},   // 1950
    {A(61, 4), A(60, 0), A(58, 8), A(57, 4), A(56, 0)},   // 1951
    {A(61, 8), A(60, 4), A(59, 0), A(57, 8), A(56, 4)},   // 1952
    {A(62, 0), A(60, 8), A(59, 4), A(58, 0), A(56, 8)},   // 1953
    {A(62, 4), A(61, 0), A(59, 8), A(58, 4), A(57, 0)},   // 1954
    {A(62, 8), A(61, 4), A(60, 0), A(58, 8), A(57, 4)},   // 1955
    {A(63, 2), A(61, 8), A(60, 4), A(59, 0), A(57, 8)},   // 1956
    {A(63, 8), A(62, 2), A(60, 8), A(59, 4), A(58, 0)},   // 1957
    {A(63, 10), A(62, 8), A(61, 2), A(59, 8), A(58, 4)},  // 1958
    {A(64, 0), A(63, 2), A(61, 8), A(60, 2), A(58, 8)},   // 1959
    {A(64, 2), A(63, 8), A(62, 2), A(60, 8), A(59, 2)},   // 1960
    {A(64, 4), A(64, 2), A(62, 8), A(61, 2), A(59, 8)},   // 1961
    {A(64, 6), A(64, 6), A(63, 2), A(61, 8), A(60, 2)},   // 1962
    {A(64, 8), A(64, 8), A(63, 8), A(62, 2), A(60, 8)},   // 1963
    {A(64, 10), A(64, 10), A(64, 2), A(62, 8), A(61, 2)}, // 1964
    {A(65, 0), A(65, 0), A(64, 8), A(63, 2), A(61, 8)},   // 1965
    {A(65, 1), A(65, 1), A(65, 1), A(63, 8), A(62, 2)},   // 1966
    {A(65, 2), A(65, 2), A(65, 2), A(64, 2), A(62, 8)},   // 1967
    {A(65, 3), A(65, 3), A(65, 3), A(64, 8), A(63, 2)},   // 1968
    {A(65, 4), A(65, 4), A(65, 4), A(65, 2), A(63, 8)},   // 1969
    {A(65, 5), A(65, 5), A(65, 5), A(65, 5), A(64, 2)},   // 1970
    {A(65, 6), A(65, 6), A(65, 6), A(65, 6), A(64, 8)},   // 1971
    {A(65, 7), A(65, 7), A(65, 7), A(65, 7), A(65, 2)},   // 1972
};
constexpr int kWomenUpTo1938[5] = {A(57, 0), A(56, 0), A(55, 0), A(54, 0), A(53, 0)};

// The age grows by two months per birth year after 1935 and by one after 1965: 1964 gives 64 years
// 10 months, 1965 gives 65 years. Women born from 1973 come here too, starting at 65 years 8
// months, one month above the last table row.
int MenAge(int y) {
  if (y <= 1935) return A(60, 0);
  if (y <= 1964) return A(60, 0) + 2 * (y - 1935);
  if (y <= 1988) return A(65, 0) + (y - 1965);
  return A(67, 0);
}

// The result indexes the tables, so the count must not be negative.
int ChildrenColumn(int children) {
  if (children >= 5) return 4;
  if (children >= 3) return 3;
  return children;
}

int AgeMonths(int year, bool woman, int children) {
  if (!woman || year >= 1973) return MenAge(year);
  const int col = ChildrenColumn(children);
  if (year <= 1938) return kWomenUpTo1938[col];
  // Only 1939 to 1972 get here, which are rows 0 to 33. A woman born in 1956 with two children
  // reads row 17, column 2: 60 years 4 months.
  return kWomen[year - 1939][col];
}

}  // namespace

TYPDATUM RetirementDatePacked(TYPDATUM birth, bool woman, int children) {
  int bd = 0, bm = 0, by = 0;
  UnpackDate(birth, bd, bm, by);
  int d = 0, m = 0, y = 0;
  RetirementDate(by, bm, bd, d, m, y, children, woman);
  if (d == 0 && m == 0 && y == 0) return EmptyDate();
  return PackDate(d, m, y);
}

void RetirementDate(int birth_year, int birth_month, int birth_day, int& day, int& month, int& year, int children,
                    bool woman) {
  day = month = year = 0;
  if (birth_year == 0 || birth_month == 0 || birth_day == 0 || birth_year < 1800) return;
  const int age = AgeMonths(birth_year, woman, children);
  year = birth_year + age / 12;
  month = birth_month + age % 12;
  // One carry is enough: a month up to 12 plus a remainder up to 11 is at most 23.
  if (month > 12) {
    month -= 12;
    ++year;
  }
  const int last = year >= 1901 && year <= 2999 ? DaysInMonthOfYear(year, month) : 0;
  // A man born on 31 December 1960 needs 64 years 2 months; month 14 of 2024 becomes February
  // 2025, and day 31 is cut to 28.
  day = birth_day > last ? last : birth_day;
}

void UpdateRetirementDate(int code, int birth_day, int birth_month, int birth_year, bool woman, int children,
                          int mode, TYPDATUM& stored, bool& differs) {
  // The early returns leave this false, so false can also mean that nothing was compared.
  differs = false;
  if (mode >= 10 && mode <= 12) {
    mode -= 10;
  } else if (mode >= 0 && mode <= 2) {
    if (code >= 8) return;
  } else {
    return;
  }
  const bool empty = stored.DEN == 0 && stored.MES == 0 && stored.ROK == 0;
  if (mode == 1 && !empty) return;
  // Without a birth year there is nothing to compute; the stored date stays.
  if (birth_year == 0) return;
  // A known year with a missing month or day computes as all zero, so modes 0 and 2 then replace a
  // filled stored date with an empty one.
  int d = 0, m = 0, y = 0;
  RetirementDate(birth_year, birth_month, birth_day, d, m, y, children, woman);
  const TYPDATUM computed{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m),
                                static_cast<std::uint16_t>(y)};
  // Compared before the write, because afterwards the two would be equal.
  differs = !(computed == stored);
  if (mode == 0 || mode == 1 || (mode == 2 && differs)) stored = computed;
}

}  // namespace pel::core
