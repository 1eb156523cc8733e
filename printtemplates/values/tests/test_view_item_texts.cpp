#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/codepages/code_pages.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wageitems/WageItems.h"
#include "printtemplates/values/ViewItemTexts.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/editors/editor_test_support.h"
#include "testsupport/fixtures/group_records.h"

namespace pel::printtemplates::values::testing {
namespace {

using rtf::AbbrevItemValue;
using rtf::TextItemValue;

// A personnel code list file: 45-byte entries, a number and a text of at
// most 40 characters after its length byte.
void WritePersonnelCodes(int kind, const std::vector<std::pair<std::int32_t, std::string>>& entries) {
  std::string file;
  for (const auto& [number, text] : entries) {
    std::string record(payrolldata::kCisRecordLength, '\0');
    for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((number >> (8 * b)) & 0xFF);
    const auto bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
    record[4] = static_cast<char>(bytes.size());
    record.replace(5, bytes.size(), std::string(bytes.begin(), bytes.end()));
    file += record;
  }
  samples::write_file_at(payrolldata::PersonnelCodeListPath(kind), file);
}

// (The fixture writes department names in the wrong code page, so they
// stay plain.) The company of May 2026: its departments and a personnel code list on
// disk, read by the texts on first need; the job functions, employee groups,
// wage-item names and deduction kinds already in the view, as a list screen
// that showed them left them.
class ViewItemTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.WriteCostCentres({{1, "Lisovna"}, {12, "Sklad"}});
    WritePersonnelCodes(2, {{3, "Brno"}, {5, "Ostrava"}});

    view_.EOLExtCis = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
    payrolldata::Type_ExtCis_obj::Buffer none{};
    auto function = std::make_unique<payrolldata::Type_ExtCis_obj>(none);
    (void)function->SetItemByKey("ID", "4");
    (void)function->SetItemByKey("Zkr", "účetní");
    (void)function->SetItemByKey("Obsah", "mzdová účetní");
    view_.EOLExtCis->Add(std::move(function));

    view_.EOLSkupZam = std::make_unique<records::TExtObjectListSkupZam>();
    auto group = std::make_unique<records::Type_SkupZam_obj>();
    testsupport::SetGroupNumber(*group, 2);
    group->SetGroupName("Dělníci");
    view_.EOLSkupZam->Add(std::move(group));

    view_.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    auto wage = std::make_unique<payrolldata::Type_NazMPol_obj>();
    wage->SetNumber(20);
    wage->SetAbbreviation("Prémie");
    wage->SetName("Prémie měsíční");
    view_.EOLNazMPol->Add(std::move(wage));

    view_.EnsureUnits();
    view_.EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(view_.EOLNazUt.get(), 1);
    auto deduction = std::make_unique<payrolldata::Type_UcSraz_obj>(view_.EOLNazUt.get());
    (void)deduction->SetItemByKey("DruhS", "5");
    (void)deduction->SetItemByKey("NazSr", "Výživné na dítě");
    (void)deduction->SetItemByKey("ZkrSr", "Výživné");
    view_.EOLUcSraz->Add(std::move(deduction));
  }

  editors::master::testing::EditorCompany company_;
  tableview::TExtTableIndexFilter view_;
};

TEST_F(ViewItemTexts, CodedItemsShowTheTextsOfTheirLists) {
  printtemplates::values::ViewItemTexts texts(view_, 2026);
  struct Case {
    const char* item;
    const char* raw;
    const char* text;
  };
  const Case cases[] = {
      {"56c", "1", "starobní důchod"},      // fixed table of the item
      {"56c", " 01 ", "starobní důchod"},   // the raw value read as a number
      {"2e", "1", "žena"},
      {"2d", "2", "ženatý/vdaná"},
      {"4c", "1", "hodinová"},
      {"10e", "0", "není"},
      {"6e", "K", "úplné střední všeobecné vzdělání"},  // a code that is a letter
      {"10d", "10", "PP od příštího měsíce"},
      {"6c", "4", "mzdová účetní"},
      {"PE009", "5", "Ostrava"},
      {"PE009", "0", "--"},  // the list's own entry of no choice
      {"1b", "12", "Sklad"},
      {"59b", "1", "Lisovna"},
      {"1f", "2", "Dělníci"},
      {"3j", "1", "Ano"},
      {"3j", "0", "Ne"},
      {"13c", "20", "Prémie měsíční"},       // a standing wage item's kind
      {"Y705b", "5", "Výživné na dítě"},     // a deduction list code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextItemValue(tableview::TextItemName(c.item), c.raw, texts), c.text) << c.item << " " << c.raw;
  }
}

TEST_F(ViewItemTexts, AbbreviationsOfCodedItems) {
  printtemplates::values::ViewItemTexts texts(view_, 2026);
  EXPECT_EQ(AbbrevItemValue(tableview::AbbrevItemName("6c"), "4", texts), "účetní");
  EXPECT_EQ(AbbrevItemValue(tableview::AbbrevItemName("14c"), "20", texts), "Prémie");
  EXPECT_EQ(AbbrevItemValue(tableview::AbbrevItemName("Y705b"), "5", texts), "Výživné");
  EXPECT_EQ(AbbrevItemValue(tableview::AbbrevItemName("3f"), "2", texts), "dohoda o provedení práce");
}

TEST_F(ViewItemTexts, UnknownCodesEmptyValuesAndUnknownItemsGiveNoText) {
  printtemplates::values::ViewItemTexts texts(view_, 2026);
  struct Case {
    const char* name;
    const char* raw;
  };
  const Case cases[] = {
      {"TXT_56c", "9"},      // not in the fixed table
      {"TXT_56c", ""},       // an empty value
      {"TXT_6c", ""},        {"TXT_6c", "77"},   {"TXT_PE009", "4"}, {"TXT_PE009", ""},
      {"TXT_1b", "99"},      {"TXT_1b", ""},     {"TXT_1f", "7"},    {"TXT_12b", "0"},
      {"TXT_12b", ""},       {"TXT_Y705b", "6"}, {"TXT_10d", "4"},   {"TXT_10d", "abc"},
      {"TXT_12a", "5"},      // an item without a text form
      {"ZKR_6c", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextItemValue(c.name, c.raw, texts), "") << c.name << " '" << c.raw << "'";
  EXPECT_EQ(AbbrevItemValue("ZKR_6c", "", texts), "");
  EXPECT_EQ(AbbrevItemValue("ZKR_12b", "0", texts), "");
  EXPECT_TRUE(texts.FixedTable("12a").empty());
}

TEST(FixedItemTable, EachCodedItemHasItsTableOfTheYear) {
  struct Case {
    const char* item;
    std::size_t entries;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"56c", 8, "0...není důchodce", "7...sirotčí důchod"},
      {"10e", 34, "0...není", nullptr},
      {"4c", 3, "0...měsíční", "2...měsíční na plný úvazek"},
      {"2e", 2, "0...muž", "1...žena"},
      {"2d", 7, "0...nezadáno", nullptr},
      {"6e", 17, "-...nevyplněno", "Z...Nerelevantní"},
      {"3f", 11, "0...pracovní poměr", nullptr},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> table = FixedItemTable(c.item, 2026);
    ASSERT_EQ(table.size(), c.entries) << c.item;
    EXPECT_EQ(table.front(), c.first) << c.item;
    if (c.last != nullptr) {
      EXPECT_EQ(table.back(), c.last) << c.item;
    }
  }
  EXPECT_EQ(FixedItemTable("10e", 2026).back().substr(0, 5), "33...");
  EXPECT_EQ(FixedItemTable("56c", 2024).size(), 7u);  // the pensioner kind 4 came later
  EXPECT_TRUE(FixedItemTable("1b", 2026).empty());
}

TEST_F(ViewItemTexts, ListsAreReadOnceAndLiveWithTheView) {
  view_.EOLNazUt.reset();
  {
    printtemplates::values::ViewItemTexts texts(view_, 2026);
    EXPECT_EQ(texts.DepartmentName(12), "Sklad");
    EXPECT_EQ(texts.PersonnelCodeText(2, "3"), "Brno");
    // Written after the first read: the lists as read stay.
    company_.WriteCostCentres({{12, "Expedice"}});
    WritePersonnelCodes(2, {{3, "Praha"}});
    EXPECT_EQ(texts.DepartmentName(12), "Sklad");
    EXPECT_EQ(texts.PersonnelCodeText(2, "3"), "Brno");
  }
  ASSERT_TRUE(view_.EOLNazUt);
  EXPECT_EQ(view_.EOLNazUt->NameByNumber(12), "Sklad");
}

TEST_F(ViewItemTexts, MissingListsGiveNoTextAndAreNotReadAgain) {
  view_.EOLSkupZam.reset();
  view_.EOLExtCis.reset();
  printtemplates::values::ViewItemTexts texts(view_, 2026);
  EXPECT_EQ(texts.PersonnelCodeText(4, "1"), "");  // no file of list 4
  EXPECT_EQ(texts.JobPositionText("4"), "");
  EXPECT_EQ(texts.JobPositionAbbrev("4"), "");
  EXPECT_EQ(texts.GroupName(2), "");
  WritePersonnelCodes(4, {{1, "Pozdě"}});
  EXPECT_EQ(texts.PersonnelCodeText(4, "1"), "");
}

}  // namespace
}  // namespace pel::printtemplates::values::testing
