// Template files: sections, the comment with note and settings, margins,
// damaged files, names and the refused preset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "core/rtf/rtf.h"
#include "printtemplates/rtf/TemplateFile.h"
#include "printtemplates/rtf/TemplateMerge.h"

using namespace pel::printtemplates::rtf;
using pel::core::RtfToken;

namespace {

// Builds a one-paragraph document in code page 1250, so escapes such as \'e1 and \'9e decode as
// Czech letters. The closing \par is why the plain texts expected below end in a newline.
std::string Doc(const std::string& fonts, const std::string& body) {
  return "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl" + fonts + "}\r\n\\pard\\f0\\fs20 " + body + "\\par\r\n}";
}

// A document full of edge values: a bottom margin and a picture height of 0, a picture_top of five
// digits, a footer_content of -1. The right and top margins are left unset, so their defaults show
// up in the block.
TemplateDocument Letter() {
  TemplateDocument d;
  d.first_page_rtf = Doc("{\\f0\\fnil Arial;}", "{\\b V\\'e1\\'9een\\'fd} pane");
  d.last_page_rtf = Doc("{\\f0\\fnil Arial;}", "S pozdravem <zMZD>");
  d.body_rtf = Doc("{\\f0\\fnil Arial;}", "Dopis pro <vP\\'f8\\'edjmen\\'ed-P10>\\par druh\\'fd \\'f8\\'e1dek");
  d.h_text = "hlavička";
  d.p_text = "pata {x}";
  d.note = "Poznámka č. 1";
  d.settings.left_margin = "25";
  d.settings.bottom_margin = "0";
  d.settings.border = true;
  d.settings.header_content = 2;
  d.settings.header_alignment = 1;
  d.settings.footer_content = -1;
  d.settings.footer_alignment = 2;
  d.settings.picture_left = "5";
  d.settings.picture_height = "0";
  d.settings.picture_top = "12345";
  d.settings.use_picture = true;
  return d;
}

std::string Text(const std::string& rtf) { return pel::core::RtfToPlainText(rtf); }

// Collects the numbers in document order. Matching only the first four letters also catches longer
// words such as \marglsxn, so a leftover margin of either kind would lengthen the list.
std::vector<long> MarginWords(const std::string& rtf) {
  std::vector<long> v;
  for (const RtfToken& t : pel::core::RtfTokenize(rtf))
    if (t.kind == RtfToken::Kind::Word && t.word.substr(0, 4) == "marg") v.push_back(t.num);
  return v;
}

}  // namespace

TEST(TemplateFile, SettingsBlockLayoutAndReadingItBack) {
  const TemplateDocument d = Letter();
  // The four booleans become the four leading digits, here 1010.
  const std::string block = TemplateSettingsBlock(d.settings, true, false, true, false);
  // After the flags come four margins of four digits, the border, four list digits, picture left,
  // height and top, the picture switch and XXX: 41 characters. List positions are stored plus one,
  // so header 2 and 1 and footer -1 and 2 give 3203. A value too long for its place keeps its
  // first four digits: 12345 becomes 1234.
  EXPECT_EQ(block, "1010" "0025" "0010" "0010" "0000" "1" "3203" "0005" "0000" "1234" "1" "XXX");
  ASSERT_EQ(block.size(), kSettingsBlockLength);
  EXPECT_EQ(TemplateSettingsBlock(TemplateSettings{}, false, false, false, false),
            "0000001000100010001001111001000400010" "0XXX");

  TemplateSettings s;
  ASSERT_TRUE(ApplyTemplateSettings(block, s));
  EXPECT_EQ(s.left_margin, "25");
  EXPECT_EQ(s.right_margin, "10");
  EXPECT_EQ(s.bottom_margin, "");  // 0 is stored as 0000 and read as an empty field
  EXPECT_TRUE(s.border);
  EXPECT_EQ(s.header_content, 2);
  EXPECT_EQ(s.header_alignment, 1);
  EXPECT_EQ(s.footer_content, -1);  // no entry chosen
  EXPECT_EQ(s.footer_alignment, 2);
  EXPECT_EQ(s.picture_left, "5");
  EXPECT_EQ(s.picture_height, "40");  // a height of 0 comes back as 40
  EXPECT_EQ(s.picture_top, "1234");
  EXPECT_TRUE(s.use_picture);

  // Damage: too short, or a list position that is no digit.
  TemplateSettings untouched = s;
  // 37 characters end just before the picture switch, so even a block whose margins and lists are
  // all there is refused.
  EXPECT_FALSE(ApplyTemplateSettings(block.substr(0, 37), untouched));
  std::string bad = block;
  // Position 22 is the digit of the header alignment: 4 flags, 16 margin digits, the border and
  // the header content come before it.
  bad[22] = 'x';
  EXPECT_FALSE(ApplyTemplateSettings(bad, untouched));
  EXPECT_EQ(untouched.left_margin, "25");
}

TEST(TemplateFile, WrittenFileReadsBackWhole) {
  const TemplateDocument d = Letter();
  const std::string bytes = WriteTemplateBytes(d);
  // The three braces close the comment, the information group and the document, so the comment is
  // the last thing in the file.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "}}}");
  EXPECT_NE(bytes.find("{\\info {\\doccomm "), std::string::npos);
  // With a start position of 0, rfind can match only at the very beginning, so this fixes the
  // order of the sections: first page, last page, header, footer, then the body.
  EXPECT_EQ(Text(bytes).rfind("<<F>>Vážený pane\n<</F>><<L>>S pozdravem <zMZD>\n<</L>><<H>>hlavička<</H>>"
                              "<<P>>pata {x}<</P>>Dopis pro",
                              0),
            0u);
  EXPECT_EQ(ReadTemplateNote(bytes, true), "Poznámka č. 1");
  // The comment is the note directly followed by the block, with no separator. Sizes are UTF-8
  // bytes: 15 for the note, whose two accented letters take two bytes each, plus 41.
  EXPECT_EQ(ReadTemplateComment(bytes).size(), std::string("Poznámka č. 1").size() + kSettingsBlockLength);

  TemplateDocument back;
  ApplyTemplateBytes(bytes, back);
  EXPECT_EQ(Text(back.first_page_rtf), "Vážený pane\n");
  EXPECT_EQ(Text(back.last_page_rtf), "S pozdravem <zMZD>\n");
  EXPECT_EQ(Text(back.body_rtf), "Dopis pro <vPříjmení-P10>\ndruhý řádek\n");
  EXPECT_EQ(back.h_text, "hlavička");
  EXPECT_EQ(back.p_text, "pata {x}");
  EXPECT_EQ(back.note, "Poznámka č. 1");
  EXPECT_EQ(back.settings.left_margin, "25");
  EXPECT_EQ(back.settings.header_content, 2);
  // The first page keeps its bold words.
  const auto runs = pel::core::RtfToRuns(back.first_page_rtf);
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].text, "Vážený");
  // Saving what was read gives the same file again.
  const std::string again = WriteTemplateBytes(back);
  // The comparison starts from the second save, because the first reading normalises values: the
  // picture height is written as 0000, read as 40 and then written as 0040. From there on the
  // bytes must no longer change.
  TemplateDocument third;
  ApplyTemplateBytes(again, third);
  EXPECT_EQ(WriteTemplateBytes(third), again);

  // A merge of the loaded body fills its tag.
  TemplateGrid grid;
  // Row 0 holds the headers that the tags are matched against, row 1 is the only data row. The
  // width P10 pads the five letters of the name with five spaces.
  grid.cells = {{"Poř.", "Příjmení"}, {"1", "Novák"}};
  const TemplateValues values(&grid, {}, TemplateClock{});
  EXPECT_EQ(Text(MergeTemplateParts(TemplateParts{"", back.body_rtf, ""}, grid, values)),
            "Dopis pro Novák     \ndruhý řádek\n");
}

TEST(TemplateFile, MarginsAreWrittenInAllEightControlWords) {
  TemplateDocument d;
  d.body_rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\margl1000\\margr1000\\sectd\\marglsxn99 Text\\par}";
  // The old margins, 1000 and 99, must be gone, not merely followed by new ones. 10 mm are 567
  // twips: 10 / 25.4 * 1440 = 566.9, rounded.
  EXPECT_EQ(MarginWords(BuildTemplateRtf(d)), std::vector<long>(8, 567));
  d.settings.left_margin = "20";
  d.settings.top_margin = "";  // an empty field applies as 10 mm
  // 20 mm are 1134 twips. The left margin leads each of the two groups of four, so a change to it
  // shows at positions 0 and 4.
  EXPECT_EQ(MarginWords(BuildTemplateRtf(d)), (std::vector<long>{1134, 567, 567, 567, 1134, 567, 567, 567}));
  EXPECT_EQ(Text(BuildTemplateRtf(d)), "Text\n");
}

TEST(TemplateFile, SectionsOnlyWhenNotEmptyAndSectionFontsKept) {
  TemplateDocument d;
  d.body_rtf = Doc("{\\f0\\fnil Arial;}", "T\\'eclo");
  // This is a complete RTF document without any text. Emptiness is judged by the text, not by the
  // length of the string, so no section is written.
  d.first_page_rtf = Doc("{\\f0\\fnil Arial;}", "");
  const std::string plain = WriteTemplateBytes(d);
  // The note is empty here, so the comment starts with the block and its flags.
  EXPECT_EQ(ReadTemplateComment(plain).substr(0, 2), "00");
  EXPECT_EQ(Text(plain), "Tělo\n");

  // A first page in another font: the file's table gets that font and the
  // section refers to it by its new number.
  d.first_page_rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}{\\f1\\fmodern Courier;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f1\\cf1 K\\par}";
  const std::string bytes = WriteTemplateBytes(d);
  // The body's Arial keeps number 0 and the section's fonts are added behind it: Times goes from 0
  // to 1, Courier from 1 to 2. The section's \f1 must therefore become \f2. The body has no colour
  // table, so \cf1 keeps its number.
  EXPECT_NE(bytes.find("{\\f0 \\fnil Arial;}{\\f1 \\froman Times;}{\\f2 \\fmodern Courier;}"), std::string::npos);
  EXPECT_NE(bytes.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos);
  EXPECT_NE(bytes.find("{\\pard\\f2 \\cf1 K\\par}"), std::string::npos) << bytes;
  TemplateDocument back;
  ApplyTemplateBytes(bytes, back);
  EXPECT_EQ(Text(back.first_page_rtf), "K\n");
  EXPECT_EQ(Text(back.body_rtf), "Tělo\n");
}

TEST(TemplateFile, NoteLengthLimitOfTheCommentsPlace) {
  // The comment is looked for in the file's last 2000 bytes.
  for (const std::size_t n : {std::size_t{1450}, std::size_t{1451}}) {
    TemplateDocument d = Letter();
    d.note = std::string(n, 'a');
    TemplateDocument back;
    // 33 is neither the 25 in the file nor the default 10, so it shows that the settings were not
    // touched at all.
    back.settings.left_margin = "33";
    ApplyTemplateBytes(WriteTemplateBytes(d), back);
    // 1450 letters and the 41 of the block are 1491 bytes, or 1988 in Base64. With the 9
    // characters of the control word and its space and the 3 closing braces that is exactly 2000.
    // One more letter needs another Base64 group, 2004 in all, and the control word is no longer
    // found.
    if (n == 1450) {
      EXPECT_EQ(back.note, d.note);
      EXPECT_EQ(back.settings.left_margin, "25");
    } else {
      EXPECT_EQ(back.note, "");
      EXPECT_EQ(back.settings.left_margin, "33");
    }
  }
}

TEST(TemplateFile, AnyContentOpensWithoutHarm) {
  // Encodes as the reader expects it: text to Windows-1250 first, then Base64.
  auto comment = [](const std::string& c) {
    return "{\\rtf1 Telo{\\info {\\doccomm " +
           pel::core::EncodeBase64Standard(pel::core::FromUtf8(pel::core::CodeTable::Windows1250, c)) + "}}}";
  };
  const TemplateDocument before = Letter();
  // A file without a comment keeps the sections and settings; a damaged
  // settings block gives the defaults and keeps the first and last page.
  struct Case {
    std::string bytes;
    bool settings_default;
    bool settings_kept;
  };
  // The block keeps its full length and only the header alignment digit is spoiled, so the note in
  // front of it can still be split off.
  const std::string damaged_block = "poznámka" + std::string("0000001000100010001001x11001000400010" "0XXX");
  // Each row sets exactly one of the two flags. A comment that is no Base64, or is shorter than a
  // block, counts as no comment. The last row gives its length explicitly, since a zero byte would
  // otherwise end the string.
  const Case cases[] = {
      {"", false, true},
      {"{", false, true},
      {"}}}", false, true},
      {"{\\rtf1", false, true},
      {"\\doccomm", false, true},
      {"{\\rtf1 x{\\info {\\doccomm !!!}}}", false, true},
      {comment("krátká"), false, true},
      {comment(damaged_block), true, false},
      {"obyčejný text <zDD>", false, true},
      {std::string("\xff\xfe\x00{\\rtf1\\u-", 11), false, true},
  };
  for (const Case& c : cases) {
    TemplateDocument d = before;
    ApplyTemplateBytes(c.bytes, d);
    EXPECT_EQ(Text(d.first_page_rtf), Text(before.first_page_rtf)) << c.bytes;
    EXPECT_EQ(Text(d.last_page_rtf), Text(before.last_page_rtf)) << c.bytes;
    if (c.settings_kept) {
      EXPECT_EQ(d.settings.left_margin, "25") << c.bytes;
      EXPECT_EQ(d.h_text, before.h_text);
    }
    if (c.settings_default) {
      EXPECT_EQ(d.settings.left_margin, "10");
      EXPECT_EQ(d.settings.picture_height, "40");
      EXPECT_FALSE(d.settings.border);
      EXPECT_EQ(d.note, "poznámka");
    }
  }
  TemplateDocument t;
  ApplyTemplateBytes("obyčejný text", t);
  EXPECT_EQ(Text(t.body_rtf), "obyčejný text");

  // Cut and scrambled files never crash and always leave an RTF body.
  const std::string good = WriteTemplateBytes(Letter());
  // The fixed seed produces the same damaged files on every run, so a failure can be repeated.
  std::mt19937 rng(90);
  for (int i = 0; i < 300; ++i) {
    // The + 1 lets the cut fall anywhere from an empty file to the whole one. The check for empty
    // below keeps the remainder from being taken by zero.
    std::string b = good.substr(0, rng() % (good.size() + 1));
    for (int k = 0; k < 3 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<char>(rng() % 256);
    TemplateDocument d;
    ApplyTemplateBytes(b, d);
    // Only input that still begins as RTF is held to this; for other input the second condition is
    // already true.
    EXPECT_TRUE(pel::core::LooksLikeRtf(d.body_rtf) || b.substr(0, 5) != "{\\rtf");
    (void)WriteTemplateBytes(d);
  }
}

TEST(TemplateFile, NamesFoldersAndSaving) {
  EXPECT_EQ(TemplateFileName("Dopis"), std::filesystem::path("Dopis.rtf"));
  EXPECT_EQ(TemplateFileName("Dopis.nový.rtf"), std::filesystem::path("Dopis.nový.rtf"));
  // Only .rtf, in any case, counts as the suffix. Any other ending belongs to the name and gets
  // .rtf appended, not replaced.
  EXPECT_EQ(TemplateFileName("Dopis.RTF"), std::filesystem::path("Dopis.RTF"));
  EXPECT_EQ(TemplateFileName("Dopis.nový"), std::filesystem::path("Dopis.nový.rtf"));

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_template_file_test";
  // Clears what an aborted run left behind, since the removal at the end is not reached when an
  // ASSERT fails.
  std::filesystem::remove_all(dir);
  const std::filesystem::path preset = dir / "SPOL" / "VYBSABLONY" / "PREDNASTAVENE";
  const std::filesystem::path own = dir / "SPOL" / "VYBSABLONY" / "VLASTNI";
  const std::filesystem::path default_template = dir / "Win" / "sDefault.rtf";
  std::filesystem::create_directories(preset);
  std::filesystem::create_directories(own);
  // Paths are compared regardless of case, and the files need not exist. The sibling folder
  // VLASTNI keeps its full path as the name.
  EXPECT_EQ(TemplateDocumentName(dir / "spol" / "vybsablony" / "prednastavene" / "a.rtf", preset, default_template),
            kUntitledTemplate);
  EXPECT_EQ(TemplateDocumentName(dir / "WIN" / "SDEFAULT.RTF", preset, default_template), kUntitledTemplate);
  EXPECT_EQ(TemplateDocumentName(own / "a.rtf", preset, default_template), (own / "a.rtf").string());

  std::string message;
  EXPECT_TRUE(SaveTemplateFile(own / "Dopis", Letter(), preset, default_template, message)) << message;
  TemplateDocument back;
  ASSERT_TRUE(LoadTemplateFile(own / "Dopis.rtf", back, message));
  EXPECT_EQ(back.note, "Poznámka č. 1");
  EXPECT_EQ(ReadTemplateNoteOfFile(own / "Dopis.rtf", true), "Poznámka č. 1");

  // The preset folder and the default template are never written.
  EXPECT_FALSE(SaveTemplateFile(preset / "Dopis", Letter(), preset, default_template, message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(std::filesystem::exists(preset / "Dopis.rtf"));
  // A relative path, so this looks in the working directory: a refused save must not end up there
  // under another name either.
  EXPECT_FALSE(std::filesystem::exists("Bez názvu.rtf"));
  EXPECT_FALSE(SaveTemplateFile(default_template, Letter(), preset, default_template, message));
  EXPECT_FALSE(std::filesystem::exists(default_template));

  // An unreadable file: the message, the document unchanged.
  TemplateDocument keep = Letter();
  EXPECT_FALSE(LoadTemplateFile(own / "chybí.rtf", keep, message));
  EXPECT_EQ(message, "Soubor " + (own / "chybí.rtf").string() + " nelze načíst.");
  EXPECT_EQ(keep.note, "Poznámka č. 1");
  std::filesystem::remove_all(dir);
}
