/*
 * Counts the files of a kind 4 record that can be sent. The two public functions hand their
 * layout's path field to one template, which walks the path slots in order and stops at the first
 * failure, except for a short path the caller agreed to pass over. The count has to be read
 * together with error: 0 with error false means that no path was left to count, 0 with error true
 * that the check broke off.
 */
#include "sickleave/records/AttachmentFiles.h"

#include <filesystem>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dpn25attachment.h"
#include "records/layouts/dpnattachment.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::attachment_files {
namespace {

constexpr std::uintmax_t kLargestAccepted = 2048000;

// Both layouts' attachment views keep the nine paths as one array field.
template <class Record, platform::FieldConstant Paths>
int CheckFiles(const Record& attachment, const Paths& paths, bool show_messages, bool& error,
               bool go_on_after_short_path) {
  // Set before the first check so that the early returns leave it standing; only the end of the
  // loop clears it.
  error = true;
  if (attachment.GetKind() != kKindAttachment) {
    // Shown even when show_messages is false, unlike the messages about single files.
    platform::show_message("Interní chyba",
                           "Tato položka Neschopenky není záznamem typu: Příloha PN.\rNelze se dotazovat na počet "
                           "příloh (přiložených dokumentů)\rInformujte o této interní chybě prosím naši firmu",
                           'E');
    return 0;
  }
  // The first letter of the caption picks the severity: "Upozornění" gives 'W', "Chyba" gives 'E'.
  // A new caption has to fit this rule.
  auto say = [show_messages](const char* caption, const std::string& text, int number, const std::string& path) {
    if (show_messages)
      platform::show_message(caption, text + "\rPříloha č.:" + std::to_string(number) + " " + path,
                             caption[0] == 'U' ? 'W' : 'E');
  };
  int count = 0;
  constexpr auto kFiles = Paths::kDims[0];
  for (int number = kFiles.first; number < kFiles.first + kFiles.count; ++number) {
    const std::string stored = core::TrimSpaces(attachment.Fields().text(paths, number));
    if (stored.empty()) continue;
    const std::string path = core::ToUtf8(core::CodeTable::Windows1250, stored);
    // Measured on the stored Windows-1250 text, where an accented letter is one byte; in the UTF-8
    // path it would be two. "/a.pdf" has 6 and is refused, "/ab.pdf" has 7 and passes.
    if (stored.size() < 7) {
      say("Chyba", "Počet znaků v cestě k souboru musí být větší než 7", number, path);
      if (go_on_after_short_path) continue;
      return 0;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      say("Chyba", "Soubor uvedný v přílohách neexistuje v zadané složce, nemůže být odeslán", number, path);
      return 0;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed file_size returns the largest uintmax_t, not 0, so ec must be tested as well.
    if (ec || size == 0) {
      say("Chyba", "Přiložený soubor má nulovou velikost, nemůže být odeslán", number, path);
      return 0;
    }
    if (size > kLargestAccepted)
      say("Upozornění", "Přiložený soubor má velikost větší než 2MB (je možné, že nebude přijat)", number, path);
    ++count;
  }
  error = false;
  return count;
}

}  // namespace
}  // namespace pel::sickleave::attachment_files

namespace pel::sickleave::dpn {

int CheckAttachmentFiles(const Type_Dpn_obj& attachment, bool show_messages, bool& error,
                         bool go_on_after_short_path) {
  return attachment_files::CheckFiles(attachment, dpnattachment::FILE_PATH, show_messages, error,
                                      go_on_after_short_path);
}

}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn25 {

int CheckAttachmentFiles(const Type_Dpn_obj& attachment, bool show_messages, bool& error,
                         bool go_on_after_short_path) {
  return attachment_files::CheckFiles(attachment, dpn25attachment::FILE_PATH, show_messages, error,
                                      go_on_after_short_path);
}

}  // namespace pel::sickleave::dpn25
