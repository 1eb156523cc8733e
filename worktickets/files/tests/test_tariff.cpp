/*
 * Tests the tariff file, its rows and the conversion from the 54-byte layout to the 101-byte one.
 * Row and OldRow build the expected bytes by hand, so that loading and saving are checked against
 * the layout and not against each other. A TObjectListHsazby reads its file when it is constructed
 * and writes only on SaveAll. RestructureRateFile works on the file itself, so lists are opened
 * after it to see what it left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "worktickets/files/tariff.h"
#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace tariff_tests {

using testing::Append;
using testing::Int32Bytes;
using testing::kLabel;
using testing::StoredText;
using testing::WtFolder;

// A row as the 101-byte layout stores it.
Bytes Row(std::int32_t code, const std::string& name, const std::string& norm_type, std::int32_t norm_time,
          std::int32_t rate, std::int32_t premium, std::uint8_t carried = 0) {
  // The fields take 4 + 46 + 4 + 2 + 12 + 1 = 69 bytes, the texts having a length byte in front.
  // The rest up to 101 is zero.
  Bytes r = Int32Bytes(code);
  Append(r, StoredText(name, 45, 45));
  Append(r, {1, 2, 3, 4});
  Append(r, StoredText(norm_type, 1, 1));
  Append(r, Int32Bytes(norm_time));
  Append(r, Int32Bytes(rate));
  Append(r, Int32Bytes(premium));
  r.push_back(carried);
  r.resize(101, 0);
  return r;
}

// The same row in the older 54-byte layout (name of 30).
Bytes OldRow(std::int32_t code, const std::string& name, std::int32_t norm_time, std::int32_t rate) {
  Bytes r = Int32Bytes(code);
  // The length byte holds the real length of the name, not the padded 30. It is counted after
  // conversion, since accented letters take two bytes in UTF-8 and one in the stored table.
  Append(r, StoredText(name, 30, static_cast<std::uint8_t>(core::FromUtf8(core::CodeTable::Kamenicky, name).size())));
  Append(r, {1, 2, 3, 4});
  Append(r, StoredText("H", 1, 1));
  Append(r, Int32Bytes(norm_time));
  Append(r, Int32Bytes(rate));
  // Premium 50 and the last byte 9 are fixed so that the conversion test can find them again in
  // the new layout.
  Append(r, Int32Bytes(50));
  r.push_back(9);
  return r;
}

Bytes OldLabel() {
  Bytes l = MakeLabelRecord(kLabel, 54, 'Y');
  return l;
}

const std::string kLongName = "Šití límců a manžet – řádková úprava žluťoučká";  // cut to 45 when stored

TEST(WtTariffFile, LoadsRowsSkipsCodeZeroAndSavesTheSameBytes) {
  WtFolder f;
  const Bytes label = MakeLabelRecord(kLabel, 101, 'Y');
  Bytes file = label;
  Append(file, Row(10, "Řezání plechu", "H", 1250, 10000, 500, 7));
  // Code 0 marks a row to be skipped; it stands between two good rows to show that reading goes on
  // behind it.
  Append(file, Row(0, "prázdný", "H", 0, 0, 0));
  Append(file, Row(20, "Hodinová práce", " ", 0, 15050, 0));
  f.Write(kTariffFileName, file);

  TObjectListHsazby list(f.Folder(), kLabel, 0);
  ASSERT_EQ(list.Rows().size(), 2u);
  EXPECT_EQ(list.Rows()[0].WorkName, "Řezání plechu");
  EXPECT_EQ(list.Rows()[0].NormType, "H");
  EXPECT_EQ(list.Rows()[0].Carried, 7);
  EXPECT_EQ(list.Rows()[1].Rate, 15050);

  list.SaveAll(kLabel);
  // The label and both rows come back unchanged, but the row with code 0 is gone for good after a
  // save.
  Bytes expected = label;
  Append(expected, Row(10, "Řezání plechu", "H", 1250, 10000, 500, 7));
  Append(expected, Row(20, "Hodinová práce", " ", 0, 15050, 0));
  EXPECT_EQ(f.Read(kTariffFileName), expected);
}

TEST(WtTariffFile, MissingFileGetsItsLabelAndNamesSurviveASaveCutTo45) {
  WtFolder f;
  {
    // The inner block ends the first list before a second one reads the file, so nothing can come
    // from memory.
    TObjectListHsazby list(f.Folder(), kLabel, 0);
    EXPECT_TRUE(list.Rows().empty());
    // Opening the list is enough to create the file with its label; no save has run yet.
    EXPECT_EQ(f.Read(kTariffFileName), MakeLabelRecord(kLabel, 101, 'Y'));
    Type_Hsazby_obj row;
    row.WorkType = 5;
    row.WorkName = kLongName + "   ";
    list.Rows().push_back(row);
    list.SaveAll(kLabel);
  }
  TObjectListHsazby again(f.Folder(), kLabel, 0);
  ASSERT_EQ(again.Rows().size(), 1u);
  // The cut is made on the stored bytes, one per character, so the expected text is converted
  // first, cut, and converted back. Cutting the UTF-8 text at 45 would give a shorter name.
  const std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, kLongName).substr(0, 45);
  EXPECT_EQ(again.Rows()[0].WorkName, core::ToUtf8(core::CodeTable::Kamenicky, stored));
  // The label takes a full record of 101 bytes, followed by one row.
  EXPECT_EQ(f.Read(kTariffFileName).size(), 202u);
}

TEST(WtTariffFile, LooksUpAndListsTimeAndPieceRowsByMode) {
  WtFolder f;
  TObjectListHsazby list(f.Folder(), kLabel, 0);
  Type_Hsazby_obj time_row;
  time_row.WorkType = 7;
  time_row.WorkName = "Čas";
  // Both rows have work type 7, so only the norm time tells them apart: zero makes a time row,
  // anything above it a piece row.
  Type_Hsazby_obj piece_row = time_row;
  piece_row.NormTime = 250;
  piece_row.WorkName = "Kus";
  list.Rows() = {time_row, piece_row};

  // Modes 0 and 2 find the time row and mode 1 the piece row; mode 6, used for listing below,
  // takes both.
  EXPECT_EQ(list.FindByWorkType(7, 0)->WorkName, "Čas");
  EXPECT_EQ(list.FindByWorkType(7, 2)->WorkName, "Čas");
  EXPECT_EQ(list.FindByWorkType(7, 1)->WorkName, "Kus");
  EXPECT_EQ(list.FindByWorkType(8, 1), nullptr);
  EXPECT_EQ(list.WorkTypeTexts(0, true), std::vector<std::string>{"7 [Čas]"});
  EXPECT_EQ(list.WorkTypeTexts(1, false), std::vector<std::string>{"7"});
  EXPECT_EQ(list.WorkTypeTexts(6, true), (std::vector<std::string>{"7 [Čas]", "7 [Kus]"}));
  EXPECT_EQ(piece_row.NormTimeText(kWholeNormTimeVariant), "250");
  // Norm time is kept in thousandths, so 250 reads 0.250 unless the whole-number variant is asked
  // for.
  EXPECT_EQ(piece_row.NormTimeText(0), "0.250");
}

TEST(WtTariffFile, TypedItemsTakeTheTariffDefaults) {
  Type_Hsazby_obj row;
  // An empty number counts as 0, a comma is taken as a decimal point, and a dash for the norm type
  // becomes a blank. 256 is refused because it does not fit in one byte.
  struct Case {
    const char* key;
    const char* text;
    bool ok;
  } cases[] = {{"HS_3PocPra", "", true},     {"HS_9sazby", "100,50", true}, {"HS_10Premie", "", true},
               {"HS_7TypNormy", "-", true},  {"HS_8Normocas", "1.25", true}, {"HS_4TKK", "256", false},
               {"HS_1DruhPrace", "x", false}, {"HS_unknown", "1", false}};
  // One row takes the items in turn, so the checks below also show that the refused items left the
  // earlier ones alone.
  for (const auto& c : cases) EXPECT_EQ(row.SetItemByKey(c.key, c.text, 0), c.ok) << c.key;
  EXPECT_EQ(row.Workers, 0);
  EXPECT_EQ(row.Rate, 10050);
  EXPECT_EQ(row.NormType, " ");
  EXPECT_EQ(row.NormTime, 1250);
  // The variant decides how the same field is read: 1.25 was stored as 1250, while 250 is now
  // stored as it stands.
  EXPECT_TRUE(row.SetItemByKey("HS_8Normocas", "250", kWholeNormTimeVariant));
  EXPECT_EQ(row.NormTime, 250);
}

TEST(WtTariffRestructure, ConvertsTheOlderLayoutOnceAndKeepsTheOldFile) {
  WtFolder f;
  Bytes old = OldLabel();
  Append(old, OldRow(1, "Soustružení", 1500, 9000));
  Append(old, OldRow(2, "Broušení ploch", 0, 12000));
  Append(old, OldRow(3, "Vrtání děr", 250, 8000));
  f.Write(kTariffFileName, old);

  ASSERT_TRUE(RestructureRateFile(f.Folder()));
  // The file under the O_ name must match the old one byte for byte, as it is the only copy in the
  // old layout.
  EXPECT_EQ(f.Read(std::string("O_") + kTariffFileName), old);
  // The N_ name must not be left behind once the conversion is done.
  EXPECT_FALSE(FileExists(f.Path(std::string("N_") + kTariffFileName)));
  const Bytes converted = f.Read(kTariffFileName);
  ASSERT_EQ(converted.size(), 4u * 101);
  // The first 13 bytes of the label are carried over and only the record length in them changes
  // from 54 to 101.
  Bytes expected_label(old.begin(), old.begin() + 13);
  SetLabelRecordLength(expected_label, 101);
  EXPECT_TRUE(std::equal(expected_label.begin(), expected_label.end(), converted.begin()));

  TObjectListHsazby list(f.Folder(), kLabel, 0);
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(list.Rows()[1].WorkName, "Broušení ploch");
  EXPECT_EQ(list.Rows()[2].NormTime, 250);
  EXPECT_EQ(list.Rows()[2].Premium, 50);
  EXPECT_EQ(list.Rows()[2].Carried, 9);
  // The last of the four single bytes 1, 2, 3, 4: a wrong offset behind the longer name would show
  // here.
  EXPECT_EQ(list.Rows()[0].Tj, 4);

  // A second run finds the current layout and leaves everything alone.
  ASSERT_TRUE(RestructureRateFile(f.Folder()));
  // Were the 101-byte rows converted again, they would be cut up as 54-byte ones.
  EXPECT_EQ(f.Read(kTariffFileName), converted);
}

TEST(WtTariffRestructure, LeavesMissingEmptyAndCurrentFilesAlone) {
  // None of these is a failure, so true is returned for them. In the last case the label is all
  // zeros, and a record length of 0 must not be used to divide the file into rows.
  struct Case {
    const char* name;
    std::optional<Bytes> file;
  } cases[] = {{"missing", std::nullopt},
               {"empty", Bytes{}},
               {"current", MakeLabelRecord(kLabel, 101, 'Y')},
               {"length 0", Bytes(54, 0)}};
  for (const auto& c : cases) {
    WtFolder f;
    if (c.file) f.Write(kTariffFileName, *c.file);
    EXPECT_TRUE(RestructureRateFile(f.Folder())) << c.name;
    // A missing file must stay missing: unlike opening a list, the conversion creates nothing.
    EXPECT_EQ(FileExists(f.Path(kTariffFileName)), c.file.has_value()) << c.name;
    if (c.file) {
      EXPECT_EQ(f.Read(kTariffFileName), *c.file) << c.name;
    }
    EXPECT_FALSE(FileExists(f.Path(std::string("O_") + kTariffFileName))) << c.name;
  }
}

TEST(WtTariffRestructure, AnOldFileThatCannotBeKeptIsReportedAndTheTariffStaysReadable) {
  WtFolder f;
  Bytes old = OldLabel();
  Append(old, OldRow(1, "Soustružení", 1500, 9000));
  Append(old, OldRow(2, "Broušení", 0, 12000));
  f.Write(kTariffFileName, old);
  // The O_ name is taken by a folder with content: the old file cannot be kept there.
  f.dir.write_file(std::string("O_") + kTariffFileName + "/obsazeno.txt", "x");

  EXPECT_FALSE(RestructureRateFile(f.Folder()));
  EXPECT_NE(f.Messages().find("Kritická chyba...nelze restrukturovat soubor sazeb - \r" + f.Path(kTariffFileName)),
            std::string::npos);
  // The failure must leave the tariff under its own name and in its old layout.
  EXPECT_EQ(f.Read(kTariffFileName), old);

  // The list can read 54-byte rows directly, so the tariff stays usable without the conversion.
  TObjectListHsazby list(f.Folder(), kLabel, 0);
  ASSERT_EQ(list.Rows().size(), 2u);
  EXPECT_EQ(list.Rows()[0].WorkName, "Soustružení");
  EXPECT_EQ(list.Rows()[0].NormTime, 1500);
  EXPECT_EQ(list.Rows()[1].Rate, 12000);
}

}  // namespace
}  // namespace pel::worktickets
