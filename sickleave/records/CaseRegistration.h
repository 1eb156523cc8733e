#pragma once
// "RM.CSV": the requests to register a sick-leave case with the authority
// ("A") or to cancel its registration ("N") that the sick-leave notice
// client takes from its export folder. Ten ";"-separated fields a line in
// Windows-1250, CR LF, sorted ignoring letter case, each request once; a
// request replaces its twin of the opposite mark.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/files/update_lock.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/Dpn25Record.h"

namespace pel::params {
class TParam;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::sickleave {

struct CaseRegistration {
  std::string decision_number;  // Windows-1250, as all texts here
  std::string first_name;
  std::string surname;
  core::TYPDATUM birth_date;
  std::string birth_number;
  std::string benefit_code;  // "NEM", "OSE", ...; empty: from the decision number
  std::int32_t personal_number = 0;
  std::string employee_surname;
  std::string employee_first_name;
  std::string mark;  // "A" or "N"
};

// Puts the request into the sorted lines, taking out its twin.
void AddCaseRegistrationLine(std::vector<std::string>& lines, const CaseRegistration& request);
// Adds the request to the file, creating it; the file is replaced whole
// (never left half-written). Other users and the client's send change the
// file too: the read and the write go under the file's update lock
// (platform/files/update_lock.h), waited for up to `wait`. False with the
// reason when the lock was not had in time or the file cannot be read or
// written; the file then keeps its former content and the request can be
// made again.
[[nodiscard]] bool UpdateCaseRegistrationFile(const std::string& path, const CaseRegistration& request,
                                              std::string* error = nullptr,
                                              std::chrono::milliseconds wait = platform::kUpdateLockWait);

// Beside the request list: why the notice client could not send the
// requests that wait in it (one line, Windows-1250), for the payroll's
// users who made them. The client writes it when a send stops before the
// first request went out and deletes it once requests go out again.
inline constexpr const char* kUnsentRequestsNoteFile = "RM.ERR";
[[nodiscard]] std::string UnsentRequestsNotePath(const std::string& requests_path);
bool WriteUnsentRequestsNote(const std::string& requests_path, const std::string& reason_utf8);
void RemoveUnsentRequestsNote(const std::string& requests_path);
// What the payroll tells its users (UTF-8): how many requests wait in the
// export folder's "RM.CSV", since when and why; empty while the list is
// empty or the client has left no note.
[[nodiscard]] std::string UnsentRequestsNotice(const std::string& export_dir);

// The notice client's side of a request, filled by the screen that asks:
// its export folder, whether the company has the client told of every
// request at once, and how it is told (its request code 3).
struct CaseRegistrationClient {
  std::string export_dir;
  bool signal_after_request = false;
  std::function<void()> signal;
};

// The client as this company has it: the export folder the start
// parameters name, and the company parameter that switches the automatic
// download of notices on, which also has the client told of every request.
[[nodiscard]] CaseRegistrationClient CompanyCaseRegistrationClient(const base::TParamSpust_obj& start,
                                                                   params::TParam& company,
                                                                   std::function<void()> signal);

// The employee of the case as the master file states it (Windows-1250).
struct RegisteredEmployee {
  std::int32_t personal_number = 0;
  std::string surname;
  std::string first_name;
};

// Asks the client to register the case of a 2025 notice or summary record
// with the authority (register_case) or to cancel its registration: the
// export folder is made sure of (created when missing), the request goes
// into its "RM.CSV" and, when the company wants it, the client is told.
// False, with the reason shown, when the folder or the file fails; the
// client is then not told.
[[nodiscard]] bool RegisterCaseAtCssz(const dpn25::Type_Dpn_obj& summary, const RegisteredEmployee& employee,
                                      bool register_case, const CaseRegistrationClient& client);

}  // namespace pel::sickleave
