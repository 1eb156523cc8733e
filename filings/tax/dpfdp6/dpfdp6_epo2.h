#pragma once
// The typed binding of the income-tax return of natural persons (EPO form
// DPFDP7, the form of the tax years from 2024; the classes keep the name of
// the DPFDP6 form they were made for, whose members DPFDP7 dropped are gone)
// that the auxiliary return files are written through: the root
// `Pisemnost` in no namespace with its form element `DPFDP7`, the form's
// record elements, the attachment block and `Kontrola`. Every member of a
// record element is an attribute read and written as text; amounts, dates
// and marks are formatted by the writer. Elements stand in the file in the
// order they are first touched and attributes in the order they are first
// set, so a writer that wants the form's order touches them in that order.
//
// Record elements whose names differ only in the case of the last letter
// are distinct (`VetaB` and the list of `Vetab`, ...); the classes of the
// lower-case ones end in "x".

#include <memory>
#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::tax::dpfdp6 {

// The form element and the `dokument` mark the tax portal takes for the
// tax years from 2024 (the student rebate, the nursery fee and the items
// with them are no longer in the form).
inline constexpr const char* kDpfdpFormElement = "DPFDP7";
inline constexpr const char* kDpfdpDocumentMark = "DP7";

// The node of every element of the form: attribute access by name.
class TDpfNode : public xml::TXMLNode {
 public:
  [[nodiscard]] std::string Attribute(std::string_view name) const { return GetAttribute(name); }
  void SetAttributeText(std::string_view name, std::string_view value) { SetAttribute(name, value); }
};

// One attribute: Get_<name> gives its text (empty when absent), Set_<name>
// creates it or replaces its value where it stands.
#define PEL_DPF_ATTRIBUTE(name)                                             \
  [[nodiscard]] std::string Get_##name() const { return GetAttribute(#name); } \
  void Set_##name(std::string_view value) { SetAttribute(#name, value); }

// <VetaD>: 77 attributes.
class TXMLVetaD : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_csprij)
  PEL_DPF_ATTRIBUTE(kod_popl)
  PEL_DPF_ATTRIBUTE(kc_op15_1e1)
  PEL_DPF_ATTRIBUTE(uv_rozsah)
  PEL_DPF_ATTRIBUTE(da_slevy35ba)
  PEL_DPF_ATTRIBUTE(rok)
  PEL_DPF_ATTRIBUTE(pln_moc)
  PEL_DPF_ATTRIBUTE(m_cinvduch)
  PEL_DPF_ATTRIBUTE(dokument)
  PEL_DPF_ATTRIBUTE(audit)
  PEL_DPF_ATTRIBUTE(kc_manztpp)
  PEL_DPF_ATTRIBUTE(c_ufo_cil)
  PEL_DPF_ATTRIBUTE(manz_jmeno)
  PEL_DPF_ATTRIBUTE(k_uladis)
  PEL_DPF_ATTRIBUTE(da_slevy)
  PEL_DPF_ATTRIBUTE(zdobd_od)
  PEL_DPF_ATTRIBUTE(manz_prijmeni)
  PEL_DPF_ATTRIBUTE(kc_pzdp)
  PEL_DPF_ATTRIBUTE(kc_op15_1d)
  PEL_DPF_ATTRIBUTE(kc_zbyvpred)
  PEL_DPF_ATTRIBUTE(kc_rozdil_zt)
  PEL_DPF_ATTRIBUTE(uv_vyhl)
  PEL_DPF_ATTRIBUTE(kc_op15_1c)
  PEL_DPF_ATTRIBUTE(m_ztpp)
  PEL_DPF_ATTRIBUTE(da_celod13)
  PEL_DPF_ATTRIBUTE(duvpoddapdpf)
  PEL_DPF_ATTRIBUTE(m_deti)
  PEL_DPF_ATTRIBUTE(uhrn_slevy35ba)
  PEL_DPF_ATTRIBUTE(d_zjist)
  PEL_DPF_ATTRIBUTE(kc_pausal)
  PEL_DPF_ATTRIBUTE(kc_zalzavc)
  PEL_DPF_ATTRIBUTE(kc_sraz_rezehp)
  PEL_DPF_ATTRIBUTE(kc_danbonus)
  PEL_DPF_ATTRIBUTE(kc_op15_1a)
  PEL_DPF_ATTRIBUTE(kc_rozdil_dp)
  PEL_DPF_ATTRIBUTE(d_uv)
  PEL_DPF_ATTRIBUTE(uv_podpis)
  PEL_DPF_ATTRIBUTE(prop_zahr)
  PEL_DPF_ATTRIBUTE(kc_dazvyhod)
  PEL_DPF_ATTRIBUTE(kc_zalpred)
  PEL_DPF_ATTRIBUTE(kc_zjizt)
  PEL_DPF_ATTRIBUTE(zdobd_do)
  PEL_DPF_ATTRIBUTE(d_duvpod)
  PEL_DPF_ATTRIBUTE(kc_dztrata)
  PEL_DPF_ATTRIBUTE(kc_konkurs)
  PEL_DPF_ATTRIBUTE(kc_zjidp)
  PEL_DPF_ATTRIBUTE(manz_r_cislo)
  PEL_DPF_ATTRIBUTE(m_vyzmanzl)
  PEL_DPF_ATTRIBUTE(da_slevy35c)
  PEL_DPF_ATTRIBUTE(kc_vyplbonus)
  PEL_DPF_ATTRIBUTE(da_slezap)
  PEL_DPF_ATTRIBUTE(m_manz)
  PEL_DPF_ATTRIBUTE(kc_pzzt)
  PEL_DPF_ATTRIBUTE(sleva_rp)
  PEL_DPF_ATTRIBUTE(kc_sraz385)
  PEL_DPF_ATTRIBUTE(m_detiztpp)
  PEL_DPF_ATTRIBUTE(kc_slevy35c)
  PEL_DPF_ATTRIBUTE(m_invduch)
  PEL_DPF_ATTRIBUTE(manz_titul)
  PEL_DPF_ATTRIBUTE(dap_typ)
  PEL_DPF_ATTRIBUTE(kc_op15_1e2)
  PEL_DPF_ATTRIBUTE(kc_sraz_6_4)
  PEL_DPF_ATTRIBUTE(m_deti2)
  PEL_DPF_ATTRIBUTE(m_detiztpp2)
  PEL_DPF_ATTRIBUTE(m_deti3)
  PEL_DPF_ATTRIBUTE(m_detiztpp3)
  PEL_DPF_ATTRIBUTE(manz_d_nar)
  PEL_DPF_ATTRIBUTE(uv_rozsah_rozv)
  PEL_DPF_ATTRIBUTE(uv_rozsah_vzz)
  PEL_DPF_ATTRIBUTE(da_samzakl)
  PEL_DPF_ATTRIBUTE(kc_dan_celk)
  PEL_DPF_ATTRIBUTE(kc_dan_po_db)
  PEL_DPF_ATTRIBUTE(kc_db_po_odpd)
  PEL_DPF_ATTRIBUTE(kc_sleva_exe)
};

// <VetaP>: 44 attributes.
class TXMLVetaP : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(ulice)
  PEL_DPF_ATTRIBUTE(psc)
  PEL_DPF_ATTRIBUTE(opr_jmeno)
  PEL_DPF_ATTRIBUTE(email)
  PEL_DPF_ATTRIBUTE(z_ulice)
  PEL_DPF_ATTRIBUTE(krok_c_obce)
  PEL_DPF_ATTRIBUTE(z_email)
  PEL_DPF_ATTRIBUTE(zast_dat_nar)
  PEL_DPF_ATTRIBUTE(k_stat)
  PEL_DPF_ATTRIBUTE(zast_ic)
  PEL_DPF_ATTRIBUTE(zast_jmeno)
  PEL_DPF_ATTRIBUTE(zast_kod)
  PEL_DPF_ATTRIBUTE(krok_c_pop)
  PEL_DPF_ATTRIBUTE(rod_c)
  PEL_DPF_ATTRIBUTE(c_pasu)
  PEL_DPF_ATTRIBUTE(titul)
  PEL_DPF_ATTRIBUTE(rodnepr)
  PEL_DPF_ATTRIBUTE(krok_psc)
  PEL_DPF_ATTRIBUTE(c_pop)
  PEL_DPF_ATTRIBUTE(z_psc)
  PEL_DPF_ATTRIBUTE(zast_prijmeni)
  PEL_DPF_ATTRIBUTE(c_obce)
  PEL_DPF_ATTRIBUTE(c_orient)
  PEL_DPF_ATTRIBUTE(opr_prijmeni)
  PEL_DPF_ATTRIBUTE(z_c_obce)
  PEL_DPF_ATTRIBUTE(c_telef)
  PEL_DPF_ATTRIBUTE(z_naz_obce)
  PEL_DPF_ATTRIBUTE(krok_naz_obce)
  PEL_DPF_ATTRIBUTE(c_pracufo)
  PEL_DPF_ATTRIBUTE(prijmeni)
  PEL_DPF_ATTRIBUTE(z_c_telef)
  PEL_DPF_ATTRIBUTE(zast_ev_cislo)
  PEL_DPF_ATTRIBUTE(zast_nazev)
  PEL_DPF_ATTRIBUTE(opr_postaveni)
  PEL_DPF_ATTRIBUTE(z_c_pop)
  PEL_DPF_ATTRIBUTE(stat)
  PEL_DPF_ATTRIBUTE(dic)
  PEL_DPF_ATTRIBUTE(krok_ulice)
  PEL_DPF_ATTRIBUTE(zast_typ)
  PEL_DPF_ATTRIBUTE(st_prislus)
  PEL_DPF_ATTRIBUTE(naz_obce)
  PEL_DPF_ATTRIBUTE(z_c_orient)
  PEL_DPF_ATTRIBUTE(krok_c_orient)
  PEL_DPF_ATTRIBUTE(jmeno)
};

// <VetaO>: 15 attributes.
class TXMLVetaO : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_ztrata2)
  PEL_DPF_ATTRIBUTE(kc_uhrn)
  PEL_DPF_ATTRIBUTE(kc_zakldan)
  PEL_DPF_ATTRIBUTE(kc_zd6p)
  PEL_DPF_ATTRIBUTE(kc_prij6)
  PEL_DPF_ATTRIBUTE(kc_zd10)
  PEL_DPF_ATTRIBUTE(celk_sl5)
  PEL_DPF_ATTRIBUTE(kc_prij6zahr)
  PEL_DPF_ATTRIBUTE(kc_zd7)
  PEL_DPF_ATTRIBUTE(kc_zd6)
  PEL_DPF_ATTRIBUTE(kc_dan_zah)
  PEL_DPF_ATTRIBUTE(celk_sl4)
  PEL_DPF_ATTRIBUTE(kc_zakldan8)
  PEL_DPF_ATTRIBUTE(kc_zd9)
  PEL_DPF_ATTRIBUTE(kc_zakldan23)
};

// <VetaS>: 13 attributes.
class TXMLVetaS : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_zdzaokr)
  PEL_DPF_ATTRIBUTE(kc_op15_13)
  PEL_DPF_ATTRIBUTE(kc_odcelk)
  PEL_DPF_ATTRIBUTE(kc_op15_8)
  PEL_DPF_ATTRIBUTE(m_uroky)
  PEL_DPF_ATTRIBUTE(kc_op15_12)
  PEL_DPF_ATTRIBUTE(kc_op28_5)
  PEL_DPF_ATTRIBUTE(kc_zdsniz)
  PEL_DPF_ATTRIBUTE(da_dan16)
  PEL_DPF_ATTRIBUTE(kc_op34_4)
  PEL_DPF_ATTRIBUTE(kc_podvzdel)
};

// <VetaA> (repeated): 10 attributes.
class TXMLVetaA : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(vyzdite_prijmeni)
  PEL_DPF_ATTRIBUTE(vyzdite_jmeno)
  PEL_DPF_ATTRIBUTE(vyzdite_pocmes)
  PEL_DPF_ATTRIBUTE(vyzdite_ztpp)
  PEL_DPF_ATTRIBUTE(vyzdite_r_cislo)
  PEL_DPF_ATTRIBUTE(vyzdite_d_nar)
  PEL_DPF_ATTRIBUTE(vyzdite_pocmes2)
  PEL_DPF_ATTRIBUTE(vyzdite_ztpp2)
  PEL_DPF_ATTRIBUTE(vyzdite_ztpp3)
  PEL_DPF_ATTRIBUTE(vyzdite_pocmes3)
};
using TXMLVetaAList = xml::THostedCollection<TXMLVetaA>;

// <VetaB>: 23 attributes.
class TXMLVetaB : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(dal_prilohy)
  PEL_DPF_ATTRIBUTE(priloh_celk)
  PEL_DPF_ATTRIBUTE(potv_zivpoj)
  PEL_DPF_ATTRIBUTE(potv_zam)
  PEL_DPF_ATTRIBUTE(potv_uver)
  PEL_DPF_ATTRIBUTE(potv_penpri)
  PEL_DPF_ATTRIBUTE(duvody_dodap)
  PEL_DPF_ATTRIBUTE(doklad_dar)
  PEL_DPF_ATTRIBUTE(priloha2)
  PEL_DPF_ATTRIBUTE(pril_ztraty)
  PEL_DPF_ATTRIBUTE(seznam)
  PEL_DPF_ATTRIBUTE(priloha1)
  PEL_DPF_ATTRIBUTE(pril_poduv)
  PEL_DPF_ATTRIBUTE(pril3_samlist)
  PEL_DPF_ATTRIBUTE(potv_36)
  PEL_DPF_ATTRIBUTE(potv_zahrsd)
  PEL_DPF_ATTRIBUTE(vklad_ku)
  PEL_DPF_ATTRIBUTE(potv_dazvyh)
  PEL_DPF_ATTRIBUTE(pril_loto)
  PEL_DPF_ATTRIBUTE(priloha4)
  PEL_DPF_ATTRIBUTE(usn_exe)
};

// <VetaT>: 27 attributes.
class TXMLVetaT : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(d_obnocin)
  PEL_DPF_ATTRIBUTE(kc_uhzvys)
  PEL_DPF_ATTRIBUTE(c_nace)
  PEL_DPF_ATTRIBUTE(kc_odpcelk)
  PEL_DPF_ATTRIBUTE(pr_prij7)
  PEL_DPF_ATTRIBUTE(d_precin)
  PEL_DPF_ATTRIBUTE(kc_prij7)
  PEL_DPF_ATTRIBUTE(kc_uhsniz)
  PEL_DPF_ATTRIBUTE(celk_pr_prij7)
  PEL_DPF_ATTRIBUTE(kc_vyd_vaso)
  PEL_DPF_ATTRIBUTE(kc_zd7p)
  PEL_DPF_ATTRIBUTE(kc_vyd_so)
  PEL_DPF_ATTRIBUTE(celk_pr_vyd7)
  PEL_DPF_ATTRIBUTE(m_podnik)
  PEL_DPF_ATTRIBUTE(kc_odpnem)
  PEL_DPF_ATTRIBUTE(vyd7proc)
  PEL_DPF_ATTRIBUTE(kc_cisobr)
  PEL_DPF_ATTRIBUTE(d_zahcin)
  PEL_DPF_ATTRIBUTE(kc_hosp_rozd)
  PEL_DPF_ATTRIBUTE(d_ukoncin)
  PEL_DPF_ATTRIBUTE(pr_vyd7)
  PEL_DPF_ATTRIBUTE(pr_sazba)
  PEL_DPF_ATTRIBUTE(kc_vyd7)
  PEL_DPF_ATTRIBUTE(kc_pod_vaso)
  PEL_DPF_ATTRIBUTE(kc_pod_komp)
  PEL_DPF_ATTRIBUTE(uc_soust)
  PEL_DPF_ATTRIBUTE(kc_pod_so)
};

// <Vetac> (repeated): 4 attributes.
class TXMLVetacx : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(prijmy7)
  PEL_DPF_ATTRIBUTE(sazba_dal)
  PEL_DPF_ATTRIBUTE(vydaje7)
  PEL_DPF_ATTRIBUTE(c_nace_dal)
};
using TXMLVetacxList = xml::THostedCollection<TXMLVetacx>;

// <VetaU>: 17 attributes.
class TXMLVetaU : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_dpfmz10)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz10)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz02)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz04)
  PEL_DPF_ATTRIBUTE(kc_dpfmz11)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz06)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz11)
  PEL_DPF_ATTRIBUTE(kc_dpfmz08)
  PEL_DPF_ATTRIBUTE(kc_dpfmz02)
  PEL_DPF_ATTRIBUTE(kc_dpfmz18)
  PEL_DPF_ATTRIBUTE(kc_dpfmz03)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz08)
  PEL_DPF_ATTRIBUTE(kc_dpfmz06)
  PEL_DPF_ATTRIBUTE(kc_dpfmz04)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz03)
  PEL_DPF_ATTRIBUTE(kc_z_dpfmz05a)
  PEL_DPF_ATTRIBUTE(kc_dpfmz05a)
};

// <VetaC> (repeated): 2 attributes.
class TXMLVetaC : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_uprzvys_235)
  PEL_DPF_ATTRIBUTE(uprzvys_235)
};
using TXMLVetaCList = xml::THostedCollection<TXMLVetaC>;

// <VetaE> (repeated): 2 attributes.
class TXMLVetaE : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_uprsniz_235)
  PEL_DPF_ATTRIBUTE(uprsniz_235)
};
using TXMLVetaEList = xml::THostedCollection<TXMLVetaE>;

// <VetaF> (repeated): 5 attributes.
class TXMLVetaF : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(ucsdruz_dic)
  PEL_DPF_ATTRIBUTE(ucsdruz_podvyd)
  PEL_DPF_ATTRIBUTE(ucsdruz_jmeno)
  PEL_DPF_ATTRIBUTE(ucsdruz_podprij)
  PEL_DPF_ATTRIBUTE(ucsdruz_prijmeni)
};
using TXMLVetaFList = xml::THostedCollection<TXMLVetaF>;

// <VetaG> (repeated): 4 attributes.
class TXMLVetaG : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(spolos_podil)
  PEL_DPF_ATTRIBUTE(spolos_jmeno)
  PEL_DPF_ATTRIBUTE(spolos_prijmeni)
  PEL_DPF_ATTRIBUTE(spolos_dic)
};
using TXMLVetaGList = xml::THostedCollection<TXMLVetaG>;

// <VetaH> (repeated): 4 attributes.
class TXMLVetaH : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(rozdos_dic)
  PEL_DPF_ATTRIBUTE(rozdos_prijmeni)
  PEL_DPF_ATTRIBUTE(rozdos_jmeno)
  PEL_DPF_ATTRIBUTE(rozdos_podil)
};
using TXMLVetaHList = xml::THostedCollection<TXMLVetaH>;

// <VetaI> (repeated): 2 attributes.
class TXMLVetaI : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(vos_ks_podil)
  PEL_DPF_ATTRIBUTE(vos_ks_dic)
};
using TXMLVetaIList = xml::THostedCollection<TXMLVetaI>;

// <VetaV>: 17 attributes.
class TXMLVetaV : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_zd10p)
  PEL_DPF_ATTRIBUTE(kc_rezerv_k)
  PEL_DPF_ATTRIBUTE(kc_rezerv_z)
  PEL_DPF_ATTRIBUTE(kc_zd9p)
  PEL_DPF_ATTRIBUTE(uhrn_vydaje10)
  PEL_DPF_ATTRIBUTE(kc_zvysukon9)
  PEL_DPF_ATTRIBUTE(spol_jm_manz)
  PEL_DPF_ATTRIBUTE(vyd9proc)
  PEL_DPF_ATTRIBUTE(kc_prij10)
  PEL_DPF_ATTRIBUTE(kc_rozdil9)
  PEL_DPF_ATTRIBUTE(kc_snizukon9)
  PEL_DPF_ATTRIBUTE(uhrn_rozdil10)
  PEL_DPF_ATTRIBUTE(kc_vyd10)
  PEL_DPF_ATTRIBUTE(uhrn_prijmy10)
  PEL_DPF_ATTRIBUTE(kc_prij9)
  PEL_DPF_ATTRIBUTE(kc_vyd9)
  PEL_DPF_ATTRIBUTE(kc_par9_nem)
};

// <VetaJ> (repeated): 6 attributes.
class TXMLVetaJ : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(prijmy10)
  PEL_DPF_ATTRIBUTE(kod10)
  PEL_DPF_ATTRIBUTE(druh_prij10)
  PEL_DPF_ATTRIBUTE(rozdil10)
  PEL_DPF_ATTRIBUTE(vydaje10)
  PEL_DPF_ATTRIBUTE(kod_dr_prij10)
};
using TXMLVetaJList = xml::THostedCollection<TXMLVetaJ>;

// <VetaW>: 9 attributes.
class TXMLVetaW : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_vynprij)
  PEL_DPF_ATTRIBUTE(kc_vynprij_6)
  PEL_DPF_ATTRIBUTE(da_zazahr)
  PEL_DPF_ATTRIBUTE(uhrn_neuzndan)
  PEL_DPF_ATTRIBUTE(uhrn_uzndan)
  PEL_DPF_ATTRIBUTE(roz_od10)
  PEL_DPF_ATTRIBUTE(kc_zakztr)
  PEL_DPF_ATTRIBUTE(proc_od10)
  PEL_DPF_ATTRIBUTE(da_vzahod9)
};

// <VetaR> (repeated): 3 attributes.
class TXMLVetaR : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kod_sekce)
  PEL_DPF_ATTRIBUTE(t_prilohy)
  PEL_DPF_ATTRIBUTE(poradi)
};
using TXMLVetaRList = xml::THostedCollection<TXMLVetaR>;

// <VetaL> (repeated): 11 attributes.
class TXMLVetaL : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(proczahr)
  PEL_DPF_ATTRIBUTE(da_uznzap)
  PEL_DPF_ATTRIBUTE(da_zahr)
  PEL_DPF_ATTRIBUTE(kc_prijzap)
  PEL_DPF_ATTRIBUTE(roz_od12)
  PEL_DPF_ATTRIBUTE(kc_k_zapzahr)
  PEL_DPF_ATTRIBUTE(kod_statu)
  PEL_DPF_ATTRIBUTE(kc_vydzap)
  PEL_DPF_ATTRIBUTE(kc_10prij)
  PEL_DPF_ATTRIBUTE(kc_10vyd)
  PEL_DPF_ATTRIBUTE(kc_10dan)
};
using TXMLVetaLList = xml::THostedCollection<TXMLVetaL>;

// <VetaM> (repeated): 5 attributes.
class TXMLVetaM : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(prilztr_sl5)
  PEL_DPF_ATTRIBUTE(prilztr_sl1)
  PEL_DPF_ATTRIBUTE(prilztr_sl3)
  PEL_DPF_ATTRIBUTE(prilztr_sl4)
  PEL_DPF_ATTRIBUTE(prilztr_sl2)
};
using TXMLVetaMList = xml::THostedCollection<TXMLVetaM>;

// <VetaN>: 32 attributes.
class TXMLVetaN : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(zvp_k_bank)
  PEL_DPF_ATTRIBUTE(mesto_banky)
  PEL_DPF_ATTRIBUTE(zvp_naz_obce)
  PEL_DPF_ATTRIBUTE(psc_banky)
  PEL_DPF_ATTRIBUTE(zvp_psc)
  PEL_DPF_ATTRIBUTE(id_banky)
  PEL_DPF_ATTRIBUTE(ulice_prij)
  PEL_DPF_ATTRIBUTE(stat_prij)
  PEL_DPF_ATTRIBUTE(kc_preplatek)
  PEL_DPF_ATTRIBUTE(nazev_prij)
  PEL_DPF_ATTRIBUTE(zvp_c_pop)
  PEL_DPF_ATTRIBUTE(zp_vrac)
  PEL_DPF_ATTRIBUTE(c_nest_uctu)
  PEL_DPF_ATTRIBUTE(zvp_c_orient)
  PEL_DPF_ATTRIBUTE(naz_adr_banky)
  PEL_DPF_ATTRIBUTE(region_prij)
  PEL_DPF_ATTRIBUTE(zvp_ulice)
  PEL_DPF_ATTRIBUTE(zvp_titul)
  PEL_DPF_ATTRIBUTE(psc_prij)
  PEL_DPF_ATTRIBUTE(sym_plvmpv)
  PEL_DPF_ATTRIBUTE(zvp_naz_bank)
  PEL_DPF_ATTRIBUTE(zvp_jmeno)
  PEL_DPF_ATTRIBUTE(zvp_spec_symb)
  PEL_DPF_ATTRIBUTE(k_stat_banky)
  PEL_DPF_ATTRIBUTE(ulice_banky)
  PEL_DPF_ATTRIBUTE(mesto_prij)
  PEL_DPF_ATTRIBUTE(zvp_pbu)
  PEL_DPF_ATTRIBUTE(k_meny_uctu)
  PEL_DPF_ATTRIBUTE(zvp_prijmeni)
  PEL_DPF_ATTRIBUTE(region_banky)
  PEL_DPF_ATTRIBUTE(zvp_c_komds)
  PEL_DPF_ATTRIBUTE(zvp_c_obce)
};

// <Vetab> (repeated): 6 attributes.
class TXMLVetabx : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_zalzavcp)
  PEL_DPF_ATTRIBUTE(kc_vyplbonusp)
  PEL_DPF_ATTRIBUTE(kc_prij6p)
  PEL_DPF_ATTRIBUTE(kc_srazp)
  PEL_DPF_ATTRIBUTE(kc_sraz368p)
  PEL_DPF_ATTRIBUTE(zamestnavatel)
};
using TXMLVetabxList = xml::THostedCollection<TXMLVetabx>;

// <Vetad> (repeated): 5 attributes.
class TXMLVetadx : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(dan_seznam)
  PEL_DPF_ATTRIBUTE(zapl_dan)
  PEL_DPF_ATTRIBUTE(k_stat_zdroj)
  PEL_DPF_ATTRIBUTE(ident_udaje)
  PEL_DPF_ATTRIBUTE(prijmy_seznam)
};
using TXMLVetadxList = xml::THostedCollection<TXMLVetadx>;

// <VetaUA> (repeated): 6 attributes.
class TXMLVetaUA : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_netto)
  PEL_DPF_ATTRIBUTE(kc_korekce)
  PEL_DPF_ATTRIBUTE(kc_brutto)
  PEL_DPF_ATTRIBUTE(kc_netto_min)
  PEL_DPF_ATTRIBUTE(c_listu)
  PEL_DPF_ATTRIBUTE(c_radku)
};
using TXMLVetaUAList = xml::THostedCollection<TXMLVetaUA>;

// <VetaUB> (repeated): 4 attributes.
class TXMLVetaUB : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(c_listu)
  PEL_DPF_ATTRIBUTE(kc_sled)
  PEL_DPF_ATTRIBUTE(kc_min)
  PEL_DPF_ATTRIBUTE(c_radku)
};
using TXMLVetaUBList = xml::THostedCollection<TXMLVetaUB>;

// <VetaUC> (repeated): 4 attributes.
class TXMLVetaUC : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_sled)
  PEL_DPF_ATTRIBUTE(c_listu)
  PEL_DPF_ATTRIBUTE(kc_min)
  PEL_DPF_ATTRIBUTE(c_radku)
};
using TXMLVetaUCList = xml::THostedCollection<TXMLVetaUC>;

// <VetaUD> (repeated): 4 attributes.
class TXMLVetaUD : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_sled)
  PEL_DPF_ATTRIBUTE(c_radku)
  PEL_DPF_ATTRIBUTE(kc_min)
  PEL_DPF_ATTRIBUTE(c_listu)
};
using TXMLVetaUDList = xml::THostedCollection<TXMLVetaUD>;

// <VetaUE> (repeated): 4 attributes.
class TXMLVetaUE : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_sled)
  PEL_DPF_ATTRIBUTE(c_listu)
  PEL_DPF_ATTRIBUTE(kc_min)
  PEL_DPF_ATTRIBUTE(c_radku)
};
using TXMLVetaUEList = xml::THostedCollection<TXMLVetaUE>;

// <VetaX> (repeated): 7 attributes.
class TXMLVetaX : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_brutto)
  PEL_DPF_ATTRIBUTE(kc_netto)
  PEL_DPF_ATTRIBUTE(kc_korekce)
  PEL_DPF_ATTRIBUTE(c_radku)
  PEL_DPF_ATTRIBUTE(kc_netto_min)
  PEL_DPF_ATTRIBUTE(tab_uv)
  PEL_DPF_ATTRIBUTE(c_listu)
};
using TXMLVetaXList = xml::THostedCollection<TXMLVetaX>;

// <VetaY> (repeated): 5 attributes.
class TXMLVetaY : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_sled)
  PEL_DPF_ATTRIBUTE(c_listu)
  PEL_DPF_ATTRIBUTE(tab_uv)
  PEL_DPF_ATTRIBUTE(c_radku)
  PEL_DPF_ATTRIBUTE(kc_min)
};
using TXMLVetaYList = xml::THostedCollection<TXMLVetaY>;

// <Vetae> (repeated): 4 attributes.
class TXMLVetaex : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(typ_list)
  PEL_DPF_ATTRIBUTE(c_porlist)
  PEL_DPF_ATTRIBUTE(rok_list)
  PEL_DPF_ATTRIBUTE(c_prac_ku)
};
using TXMLVetaexList = xml::THostedCollection<TXMLVetaex>;

// <VetaZ>: 15 attributes.
class TXMLVetaZ : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(kc_prij48)
  PEL_DPF_ATTRIBUTE(kc_prij410h)
  PEL_DPF_ATTRIBUTE(kc_vyd410h)
  PEL_DPF_ATTRIBUTE(kc_prij410f)
  PEL_DPF_ATTRIBUTE(kc_vyd410f)
  PEL_DPF_ATTRIBUTE(kc_zd48)
  PEL_DPF_ATTRIBUTE(kc_zd410h)
  PEL_DPF_ATTRIBUTE(kc_zd410f)
  PEL_DPF_ATTRIBUTE(kc_dan415)
  PEL_DPF_ATTRIBUTE(kc_uh415)
  PEL_DPF_ATTRIBUTE(kc_zahr415)
  PEL_DPF_ATTRIBUTE(kc_uznzap415)
  PEL_DPF_ATTRIBUTE(da_samzakl4)
  PEL_DPF_ATTRIBUTE(kc_uhrndzd)
  PEL_DPF_ATTRIBUTE(kc_prij47)
};

// <VetaT1> (repeated): 1 attributes.
class TXMLVetaT1 : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(pom15_1)
};
using TXMLVetaT1List = xml::THostedCollection<TXMLVetaT1>;

// <VetaT2> (repeated): 1 attributes.
class TXMLVetaT2 : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(pom15_3_4)
};
using TXMLVetaT2List = xml::THostedCollection<TXMLVetaT2>;

// <VetaT3> (repeated): 1 attributes.
class TXMLVetaT3 : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(pom15_5)
};
using TXMLVetaT3List = xml::THostedCollection<TXMLVetaT3>;

// <VetaT4> (repeated): 1 attributes.
class TXMLVetaT4 : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(pom15_6)
};
using TXMLVetaT4List = xml::THostedCollection<TXMLVetaT4>;

// <VetaT5> (repeated): 1 attributes.
class TXMLVetaT5 : public TDpfNode {
 public:
};
using TXMLVetaT5List = xml::THostedCollection<TXMLVetaT5>;

// <VetaT6> (repeated): 1 attributes.
class TXMLVetaT6 : public TDpfNode {
 public:
};
using TXMLVetaT6List = xml::THostedCollection<TXMLVetaT6>;

// <ObecnaPriloha> (repeated, in Prilohy): 4 attributes.
class TXMLObecnaPriloha : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(cislo)
  PEL_DPF_ATTRIBUTE(nazev)
  PEL_DPF_ATTRIBUTE(jm_souboru)
  PEL_DPF_ATTRIBUTE(kodovani)
};
using TXMLObecnaPrilohaList = xml::THostedCollection<TXMLObecnaPriloha>;

// <PredepsanaPriloha> (repeated, in Prilohy): 5 attributes.
class TXMLPredepsanaPriloha : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(cislo)
  PEL_DPF_ATTRIBUTE(nazev)
  PEL_DPF_ATTRIBUTE(jm_souboru)
  PEL_DPF_ATTRIBUTE(kodovani)
  PEL_DPF_ATTRIBUTE(kod)
};
using TXMLPredepsanaPrilohaList = xml::THostedCollection<TXMLPredepsanaPriloha>;
// <Prilohy>: the two kinds of attachment.
class TXMLPrilohy : public TDpfNode {
 public:
  [[nodiscard]] TXMLObecnaPrilohaList& ObecnaPriloha() { return *obecna_; }
  [[nodiscard]] TXMLPredepsanaPrilohaList& PredepsanaPriloha() { return *predepsana_; }

 protected:
  void AfterConstruction() override;

 private:
  std::unique_ptr<TXMLObecnaPrilohaList> obecna_;
  std::unique_ptr<TXMLPredepsanaPrilohaList> predepsana_;
};

// <Kontrola>: nothing to fill.
class TXMLKontrola : public TDpfNode {};

// <DPFDP7>: the form version and the record elements, single ones created
// on first access, repeated ones through their lists.
class TXMLDPFDP6 : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(verzePis)
  [[nodiscard]] TXMLVetaD& VetaD() { return Child<TXMLVetaD>("VetaD"); }
  [[nodiscard]] TXMLVetaP& VetaP() { return Child<TXMLVetaP>("VetaP"); }
  [[nodiscard]] TXMLVetaO& VetaO() { return Child<TXMLVetaO>("VetaO"); }
  [[nodiscard]] TXMLVetaS& VetaS() { return Child<TXMLVetaS>("VetaS"); }
  [[nodiscard]] TXMLVetaAList& VetaA() { return *VetaA_; }
  [[nodiscard]] TXMLVetaB& VetaB() { return Child<TXMLVetaB>("VetaB"); }
  [[nodiscard]] TXMLVetaT& VetaT() { return Child<TXMLVetaT>("VetaT"); }
  [[nodiscard]] TXMLVetacxList& Vetac() { return *Vetac_; }
  [[nodiscard]] TXMLVetaU& VetaU() { return Child<TXMLVetaU>("VetaU"); }
  [[nodiscard]] TXMLVetaCList& VetaC() { return *VetaC_; }
  [[nodiscard]] TXMLVetaEList& VetaE() { return *VetaE_; }
  [[nodiscard]] TXMLVetaFList& VetaF() { return *VetaF_; }
  [[nodiscard]] TXMLVetaGList& VetaG() { return *VetaG_; }
  [[nodiscard]] TXMLVetaHList& VetaH() { return *VetaH_; }
  [[nodiscard]] TXMLVetaIList& VetaI() { return *VetaI_; }
  [[nodiscard]] TXMLVetaV& VetaV() { return Child<TXMLVetaV>("VetaV"); }
  [[nodiscard]] TXMLVetaJList& VetaJ() { return *VetaJ_; }
  [[nodiscard]] TXMLVetaW& VetaW() { return Child<TXMLVetaW>("VetaW"); }
  [[nodiscard]] TXMLVetaRList& VetaR() { return *VetaR_; }
  [[nodiscard]] TXMLVetaLList& VetaL() { return *VetaL_; }
  [[nodiscard]] TXMLVetaMList& VetaM() { return *VetaM_; }
  [[nodiscard]] TXMLVetaN& VetaN() { return Child<TXMLVetaN>("VetaN"); }
  [[nodiscard]] TXMLVetabxList& Vetab() { return *Vetab_; }
  [[nodiscard]] TXMLVetadxList& Vetad() { return *Vetad_; }
  [[nodiscard]] TXMLVetaUAList& VetaUA() { return *VetaUA_; }
  [[nodiscard]] TXMLVetaUBList& VetaUB() { return *VetaUB_; }
  [[nodiscard]] TXMLVetaUCList& VetaUC() { return *VetaUC_; }
  [[nodiscard]] TXMLVetaUDList& VetaUD() { return *VetaUD_; }
  [[nodiscard]] TXMLVetaUEList& VetaUE() { return *VetaUE_; }
  [[nodiscard]] TXMLVetaXList& VetaX() { return *VetaX_; }
  [[nodiscard]] TXMLVetaYList& VetaY() { return *VetaY_; }
  [[nodiscard]] TXMLVetaexList& Vetae() { return *Vetae_; }
  [[nodiscard]] TXMLVetaZ& VetaZ() { return Child<TXMLVetaZ>("VetaZ"); }
  [[nodiscard]] TXMLVetaT1List& VetaT1() { return *VetaT1_; }
  [[nodiscard]] TXMLVetaT2List& VetaT2() { return *VetaT2_; }
  [[nodiscard]] TXMLVetaT3List& VetaT3() { return *VetaT3_; }
  [[nodiscard]] TXMLVetaT4List& VetaT4() { return *VetaT4_; }
  [[nodiscard]] TXMLVetaT5List& VetaT5() { return *VetaT5_; }
  [[nodiscard]] TXMLVetaT6List& VetaT6() { return *VetaT6_; }
  [[nodiscard]] TXMLPrilohy& Prilohy() { return Child<TXMLPrilohy>("Prilohy"); }

 protected:
  void AfterConstruction() override;

 private:
  std::unique_ptr<TXMLVetaAList> VetaA_;
  std::unique_ptr<TXMLVetacxList> Vetac_;
  std::unique_ptr<TXMLVetaCList> VetaC_;
  std::unique_ptr<TXMLVetaEList> VetaE_;
  std::unique_ptr<TXMLVetaFList> VetaF_;
  std::unique_ptr<TXMLVetaGList> VetaG_;
  std::unique_ptr<TXMLVetaHList> VetaH_;
  std::unique_ptr<TXMLVetaIList> VetaI_;
  std::unique_ptr<TXMLVetaJList> VetaJ_;
  std::unique_ptr<TXMLVetaRList> VetaR_;
  std::unique_ptr<TXMLVetaLList> VetaL_;
  std::unique_ptr<TXMLVetaMList> VetaM_;
  std::unique_ptr<TXMLVetabxList> Vetab_;
  std::unique_ptr<TXMLVetadxList> Vetad_;
  std::unique_ptr<TXMLVetaUAList> VetaUA_;
  std::unique_ptr<TXMLVetaUBList> VetaUB_;
  std::unique_ptr<TXMLVetaUCList> VetaUC_;
  std::unique_ptr<TXMLVetaUDList> VetaUD_;
  std::unique_ptr<TXMLVetaUEList> VetaUE_;
  std::unique_ptr<TXMLVetaXList> VetaX_;
  std::unique_ptr<TXMLVetaYList> VetaY_;
  std::unique_ptr<TXMLVetaexList> Vetae_;
  std::unique_ptr<TXMLVetaT1List> VetaT1_;
  std::unique_ptr<TXMLVetaT2List> VetaT2_;
  std::unique_ptr<TXMLVetaT3List> VetaT3_;
  std::unique_ptr<TXMLVetaT4List> VetaT4_;
  std::unique_ptr<TXMLVetaT5List> VetaT5_;
  std::unique_ptr<TXMLVetaT6List> VetaT6_;
};

// <Pisemnost>: the root.
class TXMLPisemnost : public TDpfNode {
 public:
  PEL_DPF_ATTRIBUTE(verzeSW)
  PEL_DPF_ATTRIBUTE(nazevSW)
  // The form element of the year the files are written for.
  [[nodiscard]] TXMLDPFDP6& Form() { return Child<TXMLDPFDP6>(kDpfdpFormElement); }
  [[nodiscard]] TXMLKontrola& Kontrola() { return Child<TXMLKontrola>("Kontrola"); }

 protected:
  void AfterConstruction() override;
};

#undef PEL_DPF_ATTRIBUTE

// The typed root of the document: a document without a root gets the
// element `Pisemnost` in no namespace (nothing declared); an existing root
// is bound as it is. The caller creates the empty document, sets its
// declaration and saves it.
TXMLPisemnost& GetPisemnost(xml::TXMLDocument& document);

}  // namespace pel::filings::tax::dpfdp6
