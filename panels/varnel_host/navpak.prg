  Waypoints around Puget Sound, longitude before latitude, four lines each.

KSEA
SEATTLE-TACOMA INTL
W 122 18.55
N 47 26.94

KPAE
SNOHOMISH CO PAINE FLD
W 122 16.90
N 47 54.46

KBLI
BELLINGHAM INTL
W 122 32.28
N 48 47.52
