#include "vypoc/output/OutputWriters.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

namespace kmen = master::kmen;

// A text of the program in the file's form: the program's code page, then
// the stored-text scrambler. Valid until the next call.
const std::string& Stored(TRunContext& ctx, std::string_view utf8) {
  // Most of the eight detail texts are empty, and stay so in both forms.
  static const std::string kEmpty;
  if (utf8.empty()) return kEmpty;
  TRunContext::TStoredTexts& cache = ctx.instruction_texts;
  const bool scrambled = core::StoredTextScrambling();
  // A run whose texts differ from employee to employee (names, amounts)
  // keeps no more than a few hundred of them.
  constexpr std::size_t kKept = 512;
  if (cache.scrambled != scrambled || cache.texts.size() >= kKept) {
    cache.texts.clear();
    cache.scrambled = scrambled;
  }
  cache.key.assign(utf8);
  if (const auto found = cache.texts.find(cache.key); found != cache.texts.end()) return found->second;
  return cache.texts.emplace(cache.key, kontroly::JXRKODUJSTR(core::FromUtf8(core::CodeTable::Kamenicky, utf8)))
      .first->second;
}

kontroly::TPeriodFile& Open(const std::unique_ptr<kontroly::TPeriodFile>& file, const char* name) {
  if (!file) throw kontroly::TGorvaxFileError(name, "Soubor není otevřen");
  return *file;
}

template <class Rec>
void Append(kontroly::TPeriodFile& file, const Rec& r) {
  file.Write(file.RecordCount(), r.Span());
}

bool WarnsWhenUnpaid(std::uint8_t druh) {
  return (druh >= 3 && druh <= 10) || (druh >= 12 && druh <= 16) || druh == 24 || (druh >= 28 && druh <= 45) ||
         druh == 47 || (druh >= 61 && druh <= 90);
}

}  // namespace

void ZAPIS_INSTRUKCE(TRunContext& ctx, std::string_view text, std::string_view d1, std::string_view k1,
                     std::string_view d2, std::string_view k2, std::string_view d3, std::string_view k3,
                     std::string_view d4, std::string_view k4) {
  // TISKOVE_RADKY_INSTRUKCE.
  TVetaMzInstr r;
  kontroly::TKmenVeta mz = ctx.Mz();
  r.set(instr::UTVAR, mz.i32(kmen::UTVAR));
  r.set(instr::OSCIS, mz.i32(kmen::OSCIS));
  r.set(instr::JMENOIDX, mz.text_view(kmen::JMENOIDX));
  std::uint8_t typ = 1;
  if (ctx.VYPOCETHRUBYCHMEZD) typ = 2;
  if (ctx.KONCIPP) typ = 20;
  r.set(instr::TYPINSTR, typ);
  r.set(instr::POPIS, Stored(ctx, text));
  const std::string_view pairs[4][2] = {{d1, k1}, {d2, k2}, {d3, k3}, {d4, k4}};
  for (int i = 0; i < 4; ++i) {
    r.set(instr::DETAIL_TEXT, i + 1, Stored(ctx, pairs[i][0]));
    r.set(instr::DETAIL_VALUE, i + 1, Stored(ctx, pairs[i][1]));
  }
  Append(Open(ctx.files.INSTR, "MZ_INSTR.DTA"), r);
}

void ZAPIS_VETY_NAHRAD(TRunContext& ctx, std::int32_t vyp_prum_np) {
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaNahradPriPN& r = ctx.NAHPN;
  r.set(payrolldata::nahpn::MESIC, ctx.PR.u8(mzparam::MESZPRAC));
  r.set(payrolldata::nahpn::UTVAR, mz.i32(kmen::UTVAR));
  r.set(payrolldata::nahpn::ID_ZAM, mz.i32(kmen::ID_ZAM));
  r.set(payrolldata::nahpn::DOS_NAROZEND, mz.u8(kmen::NAROZEND));
  r.set(payrolldata::nahpn::DOS_NAROZENM, mz.u8(kmen::NAROZENM));
  r.set(payrolldata::nahpn::DOS_NAROZENR, mz.u16(kmen::NAROZENR));
  r.set(payrolldata::nahpn::DOS_POHLAVI, mz.u8(kmen::POHLAVI));
  r.set(payrolldata::nahpn::VYPPRUMNP, vyp_prum_np);
  Append(Open(ctx.files.NAHPN, "MZ_NAHPN.DTA"), r);
  if (ctx.PR.u8(mzparam::CISLOVATNAHR) != 0 && r.i32(payrolldata::nahpn::NAHRADAVYPLAC) != 0 && r.ch(payrolldata::nahpn::KODM) == 'V') {
    ctx.PR.set_i32(mzparam::PORCISNAHRMES, ctx.PR.i32(mzparam::PORCISNAHRMES) + 1);
  }
}

void ZAPIS_VETY_SRAZEK_SRT(TRunContext& ctx, const TSrazkaProTisk& s) {
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaSrazekProTisk r;
  r.set(payrolldata::sraz::ID_ZAM, mz.i32(kmen::ID_ZAM));
  r.set(payrolldata::sraz::UTVAR, mz.i32(kmen::UTVAR));
  r.set(payrolldata::sraz::OSCIS, mz.i32(kmen::OSCIS));
  // The name in 28 characters, cut or filled with spaces.
  const std::string_view ulozene = mz.text_view(kmen::JMENOIDX);
  std::array<char, 28> jmeno;
  jmeno.fill(' ');
  std::copy_n(ulozene.data(), std::min(ulozene.size(), jmeno.size()), jmeno.data());
  r.set(payrolldata::sraz::JMENO, std::string_view(jmeno.data(), jmeno.size()));
  r.set(payrolldata::sraz::DRUH, s.DRUH);
  r.set(payrolldata::sraz::SRAZKA, s.SRAZKA);
  r.set(payrolldata::sraz::NEDOPLATEK, s.NEDOPLATEK);
  r.set(payrolldata::sraz::ZUSTATEK, s.ZUSTATEK);
  r.set(payrolldata::sraz::VERITEL, s.VERITEL);
  r.set(payrolldata::sraz::CISDOKL, s.CISDOKL);
  std::uint8_t druhzam = 0;
  if (mz.u8(kmen::KATZUCT) == 6) druhzam = 3;
  else if (mz.u8(kmen::PRACPOMER) == kPracPomer::Dpp) druhzam = 2;
  r.set(payrolldata::sraz::DRUHZAM, druhzam);
  r.set(payrolldata::sraz::PENUSTAV, s.PENUSTAV);
  r.set(payrolldata::sraz::VYSTUP, s.VYSTUP);
  r.set(payrolldata::sraz::DOSUDUHRAZENO, s.DOSUDUHRAZENO);
  r.set(payrolldata::sraz::DOPLNENI, s.DOPLNENI);
  r.set(payrolldata::sraz::POZNAMKA, s.POZNAMKA);
  r.set(payrolldata::sraz::DEPONOVANO, s.DEPONOVANO);
  r.set(payrolldata::sraz::DATUMDORUCENI, s.DATUMDORUCENI);
  r.set(payrolldata::sraz::CISLORADKU, s.CISLORADKU);
  Append(Open(ctx.files.SRAZ, "MZ_SRAZ.DTA"), r);

  if (WarnsWhenUnpaid(s.DRUH) && s.NEDOPLATEK > 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR! Srážka" + kontroly::LS(s.DRUH, 3) + " nebyla uhrazena v plné výši", "Uhrazeno",
                    kontroly::LS(s.SRAZKA, 6), "Nedoplatek", kontroly::LS(s.NEDOPLATEK, 6));
  }
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::OsobniOhodnoceniVeMzde && s.NEDOPLATEK > 0 && s.SRAZKA < s.ZUSTATEK &&
      (s.DRUH == 24 || s.DRUH == 74)) {
    ZAPIS_INSTRUKCE(ctx, "UPOZORNĚNÍ!", s.DRUH == 24 ? "Příspěvek M89" : "Příspěvek M88",
                    kontroly::LS(s.ZUSTATEK, 6), "Snižte o", kontroly::LS(s.ZUSTATEK - s.SRAZKA, 6));
  }
}

}  // namespace pel::vypoc
