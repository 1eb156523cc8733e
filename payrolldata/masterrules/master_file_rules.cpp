#include "payrolldata/masterrules/master_file_rules.h"

#include <memory>

#include "core/app/current_user.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

bool Refused(TRecHlasErr& rec) {
  rec.Code = 3492;
  rec.SubCode = 1;
  return false;
}

// The exclusive-action lock of the company for the whole change, released
// on every way out.
class ExclusiveChange {
 public:
  explicit ExclusiveChange(char kind_letter) {
    if (!base::IsNetworkLockingOn()) {
      taken_ = true;
      return;
    }
    start_ = base::StartParamsOrNull();
    if (start_ == nullptr) return;
    const auto facts = core::CurrentUserFacts();
    taken_ = base::RunExclusiveAction(base::DefaultCheckErrorReporter(), *start_, facts ? facts->Login : std::string(),
                                      stream_, kind_letter);
  }
  ~ExclusiveChange() {
    if (start_ != nullptr && stream_) base::EndRunExclusiveAction(*start_, stream_);
  }
  ExclusiveChange(const ExclusiveChange&) = delete;
  ExclusiveChange& operator=(const ExclusiveChange&) = delete;
  [[nodiscard]] bool Taken() const { return taken_; }

 private:
  const base::TParamSpust_obj* start_ = nullptr;
  std::unique_ptr<base::TCommonFileStream> stream_;
  bool taken_ = false;
};

}  // namespace

bool ChangePersonalNumber(master::TExtObjectListKmen& list, master::Type_Kmen_obj& edited,
                          std::int32_t previous_number, const std::string& /*items*/,
                          std::int32_t new_number, TRecHlasErr& rec, char lock_kind_letter) {
  ExclusiveChange lock(lock_kind_letter);
  if (!lock.Taken()) return Refused(rec);
  const std::uint16_t position = edited.m().u16(master::kmen::FPOS);
  // The list was loaded when the editor opened; another program may have
  // given the number away since. Under the exclusive lock the file as it
  // is now decides.
  master::TExtObjectListKmen now;
  now.SourceKind = list.SourceKind;
  now.MonthState = list.MonthState;
  now.MonthSelector = list.MonthSelector;
  now.ArchiveNumber = list.ArchiveNumber;
  now.KeepStatus30 = list.KeepStatus30;
  now.KeepStatus31 = list.KeepStatus31;
  now.KeepStatus40 = list.KeepStatus40;
  now.KeepCancelled = list.KeepCancelled;
  now.SetFileName(list.GetFileName());
  if (now.Load(nullptr) != core::LoadResult::Loaded) return Refused(rec);
  for (master::TExtObjectListKmen* in : {&list, &now}) {
    if (master::Type_Kmen_obj* other = in->FindByPersonalNumber(new_number);
        other != nullptr && other->m().u16(master::kmen::FPOS) != position) {
      core::InformOk(kCaptionError, "Osobní číslo: " + std::to_string(new_number) + " již existuje.\r( " +
                                        other->FullName(true) + " )");
      return Refused(rec);
    }
  }
  if (!platform::ask_yes_no("Uložit?", "Uložit nové osobní číslo?", false)) return Refused(rec);
  // What the file holds now, under the record's lock: only the number
  // changes, whatever another user wrote meanwhile stays, and the previous
  // number is the one the file held (another user may have changed it
  // after this one opened the employee).
  master::Type_Kmen_obj stored;
  master::KmenImage image = edited.Image();
  stored.SetRecord(std::move(image), false);
  if (list.LockForChange(stored) != base::TReadLockResult::Read) return Refused(rec);
  const std::int32_t replaced = stored.m().i32(master::kmen::OSCIS);
  const std::int32_t previous = replaced != 0 ? replaced : previous_number;
  stored.m().set_i32(master::kmen::OSCIS, new_number);
  stored.m().set_i32(master::kmen::PUVOSCIS, previous);
  if (!list.WriteChanged(stored, true)) return Refused(rec);
  edited.m().set_i32(master::kmen::OSCIS, new_number);
  edited.m().set_i32(master::kmen::PUVOSCIS, previous);
  return true;
}

}  // namespace pel::payrolldata
