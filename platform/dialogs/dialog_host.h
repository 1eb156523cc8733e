#pragma once
// The one place through which the engine talks to the person at the screen.
// Every message, yes/no question and progress bar of the suite goes through
// the free functions below; what they do depends on the installed host: the
// Qt programs show windows, console programs print, tests record and answer
// from a script.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kind letters of the suite's message box: 'E' error, 'I' information,
// 'Q' question; any other letter (in practice 'W') is a warning.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };

// Which of the suite's two facilities shows the text: the plain system box
// with the caption "Kovra info :", or the program's own large-type
// message form with Ano/Ne/Storno buttons.
enum class MessageStyle { SystemBox, InformForm };

struct Message {
  std::string caption;
  std::string text;
  char kind = 'W';
  MessageStyle style = MessageStyle::SystemBox;
  // The caller's own captions of a question's buttons, in the order of the
  // button set (Ok; Yes, No; Yes, No, Cancel; Ok, Cancel); the answers stay
  // those of the set. Empty: the standard captions.
  std::vector<std::string> button_captions{};
  // Each button as wide as its own caption instead of the standard width.
  bool size_buttons_to_captions = false;
};

// A one-line text input: the prompt above an edit of at most max_length
// characters. A secret input (a password) is not echoed, and no host keeps
// or prints what was typed.
struct TextRequest {
  std::string caption;
  std::string prompt;
  std::string initial;
  int max_length = 0;  // 0: no limit
  bool secret = false;
};

// A number input between limits (both 0, or equal limits: any value) with
// the given decimal places.
struct NumberRequest {
  std::string caption;
  std::string prompt;
  double initial = 0;
  double minimum = 0;
  double maximum = 0;
  int decimals = 0;
  int max_length = 0;
};

// A date input, texts "DD.MM.RRRR"; an empty limit is no limit.  The host
// that shows a dialog checks the date there; what it answers is checked
// again by the caller (core::InputDateDialog).
struct DateRequest {
  std::string caption;
  std::string prompt;
  std::string initial;
  std::string lower;
  std::string upper;
  bool allow_empty = false;
};

// True when the value lies within the limits of a number input.
[[nodiscard]] bool number_within_limits(double value, double minimum, double maximum);

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void show_message(const Message& m) = 0;
  virtual Answer ask(const Message& m, Buttons buttons, Answer default_answer) = 0;
  // The confirmed text or number; nullopt when the user cancelled. Hosts
  // that cannot ask answer nullopt.
  virtual std::optional<std::string> ask_text(const TextRequest& request);
  virtual std::optional<double> ask_number(const NumberRequest& request);
  // By default a text input of ten characters.
  virtual std::optional<std::string> ask_date(const DateRequest& request);

  // A progress window with bars; a handle of 0 means "no bar".
  virtual int progress_begin(const std::string& caption, long minimum, long maximum);
  virtual void progress_step(int handle, const std::string& text, long position);
  virtual void progress_end(int handle);
  // The progress window's stop button ("Přerušit"): whether it may be
  // pressed, and whether it was pressed since the window opened.
  virtual void progress_enable_cancel(int handle, bool enabled);
  virtual bool progress_cancelled(int handle);
  // Lets the window system draw and take input during long loops.
  virtual void process_events();

};

// The installed host (a console host until something else is installed).
DialogHost& dialog_host();
// Installs a host and returns the previous one.
std::unique_ptr<DialogHost> set_dialog_host(std::unique_ptr<DialogHost> host);

// Installs a host for the lifetime of the guard, then puts the old one back.
class ScopedDialogHost {
 public:
  explicit ScopedDialogHost(std::unique_ptr<DialogHost> host);
  ~ScopedDialogHost();
  ScopedDialogHost(const ScopedDialogHost&) = delete;
  ScopedDialogHost& operator=(const ScopedDialogHost&) = delete;

 private:
  std::unique_ptr<DialogHost> previous_;
};

// The caption of the suite's plain message box.
inline constexpr const char* kInfoCaption = "Kovra info :";

void show_message(const std::string& caption, const std::string& text, char kind);
Answer ask(const std::string& caption, const std::string& text, char kind, Buttons buttons,
           Answer default_answer);
bool ask_yes_no(const std::string& caption, const std::string& text, bool default_yes);

}  // namespace platform
