// Text-only printing: the raw job a queue receives is the report's
// character pages in its code page, once per copy; a cancel sends nothing.

#include <gtest/gtest.h>

#include <string>

#include "reportengine/output/TextPrinter.h"
#include "reportengine/tests/report_fixture.h"

namespace pel::reportengine {
namespace {

using namespace testing;

struct Job {
  std::string queue, title, bytes;
  int count = 0;
};

class TextPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ResetPageSettings();
    report.SetData({"F0"}, {}, {{"Žluťoučký kůň"}, {"dva"}, {"tři"}});
    report.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 50, 1), TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), 3);
    // The submitter returns `accept`, so a test can play a queue that refuses the job.
    previous = SetRawJobSubmitter([this](const std::string& q, const std::string& t, const std::string& b) {
      job.queue = q;
      job.title = t;
      job.bytes = b;
      ++job.count;
      return accept;
    });
  }
  void TearDown() override {
    // The submitter holds this fixture's `this`, so the former one has to be back before the
    // fixture goes.
    SetRawJobSubmitter(previous);
    ResetPageSettings();
  }
  TSestava report;
  Job job;
  bool accept = true;
  RawJobSubmitter previous;
};

TEST_F(TextPrinter, TheQueueGetsTheCharacterPagesInTheCodePageOncePerCopy) {
  report.output->code_page = TSestLanguage::slCP852;
  EXPECT_TRUE(PrintTextOnlyToQueue(*report.output, "jehlickova", 1, 2, 2, "Mzdy", {}));
  EXPECT_EQ(job.queue, "jehlickova");
  EXPECT_EQ(job.title, "Mzdy");
  std::string expected;
  ASSERT_TRUE(report.output->WriteText(expected, 1, 2, 2, {}));
  EXPECT_EQ(job.bytes, expected);
  // "Ž" of code page 852, never UTF-8; page 3 is not in the range.
  EXPECT_NE(job.bytes.find('\xA6'), std::string::npos);
  EXPECT_EQ(job.bytes.find("Ž"), std::string::npos);
  EXPECT_EQ(job.bytes.find("tři"), std::string::npos);
  std::string once;
  ASSERT_TRUE(report.output->WriteText(once, 1, 2, 1, {}));
  // Two copies are exactly twice the bytes of one, so nothing is put between them.
  EXPECT_EQ(job.bytes.size(), 2 * once.size());
}

TEST_F(TextPrinter, ACancelSendsNothingAndARefusalIsAFailure) {
  int asked = 0;
  // The callback answers false first and true from the second question on, so the cancel comes
  // midway; no job may have left by then.
  EXPECT_FALSE(PrintTextOnlyToQueue(*report.output, "q", 1, 3, 1, "Mzdy", [&] { return ++asked > 1; }));
  EXPECT_EQ(job.count, 0);
  accept = false;
  // The range runs far past the three pages and a job is still submitted: the false comes from the
  // refusal, and the count of 1 shows no second try.
  EXPECT_FALSE(PrintTextOnlyToQueue(*report.output, "q", 1, 999999999, 1, "Mzdy", {}));
  EXPECT_EQ(job.count, 1);
}

}  // namespace
}  // namespace pel::reportengine
