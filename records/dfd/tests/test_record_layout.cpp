/*
 * Checks, with layouts built in memory and with the shipped ones, how a layout text becomes a
 * RecordLayout and then a C++ header. ParseRecordLayout checks the text's form and byte coverage
 * first; LinkedItems and RecordLayoutHeader then work on its result and ask lookup functions for
 * the places of definition items, so some errors appear only at that second step. The demo texts
 * are a header string plus field lines, and the line numbers in the expected errors depend on how
 * many lines that header has. Generated headers are mostly searched for fragments, while the
 * shipped ones are compared whole with those in the build tree. The last test stands apart and
 * compares definition files with a table of sizes and digests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "records/dfd/RecordLayout.h"
#include "testsupport/main/test_dirs.h"

namespace pel::records {
namespace {

// A file that cannot be opened gives an empty string, not an exception. The callers compare the
// result with an expected text or size, so an absent file shows up there as a mismatch.
std::string ReadText(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they lie on disk. With newline translation the sizes and
  // digests taken from this text would depend on the platform.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 12 bytes: a common number, then two variants over bytes 4-11.
constexpr const char* kHead = "kind=demo\nnamespace=pel::demo\nsize=12\ncodepage=kamenicky\n";
// The columns are name, key, offset, width, type, array and code page. ID takes bytes 0-3 in both
// variants. In "item" CODE takes 4-5 and NAME 6-11, while ALIAS adds no bytes. In "table" reserved
// bytes take 4-5, CELL lies at 6, 8 and 10, and the second reserved field at 7, 9 and 11. Both
// variants so come to exactly 12 bytes, which the parser demands.
const std::string kGood = std::string(kHead) +
                          "# a comment\n"
                          "ID|1a|0|4|i32||\n"
                          "variant=item\n"
                          "CODE||4|2|u16||\n"
                          "ALIAS||=CODE||u16||\n"
                          "NAME||6|6|text||bytes\n"
                          "variant=table\n"
                          "-||4|2|bytes||\n"
                          "CELL|c|6|1|u8|1..3*2|\n"
                          "-||7|1|bytes|1..3*2|\n";

// Codes count the named fields in text order across both variants, the alias included. Reserved
// fields stay in the list with code 0 and empty name and key, so CELL is field 5 in the list and
// also has code 5, after four named fields and one reserved.
TEST(RecordLayoutText, FieldsGetTheirKeysCodesArraysAndCodePages) {
  const RecordLayout l = ParseRecordLayout(kGood, "demo.txt");
  EXPECT_EQ(l.kind, "demo");
  EXPECT_EQ(l.size, 12u);
  ASSERT_EQ(l.variants, (std::vector<std::string>{"item", "table"}));
  // The variant is an index into the layout's variant list, with -1 for a field common to all of
  // them.
  struct Want {
    const char* name;
    const char* key;
    int code;
    std::size_t offset, width;
    int variant;
    const char* alias_of;
  };
  // An empty key column falls back to the name, as for CODE, while a given key keeps its spelling,
  // as "1a" and "c" do. ALIAS has no offset or width of its own in the text and takes 4 and 2 from
  // CODE.
  const Want want[] = {
      {"ID", "1a", 1, 0, 4, -1, ""},   {"CODE", "CODE", 2, 4, 2, 0, ""}, {"ALIAS", "ALIAS", 3, 4, 2, 0, "CODE"},
      {"NAME", "NAME", 4, 6, 6, 0, ""}, {"", "", 0, 4, 2, 1, ""},         {"CELL", "c", 5, 6, 1, 1, ""},
      {"", "", 0, 7, 1, 1, ""},
  };
  // The count is asserted before the loop, since the loop indexes the parsed fields by the length
  // of the expected table.
  ASSERT_EQ(l.fields.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    const LayoutField& f = l.fields[i];
    EXPECT_EQ(f.name, want[i].name) << i;
    EXPECT_EQ(f.key, want[i].key) << i;
    EXPECT_EQ(f.code, want[i].code) << i;
    EXPECT_EQ(f.offset, want[i].offset) << i;
    EXPECT_EQ(f.width, want[i].width) << i;
    EXPECT_EQ(f.variant, want[i].variant) << i;
    EXPECT_EQ(f.alias_of, want[i].alias_of) << i;
  }
  // NAME states its own code page, and that wins over the kamenicky of the header.
  EXPECT_EQ(l.fields[3].code_page, "bytes");
  // The array column "1..3*2" reads as first index 1, last index 3 and a stride of 2 bytes, kept
  // as first, count and stride.
  ASSERT_EQ(l.fields[5].dims.size(), 1u);
  EXPECT_EQ(l.fields[5].dims[0].first, 1);
  EXPECT_EQ(l.fields[5].dims[0].count, 3);
  EXPECT_EQ(l.fields[5].dims[0].stride, 2u);
  // A text without its own code page takes the kind's.
  const RecordLayout k = ParseRecordLayout(std::string(kHead) + "T||0|12|text||\n", "k.txt");
  EXPECT_EQ(k.fields[0].code_page, "kamenicky");
}

TEST(RecordLayoutText, ABrokenLayoutNamesItsLineAndRule) {
  // The error is a fragment looked up inside the message, so it may leave out the wording before
  // and after it.
  struct RecordLayoutCase {
    std::string body;  // after the header (recordLayoutLines 1-4)
    const char* error;
  };
  // Reserved bytes 4-11 complete a field at 0-3 to the full 12, so that a case with this pad
  // breaks no coverage rule besides the one it is about.
  const std::string pad = "-||4|8|bytes||\n";
  const RecordLayoutCase recordLayoutCases[] = {
      {"ID||0|4|i32||\n", "byte 4 is covered by no field"},
      {"ID||0|4|i32||\nx||4|8|bytes||\n", ":6: name \"x\" must be an upper-case name"},
      {"ID||0|4|i32||\n-||2|10|bytes||\n", ":6: byte 2 is also covered by line 5"},
      {"ID||0|4|i16||\n" + pad, ":5: type i16 has the width 2, not 4"},
      {"ID||0|4|f64||\n" + pad, ":5: type f64 has the width 8, not 4"},
      {"ID||0|4|int||\n" + pad, ":5: unknown type \"int\""},
      {"ID||0|4|i32||\nID||4|8|bytes||\n", ":6: name \"ID\" is given twice"},
      {"ID|k|0|4|i32||\nJD|K|4|4|i32||\n-||8|4|bytes||\n", ":6: key \"K\" repeats the key of line 5"},
      {"ID||0|4|i32||\n-||4|10|bytes||\n", ":6: field ends at byte 14, beyond the record of 12"},
      {"ID||0|4|i32|1..3*2|\n" + pad, ":5: array: the stride is shorter than the element"},
      {"ID||0|4|i32|1-3*4|\n" + pad, ":5: array: a dimension is first..last*stride"},
      {"ID||0|4|i32|3..1*4|\n" + pad, ":5: array last index: 1 is outside 3"},
      {"ID||0|4|i32||\nB||=NONE||i32||\n" + pad, ":6: \"=NONE\": no field of that name"},
      {"ID||0|4|i32||kamenicky\n" + pad, ":5: only a text has a code page"},
      {"ID||0|1|text||\n-||1|11|bytes||\n", ":5: a text needs a width of at least 2"},
      {"ID||0|4|text||latin\n" + pad, ":5: a text's code page is kamenicky or bytes"},
      {"ID||0|4|i32|\n" + pad, ":5: a field has 7 columns, this line has 6"},
      {"ID||0|4|i32||\n-|k|4|8|bytes||\n", ":6: reserved bytes have no key"},
      {"ID||0|4|bytes||\n" + pad, ":5: reserved bytes (name \"-\") and only they have the type bytes"},
      {"ID||0|4|i32||\nvariant=a\n" + pad + "variant=b\n-||4|4|bytes||\n", "byte 8 is covered by no field of variant b"},
      {"variant=a\nA||0|4|i32||\n" + pad + "variant=b\nB||=A||i32||\n-||0|12|bytes||\n",
       ":9: \"=A\" is a field of another variant"},
      {"ID||0|4|i32||\nweight=3\n" + pad, ":6: unknown header field \"weight\""},
      {"ID||0|2|u32||\n-||2|10|bytes||\n", ":5: type u32 has the width 4, not 2"},
      {"", "a layout needs at least one field"},
  };
  for (const RecordLayoutCase& c : recordLayoutCases) {
    // The exception is caught by hand because its message matters as well as its type. An
    // exception of another type is not caught here and fails the test through the framework.
    try {
      (void)ParseRecordLayout(std::string(kHead) + c.body, "demo.txt");
      // Reached only when the parser accepts the broken text.
      ADD_FAILURE() << "accepted: " << c.body;
    } catch (const DfdSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
      // A reverse search limited to position 0 is a test for a prefix. Errors about the whole
      // layout, such as an uncovered byte, carry no line number in the table but must still begin
      // with the origin.
      EXPECT_EQ(std::string(e.what()).rfind("demo.txt:", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW((void)ParseRecordLayout("ID||0|4|i32||\n", "x"), DfdSourceError);  // no header
}

// The width check of a variant adds the common fields, the variant's own fields and the reserved
// bytes as a plain number. For "item" that is 4 + 2 + 6 + 0 = 12, with ALIAS left out because CODE
// already counts its bytes. For "table" it is 4 for ID, 3 for the three CELL elements and 2 + 3 =
// 5 reserved, again 12.
TEST(RecordLayoutText, TheHeaderChecksEachVariantsWidthAndListsEveryNamedField) {
  const std::string h = RecordLayoutHeader(ParseRecordLayout(kGood, "demo.txt"), "records/demo.txt");
  // These are exact fragments of the generated text, so a change of spacing or argument order in
  // the generator has to be made here as well. The alias gets no part in the width check but is
  // still listed among the items with its own code 3.
  for (const char* want : {
           "namespace pel::demo::demo {",
           "inline constexpr std::size_t kSize = 12;",
           "platform::Field<platform::LeCodec<std::int32_t>, 0, 4> ID{\"1a\", 1};",
           "platform::Field<platform::TextCodec<platform::StoredBytes>, 6, 6> NAME{\"NAME\", 4};",
           "platform::Field<platform::LeCodec<std::uint8_t>, 6, 1, platform::Dim{1, 3, 2}> CELL{\"c\", 5};",
           "static_assert(platform::SpanOf(ID, CODE, NAME) + 0 == kSize,",
           "static_assert(platform::SpanOf(ID, CELL) + 5 == kSize,",
           "{\"ALIAS\", \"ALIAS\", 3, 4, 2, 2, 0, \"u16\", \"item\"},",
           "  fn(CELL);",
       }) {
    EXPECT_NE(h.find(want), std::string::npos) << want << "\n" << h;
  }
  EXPECT_EQ(h.find("Dim{1, 3, 2}> -"), std::string::npos);  // reserved bytes get no constant
}

// An unsigned number of four bytes (a metafile's lengths, handles and
// colours) reads through its own codec, not the signed one.
TEST(RecordLayoutText, AnUnsignedNumberGetsItsOwnCodec) {
  // Both fields are four bytes wide in one layout, so the type column alone decides between the
  // unsigned and the signed codec.
  const std::string h = RecordLayoutHeader(
      ParseRecordLayout("kind=demo\nnamespace=pel::demo\nsize=8\ncodepage=bytes\nSIZE||0|4|u32||\nID||4|4|i32||\n",
                        "demo.txt"),
      "demo.txt");
  EXPECT_NE(h.find("platform::Field<platform::LeCodec<std::uint32_t>, 0, 4> SIZE{\"SIZE\", 1};"), std::string::npos)
      << h;
  EXPECT_NE(h.find("platform::Field<platform::LeCodec<std::int32_t>, 4, 4> ID{\"ID\", 2};"), std::string::npos) << h;
}

// A time of day (a notice's permitted outings) reads through the suite's
// own form of three bytes, and its header brings that form in.
TEST(RecordLayoutText, ATimeOfDayGetsTheSuitesCodec) {
  // Two times of three bytes lie at 0 and 3, and the reserved bytes 6-7 fill the record of 8. The
  // array "1..2*3" becomes Dim{1, 2, 3}: first index, count, stride.
  const std::string h = RecordLayoutHeader(
      ParseRecordLayout("kind=demo\nnamespace=pel::demo\nsize=8\ncodepage=bytes\nAT||0|3|time|1..2*3|\n-||6|2|bytes||\n",
                        "demo.txt"),
      "demo.txt");
  EXPECT_NE(h.find("platform::Field<pel::core::TypHodMinSekCodec, 0, 3, platform::Dim{1, 2, 3}> AT{\"AT\", 1};"),
            std::string::npos)
      << h;
  EXPECT_NE(h.find("#include \"core/dates/S_DATE.h\""), std::string::npos) << h;
}

// A text kept in Windows-1250 reads and writes through that table.
TEST(RecordLayoutText, AWindows1250TextGetsItsCodePagesCodec) {
  // PSC names no code page itself, so the table comes from the header's cp1250. The codec lives in
  // another header, which the generated one therefore has to include.
  const std::string h = RecordLayoutHeader(
      ParseRecordLayout("kind=demo\nnamespace=pel::demo\nsize=8\ncodepage=cp1250\nPSC||0|7|text||\nFLAG||7|1|u8||\n",
                        "demo.txt"),
      "records/demo.txt");
  EXPECT_NE(h.find("#include \"core/codepages/code_pages.h\""), std::string::npos) << h;
  EXPECT_NE(h.find("platform::Field<platform::TextCodec<pel::core::StoredInTable<pel::core::CodeTable::Windows1250>>, 0, "
                   "7> PSC{\"PSC\", 1};"),
            std::string::npos)
      << h;
  EXPECT_THROW((void)ParseRecordLayout("kind=demo\nnamespace=pel::demo\nsize=2\ncodepage=latin2\n", "demo.txt"),
               DfdSourceError);
}

// 13 bytes converted into another record whose items a definition file
// places: a linked kind.
constexpr const char* kLinkedHead =
    "kind=conv\nnamespace=pel::demo\nsize=13\ncodepage=kamenicky\n"
    "items=5\nlinked=cv Conv Kind\ninclude=demo/ConvKinds.h\n";
const std::string kLinked = std::string(kLinkedHead) +
                            "NAME|NAME.X|0|4|text|||Text:kK+kTrim|A01\n"
                            "-||4|1|bytes||\n"
                            "FLAG||5|1|u8|1..3*2||Raw|F##\n"
                            "-||6|1|bytes|1..3*2|\n"
                            "OLD||11|2|raw|||Obsolete|\n";

// The item places of definition file 5 as a definition source would give them.
ItemPlaces DemoItems() {
  // Offsets and sizes here belong to the other record, not to the layout. They differ from the
  // layout's own numbers (item A01 is 6 bytes at 40, its field 4 bytes at 0), so the tests can
  // tell the two sides apart.
  struct Place {
    const char* item;
    std::size_t offset, size;
  };
  // Static storage matters: the returned function reads this table after DemoItems has returned,
  // and a static needs no capture.
  static constexpr Place kPlaces[] = {{"A01", 40, 6},  {"F01", 100, 1}, {"F02", 101, 1}, {"F03", 102, 1},
                                      {"G1.1", 110, 2}, {"G1.2", 112, 2}, {"G2.1", 114, 2}, {"G2.2", 116, 2}};
  // An answer of false means that the item is unknown, and the two outputs are then left as they
  // were. Any file but 5 has no items here.
  return [](int file, std::string_view item, std::size_t& offset, std::size_t& size) {
    for (const Place& p : kPlaces) {
      if (file == 5 && item == p.item) {
        offset = p.offset, size = p.size;
        return true;
      }
    }
    return false;
  };
}

// The index of an element fills the "#" places of its item, with as many digits as there are
// signs: "F##" over 1..3 asks for F01, F02 and F03. Each result pairs the element with the place
// the lookup gives, here offset 101 for the second one.
TEST(RecordLayoutLinked, EachElementMeetsItsItemWhereTheDefinitionFilePlacesIt) {
  const RecordLayout l = ParseRecordLayout(kLinked, "conv.txt");
  EXPECT_EQ(l.items_file, 5);
  EXPECT_EQ(l.linked_type, "Conv");
  ASSERT_EQ(l.fields.size(), 5u);
  EXPECT_EQ(l.fields[0].conversion, "Text");
  EXPECT_EQ(l.fields[0].flags, (std::vector<std::string>{"kK", "kTrim"}));
  // Field 2 is FLAG, since the reserved bytes between NAME and FLAG take a place in the list too.
  const std::vector<LinkedItem> flags = LinkedItems(l, l.fields[2], DemoItems(), "conv.txt");
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[1].key, "F02");
  EXPECT_EQ(flags[1].offset, 101u);

  const std::string h = RecordLayoutHeader(l, "records/conv.txt", DemoItems());
  // A converted constant holds the element's offset and width, the conversion, its flags, and the
  // item's offset and size. The third FLAG lies at 5 + 2 * 2 = 9 and meets F03 at 102. Flags
  // joined by "+" in the text become an "or" of names, and none become 0. OLD has no item, so its
  // place is 0, 0 with an empty key. The kFields list spreads the array into single elements.
  for (const char* want : {
           "#include \"demo/ConvKinds.h\"",
           "platform::Field<platform::TextCodec<pel::core::StoredKamenicky>, 0, 4> NAME{\"NAME.X\", 1};",
           "platform::Field<platform::RawCodec, 11, 2> OLD{\"OLD\", 3};",
           "namespace pel::demo::cv {",
           "inline constexpr Conv NAME{0, 4, Kind::Text, kK | kTrim, 40, 6, \"NAME.X\", \"A01\"};",
           "inline constexpr Conv FLAG[3] = {",
           "    {9, 1, Kind::Raw, 0, 102, 1, \"FLAG\", \"F03\"},",
           "inline constexpr Conv OLD{11, 2, Kind::Obsolete, 0, 0, 0, \"OLD\", \"\"};",
           "inline constexpr Conv kFields[] = {\n    NAME,\n    FLAG[0],\n    FLAG[1],\n    FLAG[2],\n    OLD,\n};",
       }) {
    EXPECT_NE(h.find(want), std::string::npos) << want << "\n" << h;
  }
  // An item the definition file lacks stops the header at the field's line.
  try {
    (void)RecordLayoutHeader(ParseRecordLayout(std::string(kLinkedHead) + "A||0|13|raw|||Raw|Z99\n", "conv.txt"),
                             "conv.txt", DemoItems());
    ADD_FAILURE() << "an unknown item was accepted";
  } catch (const DfdSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("conv.txt:8: item \"Z99\" is not in definition file 5"), std::string::npos)
        << e.what();
  }
  // Without the definition sources no item can be placed.
  EXPECT_THROW((void)RecordLayoutHeader(l, "conv.txt"), DfdSourceError);
}

// A table of two dimensions: every element takes its row's index for the
// first "#" and its column's for the second, in its key and its item, and
// the converted constants are rows of columns. Another field lies between
// the table's elements, so by offset they are not in the table's order.
TEST(RecordLayoutLinked, ATableOfTwoDimensionsMeetsItsItemsElementByElement) {
  // Rows are 6 bytes apart and columns 4, so the elements of TAB lie at 0, 4, 6 and 10, and GAP
  // fills 2-3 and 8-9. With the reserved byte 12 that makes 8 + 4 + 1 = 13 bytes.
  const std::string text = std::string(kLinkedHead) +
                           "TAB|TAB[#][#]|0|2|i16|1..2*6,1..2*4||Raw|G#.#\n"
                           "GAP||2|2|u16|1..2*6||Special|\n"
                           "-||12|1|bytes||\n";
  const RecordLayout l = ParseRecordLayout(text, "conv.txt");
  // The result runs row by row whatever the offsets of other fields: the third entry is row 2,
  // column 1, item G2.1 at 114.
  const std::vector<LinkedItem> items = LinkedItems(l, l.fields[0], DemoItems(), "conv.txt");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].key, "G1.2");
  EXPECT_EQ(items[2].key, "G2.1");
  EXPECT_EQ(items[2].offset, 114u);

  const std::string h = RecordLayoutHeader(l, "records/conv.txt", DemoItems());
  // Keys and items count from the array's first index, 1, while the C++ subscripts count from 0,
  // so TAB[0][1] carries the key "TAB[1][2]". The kFields list goes by offset instead of by table:
  // 0, 2, 4, 6, 8, 10 alternate between TAB and GAP as shown.
  for (const char* want : {
           "platform::Field<platform::LeCodec<std::int16_t>, 0, 2, platform::Dim{1, 2, 6}, platform::Dim{1, 2, 4}> "
           "TAB{\"TAB[#][#]\", 1};",
           "inline constexpr Conv TAB[2][2] = {\n"
           "    {\n"
           "        {0, 2, Kind::Raw, 0, 110, 2, \"TAB[1][1]\", \"G1.1\"},\n"
           "        {4, 2, Kind::Raw, 0, 112, 2, \"TAB[1][2]\", \"G1.2\"},\n"
           "    },\n"
           "    {\n"
           "        {6, 2, Kind::Raw, 0, 114, 2, \"TAB[2][1]\", \"G2.1\"},\n"
           "        {10, 2, Kind::Raw, 0, 116, 2, \"TAB[2][2]\", \"G2.2\"},\n"
           "    },\n"
           "};",
           "inline constexpr Conv kFields[] = {\n    TAB[0][0],\n    GAP[0],\n    TAB[0][1],\n    TAB[1][0],\n"
           "    GAP[1],\n    TAB[1][1],\n};",
       }) {
    EXPECT_NE(h.find(want), std::string::npos) << want << "\n" << h;
  }
  // An element's item the definition file lacks stops the header at the
  // table's line, named with both indices.
  std::string missing = text;
  // Only the item pattern changes, so the layout still parses. The lookup has no H items, and the
  // first element, H1.1, is the one reported.
  missing.replace(missing.find("G#.#"), 4, "H#.#");
  try {
    (void)RecordLayoutHeader(ParseRecordLayout(missing, "conv.txt"), "conv.txt", DemoItems());
    ADD_FAILURE() << "an unknown item was accepted";
  } catch (const DfdSourceError& e) {
    EXPECT_NE(std::string(e.what()).find("conv.txt:8: item \"H1.1\" is not in definition file 5"), std::string::npos)
        << e.what();
  }
}

// These rules are checked while parsing, so no item lookup is passed in and the items named in the
// cases need not exist.
TEST(RecordLayoutLinked, ABrokenLinkedLayoutNamesItsLineAndRule) {
  struct RecordLayoutCase {
    std::string text;
    const char* error;
  };
  const std::string head(kLinkedHead);  // recordLayoutLines 1-7
  const RecordLayoutCase recordLayoutCases[] = {
      {std::string(kHead) + "ID||0|4|i32|||Raw|A01\n-||4|8|bytes||\n", ":5: a field has 7 columns, this line has 9"},
      {head + "A||0|13|raw||\n", ":8: a field of a linked kind needs its conversion and item columns"},
      {head + "A||0|13|raw|||Raw:k-K|A01\n", ":8: conversion flag \"k-K\" must be a C++ name"},
      {head + "A||0|13|raw|||:kK|A01\n", ":8: conversion \":kK\" must start with a C++ name"},
      {head + "-||0|13|bytes|||Raw|\n", ":8: reserved bytes have no conversion and no item"},
      {head + "A||0|1|raw|||Raw|\n-||1|12|bytes||\n", ":8: a raw field needs a width of at least 2"},
      {head + "A||0|13|raw|||Raw|A 1\n", ":8: item \"A 1\" may hold printable ASCII characters only"},
      {head + "A||0|2|u8|1..2*5,1..2*1|||Raw|A#\n", ":8: a field has 7 or 9 columns"},
      {head + "A||0|1|u8|1..2*5,1..2*1,1..1*1||Raw|A#\n-||1|4|bytes||\n-||6|4|bytes||\n",
       ":8: a linked field has at most two dimensions"},
      {"kind=conv\nnamespace=pel::demo\nsize=10\nlinked=cv Conv Kind\nA||0|10|raw|||Raw|\n",
       ":5: items=, linked= and include= come together"},
      {"kind=conv\nnamespace=pel::demo\nsize=10\nlinked=cv Conv\n", ":4: linked is a lower-case namespace"},
      {"kind=conv\nnamespace=pel::demo\nsize=10\ninclude=x.txt\n", ":4: include names a header"},
  };
  for (const RecordLayoutCase& c : recordLayoutCases) {
    try {
      (void)ParseRecordLayout(c.text, "conv.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DfdSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
    }
  }
}

// 24 bytes of a record family with its own typed constants: the file label
// over record 0's first bytes, a date over its day, month and year fields,
// two rows of another kind, a period, a flag and a reference.
constexpr const char* kTypedHead =
    "kind=emp\nnamespace=pel::demo\nsize=24\ncodepage=kamenicky\n"
    "typed=FieldOf FieldType Field\ninclude=demo/DemoField.h\n";
// DAYS takes bytes 0-3, BD 4, BM 5, BR 6-7, the two rows 8-15, OBD 16-18, ON 19 and REF 20-23,
// together 24. The label JM lies over bytes 0-4 and B over 4-7 without counting. The numbers at
// the line ends are line numbers of the layout text, whose header has six lines.
const std::string kTyped = std::string(kTypedHead) +
                           "JM||0|5|label||\n"              // 7
                           "DAYS||0|2|i16|1..2*2|\n"        // 8
                           "BD||4|1|u8||\n"                 // 9
                           "BM||5|1|u8||\n"                 // 10
                           "BR||6|2|u16||\n"                // 11
                           "B||=BD..BR||date||\n"           // 12
                           "ROW||8|4|record:emp_row|1..2*4|\n"
                           "OBD||16|3|period||\n"
                           "ON||19|1|bool||\n"
                           "REF||20|4|ref||\n";

TEST(RecordLayoutTyped, TheHeaderGivesTypedConstantsTheirTablesAndRowChecks) {
  const RecordLayout l = ParseRecordLayout(kTyped, "emp.txt");
  EXPECT_EQ(l.typed_template, "FieldOf");
  EXPECT_EQ(l.typed_enum, "FieldType");
  EXPECT_EQ(l.typed_plain, "Field");
  ASSERT_EQ(l.fields.size(), 10u);
  // The date over three fields takes their bytes, and the row field its kind.
  EXPECT_EQ(l.fields[5].alias_of, "BD..BR");
  // The run "BD..BR" starts where BD does, at 4, and ends after BR, at 6 + 2 = 8. That gives the
  // width 4 a date needs.
  EXPECT_EQ(l.fields[5].offset, 4u);
  EXPECT_EQ(l.fields[5].width, 4u);
  // The type column "record:emp_row" is split at the colon into the type and the kind of the rows.
  EXPECT_EQ(l.fields[6].type, "record");
  EXPECT_EQ(l.fields[6].row_kind, "emp_row");

  const std::string h = RecordLayoutHeader(l, "records/emp.txt");
  // The numbers of a typed constant are its offset and whole width, then after the type the count,
  // the first index and the width of one element. DAYS is 0, 4 and 2, 1, 2: two elements of 2
  // bytes counted from 1. A single field has 1, 0 and its own width. Because the width already
  // covers the whole array, the check adds DAYS.width once.
  for (const char* want : {
           "#include \"demo/DemoField.h\"",
           "#include \"records/layouts/emp_row.h\"",
           "namespace pel::demo::emp {",
           "inline constexpr FieldOf<FieldType::Label> JM{\"JM\", 0, 5, FieldType::Label, 1, 0, 5};",
           "inline constexpr FieldOf<FieldType::Int16> DAYS{\"DAYS\", 0, 4, FieldType::Int16, 2, 1, 2};",
           "inline constexpr FieldOf<FieldType::Date> B{\"B\", 4, 4, FieldType::Date, 1, 0, 4};",
           "inline constexpr FieldOf<FieldType::Record> ROW{\"ROW\", 8, 8, FieldType::Record, 2, 1, 4};",
           "inline constexpr FieldOf<FieldType::Period> OBD{\"OBD\", 16, 3, FieldType::Period, 1, 0, 3};",
           "inline constexpr FieldOf<FieldType::Bool8> ON{\"ON\", 19, 1, FieldType::Bool8, 1, 0, 1};",
           "inline constexpr FieldOf<FieldType::Reference> REF{\"REF\", 20, 4, FieldType::Reference, 1, 0, 4};",
           // the label is listed, the date over other fields is not
           "inline constexpr Field kFields[] = {\n    JM,\n    DAYS,\n    BD,\n    BM,\n    BR,\n    ROW,\n",
           // the label and the date are left out of the width
           "static_assert(DAYS.width +\n              BD.width +",
           "REF.width + 0 == kSize,",
           "static_assert(emp_row::kSize == 4, \"a row of ROW is one emp_row record\");",
           "inline constexpr platform::FieldInfo kItems[] = {",
           "{\"B\", \"B\", 6, 4, 4, 4, 0, \"date\", \"\"},",
       }) {
    EXPECT_NE(h.find(want), std::string::npos) << want << "\n" << h;
  }
  // The line breaks and indent belong to the search, so that it matches a list entry named B alone
  // and not BD, BM or BR.
  EXPECT_EQ(h.find("\n    B,\n"), std::string::npos);
  EXPECT_EQ(h.find("JM.width"), std::string::npos);

  // The same types in a kind of the byte record's constants: the label and
  // the date over other fields count for no bytes there either.
  std::string plain = kTyped;
  // The erased stretch runs from "typed=" to the first field, so the include line goes with it and
  // a plain kind with the same fields remains.
  plain.erase(plain.find("typed="), plain.find("JM||") - plain.find("typed="));
  const std::string p = RecordLayoutHeader(ParseRecordLayout(plain, "emp.txt"), "records/emp.txt");
  // A plain kind has no field types of its own for these, so the label and the rows read as raw
  // bytes and the flag as one unsigned byte. Codes stay as in the typed kind: B is the sixth named
  // field, which makes ROW 7 and ON 9. The row size check is written in both forms.
  for (const char* want : {
           "platform::Field<platform::RawCodec, 0, 5> JM{\"JM\", 1};",
           "platform::Field<platform::LeCodec<std::uint8_t>, 19, 1> ON{\"ON\", 9};",
           "platform::Field<platform::RawCodec, 8, 4, platform::Dim{1, 2, 4}> ROW{\"ROW\", 7};",
           "static_assert(platform::SpanOf(DAYS, BD, BM, BR, ROW, OBD, ON, REF) + 0 == kSize,",
           "static_assert(emp_row::kSize == 4, \"a row of ROW is one emp_row record\");",
       }) {
    EXPECT_NE(p.find(want), std::string::npos) << want << "\n" << p;
  }
}

// Besides the typed header, this covers the label, record, period, ref, bool, time and date types,
// mostly on the plain header, because their rules hold in either kind.
TEST(RecordLayoutTyped, ABrokenTypedLayoutNamesItsLineAndRule) {
  struct RecordLayoutCase {
    std::string text;
    const char* error;
  };
  const std::string head(kTypedHead);  // recordLayoutLines 1-6
  const std::string plain(kHead);      // recordLayoutLines 1-4
  const RecordLayoutCase recordLayoutCases[] = {
      // the header recordLayoutLines
      {"kind=emp\nnamespace=pel::demo\nsize=4\ntyped=FieldOf FieldType\n",
       ":4: typed is a template of typed constants"},
      {"kind=emp\nnamespace=pel::demo\nsize=4\ntyped=FieldOf FieldType Field\nA||0|4|i32||\n",
       ":5: typed= needs include="},
      {head + "items=5\nlinked=cv Conv Kind\nA||0|24|raw|||Raw|\n", ":9: a kind is linked= or typed=, not both"},
      {head + "variant=a\n", ":7: a typed kind has no variants"},
      {plain + "A||0|12|raw||\ntyped=FieldOf FieldType Field\n", ":6: typed= comes before the fields"},
      {head + "A||0|8|f64||\n-||8|16|bytes||\n", ":7: a typed kind has no fields of type f64"},
      {head + "A||0|24|raw||\n", ":7: a typed kind has no fields of type raw"},
      {head + "A||0|1|u8|1..2*12,1..2*1|\n-||1|11|bytes||\n-||13|11|bytes||\n",
       ":7: a field of a typed kind has one dimension at most"},
      {head + "A||0|2|i16|1..2*4|\n-||2|2|bytes||\n-||6|18|bytes||\n", ":7: a field of a typed kind has one dimension"},
      // the label
      {plain + "ID||0|12|raw||\nJM||1|4|label||\n", ":6: a label lies at byte 0, one and whole"},
      {plain + "ID||0|12|raw||\nJM||0|4|label|1..2*4|\n", ":6: a label lies at byte 0, one and whole"},
      {plain + "JM||0|4|label||\nJN||0|2|label||\nID||0|12|raw||\n", ":6: a kind has one label; line 5 is the other"},
      {plain + "JM||0|1|label||\nID||0|12|raw||\n", ":5: a label needs a width of at least 2"},
      {plain + "JM||0|4|label||\n", "byte 0 is covered by no field"},
      // the rows of another kind
      {plain + "R||0|12|record||\n", ":5: a record names the kind of its rows: record:<kind>, not \"record\""},
      {plain + "R||0|12|record:Row||\n", ":5: a record names the kind of its rows"},
      {plain + "R||0|12|record:demo||\n", ":5: a record names the kind of its rows"},
      {plain + "R||0|1|record:row|1..12*1|\n", ":5: a record needs a width of at least 2"},
      // the new fixed widths
      {plain + "P||0|4|period||\n-||4|8|bytes||\n", ":5: type period has the width 3, not 4"},
      {plain + "P||0|2|ref||\n-||2|10|bytes||\n", ":5: type ref has the width 4, not 2"},
      {plain + "P||0|2|bool||\n-||2|10|bytes||\n", ":5: type bool has the width 1, not 2"},
      {plain + "T||0|4|time||\n-||4|8|bytes||\n", ":5: type time has the width 3, not 4"},
      // a date over a run of fields
      {plain + "D||0|1|u8||\nR||1|2|u16||\n-||3|9|bytes||\nX||=D..Y||date||\n",
       ":8: \"=D..Y\": no field of that name before this line (Y)"},
      {plain + "R||0|2|u16||\nD||2|1|u8|1..2*1|\n-||4|8|bytes||\nX||=R..D||date||\n", ":8: \"=R..D\": D is an array"},
      {plain + "D||0|2|u16||\nR||2|2|u16||\n-||4|8|bytes||\nX||=R..D||date||\n", ":8: \"=R..D\": D ends before R"},
      {plain + "D||0|1|u8||\nR||1|2|u16||\n-||3|9|bytes||\nX||=D..R||date||\n", ":8: type date has the width 4, not 3"},
      {plain + "D||0|1|u8||\nR||1|3|raw||\n-||4|8|bytes||\nX||=D..R|4|date||\n",
       ":8: a field over another's bytes takes its width and array"},
  };
  for (const RecordLayoutCase& c : recordLayoutCases) {
    try {
      (void)ParseRecordLayout(c.text, "emp.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DfdSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
    }
  }
}

// The items of definition files as a definition source would list them:
// file 5 the demo's, file 6 one whose key could not name a constant, file 7
// one that gives a key twice.
ItemTables DemoTables() {
  // An unknown file number gives an empty list, not an error; the header generator turns that into
  // its own message. The lower-case f02 is there to show that the spelling of the file is kept.
  return [](int file) {
    switch (file) {
      case 5: return std::vector<DefinitionItem>{{"A01", 40, 6}, {"F01", 100, 1}, {"f02", 101, 1}, {"F03", 102, 1}};
      case 6: return std::vector<DefinitionItem>{{"A01", 0, 2}, {"1B", 2, 1}};
      case 7: return std::vector<DefinitionItem>{{"A01", 0, 2}, {"A01", 2, 1}};
      default: return std::vector<DefinitionItem>{};
    }
  };
}

TEST(RecordLayoutLinked, AnItemTableGivesEveryItemOfTheDefinitionFileItsPlace) {
  // The table line goes in after the seven header lines and before the first field, so the fields'
  // line numbers move on by one.
  const std::string text = std::string(kLinkedHead) + "itemtable=it Place\n" +
                           kLinked.substr(std::string_view(kLinkedHead).size());
  const RecordLayout l = ParseRecordLayout(text, "conv.txt");
  EXPECT_EQ(l.item_table_ns, "it");
  EXPECT_EQ(l.item_table_type, "Place");
  // Two separate lookups take part: DemoItems places the items that the fields name, while
  // DemoTables lists every item of the file for the table.
  const std::string h = RecordLayoutHeader(l, "records/conv.txt", DemoItems(), DemoTables());
  // In the file's order and spelling, the items no field meets too.
  const std::string want =
      "namespace pel::demo::it {\n\n"
      "inline constexpr Place A01{40, 6};\n"
      "inline constexpr Place F01{100, 1};\n"
      "inline constexpr Place f02{101, 1};\n"
      "inline constexpr Place F03{102, 1};\n\n"
      "}  // namespace pel::demo::it\n";
  // The block is looked up as one piece, so the order of the items and the absence of others
  // between them are checked too.
  EXPECT_NE(h.find(want), std::string::npos) << h;
  // Without an item table the header has none.
  EXPECT_EQ(RecordLayoutHeader(ParseRecordLayout(kLinked, "conv.txt"), "c", DemoItems(), DemoTables()).find("::it"),
            std::string::npos);

  // A table the definition file cannot give stops the header at the line.
  struct RecordLayoutCase {
    // In the first table this is just the items= line put into a header; in the second, further
    // down, it is a whole layout text.
    const char* items;
    const char* error;
  };
  const RecordLayoutCase recordLayoutCases[] = {
      {"items=9", "conv.txt:8: definition file 9 has no items to list"},
      {"items=6", "conv.txt:8: item \"1B\" of definition file 6 is no C++ name"},
      {"items=7", "conv.txt:8: item \"A01\" is given twice in definition file 7"},
  };
  for (const RecordLayoutCase& c : recordLayoutCases) {
    // The items= line stands fifth and itemtable= eighth, hence ":8:" in the expected errors.
    const std::string head = "kind=conv\nnamespace=pel::demo\nsize=13\ncodepage=kamenicky\n" + std::string(c.items) +
                             "\nlinked=cv Conv Kind\ninclude=demo/ConvKinds.h\nitemtable=it Place\n";
    // Parsing stays outside the try block because it has to succeed: the item list is asked for
    // only when the header is written. The field leaves its item column empty, so the place lookup
    // is not needed for files 9, 6 and 7 and the table is the only thing that can fail.
    const RecordLayout bad = ParseRecordLayout(head + "A||0|13|raw|||Raw|\n", "conv.txt");
    try {
      (void)RecordLayoutHeader(bad, "conv.txt", DemoItems(), DemoTables());
      ADD_FAILURE() << "accepted: " << c.items;
    } catch (const DfdSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
    }
  }
  // Without the definition sources there is nothing to list.
  EXPECT_THROW((void)RecordLayoutHeader(l, "conv.txt", DemoItems()), DfdSourceError);

  // The table line itself: its form, and only in a linked kind.
  const RecordLayoutCase recordLayoutLines[] = {
      {"kind=conv\nnamespace=pel::demo\nsize=2\nitemtable=it\n", ":4: itemtable is a lower-case namespace and a type"},
      {"kind=conv\nnamespace=pel::demo\nsize=2\nitemtable=It Place\n", ":4: itemtable is a lower-case namespace"},
      {"kind=conv\nnamespace=pel::demo\nsize=2\nitemtable=it Place\nA||0|2|raw||\n",
       ":4: itemtable= belongs to a linked kind"},
  };
  for (const RecordLayoutCase& c : recordLayoutLines) {
    try {
      (void)ParseRecordLayout(c.items, "conv.txt");
      ADD_FAILURE() << "accepted: " << c.items;
    } catch (const DfdSourceError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what() << "\nwanted: " << c.error;
    }
  }
}

// Every shipped layout text parses and its header in the build tree is the
// one it gives now (a header behind its text would compile stale offsets):
// the record kinds' texts, and the file label's beside the file layer.
TEST(RecordLayoutText, ShippedLayoutsParseAndTheirHeadersAreCurrent) {
  struct Home {
    const char* texts;
    const char* headers;
    // A lower bound on the layouts found, so that an emptied or moved folder does not pass by
    // comparing nothing. New layouts need no change here.
    int at_least;
  };
  const Home homes[] = {{"records/definitions/layouts", "generated/records/layouts", 8},
                        {"base/layouts", "generated/base/layouts", 1}};
  const ItemPlaces items = DefinitionSourceItems(testsupport::SourcePath("records/definitions"));
  const ItemTables tables = DefinitionSourceItemTables(testsupport::SourcePath("records/definitions"));
  for (const Home& home : homes) {
    const std::filesystem::path built = testsupport::BuiltPath(home.headers);
    int kinds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::SourcePath(home.texts))) {
      if (entry.path().extension() != ".txt") continue;
      ++kinds;
      // The origin is built from the relative folder, not from the full path, so the text handed
      // to RecordLayoutHeader does not depend on where the source tree lies.
      const std::string origin = std::string(home.texts) + "/" + entry.path().filename().string();
      const RecordLayout l = ParseRecordLayout(ReadText(entry.path()), origin);
      // The kind has to equal the file's name, because the built header is looked up by the kind
      // just below.
      EXPECT_EQ(l.kind, entry.path().stem().string());
      // The whole text is compared. A header that was not built reads as empty and fails here as
      // well.
      EXPECT_EQ(ReadText(built / (l.kind + ".h")), RecordLayoutHeader(l, origin, items, tables)) << l.kind;
    }
    EXPECT_GE(kinds, home.at_least) << home.texts;
  }
}

// The layout texts beside them leave the definition files as they were:
// each shipped file's size and FNV-1a digest. A change to a definition
// source changes its row here on purpose.
TEST(DfdShippedBytes, TheInstalledDefinitionFilesAreTheOnesShippedBefore) {
  struct File {
    const char* name;
    std::size_t size;
    std::uint64_t digest;
  };
  // Only the files in this table are read, so a definition file added to the folder is not covered
  // until it gets a row.
  const File files[] = {
      {"EvList.DFD", 14014, 0x0d288aaef1c653e3ull},   {"FirmaLog.DFD", 2156, 0x60bd09b2be21a52eull},
      {"GdprLog.DFD", 2464, 0xc6d35b736b71b0daull},   {"JMHZ.DFD", 111188, 0xe6e7d69b79340522ull},
      {"JMHZPar.DFD", 7238, 0x1b2b40c7892c81c0ull},   {"KovraLog.DFD", 1694, 0xa81dbee8bcb57886ull},
      {"LangStr.DFD", 1078, 0xbb607fd453404915ull},   {"MZVH.DFD", 3080, 0x4d92a25ac05162d3ull},
      {"MvpZuj.DFD", 924, 0xb2e3773ef7ec7604ull},     {"MzParam.DFD", 52976, 0xee5e2025ce1c3f6bull},
      {"MzZuct.DFD", 308, 0x7a2fa4b51a387c57ull},     {"NahrPN.DFD", 3234, 0x9b2f21ace0c9ada9ull},
      {"Odvody.DFD", 770, 0xf988a574fd35f36eull},     {"PKurs.DFD", 1078, 0x0d0be09b8218ebddull},
      {"PLekProh.DFD", 616, 0xb7ff6d66c9a85c0eull},   {"ParSocPO.DFD", 2002, 0x18583968c5e6c60aull},
      {"Pers.DFD", 13090, 0x4d5498eedbfe8e45ull},     {"PohPred.DFD", 770, 0x2b2085a935e4df1aull},
      {"PrevOdch.DFD", 308, 0x2278c9129a3ae850ull},   {"Reg.DFD", 22330, 0xa98bcb39202326b1ull},
      {"RegPar.DFD", 2002, 0x017eb4771099e01cull},    {"SKUPZAM.DFD", 462, 0x508ad3701201876dull},
      {"SocPO.DFD", 15862, 0xbc722ba00c93d7f2ull},    {"SocPoj.DFD", 462, 0xe0c91b4a6287faa7ull},
      {"Srazky.DFD", 1540, 0x528e8a248cb77aa2ull},    {"TFondC.DFD", 770, 0x489b0d61dea538f5ull},
      {"TabEmv.DFD", 462, 0xdf34871f33faf7cbull},     {"TabTarif.DFD", 616, 0xfb1b732f14503e62ull},
      {"UZDAT.DFD", 15708, 0xcd3a4f2ea973b059ull},    {"UcSraz.DFD", 2618, 0x9f1f6e66a602bc52ull},
      {"UceZakP.DFD", 1232, 0xf29b7c4bc6ca4176ull},   {"WKmen.DFD", 296450, 0x1b353947c0c5fc30ull},
      {"ZdrPoj.DFD", 308, 0x6ac6a49812788037ull},     {"ZuctSk.DFD", 1694, 0x3bd846264e146e0full},
  };
  for (const File& f : files) {
    const std::string bytes = ReadText(std::filesystem::path(PEL_DFD_DIR) / f.name);
    // The 64-bit FNV-1a start value, which is also the digest of an empty or unreadable file.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // FNV-1a takes the byte in first and multiplies afterwards; the other order would give
    // different digests. The cast matters where char is signed: a byte such as 0xE1 would
    // otherwise widen to a negative number and change the upper bits too. The product wraps modulo
    // 2 to the 64th, as unsigned arithmetic does.
    for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    EXPECT_EQ(bytes.size(), f.size) << f.name;
    std::ostringstream got;
    // Printed in hexadecimal like the table, so that the new digest of a purposely changed file
    // can be copied into its row. Leading zeros are not printed.
    got << std::hex << h;
    EXPECT_EQ(h, f.digest) << f.name << " now has the digest 0x" << got.str();
  }
}

}  // namespace
}  // namespace pel::records
