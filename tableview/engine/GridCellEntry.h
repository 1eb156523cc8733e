#pragma once
// The window-free rules of cell entry in the grid edit form `THrprik`: the
// pick list's look-up, completion and exit decision, the blank and empty
// forms of a cell text, the minus-sign check of number masks, the automatic
// advance to the next cell and the form's status text. The form feeds them
// from its grid and carries out what they answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/S_Typ.h"

namespace pel::tableview {

// One entry of the pick list `Nabidka`: its text and, when its list's
// builder gave one, the order object (position before sorting, value).
struct TPickItem {
  std::string text;
  bool has_order = false;
  int position = 0;
  int value = 0;
};

// The cell as it was when it was entered (`TBunka`).
struct TBunka {
  std::string OldText;
  std::string Text;
  int Col = 0;
  int Row = 0;
  std::string Message;
  long long CellValue = 0;
  bool Saved = false;
};

inline constexpr int kNoPickItem = -1;
inline constexpr int kAmbiguousPickItem = -2;

// The part of an item text before " [" (the whole text without one).
[[nodiscard]] std::string CutBeforeBracket(std::string_view text);
// Index of the one item whose trimmed part before " [" equals the value's
// (case-insensitive); -1 for none, -2 for several, unless exactly one whole
// trimmed item text equals the whole value.
[[nodiscard]] int FindPickItem(const std::vector<TPickItem>& items, std::string_view value);
// The first item that begins with typed (case-insensitive); -1 for none.
[[nodiscard]] int CompletePickItem(const std::vector<TPickItem>& items, std::string_view typed);

// A number cell whose mask lays out a decimal number ("#999.90", "999.99")
// is typed as the number itself: "10" or "10,5", not "0010.00" position by
// position. The shape says what the free number may hold.
struct TDecimalNumberShape {
  int whole_digits = 0;
  int decimals = 0;
  bool signed_number = false;  // the mask begins with '#'
};
[[nodiscard]] std::optional<TDecimalNumberShape> DecimalNumberMask(std::string_view mask);

// Empty, ".", ":", "00:00" or "00000.00.00" once trimmed: the empty display
// forms of number, time and date masks.
[[nodiscard]] bool IsBlankCellText(std::string_view text);
// A blank text, or one made only of blanks.
[[nodiscard]] bool IsEmptyCellText(std::string_view text);
// With zeros counting as empty, "0", "0.00", "00:00" and "0.0" are empty too.
[[nodiscard]] bool IsEmptyColumnText(std::string_view text, bool zeros_empty);
// A "-" only as the first non-blank character and only once.
[[nodiscard]] bool MinusSignOk(std::string_view text);
// A free number of a pick list: empty and "-" pass, else it must convert
// once "." and "," are taken as the decimal separator.
[[nodiscard]] bool IsFreeNumberText(std::string_view text);

inline constexpr const char* kNotNumberMessage =
    "Zadaná hodnota položky musí být číslo - zadejte jinou hodnotu nebo ukončete ESC";
inline constexpr const char* kBadMinusMessage = "Špatně zadáné záporné znaménko!!!";
inline constexpr const char* kNotUniqueMessage = "V tomto sloupci nesmí být více stejných položek !!!";
inline constexpr const char* kBadPickListMessage = "Chybné naplnění rozbalovací nabídky.";
[[nodiscard]] std::string PickNotFoundMessage(std::string_view short_caption);
[[nodiscard]] std::string PickAmbiguousMessage(std::string_view short_caption);

// What the exit test of the pick list decided.
enum class TPickExit { Restore, Refuse, AcceptFree, AcceptItem };
struct TPickExitResult {
  TPickExit action = TPickExit::Refuse;
  std::string message;    // for a refusal (shown when messages are asked for)
  std::string cell_text;  // what goes into the cell (trimmed)
  int item = -1;          // the item taken
  int position = -1;      // its order position (links the linked columns)
  int value = 0;          // the cell's attached value
};
struct TPickExitInput {
  int key = 0;  // 27 for Esc
  std::string combo_text;
  int selected = -1;  // the combo's selected item
  int editor_kind = 0;
  core::TTypDat kind = core::TTypDat::TDString;
  std::string short_caption;
  // The cell check on a value; it may correct the value; false refuses
  // with the message it filled.
  std::function<bool(std::string& value, std::string& message)> check;
};
[[nodiscard]] TPickExitResult DecidePickExit(const std::vector<TPickItem>& items, const TPickExitInput& in);

// The grid as the automatic advance sees one cell.
struct TAdvanceCell {
  bool editable = false;
  int unit = 228;  // the column's group byte
  std::string lookup;
  bool has_value_list = false;
  std::string ident;
};
struct TAdvanceGrid {
  int col_count = 0;  // column 0 is the row numbers
  int row_count = 0;  // row 0 is the header
  std::function<TAdvanceCell(int col, int row)> cell;
};
// The next cell the cursor may go to after (col, row); none at the last
// cell of the last row.
[[nodiscard]] std::optional<std::pair<int, int>> NextAdvanceCell(const TAdvanceGrid& grid, int col, int row,
                                                                 bool skip_personal_number);

// The form's status text.
[[nodiscard]] std::string StatusText(bool overwrite, bool auto_advance, bool offer_previous,
                                     const std::string& message);

}  // namespace pel::tableview
