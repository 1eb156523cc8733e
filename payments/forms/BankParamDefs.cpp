// The 29 bank-format forms as data: caption, menu prefix and the own fields
// with the items they edit. The writers read the same items by key, so the
// keys are the contract between these forms and the payment files.
#include "payments/forms/BankParams.h"

namespace pel::payments::forms {

namespace {

using K = TParamFieldKind;

// Builds the field block shared by the KB, IPB and SPB forms. The arguments are item keys, except
// s, which is the caption of the branch field. The list order differs from the argument order:
// medium comes before symbol in the call but after it in the list. Names stay null, apart from the
// file name's, until the caller fills them by position.
std::vector<TParamFieldDef> AboFields(const char* s, const char* name, const char* number, const char* first,
                                      const char* last, const char* start, const char* key, const char* kind,
                                      const char* branch, const char* medium, const char* symbol,
                                      const std::string& bank) {
  (void)bank;
  std::vector<TParamFieldDef> f;
  f.push_back({name, nullptr, "Název klienta", K::Text, 30, {}, "Záznam UHL1"});
  f.push_back({number, nullptr, "Číslo klienta", K::Digits, 10});
  // For Number fields the size is the highest value the validator lets through, so 999 allows 0 to
  // 999. For Text and Digits it is the number of characters.
  f.push_back({first, nullptr, "Interval soub.- začátek", K::Number, 999});
  f.push_back({last, nullptr, "Interval soub.- konec", K::Number, 999});
  f.push_back({start, nullptr, "První číslo souboru", K::Number, 999});
  f.push_back({key, nullptr, "Pevná část klíče", K::Digits, 6});
  // The one key that is fixed here, so the three forms share this item; CheckFileName is run on it
  // before saving.
  f.push_back({"UB078", "se_NazevSoub", "Název souboru", K::Text, 4});
  // A heading is drawn above the field that carries it and is hidden together with that field, so
  // it belongs on the first field of its group.
  f.push_back({kind, nullptr, "Druh dat", K::Number, 1501, {}, "Hlavička účetního souboru"});
  f.push_back({branch, nullptr, s, K::Number, 9999});
  // A null key leaves the field out: KB gets 10 fields, IPB and SPB get 11. The callers' name
  // arrays must follow this count.
  if (symbol)
    f.push_back({symbol, nullptr, "Konstantní symbol", K::Number, 9999, {}, "Hlavička skupiny",
                 "KS musí platit pro všechny úhrady!"});
  f.push_back({medium, nullptr, "Označení média", K::Text, 8, {}, "Průvodka"});
  return f;
}

// The leading number of each entry is the bank type, here 3 to 31 without a gap. BankParamFormDef
// searches by it, and the checks, interval keys and visibility rules of the forms switch on it, so
// renumbering an entry means changing those too.
std::vector<TParamFormDef> MakeDefs() {
  std::vector<TParamFormDef> d;
  // In a choice, the digits before the dots are the stored value: "1...nedělit po 100.000" is
  // saved as 1. The wording may change freely, the number may not.
  d.push_back({3, "HP", "HP",
               {{"UB007", "ne_PocetRadku", "Počet řádků na stránce", K::Number, 17},
                {"UB071", "se_MistoVystHP", "Místo vystavení v", K::Text, 20},
                {"UB098", "cb_NedelitHPCSOB", "Stránka příkazu ČSOB\ndělená po 100.000 Kč", K::Choice, 0,
                 {"0...dělit po 100.000", "1...nedělit po 100.000"}}}});
  // No choice is numbered 0, so a record holding 0 shows an empty combo box, and saving then
  // leaves the item as it was.
  d.push_back({4, "HSOF", "HSOF",
               {{"UB077", "cb_KodovaniHsof", "Kódování výst. souboru", K::Choice, 0,
                 {"1...Latin2", "2...Kameničtí", "3...Bez diakritiky", "4...Windows 1250"}}}});
  {
    // The interval's end, UB016, is passed before the current file number, UB015; swapping them
    // would exchange the two fields.
    auto f = AboFields("Číslo pobočky KB", "UB012", "UB013", "UB014", "UB016", "UB015", "UB017", "UB011", "UB019",
                       "UB018", nullptr, "KB");
    const char* names[] = {"se_NazKlientKB", "sme_CisKlientKB", "ne_IntFirstKB", "ne_IntLastKB", "ne_IntStartKB",
                           "sme_PevnyKlicKB", "se_NazevSoub", "ne_DruhDatKB", "ne_CisPobKB", "se_MediumKB"};
    // The bound is the number of fields, not of names. A field added to AboFields therefore needs
    // a name at the same position in each of the three arrays, or this loop reads past the end of
    // one.
    for (std::size_t i = 0; i < f.size(); ++i) f[i].name = names[i];
    d.push_back({5, "KB", "KB", f});
  }
  {
    auto f = AboFields("Číslo pobočky IPB", "UB020", "UB021", "UB022", "UB024", "UB023", "UB025", "UB029", "UB028",
                       "UB027", "UB026", "IPB");
    // Index 3 is the interval's end in the order AboFields pushes its fields.
    f[3].caption = "konec";
    const char* names[] = {"se_NazKlientIPB", "sme_CisKlientIPB", "ne_IntFirstIPB", "ne_IntLastIPB",
                           "ne_IntStartIPB", "sme_PevnyKlicIPB", "se_NazevSoub", "ne_DruhDatIPB",
                           "ne_CisPobIPB", "ne_KonSymbIPB", "se_MediumIPB"};
    for (std::size_t i = 0; i < f.size(); ++i) f[i].name = names[i];
    d.push_back({6, "IPB", "IPB", f});
  }
  d.push_back({7, "ČSOB", "CSOB",
               {{"UB033", "cb_TypVystupuCSOB", "Výstup MultiCash/Edifact", K::Choice, 0,
                 {"1...Multicash", "2...Edifact"}},
                {"UB136", "se_MultiCAvizoCSOB", "Avizo", K::Text, 30},
                {"UB137", "se_MultiCNahradaJmenCSOB", "Náhrada jména", K::Text, 20}}});
  d.push_back({8, "EB", "EB", {{"UB079", "se_NazKlientEB", "Označení příkazce", K::Text, 20}}});
  d.push_back({9, "RFB", "RFB",
               {{"UB038", "cb_TypVystupuRFB", "Typ výstupních dat", K::Choice, 0,
                 {"1...RFB Gemini-standard", "2...RFB MultiCash", "3...RFB ABO"}},
                {"UB035", "se_MultiCAvizoRFB", "Avizo", K::Text, 30},
                {"UB037", "se_MultiCNahradaJmenRFB", "Náhrada jména", K::Text, 20},
                {"UB097", "se_AboNazKlientRFB", "Název klienta", K::Text, 20, {}, "Záznam UHL1"}}});
  d.push_back({10, "CITI", "CITI",
               {{"UB039", "cb_TypVystupuCITI", "Typ výstupních dat", K::Choice, 0,
                 {"1...CITI Direct", "2...CITI Online", "3...CitiDirect BE - CDFF"}},
                {"UB041", "se_ZpravaPrijCITI", "Zpráva pro příjemce", K::Text, 29}}});
  // The check box UB114 must come after UB107. ShowRecord fills fields in this order, and the
  // check box replaces the text of UB107 with a reminder; placed first, its reminder would be
  // overwritten by the record's text. UB099 has no choices here because BuildField fills it from
  // the bank list.
  d.push_back({11, "NCS", "NCS",
               {{"UB100", "ne_CisloPodnikuNCS", "Číslo podniku", K::Number, 999, {}, "Informace pro zpracování"},
                {"UB099", "cb_VystBankaNCS", "Výstup do banky", K::Choice, 0},
                {"UB101", "sme_CisloSberUctuNCS", "Číslo sběrného účtu", K::Digits, 10},
                {"UB107", "sme_VarSymbNCS", "Variabilní symbol", K::Digits, 10},
                {"UB114", "chb_VSobdCisloPodnNCS", "Do variabilního symbolu\nMMRR + Číslo podniku", K::Check, 0},
                {"UB108", "yn_PouzitSpecSymbNCS", "Specifický symbol", K::YesNo, 0},
                {"UB113", "cb_DenSplatLidiNCS", "Den splatnosti zaměstnancům", K::Choice, 0,
                 {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
                  "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"}},
                {"UB104", "ne_PoradiNCS", "Pořadové číslo souboru", K::Number, 999},
                {"UB102", "se_TextBeznyZaznamNCS", "Text běžného záznamu", K::Text, 17},
                {"UB109", "yn_PouzitJmenoZamNCS", "Jméno zaměstnance", K::YesNo, 0},
                {"UB110", "yn_KontrolaCRCNCS", "Kontrola CRC", K::YesNo, 0},
                {"UB105", "sme_PoplPredcisliNCS", "Předčíslí", K::Digits, 6, {}, "Poplatky"},
                {"UB106", "sme_PoplCisloUctuNCS", "Číslo účtu", K::Digits, 10},
                {"UB103", "ne_PoplSporitelnaNCS", "Spořitelna (Kč)", K::Number, 999}}});
  // Without own fields the form consists of the general settings frame alone.
  d.push_back({12, "KPB", "KPB", {}});
  {
    std::vector<TParamFieldDef> f;
    // The numbers steer ShowOutputTypeFields: 2 hides the ABO block and shows the two Multicash
    // fields, 3 keeps the ABO block and adds the limit on orders per file.
    f.push_back({"UB076", "cb_TypVystupuSPB", "Typ výstupu - ABO/MCash/24", K::Choice, 0,
                 {"1...ABO", "2...Multicash", "3...Servis/B 24"}});
    auto abo = AboFields("Číslo pobočky SPB", "UB042", "UB043", "UB044", "UB046", "UB045", "UB047", "UB051",
                         "UB050", "UB049", "UB048", "SPB");
    const char* names[] = {"se_NazKlientSPB", "sme_CisKlientSPB", "ne_IntFirstSPB", "ne_IntLastSPB",
                           "ne_IntStartSPB", "sme_PevnyKlicSPB", "se_NazevSoub", "ne_DruhDatSPB",
                           "ne_CisPobSPB", "ne_KonSymbSPB", "se_MediumSPB"};
    // Named before the block is copied behind the combo box; in the joined list each position
    // would be shifted by one.
    for (std::size_t i = 0; i < abo.size(); ++i) abo[i].name = names[i];
    f.insert(f.end(), abo.begin(), abo.end());
    // The stored value is the limit itself, 50 or 500. Whole numbers are compared when the record
    // is shown, so 50 does not select the entry for 500.
    f.push_back({"UB081", "cb_MaxPrikazuSPB", "Max. počet příkazů v souboru", K::Choice, 0,
                 {"50...Servis 24", "500...Business 24"}});
    f.push_back({"UB115", "se_MultiCAvizoSPB", "Avizo", K::Text, 30});
    f.push_back({"UB116", "se_MultiCNahradaJmenSPB", "Náhrada jména", K::Text, 20});
    d.push_back({13, "SPB", "SPB", f});
  }
  d.push_back({14, "GECB", "GeCB", {{"UB004", "se_NazevSoub", "Název souboru", K::Text, 4}}});
  d.push_back({15, "HYPO", "Hypo",
               {{"UB083", "cb_TypVystupuHYPO", "Typ výstupních dat", K::Choice, 0,
                 {"1...HYPO Gemini", "2...HYPO Multicash", "3...HYPO krizové CSV"}},
                {"UB138", "se_MultiCAvizoHYPO", "Avizo", K::Text, 30},
                {"UB139", "se_MultiCNahradaJmenHYPO", "Náhrada jména", K::Text, 20}}});
  d.push_back({16, "Volk", "Volk", {}});
  // The size is not read for YesNo, Check and Choice fields, hence the 0.
  d.push_back({17, "EXPB", "EXPB",
               {{"UB066", "yn_PuvNazEXPB", "Původní název souboru (MZSPOTX.SES)", K::YesNo, 0}}});
  d.push_back({18, "ZIBA", "ZiBa", {}});
  d.push_back({19, "Ing", "Ing",
               {{"UB067", "se_OznPrikIng1", "Označení příkazce 1", K::Text, 35},
                {"UB068", "se_OznPrikIng2", "Označení příkazce 2", K::Text, 35},
                {"UB069", "se_OznPrikIng3", "Označení příkazce 3", K::Text, 35},
                {"UB070", "se_OznPrikIng4", "Označení příkazce 4", K::Text, 35}}});
  d.push_back({20, "Vub", "Vub", {{"UB080", "se_OznPrikVub", "Označení příkazce", K::Text, 35}}});
  d.push_back({21, "Comb", "Comb", {}});
  d.push_back({22, "RBS", "RBS", {}});
  d.push_back({23, "CSOZ", "CSOZ",
               {{"UB092", "se_SwiftCSOZ", "Swift (BIC) kód příkazce", K::Text, 11},
                {"UB093", "se_OznPrikCSOZ1", "Označení příkazce 1", K::Text, 35},
                {"UB094", "se_OznPrikCSOZ2", "Označení příkazce 2", K::Text, 35},
                {"UB095", "se_OznPrikCSOZ3", "Označení příkazce 3", K::Text, 35},
                {"UB096", "se_OznPrikCSOZ4", "Označení příkazce 4", K::Text, 35}}});
  d.push_back({24, "OBRB", "OBRB", {}});
  d.push_back({25, "DEUB", "DEUB",
               {{"UB135", "cb_TypVystupuDEUB", "Výstup CSV / XML", K::Choice, 0, {"1...CSV", "2...XML"}}}});
  d.push_back({26, "PPF", "PPF", {}});
  // FIO has the client name and the file interval under its own keys, without the rest of the ABO
  // block. The interval keys also stand in IntervalKeys and RoleOf.
  d.push_back({27, "FIO", "FIO",
               {{"UB117", "se_NazKlientFIO", "Název klienta", K::Text, 20, {}, "Záznam UHL1"},
                {"UB118", "ne_IntFirstFIO", "Interval soub.- začátek", K::Number, 999},
                {"UB120", "ne_IntLastFIO", "Interval soub.- konec", K::Number, 999},
                {"UB119", "ne_IntStartFIO", "První číslo souboru", K::Number, 999}}});
  d.push_back({28, "RFBZ", "RFBZ",
               {{"UB127", "se_SwiftRFBZ", "Swift (BIC) kód příkazce", K::Text, 11},
                {"UB128", "se_OznPrikRFBZ1", "Označení příkazce 1", K::Text, 35},
                {"UB129", "se_OznPrikRFBZ2", "Označení příkazce 2", K::Text, 35},
                {"UB130", "se_OznPrikRFBZ3", "Označení příkazce 3", K::Text, 35},
                {"UB131", "se_OznPrikRFBZ4", "Označení příkazce 4", K::Text, 35},
                {"UB132", "ne_RozlisRFBZ", "Rozlišující číslo souboru", K::Number, 999}}});
  d.push_back({29, "ČNB", "CNB",
               {{"UB133", "se_IdentKodKlientaCNB", "Identifikační kód klienta", K::Text, 4},
                {"UB134", "ne_PoradiCNB", "Pořadí souboru aktuální den", K::Number, 999}}});
  d.push_back({30, "EXPO", "EXPO", {}});
  d.push_back({31, "HSBC", "HSBC", {}});
  return d;
}

}  // namespace

// Built on the first call and unchanged afterwards. The forms keep pointers to entries and their
// fields, which stay valid because the vector is static and const.
const std::vector<TParamFormDef>& BankParamFormDefs() {
  static const std::vector<TParamFormDef> defs = MakeDefs();
  return defs;
}

// Gives nullptr for a type without a form, such as 2; the form's constructor turns that into an
// exception.
const TParamFormDef* BankParamFormDef(int bank_type) {
  // Taken by reference, since the address returned must be that of the table's entry and not of a
  // loop copy.
  for (const TParamFormDef& d : BankParamFormDefs())
    if (d.bank_type == bank_type) return &d;
  return nullptr;
}

}  // namespace pel::payments::forms
