/*
 * Checks how company parameters turn into the values of template tags. The fixture fills a TParam
 * and puts in a stand-alone code-list hook; the tests then go through TemplateCompanyValuesOf and
 * TemplateValues::Value, or through CurrentTemplateCompanyValues for parameters read back after a
 * write. The hook and the kept company parameters outlive a single test, so each is put back at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "printtemplates/values/CompanyValues.h"
#include "testsupport/editors/editor_test_support.h"

namespace pel::printtemplates::values::testing {
namespace {

// The company of May 2026 with the parameters the basic items show.
class TemplateCompanyValuesOf : public ::testing::Test {
 protected:
  // The parameter file is written before TParam::Create, so the items are set on top of a company
  // that exists on disk.
  void SetUp() override {
    company_.WriteParamFile();
    params_ = params::TParam::Create();
    const std::pair<const char*, const char*> items[] = {
        {"P001", "Zkušební firma s.r.o."}, {"P006", "Závod Jih"}, {"P002", "1234567"},  {"P029", "CZ01234567"},
        {"P030", "Marie Nováková"},        {"P011", "Dlouhá"},    {"P046", "12"},       {"P012", "Praha"},
        {"P013", "11000"},                 {"P003", "7"},         {"P085", "Jan Dvořák"}, {"P086", "4"}};
    for (const auto& [key, value] : items) ASSERT_TRUE(params_->SetItemByKey(key, value)) << key;
    // Only kind 1 with number 4 has a text, the number that P086 holds; a look-up with another
    // kind or number gives an empty string and fails the test.
    params::SetExtCodeListHook([](int kind, std::int32_t id) {
      return kind == 1 && id == 4 ? std::string("jednatel") : std::string();
    });
  }
  // The hook is shared by the whole program, so an empty one takes its place before the next test.
  void TearDown() override { params::SetExtCodeListHook({}); }

  editors::master::testing::EditorCompany company_;
  std::unique_ptr<params::TParam> params_;
};

TEST_F(TemplateCompanyValuesOf, EveryCompanyTagShowsItsParameter) {
  const rtf::TemplateCompanyValues company = printtemplates::values::TemplateCompanyValuesOf(*params_);
  // The clock stands in March while the company is in May: "05/2026" for zOBD can only come from
  // the company's period.
  const rtf::TemplateClock clock{.year = 2026, .month = 3, .day = 9, .hour = 7, .minute = 5, .weekday = 1};
  const rtf::TemplateValues values(nullptr, company, clock);
  struct Case {
    const char* tag;
    const char* value;
  };
  // The suffixes change the plain value: -P12 fills "Jan Dvořák", ten characters, with two blanks
  // up to twelve, counted in characters and not in UTF-8 bytes.
  const Case cases[] = {
      {"zOBD", "05/2026"},
      {"zMZD", "Marie Nováková"},
      {"zFirma", "Zkušební firma s.r.o."},
      {"zFirma-M03", "ZKUŠEBNÍ FIRMA S.R.O."},
      {"zZavod", "Závod Jih"},
      {"zDIC", "CZ01234567"},
      {"zICO", "01234567"},  // the company ID always has eight digits
      {"zADUL", "Dlouhá"},
      {"zADCP", "12"},
      {"zADOB", "Praha"},
      {"zADPSC", "11000"},
      {"zADPSC-M01", "110 00"},
      {"zADR", "Dlouhá 12, 110 00  Praha"},  // two blanks before the town, as the post writes it
      {"zVOC", "7"},
      {"zZASTFIRMJMENO", "Jan Dvořák"},
      {"zZASTFIRMFUNKCE", "jednatel"},  // the function's code-list text, not its number
      {"zZASTFIRMJMENO-P12", "Jan Dvořák  "},
      {"zRR", "26"},
  };
  for (const Case& c : cases) EXPECT_EQ(values.Value(rtf::TemplateValues::ParseTag(c.tag), 1), c.value) << c.tag;
}

TEST_F(TemplateCompanyValuesOf, EmptyParametersGiveEmptyValuesNotTheDots) {
  for (const char* key : {"P006", "P029", "P085", "P086"}) ASSERT_TRUE(params_->SetItemByKey(key, ""));
  const rtf::TemplateValues values(nullptr, printtemplates::values::TemplateCompanyValuesOf(*params_), {});
  for (const char* tag : {"zZavod", "zDIC", "zZASTFIRMJMENO", "zZASTFIRMFUNKCE"})
    EXPECT_EQ(values.Value(rtf::TemplateValues::ParseTag(tag), 1), "") << tag;
  // A parameter left filled still shows, so the empty results above do not come from a company
  // without values.
  EXPECT_EQ(values.Value(rtf::TemplateValues::ParseTag("zFirma"), 1), "Zkušební firma s.r.o.");
}

TEST_F(TemplateCompanyValuesOf, TheProgramsParametersAreReadWhenTheMergeAsks) {
  // The record must be written before the object goes and the kept parameters are reset; what is
  // compared below has then been read again.
  ASSERT_TRUE(params_->WriteRecord(true));
  params_.reset();
  params::ResetCompanyParams();
  const rtf::TemplateCompanyValues company = CurrentTemplateCompanyValues();
  EXPECT_EQ(company.plant_name, "Závod Jih");
  EXPECT_EQ(company.post_code, "11000");
  EXPECT_EQ(company.period_text, "05/2026");
  params::ResetCompanyParams();
}

}  // namespace
}  // namespace pel::printtemplates::values::testing
