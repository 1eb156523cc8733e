/*
 * Builds the starting state for one employee and offers the means to reach other employees'
 * records. NULOVANI_PRACOVNICH_POLI leads: it takes data from a concurrent partner, clears the
 * working fields, renews the holiday entitlement, derives the balances and classes the days, then
 * adjusts the average and insurance entry of those still employed. Balances must follow the
 * entitlement, and nothing may be stored in the working fields before they are cleared. The
 * remaining functions load rates, calendar data and single inputs into the same context for the
 * calculation steps. Records found by CtiZaznamDleId go back through PisZaznamNaPozici with the
 * position it returned.
 */
#include "vypoc/employee/EmployeeSetup.h"

#include <stdexcept>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/NarokDovolene.h"
#include "records/calendar/RocKal.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "core/dates/S_DATE.h"
#include "vypoc/output/OutputWriters.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/constants/minimalni_mzda.h"
#include "vypoc/context/zarucena_mzda.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

namespace kmen = master::kmen;
using kontroly::TKmenVeta;

// The row of the hourly minimum-wage table for the statutory weekly hours.
std::string Koruny(std::int32_t hundredths) { return kontroly::RS(hundredths / 100.0, 7, 2); }

// Step 1: what a concurrent employment takes over from its partner record.
void PrevzetiZeSouBehu(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  // Only a concurrent record, value 1, that is still employed takes anything over; without a
  // partner record it stays as it is.
  if (mz.u8(kmen::SOUBEH) != 1 || mz.u8(kmen::PRACSTAV) >= 20) return;
  kontroly::TKmenRecord partner_rec;
  int partner_pos = 0;
  if (!CtiZaznamDleId(ctx, mz.i32(kmen::SOUBEHOSCIS_ID), partner_rec, partner_pos)) return;
  TKmenVeta partner = partner_rec.f();
  mz.set_u8(kmen::REZIDENT, partner.u8(kmen::REZIDENT));
  // Pension data only fills a gap: a code of the record's own is kept. Codes 1 and 4 bring the
  // pension and entitlement dates, 2 and 3 the date of the disability pension.
  if (mz.u8(kmen::DUCHODCE) == 0 && partner.u8(kmen::DUCHODCE) != 0) {
    const std::uint8_t duchodce = partner.u8(kmen::DUCHODCE);
    mz.set_u8(kmen::DUCHODCE, duchodce);
    if (duchodce == 1 || duchodce == 4) {
      mz.set_u8(kmen::DUCHODD, partner.u8(kmen::DUCHODD));
      mz.set_u8(kmen::DUCHODM, partner.u8(kmen::DUCHODM));
      mz.set_u16(kmen::DUCHODR, partner.u16(kmen::DUCHODR));
      mz.set_u8(kmen::NAROKD, partner.u8(kmen::NAROKD));
      mz.set_u8(kmen::NAROKM, partner.u8(kmen::NAROKM));
      mz.set_u16(kmen::NAROKR, partner.u16(kmen::NAROKR));
    } else if (duchodce == 2 || duchodce == 3) {
      mz.set_date(kmen::INVALDUCHPOBIRANOD, partner.date(kmen::INVALDUCHPOBIRANOD));
    }
  }
  mz.set_u8(kmen::UCHAZECUP, partner.u8(kmen::UCHAZECUP));
  mz.set_u8(kmen::SLEVAINVAL, partner.u8(kmen::SLEVAINVAL));
  mz.set_u8(kmen::STUDUJICI, partner.u8(kmen::STUDUJICI));
  // The mark S travels both ways. If this record has it, the partner is changed and written back
  // at once; otherwise the partner's value is taken here.
  if (mz.u8(kmen::PRACSTAV) < 20 && mz.u8(kmen::STATUTARZAST) == 'S') {
    partner.set_u8(kmen::STATUTARZAST, 'S');
    PisZaznamNaPozici(ctx, partner_pos, partner_rec);
  } else {
    mz.set_u8(kmen::STATUTARZAST, partner.u8(kmen::STATUTARZAST));
  }
  // Can only switch the flag on; a partner with 0 leaves the value of this record.
  if (partner.u8(kmen::PRISPRIZIKKAT3) != 0) mz.set_u8(kmen::PRISPRIZIKKAT3, 1);
}

// Step 6: the class of every day of the month.
void TridyDnu(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int ym = core::MonthOrdinal(rok, ctx.PR.u8(mzparam::MESZPRAC));
  const int stav = mz.u8(kmen::PRACSTAV);
  // Limits both ends to days 1 to 31, so a range such as 1 to 0 sets nothing. Later calls
  // overwrite earlier ones, which makes their order matter.
  auto set_range = [&](int from, int to, std::uint8_t v) {
    for (int d = std::max(from, 1); d <= std::min(to, 31); ++d) ctx.DNYMESICE(d) = v;
  };
  // Class 1 runs from the insurance entry, 2 from the start of employment up to that entry, and 3
  // before the start. With a start on the 6th and an entry on the 10th of this month, days 1 to 5
  // get 3, days 6 to 9 get 2 and the rest 1.
  if (stav < 10) {
    const int vym = core::MonthOrdinal(mz.u16(kmen::VSTUPR), mz.u8(kmen::VSTUPM));
    const int nym = core::MonthOrdinal(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM));
    const int vden = mz.u8(kmen::VSTUPD);
    const int nden = mz.u8(kmen::NASTUPD);
    if (vym < ym) {
      set_range(1, 31, 1);
      if (nym == ym) set_range(1, nden - 1, 3);
    } else if (vym == ym) {
      set_range(vden, 31, 1);
      if (nym < ym && mz.u16(kmen::NASTUPR) == rok) {
        set_range(1, vden - 1, 2);
      } else if (nym == ym) {
        set_range(nden, vden - 1, 2);
        set_range(1, nden - 1, 3);
      }
    } else {
      if (nym < ym) {
        set_range(1, 31, 2);
      } else if (nym == ym) {
        set_range(1, nden - 1, 3);
        set_range(nden, 31, 2);
      }
    }
    // Set last so that it overrides the classes above. The exit date is the first day without
    // employment, so an exit on the 16th gives 0 from the 16th on.
    if (core::MonthOrdinal(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM)) == ym) set_range(mz.u8(kmen::VYSTUPD), 31, 0);
  } else if (stav == 10) {
    set_range(1, 31, 3);
  }
  if (mz.u16(kmen::NAROKR) != 0) {
    const int narym = core::MonthOrdinal(mz.u16(kmen::NAROKR), mz.u8(kmen::NAROKM));
    // Days with the pension entitlement are raised by 10, so class 1 becomes 11. An entitlement
    // starting in a later month gives 32, and the loop does not run.
    const int from = narym < ym ? 1 : (narym == ym ? mz.u8(kmen::NAROKD) : 32);
    for (int d = std::max(from, 1); d <= 31; ++d) ctx.DNYMESICE(d) = static_cast<std::uint8_t>(ctx.DNYMESICE(d) + 10);
  }
}

// Step 8: an average below the lowest hourly wage is raised to it.
void MinimalniPrumer(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t prumzp = mz.i32(kmen::PRUMZP);
  // An average of 0 means that none is stored, so there is nothing to raise.
  if (prumzp == 0) return;
  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  // The minimum wage for the statutory week is the starting bound; a tariff class may replace it
  // below.
  std::int32_t u = MinimalniMzdaHodinova(ctx, RadekTabMM(zakon));
  const std::uint8_t pracpomer = mz.u8(kmen::PRACPOMER);
  const std::uint8_t typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  std::string text;
  if (kontroly::JeDohoda(pracpomer)) {
    text = "POZOR! Průměrný hod.výdělek zaměstnance na DPP (DPČ) je menší než min.hod.mzda";
  } else if (typorg == 0 || typorg == 4) {
    text = "POZOR! Průměrný hod.výdělek zaměstnance je menší než min.hod.mzda";
  } else if (typorg >= 1 && typorg <= 3) {
    const int trida = mz.u8(kmen::TARIFTRIDA);
    if (trida != 0) {
      text = "POZOR! Průměrný hod.výdělek zaměstnance je menší než zaručená hod.mzda";
      const int g = SkupinaZarucenaMzdy(trida);
      // Class 7 belongs to group 3 and takes that row's rate. Without a group the minimum wage
      // stays, and a week of 0 must not reach the conversion, which divides by it.
      if (g != 0 && zakon != 0) {
        u = SazbaProZakonnyUvazek(ctx.TABZARMZD(g).SAZBA_HOD, zakon);
      }
    } else {
      text = "POZOR! Průměrný hod.výdělek zaměstnance je menší než minimální hod.mzda";
    }
  } else {
    return;
  }
  // An average equal to the bound is left alone and brings no note.
  if (prumzp < u) {
    ZAPIS_INSTRUKCE(ctx, text, "Zadaný průměr", Koruny(prumzp), "Nový průměr", Koruny(u));
    mz.set_i32(kmen::PRUMZP, u);
  }
}

// Step 9: a repeated employment continues the insurance entry of the old one.
void OpakovanyPomer(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  if (core::MonthOrdinal(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM)) !=
      core::MonthOrdinal(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC)))
    return;
  if (mz.i32(kmen::IDPROOPAKPOMER) <= 99) return;
  kontroly::TKmenRecord old_rec;
  int pos = 0;
  if (!CtiZaznamDleId(ctx, mz.i32(kmen::IDPROOPAKPOMER), old_rec, pos)) return;
  TKmenVeta old = old_rec.f();
  const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
  // The entry date is carried over only if kind and SPECPRACPOM agree and the new employment
  // starts on the old exit date. OpakovanyNastup applies the same conditions after the pay when it
  // takes over the insurance bases.
  if (old.u8(kmen::PRACPOMER) == mz.u8(kmen::PRACPOMER) && mz.u8(kmen::PRACPOMER) != kPracPomer::Dpp &&
      old.u8(kmen::SPECPRACPOM) == spec && (spec == 0 || spec == 1 || spec == 5) &&
      mz.u8(kmen::NASTUPD) == old.u8(kmen::VYSTUPD) && mz.u8(kmen::NASTUPM) == old.u8(kmen::VYSTUPM) &&
      mz.u16(kmen::NASTUPR) == old.u16(kmen::VYSTUPR)) {
    mz.set_u8(kmen::VSTUPD, old.u8(kmen::VSTUPD));
    mz.set_u8(kmen::VSTUPM, old.u8(kmen::VSTUPM));
    mz.set_u16(kmen::VSTUPR, old.u16(kmen::VSTUPR));
  }
}

// Step 3: the yearly holiday entitlement is recomputed when the month may
// have changed it.
void NarokNaDovolenou(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  if (ctx.RKAL == nullptr) return;
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  bool prepocet = false;
  if (mz.u8(kmen::PRACSTAV) < 20 && SRozvrhem(kat) && mz.u8(kmen::KATPRODOV) != 9) {
    // Reasons to recompute: an exit, December, an agreement with at least 8000 hundredths of hours
    // worked, or an entitlement that differs from the one kept for the previous month. January has
    // no previous month to compare.
    prepocet = mz.u8(kmen::VYSTMES) == 1 || mes == 12 ||
               (kontroly::JeDohoda(pp) && mz.i32(kmen::DOVHODODPRAC) > 7999) ||
               (mes >= 2 && mes <= 13 && mz.i16(kmen::ROCNARDOVVMES, std::min(mes - 1, 12)) != mz.i16(kmen::ROCNINAROKDOV));
  }
  // A start that refers to an earlier employment is recomputed whatever the category.
  if (mz.u8(kmen::NASTUPM) == mes && mz.u16(kmen::NASTUPR) == rok && mz.i32(kmen::IDPROOPAKPOMER) > 99) prepocet = true;
  if (!prepocet || mes < 1 || mes > 12) return;
  kontroly::STANOVENINAROKUNADOVOLENOU(mz, NarokDovParams(ctx, rok, mes), *ctx.RKAL, 1);
}

}  // namespace

// Gathers the run's settings for the entitlement calculation in one place, so that the set-up and
// the takeover after the pay work from the same values.
kontroly::TNarokDovParams NarokDovParams(TRunContext& ctx, int rok, int mes) {
  kontroly::TNarokDovParams p;
  p.year = rok;
  p.month = mes;
  p.rocninarokdovkat2 = static_cast<std::int16_t>(ctx.PR.num(mzparam::ROCNINAROKDOVKAT2));
  p.typorganizace = ctx.PR.u8(mzparam::TYPORGANIZACE);
  p.dovkratitzaabsenci = static_cast<std::uint8_t>(ctx.PR.num(mzparam::DOVKRATITZAABSENCI));
  return p;
}

bool CtiZaznamDleId(TRunContext& ctx, std::int32_t id, kontroly::TKmenRecord& record, int& list_position) {
  // The search moves the position in the index that the run itself uses, so it is remembered here
  // and put back after the read. A position of 0 is not restored.
  const int kept = ctx.MZDYNDX.IDX_POS();
  if (!ctx.MZDYNDX.NAJDIVSEZNAMUPRACOVNIKUID(id, ctx.MZDYNDX.POCETVETIDX())) return false;
  list_position = ctx.MZDYNDX.IDX_POS();
  const std::int32_t fpos = ctx.MZDYNDX.Entry(list_position).FPOS;
  // A record that names itself is read into MZ to be computed, so that this
  // reads it as stored; one computed in place cannot be read so here.
  if (fpos == ctx.MzInPlaceFpos()) throw std::logic_error("záznam počítaný na místě čten podle ID");
  ctx.files.KMEN->ReadEmployee(fpos, record);
  if (kept != 0) ctx.MZDYNDX.SetIDX_POS(kept);
  return true;
}

// The position must come from CtiZaznamDleId; the index turns it into the place in the file. The
// record being computed in place is refused, since this write would compete with the one made from
// the working copy.
void PisZaznamNaPozici(TRunContext& ctx, int list_position, const kontroly::TKmenRecord& record) {
  const std::int32_t fpos = ctx.MZDYNDX.Entry(list_position).FPOS;
  if (fpos == ctx.MzInPlaceFpos()) throw std::logic_error("záznam počítaný na místě zapsán podle pozice");
  ctx.files.KMEN->WriteEmployee(fpos, record);
}

void NULOVANI_PRACOVNICH_POLI(TRunContext& ctx) {
  // Runs before the state is copied below, as it may change the record.
  PrevzetiZeSouBehu(ctx);
  TKmenVeta mz = ctx.Mz();

  // Everything stored in the working fields earlier is lost here, so the assignments follow it.
  ctx.ClearEmployeeWork();
  ctx.HODPODMINKASLEVA = 138;
  ctx.PRACSTAV = mz.u8(kmen::PRACSTAV);
  ctx.SOUBEH = mz.u8(kmen::SOUBEH) == 1;

  NarokNaDovolenou(ctx);
  // The balances come from the record as stored: a damaged value must stop
  // the run with its name, not wrap into a wrong balance.
  auto mimo = [](const char* co) {
    return [co](std::int64_t v) { return std::string("Hodnota mimo rozsah ") + co + ": " + std::to_string(v); };
  };
  // The first operand is 64 bits wide, which makes the whole sum so; an excess is then caught on
  // narrowing and not lost in the addition. Placed after the entitlement step so that a renewed
  // entitlement counts.
  ctx.ZUSTATDOVHOD = checked_narrow<std::int32_t>(
      std::int64_t{mz.i32(kmen::DOVNAROKHOD)} + mz.i32(kmen::DOVUPRAVAHOD) + mz.i32(kmen::DOVPREVODHOD) +
          mz.i32(kmen::DOVDODATKOVAHOD) - mz.i32(kmen::DOVCERPANIHOD) - mz.i32(kmen::DOVKRACABSENCEHOD),
      mimo("ZUSTATDOVHOD"));
  // The difference of two 16-bit values always fits 32 bits, so the range can be tested before it
  // is stored in 16.
  const std::int32_t z2020 = mz.i16(kmen::DOVZUSTAT2020) - mz.i16(kmen::DOVCERPANI2020);
  if (z2020 < INT16_MIN || z2020 > INT16_MAX) throw core::RangeError("Hodnota mimo rozsah ZUSTATDOV2020");
  ctx.ZUSTATDOV2020 = static_cast<std::int16_t>(z2020);
  ctx.ZUSTATDOVLONSKE = checked_narrow<std::int32_t>(
      std::int64_t{mz.i32(kmen::DOVZUSTPREDCHROKYHOD)} - mz.i32(kmen::DOVCERPANILONSKEHOD), mimo("ZUSTATDOVLONSKE"));
  const std::uint8_t katzprac = mz.u8(kmen::KATZPRAC);
  if (katzprac == 1 || katzprac == 2) {
    const std::int32_t prev = checked_narrow<std::int32_t>(
        std::int64_t{mz.i32(kmen::DOVPREVODHOD)} - mz.i32(kmen::DOVCERPANIHOD), mimo("HODDOVPREV"));
    // More hours taken than carried over leaves nothing of them, so a negative rest becomes 0.
    ctx.HODDOVPREV = prev > 0 ? prev : 0;
  }

  TridyDnu(ctx);

  // Slot 13 is emptied for those who have left as well, hence before the return; OpakovanyNastup
  // later adds to it.
  mz.set_u8(kmen::KDNYPRUMNP, 0, 13);
  mz.set_i32(kmen::VYMZAKLNP, 0, 13);
  if (ctx.PRACSTAV > 19) return;

  MinimalniPrumer(ctx);
  OpakovanyPomer(ctx);
}

// Clears the sickness fields in the master record itself, not in the context, so the zeros are
// stored with the record.
void NULOVANI_HODNOT_PRO_VYPOCET_NP(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  mz.set_i16(kmen::KDNYNEMOC, 0);
  mz.set_u16(kmen::PDNYNEMOC, 0);
  mz.set_u8(kmen::NEPLACNEM, 0);
  mz.set_u8(kmen::KODNEMOCI, 0);
}

// Turns the agreed wage into hourly rates and a monthly base, then copies the month's hours and
// days from the calendar record into the month items.
void ZAKLADNI_CASOVE_INFORMACE(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t fond = ctx.KL.i32(payrolldata::rozpd::HODZFPDPLNY);
  const std::int32_t zaklad = mz.i32(kmen::MZDZAKLAD);
  const std::int32_t osohod = mz.i32(kmen::OSOHOD);
  const bool mod40 = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::OsobniOhodnoceniVeMzde;
  // The hours are in hundredths and the rate in hundredths of a crown, hence the factor 10000:
  // 30000 / 16800 gives 17857, or 178.57 an hour. With no hours the rates are left alone, but the
  // base is still set. The flag folds the personal supplement into the wage.
  auto mesicni = [&](bool with_mod40) {
    if (fond > 0) {
      if (with_mod40) {
        ctx.MZDAZAHOD = kontroly::ROUNDORIG(static_cast<double>(zaklad + osohod) / fond * 10000.0);
        ctx.OSOHODHOD = 0;
      } else {
        ctx.MZDAZAHOD = kontroly::ROUNDORIG(static_cast<double>(zaklad) / fond * 10000.0);
        ctx.OSOHODHOD = kontroly::ROUNDORIG(static_cast<double>(osohod) / fond * 10000.0);
      }
    }
    ctx.ZAKLADNIMZDA = zaklad + (with_mod40 ? osohod : 0);
  };
  switch (mz.u8(kmen::MZDSOUST)) {
    case 0: mesicni(mod40); break;
    // The amounts are already hourly rates and are taken over without conversion.
    case 1:
      ctx.MZDAZAHOD = zaklad;
      ctx.OSOHODHOD = osohod;
      break;
    case 2: {
      const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
      const std::int32_t skut = mz.i16(kmen::SKUTUVAZEK);
      // Full working time needs no proration; a statutory week of 0 also goes this way, which
      // avoids dividing by it.
      if (zakon == skut || zakon == 0) {
        mesicni(false);
        break;
      }
      const double podil = static_cast<double>(skut) / zakon;
      if (fond > 0) {
        ctx.MZDAZAHOD = kontroly::ROUNDORIG(zaklad * podil / fond * 10000.0);
        ctx.OSOHODHOD = kontroly::ROUNDORIG(osohod * podil / fond * 10000.0);
      }
      const bool tarif = mz.u8(kmen::TARIFST) != 0 && mz.u8(kmen::TARIFTRIDA) != 0 && mz.u8(kmen::STUPNICEPT) != 0;
      // A tariff wage prorated to the working time is rounded up, any other to the nearest crown.
      ctx.ZAKLADNIMZDA = tarif ? kontroly::RoundUp(zaklad * podil) : kontroly::ROUNDORIG(zaklad * podil);
      break;
    }
    default: break;
  }
  ctx.MP.ZFPDSKUTECNY() = ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT);
  ctx.MP.ZFPDPLNY() = fond;
  ctx.MP.HODNOC() = ctx.KL.i32(payrolldata::rozpd::HODNOC);
  ctx.MP.SVATEKPLAC() = ctx.KL.i32(payrolldata::rozpd::HODSVATEK);
  ctx.PD.SVATEKPLAC() = ctx.KL.u8(payrolldata::rozpd::DNYSVATEK);
  ctx.KD.SVATEKPLAC() = ctx.KL.u8(payrolldata::rozpd::DNYSVATEK);
  ctx.PD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYPRAC);
  ctx.KD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYKALEND);
  ctx.PD.POCETNEPRAC() = ctx.KL.u8(payrolldata::rozpd::DNYNEPRAC);
  ctx.PD.POCET2SM() = ctx.KL.u8(payrolldata::rozpd::DNY2SM);
  ctx.PD.POCET3SM() = ctx.KL.u8(payrolldata::rozpd::DNY3SM);
  ctx.PD.POCET4SM() = ctx.KL.u8(payrolldata::rozpd::DNY4SM);
}

// Unpacks the input item at position K, counted from 1, into the single fields that the
// calculation steps read.
void PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(TRunContext& ctx) {
  // Both the fixed bound of 70 and the real number of items are checked, so a wrong K stops the
  // run before anything is read.
  if (ctx.K < 1 || ctx.K > 70 || ctx.K > static_cast<int>(ctx.MVT.size())) {
    throw core::RangeError("Index mimo rozsah pole MVT: " + std::to_string(ctx.K));
  }
  const kontroly::TVetaMesp& item = ctx.MVT[static_cast<std::size_t>(ctx.K - 1)];
  const std::uint16_t kod = item.u16(payrolldata::mesp::KOD);
  // The stored code joins two numbers: 2021 splits into code 21 and type 2.
  ctx.KODODCH = static_cast<std::uint16_t>(kod % 1000);
  ctx.TYPODCH = static_cast<std::uint8_t>(kod / 1000);
  ctx.DENZAC = item.u8(payrolldata::mesp::DENZAC);
  ctx.DENKON = item.u8(payrolldata::mesp::DENKON);
  // Codes above 200 carry an income code in place of hours and days; the fields of the other group
  // are not reset here.
  if (ctx.KODODCH > 200) {
    ctx.KODPRIJ = item.i32(payrolldata::mesp::KODPRIJ);
    ctx.KODVYSTB = item.u8(payrolldata::mesp::KODVYSTB);
  } else {
    ctx.HODODCH = item.i32(payrolldata::mesp::HOD);
    ctx.POCDNU = item.i16(payrolldata::mesp::DNU);
  }
  ctx.ZVLDNP = item.u16(payrolldata::mesp::ZVLDNP);
  // One stored value serves under three names; the kind of item decides which of them applies.
  ctx.OBDOBI = ctx.ZVLDNP;
  ctx.VERITEL = ctx.ZVLDNP;
  ctx.KCODCH = item.i32(payrolldata::mesp::KC);
}

void OPRAVYODPRACDOBY(TRunContext& ctx) {
  // Each overtime correction goes to its own item and to the total, so that the two stay in step.
  for (int k = 24; k <= 26; ++k) {
    ctx.MP.H(k) += ctx.OPRAVYPRESCAS_(k);
    ctx.MP.HODCELKEM() += ctx.OPRAVYPRESCAS_(k);
  }
  ctx.MP.HODCELKEM() += ctx.OPRAVAHOD;
  ctx.MP.HODSMENA() += ctx.OPRAVAHOD;
  // Added in 32 bits so that a count too large for the 16-bit field is seen before it is stored.
  const std::int32_t dny = ctx.PD.POCETODPRDNU() + ctx.OPRAVADNU;
  if (dny > INT16_MAX) throw core::RangeError("Hodnota mimo rozsah POCETODPRDNU");
  ctx.PD.POCETODPRDNU() = static_cast<std::int16_t>(dny);
}

}  // namespace pel::vypoc
