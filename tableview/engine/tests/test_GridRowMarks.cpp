#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "tableview/engine/GridRowMarks.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"

using namespace pel::tableview;

namespace {

TKeyColumnSource Columns(std::vector<std::pair<std::string, std::string>> cols) {
  auto shared = std::make_shared<std::vector<std::pair<std::string, std::string>>>(std::move(cols));
  return {static_cast<int>(shared->size()) + 1, [shared](int c) { return (*shared)[static_cast<std::size_t>(c - 1)].first; },
          [shared](int c) { return (*shared)[static_cast<std::size_t>(c - 1)].second; }};
}

}  // namespace

TEST(GridRowMarks, RowKeyColumnByIdentifierThenCaption) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> cols;
    bool prefer_id;
    int col;
    const char* kind;
  } cases[] = {
      {{{"A", "Jméno"}, {"Y1e", "x"}, {"Y1a", "y"}}, false, 3, "OC"},
      {{{"A", "Jméno"}, {"Y1e", "x"}, {"Y1a", "y"}}, true, 2, "ID"},
      {{{"A", "Jméno"}, {"B", "OS.ČÍSLO"}, {"C", "Oscis"}}, false, 2, "OC"},
      {{{"A", "Jméno"}, {"B", "id zam. x"}}, false, 2, "ID"},
      {{{"A", "Jméno"}, {"B", "Id_Zam"}}, false, 2, "ID"},
      {{{"A", "Jméno"}}, false, -1, ""},
  };
  for (const auto& c : cases) {
    const TKeyColumn k = FindRowKeyColumn(Columns(c.cols), c.prefer_id);
    EXPECT_EQ(k.col, c.col);
    EXPECT_EQ(k.kind, c.kind);
  }
}

TEST(GridRowMarks, CopyEndsEveryRowAndFitsWidths) {
  EXPECT_EQ(FitCellWidth("abc", 6), "abc  ");
  EXPECT_EQ(FitCellWidth("abcdef", 4), "abc");
  EXPECT_EQ(FitCellWidth("čřž", 3), "čř");
  EXPECT_EQ(FitCellWidth("abc", 1), "");
  EXPECT_EQ(FitCellWidth("abc", 0), "abc");
  EXPECT_EQ(FitCellWidth("abc", -1), "abc");

  std::map<std::pair<int, int>, bool> marks;
  TCopySource src{4, 4, [&](int c, int r) { return marks[{c, r}]; },
                  [](int c, int r) { return std::string(1, static_cast<char>('a' + c)) + std::to_string(r); },
                  [](int c) { return c == 1 ? 4 : 0; }};
  EXPECT_EQ(CopyMarkedCells(src), std::nullopt);
  // Rows 1 and 3 marked in columns 1 and 2 only: two lines, not one.
  for (int r : {1, 3})
    for (int c : {1, 2}) marks[{c, r}] = true;
  EXPECT_EQ(CopyMarkedCells(src), "b1  c1\r\nb3  c3\r\n");
  // With the last column marked too, as before.
  marks[{3, 1}] = true;
  EXPECT_EQ(CopyMarkedCells(src), "b1  c1 d1\r\nb3  c3\r\n");
}

TEST(GridRowMarks, SumColumnText) {
  EXPECT_EQ(SumColumnText({"1", " 2,5", "", "10.25"}), std::string("13") + pel::core::DecimalSeparator() + "75");
  EXPECT_EQ(SumColumnText({"1", "x"}), "Nelze sečíst");
  EXPECT_EQ(SumColumnText({}), "0");
}

TEST(GridRowMarks, ReadMarkIndexFileModes) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "/UnReadNotIndex.DTA";
  TReadMarkIndex unread;  // entries mean unread
  unread.FReadMarkColumn = 2;
  unread.FReadKeyColumn = 1;
  EXPECT_TRUE(unread.NactiIndexFile(path));  // missing: no entries
  EXPECT_FALSE(unread.JePolozkaNePrectena("N1=7"));
  unread.SetEntryRead(unread.EntryOf("Neschopenka č", "7"), false);
  unread.SetEntryRead(unread.EntryOf("a", "8"), false);
  EXPECT_EQ(unread.EntryOf("", "9"), "");  // an empty name gives no entry
  EXPECT_TRUE(unread.JePolozkaNePrectena("NESCHOPENKA Č=7"));
  EXPECT_TRUE(unread.JePolozkaNePrectenaValue("8"));
  EXPECT_FALSE(unread.JePolozkaNePrectenaValue("Neschopenka č"));
  ASSERT_TRUE(unread.UlozIndexFile());
  EXPECT_FALSE(unread.UlozIndexFile());  // nothing changed since
  EXPECT_EQ(pel::core::ReadFileToString(path),
            "a=8\r\n" + pel::core::FromUtf8(pel::core::CodeTable::Windows1250, "Neschopenka č=7") + "\r\n");

  // Another user's form picks the file up; a change on disk is noticed.
  TReadMarkIndex other = unread;
  other.NactiIndexFile(path);
  EXPECT_FALSE(other.ChangedOnDisk());
  unread.SetEntryRead("a=8", true);
  unread.SetEntryRead("b=9", false);
  ASSERT_TRUE(unread.UlozIndexFile());
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
  EXPECT_TRUE(other.ChangedOnDisk());
  other.NactiIndexFile();
  EXPECT_EQ(other.Entries(), (std::vector<std::string>{"b=9", "Neschopenka č=7"}));

  // Read-list mode: an empty list makes everything unread; marking read
  // twice leaves one entry.
  TReadMarkIndex read;
  read.FReadMarkColumn = 1;
  read.FUnreadByDefault = true;
  read.NactiIndexFile(dir.path() + "/read.DTA");
  EXPECT_TRUE(read.JePolozkaNePrectena("x"));
  read.SetEntryRead(read.EntryOf("x", ""), true);
  read.SetEntryRead(read.EntryOf("X", ""), true);
  EXPECT_EQ(read.Entries(), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(read.JePolozkaNePrectena("x"));
  EXPECT_TRUE(read.JePolozkaNePrectena("y"));
  // Without columns nothing loads; an unwritable file keeps the change.
  TReadMarkIndex none;
  EXPECT_FALSE(none.NactiIndexFile(path));
  read.FIndexFileName = dir.path() + "/missing-folder/read.DTA";
  EXPECT_FALSE(read.UlozIndexFile());
  EXPECT_TRUE(read.Changed());
}

// The index of unread notices is shared: the notice import adds entries and
// every user's list saves its read marks as it closes. A save keeps what
// others saved since the list was read, and a reload keeps the marks not
// yet saved.
TEST(GridRowMarks, ASaveKeepsWhatOthersSavedMeanwhile) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "/UnReadNotIndex.DTA";
  ASSERT_TRUE(pel::core::WriteStringToFile(path, "N1=1\r\nN2=2\r\n"));
  TReadMarkIndex user;  // entries mean unread
  user.FReadMarkColumn = 2;
  user.FReadKeyColumn = 1;
  ASSERT_TRUE(user.NactiIndexFile(path));
  user.SetEntryRead("N1=1", true);
  // Meanwhile the import adds a new notice and another user reads N2.
  ASSERT_TRUE(pel::core::WriteStringToFile(path, "N3=3\r\n"));
  user.SetEntryRead("N4=4", false);
  ASSERT_TRUE(user.NactiIndexFile());
  EXPECT_EQ(user.Entries(), (std::vector<std::string>{"N3=3", "N4=4"}));
  ASSERT_TRUE(pel::core::WriteStringToFile(path, "N3=3\r\nN5=5\r\n"));  // the import again
  ASSERT_TRUE(user.UlozIndexFile());
  EXPECT_EQ(pel::core::ReadFileToString(path), "N3=3\r\nN4=4\r\nN5=5\r\n");
  EXPECT_EQ(user.Entries(), (std::vector<std::string>{"N3=3", "N4=4", "N5=5"}));
}

// Two users close their lists at the same moment, again and again, each in
// a process of its own: every mark of both is in the file.
TEST(GridRowMarks, TwoUsersSavingMarksAtOnceLoseNone) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "/UnReadNotIndex.DTA";
  constexpr int kEach = 40;
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(2, kEach,
                                               [&](int u) {
                                                 return [&, u](int i) {
                                                   TReadMarkIndex marks;
                                                   marks.FReadMarkColumn = 2;
                                                   marks.FReadKeyColumn = 1;
                                                   if (!marks.NactiIndexFile(path)) return false;
                                                   marks.SetEntryRead("U" + std::to_string(u) + "=" + std::to_string(i),
                                                                      false);
                                                   return marks.UlozIndexFile();
                                                 };
                                               }),
            0)
      << "a save failed";
  TReadMarkIndex after;
  after.FReadMarkColumn = 2;
  after.FReadKeyColumn = 1;
  ASSERT_TRUE(after.NactiIndexFile(path));
  EXPECT_EQ(after.Entries().size(), 2U * kEach);
}

TEST(GridRowMarks, KeyListsAndValueParts) {
  TKeyList l;
  EXPECT_FALSE(l.items.has_value());
  l.Add("12");
  l.Add("12");
  l.Add("7");
  EXPECT_EQ(*l.items, (std::vector<std::string>{"12", "7"}));
  l.Remove("12");
  EXPECT_TRUE(l.Contains("7"));
  l.Clear();
  ASSERT_TRUE(l.items.has_value());
  EXPECT_TRUE(l.items->empty());
  EXPECT_EQ(IndexOfValuePart({"a", "b=X", "c=x"}, "x"), 1);
  EXPECT_EQ(IndexOfValuePart({"x"}, "x"), -1);
}
