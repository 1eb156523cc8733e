/*
 * Gives the computation steps a shared scratchpad of four fixed arrays with two ways in: access by
 * a 1-based number that is checked, and named accessors tied to one constant position that need no
 * check. Numbered access passes through detail::At and ranges through detail::Range, and both
 * raise the same out-of-line error before touching memory. Since number, name and span reach the
 * same elements, a value stored one way shows up in the others at once. Nothing is computed or
 * marked as filled here: a step that reads an element before another step has stored it gets zero,
 * or whatever was left since the last Clear, so the order of the steps decides what is read.
 */
#pragma once
// The month working records of the computation: the month work record MP,
// the calendar-day record KD, the working-day record PD and the deduction
// record SRZ.  They live in memory only and are cleared for every employee.
//
// Each record is an array with the indexes the steps use (MP.H(1..80),
// MP.M(1..180), KD.K(1..60), PD.P(1..60), SRZ.S(1..90)); the named fields
// are accessors over the same elements (MP.MESMZD() is MP.M(10)), so a step
// may say either.  An index outside its array is the engine's range error.

#include <array>
#include <cstdint>
#include <span>

#include <string>

#include "core/text/S_NUM.h"

namespace pel::vypoc {

namespace detail {
// The error stays out of line, so that the index check is small enough to
// be expanded in place even in the build users get: the steps index these
// arrays hundreds of times for every employee.
[[noreturn]] void IndexOutOfRange(const char* name);
// Access for writing: the result is a reference into the caller's array, so assigning to it
// changes the record. N is deduced from the array argument, so the upper bound follows the array's
// declared size and no separate constant has to be kept in step. The name serves only the error
// call.
template <class T, std::size_t N>
[[nodiscard]] inline T& At(std::array<T, N>& a, int i, const char* name) {
  // The test is done on signed numbers, so a negative index fails at the first condition. With N =
  // 80 the indexes 1 and 80 pass, 0 and 81 do not. The cast of N to int keeps the comparison
  // signed; compared with an unsigned N, a negative i would be converted to a huge value.
  if (i < 1 || i > static_cast<int>(N)) [[unlikely]] IndexOutOfRange(name);
  // Reached only with an index in 1..N, because the error function does not return. The shift by
  // one turns the steps' numbering into the array's own: index 10 is element 9, index 1 is element
  // 0. Subtracting before the cast keeps the result in 0..N-1.
  return a[static_cast<std::size_t>(i - 1)];
}
// Chosen when the array is const, which is the case inside the const members of the records. It
// hands back a copy, so a step that holds a const record cannot change it through the result, and
// the copy does not follow later writes.
template <class T, std::size_t N>
[[nodiscard]] inline T At(const std::array<T, N>& a, int i, const char* name) {
  // Reads are checked just like writes. A wrong index in a formula therefore stops with an error
  // and does not quietly read as zero, which would look like an item that is simply not present
  // this month.
  if (i < 1 || i > static_cast<int>(N)) [[unlikely]] IndexOutOfRange(name);
  // The same shift as in the writing overload; both must use it, or a value stored under one index
  // would be read back under another.
  return a[static_cast<std::size_t>(i - 1)];
}
// The elements from ... to (both included) in one span, the indexes checked
// once: the sums and scans over ranges of items run for every employee, and
// a check of each index kept the compiler from running them as one loop.
template <class T, std::size_t N>
[[nodiscard]] inline std::span<const T> Range(const std::array<T, N>& a, int from, int to, const char* name) {
  // Three conditions are enough: from >= 1 and to >= from give to >= 1, and to <= N with from <=
  // to gives from <= N. An empty range is an error and not an empty span, so from = 10 with to = 9
  // fails, while from = to = 10 gives one element. A caller whose upper bound may fall below the
  // lower one has to test that first.
  if (from < 1 || to > static_cast<int>(N) || to < from) [[unlikely]] IndexOutOfRange(name);
  // For from = 10 and to = 96 this takes offset 9 and count 87, that is elements 9 to 95. The span
  // copies nothing: it points into the record, sees writes made after it was taken, and must not
  // outlive the record. The elements are const, so it is for reading only. Indexes inside the span
  // start at 0, so item 10 of this example is span[0].
  return std::span<const T>(a).subspan(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}
}  // namespace detail

// VETAMPOLOZEK (1040 bytes): hours H[1..80], amounts M[1..180]; index k of M
// for k = 10 ... 96 is wage item k.
class TVetaMPolozek {
 public:
  // On a record that is not const this overload is used for plain reads too, since the choice
  // depends on the record and not on what is done with the result. MP.H(3) += 8 changes the
  // element; auto h = MP.H(3) takes a copy; auto& h = MP.H(3) stays tied to the element and reads
  // 0 after Clear.
  [[nodiscard]] std::int32_t& H(int k) { return detail::At(h_, k, "MP.H"); }
  // Used through a const record or a const reference to one; the result is a plain number, so an
  // assignment to it does not compile.
  [[nodiscard]] std::int32_t H(int k) const { return detail::At(h_, k, "MP.H"); }
  // Wage items are addressed with their own number, so a step that has item k in hand needs no
  // table to find its amount. That holds for k = 10 to 96 only. M(1..9) and M(97..180) pass the
  // index check as well but are not wage items, so a wrong item number in those ranges raises no
  // error.
  [[nodiscard]] std::int32_t& M(int k) { return detail::At(m_, k, "MP.M"); }
  // Returns the stored 32-bit amount as it stands, with no scaling or rounding.
  [[nodiscard]] std::int32_t M(int k) const { return detail::At(m_, k, "MP.M"); }
  // H(from) ... H(to), M(from) ... M(to).
  [[nodiscard]] std::span<const std::int32_t> Hs(int from, int to) const { return detail::Range(h_, from, to, "MP.H"); }
  // Ms(10, 96) covers the wage items, 87 amounts in item order. The type of a running total is up
  // to the caller: the elements are 32-bit, so a total kept in 32 bits overflows once it passes
  // 2,147,483,647, although each amount fits on its own.
  [[nodiscard]] std::span<const std::int32_t> Ms(int from, int to) const { return detail::Range(m_, from, to, "MP.M"); }
  // Both arrays are emptied together, so hours of one employee cannot meet amounts of another.
  // Steps may add to an element with += without setting it first, and that works only if this has
  // run before the employee's first step. References and spans taken earlier stay valid and then
  // read zeros.
  void Clear() { h_.fill(0); m_.fill(0); }

  // ---- H ----
  std::int32_t& MATERSKA() { return h_[0]; }
  // The named accessors write the 0-based position directly: h_[0] is H(1), h_[79] is H(80). The
  // position is a constant inside the array, so there is no check and no error path. When an
  // accessor is added or moved, the number in brackets must be one less than the index the steps
  // use.
  [[nodiscard]] std::int32_t MATERSKA() const { return h_[0]; }
  std::int32_t& NEMOC() { return h_[1]; }
  [[nodiscard]] std::int32_t NEMOC() const { return h_[1]; }
  std::int32_t& OCR() { return h_[2]; }
  [[nodiscard]] std::int32_t OCR() const { return h_[2]; }
  std::int32_t& URAZNEPRAC() { return h_[3]; }
  [[nodiscard]] std::int32_t URAZNEPRAC() const { return h_[3]; }
  std::int32_t& URAZPRAC() { return h_[4]; }
  [[nodiscard]] std::int32_t URAZPRAC() const { return h_[4]; }
  std::int32_t& KARANTENA() { return h_[5]; }
  [[nodiscard]] std::int32_t KARANTENA() const { return h_[5]; }
  std::int32_t& PROSTOJE() { return h_[6]; }
  [[nodiscard]] std::int32_t PROSTOJE() const { return h_[6]; }
  std::int32_t& NAHRPRACE() { return h_[7]; }
  [[nodiscard]] std::int32_t NAHRPRACE() const { return h_[7]; }
  std::int32_t& DOVOLENA() { return h_[8]; }
  [[nodiscard]] std::int32_t DOVOLENA() const { return h_[8]; }
  std::int32_t& VOLNOPLACPRAC() { return h_[9]; }
  [[nodiscard]] std::int32_t VOLNOPLACPRAC() const { return h_[9]; }
  std::int32_t& STUDIUMPLAC() { return h_[10]; }
  [[nodiscard]] std::int32_t STUDIUMPLAC() const { return h_[10]; }
  std::int32_t& VOLNOPLACORGA() { return h_[11]; }
  [[nodiscard]] std::int32_t VOLNOPLACORGA() const { return h_[11]; }
  std::int32_t& REFUNDACE() { return h_[12]; }
  [[nodiscard]] std::int32_t REFUNDACE() const { return h_[12]; }
  std::int32_t& ZAKVOLNONEPL() { return h_[13]; }
  [[nodiscard]] std::int32_t ZAKVOLNONEPL() const { return h_[13]; }
  std::int32_t& ABSENCE() { return h_[14]; }
  [[nodiscard]] std::int32_t ABSENCE() const { return h_[14]; }
  std::int32_t& MIMVOLNONEPL() { return h_[15]; }
  [[nodiscard]] std::int32_t MIMVOLNONEPL() const { return h_[15]; }
  std::int32_t& TREST() { return h_[16]; }
  [[nodiscard]] std::int32_t TREST() const { return h_[16]; }
  std::int32_t& STUDIUMNEPL() { return h_[17]; }
  [[nodiscard]] std::int32_t STUDIUMNEPL() const { return h_[17]; }
  std::int32_t& MIMOEVSTAV() { return h_[18]; }
  [[nodiscard]] std::int32_t MIMOEVSTAV() const { return h_[18]; }
  std::int32_t& VOJNA() { return h_[19]; }
  [[nodiscard]] std::int32_t VOJNA() const { return h_[19]; }
  std::int32_t& RODDOVOL() { return h_[20]; }
  // H(21) ends the stretch where the three records agree: indexes 1 to 21 carry the same names in
  // MP.H, KD.K and PD.P. One loop index can therefore address hours, calendar days and working
  // days of the same entry up to here. From 22 on the hours go their own way.
  [[nodiscard]] std::int32_t RODDOVOL() const { return h_[20]; }
  // The suffixes run against the positions here: HODSONE2 is H(22) and HODSONE1 is H(23).
  // Computing the index from the suffix would swap the two values, whereas PRESCAS1 to PRESCAS3
  // right after them do rise in order, H(24) to H(26).
  std::int32_t& HODSONE2() { return h_[21]; }
  [[nodiscard]] std::int32_t HODSONE2() const { return h_[21]; }
  std::int32_t& HODSONE1() { return h_[22]; }
  [[nodiscard]] std::int32_t HODSONE1() const { return h_[22]; }
  std::int32_t& PRESCAS1() { return h_[23]; }
  [[nodiscard]] std::int32_t PRESCAS1() const { return h_[23]; }
  std::int32_t& PRESCAS2() { return h_[24]; }
  [[nodiscard]] std::int32_t PRESCAS2() const { return h_[24]; }
  std::int32_t& PRESCAS3() { return h_[25]; }
  [[nodiscard]] std::int32_t PRESCAS3() const { return h_[25]; }
  std::int32_t& SVATEKSMENA() { return h_[26]; }
  [[nodiscard]] std::int32_t SVATEKSMENA() const { return h_[26]; }
  std::int32_t& SVATEKPRESC1() { return h_[27]; }
  [[nodiscard]] std::int32_t SVATEKPRESC1() const { return h_[27]; }
  std::int32_t& SVATEKPRESC2() { return h_[28]; }
  [[nodiscard]] std::int32_t SVATEKPRESC2() const { return h_[28]; }
  std::int32_t& HODUKOL() { return h_[29]; }
  [[nodiscard]] std::int32_t HODUKOL() const { return h_[29]; }
  // Start of four neighbours, HODSMENA at H(31) and then HOD2SMENA, HOD3SMENA and HOD4SMENA at
  // H(32) to H(34). For the numbered ones the index is 30 plus the digit, so 3 gives H(33), and
  // Hs(31, 34) covers the group.
  std::int32_t& HODSMENA() { return h_[30]; }
  [[nodiscard]] std::int32_t HODSMENA() const { return h_[30]; }
  std::int32_t& HOD2SMENA() { return h_[31]; }
  [[nodiscard]] std::int32_t HOD2SMENA() const { return h_[31]; }
  std::int32_t& HOD3SMENA() { return h_[32]; }
  [[nodiscard]] std::int32_t HOD3SMENA() const { return h_[32]; }
  std::int32_t& HOD4SMENA() { return h_[33]; }
  [[nodiscard]] std::int32_t HOD4SMENA() const { return h_[33]; }
  std::int32_t& HODNOC() { return h_[34]; }
  [[nodiscard]] std::int32_t HODNOC() const { return h_[34]; }
  std::int32_t& HODCELKEM() { return h_[35]; }
  [[nodiscard]] std::int32_t HODCELKEM() const { return h_[35]; }
  // H(37), and HODVYLUKY at H(38), line up again with the day records, where K(37), P(37) and
  // K(38), P(38) are PREKPOCASI and VYLUKY. Only the names differ, by the leading HOD.
  std::int32_t& HODPREKPOCASI() { return h_[36]; }
  [[nodiscard]] std::int32_t HODPREKPOCASI() const { return h_[36]; }
  std::int32_t& HODVYLUKY() { return h_[37]; }
  [[nodiscard]] std::int32_t HODVYLUKY() const { return h_[37]; }
  std::int32_t& HODNAHRKARANTENA() { return h_[38]; }
  [[nodiscard]] std::int32_t HODNAHRKARANTENA() const { return h_[38]; }
  std::int32_t& HODPOHOTOVOST() { return h_[39]; }
  [[nodiscard]] std::int32_t HODPOHOTOVOST() const { return h_[39]; }
  std::int32_t& SVATEKNEPL() { return h_[40]; }
  [[nodiscard]] std::int32_t SVATEKNEPL() const { return h_[40]; }
  // H(42) here, but the accessor of the same name is K(22) and P(22) in the day records. A step
  // that goes from hours to days by number has to change the index; going by name avoids this.
  std::int32_t& SVATEKPLAC() { return h_[41]; }
  [[nodiscard]] std::int32_t SVATEKPLAC() const { return h_[41]; }
  // H(43), against K(23) and P(23) in the day records. ZFPDPLNY is not its neighbour but H(45),
  // with HODNEVYBRDOV between them at H(44), so a range over 43 to 45 would take in a third,
  // separate value.
  std::int32_t& ZFPDSKUTECNY() { return h_[42]; }
  [[nodiscard]] std::int32_t ZFPDSKUTECNY() const { return h_[42]; }
  std::int32_t& HODNEVYBRDOV() { return h_[43]; }
  [[nodiscard]] std::int32_t HODNEVYBRDOV() const { return h_[43]; }
  std::int32_t& ZFPDPLNY() { return h_[44]; }
  [[nodiscard]] std::int32_t ZFPDPLNY() const { return h_[44]; }
  std::int32_t& HODPLACKS() { return h_[45]; }
  [[nodiscard]] std::int32_t HODPLACKS() const { return h_[45]; }
  std::int32_t& SKUTUVAZVMES() { return h_[46]; }
  [[nodiscard]] std::int32_t SKUTUVAZVMES() const { return h_[46]; }
  std::int32_t& HODNAHRVOLNA() { return h_[47]; }
  [[nodiscard]] std::int32_t HODNAHRVOLNA() const { return h_[47]; }
  std::int32_t& HODPRONAHRVOLNO() { return h_[48]; }
  [[nodiscard]] std::int32_t HODPRONAHRVOLNO() const { return h_[48]; }
  std::int32_t& HODSVATEKNEMOC() { return h_[49]; }
  [[nodiscard]] std::int32_t HODSVATEKNEMOC() const { return h_[49]; }
  std::int32_t& NEZAPLACHOD() { return h_[50]; }
  [[nodiscard]] std::int32_t NEZAPLACHOD() const { return h_[50]; }
  std::int32_t& HODSUPL() { return h_[51]; }
  [[nodiscard]] std::int32_t HODSUPL() const { return h_[51]; }
  std::int32_t& HODNEPLACOCR() { return h_[52]; }
  [[nodiscard]] std::int32_t HODNEPLACOCR() const { return h_[52]; }
  std::int32_t& ZAKONUVAZVMES() { return h_[53]; }
  [[nodiscard]] std::int32_t ZAKONUVAZVMES() const { return h_[53]; }
  std::int32_t& XHODPRVNI3DNYNEM() { return h_[54]; }
  [[nodiscard]] std::int32_t XHODPRVNI3DNYNEM() const { return h_[54]; }
  std::int32_t& HODNEPLACNEM() { return h_[55]; }
  [[nodiscard]] std::int32_t HODNEPLACNEM() const { return h_[55]; }
  std::int32_t& HODPLACNAHRPN() { return h_[56]; }
  [[nodiscard]] std::int32_t HODPLACNAHRPN() const { return h_[56]; }
  std::int32_t& HODZTIZPROSTRED() { return h_[57]; }
  [[nodiscard]] std::int32_t HODZTIZPROSTRED() const { return h_[57]; }
  std::int32_t& HODRIZIKOKAT3() { return h_[58]; }
  [[nodiscard]] std::int32_t HODRIZIKOKAT3() const { return h_[58]; }
  std::int32_t& HODRIZIKOKAT4() { return h_[59]; }
  [[nodiscard]] std::int32_t HODRIZIKOKAT4() const { return h_[59]; }
  std::int32_t& FONDPDPRIKONTU() { return h_[60]; }
  [[nodiscard]] std::int32_t FONDPDPRIKONTU() const { return h_[60]; }
  std::int32_t& SJEDNANYFONDPD() { return h_[61]; }
  [[nodiscard]] std::int32_t SJEDNANYFONDPD() const { return h_[61]; }
  std::int32_t& STANOVENYFONDPD() { return h_[62]; }
  [[nodiscard]] std::int32_t STANOVENYFONDPD() const { return h_[62]; }
  std::int32_t& HODSICKDAYS() { return h_[63]; }
  [[nodiscard]] std::int32_t HODSICKDAYS() const { return h_[63]; }
  std::int32_t& HODNAHRVOLSV() { return h_[64]; }
  [[nodiscard]] std::int32_t HODNAHRVOLSV() const { return h_[64]; }
  std::int32_t& HODFREEDAYS() { return h_[65]; }
  [[nodiscard]] std::int32_t HODFREEDAYS() const { return h_[65]; }
  // First of four consecutive elements, H(67) to H(70), ending with XHODNAHROSTB. The digits in
  // the names are not positions: XHODNAHR60B is H(67), while H(60) is HODRIZIKOKAT4.
  std::int32_t& XHODNAHR60B() { return h_[66]; }
  [[nodiscard]] std::int32_t XHODNAHR60B() const { return h_[66]; }
  std::int32_t& XHODNAHR80B() { return h_[67]; }
  [[nodiscard]] std::int32_t XHODNAHR80B() const { return h_[67]; }
  std::int32_t& XHODNAHR100B() { return h_[68]; }
  [[nodiscard]] std::int32_t XHODNAHR100B() const { return h_[68]; }
  std::int32_t& XHODNAHROSTB() { return h_[69]; }
  [[nodiscard]] std::int32_t XHODNAHROSTB() const { return h_[69]; }
  // The same name has three different numbers: H(71) here, K(29) in the calendar days and P(52) in
  // the working days. DOV2020 below is H(72) and P(53) and has no accessor in the calendar-day
  // record.
  std::int32_t& OTCOVSKA() { return h_[70]; }
  [[nodiscard]] std::int32_t OTCOVSKA() const { return h_[70]; }
  std::int32_t& DOV2020() { return h_[71]; }
  [[nodiscard]] std::int32_t DOV2020() const { return h_[71]; }
  std::int32_t& HODNADZKRUVAZEK() { return h_[72]; }
  [[nodiscard]] std::int32_t HODNADZKRUVAZEK() const { return h_[72]; }
  std::int32_t& HODAKCEDETI() { return h_[73]; }
  [[nodiscard]] std::int32_t HODAKCEDETI() const { return h_[73]; }
  std::int32_t& DOVLONSKAHOD() { return h_[74]; }
  [[nodiscard]] std::int32_t DOVLONSKAHOD() const { return h_[74]; }
  std::int32_t& AKTZUSTATDOV() { return h_[75]; }
  [[nodiscard]] std::int32_t AKTZUSTATDOV() const { return h_[75]; }
  std::int32_t& SUMATYDUVAZ() { return h_[76]; }
  [[nodiscard]] std::int32_t SUMATYDUVAZ() const { return h_[76]; }
  // In the REZERVA names the number is the 1-based index the steps use, so REZERVAH78 is H(78),
  // stored at h_[77]. These three elements close the array and are cleared with the rest.
  std::int32_t& REZERVAH78() { return h_[77]; }
  [[nodiscard]] std::int32_t REZERVAH78() const { return h_[77]; }
  std::int32_t& REZERVAH79() { return h_[78]; }
  [[nodiscard]] std::int32_t REZERVAH79() const { return h_[78]; }
  std::int32_t& REZERVAH80() { return h_[79]; }
  [[nodiscard]] std::int32_t REZERVAH80() const { return h_[79]; }

  // ---- M ----
  std::int32_t& SOCPOJORG() { return m_[0]; }
  // M(1) to M(9) come before the wage items. A total that starts at index 1 and not at 10 would
  // therefore add these nine values to the wages.
  [[nodiscard]] std::int32_t SOCPOJORG() const { return m_[0]; }
  std::int32_t& ZDRAVPOJORG() { return m_[1]; }
  [[nodiscard]] std::int32_t ZDRAVPOJORG() const { return m_[1]; }
  std::int32_t& ZAKLPOJSOC() { return m_[2]; }
  [[nodiscard]] std::int32_t ZAKLPOJSOC() const { return m_[2]; }
  std::int32_t& ZAKLPOJZDRAV() { return m_[3]; }
  [[nodiscard]] std::int32_t ZAKLPOJZDRAV() const { return m_[3]; }
  std::int32_t& ZAKLDANMES() { return m_[4]; }
  [[nodiscard]] std::int32_t ZAKLDANMES() const { return m_[4]; }
  std::int32_t& OPRAVADANBON() { return m_[5]; }
  [[nodiscard]] std::int32_t OPRAVADANBON() const { return m_[5]; }
  std::int32_t& VYPLACENAMZD() { return m_[6]; }
  [[nodiscard]] std::int32_t VYPLACENAMZD() const { return m_[6]; }
  std::int32_t& ZAKLZPORG() { return m_[7]; }
  [[nodiscard]] std::int32_t ZAKLZPORG() const { return m_[7]; }
  std::int32_t& ZAKLDANZVLSAZ() { return m_[8]; }
  [[nodiscard]] std::int32_t ZAKLDANZVLSAZ() const { return m_[8]; }
  // M(10), the first wage item. From here to ZVYSZAKLPOJ at M(96) the 1-based index is the item
  // number, so the position in brackets is the item number less one: item 13 is m_[12].
  std::int32_t& MESMZD() { return m_[9]; }
  [[nodiscard]] std::int32_t MESMZD() const { return m_[9]; }
  std::int32_t& CASMZD() { return m_[10]; }
  [[nodiscard]] std::int32_t CASMZD() const { return m_[10]; }
  std::int32_t& UKOLMZD() { return m_[11]; }
  [[nodiscard]] std::int32_t UKOLMZD() const { return m_[11]; }
  // The amount at M(13) belongs to a different array from NAHRPRACE, which is H(8), K(8) and P(8).
  // Amounts and hours of related entries do not share an index in this record, so neither can be
  // found from the other by number.
  std::int32_t& MZDNAHRPRACE() { return m_[12]; }
  [[nodiscard]] std::int32_t MZDNAHRPRACE() const { return m_[12]; }
  std::int32_t& STALAMZDA() { return m_[13]; }
  [[nodiscard]] std::int32_t STALAMZDA() const { return m_[13]; }
  std::int32_t& ZAKLMZDPRESC() { return m_[14]; }
  [[nodiscard]] std::int32_t ZAKLMZDPRESC() const { return m_[14]; }
  std::int32_t& ZAKLMZDOSTAT() { return m_[15]; }
  [[nodiscard]] std::int32_t ZAKLMZDOSTAT() const { return m_[15]; }
  std::int32_t& OSOHOD() { return m_[16]; }
  [[nodiscard]] std::int32_t OSOHOD() const { return m_[16]; }
  std::int32_t& ODMENAUCNU() { return m_[17]; }
  [[nodiscard]] std::int32_t ODMENAUCNU() const { return m_[17]; }
  std::int32_t& DOPLMINMZDA() { return m_[18]; }
  [[nodiscard]] std::int32_t DOPLMINMZDA() const { return m_[18]; }
  std::int32_t& PRIPSVATEK() { return m_[19]; }
  [[nodiscard]] std::int32_t PRIPSVATEK() const { return m_[19]; }
  std::int32_t& PRIPPRESC() { return m_[20]; }
  [[nodiscard]] std::int32_t PRIPPRESC() const { return m_[20]; }
  std::int32_t& PRIPSOBNED() { return m_[21]; }
  [[nodiscard]] std::int32_t PRIPSOBNED() const { return m_[21]; }
  std::int32_t& PRIPPREFEREN() { return m_[22]; }
  [[nodiscard]] std::int32_t PRIPPREFEREN() const { return m_[22]; }
  std::int32_t& PRIPPROSTREDI() { return m_[23]; }
  [[nodiscard]] std::int32_t PRIPPROSTREDI() const { return m_[23]; }
  std::int32_t& PRIPVEDENI() { return m_[24]; }
  [[nodiscard]] std::int32_t PRIPVEDENI() const { return m_[24]; }
  std::int32_t& PRIPREZIMY() { return m_[25]; }
  [[nodiscard]] std::int32_t PRIPREZIMY() const { return m_[25]; }
  std::int32_t& PRIPVALOR() { return m_[26]; }
  [[nodiscard]] std::int32_t PRIPVALOR() const { return m_[26]; }
  std::int32_t& PRIPNOC() { return m_[27]; }
  [[nodiscard]] std::int32_t PRIPNOC() const { return m_[27]; }
  std::int32_t& DOPLTARIFPRUM() { return m_[28]; }
  [[nodiscard]] std::int32_t DOPLTARIFPRUM() const { return m_[28]; }
  std::int32_t& PREM_NAKL() { return m_[29]; }
  [[nodiscard]] std::int32_t PREM_NAKL() const { return m_[29]; }
  // PREMIE1 to PREMIE8 fill M(31) to M(38) without a gap, so number n is at M(30 + n): n = 4 gives
  // M(34). PREM_NAKL sits just before them at M(30) and is not part of the run, so the range for
  // the eight is Ms(31, 38).
  std::int32_t& PREMIE1() { return m_[30]; }
  [[nodiscard]] std::int32_t PREMIE1() const { return m_[30]; }
  std::int32_t& PREMIE2() { return m_[31]; }
  [[nodiscard]] std::int32_t PREMIE2() const { return m_[31]; }
  std::int32_t& PREMIE3() { return m_[32]; }
  [[nodiscard]] std::int32_t PREMIE3() const { return m_[32]; }
  std::int32_t& PREMIE4() { return m_[33]; }
  [[nodiscard]] std::int32_t PREMIE4() const { return m_[33]; }
  std::int32_t& PREMIE5() { return m_[34]; }
  [[nodiscard]] std::int32_t PREMIE5() const { return m_[34]; }
  std::int32_t& PREMIE6() { return m_[35]; }
  [[nodiscard]] std::int32_t PREMIE6() const { return m_[35]; }
  std::int32_t& PREMIE7() { return m_[36]; }
  [[nodiscard]] std::int32_t PREMIE7() const { return m_[36]; }
  std::int32_t& PREMIE8() { return m_[37]; }
  [[nodiscard]] std::int32_t PREMIE8() const { return m_[37]; }
  std::int32_t& ODMJPODNIKAT() { return m_[38]; }
  [[nodiscard]] std::int32_t ODMJPODNIKAT() const { return m_[38]; }
  std::int32_t& ODMPOHOTOVOST() { return m_[39]; }
  [[nodiscard]] std::int32_t ODMPOHOTOVOST() const { return m_[39]; }
  std::int32_t& PODILY1() { return m_[40]; }
  [[nodiscard]] std::int32_t PODILY1() const { return m_[40]; }
  std::int32_t& PODILY2() { return m_[41]; }
  [[nodiscard]] std::int32_t PODILY2() const { return m_[41]; }
  // ODMENA1 to ODMENA6 are M(43) to M(48), number n at M(42 + n). The next element, M(49), has
  // another name, so a loop over the group has to stop at n = 6; the index check would not catch a
  // seventh.
  std::int32_t& ODMENA1() { return m_[42]; }
  [[nodiscard]] std::int32_t ODMENA1() const { return m_[42]; }
  std::int32_t& ODMENA2() { return m_[43]; }
  [[nodiscard]] std::int32_t ODMENA2() const { return m_[43]; }
  std::int32_t& ODMENA3() { return m_[44]; }
  [[nodiscard]] std::int32_t ODMENA3() const { return m_[44]; }
  std::int32_t& ODMENA4() { return m_[45]; }
  [[nodiscard]] std::int32_t ODMENA4() const { return m_[45]; }
  std::int32_t& ODMENA5() { return m_[46]; }
  [[nodiscard]] std::int32_t ODMENA5() const { return m_[46]; }
  std::int32_t& ODMENA6() { return m_[47]; }
  [[nodiscard]] std::int32_t ODMENA6() const { return m_[47]; }
  // Here the digits do match the index: this is M(49). That is not a rule of the naming, since
  // ODCHODNE10 further down is M(140) and not M(10).
  std::int32_t& ODCHODNE49() { return m_[48]; }
  [[nodiscard]] std::int32_t ODCHODNE49() const { return m_[48]; }
  std::int32_t& NAHRPRIVYLUCE() { return m_[49]; }
  [[nodiscard]] std::int32_t NAHRPRIVYLUCE() const { return m_[49]; }
  std::int32_t& NAHRVOJCVIC() { return m_[50]; }
  [[nodiscard]] std::int32_t NAHRVOJCVIC() const { return m_[50]; }
  std::int32_t& NAHRDOVOLENA() { return m_[51]; }
  [[nodiscard]] std::int32_t NAHRDOVOLENA() const { return m_[51]; }
  std::int32_t& NAHRPREKPRAC() { return m_[52]; }
  [[nodiscard]] std::int32_t NAHRPREKPRAC() const { return m_[52]; }
  std::int32_t& NAHRSTUDIUM() { return m_[53]; }
  [[nodiscard]] std::int32_t NAHRSTUDIUM() const { return m_[53]; }
  std::int32_t& NAHRPREKORG() { return m_[54]; }
  [[nodiscard]] std::int32_t NAHRPREKORG() const { return m_[54]; }
  std::int32_t& NAHRSVATEK() { return m_[55]; }
  [[nodiscard]] std::int32_t NAHRSVATEK() const { return m_[55]; }
  std::int32_t& NAHRNEVYBRDOV() { return m_[56]; }
  [[nodiscard]] std::int32_t NAHRNEVYBRDOV() const { return m_[56]; }
  std::int32_t& NATURALIE1() { return m_[57]; }
  [[nodiscard]] std::int32_t NATURALIE1() const { return m_[57]; }
  std::int32_t& NATURALIE2() { return m_[58]; }
  [[nodiscard]] std::int32_t NATURALIE2() const { return m_[58]; }
  std::int32_t& ODMDOHCINN() { return m_[59]; }
  [[nodiscard]] std::int32_t ODMDOHCINN() const { return m_[59]; }
  std::int32_t& ODMDOHPRACE() { return m_[60]; }
  [[nodiscard]] std::int32_t ODMDOHPRACE() const { return m_[60]; }
  std::int32_t& ODMZN() { return m_[61]; }
  [[nodiscard]] std::int32_t ODMZN() const { return m_[61]; }
  std::int32_t& PRISPNOVCAS() { return m_[62]; }
  [[nodiscard]] std::int32_t PRISPNOVCAS() const { return m_[62]; }
  std::int32_t& ODMAUTOR() { return m_[63]; }
  [[nodiscard]] std::int32_t ODMAUTOR() const { return m_[63]; }
  std::int32_t& DIVIDENDY() { return m_[64]; }
  [[nodiscard]] std::int32_t DIVIDENDY() const { return m_[64]; }
  std::int32_t& TANTIEMY() { return m_[65]; }
  [[nodiscard]] std::int32_t TANTIEMY() const { return m_[65]; }
  std::int32_t& ODSTUPNE() { return m_[66]; }
  [[nodiscard]] std::int32_t ODSTUPNE() const { return m_[66]; }
  std::int32_t& ODSTUPNE_OST() { return m_[67]; }
  [[nodiscard]] std::int32_t ODSTUPNE_OST() const { return m_[67]; }
  std::int32_t& R17() { return m_[68]; }
  [[nodiscard]] std::int32_t R17() const { return m_[68]; }
  std::int32_t& VERNOSTODM() { return m_[69]; }
  [[nodiscard]] std::int32_t VERNOSTODM() const { return m_[69]; }
  std::int32_t& NAHRSLUZVYL1() { return m_[70]; }
  [[nodiscard]] std::int32_t NAHRSLUZVYL1() const { return m_[70]; }
  std::int32_t& NAHRSLUZVYL2() { return m_[71]; }
  [[nodiscard]] std::int32_t NAHRSLUZVYL2() const { return m_[71]; }
  std::int32_t& NAHRSLUZVYL3() { return m_[72]; }
  [[nodiscard]] std::int32_t NAHRSLUZVYL3() const { return m_[72]; }
  std::int32_t& STIPENDIA() { return m_[73]; }
  [[nodiscard]] std::int32_t STIPENDIA() const { return m_[73]; }
  std::int32_t& SLUZVYDDAN() { return m_[74]; }
  [[nodiscard]] std::int32_t SLUZVYDDAN() const { return m_[74]; }
  std::int32_t& NAHRZTRATAVYD() { return m_[75]; }
  [[nodiscard]] std::int32_t NAHRZTRATAVYD() const { return m_[75]; }
  std::int32_t& NAHRSKODY() { return m_[76]; }
  [[nodiscard]] std::int32_t NAHRSKODY() const { return m_[76]; }
  std::int32_t& PRONAJEMZAM() { return m_[77]; }
  [[nodiscard]] std::int32_t PRONAJEMZAM() const { return m_[77]; }
  std::int32_t& NAHRPAR194() { return m_[78]; }
  [[nodiscard]] std::int32_t NAHRPAR194() const { return m_[78]; }
  std::int32_t& NAHRSICKDAYS() { return m_[79]; }
  [[nodiscard]] std::int32_t NAHRSICKDAYS() const { return m_[79]; }
  std::int32_t& NAHRFREEDAYS() { return m_[80]; }
  [[nodiscard]] std::int32_t NAHRFREEDAYS() const { return m_[80]; }
  std::int32_t& KONKURDOL() { return m_[81]; }
  [[nodiscard]] std::int32_t KONKURDOL() const { return m_[81]; }
  std::int32_t& PRIPLSTRAVNE() { return m_[82]; }
  [[nodiscard]] std::int32_t PRIPLSTRAVNE() const { return m_[82]; }
  std::int32_t& PRISPPP() { return m_[83]; }
  [[nodiscard]] std::int32_t PRISPPP() const { return m_[83]; }
  std::int32_t& DIP() { return m_[84]; }
  [[nodiscard]] std::int32_t DIP() const { return m_[84]; }
  std::int32_t& NAHRADAPN() { return m_[85]; }
  [[nodiscard]] std::int32_t NAHRADAPN() const { return m_[85]; }
  std::int32_t& PRISPZIVOTPOJ() { return m_[86]; }
  [[nodiscard]] std::int32_t PRISPZIVOTPOJ() const { return m_[86]; }
  std::int32_t& PRISPDPS() { return m_[87]; }
  [[nodiscard]] std::int32_t PRISPDPS() const { return m_[87]; }
  std::int32_t& PRISPPPUCET() { return m_[88]; }
  [[nodiscard]] std::int32_t PRISPPPUCET() const { return m_[88]; }
  std::int32_t& VEDLCIN() { return m_[89]; }
  [[nodiscard]] std::int32_t VEDLCIN() const { return m_[89]; }
  std::int32_t& VEDLCIN_FV() { return m_[90]; }
  [[nodiscard]] std::int32_t VEDLCIN_FV() const { return m_[90]; }
  std::int32_t& VEDLCIN_POD() { return m_[91]; }
  [[nodiscard]] std::int32_t VEDLCIN_POD() const { return m_[91]; }
  std::int32_t& NAHRREFUND() { return m_[92]; }
  [[nodiscard]] std::int32_t NAHRREFUND() const { return m_[92]; }
  std::int32_t& BENEFITY() { return m_[93]; }
  [[nodiscard]] std::int32_t BENEFITY() const { return m_[93]; }
  std::int32_t& ZVYSZAKLDAN() { return m_[94]; }
  [[nodiscard]] std::int32_t ZVYSZAKLDAN() const { return m_[94]; }
  // M(96), the last wage item and the upper end of the range used for them. A loop that runs one
  // further picks up a value that is not a wage item, and no error is raised because M goes on to
  // 180.
  std::int32_t& ZVYSZAKLPOJ() { return m_[95]; }
  [[nodiscard]] std::int32_t ZVYSZAKLPOJ() const { return m_[95]; }
  // M(97), the first element after the wage items. The numbers inside names from here on are no
  // guide to the element's own place, so the number in brackets is what counts: m_[96] here.
  std::int32_t& ZDANCASTM87M89() { return m_[96]; }
  [[nodiscard]] std::int32_t ZDANCASTM87M89() const { return m_[96]; }
  std::int32_t& ZAKLZPPRAC() { return m_[97]; }
  [[nodiscard]] std::int32_t ZAKLZPPRAC() const { return m_[97]; }
  std::int32_t& PRIJEMSOUBEH() { return m_[98]; }
  [[nodiscard]] std::int32_t PRIJEMSOUBEH() const { return m_[98]; }
  std::int32_t& ZAKLSPSKUTECNY() { return m_[99]; }
  [[nodiscard]] std::int32_t ZAKLSPSKUTECNY() const { return m_[99]; }
  std::int32_t& SLEVANAPRAC() { return m_[100]; }
  [[nodiscard]] std::int32_t SLEVANAPRAC() const { return m_[100]; }
  std::int32_t& DANBONUS() { return m_[101]; }
  [[nodiscard]] std::int32_t DANBONUS() const { return m_[101]; }
  std::int32_t& SLEVANAINVAL() { return m_[102]; }
  [[nodiscard]] std::int32_t SLEVANAINVAL() const { return m_[102]; }
  std::int32_t& ZAKLSRAZDANEDPP() { return m_[103]; }
  [[nodiscard]] std::int32_t ZAKLSRAZDANEDPP() const { return m_[103]; }
  std::int32_t& ZAKLSRAZDANEM66() { return m_[104]; }
  [[nodiscard]] std::int32_t ZAKLSRAZDANEM66() const { return m_[104]; }
  std::int32_t& VYMZAKLMINMZD() { return m_[105]; }
  [[nodiscard]] std::int32_t VYMZAKLMINMZD() const { return m_[105]; }
  std::int32_t& NAHRADYSOUBEH() { return m_[106]; }
  [[nodiscard]] std::int32_t NAHRADYSOUBEH() const { return m_[106]; }
  std::int32_t& OSTPRIJEMSOUBEH() { return m_[107]; }
  [[nodiscard]] std::int32_t OSTPRIJEMSOUBEH() const { return m_[107]; }
  std::int32_t& ZAKLDANSLUZAUTO() { return m_[108]; }
  [[nodiscard]] std::int32_t ZAKLDANSLUZAUTO() const { return m_[108]; }
  std::int32_t& ZAKLZPSKUTECNY() { return m_[109]; }
  [[nodiscard]] std::int32_t ZAKLZPSKUTECNY() const { return m_[109]; }
  // M(111), with CISTYPRIJEM and ZDANITPRIJEM next to it at M(112) and M(113). Like the other
  // elements they hold what a step last stored. Changing a wage item afterwards does not update
  // them, so a step that alters an item must run before the one that stores a value built on it,
  // or that step has to run again.
  std::int32_t& HRUBYPRIJEM() { return m_[110]; }
  [[nodiscard]] std::int32_t HRUBYPRIJEM() const { return m_[110]; }
  std::int32_t& CISTYPRIJEM() { return m_[111]; }
  [[nodiscard]] std::int32_t CISTYPRIJEM() const { return m_[111]; }
  std::int32_t& ZDANITPRIJEM() { return m_[112]; }
  [[nodiscard]] std::int32_t ZDANITPRIJEM() const { return m_[112]; }
  std::int32_t& NAHRLONSKADOV() { return m_[113]; }
  [[nodiscard]] std::int32_t NAHRLONSKADOV() const { return m_[113]; }
  std::int32_t& CISTAZAPRONAJ() { return m_[114]; }
  [[nodiscard]] std::int32_t CISTAZAPRONAJ() const { return m_[114]; }
  std::int32_t& VYPDOPLMINMZD() { return m_[115]; }
  [[nodiscard]] std::int32_t VYPDOPLMINMZD() const { return m_[115]; }
  std::int32_t& NAHRPREVDOV() { return m_[116]; }
  [[nodiscard]] std::int32_t NAHRPREVDOV() const { return m_[116]; }
  // M(118); SLEVANADETI follows at M(119) and DANPOSLEVE at M(120). No relation between the three
  // is enforced here, so a step that changes one of them leaves the other two as they were.
  std::int32_t& VYPOCTENADAN() { return m_[117]; }
  [[nodiscard]] std::int32_t VYPOCTENADAN() const { return m_[117]; }
  std::int32_t& SLEVANADETI() { return m_[118]; }
  [[nodiscard]] std::int32_t SLEVANADETI() const { return m_[118]; }
  std::int32_t& DANPOSLEVE() { return m_[119]; }
  [[nodiscard]] std::int32_t DANPOSLEVE() const { return m_[119]; }
  std::int32_t& DANZVYHODNENI() { return m_[120]; }
  [[nodiscard]] std::int32_t DANZVYHODNENI() const { return m_[120]; }
  std::int32_t& ZAKLZDRPOJSOUBEH() { return m_[121]; }
  [[nodiscard]] std::int32_t ZAKLZDRPOJSOUBEH() const { return m_[121]; }
  std::int32_t& ZAKLZPPRACSOUBEH() { return m_[122]; }
  [[nodiscard]] std::int32_t ZAKLZPPRACSOUBEH() const { return m_[122]; }
  std::int32_t& ZAKLSOCPOJSOUBEH() { return m_[123]; }
  [[nodiscard]] std::int32_t ZAKLSOCPOJSOUBEH() const { return m_[123]; }
  std::int32_t& ZAKLZPORGSOUBEH() { return m_[124]; }
  [[nodiscard]] std::int32_t ZAKLZPORGSOUBEH() const { return m_[124]; }
  std::int32_t& CISTAMZDA() { return m_[125]; }
  [[nodiscard]] std::int32_t CISTAMZDA() const { return m_[125]; }
  std::int32_t& POUKAZKY() { return m_[126]; }
  [[nodiscard]] std::int32_t POUKAZKY() const { return m_[126]; }
  std::int32_t& VZZANEVYLOUCDOBU() { return m_[127]; }
  [[nodiscard]] std::int32_t VZZANEVYLOUCDOBU() const { return m_[127]; }
  std::int32_t& PRUMERZP() { return m_[128]; }
  [[nodiscard]] std::int32_t PRUMERZP() const { return m_[128]; }
  std::int32_t& ZDANPRIJEMZALDAN() { return m_[129]; }
  [[nodiscard]] std::int32_t ZDANPRIJEMZALDAN() const { return m_[129]; }
  std::int32_t& POJISTNEORG() { return m_[130]; }
  [[nodiscard]] std::int32_t POJISTNEORG() const { return m_[130]; }
  std::int32_t& ODMENASTATSOUBEH() { return m_[131]; }
  [[nodiscard]] std::int32_t ODMENASTATSOUBEH() const { return m_[131]; }
  std::int32_t& PRISPNAUBYTOVANI() { return m_[132]; }
  [[nodiscard]] std::int32_t PRISPNAUBYTOVANI() const { return m_[132]; }
  std::int32_t& CISTYPRIJEMSRAZKY() { return m_[133]; }
  [[nodiscard]] std::int32_t CISTYPRIJEMSRAZKY() const { return m_[133]; }
  std::int32_t& XDOSAZMZDA() { return m_[134]; }
  [[nodiscard]] std::int32_t XDOSAZMZDA() const { return m_[134]; }
  std::int32_t& SLEVADUCH() { return m_[135]; }
  [[nodiscard]] std::int32_t SLEVADUCH() const { return m_[135]; }
  // M(137), with the SOUBEH variant next to it at M(138). The variant ending in 3 is not adjacent
  // but at M(144), so the group cannot be read as one range without taking in unrelated elements.
  std::int32_t& VZSOCPOJRIZIKOVEZAM() { return m_[136]; }
  [[nodiscard]] std::int32_t VZSOCPOJRIZIKOVEZAM() const { return m_[136]; }
  std::int32_t& VZSOCPOJSOUBEHRIZIKOVEZAM() { return m_[137]; }
  [[nodiscard]] std::int32_t VZSOCPOJSOUBEHRIZIKOVEZAM() const { return m_[137]; }
  std::int32_t& PRISPPDP() { return m_[138]; }
  [[nodiscard]] std::int32_t PRISPPDP() const { return m_[138]; }
  // M(140). Writing M(10) for this element, as the digits might suggest, would hit MESMZD, the
  // first wage item.
  std::int32_t& ODCHODNE10() { return m_[139]; }
  [[nodiscard]] std::int32_t ODCHODNE10() const { return m_[139]; }
  std::int32_t& STRAVNESOUBEH() { return m_[140]; }
  [[nodiscard]] std::int32_t STRAVNESOUBEH() const { return m_[140]; }
  std::int32_t& SLEVADPPZEM() { return m_[141]; }
  [[nodiscard]] std::int32_t SLEVADPPZEM() const { return m_[141]; }
  std::int32_t& VZDOHODYPRACEZEM() { return m_[142]; }
  [[nodiscard]] std::int32_t VZDOHODYPRACEZEM() const { return m_[142]; }
  std::int32_t& VZSOCPOJRIZIKOVEZAM3() { return m_[143]; }
  [[nodiscard]] std::int32_t VZSOCPOJRIZIKOVEZAM3() const { return m_[143]; }
  std::int32_t& POVPRISPM88RIZIKO3() { return m_[144]; }
  [[nodiscard]] std::int32_t POVPRISPM88RIZIKO3() const { return m_[144]; }
  std::int32_t& POVPRISPM89RIZIKO3() { return m_[145]; }
  [[nodiscard]] std::int32_t POVPRISPM89RIZIKO3() const { return m_[145]; }
  std::int32_t& ZVYSENIZAKLSP() { return m_[146]; }
  [[nodiscard]] std::int32_t ZVYSENIZAKLSP() const { return m_[146]; }
  std::int32_t& ZVYSENIZAKLZP() { return m_[147]; }
  [[nodiscard]] std::int32_t ZVYSENIZAKLZP() const { return m_[147]; }
  std::int32_t& STRAVNENADLIMIT() { return m_[148]; }
  [[nodiscard]] std::int32_t STRAVNENADLIMIT() const { return m_[148]; }
  std::int32_t& ZAKLDAN23() { return m_[149]; }
  [[nodiscard]] std::int32_t ZAKLDAN23() const { return m_[149]; }
  std::int32_t& NEUPLATNENANEZABCAST() { return m_[150]; }
  [[nodiscard]] std::int32_t NEUPLATNENANEZABCAST() const { return m_[150]; }
  std::int32_t& ZVYSZAKLDANSOUBEH() { return m_[151]; }
  [[nodiscard]] std::int32_t ZVYSZAKLDANSOUBEH() const { return m_[151]; }
  std::int32_t& SAZBANP() { return m_[152]; }
  [[nodiscard]] std::int32_t SAZBANP() const { return m_[152]; }
  std::int32_t& VZSOCPOJSLEVA() { return m_[153]; }
  [[nodiscard]] std::int32_t VZSOCPOJSLEVA() const { return m_[153]; }
  std::int32_t& PRIJEMSRAZDAN() { return m_[154]; }
  [[nodiscard]] std::int32_t PRIJEMSRAZDAN() const { return m_[154]; }
  std::int32_t& SRAZZPZAMNEC() { return m_[155]; }
  [[nodiscard]] std::int32_t SRAZZPZAMNEC() const { return m_[155]; }
  std::int32_t& XPRIJEMSTATNEREZ() { return m_[156]; }
  [[nodiscard]] std::int32_t XPRIJEMSTATNEREZ() const { return m_[156]; }
  std::int32_t& DOSAZSTALAMZDA() { return m_[157]; }
  [[nodiscard]] std::int32_t DOSAZSTALAMZDA() const { return m_[157]; }
  std::int32_t& ZDANCASTM94BENEFITY() { return m_[158]; }
  [[nodiscard]] std::int32_t ZDANCASTM94BENEFITY() const { return m_[158]; }
  std::int32_t& SPORGREFUNDACE() { return m_[159]; }
  [[nodiscard]] std::int32_t SPORGREFUNDACE() const { return m_[159]; }
  std::int32_t& ZPORGREFUNDACE() { return m_[160]; }
  [[nodiscard]] std::int32_t ZPORGREFUNDACE() const { return m_[160]; }
  std::int32_t& MZDZAKLAD() { return m_[161]; }
  [[nodiscard]] std::int32_t MZDZAKLAD() const { return m_[161]; }
  // The call M66RENOM() and the call M(66) reach different elements: this one is M(163), while
  // M(66) is TANTIEMY. In the same way M42RENOM is M(164) and M(42) is PODILY2.
  std::int32_t& M66RENOM() { return m_[162]; }
  [[nodiscard]] std::int32_t M66RENOM() const { return m_[162]; }
  std::int32_t& M42RENOM() { return m_[163]; }
  [[nodiscard]] std::int32_t M42RENOM() const { return m_[163]; }
  std::int32_t& NAHRPOCASI37() { return m_[164]; }
  [[nodiscard]] std::int32_t NAHRPOCASI37() const { return m_[164]; }
  // The NEDANM elements do not lie in the order of their digits: 89 is M(166), 88 is M(168), 87 is
  // M(169), 84 is M(170), 85 is M(171) and 139 is M(172). NAHR52DZP stands among them at M(167).
  // They have to be addressed by name or by a table, not by an offset from the digits.
  std::int32_t& NEDANM89() { return m_[165]; }
  [[nodiscard]] std::int32_t NEDANM89() const { return m_[165]; }
  std::int32_t& NAHR52DZP() { return m_[166]; }
  [[nodiscard]] std::int32_t NAHR52DZP() const { return m_[166]; }
  std::int32_t& NEDANM88() { return m_[167]; }
  [[nodiscard]] std::int32_t NEDANM88() const { return m_[167]; }
  std::int32_t& NEDANM87() { return m_[168]; }
  [[nodiscard]] std::int32_t NEDANM87() const { return m_[168]; }
  std::int32_t& NEDANM84() { return m_[169]; }
  [[nodiscard]] std::int32_t NEDANM84() const { return m_[169]; }
  std::int32_t& NEDANM85() { return m_[170]; }
  [[nodiscard]] std::int32_t NEDANM85() const { return m_[170]; }
  std::int32_t& NEDANM139() { return m_[171]; }
  [[nodiscard]] std::int32_t NEDANM139() const { return m_[171]; }
  // M(173), and its SOUBEH counterpart is M(175), with NAHRAKCEDETI at M(174) between them. The
  // SLEVA pair is further apart still, at M(154) and M(176), so there is no fixed step from an
  // element to its counterpart.
  std::int32_t& VZSOCPOJHASIC() { return m_[172]; }
  [[nodiscard]] std::int32_t VZSOCPOJHASIC() const { return m_[172]; }
  std::int32_t& NAHRAKCEDETI() { return m_[173]; }
  [[nodiscard]] std::int32_t NAHRAKCEDETI() const { return m_[173]; }
  std::int32_t& VZSOCPOJSOUBEHHASIC() { return m_[174]; }
  [[nodiscard]] std::int32_t VZSOCPOJSOUBEHHASIC() const { return m_[174]; }
  std::int32_t& VZSOCPOJSOUBEHSLEVA() { return m_[175]; }
  [[nodiscard]] std::int32_t VZSOCPOJSOUBEHSLEVA() const { return m_[175]; }
  std::int32_t& PRIJEMDPP() { return m_[176]; }
  [[nodiscard]] std::int32_t PRIJEMDPP() const { return m_[176]; }
  std::int32_t& BENEFITYZDR() { return m_[177]; }
  [[nodiscard]] std::int32_t BENEFITYZDR() const { return m_[177]; }
  std::int32_t& ZDANCASTM98BENEFZDR() { return m_[178]; }
  [[nodiscard]] std::int32_t ZDANCASTM98BENEFZDR() const { return m_[178]; }
  // M(180), the end of the array. Another element after it needs a larger array, and then the size
  // assertion below has to change with it.
  std::int32_t& REZERVAM180() { return m_[179]; }
  [[nodiscard]] std::int32_t REZERVAM180() const { return m_[179]; }

 private:
  // The empty braces zero the array, so a record that has just been created is in the same state
  // as after Clear. This covers only the first use; between employees Clear does the work.
  std::array<std::int32_t, 80> h_{};
  // Kept as a separate array from the hours, so an index beyond 80 passed to H is an error and
  // cannot run on into the amounts.
  std::array<std::int32_t, 180> m_{};
};
// 80 hours and 180 amounts of 4 bytes each: 320 + 720 = 1040. The build stops if an array length
// or element width changes, or if another data member or a virtual function makes the class
// larger.
static_assert(sizeof(TVetaMPolozek) == 1040);

// NOVAVETAKALENDARNICHDNU (120 bytes): calendar days K[1..60].
class TKalendarniDny {
 public:
  // The elements are 16-bit, but arithmetic on them is done in int and converted back on storing.
  // A result outside -32768..32767 does not raise an error: 40000 would be stored as -25536. The
  // check in At covers the index only, not the value.
  [[nodiscard]] std::int16_t& K(int k) { return detail::At(k_, k, "KD.K"); }
  // The copy widens to int in an expression, so days multiplied by a 32-bit number are computed in
  // full width.
  [[nodiscard]] std::int16_t K(int k) const { return detail::At(k_, k, "KD.K"); }
  // Adding these up in int cannot overflow, even over the whole array: 60 times 32767 is
  // 1,966,020. A total stored back into an element is again limited to 16 bits.
  [[nodiscard]] std::span<const std::int16_t> Ks(int from, int to) const { return detail::Range(k_, from, to, "KD.K"); }
  // Empties this record only. The four records are independent objects, so each must be cleared on
  // its own before the next employee; one that is left out keeps its old days beside new hours.
  void Clear() { k_.fill(0); }

  std::int16_t& MATERSKA() { return k_[0]; }
  // K(1). Names shared with the hours and the working days exist as separate accessors in each
  // class, so the record in front of the call decides whether the number is hours or days.
  [[nodiscard]] std::int16_t MATERSKA() const { return k_[0]; }
  std::int16_t& NEMOC() { return k_[1]; }
  [[nodiscard]] std::int16_t NEMOC() const { return k_[1]; }
  std::int16_t& OCR() { return k_[2]; }
  [[nodiscard]] std::int16_t OCR() const { return k_[2]; }
  std::int16_t& URAZNEPRAC() { return k_[3]; }
  [[nodiscard]] std::int16_t URAZNEPRAC() const { return k_[3]; }
  std::int16_t& URAZPRAC() { return k_[4]; }
  [[nodiscard]] std::int16_t URAZPRAC() const { return k_[4]; }
  std::int16_t& KARANTENA() { return k_[5]; }
  [[nodiscard]] std::int16_t KARANTENA() const { return k_[5]; }
  std::int16_t& PROSTOJE() { return k_[6]; }
  [[nodiscard]] std::int16_t PROSTOJE() const { return k_[6]; }
  std::int16_t& NAHRPRACE() { return k_[7]; }
  [[nodiscard]] std::int16_t NAHRPRACE() const { return k_[7]; }
  std::int16_t& DOVOLENA() { return k_[8]; }
  [[nodiscard]] std::int16_t DOVOLENA() const { return k_[8]; }
  std::int16_t& VOLNOPLACPRAC() { return k_[9]; }
  [[nodiscard]] std::int16_t VOLNOPLACPRAC() const { return k_[9]; }
  std::int16_t& STUDIUMPLAC() { return k_[10]; }
  [[nodiscard]] std::int16_t STUDIUMPLAC() const { return k_[10]; }
  std::int16_t& VOLNOPLACORGA() { return k_[11]; }
  [[nodiscard]] std::int16_t VOLNOPLACORGA() const { return k_[11]; }
  std::int16_t& REFUNDACE() { return k_[12]; }
  [[nodiscard]] std::int16_t REFUNDACE() const { return k_[12]; }
  std::int16_t& ZAKVOLNONEPL() { return k_[13]; }
  [[nodiscard]] std::int16_t ZAKVOLNONEPL() const { return k_[13]; }
  std::int16_t& ABSENCE() { return k_[14]; }
  [[nodiscard]] std::int16_t ABSENCE() const { return k_[14]; }
  std::int16_t& MIMVOLNONEPL() { return k_[15]; }
  [[nodiscard]] std::int16_t MIMVOLNONEPL() const { return k_[15]; }
  std::int16_t& TREST() { return k_[16]; }
  [[nodiscard]] std::int16_t TREST() const { return k_[16]; }
  std::int16_t& STUDIUMNEPL() { return k_[17]; }
  [[nodiscard]] std::int16_t STUDIUMNEPL() const { return k_[17]; }
  std::int16_t& MIMOEVSTAV() { return k_[18]; }
  [[nodiscard]] std::int16_t MIMOEVSTAV() const { return k_[18]; }
  std::int16_t& VOJNA() { return k_[19]; }
  [[nodiscard]] std::int16_t VOJNA() const { return k_[19]; }
  std::int16_t& RODDOVOL() { return k_[20]; }
  [[nodiscard]] std::int16_t RODDOVOL() const { return k_[20]; }
  // K(22), the same index as in the working days, but H(42) in the hours. The two day records
  // agree on names for 1 to 23, two indexes further than the hours do.
  std::int16_t& SVATEKPLAC() { return k_[21]; }
  [[nodiscard]] std::int16_t SVATEKPLAC() const { return k_[21]; }
  std::int16_t& ZFPDSKUTECNY() { return k_[22]; }
  [[nodiscard]] std::int16_t ZFPDSKUTECNY() const { return k_[22]; }
  // From K(24) to K(36) this record and the working days hold differently named values under the
  // same index: K(24) is this one, P(24) is POCET2SM. A loop that walks both records in parallel
  // has to stop at 23 or treat the rest separately.
  std::int16_t& KDPREDVSTUPEM() { return k_[23]; }
  [[nodiscard]] std::int16_t KDPREDVSTUPEM() const { return k_[23]; }
  std::int16_t& STUDUJICI() { return k_[24]; }
  [[nodiscard]] std::int16_t STUDUJICI() const { return k_[24]; }
  std::int16_t& MZDSOUST_HRBRIG() { return k_[25]; }
  [[nodiscard]] std::int16_t MZDSOUST_HRBRIG() const { return k_[25]; }
  std::int16_t& JKP() { return k_[26]; }
  [[nodiscard]] std::int16_t JKP() const { return k_[26]; }
  std::int16_t& SKLADBAMZD() { return k_[27]; }
  [[nodiscard]] std::int16_t SKLADBAMZD() const { return k_[27]; }
  // K(29). In the working days index 29 is EVSTAV and this name is at P(52), so copying element by
  // element between the two records would put the value in the wrong place.
  std::int16_t& OTCOVSKA() { return k_[28]; }
  [[nodiscard]] std::int16_t OTCOVSKA() const { return k_[28]; }
  std::int16_t& JEPOJISTEN() { return k_[29]; }
  [[nodiscard]] std::int16_t JEPOJISTEN() const { return k_[29]; }
  std::int16_t& NASTUPMD() { return k_[30]; }
  [[nodiscard]] std::int16_t NASTUPMD() const { return k_[30]; }
  std::int16_t& NEPLNEMOC() { return k_[31]; }
  [[nodiscard]] std::int16_t NEPLNEMOC() const { return k_[31]; }
  std::int16_t& NEPLOCR() { return k_[32]; }
  [[nodiscard]] std::int16_t NEPLOCR() const { return k_[32]; }
  std::int16_t& PRACPOM() { return k_[33]; }
  [[nodiscard]] std::int16_t PRACPOM() const { return k_[33]; }
  std::int16_t& SPECPRACPOM() { return k_[34]; }
  [[nodiscard]] std::int16_t SPECPRACPOM() const { return k_[34]; }
  std::int16_t& DLOUHEOCR() { return k_[35]; }
  [[nodiscard]] std::int16_t DLOUHEOCR() const { return k_[35]; }
  // K(37) and K(38) are the last indexes where the two day records use the same names, PREKPOCASI
  // and VYLUKY. From 39 on they differ again.
  std::int16_t& PREKPOCASI() { return k_[36]; }
  [[nodiscard]] std::int16_t PREKPOCASI() const { return k_[36]; }
  std::int16_t& VYLUKY() { return k_[37]; }
  [[nodiscard]] std::int16_t VYLUKY() const { return k_[37]; }
  std::int16_t& UPLATNENISLEVY() { return k_[38]; }
  [[nodiscard]] std::int16_t UPLATNENISLEVY() const { return k_[38]; }
  std::int16_t& POHLAVI() { return k_[39]; }
  [[nodiscard]] std::int16_t POHLAVI() const { return k_[39]; }
  std::int16_t& STUPENZPS() { return k_[40]; }
  [[nodiscard]] std::int16_t STUPENZPS() const { return k_[40]; }
  std::int16_t& TYPZAMSP() { return k_[41]; }
  [[nodiscard]] std::int16_t TYPZAMSP() const { return k_[41]; }
  std::int16_t& VYLOUCENEDNY() { return k_[42]; }
  [[nodiscard]] std::int16_t VYLOUCENEDNY() const { return k_[42]; }
  std::int16_t& SOUBEH() { return k_[43]; }
  [[nodiscard]] std::int16_t SOUBEH() const { return k_[43]; }
  std::int16_t& DNYPOJEL() { return k_[44]; }
  [[nodiscard]] std::int16_t DNYPOJEL() const { return k_[44]; }
  std::int16_t& DNYVYLOUCEL() { return k_[45]; }
  [[nodiscard]] std::int16_t DNYVYLOUCEL() const { return k_[45]; }
  std::int16_t& DNYMDVYLOUCEL() { return k_[46]; }
  [[nodiscard]] std::int16_t DNYMDVYLOUCEL() const { return k_[46]; }
  std::int16_t& XKONTOPD() { return k_[47]; }
  [[nodiscard]] std::int16_t XKONTOPD() const { return k_[47]; }
  std::int16_t& DNYPNNEVYLOUC() { return k_[48]; }
  [[nodiscard]] std::int16_t DNYPNNEVYLOUC() const { return k_[48]; }
  std::int16_t& XDNYMDVYLOUCELII() { return k_[49]; }
  [[nodiscard]] std::int16_t XDNYMDVYLOUCELII() const { return k_[49]; }
  std::int16_t& SRAZITPOJISTNESOC() { return k_[50]; }
  [[nodiscard]] std::int16_t SRAZITPOJISTNESOC() const { return k_[50]; }
  // K(52), followed by NEVYLOUCDOBAPONAR at K(53) and NEVYLOUCDOBAMD at K(54). The three are
  // stored separately, and setting one has no effect on the others, in spite of the common start
  // of their names.
  std::int16_t& NEVYLOUCDOBA() { return k_[51]; }
  [[nodiscard]] std::int16_t NEVYLOUCDOBA() const { return k_[51]; }
  std::int16_t& NEVYLOUCDOBAPONAR() { return k_[52]; }
  [[nodiscard]] std::int16_t NEVYLOUCDOBAPONAR() const { return k_[52]; }
  std::int16_t& NEVYLOUCDOBAMD() { return k_[53]; }
  [[nodiscard]] std::int16_t NEVYLOUCDOBAMD() const { return k_[53]; }
  std::int16_t& RODSTAV() { return k_[54]; }
  [[nodiscard]] std::int16_t RODSTAV() const { return k_[54]; }
  std::int16_t& ZAMKONMES() { return k_[55]; }
  [[nodiscard]] std::int16_t ZAMKONMES() const { return k_[55]; }
  std::int16_t& DUVODSLEVAPOJ() { return k_[56]; }
  [[nodiscard]] std::int16_t DUVODSLEVAPOJ() const { return k_[56]; }
  std::int16_t& DNYNAHRPN() { return k_[57]; }
  [[nodiscard]] std::int16_t DNYNAHRPN() const { return k_[57]; }
  // K(59), one of the two elements that close the array; K(60) is the other. Ranges that run to 60
  // include both.
  std::int16_t& REZERVAK59() { return k_[58]; }
  [[nodiscard]] std::int16_t REZERVAK59() const { return k_[58]; }
  std::int16_t& REZERVAK60() { return k_[59]; }
  [[nodiscard]] std::int16_t REZERVAK60() const { return k_[59]; }

 private:
  // Holds 16-bit numbers where the hours and amounts are 32-bit. Widening the type would also
  // change the return types of the accessors, the span type and the size below.
  std::array<std::int16_t, 60> k_{};
};
// 60 elements of 2 bytes give 120. The same check stands on the working days, which have equal
// length and width, yet the two are distinct types, so passing one where the other is expected
// does not compile.
static_assert(sizeof(TKalendarniDny) == 120);

// NOVAVETAPRACOVNICHDNU (120 bytes): working days P[1..60]; DOVOLENA in
// tenths of a day.
class TPracovniDny {
 public:
  // The same 16-bit storage limit as for the calendar days applies. Values are not scaled here
  // either: P(9) is returned in tenths, just as it is stored, so a caller that picks elements by
  // number must know that index 9 has another unit.
  [[nodiscard]] std::int16_t& P(int k) { return detail::At(p_, k, "PD.P"); }
  [[nodiscard]] std::int16_t P(int k) const { return detail::At(p_, k, "PD.P"); }
  // The span carries no units. A range that includes index 9, such as Ps(1, 21), brings in tenths
  // of a day, so adding it up directly would count 2 days in that element as 20.
  [[nodiscard]] std::span<const std::int16_t> Ps(int from, int to) const { return detail::Range(p_, from, to, "PD.P"); }
  // Has to run for each employee along with the Clear of the other records, since steps may read
  // days and hours of the same entry together.
  void Clear() { p_.fill(0); }

  std::int16_t& MATERSKA() { return p_[0]; }
  [[nodiscard]] std::int16_t MATERSKA() const { return p_[0]; }
  std::int16_t& NEMOC() { return p_[1]; }
  [[nodiscard]] std::int16_t NEMOC() const { return p_[1]; }
  std::int16_t& OCR() { return p_[2]; }
  [[nodiscard]] std::int16_t OCR() const { return p_[2]; }
  std::int16_t& URAZNEPRAC() { return p_[3]; }
  [[nodiscard]] std::int16_t URAZNEPRAC() const { return p_[3]; }
  std::int16_t& URAZPRAC() { return p_[4]; }
  [[nodiscard]] std::int16_t URAZPRAC() const { return p_[4]; }
  std::int16_t& KARANTENA() { return p_[5]; }
  [[nodiscard]] std::int16_t KARANTENA() const { return p_[5]; }
  std::int16_t& PROSTOJE() { return p_[6]; }
  [[nodiscard]] std::int16_t PROSTOJE() const { return p_[6]; }
  std::int16_t& NAHRPRACE() { return p_[7]; }
  [[nodiscard]] std::int16_t NAHRPRACE() const { return p_[7]; }
  // P(9), where 12.5 days are stored as 125. Writing whole days here would make them ten times too
  // small for readers that divide by 10: 12 would read as 1.2 days. K(9) and H(9) have the same
  // name but not this scale.
  std::int16_t& DOVOLENA() { return p_[8]; }
  [[nodiscard]] std::int16_t DOVOLENA() const { return p_[8]; }
  std::int16_t& VOLNOPLACPRAC() { return p_[9]; }
  [[nodiscard]] std::int16_t VOLNOPLACPRAC() const { return p_[9]; }
  std::int16_t& STUDIUMPLAC() { return p_[10]; }
  [[nodiscard]] std::int16_t STUDIUMPLAC() const { return p_[10]; }
  std::int16_t& VOLNOPLACORGA() { return p_[11]; }
  [[nodiscard]] std::int16_t VOLNOPLACORGA() const { return p_[11]; }
  std::int16_t& REFUNDACE() { return p_[12]; }
  [[nodiscard]] std::int16_t REFUNDACE() const { return p_[12]; }
  std::int16_t& ZAKVOLNONEPL() { return p_[13]; }
  [[nodiscard]] std::int16_t ZAKVOLNONEPL() const { return p_[13]; }
  std::int16_t& ABSENCE() { return p_[14]; }
  [[nodiscard]] std::int16_t ABSENCE() const { return p_[14]; }
  std::int16_t& MIMVOLNONEPL() { return p_[15]; }
  [[nodiscard]] std::int16_t MIMVOLNONEPL() const { return p_[15]; }
  std::int16_t& TREST() { return p_[16]; }
  [[nodiscard]] std::int16_t TREST() const { return p_[16]; }
  std::int16_t& STUDIUMNEPL() { return p_[17]; }
  [[nodiscard]] std::int16_t STUDIUMNEPL() const { return p_[17]; }
  std::int16_t& MIMOEVSTAV() { return p_[18]; }
  [[nodiscard]] std::int16_t MIMOEVSTAV() const { return p_[18]; }
  std::int16_t& VOJNA() { return p_[19]; }
  [[nodiscard]] std::int16_t VOJNA() const { return p_[19]; }
  std::int16_t& RODDOVOL() { return p_[20]; }
  [[nodiscard]] std::int16_t RODDOVOL() const { return p_[20]; }
  std::int16_t& SVATEKPLAC() { return p_[21]; }
  [[nodiscard]] std::int16_t SVATEKPLAC() const { return p_[21]; }
  std::int16_t& ZFPDSKUTECNY() { return p_[22]; }
  [[nodiscard]] std::int16_t ZFPDSKUTECNY() const { return p_[22]; }
  // POCET2SM, POCET3SM and POCET4SM are P(24) to P(26), so the index is 22 plus the digit: 3 gives
  // P(25). The hours HOD2SMENA to HOD4SMENA use 30 plus the digit, so the two offsets must not be
  // mixed.
  std::int16_t& POCET2SM() { return p_[23]; }
  [[nodiscard]] std::int16_t POCET2SM() const { return p_[23]; }
  std::int16_t& POCET3SM() { return p_[24]; }
  [[nodiscard]] std::int16_t POCET3SM() const { return p_[24]; }
  std::int16_t& POCET4SM() { return p_[25]; }
  [[nodiscard]] std::int16_t POCET4SM() const { return p_[25]; }
  std::int16_t& POCETNEPRAC() { return p_[26]; }
  [[nodiscard]] std::int16_t POCETNEPRAC() const { return p_[26]; }
  std::int16_t& POCETODPRDNU() { return p_[27]; }
  [[nodiscard]] std::int16_t POCETODPRDNU() const { return p_[27]; }
  // P(29), not to be confused with EVIDSTAV at P(34), whose name differs by two letters. Both
  // compile in either place and have the same type, so a mix-up shows only in the result.
  std::int16_t& EVSTAV() { return p_[28]; }
  [[nodiscard]] std::int16_t EVSTAV() const { return p_[28]; }
  // P(30) here and H(41) in the hours; the calendar-day record has no accessor of this name.
  std::int16_t& SVATEKNEPL() { return p_[29]; }
  [[nodiscard]] std::int16_t SVATEKNEPL() const { return p_[29]; }
  std::int16_t& DNYPLACKS() { return p_[30]; }
  [[nodiscard]] std::int16_t DNYPLACKS() const { return p_[30]; }
  std::int16_t& PRACSTAV() { return p_[31]; }
  [[nodiscard]] std::int16_t PRACSTAV() const { return p_[31]; }
  std::int16_t& TARIFTRIDA() { return p_[32]; }
  [[nodiscard]] std::int16_t TARIFTRIDA() const { return p_[32]; }
  std::int16_t& EVIDSTAV() { return p_[33]; }
  [[nodiscard]] std::int16_t EVIDSTAV() const { return p_[33]; }
  std::int16_t& PREPSTAV() { return p_[34]; }
  [[nodiscard]] std::int16_t PREPSTAV() const { return p_[34]; }
  std::int16_t& TARIFST() { return p_[35]; }
  [[nodiscard]] std::int16_t TARIFST() const { return p_[35]; }
  // P(37), and VYLUKY after it P(38), match the calendar days by both name and index, after a
  // stretch from 24 to 36 where they do not.
  std::int16_t& PREKPOCASI() { return p_[36]; }
  [[nodiscard]] std::int16_t PREKPOCASI() const { return p_[36]; }
  std::int16_t& VYLUKY() { return p_[37]; }
  [[nodiscard]] std::int16_t VYLUKY() const { return p_[37]; }
  std::int16_t& CESTAAVOLNO() { return p_[38]; }
  [[nodiscard]] std::int16_t CESTAAVOLNO() const { return p_[38]; }
  std::int16_t& POJISTOVNA() { return p_[39]; }
  [[nodiscard]] std::int16_t POJISTOVNA() const { return p_[39]; }
  std::int16_t& DNYPROPLDOV() { return p_[40]; }
  [[nodiscard]] std::int16_t DNYPROPLDOV() const { return p_[40]; }
  std::int16_t& KATZUCT() { return p_[41]; }
  [[nodiscard]] std::int16_t KATZUCT() const { return p_[41]; }
  std::int16_t& DELENASMENA() { return p_[42]; }
  [[nodiscard]] std::int16_t DELENASMENA() const { return p_[42]; }
  std::int16_t& POCMESODSTUP() { return p_[43]; }
  [[nodiscard]] std::int16_t POCMESODSTUP() const { return p_[43]; }
  std::int16_t& DNYPOJPONAREL() { return p_[44]; }
  [[nodiscard]] std::int16_t DNYPOJPONAREL() const { return p_[44]; }
  std::int16_t& DNYNEMPONAREL() { return p_[45]; }
  [[nodiscard]] std::int16_t DNYNEMPONAREL() const { return p_[45]; }
  std::int16_t& DNYVOLNAPONAREL() { return p_[46]; }
  [[nodiscard]] std::int16_t DNYVOLNAPONAREL() const { return p_[46]; }
  std::int16_t& DNYSTRAVNE() { return p_[47]; }
  [[nodiscard]] std::int16_t DNYSTRAVNE() const { return p_[47]; }
  // P(49), with DNYFREEDAYSNAROK at P(50). The accessors without NAROK are different elements at
  // the end of the array, P(59) and P(60); the distance is ten in both cases.
  std::int16_t& DNYSICKDAYSNAROK() { return p_[48]; }
  [[nodiscard]] std::int16_t DNYSICKDAYSNAROK() const { return p_[48]; }
  std::int16_t& DNYFREEDAYSNAROK() { return p_[49]; }
  [[nodiscard]] std::int16_t DNYFREEDAYSNAROK() const { return p_[49]; }
  std::int16_t& KATZPRAC() { return p_[50]; }
  [[nodiscard]] std::int16_t KATZPRAC() const { return p_[50]; }
  // P(52), followed by DOV2020 at P(53). In the hours the pair is also adjacent, but at H(71) and
  // H(72).
  std::int16_t& OTCOVSKA() { return p_[51]; }
  [[nodiscard]] std::int16_t OTCOVSKA() const { return p_[51]; }
  std::int16_t& DOV2020() { return p_[52]; }
  [[nodiscard]] std::int16_t DOV2020() const { return p_[52]; }
  std::int16_t& NEODPRZHMZDY() { return p_[53]; }
  [[nodiscard]] std::int16_t NEODPRZHMZDY() const { return p_[53]; }
  std::int16_t& AKTZUSTATDOVDNY() { return p_[54]; }
  [[nodiscard]] std::int16_t AKTZUSTATDOVDNY() const { return p_[54]; }
  std::int16_t& DUCHODCE() { return p_[55]; }
  [[nodiscard]] std::int16_t DUCHODCE() const { return p_[55]; }
  // P(57) and P(58) are not at the end of the array as the reserve elements of the other records
  // are: DNYSICKDAYS and DNYFREEDAYS come after them. A loop that cuts off the tail from 57 on
  // would lose those two.
  std::int16_t& REZERVAP57() { return p_[56]; }
  [[nodiscard]] std::int16_t REZERVAP57() const { return p_[56]; }
  std::int16_t& REZERVAP58() { return p_[57]; }
  [[nodiscard]] std::int16_t REZERVAP58() const { return p_[57]; }
  std::int16_t& DNYSICKDAYS() { return p_[58]; }
  [[nodiscard]] std::int16_t DNYSICKDAYS() const { return p_[58]; }
  std::int16_t& DNYFREEDAYS() { return p_[59]; }
  [[nodiscard]] std::int16_t DNYFREEDAYS() const { return p_[59]; }

 private:
  // Elements no step has written since the last Clear stay zero, and a reader cannot tell that
  // from a stored zero.
  std::array<std::int16_t, 60> p_{};
};
// 60 elements of 2 bytes. Changing the length here also moves the upper bound of P and Ps, because
// At and Range take it from the array type.
static_assert(sizeof(TPracovniDny) == 120);

// VETASRAZEK (360 bytes): S[k] is the month's deduction of code 200 + k
// (18 employee's social insurance, 19 health insurance, 20 the advance
// paid, 23 tax advance, 26 withholding tax).
class TVetaSrazek {
 public:
  // The index is the code less 200: code 218 is S(18), stored at s_[17]. Passing the whole code is
  // caught, since 218 is above 90. The array covers codes 201 to 290. There are no named accessors
  // in this record, so the number is the only way in and the call site has to show which deduction
  // is meant.
  [[nodiscard]] std::int32_t& S(int k) { return detail::At(s_, k, "SRZ.S"); }
  // A deduction that no step has stored reads as 0, the same as one that came out as zero.
  [[nodiscard]] std::int32_t S(int k) const { return detail::At(s_, k, "SRZ.S"); }
  // Ss(18, 20) gives three amounts, those of codes 218, 219 and 220, in that order. The bounds are
  // also codes less 200, and a total over many codes is subject to the same 32-bit limit as the
  // sums of wage amounts.
  [[nodiscard]] std::span<const std::int32_t> Ss(int from, int to) const { return detail::Range(s_, from, to, "SRZ.S"); }
  // Needed before the next employee like the other clears: an amount left here would stand as a
  // deduction for somebody who has none under that code.
  void Clear() { s_.fill(0); }

 private:
  // 32-bit like the amounts in MP, so an amount can pass between the two records without being
  // cut.
  std::array<std::int32_t, 90> s_{};
};
// 90 amounts of 4 bytes give 360. To take in a code above 290 the array has to grow, and this
// figure with it: one more element makes 364.
static_assert(sizeof(TVetaSrazek) == 360);

}  // namespace pel::vypoc
