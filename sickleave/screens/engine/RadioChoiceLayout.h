#pragma once
// The geometry of the radio choice dialog, worked out from its texts: the
// form grows with the longest text (9 pixels a character) but is never
// narrower than 213 pixels.

#include <string>
#include <vector>

namespace pel::sickleave::screens {

struct TRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct TRadioChoiceLayout {
  int form_width = 0;
  int form_height = 0;  // the client height, 42 below the top of the buttons
  TRect heading, group, ok, cancel;
};

// Lengths are counted in characters of the UTF-8 texts.
[[nodiscard]] TRadioChoiceLayout RadioChoiceLayout(const std::string& heading, const std::vector<std::string>& texts);

}  // namespace pel::sickleave::screens
