// Agreements: the weekly working time of an agreement to perform work, and
// the checks of an agreement whose income became insured (health insurer
// and birth number) into the protocol of the run.
#include <string>
#include "core/statutory/statutory_values.h"

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

// One line of MZ_CHYBY.DTA; the protocol is open in run mode 1 only, and
// other runs have nowhere to write it.
void ZapisProtokolu(TRunContext& ctx, std::int32_t cislo, const std::string& text) {
  if (!ctx.files.CHYBY) return;
  kontroly::TVetaProtokoluChyb r;
  r.Set(ctx.Mz().i32(kmen::OSCIS), cislo, text);
  ctx.files.CHYBY->Write(ctx.files.CHYBY->RecordCount(), r.Span());
}

// The birth number against the date of birth, and the check digit of a
// ten-digit number.
void PRIP_ZAPIS_DPP_DPC_ZMR_RODCISVSNAROZEN(TRunContext& ctx, const std::string& druh) {
  TKmenVeta mz = ctx.Mz();
  if (mz.u8(kmen::KATZPRAC) > 8 || mz.u8(kmen::CIZINEC) != 0) return;
  std::int32_t ocekavane = (mz.u16(kmen::NAROZENR) % 100) * 10000 + mz.u8(kmen::NAROZENM) * 100 + mz.u8(kmen::NAROZEND);
  if (mz.u8(kmen::POHLAVI) == 1) ocekavane += 5000;
  const std::string prvni = kontroly::JXRDEKODUJSTR(mz.text_view(kmen::RODNECIS1));
  const std::int32_t cislo = kontroly::SL(prvni);
  if (cislo != ocekavane) {
    ZapisProtokolu(ctx, 3114, druh + ": rodné číslo neodpovídá datu narození");
    return;
  }
  if (cislo <= 540000) return;
  // Stored bytes, digits only in a sound record: padded with blanks, which
  // read as '0'.
  std::string prvni6 = prvni;
  prvni6.resize(6, ' ');
  std::string druha4 = kontroly::JXRDEKODUJSTR(mz.text_view(kmen::RODNECIS2));
  druha4.resize(4, ' ');
  const std::string cifry = prvni6 + druha4;
  int suda = 0;
  int licha = 0;
  bool ciselne = true;
  for (std::size_t i = 0; i < cifry.size(); ++i) {
    char c = cifry[i] == ' ' ? '0' : cifry[i];
    if (c < '0' || c > '9') {
      ciselne = false;
      break;
    }
    ((i + 1) % 2 == 0 ? suda : licha) += c - '0';
  }
  if (!ciselne || (suda - licha) % 11 != 0) {
    ZapisProtokolu(ctx, 3114, druh + ": chybná druhá část rodného čísla");
  }
}

}  // namespace

void ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(TRunContext& ctx, const std::string& druh, std::int32_t prijem,
                                   std::int32_t limit) {
  if (ctx.Mz().u8(kmen::POJISTOVNA) < 100) {
    ZapisProtokolu(ctx, 3285,
                   druh + ": příjem překročil stanovenou mez, zadejte kód ZP (" + kontroly::LS(prijem, 7) +
                       "Kč > " + kontroly::LS(limit, 5) + "Kč)");
  }
  PRIP_ZAPIS_DPP_DPC_ZMR_RODCISVSNAROZEN(ctx, druh);
}

void VYPOCETTYDENNIHOUVAZKUDPP(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const int y = ctx.PR.u16(mzparam::ROKZPRAC);
  const int m = ctx.PR.u8(mzparam::MESZPRAC);
  const int vd = mz.u8(kmen::VYSTUPD), vm = mz.u8(kmen::VYSTUPM), vr = mz.u16(kmen::VYSTUPR);
  if (vd == 1 && vm == 1 && vr == y) {
    ZAPIS_INSTRUKCE(ctx, "Ukončená dohoda o provedení práce - zadejte skutečný týdenní úvazek ");
    mz.set_i32(kmen::TPD_Q, mz.i32(kmen::TPD_MINQ));
    return;
  }
  mz.set_i32(kmen::TPD_Q, 0);
  const bool odchazi = mz.u8(kmen::VYSTMES) == 1;
  const double dny_roku = kontroly::PRESTUPNY(y) ? 366.0 : 365.0;

  const int nd = mz.u8(kmen::NASTUPD), nm = mz.u8(kmen::NASTUPM), nr = mz.u16(kmen::NASTUPR);
  const bool letos = nr == y;
  const int od_d = nr < y ? 1 : nd, od_m = nr < y ? 1 : nm, od_r = nr < y ? y : nr;
  const int do_d = odchazi ? vd : 1, do_m = odchazi ? vm : 1, do_r = odchazi ? vr : y + 1;
  const int dny = kontroly::DNY_OD_DO(od_r, od_m, od_d, do_r, do_m, do_d) - 1;
  if (dny > 0 && std::int64_t{dny} * 1200 < mz.i32(kmen::AKTDOHODAODPRHOD)) {
    mz.set_i32(kmen::AKTDOHODAODPRHOD, dny * 1200);
  }
  const std::int32_t hodiny = mz.i32(kmen::AKTDOHODAODPRHOD);

  const core::TYPDATUM skut = mz.date(kmen::SKUTVYSTUP);
  double mesice = 0.0;
  if ((letos && nd != 1) || do_d != 1) {
    mesice = dny / (dny_roku / 12.0);
  } else if (!letos) {
    mesice = odchazi ? skut.MES : 12;
  } else {
    mesice = odchazi ? skut.MES - nm + 1 : 13 - nm;
  }
  const bool od_kvetna_2026 = core::statutory::law_in_force(core::statutory::LawChange::kHolidayWorkRules, y, m);
  if (od_kvetna_2026 && odchazi && skut.ROK == nr && skut.MES == nm) mesice = 1;
  if (m == 12 && letos && nm == 12 && !odchazi) mesice = 1;

  // A month count of 0 (or below, from dates out of order) has no weekly
  // time to give.
  double tydne = mesice > 0 ? hodiny / mesice / 4.348 : divide_or_zero(ctx, hodiny, 0.0, "počet měsíců dohody");
  if (tydne > 4000.0) tydne = 4000.0;

  if (odchazi) {
    if (hodiny != 0) {
      ZAPIS_INSTRUKCE(ctx, "Ukončená dohoda o provedení práce", "Vypočtený týd.úvazek:",
                      kontroly::RS(tydne / 100.0, 6, 2));
    } else {
      ZAPIS_INSTRUKCE(ctx, "Ukončená dohoda o provedení práce - chybí odpracované hodiny ");
    }
  }
  mz.set_i32(kmen::TPD_Q, kontroly::RoundUp(tydne * 10.0));
}

}  // namespace pel::vypoc
