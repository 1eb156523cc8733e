#!/usr/bin/env python3
"""Prints the country rows of JMHZCIS.TXT: ISO 3166-1 alpha-2 codes in
ascending order with their Czech names, from Debian's iso-codes package.
Replace the STAT lines of data/JMHZCIS.TXT with its output."""
import gettext
import json

with open('/usr/share/iso-codes/json/iso_3166-1.json', encoding='utf-8') as f:
    countries = json.load(f)['3166-1']
with open('/usr/share/locale/cs/LC_MESSAGES/iso_3166-1.mo', 'rb') as f:
    czech = gettext.GNUTranslations(f)
print('STAT\t0\tNezadáno')
for c in sorted(countries, key=lambda c: c['alpha_2']):
    print(f"STAT\t{c['alpha_2']}\t{czech.gettext(c['name'])}")
