#pragma once
// The stamp-and-signature pictures of the company (personal picture of the
// logged-in user, kind 1; the shared one, kind 2) kept as JPEG files in the
// company's settings folder, and the company documents folder. The files
// change at once: leaving the parameters form unsaved undoes nothing.

#include <optional>
#include <string>
#include <string_view>

namespace pel::editors {

enum class StampLoadResult {
  Copied,           // the chosen file now lies in the settings folder
  AlreadyInPlace,   // the chosen file is the kind's own file: nothing copied
  NotJpeg,          // the chosen file is no JPEG picture: nothing copied
  CopyFailed,       // reported by the copy
  InvalidKind,
};

inline constexpr const char* kStampNotJpeg =
    "Vybraný soubor není obrázek JPEG, razítko nebylo nahráno.";

// True when the file begins as a JPEG picture does.
[[nodiscard]] bool IsJpegFile(const std::string& path);

// The picture file of kind 1 or 2 in the settings folder (ending in "/").
[[nodiscard]] std::string StampPicturePath(int kind, const std::string& settings_dir);
// The kind's file when it exists, else the placeholder.
[[nodiscard]] std::string StampPictureToShow(int kind, const std::string& settings_dir,
                                             const std::string& placeholder);
// Puts the chosen picture in place under the kind's name. A file that is
// no JPEG is refused with a message. A link standing at the kind's name is
// removed, never followed, so the copy stays inside the settings folder.
[[nodiscard]] StampLoadResult LoadStampPicture(int kind, const std::string& chosen,
                                               const std::string& settings_dir);
// True when the kind's file existed and was removed (the form is then changed).
[[nodiscard]] bool RemoveStampPicture(int kind, const std::string& settings_dir);

inline constexpr const char* kDocumentsFolderUnsafe =
    "Složka pro dokumenty musí být zadána celou cestou a nesmí obsahovat \"..\".";
// The stored documents folder: empty, or a whole path (a drive path of the
// stored form or a native one) without "." or ".." parts.
[[nodiscard]] bool IsAcceptableDocumentsFolder(std::string_view stored);
// The company's documents folder ("Firma/" below the stored folder), created
// when missing; nullopt after the warning "Cesta pro dokumenty ( ... )
// nenalezena." (or the refusal of an unsafe folder).
[[nodiscard]] std::optional<std::string> CompanyDocumentsFolder(std::string_view stored);

}  // namespace pel::editors
