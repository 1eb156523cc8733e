// Contact-kind and licence-group texts, the item-key alias rule and the
// anonymisation of a stored personal record.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/pers/U_PersTexts.h"
#include "platform/bytes/le_bytes.h"

namespace pel::master {
namespace {

using Record = std::array<std::uint8_t, kPersFileRecordSize>;

std::string TextAt(const Record& r, std::size_t off, std::size_t width) {
  return core::ToUtf8(core::CodeTable::Windows1250, platform::le::text_view(r.data() + off, width));
}
void PutText(Record& r, std::size_t off, std::size_t width, const std::string& utf8) {
  platform::le::put_text(r.data() + off, width, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}
std::string Padded(const std::string& s, int width) { return core::PadRightToWidth(" ", s, width); }

TEST(PersTexts, CodeTextsAndPickLists) {
  struct Case { int code; const char* contact; const char* licence; };
  const Case cases[] = {{0, "--", "--"},          {2, "Telefon soukromý", "A"},
                        {4, "Mobil soukromý", "B"}, {11, "Jiný", "CE"},
                        {12, "--", "D1E"},          {15, "--", "T"},
                        {16, "--", "--"},           {-1, "--", "--"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ContactKindText(c.code), c.contact) << c.code;
    EXPECT_EQ(LicenceGroupText(c.code), c.licence) << c.code;
  }
  const auto contacts = ContactKindPickList();
  ASSERT_EQ(contacts.size(), 12u);
  EXPECT_EQ(contacts.front(), "0 [--]");
  EXPECT_EQ(contacts[9], "9 [IM(icq) zaměstnání]");
  const auto groups = LicenceGroupPickList();
  ASSERT_EQ(groups.size(), 13u);
  EXPECT_EQ(groups.back(), "12 [D1E]");
}

TEST(PersTexts, ItemKeysAndAliasRule) {
  const PersonalRowKeys& k = PersonalItemKeys();
  EXPECT_EQ(k.ContactKind[0], "PE_KT01");
  EXPECT_EQ(k.ContactNote[9], "PE_KP10");
  EXPECT_EQ(k.SecondSetSecond[4], "PE_JS5");
  struct Case { std::string key; const char* normal; };
  const Case cases[] = {{k.LicenceGroup[0], "_R1"}, {k.ContactKind[0], "_KT01"},
                        {k.ContactText[9], "_KU10"}, {"Y1a", "Y1a"},
                        {"PE019", "PE019"},          {"P_", "P_"}};
  for (const Case& c : cases) EXPECT_EQ(NormalisePersonalItemKey(c.key), c.normal) << c.key;
}

Record FilledRecord(std::int32_t id) {
  Record r{};
  platform::le::put_i32(r.data(), id);
  PutText(r, 4, 12, Padded("AB123456", 12));
  PutText(r, 23, 40, Padded("Brno", 40));
  PutText(r, 2225, 20, Padded("P998877", 20));
  PutText(r, 2214, 6, "602 00");
  PutText(r, 125, 50, "jana@prace.cz");
  PutText(r, 2361, 2, "CZ");
  r[227 + 63 * 2] = 4;  // third contact row, private mobile
  PutText(r, 227 + 63 * 2 + 1, 20, "777 123 456");
  PutText(r, 227 + 63 * 2 + 22, 40, "jen večer");
  PutText(r, 1314, 28, "Nováková");
  platform::le::put_i32(r.data() + 1368, 855612);
  platform::le::put_u16(r.data() + 1372, 1234);
  return r;
}

TEST(PersTexts, AnonymisationReplacesFilledFieldsOnly) {
  Record r = FilledRecord(17);
  AnonymisePersonalRecord(r.data());
  EXPECT_EQ(platform::le::get_i32(r.data()), 17);
  EXPECT_EQ(TextAt(r, 4, 12), Padded("OP17e", 12));
  EXPECT_EQ(TextAt(r, 23, 40), Padded("Praha-Chodov17", 40));
  EXPECT_EQ(TextAt(r, 2225, 20), Padded("Pas17", 20));
  EXPECT_EQ(TextAt(r, 2214, 6), "149 00");
  EXPECT_EQ(TextAt(r, 2361, 2), "GL");
  EXPECT_EQ(TextAt(r, 227 + 63 * 2 + 1, 20), Padded("Údaj 3 17e", 20));
  EXPECT_EQ(TextAt(r, 227 + 63 * 2 + 22, 40), Padded("Poznámka3 17", 40));
  EXPECT_EQ(r[227 + 63 * 2], 4) << "the contact kind stays";
  EXPECT_EQ(TextAt(r, 1314, 28), Padded("PříjmeníM17", 28));
  EXPECT_NE(TextAt(r, 125, 50).find('@'), std::string::npos);
  // Blank fields stay blank.
  for (const auto& [off, width] : {std::pair<std::size_t, std::size_t>{64, 40}, {2250, 20},
                                   {2364, 2}, {176, 50}, {227 + 1, 20}, {1343, 20}})
    EXPECT_EQ(TextAt(r, off, width), "") << off;
  // The related person's birth number stays valid and changes.
  const std::int64_t first = platform::le::get_i32(r.data() + 1368);
  const std::uint16_t second = platform::le::get_u16(r.data() + 1372);
  EXPECT_EQ(first, 855612);
  EXPECT_NE(second, 1234);
  EXPECT_EQ((first * 10000 + second) % 11, 0);
}

TEST(PersTexts, AnonymisationUsesTheRunsPersonMapAndKeepsAZeroBirthNumber) {
  core::AnonReplacementMaps maps;
  maps.AnonPersonMap["17"] = "5";
  core::AnonRunScope scope(maps);
  Record r = FilledRecord(17);
  platform::le::put_i32(r.data() + 1368, 0);
  platform::le::put_u16(r.data() + 1372, 0);
  AnonymisePersonalRecord(r.data());
  EXPECT_EQ(TextAt(r, 4, 12), Padded("OP5", 12));
  EXPECT_EQ(TextAt(r, 2225, 20), Padded("Pas17", 20));
  EXPECT_EQ(platform::le::get_u16(r.data() + 1372), 0);
}

}  // namespace
}  // namespace pel::master
