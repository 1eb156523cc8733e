/*
 * Groups the single notices of a sickness case under one decision number, then answers questions
 * about the case as a whole and changes it as a whole. TNoticeCaseList::Load walks the sorted
 * notices, Place puts each accepted one into its part of the open case, and a finished case may
 * first have its current state merged from its parts. The cases hold plain pointers to notices
 * owned by the notice list, which therefore has to outlive them. Deleting, cancelling and undoing
 * a cancellation build a list of steps and share WriteSteps, which locks, writes and unlocks.
 * Loading is not read-only: it can store a current state or an end notice.
 */
#include "sickleave/records/NoticeCase.h"

#include <algorithm>
#include <cstdio>

#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/DpnGeneration.h"
#include "sickleave/records/Dpn25Generation.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave {
namespace {

// A constant expression, so it is ready before the message strings below are built from it at
// start-up.
constexpr const char* kRetry = "Ukončete mzdy, a zkuste znovu, poté nás případně kontaktujte";

// The texts follow the steps of DeleteCase: entries 1 to 5 tell the user what has already gone
// when that step fails. Moving a step therefore means moving its text. The steps keep only c_str()
// pointers, which stay valid because these strings live as long as the program.
const std::string kDelete[] = {
    std::string("Nepodařilo se zrušit neschopenku. ") + kRetry,
    std::string("Podařilo se zrušit pouze Přílohu PN Neschopenky, pokud existovala. Ostatní součásti pořád "
                "existují.\r") + kRetry,
    std::string("Nepodařilo se zrušit Vznik, Aktuální stav, Změny a některá Trvání neschopenky\r(případná Příloha a "
                "Ukončení, pokud existovaly, jsou zrušeny).\r") + kRetry,
    std::string("Nepodařilo se zrušit Vznik neschopenky, Aktuální stav a některé Změny, pokud existovaly\r(všechny "
                "ostatní případné součásti jsou zrušeny)\r") + kRetry,
    std::string("Nepodařilo se zrušit Vznik neschopenky a Aktuální stav (všechny ostatní případné součásti jsou "
                "zrušeny).\r") + kRetry,
    std::string("Nepodařilo se zrušit Vznik neschopenky (všechny ostatní případné součásti jsou zrušeny).\r") + kRetry,
};
const std::string kDeleteUnexpected =
    std::string("Došlo k neočekávané chybě, Neschopenka se nezrušila, ale možná se zrušily některé její součásti "
                "(PřílohaPN, Ukončení atd.).\r") + kRetry;

// Seven texts in the step order of cancel_steps: cancellation, attachment, end, durations,
// changes, current state, start. That function takes an array of exactly seven, so an entry added
// or removed fails to compile.
const std::string kStorno[] = {
    std::string("Nepodařilo se zapsat záznam Storna neschopenky. ") + kRetry,
    std::string("Nepodařilo se Storno Přílohy PN neschopenky. ") + kRetry,
    std::string("Podařilo se Storno pouze Přílohy PN Neschopenky, pokud existovala. Ostatní součásti pořád "
                "existují.\r") + kRetry,
    std::string("Nepodařilo se Storno Vzniku, Aktuálního stavu, Změny a některá Trvání neschopenky\r(případná Příloha "
                "a Ukončení, pokud existovaly, by už mohly být v pořádku).\r") + kRetry,
    std::string("Nepodařilo se Storno Vzniku neschopenky, Aktuálního stavu a některé Změny, pokud existovaly\r(všechny "
                "ostatní případné součásti by už mohly být v pořádku)\r") + kRetry,
    std::string("Nepodařilo se Storno Vzniku neschopenky a Aktuálního stavu (všechny ostatní případné součásti by už "
                "mohly být v pořádku).\r") + kRetry,
    std::string("Nepodařilo se Storno Vzniku neschopenky (všechny ostatní případné součásti by už mohly být v "
                "pořádku).\r") + kRetry,
};
const std::string kStornoUnexpected =
    std::string("Došlo k neočekávané chybě, Neschopenku se nepodařilo stornovat, ale možná se podařily některé její "
                "součásti (PřílohaPN, Ukončení atd.).\r") + kRetry;

// The same seven places as kStorno, used when the cancellation is being taken back.
const std::string kUndo[] = {
    std::string("Nepodařilo se zrušit záznam Storna neschopenky. ") + kRetry,
    std::string("Nepodařilo se zrušit Storno Přílohy PN neschopenky. ") + kRetry,
    std::string("Podařilo se zrušit Storno pouze Přílohy PN Neschopenky, pokud existovala. Ostatní součásti pořád "
                "existují.\r") + kRetry,
    std::string("Nepodařilo se zrušit Storno Vzniku, Aktuálního stavu, Změny a některá Trvání neschopenky\r(případná "
                "Příloha a Ukončení, pokud existovaly, by už mohly být v pořádku).\r") + kRetry,
    std::string("Nepodařilo se zrušit Storno Vzniku neschopenky, Aktuálního stavu a některé Změny, pokud "
                "existovaly\r(všechny ostatní případné součásti by už mohly být v pořádku)\r") + kRetry,
    std::string("Nepodařilo se zrušit Storno Vzniku neschopenky a Aktuálního stavu (všechny ostatní případné součásti "
                "by už mohly být v pořádku).\r") + kRetry,
    std::string("Nepodařilo se zrušit Storno Vzniku neschopenky (všechny ostatní případné součásti by už mohly být v "
                "pořádku).\r") + kRetry,
};

// Unpacks year, month and day from the high half and the two low bytes: 0x07E90307 gives
// "2025.03.07". The remainders hold each field to its width, so the text fits the buffer and
// compares in date order; 0 gives "0000.00.00" and sorts first.
std::string start_text(std::uint32_t packed) {
  char out[16];
  std::snprintf(out, sizeof out, "%04u.%02u.%02u", (packed >> 16) % 10000, ((packed >> 8) & 0xFF) % 100,
                (packed & 0xFF) % 100);
  return out;
}

}  // namespace

// ---- the case -------------------------------------------------------------

template <class Gen>
typename TNoticeCase<Gen>::Record* TNoticeCase<Gen>::Leading() const {
  // The order is a ranking: the first part present speaks for the whole case in CaseId,
  // EmployeeId, DecisionNumber and the other getters. A case with a start and an end, but no
  // current state, answers from the end.
  if (current) return current;
  if (end) return end;
  if (!durations.empty()) return durations.front();
  if (start) return start;
  if (!changes.empty()) return changes.front();
  // Reached when the case has at most an attachment and a cancellation; the generation decides
  // which of them ranks first. The result is null when neither exists.
  if (Gen::kCancellationBeforeAttachment) return cancellation ? cancellation : attachment;
  return attachment ? attachment : cancellation;
}

// Zero for a case without parts, which is why FindCaseById refuses to search for 0.
template <class Gen>
std::int32_t TNoticeCase<Gen>::CaseId() const {
  const Record* r = Leading();
  return r ? r->GetInternalId() : 0;
}
// A case without parts also gives 0, the value that UpdateCurrentState sends down its notification
// ID branch.
template <class Gen>
std::uint8_t TNoticeCase<Gen>::BenefitKind() const {
  const Record* r = Leading();
  return r ? r->GetBenefitKind() : 0;
}
template <class Gen>
std::int32_t TNoticeCase<Gen>::EmployeeId() const {
  const Record* r = Leading();
  return r ? r->GetEmployeeId() : 0;
}
template <class Gen>
std::string TNoticeCase<Gen>::DecisionNumber() const {
  const Record* r = Leading();
  return r ? r->GetDecisionNumber() : std::string();
}
template <class Gen>
const void* TNoticeCase<Gen>::EmployeeRecord() const {
  const Record* r = Leading();
  return r ? r->GetEmployee() : nullptr;
}
template <class Gen>
const void* TNoticeCase<Gen>::EmployeeCandidates() const {
  const Record* r = Leading();
  return r ? r->GetCandidates() : nullptr;
}

namespace {
// Calls f for the parts that exist, the single ones first, then durations, then changes.
// RecordNumbers inherits this order. The braced list copies the pointers, so f can change a notice
// but not which notice the case holds.
template <class Case, class F>
void each_part(Case& c, F f) {
  for (auto* r : {c.current, c.start, c.end, c.attachment, c.cancellation})
    if (r) f(*r);
  for (auto* r : c.durations) f(*r);
  for (auto* r : c.changes) f(*r);
}
}  // namespace

// Changes the notices in memory; nothing is written here.
template <class Gen>
void TNoticeCase<Gen>::SetEmployeeId(std::int32_t id) {
  each_part(*this, [id](Record& r) { r.SetEmployeeId(id); });
}
template <class Gen>
void TNoticeCase<Gen>::SetEmployeeRecord(const void* record) {
  each_part(*this, [record](Record& r) { r.SetEmployee(record); });
}
template <class Gen>
void TNoticeCase<Gen>::SetEmployeeCandidates(const void* candidates) {
  each_part(*this, [candidates](Record& r) { r.SetCandidates(candidates); });
}

template <class Gen>
bool TNoticeCase<Gen>::IsCancelled() const {
  // The flag of a cancellation notice reads the other way round: while it is not itself cancelled,
  // the case is. Without such a notice the leading part's own flag decides.
  if (cancellation) return !cancellation->GetCancelled();
  const Record* r = Leading();
  return r && r->GetCancelled();
}

template <class Gen>
void TNoticeCase<Gen>::SetCancelled(bool cancelled) {
  each_part(*this, [cancelled](Record& r) { r.SetCancelled(cancelled); });
  // Overrides the value each_part has just given the cancellation notice, whose flag is the
  // opposite of the others. SetCancelled(true) leaves the parts at true and the cancellation at
  // false, which IsCancelled reads back as true.
  if (cancellation) cancellation->SetCancelled(!cancelled);
}

// Selectors are codes, not indexes: 2 is the first duration, 5 the second, 99 the last. A selector
// without a duration gives null.
template <class Gen>
typename TNoticeCase<Gen>::Record* TNoticeCase<Gen>::Duration(int selector) const {
  const int n = static_cast<int>(durations.size());
  if (n == 0) return nullptr;
  if (selector == 2) return durations.front();
  if (selector == 99) return durations.back();
  if (selector == 5) return n >= 2 ? durations[1] : nullptr;
  // The upper bound keeps the index inside the list: with four durations the highest selector
  // accepted is 7, which gives index 3, the last one.
  if (selector >= 7 && selector <= n + 3) return durations[static_cast<std::size_t>(selector - 4)];
  return nullptr;
}

template <class Gen>
std::vector<std::int32_t> TNoticeCase<Gen>::RecordNumbers() const {
  std::vector<std::int32_t> numbers;
  // The cast lets a const method use each_part; the function passed in only reads the numbers.
  each_part(const_cast<TNoticeCase&>(*this), [&numbers](Record& r) { numbers.push_back(r.GetRecordNumber()); });
  return numbers;
}

// Each step writes a copy of its notice: with kind_offset the copy is the
// deleted notice and the part takes it over once written; otherwise the
// part's cancelled flag becomes the step's value first.
template <class Gen>
bool TNoticeCase<Gen>::WriteSteps(List& notices, const std::vector<Step>& steps, const char* unexpected,
                                  const std::vector<std::int32_t>& locks, std::uint8_t kind_offset,
                                  const std::vector<int>& cancelled_values, bool already_locked) {
  auto* stream = notices.Stream();
  if (!stream) return false;
  // StornoCase comes with its locks already taken, because it needs them before it can reserve a
  // new record. For the other callers a refused lock ends the work here, with nothing written and
  // no message.
  if (!already_locked && !stream->LockRecordList(locks)) {
    stream->UnlockAll();
    return false;
  }
  bool ok = true;
  try {
    // The first failure stops the run, and the steps written before it stay stored. There is no
    // rollback, which is why each message depends on the position of its step.
    for (std::size_t s = 0; s < steps.size() && ok; ++s) {
      Record* r = steps[s].record;
      // An absent part keeps its place in the list, so that the index s still matches
      // cancelled_values.
      if (!r) continue;
      Record copy(r->RecordBuffer());
      if (kind_offset) {
        // The deleted state is coded in the kind itself, as the old kind plus the offset. In this
        // mode cancelled_values is not read, so DeleteCase may pass it empty.
        copy.SetKind(static_cast<std::uint8_t>(r->GetKind() + kind_offset));
      } else {
        r->SetCancelled(cancelled_values[s] != 0);
        copy.SetCancelled(cancelled_values[s] != 0);
      }
      if (!WriteNotice(*stream, copy, false)) {
        // Nobody else waits on our locks while the message is up.
        stream->UnlockAll();
        platform::show_message("Chyba", steps[s].message, 'E');
        ok = false;
        break;
      }
      // The part in memory becomes the deleted notice only after the write has succeeded; after a
      // failed write it keeps its old kind.
      if (kind_offset) r->LoadRecord(copy.RecordBuffer());
    }
  } catch (const std::exception&) {
    stream->UnlockAll();
    platform::show_message("Nepředpokládaná chyba", unexpected, 'E');
    ok = false;
  }
  stream->UnlockAll();
  return ok;
}

// The parts that depend on the case go first and the start nearly last, so that an interrupted
// deletion still leaves the notices that identify the case. Null parts may be listed, since
// WriteSteps passes over them.
template <class Gen>
bool TNoticeCase<Gen>::DeleteCase(List& notices) {
  std::vector<Step> steps = {{attachment, kDelete[0].c_str()}, {end, kDelete[1].c_str()}};
  for (Record* d : durations) steps.push_back({d, kDelete[2].c_str()});
  for (Record* c : changes) steps.push_back({c, kDelete[3].c_str()});
  steps.push_back({current, kDelete[4].c_str()});
  steps.push_back({start, kDelete[5].c_str()});
  steps.push_back({cancellation, kDelete[0].c_str()});
  return WriteSteps(notices, steps, kDeleteUnexpected.c_str(), RecordNumbers(), kKindDeletedOffset, {}, false);
}

namespace {
// Fills steps and values side by side, one value for each step, as WriteSteps expects. The
// cancellation notice receives the opposite of the others: with others = 1 it is stored as 0 and
// the remaining parts as 1, with others = 0 the reverse.
template <class Case, class Record>
void cancel_steps(Case& c, const std::string (&texts)[7], int others, std::vector<typename Case::Step>& steps,
                  std::vector<int>& values) {
  auto add = [&](Record* r, const std::string& text, int value) {
    steps.push_back({r, text.c_str()});
    values.push_back(value);
  };
  add(c.cancellation, texts[0], others == 1 ? 0 : 1);
  add(c.attachment, texts[1], others);
  add(c.end, texts[2], others);
  for (Record* d : c.durations) add(d, texts[3], others);
  for (Record* ch : c.changes) add(ch, texts[4], others);
  add(c.current, texts[5], others);
  add(c.start, texts[6], others);
}
}  // namespace

// Cancels the case. If it has no cancellation notice yet, one is made first, which needs a new
// record at the end of the file; an existing one is reused and simply written with its flag at 0.
template <class Gen>
bool TNoticeCase<Gen>::StornoCase(List& notices) {
  auto* stream = notices.Stream();
  if (!stream) return false;
  // Taken before a cancellation notice is made, so the list holds the existing parts; the new
  // number is added further down.
  std::vector<std::int32_t> locks = RecordNumbers();
  std::unique_ptr<Record> made;
  bool locked = false;
  if (!cancellation) {
    // The parts first, all or none: a case another user holds is left
    // alone without a word.
    if (!stream->LockRecordList(locks)) {
      stream->UnlockAll();
      return false;
    }
    // Then the record behind the end, in a slot of its own.
    std::int32_t candidate = -1;
    if (!detail::ReserveRecordAtEnd(*stream, locks.size(), candidate)) {
      stream->UnlockAll();
      return false;
    }
    // The new number goes to the front, where locks.front() picks it up as the record number of
    // the new notice.
    locks.insert(locks.begin(), candidate);
    locked = true;  // every number stays ours until the writes end
    made = std::make_unique<Record>();
    made->SetKind(kKindCancellation);
    made->SetRecordNumber(locks.front());
    // The identity is copied from the leading part. The case's cancellation pointer is still null
    // here, so the values come from another part and not from the notice being made.
    made->SetInternalId(CaseId());
    made->SetEmployeeId(EmployeeId());
    made->SetDecisionNumber(DecisionNumber());
    made->SetRemark("Ruční storno");
    made->SetCancelled(false);
    made->SetBenefitKind(BenefitKind());
    made->SetEmployee(EmployeeRecord());
    made->SetCandidates(EmployeeCandidates());
    // The plain pointer has to be taken before the move; afterwards the notice list owns the
    // record and made is empty.
    cancellation = made.get();
    notices.Add(std::move(made));
  }
  std::vector<Step> steps;
  std::vector<int> values;
  cancel_steps<TNoticeCase, Record>(*this, kStorno, 1, steps, values);
  return WriteSteps(notices, steps, kStornoUnexpected.c_str(), locks, 0, values, locked);
}

// The same steps as StornoCase with the flags reversed: the parts return to not cancelled and the
// cancellation notice is marked cancelled. The notice stays in the case, so a later StornoCase
// finds it and needs no new record.
template <class Gen>
bool TNoticeCase<Gen>::CancelStorno(List& notices) {
  std::vector<Step> steps;
  std::vector<int> values;
  cancel_steps<TNoticeCase, Record>(*this, kUndo, 0, steps, values);
  return WriteSteps(notices, steps, kDeleteUnexpected.c_str(), RecordNumbers(), 0, values, false);
}

// ---- the current state ----------------------------------------------------

namespace {

// Identifiers compare right-aligned with "0" to 38 characters, as
// everywhere else: as plain texts "999" would come after "1000".
bool older_id(const std::string& a, const std::string& b) {
  return PaddedNotificationId(a) < PaddedNotificationId(b);
}

// An empty identifier counts as "0", so a state without one compares as older than a notice with a
// positive number.
template <class Record>
std::string state_id(const Record& s) {
  const std::string id = s.GetNotificationId();
  return id.empty() ? "0" : id;
}

// The record texts are Windows-1250 and the message literals UTF-8, so the names are converted
// before they are joined to a message.
template <class Record>
std::string who(const Record& s) {
  return core::ToUtf8(core::CodeTable::Windows1250,
                      s.GetDecisionNumber() + " " + s.GetSurname() + " " + s.GetFirstName() + " " + s.GetBirthNumber());
}

const std::string kLastSentence = "Pokud i při příštím spuštění eNeschopenek bude ohlášen stejný záznam - kontaktujte naši firmu";

}  // namespace

// Brings the stored current state up to date with the other parts of the case. The merging runs on
// a local copy, and the case's own record changes only after the copy has been written. The result
// is false when there is no stream or when a case of another benefit has no start; a refused lock
// or a failed write is reported to the user and still returns true.
template <class Gen>
bool TNoticeCase<Gen>::UpdateCurrentState(List& notices)
  requires(Gen::kMergesCurrentState)
{
  auto* stream = notices.Stream();
  if (!stream) return false;
  Record state;
  std::int32_t number = -1;
  bool lock_refused = false;
  const bool is_new = current == nullptr;
  if (current) {
    state.LoadRecord(current->RecordBuffer());
    // The links to the employee and the candidates are set apart from the record buffer, so they
    // are carried over by hand.
    state.SetEmployee(current->GetEmployee());
    state.SetCandidates(current->GetCandidates());
    number = current->GetRecordNumber();
    // A refused lock does not stop the merge: whether the user is told depends on whether anything
    // would have changed.
    lock_refused = !stream->LockRecordInSlot(0, number);
  } else {
    if (!detail::ReserveRecordAtEnd(*stream, 0, number)) {
      // A negative number rules out the write further down, while the merge itself still runs.
      number = -1;
      platform::show_message("Nelze zamknout záznam",
                             "Nepůjde zapsat záznam pro Aktuální stav - nelze vyhradit \"EOF\"- vytvoříme pouze "
                             "náhled\rPokud i při příštím spuštění eNeschopenek bude ohlášen stejný záznam - kontaktujte "
                             "naši firmu",
                             'E');
    }
    state.SetNotificationId("0");
  }
  // The state as it was before merging. A new state starts from "0", so the comparison at the end
  // works for new and existing ones alike.
  const std::string start_id = state_id(state);
  const std::uint8_t start_kind = Gen::LastMergedKind(state);
  const Record* last = nullptr;
  // Remembers the last notice merged, because the stored state later takes its employee link and
  // candidates from it.
  auto merge = [&](const Record& n, bool identity) {
    Gen::MergeNotice(state, n, identity);
    last = &n;
  };
  // Tests the state's identifier as exact text. Used as an argument, it is evaluated before the
  // merge runs and so describes the state as it was until then.
  auto id_in = [&](std::initializer_list<const char*> ids) {
    const std::string id = state_id(state);
    return std::any_of(ids.begin(), ids.end(), [&id](const char* x) { return id == x; });
  };
  bool end_taken_over = false;
  // Kept for the other benefits, where a merge may show in the time alone.
  const double start_time = Gen::NoticeTime(state);
  const bool other_benefit = BenefitKind() != 0;
  if (other_benefit) {
    // The other benefits follow their notices in the order they arose: a
    // notice is newer when it arose later; a new state has no time yet.
    auto older_than = [&state](const Record* n) { return n && Gen::NoticeTime(*n) > Gen::NoticeTime(state); };
    auto merge_other = [&](const Record& n, bool fresh) {
      Gen::MergeOtherNotice(state, n, fresh);
      last = &n;
    };
    if (!start) {
      stream->UnlockAll();
      platform::show_message("Neočekávaná chyba",
                             "Snažíme se aktualizovat údaje z ručního zadávání, ale údaje ze záložky Vznik nejsou k "
                             "dispozici\rKontaktujte naši firmu",
                             'E');
      return false;
    }
    if (is_new) {
      merge_other(*start, id_in({"0"}));
    } else if (older_than(start) ||
               (Gen::NoticeTime(*start) == 0 && start->GetNotificationId() == "1" && state_id(state) == "0") ||
               Gen::LastMergedKind(state) == 0) {
      merge_other(*start, id_in({"0", "1"}));
    }
    // Durations are sorted by their second date, so the last one is the furthest reaching; it
    // alone is considered. Without a time it cannot be placed among the changes and is left out.
    const Record* pending = durations.empty() || Gen::NoticeTime(*durations.back()) == 0 ? nullptr : durations.back();
    auto merge_pending = [&] {
      if (pending && (older_than(pending) || Gen::LastMergedKind(state) < 2)) merge_other(*pending, id_in({"0", "1"}));
      // Cleared after the first call, so the call behind the loop does nothing if the duration has
      // already had its turn.
      pending = nullptr;
    };
    for (const Record* c : changes) {
      // Keeps the order of origin: the duration has its turn before the first change that arose
      // after it, and the change can then overwrite what the duration set.
      if (pending && Gen::NoticeTime(*c) > Gen::NoticeTime(*pending)) merge_pending();
      if (older_than(c) || Gen::LastMergedKind(state) < 2) merge_other(*c, id_in({"0", "1"}));
    }
    merge_pending();
    if (end) {
      // An end without a time can't be compared by time, so it is recognised by its identifier
      // "2". The kind and identifier are set again after the merge, leaving the state marked with
      // "2".
      if (Gen::NoticeTime(*end) == 0 && end->GetNotificationId() == "2" && Gen::LastMergedKind(state) <= 2) {
        merge_other(*end, id_in({"0"}));
        state.SetKind(kKindCurrentState);
        state.SetNotificationId("2");
      } else if (older_than(end) || Gen::LastMergedKind(state) < 3) {
        merge_other(*end, id_in({"0", "1", "2"}));
      }
    }
  } else {
    if (start) {
      const std::uint8_t k = Gen::LastMergedKind(state);
      // An existing state takes the start if nothing was merged before, or if the start was the
      // latest stage reached and this one has a higher identifier. Once the last merged kind is 2
      // or more, the start is passed over.
      if (is_new || k == 0 || (k == 1 && older_id(state_id(state), start->GetNotificationId())))
        merge(*start, id_in({"0", "1"}));
    }
    const Record* pending = durations.empty() ? nullptr : durations.back();
    // Can run more than once, as the duration stays pending here; each call tests again whether
    // the state still lacks it.
    auto merge_pending = [&] {
      if (pending && (older_id(state_id(state), pending->GetNotificationId()) || Gen::LastMergedKind(state) < 2))
        merge(*pending, id_in({"0", "1"}));
    };
    for (const Record* c : changes) {
      // With a last duration 120 and changes 100 and 130 in that order, the duration is offered
      // after 100 and before 130.
      if (pending && older_id(pending->GetNotificationId(), c->GetNotificationId())) merge_pending();
      if (older_id(state_id(state), c->GetNotificationId()) || Gen::LastMergedKind(state) < 2)
        merge(*c, id_in({"0", "1"}));
    }
    merge_pending();
    if (end) {
      if (older_id(state_id(state), end->GetNotificationId()) || Gen::LastMergedKind(state) < 3) {
        merge(*end, id_in({"0", "1", "2"}));
      } else if (!(end->GetNotificationId() == "2" && state_id(state) == "2")) {
        // The state is already past this end, so only the end date may still be taken. With state
        // 150, merged end 120 and a new end 140, the date and the identifier 140 are taken over
        // while the state stays at 150. With no merged end recorded, a differing date other than 0
        // decides.
        const std::string e = Gen::MergedEndId(state);
        const bool take = e.empty() ? Gen::EndDate(*end) != 0 && Gen::EndDate(*end) != Gen::EndDate(state)
                                    : older_id(e, end->GetNotificationId());
        if (take) {
          Gen::SetEndDate(state, Gen::EndDate(*end));
          Gen::SetMergedEndId(state, end->GetNotificationId());
          end_taken_over = true;
        }
      }
    }
  }
  // An end taken over leaves the state's identifier and merged kind alone, so it needs a flag of
  // its own to be stored. An unchanged state is not written, which spares a write for each case on
  // each load.
  const bool changed = state_id(state) != start_id || end_taken_over || Gen::LastMergedKind(state) != start_kind ||
                       (other_benefit && Gen::NoticeTime(state) != start_time);
  if (number >= 0 && changed) {
    state.SetKind(kKindCurrentState);
    state.SetRecordNumber(number);
    if (lock_refused) {
      platform::show_message("Nešlo zamknout záznam",
                             "Nepůjde zapsat záznam pro Aktuální záznam - nešlo vyhradit - vytvoříme pouze "
                             "náhled\rAktuální, Číslo rozhodnutí: " + core::ToUtf8(core::CodeTable::Windows1250,
                             state.GetDecisionNumber()) + " IDnotifikace: " + state.GetNotificationId() + " " +
                             core::ToUtf8(core::CodeTable::Windows1250, state.GetSurname() + " " + state.GetFirstName() +
                                                                             " " + state.GetBirthNumber()) +
                             "\rPokud i při příštím spuštění eNeschopenek bude ohlášen stejný záznam, restartujte PC, "
                             "zkuste znovu a teprve po dalším neúspěchu kontaktujte naši firmu",
                             'E');
    } else if (WriteNotice(*stream, state, false)) {
      // No notice was merged when only the end date was taken over; the state then keeps the links
      // it had.
      const void* employee = last ? last->GetEmployee() : state.GetEmployee();
      const void* candidates = last ? last->GetCandidates() : state.GetCandidates();
      if (current) {
        current->LoadRecord(state.RecordBuffer());
      } else {
        auto made = std::make_unique<Record>(state.RecordBuffer());
        current = made.get();
        notices.Add(std::move(made));
      }
      // Memory and file now agree, so the record must not count as modified.
      current->SetModified(false);
      current->SetEmployee(employee);
      current->SetCandidates(candidates);
    } else {
      // Unlocked before the message, so that the locks are not held while the dialog waits for the
      // user; the call at the end is then a repeat.
      stream->UnlockAll();
      platform::show_message(
          "Chyba",
          (is_new ? std::string("Nepodařilo se Zapsat záznam Aktuálních údajů \rAktuální, Číslo rozhodnutí: ")
                  : std::string("Nepodařilo se Uložit záznam změn Aktuálních údajů - aktuální údaje sice uvidíte, ale "
                                "je nutné aby se příště uložily\rAktuální, Číslo rozhodnutí: ")) +
              who(state) + "\r" + kLastSentence,
          'E');
    }
  }
  stream->UnlockAll();
  return true;
}

// ---- the case list ----------------------------------------------------------

template <class Gen>
TNoticeCaseList<Gen>::TNoticeCaseList(List& notices) : notices_(notices) {
  InitSortFunctions();
}

// The table is indexed by the order constants and sized for the larger of the two; places between
// them keep an empty comparison.
template <class Gen>
void TNoticeCaseList<Gen>::InitSortFunctions() {
  sort_functions_.assign(static_cast<std::size_t>(std::max(kOrderDecision, kOrderEmployeeStart)) + 1,
                         core::TItemCompare{});
  auto key1 = [](core::TObject* o) { return ZeroPadTo18(static_cast<Case*>(o)->DecisionNumber()); };
  // Fixed widths make a text comparison sort by employee and then by start: employee 42 with 7
  // March 2025 gives "000000422025.03.07". A case without parts sorts with date 0.
  auto key2 = [](core::TObject* o) {
    const Case& c = *static_cast<Case*>(o);
    char id[16];
    std::snprintf(id, sizeof id, "%08d", c.EmployeeId());
    const auto* r = c.Leading();
    return std::string(id) + start_text(r ? r->GetIncapacityFrom() : 0);
  };
  sort_functions_[kOrderDecision] = [key1](core::TObject* a, core::TObject* b) {
    const std::string x = key1(a), y = key1(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  };
  sort_functions_[kOrderEmployeeStart] = [key2](core::TObject* a, core::TObject* b) {
    const std::string x = key2(a), y = key2(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  };
}

// Puts one notice into its part of the case. The flag empty is cleared by the kinds that make a
// case real; a cancellation alone leaves it set, and Load then drops the case.
template <class Gen>
void TNoticeCaseList<Gen>::Place(Case& c, typename Gen::Record& n, bool& empty) {
  using Record = typename Gen::Record;
  switch (n.GetKind()) {
    case kKindCurrentState:
      if (!c.current) {
        c.current = &n;
        empty = false;
      }
      break;
    case kKindStart:
      // Several starts may share a decision number; the newer one wins whatever order they arrive
      // in.
      if (!c.start || Gen::Newer(n, *c.start)) c.start = &n;
      empty = false;
      break;
    case kKindDuration: {
      auto& d = c.durations;
      // Keeps the durations ascending by second date, with one for each date. A date between two
      // others is inserted there; a date already present replaces its entry only if the notice is
      // newer. Duration and UpdateCurrentState rely on this order.
      auto at = std::find_if(d.begin(), d.end(), [&n](Record* x) { return x->GetSecondDate() >= n.GetSecondDate(); });
      if (at != d.end() && (*at)->GetSecondDate() == n.GetSecondDate()) {
        if (Gen::Newer(n, **at)) *at = &n;
      } else {
        d.insert(at, &n);
      }
      empty = false;
      break;
    }
    case kKindEnd:
      if (!c.end) {
        c.end = &n;
      } else {
        const Record& against = Gen::kEndAgainstStart && c.start ? *c.start : *c.end;
        if (Gen::Newer(n, against)) {
          // The employer's end report filled in on the older end moves to
          // the newer one that has none, and is stored with it.
          if (Gen::HasEndReport(*c.end) && !Gen::HasEndReport(n) && Gen::CarriesEndReport(n)) {
            Gen::CopyEndReport(n, *c.end);
            if (auto* stream = notices_.Stream()) (void)WriteNotice(*stream, n, false);
          }
          c.end = &n;
        }
      }
      empty = false;
      break;
    case kKindAttachment:
      // The first attachment met stays; later ones are ignored.
      if (!c.attachment) c.attachment = &n;
      empty = false;
      break;
    case kKindChange: {
      auto& ch = c.changes;
      const std::string key = Gen::ChangeKey(n);
      // Sorted by key without duplicates: of two changes with the same key the first one met
      // stays.
      auto at = std::find_if(ch.begin(), ch.end(), [&key](Record* x) { return Gen::ChangeKey(*x) >= key; });
      if (at == ch.end() || Gen::ChangeKey(**at) != key) ch.insert(at, &n);
      empty = false;
      break;
    }
    case kKindCancellation:
      if (!c.cancellation) c.cancellation = &n;
      break;
    default: break;
  }
  // Compiled only for a generation that offers DownloadDate. Attachments, cancellations and
  // current states do not count towards the date.
  if constexpr (requires { Gen::DownloadDate(n); }) {
    const std::uint8_t kind = n.GetKind();
    if (kind == kKindStart || kind == kKindDuration || kind == kKindEnd || kind == kKindChange) c.NoteDownloadDate(n);
  }
}

// Rebuilds the cases from the notices. A new case opens whenever the decision number changes, so
// notices of one number must lie next to each other; that is what the sort before the walk is for.
template <class Gen>
core::LoadResult TNoticeCaseList<Gen>::Load(core::TItemFilter filter) {
  if (TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  notices_.SortByIndex(kOrderStored, -1, false);
  std::unique_ptr<Case> open;
  std::string key;
  bool empty = true;
  // Finishes the open case: the download date first, then the filter, then the merge. A rejected
  // case is dropped before the merge, so no current state is written for it; its notices stay in
  // the notice list.
  auto close = [&] {
    if (!open) return;
    open->FinishDownloadDate();
    if (empty || (filter && !filter(open.get(), Count()))) {
      open.reset();
      return;
    }
    if constexpr (Gen::kMergesCurrentState) (void)open->UpdateCurrentState(notices_);
    // Runs after the merge so that a current state just created or reloaded gets the flag too.
    // This marks the parts in memory and does not store them.
    if (open->cancellation && !open->cancellation->GetCancelled()) open->SetCancelled(true);
    Add(std::move(open));
  };
  const int walked = notices_.Count();  // a state written meanwhile joins behind
  for (int i = 0; i < walked; ++i) {
    auto& n = *notices_.At(i);
    // A notice skipped here neither opens a case nor closes the one being built.
    if (n.GetKind() > kKindCancellation || n.GetInternalId() <= 0 || n.GetBenefitKind() > 6) continue;
    const std::string k = ZeroPadTo18(n.GetDecisionNumber());
    if (!open || k != key) {
      close();
      open = std::make_unique<Case>();
      key = k;
      empty = true;
    }
    Place(*open, n, empty);
  }
  // The last case has no following number to close it, so it is closed here; with no notices at
  // all this does nothing.
  close();
  return core::LoadResult::Loaded;
}

template <class Gen>
typename TNoticeCaseList<Gen>::Case* TNoticeCaseList<Gen>::FindCaseById(std::int32_t id) const {
  if (id == 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (At(i)->CaseId() == id) return At(i);
  return nullptr;
}

// A binary search on the padded decision number, so the list must be in ascending order of that
// key. After sorting by kOrderEmployeeStart an existing case can be missed.
template <class Gen>
typename TNoticeCaseList<Gen>::Case* TNoticeCaseList<Gen>::FindCaseByDecisionNumber(const std::string& number) const {
  const std::string key = ZeroPadTo18(number);
  int lo = 0;
  int hi = Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const std::string k = ZeroPadTo18(At(mid)->DecisionNumber());
    if (k == key) return At(mid);
    if (k < key) lo = mid + 1; else hi = mid - 1;
  }
  return nullptr;
}

// The template bodies live in this source file, so the generations used elsewhere are instantiated
// here; a further generation needs its own pair of lines. UpdateCurrentState is left out where its
// requires clause is not met.
template class TNoticeCase<dpn::Generation>;
template class TNoticeCase<dpn25::Generation>;
template class TNoticeCaseList<dpn::Generation>;
template class TNoticeCaseList<dpn25::Generation>;

}  // namespace pel::sickleave
