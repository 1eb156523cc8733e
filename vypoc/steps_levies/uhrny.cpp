// The month's totals into the master record: the pension-insurance days and
// marks of the year, the running yearly totals, the transfer of a concurrent
// employment into the person's main record and the month's gross, net and
// taxable income of the main record.
#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace levies;
using kontroly::ROUNDORIG;

// The state of the employment in the processed month, worked out once in
// NAPOCET_MESICNICH_POLOZEK_DO_UHRNU and read by the steps of the pension-insurance record.
struct TStav {
  bool aktivni = false;
  // Also true when the person has social insurance alone (POUZESOCPOJ).
  bool pojisten = false;
  bool dohoda = false;  // DPP or small-scope employment
  int mes = 0;
};

// The mark of one month: 'A', 'X' or a blank. mes must be 1 to 12; the entry function rejects
// other processed months, and months taken from exit dates are checked before use.
char Znacka(const TKmenVeta& mz, int mes) { return static_cast<char>(mz.u8(kmen::ROCNIUCASTDP, mes)); }
void SetZnacka(TKmenVeta& mz, int mes, char c) { mz.set_u8(kmen::ROCNIUCASTDP, static_cast<std::uint8_t>(c), mes); }
char ZnackaMinule(const TKmenVeta& mz, int mes) {
  // January has no previous month in this year's marks, so it looks at month 12 of last year's.
  return mes == 1 ? static_cast<char>(mz.u8(kmen::LONIROCNIUCASTDP, 12)) : Znacka(mz, mes - 1);
}

void PrvniDenPrihlaseni(TRunContext& ctx, TKmenVeta& mz) {
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  core::TYPDATUM d{1, static_cast<std::uint8_t>(mes), static_cast<std::uint16_t>(rok)};
  // Registration starts on the first of the month unless the employment began in it: a start on 10
  // February processed in February gives the 10th, an earlier start gives 1 February.
  if (mz.u16(kmen::NASTUPR) == rok && mz.u8(kmen::NASTUPM) == mes) d.DEN = mz.u8(kmen::NASTUPD);
  mz.set_date(kmen::DATUMPRIHLSP, d);
}

const char* const kDoplatek = "POZOR! Doplatek po skončení DPP nebo ZMR, vznikla účast na NP, nutno zaslat opravu EL";
// This text and kDoplatekLoni break off in mid-sentence; the callers pass the rest as the next
// argument.
const char* const kDoplatekPrihlasit = "POZOR! Doplatek po skončení DPP nebo ZMR, vznikla účast na NP, nutno";
const char* const kDoplatekLoni = "POZOR! Doplatek po skončení DPP nebo ZMR,vznikla účast na NP,nutno zaslat";

void PrihlasitOdhlasit(TRunContext& ctx, TKmenVeta& mz) {
  // Filling in the date is also what stops a repeat: the callers come here when DATUMPRIHLSP has
  // no year.
  mz.set_date(kmen::DATUMPRIHLSP, {1, ctx.PR.u8(mzparam::MESZPRAC), ctx.PR.u16(mzparam::ROKZPRAC)});
  ZAPIS_INSTRUKCE(ctx, kDoplatekPrihlasit, "přihlásit a odhlásit na SP");
}

// A payment after the end of a DPP or small-scope employment that reaches
// the insurance: the month of the end becomes a month of participation.
void DoplatekPoSkonceni(TRunContext& ctx, TKmenVeta& mz, int& i, int& e) {
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const std::int32_t vystup = kontroly::DATUM(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM), mz.u8(kmen::VYSTUPD));
  // An exit on 1 January itself is treated as last year's, as it is not later than that day.
  if (vystup > kontroly::DATUM(rok, 1, 1)) {
    AddMz(mz, kmen::MZDPRODUCHOD, ctx.MP.ZAKLSPSKUTECNY());
    int den = mz.u8(kmen::VYSTUPD), m = mz.u8(kmen::VYSTUPM), r = mz.u16(kmen::VYSTUPR);
    kontroly::UPRAVA_DNE_VYSTUPU(den, m, r);  // the last day of the employment
    // The adjustment can change the month and year as well as the day, hence the range check
    // before m is used as an index. A month already marked 'A' has its days counted; a further
    // payment then adds just its income above.
    if (m < 1 || m > 12 || Znacka(mz, m) == 'A') return;
    i = e = 0;
    const bool vstup_v_m = mz.u16(kmen::VSTUPR) == r && mz.u8(kmen::VSTUPM) == m;
    // Starts at the day of entry when that falls in the same month; the lower bound of 1 covers an
    // empty day.
    const int od = vstup_v_m ? std::max<int>(1, mz.u8(kmen::VSTUPD)) : 1;
    const bool narok = mz.u16(kmen::NAROKR) != 0;
    const std::int32_t narok_datum = kontroly::DATUM(mz.u16(kmen::NAROKR), mz.u8(kmen::NAROKM), mz.u8(kmen::NAROKD));
    for (int d = od; d <= den; ++d) {
      // Days from the claim date on go to e, earlier ones to i. With a last day of 20 and a claim
      // from the 11th, i and e are both 10. Without a claim year all the days go to i.
      if (narok && kontroly::DATUM(r, m, d) >= narok_datum) ++e;
      else ++i;
    }
    // e is added here because the caller added its own e before the call; i is left to the caller,
    // which adds it after the return.
    AddMz(mz, kmen::KDNYPOJPONAROKU, e);
    ctx.PD.DNYPOJPONAREL() = static_cast<std::int16_t>(e);
    SetZnacka(mz, m, 'A');
    ZAPIS_INSTRUKCE(ctx, kDoplatek);
    if (mz.date(kmen::DATUMPRIHLSP).ROK == 0) PrihlasitOdhlasit(ctx, mz);
  } else {
    // For an end in an earlier year neither the days nor the marks of this year change: the clerk
    // is told to correct last year's record.
    ZAPIS_INSTRUKCE(ctx, kDoplatekLoni, "opravu EL za loňský rok");
    if (mz.date(kmen::DATUMPRIHLSP).ROK == 0) PrihlasitOdhlasit(ctx, mz);
  }
}

// B and C: an old-age pensioner with the discount on a DPP or small-scope employment.
void DuchodceNaDohodu(TRunContext& ctx, TKmenVeta& mz, const TStav& s) {
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const bool prihlasen = mz.date(kmen::DATUMPRIHLSP).ROK != 0;
  // A positive base leads to registration if there was none yet; after the end the mark belongs to
  // the month of the exit, during the employment to the processed month. Without a positive base
  // the code below decides about 'X'.
  if (ctx.MP.ZAKLSPSKUTECNY() > 0) {
    if (!s.aktivni) {
      const core::TYPDATUM skut = mz.date(kmen::SKUTVYSTUP);
      const std::int32_t vystup = kontroly::DATUM(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM), mz.u8(kmen::VYSTUPD));
      if (vystup <= kontroly::DATUM(ctx.PR.u16(mzparam::ROKZPRAC), 1, 1)) {
        // The notice depends on the law at the date of SKUTVYSTUP, not on the processed month; the
        // registration below it does not depend on either.
        if (!core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceOfLimit, skut.ROK, skut.MES))
          ZAPIS_INSTRUKCE(ctx, kDoplatekLoni, "opravu EL za loňský rok");
        if (!prihlasen) PrihlasitOdhlasit(ctx, mz);
      } else if (!prihlasen) {
        PrihlasitOdhlasit(ctx, mz);
        if (skut.MES >= 1 && skut.MES <= 12) SetZnacka(mz, skut.MES, 'A');
      }
    } else if (!prihlasen) {
      PrvniDenPrihlaseni(ctx, mz);
      SetZnacka(mz, s.mes, 'A');
    }
    return;
  }
  if ((spec == 3 || spec == 4) && prihlasen) SetZnacka(mz, s.mes, 'X');
  else if (JeDpp(pp) && (ZnackaMinule(mz, s.mes) == 'A' || ZnackaMinule(mz, s.mes) == 'X')) {
    SetZnacka(mz, s.mes, 'X');
  }
}

// A: the days and marks of the pension-insurance record (the common case of
// a month in or after the employment).
// Without the child's birth date the maternity days cannot be split into
// the excluded days before the birth and the rest: the clerk is told to fill
// it in before the monthly report goes out, and in December how many days
// the year's record would have to exclude.
void MaterskaBezDataNarozeni(TRunContext& ctx, const TKmenVeta& mz, int mes) {
  if (ctx.PRACSTAV != 1 || mz.date(kmen::DATUMNARPOSLDITETE).ROK != 0) return;
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const core::TYPDATUM od = mz.date(kmen::MD_OD);
  // The month in which the leave began gives no notice yet; the reminders start with the following
  // one.
  if (od.ROK == rok && od.MES == mes) return;
  ZAPIS_INSTRUKCE(ctx,
                  "UPOZORNĚNÍ! Žena na MD. Doplňte datum narození dítěte co nejdríve jinak musíte zaslat opravu JMHZ");
  if (mes != 12) return;
  // Without a start of the leave there is nothing to count from, and 0 days are shown.
  const int dny = od.ROK != 0 ? kontroly::DNY_OD_DO(od.ROK, od.MES, od.DEN, rok, 12, 31) : 0;
  ZAPIS_INSTRUKCE(ctx, "UPOZORNĚNÍ! Chybí datum porodu. Doplňte údaj 62h-Vyloučené dny MD od zač. MD do dne před",
                  "porodem nebo do konce roku", "", "Dny do konce roku", kontroly::RS(dny, 4, 0));
}

// Three counts carry the result: i for insured days before the claim, e for those after it, and r
// for the days of absence. r does not go into the year itself; it tells whether the month is
// recorded at all and stands in for i when there is no insurance.
void DnyDuchodovehoPojisteni(TRunContext& ctx, TKmenVeta& mz, const TStav& s) {
  TVetaMPolozek& mp = ctx.MP;
  const int uplat = mz.u8(kmen::UPLATNENISLEVY);
  const int mes = s.mes;
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  // A provisional mark. It is raised to 'A' further down when the month counts, or cleared to a
  // blank when participation has not started.
  if (s.aktivni && (uplat <= 3 || uplat == 7)) SetZnacka(mz, mes, 'X');
  int r = 0, i = 0, e = 0;
  // Paternity leave.
  const int otcovska = ctx.KD.OTCOVSKA();
  if (otcovska > 0) {
    const int dny = mz.u8(kmen::DNYOTCOVSKE);
    const int minmes = mz.u8(kmen::POJISTENMINMES);
    const bool leden2025 = core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceFirstMonth,
                                                         ctx.PR.u16(mzparam::ROKZPRAC), mes) &&
                           (s.dohoda || pp == kPracPomer::Dpc || pp == kPracPomer::StatutarniOrgan);
    // A leave shorter than DNYOTCOVSKE counts by POJISTENMINMES and not under the newer
    // first-month rule; one of at least that length counts by insurance in this month.
    if ((otcovska < dny && (minmes == 1 || minmes == 4) && !leden2025) || (otcovska >= dny && s.pojisten)) {
      const int ponar = mz.u8(kmen::OTCOVSKAPONAR);
      r += ctx.OTCOVSKACELODENNI + ponar;
      // The field is a byte: 250 + 10 would wrap round to 4, so the sum stops at 255.
      ctx.DNYNEMPLACPONAR = static_cast<std::uint8_t>(std::min(255, ctx.DNYNEMPLACPONAR + ponar));
      ctx.DNYVYLOUCDOBYEL = static_cast<std::uint8_t>(std::min(255, ctx.DNYVYLOUCDOBYEL + ctx.OTCOVSKACELODENNI + ponar));
    }
  }
  if (!(pp == kPracPomer::Zak && spec == 6)) {
    for (int k = 1; k <= 6; ++k) r += ctx.KD.K(k);
    r -= ctx.DNYNEPLNEM;
    const int dni = ctx.PR.u8(mzparam::MESPOCDNI);
    // The second bound keeps d within the 31 days of the calendar whatever MESPOCDNI holds.
    for (int d = 1; d <= dni && d <= 31; ++d) {
      const int c = ctx.DNYMESICE(d);
      if (c == 1) ++i;
      if (c == 11 || c == 21) ++e;
    }
    if (!s.pojisten && ctx.PRACSTAV < 10) {
      // Without insurance the calendar days do not count as insured; the absence less the part
      // after the claim takes their place. DNYVOLNAPONAROKUNADUCH is held at 0 or more because it
      // is stored unsigned.
      i = r - ctx.DNYNEMPLACPONAR;
      ctx.DNYVOLNAPONAROKUNADUCH = static_cast<std::uint8_t>(std::max(0, e - ctx.DNYNEMPLACPONAR));
    }
    // A month with neither a base nor any absence adds nothing to the year, and neither does one
    // with UPLATNENISLEVY 4 or 5.
    if (uplat != 4 && uplat != 5 && (mp.ZAKLSPSKUTECNY() != 0 || r != 0)) {
      AddMz(mz, kmen::KDNYPOJPONAROKU, e);
      ctx.PD.DNYPOJPONAREL() = static_cast<std::int16_t>(e);
      AddMz(mz, kmen::KDNYNEPLPONAROKU, ctx.DNYVOLNAPONAROKUNADUCH);
      ctx.PD.DNYVOLNAPONAREL() = ctx.DNYVOLNAPONAROKUNADUCH;
      if (s.aktivni) AddMz(mz, kmen::MZDPRODUCHOD, mp.ZAKLSPSKUTECNY());
      else if (!s.dohoda) AddMz(mz, kmen::MZDPOSKONCENIPP, mp.ZAKLSPSKUTECNY());
      else if (mp.ZAKLSPSKUTECNY() > 0) DoplatekPoSkonceni(ctx, mz, i, e);
      AddMz(mz, kmen::KDNYPOJISTENI, i);
      ctx.KD.DNYPOJEL() = static_cast<std::int16_t>(i);
      // Excluded days without those already reported after the claim: 12 of which 5 are such leave
      // 7. From state 10 on there are none.
      const int x = ctx.PRACSTAV < 10 ? ctx.DNYVYLOUCDOBYEL - ctx.DNYNEMPLACPONAR : 0;
      AddMz(mz, kmen::KDNYVYLOUCDOBY, x);
      AddMz(mz, kmen::KDNYNEMPONAROKU, ctx.DNYNEMPLACPONAR);
      ctx.KD.DNYVYLOUCEL() = static_cast<std::int16_t>(x);
      ctx.PD.DNYNEMPONAREL() = ctx.DNYNEMPLACPONAR;
      if (s.aktivni) {
        // A month fully covered by days counts even without participation: 24 insured days and 4
        // of DNYNEMPLACPONAR fill a ZFPDSKUTECNY of 28. A DPP with spec 3 or 4 is excepted.
        const bool plny = i + ctx.DNYNEMPLACPONAR == ctx.KD.ZFPDSKUTECNY() && !(JeDpp(pp) && (spec == 3 || spec == 4));
        if (s.pojisten || plny) {
          SetZnacka(mz, mes, 'A');
          if (((spec >= 2 && spec <= 4) || JeDpp(pp)) && mz.date(kmen::DATUMPRIHLSP).ROK == 0) {
            PrvniDenPrihlaseni(ctx, mz);
          }
        }
      }
    }
    if (!s.pojisten && ((spec >= 2 && spec <= 4) || JeDpp(pp))) {
      const bool nastup_letos = mz.u16(kmen::NASTUPR) == ctx.PR.u16(mzparam::ROKZPRAC);
      // The blank overrides the provisional 'X'. Someone who started this year stays blank until
      // there is income in MZDPRODUCHOD; someone from an earlier year stays blank as long as the
      // previous month was.
      if (nastup_letos ? mz.i32(kmen::MZDPRODUCHOD) == 0 : ZnackaMinule(mz, mes) == ' ') SetZnacka(mz, mes, ' ');
    }
    MaterskaBezDataNarozeni(ctx, mz, mes);
  }
  // Until the first registration or income, the days gathered so far must not remain in the year,
  // so the yearly sums and this month's figures are both cleared. It has to run last, after the
  // additions above.
  if (spec >= 2 && spec <= 4 && mz.date(kmen::DATUMPRIHLSP).ROK == 0 && mz.i32(kmen::MZDPRODUCHOD) == 0) {
    for (const master::Field* f : std::initializer_list<const master::Field*>{&kmen::KDNYPOJISTENI, &kmen::KDNYVYLOUCDOBY, &kmen::KDNYVYLOUCDOBYMD,
                                   &kmen::KDNYPOJPONAROKU, &kmen::KDNYNEMPONAROKU, &kmen::KDNYNEPLPONAROKU}) {
      mz.set_num(*f, 0);
    }
    ctx.KD.DNYPOJEL() = ctx.KD.DNYVYLOUCEL() = ctx.KD.DNYMDVYLOUCEL() = ctx.KD.DNYPNNEVYLOUC() = 0;
    ctx.PD.DNYPOJPONAREL() = ctx.PD.DNYNEMPONAREL() = ctx.PD.DNYVOLNAPONAREL() = 0;
  }
}

void RocniUhrny(TRunContext& ctx, TKmenVeta& mz, int mes) {
  TVetaMPolozek& mp = ctx.MP;
  const TVetaSrazek& srz = ctx.SRZ;
  const int forma = mz.u8(kmen::MZDSOUST);
  // For these wage forms, when the month's parameter is 0, the holiday hours lose the part worked
  // on shift, and never go below 0.
  if ((forma == 0 || forma == 2 || forma == 3) && ctx.PR.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, mes)) == 0) {
    ctx.HODSVMESMZD = std::max(0, ctx.HODSVMESMZD - mp.SVATEKSMENA());
  }
  // S(49) and S(48) are added to the tax here and taken off the discounts for children and for the
  // taxpayer below. With SLEVANADETI 1 200 and S(49) 200, the tax gains 200 and DANSLEVADETI 1
  // 000.
  AddMz(mz, kmen::DANZALOHA, std::int64_t{srz.S(23)} + srz.S(49) + srz.S(48));
  AddMz(mz, kmen::DANBONUS, std::int64_t{mp.DANBONUS()} + mp.OPRAVADANBON());
  AddMz(mz, kmen::DANSLEVADETI, std::int64_t{mp.SLEVANADETI()} - srz.S(49));
  AddMz(mz, kmen::DANSLEVAPOPL, std::int64_t{mp.SLEVANAPRAC()} + mp.SLEVANAINVAL() - srz.S(48));
  AddMz(mz, kmen::PRISPZIVPOJ, std::int64_t{mp.PRISPPP()} + mp.DIP() + mp.PRISPZIVOTPOJ() + mp.PRISPDPS() +
                                   mp.PRISPPPUCET() + mp.PRISPPDP());
  AddMz(mz, kmen::BENEFITY, mp.BENEFITY());
  AddMz(mz, kmen::BENEFITYZDRAV, mp.BENEFITYZDR());
  // The employee's social and health premiums: 2 982 and 1 890 add up to 4 872.
  AddMz(mz, kmen::POJISTNEZAMNEC, std::int64_t{srz.S(18)} + srz.S(19));
  AddMz(mz, kmen::DANSRAZKOU, srz.S(26));
  mz.set_u8(kmen::STUDENTMES, mz.u8(kmen::STUDUJICI), mes);
  // Stored by month, so a later change of the discount leaves earlier months alone. The test for
  // ZUCTOVANO reads this value, so it has to be set first.
  mz.set_u8(kmen::SLEVAMES, mz.u8(kmen::UPLATNENISLEVY), mes);

  AddMz(mz, kmen::HODPRESCROK, std::int64_t{mp.PRESCAS1()} + mp.PRESCAS2() + mp.PRESCAS3() + mp.SVATEKPRESC1() +
                                   mp.SVATEKPRESC2());
  const double tydny = kontroly::POCETTYDNUTRVANIPP(mz.u8(kmen::NASTUPD), mz.u8(kmen::NASTUPM), mz.u16(kmen::NASTUPR),
                                                   mz.u8(kmen::VYSTUPD), mz.u8(kmen::VYSTUPM), mz.u16(kmen::VYSTUPR),
                                                   ctx.PR.u16(mzparam::ROKZPRAC));
  // Hours are kept in hundredths, so 800 is 8 hours a week: 52 weeks give 41 600, that is 416
  // hours. The warning needs more than the limit, and the month just added is included.
  const std::int32_t limit = ROUNDORIG(tydny * 800.0);
  if (limit < mz.i32(kmen::HODPRESCROK)) {
    ZAPIS_INSTRUKCE(ctx, "Upozornění! Hodiny přesčas přesáhly hranici " + kontroly::RS(limit / 100.0, 6, 2) + " hodin",
                    kontroly::RS(mz.i32(kmen::HODPRESCROK) / 100.0, 6, 2));
  }
  mp.ZVYSENIZAKLSP() = Checked(std::int64_t{mp.ZVYSZAKLPOJ()} + ctx.ZVYSENISP + ctx.OPRAVASP, "ZVYSENIZAKLSP");
  // Has to be set before the transfer to the main record, which adds this value to
  // ZVYSENIZAKLZPSOUBEH.
  mp.ZVYSENIZAKLZP() = Checked(std::int64_t{mp.ZVYSZAKLPOJ()} + ctx.ZVYSENIZP + ctx.OPRAVAZP, "ZVYSENIZAKLZP");
}

// Joins the insured days of all the person's employments in target: days are set to 1 and none is
// cleared, so the order of the records does not matter for them. For the main record both
// arguments are the same one.
void PrubehPojisteni(TRunContext& ctx, TKmenVeta& target, const TKmenVeta& own) {
  if (!ctx.JEPOJISTEN && !ctx.JEPOJISTENZP) return;
  if (own.u8(kmen::PRACSTAV) < 10) {
    for (int d = 1; d <= 31; ++d) {
      const int c = ctx.DNYMESICE(d);
      if (c == 1 || c == 2 || c == 11 || c == 12) target.set_u8(kmen::PRUBEHPOJISTENI, 1, d);
    }
  }
  // Entry 32 follows the 31 days and sums up the month. The value 20 is written just into an empty
  // entry, so it cannot replace a 1 from another employment, while a later 1 does replace a 20.
  if (own.u8(kmen::VYSTMES) != 1) target.set_u8(kmen::PRUBEHPOJISTENI, 1, 32);
  else if (target.u8(kmen::PRUBEHPOJISTENI, 32) == 0) target.set_u8(kmen::PRUBEHPOJISTENI, 20, 32);
  if (target.u8(kmen::PLATIZP) == 0) target.set_u8(kmen::PLATIZP, 1);
}

// G: a concurrent employment's month into the person's main record.
void PrevodDoHlavnihoZaznamu(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  TKmenRecord rec{platform::ForOverwrite{}};
  int pos = 0;
  // Everything goes into a copy of the main record, which is written back at the end of the block.
  // The amounts are added, so running this twice for one month would double them.
  if (CtiHlavniZaznam(ctx, rec, pos)) {
    TKmenVeta h = rec.f();
    const int uplat = mz.u8(kmen::UPLATNENISLEVY);
    AddMz(h, kmen::VZSOCPOJ, mp.ZAKLSPSKUTECNY());
    AddMz(h, kmen::VZZDRPOJ, mp.ZAKLZPSKUTECNY());
    AddMz(h, kmen::ZAKLSOCPOJSOUBEH, mp.ZAKLPOJSOC());
    AddMz(h, kmen::VZSOCPOJSOUBEHRIZIKOVEZAM, mp.VZSOCPOJRIZIKOVEZAM());
    AddMz(h, kmen::VZSOCPOJSOUBEHRIZIKOVEZAM3, mp.VZSOCPOJRIZIKOVEZAM3());
    AddMz(h, kmen::VZSOCPOJSOUBEHHASIC, mp.VZSOCPOJHASIC());
    // The discounted base needs both sides: this record asks for the discount and the main record
    // has it granted.
    if (mz.u8(kmen::SRAZITPOJISTNESOC) == 2 && h.u8(kmen::SLEVAPOJ) == 2) {
      AddMz(h, kmen::VZSOCPOJSOUBEHSLEVA, mp.ZAKLPOJSOC());
    }
    AddMz(h, kmen::ZAKLZDRPOJSOUBEH, mp.ZAKLPOJZDRAV());
    AddMz(h, kmen::ZAKLZPPRACSOUBEH, mp.ZAKLZPPRAC());
    AddMz(h, kmen::ZVYSENIZAKLZPSOUBEH, mp.ZVYSENIZAKLZP());
    const core::statutory::HealthRates zp = HealthRates(ctx.Obdobi());
    AddMz(h, kmen::ZDRAVPOJSOUBEHY,
          kontroly::RoundPremium(mp.ZAKLPOJZDRAV() * zp.employee + mp.ZAKLZPPRAC() * zp.total));
    AddMz(h, kmen::SOCPOJSOUBEHY, ctx.POJISTNESOC);
    const int pp = mz.u8(kmen::PRACPOMER);
    if (pp == kPracPomer::Dpp) AddMz(h, kmen::DOHODYODPRHOD, ctx.ODPRHODDOHODY);
    if (pp == kPracPomer::DppZemedelska) AddMz(h, kmen::DOHODYODPRHODZEM, ctx.ODPRHODDOHODY);
    const bool pojisten = ctx.JEPOJISTEN || ctx.JEPOJISTENZP;
    if (pojisten) AddMz(h, kmen::AUTOSOUBEH, mp.ZAKLDANSLUZAUTO());
    for (int k = 10; k <= 94; ++k) {
      const std::int32_t m = mp.M(k);
      // Income outside the insurance base: items marked 'N', and without any insurance the 'A'
      // items as well.
      if (m != 0 && (ctx.TAB_SOCPOJ.Is(k, 'N') || (!pojisten && ctx.TAB_SOCPOJ.Is(k, 'A'))))
        AddMz(h, kmen::NEZAPPRIJMYSOUB, m);
    }
    for (int k = 10; k <= 95; ++k) {
      const std::int32_t v = mp.M(k);
      switch (k) {
        case 18: case 86: case 94: AddMz(h, kmen::OSTPRIJEMSOUBEH, v); break;
        case 47: case 66: AddMz(h, kmen::ODMSTATSOUBEH, v); break;
        case 71: case 72: case 73: case 91: case 92: AddMz(h, kmen::NAHRADYSOUBEH, v); break;
        case 83: AddMz(h, kmen::STRAVNESOUBEH, v); break;
        case 95: if (uplat != 7) AddMz(h, kmen::ZVYSZAKLDANSOUBEH, v); break;
        case 65: case 77: case 82: case 84: case 85: case 87: case 88: case 89: break;
        // With UPLATNENISLEVY 7 the taxable sums below are not transferred, so the ordinary items
        // travel as other income instead. Otherwise they are already inside those sums and are
        // left out here.
        default: if (uplat == 7) AddMz(h, kmen::OSTPRIJEMSOUBEH, v); break;
      }
    }
    if (uplat != 7) {
      AddMz(h, kmen::ZAKLZVLDANSOUBEH, mp.ZAKLDANZVLSAZ());
      AddMz(h, kmen::PRIJEMZALDANSOUBEH, mp.ZDANPRIJEMZALDAN());
      AddMz(h, kmen::PRIJEMSRAZDANSOUBEH, mp.PRIJEMSRAZDAN());
      AddMz(h, kmen::ZAKLZVLDANDPPSOUBEH, mp.ZAKLSRAZDANEDPP());
      AddMz(h, kmen::ZAKLSRAZDANEM66SOUBEH, mp.ZAKLSRAZDANEM66());
      if (!JeDpp(pp) && ctx.KD.ZFPDSKUTECNY() > 0) h.set_u8(kmen::INDIKACEPPSOUB, 1);
    }
    PrubehPojisteni(ctx, h, mz);
    if (mp.SLEVADPPZEM() > 0) h.set_u8(kmen::OSOBASESLEVOUZEM, 1);
    if (core::statutory::law_in_force(core::statutory::LawChange::kConcurrentSeverance, ctx.PR.u16(mzparam::ROKZPRAC),
                                      ctx.PR.u8(mzparam::MESZPRAC)) &&
        mp.ODSTUPNE() > 0) {
      AddMz(h, kmen::ODSTUPNESOUBEH, mp.ODSTUPNE());
      // The months of severance are not summed: 2 and 3 from two employments give 3.
      if (ctx.PD.POCMESODSTUP() > h.u8(kmen::POCMESODSTUPNESOUB)) h.set_num(kmen::POCMESODSTUPNESOUB, ctx.PD.POCMESODSTUP());
    }
    PisZaznamNaPozici(ctx, pos, rec);
  }
  // Must follow the transfer, which passes the two bases on separately and charges them at
  // different rates. Merged earlier, ZAKLZPPRAC would be counted twice in the main record.
  Add(mp.ZAKLPOJZDRAV(), mp.ZAKLZPPRAC(), "ZAKLPOJZDRAV");
  // These amounts now belong to the main record, so they are cleared here after being handed over.
  mp.ZAKLDANZVLSAZ() = 0;
  mp.ZAKLSRAZDANEDPP() = 0;
  mp.ZAKLSRAZDANEM66() = 0;
}

// H: the main record's month including its concurrent employments.
void HlavniZaznam(TRunContext& ctx, TKmenVeta& mz) {
  // Takes in what the concurrent employments have added to this record before this point; anything
  // transferred later would be missing from the month's figures.
  TVetaMPolozek& mp = ctx.MP;
  const TVetaSrazek& srz = ctx.SRZ;
  Add(mp.NAHRADYSOUBEH(), mz.i32(kmen::NAHRADYSOUBEH), "NAHRADYSOUBEH");
  Add(mp.PRIJEMSOUBEH(),
      std::int64_t{mz.i32(kmen::PRIJEMZALDANSOUBEH)} + mz.i32(kmen::PRIJEMSRAZDANSOUBEH) -
          mz.i32(kmen::ODMSTATSOUBEH) - mz.i32(kmen::ZVYSZAKLDANSOUBEH),
      "PRIJEMSOUBEH");
  mp.ZVYSZAKLDANSOUBEH() = mz.i32(kmen::ZVYSZAKLDANSOUBEH);
  mp.ODMENASTATSOUBEH() = mz.i32(kmen::ODMSTATSOUBEH);
  Add(mp.OSTPRIJEMSOUBEH(), mz.i32(kmen::OSTPRIJEMSOUBEH), "OSTPRIJEMSOUBEH");
  Add(mp.STRAVNESOUBEH(), mz.i32(kmen::STRAVNESOUBEH), "STRAVNESOUBEH");

  // Summed in 64 bits and checked once on storing. It starts from the present value of the field,
  // as the other sums in this method do, so a second run would add the items again.
  std::int64_t hruby = mp.HRUBYPRIJEM();
  for (const std::int32_t v : mp.Ms(10, 83)) hruby += v;
  for (int k : {86, 90, 91, 92, 93, 99, 132}) hruby += mp.M(k);
  hruby += std::int64_t{mp.NAHRADYSOUBEH()} + mp.OSTPRIJEMSOUBEH() + mp.STRAVNESOUBEH();
  mp.HRUBYPRIJEM() = Checked(hruby, "HRUBYPRIJEM");

  std::int64_t srazky = 0;
  for (int k : {18, 19, 23, 26, 46, 48, 49, 50}) srazky += srz.S(k);
  // The tax bonus is added here but not to CISTAMZDA; both subtract the same sum of deductions.
  mp.CISTYPRIJEM() =
      Checked(std::int64_t{mp.HRUBYPRIJEM()} - srazky + mp.DANBONUS() + mp.OPRAVADANBON(), "CISTYPRIJEM");

  std::int64_t zdanit = mp.ZDANITPRIJEM();
  const std::span<const std::int32_t> polozky = mp.Ms(10, 95);
  for (int k = 10; k <= 95; ++k) {
    // The span begins with item 10, so item k is at k - 10, up to index 85 for item 95.
    if (ZdanitelnaPolozka(k)) zdanit += polozky[static_cast<std::size_t>(k - 10)];
  }
  zdanit += std::int64_t{mp.M(99)} + mp.M(132) + mp.ZVYSZAKLDANSOUBEH();
  mp.ZDANITPRIJEM() = Checked(zdanit, "ZDANITPRIJEM");

  std::int64_t cista = mp.CISTAMZDA();
  for (const std::int32_t v : mp.Ms(10, 70)) cista += v;
  // The gap between the two ranges keeps items 71 to 73 out, and 83 is left out as well, although
  // the gross income includes them.
  for (const std::int32_t v : mp.Ms(74, 82)) cista += v;
  for (int k : {6, 86, 90, 93, 99, 102, 108, 132}) cista += mp.M(k);
  mp.CISTAMZDA() = Checked(cista - srazky, "CISTAMZDA");

  mp.ZAKLZDRPOJSOUBEH() = mz.i32(kmen::ZAKLZDRPOJSOUBEH);
  mp.ZAKLZPPRACSOUBEH() = mz.i16(kmen::ZAKLZPPRACSOUBEH);
  mp.ZAKLZPORGSOUBEH() = mz.i16(kmen::ZAKLZPORGSOUBEH);
  mp.ZAKLSOCPOJSOUBEH() = mz.i32(kmen::ZAKLSOCPOJSOUBEH);
  PrubehPojisteni(ctx, mz, mz);
  if (mp.SLEVADPPZEM() > 0) mz.set_u8(kmen::OSOBASESLEVOUZEM, 1);
}

}  // namespace

// Order matters: the pension record and the yearly sums come first, then the month goes either
// into the main record or, for the main record itself, together with its concurrent part, and the
// common adjustments follow.
void NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  // mes indexes the marks and other monthly fields, so a value outside 1 to 12 ends the step
  // before anything is changed.
  if (mes < 1 || mes > 12) return;
  TStav s;
  s.mes = mes;
  s.aktivni = mz.u8(kmen::PRACSTAV) < 10 || (mz.u8(kmen::VYSTMES) == 1 && !ctx.VYSTUPPRVNIHO);
  s.pojisten = ctx.JEPOJISTEN || ctx.POUZESOCPOJ;
  s.dohoda = Dpp(mz) || mz.u8(kmen::SPECPRACPOM) == 3 || mz.u8(kmen::SPECPRACPOM) == 4;

  // A to E: the pension-insurance record.
  const int duchodce = mz.u8(kmen::DUCHODCE);
  // Three ways to the month's mark: the full day count, the pensioner's agreement, or a plain 'A'
  // for a pensioner with another employment. An agricultural discount skips them all and gives
  // 'X'.
  if (duchodce != 4 && mp.SLEVADPPZEM() == 0) {
    DnyDuchodovehoPojisteni(ctx, mz, s);
  } else if (duchodce == 4 && mp.SLEVADPPZEM() == 0) {
    if (s.dohoda) DuchodceNaDohodu(ctx, mz, s);
    else SetZnacka(mz, mes, 'A');
  }
  if (mp.SLEVADPPZEM() > 0) SetZnacka(mz, mes, 'X');

  RocniUhrny(ctx, mz, mes);
  if (ctx.SOUBEH) PrevodDoHlavnihoZaznamu(ctx, mz);
  else HlavniZaznam(ctx, mz);

  // I: every employee.
  const int uplat = mz.u8(kmen::UPLATNENISLEVY);
  // Clears the insurance bases, including the concurrent sums in the record, after the transfer
  // has used them and before the additions below, which then add zeros.
  if (uplat > 3 && uplat != 7) {
    for (int k = 1; k <= 4; ++k) mp.M(k) = 0;
    mp.ZAKLZPPRAC() = mp.ZAKLZPORG() = mp.ZAKLSPSKUTECNY() = mp.ZAKLZPSKUTECNY() = mp.VYMZAKLMINMZD() = 0;
    mp.ZAKLZDRPOJSOUBEH() = mp.ZAKLZPPRACSOUBEH() = mp.ZAKLSOCPOJSOUBEH() = mp.ZAKLZPORGSOUBEH() = 0;
    mz.set_i32(kmen::ZAKLZDRPOJSOUBEH, 0);
    mz.set_i16(kmen::ZAKLZPPRACSOUBEH, 0);
    mz.set_i16(kmen::ZAKLZPORGSOUBEH, 0);
    mz.set_i32(kmen::ZAKLSOCPOJSOUBEH, 0);
  }
  mp.PRUMERZP() = mz.i32(kmen::PRUMZP);
  if (!ctx.SOUBEH) {
    Add(mp.ZAKLPOJSOC(), mz.i32(kmen::ZAKLSOCPOJSOUBEH), "ZAKLPOJSOC");
    // Uses ZAKLZPPRAC before the next statement raises it. With 1 000 here and 500 from concurrent
    // employments it adds 1 500; in the opposite order the 500 would count twice.
    Add(mp.ZAKLPOJZDRAV(),
        std::int64_t{mz.i32(kmen::ZAKLZDRPOJSOUBEH)} + mp.ZAKLZPPRAC() + mz.i16(kmen::ZAKLZPPRACSOUBEH) +
            mp.ZAKLZPORG() + mz.i16(kmen::ZAKLZPORGSOUBEH),
        "ZAKLPOJZDRAV");
    Add(mp.ZAKLZPPRAC(), mz.i16(kmen::ZAKLZPPRACSOUBEH), "ZAKLZPPRAC");
    // A month is settled when there is taxable income, or when there are days of employment and a
    // discount code was stored for it.
    if (mp.ZDANPRIJEMZALDAN() > 0 || (ctx.KD.ZFPDSKUTECNY() > 0 && mz.u8(kmen::SLEVAMES, mes) != 0)) {
      mz.set_u8(kmen::ZUCTOVANO, 1, mes);
    }
  }
  AddMz(mz, kmen::ODPRACDNYREN,
        std::int64_t{ctx.PD.DOVOLENA() / 10} + ctx.PD.POCETODPRDNU() + ctx.PD.PROSTOJE() + ctx.PD.NAHRPRACE() +
            ctx.PD.REFUNDACE() + ctx.PD.PREKPOCASI() + ctx.PD.VYLUKY() + ctx.PD.DNYPLACKS() -
            ctx.PLACENYSVATEKMESMZDA);
  if (mes % 3 == 0) {
    const std::int32_t fond = mz.i32(kmen::FONDPD_Q);
    const std::int32_t iq = mz.i32(kmen::HRUBAMZDAIQ);
    // The part in HRUBAMZDAIQ is scaled by hours worked against the fund: 10 000 with a fund of
    // 500 and 450 hours gives 9 000. Without a fund it is taken whole, which also avoids dividing
    // by zero.
    const std::int32_t q = fond > 0 ? ROUNDORIG(static_cast<double>(iq) / fond * mz.i32(kmen::HODCTVRTLETI)) : iq;
    AddMz(mz, kmen::HRUBAMZDAPROROCNIPRUMER, std::int64_t{mz.i32(kmen::HRUBAMZDACTVRTLETI)} + q);
    AddMz(mz, kmen::ODPRHODPROROCNIPRUMER, mz.i32(kmen::HODCTVRTLETI));
  }
  mz.set_num(kmen::ROCNARDOVVMES, mz.num(kmen::ROCNINAROKDOV), mes);
  if (mz.u8(kmen::PRACPOMER) == kPracPomer::Dpc) mz.set_i32(kmen::DPCODPRHODVMES, mp.HODCELKEM(), 13);
  const core::TYPDATUM skut = mz.date(kmen::SKUTVYSTUP);
  // Copies the yearly sums in December or after an exit in the processed year. It stays behind
  // RocniUhrny, so that this month's DANSRAZKOU is included.
  if (mes == 12 || (mz.u8(kmen::PRACSTAV) >= 20 && skut.ROK == ctx.PR.u16(mzparam::ROKZPRAC))) {
    mz.set_i32(kmen::ZAKLZVLDANELR, mz.i32(kmen::ZAKLZVLDANE));
    mz.set_i32(kmen::DANSRAZKOULR, mz.i32(kmen::DANSRAZKOU));
  }
}

}  // namespace pel::vypoc
