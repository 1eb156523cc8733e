/*
 * Holds the editor's field rules as functions of their arguments alone, with no window, file or
 * shared state behind them. The tag, colour and key rules each answer one question on their own,
 * while SicknessBasePeriods builds its rows by stepping from the decisive period with next_month
 * and previous_month.
 */
#include "editors/master/engine/EditorFieldStates.h"

#include <cstdio>

namespace pel::editors::master {

int MarkReadOnlyTag(int tag) {
  if (tag < 0) return tag;
  return tag == 0 ? kZeroTagMark : -tag;
}

int UnmarkReadOnlyTag(int tag) {
  if (tag >= 0) return tag;
  return tag == kZeroTagMark ? 0 : -tag;
}

std::optional<TRgb> FieldColour(bool read_only, TFieldColourCase when) {
  if (read_only) {
    if (when == TFieldColourCase::Focused) return TRgb{50, 255, 28};
    return TRgb{192, 220, 193};
  }
  switch (when) {
    case TFieldColourCase::Focused: return TRgb{255, 255, 176};
    case TFieldColourCase::Left: return std::nullopt;
    case TFieldColourCase::Switched: return TRgb{255, 255, 255};
  }
  return std::nullopt;
}

namespace {
constexpr int kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kF1 = 112, kF12 = 123;
bool is_function_key(int k) { return k >= kF1 && k <= kF12; }
}  // namespace

bool ReadOnlyComboKeyDownPasses(int k) {
  return k == kEnd || k == kHome || k == kLeft || k == kRight || is_function_key(k);
}

bool ReadOnlyComboKeyUpPasses(int k) { return k == kLeft || k == kRight || is_function_key(k); }

int TBasePeriod::days() const {
  if (month < 1 || month > 12) return 0;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap years: 2024 and 2000 give 29 days, 1900 gives 28.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

std::string TBasePeriod::label() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u/%u", static_cast<unsigned>(month), static_cast<unsigned>(year));
  return buf;
}

namespace {
TBasePeriod next_month(TBasePeriod p) {
  if (p.month == 0 && p.year == 0) return p;
  if (p.month >= 12) return {1, static_cast<std::uint16_t>(p.year + 1)};
  return {static_cast<std::uint8_t>(p.month + 1), p.year};
}
TBasePeriod previous_month(TBasePeriod p) {
  // The empty period must be caught first: stepping back from 0/0 would otherwise give month 12 of
  // year 65535, since the year is unsigned.
  if (p.month == 0 && p.year == 0) return p;
  if (p.month <= 1) return {12, static_cast<std::uint16_t>(p.year - 1)};
  return {static_cast<std::uint8_t>(p.month - 1), p.year};
}
}  // namespace

std::array<TBasePeriod, kSicknessBaseRows> SicknessBasePeriods(TBasePeriod decisive, TBasePeriod processing) {
  std::array<TBasePeriod, kSicknessBaseRows> rows{};
  rows[0] = previous_month(decisive);
  rows[1] = decisive;
  // Each row builds on the one before: a decisive period 11/2024 gives 12/2024 in row 2, 01/2025
  // in row 3 and 10/2025 in row 12. An empty decisive period leaves all of them empty.
  for (int i = 2; i <= 12; ++i) rows[i] = next_month(rows[i - 1]);
  rows[13] = processing;
  return rows;
}

}  // namespace pel::editors::master
