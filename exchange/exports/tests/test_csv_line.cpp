// The semicolon lines as the receiving systems read them: Windows-1250
// through iconv, a separator after every field, CR LF, no quotes, NULL for
// an unset date; a value never shifts columns or splits a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/file_utils.h"
#include "exchange/exports/CsvLine.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/TempDir.h"

namespace pel::exchange::exports {
namespace {

std::string FromCp1250(const std::string& bytes) {
  const auto r = testsupport::RunTool({"iconv", "-f", "CP1250", "-t", "UTF-8"}, bytes);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  return r.output;
}

TEST(ExportCsvLine, FieldsReadBackThroughIconvWithSeparatorAfterEachAndCrLf) {
  CsvLine line;
  line.Number(123).Text("Žluťoučký kůň").Empty().DateText("07.03.2026").DateText("00.00.0000");
  const std::string bytes = line.Bytes();
  EXPECT_EQ(line.FieldCount(), 5);
  // One byte per Czech letter, not UTF-8's two.
  EXPECT_EQ(bytes.find("\xC5\xBD"), std::string::npos);
  EXPECT_EQ(FromCp1250(bytes), "123;Žluťoučký kůň;;07.03.2026;NULL;\r\n");
}

TEST(ExportCsvLine, ValuesNeverCarrySeparatorsLineBreaksOrQuotesAdded) {
  struct Case {
    const char* value;
    const char* written;
  } cases[] = {
      {"a;b", "a,b;"},      {"a\r\nb", "a  b;"}, {"\"quoted\"", "\"quoted\";"},
      {"tab\there", "tab here;"}, {"", ";"},
  };
  for (const Case& c : cases) {
    CsvLine line;
    line.Text(c.value);
    EXPECT_EQ(line.Utf8(), c.written) << c.value;
    EXPECT_EQ(line.Bytes(), std::string(c.written) + "\r\n");
  }
}

TEST(ExportCsvLine, UnsetDateTextsBecomeNull) {
  for (const char* unset : {"", "  .  .    ", "00.00.0000", "0000-00-00"}) {
    CsvLine line;
    line.DateText(unset);
    EXPECT_EQ(line.Utf8(), "NULL;") << unset;
  }
  CsvLine set;
  set.DateText("01.02.2026");
  EXPECT_EQ(set.Utf8(), "01.02.2026;");
}

TEST(ExportCsvLine, FileIsWrittenWholeOverAnOldOne) {
  samples::TempDir dir;
  const std::string path = dir.path() + "/out.csv";
  std::vector<CsvLine> lines(2);
  lines[0].Number(1).Text("Čech");
  lines[1].Number(2).Text("Řeha");
  ASSERT_TRUE(WriteCsvFile(path, {CsvLine().Text("old content that is longer")}));
  ASSERT_TRUE(WriteCsvFile(path, lines));
  EXPECT_EQ(FromCp1250(core::ReadFileToString(path)), "1;Čech;\r\n2;Řeha;\r\n");
  std::string error;
  EXPECT_FALSE(WriteCsvFile(dir.path() + "/missing/out.csv", lines, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pel::exchange::exports
