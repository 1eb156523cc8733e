/*
 * Supplies a mail list screen with its folder and captions by kind, and with the prepared outputs
 * found in a folder. ScanMailOutputs filters the directory and passes each name with its
 * modification time to MailOutputDisplayText, which has the last word on whether the file is
 * listed.
 */
#include "printtemplates/MailFrameList.h"

#include <sys/stat.h>

#include <filesystem>

namespace pel::printtemplates {

MailFrameKind MailFrameKindOf(int kind) {
  switch (kind) {
    case 17:
      return {"ExportEvid/", "Tisk sestavy", "Naplnit nový výstup ev.listů", "Naplnit výstup ev.listů z disku",
              "Odeslané ev. listy ( období mezd - den.měs.rok vytvoření - pořadí ) :"};
    case 18:
      return {"ExportPotvrzeni/", "Tisk sestavy", "Naplnit nová prohlášení", "Naplnit prohlášení z disku",
              "Odeslaná prohlášení ( období mezd - den.měs.rok vytvoření - pořadí ) :"};
    case 19:
      return {"ExportZadost/", "Tisk sestavy", "Naplnit nové žádosti", "Naplnit žádosti z disku",
              "Odeslané žádosti ( období mezd - den.měs.rok vytvoření - pořadí ) :"};
    case 21:
      return {"ExportOst/", nullptr, nullptr, "Načíst z vybrané odeslané", "Odeslané samostatné sestavy na e-mail:"};
    // Kind 8 shares this case with the unknown kinds and differs only in the folder, so
    // `subfolder` must be checked for null before a path is built from it.
    default:
      return {kind == 8 ? "Export/" : nullptr, "Aktuální sestava výpl. lístků", "Naplnit nový výstup výpl. lístků",
              " Naplnit výstup výpl. lístků z disku ",
              "Odeslané výstupy ( měs./rok výplaty - den.měs.rok vytvoření - pořadí ) :"};
  }
}

std::optional<std::string> MailOutputDisplayText(const std::string& name, std::time_t modified) {
  // The lower bound of 8 keeps name[3] and both two-character cuts inside the name. "001_0226.LEF"
  // modified on 5 March 2026 local time becomes "02/26-05.03.2026-001".
  if (name.size() > 12 || name.size() < 8 || name[3] != '_') return std::nullopt;
  std::tm tm{};
  localtime_r(&modified, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%d.%m.%Y", &tm);
  std::string order = name.substr(0, 3);
  while (order.size() < 3) order.insert(0, "0");
  return name.substr(4, 2) + "/" + name.substr(6, 2) + "-" + date + "-" + order;
}

std::vector<std::pair<std::string, std::string>> ScanMailOutputs(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> out;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The iterator sets `ec` anew, so a folder that cannot be opened skips the loop and gives an
  // empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".LEF") != 0 || !it->is_regular_file(ec)) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;
    if (auto text = MailOutputDisplayText(name, st.st_mtime)) out.emplace_back(*text, it->path().string());
  }
  return out;
}

}  // namespace pel::printtemplates
