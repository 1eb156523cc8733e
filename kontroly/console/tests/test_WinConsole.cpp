#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "kontroly/console/WinConsole.h"
#include "platform/dialogs/recording_dialog_host.h"

using namespace pel::kontroly;

namespace {

class WinConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
    SetKeyWaitSeconds(0);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    guard_.reset();
    ResetWinConsole();
  }
  std::ostringstream out_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

}  // namespace

TEST_F(WinConsoleTest, WindowLinesAndMessages) {
  ASSERT_TRUE(INITWINCONSOLE("Gorvax"));
  ASSERT_TRUE(JEWINCONSOLE());
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, "L_Vypis");
  EXPECT_EQ(F_WINCONSOLE()->L_GOTOXY, "...");
  HLASKA("Nejsou založeny parametry v úloze MZDY !!! ", true);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text, "Nejsou založeny parametry v úloze MZDY !!! ");
  HLASKA2("první", "druhý", true);
  EXPECT_EQ(host_->entries()[1].message.text, "první\r\ndruhý");
  HLASKA2("info", "info 2", false);
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, "info");
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS2, "info 2");
  EXPECT_NE(out_.str().find("info 2"), std::string::npos);
  WRITEXY("zaměstnanec 7", 1, 2);
  EXPECT_EQ(F_WINCONSOLE()->L_GOTOXY, "zaměstnanec 7");
  HLASKA(std::string(100, 'x'), false);
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, std::string(80, 'x'));
  EXPECT_EQ(host_->entries().size(), 2u);  // lines without dialog are no message boxes
}

TEST_F(WinConsoleTest, ProcessesEveryFortiethStep) {
  ASSERT_TRUE(INITWINCONSOLE("Gorvax"));
  for (int n : {0, 40, 80}) EXPECT_TRUE(APPPROCMESS(static_cast<std::uint16_t>(n))) << n;
  for (int n : {39, 41}) EXPECT_FALSE(APPPROCMESS(static_cast<std::uint16_t>(n))) << n;
}

TEST_F(WinConsoleTest, CannotBeClosedWhileAnActionRuns) {
  ASSERT_TRUE(INITWINCONSOLE("Gorvax"));
  EXPECT_FALSE(WinConsoleCloseQuery());
  EXPECT_TRUE(host_->saw("Jeste nelze zavrit, akce pokracuje"));
  EXPECT_TRUE(JEWINCONSOLE());
  CLOSEWINCONSOLE();
  EXPECT_FALSE(JEWINCONSOLE());
}

TEST_F(WinConsoleTest, IoCheck) {
  ASSERT_TRUE(INITWINCONSOLE("Gorvax"));
  EXPECT_EQ(IOCHECK("MZ_ODVOD.TAB", 0), 0);
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, "L_Vypis");
  EXPECT_EQ(IOCHECK("x", 159), 159);
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, "Tiskárna bez papíru.");
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS2, "< stiskněte libovolnou klávesu ... > ");
  // Any other result ends the run as failed, never with the code of success.
  try {
    (void)IOCHECK("/data/MZ_ODVOD.TAB", 2);
    FAIL() << "no halt";
  } catch (const TGorvaxHalt& h) {
    EXPECT_EQ(h.exit_code(), 252);
  }
  EXPECT_EQ(F_WINCONSOLE()->L_VYPIS, "Soubor /data/MZ_ODVOD.TAB nenalezen.");
  EXPECT_EQ(IoCheckMessage("f", 7), "Nedefinovaná chyba =   7. viz.  manual.");
  EXPECT_EQ(IoCheckMessage("f", 105), "Soubor f není otevřen pro výstup.");
}

TEST_F(WinConsoleTest, EndOfRunMessage) {
  EXPECT_EQ(EndOfRunMessage(230), " Chyba číslo #230 na adrese 0000:0000");
  EXPECT_EQ(EndOfRunMessage(7), " Chyba číslo #  7 na adrese 0000:0000");
  EXPECT_EQ(EndOfRunMessage(0), "");
  EXPECT_EQ(EndOfRunMessage(252), "");
  ZAHLASERROR(252);
  EXPECT_TRUE(host_->entries().empty());
  ZAHLASERROR(220);
  EXPECT_TRUE(host_->saw(" Chyba číslo #220 na adrese 0000:0000"));
}

TEST_F(WinConsoleTest, CheckErrorHolder) {
  CHYBOVAHLASKA("chybí kód");
  EXPECT_EQ(CheckErrorState().NAZEVCHYBY, "chybí kód");
  EXPECT_FALSE(CheckErrorState().RETURN);
}
