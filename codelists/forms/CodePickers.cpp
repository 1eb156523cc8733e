/*
 * Runs a code list as a marking screen and turns the rows the user marks into plain integer codes.
 * Each public picker hands PickCodePickers a set of callbacks that show the list, build an index
 * list of the marked rows, find the record list of the open screen, read the code of one record
 * and close the screen. The order matters, because the screen stays alive after it was shown and
 * the later callbacks read from it. The result is a vector of its own, usable once the screen is
 * gone.
 */
#include "codelists/forms/CodePickers.h"

#include <cstdint>
#include <functional>
#include <string>

#include "codelists/forms/DeductionKindTable.h"
#include "codelists/forms/DeviationCodeList.h"
#include "codelists/forms/WageTypeTable.h"
#include "core/recordlist/TExtObjectList.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"

namespace pel::codelists {

namespace {

constexpr const char* kPickerForm = "W14T";
constexpr int kMarkingMode = 4;

// Shows the list, hands its marked rows over as an index list of `list()`
// and frees the screen on every way out; the codes are read before the
// screen goes, since the index list belongs to it.
template <class Record>
std::optional<std::vector<int>> PickCodePickers(const std::function<void()>& show,
                                     const std::function<bool(int& index_list, std::uint8_t& lock)>& select,
                                     const std::function<core::TExtObjectList*()>& list,
                                     const std::function<int(const Record&)>& code, bool (*close)()) {
  std::vector<int> codes;
  bool any = false;
  try {
    show();
    int index_list = -1;
    // Needs its start value: SelectMarkedDeductionKinds, for one, returns without touching the
    // lock when there is no screen.
    std::uint8_t lock = 0;
    // Marks under a nonzero lock count as no marks; list() is then not asked and the result is
    // nullopt.
    any = select(index_list, lock) && lock == 0;
    core::TExtObjectList* source = any ? list() : nullptr;
    core::TExtObjectList* marked = source != nullptr ? source->GetIndexList(index_list) : nullptr;
    // A row whose record is not of type Record is passed over, so fewer codes than marked rows can
    // come back.
    for (int i = 0; marked != nullptr && i < marked->Count(); ++i)
      if (const auto* r = dynamic_cast<const Record*>(marked->Items(i))) codes.push_back(code(*r));
  } catch (...) {
    (void)close();
    throw;
  }
  (void)close();
  // Marked rows that gave no code at all are reported like a list without marks, so a caller never
  // gets an empty vector.
  if (!any || codes.empty()) return std::nullopt;
  return codes;
}

}  // namespace

std::optional<std::vector<int>> PickWageItemCodes() {
  return PickCodePickers<payrolldata::Type_NazMPol_obj>(
      [] { ShowWageTypeTable(kPickerForm, true, "", kMarkingMode, nullptr, nullptr, kWageTypeEditTable); },
      [](int& index_list, std::uint8_t& lock) {
        return SelectMarkedWageTypes(
            "Kod",
            [](core::TObject* item) {
              const auto* w = dynamic_cast<payrolldata::Type_NazMPol_obj*>(item);
              return w != nullptr ? std::to_string(w->GetNumber()) : std::string();
            },
            index_list, lock);
      },
      []() -> core::TExtObjectList* {
        TabMzPolKovraRoluj* s = WageTypeScreen();
        return s != nullptr ? &s->Table() : nullptr;
      },
      [](const payrolldata::Type_NazMPol_obj& w) { return w.GetNumber(); }, &CloseWageTypeTable);
}

std::optional<std::vector<int>> PickDeductionKinds() {
  // The 0 is the list kind, which OpenDeductionKindTable turns into 1. The marking mode, being 4
  // and not negative, opens the table without pick lists and without the account frames.
  return PickCodePickers<payrolldata::Type_UcSraz_obj>(
      [] { OpenDeductionKindTable(kPickerForm, true, "", 0, nullptr, nullptr, kMarkingMode); },
      [](int& index_list, std::uint8_t& lock) { return SelectMarkedDeductionKinds("DruhS", index_list, lock); },
      []() -> core::TExtObjectList* {
        TATabDrSrKovraRoluj* s = DeductionKindScreen();
        return s != nullptr ? &s->Kinds() : nullptr;
      },
      [](const payrolldata::Type_UcSraz_obj& k) { return static_cast<int>(k.GetKind()); }, &CloseDeductionKindTable);
}

std::optional<std::vector<int>> PickDeviationCodes() {
  return PickCodePickers<payrolldata::Type_Odchylka_obj>(
      [] { ShowDeviationCodeList(kPickerForm, nullptr, kMarkingMode); },
      [](int& index_list, std::uint8_t& lock) {
        return SelectMarkedDeviationCodes("OdKod", nullptr, index_list, lock);
      },
      []() -> core::TExtObjectList* {
        TOdchSKovraRoluj* s = DeviationCodeListScreen();
        return s != nullptr ? &s->Codes() : nullptr;
      },
      [](const payrolldata::Type_Odchylka_obj& d) { return d.GetCode(); }, &CloseDeviationCodeList);
}

}  // namespace pel::codelists
