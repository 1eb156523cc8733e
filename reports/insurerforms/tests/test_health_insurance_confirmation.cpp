// The employer's confirmation of health-insurance bases and premiums run by
// its number: the year split by insurer (one insurer, a move in April, an
// insurer only from a later month, a third insurer), the amounts grouped by
// thousands, the months it covers before and after the computation, and the
// stamp.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "reports/insurerforms/U_S_VZZP.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"
#include "reports/recap/tests/recap_fixture.h"

namespace pel::reports::insurerforms {
namespace {

using testsupport::PageHas;
using samples::RunEmployee;
using testsupport::recap::Value;
using testsupport::statistics::SheetEmployee;

// Months from..to with this insurer, base and premium.
void Months(std::vector<Value>& sheet, int from, int to, std::int32_t insurer, std::int32_t base,
            std::int32_t premium) {
  for (int m = from; m <= to; ++m) {
    sheet.push_back({"pd_Pojistovna", insurer, m});
    sheet.push_back({"M_ZaklPojZdrav", base, m});
    sheet.push_back({"S_ZdrPoj", premium, m});
  }
}

SheetEmployee HealthInsuranceConfirmationPerson(const char* surname, std::vector<Value> sheet) {
  SheetEmployee e{1, std::move(sheet)};
  e.person = [surname](RunEmployee& r) { r.surname = core::ScrambleStoredText(surname); };
  return e;
}

class HealthInsuranceConfirmation : public testsupport::insurerforms::InsurerFormRun {
 protected:
  void TearDown() override {
    FreeHealthInsuranceConfirmation();
    InsurerFormRun::TearDown();
  }
  // May of the year after its computation, or `month` before or after it:
  // the employees' years.
  void Company(int month = 5, bool computed = true) {
    std::vector<Value> one, moved, joined, three, big;
    Months(one, 1, 5, 111, 20000, 900);
    Months(moved, 1, 3, 111, 30000, 1350);
    Months(moved, 4, 5, 201, 30000, 1350);
    Months(joined, 1, 1, 0, 0, 0);
    Months(joined, 2, 2, 0, 500, 45);
    Months(joined, 3, 5, 211, 10000, 450);
    Months(three, 1, 2, 111, 10000, 450);
    Months(three, 3, 3, 201, 10000, 450);
    Months(three, 4, 5, 205, 10000, 450);
    Months(big, 1, 1, 111, 1234567, 166667);
    Sheets(month,
           {HealthInsuranceConfirmationPerson("Dvorak", one), HealthInsuranceConfirmationPerson("Mala", moved), HealthInsuranceConfirmationPerson("Novy", joined), HealthInsuranceConfirmationPerson("Trojan", three),
            HealthInsuranceConfirmationPerson("Velky", big)},
           month, month);
    // The month's computation done or not (P023).
    PutParameterByte("VYPOCETMEZD", computed ? 1 : 0);
    WriteBankCodeList();
  }
};

// Each employee's confirmation on his own page, section A the insurer of
// January, section B the one he moved to; the amounts grouped by
// thousands. A third insurer is told once and the confirmation still
// prints the sums gathered before it.
TEST_F(HealthInsuranceConfirmation, TheYearSplitByInsurer) {
  Company();
  const auto pages = testsupport::CapturePreviewPages([] { PrintHealthInsuranceConfirmation(); });
  ASSERT_EQ(pages.size(), 5u) << dialogs->texts() << ::testing::PrintToString(pages);
  const reportengine::TSestVystup* out = OutputOf(HealthInsuranceConfirmationJob());
  ASSERT_NE(out, nullptr);
  const struct {
    const char* name;
    std::vector<const char*> has, lacks;
  } cases[] = {
      // One insurer all year: B empty, its amounts 0.
      {"Dvorak", {"111 -", "100 000", "4 500"}, {"201 -", "205 -", "211 -"}},
      // From 111 to 201 in April: A January to March, B April and May.
      {"Mala", {"111 -", "201 -", "90 000", "4 050", "60 000", "2 700"}, {"150 000"}},
      // No insurer in January: A is none, the month before joining still
      // adds to it; the insurer he joined is B.
      {"Novy", {"211 -", "500", "45", "30 000", "1 350"}, {"0 -", "111 -"}},
      // A third insurer in April: the sums of January to March.
      {"Trojan", {"111 -", "201 -", "20 000", "900", "10 000", "450"}, {"205 -", "30 000"}},
      {"Velky", {"1 234 567", "166 667"}, {"1234567"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& page = pages[i];
    EXPECT_TRUE(PageHas(page, cases[i].name)) << ::testing::PrintToString(page);
    for (const char* text : cases[i].has) EXPECT_TRUE(PageHas(page, text)) << text << ::testing::PrintToString(page);
    for (const char* text : cases[i].lacks) EXPECT_FALSE(PageHas(page, text)) << text;
    EXPECT_TRUE(PageHas(page, "za rok 2026"));
    EXPECT_TRUE(ElementHas(*out, static_cast<int>(i), "za kalendářní rok 2026 činí výše uvedené částky."));
  }
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(dialogs->entries()[0].message.text,
            "V záznamech máme od 1. měsíce pojišťovnu: 111, od 3. měsíce: 201 a od 4. měsíce: 205\r"
            "Tři pojišťovny během roku míti nelze");
}

// Before the month's computation the confirmation covers the months up to
// the one before, after saying so; in January there is nothing to confirm.
TEST_F(HealthInsuranceConfirmation, BeforeTheComputationTheMonthBefore) {
  Company(3, false);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(124, &shown);
  ASSERT_EQ(pages.size(), 5u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "40 000")) << ::testing::PrintToString(pages[0]);  // January and February
  EXPECT_FALSE(PageHas(pages[0], "60 000"));
  EXPECT_FALSE(PageHas(pages[3], "201 -"));  // the second insurer came only in March
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Info");
  EXPECT_EQ(dialogs->entries()[0].message.text,
            "Mzdy jsou nastaveny ve stavu IN-před výpočtem.\rData ve formuláři budou ke stavu OUT předchozího měsíce");

  dialogs->clear();
  Company(1, false);
  EXPECT_TRUE(testsupport::RunReportPages(124, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text,
            "Mzdy jsou nastaveny v lednu IN-před výpočtem.\rTento formulář vytvořte buď po výpočtu nebo v prosinci "
            "předchozího roku");
}

// The selection list "S43T" decides who gets a confirmation; leaving it
// ends the run without a word. The printed PDF is sound and its amounts
// and the legal sentence (an element without height of its own) are text. The stamp is asked for when there is one and placed only when
// wanted.
TEST_F(HealthInsuranceConfirmation, ChosenEmployeesThePdfAndTheStamp) {
  Company();
  std::string key;
  bool cancel = true;
  (void)SetReportEmployeeSelector([&](tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
    key = selection_key;
    if (cancel) return false;
    list = v.EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) {
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e && e->EmployeeId() == 102;
        },
        -1);
    return true;
  });
  EXPECT_TRUE(testsupport::CapturePreviewPages([] { PrintHealthInsuranceConfirmation(); }).empty());
  EXPECT_EQ(key, "S43T");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  FreeHealthInsuranceConfirmation();

  cancel = false;
  const auto pages = testsupport::CapturePreviewPages([] { PrintHealthInsuranceConfirmation(); });
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Mala"));
  const reportengine::TSestVystup* out = OutputOf(HealthInsuranceConfirmationJob());
  ASSERT_NE(out, nullptr);
  const std::string text = PdfText(*out, "vzzp.pdf");
  EXPECT_NE(text.find("90 000"), std::string::npos) << text;
  EXPECT_NE(text.find("Potvrzení zaměstnavatele"), std::string::npos) << text;
  EXPECT_NE(text.find("uvedené částky"), std::string::npos) << text;

  const std::string stamp = base::StartParams().GetStampImagePath(2);
  const auto layout = [] {
    std::ostringstream s;
    BuildHealthInsuranceConfirmationLayout(s);
    return s.str();
  };
  dialogs->clear();
  EXPECT_EQ(layout().find(stamp), std::string::npos);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  WritePicture(stamp);
  for (const auto answer : {::platform::Answer::Yes, ::platform::Answer::No}) {
    SCOPED_TRACE(answer == ::platform::Answer::Yes);
    dialogs->clear();
    dialogs->queue_answer(answer);
    EXPECT_EQ(layout().find(stamp) != std::string::npos, answer == ::platform::Answer::Yes);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete tiskout i s razítkem ?");
  }
  std::filesystem::remove(stamp);
}

// The insurers print as code and the short name of their levy recipient
// (the code alone when there is none); the values are worked out once an
// employee, so a third insurer is told once however often they are asked.
class HealthInsuranceConfirmationValues : public testsupport::recap::RecapPeriod {
 protected:
  payrolldata::TExtObjectListBankPrik payers;
  payrolldata::TExtObjectListBankPrij payees{&payers, false};
  payrolldata::TExtObjectListBankyC banks;
  payrolldata::TExtObjectListPojistovna insurers;
};

TEST_F(HealthInsuranceConfirmationValues, InsurerNamesAndAThirdInsurerToldOnce) {
  std::vector<Value> three;
  Months(three, 1, 1, 111, 10000, 450);
  Months(three, 2, 2, 201, 20000, 900);
  Months(three, 3, 3, 205, 30000, 1350);
  PZamTTableIndexFilter view;
  Fill(view, {testsupport::recap::Person{1, three}});
  view.EOLOdvodZdrPoj = std::make_unique<payrolldata::TExtObjectListOdvodZdrPoj>(&payees, &banks, &insurers);
  auto recipient = std::make_unique<payrolldata::Type_OdvodZdrPoj_obj>(&payees, &banks, &insurers);
  ASSERT_TRUE(recipient->SetItemByKey("KodPojistovna", "201"));
  ASSERT_TRUE(recipient->SetItemByKey("ZpZkr", "CPZP"));
  view.EOLOdvodZdrPoj->Add(std::move(recipient));
  view.LastMonth = 3;
  const auto value = [&view](const char* key) {
    double v = 0;
    std::string text;
    (void)view.GetRowItemByKey(0, key, -1, v, text);
    return text;
  };
  // Until the employees are chosen every key is the base's.
  EXPECT_EQ(value("_VZ1"), "");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  view.Computed = true;
  const struct {
    const char* key;
    const char* text;
  } cases[] = {{"_Poj1", "111 - "}, {"_Poj2", "201 - CPZP"}, {"_VZ1", "10000"}, {"_VZ2", "20000"},
               {"_Pojist1", "450"},  {"_Pojist2", "900"}};
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) EXPECT_EQ(value(c.key), c.text) << c.key;
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Chyba");
}

}  // namespace
}  // namespace pel::reports::insurerforms
