#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "params/company/ParamLayout.h"
#include "params/company/tests/param_fixture.h"
#include "platform/bytes/record.h"

namespace pel::params::testing {
namespace {

// The element's name as the converted fields give it: the first "#" is the
// index (a table's row, then called again, its column).
std::string ElementName(std::string_view pattern, int index) {
  std::string out(pattern);
  if (const auto at = out.find('#'); at != std::string::npos) out.replace(at, 1, std::to_string(index));
  return out;
}

// The typed fields and the converted ones are the same bytes: every key and
// code of the typed table reaches its own field, every element of it is the
// converted field of that name at that offset and width, and together they
// are the 3000 bytes of the file record.
TEST(ParamRecordKind, EachKeyAndCodeReachesItsFieldAndItsConversion) {
  std::size_t walked = 0, elements = 0, bytes = 0;
  param::ForEachField([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    SCOPED_TRACE(std::string(f.key));
    const platform::FieldInfo* by_key = platform::FindFieldByKey(param::kFields, f.key);
    ASSERT_NE(by_key, nullptr);
    EXPECT_EQ(by_key, platform::FindFieldByCode(param::kFields, f.code));
    EXPECT_EQ(by_key, &param::kFields[walked]);
    EXPECT_EQ(by_key->offset, F::kOffset);
    EXPECT_EQ(by_key->width, F::kWidth);
    EXPECT_EQ(by_key->span, F::kSpan);
    static_assert(F::kRank <= 2);
    const int count = F::kRank == 0 ? 1 : F::kDims[0].count;
    int columns = 1;
    if constexpr (F::kRank == 2) columns = F::kDims[1].count;
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < columns; ++j) {
        const int index = F::kRank == 0 ? 0 : F::kDims[0].first + i;
        std::string name = F::kRank == 0 ? std::string(f.key) : ElementName(f.key, index);
        std::size_t offset = F::kOffset + (F::kRank == 0 ? 0 : static_cast<std::size_t>(i) * F::kDims[0].stride);
        if constexpr (F::kRank == 2) {
          name = ElementName(name, F::kDims[1].first + j);
          offset += static_cast<std::size_t>(j) * F::kDims[1].stride;
        }
        const ParamField* converted = FindParamField(name);
        ASSERT_NE(converted, nullptr) << name;
        EXPECT_EQ(converted->file_offset, offset) << name;
        EXPECT_EQ(converted->file_size, F::kWidth) << name;
        ++elements;
      }
    }
    bytes += F::kSpan;
    ++walked;
  });
  EXPECT_EQ(walked, std::size(param::kFields));
  EXPECT_EQ(elements, ParamFields().size());
  EXPECT_EQ(bytes, static_cast<std::size_t>(kParamFileRecordSize));
  static_assert(param::kSize == kParamFileRecordSize);
  // The converted fields run by offset, and an array's elements keep their
  // declared index.
  for (std::size_t i = 1; i < ParamFields().size(); ++i) {
    EXPECT_LT(ParamFields()[i - 1].file_offset, ParamFields()[i].file_offset) << ParamFields()[i].field;
  }
  EXPECT_STREQ(mzparam::Element(mzparam::VARIABKATZUCT_NAZ, 2).field, "VARIABKATZUCT[2].NAZ");
  EXPECT_STREQ(mzparam::Element(mzparam::VARIABKATZUCT_NAZ, 2).key, "PKZN2");
  EXPECT_STREQ(mzparam::Element(mzparam::DOVNARIZENA, 9).key, "DN_09");
  EXPECT_STREQ(mzparam::Element(mzparam::TABMMHOD, 4, 2).field, "TABMMHOD[4][2]");
  EXPECT_EQ(FindParamField("TABMMHOD[4][2]")->file_offset, 771 + 3 * 8 + 2);  // rows of 8 bytes
}

using ParamRecordKindFile = ParamTest;

// A file written through the typed fields reads back, through the stream's
// conversions, as the items the layout links them to.
TEST_F(ParamRecordKindFile, FieldsWrittenByTheirTypesReadAsTheirItems) {
  platform::ByteRecord<param::kSize> r;
  r.set(param::PODNNAZEV, "Žluťoučký kůň s.r.o.");
  r.set(param::ROKZPRAC, std::int16_t{2026});
  r.set(param::MESZPRAC, std::uint8_t{7});
  r.set(param::VYPOCETMEZD, std::int32_t{1234567});
  r.set(param::BANKOVKA2000, 'N');
  r.set(param::NAHRSVATEKMESMZDA, 3, std::uint8_t{5});
  r.set(param::VARIABKATZUCT_ZKR, 2, std::string_view("ABC"));
  write_bytes(path_, std::vector<std::uint8_t>(r.Bytes().begin(), r.Bytes().end()));

  auto p = TParam::Create(path_);
  struct Case {
    const char* key;
    const char* text;  // empty: not compared
    double value;
  };
  const Case cases[] = {
      {"P001", "Žluťoučký kůň s.r.o.", 0},
      {"P015", "2026", 2026},
      {"P016", "7", 7},
      {"P023", "", 1234567},
      {"P019", "", 0},    // 'N' is no
      {"PNS03", "", 1},   // any byte but 0 is yes
      {"PNS04", "", 0},
      {"PKZZ2", "ABC", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (*c.text != '\0') {
      EXPECT_EQ(p->ItemText(c.key), c.text);
    }
    EXPECT_DOUBLE_EQ(p->ItemValue(c.key), c.value);
  }
}

}  // namespace
}  // namespace pel::params::testing
