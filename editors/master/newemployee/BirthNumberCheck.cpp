#include "editors/master/newemployee/BirthNumberCheck.h"

#include <string>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

std::string_view trim_char(std::string_view s, char c) {
  while (!s.empty() && s.front() == c) s.remove_prefix(1);
  while (!s.empty() && s.back() == c) s.remove_suffix(1);
  return s;
}

// Empty, spaces only or the digit 0 only.
bool part_missing(std::string_view part) { return trim_char(part, ' ').empty() || trim_char(part, '0').empty(); }

}  // namespace

bool JeRodCisPouzitoPlusZobrazTytoZam(std::string_view part1, std::string_view part2,
                                      const TBirthNumberLists& lists, bool for_new_employee, bool in_archive,
                                      bool skip_concurrent) {
  if (part_missing(part1) || part_missing(part2)) {
    return core::InformYesNo(
               "Info",
               "U zaměstnance s nevyplněným Rodným číslem (nebo některou jeho částí) nelze provést kontrolu na souběh.\r"
               "Jste si jistí, že zaměstnance nemáte v systému na jiné pozici\r"
               "a chcete jej zavést do systému bez zadaného kompletního Rodného čísla?\r"
               "!! Pokud ho zavedete jako další PP bez RČ, tak nemůžeme ručit za správnost vypočtených mezd !!\r"
               "V případě dotazů kontaktujte naši firmu",
               false) != 6;
  }
  if (in_archive && !for_new_employee) {
    core::InformOk("Interní chyba",
                   "Funkce \"JeRodCisPouzitoPlusZobrazTytoZam\"\rje použita s nepovolenou kombinací argumentů");
    return true;
  }
  pel::master::TExtObjectListKmen* list = in_archive ? lists.archive : lists.master;
  if (list == nullptr) return false;

  std::vector<pel::master::Type_Kmen_obj*> matches;
  const std::int32_t n = list->Count();
  for (std::int32_t i = 0; i < n; ++i) {
    pel::master::Type_Kmen_obj* e = list->RecordAt(i);
    if (e == nullptr) continue;
    const auto m = e->m();
    const std::uint8_t status = m.u8(kmen::PRACSTAV);
    const bool status_matches = in_archive ? status == 50 : status <= 7;
    if (!status_matches || m.text(kmen::RODNECIS1) != part1 || m.text(kmen::RODNECIS2) != part2) continue;
    if (!in_archive && skip_concurrent && m.u8(kmen::SOUBEH) != 0) continue;
    matches.push_back(e);
  }
  if (matches.empty()) return false;

  std::string text;
  if (in_archive) {
    text =
        "Zaměstnance s tímto rodným číslem jsme našli v archívu.\r"
        "Po odkliknutí zobrazíme seznam možností. Po jeho zavření\r"
        "zvažte možnost tohoto zaměstnance zavést z archívu;\r"
        "použijí se jeho osobní data a nemusíte je zadávat ručně.\r"
        "V případě dotazů kontaktujte naši firmu";
  } else if (for_new_employee) {
    text =
        "Toto rodné číslo již bylo NEBO je zavedeno.\r"
        "Po odkliknutí zobrazíme seznam možností. Po jeho zavření\r"
        "důrazně doporučujeme použít možnost Opakovaný PP NEBO Souběžný PP,\r"
        "vybrat si tohoto zaměstnance ze seznamu a použít jej.\r"
        "V případě dotazů kontaktujte naši firmu";
  } else {
    text =
        "Zaměstnanec se stejným rodným číslem již je zaveden.\r"
        "Po odkliknutí zobrazíme seznam možností. Po jeho zavření\r"
        "důrazně doporučujeme nastavit souběh - vybrat si,\r"
        "některého zaměstnance (z předtím zobrazeného seznamu) a použít jej.\r"
        "V případě dotazů kontaktujte naši firmu";
  }
  core::InformOk("Info", text);
  if (lists.show_matches) lists.show_matches(matches);
  return true;
}

}  // namespace pel::editors::master
