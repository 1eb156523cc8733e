// The merged letters' output file written over an older one by a program that
// is killed part way: the older output stays whole and readable.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/rtf/rtf.h"
#include "printtemplates/output/OutputFile.h"
#include "testsupport/fixtures/interrupted_write.h"

namespace pel::printtemplates::output {
namespace {

namespace tw = pel::testsupport;

// A missing file reads as an empty string, which is what `before` holds when no older output was
// written.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes through each kill stage twice, with an older output in place and without one, in a fresh
// folder each time so that leftovers cannot mix.
TEST(TemplateOutputFileSaves, AKilledWriteLeavesTheOlderOutputWhole) {
  for (const bool existed : {true, false}) {
    for (const auto stage : tw::KillStages()) {
      SCOPED_TRACE(std::string(tw::StageName(stage)) + (existed ? ", older output there" : ", no output yet"));
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const std::string path = (std::filesystem::path(dir.path().toStdString()) / "Dopisy.rtf").string();
      std::string message;
      if (existed) {
        ASSERT_TRUE(WriteOutputFile(path, core::PlainTextToRtf("Alfa"), AppliedMargins{10, 10, 10, 10}, message))
            << message;
      }
      const std::string before = ReadAll(path);
      // The new text is 20000 letters b, far longer than "Alfa", so a partly replaced file would
      // differ from the older bytes.
      ASSERT_TRUE(tw::SaveKilledAt(
          [&] {
            std::string m;
            (void)WriteOutputFile(path, core::PlainTextToRtf(std::string(20000, 'b')), AppliedMargins{}, m);
          },
          stage));
      // Without an older output, a killed write must not leave a partial file under the final
      // name.
      EXPECT_EQ(std::filesystem::exists(path), existed);
      if (existed) {
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_NE(before.find("Alfa"), std::string::npos);
        EXPECT_NE(before.find("\\margl567"), std::string::npos) << "the older output's page settings are whole";
      }
      // The interrupted write leaves one working file beside the target, and exactly one is
      // expected at every stage.
      EXPECT_EQ(tw::LeftoverWriteFiles(path).size(), 1U);
    }
  }
}

}  // namespace
}  // namespace pel::printtemplates::output
