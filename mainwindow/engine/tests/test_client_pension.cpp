// The client's yearly rise of the employer's pension contribution: only in
// the anniversary month, the first entry of kind U, X or Y deciding, the
// rate raised by 100 within 300 to 1000, and each doubt a protocol line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/engine/ClientPension.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "master/kmen/KmenLayout.h"

namespace pel::mainwindow {
namespace {

namespace kf = master::kmen;
namespace row = master::pp_row;

TEST(ClientPension, TheRateRisesInTheAnniversaryMonthWithinItsBounds) {
  struct Case {
    const char* name;
    int month;                   // of the new period (2026)
    char kinds[3];               // entries 1-3
    std::uint8_t type;           // of the deciding entry 2
    std::int32_t rate;           // of entry 2
    std::int32_t rate_after;
    std::vector<std::string> lines;  // after the protocol's three, in order
  } const cases[] = {
      // Started in June 2020: the anniversary is May, six years on.
      {"the rate where it should be", 5, {'L', 'X', 'U'}, 3, 800, 900,
       {"Zaměstnanec má výročí zvýšení příspěvku PP. Nastavujeme na \"900\""}},
      {"another month", 6, {'L', 'X', 'U'}, 3, 800, 800, {}},
      {"no entry of the kinds", 5, {'L', 'A', 'B'}, 3, 800, 800, {}},
      {"at the top", 5, {'L', 'Y', ' '}, 3, 1000, 1000,
       {"dle propozic by měla být ještě nižší. Aktuálně se bude zvyšovat na \"1100\""}},
      {"not in hundreds", 5, {'L', 'U', ' '}, 3, 350, 350, {"sazba není dělitelná stem \"350\""}},
      {"below the range", 5, {'L', 'U', ' '}, 3, 200, 200, {"sazba není mezi 300 - 1000 \"200\""}},
      {"a year behind", 5, {'L', 'X', ' '}, 3, 400, 500,
       {"dle propozic by měla být už nyní vyšší. Aktuálně se bude zvyšovat na \"500\"",
        "Nastavujeme na \"500\""}},
      {"another rate type is raised all the same", 5, {'L', 'X', ' '}, 2, 800, 900,
       {"Ale Typ sazby by měl být roven 3 - aktuálně je \"2\"", "Nastavujeme na \"900\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> record(kf::kSize, 0);
    master::FieldBytes m{std::span<std::uint8_t>(record)};
    m.set_i32(kf::OSCIS, 417);
    m.set_u8(kf::NASTUPM, 6);
    m.set_u16(kf::NASTUPR, 2020);
    for (int i = 0; i < 3; ++i) m.set_ch(master::Member(kf::PP, i + 1, row::DRUH), c.kinds[i]);
    // Entry 3, when of a deciding kind too, must stay as it is.
    m.set_u8(master::Member(kf::PP, 2, row::TYPSAZ), c.type);
    m.set_i32(master::Member(kf::PP, 2, row::SAZBA), c.rate);
    m.set_u8(master::Member(kf::PP, 3, row::TYPSAZ), 3);
    m.set_i32(master::Member(kf::PP, 3, row::SAZBA), 500);
    const TNewPeriod period{static_cast<std::uint8_t>(c.month), 2026};
    core::TExtInfotext protocol = ClientPensionProtocol(period);
    ASSERT_EQ(protocol.Count(), 3);
    EXPECT_EQ(protocol.GetStoredLine(1).Text, ClientPensionProtocolTitle(period));
    RaiseClientPensionContribution(m, period, protocol);
    EXPECT_EQ(m.i32(master::Member(kf::PP, 2, row::SAZBA)), c.rate_after);
    EXPECT_EQ(m.i32(master::Member(kf::PP, 3, row::SAZBA)), 500);
    ASSERT_EQ(protocol.Count(), 3 + static_cast<int>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const std::string& text = protocol.GetStoredLine(3 + static_cast<int>(i)).Text;
      EXPECT_EQ(text.rfind("417   ", 0), 0u) << text;
      EXPECT_TRUE(text.ends_with(c.lines[i])) << text;
    }
  }
  EXPECT_EQ(ClientPensionProtocolTitle({5, 2026}),
            "Protokol: změna příspěvku zaměstnavatele na penzijní připojištění/spoření při zahájení do 05/2026");
}

}  // namespace
}  // namespace pel::mainwindow
