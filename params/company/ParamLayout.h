#pragma once
// The two forms of the company parameter record: the 3000-byte record of
// MZ_PARAM.DTA, shared with the computation program, and the 2750-byte
// record that the window programs hold in memory and address through the
// items of definition file 17. The table below ties every file field to its
// item; the stream converts field by field along it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "params/company/ParamFileLayout.h"

namespace pel::params {

// Every field of the file record, in file order; together they cover the
// 3000 bytes exactly once.
[[nodiscard]] std::span<const ParamField> ParamFields();
// The field of that name (as in the table), or nullptr.
[[nodiscard]] const ParamField* FindParamField(std::string_view field);

// An item of the in-memory record: 0-based offset and size in bytes.
struct Item {
  std::uint16_t offset;
  std::uint16_t size;
};

// The items of the in-memory record by key, as definition file 17 places them.
namespace item {
inline constexpr Item P001{0, 71};
inline constexpr Item P002{71, 4};
inline constexpr Item P003{75, 1};
inline constexpr Item P004{76, 1};
inline constexpr Item P006{77, 36};
inline constexpr Item P007{113, 1};
inline constexpr Item Q001{970, 1};
inline constexpr Item p050{498, 71};
inline constexpr Item p051{569, 31};
inline constexpr Item p052{600, 61};
inline constexpr Item p053{661, 61};
inline constexpr Item p054{722, 21};
inline constexpr Item p055{743, 7};
inline constexpr Item P011{114, 36};
inline constexpr Item P046{319, 9};
inline constexpr Item P012{150, 36};
inline constexpr Item P013{186, 6};
inline constexpr Item Q002{971, 16};
inline constexpr Item P031{280, 1};
inline constexpr Item P015{192, 2};
inline constexpr Item P016{194, 1};
inline constexpr Item P305{987, 1};
inline constexpr Item P099{988, 1};
inline constexpr Item P017{195, 2};
inline constexpr Item P034{989, 1};
inline constexpr Item P035{990, 1};
inline constexpr Item P036{991, 2};
inline constexpr Item Q003{993, 36};
inline constexpr Item Q004{1029, 1};
inline constexpr Item P038{1030, 1};
inline constexpr Item Q005{1031, 1};
inline constexpr Item P901{1032, 1};
inline constexpr Item P040{1033, 1};
inline constexpr Item P041{1034, 1};
inline constexpr Item P018{197, 1};
inline constexpr Item P019{198, 1};
inline constexpr Item Q006{1035, 1};
inline constexpr Item Q007{1036, 1};
inline constexpr Item P020{199, 2};
inline constexpr Item Q008{1037, 1};
inline constexpr Item Q009{1038, 1};
inline constexpr Item Q010{1039, 1};
inline constexpr Item P021{201, 4};
inline constexpr Item Q011{1040, 4};
inline constexpr Item Q012{1044, 4};
inline constexpr Item P023{205, 4};
inline constexpr Item P024{209, 4};
inline constexpr Item Q013{1048, 4};
inline constexpr Item P306{381, 4};
inline constexpr Item P307{385, 4};
inline constexpr Item Q014{1052, 2};
inline constexpr Item P201{1054, 2};
inline constexpr Item P203{1056, 2};
inline constexpr Item P204{1058, 2};
inline constexpr Item P205{1060, 2};
inline constexpr Item P221{1062, 1};
inline constexpr Item P209{1063, 1};
inline constexpr Item P210{1064, 1};
inline constexpr Item P211{1065, 1};
inline constexpr Item P206{1066, 1};
inline constexpr Item P212{1067, 1};
inline constexpr Item P213{1068, 1};
inline constexpr Item P222{1069, 1};
inline constexpr Item P223{1070, 1};
inline constexpr Item P207{1071, 2};
inline constexpr Item P208{1073, 2};
inline constexpr Item P218{1075, 1};
inline constexpr Item P219{1076, 1};
inline constexpr Item P924{1077, 1};
inline constexpr Item Q015{1078, 1};
inline constexpr Item P216{1079, 1};
inline constexpr Item P214{1080, 1};
inline constexpr Item P233{1081, 1};
inline constexpr Item P124{378, 1};
inline constexpr Item P125{379, 1};
inline constexpr Item P925{1082, 1};
inline constexpr Item Q016{1083, 1};
inline constexpr Item Q017{1084, 1};
inline constexpr Item P028{213, 1};
inline constexpr Item P029{214, 15};
inline constexpr Item P120{1085, 1};
inline constexpr Item Q018{1086, 1};
inline constexpr Item Q019{1087, 1};
inline constexpr Item Q020{1088, 4};
inline constexpr Item Q021{1092, 1};
inline constexpr Item P044{281, 36};
inline constexpr Item Q022{1093, 1};
inline constexpr Item P045{317, 2};
inline constexpr Item P922{1094, 1};
inline constexpr Item p057{1095, 2};
inline constexpr Item p058{1097, 2};
inline constexpr Item P059{1099, 2};
inline constexpr Item Q023{1101, 3};
inline constexpr Item Q024{1104, 3};
inline constexpr Item Q025{1107, 101};
inline constexpr Item p063{1208, 2};
inline constexpr Item p064{1210, 2};
inline constexpr Item P067{1212, 1};
inline constexpr Item p068{1213, 1};
inline constexpr Item P069{1214, 1};
inline constexpr Item P226{1215, 1};
inline constexpr Item P227{1216, 1};
inline constexpr Item Q026{1217, 1};
inline constexpr Item P228{1218, 2};
inline constexpr Item P229{1220, 1};
inline constexpr Item P073{329, 9};
inline constexpr Item P074{1221, 2};
inline constexpr Item P075{1223, 2};
inline constexpr Item Q027{1225, 4};
inline constexpr Item P081{1229, 1};
inline constexpr Item P082{1230, 1};
inline constexpr Item P083{1231, 36};
inline constexpr Item PNS01{751, 1};
inline constexpr Item PNS02{752, 1};
inline constexpr Item PNS03{753, 1};
inline constexpr Item PNS04{754, 1};
inline constexpr Item PNS05{755, 1};
inline constexpr Item PNS06{756, 1};
inline constexpr Item PNS07{757, 1};
inline constexpr Item PNS08{758, 1};
inline constexpr Item PNS09{759, 1};
inline constexpr Item PNS10{760, 1};
inline constexpr Item PNS11{761, 1};
inline constexpr Item PNS12{762, 1};
inline constexpr Item P084{1267, 1};
inline constexpr Item P085{1268, 36};
inline constexpr Item P086{338, 4};
inline constexpr Item Q028{1304, 1};
inline constexpr Item P089{1305, 1};
inline constexpr Item P090{1306, 1};
inline constexpr Item P091{1307, 1};
inline constexpr Item P088{342, 36};
inline constexpr Item P092{1308, 4};
inline constexpr Item P093{1312, 4};
inline constexpr Item P094{1316, 1};
inline constexpr Item P095{1317, 2};
inline constexpr Item P096{1319, 2};
inline constexpr Item PN301{763, 1};
inline constexpr Item PN302{764, 1};
inline constexpr Item PN303{765, 1};
inline constexpr Item PN304{766, 1};
inline constexpr Item PN305{767, 1};
inline constexpr Item PN306{768, 1};
inline constexpr Item PN307{769, 1};
inline constexpr Item PN308{770, 1};
inline constexpr Item PN309{771, 1};
inline constexpr Item PN310{772, 1};
inline constexpr Item PN311{773, 1};
inline constexpr Item PN312{774, 1};
inline constexpr Item P097{1321, 7};
inline constexpr Item P301{1328, 1};
inline constexpr Item P302{1329, 1};
inline constexpr Item P224{1330, 2};
inline constexpr Item P225{1332, 1};
inline constexpr Item P304{1333, 1};
inline constexpr Item Q029{1334, 8};
inline constexpr Item P316{389, 36};
inline constexpr Item P317{1342, 1};
inline constexpr Item P318{1343, 1};
inline constexpr Item P319{1344, 1};
inline constexpr Item P320{1345, 1};
inline constexpr Item P321{1346, 2};
inline constexpr Item P322{1348, 1};
inline constexpr Item P401{1349, 4};
inline constexpr Item P402{1353, 4};
inline constexpr Item P230{1357, 2};
inline constexpr Item P231{1359, 2};
inline constexpr Item P232{1361, 2};
inline constexpr Item PKZZ1{823, 6};
inline constexpr Item PKZN1{853, 21};
inline constexpr Item PKZZ2{829, 6};
inline constexpr Item PKZN2{874, 21};
inline constexpr Item PKZZ3{835, 6};
inline constexpr Item PKZN3{895, 21};
inline constexpr Item PKZZ4{841, 6};
inline constexpr Item PKZN4{916, 21};
inline constexpr Item PKZZ5{847, 6};
inline constexpr Item PKZN5{937, 21};
inline constexpr Item P323{1363, 3};
inline constexpr Item P324{1366, 1};
inline constexpr Item P403{1367, 1};
inline constexpr Item P404{1368, 1};
inline constexpr Item P405{1369, 36};
inline constexpr Item P406{1405, 1};
inline constexpr Item P407{1406, 1};
inline constexpr Item P902{1407, 1};
inline constexpr Item P907{1408, 1};
inline constexpr Item P906{1409, 1};
inline constexpr Item Q030{1410, 81};
inline constexpr Item P910{1491, 81};
inline constexpr Item Q031{1572, 81};
inline constexpr Item Q032{1653, 81};
inline constexpr Item P923{462, 36};
inline constexpr Item P604{1734, 11};
inline constexpr Item P605{1745, 37};
inline constexpr Item P606{1782, 21};
inline constexpr Item P607{1803, 11};
inline constexpr Item P608{1814, 71};
inline constexpr Item P609{1885, 39};
inline constexpr Item P610{1924, 11};
inline constexpr Item P611{1935, 5};
inline constexpr Item P612{1940, 4};
inline constexpr Item P613{1944, 49};
inline constexpr Item P701{1993, 1};
inline constexpr Item P702{1994, 3};
inline constexpr Item P703{1997, 37};
inline constexpr Item P704{2034, 21};
inline constexpr Item P705{2055, 37};
inline constexpr Item P706{2092, 4};
inline constexpr Item P707{2096, 11};
inline constexpr Item P708{2107, 37};
inline constexpr Item P709{2144, 37};
inline constexpr Item P710{2181, 21};
inline constexpr Item P711{2202, 41};
inline constexpr Item P712{2243, 37};
inline constexpr Item P713{2280, 21};
inline constexpr Item P714{2301, 11};
inline constexpr Item P715{2312, 15};
inline constexpr Item P716{2327, 51};
inline constexpr Item P614{2378, 37};
inline constexpr Item P615{2415, 21};
inline constexpr Item P616{2436, 11};
inline constexpr Item Q033{2447, 4};
inline constexpr Item P122{2451, 1};
inline constexpr Item Q034{2452, 41};
inline constexpr Item Q035{2493, 4};
inline constexpr Item P903{2497, 1};
inline constexpr Item P904{2498, 21};
inline constexpr Item P905{2519, 1};
inline constexpr Item P619{2520, 4};
inline constexpr Item RunW{750, 1};
inline constexpr Item DN_01{958, 1};
inline constexpr Item DN_02{959, 1};
inline constexpr Item DN_03{960, 1};
inline constexpr Item DN_04{961, 1};
inline constexpr Item DN_05{962, 1};
inline constexpr Item DN_06{963, 1};
inline constexpr Item DN_07{964, 1};
inline constexpr Item DN_08{965, 1};
inline constexpr Item DN_09{966, 1};
inline constexpr Item DN_10{967, 1};
inline constexpr Item DN_11{968, 1};
inline constexpr Item DN_12{969, 1};
inline constexpr Item P325{2524, 1};
inline constexpr Item P326{425, 1};
inline constexpr Item Q036{2525, 1};
inline constexpr Item P327{2526, 21};
inline constexpr Item P328{2547, 21};
inline constexpr Item P908{426, 36};
inline constexpr Item P329{2568, 81};
inline constexpr Item P330{2649, 1};
inline constexpr Item Q037{2650, 1};
inline constexpr Item Q038{2651, 1};
inline constexpr Item Q039{2652, 1};
inline constexpr Item P912{2653, 1};
inline constexpr Item P913{2654, 1};
inline constexpr Item P919{2655, 1};
inline constexpr Item Q040{2656, 1};
inline constexpr Item P920{2657, 2};
inline constexpr Item P921{2659, 1};
inline constexpr Item P918{2660, 9};
inline constexpr Item PV101{2669, 1};
inline constexpr Item PT101{2670, 1};
inline constexpr Item PL101{2671, 1};
inline constexpr Item PV102{2672, 1};
inline constexpr Item PT102{2673, 1};
inline constexpr Item PL102{2674, 1};
inline constexpr Item PV103{2675, 1};
inline constexpr Item PT103{2676, 1};
inline constexpr Item PL103{2677, 1};
inline constexpr Item PV104{2678, 1};
inline constexpr Item PT104{2679, 1};
inline constexpr Item PL104{2680, 1};
inline constexpr Item PV105{2681, 1};
inline constexpr Item PT105{2682, 1};
inline constexpr Item PL105{2683, 1};
inline constexpr Item PV106{2684, 1};
inline constexpr Item PT106{2685, 1};
inline constexpr Item PL106{2686, 1};
inline constexpr Item PV107{2687, 1};
inline constexpr Item PT107{2688, 1};
inline constexpr Item PL107{2689, 1};
inline constexpr Item PV108{2690, 1};
inline constexpr Item PT108{2691, 1};
inline constexpr Item PL108{2692, 1};
inline constexpr Item PV109{2693, 1};
inline constexpr Item PT109{2694, 1};
inline constexpr Item PL109{2695, 1};
inline constexpr Item PV110{2696, 1};
inline constexpr Item PT110{2697, 1};
inline constexpr Item PL110{2698, 1};
inline constexpr Item PV111{2699, 1};
inline constexpr Item PT111{2700, 1};
inline constexpr Item PL111{2701, 1};
inline constexpr Item PV112{2702, 1};
inline constexpr Item PT112{2703, 1};
inline constexpr Item PL112{2704, 1};
inline constexpr Item PV113{2705, 1};
inline constexpr Item PT113{2706, 1};
inline constexpr Item PL113{2707, 1};
inline constexpr Item PV114{2708, 1};
inline constexpr Item PT114{2709, 1};
inline constexpr Item PL114{2710, 1};
inline constexpr Item PV115{2711, 1};
inline constexpr Item PT115{2712, 1};
inline constexpr Item PL115{2713, 1};
inline constexpr Item Q041{2714, 1};
inline constexpr Item PX101{2715, 1};
inline constexpr Item P310{2716, 1};
inline constexpr Item P077{2717, 4};
inline constexpr Item P078{2721, 4};
inline constexpr Item P079{2725, 1};
inline constexpr Item P080{2726, 1};
inline constexpr Item P309{2727, 1};
inline constexpr Item P313{2728, 1};
inline constexpr Item P315{2729, 1};
inline constexpr Item PMM01{775, 2};
inline constexpr Item PMM02{777, 2};
inline constexpr Item PMM03{779, 2};
inline constexpr Item PMM04{781, 2};
inline constexpr Item PMM11{783, 2};
inline constexpr Item PMM12{785, 2};
inline constexpr Item PMM13{787, 2};
inline constexpr Item PMM14{789, 2};
inline constexpr Item PMM21{791, 2};
inline constexpr Item PMM22{793, 2};
inline constexpr Item PMM23{795, 2};
inline constexpr Item PMM24{797, 2};
inline constexpr Item PMM31{799, 2};
inline constexpr Item PMM32{801, 2};
inline constexpr Item PMM33{803, 2};
inline constexpr Item PMM34{805, 2};
inline constexpr Item PMM41{807, 2};
inline constexpr Item PMM42{809, 2};
inline constexpr Item PMM43{811, 2};
inline constexpr Item PMM44{813, 2};
inline constexpr Item PMM51{815, 2};
inline constexpr Item PMM52{817, 2};
inline constexpr Item PMM53{819, 2};
inline constexpr Item PMM54{821, 2};
}  // namespace item

// File offsets of the fields that have rules of their own (from the field
// constants).
namespace fo {
inline constexpr int PODNNAZEV = mzparam::PODNNAZEV.file_offset;
inline constexpr int ICO = mzparam::ICO.file_offset;
inline constexpr int TELEFON = mzparam::TELEFON.file_offset;
inline constexpr int KOPIEZJEDNOTKY = mzparam::KOPIEZJEDNOTKY.file_offset;
inline constexpr int KOPIEDISK35 = mzparam::KOPIEDISK35.file_offset;
inline constexpr int TABMMMES = mzparam::TABMMMES.file_offset;
inline constexpr int TABMMHOD = mzparam::TABMMHOD.file_offset;
inline constexpr int REZVS_SSZ = mzparam::REZVS_SSZ.file_offset;
inline constexpr int WMZDOVA_KRESTNI = mzparam::WMZDOVA_KRESTNI.file_offset;
inline constexpr int WMZDOVA_PRIJMENI = mzparam::WMZDOVA_PRIJMENI.file_offset;
inline constexpr int ZASTUPUJICIJMENO = mzparam::ZASTUPUJICIJMENO.file_offset;
inline constexpr int ZASTUPUJICIFUNKCE = mzparam::ZASTUPUJICIFUNKCE.file_offset;
inline constexpr int NOVYVS_SSZ = mzparam::NOVYVS_SSZ.file_offset;
inline constexpr int SOCPOJISTNE = mzparam::SOCPOJISTNE.file_offset;
inline constexpr int STRICO = mzparam::STRICO.file_offset;
inline constexpr int REZSTRICO = mzparam::REZSTRICO.file_offset;
inline constexpr int KOPIEDISK80 = mzparam::KOPIEDISK80.file_offset;
inline constexpr int FMTS = mzparam::FMTS.file_offset;
inline constexpr int FU_CISLOPOPISNE = mzparam::FU_CISLOPOPISNE.file_offset;
}  // namespace fo

// ---- bytes of the in-memory record -----------------------------------------
// Texts are the stored Windows-1250 bytes after a length byte.
[[nodiscard]] std::string MemText(std::span<const std::uint8_t> rec, Item it);
void SetMemText(std::span<std::uint8_t> rec, Item it, std::string_view bytes);
[[nodiscard]] std::uint8_t MemU8(std::span<const std::uint8_t> rec, Item it);
void SetMemU8(std::span<std::uint8_t> rec, Item it, std::uint8_t v);
[[nodiscard]] std::uint16_t MemU16(std::span<const std::uint8_t> rec, Item it);
void SetMemU16(std::span<std::uint8_t> rec, Item it, std::uint16_t v);
[[nodiscard]] std::int16_t MemI16(std::span<const std::uint8_t> rec, Item it);
void SetMemI16(std::span<std::uint8_t> rec, Item it, std::int16_t v);
[[nodiscard]] std::int32_t MemI32(std::span<const std::uint8_t> rec, Item it);
void SetMemI32(std::span<std::uint8_t> rec, Item it, std::int32_t v);

// ---- fields of the file record ----------------------------------------------
// A text field of n characters (n + 1 bytes with the length byte); the
// length byte is never trusted beyond n.
[[nodiscard]] std::string FileText(std::span<const std::uint8_t> rec, int offset, int chars);
// Stores the bytes (cut to n) with their length and zeroes the rest of the
// field, so that a shorter text leaves nothing of the longer one behind.
void SetFileText(std::span<std::uint8_t> rec, int offset, int chars, std::string_view bytes);

}  // namespace pel::params
