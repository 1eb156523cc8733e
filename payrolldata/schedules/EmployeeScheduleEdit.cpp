/*
 * Settles which schedule an employee's master record refers to and edits that schedule under
 * record locks. ResolveEmployeeSchedule may rewrite the reference; the editor works from the
 * calendar number and schedule it is given. Begin locks a record and sets editing_, Save needs
 * that flag and writes the schedule before the reference, and End or the destructor drops the
 * locks. calendar_, schedule_ and new_pending_ carry the state between these calls: a number from
 * 100 up means an own record, a lower one makes Begin reserve a new one.
 */
#include "payrolldata/schedules/EmployeeScheduleEdit.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/app/message_box.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

bool WriteScheduleRecord(TRozvrhPDStream& stream, const Type_RozvrhPD_obj& record, std::int32_t position) {
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TScheduleEditOpeners>();
  if (openers != nullptr && openers->write_schedule) return openers->write_schedule(stream, record, position);
  return stream.WriteRecord(record, position, false);
}

constexpr std::uint8_t kOwnScheduleKind = 6;

void Warn(const std::string& text) { (void)core::ShowInfoBox(text, 'W'); }

std::string CannotSet(int calendar) {
  return "Rozvrh pracovní doby číslo : " + std::to_string(calendar) +
         " nelze nastavit.\rNení vytvořen nebo byl zrušen.\rVrátíme na rozvrh číslo: 0";
}

}  // namespace

bool WriteMasterScheduleReference(const TEmployeeScheduleOwner& owner, int calendar, int position) {
  try {
    auto stream = master::TKmenStream::CreateWithSecondFile(owner.master_path);
    master::KmenImage image;
    // The whole master record is read first because only two of its fields change and the record
    // is written back entire; with any result other than Read, nothing is written.
    if (stream->ReadRecord(image, owner.master_position, false, true) != base::TReadLockResult::Read) return false;
    image.m().set_u8(km::KALENDAR, static_cast<std::uint8_t>(calendar));
    image.m().set_u16(km::KALPOS, static_cast<std::uint16_t>(position));
    return stream->WriteRecord(image, false);
  } catch (const std::exception&) {
    return false;
  }
}

TScheduleResolution ResolveEmployeeSchedule(int calendar, const TEmployeeScheduleOwner& owner,
                                            const std::function<bool(int key)>& exists) {
  TScheduleResolution r;
  r.calendar = calendar;
  // General schedules are keyed by their number, own ones by employee: calendar 5 gives key 5,
  // while calendar 105 of employee 4711 gives key 4711.
  r.key = calendar < 100 ? calendar : owner.employee_id;
  if (calendar == 0 || exists(r.key)) {
    r.opens = true;
    return r;
  }
  if (calendar < 100) {
    Warn(CannotSet(calendar));
    r.calendar = r.key = 0;
  } else {
    Warn("Rozvrh pracovní doby číslo : " + std::to_string(calendar) +
         " nelze zobrazit.\rNení vytvořen nebo byl zrušen.\rVrátíme na rozvrh číslo: " +
         std::to_string(calendar - 100));
    // Calendar 105 falls back to 5 and, if 5 is gone too, to 0 after a second warning. Calendar
    // 100 goes straight to 0 without a lookup.
    r.calendar = r.key = calendar - 100;
    if (r.calendar != 0 && !exists(r.key)) {
      Warn(CannotSet(r.calendar));
      r.calendar = r.key = 0;
    }
  }
  // The key doubles as the record position here, since after a fallback it is a general schedule's
  // number or 0. A failed write shows only in corrected; the fallback numbers are returned all the
  // same.
  r.corrected = WriteMasterScheduleReference(owner, r.calendar, r.key);
  // Pointing at an existing general schedule now, the employee is shown
  // nothing more; left with none, he gets the default schedule.
  r.opens = r.calendar == 0 && r.key == 0;
  return r;
}

Type_RozvrhPD_obj DefaultEmployeeSchedule(int kind_of_activity, int weekly_hundredths,
                                          const TSchedulePeriod& period) {
  std::unique_ptr<Type_RozvrhPD_obj> r = Type_RozvrhPD_obj::CreateFromCalendar(true, period);
  // Dividing by 100.0 keeps the fraction: 3875 becomes 38.75 hours, where integer division would
  // give 38.
  r->BuildFromWeeklyHours(kind_of_activity, weekly_hundredths / 100.0, period);
  r->SetScheduleKind(static_cast<std::uint8_t>(TScheduleState::FromWeeklyHours));
  return *r;
}

TEmployeeScheduleEdit::TEmployeeScheduleEdit(std::string schedule_path, TEmployeeScheduleOwner owner, int calendar,
                                             const Type_RozvrhPD_obj& schedule)
    : path_(std::move(schedule_path)), owner_(std::move(owner)), calendar_(calendar), schedule_(schedule) {}

TEmployeeScheduleEdit::~TEmployeeScheduleEdit() { End(); }

bool TEmployeeScheduleEdit::Begin() {
  // A repeated call must not go on, or a general schedule would get a second reserved record.
  if (editing_) return true;
  try {
    if (!stream_) stream_ = TRozvrhPDStream::CreateSharedReadWrite(path_);
    if (calendar_ >= 100) {
      if (!stream_->LockRecord(schedule_.Fpos())) {
        Warn(kScheduleLockFailed);
        return false;
      }
    } else {
      std::int32_t position = 0;
      if (!stream_->LockNewRecord(position, true)) {
        Warn(kScheduleAddLockFailed);
        return false;
      }
      Type_RozvrhPD_obj copy(schedule_.Record());
      (void)copy.SetItemByKey("Fpos", std::to_string(position));
      copy.SetNumber(0);
      copy.SetScheduleKind(kOwnScheduleKind);
      // Written free (number 0) until it is saved, so a discarded copy
      // leaves a free record and no second schedule of the employee.
      if (!WriteScheduleRecord(*stream_, copy, position)) {
        stream_->UnlockAll();
        return false;
      }
      // Only the copy in memory gets the employee's number. Save takes it from schedule_, so the
      // record in the file stays free until Save writes it.
      copy.SetNumber(owner_.employee_id);
      schedule_ = copy;
      new_pending_ = true;
    }
  } catch (const std::exception&) {
    if (stream_) stream_->UnlockAll();
    Warn(calendar_ >= 100 ? kScheduleLockFailed : kScheduleAddLockFailed);
    return false;
  }
  editing_ = true;
  return true;
}

bool TEmployeeScheduleEdit::Save(const Type_RozvrhPD_obj& edited) {
  if (!editing_ || !stream_) return false;
  Type_RozvrhPD_obj record(edited.Record());
  // A paid holiday without hours is an ordinary free day.
  for (int day = 1; day <= 31; ++day)
    if (record.DayIndicator(day) == 3 && record.DayHours(day) == 0)
      record.SetDay(day, 0, record.DayShift(day), 0);
  for (int weekday = 1; weekday <= 7; ++weekday) {
    std::string text;
    double hours = 0, shift = 0, indicator = 0;
    const std::string n = std::to_string(weekday);
    (void)record.GetItemByKey("STH_" + n, text, hours);
    (void)record.GetItemByKey("STS_" + n, text, shift);
    (void)record.GetItemByKey("STI_" + n, text, indicator);
    if (indicator == 3 && hours == 0) record.SetTemplateDay(weekday, 0, static_cast<std::uint8_t>(shift), 0);
  }
  (void)record.SetItemByKey("Fpos", std::to_string(schedule_.Fpos()));
  // Position and number come from schedule_, the record Begin locked, whatever the edited record
  // says.
  record.SetNumber(schedule_.Number());
  if (new_pending_) record.SetScheduleKind(kOwnScheduleKind);
  bool written = false;
  try {
    written = WriteScheduleRecord(*stream_, record, record.Fpos());
  } catch (const std::exception&) {
    written = false;
  }
  // Nothing written, nothing pointed at: the number of an own schedule is
  // the master record's only after its record is in the file.
  if (!written) return false;
  schedule_ = record;
  // A copy of general schedule 5 becomes 105, and a start from 0 becomes 100. Once saved,
  // new_pending_ is off, so further saves keep the number instead of adding 100 again.
  const int calendar = new_pending_ ? calendar_ + 100 : calendar_;
  if (!WriteMasterScheduleReference(owner_, calendar, schedule_.Fpos())) {
    // A new schedule the master record does not point at is freed again.
    if (new_pending_) {
      // Only this local copy gets number 0. schedule_ keeps the employee's number and new_pending_
      // stays on, so another Save writes the same position again.
      Type_RozvrhPD_obj free_again(record.Record());
      free_again.SetNumber(0);
      (void)WriteScheduleRecord(*stream_, free_again, record.Fpos());
    }
    return false;
  }
  calendar_ = calendar;
  new_pending_ = false;
  return true;
}

bool TEmployeeScheduleEdit::RemoveOwnSchedule(const std::function<bool(int number)>& exists) {
  if (calendar_ < 100) return false;
  try {
    if (!stream_) stream_ = TRozvrhPDStream::CreateSharedReadWrite(path_);
    Type_RozvrhPD_obj freed(schedule_.Record());
    freed.SetNumber(0);
    if (!WriteScheduleRecord(*stream_, freed, freed.Fpos())) return false;
  } catch (const std::exception&) {
    return false;
  }
  // 105 leads back to 5 when exists(5) agrees, else to 0; 100 gives 0 without asking. The number
  // is passed as the position too, because a general schedule lies at the position of its number.
  int calendar = calendar_ - 100;
  if (calendar != 0 && !exists(calendar)) calendar = 0;
  calendar_ = calendar;
  new_pending_ = false;
  return WriteMasterScheduleReference(owner_, calendar, calendar);
}

void TEmployeeScheduleEdit::End() {
  if (stream_) stream_->UnlockAll();
  editing_ = false;
}

}  // namespace pel::payrolldata
