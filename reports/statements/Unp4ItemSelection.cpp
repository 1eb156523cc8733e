/*
 * Keeps the texts in which a user assigns wage items to the rows of the statement and turns them
 * into the item lists the statement asks about. The table of boxes ties the parts together: its
 * suffixes form the settings keys and also index the map of texts and the map of lists. Showing
 * the selection loads the company's texts unless they are already held, lets the installed dialog
 * edit a copy, then builds the lists and saves the texts. Texts, lists and dialog live in one
 * state of the current application context, so lists exist only after a show that was not
 * cancelled.
 */
#include "reports/statements/Unp4ItemSelection.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/ini/ini_file.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/GridSettings.h"

namespace pel::reports {

namespace {

constexpr const char* kFileName = "MainTab.ini";

// Company 12 gets section "M12Uc_", so several companies can share one file.
std::string Unp4ItemSelectionSection(int company) { return "M" + std::to_string(company) + "Uc_"; }
std::string Key(const std::string& suffix) { return "OdmenyVyb_0_" + suffix; }

// The texts belong to the company number beside them. Lists without a value mean no confirmed
// choice, which differs from a confirmed choice whose lists are all empty.
struct TSelectionState {
  std::optional<TUnp4ItemTexts> texts;
  int company = -1;
  std::optional<TUnp4ItemLists> lists;
  TUnp4ItemDialog dialog;
};
TSelectionState& Unp4ItemSelectionState() { return base::CurrentAppContext().LayerState<TSelectionState>(); }

// The shared parser reads "5..3" as 3 to 5; a range that runs backwards
// selects nothing here.
bool IsReversedRange(std::string_view entry) {
  const std::size_t dot = entry.find("..");
  if (dot == std::string_view::npos) return false;
  // The whole trimmed side must be a number. With "5x" or an empty side the entry does not count
  // as reversed and is left to the parser.
  const auto number = [](std::string_view t, long& v) {
    const std::string s = core::TrimSpaces(std::string(t));
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
  };
  // Further dots are skipped, so "5...3" is recognised as 5 down to 3 as well.
  std::string_view right = entry.substr(dot + 2);
  while (!right.empty() && right.front() == '.') right.remove_prefix(1);
  long a = 0, b = 0;
  return number(entry.substr(0, dot), a) && number(right, b) && b < a;
}

// "1,5..3,7" becomes "1,7". The comma is added only once there is output, so a dropped first entry
// leaves no leading comma.
std::string WithoutReversedRanges(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(',', from);
    const std::string_view entry = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (!IsReversedRange(entry)) {
      if (!out.empty()) out += ',';
      out += entry;
    }
    if (at == std::string_view::npos) break;
    // After a trailing comma this equals the text's length, which substr still accepts, giving one
    // last empty entry.
    from = at + 1;
  }
  return out;
}

int CurrentCompany() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetCompanyNumber() : 0;
}

}  // namespace

const std::array<TUnp4ItemBox, 16>& Unp4ItemBoxes() {
  // The edit names mix "ed" and "Ed" while the suffixes do not. The maps distinguish case, so look
  // up by suffix.
  static const std::array<TUnp4ItemBox, 16> boxes{{
      {"EdPolozky1", "MZDY A ODMĚNY položky (ř. 3-12) : ",
       "10..17, 19..49,58,59,63..66,68..70,74,79,90,93,94,178", "Pol1"},
      {"ed03", "tarifní mzdy (ř.03) ", "10..16", "Ed03"},
      {"Ed04", "odměny vyplácené pravidelně (ř.04) ", "30..38,41..47,48,49,66,68,70", "Ed04"},
      {"Ed05", "odměny na základě výsledků hospodaření hrazené z nákladů (ř.05) ", "", "Ed05"},
      {"Ed06", "odměny hrazené ze zisku (ř.06) ", "47", "Ed06"},
      {"Ed07", "mimořádné výplaty nevázané na výsledky hospodaření (ř.07) ", "", "Ed07"},
      {"ed08", "příplatky za přesčasovou práci (ř.08) ", "21", "Ed08"},
      {"ed09", "ostatní příplatky a doplatky (ř.09) ", "17,19,20,22..29", "Ed09"},
      {"Ed10", "naturální mzdy vyjádřené v penězích (ř.10) ", "58,59,94,178", "Ed10"},
      {"ed11", "odměny za pracovní pohotovost (ř.11) ", "40", "Ed11"},
      {"EdPolozky2", "NÁHRADY položky(ř. 14-17) : ", "50,52..57,80,81", "Pol2"},
      {"Ed14", "náhrady mzdy za dovolenou (ř.14) ", "52,57", "Ed14"},
      {"Ed15", "náhrady za prostoje a překážky nstr. zaměstnavatele (ř.15) ", "50,55", "Ed15"},
      {"Ed16", "nahrady mzdy za překážky na straně zaměstnance (ř.16) ", "51,53,54,80,81", "Ed16"},
      {"Ed17", "náhrada mzdy svátky (ř.17) ", "56", "Ed17"},
      {"EdDC", "vybraný druh činnosti jen do OON(DPP a DPČ vždy ) + spec. čin.[1,5,4]  -  (ř.02) ", "3,4,7,9",
       "EdDC"},
  }};
  return boxes;
}

TUnp4ItemTexts DefaultUnp4ItemTexts() {
  TUnp4ItemTexts texts;
  for (const TUnp4ItemBox& b : Unp4ItemBoxes()) texts[b.suffix] = b.default_text;
  return texts;
}

TUnp4ItemTexts ReadUnp4ItemTexts(const core::IniFile& ini, int company) {
  TUnp4ItemTexts texts;
  bool rows_empty = true;
  for (const TUnp4ItemBox& b : Unp4ItemBoxes()) {
    const std::string suffix = b.suffix;
    texts[suffix] = ini.ReadString(Unp4ItemSelectionSection(company), Key(suffix), "");
    // "EdDC" counts as a row text here. Rows that were all cleared and saved come back as the
    // defaults at the next read, and stored "Pol1" and "Pol2" are then replaced too.
    if (suffix != "Pol1" && suffix != "Pol2" && !texts[suffix].empty()) rows_empty = false;
  }
  return rows_empty ? DefaultUnp4ItemTexts() : texts;
}

void WriteUnp4ItemTexts(core::IniFile& ini, int company, const TUnp4ItemTexts& texts) {
  const std::string section = Unp4ItemSelectionSection(company);
  // This list must name every suffix of the box table; a box missing here would be read but never
  // kept.
  for (const char* suffix : {"Ed04", "Ed05", "Ed06", "Ed07", "Ed10", "EdDC", "Ed03", "Ed08", "Ed09", "Ed11", "Ed14",
                             "Ed15", "Ed16", "Ed17", "Pol1", "Pol2"}) {
    // A suffix absent from the map is written as empty text, so an older stored value does not
    // survive.
    const auto it = texts.find(suffix);
    ini.WriteString(section, Key(suffix), it == texts.end() ? "" : it->second);
  }
  ini.WriteString(section, Key("VerzeVyberuMP"), "23.01");
}

std::string Unp4SettingsPath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return kFileName;
  const std::string path = sp->GetGlobalWinDir() + kFileName;
  const std::string resolved = platform::resolve_path_case(path);
  std::error_code ec;
  if (std::filesystem::exists(resolved, ec)) return resolved;
  const std::string payroll = sp->GetPayrollWinDir();
  const std::string source = platform::resolve_path_case(payroll + kFileName);
  // With no payroll folder the source would be the bare file name in the working directory, hence
  // the check for an empty folder.
  if (!payroll.empty() && std::filesystem::is_regular_file(source, ec)) {
    core::IniFile ini;
    // A copy that fails leaves the defaults.
    if (ini.Load(source)) (void)ini.SaveAtomically(path);
  }
  // Returned whether or not a file now exists there, so callers must cope with a missing one.
  return path;
}

TUnp4ItemTexts LoadUnp4ItemTexts(const std::string& path, int company) {
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(path));
  return ReadUnp4ItemTexts(ini, company);
}

bool SaveUnp4ItemTexts(const std::string& path, int company, const TUnp4ItemTexts& texts) {
  return tableview::UpdateSharedIni(path, [&](core::IniFile& ini) { WriteUnp4ItemTexts(ini, company, texts); });
}

TUnp4ItemLists BuildUnp4ItemLists(const TUnp4ItemTexts& texts) {
  TUnp4ItemLists lists;
  for (const TUnp4ItemBox& b : Unp4ItemBoxes()) {
    const auto it = texts.find(b.suffix);
    // Every suffix gets an entry, an empty list if its text is missing. Reversed ranges must go
    // before parsing, because the parser would turn them round.
    lists[b.suffix] = it == texts.end() ? std::vector<std::string>{} : core::ParseIntRangeList(WithoutReversedRanges(it->second), true, true);
  }
  return lists;
}

bool Unp4ListHas(const TUnp4ItemLists& lists, const std::string& suffix, int n) {
  const auto it = lists.find(suffix);
  // An unknown suffix answers the same as an item that is not listed.
  if (it == lists.end()) return false;
  const std::string key = std::to_string(n);
  // The lists are sorted as texts by the parser: a plain search, not a
  // binary one over an order that is not numeric.
  return std::find(it->second.begin(), it->second.end(), key) != it->second.end();
}

TUnp4ItemDialog SetUnp4ItemDialog(TUnp4ItemDialog dialog) {
  // The previous dialog is handed back so that a caller can install it again later.
  TUnp4ItemDialog before = std::move(Unp4ItemSelectionState().dialog);
  Unp4ItemSelectionState().dialog = std::move(dialog);
  return before;
}

int ShowUnp4ItemSelection() {
  TSelectionState& s = Unp4ItemSelectionState();
  s.lists.reset();
  const int company = CurrentCompany();
  // Held texts are reused for the same company, so changes made to the file meanwhile are not seen
  // until a reset.
  if (!s.texts || s.company != company) {
    s.texts = LoadUnp4ItemTexts(Unp4SettingsPath(), company);
    s.company = company;
  }
  // The dialog edits a copy; a cancel leaves the held texts as they were.
  TUnp4ItemTexts edited = *s.texts;
  if (s.dialog && !s.dialog(edited)) return kUnp4DialogCancel;
  s.texts = edited;
  s.lists = BuildUnp4ItemLists(edited);
  // Kept at once: a choice that waited for the end of the program would be
  // lost with a program that does not end cleanly. Errors are not told.
  (void)SaveUnp4ItemTexts(Unp4SettingsPath(), company, edited);
  return kUnp4DialogOk;
}

// The pointer leads into the held state: the next show or reset ends its validity.
const TUnp4ItemLists* Unp4ItemLists() { return Unp4ItemSelectionState().lists ? &*Unp4ItemSelectionState().lists : nullptr; }

// The installed dialog stays.
void ResetUnp4ItemSelection() {
  Unp4ItemSelectionState().texts.reset();
  Unp4ItemSelectionState().lists.reset();
  Unp4ItemSelectionState().company = -1;
}

}  // namespace pel::reports
