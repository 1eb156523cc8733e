// The survey parameters as the form shows and stores them: the shown forms
// of the record, the codes taken from drop-down items, the company's name
// and district changed only when the locked parameter record allows it,
// and the Kamenický texts of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "filings/statistics/params/tests/survey_company_fixture.h"
#include "filings/statistics/params/SurveyParameters.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::filings::statistics::surveyparams {
namespace {

// Records what the form asks of the company and answers as told.
struct FakeCompany : SurveyCompanyLink {
  // Stands for the answer of the locked company record; false plays a record that can't be
  // changed.
  bool allow = true;
  std::vector<std::pair<std::string, std::string>> calls;
  // The call is noted before the answer is given, so a refused attempt counts in calls as well.
  bool StoreNameAndDistrict(const std::string& name, const std::string& district) override {
    calls.emplace_back(name, district);
    return allow;
  }
};

// A number of fewer than eight digits and a zero AA0119 let one record show both the padding and
// the blank that stands for zero.
worktickets::TISP Stored() {
  worktickets::TISP r = statistics::testing::Survey();
  r.SetAA0017(1234);
  r.SetAA0119(0);
  return r;
}

// Zeros are shown in two ways: the IČ is padded to eight digits, so 1234 reads 00001234 and 0
// reads 00000000, while a zero AA0119 leaves its box empty.
TEST(SurveyParameterRules, TheRecordShowsWithPaddedIcoAndEmptyZeros) {
  worktickets::TISP r = Stored();
  SurveyFormValues v = SurveyValuesOfRecord(r, "CZ0100");
  EXPECT_EQ(v.ico, "00001234");
  EXPECT_EQ(v.aa0119, "");
  EXPECT_EQ(v.aa0123, "2500000");
  EXPECT_EQ(v.aa0676, "4");
  EXPECT_EQ(v.district, "CZ0207");
  r.SetAA0017(0);
  // With no district in the record, the company's code steps in: "  CZ0100X9 " loses its blanks
  // and is cut to CZ0100. Showing the values also writes that code into the record, so the call
  // changes r and isn't a plain read.
  r.SetAA0179("");
  v = SurveyValuesOfRecord(r, "  CZ0100X9 ");
  EXPECT_EQ(v.ico, "00000000");
  EXPECT_EQ(v.district, "CZ0100");  // the company's code, cut to six
  EXPECT_EQ(r.AA0179(), "CZ0100");
}

// The code is what stands before the three dots, and a text without dots is taken whole. Agreement
// texts 3, 300 and x all give 0; 300 cut to a byte would give 44, so the range has to be checked
// before narrowing.
TEST(SurveyParameterRules, CodesOfTheDropDownItemsAndTypedTexts) {
  const struct {
    std::string text;
    std::uint8_t agreement;
  } agreements[] = {{"5...podniková kolektivní smlouva", 5}, {"2...neexistuje", 2}, {"4", 4}, {" 0 ", 0},
                    {"3", 0},  {"x", 0}, {"", 0}, {"300", 0}};
  for (const auto& a : agreements) EXPECT_EQ(CollectiveAgreementCode(a.text), a.agreement) << a.text;
  EXPECT_EQ(CodeOfItem("CZ0207...Mladá Boleslav"), "CZ0207");
  EXPECT_EQ(CodeOfItem("CZ02"), "CZ02");
  // The limit itself is accepted. One above it gives 0 and isn't lowered to the limit, and a sign
  // or a trailing letter also turns the entire entry into 0.
  EXPECT_EQ(TypedNumber(" 65535 ", 65535), 65535);
  EXPECT_EQ(TypedNumber("65536", 65535), 0);
  EXPECT_EQ(TypedNumber("12a", 999), 0);
  EXPECT_EQ(TypedNumber("-5", 999), 0);
}

// One record goes through several stores in turn, so each step starts from what the last one left
// and company.calls keeps growing.
TEST(SurveyParameterRules, StoringTakesTheFormsValuesAndTouchesTheCompanyOnlyForNameOrDistrict) {
  worktickets::TISP r = Stored();
  SurveyFormValues v = SurveyValuesOfRecord(r, "");
  v.email = "  nova@firma.cz ";
  v.phone = " 777 123 456 ";
  v.aa0676 = "5...podniková kolektivní smlouva";
  // Cut to 16 bits, 70000 would be stored as 4464; the 0 expected below shows that it is refused
  // instead.
  v.aa0116 = "70000";  // beyond 16 bits
  FakeCompany company;
  StoreSurveyValues(v, r, company);
  EXPECT_TRUE(company.calls.empty());
  EXPECT_EQ(r.Email(), "nova@firma.cz");
  EXPECT_EQ(r.Phone(), "777123456");
  EXPECT_EQ(r.AA0676(), 5);
  EXPECT_EQ(r.AA0116(), 0);
  EXPECT_EQ(r.AA0017(), 1234);  // the padded IČ reads back as it was

  v.district = "CZ0207...Mladá Boleslav";  // the same code: still nothing
  StoreSurveyValues(v, r, company);
  EXPECT_TRUE(company.calls.empty());
  // A code other than the stored CZ0207 reaches the company, and because the fake allows it, the
  // record takes the new code too.
  v.district = "CZ0203...Kladno";
  StoreSurveyValues(v, r, company);
  ASSERT_EQ(company.calls.size(), 1u);
  EXPECT_EQ(company.calls[0].second, "CZ0203");
  EXPECT_EQ(r.AA0179(), "CZ0203");

  // The district in the form now equals the record's CZ0203, so the second call comes from the
  // name alone. The link gets the name with its blanks, while the record keeps it trimmed.
  v.name = " Obec Dolní Lhota ";
  StoreSurveyValues(v, r, company);
  ASSERT_EQ(company.calls.size(), 2u);
  EXPECT_EQ(company.calls[1].first, " Obec Dolní Lhota ");  // the sheet name as entered
  EXPECT_EQ(r.Organisation(), "Obec Dolní Lhota");
}

// A refusal holds back the organisation name but doesn't stop the store: the person is still taken
// over, and the company is asked once without a retry.
TEST(SurveyParameterRules, ALockedCompanyRecordKeepsTheOldNameButSavesTheRest) {
  worktickets::TISP r = Stored();
  SurveyFormValues v = SurveyValuesOfRecord(r, "");
  v.name = "Jiný název";
  v.person = "Petr Novák";
  FakeCompany company;
  company.allow = false;
  StoreSurveyValues(v, r, company);
  EXPECT_EQ(company.calls.size(), 1u);
  EXPECT_EQ(r.Organisation(), "Město Horní Dolní & spol.");
  EXPECT_EQ(r.Person(), "Petr Novák");
}

// Adds nothing to the fixture but a suite name; the base class supplies the period folder, the
// start parameters and the company parameters that these tests read and write.
class SurveyParameterFile : public statistics::testing::IspCompanyTest {};

TEST_F(SurveyParameterFile, TextsAreKeptInKamenickyAndTheOtherBytesSurvive) {
  const std::string path = base::StartParams().GetPispTablePath();
  // The file is laid down by hand at the size the saved file must have again, so a save that
  // shortens or lengthens it is caught.
  std::vector<char> bytes(223, 0);
  bytes[210] = 0x5A;  // a byte of the record the form does not know
  { std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }
  worktickets::TISP r;
  ASSERT_EQ(LoadSurveyParameters(r), 0);
  SurveyFormValues v = SurveyValuesOfRecord(r, "");
  v.person = "Říha Čeněk";
  FakeCompany company;
  StoreSurveyValues(v, r, company);
  ASSERT_EQ(SaveSurveyParameters(r), 1);
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(file.size(), 223u);
  // The person's text begins the file as a length byte followed by the characters, so the
  // comparison starts at offset 1.
  const std::string kamenicky = core::FromUtf8(core::CodeTable::Kamenicky, "Říha Čeněk");
  EXPECT_EQ(static_cast<unsigned char>(file[0]), kamenicky.size());
  EXPECT_EQ(file.substr(1, kamenicky.size()), kamenicky);
  // Guards the test itself: if both code pages gave the same bytes for this name, the check above
  // couldn't tell which one was used.
  EXPECT_NE(kamenicky, core::FromUtf8(core::CodeTable::Windows1250, "Říha Čeněk"));
  EXPECT_EQ(file[210], 0x5A);
  worktickets::TISP again;
  ASSERT_EQ(LoadSurveyParameters(again), 0);
  EXPECT_EQ(again.Person(), "Říha Čeněk");
}

// The result is read through a newly created TParam, so it comes from the file and not from values
// held in memory by the link.
TEST_F(SurveyParameterFile, TheCompanyLinkWritesNameAndDistrictUnderTheLock) {
  CompanyParamsLink link;
  ASSERT_TRUE(link.StoreNameAndDistrict("Obec Dolní Lhota", "CZ0207"));
  auto fresh = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  EXPECT_EQ(fresh->ItemText("P097"), "CZ0207");
  EXPECT_EQ(fresh->ItemText("VP009"), "Obec Dolní Lhota");
  // Another user holds the record: nothing is written.
  auto other = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  // Reading with true takes the lock, and other holds it until Unlock, so the link's attempt falls
  // inside that time.
  ASSERT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
  EXPECT_FALSE(link.StoreNameAndDistrict("Obec Horní Lhota", "CZ0203"));
  other->Unlock();
  fresh = params::TParam::Create(period.path("MZ_PARAM.DTA"));
  // The district of the first, successful call is still there, which proves the refused call left
  // the file alone.
  EXPECT_EQ(fresh->ItemText("P097"), "CZ0207");
}

}  // namespace
}  // namespace pel::filings::statistics::surveyparams
