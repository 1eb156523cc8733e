#pragma once
// Matching a notice to an employee of the master file by birth number, or
// by date of birth and name; the search both generations share. The
// caller fills the identities from its employee master list (the master
// file sits above this layer); a matched notice points at the identity's
// record, and the candidates of an ambiguous match stay with the matcher.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/NoticeList.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}

namespace pel::sickleave {

struct EmployeeIdentity {
  std::int32_t id = 0;
  std::string birth_number;  // both parts joined
  std::string surname;       // Windows-1250
  std::string first_name;
  core::TYPDATUM birth_date;
  core::TYPDATUM leaving;
  const void* record = nullptr;  // the master record, linked to the notice
};

// The person a notice names.
struct NoticePerson {
  std::string birth_number;
  std::string surname;
  std::string first_name;
  core::TYPDATUM birth_date;
};

using EmployeeCandidates = std::vector<const EmployeeIdentity*>;

// Indexes A (birth number, names, leaving) and B (date of birth, names,
// leaving) over the employees.
class EmployeeIndex {
 public:
  explicit EmployeeIndex(std::vector<EmployeeIdentity> employees);
  [[nodiscard]] const EmployeeIdentity* ById(std::int32_t id) const;

  // The search of one notice: true when an employee is found by birth
  // number or by date of birth and name (linked unless only_collect);
  // the candidates are filled also by date of birth alone (result false).
  // The remark is replaced when several employees share the identity. A
  // person without a date of birth gets the one of the birth number.
  bool FindEmployeeForNotice(NoticePerson& person, bool only_collect, const EmployeeIdentity*& linked,
                             EmployeeCandidates& candidates, std::string& remark) const;
  // Every employee, in the order given.
  [[nodiscard]] EmployeeCandidates All() const;

 private:
  struct Key {
    std::string text;
    const EmployeeIdentity* employee;
  };
  std::vector<EmployeeIdentity> employees_;
  std::vector<Key> by_number_;
  std::vector<Key> by_birth_date_;
};

// The identity of an employee of the master file; a notice matched to it
// is linked to the master record itself.
[[nodiscard]] EmployeeIdentity MasterEmployeeIdentity(const master::Type_Kmen_obj& employee);
// The academic titles of a linked master record as an end notice stores
// them: the title before the name, a blank, the title after it.
[[nodiscard]] std::string MasterEmployeeTitles(const void* employee);

// The index over the employees of the master list. While it lives the
// notices it links point at master records, so an end notice written in
// that time stores its employee's titles from the master record; the
// source in place before comes back when it goes. Build one at a time.
class MasterEmployeeIndex : public EmployeeIndex {
 public:
  explicit MasterEmployeeIndex(master::TExtObjectListKmen& employees);
  ~MasterEmployeeIndex();
  MasterEmployeeIndex(const MasterEmployeeIndex&) = delete;
  MasterEmployeeIndex& operator=(const MasterEmployeeIndex&) = delete;

 private:
  detail::EmployeeTitlesSource previous_titles_;
};

// The older notices matched as they are loaded or received: the stored
// employee ID first, then the search; the remark tells what was done.
class OlderNoticeMatcher : public INoticeMatcher<dpn::Type_Dpn_obj> {
 public:
  explicit OlderNoticeMatcher(const EmployeeIndex& index) : index_(index) {}
  void AssignEmployee(dpn::Type_Dpn_obj& notice) override;
  [[nodiscard]] int Assignments() const { return counter_; }

 private:
  const EmployeeIndex& index_;
  std::deque<EmployeeCandidates> candidates_;
  int counter_ = 0;
};

// The 2025 notices: a sickness notice names its person, the other benefit
// kinds the employee of the notice's tail, whom every employee may be; a
// notice without a benefit kind is only remarked upon. A sickness notice
// newly matched keeps its person as the employee of its tail.
class NoticeMatcher25 : public INoticeMatcher<dpn25::Type_Dpn_obj> {
 public:
  explicit NoticeMatcher25(const EmployeeIndex& index) : index_(index) {}
  void AssignEmployee(dpn25::Type_Dpn_obj& notice) override;
  [[nodiscard]] int Assignments() const { return counter_; }

 private:
  const EmployeeIndex& index_;
  std::deque<EmployeeCandidates> candidates_;
  int counter_ = 0;
};

}  // namespace pel::sickleave
