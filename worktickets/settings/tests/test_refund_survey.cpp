/*
 * Drives both settings records through real files in a WtFolder and checks the load results, the
 * defaults and the stored bytes. The first test covers missing, empty and short files; the second
 * edits patterned records and compares what was saved byte by byte.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codepages/code_pages.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::worktickets {
namespace refund_survey_tests {

using testing::WtFolder;

TEST(WtSettingsRecords, AMissingOrEmptyFileGivesZerosOrTheDefaults) {
  WtFolder f;
  TZAD zad;
  ASSERT_EQ(zad.Load(f.Path(kRefundRequestFileName)), kSettingsRead);
  // The load itself creates the file and leaves it at zero length, so a second load would again
  // find it empty.
  EXPECT_TRUE(std::filesystem::exists(f.Path(kRefundRequestFileName)));
  EXPECT_EQ(std::filesystem::file_size(f.Path(kRefundRequestFileName)), 0u);
  EXPECT_EQ(zad.Raw(), (std::array<std::uint8_t, kSettingsRecordLength>{}));

  f.Write(kSurveyFileName, {});
  TISP isp;
  // The blanks around the person, the special characters in the name and the seven-digit number
  // exercise trimming, escaping and zero padding in one load.
  const TIspDefaults defaults{"  Ing. Jana Malá ", "mala@firma.cz", "777 123 456", "Dvořák & syn <s.r.o.>", 1234567};
  ASSERT_EQ(isp.Load(f.Path(kSurveyFileName), defaults), kSettingsRead);
  EXPECT_EQ(isp.Person(), "Ing. Jana Malá");
  EXPECT_EQ(isp.Email(), "mala@firma.cz");
  EXPECT_EQ(isp.Phone(), "777 123 456");
  EXPECT_EQ(isp.Organisation(), "Dvořák &amp; syn &lt;s.r.o.&gt;");
  EXPECT_EQ(isp.IcoText(), "01234567");

  // A name whose entity would be cut at the field's end loses the whole entity.
  TISP longer;
  f.Write("long.tab", {});
  ASSERT_EQ(longer.Load(f.Path("long.tab"), {"", "", "", std::string(57, 'a') + "&b", 1}), kSettingsRead);
  EXPECT_EQ(longer.Organisation(), std::string(57, 'a'));

  // Neither the directory nor a short file gives a record.
  TZAD none;
  // The flag is set beforehand to tell the two failures apart: a file that cannot be opened leaves
  // it true, a short one zeroes the record and clears it.
  none.SetByBankTransfer(true);
  EXPECT_EQ(none.Load(f.Path("no/such/MZ_PZAD.TAB")), kSettingsNotOpened);
  EXPECT_TRUE(none.ByBankTransfer());
  f.Write("short.tab", Bytes(100, 7));
  EXPECT_EQ(none.Load(f.Path("short.tab")), kSettingsShortRead);
  EXPECT_FALSE(none.ByBankTransfer());
  EXPECT_EQ(none.Save(f.Path("no/such/MZ_PZAD.TAB")), 0);
}

TEST(WtSettingsRecords, TextsAndUnusedBytesSurviveALoadEditSave) {
  WtFolder f;
  Bytes stored(kSettingsRecordLength);
  // Since 7 is odd, i * 7 + 1 repeats only after 256 steps, so all 223 bytes differ and a shifted
  // field would show.
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(i * 7 + 1);
  // The first byte of a text holds its length, as the 11 checked below shows; zero makes the text
  // empty.
  stored[0] = 0;    // person empty
  stored[115] = 0;  // district empty
  stored[142] = 0;  // organisation empty
  stored[41] = 0;
  stored[82] = 0;
  f.Write(kSurveyFileName, stored);

  TISP isp;
  ASSERT_EQ(isp.Load(f.Path(kSurveyFileName), {}), kSettingsRead);
  TISP edited;
  // The raw bytes go into a second object, so whatever the accessors do not cover must travel with
  // them.
  edited.SetRecord(isp.Raw().data());
  edited.SetPerson("Řehoř Čížek");
  edited.SetAA0179("CZ0100");
  edited.SetAA0017(87654321);
  ASSERT_EQ(edited.Save(f.Path(kSurveyFileName)), 1);
  const Bytes saved = f.Read(kSurveyFileName);
  ASSERT_EQ(saved.size(), kSettingsRecordLength);
  // These positions lie outside the three edited fields and must come back unchanged.
  for (std::size_t i : {126, 127, 128, 129, 138, 139, 140, 141, 204, 210, 222}) EXPECT_EQ(saved[i], stored[i]) << i;
  // The name has 11 characters with its blank, one byte each in Kamenický, so the text fills bytes
  // 1 to 11.
  EXPECT_EQ(saved[0], 11);
  EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 12),
            core::FromUtf8(core::CodeTable::Kamenicky, "Řehoř Čížek"));

  TISP again;
  ASSERT_EQ(again.Load(f.Path(kSurveyFileName), {}), kSettingsRead);
  EXPECT_EQ(again.Person(), "Řehoř Čížek");
  EXPECT_EQ(again.AA0179(), "CZ0100");
  EXPECT_EQ(again.AA0017(), 87654321);
  EXPECT_EQ(again.AA0116(), edited.AA0116());

  TZAD zad;
  // The survey's pattern serves here as well, since a load checks only the length and not the
  // content.
  f.Write(kRefundRequestFileName, stored);
  ASSERT_EQ(zad.Load(f.Path(kRefundRequestFileName)), kSettingsRead);
  zad.SetAccountNumber(" 123456789/0800 ");
  zad.SetByBankTransfer(true);
  zad.SetAttachments("3");
  ASSERT_EQ(zad.Save(f.Path(kRefundRequestFileName)), 1);
  TZAD back;
  ASSERT_EQ(back.Load(f.Path(kRefundRequestFileName)), kSettingsRead);
  EXPECT_EQ(back.AccountNumber(), "123456789/0800");
  EXPECT_TRUE(back.ByBankTransfer());
  EXPECT_EQ(back.Attachments(), "3");
  const Bytes z = f.Read(kRefundRequestFileName);
  // The three setters may change only the first 45 bytes; the rest must equal the pattern.
  EXPECT_TRUE(std::equal(z.begin() + 45, z.end(), stored.begin() + 45));
}

}  // namespace refund_survey_tests
}  // namespace pel::worktickets
