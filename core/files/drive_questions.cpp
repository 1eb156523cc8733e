/*
 * Resolves a drive letter to a folder through the platform's drive map and answers questions about
 * that folder: free space, kind and state. The dialogues are loops over GetDriveState: ensure
 * shows the question that fits the current state and, once the user agrees, reads the state again,
 * so a changed diskette is noticed on the next round. PrepareFloppy first gets a diskette through
 * ensure and then tests writing or looks for the wanted files. SmazDisk empties a diskette and is
 * also one of the ways out that ensure offers. No state is kept between calls; the letter is
 * resolved again wherever a path is needed.
 */
#include "core/files/drive_questions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drive_info.h"
#include "platform/drives/drives.h"

namespace pel::core {
namespace fs = std::filesystem;

namespace {

// The answer ends in "/", so callers append a name directly: a root "/mnt/a" and a name "x.txt"
// give "/mnt/a/x.txt". An empty root is passed on as it is, because adding the slash would turn it
// into the root of the whole file system.
std::optional<std::string> root_of(char letter) {
  auto root = platform::drive_map().root_of_drive(letter);
  if (root && !root->empty() && root->back() != '/') *root += '/';
  return root;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_floppy_letter(char letter) { return upper(letter) == 'A' || upper(letter) == 'B'; }

std::string letter_text(char letter) { return std::string(1, letter); }

int ok_cancel(const std::string& caption, const std::string& text) {
  return InformOkCancel(caption, text);
}

// What is on the medium, one name a line: the look at the diskette that
// the file-open dialog gave.
void show_content(const std::string& root) {
  std::string names;
  for (const std::string& n : ListDirEntries(root, "*.*", ExpandKind::FoldersAndFiles))
    names += n + "\r";
  InformOk("Obsah diskety", names.empty() ? std::string("(prázdná)") : names);
}

}  // namespace

// Rounds to the nearest megabyte rather than down: 1572864 bytes are 1.5 MB and give 2. A result
// of 0 can mean an unmapped letter, a failed query or less than half a megabyte free.
std::int64_t FreeDiskSpaceMB(char letter) {
  if (letter == '\\') return 1000;
  const auto root = root_of(letter);
  if (!root) return 0;
  const auto bytes = platform::free_bytes(*root);
  if (!bytes) return 0;
  return static_cast<std::int64_t>(std::llround(static_cast<double>(*bytes) / 1048576.0));
}

int DriveTypeOf(char letter) {
  if (letter == '\\') return 4;
  const auto root = root_of(letter);
  if (!root) return 1;
  std::error_code ec;
  // A mapped root that is not there, such as a medium that is not mounted, is reported like a
  // letter without a mapping. The error code overload keeps a failing lookup from throwing.
  if (!fs::is_directory(*root, ec)) return 1;
  switch (platform::file_system_kind(*root)) {
    case platform::FileSystemKind::Remote: return 4;
    case platform::FileSystemKind::Optical: return 5;
    case platform::FileSystemKind::Memory: return 6;
    case platform::FileSystemKind::Local: return 3;
    case platform::FileSystemKind::Unknown: return 0;
  }
  return 0;
}

// The state comes from two steps: stat tells a missing root (not ready) from other failures
// (error), then opening the directory shows whether it can be read at all. The iterator leaves out
// "." and "..", so one that is already at its end means an empty medium; a hidden file counts as
// content.
int GetDriveState(char letter) {
  if (letter == '\\') return kDriveHasContent;
  const auto root = root_of(letter);
  if (!root) return kDriveNotReady;
  struct stat st {};
  if (::stat(root->c_str(), &st) != 0)
    return (errno == ENOENT || errno == ENOTDIR) ? kDriveNotReady : kDriveError;
  if (!S_ISDIR(st.st_mode)) return kDriveError;
  std::error_code ec;
  fs::directory_iterator it(*root, ec);
  if (ec) return kDriveError;
  return it == fs::directory_iterator() ? kDriveEmpty : kDriveHasContent;
}

int FormatDriveDialog(int, int, int) { return -1; }

// Maps the dialog's code to a message and a result: -3, -2 and -1 are failures and any other value
// counts as success. As FormatDriveDialog returns -1, the call ends in the "not done" message and
// false.
bool FormatFloppy(char letter) {
  const int r = FormatDriveDialog(upper(letter) == 'B' ? 1 : 0, 65535, 1);
  switch (r) {
    case -3: InformOk("Chyba", "Disketu nelze zformátovat"); return false;
    case -2: InformOk("Info", "Přerušili jste formátování diskety"); return false;
    case -1: InformOk("Info", "Formátování nebylo provedeno nebo chyba"); return false;
    default: InformOk("OK", "Disketa byla zformátována"); return true;
  }
}

namespace {

// Inside the switch, "continue" belongs to the outer loop and leads to a new GetDriveState, while
// leaving a case without it returns. So the function returns true only from a state just read, not
// because the user pressed OK.
bool ensure(char letter, bool need_empty) {
  if (!is_floppy_letter(letter)) {
    InformOk("Interní chyba",
             "Interní chyba - disketa pro nás nemůže mít označení " + letter_text(letter) + ":");
    return false;
  }
  const std::string l = letter_text(letter);
  for (;;) {
    switch (GetDriveState(letter)) {
      case kDriveError:
        if (InformYesNo("Zformátovat disketu?",
                        "Disketa není zformátovaná\rChcete disketu zformátovat?",
                        false) == mrYes &&
            FormatFloppy(letter))
          continue;
        return false;
      case kDriveNotReady:
        if (need_empty) {
          if (ok_cancel("Vložte prázdnou disketu", "Vložte prázdnou disketu do mechaniky " + l +
                                                       ":\ra zvolte OK (nebo Storno)") == mrOk)
            continue;
        } else if (ok_cancel("Vložte disketu", "Vložte disketu do mechaniky " + l +
                                                   ":\ra zvolte OK (nebo Storno)") == mrOk) {
          continue;
        }
        return false;
      case kDriveEmpty:
        return true;
      case kDriveHasContent: {
        if (!need_empty) return true;
        const int r = InformComm(
            "Disketa není prázdná",
            "Disketa není prázdná, můžete si zobrazit obsah (Projít)\rnebo ji celou smazat "
            "(Smazat) nebo akci ukončit (Storno)?.\rPřípadně vložte jinou disketu a zvolte možnost",
            false, {"Projít", "Smazat", "Storno"});
        // The button results follow the order of the captions: mrYes is the listing, mrNo the
        // deletion, and what remains ends the dialogue. After the listing the same question comes
        // back, since the medium still has content.
        if (r == mrYes) {
          if (const auto root = root_of(letter)) show_content(*root);
          continue;
        }
        if (r == mrNo) {
          // A successful deletion is not taken as the answer: the next round has to read
          // kDriveEmpty before true is returned.
          if (SmazDisk(letter)) continue;
          if (InformYesNo("Chyba - použít jinou",
                          "Při mazání diskety došlo k chybě, chcete použít jinou?",
                          true) == mrYes)
            continue;
        }
        return false;
      }
      default:
        if (ok_cancel("Došlo k chybě",
                      (need_empty ? "Vložte prázdnou disketu do mechaniky "
                                  : "Vložte jinou disketu do mechaniky ") +
                          l + ":\ra zvolte OK (nebo Storno)") == mrOk)
          continue;
        return false;
    }
  }
}

}  // namespace

bool EnsureFloppy(char letter) { return ensure(letter, false); }
bool EnsureEmptyFloppy(char letter) { return ensure(letter, true); }

// Each round starts again with the floppy check, because the user may have changed the diskette
// during a question. For writing, the medium must accept a trial folder and the name must be free
// or released for overwriting; for reading, a file matching the name must exist. An empty name
// skips the file test in both directions.
bool PrepareFloppy(char letter, bool need_empty, bool writing, std::string_view name_in) {
  for (;;) {
    if (!(need_empty ? EnsureEmptyFloppy(letter) : EnsureFloppy(letter))) return false;
    const std::string name = TrimSpaces(name_in);
    const auto root = root_of(letter);
    if (!root) return false;
    if (writing) {
      std::string probe;
      // Creating a folder and removing it tests writing on the medium itself, which permission
      // bits alone would not show. The probe name comes back with its "/" and is joined straight
      // to the root. If the removal fails, the medium counts as not writable.
      bool writable = CreateUniqueTimeFolder(*root, probe, "");
      if (writable) {
        bool safe = false;
        writable = SmazAdresar(*root + probe, false, safe, "");
      }
      if (writable) {
        if (name.empty() || !FileMaskExists(*root + name)) return true;
        if (InformYesNo("Smazat soubor?", "Soubor: " + name + " již existuje, chcete jej přepsat?",
                        false) == mrYes)
          return true;
        if (InformYesNo("Vložit jinou disketu?",
                        "Chcete vložit jinou disketu?\rPokud ano, vyjměte nyní původní, vložte "
                        "jinou a pak zvolte ANO",
                        true) == mrYes)
          continue;
        return false;
      }
      if (ok_cancel("Nelze zapisovat",
                    "Disketa je chráněna proti zápisu nebo vadná.\rVyjměte disketu, umožněte "
                    "zápis a vložte zpět do mechaniky nebo \rvložte jinou disketu a potvrďte OK. "
                    "Také můžete akci zrušit.") == mrOk)
        continue;
      return false;
    }
    if (name.empty() || FileMaskExists(*root + name)) return true;
    const std::string tail =
        std::string("Pokud chcete zkusit jinou disketu, vyjměte původní disketu,\r") +
        "vložte správnou disketu a potvrďte OK. Také můžete akci zrušit.";
    const bool mask = name.find_first_of("*?") != std::string::npos;
    const int r = mask ? ok_cancel("Soubory neexistují",
                                   "Ani jeden soubor typu: " + name + " neexistuje\r" + tail)
                       : ok_cancel("Soubor neexistuje", "Soubor: " + name + " neexistuje\r" + tail);
    if (r != mrOk) return false;
  }
}

// Empties the diskette after two questions that both default to No. An empty one gives true
// without a question, and an unreadable or absent one gives false. Folders go first, one by one,
// then the files in the root; the first folder that fails ends the run, and what was deleted
// before it stays deleted.
bool SmazDisk(char letter) {
  if (!is_floppy_letter(letter)) {
    InformOk("Interní chyba", "Interní chyba - \"SmazDisk\" je určen zatím pouze pro diskety a ne "
                              "pro " + letter_text(letter) + ":");
    return false;
  }
  const int state = GetDriveState(letter);
  if (state == kDriveEmpty) return true;
  if (state != kDriveHasContent) return false;
  if (InformYesNo("Smazat obsah diskety?", "Disketa není prázdná, chcete smazat celý její obsah?",
                  false) != mrYes)
    return false;
  if (InformYesNo("Opravdu smazat  C E L O U  disketu?",
                  "Chcete opravdu smazat celou disketu?\r(se všemi soubory, adresáři, "
                  "podadresáři)",
                  false) != mrYes)
    return false;
  const auto root = root_of(letter);
  if (!root) return false;
  const std::vector<std::string> folders = ListDirEntries(*root, "*.*", ExpandKind::Folders);
  const int bar = platform::dialog_host().progress_begin(
      "Mazání disku: " + letter_text(letter), -1, static_cast<long>(folders.size()));
  // Ends the progress bar on the early return inside the loop as well as on the normal path.
  struct BarGuard {
    int handle;
    ~BarGuard() { platform::dialog_host().progress_end(handle); }
  } guard{bar};
  for (std::size_t i = 0; i < folders.size(); ++i) {
    platform::dialog_host().progress_step(bar, folders[i], static_cast<long>(i));
    bool safe = false;
    if (!SmazAdresar(*root + folders[i], false, safe, "")) return false;
  }
  return RemoveFilesByMaskBlankMsg(*root, "*.*", false, true);
}

}  // namespace pel::core
