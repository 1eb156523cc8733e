/*
 * Stateless tables that turn a form kind into an action with its code, and a menu tag into a
 * letter; a number without a case gives Nothing with code 0, or 0 as the letter.
 */
#include "tableview/engine/GridFormCommands.h"

namespace pel::tableview {

TDoubleClickHandOver DoubleClickHandOver(int form_kind) {
  using K = TDoubleClickHandOver::TKind;
  switch (form_kind) {
    case 4: case 15: case 42:
      return {K::MarkRowAndHandOver, 1};
    case 6: case 7: case 8: case 10: case 13: case 14: case 16: case 18:
    case 20: case 21: case 22: case 23: case 24: case 25: case 35: case 36: case 37:
    case -9: case -10: case -13: case -14: case -16: case -17: case -22:
      return {K::HandOver, 1};
    case 33:
      return {K::HandOver, 2};
    case 34:
      return {K::HandOver, 34};
    default:
      return {};
  }
}

// This table is separate from the double click's, so a new kind must be entered in each one that
// should act on it: kind 34 gives code 34 there and 1 here, and kind 42 is listed only there.
TDoubleClickHandOver EnterHandOver(int form_kind) {
  using K = TDoubleClickHandOver::TKind;
  switch (form_kind) {
    case 3:
      return {K::TakeOver, 0};
    case 4: case 15:
      return {K::MarkRowAndHandOver, 1};
    case 6: case 7: case 10: case 13: case 14: case 16: case 18: case 20: case 21:
    case 23: case 24: case 25: case 33: case 34:
    case -9: case -10: case -13: case -14: case -16: case -17: case -22:
      return {K::HandOver, 1};
    default:
      return {};
  }
}

char BrowserLetter(int tag) {
  switch (tag) {
    case 1: return 'e';
    case 2: return 'i';
    case 3: return 'f';
    case 4: return 'c';
    case 5: return 'o';
    case 6: return 'x';
    default: return 0;
  }
}

}  // namespace pel::tableview
