#include "tableview/engine/TableFormOpeners.h"

#include <array>

#include "base/app/AppContext.h"
#include "platform/state/process_state.h"

namespace pel::tableview {

namespace {

constexpr int kForms = 256;

struct TOpeners {
  std::array<TTableFormOpener, kForms> openers;
  std::array<TTableFormPreparation, kForms> preparations;
  core::TObject* opening_link = nullptr;
};

TOpeners& Openers() {
  return pel::params::CurrentAppContext().LayerState<TOpeners>();
}

bool InRange(int form) { return form >= 0 && form < kForms; }

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the table screens' openers", [] { Openers() = TOpeners{}; },
    [] {
      for (const auto& o : Openers().openers)
        if (o) return false;
      for (const auto& p : Openers().preparations)
        if (p) return false;
      return true;
    });

}  // namespace

void RegisterTableFormOpener(int form, TTableFormOpener opener) {
  if (InRange(form)) Openers().openers[static_cast<std::size_t>(form)] = std::move(opener);
}

const TTableFormOpener* TableFormOpener(int form) {
  if (!InRange(form)) return nullptr;
  const TTableFormOpener& o = Openers().openers[static_cast<std::size_t>(form)];
  return o ? &o : nullptr;
}

void RegisterTableFormPreparation(int form, TTableFormPreparation preparation) {
  if (InRange(form)) Openers().preparations[static_cast<std::size_t>(form)] = std::move(preparation);
}

TOpeningLink::TOpeningLink(core::TObject* link) : outer_(Openers().opening_link) { Openers().opening_link = link; }
TOpeningLink::~TOpeningLink() { Openers().opening_link = outer_; }

core::TObject* TakeOpeningLink() {
  core::TObject* link = Openers().opening_link;
  Openers().opening_link = nullptr;
  return link;
}

const TTableFormPreparation* TableFormPreparation(int form) {
  if (!InRange(form)) return nullptr;
  const TTableFormPreparation& p = Openers().preparations[static_cast<std::size_t>(form)];
  return p ? &p : nullptr;
}

}  // namespace pel::tableview

namespace pel::tableview {
void ClearTableFormOpeners() { Openers() = TOpeners{}; }
TTableFormOpener ShownAndFreed(std::function<void(const TTableFormCall&)> open, bool (*close)()) {
  return [open = std::move(open), close](const TTableFormCall& c) {
    try {
      open(c);
    } catch (...) {
      (void)close();
      throw;
    }
    return close();
  };
}

}  // namespace pel::tableview
