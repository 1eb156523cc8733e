#pragma once
// Replacing and deleting data files only as a whole. Before anything is
// deleted, the files concerned are copied into a new time-named subfolder of
// a temporary base folder; the deletions and copies then run in a fixed
// order and the first failure undoes everything done so far from that
// backup. The operations ending in "Vrat" keep the backup after success, so
// that the caller later either commits (DeleteSafeCopyTempFolder) or rolls
// the whole change back (the matching Undo...); the others commit at once.
//
// A data file that a running program holds open (its share-mode lock) is not
// deletable here: pulling it from under that user would lose what he
// writes. Deletions never follow symbolic links: a link is removed as a
// link, and the tree behind it is never entered.
//
// The user sees one of three outcomes: nothing changed ("vše zůstalo v
// předchozím stavu"), everything put back ("vše se podařilo obnovit"), or
// the data may be damaged ("obnovte buď z diskety nebo jiného archívu"); in
// the last case the backup subfolder is kept, since it holds the only copy
// of the deleted files, and the message names it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::core {

// What a "Vrat" operation hands back for its later commit or rollback.
struct TSafeCopyLists {
  std::string subfolder;  // "HHMMSSTT/" below the base folder
  std::vector<std::string> delete_folders;
  std::vector<std::string> delete_names;  // names or masks
  std::vector<std::string> copy_source_folders;
  std::vector<std::string> copy_names;
  std::vector<std::string> copy_target_folders;
  // Every file the copies wrote: what an undo takes away again (and nothing
  // else that happens to match a copy's mask).
  std::vector<std::string> copied_files;
  void clear();
};

// Deletes every file of the path list after a backup; restored tells after a
// failure whether everything was put back.
[[nodiscard]] bool SmazBezpecneVrat(std::string_view path_list, std::string_view BaseTempDir,
                                    TSafeCopyLists& lists, bool& restored);
[[nodiscard]] bool UndoSmazBezpecneVrat(std::string_view BaseTempDir, TSafeCopyLists& lists);

// Heard once the backup of a replace is complete, before its first delete
// (base: the base folder ending with '/'): the caller keeps a journal of the
// replace there, so that a program stopped during it can be undone. Its
// false stops the replace with nothing changed.
using TBeforeReplace = std::function<bool(const std::string& base, const TSafeCopyLists& lists)>;
// The files of a replace's backup: (the file, its copy in the backup).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> SafeCopyBackedUpFiles(std::string_view BaseTempDir,
                                                                                  const TSafeCopyLists& lists);
// Every file the copies of a replace write.
[[nodiscard]] std::vector<std::string> SafeCopyTargets(const TSafeCopyLists& lists);

// Deletes, then copies (each copy source a file or mask, each target a
// folder); by-time items copy only files missing or older at the target
// (asking when the dates differ).
[[nodiscard]] bool SmazKopirujBezpecneVrat(std::string_view delete_list,
                                           std::string_view copy_source_list,
                                           std::string_view copy_target_list,
                                           std::string_view DleCasuOdkud,
                                           std::string_view DleCasuKam,
                                           std::string_view BaseTempDir, TSafeCopyLists& lists,
                                           const TBeforeReplace& before_replace = {});
[[nodiscard]] bool UndoSmazKopirujBezpecneVrat(std::string_view BaseTempDir,
                                               TSafeCopyLists& lists);

// The commit of every "Vrat" operation: clears the lists and removes the
// folder (base + subfolder) with its content.
[[nodiscard]] bool DeleteSafeCopyTempFolder(std::string_view folder, TSafeCopyLists& lists);

// "C:\DATA\X\" -> "DATA\X\"; a native absolute path loses its leading "/".
[[nodiscard]] std::string DropDrivePrefix(std::string_view path);

// Removes every listed folder with its subfolders and files. With asking,
// "Ano", "Ano všem" and "Ne" decide folder by folder. In the safe mode
// (safe = true on entry, AdrBezp the base folder of the backup) the files
// are deleted through SmazBezpecneVrat and put back when a folder cannot be
// removed; safe then says whether everything was restored.
[[nodiscard]] bool SmazAdresar(std::string_view folder_list, bool ask, bool& safe,
                               std::string_view AdrBezp);

}  // namespace pel::core
