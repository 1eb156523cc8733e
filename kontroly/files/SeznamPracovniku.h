#pragma once
// The employee list of a console run, built once from the master file,
// sorted by one of 28 keys and walked by index, and the index of the work
// schedules of MZ_ROZPD.DTA.
//
// Limits are the run's: 1899 listed employees and 1999 schedules. Reaching
// one ends the run with TGorvaxLimitError (a clear message), never with a
// list that silently lacks somebody.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pel::kontroly {

class TKmenFile;
struct TPeriodFolders;

inline constexpr int MAXPRAC_NDX = 1899;
inline constexpr int MAXPRAC_NDX_P = 1900;
inline constexpr int MAXPRAC_KAL = 1999;
inline constexpr int ARCHPRACSTAV_K = 40;
inline constexpr int MAXSTACK = 20;

// One entry of the list (MZDYNDXVETA).
struct TMzdyNdxVeta {
  std::uint16_t FPOS = 0;
  std::int32_t VFPOS = 0;
  std::int32_t MZLPOSPRVNINENULMES = 0;
  std::uint16_t HFPOS = 0;
  std::uint8_t MESP = 0;
  std::int32_t UTVAR = 0;
  std::int32_t OSCIS = 0;
  // The name key as plain stored bytes (Kamenický, unscrambled), 20 blanks
  // when the record has none.
  std::string JMENO = std::string(20, ' ');
  std::uint8_t SOUBEH = 0;
  std::uint8_t MES = 0;
  std::uint16_t ROK = 0;
  std::uint8_t PRACSTAV = 0;
  std::uint8_t KATZPRAC = 0;
  std::uint8_t KALEND = 0;
  std::uint8_t POSTOU = 0;
  std::int32_t MISTOVYPLATY = 0;
  std::uint8_t POJISTOVNA = 0;
  std::int32_t NAKLSTR = 0;
  std::uint8_t PRACPOMER = 0;
  std::uint8_t ZRUS = 0;
  std::int32_t ID_ZAM = 0;

};

// The sort key text of an entry for a key code 1-28 (empty for any other).
[[nodiscard]] std::string KlicSetrideni(const TMzdyNdxVeta& entry, int key_code);

class TSeznamPracovniku {
 public:
  // NAPLN_MAXPOCETPRACOVNIKU: data records of the open master file.
  void NAPLN_MAXPOCETPRACOVNIKU(TKmenFile& kmen);
  // CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN: reads the label's last employee
  // id and every data record; records in work state 40 take no entry. A
  // 1900th listed employee ends the run (TGorvaxLimitError). Returns the count.
  int CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(TKmenFile& kmen);
  // Writes FPOS, VFPOS, MZLPOSPRVNINENULMES, HFPOS and MESP of entries 1..n
  // into their master records; nothing else of a record changes.
  void PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(TKmenFile& kmen, int n);
  // Before a loop over entries 1..n that keep their places until the
  // writing above: a master file rewritten through a block of records
  // (TPeriodFile::SetLastChange) gives each record the positions of its
  // entry as the record is written out, and the writing after the loop then
  // passes over every record written out so that still holds what its entry
  // says, instead of a second pass over the whole file.
  void WritePositionsAsRecordsLeave(TKmenFile& kmen, int n);
  // Entries 1..n stand in the order of their master records.
  [[nodiscard]] bool IsInFileOrder(int n) const;
  // The master records of entries 1..n, in the entries' order.
  [[nodiscard]] std::vector<std::int32_t> RecordsInOrder(int n) const;
  void INICIALIZACE_POZICE_VYSTUPU_V_SEZNAMU_PRACOVNIKU(int n);
  // The first entry with the id becomes current; false when none.
  [[nodiscard]] bool NAJDIVSEZNAMUPRACOVNIKUID(std::int32_t id, int n);
  [[nodiscard]] std::int32_t OSOBNICISLO(std::int32_t id, int n) const;
  // Ascending by the key (byte comparison), by the list's own quicksort so
  // that equal keys keep the order the payroll program has always shown.
  void SETRID_SEZNAM_PRACOVNIKU(int key_code, int n);

  [[nodiscard]] int POCETVETIDX() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] std::int32_t MAXPOCPRACFILESIZE() const { return file_records_; }
  [[nodiscard]] std::int32_t POSLEDNI_ID_KMENE() const { return last_id_; }

  // Entry i (1 ... count); core::RangeError outside.
  [[nodiscard]] TMzdyNdxVeta& Entry(int i);
  [[nodiscard]] const TMzdyNdxVeta& Entry(int i) const;
  // The current employee (IDX_POS).
  [[nodiscard]] int IDX_POS() const { return idx_pos_; }
  void SetIDX_POS(int i);
  [[nodiscard]] TMzdyNdxVeta& Current() { return Entry(idx_pos_); }

 private:
  std::vector<TMzdyNdxVeta> entries_;
  // The fields of an entry that the writing above puts into its record.
  struct TPositions {
    std::uint16_t FPOS = 0;
    std::int32_t VFPOS = 0;
    std::int32_t MZLPOSPRVNINENULMES = 0;
    std::uint16_t HFPOS = 0;
    std::uint8_t MESP = 0;
    bool operator==(const TPositions&) const = default;
  };
  [[nodiscard]] static TPositions PositionsOf(const TMzdyNdxVeta& e);
  // By master record: the entry written out with it (0: none) and what it
  // was given then (see WritePositionsAsRecordsLeave).
  std::vector<int> entry_of_record_;
  std::vector<TPositions> written_out_;
  std::int32_t file_records_ = 0;
  std::int32_t last_id_ = 0;
  int idx_pos_ = 0;
};

// The index of the work schedules (KL_IDX).
class TKalendarIdx {
 public:
  struct Entry {
    std::int32_t KALENDAR = 0;
    std::uint16_t KALFPOS = 0;
  };

  // INITKALENDIDX.
  void INITKALENDIDX();
  // PRECTIKALENDARIDXZDTA: from MZ_ROZPD.DTA of the data folder (nothing when
  // it is missing). An irregular general schedule stops the building with the
  // console's message; what was built stays.
  void PRECTIKALENDARIDXZDTA(const TPeriodFolders& folders);
  // HLEDEJKALENDARV_IDX: found (true) with its record number.
  [[nodiscard]] bool HLEDEJKALENDARV_IDX(std::int32_t id, std::uint16_t& record_number) const;
  // PRIDEJNOVYKALENDARDO_IDX; a full index ends the run (TGorvaxLimitError).
  void PRIDEJNOVYKALENDARDO_IDX(std::int32_t id, std::uint16_t record_number);

  [[nodiscard]] int Count() const { return count_; }
  // The general schedules (1-99) present, in the order found.
  [[nodiscard]] const std::vector<std::uint8_t>& GeneralSchedules() const { return general_; }

 private:
  void AddGeneral(std::int32_t id);
  void Add(std::int32_t id, std::uint16_t record_number);
  std::vector<Entry> entries_ = std::vector<Entry>(MAXPRAC_KAL);
  int count_ = 0;
  // The first entry of each schedule: every employee's schedule is looked
  // up, and a search through an index of one schedule per employee cost a
  // run more than its reading.
  std::unordered_map<std::int32_t, int> first_of_;
  std::vector<std::uint8_t> general_;
};

}  // namespace pel::kontroly
