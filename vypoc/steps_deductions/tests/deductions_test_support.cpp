#include "vypoc/steps_deductions/tests/deductions_test_support.h"

#include "core/codepages/code_pages.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/PeriodRecords.h"
#include "kontroly/files/U_WDKJXR.h"

namespace pel::vypoc::deductions_test {
namespace {

namespace sr = master::sr_row;

template <class Rec>
std::vector<Rec> ReadAll(const std::unique_ptr<kontroly::TPeriodFile>& file) {
  std::vector<Rec> out;
  for (std::int32_t i = 0; i < file->RecordCount(); ++i) {
    Rec r;
    file->ReadRecord(i, r);
    out.push_back(r);
  }
  return out;
}

std::string Decoded(const std::string& stored) {
  return core::ToUtf8(core::CodeTable::Kamenicky, kontroly::JXRDEKODUJSTR(stored));
}

}  // namespace

Mesic::Mesic(int year, int month) : ctx_(std::make_unique<TRunContext>()) {
  TRunContext& c = *ctx_;
  c.PR.SetNum("ROKZPRAC", year);
  c.PR.SetNum("MESZPRAC", month);
  c.FMT = 2;
  kontroly::TKmenVeta m = c.Mz();
  m.SetI32(kmen::ID_ZAM, 7);
  m.SetI32(kmen::OSCIS, 107);
  m.SetU8(kmen::KATZPRAC, 1);
  m.SetU8(kmen::PRACSTAV, 0);
  m.SetU8(kmen::PRACPOMER, 0);
  c.PRACSTAV = 0;

  using kontroly::TPeriodFile;
  c.files.INSTR = std::make_unique<TPeriodFile>(dir_.path() + "MZ_INSTR.DTA", kDelkaInstr, false,
                                                TPeriodFile::Mode::Create);
  c.files.SRAZ = std::make_unique<TPeriodFile>(dir_.path() + "MZ_SRAZ.DTA", kDelkaSraz, false,
                                               TPeriodFile::Mode::Create);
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
  m.SetU8(f(sr::PORADI), r.poradi);
  m.SetU8(f(sr::DRUH), r.druh);
  m.SetI32(f(sr::SAZBA), r.sazba);
  m.SetI32(f(sr::ZUSTATEK), r.zustatek);
  m.SetU8(f(sr::ZAPIS), r.zapis);
  m.SetI32(f(sr::DEPONOVANO), r.deponovano);
  m.SetI32(f(sr::PENUSTAV), r.penustav);
  m.SetU8(f(sr::BEZNARIZENI), r.bez_narizeni ? 1 : 0);
  m.SetRawText(f(sr::CISDOKL), r.cisdokl);
}

void Mesic::Pridej(const Polozka& p) {
  TRunContext& c = *ctx_;
  kontroly::TVetaMesp r;
  r.SetID_ZAM(7);
  r.SetKC(p.kc);
  r.SetKod(p.kod);
  r.SetVERITEL(p.veritel);
  r.SetKODVYSTB(p.kodvystb);
  r.SetKODPRIJ(p.kodprij);
  c.MVT.push_back(r);
  c.MESPIDXBUNKA.POCET_POLOZEK = static_cast<std::uint8_t>(c.MVT.size());
  // What the month's input step notes for an item of the deductions' own.
  c.SRAZKAJEDNORAZOVA = true;
}

void Mesic::Odbory(std::uint8_t roh, std::int16_t sazba_promile, std::int16_t minimum, std::int16_t maximum) {
  ctx_->PR.SetNum("ROH", roh);
  ctx_->PR.SetNum("ROHSAZBA", sazba_promile);
  ctx_->PR.SetNum("MINPRISPROH", minimum);
  ctx_->PR.SetNum("MAXPRISPROH", maximum);
}

std::int32_t Mesic::RadekI32(int index, const master::Field& f) {
  return mz().I32(master::Member(kmen::SR, index, f));
}

std::uint8_t Mesic::RadekU8(int index, const master::Field& f) {
  return mz().U8(master::Member(kmen::SR, index, f));
}

std::vector<Mesic::Instr> Mesic::Instructions() {
  std::vector<Instr> out;
  for (const TVetaMzInstr& r : ReadAll<TVetaMzInstr>(ctx_->files.INSTR)) {
    out.push_back(Instr{Decoded(r.POPIS()), Decoded(r.DetailD(1)), Decoded(r.DetailK(1)), Decoded(r.DetailD(2)),
                        Decoded(r.DetailK(2))});
  }
  return out;
}

bool Mesic::HasInstruction(const std::string& prefix) {
  for (const Instr& i : Instructions()) {
    if (i.text.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::vector<TVetaSrazekProTisk> Mesic::Deductions() { return ReadAll<TVetaSrazekProTisk>(ctx_->files.SRAZ); }

}  // namespace pel::vypoc::deductions_test
