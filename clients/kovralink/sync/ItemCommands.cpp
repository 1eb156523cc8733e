/*
 * Serves the semicolon-separated text commands that reach a running client, and starts the archive
 * instance or raises the running one. GetInfoData splits a text and Dispatch decides whether this
 * instance answers it, driving the window through the host. A file hand-over crosses two calls:
 * Dispatch keeps the name in received_ and starts the timer, and ImpTimerTimer later passes it to
 * the import. OpenArchiveInstance is the sending side and builds a command that Dispatch of the
 * archive instance accepts.
 */
#include "clients/kovralink/sync/ItemCommands.h"

#include <cstdio>
#include <exception>

#include "clients/sync/ClientCommands.h"

namespace pel::clients::kovralink::sync {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "č.xml" is 6 bytes but 5
// characters.
std::size_t character_count(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
std::string three_digits(int company) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", company);
  return text;
}

}  // namespace

// Seven characters are still refused; "C:/a.xml", with eight, is the shortest kind of name that
// passes.
bool IsAcceptableHandOverName(const std::string& name) { return character_count(name) > kShortestRefusedName; }

QvxCommands::QvxCommands(QvxCommandHost& host, std::string program_root, int company, bool archive_instance,
                         std::function<bool(const std::string&)> file_exists)
    : host_(host),
      program_root_(std::move(program_root)),
      company_(company),
      archive_instance_(archive_instance),
      file_exists_(std::move(file_exists)) {}

// The size test must come first, because fields[1] and fields[2] are read after it.
bool QvxCommands::Serves(const std::vector<std::string>& fields) const {
  return fields.size() >= 3 && clients::sync::CommandRootMatches(fields[1], program_root_) &&
         clients::sync::CommandCompanyMatches(fields[2], company_);
}

int QvxCommands::GetInfoData(std::string_view text) {
  try {
    const std::vector<std::string> fields = clients::sync::CommandFields(text);
    if (fields.empty()) return kCommandNotServed;
    return Dispatch(fields);
  } catch (const std::exception&) {
    return kCommandNotServed;
  }
}

int QvxCommands::Dispatch(const std::vector<std::string>& fields) {
  const std::string name = upper(fields[0]);
  // Tested ahead of Serves, since this command may come with two fields and no company.
  if (fields.size() >= 2 && name == "QVX_CLOSE" && clients::sync::CommandRootMatches(fields[1], program_root_)) {
    host_.CloseWindow();
    return kCommandServed;
  }
  if (!Serves(fields)) return kCommandNotServed;
  if (name == "QVX_ANSWER") return kCommandServed;
  if (name == "QVX_RESTORE") {
    const bool for_archive =
        fields.size() >= 4 && clients::sync::TrimCommandField(fields[3]) == kArchiveCommandMark;
    // The mark narrows the command: with it an ordinary instance refuses, without it the kind of
    // instance is not looked at.
    if (for_archive && !archive_instance_) return kCommandNotServed;
    Restore();
    return kCommandServed;
  }
  if (name == "QVX_SENDFILE" && fields.size() >= 4) {
    // The archive instance never imports: a file is not its business.
    if (archive_instance_) return kCommandNotServed;
    const std::string file = clients::sync::TrimCommandField(fields[3]);
    if (!IsAcceptableHandOverName(file) || !file_exists_ || !file_exists_(file)) return kCommandNotServed;
    if (host_.ImportActionEnabled()) {
      // The name is stored before the timer starts, so the tick finds it.
      received_ = file;
      host_.RestoreApplication();
      host_.BringToFront();
      host_.StartImportTimer();
    } else {
      host_.RestoreApplication();
      host_.Message(kImportBusyMessage, 'I');
    }
    return kCommandServed;
  }
  return kCommandNotServed;
}

void QvxCommands::Restore() {
  if (!host_.ApplicationActive()) host_.RestoreApplication();
  if (host_.WindowMinimized()) host_.ShowNormal();
  host_.BringToFront();
}

void QvxCommands::ImpTimerTimer() {
  if (host_.Closing()) return;
  host_.StopImportTimer();
  if (archive_instance_) return;
  if (!received_) return;
  // The name is copied out and cleared before the import, so a later tick does not import it
  // twice.
  const std::string file = *received_;
  received_.reset();
  host_.ImportSourceFile(file);
}

std::vector<std::string> ArchiveStartArgumentList(const std::vector<std::string>& arguments) {
  // Every argument goes on, the start code too: a client started without a
  // hand-over has its start code last, and an archive instance without it
  // would know no company. The archive mark stands as an argument of its
  // own, the last one, so that the archive instance knows itself whatever
  // came before it.
  std::vector<std::string> out = arguments;
  out.push_back(kArchiveStartArgument);
  return out;
}

void OpenArchiveInstance(const std::vector<std::string>& arguments, const std::string& program_root, int company,
                         const ArchiveStarterSeams& seams) {
  // Getting the lock file deleted means no archive instance holds it, so one is started. Otherwise
  // the running one is asked to come up, and the message appears if no window answers.
  if (seams.delete_archive_lock && seams.delete_archive_lock()) {
    if (seams.start_program) (void)seams.start_program(ArchiveStartArgumentList(arguments));
    return;
  }
  const std::string text = "QVX_RESTORE;" + program_root + ";" + three_digits(company) + ";" + kArchiveCommandMark;
  if (seams.send_to_windows && seams.send_to_windows(text)) return;
  if (seams.message) seams.message("Qvx je již na tomto multi spuštěn a nelze přepnout.", 'I');
}

}  // namespace pel::clients::kovralink::sync
