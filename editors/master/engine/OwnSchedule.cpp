#include "editors/master/engine/OwnSchedule.h"

#include <exception>

#include "core/inform/F_Inform.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/schedules/WorkScheduleList.h"

namespace pel::editors::master {

namespace {

constexpr std::uint8_t kFirstOwnNumber = 100;

// Frees the record at `position` when it is still the employee's; false
// when it could not be locked, read or written.
bool FreeOwnRecord(payrolldata::TExtObjectListRozvrhPD& schedules, std::int32_t position, std::int32_t employee_id) {
  payrolldata::TRozvrhPDStream* stream = schedules.Stream();
  if (stream == nullptr || !stream->IsWritable()) return false;
  const bool held_before = stream->IsRecordLockedInSlot(0, position);
  if (!held_before && !stream->LockRecord(position)) return false;
  bool done = false;
  try {
    // What the file holds now, not the copy taken when the list was read:
    // the record may have been freed and given to another employee since.
    base::TReadThroughScope from_file(*stream);
    payrolldata::Type_RozvrhPD_obj stored;
    if (stream->ReadRecord(stored, position, false) == payrolldata::TScheduleReadResult::Read) {
      done = stored.Number() != employee_id;
      if (!done) {
        stored.SetScheduleKind(static_cast<std::uint8_t>(payrolldata::TScheduleState::Free));
        done = stream->WriteRecord(stored, position, false);
      }
      if (done) {
        // The list shows what the file holds.
        for (int i = 0; i < schedules.Count(); ++i) {
          payrolldata::Type_RozvrhPD_obj* listed = schedules.GetItem(i);
          if (listed != nullptr && listed->Fpos() == position) (void)stream->ReadRecord(*listed, position, false);
        }
      }
    }
  } catch (const std::exception&) {
    done = false;
  }
  if (!held_before) stream->UnlockSlot(0);
  return done;
}

}  // namespace

TOwnScheduleOutcome ReconcileOwnSchedule(TOwnSchedule& own, std::int32_t employee_id, std::uint8_t chosen,
                                         std::uint8_t saved, bool closing,
                                         payrolldata::TExtObjectListRozvrhPD* schedules) {
  if (chosen >= kFirstOwnNumber) {
    if (chosen == own.number) return TOwnScheduleOutcome::Untouched;
    core::InformOk("Interní chyba", kOwnScheduleDiffers);
    return TOwnScheduleOutcome::Differs;
  }
  if (!closing || own.number < kFirstOwnNumber) return TOwnScheduleOutcome::Untouched;
  // A master record still pointing at it (the choice never saved) keeps it.
  if (saved >= kFirstOwnNumber) return TOwnScheduleOutcome::Untouched;
  TOwnScheduleOutcome outcome = TOwnScheduleOutcome::Untouched;
  // The general schedules stand at the positions of their numbers: none of
  // them is ever an employee's to free.
  if (own.position > payrolldata::kGeneralSchedulePositions) {
    if (schedules != nullptr && FreeOwnRecord(*schedules, own.position, employee_id)) {
      outcome = TOwnScheduleOutcome::Freed;
    } else {
      core::InformOk("Chyba", kOwnScheduleNotFreed);
      outcome = TOwnScheduleOutcome::NotFreed;
    }
  }
  own = {};
  return outcome;
}

}  // namespace pel::editors::master
