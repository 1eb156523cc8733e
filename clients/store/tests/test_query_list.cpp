// The query list's file layout, byte for byte, and what a damaged file
// gives back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clients/store/QueryList.h"

namespace pel::clients::store {
namespace {

std::string Int32Bytes(std::int32_t v) {
  std::string out(4, '\0');
  std::memcpy(out.data(), &v, 4);  // the test machines are little-endian, as the file is
  return out;
}
// The length counts the closing zero: T("15") is 3, '1', '5', 0, seven bytes in all. T("") is
// therefore length 1 and a zero byte, five bytes, and stays distinct from Unset().
std::string T(const std::string& bytes) { return Int32Bytes(static_cast<std::int32_t>(bytes.size() + 1)) + bytes + '\0'; }
// A value never set is four zero bytes with nothing after them, not even a terminator.
std::string Unset() { return Int32Bytes(0); }
std::string Int(std::int32_t v) { return Int32Bytes(4) + Int32Bytes(v); }
// Twelve bytes: the length 8, then the double's raw bytes. No text conversion takes place, so the
// same literal must be used wherever the bytes are to match.
std::string Date(double v) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &v, 8);
  return Int32Bytes(8) + out;
}

std::string Bytes(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }
std::vector<std::uint8_t> Vec(const std::string& s) { return {s.begin(), s.end()}; }

// The same item as the first one in TwoItemFile(), here in UTF-8. The two have to be changed
// together. The empty strings are deliberate values: left out, those fields would be unset and be
// written with length 0 instead of 1.
QueryItem NewQuery() {
  QueryItem item;
  item.name = "2026-02-01_2026-03-02";
  item.created = "5.3.2026 14:07:09";
  item.state_text = "Připravena k odeslání";
  item.result = "";
  item.correlation_id = "-";
  item.note = "-";
  item.file_ident = "15";
  item.sent = "-";
  item.portal_stamp = "-";
  item.hash = "9e107d9d372bb6826bd81d3542a419d6";
  item.file_size = "100";
  item.state = kStateReady;
  item.server = "1";
  item.next_time = 46086.588298611;
  item.time_difference = 180;
  item.reserve = "";
  item.kind_text = "Dotaz na data o pracovní neschopnosti zaměstnanců V2";
  item.kind = kKindDzdpnV2;
  item.handed_over = "";
  item.error_number = "0";
  return item;
}

// The items of a two-item file as an older client writes them: a new query
// and an item whose values were never set (texts of length 0, numbers 0).
std::string TwoItemFile() {
  // The values stand in file order without names or tags, so a swapped or dropped one shifts
  // everything behind it. The texts are spelled in windows-1250 bytes, one per letter. Int(2) and
  // Int(18) are written as plain numbers, so that a changed value of kStateReady or kKindDzdpnV2
  // makes the comparison fail.
  const std::string first = T("2026-02-01_2026-03-02") + T("5.3.2026 14:07:09") +
                            T("P\xF8ipravena k odesl\xE1n\xED") + T("") + T("-") + T("-") + T("15") + T("-") +
                            T("-") + T("9e107d9d372bb6826bd81d3542a419d6") + T("100") + Int(2) + T("1") +
                            Date(46086.588298611) + Int(180) + T("") +
                            T("Dotaz na data o pracovn\xED neschopnosti zam\xECstnanc\xF9 V2") + Int(18) + T("") +
                            T("0");
  std::string second;
  for (int i = 0; i < 11; ++i) second += Unset();
  // Numbers and the date-time have no unset form: zero is still written with its length. With the
  // eleven texts above, the item takes 44 + 8 + 4 + 12 + 8 + 8 + 8 + 8 = 100 bytes.
  second += Int(0) + Unset() + Date(0) + Int(0) + Unset() + Unset() + Int(0) + Unset() + Unset();
  const std::string body = Int32Bytes(2) + first + second;
  // The size field covers itself and the body but not the signature. In an empty list the body is
  // just the count, 4 bytes, so the field holds 4 + 4 = 8 and the file has 12 bytes.
  return "ODRD" + Int32Bytes(static_cast<std::int32_t>(body.size() + 4)) + body;
}

TEST(SickLeaveQueryListLayout, AnEmptyListIsExactlyTwelveBytes) {
  // The length 12 must be passed: without it the string would end at the first zero byte, after
  // five characters.
  EXPECT_EQ(Bytes(SerializeQueryList({})), std::string("ODRD\x08\0\0\0\0\0\0\0", 12));
  const QueryListRead read = ParseQueryList(Vec(std::string("ODRD\x08\0\0\0\0\0\0\0", 12)));
  EXPECT_TRUE(read.items.empty());
  EXPECT_FALSE(read.damaged);
  EXPECT_FALSE(read.bad_signature);
}

TEST(SickLeaveQueryListLayout, TwoItemsAreWrittenByteForByteInWindows1250AndReadBack) {
  const std::vector<QueryItem> items = {NewQuery(), QueryItem{}};
  EXPECT_EQ(Bytes(SerializeQueryList(items)), TwoItemFile());

  // The parser gets the bytes built by hand, not the serializer's output, so that the same mistake
  // made in both directions cannot cancel itself out.
  const QueryListRead read = ParseQueryList(Vec(TwoItemFile()));
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.items[0], NewQuery());
  // Never set stays never set, apart from an empty text.
  EXPECT_FALSE(read.items[1].name.has_value());
  EXPECT_EQ(read.items[0].result, std::string());
  EXPECT_EQ(read.items[1], QueryItem{});
}

TEST(SickLeaveQueryListLayout, ALengthOfOneIsAnEmptyTextWhateverItsByte) {
  std::string file = TwoItemFile();
  // The result summary of the first item: length 1, its byte made 'X'.
  const std::string empty_result = Int32Bytes(1) + std::string(1, '\0');
  // The search starts at 12 + 4 + 26 = 42, past the header, the name and the length of the
  // creation text. The first length of 1 from there belongs to the result, as the two texts before
  // it are not empty.
  const auto at = file.find(empty_result, 12 + 4 + T("2026-02-01_2026-03-02").size());
  ASSERT_NE(at, std::string::npos);
  // Offset 4 skips the length and hits the terminator. A length of 1 leaves no room for
  // characters, so the reader must not take the 'X' for text.
  file[at + 4] = 'X';
  const QueryListRead read = ParseQueryList(Vec(file));
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.items[0].result, std::string());
}

TEST(SickLeaveQueryListLayout, AFileCutAnywhereKeepsTheItemsBeforeTheCut) {
  const std::string whole = TwoItemFile();
  // Counts the 100 bytes of the unset second item back from the end, in the order TwoItemFile()
  // writes them. It has to follow any change to that layout.
  const std::size_t second_starts = whole.size() - (11 * 4 + 8 + 4 + 12 + 8 + 4 * 2 + 8 + 4 * 2);
  // An item counts only when it is complete. A cut exactly between the items is damage too,
  // because the header declares two and only one follows. The date-time case ends 6 bytes into
  // that value: 4 of length and 2 of the double.
  const struct {
    const char* where;
    std::size_t length;
    std::size_t items;
    bool damaged;
  } cases[] = {
      {"in the header", 10, 0, true},
      {"after the header", 12, 0, true},
      {"inside the first name", 20, 0, true},
      {"inside the first date-time", whole.find(Date(46086.588298611)) + 6, 0, true},
      {"at the start of the second item", second_starts, 1, true},
      {"inside the second item", second_starts + 30, 1, true},
      {"one byte short", whole.size() - 1, 1, true},
      {"whole", whole.size(), 2, false},
  };
  for (const auto& c : cases) {
    const QueryListRead read = ParseQueryList(Vec(whole.substr(0, c.length)));
    EXPECT_EQ(read.items.size(), c.items) << c.where;
    EXPECT_EQ(read.damaged, c.damaged) << c.where;
    EXPECT_FALSE(read.bad_signature) << c.where;
    // The count occupies bytes 8 to 11, so it is known only from a length of 12 on. The case cut
    // at 10 is left out for that reason.
    if (c.length >= 12) {
      EXPECT_EQ(read.declared, 2) << c.where;
    }
    if (!read.items.empty()) {
      EXPECT_EQ(read.items[0], NewQuery()) << c.where;
    }
  }
}

TEST(SickLeaveQueryListLayout, AWrongSignatureOrAValueOfTheWrongSizeIsRefused) {
  std::string file = TwoItemFile();
  file[0] = 'X';
  const QueryListRead foreign = ParseQueryList(Vec(file));
  EXPECT_TRUE(foreign.bad_signature);
  EXPECT_TRUE(foreign.items.empty());

  // The state number of the first item declared with 2 bytes instead of 4.
  file = TwoItemFile();
  // Finds the length 4 followed by the value 2. Only the length is replaced below; the four value
  // bytes stay. The reader has to give up there, so the intact second item is not returned either.
  const auto state = file.find(Int(2));
  ASSERT_NE(state, std::string::npos);
  file.replace(state, 4, Int32Bytes(2));
  const QueryListRead odd = ParseQueryList(Vec(file));
  EXPECT_TRUE(odd.items.empty());
  EXPECT_TRUE(odd.damaged);
}

TEST(SickLeaveQueryListLayout, KindsStatesAndCompanionFilesFollowTheTables) {
  EXPECT_EQ(QueryKindClass(17), "CSSZ_DZDPN");
  EXPECT_EQ(QueryKindClass(19), "CSSZ_DZNP");
  EXPECT_EQ(QueryKindClass(8), "CSSZ_NEM_PRI");
  EXPECT_EQ(QueryStateText(6), "Zastavena/Čeká na odeslání");
  // A state without an entry in the table gives an empty text, just as kind 9 below gives an empty
  // path.
  EXPECT_EQ(QueryStateText(4), "");

  // For most kinds the path is built from a letter, the ident and an ending. Kinds 11 and 13
  // ignore the ident "7" and give one fixed name in the export folder.
  const ClientFolders f{"/c/In/", "/c/Out/", "/c/Rep/", "/c/Set/", "/c/Export/"};
  const struct {
    int kind;
    const char* path;
  } files[] = {{1, "/c/In/I7.Xml"}, {2, "/c/Out/O7.Xml"}, {3, "/c/Rep/R7.Rep"}, {4, "/c/Rep/E7.Rep"},
               {5, "/c/Rep/C7.Rep"}, {6, "/c/In/P7.TXT"},  {7, "/c/In/S7.TXT"},  {8, "/c/Rep/V7.Rep"},
               {11, "/c/Export/RS.CSV"}, {13, "/c/Export/RM.CSV"}, {9, ""}};
  for (const auto& file : files) EXPECT_EQ(ItemFilePath(f, file.kind, "7"), file.path) << file.kind;
}

TEST(SickLeaveQueryListLayout, ABlankCreationTextTakesTheSendTime) {
  std::vector<QueryItem> items(3);
  // A dash counts as blank even with spaces around it. The third item shows the other side: a real
  // creation text is kept though its send time differs.
  items[0].created = " - ";
  items[0].sent = "4.3.2026 10:00:00";
  items[1].sent = "4.3.2026 11:00:00";  // never set
  items[2].created = "3.3.2026 9:00:00";
  items[2].sent = "4.3.2026 12:00:00";
  RepairCreationTexts(items);
  EXPECT_EQ(items[0].created, "4.3.2026 10:00:00");
  EXPECT_EQ(items[1].created, "4.3.2026 11:00:00");
  EXPECT_EQ(items[2].created, "3.3.2026 9:00:00");
}

}  // namespace
}  // namespace pel::clients::store
