// Family 2 and 4: one posting a line in fixed columns, tabs or semicolons.
#include <cstdlib>
#include <vector>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {


struct SignedAmount {
  std::int64_t amount = 0;
  char sign = '+';
  std::string side;
};

// The one-sided amount: the debit when set, else the credit; a negative one
// is turned positive in the working copy and signed "-".
SignedAmount OneSided(Posting& p) {
  SignedAmount a;
  std::int32_t* field = p.PKcMd != 0 ? &p.PKcMd : &p.PKcD;
  a.side = p.PKcMd != 0 ? "MD" : "D ";
  if (*field < 0) {
    a.sign = '-';
    *field = -*field;
  }
  a.amount = *field;
  return a;
}

std::int64_t HoursRounded(std::int64_t hundredths) {
  const std::int64_t whole = (std::llabs(hundredths) + 50) / 100;
  return hundredths < 0 ? -whole : whole;
}

std::string Prefix(int pass, const OutputContext& ctx) {
  return R(pass, 1) + S(2) + B(ctx.settings.plant, 2) + R(ctx.settings.month, 2);
}


std::string UnitLatin2(const Posting& p) { return L(T(Cp(p.PKj, kWindows1250, kPcLatin2)), 10); }

void WriteTabLine(Posting& p, OutputContext& ctx) {
  const std::int64_t n = TextAsNumber(Z(p.NaklS, 9).substr(0, 4));
  const std::string key_text = n >= 1 && n < 1495 ? "1400" : "1495";
  std::string key;
  std::string amount;
  if (p.PKcMd > 0) {
    key = "40", amount = T(B(p.PKcMd, 7));
  } else if (p.PKcMd < 0) {
    key = "50", amount = T(B(-static_cast<std::int64_t>(p.PKcMd), 7));
  } else if (p.PKcD > 0) {
    key = "50", amount = T(R(p.PKcD, 7));
  } else {
    key = "40", amount = T(R(-static_cast<std::int64_t>(p.PKcD), 7));
  }
  const std::string activity = ctx.format_number == 21 ? T(B(p.Vykon, 6)) : std::string();
  ctx.main_lines.push_back(Joined({key_text, key, T(R(p.PUcet, 6)), T(R(p.NaklS, 9)), activity, amount}, "\t"));
}

void WriteSemicolonLine(int pass, Posting& p, OutputContext& ctx) {
  if (pass < 1 || pass > 3) return;
  p.Nazev = Cp(p.Nazev, kWindows1250, kPcLatin2).substr(0, 50);
  p.Doklad = Cp(p.Doklad, kWindows1250, kPcLatin2).substr(0, 12);
  const OutputSettings& s = ctx.settings;
  const std::string date = Two(s.today_day) + "." + Two(s.today_month) + "." + Z(s.today_year, 4);
  std::vector<std::string> f;
  if (pass == 3) {
    const std::string document = p.Doklad == std::string(12, ' ') ? std::string("*") : TL(p.Doklad).substr(0, 4);
    f = {D(p.PUcet), D(p.PKcMd), "0", "0", "*", document, "*", "*", D(p.PKcD) + ".00", T(p.Nazev), date};
  } else {
    f = {D(p.PUcet), D(pass == 1 ? p.FaktH : p.PKcD), NumberOrStar(p.NaklS), "0", "*", "*",
         NumberOrStar(p.Vykon), "*", D(p.PKcMd) + ".00", T(p.Nazev), date};
  }
  ctx.main_lines.push_back(Joined(f, ";"));
}

void WriteFamilyFourRecord(int pass, Posting& p, OutputContext& ctx) {
  const SignedAmount a = OneSided(p);
  std::string amount;
  if (a.side == "MD") {
    amount = R(a.amount * 100, 10);
  } else {
    amount = T(R(a.amount, 10)) + "00";
    if (amount.size() >= 11)
      ctx.services.ShowWarning("Chyba: Pozice 35-44; Údaj KčsD je delší:" + amount);
    else
      amount = P(amount, 10);
  }
  std::string unit = T(p.PKj);
  unit = P(unit, std::max<int>(10, static_cast<int>(unit.size())));
  ctx.main_lines.push_back(Prefix(pass, ctx) + R(p.PUcet, 6) + R(p.NaklS, 6) + unit + R(p.Druh, 5) + amount +
                           a.sign + a.side + R(HoursRounded(p.FaktH), 6) + L(p.Doklad.substr(0, 3), 3) + S(6) +
                           R(p.KmenS, 6) + R(p.Vykon, 2) + R(p.OsUc, 6));
}

}  // namespace

void WriteFixedPosting(int pass, Posting& p, OutputContext& ctx) {
  const int n = ctx.format_number;
  if (n == 21 || n == 22) return WriteTabLine(p, ctx);
  if (n == 25) return WriteSemicolonLine(pass, p, ctx);
  if (n >= 40 && n <= 49) return WriteFamilyFourRecord(pass, p, ctx);
  const std::string prefix = Prefix(pass, ctx);
  if (n == 23) {
    ctx.main_lines.push_back(prefix + R(p.PUcet, 6) + Mid(R(p.NaklS, 6), 3, 4) + UnitLatin2(p) +
                             R(pass == 1 ? p.Druh : 0, 5) + R(static_cast<std::int64_t>(p.PKcMd) * 100, 10) +
                             R(static_cast<std::int64_t>(p.PKcD) * 100, 10) + R(p.FaktH, 7) + L(p.Doklad, 12) +
                             R(p.KmenS, 4));
    return;
  }
  if (n != 20 && n != 24 && n != 28 && n != 29) return;
  const SignedAmount a = OneSided(p);
  const std::string tail = UnitLatin2(p) + R(p.Druh, 5) + R(a.amount, 10) + "00" + a.sign + a.side +
                           R(HoursRounded(p.FaktH), 6) + L(p.Doklad, 12);
  if (n == 24) {
    ctx.main_lines.push_back(prefix + R(p.PUcet, 6) + R(p.NaklS, 6) + tail + R(p.KmenS, 6));
  } else if (n == 28) {
    ctx.main_lines.push_back(prefix + R(p.PUcet, 6) + P("0" + T(R(p.NaklS, 6)), 6) + tail +
                             L("0" + T(R(p.KmenS, 6)), 6));
  } else {
    const std::string account = ctx.settings.variant_code == 37 ? L(D(p.PUcet), 6) : R(p.PUcet, 6);
    ctx.main_lines.push_back(prefix + account + Mid(R(p.NaklS, 6), 3, 4) + tail + R(p.KmenS, 4));
  }
}

}  // namespace pel::accounting::outputs
