// Shift definitions: times as entered and shown, out-of-range marks, and a
// table saved without the definitions that have no identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/Shifts.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

TEST(ShiftDefinition, TimesAndLengthsAsEnteredAndShown) {
  Type_SmenyZam_obj s;
  struct Case {
    const char* key;
    const char* entered;
    const char* shown;
    double value;
  };
  const std::vector<Case> cases = {
      {"SzSOd", "6:30", "6:30", 6.30}, {"SzSDo", " 14,45 ", "14:45", 14.45}, {"SzP1O", "", "", 0},
      {"SzP1D", ":", "", 0},           {"SzP2D", "25", "", 0},               {"SzP2O", "x", "", 0},
      {"SzDSm", "7.5", "7,50", 7.5},   {"SzDSC", "25", "0,00", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(s.SetItemByKey(c.key, c.entered));
    std::string text;
    double value = -1;
    ASSERT_TRUE(s.GetItemByKey(c.key, text, value));
    EXPECT_EQ(text, c.shown) << c.key;
    EXPECT_DOUBLE_EQ(value, c.value) << c.key;
  }
  // A time not set is stored as 99.
  Type_SmenyZam_obj::Buffer r{};
  s.GetRecord(r);
  EXPECT_EQ(r[14] | r[15] << 8, 9900);
  EXPECT_EQ(r[130] | r[131] << 8, 9900);
  ASSERT_TRUE(s.SetItemByKey("SzSND", "  N "));
  EXPECT_EQ(s.ItemText("SzSND"), "N");
}

TEST(ShiftDefinition, TextsCutByCharactersAndThePosition) {
  Type_SmenyZam_obj s;
  struct Case {
    const char* key;
    const char* entered;
    const char* shown;
  };
  // The identifier and the abbreviation keep their spaces; a text longer
  // than its field loses whole characters, never half of one.
  const std::vector<Case> cases = {
      {"SzISm", " Noční", " Nočn"},   {"SzISm", "ŘŘŘŘŘŘ", "ŘŘŘŘŘ"},
      {"SzSZ", " Ranní ", " Ranní "}, {"SzSIn", "  po dohodě ", "po dohodě"},
      {"SzSND", "DNx", "DN"},        {"PkFpo", " 12 ", "12"},
  };
  std::string text;
  double value = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(s.SetItemByKey(c.key, c.entered));
    ASSERT_TRUE(s.GetItemByKey(c.key, text, value));
    EXPECT_EQ(text, c.shown) << c.key << " " << c.entered;
  }
  EXPECT_EQ(s.IdentifierText(), "ŘŘŘŘŘ");
  Type_SmenyZam_obj::Buffer r{};
  s.GetRecord(r);
  EXPECT_EQ(r[0], 5);    // the identifier's length byte, one byte a character in its code page
  EXPECT_EQ(r[163], 12);  // the position after the file's bytes
  EXPECT_FALSE(s.GetItemByKey("SzXX", text, value));
  EXPECT_FALSE(s.SetItemByKey("SzXX", "1"));
}

TEST(ShiftTable, SavedWithoutEmptyIdentifiersAndLoadedSorted) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost dialogs(std::move(h));
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  const std::string path = company.params().GetShiftsTablePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    TExtObjectListSmenyZam list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.Count(), 0);
    for (const char* id : {"R2", "", "N1"}) {
      auto s = std::make_unique<Type_SmenyZam_obj>();
      (void)s->SetItemByKey("SzISm", id);
      (void)s->SetItemByKey("SzSZ", std::string("Směna ") + id);
      list.Add(std::move(s));
    }
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long>(in.tellg()), 2 * 370);
  TExtObjectListSmenyZam again;
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.GetItem(0)->IdentifierText(), "N1");
  EXPECT_EQ(again.GetItem(0)->ItemText("PkFpo"), "1");
  again.FillCodeList();
  EXPECT_EQ(again.GetCodeList(-1), (std::vector<std::string>{"N1...Směna N1", "R2...Směna R2"}));
  EXPECT_EQ(again.GetItem(2), nullptr);
}
