// The value lists of the bulk item change filled from the program's own
// lists and files, and the column check refusing a code outside them: one
// listed and one unlisted value per list, over a company period with a
// personnel code list and a place of work on disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkItemValueLists.h"
#include "testsupport/editors/editor_test_support.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::bulk {
namespace {

using pel::editors::master::testing::EditorCompany;

class BulkItemValueLists : public ::testing::Test {
 protected:
  void SetUp() override {
    payrolldata::TExtObjectListPersCis languages(1);
    ASSERT_EQ(languages.Load(nullptr), core::LoadResult::Loaded);
    languages.SetEntry(7, "čeština");
    ASSERT_TRUE(languages.BeginEdit());
    ASSERT_TRUE(languages.SaveAll());
    languages.EndEdit();
    payrolldata::TExtObjectListMvpZuj places;
    ASSERT_EQ(places.Load(nullptr), core::LoadResult::Loaded);
    auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
    place->Fields().set(payrolldata::mvpzuj::MVPCI, 3);
    place->SetMunicipalityName("Adamov");
    place->Fields().set(payrolldata::mvpzuj::MVPZU, 531367);
    places.Add(std::move(place));
    ASSERT_TRUE(places.BeginEdit());
    ASSERT_TRUE(places.SaveAll());
    places.EndEdit();
  }
  // -1 when the changed value passes the column check, else its row (0).
  int Check(const std::string& code, const std::string& value) {
    const TItemColumnSetup setup = ItemColumnSetup(code, true, [this](TItemValueSource source, const std::string&) {
      return StoredValueLines(source, &table_);
    });
    std::vector<std::string> values{value};
    return CheckColumnBeforeSave(code, setup, {"-"}, values, nullptr, false);
  }

  EditorCompany co_;
  tableview::TExtTableIndexFilter table_;
};

TEST_F(BulkItemValueLists, EachListAcceptsItsCodesAndRefusesOthers) {
  // The health-insurer levy list of the table holds insurer 111 besides the
  // unset insurer 99 it always has.
  table_.EnsureLevyLists(1);
  ASSERT_NE(table_.EOLOdvodZdrPoj, nullptr);
  auto vzp = std::make_unique<payrolldata::Type_OdvodZdrPoj_obj>(table_.EOLBankPrij.get(), table_.EOLBankyC.get(),
                                                                  table_.EOLPojistovna.get());
  ASSERT_TRUE(vzp->SetItemByKey("KodPojistovna", "111"));
  table_.EOLOdvodZdrPoj->Add(std::move(vzp));
  struct Case {
    const char* code;
    const char* listed;
    const char* unlisted;
  } cases[] = {
      {"1c", "9", "5"},          // processing categories 1-4 and 9
      {"3f", "22", "10"},        // employment kinds 0-9 and 22
      {"3e", "3", "2"},          // special relationships: no code 2
      {"6a", "3109", "3108"},    // occupations as shipped
      {"6a", "0", "3108"},       // with the "0" line first
      {"PE_KT03", "11", "12"},   // contact kinds 0-11
      {"PE_R2", "12", "13"},     // licence groups 0-12 offered
      {"PE008", "7", "8"},       // personnel code list 1 from its file
      {"PE008", "0", "8"},       // and its "--" entry
      {"40a", "3", "4"},         // the period's places of work
      {"65c", "111", "112"},     // the insurers of the levy list
      {"65c", "99", "112"},
      {"65c", "0", "112"},       // and the "0" added
      {"700a", "0", "5"},        // the creditors: creditor 0 only here
      {"6i", "CZ0806", "CZ0807"},  // the districts (LAU1) as shipped
      {"6i", "--", "CZ0807"},      // with the "--" line first
      {"6d", "131", "132"},        // the school staff categories
      {"6d", "0", "132"},          // with the "0" line first
      {"6d", "1131", "1132"},      // the OZD codes count by their base category
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.code, c.listed), -1) << c.code << " " << c.listed;
    EXPECT_EQ(Check(c.code, c.unlisted), 0) << c.code << " " << c.unlisted;
  }
}

TEST_F(BulkItemValueLists, ListsWithoutDataHereLimitNothing) {
  // The items' built-in code tables have no entries yet; the screen's own
  // lists come from the screen.
  for (const char* code : {"4a", "59b", "3h", "4d"}) EXPECT_EQ(Check(code, "777"), -1) << code;
  EXPECT_TRUE(StoredValueLines(TItemValueSource::Creditors, nullptr).empty());
}

}  // namespace
}  // namespace pel::editors::bulk
