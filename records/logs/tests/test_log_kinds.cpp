#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/bytes/record.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/import_changes.h"
#include "records/logs/event_log.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "samples/stored_records.h"

namespace pel::records {
namespace {

// The bytes of a zeroed record that writing the field through its constant
// changes; every type's written value is all ones or a full-width text.
template <std::size_t N, class F>
std::vector<std::size_t> BytesWrittenBy(const F& f) {
  platform::ByteRecord<N> r;
  using V = typename F::value_type;
  if constexpr (std::is_same_v<V, std::string>) {
    r.set(f, std::string(F::kWidth, 'x'));
  } else if constexpr (std::is_same_v<V, double>) {
    r.set(f, std::bit_cast<double>(~std::uint64_t{0}));
  } else {
    r.set(f, static_cast<V>(-1));
  }
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < N; ++i) {
    if (r.Bytes()[i] != 0) changed.push_back(i);
  }
  return changed;
}

template <std::size_t N, class Walk>
void CheckKind(const char* kind, std::span<const platform::FieldInfo> table, Walk walk) {
  SCOPED_TRACE(kind);
  std::size_t walked = 0;
  std::size_t covered = 0;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const platform::FieldInfo* by_key = platform::FindFieldByKey(table, f.key);
    ASSERT_NE(by_key, nullptr) << f.key;
    EXPECT_EQ(by_key, platform::FindFieldByCode(table, f.code)) << f.key;
    EXPECT_EQ(by_key, &table[walked]) << f.key;
    EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
    EXPECT_EQ(by_key->width, F::kWidth) << f.key;
    std::vector<std::size_t> want;
    for (std::size_t b = F::kOffset; b < F::kOffset + F::kWidth; ++b) want.push_back(b);
    EXPECT_EQ(BytesWrittenBy<N>(f), want) << f.key;
    covered += F::kWidth;
    ++walked;
  });
  EXPECT_EQ(walked, table.size());
  EXPECT_LE(covered, N);
}

// Each log kind's constants reach their own bytes, and the kind is as long
// as the record its stream reads and writes.
TEST(LogRecordKinds, EachKeyAndCodeReachesItsFieldAndTheKindIsTheStoredRecord) {
  CheckKind<firmalog::kSize>("firmalog", firmalog::kFields, [](auto fn) { firmalog::ForEachField(fn); });
  EXPECT_EQ(firmalog::kSize, 199u);
  EXPECT_EQ(static_cast<std::size_t>(kFirmaLogRecordSize), firmalog::kSize);
  CheckKind<kovralog::kSize>("kovralog", kovralog::kFields, [](auto fn) { kovralog::ForEachField(fn); });
  EXPECT_EQ(kovralog::kSize, 199u);
  EXPECT_EQ(static_cast<std::size_t>(kKovraLogRecordSize), kovralog::kSize);
  CheckKind<gdprlog::kSize>("gdprlog", gdprlog::kFields, [](auto fn) { gdprlog::ForEachField(fn); });
  EXPECT_EQ(gdprlog::kSize, 293u);
  EXPECT_EQ(static_cast<std::size_t>(kGdprLogRecordSize), gdprlog::kSize);
  CheckKind<zmenkmenud::kSize>("zmenkmenud", zmenkmenud::kFields, [](auto fn) { zmenkmenud::ForEachField(fn); });
  EXPECT_EQ(zmenkmenud::kSize, 101u);
  EXPECT_EQ(static_cast<std::size_t>(kZmenKmenUdRecordSize), zmenkmenud::kSize);
  CheckKind<importzmen::kSize>("importzmen", importzmen::kFields, [](auto fn) { importzmen::ForEachField(fn); });
  EXPECT_EQ(importzmen::kSize, 401u);
  EXPECT_EQ(static_cast<std::size_t>(kImportZmenRecordSize), importzmen::kSize);
}

// An entry read through the kind's constants sees what its hand-worked bytes
// hold: the entry keeps the file's places, its texts plain Windows-1250.
TEST(LogRecordKinds, EntryFieldsReadTheFilesPlaces) {
  TFirmaLogEntry e{};
  e[12] = 7;                      // event
  e[101] = 3;                     // month
  e[102] = 2026 & 0xFF;           // year
  e[103] = 2026 >> 8;
  e[25] = 3;                      // login "Bo\x9a" (Windows-1250)
  e[26] = 'B';
  e[27] = 'o';
  e[28] = 0x9A;
  const auto f = logs::Fields(e);
  EXPECT_EQ(f.u8(firmalog::EVENT), 7);
  EXPECT_EQ(f.u8(firmalog::PERIOD_MONTH), 3);
  EXPECT_EQ(f.u16(firmalog::PERIOD_YEAR), 2026);
  EXPECT_EQ(f.text(firmalog::LOGIN), "Boš");
  TFirmaLogEntry w{};
  auto g = logs::Fields(w);
  g.set(firmalog::LOGIN, "Boš");
  g.set(firmalog::TIME, 46082.5);
  EXPECT_EQ(std::vector<std::uint8_t>(w.begin() + 25, w.begin() + 29), std::vector<std::uint8_t>(e.begin() + 25, e.begin() + 29));
  EXPECT_EQ(samples::StoredDouble(w.data() + 4), 46082.5);
  // The file record reads the same value at the same place.
  platform::ByteRecord<firmalog::kSize> raw;
  std::copy(w.begin(), w.begin() + 12, raw.Bytes().begin());
  EXPECT_EQ(raw.f64(firmalog::TIME), 46082.5);
}

// Hand-worked places of an imported change's fields, as the parked files
// keep them.
TEST(LogRecordKinds, ImportedChangeFieldsSitWhereTheFilesKeepThem) {
  TWVetaImportZmen c;
  c.personal_number = 0x01020304;
  c.item_code = 0x0506;
  c.item = "6i";
  c.time = 46082.5;
  c.period = core::MakePeriod(3, 2026);
  c.second_value = "x";
  c.second_time = 46083.25;
  const TImportZmenFileRecord r = ImportZmenFileRecord(c);
  EXPECT_EQ(r[0], 0x04);
  EXPECT_EQ(r[3], 0x01);
  EXPECT_EQ(r[4], 0x06);
  EXPECT_EQ(r[5], 0x05);
  EXPECT_EQ(r[6], 5);  // the item's length byte: always its capacity
  EXPECT_EQ(samples::StoredDouble(r.data() + 12), 46082.5);
  EXPECT_EQ(r[20], 3);
  EXPECT_EQ(r[21] | (r[22] << 8), 2026);
  EXPECT_EQ(r[226], 100);
  EXPECT_EQ(samples::StoredDouble(r.data() + 327), 46083.25);
  for (std::size_t b : {23u, 123u, 225u, 335u, 400u}) EXPECT_EQ(r[b], 0) << b;
}

}  // namespace
}  // namespace pel::records
