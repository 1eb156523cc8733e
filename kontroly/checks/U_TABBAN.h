#pragma once
// The bank module's table of payment recipients (PRIJNOVA.TAB, 401-byte
// records, no label) as the checks load it: read-only, others may not write
// while it is read.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::kontroly {

struct TMwSoub;

inline constexpr int kMaxPrijemcuBanky = 1900;

// TYPVETAINDEX: one recipient in memory; texts are the stored bytes.
struct TVetaIndexBanky {
  std::int32_t KOD = 0;
  std::string PREDCISLI = std::string(6, ' ');
  std::string CISLOUCTU = std::string(10, ' ');
  std::uint16_t SMKOD = 0;
  std::uint8_t KODPRIK = 0;
  std::string VARSYMB = std::string(10, ' ');
  std::int32_t KONSYMB = 0;
  std::string SPECSYMB = std::string(10, ' ');
  std::string SOUCTOVAT = "N";
  std::string POZN = std::string(8, ' ');
};

struct TTabulkaBanky {
  std::vector<TVetaIndexBanky> PRHBANK;  // the recipients, in file order
  int MAXALOK = 0;                        // entries allocated
};

// VRATCESTASOUBORBANKY.
[[nodiscard]] std::string VRATCESTASOUBORBANKY(const TMwSoub& soub);

// NACTI_TAB_UCTU_BANKY: false when the file cannot be opened; otherwise the
// result of closing it. More than 1900 recipients end the run
// (TGorvaxLimitError).
[[nodiscard]] bool NACTI_TAB_UCTU_BANKY(const std::string& path, TTabulkaBanky& table);

}  // namespace pel::kontroly
