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

[[nodiscard]] int PrinterDpiX();
[[nodiscard]] int PrinterDpiY();
[[nodiscard]] int PrintingOffsetX();
[[nodiscard]] int PrintingOffsetY();
[[nodiscard]] int ToPrinterX(int x);
[[nodiscard]] int ToPrinterY(int y);
void SelectPrinter(int index);
[[nodiscard]] bool MarginsFit(int orientation, int left, int top, int right, int bottom);
void FillFontList(std::vector<std::string>& list);

struct TFormatPapiru {
  std::string name;  // at most 31 characters
  int width = 0;
  int height = 0;
};

class TListFormatu {
 public:
  // The 17 built-in formats, then the user formats of the settings file.
  void Load(const std::string& settings_file);
  void Save(const std::string& settings_file) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] const TFormatPapiru& Format(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  int FindOrAdd(int width, int height);

 private:
  std::vector<TFormatPapiru> items_;
};

}  // namespace pel::reportengine
