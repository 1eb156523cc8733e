// Contact-kind and licence-group texts, the item-key alias rule and the
// anonymisation of a stored personal record.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/pers/PersonalTexts.h"
#include "platform/bytes/record.h"
#include "records/layouts/wpkmen.h"

namespace pel::master {
namespace {

namespace wpkmen = records::wpkmen;
using PersTextsRecord = std::array<std::uint8_t, kPersFileRecordSize>;

// Writes through this view land in the caller's array, since a span owns nothing; the array has to
// outlive the view.
platform::ByteView View(PersTextsRecord& r) { return platform::ByteView(std::span<std::uint8_t>(r)); }
// Chosen for const records only, which is why the tests wrap a record in std::as_const when they
// merely read it.
platform::ConstByteView View(const PersTextsRecord& r) { return platform::ConstByteView(std::span<const std::uint8_t>(r)); }

// The texts of the part the personnel program alone names lie in what the
// file's layout keeps as reserve: the anonymisation reaches them by their
// places, and so does the test, counted by hand.
std::string TextAt(const PersTextsRecord& r, std::size_t off, std::size_t width) {
  // Offset and width count stored bytes. The result is converted to UTF-8 so that it can be
  // compared directly with the literals in this source.
  return core::ToUtf8(core::CodeTable::Windows1250, View(r).RawText(off, width));
}
// The text is converted before it is stored, so an accented letter takes one byte of the width,
// not the two it has in UTF-8.
void PutText(PersTextsRecord& r, std::size_t off, std::size_t width, const std::string& utf8) {
  View(r).SetRawText(off, width, core::FromUtf8(core::CodeTable::Windows1250, utf8));
}
std::string PaddedPersTexts(const std::string& s, int width) { return core::PadRightToWidth(" ", s, width); }

TEST(PersTexts, CodeTextsAndPickLists) {
  struct Case { int code; const char* contact; const char* licence; };
  // The cases sit on both sides of each table's end: 11 is the last contact kind with a text,
  // while 15 still names a licence group and 16 does not. A negative code falls back to the same
  // "--".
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
  // Thirteen entries with 12 as the last: the list stops there, although the lookup above still
  // gives a text for 15.
  ASSERT_EQ(groups.size(), 13u);
  EXPECT_EQ(groups.back(), "12 [D1E]");
}

TEST(PersTexts, ItemKeysAndAliasRule) {
  struct Case { std::string key; const char* normal; };
  // "PE" goes only when an underscore follows it: PE_R1 becomes _R1, while PE019 keeps its prefix.
  // "P_" shows that a key shorter than the prefix comes back whole.
  const Case cases[] = {{"PE_R1", "_R1"},     {"PE_KT01", "_KT01"},
                        {"PE_KU10", "_KU10"}, {"Y1a", "Y1a"},
                        {"PE019", "PE019"},          {"P_", "P_"}};
  for (const Case& c : cases) EXPECT_EQ(NormalisePersonalItemKey(c.key), c.normal) << c.key;
}

PersTextsRecord FilledRecord(std::int32_t id) {
  // Zeroing the whole record matters: the fields not set below must read as empty for the
  // blank-field checks to mean anything.
  PersTextsRecord r{};
  platform::ByteView rec = View(r);
  rec.set(wpkmen::ID_ZAM, id);
  rec.set(wpkmen::IDENTITY_CARD, PaddedPersTexts("AB123456", 12));
  rec.set(wpkmen::ADDRESS_TOWN, PaddedPersTexts("Brno", 40));
  PutText(r, 2225, 20, PaddedPersTexts("P998877", 20));
  rec.set(wpkmen::PSC, "602 00");
  rec.set(wpkmen::WORK_EMAIL, "jana@prace.cz");
  PutText(r, 2361, 2, "CZ");
  rec.set(wpkmen::CONTACT_KIND, 3, 4);  // third contact row, private mobile
  rec.set(wpkmen::CONTACT_TEXT, 3, "777 123 456");
  rec.set(wpkmen::CONTACT_NOTE, 3, "jen večer");
  rec.set(wpkmen::RELATIVE_SURNAME, "Nováková");
  rec.set(wpkmen::RELATIVE_BIRTH_NUMBER_FIRST, 855612);
  // Joined with the first part this gives 8556121234, which leaves 1 when divided by 11. The
  // divisibility check can therefore not pass on an untouched number.
  rec.set(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND, 1234);
  return r;
}

TEST(PersTexts, AnonymisationReplacesFilledFieldsOnly) {
  PersTextsRecord r = FilledRecord(17);
  AnonymisePersonalRecord(r.data());
  const platform::ConstByteView rec = View(std::as_const(r));
  EXPECT_EQ(rec.i32(wpkmen::ID_ZAM), 17);
  // The 17 is the record's own ID_ZAM, as no replacement map is set up in this test.
  EXPECT_EQ(rec.text(wpkmen::IDENTITY_CARD), PaddedPersTexts("OP17e", 12));
  EXPECT_EQ(rec.text(wpkmen::ADDRESS_TOWN), PaddedPersTexts("Praha-Chodov17", 40));
  EXPECT_EQ(TextAt(r, 2225, 20), PaddedPersTexts("Pas17", 20));
  EXPECT_EQ(rec.text(wpkmen::PSC), "149 00");
  EXPECT_EQ(TextAt(r, 2361, 2), "GL");
  // The placeholder carries the row as well as the id: 3 for the contact row, 17 for the record.
  EXPECT_EQ(rec.text(wpkmen::CONTACT_TEXT, 3), PaddedPersTexts("Údaj 3 17e", 20));
  EXPECT_EQ(rec.text(wpkmen::CONTACT_NOTE, 3), PaddedPersTexts("Poznámka3 17", 40));
  EXPECT_EQ(rec.u8(wpkmen::CONTACT_KIND, 3), 4) << "the contact kind stays";
  EXPECT_EQ(rec.text(wpkmen::RELATIVE_SURNAME), PaddedPersTexts("PříjmeníM17", 28));
  EXPECT_NE(rec.text(wpkmen::WORK_EMAIL).find('@'), std::string::npos);
  // Blank fields stay blank.
  EXPECT_EQ(rec.text(wpkmen::TEMPORARY_ADDRESS), "");
  EXPECT_EQ(rec.text(wpkmen::PRIVATE_EMAIL), "");
  EXPECT_EQ(rec.text(wpkmen::CONTACT_TEXT, 1), "");
  EXPECT_EQ(rec.text(wpkmen::RELATIVE_FIRST_NAME), "");
  // These places were never filled by FilledRecord, so a placeholder appearing here would mean
  // that blank fields are being replaced too.
  for (const auto& [off, width] : {std::pair<std::size_t, std::size_t>{2250, 20}, {2364, 2}})
    EXPECT_EQ(TextAt(r, off, width), "") << off;
  // The related person's birth number stays valid and changes.
  const std::int64_t first = rec.i32(wpkmen::RELATIVE_BIRTH_NUMBER_FIRST);
  const std::uint16_t second = rec.u16(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND);
  EXPECT_EQ(first, 855612);
  EXPECT_NE(second, 1234);
  // The first part is held in 64 bits because 855612 * 10000 is 8556120000, beyond the range of a
  // 32-bit integer.
  EXPECT_EQ((first * 10000 + second) % 11, 0);
}

TEST(PersTexts, AnonymisationUsesTheRunsPersonMapAndKeepsAZeroBirthNumber) {
  core::AnonReplacementMaps maps;
  maps.AnonPersonMap["17"] = "5";
  // Declared after the maps on purpose: locals are destroyed in reverse order, so the scope ends
  // while the maps still exist.
  core::AnonRunScope scope(maps);
  PersTextsRecord r = FilledRecord(17);
  View(r).set(wpkmen::RELATIVE_BIRTH_NUMBER_FIRST, 0);
  View(r).set(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND, 0);
  AnonymisePersonalRecord(r.data());
  // The map turns 17 into 5 for the identity card, and the trailing "e" seen without a map is
  // gone.
  EXPECT_EQ(View(std::as_const(r)).text(wpkmen::IDENTITY_CARD), PaddedPersTexts("OP5", 12));
  // The passport placeholder does not follow the map and keeps the record's own 17, so the two
  // document numbers differ in their ending here.
  EXPECT_EQ(TextAt(r, 2225, 20), PaddedPersTexts("Pas17", 20));
  // Compared with 0 itself, since a test for divisibility by 11 would also accept a newly made
  // number.
  EXPECT_EQ(View(std::as_const(r)).u16(wpkmen::RELATIVE_BIRTH_NUMBER_SECOND), 0);
}

}  // namespace
}  // namespace pel::master
