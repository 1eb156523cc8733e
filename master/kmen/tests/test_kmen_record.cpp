// The master record's layout, its definitions, items by key and code, and
// the conversion between stored and working form.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/fixtures/master_images.h"

namespace pel::master {
namespace {

using testsupport::MasterRecordFromFile;
using testsupport::MasterRecordToFile;

using testing::MasterEnv;

records::DfdSourceFile LoadSource() {
  std::ifstream in(pel::testsupport::SourcePath("records/definitions/DFD001.txt"));
  std::stringstream ss;
  ss << in.rdbuf();
  return records::ParseDfdSource(ss.str(), "DFD001.txt");
}

// Every field (single or element of a nested row) by offset.
struct Place {
  Field field;
  bool secondary;
};
std::vector<Place> AllPlaces() {
  std::vector<Place> out;
  const auto add_rows = [&](const Field& rows, std::span<const Field> members) {
    for (int i = rows.first; i <= rows.last(); ++i)
      for (const Field& f : members) out.push_back({Member(rows, i, f), false});
  };
  for (const Field& f : kmen::kFields) {
    if (f.type != FieldType::Record) out.push_back({f, false});
  }
  add_rows(kmen::SR, sr_row::kFields);
  add_rows(kmen::SLEVANADETI, sleva_row::kFields);
  add_rows(kmen::PP, pp_row::kFields);
  add_rows(kmen::BANKROT, bankrot::kFields);
  add_rows(kmen::NAHRPRACVOLNOAKCEDETI, nahr_row::kFields);
  add_rows(kmen::POLEVOOBDODDO, vo_row::kFields);
  for (const Field& f : kmen2::kFields) out.push_back({f, true});
  // Placeholders may lie on a single element of an array of bytes.
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    const Place p = out[i];
    if (!p.field.is_array() || p.field.type == FieldType::Record) continue;
    for (int e = p.field.first + 1; e <= p.field.last(); ++e) {
      Field one = p.field;
      one.offset = static_cast<std::uint16_t>(p.field.at(e));
      one.count = 1;
      one.width = one.elem;
      out.push_back({one, p.secondary});
    }
  }
  return out;
}

TEST(KmenLayout, FieldsTileBothRecordsWithoutGaps) {
  for (const auto& [fields, size] : {std::pair{std::span<const Field>(kmen::kFields), kmen::kSize},
                                     std::pair{std::span<const Field>(kmen2::kFields), kmen2::kSize}}) {
    std::size_t next = 0;
    for (const Field& f : fields) {
      if (f.type == FieldType::Label) continue;
      EXPECT_EQ(f.offset, next) << f.name;
      EXPECT_EQ(f.width, f.count * f.elem) << f.name;
      next = f.offset + f.width;
    }
    EXPECT_EQ(next, size);
  }
  EXPECT_EQ(kmen::SR.at(49), 4095u + 233u * 49u);
  EXPECT_THROW((void)kmen::SR.at(50), core::RangeError);
  EXPECT_THROW((void)kmen::INVALIDITA.at(0), core::RangeError);
}

// A typed field is accepted only by the accessors of its type.
template <class F>
concept ReadAsInt32 = requires(const FieldBytes b, const F& f) { b.i32(f); };
template <class F>
concept ReadAsByte = requires(const FieldBytes b, const F& f) { b.u8(f); };
template <class F>
concept ReadAsDate = requires(const FieldBytes b, const F& f) { b.date(f); };
template <class F>
concept ReadAsText = requires(const FieldBytes b, const F& f) { b.text(f); };
template <class F>
concept WrittenAsInt16 = requires(FieldBytes b, const F& f) { b.set_i16(f, std::int16_t{1}); };
static_assert(ReadAsInt32<decltype(kmen::UTVAR)> && !ReadAsInt32<decltype(kmen::PRACSTAV)>);
static_assert(!ReadAsInt32<decltype(kmen::SKUTUVAZEK)> && !ReadAsInt32<decltype(kmen::JMENOIDX)>);
static_assert(ReadAsByte<decltype(kmen::PRACSTAV)> && !ReadAsByte<decltype(kmen::NAROZENR)>);
static_assert(!ReadAsByte<decltype(kmen::NAROZEN)> && !ReadAsByte<decltype(kmen::UTVAR)>);
static_assert(ReadAsDate<decltype(kmen::NAROZEN)> && !ReadAsDate<decltype(kmen::NAROZEND)>);
static_assert(ReadAsText<decltype(kmen::JMENOIDX)> && !ReadAsText<decltype(kmen::UTVAR)>);
static_assert(WrittenAsInt16<decltype(kmen::SKUTUVAZEK)> && !WrittenAsInt16<decltype(kmen::NAROZENR)>);
// A row member stays typed; a field of a table of mixed types is a plain
// Field, read by its declared type.
static_assert(ReadAsByte<decltype(Member(kmen::SR, 0, sr_row::DRUH))>);
static_assert(ReadAsInt32<Field> && ReadAsByte<Field>);

// The stored and the working form are two types: a stored record gives its
// texts only as stored bytes, and neither form passes for the other.
template <class R>
concept GivesWorkingText = requires(const R r) { r.f().text(kmen::JMENOIDX); };
template <class R>
concept GivesStoredBytes = requires(const R r) { r.f().text_bytes(kmen::JMENOIDX); };
static_assert(GivesWorkingText<KmenRecord> && !GivesWorkingText<StoredKmenRecord>);
static_assert(GivesStoredBytes<KmenRecord> && GivesStoredBytes<StoredKmenRecord>);
static_assert(!std::is_convertible_v<StoredKmenRecord, KmenRecord> &&
              !std::is_convertible_v<KmenRecord, StoredKmenRecord>);

// num()/set_num() treat fields of every numeric width alike, as the
// computation's tables of fields need; a value the field cannot hold is the
// range error and the record stays as it was, never a silently cut number.
TEST(KmenFieldBytes, NumericFieldsOfAnyWidthTakeTheirWholeRangeAndNoMore) {
  struct Case {
    const Field& f;
    std::int64_t lo, hi;
  };
  const Case cases[] = {
      {kmen::OSCIS, INT32_MIN, INT32_MAX}, {kmen::SKUTUVAZEK, -32768, 32767}, {kmen::FPOS, 0, 65535},
      {kmen::MESP, 0, 255},                {kmen::VZDELANI, 0, 255},          {kmen::PP20COD2024, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.f.name));
    auto rec = std::make_unique<KmenRecord>();
    FieldBytes m = rec->f();
    for (const std::int64_t v : {c.lo, c.hi}) {
      m.set_num(c.f, static_cast<std::int32_t>(v));
      EXPECT_EQ(m.num(c.f), v);
    }
    const auto before = rec->bytes();
    for (const std::int64_t v : {c.lo - 1, c.hi + 1}) {
      if (v < INT32_MIN || v > INT32_MAX) continue;
      EXPECT_THROW(m.set_num(c.f, static_cast<std::int32_t>(v)), core::RangeError) << v;
    }
    EXPECT_TRUE(rec->bytes() == before);
    // Only the field's own bytes were written.
    EXPECT_EQ(rec->bytes()[c.f.offset - 1], 0);
    EXPECT_EQ(rec->bytes()[c.f.offset + c.f.width], 0);
  }

  auto rec = std::make_unique<KmenRecord>();
  FieldBytes m = rec->f();
  m.set_num(kmen::TYDENUVAZVMES, 400, 12);
  EXPECT_EQ(m.i16(kmen::TYDENUVAZVMES, 12), 400);
  EXPECT_EQ(m.num(kmen::TYDENUVAZVMES, 11), 0);
  EXPECT_THROW(m.set_num(kmen::TYDENUVAZVMES, 1, 13), core::RangeError);
  EXPECT_THROW((void)m.num(kmen::TYDENUVAZVMES, 0), core::RangeError);
  // Texts and dates are not numbers.
  EXPECT_THROW((void)m.num(kmen::JMENOIDX), core::RangeError);
  EXPECT_THROW(m.set_num(kmen::ZPS1_OD, 1), core::RangeError);
}

TEST(KmenLayout, DayMonthAndYearFieldsReadTogetherAsTheirDate) {
  struct Parts {
    const FieldOf<FieldType::Date>& date;
    const FieldOf<FieldType::UInt8>& day;
    const FieldOf<FieldType::UInt8>& month;
    const FieldOf<FieldType::UInt16>& year;
  };
  const Parts cases[] = {
      {kmen::NAROZEN, kmen::NAROZEND, kmen::NAROZENM, kmen::NAROZENR},
      {kmen::NASTUP, kmen::NASTUPD, kmen::NASTUPM, kmen::NASTUPR},
      {kmen::VSTUP, kmen::VSTUPD, kmen::VSTUPM, kmen::VSTUPR},
      {kmen::VYSTUP, kmen::VYSTUPD, kmen::VYSTUPM, kmen::VYSTUPR},
      {kmen::DUCHOD, kmen::DUCHODD, kmen::DUCHODM, kmen::DUCHODR},
      {kmen::NAROK, kmen::NAROKD, kmen::NAROKM, kmen::NAROKR},
      {kmen::PREDNAST, kmen::PREDNASTD, kmen::PREDNASTM, kmen::PREDNASTR},
      {kmen::PREDVYST, kmen::PREDVYSTD, kmen::PREDVYSTM, kmen::PREDVYSTR},
  };
  for (const Parts& c : cases) {
    SCOPED_TRACE(std::string(c.date.name));
    EXPECT_EQ(c.date.offset, c.day.offset);
    EXPECT_EQ(c.month.offset, c.day.offset + 1);
    EXPECT_EQ(c.year.offset, c.day.offset + 2);
    KmenRecord rec;
    rec.f().set_u8(c.day, 29);
    rec.f().set_u8(c.month, 2);
    rec.f().set_u16(c.year, 2024);
    const core::TYPDATUM d = rec.f().date(c.date);
    EXPECT_EQ(d.DEN, 29);
    EXPECT_EQ(d.MES, 2);
    EXPECT_EQ(d.ROK, 2024);
    rec.f().set_date(c.date, core::TYPDATUM{1, 12, 1999});
    EXPECT_EQ(rec.f().u8(c.day), 1);
    EXPECT_EQ(rec.f().u8(c.month), 12);
    EXPECT_EQ(rec.f().u16(c.year), 1999);
  }
}

TEST(KmenLayout, EveryDefinitionLiesOnItsFieldWithItsWidth) {
  const auto source = LoadSource();
  const auto places = AllPlaces();
  ASSERT_GT(source.definitions.size(), 1400u);
  for (const auto& d : source.definitions) {
    const int pos = records::DefPosition(d) - 1;
    const bool secondary = records::DefIsSecondary(d);
    const auto it = std::find_if(places.begin(), places.end(), [&](const Place& p) {
      return p.secondary == secondary && p.field.offset == pos && p.field.type != FieldType::Label;
    });
    ASSERT_NE(it, places.end()) << records::DefKey(d);
    const Field& f = it->field;
    if (records::DefTypeCode(d) == 13 && f.type == FieldType::UInt8) {
      // Day, month and year kept side by side read as one date.
      EXPECT_EQ(records::DefSize(d), 4) << records::DefKey(d);
      continue;
    }
    EXPECT_EQ(records::DefSize(d), f.elem) << records::DefKey(d) << " " << f.name;
  }
}

struct ItemCase {
  std::string field;  // layout name
  bool secondary;
  std::string text;   // written by key, read back by code
};

TEST(KmenItems, EachTypeReachableByKeyAndByCode) {
  MasterEnv env;
  const auto source = LoadSource();
  const std::vector<ItemCase> cases = {
      {"OSCIS", false, "123456"},         {"SKUTUVAZEK", false, "-3750"},
      {"KALPOS", false, "65000"},         {"PRACSTAV", false, "31"},
      {"VEDOUCI", false, "A"},            {"DOVNARIZENA", false, "A"},
      {"PRIJMENI", false, "Šťastná"},     {"TITUL", false, "Ing. et Ing."},
      {"NAROZEND", false, "29.02.1988"},  {"IDENTPRACOPR", true, "ČJ-2026/15"},
      {"TRVANIOPRAVNENIOD", true, "01.03.2026"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.field);
    const auto places = AllPlaces();
    const auto place = std::find_if(places.begin(), places.end(), [&](const Place& p) {
      return p.field.name == c.field && p.secondary == c.secondary;
    });
    ASSERT_NE(place, places.end());
    int code = 0;
    std::string key;
    for (std::size_t i = 0; i < source.definitions.size(); ++i) {
      const auto& d = source.definitions[i];
      if (records::DefPosition(d) == place->field.offset + 1 && records::DefIsSecondary(d) == c.secondary) {
        code = static_cast<int>(i + 1);
        key = records::DefKey(d);
      }
    }
    ASSERT_NE(code, 0);
    Type_Kmen_obj k;
    k.SetRecord(KmenImage{}, true);
    ASSERT_TRUE(k.SetItemByKey(key, c.text));
    EXPECT_EQ(k.ItemTextByCode(code, 0), c.text);
    EXPECT_EQ(k.ItemText(key), c.text);
  }
}

TEST(KmenItems, ArrayItemsTakeTheOccurrenceAndFormatsFollowTheRecord) {
  MasterEnv env;
  Type_Kmen_obj k;
  k.SetRecord(KmenImage{}, true);
  k.m().set_i32(kmen::UTVARMES, 77, 12);
  // The department of December through the array item's occurrence 12.
  int code = 0;
  for (int c = 1; c <= records::DfdFiles()->Count(1); ++c) {
    if (records::DefPosition(*records::DfdFiles()->DefinitionAt(1, c)) == kmen::UTVARMES.offset + 1) code = c;
  }
  ASSERT_NE(code, 0);
  EXPECT_EQ(k.ItemTextByCode(code, 12), "77");
  EXPECT_THROW((void)k.ItemTextByCode(code, 13), core::RangeError);

  k.m().set_i32(kmen::MZDZAKLAD, 2512345);
  k.m().set_u8(kmen::MZDSOUST, 1);
  EXPECT_DOUBLE_EQ(k.ItemValue("12a"), 25123.45);
  k.m().set_u8(kmen::MZDSOUST, 0);
  EXPECT_DOUBLE_EQ(k.ItemValue("12a"), 2512345);
}

TEST(KmenItems, ComputedItemsAndNames) {
  MasterEnv env;
  KmenImage img;
  img.m().set_text(kmen::PRIJMENI, "  Novák");
  img.m().set_text(kmen::KRESTNI, "Jan ");
  img.m().set_text(kmen::TITUL, "Ing.");
  img.m().set_text(kmen::RODNECIS1, "800101");
  img.m().set_text(kmen::RODNECIS2, "1234");
  img.m().set_u8(kmen::EINDIKACEZRUSENEVETY, 2);
  Type_Kmen_obj k;
  k.SetRecord(img, true);
  EXPECT_EQ(k.FullName(false), "Novák Jan, Ing.");
  EXPECT_EQ(k.ItemTextByCode(2996, 0), "800101/1234");
  EXPECT_EQ(k.ItemTextByCode(2982, 0), "");
  k.SetCancelFlag(1);
  EXPECT_EQ(k.ItemTextByCode(2982, 0), "ZRUŠEN");
  EXPECT_TRUE(k.Cancelled);
}

TEST(KmenItems, SwappingARowWithItselfOnlyRenumbersIt) {
  Type_Kmen_obj k;
  KmenImage img;
  img.m().set_text(Member(kmen::SR, 3, sr_row::POZNAMKA), "splátka");
  img.m().set_u8(Member(kmen::SR, 3, sr_row::DRUH), 7);
  k.SetRecord(img, true);
  const KmenImage before = k.Image();
  k.SwapDeductionRows(3, 3);
  KmenImage after = k.Image();
  EXPECT_EQ(after.m().u8(Member(kmen::SR, 3, sr_row::CISLORADKU)), 3);
  after.m().set_u8(Member(kmen::SR, 3, sr_row::CISLORADKU), 0);
  EXPECT_EQ(after.rec, before.rec);
  k.SwapDeductionRows(3, 10);
  EXPECT_EQ(k.Image().m().u8(Member(kmen::SR, 10, sr_row::DRUH)), 7);
  EXPECT_EQ(k.Image().m().u8(Member(kmen::SR, 3, sr_row::DRUH)), 0);
  EXPECT_THROW(k.SwapDeductionRows(0, 50), core::RangeError);
}

// ---- conversion ------------------------------------------------------------------

KmenImage RichImage() {
  KmenImage img = testing::MakeImage({.id = 42, .number = 1042, .surname = "Čermáková", .first_name = "Jiřina"});
  FieldBytes m = img.m();
  m.set_text(kmen::ADRESAOBEC, "Ústí nad Labem");
  m.set_text(kmen::POZNAMKA, "poznámka ŽŠČŘ");
  m.set_text(kmen::RODNECIS1, "855512");
  m.set_text(kmen::RODNECIS2, "1234");
  m.set_text(kmen::STOBCANSTVI, "SK");
  m.set_text(kmen::ADRESASTAT, "SK");
  m.set_text(kmen::STATNAR, "CZ");
  m.set_text(kmen::LAU1, "CZ0100");
  m.set_ch(kmen::VZDELANI, 'M');
  m.set_ch(kmen::POZADOVANEVZDELANI, '-');
  m.set_ch(kmen::TYPDICNEREZIDENT, '-');
  m.set_ch(kmen::VEDOUCI, 'N');
  m.set_ch(kmen::ZAMSTSPRAVY, 'A');
  m.set_ch(kmen::STATUTARZAST, ' ');
  m.set_ch(kmen::XDRUHCINNOSTIPROCSSZ, '1');
  m.set_text(kmen::DRUHCINNOSTIPROCSSZS2, "1");
  m.set_ch(kmen::DUVODSLEVAPOJ, '-');
  for (int j = 1; j <= 12; ++j) m.set_ch(kmen::ROCNIUCASTDP, ' ', j);
  for (int r = 1; r <= 12; ++r) {
    for (int j = 0; j <= 13; ++j) m.set_ch(Member(kmen::SLEVANADETI, r, sleva_row::MESVYSEDANZVYH), '-', j);
  }
  m.set_text(Member(kmen::SLEVANADETI, 1, sleva_row::KRESTNI), "Šimon");
  m.set_text(Member(kmen::SLEVANADETI, 1, sleva_row::RODCIS1), "150320");
  m.set_date(Member(kmen::SLEVANADETI, 1, sleva_row::DATUMNAR), core::PackDate(20, 3, 2015));
  m.set_text(Member(kmen::SR, 0, sr_row::CISDOKL), "EX 12/2025");
  m.set_u8(kmen::KALENDAR, 5);
  m.set_u16(kmen::KALPOS, 5);
  return img;
}

TEST(KmenConvert, WriteThenReadGivesTheSameRecord) {
  MasterEnv env;
  for (bool scrambling : {false, true}) {
    SCOPED_TRACE(scrambling);
    core::SetStoredTextScrambling(scrambling);
    const KmenImage working = RichImage();
    const KmenImage stored = MasterRecordToFile(working);
    const KmenImage back = MasterRecordFromFile(stored, 5);
    EXPECT_EQ(back.rec, working.rec);
    // Stored again, the bytes are the same as the first time.
    EXPECT_EQ(MasterRecordToFile(back).rec, stored.rec);
    // The town lies in Kamenický, padded to its 40 characters.
    const std::string town = core::UnscrambleStoredText(stored.m().text_bytes(kmen::ADRESAOBEC));
    EXPECT_EQ(town.size(), 40u);
    EXPECT_EQ(core::utf8_substr(core::ToUtf8(core::CodeTable::Kamenicky, town), 0, 15), "Ústí nad Labem ");
  }
}

// An empty text, or one of blanks only, is stored as its whole width of
// blanks (what padding, the code page and the scrambling make of it), and a
// text beside it is still converted: a Kamenický field, a plain one, an
// identifier and a child's row.
TEST(KmenConvert, EmptyTextsAreStoredAsTheirWidthOfBlanks) {
  MasterEnv env;
  core::SetStoredTextScrambling(true);
  struct Case {
    const Field* field;
    const char* working;
  };
  const Field child_name = Member(kmen::SLEVANADETI, 2, sleva_row::PRIJMENI);
  const Case cases[] = {{&kmen::ADRESAOBEC, ""},  {&kmen::ADRESAOBEC, "   "}, {&kmen::TITULZA, ""},
                        {&kmen::RODNECIS1, " "},  {&child_name, ""},          {&kmen::POZNAMKA, "Žďár"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field->name) + " '" + c.working + "'");
    KmenImage img = RichImage();
    img.m().set_text(*c.field, c.working);
    const KmenImage stored = MasterRecordToFile(img);
    const std::string bytes = stored.m().text_bytes(*c.field);
    ASSERT_EQ(bytes.size(), c.field->capacity());
    const std::string plain = core::UnscrambleStoredText(bytes);
    const std::string text(c.working);
    if (text.find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(bytes, std::string(c.field->capacity(), ' '));
    } else {
      EXPECT_NE(bytes, plain) << "scrambled";
      EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, plain).substr(0, std::strlen("Žďár")), "Žďár");
    }
    EXPECT_EQ(MasterRecordFromFile(stored, 5).m().text(*c.field), text.find_first_not_of(' ') == std::string::npos ? "" : text);
  }
}

// A blank text of a child's or a deduction row, of no length or of blanks
// up to its length, whatever lies after that, is stored as its width of
// blanks, in a row whose other texts are blank as in one where another
// text is filled (stored as it is on its own).
TEST(KmenConvert, ARowsBlankTextIsStoredAsItsWidthOfBlanksWhateverFollowsIt) {
  MasterEnv env;
  core::SetStoredTextScrambling(true);
  const struct {
    Field blank;
    Field other;  // a text of the same row, filled or not
  } fields[] = {
      {Member(kmen::SR, 3, sr_row::DOPLNENI), Member(kmen::SR, 3, sr_row::CISDOKL)},
      {Member(kmen::SR, 49, sr_row::POZNAMKA), Member(kmen::SR, 49, sr_row::DOPLNENI)},
      {Member(kmen::SLEVANADETI, 5, sleva_row::KRESTNI), Member(kmen::SLEVANADETI, 5, sleva_row::PRIJMENI)},
      {Member(kmen::SLEVANADETI, 12, sleva_row::RODCIS1), Member(kmen::SLEVANADETI, 12, sleva_row::KRESTNI)},
  };
  for (const auto& f : fields) {
    for (const std::uint8_t length : {std::uint8_t{0}, std::uint8_t{2}}) {
      for (const bool other_filled : {false, true}) {
        SCOPED_TRACE(::testing::Message() << f.blank.name << " at " << f.blank.offset << ", length "
                                          << int{length} << (other_filled ? ", beside a text" : ""));
        KmenImage img = RichImage();
        if (other_filled) img.m().set_text(f.other, "Nová");
        const KmenImage clean = MasterRecordToFile(img);
        std::uint8_t* const element = img.rec.bytes().data() + f.blank.offset;
        std::fill_n(element, f.blank.elem, std::uint8_t{0xAA});
        element[0] = length;
        std::fill_n(element + 1, length, std::uint8_t{' '});
        const KmenImage stored = MasterRecordToFile(img);
        std::vector<std::uint8_t> blanks(f.blank.elem, ' ');
        blanks[0] = static_cast<std::uint8_t>(f.blank.capacity());
        const std::uint8_t* const got = stored.rec.bytes().data() + f.blank.offset;
        EXPECT_EQ(std::vector<std::uint8_t>(got, got + f.blank.elem), blanks);
        EXPECT_EQ(stored.rec, clean.rec);
        EXPECT_EQ(MasterRecordFromFile(stored, 5).m().text(f.other), other_filled ? "Nová" : "");
      }
    }
  }
}

// A stored text reads as its unscrambled bytes with the trailing blanks (and
// for the deduction rows the leading ones) cut off, a Kamenický field in
// Windows-1250; NULs and blanks inside stay, the bytes after the length are
// not read, and the rest of the element reads as zero. The scrambling turns
// with each byte's place in the stored text, leading blanks counted.
TEST(KmenConvert, StoredTextsReadAsTheirPlainStrippedBytes) {
  MasterEnv env;
  const Field deduction_note = Member(kmen::SR, 2, sr_row::CISDOKL);
  const auto bytes = [](int from, int to) {
    std::string out;
    for (int b = from; b <= to; ++b) out.push_back(static_cast<char>(b));
    return out;
  };
  const auto kam = [](std::string_view utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); };
  const auto cp1250 = [](std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); };
  const std::string nuls("A\0B\0", 4);
  struct Case {
    const char* name;
    const Field* field;
    std::string stored;  // plain, before scrambling
    std::string working;
  };
  const Case cases[] = {
      {"Kamenický with trailing blanks", &kmen::PRIJMENI, kam("Čermák-Žďárský   "), cp1250("Čermák-Žďárský")},
      {"leading blanks kept", &kmen::PRIJMENI, kam("  Ota "), cp1250("  Ota")},
      {"NULs kept, blanks after them cut", &kmen::POZNAMKA, nuls + "  ", nuls},
      {"a NUL after the blanks ends nothing", &kmen::POZNAMKA, "A  " + std::string(1, '\0'),
       "A  " + std::string(1, '\0')},
      {"lower upper half, Kamenický", &kmen::POZNAMKA, bytes(0x80, 0xBF) + " ",
       core::ConvertCodePage(bytes(0x80, 0xBF), core::CodeTable::Kamenicky, core::CodeTable::Windows1250)},
      {"higher upper half, Kamenický", &kmen::POZNAMKA, bytes(0xC0, 0xFF),
       core::ConvertCodePage(bytes(0xC0, 0xFF), core::CodeTable::Kamenicky, core::CodeTable::Windows1250)},
      {"upper half of a plain field unchanged", &kmen::TITULZA, bytes(0xF0, 0xFF) + " ", bytes(0xF0, 0xFE)},
      {"control bytes unchanged", &kmen::TITULZA, bytes(1, 31), bytes(1, 15)},
      {"identifier", &kmen::RODNECIS1, "85051 ", "85051"},
      {"deduction row stripped both sides", &deduction_note, "   EX 12/2025  ", "EX 12/2025"},
      {"deduction row of blanks", &deduction_note, "      ", ""},
      {"only blanks", &kmen::POZNAMKA, std::string(100, ' '), ""},
      {"empty", &kmen::PRIJMENI, "", ""},
  };
  for (const bool scrambling : {false, true}) {
    core::SetStoredTextScrambling(scrambling);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (scrambling ? ", scrambled" : ", plain"));
      KmenImage stored = MasterRecordToFile(RichImage());
      stored.m().set_text_bytes(*c.field, core::ScrambleStoredText(c.stored));
      const KmenImage back = MasterRecordFromFile(stored, 5);
      EXPECT_EQ(back.m().text_bytes(*c.field), c.working);
      // The whole element: its length, the text, zeros after it.
      std::vector<std::uint8_t> element(c.field->elem, 0);
      element[0] = static_cast<std::uint8_t>(c.working.size());
      std::memcpy(element.data() + 1, c.working.data(), c.working.size());
      const auto* at = back.rec.bytes().data() + c.field->offset;
      EXPECT_EQ(std::vector<std::uint8_t>(at, at + c.field->elem), element);
    }
  }
  // A length beyond the field's capacity reads the capacity, and bytes
  // after the length are never read.
  core::SetStoredTextScrambling(false);
  KmenImage stored = MasterRecordToFile(RichImage());
  stored.m().set_text_bytes(kmen::TITULZA, "Ph.D. " + std::string(9, 'x'));
  stored.rec.bytes()[kmen::TITULZA.offset] = 200;
  EXPECT_EQ(MasterRecordFromFile(stored, 5).m().text_bytes(kmen::TITULZA), "Ph.D. " + std::string(9, 'x'));
  stored.rec.bytes()[kmen::TITULZA.offset] = 4;
  EXPECT_EQ(MasterRecordFromFile(stored, 5).m().text_bytes(kmen::TITULZA), "Ph.D");
  stored.rec.bytes()[kmen::TITULZA.offset] = 0;
  EXPECT_EQ(MasterRecordFromFile(stored, 5).m().text_bytes(kmen::TITULZA), "");
}

TEST(KmenConvert, ValuesThatUsedToBeLostSurviveAWriteAndARead) {
  MasterEnv env;
  KmenImage img = RichImage();
  FieldBytes m = img.m();
  m.set_date(kmen::KONTOPD_OD, core::PackDate(1, 3, 2026));
  m.set_date(kmen::KONTOPD_DO, core::PackDate(31, 8, 2026));
  m.set_i32(kmen::STALAMZDAMES, 3500000);
  m.set_i32(kmen::PRUMKONTOPD, 25000);
  m.set_u16(Member(kmen::BANKROT, 0, bankrot::VYDAJEIS), 1210);
  m.set_text(kmen::TITUL, "prof. Ing. RNDr. C");  // 18 characters
  m.set_text(kmen::STOBCANSTVI, "0A");
  const KmenImage back = MasterRecordFromFile(MasterRecordToFile(img), 5);
  EXPECT_EQ(back.m().date(kmen::KONTOPD_OD), core::PackDate(1, 3, 2026));
  EXPECT_EQ(back.m().date(kmen::KONTOPD_DO), core::PackDate(31, 8, 2026));
  EXPECT_EQ(back.m().i32(kmen::STALAMZDAMES), 3500000);
  EXPECT_EQ(back.m().i32(kmen::PRUMKONTOPD), 25000);
  EXPECT_EQ(back.m().u16(Member(kmen::BANKROT, 0, bankrot::VYDAJEIS)), 1210);
  EXPECT_EQ(back.m().text(kmen::TITUL), "prof. Ing. RNDr. C");
  EXPECT_EQ(back.m().text(kmen::STOBCANSTVI), "0A");
}

TEST(KmenConvert, RetiredAndReservedAreasReadAsZero) {
  MasterEnv env;
  KmenImage img = RichImage();
  img.companion = std::make_unique<Kmen2Record>();
  for (const Field* f : std::initializer_list<const Field*>{&kmen::REZ_IDXY_KMENN, &kmen::X_REZ17_797A, &kmen::REZERVA, &kmen::DATAKMENE2,
                         &kmen::REZPOSLBYTEKMEN, &kmen::X_SICKDAYSPROCNAHR}) {
    std::fill_n(img.rec.bytes().begin() + f->offset, f->width, std::uint8_t{0xAB});
  }
  img.companion->bytes()[600] = 7;
  img.companion->bytes()[560] = 9;  // kept: before byte 568
  const KmenImage back = MasterRecordFromFile(MasterRecordToFile(img), 5);
  for (const Field* f : std::initializer_list<const Field*>{&kmen::REZ_IDXY_KMENN, &kmen::X_REZ17_797A, &kmen::REZERVA, &kmen::DATAKMENE2,
                         &kmen::REZPOSLBYTEKMEN, &kmen::X_SICKDAYSPROCNAHR}) {
    EXPECT_TRUE(std::all_of(back.rec.bytes().begin() + f->offset,
                            back.rec.bytes().begin() + f->offset + f->width, [](auto b) { return b == 0; }))
        << f->name;
  }
  EXPECT_EQ(back.companion->bytes()[600], 0);
  EXPECT_EQ(back.companion->bytes()[560], 9);
}

// The companion's reserve (bytes 568 up to its FPOS) holding a single byte
// anywhere, at its ends and about the places where it is looked at a
// stretch at a time, is cleared whole; the bytes around it stay, unless the
// companion is zeroed whole. A reserve of zeros leaves the companion as it
// was.
TEST(KmenConvert, AByteAnywhereInTheCompanionsReserveIsClearedAndNothingAroundIt) {
  constexpr std::size_t kFirst = 568, kEnd = kmen2::FPOS.offset;
  const std::size_t places[] = {kFirst,        kFirst + 1,    kFirst + 31,  kFirst + 32, kFirst + 255,
                                kFirst + 256,  kFirst + 511,  kFirst + 512, kFirst + 7000, kEnd - 33,
                                kEnd - 32,     kEnd - 31,     kEnd - 2,     kEnd - 1};
  const auto companion_around = [] {
    auto c = std::make_unique<Kmen2Record>();
    for (std::size_t i = 0; i < kmen2::kSize; ++i)
      c->bytes()[i] = i >= kFirst && i < kEnd ? 0 : static_cast<std::uint8_t>(0x30 + i % 7);
    return c;
  };
  const std::unique_ptr<Kmen2Record> before = companion_around();
  for (const std::size_t at : places) {
    for (const std::uint8_t b : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
      SCOPED_TRACE(::testing::Message() << "byte " << int{b} << " at " << at);
      auto c = companion_around();
      c->bytes()[at] = b;
      ClearCompanionReserve(*c);
      EXPECT_TRUE(*c == *before);
      auto z = companion_around();
      z->bytes()[at] = b;
      ZeroCompanion(*z);
      EXPECT_TRUE(std::all_of(z->bytes().begin(), z->bytes().end(), [](std::uint8_t x) { return x == 0; }));
    }
  }
  auto c = companion_around();
  ClearCompanionReserve(*c);
  EXPECT_TRUE(*c == *before);
}

TEST(KmenConvert, CodesReadAsTheirAllowedValues) {
  MasterEnv env;
  core::SetStoredTextScrambling(false);
  KmenImage stored = MasterRecordToFile(RichImage());
  FieldBytes m = stored.m();
  m.set_text_bytes(kmen::STOBCANSTVI, core::FromUtf8(core::CodeTable::Kamenicky, "čr"));
  m.set_text_bytes(kmen::ADRESASTAT, core::FromUtf8(core::CodeTable::Kamenicky, "ČR"));
  m.set_text_bytes(kmen::STATNAR, "  ");
  m.set_ch(kmen::VZDELANI, 'q');
  m.set_u8(kmen::TARIFTRIDA, 17);
  m.set_ch(kmen::VEDOUCI, 'a');
  const Field flags = Member(kmen::SLEVANADETI, 2, sleva_row::MESVYSEDANZVYH);
  m.set_ch(flags, 'A', 3);
  m.set_ch(flags, 'A', 8);
  m.set_ch(flags, 'n', 4);
  const KmenImage back = MasterRecordFromFile(stored, 5);
  EXPECT_EQ(back.m().text(kmen::STOBCANSTVI), "CZ");
  EXPECT_EQ(back.m().text(kmen::ADRESASTAT), "CZ");
  for (const char* other : {"ČS", "ŘR", "CR"}) {
    KmenImage s2 = stored;
    s2.m().set_text_bytes(kmen::ADRESASTAT, core::FromUtf8(core::CodeTable::Kamenicky, other));
    EXPECT_EQ(MasterRecordFromFile(s2, 5).m().text(kmen::ADRESASTAT), other);
  }
  EXPECT_EQ(back.m().text(kmen::STATNAR), "--");
  EXPECT_EQ(back.m().ch(kmen::VZDELANI), '-');
  EXPECT_EQ(back.m().u8(kmen::TARIFTRIDA), 0);
  EXPECT_EQ(back.m().ch(kmen::VEDOUCI), 'A');
  EXPECT_EQ(back.m().ch(flags, 3), '-');
  EXPECT_EQ(back.m().ch(flags, 8), 'X');
  EXPECT_EQ(back.m().ch(flags, 4), 'N');
  // Writing "--" stores an empty country of birth.
  EXPECT_EQ(MasterRecordToFile(back).m().text_bytes(kmen::STATNAR), "");
}

// Each personal text and identifier filled (a leading blank kept, a
// character of the code page) reads as it was written among all the others
// left empty: stored blank as the save writes them, of no length as a
// record never saved whole holds them, or the two in turn; every one of
// them holds its text and zeros after it, as a text written to it holds.
TEST(KmenConvert, EachPersonalTextReadsAsWrittenAmongTheOthersLeftEmpty) {
  MasterEnv env;
  const Field* const texts[] = {
      &kmen::RODNEJMENO,   &kmen::MISTONAR,     &kmen::KRESTNI,         &kmen::PRIJMENI,
      &kmen::TITUL,        &kmen::TITULZA,      &kmen::JMENOIDX,        &kmen::ZKRATKAZAM,
      &kmen::POZNAMKA,     &kmen::POBYTCRULICE, &kmen::POBYTCRCISLOPOP, &kmen::POBYTCRCISLOORI,
      &kmen::POBYTCROBEC,  &kmen::POBYTCRPSC,   &kmen::ADRESAULICE,     &kmen::ADRESACISLO,
      &kmen::ADRESACISLOORIENTACNI, &kmen::ADRESAOBEC, &kmen::ADRESAPSC, &kmen::RODNECIS1,
      &kmen::RODNECIS2,    &kmen::CISPROZP1,    &kmen::CISPROZP2,       &kmen::DICNEREZIDENT,
  };
  constexpr std::string_view kText = " Abč";
  const auto bytes_of = [](const KmenImage& image, const Field& f) {
    return std::vector<std::uint8_t>(image.rec.bytes().begin() + f.offset, image.rec.bytes().begin() + f.offset + f.elem);
  };
  enum class Others { Blank, NoLength, InTurn };
  for (const bool scrambling : {false, true}) {
    core::SetStoredTextScrambling(scrambling);
    for (const Others others : {Others::Blank, Others::NoLength, Others::InTurn}) {
      for (const Field* filled : texts) {
        SCOPED_TRACE(::testing::Message() << filled->name << ", others " << static_cast<int>(others) << ", scrambling "
                                          << scrambling);
        KmenImage working = RichImage();
        for (const Field* f : texts) working.m().set_text(*f, f == filled ? kText : "");
        KmenImage stored = MasterRecordToFile(working);
        int other = 0;
        for (const Field* f : texts) {
          if (f == filled) continue;
          if (others == Others::NoLength || (others == Others::InTurn && other++ % 2 == 1))
            std::fill_n(stored.rec.bytes().begin() + f->offset, f->elem, std::uint8_t{0});
        }
        const KmenImage back = MasterRecordFromFile(stored, 5);
        for (const Field* f : texts) {
          KmenImage expected;
          expected.m().set_text(*f, f == filled ? kText : "");
          EXPECT_EQ(bytes_of(back, *f), bytes_of(expected, *f)) << f->name;
        }
      }
    }
  }
}

// The three countries as stored (in their stored bytes, a byte left after
// the text among them) read by their rules: the country of birth stripped
// and "--" for none, the citizenship "CZ" for none or "ČR", the address's
// country the citizenship's where an address without a country is given,
// "CZ" for "ČR" and "--" for none; each field holds its text and zeros
// after it, as a text written to it holds.
TEST(KmenConvert, TheCountriesReadByTheirRulesWithNothingAfterTheirTexts) {
  MasterEnv env;
  struct Case {
    // UTF-8, stored scrambled, the citizenship and the address's country in Kamenický
    std::string_view birth, citizenship, address_country;
    bool street;
    std::string_view birth_read, citizenship_read, address_country_read;
  };
  const Case cases[] = {
      {"SK", "SK", "AT", true, "SK", "SK", "AT"},     {"S ", "čr", "ČR", false, "S", "CZ", "CZ"},
      {"  ", "", "", true, "--", "CZ", "CZ"},         {"", "SK", "", true, "--", "SK", "SK"},
      {" S", "  ", "", false, " S", "CZ", "--"},      {"D", "Č", "  ", true, "D", "Č", "Č"},
      {"--", "ŘR", "cr", false, "--", "ŘR", "cr"},    {"A", "SK", " ", false, "A", "SK", "--"},
  };
  const auto field_bytes = [](const KmenImage& image, const Field& f) {
    return std::vector<std::uint8_t>(image.rec.bytes().begin() + f.offset, image.rec.bytes().begin() + f.offset + f.elem);
  };
  const auto written = [](const Field& f, std::string_view utf8) {
    KmenImage scratch;
    scratch.m().set_text(f, utf8);
    return std::vector<std::uint8_t>(scratch.rec.bytes().begin() + f.offset,
                                     scratch.rec.bytes().begin() + f.offset + f.elem);
  };
  for (const bool scrambling : {false, true}) {
    core::SetStoredTextScrambling(scrambling);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << scrambling << " " << c.birth << "|" << c.citizenship << "|"
                                        << c.address_country << "|" << c.street);
      KmenImage stored = MasterRecordToFile(RichImage());
      FieldBytes m = stored.m();
      m.set_text_bytes(kmen::STATNAR, core::ScrambleStoredText(std::string(c.birth)));
      m.set_text_bytes(kmen::STOBCANSTVI, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Kamenicky, c.citizenship)));
      m.set_text_bytes(kmen::ADRESASTAT, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Kamenicky, c.address_country)));
      for (const Field* f : {&kmen::ADRESAULICE, &kmen::ADRESACISLO, &kmen::ADRESACISLOORIENTACNI, &kmen::ADRESAOBEC})
        m.set_text_bytes(*f, core::ScrambleStoredText(std::string(f->capacity(), ' ')));
      if (c.street) m.set_text_bytes(kmen::ADRESAOBEC, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Kamenicky, "Brno")));
      // A byte after each text of fewer characters than its field holds.
      for (const Field* f : {&kmen::STATNAR, &kmen::STOBCANSTVI, &kmen::ADRESASTAT}) {
        std::uint8_t* p = stored.rec.bytes().data() + f->offset;
        if (p[0] < f->capacity()) p[1 + p[0]] = 'Q';
      }
      const KmenImage back = MasterRecordFromFile(stored, 5);
      EXPECT_EQ(field_bytes(back, kmen::STATNAR), written(kmen::STATNAR, c.birth_read));
      EXPECT_EQ(field_bytes(back, kmen::STOBCANSTVI), written(kmen::STOBCANSTVI, c.citizenship_read));
      EXPECT_EQ(field_bytes(back, kmen::ADRESASTAT), written(kmen::ADRESASTAT, c.address_country_read));
    }
  }
}

// A child rebate's monthly flag reads as one of "-123N" for a month gone by
// (of the period's, May) and also as 'X' for one to come, anything else as
// '-' and 'X'; the companion's codes that stand for none (the empty text or
// the characters each code counts as none, which differ from code to code)
// read as the code's default, every other text as it is stored.
TEST(KmenConvert, FlagsAndCompanionCodesReadAsTheirAllowedValues) {
  MasterEnv env;
  core::SetStoredTextScrambling(false);
  struct FlagCase {
    char stored, past, future;
  };
  const FlagCase flag_cases[] = {{'-', '-', '-'}, {'1', '1', '1'}, {'3', '3', '3'}, {'n', 'N', 'N'},
                                 {'X', '-', 'X'}, {'x', '-', 'X'}, {'A', '-', 'X'}, {'4', '-', 'X'},
                                 {'\0', '-', 'X'}};
  struct CodeCase {
    const Field* field;
    std::string_view stored, read;
  };
  using namespace std::string_view_literals;
  const CodeCase code_cases[] = {
      {&kmen2::DUVODTRHPRACE, "", "0"},       {&kmen2::DUVODTRHPRACE, " ", "0"},
      {&kmen2::DUVODTRHPRACE, "-", "0"},      {&kmen2::DUVODTRHPRACE, "\0"sv, "0"},
      {&kmen2::DUVODTRHPRACE, "5", "5"},      {&kmen2::DUVODTRHPRACE, "--", "--"},
      {&kmen2::VYDALAPOBOCKAUP, "-", "0"},    {&kmen2::VYDALAPOBOCKAUP, "\0"sv, "\0"sv},
      {&kmen2::VYDALAPOBOCKAUP, " -", " -"},  {&kmen2::KODSTATCIZINEC, "", "--"},
      {&kmen2::KODSTATCIZINEC, " ", "--"},    {&kmen2::KODSTATCIZINEC, "-", "-"},
      {&kmen2::BLIZURCPPV, "0", "1"},         {&kmen2::BLIZURCPPV, "-", "1"},
      {&kmen2::BLIZURCPPV, " ", " "},         {&kmen2::BLIZURCPPV, "2", "2"},
      {&kmen2::UZIVATELDPSTAT1, "0", "--"},   {&kmen2::UZIVATELDPSTAT1, "", "--"},
      {&kmen2::UZIVATELDPSTAT1, "-", "-"},    {&kmen2::UZIVATELDPSTAT1, "00", "00"},
  };
  const Field flags = Member(kmen::SLEVANADETI, 3, sleva_row::MESVYSEDANZVYH);
  for (const FlagCase& f : flag_cases) {
    SCOPED_TRACE(::testing::Message() << "flag " << static_cast<int>(f.stored));
    KmenImage stored = MasterRecordToFile(RichImage());
    stored.m().set_ch(flags, f.stored, 2);
    stored.m().set_ch(flags, f.stored, 9);
    const KmenImage back = MasterRecordFromFile(stored, 5);
    EXPECT_EQ(back.m().ch(flags, 2), f.past);
    EXPECT_EQ(back.m().ch(flags, 9), f.future);
  }
  for (const CodeCase& c : code_cases) {
    SCOPED_TRACE(::testing::Message() << c.field->name << " \"" << c.stored << "\"");
    KmenImage stored = MasterRecordToFile(RichImage());
    if (!stored.companion) stored.companion = std::make_unique<Kmen2Record>();
    stored.companion->f().set_text_bytes(*c.field, c.stored);
    const KmenImage back = MasterRecordFromFile(stored, 5);
    ASSERT_TRUE(back.companion);
    EXPECT_EQ(back.companion->f().text_view(*c.field), c.read);
  }
}

// A companion whose codes are all of no length (one beyond the companion
// file, as most employees' are) reads each code as its default, the
// hours' rule and the place of work as they read elsewhere; a code stored
// among them keeps what it holds. Each reads as the same companion read
// code by code (a byte stored between its codes) reads.
TEST(KmenConvert, ACompanionOfNoCodesReadsEachCodeAsItsDefault) {
  MasterEnv env;
  using namespace std::string_view_literals;
  const std::pair<const Field*, std::string_view> defaults[] = {
      {&kmen2::DUVODTRHPRACE, "0"},      {&kmen2::DRUHPRACOPRAV, "0"},   {&kmen2::VYDALAPOBOCKAUP, "0"},
      {&kmen2::PRACOVNIREZIM, "0"},      {&kmen2::PRACEPREVAZNE, "0"},   {&kmen2::POSTAVENIVZAM, "0"},
      {&kmen2::JINYDUCHOD1, "0"},        {&kmen2::DOKLADTYP, "0"},       {&kmen2::TYPPVO, "0"},
      {&kmen2::KATRIZIKA, "0"},          {&kmen2::ZADOSTAPZ, "0"},       {&kmen2::KODSTATUREZIDENSTVI, "--"},
      {&kmen2::DOKLADSTAT, "--"},        {&kmen2::KODSTATCIZINEC, "--"}, {&kmen2::BLIZURCPPV, "1"},
      {&kmen2::UZIVATELDPSTAT1, "--"},   {&kmen2::UZIVATELDPSTAT2, "--"},
  };
  const struct {
    std::int16_t hours;
    const Field* stored;  // a code stored, none: all of no length
    std::string_view text;
    std::int32_t place;  // the companion's place of work
  } cases[] = {
      {0, nullptr, "", 0},
      {4000, nullptr, "", 0},
      {0, nullptr, "", 500},
      {0, &kmen2::DUVODTRHPRACE, "7", 0},
      {4000, &kmen2::UZIVATELDPSTAT2, "SK", 0},
      {0, &kmen2::BLIZURCPPV, "2", 0},
  };
  constexpr std::size_t kBetweenCodes = 13;  // after VYDALAPOBOCKAUP, before the next code
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hours << " " << (c.stored ? c.stored->name : "none") << " " << c.place);
    KmenImage stored = MasterRecordToFile(RichImage());
    stored.m().set_i16(kmen::ZAKONUVAZEK, c.hours);
    stored.m().set_i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA, 4321);
    stored.companion = std::make_unique<Kmen2Record>();
    stored.companion->f().set_i32(kmen2::INDEXPRACOVNIKA, 77);
    stored.companion->f().set_i32(kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE, c.place);
    if (c.stored) stored.companion->f().set_text_bytes(*c.stored, c.text);
    const KmenImage back = MasterRecordFromFile(stored, 5);
    ASSERT_TRUE(back.companion);
    for (const auto& [field, value] : defaults) {
      const std::string_view expected = field == c.stored                                  ? c.text
                                        : field == &kmen2::PRACOVNIREZIM && c.hours == 4000 ? "1"sv
                                                                                            : value;
      EXPECT_EQ(back.companion->f().text_view(*field), expected) << field->name;
    }
    EXPECT_EQ(back.companion->f().i32(kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE), c.place == 0 ? 4321 : c.place);
    EXPECT_EQ(back.companion->f().i32(kmen2::INDEXPRACOVNIKA), 77);
    KmenImage by_code = stored;
    by_code.companion->bytes()[kBetweenCodes] = 0x5A;
    KmenImage by_code_back = MasterRecordFromFile(by_code, 5);
    ASSERT_TRUE(by_code_back.companion);
    EXPECT_EQ(by_code_back.companion->bytes()[kBetweenCodes], 0x5A);
    by_code_back.companion->bytes()[kBetweenCodes] = 0;
    EXPECT_TRUE(by_code_back.companion->bytes() == back.companion->bytes());
  }
}

// The child rows and the deduction rows are read a row at a time where all
// their texts are stored blank or of no length: a row with one text filled, first, middle
// or last of its row, next to a filled row, in the middle or the last row,
// reads that text (and a child's birth date from his birth number) and every
// other row as a record without it reads them, the rows left empty stored
// blank, of no length, or every other one each way. A text filled to its
// last byte differs from a blank row only there.
TEST(KmenConvert, ARowWithOneTextFilledReadsItAmongRowsLeftEmpty) {
  MasterEnv env;
  core::SetStoredTextScrambling(true);
  const auto texts_of_rows = [](const KmenImage& img) {
    std::vector<std::string> out;
    for (int r = kmen::SLEVANADETI.first; r <= kmen::SLEVANADETI.last(); ++r)
      for (const Field* f : {&sleva_row::RODCIS1, &sleva_row::RODCIS2, &sleva_row::KRESTNI, &sleva_row::PRIJMENI})
        out.push_back(img.m().text(Member(kmen::SLEVANADETI, r, *f)));
    for (int r = kmen::SR.first; r <= kmen::SR.last(); ++r)
      for (const Field* f : {&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA})
        out.push_back(img.m().text(Member(kmen::SR, r, *f)));
    return out;
  };
  const KmenImage plain = MasterRecordFromFile(MasterRecordToFile(RichImage()), 5);
  const Field last_surname = Member(kmen::SLEVANADETI, 7, sleva_row::PRIJMENI);
  const std::string full_surname(last_surname.capacity(), 'x');
  const struct {
    Field field;
    std::string text;
  } cases[] = {
      {Member(kmen::SR, 1, sr_row::CISDOKL), "EX 1/2025"},
      {Member(kmen::SR, 7, sr_row::DOPLNENI), "soud"},
      {Member(kmen::SR, 49, sr_row::POZNAMKA), "splátky"},
      {Member(kmen::SLEVANADETI, 3, sleva_row::RODCIS2), "1234"},
      {Member(kmen::SLEVANADETI, 12, sleva_row::PRIJMENI), "Nováková"},
      {Member(kmen::SLEVANADETI, 2, sleva_row::RODCIS1), "1"},
      {last_surname, full_surname},
  };
  // Stored as the save writes them, and with every text of the rows (of
  // every other row) but the filled one and those of the record beside it
  // of no length (zeros), as a record never saved whole holds them.
  enum class Zeros { None, All, EveryOtherRow };
  const auto zero_other_texts = [](KmenImage& stored, const Field& keep, const KmenImage& plain_image, Zeros zeros) {
    const auto zero = [&](int row, const Field& f) {
      if (zeros == Zeros::EveryOtherRow && row % 2 == 0) return;
      if (f.offset != keep.offset && plain_image.m().text(f).empty())
        std::fill_n(stored.rec.bytes().begin() + f.offset, f.elem, std::uint8_t{0});
    };
    for (int r = kmen::SLEVANADETI.first; r <= kmen::SLEVANADETI.last(); ++r)
      for (const Field* f : {&sleva_row::RODCIS1, &sleva_row::RODCIS2, &sleva_row::KRESTNI, &sleva_row::PRIJMENI})
        zero(r, Member(kmen::SLEVANADETI, r, *f));
    for (int r = kmen::SR.first; r <= kmen::SR.last(); ++r)
      for (const Field* f : {&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA}) zero(r, Member(kmen::SR, r, *f));
  };
  for (const Zeros zeros : {Zeros::None, Zeros::All, Zeros::EveryOtherRow}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.field.name) + " at " + std::to_string(c.field.offset) + ", zeros " +
                   std::to_string(static_cast<int>(zeros)));
      KmenImage img = RichImage();
      img.m().set_text(c.field, c.text);
      KmenImage stored = MasterRecordToFile(img);
      if (zeros != Zeros::None) zero_other_texts(stored, c.field, plain, zeros);
      const KmenImage back = MasterRecordFromFile(stored, 5);
      EXPECT_EQ(back.m().text(c.field), c.text);
      std::vector<std::string> expected = texts_of_rows(plain);
      std::vector<std::string> got = texts_of_rows(back);
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] == c.text && expected[i].empty()) got[i].clear();
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "text " << i;
    }
  }
  // A child row holding only a birth number takes its date from it.
  KmenImage img = RichImage();
  img.m().set_text(Member(kmen::SLEVANADETI, 12, sleva_row::RODCIS1), "185707");
  const KmenImage back = MasterRecordFromFile(MasterRecordToFile(img), 5);
  EXPECT_EQ(back.m().date(Member(kmen::SLEVANADETI, 12, sleva_row::DATUMNAR)), core::PackDate(7, 7, 2018));
  EXPECT_EQ(back.m().date(Member(kmen::SLEVANADETI, 11, sleva_row::DATUMNAR)), core::TYPDATUM{});
}

// A child rebate's monthly flags (a flag for each month of the year and
// two beside them) read as gone by up to the period's month, its own and
// the one before the year included, and as to come after it; the month is
// the parameters' or, without them, the file label's. Every row reads
// alike: a row of no flags at all, one holding what such a row reads as
// and one that differs from that in its first or its last flag alone. The
// yearly participation marks read as one of " ABX".
TEST(KmenConvert, EachFlagReadsAsGoneByOrToComeAsItsMonthLiesToThePeriod) {
  MasterEnv env;
  core::SetStoredTextScrambling(false);
  const struct {
    std::optional<int> period_month;  // none: no parameters
    int label_month;
  } cases[] = {{1, -1}, {6, 2}, {12, -1}, {std::nullopt, 3}, {std::nullopt, 0}};
  const Field flags = Member(kmen::SLEVANADETI, 7, sleva_row::MESVYSEDANZVYH);
  const Field last_row = Member(kmen::SLEVANADETI, 12, sleva_row::MESVYSEDANZVYH);
  const std::string marks = "abxABX q-1Zy";
  const std::string marks_read = "ABXABX      ";
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "period " << c.period_month.value_or(0) << ", label " << c.label_month);
    const int month = c.period_month.value_or(c.label_month);
    // What a row of no flags reads as.
    const auto of_none = [&](int i) { return month < 1 ? '\0' : i <= month ? '-' : 'X'; };
    const struct {
      int row;
      int changed;  // the flag that differs from what a row of none reads as, -1 none
      char flag, read;
    } rows[] = {{1, -1, '\0', '\0'}, {2, -1, '\0', '\0'}, {4, flags.first, 'n', 'N'}, {9, flags.last(), 'n', 'N'}};
    KmenImage stored = MasterRecordToFile(RichImage());
    for (int i = flags.first; i <= flags.last(); ++i) {
      stored.m().set_ch(flags, 'x', i);
      stored.m().set_ch(last_row, i % 2 == 0 ? '2' : 'q', i);
      stored.m().set_ch(Member(kmen::SLEVANADETI, 1, sleva_row::MESVYSEDANZVYH), '\0', i);
      for (const auto& r : rows)
        if (r.row != 1)
          stored.m().set_ch(Member(kmen::SLEVANADETI, r.row, sleva_row::MESVYSEDANZVYH),
                            i == r.changed ? r.flag : of_none(i), i);
    }
    for (int j = 1; j <= 12; ++j) stored.m().set_ch(kmen::ROCNIUCASTDP, marks[static_cast<std::size_t>(j - 1)], j);
    std::optional<MasterParamValues> params;
    if (c.period_month) {
      params.emplace();
      params->period = core::TYPOBDOBI{static_cast<std::uint8_t>(*c.period_month), 2026};
    }
    ConvertMasterRecordFromFile(stored, c.label_month, params);
    for (int i = flags.first; i <= flags.last(); ++i) {
      SCOPED_TRACE(i);
      for (const auto& r : rows)
        EXPECT_EQ(stored.m().ch(Member(kmen::SLEVANADETI, r.row, sleva_row::MESVYSEDANZVYH), i),
                  i == r.changed ? r.read : of_none(i))
            << "row " << r.row;
      if (month < 1) {
        EXPECT_EQ(stored.m().ch(flags, i), 'X');
        EXPECT_EQ(stored.m().ch(last_row, i), i % 2 == 0 ? '2' : 'Q');
        continue;
      }
      EXPECT_EQ(stored.m().ch(flags, i), i <= month ? '-' : 'X');
      EXPECT_EQ(stored.m().ch(last_row, i), i % 2 == 0 ? '2' : (i <= month ? '-' : 'X'));
    }
    std::string read;
    for (int j = 1; j <= 12; ++j) read.push_back(stored.m().ch(kmen::ROCNIUCASTDP, j));
    EXPECT_EQ(read, marks_read);
  }
}

// The deduction rows are read all fifty or several at a time where every one of them is
// as the whole-file save writes a row nobody filled in (texts blank, every
// other byte zero). A row that holds anything else, a figure or a code
// beside blank texts, a text, texts of no length, at either edge of such a
// run or in the last row, reads as it does alone: every row keeps its other
// bytes and reads its texts stripped, the rows beside it as empty rows.
TEST(KmenConvert, ADeductionRowHoldingAnythingReadsAsAloneWhereverItLies) {
  MasterEnv env;
  core::SetStoredTextScrambling(true);
  constexpr std::size_t kNoByte = 0;
  const struct Case {
    const char* name;
    int row;
    std::size_t at;  // a byte of the row set to `byte`, kNoByte for none
    std::uint8_t byte;
    const char* text;  // the row's document number, if any
    bool no_length;    // the row's texts of no length (zeros), as a record never saved whole
    bool first_row_empty = false;  // the first row's document number taken away: every row before c.row is empty
  } cases[] = {
      {"a code, first row", 0, sr_row::DRUH.offset, 3, nullptr, false},
      {"a code, last of a run", 4, sr_row::DRUH.offset, 3, nullptr, false},
      {"a figure's highest byte, first of a run", 5, sr_row::SAZBA.offset + 3, 1, nullptr, false},
      {"the row's last byte", 23, sr_row::REZERVA.offset + sr_row::REZERVA.width - 1, 0xFF, nullptr, false},
      {"a byte after the texts, last row", 49, sr_row::CISLORADKU.offset, 7, nullptr, false},
      {"a text beside a figure", 10, sr_row::ZUSTATEK.offset, 9, "EX 5/2024", false},
      {"a text alone, last row", 49, kNoByte, 0, "  EX 7/2023 ", false},
      {"texts of no length beside a figure", 14, sr_row::PENUSTAV.offset, 2, nullptr, true},
      {"texts of no length alone", 30, kNoByte, 0, nullptr, true},
      {"no row filled at all", 0, kNoByte, 0, nullptr, false, true},
      {"a figure in the second row alone", 1, sr_row::SAZBA.offset + 3, 1, nullptr, false, true},
      {"a code after twenty empty rows", 20, sr_row::DRUH.offset, 3, nullptr, false, true},
      {"texts of no length after thirty-nine empty rows", 39, kNoByte, 0, nullptr, true, true},
      {"a text after forty-four empty rows", 44, kNoByte, 0, "EX 1/2025", false, true},
      {"a byte after the texts of the next to last row alone", 48, sr_row::CISLORADKU.offset, 7, nullptr, false,
       true},
      {"the last row's last byte alone", 49, sr_row::REZERVA.offset + sr_row::REZERVA.width - 1, 0xFF, nullptr,
       false, true},
  };
  const Field* const texts[] = {&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(c.row));
    KmenImage working = RichImage();  // row 0 holds a document number
    if (c.first_row_empty) working.m().set_text(Member(kmen::SR, 0, sr_row::CISDOKL), "");
    if (c.text != nullptr) working.m().set_text(Member(kmen::SR, c.row, sr_row::CISDOKL), c.text);
    KmenImage stored = MasterRecordToFile(working);
    std::uint8_t* const row_bytes = stored.rec.bytes().data() + kmen::SR.at(c.row);
    if (c.at != kNoByte) row_bytes[c.at] = c.byte;
    if (c.no_length)
      for (const Field* f : texts) std::fill_n(row_bytes + f->offset, f->elem, std::uint8_t{0});
    // Every row as stored with its texts read: kept bytes, the texts plain.
    std::vector<std::uint8_t> expected(stored.rec.bytes().begin() + kmen::SR.offset,
                                       stored.rec.bytes().begin() + kmen::SR.offset + kmen::SR.width);
    for (int r = kmen::SR.first; r <= kmen::SR.last(); ++r) {
      for (const Field* f : texts) {
        std::string text = f == &sr_row::CISDOKL ? working.m().text_bytes(Member(kmen::SR, r, *f)) : "";
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        const std::size_t at = static_cast<std::size_t>(r - kmen::SR.first) * kmen::SR.elem + f->offset;
        std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(at), f->elem, std::uint8_t{0});
        expected[at] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), expected.begin() + static_cast<std::ptrdiff_t>(at + 1));
      }
    }
    const KmenImage back = MasterRecordFromFile(stored, 5);
    const std::uint8_t* const got = back.rec.bytes().data() + kmen::SR.offset;
    for (int r = kmen::SR.first; r <= kmen::SR.last(); ++r) {
      const std::size_t at = static_cast<std::size_t>(r - kmen::SR.first) * kmen::SR.elem;
      EXPECT_EQ(std::vector<std::uint8_t>(got + at, got + at + kmen::SR.elem),
                std::vector<std::uint8_t>(expected.begin() + static_cast<std::ptrdiff_t>(at),
                                          expected.begin() + static_cast<std::ptrdiff_t>(at + kmen::SR.elem)))
          << "row " << r;
    }
  }
}

// A companion code read as its default is written whole: the default, then
// zeros to the end of the element, whatever lay after the stored length.
TEST(KmenConvert, ACompanionCodeReadAsItsDefaultHoldsNothingAfterIt) {
  MasterEnv env;
  core::SetStoredTextScrambling(false);
  const struct {
    const Field* field;
    std::uint8_t length;
    char first;
    std::string_view read;
  } cases[] = {
      {&kmen2::DUVODTRHPRACE, 0, 'x', "0"},     {&kmen2::DUVODTRHPRACE, 1, '-', "0"},
      {&kmen2::POSTAVENIVZAM, 0, 'x', "0"},     {&kmen2::POSTAVENIVZAM, 1, ' ', "0"},
      {&kmen2::KODSTATCIZINEC, 1, ' ', "--"},   {&kmen2::UZIVATELDPSTAT2, 1, '0', "--"},
      {&kmen2::BLIZURCPPV, 1, '-', "1"},        {&kmen2::KODSTATUREZIDENSTVI, 0, '\xAA', "--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field->name << " of length " << int{c.length});
    KmenImage stored = MasterRecordToFile(RichImage());
    if (!stored.companion) stored.companion = std::make_unique<Kmen2Record>();
    std::uint8_t* const element = stored.companion->bytes().data() + c.field->offset;
    std::fill_n(element, c.field->elem, std::uint8_t{0xAA});
    element[0] = c.length;
    element[1] = static_cast<std::uint8_t>(c.first);
    const KmenImage back = MasterRecordFromFile(stored, 5);
    ASSERT_TRUE(back.companion);
    std::vector<std::uint8_t> expected(c.field->elem, 0);
    expected[0] = static_cast<std::uint8_t>(c.read.size());
    std::copy(c.read.begin(), c.read.end(), expected.begin() + 1);
    const std::uint8_t* const got = back.companion->bytes().data() + c.field->offset;
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + c.field->elem), expected);
  }
}

TEST(KmenConvert, ChildBirthDateComesFromTheBirthNumber) {
  MasterEnv env;
  KmenImage img = RichImage();
  const Field date = Member(kmen::SLEVANADETI, 4, sleva_row::DATUMNAR);
  img.m().set_text(Member(kmen::SLEVANADETI, 4, sleva_row::RODCIS1), "185707");
  const KmenImage back = MasterRecordFromFile(MasterRecordToFile(img), 5);
  EXPECT_EQ(back.m().date(date), core::PackDate(7, 7, 2018));
  EXPECT_EQ(back.m().date(Member(kmen::SLEVANADETI, 1, sleva_row::DATUMNAR)), core::PackDate(20, 3, 2015));
}

}  // namespace
}  // namespace pel::master
