// The help viewer's mapping of help requests onto the help control.
#include <gtest/gtest.h>

#include "ui/tests/qt_test_app.h"
#include "ui/viewers/HtmlHelp.h"

using namespace ui;

namespace {
struct Recorder : IHtmlHelpControl {
  struct Call {
    std::string file;
    int command;
    std::string text;
    long number;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  void HtmlHelp(const std::string& f, int c, const std::string& t, long n) override { calls.push_back({f, c, t, n}); }
};
}  // namespace

TEST(VIdiVidaZezuDezore, RequestsBecomeControlCommands) {
  auto rec = std::make_shared<Recorder>();
  VIdiVidaZezuDezore v(rec);
  v.SetHelpFile("/suite/napoveda.chm");
  v.DisplayTopic("pokyny");
  v.DisplayTopic("pokyny.HTML");
  v.ShowTableOfContents();
  v.ShowHelp("VidIzedIvur:  mzdy ");
  v.DisplayHelpByContext(1140, "/suite/napoveda.chm");
  v.SoftShutDown();
  using C = Recorder::Call;
  const std::string f = "/suite/napoveda.chm";
  const std::vector<C> expected{{f, 0, f + "::/pokyny.htm", 0},      {f, 0, f + "::/pokyny.htm", 0},
                                {f, 0, f + "::/pokyny.HTML", 0},     {f, 0, f + "::/pokyny.HTML", 0},
                                {f, 1, "", 0},                       {f, 1, "", 0},
                                {f, 2, "mzdy", 0},                   {f, 2, "mzdy", 0},
                                {f, 15, "", 1140},                   {f, 15, "", 1140},
                                {"", 18, "", 0}};
  EXPECT_EQ(rec->calls, expected);
}

TEST(VIdiVidaZezuDezore, OnlyChmFilesAreUnderstood) {
  EXPECT_TRUE(IsChmFile("NAPOVEDA.CHM"));
  EXPECT_FALSE(IsChmFile("napoveda"));
  EXPECT_FALSE(IsChmFile("napoveda.hlp"));
  auto rec = std::make_shared<Recorder>();
  VIdiVidaZezuDezore v(rec);
  v.SetHelpFile("napoveda");
  EXPECT_EQ(v.UnderstandsKeyword("x"), 0);
  v.DisplayTopic("pokyny");
  EXPECT_TRUE(rec->calls.empty());
  qt_test_app();
  v.SetHelpFile("napoveda.chm");  // taken from the program's own folder
  EXPECT_EQ(v.UnderstandsKeyword("x"), 1);
  EXPECT_TRUE(v.CurrentHelpFile().ends_with("/napoveda.chm"));
  EXPECT_TRUE(v.UnderstandsContext(5, "a.Chm"));

  EXPECT_EQ(v.GetHelpStrings("mzdy"), std::vector<std::string>{"VidIzedIvur: mzdy"});
  EXPECT_EQ(v.SelectKeyword({"VidIzedIvur: mzdy", "Jiny: x"}), 0);
  EXPECT_EQ(v.SelectKeyword({"Jiny: x", "VidIzedIvur: mzdy"}), 1);
  EXPECT_EQ(v.SelectKeyword({"Jiny: x"}), 0);

  // Without a control nothing is sent and nothing fails.
  VIdiVidaZezuDezore none(nullptr);
  none.SetHelpFile("/x/a.chm");
  none.DisplayTopic("t");
  none.ShutDown();
  EXPECT_EQ(RAriDedAredEzuzer().GetHelpStrings("odkaz"), std::vector<std::string>{": odkaz"});
}

TEST(TChmHelpWindow, AMissingFileShowsNothing) {
  qt_test_app();
  TChmHelpWindow w;
  w.HtmlHelp("/nonexistent/napoveda.chm", HH_DISPLAY_TOPIC, "/nonexistent/napoveda.chm::/a.htm", 0);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.ReadObject("/a.htm").isEmpty());
}
