#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/damaged_dbf.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel::payrolldata;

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
  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  pel::core::ScopedProtocolViewer viewer_;
};

TEST_F(IferDbfTest, RowsOfWorkKindOneAreTakenWithTheirLinks) {
  WriteFile(dir_.path() + "IFER.DBF", {{"10", "7.50", "1"}, {"2", "1", "2"}, {"2", "3", "1"}, {"x", "1", "1"}});
  TExtObjectListIferDbf list(dir_.path(), "", "IFER.DBF");
  ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  double value = 0;
  std::string text;
  // Item 8321: the file's row the record came from.
  list.GetItem(0)->GetItemByCode(8321, value, text);
  EXPECT_EQ(text, "1");
  list.GetItem(1)->GetItemByCode(8321, value, text);
  EXPECT_EQ(text, "3");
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

namespace {

// Each item of a row lies where it was counted by hand: the row number and
// the three found values at 0, 130, 134 and 138, the nine texts of 14 bytes
// (length byte first) from byte 4, the first item's last.
// A summary whose header's sizes the file does not bear loads no row, and
// the refusal names the file.
TEST_F(IferDbfTest, ASummaryWhoseHeaderTheFileDoesNotBearLoadsNothing) {
  const std::string path = dir_.path() + "IFER.DBF";
  WriteFile(path, {{"10", "7.50", "1"}, {"2", "3", "1"}});
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  for (const pel::testsupport::DamagedDbf& d : pel::testsupport::DamagedDbfForms(good)) {
    SCOPED_TRACE(d.what);
    host.clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << d.bytes;
    TExtObjectListIferDbf list(dir_.path(), "", "IFER.DBF");
    EXPECT_NE(list.Load(nullptr), pel::core::LoadResult::Loaded);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(host.saw(pel::testsupport::DbfRefusalOf(path))) << host.texts();
    EXPECT_TRUE(host.saw(d.why)) << host.texts();
  }
}

TEST(IferDbfRow, EachItemLiesAtItsPlaceInTheRow) {
  const struct {
    int item;
    std::size_t offset;
  } texts[] = {{8301, 102}, {8302, 4},  {8303, 18}, {8304, 32}, {8305, 46},
               {8306, 60},  {8307, 74}, {8308, 88}, {8309, 116}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.item);
    Type_IferDbf_obj row;
    row.SetText(t.item, "12345678901234567");  // cut to 13 characters
    Type_IferDbf_obj::Buffer b{};
    row.GetRecord(b);
    EXPECT_EQ(b[t.offset], 13);
    EXPECT_EQ(b[t.offset + 1], '1');
    EXPECT_EQ(b[t.offset + 13], '3');
    EXPECT_EQ(row.Text(t.item), "1234567890123");
    const ::platform::FieldInfo* f = ::platform::FindFieldByKey(iferdbf::kFields, std::to_string(t.item));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->offset, t.offset);
    EXPECT_EQ(::platform::FindFieldByCode(iferdbf::kFields, f->code), f);
  }
  Type_IferDbf_obj row;
  row.SetRowNumber(0x01020304);
  row.SetWageItemGroup(5);
  row.SetDepartment(6);
  row.SetEmployeeId(7);
  Type_IferDbf_obj::Buffer b{};
  row.GetRecord(b);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[130], 5);
  EXPECT_EQ(b[134], 6);
  EXPECT_EQ(b[138], 7);
  const struct {
    int item;
    double value;
  } numbers[] = {{8321, 0x01020304}, {8322, 5}, {8323, 6}, {8324, 7}};
  for (const auto& n : numbers) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(row.GetItemByCode(n.item, value, text));
    EXPECT_EQ(value, n.value) << n.item;
  }
  EXPECT_EQ(kIferDbfRecordSize, 142u);
}

}  // namespace
