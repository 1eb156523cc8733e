// The EMV wage-code conversion: entries read and written back, names through
// Kamenický, entries without a wage item, and the look-up of a code.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/emv_conversion.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;

namespace {

// Checks a conversion table against a file of entries built by hand: the list reads it, resolves
// each entry's wage item in the item list it is given, answers look-ups by code and writes the
// file back. An entry holds three texts with length bytes, the code at 0, the name at 4 and the
// item number at 75. The item list has to be filled before the conversion list is built, since the
// names and look-ups rest on it.
std::vector<std::uint8_t> emvEntry(const char* emv, const std::string& name, const char* item) {
  std::vector<std::uint8_t> r(kEmvFileRecordLength, 0);
  const auto put = [&](std::size_t at, const std::string& bytes) {
    r[at] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
  };
  put(0, emv);
  // The name is padded to 70 characters, which end at byte 74, just before the length byte of the
  // item.
  put(4, core::FromUtf8(2, core::PadRightToWidth(" ", name, 70)));
  put(75, item);
  return r;
}

}  // namespace

TEST(EmvConversion, EntriesBackAndForthAndTheLookUp) {
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 17, .month = 1}};
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // Holds item 12 alone, so an entry naming item 99 finds no partner.
  TExtObjectListNazMPol items;
  auto overtime = std::make_unique<Type_NazMPol_obj>();
  overtime->SetNumber(12);
  overtime->SetAbbreviation("Přesčas");
  items.Add(std::move(overtime));
  const std::string path = company.params().GetPrevTablePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<std::uint8_t> bytes;
  // One entry with a known item, one with an unknown item, one with item 0 and one to be deleted.
  for (const auto& r : {emvEntry("101", "Přesčasy ve výrobě", " 12"), emvEntry(" 17", "Neznámá položka", " 99"),
                        emvEntry("  5", "Bez položky", "  0"), emvEntry("300", "Smazat", " 12")})
    bytes.insert(bytes.end(), r.begin(), r.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  // The constructor reads the file, no separate load is called.
  TObjectListEmv list(&items);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.RecordAt(0)->ItemText("EmvNa"), "Přesčasy ve výrobě");
  EXPECT_EQ(list.RecordAt(0)->ItemText("ZkrMP"), "Přesčas");
  EXPECT_EQ(list.WageItemForEmvCode(101), 12);
  EXPECT_EQ(list.WageItemForEmvCode(17), 0);  // item 99 is not in the list
  // The unresolved item shows as an empty text, in line with the 0 of the look-up above.
  EXPECT_EQ(list.RecordAt(1)->ItemText("Kod"), "");
  EXPECT_EQ(list.WageItemForEmvCode(444), 0);
  EXPECT_EQ(list.RecordAt(4), nullptr);

  // Index 3 is the entry of code 300, the last one, so the others keep their places.
  list.Delete(3);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  list.EndEdit();
  std::vector<std::uint8_t> expected;
  // Saving writes the resolved item: code 17 came in with 99 and goes out with 0.
  for (const auto& r : {emvEntry("101", "Přesčasy ve výrobě", " 12"), emvEntry(" 17", "Neznámá položka", "  0"),
                        emvEntry("  5", "Bez položky", "  0")})
    expected.insert(expected.end(), r.begin(), r.end());
  EXPECT_EQ(file_bytes(path), expected);
}
