// The same searches as quillet-report --events, with astronomy-engine (test
// use only): reads {from, to, latitude, longitude, heightM} (UT Julian
// dates, east longitude) on standard input and prints the events as JSON.
// Delta T is set to the report's own (a copy of ephemeris/TimeScales.cpp),
// so the comparison is of the models, not of the Delta T extrapolations.
const A = require('astronomy-engine');

function parabola(y) { const u = (y - 1820) / 100; return -20 + 32 * u * u; }
const OBS = [64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32, 66.60, 66.91, 67.28, 67.64,
  68.10, 68.59, 68.97, 69.22, 69.36, 69.36, 69.29, 69.20, 69.18, 69.14, 69.10];
function em(y) {
  let t;
  if (y < 500) { t = y / 100; return 10583.6 + t * (-1014.41 + t * (33.78311 + t * (-5.952053 + t * (-0.1798452 + t * (0.022174192 + t * 0.0090316521))))); }
  if (y < 1600) { t = (y - 1000) / 100; return 1574.2 + t * (-556.01 + t * (71.23472 + t * (0.319781 + t * (-0.8503463 + t * (-0.005050998 + t * 0.0083572073))))); }
  if (y < 1700) { t = y - 1600; return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129)); }
  if (y < 1800) { t = y - 1700; return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000))); }
  if (y < 1860) { t = y - 1800; return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875)))))); }
  if (y < 1900) { t = y - 1860; return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174)))); }
  if (y < 1920) { t = y - 1900; return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197))); }
  if (y < 1941) { t = y - 1920; return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936)); }
  if (y < 1961) { t = y - 1950; return 29.07 + t * (0.407 + t * (-1 / 233 + t / 2547)); }
  if (y < 1986) { t = y - 1975; return 45.45 + t * (1.067 + t * (-1 / 260 - t / 718)); }
  t = y - 2000; return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
}
function deltaT(ut) {
  const y = 2000 + (ut + 0.5) / 365.2425;
  if (y < -500 || y >= 2200) return parabola(y);
  if (y < 2005) return em(y);
  const last = 2005 + OBS.length - 1;
  if (y < last) { const x = y - 2005, i = Math.min(Math.floor(x), OBS.length - 2), f = x - i; return OBS[i] + f * (OBS[i + 1] - OBS[i]); }
  const h = 2200 - last, s = (y - last) / h, p0 = OBS[OBS.length - 1], m0 = (OBS[OBS.length - 1] - OBS[OBS.length - 2]) * h;
  const p1 = parabola(2200), m1 = 64 * (2200 - 1820) / 10000 * h, s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

const q = JSON.parse(require('fs').readFileSync(0, 'utf8'));
if (q.ownDeltaT !== false) A.SetDeltaTFunction(deltaT);
const jd = (t) => t.ut + 2451545;
const start = A.MakeTime(q.from - 2451545), end = q.to - 2451545;
const obs = new A.Observer(q.latitude, q.longitude, q.heightM);
const out = { lunar: [], solar: [], local: [], apsides: [], phases: [], seasons: [] };
for (let e = A.SearchLunarEclipse(start); e.peak.ut < end; e = A.NextLunarEclipse(e.peak)) {
  const m = (min) => jd(e.peak) + min / 1440;
  out.lunar.push({ type: e.kind, jd: jd(e.peak), P1: m(-e.sd_penum), P4: m(e.sd_penum),
    U1: e.sd_partial ? m(-e.sd_partial) : null, U4: e.sd_partial ? m(e.sd_partial) : null,
    U2: e.sd_total ? m(-e.sd_total) : null, U3: e.sd_total ? m(e.sd_total) : null });
}
for (let e = A.SearchGlobalSolarEclipse(start); e.peak.ut < end; e = A.NextGlobalSolarEclipse(e.peak))
  out.solar.push({ type: e.kind, jd: jd(e.peak), latitude: e.latitude, longitude: e.longitude });
for (let e = A.SearchLocalSolarEclipse(start, obs); e.peak.time.ut < end; e = A.NextLocalSolarEclipse(e.peak.time, obs))
  out.local.push({ type: e.kind, jd: jd(e.peak.time), start: jd(e.partial_begin.time), maximum: jd(e.peak.time), end: jd(e.partial_end.time),
    startAltitude: e.partial_begin.altitude, maximumAltitude: e.peak.altitude, endAltitude: e.partial_end.altitude,
    obscuration: e.obscuration });
for (let a = A.SearchLunarApsis(start); a.time.ut < end; a = A.NextLunarApsis(a))
  out.apsides.push({ perigee: a.kind === A.ApsisKind.Pericenter, jd: jd(a.time), distanceKm: a.dist_km });
for (let p = A.SearchMoonQuarter(start); p.time.ut < end; p = A.NextMoonQuarter(p))
  out.phases.push({ quarter: p.quarter, jd: jd(p.time) });
for (let y = start.date.getUTCFullYear(); y <= new Date((end + 10957.5) * 86400000).getUTCFullYear(); y++) {
  const s = A.Seasons(y);
  [s.mar_equinox, s.jun_solstice, s.sep_equinox, s.dec_solstice].forEach((t, i) => {
    if (t.ut >= start.ut && t.ut < end) out.seasons.push({ season: i, jd: jd(t) });
  });
}
process.stdout.write(JSON.stringify(out));
