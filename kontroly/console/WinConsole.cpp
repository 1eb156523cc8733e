#include "kontroly/console/WinConsole.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/state/process_state.h"

namespace pel::kontroly {
namespace {

constexpr const char* kMessageCaption = "Gorvax";
constexpr std::size_t kMessageMax = 80;

struct WinConsoleState {
  std::optional<TF_WINCONSOLE> window;
  std::ostream* out = nullptr;
  int key_wait_seconds = 30;
  TCheckErrorState check;
};
WinConsoleState g_state;

std::ostream& Out() { return g_state.out ? *g_state.out : std::cout; }

std::string Cut80(const std::string& text) { return core::utf8_substr(text, 0, kMessageMax); }

// Shows the window's lines, as a repaint would.
void Repaint() {
  if (!g_state.window) return;
  const TF_WINCONSOLE& w = *g_state.window;
  Out() << "[" << w.NAZEVFORMWINC << "] Info: " << w.L_VYPIS << " | Průběh, upřesnění: " << w.L_GOTOXY
        << " | Info 2: " << w.L_VYPIS2 << "\n";
  Out().flush();
}

void MessageBox(const std::string& text) { platform::show_message(kMessageCaption, text, 'I'); }

bool OnTerminal(int fd) { return ::isatty(fd) == 1; }

}  // namespace

void SetWinConsoleOutput(std::ostream* out) { g_state.out = out; }
void SetKeyWaitSeconds(int seconds) { g_state.key_wait_seconds = seconds; }

bool INITWINCONSOLE(const std::string& title) {
  if (g_state.window) {
    g_state.window->MUZUZAVRIT = false;
    return true;
  }
  try {
    TF_WINCONSOLE w;
    w.NAZEVFORMWINC = title;
    w.MUZUZAVRIT = false;
    g_state.window = std::move(w);
    Repaint();
    return true;
  } catch (...) {
    g_state.window.reset();
    return false;
  }
}

void CLOSEWINCONSOLE() {
  if (!g_state.window) return;
  g_state.window->MUZUZAVRIT = true;
  g_state.window.reset();
}

void GOTOXYWINCONSOLE(const std::string& text) {
  if (g_state.window) g_state.window->L_GOTOXY = text;
}

void HLASKAWINCONSOLE(const std::string& text) {
  if (!g_state.window) return;
  g_state.window->L_VYPIS = text;
  Repaint();
}

void HLASKA2WINCONSOLE(const std::string& text1, const std::string& text2) {
  if (!g_state.window) return;
  g_state.window->L_VYPIS = text1;
  g_state.window->L_VYPIS2 = text2;
  Repaint();
}

bool APPPROCMESS(std::uint16_t counter) {
  if (counter % 40 != 0) return false;
  Repaint();
  return true;
}

void HLASKA(const std::string& text, bool dialog) {
  if (dialog) MessageBox(Cut80(text));
  else HLASKAWINCONSOLE(Cut80(text));
}

void HLASKA2(const std::string& text1, const std::string& text2, bool dialog) {
  if (dialog) MessageBox(Cut80(text1) + "\r\n" + Cut80(text2));
  else HLASKA2WINCONSOLE(Cut80(text1), Cut80(text2));
}

void ShowMessageBox(const std::string& text) { MessageBox(text); }

void WRITEXY(const std::string& text, int /*column*/, int /*row*/) { GOTOXYWINCONSOLE(text); }

void BEEP() {
  // A sound only where somebody can hear it; a program run by another one
  // does not wait for it.
  if (!OnTerminal(STDERR_FILENO)) return;
  std::cerr << '\a' << std::flush;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

std::string EndOfRunMessage(int exit_code) {
  if (exit_code < 1 || exit_code > 250) return {};
  return " Chyba číslo #" + core::IntToStrWidth(exit_code, 3) + " na adrese " + "0000" + ":" + "0000";
}

void ZAHLASERROR(int exit_code) {
  const std::string text = EndOfRunMessage(exit_code);
  if (!text.empty()) MessageBox(text);
}

void ResetWinConsole() { g_state = WinConsoleState{}; }

}  // namespace pel::kontroly

namespace pel::kontroly {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the console window", [] { ResetWinConsole(); }, [] { return !g_state.window && g_state.out == nullptr && g_state.key_wait_seconds == WinConsoleState{}.key_wait_seconds && g_state.check.RETURN && g_state.check.CCHYBA.empty() && g_state.check.NAZEVCHYBY.empty(); });
}  // namespace
}  // namespace pel::kontroly
