// One read or write that reports its failure: a short read shows the file
// layer's message with the place and answers false; a good one answers true.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "base/files/S_Soubor.h"
#include "payrolldata/pattern/safe_file_ops.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;

TEST(SafeFileOps, FailuresAreShownWithThePlaceAndAnsweredFalse) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost dialogs(std::move(h));
  samples::TempDir dir;
  const std::string path = dir.path() + "x.TXT";
  {
    auto out = base::TCommonFileStream::CreateNew(path, 1);
    EXPECT_TRUE(payrolldata::SafeWriteLine(*out, "abc", "zápis řádku"));
    EXPECT_TRUE(payrolldata::SafeWriteExact(*out, "de", 2, "zápis"));
  }
  auto in = base::TCommonFileStream::CreateForRead(path, 0);
  char buf[16] = {};
  EXPECT_TRUE(payrolldata::SafeReadExact(*in, buf, 5, "čtení"));
  EXPECT_EQ(std::string(buf, 5), "abc\r\n");
  EXPECT_TRUE(host->entries().empty());
  EXPECT_FALSE(payrolldata::SafeReadExact(*in, buf, 10, "čtení hlavičky"));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_NE(host->entries()[0].message.text.find("čtení hlavičky"), std::string::npos);
}
