/*
 * Keeps the deviation codes, their abbreviations and their definitions as parallel lists, so one
 * index means the same deviation in each. Fill has to run first; then At leads from a chosen line
 * to its definition, and CellText gives the text either code column shows for it.
 */
#include "editors/monthly/deviations/engine/DeviationCodePicks.h"

#include <set>

#include "core/text/S_STR.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/computed_items.h"

namespace pel::editors::deviations {

// The definitions are borrowed from the list, so its items must outlive these picks, and a
// reloaded list needs another Fill.
void TDeviationCodePicks::Fill(payrolldata::TExtObjectListOdchylky& list) {
  codes.clear(), abbreviations.clear(), definitions.clear();
  group = {"OdZkr", "OdKod"};
  std::set<int> seen;
  for (int i = 0; i < list.Count(); ++i) {
    payrolldata::Type_Odchylka_obj* d = list.GetItem(i);
    // A code defined twice is offered once, with its first abbreviation.
    if (d == nullptr || !seen.insert(d->GetCode()).second) continue;
    const std::string abbreviation = core::TrimSpaces(d->GetAbbreviation());
    codes.push_back(std::to_string(d->GetCode()) + " [" + abbreviation + "]");
    abbreviations.push_back(abbreviation);
    definitions.push_back(d);
  }
}

payrolldata::Type_Odchylka_obj* TDeviationCodePicks::At(int index) const {
  // An index outside the list, such as -1, gives null, which callers must expect.
  return index >= 0 && index < static_cast<int>(definitions.size()) ? definitions[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

bool TDeviationCodePicks::Holds(const std::string& typed_code) const {
  if (definitions.empty()) return true;
  // Compared as text after trimming: " 9 " matches code 9, "09" does not.
  const std::string t = core::TrimSpaces(typed_code);
  for (const payrolldata::Type_Odchylka_obj* d : definitions)
    if (d != nullptr && std::to_string(d->GetCode()) == t) return true;
  return false;
}

namespace {

// The code columns of a deviation list and the text each shows of a definition.
constexpr auto kCodeColumns = platform::MakeComputedItems<std::string (*)(payrolldata::Type_Odchylka_obj&)>({
    {"OdKod", [](payrolldata::Type_Odchylka_obj& d) { return std::to_string(d.GetCode()); }},
    {"OdZkr", [](payrolldata::Type_Odchylka_obj& d) { return core::TrimSpaces(d.GetAbbreviation()); }},
});

}  // namespace

bool TDeviationCodePicks::IsCodeColumn(const std::string& ident) { return kCodeColumns.Find(ident) != nullptr; }

bool TDeviationCodePicks::CellText(core::TObject* object, const std::string& alias, std::string& text) {
  auto* d = dynamic_cast<payrolldata::Type_Odchylka_obj*>(object);
  if (d == nullptr) return false;
  // For a column not in the table the text stays unchanged and the result is still true; false
  // means only that the object is no definition.
  if (const auto* column = kCodeColumns.Find(alias)) text = column->fn(*d);
  return true;
}

}  // namespace pel::editors::deviations
