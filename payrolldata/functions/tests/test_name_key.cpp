// The employee's name key from the name items.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/functions/U_MzFunc.h"
#include "records/dfd/DFDFiles.h"

using namespace pel;

// Sets the four name parts as items Y104a to Y104d of a fresh master record, lets BuildNameKey
// form the key and reads it back through NameField.
TEST(NameKey, JoinsTheNamePartsAndCutsAtTwentyCharacters) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    const char* key;
  };
  // Empty parts leave no trailing blank. In the last row 10 letters, a blank and 9 letters fill
  // the 20 exactly, counted in letters and not UTF-8 bytes.
  const Case cases[] = {
      {"Novák", "Jan", "", "", "Novák Jan"},
      {"Čermáková", "Šárka", "ml.", "", "Čermáková Šárka ml."},
      {"Bartoloměj", "Nepomucký", "ml.", "z Dvora", "Bartoloměj Nepomucký"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    master::Type_Kmen_obj employee;
    ASSERT_TRUE(employee.SetItemByKey("Y104a", c.a));
    ASSERT_TRUE(employee.SetItemByKey("Y104b", c.b));
    ASSERT_TRUE(employee.SetItemByKey("Y104c", c.c));
    ASSERT_TRUE(employee.SetItemByKey("Y104d", c.d));
    payrolldata::BuildNameKey(employee);
    EXPECT_EQ(employee.NameField(), c.key);
  }
  records::FreeDfdFiles();
}
