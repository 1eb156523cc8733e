/*
 * Finds the employee a notice belongs to and stores the link, the possible candidates and a remark
 * in the notice. An index keeps two sorted key lists over the employees, one led by the birth
 * number and one by the date of birth. The two matchers, one for each record layout, first check a
 * stored employee id and search by person only when it is missing or no longer known. Notices
 * receive pointers to the matcher's candidate lists and to employee records, so both must outlive
 * the use of those notices.
 */
#include "sickleave/records/EmployeeMatching.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::sickleave {
namespace {

// Fixed widths keep the leaving date at the same distance from the names in every key, so one name
// cannot run into the next part.
constexpr std::size_t kSurnameWidth = 28;
constexpr std::size_t kFirstNameWidth = 20;

// Upper-cased without blanks, right-padded with blanks or cut.
std::string name_key(const std::string& windows1250, std::size_t width) {
  std::string upper = core::utf8_upper(core::ToUtf8(core::CodeTable::Windows1250, windows1250));
  upper.erase(std::remove(upper.begin(), upper.end(), ' '), upper.end());
  // The width counts UTF-8 bytes, not letters: "NOVÁK" takes six bytes and gets 22 blanks as a
  // surname. A cut may split a letter, which does no harm as the key is only compared.
  upper.resize(width, ' ');
  return upper;
}

std::string date_key(core::TYPDATUM d) {
  // Eight zeros sort before every real date, so among otherwise equal keys an employee without a
  // leaving date comes first.
  if (d == core::TYPDATUM{}) return "00000000";
  char out[16];
  std::snprintf(out, sizeof out, "%04u%02u%02u", d.ROK % 10000u, d.MES % 100u, d.DEN % 100u);
  return out;
}

std::string names(const std::string& surname, const std::string& first_name) {
  return name_key(surname, kSurnameWidth) + name_key(first_name, kFirstNameWidth);
}

}  // namespace

// The keys point into employees_, so the vector must be filled before they are built and must not
// grow or be replaced afterwards.
EmployeeIndex::EmployeeIndex(std::vector<EmployeeIdentity> employees) : employees_(std::move(employees)) {
  for (const EmployeeIdentity& e : employees_) {
    const std::string rest = names(e.surname, e.first_name) + date_key(e.leaving);
    by_number_.push_back({core::TrimSpaces(e.birth_number) + rest, &e});
    by_birth_date_.push_back({date_key(e.birth_date) + rest, &e});
  }
  auto order = [](const Key& a, const Key& b) { return a.text < b.text; };
  // Equal keys keep the order of the input, so the first candidate, which becomes the link, does
  // not vary between runs.
  std::stable_sort(by_number_.begin(), by_number_.end(), order);
  std::stable_sort(by_birth_date_.begin(), by_birth_date_.end(), order);
}

// Returns the first employee with the id, or null when there is none.
const EmployeeIdentity* EmployeeIndex::ById(std::int32_t id) const {
  for (const EmployeeIdentity& e : employees_)
    if (e.id == id) return &e;
  return nullptr;
}

EmployeeCandidates EmployeeIndex::All() const {
  EmployeeCandidates all;
  for (const EmployeeIdentity& e : employees_) all.push_back(&e);
  return all;
}

// Tries the birth number, then date of birth with both names. True means one of these matched;
// linked is then the first candidate, unless only_collect is set. False can still leave candidates
// who merely share the date of birth. The remark is replaced only when several employees match,
// and person.birth_date may be filled in.
bool EmployeeIndex::FindEmployeeForNotice(NoticePerson& person, bool only_collect, const EmployeeIdentity*& linked,
                                          EmployeeCandidates& candidates, std::string& remark) const {
  // Every employee whose key starts with the prefix, in index order.
  auto collect = [&candidates](const std::vector<Key>& index, const std::string& prefix) {
    // Keys with a common prefix lie side by side in the sorted list, so the search jumps to the
    // first and stops at the first that differs.
    auto from = std::lower_bound(index.begin(), index.end(), prefix,
                                 [](const Key& k, const std::string& p) { return k.text < p; });
    candidates.clear();
    for (auto it = from; it != index.end() && it->text.compare(0, prefix.size(), prefix) == 0; ++it)
      candidates.push_back(it->employee);
  };
  std::string number = core::TrimSpaces(person.birth_number);
  // An empty number becomes ten zeros and so counts as no birth number.
  number.resize(std::max<std::size_t>(number.size(), 10), '0');
  if (number != std::string(10, '0')) {
    // The birth number key must not run on into the names of a longer number.
    collect(by_number_, number);
    std::erase_if(candidates, [&number](const EmployeeIdentity* e) {
      return core::TrimSpaces(e->birth_number) != number;
    });
    if (!candidates.empty()) {
      if (!only_collect) linked = candidates.front();
      if (candidates.size() > 1) remark = "Stejné RČ má více PP/zam.";
      return true;
    }
    // Callers see this derived date too: NoticeMatcher25 may write it into the record's tail.
    if (person.birth_date == core::TYPDATUM{}) person.birth_date = core::BirthNumberToPacked(number);
  }
  // A notice that names nobody (no birth number, no date of birth, no
  // surname) would otherwise find the first employee without those either.
  if (person.birth_date == core::TYPDATUM{} && core::TrimSpaces(person.surname).empty()) {
    candidates.clear();
    return false;
  }
  // The prefix ends before the leaving date, so several employments of one person are all found.
  collect(by_birth_date_, date_key(person.birth_date) + names(person.surname, person.first_name));
  if (!candidates.empty()) {
    if (!only_collect) linked = candidates.front();
    if (candidates.size() > 1) remark = "Stejné Datum narození, Příjmení a Jméno má více PP/zam.";
    return true;
  }
  // The date alone is too weak for a link: these employees are offered as candidates, but the
  // result stays false.
  if (person.birth_date != core::TYPDATUM{}) collect(by_birth_date_, date_key(person.birth_date));
  return false;
}

void OlderNoticeMatcher::AssignEmployee(dpn::Type_Dpn_obj& notice) {
  const std::int32_t stored = notice.GetEmployeeId();
  // A negative id keeps the notice out of matching altogether; zero means no employee yet.
  if (stored < 0) return;
  bool lost = false;
  bool counted = false;
  // The notice keeps the address of this list, so candidates_ must not move its elements when
  // later notices add theirs.
  EmployeeCandidates& candidates = candidates_.emplace_back();
  std::string remark = notice.GetRemark();
  NoticePerson person{notice.GetBirthNumber(), notice.GetSurname(), notice.GetFirstName(),
                      std::bit_cast<core::TYPDATUM>(notice.GetBirthDate())};
  const EmployeeIdentity* linked = nullptr;
  if (stored > 0) {
    if (const EmployeeIdentity* e = index_.ById(stored)) {
      notice.SetEmployee(e->record);
      // The stored employee stands even if the person's data point to someone else; the search
      // only gathers candidates and a remark. The id, the modified mark and the counter stay as
      // they are.
      index_.FindEmployeeForNotice(person, true, linked, candidates, remark);
      if (!candidates.empty()) notice.SetCandidates(&candidates);
      notice.SetRemark(remark);
      return;
    }
    lost = true;
    notice.SetEmployeeId(0);
    notice.SetModified(true);
    // A notice counts once at most: if its lost id is replaced by a found employee below, counted
    // stops a second step.
    ++counter_;
    counted = true;
  }
  const bool found = index_.FindEmployeeForNotice(person, false, linked, candidates, remark);
  if (!candidates.empty()) notice.SetCandidates(&candidates);
  if (found && linked) {
    notice.SetEmployee(linked->record);
    notice.SetEmployeeId(linked->id);
    notice.SetModified(true);
    if (!counted) ++counter_;
    remark = "Zam. nalezen. " + remark;
  }
  if (lost) remark = "Zam. s pův. ID=" + std::to_string(stored) + " nenalezen " + remark;
  // For a remark of blanks only, find_last_not_of gives npos, and adding 1 wraps to 0, which
  // yields an empty text.
  notice.SetRemark(remark.substr(0, remark.find_last_not_of(' ') + 1));
}

namespace {

std::string trimmed_end(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

}  // namespace

void NoticeMatcher25::AssignEmployee(dpn25::Type_Dpn_obj& notice) {
  const std::uint8_t benefit = notice.GetBenefitKind();
  // Such a notice gets the error remark and no matching; its employee id stays untouched.
  if (benefit == 1) {
    notice.SetRemark(trimmed_end("Interní chyba: není vyplněn TypDpn (NEM, OSE, atd.). " + notice.GetRemark()));
    return;
  }
  const bool sickness = benefit == 0;
  // A sickness notice names its person, the other benefits the employee of
  // the record's tail.
  const dpn25::Image& f = notice.Fields();
  NoticePerson person = sickness ? NoticePerson{f.text(dpn25::PERSON_BIRTH_NUMBER), f.text(dpn25::PERSON_SURNAME),
                                                f.text(dpn25::PERSON_FIRST_NAME), f.get(dpn25::PERSON_BIRTH_DATE)}
                                 : NoticePerson{f.text(dpn25::EMPLOYEE_BIRTH_NUMBER), f.text(dpn25::EMPLOYEE_SURNAME),
                                                f.text(dpn25::EMPLOYEE_FIRST_NAME),
                                                f.get(dpn25::EMPLOYEE_BIRTH_DATE)};
  const std::int32_t stored = notice.GetEmployeeId();
  const bool had_id = stored > 0;
  bool lost = false;
  bool counted = false;
  std::string remark = notice.GetRemark();
  EmployeeCandidates& candidates = candidates_.emplace_back();
  const EmployeeIdentity* linked = nullptr;
  if (stored > 0) {
    if (const EmployeeIdentity* e = index_.ById(stored)) {
      notice.SetEmployee(e->record);
      // Other benefits offer every employee as a candidate, while sickness offers those matching
      // the person.
      if (!sickness) candidates = index_.All();
      else index_.FindEmployeeForNotice(person, true, linked, candidates, remark);
      if (!candidates.empty()) notice.SetCandidates(&candidates);
    } else {
      lost = true;
      notice.SetEmployeeId(0);
      notice.SetModified(true);
      ++counter_;
      counted = true;
    }
  }
  // Reached with no id or one just reset above. A negative id goes to the other branch and is not
  // matched.
  if (notice.GetEmployeeId() == 0) {
    EmployeeCandidates found_ones;
    const bool found = index_.FindEmployeeForNotice(person, false, linked, found_ones, remark);
    // For other benefits an empty search result falls back to all employees; for sickness it stays
    // empty and no candidates are set.
    candidates = !found_ones.empty() || sickness ? found_ones : index_.All();
    if (!candidates.empty()) notice.SetCandidates(&candidates);
    if (found && linked) {
      notice.SetEmployee(linked->record);
      notice.SetEmployeeId(linked->id);
      notice.SetModified(true);
      if (!counted) ++counter_;
      remark = "Zam. nalezen. " + remark;
    }
    if (lost) remark = "Zam. s pův. ID=" + std::to_string(stored) + " nenalezen " + remark;
    notice.SetRemark(trimmed_end(remark));
  } else {
    notice.SetRemark(remark);
  }
  const bool newly_linked = !had_id && notice.GetEmployeeId() > 0 && notice.GetEmployee() != nullptr;
  // A notice linked earlier but without a surname in its tail is filled in as well. For other
  // benefits the tail is the source of the person and is not rewritten.
  const bool tail_empty = had_id && core::TrimSpaces(notice.Fields().text(dpn25::EMPLOYEE_SURNAME)).empty();
  if (sickness && (newly_linked || tail_empty)) {
    dpn25::Image& tail = notice.Fields();
    tail.set(dpn25::EMPLOYEE_SURNAME, person.surname);
    tail.set(dpn25::EMPLOYEE_FIRST_NAME, person.first_name);
    tail.set(dpn25::EMPLOYEE_BIRTH_NUMBER, person.birth_number);
    tail.set(dpn25::EMPLOYEE_BIRTH_DATE, person.birth_date);
  }
}

namespace {

// Positions for which the list returns no record are skipped, so the result can be shorter than
// Count().
std::vector<EmployeeIdentity> IdentitiesOfMasterList(master::TExtObjectListKmen& employees) {
  std::vector<EmployeeIdentity> out;
  out.reserve(static_cast<std::size_t>(employees.Count()));
  for (int i = 0; i < employees.Count(); ++i)
    if (const master::Type_Kmen_obj* k = employees.RecordAt(i)) out.push_back(MasterEmployeeIdentity(*k));
  return out;
}

}  // namespace

EmployeeIdentity MasterEmployeeIdentity(const master::Type_Kmen_obj& employee) {
  namespace kmen = master::kmen;
  const master::FieldBytes m = employee.m();
  EmployeeIdentity e;
  e.id = employee.EmployeeId();
  e.birth_number = core::JoinBirthNumberParts(m.text_bytes(kmen::RODNECIS1), m.text_bytes(kmen::RODNECIS2));
  e.surname = m.text_bytes(kmen::PRIJMENI);
  e.first_name = m.text_bytes(kmen::KRESTNI);
  e.birth_date = m.date(kmen::NAROZEN);
  e.leaving = m.date(kmen::VYSTUP);
  // The identity points at the master record without owning it, so the employee list must outlive
  // the index.
  e.record = &employee;
  return e;
}

std::string MasterEmployeeTitles(const void* employee) {
  // The pointer must come from a master employee record, as the cast cannot check it.
  const master::FieldBytes m = static_cast<const master::Type_Kmen_obj*>(employee)->m();
  return core::TrimSpaces(m.text_bytes(master::kmen::TITUL)) + " " +
         core::TrimSpaces(m.text_bytes(master::kmen::TITULZA));
}

// The previous titles source is saved before the body installs the new one. Identities are copied
// at this point, so later changes to the master list do not reach the index.
MasterEmployeeIndex::MasterEmployeeIndex(master::TExtObjectListKmen& employees)
    : EmployeeIndex(IdentitiesOfMasterList(employees)), previous_titles_(detail::GetEmployeeTitlesSource()) {
  detail::SetEmployeeTitlesSource(&MasterEmployeeTitles);
}

// With two such indexes alive, the later one must be destroyed first; otherwise the restored
// source would be the wrong one.
MasterEmployeeIndex::~MasterEmployeeIndex() { detail::SetEmployeeTitlesSource(previous_titles_); }

}  // namespace pel::sickleave
