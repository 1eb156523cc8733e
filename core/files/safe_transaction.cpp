#include "core/files/safe_transaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::core {
namespace fs = std::filesystem;

namespace {

const char* const kNothingChanged = "Akci sice nelze provést, ale vše zůstalo v předchozím stavu";
const char* const kNothingChangedShort = "Akci nelze provést, vše zůstalo v předchozím stavu";
const char* const kDamaged =
    "Akci nelze provést, obnovte buď z diskety nebo jiného archívu\r"
    "Nyní nemusí být (a pravděpodobně NEJSOU) vaše data v pořádku\r";

void inform(const std::string& caption, const std::string& text) { (void)InformOk(caption, text); }

std::string base_folder(std::string_view base) { return FolderPath(TrimSpaces(base)); }

std::string file_name_of(const std::string& path) {
  const auto pos = NativePath(path).rfind('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> items;
  if (list.empty()) return items;
  for (std::string& item : TSplitString(U'\r', list))
    if (!item.empty()) items.push_back(std::move(item));
  return items;
}

std::string join_list(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : "\r") + i;
  return out;
}

std::vector<std::string> expand_files(const std::string& folder, const std::string& name) {
  return split_list(ExpandPathList(FolderPath(folder) + name, ExpandKind::Files, false));
}

bool folder_exists(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(fs::path(NativePath(folder)), ec);
}

bool is_symlink(const std::string& path) {
  struct stat st {};
  std::string p = NativePath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Deletes one data file. A symbolic link goes as a link; a file that a
// running program holds open is refused.
bool remove_data_file(const std::string& path) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISLNK(st.st_mode)) return ::unlink(p.c_str()) == 0 || errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  switch (platform::remove_if_not_held(p)) {
    case platform::RemoveUnheldResult::Removed:
    case platform::RemoveUnheldResult::Missing:
      return true;
    case platform::RemoveUnheldResult::Held:
      return false;
    case platform::RemoveUnheldResult::Failed:
      break;
  }
  // A read-only file of our own: make it writable once, as RemoveFileForce does.
  return RemoveFileForce(p) && !is_symlink(p);
}

// Removes our own backup folder (never entering a link).
bool remove_tree(const std::string& folder) {
  std::error_code ec;
  std::string p = NativePath(folder);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  fs::remove_all(fs::path(p), ec);
  return !ec;
}

std::string backup_folder(const std::string& base, const std::string& sub,
                          const std::string& folder) {
  return base + sub + DropDrivePrefix(FolderPath(folder));
}

void split_items(std::string_view list, std::vector<std::string>& folders,
                 std::vector<std::string>& names) {
  const PathListParts parts = SplitPathListFoldersNames(list);
  folders = parts.folders;
  names = parts.names;
}

std::vector<std::string> split_folders(std::string_view list) {
  std::vector<std::string> out;
  for (const std::string& f : split_list(list)) out.push_back(FolderPath(TrimSpaces(f)));
  return out;
}

// Drops, from the last to the first, entries whose folder is missing or
// whose folder + name matches no file.
void drop_missing(std::vector<std::string>& folders, std::vector<std::string>& names,
                  std::vector<std::string>* targets = nullptr) {
  for (std::size_t i = folders.size(); i-- > 0;) {
    if (folder_exists(folders[i]) && FileMaskExists(FolderPath(folders[i]) + names[i])) continue;
    folders.erase(folders.begin() + static_cast<std::ptrdiff_t>(i));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    if (targets) targets->erase(targets->begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Copies every delete entry into its backup folder; false at the first
// failure, with the entry's folder + name.
bool back_up(const std::string& base, const TSafeCopyLists& lists, std::string& failed) {
  for (std::size_t i = 0; i < lists.delete_folders.size(); ++i) {
    const std::string& folder = lists.delete_folders[i];
    if (!CopyFilesByMask(folder, lists.delete_names[i],
                         backup_folder(base, lists.subfolder, folder), 2, 0)) {
      failed = FolderPath(folder) + lists.delete_names[i];
      return false;
    }
  }
  return true;
}

// Copies delete entries [0, count) back from the backup.
bool copy_back(const std::string& base, const TSafeCopyLists& lists, std::size_t count,
               std::string& failed) {
  for (std::size_t i = 0; i < count && i < lists.delete_folders.size(); ++i) {
    const std::string& folder = lists.delete_folders[i];
    const std::string backup = backup_folder(base, lists.subfolder, folder);
    if (!FileMaskExists(backup + lists.delete_names[i])) continue;
    if (!CopyFilesByMask(backup, lists.delete_names[i], folder, 2, 0)) {
      failed = FolderPath(folder) + lists.delete_names[i];
      return false;
    }
  }
  return true;
}

std::string kept_backup_note(const std::string& base, const TSafeCopyLists& lists) {
  return "\rZáloha smazaných souborů zůstala v adresáři: " + base + lists.subfolder;
}

struct DeleteTexts {
  const char* critical;
  const char* restored;
};

// Deletes every entry's files; at the first failure puts back what was
// deleted. Returns true when all went; otherwise the messages are shown and
// restored says whether everything is back (the backup is then discarded;
// otherwise kept and named).
bool delete_entries(const std::string& base, TSafeCopyLists& lists, bool& restored,
                    const DeleteTexts& texts) {
  restored = false;
  for (std::size_t i = 0; i < lists.delete_folders.size(); ++i) {
    const std::string& folder = lists.delete_folders[i];
    std::vector<std::string> deleted;
    for (const std::string& file : expand_files(folder, lists.delete_names[i])) {
      if (remove_data_file(file)) {
        deleted.push_back(file);
        continue;
      }
      std::string failed;
      bool ok = copy_back(base, lists, i, failed);
      const std::string backup = backup_folder(base, lists.subfolder, folder);
      for (const std::string& d : deleted) {
        if (!ok) break;
        ok = CopyFileChecked(backup, file_name_of(d), folder, file_name_of(d), 2, true);
      }
      if (!ok) {
        inform("Kritická chyba",
               std::string(texts.critical) + file + kept_backup_note(base, lists));
        lists.clear();
        return false;
      }
      restored = true;
      remove_tree(base + lists.subfolder);
      inform("Chyba", std::string(texts.restored) + file);
      lists.clear();
      return false;
    }
  }
  return true;
}

std::string file_date_text(const std::string& path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return {};
  std::tm local{};
  ::localtime_r(&st.st_mtime, &local);
  return DateToDotText(PackDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
}

}  // namespace

void TSafeCopyLists::clear() {
  subfolder.clear();
  delete_folders.clear();
  delete_names.clear();
  copy_source_folders.clear();
  copy_names.clear();
  copy_target_folders.clear();
  copied_files.clear();
}

std::vector<std::pair<std::string, std::string>> SafeCopyBackedUpFiles(std::string_view BaseTempDir,
                                                                     const TSafeCopyLists& lists) {
  const std::string base = base_folder(BaseTempDir);
  std::vector<std::pair<std::string, std::string>> files;
  for (std::size_t i = 0; i < lists.delete_folders.size(); ++i) {
    const std::string backup = backup_folder(base, lists.subfolder, lists.delete_folders[i]);
    for (const std::string& file : expand_files(lists.delete_folders[i], lists.delete_names[i]))
      files.emplace_back(file, backup + file_name_of(file));
  }
  return files;
}

std::vector<std::string> SafeCopyTargets(const TSafeCopyLists& lists) {
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < lists.copy_source_folders.size() && i < lists.copy_target_folders.size(); ++i)
    for (const std::string& source : expand_files(lists.copy_source_folders[i], lists.copy_names[i]))
      targets.push_back(FolderPath(lists.copy_target_folders[i]) + file_name_of(source));
  return targets;
}

std::string DropDrivePrefix(std::string_view path) {
  const std::string p(path);
  if (p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) return p.substr(3);
  std::size_t skip = 0;
  while (skip < p.size() && (p[skip] == '/' || p[skip] == '\\')) ++skip;
  return p.substr(skip);
}

// ---- delete ----------------------------------------------------------------------------

bool SmazBezpecneVrat(std::string_view path_list, std::string_view BaseTempDir,
                      TSafeCopyLists& lists, bool& restored) {
  restored = true;
  lists.clear();
  if (TrimSpaces(BaseTempDir).empty()) {
    inform("Interní chyba",
           std::string("FUNKCE SmazBezpecneVrat - prázdný parametr BaseTempDir\r") +
               kNothingChanged);
    return false;
  }
  const std::string base = base_folder(BaseTempDir);
  split_items(path_list, lists.delete_folders, lists.delete_names);
  if (!CreateUniqueTimeFolder(base, lists.subfolder, kNothingChanged)) {
    lists.clear();
    return false;
  }
  drop_missing(lists.delete_folders, lists.delete_names);
  std::string failed;
  if (!back_up(base, lists, failed)) {
    remove_tree(base + lists.subfolder);
    inform("Chyba", "Nepodařilo se zazálohovat adresář, jehož soubory se mají mazat: \r" +
                        failed + "\r" + kNothingChanged);
    lists.clear();
    return false;
  }
  return delete_entries(
      base, lists, restored,
      {"Nepodařilo se vymazat a poté ani vše vrátit do původního stavu\r"
       "Akci nelze provést, obnovte buď z diskety nebo jiného archívu\r"
       "Nyní nemusí být (a pravděpodobně NEJSOU) vaše data v pořádku\r"
       "Původní chyba - nelze smazat: ",
       "Nepodařilo se vymazat vše potřebné:\r"
       "Akci sice nelze provést, ale vše se podařilo obnovit do původního stavu\r"
       "Původní chyba - nelze smazat: "});
}

bool UndoSmazBezpecneVrat(std::string_view BaseTempDir, TSafeCopyLists& lists) {
  const std::string base = base_folder(BaseTempDir);
  std::string failed;
  if (!copy_back(base, lists, lists.delete_folders.size(), failed)) {
    inform("Kritická chyba", std::string("Nepodařilo se vše vrátit do původního stavu\r") +
                                 kDamaged + "(Nelze zkopírovat do: " + failed + ")" +
                                 kept_backup_note(base, lists));
    lists.clear();
    return false;
  }
  return DeleteSafeCopyTempFolder(base + lists.subfolder, lists);
}

// ---- delete and copy ------------------------------------------------------------------

bool SmazKopirujBezpecneVrat(std::string_view delete_list, std::string_view copy_source_list,
                             std::string_view copy_target_list, std::string_view DleCasuOdkud,
                             std::string_view DleCasuKam, std::string_view BaseTempDir,
                             TSafeCopyLists& lists, const TBeforeReplace& before_replace) {
  if (TrimSpaces(BaseTempDir).empty()) {
    inform("Interní chyba", "FUNKCE SmazKopirujBezpecneVrat - prázdný parametr BaseTempDir");
    return false;
  }
  const std::string base = base_folder(BaseTempDir);
  lists.clear();
  split_items(delete_list, lists.delete_folders, lists.delete_names);
  split_items(copy_source_list, lists.copy_source_folders, lists.copy_names);
  lists.copy_target_folders = split_folders(copy_target_list);
  if (lists.copy_source_folders.size() != lists.copy_target_folders.size()) {
    inform("Interní chyba",
           "Nesouhlasí počet položek \"Odkud\", \"Kam\" ve funkci \"SmazKopirujBezpecneVrat\"");
    lists.clear();
    return false;
  }
  const auto sources_exist = [](const std::vector<std::string>& folders) {
    return folders.empty() || ListDirExOrNotEx(join_list(folders), 1, false);
  };
  const auto report_missing_sources = [](const std::vector<std::string>& folders) {
    inform("Chyba", "Alespoň jeden z adresářů odkud se má kopírovat neexistuje: \r" +
                        join_list(folders) + "\r" + kNothingChangedShort);
  };
  if (!sources_exist(lists.copy_source_folders)) {
    report_missing_sources(lists.copy_source_folders);
    lists.clear();
    return false;
  }
  if (!CreateUniqueTimeFolder(base, lists.subfolder, kNothingChangedShort)) {
    lists.clear();
    return false;
  }
  // From here on a failure before the backup takes the new subfolder away
  // again: it holds nothing yet.
  const auto fail_before_backup = [&]() {
    remove_tree(base + lists.subfolder);
    lists.clear();
    return false;
  };

  if (!TrimSpaces(DleCasuOdkud).empty()) {
    std::vector<std::string> folders, masks;
    split_items(DleCasuOdkud, folders, masks);
    std::vector<std::string> targets = split_folders(DleCasuKam);
    if (folders.size() != targets.size()) {
      inform("Interní chyba",
             "Nesouhlasí počet položek \"DleCasuOdkud\", \"DleCasuKam\" ve funkci "
             "\"SmazKopirujBezpecneVrat\"");
      return fail_before_backup();
    }
    if (!sources_exist(folders)) {
      report_missing_sources(folders);
      return fail_before_backup();
    }
    drop_missing(folders, masks, &targets);
    for (std::size_t i = 0; i < folders.size(); ++i) {
      if (!folder_exists(targets[i])) {
        lists.copy_source_folders.push_back(folders[i]);
        lists.copy_names.push_back(masks[i]);
        lists.copy_target_folders.push_back(targets[i]);
        continue;
      }
      for (const std::string& source : expand_files(folders[i], masks[i])) {
        const std::string name = file_name_of(source);
        const std::string target = targets[i] + name;
        const auto target_rec = GetFileSearchRec(target);
        bool copy = !target_rec.has_value();
        bool replace = false;
        if (target_rec) {
          const auto source_rec = GetFileSearchRec(source);
          if (source_rec) {
            if (target_rec->size == 0) {
              replace = true;
            } else if (std::chrono::floor<std::chrono::seconds>(source_rec->time) !=
                       std::chrono::floor<std::chrono::seconds>(target_rec->time)) {
              replace = InformYesNo("Přepsat soubor jiným?",
                                    "Soubor v archívu: " + name + " má jiné datum ( " +
                                        file_date_text(source) + " )\r" + "než soubor: " + name +
                                        " ( " + file_date_text(target) + " )\r" +
                                        "Chcete soubor na disku přepsat souborem z archívu?",
                                    false) == mrYes;
            }
          }
        }
        if (replace) {
          lists.delete_folders.push_back(targets[i]);
          lists.delete_names.push_back(name);
          copy = true;
        }
        if (copy) {
          lists.copy_source_folders.push_back(folders[i]);
          lists.copy_names.push_back(name);
          lists.copy_target_folders.push_back(targets[i]);
        }
      }
    }
  }

  drop_missing(lists.delete_folders, lists.delete_names);
  drop_missing(lists.copy_source_folders, lists.copy_names, &lists.copy_target_folders);

  std::string failed;
  if (!back_up(base, lists, failed)) {
    remove_tree(base + lists.subfolder);
    inform("Chyba", "Nepodařilo se zazálohovat adresář, jehož soubory se mají mazat: \r" +
                        failed + "\r" + kNothingChangedShort);
    lists.clear();
    return false;
  }
  if (before_replace && !before_replace(base, lists)) {
    remove_tree(base + lists.subfolder);
    lists.clear();
    return false;
  }
  bool restored = false;
  if (!delete_entries(base, lists, restored,
                      {"Nepodařilo se vymazat a poté ani vše vrátit do původního stavu\r"
                       "Akci nelze provést, obnovte buď z diskety nebo jiného archívu\r"
                       "Nyní nemusí být (a pravděpodobně NEJSOU) vaše data v pořádku\r"
                       "Původní chyba - nelze smazat: ",
                       "Nepodařilo se vymazat vše potřebné:\r"
                       "Akci nelze provést, ale vše se podařilo obnovit do původního stavu\r"
                       "Původní chyba - nelze smazat: "}))
    return false;

  for (std::size_t i = 0; i < lists.copy_source_folders.size(); ++i) {
    const std::string& source_folder = lists.copy_source_folders[i];
    const std::string& target_folder = lists.copy_target_folders[i];
    for (const std::string& source : expand_files(source_folder, lists.copy_names[i])) {
      const std::string name = file_name_of(source);
      if (CopyFileChecked(source_folder, name, target_folder, name, 2, true)) {
        lists.copied_files.push_back(FolderPath(target_folder) + name);
        continue;
      }
      const std::string t = FolderPath(target_folder) + name;
      // Take away what the copies brought (exactly the files written, not
      // whatever else matches a mask there), then put the deleted files back.
      bool removed = true;
      for (const std::string& c : lists.copied_files) {
        if (!removed) break;
        removed = remove_data_file(c);
      }
      // The target itself is not touched: a failed copy never leaves a
      // half-written file (copies go through a temporary file), and what
      // stands there was either put back below or never changed.
      const std::string head =
          std::string("Nepodařilo se zkopírovat a poté ani vše vrátit do původního stavu\r") +
          kDamaged;
      if (!removed) {
        inform("Kritická chyba", head + "Původní chyba - nelze zkopírovat do: " + t +
                                     kept_backup_note(base, lists));
        lists.clear();
        return false;
      }
      if (!copy_back(base, lists, lists.delete_folders.size(), failed)) {
        inform("Kritická chyba", head + "Původní chyba - nelze zkopírovat do " + t +
                                     kept_backup_note(base, lists));
        lists.clear();
        return false;
      }
      remove_tree(base + lists.subfolder);
      inform("Chyba",
             "Nepodařilo se zkopírovat\r"
             "Akci nelze provést, ale vše se podařilo obnovit do původního stavu\r"
             "Původní chyba - nelze zkopírovat do: " +
                 t);
      lists.clear();
      return false;
    }
  }
  return true;
}

bool UndoSmazKopirujBezpecneVrat(std::string_view BaseTempDir, TSafeCopyLists& lists) {
  const std::string base = base_folder(BaseTempDir);
  const std::string head = std::string("Nepodařilo se vše vrátit do původního stavu\r") + kDamaged;
  for (const std::string& file : lists.copied_files) {
    if (!remove_data_file(file)) {
      inform("Kritická chyba",
             head + "(Nelze smazat: " + file + ")" + kept_backup_note(base, lists));
      lists.clear();
      return false;
    }
  }
  std::string failed;
  if (!copy_back(base, lists, lists.delete_folders.size(), failed)) {
    inform("Kritická chyba",
           head + "(Nelze zkopírovat do: " + failed + ")" + kept_backup_note(base, lists));
    lists.clear();
    return false;
  }
  return DeleteSafeCopyTempFolder(base + lists.subfolder, lists);
}

bool DeleteSafeCopyTempFolder(std::string_view folder, TSafeCopyLists& lists) {
  lists.clear();
  bool safe = false;
  return SmazAdresar(folder, false, safe, "");
}

// ---- folders ----------------------------------------------------------------------------

bool SmazAdresar(std::string_view folder_list, bool ask, bool& safe, std::string_view AdrBezp) {
  const bool safe_mode = safe;
  if (safe_mode && TrimSpaces(AdrBezp).empty()) {
    inform("Interní chyba", "Interní chyba - \"SmazAdresar\" není vyplněn \"AdrBezp\" = TEMP");
    return false;
  }
  // A listed item that is itself a link goes as a link: the tree behind it
  // is not ours to delete.
  std::vector<std::string> roots;
  std::vector<std::string> folders;
  for (const std::string& item : split_list(folder_list)) {
    if (is_symlink(item))
      folders.push_back(FolderPath(item));
    else
      roots.push_back(item);
  }
  for (const std::string& f : split_list(ExpandPathList(join_list(roots), ExpandKind::Folders, true)))
    folders.push_back(FolderPath(f));
  if (folders.empty()) return true;
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    std::string wa = a, wb = b;
    std::replace(wa.begin(), wa.end(), '/', '\\');
    std::replace(wb.begin(), wb.end(), '/', '\\');
    return ComparePathsDeepestFirst(wa, wb) < 0;
  });
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());

  const auto remove_folder = [](const std::string& folder) {
    std::string p = NativePath(folder);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (is_symlink(p)) return ::unlink(p.c_str()) == 0;
    return ::rmdir(p.c_str()) == 0 || errno == ENOENT;
  };

  const int bar = platform::dialog_host().progress_begin("Mazání", -1,
                                                         static_cast<long>(folders.size()) - 1);
  struct BarGuard {
    int handle;
    ~BarGuard() { platform::dialog_host().progress_end(handle); }
  } bar_guard{bar};

  bool ask_more = ask;
  std::vector<std::string> collected;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::string& folder = folders[i];
    const bool link = is_symlink(folder);
    if (!link && !folder_exists(folder)) continue;
    platform::dialog_host().progress_step(bar, folder, static_cast<long>(i));
    if (ask_more) {
      const bool has_files = !link && FileMaskExists(folder + "*.*");
      const int answer =
          has_files ? InformYesAllNo("Smazat adresář i s obsahem?",
                                     "Adresář: " + folder + " není prázdný.\r" +
                                         "Chcete jej smazat i s celým obsahem?",
                                     true)
                    : InformYesAllNo("Smazat adresář?", "Chcete smazat adresář: " + folder + " ?",
                                     true);
      if (answer == mrYesToAll) ask_more = false;
      if (answer != mrYes && answer != mrYesToAll) return false;
    }
    if (safe_mode) {
      collected.push_back(folder);
      continue;
    }
    if (!link && !RemoveFilesByMaskBlankMsg(folder, "*.*", false, true)) return false;
    if (!remove_folder(folder)) return false;
  }
  if (!safe_mode) return true;

  std::vector<std::string> masks;
  for (const std::string& f : collected)
    if (!is_symlink(f)) masks.push_back(f + "*.*");
  TSafeCopyLists lists;
  bool restored = false;
  if (!SmazBezpecneVrat(join_list(masks), AdrBezp, lists, restored)) {
    safe = restored;
    return false;
  }
  struct Removed {
    std::string path;
    std::string link_target;  // empty for a folder
  };
  std::vector<Removed> removed;
  for (const std::string& folder : collected) {
    std::string p = NativePath(folder);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    Removed r{p, {}};
    if (is_symlink(p)) {
      std::error_code ec;
      r.link_target = fs::read_symlink(p, ec).string();
    }
    if (remove_folder(folder)) {
      removed.push_back(r);
      continue;
    }
    inform("Chyba", "Nelze smazat adresář: \r" + folder + "\r" +
                        "(asi jej blokujete - jste v něm nastaveni\r" +
                        "v jiném programu např. Win Commander {obecně - manažer}\r" +
                        "Po stisku tlačítka OK se budeme snažit\r" +
                        "vše vrátit do původního stavu");
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
      std::error_code ec;
      if (it->link_target.empty())
        fs::create_directory(it->path, ec);
      else
        fs::create_symlink(it->link_target, it->path, ec);
    }
    if (UndoSmazBezpecneVrat(AdrBezp, lists)) {
      safe = true;
      inform("Info", "Vše se podařilo vrátit do původního stavu");
    } else {
      safe = false;
    }
    return false;
  }
  return DeleteSafeCopyTempFolder(base_folder(AdrBezp) + lists.subfolder, lists);
}

}  // namespace pel::core
