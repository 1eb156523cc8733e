/*
 * Keeps three message lists in the state of the current application context and routes each
 * warning line to them by flags and a target number. Creation must come before adding or showing,
 * which do nothing while the lists are absent. The selected number sits beside the lists and
 * outlasts freeing them.
 */
#include "reports/insuranceperiods/WarningProtocols.h"
#include "base/app/AppContext.h"

#include <array>
#include <memory>
#include <string>

namespace pel::reports::insuranceperiods {

namespace {

struct Protocols {
  std::array<std::unique_ptr<core::TExtInfotext>, 3> windows;
  int current = 3;
};

Protocols& State() { return pel::base::CurrentAppContext().LayerState<Protocols>(); }

// Every number other than 1 and 2, such as 0 or 7, lands in slot 2, so the index stays inside the
// array.
std::size_t SlotOf(int number) { return number == 1 ? 0 : number == 2 ? 1 : 2; }

}  // namespace

void CreateWarningProtocols(int current) {
  FreeWarningProtocols();
  for (auto& w : State().windows) w = std::make_unique<core::TExtInfotext>();
  SelectWarningProtocol(current);
}

void SelectWarningProtocol(int number) { State().current = number == 1 || number == 2 ? number : 3; }

core::TExtInfotext* WarningProtocol(int number) { return State().windows[SlotOf(number)].get(); }

core::TExtInfotext* CurrentWarningProtocol() { return WarningProtocol(State().current); }

int CurrentWarningProtocolNumber() { return State().current; }

const char* WarningProtocolCaption(int number) {
  switch (SlotOf(number)) {
    case 0: return kEndingInMonthCaption;
    case 1: return kEndedCaption;
    default: return kCertificateCaption;
  }
}

void AddWarningLine(bool to_all, bool ends_this_month, bool ended, std::uint8_t kind, std::string_view text,
                    int target) {
  Protocols& s = State();
  // The slots are filled and emptied together, so the first one answers for all three.
  if (!s.windows[0]) return;
  const bool first = to_all || ends_this_month, second = to_all || ended;
  if (first) s.windows[0]->AddLine(text, kind);
  if (second) s.windows[1]->AddLine(text, kind);
  // A target that got the line already does not get it twice.
  const std::size_t slot = SlotOf(target);
  // With `to_all` and target 2, slot 1 already has the line and the function ends here; target 3
  // falls through, as no flag fills slot 2.
  if ((slot == 0 && first) || (slot == 1 && second)) return;
  s.windows[slot]->AddLine(text, kind);
}

bool ShowProtocolErrorFilter() {
  core::TExtInfotext* protocol = CurrentWarningProtocol();
  if (protocol == nullptr || !protocol->HasMarkedLines()) return false;
  core::TProtocolWindowSettings settings;
  settings.caption = WarningProtocolCaption(State().current);
  settings.show_error_filter = true;
  (void)core::ProtocolViewer().ShowProtocol(*protocol, settings);
  return true;
}

void FreeWarningProtocols() {
  for (auto& w : State().windows) w.reset();
}

}  // namespace pel::reports::insuranceperiods
