#include "master/kmen/MasterLastId.h"

#include "core/inform/F_Inform.h"

namespace pel::master {

bool CheckMasterLastIdEqual(base::TFileLabel& a, base::TFileLabel& b, const std::string& pair_text, bool& changed,
                            bool repair) {
  if (a.ExtraValue() == b.ExtraValue()) return true;
  if (!pair_text.empty())
    core::InformOk("Chyba", "Údaj \"LastID\" ve jmenovkách souborů kmene se liší\r" + pair_text +
                                (repair ? "\rPo stisku OK údaje opravíme" : "") + "\r" +
                                "Prosíme, informujte co nejdříve naši firmu!");
  if (!repair) return false;
  const std::uint32_t higher = a.ExtraValue() > b.ExtraValue() ? a.ExtraValue() : b.ExtraValue();
  a.SetExtraValue(higher);
  b.SetExtraValue(higher);
  changed = true;
  return true;
}

}  // namespace pel::master
