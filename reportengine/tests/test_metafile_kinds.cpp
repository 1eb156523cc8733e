#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/layouts/bmpinfo.h"
#include "records/layouts/emfbox.h"
#include "records/layouts/emfchar.h"
#include "records/layouts/emfcreatebrush.h"
#include "records/layouts/emfcreatefont.h"
#include "records/layouts/emfcreatepen.h"
#include "records/layouts/emfdx.h"
#include "records/layouts/emfexttext.h"
#include "records/layouts/emfheader.h"
#include "records/layouts/emfpoint.h"
#include "records/layouts/emfpointl.h"
#include "records/layouts/emfpoints.h"
#include "records/layouts/emfpoly.h"
#include "records/layouts/emfrec.h"
#include "records/layouts/emfrectl.h"
#include "records/layouts/emfroundrect.h"
#include "records/layouts/emfstretchdib.h"
#include "records/layouts/emfvalue.h"
#include "records/layouts/wmfbox.h"
#include "records/layouts/wmfcolour.h"
#include "records/layouts/wmfcreatebrush.h"
#include "records/layouts/wmfcreatefont.h"
#include "records/layouts/wmfcreatepen.h"
#include "records/layouts/wmfdx.h"
#include "records/layouts/wmfexttext.h"
#include "records/layouts/wmfheader.h"
#include "records/layouts/wmfplaceable.h"
#include "records/layouts/wmfpoint.h"
#include "records/layouts/wmfpoly.h"
#include "records/layouts/wmfrec.h"
#include "records/layouts/wmfrect.h"
#include "records/layouts/wmfroundrect.h"
#include "records/layouts/wmfshape.h"
#include "records/layouts/wmfstretchdib.h"
#include "records/layouts/wmfvalue.h"
#include "records/layouts/wmfxy.h"
#include "reportengine/output/MetafileRecord.h"

namespace pel::reportengine {
namespace {

// Each key and code of a kind reaches its own entry of the table, whose
// place is its constant's.
template <class Walk>
void CheckKind(const char* kind, std::span<const platform::FieldInfo> table, Walk walk) {
  SCOPED_TRACE(kind);
  std::size_t walked = 0;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const platform::FieldInfo* by_key = platform::FindFieldByKey(table, f.key);
    ASSERT_NE(by_key, nullptr) << f.key;
    EXPECT_EQ(by_key, platform::FindFieldByCode(table, f.code)) << f.key;
    EXPECT_EQ(by_key, &table[walked]) << f.key;
    EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
    EXPECT_EQ(by_key->width, F::kWidth) << f.key;
    EXPECT_EQ(by_key->span, F::kSpan) << f.key;
    ++walked;
  });
  EXPECT_EQ(walked, table.size());
}

#define PEL_KIND(k) CheckKind(#k, k::kFields, [](auto fn) { k::ForEachField(fn); })

TEST(MetafileRecordKinds, EachKeyAndCodeReachesItsField) {
  PEL_KIND(emfrec); PEL_KIND(emfrectl); PEL_KIND(emfheader); PEL_KIND(emfvalue); PEL_KIND(emfpoint);
  PEL_KIND(emfbox); PEL_KIND(emfroundrect); PEL_KIND(emfpoly); PEL_KIND(emfpointl); PEL_KIND(emfpoints);
  PEL_KIND(emfcreatepen); PEL_KIND(emfcreatebrush); PEL_KIND(emfcreatefont); PEL_KIND(emfstretchdib);
  PEL_KIND(emfexttext); PEL_KIND(emfchar); PEL_KIND(emfdx); PEL_KIND(bmpinfo);
  PEL_KIND(wmfplaceable); PEL_KIND(wmfheader); PEL_KIND(wmfrec); PEL_KIND(wmfvalue); PEL_KIND(wmfcolour);
  PEL_KIND(wmfxy); PEL_KIND(wmfbox); PEL_KIND(wmfshape); PEL_KIND(wmfroundrect); PEL_KIND(wmfpoly);
  PEL_KIND(wmfpoint); PEL_KIND(wmfcreatepen); PEL_KIND(wmfcreatebrush); PEL_KIND(wmfcreatefont);
  PEL_KIND(wmfexttext); PEL_KIND(wmfrect); PEL_KIND(wmfdx); PEL_KIND(wmfstretchdib);
}

#undef PEL_KIND

// Places counted by hand from the published record formats, so that a
// layout text that moved a field cannot agree with itself alone.
struct Place {
  const char* kind;
  std::span<const platform::FieldInfo> fields;
  std::size_t kind_size, size;  // the layout's and the format's
  std::string_view key;
  std::size_t offset, width;
};

TEST(MetafileRecordKinds, FieldsLieWhereTheFormatsPutThem) {
  const Place places[] = {
      {"emfheader", emfheader::kFields, emfheader::kSize, 88, "SIGNATURE", 40, 4},
      {"emfheader", emfheader::kFields, emfheader::kSize, 88, "BYTES", 48, 4},
      {"emfheader", emfheader::kFields, emfheader::kSize, 88, "HANDLES", 56, 2},
      {"emfheader", emfheader::kFields, emfheader::kSize, 88, "MILLIMETRES_Y", 84, 4},
      {"emfpoly", emfpoly::kFields, emfpoly::kSize, 28, "COUNT", 24, 4},
      {"emfcreatepen", emfcreatepen::kFields, emfcreatepen::kSize, 28, "COLOUR", 24, 4},
      {"emfcreatefont", emfcreatefont::kFields, emfcreatefont::kSize, 104, "WEIGHT", 28, 4},
      {"emfcreatefont", emfcreatefont::kFields, emfcreatefont::kSize, 104, "FACE", 40, 2},
      {"emfstretchdib", emfstretchdib::kFields, emfstretchdib::kSize, 80, "BITS_BYTES", 60, 4},
      {"emfstretchdib", emfstretchdib::kFields, emfstretchdib::kSize, 80, "CY_DEST", 76, 4},
      {"emfexttext", emfexttext::kFields, emfexttext::kSize, 76, "CHARS", 44, 4},
      {"emfexttext", emfexttext::kFields, emfexttext::kSize, 76, "DX_OFFSET", 72, 4},
      {"bmpinfo", bmpinfo::kFields, bmpinfo::kSize, 40, "BIT_COUNT", 14, 2},
      {"wmfplaceable", wmfplaceable::kFields, wmfplaceable::kSize, 22, "INCH", 14, 2},
      {"wmfheader", wmfheader::kFields, wmfheader::kSize, 18, "OBJECTS", 10, 2},
      {"wmfroundrect", wmfroundrect::kFields, wmfroundrect::kSize, 18, "BOX", 10, 8},
      {"wmfcreatepen", wmfcreatepen::kFields, wmfcreatepen::kSize, 16, "COLOUR", 12, 4},
      {"wmfcreatefont", wmfcreatefont::kFields, wmfcreatefont::kSize, 56, "FACE", 24, 1},
      {"wmfexttext", wmfexttext::kFields, wmfexttext::kSize, 14, "OPTIONS", 12, 2},
      {"wmfstretchdib", wmfstretchdib::kFields, wmfstretchdib::kSize, 28, "X_DEST", 26, 2},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.kind) + " " + std::string(p.key));
    EXPECT_EQ(p.kind_size, p.size);
    const platform::FieldInfo* f = platform::FindFieldByKey(p.fields, p.key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->offset, p.offset);
    EXPECT_EQ(f->width, p.width);
  }
}

// A field is read only inside the record's own length, whatever the
// layout's: a record cut short stops with a fault instead of reading on.
TEST(MetafileRecordKinds, AFieldBeyondTheRecordIsAFault) {
  std::array<std::uint8_t, 40> bytes{};
  bytes[24] = 3;
  bytes[25] = 1;
  struct Case {
    std::size_t length;
    bool count_read;
  };
  const Case cases[] = {{40, true}, {28, true}, {27, false}, {8, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const metafile::Record r(bytes.data(), c.length);
    if (c.count_read) {
      EXPECT_EQ(r.u32(emfpoly::COUNT), 259u);
    } else {
      EXPECT_THROW((void)r.u32(emfpoly::COUNT), metafile::Fault);
    }
    EXPECT_EQ(r.Holds(emfpoly::COUNT), c.count_read);
  }
  const metafile::Record r(bytes.data(), 30);
  EXPECT_THROW((void)r.Part(28, 3), metafile::Fault);
  EXPECT_THROW((void)r.Tail(31), metafile::Fault);
  EXPECT_EQ(r.Tail(30).Size(), 0u);
  // A part is a record of its own, its fields counted from its start.
  EXPECT_EQ(r.Part(24, 4).u32(emfrec::TYPE), 259u);
  // A face name's units past its array are refused even in a long record.
  std::array<std::uint8_t, 200> font{};
  const metafile::Record f(font.data(), font.size());
  EXPECT_TRUE(f.Holds(emfcreatefont::FACE, 31));
  EXPECT_THROW((void)f.u16(emfcreatefont::FACE, 32), metafile::Fault);
}

}  // namespace
}  // namespace pel::reportengine
