/*
 * Follows a finished payslip output through mailing: its pages go into a file set by employee
 * number, sent pages are marked in the set's headers, recipients are collected from it, and the
 * sent set is stored under a numbered name. The headers carry the state between these steps: I<n>
 * holds the owner of stream n, A<number> leads back to a stream, and OD<n> holds the time of
 * sending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printtemplates/MailStoredPages.h"
#include "printtemplates/PayslipDistribution.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "samples/TempDir.h"

namespace pel::printtemplates {
namespace {

// A finished payslip output: pages keyed by employee number, and a summary
// page whose key is no number.
std::unique_ptr<reportengine::TSestVystup> payslips() {
  reportengine::EnsureGuiApplication();
  auto out = std::make_unique<reportengine::TSestVystup>();
  out->title = "Výplatní lístky";
  out->SetPageSize(826, 1169);
  // Captions run parallel to pages, so each page needs one at the same index. The repeated 5 and
  // the spaces around 6 are there for the checks on duplicates and trimming.
  for (const char* caption : {"Novák [5]", "Souhrn [celkem]", "Dvořák [ 6 ]", "Novák [5]"}) {
    out->pages.push_back(std::make_unique<reportengine::TStranaPrvku>());
    out->captions.emplace_back(caption);
  }
  return out;
}

TEST(MailStoredPages, OnlyPagesKeyedByAnEmployeeNumberGoIntoTheSet) {
  const auto out = payslips();
  auto saved = std::make_unique<TQJFFileSetObject>();
  // Ownership moves to the distribution further down, while this reference goes on reading the
  // same set; it holds only as long as mailing lives.
  TQJFFileSetObject& set = *saved;
  // Page 1, counted from zero, is the summary: its key is no number, so nothing is added and the
  // call returns false. With -1 all pages are taken.
  EXPECT_FALSE(SavePagesToQjfFileSet(*out, 1, set));
  EXPECT_EQ(set.StreamCount(), 0);

  ASSERT_TRUE(SavePagesToQjfFileSet(*out, -1, set));
  ASSERT_EQ(set.StreamCount(), 3);
  EXPECT_EQ(set.GetHeaderValue("I0"), "5");
  // Headers count the streams kept, not the pages: the summary was skipped, so page 2 becomes
  // stream 1, and its key " 6 " is stored trimmed.
  EXPECT_EQ(set.GetHeaderValue("I1"), "6");
  EXPECT_EQ(set.GetHeaderValue("I2"), "5");
  EXPECT_EQ(set.GetHeaderValue("A6"), "1");
  // A single space means not sent yet.
  EXPECT_EQ(set.GetHeaderValue("OD1"), " ");
  EXPECT_EQ(set.CountItemValue("5"), 2);
  EXPECT_FALSE(AnyPageSent(set));
  // The mail form marks what it sent through the distribution over the set.
  TPayslipDistribution mailing({}, {}, {});
  mailing.TakeDataSet(std::move(saved));
  mailing.MarkSent(6, "18.12.2026 06:30:00");
  mailing.MarkSent(99, "never");  // no member of his: nothing happens
  EXPECT_EQ(set.GetHeaderValue("OD1"), "18.12.2026 06:30:00");
  EXPECT_EQ(set.GetHeaderValue("OD0"), " ");
  EXPECT_TRUE(AnyPageSent(set));

  // The recipients: each employee once, in the order of the pages, those
  // the master file does not know left out.
  const auto recipients = CollectMailRecipients(set, [](long id) -> std::optional<MailRecipient> {
    if (id != 5) return std::nullopt;
    return MailRecipient{0, "Novák Jan", "jan@firma.cz"};
  });
  ASSERT_EQ(recipients.size(), 1u);
  // The lookup returned 0 and no 5, so the number is filled in from the set.
  EXPECT_EQ(recipients[0].employee_id, 5);
  EXPECT_EQ(recipients[0].address, "jan@firma.cz");
}

TEST(MailStoredPages, TheSubjectNamesTheMonth) {
  EXPECT_EQ(MailSubjectForMonth("0126"), "VL - 2026/01");
  // The text is month, then year, and the century is always 20. A text that is not four characters
  // long, as below, is put in unchanged.
  EXPECT_EQ(MailSubjectForMonth("1299"), "VL - 2099/12");
  EXPECT_EQ(MailSubjectForMonth("126"), "VL - 126");
}

TEST(MailStoredPages, TheSentSetTakesTheFirstFreeNumberAndAFullMonthIsTold) {
  samples::TempDir dir;
  // Nothing here creates this folder, so the first save has to.
  const std::string folder = dir.path() + "ExportOst/";
  TQJFFileSetObject set;
  set.AddStream(std::make_unique<TByteStream>(TByteStream{1, 2, 3}));
  std::string message;
  ASSERT_TRUE(SaveSentSetLog(set, folder, 1, 2026, message));
  EXPECT_TRUE(std::filesystem::exists(folder + "001_0126.LEF"));
  TQJFFileSetObject second;
  second.AddStream(std::make_unique<TByteStream>(TByteStream{4}));
  ASSERT_TRUE(SaveSentSetLog(second, folder, 1, 2026, message));
  EXPECT_TRUE(std::filesystem::exists(folder + "002_0126.LEF"));

  // Numbers 1 and 2 are taken by the saves above. These files are no real sets: a name in use is
  // enough to block its number.
  for (int n = 3; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d_0126.LEF", n);
    std::ofstream(folder + name) << "x";
  }
  TQJFFileSetObject third;
  third.AddStream(std::make_unique<TByteStream>(TByteStream{5}));
  EXPECT_FALSE(SaveSentSetLog(third, folder, 1, 2026, message));
  EXPECT_EQ(message, "Odeslanou sadu nelze uložit - v adresáři " + folder + " je již 999 sad období 0126.");
  // Another month still has its numbers.
  EXPECT_TRUE(SaveSentSetLog(third, folder, 2, 2026, message));
  // Numbering starts again at 001 for each month.
  EXPECT_TRUE(std::filesystem::exists(folder + "001_0226.LEF"));
}

}  // namespace
}  // namespace pel::printtemplates
