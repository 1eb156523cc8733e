#pragma once
// The process-wide page settings of the report engine, the printer queries
// (answering their defaults while no printer is selected) and the list of
// paper formats. Lengths are hundredths of an inch.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportengine {

struct TPageSettings {
  bool printer_selected = false;
  int page_width = 826;
  int page_height = 1169;
  int orientation = 0;  // 0 portrait, 1 landscape
  bool orientation_change_allowed = false;
  int left = 50, right = 50, top = 50, bottom = 50;
  double scale_x = 1.0, scale_y = 1.0;
  // The current printer: an index into the installed printers, -1 the
  // default one; its orientation and the port a job was sent to.
  int printer_index = -1;
  int printer_orientation = 0;
  std::string port;

  bool operator==(const TPageSettings&) const = default;
};

// The one set of page settings of the program run (resettable in tests).
[[nodiscard]] TPageSettings& PageSettings();
void ResetPageSettings();

[[nodiscard]] int EffectivePageWidth();
[[nodiscard]] int EffectivePageHeight();
[[nodiscard]] int PrintableWidth();
[[nodiscard]] int PrintableHeight();
[[nodiscard]] TRect PrintableRect();

// The printer queries answer for the selected printer, and their defaults
// (100 per inch, offsets 50 and 72, the page itself, portrait) while none
// is selected.
[[nodiscard]] int PrinterDpiX();
[[nodiscard]] int PrinterDpiY();
[[nodiscard]] int PrintingOffsetX();
[[nodiscard]] int PrintingOffsetY();
[[nodiscard]] int PhysicalPageWidth();
[[nodiscard]] int PhysicalPageHeight();
[[nodiscard]] int PrinterOrientation();
[[nodiscard]] double ScaleX();
[[nodiscard]] double ScaleY();
[[nodiscard]] bool PrinterDuplex(bool& duplex_on);
[[nodiscard]] int PrinterCount();
// The index of the current printer (the default one unless another was
// made current), -1 when no printer is installed.
[[nodiscard]] int CurrentPrinterIndex();
void PrinterDeviceAndPort(int index, std::string& device, std::string& port);
[[nodiscard]] std::string PrinterDriverName(const std::string& device);
void SelectPrinter(int index);
// Makes a printer current for a print job; true when it is a generic
// text-only printer.
bool SelectPrinterForJob(int index, const std::string& port_name, bool reset);
void SetPrinterOrientation(int orientation);
[[nodiscard]] bool MarginsFit(int orientation, int left, int top, int right, int bottom);
void ClampMargins(int& left, int& top, int& right, int& bottom);
// The screen's fonts, then the three character-printer fonts.
void FillFontList(std::vector<std::string>& list);

struct TFormatPapiru {
  std::string name;  // at most 31 characters
  int width = 0;
  int height = 0;
};

class TListFormatu {
 public:
  // The 17 built-in formats, then the user formats of the settings file.
  static constexpr int kBuiltIn = 17;

  void Load(const std::string& settings_file);
  // Rewrites the section of the user formats whole and keeps the file's
  // other sections (the designer's settings live in the same file); the
  // file is replaced through a temporary file. False, with the file left
  // alone, when it cannot be read whole or written.
  bool Save(const std::string& settings_file) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] const TFormatPapiru& Format(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  // User formats only: the built-in ones are neither replaced nor removed.
  // Names are cut to 31 characters.
  void Append(TFormatPapiru format);
  bool Replace(int i, TFormatPapiru format);
  bool Remove(int i);

 private:
  std::vector<TFormatPapiru> items_;
};

}  // namespace pel::reportengine
