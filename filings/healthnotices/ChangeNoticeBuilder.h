#pragma once
// The month's change notices to the health insurers derived from the master
// data of all employees: registrations, deregistrations and the changes of
// the state-insured status (pension, student, job seeker, leave), one notice
// per change, stored in the period's "MZ_HLASP.DTA".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/accounting/insurer_change_notices.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::healthnotices {

// A month entry of the employee with its deviation code and days.
struct MonthDeviation {
  int code = 0;
  int first_day = 0;
  int last_day = 0;
};

// What the rules read of one employee's master record.
struct NoticeEmployee {
  std::int32_t id = 0;                   // ID_ZAM
  core::TYPDATUM birth{};                // Y2abc
  core::TYPDATUM insured_from{};         // Y68abc
  core::TYPDATUM start{};                // Y3abc
  core::TYPDATUM pension_from{};         // Y57a
  core::TYPDATUM pension_from2{};        // Y56def
  core::TYPDATUM end{};                  // Y10abc
  core::TYPDATUM leave_from{};           // Y54abc
  core::TYPDATUM leave_to{};             // Y54def
  core::TYPDATUM leave_to2{};            // Y54nop
  core::TYPDATUM leave2_from{};          // Y54ghi
  core::TYPDATUM leave2_to{};            // Y54jkl
  std::int32_t previous_id = 0;          // Y999d
  int work_status = 0;                   // PRACSTAV
  int employment = 0;                    // PRACPOMER
  int insurer = 0;                       // POJISTOVNA
  int insurer_last_month = 0;            // POJISTOVNAMINMES
  int insured = 0;                       // POJISTENMES
  int insured_last_month = 0;            // POJISTENMINMES
  int leaving = 0;                       // VYSTMES
  int job_seeker = 0;                    // UCHAZECUP
  int health_deduction = 0;              // SRAZITZDRAVPOJ
  int student = 0;                       // STUDUJICI
  int student_last_month = 0;            // STUDUJICIMINMES
  int pensioner = 0;                     // DUCHODCE
  int pensioner_last_month = 0;          // DUCHODCEMINMES
  int leave_end_day = 0;                 // ZUSTATMATDOV
  int rebate_claimed = 0;                // UPLATNENISLEVY
  int previous_activity = 0;             // PREDCHCIN
  std::int32_t repeated_employment = 0;  // IDPROOPAKPOMER
  int minimum_base_mark = 0;             // INDIKZAVEDMINMES
  int foreigner = 0;                     // CIZINEC: 0 citizen, 1 or 2 foreigner
  int sex = 0;                           // POHLAVI: 0 "M", else "Z"
  std::string birth_number1, birth_number2;        // RODNECIS1, RODNECIS2
  std::string insurance_number1, insurance_number2;  // CISPROZP1, CISPROZP2
  std::string surname, first_name;                 // PRIJMENI, KRESTNI
  std::string street, house_number, orientation_number, town, postcode;
  std::vector<MonthDeviation> deviations;
  // The list filter and the concurrent employment.
  int end_reason = 0;          // Y10d
  int list_group = 0;          // Y1c
  bool load_marker = false;
  int employment_item = 0;     // Y3f
  bool concurrent = false;     // Y3j
  std::int32_t main_id = 0;    // Y3g
  std::string full_name;
};

struct NoticeRunPeriod {
  int month = 1;
  int year = 2026;
  bool state_out = false;  // the period's payroll is computed
};

// What the rules read of a master record; the month entries with their
// deviations are the caller's to add (they come from the month's records).
// A date item that cannot be read counts as the empty date.
[[nodiscard]] NoticeEmployee NoticeEmployeeFromMaster(master::Type_Kmen_obj& master);

[[nodiscard]] bool IsChangeNoticeCandidate(const NoticeEmployee& employee);

// The notices of one employee in the order of the rules; `employees` is the
// whole list, where the previous employment is looked up.
[[nodiscard]] std::vector<payrolldata::TWVetaHlaseniZmen> CollectEmployeeChangeNotices(
    const NoticeEmployee& employee, const std::vector<NoticeEmployee>& employees, const NoticeRunPeriod& period);

// The user's side of a rebuild.
struct ChangeNoticeDialogs {
  // "Vytvořit znovu?": true only for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> ask_yes_no;
  std::function<void(const std::string& caption, const std::string& text)> message;
};

// Builds the notices of all employees and stores them in `generated_path`
// ("MZ_HLASP.DTA"); `edited_path` is the user's edited list "MZ_HLEZP.DTA".
// An edited list is kept when the user declines (true). The generated file
// is replaced through a temporary file, so a failed write keeps the old
// notices; the edited list is removed only once the user agreed and before
// the new list is written. True when the new list was saved or the edited
// one kept.
bool BuildHealthInsurerChangeNotices(const std::vector<NoticeEmployee>& employees, const NoticeRunPeriod& period,
                                     const std::string& generated_path, const std::string& edited_path,
                                     const ChangeNoticeDialogs& dialogs);

}  // namespace pel::filings::healthnotices
