// The DPP statement filter and comparison, and the foreigner-notice tests,
// run on an employee's master record and the company parameters: the items
// are read from the fields that hold them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/Type_Param_obj.h"
#include "payrolldata/dppstatements/DppEmployeeFacts.h"
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

namespace pel::payrolldata {
namespace {

namespace kmen = master::kmen;
using Fields = std::function<void(master::KmenImage&)>;

struct Employee : ::testing::Test {
  Employee() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~Employee() override { records::FreeDfdFiles(); }

  // A DPP employee of the fixture company, started on 3.2.2025, who matches
  // the statement made by Statement(); `change` alters the master record.
  std::unique_ptr<master::Type_Kmen_obj> Make(const Fields& change = {}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(kmen::ID_ZAM, 7);
    f.set_u8(kmen::PRACPOMER, 2);
    f.set_u8(kmen::PRACSTAV, 3);
    f.set_text(kmen::PRIJMENI, "Nováková");
    f.set_text(kmen::KRESTNI, "Jana");
    f.set_u8(kmen::NAROZEND, 9);
    f.set_u8(kmen::NAROZENM, 11);
    f.set_u16(kmen::NAROZENR, 1985);
    f.set_text(kmen::RODNECIS1, "856109");
    f.set_text(kmen::RODNECIS2, "1234");
    f.set_u8(kmen::POHLAVI, 1);
    f.set_text(kmen::RODNEJMENO, "Malá");
    f.set_u8(kmen::POJISTOVNA, 111);
    f.set_text(kmen::STOBCANSTVI, "CZ");
    f.set_text(kmen::MISTONAR, "Brno");
    f.set_u8(kmen::VSTUPD, 3);
    f.set_u8(kmen::VSTUPM, 2);
    f.set_u16(kmen::VSTUPR, 2025);
    f.set_text(kmen::DRUHCINNOSTIPROCSSZS2, "ZA");
    if (change) change(image);
    k->SetRecord(image, false);
    return k;
  }
  static Type_VpDpp_obj Statement() {
    Type_VpDpp_obj s;
    s.SetSurname("Nováková");
    s.SetFirstName("Jana");
    s.SetBirthDate({9, 11, 1985});
    s.SetBirthNumber(" 8561091234 ");
    s.SetWoman(true);
    s.SetBirthSurname("Malá");
    s.SetInsurerCode(111);
    s.SetCitizenship("CZ");
    s.SetPlaceOfBirth("Brno");
    s.SetStartDate({3, 2, 2025});
    s.SetDppCode('Z');
    return s;
  }
  void FillCompany() {
    ASSERT_TRUE(company.SetItemByKey("P001", "Stavby Brno s.r.o."));
    ASSERT_TRUE(company.SetItemByKey("P002", "12345"));
    ASSERT_TRUE(company.SetItemByKey("P088", "998877"));
    ASSERT_TRUE(company.SetItemByKey("P059", "111"));
    header.SetOfficeCode(111);
    header.SetCompanyName("Stavby Brno s.r.o.");
    header.SetCompanyId(12345);
    header.SetVariableSymbol("998877");
  }

  testsupport::TestCompanyPeriod period{{.year = 2025, .month = 3}};
  params::ScopedCompanyPeriod installed{&period};
  params::Type_Param_obj company;
  Type_VpDppHeader_obj header;
};

TEST_F(Employee, StatementFilterReadsTheMasterRecord) {
  struct Case {
    const char* what;
    Fields change;
    bool listed;
  } cases[] = {
      {"DPP, working, started before", {}, true},
      {"relation kind 22", [](auto& i) { i.rec.f().set_u8(kmen::PRACPOMER, 22); }, true},
      {"another relation kind", [](auto& i) { i.rec.f().set_u8(kmen::PRACPOMER, 4); }, false},
      {"status 10", [](auto& i) { i.rec.f().set_u8(kmen::PRACSTAV, 10); }, false},
      {"starts in a later month of the year", [](auto& i) { i.rec.f().set_u8(kmen::VSTUPM, 5); }, false},
      {"ended before 7/2024",
       [](auto& i) {
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 6, 2024});
       },
       false},
      {"left this month without income",
       [](auto& i) {
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {31, 3, 2025});
       },
       true},
      {"leaves next month without income",
       [](auto& i) {
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 4, 2025});
       },
       false},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    EXPECT_EQ(IsDppStatementEmployee(*k), c.listed) << c.what;
  }
}

TEST_F(Employee, ComparisonReadsTheMasterRecordAndFillsTheWindow) {
  FillCompany();
  auto same = Make();
  Type_VpDpp_obj statement = Statement();
  EXPECT_FALSE(CompareWithMasterAndParameters(statement, header, company)) << "no linked record";
  EXPECT_EQ(statement.ComparisonLines(), nullptr);

  statement.SetLinkedRecord(same.get());
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  EXPECT_FALSE(statement.DiffersFromMaster());
  EXPECT_FALSE(statement.DiffersFromParameters());
  const core::TExtInfotext* window = statement.ComparisonLines();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Count(), 4);
  EXPECT_EQ(window->GetStoredLine(1).Text, kDppComparisonCaption);
  EXPECT_EQ(window->GetStoredLine(1).Kind, core::kLineHeading);
  EXPECT_EQ(statement.ComparisonWindowSettings().caption, kDppComparisonCaption);
  EXPECT_TRUE(statement.ComparisonWindowSettings().show_error_filter);

  struct Case {
    const char* title;  // "" when the change gives no block
    Fields change;
    const char* master_line;
  } cases[] = {
      {"PŘÍJMENÍ:", [](auto& i) { i.rec.f().set_text(kmen::PRIJMENI, "Nová"); }, "Kmen -  \tNová"},
      {"DATUM NAROZENÍ:", [](auto& i) { i.rec.f().set_u8(kmen::NAROZEND, 8); }, "Kmen -  \t08.11.1985"},
      {"RODNÉ ČÍSLO:", [](auto& i) { i.rec.f().set_text(kmen::RODNECIS2, "1235"); }, "Kmen -  \t8561091235"},
      {"POHLAVÍ:", [](auto& i) { i.rec.f().set_u8(kmen::POHLAVI, 0); }, "Kmen -  \tmuž"},
      {"KÓD ZDRAVOTNÍ POJIŠŤOVNY:", [](auto& i) { i.rec.f().set_u8(kmen::POJISTOVNA, 211); }, "Kmen -  \t211"},
      {"STÁTNÍ OBČANSTVÍ:", [](auto& i) { i.rec.f().set_text(kmen::STOBCANSTVI, "SK"); }, "Kmen -  \tSK"},
      {"DATUM NÁSTUPU DO ZAMĚSTNÁNÍ:", [](auto& i) { i.rec.f().set_u8(kmen::VSTUPD, 4); },
       "Kmen -  \t04.02.2025"},
      {"DATUM SKONČENÍ ZAMĚSTNÁNÍ:", [](auto& i) { i.rec.f().set_date(kmen::SKUTVYSTUP, {31, 3, 2025}); },
       "Kmen -  \t31.03.2025"},
      // An end in the next period is not yet the statement's.
      {"", [](auto& i) { i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 4, 2025}); }, ""},
      {"KÓD DPP (PRO ČSSZ):", [](auto& i) { i.rec.f().set_text(kmen::DRUHCINNOSTIPROCSSZS2, "T"); },
       "Kmen -  \tT"},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    statement.SetLinkedRecord(k.get());
    ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
    window = statement.ComparisonLines();
    if (*c.title == '\0') {
      EXPECT_EQ(window->Count(), 4) << c.master_line;
      EXPECT_FALSE(statement.DiffersFromMaster());
      continue;
    }
    ASSERT_EQ(window->Count(), 8) << c.title;
    EXPECT_EQ(window->GetStoredLine(4).Text, c.title);
    EXPECT_EQ(window->GetStoredLine(5).Text, c.master_line) << c.title;
    EXPECT_TRUE(statement.DiffersFromMaster()) << c.title;
    EXPECT_FALSE(statement.DiffersFromParameters()) << c.title;
  }

  // The company parameters against the form header.
  statement.SetLinkedRecord(same.get());
  header.SetCompanyId(12346);
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  window = statement.ComparisonLines();
  ASSERT_EQ(window->Count(), 8);
  EXPECT_EQ(window->GetStoredLine(4).Text, "IČ:");
  EXPECT_EQ(window->GetStoredLine(5).Text, "Parametry - \t12345");
  EXPECT_TRUE(statement.DiffersFromParameters());
  EXPECT_FALSE(statement.DiffersFromMaster());

  header.SetCompanyId(12345);
  header.SetOfficeCode(112);
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  window = statement.ComparisonLines();
  ASSERT_EQ(window->Count(), 8);
  EXPECT_EQ(window->GetStoredLine(4).Text, "OSSZ:");
  EXPECT_EQ(window->GetStoredLine(5).Text, "Parametry - \tPraha 1");
  EXPECT_EQ(window->GetStoredLine(6).Text, "Formulář - \tPraha 2");

  // The window goes to the protocol viewer with its caption and filter.
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  core::RecordingProtocolViewer* shown = viewer.get();
  core::ScopedProtocolViewer scoped(std::move(viewer));
  EXPECT_EQ(statement.ShowComparison(), 1);
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].settings.caption, kDppComparisonCaption);
  EXPECT_TRUE(shown->shown[0].settings.show_error_filter);
  EXPECT_EQ(shown->shown[0].lines.size(), 8u);
  EXPECT_EQ(Type_VpDpp_obj().ShowComparison(), 0);
  EXPECT_EQ(shown->shown.size(), 1u);
}

TEST_F(Employee, ForeignerTestsReadTheMasterRecord) {
  struct Case {
    const char* what;
    Fields change;
    bool eu_start, non_eu_start, non_eu_end;
  } cases[] = {
      {"not a foreigner", {}, false, false, false},
      {"kind 2 from UA starting now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
       },
       false, true, false},
      {"kind 2 from UA under temporary protection",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
         i.rec.f().set_u8(kmen::DOCASNAOCHRANACIZINEC, 1);
       },
       true, false, false},
      {"kind 2 from US starting next month",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "US");
         i.rec.f().set_u8(kmen::VSTUPM, 4);
       },
       true, false, false},
      {"kind 2 from UA starting and ending now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
       },
       false, true, false},
      {"kind 2 from UA ending now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
       },
       false, false, true},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    const ForeignEmployeeFacts f = ForeignEmployeeFactsOf(*k);
    EXPECT_EQ(IsEuStartCandidate(f), c.eu_start) << c.what;
    EXPECT_EQ(IsNonEuStartCandidate(f), c.non_eu_start) << c.what;
    EXPECT_EQ(IsNonEuEndCandidate(f), c.non_eu_end) << c.what;
  }
  Type_NastVystCiz_obj notice;
  EXPECT_FALSE(StartsAndEndsInSamePeriod(notice));
  auto both = Make([](auto& i) {
    i.rec.f().set_u8(kmen::VSTUPM, 3);
    i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
  });
  notice.SetLinkedRecord(both.get());
  EXPECT_TRUE(StartsAndEndsInSamePeriod(notice));
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

// Items by code of a statement and a notice: the master's items through the
// link, the sex and birth-number forms, the dates of 12006/12007, and
// nothing from the master without a link.
TEST_F(Employee, StatementAndNoticeItemsReadTheLinkedMasterRecord) {
  auto k = Make();
  Type_VpDpp_obj statement = Statement();
  Type_NastVystCiz_obj notice;
  const auto item = [](records::Type_Data_obj& r, int code) {
    double value = 0;
    std::string text;
    const bool found = r.GetItem({}, code, value, text, 0);
    return std::pair{found, text};
  };
  EXPECT_FALSE(item(statement, 377).first);
  EXPECT_FALSE(item(statement, 12199).first);
  EXPECT_EQ(item(notice, 12035).second, "");
  EXPECT_FALSE(item(notice, 41).first);

  statement.SetLinkedRecord(k.get());
  notice.SetLinkedRecord(k.get());
  EXPECT_EQ(item(statement, 377), std::pair(true, k->ItemTextByCode(377, 0)));
  EXPECT_EQ(item(statement, 12199), std::pair(true, std::string("Z")));
  auto man = Make([](master::KmenImage& image) { image.rec.f().set_u8(kmen::POHLAVI, 0); });
  statement.SetLinkedRecord(man.get());
  EXPECT_EQ(item(statement, 12199).second, "M");
  EXPECT_EQ(item(notice, 12006).second, k->ItemTextByCode(41, 0));
  EXPECT_EQ(item(notice, 12007).second, k->ItemTextByCode(636, 0));
  const std::string birth_number = core::TrimSpaces(k->ItemTextByCode(2995, 0));
  ASSERT_FALSE(birth_number.empty());
  EXPECT_EQ(item(notice, 12035).second, birth_number);
  EXPECT_EQ(item(notice, 12036).second, "");
  // The statement's own difference mark is still its own.
  statement.SetDifferences(true, false);
  EXPECT_EQ(item(statement, kVpDppDiffers), std::pair(true, std::string("X")));
}

}  // namespace
}  // namespace pel::payrolldata
