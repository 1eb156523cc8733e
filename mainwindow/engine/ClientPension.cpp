#include "mainwindow/engine/ClientPension.h"

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/NewPeriod.h"
#include "master/kmen/KmenLayout.h"

namespace pel::mainwindow {

namespace {

namespace kf = master::kmen;
namespace row = master::pp_row;

std::string two(int n) { return core::IntToStrPadLeft("0", static_cast<std::uint32_t>(n), 2); }

}  // namespace

std::string ClientPensionProtocolTitle(const TNewPeriod& period) {
  return "Protokol: změna příspěvku zaměstnavatele na penzijní připojištění/spoření při zahájení do " +
         two(period.month) + "/" + std::to_string(period.year);
}

core::TExtInfotext ClientPensionProtocol(const TNewPeriod& period) {
  core::TExtInfotext protocol;
  protocol.AddLine("====", core::kLinePlain);
  protocol.AddLine(ClientPensionProtocolTitle(period), core::kLineHeading);
  protocol.AddLine("====", core::kLinePlain);
  return protocol;
}

void RaiseClientPensionContribution(master::FieldBytes m, const TNewPeriod& period, core::TExtInfotext& protocol) {
  const core::TYPOBDOBI anniversary = core::PrevPeriod({m.u8(kf::NASTUPM), m.u16(kf::NASTUPR)});
  int entry = 0;
  for (int i = 1; i <= 5 && entry == 0; ++i) {
    const char kind = m.ch(master::Member(kf::PP, i, row::DRUH));
    if (kind == 'U' || kind == 'X' || kind == 'Y') entry = i;
  }
  if (entry == 0 || period.month != anniversary.MES) return;
  const std::string who = std::to_string(m.i32(kf::OSCIS)) + "   " + core::TrimSpaces(m.text(kf::PRIJMENI)) + " " +
                          core::TrimSpaces(m.text(kf::KRESTNI)) + "   ";
  const auto line = [&](const std::string& message, long long value, std::uint8_t kind) {
    protocol.AddLine(who + message + " \"" + std::to_string(value) + "\"", kind);
  };
  const master::Field type = master::Member(kf::PP, entry, row::TYPSAZ);
  const master::Field rate_field = master::Member(kf::PP, entry, row::SAZBA);
  if (m.u8(type) != 3)
    line("Zaměstnanec má výročí zvýšení příspěvku PP, to provedeme, Ale Typ sazby by měl být roven 3 - aktuálně je",
         m.u8(type), core::kLineError);
  const std::int32_t rate = m.i32(rate_field);
  if (rate < 300 || rate > 1000) {
    line("Zaměstnanec má výročí zvýšení příspěvku PP. Nelze provést - sazba není mezi 300 - 1000", rate,
         core::kLineError);
    return;
  }
  if (rate % 100 != 0) {
    line("Zaměstnanec má výročí zvýšení příspěvku PP. Nelze provést - sazba není dělitelná stem", rate,
         core::kLineError);
    return;
  }
  // The new rate should be 300 and 100 more for each year since the
  // anniversary's year: anything else means a rise was skipped or doubled.
  const int years = period.year % 100 - anniversary.ROK % 100;
  const std::int32_t expected = years >= 1 ? rate + 100 - 100 * years : rate + 100;
  if (expected > 300)
    line("Zkontrolujte prosím Sazbu, dle propozic by měla být ještě nižší. Aktuálně se bude zvyšovat na", rate + 100,
         core::kLineError);
  else if (expected < 300 && rate < 1000)
    line("Zkontrolujte prosím Sazbu, dle propozic by měla být už nyní vyšší. Aktuálně se bude zvyšovat na",
         rate + 100, core::kLineError);
  if (rate == 1000) return;
  m.set_i32(rate_field, rate + 100);
  line("Zaměstnanec má výročí zvýšení příspěvku PP. Nastavujeme na", rate + 100, core::kLinePlain);
}

}  // namespace pel::mainwindow
