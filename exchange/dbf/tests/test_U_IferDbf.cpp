#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "exchange/dbf/U_IferDbf.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel::exchange;

namespace {

struct Row {
  std::string worker, hours, kind;
};

// The attendance system's file: the ten fields (or all but the last one
// named `drop`), PC 852 as that system writes it.
void WriteFile(const std::string& path, const std::vector<Row>& rows, const std::string& drop = "") {
  TypStruktDBF def;
  ASSERT_TRUE(DbfTxtWriterInit(def, path, false, 1));
  for (const TDbfFieldDef& f : IferDbfFields()) {
    if (f.Name != drop) {
      ASSERT_TRUE(DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
    }
  }
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "T"));
  for (const Row& r : rows) {
    ASSERT_TRUE(DbfTxtWriterPutField(def, "PRACOVNIK", r.worker));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "HODINY", r.hours));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "DRUHPRAC", r.kind));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "CELK_KC", std::string("1234.5")));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "T"));
  }
  ASSERT_TRUE(DbfTxtWriterClose(def, "T"));
}

class IferDbfTest : public ::testing::Test {
 protected:
  IferDbfTest()
      : host_(std::make_unique<platform::RecordingDialogHost>()),
        viewer_(std::make_unique<pel::core::RecordingProtocolViewer>()) {
    pel::core::SetDecimalSeparator(',');
  }
  pel::testsupport::TempDir dir_;
  platform::ScopedDialogHost host_;
  pel::core::ScopedProtocolViewer viewer_;
};

TEST_F(IferDbfTest, RowsOfWorkKindOneAreTakenWithTheirLinks) {
  WriteFile(dir_.path() + "IFER.DBF", {{"10", "7.50", "1"}, {"2", "1", "2"}, {"2", "3", "1"}, {"x", "1", "1"}});
  TExtObjectListIferDbf list(dir_.path(), "", "IFER.DBF");
  ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetItem(0)->RowNumber(), 1);
  EXPECT_EQ(list.GetItem(1)->RowNumber(), 3);
  double value = 0;
  std::string text;
  list.GetItem(0)->GetItemByCode(8307, value, text);
  EXPECT_EQ(text, "7,50");
  EXPECT_DOUBLE_EQ(value, 7.5);
  list.GetItem(0)->GetItemByCode(8306, value, text);
  EXPECT_EQ(text, "1234,50");
  EXPECT_EQ(value, 0);

  list.GetItem(0)->SetDepartment(12);
  list.GetItem(0)->SetEmployeeId(345);
  list.GetItem(0)->GetItemByCode(8323, value, text);
  EXPECT_EQ(value, 12);
  list.GetItem(0)->GetItemByCode(8324, value, text);
  EXPECT_EQ(text, "345");
  list.GetItem(0)->GetItemByCode(9999, value, text);
  EXPECT_EQ(text, "");

  list.SortByWorker();  // the text that is no number first, as -1
  EXPECT_EQ(list.GetItem(0)->Text(8304), "x");
  EXPECT_EQ(list.GetItem(1)->Text(8304), "2");
  EXPECT_EQ(list.GetItem(2)->Text(8304), "10");
}

TEST_F(IferDbfTest, AFileWithoutARequiredFieldLoadsNothing) {
  WriteFile(dir_.path() + "IFER.DBF", {{"10", "7.50", "1"}}, "HORMOHOD");
  TExtObjectListIferDbf list(dir_.path(), "", "IFER.DBF");
  EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
