#include "editors/master/engine/ItemSearchPlace.h"

#include "core/text/S_NUM.h"

namespace pel::editors::master {

namespace {

// The offset in fifths of the extent, rounded; -1 without an extent.
int fifths(int offset, int extent) {
  if (extent <= 0) return -1;
  return core::RoundHalfAwayToInt(static_cast<double>(offset) / (extent / 5.0));
}

}  // namespace

std::string ItemSearchPlaceText(int x, int y, int page_width, int page_height) {
  const int h = fifths(x, page_width);
  const int v = fifths(y, page_height);
  std::string text;
  if (h == 0) text = "vlevo";
  else if (h == 1) text = "téměř vlevo";
  else if (h == 2 || h == 3) text = "téměř uprostřed";
  else if (h == 4) text = "téměř vpravo";
  else if (h >= 5 && h <= 7) text = "vpravo";
  if (v == 0) text += " nahoře";
  else if (v == 1) text += " skoro nahoře";
  // "téměř uprostřed" says the middle for both directions.
  else if ((v == 2 || v == 3) && text != "téměř uprostřed") text += " skoro uprostřed";
  else if (v == 4) text += " skoro dole";
  else if (v >= 5 && v <= 7) text += " dole";
  return text;
}

}  // namespace pel::editors::master
