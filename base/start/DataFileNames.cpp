/*
 * Supplies the names of the suite's data files, by slot number from one table that can change at
 * run time and by row from a fixed registry with a title and attributes for each file. The slot
 * table is a single object for the process, filled from kSlotNames on first use; code outside gets
 * it as const through DataFileNames. Two of its slots depend on whether the start parameters stand
 * at month 13, and they are set when the Select functions or RefreshWageListArchiveNames run, not
 * when a name is looked up. After a change of month or a ResetDataFileNames the refresh therefore
 * has to follow.
 */
#include "base/start/DataFileNames.h"

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "base/start/start_util.h"

namespace pel::base {
using namespace detail;

namespace {

// The file-name table in slot order.
constexpr const char* kSlotNames[kDataFileSlotCount] = {
    "MZ_PARAM.DTA", "MZ_KMEN.DTA", "MZ_ROZPD.DTA", "MZ_RKAL.DTA", "MZ_MESP.DTA", "MZ_NAZMZ.DTA",
    "MZ_NAZUT.DTA", "x_ZMKM.DTA", "MZ_ZMKMA.DTA", "MZ_ZALOH.DTA", "MZ_DAZUD.DTA", "HMZ_SES.DTA",
    "MZ_MZLMP.DTA", "x_NEMR.DTA", "x_NEMRL.DTA", "RZ25RD.DTA", "MZ_VYSTU.DTA", "a_ZAVL.DTA",
    "MZ_DANFI.DAT", "MZ_HLASP.DTA", "MZ_NAHPN.DTA", "MZ_PNROK.DTA", "x_MIMSLEVA.DTA", "MZ_PPNSP.DTA",
    "MZ_PPESP.DTA", "x_NEMOC.DTA", "MZ_SRAZ.DTA", "MZ_SRZA.DTA", "x_VYPLI.DTA", "MZ_UCETS.DTA",
    "MZ_UCETH.DTA", "MZ_UCETM.DTA", "MZ_UCETP.DTA", "MZ_UCETD.DTA", "RZ25VRD.DTA", "MZ_UCEZP.DTA",
    "x_MZ_PNRL.DTA", "MZ_NPZP.DTA", "MZ_EPZP.DTA", "MZ_MLMPL.DTA", "RZ26NDPV.DTA", "RZ26EDPV.DTA",
    "RZ26NDPP1.DTA", "RZ26EDPP1.DTA", "RZ26NDPP2.DTA", "RZ26EDPP2.DTA", "MZ_MESPM.DTA", "MZ_MESPS.DTA",
    "MZ_MESPO.DTA", "MZ_MESPP.DTA", "MZ_HLEZP.DTA", "MZ_CP204.DTA", "MZ_VZDPP.DTA", "RZ26NDSPV.DTA",
    "RZ26EDSPV.DTA", "MZ_MESPE.DTA", "p_PISP.TAB", "MZ_KMARC.DTA", "MZ_KMOPT.DTA", "MZ_MOPT.DTA",
    "x_NDHPD.DTA", "x_EDHPD.DTA", "x_NDHPDP.DTA", "x_EDHPDP.DTA", "x_UCPOJ.DTA", "x_UCZDP.dta",
    "MZ_UCEMK.DTA", "MZ_VERIT.DTA", "MZ_KMARO.DTA", "MZ_HP.DTA", "MZ_SEZP.DTA", "x_NDVPD.DTA",
    "x_EDVPD.DTA", "x_NDVDP1.DTA", "x_EDVDP1.DTA", "x_NDVDP2.DTA", "x_EDVDP2.DTA", "MZ_NMDB.DTA",
    "MZ_EMDB.DTA", "MZ_NPZPS.DTA", "MZ_EPZPS.DTA", "MZ_NUP.DTA", "MZ_EUP.DTA", "RZ26NDPP3.DTA",
    "RZ26EDPP3.DTA", "RZ26NDPP4.DTA", "RZ26EDPP4.DTA", "MZ_INSTR.DTA", "MZ_DOCH.DTA", "MZ_MVPZUJ.DTA",
    "MZ_MZLOP.DTA", "MZ_MZLLO.DTA", "MZ_DOVOL.DTA", "MZ_DOVOP.DTA", "MZ_EMZVYM.DTA", "MZ_NMZVYM.DTA",
    "MZ_MZVYMPAR.DTA", "SAVE_MZ_KMEN.DTA", "MZ_KMPA.DTA", "MZ_KMPUV.DTA", "MZ_MPUV.DTA", "MZ_DOVPUV.DTA",
    "MZ_MZLPUV.DTA", "MZ_MZLLPUV.DTA", "GDPRLOG.DTA", "MZ_CHYBY.DTA", "WM_CHYBY.DTA", "MZ_PPPoj.DTA",
    "LZ_ELDP.DTA", "LZ_ELDPA.DTA", "MZ_PRH1.DTA", "MZ_PRH2.DTA", "MZ_PRH3.DTA", "MZ_PRH4.DTA",
    "MZ_PRH5.DTA", "MZ_PRH6.DTA", "MZ_PRH7.DTA", "MZ_PRH8.DTA", "Rez1.xxx", "Rez2.xxx",
    "MZ_PRHA1.DTA", "MZ_PRHA2.DTA", "MZ_PRHA3.DTA", "MZ_PRHA4.DTA", "MZ_PRHA5.DTA", "MZ_PRHA6.DTA",
    "MZ_PRHA7.DTA", "MZ_PRHA8.DTA", "MZSEZHR.DAT", "FIRMLOG.DTA", "MZ_DPN.DTA", "MZ_DPN25.DTA",
    "UnReadNotIndex.DTA", "MZ_MPMPPL.DTA", "MZ_NSSPpvpoj.DTA", "MZ_ESSPpvpoj.DTA", "MZ_PKAL.DTA", "SAVE_MZ_MESP.DTA",
    "MZ_neNVEU.DTA", "MZ_edNVEU.DTA", "MZ_neNC.DTA", "MZ_edNC.DTA", "MZ_neVC.DTA", "MZ_edVC.DTA",
    "MZ_PPUp.DTA", "MZ_neVpDPP.DTA", "MZ_edVpDPP.DTA", "MZ_KMEN2.DTA", "MZ_KMARO2.DTA", "MZ_KMPA2.DTA",
    "MZ_KMOPT2.DTA", "MZ_KMPUV2.DTA", "MZ_KMARC2.DTA", "MZ_UCET1.TAB", "MZ_UCET2.TAB", "MZ_UCET3.TAB",
    "MZ_PREV.TAB", "MZ_UCET5.TAB", "MZ_ODVOD.TAB", "MZ_EFUNC.TAB", "MZ_PRNNP.TAB", "MZ_PRENP.TAB",
    "MZ_SKZAM.TAB", "MZ_ZARMZ.TAB", "MZ_ZARMI.TAB", "MZ_EdUcPol.DTA", "MZ_EdUcPolMzp.DTA", "MZ_UcPohPred.DTA",
    "MZ_PISP.TAB", "MZ_TARIF.TAB", "MZ_IMPZM.TAB", "MZ_PZAD.TAB", "MZ_PrevOdch.TAB", "MZ_JMHZ.DTA",
    "WP_JMHZGuid.TAB", "MZ_ZALOH.SES", "MZ_INSTR.SES", "MZ_HCHYB.TXT", "MZ_HLAS.SES", "MZ_UCERR.SES",
    "MZ_UCETS.SES", "MZ_UCETM.SES", "MZ_UCETH.SES", "MZ_UCETP.SES", "MZ_UCETN.TXT", "MZ_UCETU.SES",
    "MZ_EFUNC.TAB", "HMZ_PARA.DTA", "HMZ_MZDY.DTX", "HMZ_PLC.IDX", "HMZ_PLU.IDX", "HMZ_KU.IDX",
    "HMZ_KULL.IDX", "HMZ_KUSP.IDX", "HMZ_KULS.IDX", "HMZ_KULL.DTA", "HMZ_KUSP.DTA", "HMZ_PLC.DTA",
    "HMZ_PLU.DTA", "HMZ_PLCD.DTA", "HMZ_PLUD.DTA", "HMZ_CHYB.DTA", "HMZ_SES.DTA", "HMZ_SAZ.DTA",
    "MZ_NAZMZ.DTA", "MZ_TARIF.TAB", "MZ_NAZUT.DTA", "HMZ_ZAK.DTA", "mz_hses1.ses", "mz_hses2.ses",
    "mz_hses3.ses", "mz_uceth.ses", "mz_hses4.ses", "mz_hopis.ses", "mz_Vstup.txt", "HMZ_OPIS.SES",
    "HMZ_Dokl.DTA", "", "WP_KMEN.DTA", "xWP_UZINF.DTA", "WP_DUZD.DTA", "WP_UZD.DTA",
    "WP_KMARC.DTA", "WP_KMOPT.DTA", "WP_UDARC.DTA", "WP_UDOPT.DTA", "WP_KMAOP.DTA", "WP_UDAOP.DTA",
    "WP_KMPA.DTA", "WP_UDPA.DTA", "WP_KMPUV.DTA", "WP_UDPUV.DTA", "WP_PozZamest.DTA", "xWP_NAROD.TAB",
    "WP_PRACO.TAB", "WP_JAZYK.TAB", "WP_SKOLY.TAB", "WP_KURZY.TAB", "WP_JAZST.TAB", "WP_LEKPR.TAB",
    "WP_FIRMY.TAB", "xWP_UZINF.TAB", "xWP_JMHZGui.TAB", "xWP_JMHZGui2.TAB", "xWP_JMHZGui3.TAB", "",
    "", "", "PERS.ZIP", "MZARCH.ZIP", "PEARCH.ZIP", "LANGSTR.DTA",
    "_KURS.TAB", "_ZKURS.TAB", "MKURS.TAB", "SKURS.TAB", "_LEKP.TAB", "_ZLEKP.TAB",
    "_MKURS.TAB", "_MZVH.TAB", "_FOTO.JPG", "PRIKAZCI.TAB", "PRIJNOVA.TAB", "BANKY.TAB",
    "PRIJARCH.TAB", "FONDY.TAB", "PARPOS.TAB", "OPISSEZ.SES", "PRIKAZP.SES",
};

// The rows hold their own copies of the file names and are not tied to the slots. RZ25RD.DTA, for
// instance, stands here and in slot 15, so a renamed file has to be changed in both tables. A name
// replaced with SetSlot does not show here either: in month 13 the row for MZ_MLMPL.DTA still
// reads MZ_MLMPL.DTA. The bank rows such as KB.TAB are also typed out, so a format added to
// kBankFormatRows gets no row by itself. When rows are added or removed, kObecSouborCount must
// change with them: too many rows do not compile, too few leave value-initialised rows at the end.
constexpr std::array<TObecSouborIndikRec, kObecSouborCount> kRegistry = {{
    {"Parametry", "MZ_PARAM.DTA", true, true, 2, kMDTA, true, false, 3000},
    {"Kmen", "MZ_KMEN.DTA", true, true, 2, kMDTA, true, true, 16381},
    {"Rozvrhy pracovní doby", "MZ_ROZPD.DTA", true, true, 2, kMDTA, false, true, 199},
    {"Roční kalendář (R)", "MZ_RKAL.DTA", true, false, 2, kMDTA, false, false, 1875},
    {"Měsíční položky", "MZ_MESP.DTA", true, true, 0, kMDTA, false, true, 29},
    {"Mzdové položky popis", "MZ_NAZMZ.DTA", true, false, 2, kMDTA, false, false, 68},
    {"Útvary", "MZ_NAZUT.DTA", true, false, 2, kMDTA, false, false, 35},
    {"Čerpání dovolené (R)", "MZ_DOVOL.DTA", true, false, 1, kMDTA, false, true, 6301},
    {"Změny kmenových údajů", "MZ_ZMKMA.DTA", true, true, 2, kMDTA, true, false, 101},
    {"Změny záloh", "MZ_ZALOH.DTA", false, false, 0, kMDTA, false, true, 47},
    {"Vstupy výroba", "MZ_DAZUD.DTA", false, false, 0, kMDTA, false, true, 18},
    {"Mzdové listy podklad (R)", "MZ_MZLMP.DTA", false, false, 2, kMDTA, false, true, 20201},
    {"Seznam středisek pro Dazud", "MZSEZHR.DAT", false, false, 2, kMDTA, false, false, 0},
    {"Náhrady pracovní neschopnosti (R)", "MZ_PNROK.DTA", false, false, 1, kMDTA, false, true, 79},
    {"Daňový podklad pro FÚ (R)", "MZ_DANFI.DAT", false, false, 1, kMDTA, false, true, 33},
    {"Zálohy", "MZ_SRZA.DTA", false, false, 0, kMDTA, true, false, 401},
    {"Číselník vlastních ZUJ pro FÚ", "MZ_MVPZUJ.DTA", false, false, 2, kMDTA, false, false, 499},
    {"Číselník věřitelů", "MZ_VERIT.DTA", false, false, 2, kMDTA, false, false, 101},
    {"Mzdový výměr (N)", "MZ_EMZVYM.DTA", false, false, 2, kMDTA, false, true, 509},
    {"Mzdový výměr (E)", "MZ_NMZVYM.DTA", false, false, 2, kMDTA, false, true, 509},
    {"Mzdový výměr (Par)", "MZ_MZVYMPAR.DTA", false, false, 2, kMDTA, false, true, 509},
    {"Dazud sestava", "HMZ_SES.DTA", false, false, 0, kMDTA, false, false, 42},
    {"Výpočet info (W)", "WM_CHYBY.DTA", false, false, 2, kMDTA, true, false, 317},
    {"Výpočet info (D)", "MZ_CHYBY.DTA", false, false, 0, kMDTA, false, false, 138},
    {"ONZ (N1)", "MZ_PRH1.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N2)", "MZ_PRH2.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N3)", "MZ_PRH3.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N4)", "MZ_PRH4.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N5)", "MZ_PRH5.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N6)", "MZ_PRH6.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N7)", "MZ_PRH7.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (N8)", "MZ_PRH8.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E1)", "MZ_PRHA1.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E2)", "MZ_PRHA2.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E3)", "MZ_PRHA3.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E4)", "MZ_PRHA4.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E5)", "MZ_PRHA5.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E6)", "MZ_PRHA6.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E7)", "MZ_PRHA7.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"ONZ (E8)", "MZ_PRHA8.DTA", false, false, 0, kMDTA, true, true, 1777},
    {"Informace cizinci EU-EHP (N)", "MZ_neNVEU.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Informace cizinci EU-EHP (E)", "MZ_edNVEU.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Sdělení cizinci Nástup (N)", "MZ_neNC.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Sdělení cizinci Nástup (E)", "MZ_edNC.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Sdělení cizinci Výstup (N)", "MZ_neVC.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Sdělení cizinci Výstup (E)", "MZ_edVC.DTA", false, false, 0, kMDTA, false, false, 997},
    {"Hlášení ZP (N)", "MZ_HLASP.DTA", false, false, 3, kMDTA, true, false, 149},
    {"Hlášení ZP (E)", "MZ_HLEZP.DTA", false, false, 3, kMDTA, true, false, 149},
    {"Potvrzení ÚP / Zápočtový list (N)", "MZ_NUP.DTA", false, false, 3, kMDTA, false, true, 499},
    {"Potvrzení ÚP / Zápočtový list (E)", "MZ_EUP.DTA", false, false, 3, kMDTA, false, true, 499},
    {"Evidenční listy (N)", "LZ_ELDP.DTA", false, false, 3, kMDTA, true, false, 1000},
    {"Evidenční listy (E)", "LZ_ELDPA.DTA", false, false, 3, kMDTA, true, false, 1000},
    {"Měsíční položky po dokladech (M)", "MZ_MESPM.DTA", false, false, 5, kMDTA, false, true, 29},
    {"Měsíční položky po dokladech (S)", "MZ_MESPS.DTA", false, false, 5, kMDTA, false, true, 29},
    {"Měsíční položky po dokladech (O)", "MZ_MESPO.DTA", false, false, 5, kMDTA, false, true, 29},
    {"Měsíční položky po dokladech (P)", "MZ_MESPP.DTA", false, false, 5, kMDTA, false, true, 29},
    {"Měsíční položky po dokladech (E)", "MZ_MESPE.DTA", false, false, 5, kMDTA, false, true, 29},
    {"Předvýpočet DPP, DPČ", "MZ_VZDPP.DTA", false, false, 6, kMDTA, false, false, 1},
    {"Výstupní data, podklad pro MZL", "MZ_VYSTU.DTA", false, false, 6, kMDTA, false, false, 6},
    {"Srážky", "MZ_SRAZ.DTA", false, false, 6, kMDTA, true, false, 401},
    {"Odvody", "MZ_HP.DTA", false, false, 6, kMDTA, false, false, 51},
    {"Účetní soubor (S)", "MZ_UCETS.DTA", false, false, 6, kMDTA, false, false, 137},
    {"Účetní soubor (H)", "MZ_UCETH.DTA", false, false, 6, kMDTA, false, false, 137},
    {"Účetní soubor (M)", "MZ_UCETM.DTA", false, false, 6, kMDTA, false, false, 137},
    {"Účetní soubor (MK)", "MZ_UCEMK.DTA", false, false, 6, kMDTA, false, false, 137},
    {"Náhrady pracovní neschopnosti (M)", "MZ_NAHPN.DTA", false, false, 6, kMDTA, false, false, 79},
    {"Seznam pojist", "MZ_SEZP.DTA", false, false, 6, kMDTA, false, false, 52},
    {"Přehled plateb pojistného", "MZ_PPPoj.DTA", false, false, 6, kMDTA, false, false, 66},
    {"Zákonné pojištění", "MZ_UCEZP.DTA", false, false, 6, kMDTA, false, false, 173},
    {"Přehled o výši pojistného (N)", "MZ_PPNSP.DTA", false, false, 6, kMDTA, false, false, 2000},
    {"Přehled o výši pojistného (E)", "MZ_PPESP.DTA", false, false, 6, kMDTA, false, false, 2000},
    {"Pot. o zd. příjmech - zálohová(N)", "MZ_NPZP.DTA", false, false, 6, kMDTA, false, true, 2503},
    {"Pot. o zd. příjmech - zálohová(E)", "MZ_EPZP.DTA", false, false, 6, kMDTA, false, true, 2503},
    {"Pot. o zd. příjmech - srážková(N)", "MZ_NPZPS.DTA", false, false, 6, kMDTA, false, false, 489},
    {"Pot. o zd. příjmech - srážková(E)", "MZ_EPZPS.DTA", false, false, 6, kMDTA, false, false, 489},
    {"Měsíční daňový bonus (N)", "MZ_NMDB.DTA", false, false, 6, kMDTA, false, false, 4999},
    {"Měsíční daňový bonus (E)", "MZ_EMDB.DTA", false, false, 6, kMDTA, false, false, 4999},
    {"Instrukce mzdové účtárně", "MZ_INSTR.DTA", false, false, 6, kMDTA, true, false, 3001},
    {"Seznam zaměstnanců-sleva PVPOJ(N)", "MZ_NSSPpvpoj.DTA", false, false, 6, kMDTA, true, false, 327},
    {"Seznam zaměstnanců-sleva PVPOJ(E)", "MZ_ESSPpvpoj.DTA", false, false, 6, kMDTA, true, false, 327},
    {"Výkaz příjmů DPP (N)", "MZ_neVpDPP.DTA", false, false, 3, kMDTA, false, false, 501},
    {"Výkaz příjmů DPP (E)", "MZ_edVpDPP.DTA", false, false, 3, kMDTA, false, false, 501},
    {"Příjmů pro ÚP (E)", "MZ_PPUp.DTA", false, false, 3, kMDTA, false, false, 501},
    {"e-Neschopenky", "MZ_DPN.DTA", false, true, 3, kGMDT, true, false, 3307},
    {"e-Neschopenky 2025", "MZ_DPN25.DTA", false, true, 3, kGMDT, true, false, 4001},
    {"Nepřečtené, neindexované", "UnReadNotIndex.DTA", false, false, 3, kGMDT, false, false, 1},
    {"Druhy mezd - zúčtovací skupiny", "MZ_UCET1.TAB", false, false, 4, kMTAB, false, false, 109},
    {"Zúčtovací skupiny - účty", "MZ_UCET2.TAB", false, false, 4, kMTAB, false, false, 109},
    {"Druhy srážek ze mzdy - MD, D", "MZ_UCET3.TAB", false, false, 4, kMTAB, false, false, 109},
    {"Převodník druhů mezd EMV -> Mzdy ", "MZ_PREV.TAB", false, false, 4, kMTAB, false, false, 109},
    {"Druhy srážek ze mzdy - účty", "MZ_UCET5.TAB", false, false, 4, kMTAB, false, false, 0},
    {"Tabulka účtů pro odvody", "MZ_ODVOD.TAB", false, false, 4, kMTAB, false, false, 1900},
    {"Tabulka funkcí", "MZ_EFUNC.TAB", false, false, 4, kMTAB, false, false, 199},
    {"Skupiny zaměstnanců", "MZ_SKZAM.TAB", false, false, 4, kMTAB, false, false, 97},
    {"Zaručená mzda", "MZ_ZARMZ.TAB", false, false, 4, kMTAB, false, false, 9},
    {"Editace účetních položek", "MZ_EdUcPol.DTA", false, false, 3, kMTAB, false, false, 0},
    {"Editace účetních položek - MZP", "MZ_EdUcPolMzp.DTA", false, false, 3, kMTAB, false, false, 0},
    {"Účetnictví Pohoda - předkontace", "MZ_UcPohPred.DTA", false, false, 4, kMTAB, false, false, 0},
    {"Parametry ISP", "MZ_PISP.TAB", false, false, 4, kMTAB, true, false, 223},
    {"Tabulka mzdových tarifů", "MZ_TARIF.TAB", false, false, 4, kMTAB, false, false, 9},
    {"Tabulka importovaných změn údajů", "MZ_IMPZM.TAB", false, false, 3, kMTAB, false, false, 401},
    {"Nastavení žádostí Akce děti", "MZ_PZAD.TAB", false, false, 4, kMTAB, false, false, 223},
    {"Převodní tabulky odchylek", "MZ_PrevOdch.TAB", false, false, 4, kMTAB, false, false, 127},
    {"Nastavení HP", "HP.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení Hsof", "HSOF.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení KB", "KB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení IPB", "IPB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení CSOB", "CSOB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení EB", "EB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení RFB", "RFB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení CITI", "CITI.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení NCS", "NCS.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení KPB", "KPB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení SPB", "SPB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení GECB", "GECB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení HYPO", "HYPO.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení VOLK", "VOLK.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení EXP", "EXPB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení ZIBA", "ZIBA.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení ING", "INGB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení VUB", "VUB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení COMB", "COMB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení RBS", "RBS.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení OBRB", "OBRB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení DEUB", "DEUB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení PPF", "PPF.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení FIO", "FIO.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Nastavení CNB", "CNB.TAB", false, false, 4, kBTAB, false, false, 1171},
    {"Tabulka příkazců", "PRIKAZCI.TAB", false, false, 4, kBTAB, false, false, 199},
    {"Tabulka příjemců", "PRIJNOVA.TAB", false, false, 4, kBTAB, true, false, 401},
    {"Archív příjemců", "PRIJARCH.TAB", false, false, 4, kBTAB, true, false, 401},
    {"Banky - obecné nastavení", "BANKY.TAB", false, false, 4, kBTAB, false, false, 2000},
    {"Nastavení SPF", "SPF_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení AXP", "AXP_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CPF", "CPF_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení KBF", "KBF_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení NN", "NN_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CSOS", "CSOS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení APF", "APF_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení AZP", "AZP_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení GEN", "GEN_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CPZ", "CPZ_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení AXZ", "AXZ_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CQPF", "CQPF_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení RPS", "RPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CQPS", "CQPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení AXS", "AXS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení COPS", "COPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení CPPS", "CPPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení KBPS", "KBPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Nastavení SPPS", "SPPS_NF.TAB", false, false, 4, kFTAB, false, false, 1171},
    {"Fondy - parametry", "FONDY.TAB", false, false, 4, kFTAB, false, false, 4999},
    {"Podklady RZD", "RZ25RD.DTA", false, false, 3, kMRZD, true, true, 3190},
    {"Vypočtené RZD", "RZ25VRD.DTA", false, false, 3, kMRZD, true, false, 2927},
    {"Vyúčtování DPz (N)", "RZ26NDPV.DTA", false, false, 3, kMRZD, true, false, 4999},
    {"Vyúčtování DPz (E)", "RZ26EDPV.DTA", false, false, 3, kMRZD, true, false, 4999},
    {"Vyúčtování DPz, přiloha č. 1 (N)", "RZ26NDPP1.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPz, přiloha č. 1 (E)", "RZ26EDPP1.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPz, přiloha č. 2 (N)", "RZ26NDPP2.DTA", false, false, 3, kMRZD, true, false, 499},
    {"Vyúčtování DPz, přiloha č. 2 (E)", "RZ26EDPP2.DTA", false, false, 3, kMRZD, true, false, 499},
    {"Vyúčtování DPz, přiloha č. 3 (N)", "RZ26NDPP3.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPz, přiloha č. 3 (E)", "RZ26EDPP3.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPz, přiloha č. 4 (N)", "RZ26NDPP4.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPz, přiloha č. 4 (E)", "RZ26EDPP4.DTA", false, false, 3, kMRZD, false, false, 499},
    {"Vyúčtování DPs (N)", "RZ26NDSPV.DTA", false, false, 3, kMRZD, true, false, 4999},
    {"Vyúčtování DPs (E)", "RZ26EDSPV.DTA", false, false, 3, kMRZD, true, false, 4999},
    {"Kmen personální", "WP_KMEN.DTA", false, true, 7, kPDTA, true, true, 3000},
    {"Definice uživatelských údajů (PD)", "WP_DUZD.DTA", false, false, 7, kPDTA, false, false, 5020},
    {"Uživatelské údaje (PD)", "WP_UZD.DTA", false, false, 7, kPDTA, false, true, 10044},
    {"Poznámky o zaměstnanci (PD)", "WP_PozZamest.DTA", false, false, 7, kPDTA, true, true, 797},
    {"Pracoviště (PT)", "WP_PRACO.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Školy (PT)", "WP_SKOLY.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Jazyky (PT)", "WP_JAZYK.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Kurzy (PT)", "WP_KURZY.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Jazykový stupeň (PT)", "WP_JAZST.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Lékařské prohlídky (PT)", "WP_LEKPR.TAB", false, false, 7, kPTAB, false, false, 0},
    {"Firmy (PT)", "WP_FIRMY.TAB", false, false, 7, kPTAB, false, false, 0},
    {"LOG Gdpr", "GDPRLOG.DTA", false, true, 7, kLOGD, true, false, 293},
    {"Kmen (archív)", "MZ_KMARC.DTA", false, true, 3, kMARC, true, false, 16381},
    {"Mzdové listy (loňské)", "MZ_MLMPL.DTA", false, false, 3, kMARC, false, true, 20201},
    {"Mzdové listy (předloňské)", "MZ_MPMPPL.DTA", false, false, 3, kMARC, false, true, 20201},
    {"Kmen2 (archív)", "MZ_KMARC2.DTA", false, true, 3, kMARC, true, false, 16013},
    {"Kmen2", "MZ_KMEN2.DTA", false, false, 2, kMDTA, false, true, 16013},
}};

// The functions that return a const reference need an object that outlives the call; this one is
// handed out for numbers outside their range. Returning a literal there would bind the reference
// to a temporary that is gone when the caller reads it.
const std::string kEmpty;

// The one slot table of the process. Code in this file reaches it through Names, apart from
// ResetDataFileNames, which sets it up itself; using g_names directly elsewhere could read slots
// that Fill has not reached yet.
TDataFileNames g_names;
// Becomes true together with the first fill and is not set back: a reset fills the table in the
// same step.
bool g_names_filled = false;

// Gives the table for writing, filled if it was not yet, so no caller needs an initialising call
// first. The flag and the table have no lock, so a first call from two threads at once, or a
// SetSlot during a lookup, has to be kept apart by the callers.
TDataFileNames& Names() {
  if (!g_names_filled) {
    g_names.Fill();
    // Set after Fill has returned: if Fill throws, for example for lack of memory, the next call
    // fills the table again instead of handing out a half-filled one.
    g_names_filled = true;
  }
  return g_names;
}

// Per-employee files (kinds 1..9).
const std::string kPerEmployee[10] = {"",          "_KURS.TAB",  "_ZKURS.TAB", "MKURS.TAB", "SKURS.TAB",
                                      "_LEKP.TAB", "_ZLEKP.TAB", "_MKURS.TAB", "_MZVH.TAB", "_FOTO.JPG"};
// The methods shown for this object read kPerEmployee and the slot table, not data of their own,
// so one constant instance serves every caller.
const TPersonnelFileNames g_personnel;

}  // namespace

// Puts the built-in name into each slot and so discards whatever SetSlot stored before. The two
// archive slots go back to their ordinary names as well, even when the month is 13, because the
// month is not looked at here.
void TDataFileNames::Fill() {
  // kSlotNames must have an entry for each of the kDataFileSlotCount slots. With fewer, the rest
  // of the array would be null pointers, and assigning a null pointer to a std::string is
  // undefined behaviour. That is why an unused slot, such as 217 or 245, is written as "" and not
  // left out. A name inserted in the middle moves the number of every slot after it, while callers
  // use fixed numbers.
  for (int i = 0; i < kDataFileSlotCount; ++i) slots_[i] = kSlotNames[i];
  // This name is composed and has no slot; it changes with kProcessingYear and needs no edit in
  // the table.
  installation_log_ = "JXR" + Dec(kProcessingYear) + ".LOG";
}

// Returns a reference into the table, not a copy: a later SetSlot on the same slot changes the
// text seen through it, so a caller that needs the old name must copy it. An empty result has two
// meanings, a number out of range or a slot without a name such as 246. The way from a name back
// to a slot is not unique: MZ_EFUNC.TAB stands in slots 159 and 186, HMZ_SES.DTA in 11 and 202.
const std::string& TDataFileNames::Slot(int slot) const {
  return (slot >= 0 && slot < kDataFileSlotCount) ? slots_[slot] : kEmpty;
}

// A number out of range is ignored without a message, so a caller that has to know must read the
// slot back. The name is taken by value and moved in, which lets a temporary be stored without
// another copy.
void TDataFileNames::SetSlot(int slot, std::string name) {
  if (slot >= 0 && slot < kDataFileSlotCount) slots_[slot] = std::move(name);
}

// Const on purpose of use: callers outside read names, and the shared table changes through the
// Select functions and the reset of this file.
const TDataFileNames& DataFileNames() { return Names(); }

// Brings the table back to its built-in names, for example after tests or before another start in
// the same process. The object is assigned in place, so a reference obtained from DataFileNames
// stays valid and shows the new content. The names chosen for month 13 are lost here;
// RefreshWageListArchiveNames has to run again when that month is in use.
void ResetDataFileNames() {
  // Starting from a fresh object also returns to its default any member that Fill does not set.
  g_names = TDataFileNames{};
  g_names.Fill();
  // Without this a reset before the first lookup would be followed by a second fill in Names,
  // which would overwrite a slot set directly in between.
  g_names_filled = true;
}

namespace {
// Tells whether the start parameters stand at month 13, the value that selects the separate
// archive names. The parameters are asked anew at each call, nothing is remembered.
bool AnnualClose() {
  const TParamSpust_obj* p = StartParamsOrNull();
  // Before the start parameters exist the pointer is null, and the answer is false: the ordinary
  // archive names apply then.
  return p && p->GetMonth() == 13;
}
}  // namespace

// Both names are written out, so the call works in both directions: with month 13 the slot becomes
// MZ_ML13.DTA, and a call after the month has gone back to 12 restores MZ_MLMPL.DTA. Setting the
// name for month 13 alone would leave it in the table for the ordinary months that follow.
void SelectWageListArchiveName() {
  Names().SetSlot(kSlotWageListArchive, AnnualClose() ? "MZ_ML13.DTA" : "MZ_MLMPL.DTA");
}

// Works like SelectWageListArchiveName for the other archive slot: MZ_MPL13.DTA in month 13,
// MZ_MPMPPL.DTA otherwise, also when there are no start parameters. Going through Names fills the
// table first if needed, so a later first lookup does not overwrite the choice.
void SelectMonthlyItemsArchiveName() {
  Names().SetSlot(kSlotMonthlyItemsArchive, AnnualClose() ? "MZ_MPL13.DTA" : "MZ_MPMPPL.DTA");
}

// The call to make after the month of the start parameters has changed: a lookup does not check
// the month, so until then both slots keep the names of the previous month. Repeating it with the
// same month changes nothing.
void RefreshWageListArchiveNames() {
  SelectMonthlyItemsArchiveName();
  SelectWageListArchiveName();
}

// Gives the fixed part of a per-employee file's name. Most kinds begin with an underscore, 1
// giving _KURS.TAB and 9 giving _FOTO.JPG, but 3 and 4 do not: MKURS.TAB and SKURS.TAB. The same
// texts stand in slots 252 to 260 of kSlotNames, kind k at 251 + k, yet they are read from a
// separate array here, so SetSlot on those slots has no effect on this result. Kind 0 and numbers
// above 9 give the empty string.
const std::string& TPersonnelFileNames::PerEmployee(int kind) const {
  return (kind >= 1 && kind <= 9) ? kPerEmployee[kind] : kEmpty;
}
// Slot 220 holds WP_DUZD.DTA. The number is a position counted in kSlotNames, so a name inserted
// before it would make this return its neighbour without any error from the compiler. The value
// comes from the live table, so a change of the slot is seen here.
const std::string& TPersonnelFileNames::UserDataDefs() const { return DataFileNames().Slot(220); }

// The object lives as long as the program, so callers may keep the reference.
const TPersonnelFileNames& PersonnelFileNames() { return g_personnel; }

// Builds a name of fixed length from a number given as text. Blanks at both ends are dropped
// first, then zeros are put in front up to six characters: " 42 " becomes 42, then 000042, and the
// result is PR000042.TXT. An empty or blank text gives PR000000.TXT. Whether the characters are
// digits is not checked, so the caller has to pass a number.
std::string PrintFileName(std::string_view number_text) {
  // Only the space character counts as a blank; a tab or a line break would stay and end up in the
  // file name. For a text of blanks b and e meet at its end, and the substr below gives an empty
  // string.
  std::size_t b = 0, e = number_text.size();
  while (b < e && number_text[b] == ' ') ++b;
  while (e > b && number_text[e - 1] == ' ') --e;
  std::string n(number_text.substr(b, e - b));
  // The size test also protects the subtraction, which is unsigned and would turn into a huge
  // count for a text longer than six characters.
  if (n.size() < 6) n.insert(0, 6 - n.size(), '0');
  // Of a longer text the first six characters are kept: 1234567 and 1234568 both give
  // PR123456.TXT, so numbers must fit into six digits to have a file each.
  return "PR" + n.substr(0, 6) + ".TXT";
}

// Translates a kind number into its four-letter code by position: 1 gives MDTA, 5 gives MRZD and
// 11 gives GMDT. Position 0 is a filler so that the kind can be the index without a subtraction.
std::string VratZkratkuAdrDleTypObecSoubor(int kind) {
  static constexpr const char* kCodes[12] = {"",     "MDTA", "MTAB", "BTAB", "FTAB", "MRZD",
                                             "PDTA", "PTAB", "LOGD", "LOGP", "MARC", "GMDT"};
  // The bounds belong to the size of kCodes: a code added at the end needs the array size and the
  // upper limit raised together, otherwise the new kind is still refused.
  if (kind < 1 || kind > 11) {
    // An unknown kind is treated as a mistake in the program and is shown to the user; the call
    // still returns, with an empty string. A caller that builds a path from the result has to test
    // for that, or the path lacks this part.
    ShowMessage("Interní chyba", "Použita neznámá konstanta ve funkci: VratZkratkuAdrDleTypObecSoubor");
    return {};
  }
  return kCodes[kind];
}

// The registry is a constant, so the reference stays valid for the whole run, and
// ResetDataFileNames and the Select functions do not affect it. Code that needs the archive name
// in force for month 13 must ask the slot table instead.
const std::array<TObecSouborIndikRec, kObecSouborCount>& ObecSouborRegistry() { return kRegistry; }

}  // namespace pel::base
