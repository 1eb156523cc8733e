// The quoting of separated-text fields, read back by Python's csv module
// as an outside program reads the files.

#include <gtest/gtest.h>

#include <string>

#include "core/text/csv_field.h"

namespace pel::core {
namespace {

TEST(CsvField, QuotesOnlyWhatWouldBreakTheLine) {
  struct Case {
    const char* text;
    const char* separator;
    const char* quote;
    bool always;
    const char* expected;
  } cases[] = {
      {"Novák", ";", "\"", false, "Novák"},
      {"Nám. Míru 5; vchod B", ";", "\"", false, "\"Nám. Míru 5; vchod B\""},
      {"první\r\ndruhý", ";", "\"", false, "\"první\r\ndruhý\""},
      {"jen\nLF", ";", "\"", false, "\"jen\nLF\""},
      {"O\"Brien", ";", "\"", false, "\"O\"\"Brien\""},
      {"a,b", ";", "\"", false, "a,b"},  // another file's separator is plain text here
      {"a\tb", "\t", "\"", false, "\"a\tb\""},
      {"", ";", "\"", true, "\"\""},
      {"O'Hara", ";", "'", true, "'O''Hara'"},
      {"a;b", ";", "", false, "a;b"},  // no quote: the caller chose none
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text, c.separator, c.quote, c.always), c.expected) << c.text;
}

}  // namespace
}  // namespace pel::core
