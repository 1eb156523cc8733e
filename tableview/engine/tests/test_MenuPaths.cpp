// Menu path texts: telling rows of the table (first, last, an item whose
// own text holds an arrow, a report kind after "; "), the numbers without a
// row around and inside the range, and the size of the table.
#include "tableview/engine/MenuPaths.h"

#include <gtest/gtest.h>

using pel::tableview::MenuPathText;

// "Kovradesk" is the answer for a number without a row, so callers get a usable text instead of an
// empty one or an error.
TEST(MenuPaths, TellingRowsAndNumbersWithoutOne) {
  struct Case {
    int task;
    const char* text;
  };
  // Numbers are fixed identifiers, not positions: 18 has no row, yet 19 keeps its own path and
  // nothing moves up. A heading can have a number of its own, as 1 does, and 2 is an item below
  // it. Levels are joined by "->" without spaces, while the " -> " in 29 belongs to the item's
  // name, so a reader must not split at every arrow.
  for (const Case c : {
           Case{1, "Pořízení a aktualizace vstupních souborů"},
           Case{2, "Pořízení a aktualizace vstupních souborů->Aktualizace základních údajů "
                   "zaměstnanců"},
           Case{17, "Parametry, kalendář, rozvrhy, tabulky, číselníky"},
           Case{19, "Parametry, kalendář, rozvrhy, tabulky, číselníky->Parametry, nastavení"},
           Case{29, "Tabulky druhů mezd->Převodník druhů mezd EMV -> MZDY"},
           Case{300, "Účetní sestavy"},
           Case{674, "JMHZ->JMHZ Editace, sestava, export do XML"},
           Case{676, "Penzijní a životní pojištění a spoření zaměstnanců->Pojištění dlouhodobé "
                     "péče"},
           Case{683, "RZ Vznik příslušnosti->Editace, sestava, export do XML; (Vznik "
                     "příslušnosti k českým právním předpisům )"},
           Case{697, "Výkaz Škol (MŠMT) P1-04 a P1c-01(P104)->Nastavení způsobu financování "
                     "školských zaměstnanců"},
           Case{0, "Kovradesk"},
           Case{-1, "Kovradesk"},
           Case{18, "Kovradesk"},
           Case{20, "Kovradesk"},
           Case{675, "Kovradesk"},
           Case{698, "Pracovní lístky"},
           Case{711, "Pracovní lístky->Detail sestav hrubých mezd"},
           Case{721, "Roční->Příloha č. 2 k Vyúčtování daně z příjmu"},
           Case{722, "Konzistence->Kontrola: Měsíční položky => Kmenové údaje"},
           Case{724, "Měsíční položky po dokladech->Mzdové položky po dokladech - po dnech"},
           Case{725, "Přihlášení a odhlášení ze ZP - hromadné oznámení zaměstnavatele->Kódy změn; hromadné oznámení zaměstnavatele"},
           Case{726, "Kovradesk"},
       })
    EXPECT_EQ(MenuPathText(c.task), c.text) << c.task;
}

TEST(MenuPaths, SevenHundredAndOneNumbersUpTo725) {
  int with_path = 0;
  // The loop runs past both ends of the range so that a stray row outside it would raise the count
  // too. Inside it, 725 numbers less the 24 retired ones leave 701. Adding or retiring a row means
  // changing this figure, and the list below when a number is retired.
  for (int n = -5; n <= 800; ++n)
    if (MenuPathText(n) != "Kovradesk") ++with_path;
  EXPECT_EQ(with_path, 701);
  const int retired[] = {18,  20,  31,  93,  115, 221, 313, 406, 431, 475, 503, 562,
                         563, 576, 580, 601, 607, 611, 623, 624, 649, 650, 651, 675};
  for (int n : retired) EXPECT_EQ(MenuPathText(n), "Kovradesk") << n;
}
