#pragma once
// The bank formats for which the suite writes payment orders, numbered 0..31
// as the bank code list numbers its entries: bank code, abbreviation, name and
// kind byte. The one table of them: the bank code list's built-in copy, the
// names of the formats' parameter files and the shipped code-list file are
// all made from it.

#include <array>
#include <cstdint>
#include <string>

namespace pel::base {

inline constexpr int kBankFormatRowCount = 32;

struct BankFormatRow {
  std::uint16_t bank_code;
  const char* short_name;  // names the format's parameter file (+ ".TAB")
  const char* name;        // UTF-8
  std::uint8_t kind;
};

// Formats 4 and 12 name a separate bank program and one client's own
// format; the names are ours.
inline constexpr std::array<BankFormatRow, kBankFormatRowCount> kBankFormatRows{{
    {0, "----", "Úhrada MIMO úlohu MZDY", 0},
    {800, "CS", "Česká spořitelna do 2003", 0},
    {0, "PB", "Poštovní banka", 0},
    {0, "HP", "Hromadný příkaz k úhradě", 11},
    {0, "HSOF", "ABO soubor pro samostatný bankovní program", 2},
    {100, "KB", "Komerční banka", 2},
    {300, "IPB", "Československá obchodní banka (IPB)", 2},
    {300, "CSOB", "Československá obchodní banka", 2},
    {2400, "EB", "eBanka", 2},
    {5500, "RFB", "Raiffeisen Bank", 1},
    {2600, "CITI", "Citibank", 5},
    {800, "NCS", "Česká spořitelna od 2003 (Spořitel)", 5},
    {0, "KPB", "Formát klienta", 8},
    {800, "SPB", "Česká spořitelna ABO / Multicash", 2},
    {600, "GECB", "GE Capital Bank", 2},
    {3800, "HYPO", "HypoVereinsbank CZ", 1},
    {6800, "VOLK", "Volksbank-Sberbank (Gemini)", 1},
    {0, "EXPB", "Obecný EXPORT pro banku", 2},
    {2700, "ZIBA", "Živnobanka (Eltrans GEMINI)", 1},
    {3500, "INGB", "ING Bank (MultiCash)", 1},
    {6700, "VUB", "Všeobecná úvěrová banka (MultiCash)", 1},
    {6200, "COMB", "Commerzbank (Gemini)", 1},
    {5400, "RBS", "The Royal Bank Of Scotland Group", 1},
    {300, "CSOZ", "ČSOB: zahraniční příkazy k úhradě", 2},
    {8040, "OBRB", "Oberbank AG (ebanking,multicash)", 1},
    {7910, "DEUB", "Deutsche A.G. (db-direct)", 0},
    {6000, "PPF", "PPF banka", 1},
    {2010, "FIO", "FIO banka", 2},
    {5500, "RFBZ", "Raiffeisen: zahraniční příkazy", 1},
    {710, "CNB", "Česká národní banka (ABO-K; FS5)", 1},
    {4000, "EXPO", "Expobank", 1},
    {8150, "HSBC", "HSBC Continental Europe", 1},
}};

// The parameter file of a bank format: its abbreviation + ".TAB"; empty for
// format 0 (payments outside the payroll have no parameters) and for a
// number outside 0..31.
[[nodiscard]] std::string BankFormatParamFileName(int format);

}  // namespace pel::base
