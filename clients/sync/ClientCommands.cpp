/*
 * Turns a text sent by another program into window actions and an answer code, and runs the
 * background import when its timer fires. Handle splits the text, and Dispatch acts on it once
 * root and company match. A command that needs an import only starts the timer; the work happens
 * later in ImportTimerTick. The two halves meet in refresh_requested_, import_busy_ and
 * import_starts_, which have no lock, so both must run on the same thread.
 */
#include "clients/sync/ClientCommands.h"

#include <cstdio>
#include <exception>

namespace pel::clients::sync {
namespace {

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// Folds ASCII letters only; the bytes of accented letters stay as they are and must match exactly.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Keeps empty fields so that positions hold: "A;;B" gives "A", "" and "B", and a closing ";" adds
// an empty last field.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(';', start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

}  // namespace

std::string TrimCommandField(std::string_view text) { return Trim(text); }

std::vector<std::string> CommandFields(std::string_view text) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  // Only the ends of the whole text are trimmed. Blanks beside an inner ";" stay in their field,
  // so Dispatch trims the file name again.
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return {};
  return Split(trimmed);
}

bool CommandRootMatches(const std::string& field, const std::string& program_root) {
  return Upper(field) == Upper(program_root);
}

bool CommandCompanyMatches(const std::string& field, int company) {
  std::string number = field;
  const std::size_t first = number.find_first_not_of('0');
  // An empty field or one of zeros becomes "" here and "000" below, which matches company 0;
  // "12345" is cut to "123".
  number.erase(0, first == std::string::npos ? number.size() : first);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  number.resize(3);
  char own[16];
  std::snprintf(own, sizeof own, "%03d", company);
  return number == own;
}

ClientCommands::ClientCommands(CommandHost& host, std::string program_root, int company, ImportRunServices services)
    : host_(host), program_root_(std::move(program_root)), company_(company), services_(std::move(services)) {}

bool ClientCommands::IsOwn(const std::vector<std::string>& fields) const {
  return fields.size() >= 3 && CommandRootMatches(fields[1], program_root_) &&
         CommandCompanyMatches(fields[2], company_);
}

int ClientCommands::Handle(std::string_view text) {
  // Cleared before parsing, so even a rejected text drops an earlier refresh request.
  refresh_requested_ = false;
  const std::vector<std::string> fields = CommandFields(text);
  if (fields.size() < 2) return kCommandRejected;
  try {
    return Dispatch(fields);
  } catch (const std::exception&) {
    return kCommandRejected;
  }
}

int ClientCommands::Dispatch(const std::vector<std::string>& fields) {
  const std::string name = Upper(fields[0]);
  if (name == "FEBRIX_CLOSE" && IsOwn(fields)) {
    host_.CloseWindow();
    return kCommandAccepted;
  }
  if (fields.size() <= 2 || !IsOwn(fields)) return kCommandRejected;
  if (name == "FEBRIX_ANSWER") return kCommandAccepted;
  if (name == "FEBRIX_REFRESH") {
    // The tick reads this flag: if the window is still hidden, it skips the queries and goes from
    // the registrations to the quit timer.
    refresh_requested_ = true;
    host_.StopEndTimer();
    StartImport();
    return kCommandRefreshAccepted;
  }
  if (name == "FEBRIX_RESTORE") {
    Restore(fields, false);
    return kCommandAccepted;
  }
  if (name == "FEBRIX_RESTOREUH") {
    Restore(fields, true);
    return kCommandAccepted;
  }
  if (name == "FEBRIX_SENDFILE") {
    if (fields.size() < 4) return kCommandRejected;
    const std::string file = Trim(fields[3]);
    if (file.size() <= 7 || !services_.file_exists || !services_.file_exists(file)) return kCommandRejected;
    if (host_.ImportActionEnabled()) {
      pending_file_ = file;
      host_.RestoreApplication();
      host_.PumpMessages();
      host_.BringToFront();
      StartImport();
    } else {
      // The sender still gets the accepted code; only the user is told that no import was started.
      host_.RestoreApplication();
      host_.PumpMessages();
      host_.Message("Nejdříve dokončete předchozí import. ", 'I');
    }
    return kCommandAccepted;
  }
  return kCommandRejected;
}

void ClientCommands::Restore(const std::vector<std::string>& fields, bool uh) {
  // An exact match: "d", or "D" with a blank before it, starts no query.
  const bool wants_query = fields.size() > 3 && fields[3] == "D";
  auto show_hidden = [this] {
    host_.StopEndTimer();
    host_.ShowHiddenWindow();
    interactive_ = true;
    host_.PumpMessages();
    host_.SetQueryTimerInterval(3000);
  };
  if (!uh) {
    // A window that is visible but not yet interactive takes the show_hidden path as well.
    if (interactive_ && host_.WindowVisible()) {
      if (!host_.ApplicationActive()) host_.RestoreApplication();
      if (host_.WindowMinimized()) host_.ShowNormal();
    } else {
      show_hidden();
    }
    host_.BringToFront();
    host_.PumpMessages();
  } else {
    host_.PumpMessages();
    if (host_.WindowVisible()) {
      host_.StopEndTimer();
      host_.SetQueryTimerInterval(1000);
    } else {
      show_hidden();
    }
    if (!host_.ApplicationActive()) host_.RestoreApplication();
    if (host_.WindowMinimized()) host_.ShowNormal();
    host_.BringToFront();
    host_.Repaint();
    host_.PumpMessages();
  }
  // Comes last because the branches above may first change the timer's interval.
  if (wants_query) host_.StartQueryTimer();
}

void ClientCommands::StartImport() {
  ++import_starts_;
  host_.StartImportTimer();
}

void ClientCommands::ArmQuit() {
  // A missing list_empty counts as a list with entries, which leaves the quit timer's interval
  // unchanged.
  const bool empty = services_.list_empty && services_.list_empty();
  host_.StartEndTimer(empty ? std::optional<std::int64_t>(kEmptyListEndInterval) : std::nullopt);
}

void ClientCommands::ImportTimerTick() {
  host_.StopImportTimer();
  host_.StopEndTimer();
  // Pumping messages during a run can deliver another tick inside it. That tick only restarts the
  // timer, and the raised import_starts_ keeps the outer run from arming the quit timer.
  if (import_busy_) {
    StartImport();
    return;
  }
  import_busy_ = true;
  pending_file_.reset();
  const int starts = import_starts_;
  // The destructor clears the flag on every way out, early returns included; if it stayed set,
  // later ticks would only restart the timer.
  struct ClearBusy {
    bool& flag;
    ~ClearBusy() { flag = false; }
  } clear{import_busy_};

  // Has its own try so that a failed send does not cancel the queries.
  try {
    if (services_.registration_file_exists && services_.registration_file_exists() && services_.send_registrations)
      services_.send_registrations();
  } catch (const std::exception&) {
  }
  if (!host_.WindowVisible() && starts == import_starts_ && (start_mode_ == "F" || refresh_requested_)) {
    ArmQuit();
    return;
  }
  host_.PumpMessages();
  try {
    if (services_.recent_dzdpn) services_.recent_dzdpn(31);
    if (services_.recent_dznp) services_.recent_dznp(31);
    // Read once, so showing the window during the loop does not stop the remaining months.
    const bool hidden = !host_.WindowVisible();
    auto [year, month] = services_.today ? services_.today() : std::pair<int, int>{0, 0};
    for (int k = 0; k < 12; ++k) {
      // Steps back before asking, which leaves out the current month: from March 2025 it asks for
      // February 2025 down to March 2024, and month_dznp only for the two months of 2025.
      if (--month < 1) {
        month = 12;
        --year;
      }
      // The portal keeps no notices of those years: nothing older is asked.
      if (year <= 2019) return;
      if (!hidden) continue;
      if (services_.month_dzdpn) services_.month_dzdpn(month, year);
      if (year > 2024 && services_.month_dznp) services_.month_dznp(month, year);
    }
  } catch (const std::exception&) {
  }
  // Also reached after a caught failure, so a failed query does not keep a hidden run from ending.
  if (starts == import_starts_) ArmQuit();
}

}  // namespace pel::clients::sync
