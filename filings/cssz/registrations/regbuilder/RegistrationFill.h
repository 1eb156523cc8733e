#pragma once
// One registration notice of the 2026 layout for one employee: the values
// read from the master record, the kind of notice and its dates, the
// addresses, the personal blocks, the data of an ending and the warnings of
// the run. RegZecEmployeeOf reads the master record once; FillRegZecNotice
// makes the notice from what it read, so that every rule can be judged on
// a record built by hand.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/cssz/registrations/regbuilder/TerminationData.h"
#include "payrolldata/registrations/Notices2026.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::regbuilder {

// An address as the master record keeps it (UTF-8).
struct MasterAddress {
  std::string street, house, orientation, town, postcode, country;
};

// What a notice reads of an employee; items by their master codes.
struct RegZecEmployee {
  std::int32_t personal_number = 0;   // 1a
  std::int32_t employee_id = 0;
  std::string surname, first_name;    // 104a, 104b
  std::string title_before, title_after;  // 104c, 104d
  std::string birth_number;           // without the slash
  std::string ik_mpsv;                // 112a
  std::string tax_id_type, tax_id;    // 2m, 2k
  core::TYPDATUM birth{};             // 2abc
  std::string birth_surname, birth_place;  // 61a, 61b
  int sex = 0;                        // 2e
  std::string citizenship, birth_state, residence_state;  // 61f, 61c, 2w
  int resident = 0;                   // 23e
  int foreigner = 0;                  // 2h
  core::TYPDATUM relation_start{}, entry{}, end{}, actual_exit{};  // 3abc, 8abc, 10abc, 10j
  int work_status = 0, end_reason = 0, exit_month_mark = 0;        // 10d, 10e, 10g
  int activity = 0, special = 0;      // 3f, 3e
  bool deregistered_12_2024 = false;  // ODHLAS122024
  std::string pre_registration_guid;  // 113g
  std::string job_identifier;         // 113a
  MasterAddress permanent;            // 109a, 109b, 109f, 109c, 109d, 109e
  bool foreign_address_unknown = false;  // 109j
  MasterAddress czech;                // 106, 116p, 116o, 107, 108
  MasterAddress contact;              // the personal record PE005, PE032, PE033, PE004, PE034
  std::string education, education_required;  // 6e, 6l
  std::string health_restriction;     // 6o
  core::TYPDATUM restriction1_from{}, restriction1_to{}, restriction2_from{}, restriction2_to{};  // 26f-26i
  int disability_rebate = 0;          // 23c
  int tax_rebate = 0;                 // 23a
  std::string leading;                // 6g
  std::int32_t profession = 0;        // 6a
  std::int32_t position = 0;          // 6c
  std::string position_name;          // the text of 6c in extended code list 1
  std::int32_t place_contract = 0;    // 40a
  std::int32_t place_expected = 0;    // 40b
  core::TYPDATUM residence_change{};  // 2y
  std::string foreign_state;          // 2z
  std::string foreign_legislation;    // 2x
  std::string proof_number, proof_type, proof_state, proof_issuer;  // 3l, 3k, 3n, 3m
  std::string permit_office, permit_id, permit_kind, free_access_reason;  // 2r, 2p, 2o, 2l
  core::TYPDATUM permit_from{}, permit_to{};  // 2s, 2t
  std::string free_access;            // 2u
  std::string relation_detail;        // 62n
  core::TYPDATUM retirement{}, entitlement{};  // 56def, 63abc
  std::string reduced_age;            // 63j
  std::string work_regime;            // 2v
  std::string work_place_kind;        // 3o
  std::string nkpz;                   // 6q
  std::string other_pension_kind;     // 56g
  core::TYPDATUM other_pension_from{};  // 56h
  int insurer = 0;                    // 65c
  int sickness_insured = 0;           // 65a
  core::TYPDATUM registration_date{}; // 62f
  int change_code = 0;                // 958d
  int pension = 0;                    // 56c
  core::TYPDATUM invalidity_from{};   // 57a
  int flag973 = 0;
  bool has_insurance_months = false;
  bool load_marker = false;           // the master list's load marker
  std::string activity_type;          // 62m, the kind of activity for the authority
};

[[nodiscard]] RegZecEmployee RegZecEmployeeOf(master::Type_Kmen_obj& employee);

// What a run hands each notice.
struct RegZecPass {
  int year = 0, month = 0;  // the processing period
  bool state_out = false;
  std::uint8_t pass_kind = 0;  // the builder kind of the current pass
  int pass = 0;                // 1: the second call for kind 8's leavers
  std::string activity_text{};   // the master list's activity text (10239)
  std::string work_state{};      // P323
  std::string new_variable_symbol{};
  bool month13 = false;
  core::TYPDATUM today{};
  std::int32_t record_number = 1;  // the run's counter
  core::TYPDATUM first_working_day{};  // of the processing year by the work calendar
  // The computations of an ending; a run sets them to the real ones.
  std::function<std::int32_t()> average_net{};
  std::function<PensionPeriods()> pension_periods{};
  std::function<std::int32_t(const char*)> wage_list_item{};  // "M_Odstupne", "Odchodne10"
  // The name of a position (code 6c) in extended code list 1.
  std::function<std::string(std::int32_t)> position_name{};
  // The texts of a place of work by its number: the town, the
  // municipality code and the address.
  std::function<void(std::int32_t, std::string&, std::string&, std::string&)> place_of_work{};
};

// The notice of one employee (step by step as the builder's rules go) and
// whether it is to be written. The warnings go to the run's protocol.
[[nodiscard]] bool FillRegZecNotice(const RegZecEmployee& e, const RegZecPass& pass, payrolldata::TSocPO26Rec& notice);

// The notice kind a pass kind makes (7: by the dates).
[[nodiscard]] std::uint8_t NoticeKindOf(const RegZecEmployee& e, const RegZecPass& pass, core::TYPDATUM exit);

// Fills the employee's notice and appends it to `out` (one record each);
// the counter rises with every notice written. False only when the notice
// could not be stored.
[[nodiscard]] bool FillRegZecRecord(master::Type_Kmen_obj& employee, RegZecPass& pass,
                                    std::vector<payrolldata::TSocPO26Rec>& out);

// "Varování: " + personal number + " " + surname + " " + first name + text.
[[nodiscard]] std::string WarningLine(const RegZecEmployee& e, std::string_view text);

}  // namespace pel::filings::regbuilder
