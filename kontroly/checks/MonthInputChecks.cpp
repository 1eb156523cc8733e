/*
 * Runs the month-input checks over the whole employee list and turns the findings into protocol
 * lines. OskvalAction points the run at a staging folder, lets PROVEDOSKVAL do the walk there,
 * commits, and then writes the protocol to the real data folder or deletes the old one.
 * PROVEDOSKVAL first refuses unusable files, then sorts the items and the list, and only then
 * takes the employees one by one. For each of them the item rules fill a per-employee state that
 * the later master rules read, so that order matters. Findings are data in the returned protocol,
 * while conditions that stop the run leave as exceptions.
 */
#include "kontroly/checks/MonthInputChecks.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/checks/U_TABBAN.h"
#include "kontroly/console/GorvaxApp.h"
#include "kontroly/console/U_MZPRZP.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/MespBloky.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/RunInputCheck.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "kontroly/files/StagedRun.h"
#include "platform/files/shared_file.h"
#include "records/calendar/RocKal.h"

namespace pel::kontroly {
namespace {

using Mode = TPeriodFile::Mode;

// Appends lines to a protocol it holds by reference, so the protocol must outlive it. It also
// keeps the two flags in step with the lines: chyba for errors, POVOLENACHYBA for warnings. The
// closing 9999 line and ProtokolBytes depend on them.
class TZapis {
 public:
  explicit TZapis(TProtokolOskval& p) : p_(p) {}
  void Radek(std::int32_t oscis, int cislo, const std::string& text, bool upozorneni) {
    TVetaProtokoluChyb line;
    line.Set(oscis, cislo, text);
    p_.lines.push_back(line);
    if (upozorneni) p_.POVOLENACHYBA = true;
    else p_.chyba = true;
  }
  void Vysledek(std::int32_t oscis, int cislo, const TVysledekKontroly& r) {
    // RETURN can serve as the warning flag because Nalez() is true with RETURN still true only
    // when POVCHYBA is set. The last report of a rule decides: a warning followed by an error
    // gives RETURN false and is filed as an error.
    if (r.Nalez()) Radek(oscis, cislo, r.text, r.RETURN);
  }

 private:
  TProtokolOskval& p_;
};

// The marker file below the suite's program root that switches the sorting
// of the items off.
bool BezTrideni(const TMwSoub& soub) {
  std::filesystem::path root(soub.CESTAPROGKOVRA);
  // A trailing separator leaves an empty filename, and parent_path() would then strip only the
  // separator. With /a/KOVRA/2024/ this step gives /a/KOVRA/2024, so the marker is looked for in
  // /a/KOVRA/TESTY and not in /a/KOVRA/2024/TESTY.
  if (root.filename().empty()) root = root.parent_path();  // KOVRA/<year>
  return PeriodFileExists((root.parent_path() / "TESTY" / "OSKVAL.TXT").string());
}

// The deviation as the rules see it: 35 and 39 carry their end day in the
// special value in the block.
TVetaMesp TvarProKontrolu(TVetaMesp v) {
  // The parameter is a copy, so the block in the matrix keeps its stored form. ZVLDNP is zeroed
  // after the move so that the rules don't take the end day for a special value as well.
  if (v.u16(payrolldata::mesp::KOD) == 35 || v.u16(payrolldata::mesp::KOD) == 39) {
    v.set(payrolldata::mesp::DENKON, static_cast<std::uint8_t>(v.u16(payrolldata::mesp::ZVLDNP)));
    v.set(payrolldata::mesp::ZVLDNP, 0);
  }
  return v;
}

// Clears kl first because the caller reuses one schedule for all employees. Without a schedule
// number or a schedule file the month is generated from the contracted time; the division is by
// 500.0 to keep fractions, so 3750 gives 7.5 and not 7.
void NactiRozvrh(TVetaRozvrhu& kl, TPeriodFile* rozpd, const TKalendarIdx& idx, const TMzdyNdxVeta& e,
                 const TKmenVeta& mz, const records::Type_RocKal_obj& cal, int mes) {
  kl.Clear();
  if (e.KALEND == 0 || rozpd == nullptr) {
    NAPLNKALENDARTYPU(kl, mz.i16(kmen::SKUTUVAZEK) / 500.0, cal, mes);
    NAPOCETHODNOTVKALENDARI(kl, cal, mes);
    return;
  }
  PRECTIDATA_Z_KALENDARE(kl, *rozpd, idx, e.KALEND, mz.u8(kmen::KALENDAR), e.ID_ZAM, cal, mes);
}

}  // namespace

TProtokolOskval PROVEDOSKVAL(const TMwSoub& soub, const TPeriodFolders& folders, const TZakonneHodnoty& zakonne) {
  TProtokolOskval protokol;
  TZapis zapis(protokol);
  TVetaParametru pr;
  PRECTIPARAM(soub, pr);
  if (!VETA_PARAMETRU_VYPLNENA(pr)) throw TGorvaxHalt(kExitReported);

  TKontrolaBehu beh;
  beh.rok = pr.u16(mzparam::ROKZPRAC);
  beh.mes = pr.u8(mzparam::MESZPRAC);
  if (beh.mes < 1 || beh.mes > 12) throw core::RangeError("Měsíc zpracování mimo 1-12: " + std::to_string(beh.mes));
  // A stored day count of 0 means it was not filled in, and the length then comes from the year
  // and month.
  beh.dni = pr.u8(mzparam::MESPOCDNI) != 0 ? pr.u8(mzparam::MESPOCDNI) : DAYS_OF_MONTH(beh.rok, beh.mes);
  beh.pracdni = pr.u8(mzparam::MESPOCPRACDNI);
  beh.MODIFIKACEVYPOCTU = pr.u8(mzparam::MODIFIKACEVYPOCTU);
  beh.NAROKSICKDAYS = static_cast<std::uint8_t>(pr.num(mzparam::NAROKSICKDAYS));
  beh.TYPSICKDAYS = static_cast<std::uint8_t>(pr.num(mzparam::TYPSICKDAYS));
  beh.ZVYHSONE1 = static_cast<std::uint8_t>(pr.num(mzparam::ZVYHSONE1));
  beh.ZVYHSONE2 = static_cast<std::uint8_t>(pr.num(mzparam::ZVYHSONE2));
  beh.SAZBA3SMENAPROC = static_cast<std::uint8_t>(pr.num(mzparam::SAZBA3SMENAPROC));
  beh.SAZBA4SMENAPROC = static_cast<std::uint8_t>(pr.num(mzparam::SAZBA4SMENAPROC));
  beh.SAZBANOCPROC = static_cast<std::uint8_t>(pr.num(mzparam::SAZBANOCPROC));
  beh.SAZBADELENASMPROC = static_cast<std::uint8_t>(pr.num(mzparam::SAZBADELENASMPROC));
  // Without the callback MAXHODDOHODY stays 0 and ZAKMINMZDAHOD stays empty; calling an empty
  // std::function throws std::bad_function_call.
  if (zakonne) zakonne(beh);

  // A damaged or short file is refused before anything is read from it.
  const TJmenovkaParams jm = JmenovkaParamsFromParamRecord(pr.Bytes());
  if (!KontrolaSouboruObdobi(folders, jm, TRunAction::Checks, false)) throw TGorvaxHalt(kExitReported);
  const auto cal = PRECTIROCNIKALENDAR(folders, beh.rok);
  TKmenFile kmen(folders.Data(kSouborKmen), Mode::Read);
  TSeznamPracovniku seznam;
  seznam.NAPLN_MAXPOCETPRACOVNIKU(kmen);
  const int n = seznam.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen);
  if (!PeriodFileExists(folders.Data(kSouborMesp))) {
    ShowMessageBox("Interni chyba - neexistuje soubor Mesicnich polozek");
    throw TGorvaxHalt(kExitReported);
  }
  if (!KontrolaSouboruProtiKmenum(folders, seznam, n, kmen, TRunAction::Checks)) throw TGorvaxHalt(kExitReported);
  // The bank module's recipients, when it keeps any; a table another program
  // holds is reported and the checks go on without it.
  const std::string banka = VRATCESTASOUBORBANKY(soub);
  if (!soub.TAB_BANKY.empty() && PeriodFileExists(banka)) {
    TTabulkaBanky tabulka;
    protokol.TABULKABANKY = NACTI_TAB_UCTU_BANKY(platform::resolve_path_case(banka), tabulka);
  }

  HLASKAWINCONSOLE("Probíhá kontrola vstupních souborů - kmen.soubor a měs.položky  ... ");
  TKalendarIdx kl_idx;
  kl_idx.INITKALENDIDX();
  kl_idx.PRECTIKALENDARIDXZDTA(folders);
  std::unique_ptr<TPeriodFile> rozpd;
  // The schedule file is optional: the pointer stays null when it is missing, and NactiRozvrh then
  // generates the month.
  if (PeriodFileExists(folders.Data(kSouborRozpd)))
    rozpd = std::make_unique<TPeriodFile>(folders.Data(kSouborRozpd), 199, true, Mode::Read);
  // Opened for update because the sorting below writes the items back.
  TPeriodFile mesp(folders.Data(kSouborMesp), 29, true, Mode::Update);

  if (!BezTrideni(soub)) {
    for (int pos = 1; pos <= n; ++pos) {
      TMzdyNdxVeta& e = seznam.Entry(pos);
      if (e.MESP == 0) continue;
      WRITEXY("Měs.položky - sort " + LS(ROUNDORIG(pos * 100.0 / n), 3) + "%", 1, 1);
      TMespMatice matice;
      // The result of the sort replaces the entry's MESP, which the walk below tests to decide
      // whether to load items at all.
      e.MESP = static_cast<std::uint8_t>(matice.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(mesp, e.FPOS, e.ID_ZAM));
    }
  }
  // The walk and the protocol lines follow this order. Records are still found afterwards because
  // they are read by the FPOS kept in the entry, not by the position in the list.
  seznam.SETRID_SEZNAM_PRACOVNIKU(1, n);

  auto record = std::make_unique<TKmenRecord>();
  TVetaRozvrhu kl;
  for (int pos = 1; pos <= n; ++pos) {
    TMzdyNdxVeta& e = seznam.Entry(pos);
    TKontrolaZamestnance zam;
    // No rule runs for such an entry, but its id still counts as known, since zname_id scans the
    // whole list.
    if (e.ZRUS == 1) continue;
    seznam.SetIDX_POS(pos);
    kmen.ReadEmployee(e.FPOS, *record);
    const TKmenVeta mz = record->f();
    const std::int32_t oscis = e.OSCIS;
    // 5. Leaving this month for a reason that pays compensation.
    if (mz.u8(kmen::PRACSTAV) < 20) {
      const int vr = mz.u16(kmen::VYSTUPR), vm = mz.u8(kmen::VYSTUPM), vd = mz.u8(kmen::VYSTUPD);
      // Leaving on the first day of the next month still counts as this month. For May 2024, 1
      // June 2024 counts and 2 June does not; December has its own branch because the next month
      // lies in the next year, as with 1 January 2025 for December 2024.
      const bool v_mesici = (vr == beh.rok && vm == beh.mes) ||
                            (beh.mes < 12 && vr == beh.rok && vm == beh.mes + 1 && vd == 1) ||
                            (beh.mes == 12 && vr == beh.rok + 1 && vm == 1 && vd == 1);
      const int duvod = mz.u8(kmen::DUVVYSTUPU);
      if (vr != 0 && v_mesici && (duvod == 3 || duvod == 5 || duvod == 10 || duvod == 17)) zam.INDZP = true;
    }
    // 6. The month's items.
    std::vector<TVetaMesp> odchylky;
    // Without items this stays false and odchylky stays empty, yet check 3996 and the master rules
    // still run. They come after the items because they take the state in zam that ZatridOdchylku
    // has built up.
    bool ma_polozky = false;
    // Loaded for employees without items too, since check 3996 needs the schedule.
    NactiRozvrh(kl, rozpd.get(), kl_idx, e, mz, *cal, beh.mes);
    if (e.MESP > 0) {
      WRITEXY("Měs.položky " + LS(ROUNDORIG(pos * 100.0 / n), 3) + "%", 1, 1);
      TMespMatice matice;
      TMespIdxBunka bunka;
      matice.NAPLNENI_MATICE_MESPOLU_PRACOVNIKA(mesp, e.FPOS, e.ID_ZAM, bunka);
      ma_polozky = bunka.POCET_POLOZEK > 0;
      if (ma_polozky) {
        auto zname_id = [&](std::int32_t id) {
          for (int i = 1; i <= n; ++i)
            if (seznam.Entry(i).ID_ZAM == id) return true;
          return false;
        };
        // Holds references to the current employee's data, so it must not be kept beyond this pass
        // of the loop.
        const TKontextPolozky k{beh, mz, e, zname_id, kl};
        auto proved = [&](char trida, const TVetaMesp& item) {
          // The personal number is looked up from the id in the item itself, not taken from the
          // employee being walked.
          const std::int32_t os = seznam.OSOBNICISLO(item.i32(payrolldata::mesp::ID_ZAM), n);
          // A finding does not end the loop: an item that breaks two rules gets two lines.
          for (int pravidlo : kPravidlaMespolu) zapis.Vysledek(os, pravidlo, KONTRMESP(pravidlo, trida, item, k));
        };
        for (int i = 1; i <= kMespSlotsPerClass; ++i)
          if (!matice.M(i).MV.IsFree()) proved('M', matice.M(i).MV);
        for (int i = 1; i <= kMespSlotsPerClass; ++i)
          if (!matice.S(i).MV.IsFree()) proved('S', matice.S(i).MV);
        // End day of the deviation in the preceding occupied slot, 0 for the first one. It is
        // taken after TvarProKontrolu, so a 35 or 39 passes on its real end day; free slots leave
        // it unchanged.
        int predchozi = 0;
        for (int i = 1; i <= kMespSlotsPerClass; ++i) {
          if (matice.O(i).MV.IsFree()) continue;
          const TVetaMesp v = TvarProKontrolu(matice.O(i).MV);
          proved('O', v);
          ZatridOdchylku(v, predchozi, k, zam);
          predchozi = v.u8(payrolldata::mesp::DENKON);
        }
        // The continuity check needs sorted deviations. Sorting only now lets the rules above see
        // the slots in their loaded order, and TvarProKontrolu is applied again because the matrix
        // still holds the stored form.
        matice.SetFMT(TMespMatice::FMT_O);
        matice.SETRIDMESPOLY();
        for (int i = 1; i <= kMespSlotsPerClass; ++i)
          if (!matice.O(i).MV.IsFree()) odchylky.push_back(TvarProKontrolu(matice.O(i).MV));
        if (!odchylky.empty())
          for (const TNalezNavaznosti& f : KONTROLANAVAZNOSTIDATUMU(odchylky, mz.u8(kmen::KATZPRAC), beh.dni))
            zapis.Radek(oscis, f.cislo, f.text, false);
      }
    }
    // 7. The days before the entry into work.
    if (Kontrola3996(beh, mz, kl, odchylky, zam))
      zapis.Radek(oscis, 3996, "Chybí odchylky nepřítomnosti před vstupem do zaměstnání", false);
    // 8. The master rules.
    for (int pravidlo : kPravidlaKmene) zapis.Vysledek(oscis, pravidlo, KONTRKMEN(pravidlo, beh, mz, zam, ma_polozky));
  }
  mesp.Close();

  // Three warnings and no error give four lines and POVOLENECHYBY; a single error suppresses both
  // the extra line and the flag. The line has personal number 0 because it belongs to no employee.
  if (!protokol.chyba && protokol.POVOLENACHYBA) {
    zapis.Radek(0, 9999, "INFO: V souboru jsou pouze povolené chyby", true);
    protokol.POVOLENECHYBY = true;
  }
  // Set once the walk has finished, even if it found errors; an exception earlier leaves the
  // parameters unwritten.
  pr.set_u8(mzparam::RUNWIN, 1);
  ZAPISPARAMETRY(soub, pr);
  return protokol;
}

// Joins the line records in the order they were found. An empty result tells OskvalAction to
// delete the protocol file instead of writing one.
std::vector<std::uint8_t> ProtokolBytes(const TProtokolOskval& p) {
  if (!p.chyba && !p.POVOLENACHYBA) return {};
  std::vector<std::uint8_t> bytes;
  bytes.reserve(p.lines.size() * sizeof(TVetaProtokoluChyb));
  for (const TVetaProtokoluChyb& line : p.lines) {
    const auto span = line.Span();
    bytes.insert(bytes.end(), span.begin(), span.end());
  }
  return bytes;
}

// The protocol path uses the run's own folder, not the staging one, so the protocol is handled
// separately after the commit. Halts and failures pass through unchanged; their handlers must
// stand before the std::exception one, which wraps whatever else arrives in a TGorvaxFailure.
void OskvalAction(TGorvaxRun& run, const TZakonneHodnoty& zakonne) {
  try {
    StagedRun staged(run.folders.DTA_PATH);
    TMwSoub soub = run.folders;
    // Only this copy is redirected, so run.folders still names the real folder for the protocol
    // path below.
    soub.DTA_PATH = staged.StagingDir();
    const TPeriodFolders folders{staged.StagingDir(), run.folders.TAB_PATH};
    const TProtokolOskval protokol = PROVEDOSKVAL(soub, folders, zakonne);
    staged.Commit();
    // The protocol replaces the old one whole; without findings there is none.
    const std::string path = run.folders.DTA_PATH + kSouborChyby;
    const std::vector<std::uint8_t> bytes = ProtokolBytes(protokol);
    if (bytes.empty()) {
      std::error_code ec;
      // Removing a file that does not exist sets no error code, so a clean month with no earlier
      // protocol passes.
      std::filesystem::remove(platform::resolve_path_case(path), ec);
      if (ec) throw TGorvaxFileError(kSouborChyby, "Soubor nelze smazat (" + ec.message() + ")");
    } else {
      std::string error;
      if (!platform::write_file_atomically(path, bytes, &error))
        throw TGorvaxFileError(kSouborChyby, "Soubor nelze zapsat (" + error + ")");
    }
  } catch (const TGorvaxHalt&) {
    throw;
  } catch (const TGorvaxFailure&) {
    throw;
  } catch (const std::exception& e) {
    throw TGorvaxFailure(std::string("Kontrola vstupních souborů byla přerušena: ") + e.what());
  }
}

}  // namespace pel::kontroly
