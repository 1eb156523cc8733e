/*
 * Turns item codes and numbers into display texts, using fixed editor lists, the lists held by the
 * table view and personnel code lists cached here. The view's lists are loaded on first need: a
 * helper checks the pointer, and FirstTry lets a failed load be attempted only once per list name.
 * Lookups test that the list is there before using it and give an empty text when it is not.
 */
#include "printtemplates/values/ViewItemTexts.h"

#include <charconv>
#include <exception>

#include "core/text/S_STR.h"
#include "master/kmen/EditorItemLists.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::printtemplates::values {
namespace {

// The control of the master-record editor whose list is the item's table.
std::string_view TableControlOf(std::string_view item_code) {
  // The returned views point at string literals, so they stay valid after the call; an unlisted
  // code gives an empty view, which FixedItemTable turns into an empty table.
  if (item_code == "56c") return "cb_Duchodce";
  if (item_code == "10e") return "cb_DuvVystupu";
  if (item_code == "4c") return "cb_MzdSoust";
  if (item_code == "2e") return "cb_Pohlavi";
  if (item_code == "2d") return "cb_RodStav";
  if (item_code == "6e") return "cb_Vzdelani";
  if (item_code == "3f") return "cb_DruhCinnosti";
  return {};
}

// The code as a whole number; nothing for a text that is none.
bool NumberOf(std::string_view code, std::int32_t& number) {
  const std::string t = core::TrimSpaces(code);
  if (t.empty()) return false;
  const char* b = t.data();
  // from_chars does not accept a leading plus, so it is skipped by hand.
  if (*b == '+') ++b;
  const auto [end, ec] = std::from_chars(b, t.data() + t.size(), number);
  // The whole text must be consumed and fit 32 bits: " 12 " gives 12, "12a" and "3000000000" are
  // refused. With "12a" the number has already been set to 12, so callers must check the result
  // first.
  return ec == std::errc() && end == t.data() + t.size();
}

}  // namespace

std::vector<std::string> FixedItemTable(std::string_view item_code, int processing_year) {
  const std::string_view control = TableControlOf(item_code);
  if (control.empty()) return {};
  return master::FixedItemListOf(control, processing_year);
}

ViewItemTexts::ViewItemTexts(tableview::TExtTableIndexFilter& view, int processing_year)
    : view_(view), year_(processing_year) {}

ViewItemTexts::~ViewItemTexts() = default;

// The insert succeeds only for a name not yet in the set, so the second call with the same name
// gives false.
bool ViewItemTexts::FirstTry(const char* list) { return tried_.insert(list).second; }

std::vector<std::string> ViewItemTexts::FixedTable(std::string_view item_code) {
  return FixedItemTable(item_code, year_);
}

std::string ViewItemTexts::WorkStateName(int number) {
  return rtf::CodeTableText(std::to_string(number), master::WorkStateList());
}

bool ViewItemTexts::JobPositions() {
  // The pointer is tested first, so a list that is already loaded does not use up its one attempt.
  // The reload's result is ignored because the pointer is checked again below.
  if (!view_.EOLExtCis && FirstTry("functions")) (void)view_.ReloadPayrollCodeTable();
  return view_.EOLExtCis != nullptr;
}

std::string ViewItemTexts::JobPositionText(std::string_view code) {
  std::int32_t id = 0;
  if (!NumberOf(code, id) || !JobPositions()) return {};
  return view_.EOLExtCis->FindById(id) ? view_.EOLExtCis->ContentById(id) : std::string();
}

std::string ViewItemTexts::JobPositionAbbrev(std::string_view code) {
  std::int32_t id = 0;
  if (!NumberOf(code, id) || !JobPositions()) return {};
  return view_.EOLExtCis->FindById(id) ? view_.EOLExtCis->AbbreviationById(id) : std::string();
}

std::string ViewItemTexts::PersonnelCodeText(int list, std::string_view code) {
  std::int32_t number = 0;
  if (!NumberOf(code, number)) return {};
  auto found = personnel_.find(list);
  if (found == personnel_.end()) {
    auto codes = std::make_unique<payrolldata::TExtObjectListPersCis>(static_cast<std::uint8_t>(list));
    try {
      if (codes->Load({}) != core::LoadResult::Loaded) codes.reset();
    } catch (const std::exception&) {
      codes.reset();
    }
    // A null pointer is stored as well when loading failed or threw, so the next call for this
    // list finds the entry and does not load again.
    found = personnel_.emplace(list, std::move(codes)).first;
  }
  if (!found->second || !found->second->FindByNumber(number)) return {};
  return found->second->ContentByNumber(number);
}

std::string ViewItemTexts::DepartmentName(int number) {
  // Number 0 gives an empty name before any load is started.
  if (number == 0) return {};
  if (!view_.EOLNazUt && FirstTry("departments")) view_.EnsureUnits();
  if (!view_.EOLNazUt) return {};
  return view_.EOLNazUt->FindByNumber(number) ? view_.EOLNazUt->NameByNumber(number) : std::string();
}

std::string ViewItemTexts::GroupName(int number) {
  if (!view_.EOLSkupZam && FirstTry("groups")) (void)view_.ReloadEmployeeGroups();
  if (!view_.EOLSkupZam) return {};
  const records::Type_SkupZam_obj* group = view_.EOLSkupZam->FindByNumber(number);
  return group ? group->GroupName() : std::string();
}

bool ViewItemTexts::WageItems() {
  if (!view_.EOLNazMPol && FirstTry("wage items")) view_.EnsureWageItems(0);
  return view_.EOLNazMPol != nullptr;
}

std::string ViewItemTexts::WageItemName(int number) {
  // The range check stands before WageItems(), so 0 or 181 gives an empty text without causing the
  // list to be loaded.
  if (number <= 0 || number > 180 || !WageItems()) return {};
  return view_.EOLNazMPol->ItemName(number);
}

std::string ViewItemTexts::WageItemAbbrev(int number) {
  if (number <= 0 || number > 180 || !WageItems()) return {};
  return view_.EOLNazMPol->ItemAbbreviation(number);
}

bool ViewItemTexts::Deductions() {
  if (!view_.EOLUcSraz && FirstTry("deductions")) view_.EnsureDeductionAccountLists(1);
  return view_.EOLUcSraz != nullptr;
}

std::string ViewItemTexts::DeductionText(int number) {
  // As with wage items, a number that is not positive ends here without a load.
  if (number <= 0 || !Deductions()) return {};
  return view_.EOLUcSraz->GetNameOfKind(number);
}

std::string ViewItemTexts::DeductionAbbrev(int number) {
  if (number <= 0 || !Deductions()) return {};
  return view_.EOLUcSraz->GetAbbreviationOfKind(number);
}

}  // namespace pel::printtemplates::values
