/*
 * Moves the choices of the monthly item dialog between the settings file and memory, and turns
 * them into filters. PrepareMonthlyItemSettingsFile yields the path that Load and Save work on;
 * both go through the Read and Write pair, which must agree on section and key names. The column
 * list travels as one slash-separated text. BuildSelectionLists then derives the code and
 * department lists, and SelectionAllows tests single values against them.
 */
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/ini/ini_file.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/GridSettings.h"

namespace pel::editors::overviews {

namespace {

// The default list and the check in DecodeColumnEntries share this text, so the entry is
// recognized by the same spelling it is created with.
constexpr const char* kPracoviste = "Pracoviště";

std::string Key(std::string_view control) { return "Mespol_0_" + std::string(control); }

}  // namespace

std::vector<TColumnEntry> DefaultColumnEntries() {
  return {{false, "Útvar"}, {false, "Osobní číslo"}, {false, "IdZam"}, {false, "Jméno a příjmení"},
          {false, kPracoviste}};
}

// A ticked "Útvar" and an unticked "IdZam" give "/1Útvar/0IdZam/", and an empty list gives "/". An
// entry text must not contain a slash, since decoding splits on it.
std::string EncodeColumnEntries(const std::vector<TColumnEntry>& entries) {
  std::string out = "/";
  for (const auto& e : entries) out += (e.ticked ? "1" : "0") + e.text + "/";
  return out;
}

// Entries keep their stored order, empty parts between slashes are dropped, and a missing final
// slash still yields the last entry. A lone "/" is not an empty text: it gives just the added
// "Pracoviště", not `current`.
std::vector<TColumnEntry> DecodeColumnEntries(std::string_view stored, const std::vector<TColumnEntry>& current) {
  if (stored.empty()) return current;
  std::vector<TColumnEntry> out;
  while (!stored.empty() && stored.front() == '/') stored.remove_prefix(1);
  while (!stored.empty()) {
    const auto end = stored.find('/');
    const std::string_view part = stored.substr(0, end);
    if (!part.empty()) out.push_back({part.front() != '0', std::string(part.substr(1))});
    if (end == std::string_view::npos) break;
    stored.remove_prefix(end + 1);
  }
  if (std::none_of(out.begin(), out.end(), [](const TColumnEntry& e) { return e.text == kPracoviste; }))
    out.push_back({false, kPracoviste});
  return out;
}

// The defaults given here repeat those of the TMonthlyItemChoices members, so a file without these
// keys reads like a fresh object. Change both together.
TMonthlyItemChoices ReadMonthlyItemChoices(const core::IniFile& ini, int company) {
  const std::string section = mainwindow::MainTabSection(company);
  TMonthlyItemChoices c;
  const auto flag = [&](const char* name, bool def) { return ini.ReadBool(section, Key(name), def); };
  const auto text = [&](const char* name) { return ini.ReadString(section, Key(name)); };
  c.ChBPrintSoucty = flag("ChBPrintSoucty", false);
  c.ChBZadal = flag("ChBZadal", false);
  c.ChbOdchylky = flag("ChbOdchylky", true);
  c.ChbSrazky = flag("ChbSrazky", true);
  c.ChbMzdove = flag("ChbMzdove", true);
  c.RBMzdoveVse = flag("RBMzdoveVse", true);
  c.RBSrazkyVse = flag("RBSrazkyVse", true);
  c.RBOdchylkyVse = flag("RBOdchylkyVse", true);
  c.RBUtvarVse = flag("RBUtvarVse", true);
  c.ChbShowZkratky = flag("ChbShowZkratky", false);
  c.EdMzdove = text("EdMzdove");
  c.EdSrazky = text("EdSrazky");
  c.EdOdchylky = text("EdOdchylky");
  c.EdUtvar = text("EdUtvar");
  c.ChListPolozky = DecodeColumnEntries(text("ChListPolozky"), DefaultColumnEntries());
  return c;
}

// Each name has to match the one in ReadMonthlyItemChoices, including the mixed `ChB` and `Chb`
// spellings; a key written under another name would not be read back.
void WriteMonthlyItemChoices(core::IniFile& ini, int company, const TMonthlyItemChoices& c) {
  const std::string section = mainwindow::MainTabSection(company);
  const auto flag = [&](const char* name, bool v) { ini.WriteBool(section, Key(name), v); };
  const auto text = [&](const char* name, const std::string& v) { ini.WriteString(section, Key(name), v); };
  flag("ChBPrintSoucty", c.ChBPrintSoucty);
  flag("ChBZadal", c.ChBZadal);
  flag("ChbOdchylky", c.ChbOdchylky);
  flag("ChbSrazky", c.ChbSrazky);
  flag("ChbMzdove", c.ChbMzdove);
  flag("RBMzdoveVse", c.RBMzdoveVse);
  flag("RBSrazkyVse", c.RBSrazkyVse);
  flag("RBOdchylkyVse", c.RBOdchylkyVse);
  flag("RBUtvarVse", c.RBUtvarVse);
  flag("ChbShowZkratky", c.ChbShowZkratky);
  text("EdMzdove", c.EdMzdove);
  text("EdSrazky", c.EdSrazky);
  text("EdOdchylky", c.EdOdchylky);
  text("EdUtvar", c.EdUtvar);
  text("ChListPolozky", EncodeColumnEntries(c.ChListPolozky));
  text("VerzeVyberuMP", "9.02");
}

// An existing file is returned untouched, under the spelling found on disk. Otherwise the whole
// source file is copied, with the sections of other companies too. The path is returned even when
// nothing was copied, so the file behind it may not exist.
std::string PrepareMonthlyItemSettingsFile(const std::string& global_win_dir, const std::string& payroll_win_dir) {
  const std::string path = global_win_dir + mainwindow::kMainTabFileName;
  const std::string resolved = platform::resolve_path_case(path);
  std::error_code ec;
  if (std::filesystem::exists(resolved, ec)) return resolved;
  const std::string source = platform::resolve_path_case(payroll_win_dir + mainwindow::kMainTabFileName);
  // With an empty folder the source would be the bare file name, looked up in the current
  // directory; the check rules that out. The error_code overloads turn a file system error into
  // "not there" instead of an exception.
  if (!payroll_win_dir.empty() && std::filesystem::is_regular_file(source, ec)) {
    core::IniFile ini;
    // A copy that fails leaves the defaults; the dialog still opens.
    if (ini.Load(source)) (void)ini.SaveAtomically(path);
  }
  return path;
}

TMonthlyItemChoices LoadMonthlyItemChoices(const std::string& path, int company) {
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(path));
  return ReadMonthlyItemChoices(ini, company);
}

bool SaveMonthlyItemChoices(const std::string& path, int company, const TMonthlyItemChoices& choices) {
  return tableview::UpdateSharedIni(path, [&](core::IniFile& ini) { WriteMonthlyItemChoices(ini, company, choices); });
}

// No list and an empty list differ: the first lets everything through, the second nothing. A kind
// whose own box is unticked also gets no list, so hiding that kind is up to whoever reads the
// flag. Departments have no such box and depend on `RBUtvarVse` alone.
TMonthlyItemSelectionLists BuildSelectionLists(const TMonthlyItemChoices& c) {
  const auto list = [](bool chosen, const std::string& text) -> TSelectionList {
    if (!chosen) return std::nullopt;
    return core::ParseIntRangeList(text, true, true);
  };
  TMonthlyItemSelectionLists out;
  out.wage_items = list(c.ChbMzdove && !c.RBMzdoveVse, c.EdMzdove);
  out.deductions = list(c.ChbSrazky && !c.RBSrazkyVse, c.EdSrazky);
  out.deviations = list(c.ChbOdchylky && !c.RBOdchylkyVse, c.EdOdchylky);
  out.departments = list(!c.RBUtvarVse, c.EdUtvar);
  return out;
}

// Values are compared as text after trimming: " 25 " matches "25", but "05" does not match "5".
// The search is linear because numeric order, such as 5, 6, 25, is not text order.
bool SelectionAllows(const TSelectionList& list, std::string_view value) {
  if (!list) return true;
  const std::string v = core::TrimSpaces(std::string(value));
  return std::find(list->begin(), list->end(), v) != list->end();
}

}  // namespace pel::editors::overviews
