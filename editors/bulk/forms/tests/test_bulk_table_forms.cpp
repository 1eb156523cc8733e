// The dispatcher's form numbers count from 0 while the action codes count
// from 1001: the levy change (1140), the user-defined item definitions
// (1125) and the bulk item grid (1126) must sit at 139, 124 and 125, not at
// the neighbouring forms.
#include <gtest/gtest.h>

#include "editors/bulk/forms/BulkTableForms.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::bulk {
namespace {

TEST(BulkTableForms, RegisteredUnderTheActionCodesForms) {
  RegisterBulkChangeTableForms();
  struct Case {
    int form;
    bool registered;
  };
  for (const Case& c : {Case{1115 - 1001, true}, Case{1116 - 1001, true}, Case{1117 - 1001, true},
                        Case{1125 - 1001, true}, Case{1126 - 1001, true}, Case{1140 - 1001, true},
                        Case{117, false}, Case{126, false}, Case{140, false}})
    EXPECT_EQ(tableview::TableFormOpener(c.form) != nullptr, c.registered) << c.form;
  tableview::ClearTableFormOpeners();
}

}  // namespace
}  // namespace pel::editors::bulk
