/*
 * Builds the text keys by which answers and stored notices are matched, and puts a batch of the
 * authority's answers into the notice file. AddResponses walks the batch once: it drops repeats,
 * looks for the employer's registration or the current state of the same decision number, fills
 * the answer from it and writes it under a record lock. Both lists must already be in order 8,
 * because the lookups halve their way through KeyOrder8. The list in memory stays unchanged during
 * the walk; afterwards the replaced registrations leave it, the stored answers enter it and the
 * unread index is merged.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn25 {
namespace {

std::string utf8(const std::string& windows1250) { return core::ToUtf8(core::CodeTable::Windows1250, windows1250); }

// The stamp counts days, so it is scaled by the milliseconds of a day and rounded: 0.5 gives
// 43200000 and the text 00000000043200000. The fixed width lets texts compare as the numbers
// would; a negative stamp becomes zero.
std::string stamp17(double stamp) {
  const long long ms = std::llround(stamp * 86400000.0);
  char out[32];
  std::snprintf(out, sizeof out, "%017lld", ms < 0 ? 0 : ms);
  return out;
}

int compare_texts(const std::string& a, const std::string& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// What an answer takes over from the registration or the current state of
// its case.
void take_over(Type_Dpn_obj& r, const Type_Dpn_obj& from, bool registration) {
  const int k = r.GetKind();
  r.SetEmployeeId(from.GetEmployeeId());
  CopyFields(r.Fields(), from.Fields(), EMPLOYEE_FIRST_NAME, EMAIL);  // names, birth, telephone, e-mail
  CopyFields(r.Fields(), from.Fields(), VARIABLE_SYMBOL, ORGANISATION_ID);
  // Only a start or an end takes the incapacity dates from the source record; an answer of another
  // kind keeps the dates it arrived with.
  if (k == kKindStart || k == kKindEnd) CopyFields(r.Fields(), from.Fields(), INCAPACITY_FROM, INCAPACITY_TO);
  if (registration) {
    r.SetOrigin(3);
    CopyField(r.Fields(), from.Fields(), MANUAL_ENTRY_DATE);
  }
  if (k == kKindStart) CopyFields(r.Fields(), from.Fields(), SHIFT_LAST_DAY_WORKED, LAST_DAY_WORKED);
}

}  // namespace

void TExtObjectListDpn25::InitSortFunctions() {
  TNoticeList::InitSortFunctions();
  sort_functions_[kOrderAnswers] = [](core::TObject* a, core::TObject* b) {
    return compare_texts(KeyOrder8(*static_cast<Record*>(a)), KeyOrder8(*static_cast<Record*>(b)));
  };
}

std::string TExtObjectListDpn25::KeyC(const std::string& d, int k, double stamp) {
  return ZeroPadTo18(d) + KindDigits(k) + stamp17(stamp);
}

// The corrected kind stands before the time, so the records of one decision number and kind are
// not in plain time order. That is why FindByKeyCTime walks the group instead of halving down to
// the time.
std::string TExtObjectListDpn25::KeyOrder8(const Record& r) {
  return ZeroPadTo18(r.GetDecisionNumber()) + KindDigits(r.GetKind()) + KindDigits(r.Fields().u8(REPLACED_KIND)) +
         stamp17(r.GetNoticeDateTime());
}

namespace {
// The first position of the records of the decision number and kind, which
// stand together in order 8.
template <class List>
int group_start(const List& list, const std::string& group) {
  // Finds the first key whose beginning is not below the group. With five records and the group at
  // positions 2 and 3, hi drops to 2, lo rises to 2 and 2 is returned. If every key is lower the
  // result is Count(), so callers test the position before using it.
  int lo = 0;
  int hi = list.Count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (List::KeyOrder8(*list.At(mid)).compare(0, group.size(), group) < 0) lo = mid + 1; else hi = mid;
  }
  return lo;
}
}  // namespace

TExtObjectListDpn25::Record* TExtObjectListDpn25::FindByKeyC(const std::string& d, int k) const {
  const std::string group = ZeroPadTo18(d) + KindDigits(k);
  const int p = group_start(*this, group);
  return p < Count() && KeyOrder8(*At(p)).compare(0, group.size(), group) == 0 ? At(p) : nullptr;
}

TExtObjectListDpn25::Record* TExtObjectListDpn25::FindByKeyCTime(const std::string& d, int k, double stamp) const {
  const std::string group = ZeroPadTo18(d) + KindDigits(k);
  const int lo = group_start(*this, group);
  const std::string key = KeyC(d, k, stamp);
  // Times are compared as rounded milliseconds through KeyC, not as doubles, so a difference far
  // below a millisecond does not normally hide a match.
  for (int p = lo; p < Count() && KeyOrder8(*At(p)).compare(0, group.size(), group) == 0; ++p)
    if (KeyC(At(p)->GetDecisionNumber(), At(p)->GetKind(), At(p)->GetNoticeDateTime()) == key) return At(p);
  return nullptr;
}

std::vector<std::string> TExtObjectListDpn25::AddResponses(TExtObjectListDpn25& batch, NoticeProtocol* protocol) {
  auto error = [protocol](const std::string& text) {
    if (protocol) protocol->Error(text);
  };
  // Stored answers wait here until the walk ends, so that the list keeps the order 8 on which the
  // lookups for the following answers rely.
  std::vector<std::unique_ptr<Record>> added;
  std::vector<Record*> replaced;  // registrations the answers took the place of
  std::string previous_key;
  int b = 0;
  while (b < batch.Count()) {
    Record& r = *batch.At(b);
    const std::string d = r.GetDecisionNumber();
    const int k = r.GetKind();
    const int benefit = r.GetBenefitKind();
    const std::string what = KindCaption(k) + " - " + BenefitName(benefit) + " s číslem rozhodnutí: " + utf8(d);
    const std::string person = " Pro " + PersonRole(benefit) + " " + utf8(r.Fields().text(PERSON_SURNAME)) + " " +
                               utf8(r.Fields().text(PERSON_FIRST_NAME));
    // After a drop the next answer moves to position b, so b is not advanced; each drop is
    // followed by continue, and r is not used again.
    auto drop = [&] { batch.Delete(b); };
    const std::string key = KeyC(d, k, r.GetNoticeDateTime());
    if (key == previous_key) {
      error("Odstraněna duplicitní odpověď ČSSZ " + what);
      drop();
      continue;
    }
    // Remembered before the remaining checks, so a second copy of an answer refused below is
    // reported as a duplicate and not refused twice.
    previous_key = key;
    // An answer the file holds already (an answer that came twice).
    if (FindByKeyCTime(d, k, r.GetNoticeDateTime()) != nullptr) {
      drop();
      continue;
    }
    Record* registration = nullptr;
    Record* from = nullptr;
    if (k == kKindStart || k == kKindEnd) {
      // A registration made by the employer carries the time 0, which tells it from an answer of
      // the same decision number and kind.
      registration = FindByKeyCTime(d, k, 0);
      // A registration an earlier answer of the batch took the place of is
      // gone from the file: a further answer does not write over that one.
      if (std::find(replaced.begin(), replaced.end(), registration) != replaced.end()) registration = nullptr;
      if (registration && registration->GetBenefitKind() != benefit) {
        error("Neočekávaná chyba - prvek " + what + person + " je ve vašem seznamu uveden jako: " +
              BenefitName(registration->GetBenefitKind()) + ". Nelze zpracovat");
        drop();
        continue;
      }
      if (!registration && k == kKindStart)
        error("Prvek " + what + " není v seznamu (smazali jste?), ale přišla odpověď ČSSZ na registraci" + person +
              " znovu zavedeme do seznamu");
    }
    from = registration;
    if (!registration) {
      // Without a registration the current state of the case is the next source. A start that
      // finds a state but no registration is contradictory and is refused.
      Record* state = FindByKeyC(d, kKindCurrentState);
      if (state && k == kKindStart) {
        error("Neočekávaná chyba - prvek " + what + " není v seznamu (smazali jste?), ale našel se prvek Aktuální " +
              person + " nelze zpracovat.");
        drop();
        continue;
      }
      if (state && (k == kKindDuration || k == kKindChange) && state->GetBenefitKind() != benefit) {
        error("Neočekávaná chyba - prvek " + KindCaption(k) + " - " + BenefitName(benefit) +
              " s číslem rozhodnutí: " + utf8(d) + person + " je ve vašem seznamu uveden jako: " +
              BenefitName(state->GetBenefitKind()) + "Nejspíše není zaveden ani Vznik ani Ukončení. Nelze zpracovat");
        drop();
        continue;
      }
      if (!state && k != kKindStart) {
        // Refused answers have already been deleted from the batch, so the positions before b hold
        // only stored ones. A start among them makes the case known although the list does not
        // hold it yet.
        bool start_before = false;
        for (int p = 0; p < b && !start_before; ++p)
          start_before = batch.At(p)->GetKind() == kKindStart &&
                         ZeroPadTo18(batch.At(p)->GetDecisionNumber()) == ZeroPadTo18(d);
        if (!start_before) {
          error("Nelze zpracovat odpověď ČSSZ " + KindCaption(k) + " - " + BenefitName(benefit) +
                " s číslem rozhodnutí: " + utf8(d) + " - takové nemáte v seznamu neschopností (smazali jste?)." +
                person);
          drop();
          continue;
        }
      }
      // A state of another benefit kind supplies nothing: from stays null and the answer keeps its
      // own data.
      from = state && state->GetBenefitKind() == benefit ? state : nullptr;
    }
    if (from) take_over(r, *from, registration != nullptr);

    std::int32_t n = -1;
    bool locked = false;
    if (registration) {
      // Reusing the registration's record number makes the write overwrite it in place; an answer
      // without one gets a new record at the end of the file.
      n = registration->GetRecordNumber();
      locked = stream_->LockRecord(n);
    } else {
      locked = detail::ReserveRecordAtEnd(*stream_, 0, n);
    }
    if (!locked) {
      error("Nelze uložit (nelze zamknout) nová odpověď ČSSZ " + what + person);
      drop();
      continue;
    }
    std::int32_t id = 0;
    if (!InternalIdFor(d, id)) {
      // The lock is released before the message is shown, so other users are not held up while it
      // stands on the screen.
      stream_->UnlockAll();
      platform::show_message("Interní chyba",
                             "Nelze uložit novou odpověd ČSSZ " + what + ".\r" +
                                 "V existujících klíčích interních ID a Čísel rozhodnutí není Interní ID číslem.\r" +
                                 "Chybovou hlášku si prosím opište a informujte co nejdříve naši firmu, děkujeme.",
                             'E');
      error("Nelze uložit novou odpověd ČSSZ " + what + ": interní ID čísla rozhodnutí není číslo");
      drop();
      continue;
    }
    r.SetInternalId(id);
    // The list gets its own copy of the record, made after the internal ID is set; the batch keeps
    // the original for the search for an earlier start.
    auto stored = std::make_unique<Record>(r.RecordBuffer());
    stored->SetRecordNumber(n);
    const bool written = WriteNotice(*stream_, *stored, false);
    stream_->UnlockAll();
    if (!written) {
      error("Nelze uložit (zápis na disk) nová odpověď ČSSZ " + what + person);
      drop();
      continue;
    }
    // Noted only after a successful write, so a failed one leaves the registration in memory just
    // as the file still has it.
    if (registration) replaced.push_back(registration);
    added.push_back(std::move(stored));
    ++b;
  }
  // The file now holds the answer where the registration stood.
  for (Record* old : replaced) Delete(IndexOf(old));
  std::vector<std::string> lines;
  if (added.empty()) return lines;
  std::vector<std::string> unread;
  (void)CollectUnreadEntries(unread, false);
  for (auto& a : added) {
    const int benefit = a->GetBenefitKind();
    lines.push_back("Přidána odpověď ČSSZ " + KindCaption(a->GetKind()) + " - " + BenefitName(benefit) +
                    " s číslem rozhodnutí: " + utf8(a->GetDecisionNumber()) + " Pro " + PersonRole(benefit) + " " +
                    utf8(a->Fields().text(PERSON_SURNAME)) + " " + utf8(a->Fields().text(PERSON_FIRST_NAME)));
    unread.push_back(a->GetNotificationId() + "=" + std::to_string(a->GetInternalId()));
    // The pointer is handed over here, so the line and the unread entry have to be built from the
    // record before this.
    Add(std::move(a));
  }
  // An empty path skips the unread index. A failed merge is only reported; the answers stay in the
  // file and in the list.
  if (!unread_path_.empty() && !MergeUnreadIndex(unread) && protocol)
    protocol->Error("Seznam nepřečtených notifikací " + unread_path_ + " nelze zapsat");
  return lines;
}

}  // namespace pel::sickleave::dpn25
