/*
 * Turns a user's choice of grid rows into keys and then into a temporary order of a record list.
 * ChoosePrintedRows gives the choice number, ChosenKeyTexts collects that choice's key texts, and
 * TChosenIndexList makes an index list of the matching records until Free brings back the earlier
 * one.
 */
#include "tableview/forms/ChosenRows.h"

#include <algorithm>
#include <charconv>

#include "core/recordlist/TExtObjectList.h"
#include "core/text/S_STR.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::tableview {

std::int32_t KeyNumber(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole trimmed text must be a number: "12" gives 12, but "12a", "+5" and a value beyond 32
  // bits give 0.
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

int ChoosePrintedRows(TKovraRol& screen, const std::vector<std::string>& choices,
                      const std::function<int(const std::vector<std::string>&, int)>& choose) {
  const int start = screen.HasMarkedRows() ? 1 : 2;
  // The dialog's answer is lowered by one to the 0-based choices that `choose` returns, so its 0
  // becomes -1, cancelled.
  return choose ? choose(choices, start) : ui::ShowSelectionDialog(choices, start, "Výběr položek", " ") - 1;
}

TRolTexts ChosenKeyTexts(TKovraRol& screen, const std::string& key_column, int choice, std::vector<int>* rows) {
  TRolTexts values;
  std::vector<int> current_rows;
  std::uint8_t lock = 0;
  switch (choice) {
    case 0: (void)screen.GetAllColumnValues(key_column, values); break;
    case 1: (void)screen.GetMarkedColumnValues(key_column, values, lock); break;
    case 2: screen.GetCurrentRowValue(key_column, values, current_rows); break;
    case 3: (void)screen.GetBookmarkedColumnValues(key_column, values, lock); break;
    default: break;
  }
  // Only the texts are filtered; `rows` still gets every row reported, so the two can differ in
  // length.
  std::erase_if(values, [](const std::string& v) { return core::TrimSpaces(v).empty(); });
  if (rows) *rows = std::move(current_rows);
  return values;
}

void TChosenIndexList::Make(core::TExtObjectList& list, const std::vector<std::int32_t>& keys, const TKeyOf& key_of) {
  // Must come before the current index is read, or `before_` could name the list being dropped.
  Free();
  before_ = list.PrectiIndexOL();
  const int chosen = list.CreateSortedIndexList(
      [&](core::TObject* item, std::int32_t& position) {
        const std::optional<std::int32_t> key = key_of(item);
        if (!key) return false;
        // The first match counts: with keys 7, 3, 7 the record of key 7 gets position 0 and that
        // of key 3 position 1.
        const auto at = std::find(keys.begin(), keys.end(), *key);
        if (at == keys.end()) return false;
        position = static_cast<std::int32_t>(at - keys.begin());
        return true;
      },
      -1);
  (void)list.NastavAktualIndexOL(chosen);
  // Only a pointer is kept and there is no destructor, so call Free while the record list still
  // lives.
  list_ = &list;
}

void TChosenIndexList::Free() {
  if (list_ == nullptr) return;
  // Drops the list's last index list, so one added after Make has to be gone by now.
  list_->FreeLastIndexList();
  (void)list_->NastavAktualIndexOL(before_);
  list_ = nullptr;
}

}  // namespace pel::tableview
