#pragma once
// Monthly-item blocks of MZ_MESP.DTA: 66 slots per master record (22
// deviations, 22 wage items, 22 deductions in canonical order), the index
// cell of an employee's items, and the matrix through which the items are
// read, sorted and written back.
//
// A block that holds more than 22 items of one class, or an item whose code
// belongs to no class, cannot be rewritten without losing input: the cycle
// then ends the run (TGorvaxLimitError / TGorvaxFileError) before anything
// of the block is written.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kontroly/files/PeriodRecords.h"

namespace pel::kontroly {

class TPeriodFile;

inline constexpr int kMespSlots = 66;
inline constexpr int kMespSlotsPerClass = 22;

// Class of an item code: 'O' deviation, 'M' wage item, 'S' deduction, ' ' none.
[[nodiscard]] char TYP_MZDOVE_POLOZKY(std::uint16_t code);

// First record of the block of master record fpos: fpos * 66 - 65.
[[nodiscard]] std::int32_t VRATMPOSDLEIDXPOSNEBOFPOS(std::int32_t fpos);

// MESPIDXBUNKA.
struct TMespIdxBunka {
  std::int32_t ID_ZAM = 0;
  std::uint8_t POCET_POLOZEK = 0;
  std::uint8_t POCET_ODCHYLEK = 0;
  std::vector<std::int32_t> MESP_POS;  // record numbers of the items found, in order
};

// PRECTIDATA_Z_MESPOLU: the non-empty slots of the block in block order (MVT).
[[nodiscard]] std::vector<TVetaMesp> PRECTIDATA_Z_MESPOLU(TPeriodFile& file, std::int32_t fpos,
                                                          std::int32_t id, TMespIdxBunka& cell);

struct TVetaMatice {
  TVetaMesp MV;
  bool UPD = false;
  std::int32_t MFPOS = 0;
};

class TMespMatice {
 public:
  enum Selector : int { FMT_M = 1, FMT_S = 2, FMT_O = 3 };

  [[nodiscard]] int FMT() const { return fmt_; }
  void SetFMT(int fmt) { fmt_ = fmt; }
  // OTEVRENOVENKUROVNOUZAPSAT: sorted items are written back.
  [[nodiscard]] bool Zapisovat() const { return write_; }
  void SetZapisovat(bool on) { write_ = on; }

  // Place n (1-22) of an array; core::RangeError outside.
  [[nodiscard]] TVetaMatice& M(int n) { return Place(m_, n); }
  [[nodiscard]] TVetaMatice& S(int n) { return Place(s_, n); }
  [[nodiscard]] TVetaMatice& O(int n) { return Place(o_, n); }

  // INICIALIZACE_MATICE_PRO_MESPOLY.
  void INICIALIZACE_MATICE_PRO_MESPOLY(std::int32_t id);
  // NAPLNENI_MATICE_MESPOLU_PRACOVNIKA over the open file.
  void NAPLNENI_MATICE_MESPOLU_PRACOVNIKA(TPeriodFile& file, std::int32_t fpos, std::int32_t id,
                                          TMespIdxBunka& cell);

  [[nodiscard]] int MAXVETDOTRIDENI();
  void SETRIDMESPOLY();
  void SETRID_MES_POLOZKY(int n);

  // CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU: the whole cycle; returns the
  // number of items (what goes into the list entry's MESP).
  int CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(TPeriodFile& file, std::int32_t fpos, std::int32_t id);

  // Items the last load could not place (unknown code); the cycle refuses
  // to rewrite a block that has any.
  [[nodiscard]] const std::vector<TVetaMesp>& Unplaced() const { return unplaced_; }

 private:
  using Array = std::array<TVetaMatice, kMespSlotsPerClass>;
  struct TPocty {
    int m = 0, s = 0, o = 0;
  };
  // The item of record pos of employee id into the next place of its class.
  void UmistiPolozku(const TVetaMesp& item, std::int32_t pos, std::int32_t id, TPocty& pocty);
  // The last place up to `from` of the selected class that holds an item; 0
  // when none does.
  [[nodiscard]] int PosledniObsazene(int from);
  // URCENIPOCTUMESICNICHPOLOZEK_PRACOVNIKA looking at the first `filled`
  // places of each class only (the others known to be empty).
  void Urceni(TPeriodFile& file, std::int32_t fpos, TMespIdxBunka& cell, const TPocty& filled);
  [[nodiscard]] static TVetaMatice& Place(Array& a, int n);
  [[nodiscard]] Array& SelectedArray();
  Array m_{};
  Array s_{};
  Array o_{};
  int fmt_ = FMT_M;
  bool write_ = false;
  std::vector<TVetaMesp> unplaced_;
  // The places the last load filled in each class; the places after them
  // are empty as the load's start left them.
  TPocty placed_{};
};

// PRIDEJVETUODCHYLKYDOMESPOL: the item into the first unused slot among
// slots 1-22 of the block (check_id not 0: a slot with employee id 0 counts
// as unused too). A block the file does not reach yet is free. False when
// all 22 are used.
[[nodiscard]] bool PRIDEJVETUODCHYLKYDOMESPOL(TPeriodFile& file, std::int32_t fpos, bool check_id,
                                              const TVetaMesp& item);

}  // namespace pel::kontroly
