#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>

#include "params/company/tests/param_fixture.h"
#include "base/files/tests/file_test_support.h"
#include "platform/files/update_lock.h"
#include "sickleave/records/CaseRegistration.h"
#include "testsupport/fixtures/concurrent_rounds.h"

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

class CaseRegistrationFile : public base::test::FileLayerTest {};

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

// Two users register cases at the same moment, again and again: every
// request of both is in the file afterwards. Each writer is a process of
// its own, as on two machines over one folder.
TEST_F(CaseRegistrationFile, TwoUsersRegisteringAtOnceLoseNoRequest) {
  const std::string p = path("RM.CSV");
  constexpr int kEach = 60;
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(2, kEach,
                                               [&](int u) {
                                                 return [&, u](int i) {
                                                   CaseRegistration r = request("A");
                                                   r.decision_number =
                                                       std::to_string(u) + "0" + std::to_string(100 + i) + "N";
                                                   return UpdateCaseRegistrationFile(p, r);
                                                 };
                                               }),
            0)
      << "a user's request was refused";
  std::set<std::string> decisions;
  std::istringstream lines(slurp(p));
  for (std::string line; std::getline(lines, line);) decisions.insert(line.substr(0, line.find(';')));
  EXPECT_EQ(decisions.size(), 2U * kEach);
}

// While another writer holds the file, the request is refused with a
// message that says so, and the file is left as it was.
TEST_F(CaseRegistrationFile, ARequestWhileTheFileIsHeldIsRefusedAndChangesNothing) {
  const std::string before = "000007$2601011200N;Jana;Nováková;01.01.1980;8051011234;OSE;42;Nováková;Jana;A\r\n";
  const std::string p = make("RM.CSV", before);
  const platform::UpdateLock other_writer(p);
  ASSERT_TRUE(other_writer.locked());
  std::string error;
  EXPECT_FALSE(UpdateCaseRegistrationFile(p, request("A"), &error, std::chrono::milliseconds(100)));
  EXPECT_NE(error.find("právě mění jiný uživatel"), std::string::npos) << error;
  EXPECT_EQ(slurp(p), before);
}

// A case of a care benefit: the authority knows the cared-for person of the
// notice, the employee comes from the master file.
TEST_F(CaseRegistrationFile, ACaseGoesToTheClientsFolderAndTheClientIsToldOnlyWhenTheCompanyWantsIt) {
  dpn25::Type_Dpn_obj summary;
  summary.SetKind(0);
  summary.SetBenefitKind(2);
  summary.SetDecisionNumber("000007$2601011200N");
  summary.Fields().set(dpn25::PERSON_FIRST_NAME, "Petr");
  summary.Fields().set(dpn25::PERSON_SURNAME, "Novák");
  summary.Fields().set(dpn25::PERSON_BIRTH_DATE, core::PackDate(2, 3, 2019));
  summary.Fields().set(dpn25::PERSON_BIRTH_NUMBER, "1903021234");
  const RegisteredEmployee employee{42, "Nováková", "Jana"};
  int told = 0;
  CaseRegistrationClient client{path("export"), false, [&told] { ++told; }};  // not there yet
  ASSERT_TRUE(RegisterCaseAtCssz(summary, employee, true, client));
  EXPECT_EQ(told, 0);
  EXPECT_EQ(slurp(path("export/RM.CSV")), "000007$2601011200N;Petr;Novák;2019-03-02;1903021234;OSE;42;Nováková;Jana;A\r\n");

  client.signal_after_request = true;
  ASSERT_TRUE(RegisterCaseAtCssz(summary, employee, false, client));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(slurp(path("export/RM.CSV")), "000007$2601011200N;Petr;Novák;2019-03-02;1903021234;OSE;42;Nováková;Jana;N\r\n");

  // A folder that cannot be made: nothing written, the client not told.
  make("blocked", "a file where the folder should be");
  client.export_dir = path("blocked/export");
  EXPECT_FALSE(RegisterCaseAtCssz(summary, employee, true, client));
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(dialogs_->saw("nelze založit"));
}

// The company's own client: the folder of the start parameters, and told
// of each request exactly when the company has notices downloaded
// automatically (the byte the parameter file keeps for it).
class CompanyRegistrationClient : public params::testing::ParamTest {};

TEST_F(CompanyRegistrationClient, FollowsTheAutomaticDownloadOfTheParameterFile) {
  for (const std::uint8_t stored : {0, 1}) {
    patch(2970, {stored});
    auto company = params::TParam::Create(path_);
    int told = 0;
    const CaseRegistrationClient client =
        CompanyCaseRegistrationClient(company_.params(), *company, [&told] { ++told; });
    EXPECT_EQ(client.export_dir, company_.params().GetSickLeaveClientExportDir());
    EXPECT_EQ(client.signal_after_request, stored == 1);
    ASSERT_TRUE(client.signal);
    client.signal();
    EXPECT_EQ(told, 1);
  }
}

}  // namespace
}  // namespace pel::sickleave
