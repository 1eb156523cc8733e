#pragma once
// The merged output saved as an RTF file ("Uložit výstup jako..."): the RTF
// the window's output editor gives, with the page-end markers turned into
// page breaks and the A4 page and the applied margins written into the
// document, so that a word processor opens it as it would be printed.

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "printtemplates/output/TemplatePrint.h"

class QWidget;

namespace pel::printtemplates::output {

inline constexpr std::string_view kOutputPageSize = "\\paperh16838\\paperw11906\\pgwsxn11906\\pghsxn16838";

// The output's RTF as the file holds it. When none of the first five lines
// names "\paperh": a line holding a page-end marker and nothing else (but
// "\par") becomes "\page", a marker amid other text becomes "\page" in its
// place; the A4 page size and, for each margin above 0 (left, right, top,
// bottom), its two control words in twips (mm × 56.7) go in as the second
// line, or right after "\rtf1" in a document of one line. A document that
// names "\paperh" there stays as it is.
[[nodiscard]] std::string AddOutputPageSettings(std::string_view rtf, const AppliedMargins& margins);

// Writes AddOutputPageSettings(rtf) atomically; false and a message when the
// file cannot be written.
[[nodiscard]] bool WriteOutputFile(const std::filesystem::path& path, std::string_view rtf,
                                   const AppliedMargins& margins, std::string& message);

// The save dialog of the output: the chosen path or empty (cancelled).
// Tests install their own.
using OutputSaveChooser =
    std::function<QString(QWidget* owner, const QString& start_folder, const QString& filter)>;
OutputSaveChooser SetOutputSaveChooser(OutputSaveChooser chooser);

// "Uložit výstup jako...": the save dialog in the company export folder,
// ".rtf" added unless the name ends in it, "Opravdu přepsat %s" before an
// existing file is replaced (anything but Yes stops), then the file written;
// a failed write is reported through the program's message. Answers the path
// written, empty when nothing was.
std::filesystem::path SaveOutputAs(QWidget* owner, std::string_view rtf, const AppliedMargins& margins,
                                   const std::filesystem::path& export_folder);

}  // namespace pel::printtemplates::output
