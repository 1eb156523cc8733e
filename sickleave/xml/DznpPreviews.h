/*
 * Gives the elements of submissions and cases a class each, with text children read and written
 * under their tags. A nested element has its class registered in AfterConstruction, so that its
 * typed accessor and the registered class agree. Derived classes register their own children
 * there, create the lists they own, and then call the base version for the shared children.
 * TXMLDznpPreviewLists is not a node itself: a parent lends it the function that registers the
 * tags, and it keeps one list object per tag.
 */
#pragma once
// The previews of submissions and cases of the DZNP 2025 schema, which both
// received responses carry: their classes with typed accessors, and the
// eleven lists a parent holds. Every value is the document's text, passed
// on without conversion (dates, codes and flags included).

#include <memory>
#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

// A text child: its getter and setter, named as the element.
#define PEL_DZNP_TEXT(Name)                                    \
  std::string Name() { return GetText(#Name); }                \
  void Set##Name(std::string_view value) { SetText(#Name, value); }

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;

// The processing state of a submission.
class TXMLStavZpracovaniNpType_ : public TXMLNode {
 public:
  // The macro uses the method name as the tag, so this line gives StavPodani() and
  // SetStavPodani(), both working on the element "StavPodani". Renaming an accessor therefore
  // changes which element is read.
  PEL_DZNP_TEXT(StavPodani)
  PEL_DZNP_TEXT(Poznamka)
  PEL_DZNP_TEXT(CasZmeny)
};

// Holds texts only, so there is nothing to register and no override of AfterConstruction. The
// conversion into notices reads these six elements by their tags, once for each doctor.
class TXMLAdresaIcpeType_ : public TXMLNode {
 public:
  PEL_DZNP_TEXT(Ulice)
  PEL_DZNP_TEXT(CisloPopisne)
  PEL_DZNP_TEXT(CisloOrientacni)
  PEL_DZNP_TEXT(NazevObce)
  PEL_DZNP_TEXT(PostovniSmerovaciCislo)
  PEL_DZNP_TEXT(KodStatu)
};

// A treating physician: the provider, the physician and the workplace.
class TXMLOsetrujiciLekarType_ : public TXMLNode {
 public:
  // Used for the doctor who issued a document and also for the one who hands a patient over; the
  // tag in the parent tells them apart.
  PEL_DZNP_TEXT(NazevPzs)
  PEL_DZNP_TEXT(JmenoLekare)
  TXMLAdresaIcpeType_& AdresaIcpe() { return Child<TXMLAdresaIcpeType_>("AdresaIcpe"); }

 protected:
  // The tag and the class here must match those in the AdresaIcpe accessor above.
  void AfterConstruction() override { RegisterChildNode("AdresaIcpe", NodeClass<TXMLAdresaIcpeType_>()); }
};

// The insured woman, the child or the person cared for.
class TXMLIkrePojistenecNpNahledType_ikreVratDzNp : public TXMLNode {
 public:
  // The parent decides the tag: Pojistenka, Dite, Pojistenec or OsetrovanaOsoba. The content has
  // the same shape under each of them, which lets one routine read the person for all filings and
  // cases.
  PEL_DZNP_TEXT(Jmeno)
  PEL_DZNP_TEXT(Prijmeni)
  PEL_DZNP_TEXT(RodneCislo)
  PEL_DZNP_TEXT(DatumNarozeni)
};

// Serves both as an item of a list, in paternity filings and cases, and as a single child in the
// start of long-term care.
class TXMLHospitalizaceType_ : public TXMLNode {
 public:
  PEL_DZNP_TEXT(DatumOd)
  PEL_DZNP_TEXT(DatumDo)
};
using TXMLHospitalizaceType_List = THostedCollection<TXMLHospitalizaceType_>;

// Three yes/no flags kept as text. The conversion checks them and writes them to slots 1 to 3 of
// the care details in the order given here.
class TXMLUdajeOsetrovaniPeceType_ : public TXMLNode {
 public:
  PEL_DZNP_TEXT(Onemocnela)
  PEL_DZNP_TEXT(NarizenaKarantena)
  PEL_DZNP_TEXT(NemuzePecovatODite)
};

using TXMLPerson = TXMLIkrePojistenecNpNahledType_ikreVratDzNp;

// What every submission preview holds ahead of its own rows. A derived
// preview registers its own children before these.
class TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp : public TXMLNode {
 public:
  // These accessors are shared by eight kinds of filing, which is why the conversion can take the
  // base class and reach the differing rows by tag.
  PEL_DZNP_TEXT(IdPodani)
  PEL_DZNP_TEXT(CisloRozhodnuti)
  PEL_DZNP_TEXT(OpravnePodani)
  PEL_DZNP_TEXT(DatumVystaveni)
  PEL_DZNP_TEXT(DatumPrijeti)
  TXMLStavZpracovaniNpType_& StavZpracovani() { return Child<TXMLStavZpracovaniNpType_>("StavZpracovani"); }
  // The typed accessor has its counterpart in the registration below. The conversion instead looks
  // the element up by tag, so that it can handle a missing doctor.
  TXMLOsetrujiciLekarType_& LekarVystavil() { return Child<TXMLOsetrujiciLekarType_>("LekarVystavil"); }
  PEL_DZNP_TEXT(CasStazeniOdpovedi)
  PEL_DZNP_TEXT(TypOdpovedi)
  PEL_DZNP_TEXT(StavZpracovaniOdpovedi)
  PEL_DZNP_TEXT(IdNotifikace)

 protected:
  // An override in a derived class has to call this version, otherwise the state and the doctor
  // would not be registered for that filing.
  void AfterConstruction() override {
    RegisterChildNode("StavZpracovani", NodeClass<TXMLStavZpracovaniNpType_>());
    RegisterChildNode("LekarVystavil", NodeClass<TXMLOsetrujiciLekarType_>());
  }
  // Lets a derived class name its person element while the class behind it stays the same. The tag
  // must equal the one its accessor asks for.
  void RegisterPerson(std::string_view tag) { RegisterChildNode(tag, NodeClass<TXMLPerson>()); }
};

class TXMLPodaniPdpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& Pojistenka() { return Child<TXMLPerson>("Pojistenka"); }
  // The conversion stores these two as the start and the end of the benefit, and both may be empty
  // there.
  PEL_DZNP_TEXT(DatumPorodu)
  PEL_DZNP_TEXT(DatumOcekavanehoPorodu)

 protected:
  void AfterConstruction() override {
    RegisterPerson("Pojistenka");
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

class TXMLPodaniPhdzdNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& Dite() { return Child<TXMLPerson>("Dite"); }
  // Dereferences the owned list, so it may be called only after AfterConstruction has run.
  TXMLHospitalizaceType_List& HospitalizaceDitete() { return *hospitalisations_; }

 protected:
  void AfterConstruction() override {
    RegisterPerson("Dite");
    // The item class is registered under the tag before the list over the same tag is made. Both
    // strings have to agree with each other.
    RegisterChildNode("HospitalizaceDitete", NodeClass<TXMLHospitalizaceType_>());
    hospitalisations_ = std::make_unique<TXMLHospitalizaceType_List>(*this, "HospitalizaceDitete");
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }

 private:
  // Owned by the node and built over a reference to it, so a reference to the list must not be
  // kept longer than the node.
  std::unique_ptr<TXMLHospitalizaceType_List> hospitalisations_;
};

// The start and the end of a care share the person and the care details.
class TXMLCareSubmission : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& OsetrovanaOsoba() { return Child<TXMLPerson>("OsetrovanaOsoba"); }
  // Obligatory for a start as well as for an end when the filing is converted, which is why it
  // belongs to the shared class.
  PEL_DZNP_TEXT(DatumOd)
  TXMLUdajeOsetrovaniPeceType_& UdajeOsetrovaniPece() {
    return Child<TXMLUdajeOsetrovaniPeceType_>("UdajeOsetrovaniPece");
  }

 protected:
  // Neither of the two derived classes overrides this, since an end adds only a text and texts
  // need no registration.
  void AfterConstruction() override {
    RegisterPerson("OsetrovanaOsoba");
    RegisterChildNode("UdajeOsetrovaniPece", NodeClass<TXMLUdajeOsetrovaniPeceType_>());
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

// Adds nothing to its base, but is a type of its own, so starts and ends have separate list types
// and can be registered under different tags.
class TXMLPodaniRpop1NahledType_ikreVratDzNp : public TXMLCareSubmission {};

class TXMLPodaniRpop2NahledType_ikreVratDzNp : public TXMLCareSubmission {
 public:
  PEL_DZNP_TEXT(DatumDo)
};

// A start of long-term care: one hospitalisation, never a list.
class TXMLPodaniRpdp1NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  // Repeats the accessor of TXMLCareSubmission because this class doesn't derive from it:
  // long-term care has other details and no UdajeOsetrovaniPece.
  TXMLPerson& OsetrovanaOsoba() { return Child<TXMLPerson>("OsetrovanaOsoba"); }
  PEL_DZNP_TEXT(InkurabilniStav)
  TXMLHospitalizaceType_& Hospitalizace() { return Child<TXMLHospitalizaceType_>("Hospitalizace"); }
  // This flag and InkurabilniStav are stored in the same care detail slots that hold the illness
  // and quarantine flags of an ordinary care.
  PEL_DZNP_TEXT(NavazujiciRozhodnuti)
  PEL_DZNP_TEXT(DatumOd)

 protected:
  void AfterConstruction() override {
    RegisterPerson("OsetrovanaOsoba");
    // Registers the item class without making a list over it, unlike the paternity filing, because
    // the element is reached as a single child.
    RegisterChildNode("Hospitalizace", NodeClass<TXMLHospitalizaceType_>());
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

class TXMLPodaniRpdp2NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& OsetrovanaOsoba() { return Child<TXMLPerson>("OsetrovanaOsoba"); }
  // The only date this filing adds; it has no first day, unlike the end of an ordinary care.
  PEL_DZNP_TEXT(DatumDo)

 protected:
  void AfterConstruction() override {
    RegisterPerson("OsetrovanaOsoba");
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

// The dates are called HospitalizaceOd and HospitalizaceDo here, not DatumOd and DatumDo, so
// TXMLHospitalizaceType_ can't stand in for this class.
class TXMLZmenaHospitalizaceType_ : public TXMLNode {
 public:
  PEL_DZNP_TEXT(HospitalizaceOd)
  PEL_DZNP_TEXT(HospitalizaceDo)
};

// Its first child bears the element's own name.
class TXMLPrevzetiDoPeceNahledType_ : public TXMLNode {
 public:
  // This is the yes/no text inside the element, not the element. A reader first finds
  // PrevzetiDoPece in the filing and then asks that node for a child with the same tag.
  PEL_DZNP_TEXT(PrevzetiDoPece)
  PEL_DZNP_TEXT(DatumZmeny)
  TXMLOsetrujiciLekarType_& LekarPredal() { return Child<TXMLOsetrujiciLekarType_>("LekarPredal"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("LekarPredal", NodeClass<TXMLOsetrujiciLekarType_>()); }
};

// Reports a change during an incapacity: a hospital stay, a handover to another doctor, or both.
// Its two nested elements are independent of each other.
class TXMLPodaniHolNpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& Pojistenec() { return Child<TXMLPerson>("Pojistenec"); }
  TXMLZmenaHospitalizaceType_& ZmenaHospitalizace() {
    return Child<TXMLZmenaHospitalizaceType_>("ZmenaHospitalizace");
  }
  TXMLPrevzetiDoPeceNahledType_& PrevzetiDoPece() { return Child<TXMLPrevzetiDoPeceNahledType_>("PrevzetiDoPece"); }

 protected:
  // The person and both nested elements are registered before the shared children, in the same
  // order as their accessors.
  void AfterConstruction() override {
    RegisterPerson("Pojistenec");
    RegisterChildNode("ZmenaHospitalizace", NodeClass<TXMLZmenaHospitalizaceType_>());
    RegisterChildNode("PrevzetiDoPece", NodeClass<TXMLPrevzetiDoPeceNahledType_>());
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

class TXMLPodaniPtNpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {
 public:
  TXMLPerson& OsetrovanaOsoba() { return Child<TXMLPerson>("OsetrovanaOsoba"); }
  // The day to which the duration is confirmed. The conversion refuses the filing when it is
  // empty.
  PEL_DZNP_TEXT(DatumKeDni)

 protected:
  void AfterConstruction() override {
    RegisterPerson("OsetrovanaOsoba");
    TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp::AfterConstruction();
  }
};

// A school closure: some names of the submission preview, but none of its
// submission, receipt, state or physician.
class TXMLPodaniPuvzNahledType_ikreVratDzNp : public TXMLNode {
 public:
  // Derives straight from TXMLNode, so it can't be passed to code that takes the common filing
  // class, even though several tags are the same.
  PEL_DZNP_TEXT(Jec)
  PEL_DZNP_TEXT(CisloRozhodnuti)
  PEL_DZNP_TEXT(SkolaNazev)
  PEL_DZNP_TEXT(SkolaIco)
  PEL_DZNP_TEXT(DatumOd)
  PEL_DZNP_TEXT(DatumDo)
  PEL_DZNP_TEXT(DatumVystaveni)
  PEL_DZNP_TEXT(ZmenovePodani)
  PEL_DZNP_TEXT(StavStorno)
  PEL_DZNP_TEXT(IdNotifikace)
  PEL_DZNP_TEXT(CasStazeniOdpovedi)
  PEL_DZNP_TEXT(TypOdpovedi)
  PEL_DZNP_TEXT(StavZpracovaniOdpovedi)
};

// What both case previews hold; never bound to an element by itself.
class TXMLPripadAbstractNpNahled_ikreVratDzNp : public TXMLNode {
 public:
  // Unlike a filing, a case has no receipt time and no correction flag; the conversion builds the
  // times of its notices from the paper date or the download date.
  PEL_DZNP_TEXT(CisloRozhodnuti)
  TXMLOsetrujiciLekarType_& LekarVystavil() { return Child<TXMLOsetrujiciLekarType_>("LekarVystavil"); }
  PEL_DZNP_TEXT(DatumPapirovehoPodani)
  PEL_DZNP_TEXT(DatumStorna)
  PEL_DZNP_TEXT(StavPripadu)
  PEL_DZNP_TEXT(CasStazeniOdpovedi)
  PEL_DZNP_TEXT(TypOdpovedi)
  PEL_DZNP_TEXT(StavZpracovaniOdpovedi)
  PEL_DZNP_TEXT(IdNotifikace)
  // The rows both cases add.
  TXMLPerson& OsetrovanaOsoba() { return Child<TXMLPerson>("OsetrovanaOsoba"); }
  // These dates decide which notices a case gives: DatumOd a start, TrvaniKeDni a duration and
  // DatumDo an end. They stand in the base so that both cases can be converted through one
  // reference type.
  PEL_DZNP_TEXT(DatumOd)
  PEL_DZNP_TEXT(TrvaniKeDni)
  PEL_DZNP_TEXT(DatumDo)
  // The case's hospitalisations, made once with the node.
  TXMLHospitalizaceType_List& Hospitalizace() { return *hospitalisations_; }

 protected:
  // Registers the doctor only. The person and the stays come from the two helpers below, which
  // each derived case has to call itself.
  void AfterConstruction() override { RegisterChildNode("LekarVystavil", NodeClass<TXMLOsetrujiciLekarType_>()); }
  void MakeCaseRows() {
    RegisterChildNode("OsetrovanaOsoba", NodeClass<TXMLPerson>());
  }
  // Kept apart from MakeCaseRows so that a case can register a child between the person and the
  // stays, as the ordinary care does. Until it has run, Hospitalizace() has no list to return.
  void MakeHospitalisations() {
    RegisterChildNode("Hospitalizace", NodeClass<TXMLHospitalizaceType_>());
    hospitalisations_ = std::make_unique<TXMLHospitalizaceType_List>(*this, "Hospitalizace");
  }

 private:
  std::unique_ptr<TXMLHospitalizaceType_List> hospitalisations_;
};

// Only this case has care details, so the conversion asks for them just for kind 5 and never for
// the long-term case.
class TXMLPripadRpopNahledType_ikreVratDzNp : public TXMLPripadAbstractNpNahled_ikreVratDzNp {
 public:
  TXMLUdajeOsetrovaniPeceType_& UdajeOsetrovaniPece() {
    return Child<TXMLUdajeOsetrovaniPeceType_>("UdajeOsetrovaniPece");
  }

 protected:
  void AfterConstruction() override {
    MakeCaseRows();
    RegisterChildNode("UdajeOsetrovaniPece", NodeClass<TXMLUdajeOsetrovaniPeceType_>());
    MakeHospitalisations();
    TXMLPripadAbstractNpNahled_ikreVratDzNp::AfterConstruction();
  }
};

class TXMLPripadRpdpNahledType_ikreVratDzNp : public TXMLPripadAbstractNpNahled_ikreVratDzNp {
 protected:
  // The same steps as in the ordinary care, without the care details; the base version comes last
  // here too.
  void AfterConstruction() override {
    MakeCaseRows();
    MakeHospitalisations();
    TXMLPripadAbstractNpNahled_ikreVratDzNp::AfterConstruction();
  }
};

using TXMLPodaniPdpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPdpNahledType_ikreVratDzNp>;
using TXMLPodaniPhdzdNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPhdzdNahledType_ikreVratDzNp>;
using TXMLPodaniRpop1NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpop1NahledType_ikreVratDzNp>;
using TXMLPodaniRpop2NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpop2NahledType_ikreVratDzNp>;
using TXMLPodaniRpdp1NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpdp1NahledType_ikreVratDzNp>;
using TXMLPodaniRpdp2NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpdp2NahledType_ikreVratDzNp>;
using TXMLPodaniHolNpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniHolNpNahledType_ikreVratDzNp>;
using TXMLPodaniPtNpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPtNpNahledType_ikreVratDzNp>;
using TXMLPripadRpopNahledType_ikreVratDzNpList = THostedCollection<TXMLPripadRpopNahledType_ikreVratDzNp>;
using TXMLPripadRpdpNahledType_ikreVratDzNpList = THostedCollection<TXMLPripadRpdpNahledType_ikreVratDzNp>;
using TXMLPodaniPuvzNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPuvzNahledType_ikreVratDzNp>;

// The eleven preview lists of a parent (the answer data of a DZNP response,
// the Notifikace of a DZDPN20-V2 response): made once with the parent's
// node object and kept for its life.
class TXMLDznpPreviewLists {
 public:
  // The accessors dereference their lists without a check, so MakePreviewLists must have run
  // before the first call.
  TXMLPodaniPdpNahledType_ikreVratDzNpList& PodaniPdp() { return *pdp_; }
  TXMLPodaniPhdzdNahledType_ikreVratDzNpList& PodaniPhdzd() { return *phdzd_; }
  TXMLPodaniRpop1NahledType_ikreVratDzNpList& PodaniRpop1() { return *rpop1_; }
  TXMLPodaniRpop2NahledType_ikreVratDzNpList& PodaniRpop2() { return *rpop2_; }
  TXMLPodaniRpdp1NahledType_ikreVratDzNpList& PodaniRpdp1() { return *rpdp1_; }
  TXMLPodaniRpdp2NahledType_ikreVratDzNpList& PodaniRpdp2() { return *rpdp2_; }
  TXMLPodaniHolNpNahledType_ikreVratDzNpList& PodaniHolNp() { return *holnp_; }
  TXMLPodaniPtNpNahledType_ikreVratDzNpList& PodaniPtNp() { return *ptnp_; }
  TXMLPripadRpopNahledType_ikreVratDzNpList& PripadRpop() { return *pripad_rpop_; }
  TXMLPripadRpdpNahledType_ikreVratDzNpList& PripadRpdp() { return *pripad_rpdp_; }
  TXMLPodaniPuvzNahledType_ikreVratDzNpList& PodaniPuvz() { return *puvz_; }

 protected:
  // Registers the item class and then makes the list under the same tag, so the two can't drift
  // apart. The registrar is passed in because this class is not a TXMLNode and has no registration
  // of its own. Item can't be deduced from the arguments, so calls must name it.
  template <class List, class Item>
  static void Hosted(TXMLNode& parent, std::unique_ptr<List>& list, std::string_view tag,
                     void (*registrar)(TXMLNode&, std::string_view, pel::xml::NodeFactory)) {
    registrar(parent, tag, NodeClass<Item>());
    list = std::make_unique<List>(parent, tag);
  }
  // A parent calls this while it is being constructed and passes itself. Calling it again would
  // replace the lists and leave references to the old ones dangling.
  void MakePreviewLists(TXMLNode& parent, void (*registrar)(TXMLNode&, std::string_view, pel::xml::NodeFactory)) {
    Hosted<TXMLPodaniPdpNahledType_ikreVratDzNpList, TXMLPodaniPdpNahledType_ikreVratDzNp>(parent, pdp_, "PodaniPdp", registrar);
    Hosted<TXMLPodaniPhdzdNahledType_ikreVratDzNpList, TXMLPodaniPhdzdNahledType_ikreVratDzNp>(parent, phdzd_, "PodaniPhdzd", registrar);
    Hosted<TXMLPodaniRpop1NahledType_ikreVratDzNpList, TXMLPodaniRpop1NahledType_ikreVratDzNp>(parent, rpop1_, "PodaniRpop1", registrar);
    Hosted<TXMLPodaniRpop2NahledType_ikreVratDzNpList, TXMLPodaniRpop2NahledType_ikreVratDzNp>(parent, rpop2_, "PodaniRpop2", registrar);
    Hosted<TXMLPodaniRpdp1NahledType_ikreVratDzNpList, TXMLPodaniRpdp1NahledType_ikreVratDzNp>(parent, rpdp1_, "PodaniRpdp1", registrar);
    Hosted<TXMLPodaniRpdp2NahledType_ikreVratDzNpList, TXMLPodaniRpdp2NahledType_ikreVratDzNp>(parent, rpdp2_, "PodaniRpdp2", registrar);
    Hosted<TXMLPodaniHolNpNahledType_ikreVratDzNpList, TXMLPodaniHolNpNahledType_ikreVratDzNp>(parent, holnp_, "PodaniHolNp", registrar);
    Hosted<TXMLPodaniPtNpNahledType_ikreVratDzNpList, TXMLPodaniPtNpNahledType_ikreVratDzNp>(parent, ptnp_, "PodaniPtNp", registrar);
    Hosted<TXMLPripadRpopNahledType_ikreVratDzNpList, TXMLPripadRpopNahledType_ikreVratDzNp>(parent, pripad_rpop_,
                                                                                             "PripadRpop", registrar);
    Hosted<TXMLPripadRpdpNahledType_ikreVratDzNpList, TXMLPripadRpdpNahledType_ikreVratDzNp>(parent, pripad_rpdp_,
                                                                                             "PripadRpdp", registrar);
    Hosted<TXMLPodaniPuvzNahledType_ikreVratDzNpList, TXMLPodaniPuvzNahledType_ikreVratDzNp>(parent, puvz_, "PodaniPuvz", registrar);
  }

 private:
  // The lists are built over the parent node, so these pointers belong in an object that lives no
  // longer than that node. Mixing the class into the parent ensures this.
  std::unique_ptr<TXMLPodaniPdpNahledType_ikreVratDzNpList> pdp_;
  std::unique_ptr<TXMLPodaniPhdzdNahledType_ikreVratDzNpList> phdzd_;
  std::unique_ptr<TXMLPodaniRpop1NahledType_ikreVratDzNpList> rpop1_;
  std::unique_ptr<TXMLPodaniRpop2NahledType_ikreVratDzNpList> rpop2_;
  std::unique_ptr<TXMLPodaniRpdp1NahledType_ikreVratDzNpList> rpdp1_;
  std::unique_ptr<TXMLPodaniRpdp2NahledType_ikreVratDzNpList> rpdp2_;
  std::unique_ptr<TXMLPodaniHolNpNahledType_ikreVratDzNpList> holnp_;
  std::unique_ptr<TXMLPodaniPtNpNahledType_ikreVratDzNpList> ptnp_;
  std::unique_ptr<TXMLPripadRpopNahledType_ikreVratDzNpList> pripad_rpop_;
  std::unique_ptr<TXMLPripadRpdpNahledType_ikreVratDzNpList> pripad_rpdp_;
  std::unique_ptr<TXMLPodaniPuvzNahledType_ikreVratDzNpList> puvz_;
};

}  // namespace pel::sickleave::xml
