/*
 * Keeps RM.CSV, the list of case registration requests that the sick-leave client picks up from
 * its export folder, and the note beside it that says why requests are still waiting.
 * RegisterCaseAtCssz turns a notice into a request, UpdateCaseRegistrationFile merges it into the
 * file under a lock, and the client is signalled once the line is written. Lines are Windows-1250
 * text, kept sorted and unique without regard to letter case; the searches depend on that order.
 */
#include "sickleave/records/CaseRegistration.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "sickleave/records/BenefitKinds.h"

namespace pel::sickleave {
namespace {

// The lines have no quoting, so a separator or line break inside a value would shift the fields or
// split the line; each becomes a blank.
std::string field(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == ';' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The one key for both sorting and equality. Converting to UTF-8 first lets accented letters fold
// as well, which a bytewise upper case would miss.
std::string fold(const std::string& line) {
  return core::utf8_upper(core::ToUtf8(core::CodeTable::Windows1250, line));
}

// A date with year 0 counts as empty and the birth number is used instead. The remainders by 100
// keep month and day to two digits, so the text fits the buffer: 7 March 1980 gives "1980-03-07".
std::string birth_field(const CaseRegistration& r) {
  if (r.birth_date.ROK != 0) {
    char out[24];
    std::snprintf(out, sizeof out, "%u-%02u-%02u", static_cast<unsigned>(r.birth_date.ROK), r.birth_date.MES % 100u,
                  r.birth_date.DEN % 100u);
    return out;
  }
  return r.birth_number.empty() ? std::string() : core::BirthNumberToDateText(r.birth_number);
}

std::string body(const CaseRegistration& r) {
  // BenefitKindCode is empty for kind 1 and unknown kinds; the letter of the decision number then
  // supplies the code, if it names one.
  const std::string code = r.benefit_code.empty() ? CareBenefitKindCode(r.decision_number) : r.benefit_code;
  const std::string fields[] = {r.decision_number, r.first_name, r.surname, birth_field(r), r.birth_number, code,
                                r.personal_number > 0 ? std::to_string(r.personal_number) : std::string(),
                                r.employee_surname, r.employee_first_name};
  std::string out;
  // Each field ends in ";", the last one too, so the mark can be appended directly as the tenth
  // field.
  for (const std::string& f : fields) out += field(f) + ";";
  return out;
}

// The sorted position of a line, ignoring letter case.
std::vector<std::string>::iterator find_place(std::vector<std::string>& lines, const std::string& line) {
  // Needs lines already sorted by the same fold; on an unsorted list the binary search could miss
  // a line that is there.
  const std::string key = fold(line);
  return std::lower_bound(lines.begin(), lines.end(), key,
                          [](const std::string& l, const std::string& k) { return fold(l) < k; });
}

void insert_once(std::vector<std::string>& lines, const std::string& line) {
  const auto at = find_place(lines, line);
  // Of two lines that differ in letter case alone, the one already in the list stays and the new
  // one is dropped.
  if (at != lines.end() && fold(*at) == fold(line)) return;
  lines.insert(at, line);
}

}  // namespace

// "A" and "N" are opposites for the same case: adding "...;A" first takes out "...;N", so the
// later request replaces the earlier. The twin must agree in the nine fields before the mark. Any
// other mark is added without removing anything. The lines must come in sorted, as
// UpdateCaseRegistrationFile builds them.
void AddCaseRegistrationLine(std::vector<std::string>& lines, const CaseRegistration& request) {
  const std::string b = body(request);
  const std::string mark = field(request.mark);
  if (mark == "A" || mark == "N") {
    const std::string twin = b + (mark == "A" ? "N" : "A");
    const auto at = find_place(lines, twin);
    if (at != lines.end() && fold(*at) == fold(twin)) lines.erase(at);
  }
  insert_once(lines, b + mark);
}

bool UpdateCaseRegistrationFile(const std::string& path, const CaseRegistration& request, std::string* error,
                                std::chrono::milliseconds wait) {
  // Held until the function returns, over reading, merging and writing; otherwise two writers
  // could start from the same content and one request would be lost.
  const platform::UpdateLock lock(path, wait);
  if (!lock.locked()) {
    if (error) *error = "Soubor " + path + " právě mění jiný uživatel nebo klient eNeschopenek, zkuste to znovu.";
    return false;
  }
  std::vector<std::string> lines;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (error) *error = "Soubor " + path + " nelze přečíst.";
      return false;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Inserting one by one sorts the file and drops duplicates, whatever order it was in, and so
      // sets up the order AddCaseRegistrationLine relies on.
      if (!line.empty()) insert_once(lines, line);
    }
    // getline ends the loop on a read error just as at the end of the file. Without this test a
    // partly read list would be written back and the rest lost.
    if (in.bad()) {
      if (error) *error = "Soubor " + path + " nelze přečíst.";
      return false;
    }
  }
  AddCaseRegistrationLine(lines, request);
  std::vector<std::uint8_t> bytes;
  for (const std::string& l : lines) {
    bytes.insert(bytes.end(), l.begin(), l.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return platform::write_file_atomically(path, bytes, error);
}

std::string UnsentRequestsNotePath(const std::string& requests_path) {
  return (std::filesystem::path(requests_path).parent_path() / kUnsentRequestsNoteFile).string();
}

bool WriteUnsentRequestsNote(const std::string& requests_path, const std::string& reason_utf8) {
  // Cleaned before the conversion, which is harmless in UTF-8 since these ASCII bytes never occur
  // inside a longer character. The reason must stay on one line because UnsentRequestsNotice reads
  // just the first.
  const std::string text = core::FromUtf8(core::CodeTable::Windows1250, field(reason_utf8)) + "\r\n";
  return platform::write_file_atomically(UnsentRequestsNotePath(requests_path),
                                         std::vector<std::uint8_t>(text.begin(), text.end()));
}

void RemoveUnsentRequestsNote(const std::string& requests_path) {
  std::error_code ec;
  // A note that is not there is no error, and a failed removal is passed over silently.
  std::filesystem::remove(UnsentRequestsNotePath(requests_path), ec);
}

// Text for the user, or empty when there is no note or no request waiting. The note alone is not
// enough, as it may outlast the requests it was written for.
std::string UnsentRequestsNotice(const std::string& export_dir) {
  namespace fs = std::filesystem;
  const fs::path list = fs::path(export_dir) / "RM.CSV";
  const fs::path note = fs::path(export_dir) / kUnsentRequestsNoteFile;
  std::error_code ec;
  if (!fs::exists(note, ec)) return {};
  int waiting = 0;
  {
    // A list that cannot be opened yields no lines and so counts as nothing waiting.
    std::ifstream in(list, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (!core::TrimSpaces(line).empty()) ++waiting;
  }
  if (waiting == 0) return {};
  std::string reason;
  {
    std::ifstream in(note, std::ios::binary);
    std::getline(in, reason);
    if (!reason.empty() && reason.back() == '\r') reason.pop_back();
  }
  std::string since;
  // The time the note was last written stands for the start of the trouble, shown in local time as
  // " od 5.3.2025 08:07". If it cannot be read, the notice simply leaves it out.
  const auto written = fs::last_write_time(note, ec);
  if (!ec) {
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            fs::file_time_type::clock::to_sys(written)));
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[96];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, " od %d.%d.%d %02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min);
    since = text;
  }
  return "Klient eNeschopenek nemohl odeslat požadavky na registraci případů na ČSSZ (" + std::to_string(waiting) +
         ")" + since + ": " + core::ToUtf8(core::CodeTable::Windows1250, reason) +
         " Požadavky čekají v " + list.string() + " a odejdou, až to půjde.";
}

CaseRegistrationClient CompanyCaseRegistrationClient(const base::TParamSpust_obj& start, params::TParam& company,
                                                     std::function<void()> signal) {
  return CaseRegistrationClient{start.GetSickLeaveClientExportDir(), company.GetAutoSickLeaveDownload(),
                                std::move(signal)};
}

bool RegisterCaseAtCssz(const dpn25::Type_Dpn_obj& summary, const RegisteredEmployee& employee, bool register_case,
                        const CaseRegistrationClient& client) {
  const std::string caption = "Registrace případu na ČSSZ";
  // Checked before anything is gathered, so an unusable folder ends the call with no request
  // written.
  if (!base::ValidateFolderEntry(client.export_dir, caption, true, 0, true, true)) return false;
  // The person the authority knows: the notice's own (the patient, or the
  // employee of a benefit for someone else), as the case was reported.
  const dpn25::Image& person = summary.Fields();
  CaseRegistration request;
  request.decision_number = core::TrimSpaces(summary.GetDecisionNumber());
  request.first_name = person.text(dpn25::PERSON_FIRST_NAME);
  request.surname = person.text(dpn25::PERSON_SURNAME);
  request.birth_date = person.get(dpn25::PERSON_BIRTH_DATE);
  request.birth_number = core::TrimSpaces(person.text(dpn25::PERSON_BIRTH_NUMBER));
  request.benefit_code = BenefitKindCode(summary.GetBenefitKind());
  request.personal_number = employee.personal_number;
  request.employee_surname = employee.surname;
  request.employee_first_name = employee.first_name;
  request.mark = register_case ? "A" : "N";
  // UnsentRequestsNotice looks for the same file name in the export folder; the two must change
  // together.
  const std::string path = (std::filesystem::path(client.export_dir) / "RM.CSV").string();
  std::string error;
  if (!UpdateCaseRegistrationFile(path, request, &error)) {
    platform::show_message(caption, "Požadavek na registraci případu nelze zapsat do " + path + "\r" + error, 'E');
    return false;
  }
  // Comes after the write so that the client finds the new line when it looks. Without a signal
  // the request just waits in the file, and the call still succeeds.
  if (client.signal_after_request && client.signal) client.signal();
  return true;
}

}  // namespace pel::sickleave
