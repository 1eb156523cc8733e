#pragma once
// The sick days of the chosen cases turned into the month's absence records
// ("odchylky"): into the deviation list of the processing month, or as
// deviation lines into a text file for the current or the next month. The
// rules see a case through `SickDaysCase`, so they do not depend on the
// generation of the notices; the target takes the records.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
class TExtObjectListOdchylky;
}  // namespace pel::payrolldata

namespace pel::sickleave::screens {

inline constexpr int kAbsenceExportLimit = 250;

// What the rules read of one case (dates empty when not set).
struct SickDaysCase {
  std::int32_t id = 0;
  int kind = 0;  // TypDpn: 0 NEM, 2 OSE, 3 PPM, 5 OPP, 6 DLO export
  bool linked = false;  // has the employee's master record
  bool cancelled = false;
  bool has_start = true;  // a start notice to stamp with the export period
  std::int32_t employee_id = 0;
  std::string personal_number;  // "Y1a"
  std::string full_name;        // surname first
  core::TYPDATUM start, end, confirmed_to, last_worked, return_date;
  double shift = 0;          // DelkaSmenyPosl
  double worked = 0;         // NaposledOdpracovalHod
  double daily_hours = 0;    // "Y5c"
  bool returned = false;     // HU_NavratDoPrace
  double last_day_time = 0;  // HU_PracovniDobaPoslDenPD
  double last_day_worked = 0;  // HU_PocetOdpracHodinPoslDenPD
  bool work_injury = false, other_person = false, alcohol = false;
  std::string note;  // PoznDpn (UTF-8)
  // The work schedule's hours of a day (current month); none gives 0.
  std::function<double(core::TYPDATUM)> schedule_hours;
};

// One absence record as its item keys set it.
struct AbsenceRecord {
  std::int32_t case_id = 0;
  std::int32_t employee_id = 0;
  std::string personal_number;
  int code = 0;
  int zvl_dn = 0;  // 90 DLO, 7 OPP, else 0
  int den_za = 0;
  int den_ko = 0;
  double hours = 0;  // hour records only
  [[nodiscard]] bool IsHourRecord() const { return code > 1000; }
};

// The day code of a case's benefit kind (the hour code is 1000 more).
[[nodiscard]] int AbsenceDayCode(const SickDaysCase& c);
// The note speaks of a quarantine or an isolation.
[[nodiscard]] bool NoteMeansQuarantine(const std::string& note);

// "Odch_" (current month) or "BOdch_" (next month) + DDMMRR + ".CSV".
[[nodiscard]] std::string DefaultAbsenceFileName(core::TYPDATUM today, bool next_month);

struct ProtocolLine {
  enum class Kind : std::uint8_t { Heading, Plain, Error };
  Kind kind;
  std::string text;
  friend bool operator==(const ProtocolLine&, const ProtocolLine&) = default;
};

// Where the records go. Every call but Add may fail; Save may throw.
class IAbsenceTarget {
 public:
  virtual ~IAbsenceTarget() = default;
  [[nodiscard]] virtual bool Load() = 0;
  // Exclusive edit of the target for the run.
  [[nodiscard]] virtual bool Lock() = 0;
  virtual void Add(const AbsenceRecord& record) = 0;
  [[nodiscard]] virtual bool Save() = 0;
  virtual void Unlock() = 0;
};

// Deviation lines "personal number;code;DenZa;DenKo;hours;ZvlDN;" written
// as one file (CR LF, the system's code page) when saved. CSV gives the
// hours as hours and minutes (7.5 -> 7.3), HSV as they stand.
class TAbsenceFileTarget : public IAbsenceTarget {
 public:
  TAbsenceFileTarget(std::string path, bool hsv, payrolldata::TExtObjectListOdchylky& kinds);
  [[nodiscard]] bool Load() override { return true; }
  [[nodiscard]] bool Lock() override { return true; }
  void Add(const AbsenceRecord& record) override;
  [[nodiscard]] bool Save() override;
  void Unlock() override {}
  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::string path_;
  bool hsv_;
  payrolldata::TExtObjectListOdchylky& kinds_;
  std::vector<std::string> lines_;
};

// The month's deviation list: taken for update while the run adds to it
// (no other user writes it meanwhile), saved whole, and let go.
class TMsoAbsenceTarget : public IAbsenceTarget {
 public:
  // `master_of` links a record to its employee's master record (optional).
  TMsoAbsenceTarget(payrolldata::TExtObjectListMSO& list,
                    std::function<master::Type_Kmen_obj*(std::int32_t employee_id)> master_of = {});
  [[nodiscard]] bool Load() override;
  [[nodiscard]] bool Lock() override;
  void Add(const AbsenceRecord& record) override;
  [[nodiscard]] bool Save() override;
  void Unlock() override;

 private:
  payrolldata::TExtObjectListMSO& list_;
  std::function<master::Type_Kmen_obj*(std::int32_t)> master_of_;
  bool locked_ = false;
};

struct AbsenceExportRun {
  bool to_file = false;
  bool next_month = false;
  bool after_computation = false;  // company parameters in state OUT
  std::string file_label;  // folder + file name for the heading
  core::TYPDATUM period_first, period_last;  // the processing month
  // Loads the employees' work schedules; false: the run ends.
  std::function<bool()> load_schedules;
  // Writes the export period into the case's start notice; false when the
  // notice could not be written.
  std::function<bool(std::int32_t case_id, core::TYPDATUM period_last)> stamp;
};

struct AbsenceExportOutcome {
  int stamped = 0;  // the cases whose start notice got the export mark
  std::vector<ProtocolLine> protocol;
  std::vector<AbsenceRecord> records;
  std::string message;  // a box after the run ("Chyba při ukládání dat."), else empty
};

// The run over the cases in their order. The deviation list is held
// exclusively from before the first record until the end; the start
// notices are stamped only after the records were saved, so a failed save
// leaves no case marked as exported.
[[nodiscard]] AbsenceExportOutcome ExportSickDays(const std::vector<SickDaysCase>& cases, IAbsenceTarget& target,
                                                  const AbsenceExportRun& run);

}  // namespace pel::sickleave::screens
