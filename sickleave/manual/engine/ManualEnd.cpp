/*
 * One template, Create, serves both notice generations: Layout supplies what differs between them,
 * and the two public overloads at the bottom only pick the types. Control passes the refusals,
 * which need no lock, then reserves a number, prefills the end, locks the current state, asks the
 * clerk and makes two writes, the current state before the appended end. Two scope guards undo
 * shared state on the way out: LockScope the lock table of the list's stream, EndMember the end
 * pointer of the case. Branches that refuse or fail show a message before they return; a cancelled
 * dialog returns silently.
 */
#include "sickleave/manual/engine/ManualEnd.h"

#include <memory>
#include <utility>

#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::manual {
namespace {

// A single bit of the changed-attributes byte, tested with a mask: the values 2 and 3 have it set,
// 1 and 4 do not.
constexpr std::uint8_t kEndClearedByChange = 2;

// Where each generation keeps what the creation reads and writes.
template <class Record>
struct Layout;
template <>
struct Layout<dpn25::Type_Dpn_obj> {
  using Generation = dpn25::Generation;
  // Only a sickness ends by this form.
  static constexpr bool kSicknessOnly = true;
  static constexpr const DoctorFields& kDoctor = dpn25::kDoctor;
  static constexpr const auto& kManualEntryDate = dpn25::MANUAL_ENTRY_DATE;
  static constexpr const auto& kUpdateDate = dpn25::UPDATE_DATE;
  static constexpr const auto& kChangedAttributes = dpn25::CHANGED_ATTRIBUTES;
  static constexpr const auto& kEndReport = dpn25::END_DATA;
};
template <>
struct Layout<dpn::Type_Dpn_obj> {
  using Generation = dpn::Generation;
  static constexpr bool kSicknessOnly = false;
  static constexpr const DoctorFields& kDoctor = dpn::kDoctor;
  static constexpr const auto& kManualEntryDate = dpn::MANUAL_ENTRY_DATE;
  static constexpr const auto& kUpdateDate = dpn::UPDATE_DATE;
  static constexpr const auto& kChangedAttributes = dpn::CHANGED_ATTRIBUTES;
  static constexpr const auto& kEndReport = dpn::END_DATA;
};

// The doctor's provider, name, street, house and orientation numbers,
// town, postcode and country, text by text.
template <class Record>
void CopyDoctor(const Record& from, Record& to) {
  // Used in both directions: from the main record into the new end before the dialog, and from the
  // confirmed end back into the current state, so the clerk's corrections to the doctor reach both
  // records.
  for (const platform::StoredTextField& f : DoctorTexts(Layout<Record>::kDoctor))
    to.Fields().set(f, from.Fields().text(f));
}

void Show(const char* caption, const char* text, char kind) { platform::show_message(caption, text, kind); }

// Both locks end with every way out, an exception of the dialog included;
// the lock table goes back to its one slot.
class LockScope {
 public:
  // Create needs two locks at once: slot 0 holds the reserved number of the new record, slot 1 the
  // current state.
  explicit LockScope(base::TExtFixedFileStream& stream) : stream_(stream) { stream_.InitLockSlots(2); }
  ~LockScope() {
    // The locks go first, while the table still has both slots.
    stream_.UnlockAll();
    stream_.InitLockSlots(1);
  }
  // A copy would release the locks a second time, possibly while the first scope still relies on
  // them.
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;

 private:
  base::TExtFixedFileStream& stream_;
};

// The new end is the case's end while it is being made; a failure gives the
// case back the end it had.
template <class Case, class Record>
class EndMember {
 public:
  // The old pointer is remembered in the initialiser list, before the body overwrites it.
  EndMember(Case& c, Record* end) : case_(c), previous_(c.end) { c.end = end; }
  ~EndMember() {
    if (!kept_) case_.end = previous_;
  }
  EndMember(const EndMember&) = delete;
  EndMember& operator=(const EndMember&) = delete;
  void Keep() { kept_ = true; }

 private:
  Case& case_;
  Record* previous_;
  bool kept_ = false;
};

// Leaves at the first condition that does not hold, so the order of the checks decides which
// message the clerk sees. `today` becomes the manual entry date of both records and the update
// date of the current state.
template <class Record, class Case, class List>
ManualEndOutcome Create(Record& main, Case& c, List& notices, const ManualEndFormState& form,
                        const TManualEndHooks<Record>& hooks, core::TYPDATUM today) {
  using L = Layout<Record>;
  using G = typename L::Generation;
  if (main.GetEmployeeId() == 0) {
    Show("Není provázané na Kmen", "Neschopenka není přiřazena žádnému zaměstnanci, nelze pokračovat", 'E');
    return ManualEndOutcome::Refused;
  }
  // The older generation has the constant false, so there the benefit kind is not tested and is
  // merely copied to the end.
  if (L::kSicknessOnly && main.GetBenefitKind() != 0) {
    Show("Pouze nemocenská", "Formulář ukončení je určen pouze pro nemocenské, nelze pokračovat", 'E');
    return ManualEndOutcome::Refused;
  }
  if (form.unsaved) {
    Show("Info", "Pro správné vytvoření Ukončení je nutné údaje uložit", 'I');
    return ManualEndOutcome::Refused;
  }
  if (form.end_tab_read_only) {
    Show("Nelze přidat",
         "Nelze přidávat - nemáte práva pro přidání Dpn záznamů NEBO nelze přidat z jiného důvodu", 'E');
    return ManualEndOutcome::Refused;
  }
  auto* stream = notices.Stream();
  if (!stream) {
    Show("Nelze přidat", "Nelze zamknout záznam - nelze přidat záznam pro novou neschopenku - nelze vyhradit", 'E');
    return ManualEndOutcome::Failed;
  }
  // Declared before the record and its guard, and so destroyed after them: the case has its former
  // end back before the locks are released.
  LockScope locks(*stream);
  std::int32_t number = -1;
  if (!detail::ReserveRecordAtEnd(*stream, 0, number)) {
    Show("Nelze přidat", "Nelze zamknout záznam - nelze přidat záznam pro novou neschopenku - nelze vyhradit", 'E');
    return ManualEndOutcome::Failed;
  }

  auto end = std::make_unique<Record>();
  // Declared after `end`, so on failure it runs first and the case stops pointing at the record
  // before the unique_ptr frees it.
  EndMember<Case, Record> member(c, end.get());
  end->SetKind(3);
  end->SetBenefitKind(main.GetBenefitKind());
  end->SetDecisionNumber(main.GetDecisionNumber());
  end->SetIncapacityFrom(main.GetIncapacityFrom());
  end->SetOrigin(1);
  end->Fields().set(L::kManualEntryDate, today);

  // Kind 0 marks the current state, the one record an end may be built from. The two messages tell
  // a case that has a current state, although another record was passed, from one that has none.
  // The reserved number is given up by the guards.
  if (main.GetKind() != 0) {
    if (c.current) {
      Show("Kombinace interních chyb",
           "Není nastaven Obecný prvek jako aktuální, ale Neschopenka obsahuje aktuální data\rUkončete program a "
           "přihlaste se znovu. Pokud se opakuje, kontaktujte prosím naši firmu",
           'E');
    } else {
      Show("Interní chyba",
           "Chybí data pro záložku Aktuální, ukončete program a přihlaste se znovu\rPokud chybí data opakovaně, "
           "kontaktujte prosím naši firmu",
           'E');
    }
    return ManualEndOutcome::Failed;
  }
  CopyDoctor(main, *end);
  // Zero means that no end date is filled in. A filled date is carried into the new end, where the
  // dialog can still change it.
  const std::uint32_t current_to = G::EndDate(main);
  if (current_to == 0) {
    if ((main.Fields().u8(L::kChangedAttributes) & kEndClearedByChange) != 0) {
      Show("\"Neschopen Do\" byl změnou vynulován",
           "V záložce Aktuální byl Údaj \"Neschopen Do\" s největší pravděpodobností Změnou ČSSZ vynulován\rV "
           "příštím kroku se prosím ujistěte, že chcete \"Neschopen Do\" určitě zadat ručně",
           'I');
    }
  } else {
    G::SetEndDate(*end, current_to);
    Show("Údaj bude převeden",
         "Na záložce Aktuální je již Datum NeschopenDo vyplněno. Informace o ukončení je tedy k dispozici\rÚdaj "
         "vyplníme do záložky Ukončení, kterou právě zavádíte, pokud bude chybně, můžete jej změnit",
         'I');
  }
  // A negative number cannot be locked, so it is ruled out before the call. The lock comes before
  // the dialog so that the clerk does not fill in an end whose current state somebody else holds.
  if (main.GetRecordNumber() < 0 || !stream->LockRecordInSlot(1, main.GetRecordNumber())) {
    Show("Nelze zamknout záznam pro Aktuální data",
         "Nejde zapsat záznam pro přenastavení údajů z Ukončení do Aktuální", 'E');
    return ManualEndOutcome::Failed;
  }
  // Nothing has been written up to here, so a false from the dialog only has to unwind the guards.
  // Without a hook the prefilled end counts as confirmed.
  if (hooks.edit_end && !hooks.edit_end(*end, main)) return ManualEndOutcome::Cancelled;

  // These values are set after the dialog, so they replace whatever it may have put into the same
  // fields.
  end->SetInternalId(main.GetInternalId());
  end->Fields().set(L::kEndReport, std::uint8_t{1});
  end->SetEmployee(c.EmployeeRecord());
  end->SetCandidates(c.EmployeeCandidates());
  end->SetEmployeeId(main.GetEmployeeId());
  end->SetRecordNumber(number);

  // The current state is changed on a copy first, so that a write that fails
  // leaves the record the form shows as the file has it.
  Record updated(main.RecordBuffer());
  // The copy is made from the record buffer alone; the employee, the candidates and the record
  // number are handed over separately. The number decides where the write lands.
  updated.SetEmployee(main.GetEmployee());
  updated.SetCandidates(main.GetCandidates());
  updated.SetRecordNumber(main.GetRecordNumber());
  updated.SetNotificationId("2");
  updated.SetStateForManualEnd();
  end->SetNotificationId("2");
  // The date comes from the confirmed end, not from the prefilled one: with 15 March prefilled and
  // 18 March entered, the current state gets 18 March.
  G::SetEndDate(updated, G::EndDate(*end));
  (void)updated.MarkOriginEdited();
  updated.Fields().set(L::kManualEntryDate, today);
  updated.Fields().set(L::kUpdateDate, today);
  CopyDoctor(*end, updated);
  updated.SetRemark(end->GetRemark());

  const bool current_written = WriteNotice(*stream, updated, false);
  // A failed write here is reported but does not stop the creation: the end is still appended and
  // the outcome can be Created. Only after a successful write does `main` take over the copy.
  if (current_written) {
    main.LoadRecord(updated.RecordBuffer());
    main.SetRecordNumber(updated.GetRecordNumber());
    main.SetModified(false);
    if (hooks.show_current && !hooks.show_current(main)) {
      Show("Neočekávaná chyba",
           "Záložka Aktuální je k dispozici, ale proměnná \"Fr_Aktual\" není. Kontaktujte prosím naši firmu", 'E');
      return ManualEndOutcome::Failed;
    }
  } else {
    Show("Chyba",
         "Nepodařilo se uložit změny z Ukončení do Aktuální, takže tam údaje o Neschopen Do nemusí být aktuální",
         'E');
  }
  if (!WriteNotice(*stream, *end, false)) {
    // The message depends on the first write, so that the clerk learns whether the current state
    // already carries the new end date.
    Show("Chyba",
         current_written ? "Došlo k chybě při ukládání - nelze přidat záznam pro ukončení DPN\rZměny se alespoň "
                           "povedlo uložit do záložky Aktuální"
                         : "Došlo k chybě při ukládání - nelze přidat záznam pro ukončení DPN",
         'E');
    return ManualEndOutcome::Failed;
  }
  end->SetModified(false);
  // From here the guard leaves the new end in the case. Moving the unique_ptr hands over ownership
  // without moving the record, so the case's plain pointer still refers to it.
  member.Keep();
  notices.Add(std::move(end));
  return ManualEndOutcome::Created;
}

}  // namespace

ManualEndOutcome CreateManualEnd(dpn25::Type_Dpn_obj& main, dpn25::Type_Neschopenka_obj& c,
                                 dpn25::TExtObjectListDpn25& notices, const ManualEndFormState& form,
                                 const ManualEndHooks& hooks, core::TYPDATUM today) {
  return Create(main, c, notices, form, hooks, today);
}

ManualEndOutcome CreateManualEnd(dpn::Type_Dpn_obj& main, dpn::Type_Neschopenka_obj& c,
                                 TNoticeList<dpn::Generation>& notices, const ManualEndFormState& form,
                                 const OlderManualEndHooks& hooks, core::TYPDATUM today) {
  return Create(main, c, notices, form, hooks, today);
}

}  // namespace pel::sickleave::manual
