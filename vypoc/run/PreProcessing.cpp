/*
 * Turns the master records of one month from their entered form into the starting point of the
 * wage computation, and switches the period to its output state. PROVEDPRIMVEX checks the
 * parameters and input files, opens the files, sends each selected employee through
 * ZpracujZamestnance and finally stamps the parameters as done. The steps share the run context:
 * the employee's list entry, the master record, the schedule and deviation files and the year's
 * calendar. List entry and master record hold some values twice, so a step that changes such a
 * value often has to write both. The order of steps matters, because the exit flag, the employment
 * status and the yearly totals set by one step are read by later ones.
 */
#include "vypoc/run/PreProcessing.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/RunInputCheck.h"
#include "records/calendar/RocKal.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/run/MonthComputation.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

namespace kmen = master::kmen;
using kontroly::TKmenVeta;
using kontroly::TPeriodFile;
using Mode = kontroly::TPeriodFile::Mode;

void Nuluj(TKmenVeta& mz, const master::Field& f) { mz.clear(f); }

// The fields of a list cleared together: the byte runs they cover, worked
// out once, with the runs of neighbouring fields joined, so that the some
// sixty fields an employee's month or year starts from are a few memsets. A record
// too short for a run clears field by field and so stops with the record's
// own error at the first field it lacks.
class TNulovani {
 public:
  // Sorting by offset lets one pass join the runs: fields at bytes 10 to 14 and 14 to 16 (end
  // excluded) become the run 10 to 16, while a gap starts a new run, so bytes outside the list are
  // not touched.
  explicit TNulovani(std::span<const master::Field* const> fields) : fields_(fields.begin(), fields.end()) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (const master::Field* f : fields_) runs.emplace_back(f->offset, std::size_t{f->offset} + f->width);
    std::sort(runs.begin(), runs.end());
    for (const auto& [from, to] : runs) {
      // The maximum matters when a field lies inside a wider one: 10 to 20 followed by 12 to 14
      // must stay 10 to 20.
      if (!runs_.empty() && from <= runs_.back().second) runs_.back().second = std::max(runs_.back().second, to);
      else runs_.emplace_back(from, to);
    }
  }
  void operator()(TKmenVeta& mz) const {
    const std::span<std::uint8_t> bytes = mz.bytes();
    // All runs are checked before the first byte is cleared, so the field by field path starts
    // from an untouched record.
    for (const auto& [from, to] : runs_) {
      if (to > bytes.size()) {
        for (const master::Field* f : fields_) Nuluj(mz, *f);
        return;
      }
    }
    for (const auto& [from, to] : runs_) std::memset(bytes.data() + from, 0, to - from);
  }

 private:
  std::vector<const master::Field*> fields_;
  std::vector<std::pair<std::size_t, std::size_t>> runs_;
};

// The elements from ... to of a one-byte array field set to 0 in one go; a
// record too short for them is cleared element by element and so stops
// with the record's own error.
template <class F>
void NulujPrvky(TKmenVeta& mz, const F& f, int from, int to) {
  const std::size_t od = f.at(from);
  // One past the last element, worked out from the element at "to", so that no index beyond it is
  // asked for.
  const std::size_t po = f.at(to) + f.elem;
  const std::span<std::uint8_t> bytes = mz.bytes();
  if (f.elem != 1 || po > bytes.size()) {
    for (int i = from; i <= to; ++i) mz.set_u8(f, 0, i);
    return;
  }
  std::memset(bytes.data() + od, 0, po - od);
}

// The month being processed. V is true only when both year and month match, which is how the steps
// below tell a start or exit in this month from an older or later one.
struct TObdobi {
  int rok;
  int mes;
  int dni;  // days of the month
  [[nodiscard]] bool V(int y, int m) const { return y == rok && m == mes; }
};

// Step 1: the exit falls into this month or on the 1st of the next one.
void PriznakVystupu(TKmenVeta& mz, const TObdobi& o) {
  // Records with status 20 or more keep the flag they came with, and that is how a value of 2 can
  // still reach the end of ZpracujZamestnance.
  if (mz.u8(kmen::PRACSTAV) >= 20) return;
  const int vr = mz.u16(kmen::VYSTUPR);
  const int vm = mz.u8(kmen::VYSTUPM);
  const int vd = mz.u8(kmen::VYSTUPD);
  // In December the next month is January of the following year: for 12/2025 an exit on 1 January
  // 2026 sets the flag and one on 2 January does not.
  const int nr = o.mes == 12 ? o.rok + 1 : o.rok;
  const int nm = o.mes == 12 ? 1 : o.mes + 1;
  const bool v = (vr != 0) && (o.V(vr, vm) || (vr == nr && vm == nm && vd == 1));
  mz.set_u8(kmen::VYSTMES, v ? 1 : 0);
}

// VYTVORENI_MODIFIKOVANEHO_KALENDARE_PRO_NASTUP_VYSTUP.
void IndividualniKalendar(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  // Builds a schedule for a month worked only in part. It starts from the employee's assigned
  // schedule or a generated one, marks the days outside the employment with 4, and stores the
  // result as the employee's own.
  const bool nastup = o.V(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM));
  const bool vystup = o.V(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM));
  // A start on the 1st leaves the month whole and needs no schedule of its own, but an exit in the
  // month goes on whatever its day, since at least the exit day is marked.
  if (!((nastup && mz.u8(kmen::NASTUPD) >= 2) || vystup)) return;
  kontroly::TMzdyNdxVeta& e = ctx.Entry();
  kontroly::TVetaRozvrhu& kl = ctx.KL;
  kl.Clear();
  std::uint16_t pozice = 0;
  bool nalezen = false;
  // Numbers 1 to 99 are looked up as they stand. From 100 on the number only says that the
  // schedule is the employee's own, and the index is searched by the employee's ID.
  if (e.KALEND >= 1 && e.KALEND <= 99) {
    nalezen = ctx.KL_IDX.HLEDEJKALENDARV_IDX(e.KALEND, pozice);
  } else if (e.KALEND >= 100) {
    nalezen = ctx.KL_IDX.HLEDEJKALENDARV_IDX(e.ID_ZAM, pozice);
  }
  if (nalezen) ctx.files.ROZPD->ReadRecord(pozice, kl);
  // Also the way out when a number is assigned but the index does not know it: the schedule is
  // then generated from the working time in the master record.
  if (e.KALEND == 0 || !nalezen) {
    kontroly::NAPLNKALENDARTYPU(kl, mz.i16(kmen::SKUTUVAZEK) / 500.0, *ctx.RKAL, o.mes);
    const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
    // Only a generated schedule has its marks 3 turned to 0 for these relations; one read from the
    // file keeps its days as stored.
    if (kontroly::JeDohoda(pp)) {
      for (int d = 1; d <= 31; ++d)
        if (kl.u8(payrolldata::rozpd::DEN_IND, d) == 3) kl.set(payrolldata::rozpd::DEN_IND, d, 0);
    }
  }
  if (nastup) {
    // The start day itself stays a working day: a start on the 10th marks days 1 to 9.
    for (int d = 1; d < mz.u8(kmen::NASTUPD); ++d) kl.set(payrolldata::rozpd::DEN_IND, d, 4);
  }
  if (vystup) {
    // The exit day is already outside the employment: an exit on the 20th of a 30-day month marks
    // 20 to 30. The lower bound of 1 keeps an empty exit day from addressing day 0.
    for (int d = std::max<int>(mz.u8(kmen::VYSTUPD), 1); d <= o.dni; ++d) kl.set(payrolldata::rozpd::DEN_IND, d, 4);
  }
  // Has to follow the marking, so that it works on the days as they will be stored.
  kontroly::NAPOCETHODNOTVKALENDARI(kl, *ctx.RKAL, o.mes);
  // Only a schedule that already belongs to the employee is overwritten in place. A general one
  // may serve other employees, so its changed copy is stored below as a new record.
  if (e.KALEND > 99 && nalezen) {
    ctx.files.ROZPD->WriteRecord(pozice, kl);
    return;
  }
  kl.set(payrolldata::rozpd::KALENDAR, e.ID_ZAM);
  // Positions 1 to 99 belong to the general schedules (each at the
  // position of its number); an employee's own schedule goes at the end of
  // the file but never below 100, or the payroll program, which reads the
  // employees' schedules from 100 on, would never find it, and a general
  // schedule added later would overwrite it. The positions between stay
  // empty records.
  const std::int32_t nova = std::max<std::int32_t>(ctx.files.ROZPD->RecordCount(), kontroly::kFirstEmployeeSchedulePosition);
  // The position is stored in 16 bits, so 65535 is the last usable one. The stop comes before the
  // list entry, the index or the master record is changed.
  if (nova >= 65536) {
    throw kontroly::TGorvaxLimitError("Soubor rozvrhů MZ_ROZPD.DTA má 65536 vět, další individuální rozvrh se nevejde");
  }
  // Moves the number into the range of own schedules: 0 becomes 100 and 5 becomes 105, while 120,
  // whose schedule was not found, stays 120. The sum is at most 199 and fits the byte.
  e.KALEND = static_cast<std::uint8_t>(e.KALEND < 100 ? e.KALEND + 100 : e.KALEND);
  ctx.files.ROZPD->WriteRecord(nova, kl);
  // The index entry pairs the employee's ID with the new position, which is what the lookup by ID
  // above relies on.
  ctx.KL_IDX.PRIDEJNOVYKALENDARDO_IDX(e.ID_ZAM, static_cast<std::uint16_t>(nova));
  // The master record gets the same number and position as the list and the index; the three must
  // agree.
  mz.set_u8(kmen::KALENDAR, e.KALEND);
  mz.set_u16(kmen::KALPOS, static_cast<std::uint16_t>(nova));
}

// PIS_VETU_MESPOLU.
void PIS_VETU_MESPOLU(TRunContext& ctx, TKmenVeta& mz, std::uint16_t kod, std::uint8_t zac, std::uint8_t kon) {
  // Adds one deviation with its code and first and last day to the employee's monthly items. The
  // counters in the list and in the master record rise only when the item was really added.
  kontroly::TMzdyNdxVeta& e = ctx.Entry();
  kontroly::TVetaMesp item;
  item.set(payrolldata::mesp::ID_ZAM, e.ID_ZAM);
  item.set(payrolldata::mesp::KODODCH, kod);
  item.set(payrolldata::mesp::DENZAC, zac);
  item.set(payrolldata::mesp::DENKON, kon);
  if (kontroly::PRIDEJVETUODCHYLKYDOMESPOL(*ctx.files.MESP, e.FPOS, true, item)) {
    ++e.MESP;
    mz.set_u8(kmen::MESP, static_cast<std::uint8_t>(mz.u8(kmen::MESP) + 1));
  }
}

// VYTVORENI_VETY_MESPOLU_DLE_PRAC_STAVU.
void OdchylkyDlePracStavu(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  // Turns a lasting status into a deviation for this month. In both day bounds 32 stands for no
  // bound inside the month: the absence began earlier, or it runs on past the month's end.
  kontroly::TMzdyNdxVeta& e = ctx.Entry();
  const int stav = mz.u8(kmen::PRACSTAV);
  const bool nastup = o.V(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM));
  const bool vystup = o.V(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM));
  const int vden = mz.u8(kmen::VYSTUPD);
  int zac = 32;
  int kon = 32;
  if (stav == 1) {
    const int zustat = mz.i16(kmen::ZUSTATMATDOV);
    // No remainder means there is nothing to record.
    if (zustat == 0) return;
    zac = (nastup && mz.u8(kmen::NASTUPD) > 1) ? mz.u8(kmen::NASTUPD) : 32;
    if (vystup && vden >= 2) {
      // The last day is cut off at the day before the exit: with an exit on the 20th a remainder
      // of 25 gives 19 and a remainder of 10 gives 10.
      kon = zustat < vden ? zustat : vden - 1;
    } else {
      // In a 30-day month a remainder of 30 ends on day 30, while 31 runs on and gives 32.
      kon = zustat > o.dni ? 32 : zustat;
    }
    // Both forms of reaching the month's end count here, 32 as well as the exact last day; the
    // fields below are cleared only for an absence that runs on.
    if (kon == 32 || kon == o.dni) mz.set_u8(kmen::SRAZITZDRAVPOJ, 3);
    if (kon == 32) {
      Nuluj(mz, kmen::ZACRD);
      Nuluj(mz, kmen::KONRD);
      Nuluj(mz, kmen::KONPOBRP);
    }
  } else if (stav >= 2 && stav <= 7) {
    if (vystup) {
      // With an exit on the 1st no day of the month is left for the absence, so nothing is
      // written.
      if (vden <= 1) return;
      kon = vden - 1;
    }
    zac = nastup ? mz.u8(kmen::NASTUPD) : 32;
    if (stav == 3) {
      const core::TYPDATUM dite = mz.date(kmen::DATUMNARPOSLDITETE);
      // The last day is 32 for a leave that runs on past the month's end.
      if (dite.ROK != 0 && dite.ROK + 3 == o.rok && dite.MES == o.mes && dite.DEN < kon) {
        PIS_VETU_MESPOLU(ctx, mz, 21, static_cast<std::uint8_t>(zac), dite.DEN);
        // A birthday on the last day of the month leaves no second part; the first day 0 then
        // turns the code below into 0 and nothing more is written.
        zac = dite.DEN == o.dni ? 0 : dite.DEN + 1;
        // Changes the list entry only, while the master record keeps 3 here. The switch below
        // reads the entry, so this line is what makes the second part come out as code 16.
        e.PRACSTAV = 2;
      }
    }
  } else {
    return;
  }
  std::uint16_t kod = 0;
  // Status 4 passes the range test above but has no code here, so it produces no item.
  switch (e.PRACSTAV) {
    case 1: case 21: kod = 1; break;
    case 2: kod = zac != 0 ? 16 : 0; break;
    case 3: kod = 21; break;
    case 5: kod = 17; break;
    case 6: kod = 18; break;
    case 7: kod = 19; break;
    default: break;
  }
  if (kod != 0) PIS_VETU_MESPOLU(ctx, mz, kod, static_cast<std::uint8_t>(zac), static_cast<std::uint8_t>(kon));
}

// VYSTUP_ZE_ZAMESTNANI.
void VystupZeZamestnani(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  // Runs for any record with a nonzero exit flag. The advance is dropped in each case, but the
  // status changes only when the exit date is the 1st of this month.
  mz.set_i32(kmen::ZALOHA, 0);
  if (mz.u8(kmen::VYSTMES) == 1 && mz.u8(kmen::VYSTUPD) == 1 && o.V(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM))) {
    // Adding 20 marks the employment as ended and still shows the former status: 1 becomes 21, 3
    // becomes 23. The cap keeps the sum within a byte. Later steps test for 20 or more, so this
    // has to run before them.
    const int stav = std::min(mz.u8(kmen::PRACSTAV) + 20, 255);
    mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(stav));
    ctx.Entry().PRACSTAV = static_cast<std::uint8_t>(stav);
    // In the first month of a quarter the PRUMZPMINQ average replaces the current one, together
    // with its TPD value, provided it is positive.
    if ((o.mes == 1 || o.mes == 4 || o.mes == 7 || o.mes == 10) && mz.i32(kmen::PRUMZPMINQ) > 0) {
      mz.set_i32(kmen::PRUMZP, mz.i32(kmen::PRUMZPMINQ));
      mz.set_i32(kmen::TPD_Q, mz.i32(kmen::TPD_MINQ));
    }
  }
}

// Only sets the mark; a record that does not meet the condition keeps what it has. It runs in the
// monthly resets too, so a changed relation is picked up without waiting for January.
void StatutarniOrgan(TRunContext& ctx, TKmenVeta& mz) {
  const std::uint8_t typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  if ((typorg == 0 || typorg == 4) && (pp == kPracPomer::Spolecnik || pp == kPracPomer::StatutarniOrgan ||
                                       pp == kPracPomer::Jednatel || pp == kPracPomer::ClenOrganu)) {
    mz.set_u8(kmen::STATUTARZAST, 'S');
  }
}

// Step 7: the resets at the start of a year.
void LednovaNulovani(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  // Both totals are among the fields cleared below, so the average must be worked out first. For
  // instance 300000 over 1500 is 200 and is stored as 2000000; with no hours the average is 0
  // instead of a division by zero.
  const std::int32_t hruba = mz.i32(kmen::HRUBAMZDAPROROCNIPRUMER);
  const std::int32_t hod = mz.i32(kmen::ODPRHODPROROCNIPRUMER);
  mz.set_i32(kmen::ROCNIPRUMERLONSKY, hod > 0 ? kontroly::ROUNDORIG(static_cast<double>(hruba) / hod * 100.0 * 100.0) : 0);
  static const master::Field* const nuly[] = {
      &kmen::POJISTNEZAMNEC, &kmen::MESODESLANIEL, &kmen::HODPRESCROK, &kmen::DOHODYODPRHOD,
      &kmen::AKTDOHODAODPRHOD, &kmen::ZAKLZVLDANE, &kmen::DANSRAZKOU, &kmen::PRIJEMSRAZDAN, &kmen::DANZAKLAD,
      &kmen::DANZALOHA, &kmen::DANSLEVADETI, &kmen::DANBONUS, &kmen::ZDANPRIJEM, &kmen::POJISTNE,
      &kmen::DANSLEVAPOPL, &kmen::MZDPRODUCHOD, &kmen::KDNYPOJISTENI, &kmen::KDNYVYLOUCDOBY,
      &kmen::MZDPOSKONCENIPP, &kmen::KDNYVYLOUCDOBYMD, &kmen::KDNYPOJPONAROKU, &kmen::KDNYNEMPONAROKU,
      &kmen::KDNYNEPLPONAROKU, &kmen::PRISPZIVPOJ, &kmen::FONDHODROK, &kmen::VZSOCPOJ, &kmen::VZZDRPOJ,
      &kmen::SICKDAYSCERP, &kmen::SICKDAYSCERPHOD, &kmen::FREEDAYSCERP, &kmen::ZAKLZVLDANDPPSOUBEH,
      &kmen::ZAKLSRAZDANEM66SOUBEH, &kmen::HRUBAMZDAPROROCNIPRUMER, &kmen::ODPRHODPROROCNIPRUMER, &kmen::BENEFITY,
      &kmen::NEDANPRISPPPRIP, &kmen::NEDANPRISPDPSPOR, &kmen::NEDANPRISPDIP, &kmen::NEDANPRISPPPOJ,
      &kmen::NEDANPRISPZIVPOJ, &kmen::NEDANPRISPPDP, &kmen::NAVAZUJICIPP, &kmen::BENEFITYZDRAV,
      &kmen::DOHODYODPRHODZEM, &kmen::SLEVAMES, &kmen::STUDENTMES, &kmen::INVALIDITA, &kmen::NEVYLOUCDNYMD,
      &kmen::ZUCTOVANO, &kmen::ZUCTSRAZDAN, &kmen::UTVARMES, &kmen::NAHRPRACVOLNOAKCEDETI,
      &kmen::NAHRPRACVOLNOAKCEDETI_HOD};
  static const TNulovani nulovani(nuly);
  nulovani(mz);
  if (core::statutory::law_in_force(core::statutory::LawChange::kRiskCoefficientReset, o.rok, o.mes))
    Nuluj(mz, kmen::KOEFRIZIKPRACE);
  // An empty month is a space here, not a zero byte, so this array cannot join the list above.
  for (int m = 1; m <= 12; ++m) mz.set_u8(kmen::ROCNIUCASTDP, ' ', m);
  // Element 31, the last day of December, moves to element 0 as the state carried into the new
  // year. This must precede the clearing of elements 1 to 32, which would wipe it.
  mz.set_u8(kmen::PRUBEHPOJISTENI, mz.u8(kmen::PRUBEHPOJISTENI, 31), 0);
  NulujPrvky(mz, kmen::PRUBEHPOJISTENI, 1, 32);
  if (core::statutory::law_in_force(core::statutory::LawChange::kPensionerOfTheYear, o.rok, o.mes))
    mz.set_u8(kmen::DUCHODCEROK, mz.u8(kmen::DUCHODCE) == 4 ? 4 : 0);
  StatutarniOrgan(ctx, mz);
}

// Step 8: the resets at the start of every month.
void MesicniNulovani(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  static const master::Field* const nuly[] = {
      &kmen::OSTPRIJEMSOUBEH, &kmen::ZAKLSOCPOJSOUBEH, &kmen::ZAKLZDRPOJSOUBEH, &kmen::ZAKLZPPRACSOUBEH,
      &kmen::ZAKLZPORGSOUBEH, &kmen::NAHRADYSOUBEH, &kmen::ZVYSZAKLDANSOUBEH, &kmen::ZDRAVPOJSOUBEHY,
      &kmen::SOCPOJSOUBEHY, &kmen::ZAKLZVLDANSOUBEH, &kmen::ODMSTATSOUBEH, &kmen::ZDRAVPOJSOUBEHORG,
      &kmen::INDIKACEPPSOUB, &kmen::PRIJEMSRAZDANSOUBEH, &kmen::PRIJEMZALDANSOUBEH, &kmen::ZVYSENIZAKLZPSOUBEH,
      &kmen::AUTOSOUBEH, &kmen::NEZAPPRIJMYSOUB, &kmen::SOCPOJSOUBEHORG, &kmen::ZAKLZVLDANDPPSOUBEH,
      &kmen::ZAKLSRAZDANEM66SOUBEH, &kmen::VZSOCPOJSOUBEHHASIC, &kmen::VZSOCPOJSOUBEHRIZIKOVEZAM,
      &kmen::VZSOCPOJSOUBEHSLEVA, &kmen::VZSOCPOJSOUBEHRIZIKOVEZAM3, &kmen::STRAVNESOUBEH, &kmen::ODSTUPNESOUBEH,
      &kmen::POCMESODSTUPNESOUB, &kmen::VZDOHODYPRACE, &kmen::VZDOHODYCINNZP, &kmen::HODDOHODYPRACEVMES,
      &kmen::VZMALYROZSAH, &kmen::DOPLDOHODYPRACE, &kmen::VZDOHODYPRACEZEM, &kmen::HODDOHODYPRACEZEMVMES,
      &kmen::SLEVADPPZEM, &kmen::OSOBASESLEVOUZEM, &kmen::NEMPOSLDEN, &kmen::POJISTENMES, &kmen::OCRPOSLDEN,
      &kmen::MATERSKAPONAR, &kmen::NEMOCPONAR, &kmen::OCRPONAR, &kmen::OCRPONARNEPL, &kmen::OTCOVSKAPONAR,
      &kmen::NEPLVOLNOPONAR, &kmen::ABSENCEPONAR, &kmen::OCRVYLOUC, &kmen::NEMOCVYLOUC, &kmen::VYMZAKLNEPCIN,
      &kmen::SLEVAPOJ, &kmen::KDTRVANIPP, &kmen::SUMATYDUVAZ, &kmen::SUMAODPRHOD, &kmen::SUMAODPRDOBY,
      &kmen::SUMAVZNASP, &kmen::PRISPRIZIKKAT3, &kmen::HODRIZIKPRACE3DAZUD, &kmen::PLATIZP};
  static const TNulovani nulovani(nuly);
  nulovani(mz);
  // January was already shifted by LednovaNulovani, and a second shift would overwrite the carried
  // element with a cleared one. In other months the last day of the previous month is carried: in
  // May that is element 30.
  if (o.mes > 1) {
    const int predchozi_dni = ctx.RKAL->DaysInMonth(o.mes - 1);
    mz.set_u8(kmen::PRUBEHPOJISTENI, mz.u8(kmen::PRUBEHPOJISTENI, predchozi_dni), 0);
    NulujPrvky(mz, kmen::PRUBEHPOJISTENI, 1, 32);
  }
  // Keeps the yearly amounts as they stand before this month is computed. In January they are
  // zero, because LednovaNulovani has cleared them just before.
  if (core::statutory::law_in_force(core::statutory::LawChange::kMonthlyTaxFreeContributions, o.rok, o.mes)) {
    mz.set_i32(kmen::NEDANPRISPPDPMES, mz.i32(kmen::NEDANPRISPPDP));
    mz.set_i32(kmen::NEDANPRISPPPRIPMES, mz.i32(kmen::NEDANPRISPPPRIP));
    mz.set_i32(kmen::NEDANPRISPDPSPORMES, mz.i32(kmen::NEDANPRISPDPSPOR));
    mz.set_i32(kmen::NEDANPRISPDIPMES, mz.i32(kmen::NEDANPRISPDIP));
    mz.set_i32(kmen::NEDANPRISPPPOJMES, mz.i32(kmen::NEDANPRISPPPOJ));
    mz.set_i32(kmen::NEDANPRISPZIVPOJMES, mz.i32(kmen::NEDANPRISPZIVPOJ));
  }
  StatutarniOrgan(ctx, mz);
}

// Step 9 for a start in the month without a previous employment record:
// the assessment bases of the sickness insurance start afresh unless the
// new employment continues the previous one.
void NastupVMesici(TKmenVeta& mz) {
  // Dates are compared as year, month, day in one number: 31 May 2025 is 20250531. An empty
  // previous exit gives 0, lies before any start and so clears the bases; an exit equal to the
  // start keeps them.
  const int pred = mz.u16(kmen::PREDVYSTR) * 10000 + mz.u8(kmen::PREDVYSTM) * 100 + mz.u8(kmen::PREDVYSTD);
  const int nast = mz.u16(kmen::NASTUPR) * 10000 + mz.u8(kmen::NASTUPM) * 100 + mz.u8(kmen::NASTUPD);
  if (pred < nast) {
    for (int i = 0; i <= 12; ++i) {
      mz.set_i32(kmen::VYMZAKLNP, 0, i);
      mz.set_u8(kmen::KDNYPRUMNP, 0, i);
    }
  }
}

// Copies the raw bytes of a field, so whole arrays and texts move in one call. Source and target
// share one layout, and both records must reach the end of the field.
void Kopiruj(TKmenVeta& dst, const TKmenVeta& src, const master::Field& f) {
  const auto from = src.bytes();
  const auto to = dst.bytes();
  std::copy(from.begin() + f.offset, from.begin() + f.offset + f.width, to.begin() + f.offset);
}

// True when the relation and its special kind are both unchanged, the relation is not one that
// JeDpp recognises, and the special kind is 0, 1 or 5. Other kinds never count as a continuation,
// even when equal.
bool StejnyDruh(const TKmenVeta& n, std::uint8_t pracpomer, std::uint8_t spec) {
  return !(n.u8(kmen::PRACPOMER) != pracpomer || JeDpp(pracpomer) ||
           n.u8(kmen::SPECPRACPOM) != spec || (spec >= 2 && spec <= 4) || spec > 5);
}

// Goes further than NastupVMesici: besides the bases it blanks the monthly marks of two earlier
// years, since an employment that does not continue has no history to bring along.
void NulujVymericiZaklady(TKmenVeta& n) {
  for (int i = 0; i <= 12; ++i) {
    n.set_i32(kmen::VYMZAKLNP, 0, i);
    n.set_u8(kmen::KDNYPRUMNP, 0, i);
  }
  for (int m = 1; m <= 12; ++m) {
    n.set_u8(kmen::LONIROCNIUCASTDP, ' ', m);
    n.set_u8(kmen::PREDLONIROCNIUCASTDP, ' ', m);
  }
}

// OPAKOVANY_NASTUP: a start in the month that repeats an earlier employment.
void OpakovanyNastup(TRunContext& ctx, TKmenVeta& n, const TObdobi& o) {
  const int nastup = n.u16(kmen::NASTUPR) * 10000 + n.u8(kmen::NASTUPM) * 100 + n.u8(kmen::NASTUPD);
  // Up to 99 no earlier record is looked up, and the earlier employment is judged by the fields
  // entered in this record alone.
  if (n.i32(kmen::IDPROOPAKPOMER) <= 99) {
    const int pred = n.u16(kmen::PREDVYSTR) * 10000 + n.u8(kmen::PREDVYSTM) * 100 + n.u8(kmen::PREDVYSTD);
    // The exit date is the first day out of the job, so only an equal start date continues it:
    // exit and start both on 10 June do, a start on 11 June does not.
    if (nastup != pred || !StejnyDruh(n, n.u8(kmen::PREDCHCIN), n.u8(kmen::PREDCHSPECCIN))) {
      NulujVymericiZaklady(n);
    } else {
      const core::TYPDATUM v = n.date(kmen::PREDCHVSTUP);
      n.set_u8(kmen::VSTUPD, v.DEN);
      n.set_u8(kmen::VSTUPM, v.MES);
      n.set_u16(kmen::VSTUPR, v.ROK);
    }
    return;
  }
  kontroly::TKmenRecord old_rec;
  int pos = 0;
  // When the earlier record cannot be found, the new one is left as entered.
  if (!CtiZaznamDleId(ctx, n.i32(kmen::IDPROOPAKPOMER), old_rec, pos)) return;
  TKmenVeta old = old_rec.f();
  const core::TYPDATUM skut = old.date(kmen::SKUTVYSTUP);
  if (old.u8(kmen::PRACSTAV) == 20 || o.V(skut.ROK, skut.MES)) {
    n.set_u8(kmen::PREDNASTD, old.u8(kmen::NASTUPD));
    Kopiruj(n, old, kmen::PREDNASTM);
    Kopiruj(n, old, kmen::PREDNASTR);
    n.set_u8(kmen::PREDVYSTD, old.u8(kmen::VYSTUPD));
    n.set_u8(kmen::PREDVYSTM, old.u8(kmen::VYSTUPM));
    n.set_u16(kmen::PREDVYSTR, old.u16(kmen::VYSTUPR));
    n.set_date(kmen::SKUTPREDVYST, skut);
  }
  const int vystup = old.u16(kmen::VYSTUPR) * 10000 + old.u8(kmen::VYSTUPM) * 100 + old.u8(kmen::VYSTUPD);
  if (nastup != vystup || !StejnyDruh(n, old.u8(kmen::PRACPOMER), old.u8(kmen::SPECPRACPOM))) {
    NulujVymericiZaklady(n);
  } else {
    // A continued employment inherits its bases, its earlier years and its original entry date, so
    // that they run on without a break.
    Kopiruj(n, old, kmen::VYMZAKLNP);
    Kopiruj(n, old, kmen::KDNYPRUMNP);
    Kopiruj(n, old, kmen::PREDLONIROCNIUCASTDP);
    Kopiruj(n, old, kmen::LONIROCNIUCASTDP);
    Kopiruj(n, old, kmen::ROCNIUCASTDP);
    Kopiruj(n, old, kmen::PRODLRO_M);
    Kopiruj(n, old, kmen::PRODLRO_R);
    Kopiruj(n, old, kmen::VSTUPD);
    Kopiruj(n, old, kmen::VSTUPM);
    Kopiruj(n, old, kmen::VSTUPR);
  }
  // The earlier employment is still running, so the new one becomes concurrent with it as the main
  // one. ZpracujZamestnance tests the flag right after this step and fills in the personal data in
  // the same run.
  if (old.u8(kmen::PRACSTAV) < 20) {
    n.set_u8(kmen::SOUBEH, 1);
    n.set_i32(kmen::SOUBEHOSCIS_ID, old.i32(kmen::ID_ZAM));
  }
  // Without concurrency the new record takes over the tax and insurance totals of the year so far,
  // and the monthly marks up to the current month.
  if (n.u8(kmen::SOUBEH) == 0) {
    const master::Field* dane[] = {&kmen::ZDANPRIJEM, &kmen::POJISTNE, &kmen::DANZAKLAD, &kmen::DANZALOHA,
                                   &kmen::DANSLEVADETI, &kmen::DANBONUS, &kmen::DANSLEVAPOPL, &kmen::BENEFITY,
                                   &kmen::NEDANPRISPPPRIP, &kmen::NEDANPRISPDPSPOR, &kmen::NEDANPRISPDIP,
                                   &kmen::NEDANPRISPPPOJ, &kmen::NEDANPRISPZIVPOJ, &kmen::NEDANPRISPPDP,
                                   &kmen::BENEFITYZDRAV, &kmen::ZAKLZVLDANE, &kmen::DANSRAZKOU,
                                   &kmen::PRIJEMSRAZDAN, &kmen::VZSOCPOJ, &kmen::PRISPZIVPOJ};
    for (const master::Field* f : dane) Kopiruj(n, old, *f);
    for (int m = 1; m <= o.mes && m <= 12; ++m) {
      n.set_u8(kmen::SLEVAMES, old.u8(kmen::SLEVAMES, m), m);
      n.set_u8(kmen::INVALIDITA, old.u8(kmen::INVALIDITA, m), m);
    }
    // An old record that was itself concurrent gives its totals up after the copy, so that they
    // are held in one place only.
    if (old.u8(kmen::SOUBEH) != 0) {
      for (const master::Field* f : dane) Nuluj(old, *f);
    }
    PisZaznamNaPozici(ctx, pos, old_rec);
  }
}

// DOPLNDOSOUBEHU_Z_HPP and DOPLNDOUKONCENEHOSOUBEHU_Z_HPP: a concurrent
// employment takes the person's data from the main one.
void DoplnDoSoubehu(TRunContext& ctx, TKmenVeta& mz, bool ukonceny) {
  // The main record is the source of the person's data: entries in the listed fields of the
  // concurrent record are overwritten at each pre-processing. If the main record is not found,
  // nothing changes.
  kontroly::TKmenRecord main_rec;
  int pos = 0;
  if (!CtiZaznamDleId(ctx, mz.i32(kmen::SOUBEHOSCIS_ID), main_rec, pos)) return;
  TKmenVeta h = main_rec.f();
  // A running employment takes the insurer only when the main record holds a code of at least 100;
  // an ended one takes it in any case, and after the next field nothing more.
  if (h.u8(kmen::POJISTOVNA) >= 100 || ukonceny) Kopiruj(mz, h, kmen::POJISTOVNA);
  Kopiruj(mz, h, kmen::UPLATNENISLEVY);
  if (ukonceny) return;
  const std::uint8_t slevy = h.u8(kmen::UPLATNENISLEVY);
  if (slevy == 5 || slevy == 6) {
    Kopiruj(mz, h, kmen::SRAZITZDRAVPOJ);
    Kopiruj(mz, h, kmen::SRAZITPOJISTNESOC);
  }
  const master::Field* osobni[] = {
      &kmen::JMENOIDX, &kmen::NAROZEND, &kmen::NAROZENM, &kmen::NAROZENR, &kmen::POJISTOVNAROK,
      &kmen::POJISTOVNAMES, &kmen::RODSTAV, &kmen::POHLAVI, &kmen::RODNECIS1, &kmen::RODNECIS2, &kmen::CIZINEC,
      &kmen::CISPROZP1, &kmen::CISPROZP2, &kmen::VZDELANI, &kmen::VYBERCIROH, &kmen::ROH, &kmen::SLEVAINVAL,
      &kmen::VYZOSEXISTMIN, &kmen::ZPS1_OD, &kmen::ZPS1_DO, &kmen::ZPS2_OD, &kmen::ZPS2_DO, &kmen::DUCHODCE,
      &kmen::DUCHODD, &kmen::DUCHODM, &kmen::DUCHODR, &kmen::STUPENINVALISP, &kmen::TYPZDRAVOTNIHOOMEZENI,
      &kmen::RODNEJMENO, &kmen::MISTONAR, &kmen::STATNAR, &kmen::STOBCANSTVI, &kmen::NAROKD, &kmen::NAROKR,
      &kmen::POCETVYCHOVANYCHDETI, &kmen::PRIJMENI, &kmen::KRESTNI, &kmen::TITUL, &kmen::POBYTCRULICE,
      &kmen::POBYTCRCISLOPOP, &kmen::POBYTCRCISLOORI, &kmen::POBYTCROBEC, &kmen::POBYTCRPSC, &kmen::ADRESAULICE,
      &kmen::ADRESACISLO, &kmen::ADRESAOBEC, &kmen::ADRESAPSC, &kmen::ADRESASTAT, &kmen::ADRESACISLOORIENTACNI,
      &kmen::UCHAZECUP, &kmen::STUDUJICI, &kmen::REZIDENT, &kmen::INVALDUCHPOBIRANOD, &kmen::OBORVZDELANI};
  for (const master::Field* f : osobni) Kopiruj(mz, h, *f);
}

// Step 11: the pension record sent last month starts afresh.
void NulujDuchodovyBlok(TKmenVeta& mz) {
  const master::Field* blok[] = {&kmen::MZDPRODUCHOD, &kmen::KDNYPOJISTENI, &kmen::KDNYVYLOUCDOBY,
                                 &kmen::MZDPOSKONCENIPP, &kmen::KDNYVYLOUCDOBYMD, &kmen::KDNYPOJPONAROKU,
                                 &kmen::KDNYNEMPONAROKU, &kmen::KDNYNEPLPONAROKU};
  for (const master::Field* f : blok) Nuluj(mz, *f);
}

void ZpracujZamestnance(TRunContext& ctx, TKmenVeta& mz, const TObdobi& o) {
  kontroly::TMzdyNdxVeta& e = ctx.Entry();
  // Comes first because the exit flag decides several steps below.
  PriznakVystupu(mz, o);
  if (mz.u8(kmen::KATZPRAC) < 3 && mz.u8(kmen::PRACSTAV) < 20) {
    // Keeps the schedule number as entered, since the next call may replace it with the number of
    // an own schedule.
    mz.set_u8(kmen::KALENDARIN, mz.u8(kmen::KALENDAR));
    IndividualniKalendar(ctx, mz, o);
  }
  const int stav = mz.u8(kmen::PRACSTAV);
  if (stav >= 1 && stav <= 7) OdchylkyDlePracStavu(ctx, mz, o);
  {
    kontroly::TMespMatice matice;
    // Must follow the step that adds deviations by status: it sorts the employee's items and
    // returns their number, which replaces the running count in the list.
    const int pocet = matice.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(*ctx.files.MESP, e.FPOS, e.ID_ZAM);
    e.MESP = static_cast<std::uint8_t>(pocet);
  }
  if (mz.u8(kmen::VYSTMES) == 1) {
    const core::TYPDATUM konto = mz.date(kmen::KONTOPD_DO);
    // An account period reaching into this month or beyond is cut back to the actual exit date;
    // one that ended earlier stays.
    if (konto.ROK > o.rok || (konto.ROK == o.rok && konto.MES >= o.mes)) {
      mz.set_date(kmen::KONTOPD_DO, mz.date(kmen::SKUTVYSTUP));
    }
  }
  if (mz.u8(kmen::VYSTMES) != 0) VystupZeZamestnani(ctx, mz, o);
  // The yearly resets go before the monthly ones, which copy yearly amounts and must find them
  // already cleared.
  if (o.mes == 1) LednovaNulovani(ctx, mz, o);
  MesicniNulovani(ctx, mz, o);
  if (o.V(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM))) {
    if (mz.u8(kmen::DUCHODCEROK) == 0 && mz.u8(kmen::DUCHODCE) == 4) mz.set_u8(kmen::DUCHODCEROK, 4);
    OpakovanyNastup(ctx, mz, o);
    // Has to follow OpakovanyNastup, which may have filled in the previous exit date that decides
    // whether the bases are kept.
    NastupVMesici(mz);
  }
  if (mz.u8(kmen::SOUBEH) == 1) {
    if (mz.u8(kmen::PRACSTAV) < 20) DoplnDoSoubehu(ctx, mz, false);
    else if (mz.u8(kmen::PRACSTAV) > 19 && e.MESP != 0) DoplnDoSoubehu(ctx, mz, true);
  }
  // For example in June with 5 in the field. January needs no test, as its resets have cleared
  // these fields.
  if (o.mes > 1 && o.mes == mz.u8(kmen::MESODESLANIEL) + 1) NulujDuchodovyBlok(mz);
  if (mz.i32(kmen::STREDZUCT) == 0) {
    mz.set_i32(kmen::STREDZUCT, mz.i32(kmen::UTVAR));
    e.NAKLSTR = mz.i32(kmen::UTVAR);
  }
  if (mz.i32(kmen::MISTOVYPLATY) == 0) mz.set_i32(kmen::MISTOVYPLATY, mz.i32(kmen::UTVAR));
  // Read again because the exit step may have added 20 since the first reading.
  const int stav2 = mz.u8(kmen::PRACSTAV);
  if (stav2 > 1 && stav2 != 3 && stav2 != 10 && mz.i32(kmen::ZALOHA) > 0) mz.set_i32(kmen::ZALOHA, 0);
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  if (o.V(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM)) && JeDpp(pp)) mz.set_i32(kmen::AKTDOHODAODPRHOD, 0);
  if (mz.u8(kmen::VYSTMES) == 2) {
    mz.set_u8(kmen::VYSTMES, 0);
    mz.set_i16(kmen::KCSBYT, 0);
    mz.set_i16(kmen::KCSPALIVO, 0);
    mz.set_u16(kmen::SLUZAUTO, 0);
  }
  // From a month on, compared with its year: read as "a later year or a
  // later month" it also rewrote the rates in the same months of earlier years.
  if (core::statutory::law_in_force(core::statutory::LawChange::kBasicWageShareRates, o.rok, o.mes) &&
      ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::RenumeraceAPrispevky && mz.u8(kmen::MZDSOUST) == 0 &&
      mz.i32(kmen::PROFESE) != 10 && mz.i32(kmen::MZDZAKLAD) > 0) {
    // Three percent of the base wage, at most 2500: 50000 gives 1500, while 100000 would give 3000
    // and is cut to 2500. It is written only to rows of the listed kinds whose rate type is 3.
    const std::int32_t sazba = std::min(kontroly::ROUNDORIG(mz.i32(kmen::MZDZAKLAD) * 0.03), 2500);
    for (int i = 1; i <= 5; ++i) {
      const std::uint8_t druh = mz.u8(master::Member(kmen::PP, i, master::pp_row::DRUH));
      if ((druh == 85 || druh == 88 || druh == 89) && mz.u8(master::Member(kmen::PP, i, master::pp_row::TYPSAZ)) == 3)
        mz.set_i32(master::Member(kmen::PP, i, master::pp_row::SAZBA), sazba);
    }
  }
  if (core::statutory::law_in_force(core::statutory::LawChange::kSpecialRelationOfTheMonth, o.rok, o.mes)) {
    const std::uint8_t spec_min = mz.u8(kmen::SPECPRACPOMMINMES);
    if (mz.u8(kmen::VYSTUPD) == 1 && o.V(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM))) {
      mz.set_u8(kmen::SPECPRACPOM, spec_min);
    } else if (!o.V(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM)) && o.mes > 1 &&
               mz.u8(kmen::SPECPRACPOM) != spec_min) {
      const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
      // A change into or out of kind 3 or 4 closes the pension record as of the previous month, so
      // June writes 5, and the counting starts again. Other changes of kind leave the record
      // running.
      if (spec == 3 || spec == 4 || spec_min == 3 || spec_min == 4) {
        mz.set_u8(kmen::MESODESLANIEL, static_cast<std::uint8_t>(o.mes - 1));
        NulujDuchodovyBlok(mz);
      }
    }
  }
  if (core::statutory::law_in_force(core::statutory::LawChange::kQuarterWeeklyTimeReset, o.rok, o.mes))
    Nuluj(mz, kmen::TPD_NASLQ);
}

// Import of the agreement incomes of a separate run (mode 2).
void ImportVzDohod(TRunContext& ctx) {
  // Runs after the employee loop, because the monthly resets clear most of these fields and would
  // wipe the imported values. Without the file there is nothing to import.
  const std::string path = ctx.folders.Data("MZ_VZDPP.DTA");
  if (!kontroly::PeriodFileExists(path)) return;
  TPeriodFile file(path, 61, false, Mode::Read);
  TVetaVzDohod r;
  for (std::int32_t n = 0; file.TryReadRecord(n, r); ++n) {
    kontroly::TKmenRecord rec;
    int pos = 0;
    // Items of people not in the list are skipped. A successful search leaves the position found
    // in IDX_POS, so it is read right after.
    if (!ctx.MZDYNDX.NAJDIVSEZNAMUPRACOVNIKUID(r.i32(vzdpp::IDZAMHPP), ctx.MAXPOCETPRACOVNIKU)) continue;
    pos = ctx.MZDYNDX.IDX_POS();
    const std::int32_t fpos = ctx.MZDYNDX.Entry(pos).FPOS;
    ctx.files.KMEN->ReadEmployee(fpos, rec);
    TKmenVeta mz = rec.f();
    // Values are set, not added: of two items for the same employee the later one remains.
    mz.set_i32(kmen::VZDOHODYPRACE, r.i32(vzdpp::VZDOHODYPRACE));
    mz.set_i32(kmen::VZDOHODYCINNZP, r.i32(vzdpp::VZDOHODYCINNZP));
    mz.set_i32(kmen::HODDOHODYPRACEVMES, r.i32(vzdpp::HODDOHODYPRACE));
    mz.set_i32(kmen::HODDOHODYPRACEZEMVMES, r.i32(vzdpp::HODDOHODYPRACEZEM));
    mz.set_i32(kmen::VZMALYROZSAH, r.i32(vzdpp::VZMALYROZSAH));
    mz.set_i32(kmen::DOPLDOHODYPRACE, r.i32(vzdpp::DOPLATEKDPP));
    mz.set_i32(kmen::VZDOHODYPRACEZEM, r.i32(vzdpp::VZDOHODYPRACEZEM));
    mz.set_num(kmen::SLEVAPOJ, r.u8(vzdpp::SLEVAPOJ));
    mz.set_num(kmen::SUMATYDUVAZ, r.i16(vzdpp::SUMATYDUVAZ));
    mz.set_num(kmen::SUMAODPRHOD, r.i32(vzdpp::SUMAODPRHOD));
    mz.set_num(kmen::SUMAODPRDOBY, r.u16(vzdpp::SUMAODPRDOBY));
    mz.set_num(kmen::SUMAVZNASP, r.i32(vzdpp::SUMAVZNASP));
    mz.set_num(kmen::PRISPRIZIKKAT3, r.u8(vzdpp::PRISPRIZIKOKAT3) != 0 ? 1 : 0);
    mz.set_i32(kmen::DANBEZODSTUPNEHO, r.i32(vzdpp::DANBEZODSTUP));
    // The seasonal agreement's limit exists only from 2026; it is asked for
    // only when such income was imported.
    if (r.i32(vzdpp::VZDOHODYPRACEZEM) > 0 && r.i32(vzdpp::VZDOHODYPRACEZEM) <= MAXPRIJDPPZEMPROSLEVU(ctx.Obdobi()))
      mz.set_num(kmen::SLEVADPPZEM, 1);
    ctx.files.KMEN->WriteEmployee(fpos, rec);
  }
}

// Pads to at least six digits with the sign in front: 42 gives 000042 and -42 gives -000042;
// longer numbers stay whole.
std::string Sest(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

}  // namespace

void PROVEDPRIMVEX(TRunContext& ctx, const kontroly::TMwSoub& soub) {
  kontroly::PRECTIPARAM(soub, ctx.PR);
  if (!kontroly::VETA_PARAMETRU_VYPLNENA(ctx.PR)) throw kontroly::TGorvaxHalt(kontroly::kExitReported);
  if (ctx.PR.ch(mzparam::MZDYIO) == 'O' && ctx.PR.i32(mzparam::PREDZPRACVYP) != 0) {
    // The records are no longer in their entered form: a second
    // pre-processing would count exits and resets again.
    kontroly::ShowMessageBox("Předzpracování tohoto měsíce již proběhlo, data nejsou ve stavu IN ... !");
    throw kontroly::TGorvaxHalt(kontroly::kExitReported);
  }
  const kontroly::TJmenovkaParams jm = kontroly::JmenovkaParamsFromParamRecord(ctx.PR.Bytes());
  if (!kontroly::KontrolaSouboruObdobi(ctx.folders, jm, kontroly::TRunAction::Preprocessing, ctx.FMT == 2))
    throw kontroly::TGorvaxHalt(kontroly::kExitReported);
  // Goes to disk together with the output state below. The check above needs a nonzero value, so
  // only a run that reached its end blocks a repetition.
  ctx.PR.set_i32(mzparam::PREDZPRACVYP, 0);
  const TObdobi o{ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC), kontroly::DAYS_OF_MONTH(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC))};
  if (o.dni == 0) throw core::RangeError("Měsíc zpracování mimo 1-12: " + std::to_string(o.mes));

  ctx.files.KMEN = std::make_unique<kontroly::TKmenFile>(ctx.folders.Data(kontroly::kSouborKmen), Mode::UpdateInOrder);
  ctx.MZDYNDX.NAPLN_MAXPOCETPRACOVNIKU(*ctx.files.KMEN);
  // The employee list must be read before the next check, which compares the other files with it.
  ctx.MAXPOCETPRACOVNIKU = ctx.MZDYNDX.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(*ctx.files.KMEN);
  if (!kontroly::KontrolaSouboruProtiKmenum(ctx.folders, ctx.MZDYNDX, ctx.MAXPOCETPRACOVNIKU, *ctx.files.KMEN,
                                            kontroly::TRunAction::Preprocessing))
    throw kontroly::TGorvaxHalt(kontroly::kExitReported);
  ctx.RKAL = kontroly::PRECTIROCNIKALENDAR(ctx.folders, o.rok);
  ctx.KL_IDX.INITKALENDIDX();
  ctx.KL_IDX.PRECTIKALENDARIDXZDTA(ctx.folders);

  // The parameters are first stored here, after the checks, so a refused run leaves them
  // unchanged. The master file's label is then rewritten from the same parameters to keep the two
  // in step.
  ctx.PR.set_ch(mzparam::MZDYIO, 'O');
  kontroly::ZAPISPARAMETRY(soub, ctx.PR);
  ctx.files.KMEN->ZMEN_JMENOVKU(kontroly::JmenovkaParamsFromParamRecord(ctx.PR.Bytes()));
  kontroly::HLASKAWINCONSOLE("Probíhá předzpracování čistých mezd...");

  ctx.files.ROZPD = std::make_unique<TPeriodFile>(ctx.folders.Data(kontroly::kSouborRozpd), 199, true, Mode::Update);
  ctx.files.MESP = std::make_unique<TPeriodFile>(ctx.folders.Data(kontroly::kSouborMesp), 29, true, Mode::Update);

  const int n = ctx.MAXPOCETPRACOVNIKU;
  int pocet = 0;
  // The monthly items laid out employee by employee: after a sample the
  // file is given room for the rest (TPeriodFile::ExpectRestAtSampleRate).
  // The list's positions go into each master record as it is written out,
  // not in a pass over the whole file after the loop.
  ctx.MZDYNDX.WritePositionsAsRecordsLeave(*ctx.files.KMEN, n);
  ctx.files.MarkGrowthStart();
  for (int pos = 1; pos <= n; ++pos) {
    // Asked once, when the sample has been processed; a list no longer than the sample never gets
    // here.
    if (pos == TRunFiles::kGrowthSample + 1) ctx.files.ExpectRestAtSampleRate(pos - 1, n);
    kontroly::TMzdyNdxVeta& e = ctx.MZDYNDX.Entry(pos);
    // Cancelled entries and those with status 30 are passed over: their records are not reset, and
    // they do not count in pocet.
    if (e.ZRUS == 1 || e.PRACSTAV == 30) continue;
    ctx.MZDYNDX.SetIDX_POS(pos);
    ++pocet;
    // The percentage follows the position in the list, skipped entries included: position 50 of
    // 200 shows 25.
    kontroly::WRITEXY(Sest(e.OSCIS) + "   " + kontroly::LS(kontroly::ROUNDORIG(pos * 100.0 / n), 3) + "%", 1, 1);
    (void)kontroly::APPPROCMESS(static_cast<std::uint16_t>(pocet));
    TCurrentKmenInPlace current(ctx, e);
    TKmenVeta mz = ctx.Mz();
    ZpracujZamestnance(ctx, mz, o);
    // Every record that passes the selection has been changed by the
    // monthly resets, so it is written back.
    current.Finish();
  }
  if (ctx.FMT == 2) ImportVzDohod(ctx);
  // The loop changed the entries' status, schedule, item count and cost centre, so the list is
  // stored after it, while the master file is still open.
  ctx.MZDYNDX.PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(*ctx.files.KMEN, n);
  ctx.files.KMEN->Close();
  ctx.files.KMEN.reset();

  // The mark of a finished run is set only after the master file is closed, and it reaches the
  // disk with the last parameter write, once the remaining files are closed too.
  ctx.PR.set_i32(mzparam::PREDZPRACVYP, core::TodayDmyNumber());
  if (o.mes == 1) {
    for (int m = 1; m <= 12; ++m) ctx.PR.set_u8(mzparam::Element(mzparam::NAHRADAZAPRVNI3DNYPN, m), 0);
  }
  ctx.files.CloseAll();
  ctx.PR.set_u8(mzparam::RUNWIN, 1);
  kontroly::ZAPISPARAMETRY(soub, ctx.PR);
}

// Leaves the preparation of the context to SpustAkci and supplies only the work to be done.
void PrimvexAction(kontroly::TGorvaxRun& run) { SpustAkci(run, PROVEDPRIMVEX); }

}  // namespace pel::vypoc
