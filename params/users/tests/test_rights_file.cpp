/*
 * Checks how one user-rights entry travels from its stored 20-byte form to the 17-byte record kept
 * in memory and back, and how a list of such entries is loaded and searched. The record tests
 * build their input in memory through record_of, while the list tests first write a rights file
 * and then load it with SetUserFilter. Each record carries its position in the file as an extra
 * field, which the stored bytes do not hold. The last test pins both byte layouts, so a moved or
 * resized field shows up there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>

#include "params/users/tests/users_test_support.h"

using namespace pel::params;
using namespace pel::params::test;

namespace {

// The position n is passed separately because the stored bytes have no place for it; it comes back
// as Fpos.
Type_Wright_obj record_of(const StoredRight& r, std::int32_t n = 0) {
  return Type_Wright_obj(WrightRecordFromStored(stored_right_bytes(r), n));
}

}  // namespace

// "Prava" gives the rights as they apply to the task, not the raw mask. For tasks 17, 5, 19 and 1
// a partial mask counts as none: task 5 with mask 31 reads as 0, while -1 stays -1. Task 15 keeps
// 31 as it is.
TEST(WrightRecord, PravaPerTaskAndMask) {
  struct Case {
    int task;
    std::int16_t mask;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {17, 31, 0, "Žádná práva/ani spouštění"},  // all or nothing for gross wages
      {17, -1, -1, "Plná práva"},
      {15, 31, 31, "Editace a tvorba výstupů"},
      {0, 63, 63, "Editace, výstupy, výpočet"},
      {3, 15, 15, "Prohlížení, tvorba výstupů"},
      {16, 127, 127, "Editace, výpočet, nový měsíc"},
      {5, 31, 0, "Žádná práva/ani spouštění"},
      {5, -1, -1, "Plná práva"},
      {19, 7, 0, "Žádná práva/ani spouštění"},
      {1, 127, 0, "Žádná práva/ani spouštění"},
      {15, 5, 5, ""},  // no level of the suite has this mask
      {15, 3, 3, "Spouštění, prohlížení výstupů"},
      {15, 7, 7, "Prohlížení vstupů a výstupů"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("task " + std::to_string(c.task) + " mask " + std::to_string(c.mask));
    auto r = record_of({.user = 1, .rights = c.mask, .task = static_cast<std::uint8_t>(c.task)});
    // Both outputs start with leftovers, so the mask 5 case proves that the old text is cleared
    // and not merely left unset.
    std::string text = "old";
    double value = 99;
    EXPECT_TRUE(r.GetItemByKey("Prava", text, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
  }
}

TEST(WrightRecord, FieldsFromStoredBytesAndBack) {
  const StoredRight s{.user = 42, .company = 123456, .rights = 31, .task = 16, .division = 7, .no_pre = 1};
  const auto stored = stored_right_bytes(s);
  auto r = record_of(s, 9);
  struct Case {
    const char* key;
    double value;
    const char* text;
  };
  // The last two keys name no field of the record: the call still returns true and sets the value
  // to 0 and the text to empty.
  const Case cases[] = {{"UsrID", 42, "42"}, {"IC", 123456, "123456"}, {"Diviz", 7, "7"},
                        {"Uloha", 16, "16"}, {"Fpos", 9, "9"},         {"NoPre", 1, "ANO"},
                        {"Heslo", 0, ""},    {"", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string text;
    double value = -5;
    EXPECT_TRUE(r.GetItemByKey(c.key, text, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
  }
  auto back = WrightStoredFromRecord(r.Record());
  // The fields take 4+4+2+1+1+1 = 13 bytes; the other seven of the stored 20 are not compared
  // here.
  EXPECT_TRUE(std::equal(back.begin(), back.begin() + 13, stored.begin()));
  auto no = record_of({.user = 1, .no_pre = 0});
  EXPECT_EQ(no.ItemText("NoPre"), "NE");
}

TEST(WrightRecord, HasRightBit) {
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  // The cast holds because the guard above has just installed a RecordingDialogHost; the guard
  // must outlive this reference.
  auto& dialogs = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  struct Case {
    std::int16_t rights;
    std::int16_t bit;
    bool expected;
  };
  // A bit is tested against the mask: 15 is 8+4+2+1, so it has 8 but lacks 32. The mask -1 has all
  // bits set and therefore passes even for 16384.
  const Case cases[] = {{15, 32, false}, {15, 8, true}, {-1, 1, true},   {-1, 64, true},
                        {-1, 16384, true}, {0, 1, false}, {31, 16, true}, {63, 64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rights) + "/" + std::to_string(c.bit));
    // The host collects messages across calls, so without this the count of one below would
    // include those of earlier cases.
    dialogs.clear();
    EXPECT_EQ(HasRightBit(c.rights, c.bit, false), c.expected);
    EXPECT_TRUE(dialogs.entries().empty());  // silent without the flag
    EXPECT_EQ(HasRightBit(c.rights, c.bit, true), c.expected);
    if (c.expected) {
      EXPECT_TRUE(dialogs.entries().empty());
    } else {
      ASSERT_EQ(dialogs.entries().size(), 1u);
      EXPECT_EQ(dialogs.entries()[0].message.caption, "Info");
      EXPECT_EQ(dialogs.entries()[0].message.text,
                "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva");
    }
  }
}

// An unknown mask leaves the caller's text untouched, so a caller that wants an empty text has to
// clear it first.
TEST(WrightRecord, LevelTextLeavesOtherMasksAlone) {
  std::string text = "před";
  RightsLevelText(5, text);
  EXPECT_EQ(text, "před");
  RightsLevelText(-1, text);
  EXPECT_EQ(text, "Plná práva");
}

class WrightListTest : public UsersTest {};

TEST_F(WrightListTest, LoadsOneUserOrAllAndFindsByKey) {
  // The order matters: positions count from 0 over the whole file, so user 5 owns 0, 1, 3 and 4,
  // and position 2 belongs to user 6.
  write_rights({{.user = 5, .company = 123456, .rights = 31, .task = 0, .division = 0},
                {.user = 5, .company = 123456, .rights = 63, .task = 15, .division = 1},
                {.user = 6, .company = 123456, .rights = 7, .task = 15, .division = 0},
                {.user = 5, .company = 123456, .rights = -1, .task = 1, .division = 0},
                {.user = 5, .company = 123456, .rights = 15, .task = 15, .division = 0}});
  TExtObjectListWright one;
  // Setting the filter also reads the file, so the file must be written before this call.
  EXPECT_TRUE(one.SetUserFilter(5));
  EXPECT_FALSE(one.AllUsers());
  ASSERT_EQ(one.Count(), 4);

  struct Case {
    std::int32_t company;
    int division;
    int task;
    // Position in the file, not index in the filtered list: the -1 entry is third among user 5's
    // records but has position 3.
    std::int32_t fpos;  // -1: none
  };
  const Case cases[] = {
      {123456, 0, 15, 0},  // the old code 0 answers for 15, and the first match wins
      {123456, 0, 0, 0},
      {123456, 1, 0, 1},   // a stored 15 answers for 0
      {123456, 0, 17, 3},  // a stored 1 answers for 17
      {123456, 0, 1, 3},
      {123456, 2, 15, -1},
      {1234567, 0, 15, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.company) + "/" + std::to_string(c.division) + "/" +
                 std::to_string(c.task));
    Type_Wright_obj* r = one.FindRights(5, c.company, c.division, c.task);
    if (c.fpos < 0) {
      EXPECT_EQ(r, nullptr);
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->Fpos(), c.fpos);
    }
  }
  // User 6 was filtered out on loading, so the search cannot find a record that the file does
  // hold.
  EXPECT_EQ(one.FindRights(6, 123456, 0, 15), nullptr);

  TExtObjectListWright all;
  // A filter of -1 keeps the records of all users.
  EXPECT_TRUE(all.SetUserFilter(-1));
  EXPECT_TRUE(all.AllUsers());
  EXPECT_EQ(all.Count(), 5);
  ASSERT_NE(all.FindRights(6, 123456, 0, 15), nullptr);
}

TEST_F(WrightListTest, ShortRecordIsReportedAndLeftOut) {
  // Ten bytes: not even one whole record.
  fixture_->write_file(relative(sp().GetUserRightsFilePath()), std::string(10, '\x05'));
  TExtObjectListWright list;
  // Loading still succeeds; the damage shows in UnreadRecords and in the message.
  EXPECT_TRUE(list.SetUserFilter(-1));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.UnreadRecords(), 1);
  EXPECT_TRUE(dialogs_->saw("Přečten jiný než požadovaný počet bytů"));
}

TEST_F(WrightListTest, TrailingPartOfARecordIsNotARecord) {
  // One whole record plus 7 bytes makes 27. Unlike the ten-byte file above, the remainder is not
  // counted as unread.
  auto bytes = as_text(stored_right_bytes({.user = 5, .rights = 31})) + std::string(7, '\0');
  fixture_->write_file(relative(sp().GetUserRightsFilePath()), bytes);
  TExtObjectListWright list;
  EXPECT_TRUE(list.SetUserFilter(5));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.UnreadRecords(), 0);
}

TEST_F(WrightListTest, MissingFileRaisesTheFileLayerException) {
  TExtObjectListWright list;
  // A missing file is not turned into a false result, so callers of SetUserFilter must be ready
  // for the exception.
  EXPECT_THROW(list.SetUserFilter(5), pel::base::TCommonException);
}

// The two rights layouts' fields by key and code, and their places counted
// by hand: the file's order (user, company, rights, task, division, flag)
// and the kept record's (user, company, division, task, rights, flag,
// position).
TEST(WrightRecord, TheLayoutsFieldsLieWhereTheRecordsKeepThem) {
  const auto check = [](std::span<const ::platform::FieldInfo> table, auto walk) {
    std::size_t walked = 0;
    walk([&](const auto& f) {
      using F = std::remove_cvref_t<decltype(f)>;
      const ::platform::FieldInfo* by_key = ::platform::FindFieldByKey(table, f.key);
      // A failure here leaves just the inner lambda, before the count goes up, so the size check
      // below fails too.
      ASSERT_NE(by_key, nullptr) << f.key;
      EXPECT_EQ(by_key, ::platform::FindFieldByCode(table, f.code)) << f.key;
      EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
      EXPECT_EQ(by_key->width, F::kWidth) << f.key;
      ++walked;
    });
    // Equal counts show that the table has no entry which the walk passes over.
    EXPECT_EQ(walked, table.size());
  };
  check(wright::kFields, [](auto fn) { wright::ForEachField(fn); });
  check(wrightmem::kFields, [](auto fn) { wrightmem::ForEachField(fn); });
  EXPECT_EQ(kWrightStoredSize, 20);
  EXPECT_EQ(kWrightRecordSize, 17u);

  // Apart from the flag, every byte of these values is different, so swapped fields or bytes
  // cannot go unnoticed. Numbers lie low byte first: 0x01020304 becomes 4, 3, 2, 1.
  const TWrightRecord kept = MakeWrightRecord(0x01020304, 0x05060708, 9, 10, 0x0B0C, true, 0x0D0E0F10);
  const std::uint8_t want_kept[17] = {4, 3, 2, 1, 8, 7, 6, 5, 9, 10, 0x0C, 0x0B, 1, 0x10, 0x0F, 0x0E, 0x0D};
  EXPECT_TRUE(std::equal(kept.Bytes().begin(), kept.Bytes().end(), std::begin(want_kept)));
  const auto stored = WrightStoredFromRecord(kept);
  // Here the rights come before the task, and the task (10) before the division (9). The position
  // is dropped and the last seven bytes are zero.
  const std::uint8_t want_stored[20] = {4, 3, 2, 1, 8, 7, 6, 5, 0x0C, 0x0B, 10, 9, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), std::begin(want_stored)));
  // The position has to be given again, or the record would not equal the one it came from.
  const TWrightRecord back = WrightRecordFromStored(stored, 0x0D0E0F10);
  EXPECT_EQ(back, kept);
}
