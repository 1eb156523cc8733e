#include "sickleave/records/BenefitKinds.h"

#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave {
namespace {

int month_index(core::TYPOBDOBI p) { return p.ROK * 12 + (p.MES - 1); }

void refuse(const std::string& text) { platform::show_message("Nelze vytvořit", text, 'E'); }

}  // namespace

std::string BenefitKindCode(int benefit_kind) {
  switch (benefit_kind) {
    case 0: return "NEM";
    case 2: return "OSE";
    case 3: return "PPM";
    case 4: return "VPM";
    case 5: return "OPP";
    case 6: return "DLO";
    default: return {};
  }
}

const std::vector<std::string>& BenefitKindNumberList() {
  static const std::vector<std::string> list = {
      "0...Nemocenské (NEM)", "1...Nevyplněno", "2...Ošetřovné (OSE)", "3...Peněžitá pomoc v mateřství (PPM)",
      "4...Vyrovnávací příspěvek v těhotenství a mateřství (VPM)", "5...Otcovská (OPP)",
      "6...Dlouhodobé ošetřovné (DLO)"};
  return list;
}
const std::vector<std::string>& BenefitKindCodeList() {
  static const std::vector<std::string> list = {
      "NEM...Nemocenské", "-...Nevyplněno", "OSE...Ošetřovné", "PPM...Peněžitá pomoc v mateřství",
      "VPM...Vyrovnávací příspěvek v těhotenství a mateřství", "OPP...Otcovská", "DLO...Dlouhodobé ošetřovné"};
  return list;
}
const std::vector<std::string>& OtherBenefitKindList() {
  static const std::vector<std::string> list = {"-...Nevyplněno", "DLO...Dlouhodobé ošetřovné", "OSE...Ošetřovné",
                                                "PPM...Peněžitá pomoc v mateřství", "OPP...Otcovská"};
  return list;
}
const std::vector<std::string>& NursingTypeList() {
  static const std::vector<std::string> list = {"0...OČR: klasické", "1...OČR: prodloužené (kovid, povodně apod.)"};
  return list;
}
const std::vector<std::string>& CreationWayList() {
  static const std::vector<std::string> list = {"eDpn",           "Ručně",
                                                "eDpn akt. eDpn", "eDpn akt. ručního",
                                                "Ruční akt. ručního", "Ruční akt. eDpn"};
  return list;
}
const std::vector<std::string>& IllnessKindList() {
  static const std::vector<std::string> list = {"0...Nemoc", "1...Úraz"};
  return list;
}

bool IsHandMadeCreationWay(int way) { return way == 1 || way == 4 || way == 5; }

bool CheckAttachmentStartMonth(core::TYPDATUM start, bool payroll_computed, std::int16_t& delta,
                               core::TYPOBDOBI period) {
  delta = 0;
  const int s = month_index(core::TYPOBDOBI{start.MES, start.ROK});
  const int p = month_index(period);
  if (s < p) {
    if (s != p - 1) {
      refuse("Začátek nemoci je již starší nežli jeden měsíc, musíte se vrátit zpět do období");
      return false;
    }
    delta = -1;
    return true;
  }
  if (s > p) {
    if (s != p + 1) {
      refuse("Začátek nemoci je novější o více jak jeden měsíc, musíte zahájit další měsíc zpracování\r"
             "NEBO pokud jste v režimu Změna období, tak se vraťte");
      return false;
    }
    if (payroll_computed) {
      delta = 1;
      return true;
    }
    refuse("Aby šlo vytvořit Přílohu pro nemocenskou, musí být MZDY ve stavu po výpočtu\r"
           "NEBO pokud jste v režimu Změna období, tak se vraťte");
    return false;
  }
  return true;
}

std::string DecisionNumberFixedForm(std::string_view text) { return ZeroPadTo18(text); }

}  // namespace pel::sickleave
