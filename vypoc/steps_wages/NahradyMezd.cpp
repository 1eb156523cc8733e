// Wage compensations of paid absence, sick days and free days.
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/wage_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace wages;

// SAZBA_PROSTOJ: the tariff hourly rate, hundredths of a crown.
std::int32_t SAZBA_PROSTOJ(TRunContext& ctx) {
  namespace pp = master::pp_row;
  // Sums an hourly rate over the employee's five wage rows, then adds the two hourly components
  // held in ctx. Those two are added even when no row counts as tariff.
  kontroly::TKmenVeta mz = ctx.Mz();
  const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  const std::int32_t fond = ctx.MP.ZFPDPLNY();
  std::int64_t soucet = 0;
  for (int radek = 1; radek <= 5; ++radek) {
    const int druh = mz.u8(master::Member(kmen::PP, radek, pp::DRUH));
    // Kind 17 always counts; 24 and 25 count only for organisation types 1 to 3, and 13 only with
    // its modification switched on.
    const bool tarifni = druh == 17 || (typorg >= 1 && typorg <= 3 && (druh == 24 || druh == 25)) ||
                         (Modifikace(ctx, kModifikace::TarifniPolozka13) && druh == 13);
    if (!tarifni) continue;
    const int typ = mz.u8(master::Member(kmen::PP, radek, pp::TYPSAZ));
    std::int32_t sazba = mz.i32(master::Member(kmen::PP, radek, pp::SAZBA));
    if (typ == 1) {
      soucet += sazba;
    } else if ((typ == 2 || typ == 4) && fond > 0) {
      if (SRozvrhem(kat) && (soust == 2 || soust == 3)) sazba = SAZBAZKRUVAZ(ctx, sazba);
      // The factor brings the result to hundredths of a crown: a rate of 30000 over a fund of
      // 16000 (160.00 hours) gives 18750, or 187.50 Kč an hour.
      soucet += R(10000.0 * sazba / fond);
    }
  }
  return To32(soucet + ctx.MZDAZAHOD + ctx.OSOHODHOD);
}

// The tariff hours at the tariff rate, the rest at the average (× percent).
std::int64_t TarifARest(TRunContext& ctx, std::int32_t hodiny, std::int32_t tarifem, std::int32_t prumer,
                        int procent) {
  std::int64_t castka = 0;
  if (tarifem > 0) castka += HodinySazba(tarifem, SAZBA_PROSTOJ(ctx));
  // The percentage reduces only this remainder; the tariff hours above are paid in full.
  castka += Procentem(std::int64_t{hodiny} - tarifem, prumer, procent);
  return castka;
}

}  // namespace

// Handles the one absence code in ctx.K and adds its amount to the month's totals, so a second
// call for the same code and month would count it twice.
void VYPOCET_NAHRAD_MEZD(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int k = ctx.K;
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  if (k == 14 && (kat == kKatZprac::SRozvrhem2 || kat == kKatZprac::BezRozvrhu3) && ctx.PR.ch(mzparam::NAHRADASVATEK) == 'N') return;
  // Holiday hours come from their own field, not from the per-code hours.
  std::int32_t hodiny = k == 14 ? mp.SVATEKPLAC() : mp.H(k);
  if (hodiny < 1) return;
  const std::int32_t prumer = mz.i32(kmen::PRUMZP);

  switch (k) {
    case 7:
      Add(mp.NAHRPREKORG(), TarifARest(ctx, hodiny, ctx.HODPROSTTARIFEM, prumer, ctx.PR.num(mzparam::PROCPROSTOJ)));
      return;
    case 11:
      Add(mp.NAHRSTUDIUM(), TarifARest(ctx, hodiny, ctx.HODSTUDTARIFEM, prumer, 100));
      return;
    case 13:
      Add(mp.NAHRREFUND(), TarifARest(ctx, hodiny, ctx.HODREFUNTARIFEM, prumer, 100));
      return;
    case 37: {
      const std::int32_t castka = Procentem(hodiny, prumer, ctx.PR.num(mzparam::PROCPOCASI));
      // The same amount goes into the total shared with code 7 and into a field of its own, so
      // adding the two fields together would count it twice.
      Add(mp.NAHRPREKORG(), castka);
      Add(mp.NAHRPOCASI37(), castka);
      return;
    }
    case 10: {
      if (mp.HODAKCEDETI() > 0) {
        namespace nr = master::nahr_row;
        std::int64_t akce = 0;
        for (int i = 1; i <= 7; ++i) {
          // The month alone decides: an event of an earlier year still counts.
          if (mz.date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, i, nr::DATUM)).MES == ctx.PR.u8(mzparam::MESZPRAC)) {
            akce += mz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, i);
          }
        }
        const std::int32_t strop = PRUMERNAHODPROPRACIDETI(ctx.Obdobi());
        // Event hours are paid at the employee's average, but no higher than the period's cap.
        const std::int32_t sazba = strop < prumer ? strop : prumer;
        mp.NAHRAKCEDETI() = HodinySazba(akce, sazba);
        Add(mp.NAHRPREKPRAC(), mp.NAHRAKCEDETI());
        // Hours not backed by a listed event move from paid to unpaid leave. With 2400 claimed and
        // 1600 listed, 800 move, and both hodiny and HODAKCEDETI drop by 800, which leaves their
        // difference below unchanged.
        if (akce < mp.HODAKCEDETI()) {
          const std::int64_t rozdil = mp.HODAKCEDETI() - akce;
          Add(mp.VOLNOPLACPRAC(), -rozdil);
          hodiny = To32(hodiny - rozdil);
          Add(mp.MIMVOLNONEPL(), rozdil);
          mp.HODAKCEDETI() = To32(akce);
        }
      }
      if (core::statutory::law_in_force(core::statutory::LawChange::kCompensationOfWorkWithChildren,
                                        ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC))) {
        // What remains after the HODPLACKS and event hours is paid at the full average, without
        // the cap.
        Add(mp.NAHRPREKPRAC(), HodinySazba(std::int64_t{hodiny} - mp.HODPLACKS() - mp.HODAKCEDETI(), prumer));
      }
      return;
    }
    default:
      break;
  }

  std::int32_t castka = HodinySazba(hodiny, prumer);
  // A zero average makes the amount zero, so the payroll clerk gets an instruction instead of a
  // silent nil.
  if (k == 14 && prumer == 0) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnanci nebyla vyplacena náhrada za svátek - chybí průměrný výdělek");
  }
  if (k == 38) castka = R(static_cast<double>(castka) * ctx.PR.num(mzparam::PROCNAHRADY) / 100.0);
  if (k == 14) Add(mp.NAHRSVATEK(), castka);
  if (k == 38) Add(mp.NAHRPRIVYLUCE(), castka);
}

void VYPOCET_NAHRADY_SICKDAYS(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  const int typ = ctx.PR.num(mzparam::TYPSICKDAYS);
  // Any other type gives 0 percent, hence no compensation.
  int procent = (typ == 1 || typ == 11) ? 100 : (typ == 2 || typ == 12) ? 75 : 0;
  // This modification overrides the percentage for units 1 and 2 only; other units keep the one
  // from the type.
  if (Modifikace(ctx, kModifikace::VernostniBonus)) {
    const std::int32_t utvar = mz.i32(kmen::UTVAR);
    if (utvar == 1) procent = 100;
    else if (utvar == 2) procent = 70;
  }
  const std::int32_t hod = ctx.MP.HODSICKDAYS();
  // When paid from the hourly wage, the percentage is not applied at all.
  const std::int32_t castka = Modifikace(ctx, kModifikace::ZdravotniVolnoZHodinoveMzdy) ? HodinySazba(hod, ctx.MZDAZAHOD)
                                                  : Procentem(hod, mz.i32(kmen::PRUMZP), procent);
  Add(ctx.MP.NAHRSICKDAYS(), castka);
}

void VYPOCET_NAHRADY_FREEDAYS(TRunContext& ctx) {
  // Unlike sick days, every type other than 2 pays the full average.
  const int procent = ctx.PR.num(mzparam::TYPFREEDAYS) == 2 ? 75 : 100;
  Add(ctx.MP.NAHRFREEDAYS(), Procentem(ctx.MP.HODFREEDAYS(), ctx.Mz().i32(kmen::PRUMZP), procent));
}

}  // namespace pel::vypoc
