// The 909 record of a posting and the lines derived from it (formats 10-19,
// 38, 39, 60-80, 86, 88, 89).
#include "accounting/outputs/record909.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/spreadsheet_copy.h"
#include "accounting/outputs/versioned_writer.h"
#include "platform/bytes/record.h"
#include "records/layouts/rec909.h"

namespace pel::accounting::outputs {

using namespace fields;

// EncodeRecord909 returns the layout's bytes as an array of kRecord909Length, and DecodeRecord909
// copies kSize bytes. A layout field that grows without the header's constant following it stops
// the build here.
static_assert(rec909::kSize == kRecord909Length, "the 909 record is its layout's length");

// Places each member at its layout offset, with the width and sign the layout gives it. The list
// must stay in step with DecodeRecord909: a field added to one of them only would be lost on the
// way there and back.
std::array<std::uint8_t, kRecord909Length> EncodeRecord909(const Record909& r) {
  platform::ByteRecord<rec909::kSize> b;
  b.set(rec909::TYP, r.Typ);
  b.set(rec909::ROK, r.Rok);
  b.set(rec909::MES, r.Mes);
  b.set(rec909::PODNIK, r.Podnik);
  b.set(rec909::ZAVOD, r.Zavod);
  b.set(rec909::DOKLAD, r.Doklad);
  b.set(rec909::ZAVODP, r.ZavodP);
  b.set(rec909::UCET, r.Ucet);
  b.set(rec909::OSOBA, r.Osoba);
  b.set(rec909::OSOBA2, r.Osoba2);
  b.set(rec909::VYKON, r.Vykon);
  b.set(rec909::STRED, r.Stred);
  b.set(rec909::AKCE, r.Akce);
  b.set(rec909::D30, r.D30);
  b.set(rec909::VYKON2, r.Vykon2);
  b.set(rec909::STRED2, r.Stred2);
  b.set(rec909::UCET2, r.Ucet2);
  b.set(rec909::OSUCET, r.OsUcet);
  b.set(rec909::FAKTURA, r.Faktura);
  b.set(rec909::DENS, r.DenS);
  b.set(rec909::MESS, r.MesS);
  b.set(rec909::ROKS, r.RokS);
  b.set(rec909::KCS, r.Kcs);
  b.set(rec909::CASTKA, r.Castka);
  b.set(rec909::MNOZSTVI, r.Mnozstvi);
  b.set(rec909::JV, r.JV);
  b.set(rec909::RADEK, r.Radek);
  b.set(rec909::MENA, r.Mena);
  return b.Bytes();
}

// Reads exactly 82 bytes from p, so the caller must have that many left. Typ is taken as stored; a
// record of another type is not refused.
Record909 DecodeRecord909(const std::uint8_t* p) {
  // The buffer needs no initial value, because the copy below fills all kSize bytes before the
  // first field is read.
  platform::ByteRecord<rec909::kSize> b{platform::ForOverwrite{}};
  std::copy_n(p, rec909::kSize, b.Bytes().data());
  Record909 r;
  r.Typ = b.i16(rec909::TYP);
  r.Rok = b.u8(rec909::ROK);
  r.Mes = b.u8(rec909::MES);
  r.Podnik = b.u8(rec909::PODNIK);
  r.Zavod = b.u8(rec909::ZAVOD);
  r.Doklad = b.i16(rec909::DOKLAD);
  r.ZavodP = b.u8(rec909::ZAVODP);
  r.Ucet = b.i32(rec909::UCET);
  r.Osoba = b.i16(rec909::OSOBA);
  r.Osoba2 = b.i16(rec909::OSOBA2);
  r.Vykon = b.i16(rec909::VYKON);
  r.Stred = b.u8(rec909::STRED);
  r.Akce = b.i32(rec909::AKCE);
  r.D30 = b.i32(rec909::D30);
  r.Vykon2 = b.i16(rec909::VYKON2);
  r.Stred2 = b.u8(rec909::STRED2);
  r.Ucet2 = b.i32(rec909::UCET2);
  r.OsUcet = b.f64(rec909::OSUCET);
  r.Faktura = b.i32(rec909::FAKTURA);
  r.DenS = b.u8(rec909::DENS);
  r.MesS = b.u8(rec909::MESS);
  r.RokS = b.i16(rec909::ROKS);
  r.Kcs = b.f64(rec909::KCS);
  r.Castka = b.u8(rec909::CASTKA);
  r.Mnozstvi = b.f64(rec909::MNOZSTVI);
  r.JV = b.i32(rec909::JV);
  r.Radek = b.i16(rec909::RADEK);
  r.Mena = b.f64(rec909::MENA);
  return r;
}

namespace {

std::string F(double v, int width) { return FloatToStrWidthDecimals(v, width, 2); }

// The shortest general form of a real with the decimal comma of the Czech
// user (the semicolon file is read by spreadsheets set up that way).
std::string General(double v) {
  // to_chars ignores the locale and writes a point, which the loop turns into a comma: 1234.5
  // gives 1234,5. The buffer is longer than the shortest form of any double, so the 0 is only a
  // fallback.
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  std::string s = ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}


bool In(int n, std::initializer_list<int> list) {
  for (int v : list)
    if (v == n) return true;
  return false;
}

// Builds the record all the forms below start from; the format number decides where Osoba, Stred,
// Akce and the due date come from. Members not set here, such as Podnik, D30, Ucet2, Mnozstvi and
// Mena, keep the zero of the struct.
Record909 FillRecord(int pass, const Posting& p, const OutputContext& ctx) {
  const int n = ctx.format_number;
  const OutputSettings& s = ctx.settings;
  Record909 r;
  r.Rok = static_cast<std::uint8_t>(s.year % 100);
  r.Mes = static_cast<std::uint8_t>(s.month);
  r.Zavod = static_cast<std::uint8_t>(s.plant);
  r.Doklad = static_cast<std::int16_t>(pass == 1 ? 930 : pass == 2 ? 932 : pass == 3 ? 933 : 0);
  r.Ucet = p.PUcet;
  // These formats split a long centre over two fields: 12345 gives Osoba 123 here and Stred 45
  // below. In the others Osoba stays 0.
  if (In(n, {19, 69, 79})) r.Osoba = static_cast<std::int16_t>((p.NaklS / 100) % 1000);
  // The fixed line has three places for Vykon, so a value of 1000 or more becomes 0 in the record.
  // The lines of formats 60 to 79 that show it take it from the posting instead.
  r.Vykon = static_cast<std::int16_t>(p.Vykon < 1000 ? p.Vykon : 0);
  // Stred is one byte. Formats 38 and 39 keep the centre's low byte and the others its last two
  // digits: centre 300 gives 44 in the former and 0 in the latter.
  r.Stred = static_cast<std::uint8_t>(In(n, {38, 39}) ? (p.NaklS & 0xFF) : p.NaklS % 100);
  // Akce comes from the whole KJ text, from its first three characters or from the centre's last
  // two digits; a format in none of the three groups leaves it 0.
  if (In(n, {10, 80, 38, 39, 86, 88, 89})) {
    r.Akce = static_cast<std::int32_t>(TextAsNumber(p.KJ));
  } else if (In(n, {16, 66, 76})) {
    r.Akce = static_cast<std::int32_t>(TextToIntSpacesAsZeros(p.KJ.substr(0, 3)));
  } else if (In(n, {17, 67, 77})) {
    r.Akce = p.NaklS % 100;
  }
  r.OsUcet = p.OsUc;
  r.Faktura = p.FaktH;
  // The due date is the context's own, a day of the following month or a day of the posting month.
  // With due_day 0 in December 2026 the second group gets 22.1.27 and the last one 25.12.26. RokS
  // has to stay a two-digit year, as the lines add 2000 or put 20 before it.
  if (In(n, {14, 64, 74})) {
    r.DenS = static_cast<std::uint8_t>(ctx.due_day);
    r.MesS = static_cast<std::uint8_t>(ctx.due_month);
    r.RokS = static_cast<std::int16_t>(ctx.due_year2);
  } else if (In(n, {16, 66, 76})) {
    r.DenS = static_cast<std::uint8_t>(s.due_day == 0 ? 22 : s.due_day);
    r.MesS = static_cast<std::uint8_t>(s.month == 12 ? 1 : s.month + 1);
    r.RokS = static_cast<std::int16_t>((s.month == 12 ? s.year + 1 : s.year) % 100);
  } else {
    r.DenS = static_cast<std::uint8_t>(s.due_day == 0 ? 25 : s.due_day);
    r.MesS = static_cast<std::uint8_t>(s.month);
    r.RokS = static_cast<std::int16_t>(s.year % 100);
  }
  // A debit other than zero decides: Kcs takes it and Castka is 0. Otherwise Kcs is the credit and
  // Castka 1, which is also the result for a posting with both amounts zero.
  r.Kcs = p.PKcMd != 0 ? p.PKcMd : p.PKcD;
  r.Castka = p.PKcMd != 0 ? 0 : 1;
  r.Radek = static_cast<std::int16_t>(ctx.line_number);
  // Has to come after Vykon and Akce are filled, since outside pass 1 it exchanges them. Vykon
  // then keeps the low 16 bits of the old Akce: Vykon 5 and Akce 1200 become Vykon 1200 and Akce
  // 5.
  if (n == 80) {
    if (pass == 1) {
      r.Vykon = static_cast<std::int16_t>(p.Druh);
    } else {
      const std::int32_t akce = r.Akce;
      r.Akce = r.Vykon;
      r.Vykon = static_cast<std::int16_t>(akce & 0xFFFF);
    }
  }
  return r;
}

// The fields follow each other without a separator, so a reader finds them by position alone; the
// widths add up to 140 characters. OsUcet is a double in the record and is rounded to a whole
// number for its ten places.
std::string FixedLine(const Record909& r) {
  return "909" + R(r.Rok, 2) + R(r.Mes, 2) + R(r.Podnik, 2) + R(r.Zavod, 2) + R(r.Doklad, 3) + R(r.ZavodP, 2) +
         R(r.Ucet, 6) + R(r.Osoba, 3) + R(r.Osoba2, 3) + R(r.Vykon, 3) + R(r.Stred, 2) + R(r.Akce, 6) +
         R(r.D30, 6) + R(r.Vykon2, 3) + R(r.Stred2, 2) + R(r.Ucet2, 6) +
         R(static_cast<std::int64_t>(std::llround(r.OsUcet)), 10) + R(r.Faktura, 10) + R(r.DenS, 2) +
         R(r.MesS, 2) + R(r.RokS + 2000, 4) + F(r.Kcs, 15) + R(r.Castka, 1) + F(r.Mnozstvi, 13) + R(r.JV, 9) +
         R(r.Radek, 3) + F(r.Mena, 15);
}

// Gives 28 fields in the order of the heading that WritePostingRecord909 puts above them; a change
// here needs the same change there.
std::string SemicolonLine(const Record909& r) {
  const std::vector<std::string> f = {
      D(r.Typ),    D(r.Rok),       D(r.Mes),    D(r.Podnik),  D(r.Zavod),    R(r.Doklad, 3),   D(r.ZavodP),
      D(r.Ucet),   D(r.Osoba),     D(r.Osoba2), D(r.Vykon),   D(r.Stred),    D(r.Akce),        D(r.D30),
      D(r.Vykon2), D(r.Stred2),    D(r.Ucet2),  General(r.OsUcet), D(r.Faktura), D(r.DenS),    D(r.MesS),
      D(r.RokS + 2000), General(r.Kcs), D(r.Castka), General(r.Mnozstvi), D(r.JV), D(r.Radek), General(r.Mena)};
  return Joined(f, ";") + ";";
}

// Cuts at the first hyphen, so A1-Sklad-2 gives A1 and Sklad-2. A name without a hyphen gives two
// empty parts, which the caller still writes, so that the number of fields does not change.
std::pair<std::string, std::string> DepartmentNameParts(OutputContext& ctx, int number) {
  const std::string name = T(DepartmentName(ctx, number));
  const auto dash = name.find('-');
  if (dash == std::string::npos) return {};
  return {T(name.substr(0, dash)), T(name.substr(dash + 1))};
}

// The day and month are not padded: day 22, month 1 and year 27 give 22.1.2027.
std::string DueDateText(const Record909& r) { return D(r.DenS) + "." + D(r.MesS) + ".20" + Two(r.RokS); }

}  // namespace

// Fills one record and then sends it through the branches of its format: binary record, fixed
// line, separated lines. Formats 12 to 19 match no branch after the fixed line and end with these
// two forms. The posting is taken by reference and format 65 changes it, after the record has been
// filled.
void WritePostingRecord909(int pass, Posting& p, OutputContext& ctx) {
  const int n = ctx.format_number;
  const OutputSettings& s = ctx.settings;
  const Record909 r = FillRecord(pass, p, ctx);
  if ((n >= 10 && n <= 19) || In(n, {38, 39, 80, 86, 88, 89})) {
    const auto bytes = EncodeRecord909(r);
    ctx.record_file.insert(ctx.record_file.end(), bytes.begin(), bytes.end());
  }
  if (n >= 10 && n <= 19) ctx.third_lines.push_back(FixedLine(r));
  if (In(n, {38, 39, 86, 88, 89})) return;
  if (n == 10 || n == 11) {
    // Must be a reference: OpenSpreadsheetExport fills ctx.spreadsheet only further down, and a
    // copy made here would still hold the earlier pointers.
    const auto& sheet = ctx.spreadsheet;
    // An empty list marks the first posting of the run, so the heading and the workbook are
    // started once, before any data line is added.
    if (ctx.second_lines.empty()) {
      // Ended by a semicolon as each data line is, so that a reader finds
      // as many fields in the header as below it.
      ctx.second_lines.push_back(
          "Typ;Rok;Mes;Podnik;Zavod;Doklad;ZavodP;Ucet;Osoba;Osoba2;Vykon;Stred;Akce;D30;Vykon2;Stred2;Ucet2;"
          "OsUcet;Faktura;DenS;MesS;RokS;Kcs;Castka;Mnozstvi;JV;Radek;Mena;");
      // The result is kept, so an export that cannot start is switched off for the rest of the run
      // and its warning does not come back with each posting.
      if (ctx.spreadsheet_on) ctx.spreadsheet_on = OpenSpreadsheetExport(ctx.spreadsheet_file, ctx);
      if (ctx.spreadsheet_on) {
        static constexpr const char* kHeads[] = {"UCET", "MD", "DAL", "VYKON", "UTVAR", "OS_UCET", "DAN_MES",
                                                 "DAN_ROK"};
        // One number per column, the same that the data cells below pass for it; both arrays and
        // the loop's 8 go together.
        static constexpr int kFormats[] = {70, 70, 70, 50, 50, 80, 80, 70};
        for (int c = 0; c < 8; ++c) sheet.text(0, c, kHeads[c], kFormats[c], 0);
      }
    }
    ctx.second_lines.push_back(SemicolonLine(r));
    if (ctx.spreadsheet_on) {
      try {
        // second_lines already holds the heading and this posting's line, so the first posting has
        // size 2 and goes to row 1, under the headings in row 0.
        const int row = static_cast<int>(ctx.second_lines.size()) - 1;
        sheet.number(row, 0, 70, r.Ucet, 0);
        // The amount goes to one of the two columns and a 0 to the other, chosen by the side in
        // Castka.
        sheet.number(row, 1, 70, r.Castka == 0 ? r.Kcs : 0, 0);
        sheet.number(row, 2, 70, r.Castka == 0 ? 0 : r.Kcs, 0);
        if (r.Vykon != 0) sheet.number(row, 3, 50, r.Vykon, 0);
        if (r.Stred != 0) sheet.number(row, 4, 50, r.Stred, 0);
        sheet.number(row, 5, 80, r.OsUcet, 0);
        sheet.number(row, 6, 80, r.Mes, 0);
        sheet.number(row, 7, 70, r.Rok + 2000, 0);
      } catch (const std::exception&) {
        // The semicolon line is already stored at this point, so a failed row costs only its
        // cells. The export stays on and the next posting is tried again.
        ctx.messages_window.Add("Chyba exportu do XLSX...zápis řádku", LineStyle::Error);
      }
    }
    return;
  }
  if (n == 80) {
    // A posting without a name is written as Sumace and gets no department name. Otherwise the two
    // are joined, as in Mzda-Sklad, and the result is cut to 49 characters.
    std::string name = T(p.Nazev);
    name = name.empty() ? std::string("Sumace") : name + "-" + T(DepartmentName(ctx, p.NaklS));
    name = name.substr(0, 49);
    ctx.second_lines.push_back(Joined({D(p.NaklS), D(r.Akce), D(r.Vykon), name, D(p.PUcet), D(p.PKcD),
                                       D(p.PKcMd), "", "", ""},
                                      ";"));
    return;
  }
  if (In(n, {60, 61, 62, 64, 66, 67, 68, 69})) {
    std::string centre = R(p.NaklS, 6);
    const auto& named = s.department_centre_company_ids;
    // For the listed companies the six-place centre gives way to the department's name without its
    // blanks, so A 12 becomes A12, or to the unpadded number when there is no department list.
    // Variant 56 keeps the number, as it adds the name in fields of its own.
    if (s.variant_code != 56 && std::find(named.begin(), named.end(), s.company_id) != named.end()) {
      if (ctx.services.HasDepartmentList()) {
        centre = DepartmentName(ctx, p.NaklS);
        centre.erase(std::remove(centre.begin(), centre.end(), ' '), centre.end());
      } else {
        centre = D(p.NaklS);
      }
    }
    std::vector<std::string> f = {"909", R(s.year, 4), R(s.month, 2), R(s.plant, 2), R(r.Doklad, 3),
                                  R(p.PUcet, 6), R(r.Osoba, 3), R(p.Vykon, 6), centre};
    // Variant 56 has 21 fields instead of 18: the two name parts after the centre and the
    // posting's name before the line number.
    if (s.variant_code == 56) {
      const auto [before, after] = DepartmentNameParts(ctx, p.NaklS);
      f.push_back(before);
      f.push_back(after);
    }
    for (std::string v : {R(r.Akce, 6), R(p.OsUc, 10), R(p.FaktH, 6), R(r.DenS, 2), R(r.MesS, 2),
                          "20" + Two(r.RokS), F(r.Kcs, 15), R(r.Castka, 1)})
      f.push_back(std::move(v));
    if (s.variant_code == 56) f.push_back(T(p.Nazev));
    f.push_back(R(r.Radek, 3));
    ctx.dos_lines.push_back(Joined(f, ";"));
    return;
  }
  if (n == 63) {
    // Short accounts are filled with zeros on the right, so 521 becomes 521000. Centres are filled
    // on the left, 45 to 0045, except negative ones, which are written as they are.
    const std::string account = PadRightZeros(TL(D(p.PUcet)), 6);
    const std::string centre = p.NaklS < 0 ? D(p.NaklS) : Z(p.NaklS, 4);
    ctx.dos_lines.push_back(Two(r.DenS) + "." + Two(r.MesS) + ".20" + Two(r.RokS) + ";\"" + account + "\";\"" +
                            T(p.Nazev) + "\";" + D(p.PKcMd) + ",00;" + D(p.PKcD) + ",00;\"" + centre + "\"");
    return;
  }
  if (n == 65) {
    // An OsUc below 100 is not written as a number but as 0. Five of these values first choose
    // another Doklad, so the tests must come before OsUc is cleared; with the rest the posting's
    // own Doklad stays.
    if (p.OsUc < 100) {
      if (In(p.OsUc, {23, 24, 26, 98})) p.Doklad = R(s.company_id, 8);
      if (p.OsUc == 97) p.Doklad = core::FromUtf8(core::CodeTable::Windows1250, s.text_p088);
      p.OsUc = 0;
    }
    ctx.dos_lines.push_back(L(ctx.export_date_text, 10) + ";" + F(r.Kcs, 16) + ";" + R(p.PUcet, 6) + ";" +
                            R(r.Castka, 1) + ";" + R(p.NaklS, 6) + ";" + L(p.Doklad, 10) + ";" + R(p.Vykon, 6) + ";" +
                            R(p.OsUc, 6) + ";");
    return;
  }
  if (n >= 70 && n <= 79) {
    std::string cost_object = S(6);
    // A Vykon below 1000 is written in thousands: 5 becomes 5000, while 1200 stays 1200.
    if (p.Vykon != 0) cost_object = L(T(D(p.Vykon >= 1000 ? p.Vykon : static_cast<std::int64_t>(p.Vykon) * 1000)), 6);
    std::string action = S(9);
    if (r.Akce != 0) action = L(T(D(r.Akce)), 9);
    const std::int64_t amount = r.Castka == 0 ? p.PKcMd : p.PKcD;
    ctx.dos_lines.push_back(Joined({R(r.Doklad, 3), L(ctx.export_date_text, 10), L(T(D(p.FaktH)), 6),
                                    p.Nazev.substr(0, 10), L(T(D(p.PUcet)), 6), r.Castka == 0 ? "M" : "D", "NX",
                                    "CZK", R(amount, 15), R(amount, 15), L(DueDateText(r), 10),
                                    L(T(D(p.NaklS)), 6)},
                                   "\t"));
    // Each posting takes two lines, even if the second is empty. With an Akce but no Vykon the
    // blank cost object is still written, so that the action keeps its place after the second tab.
    if (p.Vykon == 0 && r.Akce == 0)
      ctx.dos_lines.emplace_back();
    else if (r.Akce != 0)
      ctx.dos_lines.push_back("\t" + cost_object + "\t" + action);
    else
      ctx.dos_lines.push_back("\t" + cost_object);
  }
}

}  // namespace pel::accounting::outputs
