// The deviation code conversion: a new empty table, exact look-ups, entries
// whose deviation kind is gone, and a save of three entries.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/deviation_conversion.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/prevodch.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;

namespace {

// Builds one raw table entry: a length byte at offset 0, the code's bytes from offset 1, and the
// deviation number at its layout offset. The remaining bytes stay zero, so whole files can be
// compared byte for byte. The length is not checked here, so a code must fit the text field of the
// record.
std::vector<std::uint8_t> prevOdchEntry(const std::string& code, std::int32_t deviation) {
  std::vector<std::uint8_t> r(kPrevOdchFileRecordLength, 0);
  r[0] = static_cast<std::uint8_t>(code.size());
  std::copy(code.begin(), code.end(), r.begin() + 1);
  platform::ByteView(r).set(prevodch::ODCHYLKA, deviation);
  return r;
}

}  // namespace

TEST(DeviationConversion, LookUpsAndSave) {
  // Declared first so that it is destroyed last and stays in place while the lists below are in
  // use.
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 18, .month = 1}};
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  TExtObjectListOdchylky deviations;
  ASSERT_EQ(deviations.Load(nullptr), core::LoadResult::Loaded);
  // Two kinds are needed because "NEM" and "nem" must lead to different numbers; with one kind an
  // inexact look-up could go unnoticed.
  ASSERT_GE(deviations.Count(), 2);
  const std::int16_t known = deviations.GetItem(0)->GetCode();
  const std::int16_t other = deviations.GetItem(1)->GetCode();
  const std::string path = company.params().GetPrevOdchTablePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    // Constructing the list on a missing table creates a file of zero bytes. The block ends this
    // list before the test writes its own file over the same path.
    TObjectListPrevOdch empty(&deviations);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
  std::vector<std::uint8_t> bytes;
  // 9999 plays the kind that no longer exists, so the test relies on the loaded deviation list not
  // having that number.
  for (const auto& r : {prevOdchEntry("NEM", known), prevOdchEntry("nem", other), prevOdchEntry("ZRUS", 9999), prevOdchEntry("X", known)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  // The stream is a temporary, so it is closed at the end of this statement and the list below
  // reads a complete file.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  TObjectListPrevOdch list(&deviations);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(OutputCodeFor(list, "NEM"), known);
  EXPECT_EQ(OutputCodeFor(list, "nem"), other);  // exact: capitals are another code
  EXPECT_EQ(OutputCodeFor(list, "ZRUS"), 0);     // its deviation kind is gone
  EXPECT_EQ(FindByInputCode(list, "Nem"), nullptr);
  EXPECT_EQ(list.RecordAt(0)->ItemText("PrevOdchVystup"), std::to_string(known));
  // Index 3 is entry "X". It is changed before the deletion, which would move it to index 2.
  ASSERT_TRUE(list.RecordAt(3)->SetItemByKey("PrevOdchVystup", std::to_string(other)));
  list.Delete(1);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  list.EndEdit();
  std::vector<std::uint8_t> expected;
  // "ZRUS" goes back with 0 in place of 9999, "nem" is gone and "X" carries its new number. Three
  // entries of 127 bytes give the 381.
  for (const auto& r : {prevOdchEntry("NEM", known), prevOdchEntry("ZRUS", 0), prevOdchEntry("X", other)}) expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(file_bytes(path), expected);  // 381 bytes
}
