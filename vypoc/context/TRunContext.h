#pragma once
// The run context of the computation: everything the pre-processing, the
// computation run and every per-employee step share.  One object per run,
// handed by reference to every step; nothing of the computation lives in a
// global.
//
// The run-wide part (parameter record PR, employee list, schedule index,
// calendar, open files, the item flag and guaranteed-wage tables) is filled
// once at the start of the action.  The per-employee part (TEmployeeWork:
// the month working records MP, KD, PD, SRZ, the day classes DNYMESICE and
// the working scalars) is cleared by NULOVANI_PRACOVNICH_POLI before each
// employee; the current master record MZ, its monthly items, schedule,
// holiday usage and attendance are read by the run before the steps.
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
using Crowns = std::int32_t;
using HundredthsOfCrown = std::int32_t;
using HundredthsOfHour = std::int32_t;

// The meal vouchers of the month (the deduction for the vouchers and the
// flat meal allowance of the inputs).
struct TMealVoucherScalars {
  Crowns STRAVENKY = 0;                   // the vouchers' deduction
  Crowns SUMASTRAVPAUSAL = 0;             // the flat meal allowance paid
  HundredthsOfCrown SUMAMAXSTRAVPAUSAL = 0;  // its tax-free most
  std::uint8_t POCETSTRAVENEK = 0;
};

// The hours of public holidays of the month (the basic wages and the
// supplements).
struct THolidayHourScalars {
  HundredthsOfHour HODSVMESMZD = 0;
  HundredthsOfHour HODSVATEKPRIPL = 0;
  HundredthsOfHour HODSVATEKNAHRVOL = 0;
  HundredthsOfHour HODSVATPRESC1NEPL = 0;
  HundredthsOfHour HODSVATPRESC2NEPL = 0;
};

// The working scalars of one employee; all 0 after NULOVANI_PRACOVNICH_POLI
// except HODPODMINKASLEVA (138), PRACSTAV and SOUBEH (from the master record).
// The groups of one step stand in their own structs under the same names.
struct TWorkScalars : TMealVoucherScalars, THolidayHourScalars {
  // signed 32-bit: amounts in crowns, rates in hundredths of a crown, hours
  // in hundredths of an hour.
  std::int32_t MZDAZAHOD = 0;
  std::int32_t MZDAZAHODKPD = 0;
  std::int32_t OSOHODHOD = 0;
  std::int32_t ZAKLADNIMZDA = 0;
  std::int32_t HODDOVHMZDY = 0;
  std::int32_t HODDOVPREV = 0;
  std::int32_t ZUSTATDOVHOD = 0;
  std::int32_t ZUSTATDOVLONSKE = 0;
  std::int32_t OPRAVAHOD = 0;
  std::int32_t OPRAVABONUSU = 0;
  std::int32_t OPRAVASP = 0;
  std::int32_t OPRAVAZP = 0;
  std::int32_t NAPOCET1Q = 0;
  std::int32_t NAPOCET2Q = 0;
  std::int32_t NAPOCET3Q = 0;
  std::int32_t NAPOCET4Q = 0;
  std::int32_t ZAKLDOMINMZDYPRAC = 0;
  std::int32_t ZAPOCPRIJEM = 0;
  std::int32_t ZAPOCPRIJEMZP = 0;
  std::int32_t ZAPOCPRIJEMZEM = 0;
  std::int32_t ZVYSENISP = 0;
  std::int32_t ZVYSENIZP = 0;
  std::int32_t UPRAVABANKROT = 0;
  std::int32_t PRESCASHM = 0;
  std::int32_t SVATEKHM = 0;
  std::int32_t M84OD2024 = 0;
  std::int32_t M85OD2024 = 0;
  std::int32_t M88OD2024 = 0;
  std::int32_t M89OD2024 = 0;
  std::int32_t ODPRHODDOHODY = 0;
  std::int32_t OPRAVYMINMES = 0;
  std::int32_t POJISTNESOC = 0;
  std::int32_t HODNOCHM = 0;
  std::int32_t HODSONEHM = 0;
  std::int32_t HODDRUHESMENYHM = 0;
  std::int32_t HODPRESCSNIZ = 0;
  std::int32_t HODPOHOT40_I = 0;
  std::int32_t HODPOHOT40_II = 0;
  std::int32_t HODPROSTTARIFEM = 0;
  std::int32_t HODNAHRPRACETARIFEM = 0;
  std::int32_t HODSTUDTARIFEM = 0;
  std::int32_t HODREFUNTARIFEM = 0;
  std::int32_t PLNAREFUNDACE = 0;
  // OPRAVYPRESCAS[24..26]: use OPRAVYPRESCAS_(k).
  std::array<std::int32_t, 3> OPRAVYPRESCAS{};
  // signed 16-bit
  std::int16_t ZUSTATDOV2020 = 0;
  std::int16_t NEPLDOVHOD = 0;
  std::int16_t NEPLDOVDNY = 0;
  std::int16_t HODPODMINKASLEVA = 0;
  // bytes
  std::uint8_t CERPANIPULDNE = 0;
  std::uint8_t CERPANIPULDNELR = 0;
  std::uint8_t DATKONMINULE = 0;
  std::uint8_t DNYPNNEVYLOUCENE = 0;
  std::uint8_t VOLNOPREDVSTUPEM = 0;
  std::uint8_t DNYVOLNAPONAROKUNADUCH = 0;
  std::uint8_t DNYNEPLNEM = 0;
  std::uint8_t DNYVYLOUCDOBYEL = 0;
  std::uint8_t DNYNEMPLACPONAR = 0;
  std::uint8_t OPRAVADNU = 0;
  std::uint8_t ODPRDNYPRESCAS = 0;
  std::uint8_t PULDNYSICKDAYS = 0;
  std::uint8_t PULDNYFREEDAYS = 0;
  std::uint8_t OTCOVSKACELODENNI = 0;
  std::uint8_t DNYNAHRVOLNA = 0;  // days of substitute free time taken
  std::uint8_t PLACENYSVATEKMESMZDA = 0;
  std::uint8_t PRACSTAV = 0;  // the master's work state when the employee was set up
  std::uint8_t TYPPOJISTENI = 0;
  // flags
  bool JEPOJISTEN = false;
  bool JEPOJISTENZP = false;
  bool POUZESOCPOJ = false;
  bool JSOUPREMIE = false;
  bool NAHRADAPL = false;
  bool ODCHYLKA1036 = false;
  bool POKRACOVANINEMOCI = false;
  bool SOUBEH = false;  // this record is a concurrent employment
  bool SRAZKAJEDNORAZOVA = false;
  bool DAVKYNP = false;
  bool ZIVPRISP87MES = false;
  bool PRISP88MES = false;
  bool PRISP89MES = false;
  bool PRISP85MES = false;
  bool PRISP84MES = false;
  bool PRISP99MES = false;
  bool VYPOCETHRUBYCHMEZD = false;  // instructions written meanwhile are type 2
  bool KONCIPP = false;             // instructions written meanwhile are type 20
  bool PRISPRIZIKKAT3 = false;
  bool VYROBALESY = false;
  // The sick-pay steps told about a missing average once for this employee.
  bool ZPRAVACHYBIPRUMERNP = false;
  // The statutory minimum wage stood in for an empty company table (told once).
  bool ZPRAVAZAKONNAMINMZDA = false;

  [[nodiscard]] std::int32_t& OPRAVYPRESCAS_(int k);
};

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

class TRunContext : public TEmployeeWork {
 public:
  TRunContext();
  ~TRunContext();
  TRunContext(const TRunContext&) = delete;
  TRunContext& operator=(const TRunContext&) = delete;

  // ---- run-wide ----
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
  std::int32_t AKTVYSTPOS = 0;  // next record of MZ_VYSTU.DTA
  int POCETZPRACOVANYCH = 0;    // employees counted by the loop

  // ---- the current employee ----
  kontroly::TKmenRecord MZ;
  kontroly::TVetaCerpaniDovolene DOV;  // holiday usage
  std::vector<kontroly::TVetaMesp> MVT;  // the monthly items, 1 ... POCET_POLOZEK
  kontroly::TMespIdxBunka MESPIDXBUNKA;
  kontroly::TVetaRozvrhu KL;  // the month's schedule
  TVetaDochazky VD;           // attendance
  TVetaNahradPriPN NAHPN;     // compensation record being prepared
  bool VYSTUPPRVNIHO = false; // exit on the first day of the month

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
