/*
 * Turns the output's RTF into the bytes of a file and saves them. SaveOutputAs asks for a name,
 * settles the final target, confirms replacing an existing file and calls WriteOutputFile, which
 * gets its bytes from AddOutputPageSettings. That function works line by line: the text is split
 * with its line ends kept, markers are replaced, the page words are put in and the lines are
 * joined again. An empty path from SaveOutputAs covers both cancelling and a failed write.
 */
#include "printtemplates/output/OutputFile.h"

#include <QFileDialog>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "printtemplates/rtf/TemplateFile.h"

namespace pel::printtemplates::output {
namespace {

constexpr std::string_view kMarker = "<Konec stranky>";

OutputSaveChooser& SaveChooserHook() {
  // An empty hook means the real file dialog is shown.
  static OutputSaveChooser hook;
  return hook;
}

// Lines with their ends ("\n", and a "\r" before it, stay with the line).
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    // "a\r\nb" gives "a\r\n" and "b", so joining the lines restores the text exactly. An empty
    // text gives no lines.
    const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string_view LineEnd(std::string_view line) {
  // Tested first, because such a line also ends with "\n".
  if (line.ends_with("\r\n")) return "\r\n";
  if (line.ends_with('\n')) return "\n";
  return {};
}

bool OnlyBlanksAndPar(std::string_view rest) {
  std::string s;
  for (char c : rest)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
  return s.empty() || s == "\\par";
}

std::string PageBreaks(const std::string& line) {
  if (line.find(kMarker) == std::string::npos) return line;
  const std::string_view end = LineEnd(line);
  std::string rest = line;
  // The search resumes at the same position, because erasing moves the following text there; two
  // adjacent markers are both found.
  for (std::size_t at = rest.find(kMarker); at != std::string::npos; at = rest.find(kMarker, at))
    rest.erase(at, kMarker.size());
  // Several markers alone on a line give a single page break. The line end is put back so that the
  // next line stays separate.
  if (OnlyBlanksAndPar(rest)) return "\\page" + std::string(end);
  // Other text on the line is kept; only the markers become page breaks.
  std::string out = line;
  // The 6 is the length of "\page ", so the search goes on behind the replacement. The blank ends
  // the control word; without it "\page" and a following "Text" would be read as one word.
  for (std::size_t at = out.find(kMarker); at != std::string::npos; at = out.find(kMarker, at + 6))
    out.replace(at, kMarker.size(), "\\page ");
  return out;
}

std::string PageWords(const AppliedMargins& m) {
  std::string words(kOutputPageSize);
  const std::pair<const char*, int> sides[] = {{"l", m.left}, {"r", m.right}, {"t", m.top}, {"b", m.bottom}};
  for (const auto& [side, mm] : sides) {
    if (mm <= 0) continue;
    // An inch is 1440 twips, so a millimetre is about 56.7. A left margin of 10 mm gives 567 and
    // the words "\margl567\marglsxn567".
    const std::string n = std::to_string(std::lround(mm * 56.7));
    words += std::string("\\marg") + side + n + "\\marg" + side + "sxn" + n;
  }
  return words;
}

}  // namespace

std::string AddOutputPageSettings(std::string_view rtf, const AppliedMargins& margins) {
  std::vector<std::string> lines = SplitLines(rtf);
  // A page size already present returns the text untouched, with its markers left in. This also
  // keeps a second pass over finished output from adding the words again.
  for (std::size_t i = 0; i < lines.size() && i < 5; ++i)
    if (lines[i].find("\\paperh") != std::string::npos) return std::string(rtf);
  for (std::string& line : lines) line = PageBreaks(line);
  const std::string words = PageWords(margins);
  if (lines.size() >= 2) {
    // The new line takes over the first line's end, so a document with "\r\n" keeps that style.
    lines.insert(lines.begin() + 1, words + std::string(LineEnd(lines[0])));
  } else if (!lines.empty()) {
    // One line holds the whole document: a second line would stand after
    // its closing brace, where no reader looks.
    std::string& only = lines[0];
    const std::size_t at = only.find("\\rtf1");
    // The 5 is the length of "\rtf1", and the inserted words begin with a backslash, which ends
    // that control word. Without "\rtf1" no page words are added, but markers are still replaced.
    if (at != std::string::npos) only.insert(at + 5, words);
  }
  std::string out;
  out.reserve(rtf.size() + words.size() + 2);
  for (const std::string& line : lines) out += line;
  return out;
}

bool WriteOutputFile(const std::filesystem::path& path, std::string_view rtf, const AppliedMargins& margins,
                     std::string& message) {
  const std::string bytes = AddOutputPageSettings(rtf, margins);
  std::string error;
  if (!platform::write_file_atomically(path.string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       &error)) {
    message = "Soubor " + path.string() + " nelze zapsat." + (error.empty() ? "" : " " + error);
    return false;
  }
  return true;
}

OutputSaveChooser SetOutputSaveChooser(OutputSaveChooser chooser) {
  // Hands back the previous chooser, so the caller can restore it afterwards.
  return std::exchange(SaveChooserHook(), std::move(chooser));
}

std::filesystem::path SaveOutputAs(QWidget* owner, std::string_view rtf, const AppliedMargins& margins,
                                   const std::filesystem::path& export_folder) {
  const QString filter = QStringLiteral("Rich Text Soubory (*.rtf)");
  const QString start = QString::fromStdString(export_folder.string());
  QString chosen;
  if (SaveChooserHook()) {
    chosen = SaveChooserHook()(owner, start, filter);
  } else {
    QFileDialog dialog(owner, QString(), start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front();
  }
  if (chosen.isEmpty()) return {};
  // The name is completed before the existence test, so the question below concerns the file that
  // will really be written, not the name as typed.
  const std::filesystem::path target = rtf::TemplateFileName(std::filesystem::path(chosen.toStdString()));
  // With an error code given, exists() reports trouble there and does not throw.
  std::error_code ec;
  if (std::filesystem::exists(target, ec)) {
    const platform::Answer a = platform::ask(platform::kInfoCaption, "Opravdu přepsat " + target.string(), 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::No);
    if (a != platform::Answer::Yes) return {};
  }
  std::string message;
  if (!WriteOutputFile(target, rtf, margins, message)) {
    platform::show_message(platform::kInfoCaption, message, 'E');
    return {};
  }
  return target;
}

}  // namespace pel::printtemplates::output
