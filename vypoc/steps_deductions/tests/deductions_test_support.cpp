#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_deductions/tests/deductions_test_support.h"

#include "kontroly/files/PeriodRecords.h"

namespace pel::vypoc::deductions_test {
namespace sr = master::sr_row;

Mesic::Mesic(int year, int month) : StepMonth(year, month) {
  Create(ctx_->files.INSTR, "MZ_INSTR.DTA", kDelkaInstr);
  Create(ctx_->files.SRAZ, "MZ_SRAZ.DTA", kDelkaSraz);
}

void Mesic::Mzda(std::int32_t hruba, std::int32_t socialni, std::int32_t zdravotni, std::int32_t dan) {
  TRunContext& c = *ctx_;
  c.MP.M(10) = hruba;
  c.SRZ.S(18) = socialni;
  c.SRZ.S(19) = zdravotni;
  c.SRZ.S(23) = dan;
  c.MP.VYPLACENAMZD() = hruba - socialni - zdravotni - dan;
}

void Mesic::Pridej(const Radek& r) {
  kontroly::TKmenVeta m = mz();
  auto f = [&](const master::Field& fld) { return master::Member(kmen::SR, r.index, fld); };
  m.set_u8(f(sr::PORADI), r.poradi);
  m.set_u8(f(sr::DRUH), r.druh);
  m.set_i32(f(sr::SAZBA), r.sazba);
  m.set_i32(f(sr::ZUSTATEK), r.zustatek);
  m.set_u8(f(sr::ZAPIS), r.zapis);
  m.set_i32(f(sr::DEPONOVANO), r.deponovano);
  m.set_i32(f(sr::PENUSTAV), r.penustav);
  m.set_u8(f(sr::BEZNARIZENI), r.bez_narizeni ? 1 : 0);
  m.set_text_bytes(f(sr::CISDOKL), r.cisdokl);
}

void Mesic::Pridej(const Polozka& p) {
  TRunContext& c = *ctx_;
  kontroly::TVetaMesp r;
  r.set(payrolldata::mesp::ID_ZAM, 7);
  r.set(payrolldata::mesp::KC, p.kc);
  r.set(payrolldata::mesp::KOD, p.kod);
  r.set(payrolldata::mesp::VERITEL, p.veritel);
  r.set(payrolldata::mesp::KODVYSTB, p.kodvystb);
  r.set(payrolldata::mesp::KODPRIJ, p.kodprij);
  c.MVT.push_back(r);
  c.MESPIDXBUNKA.POCET_POLOZEK = static_cast<std::uint8_t>(c.MVT.size());
  // What the month's input step notes for an item of the deductions' own.
  c.SRAZKAJEDNORAZOVA = true;
}

void Mesic::Odbory(std::uint8_t roh, std::int16_t sazba_promile, std::int16_t minimum, std::int16_t maximum) {
  pel::testsupport::SetParamNumber(ctx_->PR, "ROH", roh);
  pel::testsupport::SetParamNumber(ctx_->PR, "ROHSAZBA", sazba_promile);
  pel::testsupport::SetParamNumber(ctx_->PR, "MINPRISPROH", minimum);
  pel::testsupport::SetParamNumber(ctx_->PR, "MAXPRISPROH", maximum);
}

std::int32_t Mesic::RadekI32(int index, const master::Field& f) {
  return mz().i32(master::Member(kmen::SR, index, f));
}

std::uint8_t Mesic::RadekU8(int index, const master::Field& f) {
  return mz().u8(master::Member(kmen::SR, index, f));
}

}  // namespace pel::vypoc::deductions_test
