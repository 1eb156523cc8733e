/*
 * Checks how a stored document is sorted by its name and shown as a report, with the preview
 * windows and the list refresh replaced by lambdas. Each fixture test writes files into a
 * temporary folder and calls the function under test, whose views log to `shown`, count in
 * `refreshed` and answer with `preview_ok`. The checks then compare the log, the returned result
 * and the files left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/DzmhQuery.h"
#include "filings/jmhz/dzmh/JmhzDocuments.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz::dzmh {
namespace {

namespace fs = std::filesystem;

// Read in binary, so the bytes reach the temporary folder with no newline translation; a file that
// cannot be opened gives an empty string.
std::string RawAnswer() {
  std::ifstream in(testsupport::SourcePath("filings/jmhz/xml/tests/data/dzmh_answer.xml"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char kProtocol[] = "<Details><Item sqnr='a' result='OK'/></Details>";

TEST(JmhzDocumentKinds, TheNameDecidesCaseSensitively) {
  const struct {
    const char* name;
    TJmhzDocumentKind kind;
  } cases[] = {{"JME.123.xml", TJmhzDocumentKind::MhProtocol}, {"x_JMC.xml", TJmhzDocumentKind::MhProtocol},
               {"JMA._.xml", TJmhzDocumentKind::MhProtocol},   {"odpoved_.xml", TJmhzDocumentKind::DzmhAnswer},
               {"a_.b_.xml", TJmhzDocumentKind::DzmhAnswer},   {"jme.123.xml", TJmhzDocumentKind::RawAnswer},
               {"odpoved.xml", TJmhzDocumentKind::RawAnswer},  {"JME123.xml", TJmhzDocumentKind::RawAnswer}};
  for (const auto& c : cases) EXPECT_EQ(ClassifyJmhzDocument(c.name), c.kind) << c.name;
}

class JmhzDocumentShow : public ::testing::Test {
 protected:
  TJmhzReportViews Views() {
    TJmhzReportViews v;
    v.show_protocol = [this](TMHProtPravelProvider& p) {
      shown.push_back("protocol:" + std::to_string(p.Rows().size()));
      return preview_ok;
    };
    // The suffix looks at odpoved.xml alone, whichever answer is shown, at the moment of the call:
    // "answer:3+raw" means three rows with that file still on disk.
    v.show_answer = [this](TDZMHPravelProvider& p) {
      // The raw answer is still there while its report is shown.
      shown.push_back("answer:" + std::to_string(p.RowCount()) + (fs::exists(dir.path() + "odpoved.xml") ? "+raw" : ""));
      return preview_ok;
    };
    v.refresh = [this] { ++refreshed; };
    return v;
  }
  TJmhzShowResult Show(const std::string& name) { return ShowJmhzDocumentReport(name, dir.path(), nullptr, Views()); }

  samples::TempDir dir;
  std::vector<std::string> shown;
  int refreshed = 0;
  bool preview_ok = true;
};

TEST_F(JmhzDocumentShow, ARawAnswerIsPreparedShownAndOnlyThenDeleted) {
  dir.write_file("odpoved.xml", RawAnswer());
  EXPECT_TRUE(Show("odpoved.xml").shown);
  EXPECT_EQ(shown, std::vector<std::string>{"answer:3+raw"});
  EXPECT_FALSE(fs::exists(dir.path() + "odpoved.xml"));
  EXPECT_TRUE(fs::exists(dir.path() + "odpoved_.xml"));
  EXPECT_GE(refreshed, 1);
  // The copy opens directly the next time.
  EXPECT_TRUE(Show("odpoved_.xml").shown);
  // The log keeps the entries of both calls, hence back(); no +raw, as the raw file went after the
  // first showing.
  EXPECT_EQ(shown.back(), "answer:3");

  dir.write_file("a.b.xml", RawAnswer());
  EXPECT_TRUE(Show("a.b.xml").shown);
  EXPECT_TRUE(fs::exists(dir.path() + "a_.b_.xml"));
  EXPECT_FALSE(fs::exists(dir.path() + "a.b.xml"));
}

TEST_F(JmhzDocumentShow, ARawAnswerWhoseReportFailsIsKeptAndOpenedByTheSystem) {
  dir.write_file("odpoved.xml", RawAnswer());
  preview_ok = false;
  const TJmhzShowResult r = Show("odpoved.xml");
  EXPECT_FALSE(r.shown);
  EXPECT_EQ(r.fallback, dir.path() + "odpoved.xml");
  EXPECT_TRUE(fs::exists(dir.path() + "odpoved.xml"));
}

TEST_F(JmhzDocumentShow, ProtocolsByNameAndEverythingElseLeftToTheSystem) {
  dir.write_file("JME.123.xml", kProtocol);
  dir.write_file("jme.123.xml", kProtocol);
  dir.write_file("DZMH_151226_3.XML", BuildDzmhQueryByPeriod("1234567890", 3, 2026));
  dir.write_file("notes.pdf", "%PDF-1.4");
  dir.write_file("JMA.bad.xml", "<a/>");
  EXPECT_TRUE(Show("JME.123.xml").shown);
  EXPECT_EQ(shown, std::vector<std::string>{"protocol:1"});
  for (const char* name : {"jme.123.xml", "DZMH_151226_3.XML", "notes.pdf", "JMA.bad.xml", "missing.xml"}) {
    const TJmhzShowResult r = Show(name);
    EXPECT_FALSE(r.shown) << name;
    EXPECT_EQ(r.fallback, dir.path() + name) << name;
  }
  // Still the one entry of JME.123.xml: no view was called for the five names above.
  EXPECT_EQ(shown.size(), 1U);
  // Nothing was prepared or removed.
  for (const char* name : {"jme.123.xml", "DZMH_151226_3.XML", "notes.pdf"}) EXPECT_TRUE(fs::exists(dir.path() + name));
  EXPECT_FALSE(fs::exists(dir.path() + "jme_.123_.xml"));
  EXPECT_FALSE(fs::exists(dir.path() + "DZMH_151226_3_.XML"));
}

TEST_F(JmhzDocumentShow, ANameLeadingOutOfTheFolderIsRefused) {
  // The two folders lie side by side, so ../outside/odpoved.xml leads to a real raw answer and the
  // refusal cannot come from a missing file.
  const std::string outside = dir.make_dir("outside");
  samples::write_file_at(outside + "odpoved.xml", RawAnswer());
  const std::string month = dir.make_dir("26_3");
  const TJmhzShowResult r = ShowJmhzDocumentReport("../outside/odpoved.xml", month, nullptr, Views());
  EXPECT_FALSE(r.shown);
  // The other failures in these tests return a path for the system to open; here it is empty, so
  // the caller gets nothing to open outside the folder.
  EXPECT_TRUE(r.fallback.empty());
  EXPECT_TRUE(fs::exists(outside + "odpoved.xml"));
  EXPECT_FALSE(fs::exists(outside + "odpoved_.xml"));
}

}  // namespace
}  // namespace pel::filings::jmhz::dzmh
