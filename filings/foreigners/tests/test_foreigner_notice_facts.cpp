// What a document is filled from, read from the records themselves: the
// notice, the master record it names (by the item codes the documents use)
// and the company parameters.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "filings/foreigners/CizInformaceXml.h"
#include "filings/foreigners/ForeignerNoticeFacts.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/Type_Param_obj.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::foreigners {
namespace {

class ForeignerNoticeFactsOfRecords : public ::testing::Test {
 protected:
  ForeignerNoticeFactsOfRecords() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~ForeignerNoticeFactsOfRecords() override { records::FreeDfdFiles(); }
  void Set(records::Type_Data_obj& r, int code, const char* text) {
    ASSERT_TRUE(r.SetItemByCode(code, 0, text)) << code;
  }
  // The birth number is kept in two parts; item 2995 reads them as one.
  static void SetBirthNumber(master::Type_Kmen_obj& employee, const char* first, const char* second) {
    master::KmenImage image = employee.Image();
    auto f = image.rec.f();
    f.set_text(master::kmen::RODNECIS1, first);
    f.set_text(master::kmen::RODNECIS2, second);
    employee.SetRecord(image, false);
  }
};

TEST_F(ForeignerNoticeFactsOfRecords, MasterItemsBirthNumberKindAndCompany) {
  master::Type_Kmen_obj employee;
  Set(employee, 377, "Novák");
  Set(employee, 378, "Jan");
  SetBirthNumber(employee, "851145", "1234");
  {
    master::KmenImage image = employee.Image();
    image.rec.f().set_text(master::kmen::STOBCANSTVI, "SK");
    image.rec.f().set_text(master::kmen::ADRESASTAT, "CZ");
    employee.SetRecord(image, false);
  }
  Set(employee, 41, "01.03.2026");
  payrolldata::Type_NastVystCiz_obj notice;
  notice.SetLabourOfficeBranch(14);
  notice.SetForeignerStatus(13);
  notice.SetRequestId("  REQ-7 ");
  params::Type_Param_obj company;
  ASSERT_TRUE(company.SetItemByKey("P001", "Stavby Brno s.r.o."));
  ASSERT_TRUE(company.SetItemByKey("P002", "12345"));

  const TForeignerFacts f = ForeignerFactsOf(notice, employee, &company, nullptr);
  EXPECT_EQ(f.surname, "Novák");
  EXPECT_EQ(f.first_name, "Jan");
  // The codes, not the names the screens show.
  EXPECT_EQ(f.citizenship, "SK");
  EXPECT_EQ(f.country, "CZ");
  // 45 as the fifth and sixth characters: an insurance record number.
  EXPECT_EQ(f.birth_number, "");
  EXPECT_EQ(f.insurance_number, "8511451234");
  EXPECT_EQ(f.work_from, (core::TYPDATUM{1, 3, 2026}));
  EXPECT_EQ(f.branch, 14);
  EXPECT_EQ(f.status, 13);
  EXPECT_EQ(f.request_id, "REQ-7");
  EXPECT_EQ(f.company_name, "Stavby Brno s.r.o.");
  EXPECT_EQ(f.company_id, "00012345");
  EXPECT_FALSE(f.has_personal_record);
  // The notice is left unlinked as it came.
  EXPECT_EQ(notice.GetLinkedRecord(), nullptr);

  SetBirthNumber(employee, "851109", "1234");
  const TForeignerFacts g = ForeignerFactsOf(notice, employee, nullptr, nullptr);
  EXPECT_EQ(g.birth_number, "8511091234");
  EXPECT_EQ(g.insurance_number, "");
  EXPECT_EQ(g.company_id, "");
}

// Each text the documents take from the master record, set by its code and
// found where the documents look for it.
TEST_F(ForeignerNoticeFactsOfRecords, AddressAndJobItemsByTheirCodes) {
  master::Type_Kmen_obj employee;
  struct Item {
    int code;
    const char* text;
    std::string TForeignerFacts::*field;
  };
  const Item items[] = {
      {385, "Hlavná", &TForeignerFacts::street},          {386, "12", &TForeignerFacts::house_number},
      {387, "Bratislava", &TForeignerFacts::town},        {388, "811 01", &TForeignerFacts::postcode},
      {439, "3", &TForeignerFacts::orientation_number},  {899, "Dlouhá", &TForeignerFacts::contact_street},
      {900, "740", &TForeignerFacts::contact_house},     {901, "5b", &TForeignerFacts::contact_orientation},
      {902, "Praha", &TForeignerFacts::contact_town},    {903, "110 00", &TForeignerFacts::contact_postcode},
      {31, "71111", &TForeignerFacts::cz_isco},          {35, "K", &TForeignerFacts::education},
      {377, "Nováková", &TForeignerFacts::surname},
  };
  for (const Item& i : items) Set(employee, i.code, i.text);
  payrolldata::Type_NastVystCiz_obj notice;
  const TForeignerFacts f = ForeignerFactsOf(notice, employee, nullptr, nullptr);
  for (const Item& i : items) EXPECT_EQ(f.*i.field, i.text) << i.code;
}

// The list screen's rows as the writer reads them: the current index list
// of the notices, each employee found by ID, and the index list set back.
TEST_F(ForeignerNoticeFactsOfRecords, NoticeListSelectionFollowsTheCurrentIndexList) {
  master::TExtObjectListKmen employees;
  for (const auto& [id, surname] : {std::pair{7, "Dvořák"}, std::pair{12, "Novák"}}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, id);
    image.rec.f().set_text(master::kmen::PRIJMENI, surname);
    k->SetRecord(image, false);
    employees.Add(std::move(k));
  }
  payrolldata::TExtObjectListNastVystCiz notices(5, 0);
  for (int id : {12, 7, 40}) {
    auto n = std::make_unique<payrolldata::Type_NastVystCiz_obj>();
    n->SetEmployeeId(id);
    notices.Add(std::move(n));
  }
  // The user ticked the second and third notice.
  const int ticked = notices.CreateFilteredIndexList([](core::TObject*, int index) { return index > 0; });
  notices.NastavAktualIndexOL(ticked);

  TForeignerNoticeListSelection selection(notices, employees, nullptr, nullptr, ticked);
  ASSERT_EQ(selection.CurrentCount(), 2);
  const std::optional<TForeignerFacts> first = selection.NoticeFacts(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->surname, "Dvořák");
  EXPECT_EQ(first->employee_id, 7);
  // Employee 40 has no master record.
  EXPECT_EQ(selection.NoticeFacts(1), std::nullopt);
  EXPECT_EQ(selection.NoticeEmployeeId(1), 40);
  EXPECT_TRUE(selection.HasIndexToRestore());
  selection.RestoreIndex();
  EXPECT_EQ(notices.PrectiIndexOL(), -1);
  EXPECT_EQ(selection.CurrentCount(), 3);

  TForeignerNoticeListSelection unsaved(notices, employees, nullptr, nullptr, -1);
  EXPECT_FALSE(unsaved.HasIndexToRestore());
}

}  // namespace
}  // namespace pel::filings::foreigners
