#pragma once
// Variants of a new employment record: which personnel data of an existing
// record (the source) are offered for copying to a new one and the copying
// itself, the main employment's list of its concurrent employments kept up
// to date when the main employment changes, and the exchange of a main and
// a concurrent employment, which this version announces only.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::master {
class TPersStream;
}

namespace pel::editors::master {

// The copy choices, in the dialog's order.
enum TEmploymentVariant : std::uint8_t {
  kVariantBasicPersonal = 0,
  kVariantSalaryHistory = 1,
  kVariantCourses = 2,
  kVariantMedicalChecks = 3,
  kVariantUserData = 4,
};
inline constexpr int kEmploymentVariantCount = 5;
using TVariantFlags = std::array<bool, kEmploymentVariantCount>;

// The copy kinds the editor gives: the new record is a concurrent
// employment of the source, or the source comes from the archive.
inline constexpr int kVariantKindConcurrent = 2;
inline constexpr int kVariantKindArchive = 4;

// What the dialog offers for a source employee: which variants have data
// to copy (the others are disabled) and which start checked.
struct TVariantOffer {
  TVariantFlags available{};
  TVariantFlags checked{};
};
[[nodiscard]] TVariantOffer OfferVariants(const pel::master::Type_Kmen_obj& source, int kind);

// The dialog: fills the choices for the two records and the kind (all
// false when the user declines). Installed by the window layer.
using TVariantsDialog = std::function<void(const pel::master::Type_Kmen_obj& new_employee,
                                           const pel::master::Type_Kmen_obj& source, TVariantFlags& choices, int kind)>;
void SetVariantsDialog(TVariantsDialog dialog);

// Shows the installed dialog for the two records and the kind; all false
// without one or when the user declines.
[[nodiscard]] TVariantFlags AskVariants(const pel::master::Type_Kmen_obj& new_employee,
                                        const pel::master::Type_Kmen_obj& source, int kind);

// Copies the chosen files kept per employee from the source to the new
// employee: the photo with the basic personal data, the salary and function
// history, the courses and the medical checks. A file that cannot be copied
// is reported and the rest goes on.
void CopyChosenPersonnelFiles(const TVariantFlags& chosen, const pel::master::Type_Kmen_obj& source,
                              const pel::master::Type_Kmen_obj& new_employee);

// Shows the dialog for a concurrent employment and copies what was chosen
// from the source to the new employee: the personal-data record (through
// `personnel`, the editor's stream; without one none is written) with the
// photo, the salary and function history, the courses and the medical
// checks. A file that cannot be copied is reported and the rest goes on.
// Answers true.
bool CopyPersonnelDataVariants(pel::master::TPersStream* personnel, const pel::master::Type_Kmen_obj& source,
                               const pel::master::Type_Kmen_obj& new_employee);

// The concurrency slots of a main employment.
inline constexpr int kConcurrencySlots = 12;

// Registers in the previous main employment's slots every concurrent
// employment linked to it (all but the new main's record; `linked` gets
// them in list order), packs the slots and, under a record lock of each
// (lock slot index + 2 of the list's master stream), links them to the new
// main employment. The records change in memory only; the caller writes
// them and releases the locks from slot 1 on. A thirteenth employment is
// reported and left out of the slots; a record another user holds is
// reported and answers false.
[[nodiscard]] bool RelinkConcurrentEmployments(pel::master::TExtObjectListKmen& list,
                                               pel::master::Type_Kmen_obj& previous_main,
                                               const pel::master::Type_Kmen_obj& new_main,
                                               std::vector<pel::master::Type_Kmen_obj*>& linked);

// Tells the user the exchange comes in a later version; changes nothing and
// answers false.
[[nodiscard]] bool VymenaSoubehHpp(tableview::TExtTableIndexFilter* data, pel::master::Type_Kmen_obj* employee);

}  // namespace pel::editors::master
