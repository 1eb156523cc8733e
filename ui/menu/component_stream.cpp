#include "ui/menu/component_stream.h"

#include <cmath>
#include <cstring>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "platform/bytes/le_stream.h"

namespace ui {

namespace {

enum ValueType : std::uint8_t {
  vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
  vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
  vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19, vaUTF8String = 20, vaDouble = 21,
};

// Nested collections and child components of a real form are a few levels
// deep; a file nesting far deeper is damaged, not a menu.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}

  void skipResourceHeader() {
    if (b_.size() < 3 || static_cast<std::uint8_t>(b_[0]) != 0xFF || platform::le::Reader(b_.substr(1)).u16() != 10) return;
    // The resource name is zero-terminated after the type; then flags and size.
    const std::size_t end = b_.find('\0', 3);
    if (end == std::string_view::npos) fail("hlavička zdroje je neúplná");
    pos_ = end + 1 + 2 + 4;
    if (pos_ > b_.size()) fail("hlavička zdroje je neúplná");
  }

  StreamComponent component(int depth) {
    if (depth > kMaxDepth) fail("příliš hluboké vnoření");
    const std::uint8_t prefix = peek();
    if ((prefix & 0xF0) == 0xF0) {
      ++pos_;
      // A child's position among the inherited ones: an integer to pass over.
      if (prefix & 0x02) (void)integer(byte());
    }
    StreamComponent c;
    c.class_name = shortString();
    c.name = shortString();
    c.properties = propertyList(depth);
    while (peek() != vaNull) c.children.push_back(component(depth + 1));
    ++pos_;
    return c;
  }

  void signature() {
    if (b_.size() - pos_ < 4 || b_.substr(pos_, 4) != "TPF0") fail("soubor není uložená komponenta");
    pos_ += 4;
  }

  [[nodiscard]] bool atEnd() const { return pos_ >= b_.size(); }

 private:
  [[noreturn]] static void fail(const std::string& why) { throw ComponentStreamError(why); }

  void need(std::size_t n) const {
    if (b_.size() - pos_ < n) fail("soubor je zkrácený");
  }
  std::uint8_t peek() const {
    need(1);
    return static_cast<std::uint8_t>(b_[pos_]);
  }
  std::uint8_t byte() {
    const std::uint8_t v = peek();
    ++pos_;
    return v;
  }
  // The next little-endian number of the stream; a cut one is refused.
  std::uint8_t le8() { return platform::le::Reader(bytes(1)).u8(); }
  std::uint16_t le16() { return platform::le::Reader(bytes(2)).u16(); }
  std::uint32_t le32() { return platform::le::Reader(bytes(4)).u32(); }
  std::uint64_t le64() { return platform::le::Reader(bytes(8)).u64(); }
  std::string_view bytes(std::size_t n) {
    need(n);
    const std::string_view v = b_.substr(pos_, n);
    pos_ += n;
    return v;
  }
  std::string shortString() { return pel::core::ToUtf8(pel::core::CodeTable::Windows1250, bytes(byte())); }

  std::int64_t integer(std::uint8_t type) {
    switch (type) {
      case vaInt8: return static_cast<std::int8_t>(le8());
      case vaInt16: return static_cast<std::int16_t>(le16());
      case vaInt32: return static_cast<std::int32_t>(le32());
      default: fail("očekáváno celé číslo");
    }
  }

  std::vector<StreamProperty> propertyList(int depth) {
    std::vector<StreamProperty> props;
    while (peek() != vaNull) {
      StreamProperty p;
      p.name = shortString();
      if (p.name.empty()) fail("vlastnost bez jména");
      p.value = value(depth);
      props.push_back(std::move(p));
    }
    ++pos_;
    return props;
  }

  static std::string utf16ToUtf8(std::string_view raw) {
    std::u32string chars;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
      char32_t c = static_cast<std::uint8_t>(raw[i]) | static_cast<std::uint8_t>(raw[i + 1]) << 8;
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < raw.size()) {
        const char32_t lo = static_cast<std::uint8_t>(raw[i + 2]) | static_cast<std::uint8_t>(raw[i + 3]) << 8;
        if (lo >= 0xDC00 && lo < 0xE000) {
          c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
          i += 2;
        }
      }
      chars.push_back(c >= 0xD800 && c < 0xE000 ? char32_t{0xFFFD} : c);
    }
    return pel::core::utf8_encode(chars);
  }

  StreamValue value(int depth) {
    if (depth > kMaxDepth) fail("příliš hluboké vnoření");
    StreamValue v;
    const std::uint8_t type = byte();
    switch (type) {
      case vaInt8: case vaInt16: case vaInt32:
        v.kind = StreamValue::Kind::Integer;
        v.integer = integer(type);
        break;
      case vaInt64:
        v.kind = StreamValue::Kind::Integer;
        v.integer = static_cast<std::int64_t>(le64());
        break;
      case vaExtended: {
        // 80-bit extended: 64-bit mantissa with explicit leading bit, 15-bit exponent.
        const std::uint64_t mantissa = le64();
        const auto se = static_cast<std::uint16_t>(le16());
        const int exponent = (se & 0x7FFF) - 16383 - 63;
        const double m = static_cast<double>(mantissa);
        v.kind = StreamValue::Kind::Float;
        v.number = (se & 0x7FFF) == 0 && mantissa == 0 ? 0.0 : std::ldexp(m, exponent);
        if (se & 0x8000) v.number = -v.number;
        break;
      }
      case vaSingle: {
        const auto raw = static_cast<std::uint32_t>(le32());
        float f;
        std::memcpy(&f, &raw, sizeof f);
        v.kind = StreamValue::Kind::Float;
        v.number = f;
        break;
      }
      case vaDouble: case vaDate: {
        const std::uint64_t raw = le64();
        std::memcpy(&v.number, &raw, sizeof v.number);
        v.kind = StreamValue::Kind::Float;
        break;
      }
      case vaCurrency:
        v.kind = StreamValue::Kind::Float;
        v.number = static_cast<double>(static_cast<std::int64_t>(le64())) / 10000.0;
        break;
      case vaString:
        v.kind = StreamValue::Kind::String;
        v.text = shortString();
        break;
      case vaLString:
        v.kind = StreamValue::Kind::String;
        v.text = pel::core::ToUtf8(pel::core::CodeTable::Windows1250, bytes(le32()));
        break;
      case vaUTF8String:
        v.kind = StreamValue::Kind::String;
        v.text = std::string(bytes(le32()));
        break;
      case vaWString: {
        const std::uint64_t chars = le32();
        if (chars > (b_.size() - pos_) / 2) fail("soubor je zkrácený");
        v.kind = StreamValue::Kind::String;
        v.text = utf16ToUtf8(bytes(chars * 2));
        break;
      }
      case vaIdent:
        v.kind = StreamValue::Kind::Ident;
        v.text = shortString();
        break;
      case vaFalse: case vaTrue:
        v.kind = StreamValue::Kind::Boolean;
        v.boolean = type == vaTrue;
        break;
      case vaNil:
        v.kind = StreamValue::Kind::Nil;
        break;
      case vaNull:
        v.kind = StreamValue::Kind::Null;
        break;
      case vaBinary:
        v.kind = StreamValue::Kind::Binary;
        v.text = std::string(bytes(le32()));
        break;
      case vaSet:
        v.kind = StreamValue::Kind::Set;
        for (std::string s = shortString(); !s.empty(); s = shortString()) v.set.push_back(std::move(s));
        break;
      case vaList:
        v.kind = StreamValue::Kind::List;
        while (peek() != vaNull) v.list.push_back(value(depth + 1));
        ++pos_;
        break;
      case vaCollection:
        v.kind = StreamValue::Kind::Collection;
        while (peek() != vaNull) {
          // An item may carry its order number first.
          if (const std::uint8_t t = peek(); t == vaInt8 || t == vaInt16 || t == vaInt32) (void)integer(byte());
          if (byte() != vaList) fail("chybná položka kolekce");
          v.items.push_back(propertyList(depth + 1));
        }
        ++pos_;
        break;
      default:
        fail("neznámý typ hodnoty " + std::to_string(type));
    }
    return v;
  }

  std::string_view b_;
  std::size_t pos_ = 0;
};

}  // namespace

StreamComponent ReadComponentResource(std::string_view bytes) {
  Reader r(bytes);
  r.skipResourceHeader();
  r.signature();
  return r.component(0);
}

}  // namespace ui
