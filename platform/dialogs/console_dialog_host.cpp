#include "platform/dialogs/console_dialog_host.h"

#include <unistd.h>

#include <cctype>
#include <string>

namespace platform {

namespace {
const char* kind_word(char kind) {
  switch (kind) {
    case 'E': return "CHYBA";
    case 'I': return "INFO";
    case 'Q': return "DOTAZ";
    default: return "VAROVÁNÍ";
  }
}

// Messages use "\r" as the line break; a terminal wants "\n".
std::string terminal_text(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

ConsoleDialogHost::ConsoleDialogHost(std::FILE* out, std::FILE* in) : out_(out), in_(in) {}

void ConsoleDialogHost::show_message(const Message& m) {
  std::fprintf(out_, "%s [%s] %s\n", m.caption.c_str(), kind_word(m.kind),
               terminal_text(m.text).c_str());
  std::fflush(out_);
}

Answer ConsoleDialogHost::ask(const Message& m, Buttons buttons, Answer default_answer) {
  show_message(m);
  if (!in_ || !isatty(fileno(in_))) return default_answer;
  const bool yes_no = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
  std::fprintf(out_, "%s ", yes_no ? "[a/n]" : "[Enter = OK, z = zrušit]");
  std::fflush(out_);
  char line[64];
  if (!std::fgets(line, sizeof line, in_)) return default_answer;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
  if (yes_no) {
    if (c == 'a' || c == 'y') return Answer::Yes;
    if (c == 'n') return Answer::No;
    if (buttons == Buttons::YesNoCancel && c == 'z') return Answer::Cancel;
    return default_answer;
  }
  if (buttons == Buttons::OkCancel && c == 'z') return Answer::Cancel;
  return Answer::Ok;
}

}  // namespace platform
