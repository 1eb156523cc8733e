/*
 * Tests the unit file and the document file, both of which start with a label record. The builders
 * give the stored bytes of a unit in the 62-byte and the 97-byte layout, so a unit file can be
 * loaded in one and checked in the other after a save. The record length is settled before any
 * unit is read, from the label and the file size together. Documents have one layout, and there
 * the tests look at what is dropped, cut or kept.
 */
#include <gtest/gtest.h>

#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/files/units_documents.h"

namespace pel::worktickets {
namespace units_documents_tests {

using testing::Append;
using testing::Int32Bytes;
using testing::kLabel;
using testing::StoredText;
using testing::WtFolder;

Bytes OldUnit(const std::string& code, const std::string& name) {
  // Two texts with a length byte each: 11 + 51 = 62 bytes.
  Bytes r = StoredText(code, 10, 10);
  Append(r, StoredText(name, 50, 50));
  return r;
}

Bytes Unit(const std::string& code, const std::string& name, std::int32_t work, std::int32_t department) {
  Bytes r = OldUnit(code, name);
  Append(r, Int32Bytes(work));
  Append(r, Int32Bytes(department));
  // The two numbers bring the record to 70 bytes; the rest up to 97 is zero.
  r.resize(97, 0);
  return r;
}

TEST(WtUnitFile, OlderLayoutLoadsWithoutCheckedValuesAndIsSavedInTheCurrentOne) {
  WtFolder f;
  Bytes old = MakeLabelRecord(kLabel, 62, 'Z');
  Append(old, OldUnit("Z-100", "Zakázka Škoda"));
  // A unit whose code is blank is dropped on loading.
  Append(old, OldUnit("   ", "bez kódu"));
  Append(old, OldUnit(" A12 ", "Údržba"));
  f.Write(kUnitFileName, old);

  TObjectListHKJ list(f.Folder(), kLabel);
  EXPECT_EQ(list.ReadRecordLength(), 62u);
  ASSERT_EQ(list.Units().size(), 2u);
  EXPECT_EQ(list.Units()[0], (Type_HKJ_obj{"Z-100", "Zakázka Škoda", 0, 0}));
  // The code is kept with its leading blank, as the saved record below shows, but the lookup finds
  // it without one.
  ASSERT_NE(list.FindByCode("A12"), nullptr);
  EXPECT_EQ(list.FindByCode("A12")->UnitName, "Údržba");
  EXPECT_EQ(list.CodeNameTexts()[0], "Z-100 [Zakázka Škoda]");

  list.Units()[0].CheckedWorkType = 15;
  // Saving goes to the 97-byte layout whatever was read, and the label must change with it, or the
  // next load would split the records wrongly.
  list.SaveAll(kLabel);
  Bytes expected = MakeLabelRecord(kLabel, 97, 'Z');
  Append(expected, Unit("Z-100", "Zakázka Škoda", 15, 0));
  Append(expected, Unit(" A12", "Údržba", 0, 0));
  EXPECT_EQ(f.Read(kUnitFileName), expected);
  TObjectListHKJ again(f.Folder(), kLabel);
  EXPECT_EQ(again.ReadRecordLength(), 97u);
  EXPECT_EQ(again.Units(), list.Units());
}

TEST(WtUnitFile, RecordLengthFollowsTheLabelOrTheFileSize) {
  auto file = [](std::size_t label_length, std::size_t size) {
    Bytes b = MakeLabelRecord(kLabel, 13, 'Z');
    SetLabelRecordLength(b, static_cast<std::uint16_t>(label_length));
    b.resize(size, 0);
    return b;
  };
  // The label is believed only if the file size is a multiple of its length: with 97 in the label
  // and 186 bytes, 186 / 62 = 3 fits and 62 is taken. The same check finds 62 when the label says
  // 0 or 1. A size of 100 fits neither length and falls to the current 97.
  struct Case {
    std::size_t label_length, size, expected;
  } cases[] = {{97, 97 * 3, 97}, {62, 62 * 3, 62}, {0, 62 * 2, 62}, {97, 62 * 3, 62}, {0, 100, 97}, {1, 62 * 5, 62}};
  for (const auto& c : cases) {
    EXPECT_EQ(FitUnitRecordLength(file(c.label_length, c.size)), c.expected) << c.label_length << " " << c.size;
  }
}

TEST(WtUnitFile, TypedItemsTakeBlanksAndZeros) {
  Type_HKJ_obj u{"X", "Y", 3, 4};
  for (const char* key : {"HK_1KJ", "HK_2NazevKJ", "HK_3NazevKJ", "HK_4NazevKJ"}) {
    EXPECT_TRUE(u.SetItemByKey(key, "-")) << key;
  }
  // A dash clears a field: texts become one blank, numbers 0.
  EXPECT_EQ(u, (Type_HKJ_obj{" ", " ", 0, 0}));
  EXPECT_TRUE(u.SetItemByKey("HK_3NazevKJ", ""));
  EXPECT_FALSE(u.SetItemByKey("HK_4NazevKJ", "abc"));
}

TEST(WtDocumentFile, KeepsItsLabelDropsNumberZeroAndKeepsDuplicates) {
  WtFolder f;
  const std::string description = "Dodací list č. 4711 – přeprava, úprava, kontrola žš";
  {
    TObjectListHDok list(f.Folder(), kLabel);
    // Number 0 is dropped on the way, while the two documents numbered 12 both stay, in their
    // order.
    list.Documents() = {{12, description}, {0, "prázdný"}, {12, "druhý"}, {7, "Výdejka   "}};
    list.SaveAll();
  }
  // Opened with another month than the file was created with, to see whether SaveAll, which takes
  // no label, leaves the stored one alone.
  TObjectListHDok again(f.Folder(), TWtLabel{3, 2026, 12, true});
  ASSERT_EQ(again.Documents().size(), 3u);
  // The text is cut at 50 bytes of the stored table, so it is converted before cutting.
  const std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, description).substr(0, 50);
  EXPECT_EQ(again.Documents()[0].DocumentText, core::ToUtf8(core::CodeTable::Kamenicky, stored));
  EXPECT_EQ(again.Documents()[2], (Type_HDok_obj{7, "Výdejka"}));
  EXPECT_EQ(again.DocumentTexts()[1], "12 [druhý]");
  again.SaveAll();
  const Bytes file = f.Read(kDocumentFileName);
  // Saved in December, the label still has the month it was created in.
  const Bytes label = MakeLabelRecord(kLabel, 55, 'Z');
  ASSERT_EQ(file.size(), 4u * 55);
  EXPECT_TRUE(std::equal(label.begin(), label.end(), file.begin()));
  // Document 7 is the third one kept and stands behind the label and two records, at 3 × 55; a
  // record is a 4-byte number and a text of 51 bytes.
  Bytes record = Int32Bytes(7);
  Append(record, StoredText("Výdejka", 50, 50));
  EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin() + 3 * 55));

  Type_HDok_obj d;
  EXPECT_TRUE(d.SetItemByKey("HM_2DT", "-"));
  EXPECT_EQ(d.DocumentText, " ");
  EXPECT_TRUE(d.SetItemByKey("HM_1DI", "-"));
  EXPECT_EQ(d.DocumentNumber, 0);
}

}  // namespace units_documents_tests
}  // namespace pel::worktickets
