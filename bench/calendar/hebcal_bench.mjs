// The peer's side of ovrin_bench's second table: calls per second of
// @hebcal/core over the days of 2000-01-01 .. 2099-12-31 (the weekly portion
// over their Saturdays), at New York (40.7128 N, 74.006 W), written as
// "operation<TAB>rate" lines for ovrin_bench to print beside libovrin.
//
// usage: node hebcal_bench.mjs HEBCAL_DIR  (the folder where
//   `npm install @hebcal/core` was run); bench/calendar/run starts it.
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';

const dir = process.argv[2];
const {HebrewCalendar, Location, Zmanim, getSedra, version} = await import(
    pathToFileURL(join(dir, 'node_modules/@hebcal/core/dist/esm/index.js')).href);
// The library's Hebrew date type, taken from the first event of a year.
const HebrewDate =
    HebrewCalendar.calendar({year: 5786, isHebrewYear: true})[0].getDate().constructor;

const first = new HebrewDate(new Date(2000, 0, 1)).abs();
const last = new HebrewDate(new Date(2099, 11, 31)).abs();
const days = [];
for (let abs = first; abs <= last; ++abs) days.push(abs);
const saturdays = days.filter((abs) => new HebrewDate(abs).getDay() === 6);
const place = new Location(40.7128, -74.006, false, 'America/New_York', 'New York', 'US');

let sink = 0;
// Calls `op` on every item until at least 0.4 s have gone by; items per second.
function rate(items, op) {
  const start = process.hrtime.bigint();
  let rounds = 0;
  let seconds = 0;
  do {
    for (const item of items) sink += op(item) ? 1 : 0;
    ++rounds;
    seconds = Number(process.hrtime.bigint() - start) / 1e9;
  } while (seconds < 0.4);
  return (rounds * items.length) / seconds;
}

const rows = {
  'weekly portion': rate(saturdays, (abs) => {
    const hd = new HebrewDate(abs);
    return getSedra(hd.getFullYear(), false).lookup(hd).num;
  }),
  'sunset': rate(days, (abs) => new Zmanim(place, new HebrewDate(abs), false).sunset()),
  'dusk 8.5': rate(days, (abs) => new Zmanim(place, new HebrewDate(abs), false).tzeit(8.5)),
  // The peer finds candle lighting and havdalah through its whole calendar
  // of a span: one pass over the century, counted per day.
  'candles+havdalah': rate([0], () => HebrewCalendar.calendar({
                                         start: new HebrewDate(first),
                                         end: new HebrewDate(last),
                                         location: place,
                                         candlelighting: true,
                                       }).length) * days.length,
};
console.log(`version\t${version}`);
for (const [name, value] of Object.entries(rows)) console.log(`${name}\t${value}`);
if (sink < 0) console.log(sink);
