// The output saved as an RTF file: the page size, the margins and the page
// breaks read back from the file by the core RTF reader.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/rtf/rtf.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/output/OutputFile.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::printtemplates::output {
namespace {

namespace fs = std::filesystem;

// The numbered control words of the document's own level (depth 1), by name;
// a word written twice counts twice.
std::multimap<std::string, long> TopWords(const std::string& rtf) {
  std::multimap<std::string, long> out;
  // The outermost brace makes the depth 1, so words inside nested groups, such as a font table,
  // are not collected.
  int depth = 0;
  for (const auto& t : core::RtfTokenize(rtf)) {
    if (t.kind == core::RtfToken::Kind::GroupOpen) ++depth;
    if (t.kind == core::RtfToken::Kind::GroupClose) --depth;
    // A word without a number is kept with -1, so words like "page" can still be counted.
    if (t.kind == core::RtfToken::Kind::Word && depth == 1) out.emplace(std::string(t.word), t.has_num ? t.num : -1);
  }
  return out;
}

// Reads in binary so line ends arrive as written; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The marker stands on a line of its own between two paragraphs, and the accented letters show
// whether the text survives the way through the file.
std::string Letter() { return core::PlainTextToRtf("Vážený pane,\nAlfa\n<Konec stranky>\nBravo"); }

TEST(TemplateOutputFile, PageSizeAndMarginsReadBackFromTheFile) {
  QTemporaryDir dir;
  const fs::path path = fs::path(dir.path().toStdString()) / "vystup.rtf";
  std::string message;
  ASSERT_TRUE(WriteOutputFile(path, Letter(), AppliedMargins{10, 10, 10, 10}, message)) << message;
  const std::string bytes = ReadFile(path);
  const auto words = TopWords(bytes);
  // RTF measures in twips, 1440 to the inch: A4's 297 mm are 16838 and its 210 mm are 11906.
  EXPECT_EQ(words.find("paperh")->second, 16838);
  EXPECT_EQ(words.find("paperw")->second, 11906);
  EXPECT_EQ(words.find("pgwsxn")->second, 11906);
  EXPECT_EQ(words.find("pghsxn")->second, 16838);
  for (const char* w : {"margl", "margr", "margt", "margb", "marglsxn", "margrsxn", "margtsxn", "margbsxn"}) {
    // Exactly one of each, since a second margin word further on would override the first for a
    // reader. 10 mm are 567 twips.
    ASSERT_EQ(words.count(w), 1u) << w;
    EXPECT_EQ(words.find(w)->second, 567) << w;
  }
  // The text stays, the marker became one page break between its paragraphs.
  EXPECT_EQ(words.count("page"), 1u);
  const std::string text = core::RtfToPlainText(bytes);
  EXPECT_NE(text.find("Vážený pane,"), std::string::npos);
  EXPECT_NE(text.find("Bravo"), std::string::npos);
  // The marker's text must be gone, not merely followed by a page break.
  EXPECT_EQ(text.find("Konec"), std::string::npos);
  EXPECT_LT(text.find("Alfa"), text.find("Bravo"));
}

TEST(TemplateOutputFile, MarginsOfZeroWriteNoWordsForTheirSide) {
  // The margins stand in the order left, right, top, bottom. The expected numbers fit 56.7 twips
  // to a millimetre, rounded: 12 mm give 680.4 and so 680, 25 mm give 1417.5 and so 1418, and 200
  // mm give 11340, where the exact ratio would give 11339.
  struct Case {
    AppliedMargins m;
    std::map<std::string, long> expected;  // -1: absent
  } cases[] = {
      {{0, 10, 25, 10}, {{"margl", -1}, {"margr", 567}, {"margt", 1418}, {"margb", 567}}},
      {{0, 0, 10, 12}, {{"margl", -1}, {"margr", -1}, {"margt", 567}, {"margb", 680}}},
      {{1, 200, 10, 10}, {{"margl", 57}, {"margr", 11340}, {"margt", 567}, {"margb", 567}}},
  };
  for (const auto& c : cases) {
    const auto words = TopWords(AddOutputPageSettings(Letter(), c.m));
    for (const auto& [w, n] : c.expected) {
      const std::string sxn = w + "sxn";
      // A side of zero must lack both of its words, the plain one and the one ending in "sxn"; a
      // word with the value 0 would fail here.
      if (n < 0) {
        EXPECT_EQ(words.count(w), 0u) << w;
        EXPECT_EQ(words.count(sxn), 0u) << sxn;
      } else {
        ASSERT_EQ(words.count(w), 1u) << w;
        EXPECT_EQ(words.find(w)->second, n) << w;
        EXPECT_EQ(words.find(sxn)->second, n) << sxn;
      }
    }
    // The page size is written whatever the margins are.
    EXPECT_EQ(words.find("paperh")->second, 16838);
  }
}

TEST(TemplateOutputFile, LinesAndDocumentsOfEveryShape) {
  const AppliedMargins m;
  // A document that names its page in its first five lines stays as it is.
  const std::string own = "{\\rtf1\\ansi\r\n\\paperh15000\\paperw10000\r\n<Konec stranky>\\par\r\n}\r\n";
  // Compared byte for byte, so even the marker inside such a document has to stay.
  EXPECT_EQ(AddOutputPageSettings(own, m), own);
  // Further down it does not count.
  const std::string late = "{\\rtf1\\ansi\r\n\\pard\r\na\\par\r\nb\\par\r\nc\\par\r\n\\paperh15000 d\\par\r\n}\r\n";
  // One is the document's own late word, the other the one added for the page.
  EXPECT_EQ(TopWords(AddOutputPageSettings(late, m)).count("paperh"), 2u);
  // A marker amid a line's other text: the text stays, the marker breaks the page.
  const std::string amid = AddOutputPageSettings("{\\rtf1\\ansi\r\n\\pard x<Konec stranky>y\\par\r\n}\r\n", m);
  // No space or paragraph end may appear where the marker stood between x and y.
  EXPECT_EQ(core::RtfToPlainText(amid).substr(0, 2), "xy");
  EXPECT_EQ(TopWords(amid).count("page"), 1u);
  // Two markers on their own lines.
  const std::string two =
      AddOutputPageSettings("{\\rtf1\\ansi\n\\pard A\\par\n<Konec stranky>\\par\nB\\par\n<Konec stranky>\nC\\par\n}\n", m);
  EXPECT_EQ(TopWords(two).count("page"), 2u);
  // The page break takes over the marker's whole line, including the paragraph end that followed
  // it.
  EXPECT_NE(two.find("\n\\page\n"), std::string::npos);
  // A document on one line gets its page inside, not after its closing brace.
  const auto one = TopWords(AddOutputPageSettings("{\\rtf1\\ansi\\deff0 Jen text\\par}", m));
  // TopWords counts at depth 1, so words put after the closing brace would be missing from the
  // result.
  EXPECT_EQ(one.find("paperw")->second, 11906);
  EXPECT_EQ(one.find("margbsxn")->second, 567);
  EXPECT_EQ(core::RtfToPlainText(AddOutputPageSettings("{\\rtf1\\ansi\\deff0 Jen text\\par}", m)), "Jen text\n");
  // Nothing to write into stays nothing.
  EXPECT_EQ(AddOutputPageSettings("", m), "");
}

// Runs SaveOutputAs without windows: messages go to a recording host, and the save chooser is
// replaced by one that notes its arguments and returns `answer`. An empty `answer` plays a
// cancelled dialog.
class TemplateOutputSave : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move leaves h empty; the pointer is good for as long as guard keeps the
    // host.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    root = fs::path(dir.path().toStdString());
    old = SetOutputSaveChooser([this](QWidget*, const QString& start, const QString& filter) {
      starts.push_back(start.toStdString());
      filters.push_back(filter.toStdString());
      return QString::fromStdString(answer);
    });
  }
  // The installed chooser captures this fixture, so it has to be replaced before the fixture is
  // destroyed.
  void TearDown() override { SetOutputSaveChooser(std::move(old)); }

  QTemporaryDir dir;
  fs::path root;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  OutputSaveChooser old;
  std::string answer;
  std::vector<std::string> starts, filters;
};

TEST_F(TemplateOutputSave, NameExtensionAndTheOverwriteQuestion) {
  const fs::path export_folder = root / "EXPORT" / "FIRMA001";
  // Cancelled: nothing written, nothing asked.
  EXPECT_TRUE(SaveOutputAs(nullptr, Letter(), {}, export_folder).empty());
  ASSERT_EQ(starts.size(), 1u);
  // The chooser starts in the export folder, although the test has not created it.
  EXPECT_EQ(starts[0], export_folder.string());
  EXPECT_EQ(filters[0], "Rich Text Soubory (*.rtf)");

  answer = (root / "Dopis").string();
  // A name without an extension gets ".rtf". The next case has a dot inside the name and its
  // extension in capitals, and is left as typed.
  EXPECT_EQ(SaveOutputAs(nullptr, Letter(), {}, export_folder), root / "Dopis.rtf");
  answer = (root / "Dopis.nový.RTF").string();
  EXPECT_EQ(SaveOutputAs(nullptr, Letter(), {}, export_folder), root / "Dopis.nový.RTF");
  // Neither file was there before, so no overwrite question was due.
  EXPECT_TRUE(host->entries().empty());

  // An existing file is replaced only on Yes.
  answer = (root / "Dopis").string();
  const std::string before = ReadFile(root / "Dopis.rtf");
  for (platform::Answer a : {platform::Answer::No, platform::Answer::Cancel}) {
    host->queue_answer(a);
    EXPECT_TRUE(SaveOutputAs(nullptr, "{\\rtf1 jiny\\par}", {}, export_folder).empty());
    // After No and after Cancel the old bytes must be untouched, not just the name still present.
    EXPECT_EQ(ReadFile(root / "Dopis.rtf"), before);
  }
  host->queue_answer(platform::Answer::Yes);
  EXPECT_EQ(SaveOutputAs(nullptr, "{\\rtf1 jiny\\par}", {}, export_folder), root / "Dopis.rtf");
  EXPECT_EQ(core::RtfToPlainText(ReadFile(root / "Dopis.rtf")), "jiny\n");
  // One question for each of No, Cancel and Yes; the successful saves before them added none.
  ASSERT_EQ(host->entries().size(), 3u);
  EXPECT_EQ(host->entries()[0].message.text, "Opravdu přepsat " + (root / "Dopis.rtf").string());
  EXPECT_EQ(host->entries()[0].buttons, platform::Buttons::YesNoCancel);
}

// The chosen path lies in folders that do not exist. The save must answer an empty path, show a
// message and leave the folders unmade.
TEST_F(TemplateOutputSave, AFailedWriteIsReported) {
  answer = (root / "neni" / "slozka" / "vystup").string();
  EXPECT_TRUE(SaveOutputAs(nullptr, Letter(), {}, root).empty());
  EXPECT_TRUE(host->saw("nelze zapsat")) << host->texts();
  EXPECT_FALSE(fs::exists(root / "neni"));
}

}  // namespace
}  // namespace pel::printtemplates::output
