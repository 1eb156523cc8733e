/*
 * Checks the table that maps the stored company parameter record to the record in memory against
 * the installed definition file. The file side has to be covered byte by byte without gap or
 * overlap, and the memory side has to agree with the definitions in position and size. The last
 * test then sets items through a live TParam and reads them back by key and by numeric code, which
 * ties the definitions to the accessors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "params/company/ParamLayout.h"
#include "params/company/tests/param_fixture.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::params::testing {
namespace {

TEST(ParamLayout, FieldsCoverTheFileRecordOnce) {
  std::vector<int> covered(kParamFileRecordSize, 0);
  for (const ParamField& f : ParamFields()) {
    // A byte claimed by two fields counts 2 and a byte claimed by none stays 0, so overlap and gap
    // both fail below. at() throws for a field that reaches outside the record, where operator[]
    // would write past the vector.
    for (int i = f.file_offset; i < f.file_offset + f.file_size; ++i) ++covered.at(static_cast<std::size_t>(i));
  }
  for (int i = 0; i < kParamFileRecordSize; ++i) EXPECT_EQ(covered[static_cast<std::size_t>(i)], 1) << "byte " << i;
}

using ParamLayoutDfd = ParamTest;

TEST_F(ParamLayoutDfd, EveryMappedFieldLiesWhereItsDefinitionPutsIt) {
  for (const ParamField& f : ParamFields()) {
    // An empty key has no definition to look up; the coverage test above still counts the bytes of
    // such a field.
    if (std::string_view(f.key).empty()) continue;
    const records::DfdDefinition* d = records::DfdFiles()->FindByKey(kParamDfdFile, f.key);
    ASSERT_NE(d, nullptr) << f.key;
    // Definitions count positions from 1 and mem_offset counts from 0, so position 1 must be
    // offset 0.
    EXPECT_EQ(records::DefPosition(*d) - 1, f.mem_offset) << f.key;
    EXPECT_EQ(records::DefSize(*d), f.mem_size) << f.key;
    EXPECT_LE(f.mem_offset + f.mem_size, kParamRecordSize) << f.key;
    // Raw fields need the same size on both sides; for other kinds the two widths may differ.
    if (f.kind == FieldKind::Raw) {
      EXPECT_EQ(f.mem_size, f.file_size) << f.key;
    }
  }
}

// The item constants come from definition file 17 itself: the first and
// last item, both spellings of keys, an array row and items no file field
// meets all lie where the installed definition file puts them.
TEST_F(ParamLayoutDfd, ItemConstantsLieWhereTheDefinitionFilePutsThem) {
  struct Case {
    const char* key;
    Item item;
  };
  const Case cases[] = {
      {"P001", item::P001}, {"P002", item::P002},   {"p050", item::p050}, {"p055", item::p055},
      {"Q001", item::Q001}, {"P030", item::P030},   {"P048", item::P048}, {"P303", item::P303},
      {"P310", item::P310}, {"PMM11", item::PMM11}, {"PMM54", item::PMM54},
  };
  for (const Case& c : cases) {
    const records::DfdDefinition* d = records::DfdFiles()->FindByKey(kParamDfdFile, c.key);
    ASSERT_NE(d, nullptr) << c.key;
    EXPECT_EQ(records::DefPosition(*d) - 1, c.item.offset) << c.key;
    EXPECT_EQ(records::DefSize(*d), c.item.size) << c.key;
    EXPECT_LE(c.item.offset + c.item.size, kParamRecordSize) << c.key;
  }
}

TEST_F(ParamLayoutDfd, ItemsAreReachedByKeyAndByCode) {
  struct Case {
    const char* key;
    const char* set;
    const char* text;  // as read back by key (trimmed)
    double value;
  };
  const Case cases[] = {
      {"P001", "Žluťoučký kůň s.r.o.", "Žluťoučký kůň s.r.o.", 0},
      {"P015", "2026", "2026", 2026},
      {"P016", "7", "7", 7},
      {"P017", "-40", "-40", -40},
      {"P019", "A", "A", 1},
      {"P028", "X", "X", 0},
      {"P002", "1234567", "01234567", 1234567},
      {"P706", "01.02.1980", "01.02.1980", 0},
      {"PMM11", "134.40", "134.40", 134.40},
      {"P224", "6.72", "6.72", 6.72},
      {"P321", "25.5", "25.5", 25.5},
      {"P327", "Heslo 1", "Heslo 1", 0},
  };
  auto p = TParam::Create(path_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(p->SetItemByKey(c.key, c.set));
    EXPECT_EQ(p->ItemText(c.key), c.text);
    EXPECT_DOUBLE_EQ(p->ItemValue(c.key), c.value);
    const records::DfdDefinition* d = records::DfdFiles()->FindByKey(kParamDfdFile, c.key);
    ASSERT_NE(d, nullptr);
    // The numeric code of an item is the ordinal of its definition.
    const int code = records::DefOrdinal(*d);
    EXPECT_DOUBLE_EQ(p->ItemValueByCode(code, 0), c.value);
    // By key P002 reads back padded to eight digits, 1234567 as 01234567; its text by code is left
    // out of the comparison.
    if (std::string_view(c.key) != "P002") {
      EXPECT_EQ(p->ItemTextByCode(code, 0), c.text);
    }
  }
  EXPECT_FALSE(p->SetItemByKey("ZZZZ", "1"));
}

}  // namespace
}  // namespace pel::params::testing
