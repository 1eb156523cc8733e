#include "kontroly/files/MespBloky.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "core/text/S_NUM.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/QuickSort.h"

namespace pel::kontroly {

char TYP_MZDOVE_POLOZKY(std::uint16_t c) {
  if ((c >= 1 && c <= 21) || c == 35 || (c >= 37 && c <= 39) || c == 42 || c == 45 ||
      (c >= 1001 && c <= 1045) || c == 1052 || c == 2009 || (c >= 9024 && c <= 9026))
    return 'O';
  if (c == 101 || c == 106 || (c >= 110 && c <= 199)) return 'M';
  if (c >= 200 && c <= 290) return 'S';
  return ' ';
}

std::int32_t VRATMPOSDLEIDXPOSNEBOFPOS(std::int32_t fpos) {
  if (fpos < 1) throw core::RangeError("blok měsíčních položek: věta kmene " + std::to_string(fpos));
  return fpos * kMespSlots - (kMespSlots - 1);
}

namespace {

constexpr std::size_t kMespLength = TVetaMesp::kSize;

// The slots of one block as the file holds them: in place where the file
// keeps its records in memory, else read into the block's own buffer: each
// of the 66 slots read through the stream on its own cost more than the
// rest of the block's handling.
class TBlokMesp {
 public:
  TBlokMesp(TPeriodFile& file, std::int32_t first) : first_(first) {
    if (const auto in_place = file.RecordsInMemory(first, kMespSlots)) {
      bytes_ = *in_place;
      return;
    }
    std::size_t held = 0;
    while (held < static_cast<std::size_t>(kMespSlots) &&
           file.TryRead(first + static_cast<std::int32_t>(held),
                        std::span<std::uint8_t>(buffer_).subspan(held * kMespLength, kMespLength)))
      ++held;
    bytes_ = std::span<const std::uint8_t>(buffer_).first(held * kMespLength);
  }

  [[nodiscard]] std::int32_t First() const { return first_; }
  // Slot 1-66 into the item; false (the item cleared) past the end of the file.
  bool Slot(int slot, TVetaMesp& item) const {
    const std::size_t at = static_cast<std::size_t>(slot - 1) * kMespLength;
    if (at + kMespLength > bytes_.size()) {
      item.Clear();
      return false;
    }
    std::memcpy(item.Bytes().data(), bytes_.data() + at, kMespLength);
    return true;
  }

 private:
  std::int32_t first_;
  std::span<const std::uint8_t> bytes_;
  std::array<std::uint8_t, kMespSlots * kMespLength> buffer_;
};

bool JePrazdna(const TVetaMesp& item) { return !(item.i32(payrolldata::mesp::ID_ZAM) != 0 && item.u16(payrolldata::mesp::KOD) != 0); }

void NaplnBunku(const TBlokMesp& blok, std::int32_t check_id, TMespIdxBunka& cell) {
  cell = TMespIdxBunka{};
  TVetaMesp item;
  for (int slot = 1; slot <= kMespSlots; ++slot) {
    if (!blok.Slot(slot, item)) continue;
    if (check_id != 0 && item.i32(payrolldata::mesp::ID_ZAM) != check_id) continue;
    if (item.u16(payrolldata::mesp::KOD) == 0) continue;
    cell.ID_ZAM = item.i32(payrolldata::mesp::ID_ZAM);
    ++cell.POCET_POLOZEK;
    if (slot <= kMespSlotsPerClass) ++cell.POCET_ODCHYLEK;
    cell.MESP_POS.push_back(blok.First() + slot - 1);
  }
}

}  // namespace

std::vector<TVetaMesp> PRECTIDATA_Z_MESPOLU(TPeriodFile& file, std::int32_t fpos, std::int32_t id,
                                            TMespIdxBunka& cell) {
  cell = TMespIdxBunka{};
  cell.ID_ZAM = id;
  std::vector<TVetaMesp> mvt;
  const TBlokMesp blok(file, VRATMPOSDLEIDXPOSNEBOFPOS(fpos));
  TVetaMesp item;
  for (int slot = 1; slot <= kMespSlots; ++slot) {
    (void)blok.Slot(slot, item);
    if (JePrazdna(item)) continue;
    ++cell.POCET_POLOZEK;
    if (slot <= kMespSlotsPerClass) ++cell.POCET_ODCHYLEK;
    mvt.push_back(item);
    cell.MESP_POS.push_back(blok.First() + slot - 1);
  }
  return mvt;
}

// ---- TMespMatice ------------------------------------------------------------------------

TVetaMatice& TMespMatice::Place(Array& a, int n) {
  if (n < 1 || n > kMespSlotsPerClass)
    throw core::RangeError("matice měsíčních položek: místo " + std::to_string(n) + " mimo 1-22");
  return a[static_cast<std::size_t>(n - 1)];
}

TMespMatice::Array& TMespMatice::SelectedArray() {
  switch (fmt_) {
    case FMT_S: return s_;
    case FMT_O: return o_;
    default: return m_;
  }
}

void TMespMatice::INICIALIZACE_MATICE_PRO_MESPOLY(std::int32_t id) {
  for (Array* a : {&m_, &s_, &o_}) {
    for (TVetaMatice& p : *a) {
      p = TVetaMatice{};
      p.MV.set(payrolldata::mesp::ID_ZAM, id);
    }
  }
  unplaced_.clear();
  placed_ = {};
}

void TMespMatice::UmistiPolozku(const TVetaMesp& item, std::int32_t pos, std::int32_t id, TPocty& pocty) {
  if (item.i32(payrolldata::mesp::ID_ZAM) != id) return;
  const char cls = TYP_MZDOVE_POLOZKY(item.u16(payrolldata::mesp::KOD));
  int* counter = cls == 'M' ? &pocty.m : cls == 'S' ? &pocty.s : cls == 'O' ? &pocty.o : nullptr;
  if (counter == nullptr) {
    unplaced_.push_back(item);
    return;
  }
  if (*counter >= kMespSlotsPerClass)
    throw TGorvaxLimitError("Pracovník ID " + std::to_string(id) + " má více než 22 " +
                            (cls == 'M' ? "mzdových položek" : cls == 'S' ? "srážek" : "odchylek") +
                            " v měsíčních položkách (kód " + std::to_string(item.u16(payrolldata::mesp::KOD)) +
                            ") - výpočet nelze provést");
  ++*counter;
  Array& a = cls == 'M' ? m_ : cls == 'S' ? s_ : o_;
  TVetaMatice& p = a[static_cast<std::size_t>(*counter - 1)];
  p.MV = item;
  p.UPD = false;
  p.MFPOS = pos;
  if (cls == 'O' && (item.u16(payrolldata::mesp::KODODCH) == 35 || item.u16(payrolldata::mesp::KODODCH) == 39)) {
    p.MV.set(payrolldata::mesp::ZVLDNP, item.u8(payrolldata::mesp::DENKON));
    p.MV.set(payrolldata::mesp::DENKON, 99);
  }
}

void TMespMatice::NAPLNENI_MATICE_MESPOLU_PRACOVNIKA(TPeriodFile& file, std::int32_t fpos,
                                                     std::int32_t id, TMespIdxBunka& cell) {
  INICIALIZACE_MATICE_PRO_MESPOLY(id);
  // The cell and the items come from one reading of the block.
  const TBlokMesp blok(file, VRATMPOSDLEIDXPOSNEBOFPOS(fpos));
  NaplnBunku(blok, id, cell);
  cell.ID_ZAM = id;
  TPocty pocty{};
  TVetaMesp item;
  for (std::int32_t pos : cell.MESP_POS) {
    if (!blok.Slot(pos - blok.First() + 1, item)) continue;
    UmistiPolozku(item, pos, cell.ID_ZAM, pocty);
  }
  placed_ = pocty;
}

namespace {

bool PrazdnaVeta(const TVetaMesp& v, int fmt) {
  switch (fmt) {
    case TMespMatice::FMT_M: return v.u16(payrolldata::mesp::KODMPOL) == 0 && v.i32(payrolldata::mesp::KC) == 0 && v.u16(payrolldata::mesp::OBDOBI) == 0;
    case TMespMatice::FMT_S:
      return v.u16(payrolldata::mesp::DRUHSRAZ) == 0 && v.i32(payrolldata::mesp::KC) == 0 && v.u16(payrolldata::mesp::VERITEL) == 0 && v.u8(payrolldata::mesp::KODVYSTB) == 0 && v.i32(payrolldata::mesp::KODPRIJ) == 0;
    case TMespMatice::FMT_O:
      return v.u16(payrolldata::mesp::KODODCH) == 0 && v.u8(payrolldata::mesp::DENZAC) == 0 && v.u8(payrolldata::mesp::DENKON) == 0 && v.u16(payrolldata::mesp::ZVLDNP) == 0 && v.i32(payrolldata::mesp::REZDL) == 0 &&
             v.i16(payrolldata::mesp::REZDT1) == 0;
    default: return true;
  }
}

}  // namespace

int TMespMatice::PosledniObsazene(int from) {
  const Array& a = SelectedArray();
  for (int n = std::min(from, kMespSlotsPerClass); n >= 1; --n)
    if (!PrazdnaVeta(a[static_cast<std::size_t>(n - 1)].MV, fmt_)) return n;
  return 0;
}

int TMespMatice::MAXVETDOTRIDENI() { return PosledniObsazene(kMespSlotsPerClass); }

void TMespMatice::SETRIDMESPOLY() { SETRID_MES_POLOZKY(MAXVETDOTRIDENI()); }

void TMespMatice::SETRID_MES_POLOZKY(int n) {
  if (n < 2) return;
  Array& a = SelectedArray();
  std::vector<TVetaMatice> items(a.begin(), a.begin() + n);
  if (fmt_ == FMT_O) {
    std::vector<std::string> keys;
    for (const TVetaMatice& p : items) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02u%04u%02u", static_cast<unsigned>(p.MV.u8(payrolldata::mesp::DENKON)),
                    static_cast<unsigned>(p.MV.u16(payrolldata::mesp::KODODCH)), static_cast<unsigned>(p.MV.u8(payrolldata::mesp::DENZAC)));
      keys.emplace_back(buf);
    }
    detail::ConsoleQuickSort(keys, items, n, 20);
  } else {
    std::vector<std::int64_t> keys;
    for (const TVetaMatice& p : items) keys.push_back(fmt_ == FMT_M ? p.MV.u16(payrolldata::mesp::KODMPOL) : p.MV.i32(payrolldata::mesp::KC));
    detail::ConsoleQuickSort(keys, items, n, 20);
  }
  std::copy(items.begin(), items.end(), a.begin());
}

void TMespMatice::Urceni(TPeriodFile& file, std::int32_t fpos, TMespIdxBunka& cell, const TPocty& filled) {
  const std::int32_t first = VRATMPOSDLEIDXPOSNEBOFPOS(fpos);
  cell.MESP_POS.clear();
  cell.POCET_ODCHYLEK = 0;
  int i = 0;
  const int saved = fmt_;
  // The block rewritten whole: its items in canonical order, zeros in the
  // other slots, in one write.
  std::array<std::uint8_t, kMespSlots * kMespLength> block{};
  struct Part {
    Selector sel;
    int base;    // first slot of the part, 0-based
    int filled;  // places of the class that may hold items
  };
  for (const Part part : {Part{FMT_O, 0, filled.o}, Part{FMT_M, kMespSlotsPerClass, filled.m},
                          Part{FMT_S, 2 * kMespSlotsPerClass, filled.s}}) {
    fmt_ = part.sel;
    int count = 0;
    Array& places = SelectedArray();
    for (int n = 0; n < std::min(part.filled, kMespSlotsPerClass); ++n) {
      TVetaMatice& place = places[static_cast<std::size_t>(n)];
      if (PrazdnaVeta(place.MV, fmt_)) continue;
      ++i;
      ++count;
      if (part.sel == FMT_O) ++cell.POCET_ODCHYLEK;
      if (write_) {
        place.MFPOS = first + part.base + count - 1;
        TVetaMesp out = place.MV;
        if (part.sel == FMT_O && (out.u16(payrolldata::mesp::KODODCH) == 35 || out.u16(payrolldata::mesp::KODODCH) == 39)) {
          out.set(payrolldata::mesp::DENKON, static_cast<std::uint8_t>(out.u16(payrolldata::mesp::ZVLDNP) & 0xFF));
          out.set(payrolldata::mesp::ZVLDNP, 0);
        }
        std::memcpy(block.data() + static_cast<std::size_t>(place.MFPOS - first) * kMespLength, out.Bytes().data(),
                    kMespLength);
      }
      cell.MESP_POS.push_back(place.MFPOS);
    }
  }
  fmt_ = saved;
  if (write_) file.WriteRecords(first, block);
  if (cell.POCET_POLOZEK != i) cell.POCET_POLOZEK = static_cast<std::uint8_t>(i);
}

int TMespMatice::CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(TPeriodFile& file, std::int32_t fpos,
                                                         std::int32_t id) {
  const bool saved_write = write_;
  const int saved_fmt = fmt_;
  write_ = true;
  TMespIdxBunka cell;
  NAPLNENI_MATICE_MESPOLU_PRACOVNIKA(file, fpos, id, cell);
  if (!unplaced_.empty())
    throw TGorvaxFileError(file.Path(), "Měsíční položka s neznámým kódem " +
                                            std::to_string(unplaced_.front().u16(payrolldata::mesp::KOD)) + " u pracovníka ID " +
                                            std::to_string(id) + " - blok nelze přepsat");
  // Only the places the load filled can hold items: each class is sorted up
  // to its last item without a look at the empty places after them.
  const std::pair<Selector, int> classes[] = {{FMT_M, placed_.m}, {FMT_S, placed_.s}, {FMT_O, placed_.o}};
  for (const auto& [sel, placed] : classes) {
    fmt_ = sel;
    SETRID_MES_POLOZKY(PosledniObsazene(placed));
  }
  Urceni(file, fpos, cell, placed_);
  write_ = saved_write;
  fmt_ = saved_fmt;
  return cell.POCET_POLOZEK;
}

bool PRIDEJVETUODCHYLKYDOMESPOL(TPeriodFile& file, std::int32_t fpos, bool check_id, const TVetaMesp& item) {
  const std::int32_t first = VRATMPOSDLEIDXPOSNEBOFPOS(fpos);
  TVetaMesp slot_item;
  for (int slot = 1; slot <= kMespSlotsPerClass; ++slot) {
    const std::int32_t n = first + slot - 1;
    if (!file.TryReadRecord(n, slot_item)) slot_item.Clear();
    const bool used = slot_item.u16(payrolldata::mesp::KOD) != 0 && (!check_id || slot_item.i32(payrolldata::mesp::ID_ZAM) != 0);
    if (used) continue;
    file.WriteRecord(n, item);
    return true;
  }
  return false;
}

}  // namespace pel::kontroly
