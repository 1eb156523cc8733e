#pragma once
// The master record and its companion as bytes, with typed reads and writes
// by field (KmenLayout.h). Texts in memory are Windows-1250 bytes with a
// length byte, as the item access of the record classes expects; text() and
// set_text() give and take UTF-8.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"
#include "master/kmen/KmenLayout.h"

namespace pel::master {

// Typed access to the bytes of one record through its fields. Index: the
// declared index of an array element (ignored for a single field). A view of
// the one accessor template of platform/bytes/record.h: the master's names
// take the master's runtime fields (tables of fields of mixed types walk
// them) and forward to the template's accessors, so the master record reads
// its numbers through the same codec and bounds rule as every other record.
class FieldBytes : private platform::ByteViewOf<core::RecordRange> {
  using View = platform::ByteViewOf<core::RecordRange>;

 public:
  explicit FieldBytes(std::span<std::uint8_t> bytes) : View(bytes) {}

  [[nodiscard]] std::int32_t i32(const Field& f, int index = 0) const { return I32(place(f, index, 4)); }
  [[nodiscard]] std::int16_t i16(const Field& f, int index = 0) const { return I16(place(f, index, 2)); }
  [[nodiscard]] std::uint16_t u16(const Field& f, int index = 0) const { return U16(place(f, index, 2)); }
  [[nodiscard]] std::uint8_t u8(const Field& f, int index = 0) const { return U8(place(f, index, 1)); }
  [[nodiscard]] char ch(const Field& f, int index = 0) const { return static_cast<char>(u8(f, index)); }
  [[nodiscard]] bool flag(const Field& f, int index = 0) const { return u8(f, index) != 0; }
  [[nodiscard]] core::TYPDATUM date(const Field& f, int index = 0) const;
  [[nodiscard]] core::TYPOBDOBI period(const Field& f, int index = 0) const;
  // The characters of a text as stored (single-byte), length byte respected
  // and never beyond the element.
  [[nodiscard]] std::string text_bytes(const Field& f, int index = 0) const;
  // The same without a copy; valid while the record lives.
  [[nodiscard]] std::string_view text_view(const Field& f, int index = 0) const;
  // A working text (Windows-1250) as UTF-8.
  [[nodiscard]] std::string text(const Field& f, int index = 0) const;
  // Any numeric field by its declared type, widened (a field of another
  // type is the range error): rules that treat fields of several widths
  // alike, as the computation's tables of fields do.
  [[nodiscard]] std::int32_t num(const Field& f, int index = 0) const;

  void set_i32(const Field& f, std::int32_t v, int index = 0) { SetI32(place(f, index, 4), v); }
  void set_i16(const Field& f, std::int16_t v, int index = 0) { SetI16(place(f, index, 2), v); }
  void set_u16(const Field& f, std::uint16_t v, int index = 0) { SetU16(place(f, index, 2), v); }
  void set_u8(const Field& f, std::uint8_t v, int index = 0) { SetU8(place(f, index, 1), v); }
  void set_ch(const Field& f, char c, int index = 0) { set_u8(f, static_cast<std::uint8_t>(c), index); }
  void set_date(const Field& f, core::TYPDATUM d, int index = 0);
  void set_period(const Field& f, core::TYPOBDOBI p, int index = 0);
  // Stores single-byte characters, cut to the capacity; the bytes after the
  // text are zeroed, so equal texts give equal records.
  void set_text_bytes(const Field& f, std::string_view bytes, int index = 0);
  // Stores a UTF-8 text as Windows-1250.
  void set_text(const Field& f, std::string_view utf8, int index = 0);
  // Any numeric field by its declared type; a value that does not fit the
  // field is the range error, never a silent cut.
  void set_num(const Field& f, std::int32_t v, int index = 0);
  // Zeroes every byte of the field.
  void clear(const Field& f);

  // A typed field is read and written only by the accessors of its type; the
  // plain-Field forms above serve tables of fields of mixed types.
  template <FieldType T> requires(T != FieldType::Int32) std::int32_t i32(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Int16) std::int16_t i16(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::UInt16) std::uint16_t u16(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(!kByteField<T>) std::uint8_t u8(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(!kByteField<T>) char ch(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(!kByteField<T>) bool flag(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Date) core::TYPDATUM date(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Period) core::TYPOBDOBI period(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Text) std::string text_bytes(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Text) std::string_view text_view(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T> requires(T != FieldType::Text) std::string text(const FieldOf<T>&, int = 0) const = delete;
  template <FieldType T, class V> requires(T != FieldType::Int32) void set_i32(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::Int16) void set_i16(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::UInt16) void set_u16(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(!kByteField<T>) void set_u8(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(!kByteField<T>) void set_ch(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::Date) void set_date(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::Period) void set_period(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::Text) void set_text_bytes(const FieldOf<T>&, V, int = 0) = delete;
  template <FieldType T, class V> requires(T != FieldType::Text) void set_text(const FieldOf<T>&, V, int = 0) = delete;

  [[nodiscard]] std::span<std::uint8_t> bytes() const { return Span(); }

  // The bytes of an element: `size` bytes from the element's start, inside
  // the record (a field beyond the record is the range error).
  [[nodiscard]] std::uint8_t* at(const Field& f, int index, std::size_t size) const {
    return Span().data() + place(f, index, size);
  }

 private:
  // The offset of an element whose `size` bytes lie inside the record; the
  // error of one outside names the field, which the template's own check
  // (repeated by the accessors, and folded away where they are expanded)
  // cannot. Inline: a load converts a few hundred fields of every employee.
  [[nodiscard]] std::size_t place(const Field& f, int index, std::size_t size) const {
    const std::size_t off = f.at(f.is_array() ? index : f.first);
    if (off + size > Span().size()) [[unlikely]] OutOfRecord(f);
    return off;
  }
  [[noreturn]] static void OutOfRecord(const Field& f);
};

// Tag of the constructors that leave a record's bytes undefined, for a read
// that fills them whole right away: a load then writes each employee's
// 32 KB once instead of zeroing them first.
using ForOverwrite = platform::ForOverwrite;

// Memory of the records and employees a list holds by the thousand: from a
// pool that keeps it for the next load (platform/memory/block_pool.h); other
// sizes from the heap.
[[nodiscard]] void* AllocateRecordMemory(std::size_t size);
void FreeRecordMemory(void* p, std::size_t size) noexcept;

// The form of a master record's texts. Working: Windows-1250 and plain, as
// the payroll program's screens and rules read them (text()/set_text()).
// Stored: the bytes as the file holds them (Kamenický, personal texts
// scrambled, padded), as the computation console reads and writes them
// back untouched. The two are different types; the conversion of
// KmenConvert.h is the only bridge between the forms.
enum class TextForm : std::uint8_t { Working, Stored };

// The field access of a stored record: every typed accessor of FieldBytes
// but the working texts, which a stored record does not hold.
class StoredFieldBytes : private FieldBytes {
 public:
  explicit StoredFieldBytes(std::span<std::uint8_t> bytes) : FieldBytes(bytes) {}
  using FieldBytes::at;
  using FieldBytes::bytes;
  using FieldBytes::ch;
  using FieldBytes::clear;
  using FieldBytes::date;
  using FieldBytes::flag;
  using FieldBytes::i16;
  using FieldBytes::i32;
  using FieldBytes::num;
  using FieldBytes::period;
  using FieldBytes::set_ch;
  using FieldBytes::set_date;
  using FieldBytes::set_i16;
  using FieldBytes::set_i32;
  using FieldBytes::set_num;
  using FieldBytes::set_period;
  using FieldBytes::set_text_bytes;
  using FieldBytes::set_u16;
  using FieldBytes::set_u8;
  using FieldBytes::text_bytes;
  using FieldBytes::text_view;
  using FieldBytes::u16;
  using FieldBytes::u8;
};

// A record of fixed length N: the one record template, its memory from the
// record pool, its fields read through FieldBytes (StoredFieldBytes for a
// record in its stored form).
template <std::size_t N, TextForm Form = TextForm::Working>
class FixedRecord : public platform::ByteRecord<N, core::RecordRange> {
  using Base = platform::ByteRecord<N, core::RecordRange>;
  using Access = std::conditional_t<Form == TextForm::Working, FieldBytes, StoredFieldBytes>;

 public:
  FixedRecord() = default;
  explicit FixedRecord(ForOverwrite t) : Base(t) {}
  static void* operator new(std::size_t size) { return AllocateRecordMemory(size); }
  static void operator delete(void* p, std::size_t size) noexcept { FreeRecordMemory(p, size); }

  [[nodiscard]] Access f() { return Access(this->Bytes()); }
  [[nodiscard]] Access f() const { return Access(std::span(const_cast<std::uint8_t*>(this->Bytes().data()), N)); }
  [[nodiscard]] std::array<std::uint8_t, N>& bytes() { return this->Bytes(); }
  [[nodiscard]] const std::array<std::uint8_t, N>& bytes() const { return this->Bytes(); }
  friend bool operator==(const FixedRecord&, const FixedRecord&) = default;
};

// The working form of the master record and its companion (the payroll
// program's), and the stored form of the master record (the console's).
using KmenRecord = FixedRecord<kmen::kSize>;
using Kmen2Record = FixedRecord<kmen2::kSize>;
using StoredKmenRecord = FixedRecord<kmen::kSize, TextForm::Stored>;
static_assert(sizeof(KmenRecord) == 16381 && sizeof(Kmen2Record) == 16013 && sizeof(StoredKmenRecord) == 16381);

// A master record as a whole: its bytes and, where DATAKMENE2 refers to
// one, its companion record. The bytes of DATAKMENE2 itself stay zero in
// memory; the reference is the companion member.
struct KmenImage {
  KmenRecord rec;
  std::unique_ptr<Kmen2Record> companion;

  KmenImage() = default;
  explicit KmenImage(ForOverwrite t) : rec(t) {}
  KmenImage(const KmenImage& other) : rec(other.rec) {
    if (other.companion) companion = std::make_unique<Kmen2Record>(*other.companion);
  }
  KmenImage& operator=(const KmenImage& other) {
    if (this != &other) {
      rec = other.rec;
      companion = other.companion ? std::make_unique<Kmen2Record>(*other.companion) : nullptr;
    }
    return *this;
  }
  KmenImage(KmenImage&&) = default;
  KmenImage& operator=(KmenImage&&) = default;

  [[nodiscard]] FieldBytes m() { return rec.f(); }
  [[nodiscard]] FieldBytes m() const { return rec.f(); }
};

}  // namespace pel::master
