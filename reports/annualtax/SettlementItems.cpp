#include "reports/annualtax/SettlementItems.h"

#include <charconv>
#include <concepts>
#include <limits>
#include <tuple>
#include <type_traits>

#include "records/layouts/rzd.h"

namespace pel::reports {

namespace {

using payrolldata::Type_RZD_obj;
namespace rzd = payrolldata::rzd;

// The items a field of the record's kind holds: `first` is the item of its
// first element; an array's further elements follow every `step` items, a
// table's columns one item apart within its row. `count` elements of the
// first dimension have items (all of them unless said).
template <class F>
constexpr int ElementsOf() {
  if constexpr (F::kRank == 0) {
    return 1;
  } else {
    return F::kDims[0].count;
  }
}

template <class F>
struct TItemRun {
  int first;
  const F* field;
  int step = 1;
  int count = ElementsOf<F>();

  // Calls each(field, index...) when the item is one of this run's.
  template <class Each>
  bool Visit(int item, Each& each) const {
    const int n = item - first;
    if (n < 0) return false;
    if constexpr (F::kRank == 0) {
      if (n != 0) return false;
      each(*field);
    } else if constexpr (F::kRank == 1) {
      if (n % step != 0 || n / step >= count) return false;
      each(*field, F::kDims[0].first + n / step);
    } else {
      if (n / step >= count || n % step >= F::kDims[1].count) return false;
      each(*field, F::kDims[0].first + n / step, F::kDims[1].first + n % step);
    }
    return true;
  }
};

// The stored items the basis sheet and the imports address, by their numbers.
constexpr std::tuple kItems{
    TItemRun{9501, &rzd::ID_ZAM},
    TItemRun{9502, &rzd::OSCIS},
    TItemRun{9504, &rzd::JMENO},
    TItemRun{9506, &rzd::ADRESA},
    TItemRun{9507, &rzd::PSC},
    TItemRun{9508, &rzd::ZUCTOVAT},
    TItemRun{9509, &rzd::SLEVA_MANZEL},
    TItemRun{9511, &rzd::DARY},
    TItemRun{9513, &rzd::ZALOHY},
    TItemRun{9514, &rzd::PRIJEM},
    TItemRun{9516, &rzd::POL9516},
    TItemRun{9540, &rzd::MESIC_ZADOSTI},
    TItemRun{9542, &rzd::UROKY},
    TItemRun{9543, &rzd::POL9543},
    TItemRun{9544, &rzd::POL9544},
    TItemRun{9547, &rzd::POL9547},
    TItemRun{9548, &rzd::BONUS_VYPLACENY},
    TItemRun{9550, &rzd::MESIC_ZPRACOVANI},
    TItemRun{9572, &rzd::ZKONTROLOVANO},
    TItemRun{9575, &rzd::BONUS_DOPLATEK},
    TItemRun{9576, &rzd::VRATKA_DANE},
    TItemRun{9577, &rzd::PRIJMENI},
    TItemRun{9578, &rzd::TITUL_PRED},
    TItemRun{9579, &rzd::TITUL_ZA},
    TItemRun{9580, &rzd::POZNAMKA},
    TItemRun{9581, &rzd::RC1},
    TItemRun{9582, &rzd::RC2},
    TItemRun{9583, &rzd::POL9583},
    TItemRun{10028, &rzd::UROKY_OD_2021},
    TItemRun{10029, &rzd::SLEVA_EXEKUCE},
    TItemRun{10030, &rzd::POL10030},
    // The month bytes of the disability rebate; the other payers' four
    // arrays of five amounts.
    TItemRun{9528, &rzd::INVALIDITA},
    TItemRun{9552, &rzd::PRIJEM_JINI},
    TItemRun{9557, &rzd::POL9557},
    TItemRun{9562, &rzd::ZALOHY_JINI},
    TItemRun{9567, &rzd::BONUS_JINI},
    // Nine items to a child, of which four are stored here.
    TItemRun{9584, &rzd::DITE_RC1, 9},
    TItemRun{9585, &rzd::DITE_RC2, 9},
    TItemRun{9586, &rzd::DITE_JMENO, 9},
    TItemRun{9592, &rzd::DITE_PRIJMENI, 9},
    // Children by columns 0 to 13 of a month table: the order character and
    // the ZTP/P flag of each month.
    TItemRun{9692, &rzd::DITE_PORADI, 14},
    TItemRun{9860, &rzd::DITE_ZTPP, 14},
    // The first spouse's flags: the ZTP/P card and the rebate claimed.
    TItemRun{10064, &rzd::MANZEL_ZTPP, 1, 1},
    TItemRun{10065, &rzd::MANZEL_SLEVA, 1, 1},
};

// Calls each(field, index...) with the field an item is stored in; false
// for an item the record does not store.
template <class Each>
bool WithItemField(int item, Each&& each) {
  return std::apply([&](const auto&... run) { return (run.Visit(item, each) || ...); }, kItems);
}

template <class F>
using ValueOf = typename F::value_type;

template <class F>
constexpr bool kIsNumber = std::integral<ValueOf<F>> && !std::same_as<ValueOf<F>, char>;

}  // namespace

long long SettlementItemInteger(const Type_RZD_obj& s, int item) {
  long long value = 0;
  const platform::ConstByteView fields = s.Fields();
  WithItemField(item, [&](const auto& f, auto... idx) {
    if constexpr (kIsNumber<std::remove_cvref_t<decltype(f)>>) value = fields.get(f, idx...);
  });
  return value;
}

std::string SettlementItemText(const Type_RZD_obj& s, int item) {
  if (item >= 10146 && item <= 10149) return s.ComposedItem(item);
  std::string text;
  const platform::ConstByteView fields = s.Fields();
  WithItemField(item, [&](const auto& f, auto... idx) {
    using F = std::remove_cvref_t<decltype(f)>;
    if constexpr (std::same_as<ValueOf<F>, std::string>) {
      text = fields.text(f, idx...);
    } else if constexpr (std::same_as<ValueOf<F>, char>) {
      // A mark: the stored character, none for a zero byte.
      const char c = fields.ch(f, idx...);
      if (c != 0) text.assign(1, c);
    } else {
      text = std::to_string(fields.get(f, idx...));
    }
  });
  return text;
}

bool SetSettlementItemText(Type_RZD_obj& s, int item, std::string_view text) {
  bool stored = false;
  platform::ByteView fields = s.Fields();
  WithItemField(item, [&](const auto& f, auto... idx) {
    using F = std::remove_cvref_t<decltype(f)>;
    using V = ValueOf<F>;
    if constexpr (std::same_as<V, std::string>) {
      fields.set(f, idx..., text);
      stored = true;
    } else if constexpr (std::same_as<V, char>) {
      fields.set(f, idx..., text.empty() ? '\0' : text[0]);
      stored = true;
    } else {
      long long v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size()) return;
      if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max()) return;
      fields.set(f, idx..., static_cast<V>(v));
      stored = true;
    }
  });
  return stored;
}

}  // namespace pel::reports
