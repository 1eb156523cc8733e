#pragma once
// The request lists of the export folder ("RN.CSV" from the table form,
// "RM.CSV" from the payroll, "DS.CSV" of the payroll's requests that were
// sent, "RS.CSV" of the answers) and what the table does with them: the
// merges into the table, the registration index and the sending of the
// requests as DZNP queries.

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/answers/QueryDocuments.h"
#include "clients/registered/RegisteredTable.h"
#include "platform/files/update_lock.h"

namespace pel::clients::registered {

inline constexpr const char* kFormRequestsFile = "RN.CSV";
inline constexpr const char* kPayrollRequestsFile = "RM.CSV";
inline constexpr const char* kSentRequestsFile = "DS.CSV";
inline constexpr const char* kAnswersFile = "RS.CSV";

// A request line: ten ";"-separated fields, Windows-1250, no quoting.
struct RegistrationLine {
  std::array<std::string, 10> fields;
  [[nodiscard]] const std::string& DecisionNumber() const { return fields[0]; }
  [[nodiscard]] const std::string& FirstName() const { return fields[1]; }
  [[nodiscard]] const std::string& Surname() const { return fields[2]; }
  [[nodiscard]] const std::string& BirthDate() const { return fields[3]; }
  [[nodiscard]] const std::string& BirthNumber() const { return fields[4]; }
  [[nodiscard]] const std::string& BenefitCode() const { return fields[5]; }
  [[nodiscard]] const std::string& PersonalNumber() const { return fields[6]; }
  [[nodiscard]] const std::string& EmployeeSurname() const { return fields[7]; }
  [[nodiscard]] const std::string& EmployeeFirstName() const { return fields[8]; }
  [[nodiscard]] const std::string& Flag() const { return fields[9]; }
};

// Missing fields are empty; an empty birth date is taken from the birth
// number ("DD.MM.YYYY"), an empty benefit code from the decision number.
[[nodiscard]] RegistrationLine ParseRegistrationLine(std::string_view line);
// The line as it is written: fields 4 and 6 filled as on reading, field 7
// only when above 0, and a ";" or line break in a value made a blank (it
// would shift the fields).
[[nodiscard]] std::string RegistrationLineText(const RegistrationLine& line);

// A list file: its lines sorted ignoring letter case, each once.
class RequestList {
 public:
  explicit RequestList(std::string path) : path_(std::move(path)) {}
  // False with the reason when the file exists and cannot be read; a
  // missing file is an empty list.
  bool Load(std::string* error = nullptr);
  // The file replaced whole, or deleted when the list is empty.
  bool Save(std::string* error = nullptr) const;
  [[nodiscard]] bool Exists() const;
  void Add(const std::string& line);
  void Remove(const std::string& line);
  [[nodiscard]] std::vector<std::string>& lines() { return lines_; }
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::string path_;
  std::vector<std::string> lines_;
};

// Queues a request: the opposite request of the same case still waiting
// is taken out, the line goes in once, the file is replaced whole. The
// read and the write go under the list's update lock, waited for up to
// `wait`; false with the reason when it was not had (nothing changed).
bool AppendRegistrationLineToFile(const std::string& path, const RegistrationLine& line, std::string* error = nullptr,
                                  std::chrono::milliseconds wait = platform::kUpdateLockWait);

// The merges into a loaded table; false when the file was missing or held
// no lines (an empty file is deleted). Lines the table took leave the
// file; the rest stays for the next merge.
bool MergeSentRequests(RegisteredTable& table, const std::string& path, std::string* error = nullptr);
bool MergeAnswers(RegisteredTable& table, const std::string& path, std::string* error = nullptr);

// The registration index: sorted entries "<decision number>=<line>", the
// line carrying the decision number, the benefit code and the employee.
using RegistrationIndex = std::vector<std::string>;
[[nodiscard]] RegistrationIndex BuildRegistrationIndex(const RegisteredTable& table);
// The employee of a decision number: the entry's position, -1 when the
// index lacks it (the out-values are then empty).
int LookupRegistration(std::string_view decision_number, const RegistrationIndex* index, std::string& first_name,
                       std::string& surname, std::string& personal_number);

// The store folder's table and lists.
struct RegistrationPaths {
  std::string table;          // <client>Data\Set\TabNemPrihl.csv
  std::string form_requests;  // <client>Export\RN.CSV
  std::string payroll_requests;
  std::string sent_requests;
  std::string answers;
};
[[nodiscard]] RegistrationPaths ClientRegistrationPaths(const std::string& client_dir, const std::string& export_dir);

// Merges "DS.CSV" and then "RS.CSV" into the table (saved when changed)
// and gives the index anew when one is wanted. Problems of the table file
// go to `problems`.
struct MergeOutcome {
  bool ok = true;
  std::string error;
  std::vector<std::string> problems;
  bool index_built = false;
  RegistrationIndex index;
};

// Sending a list: each request becomes a DZNP query handed to the import.
struct SendContext {
  answers::QuerySettings settings;
  answers::IQueryImport* import = nullptr;
  answers::SubmitContext submit;
  // How long the send waits for a payroll user's change of the list.
  std::chrono::milliseconds lock_wait = platform::kUpdateLockWait;
};
struct SendOutcome {
  int sent = 0;
  int failures = 0;
  bool stopped = false;  // ended early; the unsent lines stay
  bool busy = false;     // another writer held a list: nothing sent, nothing changed
  // No query could be built (the answers' certificate is missing): this
  // many requests stay in the list, for the reason given.
  int unbuilt = 0;
  std::string reason;
};
// `sent_path` names "DS.CSV" when the sent list is kept (the payroll's
// list), empty otherwise; for that list the reason a send could not build
// its queries is left beside it for the payroll (RM.ERR) until requests go
// out again. The payroll's users add to the list while it is
// sent: the list and the sent list stay under their update locks from the
// read to the write, the synchronisation that follows comes after them.
SendOutcome SendRequestList(const std::string& path, const std::string& sent_path, const SendContext& context);
// The item title of a request: "OSE registrace(1234567N)-Novák" (UTF-8).
[[nodiscard]] std::string RequestTitle(const RegistrationLine& line);

}  // namespace pel::clients::registered
