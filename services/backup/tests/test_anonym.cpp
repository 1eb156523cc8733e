// The anonymised copy of the data files: the record anonymisers of the change
// log, the deductions and the payee tables, the record-by-record copy (size,
// order and label kept) and the refusal of a personal file the suite cannot
// anonymise, which fails the run before anything is copied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/anonym/anon_placeholders.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/U_Anonym.h"
#include "samples/CompanyFixture.h"
#include "records/layouts/prijnova.h"
#include "records/layouts/sraz.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const base::TObecSouborIndikRec& Desc(std::string_view name) {
  for (const auto& d : base::ObecSouborRegistry())
    if (name == d.Description) return d;
  throw std::logic_error("no such file");
}

// A length-prefixed text in a record.
void put_text(Bytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
std::string get_text(const Bytes& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r.data() + offset + 1), r[offset]);
}
std::string cp1250(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }
std::string padded(std::string bytes, std::size_t width) { return bytes.append(width - bytes.size(), ' '); }

Bytes change_log_record(const std::string& key) {
  Bytes r(101, 0);
  put_text(r, 0, core::ScrambleStoredText(key));
  put_text(r, 6, core::ScrambleStoredText(cp1250("Nováková")));
  put_text(r, 47, core::ScrambleStoredText(cp1250("Dvořáková")));
  r[100] = 0x5A;
  return r;
}

void write_bytes(const std::string& path, const std::vector<Bytes>& records) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Bytes& r : records) out.write(reinterpret_cast<const char*>(r.data()), static_cast<long>(r.size()));
}
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
std::string as_text(const Bytes& r) { return std::string(r.begin(), r.end()); }

class AnonymTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetStoredTextScrambling(true);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    src_ = f_.root() + "src/";
    dst_ = f_.root() + "ANN/";
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  samples::CompanyFixture f_;
  std::string src_, dst_;
};

TEST_F(AnonymTest, ChangeLogHidesValuesOfPersonalItemsOnly) {
  const struct {
    const char* key;
    bool personal;
  } cases[] = {{"Y2k", true}, {"Y61a ", true}, {"Y104a", true}, {"y2k", false}, {"P001", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const Bytes before = change_log_record(c.key);
    Bytes r = before;
    AnonymizeChangeLogRecord(r);
    if (!c.personal) {
      EXPECT_EQ(r, before);
      continue;
    }
    EXPECT_EQ(get_text(r, 6), core::ScrambleStoredText("###"));
    EXPECT_EQ(get_text(r, 47), core::ScrambleStoredText("***"));
    // Nothing of the longer old names is left behind the new texts.
    EXPECT_EQ(std::string(r.begin() + 10, r.begin() + 47), std::string(37, '\0'));
    EXPECT_EQ(std::string(r.begin() + 51, r.begin() + 88), std::string(37, '\0'));
    EXPECT_EQ(get_text(r, 0), get_text(before, 0));
    EXPECT_EQ(r[100], 0x5A);
  }
}

TEST_F(AnonymTest, DeductionTextsBecomeNumberedAndEmptyOnesStay) {
  for (const std::int32_t n : {42, -7}) {
    Bytes r(payrolldata::sraz::kSize, 0);
    platform::ByteView(r).set(payrolldata::sraz::ID_ZAM, n);
    put_text(r, 56, core::ScrambleStoredText("VS 2026/115"));
    put_text(r, 117, "   ");
    put_text(r, 168, core::ScrambleStoredText(cp1250("exekuce Nováková")));
    r[300] = 0x77;
    const Bytes before = r;
    AnonymizeDeductionRecord(r);
    const std::string num = std::to_string(n);
    EXPECT_EQ(get_text(r, 56), core::ScrambleStoredText(padded(cp1250("Číslo dokladu " + num), 50)));
    EXPECT_EQ(std::string(r.begin() + 117, r.begin() + 168), std::string(before.begin() + 117, before.begin() + 168));
    EXPECT_EQ(get_text(r, 168), core::ScrambleStoredText(padded(cp1250("Poznámka " + num), 90)));
    EXPECT_EQ(std::string(r.begin() + 259, r.end()), std::string(before.begin() + 259, before.end()));
  }
}

TEST_F(AnonymTest, PayeeTextBecomesKamenickyPlaceholder) {
  Bytes r(kontroly::prijnova::kSize, 0);
  platform::ByteView(r).set(kontroly::prijnova::KOD, 7);
  put_text(r, 42, cp1250("Jan Novák"));
  AnonNotePlaceholder(r);
  EXPECT_EQ(get_text(r, 42), padded(core::FromUtf8(core::CodeTable::Kamenicky, "Poznámka 7"), 25));

  Bytes empty(401, 0);
  put_text(empty, 42, "  ");
  const Bytes before = empty;
  AnonNotePlaceholder(empty);
  EXPECT_EQ(empty, before);
}

TEST_F(AnonymTest, CopyKeepsSizeOrderAndLabel) {
  const std::vector<Bytes> source = {change_log_record("Y2k"), change_log_record("P001"), change_log_record("Y61b")};
  write_bytes(src_ + "MZ_ZMKMA.DTA", source);
  ASSERT_TRUE(AnonymizujSoubor(src_ + "MZ_ZMKMA.DTA", dst_ + "deep/MZ_ZMKMA.DTA", Desc("Změny kmenových údajů"), nullptr));
  const std::string out = read_all(dst_ + "deep/MZ_ZMKMA.DTA");
  ASSERT_EQ(out.size(), 3u * 101);
  EXPECT_NE(out.substr(0, 101), as_text(source[0]));
  EXPECT_EQ(out.substr(101, 101), as_text(source[1]));  // not a personal item
  EXPECT_NE(out.substr(202, 101), as_text(source[2]));

  // A labelled file: the label is copied as it is, even when it alone is there.
  Bytes label(797, 'L');
  write_bytes(src_ + "WP_PozZamest.DTA", {label});
  ASSERT_TRUE(AnonymizujSoubor(src_ + "WP_PozZamest.DTA", dst_ + "WP_PozZamest.DTA",
                               Desc("Poznámky o zaměstnanci (PD)"), nullptr));
  EXPECT_EQ(read_all(dst_ + "WP_PozZamest.DTA"), as_text(label));

  write_bytes(src_ + "EMPTY.DTA", {});
  ASSERT_TRUE(AnonymizujSoubor(src_ + "EMPTY.DTA", dst_ + "EMPTY.DTA", Desc("Srážky"), nullptr));
  EXPECT_TRUE(fs::exists(dst_ + "EMPTY.DTA"));
  EXPECT_EQ(fs::file_size(dst_ + "EMPTY.DTA"), 0u);
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(AnonymTest, DamagedSourceFailsWithMessage) {
  const struct {
    const char* name;
    std::size_t bytes;  // of the source; npos: no source at all
  } cases[] = {{"Změny kmenových údajů", 150}, {"Poznámky o zaměstnanci (PD)", 0}, {"Srážky", std::string::npos}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->clear();
    const std::string source = src_ + "damaged.DTA";
    fs::remove(source);
    if (c.bytes != std::string::npos) write_bytes(source, {Bytes(c.bytes, 1)});
    EXPECT_FALSE(AnonymizujSoubor(source, dst_ + "damaged.DTA", Desc(c.name), nullptr));
    EXPECT_TRUE(host_->saw("Anonymizace souborů DTA\r[AnonymizujSoubor]")) << host_->texts();
  }
}

TEST_F(AnonymTest, TargetFolderThatCannotBeMadeIsReported) {
  write_bytes(src_ + "MZ_ZMKMA.DTA", {change_log_record("Y2k")});
  write_bytes(dst_ + "file", {Bytes(1, 0)});
  EXPECT_FALSE(AnonymizujSoubor(src_ + "MZ_ZMKMA.DTA", dst_ + "file/sub/MZ_ZMKMA.DTA", Desc("Změny kmenových údajů"),
                                nullptr));
  EXPECT_TRUE(host_->saw("Nepodařilo se vytvořit adresář: ")) << host_->texts();
  EXPECT_TRUE(host_->saw("Anonymizace nebude provedena"));
}

// A personal file the suite has no anonymiser for.
const base::TObecSouborIndikRec kUnknownPersonal{"Rodné listy", "MZ_RODL.DTA", false, false, 0, 0, true, true, 1777};

// A personal file without an anonymiser is never copied.
TEST_F(AnonymTest, PersonalFileWithoutAnonymiserIsRefusedWithItsName) {
  write_bytes(src_ + "MZ_RODL.DTA", {Bytes(1777, 'N'), Bytes(1777, 'P')});
  EXPECT_FALSE(AnonymizujSoubor(src_ + "MZ_RODL.DTA", dst_ + "MZ_RODL.DTA", kUnknownPersonal, nullptr));
  EXPECT_FALSE(fs::exists(dst_ + "MZ_RODL.DTA"));
  EXPECT_TRUE(host_->saw("Soubor Rodné listy není uveden")) << host_->texts();
}

// The copy of the instruction file takes the target period's stale report
// with it: it names the real persons.
TEST_F(AnonymTest, TheInstructionFilesCopyRemovesTheTargetsOldReport) {
  const std::string ses = f_.params().GetPeriodSesDir();
  write_bytes(ses + "MZ_INSTR.SES", {Bytes(10, 'S')});
  write_bytes(src_ + "MZ_INSTR.DTA", {Bytes(3001, 0)});
  ASSERT_TRUE(AnonymizujSoubor(src_ + "MZ_INSTR.DTA", dst_ + "MZ_INSTR.DTA", Desc("Instrukce mzdové účtárně"),
                               &f_.params()))
      << host_->texts();
  EXPECT_EQ(fs::file_size(dst_ + "MZ_INSTR.DTA"), 3001u);
  EXPECT_FALSE(fs::exists(ses + "MZ_INSTR.SES"));
}

// The employee ID where the files of the tax reconciliation and the
// registrations keep it, written into every file of the period test: a
// number the anonymisers must leave alone, at places counted here for all
// of them.
constexpr platform::Field<platform::LeCodec<std::int32_t>, 4, 4> kBasisEmployee{"employee of the basis"};
constexpr platform::Field<platform::LeCodec<std::int32_t>, 8, 4> kRefundEmployee{"employee of the refund"};
constexpr platform::Field<platform::LeCodec<std::int32_t>, 778, 4> kRegistrationEmployee{"employee of the registration"};

// A period holding the files of the computation protocol, the ISP parameters,
// the tax reconciliation and the sick-leave notices: each is copied through its anonymiser, with its
// size, label and amounts kept and no personal text left.
TEST_F(AnonymTest, PeriodFilesOfEachKindAreAnonymisedInTheCopy) {
  struct Field {
    std::size_t offset;
    std::string before;  // stored bytes
    std::string after;   // stored bytes after the copy
  };
  const std::string kam_person = core::FromUtf8(core::CodeTable::Kamenicky, "Odpovědná osoba");
  const struct {
    const char* name;
    const char* file;
    std::vector<Field> fields;
    std::size_t amount;  // a byte outside every text, which must stay
    bool empty_stays = true;  // notices always get a neutral birth number and postcode
  } cases[] = {
      {"Výpočet info (W)",
       "WM_CHYBY.DTA",
       {{10, cp1250("Dvořák Jan"), "***"}, {40, cp1250("Chybí číslo účtu u Dvořák Jan"), "###"}},
       300},
      {"Parametry ISP",
       "MZ_PISP.TAB",
       {{0, cp1250("Marie Černá"), kam_person},
        {41, "cerna@firma.cz", core::AnonEmailPlaceholder(0)},
        {82, "+420 777 123 456", "123 456 789"}},
       120},
      {"Vypočtené RZD", "RZ25VRD.DTA", {{16, cp1250("Jiří"), core::AnonFirstNamePlaceholder("5e", true, 0)}}, 2700},
      {"Podklady RZD", "RZ25RD.DTA", {{298, cp1250("Dvořák"), core::AnonSurnamePlaceholder("5e", true, 28)}}, 3100},
      {"Vyúčtování DPs (E)", "RZ26EDSPV.DTA", {{193, cp1250("Dvořák"), std::string(10, 'x')}}, 2497},
      {"Vyúčtování DPz, přiloha č. 2 (N)", "RZ26NDPP2.DTA", {{3, cp1250("Müller"), "Surname"}}, 230, false},
      {"ONZ (E3)", "MZ_PRHA3.DTA", {{24, cp1250("Dvořák"), core::AnonSurnamePlaceholder("5e", true, 28)}}, 1700},
      {"e-Neschopenky",
       "MZ_DPN.DTA",
       {{169, core::ScrambleStoredText(cp1250("Dvořáková")), core::ScrambleStoredText(cp1250("Příjmení5e"))}},
       3000,
       false},
      {"e-Neschopenky 2025",
       "MZ_DPN25.DTA",
       {{1189, core::ScrambleStoredText(cp1250("Dvořáková")), core::ScrambleStoredText(cp1250("Příjmení5e"))}},
       3900,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->clear();
    const base::TObecSouborIndikRec& d = Desc(c.name);
    Bytes record(d.RecordLength, 0);
    platform::ByteView ids{std::span<std::uint8_t>(record)};
    ids.set(kBasisEmployee, 5);
    ids.set(kRefundEmployee, 5);
    if (d.RecordLength > 782) ids.set(kRegistrationEmployee, 5);
    for (const Field& f : c.fields) put_text(record, f.offset, f.before);
    record[c.amount] = 0x3C;
    Bytes empty(d.RecordLength, 0);
    std::vector<Bytes> source;
    const Bytes label(d.RecordLength, 'L');
    if (d.Flag) source.push_back(label);
    source.push_back(record);
    source.push_back(empty);
    write_bytes(src_ + c.file, source);
    {
      core::AnonReplacementMaps maps;
      core::AnonRunScope run(maps);
      ASSERT_TRUE(AnonymizujSoubor(src_ + c.file, dst_ + c.file, d, &f_.params())) << host_->texts();
    }
    const std::string out = read_all(dst_ + c.file);
    ASSERT_EQ(out.size(), source.size() * d.RecordLength);
    std::size_t at = 0;
    if (d.Flag) {
      EXPECT_EQ(out.substr(0, d.RecordLength), as_text(label));
      at = d.RecordLength;
    }
    const Bytes copy(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at + d.RecordLength));
    for (const Field& f : c.fields) {
      EXPECT_EQ(get_text(copy, f.offset), f.after) << f.offset;
      EXPECT_EQ(out.find(f.before), std::string::npos) << f.before;
    }
    EXPECT_EQ(copy[c.amount], 0x3C);
    EXPECT_EQ(out.size() - at, 2 * d.RecordLength);
    if (c.empty_stays) {
      EXPECT_TRUE(out.substr(at + d.RecordLength) == as_text(empty));
    }
  }
}

// Every file the registry marks personal has a dispatch row of its record
// length, so no run of a whole period is refused; all but the second master
// file, which is copied as it is, go through a record anonymiser.
TEST_F(AnonymTest, EveryPersonalFileOfTheRegistryHasAnAnonymiser) {
  for (const base::TObecSouborIndikRec& d : base::ObecSouborRegistry()) {
    if (!d.PersonalData) continue;
    SCOPED_TRACE(d.Description);
    const AnonDispatch how = FindAnonDispatch(d.Description);
    const bool second_master = std::string_view(d.Description).starts_with("Kmen2");
    EXPECT_EQ(how.kind, second_master ? AnonDispatch::Unchanged : AnonDispatch::Records);
    EXPECT_EQ(how.anonymiser != nullptr, !second_master);
    EXPECT_EQ(how.record_length, static_cast<std::int32_t>(d.RecordLength));
  }
}

}  // namespace
}  // namespace pel::services
