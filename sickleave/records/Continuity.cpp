/*
 * Decides from dates whether one sickness case continues another of the same employee, once as a
 * lookup for a single case and once as a report over a whole list. Both walk the filtered and
 * sorted list from sickness_by_employee, and both treat two cases as neighbours only when
 * ends_next_to holds. The last day worked then decides, and where it falls on the border between
 * the cases, the hours worked against the shift length. No state is kept between calls.
 */
#include "sickleave/records/Continuity.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave {
namespace {

using core::TYPDATUM;

bool empty(TYPDATUM d) { return d == TYPDATUM{}; }
int cmp(TYPDATUM a, TYPDATUM b) { return core::ComparePackedDates(a, b); }
std::string id_text(std::int32_t id) { return core::IntToStrBlankZero(id); }

// The sickness cases by employee, then start.
std::vector<const ContinuityCase*> sickness_by_employee(const std::vector<ContinuityCase>& cases) {
  // The pointers lead into the caller's vector, so this list is usable only while that vector
  // stays unchanged.
  std::vector<const ContinuityCase*> out;
  for (const ContinuityCase& c : cases)
    if (IsSicknessCase(c)) out.push_back(&c);
  // Both callers depend on this order: the cases of one employee stand together and an earlier
  // start comes first. Equal starts keep their input order.
  std::stable_sort(out.begin(), out.end(), [](const ContinuityCase* a, const ContinuityCase* b) {
    if (a->employee_id != b->employee_id) return a->employee_id < b->employee_id;
    return cmp(a->start, b->start) < 0;
  });
  return out;
}

// The previous case ends on the start of the current one or the day before.
bool ends_next_to(const ContinuityCase& previous, TYPDATUM current_start) {
  // A case without an end precedes nothing. With an end of 10 March, a start on 10 or 11 March
  // qualifies and one on 12 March does not.
  return !empty(previous.end) &&
         (cmp(previous.end, current_start) == 0 || cmp(core::DayAfter(previous.end), current_start) == 0);
}

const char* const kWorkdaySection = "(Podle toho co máte vyplněno v sekci \"Poslední den v zaměstnání\")";

}  // namespace

int FindPreviousDpn(const std::vector<ContinuityCase>& cases, std::int32_t current_case_id, std::int32_t employee_id,
                    TYPDATUM current_start, TYPDATUM last_worked, double shift_length, double hours_worked,
                    int& found, std::string& text) {
  text.clear();
  found = -1;
  std::string kept;
  bool kept_continues = false;
  bool in_block = false;
  for (const ContinuityCase* p : sickness_by_employee(cases)) {
    if (p->employee_id != employee_id) {
      // The employee's cases form one block, so the first foreign case after it ends the search.
      if (in_block) break;
      continue;
    }
    in_block = true;
    if (p->case_id == current_case_id || cmp(p->start, current_start) >= 0 || empty(p->end)) continue;
    if (!ends_next_to(*p, current_start)) continue;
    bool continues = false;
    std::string reason;
    if (cmp(last_worked, p->end) < 0) {
      // A day strictly inside the other case contradicts it: the complaint is collected and the
      // case does not count as a candidate. On that case's first day or earlier, the employee did
      // not work between the two, so the new case continues it.
      if (cmp(last_worked, p->start) > 0) {
        if (!text.empty()) text += "\r";
        text += "Aktuální DPN - CHYBA - datum, kdy naposled pracoval spadá do období jiné DPN s ID: " +
                id_text(p->case_id);
        continue;
      }
      continues = true;
      reason = " navazující na aktuální (datum naposled pracoval ok)";
    } else if (cmp(last_worked, p->end) == 0 || cmp(last_worked, current_start) == 0) {
      // On the border day only the hours can decide: 3 of 8 hours worked means continuing, 8 of 8
      // does not. Without a shift length the whole search stops and an earlier candidate is
      // dropped.
      if (shift_length == 0) {
        text = "Aktuální DPN: údaj Délka poslední odpracované směny není zadán - nelze určit zda DPN s ID: " +
               id_text(p->case_id) + " je/není předchozí";
        found = -1;
        return kShiftLengthMissing;
      }
      continues = hours_worked < shift_length;
      reason = continues ? " navazující na aktuální (celá směna neodpracována)"
                         : ", která ale nenavazuje na aktuální (celá směna odpracována)";
    } else {
      // Here the last day worked lies after the current start, because that start is the other
      // case's end or the day after it.
      continue;
    }
    const std::string line = "Nalezena předchozí DPN s ID: " + id_text(p->case_id) + reason;
    // A second candidate makes the answer ambiguous even if neither continues, so both lines are
    // returned and no index is left in found.
    if (found >= 0) {
      text = kept + "\r" + line;
      found = -1;
      return kSeveralPredecessors;
    }
    found = static_cast<int>(p - cases.data());
    kept = line;
    kept_continues = continues;
  }
  if (found < 0) return kNoPredecessor;
  // For a continuing predecessor, text holds only complaints collected on the way, if any; for one
  // that does not continue, its own line replaces them.
  if (kept_continues) return kContinuingPredecessor;
  text = kept;
  return kPredecessorNotContinuing;
}

// Sorts the dates into the same situations as FindPreviousDpn, but compares the outcome with the
// case's own marking. A pair that is not adjacent gives no finding.
void CheckDpnPair(const ContinuityCase& p, const ContinuityCase& c, NoticeProtocol& protocol) {
  if (!ends_next_to(p, c.start)) return;
  const TYPDATUM w = c.last_worked;
  const bool f = c.marked_continuing;
  const std::string who = "Zaměstnanec s ID: " + id_text(c.employee_record_id) + " " + c.employee_name +
                          " má DPN s ID: " + id_text(c.case_id);
  const std::string head = "Chyba! " + who + " a jeho předchozí DPN s ID: " + id_text(p.case_id);
  if (empty(w)) {
    protocol.Warning(who + " a jeho předchozí DPN s ID: " + id_text(p.case_id) +
                     " je ukončena maximálně den před začátkem této DPN. " +
                     " Dokud nevyplníte sekci \"Poslední den v zaměstnání\", tak nelze určit, jestli jsou tyto DPN "
                     "navazující");
  } else if (cmp(w, p.end) < 0 && cmp(w, p.start) <= 0) {
    if (!f)
      protocol.Error(head + " by měla být navazující " +
                     "(Podle toho co máte vyplněno v sekci \"Poslední den v zaměstnání\" a v předchozí Neschopen Od).");
  } else if (cmp(w, p.end) < 0) {
    // Reported whatever the marking, since the dates themselves contradict each other.
    protocol.Error("Chyba! " + who + " a její údaj \"Naposled pracoval\" spadá do období jeho předchozí DPN si ID: " +
                   id_text(p.case_id));
  } else if (cmp(w, p.end) == 0 || cmp(w, c.start) == 0) {
    if (c.shift_length == 0) {
      protocol.Warning(who + " a jeho předchozí DPN s ID: " + id_text(p.case_id) +
                       " je ukončena maximálně den před začátkem této DPN." +
                       "Dokud nedoplníte v sekci \"Poslední den v zaměstnání\" údaj \"Délka směny\", tak nelze určit, "
                       "jestli jsou tyto DPN navazující");
    } else if (c.hours_worked < c.shift_length && !f) {
      // 4 of 8 hours without the mark is an error, and so is 8 of 8 with it; the two matching
      // combinations add nothing.
      protocol.Error(head + " by měla být navazující " + kWorkdaySection + ".");
    } else if (c.hours_worked >= c.shift_length && f) {
      protocol.Error(head + " by neměla být navazující " + kWorkdaySection + ".");
    }
  } else if (f) {
    protocol.Error(head + " by neměla být navazující " + kWorkdaySection + ".");
  }
}

NoticeProtocol ContinuityProtocol(const std::vector<ContinuityCase>& cases, bool skip_cancelled) {
  NoticeProtocol protocol;
  protocol.Info("====");
  protocol.Info("Protokol: Možné navazující Neschopnosti pro vaši kontrolu");
  protocol.Info("====");
  const ContinuityCase* previous = nullptr;
  for (const ContinuityCase* c : sickness_by_employee(cases)) {
    if (skip_cancelled && c->cancelled) continue;
    // This check and the next two take out cases whose employee link is broken or absent, so they
    // are never paired.
    if (!c->has_employee_record && c->employee_id != 0) {
      protocol.Error("Interní chyba! DPN s ID: " + id_text(c->case_id) + " má nastaveno ID zaměstnance: " +
                     id_text(c->employee_id) + ", ale nenastavena kmenová data.");
      continue;
    }
    if (c->has_employee_record && c->employee_record_id != c->employee_id) {
      protocol.Error("Interní chyba! DPN s ID: " + id_text(c->case_id) + " má nastaven ID zaměstnance: " +
                     id_text(c->employee_id) + ", ale nastavena kmenová data s ID: " + id_text(c->employee_record_id));
      continue;
    }
    if (c->employee_id == 0) {
      if (c->marked_continuing)
        protocol.Error("Chyba! DPN s ID: " + id_text(c->case_id) +
                       " není navázána na žádného zaměstnance, ale je nastavena jako navazující");
      continue;
    }
    if (previous && previous->employee_id == c->employee_id) CheckDpnPair(*previous, *c, protocol);
    // Only cases that passed the checks above get here, so a skipped one does not separate its
    // neighbours: if the second of three is left out as cancelled, the first is checked against
    // the third.
    previous = c;
  }
  return protocol;
}

bool HasFindings(const NoticeProtocol& protocol) {
  // Tests the marks and not whether lines exist, because ContinuityProtocol writes its heading
  // even without findings.
  return std::any_of(protocol.lines.begin(), protocol.lines.end(),
                     [](const NoticeProtocol::Line& l) { return l.error || l.warning; });
}

}  // namespace pel::sickleave
