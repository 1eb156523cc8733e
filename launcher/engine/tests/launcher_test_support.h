#pragma once
// A suite tree for the launcher's tests: the payroll program installed in
// the program year folder and companies laid out by their parameter files.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/codepages/code_pages.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "samples/stored_records.h"
#include "samples/TempDir.h"

namespace launcher_test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The 3000-byte company parameter record with the fields the launcher reads.
inline std::string ParamRecord(const std::string& name, std::int32_t company_id, std::uint8_t month,
                               bool computed, const std::string& plant = "", std::uint8_t division = 0) {
  std::string rec(3000, '\0');
  auto put_text = [&rec](std::size_t at, std::size_t width, const std::string& utf8) {
    std::string bytes = pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, utf8);
    bytes.resize(width, ' ');
    rec[at] = static_cast<char>(width);
    rec.replace(at + 1, width, bytes);
  };
  ::platform::ByteView fields = pel::samples::WritableView(rec);
  put_text(0, 70, name);
  fields.set(pel::params::param::ICO, company_id);
  put_text(78, 35, plant);
  fields.set(pel::params::param::ROKZPRAC, 2026);
  rec[629] = static_cast<char>(month);
  rec[640] = 1;
  rec[641] = 'A';
  rec[680] = static_cast<char>(division);
  fields.set(pel::params::param::VYPOCETMEZD, computed ? 20260131 : 0);
  return rec;
}

// <root>/KOVRA/2026/MZDY/Win/Pelmora installed; companies added by hand.
struct Suite {
  pel::samples::TempDir dir;
  std::string root = dir.path();
  Suite() { dir.write_file("KOVRA/2026/MZDY/Win/Pelmora", "#!/bin/sh\n"); }
  // The period folder of a company with its parameter file (when given).
  void Company(int number, int month, const char* state, const std::string* param_file) const {
    std::string n = std::to_string(number);
    n = std::string(3 - n.size(), '0') + n;
    std::string m = std::to_string(month);
    m = std::string(2 - m.size(), '0') + m;
    const std::string dta = "KOVRA/DATA/" + n + "/2026/MZDY/" + m + "/" + state + "/DTA/";
    if (param_file != nullptr)
      dir.write_file(dta + "MZ_PARAM.DTA", *param_file);
    else
      (void)dir.make_dir(dta);
  }
};

}  // namespace launcher_test
