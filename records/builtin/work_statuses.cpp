/*
 * Builds the fixed list of employee work statuses from two constant tables, one of texts and one
 * that ties each code to a text. The list constructor walks the code table and hands every row to
 * the item factory, whose item looks its text up by index and passes code and text on to the base
 * item. Code and text index are separate numbers, so a new status needs both a text and a row.
 */
#include "records/builtin/work_statuses.h"

#include <array>

namespace pel::records {
namespace {

// Entries 1 to 18, blanks included as the texts are used.
const std::array<std::string, 19> kTexts = {
    "",
    "v evidenčním stavu ",
    "mateřská dovolená ( odchylka 1 ) ",
    "neplacená dovolená ( odchylka 16 )",
    "rodičovská dovolená (odchylka 21) ",
    "výkon trestu/vazby ( odchylka 17 )",
    "studijní volno ( odchylka 18 )",
    "mimo evidenční stav ( odchylka 19 )",
    "rozvázaný pracovní poměr ( při evidenčním stavu )",
    "rozvázaný pracovní poměr ( při řádné mateřské dovolené )",
    "rozvázaný pracovní poměr ( při neplacené dovolené )",
    "rozvázaný pracovní poměr ( při rodičovské dovolené )",
    "rozvázaný pracovní poměr ( při výkonu trestu/vazbě )",
    "rozvázaný pracovní poměr ( při studijním volnu )",
    "rozvázaný pracovní poměr ( mimo evidenční stav )",
    "prac. poměr ( vstup do zaměstnání ) od příštího měsíce",
    "zavedený zaměstnanec, který ještě není převeden do stavu",
    "rozvázaný pracovní poměr ( konkurenční doložka )",
    "Zaměstnanec nenastoupil ( vytváří se pro něj stornování registrace )",
};

struct Row {
  std::uint16_t code;
  std::uint8_t index;
};
// Rows ascend by code and enter the list in this order, but the text index jumps: code 10 takes
// text 15 and code 24 takes text 17. Code 4 has no row.
constexpr std::array<Row, 18> kList = {{{0, 1},   {1, 2},   {2, 3},   {3, 4},   {5, 5},   {6, 6},
                                        {7, 7},   {10, 15}, {20, 8},  {21, 9},  {22, 10}, {23, 11},
                                        {24, 17}, {25, 12}, {26, 13}, {27, 14}, {30, 16}, {31, 18}}};

}  // namespace

// An index outside 1 to 18 gets entry 0, so there is a valid reference to return for any argument.
const std::string& PracStavText(int index) {
  return (index >= 1 && index <= 18) ? kTexts[static_cast<std::size_t>(index)] : kTexts[0];
}

Type_PracStav_obj::Type_PracStav_obj(std::uint16_t code, std::uint8_t text_index)
    : TCodeListItem("KodPracStav", "TxtPracStav", code, PracStavText(text_index)),
      index_(text_index) {}

std::unique_ptr<Type_PracStav_obj> Type_PracStav_obj::CreateWith(std::uint16_t code,
                                                                 std::uint8_t index) {
  return std::make_unique<Type_PracStav_obj>(code, index);
}

TObjectListPracStav::TObjectListPracStav() {
  for (const Row& r : kList) Add(Type_PracStav_obj::CreateWith(r.code, r.index));
}

}  // namespace pel::records
