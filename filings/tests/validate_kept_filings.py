#!/usr/bin/env python3
# Validates every distinct XML file the filing tests kept against the shipped
# schema its root names, and counts them:
#   mkdir /tmp/kept && cd build && PEL_KEEP_TEST_FILES=1 TMPDIR=/tmp/kept ctest -L 'filings|sickleave'
#   python3 ../filings/tests/validate_kept_filings.py /tmp/kept suite/GLOBAL/XSD
# (Each test's folder keeps the last file of a name it wrote.)
import hashlib, os, re, subprocess, sys, collections
kept, xsd = sys.argv[1], sys.argv[2].rstrip('/') + '/'
by_root = {'DZMH': 'cssz/DZMH25.xsd', 'ONZ': 'cssz/ONZ2022_20230616.xsd', 'podaniOzuspoj': 'cssz/OZUSPOJ23.xsd',
           'PREZEC': 'cssz/PREZEC26.xsd', 'REGZEC': 'cssz/REGZEC25.xsd', 'jmhz': 'cssz/jmhz-1.4.3.4/jmhzPodani.xsd',
           'NEMPRI': 'cssz/nempri25-1.0/NEMPRI25.xsd',
           'hromadneOznameniZamestnavatele': 'vzp/hromadneOznameniZamestnavatele_2025_v8.xsd',
           'prehledPlatbyZamestnavatele': 'vzp/prehledPlatbyZamestnavatele_2025_v8.xsd'}
by_form = {'DPFDP7': 'mfcr/dpfdp7_epo2.xsd', 'DPSVD2': 'mfcr/dpsvd2.xsd', 'DPZMB1': 'mfcr/dpzmb1.xsd',
           'DPZVD6': 'mfcr/dpzvd6.xsd'}
seen = {}
for root, _, files in os.walk(kept):
    for f in files:
        if f.lower().endswith('.xml'):
            p = os.path.join(root, f)
            try:
                data = open(p, 'rb').read()
            except OSError:
                continue
            seen.setdefault(hashlib.sha256(data).hexdigest(), (p, data))
tag = re.compile(rb'<([A-Za-z_][\w.-]*:)?([A-Za-z_][\w.-]*)[\s/>]')
counts = collections.Counter()
valid = collections.Counter()
refused = []
for p, data in seen.values():
    body = re.sub(rb'<\?.*?\?>|<!--.*?-->', b'', data, flags=re.S)
    names = [m.group(2).decode() for m in tag.finditer(body[:4000])]
    schema = None
    if names:
        schema = by_root.get(names[0])
        # The 2020 sickness attachment has no shipped schema.
        if names[0] == 'NEMPRI' and b'nem/NEMPRI25' not in body[:2000]:
            schema = None
        if names[0] == 'Pisemnost':
            schema = next((by_form[n] for n in names[1:3] if n in by_form), None)
    if schema is None:
        continue
    counts[schema] += 1
    r = subprocess.run(['xmllint', '--noout', '--nonet', '--schema', xsd + schema, p], capture_output=True)
    if r.returncode == 0:
        valid[schema] += 1
    else:
        refused.append((schema, p, r.stderr.decode(errors='replace').strip().splitlines()[:2]))
print(f'distinct XML files: {len(seen)}; with a shipped schema: {sum(counts.values())}; valid: {sum(valid.values())}')
for s in sorted(counts):
    print(f'  {s}: {valid[s]} of {counts[s]}')
for s, p, e in sorted(refused):
    print('REFUSED', s, p, *e, sep='\n    ')
