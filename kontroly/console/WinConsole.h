#pragma once
// The status output of the computation console and the message operations
// every unit of the program calls.  The console has no window toolkit: its
// status "window" is a few labelled lines printed to standard output (the
// info line, the progress line and the second info line under the title),
// and its message boxes go through the dialog host, which in this program
// prints them.  It never asks the user anything.
//
// Texts in memory are UTF-8 already, so they reach the output unconverted.

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

namespace pel::kontroly {

// An orderly stop of the run with an exit code (the program ends at once,
// without the rest of the action).
class TGorvaxHalt : public std::runtime_error {
 public:
  explicit TGorvaxHalt(int exit_code)
      : std::runtime_error("Gorvax halt " + std::to_string(exit_code)), exit_code_(exit_code) {}
  [[nodiscard]] int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// A failure that ends the run with the action code as exit code, with a text
// of its own that names what failed (shown uncut before the run ends).
class TGorvaxFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The status window of the run: its lines as last set.
struct TF_WINCONSOLE {
  std::string NAZEVFORMWINC;  // the title
  std::string L_VYPIS = "L_Vypis";
  std::string L_GOTOXY = "...";
  std::string L_VYPIS2 = "...";
  bool MUZUZAVRIT = false;
};

// Where the status lines go (standard output until changed); tests redirect it.
void SetWinConsoleOutput(std::ostream* out);
// Seconds IOCHECK waits for a key on a terminal (none when not on one).
void SetKeyWaitSeconds(int seconds);

[[nodiscard]] bool INITWINCONSOLE(const std::string& title);
void CLOSEWINCONSOLE();

void GOTOXYWINCONSOLE(const std::string& text);
void HLASKAWINCONSOLE(const std::string& text);
void HLASKA2WINCONSOLE(const std::string& text1, const std::string& text2);
// Every 40th counter (0 included) lets the output show the current lines; true then.
bool APPPROCMESS(std::uint16_t counter);

// Texts longer than 80 characters are cut before they are shown.
void HLASKA(const std::string& text, bool dialog);
void HLASKA2(const std::string& text1, const std::string& text2, bool dialog);
// A message box with the whole text (messages composed by the program itself).
void ShowMessageBox(const std::string& text);
void WRITEXY(const std::string& text, int column, int row);
void BEEP();

// Check-error holder of the checks.
struct TCheckErrorState {
  std::string CCHYBA;
  std::string NAZEVCHYBY;
  bool RETURN = true;
};

// The end-of-run message for an exit code from 1 to 250 (empty otherwise):
// " Chyba číslo #" + code in 3 characters + " na adrese 0000:0000".
[[nodiscard]] std::string EndOfRunMessage(int exit_code);
// Shows it as a message box when there is one.
void ZAHLASERROR(int exit_code);

// Back to the state before a run (tests).
void ResetWinConsole();

}  // namespace pel::kontroly
