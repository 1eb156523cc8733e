/*
 * Holds the fixed lists that turn an index stored with a notice into the code its XML element
 * takes. The position of a row is its index, so rows must not be moved, removed or inserted in the
 * middle: a stored number would then yield another code. The accessors hand out views of the
 * tables, and CodeOfRow is the bounds-checked lookup the document builders use on them.
 */
#include "filings/foreigners/ForeignerCodeTables.h"

#include <array>

namespace pel::filings::foreigners {

namespace {

// Row 0 means not set and has no code, so the card looks up a status only from 1 on; 12, for
// example, gives PRIPRAVA_NA_BUDOUCI_POVOLANI. The array size must match the rows: too many do not
// compile, while too few leave default rows at the end that CodeOfRow would accept.
constexpr std::array<TForeignerCodeRow, 25> kStatuses{{
    {"Nenastaveno", ""},
    {"Občan EU", "OBCAN_EU"},
    {"Občan EHP (Norsko, Island a Lichtenštejnsko)", "OBCAN_EHP"},
    {"Občan Švýcarska", "OBCAN_SVYCARSKA"},
    {"Občan GBR", "OBCAN_SPOJENEHO_KRALOVSTVI_VELKE_BRITANIE_A_SEVERNIHO_IRSKA"},
    {"Rodinný příslušník občana EU/EHP nebo Švýcarska (včetně ČR)", "RODINNY_PRISLUSNIK_OBCANA_EU_EHP_NEBO_SVYCARSKA"},
    {"§ 98  písm. a): Povolen trvalý pobyt - dočasná ochrana Ukrajina", "POVOLEN_TRVALY_POBYT_DOCASNA_OCHRANA_UKRAJINA"},
    {"§ 98 písm. a): Povolen trvalý pobyt", "POVOLEN_TRVALY_POBYT_MIMO_OCHRANU_UKRAJINA"},
    {"§ 98 písm. b): Rodinný příslušník člena diplomatické mise ", "RODINNY_PRISLUS_CLENA_DIPLOMAT_MISE"},
    {"§ 98 písm. c): Udělen azyl nebo doplňková ochrana", "UDELEN_AZYL_NEBO_DOPLNKOVA_OCHRANA"},
    {"§ 98 písm. d): Krátkodobá pracovní činnost (do 7 dnů)", "KRATKODOBA_PRAC_CINNOST_DO_7_DNU"},
    {"§ 98 písm. e): Mezinárodní smlouva", "MEZINARODNI_SMLOUVA"},
    {"§ 98 písm. j): Soustavná příprava na budoucí povolání", "PRIPRAVA_NA_BUDOUCI_POVOLANI"},
    // The prefix belongs to the code: the office still tells old files by it.
    {"(Jen pro verzi 1) Vyslání v rámci poskytování služeb", "(Jen pro verzi 1)VYSLANI_V_RAMCI_POSKYTOVANI_SLUZEB"},
    {"§ 98 písm. l): Dlouhodobý pobyt za účelem společného soužití rodiny", "DLOUHODOBY_POBYT_SPOLEC_SOUZITI_RODINY"},
    {"§ 98 písm. m): Rezident jiného členského státu EU", "REZIDENT_JINEHO_STATU_EU"},
    {"§ 98 písm. n): Soustavná vzdělávací nebo vědecká činnost", "SOUSTAVNA_VZDEL_NEBO_VED_CINNOST"},
    {"§ 98 písm. o): Získané SŠ, VOŠ nebo VŠ vzdělání", "ZISKANE_VYS_ODBOR_NEBO_VS_VZDELANI"},
    {"§ 98 písm. p): Dlouhodobý pobyt za účelem ochrany", "DLOUHODOBY_POBYT_ZA_UCELEM_OCHRANY"},
    {"§ 98 písm. r): Duchovní církve nebo náboženské společnosti v ČR", "DUCHOVNI_CIRKVE_REGISTROVANE_V_CR"},
    {"§ 98 písm. s): Vnitropodnikově převedený zaměstnanec (v rámci EU)", "VNITROPODNIKOVE_PREVEDENY_ZAMESTNANEC_Z_EU"},
    {"§ 98a: Vyslání - zvyšování dovedností", "VYSLANI_ZVYSOVANI_DOVEDNOSTI"},
    {"§ 98 písm. t): Výkon práce v zájmu ČR", "VYKON_PRACE_V_ZAJMU_CR"},
    {"§ 98 písm. u): Občan státu nevyžadujícího pracovní oprávnění (whitelist)",
     "OBCAN_STATU_NEVYZADUJICI_PRACOVNI_OPRAVNENI_WHITELIST"},
    {"§ 98 písm. v): Umělecká činnost", "UMELECKA_CINNOST"},
}};

// There is no row for a value not set: index 0 is a real variant, and the card looks the index up
// without a test. The code of row 2 must stay equal to kIntraCompanyTransferVariant, because the
// card compares the two as text.
constexpr std::array<TForeignerCodeRow, 3> kVariants{{
    {"Zaměstnavatel se sídlem v ČR", "ZAMESTNAVATEL_V_CR"},
    {"Dočasné přidělení agenturou práce v ČR", "AGENTURA_UZIVATEL"},
    {"Vnitropodnikové převedení do ČR", "VNITROPODNIKOVE_PREVEDENI"},
}};

// Row 0 has no code and is kept out by FillPermit, which reports a missing kind instead.
constexpr std::array<TForeignerCodeRow, 5> kPermitKinds{{
    {"Neuvedeno", ""},
    {"Povolení k zaměstnání", "POVOLENI_K_ZAMESTNANI"},
    {"Zaměstnanecká karta", "ZAMESTNANECKA_KARTA"},
    {"Modrá karta", "MODRA_KARTA"},
    {"Karta vnitropodnikově převedeného zaměstnance", "VNITROPODNIKOVE_PREVEDENI"},
}};

// FillEmploymentForm treats row 0 the same way. These codes are not interchangeable with those of
// RelationKindCode, which spells the agreement on work activity differently.
constexpr std::array<TForeignerCodeRow, 5> kForms{{
    {"Nenastaveno", ""},
    {"Pracovní poměr v ČR", "PRACOVNI_POMER"},
    {"Dohoda o pracovní činnosti v ČR", "DOHODA_O_PRAC_CINNOSTI"},
    {"Vyslání k plnění úkolů do ČR", "VYSLANI_CR"},
    {"Vnitropodnikové převedení", "VNITROPODNIKOVE_PREVEDENI"},
}};

// Row 0 has a real code here, so an end type of 0 is written as NASTOUPENI_NEBO_ZMENA and adds no
// error line. The rows marked for version 1 hold the places of the rows after them.
constexpr std::array<TForeignerCodeRow, 8> kEndTypes{{
    {"(jen verze 1)Nástup nebo změna", "NASTOUPENI_NEBO_ZMENA"},
    {"Nenastoupení cizince do zaměstnání", "NENASTOUPENI"},
    {"Ukončení zaměstnání", "UKONCENI_ZAMESTNANI"},
    {"(jen verze 1)Předčasné ukončení", "PREDCASNE_UKONCENI"},
    {"Už nepotřebuje povolení, kartu", "NEPOTREBUJE_POVOLENI"},
    {"Předčasné ukončení zaměstnání - výpověď nebo dohoda uvedených v § 52 písm. a–e ZP",
     "PREDCASNE_UKONCENI_VYPOVED_DOHODA_52A"},
    {"Předčasné ukončení zaměstnání - z jiných důvodů", "PREDCASNE_UKONCENI_JINY_DUVOD"},
    {"Předčasné ukončení zaměstnání - okamžité zrušení dle § 56 ZP", "PREDCASNE_UKONCENI_OKAMZITE_ZRUSENI_56"},
}};

}  // namespace

// The only table kept elsewhere, shared through records; the others below are constants of this
// file and their spans stay valid for the whole run.
std::span<const TForeignerCodeRow> LabourOfficeBranchTable() { return records::LabourOfficeBranches(); }
std::span<const TForeignerCodeRow> ForeignerStatusTable() { return kStatuses; }
std::span<const TForeignerCodeRow> EmploymentVariantTable() { return kVariants; }
std::span<const TForeignerCodeRow> WorkPermitKindTable() { return kPermitKinds; }
std::span<const TForeignerCodeRow> EmploymentFormTable() { return kForms; }
std::span<const TForeignerCodeRow> EndNoticeTypeTable() { return kEndTypes; }

std::string CodeOfRow(std::span<const TForeignerCodeRow> table, int index) {
  // In the table of 3 variants 0 to 2 pass, while -1 and 3 throw. A row with an empty code passes
  // as well, so callers must sort those out first.
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) throw CodeTableError();
  return table[static_cast<std::size_t>(index)].code;
}

}  // namespace pel::filings::foreigners
