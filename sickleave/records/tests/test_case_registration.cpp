#include <gtest/gtest.h>

#include "params/files/tests/file_test_support.h"
#include "sickleave/records/CaseRegistration.h"

namespace pel::sickleave {
namespace {

CaseRegistration request(const std::string& mark) {
  CaseRegistration r;
  r.decision_number = "000042$2603051407L";
  r.first_name = "Jana";
  r.surname = "Nováková";
  r.birth_number = "8051011234";
  r.personal_number = 42;
  r.employee_surname = "Nováková";
  r.employee_first_name = "Jana";
  r.mark = mark;
  return r;
}

TEST(CaseRegistration, FieldsOfTheLine) {
  CaseRegistration r = request("A");
  EXPECT_EQ(CaseRegistrationLine(r), "000042$2603051407L;Jana;Nováková;01.01.1980;8051011234;DLO;42;Nováková;Jana;A");
  r.birth_date = core::PackDate(1, 1, 1980);
  r.personal_number = 0;
  r.benefit_code = "NEM";
  EXPECT_EQ(CaseRegistrationLine(r), "000042$2603051407L;Jana;Nováková;1980-01-01;8051011234;NEM;;Nováková;Jana;A");
  // A name that carries the separator or a line break keeps the line at
  // ten fields.
  r.surname = "Nová;ková";
  r.employee_first_name = "Ja\r\nna";
  const std::string line = CaseRegistrationLine(r);
  EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 9);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("Nová ková"), std::string::npos);
}

class CaseRegistrationFile : public params::test::FileLayerTest {};

TEST_F(CaseRegistrationFile, ACancellationReplacesItsRegistrationAndARequestIsKeptOnce) {
  const std::string p = path("RM.CSV");
  ASSERT_TRUE(UpdateCaseRegistrationFile(p, request("A")));
  CaseRegistration other = request("A");
  other.decision_number = "000007$2601011200N";
  ASSERT_TRUE(UpdateCaseRegistrationFile(p, other));
  ASSERT_TRUE(UpdateCaseRegistrationFile(p, request("N")));
  CaseRegistration upper = request("N");
  upper.first_name = "JANA";
  ASSERT_TRUE(UpdateCaseRegistrationFile(p, upper));  // differs in letter case only
  EXPECT_EQ(slurp(p),
            "000007$2601011200N;Jana;Nováková;01.01.1980;8051011234;OSE;42;Nováková;Jana;A\r\n"
            "000042$2603051407L;Jana;Nováková;01.01.1980;8051011234;DLO;42;Nováková;Jana;N\r\n");
}

}  // namespace
}  // namespace pel::sickleave
