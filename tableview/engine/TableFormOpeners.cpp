/*
 * Keeps two tables indexed by form number, one of openers and one of preparations, in the state of
 * the current application context. Registration fills a slot and notes who did it, wrapping
 * replaces a filled slot, and the lookups return a pointer into the table or null. The same state
 * holds the link of the running opening, which a scope object sets and restores and the first
 * taker clears.
 */
#include "tableview/engine/TableFormOpeners.h"

#include <array>
#include <stdexcept>
#include <string>

#include "base/app/AppContext.h"
#include "platform/state/process_state.h"
#include "platform/state/registrant.h"

namespace pel::tableview {

namespace {

constexpr int kForms = 256;

struct TOpeners {
  std::array<TTableFormOpener, kForms> openers;
  std::array<TTableFormPreparation, kForms> preparations;
  // Who registered each one, for the refusal of a second registration.
  std::array<std::string, kForms> opener_registrants;
  std::array<std::string, kForms> preparation_registrants;
  core::TObject* opening_link = nullptr;
};

TOpeners& Openers() { return pel::base::CurrentAppContext().LayerState<TOpeners>(); }

bool InRange(int form) { return form >= 0 && form < kForms; }

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the table screens' openers", [] { Openers() = TOpeners{}; },
    [] {
      // Answers true when no opener and no preparation is in place; the link and the registrant
      // texts are not looked at.
      for (const auto& o : Openers().openers)
        if (o) return false;
      for (const auto& p : Openers().preparations)
        if (p) return false;
      return true;
    });

// Puts `entry` into its slot, refusing one that is taken; an empty entry
// empties the slot.
template <typename Entry>
void Put(const char* registry, int form, Entry entry, std::array<Entry, kForms>& entries,
         std::array<std::string, kForms>& registrants, const std::source_location& registrant) {
  if (!InRange(form)) return;
  const auto i = static_cast<std::size_t>(form);
  std::string text = entry ? platform::registrant_text(registrant) : std::string();
  // The refusal needs a new entry and a taken slot, so an empty entry passes, clears the slot and
  // its registrant, and a later registration is accepted again.
  if (entry && entries[i])
    platform::refuse_double_registration(registry, std::to_string(form), registrants[i], text);
  entries[i] = std::move(entry);
  registrants[i] = std::move(text);
}

}  // namespace

void RegisterTableFormOpener(int form, TTableFormOpener opener, std::source_location registrant) {
  TOpeners& o = Openers();
  Put("table form", form, std::move(opener), o.openers, o.opener_registrants, registrant);
}

void WrapTableFormOpener(int form, const std::function<TTableFormOpener(TTableFormOpener)>& wrap,
                         std::source_location registrant) {
  TOpeners& o = Openers();
  if (!InRange(form) || !o.openers[static_cast<std::size_t>(form)])
    throw std::logic_error("table form " + std::to_string(form) + " has no opener to wrap: " +
                           platform::registrant_text(registrant));
  const auto i = static_cast<std::size_t>(form);
  o.openers[i] = wrap(std::move(o.openers[i]));
  // The earlier registrants stay in the text, so a refused second registration names the whole
  // chain.
  o.opener_registrants[i] += ", wrapped by " + platform::registrant_text(registrant);
}

const TTableFormOpener* TableFormOpener(int form) {
  if (!InRange(form)) return nullptr;
  const TTableFormOpener& o = Openers().openers[static_cast<std::size_t>(form)];
  // The pointer leads to the slot itself, so replacing or removing the opener changes what a held
  // pointer sees.
  return o ? &o : nullptr;
}

void RegisterTableFormPreparation(int form, TTableFormPreparation preparation, std::source_location registrant) {
  TOpeners& o = Openers();
  Put("the preparation of table form", form, std::move(preparation), o.preparations, o.preparation_registrants,
      registrant);
}

// The outer link is saved before the new one overwrites it. The destructor puts it back even if
// the inner link was taken meanwhile, so these objects must end in reverse order of their
// creation.
TOpeningLink::TOpeningLink(core::TObject* link) : outer_(Openers().opening_link) { Openers().opening_link = link; }
TOpeningLink::~TOpeningLink() { Openers().opening_link = outer_; }

// Clearing the link on reading is what makes a second call within the same opening return null.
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
      // If this throws, close still runs, its answer is dropped and the exception goes on to the
      // caller.
      open(c);
    } catch (...) {
      (void)close();
      throw;
    }
    return close();
  };
}

}  // namespace pel::tableview
