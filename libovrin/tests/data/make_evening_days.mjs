// Writes evening_days.tsv: which evenings of 1900..2100 have candle
// lighting before sunset, candle lighting at nightfall, or havdalah, in both
// schedules, by an independent calendar (@hebcal/core, at New York).
//
// usage: cd FOLDER_WITH_HEBCAL && node .../make_evening_days.mjs  (the
//   folder where `npm install @hebcal/core` was run)
//
// One line per Gregorian year and schedule (0 Israel, 1 diaspora): the days
// that differ from a plain week, where a Friday has "Cs" (candles before
// sunset), a Saturday "H" (havdalah) and every other day nothing, as
// MM-DD:WHAT with WHAT made of Cs, Cn (candles at nightfall) and H, or empty.
import {writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const {HebrewCalendar, Location, Zmanim} = await import(
    pathToFileURL(join(process.cwd(), 'node_modules/@hebcal/core/dist/esm/index.js')).href);

const two = (n) => String(n).padStart(2, '0');
const lines = ['# g_year\tdiaspora\tdays that differ from a plain week (MM-DD:WHAT)'];
for (let year = 1900; year <= 2100; ++year) {
  for (const diaspora of [0, 1]) {
    const location = new Location(40.7128, -74.006, !diaspora, 'America/New_York', 'NY', 'US');
    const what = new Map();
    const events = HebrewCalendar.calendar({
      start: new Date(year, 0, 1),
      end: new Date(year, 11, 31),
      location,
      il: !diaspora,
      candlelighting: true,
    });
    for (const e of events) {
      const desc = e.getDesc();
      if (desc !== 'Candle lighting' && desc !== 'Havdalah') continue;
      const d = e.getDate().greg();
      const key = `${two(d.getMonth() + 1)}-${two(d.getDate())}`;
      let mark = 'H';
      if (desc === 'Candle lighting')
        mark = e.eventTime < new Zmanim(location, d, false).sunset() ? 'Cs' : 'Cn';
      what.set(key, (what.get(key) ?? '') + mark);
    }
    const differing = [];
    for (let d = new Date(year, 0, 1); d.getFullYear() === year; d.setDate(d.getDate() + 1)) {
      const key = `${two(d.getMonth() + 1)}-${two(d.getDate())}`;
      const plain = {5: 'Cs', 6: 'H'}[d.getDay()] ?? '';
      const got = what.get(key) ?? '';
      if (got !== plain) differing.push(`${key}:${got}`);
    }
    lines.push([year, diaspora, differing.join(' ')].join('\t'));
  }
}
const here = dirname(fileURLToPath(import.meta.url));
writeFileSync(join(here, 'evening_days.tsv'), lines.join('\n') + '\n');
