#pragma once
// What a list screen's print takes: the key texts of the rows of a choice,
// and the records with those keys as an index list of their record list, in
// the order of the grid's rows. The record list keeps its own order: the
// grid's rows point into it by position.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"

namespace pel::core {
class TExtObjectList;
class TObject;
}  // namespace pel::core

namespace pel::tableview {

// The key column's texts of the rows of a choice (0 every row, 1 the marked
// ones, 2 the current row, 3 the ticked ones), blank keys left out; `rows`
// gets the grid rows of the current row's choice.
[[nodiscard]] TRolTexts ChosenKeyTexts(TKovraRol& screen, const std::string& key_column, int choice,
                                       std::vector<int>* rows = nullptr);
// The choice of the rows a list's print takes, offered from the marked rows
// when there are some, else from the current row: through `choose` when it
// is set, else the selection dialog; below 0 when cancelled.
[[nodiscard]] int ChoosePrintedRows(TKovraRol& screen, const std::vector<std::string>& choices,
                                    const std::function<int(const std::vector<std::string>&, int)>& choose);
// A key text (or a column's item code) as a number: 0 when blank or not a
// whole number.
[[nodiscard]] std::int32_t KeyNumber(const std::string& text);

class TChosenIndexList {
 public:
  using TKeyOf = std::function<std::optional<std::int32_t>(core::TObject* record)>;

  // Frees one made before, then makes current an index list of `list` with
  // the records whose key (nothing: not one of them) is among `keys`, in the
  // order of `keys`.
  void Make(core::TExtObjectList& list, const std::vector<std::int32_t>& keys, const TKeyOf& key_of);
  // The same for the key texts of ChosenKeyTexts (read by KeyNumber), each
  // record of type Record keyed by key (a member or a function of it).
  template <class Record, class Key>
  void MakeByKeyTexts(core::TExtObjectList& list, const TRolTexts& texts, Key key) {
    std::vector<std::int32_t> keys;
    keys.reserve(texts.size());
    for (const std::string& t : texts) keys.push_back(KeyNumber(t));
    Make(list, keys, [key](core::TObject* item) -> std::optional<std::int32_t> {
      auto* record = dynamic_cast<Record*>(item);
      if (record == nullptr) return std::nullopt;
      return std::invoke(key, *record);
    });
  }
  // Drops the index list made and makes current again the one before it.
  void Free();
  [[nodiscard]] bool Made() const { return list_ != nullptr; }

 private:
  core::TExtObjectList* list_ = nullptr;
  int before_ = -1;
};

}  // namespace pel::tableview
