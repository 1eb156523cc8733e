#pragma once
// Handing a report file to the user's mail program: a new message with the
// file attached, for the user to address and send. The program is started
// by argument vector (xdg-email unless a setting names another), never
// through a shell, on a thread of its own so that the preview stays usable
// while the mail program's window is open.

#include <stdexcept>
#include <string>
#include <vector>

namespace pel::reportengine {

class TMailError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The texts of the hand-over's result codes (0 no error, 1 cancelled by the
// user, 2 no usable mail program, 11 attachment not found ...).
[[nodiscard]] std::string MapiErrorText(int code);

// The mail program; empty: "xdg-email" found on PATH.
void SetMailProgram(const std::string& path);
[[nodiscard]] std::string MailProgram();

// The note text of the message.
inline constexpr const char* kMailNote = "Dobrý den, \nzasílám Vám soubor.";

// Opens a new message in the mail program with the files that exist
// attached (a message without attachments is still opened); waits for the
// program. Throws TMailError carrying MapiErrorText of the failure.
void SendMailWithAttachments(const std::string& originator_name, const std::string& originator_address,
                             const std::string& recipient_address, const std::string& subject,
                             const std::string& note, std::vector<std::string> files);

// Starts the hand-over of one file on its own thread and returns at once;
// a blank name hands nothing over. Without a mail program the user is told
// so and nothing starts (false); failures of the program itself are dropped
// (the file stays where the export put it).
bool StartMailThread(const std::string& file_name);
// Waits until every hand-over started so far has ended (program end, tests).
void WaitForMailThreads();

}  // namespace pel::reportengine
