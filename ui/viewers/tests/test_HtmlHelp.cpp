// The help viewer's mapping of help requests onto the help control.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <unistd.h>
#include <fstream>
#include <filesystem>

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

TEST(VIdiVidaZezuDezore, OnlyChmFilesAreUnderstood) {
  EXPECT_TRUE(IsChmFile("NAPOVEDA.CHM"));
  EXPECT_FALSE(IsChmFile("napoveda"));
  EXPECT_FALSE(IsChmFile("napoveda.hlp"));
  qt_test_app();
  auto rec = std::make_shared<Recorder>();
  VIdiVidaZezuDezore v(rec);
  v.SetHelpFile("napoveda.chm");  // taken from the program's own folder
  EXPECT_TRUE(v.CurrentHelpFile().ends_with("/napoveda.chm"));
  EXPECT_EQ(v.CurrentHelpFile().substr(0, v.CurrentHelpFile().rfind('/')),
            QCoreApplication::applicationDirPath().toStdString());

  // Without a control nothing is sent and nothing fails.
  VIdiVidaZezuDezore none(nullptr);
  none.SetHelpFile("/x/a.chm");
  none.ShowHelpContext(1140);
}

// A help context reaches the control only when the current help file is a
// .chm file that is there; otherwise no help window opens at all.
TEST(VIdiVidaZezuDezore, ShowHelpContextOnlyForAHelpFileThatExists) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("help-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string chm = (dir / "Kovradesk.chm").string();
  const std::string other = (dir / "Kovradesk.txt").string();
  for (const std::string& f : {chm, other}) std::ofstream(f) << "ITSF";
  struct Case {
    std::string file;
    bool shown;
  };
  const Case cases[] = {{chm, true}, {(dir / "chybi.chm").string(), false}, {other, false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto rec = std::make_shared<Recorder>();
    VIdiVidaZezuDezore v(rec);
    v.SetHelpFile(c.file);
    v.ShowHelpContext(1140);
    using C = Recorder::Call;
    const std::vector<C> expected =
        c.shown ? std::vector<C>{{chm, 15, "", 1140}, {chm, 15, "", 1140}} : std::vector<C>{};
    EXPECT_EQ(rec->calls, expected);
  }
  std::filesystem::remove_all(dir);
}

TEST(TChmHelpWindow, AMissingFileShowsNothing) {
  qt_test_app();
  TChmHelpWindow w;
  w.HtmlHelp("/nonexistent/napoveda.chm", HH_DISPLAY_TOPIC, "/nonexistent/napoveda.chm::/a.htm", 0);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.ReadObject("/a.htm").isEmpty());
}

namespace {
// A context map of the given pairs over the given page names.
QByteArray ivb_of(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, int declared_extra = 0) {
  QByteArray b;
  auto put = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<std::uint32_t>(pairs.size() * 8 + declared_extra));
  for (const auto& [context, offset] : pairs) {
    put(context);
    put(offset);
  }
  return b;
}
const QByteArray kStrings("\0pokyny.htm\0/mzdy/vypocet.htm\0napoveda.chm::/hledat.htm\0neukonceno.htm", 70);
}  // namespace

TEST(ChmContextTopic, ContextsMapOntoTheirPages) {
  const QByteArray ivb = ivb_of({{1140, 1}, {60205, 12}, {1080, 30}, {77, 999}, {78, 56}});
  struct Case {
    long context;
    std::string page;
  };
  const Case cases[] = {
      {1140, "/pokyny.htm"},        {60205, "/mzdy/vypocet.htm"}, {1080, "/hledat.htm"},
      {5, ""},                      // not in the map
      {77, ""},                     // offset beyond the page names
      {78, ""},                     // a name without its terminating zero
  };
  for (const Case& c : cases) EXPECT_EQ(ChmContextTopic(ivb, kStrings, c.context), c.page) << c.context;
  // A damaged map: too short, or declaring more than it holds.
  EXPECT_EQ(ChmContextTopic(QByteArray("\x08\0", 2), kStrings, 1140), "");
  EXPECT_EQ(ChmContextTopic(ivb_of({{1140, 1}}, 4000).left(10), kStrings, 1140), "");
  EXPECT_EQ(ChmContextTopic(ivb_of({{1140, 1}}, 4000), kStrings, 1140), "/pokyny.htm");
}

namespace {
// The window over objects held in memory instead of a file.
class MemoryHelpWindow : public TChmHelpWindow {
 public:
  std::map<std::string, QByteArray> objects;
  QByteArray ReadObject(const std::string& path) const override {
    const auto it = objects.find(path);
    return it == objects.end() ? QByteArray() : it->second;
  }

 protected:
  bool open(const std::string& file) override { return file == "/suite/napoveda.chm"; }
  std::string findObject(const char* extension) const override {
    for (const auto& [path, data] : objects)
      if (path.ends_with(extension)) return path;
    return {};
  }
};
}  // namespace

TEST(TChmHelpWindow, AHelpContextOpensItsPage) {
  qt_test_app();
  MemoryHelpWindow w;
  w.objects = {{"/#IVB", ivb_of({{1140, 1}, {60205, 12}})},
               {"/#STRINGS", kStrings},
               {"/a_uvod.htm", "<p>Úvod</p>"},
               {"/pokyny.htm", "<p>Pokyny</p>"}};
  struct Case {
    long context;
    const char* source;
  };
  const Case cases[] = {
      {1140, "chm:/pokyny.htm"},
      {60205, "chm:/a_uvod.htm"},  // mapped onto a page the file lacks
      {5, "chm:/a_uvod.htm"},      // not mapped
  };
  for (const Case& c : cases) {
    w.setSource(QUrl());
    w.HtmlHelp("/suite/napoveda.chm", HH_HELP_CONTEXT, "", c.context);
    EXPECT_EQ(w.source().toString().toStdString(), c.source) << c.context;
  }
  EXPECT_TRUE(w.isVisible());
}
