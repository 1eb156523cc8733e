// The whole export: the stored order file, the payment file and the
// accounting file copied to every target, the parameters that remember the
// run; and a failed run that leaves none of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/protocol/ExtInfotext.h"
#include "platform/drives/drives.h"
#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

struct BankExport : PaymentFileTest {
  BankExport() : viewer_scope(std::make_unique<core::RecordingProtocolViewer>()) {
    viewer = static_cast<core::RecordingProtocolViewer*>(&core::ProtocolViewer());
  }
  ExportFolders Folders() const { return {dir.path() + "data/", dir.path() + "ses/"}; }
  std::string Medium() const { return dir.path() + "medium/"; }
  core::ScopedProtocolViewer viewer_scope;
  core::RecordingProtocolViewer* viewer = nullptr;
};

}  // namespace

TEST_F(BankExport, ASuccessfulRunStoresTheOrdersAndCopiesEveryFileToEveryTarget) {
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB090", "A"}, {"UB091", Medium() + "kb"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}, OrderSpec{.amount = 2500, .recipient = 2}}, 56);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());

  const std::vector<std::string> expected{"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"};
  EXPECT_EQ(OutFiles(), expected);
  for (const std::string& name : expected)
    EXPECT_EQ(ReadText(Medium() + "kb/" + name), ReadText(Out() + name)) << name;
  EXPECT_EQ(ReadText(Out() + "MZBANK03.CSV"),
            "2026;03;19-1234567;0100;2000123456;0800;123;0558;;1000,00;0\r\n"
            "2026;03;19-1234567;0100;2000123456;0800;123;0558;;2500,00;0\r\n");

  const auto stored = ReadOrderSetFile(dir.path() + "data/B05xSxxx.DTA", kKindAllDeductions);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]->Amount(), 2500);
  EXPECT_EQ(stored[1]->IssueDate(), (TYPDATUM{5, 3, 2026}));
  EXPECT_EQ(stored[1]->DueDate(), (TYPDATUM{10, 3, 2026}));

  TKonkrB again(5, dir.path(), dir.path());
  EXPECT_EQ(again.ItemText("UB072"), "05.03.2026");
  EXPECT_EQ(again.ItemText("UB073"), "10.03.2026");
  EXPECT_EQ(again.ItemText("UB124"), "05.03.2026");
  EXPECT_EQ(again.ItemValue("UB125"), 1);
  EXPECT_EQ(again.ItemValue("UB085"), 2);  // all deductions, by sort number 2
  EXPECT_EQ(again.ItemValue("UB084"), 0);
  EXPECT_TRUE(viewer->shown.empty());
  EXPECT_EQ(host->entries().back().message.text, "Vaše data byla v pořádku vytvořena");
}

TEST_F(BankExport, AFailedRunLeavesNoFileAndTheParametersAsTheyWere) {
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB072", "01.02.2026"}});
  // The orderer's bank is not the bank of the format.
  TExtObjectListObecB& l = List(5, {OrderSpec{}, OrderSpec{.orderer_bank = 800, .recipient = 2}}, 56);
  EXPECT_FALSE(ExportOrders(l, p, ctx, Folders(), 100));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "data/B05xSxxx.DTA"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ses/B05xSxxx.IMP"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ses/B05xSxxx.UCE"));
  EXPECT_TRUE(OutFiles().empty());
  TKonkrB again(5, dir.path(), dir.path());
  EXPECT_EQ(again.ItemText("UB072"), "01.02.2026");
  EXPECT_EQ(again.ItemValue("UB125"), 0);

  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_TRUE(viewer->shown[0].settings.show_error_filter);
  EXPECT_EQ(viewer->shown[0].settings.caption, "Protokol chyb");
  std::vector<std::string> errors;
  for (const auto& line : viewer->shown[0].lines)
    if (line.Kind == core::kLineError) errors.push_back(line.Text);
  EXPECT_EQ(errors, std::vector<std::string>{"Směrový kód příkazce není 0100. Kód příjemce: 2, a v něm kód příkazce: 1"});
  EXPECT_EQ(host->entries().back().message.text,
            "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"");
}

TEST_F(BankExport, TheDisketteIsAskedForOnceForAllFilesOfARun) {
  const std::string floppy = dir.make_dir("floppy");
  platform::DriveMap drives;
  drives.set_drive('A', floppy);
  platform::ScopedDriveMap mapped(drives);
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB001", "A"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}}, 56);
  // A second look at the diskette would ask about its content: give it up.
  host->queue_answer(platform::Answer::Cancel);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());
  const std::vector<std::string> names{"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"};
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(floppy + name)) << name;
  EXPECT_EQ(OutFiles(), names);
  // The diskette held the payment file when the accounting file came: had it
  // been checked again it would have been found not empty and asked about.
  for (const auto& e : host->entries()) EXPECT_EQ(e.message.text.find("disket"), std::string::npos) << e.message.text;
}
