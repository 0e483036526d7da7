// The side-by-side work in astronomy-engine under node, timed in process:
// the same three pieces as tools/peers/pyephem_side.py (Berlin, 2028, the
// century 2000 ... 2099). Run with NODE_PATH pointing at a folder where
// `npm install astronomy-engine` was done (outside the repository).
'use strict';
const A = require('astronomy-engine');

const berlin = new A.Observer(52.5167, 13.4, 0);

// The UTC instant of local midnight in Berlin (CET/CEST, EU rule).
function lastSunday(year, month) {  // month 0-based, 01:00 UTC that Sunday
  const d = new Date(Date.UTC(year, month + 1, 0, 1));
  d.setUTCDate(d.getUTCDate() - d.getUTCDay());
  return d.getTime();
}
function offsetHours(ms) {
  const y = new Date(ms).getUTCFullYear();
  return ms >= lastSunday(y, 2) && ms < lastSunday(y, 9) ? 2 : 1;
}
function localMidnight(y, m, d) {
  const guess = Date.UTC(y, m, d) - 3600e3;
  return new Date(Date.UTC(y, m, d) - offsetHours(guess) * 3600e3);
}

function within(t, end) { return t && t.date < end ? t : null; }

// The Sun's centre's altitudes of the twilights and the blue and golden
// hours besides civil twilight.
const SUN_HOURS = [['astronomical', -18], ['nautical', -12], ['bluelow', -8], ['golden', -4],
                   ['goldenhigh', 6]];

function dayEvents(start, end, sunHours) {
  const span = (end - start) / 86400e3;
  const ev = {};
  for (const [name, body] of [['sun', A.Body.Sun], ['moon', A.Body.Moon]]) {
    ev[name + 'rise'] = within(A.SearchRiseSet(body, berlin, +1, start, span), end);
    ev[name + 'set'] = within(A.SearchRiseSet(body, berlin, -1, start, span), end);
    ev[name + 'transit'] = within(A.SearchHourAngle(body, berlin, 0, start).time, end);
  }
  ev.dawn = within(A.SearchAltitude(A.Body.Sun, berlin, +1, start, span, -6), end);
  ev.dusk = within(A.SearchAltitude(A.Body.Sun, berlin, -1, start, span, -6), end);
  if (sunHours)
    for (const [name, deg] of SUN_HOURS) {
      ev[name + 'dawn'] = within(A.SearchAltitude(A.Body.Sun, berlin, +1, start, span, deg), end);
      ev[name + 'dusk'] = within(A.SearchAltitude(A.Body.Sun, berlin, -1, start, span, deg), end);
    }
  return ev;
}

function daysWork(sunHours) {
  const rows = [];
  for (let i = 0; i < 366; ++i) {
    const day = new Date(Date.UTC(2028, 0, 1 + i));
    const y = day.getUTCFullYear(), m = day.getUTCMonth(), d = day.getUTCDate();
    const start = localMidnight(y, m, d), end = localMidnight(y, m, d + 1);
    const ev = dayEvents(start, end, sunHours);
    const noon = new Date(Date.UTC(y, m, d, 12) - offsetHours(Date.UTC(y, m, d, 12)) * 3600e3);
    ev.phase = A.Illumination(A.Body.Moon, noon).phase_fraction;
    rows.push([day.toISOString().slice(0, 10), ev]);
  }
  return rows;
}

function instantWork() {
  const when = new Date(Date.UTC(2028, 5, 15, 10));
  const out = [];
  for (const body of [A.Body.Sun, A.Body.Moon]) {
    const eq = A.Equator(body, when, berlin, true, true);
    out.push(A.Horizon(when, berlin, eq.ra, eq.dec, 'normal'));
  }
  out.push(A.Illumination(A.Body.Moon, when), A.MoonPhase(when));
  out.push(dayEvents(new Date(Date.UTC(2028, 5, 15)), new Date(Date.UTC(2028, 5, 16))));
  let q = A.SearchMoonQuarter(when);
  for (let i = 0; i < 4; ++i) { out.push(q); q = A.NextMoonQuarter(q); }
  return out;
}

function centuryWork() {
  const out = [];
  const end = new Date(Date.UTC(2100, 0, 1));
  for (let q = A.SearchMoonQuarter(new Date(Date.UTC(2000, 0, 1))); q.time.date < end; q = A.NextMoonQuarter(q))
    out.push(q);
  for (let y = 2000; y < 2100; ++y) out.push(A.Seasons(y));
  return out;
}

function bestMs(fn, runs) {
  let best = Infinity;
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    fn();
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return best;
}

if (process.argv[2] === '--sunrises') {
  for (const [d, ev] of daysWork())
    console.log(d, ev.sunrise ? ev.sunrise.date.toISOString().slice(0, 19) : '');
} else {
  console.log('instant ' + bestMs(instantWork, 20).toFixed(3));
  console.log('days ' + bestMs(daysWork, 3).toFixed(1));
  console.log('sunhours ' + bestMs(() => daysWork(true), 3).toFixed(1));
  console.log('century ' + bestMs(centuryWork, 3).toFixed(1));
}
