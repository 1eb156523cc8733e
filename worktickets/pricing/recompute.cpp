/*
 * Reprices work tickets and keeps the files that depend on them in step. One route takes rates
 * from the employee list and the supplement parameters, rebuilds the index of each employee's
 * tickets and stores the ticket counts; the other applies the tariff to tickets of rate types 6
 * and 16, in the whole-month files and the by-document files. Both change records in memory and
 * write afterwards. Rates, hours and norm hours are in hundredths, while wages and premiums are
 * whole crowns, so a result is checked against its field's range before it is stored.
 */
#include "worktickets/pricing/recompute.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/app/message_box.h"
#include "worktickets/files/edit_lock.h"

namespace pel::worktickets {

namespace {

// pct % of an amount, rounded as the module rounds.
std::int64_t Percent(std::int64_t pct, std::int64_t amount) {
  // The percentage is whole and the amount keeps its unit: 50 % of 15050 is 7525.
  return RoundWt(static_cast<double>(pct) * static_cast<double>(amount) / 100.0);
}

bool InPremiumKinds(std::uint8_t w) { return w == 10 || w == 11 || w == 13 || w == 14 || w == 16; }

// Must run after the wage is set, since the premium is a share of it: a wage of 1204 at 10 % gives
// 120. With no percentage, or another wage kind, the stored premium stays.
void SetPremiumFromPercent(Type_HCUM_obj& t) {
  if (t.PremiumPercent() > 0 && InPremiumKinds(t.WageKind())) {
    t.SetPremium(static_cast<std::int32_t>(RoundWt(static_cast<double>(t.Wage()) * t.PremiumPercent() / 100.0)));
  }
}

// The ticket holds the rate in 16 bits, so 65535, or 655.35, is the highest. A larger value
// throws, as a plain cast would wrap 65536 to 0.
std::uint16_t CheckedRate(std::int64_t s) {
  if (s < 0 || s > std::numeric_limits<std::uint16_t>::max()) {
    throw TWtRangeError("sazba " + std::to_string(s / 100) + " Kč se do lístku nevejde");
  }
  return static_cast<std::uint16_t>(s);
}

std::int32_t CheckedWage(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw TWtRangeError("mzda " + std::to_string(v) + " Kč se do lístku nevejde");
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

// The rate and hours start as the ticket has them and are replaced where the wage kind and rate
// type call for it; other combinations keep them. The wage follows from the result, then the
// premium. A wage out of range throws after the rate and hours are already set, so the caller must
// drop the ticket then.
void RepriceTimeTicket(Type_HCUM_obj& t, const Type_DazudNdx_obj& e, const TSupplementParams& p) {
  const std::uint8_t w = t.WageKind();
  const std::uint8_t r = t.RateType();
  const std::int64_t avg = e.AverageEarnings;
  std::int64_t s = t.Rate();
  std::int64_t hours = t.Hours();
  if (w == 20 && r == 2) s = Percent(p.At(206), avg);
  if (w == 21) {
    if (r == 1) s = Percent(p.At(209), avg);
    if (r == 2) s = Percent(p.At(210), avg);
    if (r == 3) s = Percent(p.At(211), avg);
  }
  // A percentage that isn't zero wins over the fixed amount. It is taken from the hourly wage when
  // P018 is 7, otherwise from average earnings.
  if (w == 22 && (r == 1 || r == 2)) {
    const std::int64_t pct = p.At(r == 1 ? 222 : 223);
    if (pct != 0) {
      s = Percent(pct, p.P018 == 7 ? e.HourlyWage : avg);
    } else {
      s = p.At(r == 1 ? 207 : 208);
    }
  }
  if (w == 24 && r == 20) s = p.At(224);
  if (w == 26 && t.Shift() > 1) {
    if (t.Shift() == 2) s = p.At(201);
    if (t.Shift() == 3) s = p.At(203);
    if (t.Shift() == 4) s = p.At(204);
  }
  if (w == 28 && r == 0) s = p.At(205) >= 1 ? p.At(205) : Percent(p.At(221), avg);
  if (w == 40) {
    if (r == 1) s = Percent(p.At(214), avg);
    if (r == 2) s = Percent(p.At(216), avg);
  }
  const bool holiday_like = w >= 50 && w <= 56;
  // These kinds start from average earnings, whatever rate the ticket had; 50 and 55 then refine
  // it. A shift above 0 counts days here: 2 days of 800 give 1600 hundredths, while 0 keeps the
  // entered hours.
  if (holiday_like) {
    s = avg;
    if (t.Shift() > 0) hours = static_cast<std::int64_t>(t.Shift()) * e.DailyHours;
    if (w == 50) s = Percent(p.At(220), avg);
    if (w == 55 && r == 1) s = Percent(p.At(218), avg);
    if (w == 55 && r == 2) s = Percent(p.At(219), avg);
  }
  // Comes after the choices by kind, so for kinds not excluded here rate type 1 or 2 has the last
  // word, even over a shift rate of kind 26.
  if (w != 17 && w != 20 && w != 21 && w != 22 && w != 40 && !holiday_like) {
    if (r == 1) s = e.HourlyWage;
    if (r == 2) s = avg;
  }
  if (w == 17 && r == 1) s = e.PersonalEvaluation;

  // Hours are stored in 16 signed bits, at most 327.67. With days of 800, 40 days make 32000 and
  // fit; 41 make 32800 and throw before the ticket is touched.
  if (hours < std::numeric_limits<std::int16_t>::min() || hours > std::numeric_limits<std::int16_t>::max()) {
    throw TWtRangeError("počet hodin " + std::to_string(hours / 100) + " se do lístku nevejde");
  }
  t.SetRate(CheckedRate(s));
  t.SetHours(static_cast<std::int16_t>(hours));
  const double sd = static_cast<double>(s);
  const double hd = static_cast<double>(hours);
  // Both factors are in hundredths, hence 10000: 15050 times 800 gives 1204. Rate types with no
  // branch here keep the stored wage.
  if (r <= 3 || r == 20) {
    t.SetWage(CheckedWage(RoundWt(sd * hd / 10000.0)));
  } else if (r == 5) {
    // The rate is a percentage of average earnings here, in hundredths: earnings of 20000, a rate
    // of 5000 and 800 hours give 200 * 0.5 * 8 = 800.
    t.SetWage(CheckedWage(RoundWt(static_cast<double>(avg) / 100.0 * sd / 10000.0 * hd / 100.0)));
  } else if (r == 10) {
    // Paid by the count in the shift field, without hours: a rate of 5000 and a count of 3 give
    // 150.
    t.SetWage(CheckedWage(RoundWt(sd * t.Shift() / 100.0)));
  }
  SetPremiumFromPercent(t);
}

// Rate type 1 alone takes the employee's present hourly wage, times norm hours. Other types keep
// their rate and wage, but the premium is worked out again for all.
void RepricePieceTicket(Type_HCUM_obj& t, const Type_DazudNdx_obj& e) {
  if (t.RateType() == 1) {
    const std::int64_t s = e.HourlyWage;
    t.SetRate(CheckedRate(s));
    t.SetWage(CheckedWage(RoundWt(static_cast<double>(s) * t.NormHours() / 10000.0)));
  }
  SetPremiumFromPercent(t);
}

// False means a refusal with nothing written; errors of range or writing are thrown. File kind 2
// is piece work, any other is time work. The employee list passed in gets its new ticket counts
// and is saved with them.
bool RecomputeWageTables(int file_kind, const TWtFolders& folders, const TWtLabel& label,
                         TExtObjectListDazudNda& employees, const TSupplementParams& params,
                         std::uint8_t user_byte) {
  const bool time = file_kind != 2;
  const std::string index_path = JoinPath(folders.Index, time ? kTimeIndexFileName : kPieceIndexFileName);
  const std::string ticket_path = JoinPath(folders.Data, time ? kTimeTicketFileName : kPieceTicketFileName);
  auto& people = employees.Records();
  if (people.size() > kRecomputeMaxEmployees) {
    core::ShowInfoBox("Přepočet mezd nelze provést: seznam má " + std::to_string(people.size()) +
                          " zaměstnanců, zpracovat lze nejvýše 1500.\rSoubory zůstaly beze změny.",
                      'E');
    return false;
  }
  // Of two people with the same number the first keeps it, so all the tickets go to the first and
  // the second's entry stays empty.
  std::unordered_map<std::int32_t, std::size_t> by_number;
  for (std::size_t i = 0; i < people.size(); ++i) by_number.emplace(people[i].PersonalNumber, i);

  // No user's ticket save may fall between the reading and the writing.
  TWtFileLock save;
  if (!save.Lock(ticket_path, kSaveKey, 5000)) {
    core::ShowInfoBox("Soubor " + ticket_path + " právě ukládá jiný uživatel, přepočet mezd nelze provést.", 'E');
    return false;
  }
  // Without a ticket file the index is still written, with no tickets in it, and the employees'
  // counts are left alone.
  std::optional<TTicketFile> tickets;
  if (FileExists(ticket_path)) tickets = LoadTicketFile(ticket_path, label, time ? 'C' : 'U');

  // Everything is priced and indexed in memory first: a refusal or a price
  // out of range leaves every file as it was.
  std::vector<Type_DazudIdx_obj> entries(people.size());
  for (std::size_t i = 0; i < people.size(); ++i) entries[i].PersonalNumber = people[i].PersonalNumber;
  if (tickets) {
    for (std::size_t n = 0; n < tickets->Records.size(); ++n) {
      auto& t = tickets->Records[n];
      if (t.PersonalNumber() == 0) continue;
      const auto found = by_number.find(t.PersonalNumber());
      // A ticket with number 0 or of an unlisted employee is neither repriced nor indexed, but
      // stays among the records and is written back as it was.
      if (found == by_number.end()) continue;
      auto& entry = entries[found->second];
      if (entry.Count >= kIndexSlots) {
        core::ShowInfoBox("Přepočet mezd nelze provést: zaměstnanec " + std::to_string(t.PersonalNumber()) +
                              " má více než 145 lístků.\rSoubory zůstaly beze změny.",
                          'E');
        return false;
      }
      if (time) {
        RepriceTimeTicket(t, people[found->second], params);
      } else {
        RepricePieceTicket(t, people[found->second]);
      }
      // Slots hold record numbers counted from 1, so the file's first ticket is stored as 1. The
      // limit above is checked first, which keeps this write inside the array.
      entry.Slots[entry.Count] = static_cast<std::int32_t>(n + 1);
      ++entry.Count;
    }
  }

  std::size_t records = 1;
  // The index is addressed by position, so it reaches to the highest one: positions 1, 2 and 5
  // need 6 records, with 0, 3 and 4 left zero. An empty list still gives one record.
  for (const auto& e : people) records = std::max<std::size_t>(records, e.IndexPosition + std::size_t{1});
  Bytes index(records * kIndexRecordLength, 0);
  for (std::size_t i = 0; i < people.size(); ++i) {
    const std::size_t p = people[i].IndexPosition;
    if (p == 0) continue;  // record 0 is the zero record, never an entry
    const Bytes r = entries[i].ToRecord();
    std::copy(r.begin(), r.end(), index.begin() + static_cast<std::ptrdiff_t>(p * kIndexRecordLength));
  }
  WriteWholeFile(index_path, index);
  if (!tickets) return true;
  WriteTicketFile(ticket_path, *tickets, user_byte);
  for (std::size_t i = 0; i < people.size(); ++i) {
    // Someone at position 0 has no record in the index, so the count is 0 even if tickets were
    // found.
    const std::uint8_t count = people[i].IndexPosition == 0 ? 0 : entries[i].Count;
    (time ? people[i].TimeTickets : people[i].PieceTickets) = count;
  }
  // Thrown rather than answered with false, because the index and the tickets are already written
  // at this point.
  if (!employees.SaveAll()) throw TWtFileError("Nelze uložit seznam zaměstnanců " + employees.FileName());
  return true;
}

// Answers whether the ticket was changed. No tariff row means a rate, wage and premium of zero.
// For piece work the norm is taken over too. The new values are gathered in locals first, so the
// early returns leave the ticket untouched.
bool UpdateWageRecordByRate(const Type_Hsazby_obj* T, Type_HCUM_obj& rec, bool piece, std::uint8_t r,
                            std::int32_t variant_code) {
  double s = 0;
  std::int64_t m = 0;
  std::int64_t a = 0;
  double n = 0;
  double q = 0;
  std::string t = "-";
  if (!piece) {
    if (T != nullptr) {
      s = T->Rate / 100.0;
      const double h = rec.Hours() / 100.0;
      a = r == 16 ? 0 : RoundWt(T->Premium / 100.0 * h);
      // A ticket that already agrees with the tariff is left as it is, its wage included, so a
      // file with no real change isn't rewritten.
      if (rec.Rate() == T->Rate && rec.PremiumPercent() == 0 && rec.Premium() == a) return false;
      // Type 6 pays by hours, type 16 by the count in the shift field: a rate of 12000 with 750
      // hours gives 900, with a count of 3 it gives 360.
      m = r == 6 ? RoundWt(s * h) : RoundWt(rec.Shift() * s);
    }
  } else if (T != nullptr) {
    s = T->Rate / 100.0;
    const double u = rec.Units() / 100.0;
    a = RoundWt(T->Premium / 100.0 * u);
    if (variant_code == kWholeNormTimeVariant) {
      t = "-";
      n = 0;
    } else {
      n = static_cast<double>(RoundWt(T->NormTime / 1000.0 * 1000.0)) / 1000.0;
      t = T->NormType;
      // Type "M" gives the norm in minutes, so it is divided by 60: 10 units of 1.5 make 0.25
      // hours, otherwise 15. Without units or a norm it stays 0.
      if (u > 0 && n > 0) q = t == "M" ? RoundWtCents(u * n / 60.0) : RoundWtCents(u * n);
    }
    if (rec.Rate() == T->Rate && rec.Premium() == a && RoundWtCents(rec.NormHours() / 100.0) == q &&
        rec.NormType() == t && rec.PremiumPercent() == 0) {
      return false;
    }
    m = RoundWt(s * u);
  }
  // Both sides are compared as rounded hundredths, so a fraction of a double can't refuse a rate
  // that equals the limit.
  if (RoundWt(s * 100.0) > RoundWt(kMaxTicketRate * 100.0)) {
    core::ShowInfoBox("Upozornění...maximální povolená sazba je 655", 'W');
    return false;
  }
  if (!piece && T == nullptr && rec.Rate() == 0 && rec.Wage() == 0 && rec.Premium() == 0 &&
      rec.PremiumPercent() == 0) {
    return false;
  }
  rec.SetRate(static_cast<std::uint16_t>(RoundWt(s * 100.0)));
  rec.SetWage(CheckedWage(m));
  rec.SetPremium(CheckedWage(a));
  // The tariff's premium is a fixed amount. A percentage left here would make a later
  // recomputation replace it.
  rec.SetPremiumPercent(0);
  if (piece) {
    rec.SetNormType(t);
    rec.SetNormTime(static_cast<std::int32_t>(RoundWt(n * 100.0)));
    rec.SetNormHours(static_cast<std::int32_t>(RoundWt(q * 100.0)));
  }
  return true;
}

bool UpdateWageListByRates(const TObjectListHsazby& tariff, std::vector<Type_HCUM_obj>& tickets) {
  // With an empty tariff every lookup would find nothing and the tickets would be zeroed, so
  // nothing is done.
  if (tariff.Rows().empty()) return false;
  bool changed = false;
  for (auto& rec : tickets) {
    const std::uint8_t r = rec.RateType();
    if (r != 6 && r != 16) continue;
    const bool piece = rec.WageKind() == 12;
    const Type_Hsazby_obj* row = tariff.FindByWorkType(rec.WorkCode(), piece ? 1 : 0);
    // The call stands before the "or": the other way round, the first changed ticket would stop
    // the rest from being updated.
    changed = UpdateWageRecordByRate(row, rec, piece, r, tariff.VariantCode()) || changed;
  }
  return changed;
}

// Each of the four files is handled on its own: a failed lock or save is reported and the next
// file still gets its turn. Nothing is touched when the rate file can't be prepared or has no
// rows.
void UpdateWagesByNewRates(const TWtFolders& folders, const TWtLabel& label, std::int32_t variant_code,
                           std::uint8_t user_byte) {
  if (!RestructureRateFile(folders.Table)) return;
  const TObjectListHsazby tariff(folders.Table, label, variant_code);
  if (tariff.Rows().empty()) return;
  bool written = false;
  auto whole_file = [&](const char* name, char kind, const char* message) {
    // Under the save lock, so that no user's ticket save is overwritten.
    TWtFileLock save;
    if (!save.Lock(JoinPath(folders.Data, name), kSaveKey, 5000)) {
      core::ShowInfoBox(message, 'W');
      return;
    }
    // Read after the lock is taken, so the list holds the last save of any other user.
    TObjectListHCUM list(JoinPath(folders.Data, name), label, kind);
    if (!UpdateWageListByRates(tariff, list.Records())) return;
    try {
      list.SaveAll(label, user_byte);
      written = true;
    } catch (const TWtFileError&) {
      core::ShowInfoBox(message, 'W');
    }
  };
  auto by_document = [&](const char* name, const char* message) {
    TObjectListHCUM_D list(JoinPath(folders.Data, name));
    bool changed = false;
    for (auto& d : list.Documents()) changed = UpdateWageListByRates(tariff, d.Tickets) || changed;
    if (!changed) return;
    // The document list reports a failed save by its result, where the whole-file list throws;
    // both end in the same kind of warning.
    if (list.SaveAll(user_byte)) {
      written = true;
    } else {
      core::ShowInfoBox(message, 'W');
    }
  };
  whole_file(kTimeTicketFileName, 'C',
             "Nelze aktualizovat soubor časových mezd zaměstnanců dle nových sazeb...je zamknutý.");
  whole_file(kPieceTicketFileName, 'U',
             "Nelze aktualizovat soubor úkolových mezd zaměstnanců dle nových sazeb...je zamknutý.");
  by_document(kPieceDocumentFileName,
              "Nelze aktualizovat soubor úkolových mezd po dokladech dle nových sazeb...je zamknutý.");
  by_document(kTimeDocumentFileName,
              "Nelze aktualizovat soubor časových mezd po dokladech dle nových sazeb...je zamknutý.");
  // Shown once for all the files, and just when the month was computed already, as its results
  // then rest on the old rates.
  if (written && label.Computed) {
    core::ShowInfoBox("Sazby byli aktualizovány v pracovních lístcích...proveďte si opětovný výpočet", 'I');
  }
}

}  // namespace pel::worktickets
