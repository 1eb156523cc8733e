#pragma once
// Sort orders and filters of the employee list: the 44 orders chosen by
// number, the further comparisons the screens pass, and the filters.
//
// Numbers are compared as numbers, field after field, and names in Czech
// order. The stored orders were defined over keys of zero-padded digits of
// fixed width; a number compared as a number sorts the same wherever such a
// key was right, and also where it was not (a value wider than its column,
// a class written without padding).

#include <cstdint>
#include <functional>
#include <string>

#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::core {
class CzechCollator;
}

namespace pel::master {

inline constexpr int kKmenSortCount = 44;

// The base wage of sort 28, divided by the employee's working time.
using ProratedWageFunction = std::function<std::int64_t(const Type_Kmen_obj&)>;
// Until the averages unit gives its own: the base wage MZDZAKLAD.
[[nodiscard]] std::int64_t DefaultProratedBaseWage(const Type_Kmen_obj& k);

// Compares two employees by sort number 1-44; std::out_of_range for another.
[[nodiscard]] int CompareKmen(int sort_number, const Type_Kmen_obj& a, const Type_Kmen_obj& b,
                              const core::CzechCollator& czech, const ProratedWageFunction& wage);

// Keys of the orders that compare texts.
[[nodiscard]] std::string SortName(const Type_Kmen_obj& k);           // surname first, trimmed
[[nodiscard]] std::string BirthNumberKey(const Type_Kmen_obj& k);     // key of sort 37
[[nodiscard]] std::string IdentityKey(const Type_Kmen_obj& k);        // key of sort 42
// Occupation class of sort 28: 0 for major groups 1-4, 1 for 5-9, else 2.
[[nodiscard]] int OccupationClass(const Type_Kmen_obj& k);

[[nodiscard]] bool IsNotState40(const Type_Kmen_obj& k);
[[nodiscard]] bool IsNotState40NotCancelled(const Type_Kmen_obj& k);

[[nodiscard]] core::TMultiFilter IsConcurrentOfMain(const Type_Kmen_obj* current);

// The one-character activity type of the social-security filings from a
// record's items 62m, the activity kind for the social-security office
// ("-": derived), "Y3j" (concurrent), "Y3f" (activity
// kind) and "Y3e" (its detailed code), and for a concurrent employment
// from the activity kind of its main employment (`main`, may be null).
void BuildActivityTypeText(records::Type_Data_obj& data, records::Type_Data_obj* main, std::string& text);

}  // namespace pel::master
