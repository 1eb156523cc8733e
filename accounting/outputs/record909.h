/*
 * Carries one posting's record between named fields and its 82 stored bytes. A new Record909 is
 * zero apart from its type 909; a writer sets the fields its format needs and EncodeRecord909
 * packs them, while DecodeRecord909 turns stored bytes back into fields.
 */
#pragma once
// The 82-byte "909" record (packed, little-endian) that many formats write
// for each posting line, and its field forms.

#include <array>
#include <cstdint>

namespace pel::accounting::outputs {

inline constexpr std::size_t kRecord909Length = 82;

// The members are aligned by the compiler, so the struct's own memory is not the stored form;
// bytes have to pass through the two functions below.
struct Record909 {
  std::int16_t Typ = 909;
  std::uint8_t Rok = 0, Mes = 0, Podnik = 0, Zavod = 0;
  std::int16_t Doklad = 0;
  std::uint8_t ZavodP = 0;
  std::int32_t Ucet = 0;
  std::int16_t Osoba = 0, Osoba2 = 0, Vykon = 0;
  std::uint8_t Stred = 0;
  std::int32_t Akce = 0, D30 = 0;
  std::int16_t Vykon2 = 0;
  std::uint8_t Stred2 = 0;
  std::int32_t Ucet2 = 0;
  double OsUcet = 0;
  std::int32_t Faktura = 0;
  std::uint8_t DenS = 0, MesS = 0;
  std::int16_t RokS = 0;
  double Kcs = 0;
  std::uint8_t Castka = 0;
  double Mnozstvi = 0;
  std::int32_t JV = 0;
  std::int16_t Radek = 0;
  double Mena = 0;
};

[[nodiscard]] std::array<std::uint8_t, kRecord909Length> EncodeRecord909(const Record909& r);
[[nodiscard]] Record909 DecodeRecord909(const std::uint8_t* bytes);

}  // namespace pel::accounting::outputs
