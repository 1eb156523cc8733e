#pragma once
// The company parameter record as the two programs store it (MZ_PARAM.DTA,
// 3000 bytes): one constant per field, in file order, like the master
// record's layout (master/kmen/KmenLayout.h). The constants are the table
// itself: ParamFields() (ParamLayout.h) lists them in this order, the
// payroll program's stream converts along them and the computation console
// reads and writes its fields through them, e.g.
//   pr.Num(mzparam::TYPSICKDAYS)
//   pr.Num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, month))
// Each field also names the item of the in-memory record it meets
// (definition file 17); a test holds every one against that file.
// Arrays keep their declared first index 1 through Element(); rows of a
// record array (VARIABKATZUCT[i].ZKR) are one array per member.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text/S_NUM.h"  // RangeError

namespace pel::params {

inline constexpr std::int32_t kParamFileRecordSize = 3000;
inline constexpr std::int32_t kParamRecordSize = 2750;
// The definition file of the in-memory record.
inline constexpr int kParamDfdFile = 17;

// How a file field meets its item.
enum class FieldKind : std::uint8_t {
  Raw,           // copied unchanged both ways
  YesNo,         // 'A'/'N' letter; anything but 'N'/'n' reads as yes
  YesNoStrictA,  // 'A'/'N' letter; only 'A'/'a' reads as yes
  NonZero,       // byte; non-zero reads as 1, written 1/0
  TrueWhenZero,  // byte; 0 reads as yes, written 0 for yes and 1 for no
  TrueWhenOne,   // byte; 1 reads as yes, written 1/0
  Text,          // length-prefixed text, see the text flags
  LetterChar,    // one byte held as a text of one letter (0: empty)
  LetterText,    // a text of one letter held as a text of one letter
  Obsolete,      // never read, zeroed on every write
  Reserved,      // never read, zeroed when the payroll program writes
  Kept,          // never read, never written
  NotRead,       // not read; the write sets it by its own rule
  Special,       // converted by its own rule only
};

// Text flags.
inline constexpr std::uint16_t kK = 1;            // Kamenický on disk
inline constexpr std::uint16_t kKReadOnly = 2;    // Kamenický read, written without conversion
inline constexpr std::uint16_t kTrimRight = 4;    // trailing blanks go on reading
inline constexpr std::uint16_t kTrimBoth = 8;     // blanks at both ends go on reading
inline constexpr std::uint16_t kPadded = 16;      // written padded with blanks to the full width
inline constexpr std::uint16_t kRightAligned = 32;
inline constexpr std::uint16_t kScrambled = 64;   // stored through the stored-text scrambler

struct ParamField {
  std::uint16_t file_offset;
  std::uint16_t file_size;
  FieldKind kind;
  std::uint16_t flags;
  std::uint16_t mem_offset;  // 0-based in the in-memory record
  std::uint16_t mem_size;
  const char* field;
  const char* key;
};

// Field constants of the file record.
namespace mzparam {
inline constexpr ParamField PODNNAZEV{0, 71, FieldKind::Text, kK | kTrimRight | kPadded, 0, 71, "PODNNAZEV", "P001"};
inline constexpr ParamField ICO{71, 4, FieldKind::Raw, 0, 71, 4, "ICO", "P002"};
inline constexpr ParamField VNITRORGCIS{75, 1, FieldKind::Raw, 0, 75, 1, "VNITRORGCIS", "P003"};
inline constexpr ParamField TYPORGANIZACE{76, 1, FieldKind::Raw, 0, 76, 1, "TYPORGANIZACE", "P004"};
inline constexpr ParamField X_MALAORGANIZACE{77, 1, FieldKind::Obsolete, 0, 0, 0, "X_MALAORGANIZACE", ""};
inline constexpr ParamField ZAVODNAZEV{78, 36, FieldKind::Text, kK | kTrimRight, 77, 36, "ZAVODNAZEV", "P006"};
inline constexpr ParamField ZAVODOZNAC{114, 1, FieldKind::Raw, 0, 113, 1, "ZAVODOZNAC", "P007"};
inline constexpr ParamField INDMODADR{115, 1, FieldKind::YesNoStrictA, 0, 970, 1, "INDMODADR", "Q001"};
inline constexpr ParamField MODNAZEVORG1{116, 71, FieldKind::Text, kK | kTrimRight | kPadded, 498, 71, "MODNAZEVORG1", "p050"};
inline constexpr ParamField MODNAZEVORG2{187, 31, FieldKind::Text, kK | kTrimRight | kPadded, 569, 31, "MODNAZEVORG2", "p051"};
// The first byte of the old reserve marks the tax refunds of the annual
// reconciliation as transferred into the month's deductions (P310, 1).
inline constexpr ParamField VRATKYPRIHRANY{218, 1, FieldKind::Raw, 0, 2716, 1, "VRATKYPRIHRANY", "P310"};
// The marks of the month's runs that both programs keep, in the rest of the
// old reserve: the date of the backup before the computation or of the
// last new month (P077, day * 1000000 + month * 10000 + year, 0 for none)
// and its companion P078, both cleared by every computation; the check of
// the work-ticket transfer (P079); the re-initialisation of the data files
// before the first indexing of a new year (P080); the mark of the year
// cleared by the year change (P309); a transfer into the new month in
// progress (P313, "1" until it has finished); the variant of the
// social-security levy (P315, 0 = not set).
inline constexpr ParamField DATUMZALOHY{219, 4, FieldKind::Raw, 0, 2717, 4, "DATUMZALOHY", "P077"};
inline constexpr ParamField DATUMZALOHY2{223, 4, FieldKind::Raw, 0, 2721, 4, "DATUMZALOHY2", "P078"};
inline constexpr ParamField KONTROLAPREVODUDAZ{227, 1, FieldKind::Raw, 0, 2725, 1, "KONTROLAPREVODUDAZ", "P079"};
inline constexpr ParamField REINITSOUBORU{228, 1, FieldKind::Raw, 0, 2726, 1, "REINITSOUBORU", "P080"};
inline constexpr ParamField ROCNIPRIZNAK{229, 1, FieldKind::Raw, 0, 2727, 1, "ROCNIPRIZNAK", "P309"};
inline constexpr ParamField PRENOSPROBIHA{230, 1, FieldKind::Raw, 0, 2728, 1, "PRENOSPROBIHA", "P313"};
inline constexpr ParamField VARIANTAODVODUSP{231, 1, FieldKind::Raw, 0, 2729, 1, "VARIANTAODVODUSP", "P315"};
inline constexpr ParamField REZERVA{232, 26, FieldKind::Reserved, 0, 0, 0, "REZERVA", ""};
inline constexpr ParamField MODOBEC{258, 61, FieldKind::Text, kK | kTrimRight | kPadded, 600, 61, "MODOBEC", "p052"};
inline constexpr ParamField MODULICE{319, 61, FieldKind::Text, kK | kTrimRight | kPadded, 661, 61, "MODULICE", "p053"};
inline constexpr ParamField MODCISLOPOP{380, 21, FieldKind::Text, kKReadOnly | kTrimRight | kPadded, 722, 21, "MODCISLOPOP", "p054"};
inline constexpr ParamField MODPSC{401, 7, FieldKind::Text, kPadded, 743, 7, "MODPSC", "p055"};
inline constexpr ParamField X_CISLAKALEND{408, 99, FieldKind::Obsolete, 0, 0, 0, "X_CISLAKALEND", ""};
inline constexpr ParamField ADRULICE{507, 36, FieldKind::Text, kK | kTrimRight, 114, 36, "ADRULICE", "P011"};
inline constexpr ParamField ADRCISLOPOP{543, 9, FieldKind::Text, kTrimBoth | kPadded, 319, 9, "ADRCISLOPOP", "P046"};
inline constexpr ParamField ADROBEC{552, 36, FieldKind::Text, kK | kTrimRight, 150, 36, "ADROBEC", "P012"};
inline constexpr ParamField PSC{588, 6, FieldKind::Text, kK | kTrimRight, 186, 6, "PSC", "P013"};
inline constexpr ParamField X_MZDOVAUCETNI{594, 16, FieldKind::Obsolete, 0, 0, 0, "X_MZDOVAUCETNI", ""};
inline constexpr ParamField TELEFON{610, 16, FieldKind::Text, kK | kTrimRight, 971, 16, "TELEFON", "Q002"};
inline constexpr ParamField VYPLDEN{626, 1, FieldKind::Raw, 0, 280, 1, "VYPLDEN", "P031"};
inline constexpr ParamField ROKZPRAC{627, 2, FieldKind::Raw, 0, 192, 2, "ROKZPRAC", "P015"};
inline constexpr ParamField MESZPRAC{629, 1, FieldKind::Raw, 0, 194, 1, "MESZPRAC", "P016"};
inline constexpr ParamField MESPOCDNI{630, 1, FieldKind::Raw, 0, 987, 1, "MESPOCDNI", "P305"};
inline constexpr ParamField MESPOCPRACDNI{631, 1, FieldKind::Raw, 0, 988, 1, "MESPOCPRACDNI", "P099"};
inline constexpr ParamField ZAKONUVAZ{632, 2, FieldKind::Raw, 0, 195, 2, "ZAKONUVAZ", "P017"};
inline constexpr ParamField ROKPOCDNI{634, 2, FieldKind::Kept, 0, 0, 0, "ROKPOCDNI", ""};
inline constexpr ParamField X_ZIVOTNIMINDUCH{636, 2, FieldKind::Obsolete, 0, 0, 0, "X_ZIVOTNIMINDUCH", ""};
inline constexpr ParamField PREMIE{638, 1, FieldKind::Raw, 0, 989, 1, "PREMIE", "P034"};
inline constexpr ParamField ROH{639, 1, FieldKind::Raw, 0, 990, 1, "ROH", "P035"};
inline constexpr ParamField KOPIEZJEDNOTKY{640, 2, FieldKind::LetterText, 0, 991, 2, "KOPIEZJEDNOTKY", "P036"};
inline constexpr ParamField KOPIEDISK35{642, 36, FieldKind::Text, kK | kTrimBoth, 993, 36, "KOPIEDISK35", "Q003"};
inline constexpr ParamField PROCNAHRADY{678, 1, FieldKind::Raw, 0, 1029, 1, "PROCNAHRADY", "Q004"};
inline constexpr ParamField DOPLATEKDOTARIFU{679, 1, FieldKind::YesNo, 0, 1030, 1, "DOPLATEKDOTARIFU", "P038"};
inline constexpr ParamField DIVIZE{680, 1, FieldKind::Raw, 0, 1031, 1, "DIVIZE", "Q005"};
inline constexpr ParamField NAROKSICKDAYS{681, 1, FieldKind::Raw, 0, 1032, 1, "NAROKSICKDAYS", "P901"};
inline constexpr ParamField NAHRADASVATEK{682, 1, FieldKind::YesNo, 0, 1033, 1, "NAHRADASVATEK", "P040"};
inline constexpr ParamField ZAKPOJISTENIORG{683, 1, FieldKind::Raw, 0, 1034, 1, "ZAKPOJISTENIORG", "P041"};
inline constexpr ParamField MODIFIKACEVYPOCTU{684, 1, FieldKind::Raw, 0, 197, 1, "MODIFIKACEVYPOCTU", "P018"};
inline constexpr ParamField X_POCITAT13PLAT{685, 1, FieldKind::Obsolete, 0, 0, 0, "X_POCITAT13PLAT", ""};
inline constexpr ParamField BANKOVKA2000{686, 1, FieldKind::YesNo, 0, 198, 1, "BANKOVKA2000", "P019"};
inline constexpr ParamField INDIKACEUCETNI{687, 1, FieldKind::Raw, 0, 1035, 1, "INDIKACEUCETNI", "Q006"};
inline constexpr ParamField ROCNICHOD{688, 1, FieldKind::Raw, 0, 1036, 1, "ROCNICHOD", "Q007"};
inline constexpr ParamField MZDYIO{689, 1, FieldKind::LetterChar, 0, 199, 2, "MZDYIO", "P020"};
inline constexpr ParamField REGISTRHMZDY{690, 1, FieldKind::Raw, 0, 1037, 1, "REGISTRHMZDY", "Q008"};
inline constexpr ParamField REGISTRMZDY{691, 1, FieldKind::Raw, 0, 1038, 1, "REGISTRMZDY", "Q009"};
inline constexpr ParamField REGISTRMZDLISTY_P204{692, 1, FieldKind::Raw, 0, 1039, 1, "REGISTRMZDLISTY_P204", "Q010"};
inline constexpr ParamField VYPOCETZALOH{693, 4, FieldKind::Raw, 0, 201, 4, "VYPOCETZALOH", "P021"};
inline constexpr ParamField X_VYTVORENISESTAVZALOH{697, 4, FieldKind::Obsolete, 0, 0, 0, "X_VYTVORENISESTAVZALOH", ""};
inline constexpr ParamField KOPIEMZDYIN{701, 4, FieldKind::Raw, 0, 1040, 4, "KOPIEMZDYIN", "Q011"};
inline constexpr ParamField PREDZPRACVYP{705, 4, FieldKind::Raw, 0, 1044, 4, "PREDZPRACVYP", "Q012"};
inline constexpr ParamField VYPOCETMEZD{709, 4, FieldKind::Raw, 0, 205, 4, "VYPOCETMEZD", "P023"};
inline constexpr ParamField VYTVORENISESTAVVYUCTOVANI{713, 4, FieldKind::Raw, 0, 209, 4, "VYTVORENISESTAVVYUCTOVANI", "P024"};
inline constexpr ParamField KOPIEHRUBEMZDYIN{717, 4, FieldKind::Raw, 0, 1048, 4, "KOPIEHRUBEMZDYIN", "Q013"};
inline constexpr ParamField VYPOCETHRUBYCHMEZD{721, 4, FieldKind::Raw, 0, 381, 4, "VYPOCETHRUBYCHMEZD", "P306"};
inline constexpr ParamField VYTVORENISESTAVHRUBYCHMEZD{725, 4, FieldKind::Raw, 0, 385, 4, "VYTVORENISESTAVHRUBYCHMEZD", "P307"};
inline constexpr ParamField CHYBYVPREVODUEMV{729, 2, FieldKind::Raw, 0, 1052, 2, "CHYBYVPREVODUEMV", "Q014"};
inline constexpr ParamField SAZBA2SMENA{731, 2, FieldKind::Raw, 0, 1054, 2, "SAZBA2SMENA", "P201"};
inline constexpr ParamField SAZBA3SMENA{733, 2, FieldKind::Raw, 0, 1056, 2, "SAZBA3SMENA", "P203"};
inline constexpr ParamField SAZBA4SMENA{735, 2, FieldKind::Raw, 0, 1058, 2, "SAZBA4SMENA", "P204"};
inline constexpr ParamField SAZBANOC{737, 2, FieldKind::Raw, 0, 1060, 2, "SAZBANOC", "P205"};
inline constexpr ParamField SAZBANOCPROC{739, 1, FieldKind::Raw, 0, 1062, 1, "SAZBANOCPROC", "P221"};
inline constexpr ParamField PRESCASSAZ1{740, 1, FieldKind::Raw, 0, 1063, 1, "PRESCASSAZ1", "P209"};
inline constexpr ParamField PRESCASSAZ2{741, 1, FieldKind::Raw, 0, 1064, 1, "PRESCASSAZ2", "P210"};
inline constexpr ParamField PRESCASSAZ3{742, 1, FieldKind::Raw, 0, 1065, 1, "PRESCASSAZ3", "P211"};
inline constexpr ParamField PRIPLSVATEK{743, 1, FieldKind::Raw, 0, 1066, 1, "PRIPLSVATEK", "P206"};
inline constexpr ParamField PRESCASSVATEK1{744, 1, FieldKind::Raw, 0, 1067, 1, "PRESCASSVATEK1", "P212"};
inline constexpr ParamField PRESCASSVATEK2{745, 1, FieldKind::Raw, 0, 1068, 1, "PRESCASSVATEK2", "P213"};
inline constexpr ParamField ZVYHSONE1{746, 1, FieldKind::Raw, 0, 1069, 1, "ZVYHSONE1", "P222"};
inline constexpr ParamField ZVYHSONE2{747, 1, FieldKind::Raw, 0, 1070, 1, "ZVYHSONE2", "P223"};
inline constexpr ParamField ZVYHSONEKCS1{748, 2, FieldKind::Raw, 0, 1071, 2, "ZVYHSONEKCS1", "P207"};
inline constexpr ParamField ZVYHSONEKCS2{750, 2, FieldKind::Raw, 0, 1073, 2, "ZVYHSONEKCS2", "P208"};
inline constexpr ParamField X_MAXPRISPDDP{752, 2, FieldKind::Obsolete, 0, 0, 0, "X_MAXPRISPDDP", ""};
inline constexpr ParamField PROCPROSTOJ{754, 1, FieldKind::Raw, 0, 1075, 1, "PROCPROSTOJ", "P218"};
inline constexpr ParamField PROCPOCASI{755, 1, FieldKind::Raw, 0, 1076, 1, "PROCPOCASI", "P219"};
inline constexpr ParamField KOLEKTIVNISMLOUVATYP{756, 1, FieldKind::Raw, 0, 1077, 1, "KOLEKTIVNISMLOUVATYP", "P924"};
inline constexpr ParamField KONTROLAPOCTUPRAC{757, 1, FieldKind::Raw, 0, 1078, 1, "KONTROLAPOCTUPRAC", "Q015"};
inline constexpr ParamField POHOTPROC40_II{758, 1, FieldKind::Raw, 0, 1079, 1, "POHOTPROC40_II", "P216"};
inline constexpr ParamField X_POHOTPROC41_II{759, 1, FieldKind::Obsolete, 0, 0, 0, "X_POHOTPROC41_II", ""};
inline constexpr ParamField POHOTPROC40_I{760, 1, FieldKind::Raw, 0, 1080, 1, "POHOTPROC40_I", "P214"};
inline constexpr ParamField X_POHOTPROC41_I{761, 1, FieldKind::Obsolete, 0, 0, 0, "X_POHOTPROC41_I", ""};
inline constexpr ParamField KODSRAZKYSKODA{762, 1, FieldKind::Raw, 0, 1081, 1, "KODSRAZKYSKODA", "P233"};
inline constexpr ParamField TABMMMES{763, 8, FieldKind::Special, 0, 0, 0, "TABMMMES", ""};
inline constexpr ParamField TABMMHOD{771, 40, FieldKind::Special, 0, 0, 0, "TABMMHOD", ""};
inline constexpr ParamField RUZNAVERZEOSTSES{811, 1, FieldKind::Raw, 0, 378, 1, "RUZNAVERZEOSTSES", "P124"};
inline constexpr ParamField RUZNAVERZEUCE{812, 1, FieldKind::Raw, 0, 379, 1, "RUZNAVERZEUCE", "P125"};
inline constexpr ParamField FORMAVLASTNICTVI{813, 1, FieldKind::Raw, 0, 1082, 1, "FORMAVLASTNICTVI", "P925"};
inline constexpr ParamField XZADOSTAPZ{814, 1, FieldKind::Raw, 0, 1083, 1, "XZADOSTAPZ", "Q016"};
inline constexpr ParamField X_SKUPINA2{815, 1, FieldKind::Obsolete, 0, 0, 0, "X_SKUPINA2", ""};
inline constexpr ParamField SKUPINAHMZ{816, 1, FieldKind::Raw, 0, 1084, 1, "SKUPINAHMZ", "Q017"};
inline constexpr ParamField BANKOVKA5000{817, 1, FieldKind::Raw, 0, 213, 1, "BANKOVKA5000", "P028"};
inline constexpr ParamField DIC{818, 15, FieldKind::Text, kK | kTrimBoth, 214, 15, "DIC", "P029"};
inline constexpr ParamField STARYFORMATVLCISTYPAPIR{833, 1, FieldKind::Raw, 0, 1085, 1, "STARYFORMATVLCISTYPAPIR", "P120"};
inline constexpr ParamField X_POSLPORCISNP{834, 4, FieldKind::Obsolete, 0, 0, 0, "X_POSLPORCISNP", ""};
inline constexpr ParamField REZVS_SSZ{838, 4, FieldKind::Reserved, 0, 0, 0, "REZVS_SSZ", ""};
inline constexpr ParamField PRIHRANIVRATEK{842, 1, FieldKind::Raw, 0, 1086, 1, "PRIHRANIVRATEK", "Q018"};
inline constexpr ParamField WINUSER{843, 1, FieldKind::Raw, 0, 1087, 1, "WINUSER", "Q019"};
inline constexpr ParamField PORCISNPMES{844, 4, FieldKind::Raw, 0, 1088, 4, "PORCISNPMES", "Q020"};
inline constexpr ParamField LATIN2{848, 1, FieldKind::YesNo, 0, 1092, 1, "LATIN2", "Q021"};
inline constexpr ParamField KOPIEUCEDISK{849, 36, FieldKind::Text, kK | kTrimBoth, 281, 36, "KOPIEUCEDISK", "P044"};
inline constexpr ParamField TYPVYPLATNIHOLISTKU{885, 1, FieldKind::Raw, 0, 1093, 1, "TYPVYPLATNIHOLISTKU", "Q022"};
inline constexpr ParamField SITOVYDISK{886, 1, FieldKind::LetterChar, 0, 317, 2, "SITOVYDISK", "P045"};
inline constexpr ParamField X_POCMESODSTUPNE{887, 1, FieldKind::Obsolete, 0, 0, 0, "X_POCMESODSTUPNE", ""};
inline constexpr ParamField REZ_WINSESEVLISTX{888, 1, FieldKind::Reserved, 0, 0, 0, "REZ_WINSESEVLISTX", ""};
inline constexpr ParamField VLNEUVJM{889, 1, FieldKind::Raw, 0, 1094, 1, "VLNEUVJM", "P922"};
inline constexpr ParamField X_MINPRISPDDP{890, 2, FieldKind::Obsolete, 0, 0, 0, "X_MINPRISPDDP", ""};
inline constexpr ParamField WINSESEVLIST_X{892, 2, FieldKind::Raw, 0, 1095, 2, "WINSESEVLIST.X", "p057"};
inline constexpr ParamField WINSESEVLIST_Y{894, 2, FieldKind::Raw, 0, 1097, 2, "WINSESEVLIST.Y", "p058"};
inline constexpr ParamField CISLOOKRESUCSSZ{896, 2, FieldKind::Raw, 0, 1099, 2, "CISLOOKRESUCSSZ", "P059"};
inline constexpr ParamField SIDLOSTAT{898, 3, FieldKind::Text, kK | kTrimRight | kPadded, 1101, 3, "SIDLOSTAT", "Q023"};
inline constexpr ParamField STATVYDALIC{901, 3, FieldKind::Text, kK | kTrimRight | kPadded, 1104, 3, "STATVYDALIC", "Q024"};
inline constexpr ParamField NAZEVOSSZ{904, 101, FieldKind::Text, kK | kTrimRight | kPadded, 1107, 101, "NAZEVOSSZ", "Q025"};
inline constexpr ParamField WINSESSOCPO_X{1005, 2, FieldKind::Raw, 0, 1208, 2, "WINSESSOCPO.X", "p063"};
inline constexpr ParamField WINSESSOCPO_Y{1007, 2, FieldKind::Raw, 0, 1210, 2, "WINSESSOCPO.Y", "p064"};
inline constexpr ParamField WINSESAUTOODSTRANUDSOC{1009, 1, FieldKind::NonZero, 0, 1212, 1, "WINSESAUTOODSTRANUDSOC", "P067"};
inline constexpr ParamField WINPODKLADSOCPO{1010, 1, FieldKind::Raw, 0, 1213, 1, "WINPODKLADSOCPO", "p068"};
inline constexpr ParamField WINSESAUTOKOPIRUJADRCIZ{1011, 1, FieldKind::NonZero, 0, 1214, 1, "WINSESAUTOKOPIRUJADRCIZ", "P069"};
inline constexpr ParamField WMZDOVA_KRESTNI{1012, 21, FieldKind::NotRead, 0, 0, 0, "WMZDOVA_KRESTNI", ""};
inline constexpr ParamField WMZDOVA_PRIJMENI{1033, 29, FieldKind::NotRead, 0, 0, 0, "WMZDOVA_PRIJMENI", ""};
inline constexpr ParamField SAZBA3SMENAPROC{1062, 1, FieldKind::Raw, 0, 1215, 1, "SAZBA3SMENAPROC", "P226"};
inline constexpr ParamField SAZBA4SMENAPROC{1063, 1, FieldKind::Raw, 0, 1216, 1, "SAZBA4SMENAPROC", "P227"};
inline constexpr ParamField X_DOPLATEKDOZARMZDY{1064, 1, FieldKind::YesNo, 0, 1217, 1, "X_DOPLATEKDOZARMZDY", "Q026"};
inline constexpr ParamField SAZBADELENASMKC{1065, 2, FieldKind::Raw, 0, 1218, 2, "SAZBADELENASMKC", "P228"};
inline constexpr ParamField SAZBADELENASMPROC{1067, 1, FieldKind::Raw, 0, 1220, 1, "SAZBADELENASMPROC", "P229"};
inline constexpr ParamField ADRCISLOPOPISNE{1068, 9, FieldKind::Text, kTrimBoth | kPadded, 329, 9, "ADRCISLOPOPISNE", "P073"};
inline constexpr ParamField WINSESZPMV_X{1077, 2, FieldKind::Raw, 0, 1221, 2, "WINSESZPMV.X", "P074"};
inline constexpr ParamField WINSESZPMV_Y{1079, 2, FieldKind::Raw, 0, 1223, 2, "WINSESZPMV.Y", "P075"};
inline constexpr ParamField WINPARAM{1081, 4, FieldKind::Raw, 0, 1225, 4, "WINPARAM", "Q027"};
inline constexpr ParamField POUZITDISKETU{1085, 1, FieldKind::TrueWhenZero, 0, 1229, 1, "POUZITDISKETU", "P081"};
inline constexpr ParamField POUZITMEDIUM{1086, 1, FieldKind::TrueWhenOne, 0, 1230, 1, "POUZITMEDIUM", "P082"};
inline constexpr ParamField KOPIEMEDIUM{1087, 36, FieldKind::Text, kK | kTrimBoth, 1231, 36, "KOPIEMEDIUM", "P083"};
inline constexpr ParamField NAHRSVATEKMESMZDA[12] = {
    {1123, 1, FieldKind::NonZero, 0, 751, 1, "NAHRSVATEKMESMZDA[1]", "PNS01"},
    {1124, 1, FieldKind::NonZero, 0, 752, 1, "NAHRSVATEKMESMZDA[2]", "PNS02"},
    {1125, 1, FieldKind::NonZero, 0, 753, 1, "NAHRSVATEKMESMZDA[3]", "PNS03"},
    {1126, 1, FieldKind::NonZero, 0, 754, 1, "NAHRSVATEKMESMZDA[4]", "PNS04"},
    {1127, 1, FieldKind::NonZero, 0, 755, 1, "NAHRSVATEKMESMZDA[5]", "PNS05"},
    {1128, 1, FieldKind::NonZero, 0, 756, 1, "NAHRSVATEKMESMZDA[6]", "PNS06"},
    {1129, 1, FieldKind::NonZero, 0, 757, 1, "NAHRSVATEKMESMZDA[7]", "PNS07"},
    {1130, 1, FieldKind::NonZero, 0, 758, 1, "NAHRSVATEKMESMZDA[8]", "PNS08"},
    {1131, 1, FieldKind::NonZero, 0, 759, 1, "NAHRSVATEKMESMZDA[9]", "PNS09"},
    {1132, 1, FieldKind::NonZero, 0, 760, 1, "NAHRSVATEKMESMZDA[10]", "PNS10"},
    {1133, 1, FieldKind::NonZero, 0, 761, 1, "NAHRSVATEKMESMZDA[11]", "PNS11"},
    {1134, 1, FieldKind::NonZero, 0, 762, 1, "NAHRSVATEKMESMZDA[12]", "PNS12"},
};
inline constexpr ParamField KATPRODOV{1135, 1, FieldKind::Raw, 0, 1267, 1, "KATPRODOV", "P084"};
inline constexpr ParamField ZASTUPUJICIJMENO{1136, 36, FieldKind::Text, kK | kTrimBoth, 1268, 36, "ZASTUPUJICIJMENO", "P085"};
inline constexpr ParamField ZASTUPUJICIFUNKCE{1172, 4, FieldKind::Raw, 0, 338, 4, "ZASTUPUJICIFUNKCE", "P086"};
inline constexpr ParamField ROCNAROKDOVKAT2{1176, 1, FieldKind::Raw, 0, 1304, 1, "ROCNAROKDOVKAT2", "Q028"};
inline constexpr ParamField PROCNIZNAHRPN{1177, 1, FieldKind::Raw, 0, 1305, 1, "PROCNIZNAHRPN", "P089"};
inline constexpr ParamField REZERVAKCNIZNAHRPN{1178, 2, FieldKind::Reserved, 0, 0, 0, "REZERVAKCNIZNAHRPN", ""};
inline constexpr ParamField PROCNIZNAHRKAR{1180, 1, FieldKind::Raw, 0, 1306, 1, "PROCNIZNAHRKAR", "P090"};
inline constexpr ParamField PROCVYSNAHRPN{1181, 1, FieldKind::Raw, 0, 1307, 1, "PROCVYSNAHRPN", "P091"};
inline constexpr ParamField NOVYVS_SSZ{1182, 11, FieldKind::Text, kTrimBoth | kRightAligned, 342, 36, "NOVYVS_SSZ", "P088"};
inline constexpr ParamField PORCISNAHRMES{1193, 4, FieldKind::Raw, 0, 1308, 4, "PORCISNAHRMES", "P092"};
inline constexpr ParamField POSLPORCISNAHR{1197, 4, FieldKind::Raw, 0, 1312, 4, "POSLPORCISNAHR", "P093"};
inline constexpr ParamField CISLOVATNAHR{1201, 1, FieldKind::Raw, 0, 1316, 1, "CISLOVATNAHR", "P094"};
inline constexpr ParamField WINSESPREHLPOJ_X{1202, 2, FieldKind::Raw, 0, 1317, 2, "WINSESPREHLPOJ.X", "P095"};
inline constexpr ParamField WINSESPREHLPOJ_Y{1204, 2, FieldKind::Raw, 0, 1319, 2, "WINSESPREHLPOJ.Y", "P096"};
inline constexpr ParamField NAHRADAZAPRVNI3DNYPN[12] = {
    {1206, 1, FieldKind::Raw, 0, 763, 1, "NAHRADAZAPRVNI3DNYPN[1]", "PN301"},
    {1207, 1, FieldKind::Raw, 0, 764, 1, "NAHRADAZAPRVNI3DNYPN[2]", "PN302"},
    {1208, 1, FieldKind::Raw, 0, 765, 1, "NAHRADAZAPRVNI3DNYPN[3]", "PN303"},
    {1209, 1, FieldKind::Raw, 0, 766, 1, "NAHRADAZAPRVNI3DNYPN[4]", "PN304"},
    {1210, 1, FieldKind::Raw, 0, 767, 1, "NAHRADAZAPRVNI3DNYPN[5]", "PN305"},
    {1211, 1, FieldKind::Raw, 0, 768, 1, "NAHRADAZAPRVNI3DNYPN[6]", "PN306"},
    {1212, 1, FieldKind::Raw, 0, 769, 1, "NAHRADAZAPRVNI3DNYPN[7]", "PN307"},
    {1213, 1, FieldKind::Raw, 0, 770, 1, "NAHRADAZAPRVNI3DNYPN[8]", "PN308"},
    {1214, 1, FieldKind::Raw, 0, 771, 1, "NAHRADAZAPRVNI3DNYPN[9]", "PN309"},
    {1215, 1, FieldKind::Raw, 0, 772, 1, "NAHRADAZAPRVNI3DNYPN[10]", "PN310"},
    {1216, 1, FieldKind::Raw, 0, 773, 1, "NAHRADAZAPRVNI3DNYPN[11]", "PN311"},
    {1217, 1, FieldKind::Raw, 0, 774, 1, "NAHRADAZAPRVNI3DNYPN[12]", "PN312"},
};
inline constexpr ParamField LAU1{1218, 7, FieldKind::Text, kTrimBoth | kPadded, 1321, 7, "LAU1", "P097"};
inline constexpr ParamField CHRTRHPRACE{1225, 1, FieldKind::Raw, 0, 1328, 1, "CHRTRHPRACE", "P301"};
inline constexpr ParamField KODSRAZKYSTRAV{1226, 1, FieldKind::Raw, 0, 1329, 1, "KODSRAZKYSTRAV", "P302"};
inline constexpr ParamField SAZBAZTIZPROSTKC{1227, 2, FieldKind::Raw, 0, 1330, 2, "SAZBAZTIZPROSTKC", "P224"};
inline constexpr ParamField SAZBAZTIZPROSTPROC{1229, 1, FieldKind::Raw, 0, 1332, 1, "SAZBAZTIZPROSTPROC", "P225"};
inline constexpr ParamField VYNECHATWINMZVH{1230, 1, FieldKind::Raw, 0, 1333, 1, "VYNECHATWINMZVH", "P304"};
inline constexpr ParamField SOCPOJISTNE{1231, 1, FieldKind::NotRead, 0, 0, 0, "SOCPOJISTNE", ""};
inline constexpr ParamField DATUMCASPERSZAHNOVMES{1232, 8, FieldKind::Raw, 0, 1334, 8, "DATUMCASPERSZAHNOVMES", "Q029"};
inline constexpr ParamField CESTAHELP{1240, 36, FieldKind::Text, kK | kTrimBoth, 389, 36, "CESTAHELP", "P316"};
inline constexpr ParamField NEAUTOARCHWIN{1276, 1, FieldKind::Raw, 0, 1342, 1, "NEAUTOARCHWIN", "P317"};
inline constexpr ParamField POCMESODSTUPNE1{1277, 1, FieldKind::Raw, 0, 1343, 1, "POCMESODSTUPNE1", "P318"};
inline constexpr ParamField POCMESODSTUPNE2{1278, 1, FieldKind::Raw, 0, 1344, 1, "POCMESODSTUPNE2", "P319"};
inline constexpr ParamField POCMESODSTUPNE3{1279, 1, FieldKind::Raw, 0, 1345, 1, "POCMESODSTUPNE3", "P320"};
inline constexpr ParamField ROCNINAROKDOVKAT2{1280, 2, FieldKind::Raw, 0, 1346, 2, "ROCNINAROKDOVKAT2", "P321"};
inline constexpr ParamField STRICO{1282, 10, FieldKind::NotRead, 0, 0, 0, "STRICO", ""};
inline constexpr ParamField REZSTRICO{1292, 1, FieldKind::NotRead, 0, 0, 0, "REZSTRICO", ""};
inline constexpr ParamField KONTROLAEDITKZAM{1293, 1, FieldKind::TrueWhenZero, 0, 1348, 1, "KONTROLAEDITKZAM", "P322"};
inline constexpr ParamField FUOBVOD{1294, 4, FieldKind::Raw, 0, 1349, 4, "FUOBVOD", "P401"};
inline constexpr ParamField FUPRAC{1298, 4, FieldKind::Raw, 0, 1353, 4, "FUPRAC", "P402"};
inline constexpr ParamField ROHSAZBA{1302, 2, FieldKind::Raw, 0, 1357, 2, "ROHSAZBA", "P230"};
inline constexpr ParamField MINPRISPROH{1304, 2, FieldKind::Raw, 0, 1359, 2, "MINPRISPROH", "P231"};
inline constexpr ParamField MAXPRISPROH{1306, 2, FieldKind::Raw, 0, 1361, 2, "MAXPRISPROH", "P232"};
inline constexpr ParamField VARIABKATZUCT_ZKR[5] = {
    {1308, 6, FieldKind::Text, kTrimBoth, 823, 6, "VARIABKATZUCT[1].ZKR", "PKZZ1"},
    {1335, 6, FieldKind::Text, kTrimBoth, 829, 6, "VARIABKATZUCT[2].ZKR", "PKZZ2"},
    {1362, 6, FieldKind::Text, kTrimBoth, 835, 6, "VARIABKATZUCT[3].ZKR", "PKZZ3"},
    {1389, 6, FieldKind::Text, kTrimBoth, 841, 6, "VARIABKATZUCT[4].ZKR", "PKZZ4"},
    {1416, 6, FieldKind::Text, kTrimBoth, 847, 6, "VARIABKATZUCT[5].ZKR", "PKZZ5"},
};
inline constexpr ParamField VARIABKATZUCT_NAZ[5] = {
    {1314, 21, FieldKind::Text, kTrimBoth, 853, 21, "VARIABKATZUCT[1].NAZ", "PKZN1"},
    {1341, 21, FieldKind::Text, kTrimBoth, 874, 21, "VARIABKATZUCT[2].NAZ", "PKZN2"},
    {1368, 21, FieldKind::Text, kTrimBoth, 895, 21, "VARIABKATZUCT[3].NAZ", "PKZN3"},
    {1395, 21, FieldKind::Text, kTrimBoth, 916, 21, "VARIABKATZUCT[4].NAZ", "PKZN4"},
    {1422, 21, FieldKind::Text, kTrimBoth, 937, 21, "VARIABKATZUCT[5].NAZ", "PKZN5"},
};
inline constexpr ParamField DEFMISTOCIN{1443, 3, FieldKind::Text, kTrimBoth, 1363, 3, "DEFMISTOCIN", "P323"};
inline constexpr ParamField WINSESZOBRAZTITULZA{1446, 1, FieldKind::Raw, 0, 1366, 1, "WINSESZOBRAZTITULZA", "P324"};
inline constexpr ParamField TYPDANSUBJEKTU{1447, 1, FieldKind::Raw, 0, 1367, 1, "TYPDANSUBJEKTU", "P403"};
inline constexpr ParamField DENZAUCTOVANIMEZD{1448, 1, FieldKind::Raw, 0, 1368, 1, "DENZAUCTOVANIMEZD", "P404"};
inline constexpr ParamField WINSESMISTOPODPISUV{1449, 36, FieldKind::Text, kK | kTrimBoth | kPadded, 1369, 36, "WINSESMISTOPODPISUV", "P405"};
inline constexpr ParamField WINSESDOPLNITDATUMPC{1485, 1, FieldKind::Raw, 0, 1405, 1, "WINSESDOPLNITDATUMPC", "P406"};
inline constexpr ParamField WINSESDOPLNXMLPRILPN{1486, 1, FieldKind::Raw, 0, 1406, 1, "WINSESDOPLNXMLPRILPN", "P407"};
inline constexpr ParamField X_YRESTRUPLATTARIF201411{1487, 1, FieldKind::Obsolete, 0, 0, 0, "X_YRESTRUPLATTARIF201411", ""};
inline constexpr ParamField TYPSICKDAYS{1488, 1, FieldKind::Raw, 0, 1407, 1, "TYPSICKDAYS", "P902"};
inline constexpr ParamField X_RESTRUPLATTARIF2015_11{1489, 1, FieldKind::Obsolete, 0, 0, 0, "X_RESTRUPLATTARIF2015_11", ""};
inline constexpr ParamField NAROKFREEDAYS{1490, 1, FieldKind::Raw, 0, 1408, 1, "NAROKFREEDAYS", "P907"};
inline constexpr ParamField TYPFREEDAYS{1491, 1, FieldKind::Raw, 0, 1409, 1, "TYPFREEDAYS", "P906"};
inline constexpr ParamField CESTAEXPORT{1492, 81, FieldKind::Text, kTrimBoth, 1410, 81, "CESTAEXPORT", "Q030"};
inline constexpr ParamField CESTAEXPORTRIDOZIZADU{1573, 81, FieldKind::Text, kTrimBoth, 1491, 81, "CESTAEXPORTRIDOZIZADU", "P910"};
inline constexpr ParamField CESTAEXPNESCHOPCSVAKT{1654, 81, FieldKind::Text, kTrimBoth, 1572, 81, "CESTAEXPNESCHOPCSVAKT", "Q031"};
inline constexpr ParamField CESTAEXPNESCHOPCSVNAS{1735, 81, FieldKind::Text, kTrimBoth, 1653, 81, "CESTAEXPNESCHOPCSVNAS", "Q032"};
inline constexpr ParamField KOPIEDISK80{1816, 81, FieldKind::Text, kK | kTrimBoth, 462, 36, "KOPIEDISK80", "P923"};
inline constexpr ParamField REZ2013{1897, 23, FieldKind::Reserved, 0, 0, 0, "REZ2013", ""};
inline constexpr ParamField FMTS{1920, 80, FieldKind::Special, 0, 0, 0, "FMTS", ""};
inline constexpr ParamField ROCUCDP2025{2000, 1, FieldKind::Kept, 0, 0, 0, "ROCUCDP2025", ""};
inline constexpr ParamField FU_DIC{2001, 11, FieldKind::Text, kTrimBoth | kPadded, 1734, 11, "FU_DIC", "P604"};
inline constexpr ParamField FU_PRIJMENI{2012, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 1745, 37, "FU_PRIJMENI", "P605"};
inline constexpr ParamField FU_JMENO{2049, 21, FieldKind::Text, kK | kTrimBoth | kPadded, 1782, 21, "FU_JMENO", "P606"};
inline constexpr ParamField FU_TITUL{2070, 11, FieldKind::Text, kTrimBoth | kPadded, 1803, 11, "FU_TITUL", "P607"};
inline constexpr ParamField FU_NAZEVPRAVNICKE{2081, 71, FieldKind::Text, kK | kTrimBoth | kPadded, 1814, 71, "FU_NAZEVPRAVNICKE", "P608"};
inline constexpr ParamField FU_ULICE{2152, 39, FieldKind::Text, kK | kTrimBoth | kPadded, 1885, 39, "FU_ULICE", "P609"};
inline constexpr ParamField FU_PSC{2191, 11, FieldKind::Text, kTrimBoth | kPadded, 1924, 11, "FU_PSC", "P610"};
inline constexpr ParamField FU_CISLOORIENTACNI{2202, 5, FieldKind::Text, kTrimBoth | kPadded, 1935, 5, "FU_CISLOORIENTACNI", "P611"};
inline constexpr ParamField FU_CISLOPOPISNE{2207, 4, FieldKind::Raw, 0, 1940, 4, "FU_CISLOPOPISNE", "P612"};
inline constexpr ParamField FU_NAZEVOBCEMESTSKECASTI{2211, 49, FieldKind::Text, kK | kTrimBoth | kPadded, 1944, 49, "FU_NAZEVOBCEMESTSKECASTI", "P613"};
inline constexpr ParamField FU_ZASTTYP{2260, 1, FieldKind::Raw, 0, 1993, 1, "FU_ZASTTYP", "P701"};
inline constexpr ParamField FU_ZASTKOD{2261, 3, FieldKind::Text, kTrimBoth | kPadded, 1994, 3, "FU_ZASTKOD", "P702"};
inline constexpr ParamField FU_ZASTPRIJMENI{2264, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 1997, 37, "FU_ZASTPRIJMENI", "P703"};
inline constexpr ParamField FU_ZASTJMENO{2301, 21, FieldKind::Text, kK | kTrimBoth | kPadded, 2034, 21, "FU_ZASTJMENO", "P704"};
inline constexpr ParamField FU_ZASTEVCISDANPOR{2322, 37, FieldKind::Text, kTrimBoth | kPadded, 2055, 37, "FU_ZASTEVCISDANPOR", "P705"};
inline constexpr ParamField FU_ZASTDATUMNAROZENI{2359, 4, FieldKind::Raw, 0, 2092, 4, "FU_ZASTDATUMNAROZENI", "P706"};
inline constexpr ParamField FU_ZASTICPRAVNICKE{2363, 11, FieldKind::Text, kTrimBoth | kPadded, 2096, 11, "FU_ZASTICPRAVNICKE", "P707"};
inline constexpr ParamField FU_ZASTNAZEVPRAVNICKE{2374, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 2107, 37, "FU_ZASTNAZEVPRAVNICKE", "P708"};
inline constexpr ParamField FU_OPRAVOSPRIJMENI{2411, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 2144, 37, "FU_OPRAVOSPRIJMENI", "P709"};
inline constexpr ParamField FU_OPRAVOSJMENO{2448, 21, FieldKind::Text, kK | kTrimBoth | kPadded, 2181, 21, "FU_OPRAVOSJMENO", "P710"};
inline constexpr ParamField FU_OPRAVOSVZTAH{2469, 41, FieldKind::Text, kK | kTrimBoth | kPadded, 2202, 41, "FU_OPRAVOSVZTAH", "P711"};
inline constexpr ParamField FU_SESTOSPRIJMENI{2510, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 2243, 37, "FU_SESTOSPRIJMENI", "P712"};
inline constexpr ParamField FU_SESTOSJMENO{2547, 21, FieldKind::Text, kK | kTrimBoth | kPadded, 2280, 21, "FU_SESTOSJMENO", "P713"};
inline constexpr ParamField FU_SESTOSTITUL{2568, 11, FieldKind::Text, kTrimBoth | kPadded, 2301, 11, "FU_SESTOSTITUL", "P714"};
inline constexpr ParamField FU_SESTOSTELEFON{2579, 15, FieldKind::Text, kTrimBoth | kPadded, 2312, 15, "FU_SESTOSTELEFON", "P715"};
inline constexpr ParamField FU_SESTOSEMAIL{2594, 51, FieldKind::Text, kTrimBoth | kPadded, 2327, 51, "FU_SESTOSEMAIL", "P716"};
inline constexpr ParamField FU_PRIJMENIPLATBA{2645, 37, FieldKind::Text, kK | kTrimBoth | kPadded, 2378, 37, "FU_PRIJMENIPLATBA", "P614"};
inline constexpr ParamField FU_JMENOPLATBA{2682, 21, FieldKind::Text, kK | kTrimBoth | kPadded, 2415, 21, "FU_JMENOPLATBA", "P615"};
inline constexpr ParamField FU_TITULPLATBA{2703, 11, FieldKind::Text, kTrimBoth | kPadded, 2436, 11, "FU_TITULPLATBA", "P616"};
inline constexpr ParamField MESICEVER0RZD{2714, 4, FieldKind::Raw, 0, 2447, 4, "MESICEVER0RZD", "Q033"};
inline constexpr ParamField KPDSTALAMZDAPROC{2718, 1, FieldKind::Raw, 0, 2451, 1, "KPDSTALAMZDAPROC", "P122"};
inline constexpr ParamField FU_NAZEVMISTAVYKONU{2719, 41, FieldKind::Text, kK | kTrimBoth | kPadded, 2452, 41, "FU_NAZEVMISTAVYKONU", "Q034"};
inline constexpr ParamField FU_CISZUJOBCE{2760, 4, FieldKind::Raw, 0, 2493, 4, "FU_CISZUJOBCE", "Q035"};
inline constexpr ParamField STATNISKOLSTVI{2764, 1, FieldKind::Raw, 0, 2497, 1, "STATNISKOLSTVI", "P903"};
inline constexpr ParamField HESLOARCHIV{2765, 21, FieldKind::Text, 0, 2498, 21, "HESLOARCHIV", "P904"};
inline constexpr ParamField MPOLUCNAKLSTRED{2786, 1, FieldKind::Raw, 0, 2519, 1, "MPOLUCNAKLSTRED", "P905"};
inline constexpr ParamField FU_KODMISTOVYKONUZUJOBCE{2787, 4, FieldKind::Raw, 0, 2520, 4, "FU_KODMISTOVYKONUZUJOBCE", "P619"};
inline constexpr ParamField RUNWIN{2791, 1, FieldKind::Raw, 0, 750, 1, "RUNWIN", "RunW"};
inline constexpr ParamField DOVNARIZENA[12] = {
    {2792, 1, FieldKind::Raw, 0, 958, 1, "DOVNARIZENA[1]", "DN_01"},
    {2793, 1, FieldKind::Raw, 0, 959, 1, "DOVNARIZENA[2]", "DN_02"},
    {2794, 1, FieldKind::Raw, 0, 960, 1, "DOVNARIZENA[3]", "DN_03"},
    {2795, 1, FieldKind::Raw, 0, 961, 1, "DOVNARIZENA[4]", "DN_04"},
    {2796, 1, FieldKind::Raw, 0, 962, 1, "DOVNARIZENA[5]", "DN_05"},
    {2797, 1, FieldKind::Raw, 0, 963, 1, "DOVNARIZENA[6]", "DN_06"},
    {2798, 1, FieldKind::Raw, 0, 964, 1, "DOVNARIZENA[7]", "DN_07"},
    {2799, 1, FieldKind::Raw, 0, 965, 1, "DOVNARIZENA[8]", "DN_08"},
    {2800, 1, FieldKind::Raw, 0, 966, 1, "DOVNARIZENA[9]", "DN_09"},
    {2801, 1, FieldKind::Raw, 0, 967, 1, "DOVNARIZENA[10]", "DN_10"},
    {2802, 1, FieldKind::Raw, 0, 968, 1, "DOVNARIZENA[11]", "DN_11"},
    {2803, 1, FieldKind::Raw, 0, 969, 1, "DOVNARIZENA[12]", "DN_12"},
};
inline constexpr ParamField XRESTRU2425{2804, 1, FieldKind::Obsolete, 0, 0, 0, "XRESTRU2425", ""};
inline constexpr ParamField X_GDPRLOGRESTRUKTURA{2805, 1, FieldKind::Obsolete, 0, 0, 0, "X_GDPRLOGRESTRUKTURA", ""};
inline constexpr ParamField UTVARNAZEVMISTOCISLA{2806, 1, FieldKind::Raw, 0, 2524, 1, "UTVARNAZEVMISTOCISLA", "P325"};
inline constexpr ParamField GDPRLOGRESTRUKTURA{2807, 1, FieldKind::Raw, 0, 425, 1, "GDPRLOGRESTRUKTURA", "P326"};
inline constexpr ParamField NUTNEINITPERS{2808, 1, FieldKind::Raw, 0, 2525, 1, "NUTNEINITPERS", "Q036"};
inline constexpr ParamField HESLOSESPDF{2809, 21, FieldKind::Text, kScrambled, 2526, 21, "HESLOSESPDF", "P327"};
inline constexpr ParamField HESLOSESZIP{2830, 21, FieldKind::Text, kScrambled, 2547, 21, "HESLOSESZIP", "P328"};
inline constexpr ParamField ADRCASTOBCE{2851, 36, FieldKind::Text, kK | kTrimRight, 426, 36, "ADRCASTOBCE", "P908"};
inline constexpr ParamField X_RESTRU1819{2887, 1, FieldKind::Obsolete, 0, 0, 0, "X_RESTRU1819", ""};
inline constexpr ParamField CESTADOKUMENTY{2888, 81, FieldKind::Text, kK | kTrimBoth, 2568, 81, "CESTADOKUMENTY", "P329"};
inline constexpr ParamField POCMESKONKDOLOZKY{2969, 1, FieldKind::Raw, 0, 2649, 1, "POCMESKONKDOLOZKY", "P330"};
inline constexpr ParamField AUTOENESCHDOWNLOAD{2970, 1, FieldKind::Raw, 0, 2650, 1, "AUTOENESCHDOWNLOAD", "Q037"};
inline constexpr ParamField RESTRU2526{2971, 1, FieldKind::Raw, 0, 2651, 1, "RESTRU2526", "Q038"};
inline constexpr ParamField X_VLASTNITABZARUCMZD{2972, 1, FieldKind::Raw, 0, 2652, 1, "X_VLASTNITABZARUCMZD", "Q039"};
inline constexpr ParamField X_RESTRU2021{2973, 1, FieldKind::Obsolete, 0, 0, 0, "X_RESTRU2021", ""};
inline constexpr ParamField STRAVPAUSALNADZAKVYSI{2974, 1, FieldKind::Raw, 0, 2653, 1, "STRAVPAUSALNADZAKVYSI", "P912"};
inline constexpr ParamField X_OPRAVAIZOLACKA_04_2021{2975, 1, FieldKind::Obsolete, 0, 0, 0, "X_OPRAVAIZOLACKA_04_2021", ""};
inline constexpr ParamField DOVKRATITZAABSENCI{2976, 1, FieldKind::Raw, 0, 2654, 1, "DOVKRATITZAABSENCI", "P913"};
inline constexpr ParamField X_RESTRU2122{2977, 1, FieldKind::Obsolete, 0, 0, 0, "X_RESTRU2122", ""};
inline constexpr ParamField X_ZIVMINJED{2978, 2, FieldKind::Obsolete, 0, 0, 0, "X_ZIVMINJED", ""};
inline constexpr ParamField X_RESTRU2223{2980, 1, FieldKind::Obsolete, 0, 0, 0, "X_RESTRU2223", ""};
inline constexpr ParamField X_CZNACE{2981, 4, FieldKind::Obsolete, 0, 0, 0, "X_CZNACE", ""};
inline constexpr ParamField KPDPOCMESVO{2985, 1, FieldKind::Raw, 0, 2655, 1, "KPDPOCMESVO", "P919"};
inline constexpr ParamField RESTRU2324{2986, 1, FieldKind::Raw, 0, 2656, 1, "RESTRU2324", "Q040"};
inline constexpr ParamField X_JEOPRAVENOTYDUVMPLUS{2987, 1, FieldKind::Obsolete, 0, 0, 0, "X_JEOPRAVENOTYDUVMPLUS", ""};
inline constexpr ParamField NAROKSICKDAYSHOD{2988, 2, FieldKind::Raw, 0, 2657, 2, "NAROKSICKDAYSHOD", "P920"};
inline constexpr ParamField KRAJSKAPOBUP{2990, 1, FieldKind::Raw, 0, 2659, 1, "KRAJSKAPOBUP", "P921"};
inline constexpr ParamField CZNACE{2991, 9, FieldKind::Text, 0, 2660, 9, "CZNACE", "P918"};

// The element with that declared index (1-based) of an array field; outside
// the array the engine's range error.
template <std::size_t N>
[[nodiscard]] constexpr const ParamField& Element(const ParamField (&fields)[N], int index) {
  if (index < 1 || static_cast<std::size_t>(index) > N) {
    throw core::RangeError("Index mimo rozsah pole " + std::string(fields[0].field));
  }
  return fields[index - 1];
}

}  // namespace mzparam

}  // namespace pel::params
