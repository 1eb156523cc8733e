#pragma once
// The template file of the RTF template window: one RTF document whose text
// holds the optional first-page ("<<F>>" .. "<</F>>") and last-page
// ("<<L>>" .. "<</L>>") rich texts, two plain texts kept for other programs
// ("<<H>>", "<<P>>") and the body; the note and the page settings travel
// Base64-encoded (Windows-1250) in the document comment "{\info {\doccomm
// ...}}}" that ends the file.
//
// No Qt here; the window reads and writes its editors through
// TemplateDocument.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pel::printtemplates::rtf {

// The page settings of a template, as the window's fields hold them.
struct TemplateSettings {
  // Margin fields in millimetres, as texts ("" applies as 10 mm).
  std::string left_margin = "10";
  std::string right_margin = "10";
  std::string top_margin = "10";
  std::string bottom_margin = "10";
  bool border = false;
  // List indexes (-1: no entry chosen). Contents: 0 "--", 1 "Číslo stránky",
  // 2 "Datum", 3 "Datum a čas", 4 the empty fifth entry; alignments:
  // 0 "Vlevo", 1 "Vpravo", 2 "Na střed".
  int header_content = 0;
  int header_alignment = 0;
  int footer_content = 0;
  int footer_alignment = 0;
  // Background picture, millimetres.
  std::string picture_left = "10";
  std::string picture_height = "40";
  std::string picture_top = "10";
  bool use_picture = false;
};

// What a template window holds: three rich texts (whole RTF documents, each
// may be empty), the two plain texts, the note and the settings.
struct TemplateDocument {
  std::string first_page_rtf;
  std::string last_page_rtf;
  std::string body_rtf;
  std::string h_text;
  std::string p_text;
  std::string note;
  TemplateSettings settings;
};

inline constexpr std::string_view kUntitledTemplate = "Bez názvu";
inline constexpr std::size_t kSettingsBlockLength = 41;

// The 41 characters of the settings block; has_* tell which sections the
// file carries.
[[nodiscard]] std::string TemplateSettingsBlock(const TemplateSettings& s, bool has_first, bool has_last,
                                                bool has_h, bool has_p);

// The file's RTF without the comment: the sections and the body in one
// document (the body's header, the sections' fonts and colours added).
[[nodiscard]] std::string BuildTemplateRtf(const TemplateDocument& doc);
// The comment group written over the RTF's last closing brace (looked for in
// its last 250 bytes); nothing is added to an empty RTF or one without "}".
[[nodiscard]] std::string AppendTemplateInfo(std::string rtf, std::string_view comment);
// The whole file: BuildTemplateRtf, then the note and the settings block.
[[nodiscard]] std::string WriteTemplateBytes(const TemplateDocument& doc);

// The decoded comment (note and settings block) of a file's bytes, read
// from its last 2000 bytes; empty when there is none or it is damaged.
[[nodiscard]] std::string ReadTemplateComment(std::string_view bytes);
// The note: the comment without its last 41 characters when asked and the
// comment is longer than 40 characters.
[[nodiscard]] std::string ReadTemplateNote(std::string_view bytes, bool without_settings);
[[nodiscard]] std::string ReadTemplateNoteOfFile(const std::filesystem::path& path, bool without_settings);

// Reads a file's bytes into the document as the window loads a template:
// the body becomes the whole file; with a comment longer than 40
// characters the settings block is applied (a damaged one gives the
// defaults and leaves the first-page and last-page texts as they were) and
// the sections named in it are moved out of the body; the note is the
// comment's rest. A file without a comment changes only the body and the
// note.
void ApplyTemplateBytes(std::string_view bytes, TemplateDocument& doc);

// Applies the first 38 characters of a settings block; false (and the
// settings untouched) when it is damaged.
[[nodiscard]] bool ApplyTemplateSettings(std::string_view block, TemplateSettings& s);
// The settings a damaged block gives.
[[nodiscard]] TemplateSettings DefaultTemplateSettings();

// Loads a file; false and the message "Soubor <path> nelze načíst."
// when it cannot be read (the document is then unchanged).
[[nodiscard]] bool LoadTemplateFile(const std::filesystem::path& path, TemplateDocument& doc, std::string& message);

// The name a template is saved under: ".rtf" appended unless the name ends
// in it (any case).
[[nodiscard]] std::filesystem::path TemplateFileName(const std::filesystem::path& chosen);

// The document name for a path: kUntitledTemplate for a file in the preset
// templates folder or for the default template, so that saving it asks for
// a new name; the path otherwise. Compared without regard to case.
[[nodiscard]] std::string TemplateDocumentName(const std::filesystem::path& path,
                                               const std::filesystem::path& preset_dir,
                                               const std::filesystem::path& default_template);

// Saves the document (atomically) under TemplateFileName(path). Saving into
// the preset templates folder or over the default template is refused with
// a message, as is a failed write; true when written.
[[nodiscard]] bool SaveTemplateFile(const std::filesystem::path& path, const TemplateDocument& doc,
                                    const std::filesystem::path& preset_dir,
                                    const std::filesystem::path& default_template, std::string& message);

}  // namespace pel::printtemplates::rtf
