#pragma once
// The payroll-data lists and records by name only, for the headers of the
// reports and their forms that hand them on without reaching into them.

namespace pel::payrolldata {
struct ForeignEmployeeFacts;
class TExtObjectListBankPrij;
class TExtObjectListBankyC;
class TExtObjectListCis;
class TExtObjectListEvList;
class TExtObjectListExtMzdyCis;
class TExtObjectListMzdVym;
class TExtObjectListNastVystCiz;
class TExtObjectListNazMPol;
class TExtObjectListNazUt;
class TExtObjectListPersCis;
class TExtObjectListPotUP;
class TExtObjectListPotZdP;
class TExtObjectListPotZdPs;
class TExtObjectListPrehledPlatPoj;
class TExtObjectListRZD;
class TExtObjectListUcSraz;
class TExtObjectListZarucMzd;
struct THolidayItems;
class TNastVystCizStream;
class Type_EvList_obj;
class Type_HlaseniZmen_obj;
class Type_MzdVym_obj;
class Type_NahrPN_obj;
class Type_NastVystCiz_obj;
class Type_PotUP_obj;
class Type_PotZdP_obj;
class Type_PotZdPs_obj;
class Type_PromProVypPrumerZaObdobi_obj;
class Type_RZD_obj;
class Type_RozvrhPD_obj;
class Type_SlevaDeti_obj;
class Type_Srazky_obj;
}  // namespace pel::payrolldata
