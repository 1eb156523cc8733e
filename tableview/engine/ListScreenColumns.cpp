#include "tableview/engine/ListScreenColumns.h"

#include <algorithm>
#include <cstdlib>

#include "core/app/message_box.h"
#include "core/text/utf8.h"

namespace pel::tableview {

int ColumnPixelWidth(std::string_view text, int width, std::string_view caption, bool widen, int format_code,
                     int /*option*/, int length, const TColumnMetrics& metrics) {
  if (metrics.MeasureText && !text.empty()) return metrics.MeasureText(text) + 20;
  if (width < 0) return std::abs(width);
  int f = 10;
  int narrow = 7;
  int wide = 6;
  if (!metrics.FixedMetrics) {
    f = metrics.FontSize;
    narrow = wide = f <= 10 ? f - 2 : f - 1;
  }
  const bool number_format = format_code == 1 || format_code == 2 || format_code == 9;
  int answer = number_format && length <= 9 ? length * narrow + 5 : length * wide + 5;
  answer = std::max(answer, width);
  if (f > 10 && !caption.empty() && widen)
    answer = std::max(answer, static_cast<int>(core::utf8_length(caption)) * wide + 2);
  return answer;
}

std::string CheckBeforeSaveText(const std::vector<std::string>& cell_errors) {
  if (cell_errors.empty()) return {};
  // The heading and 21 errors: what fits a message box on the screen.
  constexpr std::size_t kMaxErrors = 21;
  std::string text = "Nalezeny chyby :\n\r";
  const std::size_t n = std::min(cell_errors.size(), kMaxErrors);
  for (std::size_t i = 0; i < n; ++i) text += cell_errors[i] + "\n\r";
  text += "\n\rNelze uložit,\r\nnejprve si opravte chybné údaje\n\r( pokud nejsou prázné tak jsou v tabulce "
          "označeny červeně )!!!";
  return text;
}

bool CheckBeforeSave(const std::vector<std::string>& cell_errors) {
  if (cell_errors.empty()) return true;
  core::ShowInfoBox(CheckBeforeSaveText(cell_errors), 'W');
  return false;
}

}  // namespace pel::tableview
