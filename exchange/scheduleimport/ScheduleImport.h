#pragma once
// Import of work schedules from a DBF or separated text file of the
// company's schedule import folder. Every record is checked against the
// employee master file, the existing schedules and the processed period;
// one faulty record refuses the whole file. A clean file's schedules are
// written only once every record they touch is locked (the employees'
// master records, then the schedule positions), so that a file is either
// taken over whole or not at all as far as locking can tell. Concrete
// schedules link the employee's master record to his schedule (KALENDAR
// 100, KALPOS his schedule's position).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "exchange/scheduleimport/ScheduleFields.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListRozvrhPD;
}

namespace pel::exchange::scheduleimport {

// The kind the dispatcher asks for: 0 the concrete schedules of single
// employees, 1 those of the user's groups (refused), 2 and above general ones.
inline constexpr int kConcreteSchedules = 0;
inline constexpr int kGroupSchedules = 1;
inline constexpr int kGeneralSchedules = 2;
[[nodiscard]] inline bool IsGeneralKind(int kind) { return kind >= kGeneralSchedules; }
// "KROZVRHY" for the concrete kind, "OROZVRHY" for the general one.
[[nodiscard]] std::string ScheduleBaseName(int kind);
// The folder variant (the frame's list mode) of the company: 6 when its
// identification number is in the first list of client companies, 2 in the
// second, else 0.
[[nodiscard]] int ScheduleFolderVariant(bool in_first_list, bool in_second_list);

// One input record as read: the values are kept as wide as the file gives
// them, the checks judge the ranges.
struct TScheduleInputRecord {
  std::int64_t personal_number = 0;
  std::int64_t general_number = 0;
  std::int64_t year = 0;
  std::int64_t month = 0;
  // Index = day (1 to 31).
  std::array<std::int64_t, 32> shift{};
  std::array<std::int64_t, 32> indicator{};
  std::array<double, 32> hours{};
};

// What the checks know of an employee.
struct TScheduleEmployee {
  std::int32_t personal_number = 0;
  std::int32_t employee_id = 0;
  std::uint8_t work_state = 0;
  std::uint8_t category = 0;
  std::string name;
  // The position of his existing schedule in the schedule file, 0 none.
  std::int32_t existing_position = 0;
  // The master list's record, for the writing (not owned).
  master::Type_Kmen_obj* object = nullptr;
};

struct TScheduleCheckContext {
  int kind = kConcreteSchedules;
  std::function<std::optional<TScheduleEmployee>(std::int32_t personal_number)> employee;
  std::function<bool(std::int32_t number)> general_exists;
  int processed_month = 0;
  int processed_year = 0;
  // Item "ID" of the logged-in user.
  std::uint8_t user_id = 0;
};

// The look-up of the checks over the loaded master list (by personal
// number, cancelled records left out) and the schedule list (his existing
// concrete schedule: the one numbered with his employee ID). Both lists
// must outlive the function.
[[nodiscard]] std::function<std::optional<TScheduleEmployee>(std::int32_t)> EmployeeLookup(
    master::TExtObjectListKmen& masters, payrolldata::TExtObjectListRozvrhPD& schedules);
// Whether the schedule list holds the general schedule of a number.
[[nodiscard]] std::function<bool(std::int32_t)> GeneralScheduleLookup(payrolldata::TExtObjectListRozvrhPD& schedules);

// A record that passed: its schedule and where it goes (concrete: the
// existing schedule's position or 0 for a new one, given at writing).
struct TAcceptedSchedule {
  payrolldata::Type_RozvrhPD_obj record;
  std::int32_t position = 0;
  std::optional<TScheduleEmployee> employee;
};

struct TScheduleCheckResult {
  bool faulty = false;
  bool warnings = false;
  std::vector<TAcceptedSchedule> accepted;
};

// The checks of every record in order, each finding a protocol line;
// a faulty record never stops the checking of the following ones.
[[nodiscard]] TScheduleCheckResult CheckScheduleRecords(const std::vector<TScheduleInputRecord>& records,
                                                        const TScheduleCheckContext& context,
                                                        core::TExtInfotext& protocol);

// The files the writing goes through; every lock taken is kept until
// ReleaseAll.
class TScheduleStore {
 public:
  virtual ~TScheduleStore() = default;
  // The general schedules' records at their numbers.
  [[nodiscard]] virtual bool LockGeneralPositions(const std::vector<std::int32_t>& positions) = 0;
  // The employees' master records.
  [[nodiscard]] virtual bool LockMasters(const std::vector<const TScheduleEmployee*>& employees) = 0;
  // A position for each concrete schedule: a given one kept, 0 replaced by
  // a free record or one at the end of the file.
  [[nodiscard]] virtual bool ReserveSchedulePositions(std::vector<std::int32_t>& positions) = 0;
  [[nodiscard]] virtual bool WriteMasterReference(const TScheduleEmployee& employee, std::int32_t position) = 0;
  [[nodiscard]] virtual bool WriteSchedule(const payrolldata::Type_RozvrhPD_obj& record, std::int32_t position) = 0;
  virtual void ReleaseAll() = 0;
};

// Locks, then writes (concrete: master references first), telling each
// failure; every lock is released on every path. True only when all was
// written.
[[nodiscard]] bool WriteAcceptedSchedules(int kind, std::vector<TAcceptedSchedule>& accepted, TScheduleStore& store);

// The store over the loaded master list and schedule list (the schedule
// list with its stream open for writing: for concrete schedules the list of
// the employees' schedules, whose free records lie beyond the general
// positions).
class TFileScheduleStore : public TScheduleStore {
 public:
  TFileScheduleStore(master::TExtObjectListKmen* masters, payrolldata::TExtObjectListRozvrhPD& schedules)
      : masters_(masters), schedules_(schedules) {}
  bool LockGeneralPositions(const std::vector<std::int32_t>& positions) override;
  bool LockMasters(const std::vector<const TScheduleEmployee*>& employees) override;
  bool ReserveSchedulePositions(std::vector<std::int32_t>& positions) override;
  bool WriteMasterReference(const TScheduleEmployee& employee, std::int32_t position) override;
  bool WriteSchedule(const payrolldata::Type_RozvrhPD_obj& record, std::int32_t position) override;
  void ReleaseAll() override;

 private:
  master::TExtObjectListKmen* masters_;
  payrolldata::TExtObjectListRozvrhPD& schedules_;
};

// One import per call, as the form's "OK" runs it, over the settings the
// frame stores.
class TScheduleImport {
 public:
  TScheduleImport(TScheduleCheckContext context, payrolldata::Type_ParamDb_obj settings, int list_mode);

  [[nodiscard]] payrolldata::Type_ParamDb_obj& Settings() { return settings_; }
  [[nodiscard]] const std::string& BaseName() const { return base_name_; }
  [[nodiscard]] int ListMode() const { return list_mode_; }
  [[nodiscard]] std::vector<std::string> CandidateFiles() const;

  // The chosen file (a plain name the folder offers): read, checked,
  // written and moved to "Uspech/" (nothing faulty) or "Neuspech/". True
  // when the file was taken over (also when it brought nothing to write).
  bool ImportRPD(const std::string& file_name, TScheduleStore& store);
  // Reading, checks and writing of folder + name + "." + extension.
  bool ImportujRPDzDB(const std::string& name, const std::string& extension, TScheduleStore& store);

  // Whether any schedule was written by this object.
  [[nodiscard]] bool Imported() const { return imported_; }
  // The protocol of the last attempt, "kind text" a line.
  [[nodiscard]] const std::string& LastProtocol() const { return protocol_; }

 private:
  TScheduleCheckContext ctx_;
  payrolldata::Type_ParamDb_obj settings_;
  int list_mode_;
  std::string base_name_;
  bool imported_ = false;
  std::string protocol_;
};

}  // namespace pel::exchange::scheduleimport
