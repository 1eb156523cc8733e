/*
 * Turns a compiled-in table of health insurers into records that answer their code, id and names
 * by key or by method. A record stores just its code and its id; the id is the one-based table
 * row, and both names are read from the table through it at the time of the request. Load creates
 * a record for the rows the filter accepts, and the list's searches then walk those records in
 * list order.
 */
#include "payrolldata/levies/HealthInsurers.h"

#include <algorithm>
#include <stdexcept>

#include "platform/bytes/computed_items.h"

namespace pel::payrolldata {

namespace {

struct InsurerRow {
  std::uint16_t code;
  const char* name;
  const char* short_name;
};

// The row position is the id less one: 111 is id 1 and code 99 is id 8. Moving or inserting a row
// changes the ids of the rows behind it.
constexpr std::array<InsurerRow, 8> kInsurers{{
    {111, "Všeobecná zdravotní pojišťovna ČR", "Všeobecná ZP ČR"},
    {201, "Vojenská zdravotní pojišťovna", "Vojenská ZP"},
    {205, "Česká průmyslová zdravotní pojišťovna", "Česká průmyslová ZP"},
    {207, "Oborová zdravotní pojišťovna zaměstnanců bank, pojišťoven a stavebnictví", "Oborová ZP"},
    {209, "Zaměstnanecká pojišťovna Škoda", "ZP Škoda"},
    {211, "Zdravotní pojišťovna ministerstva vnitra ČR", "ZP minist. vnitra ČR"},
    {213, "Revírní bratrská pokladna", "Revírní bratr. pokl."},
    {kUnsetInsurerCode, "Zatím nenastavená zdravotní pojišťovna", "Nenastavená ZP"},
}};

// Id 0, which a default-constructed record has, and ids above 8 throw; id 3 reads row 2, code 205.
const InsurerRow& RowOf(std::uint8_t id) {
  if (id < 1 || id > kInsurers.size())
    throw std::out_of_range("insurer id " + std::to_string(id) + " is not in the table");
  return kInsurers[id - 1u];
}

template <class T>
int Order(T x, T y) {
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

bool Type_Pojistovna_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const Type_Pojistovna_obj& r;
    std::string& text;
    double& value;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"KodPojistovna",
       [](Get& g) {
         g.value = g.r.code_;
         g.text = std::to_string(g.r.code_);
       }},
      {"IdPojistovna",
       [](Get& g) {
         g.value = g.r.id_;
         g.text = std::to_string(g.r.id_);
       }},
      {"TxtPojistovna", [](Get& g) { g.text = RowOf(g.r.id_).name; }},
      {"ZkrPojistovna", [](Get& g) { g.text = RowOf(g.r.id_).short_name; }},
  });
  // Cleared before the search, so an unknown key leaves empty text and 0; the two name items leave
  // the value at 0.
  text.clear();
  value = 0;
  if (const auto* item = kItems.Find(key.substr(0, 50))) {
    Get get{*this, text, value};
    item->fn(get);
  }
  return true;
}

std::string Type_Pojistovna_obj::InsurerName() const { return RowOf(id_).name; }
std::string Type_Pojistovna_obj::InsurerShortName() const { return RowOf(id_).short_name; }

int Type_Pojistovna_obj::CompareByCode(core::TObject* a, core::TObject* b) {
  return Order(static_cast<Type_Pojistovna_obj*>(a)->code_, static_cast<Type_Pojistovna_obj*>(b)->code_);
}

int Type_Pojistovna_obj::CompareById(core::TObject* a, core::TObject* b) {
  return Order(static_cast<Type_Pojistovna_obj*>(a)->id_, static_cast<Type_Pojistovna_obj*>(b)->id_);
}

// The call stands here because a virtual call made in a base constructor would not reach this
// override.
TExtObjectListPojistovna::TExtObjectListPojistovna() { InitSortFunctions(); }

void TExtObjectListPojistovna::InitSortFunctions() {
  // Slot 0 holds no function. Sorting by code puts 99 ahead of 111, sorting by id puts it last.
  sort_functions_ = {nullptr, Type_Pojistovna_obj::CompareByCode, Type_Pojistovna_obj::CompareById};
}

core::LoadResult TExtObjectListPojistovna::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  Clear();
  for (std::size_t i = 0; i < kInsurers.size(); ++i) {
    auto r = std::make_unique<Type_Pojistovna_obj>(kInsurers[i].code, static_cast<std::uint8_t>(i + 1));
    // The filter gets the table row, which runs on past rejected rows and so can differ from the
    // list index.
    if (!filter || filter(r.get(), static_cast<int>(i))) Add(std::move(r));
  }
  return core::LoadResult::Loaded;
}

Type_Pojistovna_obj* TExtObjectListPojistovna::RecordAt(int index) const {
  if (index < 0) throw std::out_of_range("insurer list index below 0");
  return index < Count() ? static_cast<Type_Pojistovna_obj*>(Items(index)) : nullptr;
}

Type_Pojistovna_obj* TExtObjectListPojistovna::FindByInsurerCode(std::uint16_t code) const {
  std::int32_t position = 0;
  return FindNextByInsurerCode(code, position);
}

// A miss leaves the position as it was. A hit sets it to the record found, so the caller adds 1
// before asking for the next; otherwise the same record comes back.
Type_Pojistovna_obj* TExtObjectListPojistovna::FindNextByInsurerCode(std::uint16_t code,
                                                                     std::int32_t& position) const {
  if (position < 0) throw std::out_of_range("insurer list position below 0");
  for (int i = position; i < Count(); ++i) {
    auto* r = static_cast<Type_Pojistovna_obj*>(Items(i));
    if (r->InsurerCode() == code) {
      position = i;
      return r;
    }
  }
  return nullptr;
}

// Codes keep the order of their first appearance.
std::vector<std::string> TExtObjectListPojistovna::DistinctCodeList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    std::string c = std::to_string(static_cast<Type_Pojistovna_obj*>(Items(i))->InsurerCode());
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
  }
  return out;
}

std::vector<std::string> TExtObjectListPojistovna::DistinctNameList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) {
    std::string n = static_cast<Type_Pojistovna_obj*>(Items(i))->InsurerName();
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(std::move(n));
  }
  return out;
}

}  // namespace pel::payrolldata
