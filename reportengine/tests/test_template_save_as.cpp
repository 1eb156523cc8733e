// "Uložit předlohu jako..." of a report object: the chosen file gets the
// template and becomes the definition's file; a cancel and a name that is
// no full path write nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reportengine {
namespace {

namespace fs = std::filesystem;

class TemplateSaveAs : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    r.SetPredloha({"I,0,\"Výplatní listina\"", "I,3,2,1,40,0",
                   "T,1,0,0,0,100,20,Arial,10,0,0,0,0,238,\"Text\",0,0,0,\"\",0,\"\""});
    r.ReportDirIgnore = false;
    r.SetReportDir(dir.path());
    r.SetReportName("puvodni");
  }
  std::string Answer(const std::string& name) {
    r.ChooseTemplateFile = [this, name](const std::string& folder) {
      offered = folder;
      return name;
    };
    return name;
  }

  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  TSestava r;
  std::string offered;
};

TEST_F(TemplateSaveAs, TheChosenFileBecomesTheDefinitionsFile) {
  struct Case {
    std::string chosen, expected_file;
  } cases[] = {
      // Inside the report folder: the name stays relative, its case kept.
      {dir.path() + "Nova.pts", dir.path() + "Nova.pts"},
      {dir.path() + "sub/../Druha", dir.path() + "Druha.pts"},
  };
  fs::create_directories(dir.path() + "jinde");
  for (const Case& c : cases) {
    Answer(c.chosen);
    ASSERT_EQ(r.SaveTemplateAs(), TSestError::seOK) << c.chosen;
    EXPECT_EQ(offered + "/", dir.path());
    EXPECT_EQ(r.GetDefinitionFileName(), c.expected_file);
    EXPECT_TRUE(fs::exists(c.expected_file));
  }
  // Outside it: the folder goes with the name.
  Answer(dir.path() + "jinde/Treti.pts");
  ASSERT_EQ(r.SaveTemplateAs(), TSestError::seOK);
  EXPECT_EQ(r.GetDefinitionFileName(), dir.path() + "jinde/Treti.pts");
  TSestava again;
  again.ReportDirIgnore = false;
  again.SetReportDir(dir.path() + "jinde");
  again.SetReportName("Treti");
  ASSERT_EQ(again.LoadTemplate(), TSestError::seOK);
  auto read = again.WriteDefinition(), written = r.WriteDefinition();
  // An unset background rectangle reads back as the whole page.
  std::erase_if(read, [](const std::string& l) { return l.starts_with("I,7"); });
  std::erase_if(written, [](const std::string& l) { return l.starts_with("I,7"); });
  EXPECT_EQ(read, written);
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(TemplateSaveAs, ACancelOrANameWithoutItsFolderWritesNothing) {
  const std::string before = r.GetDefinitionFileName();
  Answer("");
  EXPECT_EQ(r.SaveTemplateAs(), TSestError::seUkladaniPredlohy);
  EXPECT_TRUE(host->entries().empty());  // a cancel says nothing
  for (const char* name : {"vlastni.pts", "predvolby/vlastni.pts"}) {
    host->clear();
    Answer(name);
    EXPECT_EQ(r.SaveTemplateAs(), TSestError::seUkladaniPredlohy) << name;
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(r.GetDefinitionFileName(), before);
  }
  r.ChooseTemplateFile = nullptr;
  EXPECT_EQ(r.SaveTemplateAs(), TSestError::seUkladaniPredlohy);
}

}  // namespace
}  // namespace pel::reportengine
