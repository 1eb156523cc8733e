// The master record, its companion and their rows as kinds written from
// their layout texts: each field by key and code, the bytes they cover, and
// the elements of arrays and rows where the file holds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "master/kmen/KmenRecord.h"
#include "platform/bytes/field.h"

namespace pel::master {
namespace {

struct Kind {
  const char* name;
  std::span<const Field> fields;
  std::span<const platform::FieldInfo> items;
  std::size_t generated;  // the kind's kSize
  std::size_t size;       // the length the file's record has
};

const Kind kKinds[] = {
    {"kmen", kmen::kFields, kmen::kItems, kmen::kSize, 16381},
    {"kmen2", kmen2::kFields, kmen2::kItems, kmen2::kSize, 16013},
    {"pp_row", pp_row::kFields, pp_row::kItems, pp_row::kSize, 6},
    {"sleva_row", sleva_row::kFields, sleva_row::kItems, sleva_row::kSize, 115},
    {"sr_row", sr_row::kFields, sr_row::kItems, sr_row::kSize, 233},
    {"bankrot", bankrot::kFields, bankrot::kItems, bankrot::kSize, 90},
    {"nahr_row", nahr_row::kFields, nahr_row::kItems, nahr_row::kSize, 6},
    {"vo_row", vo_row::kFields, vo_row::kItems, vo_row::kSize, 6},
};

TEST(KmenRecordKind, EveryKeyAndCodeReachesItsField) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // Every field of the table is found by its key (in any case) and by its
    // code, at its own bytes.
    for (const Field& f : k.fields) {
      const platform::FieldInfo* by_key = platform::FindFieldByKey(k.items, f.name);
      ASSERT_NE(by_key, nullptr) << f.name;
      EXPECT_EQ(by_key->name, f.name);
      EXPECT_EQ(by_key->offset, f.offset) << f.name;
      EXPECT_EQ(by_key->span, f.width) << f.name;
      EXPECT_EQ(by_key->width, f.elem) << f.name;
      EXPECT_EQ(by_key->rank, f.is_array() || f.first != 0 ? 1u : 0u) << f.name;
      std::string lower(f.name);
      for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      EXPECT_EQ(platform::FindFieldByKey(k.items, lower), by_key) << f.name;
      EXPECT_EQ(platform::FindFieldByCode(k.items, by_key->code), by_key) << f.name;
    }
    // The codes number the fields 1, 2, ... in file order.
    for (std::size_t i = 0; i < k.items.size(); ++i) EXPECT_EQ(k.items[i].code, static_cast<int>(i + 1));
    EXPECT_EQ(platform::FindFieldByKey(k.items, "NOSUCHFIELD"), nullptr);
    EXPECT_EQ(platform::FindFieldByCode(k.items, static_cast<int>(k.items.size()) + 1), nullptr);
  }
  // The dates over their day, month and year fields are no entries of the
  // table of fields, yet reached by key like any other.
  const platform::FieldInfo* narozen = platform::FindFieldByKey(kmen::kItems, "NAROZEN");
  ASSERT_NE(narozen, nullptr);
  EXPECT_EQ(narozen->offset, kmen::NAROZEND.offset);
  EXPECT_EQ(narozen->span, 4u);
  EXPECT_EQ(narozen->type, "date");
  EXPECT_EQ(std::size(kmen::kItems), std::size(kmen::kFields) + 8);
}

TEST(KmenRecordKind, TheFieldsCoverEachRecordOnceAndTheLabelOverlaysRecordZero) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.generated, k.size);
    std::string covered(k.size, '\0');
    for (const Field& f : k.fields) {
      if (f.type == FieldType::Label) continue;
      ASSERT_LE(f.offset + f.width, k.size) << f.name;
      for (std::size_t b = f.offset; b < f.offset + f.width; ++b) {
        EXPECT_EQ(covered[b], 0) << f.name << " byte " << b;
        covered[b] = 1;
      }
    }
    EXPECT_EQ(covered.find('\0'), std::string::npos) << "byte " << covered.find('\0') << " is covered by no field";
  }
  EXPECT_EQ(sizeof(KmenRecord), kmen::kSize);
  EXPECT_EQ(sizeof(Kmen2Record), kmen2::kSize);
  // The reserves are declared fields, as the record's last byte is.
  EXPECT_EQ(kmen::REZERVA.offset + kmen::REZERVA.width, kmen::DATAKMENE2.offset);
  EXPECT_EQ(kmen::REZPOSLBYTEKMEN.offset + 1u, kmen::kSize);
  EXPECT_EQ(kmen2::REZERVA.width, 15457u);
  EXPECT_EQ(kmen2::REZPOSLBYTEKMEN2.offset + 1u, kmen2::kSize);
  // The label of both files lies over the first 13 bytes of record 0.
  for (const Field& label : {Field(kmen::JM), Field(kmen2::JM)}) {
    EXPECT_EQ(label.type, FieldType::Label);
    EXPECT_EQ(label.offset, 0u);
    EXPECT_EQ(label.width, 13u);
  }
  EXPECT_EQ(kmen::DATAKMENE2.type, FieldType::Reference);
  EXPECT_EQ(kmen::DATAKMENE2.width, 4u);
}

TEST(KmenRecordKind, ArrayElementsAndRowMembersLieWhereTheFileHoldsThem) {
  // An element is reached by its declared index, a row member from the
  // row's start; each case writes a value and finds it at its byte.
  struct Case {
    const char* what;
    Field field;
    int index;
    std::size_t offset;
  };
  const Case cases[] = {
      {"INVALIDITA[1]", kmen::INVALIDITA, 1, 196},
      {"INVALIDITA[12]", kmen::INVALIDITA, 12, 207},
      {"VYMZAKLNP[0]", kmen::VYMZAKLNP, 0, 2403},
      {"VYMZAKLNP[13]", kmen::VYMZAKLNP, 13, 2403 + 13 * 4},
      {"DPCODPRHODVMES[13]", kmen::DPCODPRHODVMES, 13, 1427 + 12 * 4},
      {"REZ_IDXY_KMENN[2]", kmen::REZ_IDXY_KMENN, 2, 4},
      {"SR[0].PORADI", Member(kmen::SR, 0, sr_row::PORADI), 0, 4095},
      {"SR[49].ZUSTATEK", Member(kmen::SR, 49, sr_row::ZUSTATEK), 0, 4095 + 49 * 233 + 13},
      {"SLEVANADETI[12].ODROK", Member(kmen::SLEVANADETI, 12, sleva_row::ODROK), 0, 2518 + 11 * 115 + 62},
      {"SLEVANADETI[1].ZTPP[13]", Member(kmen::SLEVANADETI, 1, sleva_row::ZTPP), 13, 2518 + 83 + 13},
      {"PP[5].SAZBA", Member(kmen::PP, 5, pp_row::SAZBA), 0, 1107 + 4 * 6 + 2},
      {"BANKROT.DLUH", Member(kmen::BANKROT, 0, bankrot::DLUH), 0, 15745 + 15},
      {"NAHRPRACVOLNOAKCEDETI[7].KC", Member(kmen::NAHRPRACVOLNOAKCEDETI, 7, nahr_row::KC), 0, 15928 + 6 * 6 + 4},
      {"POLEVOOBDODDO[6].DOOBD", Member(kmen::POLEVOOBDODDO, 6, vo_row::DOOBD), 0, 16024 + 5 * 6 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.field.at(c.index), c.offset);
    KmenRecord rec;
    switch (c.field.elem) {
      case 1: rec.f().set_u8(c.field, 0xA5, c.index); break;
      case 2: rec.f().set_u16(c.field, 0xA55A, c.index); break;
      case 3: rec.f().set_period(c.field, core::TYPOBDOBI{7, 2026}); break;
      default: rec.f().set_i32(c.field, 0x0A0B0C0D, c.index); break;
    }
    const auto& b = rec.bytes();
    if (c.field.elem == 3) {
      EXPECT_EQ(b[c.offset], 7);
      EXPECT_EQ(b[c.offset + 1] | b[c.offset + 2] << 8, 2026);
    } else {
      EXPECT_EQ(b[c.offset], c.field.elem == 1 ? 0xA5 : c.field.elem == 2 ? 0x5A : 0x0D);
    }
    // Nothing before the element was touched.
    for (std::size_t i = 0; i < c.offset; ++i) ASSERT_EQ(b[i], 0) << "byte " << i;
  }
  // Outside the declared range an index is the engine's range error.
  EXPECT_THROW((void)kmen::VYMZAKLNP.at(14), core::RangeError);
  EXPECT_THROW((void)kmen::SLEVANADETI.at(0), core::RangeError);
  EXPECT_THROW((void)kmen2::REZERVA.at(0), core::RangeError);
  // The rows' fields are the rows' kinds.
  EXPECT_EQ(kmen::SR.elem, sr_row::kSize);
  EXPECT_EQ(kmen::SLEVANADETI.elem, sleva_row::kSize);
  EXPECT_EQ(kmen::BANKROT.width, bankrot::kSize);
  EXPECT_EQ(kmen::POLEVOOBDODDO.elem, vo_row::kSize);
}

}  // namespace
}  // namespace pel::master
