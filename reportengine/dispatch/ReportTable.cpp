// The fixed table from report number to report unit. Built once, checked
// for a row per number when it is built.

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "reportengine/dispatch/ReportDispatcher.h"

namespace pel::reportengine::dispatch {

namespace {

using Args = std::vector<std::int32_t>;

// The standard sequence: guarded run, then the free procedure.
ReportPart Std(const char* unit, Args args = {}) {
  // The defaults of ReportPart already mean guarded, freed afterwards and unconditional, so only
  // the key and the arguments are filled in. Without arguments the unit receives an empty vector.
  ReportPart p;
  p.unit = unit;
  p.args = std::move(args);
  return p;
}
// A guarded run without a free procedure.
ReportPart GuardedOnly(const char* unit, Args args = {}) {
  ReportPart p = Std(unit, std::move(args));
  // The dispatcher then leaves out the free call even if the unit has registered a free procedure.
  p.free_after = false;
  return p;
}
// An unguarded run; free_after says whether the free procedure follows.
ReportPart Unguarded(const char* unit, Args args = Args(), bool free_after = false) {
  ReportPart p = Std(unit, std::move(args));
  // An exception from this part leaves RunParts at once: neither its free procedure nor any later
  // part of the row runs.
  p.guarded = false;
  p.free_after = free_after;
  return p;
}
// Works on its own copy of the part and returns it, so it can wrap Std or Unguarded within a row.
// On the first part of a row the condition has no effect, since the dispatcher tests it from the
// second part on.
ReportPart When(ReportPart p, FollowUp when) {
  p.when = when;
  return p;
}

// Holds one row for each report number, indexed directly by the number. All rows are entered by
// the constructor through Set, which refuses a second entry; afterwards the table is only read.
class Table {
 public:
  Table() {
    BuildRuns();
    BuildRetired();
    // These numbers still need a row, because the check below accepts no gaps; the dispatcher
    // returns from them without a message.
    for (int n : {3, 128, 162, 176, 182, 192, 222}) Set(n, ReportEntry{ReportKind::Silent, {}, {}, {}, {}, {}});
    // A default entry has the kind Invalid. Setting it explicitly marks 86 as deliberately
    // answered like a number outside the table, and keeps the check below from failing.
    Set(86, ReportEntry{});
    // A number forgotten in both build methods shows up at the first look-up of any report, not
    // only when that number is chosen.
    for (int n = 0; n < kReportCount; ++n)
      if (!set_[n]) throw std::logic_error("report table without row " + std::to_string(n));
  }
  const ReportEntry& Row(std::int32_t number) const {
    // Negative numbers are caught here as well, so the array is never indexed outside 0 to 222.
    if (number < 0 || number >= kReportCount) return invalid_;
    return rows_[number];
  }

 private:
  // Expects n within 0 to 222 and does not test it. To bring a retired number back, take it out of
  // its Retire list before adding a Run line; with both present the constructor throws and no
  // report can be looked up.
  void Set(int n, ReportEntry e) {
    if (set_[n]) throw std::logic_error("report table with two rows " + std::to_string(n));
    set_[n] = true;
    rows_[n] = std::move(e);
  }
  // The order of the parts is the order of running, and the first one has a special role: its
  // answer decides about all conditioned parts behind it.
  void Run(int n, const char* title, std::vector<ReportPart> parts, Precondition pre = Precondition::None) {
    ReportEntry e;
    e.kind = ReportKind::Runs;
    e.title = title;
    e.parts = std::move(parts);
    e.precondition = pre;
    Set(n, std::move(e));
  }
  // Gives every listed number its own copy of the same caption and text. No parts are stored, so
  // registering a unit for such a number does not make it run.
  void Retire(std::initializer_list<int> numbers, const char* caption, const std::string& text) {
    for (int n : numbers) Set(n, ReportEntry{ReportKind::Retired, {}, {}, Precondition::None, caption, text});
  }

  void BuildRuns() {
    {
      // The only row that passes on the value given to DispatchReport: a call with number 0 and
      // value 7 runs "#0" with {7}. Through the action code the value is -1.
      ReportPart p = Unguarded("#0");
      p.value_argument = true;
      Run(0, "Mzdový list", {p}, Precondition::WageListFile);
    }
    Run(1, "Přehled dovolené", {Unguarded("U_S_Dov")});
    Run(2, "Docházka pracovníků", {Std("U_S_Doc")});
    // The first part is unguarded and the second guarded: if the first throws, the exception
    // leaves the dispatcher and "U_S_DaF/2" is not started. If it returns, its free procedure runs
    // before the second part.
    Run(5, "Přeplatky / nedoplatky daně", {Unguarded("U_S_DaF", {}, true), Std("U_S_DaF/2")});
    Run(7, "Čtvrtletní výkaz P1-04", {GuardedOnly("U_S_PMP")});
    // Number 78 borrows this list of parts when its precondition finds 'X', so a change here also
    // changes that report.
    Run(12, "Výplatní lístek do formuláře", {Std("#12", {-1})});
    // The dispatcher does not read the title, so an empty one has no effect on the run.
    Run(13, "", {Std("U_S_ScR_New")});
    Run(17, "Prohlížení mzdových položek", {GuardedOnly("#17", {-1})});
    Run(18, "Seznam neuplatňovaných dětí na daňovém zvýhodnění", {Std("U_S_PNS")});
    Run(20, "OSVČ Potvrzení vyměřovací základ a trvání", {Std("U_S_DZam")});
    Run(21, "Průměrná čistá měsíční mzda", {Std("U_S_Cis")});
    Run(22, "Výplatní listky Qo", {Std("U_S_VlQo")});
    Run(24, "Přehled odvodů", {Std("U_S_OdvZ")});
    Run(29, "Výpočet přesčasových hodin", {Std("U_S_fpd")});
    Run(30, "Evidence odpracované doby", {Std("U_S_EvD")});
    Run(32, "Skladba mezd", {Std("U_S_SKLM")});
    Run(33, "Skladba mezd", {Std("U_S_SKLP")});
    Run(34, "Přesčasové hodiny", {Std("U_S_Cas")});
    Run(36, "Rekapitulace mim. záloh", {Std("U_S_VlMR")});
    Run(37, "Podpisová listina mimořádných záloh za období", {Std("U_S_VlZM")});
    Run(38, "Podpisová listina za období", {Std("U_S_VlZ")});
    Run(41, "Seznam zaměstnanců pro PP dle penzijních fondů za období", {Std("#41")});
    Run(43, "Zdravotní pojištění - za období", {Std("U_S_PZP")});
    Run(44, "Seznam pojištěnců", {Std("U_S_spo")});
    // The precondition is tested before the unit is looked up: without the change file the user
    // gets the message about the file, even if the unit is not registered either.
    Run(45, "Hromadné oznámení zaměstnavatele", {Std("U_S_HlasZP")}, Precondition::HealthInsurerChanges);
    Run(46, "Výpočet slevy na dani", {Std("U_S_Dan")});
    Run(48, "Srážky ze mzdy na úhradu dluhu", {Std("U_S_SrO")});
    Run(49, "Srážky na úhradu dluhu", {Std("U_S_Srz")});
    Run(50, "Příspěvky odborů", {Std("U_S_Srr")});
    Run(51, "Rekapitulace srážek dluhů", {Std("#51")});
    Run(52, "Seznam dětí pro potvrzení o studiu", {Std("U_S_PSt")});
    Run(53, "Průměrné výdělky", {Std("U_S_Pru")});
    Run(54, "Základna pro výpočet prémií", {Std("U_S_Pre")});
    Run(57, "Sociální a zdravotní pojištění", {Std("U_S_Utv")});
    Run(58, "Počet pracovníků", {Std("U_S_PocP")});
    Run(60, "Přehled vyplacených mezd zaměstnanců", {Std("U_S_Vyp")});
    Run(61, "Vykaz P3_04", {Std("U_S_P304")});
    Run(62, "Přehled mzd.prostředků dle tar.tříd a tar.st.", {Std("U_S_PTS")});
    Run(63, "Přehled o průměrných příjmech", {Std("U_S_PrT")});
    Run(64, "Přehled o průměrných příjmech", {Std("U_S_PrK1")});
    // Both later parts are judged by the answer of "U_S_ZPS". If that one answers no go-ahead,
    // neither runs; what "U_S_ZPS/2" answers has no influence on "U_S_ZPS/3".
    Run(65, "Povinný podíl občanů se ZPS",
        {Std("U_S_ZPS", {0}), When(Std("U_S_ZPS/2", {0}), FollowUp::GoAhead),
         When(Std("U_S_ZPS/3", {0}), FollowUp::GoAhead)});
    Run(67, "Podklad pro potvrzení o příjmech", {Std("#67")});
    Run(68, "Podklad pro rozúčtování náhrad", {Std("U_S_nah")});
    Run(70, "Rekapitulace výčetky platidel", {Std("U_S_VlZR")});
    Run(71, "Zálohy za období", {Std("U_S_VlZZ")});
    Run(73, "Zdravotní pojištění - odvody", {Std("U_S_UtZ")});
    Run(74, "Základna pro výpočet podílů", {Std("U_S_Pod")});
    Run(76, "Přehled ZP", {Std("U_S_PrZP")});
    Run(77, "Vyměřovací základy", {Std("U_S_PrSP")});
    // The precondition here never refuses the run; it only chooses between this list and that of
    // number 12.
    Run(78, "Výplatní listky", {Std("#78", {-1})}, Precondition::PayslipVariant);
    Run(79, "Rekapitulace záloh", {Std("U_S_VlRZ")});
    Run(80, "Potvrzení odborové organizace", {Std("U_S_ROH")});
    Run(82, "Seznam společníků", {Std("U_S_SezS")});
    Run(83, "Odvody za rok", {Std("U_S_Odvo", {1})});
    // Neither part has a condition, so the second runs even when the first raised an exception or
    // answered no go-ahead. The same holds for the other rows that list plain Std parts.
    Run(84, "Účetní sestava srážek za období", {Std("U_S_UCE"), Std("U_S_UCE/2")});
    Run(85, "Účetní sestava mezd za období", {Std("U_S_UCM"), Std("U_S_UCM/2")});
    Run(88, "Zákonné pojištění odpovědnosti dle nákl.stř.", {Std("U_S_ZakP")});
    Run(89, "Seznam zaměstnanců - nástupy, výstupy", {Std("U_S_Prac")});
    Run(90, "Seznam zaměstnanců - email", {Std("U_P_Mail")});
    Run(91, "Seznam zaměstnanců - pracoviště", {Std("U_P_Prac")});
    // Keys are compared letter for letter, so the small "u_P_" here and the capital "U_P_" in
    // other rows are different prefixes. A unit registered in the other spelling is not found, and
    // the report is then announced as not available.
    Run(92, "", {Std("u_P_PSml")});
    Run(93, "Mzdový/platový výměr", {Std("u_P_Plat")});
    Run(94, "Dohoda o pracovní činnosti", {Std("u_P_PDPC")});
    Run(95, "Dohoda o provedení práce", {Std("u_P_PDPP")});
    Run(96, "", {Std("u_P_ZmPS")});
    Run(97, "", {Std("u_P_Rozv")});
    Run(98, "Výpočet odchodu do důchodu", {Std("u_PDuch")});
    // Arguments reach the unit by position, so their number and order must match what its run
    // procedure reads.
    Run(99, "Povinné kursy zaměstnanců", {Std("u_P_Kurz", {0, 0, -1})});
    Run(100, "Povinná lékařská prohlídka", {Std("u_P_PLP", {0, 0, -1})});
    // Numbers 101, 215 and 216 share this unit and differ only in the argument: 0, 1 and 2.
    Run(101, "Plán dovolených", {Std("u_P_PlDo", {0})});
    Run(102, "Přehled vyplacených dohod", {Std("U_S_PDo")});
    Run(103, "Přehled o platbě - ZPŠkoda", {Std("U_S_SkPr")});
    Run(104, "Inventura platů", {Std("U_S_InP")});
    Run(105, "Přehled platů dle KZam", {Std("U_S_PreP")});
    Run(106, "Smlouvy - DPČ", {Std("U_P_DPC1")});
    Run(107, "Zápočtový list", {Std("U_P_DPP1")});
    Run(108, "Dodatek PS", {Std("U_P_Dod")});
    Run(109, "Sociální a zdravotní pojištění", {Std("U_S_UtPl")});
    Run(112, "Tisk obalek", {Std("U_P_ObaO")});
    Run(114, "Platový/mzdový vývoj", {Std("u_P_MVyv")});
    Run(115, "Seznam zaměstnanců - ZkusDoba", {Std("U_P_ZkDo")});
    // Number 196 runs the same unit with 1 instead of 0.
    Run(116, "Zákonné pojištění odpovědnosti dle zaměstnanců", {Std("U_S_ZakU", {0})});
    // With go-ahead and month 6 the parts 1, 2, 3 and 5 run; with month 9 all five do. The skipped
    // fourth part does not hold up the fifth. All five keys must be registered in any month,
    // because the search for missing units does not look at the conditions.
    Run(117, "Čtvrtletní výkaz P1-04",
        {Std("U_S_PMPZ"), When(Std("U_S_PMPZ/2"), FollowUp::GoAhead), When(Std("U_S_PMPZ/3"), FollowUp::GoAhead),
         When(Std("U_S_PMPZ/4"), FollowUp::GoAheadInMonth9), When(Std("U_S_PMPZ/5"), FollowUp::GoAhead)});
    Run(118, "Stavy zaměstnanců dle útvarů", {Std("U_P_StPr")});
    Run(123, "Potvrzení o úhrnu vyměřovacích základů SP", {Std("U_S_VZSP")});
    Run(124, "Potvrzení zaměstnavatele", {Std("U_S_VZZP")});
    Run(125, "", {Unguarded("U_S_NeN")});
    Run(126, "Rejstřík náhrad PN", {Std("U_S_NaRo")});
    Run(130, "Zákonné pojištění odpovědnosti dle nákl.stř.", {Std("U_S_Zak")});
    Run(131, "Příloha č. 2 k Vyúčtování daně z příjmu", {Std("U_S_PrVD"), Std("U_S_PrVD/2")});
    Run(132, "Podklad pro roční zúčtování daně", {Std("U_S_RZPo", {0, 0})});
    Run(133, "Roční zúčtování daně - seznam", {Std("U_S_RZDS", {0})});
    Run(134, "Roční zúčtování daně - formulář", {Std("U_S_RZDF", {0})});
    Run(135, "Roční zúčtování daně - odbory", {Std("U_S_RZRO", {0})});
    Run(136, "Stravenky - podpisová listina", {Std("U_S_StrP")});
    Run(137, "Tabulka příjemců - účty zrušené optimalizací", {Std("U_S_TPZr")});
    Run(138, "TPlusW - Přehled vyplacenách mezd za rok", {Std("U_S_SaRm")});
    Run(139, "", {Std("U_S_SaRQ")});
    Run(140, "TPlusW - Přehled vyplacenách mezd za čtvrtletí", {Std("U_S_SakQ")});
    Run(142, "Potvrzení o zaměstnání pro evidenci na UP", {Std("U_S_PEUP")});
    Run(143, "Noční hodiny", {Std("U_S_Noc")});
    Run(144, "Výčetka mezd", {Std("U_S_Morv")});
    // Without a guard on the first part there are three outcomes: go-ahead runs the second, no
    // go-ahead skips it, and an exception ends the whole dispatch. Neither part is followed by a
    // free call.
    Run(145, "Žádost o poukázání částky daňového bonusu",
        {Unguarded("#145"), When(Unguarded("#145/2"), FollowUp::GoAhead)});
    Run(146, "", {Unguarded("U_S_PZam")});
    Run(149, "Přehled o platbě - VZP", {Std("U_S_VZPP", {0})});
    Run(150, "VZP - Hromadné oznámení zaměstnavatele", {Std("U_S_VZPHOZ")});
    Run(151, "Přehled o platbě a výši pojistného - zdravotní pojišťovny", {Std("U_S_ZPPr", {0, 1})});
    Run(152, "Mzdový výměr Jarosta", {Std("#152")});
    // Unnamed units are keyed by the report number, so renumbering this row would also mean
    // changing the keys under which its two procedures register.
    Run(153, "", {Std("#153"), Std("#153/2")});
    Run(154, "Přehled o průměrných příjmech", {Std("U_S_PrK2")});
    Run(155, "Kurzy zaměstnanců", {Std("U_P_KurK")});
    Run(157, "Výpis údajů konstantních srážek", {Std("U_S_VypS", {0})});
    Run(159, "Průměrné výdělky za období", {Std("U_S_PVObd", {-1})});
    Run(160, "Potvrzení pro ÚP o vyplacení odstupného", {Std("U_S_PoUP2")});
    // Three unconditional parts: each starts whatever became of the one before it, since an
    // exception of a guarded part is shown and the loop goes on.
    Run(161, "Vyúčtování daně ze závislé činnosti",
        {Std("U_S_VyZD"), Std("U_S_VyZD/2"), Std("U_S_VyZD/3")});
    Run(163, "Potvrzení zaměstnavatele", {Std("U_S_UZam")});
    Run(164, "Výkaz UNP4",
        {Std("U_S_UNP4"), When(Std("U_S_UNP4/2"), FollowUp::GoAhead), When(Std("U_S_UNP4/3"), FollowUp::GoAhead)});
    Run(165, "Kurzy zaměstnanců", {Std("u_P_KurA")});
    Run(166, "Lékařské prohlídky zaměstnanců", {Std("u_P_PLPA")});
    // Number 177 shares this unit and passes 0 where this row passes 1.
    Run(167, "Hodinové mzdy zaměstnanců za období", {Std("U_S_HMz1", {1})});
    Run(168, "Hodinové mzdy dle nákladových středisek za období", {Std("U_S_HMz2")});
    Run(169, "Hodinové mzdy dle kalkulační jednice/zakázek za období", {Std("U_S_HMz3")});
    Run(170, "Kalkulační jednice/zakázka dle zaměstnanců za období", {Std("U_S_HMz4")});
    Run(171, "Hodinové mzdy dle výkonu/druhu práce za období", {Std("U_S_HMz5")});
    Run(172, "Rezerva na dovolenou", {Std("U_S_DoA")});
    Run(173, "Pracovní smlouvy - seznam zaměstnanců", {Std("u_P_DatSml")});
    Run(174, "Personální údaje - kontakty zaměstnanců", {Std("u_P_DatKont")});
    Run(175, "Konto pracovní doby - účet mzdy a pracovní doby", {Std("U_S_KPDM")});
    Run(177, "Hodinové mzdy zaměstnanců za období", {Std("U_S_HMz1", {0})});
    Run(179, "Nedoplatky srážek", {Std("U_S_srz_neuhr")});
    Run(180, "Čistý příjem a odpracované hodiny za období", {Std("#180", {-1})});
    Run(181, "", {Unguarded("U_S_PZDZ", {-1})});
    Run(183, "Informační text", {Std("#183", {1})});
    Run(184, "Srážky ze mzdy na úhradu dluhu", {Std("#184")});
    Run(185, "Rekapitulace výplat - ostatní srážky", {Std("U_S_SoRVL")});
    // The same key appears twice with different arguments, first 0 and then 2. The free procedure,
    // if registered, follows each of the two runs, so the second run cannot rely on anything the
    // first one's free call releases.
    Run(186, "Potvrzení zaměstnavatele druhého z poplatníků pro uplatnění nároku na daňové zvýhodnění",
        {Std("U_S_PZDZDeti", {0}), When(Std("U_S_PZDZDeti", {2}), FollowUp::GoAhead)});
    Run(187, "Seznam zaměstnanců narozeniny", {Std("U_P_Nar")});
    Run(188, "Srážky ze mzdy na úhradu dluhu", {Std("U_S_szs")});
    Run(189, "", {Std("U_s_DovMzl")});
    Run(193, "Neplacené volno", {Std("U_NepVplno")});
    // Differs from number 195 only in the second of the three arguments.
    Run(194, "Prohlášení poplatníka daně z příjmů fyzických osob ze závislé činnosti",
        {GuardedOnly("U_S_PPDPFO18", {0, 0, 0})});
    Run(195, "Prohlášení poplatníka daně z příjmů fyzických osob ze závislé činnosti",
        {GuardedOnly("U_S_PPDPFO18", {0, 1, 0})});
    Run(196, "Zákonné pojištění odpovědnosti dle zaměstnanců", {Std("U_S_ZakU", {1})});
    Run(197, "Komplexní log", {Std("U_S_KomplexLog")});
    Run(198, "Zaměstnanec - změny stavu log", {Std("U_S_ZamZmenStavLog")});
    Run(199, "ŽÁDOST o roční zúčtování záloh a daňového zvýhodnění za zdaňovací období",
        {GuardedOnly("U_S_ZRZZDZ18", {0, 0, 0})});
    Run(200, "Potvrzení o vyloučených dobách - příjmech", {Std("u_s_VylDobyPrijmy")});
    Run(201, "Potvrzení o době trvání zaměstnání", {Std("U_S_DZam2")});
    Run(207, "Příspěvek na stravné zaměstnanců", {Std("U_S_StravPaus")});
    // Refused with a message unless the marker file exists. Once it runs, exceptions go through to
    // the caller of DispatchReport, after the clean-up.
    Run(208, "", {Unguarded("U_S_DpnPpN")}, Precondition::SpecialAnnexMarker);
    // The rows below name no free procedure either way; a unit that has one
    // registers it and it follows the run.
    Run(209, "", {Unguarded("#209", {}, true)});
    Run(210, "", {Unguarded("#210", {}, true)});
    Run(211, "", {Unguarded("#211", {0}, true)});
    Run(212, "Žádost o úhradu mzdy při pracovním volnu", {Unguarded("U_S_ZadostAkceDeti", {0}, true)});
    // Here "/2" marks a second procedure of the unit that has a report number of its own, not a
    // follow-up part: number 212 does not lead on to it.
    Run(213, "Žádost o úhradu mzdy při pracovním volnu", {Unguarded("U_S_ZadostAkceDeti/2", {0}, true)});
    Run(214, "", {Unguarded("U_S_MZLLoni", {0}, true)});
    Run(215, "Plán dovolených", {Std("u_P_PlDo", {1})});
    Run(216, "Plán dovolených", {Std("u_P_PlDo", {2})});
    Run(217, "", {GuardedOnly("U_S_PrSPSleva")});
    Run(220, "Rozvrhy zaměstnanců", {Std("U_S_PlanRoz")});
    {
      // Traced through the dispatcher: if the first part answers month 6, this one runs with {6};
      // for month 5 it is skipped. It is also skipped when the first part raised, so the
      // substitute month 0 is never passed here. A first part that answers no go-ahead does not
      // stop it.
      ReportPart liability = When(Std("U_S_RVLnew/2"), FollowUp::QuarterEndMonth);
      liability.month_from_first = true;
      Run(221, "Rekapitulace výplat", {Std("U_S_RVLnew"), liability});
    }
  }

  void BuildRetired() {
    // A std::string rather than a literal, because two string literals cannot be joined with +.
    // The texts below use it to start a new line in the message.
    const std::string cr = "\r";
    // Each call covers the numbers that share a caption and a text. A number may stand in one list
    // only, and in none if BuildRuns has it.
    Retire({4, 6, 9, 10, 14, 16, 19, 23, 26, 27, 28, 39, 56, 59, 66, 69, 72, 75, 87, 110, 111}, "Info",
           "Sestava byla zrušena");
    Retire({8}, "Interní chyba",
           "Interní chyba. Spuštění této sestavy bylo pravděpodobně omylem zrušeno." + cr +
               "Kontaktujte prosím naši firmu");
    Retire({11, 25}, "Info", "Sestava dávek NP v r. 2010 zrušena");
    Retire({15}, "Info", "Stará verze sestavy");
    Retire({31}, "Info", "Sestava je od roku 2012 zrušena");
    Retire({35}, "Interní chyba", "Sestava již se nepoužívá");
    Retire({40}, "Interní chyba", "Sestava byla připsána k penzijním");
    // Reads the same as the dispatcher's message for a missing unit, but comes from the row
    // itself: registering a unit does not make it go away.
    Retire({42, 81, 113}, "Info", "V této verzi sestava ještě není přístupná");
    Retire({47}, "Info", "Sestava pro malé organizace v r. 2009 zrušena");
    Retire({55}, "Interní chyba",
           "Tato sestava již v roce 2023 nemá být k dispozici" + cr + "Kontaktujte prosím naši firmu");
    Retire({119}, "Info", "Sestava již není k dispozici");
    Retire({120, 121}, "Info", "Sestava byla platná jen pro rok 2008");
    Retire({122}, "Info", "Sestava byla zrušena - pokud toto není správná informace: kontaktujte nás");
    Retire({127}, "Info", "Sestava byla platná jen pro 08/2009");
    Retire({129}, "Info", "Sestava byla platná jen v roce 2009");
    Retire({141}, "Info", "Sestava byla nahrazena - interní chyba");
    Retire({147}, "Info", "Tato položka menu zatím čeká na svou akci");
    Retire({148}, "Interní chyba", "Interní chyba: Potvrzení o zdanitelných příjmech [má se volat WPZPVyb]");
    Retire({156}, "Info", "Zrušeno 08/2024");
    Retire({158}, "Interní chyba", "Tato akce je přístupná z jiného menu nebo nás kontaktujte");
    Retire({178}, "Info", "Sestava zrušena k 01/2021");
    Retire({190, 191}, "Info", "Sestava zrušena");
    Retire({202, 203, 204, 205, 206}, "Info", "Zrušeno 2023");
    Retire({218, 219}, "Info", "Zrušeno 04/2024");
  }

  // Both arrays are value-initialised before the constructor body runs; Set and the check for gaps
  // rely on every flag starting as false.
  std::array<ReportEntry, kReportCount> rows_{};
  std::array<bool, kReportCount> set_{};
  // Returned for numbers outside the table; its default kind makes the dispatcher show the
  // wrong-parameter message.
  ReportEntry invalid_{};
};

const Table& TheTable() {
  // Built at the first look-up, not at program start. If the constructor throws, the static counts
  // as not initialised, so the next look-up tries again and throws the same error.
  static const Table table;  // fixed program data, built once
  return table;
}

}  // namespace

// The reference points into the static table, so the dispatcher can keep it for a whole run
// without copying the row.
const ReportEntry& ReportTableEntry(std::int32_t number) { return TheTable().Row(number); }

}  // namespace pel::reportengine::dispatch
