#include "platform/dialogs/console_dialog_host.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "platform/dialogs/default_dialog_host.h"

namespace platform {

std::unique_ptr<DialogHost> make_default_dialog_host() { return std::make_unique<ConsoleDialogHost>(); }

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
// The answers of a button set, in the order of its buttons.
std::vector<Answer> answers_of(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
  }
  return {Answer::Ok};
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
  if (!m.button_captions.empty()) return ask_by_captions(m, buttons, default_answer);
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

namespace platform {

// Own captions are numbered choices: the letters of the standard buttons
// would not match what the caller's captions say.
Answer ConsoleDialogHost::ask_by_captions(const Message& m, Buttons buttons,
                                          Answer default_answer) {
  const std::vector<Answer> answers = answers_of(buttons);
  const std::size_t count = std::min(answers.size(), m.button_captions.size());
  std::string choices;
  std::size_t default_choice = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!choices.empty()) choices += ", ";
    choices += std::to_string(i + 1) + " = " + m.button_captions[i];
    if (answers[i] == default_answer) default_choice = i + 1;
  }
  std::fprintf(out_, "%s", choices.c_str());
  if (default_choice != 0) std::fprintf(out_, " (Enter = %zu)", default_choice);
  std::fprintf(out_, "\n");
  std::fflush(out_);
  if (!in_ || !isatty(fileno(in_))) return default_answer;
  char line[64];
  if (!std::fgets(line, sizeof line, in_)) return default_answer;
  const unsigned char c = static_cast<unsigned char>(line[0]);
  if (std::isdigit(c) && c != '0' && static_cast<std::size_t>(c - '0') <= count)
    return answers[static_cast<std::size_t>(c - '1')];
  return default_answer;
}

}  // namespace platform

namespace platform {

std::optional<std::string> ConsoleDialogHost::read_line(const std::string& question, bool secret) {
  const bool terminal = in_ && isatty(fileno(in_));
  const int fd = terminal ? fileno(in_) : -1;
  termios saved{};
  const bool hide = terminal && secret && tcgetattr(fd, &saved) == 0;
  if (hide) {
    // Echo goes off before the question shows, so an answer typed as soon
    // as it stands there is never echoed; and without flushing the input
    // (TCSAFLUSH), which would throw such an answer away and leave the
    // program waiting for it.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd, TCSANOW, &quiet);
  }
  std::fprintf(out_, "%s", question.c_str());
  std::fflush(out_);
  if (!terminal) return std::nullopt;
  char line[1024];
  const bool got = std::fgets(line, sizeof line, in_) != nullptr;
  if (hide) {
    tcsetattr(fd, TCSANOW, &saved);
    std::fprintf(out_, "\n");
  }
  if (!got) return std::nullopt;
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::optional<std::string> ConsoleDialogHost::ask_text(const TextRequest& request) {
  return read_line(request.caption + ": " + terminal_text(request.prompt) + " ", request.secret);
}

std::optional<double> ConsoleDialogHost::ask_number(const NumberRequest& request) {
  const auto line = read_line(request.caption + ": " + terminal_text(request.prompt) + " ", false);
  if (!line) return std::nullopt;
  std::string t = *line;
  for (char& c : t)
    if (c == ',') c = '.';
  // Never the C locale's number reading: the program's decimal comma holds
  // whatever the machine's settings say.
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end == t.data() ||
      !number_within_limits(v, request.minimum, request.maximum))
    return std::nullopt;
  return v;
}

}  // namespace platform
