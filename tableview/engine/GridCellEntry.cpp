/*
 * Decides what the grid's cell entry does with typed text, without touching a window or keeping
 * state between calls. Pick-list entry compares texts by their part before " [", and the exit
 * decision builds on that look-up, the number test and the caller's check to restore, refuse or
 * accept. Mask and blank tests work on text alone, while the automatic advance reads the grid
 * through a callback.
 */
#include "tableview/engine/GridCellEntry.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

std::string Trim(std::string_view s) { return core::TrimSpaces(s); }

bool SameNoCase(std::string_view a, std::string_view b) { return core::utf8_equal_no_case(a, b); }

// Both sides are cut or left whole alike, then trimmed. The scan goes on after a first hit because
// a second one makes the result ambiguous.
int FindBy(const std::vector<TPickItem>& items, std::string_view value, bool cut) {
  const std::string want = Trim(cut ? CutBeforeBracket(value) : value);
  int found = kNoPickItem;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string have = Trim(cut ? CutBeforeBracket(items[i].text) : items[i].text);
    if (!SameNoCase(have, want)) continue;
    if (found != kNoPickItem) return kAmbiguousPickItem;
    found = static_cast<int>(i);
  }
  return found;
}

}  // namespace

std::string CutBeforeBracket(std::string_view text) {
  const auto p = text.find(" [");
  return std::string(p == std::string_view::npos ? text : text.substr(0, p));
}

int FindPickItem(const std::vector<TPickItem>& items, std::string_view value) {
  const int i = FindBy(items, value, true);
  // A single hit or none is final; only ambiguity goes on to the whole texts.
  if (i != kAmbiguousPickItem) return i;
  // Several items share the part before " [": only one whole item text
  // equal to the whole value settles it.
  const int whole = FindBy(items, value, false);
  // With items "5 [a]" and "5 [b]", the value "5 [b]" gives index 1, while "5" matches neither
  // whole text and stays ambiguous.
  return whole >= 0 ? whole : kAmbiguousPickItem;
}

// An empty typed text is a prefix of everything, so it gives the first item of a non-empty list.
int CompletePickItem(const std::vector<TPickItem>& items, std::string_view typed) {
  const std::string want = core::utf8_lower(typed);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (core::utf8_lower(items[i].text).starts_with(want)) return static_cast<int>(i);
  return kNoPickItem;
}

std::optional<TDecimalNumberShape> DecimalNumberMask(std::string_view mask) {
  if (mask.starts_with('!')) mask.remove_prefix(1);
  const auto separator = mask.find_first_of(".,");
  // At least one place is needed on each side of the separator, which also makes the
  // first-character test below possible.
  if (separator == std::string_view::npos || separator == 0 || separator + 1 >= mask.size()) return std::nullopt;
  const std::string_view whole = mask.substr(0, separator), decimals = mask.substr(separator + 1);
  const auto digits_only = [](std::string_view part, std::string_view allowed) {
    return part.find_first_not_of(allowed) == std::string_view::npos;
  };
  // A second separator lands in the decimals and fails here, so "99.99.99" is no decimal mask.
  // "!#999.90" passes with 4 whole places, the '#' counted, 2 decimals and a sign.
  if (!digits_only(whole.substr(1), "90") || !digits_only(whole.substr(0, 1), "#90") || !digits_only(decimals, "90"))
    return std::nullopt;
  return TDecimalNumberShape{.whole_digits = static_cast<int>(whole.size()),
                             .decimals = static_cast<int>(decimals.size()),
                             .signed_number = whole.front() == '#'};
}

bool IsBlankCellText(std::string_view text) {
  const std::string t = Trim(text);
  return t.empty() || t == "." || t == ":" || t == "00:00" || t == "00000.00.00";
}

bool IsEmptyCellText(std::string_view text) {
  return IsBlankCellText(text) ||
         std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool IsEmptyColumnText(std::string_view text, bool zeros_empty) {
  if (IsEmptyCellText(text)) return true;
  if (!zeros_empty) return false;
  // These zeros are compared as spelled, not as numbers.
  const std::string t = Trim(text);
  return t == "0" || t == "0.00" || t == "00:00" || t == "0.0";
}

bool MinusSignOk(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  const auto minus = text.find('-');
  if (minus == std::string_view::npos) return true;
  // " -5" passes since both positions are 1; "5-" and "--5" fail.
  return minus == first && text.find('-', minus + 1) == std::string_view::npos;
}

bool IsFreeNumberText(std::string_view text) {
  const std::string t = Trim(text);
  // A lone "-" passes as a number just begun, before the conversion test could reject it.
  if (t.empty() || t == "-") return true;
  std::string dotted = t;
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  return core::IsNumberText(dotted);
}

std::string PickNotFoundMessage(std::string_view short_caption) {
  return "Zadaná hodnota položky \"" + std::string(short_caption) +
         "\" ve výběru nenalezena,\n\rzadejte jinou hodnotu nebo ukončete ESC";
}

std::string PickAmbiguousMessage(std::string_view short_caption) {
  return "Zadaná hodnota položky \"" + std::string(short_caption) +
         "\" není jednoznačná, ukončete ESC , nebo vyberte jinou hodnotu";
}

// Esc is handled first, so leaving never depends on the text. After that the look-up result picks
// the branch: no item, several items, or one item that must still pass the check.
TPickExitResult DecidePickExit(const std::vector<TPickItem>& items, const TPickExitInput& in) {
  TPickExitResult r;
  if (in.key == 27) {
    r.action = TPickExit::Restore;
    return r;
  }
  std::string value = CutBeforeBracket(in.combo_text);
  // The look-up gets the uncut text, as the bracket part may be what settles an ambiguity.
  const int i = FindPickItem(items, in.combo_text);
  const auto refuse = [&r](std::string message) {
    r.action = TPickExit::Refuse;
    r.message = std::move(message);
    return r;
  };
  const auto accept_free = [&r, &in] {
    r.action = TPickExit::AcceptFree;
    r.cell_text = Trim(CutBeforeBracket(in.combo_text));
    return r;
  };
  if (i == kNoPickItem) {
    // Editor kinds 4 and 5 accept text that is not in the list: 4 tests it as a number for the
    // numeric kinds, 5 hands it to the check. Other kinds refuse it.
    if (in.editor_kind == 4) {
      using core::TTypDat;
      const bool number =
          in.kind == TTypDat::TDReal || in.kind == TTypDat::TDCurrency || in.kind == TTypDat::TDCurrency3;
      if (number && !IsFreeNumberText(value)) return refuse(kNotNumberMessage);
      return accept_free();
    }
    if (in.editor_kind == 5) {
      std::string message;
      if (in.check && !in.check(value, message)) return refuse(message);
      return accept_free();
    }
    return refuse(PickNotFoundMessage(in.short_caption));
  }
  if (i == kAmbiguousPickItem) return refuse(PickAmbiguousMessage(in.short_caption));

  // The check works on a copy, so the text before correction stays available for the comparison
  // and the second look-up.
  std::string corrected = value;
  std::string message;
  if (in.check && !in.check(corrected, message)) return refuse(message);
  int j = i;
  // A corrected value may belong to another item, so it is looked up first, then the uncorrected
  // one. Both can fail, for instance when i was settled only by its bracket part, and then i
  // itself stands.
  if (Trim(corrected) != Trim(value)) {
    j = FindPickItem(items, corrected);
    if (j < 0) j = FindPickItem(items, value);
    if (j < 0) j = i;
  }
  const std::string item_cut = CutBeforeBracket(items[static_cast<std::size_t>(j)].text);
  // The item's spelling wins when only case or outer blanks differ; otherwise the corrected text
  // goes into the cell, even if no item carries it.
  const std::string combo = SameNoCase(Trim(item_cut), Trim(corrected)) ? item_cut : CutBeforeBracket(corrected);
  int chosen = j;
  // When several items share the part before " [", the one selected in the combo is preferred. The
  // range test covers -1 for no selection.
  if (in.selected >= 0 && in.selected < static_cast<int>(items.size()) &&
      SameNoCase(Trim(CutBeforeBracket(items[static_cast<std::size_t>(in.selected)].text)), Trim(combo)))
    chosen = in.selected;
  const TPickItem& item = items[static_cast<std::size_t>(chosen)];
  // The attached value is the chosen item's own: its recorded position
  // counts in the list as it was built, which a sorted list no longer is.
  r.action = TPickExit::AcceptItem;
  r.item = chosen;
  r.position = item.has_order ? item.position : chosen;
  r.value = item.has_order ? item.value : 0;
  r.cell_text = Trim(combo);
  return r;
}

std::optional<std::pair<int, int>> NextAdvanceCell(const TAdvanceGrid& grid, int col, int row,
                                                   bool skip_personal_number) {
  // With fewer than two columns the wrap to column 1 would ask for a cell outside the grid.
  if (col < 0 || grid.col_count < 2 || !grid.cell) return std::nullopt;
  const TAdvanceCell start = grid.cell(col, row);
  const auto look = [](const TAdvanceCell& c) { return c.lookup.empty() ? std::string("XXXXX") : c.lookup; };
  const std::string start_look = look(start);
  int c = col;
  int r = row;
  for (;;) {
    // Column 0 is passed over on wrapping: with 3 columns and 3 rows, (2, 1) leads to (1, 2), and
    // after (2, 2) there is nothing.
    if (++c >= grid.col_count) {
      c = 1;
      if (++r >= grid.row_count) return std::nullopt;
    }
    const TAdvanceCell cand = grid.cell(c, r);
    if (!cand.editable) continue;
    if (skip_personal_number && cand.ident == "Y1a") continue;
    // Group rules hold only in the starting row and not for unit 228; in a later row an editable
    // cell is taken whatever its group.
    if (r == row && cand.unit != 228) {
      bool skip = false;
      if (cand.unit == start.unit) {
        skip = cand.has_value_list && look(cand) != start_look;
      } else {
        // In another group, a column is skipped once one to its left in that group has a look-up
        // other than the start's. If columns 2 and 3 form such a group, the cursor may stop at 2
        // but not at 3.
        for (int k = 1; k < c && !skip; ++k) {
          const TAdvanceCell left = grid.cell(k, r);
          skip = left.unit == cand.unit && look(left) != start_look;
        }
      }
      if (skip) continue;
    }
    return std::make_pair(c, r);
  }
}

// Each later part brings its own separator, so overwrite with message "x" gives "Přepis | x".
std::string StatusText(bool overwrite, bool auto_advance, bool offer_previous, const std::string& message) {
  std::string s;
  if (overwrite) s += "Přepis";
  if (auto_advance) s += "/ Posun zapnut";
  if (offer_previous) s += "/ Doplňování povoleno";
  if (!message.empty()) s += " | " + message;
  return s;
}

}  // namespace pel::tableview
