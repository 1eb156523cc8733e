/*
 * Places the heading, the radio group and the two buttons from top to bottom, each from the bottom
 * of the one above, after the longest text has set the form width.
 */
#include "sickleave/screens/engine/RadioChoiceLayout.h"

#include <algorithm>
#include <cmath>

namespace pel::sickleave::screens {

namespace {

constexpr int kMargin = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 21;
constexpr int kPixelsPerChar = 9;
constexpr int kMinFormWidth = 213;

// Skips UTF-8 continuation bytes, so a two-byte letter such as "é" counts once.
int Chars(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TRadioChoiceLayout RadioChoiceLayout(const std::string& heading, const std::vector<std::string>& texts) {
  int longest = Chars(heading);
  for (const std::string& t : texts) longest = std::max(longest, Chars(t));
  TRadioChoiceLayout l;
  l.form_width = std::max(2 * kMargin + kPixelsPerChar * longest, kMinFormWidth);
  // Equal gaps left, between and right of the buttons: the minimum width of 213 leaves 63 pixels,
  // 21 for each.
  const int gap = static_cast<int>(std::lround((l.form_width - 2 * kButtonWidth) / 3.0));
  l.heading = {0, 10, l.form_width, 31};
  l.group = {10, l.heading.top + l.heading.height + 10, l.form_width - kMargin,
             kMargin * (static_cast<int>(texts.size()) + 2)};
  const int buttons_top = l.group.top + l.group.height + 10;
  l.ok = {gap, buttons_top, kButtonWidth, kButtonHeight};
  l.cancel = {gap + kButtonWidth + gap, buttons_top, kButtonWidth, kButtonHeight};
  l.form_height = buttons_top + 42;  // the buttons and a margin of their height below them
  return l;
}

}  // namespace pel::sickleave::screens
