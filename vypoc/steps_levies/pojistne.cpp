// Social and health insurance of the month: the bases, the employee's
// premiums deducted from pay, the employer's premiums, the discounts, the
// annual ceiling of the social base and the minimum health base.
#include <algorithm>

#include "core/dates/S_DATE.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/context/kody.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/sleva_pojistneho.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_wages/steps_wages.h"

namespace pel::vypoc {
namespace {

using namespace levies;
using kontroly::RoundEmployeeSocialPremium;
using kontroly::RoundPremium;
using kontroly::RoundUp;
using kontroly::ROUNDORIG;

// Values that hold for this calculation only. rok is the year whose participation limits apply,
// which can be earlier than the processed year for a leaver. srazitzdrav is a copy, so overriding
// it for one month leaves the master record alone.
struct TPojState {
  std::uint16_t rok = 0;
  std::uint8_t srazitzdrav = 0;  // SRAZITZDRAVPOJ of the month
};

// Adds to zaklad the wage items flagged 'A' and, with with_z, also those flagged 'Z', which count
// for health insurance but not for social. The amount already in zaklad is kept, so callers can
// continue a running sum.
void ZakladPolozek(TRunContext& ctx, std::int32_t& zaklad, bool with_z, const char* what) {
  // An item without an amount adds nothing: its flags are not asked.
  const std::span<const std::int32_t> polozky = ctx.MP.Ms(10, 96);
  for (int i = 10; i <= 96; ++i) {
    const std::int32_t m = polozky[static_cast<std::size_t>(i - 10)];
    if (m != 0 && (ctx.TAB_SOCPOJ.Is(i, 'A') || (with_z && ctx.TAB_SOCPOJ.Is(i, 'Z')))) Add(zaklad, m, what);
  }
}

// Mandatory employer contribution of risk category 3 (items 88 and 89 of
// rate type 20), with its tax-free part up to the yearly limit.
void PovinnyPrispevekKat3(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  // The base is read once, before any row adds its taxable part to ZAKLPOJSOC, so every row is
  // worked out from the same base.
  const std::int64_t zaklad = std::int64_t{mp.ZAKLPOJSOC()} + mz.i32(kmen::ZAKLSOCPOJSOUBEH);
  for (int i = 1; i <= 5; ++i) {
    const std::uint8_t druh = mz.u8(master::Member(kmen::PP, i, master::pp_row::DRUH));
    if ((druh != 88 && druh != 89) || mz.u8(master::Member(kmen::PP, i, master::pp_row::TYPSAZ)) != 20) continue;
    const std::int32_t sazba = mz.i32(master::Member(kmen::PP, i, master::pp_row::SAZBA));
    // sazba is in hundredths of a percent: a base of 30 000 with 400, which is 4.00 percent, gives
    // 1 200.
    const std::int32_t prispevek = RoundUp(static_cast<double>(zaklad) / 100.0 * sazba / 100.0);
    if (prispevek <= 0) continue;
    if (druh == 88) Add(mp.POVPRISPM88RIZIKO3(), prispevek, "POVPRISPM88RIZIKO3");
    else Add(mp.POVPRISPM89RIZIKO3(), prispevek, "POVPRISPM89RIZIKO3");
    ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, druh == 88 ? 74 : 24, prispevek);
    // The sum is taken again for every row, because the tax-free part of an earlier row has
    // meanwhile raised PRISPDPS or PRISPPPUCET and used up some of the limit.
    const std::int64_t ostatni = std::int64_t{mz.i32(kmen::PRISPZIVPOJ)} + mp.PRISPPP() + mp.DIP() +
                                 mp.PRISPZIVOTPOJ() + mp.PRISPDPS() + mp.PRISPPPUCET() + mp.PRISPPDP();
    const std::int64_t volno = std::max<std::int64_t>(0, NEZDZIVPENSPOJ(ctx.Obdobi()) - ostatni);
    // With a contribution of 1 200 and 500 left of the limit, 500 is tax-free and 700 is taxable.
    const std::int32_t nedan = static_cast<std::int32_t>(std::min<std::int64_t>(prispevek, volno));
    const std::int32_t zdan = prispevek - nedan;
    Add(mp.ZDANCASTM87M89(), zdan, "ZDANCASTM87M89");
    // The caller added ZDANCASTM87M89 to the social base before this call, so the new taxable part
    // has to be added to that base directly. The health base is computed later and picks it up
    // through ZDANCASTM87M89.
    Add(mp.ZAKLPOJSOC(), zdan, "ZAKLPOJSOC");
    if (druh == 88) {
      Add(mp.PRISPDPS(), nedan, "PRISPDPS");
      Add(mp.NEDANM88(), nedan, "NEDANM88");
    } else {
      Add(mp.PRISPPPUCET(), nedan, "PRISPPPUCET");
      Add(mp.NEDANM89(), nedan, "NEDANM89");
    }
    mz.set_u8(kmen::PRISPRIZIKKAT3, 1);
  }
}

// The figures of the employer's premium discount, summed on the person's main record.
void SoucetProSlevu(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  TKmenRecord partner_rec{platform::ForOverwrite{}};
  int partner_pos = 0;
  const bool partner = ctx.SOUBEH && CtiHlavniZaznam(ctx, partner_rec, partner_pos);
  // target refers either to the copy of the partner record or to the employee's own. The copy has
  // to be written back at the end, or the sums added to it are lost.
  TKmenVeta target = partner ? partner_rec.f() : mz;
  // Weekly hours are summed only for relations with PRACSTAV below 10, so a leaver's late pay does
  // not raise the person's working time.
  if (mz.u8(kmen::PRACSTAV) < 10) AddMz(target, kmen::SUMATYDUVAZ, mz.i16(kmen::SKUTUVAZEK));
  AddMz(target, kmen::SUMAVZNASP, mp.ZAKLPOJSOC());
  // Two different sums of hours are kept: this one holds worked hours and holiday and later
  // divides the base into an hourly average. SUMAODPRDOBY below also takes in other absences and
  // is the figure shown against the limit of worked hours.
  AddMz(target, kmen::SUMAODPRHOD, std::int64_t{mp.HODCELKEM()} + mp.DOVOLENA());
  std::int64_t doba = mp.HODCELKEM();
  for (int k = 1; k <= 21; ++k) {
    // The hours of H(8) and H(15) do not belong to this sum.
    if (k == 8 || k == 15) continue;
    doba += mp.H(k);
  }
  doba += mp.HODVYLUKY() + mp.HODNAHRVOLNA();
  // Sick days and personal days count only when the company uses them.
  if (ctx.PR.num(mzparam::TYPSICKDAYS) > 0) doba += mp.HODSICKDAYS();
  if (ctx.PR.num(mzparam::TYPFREEDAYS) > 0) doba += mp.HODFREEDAYS();
  AddMz(target, kmen::SUMAODPRDOBY, doba);
  // A single relation with the value 2 is enough to mark the whole person; SlevaNeuplatnena reads
  // the mark.
  if (mz.u8(kmen::SRAZITPOJISTNESOC) == 2) target.set_u8(kmen::SLEVAPOJ, 2);
  if (partner) PisZaznamNaPozici(ctx, partner_pos, partner_rec);
}

// Builds the social base from the wage items, the taxable benefits and the mandatory contribution,
// in that order. The health base must be computed after it, because the contribution changes
// ZDANCASTM87M89.
void VYPOCETZAKLADUSOCPOJ(TRunContext& ctx, TKmenVeta& mz) {
  // Without social insurance nothing here is counted, and the sums for the premium discount are
  // left out too.
  if (mz.u8(kmen::SRAZITPOJISTNESOC) == 0) return;
  TVetaMPolozek& mp = ctx.MP;
  std::int32_t& z = mp.ZAKLPOJSOC();
  ZakladPolozek(ctx, z, false, "ZAKLPOJSOC");
  if (mz.u8(kmen::PRACPOMER) == kPracPomer::Pronajem) Add(z, mp.PRONAJEMZAM(), "ZAKLPOJSOC");
  Add(z, std::int64_t{mp.ZAKLDANSLUZAUTO()} + ctx.ZVYSENISP + mp.ZDANCASTM94BENEFITY() + mp.ZDANCASTM87M89() +
             mp.ZDANCASTM98BENEFZDR(),
      "ZAKLPOJSOC");
  if (mp.HODRIZIKOKAT3() > 0 && mp.HODCELKEM() > 0) {
    // The base for category 3 is taken here, before the mandatory contribution below can raise it.
    mp.VZSOCPOJRIZIKOVEZAM3() = z;
    if (mp.HODRIZIKOKAT3() > mp.HODCELKEM()) {
      ZAPIS_INSTRUKCE(ctx,
                      "POZOR! Hodiny odpracované v rizikové kategorii 3 jsou větší než odpracované hodiny celkem. "
                      "Opravte!!! ",
                      "Odpr.hod Kat3", kontroly::RS(mp.HODRIZIKOKAT3() / 100.0, 0, 2), "Celkem odpr.hod",
                      kontroly::RS(mp.HODCELKEM() / 100.0, 0, 2));
    }
  }
  if (!ctx.SOUBEH && mz.u8(kmen::PRISPRIZIKKAT3) != 0) PovinnyPrispevekKat3(ctx, mz);
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
  // Called after the contribution, so the person's sum receives the final base of this function. A
  // zero or negative base adds nothing.
  if (ctx.FMT == 1 && ZakladniPomer(pp, spec) && z > 0) SoucetProSlevu(ctx, mz);
  const int dny = ctx.KD.ZFPDSKUTECNY();
  // The days of the relation may not exceed the actual days of the month's record. The test
  // against a byte value also guarantees that dny fits the cast.
  if (mz.u8(kmen::KDTRVANIPP) > dny && dny >= 0) mz.set_u8(kmen::KDTRVANIPP, static_cast<std::uint8_t>(dny));
}

// The counterpart of VYPOCETZAKLADUSOCPOJ for income below the participation limit. The same kinds
// of income go to VYMZAKLNEPCIN of the master record, on top of what is there, and ZAKLPOJSOC
// receives nothing.
void VYPOCETVYMZAKLADUNP(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  std::int32_t v = mz.i32(kmen::VYMZAKLNEPCIN);
  ZakladPolozek(ctx, v, false, "VYMZAKLNEPCIN");
  Add(v, std::int64_t{ctx.ZVYSENISP} + mp.ZDANCASTM94BENEFITY() + mp.ZDANCASTM98BENEFZDR() + mp.ZAKLDANSLUZAUTO() +
             mp.ZDANCASTM87M89(),
      "VYMZAKLNEPCIN");
  mz.set_i32(kmen::VYMZAKLNEPCIN, v);
  ctx.JEPOJISTEN = false;
}

// Calendar days of the absences that a minimum base does not cover.
int VyloucenaDny(const TKalendarniDny& kd) {
  int d = 0;
  // The same codes are tested in DnyStudentaPo26; a change to one list has to be made in the
  // other.
  for (int k : {1, 2, 3, 4, 5, 6, 17, 20, 21}) d += kd.K(k);
  return d;
}

// For a student before the 26th birthday the minimum base counts only the
// days from that birthday on (up to the exit), less the excluded absences
// that fall on them; -1 when the student is 26 before the month.
int DnyStudentaPo26(TRunContext& ctx, const TKmenVeta& mz, int rok, int mes, int dni) {
  // The caller applies the result only when it is 0 or more, so -1 means that no student limit
  // holds.
  if (mz.u8(kmen::STUDUJICI) == 0) return -1;
  const int r26 = mz.u16(kmen::NAROZENR) + 26;
  const int ym26 = core::MonthOrdinal(r26, mz.u8(kmen::NAROZENM));
  const int ym = core::MonthOrdinal(rok, mes);
  if (ym26 < ym) return -1;
  // The birthday falls in a later month, so no day of this one counts towards the minimum.
  if (ym26 > ym) return 0;
  // A missing birth day of 0 is taken as the first of the month.
  const int od = std::max(1, static_cast<int>(mz.u8(kmen::NAROZEND)));
  int konec = dni;
  // The day in VYSTUPD is not counted itself: an exit on the 20th ends the count on the 19th. The
  // start date in MD_OD is handled the same way below.
  if (mz.u16(kmen::VYSTUPR) == rok && mz.u8(kmen::VYSTUPM) == mes) konec = std::min(konec, mz.u8(kmen::VYSTUPD) - 1);
  const core::TYPDATUM md = mz.date(kmen::MD_OD);
  if (md.ROK == rok && md.MES == mes) konec = std::min(konec, md.DEN - 1);
  if (konec < od) return 0;
  // Both ends count: a birthday on the 10th in a month of 31 days gives 31 - 10 + 1 = 22 days.
  int dny = konec - od + 1;
  // VYPOCETVYLOUCENYCHDNUPO26: the excluded absences after the birthday.
  for (const kontroly::TVetaMesp& item : ctx.MVT) {
    const int kod = item.u16(payrolldata::mesp::KOD) % 1000;
    // Only plain codes are excluded absences; a code with a thousands part is passed over.
    if (item.u16(payrolldata::mesp::KOD) / 1000 != 0) continue;
    if (!(kod >= 1 && kod <= 6) && kod != 17 && kod != 20 && kod != 21) continue;
    const int a = std::max<int>(item.u8(payrolldata::mesp::DENZAC), od);
    const int b = std::min<int>(item.u8(payrolldata::mesp::DENKON), konec);
    // Only the overlap is taken off: an absence from the 5th to the 12th with a birthday on the
    // 10th costs 3 days.
    if (b >= a) dny -= b - a + 1;
  }
  return std::max(dny, 0);
}

// Sums the health base and, on the main record, tops it up to the minimum base. Whether anything
// is counted depends on JEPOJISTEN and JEPOJISTENZP, so the caller has to settle both flags first.
void VYPOCETZAKLADUZDRAVPOJ(TRunContext& ctx, TKmenVeta& mz, const TPojState& st) {
  TVetaMPolozek& mp = ctx.MP;
  if (st.srazitzdrav == 0) {
    // Without health insurance here nothing is counted for it; the sickness
    // participation that the social base decided stays as it is.
    ctx.JEPOJISTENZP = false;
    return;
  }
  // A person insured for neither gets no base and no top-up.
  if (!ctx.JEPOJISTEN && !ctx.JEPOJISTENZP) return;
  std::int32_t& z = mp.ZAKLPOJZDRAV();
  ZakladPolozek(ctx, z, true, "ZAKLPOJZDRAV");
  Add(z, std::int64_t{mp.ZAKLDANSLUZAUTO()} + ctx.ZVYSENIZP + mp.ZDANCASTM87M89() + mp.ZDANCASTM94BENEFITY() +
             mp.ZDANCASTM98BENEFZDR(),
      "ZAKLPOJZDRAV");

  const int dny_prac = ctx.KD.ZFPDSKUTECNY();
  // A concurrent record is never topped up by itself, since the minimum belongs to the person and
  // is tested once, on the main record, with all bases together.
  if (!ctx.SOUBEH && st.srazitzdrav == 2 && dny_prac > 0) {
    const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
    const int mes = ctx.PR.u8(mzparam::MESZPRAC);
    const int dni = ctx.PR.u8(mzparam::MESPOCDNI);
    int dny = dny_prac - VyloucenaDny(ctx.KD);
    const int student = DnyStudentaPo26(ctx, mz, rok, mes, dni);
    // The student limit can only shorten the period, never lengthen it.
    if (student >= 0) dny = std::min(dny, student);
    const double denni = divide_or_zero(ctx, ZAKMINMZDA(ctx.Obdobi(), mz.u8(kmen::DUCHODCE)), dni, "dny měsíce");
    // The minimum is prorated by days: 31 000 in a month of 31 days is 1 000 a day, so 20 days
    // give 20 000, less DOPOCETZP. Excluded absences longer than the relation count as 0 days.
    const std::int32_t minimum = ROUNDORIG(denni * std::max(dny, 0)) - mz.i16(kmen::DOPOCETZP);
    // Earlier top-ups are part of the sum, so a difference already covered on another record is
    // not charged again.
    const std::int64_t zaklady = std::int64_t{z} + mz.i32(kmen::ZAKLZDRPOJSOUBEH) + mp.ZAKLZPPRAC() +
                                 mz.i16(kmen::ZAKLZPPRACSOUBEH) + mp.ZAKLZPORG() + mz.i16(kmen::ZAKLZPORGSOUBEH);
    const bool ucast = ctx.JEPOJISTEN || ctx.JEPOJISTENZP || mz.u8(kmen::SOUBEH) != 0;
    if (minimum > 0 && ucast && zaklady < minimum) {
      // Bases of 15 000 against a minimum of 20 000 leave 5 000. If corrections make the bases
      // negative, the difference still does not exceed the minimum itself.
      const std::int32_t rozdil = static_cast<std::int32_t>(std::min<std::int64_t>(minimum - zaklady, minimum));
      mp.VYMZAKLMINMZD() = rozdil;
      // Downtime, obstacles on the employer's side and lock-out hours are the
      // employer's share of the difference, by their share of the month's fund.
      const std::int64_t hod_org = std::int64_t{mp.PROSTOJE()} + mp.VOLNOPLACORGA() + mp.HODVYLUKY();
      std::int32_t org = 0;
      if (hod_org > 0 && mp.ZFPDSKUTECNY() > 0) {
        // A difference of 5 000 with 40 of 160 hours on the employer's side puts 1 250 on the
        // employer. The cap keeps the share within the difference when those hours exceed the
        // fund.
        org = std::min(rozdil, ROUNDORIG(static_cast<double>(rozdil) * hod_org / mp.ZFPDSKUTECNY()));
      }
      if (org > 0) {
        Add(mp.ZAKLZPORG(), org, "ZAKLZPORG");
        ZAPIS_INSTRUKCE(ctx, "Organizace platí zdravotní pojištění z dopočtu do min.VZ za překážky na straně org.");
      }
      if (rozdil - org > 0) {
        // What is booked to ZAKLZPPRAC costs the employee the full rate, not just the employee's
        // part.
        Add(mp.ZAKLZPPRAC(), rozdil - org, "ZAKLZPPRAC");
        ZAPIS_INSTRUKCE(ctx, "Zaměstnanec platí zdrav.pojištění z dopočtu do min. vyměřovacího základu");
      }
    }
  }
  // This amount is added whether or not the minimum was tested above, so it also applies to
  // concurrent records.
  Add(mp.ZAKLZPPRAC(), ctx.ZAKLDOMINMZDYPRAC, "ZAKLZPPRAC");
  Add(mp.VYMZAKLMINMZD(), ctx.ZAKLDOMINMZDYPRAC, "VYMZAKLMINMZD");
}

// Cuts the month's base to the room left under the annual ceiling, where vz is the base already
// counted this year. With a ceiling of 100 000 and 90 000 counted, a base of 15 000 becomes 10
// 000; at 100 000 counted it becomes 0.
void Strop(std::int32_t& zaklad, std::int32_t vz, std::int32_t max) {
  if (vz > max) zaklad = 0;
  else if (std::int64_t{vz} + zaklad > max) zaklad = max - vz;
}

std::string RodneCisloReference(const TKmenVeta& mz) {
  // A foreigner gets 11 spaces, the width of six digits, a slash and four digits, so the column
  // keeps its length.
  if (mz.u8(kmen::CIZINEC) != 0) return std::string(11, ' ');
  // The two parts are stored encoded separately, so they are decoded, joined and encoded again as
  // one text.
  const std::string rc = kontroly::JXRDEKODUJSTR(mz.text_view(kmen::RODNECIS1)) + "/" +
                         kontroly::JXRDEKODUJSTR(mz.text_view(kmen::RODNECIS2));
  return kontroly::JXRKODUJSTR(rc);
}

// Step 13: the discount on the employer's premium failed its conditions.
void SlevaNeuplatnena(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  // For a person marked by SoucetProSlevu only the base and the weekly hours are recorded;
  // otherwise the instruction below shows each limit beside the value reached.
  if (mz.u8(kmen::SLEVAPOJ) == 2) {
    mp.VZSOCPOJSLEVA() = mp.ZAKLPOJSOC();
    mp.SUMATYDUVAZ() = mz.i16(kmen::SUMATYDUVAZ);
    return;
  }
  const int dny_prac = ctx.KD.ZFPDSKUTECNY();
  if (mz.u8(kmen::KDTRVANIPP) > dny_prac && dny_prac >= 0) {
    mz.set_u8(kmen::KDTRVANIPP, static_cast<std::uint8_t>(dny_prac));
  }
  const TZpracObdobi p = ctx.Obdobi();
  // The limits are prorated by the relation's share of the month: 15 days of 30 give 0.5.
  const TLimitySlevy limity =
      LimitySlevy(p, divide_or_zero(ctx, mz.u8(kmen::KDTRVANIPP), ctx.PR.u8(mzparam::MESPOCDNI), "dny měsíce"));
  ctx.HODPODMINKASLEVA = limity.HODPODMINKASLEVA;
  const std::string vz_label = "VZnaSP (" + std::to_string(limity.max_vz) + " Kč)";
  const std::string hod_label = "PrůměrVZ/hod (" + std::to_string(limity.max_vz_hod_text) + " Kč)";
  const std::int32_t vznasp = mz.i32(kmen::SUMAVZNASP);
  const std::int32_t odprhod = mz.i32(kmen::SUMAODPRHOD);
  // With no hours the average has no meaning and would divide by zero, so the value stays empty,
  // and so does its label.
  const std::string hod_value = odprhod > 0 ? Kc(VzNaHodinu(vznasp, odprhod)) : "";
  const bool bez_hodin = !ctx.SOUBEH && odprhod <= 0;
  const std::string titul =
      "UPOZORNĚNÍ! Sleva na pojistném nebyla uplatněna,čísla v závorkách udávají max. hodnotu";
  // For employees under 21 the message leaves out weekly hours and worked time and shows only the
  // base and its hourly average.
  if (Mladsi21(mz, p.ROKZPRAC, p.MESZPRAC)) {
    ZAPIS_INSTRUKCE(ctx, titul, bez_hodin ? "VZnaSP (60 486 Kč)" : vz_label, Kc(vznasp), odprhod > 0 ? hod_label : "",
                    hod_value);
  } else {
    // The weekly hours are in hundredths, so 3000 is shown as 30.00.
    ZAPIS_INSTRUKCE(ctx, titul, bez_hodin ? "Týd.Uvazek (30 hod)" : "Týd.Úvazek (30 hod)",
                    kontroly::RS(mz.i16(kmen::SUMATYDUVAZ) / 100.0, 0, 2),
                    "Odpr.Doba (" + std::to_string(ctx.HODPODMINKASLEVA) + " hod)",
                    kontroly::RS(mz.u16(kmen::SUMAODPRDOBY) / 100.0, 0, 2), vz_label, Kc(vznasp),
                    odprhod > 0 ? hod_label : "", hod_value);
  }
}

// An employee insured socially whose income also reaches the health
// insurance's limit is insured for both; below it only the social premium
// is paid.
void PojistenZdravotne(TRunContext& ctx, bool nad_hranici) {
  // Has to run after the social base and before the health base, which reads these flags. In the
  // lower branch JEPOJISTEN keeps the value it had.
  if (nad_hranici) {
    ctx.JEPOJISTEN = true;
  } else {
    ctx.POUZESOCPOJ = true;
    ctx.JEPOJISTENZP = false;
  }
}

}  // namespace

// Works out the month's insurance in one fixed order: bases by the kind of insurance, annual
// ceiling, risk bases, the employee's premiums, then the employer's. A concurrent record hands its
// employer premiums to the main record, which accounts for the whole person.
void SRAZKAPOJISTNEHO(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const TZpracObdobi p = ctx.Obdobi();
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
  const std::uint8_t uplat = mz.u8(kmen::UPLATNENISLEVY);
  // With a value of 4, 5 or 6 nothing is deducted from pay, but the bases and the employer's
  // premiums are still computed.
  const bool srazet = uplat < 4 || uplat == 7;

  // The calendar days of the relation in the month, from its dates: the
  // conditions of the employer's premium discount prorate its hours by them.
  mz.set_u8(kmen::KDTRVANIPP, static_cast<std::uint8_t>(KalendarniDnyTrvaniPP(mz, p.ROKZPRAC, p.MESZPRAC,
                                                                             ctx.PR.u8(mzparam::MESPOCDNI))));

  // Preparation.  A whole month of maternity or parental leave is insured by
  // the state; the master record keeps its own setting for the months after.
  TPojState st;
  ctx.PD.POJISTOVNA() = mz.u8(kmen::POJISTOVNA);
  st.srazitzdrav = mz.u8(kmen::SRAZITZDRAVPOJ);
  // The first test keeps a record with no days from passing as a whole month of leave, since 0 >=
  // 0 would hold.
  if (ctx.KD.ZFPDSKUTECNY() > 0 && ctx.KD.MATERSKA() + ctx.KD.RODDOVOL() >= ctx.KD.ZFPDSKUTECNY()) st.srazitzdrav = 3;
  st.rok = p.ROKZPRAC;
  // Income paid to such a leaver after the end is judged by the limits of the year in which the
  // relation ended.
  if (Leaver(mz) && (Dpp(mz) || spec == 3 || spec == 4) && mz.date(kmen::SKUTVYSTUP).ROK != 0) {
    st.rok = mz.date(kmen::SKUTVYSTUP).ROK;
  }

  // Bases by the kind of insurance.
  const std::int32_t hranice_mr = HRANICESP_MR(st.rok);
  // Where both bases are built, the social one comes first: it can raise ZDANCASTM87M89, and it or
  // the branch around it settles the flags that the health base reads.
  switch (ctx.TYPPOJISTENI) {
    case kTypPojisteni::Zamestnani:
      VYPOCETZAKLADUSOCPOJ(ctx, mz);
      VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    case kTypPojisteni::MalyRozsah:
      // Income exactly at the limit is already insured.
      if (ctx.ZAPOCPRIJEM >= hranice_mr) {
        VYPOCETZAKLADUSOCPOJ(ctx, mz);
      } else {
        VYPOCETVYMZAKLADUNP(ctx, mz);
        ctx.JEPOJISTENZP = true;
      }
      VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    case kTypPojisteni::Nepojisten:
      ctx.JEPOJISTEN = false;
      ctx.JEPOJISTENZP = false;
      break;
    case kTypPojisteni::DpcMalyRozsah:
      if (ctx.ZAPOCPRIJEM >= hranice_mr) {
        VYPOCETZAKLADUSOCPOJ(ctx, mz);
        // Participation is decided separately for each insurance, because the income counted for
        // health can differ from the income counted for social.
        PojistenZdravotne(ctx, ctx.ZAPOCPRIJEMZP >= hranice_mr);
      } else {
        VYPOCETVYMZAKLADUNP(ctx, mz);
        ctx.JEPOJISTEN = false;
        ctx.JEPOJISTENZP = ctx.ZAPOCPRIJEMZP >= hranice_mr;
      }
      VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    case kTypPojisteni::SocialniOdPrvni:
      VYPOCETZAKLADUSOCPOJ(ctx, mz);
      // Social insurance applies from the first crown here, and only the health part depends on
      // the limit.
      PojistenZdravotne(ctx, ctx.ZAPOCPRIJEMZP >= hranice_mr);
      VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    case kTypPojisteni::JenZdravotni:
      ctx.JEPOJISTEN = false;
      ctx.JEPOJISTENZP = true;
      VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    case kTypPojisteni::Dpp: {
      const std::int32_t limit = HRANICESP_DPP_2025(st.rok);
      // Month 12 asks whether the rule is in force by the end of that year.
      const bool od2025 =
          core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceOfLimit, st.rok, 12);
      // Under the newer rule the limit itself is insured, before it only an amount above it: with
      // a limit of 10 000, an income of exactly 10 000 is insured only under the newer one.
      auto nad = [&](std::int32_t v) { return od2025 ? v >= limit : v > limit; };
      if (nad(ctx.ZAPOCPRIJEM)) {
        VYPOCETZAKLADUSOCPOJ(ctx, mz);
        ctx.JEPOJISTEN = false;
        const bool zdravotne = nad(ctx.ZAPOCPRIJEMZP);
        if (zdravotne && !od2025) VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
        PojistenZdravotne(ctx, zdravotne);
      } else {
        VYPOCETVYMZAKLADUNP(ctx, mz);
        ctx.JEPOJISTENZP = false;
      }
      // Safe to call from both branches: below the limit both flags are false by now and the
      // function returns without adding a base.
      if (od2025) VYPOCETZAKLADUZDRAVPOJ(ctx, mz, st);
      break;
    }
    default: break;
  }

  // The social base and its annual ceiling.
  Add(mp.ZAKLPOJSOC(), ctx.OPRAVASP, "ZAKLPOJSOC");
  // The base before the ceiling is kept, because the yearly sum below grows by the full amount,
  // not by the capped one.
  mp.ZAKLSPSKUTECNY() = mp.ZAKLPOJSOC();
  const std::int32_t strop = MAXVZSOCPOJ(p);
  // VZSOCPOJ still holds only what was counted before this calculation; the current month is added
  // to it further down, after both ceilings.
  Strop(mp.ZAKLPOJSOC(), mz.i32(kmen::VZSOCPOJ), strop);
  TKmenRecord partner_rec{platform::ForOverwrite{}};
  int partner_pos = 0;
  // The partner record is read only after the bases above, since SoucetProSlevu may have just
  // written its sums there. An earlier copy, written back near the end, would overwrite them.
  const bool partner = ctx.SOUBEH && CtiHlavniZaznam(ctx, partner_rec, partner_pos);
  if (partner) Strop(mp.ZAKLPOJSOC(), partner_rec.f().i32(kmen::VZSOCPOJ), strop);

  // Risk category 4 and fire-fighters.
  const std::uint8_t typzamsp = mz.u8(kmen::TYPZAMSP);
  if (typzamsp == 2) {
    const std::int32_t riziko = mp.HODRIZIKOKAT4();
    const std::int32_t celkem = mp.HODCELKEM();
    // The coefficient is kept in ten-thousandths: 2500 is 0.25.
    const double koef = mz.i32(kmen::KOEFRIZIKPRACE) / 10000.0;
    if (riziko <= 0) {
      // With no category 4 hours entered, a month with worked hours counts as risk work in full.
      // Without any hours the saved coefficient is used, and only then is it reset to 1.
      mp.VZSOCPOJRIZIKOVEZAM() = celkem > 0 ? mp.ZAKLPOJSOC() : RoundUp(koef * mp.ZAKLPOJSOC());
      mp.HODRIZIKOKAT4() = celkem;
      mz.set_i32(kmen::KOEFRIZIKPRACE, 10000);
    } else if (celkem > 0) {
      // 40 risk hours of 160 give 0.25. The share is saved so that a later month without worked
      // hours can still be divided by it.
      const double podil = static_cast<double>(riziko) / celkem;
      mp.VZSOCPOJRIZIKOVEZAM() = RoundUp(podil * mp.ZAKLPOJSOC());
      mz.set_i32(kmen::KOEFRIZIKPRACE, ROUNDORIG(podil * 10000.0));
      if (riziko > celkem) {
        ZAPIS_INSTRUKCE(ctx,
                        "POZOR! Hodiny odpracované v rizikové kategorii 4 jsou větší než odpracované hodiny celkem. "
                        "Opravte!!! ",
                        "Odpr.hod Kat4", kontroly::RS(riziko / 100.0, 0, 2), "Celkem odpr.hod",
                        kontroly::RS(celkem / 100.0, 0, 2));
      }
    } else {
      mp.VZSOCPOJRIZIKOVEZAM() = RoundUp(koef * mp.ZAKLPOJSOC());
    }
  }
  if (typzamsp == 1) mp.VZSOCPOJHASIC() = mp.ZAKLPOJSOC();
  // When category 3 applies, the bases of category 4 and of fire-fighters are dropped, so one base
  // is not reported under two kinds.
  if (mz.u8(kmen::PRISPRIZIKKAT3) != 0 && mp.HODRIZIKOKAT3() > 0) {
    mp.VZSOCPOJRIZIKOVEZAM() = 0;
    mp.VZSOCPOJHASIC() = 0;
    ctx.KD.TYPZAMSP() = 0;
  }
  AddMz(mz, kmen::VZSOCPOJ, mp.ZAKLSPSKUTECNY());

  // The employee's social premium.
  if (srazet) {
    ctx.POJISTNESOC = RoundEmployeeSocialPremium(PROCSPPRAC(p, mz.u8(kmen::SRAZITPOJISTNESOC)) * mp.ZAKLPOJSOC());
    const bool sezonni = pp == kPracPomer::DppZemedelska && ((!Leaver(mz) && mz.u8(kmen::SLEVADPPZEM) == 1) ||
                                      (Leaver(mz) && mz.u8(kmen::SLEVADPPZEMPOSLMES) == 1));
    if (sezonni) {
      mp.VZDOHODYPRACEZEM() = mp.ZAKLPOJSOC();
      std::int32_t sleva = RoundEmployeeSocialPremium(PROCSPPRAC(p, 1) * mp.ZAKLPOJSOC());
      if (mp.ZAKLPOJSOC() > MAXPRIJDPPZEMPROSLEVU(p)) {
        // Above the income limit the seasonal discount is lost entirely, not reduced, and the
        // setting is switched off on the record.
        sleva = 0;
        mz.set_u8(kmen::SLEVADPPZEM, 0);
      }
      mp.SLEVADPPZEM() = sleva;
      ctx.POJISTNESOC -= sleva;
    } else if (mz.u8(kmen::DUCHODCE) == 4) {
      // Tested only when the seasonal discount does not apply, so the two discounts never combine.
      mp.SLEVADUCH() = RoundEmployeeSocialPremium(WorkingPensionerDiscountRate(p) * mp.ZAKLPOJSOC());
      ctx.POJISTNESOC -= mp.SLEVADUCH();
    }
    // The printed row shows this record's own premium, while the deduction S(18) also includes
    // that of the concurrent records.
    const std::int32_t soubehy = mz.i32(kmen::SOCPOJSOUBEHY);
    if (mp.ZAKLPOJSOC() != 0 || soubehy != 0) {
      TSrazkaProTisk s;
      s.DRUH = 18;
      s.SRAZKA = ctx.POJISTNESOC;
      s.ZUSTATEK = mp.ZAKLPOJSOC();
      s.VERITEL = 20000;
      ZAPIS_VETY_SRAZEK_SRT(ctx, s);
    }
    Add(ctx.SRZ.S(18), std::int64_t{ctx.POJISTNESOC} + soubehy, "SRZ.S[18]");
  }

  // The health base.
  Add(mp.ZAKLPOJZDRAV(), ctx.OPRAVAZP, "ZAKLPOJZDRAV");
  const std::uint8_t duchodce = mz.u8(kmen::DUCHODCE);
  const std::uint8_t typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  const bool statni = (typorg == 3 || typorg == 4) && st.srazitzdrav == 3 && (duchodce == 2 || duchodce == 3);
  if (statni && !ctx.SOUBEH) {
    // The base covered by the state is taken off the person's whole base, including the concurrent
    // records.
    const std::int64_t zbytek = std::int64_t{mp.ZAKLPOJZDRAV()} + mz.i32(kmen::ZAKLZDRPOJSOUBEH) -
                                ZPSTAT(p.ROKZPRAC, static_cast<std::uint8_t>(p.MESZPRAC));
    if (zbytek < 0) {
      // What the normal base cannot absorb reduces the employee's top-up: a remainder of -5 000
      // turns a top-up of 6 000 into 1 000, and it never goes below 0.
      mp.ZAKLZPPRAC() = Checked(std::max<std::int64_t>(0, mp.ZAKLZPPRAC() + zbytek), "ZAKLZPPRAC");
      mp.ZAKLPOJZDRAV() = 0;
    } else {
      mp.ZAKLPOJZDRAV() = Checked(zbytek, "ZAKLPOJZDRAV");
    }
    // These bases are already part of zbytek. They are cleared before being read again below, or
    // they would be charged a second time.
    mz.set_i32(kmen::ZAKLZDRPOJSOUBEH, 0);
    mz.set_i16(kmen::ZAKLZPPRACSOUBEH, 0);
    mz.set_i16(kmen::ZAKLZPORGSOUBEH, 0);
  }
  mp.ZAKLZPSKUTECNY() =
      Checked(std::int64_t{mp.ZAKLPOJZDRAV()} + mp.ZAKLZPPRAC() + mp.ZAKLZPORG(), "ZAKLZPSKUTECNY");
  if (mp.ZAKLZPSKUTECNY() > 0) ctx.JEPOJISTENZP = true;
  AddMz(mz, kmen::VZZDRPOJ, mp.ZAKLZPSKUTECNY());
  const std::int32_t soub_zdrav = mz.i32(kmen::ZAKLZDRPOJSOUBEH);
  const std::int32_t soub_prac = mz.i16(kmen::ZAKLZPPRACSOUBEH);
  const std::int32_t soub_org = mz.i16(kmen::ZAKLZPORGSOUBEH);
  const core::statutory::HealthRates zp = HealthRates(p);
  // The employee pays the employee's rate on the normal base but the full rate on the top-up. At
  // 4.5 and 13.5 percent, a base of 10 000 and a top-up of 2 000 cost 450 + 270 = 720.
  std::int32_t zp_zam = RoundPremium(zp.employee * (std::int64_t{mp.ZAKLPOJZDRAV()} + soub_zdrav) +
                                     zp.total * (std::int64_t{mp.ZAKLZPPRAC()} + soub_prac));
  if (statni && ctx.SOUBEH) zp_zam = 0;

  // The employee's health premium.
  if (srazet) {
    TSrazkaProTisk s;
    s.DRUH = 19;
    // The creditor number carries the insurer's code: 111 gives 30111.
    s.VERITEL = static_cast<std::int16_t>(30000 + mz.u8(kmen::POJISTOVNA));
    s.CISDOKL = RodneCisloReference(mz);
    if (ctx.SOUBEH) {
      // A concurrent record prints only what its own bases cost, without the sums of other
      // records.
      const std::int64_t vlastni = std::int64_t{mp.ZAKLPOJZDRAV()} + mp.ZAKLZPPRAC() + mp.ZAKLZPORG();
      if (vlastni != 0) {
        s.SRAZKA = RoundPremium(zp.employee * mp.ZAKLPOJZDRAV() + zp.total * mp.ZAKLZPPRAC());
        s.ZUSTATEK = Checked(vlastni, "ZP");
        ZAPIS_VETY_SRAZEK_SRT(ctx, s);
        mp.SRAZZPZAMNEC() = s.SRAZKA;
      }
    } else {
      // The main record computes the premium for the whole person and prints what the concurrent
      // rows do not show yet: of 1 350 with 400 already printed, the row says 950, while S(19)
      // receives 1 350.
      const std::int32_t rozdil = Checked(std::int64_t{zp_zam} - mz.i32(kmen::ZDRAVPOJSOUBEHY), "ZP");
      const std::int32_t zaklady = Checked(std::int64_t{mp.ZAKLPOJZDRAV()} + mp.ZAKLZPPRAC() + mp.ZAKLZPORG() +
                                               soub_zdrav + soub_prac + soub_org,
                                           "ZP");
      if (rozdil != 0 || zaklady != 0) {
        s.SRAZKA = rozdil;
        s.ZUSTATEK = zaklady;
        ZAPIS_VETY_SRAZEK_SRT(ctx, s);
      }
      mp.SRAZZPZAMNEC() = rozdil;
    }
    Add(ctx.SRZ.S(19), zp_zam, "SRZ.S[19]");
    if (ctx.SRZ.S(19) != 0 && mz.u8(kmen::POJISTOVNA) == 0) {
      ZAPIS_INSTRUKCE(ctx, "Zaměstnanec platí zdravotní pojištění - chybí kód zdravotní pojišťovny");
    }
  }

  // The employer's premiums.
  mp.SOCPOJORG() = RoundPremium(PROCSPORGSP(p, ctx.PR.num(mzparam::SOCPOJISTNE) == 1) * mp.ZAKLPOJSOC());
  const std::int64_t vsechny = std::int64_t{mp.ZAKLPOJZDRAV()} + mp.ZAKLZPPRAC() + mp.ZAKLZPORG() + soub_zdrav +
                               soub_prac + soub_org;
  // The total is rounded first and the employee's part taken off it, so at this point the two
  // parts add up to the rounded total. zp_zam is subtracted even when nothing is deducted from
  // pay.
  mp.ZDRAVPOJORG() = Checked(RoundPremium(zp.total * static_cast<double>(vsechny)) - std::int64_t{zp_zam},
                             "ZDRAVPOJORG");
  if (ctx.SOUBEH) {
    if (partner) {
      // partner_rec is a copy, so the added premiums reach the list only through the write below.
      TKmenVeta hlavni = partner_rec.f();
      AddMz(hlavni, kmen::SOCPOJSOUBEHORG, mp.SOCPOJORG());
      AddMz(hlavni, kmen::ZDRAVPOJSOUBEHORG, mp.ZDRAVPOJORG());
      PisZaznamNaPozici(ctx, partner_pos, partner_rec);
    }
  } else {
    // Only the social premium is taken over here; the health premium above already includes the
    // concurrent bases.
    Add(mp.SOCPOJORG(), mz.i32(kmen::SOCPOJSOUBEHORG), "SOCPOJORG");
  }

  if (mz.u8(kmen::SRAZITPOJISTNESOC) == 2) SlevaNeuplatnena(ctx, mz);
  // Takes the premium on the employer's top-up bases back out, so ZDRAVPOJORG ends without it.
  Add(mp.ZDRAVPOJORG(), -std::int64_t{ROUNDORIG((std::int64_t{mp.ZAKLZPORG()} + soub_org) * zp.total)},
      "ZDRAVPOJORG");
  // The bases are cleared only at the very end, because the premiums and the yearly sums above are
  // computed from them.
  if (uplat == 4) {
    mp.ZAKLPOJSOC() = 0;
    mp.ZAKLPOJZDRAV() = 0;
    mp.ZAKLZPPRAC() = 0;
    mp.ZAKLZPORG() = 0;
  }
}

}  // namespace pel::vypoc
