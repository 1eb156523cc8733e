// The columns the employee pick lists fill and the cell text of a picked
// employee: the personal number as it stands, the names trimmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/recordlist/TObject.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/EmployeePicks.h"

using namespace pel;

namespace {

TEST(EmployeePicks, ColumnsAndCellTexts) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  master::Type_Kmen_obj employee;
  employee.m().set_i32(master::kmen::OSCIS, 42);
  employee.m().set_text(master::kmen::PRIJMENI, "Novák   ");
  struct Case {
    const char* column;
    bool filled;
    const char* text;  // the cell text, "?" where the column leaves it as it was
  };
  for (const Case c : {Case{"Y1a", true, "42"}, Case{"Jmeno", true, "Novák"},
                       Case{"Y1b", true, "0"}, Case{"Y10d", true, "0"}, Case{"Y1e", false, "?"},
                       Case{"y1a", false, "?"}}) {
    EXPECT_EQ(tableview::TEmployeePicks::IsEmployeeColumn(c.column), c.filled) << c.column;
    std::string text = "?";
    EXPECT_TRUE(tableview::TEmployeePicks::CellText(&employee, c.column, text)) << c.column;
    EXPECT_EQ(text, c.text) << c.column;
  }
  core::TObject other;
  std::string text = "?";
  EXPECT_FALSE(tableview::TEmployeePicks::CellText(&other, "Y1a", text));
  EXPECT_EQ(text, "?");
  records::FreeDfdFiles();
}

}  // namespace
