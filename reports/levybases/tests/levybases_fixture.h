#pragma once
// The small period of the recapitulations (3/2026) with the wage-item
// table of the payroll program beside it: items 18, 62-92 and 94-95 do
// not count into the insurance bases ("N"), the others do.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "reports/recap/tests/recap_fixture.h"

namespace pel::testsupport::levybases {

inline void WriteWageItemTable(const std::string& path) {
  std::string file;
  for (int code = 10; code <= 96; ++code) {
    std::string r(68, '\0');
    const std::string kod = std::to_string(code);
    r[0] = static_cast<char>(kod.size());
    for (std::size_t i = 0; i < kod.size(); ++i) r[1 + i] = kod[i];
    const bool insured = (code >= 10 && code <= 17) || (code >= 19 && code <= 61) || code == 93 || code == 96;
    for (const auto& [off, mark] : {std::pair<std::size_t, char>{62, 'A'}, {64, insured ? 'A' : 'N'}, {66, 'A'}}) {
      r[off] = 1;
      r[off + 1] = mark;
    }
    file += r;
  }
  std::ofstream(path, std::ios::binary) << file;
}

// Every line of the pages, one per text line, for searching the whole
// report (gtest's printing of a long report is cut short).
inline std::string Joined(const std::vector<ReportPage>& pages) {
  std::string all;
  for (const auto& page : pages)
    for (const std::string& line : page) all += line + "\n";
  return all;
}

class LevyPeriod : public recap::RecapPeriod {
 protected:
  void SetUp() override {
    RecapPeriod::SetUp();
    WriteWageItemTable(period.path("MZ_NAZMZ.DTA"));
  }
  template <class View>
  std::string Cell(View& view, int row, const char* key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
};

}  // namespace pel::testsupport::levybases
