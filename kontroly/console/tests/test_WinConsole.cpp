#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "kontroly/console/WinConsole.h"
#include "testsupport/fixtures/recording_dialog_host.h"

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
  HLASKA("Nejsou založeny parametry v úloze MZDY !!! ", true);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text, "Nejsou založeny parametry v úloze MZDY !!! ");
  HLASKA2("první", "druhý", true);
  EXPECT_EQ(host_->entries()[1].message.text, "první\r\ndruhý");
  HLASKA2("info", "info 2", false);
  EXPECT_NE(out_.str().find("info 2"), std::string::npos);
  WRITEXY("zaměstnanec 7", 1, 2);
  HLASKA(std::string(100, 'x'), false);
  EXPECT_EQ(host_->entries().size(), 2u);  // lines without dialog are no message boxes
}

TEST_F(WinConsoleTest, ProcessesEveryFortiethStep) {
  ASSERT_TRUE(INITWINCONSOLE("Gorvax"));
  for (int n : {0, 40, 80}) EXPECT_TRUE(APPPROCMESS(static_cast<std::uint16_t>(n))) << n;
  for (int n : {39, 41}) EXPECT_FALSE(APPPROCMESS(static_cast<std::uint16_t>(n))) << n;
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

