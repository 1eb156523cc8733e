#pragma once
// The openers of the table screens, keyed by form number. Each screen's own
// subsystem registers its opener when the program starts; the table
// dispatcher of the main window looks them up, so the window's layer never
// links the screens and the screens never reach up to the window.
//
//   tableview::RegisterTableFormOpener(185, [](const tableview::TTableFormCall& c) {
//     OpenGdprLogScreen(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
//     return CloseGdprLogScreen();
//   });

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace pel::core {
class TObject;
}

namespace pel::tableview {

class TExtTableIndexFilter;

// What one opening of a table screen is given. The dispatcher fills it from
// the caller's arguments and the form's row; the opener passes on what its
// screen takes.
struct TTableFormCall {
  int form = 0;            // 0 .. 228
  std::string table_code;  // the screen's settings key ("W1T" ...); empty for forms without one
  bool read_only = false;  // as the row's rule worked it out for this opening
  std::string parameter;   // passed through unchanged (a column number for the code-list pickers)
  bool has_extra = false;  // the row gives a fixed extra argument
  int extra = 0;
  int row_id = 0;                                 // employee or record id of the few rows that take one
  TExtTableIndexFilter* filter = nullptr;         // the caller's employees, or none
  std::vector<std::string>* selection = nullptr;  // in choice mode the screen leaves the chosen row here
  int mode = -1;
  std::uint8_t variant = 0;  // the process-wide table variant at the opening
  // What the screen is opened from (the grid form whose cell asks for its
  // related data), or none; the screen's grid form takes it as its link.
  core::TObject* link = nullptr;
};

// The link of the opening that runs: the dispatcher holds it while a
// screen's opener runs, and the first grid form built in that time takes it
// (TakeOpeningLink), so every screen gets it without passing it on itself.
// A nested opening holds its own and gives the outer one back when it ends.
class TOpeningLink {
 public:
  explicit TOpeningLink(core::TObject* link);
  ~TOpeningLink();
  TOpeningLink(const TOpeningLink&) = delete;
  TOpeningLink& operator=(const TOpeningLink&) = delete;

 private:
  core::TObject* outer_;
};
// The link of the running opening, once: later grid forms get none.
[[nodiscard]] core::TObject* TakeOpeningLink();

// Shows the screen (modally) and frees it again; answers the screen's
// reopen request (false when no screen was shown or it failed to load).
using TTableFormOpener = std::function<bool(const TTableFormCall& call)>;

// The opener of a screen that `open` shows and `close` frees on every way
// out, the exception included; the answer is close's reopen request.
[[nodiscard]] TTableFormOpener ShownAndFreed(std::function<void(const TTableFormCall&)> open, bool (*close)());

// Puts the opener of a form number in place; an empty opener removes it.
// A second opener of a form that has one throws std::logic_error naming the
// form and both registrants (a screen that builds on another form's opener
// takes it with WrapTableFormOpener). Form numbers outside 0 .. 255 are
// ignored.
void RegisterTableFormOpener(int form, TTableFormOpener opener,
                             std::source_location registrant = std::source_location::current());
// Puts `wrap(the form's opener)` in place of the form's opener, which must
// be there (std::logic_error naming the form otherwise).
void WrapTableFormOpener(int form, const std::function<TTableFormOpener(TTableFormOpener)>& wrap,
                         std::source_location registrant = std::source_location::current());
// The opener of a form number, or null.
[[nodiscard]] const TTableFormOpener* TableFormOpener(int form);

// The data a few forms prepare before their screen opens (it asks its own
// questions); true when the screen may be shown. Given the table variant.
using TTableFormPreparation = std::function<bool(std::uint8_t variant)>;
// As RegisterTableFormOpener: a second preparation of a form is refused.
void RegisterTableFormPreparation(int form, TTableFormPreparation preparation,
                                  std::source_location registrant = std::source_location::current());
[[nodiscard]] const TTableFormPreparation* TableFormPreparation(int form);

}  // namespace pel::tableview

namespace pel::tableview {
// Removes every opener and preparation (tests).
void ClearTableFormOpeners();
}  // namespace pel::tableview
