#include "platform/dialogs/dialog_host.h"

#include <utility>

#include "platform/dialogs/default_dialog_host.h"

namespace platform {

int DialogHost::progress_begin(const std::string&, long, long) { return 0; }
void DialogHost::progress_step(int, const std::string&, long) {}
void DialogHost::progress_end(int) {}
void DialogHost::progress_enable_cancel(int, bool) {}
bool DialogHost::progress_cancelled(int) { return false; }
void DialogHost::process_events() {}
std::optional<std::string> DialogHost::ask_text(const TextRequest&) { return std::nullopt; }
std::optional<double> DialogHost::ask_number(const NumberRequest&) { return std::nullopt; }
std::optional<std::string> DialogHost::ask_date(const DateRequest& request) {
  return ask_text(TextRequest{request.caption, request.prompt, request.initial, 10, false});
}

bool number_within_limits(double value, double minimum, double maximum) {
  if (minimum == maximum) return true;
  return value >= minimum && value <= maximum;
}

namespace {
std::unique_ptr<DialogHost>& slot() {
  static std::unique_ptr<DialogHost> host = make_default_dialog_host();
  return host;
}
}  // namespace

DialogHost& dialog_host() { return *slot(); }

std::unique_ptr<DialogHost> set_dialog_host(std::unique_ptr<DialogHost> host) {
  if (!host) host = make_default_dialog_host();
  std::swap(slot(), host);
  return host;
}

ScopedDialogHost::ScopedDialogHost(std::unique_ptr<DialogHost> host)
    : previous_(set_dialog_host(std::move(host))) {}
ScopedDialogHost::~ScopedDialogHost() { set_dialog_host(std::move(previous_)); }

void show_message(const std::string& caption, const std::string& text, char kind) {
  dialog_host().show_message(Message{caption, text, kind});
}

Answer ask(const std::string& caption, const std::string& text, char kind, Buttons buttons,
           Answer default_answer) {
  return dialog_host().ask(Message{caption, text, kind}, buttons, default_answer);
}

bool ask_yes_no(const std::string& caption, const std::string& text, bool default_yes) {
  return ask(caption, text, 'Q', Buttons::YesNo, default_yes ? Answer::Yes : Answer::No) ==
         Answer::Yes;
}


}  // namespace platform
