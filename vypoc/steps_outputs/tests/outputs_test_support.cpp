#include "testsupport/fixtures/param_fields.h"
#include "vypoc/steps_outputs/tests/outputs_test_support.h"

#include "core/codepages/code_pages.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"

namespace pel::vypoc::outputs_test {

using kontroly::TPeriodFile;
using step_test::ReadAll;

Mesic::Mesic(int year, int month) : StepMonth(year, month) {
  TRunContext& c = *ctx_;
  const int dni = kontroly::POCETDNUVOBDOBI(year, month);
  pel::testsupport::SetParamNumber(c.PR, "MESPOCDNI", dni);
  pel::testsupport::SetParamNumber(c.PR, "MESPOCPRACDNI", 20);
  pel::testsupport::SetParamNumber(c.PR, "ZAKONUVAZ", 4000);
  for (int code = 10; code <= 96; ++code) {
    c.TAB_SOCPOJ[code] = "A";
    c.TAB_PRUMZP[code] = "A";
  }
  kontroly::TKmenVeta m = c.Mz();
  m.set_u8(kmen::POJISTOVNA, 111);
  m.set_num(kmen::SKUTUVAZEK, 4000);
  m.set_num(kmen::ZAKONUVAZEK, 4000);
  m.set_u8(kmen::NASTUPD, 1);
  m.set_u8(kmen::NASTUPM, 1);
  m.set_u16(kmen::NASTUPR, 2020);

  Create(c.files.INSTR, "MZ_INSTR.DTA", kDelkaInstr);
  Create(c.files.VYSTU, "MZ_VYSTU.DTA", kDelkaVystu);
  Create(c.files.DOCH, "MZ_DOCH.DTA", kDelkaDoch);
  Create(c.files.CHYBY, "MZ_CHYBY.DTA", kDelkaChyby);
}

void Mesic::DoSeznamu(const std::vector<kontroly::TKmenRecord>& dalsi) {
  TRunContext& c = *ctx_;
  {
    kontroly::TKmenFile kmen(dir_.path() + "MZ_KMEN.DTA", TPeriodFile::Mode::Create);
    kontroly::TKmenRecord label;
    kmen.PISJMENOVKU(label);
    kmen.WriteEmployee(1, c.MZ);
    for (std::size_t i = 0; i < dalsi.size(); ++i) kmen.WriteEmployee(static_cast<std::int32_t>(i + 2), dalsi[i]);
  }
  kontroly::TKmenFile kmen(dir_.path() + "MZ_KMEN.DTA", TPeriodFile::Mode::Read);
  c.MZDYNDX.NAPLN_MAXPOCETPRACOVNIKU(kmen);
  c.MAXPOCETPRACOVNIKU = c.MZDYNDX.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen);
  c.MZDYNDX.SetIDX_POS(1);
}

void Mesic::HrubeMzdy(const std::vector<Listek>& listky, int pocet_v_hlavicce) {
  TRunContext& c = *ctx_;
  {
    TPeriodFile f(dir_.path() + "MZ_DAZUD.DTA", 18, true, TPeriodFile::Mode::Create);
    kontroly::TVetaHrubychMezd label;
    f.WriteRecord(0, label);
    kontroly::TVetaHrubychMezd h;
    h.set(payrolldata::dazud::ID_ZAM, c.Mz().i32(kmen::ID_ZAM));
    h.set(payrolldata::dazud::POCETVET, static_cast<std::uint16_t>(pocet_v_hlavicce < 0 ? listky.size() : pocet_v_hlavicce));
    f.WriteRecord(1, h);
    for (std::size_t i = 0; i < listky.size(); ++i) {
      kontroly::TVetaHrubychMezd d;
      d.set(payrolldata::dazud::ID_ZAM, c.Mz().i32(kmen::ID_ZAM));
      d.set(payrolldata::dazud::DRUHMZDY, listky[i].druh);
      d.set(payrolldata::dazud::KCS, listky[i].kc);
      d.Bytes()[10] = static_cast<std::uint8_t>(listky[i].hod);
      d.Bytes()[11] = static_cast<std::uint8_t>(listky[i].hod >> 8);
      d.Bytes()[12] = static_cast<std::uint8_t>(listky[i].hod >> 16);
      d.Bytes()[13] = static_cast<std::uint8_t>(listky[i].hod >> 24);
      d.Bytes()[14] = static_cast<std::uint8_t>(listky[i].dny);
      d.Bytes()[15] = static_cast<std::uint8_t>(listky[i].dny >> 8);
      d.Bytes()[16] = static_cast<std::uint8_t>(listky[i].dny >> 16);
      d.Bytes()[17] = static_cast<std::uint8_t>(listky[i].dny >> 24);
      f.WriteRecord(static_cast<std::int32_t>(i + 2), d);
    }
  }
  c.files.DAZUD = std::make_unique<TPeriodFile>(dir_.path() + "MZ_DAZUD.DTA", 18, true, TPeriodFile::Mode::Read);
  if (c.IDX_POS() == 0) DoSeznamu();
  c.Entry().HFPOS = 1;
}

std::vector<TVetaVystupu> Mesic::Vystupy() { return ReadAll<TVetaVystupu>(ctx_->files.VYSTU); }
std::vector<TVetaDochazky> Mesic::Dochazka() { return ReadAll<TVetaDochazky>(ctx_->files.DOCH); }
std::vector<kontroly::TVetaProtokoluChyb> Mesic::Protokol() {
  return ReadAll<kontroly::TVetaProtokoluChyb>(ctx_->files.CHYBY);
}

std::string Mesic::Ulozeny(const std::string& utf8) {
  return kontroly::JXRKODUJSTR(core::FromUtf8(core::CodeTable::Kamenicky, utf8));
}

}  // namespace pel::vypoc::outputs_test
