#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "records/results/VysPol.h"
#include "samples/TempDir.h"
#include "records/layouts/vyspol.h"

namespace pel::records {
namespace {

// A record built field by field through its kind.
TVysPolRecord MakeRecord(std::int32_t id, std::uint8_t me, std::uint8_t ko, std::uint8_t tp,
                         std::int32_t vf, std::int32_t ho) {
  TVysPolRecord r{};
  ::platform::ByteView rec(r);
  rec.set(vyspol::VYSID, id);
  rec.set(vyspol::VYSME, me);
  rec.set(vyspol::VYSKO, ko);
  rec.set(vyspol::VYSTP, tp);
  rec.set(vyspol::VYSVF, vf);
  rec.set(vyspol::VYSHO, ho);
  return r;
}

TEST(VysPolTest, ItemsByKeyWithAndWithoutScaling) {
  struct Case {
    const char* key;
    std::int32_t stored_ho;  // the four bytes at offset 11
    double value;
    const char* text;
  };
  // VysPD/VysKD read the two halves of the same four bytes: 0x0002007D is
  // 125 in the first half and 2 in the second.
  const std::vector<Case> cases = {
      {"VysID", 0, 4711, "4711"},
      {"VysMe", 0, 12, "12"},
      {"VysKo", 0, 3, "3"},
      {"VysTP", 0, 5, "5"},
      {"VysVF", 0, -300, "-300"},
      {"VysHo", 1234567, 1234567, "1234567"},
      {"VysHo.M_PrumerZP", 1234567, 12345.67, "12345.67"},
      {"VysHo.M_SazProNahrPN", 1234567, 123.4567, "123.4567"},
      {"VysHo.h_Celkem", 750, 7.5, "7.50"},
      {"VysHo.h_", 750, 7.5, "7.50"},
      {"VysHo.pd_EvidStav", 250, 2.5, "2.50"},
      {"VysHo.pd_PrepStav", -50, -0.5, "-0.50"},
      {"VysHo.x", 750, 750, "750"},
      {"VysHo.m_PrumerZP", 750, 750, "750"},  // sub-keys are case-sensitive
      {"VysPD.pd_DovolenaDny", 0x0002007D, 12.5, "12.5"},
      {"VysPD.pd_DnyFreeDays", 0x0002007D, 12.5, "12.5"},
      {"VysPD", 0x0002007D, 125, "125"},
      {"VysKD", 0x0002007D, 2, "2"},
      {"VysKD.pd_DovolenaDny", 0x0002007D, 2, "2"},  // only VysHo and VysPD scale
      {"VysMe.M_PrumerZP", 0, 12, "12"},
      {"VysKD", static_cast<std::int32_t>(0xFFFE0000u), -2, "-2"},
      {"vysid", 0, 0, "0"},  // keys are case-sensitive too
      {"Neznamy", 0, 0, "0"},
      {"", 0, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Type_VysPol_obj item;
    item.SetRecord(MakeRecord(4711, 12, 3, 5, -300, c.stored_ho));
    std::string text = "old";
    double value = -1;
    EXPECT_TRUE(item.GetItemByKey(c.key, text, value));
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
  }
}

TEST(VysPolTest, RecordRoundTripsAndHasNoItemsByCodeOrSetters) {
  const TVysPolRecord bytes = {0x01, 0x02, 0x03, 0x84, 0xFF, 0x00, 0x7F,
                               0x10, 0x20, 0x30, 0x40, 0xAA, 0xBB, 0xCC, 0xDD};
  auto item = Type_VysPol_obj::CreateFromRecord(bytes);
  EXPECT_EQ(item->Record(), bytes);
  EXPECT_EQ(item->ItemInteger("VysID"), static_cast<std::int32_t>(0x84030201u));

  EXPECT_FALSE(item->SetItemByKey("VysID", "5"));
  EXPECT_EQ(item->ItemValueByCode(1, 0), 0);
  EXPECT_EQ(item->Record(), bytes);

  Type_VysPol_obj fresh;
  EXPECT_EQ(fresh.Record(), TVysPolRecord{});
  EXPECT_EQ(fresh.ItemText("VysID"), "0");
}

// The layout's keys and codes reach the places the item keeps its fields
// at, counted by hand; the two halves lie over the value.
TEST(VysPolTest, TheLayoutsKeysReachTheirPlaces) {
  const struct {
    const char* key;
    std::size_t offset, width;
  } cases[] = {{"VysID", 0, 4}, {"VysMe", 4, 1}, {"VysKo", 5, 1}, {"VysTP", 6, 1},
               {"VysVF", 7, 4}, {"VysHo", 11, 4}, {"VysPD", 11, 2}, {"VysKD", 13, 2}};
  EXPECT_EQ(std::size(vyspol::kFields), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const platform::FieldInfo* f = platform::FindFieldByKey(vyspol::kFields, c.key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(platform::FindFieldByCode(vyspol::kFields, f->code), f);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->width, c.width);
  }
  EXPECT_EQ(kVysPolRecordSize, 15u);
}

TEST(VysPolTest, KindToListIndex) {
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 0}, {3, 2},
                                                  {4, 3}, {5, 4}, {6, 0}, {255, 0}};
  for (auto [kind, index] : cases) EXPECT_EQ(VysPolTypeToListIndex(kind), index) << kind;
}

// Disk records are 6 bytes, written and read back unchanged; a file cut in
// the middle of a record gives the file layer's read error, not garbage.
TEST(VysPolTest, StreamRecordsRoundTripAndAShortRecordIsAReadError) {
  samples::TempDir dir;
  const std::string path = dir.path() + "MZ_VYSP.DTA";
  const std::vector<std::array<std::uint8_t, 6>> records = {
      {0x39, 0x30, 0x00, 0x00, 0x01, 0x02}, {0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00}};
  {
    auto stream = TVysPolStream::CreateForUpdate(path, 1);
    for (std::size_t n = 0; n < records.size(); ++n)
      ASSERT_TRUE(stream->WriteRawRecord(records[n], static_cast<std::int32_t>(n)));
    EXPECT_EQ(stream->GetRecordCount(), 2);
    EXPECT_FALSE(stream->IsInEditMode());
  }
  EXPECT_EQ(std::filesystem::file_size(path), 12u);
  {
    auto stream = TVysPolStream::CreateForRead(path, 0);
    std::array<std::uint8_t, 6> buffer{};
    for (std::size_t n = 0; n < records.size(); ++n) {
      ASSERT_TRUE(stream->ReadRawRecord(buffer, static_cast<std::int32_t>(n)));
      EXPECT_EQ(buffer, records[n]);
    }
  }
  std::filesystem::resize_file(path, 9);
  auto stream = TVysPolStream::CreateForRead(path, 0);
  std::array<std::uint8_t, 6> buffer{};
  try {
    (void)stream->ReadRawRecord(buffer, 1);
    FAIL() << "a half record was read";
  } catch (const base::TVeryCommonFileStreamException& e) {
    EXPECT_EQ(e.ErrorCode(), 8);
  }
}

TEST(VysPolTest, MissingFileIsTheFileLayersError) {
  samples::TempDir dir;
  try {
    (void)TVysPolStream::CreateForRead(dir.path() + "NENI.DTA", 0);
    FAIL() << "a missing file was opened";
  } catch (const base::TVeryCommonFileStreamException& e) {
    EXPECT_EQ(e.ErrorCode(), 3);
  }
}

}  // namespace
}  // namespace pel::records
