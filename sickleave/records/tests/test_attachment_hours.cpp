// The hours of an attachment's section (a), kept in hundredths of an hour
// and read and written as hours.
#include <gtest/gtest.h>

#include <string>

#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"

namespace pel::sickleave::dpn25 {
namespace {

std::string Item(const Type_Dpn_obj& r, int code) {
  std::string text;
  double value = 0;
  return NoticeItemByCode(r, code, text, value) ? text : "<none>";
}

TEST(SickLeaveAttachmentHours, HoursAreWrittenAndReadToTheHundredth) {
  struct Row {
    const char* typed;
    bool accepted;
    int stored;
    const char* shown;
  };
  // Hours are stored times 100 in 16 bits, so "7,25" gives 725 and 655.35 gives 65535, the largest
  // value; 655.36 would need 65536. A comma works as the decimal point, empty text stores 0, and a
  // third decimal is refused, not rounded.
  const Row rows[] = {
      {"4.5", true, 450, "4.5"},   {"7,25", true, 725, "7.25"}, {"8", true, 800, "8"},
      {"0.05", true, 5, "0.05"},   {"", true, 0, "0"},          {"655.35", true, 65535, "655.35"},
      {"655.36", false, 111, ""},  {"-1", false, 111, ""},      {"1.234", false, 111, ""},
      {"abc", false, 111, ""},
  };
  const auto each_row = [&rows](int code, const auto& field) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(code) + " '" + row.typed + "'");
      Type_Dpn_obj a = test::notice("123456789", kKindAttachment, "", 1, 0, 0);
      // The preset 111 shows that refused text leaves the field untouched and that empty text
      // really writes 0.
      a.Fields().set(field, std::uint16_t{111});
      EXPECT_EQ(SetNoticeItemByCode(a, code, row.typed), row.accepted);
      EXPECT_EQ(a.Fields().u16(field), row.stored);
      // After a refusal the field still holds 111, so the row's empty shown text is no expected
      // value.
      if (row.accepted) {
        EXPECT_EQ(Item(a, code), row.shown);
      }
    }
  };
  each_row(12521, WORKED_HOURS);
  each_row(12522, RATE);
  // Only an attachment holds them.
  Type_Dpn_obj start = test::notice("123456789", kKindStart, "1", 1, 0, 0);
  EXPECT_FALSE(SetNoticeItemByCode(start, 12521, "4"));
  EXPECT_EQ(Item(start, 12521), "<none>");
}

}  // namespace
}  // namespace pel::sickleave::dpn25
