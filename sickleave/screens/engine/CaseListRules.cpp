/*
 * Holds the decisions behind the sick-leave case list apart from its window. RunCaseListLoop
 * drives import, display and closing through callbacks, and ReimportEarly2025Notices copies files
 * once, guarded by a marker file. The remaining functions compute their answer from their
 * arguments alone: the edit right with its message, the download status, the month overlap, the
 * tab filter and a date text turned year first. TabKeepsCase relies on CaseOverlapsMonth for its
 * two month tabs.
 */
#include "sickleave/screens/engine/CaseListRules.h"

#include <filesystem>
#include <system_error>

#include "core/app/message_box.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/files/shared_file.h"

namespace pel::sickleave::screens {

namespace fs = std::filesystem;

// Each callback may be empty and is then skipped; without a close callback the loop runs once. The
// import is repeated on every reopening, so the list shown again includes newly arrived files.
void RunCaseListLoop(const std::function<void()>& import, const std::function<void()>& show,
                     const std::function<bool()>& close) {
  do {
    try {
      if (import) import();
    } catch (...) {
      core::ShowInfoBox(kCaseListImportFailed, 'W');
    }
    try {
      if (show) show();
    } catch (...) {
      // The list is freed even when showing it failed. The answer of close is dropped here,
      // because the exception leaves the loop and no reopening can follow.
      if (close) (void)close();
      throw;
    }
  } while (close && close());
}

bool ReimportEarly2025Notices(const std::string& dzdpn_dir, const std::string& dzdpn25_dir) {
  const std::string used = core::FolderPath(dzdpn_dir) + kUsedXmlFolder + "/";
  std::error_code ec;
  // Both cases count as success, as there is nothing to copy. The marker is looked for in the
  // older folder, so the work is done once per that folder, whatever the target is.
  if (!fs::is_directory(used, ec) || fs::exists(used + kEarly2025Marker, ec)) return true;
  const std::string target = core::FolderPath(dzdpn25_dir);
  fs::create_directories(target, ec);
  std::vector<std::string> names;
  try {
    names = core::ListDirEntries(used, "20250*.xml", core::ExpandKind::Files);
  } catch (...) {
    // Returns before the marker is written, so the next call tries the listing again.
    core::ShowInfoBox("Chyba přenačtení xml neschopenek, kontaktujte Kovra, s.r.o.", 'E');
    return false;
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (it->size() < 8) continue;
    int code = 0;
    // The first eight characters of the name are read as a number in year, month, day order; a
    // name that does not start with such a number is passed over.
    const std::int32_t day = core::ValIntBlankZero(it->substr(0, 8), code);
    if (code != 0) continue;
    // Comparing the numbers compares the dates: 20250210 is copied, 20250211 is not, although the
    // pattern lists both.
    if (day > 20249999 && day <= 20250210) (void)core::CopyFileChecked(used, *it, target, *it, 2, true);
  }
  std::string list;
  for (const std::string& n : names) list += n + "\r\n";
  // The marker comes last, so a run broken off earlier leaves none and the next call starts over.
  // It lists all names found, also those outside the date range, and the result of this write is
  // the result of the function.
  return platform::write_file_atomically(used + kEarly2025Marker, std::vector<std::uint8_t>(list.begin(), list.end()));
}

EditAccess SickLeaveEditAccess(EditAction action, int access_state) {
  struct Texts {
    const char* aux;
    const char* period;
    const char* refusal;
  };
  // One row per EditAction, in the order of its enumerators, since the action's number is the
  // index. A new action needs its row at the same position; Cancel, for example, has the value 1
  // and takes the second row.
  static const Texts kTexts[] = {
      {"Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na "
       "období zpracování a \"jiné-slepé\" větvi dat. Buďte si prosím jistí, že chcete přidat eNeschopenku",
       "Jste v režimu \"Změna období\". eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete přidat eNeschopenku",
       "Nelze přidávat - nemáte pravděpodobně práva pro přidání Dpn záznamů"},
      {"Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na "
       "období zpracování a \"jiné-slepé\" větvi dat. Buďte si prosím jistí, že chcete stornovat eNeschopenku",
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete stornovat eNeschopenku",
       "Nelze smazat - nemáte pravděpodobně práva pro storno Dpn záznamů"},
      {"Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na "
       "období zpracování a \"jiné-slepé\" větvi dat. Buďte si prosím jistí, že chcete smazat eNeschopenku",
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete smazat eNeschopenku",
       "Nelze smazat - nemáte pravděpodobně práva pro smazání Dpn záznamů"},
      {"Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi. Buďte si "
       "prosím jistí, že chcete vystavit Ukončení eNeschopenky",
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi. Buďte si prosím jistí, že "
       "musíte vystavit Ukončení eNeschopenky",
       "Nelze vystavit Ukončení - nemáte pravděpodobně práva pro Ukončení Dpn záznamů"},
      {"Jste v režimu \"Pomocný výpočet, editace\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi. Buďte si "
       "prosím jistí, že chcete vystavit Přílohu eNeschopenky",
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi. Buďte si prosím jistí, že "
       "musíte vystavit Přílohu eNeschopenky",
       "Nelze vystavit Přílohu - nemáte pravděpodobně práva pro Přílohy Dpn záznamů"},
  };
  const Texts& t = kTexts[static_cast<int>(action)];
  switch (access_state) {
    case 0:
      return {true, ""};
    case 1:
      return {true, t.aux};
    case 4:
      return {true, t.period};
    // Any state not listed above refuses, so a new access state grants nothing until it gets its
    // own case.
    default:
      return {false, t.refusal};
  }
}

DownloadStatus SickLeaveDownloadStatus(const std::vector<std::string>& lines,
                                       const std::function<std::string(double)>& format) {
  // A missing line and one that is not a number both give 0, which the callers below treat as no
  // time known.
  const auto value = [&](std::size_t i) {
    if (i >= lines.size()) return 0.0;
    int code = 0;
    const double v = core::ValReal(core::TrimSpaces(lines[i]), code);
    return code == 0 ? v : 0.0;
  };
  // The number of lines tells the outcome: three or more mean a failed download, whose time is in
  // the first line. With fewer, the second line holds the time of the last download; a log of one
  // line or none therefore gives an empty text and no error.
  if (lines.size() >= 3) {
    const double failed = value(0);
    if (failed > 0) return {"Chyba při automatickém stažení e-neschopenek (" + format(failed) + ").", true};
    return {"Chyba při automatickém stažení e-neschopenek.", true};
  }
  const double last = value(1);
  if (last > 0) return {"Poslední stažení e-neschopenek proběhlo: " + format(last), false};
  return {"", false};
}

bool CaseOverlapsMonth(core::TYPDATUM start, core::TYPDATUM end, int month, int year) {
  // Counting months from year 0 makes neighbouring months differ by 1 across a year's end:
  // December 2024 is 24300, January 2025 is 24301. A case from 28 December to 3 January thus
  // overlaps both.
  const int m = year * 12 + month;
  const auto months = [](core::TYPDATUM d) { return d.ROK * 12 + d.MES; };
  const bool end_ok = core::IsEmptyDate(end) || months(end) >= m;
  const bool start_ok = core::IsEmptyDate(start) || months(start) <= m;
  return end_ok && start_ok;
}

bool TabKeepsCase(int tab, const TabCase& c, core::TYPDATUM today, core::TYPDATUM processing_first) {
  const auto days_since = [&](core::TYPDATUM d) { return core::DaysFromToByCompare(d, today); };
  switch (tab) {
    case 1:
      return core::IsEmptyDate(c.end);
    case 2:
      return !core::IsEmptyDate(c.end);
    case 3:
      // A case without a date of last change stays on both recent-change tabs rather than
      // vanishing from them.
      return core::IsEmptyDate(c.last_change) || days_since(c.last_change) <= 31;
    case 4:
      return core::IsEmptyDate(c.last_change) || days_since(c.last_change) <= 7;
    case 5:
    case 6: {
      // Tab 5 takes the processing month, tab 6 the one after it. A case without a start is kept
      // before the overlap is asked, so its end is not looked at, whereas CaseOverlapsMonth itself
      // would still test it.
      const core::TYPDATUM m = tab == 5 ? processing_first : core::MonthAfter(processing_first);
      return core::IsEmptyDate(c.start) || CaseOverlapsMonth(c.start, c.end, m.MES, m.ROK);
    }
    default:
      return true;
  }
}

std::string YearFirstDate(const std::string& text) {
  // Tests the length and the two dots, not the digits. "05.03.2025" becomes "2025.03.05", a form
  // whose text order is also its date order.
  if (text.size() == 10 && text[2] == '.' && text[5] == '.')
    return text.substr(6, 4) + "." + text.substr(3, 2) + "." + text.substr(0, 2);
  return text;
}

}  // namespace pel::sickleave::screens
