// The declaration's view over employees and their personal records: a
// foreigner's date of birth and identity document with its state, nothing
// of them for a Czech employee.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/taxdeclarations/TaxForms.h"

namespace {

using pel::reports::taxdecl::PPDPFO18TableIndexFilter;

class DeclarationView : public pel::testsupport::recap::RecapPeriod {
 protected:
  std::string Item(PPDPFO18TableIndexFilter& view, int row, const char* key) {
    std::string text = "?";
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text));
    return text;
  }
};

TEST_F(DeclarationView, AForeignerGetsHisDateOfBirthAndIdentityDocument) {
  PPDPFO18TableIndexFilter view;
  Fill(view, {{1, {}, {{"Y2abc", "17.05.1984"}, {"Y2h", "1"}}}, {1, {}, {{"Y2abc", "03.02.1990"}}}});
  pel::master::Type_Pers_obj foreign_record;
  for (const auto& [key, text] : {std::pair{"PE002", "OP1"}, {"PE047", "SK"}})
    ASSERT_TRUE(foreign_record.SetItemByKey(key, text));
  pel::master::Type_Pers_obj czech_record;
  ASSERT_TRUE(czech_record.SetItemByKey("PE002", "OP2"));
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(&foreign_record);
  view.EOLKmen->RecordAt(1)->SetPersonalRecord(&czech_record);
  const struct {
    int row;
    const char* key;
    const char* text;
  } cases[] = {
      {0, "Y2abc", "17.05.1984"}, {0, "_Doklad", "OP1 OP,PT"}, {0, "_Stat", "SK"},
      {1, "Y2abc", ""},           {1, "_Doklad", ""},          {1, "_Stat", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Item(view, c.row, c.key), c.text) << c.row << " " << c.key;
  // While the selection list shows the view every key is the base's.
  view.Plain = true;
  EXPECT_EQ(Item(view, 1, "Y2abc"), "03.02.1990");
  view.EOLKmen->RecordAt(0)->SetPersonalRecord(nullptr);
  view.EOLKmen->RecordAt(1)->SetPersonalRecord(nullptr);
}

}  // namespace
