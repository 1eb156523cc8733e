#include "master/kmen/KmenAnonymise.h"

#include <set>
#include <string>
#include <string_view>

#include "core/app/birth_numbers.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"

namespace pel::master {

namespace {

using core::CodeTable;

class Texts {
 public:
  explicit Texts(StoredFieldBytes m) : m_(m) {}

  // Filled: the stored text is not blank (scrambling keeps blanks blank).
  [[nodiscard]] bool Filled(const Field& f) const { return !core::TrimSpaces(m_.text_view(f)).empty(); }
  // The plain text, blanks at both ends removed.
  [[nodiscard]] std::string Plain(const Field& f) const {
    return core::TrimSpaces(core::UnscrambleStoredText(m_.text_view(f)));
  }
  // New single-byte text (already in the field's code page and width), scrambled.
  void Put(const Field& f, std::string_view bytes) { m_.set_text_bytes(f, core::ScrambleStoredText(bytes)); }
  // A placeholder built in UTF-8 for a field stored in Windows-1250.
  void PutWin(const Field& f, std::string_view utf8) { Put(f, core::FromUtf8(CodeTable::Windows1250, utf8)); }

 private:
  StoredFieldBytes m_;
};

std::string Pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string PadZerosLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// The sort name of the record from its single-byte name texts: the trimmed
// parts joined by one blank, cut to 20 characters.
std::string JoinStoredNames(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) {
    const std::string t = core::TrimSpaces(p);
    if (t.empty()) continue;
    if (!out.empty()) out += ' ';
    out += t;
  }
  if (out.size() > 20) out.resize(20);
  return out;
}

bool OnlyZerosAndNuls(std::string_view s) {
  return s.find_first_not_of(std::string_view("0\0", 2)) == std::string_view::npos;
}

void AnonymiseChildren(Texts& t, const std::string& number, core::AnonReplacementMaps& maps) {
  std::set<std::string, std::less<>> current, used;
  for (int row = 1; row <= 12; ++row) {
    const std::string p1 = t.Plain(Member(kmen::SLEVANADETI, row, sleva_row::RODCIS1));
    if (!p1.empty()) current.insert(p1 + t.Plain(Member(kmen::SLEVANADETI, row, sleva_row::RODCIS2)));
  }
  for (int row = 1; row <= 12; ++row) {
    const Field rc1 = Member(kmen::SLEVANADETI, row, sleva_row::RODCIS1);
    const Field rc2 = Member(kmen::SLEVANADETI, row, sleva_row::RODCIS2);
    std::string p1 = t.Plain(rc1);
    if (!p1.empty() && !OnlyZerosAndNuls(p1)) {
      p1 = PadZerosLeft(p1, 6);
      const std::string p2 = t.Plain(rc2);
      const std::string key = p1 + p2;
      std::string s;
      if (auto it = maps.AnonChildBirthNumberMap.find(key); it != maps.AnonChildBirthNumberMap.end()) {
        s = it->second.size() > 6 ? it->second.substr(6, 4) : std::string();
      } else {
        for (int v = 0;; ++v) {
          s = core::MakeBirthNumberSuffix(p1, p2, v);
          if (!current.contains(p1 + s) && !used.contains(p1 + s)) break;
        }
        used.insert(p1 + s);
        maps.AnonChildBirthNumberMap.emplace(key, p1 + s);
      }
      t.Put(rc2, Pad(s, rc2.capacity()));
    }
    const std::string j = std::to_string(row);
    const Field first = Member(kmen::SLEVANADETI, row, sleva_row::KRESTNI);
    if (t.Filled(first)) t.Put(first, core::AnonFirstNamePlaceholder(number, true, 20, j));
    const Field last = Member(kmen::SLEVANADETI, row, sleva_row::PRIJMENI);
    if (t.Filled(last)) t.Put(last, core::AnonSurnamePlaceholder(number, true, 28, j));
  }
}

void AnonymiseDeductions(StoredFieldBytes m, Texts& t, const std::string& number) {
  for (int row = 0; row <= 49; ++row) {
    const std::string j = std::to_string(row);
    const Field doc = Member(kmen::SR, row, sr_row::CISDOKL);
    if (t.Filled(doc)) {
      const int kind = m.u8(Member(kmen::SR, row, sr_row::DRUH));
      const bool bare = kind == 15 || kind == 24 || kind == 74;
      t.PutWin(doc, core::BuildAnonPlaceholder(bare ? "" : "Číslo dokladu " + j + " ", number, false, 50));
    }
    const Field extra = Member(kmen::SR, row, sr_row::DOPLNENI);
    if (t.Filled(extra)) t.PutWin(extra, core::BuildAnonPlaceholder("Doplnění " + j + " ", number, false, 50));
    const Field note = Member(kmen::SR, row, sr_row::POZNAMKA);
    if (t.Filled(note)) t.PutWin(note, core::BuildAnonPlaceholder("Poznámka " + j + " ", number, false, 90));
  }
}

void AnonymiseBirthNumber(Texts& t, const std::string& number, core::AnonReplacementMaps& maps) {
  std::string s;
  if (auto it = maps.AnonBirthNumberMap.find(number); it != maps.AnonBirthNumberMap.end()) {
    s = it->second.size() > 6 ? it->second.substr(6, 4) : std::string();
  } else {
    std::string p1 = t.Plain(kmen::RODNECIS1);
    if (p1.empty()) return;
    p1 = PadZerosLeft(p1, 6);
    const std::string p2 = t.Plain(kmen::RODNECIS2);
    for (int v = 0;; ++v) {
      s = core::MakeBirthNumberSuffix(p1, p2, v);
      if (!maps.AnonUsedBirthNumbers.contains(p1 + s)) break;
    }
    maps.AnonUsedBirthNumbers.insert(p1 + s);
    maps.AnonBirthNumberMap.emplace(number, p1 + s);
  }
  t.Put(kmen::RODNECIS2, Pad(s, kmen::RODNECIS2.capacity()));
}

void AnonymiseAddresses(StoredFieldBytes m, Texts& t, const std::string& n) {
  auto kam = [](std::string_view label, const std::string& number, int width) {
    return core::BuildAnonPlaceholder(label, number, true, width);
  };
  if (t.Filled(kmen::POBYTCRULICE)) t.Put(kmen::POBYTCRULICE, core::AnonCzechStreetPlaceholder(n, true, 40));
  if (t.Filled(kmen::POBYTCRCISLOPOP)) t.Put(kmen::POBYTCRCISLOPOP, kam("ČrP", n, 10));
  if (t.Filled(kmen::POBYTCRCISLOORI)) t.Put(kmen::POBYTCRCISLOORI, kam("ČrO", n, 8));
  if (t.Filled(kmen::POBYTCROBEC)) t.Put(kmen::POBYTCROBEC, core::AnonCzechTownPlaceholder(n, true, 40));
  if (t.Filled(kmen::POBYTCRPSC)) t.Put(kmen::POBYTCRPSC, "111 50");

  if (t.Filled(kmen::ADRESAULICE)) t.PutWin(kmen::ADRESAULICE, core::AnonStreetPlaceholder(n, 40));
  if (t.Filled(kmen::ADRESACISLO)) t.PutWin(kmen::ADRESACISLO, core::BuildAnonPlaceholder("Pop", n, false, 10));
  if (t.Filled(kmen::ADRESACISLOORIENTACNI))
    t.PutWin(kmen::ADRESACISLOORIENTACNI, core::BuildAnonPlaceholder("Ori", n, false, 8));
  if (t.Filled(kmen::ADRESAOBEC)) t.PutWin(kmen::ADRESAOBEC, core::AnonTownPlaceholder(n, 40));

  const int foreigner = m.u8(kmen::CIZINEC);
  const char* post_code = foreigner == 1 ? "811 01" : foreigner == 2 ? "94016" : "602 00";
  const char* country = foreigner == 1 ? "SK" : foreigner == 2 ? "US" : "CZ";
  if (t.Filled(kmen::ADRESAPSC)) t.Put(kmen::ADRESAPSC, Pad(post_code, 6));
  if (t.Filled(kmen::ADRESASTAT)) t.Put(kmen::ADRESASTAT, country);
  // A foreigner who has become a Czech citizen stays one.
  if (t.Filled(kmen::STOBCANSTVI) && ((foreigner != 1 && foreigner != 2) || t.Plain(kmen::STOBCANSTVI) != "CZ"))
    t.Put(kmen::STOBCANSTVI, country);
}

}  // namespace

void AnonymiseMasterRecord(StoredKmenRecord& record, core::AnonReplacementMaps& maps) {
  StoredFieldBytes m = record.f();
  const std::int32_t id = m.i32(kmen::ID_ZAM);
  const std::int32_t main_id = m.i32(kmen::SOUBEHOSCIS_ID);
  // Concurrent employments of one person share the placeholders and the new
  // birth number of the main one.
  const std::int32_t n = main_id != 0 ? main_id : id;
  if (n == 0) return;
  const std::string number = std::to_string(n);
  Texts t(m);

  maps.AnonPersonMap.insert_or_assign(std::to_string(id), number);
  if (t.Filled(kmen::DICNEREZIDENT))
    t.PutWin(kmen::DICNEREZIDENT, core::BuildAnonPlaceholder("Dič nerezident ", number, false, 20));
  AnonymiseChildren(t, number, maps);
  AnonymiseDeductions(m, t, number);
  AnonymiseBirthNumber(t, number, maps);
  if (const std::string p1 = t.Plain(kmen::CISPROZP1); !p1.empty())
    t.Put(kmen::CISPROZP2, core::MakeBirthNumberSuffix(p1, t.Plain(kmen::CISPROZP2), 0));
  if (t.Filled(kmen::RODNEJMENO)) t.Put(kmen::RODNEJMENO, core::AnonBirthNamePlaceholder(number, true, 25));
  if (t.Filled(kmen::MISTONAR)) t.Put(kmen::MISTONAR, core::AnonBirthPlacePlaceholder(number, true, 30));

  // The four name texts: the sort name is built from the new ones before
  // they are scrambled.
  const Field* const names[] = {&kmen::PRIJMENI, &kmen::KRESTNI, &kmen::TITUL, &kmen::TITULZA};
  std::string plain[4];
  bool replaced[4] = {};
  for (int i = 0; i < 4; ++i) replaced[i] = t.Filled(*names[i]);
  if (replaced[0]) plain[0] = core::AnonSurnamePlaceholder(number, true, 28);
  if (replaced[1]) plain[1] = core::AnonFirstNamePlaceholder(number, true, 0);
  if (replaced[2]) plain[2] = core::AnonTitlePlaceholder(number, 10);
  if (replaced[3]) plain[3] = Pad("Titul", 15);
  t.Put(kmen::JMENOIDX, Pad(JoinStoredNames({plain[0], plain[1], plain[2], plain[3]}), 20));
  if (replaced[1]) plain[1] = Pad(plain[1], 20);
  for (int i = 0; i < 4; ++i) {
    if (replaced[i]) t.Put(*names[i], plain[i]);
  }

  if (t.Filled(kmen::POZNAMKA))
    t.Put(kmen::POZNAMKA, core::BuildAnonPlaceholder("Poznámka ", number, true, 100));
  AnonymiseAddresses(m, t, number);
  const Field bankrupt_doc = Member(kmen::BANKROT, 0, bankrot::CISDOKL);
  if (t.Filled(bankrupt_doc))
    t.PutWin(bankrupt_doc, core::BuildAnonPlaceholder("Bankrot číslo dokladu ", number, false, 50));
  if (t.Filled(kmen::OBORVZDELANI))
    t.PutWin(kmen::OBORVZDELANI, core::BuildAnonPlaceholder("Obor vzdělání ", number, false, 30));
}

void AnonymiseMasterRecord(StoredKmenRecord& record) {
  if (core::AnonReplacementMaps* maps = core::CurrentAnonReplacementMapsForUpdate()) {
    AnonymiseMasterRecord(record, *maps);
    return;
  }
  core::AnonReplacementMaps own;
  AnonymiseMasterRecord(record, own);
}

}  // namespace pel::master
