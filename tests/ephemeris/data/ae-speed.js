// The searches of quillet-report --events over a range with astronomy-engine,
// timed (test use only): phases, equinoxes and solstices, apsides, lunar
// eclipses, global solar eclipses and the local circumstances at a place.
// Arguments: first year, number of years, latitude, east longitude, height (m).
const A = require('astronomy-engine');
const [y0, n, lat, lon, h] = process.argv.slice(2).map(Number);
const t0 = process.hrtime.bigint();
const start = A.MakeTime(new Date(Date.UTC(y0, 0, 1))), end = A.MakeTime(new Date(Date.UTC(y0 + n, 0, 1))).ut;
const obs = new A.Observer(lat, lon, h);
let count = 0;
for (let q = A.SearchMoonQuarter(start); q.time.ut < end; q = A.NextMoonQuarter(q)) count++;
for (let y = y0; y < y0 + n; y++) { A.Seasons(y); count += 4; }
for (let a = A.SearchLunarApsis(start); a.time.ut < end; a = A.NextLunarApsis(a)) count++;
for (let e = A.SearchLunarEclipse(start); e.peak.ut < end; e = A.NextLunarEclipse(e.peak)) count++;
for (let e = A.SearchGlobalSolarEclipse(start); e.peak.ut < end; e = A.NextGlobalSolarEclipse(e.peak)) count++;
for (let e = A.SearchLocalSolarEclipse(start, obs); e.peak.time.ut < end; e = A.NextLocalSolarEclipse(e.peak.time, obs)) count++;
const ms = Number(process.hrtime.bigint() - t0) / 1e6;
console.log(JSON.stringify({ ms, count }));
