/*
 * Decides which data of an existing employee record can be carried to a new one, asks the user
 * through an installed dialog, copies what was chosen and moves concurrent employments to a new
 * main one. OfferVariants works from file existence alone, while the copying follows the flags
 * AskVariants returns, so the two meet only in the dialog. SetVariantsDialog and AskVariants share
 * one dialog held in the application context, and until it is set every choice comes back false.
 * RelinkConcurrentEmployments stands apart: it edits records in memory and takes record locks,
 * both of which its caller has to finish off.
 */
#include "editors/master/newemployee/NewEmploymentVariants.h"

#include <filesystem>
#include <string>
#include <utility>

#include "editors/master/newemployee/PersonnelFileCopy.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/kmen_sort.h"
#include "master/pers/TPersStream.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/layouts/persmem.h"

namespace pel::editors::master {

namespace {

namespace kmen = pel::master::kmen;

// The item the messages name an employee by.
constexpr int kNameItem = 2999;

// Returns a reference into the current application context, so SetVariantsDialog writes the same
// object AskVariants calls. The local struct gives the stored function a type of its own as the
// lookup key.
TVariantsDialog& Dialog() {
  struct TSlot {
    TVariantsDialog value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool Exists(const std::string& path) {
  // With the error code overload a path that cannot be examined counts as missing instead of
  // throwing, so an unreachable folder only makes a variant unavailable.
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

std::string LineOf(const pel::master::Type_Kmen_obj& record) {
  auto& r = const_cast<pel::master::Type_Kmen_obj&>(record);
  return std::to_string(record.PersonalNumber()) + " " + r.ItemTextByCode(kNameItem, 0);
}

// A value of 0 marks a free slot. The relinking code counts slots from 1 to kConcurrencySlots.
std::int32_t Slot(const pel::master::Type_Kmen_obj& r, int i) { return r.m().i32(kmen::SOUBEHID, i); }
void SetSlot(pel::master::Type_Kmen_obj& r, int i, std::int32_t v) { r.m().set_i32(kmen::SOUBEHID, v, i); }

}  // namespace

TVariantOffer OfferVariants(const pel::master::Type_Kmen_obj& source, int kind) {
  TVariantOffer offer;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t id = source.EmployeeId();
  // Without start parameters no path can be built, so every file counts as missing. For a source
  // that is not from the archive, that leaves only the basic personal data on offer.
  const auto file = [&](int file_kind) { return sp != nullptr && Exists(sp->GetPersonnelEmployeeFilePath(id, file_kind)); };
  const bool archive = kind == kVariantKindArchive;
  offer.available[kVariantBasicPersonal] = !archive || (sp != nullptr && Exists(sp->GetPersonnelMasterArchivePath()));
  offer.available[kVariantSalaryHistory] = file(8);
  // One of the two files is enough to offer the pair; the copy later passes over the one that does
  // not exist.
  offer.available[kVariantCourses] = file(1) || file(2);
  offer.available[kVariantMedicalChecks] = file(5) || file(6);
  offer.available[kVariantUserData] = sp != nullptr && Exists(sp->GetPersonnelUzdFilePath(archive ? 4 : 1));
  if (kind == kVariantKindConcurrent) {
    // A concurrent employment keeps its own history and user data.
    offer.available[kVariantSalaryHistory] = false;
    offer.available[kVariantUserData] = false;
    offer.available[kVariantBasicPersonal] = true;
  }
  // Taken after the adjustment for concurrent employments, so a variant that is switched off can
  // never start checked.
  offer.checked = offer.available;
  return offer;
}

void SetVariantsDialog(TVariantsDialog dialog) { Dialog() = std::move(dialog); }

TVariantFlags AskVariants(const pel::master::Type_Kmen_obj& new_employee, const pel::master::Type_Kmen_obj& source,
                          int kind) {
  // The empty braces set every flag to false. Without them the array would hold indeterminate
  // values whenever no dialog is installed.
  TVariantFlags chosen{};
  if (Dialog()) Dialog()(new_employee, source, chosen, kind);
  return chosen;
}

void CopyChosenPersonnelFiles(const TVariantFlags& chosen, const pel::master::Type_Kmen_obj& source,
                              const pel::master::Type_Kmen_obj& new_employee) {
  if (chosen[kVariantBasicPersonal] && !CopyEmployeePhoto(source, new_employee))
    (void)core::InformOk("Info", "Nebude použito původní foto zaměstnance");
  // The results are dropped on purpose: the copy functions tell the user about a failure
  // themselves, and one failed file must not stop the next.
  if (chosen[kVariantSalaryHistory]) (void)CopySalaryFunctionHistory(source, new_employee);
  if (chosen[kVariantCourses]) {
    (void)CopyPersonnelFile(source, new_employee, 1);
    (void)CopyPersonnelFile(source, new_employee, 2);
  }
  if (chosen[kVariantMedicalChecks]) {
    (void)CopyPersonnelFile(source, new_employee, 5);
    (void)CopyPersonnelFile(source, new_employee, 6);
  }
}

bool CopyPersonnelDataVariants(pel::master::TPersStream* personnel, const pel::master::Type_Kmen_obj& source,
                               const pel::master::Type_Kmen_obj& new_employee) {
  // The dialog comes before any copying, so declining it leaves no flag set and nothing is
  // written. The function still answers true.
  const TVariantFlags chosen = AskVariants(new_employee, source, kVariantKindConcurrent);
  if (chosen[kVariantBasicPersonal]) {
    pel::master::TPersMemRecord record;
    bool found = false;
    // A negative position means there is no personnel record to read, so the read is not tried and
    // the empty record is used.
    if (personnel != nullptr && source.Ppos() >= 0) {
      found = personnel->ReadRecord(record, source.Ppos(), source.EmployeeId(), false, "XX", 0) ==
              pel::master::TPersReadResult::Read;
    }
    // A read that did not succeed may have left something in the record; starting again from an
    // empty one keeps that out of the new employee's data.
    if (!found) record = pel::master::TPersMemRecord{};
    if (found && !CopyEmployeePhoto(source, new_employee))
      (void)core::InformOk("Info", "Nebude použito původní foto zaměstnance");
    // Both the ID and the position must be replaced before the write, or the new record would
    // still point to the source employee.
    record.set(pel::master::persmem::ID_ZAMESTNANCE, new_employee.EmployeeId());
    record.set(pel::master::persmem::POZICE, new_employee.Ppos());
    if (personnel != nullptr) (void)personnel->WriteRecord(record, false);
  }
  // The photo went with the personnel record above, when there was one.
  TVariantFlags files = chosen;
  // Cleared so that the call below does not copy the photo a second time.
  files[kVariantBasicPersonal] = false;
  CopyChosenPersonnelFiles(files, source, new_employee);
  return true;
}

bool RelinkConcurrentEmployments(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& previous_main,
                                 const pel::master::Type_Kmen_obj& new_main,
                                 std::vector<pel::master::Type_Kmen_obj*>& linked) {
  // Emptied first because the result is appended. The vector holds plain pointers to the records
  // and does not own them, and it stays filled even when the answer is false.
  linked.clear();
  // The concurrent employments linked to the previous main one, in list
  // order; the new main employment's own record is not among them.
  const pel::master::Type_Kmen_obj* current = list.FindById(new_main.EmployeeId());
  // The list's own record of the new main employment is preferred for the filter; the caller's
  // record stands in when the list has none with that ID.
  const auto concurrent = core::TExtObjectList::CreateMultiFilteredList(
      list, pel::master::IsConcurrentOfMain(current != nullptr ? current : &new_main),
      {std::to_string(previous_main.EmployeeId())});
  for (int i = 0; i < concurrent->Count(); ++i)
    linked.push_back(static_cast<pel::master::Type_Kmen_obj*>(concurrent->Items(i)));
  // Register each linked employment once; a thirteenth has no slot.
  for (pel::master::Type_Kmen_obj* r : linked) {
    const std::int32_t id = r->EmployeeId();
    int empty = 0;
    bool registered = false;
    // The search goes on past the first free slot because the ID may sit further back. With slots
    // 40, 0, 52 and ID 52, slot 2 is noted as free, but slot 3 matches and nothing is written.
    for (int s = 1; s <= kConcurrencySlots && !registered; ++s) {
      if (Slot(previous_main, s) == id) registered = true;
      else if (Slot(previous_main, s) == 0 && empty == 0) empty = s;
    }
    if (registered) continue;
    if (empty != 0) {
      SetSlot(previous_main, empty, id);
    } else {
      (void)core::InformOk("Info", "Počet souběhů překročil náš stanovený limit, zapište si prosím následující\r" +
                                       LineOf(*r) + "\rInformujte prosím co nejdříve naši firmu");
    }
  }
  // Pack: every ID to the front in slot order, nothing left behind.
  std::array<std::int32_t, kConcurrencySlots> packed{};
  std::size_t n = 0;
  // Slots 40, 0, 52, 0 become 40, 52, 0, 0. At most kConcurrencySlots values are read, so the
  // index cannot run past the array, and its zero start clears the tail.
  for (int s = 1; s <= kConcurrencySlots; ++s)
    if (const std::int32_t v = Slot(previous_main, s); v != 0) packed[n++] = v;
  for (int s = 1; s <= kConcurrencySlots; ++s) SetSlot(previous_main, s, packed[static_cast<std::size_t>(s - 1)]);

  pel::master::TKmenStream* stream = list.FileStream();
  // Runs over every linked record, including one that found no free slot above, so that one is
  // relinked too.
  for (std::size_t i = 0; i < linked.size(); ++i) {
    pel::master::Type_Kmen_obj& r = *linked[i];
    bool locked = false;
    if (stream != nullptr) {
      // Slot 1 is the caller's lock on the previous main employment.
      while (stream->GetLockSlots().size() <= i + 2) stream->AddLockSlot();
      // Record 0 goes to lock slot 2, which needs at least three slots to exist; the loop above
      // adds them until the index is valid.
      locked = stream->LockRecordInSlot(i + 2, r.FPos());
    }
    if (!locked) {
      (void)core::InformOk("Info", "Je zapotřebí \"zamknout\" záznam\r" + LineOf(r) +
                                       "\rovšem jiný uživatel již tento záznam používá\r"
                                       "Nebudeme pokračovat v převedení do stavu, zkuste později");
      // Stops at the first record that is not locked. The repacked slots, the records already
      // relinked and their locks stay as they are, so the caller must discard or undo them.
      return false;
    }
    // Changed only once the lock is held. The flag marks the record as concurrent and the ID
    // beside it names its new main employment.
    r.m().set_u8(kmen::SOUBEH, 1);
    r.m().set_i32(kmen::SOUBEHOSCIS_ID, new_main.EmployeeId());
  }
  return true;
}

bool VymenaSoubehHpp(tableview::TExtTableIndexFilter*, pel::master::Type_Kmen_obj*) {
  (void)core::InformOk("Info", "Zde bude v některé z příštích aktualizací výměna: souběh a hlavní pracovní poměr");
  return false;
}

}  // namespace pel::editors::master
