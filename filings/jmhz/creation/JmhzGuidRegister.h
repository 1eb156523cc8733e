#pragma once
// The register of the JMHZ form GUIDs: personal code list 10, one entry per
// owner (employee ID, 99999 for the submission), month and history slot,
// holding the GUID without braces, "/" and the form type letter. A report
// built again for a month finds the GUIDs of the earlier run here, so the
// authority sees the same forms rather than new ones.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::filings::jmhzcreation {

inline constexpr std::int32_t kSubmissionOwnerId = 99999;
inline constexpr int kLastHistorySlot = 98;

// Owner, month (two digits) and slot (two digits) read as one number.
[[nodiscard]] std::int32_t FormGuidKey(std::int32_t owner_id, int month, int slot);
// The text without a trailing "/" and type letter; anything else unchanged.
[[nodiscard]] std::string StripFormTypeSuffix(std::string_view text);

// Set by every operation that adds or changes an entry; whoever saves the
// register clears it.
[[nodiscard]] bool JmhzGuidRegisterChanged();
void SetJmhzGuidRegisterChanged(bool changed);

// The current GUID of the owner's form for the month. With `recreate` a
// registered GUID is reused and `form_type` takes its letter; otherwise (or
// when none is registered) a new one is made and registered in slot 00
// with `form_type`. Without a register the GUID stays empty.
void GetFormGuid(bool recreate, std::int32_t owner_id, int month, std::string& guid,
                 payrolldata::TExtObjectListCis* reg, std::string& form_type, int year);

// Records `guid` (a new one when empty, handed back) as the owner's
// current GUID. A different GUID in slot 00 moves the history one slot up;
// with slot 98 in use it refuses with the warning and changes nothing.
bool RecordFormGuid(std::int32_t owner_id, int month, std::string& guid, payrolldata::TExtObjectListCis* reg,
                    std::string_view form_type);

// A new GUID in the register's form (36 characters, no braces).
[[nodiscard]] std::string NewFormGuid();

}  // namespace pel::filings::jmhzcreation
