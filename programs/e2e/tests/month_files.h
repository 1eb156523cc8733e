#pragma once
// What the month's end-to-end tests read back from the files the programs
// wrote, and the pictures of the screen they save on a real X server.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::e2e {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::int32_t Int32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// An amount as the payslips print it, its digits grouped by thousands by
// a space (a no-break one in some reports), not part of a longer number.
inline std::regex PrintedAmount(std::int32_t amount) {
  const std::string digits = std::to_string(amount);
  std::string pattern = "(^|[^0-9])";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) pattern += "(\\s|\xC2\xA0)";
    pattern += digits[i];
  }
  return std::regex(pattern + "([^0-9]|$)");
}

// The pages of a PDF as poppler's pdftotext reads them; empty when it
// cannot.
inline std::vector<std::string> PdfPages(const std::string& pdf) {
  const testsupport::ToolResult text = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  std::vector<std::string> pages;
  if (text.exit_code != 0) return pages;
  for (std::size_t from = 0; from < text.output.size();) {
    const std::size_t to = std::min(text.output.find('\f', from), text.output.size());
    pages.push_back(text.output.substr(from, to - from));
    from = to + 1;
  }
  return pages;
}

// The orders of a bank file of the ABO format as the bank reads it: each
// order's amount in hellers by the number it carries (the employee's
// personal number), their sum and the group line's total (-1 without one).
struct BankOrders {
  std::map<std::int32_t, std::int64_t> by_number;
  std::int64_t sum = 0, group_total = -1;
  bool repeated = false;  // a number with two orders
};
inline BankOrders ReadBankOrders(const std::string& file) {
  BankOrders o;
  std::istringstream lines(ReadAll(file));
  const std::regex group(R"(^2 \d+ (\d+) \d+)"), item(R"(^\d{6,} (\d+) (\d+) \d+)");
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_search(line, m, group)) o.group_total = std::stoll(m[1]);
    else if (std::regex_search(line, m, item)) {
      o.repeated |= !o.by_number.emplace(std::stoi(m[2]), std::stoll(m[1])).second;
      o.sum += std::stoll(m[1]);
    }
  }
  return o;
}

// The master record of an employee in a master file, by ID.
inline std::string MasterRecordOf(const std::string& file, std::int32_t id) {
  namespace kmen = master::kmen;
  const std::string bytes = ReadAll(file);
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= bytes.size(); off += kmen::kSize)
    if (Int32At(bytes, off + kmen::ID_ZAM.offset) == id) return bytes.substr(off, kmen::kSize);
  return {};
}

// With PEL_SHOTS_DIR set (scripts/xvfb-month runs the month so on a real X
// server), the screen as it stands is saved there as NN-name.png, the
// pictures numbered in the order the month takes them. Runs on the window
// system's thread.
inline void Shot(const char* name) {
  const char* dir = std::getenv("PEL_SHOTS_DIR");
  if (dir == nullptr || *dir == '\0') return;
  static int taken = 0;
  // Let the window manager place and the windows paint what was shown.
  QTest::qWait(300);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  char file[96];
  std::snprintf(file, sizeof file, "%02d-%s.png", ++taken, name);
  const QString path = QString::fromStdString((std::filesystem::path(dir) / file).string());
  if (!screen->grabWindow(0).save(path, "PNG")) std::cerr << "could not save " << path.toStdString() << "\n";
}

}  // namespace pel::e2e
