#pragma once
// Host of the console programs: messages go to standard error; a question is
// asked on the terminal when there is one and otherwise takes its default,
// so that a program run by another program never hangs on a prompt.  A
// question with the caller's own button captions lists them as numbered
// choices.

#include <cstdio>

#include "platform/dialogs/dialog_host.h"

namespace platform {

class ConsoleDialogHost : public DialogHost {
 public:
  explicit ConsoleDialogHost(std::FILE* out = stderr, std::FILE* in = stdin);
  void show_message(const Message& m) override;
  Answer ask(const Message& m, Buttons buttons, Answer default_answer) override;
  // One line from the terminal (not echoed when secret); without a terminal
  // the input is cancelled.
  std::optional<std::string> ask_text(const TextRequest& request) override;
  std::optional<double> ask_number(const NumberRequest& request) override;

 private:
  // Shows the question, then reads the answer from the terminal.
  std::optional<std::string> read_line(const std::string& question, bool secret);
  Answer ask_by_captions(const Message& m, Buttons buttons, Answer default_answer);

  std::FILE* out_;
  std::FILE* in_;
};

}  // namespace platform
