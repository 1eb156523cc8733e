/*
 * Builds the one-employee context the wage tests run on and reads back what a step wrote. The
 * constructor sets the period and creates an empty instruction file; the row setters then change
 * single fields of the master record. Instruction lines are decoded from the file on request, so
 * tests compare plain text.
 */
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_wages/tests/wages_test_support.h"

#include "core/codepages/code_pages.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/output/OutputRecords.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc::wages_test {

WagesContext::WagesContext(int rok, int mes) {
  pel::testsupport::SetParamNumber(ctx.PR, "ROKZPRAC", rok);
  pel::testsupport::SetParamNumber(ctx.PR, "MESZPRAC", mes);
  ctx.files.INSTR = std::make_unique<kontroly::TPeriodFile>(dir_.path() + "MZ_INSTR.DTA", 3001, false,
                                                            kontroly::TPeriodFile::Mode::Create);
  ctx.ClearEmployeeWork();
}

void WagesContext::Pp(int radek, int druh, int typ, std::int32_t sazba) {
  namespace pp = master::pp_row;
  mz().set_u8(master::Member(kmen::PP, radek, pp::DRUH), static_cast<std::uint8_t>(druh));
  mz().set_u8(master::Member(kmen::PP, radek, pp::TYPSAZ), static_cast<std::uint8_t>(typ));
  mz().set_i32(master::Member(kmen::PP, radek, pp::SAZBA), sazba);
}

void WagesContext::Sr(int radek, int poradi, int druh, std::int32_t zustatek) {
  namespace sr = master::sr_row;
  mz().set_u8(master::Member(kmen::SR, radek, sr::PORADI), static_cast<std::uint8_t>(poradi));
  mz().set_u8(master::Member(kmen::SR, radek, sr::DRUH), static_cast<std::uint8_t>(druh));
  mz().set_i32(master::Member(kmen::SR, radek, sr::ZUSTATEK), zustatek);
}

std::int32_t WagesContext::Zustatek(int radek) {
  return mz().i32(master::Member(kmen::SR, radek, master::sr_row::ZUSTATEK));
}

void WagesContext::MinMzdaHod(int row, std::int16_t v) {
  // Rows count from 1 and lie 8 bytes apart: row 1 starts at byte 771, row 2 at 779. Just the
  // first two bytes of a row are written, low byte first.
  const std::size_t off = 771 + 8 * static_cast<std::size_t>(row - 1);
  ctx.PR.Bytes()[off] = static_cast<std::uint8_t>(v & 0xFF);
  ctx.PR.Bytes()[off + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

std::vector<TInstrukce> WagesContext::Instrukce() {
  std::vector<TInstrukce> out;
  const std::int32_t n = ctx.files.INSTR->RecordCount();
  // The file is read afresh on each call, so lines written since an earlier call show up too. A
  // record that can't be read ends the list early.
  for (std::int32_t i = 0; i < n; ++i) {
    TVetaMzInstr r;
    if (!ctx.files.INSTR->TryReadRecord(i, r)) break;
    TInstrukce t;
    t.text = step_test::Decoded(r.text(instr::POPIS));
    for (int p = 0; p < 4; ++p) {
      // Detail pairs are numbered from 1 in the record but from 0 in the arrays.
      t.label[static_cast<std::size_t>(p)] = step_test::Decoded(r.text(instr::DETAIL_TEXT, p + 1));
      t.value[static_cast<std::size_t>(p)] = step_test::Decoded(r.text(instr::DETAIL_VALUE, p + 1));
    }
    out.push_back(t);
  }
  return out;
}

bool WagesContext::MaInstrukci(const std::string& text_start) {
  for (const TInstrukce& t : Instrukce()) {
    // A search limited to position 0 matches only the beginning, so a test can leave out the
    // message's tail.
    if (t.text.rfind(text_start, 0) == 0) return true;
  }
  return false;
}

}  // namespace pel::vypoc::wages_test
