#pragma once
// The run context of the computation: everything the pre-processing, the
// computation run and every per-employee step share.  One object per run,
// handed by reference to every step; nothing of the computation lives in a
// global.
//
// The run-wide part (TRunSetup: parameter record PR, employee list,
// schedule index, calendar, open files, the item flag and guaranteed-wage
// tables) is filled once at the start of the action.  The per-employee
// part (TEmployeeWork: the month working records MP, KD, PD, SRZ, the day
// classes DNYMESICE and the working scalars, grouped by what they are
// about) is cleared by NULOVANI_PRACOVNICH_POLI before each employee; the
// current master record MZ, its monthly items, schedule, holiday usage and
// attendance (TCurrentEmployee) are read by the run before the steps.
//
// Names are the computation's own, so that a step reads like its
// description: ctx.MP.MESMZD(), ctx.KD.NEMOC(), ctx.SRZ.S(23), ctx.MZDAZAHOD,
// ctx.Mz().u8(kmen::PRACSTAV).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "kontroly/console/U_MZPRZP.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/MespBloky.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/PeriodRecords.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/WorkRecords.h"
#include "vypoc/output/OutputRecords.h"

namespace pel::records {
class TRocKalData_obj;
}

namespace pel::vypoc {

// The fields of the company parameter record (ctx.PR.num(mzparam::ROH)).
namespace mzparam = pel::params::mzparam;

// VETATARIFU: one level of the guaranteed-wage table.
struct TVetaTarifu {
  std::uint8_t STUPEN = 0;
  std::int32_t SAZBA_MES = 0;  // crowns a month
  std::int32_t SAZBA_HOD = 0;  // hundredths of a crown an hour
};

// TAB_SOCPOJ / TAB_PRUMZP: one-character flags by wage-item code 10 ... 96.
class TTabulkaPolozek {
 public:
  [[nodiscard]] std::string& operator[](int code) {
    if (code < 10 || code > 96) [[unlikely]] CodeOutOfRange();
    return flags_[static_cast<std::size_t>(code - 10)];
  }
  [[nodiscard]] const std::string& operator[](int code) const {
    if (code < 10 || code > 96) [[unlikely]] CodeOutOfRange();
    return flags_[static_cast<std::size_t>(code - 10)];
  }
  // The flag of the code is exactly the one letter (the loops over all codes
  // ask this for every employee).
  [[nodiscard]] bool Is(int code, char flag) const {
    const std::string& f = (*this)[code];
    return f.size() == 1 && f[0] == flag;
  }
  void Clear();

 private:
  [[noreturn]] static void CodeOutOfRange();
  std::array<std::string, 87> flags_{};
};

// The unpacked monthly item (PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH).
struct TItemVars {
  std::uint8_t K = 0;  // the current item, 1 ... 70
  std::uint16_t KODODCH = 0;
  std::uint8_t TYPODCH = 0;
  std::uint8_t DENZAC = 0;
  std::uint8_t DENKON = 0;
  std::int32_t HODODCH = 0;
  std::int16_t POCDNU = 0;
  std::int32_t KODPRIJ = 0;
  std::uint8_t KODVYSTB = 0;
  std::uint16_t ZVLDNP = 0;
  std::uint16_t OBDOBI = 0;
  std::uint16_t VERITEL = 0;
  std::int32_t KCODCH = 0;
  std::uint8_t I = 0;  // the day of the day walks
};

// What the working scalars count, in the computation's own whole numbers.
// Each is only a name for the width the scalar always had, so sums and
// roundings stay as they were.
using Crowns = std::int32_t;
using HundredthsOfCrown = std::int32_t;  // rates: a crown an hour is 100
using HundredthsOfHour = std::int32_t;
using WholeDays = std::uint8_t;
using TenthsOfDay = std::uint8_t;  // a half day is 5

// The meal vouchers of the month (the deduction for the vouchers and the
// flat meal allowance): the inputs add the allowance, the meal step
// (SRAZKAZASTRAVENKY) counts the vouchers, the deductions take them.
struct TMealVoucherScalars {
  Crowns STRAVENKY = 0;                   // the vouchers' deduction
  Crowns SUMASTRAVPAUSAL = 0;             // the flat meal allowance paid
  HundredthsOfCrown SUMAMAXSTRAVPAUSAL = 0;  // its tax-free most
  std::uint8_t POCETSTRAVENEK = 0;
};

// The hours of public holidays of the month: the inputs and the basic
// wages count them, the basic wages and the supplements pay them, the
// month's totals and the output step read the monthly wage's hours.
struct THolidayHourScalars {
  HundredthsOfHour HODSVMESMZD = 0;
  HundredthsOfHour HODSVATEKPRIPL = 0;
  HundredthsOfHour HODSVATEKNAHRVOL = 0;
  HundredthsOfHour HODSVATPRESC1NEPL = 0;
  HundredthsOfHour HODSVATPRESC2NEPL = 0;
};

// What NULOVANI_PRACOVNICH_POLI takes from the master record as it clears
// the rest; any step reads it.
struct TEmployeeStateScalars {
  std::uint8_t PRACSTAV = 0;  // the master's work state when the employee was set up
  bool SOUBEH = false;        // this record is a concurrent employment
};

// The rates and the basic wage of the month: ZAKLADNI_CASOVE_INFORMACE and
// the computation variants' fund set them; the basic wages, supplements,
// wage compensations and bonuses read them. OPRAVYMINMES gathers the
// negative corrections (the inputs, the gross wages) that the wage floor
// of the pay-out leaves out; JSOUPREMIE is set by the bonuses and read by
// the run for a concurrent employment.
struct TWageRateScalars {
  HundredthsOfCrown MZDAZAHOD = 0;  // an hour
  HundredthsOfCrown MZDAZAHODKPD = 0;
  HundredthsOfCrown OSOHODHOD = 0;  // the personal bonus an hour
  Crowns ZAKLADNIMZDA = 0;          // the basic wage of the month
  Crowns OPRAVYMINMES = 0;
  bool JSOUPREMIE = false;
};

// The gross wages entered by work tickets (MZ_DAZUD.DTA), which
// ZPRACOVANI_HRUBYCH_MEZD of the basic wages books; the supplements take
// the hours, the computation variants the two flags.
struct TGrossWageScalars {
  HundredthsOfHour PRESCASHM = 0;
  HundredthsOfHour SVATEKHM = 0;
  HundredthsOfHour HODNOCHM = 0;
  HundredthsOfHour HODSONEHM = 0;
  HundredthsOfHour HODDRUHESMENYHM = 0;
  bool NAHRADAPL = false;   // a wage compensation came with the tickets
  bool VYROBALESY = false;  // the tickets are forestry production tickets
};

// The days worked as the month's inputs and the basic wages count them:
// the inputs note the overtime days, the substitute free days and the
// deviation 1036; the basic wages the paid holidays of a monthly wage; the
// worked time, the computation variants, the basic wages, the meal
// allowance, the month's totals and the output step read them.
struct TWorkedDayScalars {
  WholeDays ODPRDNYPRESCAS = 0;
  WholeDays DNYNAHRVOLNA = 0;  // days of substitute free time taken
  WholeDays PLACENYSVATEKMESMZDA = 0;
  bool ODCHYLKA1036 = false;
};

// The corrections of worked time (items of type 9), gathered by the inputs
// and added by OPRAVYODPRACDOBY.
struct TWorkedTimeCorrectionScalars {
  HundredthsOfHour OPRAVAHOD = 0;
  WholeDays OPRAVADNU = 0;
  // OPRAVYPRESCAS[24..26]: use OPRAVYPRESCAS_(k).
  std::array<HundredthsOfHour, 3> OPRAVYPRESCAS{};
  [[nodiscard]] HundredthsOfHour& OPRAVYPRESCAS_(int k);
};

// Overtime above the yearly limit (the basic wages, which pay overtime by
// it) and standby (the inputs); the supplements read them.
struct TOvertimeStandbyScalars {
  HundredthsOfHour HODPRESCSNIZ = 0;
  HundredthsOfHour HODPOHOT40_I = 0;
  HundredthsOfHour HODPOHOT40_II = 0;
};

// The hours paid by the tariff, not the average: the full-day and hourly
// deviations gather them, the wage compensations and the substitute work
// of the basic wages pay them.
struct TTariffHourScalars {
  HundredthsOfHour HODPROSTTARIFEM = 0;
  HundredthsOfHour HODNAHRPRACETARIFEM = 0;
  HundredthsOfHour HODSTUDTARIFEM = 0;
  HundredthsOfHour HODREFUNTARIFEM = 0;
};

// The holiday account: NULOVANI_PRACOVNICH_POLI takes the balances from
// the master record, the inputs and the work tickets draw on them and
// gather the unpaid leave a balance cannot cover, VYPOCET_DOVOLENE and the
// work tickets' compensations read them.
struct THolidayAccountScalars {
  HundredthsOfHour ZUSTATDOVHOD = 0;     // remaining this year
  HundredthsOfHour ZUSTATDOVLONSKE = 0;  // remaining of last year
  HundredthsOfHour HODDOVPREV = 0;       // charged against the hours transferred
  HundredthsOfHour HODDOVHMZDY = 0;      // taken by work tickets
  std::int16_t ZUSTATDOV2020 = 0;        // tenths of a day, the 2020 rules
  std::int16_t NEPLDOVHOD = 0;           // hundredths of an hour unpaid
  std::int16_t NEPLDOVDNY = 0;           // days unpaid
  TenthsOfDay CERPANIPULDNE = 0;
  TenthsOfDay CERPANIPULDNELR = 0;       // of last year's holiday
};

// The half days of the employer's sick days and free days the inputs draw;
// the output step adds them to the days of the month.
struct TSickFreeDayScalars {
  TenthsOfDay PULDNYSICKDAYS = 0;
  TenthsOfDay PULDNYFREEDAYS = 0;
};

// The sick leave walk of the inputs and of the sick-pay steps: where the
// previous deviation ended (the computation variants read it too), whether
// a sickness goes on, whether benefits of the insurance are paid (the
// deductions read it).
struct TSickLeaveScalars {
  std::uint8_t DATKONMINULE = 0;  // the day the previous deviation ended
  bool POKRACOVANINEMOCI = false;
  bool DAVKYNP = false;
  // The sick-pay steps told about a missing average once for this employee.
  bool ZPRAVACHYBIPRUMERNP = false;
};

// The days the pension-insurance record of the month counts apart: the
// full-day deviations and the sick-pay steps gather them, the month's
// totals write them to the master record.
struct TInsurancePeriodDayScalars {
  WholeDays DNYVOLNAPONAROKUNADUCH = 0;
  WholeDays DNYNEPLNEM = 0;
  WholeDays DNYVYLOUCDOBYEL = 0;
  WholeDays DNYNEMPLACPONAR = 0;
  WholeDays OTCOVSKACELODENNI = 0;  // the supplements leave them out, too
};

// The bases of the average earnings: the bonus shares by quarter (the
// inputs, the wage steps and the averages' step gather them through
// NAPOCETPRUMERUZPDLEOBDOBI) and the days the excluded time leaves out (the
// full-day deviations and the sick-pay steps), read by the averages' step
// and the output step.
struct TAverageScalars {
  Crowns NAPOCET1Q = 0;
  Crowns NAPOCET2Q = 0;
  Crowns NAPOCET3Q = 0;
  Crowns NAPOCET4Q = 0;
  WholeDays VOLNOPREDVSTUPEM = 0;
  WholeDays DNYPNNEVYLOUCENE = 0;
};

// What the month's items add to the insurance bases (the inputs; the meal
// allowance above its limit and a concurrent employment's last base add
// to the increases); the participation, the premiums and the totals read
// them.
struct TInsuranceBaseScalars {
  Crowns ZVYSENISP = 0;
  Crowns ZVYSENIZP = 0;
  Crowns OPRAVASP = 0;
  Crowns OPRAVAZP = 0;
  Crowns ZAKLDOMINMZDYPRAC = 0;
};

// The participation in the insurances, which the participation step
// decides, the premiums revise and the computation variants clear outside
// an employment; the sick-pay steps, the premiums, the totals and the
// output step read it.
struct TParticipationScalars {
  Crowns ZAPOCPRIJEM = 0;
  Crowns ZAPOCPRIJEMZP = 0;
  Crowns ZAPOCPRIJEMZEM = 0;
  HundredthsOfHour ODPRHODDOHODY = 0;  // set by the computation variants
  std::uint8_t TYPPOJISTENI = 0;
  bool JEPOJISTEN = false;
  bool JEPOJISTENZP = false;
  bool POUZESOCPOJ = false;
};

// The premiums: the employee's social premium (the premiums' step, read
// by the concurrent totals), the hours condition of the premium discount
// in whole hours (the premiums' step and the agreements file set it), the
// risk category-3 contribution the supplements mark.
struct TPremiumScalars {
  Crowns POJISTNESOC = 0;
  std::int16_t HODPODMINKASLEVA = 0;
  bool PRISPRIZIKKAT3 = false;
};

// The employer's contributions by item (84, 85, 87, 88, 89, 99): the
// inputs and the monthly-bonus slots mark and add them, the contributions'
// step books them to the deductions.
struct TContributionScalars {
  Crowns M84OD2024 = 0;  // of contracts made from 2024
  Crowns M85OD2024 = 0;
  Crowns M88OD2024 = 0;
  Crowns M89OD2024 = 0;
  bool ZIVPRISP87MES = false;
  bool PRISP88MES = false;
  bool PRISP89MES = false;
  bool PRISP85MES = false;
  bool PRISP84MES = false;
  bool PRISP99MES = false;
};

// What the inputs bring to the deductions.
struct TDeductionInputScalars {
  Crowns UPRAVABANKROT = 0;
  Crowns OPRAVABONUSU = 0;  // the tax bonus a bankruptcy takes
  bool SRAZKAJEDNORAZOVA = false;
};

// The wage refunded by another organisation (step 10 of the employee's
// processing, which alone fills and reads it).
struct TRefundScalars {
  Crowns PLNAREFUNDACE = 0;
};

// What marks the instructions written meanwhile, and the notes told once.
struct TInstructionScalars {
  bool VYPOCETHRUBYCHMEZD = false;  // type 2 (the gross wages)
  bool KONCIPP = false;             // type 20 (the end of the employment, step 4)
  // The statutory minimum wage stood in for an empty company table (told once).
  bool ZPRAVAZAKONNAMINMZDA = false;
};

// The working scalars of one employee, a group a subject, each scalar named
// as the computation names it; all 0 after NULOVANI_PRACOVNICH_POLI except
// HODPODMINKASLEVA (138), PRACSTAV and SOUBEH (from the master record).
struct TWorkScalars : TEmployeeStateScalars,
                      TWageRateScalars,
                      TMealVoucherScalars,
                      THolidayHourScalars,
                      TGrossWageScalars,
                      TWorkedDayScalars,
                      TWorkedTimeCorrectionScalars,
                      TOvertimeStandbyScalars,
                      TTariffHourScalars,
                      THolidayAccountScalars,
                      TSickFreeDayScalars,
                      TSickLeaveScalars,
                      TInsurancePeriodDayScalars,
                      TAverageScalars,
                      TInsuranceBaseScalars,
                      TParticipationScalars,
                      TPremiumScalars,
                      TContributionScalars,
                      TDeductionInputScalars,
                      TRefundScalars,
                      TInstructionScalars {};

// The per-employee part: working records and scalars.
struct TEmployeeWork : TWorkScalars, TItemVars {
  TVetaMPolozek MP;
  TKalendarniDny KD;
  TPracovniDny PD;
  TVetaSrazek SRZ;
  // DNYMESICE[1..31]: 0 outside, 1 employed, 2 between start and entry,
  // 3 before the start; +10 from a pension entitlement on.
  std::array<std::uint8_t, 31> DNYMESICE_{};
  [[nodiscard]] std::uint8_t& DNYMESICE(int day) { return detail::At(DNYMESICE_, day, "DNYMESICE"); }
  [[nodiscard]] std::uint8_t DNYMESICE(int day) const { return detail::At(DNYMESICE_, day, "DNYMESICE"); }
};

// The files of the run, open while the action runs.
struct TRunFiles {
  std::unique_ptr<kontroly::TKmenFile> KMEN;
  std::unique_ptr<kontroly::TPeriodFile> MESP;
  std::unique_ptr<kontroly::TPeriodFile> ROZPD;
  std::unique_ptr<kontroly::TPeriodFile> DAZUD;  // only when HRMZDYEXISTUJI
  std::unique_ptr<kontroly::TPeriodFile> DOVOL;
  std::unique_ptr<kontroly::TPeriodFile> SRAZ;
  std::unique_ptr<kontroly::TPeriodFile> NAHPN;
  std::unique_ptr<kontroly::TPeriodFile> VYSTU;
  std::unique_ptr<kontroly::TPeriodFile> DOCH;
  std::unique_ptr<kontroly::TPeriodFile> INSTR;
  std::unique_ptr<kontroly::TPeriodFile> CHYBY;  // run mode 1 only
  // Closes every file, putting rewrites kept in memory in place; the first
  // failure is rethrown after all are closed.
  void CloseAll();
  // TPeriodFile::MarkGrowthStart and ExpectRestAtSampleRate for every open
  // file but the master file, which a run rewrites where it stands.
  void MarkGrowthStart();
  void ExpectRestAtSampleRate(int done, int total);
  // How many employees of a loop make the sample.
  static constexpr int kGrowthSample = 64;
};

// The run-wide part: the opening of the computation or the pre-processing
// fills it once (the parameter record, the employee list, the calendars,
// the open files, the item flag and guaranteed-wage tables); every step
// reads it.
struct TRunSetup {
  TRunSetup();
  ~TRunSetup();
  TRunSetup(const TRunSetup&) = delete;
  TRunSetup& operator=(const TRunSetup&) = delete;

  kontroly::TPeriodFolders folders;
  kontroly::TVetaParametru PR;
  // Run mode: 1 for computation kinds 3, 4, 5, 7, 9, else 2.
  std::uint8_t FMT = 2;
  kontroly::TSeznamPracovniku MZDYNDX;
  int MAXPOCETPRACOVNIKU = 0;
  kontroly::TKalendarIdx KL_IDX;
  std::unique_ptr<records::TRocKalData_obj> RKAL;
  TRunFiles files;
  TTabulkaPolozek TAB_SOCPOJ;
  TTabulkaPolozek TAB_PRUMZP;
  std::array<TVetaTarifu, 5> TABZARMZD_{};
  bool HRMZDYEXISTUJI = false;
};

// Where the loop over the employees stands: the loop counts the employees,
// the output step moves on in MZ_VYSTU.DTA.
struct TRunLoopCounters {
  std::int32_t AKTVYSTPOS = 0;  // next record of MZ_VYSTU.DTA
  int POCETZPRACOVANYCH = 0;    // employees counted by the loop
};

// The current employee's records: the loop reads the master record, the
// holiday usage and the monthly items before the steps; the computation
// variants read the schedule and the attendance; the inputs and the
// sick-pay steps prepare the compensation record.
struct TCurrentEmployee {
  kontroly::TKmenRecord MZ;
  kontroly::TVetaCerpaniDovolene DOV;  // holiday usage
  std::vector<kontroly::TVetaMesp> MVT;  // the monthly items, 1 ... POCET_POLOZEK
  kontroly::TMespIdxBunka MESPIDXBUNKA;
  kontroly::TVetaRozvrhu KL;  // the month's schedule
  TVetaDochazky VD;           // attendance
  TVetaNahradPriPN NAHPN;     // compensation record being prepared
  bool VYSTUPPRVNIHO = false; // exit on the first day of the month
};

class TRunContext : public TRunSetup, public TRunLoopCounters, public TCurrentEmployee, public TEmployeeWork {
 public:
  TRunContext();
  ~TRunContext();
  TRunContext(const TRunContext&) = delete;
  TRunContext& operator=(const TRunContext&) = delete;

  // The instruction texts in their stored form (code page, then the
  // scrambler) by their text: the same warning, its labels and values recur
  // for employee after employee, and each is converted once a run. Kept for
  // the scrambling it was converted with.
  struct TStoredTexts {
    bool scrambled = false;
    std::unordered_map<std::string, std::string> texts;
    // The text looked up, kept from call to call so that a lookup makes no
    // string of its own.
    std::string key;
  };
  TStoredTexts instruction_texts;
  // The bytes of an employee's block of MZ_VYSTU.DTA, kept from employee to
  // employee so that each block is made without an allocation of its own.
  std::vector<std::uint8_t> output_block;

  // The master record under the console's names: the bytes in the master
  // file's memory while the loop over the employees computes the record
  // there (TCurrentKmenInPlace), else MZ.
  [[nodiscard]] kontroly::TKmenVeta Mz() { return mz_in_place_.empty() ? MZ.f() : kontroly::TKmenVeta(mz_in_place_); }
  // The record number of the record computed in place; 0 when there is
  // none.
  [[nodiscard]] std::int32_t MzInPlaceFpos() const { return mz_in_place_fpos_; }
  // The holiday-usage record the same way: the bytes in the holiday file's
  // memory while the loop computes it there (TCurrentDovolInPlace), else
  // DOV.
  [[nodiscard]] platform::ByteViewOf<core::RecordRange> Dov() {
    return platform::ByteViewOf<core::RecordRange>(dov_in_place_.empty() ? DOV.Span() : dov_in_place_);
  }
  // TABZARMZD[1..5].
  [[nodiscard]] TVetaTarifu& TABZARMZD(int level);
  // The processed period for the statutory values.
  [[nodiscard]] TZpracObdobi Obdobi() const { return {PR.u16(mzparam::ROKZPRAC), PR.u8(mzparam::MESZPRAC)}; }
  // POCET_POLOZEK of the current employee.
  [[nodiscard]] int POCET_POLOZEK() const { return MESPIDXBUNKA.POCET_POLOZEK; }
  // The current list position and its entry.
  [[nodiscard]] int IDX_POS() const { return MZDYNDX.IDX_POS(); }
  [[nodiscard]] kontroly::TMzdyNdxVeta& Entry() { return MZDYNDX.Current(); }

  // Clears the per-employee working records and scalars (step 2 and 5 of
  // NULOVANI_PRACOVNICH_POLI; the rest of that step is the run's).
  void ClearEmployeeWork();

 private:
  friend class TCurrentKmenInPlace;
  friend class TCurrentDovolInPlace;
  std::span<std::uint8_t> mz_in_place_;
  std::int32_t mz_in_place_fpos_ = 0;
  std::span<std::uint8_t> dov_in_place_;
};

// The current employee's master record for one pass of a loop over the
// employees: computed where it lies in the master file's memory (a run's
// staged copy) instead of being copied into MZ and back; read into MZ as
// before where the file does not hold its records in memory, or where the
// record names itself as its concurrent, partner or previous employment
// (a step then reads the record as the file holds it while MZ is being
// computed). Finish() makes the result the file's record; a pass that
// skips the employee before changing anything leaves without it.
class TCurrentKmenInPlace {
 public:
  // The employee of the list entry.
  TCurrentKmenInPlace(TRunContext& ctx, const kontroly::TMzdyNdxVeta& entry);
  ~TCurrentKmenInPlace();
  TCurrentKmenInPlace(const TCurrentKmenInPlace&) = delete;
  TCurrentKmenInPlace& operator=(const TCurrentKmenInPlace&) = delete;
  // The record computed is the master file's record from now on.
  void Finish();

 private:
  TRunContext& ctx_;
  std::int32_t fpos_;
  bool finished_ = false;
};

// The current employee's holiday-usage record (MZ_DOVOL.DTA at the
// employee's master record number) for one pass of the computation loop:
// computed where it lies in the file's memory (the run's staged copy)
// instead of being copied into DOV and back, read into DOV as before where
// the file does not hold its records in memory. No step reads the file
// while the loop runs, so no other record of it is asked for while this one
// is computed. Finish() makes the result the file's record; a pass that
// skips the employee leaves it as it was read.
class TCurrentDovolInPlace {
 public:
  TCurrentDovolInPlace(TRunContext& ctx, std::int32_t fpos);
  ~TCurrentDovolInPlace();
  TCurrentDovolInPlace(const TCurrentDovolInPlace&) = delete;
  TCurrentDovolInPlace& operator=(const TCurrentDovolInPlace&) = delete;
  // The record computed is the file's record from now on.
  void Finish();

 private:
  TRunContext& ctx_;
  std::int32_t fpos_;
  bool finished_ = false;
};

}  // namespace pel::vypoc
