// Participation in sickness insurance: the month's counted income, the kind
// of insurance and the agreement totals of a person.
#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/kody.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"

namespace pel::vypoc {
namespace {

using namespace levies;

// The kind of insurance by the relation; a pair not listed keeps the value.
void TypPojisteni(TRunContext& ctx, const TKmenVeta& mz) {
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const bool srazit = mz.u8(kmen::SRAZITPOJISTNESOC) != 0;
  std::uint8_t& t = ctx.TYPPOJISTENI;
  namespace tp = kTypPojisteni;
  namespace pr = kPracPomer;
  // t refers to ctx.TYPPOJISTENI itself, so a pair that matches no branch leaves whatever value
  // the context held on entry.
  switch (pp) {
    case pr::PracovniPomer: if (spec == 0) t = tp::Zamestnani; else if (spec == 3) t = tp::MalyRozsah; break;
    case pr::Dpc: if (spec == 0) t = tp::SocialniOdPrvni; else if (spec == 3) t = tp::DpcMalyRozsah; break;
    case pr::Dpp: case pr::DppZemedelska: t = tp::Dpp; break;
    case pr::Spolecnik:
      if (spec == 0 || spec == 1) t = tp::Zamestnani;
      else if (spec == 3 || spec == 4) t = tp::MalyRozsah;
      break;
    case pr::StatutarniOrgan:
      if (spec == 1) t = tp::Zamestnani;
      else if (spec == 3) t = tp::MalyRozsah;
      else if (spec == 6) t = tp::JenZdravotni;
      break;
    case 5: if (spec == 1) t = tp::SocialniOdPrvni; else if (spec == 3) t = tp::DpcMalyRozsah; break;
    case pr::Zak: t = tp::Nepojisten; break;
    case pr::Jednatel: if (spec == 1) t = tp::Zamestnani; else if (spec == 3) t = tp::MalyRozsah; break;
    case pr::Pronajem:
      // For this relation SRAZITPOJISTNESOC decides: when it is 0, both spec 1 and spec 3 end as
      // JenZdravotni and cannot participate in the switch further down.
      if (spec == 1) t = srazit ? tp::Zamestnani : tp::JenZdravotni;
      else if (spec == 3) t = srazit ? tp::MalyRozsah : tp::JenZdravotni;
      break;
    case pr::ClenOrganu:
      // The parameter MODIFIKACEVYPOCTU picks one of two small-scope kinds. Both pass the same
      // test of ZAPOCPRIJEM against HRANICESP_MR, so the choice does not change JEPOJISTEN here.
      if (spec == 4) t = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::ZvlastniPomer4MalyRozsah ? tp::MalyRozsah : tp::DpcMalyRozsah;
      else if (spec == 5) t = tp::SocialniOdPrvni;
      else if (spec == 7) t = tp::MalyRozsah;
      break;
    default: break;
  }
}

// The limit of a year; a record without the year of its exit keeps to the
// processed year rather than asking the table for year 0.
std::uint16_t RokLimitu(TRunContext& ctx, const TKmenVeta& mz) {
  std::uint16_t rok = ctx.PR.u16(mzparam::ROKZPRAC);
  // A leaver's agreement that ended in 2025 and is paid in 2026 is measured by the limit and the
  // law of 2025. Without this the processed year would decide.
  if (Leaver(mz) && DohodaNeboZmr(mz)) {
    const std::uint16_t r = mz.date(kmen::SKUTVYSTUP).ROK;
    if (r != 0) rok = r;
  }
  return rok;
}

// One payment after the end, seen from one insurance. The caller fills it once with the social
// figures and once with the health figures, so both go through the same two tests.
struct TDoplatek {
  std::int32_t posk;          // income counted after the end
  std::int32_t posl_prijem;   // PRIJEMPOSLMESSP / PRIJEMPOSLMESZP
  std::int32_t posl_vz;       // VZSPPOSLMES / VZZPPOSLMES
  std::int32_t limit;
  // Chooses between "at least the limit" and "above the limit". The small-scope and DPČ branches
  // pass true whatever the year.
  bool od2025;                // the year rules from 2025
};

// Steps 18 to 23: does the payment after the end reach the limit together
// with the month of the end, and was that month's base alone below it?
bool Dosahuje(const TDoplatek& d) {
  // Widening the first operand to 64 bits keeps the sum of two 32-bit amounts from overflowing.
  const std::int64_t s = std::int64_t{d.posk} + d.posl_prijem;
  // With a limit of 12 000, a sum of exactly 12 000 reaches it when od2025 is set; without od2025
  // it takes 12 001.
  return d.od2025 ? s >= d.limit : s > d.limit;
}
// Mirrors the comparison in Dosahuje: a base equal to the limit counts as below it under the older
// rule and as having reached it under the newer one. The two have to change together.
bool PosledniPodLimitem(const TDoplatek& d) { return d.od2025 ? d.posl_vz < d.limit : d.posl_vz <= d.limit; }

}  // namespace

// First pass (FMT 1): adds this record's agreement income and hours to the person's totals, which
// the second pass of ZJISTENIUCASTINEMOCENSKEHOPOJISTENI takes over. The amounts are added, not
// set, so a second call for the same record would count them twice.
void ZAPISVZ_DOHOD_KPP(TRunContext& ctx) {
  TKmenVeta own = ctx.Mz();
  if (ctx.FMT != 1 || !DohodaNeboZmr(own)) return;
  if (ctx.ZAPOCPRIJEM == 0 && ctx.ODPRHODDOHODY <= 0) return;
  const int pp = own.u8(kmen::PRACPOMER);
  const int spec = own.u8(kmen::SPECPRACPOM);
  const int stav = own.u8(kmen::PRACSTAV);

  TKmenRecord partner_rec{platform::ForOverwrite{}};
  int partner_pos = 0;
  // The totals go to the person's main record when it could be read, otherwise to the record
  // itself. partner_rec has usable content only when partner is true.
  const bool partner = ctx.SOUBEH && CtiHlavniZaznam(ctx, partner_rec, partner_pos);
  TKmenVeta target = partner ? partner_rec.f() : own;

  if (pp == kPracPomer::Dpp) {
    // From state 8 on, the income is a later payment: it goes to DOPLDOHODYPRACE and its hours are
    // not added.
    if (stav < 8) {
      AddMz(target, kmen::VZDOHODYPRACE, ctx.ZAPOCPRIJEM);
      AddMz(target, kmen::HODDOHODYPRACEVMES, ctx.ODPRHODDOHODY);
    } else {
      AddMz(target, kmen::DOPLDOHODYPRACE, ctx.ZAPOCPRIJEM);
    }
  } else if (pp == kPracPomer::DppZemedelska) {
    if (stav < 8) {
      // Agricultural income is added to its own total and to the common one. With 5 000 from a Dpp
      // and 3 000 from a DppZemedelska, VZDOHODYPRACE holds 8 000 and VZDOHODYPRACEZEM 3 000.
      AddMz(target, kmen::VZDOHODYPRACEZEM, ctx.ZAPOCPRIJEM);
      AddMz(target, kmen::VZDOHODYPRACE, ctx.ZAPOCPRIJEM);
      AddMz(target, kmen::HODDOHODYPRACEZEMVMES, ctx.ODPRHODDOHODY);
    } else {
      AddMz(target, kmen::DOPLDOHODYPRACE, ctx.ZAPOCPRIJEM);
    }
  } else if (pp == kPracPomer::Dpc && stav < 8) {
    AddMz(target, kmen::VZDOHODYCINNZP, ctx.ZAPOCPRIJEMZP);
  }
  // Stands outside the chain above on purpose of the totals: a Dpc with spec 3 adds its health
  // income to VZDOHODYCINNZP and its social income to VZMALYROZSAH.
  if ((spec == 3 || spec == 4) && stav < 8) AddMz(target, kmen::VZMALYROZSAH, ctx.ZAPOCPRIJEM);
  // The additions were made in the copy in partner_rec; without this write they would be lost.
  if (partner) PisZaznamNaPozici(ctx, partner_pos, partner_rec);
}

// Works in a fixed order: counted income, the person's totals, last month's values, the kind of
// insurance, income after the end, participation, carry-over. Each block uses what the earlier
// ones left in the context and the record, so they cannot be moved freely.
void ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int stav = mz.u8(kmen::PRACSTAV);
  const bool dohoda = DohodaNeboZmr(mz);
  const bool leaver = Leaver(mz);
  const bool dpp = Dpp(mz);
  const bool zmr = spec == 3 || spec == 4;
  const std::uint16_t rok = RokLimitu(ctx, mz);
  std::int32_t posk_sp = 0;
  std::int32_t posk_zp = 0;

  // Counted income.
  Add(mp.ZAKLDANSLUZAUTO(), mz.u16(kmen::SLUZAUTO), "ZAKLDANSLUZAUTO");
  // An item counts when TAB_SOCPOJ marks it 'A'. Negative amounts count too, since just zero is
  // skipped.
  for (int i = 10; i <= 94; ++i) {
    const std::int32_t m = mp.M(i);
    if (m != 0 && ctx.TAB_SOCPOJ.Is(i, 'A')) Add(ctx.ZAPOCPRIJEM, m, "ZAPOCPRIJEM");
  }
  Add(ctx.ZAPOCPRIJEM, mp.ZVYSZAKLPOJ(), "ZAPOCPRIJEM");
  Add(ctx.ZAPOCPRIJEM, mp.ZAKLDANSLUZAUTO(), "ZAPOCPRIJEM");
  if (pp == kPracPomer::Pronajem) Add(ctx.ZAPOCPRIJEM, mp.PRONAJEMZAM(), "ZAPOCPRIJEM");
  ZDANITELNA_CAST_BENEFITU(ctx);
  ZDANITELNA_CAST_PRISPEVKU(ctx);
  Add(ctx.ZAPOCPRIJEM, ctx.ZVYSENISP, "ZAPOCPRIJEM");
  Add(ctx.ZAPOCPRIJEM,
      std::int64_t{mp.ZDANCASTM94BENEFITY()} + mp.ZDANCASTM87M89() + mp.ZDANCASTM98BENEFZDR(), "ZAPOCPRIJEM");
  // The health income is the social income with the social increase exchanged for the health one:
  // 10 000 including ZVYSENISP 500, with ZVYSENIZP 200, gives 9 700.
  ctx.ZAPOCPRIJEMZP = Checked(std::int64_t{ctx.ZAPOCPRIJEM} - ctx.ZVYSENISP + ctx.ZVYSENIZP, "ZAPOCPRIJEMZP");
  // Keeps the payment on its own before ZAPOCPRIJEM is raised by last month's base below. The
  // limit tests, the messages and the carry-over need this bare amount.
  if (leaver && dohoda) {
    posk_sp = ctx.ZAPOCPRIJEM;
    posk_zp = ctx.ZAPOCPRIJEMZP;
  }

  // Agreement totals of the person.
  if (ctx.FMT == 1) {
    if (dohoda && (ctx.ZAPOCPRIJEM != 0 || ctx.ODPRHODDOHODY > 0) && stav < 8) ZAPISVZ_DOHOD_KPP(ctx);
    // Together with the condition above, states 8 to 19 write nothing. The two conditions exclude
    // each other, so a record is added at most once here.
    if (dpp && ctx.ZAPOCPRIJEM != 0 && stav >= 20) ZAPISVZ_DOHOD_KPP(ctx);
  } else if (ctx.FMT == 2 && stav < 10 && (dpp || zmr || pp == kPracPomer::Dpc)) {
    TKmenRecord partner_rec{platform::ForOverwrite{}};
    int partner_pos = 0;
    const bool partner = ctx.SOUBEH && CtiHlavniZaznam(ctx, partner_rec, partner_pos);
    const TKmenVeta src = partner ? partner_rec.f() : mz;
    // A total of 0 beside income of this record means that no first pass
    // summed the person's agreements this month: the record's own income
    // is then the person's income, not nothing.
    auto prevezmi = [](std::int32_t& target, std::int32_t total) {
      // With 6 000 of its own, a record takes over a total of 8 000 but keeps its 6 000 when the
      // total is 0.
      if (total != 0 || target == 0) target = total;
    };
    if (dpp) {
      const std::int32_t vz = src.i32(kmen::VZDOHODYPRACE);
      prevezmi(ctx.ZAPOCPRIJEM, vz);
      prevezmi(ctx.ZAPOCPRIJEMZP, vz);
      // Copied directly, unlike the two incomes above: a total of 0 here really means no
      // agricultural income.
      ctx.ZAPOCPRIJEMZEM = src.i32(kmen::VZDOHODYPRACEZEM);
      if (partner && mz.u8(kmen::OVOCNARSLEVAMES) == 1) mz.set_u8(kmen::SLEVADPPZEM, src.u8(kmen::SLEVADPPZEM));
    }
    if (zmr) prevezmi(ctx.ZAPOCPRIJEM, src.i32(kmen::VZMALYROZSAH));
    // Health and social totals are independent: a Dpc with spec 3 takes ZAPOCPRIJEM from the line
    // above and ZAPOCPRIJEMZP from here.
    if (pp == kPracPomer::Dpc) prevezmi(ctx.ZAPOCPRIJEMZP, src.i32(kmen::VZDOHODYCINNZP));
  }

  // Last month's values.
  if (dohoda && stav < 20) {
    // Has to follow the take-over of the totals, so that the person's whole income is stored. From
    // state 20 on the values stay as they were, which is how a later payment still finds the month
    // of the end.
    mz.set_i32(kmen::PRIJEMPOSLMESSP, ctx.ZAPOCPRIJEM);
    mz.set_i32(kmen::VZSPPOSLMES, ctx.ZAPOCPRIJEM);
    mz.set_i32(kmen::PRIJEMPOSLMESZP, ctx.ZAPOCPRIJEMZP);
    mz.set_i32(kmen::VZZPPOSLMES, ctx.ZAPOCPRIJEMZP);
    if (pp == kPracPomer::DppZemedelska) mz.set_u8(kmen::SLEVADPPZEMPOSLMES, mz.u8(kmen::SLEVADPPZEM));
  }

  // Kind of insurance.
  TypPojisteni(ctx, mz);
  const std::uint8_t duchodce = mz.u8(kmen::DUCHODCE);
  // Must run after TypPojisteni, whose result it overrides. For an exit on 15 March 2025 the year
  // is up on 15 March 2026: March 2026 starts before that and keeps its kind, April 2026 becomes
  // Nepojisten.
  if (leaver && (duchodce == 1 || duchodce == 3 || duchodce == 4) && mz.u16(kmen::VYSTUPR) != 0) {
    const std::int32_t prvni = kontroly::DATUM(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC), 1);
    const std::int32_t za_rok = kontroly::DATUM(mz.u16(kmen::VYSTUPR) + 1, mz.u8(kmen::VYSTUPM), mz.u8(kmen::VYSTUPD));
    if (prvni >= za_rok) ctx.TYPPOJISTENI = kTypPojisteni::Nepojisten;
  }
  if (leaver && dohoda && ctx.ZAPOCPRIJEM == 0 && ctx.ZAPOCPRIJEMZP == 0) ctx.TYPPOJISTENI = kTypPojisteni::Nepojisten;

  // Income after the end of an agreement.
  if (leaver && dohoda && ctx.TYPPOJISTENI != kTypPojisteni::Nepojisten) {
    // Asking for month 12 gives one answer for the whole of rok: a rule in force by that December
    // applies to all of it.
    const bool od2025 = core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceOfLimit, rok, 12);
    const bool oprava_jmhz =
        core::statutory::law_in_force(core::statutory::LawChange::kAverageIncomeCorrection, rok, 12) && duchodce != 4;
    if (dpp) {
      const std::int32_t limit = HRANICESP_DPP_2025(rok);
      const TDoplatek sp{posk_sp, mz.i32(kmen::PRIJEMPOSLMESSP), mz.i32(kmen::VZSPPOSLMES), limit, od2025};
      // With a limit of 12 000, a payment of 5 000 after a last month of 8 000 gives 13 000.
      // ZAPOCPRIJEM rises to 13 000, and since 8 000 was below the limit, ZVYSENISP rises by 8 000
      // too. Had the last base reached the limit, ZVYSENISP would stay.
      if (Dosahuje(sp)) {
        Add(ctx.ZAPOCPRIJEM, sp.posl_vz, "ZAPOCPRIJEM");
        if (PosledniPodLimitem(sp)) {
          Add(ctx.ZVYSENISP, sp.posl_vz, "ZVYSENISP");
          ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec doplácí SP z odměny z DPP v měsíci ukončení DPP",
                          "Příjem v měsíci ukončení DPP", Kc(sp.posl_vz), "Doplatek DPP", Kc(posk_sp),
                          "Celkem VZ soc.poj.", Kc(Checked(std::int64_t{sp.posl_vz} + posk_sp, "VZ")));
        }
        if (od2025 && oprava_jmhz) {
          ZAPIS_INSTRUKCE(ctx, "POZOR! Doplatek po skončení DPP, nutno zaslat opravu JMHZ v měsíci ukončení DPP");
        }
      }
      const TDoplatek zp{posk_zp, mz.i32(kmen::PRIJEMPOSLMESZP), mz.i32(kmen::VZZPPOSLMES), limit, od2025};
      if (Dosahuje(zp)) {
        Add(ctx.ZAPOCPRIJEMZP, zp.posl_vz, "ZAPOCPRIJEMZP");
        if (PosledniPodLimitem(zp)) {
          Add(ctx.ZVYSENIZP, zp.posl_vz, "ZVYSENIZP");
          ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec doplácí ZP z odměny z DPP v měsíci ukončení DPP",
                          "Příjem v měsíci ukončení DPP", Kc(zp.posl_vz), "Doplatek DPP", Kc(posk_zp),
                          "Celkem VZ ZP", Kc(Checked(std::int64_t{zp.posl_vz} + posk_zp, "VZ")));
        }
        // Passes the highest amount that stays uninsured: one below the limit where reaching it is
        // enough, the limit itself where it must be exceeded.
        ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(ctx, "DPP", Checked(std::int64_t{posk_zp} + zp.posl_prijem, "příjem"),
                                       od2025 ? limit - 1 : limit);
      }
      // Stores the payment alone, without last month's base, whether or not the limit was reached.
      mp.PRIJEMDPP() = posk_sp;
    } else if (zmr) {
      // Tested before Dpc, so a Dpc with spec 3 is handled here, by its social income.
      const std::int32_t limit = HRANICESP_MR(rok);
      const TDoplatek sp{posk_sp, mz.i32(kmen::PRIJEMPOSLMESSP), mz.i32(kmen::VZSPPOSLMES), limit, true};
      if (Dosahuje(sp)) {
        Add(ctx.ZAPOCPRIJEM, sp.posl_vz, "ZAPOCPRIJEM");
        if (PosledniPodLimitem(sp)) {
          Add(ctx.ZVYSENISP, sp.posl_vz, "ZVYSENISP");
          ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec doplácí SP z příjmu ZMR v měsíci ukončení ZMR",
                          "Příjem v měsíci ukončení ZMR", Kc(sp.posl_vz), "Doplatek ", Kc(posk_sp), "Celkem VZ SP",
                          Kc(Checked(std::int64_t{sp.posl_vz} + posk_sp, "VZ")));
        }
        if (oprava_jmhz) {
          ZAPIS_INSTRUKCE(ctx, "POZOR! Doplatek po skončení ZMR, nutno zaslat opravu JMHZ v měsíci ukončení ZMR");
        }
      }
    } else if (pp == kPracPomer::Dpc) {
      const std::int32_t limit = HRANICESP_MR(rok);
      const TDoplatek zp{posk_zp, mz.i32(kmen::PRIJEMPOSLMESZP), mz.i32(kmen::VZZPPOSLMES), limit, true};
      if (Dosahuje(zp)) {
        Add(ctx.ZAPOCPRIJEMZP, zp.posl_vz, "ZAPOCPRIJEMZP");
        if (PosledniPodLimitem(zp)) {
          Add(ctx.ZVYSENIZP, zp.posl_vz, "ZVYSENIZP");
          ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec doplácí ZP z příjmu DPČ v měsíci ukončení DPČ ",
                          "Příjem v měsíci ukončení DPČ", Kc(zp.posl_vz), "Doplatek ", Kc(posk_zp), "Celkem VZ ZP",
                          Kc(Checked(std::int64_t{zp.posl_vz} + posk_zp, "VZ")));
        }
        ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(ctx, "DPČ", Checked(std::int64_t{posk_zp} + zp.posl_prijem, "příjem"),
                                       limit - 1);
      }
    }
  }

  // Participation.
  switch (ctx.TYPPOJISTENI) {
    case kTypPojisteni::Zamestnani: ctx.JEPOJISTEN = true; break;
    case kTypPojisteni::MalyRozsah:
    case kTypPojisteni::DpcMalyRozsah: ctx.JEPOJISTEN = ctx.ZAPOCPRIJEM >= HRANICESP_MR(rok); break;
    case kTypPojisteni::Nepojisten: case 4: case kTypPojisteni::JenZdravotni: case 7: ctx.JEPOJISTEN = false; break;
    case kTypPojisteni::SocialniOdPrvni:
      // Social insurance holds from the first crown here; the limit decides the rest by the health
      // income. Below it POUZESOCPOJ is set, which the monthly totals still treat as insured.
      ctx.JEPOJISTEN = ctx.ZAPOCPRIJEMZP >= HRANICESP_MR(rok);
      if (!ctx.JEPOJISTEN) ctx.POUZESOCPOJ = true;
      break;
    case kTypPojisteni::Dpp:
      if (!leaver) {
        ctx.JEPOJISTEN = ctx.ZAPOCPRIJEM >= HRANICESP_DPP_2025(ctx.PR.u16(mzparam::ROKZPRAC));
      } else if (!core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceOfLimit, rok, 12)) {
        // The comparison has to match the one in Dosahuje, otherwise a sum exactly on the limit
        // would be judged differently in the two places.
        ctx.JEPOJISTEN = ctx.ZAPOCPRIJEM > HRANICESP_DPP_2025(rok);
      } else {
        ctx.JEPOJISTEN = ctx.ZAPOCPRIJEM >= HRANICESP_DPP_2025(rok);
      }
      break;
    default: break;
  }

  // Carry-over for a later payment after the end.
  if (leaver && dohoda && posk_sp > 0) {
    AddMz(mz, kmen::PRIJEMPOSLMESSP, posk_sp);
    AddMz(mz, kmen::VZSPPOSLMES, posk_sp);
    AddMz(mz, kmen::PRIJEMPOSLMESZP, posk_zp);
    AddMz(mz, kmen::VZZPPOSLMES, posk_zp);
  }
}

}  // namespace pel::vypoc
