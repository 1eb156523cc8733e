#include "payrolldata/functions/PayrollFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>

#include "core/anonym/anon_placeholders.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/functions/RetirementDate.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "base/files/CompanyPeriod.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/Data_obj.h"
#include "records/builtin/classifications.h"
#include "records/builtin/start_lists.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

namespace {



std::string Trim(std::string_view s) { return core::TrimSpaces(s); }

std::string Join(std::string_view a, std::string_view b, std::string_view sep) {
  const std::string x = Trim(a), y = Trim(b);
  if (!x.empty() && !y.empty()) return x + std::string(sep) + y;
  return x.empty() ? y : x;
}

bool OneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

bool IsHourlyWageForm(int code) { return code == 1; }
bool IsDecimalRateType(int t) { return t >= 0 && t <= 31 && OneOf(t, {1, 6, 8, 11, 14, 20}); }

bool IsKnownEducationCode(std::string_view letter, bool allow_empty) {
  const std::string l = core::utf8_upper(Trim(letter));
  if (l == "-") return allow_empty;
  for (const std::string& e : records::EducationPickList())
    if (e.substr(0, e.find("...")) == l) return true;
  return false;
}

bool IsKnownDistrictCode(std::string_view code, bool allow_empty) {
  const std::string c = core::utf8_upper(Trim(code));
  if (c.empty() || c == "-" || c == "--") return allow_empty;
  for (const auto& [district, name] : records::ShippedDistricts())
    if (c == district) return true;
  return false;
}

bool IsKnownPositionInEmployment(int code, bool allow_zero) {
  if (code == 0) return allow_zero;
  return OneOf(code, {1111, 1112, 1121, 1122, 1211, 1212, 1311, 1313, 1320, 1410});
}

const std::vector<std::string>& EducationCodeList() { return records::EducationPickList(); }

const std::vector<std::string>& DistrictCodeList() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (const auto& [district, name] : records::ShippedDistricts()) l.push_back(district + "..." + name);
    return l;
  }();
  return list;
}

std::string EducationLevelName(std::string_view letter) {
  const std::string l = std::string(letter);
  if (l.empty() || l == " " || l == "-" || l[0] == '\0') return {};
  const std::string code = core::utf8_upper(l);
  for (const std::string& e : records::EducationPickList()) {
    const std::size_t dots = e.find("...");
    if (e.substr(0, dots) == code) return e.substr(dots + 3);
  }
  return {};
}

int WageListUItemIndex(std::string_view name) {
  const std::string n = core::utf8_substr(name, 0, 50);
  static const char* const items[] = {"u_UtvarMes", "u_NaklStrMes", "u_Vykon", "u_KZAM"};
  for (int i = 0; i < 4; ++i)
    if (n == items[i]) return i + 1;
  return 0;
}

std::string JoinNameParts(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  std::string out = Join(a, b, " ");
  for (std::string_view part : {c, d}) {
    const std::string p = Trim(part);
    if (!p.empty()) out += " " + p;
  }
  return core::utf8_substr(out, 0, 20);
}

bool ParseHoursText(std::string& text, double& value) {
  value = -1;
  std::string s;
  for (char c : Trim(text))
    if (c != ' ') s += c;
  if (s.empty() || s == ":" || s == ".") return false;
  for (char& c : s)
    if (c == ':' || c == ',' || c == '.') c = '.';
  double v = -1;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) v = -1;
  if (v > 24 || v < 0) {
    text.clear();
    value = -1;
    return true;
  }
  value = v;
  return true;
}

bool RestoreFileLabels(const std::function<bool()>& relabel_master) {
  // Each step reports its own failures; the row goes on regardless.
  const std::function<bool()> steps[] = {
      relabel_master,
      [] { return RelabelMonthlyItemsFile(true); },
      [] { return RelabelScheduleFile(true); },
      [] { return ResetAdvanceChangesFile(true); },
      [] { return RelabelWageListFile(true); },
      [] { return ResetGrossWageFile(true); },
      [] { return ResetSickPayCompensationFile(true); },
      [] { return RelabelHolidayDrawFile(true); },
  };
  try {
    for (const std::function<bool()>& step : steps)
      if (step) (void)step();
  } catch (const std::exception& e) {
    platform::show_message("Info", std::string("Obnova jmenovek se nezdařila chyba :") + e.what(), 'E');
    return false;
  }
  platform::show_message("Info", "Obnova jmenovek byla v pořádku provedena.", 'I');
  return true;
}

}  // namespace pel::payrolldata
