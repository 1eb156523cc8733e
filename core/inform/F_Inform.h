#pragma once
// The program's own message and question dialog as the engine calls it: a
// message with OK, a yes/no or yes/no/cancel question, questions with buttons
// of the caller's captions, and the composition of the text of one finding
// of a data check. Each call goes to the installed dialog host with the
// large-type form style; the Qt programs show the form, tests record.
//
// Results are the dialog's modal results: 1 OK, 2 Storno (also the close
// box), 6 Ano, 7 Ne, 10 Ano všem.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::core {

inline constexpr int mrOk = 1;
inline constexpr int mrStorno = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrYesToAll = 10;

// The window a message belongs to; the host decides what to do with it.
using TInformOwner = const void*;

// "OK" = 1.
int InformOk(const std::string& caption, const std::string& text, TInformOwner owner = nullptr);
// InformOk, but only for a text that is not empty; 0 when nothing was shown.
int InformOkIfText(const std::string& caption, const std::string& text);
// "OK" = 1, "Storno" = 2.
[[nodiscard]] int InformOkCancel(const std::string& caption, const std::string& text,
                                 TInformOwner owner = nullptr);
// "Ano" = 6, "Ne" = 7; the default button is "Ano" or "Ne".
[[nodiscard]] int InformYesNo(const std::string& caption, const std::string& text,
                              bool default_yes);
// Two buttons with the caller's captions: the first = 6, the second = 7;
// each button as wide as its caption.
[[nodiscard]] int InformCustomButtons(const std::string& caption, const std::string& text,
                                      const std::string& first_caption,
                                      const std::string& second_caption, bool default_first);
// "Ano" = 6, "Ne" = 7, "Storno" = 2.
[[nodiscard]] int InformYesNoCancel(const std::string& caption, const std::string& text,
                                    bool default_yes);
// One, two or three buttons with the given captions: results 6; 6, 7;
// 6, 7, 2. Another number of captions is refused with an internal-error
// message and 2.
[[nodiscard]] int InformComm(const std::string& caption, const std::string& text,
                             bool default_first, const std::vector<std::string>& captions);
// "Ano" = 6, "Ano všem" = 10, "Ne" (or the close box) = 7.
[[nodiscard]] int InformYesAllNo(const std::string& caption, const std::string& text,
                                 bool default_yes);

// ---- findings of the data checks -----------------------------------------

// One finding's settings and, after ReportCheckError, its composed text.
struct TRecHlasErr {
  // 1: the code in parentheses behind the name, the items in brackets
  // behind the text; anything else: " č. " and the code behind the name,
  // the items before the text.
  std::uint8_t ProtocolForm = 0;
  bool ShowAtOnce = false;
  std::int32_t Code = 0;     // 0: none
  std::int32_t SubCode = 0;  // 0: none
  char Separator = '\r';     // of the style other than 1
  std::string Text;
  // The failing row of a table item (1-based) and its second row or
  // column; written only by the rules over table items.
  std::int32_t Row = 0;
  std::int32_t Column = 0;
};

// Composes the finding's text into rec.Text and returns the name as it
// heads the finding (with the code appended).
std::string ComposeCheckErrorText(const std::string& name, const std::string& items,
                                  const std::string& text, TRecHlasErr& rec);
// Composes the finding's text and shows it at once with InformOk (under the
// name with its code) when the record says so.
void ReportCheckError(const std::string& name, const std::string& items, const std::string& text,
                      TRecHlasErr& rec);

// The three records the program keeps for the whole run: the editor's,
// shown at once (dialog layout, carriage return); the silent one (dialog
// layout, carriage return, never shown); and the one of the data checks
// that collect their findings in a protocol (protocol layout, blank).
TRecHlasErr& EditorCheckResult();
TRecHlasErr& SilentCheckResult();
TRecHlasErr& ProtocolCheckResult();
// Puts the three records back to their start-up settings.
void ResetCheckResults();

}  // namespace pel::core

namespace pel::core {

// ---- input dialogs ---------------------------------------------------------

// The text input dialog: on OK the entered text without trailing blanks
// (at most max_length characters) and ok = true; otherwise the initial text
// and ok = false. A secret input (a password) is not shown as typed.
[[nodiscard]] std::string InputTextDialog(const std::string& prompt, const std::string& caption,
                                          int max_length, bool& ok,
                                          const std::string& initial = {}, bool secret = false);
// The date input dialog ("DD.MM.RRRR"; empty limits: none): on OK a valid
// date within the limits, or an empty text where allowed, and ok = true; an
// impossible date or one outside the limits is refused with a message and
// asked again; on cancel the initial text and ok = false.
[[nodiscard]] std::string InputDateDialog(const std::string& caption, const std::string& prompt,
                                          const std::string& initial, bool& ok, const std::string& lower = {},
                                          const std::string& upper = {}, bool allow_empty = false);
// The number input dialog between limits (both 0, or equal limits: any
// value): the value confirmed and ok = true, or the initial value and
// ok = false.
[[nodiscard]] long double AskNumber(const std::string& caption, const std::string& prompt,
                                    int max_length, int decimals, double lower, double upper,
                                    long double initial, bool& ok);

}  // namespace pel::core
