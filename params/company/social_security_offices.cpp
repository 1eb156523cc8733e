#include "params/company/social_security_offices.h"

#include <array>

namespace pel::params {
namespace {

struct Office {
  int code;
  const char* name;
};

// In the order of the registration forms; the first equal code wins.
constexpr std::array<Office, 89> kOffices{{
    {110, "Praha 10"},
    {111, "Praha 1"},
    {112, "Praha 2"},
    {113, "Praha 3"},
    {114, "Praha 4"},
    {115, "Praha 5"},
    {116, "Praha 6"},
    {117, "Praha 7"},
    {118, "Praha 8"},
    {119, "Praha 9"},
    {121, "Jihozápadní Město"},
    {122, "Modřany"},
    {123, "Praha 23 - Jižní Město"},
    {220, "Benešov"},
    {221, "Beroun"},
    {222, "Kladno"},
    {223, "Kolín"},
    {224, "Kutná Hora"},
    {225, "Mělník"},
    {226, "Mladá Boleslav"},
    {227, "Nymburk"},
    {228, "Praha - východ"},
    {229, "Praha - západ"},
    {230, "Příbram"},
    {231, "Rakovník"},
    {332, "České Budějovice"},
    {333, "Český Krumlov"},
    {334, "Jindřichův Hradec"},
    {335, "Pelhřimov"},
    {336, "Písek"},
    {337, "Prachatice"},
    {338, "Strakonice"},
    {339, "Tábor"},
    {440, "Domažlice"},
    {441, "Cheb"},
    {442, "Karlovy Vary"},
    {443, "Klatovy"},
    {444, "Plzeň - město"},
    {445, "Plzeň - jih"},
    {446, "Plzeň - sever"},
    {447, "Rokycany"},
    {448, "Sokolov"},
    {449, "Tachov"},
    {550, "Česká Lípa"},
    {551, "Děčín"},
    {552, "Chomutov"},
    {553, "Jablonec nad Nisou"},
    {554, "Liberec"},
    {555, "Litoměřice"},
    {556, "Louny"},
    {557, "Most"},
    {558, "Teplice"},
    {559, "Ústí nad Labem"},
    {660, "Havlíčkův Brod"},
    {661, "Hradec Králové"},
    {662, "Chrudim"},
    {663, "Jičín"},
    {664, "Náchod"},
    {665, "Pardubice"},
    {666, "Rychnov nad Kněžnou"},
    {667, "Semily"},
    {668, "Svitavy"},
    {669, "Trutnov"},
    {670, "Ústí nad Orlicí"},
    {771, "Blansko"},
    {772, "Brno - město"},
    {773, "Brno - venkov"},
    {774, "Břeclav"},
    {775, "Zlín"},
    {776, "Hodonín"},
    {777, "Jihlava"},
    {778, "Kroměříž"},
    {779, "Prostějov"},
    {780, "Třebíč"},
    {781, "Uherské Hradiště"},
    {782, "Vyškov"},
    {783, "Znojmo"},
    {784, "Žďár nad Sázavou"},
    {884, "Jeseník"},
    {885, "Bruntál"},
    {886, "Frýdek - Místek"},
    {887, "Karviná"},
    {888, "Nový Jičín"},
    {889, "Olomouc"},
    {890, "Opava"},
    {891, "Ostrava - město"},
    {892, "Přerov"},
    {893, "Šumperk"},
    {894, "Vsetín"},
}};

}  // namespace

std::string SocialSecurityOfficeName(int number) {
  for (const Office& o : kOffices)
    if (o.code == number) return o.name;
  return {};
}

std::string RegistrationChangeKindText(std::uint8_t kind) {
  switch (kind) {
    case 1: return "Jméno";
    case 10: return "Adresa";
    case 11: return "Jm,Adr";
    case 100: return "AdrČR";
    case 101: return "Jm,AdrČR";
    case 111: return "Jm,Adr,AdrČR";
    default: return {};
  }
}

}  // namespace pel::params
