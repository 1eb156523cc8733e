#pragma once
// The item catalogue of the view choice form: the item groups, the lines
// of a group's items with their entries, their sorting and searching, and
// what a column added from the catalogue starts with.

#include <string>
#include <string_view>
#include <vector>

#include "tableview/engine/ViewFiles.h"

namespace pel::tableview {

struct TViewItemGroup {
  const char* text;
  int file;   // 0 for the last group, which takes several files
  int group;  // the definitions' group byte
};
[[nodiscard]] const std::vector<TViewItemGroup>& ViewItemGroups();
// The files of the last group ("Všechny položky"), in order.
[[nodiscard]] const std::vector<int>& AllItemsFiles();

struct TCatalogueLine {
  TSerchPolozkaObj entry;
  std::string shortText;  // the definition's short export name
  int number = 0;         // 1-based line number as filled
};

// The items of a group: cancelled and reserve items only when asked for;
// own names applied. A file that cannot be read adds nothing.
[[nodiscard]] std::vector<TCatalogueLine> FillCatalogue(int group_index, bool show_cancelled,
                                                        const TViewNameSources& names,
                                                        const TOwnItemNames& own_names);
// The fixed-width text of a line.
[[nodiscard]] std::string CatalogueLineText(const TCatalogueLine& line, const TOwnItemNames& own_names);
// Sorts by a heading button's tag (1 "Poř.", 2 "ID", 3 name, 4 export name,
// 5 own report name, 6 own export name).
void SortCatalogue(std::vector<TCatalogueLine>& lines, int tag, bool ascending, const TOwnItemNames& own_names);
// The next line after `from` holding the text (without diacritics, any
// case), wrapping to the top once; -1 when none.
[[nodiscard]] int SearchCatalogue(const std::vector<TCatalogueLine>& lines, const TOwnItemNames& own_names,
                                  std::string_view text, int from);

// The sum flag a column added from the catalogue starts with.
[[nodiscard]] bool DefaultSumFlag(const TSerchPolozkaObj& e, const TViewGeneralSettings& g);
// The period mode a column added from the catalogue starts with, and
// whether the user may change it.
struct TAddedPeriod {
  int mode;
  bool editable;
};
[[nodiscard]] TAddedPeriod AddedItemPeriod(const TSerchPolozkaObj& e);

}  // namespace pel::tableview
