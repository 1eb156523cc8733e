// A template save killed part way, as when the machine goes down: the
// template the user had stays whole and opens as it was, and what the killed
// save left is never listed as a template.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "printtemplates/rtf/TemplateFile.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::printtemplates::rtf {
namespace {

namespace tw = pel::testsupport;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TemplateDocument Template(const std::string& body, const std::string& note) {
  TemplateDocument d;
  d.body_rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\f0 " + body + "\\par}";
  d.note = note;
  d.settings = DefaultTemplateSettings();
  return d;
}

TEST(TemplateFileSaves, AKilledSaveLeavesTheOldTemplateWholeAndNothingThatLooksLikeATemplate) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pel_template_file_kill_test";
  for (const bool existed : {true, false}) {
    for (const auto stage : tw::KillStages()) {
      SCOPED_TRACE(std::string(tw::StageName(stage)) + (existed ? ", template there" : ", new template"));
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir / "VLASTNI");
      const std::filesystem::path file = dir / "VLASTNI" / "Dopis.rtf";
      std::string message;
      if (existed) {
        ASSERT_TRUE(SaveTemplateFile(dir / "VLASTNI" / "Dopis", Template("Vazeny pane", "stara"), dir / "PREDNASTAVENE",
                                     dir / "sDefault.rtf", message))
            << message;
      }
      const std::string before = ReadAll(file);

      ASSERT_TRUE(tw::SaveKilledAt(
          [&] {
            std::string m;
            (void)SaveTemplateFile(dir / "VLASTNI" / "Dopis", Template(std::string(5000, 'n'), "nova"),
                                   dir / "PREDNASTAVENE", dir / "sDefault.rtf", m);
          },
          stage));
      EXPECT_EQ(std::filesystem::exists(file), existed);
      if (existed) {
        EXPECT_EQ(ReadAll(file), before);
        TemplateDocument back;
        ASSERT_TRUE(LoadTemplateFile(file, back, message)) << message;
        EXPECT_EQ(back.note, "stara");
        EXPECT_NE(back.body_rtf.find("Vazeny pane"), std::string::npos);
      }
      // The template lists show the folder's ".rtf" files: the killed save's
      // temporary is not one of them.
      const auto left = tw::LeftoverWriteFiles(file.string());
      ASSERT_EQ(left.size(), 1U);
      std::string ext = std::filesystem::path(left[0]).extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_NE(ext, ".rtf");
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pel::printtemplates::rtf
