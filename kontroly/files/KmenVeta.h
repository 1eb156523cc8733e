#pragma once
// The console's view of the employee master record of MZ_KMEN.DTA: the one
// record class of the master file in its stored form
// (pel::master::StoredKmenRecord, laid out by
// master/kmen/KmenLayout.h) read and written field by field under the
// console's names, which are the names of that layout (PRACSTAV, KATZPRAC,
// KALENDAR ...). There is no second table of offsets here.
//
//   TKmenVeta mz(record);
//   if (mz.U8(kmen::PRACSTAV) < 10) ...
//   mz.SetI32(kmen::DOVNAROKHOD, hours);

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"

namespace pel::kontroly {

namespace kmen = pel::master::kmen;

// Agreements to perform work or to do a job (kinds 1, 2 and 22) follow rules
// of their own in many steps of the computation.
[[nodiscard]] constexpr bool JeDohoda(int pracpomer) {
  return pracpomer == 1 || pracpomer == 2 || pracpomer == 22;
}
// The console reads and writes the master record in its stored form (texts
// as the file holds them); it never converts them.
using TKmenRecord = pel::master::StoredKmenRecord;

class TKmenVeta {
 public:
  explicit TKmenVeta(TKmenRecord& record) : r_(&record) {}

  [[nodiscard]] TKmenRecord& Record() { return *r_; }
  [[nodiscard]] const TKmenRecord& Record() const { return *r_; }

  // Index: the declared index of an array element (1-12 for months ...);
  // outside the declared range the engine's range error. The console's names
  // of the one record model's accessors (master::FieldBytes).
  [[nodiscard]] std::int32_t I32(const master::Field& f, int index = 0) const { return F().i32(f, index); }
  [[nodiscard]] std::int16_t I16(const master::Field& f, int index = 0) const { return F().i16(f, index); }
  [[nodiscard]] std::uint16_t U16(const master::Field& f, int index = 0) const { return F().u16(f, index); }
  [[nodiscard]] std::uint8_t U8(const master::Field& f, int index = 0) const { return F().u8(f, index); }
  [[nodiscard]] core::TYPDATUM Date(const master::Field& f, int index = 0) const { return F().date(f, index); }
  // Any numeric field by its declared type, widened.
  [[nodiscard]] std::int32_t Num(const master::Field& f, int index = 0) const;
  // The stored bytes of a text (length byte respected).
  [[nodiscard]] std::string RawText(const master::Field& f, int index = 0) const { return F().text_bytes(f, index); }

  void SetI32(const master::Field& f, std::int32_t v, int index = 0) { F().set_i32(f, v, index); }
  void SetI16(const master::Field& f, std::int16_t v, int index = 0) { F().set_i16(f, v, index); }
  void SetU16(const master::Field& f, std::uint16_t v, int index = 0) { F().set_u16(f, v, index); }
  void SetU8(const master::Field& f, std::uint8_t v, int index = 0) { F().set_u8(f, v, index); }
  void SetDate(const master::Field& f, core::TYPDATUM d, int index = 0) { F().set_date(f, d, index); }
  // Any numeric field by its declared type; a value that does not fit the
  // field is the engine's range error, never a silent cut.
  void SetNum(const master::Field& f, std::int32_t v, int index = 0);
  // Stores bytes cut to the capacity, rest of the field zeroed.
  void SetRawText(const master::Field& f, const std::string& bytes, int index = 0) {
    F().set_text_bytes(f, bytes, index);
  }

  // A typed field only through the accessors of its type (Num/SetNum take
  // any numeric field by its declared type).
  template <master::FieldType T> requires(T != master::FieldType::Int32) std::int32_t I32(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T> requires(T != master::FieldType::Int16) std::int16_t I16(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T> requires(T != master::FieldType::UInt16) std::uint16_t U16(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T> requires(!master::kByteField<T>) std::uint8_t U8(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T> requires(T != master::FieldType::Date) core::TYPDATUM Date(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T> requires(T != master::FieldType::Text) std::string RawText(const master::FieldOf<T>&, int = 0) const = delete;
  template <master::FieldType T, class V> requires(T != master::FieldType::Int32) void SetI32(const master::FieldOf<T>&, V, int = 0) = delete;
  template <master::FieldType T, class V> requires(T != master::FieldType::Int16) void SetI16(const master::FieldOf<T>&, V, int = 0) = delete;
  template <master::FieldType T, class V> requires(T != master::FieldType::UInt16) void SetU16(const master::FieldOf<T>&, V, int = 0) = delete;
  template <master::FieldType T, class V> requires(!master::kByteField<T>) void SetU8(const master::FieldOf<T>&, V, int = 0) = delete;
  template <master::FieldType T, class V> requires(T != master::FieldType::Date) void SetDate(const master::FieldOf<T>&, V, int = 0) = delete;
  template <master::FieldType T, class V> requires(T != master::FieldType::Text) void SetRawText(const master::FieldOf<T>&, V, int = 0) = delete;

 private:
  [[nodiscard]] master::StoredFieldBytes F() const { return r_->f(); }
  TKmenRecord* r_;
};

}  // namespace pel::kontroly
