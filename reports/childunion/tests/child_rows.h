#pragma once
// Children of the child tax benefit written into master records: into a
// record in memory, or into a record of the period's master file for the
// runs by number.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::testsupport::childunion {

struct ChildRow {
  std::string birth1, birth2, surname, first;
  std::string marks;   // the claim marks of months 1.. in order
  std::string ztpp{};  // 'x' where the month's flag is set
  int from_month = 1, to_month = 0;  // the claim's period in 2026; 0: no end
};

// As the master file stores a text: padded to the field and scrambled.
inline void PutStoredText(master::FieldBytes m, const master::Field& f, const std::string& text) {
  std::string padded = text;
  padded.resize(f.capacity(), ' ');
  m.set_text_bytes(f, core::ScrambleStoredText(padded));
}

inline void PutChild(master::FieldBytes m, int n, const ChildRow& c, bool stored = false) {
  namespace sr = master::sleva_row;
  const auto f = [n](const master::Field& field) { return master::Member(master::kmen::SLEVANADETI, n, field); };
  for (const auto& [field, text] : {std::pair{&sr::RODCIS1, &c.birth1}, {&sr::RODCIS2, &c.birth2},
                                    {&sr::PRIJMENI, &c.surname}, {&sr::KRESTNI, &c.first}}) {
    if (stored) PutStoredText(m, f(*field), *text);
    else m.set_text(f(*field), *text);
  }
  m.set_u16(f(sr::ODROK), 2026);
  m.set_u8(f(sr::ODMES), static_cast<std::uint8_t>(c.from_month));
  if (c.to_month != 0) {
    m.set_u16(f(sr::DOROK), 2026);
    m.set_u8(f(sr::DOMES), static_cast<std::uint8_t>(c.to_month));
  }
  for (std::size_t i = 0; i < c.marks.size(); ++i) m.set_ch(f(sr::MESVYSEDANZVYH), c.marks[i], static_cast<int>(i + 1));
  for (std::size_t i = 0; i < c.ztpp.size(); ++i)
    m.set_u8(f(sr::ZTPP), c.ztpp[i] == 'x' ? 1 : 0, static_cast<int>(i + 1));
}

inline void PutChild(master::Type_Kmen_obj& e, int n, const ChildRow& c) { PutChild(e.m(), n, c); }

// The children 1.. of record `record` (the label is record 0) of the file.
inline void PutChildrenInFile(const std::string& master_file, int record, const std::vector<ChildRow>& children) {
  std::fstream f(master_file, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(f.good()) << master_file;
  std::vector<std::uint8_t> bytes(master::kmen::kSize);
  const auto at = static_cast<std::streamoff>(record * master::kmen::kSize);
  f.seekg(at);
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good());
  for (std::size_t i = 0; i < children.size(); ++i)
    PutChild(master::FieldBytes(bytes), static_cast<int>(i + 1), children[i], true);
  f.seekp(at);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good());
}

}  // namespace pel::testsupport::childunion
