// The wage tariff table: unused grades left out, the rates as items, and a
// save that writes the used grades and cuts the file.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/wage_tariffs.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/bytes/record.h"
#include "records/layouts/mztarif.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;

namespace {

// One test takes the tariff table through its life: a missing file, three raw records made by
// grade, and a save. TObjectListMzTarif reads its file while it is being constructed, with no
// separate Load, so the bytes must be on disk before the list is declared. Saving runs between
// BeginEdit and EndEdit, as with the other lists.
std::vector<std::uint8_t> grade(std::uint8_t g, std::int32_t monthly, std::int32_t hourly_hundredths) {
  std::vector<std::uint8_t> r(kMzTarifRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(mztarif::STUP, g);
  rec.set(mztarif::SZMES, monthly);
  // The hourly rate is stored in hundredths: 12550 here is read back as 125.5 through SzHod.
  rec.set(mztarif::SZHOD, hourly_hundredths);
  return r;
}

}  // namespace

TEST(TariffTable, UsedGradesLoadAndSaveCuts) {
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 16, .month = 1}};
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const std::string path = company.params().GetTariffTablePath();
  // The folder has to exist first, because building the empty list below creates the file in it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    TObjectListMzTarif empty;  // a new company: an empty table
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
  std::vector<std::uint8_t> bytes;
  // Grade 0 marks an unused record. It stands in the middle, so that leaving it out moves grade 2
  // from place 2 to place 1.
  for (const auto& r : {grade(1, 21000, 12550), grade(0, 99, 99), grade(2, 23000, 13700)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  // The stream is a temporary and closes at the end of this statement, so the list on the next
  // line reads the complete file.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TObjectListMzTarif list;
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(1)->Grade(), 2);
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("SzMes"), 21000);
  EXPECT_DOUBLE_EQ(list.RecordAt(0)->ItemValue("SzHod"), 125.5);
  // An index just past the end gives null and does not throw.
  EXPECT_EQ(list.RecordAt(2), nullptr);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  list.EndEdit();
  auto expected = grade(1, 21000, 12550);
  const auto second = grade(2, 23000, 13700);
  expected.insert(expected.end(), second.begin(), second.end());
  // Three records of 9 bytes were 27 bytes. Without the cut to 18, the old third record would
  // remain behind the two written ones.
  EXPECT_EQ(file_bytes(path), expected);  // 18 bytes
}
