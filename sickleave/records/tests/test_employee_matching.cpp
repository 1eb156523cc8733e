/*
 * Checks how notices are tied to employees. An index of employees is built first and a matcher
 * works over it; AssignEmployee then writes the employee's ID, a link to his record, a list of
 * candidates and a remark into the notice and counts the assignments. The later cases run this
 * through files: once while a list loads, and once before end notices are written, where the link
 * decides which titles are stored.
 */
#include <gtest/gtest.h>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/DpnList.h"
#include "sickleave/records/EmployeeMatching.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave {
namespace {

// The record pointer is an invented address, 1000 plus the ID. It gives the employees distinct
// links that can be compared, and must not be dereferenced.
EmployeeIdentity employee(std::int32_t id, const std::string& number, const std::string& surname,
                          core::TYPDATUM birth = {}) {
  EmployeeIdentity e;
  e.id = id;
  e.birth_number = number;
  e.surname = surname;
  e.first_name = "Jana";
  e.birth_date = birth;
  e.record = reinterpret_cast<const void*>(static_cast<std::intptr_t>(1000 + id));
  return e;
}

// The birth date is packed with the year in the upper 16 bits, then month and day: 0x07BC0102 is 2
// January 1980. The remark is filled in advance so that a case can see what the matcher puts in
// front of it and what it replaces.
dpn::Type_Dpn_obj notice(const std::string& number, const std::string& surname, std::uint32_t birth = 0,
                         std::int32_t employee_id = 0) {
  dpn::Type_Dpn_obj n = dpn::test::notice("D1", 1, "1");
  n.SetPerson("Jana", surname, number, birth);
  n.SetEmployeeId(employee_id);
  n.SetRemark("pův.");
  return n;
}

// GetCandidates hands out an untyped pointer that is null when there are no candidates, so a
// caller has to test it before coming here.
const EmployeeCandidates& candidates(const dpn::Type_Dpn_obj& n) {
  return *static_cast<const EmployeeCandidates*>(n.GetCandidates());
}

TEST(EmployeeMatching, OlderNoticesFindTheirEmployee) {
  const core::TYPDATUM born = core::PackDate(2, 1, 1980);
  // Employees 7 and 8 share a birth number, 9 and 10 a date of birth. A shared birth number still
  // assigns the first employee and lists both; a shared date without a fitting surname assigns
  // nobody and only offers the two. The surname is compared without regard to outer blanks and
  // case.
  const EmployeeIndex index({employee(7, "8051011234", "Nováková"), employee(8, "8051011234", "Nováková"),
                             employee(9, "7001010000", "Svobodová", born), employee(10, "", "Dvořáková", born)});
  OlderNoticeMatcher matcher(index);
  struct Case {
    const char* what;
    dpn::Type_Dpn_obj n;
    std::int32_t employee;
    const char* remark;
    std::size_t candidates;
  } cases[] = {
      {"by birth number, shared by two", notice("8051011234", "Nováková"), 7,
       "Zam. nalezen. Stejné RČ má více PP/zam.", 2},
      {"by date of birth and name", notice("", " svobodová ", 0x07BC0102), 9, "Zam. nalezen. pův.", 1},
      {"by date of birth alone", notice("", "Jiná", 0x07BC0102), 0, "pův.", 2},
      {"a stored ID that is gone", notice("7001010000", "Svobodová", 0, 55), 9,
       "Zam. s pův. ID=55 nenalezen Zam. nalezen. pův.", 1},
      {"a stored ID that exists", notice("", "X", 0, 10), 10, "pův.", 0},
      {"nobody", notice("9901010000", "Nikdo"), 0, "pův.", 0},
      {"a notice that names nobody", notice("", ""), 0, "pův.", 0},
  };
  for (Case& c : cases) {
    matcher.AssignEmployee(c.n);
    EXPECT_EQ(c.n.GetEmployeeId(), c.employee) << c.what;
    EXPECT_EQ(c.n.GetRemark(), c.remark) << c.what;
    if (c.candidates) {
      ASSERT_NE(c.n.GetCandidates(), nullptr) << c.what;
      EXPECT_EQ(candidates(c.n).size(), c.candidates) << c.what;
    } else {
      EXPECT_EQ(c.n.GetCandidates(), nullptr) << c.what;
    }
    // The notice whose stored ID exists is left out here: it keeps employee 10 without a new
    // assignment, so its flag and link are not part of the expectation.
    if (c.employee && std::string(c.what) != "a stored ID that exists") {
      EXPECT_TRUE(c.n.GetModified()) << c.what;
      EXPECT_EQ(c.n.GetEmployee(), index.ById(c.employee)->record) << c.what;
    }
  }
  // The three are the shared birth number, the date with the name, and the notice whose stored ID
  // 55 was gone and which was then found by its birth number. A kept ID does not count.
  EXPECT_EQ(matcher.Assignments(), 3);
}

TEST(EmployeeMatching, NoticesOf2025MatchTheirPersonOrTheirEmployee) {
  const EmployeeIndex index({employee(7, "8051011234", "Nováková"), employee(9, "7001010000", "Svobodová")});
  NoticeMatcher25 matcher(index);

  dpn25::Type_Dpn_obj sick = dpn25::test::notice("D1", 1, "1");
  sick.Fields().set(dpn25::PERSON_SURNAME, "Nováková");
  sick.Fields().set(dpn25::PERSON_FIRST_NAME, "Jana");
  sick.Fields().set(dpn25::PERSON_BIRTH_NUMBER, "8051011234");
  matcher.AssignEmployee(sick);
  EXPECT_EQ(sick.GetEmployeeId(), 7);
  EXPECT_EQ(sick.GetRemark(), "Zam. nalezen.");
  EXPECT_EQ(sick.Fields().text(dpn25::EMPLOYEE_SURNAME), "Nováková");  // the tail takes the person
  EXPECT_EQ(sick.Fields().text(dpn25::EMPLOYEE_BIRTH_NUMBER), "8051011234");

  // In a care notice (benefit kind 2) the sick person need not be the employee, so the employee
  // fields are searched. With nobody found, both employees of the index are offered as candidates.
  dpn25::Type_Dpn_obj care = dpn25::test::notice("D2", 1, "2", 1, 0, 2);
  care.Fields().set(dpn25::EMPLOYEE_SURNAME, "Nikdo");
  matcher.AssignEmployee(care);
  EXPECT_EQ(care.GetEmployeeId(), 0);
  ASSERT_NE(care.GetCandidates(), nullptr);
  EXPECT_EQ(static_cast<const EmployeeCandidates*>(care.GetCandidates())->size(), 2u);  // anyone may be it

  // Benefit kind 1 is answered with an error text in front of the old remark, and the assignment
  // count stays at the one from the sickness notice.
  dpn25::Type_Dpn_obj unknown = dpn25::test::notice("D3", 1, "3", 1, 0, 1);
  unknown.SetRemark("pův.");
  matcher.AssignEmployee(unknown);
  EXPECT_EQ(unknown.GetRemark(), "Interní chyba: není vyplněn TypDpn (NEM, OSE, atd.). pův.");
  EXPECT_EQ(matcher.Assignments(), 1);
}

class MatchingOnLoad : public base::test::FileLayerTest {};

TEST_F(MatchingOnLoad, EveryAcceptedNoticeIsMatchedAsTheListLoads) {
  make("MZ_DPN.LCK", "");
  const std::string p = make("MZ_DPN.DTA", dpn::test::file_bytes({notice("8051011234", "Nováková"),
                                                                  notice("7001010000", "Svobodová")}));
  const EmployeeIndex index({employee(7, "8051011234", "Nováková")});
  OlderNoticeMatcher matcher(index);
  dpn::TExtObjectListDpn list(p);
  list.EnableDecisionKeys();
  // The filter accepts the record at index 0, so the second notice never enters the list. Matching
  // marks the notice as modified, which is why the SaveAll below carries employee 7 into the file.
  ASSERT_EQ(list.LoadAndMatchEmployees([](core::TObject*, int index) { return index == 0; }, matcher),
            core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->GetEmployeeId(), 7);
  EXPECT_EQ(matcher.Assignments(), 1);
  EXPECT_TRUE(list.DecisionKeys().empty());  // the matching load keeps no keys
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(dpn::test::image_of(slurp(p), 0).GetEmployeeId(), 7);
}

// The program's employees are those of the master list: an end notice of
// an employee found there stores his titles as the master record has them.
TEST_F(MatchingOnLoad, EndNoticesOfMasterEmployeesStoreTheirTitles) {
  namespace kmen = master::kmen;
  master::TExtObjectListKmen staff;
  const auto add = [&staff](std::int32_t id, const char* number, const char* surname, const char* before,
                            const char* after) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::FieldBytes m = k->m();
    m.set_i32(kmen::ID_ZAM, id);
    // The master record keeps the birth number in two parts, 8051011234 as 805101 and 1234, while
    // the notices hold it whole.
    m.set_text_bytes(kmen::RODNECIS1, std::string(number).substr(0, 6));
    m.set_text_bytes(kmen::RODNECIS2, std::string(number).substr(6));
    m.set_text(kmen::PRIJMENI, surname);
    m.set_text(kmen::KRESTNI, "Jana");
    m.set_text(kmen::TITUL, before);
    m.set_text(kmen::TITULZA, after);
    (void)staff.Add(std::move(k));
  };
  add(7, "8051011234", "Nováková", " Ing. ", "Ph.D.");
  add(8, "7001010000", "Svobodová", "", "");
  const auto end = [](const char* number, const char* id) {
    dpn25::Type_Dpn_obj r = dpn25::test::notice("R" + std::string(id), 3, id, 1, 0, 0);
    r.Fields().set(dpn25::PERSON_BIRTH_NUMBER, number);
    r.Fields().set(dpn25::EMPLOYEE_TITLES, "from the notice");
    return r;
  };
  // The first two belong to employees 7 and 8, the third to nobody. All three carry their own
  // titles text, so the file shows which of them had it replaced.
  std::vector<dpn25::Type_Dpn_obj> notices = {end("8051011234", "1"), end("7001010000", "2"),
                                              end("6001010000", "3")};
  make("MZ_DPN25.LCK", "");
  const std::string p = make("MZ_DPN25.DTA", dpn25::test::file_bytes(notices));
  {
    // The block bounds the life of the index. While it lives, titles come from the master records;
    // after it the titles source is null again, as the last check requires.
    const MasterEmployeeIndex index(staff);
    NoticeMatcher25 matcher(index);
    auto stream = dpn25::TDpnStream::CreateSharedReadWrite(p);
    for (std::int32_t n = 0; n < 3; ++n) {
      auto& r = notices[static_cast<std::size_t>(n)];
      // Matching comes before the write, because WriteNotice takes the titles through the linked
      // employee. The record number then sends the notice back to its own place.
      matcher.AssignEmployee(r);
      r.SetRecordNumber(n);
      ASSERT_TRUE(dpn25::WriteNotice(*stream, r, false)) << n;
    }
    EXPECT_EQ(notices[0].GetEmployeeId(), 7);
    // The link is the master list's own record and no copy, so the list has to outlive the notices
    // that use it.
    EXPECT_EQ(notices[0].GetEmployee(), staff.RecordAt(0));
    EXPECT_EQ(notices[1].GetEmployeeId(), 8);
    EXPECT_EQ(notices[2].GetEmployeeId(), 0);
  }
  const std::string bytes = slurp(p);
  // The titles before and after the name are trimmed and joined by one blank. A matched employee
  // without titles still replaces the notice's text; an unmatched notice keeps it.
  EXPECT_EQ(dpn25::test::image_of(bytes, 0).Fields().text(dpn25::EMPLOYEE_TITLES), "Ing. Ph.D.");
  EXPECT_EQ(dpn25::test::image_of(bytes, 1).Fields().text(dpn25::EMPLOYEE_TITLES), "");  // a lone blank, read back as nothing
  EXPECT_EQ(dpn25::test::image_of(bytes, 2).Fields().text(dpn25::EMPLOYEE_TITLES), "from the notice");  // nobody matched
  // Without the master list the notice's own text is stored again.
  EXPECT_EQ(detail::GetEmployeeTitlesSource(), nullptr);
}

}  // namespace
}  // namespace pel::sickleave
