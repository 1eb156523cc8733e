/*
 * Turns the start and company parameters into the small structs the work-ticket screens work with,
 * and moves two texts between TWtSettings and the module's INI file. CurrentModule and
 * CurrentSupplements keep nothing between calls, so a struct holds the parameters as they stood
 * when it was made. Failures with the INI file come back as empty texts or as false.
 */
#include "worktickets/forms/WtModule.h"

#include <cmath>

#include "core/app/current_user.h"
#include "core/ini/ini_file.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::worktickets::forms {

namespace {

constexpr const char* kSettingsSection = "UkMzdaS";

// The lookup's result is dropped; value starts at 0, and that comes back when the lookup leaves it
// untouched.
double ParamValue(params::TParam& p, const std::string& key) {
  std::string text;
  double value = 0;
  (void)p.GetItemByKey(key, text, value);
  return value;
}

bool IsAmount(int n) { return n == 201 || n == 203 || n == 204 || n == 205 || n == 207 || n == 208 || n == 224; }

}  // namespace

TWtModule CurrentModule() {
  const base::TParamSpust_obj& start = base::StartParams();
  params::TParam& p = params::CompanyParams();
  TWtModule m;
  m.Folders = {start.GetGrossWageDataDir(), start.GetGrossWageIdxDir(), start.GetGrossWageTabDir()};
  m.Computed = p.IsVp013Set();
  m.Label = TWtLabel{p.GetPlantNumber(), p.GetYear(), p.GetMonth(), m.Computed};
  m.VariantCode = p.GetCustomVariantCode();
  std::optional<int> user;
  if (const auto facts = core::CurrentUserFacts()) user = facts->ID;
  m.UserByte = TicketUserByte(user, p.GetParamP048());
  return m;
}

TSupplementParams CurrentSupplements() {
  params::TParam& p = params::CompanyParams();
  TSupplementParams s;
  for (int n = 200; n <= 224; ++n) {
    const double v = ParamValue(p, "P" + std::to_string(n));
    // An entry of 12.5 becomes 1250 for P201, an amount, but 13 for P202, because llround rounds
    // halves away from zero.
    s.Set(n, IsAmount(n) ? std::llround(v * 100) : std::llround(v));
  }
  s.P018 = p.GetCustomVariantCode();
  return s;
}

TWtSettings ReadModuleSettings(const std::string& data_folder) {
  core::IniFile ini;
  TWtSettings s;
  // A settings file that cannot be read leaves both settings empty.
  try {
    if (!ini.Load(JoinPath(data_folder, kModuleSettingsFileName))) {
      // A new TWtSettings has EntryType "0", so it is cleared here; a file that loads but lacks
      // the key still gives "0".
      s.EntryType.clear();
      return s;
    }
  } catch (const std::exception&) {
    s.EntryType.clear();
    return s;
  }
  s.CountedKinds = ini.ReadString(kSettingsSection, "DruhMzProSoucetHodin", "");
  s.EntryType = ini.ReadString(kSettingsSection, "TypZadavaniDazud", "0");
  return s;
}

bool WriteModuleSettings(const std::string& data_folder, const TWtSettings& settings) {
  const std::string path = JoinPath(data_folder, kModuleSettingsFileName);
  core::IniFile ini;
  try {
    // Loading first makes the save start from the file's present content; if that fails, nothing
    // is written.
    if (!ini.LoadIntact(path)) return false;
    ini.WriteString(kSettingsSection, "DruhMzProSoucetHodin", settings.CountedKinds);
    ini.WriteString(kSettingsSection, "TypZadavaniDazud", settings.EntryType);
    return ini.SaveAtomically(path);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pel::worktickets::forms
