/*
 * Computes a month's wages on staged copies of the period's files, which are put in place only
 * after the procedure returns normally. SpustAkci builds the context and calls the procedure, here
 * MZVYP_PROC, whose opening step checks the inputs, marks the master file as under way, opens the
 * files and sorts the list. The loop then sends each employee it does not skip down a short or a
 * full path. The steps share TRunContext, which holds the parameter record, open files, list and
 * current employee. The parameter record with RUNWIN 1 is written last.
 */
#include "vypoc/run/MonthComputation.h"

#include <cmath>

#include "core/dates/S_DATE.h"
#include "platform/files/shared_file.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "records/calendar/RocKal.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/employee/EmployeeProcessing.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/sleva_pojistneho.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_deductions/steps_deductions.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/RunInputCheck.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "kontroly/files/StagedRun.h"
#include "platform/files/handed_bytes.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

namespace kmen = master::kmen;
using kontroly::TKmenVeta;
using kontroly::TPeriodFile;
using Mode = kontroly::TPeriodFile::Mode;

std::unique_ptr<TPeriodFile> Otevri(TRunContext& ctx, const char* name, std::int32_t length, bool labelled,
                                    Mode mode) {
  return std::make_unique<TPeriodFile>(ctx.folders.Data(name), length, labelled, mode);
}

kontroly::TJmenovkaParams JmenovkaZParametru(const TRunContext& ctx) {
  return kontroly::JmenovkaParamsFromParamRecord(ctx.PR.Bytes());
}

// Gives the flag that overrides the wage-item file for a code. A result of 0 means there is no
// override and the file's own flag stays, as for code 63; codes not named here get 'N', so 62 and
// 18 do, while 17 gives 'A' and 78 gives 'Z'.
char PevnyPriznakSocPoj(int code) {
  if (code == 78) return 'Z';
  if ((code >= 10 && code <= 17) || (code >= 19 && code <= 61) || code == 66 || code == 68 || code == 70 ||
      code == 75 || (code >= 80 && code <= 82) || code == 93 || code == 96)
    return 'A';
  if (code == 63 || code == 64 || code == 69 || code == 74 || code == 90) return 0;
  return 'N';
}

// The master file's label shows the processed month only after a complete
// computation of that month.
bool MesicJizVypocten(TRunContext& ctx) {
  kontroly::TKmenFile kmen(ctx.folders.Data(kontroly::kSouborKmen), Mode::Read);
  auto label = std::make_unique<kontroly::TKmenRecord>();
  kmen.CTIJMENOVKU(*label);
  const kontroly::TJmenovka j(label->bytes());
  // Zero is the value UVODNI_OPERACE stores while a computation is under way, so it never counts
  // as a computed month. The label's own MESZPRAC has to agree as well, not just its last computed
  // month.
  return j.POSLEDNIMESIC() != 0 && j.POSLEDNIMESIC() == ctx.PR.u8(mzparam::MESZPRAC) && j.MESZPRAC() == ctx.PR.u8(mzparam::MESZPRAC);
}

// The limits of the employee list and the schedule index, and the files
// against the master file, before the run writes anything. The master file
// is the run's own stream, opened for the update but not written yet: its
// copy in memory is read once for the checks and the run, and so is the
// employee list the checks go through, which is the run's own (until the
// run sorts it nothing but the master file's label is written, and the
// list takes nothing from the label the run changes).
bool KontrolaPredZapisem(TRunContext& ctx, kontroly::TKmenFile& kmen) {
  ctx.MZDYNDX.NAPLN_MAXPOCETPRACOVNIKU(kmen);
  // The count returned here becomes the upper bound of the later passes over the list, so it has
  // to be set before the file check below and before the sort.
  ctx.MAXPOCETPRACOVNIKU = ctx.MZDYNDX.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen);
  // This index serves the check only and is dropped on return; the run reads its own into
  // ctx.KL_IDX once the checks have passed.
  auto index = std::make_unique<kontroly::TKalendarIdx>();
  index->INITKALENDIDX();
  index->PRECTIKALENDARIDXZDTA(ctx.folders);
  return kontroly::KontrolaSouboruProtiKmenum(ctx.folders, ctx.MZDYNDX, ctx.MAXPOCETPRACOVNIKU, kmen,
                                              kontroly::TRunAction::Computation);
}

// Returns false for a refusal, which MZVYP_PROC turns into a halt. The refusals all come before
// the first ZAPISPARAMETRY, and the parameter record has to be read first because the checks and
// the labels are built from it.
bool UVODNI_OPERACE(TRunContext& ctx, const kontroly::TMwSoub& soub) {
  kontroly::PRECTIPARAM(soub, ctx.PR);
  if (ctx.PR.i32(mzparam::PREDZPRACVYP) == 0) {
    kontroly::ShowMessageBox("Nebylo provedeno úspěšné předzpracování před výpočtem ... !");
    return false;
  }
  if (!kontroly::KontrolaSouboruObdobi(ctx.folders, JmenovkaZParametru(ctx), kontroly::TRunAction::Computation,
                                       false))
    return false;
  if (MesicJizVypocten(ctx)) {
    // The month's totals already hold this month: computing it again from
    // the computed records would add the month a second time.
    kontroly::ShowMessageBox(
        "Výpočet tohoto měsíce již proběhl, nový výpočet vyžaduje nové předzpracování dat IN ... !");
    return false;
  }
  ctx.files.KMEN = std::make_unique<kontroly::TKmenFile>(ctx.folders.Data(kontroly::kSouborKmen), Mode::UpdateInOrder);
  if (!KontrolaPredZapisem(ctx, *ctx.files.KMEN)) return false;
  kontroly::HLASKAWINCONSOLE("Probíhá výpočet čistých mezd...");
  ctx.HRMZDYEXISTUJI = false;
  ctx.PR.set_ch(mzparam::MZDYIO, 'O');
  ctx.PR.set_i32(mzparam::PORCISNAHRMES, ctx.PR.i32(mzparam::POSLPORCISNAHR));
  kontroly::ZAPISPARAMETRY(soub, ctx.PR);

  const kontroly::TJmenovkaParams jm = JmenovkaZParametru(ctx);
  ctx.files.KMEN->ZMEN_JMENOVKU(jm);
  {
    // While a computation is under way the master file shows no last month.
    kontroly::TKmenRecord label;
    // The label is read back after ZMEN_JMENOVKU so that only the last month changes and the label
    // fields just set are kept.
    ctx.files.KMEN->CTIJMENOVKU(label);
    kontroly::TJmenovka(label.bytes()).SetPOSLEDNIMESIC(0);
    ctx.files.KMEN->PISJMENOVKU(label);
  }
  ctx.files.MESP = Otevri(ctx, kontroly::kSouborMesp, 29, true, Mode::Update);
  kontroly::PISJMENOVKUSOUBORU(*ctx.files.MESP, 'M', jm);
  {
    // Opened here just to write the label and closed at the end of the block; the stream the run
    // works with is opened further down, after the list is sorted.
    std::unique_ptr<TPeriodFile> rozpd = Otevri(ctx, kontroly::kSouborRozpd, 199, true, Mode::Update);
    kontroly::PISJMENOVKUSOUBORU(*rozpd, 'R', jm);
    rozpd->Close();
  }
  const std::string dazud = ctx.folders.Data(kontroly::kSouborDazud);
  // A file no longer than one 18-byte record is treated as having no data: at 18 bytes DAZUD stays
  // unopened and HRMZDYEXISTUJI false, at 36 bytes the file is opened. Code that reads DAZUD has
  // to look at that flag or the pointer first.
  if (kontroly::PeriodFileExists(dazud) && kontroly::FILELENGTH(platform::resolve_path_case(dazud)) > 18) {
    ctx.files.DAZUD = Otevri(ctx, kontroly::kSouborDazud, 18, true, Mode::Read);
    ctx.HRMZDYEXISTUJI = true;
  }
  ctx.files.DOVOL = Otevri(ctx, kontroly::kSouborDovol, 6301, false, Mode::UpdateInOrder);
  // These five outputs are opened with Mode::Create, unlike the files above, which are updated or
  // read.
  ctx.files.SRAZ = Otevri(ctx, "MZ_SRAZ.DTA", kDelkaSraz, false, Mode::Create);
  ctx.files.NAHPN = Otevri(ctx, "MZ_NAHPN.DTA", kDelkaNahpn, false, Mode::Create);
  ctx.files.VYSTU = Otevri(ctx, "MZ_VYSTU.DTA", kDelkaVystu, false, Mode::Create);
  ctx.files.DOCH = Otevri(ctx, "MZ_DOCH.DTA", kDelkaDoch, false, Mode::Create);
  ctx.files.INSTR = Otevri(ctx, "MZ_INSTR.DTA", kDelkaInstr, false, Mode::Create);

  // The sort has to come before the order test and before the output positions are initialised,
  // since both work on list positions. Records are still found through each entry's FPOS, which
  // does not depend on where the entry stands in the list.
  ctx.MZDYNDX.SETRID_SEZNAM_PRACOVNIKU(9, ctx.MAXPOCETPRACOVNIKU);
  // The loop goes in the list's order: a master and holiday file passed
  // through a block of records in file order would then serve most records
  // from behind the block, so the block follows the list.
  if (!ctx.MZDYNDX.IsInFileOrder(ctx.MAXPOCETPRACOVNIKU)) {
    const std::vector<std::int32_t> order = ctx.MZDYNDX.RecordsInOrder(ctx.MAXPOCETPRACOVNIKU);
    ctx.files.KMEN->File().TakeLoopOrder(order);
    ctx.files.DOVOL->TakeLoopOrder(order);
  }
  ctx.MZDYNDX.INICIALIZACE_POZICE_VYSTUPU_V_SEZNAMU_PRACOVNIKU(ctx.MAXPOCETPRACOVNIKU);
  ctx.KL_IDX.INITKALENDIDX();
  ctx.KL_IDX.PRECTIKALENDARIDXZDTA(ctx.folders);

  ctx.files.ROZPD = Otevri(ctx, kontroly::kSouborRozpd, 199, true, Mode::Update);
  ctx.RKAL = kontroly::PRECTIROCNIKALENDAR(ctx.folders, ctx.PR.u16(mzparam::ROKZPRAC));

  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  // A month outside 1 to 12 skips the count and leaves both day fields of the parameter record as
  // they were read.
  if (mes >= 1 && mes <= 12) {
    const int dni = ctx.RKAL->DaysInMonth(mes);
    int prac = 0;
    for (int d = 1; d <= dni; ++d) {
      const char kind = ctx.RKAL->DayKind(mes, d);
      // Days of kind 'P' and 'S' both count. A month of 30 days with 20 'P', 2 'S' and 8 of other
      // kinds gives MESPOCPRACDNI 22 and MESPOCDNI 30. The record was already saved above, so
      // these values reach the file with the final save in MZVYP_PROC.
      if (kind == 'P' || kind == 'S') ++prac;
    }
    ctx.PR.set_u8(mzparam::MESPOCPRACDNI, static_cast<std::uint8_t>(prac));
    ctx.PR.set_u8(mzparam::MESPOCDNI, static_cast<std::uint8_t>(dni));
  }
  NAPLNNEBONACTITABZARMZD(ctx);
  // CHYBY exists in mode 1 only, so in mode 2 the pointer stays null and code that writes to it
  // has to test it.
  if (ctx.FMT == 1) ctx.files.CHYBY = Otevri(ctx, kontroly::kSouborChyby, kDelkaChyby, false, Mode::Create);
  return true;
}

// Sets ctx.VYSTUPPRVNIHO for the current employee and may clear amounts in the master record
// itself. It resets the flag first, otherwise the previous employee's result would carry over.
void VYSTUP_PRVNIHO(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  ctx.VYSTUPPRVNIHO = false;
  // The three date fields must give the first day of the processed month: for May 2024 that is day
  // 1, month 5 and year 2024, while day 2 leaves the flag false and the two amounts untouched.
  if (mz.u8(kmen::VYSTMES) == 1 && mz.u8(kmen::VYSTUPD) == 1 && mz.u8(kmen::VYSTUPM) == ctx.PR.u8(mzparam::MESZPRAC) &&
      mz.u16(kmen::VYSTUPR) == ctx.PR.u16(mzparam::ROKZPRAC)) {
    ctx.VYSTUPPRVNIHO = true;
    mz.set_i16(kmen::KCSBYT, 0);
    mz.set_i16(kmen::KCSPALIVO, 0);
  }
  // This rule does not depend on the date: with this modification, VYSTMES 1 alone clears the
  // hours.
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::VystupRusiDodatkovouDovolenou && mz.u8(kmen::VYSTMES) == 1) mz.set_i32(kmen::DOVDODATKOVAHOD, 0);
}

bool MaTrvalouPolozku(TKmenVeta& mz, std::uint8_t druh) {
  for (int i = 1; i <= 5; ++i) {
    // Both conditions must hold in the same row of the five; kind and type found in different rows
    // do not count.
    if (mz.u8(master::Member(kmen::PP, i, master::pp_row::DRUH)) == druh &&
        mz.u8(master::Member(kmen::PP, i, master::pp_row::TYPSAZ)) == 3)
      return true;
  }
  return false;
}

// Either of these two items keeps an employee with PRACSTAV 10 or more on the full path in
// MZVYP_PROC.
bool NAHRZAZTRATU(TKmenVeta& mz) { return MaTrvalouPolozku(mz, 76); }
bool KONKURENCNIDOLOZKA(TKmenVeta& mz) { return MaTrvalouPolozku(mz, 82); }

bool MaSoubehoveCastky(TKmenVeta& mz) {
  const master::Field* fields[] = {&kmen::OSTPRIJEMSOUBEH,  &kmen::ZAKLSOCPOJSOUBEH, &kmen::ZAKLZDRPOJSOUBEH,
                                   &kmen::ZAKLZPPRACSOUBEH, &kmen::ZAKLZPORGSOUBEH,  &kmen::NAHRADYSOUBEH,
                                   &kmen::ZVYSZAKLDANSOUBEH, &kmen::SOCPOJSOUBEHY,   &kmen::ZDRAVPOJSOUBEHY,
                                   &kmen::ZAKLZVLDANSOUBEH, &kmen::ODMSTATSOUBEH};
  for (const master::Field* f : fields)
    if (mz.num(*f) != 0) return true;
  return false;
}

// The short path of a former employee without items of the month.
void ZpracovaniByvalehoZamestnance(TRunContext& ctx, TKmenVeta& mz) {
  NULOVANI_PRACOVNICH_POLI(ctx);
  PREMIEZAOBDOBI(ctx);
  // An employee with neither premiums nor concurrent amounts stops here, after the working fields
  // have been cleared, and gets no output record from this path. JSOUPREMIE is tested only after
  // PREMIEZAOBDOBI has run for this employee.
  if (!ctx.JSOUPREMIE && !MaSoubehoveCastky(mz)) return;
  // The value 4 leaves out the insurance and tax steps, but the totals, the pay and the output
  // below still follow.
  if (mz.u8(kmen::UPLATNENISLEVY) != 4) {
    ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(ctx);
    SRAZKAPOJISTNEHO(ctx);
    ZDANENI_MZDY(ctx);
  }
  NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(ctx);
  VYPOCET_MZDY_K_VYPLATE(ctx);
  if (mz.u8(kmen::PRACPOMER) != kPracPomer::Pronajem) SRAZKY_ZE_MZDY(ctx);
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(ctx);
}

// Step 8 of the loop: the notes on the computed employee.
void KontrolyPoVypoctu(TRunContext& ctx, TKmenVeta& mz) {
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const core::TYPDATUM md_do = mz.date(kmen::MD_DO);
  if (md_do.ROK > 0 && ctx.MP.HODSMENA() > 0 && mes >= 1 && mes <= 12) {
    const int posledni = kontroly::POCETDNUVOBDOBI(rok, mes);
    // Dates are compared as year-month-day numbers: 15 April 2024 becomes 20240415, which is less
    // than 20240430, so it lies before the end of April. An end on the last day itself is not
    // "before" and brings no note.
    const bool pred = md_do.ROK * 10000 + md_do.MES * 100 + md_do.DEN < rok * 10000 + mes * 100 + posledni;
    // The day count is taken only when the end date comes first, and the note is given only while
    // the count is under 60, so an old date does not bring it back every month.
    if (pred && kontroly::DNY_OD_DO(md_do.ROK, md_do.MES, md_do.DEN, rok, mes, posledni) < 60) {
      auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
      ZAPIS_INSTRUKCE(ctx, "POZOR !!! Konec mateřské dovolené " + two(md_do.DEN) + "." + two(md_do.MES) + "." +
                               std::to_string(md_do.ROK));
      ZAPIS_INSTRUKCE(ctx, "          Nezapomněli jste zadat odchylku 21-rodičovská dovolená ?");
    }
  }
  if (mes == 8 && mz.u8(kmen::PRACSTAV) < 20 && mz.u8(kmen::STUDUJICI) > 0 && mz.u8(kmen::PRACPOMER) != kPracPomer::Zak) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnanec je student - dodejte potvrzení o studiu");
  }
  // The division by 2.0 keeps the half: with a minimum of 15001 the limit is 7500.5, so an income
  // of 7500 passes without a note and 7501 brings one.
  if (mz.u8(kmen::UCHAZECUP) == 1 && mz.u8(kmen::SOUBEH) == 0 &&
      ctx.MP.ZDANITPRIJEM() > ZAKMINMZDA(ctx.Obdobi(), mz.u8(kmen::DUCHODCE)) / 2.0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec je v evidenci UP a jeho příjem přesáhl pol.min.mzdy",
                    "Příjem zaměstnance", kontroly::LS(ctx.MP.ZDANITPRIJEM(), 6));
  }
}

// Pads to at least six digits and puts the sign in front of the padding: 123 becomes "000123" and
// -45 becomes "-000045". Longer numbers are not cut.
std::string Sest(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

// The agreements file of a run in mode 1.
void ZapisVzDohod(TRunContext& ctx) {
  // Runs after the main loop, so the master records it reads back already hold the computed
  // amounts. KMEN must still be open at this point.
  TPeriodFile file(ctx.folders.Data("MZ_VZDPP.DTA"), kDelkaVzdpp, false, Mode::Create);
  const TZpracObdobi p = ctx.Obdobi();
  const int rok = p.ROKZPRAC;
  for (int pos = 1; pos <= ctx.MAXPOCETPRACOVNIKU; ++pos) {
    const kontroly::TMzdyNdxVeta& e = ctx.MZDYNDX.Entry(pos);
    // PRACSTAV 10 is left out here as well, although the main loop does compute such employees.
    if (e.ZRUS == 1 || e.PRACSTAV == 10 || e.PRACSTAV == 30 || e.PRACSTAV == 31) continue;
    kontroly::TKmenRecord rec;
    ctx.files.KMEN->ReadEmployee(e.FPOS, rec);
    TKmenVeta mz = rec.f();
    // One filled field is enough for a record. Most are tested against zero, but SLEVAPOJ has to
    // be exactly 2 and DANBEZODSTUPNEHO has to be positive.
    const bool ma = mz.i32(kmen::VZDOHODYCINNZP) != 0 || mz.i32(kmen::VZDOHODYPRACE) != 0 ||
                    mz.i32(kmen::HODDOHODYPRACEVMES) != 0 || mz.i32(kmen::VZMALYROZSAH) != 0 ||
                    mz.i32(kmen::DOPLDOHODYPRACE) != 0 || mz.i32(kmen::VZDOHODYPRACEZEM) != 0 ||
                    mz.i32(kmen::HODDOHODYPRACEZEMVMES) != 0 || mz.u8(kmen::PRISPRIZIKKAT3) != 0 ||
                    mz.u8(kmen::SLEVAPOJ) == 2 || mz.i32(kmen::DANBEZODSTUPNEHO) > 0;
    if (!ma) continue;
    TVetaVzDohod r;
    r.set(vzdpp::IDZAMHPP, mz.i32(kmen::ID_ZAM));
    r.set(vzdpp::VZDOHODYCINNZP, mz.i32(kmen::VZDOHODYCINNZP));
    r.set(vzdpp::VZDOHODYPRACE, mz.i32(kmen::VZDOHODYPRACE));
    r.set(vzdpp::HODDOHODYPRACE, mz.i32(kmen::HODDOHODYPRACEVMES));
    r.set(vzdpp::ZDRAVPOJ, static_cast<std::uint8_t>(mz.num(kmen::POJISTOVNA)));
    r.set(vzdpp::VZMALYROZSAH, mz.i32(kmen::VZMALYROZSAH));
    r.set(vzdpp::VZDOHODYPRACEZEM, mz.i32(kmen::VZDOHODYPRACEZEM));
    r.set(vzdpp::DOPLATEKDPP, mz.i32(kmen::DOPLDOHODYPRACE));
    r.set(vzdpp::HODDOHODYPRACEZEM, mz.i32(kmen::HODDOHODYPRACEZEMVMES));
    r.set(vzdpp::PRISPRIZIKOKAT3, mz.u8(kmen::PRISPRIZIKKAT3) != 0);
    r.set(vzdpp::DANBEZODSTUP, mz.i32(kmen::DANBEZODSTUPNEHO));
    // The four sums go into the record whenever SLEVAPOJ is 2, even if the conditions turn out not
    // to be met; the record's own SLEVAPOJ is set only when SlevaSplnena agrees.
    if (mz.u8(kmen::SLEVAPOJ) == 2) {
      const auto tyd = static_cast<std::int16_t>(mz.num(kmen::SUMATYDUVAZ));
      const std::int32_t odprhod = mz.num(kmen::SUMAODPRHOD);
      const std::int32_t vznasp = mz.num(kmen::SUMAVZNASP);
      const auto odprdoby = static_cast<std::uint16_t>(mz.num(kmen::SUMAODPRDOBY));
      r.set(vzdpp::SUMATYDUVAZ, tyd);
      r.set(vzdpp::SUMAODPRHOD, odprhod);
      r.set(vzdpp::SUMAVZNASP, vznasp);
      r.set(vzdpp::SUMAODPRDOBY, odprdoby);
      // A day count of zero is replaced by 1 so that the division below stays defined. With
      // KDTRVANIPP 15 in a month of 30 days the share passed to LimitySlevy is 0.5.
      const int dni = ctx.PR.u8(mzparam::MESPOCDNI) == 0 ? 1 : ctx.PR.u8(mzparam::MESPOCDNI);
      const levies::TLimitySlevy limity =
          levies::LimitySlevy(p, static_cast<double>(mz.num(kmen::KDTRVANIPP)) / dni);
      ctx.HODPODMINKASLEVA = limity.HODPODMINKASLEVA;
      if (levies::SlevaSplnena(p, limity, mz)) r.set(vzdpp::SLEVAPOJ, 2);
    }
    // Records are numbered from zero, so writing at RecordCount() appends.
    file.Write(file.RecordCount(), r.Span());

    // The list position and ctx.MZ are set to this employee before the notes below, because those
    // calls receive only the context, a label and two amounts. Without this the context would
    // still point at another employee.
    ctx.MZDYNDX.SetIDX_POS(pos);
    ctx.MZ = rec;
    // The threshold itself already counts, and the note gets the highest amount still below it:
    // with a threshold of 10000, an amount of 10000 is reported against 9999, and 9999 is not
    // reported.
    if (mz.i32(kmen::VZDOHODYPRACE) >= HRANICESP_DPP_2025(static_cast<std::uint16_t>(rok))) {
      ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(ctx, "DPP", mz.i32(kmen::VZDOHODYPRACE),
                                     HRANICESP_DPP_2025(static_cast<std::uint16_t>(rok)) - 1);
    }
    if (mz.i32(kmen::VZDOHODYCINNZP) >= HRANICESP_MR(static_cast<std::uint16_t>(rok))) {
      ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(ctx, "DPČ", mz.i32(kmen::VZDOHODYCINNZP),
                                     HRANICESP_MR(static_cast<std::uint16_t>(rok)) - 1);
    }
    const std::int32_t max_hod = MAXHODDOHODY(p);
    // Hours are held in hundredths: 30050 against a maximum of 30000 is reported as 300.50 over
    // 300.00, while exactly 30000 is not reported. Without the CHYBY file the excess is passed
    // over.
    if (max_hod < mz.i32(kmen::DOHODYODPRHOD) && ctx.files.CHYBY) {
      kontroly::TVetaProtokoluChyb ch;
      std::string text = "Odprac.hodiny na DPP překročily stanovenou mez (" +
                         kontroly::RS(mz.i32(kmen::DOHODYODPRHOD) / 100.0, 6, 2) + "hod > " +
                         kontroly::RS(max_hod / 100.0, 6, 2) + "hod)";
      ch.Set(mz.i32(kmen::OSCIS), 3994, text);
      ctx.files.CHYBY->Write(ctx.files.CHYBY->RecordCount(), ch.Span());
    }
  }
  file.Close();
}

}  // namespace

// Mode 1 opens the error file, narrows the loop to certain employment kinds and adds the
// agreements file at the end; mode 2 does none of these.
std::uint8_t RunModeOf(std::uint8_t kind) {
  return (kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9) ? 1 : 2;
}

void NAPLN_TABULKU_MZDOVYCH_POLOZEK(TRunContext& ctx) {
  ctx.TAB_SOCPOJ.Clear();
  ctx.TAB_PRUMZP.Clear();
  const std::string path = ctx.folders.Data(kontroly::kSouborNazmz);
  // Without the file both tables stay empty, fixed flags included, because those are set only for
  // codes that are read from a record.
  if (!kontroly::PeriodFileExists(path)) return;
  TPeriodFile file(path, 68, false, Mode::Read);
  kontroly::TVetaNazvuMzdovychPolozek r;
  for (std::int32_t n = 0; file.TryReadRecord(n, r); ++n) {
    const std::int32_t code = kontroly::SL(r.text(payrolldata::nazmz::KOD));
    // Codes outside 10 to 96 are skipped before they are used as an index into the tables.
    if (code < 10 || code > 96) continue;
    ctx.TAB_SOCPOJ[code] = r.text(payrolldata::nazmz::SOCPOJ);
    ctx.TAB_PRUMZP[code] = r.text(payrolldata::nazmz::PRUMZP);
    // Stands after the assignment from the file, so that the record for code 66 cannot put its own
    // flag back.
    if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::RenumeraceAPrispevky) ctx.TAB_PRUMZP[66] = "A";
    const char flag = PevnyPriznakSocPoj(code);
    // The fixed flag replaces the one just read from the file, so the order of these two
    // assignments matters.
    if (flag != 0) ctx.TAB_SOCPOJ[code] = std::string(1, flag);
  }
}

void NAPLNNEBONACTITABZARMZD(TRunContext& ctx) {
  // The year's statutory levels; the table's fifth row stays empty, the law
  // has four levels.
  const core::statutory::GuaranteedPayLevels levels = GuaranteedPayLevels(ctx.Obdobi());
  for (int level = 1; level <= 5; ++level) {
    TVetaTarifu& t = ctx.TABZARMZD(level);
    // The row is emptied before filling, so a level without a rate keeps its number in STUPEN and
    // default rates, not those of an earlier fill.
    t = TVetaTarifu{};
    t.STUPEN = static_cast<std::uint8_t>(level);
    if (level > core::statutory::kGuaranteedPayLevelCount) continue;
    // Levels count from 1 and the array from 0, so level 1 takes element 0.
    const core::statutory::GuaranteedPayLevel& rate = levels.level[static_cast<std::size_t>(level - 1)];
    t.SAZBA_MES = rate.monthly;
    t.SAZBA_HOD = rate.hourly;
  }
}

void MZVYP_PROC(TRunContext& ctx, const kontroly::TMwSoub& soub) {
  if (!UVODNI_OPERACE(ctx, soub)) {
    // Without the pre-processing nothing was computed: the run has failed.
    throw kontroly::TGorvaxHalt(kontroly::kExitReported);
  }
  NAPLN_TABULKU_MZDOVYCH_POLOZEK(ctx);
  ctx.POCETZPRACOVANYCH = 0;
  ctx.AKTVYSTPOS = 0;

  const int n = ctx.MAXPOCETPRACOVNIKU;
  // The output files grow employee by employee from nothing: after a
  // sample they are given room for the rest (TPeriodFile::ExpectRestAtSampleRate).
  // The list's positions go into each master record as it is written out,
  // not in a pass over the whole file after the loop.
  ctx.MZDYNDX.WritePositionsAsRecordsLeave(*ctx.files.KMEN, n);
  ctx.files.MarkGrowthStart();
  for (int pos = 1; pos <= n; ++pos) {
    // At this point pos - 1 positions are behind the loop, skipped ones included: with a sample of
    // 100 the call comes at position 101 and reports 100 of n. A list no longer than the sample
    // never gets here.
    if (pos == TRunFiles::kGrowthSample + 1) ctx.files.ExpectRestAtSampleRate(pos - 1, n);
    kontroly::TMzdyNdxVeta& e = ctx.MZDYNDX.Entry(pos);
    if (e.ZRUS == 1 || e.PRACSTAV == 30 || e.PRACSTAV == 31) continue;
    ctx.MZDYNDX.SetIDX_POS(pos);
    // Makes the entry's master record the current one, so it has to come before ctx.Mz() and
    // before the MESP lookup, which needs the ID_ZAM of this record.
    TCurrentKmenInPlace current(ctx, e);
    TKmenVeta mz = ctx.Mz();
    ctx.MVT = kontroly::PRECTIDATA_Z_MESPOLU(*ctx.files.MESP, e.FPOS, mz.i32(kmen::ID_ZAM), ctx.MESPIDXBUNKA);
    TCurrentDovolInPlace holiday(ctx, e.FPOS);
    if (ctx.FMT == 1) {
      const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
      const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
      const bool pocitat = pp == kPracPomer::PracovniPomer || kontroly::JeDohoda(pp) || spec == 3 || spec == 4 ||
                           (pp == kPracPomer::Spolecnik && spec == 0);
      // An employee left out here is neither counted nor computed, and this exit makes no call to
      // Finish().
      if (!pocitat) continue;
    }
    ++ctx.POCETZPRACOVANYCH;
    kontroly::WRITEXY(Sest(e.OSCIS) + "   " +
                          kontroly::LS(kontroly::ROUNDORIG(static_cast<double>(pos) * 100.0 / n), 3) + "%",
                      1, 1);
    (void)kontroly::APPPROCMESS(static_cast<std::uint16_t>(ctx.POCETZPRACOVANYCH));

    VYSTUP_PRVNIHO(ctx);
    // The short path needs all of these at once: PRACSTAV 10 or more, no MESP or HFPOS entry,
    // neither permanent item and no leaving on the first. VYSTUP_PRVNIHO must run just before,
    // because it sets the last flag.
    if (mz.u8(kmen::PRACSTAV) >= 10 && e.MESP == 0 && e.HFPOS == 0 && !NAHRZAZTRATU(mz) &&
        !KONKURENCNIDOLOZKA(mz) && !ctx.VYSTUPPRVNIHO) {
      ZpracovaniByvalehoZamestnance(ctx, mz);
      // The master record is finished before the holiday record on both paths. Employees on the
      // short path go on to the next position without the notes of KontrolyPoVypoctu.
      current.Finish();
      holiday.Finish();
      continue;
    }
    ZPRACOVANI_VETY_PRACOVNIKA(ctx);
    current.Finish();
    holiday.Finish();
    KontrolyPoVypoctu(ctx, mz);
  }

  {
    kontroly::TKmenRecord label;
    ctx.files.KMEN->CTIJMENOVKU(label);
    // Replaces the zero set at the start with the processed month, which is what MesicJizVypocten
    // looks for. It is written only after the loop has gone through the whole list.
    kontroly::TJmenovka(label.bytes()).SetPOSLEDNIMESIC(ctx.PR.u8(mzparam::MESZPRAC));
    ctx.files.KMEN->PISJMENOVKU(label);
  }
  if (ctx.FMT == 1) ZapisVzDohod(ctx);
  ctx.MZDYNDX.PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(*ctx.files.KMEN, n);
  // The files are closed before the parameter record reports success, so an exception up to here
  // leaves RUNWIN and the computation date unset.
  ctx.files.CloseAll();

  ctx.PR.set_u8(mzparam::RUNWIN, 1);
  ctx.PR.set_i32(mzparam::VYPOCETMEZD, core::TodayDmyNumber());
  kontroly::ZAPISPARAMETRY(soub, ctx.PR);
}

void PripravKontext(TRunContext& ctx, const kontroly::TGorvaxRun& run) {
  ctx.folders = kontroly::TPeriodFolders{run.folders.DTA_PATH, run.folders.TAB_PATH};
  ctx.FMT = RunModeOf(run.var.AKTNEXTPAR);
}

void SpustAkci(kontroly::TGorvaxRun& run, void (*procedure)(TRunContext&, const kontroly::TMwSoub&)) {
  const std::string staging = run.folders.DTA_PATH + kontroly::kStagingFolderName + "/";
  // Messages name the period's own files, not their staged copies.
  auto v_obdobi = [&](std::string text) {
    // Each replacement shortens the text, so the search ends. With a data folder "/d/" and a
    // staging folder "S", "/d/S/MZ_SRAZ.DTA" becomes "/d/MZ_SRAZ.DTA".
    for (std::size_t at = text.find(staging); at != std::string::npos; at = text.find(staging, at))
      text.replace(at, staging.size(), run.folders.DTA_PATH);
    return text;
  };
  try {
    // The run works on staged copies of the period's files and puts them in
    // place only when it has ended well: a refused, failed or killed run
    // leaves the period as it was.
    // The files this run writes may be read by the program's next run
    // (the computation after the pre-processing) from memory.
    platform::HandedBytesScope handed;
    kontroly::StagedRun staged(run.folders.DTA_PATH);
    kontroly::TMwSoub soub = run.folders;
    // The procedure reaches the period in two ways, through soub for the parameter record and
    // through ctx.folders for the data files. Both have to point to the staging folder, or part of
    // the run would write straight into the period.
    soub.DTA_PATH = staged.StagingDir();
    {
      // The inner block destroys the context, with the file objects it owns, before Commit moves
      // the staged copies into place.
      TRunContext ctx;
      PripravKontext(ctx, run);
      // Has to follow PripravKontext, which sets the period's own data folder.
      ctx.folders.data_dir = staged.StagingDir();
      procedure(ctx, soub);
      ctx.files.CloseAll();
    }
    staged.Commit();
  } catch (const kontroly::TGorvaxHalt&) {
    // Handlers are tried in order, so the two console exceptions stand before the general one and
    // pass on with their own text and exit code.
    throw;
  } catch (const kontroly::TGorvaxFailure&) {
    throw;
  } catch (const std::exception& e) {
    // A limit of the run, a damaged or missing file: the user sees what
    // stopped the computation, and the run ends with the action code.
    throw kontroly::TGorvaxFailure("Výpočet byl přerušen: " + v_obdobi(e.what()));
  }
}

void VeldraAction(kontroly::TGorvaxRun& run) { SpustAkci(run, MZVYP_PROC); }

}  // namespace pel::vypoc
