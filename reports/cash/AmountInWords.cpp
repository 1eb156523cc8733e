/*
 * Spells whole crowns as one Czech word and splits an amount into notes and coins. The spelling
 * works down from hundreds of millions to units: each step appends its words and keeps the
 * remainder for the next. The split works the same way by repeated division, with special handling
 * for the two largest notes. The key lookups turn a column key into an index that is shared by the
 * four tables and the counts.
 */
#include "reports/cash/AmountInWords.h"

namespace pel::reports {

// The four tables run in parallel, largest value first. CountDenominations also relies on 5000
// being index 0 and 2000 index 1.
const std::array<std::int32_t, kDenominationCount> DenominationValues{5000, 2000, 1000, 500, 200, 100,
                                                                      50,   20,   10,   5,   2,   1};
const std::array<const char*, kDenominationCount> DenominationCountKeys{
    "_M5000", "_M2000", "_M1000", "_M500", "_M200", "_M100", "_M50", "_M20", "_M10", "_M5", "_M2", "_M1"};
const std::array<const char*, kDenominationCount> DenominationSumKeys{
    "_MS5000", "_MS2000", "_MS1000", "_MS500", "_MS200", "_MS100",
    "_MS50",   "_MS20",   "_MS10",   "_MS5",   "_MS2",   "_MS1"};
const std::array<const char*, kDenominationCount> DenominationHeadings{
    "5000", "2000", "1000", "500", "200", "100", "50", "20", "10", "5", "2", "1"};

std::string HundredsInWords(int hundreds) {
  static const char* const kWords[] = {"jednosto", "dvěstě", "třista", "čtyřista", "pětset",
                                       "šestset",  "sedmset", "osmset", "devětset"};
  return hundreds >= 1 && hundreds <= 9 ? kWords[hundreds - 1] : "";
}

std::string DigitInWords(int digit) {
  static const char* const kWords[] = {"", "jeden", "dva", "tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"};
  return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

std::string BelowHundredInWords(int number) {
  static const char* const kTeens[] = {"deset",    "jedenáct", "dvanáct",   "třináct",  "čtrnáct",
                                       "patnáct",  "šestnáct", "sedmnáct",  "osmnáct",  "devatenáct"};
  static const char* const kTens[] = {"dvacet",    "třicet",    "čtyřicet", "padesát",
                                      "šedesát",   "sedmdesát", "osmdesát", "devadesát"};
  if (number < 0 || number > 99) return "";
  if (number < 10) return DigitInWords(number);
  if (number < 20) return kTeens[number - 10];
  return kTens[number / 10 - 2];
}

// 1234 gives "jeden" and "tisíc", then "dvěstě", "třicet" and "čtyři", joined to
// "jedentisícdvěstětřicetčtyři".
std::string AmountInWords(std::int32_t amount) {
  if (amount < 0 || amount >= 1'000'000'000) return "";
  std::int32_t a = amount;
  std::string w;
  if (a >= 100'000'000) {
    w += HundredsInWords(a / 100'000'000);
    a %= 100'000'000;
    // With no millions left below the hundreds the next block is skipped, so the noun has to be
    // added here. The thousands do the same further down.
    if (a / 1'000'000 == 0) w += "miliónů";
  }
  if (a >= 1'000'000) {
    const int c = a / 1'000'000;
    w += BelowHundredInWords(c);
    if (c <= 19) {
      w += c == 1 ? "milión" : c <= 4 ? "milióny" : "miliónu";
    } else {
      const int d = c % 10;
      w += DigitInWords(d);
      w += d == 1 ? "milión" : (d >= 2 && d <= 4) ? "milióny" : "miliónu";
    }
    a %= 1'000'000;
  }
  if (a >= 100'000) {
    w += HundredsInWords(a / 100'000);
    a %= 100'000;
    if (a / 1000 == 0) w += "tisíc";
  }
  if (a >= 1000) {
    const int c = a / 1000;
    w += BelowHundredInWords(c);
    // The noun follows the last digit from 20 up, but the whole number below that: 22 takes
    // "tisíce" and 12 takes "tisíc".
    int d = c;
    if (c >= 20) {
      d = c % 10;
      w += DigitInWords(d);
    }
    w += d >= 2 && d <= 4 ? "tisíce" : "tisíc";
    a %= 1000;
  }
  if (a >= 100) {
    w += HundredsInWords(a / 100);
    a %= 100;
  }
  w += BelowHundredInWords(a);
  // Below 20 the word is already complete; without the test 15 would become "patnáctpět".
  if (a >= 20) w += DigitInWords(a % 10);
  return w;
}

TDenominationCounts CountDenominations(std::int32_t amount, const TDenominationRules& rules) {
  TDenominationCounts counts{};
  std::int32_t p = amount;
  if (rules.positive_only && p < 1) return counts;
  if (rules.notes5000 == 'A') {
    counts[0] = p / 5000;
    p %= 5000;
  } else if (rules.notes5000 == 'X') {
    // One 5000 goes back into the remainder: 12000 gives 2, reduced to 1, and leaves 2000 + 5000 =
    // 7000 for the smaller values. Exactly 5000 gives no such note at all.
    counts[0] = p / 5000;
    if (counts[0] >= 1) {
      --counts[0];
      p = p % 5000 + 5000;
    } else {
      p %= 5000;
    }
  }
  if (rules.notes2000) {
    counts[1] = p / 2000;
    p %= 2000;
  }
  // The last value is 1, so nothing is left over and the counts times their values add up to the
  // amount.
  for (int k = 2; k < kDenominationCount; ++k) {
    counts[k] = p / DenominationValues[k];
    p %= DenominationValues[k];
  }
  return counts;
}

int DenominationIndexOfCountKey(const std::string& key) {
  for (int k = 0; k < kDenominationCount; ++k)
    if (key == DenominationCountKeys[k]) return k;
  return -1;
}

int DenominationIndexOfSumKey(const std::string& key) {
  for (int k = 0; k < kDenominationCount; ++k)
    if (key == DenominationSumKeys[k]) return k;
  return -1;
}

}  // namespace pel::reports
