#include <gtest/gtest.h>

#include <utility>
#include <sstream>
#include <map>
#include <fstream>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <span>
#include <string>
#include <vector>

#include "payrolldata/accounting/U_Emv.h"
#include "payrolldata/accounting/U_EvList.h"
#include "payrolldata/accounting/U_HpOdvody.h"
#include "payrolldata/accounting/U_HlaseniZmen.h"
#include "payrolldata/accounting/U_LangStr.h"
#include "payrolldata/accounting/U_PohPred.h"
#include "payrolldata/accounting/U_PrehledPlatPoj.h"
#include "payrolldata/accounting/U_PrevOdch.h"
#include "payrolldata/accounting/U_SezSlevZamPVPOJ.h"
#include "payrolldata/accounting/U_SpolFond.h"
#include "payrolldata/accounting/U_SeznamPoj.h"
#include "payrolldata/accounting/U_UcSes.h"
#include "payrolldata/accounting/U_UceZakPoj.h"
#include "payrolldata/accounting/U_ZuctSk.h"
#include "payrolldata/banks/U_BankPrij.h"
#include "payrolldata/courses/U_Kurs.h"
#include "payrolldata/deductions/U_Srazky.h"
#include "payrolldata/monthly/U_MSO.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wagelist/U_MzlPol.h"
#include "platform/bytes/record.h"
#include "records/layouts/bankprij.h"
#include "records/layouts/bankprik.h"
#include "records/layouts/chyby.h"
#include "records/layouts/dazud.h"
#include "records/layouts/dovol.h"
#include "records/layouts/eldp.h"
#include "records/layouts/eldppul.h"
#include "records/layouts/emv.h"
#include "records/layouts/hlzmen.h"
#include "records/layouts/kurs.h"
#include "records/layouts/langstr.h"
#include "records/layouts/lekprohl.h"
#include "records/layouts/mesp.h"
#include "records/layouts/mso.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/nahpn.h"
#include "records/layouts/nazmz.h"
#include "records/layouts/odvod.h"
#include "records/layouts/odvody.h"
#include "records/layouts/pohpred.h"
#include "records/layouts/prehledpoj.h"
#include "records/layouts/prevodch.h"
#include "records/layouts/rozpd.h"
#include "records/layouts/sezslev.h"
#include "records/layouts/spolfond.h"
#include "records/layouts/seznampoj.h"
#include "records/layouts/sraz.h"
#include "records/layouts/srazky.h"
#include "records/layouts/ucezakpoj.h"
#include "records/layouts/ucses.h"
#include "records/layouts/ucsesold.h"
#include "records/layouts/uzbudhist.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/wpuzd.h"
#include "records/layouts/zaloh.h"
#include "records/layouts/zuctsk.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payrolldata {
namespace {

// What one kind's table says, checked against its typed constants.
struct KindCheck {
  const char* kind;
  std::size_t record;
  std::size_t size;
};

template <std::size_t N, class F>
std::vector<std::size_t> BytesWrittenBy(const F& f) {
  platform::ByteRecord<N> r;
  // Writing the first element through the constant: the bytes it changes
  // must be the table's offset and width.
  if constexpr (F::kRank == 0) {
    if constexpr (std::is_same_v<typename F::value_type, std::string>) {
      r.set(f, std::string(F::kWidth, 'x'));
    } else if constexpr (std::is_same_v<typename F::value_type, core::TYPDATUM>) {
      r.set(f, core::TYPDATUM{0xFF, 0xFF, 0xFFFF});
    } else {
      r.set(f, static_cast<typename F::value_type>(-1));
    }
  } else if constexpr (F::kRank == 1) {
    if constexpr (std::is_same_v<typename F::value_type, std::string>) {
      r.set(f, F::kDims[0].first, std::string(F::kWidth, 'x'));
    } else {
      r.set(f, F::kDims[0].first, static_cast<typename F::value_type>(-1));
    }
  } else {
    r.set(f, F::kDims[0].first, F::kDims[1].first, static_cast<typename F::value_type>(-1));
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
  // Each key and code reaches its own entry, and the entry is its constant's.
  std::size_t walked = 0;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const platform::FieldInfo* by_key = platform::FindFieldByKey(table, f.key);
    const platform::FieldInfo* by_code = platform::FindFieldByCode(table, f.code);
    ASSERT_NE(by_key, nullptr) << f.key;
    EXPECT_EQ(by_key, by_code) << f.key;
    EXPECT_EQ(by_key, &table[walked]) << f.key;
    EXPECT_EQ(by_key->offset, F::kOffset) << f.key;
    EXPECT_EQ(by_key->width, F::kWidth) << f.key;
    EXPECT_EQ(by_key->span, F::kSpan) << f.key;
    EXPECT_EQ(by_key->rank, F::kRank) << f.key;
    std::vector<std::size_t> want;
    for (std::size_t b = F::kOffset; b < F::kOffset + F::kWidth; ++b) want.push_back(b);
    EXPECT_EQ(BytesWrittenBy<N>(f), want) << f.key;
    ++walked;
  });
  EXPECT_EQ(walked, table.size());
  // Codes are the places 1..n.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, static_cast<int>(i + 1)) << table[i].key;
}

TEST(PeriodRecordKinds, EachKeyAndCodeReachesItsField) {
  CheckKind<mesp::kSize>("mesp", mesp::kFields, [](auto fn) { mesp::ForEachField(fn); });
  CheckKind<dazud::kSize>("dazud", dazud::kFields, [](auto fn) { dazud::ForEachField(fn); });
  CheckKind<rozpd::kSize>("rozpd", rozpd::kFields, [](auto fn) { rozpd::ForEachField(fn); });
  CheckKind<zaloh::kSize>("zaloh", zaloh::kFields, [](auto fn) { zaloh::ForEachField(fn); });
  CheckKind<dovol::kSize>("dovol", dovol::kFields, [](auto fn) { dovol::ForEachField(fn); });
  CheckKind<nazmz::kSize>("nazmz", nazmz::kFields, [](auto fn) { nazmz::ForEachField(fn); });
  CheckKind<chyby::kSize>("chyby", chyby::kFields, [](auto fn) { chyby::ForEachField(fn); });
  CheckKind<nahpn::kSize>("nahpn", nahpn::kFields, [](auto fn) { nahpn::ForEachField(fn); });
  CheckKind<sraz::kSize>("sraz", sraz::kFields, [](auto fn) { sraz::ForEachField(fn); });
  CheckKind<odvod::kSize>("odvod", odvod::kFields, [](auto fn) { odvod::ForEachField(fn); });
  CheckKind<sezslev::kSize>("sezslev", sezslev::kFields, [](auto fn) { sezslev::ForEachField(fn); });
  CheckKind<mzlmp::kSize>("mzlmp", mzlmp::kFields, [](auto fn) { mzlmp::ForEachField(fn); });
  CheckKind<prevodch::kSize>("prevodch", prevodch::kFields, [](auto fn) { prevodch::ForEachField(fn); });
  CheckKind<seznampoj::kSize>("seznampoj", seznampoj::kFields, [](auto fn) { seznampoj::ForEachField(fn); });
  CheckKind<hlzmen::kSize>("hlzmen", hlzmen::kFields, [](auto fn) { hlzmen::ForEachField(fn); });
  CheckKind<records::wpkmen::kSize>("wpkmen", records::wpkmen::kFields, [](auto fn) { records::wpkmen::ForEachField(fn); });
  CheckKind<records::wpuzd::kSize>("wpuzd", records::wpuzd::kFields, [](auto fn) { records::wpuzd::ForEachField(fn); });
  CheckKind<ucses::kSize>("ucses", ucses::kFields, [](auto fn) { ucses::ForEachField(fn); });
  CheckKind<ucsesold::kSize>("ucsesold", ucsesold::kFields, [](auto fn) { ucsesold::ForEachField(fn); });
  CheckKind<eldp::kSize>("eldp", eldp::kFields, [](auto fn) { eldp::ForEachField(fn); });
  CheckKind<eldppul::kSize>("eldppul", eldppul::kFields, [](auto fn) { eldppul::ForEachField(fn); });
  CheckKind<srazky::kSize>("srazky", srazky::kFields, [](auto fn) { srazky::ForEachField(fn); });
  CheckKind<uzbudhist::kSize>("uzbudhist", uzbudhist::kFields, [](auto fn) { uzbudhist::ForEachField(fn); });
  CheckKind<kurs::kSize>("kurs", kurs::kFields, [](auto fn) { kurs::ForEachField(fn); });
  CheckKind<lekprohl::kSize>("lekprohl", lekprohl::kFields, [](auto fn) { lekprohl::ForEachField(fn); });
  CheckKind<mso::kSize>("mso", mso::kFields, [](auto fn) { mso::ForEachField(fn); });
  CheckKind<bankprik::kSize>("bankprik", bankprik::kFields, [](auto fn) { bankprik::ForEachField(fn); });
  CheckKind<bankprij::kSize>("bankprij", bankprij::kFields, [](auto fn) { bankprij::ForEachField(fn); });
  CheckKind<odvody::kSize>("odvody", odvody::kFields, [](auto fn) { odvody::ForEachField(fn); });
  CheckKind<spolfond::kSize>("spolfond", spolfond::kFields, [](auto fn) { spolfond::ForEachField(fn); });
  CheckKind<pohpred::kSize>("pohpred", pohpred::kFields, [](auto fn) { pohpred::ForEachField(fn); });
  CheckKind<prehledpoj::kSize>("prehledpoj", prehledpoj::kFields, [](auto fn) { prehledpoj::ForEachField(fn); });
  CheckKind<langstr::kSize>("langstr", langstr::kFields, [](auto fn) { langstr::ForEachField(fn); });
  CheckKind<ucezakpoj::kSize>("ucezakpoj", ucezakpoj::kFields, [](auto fn) { ucezakpoj::ForEachField(fn); });
  CheckKind<emv::kSize>("emv", emv::kFields, [](auto fn) { emv::ForEachField(fn); });
  CheckKind<zuctsk::kSize>("zuctsk", zuctsk::kFields, [](auto fn) { zuctsk::ForEachField(fn); });
}

// The record classes the programs read and write are their kinds' length
// (each kind's header checks at compile time that its fields and reserved
// bytes, variant by variant, are that length).
TEST(PeriodRecordKinds, EachRecordClassIsItsKindsLength) {
  const KindCheck kinds[] = {
      {"mesp", sizeof(TVetaMesp), mesp::kSize},
      {"dazud", sizeof(TVetaHrubychMezd), dazud::kSize},
      {"rozpd", sizeof(TVetaRozvrhu), rozpd::kSize},
      {"zaloh", sizeof(TVetaZmenZaloh), zaloh::kSize},
      {"dovol", sizeof(TVetaCerpaniDovolene), dovol::kSize},
      {"nazmz", sizeof(TVetaNazvuMzdovychPolozek), nazmz::kSize},
      {"chyby", sizeof(TVetaProtokoluChyb), chyby::kSize},
      {"nahpn", sizeof(TVetaNahradPriPN), nahpn::kSize},
      {"sraz", sizeof(TVetaSrazekProTisk), sraz::kSize},
      {"odvod", sizeof(TOdvodyRec), odvod::kSize},
      {"sezslev", kSezSlevZamRecordLength, sezslev::kSize},
      {"mzlmp", sizeof(TWageListDRecord), mzlmp::kSize},
      {"prevodch", kPrevOdchFileRecordLength, prevodch::kSize},
      {"seznampoj", kSeznamPojRecordLength, seznampoj::kSize},
      {"hlzmen", kHlaseniZmenRecordLength, hlzmen::kSize},
      {"wpkmen", records::wpkmen::kSize, records::wpkmen::kSize},
      {"wpuzd", records::wpuzd::kSize, records::wpuzd::kSize},
      {"ucses", sizeof(TUcSesRawRecord), ucses::kSize},
      {"ucsesold", sizeof(TUcSesOldRecord), ucsesold::kSize},
      {"eldp", sizeof(TEvListFileRecord), eldp::kSize},
      {"eldppul", sizeof(TEvListRecord), eldppul::kSize},
      {"srazky", kSrazkyRecordLength, srazky::kSize},
      {"uzbudhist", kUzBudHistRecordLength, uzbudhist::kSize},
      {"kurs", sizeof(TKursImage::bytes), kurs::kSize},
      {"lekprohl", sizeof(TLekProhlImage::bytes), lekprohl::kSize},
      {"mso", sizeof(TMsoRecord), mso::kSize},
      {"bankprik", sizeof(Type_BankPrik_obj::Buffer), bankprik::kSize},
      {"bankprij", sizeof(Type_BankPrij_obj::Buffer), bankprij::kSize},
      {"odvody", sizeof(TOdvodyRecord), odvody::kSize},
      {"spolfond", sizeof(TSpolFondFileRecord), spolfond::kSize},
      {"pohpred", sizeof(TPohPredRecord), pohpred::kSize},
      {"prehledpoj", sizeof(TPrehledPlatPojRecord), prehledpoj::kSize},
      {"langstr", sizeof(TLangStrRecord), langstr::kSize},
      {"ucezakpoj", sizeof(TUceZakPojRecord), ucezakpoj::kSize},
      {"emv", sizeof(TEmvRecord), emv::kSize},
      {"zuctsk", sizeof(TZuctSkRecord), zuctsk::kSize},
  };
  const std::size_t stored[] = {29,  18,  199, 47, 6301, 68,   89,    79,  401,  1900, 327,
                                20201, 127, 52, 149, 3000, 10044, 137, 91, 1000, 456, 288,
                                167,   65,  53,  56,  155, 140, 42, 4999, 43, 66, 1028, 25, 77, 70};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }
}

// Hand-worked places of the fields at the edges of their records, as the
// period files store them.
TEST(PeriodRecordKinds, ArrayElementsSitWhereTheFilesKeepThem) {
  platform::ByteRecord<dovol::kSize> d;
  d.set(dovol::HODDOV, 12, 31, 0x0102);
  d.set(dovol::NAHRADA, 2, -1);
  EXPECT_EQ(d.Bytes()[4 + 11 * 524 + 8 + 30 * 16 + 2], 0x02);  // byte 6258
  EXPECT_EQ(d.Bytes()[4 + 524 + 4], 0xFF);
  platform::ByteRecord<rozpd::kSize> r;
  r.set(rozpd::SABL_IND, 7, 9);
  r.set(rozpd::DEN_HOD, 31, 0x0304);
  EXPECT_EQ(r.Bytes()[153 + 6 * 4 + 3], 9);
  EXPECT_EQ(r.Bytes()[4 + 30 * 4], 0x04);
  platform::ByteRecord<odvod::kSize> o;
  o.set(odvod::KODVYST, 50, 7);
  o.set(odvod::OS_KODVYST, 10, 8);
  EXPECT_EQ(o.Bytes()[1899], 7);
  EXPECT_EQ(o.Bytes()[49], 8);
  EXPECT_EQ(nahpn::DAT21DNE.kOffset, 68u);
  EXPECT_EQ(sraz::CISLORADKU.kOffset, 267u);
  EXPECT_EQ(mesp::KODPRIJ.kOffset, 21u);
  // The user data name their employee in their last four bytes.
  platform::ByteRecord<records::wpuzd::kSize> u;
  u.set(records::wpuzd::ID_ZAM, 0x01020304);
  EXPECT_EQ(u.Bytes()[10040], 0x04);
  EXPECT_EQ(u.Bytes()[10043], 0x01);
  // A rebate's change date: day, month, then the year's word.
  platform::ByteRecord<sezslev::kSize> z;
  z.set(sezslev::DATZMENY, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(z.Bytes()[23], 9);
  EXPECT_EQ(z.Bytes()[24], 4);
  EXPECT_EQ(z.Bytes()[25] | z.Bytes()[26] << 8, 2026);
  // An insured stretch: the two months, the two days, then the insurer.
  platform::ByteRecord<seznampoj::kSize> p;
  p.set(seznampoj::MES_OD, 3);
  p.set(seznampoj::DEN_DO, 30);
  p.set(seznampoj::POJ, 0x0102);
  EXPECT_EQ(p.Bytes()[45], 3);
  EXPECT_EQ(p.Bytes()[48], 30);
  EXPECT_EQ(p.Bytes()[49], 0x02);
  EXPECT_EQ(p.Bytes()[50], 0x01);
  // A pension record sheet: the sixth line's further days and flag, then
  // the last mark of a half's third line.
  platform::ByteRecord<eldp::kSize> e;
  e.set(eldp::R_DALSIDNY, 6, 0x0102);
  e.set(eldp::R_PRIZNAK, 6, 'N');
  EXPECT_EQ(e.Bytes()[282 + 5 * 41 + 39], 0x02);
  EXPECT_EQ(e.Bytes()[617], 'N');
  platform::ByteRecord<eldppul::kSize> h;
  h.set(eldppul::R_MESIC, 3, 13, 'X');
  EXPECT_EQ(h.Bytes()[417], 'X');
  // A posting's name in both layouts.
  EXPECT_EQ(ucses::NAZEV.kOffset, 64u);
  EXPECT_EQ(ucsesold::NAZEV.kOffset + ucsesold::NAZEV.kWidth, 91u);
  // A training history record: the company behind the name, the dates near
  // the end; the label's owner over the kind.
  platform::ByteRecord<uzbudhist::kSize> t;
  t.set(uzbudhist::SPOLECNOST, 0x01020304);
  t.set(uzbudhist::SKUTECNE_DO, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(t.Bytes()[45], 0x04);
  EXPECT_EQ(t.Bytes()[48], 0x01);
  EXPECT_EQ(t.Bytes()[155], 9);
  EXPECT_EQ(t.Bytes()[157] | t.Bytes()[158] << 8, 2026);
  t.set(uzbudhist::VLASTNIK, 77);
  EXPECT_EQ(t.Bytes()[0], 77);
  EXPECT_EQ(kurs::POZICE.kOffset, 61u);
  EXPECT_EQ(lekprohl::POZICE.kOffset, 49u);
  // A monthly item in memory: the six-byte hours, then the days; the code
  // word the file held in the reserve near the end.
  platform::ByteRecord<mso::kSize> m;
  m.set(mso::DNU, 0x0102);
  m.set(mso::KODULOZENY, 0x0304);
  EXPECT_EQ(mso::HOD.kOffset + mso::HOD.kWidth, 46u);
  EXPECT_EQ(m.Bytes()[46], 0x02);
  EXPECT_EQ(m.Bytes()[50], 0x04);
  EXPECT_EQ(m.Bytes()[51], 0x03);
  // A payee's bank code behind its two texts, the payer's code near the end;
  // a payer's record number in its last four bytes.
  platform::ByteRecord<bankprij::kSize> payee;
  payee.set(bankprij::KODBANKY, 0x0102);
  payee.set(bankprij::KODPRIK, 7);
  EXPECT_EQ(payee.Bytes()[22], 0x02);
  EXPECT_EQ(payee.Bytes()[23], 0x01);
  EXPECT_EQ(payee.Bytes()[132], 7);
  Type_BankPrik_obj payer;
  payer.SetRecordNumber(0x01020304);
  EXPECT_EQ(payer.RecordBuffer()[151], 0x04);
  EXPECT_EQ(payer.RecordBuffer()[154], 0x01);
  // The funds table: the fortieth fund's second payee and its switch.
  platform::ByteRecord<spolfond::kSize> funds;
  funds.set(spolfond::PRIJEMCE2, 40, 0x01020304);
  funds.set(spolfond::DEAF, 40, 1);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 7], 0x04);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 10], 0x01);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 12], 1);
  // The premium overview: the employer's premium, then the correction date.
  platform::ByteRecord<prehledpoj::kSize> overview;
  overview.set(prehledpoj::POJISTNEZ, 0x01020304);
  overview.set(prehledpoj::DATOPRAVY, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(overview.Bytes()[24], 0x04);
  EXPECT_EQ(overview.Bytes()[32], 9);
  EXPECT_EQ(overview.Bytes()[34] | overview.Bytes()[35] << 8, 2026);
}

// The place and width of every field of a kind by item key: an array's
// elements take their index after the key (B19_1), those of the second
// dimension the index plus 20 (the marks B3 n 21 to B3 n 33).
template <class Walk>
std::map<std::string, std::pair<std::size_t, std::size_t>> PlacesByKey(Walk walk) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> places;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const std::string key(f.key);
    if constexpr (F::kRank == 0) {
      places[key] = {F::kOffset, F::kWidth};
    } else if constexpr (F::kRank == 1) {
      for (int n = 0; n < F::kDims[0].count; ++n)
        places[key + std::to_string(F::kDims[0].first + n)] = {F::kOffset + n * F::kDims[0].stride, F::kWidth};
    } else {
      for (int n = 0; n < F::kDims[0].count; ++n)
        for (int m = 0; m < F::kDims[1].count; ++m)
          places[key + std::to_string(F::kDims[0].first + n) + std::to_string(F::kDims[1].first + m + 20)] = {
              F::kOffset + n * F::kDims[0].stride + m * F::kDims[1].stride, F::kWidth};
    }
  });
  return places;
}

// The items a definition file places in a record held in memory each lie
// exactly on the field of the record's layout with their key; how many
// fields they meet.
std::size_t ExpectItemsLieOnFields(const char* source_name,
                                   const std::map<std::string, std::pair<std::size_t, std::size_t>>& places) {
  SCOPED_TRACE(source_name);
  std::ifstream in(testsupport::SourcePath(std::string("records/definitions/") + source_name));
  std::stringstream text;
  text << in.rdbuf();
  const records::DfdSourceFile source = records::ParseDfdSource(text.str(), source_name);
  std::size_t met = 0;
  for (const records::DfdDefinition& d : source.definitions) {
    const std::string key = records::DefKey(d);
    const auto it = places.find(key);
    if (it == places.end()) {
      ADD_FAILURE() << key << " names no field";
      continue;
    }
    EXPECT_EQ(it->second.first, static_cast<std::size_t>(records::DefPosition(d) - 1)) << key;
    EXPECT_EQ(it->second.second, static_cast<std::size_t>(records::DefSize(d))) << key;
    ++met;
  }
  return met;
}

// A half sheet is the items of definition file 29; a deduction in
// memory starts with the nine items of file 14, the rest being the fields
// its list reads.
TEST(PeriodRecordKinds, TheItemsOfDefinitionFilesLieOnTheirFields) {
  const auto half = PlacesByKey([](auto fn) { eldppul::ForEachField(fn); });
  // (Only the three lines' from and to, named again as they stand, are no items.)
  EXPECT_EQ(ExpectItemsLieOnFields("DFD029.txt", half), half.size() - 2 * 3);
  EXPECT_EQ(ExpectItemsLieOnFields("DFD014.txt", PlacesByKey([](auto fn) { srazky::ForEachField(fn); })), 9u);
  // A course and an examination of the training history: every item of
  // files 45 and 46, the record's place in its file being no item.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD045.txt", PlacesByKey([](auto fn) { kurs::ForEachField(fn); })), 6u);
  EXPECT_EQ(ExpectItemsLieOnFields("DFD046.txt", PlacesByKey([](auto fn) { lekprohl::ForEachField(fn); })), 3u);
  // A levy in memory is the four items of file 18.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD018.txt", PlacesByKey([](auto fn) { odvody::ForEachField(fn); })), 4u);
  // A posting template is the four items of file 92.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD092.txt", PlacesByKey([](auto fn) { pohpred::ForEachField(fn); })), 4u);
  // A company text is the six items of file 95.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD095.txt", PlacesByKey([](auto fn) { langstr::ForEachField(fn); })), 6u);
  // A liability insurance base is the seven items of file 42.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD042.txt", PlacesByKey([](auto fn) { ucezakpoj::ForEachField(fn); })), 7u);
  // A wage code conversion is the two items of file 23.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD023.txt", PlacesByKey([](auto fn) { emv::ForEachField(fn); })), 2u);
  // An accounting group is the ten items of file 6, its place in its file
  // being no item.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD006.txt", PlacesByKey([](auto fn) { zuctsk::ForEachField(fn); })), 10u);
}

}  // namespace
}  // namespace pel::payrolldata
