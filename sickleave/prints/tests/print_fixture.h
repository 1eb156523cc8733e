#pragma once
// Cases and notices of the 2025 layout built in memory for the sick-leave
// prints, over the report company of the tests ("Zkušební firma s.r.o.",
// IČO 1234). Items the records do not answer (the attachment's, which its
// editor binds) are given per case and code.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/codepages/code_pages.h"
#include "sickleave/prints/PrintItems.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::sickleave::prints::testing {

inline core::TYPDATUM Date(int day, int month, int year) {
  core::TYPDATUM d{};
  d.DEN = static_cast<std::uint8_t>(day);
  d.MES = static_cast<std::uint8_t>(month);
  d.ROK = static_cast<std::uint16_t>(year);
  return d;
}

inline std::string Cp1250(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

class SickLeavePrintTest : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P002", "1234"));
    ASSERT_TRUE(p.SetItemByKey("P088", "9876543210"));
    ASSERT_TRUE(p.SetItemByKey("P059", "111"));
  }
  void SetUp() override {
    ReportCompanyTest::SetUp();
    notices = std::make_unique<NoticeList>(period.path("MZ_DPN25.DTA"));
    cases = std::make_unique<CaseList>(*notices);
    (void)SetCaseItemReader([this](const Case& c, int code, int selector, std::string& text) {
      if (const auto own = items.find(&c); own != items.end())
        if (const auto it = own->second.find(code); it != own->second.end()) {
          if (throw_on_code == code) throw std::runtime_error("item " + std::to_string(code));
          text = it->second;
          return true;
        }
      if (throw_on_code == code) throw std::runtime_error("item " + std::to_string(code));
      return DefaultCaseItem(c, code, selector, text);
    });
  }
  void TearDown() override {
    (void)SetCaseItemReader({});
    (void)SetNoticeItemReader({});
    cases.reset();
    notices.reset();
    ReportCompanyTest::TearDown();
  }

  // A notice of the case with its decision number, kind and benefit kind,
  // the employee "Novák Jan".
  Notice& AddNotice(const std::string& decision, int kind, int benefit, std::int32_t case_id) {
    auto n = std::make_unique<Notice>();
    n->SetDecisionNumber(decision);
    n->SetKind(static_cast<std::uint8_t>(kind));
    n->SetBenefitKind(static_cast<std::uint8_t>(benefit));
    n->SetInternalId(case_id);
    n->SetNotificationId(std::to_string(100 + kind));
    n->Fields().set(sickleave::dpn25::EMPLOYEE_SURNAME, Cp1250("Novák"));
    n->Fields().set(sickleave::dpn25::EMPLOYEE_FIRST_NAME, "Jan");
    Notice& ref = *n;
    notices->Add(std::move(n));
    return ref;
  }

  // A case of a start and an attachment.
  Case& AddCase(const std::string& decision, int benefit, std::int32_t case_id) {
    auto c = std::make_unique<Case>();
    c->start = &AddNotice(decision, 1, benefit, case_id);
    c->attachment = &AddNotice(decision, 4, benefit, case_id);
    Case& ref = *c;
    cases->Add(std::move(c));
    return ref;
  }

  std::unique_ptr<NoticeList> notices;
  std::unique_ptr<CaseList> cases;
  std::map<const Case*, std::map<int, std::string>> items;
  int throw_on_code = 0;
};

inline bool AnyPageHas(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (testsupport::PageHas(p, text)) return true;
  return false;
}

}  // namespace pel::sickleave::prints::testing
