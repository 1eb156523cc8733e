/*
 * Keeps benefit-case requests in sorted text files, one line of ten ";"-separated fields each, and
 * carries them between the programs, the portal queries and the client's table. Appending queues a
 * request, sending builds and submits a query for it and moves the line to the sent list, and the
 * two merges bring sent requests and answers into the table's rows. Lists stay ordered by their
 * folded text, on which adding and removing rely. Appending and sending hold the update lock from
 * before the load until after the save. The merges change rows in memory and mark the table
 * changed, leaving its saving to the caller.
 */
#include "clients/registered/RequestLists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/CaseRegistration.h"

namespace pel::clients::registered {
namespace {

// Sort and equality key of a list line. Add and Remove must use the same one, or their binary
// searches would miss lines that are there.
std::string Fold(const std::string& line) {
  return core::utf8_upper(core::ToUtf8(core::CodeTable::Windows1250, line));
}

// A separator or line break inside a value would shift the fields or split the line when it is
// read back, so "a;b" is written as "a b".
std::string Blanked(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == ';' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

// Load succeeds for a missing file as well as for an empty one; `existed` lets the merges tell the
// two apart.
bool ReadLines(const std::string& path, RequestList& list, bool& existed, std::string* error) {
  std::error_code ec;
  existed = std::filesystem::exists(path, ec);
  return list.Load(error);
}

// "DD.MM.YYYY" or "YYYY-MM-DD" as "yyyy-mm-dd"; empty when it is neither.
std::string IsoDate(std::string_view text) {
  const std::string s = core::TrimSpaces(text);
  int d = 0, m = 0, y = 0;
  char tail = 0;
  // "2024-03-05" fails the first pattern after "20" and is taken by the second, which overwrites
  // what the first left in d. The %c refuses trailing text, so "2024-03-05 10:15:00" gives an
  // empty result.
  if (std::sscanf(s.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) == 3 ||
      std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3) {
    if (y >= 1800 && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
      char out[32];  // room for any int the compiler cannot rule out
      std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
      return out;
    }
  }
  return {};
}

bool WholeNumber(const std::string& text, long long& value) {
  const std::string t = core::TrimSpaces(text);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole trimmed text must be the number: "12a", an empty text and a value too large for long
  // long are refused.
  return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

// Times are compared in whole seconds, the precision the table's texts keep. A time written to a
// row and read back is then equal to the answer it came from, not newer or older by a fraction.
long long Seconds(double days) { return std::llround(days * 86400.0); }

std::string DateTimeOf(double days) { return DayNumberText(days); }

}  // namespace

// Splits by position: missing fields stay empty and anything after the tenth is ignored. An empty
// birth date or benefit code is then derived from the birth number or the decision number.
RegistrationLine ParseRegistrationLine(std::string_view text) {
  RegistrationLine line;
  std::size_t field = 0;
  std::size_t start = 0;
  // Running one step past the last character closes the final field, which has no ";" after it: in
  // "A;B" the "B" is stored at i = 3.
  for (std::size_t i = 0; i <= text.size() && field < line.fields.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      line.fields[field++] = std::string(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (line.fields[3].empty() && !line.fields[4].empty())
    line.fields[3] = core::BirthNumberToDateText(line.fields[4]);
  if (line.fields[5].empty()) line.fields[5] = sickleave::CareBenefitKindCode(line.fields[0]);
  return line;
}

// Gives the one normal spelling of a request, working on a copy so the caller's line is unchanged.
// Duplicates and opposite requests are found by comparing this whole text, so a change to the
// derived fields or the number format also changes which stored lines match.
std::string RegistrationLineText(const RegistrationLine& line) {
  std::array<std::string, 10> f = line.fields;
  if (f[3].empty() && !f[4].empty()) f[3] = core::BirthNumberToDateText(f[4]);
  if (f[5].empty()) f[5] = sickleave::CareBenefitKindCode(f[0]);
  long long personal = 0;
  // Leading zeros go, so "0012" is written as "12"; zero, negative or unreadable numbers become an
  // empty field.
  if (!WholeNumber(f[6], personal) || personal <= 0) f[6].clear();
  else f[6] = std::to_string(personal);
  std::string out;
  for (std::size_t i = 0; i < 9; ++i) out += Blanked(f[i]) + ";";
  return out + Blanked(f[9]);
}

bool RequestList::Exists() const {
  std::error_code ec;
  return std::filesystem::exists(path_, ec);
}

bool RequestList::Load(std::string* error) {
  lines_.clear();
  if (!Exists()) return true;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    if (error) *error = "Soubor " + path_ + " nelze přečíst.";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so getline leaves the CR of each CR LF on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Going through Add restores the order and drops duplicates even when another program wrote
    // the file unsorted.
    if (!line.empty()) Add(line);
  }
  // Reaching the end of the file also stops getline; bad() singles out a real read error.
  if (in.bad()) {
    if (error) *error = "Soubor " + path_ + " nelze přečíst.";
    return false;
  }
  return true;
}

bool RequestList::Save(std::string* error) const {
  // An empty list is stored as no file at all. Removing a file that is not there reports no error,
  // so this also succeeds when nothing was ever written.
  if (lines_.empty()) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    if (ec) {
      if (error) *error = "Soubor " + path_ + " nelze smazat.";
      return false;
    }
    return true;
  }
  std::string text;
  for (const std::string& l : lines_) text += l + "\r\n";
  return platform::write_file_atomically(path_, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

void RequestList::Add(const std::string& line) {
  const std::string key = Fold(line);
  // Needs lines_ in Fold order. Callers that edit through lines() must keep it; the loops below
  // just erase, which does.
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [](const std::string& l, const std::string& k) { return Fold(l) < k; });
  // The line already stored wins, so a duplicate that differs in letter case does not replace it.
  if (at != lines_.end() && Fold(*at) == key) return;
  lines_.insert(at, line);
}

void RequestList::Remove(const std::string& line) {
  const std::string key = Fold(line);
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [](const std::string& l, const std::string& k) { return Fold(l) < k; });
  if (at != lines_.end() && Fold(*at) == key) lines_.erase(at);
}

bool AppendRegistrationLineToFile(const std::string& path, const RegistrationLine& line, std::string* error,
                                  std::chrono::milliseconds wait) {
  // The send and the payroll change the list too: the read and the write
  // go under its update lock, or a request queued in between is lost.
  const platform::UpdateLock lock(path, wait);
  if (!lock.locked()) {
    if (error) *error = "Soubor " + path + " právě mění jiný uživatel nebo odesílání požadavků, zkuste to znovu.";
    return false;
  }
  RequestList list(path);
  // Loaded under the lock, so the save below writes back what other writers had queued before it
  // was taken.
  if (!list.Load(error)) return false;
  const std::string text = RegistrationLineText(line);
  const std::string flag = core::TrimSpaces(line.Flag());
  // A new request withdraws its opposite: queuing "N" while the same case waits with "A" leaves
  // just the "N" line. The other nine fields must agree in their written form, apart from letter
  // case, or both lines stay.
  if (flag == "A" || flag == "N") {
    RegistrationLine twin = line;
    twin.fields[9] = flag == "A" ? "N" : "A";
    list.Remove(RegistrationLineText(twin));
  }
  list.Add(text);
  return list.Save(error);
}

// Applies sent requests to the table: known cases are updated, unknown ones become new rows.
// Returns false when there was nothing to read, true once the lines were gone through, even if
// some stay in the file.
bool MergeSentRequests(RegisteredTable& table, const std::string& path, std::string* error) {
  RequestList list(path);
  bool existed = false;
  if (!ReadLines(path, list, existed, error) || !existed) return false;
  if (list.lines().empty()) {
    (void)list.Save(error);
    return false;
  }
  std::vector<std::string>& lines = list.lines();
  // Walks from the end so that erasing a line does not move those still to be visited; `i-- > 0`
  // ends the unsigned count at zero.
  for (std::size_t i = lines.size(); i-- > 0;) {
    const RegistrationLine line = ParseRegistrationLine(lines[i]);
    const std::string decision = core::TrimSpaces(line.DecisionNumber());
    if (decision.empty()) {
      lines.erase(lines.begin() + static_cast<long>(i));
      continue;
    }
    RegisteredRow row;
    const int at = table.Find(decision);
    // Changes go to a copy, so a line that fails halfway leaves the table's row untouched. Fields
    // empty in the request keep the row's values.
    if (at >= 0) row = table.rows()[static_cast<std::size_t>(at)];
    row.Set(kStav, core::TrimSpaces(line.Flag()) == "A" ? kStateRegistrationSent : kStateDeregistrationSent);
    row.Set(kCisloRozhodnuti, decision);
    bool failed = false;
    if (!line.BirthDate().empty() && line.BirthDate() != ".  .") {
      // The payroll writes the ISO form, the form the local one: both are
      // understood, so that a valid date is never traded for a guess.
      std::string date = IsoDate(line.BirthDate());
      if (date.empty() && !line.BirthNumber().empty()) date = IsoDate(core::BirthNumberToDateText(line.BirthNumber()));
      row.Set(kPojDatumNar, date);
    }
    if (!line.FirstName().empty()) row.Set(kPojJmeno, line.FirstName());
    if (!line.Surname().empty()) row.Set(kPojPrijmeni, line.Surname());
    if (!line.BirthNumber().empty()) row.Set(kPojRc, line.BirthNumber());
    if (!line.BenefitCode().empty()) row.Set(kDruhDavky, line.BenefitCode());
    if (!line.PersonalNumber().empty()) {
      long long personal = 0;
      // The number must fit 32 bits: "3000000000" is a whole number but marks the line as failed,
      // and it stays in the list.
      if (WholeNumber(line.PersonalNumber(), personal) && personal >= INT32_MIN && personal <= INT32_MAX)
        row.Set(kOsCis, std::to_string(personal));
      else
        failed = true;
    }
    if (!line.EmployeeSurname().empty()) row.Set(kZamPrijmeni, line.EmployeeSurname());
    if (!line.EmployeeFirstName().empty()) row.Set(kZamJmeno, line.EmployeeFirstName());
    if (failed) continue;  // the row stays as it was, the line for the next merge
    if (at >= 0) table.rows()[static_cast<std::size_t>(at)] = std::move(row);
    else table.rows().push_back(std::move(row));
    table.MarkChanged();
    lines.erase(lines.begin() + static_cast<long>(i));
  }
  (void)list.Save(error);
  return true;
}

// Applies answer lines of the form number=letter+day number. "1234567M=P45000,5" is letter P at
// day 45000.5, noon on 15 March 2023. Unlike the merge of sent requests, it erases every line it
// visits, including those with no matching row or no readable time.
bool MergeAnswers(RegisteredTable& table, const std::string& path, std::string* error) {
  RequestList list(path);
  bool existed = false;
  if (!ReadLines(path, list, existed, error) || !existed) return false;
  if (list.lines().empty()) {
    (void)list.Save(error);
    return false;
  }
  std::vector<std::string>& lines = list.lines();
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string& text = lines[i];
    const std::size_t eq = text.find('=');
    const std::string name = core::TrimSpaces(eq == std::string::npos ? text : text.substr(0, eq));
    const std::string value = eq == std::string::npos ? std::string() : core::TrimSpaces(text.substr(eq + 1));
    const int at = name.empty() ? -1 : table.Find(name);
    double d = 0;
    if (at >= 0 && value.size() >= 3) {
      std::string number = value.substr(1);
      // from_chars takes only a point as the decimal mark, whatever the locale, while answers may
      // carry a comma.
      std::replace(number.begin(), number.end(), ',', '.');
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
      // Zero stands for "no time" here, so an unreadable number leaves the row alone.
      if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(d)) d = 0;
    }
    if (at >= 0 && d != 0) {
      RegisteredRow& row = table.rows()[static_cast<std::size_t>(at)];
      const long long when = Seconds(d);
      const long long age = Seconds(DayNumber(row[kAge]));
      const long long cancelled = Seconds(DayNumber(row[kDatumZruseni]));
      const char letter = value[0];
      if (letter == 'H' || letter == 'P') {
        // An answer no newer than the one recorded is ignored. An empty kAge reads as 0, so any
        // later time beats it.
        if (when > age) {
          row.Set(kAge, DateTimeOf(d));
          // A registration older than the cancellation still updates kAge but does not revive the
          // case.
          if (when > cancelled) {
            row.Set(kStav, kStateRegistered);
            if (letter == 'P') row.Set(kDatumZruseni, "");
          }
          table.MarkChanged();
        }
      } else if (letter == 'Z') {
        if (when > cancelled) {
          row.Set(kDatumZruseni, DateTimeOf(d));
          // On equal times the deregistration wins in either order: here through >=, and above
          // because a registration must be strictly later than the cancellation. The lines may
          // therefore be handled from the end of the list.
          if (when >= age) row.Set(kStav, kStateDeregistered);
          table.MarkChanged();
        }
      }
    }
    // `text` refers to this element, so the erase has to come after its last use.
    lines.erase(lines.begin() + static_cast<long>(i));
  }
  (void)list.Save(error);
  return true;
}

RegistrationIndex BuildRegistrationIndex(const RegisteredTable& table) {
  // Serves purely as a sorted container without duplicates; with no path behind it, it must not be
  // saved.
  RequestList index("");
  for (const RegisteredRow& row : table.rows()) {
    RegistrationLine line;
    line.fields[0] = core::TrimSpaces(row[kCisloRozhodnuti]);
    line.fields[6] = row[kOsCis];
    line.fields[7] = row[kZamPrijmeni];
    line.fields[8] = row[kZamJmeno];
    RegistrationLine entry = line;
    entry.fields[5] = sickleave::CareBenefitKindCode(line.fields[0]);
    std::string text = RegistrationLineText(entry);
    // The birth date is not the index's: keep field 4 empty.
    index.Add(line.fields[0] + "=" + text);
  }
  return index.lines();
}

int LookupRegistration(std::string_view decision_number, const RegistrationIndex* index, std::string& first_name,
                       std::string& surname, std::string& personal_number) {
  first_name.clear();
  surname.clear();
  personal_number.clear();
  if (index == nullptr) return -1;
  const std::string wanted = core::TrimSpaces(decision_number);
  for (std::size_t i = 0; i < index->size(); ++i) {
    const std::string& entry = (*index)[i];
    const std::size_t eq = entry.find('=');
    // Everything before the first "=" must equal the trimmed number, letter case included; a
    // number that merely starts the same does not match.
    if (eq == std::string::npos || entry.compare(0, eq, wanted) != 0 || eq != wanted.size()) continue;
    const RegistrationLine line = ParseRegistrationLine(std::string_view(entry).substr(eq + 1));
    personal_number = line.PersonalNumber();
    surname = line.EmployeeSurname();
    first_name = line.EmployeeFirstName();
    return static_cast<int>(i);
  }
  return -1;
}

RegistrationPaths ClientRegistrationPaths(const std::string& client_dir, const std::string& export_dir) {
  namespace fs = std::filesystem;
  const fs::path set = fs::path(client_dir) / "Data" / "Set";
  const fs::path out(export_dir);
  return RegistrationPaths{(set / kTableFileName).string(), (out / kFormRequestsFile).string(),
                           (out / kPayrollRequestsFile).string(), (out / kSentRequestsFile).string(),
                           (out / kAnswersFile).string()};
}

std::string RequestTitle(const RegistrationLine& line) {
  const std::string code = core::ToUtf8(core::CodeTable::Windows1250, line.BenefitCode());
  // Any flag other than "A" is titled as a deregistration, the same split MergeSentRequests makes.
  const std::string what = core::TrimSpaces(line.Flag()) == "A" ? " registrace(" : " Odhlášení(";
  return code + what + core::ToUtf8(core::CodeTable::Windows1250, line.DecisionNumber()) + ")-" +
         core::ToUtf8(core::CodeTable::Windows1250, line.Surname());
}

SendOutcome SendRequestList(const std::string& path, const std::string& sent_path, const SendContext& context) {
  SendOutcome outcome;
  RequestList list(path);
  if (!list.Exists()) return outcome;
  const bool keep_sent = !sent_path.empty();
  // Lists are always locked in this order (the list, then the sent list),
  // so that no two writers ever wait for each other in a circle.
  platform::UpdateLock list_lock;
  platform::UpdateLock sent_lock;
  if (!list_lock.lock(path, context.lock_wait) || (keep_sent && !sent_lock.lock(sent_path, context.lock_wait))) {
    outcome.busy = true;
    return outcome;
  }
  if (!list.Load()) return outcome;
  if (list.lines().empty()) {
    (void)list.Save();
    return outcome;
  }
  RequestList sent(sent_path);
  // Without the old sent list, saving would replace it with the new lines alone, so nothing is
  // sent when it cannot be read.
  if (keep_sent && !sent.Load()) return outcome;
  auto save_all = [&] {
    (void)list.Save();
    if (keep_sent) (void)sent.Save();
  };
  // The builder says why it gave no document; the reason is told once,
  // with what became of the requests.
  answers::QuerySettings settings = context.settings;
  std::string reason;
  settings.message = [&reason](char kind, const std::string& text) {
    if (kind == 'E' && reason.empty()) reason = text;
  };
  std::vector<std::string>& lines = list.lines();
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string text = lines[i];
    const RegistrationLine line = ParseRegistrationLine(text);
    const std::string decision = core::TrimSpaces(line.DecisionNumber());
    const std::string flag = core::TrimSpaces(line.Flag());
    // A line without a decision number or flag cannot become a query and is dropped instead of
    // being retried at each send.
    if (decision.empty() || flag.empty()) {
      lines.erase(lines.begin() + static_cast<long>(i));
      continue;
    }
    const char last = decision.back();
    // Deregistrations and numbers ending in Z go out without the person, other registrations need
    // a birth number or the surname with the birth date. A waiting line stays in the list and is
    // not counted as a failure.
    if (flag == "A" && last != 'Z' && last != 'z' && core::TrimSpaces(line.BirthNumber()).empty() &&
        (core::TrimSpaces(line.Surname()).empty() || core::TrimSpaces(line.BirthDate()).empty()))
      continue;  // waits until the person is known
    answers::DecisionQuery query;
    query.decision_number = decision;
    query.birth_number = core::TrimSpaces(line.BirthNumber());
    query.kind = flag;
    query.surname = core::ToUtf8(core::CodeTable::Windows1250, core::TrimSpaces(line.Surname()));
    query.birth_date_text = IsoDate(line.BirthDate());
    // A date in neither known form is passed on as it was typed.
    if (query.birth_date_text.empty()) query.birth_date_text = core::TrimSpaces(line.BirthDate());
    const std::optional<std::string> document = answers::BuildDznpDecisionQuery(settings, query);
    if (!document) {
      // What keeps one document from being built (the answers' certificate)
      // keeps them all: the requests stay for the next send, and the users
      // of both programs learn why.
      if (reason.empty()) reason = "Dotaz na ostatní dávky nelze vytvořit.";
      outcome.stopped = true;
      // Counts what is left in the list, including lines skipped as waiting; requests already sent
      // in this run are gone from it.
      outcome.unbuilt = static_cast<int>(lines.size());
      outcome.reason = reason;
      save_all();
      if (context.settings.message)
        context.settings.message('E', reason + " Požadavky na registraci a odhlášení případů (" +
                                          std::to_string(lines.size()) + ") zůstávají v seznamu " + path +
                                          " a odejdou při příští synchronizaci.");
      if (keep_sent) (void)sickleave::WriteUnsentRequestsNote(path, reason);
      return outcome;
    }
    // Without an import there is nothing to submit to: -1 counts as a failure and the request
    // stays in the list.
    const int result = context.import == nullptr
                           ? -1
                           : answers::SubmitDznpQuery(*context.import, context.submit, document,
                                                      RequestTitle(line), false);
    if (result == 0) {
      // The first success shows that documents can be built again, so the note about unsent
      // requests is out of date.
      if (keep_sent && outcome.sent == 0) sickleave::RemoveUnsentRequestsNote(path);
      ++outcome.sent;
      lines.erase(lines.begin() + static_cast<long>(i));
      if (keep_sent) sent.Add(text);
      continue;
    }
    ++outcome.failures;
    // One failed request is passed over and the next is tried; a second failure in the run, or
    // result 3 at once, ends it. The requests not sent stay listed, and the synchronisation below
    // is skipped.
    if (outcome.failures >= 2 || result == 3) {
      outcome.stopped = true;
      save_all();
      return outcome;
    }
  }
  // Both lists are written before the locks go, or another writer could load the old list and
  // bring sent requests back.
  save_all();
  // The synchronisation goes over the network: the payroll is not kept
  // waiting for it.
  sent_lock.unlock();
  list_lock.unlock();
  if (context.submit.synchronize) context.submit.synchronize();
  return outcome;
}

}  // namespace pel::clients::registered
