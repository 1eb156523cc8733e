// The hand-over of a stored file to the viewer: which viewer, what is said
// when it is missing, and that the file name reaches it as one argument
// whatever it holds.
#include "printtemplates/ViewerStart.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
namespace fs = std::filesystem;

TEST(ViewerStart, TheViewerOfTheProgramsInstallation) {
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/suite/KOVRA/2026/MZDY/Win", "/opt/suite/KOVRA/Spol/Viewora"},
      {"/opt/suite/KOVRA/2026/MZDY/Win/", "/opt/suite/KOVRA/Spol/Viewora"},
      {"/a/KOVRA/b/KOVRA/c", "/a/KOVRA/Spol/Viewora"},
      {"/KOVRA/2026/GLOBAL/EXE", "/KOVRA/Spol/Viewora"},
      {"/usr/local/bin", "/KOVRA/Spol/Viewora"},
  };
  for (const auto& [folder, viewer] : cases) EXPECT_EQ(StoredReportViewerPath(folder), viewer) << folder;
}

TEST(ViewerStart, AMissingViewerIsSaid) {
  pel::samples::TempDir root;
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost guard(std::move(h));
  const std::string folder = root.path() + "KOVRA/2026/MZDY/Win";
  EXPECT_FALSE(StartStoredReportViewer(folder, root.path() + "ses1.qjo"));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Kovra info :");
  EXPECT_EQ(host->entries()[0].message.text,
            "Chyba - nenalezen Kovra viewer VIEWORA ...kontaktujte firmu Kovra\n\r(" + root.path() +
                "KOVRA/Spol/Viewora)");
}

TEST(ViewerStart, TheFileIsTheViewersOnlyArgumentAsItStands) {
  pel::samples::TempDir root;
  const std::string viewer = root.path() + "KOVRA/Spol/Viewora";
  fs::create_directories(fs::path(viewer).parent_path());
  {
    // A stand-in that writes its arguments, one per line.
    std::ofstream out(viewer);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
  }
  ::chmod(viewer.c_str(), 0755);
  const std::string file = root.path() + "KOVRA/Temp/ses 1; touch pwned $(id) `id` 'x'.qjo";
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(h));
  ASSERT_TRUE(StartStoredReportViewer(root.path() + "KOVRA/2026/MZDY/Win", file));
  // The viewer is not waited for; its record appears when it has run.
  const std::string out = viewer + ".out";
  for (int i = 0; i < 3000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "1\n" + file + "\n");
  EXPECT_FALSE(fs::exists(root.path() + "KOVRA/Temp/pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}
