#include "filings/tax/TaxFilePair.h"

#include <filesystem>

#include "core/files/file_utils.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::filings::tax {

std::string ChooseCurrentFile(const std::string& new_path, const std::string& edited_path) {
  const std::string edited = platform::resolve_path_case(edited_path);
  std::error_code ec;
  if (std::filesystem::exists(edited, ec)) return edited;
  return platform::resolve_path_case(new_path);
}

bool SameFile(const std::string& a, const std::string& b) {
  return platform::resolve_path_case(a) == platform::resolve_path_case(b);
}

bool FinishEditedMove(const std::string& new_path, const std::string& edited_path) {
  if (core::MoveFileByCopy(platform::resolve_path_case(new_path), edited_path)) return true;
  platform::dialog_host().show_message(platform::Message{
      "Nekritická chyba",
      "Nepodařilo se nastavit data jako poeditovaná, i když změny se správně uložily.\rLze pokračovat dál\rSoubor: " +
          new_path,
      'W'});
  return false;
}

}  // namespace pel::filings::tax
