#pragma once
// An employee's work schedule as the monthly calendar edits it: which
// schedule the master record's reference ("Y4d", KALENDAR/KALPOS) leads
// to, corrected in the master record when the schedule is gone; and the
// editing itself, which holds the schedule's record lock (or the lock of
// the new record an own copy of a general schedule goes to) and releases
// every lock when it ends, on every path. An own schedule takes the number
// of its general schedule + 100 in the master record only once it is
// written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::payrolldata {

// How the schedule edits write a record, asked of the current context
// (AppContext::LayerOpeners); a context without one writes through the
// stream. Tests put a failing one there.
struct TScheduleEditOpeners {
  std::function<bool(TRozvrhPDStream&, const Type_RozvrhPD_obj&, std::int32_t position)> write_schedule;
};

// Where the employee's schedule reference lies.
struct TEmployeeScheduleOwner {
  std::string master_path;         // MZ_KMEN.DTA
  std::int32_t master_position = 0;  // the employee's record
  std::int32_t employee_id = 0;
};

// The schedule number and record key the calendar ends on, and whether it opens.
struct TScheduleResolution {
  int calendar = 0;
  int key = 0;
  bool opens = false;
  bool corrected = false;  // the master record was written
};

// Writes KALENDAR and KALPOS of the employee's master record; false when
// it cannot be read or written.
[[nodiscard]] bool WriteMasterScheduleReference(const TEmployeeScheduleOwner& owner, int calendar, int position);

// The schedule `calendar` (0 none, 1-99 general, 100 + n own) looked up by
// `exists(key)` (the key of an own schedule is the employee ID). A missing
// schedule is told and falls back to its general schedule, or to 0; the
// master record then gets the schedule the employee is left with. The
// calendar opens on a found schedule, or on the default one when the
// employee ends with none.
[[nodiscard]] TScheduleResolution ResolveEmployeeSchedule(int calendar, const TEmployeeScheduleOwner& owner,
                                                          const std::function<bool(int key)>& exists);

// The schedule an employee on no schedule (0) starts from: every working
// day of the period's month carries a fifth of his weekly hours, and the
// weekday holidays are marked as the year's calendar and his kind of
// activity say. The master record keeps the weekly hours in hundredths of
// an hour (4000 is 40 h). Throws std::runtime_error without the calendar.
[[nodiscard]] Type_RozvrhPD_obj DefaultEmployeeSchedule(int kind_of_activity, int weekly_hundredths,
                                                        const TSchedulePeriod& period);

class TEmployeeScheduleEdit {
 public:
  // `schedule` is the schedule the employee uses now (the general one, his
  // own, or the default from his weekly hours for `calendar` 0).
  TEmployeeScheduleEdit(std::string schedule_path, TEmployeeScheduleOwner owner, int calendar,
                        const Type_RozvrhPD_obj& schedule);
  ~TEmployeeScheduleEdit();
  TEmployeeScheduleEdit(const TEmployeeScheduleEdit&) = delete;
  TEmployeeScheduleEdit& operator=(const TEmployeeScheduleEdit&) = delete;

  // Takes the lock: of the own schedule's record, or of a new record that
  // gets a copy of the schedule (free until saved). False after the warning;
  // no lock is then held.
  [[nodiscard]] bool Begin();
  // Writes the edited schedule and points the master record at it. A failed
  // write keeps editing on and leaves the master record as it was.
  [[nodiscard]] bool Save(const Type_RozvrhPD_obj& edited);
  // Releases every lock of the schedule file.
  void End();
  // Frees the employee's own schedule; he returns to its general schedule
  // when `exists(n)` says it is there, else to none, and the master record
  // follows. False when the record could not be freed (nothing changed then).
  [[nodiscard]] bool RemoveOwnSchedule(const std::function<bool(int number)>& exists);

  [[nodiscard]] bool Editing() const { return editing_; }
  [[nodiscard]] bool NewSchedulePending() const { return new_pending_; }
  [[nodiscard]] int Calendar() const { return calendar_; }
  [[nodiscard]] const Type_RozvrhPD_obj& Schedule() const { return schedule_; }

 private:
  std::string path_;
  TEmployeeScheduleOwner owner_;
  int calendar_ = 0;
  Type_RozvrhPD_obj schedule_;
  std::unique_ptr<TRozvrhPDStream> stream_;
  bool editing_ = false;
  bool new_pending_ = false;
};

inline constexpr const char* kScheduleLockFailed = "Interní chyba: editace rozvrhu [zamknutí]";
inline constexpr const char* kScheduleAddLockFailed = "Chyba: přidání rozvrhu [zamknutí]";

}  // namespace pel::payrolldata
